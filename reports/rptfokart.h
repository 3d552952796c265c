#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// What the ledger card and the ledger turnover share: A4 landscape, the condominium's lines,
// date and page, the title, the period and the account in the page header, the two-line
// column header and the detail line of a ledger line with its counter account and journal.
class LedgerLinesReport : public Report
{
public:
    ~LedgerLinesReport() override;

    std::unique_ptr<Dataset> Ds;

    // The condominium's name, town and street: printed as they stand.
    ReportItem* nev;
    ReportItem* iv;
    ReportItem* uh;
    ReportItem* Idoszak;
    ReportItem* QRLabel10; // "Főkönyvi számla: " and the account

    void setCondominium(const QString& name, const QString& town, const QString& street);

    static constexpr double kWidth = 277;
    static constexpr double kLine = 4;

protected:
    // `groupCaption` heads the column header's first line ("Dátum" or "FKV.szám").
    LedgerLinesReport(const QString& title, const QString& groupCaption,
                      const QString& amountMask, const QString& counterCaption);

    enum class Openings {
        None,  // the plain sums
        Added, // the sums with the account's openings, the balance of both
        Summary, // the plain sums, the balance plus that of the openings
    };
    // Debit and credit sums of the band's rows, the side of the plain sums and the balance.
    void totals(ReportBand& band, double y, const QString& mask, Openings openings);
    // "FKV NEV" of the row.
    static QString accountText(const ReportContext& c);

private:
    DatasetReportSource m_source;
};

// "Főkönyvi karton": the lines by account and day, the day's and the account's totals and,
// for every account, the grand total.
class TRptfokart : public LedgerLinesReport
{
public:
    TRptfokart();

    ReportGroup* fkv;
    ReportGroup* datum;
    ReportBand* Sb; // the grand total
};
