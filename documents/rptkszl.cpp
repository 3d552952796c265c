/*
 * Prints one invoice from its stored head and item rows, as many numbered sheets as asked, each
 * sheet on pages of its own with its own totals and VAT summary. openData loads the items and the
 * per-rate VAT sums, and fills the summary labels once, before any prepare. SheetSource then
 * repeats the same item rows for every sheet, so the SHEET group breaks the pages. setSheets or
 * setSample set the sheet numbers and the copy texts before each prepare. printInvoice runs the
 * whole job: it reads how many sheets exist, prepares the report, shows the print setup, has the
 * stored procedure count the new sheets, and only then prints them.
 */
#include "documents/rptkszl.h"

#include "core/dataset.h"
#include "core/session.h"
#include "core/trydb.h"
#include "core/utils.h"
#include "core/workdate.h"
#include "documents/frmszlapld.h"
#include "platform/report/numberformat.h"
#include "reports/reportframe.h"
#include "reports/reportsource.h"

#include <QApplication>
#include <QSpinBox>

#include <cmath>

namespace {

// Width of the frame, the item table and the rules, in the same units as every coordinate below.
constexpr double kWidth = 195;
// Format patterns for NumberFormat: whole numbers for the amounts, two decimals for the quantity
// and the unit price.
const QString kWhole = QStringLiteral(",0");
const QString kTwoDec = QStringLiteral(",0.00");

// Every value of the head and the condominium is repeated on each item row.
const char* const kItemsSql =
    "Select F.BIZSZAM, t.tetel, F.HBBIZSZAM, F.SZAMLASZAM, "
    "CASE WHEN F.STORNO = 0 then '' else 'Helyesbített számla száma: '|| "
    "(select first 1 r.SZAMLASZAM from KISZLAF r where r.ID = F.HBID and r.THAZID = F.THAZID) "
    "end Hbszla, "
    "p.nev partner, RTRIM(p.irszam) ||' '|| p.varos Irvar, p.cim, f.szlakelt, f.szlatelj, "
    "f.fizhat, f.fm,fm.nev || case when f.nap = 0 then '' else ' '||f.nap||' nap' end fizmod, "
    "f.nap, f.partnerid,b.bankszam Pf, f.storno, f.nettoft nft, f.afaft aft, f.bruttoft bft,"
    "t.sor1, t.sor2, f.mgj, t.db, t.ar, t.nettoft tnft, t.afaft taft, t.bruttoft tbft,"
    "t.afakulcs afakey,f.prn,t.mgj tmgj, t.szj, t.me, h.nev hnev, h.irszam hir, h.varos hvar, "
    "h.utca||' '||h.haz hcim, h.adoszam, "
    "(select rovidnev from bankok where bankok.id = b.bankid) bnev,p.adoszam padoszam,"
    // The mark stored with the item prints; the VAT table's only where none is stored.
    "coalesce(nullif(t.afajel, ''), (select a.afajel from AFA a where a.ID = t.AFAID)) afajel "
    "from kiszlaf f inner join kiszlat t on f.bizszam = t.Bizszam and f.ev = t.ev and "
    "f.thazid = t.Thazid "
    "inner join thaz h on f.thazid = h.id inner join partnerek p on f.partnerid = p.id "
    "left join fizmod fm on f.fm = fm.kod left join sbv b on f.bnk=b.id "
    "Where f.bizszam = ? AND f.THAZID = ? and f.Ev = ? order by t.tetel";

// Binds in the same order as kItemsSql (number, condominium, year). Grouping by rate and by mark
// gives one row per distinct pair, so a rate with two marks yields two summary rows.
const char* const kVatSql =
    "Select AFAKULCS, AFAJEL, Sum(nettoft) nft, Sum(afaft) aft, Sum(Bruttoft) bft from ("
    "select t.AFAKULCS, coalesce(nullif(t.afajel, ''), (select a.afajel from AFA a where "
    "a.ID = t.AFAID)) AFAJEL, t.NETTOFT, t.AFAFT, t.BRUTTOFT from kiszlat t "
    "where t.bizszam = ? AND t.THAZID = ? and t.Ev = ?) "
    "group by AFAKULCS, AFAJEL order by AFAKULCS";

// Whole forints grouped by thousands, as the amounts of the items beside them.
QString whole(double v)
{
    return NumberFormat::formatFloat(kWhole, v);
}

// Display text of a field in the current row, used by the computed items below.
QString text(const ReportContext& c, const char* field)
{
    return c.text(QLatin1String(field));
}

} // namespace

