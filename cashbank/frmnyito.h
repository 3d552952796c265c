#pragma once

#include "cashbank/openings.h"
#include "core/controls/codetableform.h"

#include <functional>

class DateEdit;
class DbLookupCombo;
class QLineEdit;
class TNumEdit;

// The list-and-panel window the opening balances of bank accounts, cash desks, owners and
// journal-ledger rows share: the code-table window over its own list of the current
// condominium's openings. Openings are added, changed
// and deleted only in the working year in which the management began and while it goes on;
// a failed save stays in the edit mode with what was typed.
class TFrmNyito : public TCodeTableForm
{
    Q_OBJECT
public:
    ~TFrmNyito() override;

    // The condominium's start of bookkeeping and end of management, read at the call.
    static ThazManagement Kezeles();

protected:
    explicit TFrmNyito(QWidget* parent);

    // The window's own list, set up by `prepare` (its query and columns' display); FormCreate
    // opens it.
    void useList(const std::function<void(Dataset&)>& prepare);

    // Field makers of the panels.
    TNumEdit* amountEdit(int decimals, bool readOnly = false);
    DbLookupCombo* lookup(Dataset* source, const QString& key, const QString& text);
    DateEdit* dateEdit(bool readOnly = false);
    // The key of a lookup as the windows test it: empty, or not above "0" as text, is none.
    static bool noKey(const DbLookupCombo* c);
};
