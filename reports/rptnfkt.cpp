/*
 * Builds the printed forms of the journal-ledger lists. TRptNFKT lays out a portrait page grouped
 * by column (NFK) and row (ROVAT) with debit and credit sums. NfkMonthReport sets up the landscape
 * stepped header, the month captions on two lines and the year group, which TRptNFKTHO and
 * TRptNFKTHOJC extend with their own groups and two-line bands. TRptNFKEgal prints each column's
 * turnover on its side. Each constructor builds the full form; setShape and setByColumn then
 * switch bands off, blank or move captions, so they run after construction and before printing.
 * Bands read values by field name, so the query must deliver these names.
 */
#include "reports/rptnfkt.h"

#include "core/dataset.h"

namespace
{

// kAmount formats the single values of a line (detail amounts and FT1..FT12); kTotal formats sums
// and the FT total, even on a detail line.
const QString kAmount = QStringLiteral(",0.00;;");
const QString kTotal = QStringLiteral(",0.00");

// A column number in two digits.
QString columnNo(const QVariant& v)
{
    // A missing or non-numeric value gives 0 from toInt and so prints "00".
    const int n = v.toInt();
    // Only 0..9 gain a leading zero: 7 gives "07", 12 stays "12".
    return n > 9 ? QString::number(n) : QStringLiteral("0") + QString::number(n);
}

// "nn - column name"
QString columnText(const ReportContext& c, const char* number, const char* name)
{
    // With NFK 3 this gives "03 - " followed by the NFKNEV text.
    return columnNo(c.value(QString::fromLatin1(number))) + QStringLiteral(" - ") +
           c.text(QString::fromLatin1(name));
}

// "code - name"; nothing for the zero row of a chart row, which has neither.
QString codeText(const ReportContext& c, const char* code, const char* name)
{
    const QString k = c.text(QString::fromLatin1(code));
    const QString n = c.text(QString::fromLatin1(name));
    // Only both parts empty yields nothing; a code without a name still prints "code - ".
    return k.isEmpty() && n.isEmpty() ? QString() : k + QStringLiteral(" - ") + n;
}

// Appended to the group-footer labels, so a footer reads like "03 - name összesen:".
const QString kOsszesen = QStringLiteral(" összesen:");

// The list's choice under the period line.
ReportItem* addPrms(Report& r, double width, const QString& text)
{
    // The header grows to 30.5 so that the choice line fits at y 25.
    ReportBand& ph = r.pageHeader();
    ph.setHeight(30.5);
    ReportItem& it = ph.label(0, 25, width, 4.5, text);
    it.setFont(PageFont{QStringLiteral("Arial"), 9, false});
    it.alignCenter();
    // The pointer is kept as prms so the command code can rewrite the text after the data is
    // loaded.
    return &it;
}

// Indexed by month - 1; the month header builds its captions in this order.
const char* const kMonths[12] = {"január",     "február", "március",  "április",
                                 "május",      "június",  "július",   "augusztus",
                                 "szeptember", "október", "november", "december"};

} // namespace

// --- by column and row ---------------------------------------------------------------