// The item rows once for every sheet; SHEET is the sheet's number.
class TRptKszl::SheetSource : public ReportDataSource
{
public:
    // Wraps the item dataset without owning it; the dataset stays owned by TRptKszl::ds.
    explicit SheetSource(Dataset* ds) : m_items(ds) {}
    // Number printed on the first sheet; set by setSheets and setSample.
    int first = 1;
    int sheets = 1;

    // Every item row appears once per sheet: 4 items and 3 sheets give 12 rows.
    int rowCount() const override { return m_items.rowCount() * sheets; }
    QVariant value(int row, const QString& field) const override
    {
        // Dividing the row by the item count picks the sheet: with first 2 and 4 items, row 5 is
        // sheet 2 + 5/4 = 3. The max with 1 keeps an empty dataset from dividing by zero.
        if (field == QLatin1String("SHEET"))
            return first + row / std::max(1, m_items.rowCount());
        return m_items.value(itemRow(row), field);
    }
    QString displayText(int row, const QString& field) const override
    {
        if (field == QLatin1String("SHEET"))
            return value(row, field).toString();
        return m_items.displayText(itemRow(row), field);
    }
    void setCurrentRow(int row) override { m_items.setCurrentRow(itemRow(row)); }

private:
    // Negative rows pass through unchanged; other rows wrap round the items, so row 5 with 4 items
    // is item row 1.
    int itemRow(int row) const { return row < 0 ? row : row % std::max(1, m_items.rowCount()); }
    DatasetReportSource m_items;
};

