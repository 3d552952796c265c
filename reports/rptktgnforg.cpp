/*
 * Holds the shared base of the income and expense forms and its two forms. The base constructor
 * fixes the page width (277 landscape, 190 portrait) and splits the space right of the name area
 * into four equal amount columns. Each form's constructor then adds its column header, nested
 * groups, detail and summary by calling finishColumnHeader, amountColumns, feedTotals and
 * buildSummary in that order. During a print run, totals is reset first. It takes the openings
 * after the column header prints and the four main-group footer sums after each such footer
 * prints. The summary's before-print hook then writes these totals and the signed balance into its
 * cells.
 */
#include "reports/rptktgnforg.h"

#include "core/dataset.h"
#include "platform/report/numberformat.h"
#include "reports/reportframe.h"

#include <cstdlib>

namespace {

// Height of one text line in every band.
constexpr double kLine = 4.5;
// Mask shared by the amount columns and groupedForints.
const QString kAmountMask = QStringLiteral(",#");

// A row's EFT lands only in the column whose index equals its KTGFCS, so each row fills at most
// one of the four columns. For example KTGFCS 2 and EFT 5000 print 5000 in the third column and 0
// in the others. A KTGFCS outside 0-3 gives 0 in all four.
double kindAmount(const ReportContext& c, int kind)
{
    return c.value(QStringLiteral("KTGFCS")).toInt() == kind ? c.number(QStringLiteral("EFT"))
                                                             : 0.0;
}

// Footer caption: the group's field text followed by the suffix, e.g. "Bérek" + " összesen:".
QString footerName(const ReportContext& c, const QString& field, const QString& suffix)
{
    return c.text(field) + suffix;
}

} // namespace

// m_amountW = (width - nameWidth - 2) / 4. The portrait form (190, 104) gets columns of 21 from x
// 106, and the landscape form (277, 171) gets columns of 26 from x 173.
KtgnforgReport::KtgnforgReport(bool landscape, double nameWidth)
    : Ds(std::make_unique<Dataset>()), m_width(landscape ? 277 : 190),
      m_amountX(nameWidth + 2), m_amountW((m_width - nameWidth - 2) / 4), m_source(Ds.get())
{
    page().setA4(landscape);
    setDataSource(&m_source);
    setPrintIfEmpty(true);
    ReportFrame::useContextMargins(*this);
    // Clearing totals before each print keeps a second run from adding onto the first run's
    // openings and footer sums.
    onBeforePrint([this](Report&) { totals.reset(); });

    ReportBand& ph = pageHeader();
    Haz = &ph.label(0, 0, 120, 5, QString());
    Haz->setBold();
    Varos = &ph.label(0, 5, 120, 5, QString());
    Utca = &ph.label(0, 10, 120, 5, QString());
    ReportFrame::addListHeader(ph, m_width, 15, QString());
    // Cim takes the last item of the page header, which is the title label addListHeader has just
    // added, so no label may be added between these two lines.
    Cim = ph.items().back().get();
    Idoszak = &ph.label(0, 22, m_width, 5, QString());
    Idoszak->alignCenter();
}

KtgnforgReport::~KtgnforgReport() = default;

// Every field of the query is hidden first, then only the form's fields are shown, labelled and
// ordered as fields() lists them.
void KtgnforgReport::openData(const KtgListQuery& q)
{
    Ds->setSql(q.sql(), q.params());
    Ds->open();
    QStringList order;
    for (const QString& f : Ds->fieldNames())
        Ds->setVisible(f, false);
    for (const FieldDef& f : fields()) {
        const QString name = QString::fromLatin1(f.name);
        order << name;
        Ds->setDisplayLabel(name, QString::fromUtf8(f.label));
        Ds->setVisible(name, f.visible);
    }
    Ds->setColumnOrder(order);
}

