#pragma once

#include <QString>
#include <QVariant>

// Display masks of report fields and grid columns, with Hungarian separators (decimal ',',
// grouping ' ') whatever the machine's locale.
//
// A number mask has up to three sections separated by ';': positive, negative, zero. In a
// section '0' is a digit that always prints, '#' a digit that prints only when significant,
// the first '.' the decimal point, a ',' before it turns on thousand grouping, text between
// '"' or '\'' and every other character prints as it stands. A missing or empty negative
// section means the first section with a minus sign; an empty zero section (";;") prints
// nothing. Halves round away from zero on the decimal value (2.675 -> 2.68).
namespace NumberFormat {

inline constexpr QChar kDecimalSeparator = u',';
inline constexpr QChar kThousandSeparator = u' ';

QString formatFloat(const QString& mask, double value);

// The kinds of number the system shows, each with one mask, so that a value reads the same in
// a dialog, a grid and on paper.
enum class Kind {
    Amount,      // money: "6 000,00"
    Quantity,    // meter readings and consumptions, kept to four decimals: "1 234,50", "0,1234"
    WholeForint, // money charged in whole forints (late interest): "6 000"
    Percent,     // rates: "12,50 %"
};

QString mask(Kind kind);
// The kind's mask with " Ft" after the number, for columns and fields that name the currency.
QString forintMask(Kind kind);
QString format(Kind kind, double value);
// The most decimals a value of the kind keeps (what a number edit of the kind accepts), and
// the decimals always shown.
int decimals(Kind kind);
int shownDecimals(Kind kind);

// A grouped mask with `decimals` places always shown and `optional` more shown when used:
// ",0.00" for (2, 0), ",0.00##" for (2, 2).
QString groupedMask(int decimals, int optional = 0);

// A number as the user types or pastes it: with or without thousand separators (blank or
// no-break space), with a decimal comma or point, an optional sign and exponent. *ok false
// (and 0) when the text is not a number.
double parseNumber(const QString& text, bool* ok = nullptr);

// Dates and date-times take masks of yyyy, yy, mm, m, dd, d, hh, nn, ss and literals.
QString formatDateTime(const QString& mask, const QDateTime& dt);

// Any value through a mask: numbers as formatFloat, dates as formatDateTime when the mask
// holds date letters, texts by filling the mask's digit places with the text's characters
// ("0000.00." makes "2024.03." of "202403"). Null prints nothing; an empty mask gives
// defaultText().
QString formatValue(const QVariant& value, const QString& mask);

// A value without a mask: dates "yyyy.mm.dd", date-times "yyyy.mm.dd hh:nn:ss", floating
// numbers in general form with a decimal comma, texts as they are.
QString defaultText(const QVariant& value);

} // namespace NumberFormat
