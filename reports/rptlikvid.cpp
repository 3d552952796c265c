/*
 * Lays out the invoice list. InvoiceListHeader applies the title, landscape A4, the data source,
 * margins, font and page header (condominium lines, title, period) to any report it is given.
 * TRptLikvid builds columns, a partner group keyed on NEV, a nested invoice group, the detail rows
 * and a summary. Every amount row shows debit, credit, a T/K side mark and the absolute
 * difference. The AllCondominiums variant swaps the date and journal headings, groups invoices by
 * their own number and names the condominium in the invoice header. TRptLikvidAll reuses the first
 * two header lines for the representative.
 */
#include "reports/rptlikvid.h"

#include "core/dataset.h"
#include "reports/reportframe.h"

#include <cmath>

namespace {

// Printable width of the landscape page; rules and the header span it.
constexpr double kWidth = 277;
constexpr double kLine = 4;
const QString kAmount = QStringLiteral(",0");

} // namespace

void InvoiceListHeader::build(Report& r, ReportDataSource* source, int periodLines)
{
    r.setTitle(QStringLiteral("Számlák adatai"));
    r.page().setA4(true);
    r.setDataSource(source);
    ReportFrame::useContextMargins(r);
    r.setFont(PageFont::of(8));
    // 23 plus one 4-high line per period line, so 27 for the single line used here.
    ReportBand& ph = r.pageHeader(23 + periodLines * kLine);
    Haz = &ph.label(0, 0, 150, kLine, QString());
    Haz->setBold();
    Varos = &ph.label(0, kLine, 150, kLine, QString());
    Utca = &ph.label(0, 2 * kLine, 150, kLine, QString());
    ReportFrame::addListHeader(ph, kWidth, 13, r.title());
    // The title label addListHeader added last becomes Cim.
    Cim = ph.items().back().get();
    // The period area is periodLines lines high and wraps its text.
    Idoszak = &ph.label(0, 21, kWidth, periodLines * kLine, QString());
    Idoszak->alignCenter().setWordWrap();
}

void InvoiceListHeader::setCondominium(const QString& nev, const QString& varos,
                                       const QString& utca)
{
    Haz->setText(nev);
    Varos->setText(varos);
    Utca->setText(utca);
}

TRptLikvid::TRptLikvid() : TRptLikvid(Variant::Condominium) {}

TRptLikvid::TRptLikvid(Variant v) : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    const bool all = v == Variant::AllCondominiums;
    // header.build sets the page, source and header items before any band is added; Idoszak is
    // copied from it afterwards.
    header.build(*this, &m_source, 1);
    Idoszak = header.Idoszak;

    ReportBand& ch = columnHeader(6);
    ch.line(0, 0.3, kWidth, 0.3);
    ch.label(0, 1, 21, kLine, QStringLiteral("Számlaszám"));
    ch.label(21.70, 1, 21, kLine, QStringLiteral("Alapszámla"));
    ch.label(43.13, 1, 19, kLine,
             all ? QStringLiteral("Könyv.dátum") : QStringLiteral("Telj.Dátuma"));
    ch.label(62.18, 1, 16, kLine,
             all ? QStringLiteral("könyv.napló") : QStringLiteral("Könyv.napló"));
    ch.label(78.58, 1, 29, kLine, QStringLiteral("Bizonylatszám"));
    ch.label(108.48, 1, 70, kLine, QStringLiteral("Szöveg"));
    ch.label(182.2, 1, 30, kLine, QStringLiteral("Tartozik")).alignRight();
    ch.label(206.5, 1, 30, kLine, QStringLiteral("Követel")).alignRight();
    ch.label(239.6, 1, 30, kLine, QStringLiteral("Egyenleg")).alignRight();
    ch.line(0, 5.5, kWidth, 5.5);

    partnerGroup = &addGroup(QStringLiteral("NEV"));
    partnerGroup->header(kLine + 1).field(0, 0.5, 150, kLine, QStringLiteral("NEV")).setBold();
    ReportBand& pf = partnerGroup->footer(kLine + 2);
    pf.computed(0, 0.5, 180, kLine, [](const ReportContext& c) {
          return c.text(QStringLiteral("NEV")) + QStringLiteral(" összesen:");
      }).setBold();
    amounts(pf, true, true);

    // AllCondominiums groups by the invoice's own number; the other variant groups by HBBIZSZAM.
    invoiceGroup = &addGroup(all ? QStringLiteral("SZAMLASZAM") : QStringLiteral("HBBIZSZAM"));
    ReportBand& ih = invoiceGroup->header(kLine + 1);
    ih.computed(0, 0.5, 105, kLine, [](const ReportContext& c) {
          return c.text(QStringLiteral("SZAMLASZAM")) + QStringLiteral(" számú számla");
      }).setBold();
    if (all)
        ih.computed(108.48, 0.5, 100, kLine, [](const ReportContext& c) {
              return QStringLiteral("Társasház: ") + c.text(QStringLiteral("LISTAS"));
          }).setBold();
    // The footer names the invoice its header named (the group's base invoice), not the
    // last entry's.
    ih.onAfterPrint([this](ReportContext& c) { m_groupInvoice = c.text(QStringLiteral("SZAMLASZAM")); });
    ReportBand& iff = invoiceGroup->footer(kLine + 1);
    // Prints the number stored when this group's header printed.
    iff.computed(0, 0.5, 180, kLine, [this](const ReportContext&) {
           return m_groupInvoice + QStringLiteral(" számú számla") + QStringLiteral(" összesen:");
       }).setBold();
    amounts(iff, true, true);

    ReportBand& d = detail(kLine);
    // The row's own number from BIZSZAM and its base number from HBBIZSZAM, both built by
    // invoiceNumber.
    d.computed(0, 0, 21.5, kLine, [](const ReportContext& c) {
        return invoiceNumber(c.text(QStringLiteral("MPS")), c.value(QStringLiteral("BIZSZAM")),
                             c.value(QStringLiteral("EV")));
    });
    d.computed(21.70, 0, 21.2, kLine, [](const ReportContext& c) {
        return invoiceNumber(c.text(QStringLiteral("MPS")), c.value(QStringLiteral("HBBIZSZAM")),
                             c.value(QStringLiteral("EV")));
    });
    d.field(43.13, 0, 19, kLine, all ? QStringLiteral("DATUM") : QStringLiteral("SZLATELJ"));
    d.field(62.18, 0, 16, kLine, QStringLiteral("NAPLO"));
    d.field(78.58, 0, 29.5, kLine, QStringLiteral("BIZSZ"));
    d.field(108.48, 0, 72, kLine, QStringLiteral("MGJ"));
    amounts(d, false, false);

    // Height 7: a rule at 0.5 and the totals row at 1.5.
    ReportBand& s = summary(kLine + 3);
    s.line(0, 0.5, kWidth, 0.5);
    s.label(0, 1.5, 100, kLine, QStringLiteral("összesen:")).setBold();
    amounts(s, true, true);
}

