#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// "Költségnemek": the cost types under their groups and the groups' kinds, A4 portrait.
class TRptKtgn : public Report
{
public:
    TRptKtgn();
    ~TRptKtgn() override;

    std::unique_ptr<Dataset> Ds;

    void openData();

private:
    DatasetReportSource m_source;
};
