#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// "Partnerek adatai": the partners on A4 landscape.
class TRptcust : public Report
{
public:
    TRptcust();
    ~TRptcust() override;

    std::unique_ptr<Dataset> cust;
    // The current condominium in the page header.
    ReportItem* Haz;
    ReportItem* Varos;
    ReportItem* Utca;

    // "select * from Partnerek Order by KOd", with the spreadsheet's column titles.
    void openData();
    // Titles and visibility of the fields for the spreadsheet.
    void setFieldLabels();
    // The current condominium's name, town and street into the page header.
    void setCondominium(const QString& nev, const QString& varos, const QString& utca);

private:
    DatasetReportSource m_source;
};
