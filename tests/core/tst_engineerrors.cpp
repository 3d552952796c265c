/*
 * Checks how database engine failures are classified and turned into what the user reads. Each raw
 * engine text maps to a DbErrorKind. The user text starts with the fixed line for that kind,
 * followed by the engine's own lines joined by " / ". realOpenFailures causes real open failures
 * through Session::conn().open and inspects the DbError it throws: a junk file, a missing file, a
 * refused port, an unresolvable host, and bad credentials against a started local server. The
 * reconnect offer is checked through the recorded dialog transcript, with a queued answer.
 */
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/reconnect.h"
#include "core/session.h"
#include "tests/support/fbserver.h"
#include "tests/support/testdb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The failures of the machine, the file, the network and the login reach the user with a Hungarian line
// first (what happened, what to do); the engine's own text follows on a line of its own.
class TstEngineErrors : public QObject
{
    Q_OBJECT

    static QString firstLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0); }

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Dialogs records every dialog it shows, so clearing it before each test function keeps
    // shown() limited to what that test produced.
    void init() { Dialogs::clearShown(); }

    // Each row puts the telling phrase among extra context, such as a procedure position, a path
    // or a host, and the kind must still come out right.
    void engineTextsToHungarian_data()
    {
        QTest::addColumn<QString>("driverText");
        QTest::addColumn<int>("kind");
        QTest::newRow("full disk in a procedure")
            << "I/O error during \"write\" operation for file \"/data/Haz.FDB\" - Error while "
               "trying to write to file - No space left on device - At procedure "
               "'KARTON_INSERT' line: 42, col: 5"
            << int(DbErrorKind::DiskFull);
        QTest::newRow("lock folder of the engine's group")
            << "operating system directive access failed - Permission denied - /tmp/firebird/"
            << int(DbErrorKind::NoPermission);
        QTest::newRow("read-only database file")
            << "no permission for read-write access to database /data/Haz.FDB"
            << int(DbErrorKind::NoPermission);
        QTest::newRow("not a database")
            << "file /data/Haz.FDB is not a valid database" << int(DbErrorKind::NotADatabase);
        QTest::newRow("missing file")
            << "I/O error during \"open\" operation for file \"/data/Haz.GDB\" - Error while "
               "trying to open file - No such file or directory"
            << int(DbErrorKind::FileMissing);
        QTest::newRow("server not reachable")
            << "Unable to complete network request to host \"10.0.0.9\". - Failed to "
               "establish a connection. - Connection refused"
            << int(DbErrorKind::HostUnreachable);
    }
    void engineTextsToHungarian()
    {
        QFETCH(QString, driverText);
        QFETCH(int, kind);
        // The column holds the kind as an int, so both sides are compared as plain ints.
        QCOMPARE(int(dbErrorKind(driverText)), kind);
        const QString shown = DbError(driverText).userText();
        const QString line = dbFailureLine(DbErrorKind(kind));
        // An empty expected line would let the first-line comparison pass for any text that begins
        // with a newline, so a non-empty line is required first.
        QVERIFY(!line.isEmpty());
        QCOMPARE(firstLine(shown), line);
        // The engine's lines below it, on one line.
        QCOMPARE(shown.section(QLatin1Char('\n'), 1),
                 dbMessageLines(driverText).join(QStringLiteral(" / ")));
    }

    // A broken connection keeps its one text: the offer to reconnect says what to do.
    void brokenConnectionKeepsItsText()
    {
        const QString t = QStringLiteral("Unable to complete network request to host "
                                         "\"127.0.0.1\". - Error reading data from the "
                                         "connection.");
        // A lost connection is handled differently: userText is the fixed line alone, with no
        // engine line appended, while dbFailureText still begins with that same line.
        QCOMPARE(dbErrorKind(t), DbErrorKind::ConnectionLost);
        QCOMPARE(DbError(t).userText(), QString::fromUtf8(kConnectionLost));
        QCOMPARE(firstLine(dbFailureText(t)), QString::fromUtf8(kConnectionLost));
    }

    // What the engine itself says when the file is not a database, is missing, the server
    // does not answer, or it refuses the password.
    void realOpenFailures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("line"); // the Hungarian line the user reads first
        // The engine's line below it, where it does not name a temporary file or the
        // resolver's words: the whole text shown is compared.
        QTest::addColumn<QString>("engine");
        // The expected first lines are spelled out in full, so any change of wording in the
        // program's table fails here.
        const QString notADatabase = QString::fromUtf8(
            "A megadott fájl nem adatbázis, vagy megsérült: ellenőrizze a zembolite.ini [DATA] "
            "DBROOT beállítását, vagy töltse vissza az adatbázist egy mentésből.");
        const QString noFile = QString::fromUtf8(
            "Az adatbázis-fájl nem található: ellenőrizze a zembolite.ini [DATA] DBROOT "
            "beállítását.");
        const QString noServer = QString::fromUtf8(
            "Az adatbázis-kiszolgáló nem érhető el: ellenőrizze, hogy a kiszolgáló gép be van-e "
            "kapcsolva és elérhető-e a hálózaton, majd próbálja újra.");
        const QString loginRefused = QString::fromUtf8(
            "Az adatbázis-kiszolgáló nem fogadta el az adatbázis felhasználónevét vagy "
            "jelszavát: ellenőrizze a zembolite.ini [DATA] DBPASSWORD beállítását.");
        const QString noLogin = QStringLiteral("Your user name and password are not defined. Ask "
                                               "your database administrator to set up a Firebird "
                                               "login.");
        // "what" selects how realOpenFailures provokes the failure; an empty engine column means
        // only the first line of the user text is compared.
        QTest::newRow("a text file")
            << "text" << int(DbErrorKind::NotADatabase) << notADatabase << QString();
        QTest::newRow("no file") << "missing" << int(DbErrorKind::FileMissing) << noFile
                                 << QString();
        QTest::newRow("no server on the port")
            << "refused" << int(DbErrorKind::HostUnreachable) << noServer << QString();
        QTest::newRow("unknown server name")
            << "unknown" << int(DbErrorKind::HostUnreachable) << noServer << QString();
        QTest::newRow("wrong password")
            << "wrong" << int(DbErrorKind::LoginRefused) << loginRefused << noLogin;
        QTest::newRow("no password")
            << "nopassword" << int(DbErrorKind::LoginRefused) << loginRefused << noLogin;
    }
    void realOpenFailures()
    {
        QFETCH(QString, what);
        QFETCH(int, kind);
        QFETCH(QString, line);
        QFETCH(QString, engine);
        // The temporary folder is new on every run, so the "missing" row simply never creates
        // Haz.FDB in it.
        QTemporaryDir dir;
        QString source = dir.filePath(QStringLiteral("Haz.FDB"));
        QString password = dbPassword();
        std::unique_ptr<TestDb> served;
        FirebirdServer server;
        // The login rows need a running server and a fresh TestDb served by it; without an
        // installed server the row is skipped, not failed.
        if (what == QLatin1String("wrong") || what == QLatin1String("nopassword")) {
            if (!FirebirdServer::installed())
                QSKIP("no Firebird server installed");
            QVERIFY2(server.start(), qPrintable(server.error()));
            served = std::make_unique<TestDb>(TestDb::New, false);
            source = server.dataSource(served->path());
            // "wrong" sends a deliberately bad password, and "nopassword" sends an empty one.
            password = what == QLatin1String("wrong") ? QStringLiteral("Rossz-Jelszo-7") : QString();
        } else if (what == QLatin1String("text")) {
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 20000 bytes of 'x' make a file that exists but is no database, so the expected kind
            // is NotADatabase rather than FileMissing.
            f.write(QByteArray(20000, 'x'));
        } else if (what == QLatin1String("refused")) {
            source = QStringLiteral("127.0.0.1/1:") + source; // nothing listens on port 1
        } else if (what == QLatin1String("unknown")) {
            // A refused port and an unknown host name both lead to HostUnreachable and the same
            // first line.
            source = QStringLiteral("zembolite-nincs.invalid:") + source; // never resolves
        }
        try {
            // Every row must fail to open; reaching QFAIL means the open succeeded. Only DbError
            // is caught, so any other exception type fails the test.
            Session::conn().open(source, dbUser(), password);
            QFAIL("opened");
        } catch (const DbError& e) {
            // QVERIFY2 prints the engine text when the kind is wrong, so a misclassified message
            // can be seen in the failure.
            QVERIFY2(int(dbErrorKind(e.serverText())) == kind, qPrintable(e.serverText()));
            QCOMPARE(firstLine(e.userText()), line);
            if (!engine.isEmpty())
                QCOMPARE(e.userText(), line + QLatin1Char('\n') + engine);
            // Skipped for the empty password, since an empty string is contained in every text.
            if (!password.isEmpty())
                QVERIFY(!e.userText().contains(password) && !e.serverText().contains(password));
        }
    }

    // The offer to reconnect: Hungarian first, the engine's line below it.
    void reconnectOfferInHungarian()
    {
        // After the queued "yes", Session::conn() must be open again, so offer has reconnected by
        // the time it returns.
        TestDb db;
        Dialogs::pushAnswer(true); // "Újrakapcsolódás"
        Reconnect::offer(QStringLiteral("Error reading data from the connection."));
        // The transcript entry is the dialog kind, then the Hungarian line, the engine text, a
        // blank line and the question.
        QCOMPARE(Dialogs::shown(),
                 QStringList{QString::fromUtf8(
                     "question: Megszakadt a kapcsolat az adatbázissal.\nError reading data from "
                     "the connection.\n\nÚjrakapcsolódik az adatbázishoz, vagy kilép a "
                     "programból?")});
        QVERIFY(Session::conn().isOpen());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstEngineErrors)
#include "tst_engineerrors.moc"
