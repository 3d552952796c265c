#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// Writes whole tables into text files: one file per table (table name + ".csv"), no header,
// every field between double quotes (embedded quotes doubled), fields joined by ';', NULL as
// "Null", CR LF line ends, Windows-1250. Password columns are left out.
class TableExport
{
public:
    // The tables the export offers.
    static const QStringList& tables();
    // Columns never written (user and resident passwords).
    static bool isExcluded(const QString& table, const QString& column);

    // The text of one value: dates "yyyy.mm.dd", timestamps with the time when it is set.
    static QString fieldText(const QVariant& v);
    // One line of the file, without its line end (still Unicode).
    static QString csvLine(const QVariantList& values);

    using Progress = std::function<void(int done, int total)>;
    // Writes folder/<table>.csv. Throws DbError (reading) or std::runtime_error (writing);
    // an earlier file of the table is replaced only when the new one is complete.
    static void exportTable(const QString& table, const QString& folder,
                            const Progress& progress = {});
};
