/*
 * Creates per-run work folders guarded by a lock file and, at start, clears what killed runs left.
 * A folder is removed with its object unless keep() disables that and leaves a marker.
 * removeLeftovers skips folders whose lock is still held. It moves database files named with the
 * "regi-" prefix back beside the folder, then deletes the folder only when all went back and no
 * keep marker exists. removeLeftoversAtStart applies this to each configured root's temp and
 * database folders and to the three backup folders.
 */
#include "maintenance/workfolder.h"

#include "core/appdirs.h"
#include "core/applog.h"
#include "core/startconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <unistd.h>

namespace
{

const QString kLockName = QStringLiteral(".lock");
const QString kKeptName = QStringLiteral(".megtartva");

// A lock that only a living process holds: no age makes it stale.
std::unique_ptr<QLockFile> runLock(const QString& folder)
{
    auto lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + kLockName);
    // Zero turns off age-based staleness, so a lock is taken over only after the process holding
    // it has ended.
    lock->setStaleLockTime(0);
    return lock;
}

// A database file of this machine (not "host:path").
bool isLocalFile(const QString& dataSource)
{
    // Only an absolute path counts; any other text is treated as a server's data source.
    return dataSource.startsWith(QLatin1Char('/'));
}

} // namespace

const QString WorkFolder::tempPrefixMaintenance = QStringLiteral("zembolite-karb-");
const QString WorkFolder::tempPrefixBackup = QStringLiteral("zembolite-mentes-");
const QString WorkFolder::dbPrefix = QStringLiteral(".zembolite-karb-");
const QString WorkFolder::cabinetPrefix = QStringLiteral(".zembolite-mentes-");

WorkFolder::WorkFolder(const QString& parent, const QString& prefix)
    : m_dir(parent + QLatin1Char('/') + prefix + QStringLiteral("XXXXXX"))
{
    if (!m_dir.isValid())
        return;
    m_lock = runLock(m_dir.path());
    // Tries once without waiting; a failure leaves m_locked false, which errorString reports.
    m_locked = m_lock->tryLock(0);
}

WorkFolder::~WorkFolder()
{
    // The lock goes first: the folder is removed with nothing of the run left in it.
    if (m_locked)
        m_lock->unlock();
}

QString WorkFolder::errorString() const
{
    if (!m_dir.isValid())
        return m_dir.errorString();
    // An empty string means the folder exists and is locked.
    return m_locked ? QString() : QStringLiteral("%1: zárolás sikertelen").arg(m_dir.path());
}

void WorkFolder::keep()
{
    // Turns off removal and leaves the marker, so neither this object nor a later removeLeftovers
    // deletes the folder.
    m_dir.setAutoRemove(false);
    QFile mark(m_dir.filePath(kKeptName));
    mark.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner);
}

QString WorkFolder::movedAsideName(const QString& dbFileName)
{
    // "data.fdb" becomes "regi-data.fdb".
    return QStringLiteral("regi-") + dbFileName;
}

QStringList WorkFolder::removeLeftovers(const QString& parent, const QString& prefix)
{
    QStringList removed;
    const uint uid = ::getuid();
    const QDir dir(parent);
    // With an empty name this yields just the "regi-" prefix used to match and strip.
    const QString aside = movedAsideName(QString());
    for (const QFileInfo& fi : dir.entryInfoList(
             {prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // Only real folders owned by this user are touched.
        if (fi.isSymLink() || fi.ownerId() != uid)
            continue;
        std::unique_ptr<QLockFile> lock = runLock(fi.filePath());
        if (!lock->tryLock(0))
            continue; // its run is still going
        // A run killed between moving the database aside and putting the new one in its
        // place: the old one goes back, as the run would have done.
        bool notBack = false;
        QDir work(fi.filePath());
        for (const QString& name : work.entryList({aside + QLatin1Char('*')}, QDir::Files)) {
            // Strips the prefix and targets the parent folder: "regi-data.fdb" goes back to
            // parent/data.fdb.
            const QString home = dir.filePath(name.mid(aside.size()));
            // An existing file there is never overwritten.
            if (QFileInfo::exists(home))
                continue;
            if (QFile::rename(work.filePath(name), home))
                qCWarning(zbUpgrade, "put the database back after a stopped maintenance: %s",
                          qPrintable(home));
            else
                notBack = true;
        }
        lock->unlock();
        // Deleted only when every moved-aside file went back, no keep marker exists and removal
        // succeeds; only then is the path reported.
        if (!notBack && !work.exists(kKeptName) && work.removeRecursively()) {
            removed << fi.filePath();
            qCInfo(zbUpgrade, "removed what a stopped run left: %s", qPrintable(fi.filePath()));
        }
    }
    return removed;
}

QStringList WorkFolder::removeLeftoversOf(const QString& dataSource)
{
    // Both temp prefixes are swept in the system temp folder; the database prefix only beside a
    // local database file.
    QStringList removed = removeLeftovers(QDir::tempPath(), tempPrefixMaintenance);
    removed += removeLeftovers(QDir::tempPath(), tempPrefixBackup);
    if (isLocalFile(dataSource))
        removed += removeLeftovers(QFileInfo(dataSource).absolutePath(), dbPrefix);
    return removed;
}

void WorkFolder::removeLeftoversAtStart()
{
    const StartConfig cfg = StartConfig::read(AppDirs::iniPath());
    QStringList roots = cfg.roots;
    // The main root goes first, then the other roots.
    roots.prepend(cfg.root);
    for (const QString& root : roots)
        removeLeftoversOf(dataSourceFor(root));
    // Unset backup folders are skipped.
    for (const QString& folder : {cfg.savePathDay, cfg.savePathWeek, cfg.savePathMonth})
        if (!folder.isEmpty())
            removeLeftovers(folder, cabinetPrefix);
}
