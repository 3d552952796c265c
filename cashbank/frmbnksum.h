#pragma once

#include "cashbank/cashbankheaddialog.h"

// "Napi bank összesítő": adds, changes or shows a bank statement head. The caller sets
// BnkSum (its list of heads), calls Fill(true) for a new head or Fill(false) for the list's
// current row, and shows the dialog modally; the dialog re-reads the list itself.
class TFrmBnkSum : public CashBankHeadDialog
{
    Q_OBJECT
public:
    explicit TFrmBnkSum(QWidget* parent = nullptr);
    ~TFrmBnkSum() override;

    Dataset*& BnkSum = Heads;
};
