/*
 * Lists the charges of the current condominium for a period, per unit and resident. The SQL
 * builder unions one block of standing charge rules per month with booked lines of two title sets,
 * and params supplies the placeholder values in the same order. sql and params must be built for
 * the same dates, because both derive their month blocks from monthKeys. EloirJogcimReport lays
 * out the shared page header and the per-unit-and-resident group, each starting a new page. The
 * two reports add their own column header, an inner group by month or by title with subtotals, and
 * the detail line.
 */
#include "reports/rpteloirjogcim.h"

#include "core/dataset.h"
#include "platform/report/numberformat.h"
#include "reports/reportframe.h"

namespace EloirJogcimSql {

// Months from from to to, inclusive, as yyyymm integers: 2023-11-15 to 2024-02-03 gives 202311,
// 202312, 202401 and 202402. An invalid date, or from after to, gives no month.
QVector<int> monthKeys(const QDate& from, const QDate& to)
{
    QVector<int> keys;
    if (!from.isValid() || !to.isValid())
        return keys;
    const int last = to.year() * 100 + to.month();
    for (int c = from.year() * 100 + from.month(); c <= last;) {
        keys << c;
        // After December the year goes up and the month restarts at 1, so 202312 becomes 202401.
        c = c % 100 == 12 ? (c / 100 + 1) * 100 + 1 : c + 1;
    }
    return keys;
}

namespace {

// Relationships that have not ended or ended within the period.
const char* const kLive = "((akv.JOGEND is null) or (akv.JOGEND between ? and ?))";
// The month of a booked line in the rule rows' form, "yyyy.mm".
const char* const kLineMonth
    = "cast(extract(year from k.bizdatum) || '.' || lpad(extract(month from k.bizdatum), 2, '0') "
      "as varchar(7))";

} // namespace

QString sql(const QDate& from, const QDate& to)
{
    QStringList blocks;
    // One rule block per month; only the number of months matters here, since params binds the
    // values. arg fills only %1 with the relationship condition; the %Y and %m date formats are
    // not numbered placeholders and stay as written. A rule applies when the month's yyyymm key
    // lies between the months of its TOL and IG.
    for (int i = 0, n = monthKeys(from, to).size(); i < n; ++i)
        blocks << QStringLiteral(
                      "select ae.thaz_id as thazid,ae.alb_id,ae.lakoid,ae.osszeg,"
                      "cast(? as varchar(7)) as eloirdat,jc.nev as jogcimnev,"
                      "akv.nev as lakonev,akv.cim as lakcim "
                      "from alb_eloir ae inner join jogcim jc on ae.eloir_id=jc.id "
                      "inner join ALBLAKOKAPCS_VIEW akv on ae.lakoid=akv.lako_id "
                      "and ae.alb_id=akv.alb_id "
                      "where thaz_id=? and %1\r and (cast(? as char(6)) between "
                      "CAST(DATETOSTR(TOL,'%Y') as char(4))||CAST(DATETOSTR(TOL,'%m') as char(2)) "
                      "and CAST(DATETOSTR(IG,'%Y') as char(4))|| "
                      "CAST(DATETOSTR(IG,'%m') as char(2)))")
                      .arg(QString::fromLatin1(kLive));
    // union all keeps identical rule rows of different months. With no month, s stays empty and
    // the booked lines start the query without a union.
    QString s = blocks.join(QStringLiteral(" union all "));
    // %1 takes the line-month expression now, while %2 and %3 stay open for the title condition
    // and the relationship condition filled in the loop.
    const QString lines = QStringLiteral(
        "select k.thazid, k.albid, k.lakoid,cast(k.tft as double precision),%1,jogcim.nev, "
        "akv.nev, akv.cim from karton k join jogcim on k.jogcimid=jogcim.id\r"
        "join ALBLAKOKAPCS_VIEW akv on k.lakoid=akv.lako_id and k.albid=akv.alb_id\r"
        "where k.thazid=? and %2\rand (k.bizdatum between ? and ?)\rand %3\r")
        .arg(QString::fromLatin1(kLineMonth));
    const QString meters = QStringLiteral(
        "(k.jogcimid in (select distinct ao.jogcimid from alb_orak ao "
        "where ao.alb_id=k.albid and ao.thazid=k.thazid))");
    const QString interest = QStringLiteral(
        "k.jogcimid in (select id from jogcim where id in (select distinct jid from keskanal))");
    // Two booked-line queries, one for the unit's meter titles and one for the titles listed in
    // keskanal; params adds five values for each.
    for (const QString& titles : {meters, interest}) {
        if (!s.isEmpty())
            s += QStringLiteral("union\r");
        s += QString(lines).arg(titles, QString::fromLatin1(kLive));
    }
    // Orders by column position: 7 lakonev, 1 thazid, 2 alb_id, 3 lakoid, 8 lakcim, 5 eloirdat, 6
    // jogcimnev.
    return s + QStringLiteral("order by 7,1,2,3,8,5,6");
}

// Values in the placeholder order of sql. Each month contributes its "yyyy.mm" text, the
// condominium, from and to for the relationship condition, and its yyyymm key: 202403 gives
// "2024.03" and "202403". Each booked-line query then takes the condominium, from and to for the
// relationship, and from and to for the booking range.
QVariantList params(int thazId, const QDate& from, const QDate& to)
{
    QVariantList p;
    for (int c : monthKeys(from, to))
        p << QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'))
          << thazId << from << to << QString::number(c);
    for (int i = 0; i < 2; ++i)
        p << thazId << from << to << from << to;
    return p;
}

} // namespace EloirJogcimSql

