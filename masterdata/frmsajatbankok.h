#pragma once

#include "core/controls/codetableform.h"

class DbLookupCombo;
class KonyvkapcsChoice;
class KtghChoice;
class QLineEdit;
class QToolButton;

// "Saját Bankok": the bank accounts of the current condominium. The condominium data sheet and
// "Társasházi Folyószámlák" open it as an editor, the bank statement header as a picker
// ("Választ" returns the chosen account in SelectedId, 0 when the list is empty).
class TFrmSajatBankok : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmSajatBankok(QWidget* parent = nullptr);

    DbLookupCombo* Bankok = nullptr;
    QToolButton* btnbnk = nullptr;
    QLineEdit* Penzforgalmiszam = nullptr;
    DbLookupCombo* Szamlatipus = nullptr;
    QLineEdit* nev = nullptr;
    DbLookupCombo* Koltseghely = nullptr;
    QToolButton* ktgbtn = nullptr;
    KtghChoice* costCentres = nullptr;
    // The ledger account (journal-ledger row) the statements post the bank side to.
    DbLookupCombo* Konyvkapcs = nullptr;
    KonyvkapcsChoice* ledger = nullptr;

    // The checks of leaving the fields: empty when they pass, else the message.
    QString PenzforgalmiszamCheck() const;
    QString BankokCheck();
    QString SzamlatipusCheck() const;

public Q_SLOTS:
    void btnbnkClick();

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    bool keepsEscKey(QWidget* w) const override;
    void FormClose() override;
};
