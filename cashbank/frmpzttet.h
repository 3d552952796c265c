#pragma once

#include "cashbank/cashbankitemdialog.h"
#include "cashbank/pztitem.h"

class QLabel;

// "Pénztárbizonylat karbantartás": adds, changes or shows one item of a cash voucher of the
// current cash day of PztSum. The caller sets PztSum, Pztbe and Pztki (the receipt and
// payment items of the day), IsPayment and NewVoucher, the caption, calls Fill(true) for a
// new item or Fill(false) for the current row of the item's list and shows it modally; the
// dialog re-reads and positions the lists itself.
class TFrmPzttet : public CashBankItemDialog
{
    Q_OBJECT
public:
    explicit TFrmPzttet(QWidget* parent = nullptr);
    ~TFrmPzttet() override;

    Dataset* PztSum = nullptr;
    Dataset* Pztbe = nullptr;
    Dataset* Pztki = nullptr;
    bool IsPayment = false;
    bool NewVoucher = false;
    void Fill(bool isNew);

    TNumEdit* Pbiz = nullptr;
    QLabel* nevcap = nullptr;
    QLineEdit* nev = nullptr;
    QToolButton* const SpeedButton3; // the resident or invoice search
    QLineEdit* Kulsobiz = nullptr;
    QCheckBox* Afase = nullptr;
    DbLookupCombo* AfaId = nullptr;
    TNumEdit* nettoft = nullptr;
    TNumEdit* afaft = nullptr;
    TNumEdit* bruttoft = nullptr;

    Dataset* Afa = nullptr;

    int NextNumber(int pztId, int pbiz, int tet);

public Q_SLOTS:
    bool PbizExit();
    void AfaseClick();
    bool AfaIdExit();
    void nettoftExit();
    void bruttoftExit();
    void SpeedButton3Click() { payerBtnClick(); }

protected:
    QDate day() const override;
    void readLists() override;
    void noteDefaulted(bool invoice) override;
    bool CheckFields() override;
    int save() override;
    void holdFirst() override;
    void reReadLists(int id, bool saved) override;

private:
    Dataset* ownList() const;
    double rate() const;
    // The VAT amounts written and the figures the fields then showed.
    void showVat(const PztItem::Vat& v);
    PztItem::Vat m_vatShown;
};
