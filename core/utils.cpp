/*
 * String helpers (replacing, padding, trimming spaces only), Hungarian words for amounts, rounding
 * with fixed tie rules, and incremental search of a Dataset from a grid's key presses. For the
 * search, GridSearchChar() turns a key event into a character, and GridIncrementalSearch2() finds
 * the grid's Dataset and current column. GridIncrementalSearch() then builds the text in the
 * search box and locates the row. The rounding functions set the floating-point rounding mode
 * themselves and put the caller's mode back.
 */
#include "core/utils.h"

#include "core/dataset.h"
#include "core/dialogs.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>

#include <cfenv>
#include <cmath>
#include <limits>

QString ReplaceAll(const QString& text, const QString& oldPart, const QString& newPart)
{
    // An empty oldPart would be found at every position and never advance, so the text is returned
    // as it is. Matches are found left to right without overlap, and newPart is not searched
    // again: replacing "aa" with "b" in "aaa" gives "ba".
    if (oldPart.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(oldPart, from);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += newPart;
        from = at + oldPart.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString FillChars(QChar c, int count)
{
    // A zero or negative count gives an empty string, so PadLeft() returns a text longer than
    // width whole, not cut.
    return count > 0 ? QString(count, c) : QString();
}

QString PadLeft(QChar pad, const QString& text, int width)
{
    return FillChars(pad, width - int(text.size())) + text;
}

QString TrimLeftSpaces(const QString& text)
{
    qsizetype i = 0;
    // Only U+0020 is trimmed; tabs and other whitespace stay, unlike QString::trimmed().
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString TrimRightSpaces(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString TrimSpaces(const QString& text)
{
    return TrimRightSpaces(TrimLeftSpaces(text));
}

bool isNumberValue(const QVariant& v)
{
    // Only the listed integer and floating types count; a numeric string or a bool does not.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

namespace
{

struct WordRow {
    int value;
    const char* word;
};

// Searched from the top: the second rows of 10 and 20 are the forms used before units.
const WordRow kWords[] = {
    {1, "egy"},    {2, "kettő"},   {3, "három"},   {4, "négy"},      {5, "öt"},
    {6, "hat"},    {7, "hét"},     {8, "nyolc"},   {9, "kilenc"},    {10, "tíz"},
    {10, "tizen"}, {20, "húsz"},   {20, "huszon"}, {30, "harminc"},  {40, "negyven"},
    {50, "ötven"}, {60, "hatvan"}, {70, "hetven"}, {80, "nyolcvan"}, {90, "kilencven"},
};
constexpr int kWordCount = int(sizeof(kWords) / sizeof(kWords[0]));

// Returns the first row with the value, so 10 finds "tíz" and row + 1 is "tizen".
int firstRow(int value)
{
    for (int i = 0; i < kWordCount; ++i)
        if (kWords[i].value == value)
            return i;
    return -1;
}

QString wordAt(int row)
{
    return row >= 0 && row < kWordCount ? QString::fromUtf8(kWords[row].word) : QString();
}

} // namespace

// Example 215: h = 2 gives "kettőszáz", t = 10 with u = 5 takes the next row "tizen", and u adds
// "öt", giving "kettőszáztizenöt". Every h, t and u reached here is in the table. Values outside
// 1..999 give an empty string.
QString HundredsInWords(int n)
{
    if (n <= 0 || n > 999)
        return {};
    const int h = n / 100;
    const int t = n % 100 / 10 * 10;
    const int u = n % 10;
    QString s;
    if (h > 0)
        s += wordAt(firstRow(h)) + QStringLiteral("száz");
    if (t > 0) {
        const int row = firstRow(t);
        s += wordAt((t == 10 || t == 20) && u > 0 ? row + 1 : row);
    }
    if (u > 0)
        s += wordAt(firstRow(u));
    return s;
}

QString AmountInWords(double amount)
{
    // The fraction is ignored. Amounts are taken up to 999 milliárd, so that every group
    // stays within the words of HundredsInWords.
    if (!(amount >= 1.0) || amount >= 1e12)
        return {};
    qint64 n = qint64(std::trunc(amount));
    struct Group {
        qint64 size;
        const char* word;
    };
    static const Group groups[] = {
        {1000000000, "milliárd"}, {1000000, "millió"}, {1000, "ezer"}, {1, ""}};
    QString s;
    // Example 2 001 500 gives "kettőmillió-egyezer-ötszáz". Groups with a zero count are skipped,
    // and since the amount is below 1e12, each count stays at most 999.
    for (const Group& g : groups) {
        const qint64 b = n / g.size;
        if (b > 0) {
            s += HundredsInWords(int(b)) + QString::fromUtf8(g.word) + QLatin1Char('-');
            n -= b * g.size;
        }
    }
    if (s.endsWith(QLatin1Char('-')))
        s.chop(1);
    return s;
}

double RoundTo(int d, double value)
{
    if (d >= 0) {
        // Through the decimal text: halves of the exact value go away from zero.
        const double r = QString::number(value, 'f', d).toDouble();
        return r == 0.0 ? 0.0 : r; // no negative zero
    }
    // The factors as extended constants, halves to the even neighbour.
    static const long double down[] = {0.1L, 0.01L, 0.001L, 0.0001L, 0.00001L};
    static const long double up[] = {10.0L, 100.0L, 1000.0L, 10000.0L, 100000.0L};
    // Orders below -5 are treated as -5. Example RoundTo(-2, 1234): 12.34 is rounded to 12 and
    // scaled back to 1200.
    const int i = std::min(-d, 5) - 1;
    const int oldMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyint(static_cast<long double>(value) * down[i]) * up[i];
    std::fesetround(oldMode);
    return r == 0.0L ? 0.0 : static_cast<double>(r);
}

double RoundForint(double value)
{
    const int oldMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(value);
    std::fesetround(oldMode);
    return r == 0.0 ? 0.0 : r;
}

int RoundToFive(int amount)
{
    // Multiples of five return as they are, so the branches below see a last digit of 1-4 or 6-9.
    if (amount % 5 == 0)
        return amount;
    // Negatives mirror positives: -1233 gives -1235.
    if (amount < 0)
        return -RoundToFive(-amount);
    // Last digit 1-2 goes down, 3-7 goes to 5, 8-9 goes up: 1232 gives 1230, 1233 gives 1235, 1238
    // gives 1240.
    const int last = amount % 10;
    const int base = amount - last;
    if (last <= 2)
        return base;
    if (last <= 7)
        return base + 5;
    return base + 10;
}

namespace
{

// The type of the values a field holds, read from its first non-null value.
int fieldType(const Dataset& ds, const QString& field)
{
    // An empty or all-null column gives UnknownType, so it is searched as text.
    for (int r = 0; r < ds.rowCount(); ++r) {
        const QVariant v = ds.value(r, field);
        if (!v.isNull())
            return v.typeId();
    }
    return QMetaType::UnknownType;
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

void focus(QWidget* grid)
{
    if (grid)
        grid->setFocus();
}

} // namespace

void GridIncrementalSearch(Dataset& ds, const QString& field, QChar key, QLineEdit* search,
                           QWidget* grid)
{
    if (!search)
        return;
    const int type = fieldType(ds, field);
    const bool dateCol = type == QMetaType::QDate || type == QMetaType::QDateTime;
    search->setVisible(true);
    QString text = search->text();

    // Backspace on an empty box moves the focus back to the grid instead.
    if (key == QLatin1Char('\b')) {
        if (!text.isEmpty())
            text.chop(1);
        else
            focus(grid);
    } else if (key.isDigit() && key.unicode() < 128) {
        const qsizetype n = text.size();
        // In a date column a digit where the dot belongs (length 4 or 7) or past ten characters is
        // refused and the format is shown.
        if (dateCol && (n == 4 || n == 7 || n >= 10))
            Dialogs::info(grid, QStringLiteral("A Dátum megadásának formája: éééé.hh.nn"));
        else
            text += key;
    } else if (isAsciiLetter(key)) {
        if (dateCol)
            Dialogs::info(grid,
                          QStringLiteral("Betű nem értelmezhető egy dátum keresésében. Formája : "
                                         "éééé.hh.nn"));
        else
            text += key;
    }
    // The dot is added as soon as the year or the month is complete, so typed digits become
    // yyyy.MM.dd.
    if (dateCol && (text.size() == 4 || text.size() == 7))
        text += QLatin1Char('.');
    // Lower-case accented letters are collected in every column, upper-case ones never.
    if (QStringLiteral("áéíóőöúűü").contains(key))
        text += key;
    search->setText(text);

    // An empty search returns the dataset to its first row.
    if (text.isEmpty()) {
        ds.first();
        return;
    }
    if (dateCol) {
        // A date is looked for only once all ten characters are there. An invalid one, such as
        // 2023.02.30, is reported and the current row stays.
        if (text.size() != 10)
            return;
        const QDate d = QDate::fromString(text, QStringLiteral("yyyy.MM.dd"));
        if (!d.isValid()) {
            Dialogs::error(grid, QStringLiteral("'%1' nem érvényes dátum").arg(text));
            return;
        }
        // Compared with a value of the field's own type.
        if (type == QMetaType::QDateTime)
            ds.locate(field, QDateTime(d, QTime(0, 0)));
        else
            ds.locate(field, d);
        focus(grid);
        return;
    }
    // Other columns are located with the whole collected text as a partial key, after every key
    // press.
    ds.locate(field, text, Dataset::PartialKey);
    focus(grid);
}

void GridIncrementalSearch2(QAbstractItemView* grid, QChar key, QLineEdit* search)
{
    auto* model = grid ? qobject_cast<DatasetModel*>(grid->model()) : nullptr;
    if (!model)
        return;
    // With no current cell the first column is searched.
    int column = grid->currentIndex().column();
    if (column < 0)
        column = 0;
    GridIncrementalSearch(*model->dataset(), model->fieldAt(column), key, search, grid);
}

QChar GridSearchChar(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Backspace)
        return QLatin1Char('\b');
    // Keys without text, such as arrows, give a null QChar. It matches no branch, so the search
    // only runs again with the unchanged text.
    return e->text().isEmpty() ? QChar() : e->text().at(0);
}
