/*
 * Reads the [DATA] section of the start-up ini file into a StartConfig, says in Hungarian why no
 * database can be looked for, and turns a configured location into the data source the connection
 * opens. read() fills the main keys and, through numbered(), the numbered ones, with defaults for
 * absent keys. It also adds a LOG section when the file has none, before reading the log level.
 * problem() judges the StartConfig that read() returned. dataSourceFor() uses findFile() to match
 * a database file's spelling inside a folder.
 */
#include "core/startconfig.h"

#include "platform/settings/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
// Default handed to QSettings::value so that an absent key can be told from one present with an
// empty value. root keeps it when DBROOT is missing, and problem() tests for it. A key whose value
// is this very text counts as absent too.
const QString kAbsent = QStringLiteral("OK");

// Collects key1..key80 in rising number and skips the absent ones, so the lists pair up by
// position among the keys present, not by number. With only DBROOT1 and DBROOT3 present, DBROOT3's
// value sits at index 1.
QStringList numbered(QSettings& ini, const QString& key)
{
    QStringList out;
    for (int i = 1; i <= 80; ++i) {
        const QString v = ini.value(key + QString::number(i), kAbsent).toString();
        if (v != kAbsent)
            out << v;
    }
    return out;
}

// The file as it is spelled in the folder: Linux names are case-sensitive, the program's
// databases were named by hand for decades ("Haz.FDB", "HAZ.FDB", "haz.fdb").
QString findFile(const QString& folder, const QString& name)
{
    const QDir d(folder);
    // The exact spelling is tried first. The case-insensitive scan runs only when it is missing,
    // and takes the first of entryList's names that match. An empty result means no such file.
    if (d.exists(name))
        return name;
    for (const QString& e : d.entryList(QDir::Files))
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}
} // namespace

QString defaultSavePath(const QString& last)
{
    return QDir::homePath() + QStringLiteral("/Zembolite_Mentés/") + last;
}

StartConfig StartConfig::read(const QString& iniPath)
{
    StartConfig c;
    c.iniFound = QFileInfo::exists(iniPath);
    c.iniReadable = IniFile::readable(iniPath);
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("DATA"));
    c.root = ini.value(QStringLiteral("DBROOT"), kAbsent).toString();
    c.roots = numbered(ini, QStringLiteral("DBROOT"));
    // savePath and description fall back to root, which may itself be the absent marker.
    c.savePath = ini.value(QStringLiteral("DBSAVPATH"), c.root).toString();
    c.savePaths = numbered(ini, QStringLiteral("DBSAVPATH"));
    c.description = ini.value(QStringLiteral("DBDESC"), c.root).toString();
    c.descriptions = numbered(ini, QStringLiteral("DBDESC"));
    // Keeps descriptions aligned with roots: with three DBROOTn and two DBDESCn, the three root
    // paths serve as the descriptions.
    if (c.descriptions.size() != c.roots.size())
        c.descriptions = c.roots;
    c.savePathDay = ini.value(QStringLiteral("savepathday"), defaultSavePath(QStringLiteral("Day"))).toString();
    c.savePathWeek = ini.value(QStringLiteral("savepathweek"), defaultSavePath(QStringLiteral("Week"))).toString();
    c.savePathMonth = ini.value(QStringLiteral("savepathmonth"), defaultSavePath(QStringLiteral("Month"))).toString();
    ini.endGroup();
    // Checked after endGroup(), so childGroups() lists the top-level sections. The LOG section is
    // written only into a file that exists.
    if (c.iniFound && !ini.childGroups().contains(QStringLiteral("LOG")))
        IniFile::update(iniPath, [](QSettings& s) {
            s.setValue(QStringLiteral("LOG/LEVEL"), QStringLiteral("0"));
        });
    // Whether or not this object sees the section just written, a missing LEVEL reads as "0", the
    // same value that was written.
    c.logLevel = ini.value(QStringLiteral("LOG/LEVEL"), QStringLiteral("0")).toString();
    return c;
}

QString StartConfig::problem(const QString& iniPath) const
{
    const QString example = QString::fromUtf8(" (például DBROOT=%1/.local/share/zembolite/), "
                                              "majd indítsa újra a programot.")
                                 .arg(QDir::homePath());
    if (!iniFound)
        return QString::fromUtf8("Nem található a program beállítófájlja: %1\nHozza létre, "
                                 "és a [DATA] szakasz DBROOT kulcsába írja be az adatbázis "
                                 "mappáját")
                   .arg(iniPath)
               + example;
    // DBROOT or any numbered DBROOTn is enough to go on.
    if (root != kAbsent || !roots.isEmpty())
        return {};
    QString t = QString::fromUtf8("A(z) %1 fájlban nincs megadva az adatbázis helye: a [DATA] "
                                  "szakaszból hiányzik a DBROOT kulcs.")
                    .arg(iniPath);
    // The unreadable-lines note is added only in the missing-DBROOT case.
    if (!iniReadable)
        t += QString::fromUtf8(" A fájl egyes sorai nem olvashatók; a program nem írja át.");
    return t + QString::fromUtf8("\nÍrja be az adatbázis mappáját") + example;
}

// The file name is appended to root as it stands, so a folder must end with a separator. For
// example, "/data/" holding "haz.fdb" gives "/data/haz.fdb", and a folder with neither file gives
// "/data/Haz.GDB".
QString dataSourceFor(const QString& root)
{
    const QFileInfo fi(root);
    if (fi.isDir()) {
        const QString fdb = findFile(root, QStringLiteral("Haz.FDB"));
        if (!fdb.isEmpty())
            return root + fdb;
        const QString gdb = findFile(root, QStringLiteral("Haz.GDB"));
        return root + (gdb.isEmpty() ? QStringLiteral("Haz.GDB") : gdb);
    }
    // A location that is not a folder is read as "host:path". With no colon, or nothing after it,
    // Haz.GDB is appended: "/missing/" gives "/missing/Haz.GDB".
    const int colon = root.indexOf(QLatin1Char(':'));
    if (colon < 0 || root.mid(colon + 1, 100).isEmpty())
        return root + QStringLiteral("Haz.GDB");
    // A server path naming a folder ("host:/data/"): the database file inside it.
    if (root.endsWith(QLatin1Char('/')))
        return root + QStringLiteral("Haz.FDB");
    // A server path naming a file, such as "host:/data/haz.fdb", is passed through unchanged.
    return root;
}
