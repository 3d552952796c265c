/*
 * Tests the database upgrade driver, which runs a chain of versioned steps over a test database
 * whose GLOBAL table holds dbver, prgver and the version parts. initTestCase writes the definition
 * texts of the test objects into a temporary folder laid out like schema/sql, and the steps'
 * operations read them from there. Steps built from mark operations append their version to
 * g_runs, so a test can see which steps ran and in what order. For each generation the tests check
 * what a failure does to the dialogs, the log, the version and the work already done. freshStart
 * clears g_runs, the recorded dialogs and the log before each test and before a second run within
 * one test.
 */
#include "core/appdirs.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "schema/upgrade/dbrestructure.h"
#include "schema/upgrade/steptable.h"
#include "schema/upgrade/updlog.h"
#include "tests/support/testdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Upgrade;

namespace
{

// The program version text that a run stores as prgver; the tests compare it as it stands.
const QString kApp = QStringLiteral("1.49.4 (build: 1106");

// Object files of the test steps, in the layout of schema/sql.
const QList<QPair<QString, QString>> kFiles = {
    {"tables/T_A.sql", "-- a test table\n"
                       "CREATE TABLE T_A (\n"
                       "    A INTEGER NOT NULL,\n"
                       "    B VARCHAR(10) DEFAULT 'x', -- since 1041\n"
                       "    C NUMERIC(10, 2),\n"
                       "    CONSTRAINT PK_T_A PRIMARY KEY (A)\n"
                       ");\n"},
    {"views/T_V1.sql", "CREATE VIEW T_V1 (A) AS SELECT A FROM T_A;\n"},
    // (A literal column of a view made over a UTF8 connection needs its cast: Firebird 3
    // would give it one character.)
    {"views/T_V2.sql", "CREATE OR ALTER VIEW T_V2 (A, B) AS\n"
                       "SELECT A, CAST('it''s' AS VARCHAR(10)) FROM T_A;\n"},
    {"procedures/T_P.sql", "CREATE PROCEDURE T_P (X INTEGER) RETURNS (Y INTEGER)\nAS\n"
                           "BEGIN\n  Y = X + 1;\n  SUSPEND;\nEND\n^\n"},
    {"procedures/T_P2.sql", "CREATE OR ALTER PROCEDURE T_P2 (X INTEGER)\nAS\nBEGIN\n"
                            "  EXCEPTION T_EXC;\nEND\n^\n"},
    {"triggers/T_A_AU.sql", "-- the pair's first\nCREATE TRIGGER T_A_AU FOR T_A\n"
                            "ACTIVE BEFORE UPDATE POSITION 0\nAS\nBEGIN\n"
                            "  IF (NEW.A < 0) THEN NEW.B = 'neg';\nEND\n^\n"},
    {"exceptions/T_EXC.sql", "CREATE EXCEPTION T_EXC 'Hibás teszt';\n"},
    {"indexes/T_IX.sql", "CREATE INDEX T_IX ON T_A (B);\n"},
    {"generators/T_GEN.sql", "CREATE GENERATOR T_GEN;\nSET GENERATOR T_GEN TO 7;\n"},
    {"seeds/T_SEED.sql", "-- since 1048\n"
                         "INSERT INTO \"GLOBAL\" (NEV, ERTEK) VALUES ('s1', '1');\n"
                         "INSERT INTO \"GLOBAL\" (NEV, ERTEK) VALUES ('s2', '1'); -- since 1049\n"
                         "INSERT INTO \"GLOBAL\" (NEV, ERTEK) VALUES ('s0', '1'); -- base only\n"},
};

// Versions of the mark operations that ran, in run order, as text; it is shared by all tests and
// emptied by freshStart.
QStringList g_runs;

// A step whose only work is to say that it ran (at the given version).
Op mark(int version)
{
    // atVersion ties the operation to its version. In recordedVersion a database at 1071 enters
    // the 1070/1071 step and skips the 1070 mark, so only the 1071 one runs.
    return Op::code(QStringLiteral("mark"),
                    [version](Session&) { g_runs << QString::number(version); })
        .atVersion(version);
}

// A generation A step with one mark. With a second version it gets a second mark at that version
// and also accepts that version, so a database standing at the second version can enter the step.
Step markStep(int version, const QString& parts, int second = 0)
{
    QList<Op> ops{mark(version)};
    if (second)
        ops << mark(second);
    Step s(version, Generation::A, parts, ops);
    if (second)
        s.alsoAccepts(second);
    return s;
}

// found, when given, tells whether the GLOBAL row exists at all, which an empty value alone cannot
// show.
QString global(const QString& name, bool* found = nullptr)
{
    return globalValue(name, found);
}

// Binds a QVariant so that tests can store a null or an empty text as well as a number.
void setDbver(const QVariant& v)
{
    Session::conn().exec(QStringLiteral("update \"GLOBAL\" set ertek = ? where nev = 'dbver'"),
                         {v});
}

// Returns the first value of the first row as an int, so it also serves for non-count scalars such
// as a procedure's output or a generator's value.
int count(const QString& sql, const QVariantList& binds = {})
{
    return Session::conn().scalar(sql, binds).toInt();
}

// Uses a table probe; the probes test shows that it also finds a view, so it serves for T_V1 and
// T_BASEV.
bool relationExists(const QString& name)
{
    return Probe::of(table(name)).present(Session::conn());
}

// The log's lines end in CRLF, so splitting leaves an empty last element, which is dropped. A log
// that does not exist gives an empty list.
QStringList logLines()
{
    QFile f(logPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Returns the text that a failing statement's DbError would show, or an empty string if the
// statement succeeds. Expected messages are built from it, so the tests do not depend on the
// engine's exact wording.
QString userTextOf(const QString& sql)
{
    try {
        Session::conn().exec(sql);
    } catch (const DbError& e) {
        return e.userText();
    }
    return {};
}

// The same as one log line.
QString loggedTextOf(const QString& sql)
{
    // Newlines become " - ", as logLineIsCutButKeepsItsEnding checks with its two-line message.
    return userTextOf(sql).replace(QLatin1Char('\n'), QStringLiteral(" - "));
}

} // namespace

class TstUpgradeDriver : public QObject
{
    Q_OBJECT

    QTemporaryDir m_texts;
    // Definition texts are read from the files that initTestCase wrote into m_texts.
    ObjectTexts texts() const { return ObjectTexts(m_texts.path()); }

    // Resets the three things that runs leave behind outside the database, so a second run in one
    // test is judged only by its own effects.
    void freshStart()
    {
        g_runs.clear();
        Dialogs::clearShown();
        QFile::remove(logPath());
    }

    // Runs the given steps as a program of version kApp would, with the definition texts from the
    // temporary folder.
    void run(const QList<Step>& steps) { DbRestructure::run(kApp, steps, texts()); }

    // Version parts and the procedure that runs a statement given as text.
    void fixture()
    {
        // The parts start as "?" so that a passing run shows the new parts it wrote. RUNSCRIPT is
        // created only when a probe does not find it, so fixture can also run on a database that
        // already has it.
        for (const char* n : {"prgmain", "prgmid", "prgsub"})
            setGlobalValue(QString::fromLatin1(n), QStringLiteral("?"));
        if (!Probe::of(proc("RUNSCRIPT")).present(Session::conn()))
            Session::conn().exec(QStringLiteral("CREATE PROCEDURE RUNSCRIPT (CMD VARCHAR(4096)) AS "
                                                "begin Execute STATEMENT :Cmd; end"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        // Each text goes to its relative path under the temporary folder, with its subfolder
        // created first; it is written as UTF-8 for the accented message of T_EXC.
        for (const auto& f : kFiles) {
            const QString path = m_texts.filePath(f.first);
            QDir().mkpath(QFileInfo(path).path());
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(f.second.toUtf8());
        }
    }

    void init() { freshStart(); }

    // Steps are given out of order. The chain puts them in version order and lists each
    // two-version step twice, which gives 1069, 1070, 1070, 1072, 1072.
    void chainCallsTwoVersionStepsTwice()
    {
        const QList<Step> steps = {markStep(1072, "0.46.5", 1073), markStep(1069, "0.46.3"),
                                   markStep(1070, "0.46.4", 1071)};
        QList<int> calls;
        for (const Step* s : DbRestructure::chain(steps))
            calls << s->versions.first();
        QCOMPARE(calls, (QList<int>{1069, 1070, 1070, 1072, 1072}));
    }

    void recordedVersion_data()
    {
        QTest::addColumn<QString>("dbver");
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<QString>("after");
        // At 1070 every step from 1070 runs, and dbver becomes 1073 + 1. At 1071 the mark of 1070
        // is skipped. A version above the newest step, below the oldest, or not a number runs
        // nothing and leaves dbver as it was, with no dialog.
        QTest::newRow("1070") << "1070" << QStringList{"1070", "1071", "1072", "1073"} << "1074";
        QTest::newRow("1071") << "1071" << QStringList{"1071", "1072", "1073"} << "1074";
        QTest::newRow("1069") << "1069" << QStringList{"1069", "1070", "1071", "1072", "1073"}
                              << "1074";
        QTest::newRow("1109") << "1109" << QStringList{} << "1109";
        QTest::newRow("below") << "1029" << QStringList{} << "1029";
        QTest::newRow("not a number") << "abc" << QStringList{} << "abc";
    }
    void recordedVersion()
    {
        QFETCH(QString, dbver);
        QFETCH(QStringList, runs);
        QFETCH(QString, after);
        TestDb t;
        fixture();
        setDbver(dbver);
        run({markStep(1069, "0.46.3"), markStep(1070, "0.46.4", 1071),
             markStep(1072, "0.46.5", 1073)});
        QCOMPARE(g_runs, runs);
        QCOMPARE(global("dbver"), after);
        QCOMPARE(global("prgver"), kApp);
        // The parts are checked only when steps ran; they come from the last step's "0.46.5".
        if (after == QLatin1String("1074"))
            QCOMPARE(global("prgmain") + "." + global("prgmid") + "." + global("prgsub"),
                     QStringLiteral("0.46.5"));
        QCOMPARE(Dialogs::shown(), QStringList());
        QVERIFY(!QFile::exists(logPath())); // generation A writes no log
    }

    // Once the database stands at 1074, a second run with the same steps runs nothing. It writes
    // only prgver, in its single existing row, and changes no other GLOBAL row.
    void secondStartWritesOnlyPrgver()
    {
        TestDb t;
        fixture();
        setDbver(QStringLiteral("1070"));
        const QList<Step> steps = {markStep(1070, "0.46.4", 1071), markStep(1072, "0.46.5", 1073)};
        run(steps);
        QCOMPARE(global("dbver"), QStringLiteral("1074"));
        // A different prgver makes the second run's write visible.
        setGlobalValue(QStringLiteral("prgver"), QStringLiteral("régi"));
        const RowSet before = Session::conn().select(
            QStringLiteral("select nev, ertek from \"GLOBAL\" where nev <> 'prgver' order by nev"));
        freshStart();
        run(steps);
        QCOMPARE(g_runs, QStringList());
        QCOMPARE(global("prgver"), kApp);
        QCOMPARE(Session::conn()
                     .select(QStringLiteral(
                         "select nev, ertek from \"GLOBAL\" where nev <> 'prgver' order by nev"))
                     .rows,
                 before.rows);
        QCOMPARE(count(QStringLiteral("select count(*) from \"GLOBAL\" where nev = 'prgver'")), 1);
        QVERIFY(!QFile::exists(logPath()));
    }

    // A database that stood at the newest version before the check of the posting accounts
    // came (made by an earlier program) gets its objects once at a start, with the version
    // kept; the next start finds them and does nothing.
    void catchUpOfTheNewestVersion()
    {
        // Dropping the three objects makes the database look like one made before they existed,
        // while dbver stays at 1109. The first catchUp creates them and writes a log but keeps the
        // version. The second finds them all and writes no log.
        TestDb t;
        Session& s = Session::conn();
        for (const char* sql :
             {"DROP TRIGGER FKVKARTON_SZAMLA", "DROP PROCEDURE FIZETES_SZAMLA_HIBA",
              "DROP PROCEDURE KONYVSZAMLA_HIBA"})
            s.exec(QString::fromLatin1(sql));
        // One label for each object that is present, or an empty text, so one comparison covers
        // all three.
        const auto present = [&s] {
            return QStringList{
                Probe::trigger(QStringLiteral("FKVKARTON_SZAMLA"), QStringLiteral("FKVKARTON"))
                        .present(s)
                    ? "trigger"
                    : "",
                Probe::of(proc("FIZETES_SZAMLA_HIBA")).present(s) ? "item check" : "",
                Probe::of(proc("KONYVSZAMLA_HIBA")).present(s) ? "account check" : ""};
        };
        QCOMPARE(present(), (QStringList{"", "", ""}));
        QCOMPARE(global("dbver"), QStringLiteral("1109"));
        DbRestructure::catchUp(UpgradeSteps::catchUps());
        QCOMPARE(present(), (QStringList{"trigger", "item check", "account check"}));
        QCOMPARE(global("dbver"), QStringLiteral("1109"));
        QCOMPARE(Dialogs::shown(), QStringList());
        QVERIFY(QFile::exists(logPath()));
        freshStart();
        DbRestructure::catchUp(UpgradeSteps::catchUps());
        QVERIFY(!QFile::exists(logPath()));
        QCOMPARE(global("dbver"), QStringLiteral("1109"));
    }

    // Empty text and null both stop the driver with the same error dialog before prgver is written
    // or any step runs, unlike "abc" in recordedVersion.
    void emptyVersion_data()
    {
        QTest::addColumn<QVariant>("dbver");
        QTest::newRow("empty text") << QVariant(QString(""));
        QTest::newRow("null") << QVariant();
    }
    void emptyVersion()
    {
        QFETCH(QVariant, dbver);
        TestDb t;
        fixture();
        setDbver(dbver);
        run({markStep(1070, "0.46.4", 1071)});
        QCOMPARE(Dialogs::shown(), QStringList{"error: Rossz Adatbázis verzió"});
        // found starts true, so the check shows that global set it to false.
        bool found = true;
        global("prgver", &found);
        QVERIFY(!found);
        QCOMPARE(g_runs, QStringList());
    }

    // An existing prgver row with an empty value is updated, not doubled, even when no step is
    // given.
    void prgverRowWithEmptyValueIsUpdated()
    {
        TestDb t;
        setGlobalValue(QStringLiteral("prgver"), QString());
        run({});
        QCOMPARE(count(QStringLiteral("select count(*) from \"GLOBAL\" where nev = 'prgver'")), 1);
        QCOMPARE(global("prgver"), kApp);
    }

    // Without a dbver row the DbError leaves run itself rather than becoming a dialog.
    void missingDbverRowEscapes()
    {
        TestDb t;
        Session::conn().exec(QStringLiteral("delete from \"GLOBAL\" where nev = 'dbver'"));
        QVERIFY_THROWS_EXCEPTION(DbError, run({}));
    }

    // In generation A a required failure rolls back to the last commit point. T_A, created before
    // Op::commit, stays, but the row inserted after it and the view are gone. The version stays at
    // 1040, no later step runs, and no log is written.
    void generationA_requiredFailureRollsBackAndStopsChain()
    {
        TestDb t;
        fixture();
        setDbver(QStringLiteral("1040"));
        const QString bad = QStringLiteral("insert into T_MISSING (A) values (1)");
        const QList<Step> steps = {Step(1040, Generation::A, "0.33.7",
                                        {Op::create(table("T_A")), Op::commit(),
                                         Op::sql(QStringLiteral("insert into T_A (A) values (1)")),
                                         Op::drop(view("T_V1")), // may not exist yet: ignored
                                         Op::create(view("T_V1")), Op::sql(bad).required()}),
                                   markStep(1041, "0.34.5")};
        // The expected dialog text is taken from the engine's own error for the same statement.
        const QString expected = userTextOf(bad);
        QVERIFY(!expected.isEmpty());
        run(steps);
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: ") + expected});
        // The engine's cause under a Hungarian line; where it stopped left off.
        QVERIFY(
            expected.startsWith(QStringLiteral("Az adatbázis hibát jelzett:\nDynamic SQL Error")));
        QVERIFY(expected.contains(QStringLiteral("T_MISSING")));
        QVERIFY(!expected.contains(QStringLiteral("At line")));
        QVERIFY(relationExists("T_A"));   // committed before the commit point
        QVERIFY(!relationExists("T_V1")); // rolled back
        QCOMPARE(count(QStringLiteral("select count(*) from T_A")), 0);
        QCOMPARE(global("dbver"), QStringLiteral("1040"));
        QCOMPARE(g_runs, QStringList()); // the chain did nothing more
        QVERIFY(!QFile::exists(logPath()));

        // The next start runs the step again from its beginning over what was committed.
        Session::conn().exec(QStringLiteral("create table T_MISSING (A integer)"));
        freshStart();
        run(steps);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(global("dbver"), QStringLiteral("1042"));
        QVERIFY(relationExists("T_V1"));
        QCOMPARE(count(QStringLiteral("select count(*) from T_MISSING")), 1);
        QCOMPARE(g_runs, QStringList{"1041"});
    }

    // T_DEPV depends on T_BASEV, so the drop passes as a statement but fails when the commit point
    // comes.
    void generationA_failingCommitLeavesNothingOpen()
    {
        TestDb t;
        fixture();
        Session::conn().exec(QStringLiteral("create table T_BASE (A integer)"));
        Session::conn().exec(QStringLiteral("create view T_BASEV (A) as select A from T_BASE"));
        Session::conn().exec(QStringLiteral("create view T_DEPV (A) as select A from T_BASEV"));
        setDbver(QStringLiteral("1043"));
        // The drop itself passes; Firebird refuses it when the commit point comes.
        run({Step(1043, Generation::A, "0.35.5", {Op::drop(view("T_BASEV")), Op::commit()})});
        QCOMPARE(Dialogs::shown().size(), 1);
        QVERIFY2(Dialogs::lastShown().startsWith(QStringLiteral("error: ")),
                 qPrintable(Dialogs::lastShown()));
        QCOMPARE(global("dbver"), QStringLiteral("1043"));
        // No transaction of the failed commit holds the view any more.
        QCOMPARE(count(QStringLiteral("select count(*) from T_BASEV")), 0);
        // The drop goes through once the dependent view is gone, so no leftover transaction of the
        // failed commit stands in the way.
        Session::conn().exec(QStringLiteral("drop view T_DEPV"));
        Session::conn().exec(QStringLiteral("drop view T_BASEV"));
        QVERIFY(!relationExists("T_BASEV"));
    }

    // A step without a transaction keeps the statements that ran before its required failure: t1
    // stays. Yet dbver is not raised, and one dialog is shown.
    void generationA_withoutTransactionKeepsWhatRan()
    {
        TestDb t;
        fixture();
        setDbver(QStringLiteral("1051"));
        run({Step(
                 1051, Generation::A, "0.39.2",
                 {Op::sql(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('t1', '1')")),
                  Op::sql(QStringLiteral("insert into T_MISSING values (1)")).required()})
                 .noTransaction()});
        QCOMPARE(global("t1"), QStringLiteral("1"));
        QCOMPARE(global("dbver"), QStringLiteral("1051"));
        QCOMPARE(Dialogs::shown().size(), 1);
    }

    // In generation B a failing statement that is not required is logged with the statement and
    // the engine's text. The step still runs its other operations, including those after the
    // commit point. The version is kept and an info dialog names it, and step 1085 does not run.
    void generationB_failureIsLoggedAndKeepsTheVersion()
    {
        TestDb t;
        fixture();
        setDbver(QStringLiteral("1084"));
        const QString bad = QStringLiteral("insert into T_MISSING values (1)");
        run({Step(
                 1084, Generation::B, "0.47.5",
                 {Op::sql(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('b1', '1')")),
                  Op::sql(bad), Op::create(table("T_A")), Op::commit(), Op::create(view("T_V1"))}),
             markStep(1085, "0.47.6")});
        QCOMPARE(logLines(),
                 (QStringList{"Ver: 1084 - START", "Ver: 1084 - " + bad + ": " + loggedTextOf(bad),
                              "Ver: 1084 - END"}));
        QCOMPARE(global("b1"), QStringLiteral("1")); // the other statements are kept
        QVERIFY(relationExists("T_V1"));
        QCOMPARE(global("dbver"), QStringLiteral("1084"));
        QCOMPARE(Dialogs::shown(), QStringList{"info: Hiba a frissítés közben! (1084)"});
        QCOMPARE(g_runs, QStringList());
    }

    // A passing generation B step raises dbver by one and takes its parts from "0.47.8", so prgsub
    // becomes "8".
    void generationB_successRaisesTheVersion()
    {
        TestDb t;
        fixture();
        setDbver(QStringLiteral("1087"));
        run({Step(1087, Generation::B, "0.47.8", {Op::create(table("T_A"))})});
        QCOMPARE(logLines(), (QStringList{"Ver: 1087 - START", "Ver: 1087 - END"}));
        QCOMPARE(global("dbver"), QStringLiteral("1088"));
        QCOMPARE(global("prgsub"), QStringLiteral("8"));
    }

    // In generation C both the failing insert and the drop that fails at commit get their own log
    // line, while the group and the table after them still run. The version is kept, and the next
    // step is skipped.
    void generationC_oneFailureAmongSeveral()
    {
        TestDb t;
        fixture();
        Session::conn().exec(QStringLiteral("create table T_BASE (A integer)"));
        Session::conn().exec(QStringLiteral("create view T_BASEV (A) as select A from T_BASE"));
        Session::conn().exec(QStringLiteral("create view T_DEPV (A) as select A from T_BASEV"));
        setDbver(QStringLiteral("1092"));
        const QString bad = QStringLiteral("insert into T_MISSING values (1)");
        const QList<Step> steps = {
            Step(
                1092, Generation::C, "1.48.2",
                {Op::sql(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('c1', '1')")),
                 Op::sql(bad),
                 // Firebird refuses this drop only when it commits: still this operation's failure.
                 Op::drop(view("T_BASEV")),
                 Op::group({Op::sql(QStringLiteral(
                                "insert into \"GLOBAL\" (nev, ertek) values ('c2', '1')")),
                            Op::sql(QStringLiteral(
                                "insert into \"GLOBAL\" (nev, ertek) values ('c3', '1')"))}),
                 Op::create(table("T_A"))}),
            markStep(1093, "1.48.2")};
        run(steps);
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("Ver: 1092 - START"));
        QCOMPARE(lines[1], "Ver: 1092 - " + bad + ": " + loggedTextOf(bad));
        QVERIFY2(lines[2].startsWith(QStringLiteral("Ver: 1092 - DROP VIEW T_BASEV: ")),
                 qPrintable(lines[2]));
        QCOMPARE(lines[3], QStringLiteral("Ver: 1092 - END"));
        QVERIFY(relationExists("T_BASEV"));
        for (const char* n : {"c1", "c2", "c3"})
            QCOMPARE(global(QString::fromLatin1(n)), QStringLiteral("1"));
        QVERIFY(relationExists("T_A"));
        QCOMPARE(global("dbver"), QStringLiteral("1092"));
        QCOMPARE(Dialogs::shown(), QStringList{"info: Hiba a frissítés közben! (1092)"});
        QCOMPARE(g_runs, QStringList());

        // Next start, the causes removed: the whole step runs again and passes.
        Session::conn().exec(QStringLiteral("drop view T_DEPV"));
        Session::conn().exec(QStringLiteral("create table T_MISSING (A integer)"));
        Session::conn().exec(
            QStringLiteral("delete from \"GLOBAL\" where nev in ('c1', 'c2', 'c3')"));
        Session::conn().exec(QStringLiteral("drop table T_A"));
        freshStart();
        run(steps);
        QCOMPARE(logLines(), (QStringList{"Ver: 1092 - START", "Ver: 1092 - END"}));
        QCOMPARE(global("dbver"), QStringLiteral("1094"));
        QVERIFY(!relationExists("T_BASEV"));
        QCOMPARE(g_runs, QStringList{"1093"});
    }

    // A step that a kill stopped runs again from its beginning: what it dropped is gone, what
    // it created is there, a column it added is in place. Each of its drops, creations and
    // added columns is done already, and the step finishes.
    void stepRunsAgainOverWhatAKillLeft_data()
    {
        QTest::addColumn<int>("generation");
        QTest::newRow("B") << int(Generation::B);
        QTest::newRow("C") << int(Generation::C);
    }
    // The generation goes through the data as an int. T_A already exists with A and C, the views
    // are absent, and each drop, creation and added column passes over that state.
    void stepRunsAgainOverWhatAKillLeft()
    {
        QFETCH(int, generation);
        TestDb t;
        fixture();
        Session::conn().exec(QStringLiteral("create table T_A (A integer, C integer)"));
        setDbver(QStringLiteral("1092"));
        run({Step(
            1092, Generation(generation), "1.48.2",
            {Op::drop(view("T_V1")), Op::create(table("T_A")), Op::create(view("T_V1")),
             Op::addColumn(QStringLiteral("T_A"), QStringLiteral("C"), QStringLiteral("INTEGER")),
             Op::drop(view("T_V2"))})});
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(logLines(), (QStringList{"Ver: 1092 - START", "Ver: 1092 - END"}));
        QCOMPARE(global("dbver"), QStringLiteral("1093"));
        QVERIFY(relationExists("T_V1"));
        QVERIFY(!relationExists("T_V2"));
    }

    // A line is cut to 200 characters, its 12-character "Ver: 1090 - " prefix included, which
    // leaves 188 x's, and then its CRLF is written. The second message's newline becomes " - ".
    void logLineIsCutButKeepsItsEnding()
    {
        TestDb t;
        UpdLog(QStringLiteral("1090"), QString(300, QLatin1Char('x')));
        UpdLog(QStringLiteral("1090"), QStringLiteral("két\nsor"));
        QFile f(logPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray first = "Ver: 1090 - " + QByteArray(200 - 12, 'x') + "\r\n";
        QCOMPARE(f.readAll(), first + QStringLiteral("Ver: 1090 - két - sor\r\n").toUtf8());
    }

    void logThatCannotBeOpened()
    {
        TestDb t;
        // A folder at the log's path makes opening the log fail, and the driver shows an info
        // dialog instead.
        QVERIFY(QDir().mkpath(logPath())); // a folder in its place
        UpdLog(QStringLiteral("1090"), QStringLiteral("START"));
        QCOMPARE(Dialogs::shown(), QStringList{"info: Error open log file!"});
    }

    // The insert of (-1, 'pos') runs before any trigger exists, so it keeps 'pos'.
    // addColumnIfAbsent finds B and adds nothing. The first probe-guided T_P makes a CREATE and
    // the second an ALTER. The trigger pair is created and then altered from T_A_AU's text with
    // T_A_BI's own firing clause. The dropBlock and dropIfPresent calls meet an absent view twice
    // without failing.
    void objectOperations()
    {
        TestDb t;
        fixture();
        setDbver(QStringLiteral("1095"));
        run({Step(1095, Generation::C, "1.48.4",
                  {Op::create(table("T_A")),
                   Op::sql(QStringLiteral("insert into T_A (A, B) values (-1, 'pos')")),
                   Op::addColumnIfAbsent(QStringLiteral("T_A"), QStringLiteral("B")),
                   Op::createIfAbsent(exception("T_EXC")), Op::createIfAbsent(index("T_IX")),
                   Op::createIfAbsent(generator("T_GEN")), Op::createOrAlterByProbe(proc("T_P")),
                   Op::createOrAlterByProbe(proc("T_P")), // now present: ALTER
                   Op::triggerPair(Verb::Create, QStringLiteral("T_A_AU"), QStringLiteral("T_A_BI"),
                                   QStringLiteral("BEFORE INSERT")),
                   Op::triggerPair(Verb::Alter, QStringLiteral("T_A_AU"), QStringLiteral("T_A_BI"),
                                   QStringLiteral("BEFORE INSERT")),
                   Op::runScript(Verb::Create, view("T_V2")),
                   Op::dropBlock(view("T_V1")), // absent: nothing happens
                   Op::create(view("T_V1")), Op::dropBlock(view("T_V1")),
                   Op::dropIfPresent(view("T_V1"))})});
        QCOMPARE(logLines(), (QStringList{"Ver: 1095 - START", "Ver: 1095 - END"}));
        QCOMPARE(global("dbver"), QStringLiteral("1096"));
        // T_P returns X + 1, so 4 gives 5.
        QCOMPARE(count(QStringLiteral("select Y from T_P(4)")), 5);
        // The doubled quote of the text comes back as one, and the cast keeps the whole value.
        QCOMPARE(Session::conn().scalar(QStringLiteral("select b from T_V2")).toString(),
                 QStringLiteral("it's"));
        QVERIFY(!relationExists("T_V1"));
        // The generator's text sets it to 7 after creating it.
        QCOMPARE(count(QStringLiteral("select gen_id(T_GEN, 0) from rdb$database")), 7);
        QVERIFY(Probe::of(index("T_IX")).present(Session::conn()));
        QVERIFY(Probe::trigger(QStringLiteral("T_A_BI"), QStringLiteral("T_A"))
                    .present(Session::conn()));

        // Both triggers of the pair: one body, their own firing clauses (1 before insert,
        // 3 before update).
        const RowSet trg = Session::conn().select(QStringLiteral(
            "select trim(rdb$trigger_name), rdb$trigger_type, rdb$trigger_source from rdb$triggers "
            "where rdb$trigger_name in ('T_A_AU', 'T_A_BI') order by 1"));
        QCOMPARE(trg.size(), 2);
        QCOMPARE(trg.rows[0][1].toInt(), 3);
        QCOMPARE(trg.rows[1][1].toInt(), 1);
        // Both triggers carry the same body from T_A_AU's text.
        QCOMPARE(trg.rows[0][2].toString(), trg.rows[1][2].toString());
        // T_A_BI fires before insert and sets B to 'neg' for a negative A.
        Session::conn().exec(QStringLiteral("insert into T_A (A) values (-2)"));
        QCOMPARE(
            Session::conn().scalar(QStringLiteral("select b from T_A where a = -2")).toString(),
            QStringLiteral("neg"));
    }

    // The cases show that a table probe also finds a view, while a view probe does not find a
    // table. A view has no constraints, and a trigger probe counts only on the relation it is
    // given.
    void probes()
    {
        TestDb t;
        fixture();
        setDbver(QStringLiteral("1096"));
        run({Step(1096, Generation::C, "1.48.5",
                  {Op::create(table("T_A")), Op::create(view("T_V1")), Op::create(proc("T_P")),
                   Op::triggerPair(Verb::Create, QStringLiteral("T_A_AU"), QStringLiteral("T_A_BI"),
                                   QStringLiteral("BEFORE INSERT")),
                   Op::create(index("T_IX")), Op::create(generator("T_GEN")),
                   Op::create(exception("T_EXC"))})});
        QCOMPARE(global("dbver"), QStringLiteral("1097"));
        const QList<QPair<Probe, bool>> cases = {
            {Probe::column("T_A", "B"), true},
            {Probe::column("T_A", "Z"), false},
            {Probe::fields("T_A"), true},
            {Probe::fields("T_NO"), false},
            {Probe::constraints("T_A"), true},
            {Probe::constraints("T_V1"), false},
            {Probe::of(table("T_V1")), true},
            {Probe::of(view("T_A")), false},
            {Probe::of(view("T_V1")), true},
            {Probe::of(proc("T_P")), true},
            {Probe::of(proc("T_NO")), false},
            {Probe::trigger("T_A_BI", "T_A"), true},
            {Probe::trigger("T_A_BI", "T_V1"), false},
            {Probe::of(index("T_IX")), true},
            {Probe::of(generator("T_GEN")), true},
            {Probe::of(generator("T_NO")), false},
            {Probe::of(exception("T_EXC")), true},
            {Probe::of(exception("T_NO")), false},
            {Probe::of(function("T_NO")), false},
        };
        for (const auto& c : cases)
            QVERIFY2(c.first.present(Session::conn()) == c.second,
                     qPrintable(c.first.name + " " + c.first.detail));
    }

    // The probe "col" records before addColumnIfAbsent whether D was there. On the first run it
    // was absent, so only 'added' is written. dropUniqueKey removes T_U's unique constraint
    // although that constraint has its own name.
    void guardsAndRecordedProbes()
    {
        TestDb t;
        fixture();
        setDbver(QStringLiteral("1102"));
        const QList<Op> ops = {
            Op::create(table("T_A")),
            Op::probe(QStringLiteral("col"), Probe::column("T_A", "D")),
            Op::addColumnIfAbsent(QStringLiteral("T_A"), QStringLiteral("D"),
                                  QStringLiteral("SMALLINT DEFAULT 1")),
            Op::sql(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('added', '1')"))
                .ifWasAbsent(QStringLiteral("col")),
            Op::sql(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('there', '1')"))
                .ifWasPresent(QStringLiteral("col")),
            Op::dropUniqueKey(QStringLiteral("T_U"))};
        Session::conn().exec(QStringLiteral(
            "create table T_U (A integer not null, constraint SOME_NAME unique (A))"));
        // T_U is created after ops is built but before the run, which is the point where it is
        // needed.
        run({Step(1102, Generation::C, "1.49.1", ops)});
        QCOMPARE(global("dbver"), QStringLiteral("1103"));
        QCOMPARE(global("added"), QStringLiteral("1"));
        bool found = true;
        global("there", &found);
        QVERIFY(!found);
        QCOMPARE(
            count(QStringLiteral("select count(*) from rdb$relation_constraints where "
                                 "rdb$relation_name = 'T_U' and rdb$constraint_type = 'UNIQUE'")),
            0);
        // Run again: the column is there now.
        setDbver(QStringLiteral("1102"));
        freshStart();
        // mid(1, 4) runs the probe, the column and the two guarded inserts again. D is present
        // now, so only 'there' is written, and nothing fails.
        run({Step(1102, Generation::C, "1.49.1", ops.mid(1, 4))});
        QCOMPARE(global("there"), QStringLiteral("1"));
        QCOMPARE(logLines(), (QStringList{"Ver: 1102 - START", "Ver: 1102 - END"}));
    }

    // Both steps run the same seed file and together leave s1 and s2 once each and no s0, matching
    // the since and base-only marks in T_SEED's text.
    void seedRowsComeWithTheirStep()
    {
        TestDb t;
        fixture();
        setDbver(QStringLiteral("1048"));
        run({Step(1048, Generation::C, "0.38.1", {Op::create(seed("T_SEED"))}),
             Step(1049, Generation::C, "0.38.4", {Op::create(seed("T_SEED"))})});
        QCOMPARE(global("dbver"), QStringLiteral("1050"));
        QCOMPARE(logLines(), (QStringList{"Ver: 1048 - START", "Ver: 1048 - END",
                                          "Ver: 1049 - START", "Ver: 1049 - END"}));
        QCOMPARE(count(QStringLiteral("select count(*) from \"GLOBAL\" where nev in ('s1', 's2')")),
                 2);
        bool found = true;
        global("s0", &found);
        QVERIFY(!found);
    }

    // A definition text that does not exist stops the chain with an error dialog naming its
    // relative path, although the operation is not marked required; dbver stays and step 1051 does
    // not run.
    void missingObjectTextStopsTheChainEvenWhenAllowedToFail()
    {
        TestDb t;
        fixture();
        setDbver(QStringLiteral("1050"));
        run({Step(1050, Generation::A, "0.39.1", {Op::create(view("T_NONE"))}),
             markStep(1051, "0.39.2")});
        QCOMPARE(Dialogs::shown(), QStringList{"error: Missing object text: views/T_NONE.sql"});
        QCOMPARE(global("dbver"), QStringLiteral("1050"));
        QCOMPARE(g_runs, QStringList());
    }

    // Column lookups ignore case and give the definition without its trailing comma and comment.
    // withVerb turns CREATE OR ALTER into ALTER or plain CREATE. For a trigger it drops the
    // leading comment and the FOR line, so ACTIVE follows the name directly.
    void objectTextForms()
    {
        const ObjectTexts tx = texts();
        QCOMPARE(tx.columnDefinition(QStringLiteral("t_a"), QStringLiteral("b")),
                 QStringLiteral("VARCHAR(10) DEFAULT 'x'"));
        QCOMPARE(tx.columnDefinition(QStringLiteral("T_A"), QStringLiteral("C")),
                 QStringLiteral("NUMERIC(10, 2)"));
        QCOMPARE(withVerb(tx.definition(view("T_V2")), Verb::Alter).left(16),
                 QStringLiteral("ALTER VIEW T_V2 "));
        QVERIFY(withVerb(tx.definition(trigger("T_A_AU")), Verb::Alter)
                    .startsWith(QStringLiteral("ALTER TRIGGER T_A_AU\nACTIVE BEFORE UPDATE ")));
        QCOMPARE(withVerb(tx.definition(proc("T_P2")), Verb::Create).left(21),
                 QStringLiteral("CREATE PROCEDURE T_P2"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstUpgradeDriver)
#include "tst_upgrade_driver.moc"
