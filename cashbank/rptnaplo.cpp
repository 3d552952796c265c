/*
 * Lays out five printed lists, each over a Dataset the report owns: the bank and cash journals of
 * one condominium, cash voucher turnover and bank turnover across all condominiums, and bank items
 * without a cost centre. Each constructor calls setUpList first. It then builds a page header, its
 * grouping bands, a detail band and footers. Header labels that still need their text are created
 * empty and kept as members. Amounts print through NumberFormat, and ftOrEmpty leaves a zero blank
 * so a row shows only its own side. The two single-condominium journals end in a summary that
 * balances: opening plus one side's turnover equals the other side's turnover plus closing.
 */
#include "cashbank/rptnaplo.h"

#include "core/controls/maskedtext.h"
#include "core/dataset.h"
#include "platform/report/numberformat.h"
#include "reports/reportframe.h"

namespace {

// Height of one printed line. Bands and rows are sized in multiples of it; for example, a day
// footer of 2 * kLine + 2 = 11 holds two lines plus a rule.
constexpr double kLine = 4.5;
const QString kFt = QStringLiteral(",0 Ft");
// Three sections: positive, negative and zero. The empty zero section makes a zero amount print
// nothing, so each row fills only its credit or its debit column.
const QString kFtOrEmpty = QStringLiteral(",0 Ft;-,0 Ft;");
// Two digits and a quoted literal dot, so item 5 prints as "05.".
const QString kItemNo = QStringLiteral("00\".\"");

QString ft(double v)
{
    return NumberFormat::formatFloat(kFt, v);
}

QString ftOrEmpty(double v)
{
    return NumberFormat::formatFloat(kFtOrEmpty, v);
}

// Returns 0 on an empty dataset, so a list without rows still prints a zero opening rather than
// failing on row 0.
double firstValue(const Dataset& ds, const QString& field)
{
    return ds.rowCount() > 0 ? ds.value(0, field).toDouble() : 0;
}

// Same as firstValue for the last row; a journal's closing comes from its last day.
double lastValue(const Dataset& ds, const QString& field)
{
    return ds.rowCount() > 0 ? ds.value(ds.rowCount() - 1, field).toDouble() : 0;
}

// Condominium lines at the left, date and page at the right, the title centred.
void listHeader(ReportBand& ph, double width, const QString& title, ReportItem** a,
                ReportItem** b, ReportItem** c)
{
    *a = &ph.label(0, 0, width - 85, kLine, QString());
    (*a)->setBold();
    *b = &ph.label(0, 4, width - 85, kLine, QString());
    // c is null for the landscape all-condominium lists, which have only two header lines. The
    // labels stop 85 short of the right edge to leave room for the date and page.
    if (c)
        *c = &ph.label(0, 8, width - 85, kLine, QString());
    ReportFrame::addListHeader(ph, width, 13, title);
}

// What every journal shares: the title, 8-point type, A4, the rows, a page even without
// rows, the margins of the working context.
void setUpList(Report& r, ReportDataSource* rows, const QString& title, bool landscape)
{
    // The title is set first because TqrpBnkWOKtgh reads it back through title() for its own
    // heading.
    r.setTitle(title);
    r.setFont(PageFont::of(8));
    r.page().setA4(landscape);
    r.setDataSource(rows);
    r.setPrintIfEmpty(true);
    ReportFrame::useContextMargins(r);
}

// Bold column titles at y; amounts (marked) right-aligned.
struct Column
{
    double x;
    double w;
    const char* text;
    // Only amount columns set this; the others stay left-aligned.
    bool amount = false;
};

// Each column gets one bold label at y, kLine high. x and w must match the detail fields below so
// headings sit over their values.
void columnTitles(ReportBand& b, double y, std::initializer_list<Column> cols)
{
    for (const Column& c : cols) {
        ReportItem& it = b.label(c.x, y, c.w, kLine, QString::fromUtf8(c.text));
        it.setBold();
        if (c.amount)
            it.alignRight();
    }
}

} // namespace

// Formats the stored account number through the bank account mask; TRptbnknaploAll prints it after
// the bank's name.
QString formatAccountNumber(const QString& bankszam)
{
    return MaskedText::shown(MaskedText::kBankszam, bankszam);
}

// ---------------------------------------------------------------------------------------

