/*
 * Builds the SQL of the per-unit cost lists for four kinds of split. Share, area and residents
 * read a ready view per kind, with monthly figures derived as yearly / 12. The equal split sums
 * the KTGNTW rows over active, displayed owners, each row weighted by one unit's part of all
 * units. grid, print and exportRows differ in column names, casts, and whether they cover one unit
 * or all, and hiddenFields names the columns a list hides. TRptktgalb prints rows grouped by
 * owner, then by FCS, then by CSN, across six figure columns. Its owner footer shows main group 0
 * less main group 1, and setColumns shows or hides a whole column at once.
 */
#include "documents/ktgalb.h"

#include "core/session.h"
#include "reports/reportframe.h"

namespace
{

// The height of one text line; the header and band rows are stacked in multiples of it.
constexpr double kLine = 5;

// The factor of the equal split: one unit's part of the condominium's units, as exact
// decimals of two places each (1/12 gives 0.0833).
const QString kEqual = QStringLiteral("(1.00/NULLIF(thaz.Darabl+Thaz.Darabnl+0.00, 0))");

// The WHERE clause ends at the condominium's placeholder, so callers append further conditions
// starting with " and".
const QString kEqualFrom = QStringLiteral(
    " from KTGNTW k inner join THAZ thaz on thaz.ID = k.THAZID inner join LAKOKAPCS_AKTIV l "
    "on l.ALB_THAZ_ID = k.THAZID inner join ALBETETEK a on a.ID = l.ALB_ID where "
    "l.MEGJELENITENDO = 1 and l.AKTIV = 1 and k.ThazId = ?");
// One row per condominium, unit, owner name, address, year and cost hierarchy. It must follow
// every appended condition.
const QString kEqualGroup =
    QStringLiteral(" group BY thaz.id,l.alb_id,l.lako_nev,l.alb_cim,k.ev,k.FCS,k.fcsn ,k.cs,k.CSN, "
                   "k.KTGN,k.ktgnev");

// The six figures of the equal split under the given names; `asFloat` casts them.
QString equalFigures(const QStringList& names, bool asFloat)
{
    // i runs from 0 to 5 and i % 3 picks plan, actual or next year's plan, while i >= 3 divides by
    // 12 for the monthly figure. Example: i = 4 gives "sum(k.teny*(...))/12" named names[4].
    // `names` must hold six entries.
    const QStringList of = {QStringLiteral("k.terv"), QStringLiteral("k.teny"),
                            QStringLiteral("k.iaterv")};
    QString out;
    for (int i = 0; i < 6; ++i) {
        QString e = QStringLiteral("sum(%1*%2)").arg(of[i % 3], kEqual);
        if (i >= 3)
            e += QStringLiteral("/12");
        if (asFloat)
            e = QStringLiteral("cast(%1 as float)").arg(e);
        out += QStringLiteral(", %1 %2").arg(e, names[i]);
    }
    return out;
}

// The lowercase forms of the report's six field names, in the same column order.
const QStringList kPrintNames = {QStringLiteral("evesterv"), QStringLiteral("evesteny"),
                                 QStringLiteral("kovev"),    QStringLiteral("haviterv"),
                                 QStringLiteral("haviteny"), QStringLiteral("kovho")};
const QStringList kGridNames = {QStringLiteral("terv"),     QStringLiteral("teny"),
                                QStringLiteral("koterv"),   QStringLiteral("haviterv"),
                                QStringLiteral("haviteny"), QStringLiteral("kovho")};

// The views hold yearly TERV, TENY and KOTERV; the three monthly figures are derived in the query
// by dividing by 12.
const QString kViewFigures = QStringLiteral(
    "TERV evesterv, TENY evesteny, KOTERV kovev, Terv/12 haviterv, teny/12 haviteny, "
    "koterv/12 kovho");

// The equal split of one unit or of every unit; `head` names the owner columns, `names` and
// `asFloat` the figures.
KtgAlb::Query equalRows(const QString& head, const QStringList& names, bool asFloat, int thazId,
                        int albId, int year, bool allUnits)
{
    // The bound values follow the placeholders: the condominium, the unit only for a single unit,
    // then the year.
    QString sql = head + equalFigures(names, asFloat) + kEqualFrom;
    QVariantList b = {thazId};
    if (!allUnits) {
        sql += QStringLiteral(" and l.alb_id = ?");
        b << albId;
    }
    sql += QStringLiteral(" and k.Ev = ?") + kEqualGroup;
    b << year;
    return {sql, b};
}

// A factor view's rows of one owner's unit or of every unit; `costName` is how the cost
// type's name is given.
KtgAlb::Query viewRows(KtgAlb::Kind k, const QString& costName, int thazId, int albId, int lakoId,
                       int year, bool allUnits)
{
    // LAKO and CIM lead the ORDER BY so that rows come grouped by owner, as the report's outer
    // group needs. The bound values are the condominium, then unit and resident for a single unit,
    // then the year.
    QString sql = QStringLiteral("select THAZID, ALBID, LAKOID, LAKO, CIM, EV, FCS, FCSN, CS, "
                                 "CSN, KTG, %1, ")
                      .arg(costName) +
                  kViewFigures + QStringLiteral(" From %1 Where ThazId = ?").arg(KtgAlb::view(k));
    QVariantList b = {thazId};
    if (!allUnits) {
        sql += QStringLiteral(" and AlbId = ? and Lakoid = ?");
        b << albId << lakoId;
    }
    sql += QStringLiteral(" and Ev = ? ORDER BY LAKO, CIM, FCS, CSN, KTGN");
    b << year;
    return {sql, b};
}

} // namespace

