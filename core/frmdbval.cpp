/*
 * A modal database picker: a read-only combo of the given entries with OK and cancel buttons. The
 * result is read from SelectedIndex after exec: the combo's index on OK, -1 on cancel or Esc.
 */
#include "core/frmdbval.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDBVal::TfrmDBVal(const QStringList& items, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Adatbázis választás"));
    cb = new QComboBox(this);
    cb->addItems(items);
    cb->setEditable(false);
    // With no items the combo selects nothing, so OK then yields -1.
    cb->setCurrentIndex(items.isEmpty() ? -1 : 0);
    cb->setMinimumWidth(360);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, OK is pressed by Enter.
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Mégsem"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(cb);
    lay->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmDBVal::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmDBVal::BitBtn2Click);
}

void TfrmDBVal::BitBtn1Click()
{
    SelectedIndex = cb->currentIndex();
    accept();
}

void TfrmDBVal::BitBtn2Click()
{
    SelectedIndex = -1;
    reject();
}

void TfrmDBVal::keyPressEvent(QKeyEvent* e)
{
    // Esc is "Mégsem"; only the frame's close box leaves the index as it was.
    if (e->key() == Qt::Key_Escape) {
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(e);
}
