/*
 * Builds the SQL and the page layouts of the unit balance lists. AlbEgySql returns three queries
 * (summary per unit, owner per month, itemised ledger lines), each with a positional parameter
 * list whose order has to match the order of the '?' marks. AlbEgyReport lays out the shared page
 * header, the explanatory footer and the signature block. TRptAlbEgy prints one row per owner and
 * unit and totals overpayment and arrears separately. TRptAlbEgyho groups month rows per owner,
 * with an optional page and signature for each. TRptEgyOsszAlb groups itemised lines by unit and
 * owner, or by person after groupByPerson, and keeps its balance sums in members.
 */
#include "reports/rptalbegy.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/session.h"
#include "platform/report/numberformat.h"
#include "platform/report/textmetrics.h"
#include "reports/reportframe.h"

#include <algorithm>
#include <cmath>

namespace AlbEgySql {

namespace {

// Late interest charged to an owner is an obligation whatever its title's type (the day-one
// interest title is of a revenue type, so that bank and cash items may take its payment):
// the charging marks its ledger lines. A payment under the interest title stays a payment.
QString obligation(const QString& k)
{
    // The argument k is a table alias with its dot, such as "k.", or empty for an unaliased table;
    // it is prefixed to both columns.
    return QStringLiteral("(%1jogcimtip in (1,2,3) or %1szlaszam = 'KESKAM')").arg(k);
}

QString payment(const QString& k)
{
    // Coalesce is needed because NULL <> 'KESKAM' is not true in SQL; without it, a payment with
    // no invoice number would drop out.
    return QStringLiteral("(%1Jogcimtip > 3 and Coalesce(%1szlaszam, '') <> 'KESKAM')").arg(k);
}

} // namespace

QString byUnit(bool activeOnly)
{
    // The obligations and payments read the ledger's table: the view does not carry the
    // marking of late interest.
    return QStringLiteral(
               "Select Alb_Thaz_id Thaz, Alb_id Albid, Lako_id Lakoid, Lako_nev Nev, Alb_cim cim,"
               "aktiv, Megjelenitendo,albszam,"
               "(Select Coalesce(Sum(Tft-Kft),0) From Krt Where NJ = 'N' and "
               "(Bizdatum BETWEEN ? and ?) and Albid = a.alb_id and Lakoid = a.Lako_id) +"
               "(Select Coalesce(Sum(Tft-Kft),0) From Krt Where Bizdatum < ? "
               "and Albid = a.alb_id and Lakoid = a.Lako_id) Nyt,"
               "(Select Coalesce(Sum(Tft-Kft),0) From Krt Where NJ = 'L' and "
               "(Bizdatum BETWEEN ? and ?) and Albid = a.alb_id and Lakoid = a.Lako_id) elo,"
               "(Select Coalesce(Sum(Tft-Kft),0) From Karton Where NJ <> 'L' and "
               "(Bizdatum BETWEEN ? and ?) and Albid = a.alb_id and Lakoid = a.Lako_id and ")
           + obligation(QString())
           + QStringLiteral(") ekov,(Select Coalesce(Sum(Tft-Kft),0) From Karton Where ")
           + payment(QString())
           + QStringLiteral(" and Albid = a.alb_id and Lakoid = a.Lako_id and "
                            "(Bizdatum BETWEEN ? and ?)) Bef "
                            "From Lakokapcs_Dijfiz a Where (Megjelenitendo = 1 or dijfizeto=1)")
           + (activeOnly ? QStringLiteral(" and Aktiv = 1") : QString())
           + QStringLiteral(" And Alb_Thaz_id = ?");
}

QVariantList byUnitParams(int thazId, const QDate& from, const QDate& to)
{
    // Matches the '?' order in byUnit: Nyt's range and bound, elo's range, ekov's range, Bef's
    // range, then the condominium.
    return {from, to, from, from, to, from, to, from, to, thazId};
}

QString byUnitOrder(int rendezes)
{
    // rendezes 1 sorts by unit number first; any other value sorts by resident name.
    return rendezes == 1 ? QStringLiteral(" order by albszam,lako_nev, alb_cim")
                         : QStringLiteral(" order by lako_nev, alb_cim");
}

QString byUnitExcelOrder()
{
    return QStringLiteral(" order by Alb_Thaz_id, Lako_nev, alb_cim");
}

QString byMonth(int rendezes)
{
    // Only the period's ledger lines are read (by condominium and date; "albid + 0" keeps the
    // server from scanning the whole owner index for a bound nearly every line meets), summed
    // per owner and month, and per owner for the opening, which adds what the lines before the
    // period leave. Names and addresses come from the ledger view once per owner, through the
    // owner's first line in the period (grouped resident first, so that the server sorts the
    // period's lines instead of walking the whole owner index in its order).
    const QString lines = QStringLiteral(
        "From Karton k Where k.albid + 0 > 0 and k.lakoid > 0 and k.Thazid = ? and "
        "(k.Bizdatum BETWEEN ? and ?) ");
    // The derived table g unions one row per owner and month with one opening row per owner whose
    // Bizev and Ho are 0 and whose only non-zero column is Nyt. In the month rows, a title-type 0
    // line outside 'N' on side 'T' counts as an obligation when only Tft is set and as a payment
    // when only Kft is set. Opening rows exist only for owners with lines in the period. Both
    // orders end with Bizev and Ho, so each owner's opening row comes before the months.
    return QStringLiteral(
               "Select g.Thazid, g.Albid, g.Lakoid, x.Lako, x.cim, x.albszam, g.Bizev, g.Ho, "
               "g.Nyt, g.elo, g.ekov, g.Bef,"
               "(Lk.Levirsz||' '||Lk.Levvaros||' '||Lk.Levcim) AS Levelezesicim From ("
               "Select k.Thazid, k.Albid, k.Lakoid, k.Bizev, k.Ho,"
               "Cast(0 as double precision) Nyt,"
               "Sum(Case when k.NJ = 'L' then k.Tft-k.Kft else 0 end) elo,"
               "Sum(Case When k.NJ <> 'L' and (")
           + obligation(QStringLiteral("k."))
           + QStringLiteral(" or (k.NJ <> 'N' and k.jogcimtip=0 and k.TK='T' and "
                            "k.Tft<>0 and k.Kft=0)) then k.Tft-k.Kft else 0 end) ekov,"
                            "Sum(Case When (")
           + payment(QStringLiteral("k."))
           + QStringLiteral(" or (k.NJ <> 'N' and k.jogcimtip=0 and k.TK='T' and k.Tft=0 and "
                            "k.Kft<>0)) then k.Tft-k.Kft else 0 end) Bef ")
           + lines
           + QStringLiteral(
               "Group by k.Thazid, k.Albid, k.Lakoid, k.Bizev, k.Ho "
               " UNION "
               "Select k.Thazid, k.Albid, k.Lakoid, cast(0 as integer), Cast(0 as smallint),"
               "Cast(Sum(Case when k.NJ = 'N' then k.Tft-k.Kft else 0 end) + "
               "(Select Coalesce(Sum(b.Tft-b.Kft),0) From Karton b Where b.Albid = k.Albid "
               "and b.Lakoid = k.Lakoid and b.Thazid = k.Thazid and b.Bizdatum < ?) "
               "as double precision),"
               "Cast(0 as double precision),Cast(0 as double precision),"
               "Cast(0 as double precision) ")
           + lines
           + QStringLiteral("Group by k.Thazid, k.Albid, k.Lakoid) g "
                            "Join (Select k.Albid, k.Lakoid, Min(k.Id) Sor ")
           + lines
           + QStringLiteral("Group by k.Lakoid, k.Albid) o On o.Albid = g.Albid and "
                            "o.Lakoid = g.Lakoid "
                            "Join Krt x On x.Id = o.Sor "
                            "LEFT JOIN Lakok Lk ON g.Lakoid = Lk.Id ")
           + (rendezes == 1 ? QStringLiteral("order by 6, 4, 5, 7, 8")
                            : QStringLiteral("Order by 4, 5, 6, 7, 8"));
}

QVariantList byMonthParams(int thazId, const QDate& from, const QDate& to)
{
    // Matches the '?' order in byMonth: the month lines (thazId, from, to), the bound of the
    // opening's earlier-lines subquery (from), the opening's lines (thazId, from, to), then the
    // first-line join's lines (thazId, from, to).
    return {thazId, from, to, from, thazId, from, to, thazId, from, to};
}

QString itemised()
{
    // The period's lines are unioned with one row per owner and unit that sums everything before
    // the period. That row is dated at the period start, numbered '0000' and titled with the
    // opening text that kOpeningTitle repeats. egyen is Kft−Tft. The '\r' characters only serve as
    // whitespace in the SQL.
    return QStringLiteral(
        "Select alk.varos,alk.cim, alk.nev, alk.lako_id,\ralk.tulaj, alk.berlo, alk.lako, "
        "bizdatum as datum, bizszam, \rjogcimnev,tft, Kft, (Kft-Tft) as egyen "
        "from befizkonyv bk \rleft join alblakokapcs_view alk on bk.thazid=alk.thazid and "
        "bk.albid=alk.alb_id and \ralk.lako_id=bk.lakoid \rwhere bk.thazid=? and \r"
        "(bizdatum between ? and ?) \runion \r"
        "Select alk.varos,alk.cim, alk.nev, alk.lako_id, \ralk.tulaj, alk.berlo, alk.lako,"
        "cast(? as date) as datum,'0000',"
        "cast('0000 - Időszak elötti egyenleg' as varchar(71)), \r"
        "Sum(tft) as Sumt, Sum(Kft) as Sumk, Sum(Kft-Tft) as se from  befizkonyv bk \r"
        "left join alblakokapcs_view alk on bk.thazid=alk.thazid and bk.albid=alk.alb_id \r"
        "and alk.lako_id=bk.lakoid \rwhere bk.thazid=? and \rbizdatum <?\r"
        "group by alk.cim,alk.nev, alk.varos,  alk.tulaj, alk.berlo, alk.lako, alk.lako_id "
        "order by 1,2,3");
}

QVariantList itemisedParams(int thazId, const QDate& from, const QDate& to)
{
    // Matches the '?' order: the lines' thazId, from and to, the opening row's date (from), then
    // its thazId and bound (from).
    return {thazId, from, to, from, thazId, from};
}

QString monthLabel(int year, int month)
{
    static const char* const kMonths[] = {"január",  "február", "március",   "április",
                                          "május",   "június",  "július",    "augusztus",
                                          "szeptember", "október", "november", "december"};
    // Year 0 marks the opening row of byMonth. Otherwise the label is a zero-padded year and month
    // plus the month's name: year 5, month 3 gives "0005.03 március". A month outside 1 to 12 gets
    // no name.
    if (year == 0)
        return QStringLiteral("Előző időszak egyenlege:");
    return QStringLiteral("%1.%2 ").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10,
                                                                           QLatin1Char('0'))
           + (month >= 1 && month <= 12 ? QString::fromUtf8(kMonths[month - 1]) : QString());
}

} // namespace AlbEgySql

