/*
 * DialogKeys for a search dialog, with m_buttonsMove turned on.
 */
#include "core/controls/searchkeys.h"

#include <QDialog>

SearchDialogKeys::SearchDialogKeys(QDialog* dialog, QAbstractButton* back, bool enterInGrids)
    : DialogKeys(dialog, back, enterInGrids)
{
    m_buttonsMove = true;
}
