/*
 * Makes the backup cabinets. Static helpers name the registry values, the cabinet files and the
 * rotating counters, and createFolders builds a backup path level by level. make has gbak back up
 * the live database and restore it into a private temporary folder. It then packs the restored
 * file into a cabinet written in a work folder beside the target and renames it into place. The
 * first failure is recorded in errorText() and gbak's lines in output().
 */
#include "maintenance/cabbackup.h"

#include "core/startconfig.h"
#include "maintenance/gbak.h"
#include "maintenance/workfolder.h"
#include "platform/cabinet/cabfile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
// A backup holds the whole database: its folders are its owner's only, from the start.
constexpr QFile::Permissions kPrivateFolder =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QString backupRoot()
{
    return QDir::cleanPath(defaultSavePath(QString()));
}
} // namespace

QString CabBackup::counterName(Kind k)
{
    switch (k) {
    case Daily:
        return QStringLiteral("Dver");
    case Weekly:
        return QStringLiteral("Wver");
    case Monthly:
        return QStringLiteral("Mver");
    }
    // Reached only for a value outside the enum, and gives an empty name.
    return {};
}

QList<QPair<QString, QString>> CabBackup::keyDefaults()
{
    const QString root = backupRoot();
    // Each counter starts at "0", so nextCounter gives "1" to the first cabinet of each kind.
    return {{QStringLiteral("Application"), root},
            {QStringLiteral("day"), root + QStringLiteral("/Day")},
            {QStringLiteral("Week"), root + QStringLiteral("/Week")},
            {QStringLiteral("Month"), root + QStringLiteral("/Month")},
            {QStringLiteral("Dver"), QStringLiteral("0")},
            {QStringLiteral("Wver"), QStringLiteral("0")},
            {QStringLiteral("Mver"), QStringLiteral("0")}};
}

QString CabBackup::keyErrorText()
{
    return QStringLiteral("Hiba a regisztrációs bejegyzésekben!\n"
                          "HKEY_LOCAL_MACHINE\\SOFTWARE\\ZEMBOLITE");
}

QString CabBackup::cabinetName(const QString& folder, const QDate& date, const QString& counter)
{
    return folder + QStringLiteral("/HAZGDB") + date.toString(QStringLiteral("yyyyMMdd")) +
           counter + QStringLiteral(".CAB");
}

QString CabBackup::nextCounter(const QString& counter)
{
    bool ok = false;
    const int n = counter.trimmed().toInt(&ok);
    // The counters rotate over 1 to 4: "3" gives "4", "4" gives "1", and " 2 " gives "3" because
    // blanks are trimmed first.
    return ok && n >= 0 && n < 4 ? QString::number(n + 1) : QStringLiteral("1");
}

QString CabBackup::createFolders(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const QStringList parts = clean.split(QLatin1Char('/'));
    QString sofar;
    for (int i = 0; i < parts.size(); ++i) {
        // Rebuilds the path one level at a time. "/a/b" yields "", "/a" and "/a/b", and the empty
        // first part of an absolute path is skipped.
        sofar += (i == 0 ? QString() : QStringLiteral("/")) + parts[i];
        if (sofar.isEmpty())
            continue;
        const QFileInfo fi(sofar);
        if (fi.isDir())
            continue;
        // A part that exists but is not a folder, or that mkdir cannot create, stops the walk and
        // is returned as the failing level.
        if (fi.exists() || !QDir().mkdir(sofar, kPrivateFolder))
            return sofar;
    }
    return {};
}

CabBackup::CabBackup(QString gbakTool, QString dataSource)
    : m_tool(std::move(gbakTool)), m_dataSource(std::move(dataSource))
{
}

bool CabBackup::fail(const QString& text)
{
    m_error = text;
    return false;
}

bool CabBackup::make(const QString& folder, const QString& cabinet, const Progress& progress)
{
    m_error.clear();
    m_output.clear();
    const QFileInfo dir(folder);
    // Only the last level is created here, so a missing parent makes mkdir fail and the folder is
    // named in the message.
    if (!dir.isDir() && !QDir().mkdir(folder, kPrivateFolder))
        return fail(QStringLiteral("nem lehet létrehozni az alábbi mappát!\n") + folder);
    const QFileInfo old(cabinet);
    // A folder or other non-file already at the cabinet's name is refused before any gbak work
    // starts.
    if (old.exists() && !old.isFile())
        return fail(QStringLiteral("Nem lehet hozzáadni létező Cabinet file-hoz"));

    // The copy is made by the server's own tool, so it is consistent while others work, and
    // restored into a database file, so that the cabinet holds a database as it always did.
    WorkFolder tmp(QDir::tempPath(), WorkFolder::tempPrefixBackup);
    if (!tmp.isValid())
        return fail(QStringLiteral("A mentés nem sikerült!\n") + tmp.errorString());
    const QString fbk = tmp.filePath(QStringLiteral("haz.fbk"));
    const QString copy = tmp.filePath(QStringLiteral("HAZ.GDB"));
    Gbak gbak(m_tool, [this](const QString& l) { m_output << l; });
    if (!gbak.backup(m_dataSource, fbk) || !gbak.restore(fbk, copy)) {
        // The message carries the last line gbak printed, or nothing after the first line when
        // gbak printed none.
        const QString last = m_output.isEmpty() ? QString() : m_output.last();
        return fail(QStringLiteral("A mentés nem sikerült!\n") + last);
    }
    // The backup file is no longer needed once it has been restored into the copy.
    QFile::remove(fbk);

    // The cabinet is written in a private folder beside its place and moved there complete:
    // a killed backup leaves no part of a cabinet among the backups, and the next start
    // removes the folder.
    WorkFolder part(folder, WorkFolder::cabinetPrefix);
    if (!part.isValid())
        return fail(QStringLiteral("A mentés nem sikerült!\n") + part.errorString());
    TCABFile cab;
    // Only the file name is taken from cabinet. The file is built inside the work folder and
    // renamed to the full cabinet path afterwards.
    cab.CABFile = part.filePath(QFileInfo(cabinet).fileName());
    cab.TargetPath = folder;
    cab.CompressionType = TCABFile::typMSZIP;
    cab.CABFileContents = {{copy, QString()}};
    if (progress)
        QObject::connect(&cab, &TCABFile::OnCompressProgress,
                         [&progress](QObject*, qint64 p, qint64 t) { progress(p, t); });
    try {
        cab.BuildCabinet();
    } catch (const ECABFileError& e) {
        // The detail line is added only when the exception carries one.
        return fail(e.detail().isEmpty() ? e.text() : e.text() + QLatin1Char('\n') + e.detail());
    }
    // Replaces an older cabinet of the name in one step.
    if (std::rename(QFile::encodeName(cab.CABFile).constData(),
                    QFile::encodeName(cabinet).constData()) != 0)
        return fail(ECABFileError::codeText(ECABFileError::CreateCabinet) + QLatin1Char('\n')
                    + QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}
