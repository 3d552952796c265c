// What the benchmarks share: the verdict that ends every line with a goal, the size of a value
// as the server stores it (the yardstick of a Dataset's bytes per row), resident memory and
// the new database a benchmark fills.
#pragma once

#include "core/appdirs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "schema/dbbuilder.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <unistd.h>

namespace bench
{

inline const char* verdict(bool met)
{
    return met ? "goal met" : "goal missed";
}

// Numbers and dates as the server stores them, texts in UTF-8, NULLs nothing.
inline qint64 valueBytes(const QVariant& v)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return 4;
    case QMetaType::Bool:
        return 1;
    case QMetaType::QString:
        return v.toString().toUtf8().size();
    case QMetaType::QByteArray:
        return v.toByteArray().size();
    default:
        return 8;
    }
}

// The process's resident memory now, in MB.
inline double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

// A new database file `name` in `dir`, which is also the program folder, opened as the
// program's connection. Throws DbError.
inline void openNewDatabase(const QTemporaryDir& dir, const QString& name)
{
    AppDirs::setProgramDir(dir.path());
    const QString file = dir.filePath(name);
    DbBuilder::createDatabase(file, DbBuilder::Kind::New);
    Session::conn().open(file, dbUser(), dbPassword());
}

} // namespace bench
