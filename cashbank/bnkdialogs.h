#pragma once

#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "masterdata/lookuppickers.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

class QCheckBox;
class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Pieces the bank dialogs share.
namespace BnkDialogs
{

// "Elfogad" and "Mégsem" at the bottom right of a dialog.
void okCancelRow(QDialog* dlg, QVBoxLayout* top, QPushButton*& ok, QPushButton*& cancel);
// A dialog opened for viewing: its fields disabled, no "Elfogad", "Mégsem" reads "Vissza".
void viewOnly(QWidget* fields, QPushButton* ok, QPushButton* cancel);
// Re-reads a list and stands on the row whose field holds the value (errors shown).
void reRead(QWidget* owner, Dataset* ds, const QString& field, const QVariant& value);
// Stands on the first row whose field is not less than the value.
void standOnFirstFrom(Dataset* ds, const QString& field, int value);
// The OK of a closing dialog: closes or reopens the list's current head with run (a
// refusal shown), then re-reads the list and stands on the head again.
void closeOrReopen(QWidget* owner, Dataset* heads, const std::function<void(int id)>& run);

using LookupPickers::pickInto;

// The resident search of an item dialog: stands the payer lookup on the chosen relationship,
// switching the payer list between open and all payers (through payersChanged) when the
// shown list lacks it; with no match the lookup is emptied.
void pickResident(QWidget* owner, Dataset* payers, QCheckBox* opn, DbLookupCombo* id,
                  const std::function<void()>& payersChanged);
// Stands the payer lookup on the first payer row whose two fields hold the two values
// (compared as whole numbers); false and no move when none does.
bool locatePayer(Dataset* payers, DbLookupCombo* id, const char* f1, const QVariant& v1,
                 const char* f2, const QVariant& v2);
// The invoice search of an item dialog (incoming or outgoing invoices): stands the payer
// lookup on the row of the chosen invoice (its number and partner) when the shown list holds
// it; the lookup keeps its value otherwise.
void pickInvoice(QWidget* owner, bool incoming, Dataset* payers, DbLookupCombo* id);

// The unit charges pop-up beside an item dialog: the box shows and hides it, it follows the
// payer while shown, and closing it by hand unticks the box.
class ChargesPopup
{
public:
    // refill is the dialog's call of fill() with its current payer and day.
    ChargesPopup(QWidget* owner, QCheckBox* box, const QString& tag, std::function<void()> refill);
    // The box clicked.
    void toggle();
    void fill(int albId, int lakoId, const QDate& day);
    void close();

private:
    QWidget* m_owner;
    QCheckBox* m_box;
    QString m_tag;
    std::function<void()> m_refill;
    bool m_shown = false;
};

} // namespace BnkDialogs