namespace {

constexpr double kLine = 4.5;
constexpr double kWidth = 190;
const QString kFt = QStringLiteral(" Ft");

QString amount(double v)
{
    return NumberFormat::defaultText(v) + kFt;
}

// The group's sum of OSSZEG followed by " Ft", right-aligned in the amount column.
ReportItem& sumCell(ReportBand& b, double y)
{
    // A zero-size hidden sum item accumulates OSSZEG over the band's group; the visible cell reads
    // its sumValue so that the total can carry the " Ft" suffix.
    ReportItem* sum = &b.sum(130, y, 0, 0, QStringLiteral("OSSZEG"));
    sum->setVisible(false);
    return b
        .computed(150, y, 40, kLine,
                  [sum](const ReportContext&) { return QVariant(amount(sum->sumValue())); })
        .alignRight();
}

QString ownerText(const ReportContext& c)
{
    return c.text(QStringLiteral("LAKONEV")) + QStringLiteral(" / ") + c.text(QStringLiteral("LAKCIM"));
}

} // namespace

EloirJogcimReport::EloirJogcimReport(const QString& title, double headerHeight)
    : Adatok(std::make_unique<Dataset>()), m_source(Adatok.get())
{
    setTitle(title);
    page().setA4(false);
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);
    ReportBand& ph = pageHeader(headerHeight);
    // Kept so that subclasses can add page-header items; the row at kLine, between the house name
    // and the address, is left free for that.
    m_ph = &ph;
    Haznev = &ph.label(0, 0, 110, kLine, QString());
    Haznev->setBold();
    Hazcim = &ph.label(0, 2 * kLine, 110, kLine, QString());
    ph.system(110, 0, 80, kLine, SysData::DateTime, QStringLiteral("Készült: ")).alignRight();
    ph.system(110, kLine, 80, kLine, SysData::PageNumber, QStringLiteral("Oldalszám:  "))
        .alignRight();
    ph.label(0, 14, kWidth, 6, title).setBold().setUnderline().alignCenter();
    Idoszak = &ph.label(0, 20, kWidth, kLine, QString());
    Idoszak->alignCenter();

    // One unit and resident a page: a new group whenever either changes.
    owner = &addGroup([](const ReportContext& c) {
        // The '/' keeps unit 1 with resident 23 apart from unit 12 with resident 3.
        return QVariant(c.text(QStringLiteral("ALB_ID")) + QLatin1Char('/')
                        + c.text(QStringLiteral("LAKOID")));
    });
    owner->setNewPage(true);

    ReportBand& pf = pageFooter(6);
    ReportFrame::bindVersionLabel(*this, pf.label(0, 1, kWidth, kLine, QString()));
}

EloirJogcimReport::~EloirJogcimReport() = default;

void EloirJogcimReport::useData(Dataset* ds)
{
    // From here on the report reads ds instead of Adatok.
    m_external = std::make_unique<DatasetReportSource>(ds);
    setDataSource(m_external.get());
}

