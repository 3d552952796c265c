/*
 * Builds three printed list layouts on the report framework: a notification address list, a
 * telephone and e-mail list, and a list of condominiums with their bank accounts. Each class owns
 * its Dataset through a unique_ptr and wraps it in a DatasetReportSource that is built from that
 * pointer. Callers set the dataset's query and open it, then either export the dataset or print
 * the report. setFieldLabels gives the dataset's columns the titles that both the grid and the
 * spreadsheet show. The first two layouts start a new page for each THAZID and share a footer that
 * holds a rule and a version label.
 */
#include "reports/rpttulajlista.h"

#include "core/dataset.h"
#include "reports/reportframe.h"

namespace {

// Full printable width of every layout. Full-width labels and rules use it, and right-aligned
// items sit at kWidth minus their own width: for example, 190 - 80 puts the date at x 110.
const double kWidth = 190;
const QString kAccountMask = QStringLiteral("00000000-00000000-########;0;_");
const QString kTaxNumberMask = QStringLiteral("00000000-0-00;0;_");

// Field names are plain ASCII and are read as Latin-1. The titles carry accented letters, so they
// are read as UTF-8.
void setLabels(Dataset& ds, std::initializer_list<std::pair<const char*, const char*>> labels)
{
    for (const auto& [f, l] : labels)
        ds.setDisplayLabel(QString::fromLatin1(f), QString::fromUtf8(l));
}

// Trims each field's text and drops the empty ones, so a missing part leaves no double space. For
// example, "1234", "" and "X" give "1234 X", and three blank fields give an empty string.
QString joined(const ReportContext& c, std::initializer_list<const char*> fields)
{
    QStringList parts;
    for (const char* f : fields) {
        const QString t = c.text(QString::fromLatin1(f)).trimmed();
        if (!t.isEmpty())
            parts << t;
    }
    return parts.join(QLatin1Char(' '));
}

// The version line at the bottom of the page.
void versionFooter(Report& r)
{
    // Seven units high: a rule at 0.5, then the version text in 8-point type at 1.5. ReportFrame
    // fills in the text.
    ReportBand& pf = r.pageFooter(7);
    pf.line(0, 0.5, kWidth, 0.5);
    ReportFrame::bindVersionLabel(r, pf.label(0, 1.5, kWidth, 5, QString()).setFontSize(8));
}

} // namespace

// m_source takes dsLista.get() in the initializer list, so dsLista must be declared before
// m_source in the class; it is, so the pointer is already set when m_source is built.
TRptTulajlista::TRptTulajlista() : dsLista(std::make_unique<Dataset>()), m_source(dsLista.get())
{
    setTitle(QStringLiteral("Értesítési Címlista"));
    page().setA4(false);
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);

    ReportBand& ph = pageHeader(31);
    ph.label(0, 0, kWidth, 7, QStringLiteral("Értesítési Címlista"))
        .setFontSize(14)
        .setBold()
        .alignCenter();
    ph.system(kWidth - 80, 8, 80, 5, SysData::DateTime).alignRight();
    ph.system(kWidth - 80, 13, 80, 5, SysData::PageNumber, QStringLiteral("Oldal: "))
        .alignRight();
    // Both labels start empty. Tulajdonosokrtstsicmlista1Click sets the condominium's name and the
    // "Szűrés: " filter text just before it prints.
    QRHazNev = &ph.label(0, 8, 105, 5, QString());
    QRHazNev->setBold();
    QRLabel8 = &ph.label(0, 13, 105, 5, QString());
    ph.label(0, 24, 70, 5, QStringLiteral("Név")).setBold();
    ph.label(72, 24, 82, 5, QStringLiteral("Értesítési cím ")).setBold();
    ph.label(154, 24, 36, 5, QStringLiteral("Értesítés elküldve")).setBold().alignCenter();
    ph.line(0, 29.5, kWidth, 29.5);

    // Each THAZID starts on a new page. The query binds a single condominium id, so in practice
    // the list has one group.
    addGroup(QStringLiteral("THAZID")).setNewPage(true);

    ReportBand& d = detail(6);
    d.field(0, 0.5, 70, 5, QStringLiteral("NEV"));
    d.field(72, 0.5, 12, 5, QStringLiteral("LEVIRSZ"));
    d.field(85, 0.5, 30, 5, QStringLiteral("LEVVAROS"));
    d.field(116, 0.5, 38, 5, QStringLiteral("LEVCIM"));
    // An empty 4×4 box under the "Értesítés elküldve" column (x 154 to 190), left blank so it can
    // be ticked by hand.
    d.rect(170, 0.5, 4, 4);

    versionFooter(*this);
}

TRptTulajlista::~TRptTulajlista() = default;

// Covers columns the detail band does not print, such as the home address, the telephone number
// and the role flags, because the spreadsheet gets every column of the query. Callers run it after
// opening the dataset.
void TRptTulajlista::setFieldLabels()
{
    setLabels(*dsLista, {{"NEV", "Név"},
                         {"LEVIRSZ", "Ért. Irsz"},
                         {"LEVVAROS", "Ért. Város"},
                         {"LEVCIM", "Ért. Cím"},
                         {"IRSZ", "Irányítószám"},
                         {"VAROS", "Város"},
                         {"CIM", "Cím"},
                         {"TELSZAM", "Telefonszám"},
                         {"TULAJ", "Tulaj."},
                         {"BERLO", "Bérlő"},
                         {"LAKO", "Lakó"},
                         {"HASZON", "Hasz.élv"},
                         {"ALBERLO", "Albérl."}});
}

