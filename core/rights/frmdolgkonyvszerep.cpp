#include "core/rights/frmdolgkonyvszerep.h"

#include "core/controls/closeask.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/rights/dolgozok.h"
#include "core/trydb.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Edits one employee's role in one condominium. The caller fills UserId, ThazId, SzerepId and the
// two borrowed datasets before exec(). Each show refills both combo boxes from those datasets and
// selects the current ids. Elfogad passes the old and the chosen role to
// Dolgozok::setCondominiumRole. The condominium box is disabled, so only the role can change.
TfrmDolgKonyvSzerep::TfrmDolgKonyvSzerep(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDolgKonyvSzerep"));
    setWindowTitle(QStringLiteral("Dolgozó-Társasház-Szerep hozzárendelés"));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setEnabled(false);
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    Elfogad = new QPushButton(QStringLiteral("Elfogad"), this);
    Megsem = new QPushButton(QStringLiteral("Mégsem"), this);
    Elfogad->setDefault(true);
    connect(Elfogad, &QPushButton::clicked, this, &TfrmDolgKonyvSzerep::ElfogadClick);
    connect(Megsem, &QPushButton::clicked, this, &QDialog::reject);
    CloseAsk::forDialog(this, Elfogad, Megsem);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Társasház"), DBLookupComboBox1);
    form->addRow(QStringLiteral("Szerep"), DBLookupComboBox2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Elfogad);
    buttons->addWidget(Megsem);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
}

void TfrmDolgKonyvSzerep::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TfrmDolgKonyvSzerep::FormShow()
{
    // Refilled on every show, so the lists follow the datasets as they are at that moment; a null
    // dataset leaves its box empty.
    DBLookupComboBox1->clear();
    if (Thaz)
        for (int r = 0; r < Thaz->rowCount(); ++r)
            DBLookupComboBox1->addItem(
                Thaz->value(r, QStringLiteral("UTCA")).toString().trimmed() + QLatin1Char(' ') +
                    Thaz->value(r, QStringLiteral("HAZ")).toString().trimmed(),
                Thaz->value(r, QStringLiteral("ID")));
    // findData() gives -1 when the id is not in the list, which leaves the box with no selection.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(ThazId));

    DBLookupComboBox2->clear(); // the roles come ordered by name
    if (HazSzerep)
        for (int r = 0; r < HazSzerep->rowCount(); ++r)
            DBLookupComboBox2->addItem(HazSzerep->value(r, QStringLiteral("SZEREPNEV")).toString(),
                                       HazSzerep->value(r, QStringLiteral("SZEREP_ID")));
    // A present role missing from HazSzerep leaves no selection here as well.
    DBLookupComboBox2->setCurrentIndex(DBLookupComboBox2->findData(SzerepId));
}

void TfrmDolgKonyvSzerep::ElfogadClick()
{
    // With no role selected, currentData() is invalid and nothing is written, but the dialog still
    // closes with accept().
    const QVariant chosen = DBLookupComboBox2->currentData();
    if (chosen.isValid()) {
        try {
            Dolgozok::setCondominiumRole(UserId, ThazId, SzerepId, chosen.toInt());
        } catch (const DbError& e) {
            logDbError(e, this, "TfrmDolgKonyvSzerep::ElfogadClick");
            // A failed change is logged and reported, yet the dialog still accepts; the users
            // window re-reads the roles either way.
            Dialogs::error(this, QStringLiteral("Hiba a dolgozó-társasház-szerep módosításánál"));
        }
    }
    accept();
}
