/*
 * Checks the database session layer against a test database: Unicode text and blobs round-trip,
 * Transaction objects roll back unless committed and nest as savepoints, a failed commit leaves no
 * open transaction, and engine errors become user-facing text. Most cases first construct a TestDb
 * and then work through the connection returned by Session::conn(). The data-driven userTextRule
 * pair tests dbUserText on raw driver messages alone, without a database. The last case covers a
 * Dataset built on the same session: opening, sorting, locating, calculated fields and refresh.
 */
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/session.h"
#include "tests/support/testdb.h"

#include <QTest>

class TstSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls initTestCase once, before the first test slot, so the environment is set up for
    // every case below.
    void initTestCase() { initTestEnvironment(); }

    void hungarianTextRoundTrip()
    {
        TestDb db;
        Session& s = Session::conn();
        // The values are bound through the ? placeholders. The text includes Ő, Ű and ő, which lie
        // outside Latin-1, so a connection using a one-byte character set would not return them
        // intact.
        s.exec(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values (?, ?)"),
               {QStringLiteral("teszt"), QStringLiteral("árvíztűrő tükörfúrógép ŐŰ")});
        QCOMPARE(globalValue(QStringLiteral("teszt")), QStringLiteral("árvíztűrő tükörfúrógép ŐŰ"));
    }

    void blobsKeepTextAndPictures()
    {
        TestDb db;
        Session& s = Session::conn();
        // MEMO is a text blob and KEP a binary blob, so both kinds of blob are read back through
        // the same select.
        s.exec(QStringLiteral("create table T_BLOB (ID integer, MEMO blob sub_type text, KEP blob)"));
        // The bytes are compared unchanged after the round trip, so the binary blob must come back
        // byte for byte as a QByteArray.
        const QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a464946000101ff00c3fe");
        s.exec(QStringLiteral("insert into T_BLOB values (1, ?, ?)"), {QStringLiteral("Megjegyzés: ő"), jpeg});
        // select returns a RowSet whose value(row, column) looks up a cell by column name.
        const RowSet rs = s.select(QStringLiteral("select MEMO, KEP from T_BLOB"));
        QCOMPARE(rs.value(0, QStringLiteral("MEMO")).toString(), QStringLiteral("Megjegyzés: ő"));
        QCOMPARE(rs.value(0, QStringLiteral("KEP")).toByteArray(), jpeg);
    }

    void transactionRollsBackWhenLeftUncommitted()
    {
        TestDb db;
        Session& s = Session::conn();
        {
            // This Transaction is destroyed at the closing brace without commit(), and the check
            // below expects its insert to be undone.
            Transaction tr;
            s.exec(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('a', '1')"));
        }
        // found starts true, so the check passes only if globalValue sets it to false for a
        // missing name.
        bool found = true;
        globalValue(QStringLiteral("a"), &found);
        QVERIFY(!found);
        {
            Transaction tr;
            s.exec(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('a', '1')"));
            {
                // Leaving this inner scope without commit undoes only row 'b'. Row 'a', inserted
                // under the outer transaction, survives the outer commit.
                Transaction inner; // a savepoint
                s.exec(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('b', '2')"));
            }
            tr.commit();
        }
        QCOMPARE(globalValue(QStringLiteral("a")), QStringLiteral("1"));
        globalValue(QStringLiteral("b"), &found);
        // 'b' must be absent even though the outer transaction committed afterwards.
        QVERIFY(!found);
    }

    void failedCommitLeavesNoTransactionBehind()
    {
        TestDb db;
        Session& s = Session::conn();
        s.exec(QStringLiteral("create table T_DUP (A integer)"));
        s.exec(QStringLiteral("insert into T_DUP values (1)"));
        s.exec(QStringLiteral("insert into T_DUP values (1)"));
        // The unique index is accepted at exec time, but the two equal rows make it fail when the
        // explicit transaction commits.
        s.begin();
        s.exec(QStringLiteral("create unique index UX_T_DUP on T_DUP (A)")); // fails at commit
        // commit() must report the failure as a DbError rather than fail silently.
        QVERIFY_THROWS_EXCEPTION(DbError, s.commit());
        // After the failed commit the session must report that no transaction is open.
        QVERIFY(!s.inTransaction());
        // A forgotten transaction would still hold the table's metadata lock.
        s.exec(QStringLiteral("drop table T_DUP"));
        // The engine's system table no longer lists T_DUP, which shows the drop really went
        // through.
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'T_DUP'")).toInt(), 0);
    }

    void namedExceptionTextReachesTheUser()
    {
        TestDb db;
        Session& s = Session::conn();
        s.exec(QStringLiteral("create exception T_HIBA 'Hibás érték: ő'"));
        // The procedure raises T_HIBA for a negative A. Otherwise it returns A plus the length of
        // B, with a null B counting as 0.
        s.exec(QStringLiteral("create procedure T_PROC (A integer, B varchar(10)) returns (NEWID integer) as "
                              "begin if (a < 0) then exception T_HIBA; newid = a + coalesce(char_length(b), 0); "
                              "suspend; end"));
        // The name is given in lower case, yet the declared input names come back upper-case and
        // in declaration order.
        QCOMPARE(s.procInputs(QStringLiteral("t_proc")), (QStringList{"A", "B"}));
        Transaction tr;
        // Parameters are passed by name, in a different order and case from the declaration. A=4
        // and b="xyz" (3 characters) give NEWID = 4 + 3 = 7.
        const QVariantMap out = s.callProc(QStringLiteral("T_PROC"), {{QStringLiteral("b"), QStringLiteral("xyz")}, {QStringLiteral("A"), 4}});
        QCOMPARE(out.value(QStringLiteral("NEWID")).toInt(), 7);
        try {
            // A=-1 takes the exception branch. B is left out here.
            s.callProc(QStringLiteral("T_PROC"), {{QStringLiteral("A"), -1}});
            QFAIL("no exception");
        } catch (const DbError& e) {
            // The DbError carries the name of the engine exception and, as userText, the message
            // declared with it.
            QCOMPARE(e.exceptionName(), QStringLiteral("T_HIBA"));
            QCOMPARE(e.userText(), QStringLiteral("Hibás érték: ő"));
        }
        // The explicit rollback undoes this transaction's work before tr goes out of scope.
        tr.rollback();
    }

    // What the user reads of an engine error: the engine's cause under a Hungarian line, only
    // the location lines left out; the kinds with texts of their own keep them.
    void userTextRule_data()
    {
        // driver is the raw engine message, and user is what dbUserText must turn it into.
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("user");
        // This header line is put before engine causes that have no text of their own.
        const QString reported = QString::fromUtf8("Az adatbázis hibát jelzett:\n");
        // A one-line message that does not come from the engine passes through unchanged, without
        // the header.
        QTest::newRow("the program's own, one line") << "Nincs szabad sorszám"
                                                     << "Nincs szabad sorszám";
        // The trailing " - At procedure ... line/col" location is dropped, leaving the header and
        // the cause.
        QTest::newRow("validation error in a procedure")
            << "validation error for column \"VEGYESF\".\"ID\", value \"*** null ***\" - At "
               "procedure 'VEGYESF_INSERT' line: 20, col: 9"
            << reported + "validation error for column \"VEGYESF\".\"ID\", value \"*** null ***\"";
        // The " - " between the cause and the key value becomes a line break, and both parts are
        // kept.
        QTest::newRow("unique key")
            << "violation of PRIMARY or UNIQUE KEY constraint \"UNQ_NEV\" on table \"T\" - "
               "Problematic key value is (\"NEV\" = 'a')"
            << reported + "violation of PRIMARY or UNIQUE KEY constraint \"UNQ_NEV\" on table "
                          "\"T\"\nProblematic key value is (\"NEV\" = 'a')";
        // Each " - " part becomes its own line. Both location lines, for the procedure and the
        // trigger, are removed.
        QTest::newRow("nested calls in a trigger")
            << "arithmetic exception, numeric overflow, or string truncation - Integer divide "
               "by zero.  The code attempted to divide an integer value by an integer divisor "
               "of zero. - At procedure 'ARANY' line: 4, col: 3\nAt trigger 'KARTON_BI' line: "
               "7, col: 5"
            << reported + "arithmetic exception, numeric overflow, or string truncation\nInteger "
                          "divide by zero.  The code attempted to divide an integer value by an "
                          "integer divisor of zero.";
        // For a named exception only its message is shown. The number, the name, the location and
        // the header are all dropped.
        QTest::newRow("named exception")
            << "exception 5 - DUPLIKACIO - Már van ilyen név! - At procedure 'X' line: 3, col: 5"
            << "Már van ilyen név!";
        // The same rule holds when the location runs over two lines.
        QTest::newRow("named exception from a trigger, two levels")
            << "exception 12 - ZART_EV - A 2023. év le van zárva. - At trigger 'KARTON_BI' "
               "line: 5, col: 3\nAt procedure 'KARTON_INSERT' line: 9, col: 1"
            << "A 2023. év le van zárva.";
        // Host resolution failures get the HostUnreachable header line. The engine's parts follow
        // on a single line, joined by " / ".
        QTest::newRow("unknown server name")
            << "Unable to complete network request to host \"kiszolgalo\". - Failed to locate "
               "host machine. - The specified name was not found in the hosts file or Domain "
               "Name Services."
            << dbFailureLine(DbErrorKind::HostUnreachable) +
                   "\nUnable to complete network request to host \"kiszolgalo\". / Failed "
                   "to locate host machine. / The specified name was not found in the hosts "
                   "file or Domain Name Services.";
        // A read failure on an existing connection is replaced entirely by the fixed
        // connection-lost text.
        QTest::newRow("lost connection")
            << "Unable to complete network request to host \"10.0.0.9\". - Error reading data "
               "from the connection."
            << QString::fromUtf8(kConnectionLost);
        // An update conflict is replaced entirely by the text from otherDeskSavingText().
        QTest::newRow("update conflict")
            << "deadlock - update conflicts with concurrent update - concurrent transaction "
               "number is 1234"
            << otherDeskSavingText();
    }
    void userTextRule()
    {
        QFETCH(QString, driver);
        QFETCH(QString, user);
        // QFETCH takes the current row's columns by name, so each newRow above runs as a separate
        // case.
        QCOMPARE(dbUserText(driver), user);
    }

    // A failure inside a procedure, as the engine words it: the cause reaches the user.
    void procedureFailureShowsItsCause()
    {
        TestDb db;
        Session& s = Session::conn();
        s.exec(QStringLiteral("create table T_NN (ID integer not null)"));
        // Calling the procedure with a null A makes its insert break the not-null rule inside the
        // procedure.
        s.exec(QStringLiteral("create procedure T_NN_INSERT (A integer) as begin "
                              "insert into T_NN (ID) values (:a); end"));
        const QString shown =
            QString::fromUtf8("Az adatbázis hibát jelzett:\nvalidation error "
                              "for column \"T_NN\".\"ID\", value \"*** null ***\"");
        try {
            s.callProc(QStringLiteral("T_NN_INSERT"), {{QStringLiteral("A"), QVariant()}});
            QFAIL("no error");
        } catch (const DbError& e) {
            // serverText keeps the engine's full message, including the procedure location.
            QVERIFY2(e.serverText().contains(QStringLiteral("At procedure 'T_NN_INSERT'")),
                     qPrintable(e.serverText()));
            // userText drops that location, leaving the header and the cause.
            QCOMPARE(e.userText(), shown);
        }
        // The same refusal of a plain insert is one line long.
        try {
            s.exec(QStringLiteral("insert into T_NN (ID) values (null)"));
            QFAIL("no error");
        } catch (const DbError& e) {
            // A plain insert's error has no location line, yet it yields the same userText, so the
            // user sees the same text wherever the failure happened.
            QCOMPARE(dbMessageLines(e.serverText()).size(), 1);
            QCOMPARE(e.userText(), shown);
        }
    }

    void datasetNavigationSortAndRefresh()
    {
        TestDb db;
        Session& s = Session::conn();
        // The keys are inserted out of order. The values begin with accented and unaccented
        // capitals, so sorting by value tests the collation.
        for (const auto& [n, v] : {std::pair{"b", "Ödön"}, {"a", "Zoltán"}, {"c", "Ábel"}})
            s.exec(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values (?, ?)"), {QString::fromUtf8(n), QString::fromUtf8(v)});
        Dataset ds;
        // Because of "order by nev", the rows open as a, b, c.
        ds.setSql(QStringLiteral("select nev, ertek from \"GLOBAL\" where nev in ('a','b','c') order by nev"));
        // The key column lets the dataset find the current record again after setSort and refresh,
        // as the checks at the current-row assertions expect.
        ds.setKeyField(QStringLiteral("NEV"));
        // The calculated field is evaluated per row from ERTEK. Here it is the value's length in
        // characters.
        ds.addCalcField(QStringLiteral("HOSSZ"), [](const Dataset& d, int r) { return d.value(r, QStringLiteral("ERTEK")).toString().size(); });
        ds.open();
        QCOMPARE(ds.rowCount(), 3);
        // The single-argument value() reads from the current row, which after open() is the first
        // row, 'a'.
        QCOMPARE(ds.value(QStringLiteral("nev")).toString(), QStringLiteral("a"));
        // Sorting by ERTEK must place Ábel, then Ödön, then Zoltán. A plain code-point order would
        // instead put both accented capitals after Z.
        ds.setSort(QStringLiteral("ERTEK"));
        QCOMPARE(ds.value(0, QStringLiteral("ERTEK")).toString(), QStringLiteral("Ábel"));
        QCOMPARE(ds.value(1, QStringLiteral("ERTEK")).toString(), QStringLiteral("Ödön"));
        QCOMPARE(ds.value(QStringLiteral("nev")).toString(), QStringLiteral("a")); // current row kept
        // With case-insensitive partial matching, "öd" matches the start of "Ödön", which makes
        // row 'b' current.
        QVERIFY(ds.locate(QStringLiteral("ERTEK"), QStringLiteral("öd"), Dataset::CaseInsensitive | Dataset::PartialKey));
        // "Ödön" has 4 characters, so the calculated field gives 4.
        QCOMPARE(ds.value(QStringLiteral("HOSSZ")).toInt(), 4);
        s.exec(QStringLiteral("delete from \"GLOBAL\" where nev = 'c'"));
        // refresh re-runs the query, so the row deleted outside the dataset disappears and 2 rows
        // remain.
        ds.refresh();
        QCOMPARE(ds.rowCount(), 2);
        // The current row stays on 'b' through the refresh, found again by its key.
        QCOMPARE(ds.value(QStringLiteral("nev")).toString(), QStringLiteral("b"));
        ds.last();
        // eof is expected to be true already on the last row.
        QVERIFY(ds.eof());
        ds.next();
        // Calling next at the end leaves eof true and does not move past the rows.
        QVERIFY(ds.eof());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstSession)
#include "tst_session.moc"