namespace {

const QString kAmount = QStringLiteral(",0 Ft");
constexpr double kLine = 4;
constexpr double kWidth = 190;
// Right-aligned amount columns of the unit summary.
constexpr double kCols[5] = {79, 100.5, 122, 143, 164};
constexpr double kColW = 21;

const char* const kExplanation1
    = "Ha közös költség albetét egyenlegének végeredménye negatív, az azt jelenti, hogy a "
      "lakásra nézve túlfizetése van, ha az eredmény pozitív, akkor az tartozásnak felel meg.";
const char* const kExplanation2
    = "Ennek oka, hogy az egyenleg a társasház szempontjából készül. A túlfizetés "
      "visszafizetendő összeget jelent a társasház számára és ez az eredményt csökkenti, a "
      "tartozás pedig követelés a társasház részére, így az a vagyont növelő tényező.";

double sum4(const ReportContext& c)
{
    // The balance is the plain sum of the four columns, because the queries already sign each one
    // as Tft−Kft.
    return c.number(QStringLiteral("NYT")) + c.number(QStringLiteral("ELO"))
           + c.number(QStringLiteral("EKOV")) + c.number(QStringLiteral("BEF"));
}

// The four sums and the balance in the amount columns, bold.
void sumCells(ReportBand& b, double y)
{
    const char* const fields[4] = {"NYT", "ELO", "EKOV", "BEF"};
    for (int i = 0; i < 4; ++i)
        b.sum(kCols[i], y, kColW, kLine, QString::fromLatin1(fields[i]), kAmount)
            .alignRight()
            .setBold();
    // The balance column is summed from the per-row sum4 value, not from a dataset field.
    b.sum(kCols[4], y, kColW, kLine, [](const ReportContext& c) { return sum4(c); }, kAmount)
        .alignRight()
        .setBold();
}

} // namespace

