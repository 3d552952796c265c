#pragma once

#include "cashbank/bnkdialogs.h"

#include <QDialog>

#include <memory>

class Dataset;
class DbLookupCombo;
class ExitChecks;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TNumEdit;

// "Pénztárbizonylat karbantartás": adds, changes or shows one item of a cash voucher of the
// current cash day of PztSum. The caller sets PztSum, Pztbe and Pztki (the receipt and
// payment items of the day), IsPayment and NewVoucher, the caption, calls Fill(true) for a
// new item or Fill(false) for the current row of the item's list and shows it modally; the
// dialog re-reads and positions the lists itself.
class TFrmPzttet : public QDialog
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

    QWidget* p = nullptr; // the fields
    QLineEdit* Bankdatum = nullptr;
    QLineEdit* banknaplo = nullptr;
    TNumEdit* Pbiz = nullptr;
    TNumEdit* tetel = nullptr;
    QComboBox* Hival = nullptr;
    QCheckBox* Opn = nullptr;
    QLabel* nevcap = nullptr;
    QLineEdit* nev = nullptr;
    QCheckBox* ChBTulajdonosEloirasai = nullptr;
    DbLookupCombo* Id = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    DbLookupCombo* jogcim = nullptr;
    QToolButton* jcbtn = nullptr;
    TNumEdit* tartozik = nullptr;
    TNumEdit* kovetel = nullptr;
    TNumEdit* egyenleg = nullptr;
    QLineEdit* Kulsobiz = nullptr;
    QComboBox* Tk = nullptr;
    TNumEdit* Ft = nullptr;
    QCheckBox* Afase = nullptr;
    DbLookupCombo* AfaId = nullptr;
    TNumEdit* nettoft = nullptr;
    TNumEdit* afaft = nullptr;
    TNumEdit* bruttoft = nullptr;
    DbLookupCombo* Koltseghely = nullptr;
    QToolButton* ktgbtn = nullptr;
    DbLookupCombo* Munkaszam = nullptr;
    QToolButton* mszbtn = nullptr;
    QLineEdit* Megj = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    Dataset* Tulaj = nullptr; // the payers of the payer kind
    Dataset* qryJC = nullptr;
    Dataset* Afa = nullptr;
    Dataset* ktgh = nullptr;
    Dataset* Msz = nullptr;

    int EditMode = 0; // 0 idle, 1 new item, 2 the current item

    int NextNumber(int pztId, int pbiz, int tet);
    void RefreshBalances();

public Q_SLOTS:
    void FormCreate();
    void HivalChange();
    void IdExit();
    bool jogcimExit(bool toOk = false);
    bool PbizExit();
    bool tetelExit();
    bool TkExit();
    void AfaseClick();
    bool AfaIdExit();
    void nettoftExit();
    void bruttoftExit();
    void OKbtnClick();
    void CancelbtnClick();
    void SpeedButton3Click();
    void jcbtnClick();
    void ktgbtnClick();
    void mszbtnClick();
    void ChBTulajdonosEloirasaiClick();

protected:
    void reject() override;

private:
    bool CheckFields();
    bool refuse(QWidget* field, const QString& text);
    Dataset* ownList() const;
    int payerRow() const;
    QVariant payer(const char* field) const;
    bool isOwners() const;
    bool locatePayer(const char* f1, const QVariant& v1, const char* f2, const QVariant& v2);
    double rate() const;
    void refillPopup();
    void closePopup();
    QString sideCode() const;
    int m_itemId = 0;
    int m_pontId = 0;
    int m_kartonId = 0;
    ExitChecks* m_exits = nullptr;
    std::unique_ptr<BnkDialogs::ChargesPopup> m_popup;
};
