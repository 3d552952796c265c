/*
 * Strikes out the text of every row whose AKTIV value is set and not 1, reading AKTIV from the
 * dataset for each painted cell. The cell also gets a red-brown background unless the row is
 * selected.
 */
#include "core/controls/inactivenamedelegate.h"

#include "core/dataset.h"

InactiveNameDelegate::InactiveNameDelegate(Dataset* ds, QObject* parent)
    : QStyledItemDelegate(parent), m_ds(ds)
{
}

void InactiveNameDelegate::initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(o, index);
    // A unit without any person has no relationship to end.
    const QVariant aktiv = m_ds->value(index.row(), QStringLiteral("AKTIV"));
    if (aktiv.isNull() || aktiv.toInt() == 1)
        return;
    o->font.setStrikeOut(true);
    if (!(o->state & QStyle::State_Selected))
        o->backgroundBrush = QColor(182, 99, 105);
}
