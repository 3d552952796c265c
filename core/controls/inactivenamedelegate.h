#pragma once

#include <QStyledItemDelegate>

class Dataset;

// The name column of a list of relationships: the name of an ended relationship (AKTIV 0)
// struck out on red-brown, or on the highlight colour when its row is selected.
class InactiveNameDelegate : public QStyledItemDelegate
{
public:
    InactiveNameDelegate(Dataset* ds, QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override;

private:
    Dataset* m_ds;
};
