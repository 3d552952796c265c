/*
 * Reads and saves the cash rounding switch. The dialog shows KerekitesBe each time it is shown and
 * offers two exclusive radio buttons, mapped to items 0 and 1. Saving writes the global setting in
 * its own transaction and, only after the commit, updates KerekitesBe. A failed save leaves both
 * the setting and the shown state as they were and shows no confirmation.
 */
#include "core/frmkerekites.h"

#include "core/aktctx.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/trydb.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void SaveKerekites(int index)
{
    // If setGlobalValue or commit throws, KerekitesBe is never reached and keeps its old value.
    Transaction tr;
    setGlobalValue(QStringLiteral("kerekites"), QString::number(index));
    tr.commit();
    KerekitesBe = index;
}

TfrmKerekites::TfrmKerekites(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Kerekítés beállítása"));
    RadioGroup1 = new QGroupBox(QStringLiteral("1-2 forintos érme kivonásából adódó kerekítés"));
    Kikapcsolva = new QRadioButton(QStringLiteral("Kerekítés kikapcsolva"));
    Bekapcsolva = new QRadioButton(QStringLiteral("Kerekítés bekapcsolva"));
    auto* items = new QVBoxLayout(RadioGroup1);
    items->addWidget(Kikapcsolva);
    items->addWidget(Bekapcsolva);

    Mentes = new QPushButton(QStringLiteral("Mentés"));
    Vissza = new QPushButton(QStringLiteral("Vissza"));
    // With auto-default off on both buttons, Enter does not press Mentés or Vissza by itself.
    Mentes->setAutoDefault(false);
    Vissza->setAutoDefault(false);
    connect(Mentes, &QPushButton::clicked, this, &TfrmKerekites::MentesClick);
    connect(Vissza, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Mentes);
    buttons->addWidget(Vissza);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(RadioGroup1);
    lay->addLayout(buttons);
}

int TfrmKerekites::itemIndex() const
{
    // -1 means neither button is checked.
    return Bekapcsolva->isChecked() ? 1 : Kikapcsolva->isChecked() ? 0 : -1;
}

void TfrmKerekites::setItemIndex(int index)
{
    (index == 1 ? Bekapcsolva : Kikapcsolva)->setChecked(true);
}

void TfrmKerekites::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Reloading on every show discards unsaved choices from an earlier showing of the same dialog.
    FormActivate();
}

void TfrmKerekites::FormActivate()
{
    setItemIndex(KerekitesBe);
}

void TfrmKerekites::MentesClick()
{
    // Not saved: say so instead of confirming.
    if (!tryDb(this, [&] { SaveKerekites(std::max(itemIndex(), 0)); }))
        return;
    Dialogs::info(this, QStringLiteral("Változtatás elmentve!"));
}