// Lays out every band at fixed coordinates; openData binds the data later and setSheets sets the
// sheet numbers.
TRptKszl::TRptKszl()
    : ds(std::make_unique<Dataset>()), afa(std::make_unique<Dataset>()),
      m_source(std::make_unique<SheetSource>(ds.get()))
{
    setTitle(QStringLiteral("SZÁMLA"));
    page().setA4(false);
    page().top = 10;
    page().bottom = 10;
    page().left = 8;
    page().right = 7;
    setPrintIfEmpty(true);
    setFirstPageHeader(true);
    setLastPageFooter(true);
    // The report reads the sheet-expanding source, never ds directly, so the SHEET group sees the
    // repeated rows.
    setDataSource(m_source.get());
    setFont(PageFont::of(9));
    const PageFont caption = PageFont::of(7);
    const PageFont boldFont = PageFont::of(9, true);

    // Page header: title, the frame with seller and buyer, the remark and the box row.
    ReportBand& ph = pageHeader(83.3);
    Cim = &ph.label(0, 0.3, kWidth, 7, title());
    Cim->setFontSize(14).setBold().alignCenter();
    ph.rect(0, 7.4, kWidth, 75.9);
    ph.line(93.5, 7.4, 93.5, 46.5);
    ph.line(0, 46.5, kWidth, 46.5);
    ph.line(0, 62.5, kWidth, 62.5);
    ph.line(0, 70.0, kWidth, 70.0);
    for (double x : {45.3, 72.5, 100.3, 119.6, 162.9})
        ph.line(x, 70.0, x, 83.3);
    ph.setFont(caption);
    ph.label(1.3, 8.0, 30, 3.3, QStringLiteral("Szállító:"));
    ph.label(94.5, 8.0, 30, 3.3, QStringLiteral("Vevő:"));
    ph.label(1.3, 28.8, 10, 3.5, QStringLiteral("cím:"));
    ph.label(94.5, 28.8, 10, 3.5, QStringLiteral("cím:"));
    ph.label(1.3, 36.8, 10, 3.5, QStringLiteral("bank:"));
    ph.label(1.3, 41.0, 10.5, 3.5, QStringLiteral("adószám:"));
    ph.label(94.5, 41.0, 11, 3.5, QStringLiteral("Adószám:"));
    ph.label(1.3, 47.9, 13.5, 3.5, QStringLiteral("Megjegyzés:"));
    ph.label(1.3, 70.3, 43, 3.3, QStringLiteral("Fizetési mód"));
    ph.label(46.6, 70.3, 25, 3.3, QStringLiteral("Teljesítés időpontja"));
    ph.label(73.8, 70.3, 26, 3.3, QStringLiteral("Számla kelte"));
    ph.label(101.6, 70.3, 18, 3.3, QStringLiteral("Fizetési határidő"));
    ph.label(120.9, 70.3, 41, 3.3, QStringLiteral("Példányszám"));
    ph.label(164.3, 70.3, 28.6, 3.3, QStringLiteral("Számla sorszáma")).alignRight();
    ph.setFont(PageFont::of(9));
    ph.field(11.9, 11.6, 80, 8, QStringLiteral("HNEV")).setBold().setWordWrap();
    ph.computed(11.9, 23.5, 80, 4, [](const ReportContext& c) {
        return text(c, "HIR") + QLatin1Char(' ') + text(c, "HVAR");
    });
    ph.field(11.9, 28.8, 80, 4, QStringLiteral("HCIM"));
    ph.computed(11.9, 36.8, 80, 4, [](const ReportContext& c) {
        // The bank's short name, then the account number cut into groups of eight, e.g.
        // "12345678-87654321".
        return text(c, "BNEV") + QLatin1Char(' ') + grouped(text(c, "PF"), {8, 8, 8});
    });
    ph.computed(11.9, 41.0, 80, 4,
                [](const ReportContext& c) { return grouped(text(c, "ADOSZAM"), {8, 1, 2}); });
    ph.field(105.8, 11.6, 88, 8, QStringLiteral("PARTNER")).setBold().setWordWrap();
    ph.field(105.8, 23.5, 88, 4, QStringLiteral("IRVAR"));
    ph.field(105.8, 28.8, 88, 4, QStringLiteral("CIM"));
    ph.computed(105.8, 41.0, 88, 4,
                [](const ReportContext& c) { return grouped(text(c, "PADOSZAM"), {8, 1, 2}); });
    ph.field(15.1, 47.9, 176, 12, QStringLiteral("MGJ")).setWordWrap();
    // Empty on an ordinary invoice; on a storno it names the invoice it corrects (Hbszla in
    // kItemsSql).
    ph.field(14.0, 64.3, 170, 4, QStringLiteral("HBSZLA")).setBold();
    ph.field(1.3, 76.7, 43, 4, QStringLiteral("FIZMOD"));
    ph.field(46.6, 76.7, 25, 4, QStringLiteral("SZLATELJ"));
    ph.field(73.8, 76.7, 26, 4, QStringLiteral("SZLAKELT"));
    ph.field(101.6, 76.7, 18, 4, QStringLiteral("FIZHAT"));
    // The number of copies made, taken from m_count; a sample instead says it may not be issued.
    ksz = &ph.computed(120.9, 73.8, 41, 4, [this](const ReportContext&) {
        return m_sample ? QStringLiteral("Nem adható ki!")
                        : QStringLiteral("Készült %1 példányban").arg(m_count);
    });
    // Sheet 1 is the original and every other number is a copy; a sample sheet prints only MINTA.
    pld = &ph.computed(120.9, 78.1, 41, 4, [this](const ReportContext& c) {
        if (m_sample)
            return QStringLiteral("MINTA!");
        const int sheet = c.value(QStringLiteral("SHEET")).toInt();
        return QString::number(sheet)
               + (sheet == 1 ? QStringLiteral(". példány (eredeti)")
                             : QStringLiteral(". példány (másolat)"));
    });
    pld->setBold();
    ph.field(164.3, 76.7, 28.6, 4, QStringLiteral("SZAMLASZAM")).alignRight().setBold();

    // Column header: the item table's captions in a frame.
    ReportBand& ch = columnHeader(8.5);
    ch.setFont(PageFont::of(6.5));
    ch.rect(0, 0, kWidth, 8.5);
    struct Col
    {
        double from, to;
        const char* text;
    };
    // Column edges as from/to; each caption is inset by 0.3 on both sides.
    const Col cols[] = {{0, 5.5, "Ssz."},
                        {5.5, 72, "Termék (szolgáltatás) megnevezése, besorolási száma, "
                                  "egyéb jellemzői"},
                        {72, 84, "SZJ/VTF"},
                        {84, 100, "Mennyiség"},
                        {100, 110, "Egység"},
                        {110, 128.5, "Egységár"},
                        {128.5, 147.5, "Értéke ÁFA nélkül"},
                        {147.5, 154.2, "ÁFA %"},
                        {154.2, 171, "ÁFA értéke"},
                        {171, kWidth, "Értéke ÁFA-val  növelten"}};
    for (const Col& c : cols) {
        // The frame's left edge already draws the border of the first column.
        if (c.from > 0)
            ch.line(c.from, 0, c.from, 8.5);
        ch.label(c.from + 0.3, 0.3, c.to - c.from - 0.6, 8, QString::fromUtf8(c.text))
            .alignCenter()
            .setWordWrap();
    }

    // A sheet per group: each starts on a page of its own and ends with the totals.
    ReportGroup& sheet = addGroup(QStringLiteral("SHEET"));
    // Each new SHEET value starts a new page, so every copy begins on a page of its own and gets
    // its own footer totals.
    sheet.setNewPage(true);

    ReportBand& d = detail(11.9);
    // The item number is padded to two digits: 3 prints as "03.".
    d.computed(0, 0.3, 5.0, 3.7, [](const ReportContext& c) {
         return QStringLiteral("%1.").arg(c.value(QStringLiteral("TETEL")).toInt(), 2, 10,
                                          QLatin1Char('0'));
     }).alignRight();
    d.field(5.8, 0.3, 66, 3.7, QStringLiteral("SOR1"));
    d.field(5.8, 4.0, 66, 3.7, QStringLiteral("SOR2"));
    d.field(5.8, 7.7, 66, 3.7, QStringLiteral("TMGJ"));
    d.field(72.5, 0.3, 11.3, 3.7, QStringLiteral("SZJ"));
    d.field(84.3, 0.3, 15.4, 3.7, QStringLiteral("DB"), kTwoDec).alignRight();
    d.field(100.5, 0.3, 9.3, 3.7, QStringLiteral("ME"));
    d.field(110.3, 0.3, 18, 3.7, QStringLiteral("AR"), kTwoDec).alignRight();
    d.field(128.8, 0.3, 18.3, 3.7, QStringLiteral("TNFT"), kWhole).alignRight();
    // The VAT mark stands in the "ÁFA %" column; the query falls back to the VAT table's mark when
    // none is stored.
    d.field(147.7, 0.3, 6, 3.7, QStringLiteral("AFAJEL")).alignRight();
    d.field(154.5, 0.3, 16.2, 3.7, QStringLiteral("TAFT"), kWhole).alignRight();
    d.field(171.3, 0.3, 23.1, 3.7, QStringLiteral("TBFT"), kWhole).alignRight();

    // The sheet's totals, the amount in words and the VAT summary.
    ReportBand& s = sheet.footer(42.3);
    s.line(0, 0.3, kWidth, 0.3);
    s.label(5.8, 1.0, 40, 4, QStringLiteral("Összesen:")).setBold();
    // The sums run over the sheet group, so each copy totals only its own item rows.
    s.sum(128.8, 1.0, 18.3, 4, QStringLiteral("TNFT"), kWhole).alignRight().setBold();
    s.sum(154.5, 1.0, 16.2, 4, QStringLiteral("TAFT"), kWhole).alignRight().setBold();
    s.sum(171.3, 1.0, 23.1, 4, QStringLiteral("TBFT"), kWhole).alignRight().setBold();
    // BFT is the head's gross total, repeated on every row, so any row gives the same words.
    szam = &s.computed(5.8, 5.0, 188, 4, [](const ReportContext& c) {
        return amountLine(c.number(QStringLiteral("BFT")));
    });
    s.label(82.3, 13.2, 26, 4, QStringLiteral("ÁFA összesítés")).setFont(boldFont);
    s.label(110.3, 13.2, 18, 4, QStringLiteral("ÁFA %"));
    s.label(128.8, 13.2, 18.3, 4, QStringLiteral("Nettó érték")).alignRight();
    s.label(150, 13.2, 20.7, 4, QStringLiteral("ÁFA érték")).alignRight();
    s.label(171.3, 13.2, 23.1, 4, QStringLiteral("Bruttó érték")).alignRight();
    s.line(82.3, 17.5, kWidth, 17.5);
    // Three fixed rows for the VAT summary; fillVatSummary fills them and moves the closing line
    // and the totals up when there are fewer rates.
    const double rowsY[3] = {18.0, 21.7, 25.4};
    for (int r = 0; r < 3; ++r) {
        m_vat[r][0] = &s.label(110.3, rowsY[r], 18, 3.7, QString());
        m_vat[r][1] = &s.label(128.8, rowsY[r], 18.3, 3.7, QString()).alignRight();
        m_vat[r][2] = &s.label(150, rowsY[r], 20.7, 3.7, QString()).alignRight();
        m_vat[r][3] = &s.label(171.3, rowsY[r], 23.1, 3.7, QString()).alignRight();
    }
    m_vatLine = &s.line(82.3, 29.7, kWidth, 29.7);
    m_vatSumCaption = &s.label(82.3, 30.2, 26, 4, QStringLiteral("Összesen:"));
    m_vatSumCaption->setBold();
    m_vatSum[0] = &s.label(128.8, 30.2, 18.3, 4, QString()).alignRight().setBold();
    m_vatSum[1] = &s.label(150, 30.2, 20.7, 4, QString()).alignRight().setBold();
    m_vatSum[2] = &s.label(171.3, 30.2, 23.1, 4, QString()).alignRight().setBold();

    // Page footer: the signature, and the version under it.
    ReportBand& pf = pageFooter(30.2);
    pf.line(110.6, 20.0, 179.4, 20.0);
    pf.label(110.6, 20.5, 68.8, 4, QStringLiteral("Aláírás")).alignCenter();
    ReportBand& ver = pf.addChild(10.6);
    ReportItem& version = ver.label(148.2, 3.2, kWidth - 148.2, 4, QString());
    version.setFontSize(7).alignRight();
    ReportFrame::bindVersionLabel(*this, version);
}

