#pragma once

#include <QDialog>

class Dataset;
class QLabel;
class QPushButton;

// "Banki nap Lezárása": shows the current statement of BnkSum with its header and item
// totals and their differences; OK closes an open statement (only at no difference) or
// reopens a closed one, then re-reads BnkSum and stands on the statement again.
class TFrmBnkZar : public QDialog
{
    Q_OBJECT
public:
    TFrmBnkZar(Dataset* bnkSum, QWidget* parent = nullptr);
    ~TFrmBnkZar() override;

    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;
    QLabel* Dolgozom = nullptr; // "Dolgozom! Kérem várjon."
    // The shown values by their labels' names (tests read them).
    QLabel* Bankok = nullptr;
    QLabel* Pforg = nullptr;
    QLabel* Datum = nullptr;
    QLabel* Nyito = nullptr;
    QLabel* Zaro = nullptr;
    QLabel* Tartozik = nullptr;
    QLabel* Kovetel = nullptr;
    QLabel* Ttft = nullptr;
    QLabel* Tkft = nullptr;
    QLabel* EltT = nullptr;
    QLabel* EltK = nullptr;

public Q_SLOTS:
    void FormCreate();
    void OKbtnClick();

private:
    Dataset* m_bnkSum;
};
