#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The steps of the installer, apart from its window: the welcome texts, the target folder,
// copying the files of lista.txt, zembolite.ini and the launchers.
namespace Setup {

// memo.txt: a line beginning with "[" opens a section (the header itself is not shown);
// lines before the first header are ignored; at most 20 sections. Each section's lines
// are kept, each ended by a line break.
QStringList memoSections(const QString& text);
// Sections 3, 4 and 5 joined, as the welcome page shows them.
QString welcomeText(const QStringList& sections);
// A text file of the installation media: UTF-8, or the Windows code page when it is not.
// False when it cannot be read.
bool readMediaText(const QString& path, QString* text);

// The Debian packages of the database engine, as the messages name them.
QString enginePackages();
// True when the embedded database engine the program uses is installed.
bool engineInstalled();
// Test seam: what engineInstalled() answers (none: the installed engine's folder).
void setEngineProbe(std::function<bool()> probe);

// The folder field for a chosen folder: the folder + "/Zembolite/".
QString targetFolderFor(const QString& chosen);
// The free-space rule of the target's disk: empty when `bytesFree` takes the `needed` bytes
// the installation copies, else the warning. A disk whose size cannot be read counts as one
// that cannot take the program.
QString freeSpaceRefusal(bool readable, qint64 bytesFree, qint64 needed);
// Free bytes of the disk of a folder, or of its nearest existing parent; -1 when unreadable.
qint64 freeBytesFor(const QString& folder);

// This user's processes that have the program of the target folder or a file of its data
// folder in use, as "name (pid)".
QStringList processesUsing(const QString& targetDir);

// lista.txt: the non-blank lines (blank lines are skipped).
QStringList listaLines(const QString& text);
// An entry that stays inside the target folder: relative, no ".." part. Windows separators
// are read as '/'. Empty when refused.
QString safeEntry(const QString& line);

// What the window shows and asks while the steps run; the installer knows no widgets.
struct Ui
{
    std::function<void(const QString&)> error;
    std::function<bool(const QString&)> yesNo;
    std::function<void(const QString& source, const QString& target)> copying;
    std::function<void(int percent)> progress;
};

// Copies one file, creating the target's folder; the copy is made writable for its owner.
// Reports its failure through ui.error and returns false.
bool copyFile(const QString& source, const QString& target, const Ui& ui);

// zembolite.ini in the target folder. A new file gets the spellings the program reads:
// [DATA] DBROOT and DBSAVPATH the data folder, the three backup folders, [LOG] LEVEL=0.
// Over an existing file every key, value, line and comment of the office stays: only keys
// the program would miss are added, each with what the program reads in its place (another
// letter case of it, DBROOT for DBSAVPATH, else the value above), and the file before is
// kept as zembolite.ini.bak. A file this cannot read for sure is left as it is.
struct IniOutcome
{
    enum Result { Written, Completed, Kept, Unparsable, Unreadable, Failed };
    Result result = Failed;
    QString path;
    QStringList added; // the keys written into an existing file
    bool ok() const;
    // The line of the installation's end.
    QString line() const;
};
IniOutcome writeIni(const QString& target);

// A launcher (.desktop file). Exec: the program; otherwise a link to the file.
bool writeLauncher(const QString& path, const QString& name, const QString& file, bool exec,
                   QString* error);

// The whole installation from the setup folder into the target folder. Over an installed
// folder it replaces the program and keeps the office's data folder as it is.
class Installer
{
public:
    QString setupDir;   // the wizard's folder, with a trailing '/'
    QString targetDir;  // with a trailing '/'
    bool startMenu = true;
    bool desktop = true;
    // Free bytes of a folder's disk (-1: unreadable); freeBytesFor when not set.
    std::function<qint64(const QString& folder)> freeSpace;

    // One line of lista.txt.
    struct Item
    {
        QString line;
        QString entry; // empty when the line names a place outside the target folder
        QString source;
        QString target;
        bool keep = false; // a file of the data folder that exists already: never replaced
    };
    // The lines of lista.txt as the installation handles them; false when it cannot be read
    // or names no file.
    bool items(QList<Item>* out) const;
    // What the copy writes: the media's sizes of the files it copies.
    static qint64 bytesToCopy(const QList<Item>& items);
    // Why the installation may not start: the program or its database is in use, or the
    // disk cannot take the files. Empty when it may.
    QString refusal(const QList<Item>& items) const;
    // The free-space part of it.
    QString spaceRefusal(const QList<Item>& items) const;

    struct Result
    {
        bool listRead = false; // lista.txt read, with at least one file
        bool refused = false;  // not started (see refusal())
        bool copied = false;  // every line of lista.txt copied or kept
        bool stopped = false; // the user stopped after a failed copy
        int files = 0;
        int failed = 0;
        QStringList kept; // the existing files left as they were
        bool ini = false;
        bool launchers = false;
        QStringList lines; // one per step, as the end shows them
        bool success() const { return copied && ini && launchers; }
    };

    Result run(const Ui& ui);
};

// The end of the installation, as the last message shows it: what was done and kept, or
// "A telepítés sikertelen!" when the copy did not succeed.
QString summaryText(const Installer::Result& r);

} // namespace Setup
