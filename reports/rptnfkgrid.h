#pragma once

#include "platform/report/report.h"

#include <functional>

// The journal-ledger's 24 columns as its lists print them: ten positions of up to three
// lines, the amounts F1..F24 on lines 1 and 2 (and line 3 of positions 3 to 5), computed
// balances on line 3 of positions 1, 2 and 7 to 10. F3 and F6 print nowhere.
namespace NfkGrid {

inline constexpr int kPositions = 10;
inline constexpr int kLines = 3;

// One place of the grid. An amount names its column (1..24); a balance names its two
// operands and prints plus - minus; an empty place has neither.
struct Cell
{
    int field = 0;
    int minus = 0;
    int plus = 0;
    const char* caption = nullptr;

    bool isAmount() const { return field > 0; }
    bool isBalance() const { return field == 0 && plus > 0; }
    bool isEmpty() const { return field == 0 && plus == 0; }
};

// position 0..9, line 0..2
const Cell& cell(int position, int line);
// "F1".."F24"
QString fieldName(int column);

// Document kinds as the lists print them ("B" "Bank" ... any other "Ismeretlen").
QString kindLabel(const QString& nj);

// Amounts "#,##0.00;; " (zero blank), balances ",0.00", totals of F16 ",#".
extern const QString kAmountMask;
extern const QString kBalanceMask;
extern const QString kWholeMask;

// Which balances a band of sums prints.
enum Balances : unsigned {
    NoBalances = 0,
    CashBalances = 1,  // positions 1 and 2
    OtherBalances = 2, // positions 7 to 10
    AllBalances = 3,
};

// The grid's place on a band: left edge, width of one position, height of one line (mm).
class Layout
{
public:
    Layout(double x, double positionWidth, double lineHeight)
        : m_x(x), m_w(positionWidth), m_h(lineHeight)
    {
    }
    double x() const { return m_x; }
    double positionWidth() const { return m_w; }
    double lineHeight() const { return m_h; }
    double width() const { return m_w * kPositions; }

    // The captions of the 24 columns and the balances, three lines from y.
    void captions(ReportBand& b, double y) const;

    // One row's amounts; line 3 of positions 1 and 2 (the bank and cash balances) comes
    // from `cashBalance` (position 0 or 1), line 3 of positions 7 to 10 is the row's own.
    using CashBalanceFn = std::function<double(const ReportContext&, int position)>;
    void values(ReportBand& b, double y, CashBalanceFn cashBalance) const;

    // Sums of the amounts over the band's scope (or `scope`), with the chosen balances:
    // each one the difference of the two sums printed above it, 0 while both are 0.
    void sums(ReportBand& b, double y, SumScope scope = SumScope::Auto,
              unsigned balances = AllBalances, bool bold = false) const;

private:
    QRectF place(int position, int line, double y) const;

    double m_x;
    double m_w;
    double m_h;
};

// The running bank (position 0) and cash (position 1) balance of every row of a source,
// from its first row on; 0 on a row that moves neither side of that position.
class RunningBalances
{
public:
    void compute(const ReportDataSource& src);
    double at(int row, int position) const;

private:
    QVector<double> m_bank;
    QVector<double> m_cash;
};

} // namespace NfkGrid
