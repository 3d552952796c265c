#pragma once

#include "cashbank/frmnyito.h"

class Dataset;

// The opening balances of the condominium's own bank accounts or cash desks: one row per
// account; saving re-chains the account's statements or cash days from it, and so does a
// deletion.
class TFrmSzamlanyito : public TFrmNyito
{
    Q_OBJECT
public:
    ~TFrmSzamlanyito() override;

    DbLookupCombo* Bankok = nullptr;
    QLineEdit* bankszam = nullptr; // bank accounts only
    DateEdit* datum = nullptr;
    TNumEdit* tartozik = nullptr; // "Nyitó jóváírás": the opening credit
    TNumEdit* kovetel = nullptr;  // "Nyitó terhelés": the opening debit
    TNumEdit* nyito = nullptr;    // credit minus debit

public Q_SLOTS:
    // Refusal text of the account field ("" when it passes); shows a bank's account number.
    QString BankokExit();
    void tartozikChange();

protected:
    TFrmSzamlanyito(QWidget* parent, bool bank);

    void Fill(bool blank) override;
    QVariant writeRow(const QVariant& key) override;
    void deleteRow() override;
    QString repositionField() const override;
    void FormClose() override;

private:
    bool m_bank;
    Dataset* m_accounts = nullptr;
};

// "Bankok nyitó adatai (áthozat)"
class TFrmBnknyito : public TFrmSzamlanyito
{
    Q_OBJECT
public:
    explicit TFrmBnknyito(QWidget* parent = nullptr);
};

// "Pénztár(ak) nyitó adatai (áthozat)"
class TFrmPztnyito : public TFrmSzamlanyito
{
    Q_OBJECT
public:
    explicit TFrmPztnyito(QWidget* parent = nullptr);
};
