// The installer: welcome texts, lista.txt, the target folder rules, zembolite.ini, and one
// installation through the window into a temporary folder.

#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "core/startconfig.h"
#include "setup/frmmain.h"
#include "setup/installsteps.h"
#include "tests/support/testdb.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The closing text of a run that succeeded; tests check that the last shown message ends with it.
const QString kSuccess = QStringLiteral("Sikeresen telepítette a programot!");

// Creates missing parent folders, then truncates and writes. A failing QVERIFY returns only from
// this helper, so the calling test carries on.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The media's program is read-only (root would write it anyway; a user may not).
    if (QFile::exists(path))
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A missing file and an empty one both read as an empty string; the bytes are taken as UTF-8.
QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Builds Installer callbacks that record instead of showing. Errors and questions go to log with
// an "error: " or "question: " prefix, every question is answered with goOn, and each progress
// value is appended. The lambdas hold references to log and progress, so both must outlive the
// returned Ui and the run that uses it.
Setup::Ui recordingUi(QStringList& log, QList<int>& progress, bool goOn)
{
    Setup::Ui ui;
    ui.error = [&log](const QString& t) { log << QStringLiteral("error: ") + t; };
    ui.yesNo = [&log, goOn](const QString& t) {
        log << QStringLiteral("question: ") + t;
        return goOn;
    };
    // File names being copied are ignored.
    ui.copying = [](const QString&, const QString&) {};
    ui.progress = [&progress](int p) { progress << p; };
    return ui;
}

// The installation media: the texts beside the wizard and Zembolite/ with a read-only
// program and a database (a new one of the engine, or a stand-in text).
void makeMedia(const QString& dir, const QByteArray& lista, bool realDatabase = false)
{
    // Five sections: the window shows the third to fifth as its welcome, which
    // installThroughTheWindow expects.
    writeFile(dir + QStringLiteral("/memo.txt"),
              "[a]\nA\n[b]\nB\n[c]\nHarmadik\n[d]\nNegyedik\n[e]\nÖtödik");
    writeFile(dir + QStringLiteral("/licensz.txt"), "Licenc szöveg\n");
    writeFile(dir + QStringLiteral("/lista.txt"), lista);
    const QString prg = dir + QStringLiteral("/Zembolite/zembolite");
    writeFile(prg, "#!/bin/sh\n");
    // Only read and execute for the owner, so the installed copy must be made writable, as
    // installThroughTheWindow checks; a later writeFile over it first restores the owner's write
    // bit.
    QFile::setPermissions(prg, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser
                                   | QFile::ExeUser);
    const QString db = dir + QStringLiteral("/Zembolite/data/Haz.FDB");
    QDir().mkpath(QFileInfo(db).absolutePath());
    // With realDatabase the engine's new database template is copied, which tests need when they
    // open the installed file through Session; otherwise a short text is enough to copy and read
    // back.
    if (realDatabase)
        QVERIFY(QFile::copy(TestDb::templatePath(TestDb::New), db));
    else
        writeFile(db, "adatbázis");
}

// Runs the window from its first page to "Telepítés" into the target; returns the page it
// ends on (3: the installation ran).
int installThroughWindow(const QString& media, const QString& target,
                         std::function<qint64(const QString&)> freeSpace = {})
{
    Setup::TfrmMain w(media);
    w.FreeSpace = std::move(freeSpace);
    // Without an engine the window asks twice, and the answers are taken in order: no to
    // installing it now, yes to going on anyway (see engineMissing).
    if (!Setup::engineInstalled())
        Dialogs::pushAnswer(false), Dialogs::pushAnswer(true);
    // Page 0 to 1, tick the agreement, page 1 to 2, type the target, then the last click starts
    // the installation.
    w.tovabb->click();
    w.CheckBox1->click();
    w.tovabb->click();
    w.Edit1->setText(target);
    // Cleared just before that click, so the caller sees only its messages.
    Dialogs::clearShown();
    w.tovabb->click();
    return w.page();
}

// A row of GLOBAL in an installed database, written and read through the engine.
void addGlobalRow(const QString& db, const QString& value)
{
    // Opens the shared Session on the installed file and closes it again, so no attachment stays
    // open to make a later installation refuse.
    Session& s = Session::conn();
    s.open(db, dbUser(), dbPassword());
    s.exec(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('telepites', ?)"),
           {value});
    s.close();
}

QString globalRow(const QString& db)
{
    Session& s = Session::conn();
    s.open(db, dbUser(), dbPassword());
    // Reads the value stored under the same name addGlobalRow writes.
    const QString v = globalValue(QStringLiteral("telepites"));
    s.close();
    return v;
}

} // namespace

