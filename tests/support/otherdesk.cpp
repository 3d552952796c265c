/*
 * Gives tests a second database attachment beside the Session's. Each OtherDesk adds a uniquely
 * named QIBASE connection to the Session's data source and removes it in its destructor. attempt
 * runs one statement in a transaction of its own and returns the refusal text, and run turns any
 * refusal into qFatal. tryAtOnce bypasses the Qt driver and starts a no-wait transaction through
 * the Firebird client API. afterOtherDesk combines these with this desk's step, optionally keeping
 * the other desk's transaction open on a thread while the step is retried.
 */
#include "tests/support/otherdesk.h"

#include "core/fbenv.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "tests/support/basedata.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <cstring>
#include <ibase.h>
#include <thread>

namespace
{

// Atomic, so desks made on several threads still get distinct connection names: otherdesk1,
// otherdesk2 and so on.
std::atomic<int> s_count = 0;

// A statement in a transaction of its own, committed: empty when it was, else the refusal
// (rolled back). value: the first cell of a SELECT.
QString attempt(const QString& name, const QString& sql, const QVariantList& binds,
                QVariant* value = nullptr, int holdMs = 0, std::atomic<bool>* done = nullptr)
{
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.transaction())
        return db.lastError().text();
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec()) {
        const QString text = q.lastError().text();
        // The statement is released before the rollback.
        q.finish();
        db.rollback();
        return sql + QStringLiteral(": ") + text;
    }
    // A value is given only for a SELECT that returned a row; otherwise *value is an invalid
    // QVariant.
    if (value)
        *value = q.isSelect() && q.next() ? q.value(0) : QVariant();
    q.finish();
    // done is set after the statement ran but before the hold, so a waiting thread knows the
    // changed rows sit in an open transaction for holdMs more.
    if (done)
        *done = true;
    if (holdMs > 0)
        QThread::msleep(holdMs);
    return db.commit() ? QString() : db.lastError().text();
}

QVariant run(const QString& name, const QString& sql, const QVariantList& binds, int holdMs = 0,
             std::atomic<bool>* done = nullptr)
{
    QVariant v;
    const QString refused = attempt(name, sql, binds, &v, holdMs, done);
    // Any refusal ends the whole test program through qFatal.
    if (!refused.isEmpty())
        qFatal("other desk: %s", qPrintable(refused));
    return v;
}

} // namespace

OtherDesk::OtherDesk() : m_name(QStringLiteral("otherdesk%1").arg(++s_count))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    db.setDatabaseName(Session::conn().dataSource());
    db.setUserName(dbUser());
    db.setPassword(dbPassword());
    // Sets the attachment's character set to UTF-8.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open())
        qFatal("other desk: %s", qPrintable(db.lastError().text()));
}

OtherDesk::~OtherDesk()
{
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

void OtherDesk::exec(const QString& sql, const QVariantList& binds)
{
    run(m_name, sql, binds);
}

QVariant OtherDesk::scalar(const QString& sql, const QVariantList& binds)
{
    return run(m_name, sql, binds);
}

void OtherDesk::hold(const QString& sql, const QVariantList& binds, int ms, std::atomic<bool>* done)
{
    run(m_name, sql, binds, ms, done);
}

QString OtherDesk::tryExec(const QString& sql, const QVariantList& binds)
{
    return attempt(m_name, sql, binds);
}

QString OtherDesk::tryAtOnce(const QString& sql)
{
    // The driver takes no transaction parameters: the desk's attachment is used directly.
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    isc_db_handle h = 0;
    const QVariant v = db.driver()->handle();
    // The driver's handle must have the size of isc_db_handle before its bytes are copied out.
    if (!v.isValid() || v.metaType().sizeOf() != int(sizeof h))
        qFatal("other desk: no attachment handle");
    std::memcpy(&h, v.constData(), sizeof h);
    // Transaction parameters: writable and read committed with record versions, plus nowait, so a
    // row another transaction holds makes the statement fail at once instead of waiting.
    const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                        isc_tpb_rec_version, isc_tpb_nowait};
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = 0;
    if (isc_start_transaction(status, &tr, 1, &h, sizeof tpb, tpb))
        qFatal("other desk: %s", qPrintable(engineStatusText(status)));
    const QByteArray text = sql.toUtf8();
    // The commit is attempted only after a successful execute; either failure leaves its reason in
    // status.
    if (isc_dsql_execute_immediate(status, &h, &tr, 0, text.constData(), SQL_DIALECT_V6, nullptr) ==
            0 &&
        isc_commit_transaction(status, &tr) == 0)
        return {};
    // The text is read before the rollback, which reports into a separate array so the refusal
    // stays intact.
    const QString refused = engineStatusText(status);
    ISC_STATUS_ARRAY ignored;
    if (tr)
        isc_rollback_transaction(ignored, &tr);
    return refused;
}

QString afterOtherDesk(const QString& sql, const QVariantList& binds, bool held,
                       const std::function<void()>& ready, const std::function<void()>& step)
{
    // Not held: the other desk commits first, then the step runs once without retries.
    if (!held) {
        OtherDesk().exec(sql, binds);
        ready();
        return refusedText(step);
    }
    std::atomic<bool> running = false;
    // The desk is made inside the thread so its connection belongs to the thread that uses it; it
    // holds its transaction for 1000 ms.
    std::thread desk([&] { OtherDesk().hold(sql, binds, 1000, &running); });
    // Waits until the other desk's statement ran, so ready and the step meet its uncommitted
    // change.
    while (!running)
        QThread::msleep(5);
    ready();
    // retrySave retries the step as the windows' saves do, so it can outlast the one-second hold;
    // join then waits for the other desk to commit and close.
    const QString refused = refusedText([&] { retrySave(step); });
    desk.join();
    return refused;
}