// The thousand separator is prefixed to the shared amount mask before formatting the whole forints
// as a double.
QString KtgnforgReport::groupedForints(qint64 v)
{
    return NumberFormat::formatFloat(QString(NumberFormat::kThousandSeparator) + kAmountMask,
                                     double(v));
}

void KtgnforgReport::setCondominium(const QString& nev, const QString& varos,
                                    const QString& utca, const QString& haz)
{
    Haz->setText(nev);
    Varos->setText(varos);
    // Street and house number are joined, and trimmed so that an empty house number leaves no
    // trailing blank.
    Utca->setText((utca + QLatin1Char(' ') + haz).trimmed());
}

void KtgnforgReport::setTitle(const QString& title)
{
    // Sets both the report's own title and the printed title label.
    Report::setTitle(title);
    Cim->setText(title);
}

void KtgnforgReport::setPeriod(const QDate& from, const QDate& to)
{
    // Both dates print as yyyy.MM.dd, joined by " - ".
    Idoszak->setText(QStringLiteral("Időszak: ") + from.toString(QStringLiteral("yyyy.MM.dd"))
                     + QStringLiteral(" - ") + to.toString(QStringLiteral("yyyy.MM.dd")));
}

void KtgnforgReport::setYearHeadings(int year, bool fullStop)
{
    // With fullStop the year gets a dot, so the headings read "<year>. évi bevétel" and "<year>.
    // évi kiadás"; without it the dot is left out.
    const QString y = QString::number(year) + (fullStop ? QStringLiteral(".") : QString());
    Bevetel->setText(y + QStringLiteral(" évi bevétel"));
    Kiadas->setText(y + QStringLiteral(" évi kiadás"));
}

void KtgnforgReport::setCostCentre(const QString& text)
{
    // Both constructors hide this line, so it shows only after a cost centre has been set.
    KtghLabel->setText(QStringLiteral("Költséghely: ") + text);
    KtghLabel->setVisible(true);
}

// The old item is only hidden, not removed, and each call adds one more computed item at the same
// geometry, reading the given field by name on each row.
void KtgnforgReport::setDetailField(const QString& field)
{
    const QRectF g = m_detailName->geometry();
    ReportBand& d = detail();
    // The detail's line is its first item; replace its source field by a computed read.
    m_detailName->setVisible(false);
    m_detailName = &d.computed(g.x(), g.y(), g.width(), g.height(),
                               [field](const ReportContext& c) { return c.text(field); });
}

// The null checks cover items a form never built; for example m_money stays null when buildSummary
// ran without closing money.
void KtgnforgReport::showBalances(bool on)
{
    for (ReportItem* it : m_openRows)
        if (it)
            it->setVisible(on);
    for (ReportItem* it : m_closeRows)
        if (it)
            it->setVisible(on);
    for (ReportItem* it : m_money)
        if (it)
            it->setVisible(on);
    // With the balances shown, the header is 8 + 9 + 1.5 = 18.5 high and holds the opening rows at
    // 8 and 12.5. Hidden, it shrinks to 9.5, below those rows.
    if (m_columnHeader)
        m_columnHeader->setHeight(on ? m_headerRows + 2 * kLine + 1.5 : m_headerRows + 1.5);
}

// Builds four cells either as running sums (group footers) or as per-row values (detail), both
// from kindAmount.
void KtgnforgReport::amountColumns(ReportBand& band, bool sums, bool bold)
{
    for (int k = 0; k < 4; ++k) {
        // In portrait, column k = 2 starts at 106 + 2 * 21 = 148.
        const double x = m_amountX + k * m_amountW;
        ReportItem& it =
            sums ? band.sum(x, 0, m_amountW, kLine,
                            [k](const ReportContext& c) { return kindAmount(c, k); }, kAmountMask)
                 : band.computed(x, 0, m_amountW, kLine,
                                 [k](const ReportContext& c) { return kindAmount(c, k); },
                                 kAmountMask);
        it.alignRight();
        if (bold)
            it.setBold();
        // Only the main group's footer sums are kept, so focsop must be assigned before its footer
        // is passed here; for other bands the check ends before focsop is read.
        if (sums && band.type() == ReportBand::GroupFooter && &band == &focsop->footer())
            m_focsopSums[k] = &it;
    }
}

