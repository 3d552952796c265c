/*
 * Wraps the code-table windows' database calls. The probes log their errors and return them as
 * refusal text instead of throwing, so a caller treats any non-empty result as a failed check.
 * Writes and deletes each run in a transaction that commits only when the procedure returns.
 * repositionRow scans a dataset for the first row at or after a value.
 */
#include "core/controls/codetable.h"

#include "core/dataset.h"
#include "core/session.h"
#include "core/trydb.h"
#include "core/utils.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace CodeTable
{

QString probe(const QString& proc, const QVariantMap& inputs)
{
    try {
        Session::conn().callProc(proc, inputs);
        return {};
    } catch (const DbError& e) {
        logDbError(e, nullptr, "probe");
        const QString text = e.userText();
        // The user-facing text comes first; the server's own text is used only when that is empty.
        return text.isEmpty() ? e.serverText() : text;
    }
}

QString countProbe(const QString& sql, const QVariantList& binds, const QString& refusal)
{
    try {
        return Session::conn().scalar(sql, binds).toLongLong() > 0 ? refusal : QString();
    } catch (const DbError& e) {
        logDbError(e, nullptr, "countProbe");
        const QString text = e.userText();
        return text.isEmpty() ? e.serverText() : text;
    }
}

QVariant probeKey(int editMode, const QVariant& currentKey)
{
    // Only edit mode 2 with a valid, non-null key passes that key on; every other mode, or a
    // missing key, sends 0.
    if (editMode != 2 || currentKey.isNull() || !currentKey.isValid())
        return 0;
    return currentKey;
}

QVariant write(const QString& proc, const QVariantMap& inputs, const QString& newKeyOutput)
{
    Transaction tr;
    const QVariantMap out = Session::conn().callProc(proc, inputs);
    // The commit is reached only when callProc returns; an exception skips it and leaves tr
    // uncommitted.
    tr.commit();
    if (newKeyOutput.isEmpty())
        return {};
    // The output name is looked up upper-cased, so "new_id" finds the NEW_ID entry of the
    // procedure's output map.
    return out.value(newKeyOutput.toUpper());
}

void remove(const QString& proc, const QVariantMap& inputs)
{
    Transaction tr;
    Session::conn().callProc(proc, inputs);
    tr.commit();
}

namespace
{


// The type of a column: its first non-null value tells.
QVariant sample(const Dataset& ds, const QString& field)
{
    for (int r = 0; r < ds.rowCount(); ++r) {
        const QVariant v = ds.value(r, field);
        if (!v.isNull())
            return v;
    }
    return {};
}

} // namespace

int repositionRow(const Dataset& ds, const QString& field, const QString& value)
{
    if (!ds.hasField(field))
        return -1;
    // One sample decides for the whole column whether rows compare as numbers, dates or text; in
    // an all-null column every row is skipped and the result is -1.
    const QVariant kind = sample(ds, field);
    QCollator coll{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    for (int r = 0; r < ds.rowCount(); ++r) {
        const QVariant v = ds.value(r, field);
        if (v.isNull())
            continue;
        bool ok = true;
        bool notLess = false;
        if (isNumberValue(kind)) {
            // An unparsable value makes ok false, so no row qualifies and the result is -1; with
            // value "12" and rows 5, 9, 15, the row holding 15 is returned.
            const double want = value.trimmed().toDouble(&ok);
            notLess = ok && v.toDouble() >= want;
        } else if (kind.typeId() == QMetaType::QDate || kind.typeId() == QMetaType::QDateTime) {
            // Only the first ten characters count. They are tried first as yyyy.MM.dd and then as
            // ISO yyyy-MM-dd; a value that parses as neither matches no row.
            const QString d = value.trimmed().left(10);
            QDate want = QDate::fromString(d, QStringLiteral("yyyy.MM.dd"));
            if (!want.isValid())
                want = QDate::fromString(d, Qt::ISODate);
            notLess = want.isValid() && v.toDate() >= want;
        } else {
            notLess = coll.compare(v.toString(), value) >= 0;
        }
        if (notLess)
            return r;
    }
    return -1;
}

} // namespace CodeTable
