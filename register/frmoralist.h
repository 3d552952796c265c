#pragma once

#include <QDate>
#include <QDialog>
#include <functional>

class Dataset;
class DateEdit;
class DbLookupCombo;
class ExitChecks;
class QLineEdit;
class QPushButton;
class QToolButton;
class TNumEdit;

// "Mérőóra": one meter of the condominium itself. The caller reads the controls after
// Accepted.
class TFrmOraList : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmOraList(QWidget* parent = nullptr);

    int ThazId = 0;
    bool Accepted = false;
    // Saves the accepted meter; false keeps the dialog open for another try.
    std::function<bool(TFrmOraList&)> onAccept;

    Dataset* oratipek = nullptr;
    Dataset* ktghk = nullptr;
    DbLookupCombo* OraTip = nullptr;
    QLineEdit* Gysz = nullptr;
    QLineEdit* MH_Kod = nullptr;
    TNumEdit* MOraAllas = nullptr;
    DateEdit* Datum = nullptr;
    DbLookupCombo* MOra_KTGH = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "Óratípusok"
    QToolButton* SpeedButton2 = nullptr; // "Költséghely"
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    // The fee type of the chosen meter type (0 for none).
    int chosenFeeType() const;

public Q_SLOTS:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void OKbtnClick();
    void CancelbtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Check n (1 type, 2 serial, 3 start reading, 4 date); no message.
    bool passes(int n) const;
    QWidget* fieldOf(int n) const;
    ExitChecks* m_exit = nullptr;
};

// "Óraállás": one priced reading of a condominium meter. Leaving the reading date prices it
// (the fee picker opens by itself when no price is valid that day) and, when the caller gives
// previousFor, reads the previous reading of the new date again; "Elfogad" does both again
// for a date changed since.
class TFrmOraAllas : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmOraAllas(QWidget* parent = nullptr);

    int DijTipKod = 0;
    int DijId = 0;
    bool Accepted = false;
    std::function<double(const QDate&)> previousFor;
    // Saves the accepted reading; false keeps the dialog open for another try.
    std::function<bool(TFrmOraAllas&)> onAccept;

    TNumEdit* utoraallas = nullptr;
    TNumEdit* Allas = nullptr;
    DateEdit* Leolv_date = nullptr;
    TNumEdit* Egysegar = nullptr;
    QToolButton* btn = nullptr;
    TNumEdit* ertek = nullptr;
    DateEdit* Rogzit_date = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    // The dates the previous reading and the price belong to (set by the caller's fill).
    void setPricedFor(const QDate& day) { m_priced = day; }

public Q_SLOTS:
    void AllasChange();
    bool Leolv_dateExit();
    void btnClick();
    void OKbtnClick();
    void CancelbtnClick();

private:
    void price(const QDate& day);
    ExitChecks* m_exit = nullptr;
    QDate m_priced;
};
