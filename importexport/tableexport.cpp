/*
 * Exports database tables to semicolon-separated text files. tables() is the fixed list of tables
 * on offer. exportTable() reads a table's column names from the rdb$ system tables, drops the
 * password columns through isExcluded(), selects the rest and writes each row through csvLine(),
 * which quotes the text that fieldText() produces. The file is written through QSaveFile, so the
 * target file appears or changes only on commit.
 */
#include "importexport/tableexport.h"

#include "core/session.h"
#include "platform/cp1250.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QTime>
#include <stdexcept>

const QStringList& TableExport::tables()
{
    // Built once on first call and shared by every caller. The names are upper case, matching how
    // exportTable() looks them up and quotes them.
    static const QStringList t{"AFA",
                               "ALB_ELOIR",
                               "ALB_ELOIR_FORG",
                               "ALB_ELOIR_THO",
                               "ALB_JELLEG",
                               "ALB_LAKO_KAPCS",
                               "ALB_ORAALLAS_THO",
                               "ALB_ORAK",
                               "ALB_ORAK_ALLAS",
                               "ALBETETEK",
                               "BANKOK",
                               "BEFIZ",
                               "BESZLAF",
                               "BESZLAT",
                               "BIZS",
                               "BNK",
                               "BNKSUM",
                               "DIJAK",
                               "DOLGOZO",
                               "DOLGOZO_THAZ",
                               "FKVBIZ",
                               "FKVKARTON",
                               "GLOBAL",
                               "JOG",
                               "JOGCIM",
                               "JOGVEG",
                               "KAMATLAB",
                               "KARTON",
                               "KESKAM",
                               "KESKANAL",
                               "KISZLAF",
                               "KISZLAT",
                               "KOMF_FOK",
                               "KTGH",
                               "KTGNEM",
                               "KTGNF",
                               "KTGNT",
                               "KTGNTIP",
                               "KTMP",
                               "LAKOK",
                               "MEEGYS",
                               "MSZ",
                               "NFK",
                               "ORATIP",
                               "PARAMS",
                               "PARTNEREK",
                               "PNTL",
                               "PONT",
                               "PZT",
                               "PZTNEV",
                               "ROVAT",
                               "SAJAT_BANKOK",
                               "SEGED",
                               "SZEREP",
                               "SZEREP_JOG",
                               "SZREND",
                               "TERMEK",
                               "TEVEKENYSEG",
                               "THAZ",
                               "THAZ_ELOIR",
                               "THAZ_ORAK",
                               "THAZ_ORAK_ALLAS",
                               "TUL_VISZONY",
                               "VEGYESF",
                               "VEGYEST",
                               "YEARS"};
    return t;
}

bool TableExport::isExcluded(const QString& table, const QString& column)
{
    // The comparison ignores case for both table and column. Only the JELSZO column of DOLGOZO and
    // ALB_LAKO_KAPCS is excluded, and columns with that name in other tables are written.
    const QString t = table.toUpper();
    return column.toUpper() == QLatin1String("JELSZO") &&
           (t == QLatin1String("DOLGOZO") || t == QLatin1String("ALB_LAKO_KAPCS"));
}

QString TableExport::fieldText(const QVariant& v)
{
    // A NULL of any type becomes the bare word Null. csvLine() then still wraps it in quotes.
    if (v.isNull())
        return QStringLiteral("Null");
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A timestamp whose time is exactly 00:00:00 is written like a plain date, and any other
        // time adds " HH:mm:ss". Numbers, strings and other types fall to QVariant::toString().
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("yyyy.MM.dd"));
        return dt.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return v.toString();
    }
}

QString TableExport::csvLine(const QVariantList& values)
{
    QStringList fields;
    fields.reserve(values.size());
    for (const QVariant& v : values) {
        QString t = fieldText(v);
        // Quotes are doubled before the field is wrapped, so a value x"y becomes "x""y". A row {1,
        // NULL, x"y} yields "1";"Null";"x""y".
        t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        fields << QLatin1Char('"') + t + QLatin1Char('"');
    }
    return fields.join(QLatin1Char(';'));
}

void TableExport::exportTable(const QString& table, const QString& folder, const Progress& progress)
{
    Session& s = Session::conn();
    // trim() strips the padding of the fixed-width system name column. The relation name is
    // compared in upper case, and ordering by field position keeps the file's columns in the
    // table's own order.
    const RowSet cols = s.select(
        QStringLiteral(
            "select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = ? "
            "order by rdb$field_position"),
        {table.toUpper()});
    QStringList names;
    for (const QVariantList& c : cols.rows) {
        const QString name = c[0].toString();
        if (!isExcluded(table, name))
            names << QLatin1Char('"') + name + QLatin1Char('"');
    }
    // An unknown table returns no columns and throws before any file is opened. A table whose only
    // column is excluded passes this check with an empty select list.
    if (cols.isEmpty())
        throw DbError(QStringLiteral("Table unknown - ") + table);
    // Names come from the fixed list and the system tables; quoted, since GLOBAL is reserved.
    const RowSet rows = s.select(QStringLiteral("select ") + names.join(QLatin1Char(',')) +
                                 QStringLiteral(" from \"") + table.toUpper() + QLatin1Char('"'));

    QSaveFile f(QDir(folder).filePath(table + QStringLiteral(".csv")));
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(f.errorString().toStdString());
    // Each row is encoded to Windows-1250 on its own, and characters outside that code page follow
    // Cp1250::encode's handling. The progress callback gets (rows done, total) after every row. It
    // is not called at all for an empty table, which still gets an empty file.
    for (int i = 0; i < rows.size(); ++i) {
        f.write(Cp1250::encode(csvLine(rows.rows[i])));
        f.write("\r\n");
        if (progress)
            progress(i + 1, rows.size());
    }
    // Until commit succeeds, any earlier file of the same name is untouched. If an exception is
    // thrown before this point, the QSaveFile destructor discards the partial data.
    if (!f.commit())
        throw std::runtime_error(f.errorString().toStdString());
}
