#pragma once

#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/trydb.h"

#include <initializer_list>

class QToolButton;
class QWidget;

// The "Új típus" and "Új egység" buttons of the edit panels: open the fee-type or the
// unit-of-measure window as a picker, put its choice into the lookup and re-read the shared
// list the lookup shows.
namespace LookupPickers {

void pickFeeType(QWidget* owner, DbLookupCombo* target);
void pickUnit(QWidget* owner, DbLookupCombo* target);

// A code table opened as a picker beside a lookup: the row it stands on at "Választ"
// (SelectedId) becomes the lookup's key once the lookup's list is read again, so that a row
// just added there shows. Nothing chosen (an empty list) leaves the lookup as it was.
template <class W> void pickInto(QWidget* owner, W& picker, Dataset* list, DbLookupCombo* target)
{
    picker.setPickerMode();
    picker.exec();
    const int chosen = picker.SelectedId;
    tryDb(owner, [&] { list->refresh(); });
    target->reload();
    if (chosen > 0)
        target->setKeyValue(chosen);
}

// Whether the user may open the picker of a right (the right itself or right 1).
bool mayOpen(int right);

// The buttons beside the lookups: "Új típus" and "Új egység" with their hints.
QToolButton* newFeeTypeButton();
QToolButton* newUnitButton();

// Widgets side by side as one field of an edit panel; the first one takes the focus.
QWidget* fieldRow(QWidget* parent, std::initializer_list<QWidget*> widgets);

} // namespace LookupPickers
