/*
 * Builds the two cost-plan printouts: in-memory row sets and SQL for their data, and the two
 * report layouts. printedPlan runs seven selects (bank and cash opening money, the KTGNTW plan
 * rows, one coverage row, bank and cash closing money), appends their rows and names the columns
 * only at the end; setRows then sorts them by FCS so the blocks follow as -1, 0, 1, 2, 9.
 * TRptktgnt groups the rows by FCSN and CSN: group headers reset the Acc accumulators, each
 * printed detail feeds them, and the footers print their averages. TRptktgnt2 prints the yearly
 * and monthly per-unit factors that breakdownSql and breakdownBinds produce, with placeholders and
 * binds kept in the same order.
 */
#include "documents/rptktgnt.h"

#include "platform/report/numberformat.h"
#include "reports/reportframe.h"

namespace
{

// Height of one printed line; band heights and vertical offsets throughout are multiples of it.
constexpr double kLine = 5;
// NumberFormat masks: whole amounts, percentages and two-decimal factors.
const QString kAmount = QStringLiteral(",#");
const QString kRatio = QStringLiteral(",0.00%");
const QString kFactor = QStringLiteral(",0.00");

// The columns of one printed plan row, in the order of the report's rows.
const QString kPlanColumns = QStringLiteral(
    "THAZID, EV, FCS, FCSN, CS, CSN, KTGN, KTGNEV, ETENY, TERV, TENY, TERVSZORZO, IATERV, "
    "IATENY, M2, TULH, ALB, LAKO");

// IATERV (or any integer expression) over the four unit totals, as the server divides exact
// decimals; four bound totals.
QString factors(const QString& of)
{
    QString out;
    // Appends four columns, each dividing `of` by one bound total, in the fixed order m2, tulh,
    // alb, lako; e.g. of = "IATERV" gives ", cast(IATERV/cast(? as numeric(18,2)) as float) as m2"
    // and so on.
    for (const char* n : {"m2", "tulh", "alb", "lako"})
        out += QStringLiteral(", cast(%1/cast(? as numeric(18,2)) as float) as %2")
                   .arg(of, QLatin1String(n));
    return out;
}

// Same order as the placeholders of factors(); reordering either one binds each total to the wrong
// column.
QVariantList totals(const KtgntLists::Totals& t)
{
    return {t.m2, t.tulh, t.alb, t.lako};
}

// Opening (first day, NYITO) or closing (last day, ZARO) money of each account of a view.
QString moneySql(const QString& view, bool opening, const QString& csn)
{
    // FCS -1 sorts the opening money before every plan row and 9 puts the closing money after them
    // all.
    const QString fcs = opening ? QStringLiteral("-1") : QStringLiteral("9");
    const QString fcsn =
        opening ? QStringLiteral("Nyitó pénzkészlet") : QStringLiteral("Pénzkészlet");
    // Fills all 18 plan columns so the rows can be appended to the plan's; the account name goes
    // into KTGNEV and the money into TENY, everything else is 0. Three binds: THAZID for the outer
    // query, THAZID and EV for the subquery that picks each account's first or last BANKNAP of the
    // year.
    return QStringLiteral(
               "select bs.THAZID, cast(extract(year from bs.BANKNAP) as smallint), %1, "
               "cast('%2' as varchar(100)), 0, cast('%3' as varchar(50)), 0, bs.BANKNEV, 0, 0, "
               "cast(bs.%4 as integer), cast(0 as double precision), 0, 0, cast(0 as float), "
               "cast(0 as float), cast(0 as float), cast(0 as float) from %5 bs "
               "where bs.THAZID = ? and bs.BANKNAP = (select %6(b.BANKNAP) from %5 b "
               "where b.THAZID = ? and b.EV = ? and b.BANKID = bs.BANKID)")
        .arg(fcs, fcsn, csn, opening ? QStringLiteral("NYITO") : QStringLiteral("ZARO"), view,
             opening ? QStringLiteral("min") : QStringLiteral("max"));
}

// Only the rows are appended; `into` keeps its own field names, which printedPlan overwrites at
// the end.
void append(RowSet& into, const RowSet& rows)
{
    into.rows += rows.rows;
}

// The common page header: title centred, date and page at the right, the condominium at
// the left.
void listHeader(Report& r, ReportBand& ph, double width, ReportItem*& haz, ReportItem*& varos,
                ReportItem*& cim)
{
    // The list header takes the top 9 units; the three condominium labels go below it at 9, 14 and
    // 19, and the caller fills their texts later through the returned pointers.
    ReportFrame::addListHeader(ph, width, 0, r.title());
    haz = &ph.label(0, 9, 100, kLine, QString());
    haz->setBold();
    varos = &ph.label(0, 9 + kLine, 100, kLine, QString());
    cim = &ph.label(0, 9 + 2 * kLine, 100, kLine, QString());
}

} // namespace

