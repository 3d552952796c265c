/*
 * Builds and fills the periodic cash report of one cash desk. The constructor lays out a portrait
 * page with a header whose texts fill sets, one group per voucher with its totals, and a summary.
 * The summary shows the turnover, the opening and closing cash, the voucher counts, a blank
 * denomination table and signature lines. PztJelentes::print finds the desk of the selected cash
 * day and asks for the period. fill then gathers the voucher counts, the desk's first and last day
 * with their balances, the item rows and the header texts. The summary's computed items read Nyito
 * and Zaro when rendered, so fill must set these before printing.
 */
#include "cashbank/rptpztjel.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/session.h"
#include "core/trydb.h"
#include "core/utils.h"
#include "platform/report/numberformat.h"
#include "reports/frmidobnk.h"
#include "reports/reportframe.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

namespace {

constexpr double kW = 190;
constexpr double kLine = 4.5;
const QString kFt = QStringLiteral(",0 Ft");
// Three sections: positive, negative with a leading minus, and zero as nothing. So a receipt row,
// whose KOV is 0, leaves its payment cell blank.
const QString kFtOrEmpty = QStringLiteral(",0 Ft;-,0 Ft;");

// Amount columns: receipts and payments.
constexpr double kBe = 130;
// Receipts span 130 to 158 and payments 162 to 190, so the payment column ends exactly at the
// width kW.
constexpr double kKi = 162;
constexpr double kAmountW = 28;

QString ftOrEmpty(double v)
{
    // Used for the grand totals, so a zero total also prints blank.
    return NumberFormat::formatFloat(kFtOrEmpty, v);
}

// The cash report's rows: the desk's live items between its first and last day of the period.
const char* const kItemsSql =
    "Select pzt.pbiz biz, pzt.tkjel, Pzt.Storno, ps.banknap datum, "
    "Case when pzt.tkjel = 'T' then pzt.ft else 0 end tart, "
    "Case when pzt.tkjel = 'K' then pzt.ft else 0 end kov, sb.nev penztarnev, Th.Nev haz, "
    "Th.Irszam||' '||th.varos varos, th.utca ||' '|| th.haz cim, pzt.megj szoveg, "
    "pzt.kulsobiz, pzt.tetel from pzt left join Bnksum ps on pzt.pztId = ps.Id "
    "left join thaz th on pzt.thazid = th.id left join sajat_bankok sb on ps.bankId=sb.id "
    "Where Ps.ThazId = ? and ps.banknap BetWeen ? and ? and pzt.storno = 0 and ps.Bankid = ? "
    "order by ps.banknap, Pzt.Tkjel Desc,pzt.pbiz,pzt.tetel";

} // namespace

