#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// "SzMSz minta": the rich-text template kept in DOC, flowing over A4 pages.
class TRptszmsz : public Report
{
public:
    TRptszmsz();
    ~TRptszmsz() override;

    std::unique_ptr<Dataset> Doc;

    void openData();

private:
    DatasetReportSource m_source;
};
