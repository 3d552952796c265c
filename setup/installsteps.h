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
// The free-space rule of the chosen folder's disk: empty when it may be used, else the
// warning. A disk whose size cannot be read counts as one that cannot take the program.
QString freeSpaceRefusal(bool readable, qint64 bytesFree);
// The same for a folder, by QStorageInfo.
QString folderRefusal(const QString& folder);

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

// zembolite.ini in the target folder, with the spellings the program reads: [DATA] DBROOT
// and DBSAVPATH the data folder, the three backup folders, [LOG] LEVEL=0. A section or key
// present in another letter case is replaced; everything else stays.
bool writeIni(const QString& target, QString* error);

// A launcher (.desktop file). Exec: the program; otherwise a link to the file.
bool writeLauncher(const QString& path, const QString& name, const QString& file, bool exec,
                   QString* error);

// The whole installation from the setup folder into the target folder.
class Installer
{
public:
    QString setupDir;   // the wizard's folder, with a trailing '/'
    QString targetDir;  // with a trailing '/'
    bool startMenu = true;
    bool desktop = true;

    struct Result
    {
        bool listRead = false; // lista.txt read, with at least one file
        bool copied = false;  // every line of lista.txt copied
        bool stopped = false; // the user stopped after a failed copy
        int files = 0;
        int failed = 0;
        bool ini = false;
        bool launchers = false;
        QStringList lines; // one per step, as the end shows them
        bool success() const { return copied && ini && launchers; }
    };

    Result run(const Ui& ui);
};

// The end of the installation, as the last message shows it.
QString summaryText(const Installer::Result& r);

} // namespace Setup
