/*
 * Prepares the embedded Firebird engine's process environment: a private root folder with its own
 * firebird.conf (FIREBIRD) and a lock folder chosen per database (FIREBIRD_LOCK). Both are set
 * through environment variables that the engine reads at its first connection, so
 * setupFirebirdEnvironment and useLockFolderFor must run before any attach. A variable that is
 * already set is always kept. The rest of the file creates a database through the engine's C API,
 * turns a status vector into text, and reads the cache size and password from the program's ini
 * file.
 */
#include "core/fbenv.h"

#include "core/appdirs.h"
#include "core/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <ibase.h>

QString installedEngineRoot()
{
    // The candidate folders are tried in this order, and the first one that contains a plugins
    // entry wins.
    static const char* const roots[] = {"/usr/lib/x86_64-linux-gnu/firebird/3.0",
                                        "/usr/lib/aarch64-linux-gnu/firebird/3.0",
                                        "/usr/lib/firebird/3.0", "/opt/firebird"};
    for (const char* r : roots) {
        const QDir root(QString::fromLatin1(r));
        if (root.exists(QStringLiteral("plugins")))
            return root.absolutePath();
    }
    return {};
}

bool prepareFirebirdRoot(const QString& dir, const QByteArray& text)
{
    // firebird.conf is rewritten only when its bytes differ from the text, so repeated starts
    // leave an unchanged file alone.
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/firebird.conf"));
    bool same = false;
    if (f.open(QIODevice::ReadOnly)) {
        same = f.readAll() == text;
        f.close();
    }
    if (!same && f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text);
    f.close();
    // Everything else (character sets, plugins, messages) comes from the installed engine.
    const QString engine = installedEngineRoot();
    if (engine.isEmpty())
        return false;
    const QDir root(engine);
    // Each top-level entry of the installed engine is linked into the root, except firebird.conf,
    // which stays private; entries already present are kept as they are.
    for (const QString& e : root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (e == QLatin1String("firebird.conf"))
            continue;
        const QString link = dir + QLatin1Char('/') + e;
        if (QFileInfo::exists(link))
            continue;
        if (e == QLatin1String("intl")) {
            // The character-set module refuses to load through a link: copy it.
            QDir().mkpath(link);
            const QDir intl(root.filePath(e));
            for (const QString& n : intl.entryList(QDir::Files))
                QFile::copy(QFileInfo(intl.filePath(n)).canonicalFilePath(),
                            link + QLatin1Char('/') + n);
        } else {
            QFile::link(root.filePath(e), link);
        }
    }
    return true;
}

int cachePagesSetting()
{
    QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
    bool ok = false;
    const int v = ini.value(QStringLiteral("DATA/CACHEPAGES")).toString().trimmed().toInt(&ok);
    // Any value that is not a positive integer falls back to 8192: " 4096 " gives 4096, while "0"
    // or "abc" give 8192.
    return ok && v > 0 ? v : 8192;
}

QByteArray cachePagesConf()
{
    return "DefaultDbCachePages = " + QByteArray::number(cachePagesSetting()) + '\n';
}

void setupFirebirdEnvironment()
{
    // A FIREBIRD set by the user wins, and no root folder is prepared then.
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    dir += QStringLiteral("/zembolite/firebird");
    // The configuration is the SuperClassic mode line plus the cache line from cachePagesConf.
    prepareFirebirdRoot(dir, "# Written by Zembolite: the embedded engine shares database files "
                             "between processes.\nServerMode = SuperClassic\n" +
                                 cachePagesConf());
    qputenv("FIREBIRD", QFile::encodeName(dir));
}

namespace
{
// A leading slash or no colon means a file path: "data.fdb" and "/srv/a.fdb" are local,
// "host:/path" is not.
bool isLocalFile(const QString& dataSource)
{
    // "host:/path", "host/3051:/path" and "localhost:/path" go to a server.
    return dataSource.startsWith(QLatin1Char('/')) || !dataSource.contains(QLatin1Char(':'));
}

QString ownLockFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/zembolite/firebird-lock");
}
} // namespace

QString lockFolderFor(const QString& dataSource)
{
    if (!isLocalFile(dataSource))
        return ownLockFolder();
    // absoluteDir resolves a relative path against the current folder, so two processes started in
    // one folder get the same lock folder.
    return QFileInfo(dataSource).absoluteDir().filePath(QStringLiteral(".zembolite-lock"));
}

void useLockFolderFor(const QString& dataSource)
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    QString dir = lockFolderFor(dataSource);
    const QFileInfo lock(dir);
    // Only inside a folder that exists (a mistyped one is not made); where the user may not
    // write beside the database, no other user can share the file either.
    if (!lock.isDir() && !lock.dir().mkdir(lock.fileName())) {
        dir = ownLockFolder();
        QDir().mkpath(dir);
    }
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
}

QString engineStatusText(const std::intptr_t* status)
{
    QStringList lines;
    char buf[1024];
    const ISC_STATUS* p = status;
    // fb_interpret moves p through the vector and returns zero after the last message, so each
    // message becomes one line of at most 1023 bytes.
    while (fb_interpret(buf, sizeof buf, &p))
        lines << QString::fromLocal8Bit(buf);
    return lines.join(QStringLiteral(" - "));
}

void createFirebirdDatabase(const QString& dataSource, const QString& user, const QString& password)
{
    useLockFolderFor(dataSource);
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // Single quotes inside a value are doubled so that the value stays one SQL string literal.
    auto quote = [](QString s) { return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    const QByteArray sql = (QStringLiteral("CREATE DATABASE ") + quote(dataSource)
                            + QStringLiteral(" USER ") + quote(user) + QStringLiteral(" PASSWORD ")
                            + quote(password)
                            + QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1250"))
                               .toUtf8();
    // Dialect 3 is passed; CREATE DATABASE attaches the new database to db, which is detached at
    // once.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr))
        throw DbError(engineStatusText(status));
    isc_detach_database(status, &db);
}

QString dbUser()
{
    return QStringLiteral("SYSDBA");
}

// The password is read fresh from the ini file on each call, with the built-in default when the
// key is absent.
QString dbPassword()
{
    QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
    return ini.value(QStringLiteral("DATA/DBPASSWORD"), QStringLiteral("pelodravn")).toString();
}
