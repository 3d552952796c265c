#pragma once

#include "cashbank/openings.h"
#include "core/controls/codetableform.h"

#include <QPointer>

class DateEdit;
class DbLookupCombo;
class QLineEdit;
class TNumEdit;

// The list-and-panel window the opening balances of bank accounts, cash desks, owners and
// journal-ledger rows share: the code-table window over a list of the data module whose
// text it narrows to the current condominium while it is open. Openings are added, changed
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

    // The shared list of the window, narrowed by sql while the window is open.
    void useList(Dataset* ds, const QString& sql, const QVariantList& params);
    void FormClose() override;

    // Field makers of the panels.
    TNumEdit* amountEdit(int decimals, bool readOnly = false);
    DbLookupCombo* lookup(Dataset* source, const QString& key, const QString& text);
    DateEdit* dateEdit();
    // The key of a lookup as the windows test it: empty, or not above "0" as text, is none.
    static bool noKey(const DbLookupCombo* c);

private:
    QPointer<Dataset> m_shared;
    QString m_savedSql;
    QVariantList m_savedParams;
    QString m_savedSort;
};
