/*
 * Formats numbers, dates and texts through report display masks, and parses typed numbers, with
 * the Hungarian separators from the header. A number mask is split on ';' outside quotes, and each
 * section is parsed into tokens plus counts of its digit places; parsed masks are cached per
 * thread by their text. formatFloat rounds the value once, to the first section's decimals, on its
 * 15-significant-digit decimal form. It then picks the zero, negative or first section, and
 * applySection walks that section's tokens, printing integer digits, grouping, separators and
 * decimals. formatValue sends a variant to the number, date or text-filling path by its type, or
 * to defaultText.
 */
#include "platform/report/numberformat.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QVector>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace NumberFormat {
namespace {

struct Token
{
    enum Type { Literal, Zero, Hash, Point };
    Type type;
    QString text;
};

// Counts come from the tokens: ",#0.0#" gives intPlaces 2, minInt 1 (from the first '0' to the
// point), decPlaces 2 and minDec 1 (up to the last '0' after the point).
struct Section
{
    QVector<Token> tokens;
    bool grouping = false;
    bool hasPlaces = false; // any digit place or decimal point
    int intPlaces = 0;
    int minInt = 0;
    int decPlaces = 0;
    int minDec = 0;
};

// Splits a mask on ';' outside quoted text.
QStringList splitSections(const QString& mask)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : mask) {
        // Inside quotes a ';' stays in the section, and the quotes stay too, for parseSection; an
        // unclosed quote runs to the end. A mask with no ';' gives one section, ";;" three empty
        // ones.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

Section parseSection(const QString& s)
{
    Section sec;
    bool point = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Quoted text becomes one literal without its quotes; with no closing quote it takes the
        // rest of the section.
        if (c == u'"' || c == u'\'') {
            const int end = s.indexOf(c, i + 1);
            const int stop = end < 0 ? s.size() : end;
            sec.tokens.append(Token{Token::Literal, s.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'0' || c == u'#') {
            sec.tokens.append(Token{c == u'0' ? Token::Zero : Token::Hash, {}});
            sec.hasPlaces = true;
        } else if (c == u'.' && !point) {
            point = true;
            sec.hasPlaces = true;
            sec.tokens.append(Token{Token::Point, {}});
        } else if (c == u',') {
            if (!point)
                sec.grouping = true;
        } else {
            sec.tokens.append(Token{Token::Literal, QString(c)});
        }
    }
    point = false;
    int firstZero = -1;
    int lastDecZero = -1;
    for (const Token& t : sec.tokens) {
        if (t.type == Token::Point) {
            point = true;
        } else if (t.type == Token::Zero || t.type == Token::Hash) {
            if (!point) {
                if (t.type == Token::Zero && firstZero < 0)
                    firstZero = sec.intPlaces;
                ++sec.intPlaces;
            } else {
                if (t.type == Token::Zero)
                    lastDecZero = sec.decPlaces;
                ++sec.decPlaces;
            }
        }
    }
    // "#,#00" gives the tokens #, #, 0, 0, so intPlaces 4 and firstZero 2, minInt 2. With no '0',
    // no integer digit is forced.
    sec.minInt = firstZero < 0 ? 0 : sec.intPlaces - firstZero;
    // With no '0' after the point, lastDecZero stays -1 and minDec is 0.
    sec.minDec = lastDecZero + 1;
    return sec;
}

// The 15 significant digits of a positive finite value and its decimal exponent, as
// QString::number(v, 'e', 14) gives them. std::to_chars rounds the same way (correctly) and
// far faster, except an exact half, which it rounds to even: such a value (its 17 digits end
// in "50") is left to QString::number, which rounds it up.
QString significantDigits(double v, int* exp10)
{
    char s[40];
    char check[40];
    const auto r = std::to_chars(s, s + sizeof s, v, std::chars_format::scientific, 14);
    const auto c = std::to_chars(check, check + sizeof check, v, std::chars_format::scientific, 16);
    // s[16] == 'e' checks the mantissa "d." plus 14 decimals. check[16] and check[17] are the 16th
    // and 17th significant digits of the longer form.
    if (r.ec == std::errc() && c.ec == std::errc() && s[16] == 'e' &&
        !(check[16] == '5' && check[17] == '0')) {
        *r.ptr = '\0';
        *exp10 = std::atoi(s + 17);
        QString digits(15, Qt::Uninitialized);
        // s[1] is the point, so the 15 digits are s[0] and s[2..15].
        digits[0] = QLatin1Char(s[0]);
        for (int i = 1; i < 15; ++i)
            digits[i] = QLatin1Char(s[i + 1]);
        return digits;
    }
    const QString e = QString::number(v, 'e', 14); // d.dddddddddddddde+XX
    const int ePos = e.indexOf(u'e');
    *exp10 = e.mid(ePos + 1).toInt();
    // Drops the point: "1.23450000000000e+02" gives 15 digits and exponent 2.
    return e.left(1) + e.mid(2, ePos - 2);
}

// The absolute value rounded to `decimals` places, halves away from zero, on its decimal
// form of 15 significant digits. intDigits has no leading zeros ("" for 0).
void roundDecimal(double v, int decimals, QString* intDigits, QString* frac)
{
    intDigits->clear();
    *frac = QString(decimals, u'0');
    v = std::fabs(v);
    if (v == 0.0 || !std::isfinite(v))
        return;
    int exp10 = 0;
    QString digits = significantDigits(v, &exp10);
    // 2.675 with 2 decimals: digits "267500000000000", exp10 0, point 1, keep 3; digits[3] is '5',
    // so "267" becomes "268": intDigits "2", frac "68".
    int point = exp10 + 1; // digits before the decimal point
    const int keep = point + decimals;
    // The first significant digit lies two or more places below the last kept one, so the value
    // rounds to zero. keep == 0 goes on: 0.006 with 2 decimals has its '6' at digits[0], rounds up
    // to "1", and gives frac "01".
    if (keep < 0)
        return;
    if (keep < digits.size()) {
        const bool up = digits[keep] >= u'5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            // Carry through nines: 9.995 with 2 decimals makes "999" into "000", then a '1' is
            // prepended and point grows, giving "10" and "00".
            while (i >= 0 && digits[i] == u'9') {
                digits[i] = u'0';
                --i;
            }
            if (i >= 0) {
                digits[i] = QChar(digits[i].unicode() + 1);
            } else {
                digits.prepend(u'1');
                ++point;
            }
        }
    }
    // Place the digits around the decimal point.
    if (point <= 0) {
        digits = QString(-point, u'0') + digits;
        point = 0;
    }
    // Large values such as 1e20 have fewer significant digits than places, so zeros fill the rest.
    if (digits.size() < point + decimals)
        digits += QString(point + decimals - digits.size(), u'0');
    QString ip = digits.left(point);
    int lead = 0;
    // Leading zeros are dropped, so a value below 1 has intDigits "".
    while (lead < ip.size() && ip[lead] == u'0')
        ++lead;
    *intDigits = ip.mid(lead);
    *frac = digits.mid(point, decimals);
}

// A value rounded for a section: its integer digits and decimals.
struct Rounded {
    QString intDigits;
    QString frac;

    // Zero as rounded: 0.004 under ",0.00" counts as zero.
    bool isZero() const { return intDigits.isEmpty() && frac.count(u'0') == frac.size(); }
};

Rounded rounded(double v, int decimals)
{
    Rounded r;
    roundDecimal(v, decimals, &r.intDigits, &r.frac);
    return r;
}

// `digits`: the value already rounded to the section's decimals.
QString applySection(const Section& sec, double, bool minus, Rounded digits)
{
    QString intDigits = std::move(digits.intDigits);
    QString frac = std::move(digits.frac);
    // '0' places force digits: 5 under "000" becomes "005".
    if (intDigits.size() < sec.minInt)
        intDigits = QString(sec.minInt - intDigits.size(), u'0') + intDigits;
    int fracLen = frac.size();
    // Decimals beyond the last '0' place drop their trailing zeros: 1.50 under "0.0#" keeps "5".
    while (fracLen > sec.minDec && frac[fracLen - 1] == u'0')
        --fracLen;
    frac.truncate(fracLen);

    QString out;
    // The minus waits for the first digit or decimal separator, so it follows leading literals:
    // "Ft -5".
    bool minusPending = minus;
    const int total = intDigits.size();
    int next = 0;
    auto emitDigit = [&]() {
        if (minusPending) {
            out += u'-';
            minusPending = false;
        }
        out += intDigits[next++];
        const int left = total - next;
        // A separator goes after a digit when the digits left are a nonzero multiple of three:
        // 6000 prints "6 000".
        if (sec.grouping && left > 0 && left % 3 == 0)
            out += kThousandSeparator;
    };
    auto flushInt = [&]() {
        while (next < total)
            emitDigit();
    };

    int place = 0;
    bool inDecimals = false;
    int decIndex = 0;
    for (const Token& t : sec.tokens) {
        switch (t.type) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::Zero:
        case Token::Hash:
            if (!inDecimals) {
                // At the first integer place, the digits beyond the mask's places all print, so a
                // wide value is not cut: 1234 under "#0" prints all four digits.
                if (place == 0)
                    while (total - next > sec.intPlaces)
                        emitDigit();
                // Digits are aligned to the mask's last integer place. 5 under "##0" prints
                // nothing at the two '#' places and "5" at the '0'.
                if (sec.intPlaces - place <= total - next && next < total)
                    emitDigit();
                ++place;
            } else {
                if (decIndex < frac.size())
                    out += frac[decIndex];
                ++decIndex;
            }
            break;
        case Token::Point:
            flushInt();
            inDecimals = true;
            // When every decimal was trimmed the separator is left out: 5 under "0.##" prints "5".
            // -0.5 under "#.0" gets its minus here: "-,5".
            if (!frac.isEmpty()) {
                if (minusPending) {
                    out += u'-';
                    minusPending = false;
                }
                out += kDecimalSeparator;
            }
            break;
        }
    }
    // A section with no digit place or point prints only its literals, so text-only zero or
    // negative sections show no number.
    if (sec.hasPlaces)
        flushInt();
    return out;
}