TRptKszl::~TRptKszl() = default;

// Both queries take the invoice number, the condominium and the year, in that order. The VAT
// labels are filled here and not at print time, so openData must run before prepare.
void TRptKszl::openData(int thazId, int ev, int bizszam)
{
    ds->setSql(QString::fromUtf8(kItemsSql), {bizszam, thazId, ev});
    ds->open();
    afa->setSql(QString::fromUtf8(kVatSql), {bizszam, thazId, ev});
    afa->open();
    fillVatSummary();
    // The title depends on the loaded head, so it is set only after the open.
    const QString t = isStorno() ? QStringLiteral("STORNÓ SZÁMLA") : QStringLiteral("SZÁMLA");
    setTitle(t);
    Cim->setText(t);
}

bool TRptKszl::isStorno() const
{
    // An empty result counts as not storno; only the value 1 marks a storno.
    return !ds->isEmpty() && ds->value(0, QStringLiteral("STORNO")).toInt() == 1;
}

// A first below 1 is raised to 1, and a last before first still yields one sheet: setSheets(3, 2,
// …) prints only sheet 3. count only feeds the copy-count text.
void TRptKszl::setSheets(int first, int last, int count)
{
    m_sample = false;
    m_source->first = std::max(1, first);
    m_source->sheets = std::max(1, last - m_source->first + 1);
    m_count = count;
}

