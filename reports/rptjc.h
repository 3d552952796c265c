#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// "Könyvelési jogcímek": the legal titles with their seven posting rows, A4 portrait.
class TRptJc : public Report
{
public:
    TRptJc();
    ~TRptJc() override;

    std::unique_ptr<Dataset> Ds;
    // The current condominium in the page header.
    ReportItem* Haz;
    ReportItem* Varos;
    ReportItem* Utca;

    // The view of the current bookkeeping kind: double entry names accounts of the chart,
    // single entry journal-ledger rows.
    static QString sqlFor(int fkvTipus);
    // Opens Ds for the bookkeeping kind.
    void openData(int fkvTipus);
    void setCondominium(const QString& nev, const QString& varos, const QString& utca);

    // One posting line of a title: account, its name and side joined by blanks; the
    // prefixes are those of the view (BNK, PZT, FKV1...).
    static QString postingLine(const ReportContext& c, const QString& fkv, const QString& tk);

private:
    DatasetReportSource m_source;
};
