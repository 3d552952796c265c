/*
 * Owner and condominium list commands. OwnerListSql builds the query texts, and each launcher
 * shows its parameter dialog if it has one, then asks about the spreadsheet before any query runs.
 * Inside runListJob it builds the report, binds AktThazId where the query needs it, opens the
 * dataset and then either exports it or prints. guard.beforeDialog() is called before every
 * export, because the export shows windows of its own. registerOwnerListCommands maps menu item
 * names to the launchers.
 */
#include "reports/tulajlistak.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/session.h"
#include "core/workdate.h"
#include "platform/report/numberformat.h"
#include "reports/frmtorzslist.h"
#include "reports/reportframe.h"
#include "reports/rpttorzslista.h"
#include "reports/rpttulajlista.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

namespace OwnerListSql {

// Returns a select-list fragment that already ends in a comma, so it goes straight after SELECT.
// Each level joins one more trimmed unit column onto the key: with 2, hsz "12 " and lepcsohaz "B"
// give "12B". Any other value yields a constant blank, which puts every row in one group.
QString grpKey(int pageBreak)
{
    switch (pageBreak) {
    case 1:
        return QStringLiteral("RTRIM(b.hsz) grp,");
    case 2:
        return QStringLiteral("RTRIM(b.hsz)||Rtrim(b.lepcsohaz) grp,");
    case 3:
        return QStringLiteral("RTRIM(b.hsz)||Rtrim(b.lepcsohaz)||Rtrim(b.em) grp,");
    default:
        return QStringLiteral("' ' grp,");
    }
}

namespace {

// lastColumns must not end in a comma and must end in a space, because "From" follows it directly.
// The WHERE test b.Tul_hanyad>0 also drops rows whose LEFT JOIN found no unit, since a null share
// fails the comparison. Within a unit, megjelenitendo desc lists the rows that are shown on lists
// first.
QString ownerSheet(int pageBreak, const QString& lastColumns)
{
    return QStringLiteral("SELECT ") + grpKey(pageBreak)
           + QStringLiteral("A.AKTIV, a.megjelenitendo, B.HSZ, b.lepcsohaz, b.em, b.ajto, a.Nev, "
                            "b.M2, b.Tul_hanyad, a.thanyad, ")
           + lastColumns
           + QStringLiteral("From ALB_LAKO_KAPCS A Left JOIN LAKOK L ON A.LAKO_ID = L.ID Left "
                            "JOIN ALBETETEK B ON A.ALB_ID = B.ID "
                            "Where a.tulaj=1 and a.aktiv = 1 and  b.Tul_hanyad>0 and a.thazid = "
                            "? Order by b.hsz,b.lepcsohaz, b.em,b.ajto, a.megjelenitendo desc, "
                            "a.nev ");
}

} // namespace

QString masterList(int pageBreak)
{
    // szavh is the unit's share weighted by the person's thanyad percentage: 250 at 50 gives 125.
    // terh does the same with the floor area: 60 m2 at 50 gives 30.
    return ownerSheet(pageBreak,
                      QStringLiteral("a.tulaj,b.Tul_hanyad * a.thanyad *0.01 szavh,"
                                     "b.m2*a.thanyad*0.01 terh,b.albszam, "
                                     "b.lakok_szama lakszam,b.vizoras "));
}

QString attendanceSheet(int pageBreak)
{
    // Same columns as masterList but without lakszam and vizoras.
    return ownerSheet(pageBreak, QStringLiteral("a.tulaj,b.Tul_hanyad * a.thanyad *0.01 szavh,"
                                                "b.m2*a.thanyad*0.01 terh,b.albszam "));
}

QString addressList(int filter, bool activeOnly, bool differentOnly)
{
    static const char* const kWhere[] = {"where tulaj=1 and thazid=?",
                                         "where DIJFIZETO=1 and thazid=?",
                                         "where (tulaj=1 or DIJFIZETO=1) and thazid=?",
                                         "where megjelenitendo=1 and thazid=?",
                                         "where thazid=?"};
    // Any filter outside 0 to 4 uses the last clause, "everyone", and addressFilterText applies
    // the same rule so the label matches the query.
    QString sql = QStringLiteral("select thazid, nev, levirsz, levvaros, levcim, irsz, varos, "
                                 "cim,telszam,tulaj,berlo,lako,haszon,alberlo from "
                                 "alblakokapcs_view ")
                  + QString::fromLatin1(kWhere[filter >= 0 && filter < 5 ? filter : 4]);
    // activeOnly false does not mean "all": it keeps only ended relationships (aktiv=0).
    sql += activeOnly ? QStringLiteral(" and aktiv=1") : QStringLiteral(" and aktiv=0");
    if (differentOnly)
        sql += QStringLiteral(" and levcim<>cim");
    return sql;
}

QString addressFilterText(int filter, bool activeOnly)
{
    static const char* const kNames[] = {"Csak tulajdonosok", "Csak díjfizetők",
                                         "Tulajdonosok vagy díjfizetők", "Megjelenítendők",
                                         "Mindenki"};
    return QString::fromUtf8(kNames[filter >= 0 && filter < 5 ? filter : 4])
           + (activeOnly ? QStringLiteral(" (csak aktívak)")
                         : QStringLiteral(" (csak nem aktívak)"));
}

QString phoneList()
{
    // AND binds tighter than OR, so the parenthesised test reads as "telephone number present and
    // non-blank, or e-mail present and non-blank".
    return QStringLiteral(" SELECT * FROM ALBLAKOKAPCS_VIEW WHERE ThazId=? and tulaj=1 and "
                          "aktiv=1 and megjelenitendo=1 and (telszam is not null and "
                          "strlen(trim(telszam))>0 or email is not null and "
                          "strlen(trim(email))>0) ORDER By Nev");
}

QString condominiums(int order)
{
    // Index 0 sorts by code, 1 by name and 2 by postcode, city, street and house; any other index
    // sorts by id. This query has no bound value. The LEFT JOIN gives one row for each own
    // account, and a condominium without accounts appears once with null bank columns.
    static const char* const kOrder[] = {"th.kod", "th.nev", "th.irszam,varos,utca,haz"};
    return QStringLiteral("Select th.Nev, th.irszam || ' ' ||th.varos || ', ' || th.utca || ' ' "
                          "|| th.haz AS Cim, sb.Bankszam uz, sb.nev fuj, sb.tipus, th.Adoszam "
                          "From THAZ th left join sajat_bankok sb on th.id = sb.thazid order by ")
           + (order >= 0 && order < 3 ? QString::fromLatin1(kOrder[order])
                                      : QStringLiteral("th.id"));
}

} // namespace OwnerListSql

