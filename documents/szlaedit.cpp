/*
 * Helpers the invoice editors share. numberText builds the shown number, and addListText adds the
 * LISTNEV calculated field to a Dataset. fromNet derives VAT and gross from a net amount, and
 * ItemAmounts::update compares the dialog's current inputs with the last ones it saw to choose
 * what to recompute.
 */
#include "documents/szlaedit.h"

#include "core/dataset.h"
#include "core/utils.h"

namespace SzlaEdit
{

QString numberText(QChar kind, qint64 number, int year)
{
    return QString(kind) + QLatin1Char('-') +
           PadLeft(QLatin1Char('0'), QString::number(number), 6) + QLatin1Char('/') +
           QString::number(year);
}

void addListText(Dataset& ds)
{
    // The guard makes a second call add nothing.
    if (ds.isCalcField(QStringLiteral("LISTNEV")))
        return;
    ds.addCalcField(QStringLiteral("LISTNEV"), [](const Dataset& d, int r) {
        return d.value(r, QStringLiteral("SZAMLASZAM")).toString() +
               QStringLiteral("  ( ") + d.value(r, QStringLiteral("PARTNER")).toString() +
               QStringLiteral(" ) / ") + d.displayText(r, QStringLiteral("SZLAKELT"));
    });
}

Amounts fromNet(double netto, double kulcs)
{
    Amounts a;
    a.netto = netto;
    // For example, net 4500 at rate 27 gives VAT RoundForint(1215) = 1215 and gross 5715.
    a.afa = RoundForint(netto * kulcs * 0.01);
    a.brutto = a.netto + a.afa;
    return a;
}

bool ItemAmounts::update(const Inputs& now, Amounts* out)
{
    const bool byPrice = now.mennyiseg != m_seen.mennyiseg || now.egysegar != m_seen.egysegar;
    const bool byNet = now.netto != m_seen.netto;
    const bool byKey = now.afaId != m_seen.afaId || now.kulcs != m_seen.kulcs;
    const bool byVat = now.afa != m_seen.afa;
    if (!byPrice && !byNet && !byKey && !byVat)
        return false;
    Amounts a{now.netto, now.afa, now.netto + now.afa};
    // Net follows quantity times unit price only when one of them changed and both are non-zero,
    // so 3 x 1500 gives 4500.
    if (byPrice && now.mennyiseg != 0 && now.egysegar != 0)
        a.netto = now.mennyiseg * now.egysegar;
    // Without a key the VAT stays as it stands.
    if ((byPrice || byNet || byKey) && !now.afaId.isNull())
        a = fromNet(a.netto, now.kulcs);
    a.brutto = a.netto + a.afa;
    // The stored inputs take the computed net and VAT, so the next call treats these, not the
    // earlier typed values, as unchanged.
    m_seen = now;
    m_seen.netto = a.netto;
    m_seen.afa = a.afa;
    *out = a;
    return true;
}

} // namespace SzlaEdit
