/*
 * Builds the postal cheque forms and the A4 charge statements. The cheque-sized forms share one
 * constructor that places thirteen boxes from a CsekkLayout on a 210 x 106 mm page with no
 * margins. Their subclasses differ only in layout, row source and the field that holds the amount.
 * The A4 form prints one page per payer group: a header filled from the condominium row read in
 * load(), two sub-details linked to the payer by four keys, and a cheque footer pinned to the
 * bottom. load() must run before printing, since it fills the header strings and all three
 * datasets.
 */
#include "reports/rptcsekk.h"

#include "core/dataset.h"
#include "core/session.h"
#include "core/utils.h"
#include "platform/report/numberformat.h"
#include "reports/csekk.h"

namespace
{

// One text line's height in mm; at() also uses it as the wrap threshold, so boxes taller than two
// lines wrap.
constexpr double kLine = 4.5;

// Positions on the pre-printed cheques.
const CsekkLayout kCsekk{
    {16.9, 10.1, 44.2, kLine}, {82.0, 10.1, 44.2, kLine}, {6.3, 18.5, 51.1, 11.4},
    {71.4, 18.5, 76.2, 11.4},  {36.0, 35.7, 23.5, kLine}, {4.2, 56.9, 53.2, kLine},
    {4.0, 63.0, 42.9, kLine},  {4.2, 73.0, 8.7, kLine},   {4.2, 67.7, 53.2, 13.0},
    {141.8, 56.9, 67.2, kLine}, {141.6, 63.0, 56.9, kLine}, {141.8, 73.0, 8.7, kLine},
    {141.8, 67.7, 67.2, 13.0}};
// Layout of the single cheque: its zero widths for the amounts and the reference make at() size
// those boxes to their text.
const CsekkLayout kCsekke{
    {16.9, 10.1, 0, kLine},     {82.0, 10.1, 0, kLine},     {6.3, 18.5, 51.1, 11.4},
    {71.4, 18.5, 76.2, 11.4},   {36.0, 35.7, 0, kLine},     {4.2, 56.9, 53.2, kLine},
    {4.2, 63.0, 42.9, kLine},   {4.2, 73.0, 19.1, kLine},   {4.2, 67.7, 53.2, kLine},
    {141.8, 56.9, 67.2, kLine}, {141.8, 63.0, 66.9, kLine}, {141.8, 73.0, 20.9, kLine},
    {141.8, 67.7, 53.2, kLine}};
// Layout of the period cheques, used by Trepcsekksok.
const CsekkLayout kCsekksok{
    {16.9, 10.1, 46.0, kLine},  {82.0, 10.1, 46.0, kLine},  {6.3, 18.5, 51.1, 11.4},
    {71.4, 18.5, 76.2, 11.4},   {33.9, 35.7, 23.5, kLine},  {4.2, 56.9, 53.2, kLine},
    {16.1, 62.7, 41.3, kLine},  {4.2, 62.7, 10.8, kLine},   {4.2, 66.9, 53.2, 14.3},
    {141.8, 56.9, 67.2, kLine}, {154.0, 63.5, 55.0, kLine}, {141.8, 63.5, 10.8, kLine},
    {141.8, 68.3, 67.2, 13.0}};

// Format string handed to the money cells of the meter section and to their total.
const QString kDecimals = QStringLiteral(".00");

// Font of every form here; not bold unless asked.
PageFont arial(double size = 10, bool bold = false)
{
    PageFont f;
    f.family = QStringLiteral("Arial");
    f.size = size;
    f.bold = bold;
    return f;
}

// Frames the default number text: an amount whose default text is "12 500" becomes "***12 500***".
QString stars(const QVariant& amount)
{
    return QStringLiteral("***") + NumberFormat::defaultText(amount) + QStringLiteral("***");
}

// Reads the named field at print time and drops its trailing spaces.
ReportValueFn fieldText(const QString& field)
{
    return [field](const ReportContext& c) { return QVariant(TrimRightSpaces(c.text(field))); };
}

ReportItem& at(ReportBand& b, const QRectF& r, ReportValueFn fn)
{
    ReportItem& it = b.computed(r.x(), r.y(), r.width(), r.height(), std::move(fn));
    if (r.width() <= 0)
        it.setAutoSize();
    if (r.height() > 2 * kLine - 0.1)
        it.setWordWrap();
    return it;
}

} // namespace