TRptbnknaplo::TRptbnknaplo() : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    // Content width of portrait A4. kBe and kKi are shared by the header, detail, footers and
    // summary so the amount columns line up on every band.
    constexpr double W = 190;
    constexpr double kBe = 130; // "Jóváírás"
    constexpr double kKi = 162; // "Terhelés"
    setUpList(*this, &m_source, QStringLiteral("Bank-napló"), false);

    ReportBand& ph = pageHeader(44);
    listHeader(ph, W, QStringLiteral("Bank-napló"), &Haz, &Varos, &Cim);
    QRExpr11 = &ph.label(0, 21, W, 5, QString());
    QRExpr11->setFont(PageFont::of(10, true)).alignCenter();
    Idoszak = &ph.label(0, 26, W, 5, QString());
    Idoszak->setFont(PageFont::of(10)).alignCenter();
    QRLabel4 = &ph.label(0, 31, W, kLine, QString());
    // Stays hidden unless setCarried puts a notice in it.
    QRLabel4->alignCenter().setVisible(false);
    columnTitles(ph, 38, {
        {0, 22, "Kelt"},
        {24, 12, "Tétel"},
        {37, 20, "Értéknap"},
        {59, 60, "Szöveg"},
        {kBe, 28, "Jóváírás", true},
        {kKi, 28, "Terhelés", true},
    });
    ph.line(0, 43, W, 43);

    // A new header starts whenever the bank day changes. It shows the statement number and the
    // NYITO opening of that group's row.
    ReportGroup& day = addGroup(QStringLiteral("BANKNAP"));
    ReportBand& gh = day.header(kLine + 1);
    gh.computed(0, 0, 100, kLine, [](const ReportContext& c) {
        return c.text(QStringLiteral("BANKNAP")) + QStringLiteral(" Kivonat száma: ")
               + c.text(QStringLiteral("BANKNAPLO"));
    }).setBold();
    gh.computed(100, 0, W - 100, kLine, [](const ReportContext& c) {
        return QStringLiteral("nyitó pénzkészlet: ") + ft(c.number(QStringLiteral("NYITO")));
    }).alignRight();

    ReportBand& d = detail(kLine);
    d.field(24, 0, 12, kLine, QStringLiteral("TETEL"), kItemNo);
    d.field(37, 0, 20, kLine, QStringLiteral("DATUM"));
    d.field(59, 0, 70, kLine, QStringLiteral("SZOVEG"));
    // In the bank journal, KOV fills the credit column and TART the debit column.
    d.field(kBe, 0, 28, kLine, QStringLiteral("KOV"), kFtOrEmpty).alignRight();
    d.field(kKi, 0, 28, kLine, QStringLiteral("TART"), kFtOrEmpty).alignRight();

    ReportBand& gf = day.footer(2 * kLine + 2);
    gf.line(kBe, 0.5, W, 0.5);
    gf.computed(0, 1, 80, kLine, [](const ReportContext& c) {
        return c.text(QStringLiteral("BANKNAP")) + QStringLiteral(" (")
               + c.text(QStringLiteral("BANKNAPLO")) + QStringLiteral(" kivonat) összesen:");
    });
    gf.label(90, 1, 38, kLine, QStringLiteral("Forgalom:")).alignRight();
    gf.sum(kBe, 1, 28, kLine, QStringLiteral("KOV"), kFtOrEmpty).alignRight();
    gf.sum(kKi, 1, 28, kLine, QStringLiteral("TART"), kFtOrEmpty).alignRight();
    gf.computed(100, 1 + kLine, W - 100, kLine, [](const ReportContext& c) {
        return QStringLiteral("záró pénzkészlet: ") + ft(c.number(QStringLiteral("ZARO")));
    }).alignRight();

    // Four summary rows at kLine + 1 = 5.5 each, plus 3, gives 25.
    ReportBand& s = summary(4 * (kLine + 1) + 3);
    double y = 1;
    s.line(0, y - 0.5, W, y - 0.5);
    s.label(59, y, 60, kLine, QStringLiteral("Forgalom")).setBold();
    // This credit sum's cell is shared by the computed item below, which draws over it only in
    // carried mode.
    ReportItem& be = s.sum(kBe, y, 28, kLine, QStringLiteral("KOV"), kFtOrEmpty);
    be.alignRight();
    // The credit turnover prints 0 beside a carried balance.
    s.computed(kBe, y, 28, kLine, [this](const ReportContext&) {
        return m_carried ? QStringLiteral("0") : QString();
    }).alignRight();
    ReportItem& ki = s.sum(kKi, y, 28, kLine, QStringLiteral("TART"), kFtOrEmpty);
    ki.alignRight();
    y += kLine + 1;
    s.line(kBe, y - 0.5, W, y - 0.5);
    // The opening of the first statement printed, the closing of the last one.
    auto opening = [this]() { return m_carried ? m_balance : firstValue(*Ds, QStringLiteral("NYITO")); };
    auto closing = [this]() { return m_carried ? m_balance : lastValue(*Ds, QStringLiteral("ZARO")); };
    s.label(59, y, 60, kLine, QStringLiteral("Nyitó pénzkészlet"));
    s.computed(kBe, y, 28, kLine, [opening](const ReportContext&) { return ft(opening()); })
        .alignRight();
    y += kLine + 1;
    s.line(kBe, y - 0.5, W, y - 0.5);
    s.label(59, y, 60, kLine, QStringLiteral("Záró pénzkészlet"));
    s.computed(kKi, y, 28, kLine, [closing](const ReportContext&) { return ft(closing()); })
        .alignRight();
    y += kLine + 1;
    s.line(kBe, y - 0.5, W, y - 0.5);
    s.label(59, y, 60, kLine, QStringLiteral("Összesen")).setBold();
    // Worked example with an opening of 10000, credits of 5000, debits of 3000 and a closing of
    // 12000. The credit total is 5000 + 10000 = 15000 and the debit total is 3000 + 12000 = 15000,
    // so the columns agree. In carried mode both totals show the carried balance.
    s.computed(kBe, y, 28, kLine, [this, opening, &be](const ReportContext&) {
        return m_carried ? ft(m_balance) : ftOrEmpty(be.sumValue() + opening());
    }).alignRight().setBold();
    s.computed(kKi, y, 28, kLine, [this, closing, &ki](const ReportContext&) {
        return m_carried ? ft(m_balance) : ftOrEmpty(ki.sumValue() + closing());
    }).alignRight().setBold();
}