// Must run after a form's headings are added, because only items already in the band are adjusted.
void KtgnforgReport::finishColumnHeader(ReportBand& ch)
{
    m_columnHeader = &ch;
    // Items at or right of the income column's edge are the amount headings; they are
    // right-aligned and wrapped to fit the narrow columns.
    for (const auto& it : ch.items())
        if (it->geometry().x() >= m_amountX)
            it->alignRight().setWordWrap();
    // The headings take 8 in height; showBalances builds the band height from this.
    m_headerRows = 8;
    ch.setFont(PageFont{QStringLiteral("Arial"), 10, true});
    // The opening rows print the dialog's cash and bank openings in the income column.
    m_openRows[0] = &ch.label(0, 8, 60, kLine, QStringLiteral("Pénztár nyitó:"));
    m_openRows[1] = &ch.computed(m_amountX, 8, m_amountW, kLine, [this](const ReportContext&) {
        return groupedForints(PztNyitoFt);
    });
    m_openRows[1]->alignRight();
    m_openRows[2] = &ch.label(0, 8 + kLine, 60, kLine, QStringLiteral("Bank nyitó:"));
    m_openRows[3] = &ch.computed(m_amountX, 8 + kLine, m_amountW, kLine,
                                 [this](const ReportContext&) { return groupedForints(BankNyitoFt); });
    m_openRows[3]->alignRight();
    // Once per run: the openings go to the income side.
    ch.onAfterPrint([this](ReportContext&) { totals.addOpenings(PztNyitoFt, BankNyitoFt); });
}

// Relies on amountColumns having already filled m_focsopSums for the main-group footer.
void KtgnforgReport::feedTotals()
{
    // The main-group footer's sums as they print, added as numbers.
    focsop->footer().onAfterPrint([this](ReportContext&) {
        // The sums are read after the footer prints, so they hold that main group's completed
        // totals.
        double s[4];
        for (int k = 0; k < 4; ++k)
            s[k] = m_focsopSums[k]->sumValue();
        totals.addFooter(s);
    });
}

// Lays out the summary top to bottom: grand totals at 1, the cash and bank closings at 6.5 and 11,
// a rule at 16, then optionally the closing money and finally the balance line. With closing money
// the balance sits at 21 and the band is 26.5 high; without it, at 16.5 and 22.
void KtgnforgReport::buildSummary(double rowsLeft, bool closingMoney)
{
    ReportBand& s = summary();
    QRBand5 = &s;
    // Running y offset; each row advances it by its line height plus any gap.
    double y = 1;
    s.label(0, y, rowsLeft, kLine, QStringLiteral(" Mindösszesen:")).setBold();
    for (int k = 0; k < 4; ++k)
        m_totalCells[k] =
            &s.label(m_amountX + k * m_amountW, y, m_amountW, kLine, QString()).alignRight().setBold();
    // Leaves 1 of space under the grand totals row.
    y += kLine + 1;
    m_closeRows[0] = &s.label(0, y, rowsLeft, kLine, QStringLiteral("Pénztár záró:"));
    m_closeRows[0]->setBold();
    m_closeRows[1] =
        &s.computed(m_amountX, y, m_amountW, kLine,
                    [this](const ReportContext&) { return groupedForints(PztZaroFt); });
    m_closeRows[1]->alignRight();
    y += kLine;
    m_closeRows[2] = &s.label(0, y, rowsLeft, kLine, QStringLiteral("Bank záró:"));
    m_closeRows[2]->setBold();
    m_closeRows[3] =
        &s.computed(m_amountX, y, m_amountW, kLine,
                    [this](const ReportContext&) { return groupedForints(BankZaroFt); });
    m_closeRows[3]->alignRight();
    y += kLine + 0.5;
    s.line(0, y, m_width, y);
    y += 0.5;
    // Only the portrait form passes true; otherwise m_money stays null.
    if (closingMoney) {
        m_money[0] = &s.label(0, y, rowsLeft, kLine, QStringLiteral("Záró pénzkészlet:"));
        m_money[0]->setBold();
        m_money[1] = &s.computed(m_amountX, y, m_amountW, kLine, [this](const ReportContext&) {
            return groupedForints(PztZaroFt + BankZaroFt);
        });
        m_money[1]->alignRight().setBold();
        y += kLine;
    }
    // Caption and cell get their texts at print time in finishSummary.
    m_balanceCaption = &s.label(0, y, rowsLeft, kLine, QString());
    m_balanceCaption->setBold();
    m_balanceCell = &s.label(m_amountX, y, m_amountW, kLine, QString());
    m_balanceCell->alignRight().setBold();
    // The band ends one line plus 1 below the balance row.
    s.setHeight(y + kLine + 1);
    finishSummary();
}

