#pragma once

#include "core/dberror.h"

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <type_traits>

// Several desks save into the same books: a save whose transaction meets another desk's
// change of the same row (an update conflict, a deadlock, a number another desk took first)
// is run again as a whole, after a short random pause, for as long as the lock timeout lasts;
// the user sees nothing when a later try succeeds. Each try waits for a locked row only for
// what is left of the lock timeout, so no save waits much longer than the lock timeout in
// all. A try that spent its whole wait on one row (the row is held that long) ends the save,
// and so does the lock timeout spent on meetings: then the DbError of the last try reaches
// the caller, told in Hungarian (another desk is saving the same book, or holds it past the
// lock timeout), and the caller keeps the input.
// Inside a transaction the save runs once: the owner of that transaction retries it whole.
namespace SaveRetry
{

// uniqueKeys: keys whose violation means that another desk took the same number first (the
// save draws a new one when tried again).
void run(const std::function<void()>& save, const QStringList& uniqueKeys = {});

// Whether a save that failed with this error is worth trying again.
bool retriable(const DbError& e, const QStringList& uniqueKeys = {});

// How a run went: tries of the last run, and how long it took (ms), for benchmarks.
struct Stats {
    int attempts = 0;
    qint64 elapsedMs = 0;
};
Stats lastRun();

} // namespace SaveRetry

// The position numbers of a document's items, settled when an item is stored (inside the
// save's transaction) rather than when its dialog opens: two desks adding items to one head
// at once get two numbers.
namespace ItemNumber
{

// Locks the head row (headLockSql: its SELECT ... WITH LOCK) before anything else of the save:
// the items of one head are saved one at a time, and the triggers that write the head's totals
// wait no second time.
void lockHead(const QString& headLockSql, const QVariantList& binds);
// A new item's number: `offered` when no item of the head has it, else one above the head's
// greatest. itemsWhere: "TABLE where <the head's items>", with binds.
int free(const QString& itemsWhere, const QVariantList& binds, int offered);
// Both for the save of an item whose head and items are selected by the same binds: the
// head's lock, then free() for a new item, `offered` for an item being changed.
int draw(const QString& headLockSql, const QString& itemsWhere, const QVariantList& binds,
         int offered, bool newItem);

} // namespace ItemNumber

// The save's result, as save() returns it.
template <typename F>
auto retrySave(F&& save, const QStringList& uniqueKeys = {}) -> decltype(save())
{
    using R = decltype(save());
    if constexpr (std::is_void_v<R>) {
        SaveRetry::run([&] { save(); }, uniqueKeys);
    } else {
        std::optional<R> result;
        SaveRetry::run([&] { result.emplace(save()); }, uniqueKeys);
        return std::move(*result);
    }
}