namespace {

// The question the address, telephone and condominium lists ask. The owner sheets use askExcel's
// default question.
const QString kAskOther = QStringLiteral("Kívánja Excelben a listát?");

// The current condominium's row (empty texts when there is none).
struct Thaz
{
    QString nev, irszam, varos, utca;
};

Thaz currentThaz()
{
    // Reads only the first row of AktThazId. When no row matches, every text stays empty.
    const RowSet rs = Session::conn().select(
        QStringLiteral("select NEV, IRSZAM, VAROS, UTCA from THAZ where ID = ?"), {AktThazId});
    if (rs.isEmpty())
        return {};
    const auto t = [&](const char* f) {
        return rs.value(0, QString::fromLatin1(f)).toString().trimmed();
    };
    return {t("NEV"), t("IRSZAM"), t("VAROS"), t("UTCA")};
}

QString sumText(const QString& sql, bool area)
{
    // sql must bind exactly one value, the condominium id. A SUM over no rows is null and prints
    // "0". Otherwise an area gets two decimals through ",0.00", and a count prints as a whole
    // number.
    const QVariant v = Session::conn().scalar(sql, {AktThazId});
    if (v.isNull())
        return QStringLiteral("0");
    return area ? NumberFormat::formatFloat(QStringLiteral(",0.00"), v.toDouble())
                : QString::number(v.toLongLong());
}

// Both owner sheets: the dialog, the spreadsheet question, then the rows to the spreadsheet
// or to paper.
template <class Dlg, class Rpt>
void ownerSheet(QWidget* owner, const QString& caption, QString (*sql)(int),
                const std::function<void(Rpt&)>& prepare)
{
    // Dlg must offer Datefrom, fejlec and pageBreak(). Rpt must offer the header labels, grp, DS,
    // setFieldLabels and setStreet. All dialog values are read before the spreadsheet question,
    // and that question comes before the job starts.
    Dlg dlg(owner);
    dlg.Datefrom->setDate(WorkDate::today());
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QString title = dlg.fejlec->text();
    const QString date = dlg.Datefrom->date().toString(QStringLiteral("yyyy.MM.dd"));
    const int pageBreak = dlg.pageBreak();
    const bool excel = ReportFrame::askExcel(owner);
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        Rpt rep;
        if (prepare)
            prepare(rep);
        const Thaz th = currentThaz();
        rep.QRThaz_Nev->setText(th.nev);
        rep.QRThaz_Cim1->setText(th.irszam + QLatin1Char(' ') + th.varos);
        rep.setTitle(title);
        // With pageBreak 0 the GRP column is a constant, so the group is turned off rather than
        // left to break on nothing.
        rep.grp->setEnabled(pageBreak > 0);
        // The same pageBreak picks the GRP expression in the query and decides whether the group
        // is enabled, so the two stay in step.
        rep.DS->setSql(sql(pageBreak), {AktThazId});
        rep.DS->open();
        rep.setFieldLabels();
        if (excel) {
            guard.beforeDialog();
            // The title is built as postcode * city * name *** caption, and the chosen date goes
            // in as the subtitle.
            ReportFrame::excelExport(owner, *rep.DS,
                                     th.irszam + QStringLiteral(" * ") + th.varos
                                         + QStringLiteral(" * ") + th.nev
                                         + QStringLiteral(" ***") + caption,
                                     true, date);
            return;
        }
        // Street, title and date are needed only on paper, so they are set after the export branch
        // has returned.
        rep.setStreet(th.utca);
        rep.QRFocim->setText(title);
        rep.QRDatum->setText(date);
        ReportFrame::printSequence(rep, owner, &guard);
    });
}

} // namespace