TrepcsekkBase::TrepcsekkBase(const CsekkLayout& l, ReportDataSource* source,
                             const QString& amountField)
{
    setTitle(QStringLiteral("Csekk"));
    // Cheque paper size with every margin zero, so layout coordinates count from the sheet's
    // corner.
    page().setCustom(210.0, 106.0);
    page().left = page().top = page().right = page().bottom = 0;
    setDataSource(source);
    setPrintIfEmpty(true);
    setFont(arial());
    // One detail band per row, 104 mm high on the 106 mm page, so each source row fills one
    // cheque.
    ReportBand& d = detail(104.0);
    // Both lambdas read m_blank through this at print time, so setBlank() after construction still
    // takes effect. An empty amountField prints the row's FIG text as it stands, which Trepcsekke
    // has already framed; otherwise the amount field is framed by stars().
    const auto figures = [this, amountField](const ReportContext& c) {
        if (m_blank)
            return QVariant(QString());
        return QVariant(amountField.isEmpty() ? c.text(QStringLiteral("FIG"))
                                              : stars(c.value(amountField)));
    };
    const auto words = [this](const ReportContext& c) {
        return QVariant(m_blank ? QString() : c.text(QStringLiteral("BETUVEL")));
    };
    at(d, l.figures1, figures);
    at(d, l.figures2, figures);
    at(d, l.words1, words);
    at(d, l.words2, words);
    // The payee reference comes from SZAMLASZAM; the same four address fields fill both halves.
    at(d, l.ref, fieldText(QStringLiteral("SZAMLASZAM")));
    at(d, l.name1, fieldText(QStringLiteral("NEV")));
    at(d, l.town1, fieldText(QStringLiteral("VAROS")));
    at(d, l.zip1, fieldText(QStringLiteral("IRSZ")));
    at(d, l.street1, fieldText(QStringLiteral("CIM")));
    at(d, l.name2, fieldText(QStringLiteral("NEV")));
    at(d, l.town2, fieldText(QStringLiteral("VAROS")));
    at(d, l.zip2, fieldText(QStringLiteral("IRSZ")));
    at(d, l.street2, fieldText(QStringLiteral("CIM")));
}

// One-month rows: the amount comes from ELOIRTFT.
Trepcsekk::Trepcsekk(Dataset* rows)
    : TrepcsekkBase(kCsekk, &m_source, QStringLiteral("ELOIRTFT")), m_source(rows)
{
}

// Period rows: the amount comes from OSSZEG.
Trepcsekksok::Trepcsekksok(Dataset* rows)
    : TrepcsekkBase(kCsekksok, &m_source, QStringLiteral("OSSZEG")), m_source(rows)
{
}

// A one-row source whose columns carry the names the base constructor reads; the empty amount
// field selects the FIG column.
Trepcsekke::Trepcsekke(const Values& v)
    : TrepcsekkBase(kCsekke, &m_source, QString()),
      m_source({QStringLiteral("FIG"), QStringLiteral("BETUVEL"), QStringLiteral("SZAMLASZAM"),
                QStringLiteral("NEV"), QStringLiteral("VAROS"), QStringLiteral("CIM"),
                QStringLiteral("IRSZ")})
{
    // Values must follow the column order above: the dialog's title lands in SZAMLASZAM and prints
    // as the payee reference, and town, street and zip go to VAROS, CIM and IRSZ. An amount text
    // of "5 000" is stored as "***5 000***".
    m_source.addRow({QStringLiteral("***") + v.amountText + QStringLiteral("***"), v.words,
                     v.title, v.name, v.town, v.street, v.zip});
}

