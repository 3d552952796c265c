// Accounts of the chart and journal-ledger rows take their new keys from one sequence. A
// database that reached the newest version while each had a sequence of its own (its keys
// already an account of one kind of books and a row of the other) gets the sequence once at a
// start, its version kept: from then on a new account's key is no row's and a new row's no
// account's. The program's own start runs these catch-ups, not only the tests.
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "schema/upgrade/dbrestructure.h"
#include "schema/upgrade/steptable.h"
#include "schema/upgrade/updlog.h"
#include "tests/support/basedata.h"
#include "tests/support/program.h"
#include "tests/support/testdb.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>

using namespace Upgrade;

namespace
{

void exec(const QString& sql)
{
    Session::conn().exec(sql);
}

// The keys that are a posting account and a journal-ledger row, beyond the day-one lists'.
QStringList keysOfBoth()
{
    return rows(QStringLiteral("select s.ID from SZREND s join ROVAT r on r.ID = s.ID "
                               "where s.FA = 0 and s.ID > 165 order by s.ID"));
}

bool sequencePresent()
{
    return Probe::of(generator(QStringLiteral("KONYVSZAMLA_ID_GEN"))).present(Session::conn());
}

// The database as the program before the shared sequence made it: each procedure drawing
// from a sequence of its own, where that program's day-one lists left them.
void madeTheOldWay()
{
    const ObjectTexts texts;
    for (const char* p : {"SZREND_INSERT", "ROVAT_INSERT"})
        exec(withVerb(texts.definition(proc(QLatin1String(p)), 1104), Verb::Alter));
    exec(QStringLiteral("DROP GENERATOR KONYVSZAMLA_ID_GEN"));
    exec(QStringLiteral("SET GENERATOR SZREND_ID_GEN TO 165"));
    exec(QStringLiteral("SET GENERATOR ROVAT_ID_GEN TO 210"));
}

// An office's own accounts (suppliers) and rows, added through the procedures.
QList<int> addAccounts(int n)
{
    QList<int> keys;
    for (int i = 1; i <= n; ++i)
        keys << newChartAccount(QStringLiteral("4549%1").arg(i, 2, 10, QLatin1Char('0')),
                                QStringLiteral("Szállító %1").arg(i));
    return keys;
}

} // namespace

class TstSharedKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        Dialogs::clearShown();
        QFile::remove(logPath());
    }

    // Forty accounts added the old way: the 36th to 40th took the keys of rows 32 to 35 and
    // 38. The catch-up keeps the version and moves no key; the next account and the next row
    // take keys that are in neither table. A new database has the sequence already: its
    // accounts never met a row, and the catch-up leaves it alone.
    void catchUpKeepsNewKeysApart_data()
    {
        QTest::addColumn<bool>("oldWay");
        QTest::addColumn<QStringList>("collided");
        QTest::newRow("made the old way") << true << QStringList{"201", "202", "203", "204", "205"};
        QTest::newRow("new") << false << QStringList();
    }
    void catchUpKeepsNewKeysApart()
    {
        QFETCH(bool, oldWay);
        QFETCH(QStringList, collided);
        TestDb t(TestDb::DayOne);
        if (oldWay)
            madeTheOldWay();
        addAccounts(40);
        QCOMPARE(keysOfBoth(), collided);
        QCOMPARE(sequencePresent(), !oldWay);

        DbRestructure::catchUp(UpgradeSteps::catchUps());
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1109"));
        QVERIFY(sequencePresent());
        QCOMPARE(QFile::exists(logPath()), oldWay);

        const int row = newLedgerRow(50, QStringLiteral("Lift"));
        const int account = newChartAccount(QStringLiteral("454999"), QStringLiteral("Új"));
        QVERIFY2(row > 210 && account > row,
                 qPrintable(QStringLiteral("%1 %2").arg(row).arg(account)));
        QCOMPARE(keysOfBoth(), collided);

        // Once is enough: the next start finds the sequence.
        QFile::remove(logPath());
        DbRestructure::catchUp(UpgradeSteps::catchUps());
        QVERIFY(!QFile::exists(logPath()));
    }

    // The program started on a database at the newest version that lacks what the catch-ups
    // bring (the posting accounts' check and the shared sequence): its own start brings them,
    // with the version kept.
    void programStartCatchesUp()
    {
        const QString program = programPath();
        if (!QFile::exists(program))
            QSKIP("the program is not built");
        TestDb db(TestDb::DayOne);
        madeTheOldWay();
        for (const char* sql :
             {"DROP TRIGGER FKVKARTON_SZAMLA", "DROP PROCEDURE FIZETES_SZAMLA_HIBA",
              "DROP PROCEDURE KONYVSZAMLA_HIBA"})
            exec(QString::fromLatin1(sql));
        const auto present = [] {
            Session& s = Session::conn();
            return QStringList{
                Probe::trigger(QStringLiteral("FKVKARTON_SZAMLA"), QStringLiteral("FKVKARTON"))
                        .present(s)
                    ? "trigger"
                    : "",
                Probe::of(proc(QStringLiteral("KONYVSZAMLA_HIBA"))).present(s) ? "check" : "",
                sequencePresent() ? "sequence" : ""};
        };
        QCOMPARE(present(), (QStringList{"", "", ""}));
        QCOMPARE(Dialogs::shown(), QStringList());
        QProcess app;
        startProgram(app, db.dir(), QStringLiteral("zbkeys"));
        if (QTest::currentTestFailed())
            return;
        // The last work of the catch-ups: the row procedure draws from the shared sequence.
        const auto caughtUp = [] {
            return Session::conn()
                       .scalar(QStringLiteral(
                           "select count(*) from rdb$dependencies where rdb$dependent_name = "
                           "'ROVAT_INSERT' and rdb$depended_on_name = 'KONYVSZAMLA_ID_GEN'"))
                       .toInt() == 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(caughtUp() || app.state() != QProcess::Running, 60000);
        QCOMPARE(app.state(), QProcess::Running);
        // The first condominium's window waits for the user; the program ends as it does at
        // a logout, the database's only user.
        QTest::qWait(1000);
        db.close();
        ::kill(pid_t(app.processId()), SIGTERM);
        QVERIFY(app.waitForFinished(10000));
        QVERIFY2(app.readAll().contains("ending on request, modal window: TFrmTHazNew"),
                 "the program did not reach its first window");

        db.open();
        QCOMPARE(present(), (QStringList{"trigger", "check", "sequence"}));
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1109"));
        QVERIFY(newChartAccount(QStringLiteral("454999"), QStringLiteral("Új")) > 210);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstSharedKeys)
#include "tst_sharedkeys.moc"
