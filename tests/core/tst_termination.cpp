#include "core/controls/windowrules.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "schema/upgrade/dbrestructure.h"
#include "tests/support/basedata.h"
#include "tests/support/program.h"
#include "tests/support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>

namespace
{

// The attachments of the database other than the test's own.
int otherAttachments()
{
    return Session::conn()
        .scalar(QStringLiteral("select count(*) from mon$attachments "
                               "where mon$attachment_id <> current_connection "
                               "and mon$system_flag = 0"))
        .toInt();
}

// Runs isql on the database file with the given statements and waits for it.
void isql(const QString& path, const QByteArray& statements)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("isql-fb"),
            {QStringLiteral("-user"), dbUser(), QStringLiteral("-q"), path});
    QVERIFY(p.waitForStarted());
    p.write(statements + "\nquit;\n");
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(20000));
}

// The lines the program of process `pid` wrote into its log, in the test's own folders.
QByteArray logOf(qint64 pid)
{
    QFile f(qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/zembolite/zembolite.log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray mark = ' ' + QByteArray::number(pid) + ' ';
    QByteArray own;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.contains(mark))
            own += line + '\n';
    return own;
}

} // namespace

class TstTermination : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    // The desktop's logout, a shutdown or `kill` (SIGTERM), Ctrl+C (SIGINT) and a closed
    // terminal (SIGHUP) end the running program as its exit does.
    void signalEndsTheProgram_data()
    {
        QTest::addColumn<int>("sig");
        QTest::addColumn<bool>("upgrading"); // started on a database of version 1030
        QTest::addColumn<bool>("empty");     // no condominium: the first one's window is open
        const struct {
            const char* name;
            int sig;
        } signals_[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
        for (const auto& s : signals_) {
            QTest::addRow("%s, main window", s.name) << s.sig << false << false;
            QTest::addRow("%s, modal window", s.name) << s.sig << false << true;
        }
        QTest::newRow("SIGTERM during the upgrade") << int(SIGTERM) << true << false;
    }
    void signalEndsTheProgram()
    {
        QFETCH(int, sig);
        QFETCH(bool, upgrading);
        QFETCH(bool, empty);
        const QString program = programPath();
        if (!QFile::exists(program))
            QSKIP("the program is not built");
        TestDb db(upgrading ? TestDb::Base : TestDb::New);
        if (!empty)
            execAll({QStringLiteral("insert into THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_VEGE) "
                                    "values (1, 'H1', 'Ház 1', 0, '1899.12.30')")});
        QProcess app;
        startProgram(app, db.dir(), QStringLiteral("zbterm"));
        if (QTest::currentTestFailed())
            return;
        const qint64 pid = app.processId();
        if (upgrading) {
            // Attached to the database and upgrading it.
            QTRY_VERIFY_WITH_TIMEOUT(otherAttachments() > 0, 60000);
            QTest::qWait(300);
        } else {
            // Up: its log says so once its first window opens, however long the start took.
            const auto ready = [pid] { return logOf(pid).contains(" zb.app: ready, "); };
            QTRY_VERIFY_WITH_TIMEOUT(ready() || app.state() != QProcess::Running, 60000);
            QVERIFY2(ready(), logOf(pid).constData());
        }
        QCOMPARE(app.state(), QProcess::Running);
        // Still upgrading when the signal comes: the version is not the new one yet.
        if (upgrading)
            QVERIFY(globalValue(QStringLiteral("dbver")) != QStringLiteral("1109"));
        // As on an office desk, the program is the database's only user when it ends: the
        // engine's last detach is the one that used to hang.
        db.close();

        QElapsedTimer t;
        t.start();
        ::kill(pid_t(app.processId()), sig);
        // The watcher's fallback ends the program after 10 s, also with exit code 0: only
        // an end well before it is the program's own.
        QVERIFY2(app.waitForFinished(5000), "the program did not end within 5 s");
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        // The program tells what it was showing when the signal came: the first condominium's
        // modal window, or none over the main window.
        const QString told = QString::fromUtf8(app.readAll());
        const QString modal = empty ? QStringLiteral("TFrmTHazNew") : QStringLiteral("none");
        if (!upgrading)
            QVERIFY2(told.contains(QStringLiteral("ending on request, modal window: ") + modal),
                     qPrintable(told));

        // The database opens cleanly: no attachment left behind, no transaction in limbo,
        // and it takes a write.
        db.open();
        QCOMPARE(otherAttachments(), 0);
        QCOMPARE(Session::conn()
                     .scalar(QStringLiteral("select count(*) from rdb$transactions "
                                            "where rdb$transaction_state = 1"))
                     .toInt(),
                 0);
        if (!empty) {
            execAll({QStringLiteral("update THAZ set NEV = 'Ház egy' where ID = 1")});
            QCOMPARE(rows(QStringLiteral("select NEV from THAZ where ID = 1")),
                     QStringList{QStringLiteral("Ház egy")});
        } else {
            QCOMPARE(Session::conn().scalar(QStringLiteral("select count(*) from THAZ")).toInt(),
                     0);
        }
        // The program wrote its log into the test's own folders, not the user's.
        QVERIFY(qEnvironmentVariable("XDG_STATE_HOME")
                    .startsWith(qEnvironmentVariable("ZB_TEST_HOME")));
        const QByteArray logged = logOf(pid);
        QVERIFY(logged.contains("program started"));
        // Its start installed the window rules the tests' start installs.
        QVERIFY(!WindowRules::installed().isEmpty());
        QVERIFY2(logged.contains("window rules: " +
                                 WindowRules::installed().join(QStringLiteral(", ")).toUtf8()),
                 logged.constData());
        if (upgrading) {
            // The signal stopped it; the next start finishes the upgrade from where the
            // stopped one left it.
            QVERIFY(globalValue(QStringLiteral("dbver")) != QStringLiteral("1109"));
            DbRestructure::run(QStringLiteral("test"));
            QCOMPARE(Dialogs::shown(), QStringList());
            QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1109"));
        }
    }

    // A broken connection is told in Hungarian with the driver's text below it, with the offer
    // to reconnect; while it stays broken every action asks again and the windows' messages
    // are shown, so a failing save never goes unnoticed.
    void lostConnectionIsToldAtEveryAction()
    {
        TestDb db;
        Session& s = Session::conn();
        QStringList heard;
        Session::setConnectionLostHandler([&heard](const QString& text) {
            heard << text;
            Dialogs::yesNo(nullptr, QString::fromUtf8(kConnectionLost) + QLatin1Char('\n') + text);
        });
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from THAZ")).toInt(), 0);
        // Another program ends this attachment (as a server going away would).
        isql(db.path(), "delete from mon$attachments where mon$attachment_id <> current_connection "
                        "and mon$system_flag = 0; commit;");

        for (int i = 0; i < 3; ++i) {
            try {
                s.exec(QStringLiteral("update THAZ set NEV = NEV"));
                QFAIL("the statement ran on a broken connection");
            } catch (const DbError& e) {
                QCOMPARE(e.userText(), QString::fromUtf8(kConnectionLost));
                Dialogs::error(nullptr, e.userText()); // what a window does with it
            }
        }
        QVERIFY(s.connectionLost());
        QCOMPARE(heard.size(), 3);
        QVERIFY2(isConnectionLostText(heard.first()), qPrintable(heard.first()));
        QCOMPARE(Dialogs::shown().size(), 6);
        QVERIFY(Dialogs::shown().first().startsWith(
            QStringLiteral("question: ") + QString::fromUtf8(kConnectionLost) + QLatin1Char('\n')));
        QCOMPARE(Dialogs::shown().last(), QStringLiteral("error: ") + QString::fromUtf8(kConnectionLost));
        // A new connection works again.
        Session::setConnectionLostHandler({});
        db.close();
        db.open();
        QVERIFY(!s.connectionLost());
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from THAZ")).toInt(), 0);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstTermination)
#include "tst_termination.moc"