QString applySection(const Section& sec, double value, bool minus)
{
    // The zero and negative sections round to their own decimal places, which can differ from the
    // first section's.
    return applySection(sec, value, minus, rounded(value, sec.decPlaces));
}

// A number mask taken apart once: reports format every amount of a list with a few masks.
struct NumberMask {
    Section first;
    Section negative;
    Section zero;
    bool hasNegative = false;
    bool hasZero = false;
};

const NumberMask& numberMask(const QString& mask)
{
    // The reference points into this thread's cache, so it is used before another call on the
    // thread inserts or clears. At 256 masks the whole cache is dropped.
    thread_local QHash<QString, NumberMask> cache;
    const auto found = cache.constFind(mask);
    if (found != cache.constEnd())
        return found.value();
    if (cache.size() >= 256)
        cache.clear();
    const QStringList parts = splitSections(mask);
    NumberMask m;
    // splitSections always returns at least one part.
    m.first = parseSection(parts[0]);
    m.hasNegative = parts.size() >= 2 && !parts[1].isEmpty();
    if (m.hasNegative)
        m.negative = parseSection(parts[1]);
    // A third section counts even when empty, and then prints nothing.
    m.hasZero = parts.size() >= 3;
    if (m.hasZero)
        m.zero = parseSection(parts[2]);
    return cache.insert(mask, m).value();
}

