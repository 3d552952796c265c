#pragma once

#include "cashbank/cashbankheaddialog.h"

// "Napi Pénztár összesítő": adds a cash day or changes the cash desk, date and number of one.
// The caller sets PztSum (its list of cash days), calls Fill(true) for a new day or
// Fill(false) for the list's current row, and shows the dialog modally; the dialog re-reads
// the list itself.
class TFrmPztSum : public CashBankHeadDialog
{
    Q_OBJECT
public:
    explicit TFrmPztSum(QWidget* parent = nullptr);
    ~TFrmPztSum() override;

    Dataset*& PztSum = Heads;
};
