#pragma once

#include <QDialog>

class NavBar;
class Dataset;
class DateEdit;
class DbLookupCombo;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TMTDBGrid;

// "Óraállások könyvelése": the posted meter months of the current condominium; posts the
// unposted readings of a month (by payment deadline) or takes the current posting off the
// books. Posting asks for the posting date and the payment deadline.
class TFrmalbmerokonyv : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmalbmerokonyv(QWidget* parent = nullptr); // FormCreate

    int EditMode = 0; // 0 browsing, 1 posting a month, 2 undoing a posting

    Dataset* Orakonyv = nullptr;
    Dataset* nkv = nullptr;
    QWidget* Panel1 = nullptr;
    TMTDBGrid* Grid = nullptr;
    QWidget* ToolBar1 = nullptr;
    NavBar* Navigator = nullptr;
    QToolButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr,
                *newBtn = nullptr, *SpeedButton1 = nullptr, *back = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    DbLookupCombo* Tho = nullptr;
    DateEdit* konyvdat = nullptr;
    DateEdit* fizhat = nullptr;
    QLineEdit* szamlaszam = nullptr;
    QWidget* Nav = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    void Fill(bool clear);

public Q_SLOTS:
    void newClick();
    void SpeedButton1Click();
    void ThoExit();
    void OKbtnClick();
    void CancelbtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void browse();
    void filterMonths(int posted); // -1 all
    void updateNav();
};
