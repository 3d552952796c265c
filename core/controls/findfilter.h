#pragma once

#include "core/dataset.h"

#include <QString>

// What the find and filter window does to a dataset, apart from its widgets: which fields
// can be searched, how a record matches, and the filter conditions built from the entries.
// Conditions are typed predicates on the dataset, never text handed to a query.
namespace FindFilter
{

enum MatchMode { AnyPart = 0, WholeField = 1, StartOfField = 2 };

bool isTextField(const Dataset& ds, const QString& field);
bool isNumericField(const Dataset& ds, const QString& field);
bool isDateField(const Dataset& ds, const QString& field);
bool canSearch(const Dataset& ds, const QString& field);
bool canFilter(const Dataset& ds, const QString& field);

// The text a record is searched in: dates as "yyyy.mm.dd" (with " hh:mm:ss" for a time
// stamp), numbers without thousand separators and with a decimal comma.
QString fieldText(const Dataset& ds, int row, const QString& field);
bool textMatches(QString fieldText, QString search, MatchMode mode, bool matchCase);

// Finds from a visible row in one direction (step +1 or -1); the row found, -1 for none.
int scan(const Dataset& ds, const QString& field, int from, int step, const QString& search,
         MatchMode mode, bool matchCase);

// Reads a date typed as "yyyy.mm.dd" (also with '-' or '/' between the parts).
QDate parseDate(const QString& text);

struct Condition {
    enum Status { Empty, Ok, Invalid };
    Status status = Empty; // Empty: nothing typed, no condition to add
    QString text;          // the condition written out, for showing it
    Dataset::FilterFn pred;
    QString error; // for Invalid: the text of the conversion error
};

// LIKE "*text*", "text" or "text*" by the mode, without regard to letter case.
Condition textCondition(const QString& field, const QString& text, MatchMode mode);
// field >= from AND field <= to (to = from when empty).
Condition numberRange(const QString& field, const QString& from, const QString& to);
// With both dates the days from..to; with the first only that one day.
Condition dateRange(const QString& field, const QString& from, const QString& to);

// Both predicates (a null one lets every row pass).
Dataset::FilterFn both(Dataset::FilterFn a, Dataset::FilterFn b);

} // namespace FindFilter
