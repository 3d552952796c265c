#pragma once

#include <QVariantMap>

class QString;

namespace Rights
{

// Runs one stored procedure in a transaction of its own (a savepoint inside an open one)
// and returns its outputs. Throws DbError; nothing stays written then.
QVariantMap callCommitted(const QString& proc, const QVariantMap& inputs);

} // namespace Rights