// The totals cells and the balance are filled just before the summary prints, once totals holds
// every main-group footer and the openings.
void KtgnforgReport::finishSummary()
{
    QRBand5->onBeforePrint([this](ReportContext&) {
        const QString mask = summaryMask();
        for (int k = 0; k < 4; ++k)
            m_totalCells[k]->setText(NumberFormat::formatFloat(mask, double(totals.column(k))));
        // The balance prints as an absolute value; its sign decides the column and the caption.
        const qint64 e = totals.EgyenlegOssz;
        m_balanceCell->setText(NumberFormat::formatFloat(mask, double(std::llabs(e))));
        QRectF g = m_balanceCell->geometry();
        // A negative balance moves the cell under the expense column. For example -1500 prints
        // 1500 there with the expense-side caption, while +1500 stays under income.
        g.moveLeft(e < 0 ? m_amountX + m_amountW : m_amountX);
        m_balanceCell->setGeometry(g);
        m_balanceCaption->setText(e < 0 ? QStringLiteral("Egyenleg - a kiadási oldal többlete:")
                                        : QStringLiteral("Egyenleg - a bevételi oldal többlete:"));
        return true;
    });
}

namespace {

// A group of the forms: bold header and footer lines at the indent, the footer with the
// four column sums.
ReportGroup& addKindGroup(Report& r, ReportValueFn key, const QString& field, double indent,
                          double nameWidth, const QString& suffix)
{
    // The group breaks on key but prints field. The indent nests the levels: 0, 2.6 and 5.3, with
    // detail text at 7.9.
    ReportGroup& g = r.addGroup(std::move(key));
    g.header(kLine).field(indent, 0, nameWidth - indent, kLine, field).setBold();
    g.footer(kLine + 1)
        .computed(indent, 0, nameWidth - indent, kLine,
                  [field, suffix](const ReportContext& c) { return footerName(c, field, suffix); })
        .setBold();
    return g;
}

// Group key: the row's raw value of one field.
ReportValueFn fieldKey(const QString& field)
{
    return [field](const ReportContext& c) { return c.value(field); };
}

} // namespace

