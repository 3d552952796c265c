/*
 * Builds the invoice-register layout once, in the constructor: the shared header from
 * InvoiceListHeader, a column header, one detail line per invoice head and a summary band with the
 * three totals. The report owns Ds and reads it through m_source, which the header is built
 * against. Callers then fill the title and the period through setListTitle and Idoszak, and only
 * after that set the dataset's SQL and open it.
 */
#include "reports/rptszla.h"

#include "core/dataset.h"
#include "reports/reportframe.h"

namespace {

// kWidth is the length of the rules drawn across the bands; kLine is the height of one text row
// and also the detail band's height.
constexpr double kWidth = 277;
constexpr double kLine = 4;
// One number format shared by the three amount columns and their sums.
const QString kAmount = QStringLiteral(",0");

} // namespace

// Ds is declared before m_source, so it already exists when m_source takes its pointer.
TRptSzla::TRptSzla() : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    header.build(*this, &m_source, 2);
    // Taken after build, so Idoszak points at the period item that the header created.
    Idoszak = header.Idoszak;

    ReportBand& ch = columnHeader(6);
    ch.line(0, 0.3, kWidth, 0.3);
    ch.label(0, 1, 7, kLine, QStringLiteral("Év"));
    ch.label(7.41, 1, 15.88, kLine, QStringLiteral("Sorszám")).alignRight();
    ch.label(26.46, 1, 31, kLine, QStringLiteral("számlaszám"));
    ch.label(58.21, 1, 76, kLine, QStringLiteral("Partner"));
    ch.label(134.94, 1, 18, kLine, QStringLiteral("Számla kelte"));
    ch.label(153.46, 1, 20, kLine, QStringLiteral("Teljesítés"));
    ch.label(174.63, 1, 20, kLine, QStringLiteral("Fiz.határidő"));
    ch.label(196.3, 1, 26, kLine, QStringLiteral("Nettó érték")).alignRight();
    ch.label(222.7, 1, 26, kLine, QStringLiteral("ÁFA érték")).alignRight();
    ch.label(249.2, 1, 26, kLine, QStringLiteral("Bruttó érték")).alignRight();
    ch.line(0, 5.5, kWidth, 5.5);

    // Each detail field repeats its caption's x and width, so every value sits under its heading.
    ReportBand& d = detail(kLine);
    d.field(0, 0, 7, kLine, QStringLiteral("EV"));
    d.field(7.41, 0, 15.88, kLine, QStringLiteral("SORSZAM"), QStringLiteral("0\".\""))
        .alignRight();
    d.field(26.46, 0, 31, kLine, QStringLiteral("SZAMLASZAM"));
    d.field(58.21, 0, 76, kLine, QStringLiteral("NEV"));
    d.field(134.94, 0, 18, kLine, QStringLiteral("SZLAKELT"));
    d.field(153.46, 0, 20, kLine, QStringLiteral("SZLATELJ"));
    d.field(174.63, 0, 20, kLine, QStringLiteral("FIZHAT"));
    d.field(196.3, 0, 26, kLine, QStringLiteral("NETTOFT"), kAmount).alignRight();
    d.field(222.7, 0, 26, kLine, QStringLiteral("AFAFT"), kAmount).alignRight();
    d.field(249.2, 0, 26, kLine, QStringLiteral("BRUTTOFT"), kAmount).alignRight();

    ReportBand& s = summary(kLine + 3);
    s.line(0, 0.5, kWidth, 0.5);
    s.label(0, 1.5, 100, kLine, QStringLiteral(" összesen:")).setBold();
    // The sums reuse the detail columns' positions and format, so each total lines up under its
    // amount column.
    s.sum(196.3, 1.5, 26, kLine, QStringLiteral("NETTOFT"), kAmount).alignRight().setBold();
    s.sum(222.7, 1.5, 26, kLine, QStringLiteral("AFAFT"), kAmount).alignRight().setBold();
    s.sum(249.2, 1.5, 26, kLine, QStringLiteral("BRUTTOFT"), kAmount).alignRight().setBold();
}

TRptSzla::~TRptSzla() = default;

void TRptSzla::setCondominium(const QString& nev, const QString& varos, const QString& utca)
{
    header.setCondominium(nev, varos, utca);
}

void TRptSzla::setListTitle(const QString& t)
{
    // Sets both the report's title and the header's Cim label, so the two always carry the same
    // text.
    setTitle(t);
    header.Cim->setText(t);
}
