/*
 * Routes Qt log messages into a size-rotated file: the installed handler formats each message of a
 * zb.* category, and every critical or fatal one, as one line with timestamp, process id, level
 * and category, appends it under a mutex, and then passes every message on to the handler it
 * replaced. Nothing reaches the file before install() sets the path; uninstall() clears the path,
 * so later messages are dropped, then restores the old handler.
 */
#include "core/applog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>

Q_LOGGING_CATEGORY(zbDb, "zb.db")
Q_LOGGING_CATEGORY(zbUpgrade, "zb.upgrade")
Q_LOGGING_CATEGORY(zbUi, "zb.ui")
Q_LOGGING_CATEGORY(zbApp, "zb.app")

namespace AppLog
{

namespace
{

// Guards the path, the installed flag, the size limit and each append with its rotation, so lines
// from different threads do not interleave.
QMutex s_mutex;
QtMessageHandler s_previous = nullptr;
bool s_installed = false;
QString s_path;
qint64 s_maxBytes = kMaxBytes;

const char* levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

QString rotated(int n)
{
    return s_path + QLatin1Char('.') + QString::number(n);
}

// zembolite.log becomes .1, .1 becomes .2 ...; the oldest falls off.
void rotate()
{
    // With three kept files: .3 is deleted, .2 becomes .3, .1 becomes .2, then the live log
    // becomes .1; going from high to low leaves each rename target free.
    QFile::remove(rotated(kKeptFiles));
    for (int n = kKeptFiles - 1; n >= 1; --n) {
        if (QFile::exists(rotated(n)))
            QFile::rename(rotated(n), rotated(n + 1));
    }
    QFile::rename(s_path, rotated(1));
}

void write(const QByteArray& line)
{
    QMutexLocker lock(&s_mutex);
    if (s_path.isEmpty())
        return;
    QFile f(s_path);
    // Rotates only a non-empty file whose size plus the new line would pass the limit, e.g.
    // 1,048,500 bytes plus a 100-byte line against 1,048,576; a line longer than the limit still
    // lands whole in a fresh file.
    if (f.exists() && f.size() > 0 && f.size() + line.size() > s_maxBytes)
        rotate();
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(line);
}

void handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    const char* category = ctx.category ? ctx.category : "default";
    if (qstrncmp(category, "zb.", 3) == 0 || type == QtCriticalMsg || type == QtFatalMsg) {
        const QByteArray line =
            QDateTime::currentDateTime()
                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                .toUtf8() +
            ' ' + QByteArray::number(QCoreApplication::applicationPid()) + ' ' + levelName(type) +
            ' ' + category + ": " +
            QString(msg).replace(QLatin1Char('\n'), QLatin1String(" | ")).toUtf8() + '\n';
        write(line);
    }
    if (s_previous)
        s_previous(type, ctx, msg);
}

} // namespace

QString dir()
{
    // XDG: a relative XDG_STATE_HOME is ignored.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = !state.isEmpty() && QDir::isAbsolutePath(state)
                             ? state
                             : QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/zembolite");
}

QString filePath()
{
    return dir() + QStringLiteral("/zembolite.log");
}

void install()
{
    {
        QMutexLocker lock(&s_mutex);
        QDir().mkpath(dir());
        s_path = filePath();
        // A second install only refreshes the path; installing the handler again would make
        // s_previous point at this handler and forward each message to itself without end.
        if (s_installed)
            return;
        s_installed = true;
    }
    s_previous = qInstallMessageHandler(handler);
}

void uninstall()
{
    {
        QMutexLocker lock(&s_mutex);
        if (!s_installed)
            return;
        s_installed = false;
        s_path.clear();
    }
    qInstallMessageHandler(s_previous);
    s_previous = nullptr;
}

void setMaxBytes(qint64 bytes)
{
    QMutexLocker lock(&s_mutex);
    s_maxBytes = bytes;
}

} // namespace AppLog