// Defined here, where Dataset is a complete type, so the unique_ptr member can destroy it.
TRptbnknaplo::~TRptbnknaplo() = default;

// The summary lambdas read m_carried and m_balance only while printing, so this must be called
// before the report prints. After it runs, the opening, the closing and both totals all show
// balance.
void TRptbnknaplo::setCarried(double balance, const QString& notice)
{
    m_carried = true;
    m_balance = balance;
    QRLabel4->setText(notice);
    QRLabel4->setVisible(true);
}

// ---------------------------------------------------------------------------------------

TRptPztnaplo::TRptPztnaplo() : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    // Same layout width and amount columns as the bank journal, but the columns are receipts and
    // payments.
    constexpr double W = 190;
    constexpr double kBe = 130; // "Bevétel"
    constexpr double kKi = 162; // "Kiadás"
    setUpList(*this, &m_source, QStringLiteral("Pénztár-napló"), false);

    ReportBand& ph = pageHeader(40);
    listHeader(ph, W, QStringLiteral("Pénztár-napló"), &Haz, &Varos, &Cim);
    Penztarnev = &ph.label(0, 21, W, 5, QString());
    Penztarnev->setFont(PageFont::of(10, true, true));
    Idoszak = &ph.label(0, 26, W, 5, QString());
    Idoszak->setFont(PageFont::of(10)).alignCenter();
    columnTitles(ph, 33, {
        {0, 22, "Kelt"},
        {24, 25, "Bizonylatszam"},
        {50, 12, "Tétel"},
        {63, 40, "Szöveg"},
        {104, 25, "Bizonylat"},
        {kBe, 28, "Bevétel", true},
        {kKi, 28, "Kiadás", true},
    });
    ph.line(0, 39, W, 39);

    // The outer group breaks by day, and its header shows that day's NYITO opening.
    ReportGroup& day = addGroup(QStringLiteral("DATUM"));
    ReportBand& dh = day.header(kLine + 1);
    dh.field(0, 0, 22, kLine, QStringLiteral("DATUM")).setBold();
    dh.computed(100, 0, W - 100, kLine, [](const ReportContext& c) {
        return QStringLiteral("nyitó pénzkészlet: ") + ft(c.number(QStringLiteral("NYITO")));
    }).alignRight();
    // The key joins TKJEL and BIZ, so a receipt and a payment voucher with the same number form
    // separate groups. BIZ prints as six digits, so 42 shows as 000042.
    ReportGroup& voucher = addGroup([](const ReportContext& c) {
        return c.text(QStringLiteral("TKJEL")) + c.text(QStringLiteral("BIZ"));
    });
    voucher.header(kLine).field(24, 0, 25, kLine, QStringLiteral("BIZ"), QStringLiteral("000000"));

    ReportBand& d = detail(kLine);
    d.field(50, 0, 12, kLine, QStringLiteral("TETEL"), kItemNo);
    d.field(63, 0, 40, kLine, QStringLiteral("SZOVEG"));
    d.field(104, 0, 25, kLine, QStringLiteral("KULSOBIZ"));
    // Here TART fills receipts and KOV fills payments, the opposite of where the bank journal
    // places these fields.
    d.field(kBe, 0, 28, kLine, QStringLiteral("TART"), kFtOrEmpty).alignRight();
    d.field(kKi, 0, 28, kLine, QStringLiteral("KOV"), kFtOrEmpty).alignRight();

    ReportBand& vf = voucher.footer(kLine + 1);
    vf.computed(24, 0.5, 100, kLine, [](const ReportContext& c) {
        return NumberFormat::formatFloat(QStringLiteral("000000"), c.number(QStringLiteral("BIZ")))
               + QStringLiteral(" bizonylat összesen:");
    });
    vf.sum(kBe, 0.5, 28, kLine, QStringLiteral("TART"), kFtOrEmpty).alignRight();
    vf.sum(kKi, 0.5, 28, kLine, QStringLiteral("KOV"), kFtOrEmpty).alignRight();

    // Day totals are bold and followed by that day's ZARO closing. The rule over the amount
    // columns separates them from the last voucher's totals.
    ReportBand& df = day.footer(2 * kLine + 2);
    df.line(kBe, 0.5, W, 0.5);
    df.computed(0, 1, 80, kLine, [](const ReportContext& c) {
        return c.text(QStringLiteral("DATUM")) + QStringLiteral(" összesen:");
    }).setBold();
    df.sum(kBe, 1, 28, kLine, QStringLiteral("TART"), kFtOrEmpty).alignRight().setBold();
    df.sum(kKi, 1, 28, kLine, QStringLiteral("KOV"), kFtOrEmpty).alignRight().setBold();
    df.computed(100, 1 + kLine, W - 100, kLine, [](const ReportContext& c) {
        return QStringLiteral("záró pénzkészlet: ") + ft(c.number(QStringLiteral("ZARO")));
    }).alignRight();

    ReportBand& s = summary(4 * (kLine + 1) + 3);
    double y = 1;
    s.line(0, y - 0.5, W, y - 0.5);
    s.label(63, y, 60, kLine, QStringLiteral("Forgalom")).setBold();
    ReportItem& be = s.sum(kBe, y, 28, kLine, QStringLiteral("TART"), kFtOrEmpty);
    be.alignRight();
    ReportItem& ki = s.sum(kKi, y, 28, kLine, QStringLiteral("KOV"), kFtOrEmpty);
    ki.alignRight();
    y += kLine + 1;
    s.line(kBe, y - 0.5, W, y - 0.5);
    s.label(63, y, 60, kLine, QStringLiteral("Kezdő pénzkészlet"));
    // This report has no carried mode. The opening is always the first row's NYITO, or 0 when
    // there are no rows.
    s.computed(kBe, y, 28, kLine, [this](const ReportContext&) {
        return ft(firstValue(*Ds, QStringLiteral("NYITO")));
    }).alignRight();
    y += kLine + 1;
    s.line(kBe, y - 0.5, W, y - 0.5);
    s.label(63, y, 60, kLine, QStringLiteral("Záró pénzkészlet"));
    s.computed(kKi, y, 28, kLine, [this](const ReportContext&) {
        return ft(lastValue(*Ds, QStringLiteral("ZARO")));
    }).alignRight();
    y += kLine + 1;
    s.line(kBe, y - 0.5, W, y - 0.5);
    s.label(63, y, 60, kLine, QStringLiteral("Összesen")).setBold();
    // Receipts plus the opening must equal payments plus the closing. For example, 2000 + 8000 =
    // 10000 on the left and 3000 + 7000 = 10000 on the right.
    s.computed(kBe, y, 28, kLine, [this, &be](const ReportContext&) {
        return ftOrEmpty(be.sumValue() + firstValue(*Ds, QStringLiteral("NYITO")));
    }).alignRight().setBold();
    s.computed(kKi, y, 28, kLine, [this, &ki](const ReportContext&) {
        return ftOrEmpty(ki.sumValue() + lastValue(*Ds, QStringLiteral("ZARO")));
    }).alignRight().setBold();
}

