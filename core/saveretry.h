#pragma once

#include "core/dberror.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <type_traits>

// Several desks save into the same books: a save whose transaction meets another desk's
// change of the same row (an update conflict, a deadlock, a lock held past the lock timeout)
// is run again as a whole, after a short random pause, a few times; the user sees nothing when
// a later try succeeds. A try that waited the whole lock timeout is not repeated, and no try
// starts after the lock timeout has passed. Then the DbError of the last try reaches the
// caller, told in Hungarian (another desk is saving the same book, or holds it past the lock
// timeout), and the caller keeps the input.
// Inside a transaction the save runs once: the owner of that transaction retries it whole.
namespace SaveRetry
{

// How many times a save is tried.
inline constexpr int kAttempts = 10;

// uniqueKeys: keys whose violation means that another desk took the same number first (the
// save draws a new one when tried again).
void run(const std::function<void()>& save, const QStringList& uniqueKeys = {});

// Whether a save that failed with this error is worth trying again.
bool retriable(const DbError& e, const QStringList& uniqueKeys = {});

// How a run went: tries of the last run, and the longest a single run took (ms), for benchmarks.
struct Stats {
    int attempts = 0;
    qint64 elapsedMs = 0;
};
Stats lastRun();

} // namespace SaveRetry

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
