/*
 * Builds a pick dialog by hand: a caption label, a read-only row-select grid, and a bar with a
 * navigator and two buttons. setDataset points the navigator and the grid at the caller's dataset.
 * The two buttons set Valasztott before closing, so the caller can tell a choice from a cancel.
 */
#include "masterdata/frmnfkvalaszt.h"

#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/dataset.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TfrmNfkValaszt::TfrmNfkValaszt(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Naplófőkönyvi rovatok"));
    Panel1 = new QLabel(this);
    Panel1->setFrameShape(QFrame::Panel);
    Grid = new TMTDBGrid(this);
    Grid->setReadOnly(true);
    Grid->setRowSelect(true);
    Grid->horizontalHeader()->setStretchLastSection(true);

    auto* bar = new QHBoxLayout;
    Navigator = new NavBar(this, nullptr, NavBar::Hints::Item, NavBar::Look::Icons);
    Navigator->handOut(first, prior, next, last);
    bar->addWidget(Navigator);
    bar->addStretch(1);
    valaszt = new QPushButton(QStringLiteral("Választ"), this);
    megsem = new QPushButton(QStringLiteral("Mégsem"), this);
    bar->addWidget(valaszt);
    bar->addWidget(megsem);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Panel1);
    lay->addWidget(Grid, 1);
    lay->addLayout(bar);
    resize(560, 420);

    connect(valaszt, &QPushButton::clicked, this, &TfrmNfkValaszt::valasztClick);
    connect(megsem, &QPushButton::clicked, this, &TfrmNfkValaszt::megsemClick);
}

void TfrmNfkValaszt::setDataset(Dataset* ds)
{
    // Only the pointer is stored; the dataset stays the caller's and is shared by the navigator
    // and the grid.
    m_ds = ds;
    Navigator->setDataset(ds);
    Grid->setDataset(ds);
}

void TfrmNfkValaszt::valasztClick()
{
    // Valasztott is set before accept, so it already holds its value when the caller's exec
    // returns.
    Valasztott = true;
    accept();
}

void TfrmNfkValaszt::megsemClick()
{
    // Cancel clears Valasztott explicitly, so a window shown again does not keep an earlier
    // choice.
    Valasztott = false;
    reject();
}
