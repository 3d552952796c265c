/*
 * Builds the journal-ledger report layouts on the report framework. NfkListReport makes the
 * condominium's page header and owns the dataset that its data source reads. NfkReport adds the
 * grid layout and, just before printing, computes each row's running bank and cash balance so that
 * detail bands can look them up by row. TRptNFK lists document lines in month groups, with
 * brought-forward and carried sums and a row number that skips the carry-over row. TRptNFKho lists
 * month rows grouped by year. KezdoDatum and SorEltolas are read by the bands while printing, so
 * they have to be set before that.
 */
#include "reports/rptnfk.h"

#include "core/dataset.h"
#include "platform/report/numberformat.h"
#include "reports/reportframe.h"

namespace {

QDate dateOf(const ReportContext& c)
{
    return c.value(QStringLiteral("DATUM")).toDate();
}

// "yyyy.mm." of a row's date.
QString monthOf(const ReportContext& c)
{
    return dateOf(c).toString(QStringLiteral("yyyy.MM."));
}

} // namespace

// m_source is built from ds.get(). This works only because ds is declared before m_source and so
// is constructed first.
NfkListReport::NfkListReport(const QString& title, bool landscape, double width)
    : ds(std::make_unique<Dataset>()), m_source(ds.get())
{
    setTitle(title);
    page().setA4(landscape);
    setDataSource(&m_source);
    setPrintIfEmpty(true);
    ReportFrame::useContextMargins(*this);

    // The 9-point font is in effect while the page header's labels are made. The 7-point font is
    // set before the subclasses add their own bands.
    setFont(PageFont{QStringLiteral("Arial"), 9, false});
    // 26 mm holds the condominium lines at 0, 4.5 and 9, the list header from 13, and the period
    // line from 20.5, 4.5 mm high, ending at 25.
    ReportBand& ph = pageHeader(26);
    nev = &ph.label(0, 0, 150, 4.5, QString());
    nev->setBold();
    iv = &ph.label(0, 4.5, 150, 4.5, QString());
    uh = &ph.label(0, 9, 150, 4.5, QString());
    ReportFrame::addListHeader(ph, width, 13, title);
    ids = &ph.label(0, 20.5, width, 4.5, QString());
    ids->alignCenter();
    setFont(PageFont{QStringLiteral("Arial"), 7, false});
}

NfkListReport::~NfkListReport() = default;

void NfkListReport::setCondominium(const QString& name, const QString& postcodeTown,
                                   const QString& streetHouse)
{
    nev->setText(name);
    iv->setText(postcodeTown);
    uh->setText(streetHouse);
}

NfkReport::NfkReport(const QString& title)
    : NfkListReport(title, true, kWidth), m_grid(kGridX, kPositionW, kLine)
{
    // The balances are computed over the whole source before any band prints. That lets
    // cashBalance answer for any row, whatever the page breaks.
    onBeforePrint([this](Report&) { m_balances.compute(source()); });
}

double NfkReport::cashBalance(const ReportContext& c, int position) const
{
    // Looks the precomputed value up by the row's index. A row outside the computed range yields
    // 0.
    return m_balances.at(c.row, position);
}

ReportBand& NfkReport::header()
{
    ReportBand& ch = columnHeader();
    // Bold 7-point for the captions. TRptNFK switches back to plain after them for its
    // brought-forward line.
    ch.setFont(PageFont{QStringLiteral("Arial"), 7, true});
    return ch;
}