namespace KtgAlb
{

// The equal split has no view and gets an empty name. grid, print and exportRows handle it before
// they reach here.
QString view(Kind k)
{
    switch (k) {
    case Kind::Share:
        return QStringLiteral("KTGALBTUL");
    case Kind::Area:
        return QStringLiteral("KTGALBM2");
    case Kind::Residents:
        return QStringLiteral("KTGALBLK");
    case Kind::Equal:
        break;
    }
    return {};
}

Query grid(Kind k, int thazId, int albId, int lakoId, int year)
{
    // The equal split always covers one unit here and filters on the unit alone, so lakoId plays
    // no part.
    if (k == Kind::Equal)
        return {QStringLiteral("select thaz.id, l.alb_id, l.lako_nev, l.alb_cim, k.ev, k.fcs, "
                               "k.fcsn, k.cs, k.csn, k.ktgn, k.ktgnev") +
                    equalFigures(kGridNames, false) + kEqualFrom +
                    QStringLiteral(" and l.alb_id = ? and k.Ev = ?") + kEqualGroup,
                {thazId, albId, year}};
    // Beyond the figures, the view query also returns the house's name and address columns.
    return {QStringLiteral("select THAZID, ALBID, LAKOID, LAKO, CIM, EV, FCS, FCSN, CS, CSN, KTG, "
                           "KTGN, ") +
                kViewFigures +
                QStringLiteral(", THNEV, IRSZ, VAROS, UTCA, HAZ FROM %1 Where ThazId = ? and "
                               "AlbId = ? and Lakoid = ? and Ev = ? order by FCS, CSN, KTGN")
                    .arg(view(k)),
            {thazId, albId, lakoId, year}};
}

Query print(Kind k, int thazId, int albId, int lakoId, int year, bool allUnits)
{
    if (k == Kind::Equal)
        return equalRows(QStringLiteral("select thaz.id, l.alb_id, l.lako_nev as lako, "
                                        "l.alb_cim as cim, k.ev, k.fcs, k.fcsn, k.cs, k.csn, "
                                        "k.ktgn, k.ktgnev"),
                         kPrintNames, false, thazId, albId, year, allUnits);
    // KTGN is aliased ktgnev so that view rows and equal-split rows both carry the KTGNEV field
    // the report's detail prints.
    return viewRows(k, QStringLiteral("KTGN as ktgnev"), thazId, albId, lakoId, year, allUnits);
}

Query exportRows(Kind k, int thazId, int albId, int lakoId, int year, bool allUnits)
{
    // The residents kind is always exported for every unit, whatever the caller asks.
    if (k == Kind::Residents)
        allUnits = true;
    if (k == Kind::Equal)
        return equalRows(QStringLiteral("select thaz.id, l.alb_id, l.lako_nev, l.alb_cim, k.ev, "
                                        "k.fcs, k.fcsn, k.cs, k.csn, k.ktgn, k.ktgnev"),
                         kGridNames, true, thazId, albId, year, allUnits);
    // An area export of one unit uses the grid query, address columns included.
    if (k == Kind::Area && !allUnits)
        return grid(k, thazId, albId, lakoId, year);
    return viewRows(k, QStringLiteral("KTGN"), thazId, albId, lakoId, year, allUnits);
}

QStringList hiddenFields(Kind k, bool allUnits)
{
    // Both equal-split lists hide the owner name and address columns. The all-units list also
    // hides ID and FCS.
    if (k == Kind::Equal)
        return allUnits ? QStringList{QStringLiteral("LAKO_NEV"), QStringLiteral("ALB_CIM"),
                                      QStringLiteral("ID"),       QStringLiteral("EV"),
                                      QStringLiteral("FCS"),      QStringLiteral("CS"),
                                      QStringLiteral("CSN"),      QStringLiteral("KTGN")}
                        : QStringList{QStringLiteral("EV"),       QStringLiteral("CS"),
                                      QStringLiteral("CSN"),      QStringLiteral("KTGN"),
                                      QStringLiteral("LAKO_NEV"), QStringLiteral("ALB_CIM")};
    QStringList h = {QStringLiteral("THAZID"), QStringLiteral("ALBID"), QStringLiteral("LAKOID"),
                     QStringLiteral("EV"),     QStringLiteral("FCS"),   QStringLiteral("CS"),
                     QStringLiteral("CSN"),    QStringLiteral("KTG")};
    // The owner's name and address are hidden for a single unit, and also for the residents kind
    // at any scope.
    if (!allUnits || k == Kind::Residents)
        h << QStringLiteral("LAKO") << QStringLiteral("CIM");
    return h;
}

QString ownersSql()
{
    // Only links that are both active and displayed are listed. The embedded line breaks are plain
    // whitespace to SQL.
    return QStringLiteral("select ID, ALB_THAZ_ID, ALB_ID, LAKO_ID, LAKO_NEV, ALB_CIM, IRSZ, "
                          "VAROS, CIM, AKTIV, MEGJELENITENDO from LAKOKAPCS_AKTIV \r\nWHERE "
                          "AKTIV = 1 and MEGJELENITENDO = 1 and ALB_THAZ_ID = ?\r\nOrder By "
                          "LAKO_NEV, ALB_CIM");
}

QString yearsSql()
{
    // Every year present in Ktgnt, whatever the condominium.
    return QStringLiteral("Select Distinct ev from Ktgnt Order by Ev");
}

Counts counts(int thazId)
{
    // For a condominium with no units, SUM gives null, which toLongLong reads as 0, and COUNT
    // gives 0.
    const RowSet rs =
        Session::conn().select(QStringLiteral("Select Sum(LAKOK_SZAMA) LAKOK_SZAMA, Count(ID) "
                                              "ALBETET_SZAM from ALBETETEK Where Thaz_ID = ?"),
                               {thazId});
    return {rs.value(0, QStringLiteral("LAKOK_SZAMA")).toLongLong(),
            rs.value(0, QStringLiteral("ALBETET_SZAM")).toLongLong()};
}

} // namespace KtgAlb