void Trzslista1Click(QWidget* owner, const QString& caption)
{
    // prepare runs before the query. It fills four header totals: the area and the resident count,
    // each split by vizoras 1 and 0. arg() fills %1, and the thaz_id placeholder is bound by
    // sumText.
    ownerSheet<TFrmTorzslist, TQRTorzslista>(
        owner, caption, &OwnerListSql::masterList, [](TQRTorzslista& rep) {
            const QString area = QStringLiteral("Select SUM(TERULET) From Albetetek Where "
                                                "vizoras = %1 and thaz_id = ?");
            const QString residents = QStringLiteral("Select SUM(LAKOK_SZAMA) From Albetetek "
                                                     "Where vizoras = %1 and thaz_id = ?");
            rep.QRVizoraSUM->setText(sumText(area.arg(1), true));
            rep.QRNemvizSUM->setText(sumText(area.arg(0), true));
            rep.QRVizesLaksz->setText(sumText(residents.arg(1), false));
            rep.QRNemvizesLaksz->setText(sumText(residents.arg(0), false));
        });
}

void Jelenltiv1Click(QWidget* owner, const QString& caption)
{
    // The empty std::function makes the `if (prepare)` test in ownerSheet skip it.
    ownerSheet<TFrmJelpar, TQRJelenleti>(owner, caption, &OwnerListSql::attendanceSheet, {});
}

