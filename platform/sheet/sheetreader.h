#pragma once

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
};

} // namespace sheet
