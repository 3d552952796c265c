#pragma once

#include "core/session.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QObject>
#include <functional>
#include <vector>

class DatasetModel;

// A row set in memory with a current row: what every window and shared dataset uses in
// place of a live cursor. open() runs the SQL with bound values and reads every row.
class Dataset : public QObject
{
    Q_OBJECT
public:
    using CalcFn = std::function<QVariant(const Dataset&, int row)>;

    explicit Dataset(QObject* parent = nullptr, Session& session = Session::conn());
    ~Dataset() override;

    void setSql(const QString& sql, const QVariantList& params = {});
    const QString& sql() const { return m_sql; }
    void setParams(const QVariantList& params) { m_params = params; }
    const QVariantList& params() const { return m_params; }

    // Field that identifies a row; refresh() finds the current row again by it.
    void setKeyField(const QString& field) { m_keyField = field.toUpper(); }
    const QString& keyField() const { return m_keyField; }

    void open();
    void close();
    bool isOpen() const { return m_open; }
    // Re-reads the rows and returns to the row with the same key (or the same position).
    void refresh();
    // Re-reads every open dataset that has its own SQL (after the connection was opened
    // again); one that fails keeps its rows.
    static void refreshOpen();
    // Fills the dataset from rows already read (a detail loaded by its master, a test).
    void setRows(const RowSet& rows);

    // Calculated fields are computed for every row when the rows are read.
    void addCalcField(const QString& name, CalcFn fn);

    // Client-side order ("FIELD" or "FIELD DESC", several joined by ","): Hungarian collation
    // for text. Empty restores the server's order.
    void setSort(const QString& sort);
    const QString& sort() const { return m_sort; }

    // Client-side filter: rows failing the predicate are hidden until it is cleared.
    using FilterFn = std::function<bool(const Dataset&, int sourceRow)>;
    void setFilter(FilterFn pred);
    void clearFilter();
    bool isFiltered() const { return bool(m_filter); }
    FilterFn filter() const { return m_filter; }
    // Changes whenever the filter is set or cleared: tells a window whether somebody else
    // changed the filter since it last looked.
    int filterVersion() const { return m_filterVersion; }

    // Field types, taken from the first non-null value of a column unless a window states
    // them (a SMALLINT yes/no flag, a text BLOB shown as a memo, a picture).
    enum class FieldType { Unknown, String, Memo, Integer, Float, Boolean, Date, DateTime,
                           Time, Blob, Picture };
    void setFieldType(const QString& field, FieldType type);
    FieldType fieldType(const QString& field) const;
    bool isCalcField(const QString& field) const;
    // The declared length of a text field in characters; 0 for other and calculated fields.
    int fieldSize(const QString& field) const;

    int rowCount() const { return m_view.size(); }
    int fieldCount() const { return m_fields.size(); }
    const QStringList& fieldNames() const { return m_fields; }
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    bool isEmpty() const { return m_view.isEmpty(); }

    // Values of the current row, or of a visible row by index.
    QVariant value(const QString& field) const;
    QVariant value(int row, const QString& field) const;
    QVariant value(int row, int column) const;
    // Changes a value in memory only (the database is written through procedures).
    void setValue(int row, const QString& field, const QVariant& v);

    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void prior();
    void next();
    void last();

    enum LocateOption { NoOptions = 0, CaseInsensitive = 1, PartialKey = 2 };
    // Moves to the first visible row whose field matches; false and no move when none does.
    bool locate(const QString& field, const QVariant& value, int options = NoOptions);
    int findRow(const QString& field, const QVariant& value, int options = NoOptions) const;

    // Display: column titles, visibility and display masks used by grids and exports.
    void setDisplayLabel(const QString& field, const QString& label);
    QString displayLabel(const QString& field) const;
    void setVisible(const QString& field, bool visible);
    bool isVisible(const QString& field) const;
    // The order of the grid columns: these fields first, as listed, then the other visible
    // fields in the order of the query; empty: the order of the query.
    void setColumnOrder(const QStringList& fields);
    const QStringList& columnOrder() const { return m_columnOrder; }
    void setDisplayFormat(const QString& field, const QString& mask);
    QString displayFormat(const QString& field) const;
    QString displayText(int row, const QString& field) const;

    DatasetModel* model();

    // Bytes the rows take in memory (values, NULL marks, the visible order).
    qint64 memoryBytes() const;

    // Hooks a window may set: the formatter that turns a value into text for a mask.
    static void setMaskFormatter(std::function<QString(const QVariant&, const QString&)> f);

Q_SIGNALS:
    void afterOpen();
    void afterScroll();
    void afterClose();

private:
    // The values of one field, stored by type (see dataset.cpp).
    struct Column;

    void load(const QStringList& fields, const QVector<int>& sizes, std::vector<Column>&& cols,
              int rowCount);
    void releaseRows();
    void rebuildView(bool keepCurrent);
    void computeCalcFields();
    void moveTo(int row);
    int sourceRow(int row) const { return m_view.value(row, -1); }
    QVariant cell(int sourceRow, int column) const;

    Session& m_session;
    QString m_sql;
    QVariantList m_params;
    QString m_keyField;
    QString m_sort;
    bool m_open = false;
    QStringList m_fields;
    int m_dbFieldCount = 0;
    std::vector<Column> m_cols;
    int m_rowCount = 0;
    QVector<int> m_sizes;
    QVector<int> m_view;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    QVector<QPair<QString, CalcFn>> m_calc;
    FilterFn m_filter;
    int m_filterVersion = 0;
    QHash<QString, FieldType> m_types;
    mutable QHash<int, FieldType> m_inferredTypes;
    QHash<QString, QString> m_labels;
    QHash<QString, bool> m_visible;
    QStringList m_columnOrder;
    QHash<QString, QString> m_formats;
    DatasetModel* m_model = nullptr;
    friend class DatasetModel;
};

// The table view of a Dataset for grids: columns are the visible fields; the current row
// follows the dataset.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DatasetModel(Dataset* ds);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    // The dataset field shown in a column.
    QString fieldAt(int column) const;
    int columnOf(const QString& field) const;
    Dataset* dataset() const { return m_ds; }
    void reset();

private:
    friend class Dataset;
    Dataset* m_ds;
    QStringList m_columns;
};