TRptNFKT::TRptNFKT(const QString& title) : NfkListReport(title, false, kWidth)
{
    // Starts as "MIND"; rowLabel replaces it when one row was chosen.
    prms = addPrms(*this, kWidth, QStringLiteral("Vizsgált rovatok: MIND"));
    setFont(PageFont{QStringLiteral("Arial"), 8, false});
    // tx and kx are the x of the debit and credit columns and aw their width; the captions, detail
    // fields and every sum use them, so the columns line up.
    const double tx = 140, kx = 165, aw = 25;

    ReportBand& ch = columnHeader(5.5);
    ch.setFont(PageFont{QStringLiteral("Arial"), 8, true});
    lDatum = &ch.label(0, 0.5, 17, 4, QStringLiteral("Dátum"));
    lBizszam = &ch.label(17, 0.5, 28, 4, QStringLiteral("Bizonylatszám"));
    lNaplo = &ch.label(45, 0.5, 14, 4, QStringLiteral("Napló"));
    lSzoveg = &ch.label(59, 0.5, 81, 4, QStringLiteral("Szöveg"));
    lTartozik = &ch.label(tx, 0.5, aw, 4, QStringLiteral("Tartozik"));
    lTartozik->alignRight();
    lKovetel = &ch.label(kx, 0.5, aw, 4, QStringLiteral("Követel"));
    lKovetel->alignRight();
    ch.line(0, 5, kWidth, 5);

    // Places the TFT and KFT sums of a band but returns only the TFT item, because setShape hides
    // the debit sums and keeps KFT as the turnover.
    auto sums = [&](ReportBand& b, double y, bool bold) {
        ReportItem& t = b.sum(tx, y, aw, 4, QStringLiteral("TFT"), kTotal);
        t.alignRight().setBold(bold);
        b.sum(kx, y, aw, 4, QStringLiteral("KFT"), kTotal).alignRight().setBold(bold);
        return &t;
    };

    // Groups break on NFK and then on ROVAT, matching the query's order by column, row, date and
    // document.
    nfk = &addGroup(QStringLiteral("NFK"));
    ReportBand& nh = nfk->header(5);
    nh.computed(0, 0.5, tx, 4, [](const ReportContext& c) {
          return QVariant(columnText(c, "NFK", "NFKNEV"));
      }).setBold();
    ReportBand& nf = nfk->footer(6);
    nf.line(0, 0.3, kWidth, 0.3);
    nf.computed(0, 0.8, tx, 4, [](const ReportContext& c) {
          return QVariant(columnText(c, "NFK", "NFKNEV") + kOsszesen);
      }).setBold();
    // The three returned debit sums are kept so setShape can hide them together.
    ndstft = sums(nf, 0.8, true);

    rovat = &addGroup(QStringLiteral("ROVAT"));
    ReportBand& rh = rovat->header(4.5);
    rh.computed(4, 0.5, tx - 4, 4,
                [](const ReportContext& c) { return QVariant(codeText(c, "ROVAT", "ROVATNEV")); });
    ReportBand& rf = rovat->footer(4.5);
    rf.computed(4, 0.3, tx - 4, 4, [](const ReportContext& c) {
        return QVariant(codeText(c, "ROVAT", "ROVATNEV") + kOsszesen);
    });
    rdstft = sums(rf, 0.3, false);

    // A zero row (a row of the chart without postings) prints only its header and footer.
    ReportBand& d = detail(4);
    // The zero row of a chart row has TFT and KFT both 0, so it is skipped here, yet it still
    // opens its groups and prints their header and footer.
    d.onBeforePrint([](ReportContext& c) {
        return c.number(QStringLiteral("TFT")) != 0 || c.number(QStringLiteral("KFT")) != 0;
    });
    d.field(0, 0, 17, 4, QStringLiteral("DATUM"));
    d.field(17, 0, 28, 4, QStringLiteral("BIZSZ"));
    d.computed(45, 0, 14, 4, [](const ReportContext& c) {
        return QVariant(NfkGrid::kindLabel(c.text(QStringLiteral("NJ"))));
    });
    d.field(59, 0, 81, 4, QStringLiteral("SZOVEG"));
    d.field(tx, 0, aw, 4, QStringLiteral("TFT"), kAmount).alignRight();
    d.field(kx, 0, aw, 4, QStringLiteral("KFT"), kAmount).alignRight();

    ReportBand& s = summary(7);
    s.line(0, 0.5, kWidth, 0.5);
    s.label(0, 1.5, tx, 4, QStringLiteral("Összesen:")).setBold();
    sdstft = sums(s, 1.5, true);
}