TRptPztnaplo::~TRptPztnaplo() = default;

// ---------------------------------------------------------------------------------------

TRptPztnaploAll::TRptPztnaploAll() : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    // Landscape width. The name column is widened to 90 so the condominium and desk fit on one
    // line.
    constexpr double W = 277;
    constexpr double kBe = 215;
    constexpr double kKi = 247;
    const QString title = QStringLiteral("Pénztár bizonylatok forgalma minden házra");
    setUpList(*this, &m_source, title, true);

    ReportBand& ph = pageHeader(33);
    listHeader(ph, W, title, &Nev, &Cim, nullptr);
    Idoszak = &ph.label(0, 21, W, 5, QString());
    Idoszak->setFont(PageFont::of(10)).alignCenter();
    columnTitles(ph, 27, {
        {0, 25, "Bizonylatszam"},
        {27, 90, "Ház, pénztár"},
        {119, 12, "Tétel"},
        {132, 50, "Szöveg"},
        {184, 30, "Bizonylat"},
        {kBe, 30, "Bevétel", true},
        {kKi, 30, "Kiadás", true},
    });
    ph.line(0, 32, W, 32);

    // Rows group by voucher number alone. The bold header carries the number, and each detail row
    // puts its date under that heading, with PENZTARNEV telling condominiums and desks apart.
    ReportGroup& g = addGroup(QStringLiteral("BIZ"));
    g.header(kLine).field(0, 0, 25, kLine, QStringLiteral("BIZ")).setBold();
    ReportBand& d = detail(kLine);
    d.field(0, 0, 25, kLine, QStringLiteral("DATUM"));
    d.field(27, 0, 90, kLine, QStringLiteral("PENZTARNEV"));
    d.field(119, 0, 12, kLine, QStringLiteral("TETEL"), kItemNo);
    d.field(132, 0, 50, kLine, QStringLiteral("SZOVEG"));
    d.field(184, 0, 30, kLine, QStringLiteral("KULSOBIZ"));
    d.field(kBe, 0, 30, kLine, QStringLiteral("TART"), kFtOrEmpty).alignRight();
    d.field(kKi, 0, 30, kLine, QStringLiteral("KOV"), kFtOrEmpty).alignRight();
    ReportBand& f = g.footer(kLine + 1);
    f.computed(27, 0.5, 90, kLine, [](const ReportContext& c) {
        return c.text(QStringLiteral("BIZ")) + QStringLiteral(" összesen:");
    });
    f.sum(kBe, 0.5, 30, kLine, QStringLiteral("TART"), kFtOrEmpty).alignRight();
    f.sum(kKi, 0.5, 30, kLine, QStringLiteral("KOV"), kFtOrEmpty).alignRight();
    // One line of grand totals over every row; there are no opening or closing balances across
    // condominiums.
    ReportBand& s = summary(kLine + 2);
    s.line(0, 0.5, W, 0.5);
    s.label(27, 1, 90, kLine, QStringLiteral("Forgalom összesen:")).setBold();
    s.sum(kBe, 1, 30, kLine, QStringLiteral("TART"), kFtOrEmpty).alignRight().setBold();
    s.sum(kKi, 1, 30, kLine, QStringLiteral("KOV"), kFtOrEmpty).alignRight().setBold();
}

