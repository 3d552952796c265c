/*
 * Turns a field name and typed text into search and filter conditions over a Dataset. fieldText
 * renders a cell as text, and textMatches and scan use it to find the next matching row.
 * textCondition, numberRange and dateRange each build a Condition with a readable filter text and
 * a row predicate, or an error for input that does not parse. both joins two predicates with AND
 * and passes a null one by.
 */
#include "core/controls/findfilter.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace FindFilter
{

namespace
{

const QLocale& huLocale()
{
    // Built once on first use; leaving out the group separator keeps fieldText from splitting
    // thousands.
    static const QLocale l = [] {
        QLocale x(QLocale::Hungarian, QLocale::Hungary);
        x.setNumberOptions(QLocale::OmitGroupSeparator);
        return x;
    }();
    return l;
}

QString quoted(const QString& s)
{
    QString q = s;
    // Embedded quotes are doubled, so it's becomes 'it''s'.
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString bracket(const QString& field)
{
    return QLatin1Char('[') + field + QLatin1Char(']');
}

// A date entry with its mask holds separators even when nothing was typed.
bool hasDigit(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

bool parseNumber(const QString& text, double* v)
{
    QString t = text.trimmed();
    // Plain and non-breaking spaces are removed first, so "1 500" reads as 1500; "12,5" parses in
    // the Hungarian locale and "12.5" only through the C locale fallback.
    t.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
    bool ok = false;
    *v = huLocale().toDouble(t, &ok);
    if (!ok)
        *v = QLocale::c().toDouble(t, &ok);
    return ok;
}

} // namespace

bool isTextField(const Dataset& ds, const QString& field)
{
    const auto t = ds.fieldType(field);
    return t == Dataset::FieldType::String || t == Dataset::FieldType::Memo;
}

bool isNumericField(const Dataset& ds, const QString& field)
{
    const auto t = ds.fieldType(field);
    return t == Dataset::FieldType::Integer || t == Dataset::FieldType::Float;
}

bool isDateField(const Dataset& ds, const QString& field)
{
    const auto t = ds.fieldType(field);
    return t == Dataset::FieldType::Date || t == Dataset::FieldType::DateTime;
}

bool canSearch(const Dataset& ds, const QString& field)
{
    return isTextField(ds, field) || isNumericField(ds, field) || isDateField(ds, field);
}

bool canFilter(const Dataset& ds, const QString& field)
{
    return ds.isOpen() && canSearch(ds, field);
}

QString fieldText(const Dataset& ds, int row, const QString& field)
{
    const QVariant v = ds.value(row, field);
    if (v.isNull())
        return {};
    // Dates come out as yyyy.MM.dd and date-times with the time added; doubles get up to 15
    // significant digits and a decimal comma, so 12.5 shows as 12,5.
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        return huLocale().toString(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

bool textMatches(QString text, QString search, MatchMode mode, bool matchCase)
{
    if (!matchCase) {
        text = text.toLower();
        search = search.toLower();
    }
    switch (mode) {
    case AnyPart:
        return text.contains(search);
    case WholeField:
        // Trailing spaces in the cell are tolerated: the text "abc  " starts with "abc" and trims
        // to the same 3 characters, so it matches.
        return text.startsWith(search) && text.trimmed().size() == search.trimmed().size();
    case StartOfField:
        return text.startsWith(search);
    }
    return false;
}

int scan(const Dataset& ds, const QString& field, int from, int step, const QString& search,
         MatchMode mode, bool matchCase)
{
    // A step of 1 walks down and -1 walks up; the row bounds end the walk, and -1 means no row
    // from `from` onward matched.
    for (int r = from; r >= 0 && r < ds.rowCount(); r += step)
        if (textMatches(fieldText(ds, r, field), search, mode, matchCase))
            return r;
    return -1;
}

QDate parseDate(const QString& text)
{
    QString t = text.trimmed();
    // Dashes and slashes become dots and a trailing dot is dropped, so all three separator styles
    // reach the one yyyy.MM.dd format.
    t.replace(QLatin1Char('-'), QLatin1Char('.')).replace(QLatin1Char('/'), QLatin1Char('.'));
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return QDate::fromString(t, QStringLiteral("yyyy.MM.dd"));
}

Condition textCondition(const QString& field, const QString& text, MatchMode mode)
{
    Condition c;
    // Empty text returns the Condition as constructed, with its status, text and predicate left
    // unset.
    if (text.isEmpty())
        return c;
    QString pattern = text;
    // Whole-field mode puts the text into LIKE without wildcards; the predicate below compares
    // lowercased values, so every mode ignores case.
    if (mode == AnyPart)
        pattern = QLatin1Char('*') + text + QLatin1Char('*');
    else if (mode == StartOfField)
        pattern = text + QLatin1Char('*');
    c.status = Condition::Ok;
    c.text = bracket(field) + QStringLiteral(" LIKE ") + quoted(pattern);
    const QString f = field;
    const QString lower = text.toLower();
    c.pred = [f, lower, mode](const Dataset& ds, int row) {
        const QVariant v = ds.value(row, f);
        if (v.isNull())
            return false;
        const QString s = v.toString().toLower();
        switch (mode) {
        case AnyPart:
            return s.contains(lower);
        case WholeField:
            return s == lower;
        case StartOfField:
            return s.startsWith(lower);
        }
        return false;
    };
    return c;
}

Condition numberRange(const QString& field, const QString& from, const QString& to)
{
    Condition c;
    if (from.trimmed().isEmpty())
        return c;
    // An empty upper bound makes a single value: from "12,5" alone gives lo and hi both 12.5.
    const QString toText = to.trimmed().isEmpty() ? from : to;
    double lo = 0;
    double hi = 0;
    if (!parseNumber(from, &lo) || !parseNumber(toText, &hi)) {
        c.status = Condition::Invalid;
        // The message names the bound that failed: from when it does not parse, otherwise the
        // upper one.
        c.error = QString::fromUtf8("A(z) „%1” nem szám: a határokba számot írjon (például 1500 "
                                    "vagy 12,5).")
                      .arg((parseNumber(from, &lo) ? toText : from).trimmed());
        return c;
    }
    c.status = Condition::Ok;
    // The filter text carries the bounds as typed and trimmed, not the parsed numbers.
    c.text = bracket(field) + QStringLiteral(" >= ") + from.trimmed() + QStringLiteral(" AND ") +
             bracket(field) + QStringLiteral(" <= ") + toText.trimmed();
    const QString f = field;
    c.pred = [f, lo, hi](const Dataset& ds, int row) {
        const QVariant v = ds.value(row, f);
        if (v.isNull())
            return false;
        const double x = v.toDouble();
        return x >= lo && x <= hi;
    };
    return c;
}

Condition dateRange(const QString& field, const QString& from, const QString& to)
{
    Condition c;
    // Without a digit in from there is no condition; without one in to, the range is the single
    // day of from.
    if (!hasDigit(from))
        return c;
    const QDate lo = parseDate(from);
    const bool single = !hasDigit(to);
    const QDate hi = single ? lo : parseDate(to);
    if (!lo.isValid() || !hi.isValid()) {
        c.status = Condition::Invalid;
        c.error = QStringLiteral("'%1' is not a valid date").arg(lo.isValid() ? to : from);
        return c;
    }
    c.status = Condition::Ok;
    const QString lot = lo.toString(QStringLiteral("yyyy.MM.dd"));
    c.text = bracket(field) + QStringLiteral(" >= ") + lot + QStringLiteral(" AND ") +
             bracket(field) +
             (single ? QStringLiteral(" < ") + lo.addDays(1).toString(QStringLiteral("yyyy.MM.dd"))
                     : QStringLiteral(" <= ") + hi.toString(QStringLiteral("yyyy.MM.dd")));
    // Whole days: a time stamp on the last day still belongs to it.
    const QDateTime start(lo, QTime(0, 0));
    const QDateTime end(hi.addDays(1), QTime(0, 0));
    const QString f = field;
    c.pred = [f, start, end](const Dataset& ds, int row) {
        const QVariant v = ds.value(row, f);
        if (v.isNull())
            return false;
        const QDateTime x =
            v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
        return x >= start && x < end;
    };
    return c;
}

Dataset::FilterFn both(Dataset::FilterFn a, Dataset::FilterFn b)
{
    // A null side yields the other one unchanged, so two nulls yield null.
    if (!a)
        return b;
    if (!b)
        return a;
    return [a, b](const Dataset& ds, int row) { return a(ds, row) && b(ds, row); };
}

} // namespace FindFilter
