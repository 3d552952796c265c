#include "platform/report/numberformat.h"

#include <QDateTime>
#include <QVector>
#include <cmath>

namespace NumberFormat {
namespace {

struct Token
{
    enum Type { Literal, Zero, Hash, Point };
    Type type;
    QString text;
};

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
    sec.minInt = firstZero < 0 ? 0 : sec.intPlaces - firstZero;
    sec.minDec = lastDecZero + 1;
    return sec;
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
    const QString e = QString::number(v, 'e', 14); // d.dddddddddddddde+XX
    const int ePos = e.indexOf(u'e');
    QString digits = e.left(1) + e.mid(2, ePos - 2);
    int point = e.mid(ePos + 1).toInt() + 1; // digits before the decimal point
    const int keep = point + decimals;
    if (keep < 0)
        return;
    if (keep < digits.size()) {
        const bool up = digits[keep] >= u'5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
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
    if (digits.size() < point + decimals)
        digits += QString(point + decimals - digits.size(), u'0');
    QString ip = digits.left(point);
    int lead = 0;
    while (lead < ip.size() && ip[lead] == u'0')
        ++lead;
    *intDigits = ip.mid(lead);
    *frac = digits.mid(point, decimals);
}

bool isZeroAt(double v, int decimals)
{
    QString ip, fr;
    roundDecimal(v, decimals, &ip, &fr);
    return ip.isEmpty() && fr.count(u'0') == fr.size();
}

QString applySection(const Section& sec, double value, bool minus)
{
    QString intDigits, frac;
    roundDecimal(value, sec.decPlaces, &intDigits, &frac);
    if (intDigits.size() < sec.minInt)
        intDigits = QString(sec.minInt - intDigits.size(), u'0') + intDigits;
    int fracLen = frac.size();
    while (fracLen > sec.minDec && frac[fracLen - 1] == u'0')
        --fracLen;
    frac.truncate(fracLen);

    QString out;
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
                if (place == 0)
                    while (total - next > sec.intPlaces)
                        emitDigit();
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
    if (sec.hasPlaces)
        flushInt();
    return out;
}

QString fillText(const QString& mask, const QString& text)
{
    const Section sec = parseSection(splitSections(mask).value(0));
    QString out;
    int i = 0;
    for (const Token& t : sec.tokens) {
        if (t.type == Token::Zero || t.type == Token::Hash) {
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
    for (const QChar c : mask) {
        const QChar l = c.toLower();
        if (l == u'y' || l == u'd' || l == u'm')
            return true;
    }
    return false;
}

bool isNumber(const QVariant& v)
{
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
    const QStringList parts = splitSections(mask);
    const Section first = parseSection(parts[0]);
    if (isZeroAt(value, first.decPlaces)) {
        if (parts.size() >= 3)
            return applySection(parseSection(parts[2]), 0.0, false);
        return applySection(first, 0.0, false);
    }
    if (value < 0) {
        if (parts.size() >= 2 && !parts[1].isEmpty())
            return applySection(parseSection(parts[1]), value, false);
        return applySection(first, value, true);
    }
    return applySection(first, value, false);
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
        while (i + run < mask.size() && mask[i + run].toLower() == l)
            ++run;
        if (c == u'"' || c == u'\'') {
            const int end = mask.indexOf(c, i + 1);
            const int stop = end < 0 ? mask.size() : end;
            out += mask.mid(i + 1, stop - i - 1);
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
            out += QString(run, c);
        }
        i += run;
    }
    return out;
}

QString formatValue(const QVariant& value, const QString& mask)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (mask.isEmpty())
        return defaultText(value);
    if (isNumber(value))
        return formatFloat(mask, value.toDouble());
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        if (!hasDateLetters(mask))
            return defaultText(value);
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
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: {
        QString s = QString::number(value.toDouble(), 'g', 15);
        s.replace(u'.', kDecimalSeparator);
        return s;
    }
    default:
        return value.toString();
    }
}

} // namespace NumberFormat
