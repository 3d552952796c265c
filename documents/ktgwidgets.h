#pragma once

#include <QColor>
#include <QString>
#include <functional>

class Dataset;
class QAbstractButton;
class QComboBox;
class QKeyEvent;
class QWidget;
class TMTDBGrid;

// What the cost-plan windows share.

// Fills a year combo from a statement of years (no year chosen); errors are shown.
void loadYears(QWidget* owner, QComboBox* combo, const QString& sql);
// The chosen year, 0 when none.
int chosenYear(const QComboBox* combo);
// Adds `year` to the years in their order when they lack it (0 adds nothing): a window opens
// on the working year even before it has plan rows.
void offerYear(QComboBox* combo, int year);
// Rows painted by their main group FCS: 0 light green, 1 light red, 2 in `mainGroup2`.
void paintByMainGroup(TMTDBGrid* grid, Dataset* ds, const QColor& mainGroup2);
inline const QColor kIncomeColour(235, 249, 232);
inline const QColor kExpenseColour(252, 233, 228);

// The keys of the plan windows: Enter and Down move to the next control and Up to the
// previous one (Shift reverses), Esc presses `cancel`. While `own` (a combo or grid that uses
// these keys itself has the focus) they do nothing. `move(next)` moves the focus. True when
// the key was one of these (and is accepted).
bool handleDialogKey(QKeyEvent* e, bool own, QAbstractButton* cancel,
                     const std::function<bool(bool next)>& move);