// Itemised keeps the form as built. The other shapes drop the detail lines and the row header,
// hide the debit sums and rename the credit caption, so the row footers' KFT sums print the
// turnover the query puts there.
void TRptNFKT::setShape(Shape s)
{
    if (s == Shape::Itemised)
        return;
    detail().setEnabled(false);
    rovat->header().setEnabled(false);
    for (ReportItem* t : {rdstft, ndstft, sdstft})
        t->setVisible(false);
    for (ReportItem* l : {lSzoveg, lNaplo, lBizszam, lDatum, lTartozik})
        l->setText(QString());
    lKovetel->setText(QStringLiteral("Forgalom"));
    // Summed also drops the column header and the row footers, leaving one column footer per
    // column and the summary.
    if (s == Shape::Summed) {
        nfk->header().setEnabled(false);
        rovat->footer().setEnabled(false);
    }
}

// --- monthly forms -------------------------------------------------------------------

NfkMonthReport::NfkMonthReport(const QString& title, const QString& prmsText)
    : NfkListReport(title, true, kWidth)
{
    // The x steps 10, 15 and 20 of the row captions match the x at which the subclasses print
    // column, row and title labels.
    prms = addPrms(*this, kWidth, prmsText);
    ReportBand& ch = columnHeader();
    ch.setFont(PageFont{QStringLiteral("Arial"), 7, true});
    lEv = &ch.label(0, 0, 10, kLine, QStringLiteral("Év"));
    lNfkRovat = &ch.label(10, 0, 65, kLine, QStringLiteral("NFk.Rovat"));
    lRovatAlabontas = &ch.label(15, kLine, 60, kLine, QStringLiteral("Rovat alábontás"));
    lJogcim = &ch.label(20, 2 * kLine, 55, kLine, QStringLiteral("Jogcím"));
    // mx is the x of the first month and mw a month's width. Month m sits in slot m % 6, so
    // January and July share x 95, and "Összesen" at 95 + 6 × 26 = 251 ends at 277, the page
    // width.
    constexpr double mx = 95, mw = 26;
    // The half-year captions span 75..95, just left of the month slots.
    m_first << &ch.label(mx - 20, 0, 20, kLine, QStringLiteral("I. félév"));
    m_second << &ch.label(mx - 20, 0, 20, kLine, QStringLiteral("II. félév"));
    for (int m = 0; m < 12; ++m) {
        ReportItem& l = ch.label(mx + (m % 6) * mw, 0, mw, kLine, QString::fromUtf8(kMonths[m]));
        l.alignRight();
        (m < 6 ? m_first : m_second) << &l;
    }
    m_second << &ch.label(mx + 6 * mw, 0, mw, kLine, QStringLiteral("Összesen"));
    m_second.last()->alignRight();
    m_rule = &ch.line(0, 0, kWidth, 0);
    moveMonthCaptions(2);
    setFont(PageFont{QStringLiteral("Arial"), 7, false});

    // The year group is added here, before the groups the subclasses add.
    ev = &addGroup(QStringLiteral("EV"));
    ev->header(4.5).field(0, 0.5, 20, 4, QStringLiteral("EV")).setBold();
}

// Only the vertical place changes; each caption keeps its x and width.
void NfkMonthReport::moveMonthCaptions(int line)
{
    auto place = [](ReportItem* it, double y) {
        QRectF r = it->geometry();
        r.moveTop(y);
        it->setGeometry(r);
    };
    for (ReportItem* it : m_first)
        place(it, line * kLine);
    for (ReportItem* it : m_second)
        place(it, (line + 1) * kLine);
    const double bottom = (line + 2) * kLine + 0.5;
    m_rule->setGeometry(QRectF(0, bottom, kWidth, 0));
    columnHeader().setHeight(bottom + 0.5);
}

void NfkMonthReport::months(ReportBand& b, bool sums)
{
    constexpr double mx = 95, mw = 26;
    // With sums true each item sums its field over the band's group; otherwise it shows the
    // current row's value.
    auto add = [&](double x, double y, const QString& field, const QString& mask) {
        ReportItem& it =
            sums ? b.sum(x, y, mw, kLine, field, mask) : b.field(x, y, mw, kLine, field, mask);
        it.alignRight();
    };
    // FT1..FT6 fill the first line at y 0.3 and FT7..FT12 the second at 3.8, under their captions.
    for (int m = 0; m < 12; ++m)
        add(mx + (m % 6) * mw, m < 6 ? 0.3 : 0.3 + kLine, QStringLiteral("FT%1").arg(m + 1),
            kAmount);
    // The total goes on the second line at x 251, under "Összesen".
    add(mx + 6 * mw, 0.3 + kLine, QStringLiteral("FT"), kTotal);
}

