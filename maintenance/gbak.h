#pragma once

#include "maintenance/redirectconsole.h"

#include <QString>

// Firebird's backup tool gbak, run as a console program. The database login reaches it
// through its environment (ISC_USER, ISC_PASSWORD), never through its command line. The files
// it creates are its owner's only.
class Gbak
{
public:
    enum class Lookup { Found, NoPath, Missing };
    // The tool: zembolite.ini [DATA] GBAK when set, otherwise the installed Firebird's.
    // NoPath: none configured and none installed; Missing: the configured file is not a
    // program.
    static Lookup find(QString* tool);

    Gbak(QString tool, RedirectConsole::LineHandler output);

    // Backs the database up into a new file; true when gbak reports success.
    bool backup(const QString& database, const QString& backupFile);
    // Creates a new database from a backup (an existing file is never replaced).
    bool restore(const QString& backupFile, const QString& newDatabase);
    // Restores over an existing database (a database of a server, after the backup was
    // proven by a restore into a new file).
    bool replace(const QString& backupFile, const QString& database);

    static QProcessEnvironment environment();

private:
    bool run(const QStringList& args);
    QString m_tool;
    RedirectConsole m_console;
};