// --- shared heading ---

AlbEgyReport::AlbEgyReport(const QString& title)
    : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    setTitle(title);
    page().setA4(false);
    setFont(PageFont::of(8));
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);
    // The header is 30 high. The condominium's name, town and street take the first three lines
    // and are filled in by the caller. The title sits at 13, and Ids is centred at 20.
    ReportBand& ph = pageHeader(30);
    Haz = &ph.label(0, 0, 100, kLine, QString());
    Haz->setBold();
    Varos = &ph.label(0, kLine, 100, kLine, QString());
    Cim = &ph.label(0, 2 * kLine, 100, kLine, QString());
    ReportFrame::addListHeader(ph, kWidth, 13, title);
    Ids = &ph.label(0, 20, kWidth, kLine, QString());
    Ids->alignCenter();
}

AlbEgyReport::~AlbEgyReport() = default;

void AlbEgyReport::explanationFooter()
{
    // Each paragraph gets the height of its wrapped lines, the next one starts below it.
    ReportBand& pf = pageFooter(12);
    TextMetrics tm;
    double y = 1;
    for (const char* text : {kExplanation1, kExplanation2}) {
        ReportItem& l = pf.label(0, y, kWidth, kLine, QString::fromUtf8(text))
                            .setItalic()
                            .alignCenter()
                            .setWordWrap();
        // The height is the number of wrapped lines times the line height; 3 lines of 3.5 give
        // 10.5, and the next paragraph starts that much lower.
        const double h = tm.wrap(l.font(), l.text(), kWidth).size() * tm.lineHeight(l.font());
        l.setGeometry(QRectF(0, y, kWidth, h));
        y += h;
    }
    // The footer grows to fit both paragraphs plus 1 and never shrinks below its initial 12.
    pf.setHeight(std::max(pf.height(), y + 1));
}