// Portrait, with a 104 name area and four amount columns of 21 starting at 106.
TRptKtgnforg::TRptKtgnforg() : KtgnforgReport(false, 104)
{
    // Sits under the period line (22); the header grows to 33 to hold it.
    KtghLabel = &pageHeader().label(0, 27, m_width, 5, QString());
    KtghLabel->setVisible(false);
    pageHeader().setHeight(33);

    ReportBand& ch = columnHeader();
    ch.setFont(PageFont{QStringLiteral("Arial"), 8, true});
    ch.label(0, 0, m_amountX - 2, 8, QStringLiteral("Megnevezés"));
    Bevetel = &ch.label(m_amountX, 0, m_amountW, 8, QString());
    Kiadas = &ch.label(m_amountX + m_amountW, 0, m_amountW, 8, QString());
    ch.label(m_amountX + 2 * m_amountW, 0, m_amountW, 8, QStringLiteral("tájékoztató adatok"));
    ch.label(m_amountX + 3 * m_amountW, 0, m_amountW, 8, QStringLiteral("tájékoztató adatok"));
    finishColumnHeader(ch);

    const double nameW = m_amountX - 2;
    focsop = &addKindGroup(*this, fieldKey(QStringLiteral("FOCSOP")), QStringLiteral("FOCSOP"), 0,
                           nameW, QStringLiteral(" összesen:"));
    // Keying on main group plus group name makes a group name that repeats under another main
    // group still start a new group.
    csop = &addKindGroup(*this,
                         [](const ReportContext& c) {
                             return QVariant(c.text(QStringLiteral("FOCSOP"))
                                             + c.text(QStringLiteral("CSOP")));
                         },
                         QStringLiteral("CSOP"), 2.6, nameW, QStringLiteral(" összesen:"));
    ktgn = &addKindGroup(*this, fieldKey(QStringLiteral("KTGN")), QStringLiteral("KTGN"), 5.3,
                         nameW, QStringLiteral(" összesen:"));
    // All three footers get sums; amountColumns records only the main group's.
    for (ReportGroup* g : {focsop, csop, ktgn})
        amountColumns(g->footer(), true, true);
    feedTotals();

    ReportBand& d = detail(kLine);
    // Kept so setDetailField can replace the name column.
    m_detailName = &d.field(7.9, 0, nameW - 7.9, kLine, QStringLiteral("JOGNEV"));
    amountColumns(d, false, false);

    // Portrait summary includes the closing-money row.
    buildSummary(nameW, true);
    // Balances stay hidden until a caller turns them on.
    showBalances(false);
}

// Same mask as the amount columns.
QString TRptKtgnforg::summaryMask() const
{
    return QString(NumberFormat::kThousandSeparator) + QStringLiteral(",#");
}

// KTGFCS is loaded but hidden; it selects each row's amount column.
QVector<KtgnforgReport::FieldDef> TRptKtgnforg::fields() const
{
    return {{"FOCSOP", "Főcsoport", true},   {"CSOP", "Költségnem csoport", true},
            {"KTGN", "Költségnem", true},    {"JOGCIM", "Jogcím", true},
            {"KTGFCS", "KTGFCS", false},     {"EFT", "Összesen", true},
            {"JOGNEV", "JOGNEV", true}};
}