// The three datasets are declared before their sources in the class, so they exist when the
// sources take their pointers.
TrepcsekkA4::TrepcsekkA4(bool withStars, const QString& nameLine, bool nameBold)
    : m_payers(std::make_unique<Dataset>()), m_charges(std::make_unique<Dataset>()),
      m_meters(std::make_unique<Dataset>()), m_payerSource(m_payers.get()),
      m_chargeSource(m_charges.get()), m_meterSource(m_meters.get())
{
    setTitle(QStringLiteral("Közösköltség előirányzat"));
    page().setA4();
    page().top = page().bottom = 10;
    page().left = page().right = 5;
    setDataSource(&m_payerSource);
    setPrintIfEmpty(true);
    setFont(arial());
    // Content width, used for the centred titles, the frames and the right-hand cheque boxes.
    const double width = page().contentWidth();

    // Every payer on a page of its own.
    ReportGroup& payer = addGroup([](const ReportContext& c) {
        // Joins the condominium, unit, resident and month with '|', so the same person in two
        // months or two units opens two groups and two pages; the separator keeps 1|23 and 12|3
        // apart.
        return QVariant(c.text(QStringLiteral("THAZID")) + QLatin1Char('|') +
                        c.text(QStringLiteral("ALBID")) + QLatin1Char('|') +
                        c.text(QStringLiteral("LAKOID")) + QLatin1Char('|') +
                        c.text(QStringLiteral("THO")));
    });
    payer.setNewPage(true);
    ReportBand& h = payer.header(29.6);
    // The condominium lines read the members load() fills; before load() they are empty.
    h.computed(2.1, 2.1, 120, kLine, [this](const ReportContext&) { return m_thazName; })
        .setBold()
        .setUnderline();
    h.computed(2.1, 7.1, 120, kLine, [this](const ReportContext&) { return m_thazTown; });
    h.computed(2.1, 11.9, 120, kLine, [this](const ReportContext&) { return m_thazStreet; });
    h.label(0, 6.3, width, 6, QStringLiteral("Közösköltség előirányzat"))
        .setFontSize(14)
        .setBold()
        .alignCenter();
    // Month caption built by Csekk::monthTitle from THO, followed by ". havi előírások".
    h.computed(0, 12.7, width, kLine, [](const ReportContext& c) {
         return QVariant(Csekk::monthTitle(c.text(QStringLiteral("THO"))) +
                         QStringLiteral(". havi előírások"));
     }).alignCenter();
    h.label(163.0, 2.1, 13, kLine, QStringLiteral("Készült:"));
    h.system(176.5, 2.1, 23.5, kLine, SysData::Date);
    h.label(2.1, 18.5, 31, kLine, QStringLiteral("Lakó neve - Címe:")).setBold();
    // A nameLine given by the subclass replaces the row's name and address on every page; without
    // it the row's NEV and CIM, each trimmed at the right, are joined by " - ".
    h.computed(33.9, 18.5, width - 33.9, kLine, [nameLine](const ReportContext& c) {
         if (!nameLine.isEmpty())
             return QVariant(nameLine);
         return QVariant(TrimRightSpaces(c.text(QStringLiteral("NEV"))) + QStringLiteral(" - ") +
                         TrimRightSpaces(c.text(QStringLiteral("CIM"))));
     }).setBold(nameBold);
    h.rect(0, 23.8, width, 5.8);
    h.label(2.1, 24.6, 60, kLine, QStringLiteral("Előírás tipusa")).setBold();
    h.label(99.5, 24.6, 40, kLine, QStringLiteral("Számlaszám")).setBold();
    h.label(141.8, 24.6, 30, kLine, QStringLiteral("Összeg")).setBold();
    h.label(175.7, 24.6, 24, kLine, QStringLiteral("Fiz.hat.idő")).setBold();

    // A zero-height detail: the payer row itself prints nothing, the group header, sub-details and
    // footer carry the sheet.
    detail(0);

    // Charge lines follow the payer row whose THAZID, ALBID, LAKOID and THO equal the same columns
    // of the charge row; the footer totals their OSSZEG.
    ReportSubDetail& charges = addSubDetail(&m_chargeSource);
    const QStringList payerKeys{QStringLiteral("THAZID"), QStringLiteral("ALBID"),
                                QStringLiteral("LAKOID"), QStringLiteral("THO")};
    charges.setLink(payerKeys, payerKeys);
    ReportBand& cl = charges.detail(5.6);
    cl.field(2.1, 0.5, 20.4, kLine, QStringLiteral("JOGCIMNEV"));
    cl.field(99.5, 0.5, 40, kLine, QStringLiteral("SZAMLASZAM"));
    cl.field(139.7, 0.5, 14.6, kLine, QStringLiteral("OSSZEG")).alignRight();
    cl.label(154.5, 0.5, 6, kLine, QStringLiteral("Ft"));
    cl.field(175.7, 0.5, 24, kLine, QStringLiteral("FIZHAT"));
    ReportBand& ct = charges.footer(6.1);
    ct.label(2.1, 0.8, 30, kLine, QStringLiteral("Összesen:")).setBold();
    ct.sum(130.2, 0.8, 24.1, kLine, QStringLiteral("OSSZEG")).alignRight().setBold();
    ct.label(154.5, 0.8, 6, kLine, QStringLiteral("Ft"));

    // The meter section only for a payer with readings in the month.
    ReportSubDetail& meters = addSubDetail(&m_meterSource);
    // Meter rows name the unit column ALB_ID, so the link maps the payer's ALBID onto it; the
    // other three keys share their names.
    meters.setLink(payerKeys, {QStringLiteral("THAZID"), QStringLiteral("ALB_ID"),
                               QStringLiteral("LAKOID"), QStringLiteral("THO")});
    ReportBand& mh = meters.header(13.2);
    mh.rect(0, 0, width, 12.4);
    mh.label(0, 0.8, width, 6, QStringLiteral("Mérőóraállás összesítő"))
        .setFontSize(14)
        .setBold()
        .alignCenter();
    mh.label(2.1, 7.4, 60, kLine, QStringLiteral("Mérőóra neve (gyári száma)")).setBold();
    mh.label(65.6, 7.4, 20, kLine, QStringLiteral("Előző állás")).setBold();
    mh.label(86.8, 7.4, 25, kLine, QStringLiteral("Leovasás")).setBold();
    mh.label(114.3, 7.4, 30, kLine, QStringLiteral("Fogyasztás")).setBold();
    mh.label(150.3, 7.4, 25, kLine, QStringLiteral("Egységár")).setBold();
    mh.label(179.9, 7.4, 20, kLine, QStringLiteral("Fizetendő")).setBold();
    ReportBand& ml = meters.detail(5.3);
    // Meter name followed by its GYSZ in brackets, each trimmed at the right.
    ml.computed(4.2, 0.4, 60, kLine, [](const ReportContext& c) {
        return QVariant(TrimRightSpaces(c.text(QStringLiteral("NEV"))) + QStringLiteral(" (") +
                        TrimRightSpaces(c.text(QStringLiteral("GYSZ"))) + QLatin1Char(')'));
    });
    ml.field(68.5, 0.4, 15.3, kLine, QStringLiteral("UTALLAS")).alignRight();
    ml.field(91.3, 0.4, 11.1, kLine, QStringLiteral("ALLAS")).alignRight();
    ml.field(101.6, 0.4, 21.4, kLine, QStringLiteral("FOGYASTAS")).alignRight();
    // The unit is shown after the consumption and again after "Ft/" for the unit price.
    ml.computed(123.6, 0.4, 7.5, kLine, fieldText(QStringLiteral("UNIT")));
    ml.field(131.2, 0.4, 29.9, kLine, QStringLiteral("EGYSEGAR"), kDecimals).alignRight();
    ml.label(162.5, 0.4, 5, kLine, QStringLiteral("Ft/"));
    ml.computed(167.5, 0.4, 10, kLine, fieldText(QStringLiteral("UNIT")));
    ml.field(177.8, 0.4, 16.1, kLine, QStringLiteral("SZAMLA"), kDecimals).alignRight();
    ml.label(194.7, 0.4, 5, kLine, QStringLiteral("Ft"));
    ReportBand& mt = meters.footer(6.9);
    mt.label(4.2, 1.2, 30, kLine, QStringLiteral("Összesen:")).setBold();
    mt.sum(169.9, 1.2, 24.1, kLine, QStringLiteral("SZAMLA"), kDecimals).alignRight().setBold();
    mt.label(194.7, 1.2, 5, kLine, QStringLiteral("Ft"));

    // The cheque under the statement, at the bottom of the sheet.
    ReportBand& q = payer.footer(91.5);
    // Pins the band to the sheet's bottom whatever the statement's length; m_cheque lets
    // setChequeBlock() switch it later.
    q.setAlignToBottom(true);
    m_cheque = &q;
    // With stars the amount is framed as on the cheque-sized forms; Trepcsekkea4 passes false and
    // prints the plain number.
    const auto figures = [withStars](const ReportContext& c) {
        const QVariant v = c.value(QStringLiteral("ELOIRTFT"));
        return QVariant(withStars ? stars(v) : NumberFormat::defaultText(v));
    };
    // The amount in words is derived from the numeric ELOIRTFT through Csekk::amountWords, not
    // read from a BETUVEL column.
    const auto words = [](const ReportContext& c) {
        return QVariant(Csekk::amountWords(c.number(QStringLiteral("ELOIRTFT"))));
    };
    q.computed(10.6, 4.2, 0, kLine, figures).setAutoSize();
    q.computed(78.3, 4.2, 0, kLine, figures).setAutoSize();
    q.computed(0.0, 14.3, 50.3, 13.5, words).setWordWrap();
    q.computed(66.1, 14.3, 78.6, 13.5, words).setWordWrap();
    // Payee reference derived from the month THO by Csekk::payeeRef.
    q.computed(30.4, 30.2, 0, kLine, [](const ReportContext& c) {
         return QVariant(Csekk::payeeRef(c.text(QStringLiteral("THO"))));
     }).setAutoSize();
    // Address boxes of the two halves: an x above 100 marks the right half, whose box runs to the
    // content edge (width - x); a left-half box is 55 mm wide.
    const struct
    {
        double x, y;
        const char* field;
    } entries[] = {{0.0, 50.8, "NEV"},   {0.0, 56.4, "VAROS"},   {0.0, 61.1, "CIM"},
                   {0.0, 66.1, "IRSZ"},  {133.9, 50.8, "NEV"},   {133.9, 56.4, "VAROS"},
                   {133.9, 61.1, "CIM"}, {133.9, 65.6, "IRSZ"}};
    for (const auto& e : entries)
        q.computed(e.x, e.y, e.x > 100 ? width - e.x : 55, kLine,
                   fieldText(QString::fromLatin1(e.field)));
}

