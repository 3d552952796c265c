#pragma once

// The statements of a test's own set-up and checks, on the program's connection.
#include "core/session.h"

namespace TestSql {

inline void exec(const QString& sql, const QVariantList& binds = {})
{
    Session::conn().exec(sql, binds);
}

inline QVariant scalar(const QString& sql, const QVariantList& binds = {})
{
    return Session::conn().scalar(sql, binds);
}

inline int count(const QString& sql, const QVariantList& binds = {})
{
    return scalar(sql, binds).toInt();
}

} // namespace TestSql
