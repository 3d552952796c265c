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

// "Napi Pénztár összesítő": adds a cash day or changes the cash desk, date and number of one.
// The caller sets PztSum (its list of cash days), calls Fill(true) for a new day or
// Fill(false) for the list's current row, and shows the dialog modally; the dialog re-reads
// the list itself.
class TFrmPztSum : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmPztSum(QWidget* parent = nullptr);
    ~TFrmPztSum() override;

    Dataset* PztSum = nullptr;
    void Fill(bool isNew);

    QWidget* p = nullptr; // the fields
    DbLookupCombo* bankid = nullptr;
    QToolButton* pztbtn = nullptr;
    DateEdit* Bankdatum = nullptr;
    TNumEdit* banknaplo = nullptr;
    TNumEdit* nyito = nullptr;
    TNumEdit* tartozik = nullptr;
    TNumEdit* kovetel = nullptr;
    TNumEdit* Zaro = nullptr;
    QCheckBox* Konyvelt = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;
    Dataset* Spv = nullptr; // the condominium's cash desks

    int EditMode = 0; // 0 idle, 1 new day, 2 the current day

public Q_SLOTS:
    void FormCreate();
    bool bankidExit();
    bool BankdatumExit();
    bool banknaploExit();
    void nyitoChange();
    void OKbtnClick();
    void CancelbtnClick();
    void pztbtnClick();

protected:
    void reject() override;

private:
    bool CheckFields();
    bool refuse(QWidget* field, const QString& text);
    int deskId() const;
    void propose();
    int m_currentId = 0;
    ExitChecks* m_exits = nullptr;
};