void AlbEgyReport::signature(ReportBand& b, double y)
{
    b.line(120, y, 185, y).setPen(0.2, Qt::DotLine);
    ReportItem* nev = &b.label(120, y + 1, 65, kLine, QString());
    ReportItem* tel = &b.label(120, y + 1 + kLine, 65, kLine, QString());
    nev->alignCenter();
    tel->alignCenter();
    // The representative's name and phone are queried each time the band prints, using the
    // AktThazId current at that moment.
    b.onBeforePrint([nev, tel](ReportContext&) {
        const RowSet r = Session::conn().select(
            QStringLiteral("select KOZ_KEP_NEV, KOZ_KEP_TEL from THAZ where ID = ?"), {AktThazId});
        nev->setText(r.value(0, QStringLiteral("KOZ_KEP_NEV")).toString().trimmed());
        tel->setText(r.value(0, QStringLiteral("KOZ_KEP_TEL")).toString().trimmed());
        return true;
    });
}

// --- by unit ---

TRptAlbEgy::TRptAlbEgy() : AlbEgyReport(QStringLiteral("Albetét egyenleg"))
{
    // The totals are reset at each preparation, so printing the same report again does not add to
    // the last run.
    onBeforePrint([this](Report&) { overpaid = arrears = 0; });
    // This is the header band the base class built. Its height is raised to 33.5 so that the two
    // legend lines at 24.5 and 28.5 fit.
    ReportBand& ph = pageHeader();
    ph.label(140, 24.5, 50, kLine, QStringLiteral("\"+\" KÖZÖS KÖLTSÉG TARTOZÁS"))
        .setBold()
        .alignRight();
    ph.label(140, 28.5, 50, kLine, QStringLiteral("\"-\" KÖZÖS KÖLTSÉG TÚLFIZETÉS"))
        .setItalic()
        .alignRight();
    ph.setHeight(33.5);

    ReportBand& ch = columnHeader(2 * kLine + 1);
    ch.label(0, 0, 78, kLine, QStringLiteral("Tulajdonos/Albetétszám")).setBold();
    const char* const titles[5] = {"Előző időszak egyenlege", "Előírás", "Egyéb kötelezettség",
                                   "Befizetések", "Egyenleg"};
    for (int i = 0; i < 5; ++i)
        ch.label(kCols[i], 0, kColW, 2 * kLine, QString::fromUtf8(titles[i]))
            .setBold()
            .alignRight()
            .setWordWrap();
    ch.line(0, 2 * kLine + 0.5, kWidth, 2 * kLine + 0.5);

    ReportBand& d = detail(2 * kLine + 0.5);
    d.computed(0, 0, 78, kLine, [](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("NEV")) + QStringLiteral(" (")
                        + c.text(QStringLiteral("ALBSZAM")) + QLatin1Char(')'));
    });
    const char* const fields[4] = {"NYT", "ELO", "EKOV", "BEF"};
    for (int i = 0; i < 4; ++i)
        d.field(kCols[i], 0, kColW, kLine, QString::fromLatin1(fields[i]), kAmount).alignRight();
    d.computed(kCols[4], 0, kColW, kLine, [](const ReportContext& c) { return QVariant(sum4(c)); },
               kAmount)
        .alignRight();
    d.field(0, kLine, 140, kLine, QStringLiteral("CIM"));
    // After each printed row, a negative balance is added to overpaid and a positive one to
    // arrears; zero goes to neither. A row of −1500 makes overpaid −1500, so overpaid is never
    // positive.
    d.onAfterPrint([this](ReportContext& c) {
        const double e = sum4(c);
        if (e < 0)
            overpaid += e;
        else if (e > 0)
            arrears += e;
    });

    ReportBand& s = summary(3 * kLine + 2);
    s.line(0, 0.3, kWidth, 0.3);
    s.label(0, 1, 78, kLine, QStringLiteral("Összesen:")).setBold();
    sumCells(s, 1);
    const QString totalMask = QStringLiteral("# ### ##0 Ft");
    s.label(0, 1 + kLine, 60, kLine, QStringLiteral("Összes túlfizetés:"));
    s.computed(60, 1 + kLine, 40, kLine, [this](const ReportContext&) { return QVariant(overpaid); },
               totalMask)
        .alignRight();
    s.label(0, 1 + 2 * kLine, 60, kLine, QStringLiteral("Összes hátralék:"));
    s.computed(60, 1 + 2 * kLine, 40, kLine,
               [this](const ReportContext&) { return QVariant(arrears); }, totalMask)
        .alignRight();
    explanationFooter();
}

