#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The metadata of the open database that callers rely on, for telling two databases apart:
// the columns of every table in their order, and one entry per other object.
struct SchemaMetadata {
    // table -> "NAME type/subtype/length/scale/charset/collation/notnull/computed/default"
    QMap<QString, QStringList> columns;
    // "VIEW X" -> its columns with their types, "PROCEDURE X" -> its parameters,
    // "TRIGGER X" -> table, timing and position, "INDEX X", "CONSTRAINT X", "GENERATOR X",
    // "EXCEPTION X" -> its message, "FUNCTION X", "TABLE X".
    QMap<QString, QString> objects;

    // Read over the program's connection.
    static SchemaMetadata read();
};

// One line per difference, naming the object: "missing VIEW X", "extra TRIGGER Y",
// "VIEW X: <actual>, expected <expected>", "TABLE T columns: ...". Empty when equal.
QStringList schemaDifferences(const SchemaMetadata& actual, const SchemaMetadata& expected);
