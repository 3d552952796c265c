#pragma once

#include <QString>
#include <QStringList>

// What the start reads from zembolite.ini: the main database, the numbered further ones
// (1..80, paired by position among the keys present) and the backup folders.
struct StartConfig
{
    QString root;            // DBROOT ("OK" when absent)
    QString savePath;        // DBSAVPATH, default root
    QString description;     // DBDESC, default root
    QStringList roots;       // further DBROOTn present
    QStringList savePaths;   // further DBSAVPATHn present
    QStringList descriptions; // further DBDESCn present (replaced by roots when counts differ)
    QString logLevel;
    QString savePathDay;
    QString savePathWeek;
    QString savePathMonth;
    bool iniFound = true;    // the file exists
    bool iniReadable = true; // every line of it understood

    // Reads the file; writes the LOG section with LEVEL=0 when it is missing (never into a
    // file it could not read, the old one kept as zembolite.ini.bak).
    static StartConfig read(const QString& iniPath);
    // Why the start cannot look for a database, in Hungarian, naming the file and the key:
    // no file, or no DBROOT in it. Empty when it can.
    QString problem(const QString& iniPath) const;
};

// The connection's data source for a configured location, by the start-up's rules: a folder
// gets the database file name appended (Haz.FDB when present, else Haz.GDB); a server path
// "host:file" is passed through. Returns what the connection is opened with (Tdm::DbPath).
QString dataSourceFor(const QString& root);

// The backup folders' defaults: the original's "C:\Zembolite_Mentés\..." under the home folder.
QString defaultSavePath(const QString& last);
