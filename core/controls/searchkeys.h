#pragma once

#include "core/controls/dialogkeys.h"

class QDialog;

// The keys of a search dialog: those of every dialog (DialogKeys), with Esc pressing its
// return button, and Enter moving on from its buttons as from its fields.
class SearchDialogKeys : public DialogKeys
{
public:
    SearchDialogKeys(QDialog* dialog, QAbstractButton* back, bool enterInGrids);
};