TRptNFK::TRptNFK() : NfkReport(QStringLiteral("Naplófőkönyv bizonylatonként"))
{
    // g is the grid's three-line height: 3 × 3.2 = 9.6 mm.
    const double g = 3 * kLine;
    // Column header: captions, then the totals brought forward from the earlier pages.
    ReportBand& ch = header();
    // 2 × 9.6 + 1.5 = 20.7 mm. That fits the captions from 0, a rule at 9.9, the brought-forward
    // sums from 10.1 to 19.7 and a rule at 20.2.
    ch.setHeight(2 * g + 1.5);
    ch.label(0, 0, 11, kLine, QStringLiteral("Sorsz."));
    ch.label(11, 0, 16, kLine, QStringLiteral("Dátum"));
    ch.label(27, 0, 13, kLine, QStringLiteral("Napló"));
    ch.label(40, 0, 27, kLine, QStringLiteral("Bizonylatszám"));
    ch.label(11, kLine, 56, kLine, QStringLiteral("Szöveg"));
    grid().captions(ch, 0);
    ch.line(0, g + 0.3, kWidth, g + 0.3);
    ch.setFont(PageFont{QStringLiteral("Arial"), 7, false});
    ch.label(11, g + 0.5, 56, kLine, QStringLiteral("Áthozat:"));
    grid().sums(ch, g + 0.5, SumScope::Running);
    ch.line(0, 2 * g + 1, kWidth, 2 * g + 1);

    // Month groups: the header only from the period's start, each on a new page.
    honap = &addGroup([](const ReportContext& c) {
        // The key is the row's year and month, so the group breaks whenever the month changes.
        return QVariant(dateOf(c).toString(QStringLiteral("yyyy.MM")));
    });
    honap->setNewPage(true);
    ReportBand& mh = honap->header(4.5);
    mh.computed(0, 0.5, 40, 4, [](const ReportContext& c) { return QVariant(monthOf(c)); })
        .setBold();
    // The first month header to print fixes SorEltolas. If its row lies before KezdoDatum (the
    // carry-over row), the offset becomes -1, otherwise 0. Later headers leave it as it is, and
    // the returned flag suppresses any header whose row lies before the period.
    mh.onBeforePrint([this](ReportContext& c) {
        const bool inPeriod = dateOf(c) >= KezdoDatum;
        if (SorEltolas == 99)
            SorEltolas = inPeriod ? 0 : -1;
        return inPeriod;
    });
    ReportBand& mf = honap->footer(g + 1);
    mf.line(0, 0.2, kWidth, 0.2);
    mf.computed(0, 0.5, 67, kLine, [this](const ReportContext& c) {
          // Evaluated on a row of the group: a date before KezdoDatum gives the previous-period
          // caption, any other date the month's caption.
          return QVariant(dateOf(c) >= KezdoDatum
                              ? monthOf(c) + QStringLiteral(" hó forgalma összesen:")
                              : QStringLiteral("Előző időszak forgalma összesen:"));
      }).setBold();
    grid().sums(mf, 0.5, SumScope::Group, NfkGrid::AllBalances, true);

    // One document line.
    ReportBand& d = detail(g + 0.4);
    d.computed(0, 0, 11, kLine, [this](const ReportContext& c) { return QVariant(rowNumber(c)); });
    d.field(11, 0, 16, kLine, QStringLiteral("DATUM"));
    // The carry-over row is dated before KezdoDatum, so it gets no kind label.
    d.computed(27, 0, 13, kLine, [this](const ReportContext& c) {
        return QVariant(dateOf(c) < KezdoDatum ? QString()
                                               : NfkGrid::kindLabel(c.text(QStringLiteral("NJ"))));
    });
    d.field(40, 0, 27, kLine, QStringLiteral("BIZSZ"));
    // The text sits under the date, journal and document columns and may wrap onto a second line
    // within the detail's 10 mm.
    d.field(11, kLine, 56, 2 * kLine, QStringLiteral("SZOVEG")).setWordWrap();
    // Bank and cash balances come from the precomputed running balances. The other balances come
    // from the row's own amounts.
    grid().values(d, 0, [this](const ReportContext& c, int p) { return cashBalance(c, p); });

    // Carried to the next page.
    ReportBand& pf = pageFooter(g + 1);
    pf.line(0, 0.2, kWidth, 0.2);
    pf.label(11, 0.5, 56, kLine, QStringLiteral("Átvitel:"));
    // The running sums at the page foot are the same figures the next page repeats under its
    // column header as brought forward.
    grid().sums(pf, 0.5, SumScope::Running);

    ReportBand& s = summary(g + 2);
    s.line(0, 0.5, kWidth, 0.5);
    s.label(0, 1, 67, kLine, QStringLiteral("Összesen:")).setBold();
    grid().sums(s, 1, SumScope::Report, NfkGrid::AllBalances, true);
}

// With offset -1, record 1 (the carry-over) gives 0, which the mask's zero section prints blank
// and the check leaves without a dot. Record 3 gives 2 and prints "00002.".
QString TRptNFK::rowNumber(const ReportContext& c) const
{
    // A value of 99 means no month header has decided yet, and it counts as no offset.
    const int n = c.recordNo() + (SorEltolas == 99 ? 0 : SorEltolas);
    const QString text = NumberFormat::formatFloat(QStringLiteral("00000;; "), n);
    return n > 0 ? text + QLatin1Char('.') : text;
}

TRptNFKho::TRptNFKho() : NfkReport(QStringLiteral("Naplófőkönyv havonként"))
{
    const double g = 3 * kLine;
    ReportBand& ch = header();
    // The captions take 9.6 mm, with the rule at 10 mm under them.
    ch.setHeight(g + 1);
    ch.label(0, 0, 10, kLine, QStringLiteral("Év"));
    ch.label(10, 0, 57, kLine, QStringLiteral("Tárgyhó"));
    grid().captions(ch, 0);
    ch.line(0, g + 0.4, kWidth, g + 0.4);

    // Years; the rows before the start's year (year 0) have neither header nor footer.
    ev = &addGroup(QStringLiteral("EV"));
    // Year 0 marks the rows the query gives for the time before the start's year. Both year bands
    // are skipped for them.
    auto realYear = [](ReportContext& c) { return c.value(QStringLiteral("EV")).toInt() != 0; };
    ReportBand& yh = ev->header(4.5);
    yh.field(0, 0.5, 20, 4, QStringLiteral("EV")).setBold();
    yh.onBeforePrint(realYear);
    ReportBand& yf = ev->footer(g + 1);
    yf.onBeforePrint(realYear);
    yf.line(0, 0.2, kWidth, 0.2);
    yf.computed(0, 0.5, 67, kLine, [](const ReportContext& c) {
          return QVariant(c.text(QStringLiteral("EV")) + QStringLiteral(" összesen:"));
      }).setBold();
    grid().sums(yf, 0.5, SumScope::Group, NfkGrid::AllBalances, true);

    ReportBand& d = detail(g + 0.4);
    d.field(10, 0, 57, kLine, QStringLiteral("SZOVEG"));
    grid().values(d, 0, [this](const ReportContext& c, int p) { return cashBalance(c, p); });

    // Totals of the amounts with the bank and cash balances.
    ReportBand& s = summary(g + 2);
    s.line(0, 0.5, kWidth, 0.5);
    s.label(0, 1, 67, kLine, QStringLiteral("Összesen:")).setBold();
    // The summary prints only the bank and cash balances. Unlike the year footers, it leaves out
    // the balances of positions 7 to 10.
    grid().sums(s, 1, SumScope::Report, NfkGrid::CashBalances, true);
}