TRptPztJel::TRptPztJel() : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    setTitle(QStringLiteral("Időszaki pénztárjelentés"));
    setFont(PageFont::of(8));
    page().setA4(false);
    setDataSource(&m_source);
    // Prints even without rows, so a period with no items still shows the header, the balances and
    // the counting table.
    setPrintIfEmpty(true);

    ReportBand& ph = pageHeader(42);
    ph.label(0, 0, kW, 7, QStringLiteral("Időszaki pénztárjelentés")).setFont(PageFont::of(14, true))
        .alignCenter();
    Haz = &ph.label(0, 8, 110, kLine, QString());
    Varos = &ph.label(0, 12, 110, kLine, QString());
    Cim = &ph.label(0, 16, 110, kLine, QString());
    Penztarnev = &ph.label(0, 21, 110, 5, QString());
    Penztarnev->setFont(PageFont::of(10, true, true));
    ph.system(kW - 80, 8, 80, kLine, SysData::Date, QStringLiteral("Készült: ")).alignRight();
    ph.system(kW - 80, 12, 80, kLine, SysData::PageNumber, QStringLiteral("Oldal: ")).alignRight();
    Idoszak = &ph.label(0, 28, kW, 5, QString());
    Idoszak->setFont(PageFont::of(10)).alignCenter();
    ph.label(0, 36, 25, kLine, QStringLiteral("Kelt")).setBold();
    ph.label(27, 36, 30, kLine, QStringLiteral("Bizonylatszam")).setBold();
    ph.label(kBe, 36, kAmountW, kLine, QStringLiteral("Bevétel")).setBold().alignRight();
    ph.label(kKi, 36, kAmountW, kLine, QStringLiteral("Kiadás")).setBold().alignRight();
    ph.line(0, 41, kW, 41);

    // One group per voucher of a day and side.
    ReportGroup& v = addGroup([](const ReportContext& c) {
        // The key follows the query's sort of day, side and number, so each voucher's items arrive
        // together. The separator keeps e.g. day|T|15 and day|K|15 apart as two groups.
        return c.text(QStringLiteral("DATUM")) + QLatin1Char('|') + c.text(QStringLiteral("TKJEL"))
               + QLatin1Char('|') + c.text(QStringLiteral("BIZ"));
    });
    ReportBand& gh = v.header(2 * kLine);
    gh.field(0, 0, 25, kLine, QStringLiteral("DATUM")).setBold();
    gh.field(27, 0, 30, kLine, QStringLiteral("BIZ"), QStringLiteral("000000")).setBold();
    gh.label(10, kLine, 12, kLine, QStringLiteral("Tétel"));
    gh.label(27, kLine, 70, kLine, QStringLiteral("Szöveg"));
    gh.label(99, kLine, 29, kLine, QStringLiteral("Bizonylat"));

    ReportBand& d = detail(kLine);
    d.field(10, 0, 12, kLine, QStringLiteral("TETEL"), QStringLiteral("00\".\""));
    d.field(27, 0, 70, kLine, QStringLiteral("SZOVEG"));
    d.field(99, 0, 29, kLine, QStringLiteral("KULSOBIZ"));
    // Each row fills only the column of its own side. The other column is 0 and so stays blank.
    d.field(kBe, 0, kAmountW, kLine, QStringLiteral("TART"), kFtOrEmpty).alignRight();
    d.field(kKi, 0, kAmountW, kLine, QStringLiteral("KOV"), kFtOrEmpty).alignRight();

    ReportBand& gf = v.footer(kLine + 2);
    gf.computed(27, 0, 100, kLine, [](const ReportContext& c) {
        // The voucher number is padded to six digits before the label, e.g. 42 gives "000042
        // bizonylat összesen:".
        return NumberFormat::formatFloat(QStringLiteral("000000"), c.number(QStringLiteral("BIZ")))
               + QStringLiteral(" bizonylat összesen:");
    });
    gf.sum(kBe, 0, kAmountW, kLine, QStringLiteral("TART"), kFtOrEmpty).alignRight().setBold();
    gf.sum(kKi, 0, kAmountW, kLine, QStringLiteral("KOV"), kFtOrEmpty).alignRight().setBold();

    // The height of 150 is only a start. y tracks the running position, one line plus a gap of 1
    // per row, and the final height is set at the end.
    ReportBand& s = summary(150);
    double y = 2;
    s.line(0, y - 1, kW, y - 1);
    s.label(27, y, 60, kLine, QStringLiteral("Forgalom"));
    // be and ki are kept by reference so that the grand total lines below can add to their sums.
    ReportItem& be = s.sum(kBe, y, kAmountW, kLine, QStringLiteral("TART"), kFtOrEmpty);
    be.alignRight();
    ReportItem& ki = s.sum(kKi, y, kAmountW, kLine, QStringLiteral("KOV"), kFtOrEmpty);
    ki.alignRight();
    y += kLine + 1;
    s.line(kBe, y - 0.5, kW, y - 0.5);
    s.label(27, y, 60, kLine, QStringLiteral("Kezdő pénzkészlet"));
    s.computed(kBe, y, kAmountW, kLine, [this](const ReportContext&) {
        // Rounded to whole forints. The totals use the same rounding, so the printed figures add
        // up.
        return NumberFormat::formatFloat(kFt, RoundTo(0, Nyito));
    }).alignRight();
    y += kLine + 1;
    s.line(kBe, y - 0.5, kW, y - 0.5);
    s.label(27, y, 60, kLine, QStringLiteral("Záró pénzkészlet"));
    // The closing cash sits in the payments column. With opening 10000, receipts 5000, payments
    // 3000 and closing 12000, both totals come to 15000.
    s.computed(kKi, y, kAmountW, kLine, [this](const ReportContext&) {
        return NumberFormat::formatFloat(kFt, RoundTo(0, Zaro));
    }).alignRight();
    y += kLine + 1;
    s.line(kBe, y - 0.5, kW, y - 0.5);
    s.label(27, y, 60, kLine, QStringLiteral("Összesen")).setBold();
    s.computed(kBe, y, kAmountW, kLine, [this, &be](const ReportContext&) {
        return ftOrEmpty(be.sumValue() + RoundTo(0, Nyito));
    }).alignRight().setBold();
    s.computed(kKi, y, kAmountW, kLine, [this, &ki](const ReportContext&) {
        return ftOrEmpty(ki.sumValue() + RoundTo(0, Zaro));
    }).alignRight().setBold();
    y += kLine + 1;
    s.line(kBe, y - 0.5, kW, y - 0.5);
    y += 3;
    s.label(0, y, 25, kLine, QStringLiteral("Mellékletek:"));
    Bdb = &s.label(27, y, 100, kLine, QString());
    y += kLine;
    Kdb = &s.label(27, y, 100, kLine, QString());
    y += kLine + 4;
    s.label(0, y, 60, kLine, QStringLiteral("Pénztárellenörzés:")).setBold().setUnderline();
    y += kLine + 1;
    s.label(0, y, 25, kLine, QStringLiteral("Darab")).setUnderline().alignRight();
    s.label(30, y, 25, kLine, QStringLiteral("Címlet")).setUnderline().alignRight();
    s.label(60, y, 30, kLine, QStringLiteral("Forint")).setUnderline().alignRight();
    y += kLine + 1;
    // One row for each of the fourteen denominations: a dotted line for the count, the face value,
    // and a dotted line for the amount, all filled in by hand.
    for (int c : {20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1}) {
        s.line(0, y + 3.5, 25, y + 3.5).setPen(0.2, Qt::DotLine);
        s.label(30, y, 25, kLine, NumberFormat::formatFloat(QStringLiteral(",0"), c)).alignRight();
        s.line(60, y + 3.5, 90, y + 3.5).setPen(0.2, Qt::DotLine);
        y += kLine;
    }
    y += 1;
    s.label(30, y, 25, kLine, QStringLiteral("Összesen:")).alignRight();
    s.line(60, y + 3.5, 90, y + 3.5).setPen(0.2, Qt::DotLine);
    y += kLine + 10;
    s.line(20, y, 70, y).setPen(0.2, Qt::DotLine);
    s.line(120, y, 170, y).setPen(0.2, Qt::DotLine);
    s.label(20, y + 1, 50, kLine, QStringLiteral("Pénztáros")).alignCenter();
    s.label(120, y + 1, 50, kLine, QStringLiteral("Ellenőr")).alignCenter();
    // The final height is the last y plus one line and a margin of 2. This replaces the starting
    // 150.
    s.setHeight(y + kLine + 2);
}