TRptPztnaploAll::~TRptPztnaploAll() = default;

// ---------------------------------------------------------------------------------------

TRptbnknaploAll::TRptbnknaploAll() : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    constexpr double W = 277;
    const QString title = QStringLiteral("Bank forgalom minden házra");
    setUpList(*this, &m_source, title, true);

    ReportBand& ph = pageHeader(33);
    listHeader(ph, W, title, &Haz, &Cim, nullptr);
    Idoszak = &ph.label(0, 21, W, 5, QString());
    Idoszak->setFont(PageFont::of(10)).alignCenter();
    columnTitles(ph, 27, {
        {0, 22, "Kelt"},
        {24, 90, "Társasház, Számlaszám"},
        {116, 12, "Tétel"},
        {130, 20, "Értéknap"},
        {152, 60, "Szöveg"},
        {215, 30, "Jóváírás", true},
        {247, 30, "Terhelés", true},
    });
    ph.line(0, 32, W, 32);

    // Groups break on the statement number. The header shows only that number, without the day or
    // balances.
    ReportGroup& g = addGroup(QStringLiteral("BANKNAPLO"));
    g.header(kLine).computed(0, 0, 100, kLine, [](const ReportContext& c) {
        return QStringLiteral(" Kivonat száma: ") + c.text(QStringLiteral("BANKNAPLO"));
    }).setBold();
    // Each row is two lines high: the condominium name, then under it the bank's name and the
    // masked account number.
    ReportBand& d = detail(2 * kLine);
    d.field(0, 0, 22, kLine, QStringLiteral("BANKNAP"));
    d.field(24, 0, 90, kLine, QStringLiteral("NEV"));
    d.computed(24, kLine, 90, kLine, [](const ReportContext& c) {
        return c.text(QStringLiteral("BNKNEV")) + QLatin1Char(' ')
               + formatAccountNumber(c.text(QStringLiteral("PF")));
    });
    d.field(116, 0, 12, kLine, QStringLiteral("TETEL"), kItemNo);
    d.field(130, 0, 20, kLine, QStringLiteral("DATUM"));
    d.field(152, 0, 60, kLine, QStringLiteral("SZOVEG"));
    d.field(215, 0, 30, kLine, QStringLiteral("KOV"), kFtOrEmpty).alignRight();
    d.field(247, 0, 30, kLine, QStringLiteral("TART"), kFtOrEmpty).alignRight();
    // No totals and no balances.
    summary(0).setEnabled(false);
}

