/*
 * Tests the database maintenance run, the cleanup of what killed runs leave, the maintenance
 * window and the bank reposting. DbMaintenance backs the database up with gbak, restores it into a
 * new file and puts that file in place of the old one. The helpers count rows, read inode numbers
 * to tell a replaced file from the same one, list stray entries beside the database and write gbak
 * wrapper scripts. Each test builds its own TestDb and sees only the dialogs it caused itself,
 * because init clears the recorded ones first.
 */
#include "core/aktctx.h"
#include "core/appdirs.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "maintenance/bankreposting.h"
#include "maintenance/dbmaintenance.h"
#include "maintenance/frmdbkarb.h"
#include "maintenance/gbak.h"
#include "maintenance/workfolder.h"
#include "tests/support/testdb.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace
{

// The real tool: tests that need a working run use it directly, and every wrapper script ends by
// handing its arguments over to it.
const QString kGbak = QStringLiteral("/usr/bin/gbak");

// Inserts n rows in one transaction, named sor0 to sor{n-1} with the values "őű 0" and so on; for
// example addRows(40) ends with sor39 = "őű 39", which the rebuild test reads back. The accented
// values let a test see that the text survives the backup and the restore.
void addRows(int n)
{
    Session& s = Session::conn();
    Transaction tr;
    for (int i = 0; i < n; ++i)
        s.exec(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values (?, ?)"),
               {QStringLiteral("sor%1").arg(i), QStringLiteral("őű %1").arg(i)});
    tr.commit();
}

int globalRows()
{
    // Compared before and after a rebuild to show that no row was lost or doubled.
    return Session::conn().scalar(QStringLiteral("select count(*) from \"GLOBAL\"")).toInt();
}

// Gives 0 when stat fails, so a missing file never matches a real inode. A successful rebuild
// writes a new file and so gives a new number; a failed one must keep the old number.
quint64 inode(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

// Files and folders beside the database other than the database and the settings.
QStringList leftovers(const QString& dir)
{
    // Hidden entries are listed too, so work folders whose names start with a dot are still
    // counted as leftovers.
    QStringList out;
    for (const QString& e :
         QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // The settings file and the copy the program keeps before it writes that file.
        if (e != QLatin1String("Haz.FDB") && !e.startsWith(QLatin1String("zembolite.ini")))
            out << e;
    }
    return out;
}

// A stand-in for gbak that fails in the way a test asks and passes on otherwise.
QString fakeGbak(const QString& dir, const QByteArray& body)
{
    // Writes a shell script that runs body first and then execs the real gbak with all the
    // arguments. A body that exits early makes that step fail; otherwise the real tool does the
    // work.
    const QString path = dir + QStringLiteral("/fakegbak.sh");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n" + body + "\nexec /usr/bin/gbak \"$@\"\n");
    f.close();
    // The script needs the owner's execute bit so that QProcess can start it.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class TstMaintenance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Dialogs records what would have been shown, and lastShown and shown only mean this test's
    // messages once the record has been cleared here.
    void init() { Dialogs::clearShown(); }

    // A full run on 40 rows must end Done, with the connection open again on the same path, every
    // row and its text kept, a new inode and no work folder or copy left beside the database.
    void rebuildKeepsRowsAndReplacesTheFile()
    {
        TestDb db;
        addRows(40);
        const int before = globalRows();
        const quint64 oldInode = inode(db.path());
        QStringList lines;
        // The callback gets the tool's output one line at a time; the checks below read these
        // lines.
        DbMaintenance m(kGbak, db.path(), [&](const QString& l) { lines << l; });
        QCOMPARE(m.run(), DbMaintenance::Outcome::Done);
        QVERIFY(m.errorText().isEmpty());
        QVERIFY(Session::conn().isOpen());
        QCOMPARE(Session::conn().dataSource(), db.path());
        QCOMPARE(globalRows(), before);
        QCOMPARE(globalValue(QStringLiteral("sor39")), QStringLiteral("őű 39"));
        QVERIFY(inode(db.path()) != oldInode); // a new file took the old one's place
        // More than ten "gbak:" lines show that the tool's verbose output reached the callback
        // line by line and was not just a summary.
        QVERIFY(lines.filter(QStringLiteral("gbak:")).size() > 10);
        QCOMPARE(leftovers(db.dir()), QStringList());
        // The login reached gbak through its environment, not its command line.
        QVERIFY(lines.filter(dbPassword()).isEmpty());
    }

    // Each row names the step that goes wrong, the start of the expected errorText and a piece of
    // the expected output. The scripts tell the steps apart by their first argument, so they rely
    // on the backup being called with -b first and the restore with -c first.
    void failedStepLeavesTheDatabase_data()
    {
        QTest::addColumn<QByteArray>("script"); // empty: the tool does not exist
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("line");
        // With an empty script, the tool path points into a folder that does not exist, so the
        // process cannot even start.
        QTest::newRow("no tool") << QByteArray() << "A mentés nem sikerült"
                                 << "Error creating process: ";
        QTest::newRow("backup fails")
            << QByteArray("case \"$1\" in -b) echo 'disk full'; exit 1;; esac")
            << "A mentés nem sikerült"
            << "disk full";
        QTest::newRow("restore fails")
            << QByteArray("case \"$1\" in -c) exit 2;; esac") << "A visszatöltés nem sikerült"
            << "gbak:";
        // The tool claims success but leaves something that is no database.
        QTest::newRow("restore writes junk")
            << QByteArray("case \"$1\" in -c) for a; do last=$a; done; "
                          "echo junk > \"$last\"; exit 0;; esac")
            << "A visszatöltött adatbázis nem nyitható meg"
            << "gbak:";
    }
    void failedStepLeavesTheDatabase()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, error);
        QFETCH(QString, line);
        TestDb db;
        addRows(5);
        QTemporaryDir tools;
        // The "nincs" folder is never created under the temporary folder, so this path cannot
        // exist.
        const QString tool = script.isEmpty() ? tools.filePath(QStringLiteral("nincs/gbak"))
                                              : fakeGbak(tools.path(), script);
        const quint64 oldInode = inode(db.path());
        QStringList lines;
        DbMaintenance m(tool, db.path(), [&](const QString& l) { lines << l; });
        QCOMPARE(m.run(), DbMaintenance::Outcome::Failed);
        QVERIFY2(m.errorText().startsWith(error), qPrintable(m.errorText()));
        QVERIFY2(!lines.filter(line).isEmpty(), qPrintable(lines.join('\n')));
        // No copy is reported kept after any of the four failures.
        QVERIFY(m.keptCopy().isEmpty());
        // Same file, open again, rows intact, nothing left behind.
        QCOMPARE(inode(db.path()), oldInode);
        QVERIFY(Session::conn().isOpen());
        QCOMPARE(globalValue(QStringLiteral("sor4")), QStringLiteral("őű 4"));
        QCOMPARE(leftovers(db.dir()), QStringList());
    }

    // The backup and the restored copy hold the whole database: they and their folders are
    // their owner's only while they exist, whatever the process's umask lets through.
    void copiesAreTheirOwnersOnly()
    {
        // Sets a mask of 022, which would let group and others read anything made with default
        // modes. The guard restores the old mask when the function returns, even when a QCOMPARE
        // fails and returns early.
        const mode_t before = ::umask(022);
        const auto restore = qScopeGuard([before] { ::umask(before); });
        TestDb db;
        addRows(2);
        QTemporaryDir tools;
        const QString log = tools.filePath(QStringLiteral("modes"));
        // The script runs the real tool first and passes on its exit status if it fails. It then
        // appends the octal mode of the last argument (the backup on -b, the restored database on
        // -c) and of that file's folder to the log.
        const QString tool =
            fakeGbak(tools.path(), "/usr/bin/gbak \"$@\" || exit $?\nfor a; do last=$a; done\n"
                                   "stat -c %a \"$last\" \"$(dirname \"$last\")\" >> '" +
                                       QFile::encodeName(log) + "'\nexit 0");
        DbMaintenance m(tool, db.path(), {});
        QCOMPARE(m.run(), DbMaintenance::Outcome::Done);
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The backup and its folder, the restored database and its folder (the engine gives
        // a database file group access, as the database itself has).
        QCOMPARE(f.readAll(), QByteArray("600\n700\n660\n700\n"));
        // The database itself keeps the mode it had.
        QCOMPARE(QFile::permissions(db.path()), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadUser | QFile::WriteUser |
                                                    QFile::ReadGroup | QFile::WriteGroup);
        QCOMPARE(globalValue(QStringLiteral("sor1")), QStringLiteral("őű 1"));
    }

    // Run only as the child of leftoversGoAtTheNextStart: leaves what a run killed at that
    // moment leaves, and is killed.
    void killedRunChild()
    {
        // Without ZB_KILLED_RUN this function is skipped, so a normal test run never kills itself.
        const QByteArray mode = qgetenv("ZB_KILLED_RUN");
        if (mode.isEmpty())
            QSKIP("the child process of leftoversGoAtTheNextStart");
        const QString db = qEnvironmentVariable("ZB_KILLED_DB");
        // QDir::tempPath follows TMPDIR, which the parent test points at its own temporary folder,
        // so this work folder lands where the parent counts it.
        WorkFolder tmp(QDir::tempPath(), WorkFolder::tempPrefixMaintenance);
        QVERIFY(QFile::copy(db, tmp.filePath(QStringLiteral("haz.fbk"))));
        WorkFolder work(QFileInfo(db).absolutePath(), WorkFolder::dbPrefix);
        QVERIFY(QFile::copy(db, work.filePath(QStringLiteral("Haz.FDB"))));
        // In "swap" mode the database itself is moved into the work folder under its moved-aside
        // name, so the original path is empty until the cleanup puts it back.
        if (mode == "swap")
            QVERIFY(QFile::rename(db, work.filePath(WorkFolder::movedAsideName("Haz.FDB"))));
        // A daily backup killed while it wrote its cabinet.
        WorkFolder part(qEnvironmentVariable("ZB_KILLED_CAB"), WorkFolder::cabinetPrefix);
        QFile cab(part.filePath(QStringLiteral("HAZGDB200903010.CAB")));
        QVERIFY(cab.open(QIODevice::WriteOnly));
        cab.write("MSCF");
        // SIGKILL cannot be caught, so the process ends on the spot without unwinding, leaving
        // every folder above as a killed run would.
        cab.close();
        ::raise(SIGKILL);
    }

    // What a killed maintenance left, a backup in the temporary folder and a copy beside the
    // database, is gone at the next start; a database it had moved aside is back in place. So
    // is the part of a cabinet a killed backup left. A run still going keeps its folder.
    void leftoversGoAtTheNextStart_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::newRow("killed during the restore") << QByteArray("restore");
        QTest::newRow("killed with the database moved aside") << QByteArray("swap");
    }
    // Runs killedRunChild in a separate process, checks what it left, then calls
    // removeLeftoversAtStart and checks that only the live folder and the daily folder remain and
    // that the database opens with its rows.
    void leftoversGoAtTheNextStart()
    {
        QFETCH(QByteArray, mode);
        QTemporaryDir tmp;
        const QByteArray oldTmp = qgetenv("TMPDIR");
        // The child inherits TMPDIR through the system environment, so its temporary work folder
        // goes into tmp; the guard puts the old value back.
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        const auto restore = qScopeGuard([oldTmp] { qputenv("TMPDIR", oldTmp); });
        TestDb db;
        addRows(3);
        // The test's own connection is closed before the child copies and moves the database file.
        db.close();
        const QString day = db.dir() + QStringLiteral("/mentes");
        QVERIFY(QDir().mkpath(day));
        {
            QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("DATA/DBROOT"), db.dir() + QLatin1Char('/'));
            ini.setValue(QStringLiteral("DATA/savepathday"), day);
        }
        const auto inDay = [&day] {
            return QDir(day).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZB_KILLED_RUN"), QString::fromLatin1(mode));
        env.insert(QStringLiteral("ZB_KILLED_DB"), db.path());
        env.insert(QStringLiteral("ZB_KILLED_CAB"), day);
        child.setProcessEnvironment(env);
        // Starts this same test executable, naming killedRunChild; the ZB_KILLED_* variables turn
        // off its skip and tell it where the database and the daily folder are.
        child.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("maintenance_tst_maintenance"), QStringLiteral("killedRunChild")});
        QVERIFY(child.waitForFinished(60000));
        // CrashExit shows the child really died of the signal; a failed QVERIFY in the child would
        // have ended it normally before the kill.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QDir temp(tmp.path());
        const auto inTemp = [&temp] {
            return temp.entryList({QStringLiteral("zembolite-*")}, QDir::Dirs | QDir::Hidden);
        };
        // Before the cleanup: one maintenance folder in temp, the copy's folder and the daily
        // folder beside the database, one cabinet folder in the daily folder, and in swap mode no
        // database at its own path.
        QCOMPARE(inTemp().size(), 1);
        QCOMPARE(leftovers(db.dir()).size(), 2); // the copy's folder and the backups'
        QCOMPARE(inDay().size(), 1);
        QCOMPARE(QFileInfo::exists(db.path()), mode != "swap");

        // Made by this process just before the cleanup; it stands for a run still going and must
        // survive it.
        WorkFolder live(tmp.path(), WorkFolder::tempPrefixBackup);
        QVERIFY(live.isValid());
        WorkFolder::removeLeftoversAtStart();
        QCOMPARE(inTemp(), QStringList{QFileInfo(live.path()).fileName()});
        QCOMPARE(leftovers(db.dir()), QStringList{QStringLiteral("mentes")});
        QCOMPARE(inDay(), QStringList());
        // In swap mode this only works if the cleanup moved the database back from the folder it
        // had been moved into.
        db.open();
        QCOMPARE(globalValue(QStringLiteral("sor2")), QStringLiteral("őű 2"));
    }

    // An isql-fb session started with the same environment as gbak keeps the database attached,
    // and the run must then refuse to do anything.
    void refusedWhileAnotherProgramIsAttached()
    {
        TestDb db;
        QProcess isql;
        isql.setProcessEnvironment(Gbak::environment());
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), db.path()});
        QVERIFY(isql.waitForStarted());
        // The query makes isql attach. QTRY waits up to 20 seconds until the server reports
        // another attachment, so the run is not started before it exists.
        isql.write("select 'attached' from rdb$database;\n");
        QTRY_VERIFY_WITH_TIMEOUT(DbMaintenance::otherAttachments() > 0, 20000);
        const quint64 oldInode = inode(db.path());
        DbMaintenance m(kGbak, db.path(), {});
        QCOMPARE(m.run(), DbMaintenance::Outcome::Refused);
        QVERIFY(m.errorText().contains(QStringLiteral("más is használja")));
        QVERIFY(Session::conn().isOpen());
        QCOMPARE(inode(db.path()), oldInode);
        // quit and the closed input let isql end by itself within the timeout.
        isql.write("quit;\n");
        isql.closeWriteChannel();
        QVERIFY(isql.waitForFinished(20000));
    }

    // The window runs maintenance from its OK button. Afterwards the program must be restarted, so
    // leaving the window calls the quit function, which this test replaces with a counter.
    void windowRunsAndEndsTheProgram()
    {
        TestDb db;
        addRows(3);
        int quits = 0;
        TFrmDbKarb::setQuitFunction([&quits] { ++quits; });
        TFrmDbKarb w;
        w.show();
        // Before any run, the back button only closes the window; the counter stays 0.
        w.BackBtnClick(); // before a run "Vissza" only closes
        QCOMPARE(quits, 0);
        w.show();
        QTest::mouseClick(w.OK, Qt::LeftButton);
        QCOMPARE(w.Label1->text(), QStringLiteral("Karbantartás kész!"));
        QVERIFY(w.Memo1->toPlainText().contains(QStringLiteral("gbak:")));
        // After a run, OK stays disabled so the run cannot be started twice; only the way back is
        // open.
        QVERIFY(!w.OK->isEnabled());
        QVERIFY(w.BackBtn->isEnabled());
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("info: A biztonságos üzemelés érdekében a program kilép!\n"
                                "Kérem indítsa újra."));
        QCOMPARE(globalValue(QStringLiteral("sor2")), QStringLiteral("őű 2"));
        // Escape after a run leads to exactly one quit call. The quit function is reset afterwards
        // so that later tests are not affected.
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(quits, 1);
        TFrmDbKarb::setQuitFunction({});
    }

    // Both rows end in the same error: a path that does not exist, and a relative name resolved in
    // the database folder to the settings file, which exists but is not a program.
    void windowRefusesWithoutTheTool_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing file")
            << "/nincs/ilyen/gbak"
            << "error: Hiba! Egy szükséges Firebird összetevő nem található.";
        QTest::newRow("not a program")
            << "zembolite.ini"
            << "error: Hiba! Egy szükséges Firebird összetevő nem található.";
    }
    // With a bad DATA/GBAK setting, OK only shows the error; both buttons stay enabled, the log
    // stays empty and the database file is untouched.
    void windowRefusesWithoutTheTool()
    {
        QFETCH(QString, setting);
        QFETCH(QString, text);
        TestDb db;
        const QString tool =
            setting.startsWith(QLatin1Char('/')) ? setting : db.dir() + "/" + setting;
        {
            QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("DATA/GBAK"), tool);
        }
        const quint64 oldInode = inode(db.path());
        TFrmDbKarb w;
        w.OKClick();
        QCOMPARE(Dialogs::lastShown(), text);
        QVERIFY(w.OK->isEnabled());
        QVERIFY(w.BackBtn->isEnabled());
        QVERIFY(w.Memo1->toPlainText().isEmpty());
        QCOMPARE(inode(db.path()), oldInode);
    }

    // With recorder set, BNKFKV_DEL and BNKFKV_UPD are replaced by procedures that log each call
    // to T_HIVAS, and the delete raises HIBA for statement 101. Without it, the schema's own
    // procedures post for real.
    void repostingUsesEachCondominiumsBooks_data()
    {
        QTest::addColumn<bool>("recorder"); // false: the procedures as the schema has them
        QTest::newRow("recorded calls") << true;
        QTest::newRow("procedures of the schema") << false;
    }
    void repostingUsesEachCondominiumsBooks()
    {
        QFETCH(bool, recorder);
        TestDb db;
        Session& s = Session::conn();
        // The test is skipped when the relation named BANKSUM is missing from the schema.
        if (s.scalar("select count(*) from rdb$relations where rdb$relation_name = 'BANKSUM'")
                .toInt() == 0)
            QSKIP("the bank-statement view is not in the schema yet");
        s.exec("insert into THAZ (ID, NEV, FKV_TIPUS) values (1, 'Kettős', 1)");
        s.exec("insert into THAZ (ID, NEV, FKV_TIPUS) values (2, 'Egyszeres', 0)");
        s.exec("insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) values (10, 5, 'OTP', 1)");
        s.exec("insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) values (20, 5, 'OTP', 2)");
        // Three statements: 100 in THAZ 1 posted as 500, 101 in THAZ 2 posted as 600, and 102 with
        // FKVBIZ 0, never posted, which is counted but not reposted.
        const char* heads[] = {"100, 1, 10, '2009.01.02', 1, 500",
                               "101, 2, 20, '2009.01.01', 1, 600",
                               "102, 1, 10, '2009.01.03', 2, 0"};
        for (const char* h : heads)
            s.exec(QStringLiteral("insert into BNKSUM (ID, THAZID, BANKID, BANKNAP, BANKNAPLO, "
                                  "FKVBIZ, EV, NJ) values (%1, 2009, 'B')")
                       .arg(QLatin1String(h)));
        if (recorder) {
            s.exec("create table T_HIVAS (N integer, P varchar(20), FKVBIZ integer, ID integer, "
                   "THAZID integer, FKVTIP smallint)");
            s.exec("create generator T_HIVAS_GEN");
            for (const char* p : {"BNKFKV_DEL", "BNKFKV_UPD"})
                s.exec(QStringLiteral(
                           "alter procedure %1 (FKVBIZ integer, ID integer, THAZID integer, "
                           "FKVTIP smallint) as begin "
                           "insert into T_HIVAS values (gen_id(T_HIVAS_GEN, 1), '%1', :FKVBIZ, "
                           ":ID, :THAZID, :FKVTIP); "
                           "if ('%1' = 'BNKFKV_DEL' and ID = 101) then exception HIBA 'Nem "
                           "törölhető'; "
                           "end")
                           .arg(QLatin1String(p)));
        }
        // Set to 0 so that the FKVTIP of 1 expected for statement 100 can only come from THAZ 1's
        // own FKV_TIPUS.
        AktFkvTipus = 0;
        QStringList errors;
        QList<int> steps;
        // The progress callback packs (n, total) into one number, n * 10 + total, so (1,3), (2,3),
        // (3,3) read as 13, 23, 33.
        const BankReposting::Result r =
            BankReposting::repost([&](int n, int total) { steps << n * 10 + total; },
                                  [&](const QString& e) { errors << e; });
        QCOMPARE(r.statements, 3);
        QCOMPARE(steps, (QList<int>{13, 23, 33}));
        if (recorder) {
            QCOMPARE(r.reposted, 1);
            // Its posting document is not in the books: named by its number.
            QCOMPARE(errors, QStringList{QString::fromUtf8("600. könyvelési bizonylat: Nem "
                                                           "törölhető A bizonylat korábbi "
                                                           "könyvelése megmaradt.")});
            // Only statement 100 went through, in the double-entry books of its condominium;
            // 101's refused removal was rolled back and it was not posted a second time.
            const RowSet calls =
                s.select("select P, FKVBIZ, ID, THAZID, FKVTIP from T_HIVAS order by N");
            QCOMPARE(calls.size(), 2);
            // Delete, then update, for statement 100 with its old document 500 and THAZ 1's
            // FKV_TIPUS of 1, although AktFkvTipus is 0.
            QCOMPARE(calls.rows[0], (QVariantList{"BNKFKV_DEL", 500, 100, 1, 1}));
            QCOMPARE(calls.rows[1], (QVariantList{"BNKFKV_UPD", 500, 100, 1, 1}));
        } else {
            // The two posted statements are posted again, each in its condominium's books.
            QCOMPARE(r.failed, 0);
            QCOMPARE(errors, QStringList());
            QCOMPARE(r.reposted, 2);
            const RowSet posted =
                s.select("select S.ID, S.KONYVELT, F.NJ, F.FKVTIP from BNKSUM S join FKVBIZ F on "
                         "F.ID = S.FKVBIZ and F.BIZID = S.ID order by S.ID");
            QCOMPARE(posted.size(), 2);
            QCOMPARE(posted.rows[0], (QVariantList{100, 1, "B", 1}));
            // KONYVELT 1 on both, and FKVTIP following each condominium: 1 for THAZ 1 and 0 for
            // THAZ 2.
            QCOMPARE(posted.rows[1], (QVariantList{101, 1, "B", 0}));
        }
    }

    // ZARAS closes 2009 for THAZ 1, so only statement 103 of 2010 is counted and reposted, while
    // 100 keeps document 500.
    void repostingPassesOverClosedYears()
    {
        TestDb db;
        Session& s = Session::conn();
        s.exec("insert into THAZ (ID, NEV, FKV_TIPUS) values (1, 'Kettős', 1)");
        s.exec("insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) values (10, 5, 'OTP', 1)");
        const char* heads[] = {"100, 1, 10, '2009.12.30', 1, 500, 2009",
                               "103, 1, 10, '2010.01.04', 1, 700, 2010"};
        for (const char* h : heads)
            s.exec(QStringLiteral("insert into BNKSUM (ID, THAZID, BANKID, BANKNAP, BANKNAPLO, "
                                  "FKVBIZ, EV, NJ) values (%1, 'B')")
                       .arg(QLatin1String(h)));
        s.exec("insert into ZARAS (THAZ_ID, ZEV) values (1, 2009)");
        QStringList errors;
        const BankReposting::Result r =
            BankReposting::repost({}, [&](const QString& e) { errors << e; });
        QCOMPARE(errors, QStringList());
        QCOMPARE(r.statements, 1);
        QCOMPARE(r.reposted, 1);
        // 2009 keeps the posting it was closed with; 2010 is posted anew.
        QCOMPARE(s.scalar("select FKVBIZ from BNKSUM where ID = 100").toInt(), 500);
        QCOMPARE(s.scalar("select count(*) from FKVBIZ F join BNKSUM S on F.ID = S.FKVBIZ and "
                          "F.BIZID = S.ID where S.ID = 103")
                     .toInt(),
                 1);
    }

    // A statement whose posting again is refused (its title's bank rule no longer books the
    // whole amount) keeps the posting it had and is reported by its number and date; the next
    // statement is posted again.
    void refusedRepostingKeepsThePosting()
    {
        TestDb db;
        // Both statements are posted by BNKFKV_UPD at 100 %. Only then is JOGCIM 1's BNKSZAZ
        // lowered to 99.99, so only statement 100, whose item uses JOGCIM 1, becomes impossible to
        // post again.
        const char* const setup[] = {
            "insert into THAZ (ID, KOD, NEV, FKV_TIPUS) values (1, 'T1', 'Egyszeres', 0)",
            "insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID, KONYVKAPCS) values (10, 5, "
            "'OTP', 1, 384)",
            "insert into ROVAT (ID, ROVAT, NEV, NFK) values (384, 1, 'Bank', 1)",
            "insert into ROVAT (ID, ROVAT, NEV, NFK) values (953, 53, 'Közös költség', 10)",
            "insert into JOGCIM (ID, KOD, NEV, TIPUS, BNKTK, BNKFKV, BNKSZAZ) values (1, 'K1', "
            "'Közös költség', 4, 'K', 953, 100)",
            "insert into JOGCIM (ID, KOD, NEV, TIPUS, BNKTK, BNKFKV, BNKSZAZ) values (2, 'K2', "
            "'Felújítás', 4, 'K', 953, 100)",
            "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, EV, ZART) values "
            "(100, 1, 10, 'B', '2024.04.02', 3, 2024, 1)",
            "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, EV, ZART) values "
            "(101, 1, 10, 'B', '2024.04.03', 4, 2024, 1)",
            "insert into BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, FT, TKJEL, JOGCIMID, MPS, "
            "FKVTIP) values (30, 1, 100, 1, '2024.04.02', 10000, 'T', 1, 'H', 0)",
            "insert into BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, FT, TKJEL, JOGCIMID, MPS, "
            "FKVTIP) values (31, 1, 101, 1, '2024.04.03', 5000, 'T', 2, 'H', 0)",
            "execute procedure BNKFKV_UPD(0, 100, 1, 0)",
            "execute procedure BNKFKV_UPD(0, 101, 1, 0)",
            "update JOGCIM set BNKSZAZ = 99.99 where ID = 1",
        };
        Session& s = Session::conn();
        for (const char* sql : setup)
            s.exec(QString::fromUtf8(sql));
        // For each statement: ID, KONYVELT, its posting document and the ledger entries of that
        // document joined into one string, so one compare covers the whole posting.
        const QString posting = QStringLiteral(
            "select S.ID, S.KONYVELT, S.FKVBIZ, (select list(K.TKJEL || K.FT || '/' || K.FKVID, "
            "' ') from FKVKARTON K where K.FKVBIZ = S.FKVBIZ) from BNKSUM S where S.ID = ?");
        const auto stored = [&](int id) { return s.select(posting, {id}).rows; };
        const auto before = stored(100);
        QCOMPARE(before.value(0).value(1).toInt(), 1);
        // The document number of 101 before the reposting; a successful reposting must give it a
        // new one.
        const int second = stored(101).value(0).value(2).toInt();

        QStringList errors;
        const BankReposting::Result r =
            BankReposting::repost({}, [&](const QString& e) { errors << e; });

        QCOMPARE(errors,
                 QStringList{QString::fromUtf8(
                     "T1, 2024.04.02 bankkivonat (3. kivonat): A bankkivonat 1. tétele (K1: "
                     "Közös költség) nem könyvelhető: a jogcím Bank könyvelési rovata 99,99 %, "
                     "így a tétel összegének egy része nem kerülne a könyvekbe! Írjon a "
                     "Jogcímek ablakában (Kódtárak/Jogcímek/Jogcímek) 100 %-ot a Bank "
                     "könyvelési rovata mellé. A bizonylat korábbi könyvelése megmaradt.")});
        QCOMPARE(r.failed, 1);
        QCOMPARE(r.reposted, 1);
        // The refused statement keeps its flag, its document and every ledger entry exactly as
        // before.
        QCOMPARE(stored(100), before);
        const auto again = stored(101);
        QCOMPARE(again.value(0).value(1).toInt(), 1);
        QVERIFY(again.value(0).value(2).toInt() != second);
    }

    // nextDots is expected to add one dot per call up to four and then start again at one, so four
    // dots go to 1, 2, 3, 4, 1. The text has no period before the dots, so mid() from the first
    // '.' gives only the dots.
    void workingDotsCycle()
    {
        QString t = QStringLiteral("Dolgozom, kérem várjon....");
        QStringList seen;
        for (int i = 0; i < 5; ++i) {
            t = TFrmDbKarb::nextDots(t);
            seen << t.mid(t.indexOf('.'));
        }
        QCOMPARE(seen, (QStringList{".", "..", "...", "....", "."}));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstMaintenance)
#include "tst_maintenance.moc"
