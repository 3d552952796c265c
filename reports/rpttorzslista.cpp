/*
 * Lays out the owner sheets in OwnerSheetReport's constructor. The attendance flag chooses between
 * a signature column with a vertical rule and the resident count with water-meter text. The two
 * subclasses pass the flag and set their title, and the master list adds four summary labels for
 * its water-meter figures. The report owns DS and reads it through m_source. The page header's
 * address line reads m_street when it prints, and a group on the upper-cased GRP key starts a new
 * page at each change.
 */
#include "reports/rpttorzslista.h"

#include "core/dataset.h"

namespace {
// kWidth is the length of every horizontal rule; kShare formats the share columns and their sums.
const double kWidth = 190;
const QString kShare = QStringLiteral(",0.00");
} // namespace

// DS is declared before m_source, so the pointer taken here is already valid.
OwnerSheetReport::OwnerSheetReport(bool attendance)
    : DS(std::make_unique<Dataset>()), m_source(DS.get())
{
    page().setA4(false);
    page().top = 5;
    setDataSource(&m_source);

    ReportBand& ph = pageHeader(37);
    QRThaz_Nev = &ph.label(0, 0, 110, 5, QString());
    QRThaz_Nev->setBold();
    QRThaz_Cim1 = &ph.label(0, 5, 110, 5, QString());
    ph.label(135, 0, 20, 5, QStringLiteral("Készült:"));
    QRDatum = &ph.label(155, 0, 35, 5, QString());
    QRDatum->alignRight();
    ph.label(135, 5, 20, 5, QStringLiteral("Oldal:"));
    ph.system(155, 5, 35, 5, SysData::PageNumber).alignRight();
    // Street, house number and staircase of the page's first owner, as plain text.
    ph.computed(0, 11, 110, 5, [this](const ReportContext& c) {
        return QVariant(m_street + QLatin1Char(' ') + c.text(QStringLiteral("HSZ")).trimmed()
                        + QLatin1Char(' ') + c.text(QStringLiteral("LEPCSOHAZ")).trimmed());
    });
    QRFocim = &ph.label(0, 17, kWidth, 7, QString());
    QRFocim->setFontSize(12).setBold().setUnderline().alignCenter();
    ph.label(0, 26, 11, 5, QStringLiteral("Srsz")).setBold();
    ph.label(12, 26, 86, 5, QStringLiteral("Név")).setBold();
    ph.label(100, 26, 23, 5, QStringLiteral("Terület")).setBold().alignRight();
    ph.label(125, 26, 23, 5, QStringLiteral("Tul.hányad")).setBold().alignRight();
    if (attendance)
        ph.label(152, 26, 38, 5, QStringLiteral("Aláírás")).setBold().alignCenter();
    else
        ph.label(146, 26, 18, 5, QStringLiteral("Létszám")).setBold().alignRight();
    ph.label(12, 31, 20, 5, QStringLiteral("A.sz.")).setBold();
    ph.label(34, 31, 15, 5, QStringLiteral("Hsz")).setBold();
    ph.label(51, 31, 15, 5, QStringLiteral("Lph")).setBold();
    ph.label(68, 31, 15, 5, QStringLiteral("Em")).setBold();
    ph.label(85, 31, 13, 5, QStringLiteral("Ajtó")).setBold();
    ph.line(0, 36.5, kWidth, 36.5);

    // The key is upper-cased, so GRP values that differ only in case, such as "a" and "A", stay in
    // one group.
    grp = &addGroup([](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("GRP")).toUpper());
    });
    grp->setNewPage(true);
    grp->setKeepWithDetail(true);

    ReportBand& d = detail(11);
    // Shows the running record number followed by a dot, for example 3 as "3.".
    d.computed(0, 0, 11, 5,
               [](const ReportContext& c) { return QVariant(QString::number(c.recordNo()) + '.'); });
    d.field(12, 0, 86, 5, QStringLiteral("NEV"));
    d.field(100, 0, 23, 5, QStringLiteral("TERH"), kShare).alignRight();
    d.field(125, 0, 23, 5, QStringLiteral("SZAVH"), kShare).alignRight();
    if (attendance) {
        // The attendance sheet draws a rule over the whole 11-high detail, leaving the signature
        // space to its right.
        d.line(150, 0, 150, 11);
    } else {
        d.field(150, 0, 14, 5, QStringLiteral("LAKSZAM")).alignRight();
        // Only a VIZORAS value of exactly 1 prints "Vízórás"; 0 or any other value prints "Nem
        // vízórás".
        d.computed(166, 0, 24, 5, [](const ReportContext& c) {
            return QVariant(c.number(QStringLiteral("VIZORAS")) == 1
                                ? QStringLiteral("Vízórás")
                                : QStringLiteral("Nem vízórás"));
        });
    }
    d.field(12, 5, 20, 5, QStringLiteral("ALBSZAM"));
    d.field(34, 5, 15, 5, QStringLiteral("HSZ"));
    d.field(51, 5, 15, 5, QStringLiteral("LEPCSOHAZ"));
    d.field(68, 5, 15, 5, QStringLiteral("EM"));
    d.field(85, 5, 13, 5, QStringLiteral("AJTO"));

    // The master list's summary is 18 high because TQRTorzslista adds two rows at y 7 and 12; the
    // attendance sheet needs only the totals row.
    ReportBand& s = summary(attendance ? 8 : 18);
    s.line(0, 0.5, kWidth, 0.5);
    s.label(12, 1.5, 80, 5, QStringLiteral("Összesen:")).setBold();
    s.sum(100, 1.5, 23, 5, QStringLiteral("TERH"), kShare).alignRight().setBold();
    s.sum(125, 1.5, 23, 5, QStringLiteral("SZAVH"), kShare).alignRight().setBold();
    // The resident count is summed only where its column exists.
    if (!attendance)
        s.sum(150, 1.5, 14, 5, QStringLiteral("LAKSZAM"), QStringLiteral("0")).alignRight().setBold();

    pageFooter(3).line(0, 1, kWidth, 1);
}