void Tulajdonosokrtstsicmlista1Click(QWidget* owner, const QString& caption)
{
    TfrmErtcimlist dlg(owner);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const int filter = dlg.RadioGroup1->itemIndex();
    const bool activeOnly = dlg.CheckBox1->isChecked();
    const QString sql
        = OwnerListSql::addressList(filter, activeOnly, dlg.CheckBox2->isChecked());
    const QString filterText = OwnerListSql::addressFilterText(filter, activeOnly);
    const bool excel = ReportFrame::askExcel(owner, kAskOther);
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        TRptTulajlista rep;
        // The spreadsheet is ordered by the home address, and the paper by the notification
        // address columns that the detail band prints.
        rep.dsLista->setSql(sql + (excel ? QStringLiteral(" order by thazid, nev, cim")
                                         : QStringLiteral(" order by thazid, nev, levirsz, "
                                                          "levvaros, levcim")),
                            {AktThazId});
        rep.dsLista->open();
        rep.setFieldLabels();
        if (excel) {
            guard.beforeDialog();
            // The filter text becomes the spreadsheet's subtitle; on paper it appears after
            // "Szűrés: ".
            ReportFrame::excelExport(owner, *rep.dsLista, caption, true, filterText);
            return;
        }
        rep.QRHazNev->setText(currentThaz().nev);
        rep.QRLabel8->setText(QStringLiteral("Szűrés: ") + filterText);
        ReportFrame::printSequence(rep, owner, &guard);
    });
}

void TelListClick(QWidget* owner, const QString& caption)
{
    // No dialog here: the query has no choices, so the spreadsheet question comes first.
    const bool excel = ReportFrame::askExcel(owner, kAskOther);
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        TRptTulajTelList rep;
        rep.QRThaz_Nev->setText(currentThaz().nev);
        rep.qryLakolista->setSql(OwnerListSql::phoneList(), {AktThazId});
        rep.qryLakolista->open();
        if (excel) {
            guard.beforeDialog();
            // phoneList selects every column of the view, so the spreadsheet gets all of them.
            ReportFrame::excelExport(owner, *rep.qryLakolista, caption, true, {});
            return;
        }
        ReportFrame::printSequence(rep, owner, &guard);
    });
}

void Trsashzaklistja1Click(QWidget* owner, const QString& caption)
{
    TfrmTHList dlg(owner);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QString sql = OwnerListSql::condominiums(dlg.RadioGroup1->itemIndex());
    const bool excel = ReportFrame::askExcel(owner, kAskOther);
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        TQRHazList rep;
        // The condominium list covers every condominium, so no id is bound.
        rep.DS->setSql(sql);
        rep.DS->open();
        rep.setFieldLabels();
        if (excel) {
            guard.beforeDialog();
            ReportFrame::excelExport(owner, *rep.DS, caption, true, {});
            return;
        }
        ReportFrame::printSequence(rep, owner, &guard);
    });
}

// Every launcher receives ctx.listName() as its caption.
void registerOwnerListCommands()
{
    const std::pair<const char*, void (*)(QWidget*, const QString&)> items[] = {
        {"Trzslista1", &Trzslista1Click},
        {"Jelenltiv1", &Jelenltiv1Click},
        {"Tulajdonosokrtstsicmlista1", &Tulajdonosokrtstsicmlista1Click},
        {"TelList", &TelListClick},
        {"Trsashzaklistja1", &Trsashzaklistja1Click}};
    for (const auto& [item, fn] : items) {
        // A lambda cannot capture a structured binding before C++20, so the function pointer is
        // copied into f and captured by value.
        const auto f = fn;
        CommandTable::registerOpener(QString::fromLatin1(item), [f](const CommandContext& ctx) {
            f(ctx.owner(), ctx.listName());
        });
    }
}