TRptPztJel::~TRptPztJel() = default;

namespace PztJelentes {

Counts voucherCounts(int thazId, const QDate& from, const QDate& to)
{
    Counts c;
    try {
        // The year passed to the procedure is taken from the start date alone.
        const QVariantMap out = Session::conn().callProc(
            QStringLiteral("PZT_BIZDB"), {{QStringLiteral("THAZID"), thazId},
                                          {QStringLiteral("EV"), from.year()},
                                          {QStringLiteral("TOL"), from},
                                          {QStringLiteral("IG"), to}});
        c.tdb = out.value(QStringLiteral("TDB")).toInt();
        c.kdb = out.value(QStringLiteral("KDB")).toInt();
    } catch (const DbError& e) {
        logDbError(e, nullptr, "voucherCounts");
        c = Counts(); // the report goes on without the numbers
    }
    return c;
}

Period period(int thazId, int bankId, const QDate& from, const QDate& to)
{
    Session& s = Session::conn();
    Period p;
    // MIN and MAX over no matching rows still give one row of nulls. first then stays invalid and
    // the balances stay 0.
    const RowSet days = s.select(
        QStringLiteral("select MIN(BANKNAP) as kezd, MAX(BANKNAP) as veg from penztarsum "
                       "Where ThazId = ? and bankid = ? and banknap >= ? and banknap <= ?"),
        {thazId, bankId, from, to});
    p.first = days.value(0, QStringLiteral("KEZD")).toDate();
    p.last = days.value(0, QStringLiteral("VEG")).toDate();
    if (!p.first.isValid())
        return p;
    const QString desk = QStringLiteral(" from penztarsum where ThazId = ? and bankid = ? ");
    // Among several entries on the first day, the one with the lowest banknaplo gives the opening.
    QVariant v = s.scalar(QStringLiteral("select first 1 NYITO") + desk
                              + QStringLiteral("and banknap = ? order by banknaplo"),
                          {thazId, bankId, p.first});
    if (v.isNull())
        v = s.scalar(QStringLiteral("select first 1 ZARO") + desk
                         + QStringLiteral("and banknap < ? and EV = ? "
                                          "order by banknap desc, banknaplo desc"),
                     {thazId, bankId, p.first, p.first.year()});
    p.nyito = v.toDouble();
    // Among the last day's entries, the one with the highest banknaplo gives the closing.
    v = s.scalar(QStringLiteral("select first 1 ZARO") + desk
                     + QStringLiteral("and banknap = ? order by banknaplo desc"),
                 {thazId, bankId, p.last});
    if (v.isNull())
        v = s.scalar(QStringLiteral("select first 1 NYITO") + desk
                         + QStringLiteral("and banknap > ? and EV = ? order by banknap, banknaplo"),
                     {thazId, bankId, p.last, p.last.year()});
    p.zaro = v.toDouble();
    return p;
}

void fill(TRptPztJel& r, int thazId, int bankId, const QDate& from, const QDate& to)
{
    const Counts c = voucherCounts(thazId, from, to);
    const Period p = period(thazId, bankId, from, to);
    // The rows are bounded by the desk's first and last day, not by the asked period. Without a
    // day both bounds are null, the between matches nothing, and only the empty layout prints.
    r.Ds->setSql(QString::fromLatin1(kItemsSql), {thazId, p.first, p.last, bankId});
    r.Ds->open();
    r.Nyito = p.nyito;
    r.Zaro = p.zaro;
    Session& s = Session::conn();
    const RowSet th = s.select(
        QStringLiteral("select NEV, IRSZAM || ' ' || VAROS VAROS, UTCA || ' ' || HAZ CIM "
                       "from THAZ where ID = ?"),
        {thazId});
    r.Haz->setText(th.value(0, QStringLiteral("NEV")).toString());
    r.Varos->setText(th.value(0, QStringLiteral("VAROS")).toString());
    r.Cim->setText(th.value(0, QStringLiteral("CIM")).toString());
    r.Penztarnev->setText(
        s.scalar(QStringLiteral("select NEV from SAJAT_BANKOK where ID = ?"), {bankId}).toString());
    // The heading shows the period as asked, while the rows and balances use the desk's days
    // within it.
    r.Idoszak->setText(from.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ")
                       + to.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" időszakról"));
    r.Bdb->setText(QString::number(c.tdb) + QStringLiteral(" Bevételi pénztárbizonylat"));
    r.Kdb->setText(QString::number(c.kdb) + QStringLiteral(" Kiadási pénztárbizonylat"));
}

