#pragma once

#include "core/controls/codetableform.h"

class DbLookupCombo;
class KonyvkapcsChoice;
class KtghChoice;
class QLineEdit;
class QToolButton;

// "Pénztárak": the cash desks of the current condominium. The cash-day header opens it as a
// picker ("Választ" returns the chosen desk in SelectedId, 0 when the list is empty).
class TFrmPenztarak : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmPenztarak(QWidget* parent = nullptr);

    QLineEdit* Penztarnev = nullptr;
    DbLookupCombo* Koltseghely = nullptr;
    QToolButton* ktgbtn = nullptr;
    KtghChoice* costCentres = nullptr;
    // The ledger account (journal-ledger row) the cash days post the cash side to.
    DbLookupCombo* Konyvkapcs = nullptr;
    KonyvkapcsChoice* ledger = nullptr;

    QString PenztarnevCheck() const;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    QString initialSort() const override { return {}; }
    void FormClose() override;
};
