#include "core/saveretry.h"

#include "core/applog.h"
#include "core/session.h"
#include "core/trydb.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace SaveRetry
{

namespace
{

thread_local Stats s_last;
// How much earlier than its lock wait the engine may give up a wait, as timed here.
constexpr qint64 kTimerSlackMs = 100;
// Less time than this left of the lock timeout starts no new try.
constexpr qint64 kLeastTryMs = 200;

// The wait of a try: what is left of the lock timeout, in the engine's whole seconds, at
// most half a second more than left.
int tryWaitSeconds(qint64 leftMs)
{
    return int(std::max<qint64>(1, (leftMs + 500) / 1000));
}

// How long past the lock timeout a save may run before its statement is cancelled.
constexpr qint64 kOverrunMs = 700;

// A try may wait for several rows in turn, each up to its wait (a head, then a number
// range): the statement still running when the save's time is spent is cancelled.
class Watchdog
{
public:
    explicit Watchdog(qint64 ms)
        : m_thread([this, ms] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_done; })) {
                  m_fired = true;
                  Session::cancelRunning();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_one();
        m_thread.join();
        if (m_fired)
            Session::dropPendingCancel();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    bool fired() const { return m_fired; }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread; // last: starts when the rest is ready
};

// The transaction wait goes back to the lock timeout however the try ends.
struct WaitLimit {
    explicit WaitLimit(int seconds) { Session::conn().setTransactionWait(seconds); }
    ~WaitLimit() { Session::conn().setTransactionWait(0); }
};

// The session's texts for a statement that found the connection broken.
bool connectionBroke(const DbError& e)
{
    const QString& t = e.serverText();
    return t == QString::fromUtf8(kConnectionLost) || t == QString::fromUtf8(kConnectionRestored) ||
           t == QString::fromUtf8(kProgramEnding) || isConnectionLostText(t);
}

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
        const int waitSeconds = tryWaitSeconds(lockWaitMs - startedMs);
        bool overrun = false;
        try {
            WaitLimit limit(waitSeconds);
            {
                Watchdog watchdog(lockWaitMs + kOverrunMs - startedMs);
                try {
                    save();
                } catch (DbError&) {
                    overrun = watchdog.fired();
                    throw;
                }
            }
            s_last.elapsedMs = timer.elapsed();
            return;
        } catch (DbError& e) {
            s_last.elapsedMs = timer.elapsed();
            // A try that found the connection broken ends with what the break left (lost, or
            // opened again): its time went to the reconnect question, not to a held row.
            if (connectionBroke(e) || s.connectionLost())
                throw;
            if (!overrun && !retriable(e, uniqueKeys))
                throw;
            const DbErrorKind kind = dbErrorKind(e.serverText());
            // A row lock held past the wait ends in the same texts as a conflict: the try
            // that waited that long tells it.
            if (overrun || kind == DbErrorKind::LockTimeout ||
                s_last.elapsedMs - startedMs >= waitSeconds * 1000LL - kTimerSlackMs) {
                e.setUserText(lockTimeoutText(s.lockTimeout()));
                throw;
            }
            // The engine counts a lock wait in whole seconds and may end it up to a second
            // early: a held row can end the save's time in tries that each look short.
            if (s_last.elapsedMs >= lockWaitMs - kLeastTryMs) {
                e.setUserText(kind == DbErrorKind::UniqueKey ? otherDeskSavingText()
                                                             : lockTimeoutText(s.lockTimeout()));
                throw;
            }
            qCInfo(zbDb, "statement %s met another desk's save (try %d); saving again",
                   qUtf8Printable(statementLabel(e.sql())), attempt);
            // Desks that met each other start again at different moments; the one that lost
            // more often comes back sooner, so that no desk falls behind the others.
            QThread::msleep(QRandomGenerator::global()->bounded(1 + 8 / attempt));
        }
    }
}

Stats lastRun()
{
    return s_last;
}

} // namespace SaveRetry

namespace ItemNumber
{

void lockHead(const QString& headLockSql, const QVariantList& binds)
{
    Session::conn().select(headLockSql, binds);
}

int free(const QString& itemsWhere, const QVariantList& binds, int offered)
{
    const RowSet r = Session::conn().select(
        QStringLiteral("select max(TETEL), count(iif(TETEL = ?, 1, null)) from ") + itemsWhere,
        QVariantList{offered} + binds);
    if (offered > 0 && r.rows[0][1].toInt() == 0)
        return offered;
    return r.rows[0][0].toInt() + 1;
}

int draw(const QString& headLockSql, const QString& itemsWhere, const QVariantList& binds,
         int offered, bool newItem)
{
    lockHead(headLockSql, binds);
    return newItem ? free(itemsWhere, binds, offered) : offered;
}

} // namespace ItemNumber
