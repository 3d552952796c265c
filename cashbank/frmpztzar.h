#pragma once

#include <QDialog>

class Dataset;
class QLineEdit;
class QPushButton;

// "Pénztár Zárás": shows the current cash day of PztSum; OK closes an open day (its stored
// totals must agree with its live items) or reopens a closed one, then re-reads PztSum and
// stands on the day again. The caller sets the caption of the dialog and of OKbtn.
class TFrmPztZar : public QDialog
{
    Q_OBJECT
public:
    TFrmPztZar(Dataset* pztSum, QWidget* parent = nullptr);
    ~TFrmPztZar() override;

    QLineEdit* bankid = nullptr; // the cash desk's name
    QLineEdit* Bankdatum = nullptr;
    QLineEdit* banknaplo = nullptr;
    QLineEdit* nyito = nullptr;
    QLineEdit* tartozik = nullptr;
    QLineEdit* kovetel = nullptr;
    QLineEdit* Zaro = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    // Copies the list's current day into the fields.
    void Fill();

public Q_SLOTS:
    void OKbtnClick();

private:
    Dataset* m_pztSum;
};