// Landscape, with a 171 name area and four amount columns of 26 starting at 173.
TRptKtgnforgtet::TRptKtgnforgtet() : KtgnforgReport(true, 171)
{
    ReportBand& ph = pageHeader();
    // Shows "MIND" until a caller sets a title; the cost-centre line goes below at 32 and the
    // header grows to 38.
    JogcimLabel = &ph.label(0, 27, m_width, 5, QStringLiteral("Jogcím: MIND"));
    KtghLabel = &ph.label(0, 32, m_width, 5, QString());
    KtghLabel->setVisible(false);
    ph.setHeight(38);

    ReportBand& ch = columnHeader();
    ch.setFont(PageFont{QStringLiteral("Arial"), 8, true});
    ch.label(0, 0, 18, 8, QStringLiteral("napló"));
    ch.label(19, 0, 20, 8, QStringLiteral("Dátum"));
    ch.label(40, 0, 30, 8, QStringLiteral("Bizonylatszám"));
    ch.label(71, 0, 98, 8, QStringLiteral("Szöveg"));
    Bevetel = &ch.label(m_amountX, 0, m_amountW, 8, QString());
    Kiadas = &ch.label(m_amountX + m_amountW, 0, m_amountW, 8, QString());
    ch.label(m_amountX + 2 * m_amountW, 0, m_amountW, 8, QStringLiteral("tájékoztató adatok"));
    ch.label(m_amountX + 3 * m_amountW, 0, m_amountW, 8, QStringLiteral("nem besorolt"));
    finishColumnHeader(ch);

    const double nameW = m_amountX - 2;
    focsop = &addKindGroup(*this, fieldKey(QStringLiteral("FOCSOP")), QStringLiteral("FOCSOP"), 0,
                           nameW, QStringLiteral(" összesen:"));
    // These groups break on the hidden KTGCS and KTG keys but print the CSOP and KTGN texts.
    csop = &addKindGroup(*this, fieldKey(QStringLiteral("KTGCS")), QStringLiteral("CSOP"), 2.6,
                         nameW, QStringLiteral(" összesen:"));
    ktgn = &addKindGroup(*this, fieldKey(QStringLiteral("KTG")), QStringLiteral("KTGN"), 5.3,
                         nameW, QStringLiteral(" összesen:"));
    // A fourth, innermost group per legal title, keyed on its id.
    jogcim = &addGroup(QStringLiteral("JOGCIMID"));
    jogcim->header(kLine)
        .computed(7.9, 0, nameW - 7.9, kLine,
                  [](const ReportContext& c) {
                      return QStringLiteral("Jogcím: ") + c.text(QStringLiteral("JOGNEV"));
                  })
        .setBold();
    jogcim->footer(kLine + 1)
        .computed(7.9, 0, nameW - 7.9, kLine,
                  [](const ReportContext& c) {
                      // The footer caption uses JOGCIM, unlike the header's JOGNEV, and ends in a
                      // trailing blank.
                      return footerName(c, QStringLiteral("JOGCIM"), QStringLiteral(" összesen: "));
                  })
        .setBold();
    // Sums on all four footers; only focsop's are recorded for the totals.
    for (ReportGroup* g : {focsop, csop, ktgn, jogcim})
        amountColumns(g->footer(), true, true);
    feedTotals();

    ReportBand& d = detail(kLine);
    d.field(0, 0, 18, kLine, QStringLiteral("NAPLO"));
    d.field(19, 0, 20, kLine, QStringLiteral("BIZDATUM"));
    d.field(40, 0, 30, kLine, QStringLiteral("BIZSZ"));
    // The text column; setDetailField can swap it for another field.
    m_detailName = &d.field(71, 0, 98, kLine, QStringLiteral("MGJ"));
    amountColumns(d, false, false);

    // No closing-money row in the landscape summary.
    buildSummary(nameW, false);
    showBalances(false);
}

// Same separator with a "#" mask, unlike the portrait form.
QString TRptKtgnforgtet::summaryMask() const
{
    return QString(NumberFormat::kThousandSeparator) + QStringLiteral("#");
}

// Lists the hidden key columns too, so openData shows only the visible ones but keeps every listed
// field in the column order.
QVector<KtgnforgReport::FieldDef> TRptKtgnforgtet::fields() const
{
    return {{"FOCSOP", "Főcsoport", true},  {"CSOP", "Költségnem csoport", true},
            {"KTGN", "Költségnem", true},   {"JOGCIM", "Jogcím", true},
            {"KTGFCS", "KTGFCS", false},    {"KTGCS", "KTGCS", false},
            {"KTG", "KTG", false},          {"JOGCIMID", "JOGCIMID", false},
            {"KTGFCS1", "KTGFCS1", false},  {"KTGCS1", "KTGCS1", false},
            {"KTG1", "KTG1", false},        {"JOGCIMID1", "JOGCIMID1", false},
            {"NJ", "NJ", true},             {"NAPLO", "Napló", true},
            {"BIZDATUM", "Biz.dátum", true}, {"BIZSZ", "Biz.szám", true},
            {"MGJ", "Megjegyzés", true},    {"EFT", "Összeg", true},
            {"JOGNEV", "JOGNEV", true}};
}