void print(QWidget* owner, int pztId)
{
    int bankId = 0;
    if (!tryDb(owner, [&] {
            // An unknown id reads as a null scalar, which leaves bankId at 0.
            bankId = Session::conn()
                         .scalar(QStringLiteral("select BANKID from BNKSUM where ID = ?"), {pztId})
                         .toInt();
        }))
        return;
    TFrmIdobnk dlg(owner);
    dlg.setWindowTitle(QStringLiteral("Pénztár és Időszak megadása"));
    dlg.BnkCap->setText(QStringLiteral("Pénztár:"));
    // The list offers the current condominium's Sbv rows that have no Bankid. setBankKey then
    // preselects the desk of the selected day.
    dlg.bnk->setSql(QStringLiteral("Select * from Sbv Where Bankid Is null And Thazid = ?"),
                    {AktThazId});
    dlg.setBankKey(bankId);
    dlg.exec();
    if (dlg.ResultCode == 2)
        return;
    // The report covers the selected day's cash desk, whatever the dialog offered.
    const QDate from = dlg.Datefrom->date();
    const QDate to = dlg.Dateto->date();
    TRptPztJel r;
    if (!tryDb(owner, [&] { fill(r, AktThazId, bankId, from, to); }))
        return;
    ReportFrame::printSequence(r, owner);
}

} // namespace PztJelentes
