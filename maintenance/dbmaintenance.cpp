/*
 * Runs the database rebuild. run refuses while others are attached; otherwise it reads the
 * version, closes the connection and has gbak back up into a private temporary folder. It then
 * hands over to runLocal for a file path or runRemote for a "host:path" source. Both restore into
 * a new database, open it to compare its version with the one read before, and only then put it in
 * the old one's place. fail records the message and reopens the original source, and the Outcome
 * tells whether that reopen worked.
 */
#include "maintenance/dbmaintenance.h"

#include "core/fbenv.h"
#include "core/session.h"
#include "core/trydb.h"
#include "maintenance/gbak.h"
#include "maintenance/workfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <ibase.h>

namespace
{

const QString kBackupFailed = QStringLiteral("A mentés nem sikerült, az adatbázis nem változott.");
const QString kRestoreFailed =
    QStringLiteral("A visszatöltés nem sikerült, az adatbázis nem változott.");
const QString kCheckFailed =
    QStringLiteral("A visszatöltött adatbázis nem nyitható meg, az adatbázis nem változott.");
const QString kSwapFailed =
    QStringLiteral("Az új adatbázis nem tehető a régi helyére, az adatbázis nem változott.");

// Removes a database of a server (a file the program cannot reach otherwise).
void dropDatabase(const QString& dataSource)
{
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    const QByteArray user = dbUser().toUtf8();
    const QByteArray pass = dbPassword().toUtf8();
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_user_name)).append(char(user.size())).append(user);
    dpb.append(char(isc_dpb_password)).append(char(pass.size())).append(pass);
    const QByteArray name = dataSource.toUtf8();
    // When the attach fails there is nothing to drop, and the error is ignored.
    if (isc_attach_database(status, 0, name.constData(), &db, short(dpb.size()), dpb.constData()))
        return;
    // A refused drop still leaves the attachment open, so it is detached.
    if (isc_drop_database(status, &db))
        isc_detach_database(status, &db);
}

} // namespace

DbMaintenance::DbMaintenance(QString gbakTool, QString dataSource,
                             RedirectConsole::LineHandler output)
    : m_tool(std::move(gbakTool)), m_dataSource(std::move(dataSource)), m_output(std::move(output))
{
}

void DbMaintenance::prepareData()
{
    try {
        // Before the backup, cash documents with no year get year 0 instead of null.
        Session::conn().exec(
            QStringLiteral("Update PZT set PZT.SZLAEV = 0 Where PZT.SZLAEV IS null"));
    } catch (const DbError& e) {
        logDbError(e, nullptr, "cash document years");
    }
}

int DbMaintenance::otherAttachments()
{
    return Session::conn()
        .scalar(QStringLiteral("select count(*) from mon$attachments "
                               "where mon$attachment_id <> current_connection "
                               "and coalesce(mon$system_flag, 0) = 0"))
        .toInt();
}

bool DbMaintenance::isRemote(const QString& dataSource)
{
    const int colon = dataSource.indexOf(QLatin1Char(':'));
    // colon > 1 keeps a drive letter local. "C:/db/haz.gdb" has its colon at 1 and stays local,
    // while "srv:/db/haz.fdb" has it at 3 and is remote. A path starting with '/' is local
    // whatever follows.
    return colon > 1 && !dataSource.startsWith(QLatin1Char('/'));
}

QString DbMaintenance::readVersion()
{
    try {
        return globalValue(QStringLiteral("dbver")).trimmed();
    } catch (const DbError& e) {
        logDbError(e, nullptr, "DbMaintenance::readVersion");
        return {};
    }
}

bool DbMaintenance::openAndCheck(const QString& dataSource, const QString& expectedVersion)
{
    Session& s = Session::conn();
    try {
        s.open(dataSource, dbUser(), dbPassword());
    } catch (const DbError& e) {
        logDbError(e, nullptr, "DbMaintenance::openAndCheck");
        if (m_output)
            m_output(e.userText());
        return false;
    }
    const QString v = readVersion();
    // An empty version never passes, even when the expected one is empty too. A database whose
    // version could not be read before the backup is therefore never replaced.
    if (v.isEmpty() || v != expectedVersion) {
        s.close();
        return false;
    }
    return true;
}

DbMaintenance::Outcome DbMaintenance::fail(const QString& text)
{
    m_error = text;
    Session& s = Session::conn();
    // Whatever step failed, the connection is closed and reopened on the original source.
    s.close();
    try {
        s.open(m_dataSource, dbUser(), dbPassword());
    } catch (const DbError& e) {
        logDbError(e, nullptr, "DbMaintenance::fail");
        m_error += QLatin1Char('\n') + e.userText();
        return Outcome::FailedClosed;
    }
    return Outcome::Failed;
}

