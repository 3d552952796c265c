#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// "Számlarend": the chart of accounts as a tree, A4 portrait. Collective accounts head
// their branches; posting accounts are the rows, indented by the level of their parent.
class TRptSzlTuk : public Report
{
public:
    TRptSzlTuk();
    ~TRptSzlTuk() override;

    std::unique_ptr<Dataset> Ds;

    void openData();
    // Where a posting account's number starts: by the length of its parent's number
    // (1: 0, 2: 15, 3: 30 mm, longer 45); 0 without a parent.
    double indentOf(int row) const;

private:
    DatasetReportSource m_source;
};