TRptEloirJogcim::TRptEloirJogcim()
    : EloirJogcimReport(QStringLiteral("Előírások jogcím szerint csoportosítva havi bontásban "),
                        26)
{
    ReportBand& ch = columnHeader(2 * kLine + 1);
    ch.label(0, 0, 72, kLine, QStringLiteral("Tulajdonos neve / Albetét címe")).setBold();
    ch.label(74, 0, 80, kLine, QStringLiteral("Előírás dátuma")).setBold();
    ch.label(74, kLine, 80, kLine, QStringLiteral("Előírás jogcíme")).setBold();
    ch.label(160, 0, 30, kLine, QStringLiteral("Összeg")).setBold().alignRight();
    ch.line(0, 2 * kLine + 0.5, kWidth, 2 * kLine + 0.5);

    owner->header(kLine + 1)
        .computed(0, 0.5, kWidth, kLine, [](const ReportContext& c) { return QVariant(ownerText(c)); })
        .setBold();
    ReportBand& of = owner->footer(kLine + 2);
    of.computed(0, 0.5, 150, kLine, [](const ReportContext& c) {
          return QVariant(ownerText(c) + QStringLiteral(" Összesen:"));
      }).setBold();
    sumCell(of, 0.5).setBold();

    // The key repeats the address and the name with the month, so the same month of the next
    // resident still starts a new group.
    ReportGroup& month = addGroup([](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("LAKCIM")) + c.text(QStringLiteral("LAKONEV"))
                        + c.text(QStringLiteral("ELOIRDAT")));
    });
    month.header(kLine).field(74, 0, 40, kLine, QStringLiteral("ELOIRDAT")).setBold();
    ReportBand& mf = month.footer(kLine + 1);
    mf.computed(74, 0, 80, kLine, [](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("ELOIRDAT")) + QStringLiteral(" Összesen :"));
    });
    sumCell(mf, 0);

    ReportBand& d = detail(kLine);
    d.field(74, 0, 80, kLine, QStringLiteral("JOGCIMNEV"));
    d.computed(150, 0, 40, kLine, [](const ReportContext& c) {
         return QVariant(amount(c.number(QStringLiteral("OSSZEG"))));
     }).alignRight();
}

TRptEloirJogcim_2::TRptEloirJogcim_2()
    : EloirJogcimReport(QStringLiteral("Lakók előírásainak havi bontása jogcímenként"), 26)
{
    // Fills the free page-header row between the house name and the address.
    Hazvaros = &m_ph->label(0, kLine, 110, kLine, QString());
    ReportBand& ch = columnHeader(kLine + 1);
    const std::pair<double, const char*> titles[] = {{0, "Tulajdonos neve"},
                                                     {50, "Albetét címe"},
                                                     {100, "Előírás jogcíme"},
                                                     {140, "Előírás dátuma"}};
    for (const auto& [x, t] : titles)
        ch.label(x, 0, 40, kLine, QString::fromUtf8(t)).setBold();
    ch.label(160, 0, 30, kLine, QStringLiteral("Összeg")).setBold().alignRight();
    ch.line(0, kLine + 0.5, kWidth, kLine + 0.5);

    ReportBand& oh = owner->header(kLine + 1);
    oh.field(0, 0.5, 50, kLine, QStringLiteral("LAKONEV")).setBold();
    oh.field(50, 0.5, 100, kLine, QStringLiteral("LAKCIM")).setBold();
    ReportBand& of = owner->footer(kLine + 2);
    of.field(0, 0.5, 50, kLine, QStringLiteral("LAKONEV")).setBold();
    of.computed(50, 0.5, 100, kLine, [](const ReportContext& c) {
          return QVariant(c.text(QStringLiteral("LAKCIM")) + QStringLiteral(" Összesen:"));
      }).setBold();
    sumCell(of, 0.5).setBold();

    // Keyed like the other report's month group but on the title, so the subtotals are per title
    // for each resident.
    ReportGroup& title = addGroup([](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("LAKCIM")) + c.text(QStringLiteral("LAKONEV"))
                        + c.text(QStringLiteral("JOGCIMNEV")));
    });
    title.header(kLine).field(100, 0, 60, kLine, QStringLiteral("JOGCIMNEV")).setBold();
    GroupFooter2 = &title.footer(kLine + 1);
    GroupFooter2->computed(100, 0, 60, kLine, [](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("JOGCIMNEV")) + QStringLiteral(" Összesen :"));
    });
    sumCell(*GroupFooter2, 0);

    ReportBand& d = detail(kLine);
    d.computed(140, 0, 20, kLine, [](const ReportContext& c) {
        // ELOIRDAT is selected as "yyyy.mm" text; a value that does not convert to a valid date is
        // printed as it stands.
        const QDate dt = c.value(QStringLiteral("ELOIRDAT")).toDate();
        return QVariant(dt.isValid() ? dt.toString(QStringLiteral("yyyy.MM"))
                                     : c.text(QStringLiteral("ELOIRDAT")));
    });
    d.computed(150, 0, 40, kLine, [](const ReportContext& c) {
         return QVariant(amount(c.number(QStringLiteral("OSSZEG"))));
     }).alignRight();
}