namespace KtgntLists
{

Totals unitTotals(int thazId, Session& s)
{
    const RowSet rs = s.select(QStringLiteral("select sum(lakok_szama) osszlako, sum(tul_hanyad) "
                                              "ossztulh, sum(m2) osszm2, count(id) osszalb from "
                                              "albetetek where thaz_id = ?"),
                               {thazId});
    // A missing row, a null sum or a sum of 0 all become 1, so the divisions in factors() never
    // divide by zero; a condominium without units gets factors equal to the plan amount itself.
    auto total = [&](const char* f) {
        const double v = rs.isEmpty() ? 0 : rs.value(0, QString::fromLatin1(f)).toDouble();
        return v == 0 ? 1.0 : v;
    };
    Totals t;
    t.lako = total("OSSZLAKO");
    t.tulh = total("OSSZTULH");
    t.m2 = total("OSSZM2");
    t.alb = total("OSSZALB");
    return t;
}

RowSet printedPlan(int thazId, int year, const Coverage& c, Session& s)
{
    const Totals t = unitTotals(thazId, s);
    // Matches the three placeholders of moneySql: THAZID twice and the year.
    const QVariantList money = {thazId, thazId, year};
    RowSet out = s.select(
        moneySql(QStringLiteral("banksum"), true, QStringLiteral("Nyitó pénzkészlet bankszámlán")),
        money);
    append(out, s.select(moneySql(QStringLiteral("penztarsum"), true,
                                  QStringLiteral("Nyitó pénzkészlet pénztárban")),
                         money));
    // The four totals for the factor columns come first, then THAZID and EV for the where clause.
    QVariantList binds = totals(t);
    binds << thazId << year;
    // Main group 1 is renumbered to 2 so the coverage row, which has FCS 1, sorts between main
    // groups 0 and 1.
    append(out, s.select(QStringLiteral("select THAZID, EV, case when FCS = 1 then 2 else FCS end, "
                                        "FCSN, CS, CSN, KTGN, KTGNEV, ETENY, TERV, TENY, "
                                        "TERVSZORZO, IATERV, IATENY") +
                             factors(QStringLiteral("IATERV")) +
                             QStringLiteral(" from KTGNTW where THAZID = ? and EV = ?"),
                         binds));
    // The coverage row: the summary of main group 0 and its factors.
    QString cover = QStringLiteral(
        "select ID, cast(? as smallint), 1, cast('Fedezet' as varchar(100)), 0, "
        "cast('Pénzügyi fedezet' as varchar(50)), 0, "
        "cast('Bank nyitó + Pénztár nyitó + Bevétel összesen' as varchar(50)), "
        "cast(? as bigint), cast(? as bigint), cast(? as bigint), cast(0 as double precision), "
        "cast(? as bigint), 0");
    // Each factor takes two binds, the amount and the total, so the division happens on the server
    // in exact decimals.
    for (const char* n : {"m2", "tulh", "alb", "lako"})
        cover += QStringLiteral(", cast(cast(? as bigint)/cast(? as numeric(18,2)) as float) %1")
                     .arg(QLatin1String(n));
    // Yields a row only when THAZ has the ID; otherwise the plan simply has no coverage row.
    cover += QStringLiteral(" from THAZ where ID = ?");
    // The bound pairs (amount, total) follow the order of the columns.
    binds = {year,     c.eteny, c.terv,   c.teny, c.iaterv, c.iaterv, t.m2,
             c.iaterv, t.tulh,  c.iaterv, t.alb,  c.iaterv, t.lako,   thazId};
    append(out, s.select(cover, binds));
    append(out, s.select(moneySql(QStringLiteral("banksum"), false,
                                  QStringLiteral("Pénzkészlet bankszámlán")),
                         money));
    append(out, s.select(moneySql(QStringLiteral("penztarsum"), false,
                                  QStringLiteral("Pénzkészlet pénztárban")),
                         money));
    // The selects return differently named (or unnamed) columns, so the names are set by position;
    // every select must keep the column order of kPlanColumns.
    out.fields = kPlanColumns.split(QStringLiteral(", "));
    return out;
}

QString breakdownSql(bool monthly)
{
    QString sql = QStringLiteral("SELECT THAZID, EV, case when FCS=1 then 2 else fcs end FCS, "
                                 "FCSN, CS, CSN, KTGN, KTGNEV, ETENY, TERV, TENY, TERVSZORZO, "
                                 "IATERV, IATENY") +
                  factors(QStringLiteral("IATERV"));
    // The monthly columns divide IATERV by 12 and then by a total, each needing one more bound
    // total; breakdownBinds supplies them.
    if (monthly)
        for (const char* n : {"m2ho", "tulhho", "albho", "lakoho"})
            sql += QStringLiteral(", cast(IATERV/12/cast(? as numeric(18,2)) as float) as %1")
                       .arg(QLatin1String(n));
    return sql + QStringLiteral(" FROM KTGNTW Where ThazId = ? and ev = ? ORDER BY THAZID, EV, "
                                "FCSN, CSN, KTGNEV");
}

// Order of the placeholders of breakdownSql: the yearly totals, the monthly totals when asked for,
// then THAZID and EV.
QVariantList breakdownBinds(const Totals& t, int thazId, int year, bool monthly)
{
    QVariantList b = totals(t);
    if (monthly)
        b += totals(t);
    b << thazId << year;
    return b;
}

// Year offsets by column: -1, 0, 0, none for the three ratios, then +1 for the next year's plan.
QStringList columnTitles(int year)
{
    return {QString::number(year - 1) + QStringLiteral(". tény"),
            QString::number(year) + QStringLiteral(". terv"),
            QString::number(year) + QStringLiteral(". tény"),
            QStringLiteral("Tényarány"),
            QStringLiteral("Tervarány"),
            QStringLiteral("Tervszorzó"),
            QString::number(year + 1) + QStringLiteral(". terv")};
}

QStringList condominium(int thazId, Session& s)
{
    const RowSet rs = s.select(
        QStringLiteral("select NEV, IRSZAM, VAROS, UTCA, HRSZ, HAZ from THAZ where ID = ?"),
        {thazId});
    // Three empty strings when the condominium is missing, so callers always get three entries.
    if (rs.isEmpty())
        return {QString(), QString(), QString()};
    auto v = [&](const char* f) {
        return rs.value(0, QString::fromLatin1(f)).toString().trimmed();
    };
    // Trimmed after joining, so a missing city or hrsz leaves no stray space.
    return {v("NEV"), (v("IRSZAM") + QLatin1Char(' ') + v("VAROS")).trimmed(),
            (v("UTCA") + QLatin1Char(' ') + v("HRSZ")).trimmed()};
}

} // namespace KtgntLists

