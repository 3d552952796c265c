#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// Reads the cell values of .xlsx workbooks (the files we write, or what a spreadsheet
// program saved): values, formulas and number formats. Rows and columns are 0-based.
namespace sheet
{

struct Cell {
    enum Type { Empty, Number, Text, Boolean, Error };
    Type type = Empty;
    QString text; // the text, or the number/boolean/error as stored
    double number = 0;
    QString formula;   // without the leading '='
    QString numFormat; // the format code of the cell's style; empty for General
    bool inlineText = false;

    bool isEmpty() const { return type == Empty || (type == Text && text.isEmpty()); }
    // The value as a spreadsheet shows it unformatted: texts as they are, whole numbers
    // without decimals ("12", not "12.0"), others in the shortest exact form.
    QString valueText() const;
};

class SheetReader
{
public:
    bool open(const QString& path);
    QString errorString() const { return m_error; }
    QStringList sheetNames() const { return m_names; }

    bool readSheet(int index);
    bool readSheet(const QString& name);
    Cell cell(int row, int col) const { return m_cells.value(key(row, col)); }
    // A date cell (a serial day number, in the workbook's date system) or a date typed as
    // text ("2009.01.01", "2009-01-01", "2009.01.01."); null otherwise.
    QDate date(int row, int col) const;
    bool date1904() const { return m_date1904; }
    int lastRow() const { return m_lastRow; } // -1 for an empty sheet
    int lastCol() const { return m_lastCol; }

    // "B12" -> row 11, column 1.
    static bool parseRef(const QString& ref, int* row, int* col);

private:
    static qint64 key(int row, int col) { return (qint64(row) << 16) | col; }
    bool readEntry(const QString& name, QByteArray* out, bool required = true);
    void readStyles();

    QString m_path;
    QString m_error;
    QStringList m_names;
    QStringList m_targets;
    QStringList m_shared;
    QVector<QString> m_xfFormats;
    QHash<qint64, Cell> m_cells;
    int m_lastRow = -1;
    int m_lastCol = -1;
    bool m_date1904 = false;
};

} // namespace sheet