QString fillText(const QString& mask, const QString& text)
{
    // Only the first section is used. Each digit place takes the next character of the text, and
    // the point prints '.', not the decimal comma: "0000.00." with "202403" gives "2024.03.".
    const Section sec = parseSection(splitSections(mask).value(0));
    QString out;
    int i = 0;
    for (const Token& t : sec.tokens) {
        if (t.type == Token::Zero || t.type == Token::Hash) {
            // When the text runs out, the rest of the mask is dropped; characters left over are
            // appended after the loop.
            if (i >= text.size())
                return out;
            out += text[i++];
        } else {
            out += t.type == Token::Point ? QStringLiteral(".") : t.text;
        }
    }
    return out + text.mid(i);
}

bool hasDateLetters(const QString& mask)
{
    // Only y, d and m count; a time-only mask of h, n or s does not.
    for (const QChar c : mask) {
        const QChar l = c.toLower();
        if (l == u'y' || l == u'd' || l == u'm')
            return true;
    }
    return false;
}

bool isNumber(const QVariant& v)
{
    // Bool is not a number here; formatValue handles it apart.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

} // namespace

QString formatFloat(const QString& mask, double value)
{
    if (!std::isfinite(value))
        return {};
    const NumberMask& m = numberMask(mask);
    // The first section's rounding decides zero: -0.001 under ",0.00;;" rounds to zero and prints
    // the empty zero section, not "-0,00".
    Rounded r = rounded(value, m.first.decPlaces);
    if (r.isZero())
        return applySection(m.hasZero ? m.zero : m.first, 0.0, false);
    if (value < 0 && m.hasNegative)
        return applySection(m.negative, value, false);
    return applySection(m.first, value, value < 0, std::move(r));
}

