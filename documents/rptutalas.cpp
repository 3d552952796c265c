/*
 * Lays out the transfer-order form. The constructor fixes the form's own paper and margins, adds
 * one title band and places seventeen auto-sized labels at fixed millimetre positions, keeping
 * each in a public pointer. labels() gathers the same seventeen pointers so that setLabelSize can
 * resize them all together.
 */
#include "documents/rptutalas.h"

namespace
{

constexpr double kLabelHeight = 5;

} // namespace

TrptUtalas::TrptUtalas()
{
    setTitle(QStringLiteral("Átutalási megbízás"));
    // The form's own paper; the working context's margins do not apply to it.
    page().setCustom(152.4, 101.6);
    page().left = 5.08;
    page().top = 9.906;
    page().right = 0;
    page().bottom = 0;
    setPrintIfEmpty(true);
    setFont(PageFont::of(12));
    ReportBand& b = titleBand(81.28);
    auto at = [&b](double x, double y, const QString& text = QString()) {
        ReportItem* i = &b.label(x, y, 20, kLabelHeight, text);
        i->setAutoSize();
        return i;
    };
    datum = at(57.15, 0);
    bank = at(86.78, 0);
    utalo = at(4.23, 11.11);
    bszu1 = at(4.23, 19.84);
    bszu2 = at(52.92, 19.84);
    bszu3 = at(95.25, 19.84);
    jogos = at(4.23, 29.10);
    osszeg = at(78.32, 36.51);
    bszj1 = at(5.56, 45.24);
    bszj2 = at(52.12, 45.24);
    bszj3 = at(94.46, 45.24);
    enap = at(6.35, 54.50);
    bszam = at(44.45, 54.50);
    jogcim = at(80.43, 54.50);
    QRLabel1 = at(2.12, 62.71, QStringLiteral("X"));
    megj1 = at(12.70, 62.71);
    megj2 = at(8.47, 70.64);
}

std::array<ReportItem*, 17> TrptUtalas::labels() const
{
    return {datum, bank,  utalo, bszu1, bszu2,  bszu3,    jogos, osszeg, bszj1,
            bszj2, bszj3, enap,  bszam, jogcim, QRLabel1, megj1, megj2};
}

void TrptUtalas::setLabelSize(int points)
{
    // A label added in the constructor must also be listed in labels(), with the array size
    // raised, or this loop leaves its size unchanged.
    for (ReportItem* i : labels())
        i->setFontSize(points);
}
