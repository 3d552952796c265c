#pragma once

#include <QString>

// Whether a money, quantity or meter value can be kept exactly: the number columns hold
// doubles, so a whole part of 12 digits plus the field's decimals is the most they carry
// without changing the number. Number fields and the spreadsheet imports refuse what fails.
namespace ValueCheck
{

// Values of this size and above are refused.
inline constexpr double kLimit = 1e12;

// Empty when value fits a field that keeps `decimals` decimals; otherwise why not, in
// Hungarian, to follow a text naming the value ("túl nagy szám: ...").
QString problem(double value, int decimals);

// Whether value has no more than `decimals` decimals.
bool keepsDecimals(double value, int decimals);

} // namespace ValueCheck
