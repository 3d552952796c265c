#include "core/saveretry.h"

#include "core/applog.h"
#include "core/session.h"
#include "core/trydb.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

namespace SaveRetry
{

namespace
{

thread_local Stats s_last;
// How much earlier than the lock timeout the engine may give up a wait, as timed here.
constexpr qint64 kTimerSlackMs = 100;

} // namespace

bool retriable(const DbError& e, const QStringList& uniqueKeys)
{
    switch (dbErrorKind(e.serverText())) {
    case DbErrorKind::UpdateConflict:
    case DbErrorKind::Deadlock:
    case DbErrorKind::LockTimeout:
        return true;
    case DbErrorKind::UniqueKey:
        return uniqueKeys.contains(violatedKey(e.serverText()), Qt::CaseInsensitive);
    default:
        return false;
    }
}

void run(const std::function<void()>& save, const QStringList& uniqueKeys)
{
    Session& s = Session::conn();
    s_last = {};
    if (s.inTransaction()) {
        s_last.attempts = 1;
        save();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    const qint64 lockWaitMs = s.lockTimeout() * 1000LL;
    for (int attempt = 1;; ++attempt) {
        s_last.attempts = attempt;
        const qint64 startedMs = timer.elapsed();
        try {
            save();
            s_last.elapsedMs = timer.elapsed();
            return;
        } catch (DbError& e) {
            s_last.elapsedMs = timer.elapsed();
            if (!retriable(e, uniqueKeys))
                throw;
            const DbErrorKind kind = dbErrorKind(e.serverText());
            // A row lock held past the lock timeout ends in the same texts as a conflict: the
            // try that waited that long tells it. The user hears of it then rather than after
            // several of them.
            if (kind == DbErrorKind::LockTimeout ||
                s_last.elapsedMs - startedMs >= lockWaitMs - kTimerSlackMs) {
                e.setUserText(lockTimeoutText(s.lockTimeout()));
                throw;
            }
            if (attempt >= kAttempts || s_last.elapsedMs >= lockWaitMs || s.connectionLost()) {
                if (kind == DbErrorKind::UniqueKey)
                    e.setUserText(otherDeskSavingText());
                throw;
            }
            qCInfo(zbDb, "statement %s met another desk's save (try %d); saving again",
                   qUtf8Printable(statementLabel(e.sql())), attempt);
            // Desks that met each other start again at different moments.
            QThread::msleep(10 + QRandomGenerator::global()->bounded(20 * attempt));
        }
    }
}

Stats lastRun()
{
    return s_last;
}

} // namespace SaveRetry
