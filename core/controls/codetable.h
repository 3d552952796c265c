#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

class Dataset;

// The database side of the code-table windows: their procedure calls and the rule that finds
// the row a list returns to after a delete. No widgets: the windows bind it, tests call it.
namespace CodeTable
{

// Runs a duplicate probe (IS_..._DUPLICATED and kin) outside any transaction. Empty when the
// procedure completes; otherwise the text the user sees. A probe that cannot run refuses as
// well: a failed check never counts as passed.
QString probe(const QString& proc, const QVariantMap& inputs);

// A duplicate test that counts matching rows with a window's own SELECT COUNT (typed values
// bound to its '?' parameters): refusal when a row matches. A query that fails refuses too,
// with the server's text: a failed count never passes.
QString countProbe(const QString& sql, const QVariantList& binds, const QString& refusal);

// The key a probe is given: 0 while a new row is entered, the row's own key while it is
// changed, so that a row never collides with itself.
QVariant probeKey(int editMode, const QVariant& currentKey);

// Runs an insert procedure in a transaction of its own and returns its output parameter
// newKeyOutput (invalid when none is named). Throws DbError; the transaction is rolled back.
QVariant write(const QString& proc, const QVariantMap& inputs, const QString& newKeyOutput = {});

// Runs a delete procedure in a transaction of its own. Throws DbError.
void remove(const QString& proc, const QVariantMap& inputs);

// The row a list moves to after a delete: searching from its first row, the first row whose
// field is not less than value (numbers compared as numbers, dates as dates, text in the
// Hungarian collation without regard to case); -1 when no row qualifies.
int repositionRow(const Dataset& ds, const QString& field, const QString& value);

} // namespace CodeTable
