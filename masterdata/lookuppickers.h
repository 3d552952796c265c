#pragma once

#include <initializer_list>

class DbLookupCombo;
class QToolButton;
class QWidget;

// The "Új típus" and "Új egység" buttons of the edit panels: open the fee-type or the
// unit-of-measure window as a picker, put its choice into the lookup and re-read the shared
// list the lookup shows.
namespace LookupPickers {

void pickFeeType(QWidget* owner, DbLookupCombo* target);
void pickUnit(QWidget* owner, DbLookupCombo* target);

// Whether the user may open the picker of a right (the right itself or right 1).
bool mayOpen(int right);

// The buttons beside the lookups: "Új típus" and "Új egység" with their hints.
QToolButton* newFeeTypeButton();
QToolButton* newUnitButton();

// Widgets side by side as one field of an edit panel; the first one takes the focus.
QWidget* fieldRow(QWidget* parent, std::initializer_list<QWidget*> widgets);

} // namespace LookupPickers
