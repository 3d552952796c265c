#include "core/controls/okcancelrow.h"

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
    return row;
}