void TRptAlbEgy::prepareData(bool zeroRowsToo)
{
    // EGY repeats sum4 as a dataset field, so the dataset's own view (the spreadsheet road) also
    // shows the balance.
    Ds->addCalcField(QStringLiteral("EGY"), [](const Dataset& d, int row) {
        return QVariant(d.value(row, QStringLiteral("ELO")).toDouble()
                        + d.value(row, QStringLiteral("NYT")).toDouble()
                        + d.value(row, QStringLiteral("EKOV")).toDouble()
                        + d.value(row, QStringLiteral("BEF")).toDouble());
    });
    for (auto [f, l] : {std::pair{"NEV", "Név"}, std::pair{"CIM", "Cím"},
                        std::pair{"ALBSZAM", "ASZ"}, std::pair{"NYT", "Nyitó"},
                        std::pair{"ELO", "Előírás"}, std::pair{"EKOV", "Egyéb"},
                        std::pair{"BEF", "Befizetés"}, std::pair{"EGY", "Egyenleg"},
                        std::pair{"AKTIV", "Aktív"}})
        Ds->setDisplayLabel(QString::fromLatin1(f), QString::fromUtf8(l));
    Ds->setVisible(QStringLiteral("MEGJELENITENDO"), false);
    // The filter keeps a row when any of the four amounts is non-zero. A row whose amounts cancel
    // out to a zero balance is still kept.
    if (zeroRowsToo)
        Ds->clearFilter();
    else
        Ds->setFilter([](const Dataset& d, int row) {
            for (const char* f : {"NYT", "BEF", "EKOV", "ELO"})
                if (d.value(row, QString::fromLatin1(f)).toDouble() != 0)
                    return true;
            return false;
        });
}

// --- by month ---

