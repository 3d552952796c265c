/*
 * Tests the program's start as Tdm::DataModuleCreate runs it against a throwaway database and a
 * zembolite.ini in the test's program folder. Each test writes the ini's [DATA] section or raw ini
 * text, creates a Tdm with or without the -NOUPDATE switch, and then checks StartFailed, the
 * messages Dialogs recorded, the globals the start set, and what it left in the ini and database.
 * Hooks on Tdm (the database chooser, the upgrade function, the instance name) are static, so the
 * tests that change them set them back at their end. Tests that need a helper binary skip when it
 * is not there.
 */
#include "core/aktctx.h"
#include "core/appdirs.h"
#include "core/dberror.h"
#include "core/deskcontext.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "core/startconfig.h"
#include "platform/settings/inifile.h"
#include "tests/support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Writes the [DATA] section of zembolite.ini in the test's program folder.
void writeIni(const QMap<QString, QString>& data)
{
    // clear() drops every key in the file, not only [DATA], so no key from an earlier test reaches
    // the next start; sync() puts the file on disk before the Tdm reads it.
    QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
    ini.clear();
    for (auto it = data.begin(); it != data.end(); ++it)
        ini.setValue(QStringLiteral("DATA/") + it.key(), it.value());
    ini.sync();
}
} // namespace

class TstStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        // No process has this name, so the "already running" check finds no copy, and no question
        // is asked in any test except secondInstanceAsks.
        Tdm::setInstanceName(QStringLiteral("no-such-program-name"));
    }
    // Runs before every test function and data row, so Dialogs::shown() holds only the messages of
    // the current start.
    void init() { Dialogs::clearShown(); }

    void furtherDatabasesPairByPosition_data()
    {
        QTest::addColumn<QStringList>("keys");        // KEY=value, values "$" = the database folder
        // Index in the offered list that the chooser returns; -1 is taken as a cancel.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("savePath");
        // With only the main database the chooser is never called, so shownItems stays empty; with
        // no DBSAVPATH, the save path is the root itself.
        QTest::newRow("only main") << QStringList{"DBROOT=$", "DBDESC=Fő"} << -1 << QStringList{}
                                   << "$";
        // Descriptions pair with the roots by their order, not their numbers: DBROOT3 is shown as
        // "Egy" and DBROOT7 as "Kettő"; choice 2 picks DBROOT7, and with it the third save path,
        // /s7.
        QTest::newRow("roots 3 and 7, descriptions 1 and 2")
            << QStringList{"DBROOT=$", "DBDESC=Fő", "DBROOT3=$", "DBROOT7=$", "DBDESC1=Egy", "DBDESC2=Kettő",
                           "DBSAVPATH3=/s3", "DBSAVPATH7=/s7"}
            << 2 << QStringList{"Fő", "Egy", "Kettő"} << "/s7";
        // One numbered description against two numbered roots: the main keeps "Fő", but both
        // further roots are offered by their path, and DBDESC5 is not used.
        QTest::newRow("two roots, one description")
            << QStringList{"DBROOT=$", "DBDESC=Fő", "DBROOT1=$", "DBROOT2=$", "DBDESC5=Csak egy"}
            << 1 << QStringList{"Fő", "$", "$"} << "$";
        // The save paths are [/fo, /egy], with nothing for position 2, so choosing the third root
        // falls back to the main's /fo.
        QTest::newRow("fewer save paths than the position")
            << QStringList{"DBROOT=$", "DBSAVPATH=/fo", "DBROOT1=$", "DBROOT2=$", "DBSAVPATH1=/egy"}
            << 2 << QStringList{"$", "$", "$"} << "/fo";
        // Cancelling does not fail the start: the main database and its save path stay.
        QTest::newRow("cancel keeps the main database")
            << QStringList{"DBROOT=$", "DBSAVPATH=/fo", "DBROOT1=$", "DBSAVPATH1=/egy"}
            << -1 << QStringList{"$", "$"} << "/fo";
    }
    void furtherDatabasesPairByPosition()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, choice);
        QFETCH(QStringList, offered);
        QFETCH(QString, savePath);
        TestDb db(TestDb::New, false);
        // Every "$" becomes this folder with a trailing slash, so all roots point at the same
        // database, and DbPath is the same whichever entry is chosen.
        const QString root = db.dir() + QLatin1Char('/');
        QMap<QString, QString> data;
        for (const QString& k : keys) {
            const int eq = k.indexOf(QLatin1Char('='));
            // Splits at the first '=': "DBROOT3=$" gives the key DBROOT3 with the value "<db
            // folder>/".
            data.insert(k.left(eq), QString(k.mid(eq + 1)).replace(QLatin1Char('$'), root));
        }
        writeIni(data);
        QStringList shownItems;
        // The chooser refers to locals by reference, so it is cleared at the end of the test
        // before they go out of scope.
        Tdm::setChooseDatabaseFunction([&](const QStringList& items) {
            shownItems = items;
            return choice;
        });
        Tdm tdm;
        // The switch is written in different cases across the tests; logSectionAndUpgradeSwitch
        // shows that it keeps the upgrade from running.
        tdm.DataModuleCreate({QStringLiteral("-NOUPDATE")});
        // On failure, the recorded dialogs are printed to show why the start failed.
        QVERIFY2(!tdm.StartFailed, qPrintable(Dialogs::shown().join('\n')));
        for (QString& o : offered)
            o.replace(QLatin1Char('$'), root);
        QCOMPARE(shownItems, offered);
        QCOMPARE(tdm.DbSavePath, QString(savePath).replace(QLatin1Char('$'), root));
        QCOMPARE(tdm.DbPath, root + QStringLiteral("Haz.FDB"));
        Tdm::setChooseDatabaseFunction(nullptr);
    }

    void dataSourceRules()
    {
        QTemporaryDir dir;
        const QString withFdb = dir.path() + QStringLiteral("/a/");
        const QString empty = dir.path() + QStringLiteral("/b/");
        QDir().mkpath(withFdb);
        QDir().mkpath(empty);
        QFile f(withFdb + QStringLiteral("Haz.fdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // A folder that holds Haz.fdb gives that file with its name as it is on disk.
        QCOMPARE(dataSourceFor(withFdb), withFdb + QStringLiteral("Haz.fdb"));
        // A folder without the file, or one that does not exist, gets Haz.GDB appended.
        QCOMPARE(dataSourceFor(empty), empty + QStringLiteral("Haz.GDB"));
        QCOMPARE(dataSourceFor(QStringLiteral("/no/such/folder/")), QStringLiteral("/no/such/folder/Haz.GDB"));
        // For "server:" alone, Haz.GDB is appended, but a server path ending in a folder gets
        // Haz.FDB, and a full server file name is kept as given.
        QCOMPARE(dataSourceFor(QStringLiteral("server:")), QStringLiteral("server:Haz.GDB"));
        QCOMPARE(dataSourceFor(QStringLiteral("server:/data/haz.fdb")), QStringLiteral("server:/data/haz.fdb"));
        QCOMPARE(dataSourceFor(QStringLiteral("server:/data/")), QStringLiteral("server:/data/Haz.FDB"));
    }

    void marginsAndRounding_data()
    {
        QTest::addColumn<QString>("balmargo"); // empty: no row
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("missing") << QString() << 10 << 10;
        QTest::newRow("8") << "8" << 8 << 10;
        // The expected right margins fit 20 minus the left margin, held between 0 and 10: 8 gives
        // 10 (capped), 15 gives 5, 25 gives 0, and the default 10 gives 10.
        QTest::newRow("15") << "15" << 15 << 5;
        QTest::newRow("25") << "25" << 25 << 0;
    }
    void marginsAndRounding()
    {
        QFETCH(QString, balmargo);
        QFETCH(int, left);
        QFETCH(int, right);
        TestDb db;
        Session& s = Session::conn();
        // Both rows are deleted so that the "missing" row really starts without them.
        s.exec(QStringLiteral("delete from \"GLOBAL\" where nev in ('balmargo', 'kerekites')"));
        if (!balmargo.isEmpty()) {
            s.exec(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('balmargo', ?)"), {balmargo});
            s.exec(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('kerekites', '1')"));
        }
        // The test's connection is closed before the start opens the database itself.
        db.close();
        writeIni({{QStringLiteral("DBROOT"), db.dir() + QLatin1Char('/')}});
        Tdm tdm;
        tdm.DataModuleCreate({QStringLiteral("-noupdate")});
        QVERIFY2(!tdm.StartFailed, qPrintable(Dialogs::shown().join('\n')));
        QCOMPARE(RepBalMargo, left);
        QCOMPARE(RepJobbMargo, right);
        QCOMPARE(KerekitesBe, balmargo.isEmpty() ? 0 : 1);
        // With both rows missing, the start writes the defaults 10 and 0 into GLOBAL.
        if (balmargo.isEmpty()) {
            QCOMPARE(globalValue(QStringLiteral("balmargo")), QStringLiteral("10"));
            QCOMPARE(globalValue(QStringLiteral("kerekites")), QStringLiteral("0"));
        }
    }

    void startFailures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("says"); // the second message's start; "$" the ini's path
        QTest::newRow("missing database")
            << "missing" << dbFailureLine(DbErrorKind::FileMissing);
        QTest::newRow("no DBROOT")
            << "noroot"
            << QString::fromUtf8("A(z) $ fájlban nincs megadva az adatbázis helye: a [DATA] "
                                 "szakaszból hiányzik a DBROOT kulcs.\nÍrja be");
        QTest::newRow("no zembolite.ini")
            << "noini" << QString::fromUtf8("Nem található a program beállítófájlja: $\n");
        // An empty expectation matches any second message; here the start fails only after the
        // database is open.
        QTest::newRow("margin not a number") << "badmargin" << QString();
    }
    void startFailures()
    {
        QFETCH(QString, what);
        TestDb db;
        // Only the badmargin row stores a value that is not a number; every other row gets a valid
        // 10, so its failure comes from the ini alone.
        Session::conn().exec(QStringLiteral("update or insert into \"GLOBAL\" (nev, ertek) values ('balmargo', ?) matching (nev)"),
                             {what == QLatin1String("badmargin") ? QStringLiteral("tíz") : QStringLiteral("10")});
        db.close();
        // missing points DBROOT at a folder that does not exist; noroot writes [DATA] without
        // DBROOT; noini deletes the file; badmargin writes a valid ini.
        if (what == QLatin1String("missing"))
            writeIni({{QStringLiteral("DBROOT"), db.dir() + QStringLiteral("/nincs/")}});
        else if (what == QLatin1String("noroot"))
            writeIni({{QStringLiteral("DBDESC"), QStringLiteral("Fő")}});
        else if (what == QLatin1String("noini"))
            QFile::remove(AppDirs::iniPath());
        else
            writeIni({{QStringLiteral("DBROOT"), db.dir() + QLatin1Char('/')}});
        Tdm tdm;
        tdm.DataModuleCreate({QStringLiteral("-NOUPDATE")});
        QVERIFY(tdm.StartFailed);
        QVERIFY(Dialogs::shown().size() >= 2);
        // The first message is always the general open error; the second carries the cause.
        QCOMPARE(Dialogs::shown().first(), QStringLiteral("error: Adatbázis nyitási hiba!"));
        QFETCH(QString, says);
        says.replace(QLatin1Char('$'), AppDirs::iniPath());
        QVERIFY2(Dialogs::shown().at(1).startsWith(QStringLiteral("error: ") + says),
                 qPrintable(Dialogs::shown().at(1)));
        // Each failed start leaves the connection closed, except badmargin, whose failure comes
        // after the database was opened.
        QVERIFY(!Session::conn().isOpen() || what == QLatin1String("badmargin"));
        // The start made no ini of its own.
        QCOMPARE(QFile::exists(AppDirs::iniPath()), what != QLatin1String("noini"));
    }

    // A program that opens a database without a lock folder given takes the one beside the
    // database, which the user may write (the system's one is the engine group's); one
    // given to it (by the program that started it) it keeps.
    void lockFolderBesideTheDatabase()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Haz.FDB"));
        // A local database file gets a ".zembolite-lock" folder beside it.
        QCOMPARE(lockFolderFor(file), dir.filePath(QStringLiteral(".zembolite-lock")));
        // A server path is not given a lock folder in the test's folder.
        QVERIFY(!lockFolderFor(QStringLiteral("server:/data/Haz.FDB")).startsWith(dir.path()));
        const QString mkdb = QDir(QCoreApplication::applicationDirPath())
                                 .absoluteFilePath(QStringLiteral("../app/zembolite-mkdb"));
        if (!QFile::exists(mkdb))
            QSKIP("zembolite-mkdb is not built");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without FIREBIRD_LOCK, the child chooses the lock folder itself, which is the case under
        // test.
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(mkdb, {QStringLiteral("--new"), QStringLiteral("--bare"), file});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, p.readAll().constData());
        // fb_init in the folder beside the database shows that the engine used that folder.
        QVERIFY(QFile::exists(lockFolderFor(file) + QStringLiteral("/fb_init")));

        // Now the starting program gives a lock folder, which the child must keep.
        env.insert(QStringLiteral("FIREBIRD_LOCK"), dir.filePath(QStringLiteral("given")));
        p.setProcessEnvironment(env);
        const QString second = dir.filePath(QStringLiteral("b/Haz.FDB"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("b"))));
        p.start(mkdb, {QStringLiteral("--new"), QStringLiteral("--bare"), second});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, p.readAll().constData());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("given/fb_init"))));
        // With a folder given, none is made beside the second database.
        QVERIFY(!QFile::exists(lockFolderFor(second)));
    }

    // A zembolite.ini with a line the program cannot read is never written over: the start
    // and a viewer's placement leave it byte for byte; the start still finds its DBROOT.
    void unreadableIniStaysAsItIs()
    {
        TestDb db(TestDb::New, false);
        // The last line has no '=', so the reader marks the file unreadable, yet the DBROOT before
        // it is still read.
        const QByteArray text = "; a note of the office\n[DATA]\nDBROOT=" +
                                QFile::encodeName(db.dir()) + "/\nthis line has no value\n";
        {
            QFile f(AppDirs::iniPath());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        const StartConfig cfg = StartConfig::read(AppDirs::iniPath());
        QVERIFY(!cfg.iniReadable);
        QCOMPARE(cfg.root, db.dir() + QLatin1Char('/'));
        // update() refuses to write an unreadable file and returns false, leaving the text
        // untouched and making no backup.
        QVERIFY(!IniFile::update(AppDirs::iniPath(),
                                 [](QSettings& s) { s.setValue(QStringLiteral("X/Y"), 1); }));
        QFile f(AppDirs::iniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), text);
        QVERIFY(!QFile::exists(IniFile::backupPath(AppDirs::iniPath())));
    }

    // Where the program writes the file (here the LOG section at the start), the file as the
    // user left it stays as zembolite.ini.bak; a later write of the program's own file keeps
    // that copy.
    void writtenIniLeavesTheOldAsBak()
    {
        TestDb db(TestDb::New, false);
        const QString ini = AppDirs::iniPath();
        const QString bak = IniFile::backupPath(ini);
        // An old backup is removed so that the checks below see only what this test's writes made.
        QFile::remove(bak);
        const QByteArray text = "; a note of the office\n[DATA]\nDBROOT=" +
                                QFile::encodeName(db.dir()) + "/\n";
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
            // An office that keeps its password there makes the file its user's alone.
            QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        // Reading the start configuration writes a LOG section with LEVEL 0 into the file, and
        // that write makes the backup.
        StartConfig::read(ini);
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("LOG/LEVEL")).toString(),
                 QStringLiteral("0"));
        QFile b(bak);
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), text);
        b.close();
        // A second write keeps the first backup: the .bak still holds the user's own text, not the
        // program's.
        QVERIFY(IniFile::update(ini, [](QSettings& s) { s.setValue(QStringLiteral("X/Y"), 1); }));
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), text);
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("X/Y")).toInt(), 1);
        for (const QString& f : {ini, bak})
            QCOMPARE(QFile::permissions(f), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                QFile::WriteUser);
    }

    void logSectionAndUpgradeSwitch()
    {
        TestDb db(TestDb::New, false);
        writeIni({{QStringLiteral("DBROOT"), db.dir() + QLatin1Char('/')}});
        int upgrades = 0;
        // The upgrade is replaced by a counter, so the test sees whether the start called it
        // without running a real upgrade.
        Tdm::setUpgradeFunction([&] { ++upgrades; });
        {
            Tdm tdm;
            tdm.DataModuleCreate({QStringLiteral("-noUpdate")});
            QVERIFY(!tdm.StartFailed);
        }
        // With the switch, no upgrade runs.
        QCOMPARE(upgrades, 0);
        {
            // The block ends the QSettings so that its write is on disk before the next start
            // reads the ini.
            QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
            QCOMPARE(ini.value(QStringLiteral("LOG/LEVEL")).toString(), QStringLiteral("0"));
            ini.setValue(QStringLiteral("LOG/LEVEL"), QStringLiteral("3"));
        }
        QFile log(AppDirs::filePath(QStringLiteral("dbupd.log")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("old\r\n");
        log.close();
        {
            Tdm tdm;
            // With no switch, the upgrade runs once, the old dbupd.log is removed, and the LEVEL
            // the user set is kept rather than reset to 0.
            tdm.DataModuleCreate({});
            QVERIFY(!tdm.StartFailed);
        }
        QCOMPARE(upgrades, 1);
        QVERIFY(!QFile::exists(AppDirs::filePath(QStringLiteral("dbupd.log"))));
        QCOMPARE(StartConfig::read(AppDirs::iniPath()).logLevel, QStringLiteral("3"));
        Tdm::setUpgradeFunction(nullptr);
    }

    // Only programs of this user on the same database count as "already running": a program of
    // the same name on another database, or a process of that name not on any, does not.
    void secondInstanceAsks()
    {
        QTemporaryDir dir;
        // A copy of isql-fb under the program's name stands for a running program that attaches to
        // a database.
        const QString exe = dir.path() + QStringLiteral("/zbpeldany");
        QVERIFY(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("isql-fb")), exe));
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
        const QString sleeper = dir.path() + QStringLiteral("/sleeping/zbpeldany");
        QDir().mkpath(QFileInfo(sleeper).path());
        // A copy of sleep under the same name is a process of that name with no database.
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), sleeper));
        QFile::setPermissions(sleeper, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);

        TestDb db(TestDb::New, false);
        TestDb elsewhere(TestDb::New, false);
        // A program attached to a database (it keeps its attachment while its input is open).
        auto attached = [&exe](QProcess& p, const QString& path) {
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(exe, {QStringLiteral("-user"), dbUser(), QStringLiteral("-q"), path});
            QVERIFY(p.waitForStarted());
            // Sets the desk context variable that marks this attachment as a program's; 'ON' ||
            // 'LINE' makes only the query's result, not the echoed input, contain ONLINE.
            p.write("select rdb$set_context('USER_SESSION', '" + QByteArray(kDeskContext) + "', '"
                    + deskContextValue(p.processId()).toUtf8() + "'), 'ON' || 'LINE' from rdb$database;\n");
            QByteArray out;
            // Output is collected until the result arrives, for at most 10 s.
            QTRY_VERIFY_WITH_TIMEOUT((out += p.readAll()).contains("ONLINE"), 10000);
        };
        QProcess a, b, other, sleeping;
        attached(a, db.path());
        attached(other, elsewhere.path());
        sleeping.start(sleeper, {QStringLiteral("30")});
        QVERIFY(sleeping.waitForStarted());
        // Counting by name ignores case and the database: a, other and sleeping make 3.
        QCOMPARE(Tdm::CountRunningProcesses(QStringLiteral("ZBPELDANY")), 3);

        writeIni({{QStringLiteral("DBROOT"), db.dir() + QLatin1Char('/')}});
        Tdm::setInstanceName(QStringLiteral("zbpeldany"));
        {
            Tdm tdm;
            tdm.DataModuleCreate({QStringLiteral("-NOUPDATE")});
            QVERIFY(!tdm.StartFailed);
            // Only a is on this database; other is on another, and sleeping has no attachment.
            QCOMPARE(Tdm::CountRunningOnDatabase(QStringLiteral("zbpeldany")), 1);
            // One copy already running does not make the start ask.
            QVERIFY(!Dialogs::lastShown().startsWith(QStringLiteral("question:")));
        }
        attached(b, db.path());
        {
            // With a second copy (b) attached, the start asks; answering no fails it and closes
            // the connection.
            Dialogs::pushAnswer(false);
            Tdm tdm;
            tdm.DataModuleCreate({QStringLiteral("-NOUPDATE")});
            QVERIFY(tdm.StartFailed);
            QCOMPARE(Dialogs::lastShown(),
                     QStringLiteral("question: A ZEMBOLITE program már fut! El akarja indítani mégegyszer?"));
            QVERIFY(!Session::conn().isOpen());
        }
        {
            Dialogs::pushAnswer(true);
            Tdm tdm;
            tdm.DataModuleCreate({QStringLiteral("-NOUPDATE")});
            QVERIFY(!tdm.StartFailed);
        }
        // The harmless name is set back, and every helper process is ended so that none outlives
        // the test.
        Tdm::setInstanceName(QStringLiteral("no-such-program-name"));
        for (QProcess* p : {&a, &b, &other, &sleeping}) {
            p->kill();
            p->waitForFinished();
        }
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstStartup)
#include "tst_startup.moc"