TRptTulajTelList::TRptTulajTelList()
    : qryLakolista(std::make_unique<Dataset>()), m_source(qryLakolista.get())
{
    setTitle(QStringLiteral("Telefonszám és E-mail lista"));
    page().setA4(false);
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);

    ReportBand& ph = pageHeader(26);
    ph.label(0, 0, kWidth, 7, QStringLiteral("Telefonszám és E-mail lista"))
        .setFontSize(14)
        .setBold()
        .alignCenter();
    QRThaz_Nev = &ph.label(0, 8, 120, 5, QString());
    QRThaz_Nev->setBold();
    ph.system(kWidth - 60, 8, 60, 5, SysData::PageNumber, QStringLiteral("Oldal: ")).alignRight();
    ph.label(0, 19, 55, 5, QStringLiteral("Név")).setBold();
    ph.label(57, 19, 68, 5, QStringLiteral("Értesítési cím")).setBold();
    ph.label(127, 19, 28, 5, QStringLiteral("Telefonszám")).setBold();
    ph.label(157, 19, 33, 5, QStringLiteral("E-mailcím")).setBold();
    ph.line(0, 24.5, kWidth, 24.5);

    addGroup(QStringLiteral("THAZID")).setNewPage(true);

    ReportBand& d = detail(5);
    d.field(0, 0, 55, 5, QStringLiteral("NEV"));
    // The address column has no single field behind it; address() picks which of the two addresses
    // to print for each row.
    d.computed(57, 0, 68, 5, [](const ReportContext& c) { return QVariant(address(c)); });
    d.field(127, 0, 28, 5, QStringLiteral("TELSZAM"));
    d.field(157, 0, 33, 5, QStringLiteral("EMAIL"));

    versionFooter(*this);
}

TRptTulajTelList::~TRptTulajTelList() = default;

// Only LEVCIM decides the choice. A row that has LEVIRSZ but a blank LEVCIM falls back to IRSZ,
// VAROS and CIM, and a row with neither address prints an empty string.
QString TRptTulajTelList::address(const ReportContext& c)
{
    if (!c.text(QStringLiteral("LEVCIM")).trimmed().isEmpty())
        return joined(c, {"LEVIRSZ", "LEVVAROS", "LEVCIM"});
    return joined(c, {"IRSZ", "VAROS", "CIM"});
}

TQRHazList::TQRHazList() : DS(std::make_unique<Dataset>()), m_source(DS.get())
{
    setTitle(QStringLiteral("Társasházak listája"));
    page().setA4(false);
    setDataSource(&m_source);
    ReportFrame::useContextMargins(*this);

    ReportBand& ph = pageHeader(29);
    ReportFrame::addListHeader(ph, kWidth, 10, QStringLiteral("Társasházak listája"));
    ph.label(0, 18, 60, 5, QStringLiteral("Név")).setBold();
    ph.label(62, 18, 88, 5, QStringLiteral("Cím")).setBold();
    ph.label(152, 18, 38, 5, QStringLiteral("Adószám")).setBold();
    ph.label(10, 23, 60, 5, QStringLiteral("Számlaszám")).setBold();
    ph.label(72, 23, 88, 5, QStringLiteral("Bank megnevezés")).setBold();
    ph.line(0, 28.5, kWidth, 28.5);

    // The group key is the name joined to the address, so each condominium gets one header. Its
    // bank accounts follow as detail rows, and setKeepWithDetail keeps a header on the same page
    // as its first account.
    ReportGroup& g = addGroup([](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("NEV")) + QLatin1Char(' ')
                        + c.text(QStringLiteral("CIM")));
    });
    g.setKeepWithDetail(true);
    ReportBand& gh = g.header(7);
    gh.field(0, 1.5, 60, 5, QStringLiteral("NEV")).setBold();
    gh.field(62, 1.5, 88, 5, QStringLiteral("CIM"));
    // A CHAR column: its padding must not reach the mask.
    gh.computed(152, 1.5, 38, 5, [](const ReportContext& c) {
        const QString t = c.value(QStringLiteral("ADOSZAM")).toString().trimmed();
        // A blank tax number becomes a null value instead of an empty string.
        return t.isEmpty() ? QVariant() : QVariant(t);
    }, kTaxNumberMask);

    ReportBand& d = detail(6);
    // Account rows are indented by 10 under the condominium header, and each starts with a short
    // rule from x 10.
    d.line(10, 0.3, kWidth, 0.3);
    d.field(10, 0.8, 60, 5, QStringLiteral("UZ"), kAccountMask);
    d.field(72, 0.8, 88, 5, QStringLiteral("FUJ"));
}

TQRHazList::~TQRHazList() = default;

void TQRHazList::setFieldLabels()
{
    setLabels(*DS, {{"NEV", "Név"},
                    {"CIM", "Cím"},
                    {"UZ", "Üz.szla"},
                    {"FUJ", "Bankszámla név"},
                    {"ADOSZAM", "Adószám"}});
    // The same masks the printed fields use, so the grid and the spreadsheet format UZ and ADOSZAM
    // as the paper does.
    DS->setDisplayFormat(QStringLiteral("UZ"), kAccountMask);
    DS->setDisplayFormat(QStringLiteral("ADOSZAM"), kTaxNumberMask);
}