DbMaintenance::Outcome DbMaintenance::run()
{
    m_error.clear();
    m_keptCopy.clear();
    Session& s = Session::conn();
    // Checked while the connection is still open. On refusal it stays open, as Outcome::Refused
    // promises.
    const int others = otherAttachments();
    if (others > 0) {
        m_error = QStringLiteral("Az adatbázist más is használja (%1 kapcsolat).\n"
                                 "A karbantartás előtt mindenki lépjen ki a programból!")
                      .arg(others);
        return Outcome::Refused;
    }
    // Read before the connection closes, and every restored file must answer this same version.
    const QString version = readVersion();

    // The backup file lives in a private folder of its own, never at a guessable name.
    WorkFolder tmp(QDir::tempPath(), WorkFolder::tempPrefixMaintenance);
    if (!tmp.isValid())
        return fail(kBackupFailed + QLatin1Char('\n') + tmp.errorString());
    const QString backupFile = tmp.filePath(QStringLiteral("haz.fbk"));

    s.close();
    Gbak gbak(m_tool, m_output);
    if (!gbak.backup(m_dataSource, backupFile))
        return fail(kBackupFailed);
    return isRemote(m_dataSource) ? runRemote(backupFile, version) : runLocal(backupFile, version);
}

DbMaintenance::Outcome DbMaintenance::runLocal(const QString& backupFile, const QString& version)
{
    const QFileInfo db(m_dataSource);
    // Beside the database, so that the new file takes the old one's place by a rename.
    WorkFolder work(db.absolutePath(), WorkFolder::dbPrefix);
    if (!work.isValid())
        return fail(kRestoreFailed + QLatin1Char('\n') + work.errorString());
    const QString newFile = work.filePath(db.fileName());
    // The old file is moved aside into the same work folder beside the database, so both renames
    // stay within one folder tree.
    const QString oldFile = work.filePath(WorkFolder::movedAsideName(db.fileName()));

    Gbak gbak(m_tool, m_output);
    if (!gbak.restore(backupFile, newFile))
        return fail(kRestoreFailed);
    if (!openAndCheck(newFile, version))
        return fail(kCheckFailed);
    Session::conn().close();

    // The new file gets the old one's permissions before it takes its name.
    QFile::setPermissions(newFile, QFile::permissions(m_dataSource));
    if (!QFile::rename(m_dataSource, oldFile))
        return fail(kSwapFailed);
    if (!QFile::rename(newFile, m_dataSource)) {
        // If the new file could not take the place, the old one goes back. If even that fails, the
        // work folder holding it is kept and its path is reported through keptCopy().
        if (!QFile::rename(oldFile, m_dataSource)) {
            work.keep();
            m_keptCopy = oldFile;
        }
        return fail(kSwapFailed);
    }
    if (!openAndCheck(m_dataSource, version)) {
        // Put the old database back where it was.
        QFile::rename(m_dataSource, newFile);
        if (!QFile::rename(oldFile, m_dataSource)) {
            work.keep();
            m_keptCopy = oldFile;
        }
        return fail(kCheckFailed);
    }
    return Outcome::Done;
}

DbMaintenance::Outcome DbMaintenance::runRemote(const QString& backupFile, const QString& version)
{
    // A server's file cannot be renamed from here: the backup is first proven by a restore
    // into a new database beside the old one, then restored over the old one.
    const int cut = std::max(m_dataSource.lastIndexOf(QLatin1Char('/')),
                             m_dataSource.lastIndexOf(QLatin1Char('\\')));
    const int colon = m_dataSource.indexOf(QLatin1Char(':'));
    const QString prefix = m_dataSource.left(std::max(cut, colon) + 1);
    const QString sibling =
        prefix + QStringLiteral("karb-%1.fdb")
                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    Gbak gbak(m_tool, m_output);
    if (!gbak.restore(backupFile, sibling)) {
        // A half-restored sibling is removed through the server, the only way its file can be
        // reached from here.
        dropDatabase(sibling);
        return fail(kRestoreFailed);
    }
    if (!openAndCheck(sibling, version)) {
        dropDatabase(sibling);
        return fail(kCheckFailed);
    }
    Session::conn().close();
    // If the replace or its check fails, the sibling, already proven to open with the right
    // version, is kept and named in the message instead of being dropped.
    if (!gbak.replace(backupFile, m_dataSource) || !openAndCheck(m_dataSource, version)) {
        m_keptCopy = sibling;
        return fail(QStringLiteral("A visszatöltés nem sikerült. Az adatok ép másolata: ") +
                    sibling);
    }
    dropDatabase(sibling);
    return Outcome::Done;
}