ReportBand& NfkMonthReport::twoLines(ReportBand& b, double x, ReportValueFn label, bool bold)
{
    // Two lines of 3.5 plus 0.8 gives 7.8.
    b.setHeight(2 * kLine + 0.8);
    // The label runs from x to 95, where the months begin; at x 20 it is 75 wide.
    b.computed(x, 0.3, 95 - x, kLine, std::move(label)).setBold(bold);
    return b;
}

// The labels step in from x 10 (column) to 15 (row) to 20 (title), under the stepped captions.
TRptNFKTHO::TRptNFKTHO(const QString& title)
    : NfkMonthReport(title, QStringLiteral("Vizsgált rovatok: MIND"))
{
    nfk = &addGroup(QStringLiteral("NFK"));
    nfk->header(4.5)
        .computed(10, 0.5, 85, 4,
                  [](const ReportContext& c) { return QVariant(columnText(c, "NFK", "NFKNEV")); })
        .setBold();
    rovat = &addGroup(QStringLiteral("ROVAT"));
    rovat->header(4).computed(15, 0.3, 80, kLine, [](const ReportContext& c) {
        return QVariant(codeText(c, "ROVAT", "ROVATNEV"));
    });

    // The detail shows the row values; the row, column and year footers and the summary sum over
    // their groups.
    months(twoLines(
               detail(), 20,
               [](const ReportContext& c) { return QVariant(codeText(c, "JOGCIM", "JOGCIMNEV")); },
               false),
           false);
    months(twoLines(
               rovat->footer(), 15,
               [](const ReportContext& c) {
                   return QVariant(codeText(c, "ROVAT", "ROVATNEV") + kOsszesen);
               },
               false),
           true);
    ReportBand& nf = twoLines(
        nfk->footer(), 10,
        [](const ReportContext& c) { return QVariant(columnText(c, "NFK", "NFKNEV") + kOsszesen); },
        true);
    nf.line(0, 0.1, kWidth, 0.1);
    months(nf, true);
    ReportBand& yf = twoLines(
        ev->footer(), 0,
        [](const ReportContext& c) { return QVariant(c.text(QStringLiteral("EV")) + kOsszesen); },
        true);
    yf.line(0, 0.1, kWidth, 0.1);
    months(yf, true);
    ReportBand& s = twoLines(
        summary(), 0, [](const ReportContext&) { return QVariant(QStringLiteral("Összesen:")); },
        true);
    s.line(0, 0.1, kWidth, 0.1);
    months(s, true);
}

void TRptNFKTHO::setShape(Shape s)
{
    if (s == Shape::ByTitle)
        return;
    detail().setEnabled(false);
    rovat->header().setEnabled(false);
    lJogcim->setText(QString());
    if (s == Shape::ByRow) {
        moveMonthCaptions(1);
        return;
    }
    // ByColumn also drops the column header and the row footers, leaving one column footer per
    // column, and lifts the month captions to the top.
    nfk->header().setEnabled(false);
    rovat->footer().setEnabled(false);
    lRovatAlabontas->setVisible(false);
    moveMonthCaptions(0);
}

// Groups by year and title only, so the column caption is hidden and no footers carry totals.
TRptNFKTHOJC::TRptNFKTHOJC(const QString& title)
    : NfkMonthReport(title, QStringLiteral("Jogcímek: MIND"))
{
    lNfkRovat->setVisible(false);
    ReportGroup& jc = addGroup(QStringLiteral("JOGCIM"));
    jc.header(4.5)
        .computed(
            10, 0.5, 85, 4,
            [](const ReportContext& c) { return QVariant(codeText(c, "JOGCIM", "JOGCIMNEV")); })
        .setBold();
    months(twoLines(
               detail(), 15,
               [this](const ReportContext& c) {
                   // columnLines is read through this at print time, so setByColumn, run before
                   // printing, decides the label; column 5 gives "05 - name összesen:".
                   return QVariant(columnLines ? columnText(c, "ROVAT", "ROVATNEV") + kOsszesen
                                               : codeText(c, "ROVAT", "ROVATNEV"));
               },
               false),
           false);
}