TRptAlbEgyho::TRptAlbEgyho() : AlbEgyReport(QStringLiteral("Albetét egyenleg havi bontásban"))
{
    ReportBand& ch = columnHeader(kLine + 1);
    ch.label(0, 0, 70, kLine, QStringLiteral("Tulajdonos")).setBold();
    const char* const titles[5] = {"Nyitó", "Előírás", "Egyéb köt.", "Befizetések", "Egyenleg"};
    for (int i = 0; i < 5; ++i)
        ch.label(kCols[i], 0, kColW, kLine, QString::fromUtf8(titles[i])).setBold().alignRight();
    ch.line(0, kLine + 0.5, kWidth, kLine + 0.5);

    // The owner, address and unit number are joined with '\x1f', so ("A","BC") and ("AB","C") give
    // different keys.
    QRGroup1 = &addGroup([](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("LAKO")) + QLatin1Char('\x1f')
                        + c.text(QStringLiteral("CIM")) + QLatin1Char('\x1f')
                        + c.text(QStringLiteral("ALBSZAM")));
    });
    ReportBand& gh = QRGroup1->header(2 * kLine + 1);
    gh.computed(0, 0.5, 90, kLine, [](const ReportContext& c) {
          return QVariant(c.text(QStringLiteral("LAKO")) + QStringLiteral(" (")
                          + c.text(QStringLiteral("ALBSZAM")) + QLatin1Char(')'));
      }).setBold();
    gh.label(92, 0.5, 8, kLine, QStringLiteral("Cím:"));
    gh.field(100, 0.5, 90, kLine, QStringLiteral("CIM"));
    gh.field(100, 0.5 + kLine, 90, kLine, QStringLiteral("LEVELEZESICIM"));

    ReportBand& d = detail(kLine);
    d.computed(2, 0, 70, kLine, [](const ReportContext& c) {
        return QVariant(AlbEgySql::monthLabel(c.value(QStringLiteral("BIZEV")).toInt(),
                                              c.value(QStringLiteral("HO")).toInt()));
    });
    const char* const fields[4] = {"NYT", "ELO", "EKOV", "BEF"};
    for (int i = 0; i < 4; ++i) {
        const QString f = QString::fromLatin1(fields[i]);
        // The opening row shows the opening only.
        d.computed(kCols[i], 0, kColW, kLine,
                   [f, i](const ReportContext& c) {
                       // i 0 is NYT, so the opening row (BIZEV 0) shows only its opening amount.
                       // Month rows get Nyt 0 from the query and print that zero.
                       return i > 0 && c.value(QStringLiteral("BIZEV")).toInt() == 0
                                  ? QVariant()
                                  : QVariant(c.number(f));
                   },
                   kAmount)
            .alignRight();
    }

    ReportBand& gf = QRGroup1->footer(2 * kLine + 1);
    gf.computed(0, 0.5, 78, kLine, [](const ReportContext& c) {
          return QVariant(c.text(QStringLiteral("LAKO")) + QStringLiteral(" forgalma összesen:"));
      }).setBold();
    sumCells(gf, 0.5);
    gf.line(kCols[0], 0.2, kWidth, 0.2, 0.1);
    QRLabelSzamlaszam = &gf.label(0, 0.5 + kLine, kWidth, kLine, QString());
    // This child band of the group footer carries the signature. It stays off until
    // setPageBreak(true) turns it on.
    signatureBand = &gf.addChild(14);
    signature(*signatureBand, 8);
    signatureBand->setEnabled(false);

    ReportBand& s = summary(kLine + 16);
    s.line(0, 0.3, kWidth, 0.3);
    s.label(0, 1, 78, kLine, QStringLiteral("Összesen:")).setBold();
    sumCells(s, 1);
    // The summary's signature sits below its totals row, at kLine + 8.
    signature(s, kLine + 8);
    explanationFooter();
}

void TRptAlbEgyho::setPageBreak(bool on, const QString& szamlaszam)
{
    // With paging on, each owner gets their own page, signature and, when given, the account
    // number line. Turning it off also clears that line.
    QRGroup1->setNewPage(on);
    signatureBand->setEnabled(on);
    QRLabelSzamlaszam->setText(on && !szamlaszam.isEmpty()
                                   ? QStringLiteral("Számlaszám: ") + szamlaszam
                                   : QString());
}

// --- itemised by unit and owner ---

namespace {
// Has to equal the opening row's title in the itemised query, because the grouping keys compare
// JOGCIMNEV against it.
const QString kOpeningTitle = QStringLiteral("0000 - Időszak elötti egyenleg");

QString egyenText(double v)
{
    return TRptEgyOsszAlb::balanceCell(v);
}
} // namespace

