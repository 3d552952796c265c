#pragma once

#include <QDialog>

class DateEdit;
class ExitChecks;
class QPushButton;

// "Mérleg és eredménykimutatás": the period, then the profit statement and the balance
// sheet of the current condominium, computed for this run and printed.
class TfrmMerEred : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMerEred(QWidget* parent = nullptr); // FormCreate

    DateEdit* tol;
    DateEdit* ig;
    QPushButton* BitBtn1; // "OK"
    QPushButton* BitBtn2; // "Vissza"

public Q_SLOTS:
    void tolExit();
    void BitBtn1Click();

private:
    int m_thazId;
    ExitChecks* m_checks;
};
