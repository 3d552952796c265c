/*
 * Tests the cabinet writer TCABFile against the gcab command-line tool, the counter and naming
 * rules of CabBackup, the TFrmSaveCab backup window, and the restore recipe in README.md run
 * through bash. Office gives each window test a test database, a private registry key file, backup
 * folders written to the ini file and a fixed working day. Because the key path and working day
 * are process-wide, Office clears both when it goes. RestoreHome builds a throwaway home directory
 * for the recipe, so a restore can be checked by listing files and reading bytes. init clears the
 * Dialogs recorder so that each test sees only its own messages.
 */
#include "core/appdirs.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "core/workdate.h"
#include "maintenance/cabbackup.h"
#include "maintenance/frmsavecab.h"
#include "platform/cabinet/cabfile.h"
#include "platform/settings/registry.h"
#include "tests/support/golden.h"
#include "tests/support/testdb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace
{

// Runs gcab with stdout and stderr merged and trimmed. If the tool cannot start, the result is
// empty and every comparison on it fails.
QString gcab(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("gcab"), args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

// Empty on failure, so a missing file compares unequal to any expected content except an empty
// one.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "600", "755"...
QString fileMode(const QString& path)
{
    // The 07777 mask drops the file-type bits and keeps the permission bits, which are printed in
    // octal. For example, a regular file with st_mode 0100600 gives "600". When stat fails the
    // result is empty.
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QString::number(st.st_mode & 07777, 8);
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // QVERIFY returns only from this helper, so the caller continues even after a failed open.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A test database with the registry key and the backup folders in folders of its own.
struct Office {
    // Declared first, so the database exists before the constructor body runs and is destroyed
    // after it.
    TestDb db;
    QTemporaryDir keyDir;
    // The monthly backup folder, which several tests check directly.
    QString month;

    Office()
    {
        // Set before any window is built, so the counters Mver and Dver are read from and written
        // to this test's own file.
        RegistryKey::setFilePath(keyDir.filePath(QStringLiteral("ZEMBOLITE.conf")));
        month = db.dir() + QStringLiteral("/mentes/Month");
        QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("DATA/savepathday"), db.dir() + QStringLiteral("/mentes/Day"));
        ini.setValue(QStringLiteral("DATA/savepathweek"),
                     db.dir() + QStringLiteral("/mentes/Week"));
        ini.setValue(QStringLiteral("DATA/savepathmonth"), month);
        // A fixed working day keeps the cabinet file names predictable.
        WorkDate::setToday(QDate(2009, 3, 1));
    }
    ~Office()
    {
        // Resets the process-wide key path and working day so later tests do not inherit them.
        RegistryKey::setFilePath(QString());
        WorkDate::setToday(QDate());
    }
};

// The shell lines of README.md's first ```sh block after the line `heading`.
QString readmeBlock(const QString& heading)
{
    // README.md is read from one level above the tests' source folder.
    QFile f(testsSourceDir() + QStringLiteral("/../README.md"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // The heading must match a whole line exactly.
    qsizetype i = lines.indexOf(heading);
    if (i < 0)
        return {};
    // Skips to the next line that opens a sh fence.
    while (++i < lines.size() && lines[i] != QLatin1String("```sh")) {
    }
    QString block;
    // Collects the lines up to the closing fence, each ending in a newline.
    while (++i < lines.size() && lines[i] != QLatin1String("```"))
        block += lines[i] + QLatin1Char('\n');
    // Returns an empty result when the closing fence is never found, so a truncated block is not
    // run. A missing heading or a missing opening fence also ends here with an empty result.
    return i < lines.size() ? block : QString();
}

// A throwaway home for the README's desk restore: the backups under ~/Zembolite_Mentés, the
// database in ~/.local/share/zembolite and a temporary folder of its own.
struct RestoreHome {
    QTemporaryDir home;
    // Members are initialised in declaration order, so home already exists when these paths are
    // built from it.
    QString data = home.filePath(QStringLiteral(".local/share/zembolite"));
    QString db = data + QStringLiteral("/Haz.FDB");
    QString tmp = home.filePath(QStringLiteral("tmp"));
    QString day = home.filePath(QStringLiteral("Zembolite_Mentés/Day"));
    QString month = home.filePath(QStringLiteral("Zembolite_Mentés/Month"));

    RestoreHome()
    {
        // Creates the data, temporary and both backup folders, as the recipe expects to find them.
        for (const QString& dir : {data, tmp, day, month})
            QDir().mkpath(dir);
    }

    // Pastes the desk's recipe into bash, a line at a time as typed; what it printed.
    QString restore() const
    {
        // The block is found by this exact heading. An empty block reports itself instead of
        // running nothing silently.
        const QString block = readmeBlock(QStringLiteral("### The desk's own database"));
        if (block.isEmpty())
            return QStringLiteral("no recipe in README.md");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With HOME pointed at the temporary home, every ~ path in the recipe lands inside it.
        env.insert(QStringLiteral("HOME"), home.path());
        // TMPDIR points at the recipe's own temporary folder, so tmpEntries can show that nothing
        // was left behind.
        env.insert(QStringLiteral("TMPDIR"), tmp);
        // Removed so that only HOME decides the XDG data folder, which by the XDG convention
        // defaults to ~/.local/share.
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        // bash -s reads the script from stdin, the same way lines pasted into a terminal are read.
        p.start(QStringLiteral("bash"), {QStringLiteral("-s")});
        p.write(block.toUtf8());
        // Closing stdin ends the script; otherwise bash would wait for more input until
        // waitForFinished timed out.
        p.closeWriteChannel();
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    }

    // Includes hidden files, but not folders.
    QStringList dataFiles() const { return QDir(data).entryList(QDir::Files | QDir::Hidden); }
    QStringList tmpEntries() const
    {
        return QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

class TstCabinet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    // One file is a long run of a single byte, which compresses well. The other is built from a
    // modular formula, so its bytes vary. The two exercise different amounts of compression.
    void writerStoresFilesThatCabinetToolsRead()
    {
        QTemporaryDir dir;
        const QByteArray a(300000, 'a');
        QByteArray b;
        for (int i = 0; i < 200000; ++i)
            b.append(char(i * 7919 % 251));
        writeFile(dir.filePath("a.txt"), a);
        writeFile(dir.filePath("b.bin"), b);
        TCABFile cab;
        cab.CABFile = dir.filePath("x.cab");
        // The second entry is stored under the folder "sub", which gcab lists with a backslash
        // separator.
        cab.CABFileContents = {{dir.filePath("a.txt"), {}}, {dir.filePath("b.bin"), "sub"}};
        QList<qint64> seen;
        connect(&cab, &TCABFile::OnCompressProgress,
                [&](QObject*, qint64 p, qint64 t) { seen << p * 1000 / t; });
        QVERIFY(cab.BuildCabinet());
        QCOMPARE(gcab({"-t", cab.CABFile}), QStringLiteral("a.txt\nsub\\b.bin"));
        QCOMPARE(seen.last(), 1000);
        QVERIFY(QFileInfo(cab.CABFile).size() < a.size() / 10); // MSZIP compressed

        QTemporaryDir out;
        // Extracting and comparing the bytes proves the round trip, not just the listing.
        gcab({"-x", "-C", out.path(), cab.CABFile});
        QCOMPARE(fileBytes(out.filePath("a.txt")), a);
        QCOMPARE(fileBytes(out.filePath("sub/b.bin")), b);
    }

    // Two ways to fail: a source file that does not exist, and a compression type the writer
    // rejects with BadCompression.
    void writerFailsWithoutTouchingTheCabinet_data()
    {
        QTest::addColumn<bool>("missingEntry");
        QTest::addColumn<int>("code");
        QTest::newRow("missing file") << true << int(ECABFileError::OpenSource);
        QTest::newRow("LZX") << false << int(ECABFileError::BadCompression);
    }
    void writerFailsWithoutTouchingTheCabinet()
    {
        QFETCH(bool, missingEntry);
        QFETCH(int, code);
        QTemporaryDir dir;
        writeFile(dir.filePath("old.cab"), "earlier cabinet");
        writeFile(dir.filePath("a.txt"), "a");
        TCABFile cab;
        cab.CABFile = dir.filePath("old.cab");
        cab.CABFileContents = {{dir.filePath(missingEntry ? "nincs.txt" : "a.txt"), {}}};
        if (!missingEntry)
            cab.CompressionType = TCABFile::typLZX;
        // In these cases BuildCabinet throws, and the exception's text must match codeText for its
        // code.
        try {
            cab.BuildCabinet();
            QFAIL("no error");
        } catch (const ECABFileError& e) {
            QCOMPARE(e.code(), code);
            QCOMPARE(e.text(), ECABFileError::codeText(code));
        }
        // The earlier cabinet keeps its bytes, and exactly two files remain, so no partial or
        // temporary file is left in the folder.
        QCOMPARE(fileBytes(dir.filePath("old.cab")), QByteArray("earlier cabinet"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    // Counters run from 1 to 4. Once the counter reaches 4, rises above it or is not a number, the
    // next one is 1, and 0 moves to 1.
    void counters_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("next");
        QTest::newRow("first") << "0"
                               << "1";
        QTest::newRow("3") << "3"
                           << "4";
        QTest::newRow("4 wraps") << "4"
                                 << "1";
        QTest::newRow("above 4") << "9"
                                 << "1";
        QTest::newRow("no number") << "x"
                                   << "1";
    }
    void counters()
    {
        QFETCH(QString, counter);
        QFETCH(QString, next);
        QCOMPARE(CabBackup::nextCounter(counter), next);
        // The name is the folder, then HAZGDB, then the date as yyyyMMdd, then the counter as
        // given, then .CAB.
        QCOMPARE(CabBackup::cabinetName("/m", QDate(2009, 3, 1), counter),
                 "/m/HAZGDB20090301" + counter + ".CAB");
    }

    void threeBackupsRotateAndHoldTheDatabase()
    {
        Office o;
        Session::conn().exec(
            QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('mentett', 'őű')"));
        TFrmSaveCab w;
        QVERIFY(QFileInfo(o.month).isDir()); // created with the window
        // Mver holds the monthly counter and starts at "0".
        QCOMPARE(RegistryKey::value("Mver"), QStringLiteral("0"));
        // Three backups use counters 0, 1 and 2, so each backup names its cabinet with the stored
        // counter and then stores the next one.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w.Havimentes, Qt::LeftButton);
        QCOMPARE(RegistryKey::value("Mver"), QStringLiteral("3"));
        // The daily counter Dver is untouched by monthly backups.
        QCOMPARE(RegistryKey::value("Dver"), QStringLiteral("0"));
        const QStringList names{"HAZGDB200903010.CAB", "HAZGDB200903011.CAB",
                                "HAZGDB200903012.CAB"};
        QCOMPARE(QDir(o.month).entryList(QDir::Files | QDir::Hidden), names);
        QCOMPARE(Dialogs::lastShown(),
                 "info: Mentés vége\nMentés állomány: " + o.month + "/" + names[2]);
        QVERIFY(w.Havimentes->isEnabled());
        // The cabinet holds a single entry, HAZ.GDB.
        QCOMPARE(gcab({"-t", o.month + "/" + names[0]}), QStringLiteral("HAZ.GDB"));

        // The cabinet's copy is a database that opens and holds the rows.
        QTemporaryDir out;
        gcab({"-x", "-C", out.path(), o.month + "/" + names[2]});
        // The test database is closed first because Session::conn() is the single connection that
        // reopens on the copy.
        o.db.close();
        Session::conn().open(out.filePath("HAZ.GDB"), dbUser(), dbPassword());
        QCOMPARE(globalValue("mentett"), QStringLiteral("őű"));
        QCOMPARE(globalValue("dbver"), QStringLiteral("1109"));
        Session::conn().close();

        // From 4 the counter starts again at 1.
        o.db.open();
        RegistryKey::setValue("Mver", "4");
        w.HavimentesClick();
        QVERIFY(QFileInfo::exists(o.month + "/HAZGDB200903014.CAB"));
        QCOMPARE(RegistryKey::value("Mver"), QStringLiteral("1"));
    }

    // A cabinet holds the whole database: the folders the backup creates and the cabinet are
    // their owner's only from the start, whatever the process's umask lets through.
    void dailyBackupIsItsOwnersOnly()
    {
        // Under umask 022 new files could be read by group and others. The scope guard restores
        // the process umask even when a check returns early.
        const mode_t before = ::umask(022);
        const auto restore = qScopeGuard([before] { ::umask(before); });
        Office o;
        TFrmSaveCab w;
        QTest::mouseClick(w.Napimentes, Qt::LeftButton);
        const QString day = o.db.dir() + QStringLiteral("/mentes/Day");
        const QString cab = day + QStringLiteral("/HAZGDB200903010.CAB");
        QCOMPARE(Dialogs::lastShown(), "info: Mentés vége\nMentés állomány: " + cab);
        QCOMPARE(fileMode(cab), QStringLiteral("600"));
        // Each folder on the path, including the monthly one made when the window opened, is 700.
        for (const QString& dir : {o.db.dir() + QStringLiteral("/mentes"), day, o.month})
            QCOMPARE(fileMode(dir), QStringLiteral("700"));
        // A folder removed after the window opened is made again, as privately.
        QVERIFY(QDir(o.month).removeRecursively());
        QTest::mouseClick(w.Havimentes, Qt::LeftButton);
        QCOMPARE(fileMode(o.month), QStringLiteral("700"));
        QCOMPARE(fileMode(o.month + QStringLiteral("/HAZGDB200903010.CAB")),
                 QStringLiteral("600"));
    }

    // A gbak replacement that prints a message and exits with code 1, whose output appears in the
    // error. Alternatively, a folder holding content sits where the cabinet should go.
    void failedBackupIsReportedAndChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::newRow("gbak fails") << "tool"
                                    << "error: A mentés nem sikerült!\nsérült adatbázis";
        QTest::newRow("cabinet undeletable")
            << "dir"
            << "error: Nem lehet hozzáadni létező Cabinet file-hoz";
    }
    void failedBackupIsReportedAndChangesNothing()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        Office o;
        TFrmSaveCab w;
        if (how == "tool") {
            const QString tool = o.db.dir() + "/gbak.sh";
            writeFile(tool, "#!/bin/sh\necho 'sérült adatbázis'\nexit 1\n");
            // The script is readable and executable by its owner only, which is enough to run it.
            QFile::setPermissions(tool, QFile::ReadOwner | QFile::ExeOwner);
            // DATA/GBAK points the backup at the fake tool.
            QSettings(AppDirs::iniPath(), QSettings::IniFormat).setValue("DATA/GBAK", tool);
        } else {
            // The first monthly cabinet's name, taken by a folder that is not empty.
            QDir().mkpath(o.month + "/HAZGDB200903010.CAB/benne");
        }
        w.HavimentesClick();
        QCOMPARE(Dialogs::lastShown(), text);
        // On failure the counter stays, no cabinet appears and the button is enabled again.
        QCOMPARE(RegistryKey::value("Mver"), QStringLiteral("0"));
        QCOMPARE(QDir(o.month).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(w.Havimentes->isEnabled());
    }

    void folderSettings()
    {
        Office o;
        TFrmSaveCab w;
        // The folder panel stays hidden until BitBtn2 opens it, and it opens filled with the
        // current folders.
        QVERIFY(!w.nap->isVisibleTo(&w));
        QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
        QVERIFY(w.nap->isVisibleTo(&w));
        QCOMPARE(w.ho->text(), o.month);
        const QString other = o.db.dir() + "/masik";
        w.ho->setText(other);
        QTest::mouseClick(w.BitBtn4, Qt::LeftButton); // Mégsem
        QVERIFY(!w.nap->isVisibleTo(&w));
        QCOMPARE(QSettings(AppDirs::iniPath(), QSettings::IniFormat)
                     .value("DATA/savepathmonth")
                     .toString(),
                 o.month);
        // Cancelling leaves both the ini file and the window's SavePathMonth unchanged.
        QCOMPARE(w.SavePathMonth, o.month);

        QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
        QCOMPARE(w.ho->text(), o.month);
        w.ho->setText(other);
        // OK writes the typed folder to the ini file and to SavePathMonth, and hides the panel.
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton); // OK
        QCOMPARE(QSettings(AppDirs::iniPath(), QSettings::IniFormat)
                     .value("DATA/savepathmonth")
                     .toString(),
                 other);
        QCOMPARE(w.SavePathMonth, other);
    }

    // The folders are written without losing the user's own lines, and never over a file the
    // program could not read: then the typed folders stay on screen.
    static QByteArray fileText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void folderSettingsKeepTheUsersIni()
    {
        Office o;
        const QString ini = AppDirs::iniPath();
        QFile f(ini);
        QVERIFY(f.open(QIODevice::Append));
        // A comment line added by the user, which the program must not lose.
        f.write("; a sajat megjegyzesem\n");
        f.close();
        TFrmSaveCab w;
        QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
        const QString other = o.db.dir() + "/masik";
        w.ho->setText(other);
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value("DATA/savepathmonth").toString(),
                 other);
        // The previous ini file is kept as .bak, and the user's line is still in it.
        QVERIFY(fileText(ini + ".bak").contains("; a sajat megjegyzesem"));

        // A line the program cannot read: nothing is written, the panel keeps what was typed.
        QVERIFY(f.open(QIODevice::Append));
        f.write("ez nem beallitas\n");
        f.close();
        const QByteArray before = fileText(ini);
        Dialogs::clearShown();
        QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
        w.ho->setText(other + "2");
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
        // The ini file is byte for byte unchanged after the error.
        QCOMPARE(fileText(ini), before);
        QVERIFY(Dialogs::lastShown().startsWith("error: A mentési mappák nem menthetők"));
        QVERIFY(w.ho->isVisibleTo(&w));
        QCOMPARE(w.ho->text(), other + "2");
        // SavePathMonth keeps the last saved folder, not the one that was typed.
        QCOMPARE(w.SavePathMonth, other);
    }

    // README.md's desk restore as it stands, twice, on the program's own backups: the newest
    // cabinet takes the place of Haz.FDB, the owner's only; each database it replaced is kept
    // under a name of its own and nothing stays in the temporary folder.
    void readmeDeskRestoreTwice()
    {
        Office o;
        RestoreHome h;
        // The backups are sent into the restore home, where the recipe looks for them.
        QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("DATA/savepathday"), h.day);
        ini.setValue(QStringLiteral("DATA/savepathmonth"), h.month);
        // Flushed so that the window reads the new folders from disk.
        ini.sync();
        auto& conn = Session::conn();
        conn.exec(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('mentett', 'régi')"));
        {
            TFrmSaveCab w;
            // The monthly cabinet holds the old value. The daily one, made after the update, holds
            // the new value.
            w.HavimentesClick();
            conn.exec(QStringLiteral("update \"GLOBAL\" set ertek = 'új' where nev = 'mentett'"));
            w.NapimentesClick();
        }
        const QString older = h.month + QStringLiteral("/HAZGDB200903010.CAB");
        QVERIFY(QFileInfo::exists(h.day + QStringLiteral("/HAZGDB200903010.CAB")));
        QFile oldCab(older);
        QVERIFY(oldCab.open(QIODevice::ReadWrite));
        // Backdating the monthly cabinet by an hour makes the daily one the newest. The restore
        // returning the new value confirms that the newest cabinet is chosen.
        QVERIFY(oldCab.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                   QFileDevice::FileModificationTime));
        oldCab.close();
        o.db.close();
        writeFile(h.db, "the database before the first restore");

        const auto restoredRow = [&] {
            conn.open(h.db, dbUser(), dbPassword());
            return globalValue(QStringLiteral("mentett"));
        };
        const QString out1 = h.restore();
        QCOMPARE(fileMode(h.db), QStringLiteral("600"));
        QCOMPARE(restoredRow(), QStringLiteral("új"));
        // Work goes on in the restored database until the second restore.
        conn.exec(QStringLiteral("update \"GLOBAL\" set ertek = 'utána' where nev = 'mentett'"));
        conn.close();
        const QByteArray worked = fileBytes(h.db);
        // The replaced database is kept as Haz.FDB.~1~.
        QCOMPARE(h.dataFiles(), QStringList({"Haz.FDB", "Haz.FDB.~1~"}));
        // On failure the recipe's own output is printed.
        QVERIFY2(h.tmpEntries().isEmpty(), qPrintable(out1));

        const QString out2 = h.restore();
        // The second restore keeps the database in use as ~2~, and the work done after the first
        // restore is replaced by the cabinet's value again.
        QCOMPARE(h.dataFiles(), QStringList({"Haz.FDB", "Haz.FDB.~1~", "Haz.FDB.~2~"}));
        QCOMPARE(fileBytes(h.data + QStringLiteral("/Haz.FDB.~1~")),
                 QByteArray("the database before the first restore"));
        QCOMPARE(fileBytes(h.data + QStringLiteral("/Haz.FDB.~2~")), worked);
        QCOMPARE(fileMode(h.db), QStringLiteral("600"));
        QCOMPARE(restoredRow(), QStringLiteral("új"));
        conn.close();
        QVERIFY2(h.tmpEntries().isEmpty(), qPrintable(out2));
        // The test database is reopened, as the backup test does after its own close.
        o.db.open();
    }

    // A restore that cannot finish leaves the database as it was and nothing behind; without
    // a backup it says so plainly and tries nothing.
    void readmeDeskRestoreFailsHarmlessly_data()
    {
        // Four cases: no backup folders, empty folders (the empty string takes no branch below), a
        // file that starts like a cabinet but is cut short, and a valid cabinet that holds no
        // database.
        QTest::addColumn<QString>("cabinet");
        QTest::addColumn<QString>("said"); // all it prints, when that is known
        const QString none = QStringLiteral("No backup found: Haz.FDB stays as it was.\n");
        QTest::newRow("no backup at all") << "no folders" << none;
        QTest::newRow("no cabinet") << "" << none;
        QTest::newRow("damaged cabinet") << "damaged" << QString();
        QTest::newRow("cabinet without the database") << "other" << QString();
    }
    void readmeDeskRestoreFailsHarmlessly()
    {
        QFETCH(QString, cabinet);
        QFETCH(QString, said);
        RestoreHome h;
        const QString cab = h.day + QStringLiteral("/HAZGDB200903010.CAB");
        if (cabinet == QLatin1String("no folders")) {
            QVERIFY(QDir(h.home.filePath(QStringLiteral("Zembolite_Mentés"))).removeRecursively());
        } else if (cabinet == QLatin1String("damaged")) {
            // Only the first bytes of a cabinet, with nothing after them.
            writeFile(cab, "MSCF and no more");
        } else if (cabinet == QLatin1String("other")) {
            const QString other = h.home.filePath(QStringLiteral("other.txt"));
            writeFile(other, "not a database");
            TCABFile c;
            c.CABFile = cab;
            // A valid cabinet whose only entry is a text file, not the database.
            c.CABFileContents = {{other, {}}};
            QVERIFY(c.BuildCabinet());
            QFile::remove(other);
        }
        writeFile(h.db, "the database in use");
        // Mode 600, so fileMode-style checks do not depend on the umask.
        QVERIFY(QFile::setPermissions(h.db, QFile::ReadOwner | QFile::WriteOwner));
        const QString out = h.restore();
        // The exact output is checked only where it is known. In every case it must not contain
        // the text "cannot access".
        if (!said.isEmpty())
            QCOMPARE(out, said);
        QVERIFY2(!out.contains(QStringLiteral("cannot access")), qPrintable(out));
        // The database in use keeps its bytes and no copy is kept beside it.
        QCOMPARE(fileBytes(h.db), QByteArray("the database in use"));
        QCOMPARE(h.dataFiles(), QStringList{"Haz.FDB"});
        QVERIFY2(h.tmpEntries().isEmpty(), qPrintable(out));
    }

    void unreadableKeyClosesTheWindowAfterTheBackup()
    {
        Office o;
        TFrmSaveCab w;
        // Without the key file the counters cannot be read.
        QFile::remove(RegistryKey::filePath());
        w.HavimentesClick();
        const QStringList shown = Dialogs::shown();
        // The key error is the second-to-last message shown, and the backup still happens.
        QCOMPARE(shown.value(shown.size() - 2), "error: " + CabBackup::keyErrorText());
        // With the counter unreadable, the cabinet name carries no counter digit.
        QVERIFY(QFileInfo::exists(o.month + "/HAZGDB20090301.CAB"));
        // The window asks to close after reporting the error.
        QVERIFY(w.closeRequested());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstCabinet)
#include "tst_cabinet.moc"