// Every test runs under one temporary home set up in initTestCase; init clears the record of shown
// dialogs before each test.
class TstSetupWizard : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        // Never the real home: launchers, backups and settings go under a temporary one.
        QVERIFY(m_home.isValid());
        // Set before any path is looked up, so QStandardPaths puts the desktop and applications
        // folders under m_home, which installThroughTheWindow verifies.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/config")));
        // Dialogs then take their answers from pushAnswer and pushFileName and record what they
        // show.
        Dialogs::setTestMode(true);
    }
    void init() { Dialogs::clearShown(); }

    void welcomeSections_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("welcome");
        // The third to fifth sections, joined with a final line break even though the input lacks
        // one.
        QTest::newRow("five sections, no final line break")
            << QStringLiteral("[1]\na\n[2]\nb\n[3]\nc\n[4]\nd\n[5]\ne")
            << QStringLiteral("c\nd\ne\n");
        // Two sections give an empty welcome.
        QTest::newRow("only two sections") << QStringLiteral("[1]\na\n[2]\nb\n") << QString();
        // Text before the first header is dropped, CR LF becomes LF, the empty section [4] adds
        // nothing and section [6] is left out.
        QTest::newRow("lines before the first header, CR LF, several lines")
            << QStringLiteral("elő\r\n[1]\r\n[2]\r\n[3]\r\nc1\r\nc2\r\n[4]\r\n[5]\r\ne\r\n[6]\r\nf\r\n")
            << QStringLiteral("c1\nc2\ne\n");
    }
    void welcomeSections()
    {
        QFETCH(QString, memo);
        QFETCH(QString, welcome);
        QCOMPARE(Setup::welcomeText(Setup::memoSections(memo)), welcome);
    }

    // Texts of older media are in the Windows code page.
    void mediaTextInWindowsCodePage()
    {
        QTemporaryDir d;
        const QString path = d.filePath(QStringLiteral("memo.txt"));
        writeFile(path, "[1]\n\xf5\xfb\xe1\n"); // "őűá" in Windows-1250
        QString text;
        QVERIFY(Setup::readMediaText(path, &text));
        QCOMPARE(text, QStringLiteral("[1]\nőűá\n"));
        // A missing file is reported by the return value.
        QVERIFY(!Setup::readMediaText(d.filePath(QStringLiteral("nincs.txt")), &text));
    }

    void atMostTwentySections()
    {
        QString memo;
        for (int i = 1; i <= 22; ++i)
            memo += QStringLiteral("[%1]\n%1\n").arg(i);
        // 22 sections are written; the two past the limit are dropped.
        QCOMPARE(Setup::memoSections(memo).size(), 20);
    }

    void listaEntries_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("entry");
        // An empty result rejects the line: any ".." component, an absolute path, a drive letter
        // or a leading ~. Backslashes become "/", and ".." inside a name such as a..b is kept.
        QTest::newRow("subfolder") << QStringLiteral("data/Haz.FDB") << QStringLiteral("data/Haz.FDB");
        QTest::newRow("Windows separator") << QStringLiteral("data\\Haz.FDB")
                                           << QStringLiteral("data/Haz.FDB");
        QTest::newRow("parent") << QStringLiteral("../x") << QString();
        QTest::newRow("parent inside") << QStringLiteral("a/../../x") << QString();
        QTest::newRow("Windows parent") << QStringLiteral("..\\x") << QString();
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << QString();
        QTest::newRow("drive") << QStringLiteral("C:\\x.dll") << QString();
        QTest::newRow("home") << QStringLiteral("~/x") << QString();
        QTest::newRow("dots in a name") << QStringLiteral("a..b") << QStringLiteral("a..b");
    }
    void listaEntries()
    {
        QFETCH(QString, line);
        QFETCH(QString, entry);
        QCOMPARE(Setup::safeEntry(line), entry);
    }

    void freeSpace_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("refusal");
        const QString noSpace = QStringLiteral("A kiválasztott lemezen nincs elegendő hely a "
                                               "program telepítésére. Válasszon másik lemezt.");
        // The required size is the third argument of freeSpaceRefusal: equal free space passes,
        // one byte less gives the shortage text.
        QTest::newRow("exactly enough") << true << qint64(108072312) << QString();
        QTest::newRow("one byte short") << true << qint64(108072311) << noSpace;
        // Zero free bytes gives a text of its own, and an unreadable disk a third one, whatever
        // byte count comes with it.
        QTest::newRow("full") << true << qint64(0)
                              << QStringLiteral("A kiválasztott lemezre nem lehet telepíteni. "
                                                "Válasszon másik lemezt.");
        QTest::newRow("unreadable") << false << qint64(500000000)
                                    << QStringLiteral("A kiválasztott lemezre nem lehet "
                                                      "telepíteni. Kérem, válasszon másik lemezt.");
    }
    void freeSpace()
    {
        QFETCH(bool, readable);
        QFETCH(qint64, bytes);
        QFETCH(QString, refusal);
        QCOMPARE(Setup::freeSpaceRefusal(readable, bytes, 108072312), refusal);
    }

    void folderNaming()
    {
        // The product folder and a trailing "/" are appended; a choice ending in "/", or the root
        // itself, gives no double slash.
        QCOMPARE(Setup::targetFolderFor(QStringLiteral("/home/anna/Prg")),
                 QStringLiteral("/home/anna/Prg/Zembolite/"));
        QCOMPARE(Setup::targetFolderFor(QStringLiteral("/mnt/e/")),
                 QStringLiteral("/mnt/e/Zembolite/"));
        QCOMPARE(Setup::targetFolderFor(QStringLiteral("/")), QStringLiteral("/Zembolite/"));
    }

    // Over an existing file only what the program would miss is added, with what it reads
    // in its place; every line of the office stays, the file before is kept as .bak.
    void iniCompletesExisting_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after"); // empty: the file stays as it was
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("level");
        // The three backup lines added when missing; @H is replaced by the temporary home's path
        // in iniCompletesExisting.
        const QByteArray backups = "savepathday=@H/Zembolite_Ment\xc3\xa9s/Day\n"
                                   "savepathweek=@H/Zembolite_Ment\xc3\xa9s/Week\n"
                                   "savepathmonth=@H/Zembolite_Ment\xc3\xa9s/Month\n";
        // Every key present: after is empty, so the file must stay as it was and no .bak is made.
        QTest::newRow("nothing missing")
            << "# szerver\n[DATA]\nDBROOT=srv:/x/\nDBSAVPATH=/m/\n" + backups + "[LOG]\nLEVEL=2"
            << QByteArray() << "srv:/x/" << "2";
        // DBSAVPATH is missing, so it is added after DBROOT with DBROOT's value, followed by the
        // backup lines, all with the file's CR LF. The comment and [LOG] keep their place, and no
        // final line end is added.
        QTest::newRow("server root, windows line ends, no final line end")
            << QByteArray("[DATA]\r\nDBROOT=127.0.0.1:/srv/x/Haz.FDB\r\n; mentés\r\n"
                          "[LOG]\r\nLEVEL=2")
            << "[DATA]\r\nDBROOT=127.0.0.1:/srv/x/Haz.FDB\r\nDBSAVPATH=127.0.0.1:/srv/x/Haz.FDB\r\n"
                   + QByteArray(backups).replace("\n", "\r\n")
                   + "; mentés\r\n[LOG]\r\nLEVEL=2"
            << "127.0.0.1:/srv/x/Haz.FDB" << "2";
        // The program reads its own spelling only: the office's value is added in it.
        QTest::newRow("other spellings")
            << QByteArray("[Data]\ndbroot=/regi/\n[log]\nlevel=3\n[Memo]\nLeft=10\n")
            << "[Data]\ndbroot=/regi/\n[log]\nlevel=3\n[Memo]\nLeft=10\n\n[DATA]\n"
                   "DBROOT=/regi/\nDBSAVPATH=/regi/\n" + backups + "\n[LOG]\nLEVEL=3\n"
            << "/regi/" << "3";
    }
    void iniCompletesExisting()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QString, root);
        QFETCH(QString, level);
        // @H is replaced in both texts before the file is written.
        after.replace("@H", m_home.path().toUtf8());
        before.replace("@H", m_home.path().toUtf8());
        QTemporaryDir t;
        const QString path = t.filePath(QStringLiteral("zembolite.ini"));
        writeFile(path, before);
        const Setup::IniOutcome o = Setup::writeIni(t.path());
        QVERIFY(o.ok());
        // An empty after means the file must equal before byte for byte.
        QCOMPARE(readFile(path).toUtf8(), after.isEmpty() ? before : after);
        // A .bak exists exactly when the file was changed.
        QCOMPARE(QFile::exists(path + QStringLiteral(".bak")), !after.isEmpty());
        if (after.isEmpty()) {
            QCOMPARE(o.line(), QStringLiteral("Beállítások: a meglévő ") + path
                                   + QStringLiteral(" beállításait megtartotta, nem módosította."));
        } else {
            QCOMPARE(readFile(path + QStringLiteral(".bak")).toUtf8(), before);
            QVERIFY2(o.line().contains(QStringLiteral("beállításait megtartotta, csak a "
                                                      "hiányzókat pótolta (")),
                     qPrintable(o.line()));
            QVERIFY(o.line().endsWith(path + QStringLiteral(".bak.")));
        }
        // StartConfig then reads the result as the program does. savePath equals root except in
        // the first row, which sets DBSAVPATH itself, and savePathMonth ends up under the home
        // folder in each row, whether it was kept or added.
        const StartConfig c = StartConfig::read(path);
        QCOMPARE(c.root, root);
        QCOMPARE(c.savePath, root == QLatin1String("srv:/x/") ? QStringLiteral("/m/") : root);
        QCOMPARE(c.logLevel, level);
        QCOMPARE(c.savePathMonth, m_home.path() + QStringLiteral("/Zembolite_Mentés/Month"));
    }

    // A file the installer cannot read for sure is left byte for byte, and the end says so.
    void iniUnparsableStays_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("a line of no kind") << QByteArray("[DATA]\nDBROOT=srv:/x/\nszerver\n");
        QTest::newRow("unclosed section") << QByteArray("[DATA\nDBROOT=srv:/x/\n");
        QTest::newRow("a value over two lines") << QByteArray("[DATA]\nDBROOT=\"srv:\n/x/\"\n");
        // Bytes that are not valid UTF-8 count as unreadable too.
        QTest::newRow("not UTF-8") << QByteArray("[DATA]\nsavepathday=C:\\Ment\xe9s\\Day\n");
    }
    void iniUnparsableStays()
    {
        QFETCH(QByteArray, text);
        QTemporaryDir t;
        const QString path = t.filePath(QStringLiteral("zembolite.ini"));
        writeFile(path, text);
        const Setup::IniOutcome o = Setup::writeIni(t.path());
        QVERIFY(!o.ok());
        QCOMPARE(o.line(), QStringLiteral("Beállítások: a meglévő ") + path
                               + QStringLiteral(" nem értelmezhető, ezért változatlanul hagyta. "
                                                "Kérem, ellenőrizze a fájlt!"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes on disk are exactly the ones written, and no .bak is left beside them.
        QCOMPARE(f.readAll(), text);
        QVERIFY(!QFile::exists(path + QStringLiteral(".bak")));
    }

    // A blank line is skipped; a line leaving the target folder fails as its line and the
    // user is asked whether to go on. Going on copies the rest, but a failed copy ends the
    // installation there: no ini, no launchers, "A telepítés sikertelen!".
    void listaWithBlankAndParentLines()
    {
        QTemporaryDir media;
        QTemporaryDir target;
        // The program, a blank line, a parent path and the database; x is created beside the media
        // so the parent line would reach a real file.
        makeMedia(media.path(), "zembolite\n\n../x\ndata/Haz.FDB\n");
        writeFile(media.path() + QStringLiteral("/x"), "kívül");
        Setup::Installer inst;
        inst.setupDir = media.path();
        inst.targetDir = target.path() + QStringLiteral("/Zembolite/");
        QStringList log;
        QList<int> progress;
        const Setup::Installer::Result r = inst.run(recordingUi(log, progress, true));
        // Two lines are copied and one is refused.
        QCOMPARE(r.files, 2);
        QCOMPARE(r.failed, 1);
        QVERIFY(!r.success());
        // One progress step for each of the three non-blank lines: 100 / 3 truncates to 33, so the
        // last step is 99, not 100.
        QCOMPARE(progress, (QList<int>{33, 66, 99}));
        // Exactly the error for the line, then the question answered with yes.
        QCOMPARE(log.size(), 2);
        QVERIFY(log[0].startsWith(QStringLiteral("error: A lista.txt ../x sora")));
        QCOMPARE(log[1], QStringLiteral("question: Folytatja a Zembolite szoftver telepítését?"));
        // Nothing was written outside the target.
        QVERIFY(!QFile::exists(target.path() + QStringLiteral("/x")));
        QVERIFY(QFile::exists(target.path() + QStringLiteral("/Zembolite/data/Haz.FDB")));
        QVERIFY(!QFile::exists(inst.targetDir + QStringLiteral("zembolite.ini")));
        QVERIFY(!QFile::exists(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                               + QStringLiteral("/Zembolite.desktop")));
        QCOMPARE(Setup::summaryText(r), QStringLiteral("A telepítés sikertelen!"));

        // Stopping at the failed line ends the installation there.
        QTemporaryDir target2;
        inst.targetDir = target2.path() + QStringLiteral("/Zembolite/");
        log.clear();
        // Answering no sets stopped; only the program line was copied by then.
        const Setup::Installer::Result s = inst.run(recordingUi(log, progress, false));
        QVERIFY(s.stopped);
        QCOMPARE(s.files, 1);
        QVERIFY(!QFile::exists(inst.targetDir + QStringLiteral("zembolite.ini")));
        QCOMPARE(Setup::summaryText(s), QStringLiteral("A telepítés sikertelen!"));
    }

    // Without the engine: the packages are named, then the engine is looked for again; a
    // user who declines both questions stays on the first page.
    void engineMissing_data()
    {
        QTest::addColumn<bool>("installNow");
        QTest::addColumn<bool>("foundAfter");
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<int>("page");
        QTest::newRow("installed meanwhile") << true << true << false << 1;
        QTest::newRow("declined, then goes on") << false << false << true << 1;
        QTest::newRow("declined twice") << false << false << false << 0;
    }
    void engineMissing()
    {
        QFETCH(bool, installNow);
        QFETCH(bool, foundAfter);
        QFETCH(bool, goOn);
        QFETCH(int, page);
        QTemporaryDir media;
        makeMedia(media.path(), "zembolite\n");
        int probes = 0;
        // Counts its calls: the first always reports no engine and later ones report foundAfter,
        // so the look after the package message decides.
        Setup::setEngineProbe([&] { return ++probes > 1 && foundAfter; });
        Setup::TfrmMain w(media.path());
        // Queued in order: first the answer to installing now, then the one to going on.
        Dialogs::pushAnswer(installNow);
        Dialogs::pushAnswer(goOn);
        w.tovabb->click();
        // Cleared so later tests do not call this lambda, whose captured locals end with this
        // function.
        Setup::setEngineProbe(nullptr);
        // Page 0 only when both answers are no.
        QCOMPARE(w.page(), page);
        const QStringList shown = Dialogs::shown();
        QCOMPARE(shown.value(0), QStringLiteral("question: Az adatbázis szerver nincs "
                                                "telepítette. Akarja telepíteni most?"));
        QVERIFY2(shown.value(1).contains(Setup::enginePackages()), qPrintable(shown.join('\n')));
        // The third dialog, asking whether to go on, appears only when the engine is still
        // missing.
        QCOMPARE(shown.size(), foundAfter ? 2 : 3);
        if (!foundAfter)
            QCOMPARE(shown.value(2),
                     QStringLiteral("question: Biztosan szeretné folytatni a telepítést?"));
    }

    void missingMediaText()
    {
        QTemporaryDir media;
        // With only memo.txt and one header on the media, the constructor reports an I/O error and
        // hides tovabb, so the user cannot go on.
        writeFile(media.path() + QStringLiteral("/memo.txt"), "[1]\n");
        Setup::TfrmMain w(media.path());
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("error: I/O hiba történt a memo.txt fájl használatakor!")});
        QVERIFY(w.tovabb->isHidden());
    }

    // One installation as a user runs it: pages, the folder choice, the files (the
    // read-only program installed writable), the ini the program reads and the launchers.
    void installThroughTheWindow()
    {
        QTemporaryDir media;
        QTemporaryDir place;
        makeMedia(media.path(), "zembolite\ndata/Haz.FDB");
        // Kept to check later that installing leaves the working directory unchanged.
        const QString cwd = QDir::currentPath();

        Setup::TfrmMain w(media.path());
        w.show();
        // Shown and exposed, so the clicks act on a visible window.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The welcome is the third to fifth sections of makeMedia's memo; Memo2 holds the license
        // text.
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("Harmadik\nNegyedik\nÖtödik\n"));
        QCOMPARE(w.Memo2->toPlainText(), QStringLiteral("Licenc szöveg\n"));
        // The first page has no way back.
        QVERIFY(w.vissza->isHidden());
        if (!Setup::engineInstalled())
            Dialogs::pushAnswer(false), Dialogs::pushAnswer(true);
        w.tovabb->click();
        QCOMPARE(w.page(), 1);
        // tovabb stays disabled until the agreement is ticked.
        QVERIFY(!w.tovabb->isEnabled());
        w.CheckBox1->click();
        QVERIFY(w.tovabb->isEnabled());
        w.tovabb->click();
        QCOMPARE(w.page(), 2);
        QCOMPARE(w.tovabb->text(), QStringLiteral("&Telepítés"));
        // Back to the agreement: the box stays ticked, "Tovább" waits for a click.
        w.vissza->click();
        QCOMPARE(w.page(), 1);
        QVERIFY(w.CheckBox1->isChecked());
        QVERIFY(!w.tovabb->isEnabled());
        // Unticked and ticked again, which enables tovabb.
        w.CheckBox1->click();
        w.CheckBox1->click();
        QVERIFY(w.tovabb->isEnabled());
        w.tovabb->click();

        // The default target is the product folder under the temporary home.
        QCOMPARE(w.Edit1->text(), m_home.path() + QStringLiteral("/Zembolite/"));
        // Two names are queued: the folder that does not exist is not taken, and the final text
        // comes from the second name with the product folder appended.
        Dialogs::pushFileName(place.path() + QStringLiteral("/nincs ilyen"));
        Dialogs::pushFileName(place.path());
        w.modosit->click();
        const QString t = place.path() + QStringLiteral("/Zembolite/");
        QCOMPARE(w.Edit1->text(), t);
        // Cleared so lastShown below is the end message of the installation.
        Dialogs::clearShown();

        w.tovabb->click();
        // On the last page kilep, labelled to finish, is the only way on, and tovabb is hidden.
        QCOMPARE(w.page(), 3);
        QCOMPARE(w.kilep->text(), QStringLiteral("Befejezés"));
        QVERIFY(w.kilep->isEnabled());
        QVERIFY(w.tovabb->isHidden());
        QVERIFY2(Dialogs::lastShown().endsWith(QStringLiteral("Sikeresen telepítette a programot!")),
                 qPrintable(Dialogs::shown().join(QLatin1Char('\n'))));
        QCOMPARE(QDir::currentPath(), cwd);

        QCOMPARE(readFile(t + QStringLiteral("data/Haz.FDB")), QStringLiteral("adatbázis"));
        const QFile::Permissions perm = QFile::permissions(t + QStringLiteral("zembolite"));
        // The copied program gains the owner's write bit and keeps execute.
        QVERIFY(perm & QFile::WriteOwner);
        QVERIFY(perm & QFile::ExeOwner);
        const StartConfig c = StartConfig::read(t + QStringLiteral("zembolite.ini"));
        // root is the data folder with a trailing slash, and dataSourceFor adds the database file
        // name to it.
        QCOMPARE(c.root, t + QStringLiteral("data/"));
        QCOMPARE(dataSourceFor(c.root), t + QStringLiteral("data/Haz.FDB"));
        QCOMPARE(c.savePathDay, m_home.path() + QStringLiteral("/Zembolite_Mentés/Day"));

        const QString menu = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
                             + QStringLiteral("/Zembolite/");
        const QString desk = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // Both launcher folders lie under the temporary home, so nothing is written to the real
        // desktop.
        QVERIFY(menu.startsWith(m_home.path()));
        QVERIFY(desk.startsWith(m_home.path()));
        const QString launcher = readFile(menu + QStringLiteral("Zembolite.desktop"));
        // The Exec path is quoted, so a folder with spaces runs as one argument.
        QVERIFY2(launcher.contains(QStringLiteral("Exec=\"") + t + QStringLiteral("zembolite\"")),
                 qPrintable(launcher));
        QVERIFY(launcher.contains(QStringLiteral("Type=Application")));
        QVERIFY(QFile::exists(desk + QStringLiteral("/Zembolite.desktop")));
        // The media carry no manual: no launcher points to one.
        QVERIFY(!QFile::exists(desk + QStringLiteral("/Zembolite-Dokumentáció.desktop")));
        QVERIFY(!QFile::exists(menu + QStringLiteral("Zembolite-Dokumentáció.desktop")));
    }

    // Installed twice into one folder: the second run replaces the program and the manual
    // arrives, but the office's database with the row added in between and its settings
    // stay, and the end says so.
    void secondRunKeepsTheDatabase()
    {
        QTemporaryDir media;
        QTemporaryDir place;
        // realDatabase: the first installation places an engine database, which addGlobalRow then
        // opens.
        makeMedia(media.path(), "zembolite\ndata/Haz.FDB\n", true);
        const QString t = place.path() + QStringLiteral("/Zembolite/");
        QCOMPARE(installThroughWindow(media.path(), t), 3);
        QVERIFY2(Dialogs::lastShown().endsWith(kSuccess),
                 qPrintable(Dialogs::shown().join(QLatin1Char('\n'))));
        const QString db = t + QStringLiteral("data/Haz.FDB");
        // A row written between the two runs must survive the second one.
        addGlobalRow(db, QStringLiteral("első telepítés után"));

        // The media change: new program text, and a manual added to lista.txt.
        writeFile(media.path() + QStringLiteral("/Zembolite/zembolite"), "#!/bin/sh\n# 2\n");
        writeFile(media.path() + QStringLiteral("/Zembolite/Doc/manual.pdf"), "%PDF-1.4\n");
        writeFile(media.path() + QStringLiteral("/lista.txt"),
                  "zembolite\ndata/Haz.FDB\nDoc/manual.pdf\n");
        // The office moved to a server meanwhile: its settings survive the update.
        const QString ini = t + QStringLiteral("zembolite.ini");
        const QByteArray office = "; Az iroda a szerveren dolgozik\n[DATA]\n"
                                  "DBROOT=127.0.0.1:/srv/x/Haz.FDB\nsavepathday=/mnt/nap\n";
        writeFile(ini, office);
        // The second run must also reach page 3 over the existing folder.
        QCOMPARE(installThroughWindow(media.path(), t), 3);
        const QString end = Dialogs::lastShown();
        QVERIFY2(end.contains(QStringLiteral("Beállítások: a meglévő ") + ini
                              + QStringLiteral(" beállításait megtartotta")),
                 qPrintable(end));
        // The office's text stays at the start with the additions after it, and its old content is
        // in .bak.
        QVERIFY(readFile(ini).toUtf8().startsWith(office));
        QCOMPARE(readFile(ini + QStringLiteral(".bak")).toUtf8(), office);
        const StartConfig c = StartConfig::read(ini);
        QCOMPARE(c.root, QStringLiteral("127.0.0.1:/srv/x/Haz.FDB"));
        // DBSAVPATH, missing from the office's file, is taken from DBROOT; savepathday keeps the
        // office's value.
        QCOMPARE(c.savePath, c.root);
        QCOMPARE(c.savePathDay, QStringLiteral("/mnt/nap"));
        QVERIFY2(end.contains(QStringLiteral("Megtartva: ") + db
                              + QStringLiteral(" (a meglévő adatokat nem írta felül")),
                 qPrintable(end));
        // Two files copied, the program and the manual; the kept database is not counted.
        QVERIFY(end.contains(QStringLiteral("Programfájlok: 2 fájl átmásolva.")));
        QVERIFY(end.endsWith(kSuccess));
        QCOMPARE(readFile(t + QStringLiteral("zembolite")), QStringLiteral("#!/bin/sh\n# 2\n"));
        QCOMPARE(globalRow(db), QStringLiteral("első telepítés után"));
        const QString desk = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // The manual's launcher appears only now that the media carry one.
        QVERIFY(readFile(desk + QStringLiteral("/Zembolite-Dokumentáció.desktop"))
                    .contains(QStringLiteral("Doc/manual.pdf")));
    }

    // The check counts the media's files it copies, the database only where none is kept.
    void freeSpaceCountsWhatItCopies()
    {
        QTemporaryDir media;
        QTemporaryDir place;
        makeMedia(media.path(), "zembolite\ndata/Haz.FDB\n");
        // Enlarged to 300000 bytes so its share of the total is unmistakable.
        writeFile(media.path() + QStringLiteral("/Zembolite/data/Haz.FDB"),
                  QByteArray(300000, 'x'));
        const QString t = place.path() + QStringLiteral("/Zembolite/");
        Setup::Installer inst;
        inst.setupDir = media.path();
        inst.targetDir = t;
        QList<Setup::Installer::Item> items;
        QVERIFY(inst.items(&items));
        // On a fresh target need is the program's size plus 300000.
        const qint64 need = Setup::Installer::bytesToCopy(items);
        QCOMPARE(need, QFileInfo(media.path() + QStringLiteral("/Zembolite/zembolite")).size()
                           + 300000);

        // One byte short: the window stays on its page and nothing is copied.
        const auto free = [need](const QString&) { return need - 1; };
        // With need - 1 bytes free the window stays on page 2 with a single warning, and the
        // target folder is not even created.
        QCOMPARE(installThroughWindow(media.path(), t, free), 2);
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("warning: A kiválasztott lemezen nincs elegendő hely "
                                            "a program telepítésére. Válasszon másik lemezt.")});
        QVERIFY(!QFileInfo::exists(t));
        // The folder choice applies the same figure.
        {
            // A fresh window applies the same check when a folder is chosen: need - 1 keeps the
            // old text, exactly need takes the new folder.
            Setup::TfrmMain w(media.path());
            w.FreeSpace = free;
            const QString before = w.Edit1->text();
            Dialogs::clearShown();
            Dialogs::pushFileName(place.path());
            w.modosit->click();
            QCOMPARE(w.Edit1->text(), before);
            QVERIFY(Dialogs::lastShown().contains(QStringLiteral("nincs elegendő hely")));
            w.FreeSpace = [need](const QString&) { return need; };
            Dialogs::pushFileName(place.path());
            w.modosit->click();
            QCOMPARE(w.Edit1->text(), t);
        }
        // With exactly need free the run copies; no question arises, so goOn false is never used.
        inst.freeSpace = [need](const QString&) { return need; };
        QStringList log;
        QList<int> progress;
        QVERIFY(inst.run(recordingUi(log, progress, false)).copied);

        // Over the installation the kept database needs no room.
        QVERIFY(inst.items(&items));
        QCOMPARE(Setup::Installer::bytesToCopy(items),
                 QFileInfo(media.path() + QStringLiteral("/Zembolite/zembolite")).size());
    }

    // While a process has the installed database open, or runs the installed program, the
    // wizard stays on its page and says who uses it; nothing is copied.
    void refusedWhileInUse_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("attached through the engine in this process") << "engine";
        QTest::newRow("open in another process") << "open";
        QTest::newRow("the installed program running") << "program";
    }
    void refusedWhileInUse()
    {
        QFETCH(QString, user);
        QTemporaryDir media;
        QTemporaryDir place;
        // realDatabase, so the installed file can be attached through the engine.
        makeMedia(media.path(), "zembolite\ndata/Haz.FDB\n", true);
        // A program that stays running as long as the test wants.
        QFile::remove(media.path() + QStringLiteral("/Zembolite/zembolite"));
        // /bin/sleep as the installed program, so running it with 60 keeps a process whose
        // executable is the installed file.
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"),
                            media.path() + QStringLiteral("/Zembolite/zembolite")));
        const QString t = place.path() + QStringLiteral("/Zembolite/");
        // The first installation must succeed before the in-use cases.
        QCOMPARE(installThroughWindow(media.path(), t), 3);
        const QString db = t + QStringLiteral("data/Haz.FDB");
        addGlobalRow(db, QStringLiteral("megmarad"));

        QProcess other;
        QString who;
        // This process attaches the database through Session; the warning must name this process's
        // id in parentheses.
        if (user == QLatin1String("engine")) {
            Session::conn().open(db, dbUser(), dbPassword());
            who = QStringLiteral("(%1)").arg(QCoreApplication::applicationPid());
        } else {
            // sleep gets the database as its standard input, so another process holds the file
            // open.
            if (user == QLatin1String("open"))
                other.setStandardInputFile(db);
            // For "program" the installed copy of sleep runs instead.
            other.start(user == QLatin1String("open") ? QStringLiteral("/bin/sleep")
                                                      : t + QStringLiteral("zembolite"),
                        {QStringLiteral("60")});
            QVERIFY(other.waitForStarted());
            who = QStringLiteral("(%1)").arg(other.processId());
        }
        const QByteArray program = readFile(t + QStringLiteral("zembolite")).toLatin1();
        // The window refuses on page 2; its warning names the process id and asks the user to
        // leave the program.
        QCOMPARE(installThroughWindow(media.path(), t), 2);
        const QString shown = Dialogs::shown().join(QLatin1Char('\n'));
        QVERIFY2(shown.startsWith(QStringLiteral("warning: A ")) && shown.contains(who)
                     && shown.contains(QStringLiteral("Lépjen ki a Zembolite programból")),
                 qPrintable(shown));
        // The installer itself refuses too, when the window's check is passed by.
        Setup::Installer inst;
        inst.setupDir = media.path();
        inst.targetDir = t;
        QStringList log;
        QList<int> progress;
        const Setup::Installer::Result r = inst.run(recordingUi(log, progress, true));
        QVERIFY(r.refused);
        QCOMPARE(Setup::summaryText(r), QStringLiteral("A telepítés sikertelen!"));
        // Refused before any copy: no progress at all.
        QCOMPARE(progress, QList<int>());

        // The user is released, and a killed process is waited for so it is gone before the next
        // installation.
        if (user == QLatin1String("engine")) {
            Session::conn().close();
        } else {
            other.kill();
            other.waitForFinished();
        }
        // Now the installation succeeds and the row written earlier is still there.
        QCOMPARE(installThroughWindow(media.path(), t), 3);
        QVERIFY(Dialogs::lastShown().endsWith(kSuccess));
        QCOMPARE(globalRow(db), QStringLiteral("megmarad"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstSetupWizard)
#include "tst_setupwizard.moc"
