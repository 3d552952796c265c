#pragma once

#include <QChar>
#include <QString>
#include <QVariant>

class Dataset;
class QAbstractItemView;
class QKeyEvent;
class QLineEdit;
class QWidget;

// Copy of text with every occurrence of oldPart replaced, left to right, never overlapping and
// never searching replaced text again. An empty oldPart finds nothing.
QString ReplaceAll(const QString& text, const QString& oldPart, const QString& newPart);

// count copies of c; empty for count <= 0.
QString FillChars(QChar c, int count);
// text with pad in front up to width; text itself when it is not shorter.
QString PadLeft(QChar pad, const QString& text, int width);

// Only the blank is trimmed: tabs and other control characters stay.
QString TrimLeftSpaces(const QString& text);
QString TrimRightSpaces(const QString& text);
QString TrimSpaces(const QString& text);

// Whether a value is a number of one of the integer or floating types.
bool isNumberValue(const QVariant& v);

// 0..999 in Hungarian words without blanks ("kettőszáztizenegy"); 0 gives "".
QString HundredsInWords(int n);
// The whole-forint part in words, groups joined by "-" ("egymillió-öt"); "" for n < 1.
QString AmountInWords(double amount);

// d >= 0: d decimals, halves away from zero. d < 0: to 10^-d (at most 10^5), halves to even.
double RoundTo(int d, double value);
// Whole forints, halves to the even neighbour (12.5 -> 12, 13.5 -> 14, -0.5 -> 0): the rounding
// of VAT and invoice amounts. Never a negative zero.
double RoundForint(double value);
// 5-forint cash rounding: 1,2 -> 0; 3,4,6,7 -> 5; 8,9 -> 10 in the last digit. Negative
// amounts are rounded symmetrically to positive ones.
int RoundToFive(int amount);

// The incremental search typed over a list. ds is the grid's dataset, field the field of the
// grid's selected column, key the typed character ('\b' for Backspace), search the window's
// search edit that collects the typed text; grid (may be null) gets the focus as the search
// moves. Date columns (fields holding dates) collect "yyyy.mm.dd" with the dots put in.
void GridIncrementalSearch(Dataset& ds, const QString& field, QChar key, QLineEdit* search,
                           QWidget* grid = nullptr);
// The same on a plain table view over a Dataset model: the dataset and the field come from
// the view's model and its current column.
void GridIncrementalSearch2(QAbstractItemView* grid, QChar key, QLineEdit* search);
// The character a key press hands to the search ('\b' for Backspace, otherwise its text).
QChar GridSearchChar(const QKeyEvent* e);