QString mask(Kind kind)
{
    // Amount gives ",0.00", Quantity ",0.00##", WholeForint ",0" and Percent ",0.00 %".
    const QString m = groupedMask(shownDecimals(kind), decimals(kind) - shownDecimals(kind));
    return kind == Kind::Percent ? m + QStringLiteral(" %") : m;
}

QString forintMask(Kind kind)
{
    return mask(kind) + QStringLiteral(" Ft");
}

QString format(Kind kind, double value)
{
    return formatFloat(mask(kind), value);
}

int decimals(Kind kind)
{
    switch (kind) {
    case Kind::Quantity:
        return 4;
    case Kind::WholeForint:
        return 0;
    case Kind::Amount:
    case Kind::Percent:
        return 2;
    }
    return 2;
}

int shownDecimals(Kind kind)
{
    return kind == Kind::WholeForint ? 0 : 2;
}

QString groupedMask(int decimals, int optional)
{
    QString m = QStringLiteral(",0");
    // With no places, no point is added.
    if (decimals + optional > 0)
        m += u'.' + QString(decimals, u'0') + QString(optional, u'#');
    return m;
}

double parseNumber(const QString& text, bool* ok)
{
    QString s;
    s.reserve(text.size());
    int points = 0;
    for (const QChar c : text) {
        // Blanks, no-break and narrow no-break spaces are dropped anywhere, so "6 000,50" becomes
        // "6000.50".
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F))
            continue;
        // Comma and point both count as the decimal point, so "1,234.5" has two and fails.
        if (c == kDecimalSeparator || c == u'.') {
            ++points;
            s += u'.';
        } else {
            s += c;
        }
    }
    bool good = points <= 1 && !s.isEmpty();
    // Digits, one sign in front and an exponent only: "1e5" yes, "0x10" or "inf" no.
    for (int i = 0; good && i < s.size(); ++i) {
        const QChar c = s[i];
        // A sign is allowed first or right after an exponent letter. QLocale's C-locale parse
        // below rejects what this loop still lets pass, such as "1e5e3".
        good = c.isDigit() || c == u'.' || ((c == u'-' || c == u'+') && i == 0) ||
               ((c == u'e' || c == u'E') && i > 0) ||
               ((c == u'-' || c == u'+') && (s[i - 1] == u'e' || s[i - 1] == u'E'));
    }
    const double v = good ? QLocale::c().toDouble(s, &good) : 0;
    if (ok)
        *ok = good;
    return good ? v : 0;
}

