#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird server of its own on 127.0.0.1 for tests and benchmarks: its own port, a copy of
// the installed security database whose SYSDBA has the program's database password, and its
// own configuration and lock folder. The server runs only while the object lives.
class FirebirdServer
{
public:
    // port 0: one derived from the process id.
    explicit FirebirdServer(int port = 0);
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    // Whether the server program is installed.
    static bool installed();
    // Prepares (once) and starts the server; waits until it answers (at most ~10 s).
    bool start();
    // Stops the server (the clients' attachments break).
    void stop();
    bool running() const { return m_server.state() == QProcess::Running; }
    // Why start() failed.
    const QString& error() const { return m_error; }

    QString port() const { return QString::number(m_port); }
    // The data source of a database file on this server.
    QString dataSource(const QString& path) const;

private:
    bool prepare();

    int m_port;
    QTemporaryDir m_root;
    bool m_prepared = false;
    QProcess m_server;
    QString m_error;
};
