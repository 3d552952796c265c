#pragma once

#include "maintenance/redirectconsole.h"

#include <QString>

// Rebuilds the database by a full backup and restore through gbak. The program's connection
// is released for the work and opened again at its end. The restore goes into a new file that
// replaces the database only after it opened and answered its version; when any step fails the
// database stays as it was.
class DbMaintenance
{
public:
    // dataSource: the database as the connection names it (a file, or "host:path").
    DbMaintenance(QString gbakTool, QString dataSource, RedirectConsole::LineHandler output);

    // The statement run before the backup; its failure is ignored.
    static void prepareData();
    // Other attachments to the database (other users, other instances of the program).
    static int otherAttachments();

    enum class Outcome {
        Done,        // rebuilt; the connection is open on the new database
        Refused,     // not started: others use the database (connection untouched)
        Failed,      // a step failed; the database is unchanged and the connection open
        FailedClosed // a step failed and the connection could not be opened again
    };
    Outcome run();
    // What went wrong, in the user's words (empty when Done).
    const QString& errorText() const { return m_error; }
    // Where a kept copy lies when the last step could not be undone, else empty.
    const QString& keptCopy() const { return m_keptCopy; }

    static bool isRemote(const QString& dataSource);
    // The version row of the database the connection is open on ("" when unreadable).
    static QString readVersion();

private:
    Outcome fail(const QString& text);
    bool openAndCheck(const QString& dataSource, const QString& expectedVersion);
    Outcome runLocal(const QString& backupFile, const QString& version);
    Outcome runRemote(const QString& backupFile, const QString& version);

    QString m_tool;
    QString m_dataSource;
    RedirectConsole::LineHandler m_output;
    QString m_error;
    QString m_keptCopy;
};
