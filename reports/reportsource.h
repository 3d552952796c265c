#pragma once

#include "platform/report/reportdata.h"

class Dataset;

// A Dataset as the rows of a report: the dataset's own display formats apply to fields
// printed without a mask, and its current row follows the print.
class DatasetReportSource : public ReportDataSource
{
public:
    explicit DatasetReportSource(Dataset* ds) : m_ds(ds) {}
    Dataset* dataset() const { return m_ds; }

    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;
    QString displayText(int row, const QString& field) const override;
    void setCurrentRow(int row) override;

private:
    Dataset* m_ds;
};

// Grids and reports format masked fields alike: the report engine's masks serve the
// program's datasets too. Called once at start (and by the report frame).
void installReportFormats();
