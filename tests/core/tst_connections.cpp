/*
 * Tests the two connection setups: separate processes sharing one embedded database file, and a
 * Firebird server reached over TCP on 127.0.0.1. Settings the program reads at start ([DATA]
 * DBROOT and CACHEPAGES in AppDirs::iniPath()) are written before a connection is opened or a Tdm
 * is created. Server tests skip when no Firebird server is installed, and open the database file
 * to other users so the server process can open it.
 */
#include "core/aktctx.h"
#include "core/appdirs.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "tests/support/fbserver.h"
#include "tests/support/testdb.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// The two ways offices run the program: several instances on one machine sharing the
// embedded engine's file, and a Firebird server reached over the network.
class TstConnections : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void twoProcessesShareOneEmbeddedDatabase()
    {
        TestDb db;
        QProcess other; // a second program on the same file, through the same engine settings
        other.setProcessChannelMode(QProcess::MergedChannels);
        // isql-fb gets only the file path, so it attaches through the same embedded engine as this
        // process.
        other.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), dbUser(), QStringLiteral("-q"), db.path()});
        QVERIFY(other.waitForStarted());
        other.write("insert into \"GLOBAL\" (nev, ertek) values ('masik', 'folyamat'); commit;\n");
        // Polls for up to 10 s until this process sees the row the other process committed.
        QTRY_COMPARE_WITH_TIMEOUT(Session::conn().scalar(
            QStringLiteral("select count(*) from \"GLOBAL\" where nev = 'masik'")).toInt(), 1, 10000);
        // isql finds this row from a new transaction, so exec must have committed it.
        Session::conn().exec(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('elso', 'x')"));
        // isql reads in a snapshot: a new transaction sees the other program's row.
        other.write("commit; select 'DB=' || count(*) from \"GLOBAL\" where nev = 'elso';\n");
        QByteArray out;
        // Output is accumulated across polls because readAll may return it in pieces; "DB=1" is
        // isql's count of this process's row.
        QTRY_VERIFY_WITH_TIMEOUT((out += other.readAll()).contains("DB=1"), 10000);
        other.write("quit;\n");
        other.closeWriteChannel();
        // quit and a closed stdin end isql; the wait makes sure it exits before the test returns.
        QVERIFY(other.waitForFinished(10000));
    }

    // The engine keeps the page cache of [DATA] CACHEPAGES (8192 pages without it), the
    // embedded engine and a server of its own alike; the engine's defaults are 256 and 2048.
    void engineKeepsThePageCacheOfTheSetting_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("pages");
        // The ini file is written only for rows with a setting, so the default rows check the
        // value used without CACHEPAGES.
        QTest::newRow("embedded, default") << false << QString() << 8192;
        QTest::newRow("server, default") << true << QString() << 8192;
        QTest::newRow("server, set") << true << QStringLiteral("3000") << 3000;
    }
    void engineKeepsThePageCacheOfTheSetting()
    {
        QFETCH(bool, server);
        QFETCH(QString, setting);
        QFETCH(int, pages);
        const QString buffers = QStringLiteral("select MON$PAGE_BUFFERS from MON$DATABASE");
        if (!server) {
            TestDb db;
            QCOMPARE(Session::conn().scalar(buffers).toInt(), pages);
            return;
        }
        if (!FirebirdServer::installed())
            QSKIP("no Firebird server installed");
        // The file is created but not opened here; the connection goes through the server's data
        // source instead.
        TestDb db(TestDb::New, false);
        QFile::setPermissions(db.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                             QFile::WriteOther);
        // The setting is written before the server starts and before the attachment is opened.
        if (!setting.isEmpty())
            QSettings(AppDirs::iniPath(), QSettings::IniFormat)
                .setValue(QStringLiteral("DATA/CACHEPAGES"), setting);
        FirebirdServer fb;
        QVERIFY2(fb.start(), qPrintable(fb.error()));
        Session::conn().open(fb.dataSource(db.path()), dbUser(), dbPassword());
        QCOMPARE(Session::conn().scalar(buffers).toInt(), pages);
        // Closed so the next data row starts with no connection open.
        Session::conn().close();
    }

    void startsOnAFirebirdServer()
    {
        if (!FirebirdServer::installed())
            QSKIP("no Firebird server installed");
        FirebirdServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        const QString port = server.port();

        TestDb db(TestDb::New, false);
        QFile::setPermissions(db.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
        {
            QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
            // DBROOT is host/port:directory/; the program appends its file name, which the check
            // below expects to be Haz.FDB.
            ini.setValue(QStringLiteral("DATA/DBROOT"), QStringLiteral("127.0.0.1/") + port + QLatin1Char(':') + db.dir() + QLatin1Char('/'));
        }
        Tdm::setInstanceName(QStringLiteral("no-such-program-name"));
        bool started = false;
        QString lastError;
        for (int i = 0; i < 50; ++i) { // the server needs a moment to listen
            try {
                Session::conn().open(QStringLiteral("127.0.0.1/") + port + QLatin1Char(':') + db.path(), dbUser(), dbPassword());
                break;
            } catch (const DbError& e) {
                lastError = e.serverText();
                QThread::msleep(200);
            }
        }
        QVERIFY2(Session::conn().isOpen(), qPrintable(lastError));
        // Closed again so DataModuleCreate opens its own connection from DBROOT.
        Session::conn().close();
        {
            Dialogs::clearShown();
            Tdm tdm;
            tdm.DataModuleCreate({QStringLiteral("-NOUPDATE")});
            // StartFailed tells whether DataModuleCreate could start; its dialogs are kept for the
            // final message.
            started = !tdm.StartFailed;
            if (started) {
                QCOMPARE(tdm.DbPath, QStringLiteral("127.0.0.1/") + port + QLatin1Char(':') + db.dir() + QStringLiteral("/Haz.FDB"));
                QVERIFY(Session::conn().isOpen());
                // A non-ASCII value written and read back through the server checks the text
                // encoding of the connection.
                Session::conn().exec(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('szerver', 'ő')"));
                QCOMPARE(globalValue(QStringLiteral("szerver")), QStringLiteral("ő"));
            }
        }
        // The connection is closed and the server stopped before the verdict, so a failed start
        // still cleans up; the dialogs shown during start explain the failure.
        Session::conn().close();
        server.stop();
        QVERIFY2(started, qPrintable(Dialogs::shown().join('\n')));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstConnections)
#include "tst_connections.moc"
