/*
 * Helper dialogs for the bank and cash forms. pickResident and pickInvoice run a picker dialog,
 * then point the payer combo at the matching row of the payers dataset. locatePayer does the same
 * match on two integer fields without a dialog. ChargesPopup ties the shared frmFelugro popup to
 * one owner window and its checkbox. It keeps m_shown and the box in step through toggle, fill,
 * close and the popup's closed signal.
 */
#include "cashbank/bnkdialogs.h"

#include "cashbank/frmszlaker.h"
#include "core/trydb.h"
#include "register/frmfelugro.h"
#include "register/frmlakoker.h"

#include <QCheckBox>

namespace BnkDialogs
{

void pickResident(QWidget* owner, Dataset* payers, QCheckBox* opn, DbLookupCombo* id,
                  const std::function<void()>& payersChanged)
{
    TfrmLakoker w(owner);
    w.exec();
    if (w.AlbId > 0 && w.LakoId > 0) {
        auto byAlk = [&] {
            const int row = payers->findRow(QStringLiteral("ALKID"), w.AlkId);
            if (row < 0)
                return false;
            id->setKeyValue(payers->value(row, QStringLiteral("ALKID")));
            return true;
        };
        // If the resident is not among the current payers, the opn box is flipped and
        // payersChanged refills the list for a second try. If that fails too, the box and the list
        // are put back and the combo is cleared.
        if (!byAlk()) {
            opn->setChecked(!opn->isChecked());
            payersChanged();
            if (!byAlk()) {
                opn->setChecked(!opn->isChecked());
                payersChanged();
                id->setKeyValue(QVariant());
            }
        }
    }
    id->setFocus();
}

bool locatePayer(Dataset* payers, DbLookupCombo* id, const char* f1, const QVariant& v1,
                 const char* f2, const QVariant& v2)
{
    // The first row where both fields match as integers wins. Returning false leaves the combo
    // untouched.
    for (int r = 0; r < payers->rowCount(); ++r) {
        if (payers->value(r, QString::fromLatin1(f1)).toInt() == v1.toInt()
            && payers->value(r, QString::fromLatin1(f2)).toInt() == v2.toInt()) {
            id->setKeyValue(payers->value(r, payers->keyField()));
            return true;
        }
    }
    return false;
}

void pickInvoice(QWidget* owner, bool incoming, Dataset* payers, DbLookupCombo* id)
{
    TfrmSzlaker w(owner);
    w.SzlaIrany = incoming ? QStringLiteral("BE") : QStringLiteral("KI");
    w.exec();
    if (w.PartnerId > 0 && !w.Szamlaszam.isEmpty()) {
        for (int r = 0; r < payers->rowCount(); ++r) {
            if (payers->value(r, QStringLiteral("SZAMLASZAM")).toString() == w.Szamlaszam
                && payers->value(r, QStringLiteral("PARTNERID")).toInt() == w.PartnerId) {
                id->setKeyValue(payers->value(r, payers->keyField()));
                break;
            }
        }
    }
    id->setFocus();
}

ChargesPopup::ChargesPopup(QWidget* owner, QCheckBox* box, const QString& tag,
                           std::function<void()> refill)
    : m_owner(owner), m_box(box), m_tag(tag), m_refill(std::move(refill))
{
    // owner is the connection's context, so the slot ends with it. Closes reported for other
    // callers are ignored.
    if (frmFelugro)
        QObject::connect(frmFelugro, &TfrmFelugro::closed, owner,
                         [this](const QString&, QWidget* caller) {
                             if (caller != m_owner)
                                 return;
                             m_shown = false;
                             m_box->setChecked(false);
                         });
}

void ChargesPopup::toggle()
{
    if (!frmFelugro)
        return;
    if (m_shown) {
        close();
        m_box->setChecked(false);
        return;
    }
    frmFelugro->showFor(m_tag, m_owner);
    m_owner->activateWindow();
    m_shown = true;
    m_box->setChecked(true);
    m_refill();
}

void ChargesPopup::fill(int albId, int lakoId, const QDate& day)
{
    if (frmFelugro && m_shown)
        frmFelugro->ShowUnitCharges(albId, lakoId, day);
}

void ChargesPopup::close()
{
    // Hides the popup only while it still belongs to this owner, so another form's popup stays
    // open.
    if (m_shown && frmFelugro && frmFelugro->caller() == m_owner)
        frmFelugro->hide();
    m_shown = false;
}

} // namespace BnkDialogs