// --- the report ---

TRptktgalb::TRptktgalb()
{
    page().setA4(false);
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);
    // The usable width, in the same units as every position below. The right-aligned date and page
    // number start at 190 - 60 = 130.
    const double width = 190;
    // 9 + 4 × 5 = 29: the title takes 0–7, the period starts at 8, and the last address line sits
    // at 24 and ends at 29.
    ReportBand& ph = pageHeader(9 + 4 * kLine);
    // The title is the window's: it is read when the pages are made.
    ReportItem& title = ph.label(0, 0, width, 7, QString());
    title.setFontSize(14).setBold().alignCenter();
    onBeforePrint([&title](Report& r) { title.setText(r.title()); });
    ph.system(width - 60, 0, 60, kLine, SysData::Date, QStringLiteral("Készült: ")).alignRight();
    ph.system(width - 60, kLine, 60, kLine, SysData::PageNumber, QStringLiteral("Oldal: "))
        .alignRight();
    // The period and address labels are kept in members with empty text, so that they can be given
    // their text after construction.
    Idoszak = &ph.label(0, 8, width, kLine, QString());
    Idoszak->alignCenter();
    Haz = &ph.label(0, 9 + kLine, 100, kLine, QString());
    Haz->setBold();
    Varos = &ph.label(0, 9 + 2 * kLine, 100, kLine, QString());
    Cim = &ph.label(0, 9 + 3 * kLine, 100, kLine, QString());

    const char* fields[] = {"EVESTERV", "EVESTENY", "KOVEV", "HAVITERV", "HAVITENY", "KOVHO"};
    const QStringList design = {QStringLiteral("Éves terv"),   QStringLiteral("Éves tény"),
                                QStringLiteral("Köv.év terv"), QStringLiteral("Havi terv"),
                                QStringLiteral("Havi tény"),   QStringLiteral("Köv.év havi terv")};
    // Column i spans xs[i] to xs[i] + ws[i]. For example, the first runs from 66 to 86 and the
    // last from 169 to 190, the page width.
    const double xs[] = {66, 87, 108, 132, 151, 169};
    const double ws[] = {20, 20, 21, 18, 17, 21};
    const QString mask = QStringLiteral(",#");

    // The owner group's key joins name and address with the 0x1f separator. Two owners of the same
    // name at different addresses thus form separate groups, and "A" + "BC" cannot match "AB" +
    // "C". Groups nest owner, then FCS, then CSN, so rows must come sorted that way.
    ReportGroup& unit = addGroup([](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("LAKO")) + QChar(0x1f) +
                        c.text(QStringLiteral("CIM")));
    });
    unit.setNewPage(true);
    ReportGroup& fcs = addGroup(QStringLiteral("FCS"));
    ReportGroup& csn = addGroup(QStringLiteral("CSN"));
    // Three lines plus a gap: name, address, then the column titles at 2 × kLine.
    ReportBand& uh = unit.header(3 * kLine + 2);
    uh.field(0, 0, 120, kLine, QStringLiteral("LAKO")).setBold();
    uh.field(0, kLine, 120, kLine, QStringLiteral("CIM"));
    fcs.header(kLine + 1).field(0, 1, 120, kLine, QStringLiteral("FCSN")).setBold();
    csn.header(kLine).field(3, 0, 120, kLine, QStringLiteral("CSN")).setItalic();
    ReportBand& d = detail(kLine);
    d.field(5, 0, 60, kLine, QStringLiteral("KTGNEV"));
    ReportBand& cf = csn.footer(kLine + 1);
    cf.computed(3, 0, 62, kLine, [](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("CSN")) + QStringLiteral(" összesen:"));
    });
    ReportBand& ff = fcs.footer(kLine + 2);
    ff.computed(0, 1, 65, kLine, [](const ReportContext& c) {
          return QVariant(c.text(QStringLiteral("FCSN")) + QStringLiteral(" összesen:"));
      }).setBold();
    ReportBand& uf = unit.footer(kLine + 3);
    uf.computed(0, 1, 65, kLine, [](const ReportContext& c) {
          return QVariant(c.text(QStringLiteral("LAKO")) + QStringLiteral(" összesen:"));
      }).setBold();
    // Each column's items (title, detail, CSN sum, FCS sum and owner balance) go into m_cols[i],
    // so that setColumns can hide them together.
    for (int i = 0; i < 6; ++i) {
        const QString f = QString::fromLatin1(fields[i]);
        QList<ReportItem*> items;
        ReportItem* t = &uh.label(xs[i], 2 * kLine, ws[i], kLine, design[i]);
        t->alignRight().setBold();
        titles << t;
        items << t;
        items << &d.field(xs[i], 0, ws[i], kLine, f, mask).alignRight();
        items << &cf.sum(xs[i], 0, ws[i], kLine, f, mask).alignRight();
        items << &ff.sum(xs[i], 1, ws[i], kLine, f, mask).alignRight().setBold();
        // The unit's balance: main group 0 minus main group 1.
        items << &uf.sum(
                        xs[i], 1, ws[i], kLine,
                        [f](const ReportContext& c) {
                            const int g = c.value(QStringLiteral("FCS")).toInt();
                            const double v = c.number(f);
                            // Rows of any other main group add 0. Example: an FCS 0 row of 1000
                            // and an FCS 1 row of 300 give 700.
                            return g == 0 ? v : g == 1 ? -v : 0.0;
                        },
                        mask)
                      .alignRight()
                      .setBold();
        m_cols << items;
    }
}

// A column missing from `on` stays visible, and entries beyond the six columns are ignored.
void TRptktgalb::setColumns(const QList<bool>& on)
{
    for (int i = 0; i < m_cols.size(); ++i)
        for (ReportItem* it : m_cols[i])
            it->setVisible(on.value(i, true));
}
