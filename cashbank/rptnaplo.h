#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// The bank and cash journals and turnovers. Each report prints the rows of its dataset Ds,
// whose SQL the caller sets; texts of the page header are label values the caller sets.

// "Bank-napló": one bank account, grouped by statement day, with daily and period balances.
// The summary's opening balance is the first statement's opening, its closing the last
// statement's closing; for a period without items the caller gives the carried balance.
class TRptbnknaplo : public Report
{
public:
    TRptbnknaplo();
    ~TRptbnknaplo() override;

    std::unique_ptr<Dataset> Ds;
    ReportItem* Haz;
    ReportItem* Varos;
    ReportItem* Cim;
    ReportItem* QRExpr11; // account name and number
    ReportItem* Idoszak;
    ReportItem* QRLabel4; // where a carried balance came from; hidden unless set

    // A period without items: the balance carried into it prints as opening, closing and
    // both totals; the notice tells where it came from.
    void setCarried(double balance, const QString& notice);

private:
    DatasetReportSource m_source;
    bool m_carried = false;
    double m_balance = 0;
};

// "Pénztár-napló": one cash desk, grouped by cash day and voucher, with daily and period
// balances.
class TRptPztnaplo : public Report
{
public:
    TRptPztnaplo();
    ~TRptPztnaplo() override;

    std::unique_ptr<Dataset> Ds;
    ReportItem* Haz;
    ReportItem* Varos;
    ReportItem* Cim;
    ReportItem* Penztarnev;
    ReportItem* Idoszak;

private:
    DatasetReportSource m_source;
};

// "Pénztár bizonylatok forgalma minden házra": cash vouchers of every condominium, grouped
// by voucher number. No balances.
class TRptPztnaploAll : public Report
{
public:
    TRptPztnaploAll();
    ~TRptPztnaploAll() override;

    std::unique_ptr<Dataset> Ds;
    ReportItem* Nev;
    ReportItem* Cim;
    ReportItem* Idoszak;

private:
    DatasetReportSource m_source;
};

// "Bank forgalom minden házra": bank items of every condominium, grouped by statement
// number. No totals.
class TRptbnknaploAll : public Report
{
public:
    TRptbnknaploAll();
    ~TRptbnknaploAll() override;

    std::unique_ptr<Dataset> Ds;
    ReportItem* Haz;
    ReportItem* Cim;
    ReportItem* Idoszak;

private:
    DatasetReportSource m_source;
};

// Items of an account or cash desk without cost centre; the amount and side reach only the
// spreadsheet.
class TqrpBnkWOKtgh : public Report
{
public:
    TqrpBnkWOKtgh();
    ~TqrpBnkWOKtgh() override;

    std::unique_ptr<Dataset> qryBnkKtgh;
    ReportItem* QRLabel2; // "Kivonatszám" by default
    ReportItem* Account;
    ReportItem* Idoszak;
    ReportItem* ReportTitle;

private:
    DatasetReportSource m_source;
};

// An account number in its three groups of eight digits.
QString formatAccountNumber(const QString& bankszam);