TRptLikvid::~TRptLikvid() = default;

// Rows start at 1.5 in the summary (under its rule), 0 in the detail and 0.5 in group bands.
void TRptLikvid::amounts(ReportBand& band, bool sums, bool bold)
{
    const double y0 = band.type() == ReportBand::Summary  ? 1.5
                      : band.type() == ReportBand::Detail ? 0
                                                          : 0.5;
    ReportItem* t;
    ReportItem* k;
    if (sums) {
        t = &band.sum(182.2, y0, 30, kLine, QStringLiteral("TFT"), kAmount);
        k = &band.sum(206.5, y0, 30, kLine, QStringLiteral("KFT"), kAmount);
    } else {
        t = &band.field(182.2, y0, 30, kLine, QStringLiteral("TFT"), kAmount);
        k = &band.field(206.5, y0, 30, kLine, QStringLiteral("KFT"), kAmount);
    }
    t->alignRight();
    k->alignRight();
    // Debit and credit of the band: the row's own, or the sums printed beside them.
    auto pair = [sums, t, k](const ReportContext& c) {
        if (sums)
            return std::make_pair(t->sumValue(), k->sumValue());
        return std::make_pair(c.number(QStringLiteral("TFT")), c.number(QStringLiteral("KFT")));
    };
    // The 5-wide mark sits just left of the balance column. Debit 1200 and credit 800 give "T" and
    // a balance of 400; 800 against 1200 gives "K" and 400.
    ReportItem& mark = band.computed(238.5, y0, 5, kLine, [pair](const ReportContext& c) {
        const auto [tft, kft] = pair(c);
        return sideMark(tft, kft);
    });
    ReportItem& bal = band.computed(239.6, y0, 30, kLine, [pair](const ReportContext& c) {
        const auto [tft, kft] = pair(c);
        return std::fabs(tft - kft);
    }, kAmount);
    bal.alignRight();
    if (bold) {
        t->setBold();
        k->setBold();
        mark.setBold();
        bal.setBold();
    }
}

// A difference under 0.005 prints no mark, e.g. 100.004 against 100. Otherwise the larger side's
// letter prints.
QString TRptLikvid::sideMark(double debit, double credit)
{
    // Sums of floating amounts: equal to the fillér.
    if (std::fabs(debit - credit) < 0.005)
        return QString();
    return debit >= credit ? QStringLiteral("T") : QStringLiteral("K");
}

// MPS "K" gives "K-" and any other value "S-". BIZSZAM is zero-padded to at least six digits, then
// "/" and EV's text follow. For example 42 gives "K-000042/" plus EV. A non-numeric number reads
// as 0.
QString TRptLikvid::invoiceNumber(const QString& mps, const QVariant& bizszam, const QVariant& ev)
{
    return (mps == QLatin1String("K") ? QStringLiteral("K-") : QStringLiteral("S-"))
           + QStringLiteral("%1").arg(bizszam.toLongLong(), 6, 10, QLatin1Char('0'))
           + QLatin1Char('/') + ev.toString();
}

void TRptLikvid::setCondominium(const QString& nev, const QString& varos, const QString& utca)
{
    header.setCondominium(nev, varos, utca);
}

// Updates both the report's title and the printed title label.
void TRptLikvid::setListTitle(const QString& t)
{
    setTitle(t);
    header.Cim->setText(t);
}

// The representative's name and address reuse the first two condominium lines; the street line is
// hidden.
TRptLikvidAll::TRptLikvidAll() : TRptLikvid(Variant::AllCondominiums)
{
    // The representative takes the place of the condominium's lines.
    Nev = header.Haz;
    Cim2 = header.Varos;
    header.Utca->setVisible(false);
}

// Writes into the reused header lines set up by the constructor.
void TRptLikvidAll::setRepresentative(const QString& nev, const QString& cim)
{
    Nev->setText(nev);
    Cim2->setText(cim);
}
