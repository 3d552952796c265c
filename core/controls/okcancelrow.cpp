/*
 * Creates an OK and a Cancel button, right-aligned by a leading stretch, hands them back through
 * the reference parameters and, when the parent is a dialog, passes them to CloseAsk.
 */
#include "core/controls/okcancelrow.h"

#include "core/controls/closeask.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* okCancelRow(QWidget* parent, QPushButton*& ok, QPushButton*& cancel,
                         const QString& okText, const QString& cancelText)
{
    ok = new QPushButton(okText, parent);
    cancel = new QPushButton(cancelText, parent);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    if (auto* dlg = qobject_cast<QDialog*>(parent))
        CloseAsk::forDialog(dlg, ok, cancel);
    return row;
}
