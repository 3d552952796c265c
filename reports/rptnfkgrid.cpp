/*
 * Describes the journal-ledger grid as a fixed table of ten positions by three lines and lays it
 * out on report bands in three ways: captions, one row's values, or sums with balances derived
 * from those sums. Each place is an amount bound to a column F1..F24, a balance computed as plus
 * minus minus, or empty. RunningBalances makes one pass over the data source to precompute the
 * bank and cash balances that values() asks for through its callback.
 */
#include "reports/rptnfkgrid.h"

namespace NfkGrid {

const QString kAmountMask = QStringLiteral("#,##0.00;; ");
const QString kBalanceMask = QStringLiteral(",0.00");
const QString kWholeMask = QStringLiteral(",#");

namespace {

constexpr Cell amount(int field, const char* caption)
{
    return Cell{field, 0, 0, caption};
}

constexpr Cell balance(int minus, int plus, const char* caption)
{
    return Cell{0, minus, plus, caption};
}

// Each balance names its operands by column. Position 1 is F1 − F2 and position 2 is F4 − F5.
// Positions 7 to 10 subtract the lower-numbered column from the higher, e.g. F18 − F17.
const Cell kCells[kPositions][kLines] = {
    {amount(1, "Bank bevétel"), amount(2, "Bank kiadás"), balance(2, 1, "Bank egyenleg")},
    {amount(4, "Pénztár bevétel"), amount(5, "Pénztár kiadás"), balance(5, 4, "Pzt. egyenleg")},
    {amount(7, "Ért. árbevétel"), amount(8, "Er.nemk.bevétel"), amount(9, "Fizetendő ÁFA")},
    {amount(10, "Anyagktg."), amount(11, "Munkabér"), amount(12, "M.bér Közteher")},
    {amount(13, "egyéb ráf."), amount(14, "Egyéb ktg."), amount(15, "Egyéb kiadás")},
    {amount(16, "Levonható ÁFA"), Cell{}, Cell{}},
    {amount(17, "Követelés cs."), amount(18, "Követelés növ."), balance(17, 18, "egyenleg")},
    {amount(19, "Köteleztts.cs."), amount(20, "Köteleztts.növ."), balance(19, 20, "egyenleg")},
    {amount(21, "Pü.e.elsz csök."), amount(22, "Pü.e.elsz.növ."), balance(21, 22, "egyenleg")},
    {amount(23, "Jgyz.tőke csök"), amount(24, "Jgyz.tőke növ."), balance(23, 24, "egyenleg")},
};

// Positions whose balance a band of sums prints.
bool wanted(int position, unsigned balances)
{
    // Only positions 0, 1 and 6 to 9 hold balances, so the flags matter only there.
    return position < 2 ? (balances & CashBalances) : (balances & OtherBalances);
}

} // namespace

const Cell& cell(int position, int line)
{
    return kCells[position][line];
}

QString fieldName(int column)
{
    return QStringLiteral("F%1").arg(column);
}

QString kindLabel(const QString& nj)
{
    // Trimmed so that a code padded to its column's width still matches. Any other code, the empty
    // one included, gives "Ismeretlen".
    const QString k = nj.trimmed();
    if (k == QLatin1String("N"))
        return QStringLiteral("nyitó");
    if (k == QLatin1String("B"))
        return QStringLiteral("Bank");
    if (k == QLatin1String("S"))
        return QStringLiteral("Be.szla.");
    if (k == QLatin1String("K"))
        return QStringLiteral("Ki.szla.");
    if (k == QLatin1String("P"))
        return QStringLiteral("Pénztár");
    if (k == QLatin1String("V"))
        return QStringLiteral("Vegyes");
    if (k == QLatin1String("Z"))
        return QStringLiteral("Záró");
    return QStringLiteral("Ismeretlen");
}

QRectF Layout::place(int position, int line, double y) const
{
    return QRectF(m_x + position * m_w, y + line * m_h, m_w, m_h);
}

void Layout::captions(ReportBand& b, double y) const
{
    for (int p = 0; p < kPositions; ++p)
        for (int l = 0; l < kLines; ++l) {
            const Cell& c = cell(p, l);
            // The last two places of position 6 are empty and get no caption.
            if (c.isEmpty())
                continue;
            const QRectF r = place(p, l, y);
            b.label(r.x(), r.y(), r.width(), r.height(), QString::fromUtf8(c.caption)).alignRight();
        }
}

void Layout::values(ReportBand& b, double y, CashBalanceFn cashBalance) const
{
    for (int p = 0; p < kPositions; ++p)
        for (int l = 0; l < kLines; ++l) {
            const Cell& c = cell(p, l);
            const QRectF r = place(p, l, y);
            if (c.isAmount()) {
                b.field(r.x(), r.y(), r.width(), r.height(), fieldName(c.field), kAmountMask)
                    .alignRight();
            } else if (c.isBalance() && p < 2) {
                b.computed(r.x(), r.y(), r.width(), r.height(),
                           [cashBalance, p](const ReportContext& ctx) {
                               return QVariant(cashBalance ? cashBalance(ctx, p) : 0.0);
                           },
                           kBalanceMask)
                    .alignRight();
            } else if (c.isBalance()) {
                const QString plus = fieldName(c.plus);
                const QString minus = fieldName(c.minus);
                // The other balances use only the current row's two columns.
                b.computed(r.x(), r.y(), r.width(), r.height(),
                           [plus, minus](const ReportContext& ctx) {
                               const double a = ctx.number(plus);
                               const double m = ctx.number(minus);
                               return QVariant(a != 0 || m != 0 ? a - m : 0.0);
                           },
                           kBalanceMask)
                    .alignRight();
            }
        }
}

void Layout::sums(ReportBand& b, double y, SumScope scope, unsigned balances, bool bold) const
{
    for (int p = 0; p < kPositions; ++p) {
        ReportItem* operands[kLines] = {};
        for (int l = 0; l < kLines; ++l) {
            const Cell& c = cell(p, l);
            const QRectF r = place(p, l, y);
            ReportItem* it = nullptr;
            if (c.isAmount()) {
                // Totals of F16 use the whole-number mask; every other amount uses the two-decimal
                // one.
                it = &b.sum(r.x(), r.y(), r.width(), r.height(), fieldName(c.field),
                            c.field == 16 ? kWholeMask : kAmountMask);
                it->setScope(scope);
                operands[l] = it;
            } else if (c.isBalance() && wanted(p, balances)) {
                // Lines 1 and 2 of a balance's position hold its two operands.
                ReportItem* first = operands[0];
                ReportItem* second = operands[1];
                const bool plusFirst = cell(p, 0).field == c.plus;
                ReportItem* plus = plusFirst ? first : second;
                ReportItem* minus = plusFirst ? second : first;
                // The sums are read when the band prints, not when it is built.
                it = &b.computed(r.x(), r.y(), r.width(), r.height(),
                                 [plus, minus](const ReportContext&) {
                                     const double a = plus->sumValue();
                                     const double m = minus->sumValue();
                                     return QVariant(a != 0 || m != 0 ? a - m : 0.0);
                                 },
                                 kBalanceMask);
            }
            // A balance that wanted() excludes leaves it null, and nothing is placed.
            if (it) {
                it->alignRight();
                if (bold)
                    it->setBold();
            }
        }
    }
}

void RunningBalances::compute(const ReportDataSource& src)
{
    const int n = src.rowCount();
    m_bank.resize(n);
    m_cash.resize(n);
    double bank = 0;
    double cash = 0;
    const QString f1 = fieldName(1), f2 = fieldName(2), f4 = fieldName(4), f5 = fieldName(5);
    // Totals carry through every row, including rows with no movement. For example, bank moves of
    // +100, none and −30 give 100, then 0 (a row without movement shows 0), then 70.
    for (int r = 0; r < n; ++r) {
        const double in1 = src.value(r, f1).toDouble(), out1 = src.value(r, f2).toDouble();
        const double in2 = src.value(r, f4).toDouble(), out2 = src.value(r, f5).toDouble();
        bank += in1 - out1;
        cash += in2 - out2;
        m_bank[r] = in1 != 0 || out1 != 0 ? bank : 0.0;
        m_cash[r] = in2 != 0 || out2 != 0 ? cash : 0.0;
    }
}

double RunningBalances::at(int row, int position) const
{
    // Position 0 selects the bank values and any other position the cash values. A row outside the
    // computed range gives 0.
    const QVector<double>& v = position == 0 ? m_bank : m_cash;
    return row >= 0 && row < v.size() ? v[row] : 0.0;
}

} // namespace NfkGrid
