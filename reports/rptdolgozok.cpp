/*
 * Prints the two employee lists: employees with their base role and their roles per condominium,
 * and condominiums with their employees and roles. Each report owns its query datasets, and
 * openData() must run before printing or exporting. The click handlers ask whether to export to a
 * spreadsheet, then inside a list job either export the datasets or run the print sequence.
 * printEmployeeList() prints by list name, and registerEmployeeListCommands() hands both handlers
 * to the command table and that printer to the employee selection form.
 */
#include "reports/rptdolgozok.h"

#include "core/commands.h"
#include "core/dataset.h"
#include "core/rights/frmdolgval.h"
#include "reports/reportframe.h"

namespace {

// List names printEmployeeList() compares against; any other name prints nothing.
const QString kDolgSzerep = QStringLiteral("Dolgozók - Szerepek");
const QString kHazDolg = QStringLiteral("Társasházak - Dolgozók");

// Title underlined across the page, the date and the page number under it on the right.
void pageTop(ReportBand& ph, double width, const QString& title)
{
    ph.label(0, 0, width, 7, title).setFontSize(14).setBold().setUnderline().alignCenter();
    // Date and page number are right-aligned in the last 80 mm of the width.
    ph.system(width - 80, 8, 80, 5, SysData::Date, QStringLiteral("Készült: ")).alignRight();
    ph.system(width - 80, 13, 80, 5, SysData::PageNumber, QStringLiteral("Oldaszám: "))
        .alignRight();
}

} // namespace

// Printed rows come from qry2; qry1 only serves the group header's lookup.
Trepldolgszerep::Trepldolgszerep()
    : qry1(std::make_unique<Dataset>()), qry2(std::make_unique<Dataset>()),
      m_source(qry2.get())
{
    setTitle(QStringLiteral("Dolgozók és szerepek"));
    page().setA4(false);
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);
    const double w = 190;

    pageTop(pageHeader(20), w, QStringLiteral("Dolgozók és szerepek"));

    // Groups by USER_ID, qry2's first sort key, so each employee's rows are adjacent.
    ReportGroup& g = addGroup(QStringLiteral("USER_ID"));
    g.setKeepWithDetail(true);
    ReportBand& gh = g.header(20);
    gh.label(0, 1, 90, 5, QStringLiteral("Dolgozó neve")).setBold().setUnderline();
    gh.label(100, 1, 90, 5, QStringLiteral("Alapszerep")).setBold().setUnderline();
    // Name and base role are looked up in qry1 by the group's USER_ID; the base role is not among
    // qry2's columns.
    gh.computed(0, 6, 95, 5, [this](const ReportContext& c) {
        return baseRole(c, QStringLiteral("TELJESNEV"));
    });
    gh.computed(100, 6, 90, 5, [this](const ReportContext& c) {
        return baseRole(c, QStringLiteral("ALAPSZEREP"));
    });
    gh.line(0, 12.5, w, 12.5);
    gh.label(10, 14, 88, 5, QStringLiteral("Társasház")).setBold();
    gh.label(100, 14, 90, 5, QStringLiteral("Szerep")).setBold();

    ReportBand& d = detail(5);
    d.field(10, 0, 88, 5, QStringLiteral("NEV"));
    d.field(100, 0, 90, 5, QStringLiteral("SZEREPNEV"));
}

Trepldolgszerep::~Trepldolgszerep() = default;

void Trepldolgszerep::openData()
{
    // Every employee with a base role, active or not; the inner join drops an employee whose base
    // role has no szerep row.
    qry1->setSql(QStringLiteral("Select user_id,teljesnev,szerep.szerepnev as alapszerep from "
                                "dolgozo inner join szerep on "
                                "dolgozo.alapszerep_id=szerep.szerep_id order by teljesnev"));
    qry1->open();
    // Active employees' roles per condominium, the condominium named by its street and house
    // trimmed and joined by a space, sorted by employee and then by that name.
    qry2->setSql(
        QStringLiteral("select dolgozo_thaz.user_id,teljesnev,Cast(rtrim(thaz.utca) || ' ' || "
                       "Rtrim(Thaz.haz) as Varchar(50)) as Nev,\r\n"
                       "szerep.szerepnev from dolgozo_thaz inner join dolgozo on "
                       "dolgozo_thaz.user_id=dolgozo.user_id\r\n"
                       "inner join thaz on dolgozo_thaz.thaz_id=thaz.id inner join szerep on "
                       "dolgozo_thaz.szerep_id=szerep.szerep_id\r\n"
                       "where dolgozo.aktiv=1\r\n"
                       "order by dolgozo_thaz.user_id,nev"));
    qry2->open();
}

