/*
 * Runs a private Firebird server process for tests. prepare() builds, once, a temporary root with
 * its own configuration and security database and sets the server's environment. start() launches
 * the server binary and polls its port until it accepts a connection, and stop() ends it; the
 * destructor also calls stop(). The port is fixed at construction and shared by the configuration,
 * the data source text and the probe, so all three agree. error() holds the reason of the last
 * failed prepare() or start().
 */
#include "tests/support/fbserver.h"

#include "core/fbenv.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

FirebirdServer::FirebirdServer(int port)
    : m_port(port > 0 ? port : 30000 + int(QCoreApplication::applicationPid() % 20000))
{
}

FirebirdServer::~FirebirdServer()
{
    stop();
}

bool FirebirdServer::installed()
{
    return QFile::exists(QStringLiteral("/usr/sbin/firebird"));
}

QString FirebirdServer::dataSource(const QString& path) const
{
    return QStringLiteral("127.0.0.1/") + port() + QLatin1Char(':') + path;
}

bool FirebirdServer::prepare()
{
    if (m_prepared)
        return true;
    // A security database of its own, made here: the system's one is for the firebird group
    // only.
    const QString sec = m_root.path() + QStringLiteral("/security3.fdb");
    // Only the loopback address: nothing outside this machine reaches a test server.
    const QByteArray conf = "RemoteServicePort = " + port().toLatin1() +
                            "\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = " + sec.toUtf8() +
                            "\nServerMode = Super\nAuthServer = Srp\nUserManager = Srp\n" +
                            cachePagesConf();
    // On failure m_prepared stays false, so the next start() runs the whole preparation again.
    if (!prepareFirebirdRoot(m_root.path(), conf)) {
        m_error = QStringLiteral("no Firebird installation to link");
        return false;
    }
    // FIREBIRD points the server and isql at the temporary root, and FIREBIRD_LOCK points them at
    // its lock folder, so both read the configuration written here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), m_root.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), m_root.path() + QStringLiteral("/lock"));
    m_server.setProcessEnvironment(env);
    m_server.setProcessChannelMode(QProcess::MergedChannels);

    // The server's administrator gets the program's database password.
    QProcess isql;
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                           QStringLiteral("-q")});
    if (!isql.waitForStarted()) {
        m_error = QStringLiteral("isql-fb did not start");
        return false;
    }
    // Single quotes are doubled so the password and the path stay inside their SQL string
    // literals; e.g. a'b becomes a''b.
    QByteArray pass = dbPassword().toUtf8();
    pass.replace('\'', "''");
    QByteArray path = sec.toUtf8();
    path.replace('\'', "''");
    isql.write("create database '" + path + "';\ncreate or alter user SYSDBA password '" + pass +
               "' using plugin Srp; commit; quit;\n");
    isql.closeWriteChannel();
    // Success needs all three: isql ending within 20 s, no "Statement failed" in its merged
    // output, and the security database file existing afterwards.
    if (!isql.waitForFinished(20000) || isql.readAll().contains("Statement failed")
        || !QFile::exists(sec)) {
        m_error = QStringLiteral("could not set the server password");
        return false;
    }
    // Set only after isql succeeded; a start() after stop() reuses the same root and security
    // database.
    m_prepared = true;
    return true;
}

bool FirebirdServer::start()
{
    if (running())
        return true;
    if (!prepare())
        return false;
    m_server.start(QStringLiteral("/usr/sbin/firebird"), {});
    if (!m_server.waitForStarted()) {
        m_error = QStringLiteral("the server did not start");
        return false;
    }
    // Each try waits up to 200 ms for a connection and then sleeps 200 ms before the next one.
    for (int i = 0; i < 50; ++i) { // the server needs a moment to listen
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_port));
        if (probe.waitForConnected(200))
            return true;
        QThread::msleep(200);
    }
    // The server process is left running here; stop() or the destructor ends it.
    m_error = QStringLiteral("the server does not listen on port ") + port();
    return false;
}

void FirebirdServer::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    // terminate() asks the process to quit. If it has not ended after 10 s it is killed and given
    // 5 s more.
    m_server.terminate();
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}
