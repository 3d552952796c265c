#pragma once

#include <QDialog>
#include <memory>

class Dataset;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;
class TNumEdit;

// "Csekk nyomtatás" of one charge month: the cheques (or A4 statements) of the current
// condominium's payers. The caller sets Tho ("yyyymm") and shows it modally; it prints as
// often as "Nyomtatás" is pressed.
class TfrmCsekkParam : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCsekkParam(QWidget* parent = nullptr);
    ~TfrmCsekkParam() override;

    QString Tho;

    QGroupBox* rg1Box;
    RadioGroup* rg1; // "Csak csekkeseknek", "Csak utalásosoknak", "Mindenkinek"
    QGroupBox* rg2Box;
    RadioGroup* rg2; // "Leporellós", "Egyedi", "A4 lapon alul"
    QGroupBox* RGRendezesBox;
    RadioGroup* RGRendezes; // "Név szerint", "Cím szerint", "Albetétszám szerint"
    QCheckBox* ChBOsszegnelkul;
    QLabel* LabelA4;
    QPushButton* BitBtn1; // "Nyomtatás"
    QPushButton* BitBtn2; // "Vissza"

public Q_SLOTS:
    void rg1Click();
    void rg2Click();
    void BitBtn1Click();

private:
    int m_rememberedType = -1;
};

// "Csekk nyomtatás" of one unit, resident and month, with the amount, the payment title and
// the name open to corrections before printing.
class TfrmCsekkEgyedi : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCsekkEgyedi(QWidget* parent = nullptr);
    ~TfrmCsekkEgyedi() override;

    QString Tho;
    int AlbId = 0;
    int LakoId = 0;
    // Set by the unit charges window; the dialog reads the database instead.
    double Osszeg = 0;
    QString Nev;
    QString Cim;

    RadioGroup* rg2; // "Leporellós", "Egyedi", "A4 lapon alul"
    TNumEdit* OSSZEG;
    QLineEdit* Edit1; // "Befizetés jogcíme:"
    QLineEdit* Edit2; // "Lakó neve"
    QLineEdit* Edit3; // "Lakó címe" (read-only)
    QLabel* Betuvel;  // the amount in words
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    // The payer row of the unit, resident and month.
    Dataset* Query;

public Q_SLOTS:
    void FormActivate();
    void OSSZEGChange();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_filled = false;
};

// "Csekk nyomtatás" of a period from the main menu: the cheques of every month, or the
// cheque data file for the printing service.
class TfrmSokCsekk : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSokCsekk(QWidget* parent = nullptr);
    ~TfrmSokCsekk() override;

    QDateEdit* tol;
    QDateEdit* ig;
    RadioGroup* rg1; // "Csak csekkeseknek", "Mindenkinek"
    RadioGroup* rg2; // "Leporellós", "Egyedi", "A4 lapon alul", "Fájlba"
    QCheckBox* ChBOsszegnelkul;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

public Q_SLOTS:
    void rg1Click();
    void BitBtn1Click();

private:
    void printA4(const QStringList& months);
};

// The menu's "Csekk nyomtatás".
void registerCsekkCommands();