// One sheet, numbered 1, whose copy fields print the sample texts.
void TRptKszl::setSample()
{
    m_sample = true;
    m_source->first = 1;
    m_source->sheets = 1;
}

void TRptKszl::fillVatSummary()
{
    // Up to three rates in rate order; further rates neither show nor count.
    const double rowsY[4] = {18.0, 21.7, 25.4, 29.1};
    double sums[3] = {0, 0, 0};
    // With two rates n is 2: rows 0 and 1 are filled, row 2 is blanked, and only the two filled
    // rows add to the totals.
    const int n = std::min(3, afa->rowCount());
    for (int r = 0; r < 3; ++r) {
        const bool on = r < n;
        m_vat[r][0]->setText(on ? afa->value(r, QStringLiteral("AFAJEL")).toString()
                                : QString());
        const char* fields[3] = {"NFT", "AFT", "BFT"};
        for (int k = 0; k < 3; ++k) {
            const double v = on ? afa->value(r, QLatin1String(fields[k])).toDouble() : 0;
            sums[k] += v;
            m_vat[r][k + 1]->setText(on ? whole(v) : QString());
        }
    }
    // The closing line and the totals stand right under the last line used (the line
    // 2 points above the row).
    const double y = n == 3 ? 30.2 : rowsY[n];
    auto move = [](ReportItem* it, double top) {
        QRectF g = it->geometry();
        g.moveTop(top);
        it->setGeometry(g);
    };
    // With one rate y is 21.7, so the line sits at 21.2 and the totals at 21.7. With no rate they
    // move up to 18.0; with three they stay at 30.2, as laid out in the constructor.
    const double lineY = y - 0.5;
    m_vatLine->setGeometry(QRectF(QPointF(82.3, lineY), QPointF(kWidth, lineY)));
    move(m_vatSumCaption, y);
    for (int k = 0; k < 3; ++k) {
        move(m_vatSum[k], y);
        m_vatSum[k]->setText(whole(sums[k]));
    }
}

