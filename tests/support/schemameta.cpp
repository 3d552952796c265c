/*
 * Reads the user-defined schema of the open Firebird database from its rdb$ system tables and
 * compares two such readings. read() puts each table's columns, in position order, into a
 * per-table list. It puts every object kind into one map keyed "KIND NAME", with each query's
 * non-key columns flattened to text by collect(). schemaDifferences() walks expected, then actual,
 * so the report names differing, missing and extra entries. read() goes through Session::conn(),
 * so the connection must be open first.
 */
#include "tests/support/schemameta.h"

#include "core/session.h"

namespace
{

// Each row adds to the entry keyed by kind and the trimmed first column: the other columns join
// with '/', and rows with the same key follow one another after a comma, so VIEW rows (V, A, 8)
// and (V, B, 37) give "VIEW V" -> "A/8,B/37".
void collect(QMap<QString, QString>& into, const QString& kind, const QString& sql)
{
    for (const QVariantList& r : Session::conn().select(sql).rows) {
        QString& text = into[kind + QLatin1Char(' ') + r.value(0).toString().trimmed()];
        QStringList parts;
        for (int i = 1; i < r.size(); ++i)
            parts << r.value(i).toString().trimmed();
        // No comma goes before the first row of a key, and none for a key-only query, whose
        // entries stay empty and only mark presence.
        if (!text.isEmpty() && !parts.isEmpty())
            text += QLatin1Char(',');
        text += parts.join(QLatin1Char('/'));
    }
}

// The type of a column or parameter by its domain in rdb$fields (alias f).
const char* const kType = "f.rdb$field_type, coalesce(f.rdb$field_sub_type, 0), "
                          "f.rdb$field_length, coalesce(f.rdb$field_scale, 0), "
                          "coalesce(f.rdb$character_set_id, 0)";

} // namespace

