/*
 * Finds the gbak program and runs it through RedirectConsole, with the database login in its
 * environment. backup, restore and replace differ only in the argument list they pass to run.
 */
#include "maintenance/gbak.h"

#include "core/appdirs.h"
#include "core/fbenv.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

Gbak::Lookup Gbak::find(QString* tool)
{
    QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
    // Trimmed, so a blank setting counts as unset.
    QString path = ini.value(QStringLiteral("DATA/GBAK")).toString().trimmed();
    if (path.isEmpty()) {
        // The fixed install paths are tried in order and the first executable wins; the search
        // path is tried after them.
        for (const char* p : {"/usr/bin/gbak", "/opt/firebird/bin/gbak"}) {
            if (QFileInfo(QString::fromLatin1(p)).isExecutable()) {
                path = QString::fromLatin1(p);
                break;
            }
        }
    }
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (path.isEmpty())
        return Lookup::NoPath;
    // The path is reported even for Missing, so the caller can show which file was wrong.
    if (tool)
        *tool = path;
    const QFileInfo fi(path);
    // A configured directory or non-executable file gives Missing.
    return fi.isFile() && fi.isExecutable() ? Lookup::Found : Lookup::Missing;
}

Gbak::Gbak(QString tool, RedirectConsole::LineHandler output)
    : m_tool(std::move(tool)), m_console(std::move(output))
{
    // Its backups and restored files hold the office's data.
    m_console.setPrivateFiles(true);
}

QProcessEnvironment Gbak::environment()
{
    // FIREBIRD (the embedded engine's configuration) comes with the program's environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Credentials go through the environment, so they never show on gbak's command line.
    env.insert(QStringLiteral("ISC_USER"), dbUser());
    env.insert(QStringLiteral("ISC_PASSWORD"), dbPassword());
    return env;
}

bool Gbak::run(const QStringList& args)
{
    return m_console.RunRedirected(m_tool, args, environment()).ok();
}

bool Gbak::backup(const QString& database, const QString& backupFile)
{
    // -b backs up, -v prints each step through the line handler and -t writes the portable format.
    return run(
        {QStringLiteral("-b"), QStringLiteral("-v"), QStringLiteral("-t"), database, backupFile});
}

bool Gbak::restore(const QString& backupFile, const QString& newDatabase)
{
    // -c creates a new database and refuses to write over an existing file.
    return run({QStringLiteral("-c"), QStringLiteral("-v"), backupFile, newDatabase});
}

bool Gbak::replace(const QString& backupFile, const QString& database)
{
    // -rep writes over the existing database.
    return run({QStringLiteral("-rep"), QStringLiteral("-v"), backupFile, database});
}