TRptEgyOsszAlb::TRptEgyOsszAlb() : Adatok(std::make_unique<Dataset>()), m_source(Adatok.get())
{
    setTitle(QStringLiteral("Egyenleg összesítő albetétre"));
    page().setA4(false);
    setFont(PageFont::of(8));
    setDataSource(&m_source);
    // Margins in millimetres like every form.
    ReportFrame::useContextMargins(*this);

    ReportBand& ph = pageHeader(24);
    Haznev = &ph.label(0, 0, 110, kLine, QString());
    Haznev->setBold();
    Hazcim = &ph.label(0, kLine, 110, kLine, QString());
    ph.system(110, 0, 80, kLine, SysData::DateTime).alignRight();
    ph.system(110, kLine, 80, kLine, SysData::PageNumber, QStringLiteral("Oldal: ")).alignRight();
    QRLabel1 = &ph.label(0, 10, kWidth, 6, QStringLiteral("Egyenleg összesítő albetétre"));
    QRLabel1->setFontSize(12).setBold().alignCenter();
    Idoszak = &ph.label(0, 16.5, kWidth, kLine, QString());
    Idoszak->alignCenter();

    ReportBand& ch = columnHeader(kLine + 1);
    QRLabel5 = &ch.label(0, 0, 40, kLine, QStringLiteral("Albetét címe"));
    QRLabel6 = &ch.label(40, 0, 40, kLine, QStringLiteral("Tulajdonos neve"));
    const std::pair<double, const char*> rest[] = {{80, "Terhelés/Jóváírás jogcíme"},
                                                   {118, "Dátum"}};
    for (ReportItem* l : {QRLabel5, QRLabel6})
        l->setBold();
    for (const auto& [x, t] : rest)
        ch.label(x, 0, 40, kLine, QString::fromUtf8(t)).setBold();
    const std::pair<double, const char*> amounts[] = {
        {134, "Terhelés"}, {152, "Jóváírás"}, {170, "Egyenleg"}};
    for (const auto& [x, t] : amounts)
        ch.label(x, 0, 18, kLine, QString::fromUtf8(t)).setBold().alignRight();
    ch.line(0, kLine + 0.5, kWidth, kLine + 0.5);

    // The group texts are members, so groupByPerson can replace them. The bands call them through
    // this or through pointers, so the replacements reach bands that are already built.
    QRExpr1 = [](const ReportContext& c) {
        return c.text(QStringLiteral("VAROS")) + QStringLiteral(" - ") + c.text(QStringLiteral("CIM"));
    };
    QRExpr7 = [this](const ReportContext& c) { return QRExpr1(c) + QStringLiteral(" Összesen: "); };
    QRExpr5 = [](const ReportContext& c) { return c.text(QStringLiteral("NEV")); };
    QRExpr6 = [](const ReportContext& c) {
        return c.text(QStringLiteral("NEV")) + QStringLiteral(" Összesen: ");
    };

    Alb_Fej = &addGroup([](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("VAROS")) + QLatin1Char('\x1f')
                        + c.text(QStringLiteral("CIM")));
    });
    Alb_Fej->setNewPage(true);
    // The suffix puts an owner's opening row into a different group from their period lines, so
    // each gets its own header, footer and balance sum.
    Tulaj_fej = &addGroup([](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("NEV"))
                        + (c.text(QStringLiteral("JOGCIMNEV")) == kOpeningTitle
                               ? QStringLiteral("\x1f" "0")
                               : QStringLiteral("\x1f" "1")));
    });
    Alb_Fej->header(kLine + 1)
        .computed(0, 0.5, kWidth, kLine,
                  [this](const ReportContext& c) { return QVariant(QRExpr1(c)); })
        .setBold();
    Tulaj_fej->header(kLine)
        .computed(0, 0, kWidth, kLine, [this](const ReportContext& c) { return QVariant(QRExpr5(c)); })
        .setBold()
        .alignCenter();

    // The balance sums of the two groups, kept as numbers.
    Alb_Fej->header().onBeforePrint([this](ReportContext&) {
        m_egyenAlb = 0;
        return true;
    });
    Tulaj_fej->header().onBeforePrint([this](ReportContext&) {
        m_egyenTulaj = 0;
        return true;
    });
    // TFT and KFT are summed by the engine. The balance comes from the member kept by the detail
    // band, because egyenText turns it into text with a K or T mark that the engine cannot sum.
    // text and egyen point at members, so they have to outlive the report.
    const auto footer = [](ReportBand& b, TextFn* text, const double* egyen) {
        b.computed(0, 0.5, 132, kLine,
                   [text](const ReportContext& c) { return QVariant((*text)(c)); })
            .setBold();
        b.sum(134, 0.5, 18, kLine, QStringLiteral("TFT"), kAmount).alignRight().setBold();
        b.sum(152, 0.5, 18, kLine, QStringLiteral("KFT"), kAmount).alignRight().setBold();
        b.computed(170, 0.5, 20, kLine, [egyen](const ReportContext&) {
             return QVariant(egyenText(*egyen));
         }).alignRight().setBold();
        b.line(134, 0.2, kWidth, 0.2, 0.1);
    };
    footer(Tulaj_fej->footer(kLine + 1.5), &QRExpr6, &m_egyenTulaj);
    footer(Alb_Fej->footer(kLine + 2.5), &QRExpr7, &m_egyenAlb);

    ReportBand& d = detail(kLine);
    // Each row's EGYEN is added to both running sums before the row prints, so a footer sees every
    // row of its group.
    d.onBeforePrint([this](ReportContext& c) {
        const double e = c.number(QStringLiteral("EGYEN"));
        m_egyenAlb += e;
        m_egyenTulaj += e;
        return true;
    });
    d.field(80, 0, 37, kLine, QStringLiteral("JOGCIMNEV"));
    d.field(118, 0, 16, kLine, QStringLiteral("DATUM"));
    d.field(134, 0, 18, kLine, QStringLiteral("TFT"), kAmount).alignRight();
    d.field(152, 0, 18, kLine, QStringLiteral("KFT"), kAmount).alignRight();
    d.computed(170, 0, 20, kLine, [](const ReportContext& c) {
         return QVariant(egyenText(c.number(QStringLiteral("EGYEN"))));
     }).alignRight().setBold();

    ReportBand& pf = pageFooter(6);
    // The footer's version line is read again at each preparation.
    ReportFrame::bindVersionLabel(*this, pf.label(0, 1, kWidth, kLine, QString()));
}

