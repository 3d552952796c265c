#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

class Dataset;

// "Társasházi kiegészítő adatok": questions and answers of the condominium or of one unit,
// A4 portrait; the headings print even without rows.
class TrepTHKieg : public Report
{
public:
    explicit TrepTHKieg(Dataset* data);
    ~TrepTHKieg() override;

    ReportItem* Haz = nullptr;
    ReportItem* Varos = nullptr;
    ReportItem* Cim = nullptr;
    ReportItem* QRLabel4 = nullptr; // the unit line
    ReportItem* QRLabel5 = nullptr; // the owner line

private:
    DatasetReportSource m_source;
};
