#include "tests/support/otherdesk.h"

#include "core/fbenv.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "tests/support/basedata.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <thread>

namespace
{

std::atomic<int> s_count = 0;

QVariant run(const QString& name, const QString& sql, const QVariantList& binds, int holdMs = 0,
             std::atomic<bool>* done = nullptr)
{
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.transaction())
        qFatal("other desk: %s", qPrintable(db.lastError().text()));
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec()) {
        const QString text = q.lastError().text();
        db.rollback();
        qFatal("other desk: %s: %s", qPrintable(sql), qPrintable(text));
    }
    const QVariant v = q.isSelect() && q.next() ? q.value(0) : QVariant();
    q.finish();
    if (done)
        *done = true;
    if (holdMs > 0)
        QThread::msleep(holdMs);
    if (!db.commit())
        qFatal("other desk: %s", qPrintable(db.lastError().text()));
    return v;
}

} // namespace

OtherDesk::OtherDesk() : m_name(QStringLiteral("otherdesk%1").arg(++s_count))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    db.setDatabaseName(Session::conn().dataSource());
    db.setUserName(dbUser());
    db.setPassword(dbPassword());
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

QString afterOtherDesk(const QString& sql, const QVariantList& binds, bool held,
                       const std::function<void()>& ready, const std::function<void()>& step)
{
    if (!held) {
        OtherDesk().exec(sql, binds);
        ready();
        return refusedText(step);
    }
    std::atomic<bool> running = false;
    std::thread desk([&] { OtherDesk().hold(sql, binds, 1000, &running); });
    while (!running)
        QThread::msleep(5);
    ready();
    const QString refused = refusedText([&] { retrySave(step); });
    desk.join();
    return refused;
}
