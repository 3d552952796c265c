#pragma once

#include "cashbank/cashbankitemdialog.h"

class DateEdit;

// The bank statement item dialog: adds, changes or shows an item of the current statement
// of BnkSum. The caller sets BnkSum and Bnk (the bank window's lists), the caption, calls
// Fill(true) for a new item or Fill(false) for Bnk's current row and shows it modally; the
// dialog re-reads Bnk itself.
class TFrmBnktet : public CashBankItemDialog
{
    Q_OBJECT
public:
    explicit TFrmBnktet(QWidget* parent = nullptr);
    ~TFrmBnktet() override;

    Dataset* BnkSum = nullptr;
    Dataset* Bnk = nullptr;
    void Fill(bool isNew);

    DateEdit* erteknap = nullptr;
    QLineEdit* ellenszla = nullptr;
    DateEdit* Befizdat = nullptr;
    QToolButton* const SpeedButton1; // the resident or invoice search

    int NextItemNumber();

public Q_SLOTS:
    bool erteknapExit();
    bool FtExit();
    void SpeedButton1Click() { payerBtnClick(); }

protected:
    QDate day() const override;
    void payerListChanged() override;
    void unitPayerChosen() override;
    bool CheckFields() override;
    int save() override;
    void reReadLists(int id, bool saved) override;
};
