#pragma once

#include "cashbank/bnkdialogs.h"

#include <QDialog>

#include <memory>

class Dataset;
class DateEdit;
class DbLookupCombo;
class ExitChecks;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TNumEdit;

// The bank statement item dialog: adds, changes or shows an item of the current statement
// of BnkSum. The caller sets BnkSum and Bnk (the bank window's lists), the caption, calls
// Fill(true) for a new item or Fill(false) for Bnk's current row and shows it modally; the
// dialog re-reads Bnk itself.
class TFrmBnktet : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmBnktet(QWidget* parent = nullptr);
    ~TFrmBnktet() override;

    Dataset* BnkSum = nullptr;
    Dataset* Bnk = nullptr;
    void Fill(bool isNew);

    QWidget* p = nullptr; // the fields
    QLineEdit* Bankdatum = nullptr;
    QLineEdit* banknaplo = nullptr;
    TNumEdit* tetel = nullptr;
    DateEdit* erteknap = nullptr;
    QComboBox* Hival = nullptr;
    QCheckBox* Opn = nullptr;
    QCheckBox* ChBTulajdonosEloirasai = nullptr;
    DbLookupCombo* Id = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    DbLookupCombo* jogcim = nullptr;
    QToolButton* jcbtn = nullptr;
    TNumEdit* eloiras = nullptr;
    TNumEdit* tartozik = nullptr;
    TNumEdit* kovetel = nullptr;
    TNumEdit* egyenleg = nullptr;
    QLineEdit* ellenszla = nullptr;
    DateEdit* Befizdat = nullptr;
    QComboBox* Tk = nullptr;
    TNumEdit* Ft = nullptr;
    DbLookupCombo* Koltseghely = nullptr;
    QToolButton* ktgbtn = nullptr;
    DbLookupCombo* Munkaszam = nullptr;
    QToolButton* mszbtn = nullptr;
    QLineEdit* Megj = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    Dataset* Tulaj = nullptr; // the payers of the reference type
    Dataset* qryJC = nullptr;
    Dataset* ktgh = nullptr;
    Dataset* Msz = nullptr;

    int EditMode = 0; // 0 idle, 1 new item, 2 the current item

    int NextItemNumber();
    void RefreshBalances();

public Q_SLOTS:
    void FormCreate();
    void HivalChange();
    void IdExit();
    bool jogcimExit(bool toOk = false);
    bool tetelExit();
    bool erteknapExit();
    bool TkExit();
    bool FtExit();
    void OKbtnClick();
    void CancelbtnClick();
    void SpeedButton1Click();
    void jcbtnClick();
    void ktgbtnClick();
    void mszbtnClick();
    void ChBTulajdonosEloirasaiClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    bool CheckFields();
    bool refuse(QWidget* field, const QString& text);
    int payerRow() const; // the Tulaj row of the chosen payer, -1 for none
    QVariant payer(const char* field) const;
    bool isOwners() const;
    bool locatePayer(const char* f1, const QVariant& v1, const char* f2, const QVariant& v2);
    void refillPopup();
    void closePopup();
    QString sideCode() const;
    void setSide(const QString& tk);
    int m_itemId = 0;
    int m_pontId = 0;
    int m_kartonId = 0;
    ExitChecks* m_exits = nullptr;
    std::unique_ptr<BnkDialogs::ChargesPopup> m_popup;
};