// --- the printed plan ---

TRptktgnt::TRptktgnt(int year)
{
    setTitle(QStringLiteral("Költségfelosztás"));
    page().setA4(false);
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);
    const double width = 190;
    // Room for the list header, the three condominium lines and the year line at 9 + 3 lines.
    ReportBand& ph = pageHeader(9 + 4 * kLine);
    listHeader(*this, ph, width, Haz, Varos, Cim);
    Idoszak = &ph.label(0, 9 + 3 * kLine, width, kLine, QString::number(year));
    Idoszak->alignCenter();

    const QStringList titles = KtgntLists::columnTitles(year);
    // Left edge and width of each of the seven columns in the order of columnTitles; a null entry
    // in amounts marks the three ratio columns, which are computed instead of read.
    const double xs[] = {66, 87, 108, 130, 143, 156, 169};
    const double ws[] = {20, 20, 21, 13, 13, 13, 21};
    const char* amounts[] = {"ETENY", "TERV", "TENY", nullptr, nullptr, nullptr, "IATERV"};

    ReportBand& ch = columnHeader(kLine + 2);
    ReportBand& d = detail(kLine);
    d.field(5, 0, 60, kLine, QStringLiteral("KTGNEV"));
    // FCSN is the outer group and CSN the inner one; the sort set in setRows keeps each group's
    // rows contiguous.
    ReportGroup& fcsn = addGroup(QStringLiteral("FCSN"));
    ReportGroup& csn = addGroup(QStringLiteral("CSN"));
    ReportBand& fh = fcsn.header(kLine + 1);
    fh.field(0, 1, 120, kLine, QStringLiteral("FCSN")).setBold();
    ReportBand& chh = csn.header(kLine);
    chh.field(3, 0, 120, kLine, QStringLiteral("CSN")).setItalic();
    ReportBand& cf = csn.footer(kLine + 1);
    cf.computed(3, 0, 62, kLine, [](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("CSN")) + QStringLiteral(" összesen:"));
    });
    ReportBand& ff = fcsn.footer(kLine + 2);
    ff.computed(0, 1, 65, kLine, [](const ReportContext& c) {
          return QVariant(c.text(QStringLiteral("FCSN")) + QStringLiteral(" összesen:"));
      }).setBold();

    // Resetting when the group header prints makes each footer average cover only the details of
    // its own group.
    fh.onBeforePrint([this](ReportContext&) {
        m_fcsn = Acc();
        return true;
    });
    chh.onBeforePrint([this](ReportContext&) {
        m_csn = Acc();
        return true;
    });
    // After each detail both the subgroup and the main-group accumulator gain the row's ratios (0
    // when the divisor is 0) and multiplier. E.g. rows with TENY 50, ETENY 100 and TENY 30, ETENY
    // 0 give tenysz 50, n 2, so the footer shows 25.
    d.onAfterPrint([this](ReportContext& c) {
        const double teny = c.number(QStringLiteral("TENY"));
        for (Acc* a : {&m_csn, &m_fcsn}) {
            a->tenysz += c.number(QStringLiteral("ETENY")) != 0
                             ? teny / c.number(QStringLiteral("ETENY")) * 100
                             : 0;
            a->tervsz += c.number(QStringLiteral("TERV")) != 0
                             ? teny / c.number(QStringLiteral("TERV")) * 100
                             : 0;
            a->szorzo += c.number(QStringLiteral("TERVSZORZO"));
            ++a->n;
        }
    });

    // Ratios and the multiplier only within opening money, main group 0 and the coverage.
    auto ratioShown = [](const ReportContext& c) { return c.number(QStringLiteral("FCS")) < 2; };
    // m_cols[i] collects the title, detail and footer items of column i so setColumns can hide
    // them together.
    for (int i = 0; i < 7; ++i) {
        QList<ReportItem*> items;
        items << &ch.label(xs[i], 0, ws[i], kLine, titles[i]).alignRight().setBold();
        if (amounts[i]) {
            const QString f = QString::fromLatin1(amounts[i]);
            items << &d.field(xs[i], 0, ws[i], kLine, f, kAmount).alignRight();
            items << &cf.sum(xs[i], 0, ws[i], kLine, f, kAmount).alignRight();
            items << &ff.sum(xs[i], 1, ws[i], kLine, f, kAmount).alignRight().setBold();
        } else {
            // Column i 3, 4, 5 becomes k 0, 1, 2: Tényarány, Tervarány, Tervszorzó.
            const int k = i - 3;
            items << &d.computed(
                           xs[i], 0, ws[i], kLine,
                           [k, ratioShown](const ReportContext& c) {
                               if (!ratioShown(c))
                                   return QVariant();
                               const double teny = c.number(QStringLiteral("TENY"));
                               const double eteny = c.number(QStringLiteral("ETENY"));
                               const double terv = c.number(QStringLiteral("TERV"));
                               if (k == 0)
                                   return QVariant(eteny != 0 ? teny / eteny * 100 : 0.0);
                               if (k == 1)
                                   return QVariant(terv != 0 ? teny / terv * 100 : 0.0);
                               return QVariant(c.number(QStringLiteral("TERVSZORZO")));
                           },
                           kRatio)
                          .alignRight();
            // Pairs each footer band with its accumulator; the main-group footer's items sit 1
            // unit lower, like its sum fields.
            struct Footer {
                ReportBand* band;
                Acc* acc;
                double y;
            };
            for (const Footer& foot : {Footer{&cf, &m_csn, 0}, Footer{&ff, &m_fcsn, 1}}) {
                Acc* acc = foot.acc;
                items << &foot.band
                              ->computed(
                                  xs[i], foot.y, ws[i], kLine,
                                  [k, acc, ratioShown](const ReportContext& c) {
                                      // An accumulator with no rows prints nothing instead of
                                      // dividing by zero.
                                      if (!ratioShown(c) || acc->n == 0)
                                          return QVariant();
                                      const double s = k == 0   ? acc->tenysz
                                                       : k == 1 ? acc->tervsz
                                                                : acc->szorzo;
                                      return QVariant(s / acc->n);
                                  },
                                  kRatio)
                              .alignRight();
            }
        }
        m_cols << items;
    }
    // The rule under the column titles.
    ch.line(0, kLine + 1, width, kLine + 1);
}