TRptEgyOsszAlb::~TRptEgyOsszAlb() = default;

void TRptEgyOsszAlb::useData(Dataset* ds)
{
    // The report reads the given dataset from now on. Adatok stays, but it is no longer the
    // source. m_external owns the adapter only, not the dataset.
    m_external = std::make_unique<DatasetReportSource>(ds);
    setDataSource(m_external.get());
}

void TRptEgyOsszAlb::groupByPerson()
{
    // Person grouping: the outer key becomes the name. The inner key is still the name, with a
    // distinct suffix for the opening row. The headers and footers switch to name and address, and
    // the column titles swap to match.
    Alb_Fej->setKey([](const ReportContext& c) { return QVariant(c.text(QStringLiteral("NEV"))); });
    Tulaj_fej->setKey([](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("NEV"))
                        + (c.text(QStringLiteral("JOGCIMNEV")) == kOpeningTitle
                               ? QStringLiteral("Időszak elötti egyenleg")
                               : QStringLiteral(" ")));
    });
    QRExpr1 = [](const ReportContext& c) { return c.text(QStringLiteral("NEV")); };
    QRExpr7 = [](const ReportContext& c) {
        return c.text(QStringLiteral("NEV")) + QStringLiteral(" Összesen:");
    };
    QRExpr5 = [](const ReportContext& c) { return c.text(QStringLiteral("CIM")); };
    QRExpr6 = [](const ReportContext& c) {
        return c.text(QStringLiteral("CIM")) + QStringLiteral(" Összesen:");
    };
    QRLabel5->setText(QStringLiteral("Tulajdonos"));
    QRLabel6->setText(QStringLiteral("Albetét címe"));
}

QString TRptEgyOsszAlb::balanceCell(double egyen)
{
    // The cell shows the absolute amount with a side mark: 2500 gives the formatted 2500 with "
    // K", while −300 gives 300 with " T". Zero also gets " T".
    return NumberFormat::formatFloat(kAmount, std::fabs(egyen))
           + (egyen > 0 ? QStringLiteral(" K") : QStringLiteral(" T"));
}
