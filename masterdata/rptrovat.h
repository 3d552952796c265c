#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// "Naplófőkönyvi rovatok": the journal-ledger rows with their column, counter-row and
// classification, A4 portrait.
class TrptRovat : public Report
{
public:
    TrptRovat();
    ~TrptRovat() override;

    std::unique_ptr<Dataset> qryMerleg;
    std::unique_ptr<Dataset> qryEredkim;
    std::unique_ptr<Dataset> ADODataSet1;

    // The line lists first, then the rows with their calculated classification.
    void openData();
    // MEBESOROLAS: the line a row is classified under, by the kind of its column.
    QString besorolasText(int nfk, int besorolas) const;

private:
    DatasetReportSource m_source;
};