SchemaMetadata SchemaMetadata::read()
{
    SchemaMetadata m;
    const QString type = QLatin1String(kType);
    // The default source is read as varchar(200) so it compares as text; collation and default
    // fall back from the column to its domain.
    const RowSet cols = Session::conn().select(
        QStringLiteral("select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), %1, "
                       "coalesce(rf.rdb$collation_id, f.rdb$collation_id, 0), "
                       "coalesce(rf.rdb$null_flag, 0), "
                       "case when f.rdb$computed_blr is null then 0 else 1 end, "
                       "cast(coalesce(rf.rdb$default_source, f.rdb$default_source, '') "
                       "as varchar(200)) "
                       "from rdb$relation_fields rf "
                       "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
                       "where coalesce(r.rdb$system_flag, 0) = 0 and r.rdb$view_blr is null "
                       "order by rf.rdb$relation_name, rf.rdb$field_position")
            .arg(type));
    // Fields from the third column on are upper-cased and whitespace-simplified; a column ID with
    // type fields 8, 0, 4, 0, 0, collation 0, not-null 1, computed 0 and no default gives "ID
    // 8/0/4/0/0/0/1/0/", the trailing slash coming from the empty default.
    for (const QVariantList& r : cols.rows) {
        QStringList parts;
        for (int i = 2; i < r.size(); ++i)
            parts << r.value(i).toString().simplified().toUpper();
        m.columns[r.value(0).toString()]
            << r.value(1).toString() + QLatin1Char(' ') + parts.join(QLatin1Char('/'));
    }
    collect(m.objects, "TABLE",
            "select rdb$relation_name from rdb$relations where rdb$view_blr is null "
            "and coalesce(rdb$system_flag, 0) = 0");
    collect(m.objects, "VIEW",
            QStringLiteral("select r.rdb$relation_name, rf.rdb$field_name, %1 "
                           "from rdb$relations r "
                           "join rdb$relation_fields rf on rf.rdb$relation_name = "
                           "r.rdb$relation_name "
                           "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                           "where r.rdb$view_blr is not null "
                           "and coalesce(r.rdb$system_flag, 0) = 0 "
                           "order by r.rdb$relation_name, rf.rdb$field_position")
                .arg(type));
    // Left joins keep procedures with no parameters in the map.
    collect(m.objects, "PROCEDURE",
            QStringLiteral("select p.rdb$procedure_name, a.rdb$parameter_type, "
                           "a.rdb$parameter_name, %1 "
                           "from rdb$procedures p left join rdb$procedure_parameters a "
                           "on a.rdb$procedure_name = p.rdb$procedure_name "
                           "left join rdb$fields f on f.rdb$field_name = a.rdb$field_source "
                           "where coalesce(p.rdb$system_flag, 0) = 0 "
                           "order by p.rdb$procedure_name, a.rdb$parameter_type, "
                           "a.rdb$parameter_number")
                .arg(type));
    collect(m.objects, "TRIGGER",
            "select rdb$trigger_name, rdb$relation_name, rdb$trigger_type, "
            "rdb$trigger_sequence, coalesce(rdb$trigger_inactive, 0) from rdb$triggers "
            "where coalesce(rdb$system_flag, 0) = 0");
    // One row per segment in field order, so a unique two-field index on T over A and B gives
    // "T/1/0/A,T/1/0/B".
    collect(m.objects, "INDEX",
            "select i.rdb$index_name, i.rdb$relation_name, coalesce(i.rdb$unique_flag, 0), "
            "coalesce(i.rdb$index_type, 0), s.rdb$field_name from rdb$indices i "
            "join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
            "where coalesce(i.rdb$system_flag, 0) = 0 "
            "and i.rdb$index_name not starting with 'RDB$' "
            "order by i.rdb$index_name, s.rdb$field_position");
    // Shares the INDEX key, so an index's expression source is appended, after a comma, to
    // whatever the segment query put there.
    collect(m.objects, "INDEX",
            "select rdb$index_name, cast(rdb$expression_source as varchar(200)) "
            "from rdb$indices where rdb$expression_source is not null "
            "and coalesce(rdb$system_flag, 0) = 0");
    // Not-null is already in each column's flag, and INTEG_-named constraints are left out.
    collect(m.objects, "CONSTRAINT",
            "select rdb$constraint_name, rdb$relation_name, rdb$constraint_type "
            "from rdb$relation_constraints where rdb$constraint_name not starting with 'INTEG_' "
            "and rdb$constraint_type <> 'NOT NULL'");
    collect(m.objects, "GENERATOR",
            "select rdb$generator_name from rdb$generators "
            "where coalesce(rdb$system_flag, 0) = 0");
    collect(m.objects, "EXCEPTION",
            "select rdb$exception_name, rdb$message from rdb$exceptions "
            "where coalesce(rdb$system_flag, 0) = 0");
    collect(m.objects, "FUNCTION",
            "select rdb$function_name from rdb$functions where coalesce(rdb$system_flag, 0) = 0");
    return m;
}

QStringList schemaDifferences(const SchemaMetadata& actual, const SchemaMetadata& expected)
{
    QStringList out;
    for (auto it = expected.columns.cbegin(); it != expected.columns.cend(); ++it) {
        // A table absent from actual yields an empty list here; tables only actual has are
        // reported as extra TABLE by the object pass below.
        const QStringList have = actual.columns.value(it.key());
        if (have != it.value())
            out << QStringLiteral("TABLE %1 columns: %2\n  expected: %3")
                       .arg(it.key(), have.join(QStringLiteral(", ")),
                            it.value().join(QStringLiteral(", ")));
    }
    for (auto it = expected.objects.cbegin(); it != expected.objects.cend(); ++it) {
        const auto have = actual.objects.constFind(it.key());
        if (have == actual.objects.cend())
            out << QStringLiteral("missing ") + it.key();
        else if (*have != it.value())
            out << QStringLiteral("%1: %2\n  expected: %3").arg(it.key(), *have, it.value());
    }
    for (auto it = actual.objects.cbegin(); it != actual.objects.cend(); ++it)
        if (!expected.objects.contains(it.key()))
            out << QStringLiteral("extra ") + it.key();
    return out;
}
