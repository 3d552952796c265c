#pragma once

#include "core/controls/codetableform.h"

class QLineEdit;

// "Bankok": the banks, one register for every condominium; own bank accounts and partners
// name them. The own-accounts window opens it to add a bank.
class TFrmBankok : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmBankok(QWidget* parent = nullptr);

    QLineEdit* Rovidnev = nullptr;
    QLineEdit* Nev = nullptr;

    QString RovidnevCheck() const;
    QString NevCheck() const;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    bool CheckFields() override;
    void deleteRow() override;
    void FormClose() override;
};
