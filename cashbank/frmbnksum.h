#pragma once

#include <QDate>
#include <QDialog>

class Dataset;
class DateEdit;
class DbLookupCombo;
class ExitChecks;
class QCheckBox;
class QPushButton;
class QToolButton;
class TNumEdit;

// "Napi bank összesítő": adds, changes or shows a bank statement head. The caller sets
// BnkSum (its list of heads), calls Fill(true) for a new head or Fill(false) for the list's
// current row, and shows the dialog modally; the dialog re-reads the list itself.
class TFrmBnkSum : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmBnkSum(QWidget* parent = nullptr);
    ~TFrmBnkSum() override;

    Dataset* BnkSum = nullptr;
    void Fill(bool isNew);

    QWidget* p = nullptr; // the fields
    DbLookupCombo* bankid = nullptr;
    QToolButton* bnkbtn = nullptr;
    DateEdit* Bankdatum = nullptr;
    TNumEdit* banknaplo = nullptr;
    TNumEdit* nyito = nullptr;
    TNumEdit* tartozik = nullptr;
    TNumEdit* kovetel = nullptr;
    TNumEdit* Zaro = nullptr;
    QCheckBox* Konyvelt = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;
    Dataset* Sbv = nullptr; // the condominium's bank accounts

    int EditMode = 0; // 0 idle, 1 new head, 2 the current head
    int PrevBankId = 0;
    QDate PrevDate;

public Q_SLOTS:
    void FormCreate();
    void bankidEnter();
    void BankdatumEnter();
    bool bankidExit();
    bool BankdatumExit();
    bool banknaploExit();
    void nyitoChange();
    void OKbtnClick();
    void CancelbtnClick();
    void bnkbtnClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    bool CheckFields();
    bool refuse(QWidget* field, const QString& text);
    int accountId() const;
    void propose(bool numberAlways);
    int m_currentId = 0;
    ExitChecks* m_exits = nullptr;
};