QVariant Trepldolgszerep::baseRole(const ReportContext& c, const QString& field) const
{
    // Finds the qry1 row with the group's USER_ID; with no match, as for an employee missing from
    // qry1, the result is a null QVariant.
    const int row = qry1->findRow(QStringLiteral("USER_ID"), c.value(QStringLiteral("USER_ID")));
    return row < 0 ? QVariant() : qry1->value(row, field);
}

Trephazdolg::Trephazdolg() : qry1(std::make_unique<Dataset>()), m_source(qry1.get())
{
    setTitle(QStringLiteral("Társasházak,dolgozók és szerepek"));
    page().setA4(false);
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);
    const double w = 190;

    ReportBand& ph = pageHeader(27);
    pageTop(ph, w, QStringLiteral("Társasházak,dolgozók és szerepek"));
    ph.line(0, 19.5, w, 19.5);
    ph.label(0, 21, 68, 5, QStringLiteral("Társasház")).setBold();
    ph.label(70, 21, 68, 5, QStringLiteral("Dolgozó")).setBold();
    ph.label(140, 21, 50, 5, QStringLiteral("Szerep")).setBold();

    // Groups by THAZ_ID while the query sorts by name first and id second, so two condominiums
    // with the same street and house stay in separate, adjacent groups.
    ReportGroup& g = addGroup(QStringLiteral("THAZ_ID"));
    g.setKeepWithDetail(true);
    g.header(7).field(0, 1, w, 5, QStringLiteral("NEV")).setBold();

    ReportBand& d = detail(5);
    d.field(70, 0, 68, 5, QStringLiteral("TELJESNEV"));
    d.field(140, 0, 50, 5, QStringLiteral("SZEREPNEV"));
}

Trephazdolg::~Trephazdolg() = default;

void Trephazdolg::openData()
{
    // Active employees only, and only roles with szerep_id above 2, sorted to match the grouping.
    qry1->setSql(
        QStringLiteral("select Cast(rtrim(thaz.utca) || ' ' || Rtrim(Thaz.haz) as Varchar(50)) "
                       "as Nev,teljesnev,dolgozo_thaz.thaz_id,\r\n"
                       "szerep.szerepnev from dolgozo_thaz inner join dolgozo on "
                       "dolgozo_thaz.user_id=dolgozo.user_id\r\n"
                       "inner join thaz on dolgozo_thaz.thaz_id=thaz.id inner join szerep on "
                       "dolgozo_thaz.szerep_id=szerep.szerep_id\r\n"
                       "where dolgozo.aktiv=1 and dolgozo_thaz.szerep_id>2\r\n"
                       "order by nev,dolgozo_thaz.thaz_id,teljesnev"));
    qry1->open();
}

void DolgozkSzerepek1Click(QWidget* owner, const QString& caption)
{
    // askExcel runs before runListJob; the job's lambda captures its answer by reference.
    const bool excel = ReportFrame::askExcel(owner);
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        Trepldolgszerep rep;
        rep.openData();
        if (excel) {
            // Both exports run after beforeDialog() on the guard; the roles list writes qry1 then
            // qry2.
            guard.beforeDialog();
            // Two workbooks: the base roles, then the roles per condominium.
            ReportFrame::excelExport(owner, *rep.qry1, caption, true, {});
            ReportFrame::excelExport(owner, *rep.qry2, caption, true, {});
        } else {
            ReportFrame::printSequence(rep, owner, &guard);
        }
    });
}

void TrsashzakDolgozok1Click(QWidget* owner, const QString& caption)
{
    const bool excel = ReportFrame::askExcel(owner);
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        Trephazdolg rep;
        rep.openData();
        if (excel) {
            guard.beforeDialog();
            ReportFrame::excelExport(owner, *rep.qry1, caption, true, {});
        } else {
            ReportFrame::printSequence(rep, owner, &guard);
        }
    });
}

void printEmployeeList(QWidget* owner, const QString& list)
{
    // No spreadsheet question here; an unknown list name runs the job without printing.
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        if (list == kDolgSzerep) {
            Trepldolgszerep rep;
            rep.openData();
            ReportFrame::printSequence(rep, owner, &guard);
        } else if (list == kHazDolg) {
            Trephazdolg rep;
            rep.openData();
            ReportFrame::printSequence(rep, owner, &guard);
        }
    });
}

void registerEmployeeListCommands()
{
    // Both commands pass the context's list name as caption; the employee selection form gets
    // printEmployeeList as its list printer.
    CommandTable::registerOpener(QStringLiteral("DolgozkSzerepek1"),
                                 [](const CommandContext& ctx) {
                                     DolgozkSzerepek1Click(ctx.owner(), ctx.listName());
                                 });
    CommandTable::registerOpener(QStringLiteral("TrsashzakDolgozok1"),
                                 [](const CommandContext& ctx) {
                                     TrsashzakDolgozok1Click(ctx.owner(), ctx.listName());
                                 });
    TfrmDolgVal::setListPrinter(&printEmployeeList);
}
