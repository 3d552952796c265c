/*
 * Lays out the copy-count spin box beside its label, with a centred OK button as the default that
 * accepts the dialog. Closing by any other means leaves the spin box value as it stood.
 */
#include "documents/frmszlapld.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmSzlaPld::TfrmSzlaPld(QWidget* parent) : QDialog(parent), SpinEdit1(new QSpinBox(this))
{
    setWindowTitle(QStringLiteral("Példányszám"));
    SpinEdit1->setRange(1, 9);
    SpinEdit1->setValue(2);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Számla példányszáma:"), this));
    row->addWidget(SpinEdit1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(row);
    lay->addWidget(ok, 0, Qt::AlignHCenter);
}
