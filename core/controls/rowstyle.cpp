/*
 * Lays the row's Style from the callback over the default options: strike-out always, background
 * only when valid.
 */
#include "core/controls/rowstyle.h"

void RowStyleDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const Style s = m_fn ? m_fn(index.row()) : Style();
    option->font.setStrikeOut(s.strikeOut);
    if (s.background.isValid())
        option->backgroundBrush = s.background;
}