OwnerSheetReport::~OwnerSheetReport() = default;

void OwnerSheetReport::setFieldLabels()
{
    // Spreadsheet column titles, matched by field name.
    const std::pair<const char*, const char*> labels[] = {
        {"HSZ", "Házszám"},       {"LEPCSOHAZ", "Lépcsőház"},
        {"EM", "Emelet"},         {"AJTO", "Ajtó"},
        {"NEV", "Név"},           {"M2", "Terület (m2)"},
        {"TULAJ", "Tulajdonos szám"}, {"SZAVH", "Szavazati hányad"},
        {"TERH", "Területi hányad"}};
    for (const auto& [f, l] : labels)
        DS->setDisplayLabel(QString::fromLatin1(f), QString::fromUtf8(l));
    // The group key and two flag fields are hidden from the spreadsheet.
    for (const char* f : {"GRP", "AKTIV", "MEGJELENITENDO"})
        DS->setVisible(QString::fromLatin1(f), false);
}

TQRTorzslista::TQRTorzslista() : OwnerSheetReport(false)
{
    setTitle(QStringLiteral("Törzslista"));
    ReportBand& s = summary();
    // These rows fall below the base's totals row, inside the 18-high summary built when
    // attendance is false.
    s.label(12, 7, 80, 5, QStringLiteral("Összesen vízórás:"));
    // Each of the four labels starts as "0" and keeps that text until it is set through its
    // pointer.
    QRVizoraSUM = &s.label(100, 7, 23, 5, QStringLiteral("0"));
    QRVizoraSUM->alignRight();
    QRVizesLaksz = &s.label(150, 7, 14, 5, QStringLiteral("0"));
    QRVizesLaksz->alignRight();
    s.label(12, 12, 80, 5, QStringLiteral("Összesen nem vízórás:"));
    QRNemvizSUM = &s.label(100, 12, 23, 5, QStringLiteral("0"));
    QRNemvizSUM->alignRight();
    QRNemvizesLaksz = &s.label(150, 12, 14, 5, QStringLiteral("0"));
    QRNemvizesLaksz->alignRight();
}

TQRJelenleti::TQRJelenleti() : OwnerSheetReport(true)
{
    // The attendance sheet adds only its title to the base layout.
    setTitle(QStringLiteral("Jelenléti ív"));
}
