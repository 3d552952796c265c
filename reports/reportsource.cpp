/*
 * Adapts a Dataset to the report engine's data source interface, with zero rows or empty values
 * when no dataset is set or it is closed. Also installs the engine's number formatter as the mask
 * formatter that datasets use.
 */
#include "reports/reportsource.h"

#include "core/dataset.h"
#include "platform/report/numberformat.h"

int DatasetReportSource::rowCount() const
{
    return m_ds && m_ds->isOpen() ? m_ds->rowCount() : 0;
}

QVariant DatasetReportSource::value(int row, const QString& field) const
{
    return m_ds ? m_ds->value(row, field) : QVariant();
}

QString DatasetReportSource::displayText(int row, const QString& field) const
{
    return m_ds ? m_ds->displayText(row, field) : QString();
}

void DatasetReportSource::setCurrentRow(int row)
{
    // Negative rows are ignored, and the dataset's current row stays where it was.
    if (m_ds && row >= 0)
        m_ds->setCurrentRow(row);
}

void installReportFormats()
{
    Dataset::setMaskFormatter(
        [](const QVariant& v, const QString& mask) { return NumberFormat::formatValue(v, mask); });
}