void TRptktgnt::setColumns(const QList<bool>& on)
{
    // An entry missing from `on` counts as ticked; e.g. {false, false, false} hides ETENY, TERV
    // and TENY and keeps the other four.
    for (int i = 0; i < m_cols.size(); ++i)
        for (ReportItem* it : m_cols[i])
            it->setVisible(on.value(i, true));
}

void TRptktgnt::setRows(const RowSet& rows)
{
    ds.setRows(rows);
    // FCS first puts opening money first and closing money last, with coverage between the two
    // main groups.
    ds.setSort(QStringLiteral("FCS,FCSN,CSN,KTGNEV"));
}

// --- the breakdown ---

TRptktgnt2::TRptktgnt2(int year, const KtgntLists::Totals& t)
{
    setTitle(QStringLiteral("Költségfelosztás"));
    page().setA4(true);
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);
    const double width = 277;
    ReportBand& ph = pageHeader(9 + 3 * kLine);
    listHeader(*this, ph, width, Haz, Varos, Cim);

    // Column order: the next year's plan, then the yearly and the monthly factor per square metre,
    // share, unit and resident; the HO fields come from breakdownSql(true).
    const char* fields[] = {"IATERV", "M2",     "TULH",  "ALB",   "LAKO",
                            "M2HO",   "TULHHO", "ALBHO", "LAKOHO"};
    const QStringList titles = {QString::number(year + 1) + QStringLiteral(". terv"),
                                QStringLiteral("1 Ft/m2/év"),
                                QStringLiteral("1 Ft/tul.h/év"),
                                QStringLiteral("1 Ft/alb./év"),
                                QStringLiteral("1 Ft/lakó/év"),
                                QStringLiteral("1 Ft/m2/hó"),
                                QStringLiteral("1 Ft/tul.h/hó"),
                                QStringLiteral("1 Ft/alb./hó"),
                                QStringLiteral("1 Ft/lakó/hó")};
    // Column i starts at x0 + i * step; column 8 starts at 75 + 8 * 22.5 = 255 and ends at 277,
    // the printable width.
    const double x0 = 75, w = 22, step = 22.5;
    ReportBand& ch = columnHeader(2 * kLine + 2);
    ch.label(0, kLine, 70, kLine, QStringLiteral("Társasházi összesen adatok:"));
    const double tot[] = {t.m2, t.tulh, t.alb, t.lako};
    for (int i = 0; i < 9; ++i) {
        ch.label(x0 + i * step, 0, w, kLine, titles[i]).alignRight().setBold();
        // Columns 1 to 4 (yearly factors) show the total they divide by as a second title line;
        // `t` is only printed here, and the figures come from the dataset's own query.
        if (i >= 1 && i <= 4)
            ch.label(x0 + i * step, kLine, w, kLine,
                     QStringLiteral("Ft ") + NumberFormat::formatFloat(kFactor, tot[i - 1]))
                .alignRight();
    }
    ch.line(0, 2 * kLine + 1, width, 2 * kLine + 1);

    ReportGroup& fcsn = addGroup(QStringLiteral("FCSN"));
    ReportGroup& csn = addGroup(QStringLiteral("CSN"));
    fcsn.header(kLine + 1).field(0, 1, 120, kLine, QStringLiteral("FCSN")).setBold();
    csn.header(kLine).field(3, 0, 120, kLine, QStringLiteral("CSN")).setItalic();
    ReportBand& d = detail(kLine);
    d.field(5, 0, 68, kLine, QStringLiteral("KTGNEV"));
    ReportBand& cf = csn.footer(kLine + 1);
    cf.computed(3, 0, 70, kLine, [](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("CSN")) + QStringLiteral(" összesen:"));
    });
    ReportBand& ff = fcsn.footer(kLine + 2);
    ff.computed(0, 1, 73, kLine, [](const ReportContext& c) {
          return QVariant(c.text(QStringLiteral("FCSN")) + QStringLiteral(" összesen:"));
      }).setBold();
    for (int i = 0; i < 9; ++i) {
        const QString f = QString::fromLatin1(fields[i]);
        // Only the plan amount is a whole number; every factor gets two decimals.
        const QString mask = i == 0 ? kAmount : kFactor;
        d.field(x0 + i * step, 0, w, kLine, f, mask).alignRight();
        cf.sum(x0 + i * step, 0, w, kLine, f, mask).alignRight();
        ff.sum(x0 + i * step, 1, w, kLine, f, mask).alignRight().setBold();
    }
}
