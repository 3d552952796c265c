#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// The backups of the backup window: a consistent copy of the database (made by gbak, never
// the live file) packed as "HAZ.GDB" into a rotating cabinet of the daily, weekly or monthly
// folder. The counters live in the registry key (platform/settings).
class CabBackup
{
public:
    enum Kind { Daily, Weekly, Monthly };

    static QString counterName(Kind k); // "Dver", "Wver", "Mver"
    // The values the key gets when it is created.
    static QList<QPair<QString, QString>> keyDefaults();
    // The registry error text (its only button "Mégsem").
    static QString keyErrorText();
    // folder + "/HAZGDB" + yyyymmdd + counter + ".CAB"
    static QString cabinetName(const QString& folder, const QDate& date, const QString& counter);
    // 0, 1, 2, 3 step up by one; 4 and above (and anything that is no number) give "1".
    static QString nextCounter(const QString& counter);
    // Creates every missing level of the path; returns the first part that could not be
    // created, empty when the whole path exists.
    static QString createFolders(const QString& path);

    using Progress = std::function<void(qint64 position, qint64 total)>;
    CabBackup(QString gbakTool, QString dataSource);

    // Writes the cabinet. False with errorText() when anything failed: then no cabinet of
    // that name was changed and nothing is left in the folder.
    bool make(const QString& folder, const QString& cabinet, const Progress& progress = {});
    const QString& errorText() const { return m_error; }
    // gbak's output of the last run.
    const QStringList& output() const { return m_output; }

private:
    bool fail(const QString& text);
    QString m_tool;
    QString m_dataSource;
    QString m_error;
    QStringList m_output;
};
