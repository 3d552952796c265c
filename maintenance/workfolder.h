#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QLockFile;

// The private folder of one backup or maintenance run (0700; what the run writes in it is
// 0600). The run holds a lock in it while it lives, so that a folder a killed run left behind
// can be told from the folder of a run still going.
class WorkFolder
{
public:
    // A new folder in `parent` whose name begins with `prefix`.
    WorkFolder(const QString& parent, const QString& prefix);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool isValid() const { return m_dir.isValid() && m_locked; }
    QString errorString() const;
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // The folder stays after the run, also at later starts: it holds a copy the user was
    // told about.
    void keep();

    static const QString tempPrefixMaintenance; // in the temporary folder
    static const QString tempPrefixBackup;      // in the temporary folder
    static const QString dbPrefix;              // beside the database
    static const QString cabinetPrefix;         // in a backup folder
    // The name a database moved aside takes in the folder beside it.
    static QString movedAsideName(const QString& dbFileName);

    // Removes this user's folders of `prefix` in `parent` whose run no longer lives, apart
    // from kept ones. A database such a run moved aside is first put back when its place is
    // empty. Returns the removed folders.
    static QStringList removeLeftovers(const QString& parent, const QString& prefix);
    // What killed runs left for a database: their folders in the temporary folder and,
    // for a file of this machine, beside it.
    static QStringList removeLeftoversOf(const QString& dataSource);
    // At the program's start, before the first connection: for every database of the
    // settings, and in the backup folders of the settings.
    static void removeLeftoversAtStart();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QLockFile> m_lock;
    bool m_locked = false;
};
