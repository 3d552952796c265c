#pragma once

#include <QString>

// Whether a money, quantity or meter value can be kept exactly: the number columns hold
// doubles, which carry 15 decimal digits, so a whole part of up to 12 digits and no more
// decimals than the field keeps. Number fields and the spreadsheet imports refuse the rest.
namespace ValueCheck
{

// Values of this size and above are refused.
inline constexpr double kLimit = 1e12;
// Significant digits a value may have.
inline constexpr int kDigits = 15;

// Empty when value fits a field that keeps `decimals` decimals; otherwise why not, in
// Hungarian, to follow a text naming the value ("túl nagy szám: ...").
QString problem(double value, int decimals);

// The largest value an INTEGER column holds.
inline constexpr double kIntegerColumn = 2147483647;

// As problem(), for a column that holds values up to `most` (and down to -most).
QString problemInColumn(double value, int decimals, double most);

// Whether value has no more than `decimals` decimals.
bool keepsDecimals(double value, int decimals);

} // namespace ValueCheck
