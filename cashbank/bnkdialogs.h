#pragma once

#include "core/controls/dblookupcombo.h"
#include "core/controls/dialogparts.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "masterdata/lookuppickers.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

class QCheckBox;
class QWidget;

// Pieces the bank and cash item dialogs share: finding a payer by resident or invoice and
// the unit charges pop-up.
namespace BnkDialogs
{

// The generic pieces live in core/controls; their old names stay for the callers.
using DialogParts::closeOrReopen;
using DialogParts::okCancelRow;
using DialogParts::reRead;
using DialogParts::standOnFirstFrom;
using DialogParts::viewOnly;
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