QString formatDateTime(const QString& mask, const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    for (int i = 0; i < mask.size();) {
        const QChar c = mask[i];
        const QChar l = c.toLower();
        int run = 1;
        // run counts the same letter in either case: "yyyy" prints four year digits, "yy" the year
        // modulo 100. Months are 'm', minutes 'n'.
        while (i + run < mask.size() && mask[i + run].toLower() == l)
            ++run;
        if (c == u'"' || c == u'\'') {
            const int end = mask.indexOf(c, i + 1);
            const int stop = end < 0 ? mask.size() : end;
            out += mask.mid(i + 1, stop - i - 1);
            // Continues after the closing quote; the quoted text prints without its quotes.
            i = stop + 1;
            continue;
        }
        if (l == u'y') {
            out += run >= 3 ? QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'))
                            : two(d.year() % 100);
        } else if (l == u'm') {
            out += run >= 2 ? two(d.month()) : QString::number(d.month());
        } else if (l == u'd') {
            out += run >= 2 ? two(d.day()) : QString::number(d.day());
        } else if (l == u'h') {
            out += run >= 2 ? two(t.hour()) : QString::number(t.hour());
        } else if (l == u'n') {
            out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
        } else if (l == u's') {
            out += run >= 2 ? two(t.second()) : QString::number(t.second());
        } else {
            // Other characters print as they stand, once per repeat.
            out += QString(run, c);
        }
        i += run;
    }
    return out;
}

QString formatValue(const QVariant& value, const QString& mask)
{
    // Null prints nothing even when a mask is given.
    if (value.isNull() || !value.isValid())
        return {};
    if (mask.isEmpty())
        return defaultText(value);
    if (isNumber(value))
        return formatFloat(mask, value.toDouble());
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        if (!hasDateLetters(mask))
            return defaultText(value);
        // A QDate is taken at midnight, so hours, minutes and seconds print as zeros.
        return formatDateTime(mask, value.typeId() == QMetaType::QDate
                                        ? QDateTime(value.toDate(), QTime(0, 0))
                                        : value.toDateTime());
    }
    if (value.typeId() == QMetaType::Bool)
        return formatFloat(mask, value.toBool() ? 1 : 0);
    return fillText(mask, value.toString());
}

QString defaultText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        // The digit arithmetic below only writes four-digit years, so other years go through
        // QDate::toString.
        if (d.year() < 1 || d.year() > 9999)
            return d.toString(QStringLiteral("yyyy.MM.dd"));
        // Lists print a date in every row: written directly, as "yyyy.MM.dd" gives it.
        const int y = d.year(), m = d.month(), day = d.day();
        // 5 March 2024 gives "2024.03.05".
        const char16_t text[10] = {char16_t(u'0' + y / 1000),
                                   char16_t(u'0' + y / 100 % 10),
                                   char16_t(u'0' + y / 10 % 10),
                                   char16_t(u'0' + y % 10),
                                   u'.',
                                   char16_t(u'0' + m / 10),
                                   char16_t(u'0' + m % 10),
                                   u'.',
                                   char16_t(u'0' + day / 10),
                                   char16_t(u'0' + day % 10)};
        return QString(reinterpret_cast<const QChar*>(text), 10);
    }
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: {
        // Up to 15 significant digits with no grouping, in exponent form when very large or small:
        // 1234.5 gives "1234,5".
        QString s = QString::number(value.toDouble(), 'g', 15);
        s.replace(u'.', kDecimalSeparator);
        return s;
    }
    default:
        return value.toString();
    }
}

} // namespace NumberFormat
