#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>

// The rows a report prints. The engine reads values by row index and field name; the owner
// keeps the rows (the program's datasets come through an adapter in reports/).
class ReportDataSource
{
public:
    virtual ~ReportDataSource() = default;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, const QString& field) const = 0;
    // The field's text when an item gives no mask (the source's own display format).
    virtual QString displayText(int row, const QString& field) const;
    // The engine moves here before it prints a row's bands, so code that reads the owner's
    // "current row" sees the row being printed.
    virtual void setCurrentRow(int row) { Q_UNUSED(row); }
};

// Rows held by the source itself: tests, benchmarks and lists computed in memory.
class RowsDataSource : public ReportDataSource
{
public:
    RowsDataSource() = default;
    explicit RowsDataSource(const QStringList& fields) { setFields(fields); }

    void setFields(const QStringList& fields);
    const QStringList& fields() const { return m_fields; }
    void addRow(const QVariantList& values) { m_rows.append(values); }
    void clear() { m_rows.clear(); }

    int rowCount() const override { return m_rows.size(); }
    QVariant value(int row, const QString& field) const override;

private:
    QStringList m_fields; // upper case
    QVector<QVariantList> m_rows;
};
