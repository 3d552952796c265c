#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// The owners of the current condominium, two lines each, by house number, staircase, floor
// and door: the master list with residents and water meters, or the attendance sheet with a
// signature column. A page break comes with each new key GRP when the launcher asks.
class OwnerSheetReport : public Report
{
public:
    ~OwnerSheetReport() override;

    std::unique_ptr<Dataset> DS;
    ReportItem* QRThaz_Nev;  // the condominium's name
    ReportItem* QRThaz_Cim1; // its postcode and town
    ReportItem* QRFocim;     // the title of the dialog
    ReportItem* QRDatum;     // the date of the dialog
    ReportGroup* grp;        // page break on GRP

    // The street printed in the page header before each page's house number and staircase.
    void setStreet(const QString& street) { m_street = street; }
    // Titles and hidden fields for the spreadsheet.
    void setFieldLabels();

protected:
    explicit OwnerSheetReport(bool attendance);

private:
    DatasetReportSource m_source;
    QString m_street;
};

// "Törzslista".
class TQRTorzslista : public OwnerSheetReport
{
public:
    TQRTorzslista();
    // The four sums of the condominium's units with and without a water meter.
    ReportItem* QRVizoraSUM;
    ReportItem* QRNemvizSUM;
    ReportItem* QRVizesLaksz;
    ReportItem* QRNemvizesLaksz;
};

// "Jelenléti ív".
class TQRJelenleti : public OwnerSheetReport
{
public:
    TQRJelenleti();
};