// One "mark|net|VAT|gross" string per filled summary row; rows with empty net text, the unused
// ones, are left out.
QStringList TRptKszl::vatLines() const
{
    QStringList out;
    for (const auto& row : m_vat) {
        if (row[1]->text().isEmpty())
            continue;
        out << QStringList{row[0]->text(), row[1]->text(), row[2]->text(), row[3]->text()}.join(
            QLatin1Char('|'));
    }
    return out;
}

// The three totals joined as "net|VAT|gross".
QString TRptKszl::vatTotals() const
{
    return QStringList{m_vatSum[0]->text(), m_vatSum[1]->text(), m_vatSum[2]->text()}.join(
        QLatin1Char('|'));
}

// A negative gross is put into words from its absolute value, with "mínusz " in front.
QString TRptKszl::amountLine(double gross)
{
    const QString words = gross < 0 ? QStringLiteral("mínusz ") + AmountInWords(-gross)
                                    : AmountInWords(gross);
    return QStringLiteral("Azaz: ") + words + QStringLiteral(" Ft.");
}

// Cuts the digits into consecutive pieces of the given sizes and joins them with '-'. A shorter
// string gives empty pieces: "12345678" with {8, 8, 8} first becomes "12345678--", and the loop
// below trims it.
QString TRptKszl::grouped(const QString& digits, const QList<int>& sizes)
{
    QStringList parts;
    int at = 0;
    for (int n : sizes) {
        parts << digits.mid(at, n);
        at += n;
    }
    QString out = parts.join(QLatin1Char('-'));
    // A shorter number (a 16-digit account) leaves no dangling separator.
    while (out.endsWith(QLatin1Char('-')))
        out.chop(1);
    return out;
}

