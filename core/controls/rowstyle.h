#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

// Cells drawn by the state of their row: struck out and on a colour of their own (an ended
// relationship), or on a colour alone (the displayed person). A selected row keeps the
// highlight colour.
class RowStyleDelegate : public QStyledItemDelegate
{
public:
    struct Style {
        bool strikeOut = false;
        QColor background; // invalid: the grid's own
    };
    using StyleFn = std::function<Style(int row)>;

    RowStyleDelegate(QObject* parent, StyleFn fn) : QStyledItemDelegate(parent), m_fn(std::move(fn))
    {
    }

    // The colour of ended relationships (red 182, green 99, blue 105).
    static QColor endedColour() { return QColor(182, 99, 105); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    StyleFn m_fn;
};