TRptbnknaploAll::~TRptbnknaploAll() = default;

// ---------------------------------------------------------------------------------------

TqrpBnkWOKtgh::TqrpBnkWOKtgh()
    : qryBnkKtgh(std::make_unique<Dataset>()), m_source(qryBnkKtgh.get())
{
    // This report builds its own heading, with title, date and page, instead of calling
    // listHeader.
    constexpr double W = 190;
    setUpList(*this, &m_source, QStringLiteral("Költséghely nélküli banki tételek"), false);

    ReportBand& ph = pageHeader(32);
    // title() returns the text setUpList set just above.
    ReportTitle = &ph.label(0, 0, W - 60, 7, title());
    ReportTitle->setFont(PageFont::of(14, true));
    ph.system(W - 60, 0, 60, kLine, SysData::Date, QStringLiteral("Készült: ")).alignRight();
    ph.system(W - 60, 4, 60, kLine, SysData::PageNumber, QStringLiteral("Oldal: ")).alignRight();
    Idoszak = &ph.label(0, 9, W, 5, QString());
    Idoszak->setFont(PageFont::of(10));
    Account = &ph.label(0, 15, W, 5, QString());
    Account->setFont(PageFont::of(10, true));
    ph.label(0, 25, 25, kLine, QStringLiteral("Dátum")).setBold();
    QRLabel2 = &ph.label(27, 25, 20, kLine, QStringLiteral("Kivonatszám"));
    QRLabel2->setBold();
    ph.label(49, 25, 20, kLine, QStringLiteral("Tételszám")).setBold();
    ph.label(71, 25, 119, kLine, QStringLiteral("Közlemény")).setBold();
    ph.line(0, 30, W, 30);

    ReportBand& d = detail(kLine);
    // Rows carry only the date, statement number, item number and remark; there are no amounts and
    // no totals.
    d.field(0, 0, 25, kLine, QStringLiteral("BANKNAP"));
    d.field(27, 0, 20, kLine, QStringLiteral("BANKNAPLO"));
    d.field(49, 0, 20, kLine, QStringLiteral("TETEL"));
    d.field(71, 0, 119, kLine, QStringLiteral("MEGJ"));
}

TqrpBnkWOKtgh::~TqrpBnkWOKtgh() = default;