void TRptNFKTHOJC::setByColumn(bool byColumn)
{
    columnLines = byColumn;
    moveMonthCaptions(0);
    lJogcim->setVisible(false);
    if (byColumn) {
        lRovatAlabontas->setVisible(false);
    } else {
        // By row the "Rovat alábontás" caption moves to y 0, over the detail labels at x 15; it
        // ends at 75, where the half-year caption starts.
        QRectF r = lRovatAlabontas->geometry();
        r.moveTop(0);
        lRovatAlabontas->setGeometry(r);
    }
}

// --- the check of the columns --------------------------------------------------------

TRptNFKEgal::TRptNFKEgal()
    : NfkListReport(QStringLiteral("Naplófőkönyv rovatok egyezősége"), false, kWidth)
{
    setFont(PageFont{QStringLiteral("Arial"), 8, false});
    // kx ends the name and the kind runs from 110 to 135; the sides sit at 135 and 162.5, each
    // 27.5 wide, so the second ends at 190, the page width.
    const double kx = 110, bx = 135, ax = 162.5, aw = 27.5;
    ReportBand& ch = columnHeader(5.5);
    ch.setFont(PageFont{QStringLiteral("Arial"), 8, true});
    ch.label(0, 0.5, kx, 4, QStringLiteral("Naplófőkönyv rovat megnevezése"));
    ch.label(bx, 0.5, aw, 4, QStringLiteral("I.")).alignRight();
    ch.label(ax, 0.5, aw, 4, QStringLiteral("II.")).alignRight();
    ch.line(0, 5, kWidth, 5);

    ReportBand& d = detail(4.5);
    // Column 7 prints "07" and two spaces before NEV.
    d.computed(0, 0.3, kx, 4, [](const ReportContext& c) {
        return QVariant(columnNo(c.value(QStringLiteral("OSZLOP"))) + QStringLiteral("  ") +
                        c.text(QStringLiteral("NEV")));
    });
    d.computed(kx, 0.3, bx - kx, 4, [](const ReportContext& c) {
        return QVariant(kind(c.value(QStringLiteral("OSZLOP")).toInt()));
    });
    // The query puts each column's turnover under BE or KI by its side, so one of the two is
    // expected per line.
    d.field(bx, 0.3, aw, 4, QStringLiteral("BE"), kTotal).alignRight();
    d.field(ax, 0.3, aw, 4, QStringLiteral("KI"), kTotal).alignRight();

    ReportBand& s = summary(7);
    s.line(0, 0.5, kWidth, 0.5);
    s.label(0, 1.5, kx, 4, QStringLiteral("Összesen:")).setBold();
    // The summary sums both sides, so the two totals can be set against each other.
    s.sum(bx, 1.5, aw, 4, QStringLiteral("BE"), kTotal).alignRight().setBold();
    s.sum(ax, 1.5, aw, 4, QStringLiteral("KI"), kTotal).alignRight().setBold();
}

// Column 3, column 6 and any number outside 1..24 fall to the default and print blank.
QString TRptNFKEgal::kind(int column)
{
    switch (column) {
    case 1:
    case 4:
    case 7:
    case 8:
    case 9:
        return QStringLiteral("Bevétel");
    case 2:
    case 5:
    case 15:
    case 16:
        return QStringLiteral("Kiadás");
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
        return QStringLiteral("Költség");
    case 17:
    case 19:
    case 21:
    case 23:
        return QStringLiteral("Csökkenés");
    case 18:
    case 20:
    case 22:
    case 24:
        return QStringLiteral("Növekedés");
    default:
        return QString();
    }
}