namespace KszlPrint {

// Returns true only when sheets were sent to print; a database error, a cancelled setup or a
// failed count all return false.
bool printInvoice(QWidget* parent, int thazId, int ev, int bizszam)
{
    Session& s = Session::conn();
    // PRN is the number of sheets printed so far; 0 means the invoice has never been printed.
    const int prn = s.scalar(QStringLiteral("select PRN from KISZLAF where THAZID = ? and EV = ? "
                                            "and BIZSZAM = ?"),
                             {thazId, ev, bizszam})
                        .toInt();
    int copies = 1;
    // Only a first print asks how many copies; a reprint makes exactly one copy, since copies
    // stays 1.
    if (prn == 0) {
        TfrmSzlaPld d(parent);
        d.exec();
        copies = d.SpinEdit1->value();
    }

    TRptKszl rpt;
    installReportFormats();
    // The wait cursor is restored on both the error path and the normal path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::shared_ptr<PreparedReport> rep;
    try {
        rpt.openData(thazId, ev, bizszam);
        rpt.setPrintDate(WorkDate::now());
        // On a first print the sheets are 1..copies. On a reprint with PRN 3 there is a single
        // sheet numbered 4, marked as a copy. These numbers serve the setup dialog only; the final
        // ones come from KSZL_PLD.
        if (prn == 0)
            rpt.setSheets(1, copies, copies);
        else
            rpt.setSheets(prn + 1, prn + 1, prn + 1);
        rep = rpt.prepare();
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        showDbError(parent, e);
        return false;
    }
    QApplication::restoreOverrideCursor();

    if (!ReportFrame::printSetup(parent, *rep)) {
        // A sample only: nothing is counted.
        rpt.setSample();
        // A cancelled setup still shows the invoice, as a sample with nothing counted.
        ReportFrame::preview(parent, rpt.prepare());
        return false;
    }

    // The copy numbers are taken before anything prints, so a sheet on paper is always
    // counted; when they cannot be taken nothing prints.
    int newPrn = 0;
    // KSZL_PLD runs inside a transaction and returns NEWPRN, the count after these sheets. If it
    // fails, tryDb returns false and nothing prints.
    if (!tryDb(parent, [&] {
            Transaction tr;
            newPrn =
                s.callProc(QStringLiteral("KSZL_PLD"),
                           {{"THAZID", thazId}, {"EV", ev}, {"ID", bizszam}, {"PLDSZ", copies}})
                    .value(QStringLiteral("NEWPRN"))
                    .toInt();
            tr.commit();
        }))
        return false;

    // The sheets are the last ones counted: a first print of 2 copies with NEWPRN 2 gives sheets
    // 1..2, and a reprint with NEWPRN 4 gives sheet 4.
    rpt.setSheets(newPrn - copies + 1, newPrn, newPrn);
    // The printer chosen in the setup belongs to the first prepared report. The sheet numbers
    // changed, so the report is prepared again and the settings are copied onto it.
    const ReportPrinterSettings settings = rep->printer;
    std::shared_ptr<PreparedReport> sheets = rpt.prepare();
    sheets->printer = settings;
    ReportFrame::printPrepared(parent, *sheets);
    return true;
}

} // namespace KszlPrint
