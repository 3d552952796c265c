/*
 * Gives each source a default display text through NumberFormat, and lets the in-memory source
 * find a field's column by name in every row.
 */
#include "platform/report/reportdata.h"

#include "platform/report/numberformat.h"

QString ReportDataSource::displayText(int row, const QString& field) const
{
    return NumberFormat::defaultText(value(row, field));
}

void RowsDataSource::setFields(const QStringList& fields)
{
    m_fields.clear();
    for (const QString& f : fields)
        m_fields << f.toUpper();
}

QVariant RowsDataSource::value(int row, const QString& field) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // An exact match comes first, then the upper-case name, so "name" finds the stored "NAME". An
    // unknown field or a row out of range gives a null QVariant.
    int c = m_fields.indexOf(field);
    if (c < 0)
        c = m_fields.indexOf(field.toUpper());
    return c < 0 ? QVariant() : m_rows[row].value(c);
}
