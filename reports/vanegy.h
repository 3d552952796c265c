#pragma once

#include "core/session.h"
#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QDate>
#include <QDialog>
#include <memory>

class Dataset;
class KtghCombo;
class QDateEdit;
class QLabel;
class QPushButton;
class TMTDBGrid;

// The owners' balances of a condominium from the current accounts up to a date, of every
// cost centre or of one (id 0: every one). One row per unit and owner; the sums are exact
// to the fillér, so large balances neither overflow nor drift.
class OwnerBalances
{
public:
    // Every pair whose balance is not zero: THAZID, ALBID, LAKOID, LAKO, CIM, KOTELEZETTSEG,
    // BEFIZETES, EGYENLEG (charges less payments), ABSEGYENLEG (its absolute value), EGYTIP
    // ("H" or "T"), ALBSZAM; by name, address and unit number.
    static QString withBalanceSql(bool oneCostCentre);
    // The debtors, whose balance is above zero: THAZID, ALBID, LAKOID, LAKO, CIM, TARTOZAS,
    // ALBSZAM; by name and unit number.
    static QString debtorsSql(bool oneCostCentre);
    static QVariantList params(int thazId, const QDate& date, int ktghId);

    static RowSet withBalance(int thazId, const QDate& date, int ktghId = 0);
    static RowSet debtors(int thazId, const QDate& date, int ktghId = 0);

    // "H" (Hátralék) for a balance above zero, "T" (Túlfizetés) otherwise, to the fillér.
    static QString balanceMark(double balance);
};

// What both balance lists print: A4 portrait with the margins of the working context; a
// page header with the condominium's three lines, the title, date and page, the period end
// and the cost centre.
class BalanceReport : public Report
{
public:
    ReportItem* QRThaz_Nev = nullptr;
    ReportItem* QRThaz_Cim1 = nullptr;
    ReportItem* QRThaz_Cim2 = nullptr;
    ReportItem* Idoszak = nullptr;     // "Időszak vége: "
    ReportItem* Koltseghely = nullptr; // "Költséghely: "

    std::unique_ptr<Dataset> Ds; // the list printed

    void setCondominium(const QString& nev, const QString& cim1, const QString& cim2);
    ~BalanceReport() override;

protected:
    explicit BalanceReport(const QString& title);

private:
    DatasetReportSource m_source;
};

// "Egyenleggel rendelkező tulajdonosok": the owners with their charges, payments and the
// balance as an amount with "H" or "T".
class Trptvanegy : public BalanceReport
{
public:
    Trptvanegy();

    Dataset* Tbl; // the window's list query
};

// "ADÓSOK": the debtors up to the date, of one cost centre when one is given.
class Trepadoslista : public BalanceReport
{
public:
    Trepadoslista();

    QDate Datum;
    int KtghId = 0;
};

// What both balance windows share: the grid over the list, the date, the cost centre and
// the two buttons. Any change of the date (typed, picked or left) or of the cost centre
// lists again, so that the grid, the report and the spreadsheet show the same figures.
class BalanceListWindow : public QDialog
{
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    TMTDBGrid* MTDBGrid1 = nullptr;
    KtghCombo* Koltseghely = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Nyomtat"
    QPushButton* BitBtn2 = nullptr; // "Vissza"

    // "Időszak vége: " + the date as the program writes dates.
    QString subtitle() const;

public Q_SLOTS:
    void BitBtn2Click();

protected:
    BalanceListWindow(QWidget* parent, const QString& caption, const QString& dateLabel);
    void FormCreate();
    void done(int r) override;

    QDateEdit* date() const { return m_date; }
    Dataset* list() const { return m_list; }
    // Sets the list's SQL for the date and cost centre shown and the columns of the grid.
    virtual void setQuery(Dataset& ds) = 0;
    virtual QStringList hiddenColumns() const { return {}; }
    // Lists again when the date or the cost centre differs from what the list shows.
    void requeryIfStale();
    void requery();
    void hideColumns();

private:
    QDateEdit* m_date = nullptr;
    Dataset* m_list = nullptr;
    QDate m_listedDate;
    int m_listedKtgh = -1;
};

// "Egyenleggel rendelkező tulajdonosok"
class TfrmVanegy : public BalanceListWindow
{
    Q_OBJECT
public:
    explicit TfrmVanegy(QWidget* parent = nullptr);

    QDateEdit* dt1 = nullptr; // "Meddig kéri:"
    Dataset* Tbl = nullptr;

    // Labels, masks and visible fields of the list, for the grid and the report alike.
    static void setUpFields(Dataset& ds);

public Q_SLOTS:
    void BitBtn1Click();

protected:
    void setQuery(Dataset& ds) override;
    QStringList hiddenColumns() const override;
};

// "Adóslista"
class TfrmAdoslista : public BalanceListWindow
{
    Q_OBJECT
public:
    explicit TfrmAdoslista(QWidget* parent = nullptr);

    QDateEdit* ig = nullptr; // "Időszak vége:"
    Dataset* qryAdosok = nullptr;

public Q_SLOTS:
    void BitBtn1Click();

protected:
    void setQuery(Dataset& ds) override;
};

void registerBalanceListCommands();