void TrepcsekkA4::setChequeBlock(bool on)
{
    // m_cheque is set in the constructor; being one band, the choice applies to every payer's
    // footer.
    m_cheque->setEnabled(on);
}

// Must finish before printing. An empty THAZ result leaves the three header strings as they were.
void TrepcsekkA4::load(int thazId, const QString& first, const QString& last, int albId,
                       int lakoId, const QList<Csekk::Query>& payers)
{
    Session& s = Session::conn();
    const RowSet thaz = s.select(
        QStringLiteral("select NEV, IRSZAM, VAROS, UTCA, HAZ from THAZ where ID = ?"), {thazId});
    if (!thaz.isEmpty()) {
        const auto v = [&thaz](const char* f) {
            return TrimRightSpaces(thaz.value(0, QString::fromLatin1(f)).toString());
        };
        m_thazName = v("NEV");
        m_thazTown = (v("IRSZAM") + QLatin1Char(' ') + v("VAROS")).trimmed();
        m_thazStreet = (v("UTCA") + QLatin1Char(' ') + v("HAZ")).trimmed();
    }
    // Payer queries run one after another and their rows are appended in that order; the field
    // list comes from the last query, so all of them must return the same columns. With no queries
    // the payer set stays empty.
    RowSet rows;
    for (const Csekk::Query& q : payers) {
        const RowSet part = s.select(q.sql, q.params);
        rows.fields = part.fields;
        rows.rows += part.rows;
    }
    m_payers->setRows(rows);
    // Charges and meters cover the months first..last for the given unit and resident; Trepcsekka4
    // passes 0 for both.
    const Csekk::Query c = Csekk::chargeLinesQuery(thazId, first, last, albId, lakoId);
    m_charges->setSql(c.sql, c.params);
    m_charges->open();
    const Csekk::Query m = Csekk::meterQuery(thazId, first, last, albId, lakoId);
    m_meters->setSql(m.sql, m.params);
    m_meters->open();
}

Trepcsekka4::Trepcsekka4() : TrepcsekkA4(true)
{
}

void Trepcsekka4::open(int thazId, const QStringList& months, const QList<Csekk::Query>& payers)
{
    // Bounds come from the list's ends; QStringList::value returns an empty string out of range,
    // so an empty list gives two empty bounds.
    load(thazId, months.value(0), months.value(months.size() - 1), 0, 0, payers);
}

// No stars, and the dialog's name and address as the plain name line.
Trepcsekkea4::Trepcsekkea4(const QString& name, const QString& address)
    : TrepcsekkA4(false, name + QStringLiteral(" - ") + address, false)
{
}

void Trepcsekkea4::open(int thazId, int albId, int lakoId, const QString& tho)
{
    // A single month: tho is both bounds, and the only payer query is Csekk::egyediQuery for this
    // unit and resident.
    load(thazId, tho, tho, albId, lakoId, {Csekk::egyediQuery(thazId, albId, lakoId, tho)});
}
