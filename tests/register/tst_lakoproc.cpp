/*
 * Exercises the database procedures for persons, relationships, units and relationship ends on a
 * fresh test database. Before each test, init() creates condominium 1 with units 10–12 and persons
 * 900 and 901, and cleanup() drops the database, so no test sees another's rows. Each procedure
 * call runs in its own committed transaction through call(), and refusal() turns a DbError into
 * the text the user would see. Cases seed rows with execAll() and compare query output rendered by
 * rows() as "a|b" strings, with "<null>" for NULL.
 */
#include "core/dberror.h"
#include "core/session.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QDate>
#include <QTest>

// The unit, person, relationship and end-record procedures on the real schema.
namespace
{

// Condominium 1 with units 10, 11 and 12; persons 900 (Kovács Anna) and 901 (Szabó Béla).
// Keys far above the generators' first values.
const char* const kFixture[] = {
    "INSERT INTO LAKOK (ID, NEV) VALUES (900, 'Kovács Anna')",
    "INSERT INTO LAKOK (ID, NEV) VALUES (901, 'Szabó Béla')",
};

// Kovács Anna as the displayed active person of unit 10 (relationship 9001).
const QStringList kAnnaShown = {
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, TULAJ, DIJFIZETO, "
    "MEGJELENITENDO, AKTIV) VALUES (9001, 1, 10, 900, 'Kovács Anna', 1, 1, 1, 1)",
    "UPDATE ALBETETEK SET NEV = 'Kovács Anna', LAKO_ID = 900 WHERE ID = 10",
};
// Her relationship ended.
const QStringList kAnnaEnded = {
    "INSERT INTO JOGVEG (ID, ALBID, LAKOID, JOGEND, ALKID) VALUES (9501, 10, 900, "
    "'2020.06.30', 9001)",
    "UPDATE ALB_LAKO_KAPCS SET AKTIV = 0 WHERE ID = 9001",
};

// Parameters for a new person (ALKID and LAKOID 0) at unit 10. The person is a fee payer, not
// marked as displayed, with a 100 share and a start date of 2021-01-01. The tests override single
// keys.
QVariantMap personCall(const QString& name)
{
    return {{"THAZID", 1},      {"ALKID", 0},
            {"ALBID", 10},      {"LAKOID", 0},
            {"NEV", name},      {"MEGJELENITENDO", 0},
            {"LAKO", 1},        {"TULAJ", 0},
            {"BERLO", 0},       {"HASZON", 0},
            {"ALBERLO", 0},     {"DIJFIZETO", 1},
            {"NEMAKTIVID", 0},  {"JOGI", 0},
            {"THANYAD", 100.0}, {"JOGSTART", QDate(2021, 1, 1)}};
}

// Each call commits on its own. If callProc throws, the exception propagates and the commit is
// skipped.
QVariantMap call(const QString& proc, const QVariantMap& params)
{
    Transaction tr;
    const QVariantMap out = Session::conn().callProc(proc, params);
    tr.commit();
    return out;
}

// The text the user sees of the refusal, empty when the call went through.
QString refusal(const QString& proc, const QVariantMap& params)
{
    try {
        call(proc, params);
    } catch (const DbError& e) {
        return e.userText();
    }
    return {};
}

} // namespace

// The optional lets init() build a new database for every test function and cleanup() destroy it.
class TstLakoProc : public QObject
{
    Q_OBJECT

    std::optional<TestDb> m_db;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void init()
    {
        m_db.emplace();
        Condo(1, "Teszt ház")
            .kod("T1")
            .address("1111", "Budapest", "Fő utca", "12")
            .unit(Unit(10).hsz("12"))
            .unit(Unit(11).hsz("12"))
            .unit(Unit(12).hsz("12"))
            .insert();
        runFixture(kFixture);
        // Stand-ins of triggers written elsewhere must not run under the fixture rows.
        switchOffTriggers({"ALB_ELOIR_FORG", "ALB_ORAK_ALLAS"});
    }
    void cleanup() { m_db.reset(); }

    // The displayed flag after a save: the relationships of unit 10 as "name|displayed|
    // active" and the unit's cached name, whose person is the displayed one's ("same").
    void displayedFlag_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("relationships");
        QTest::addColumn<QString>("unit");

        QVariantMap p = personCall("Új Lakó");
        // Unit 10 has no relationship yet, so the first person saved becomes the displayed one
        // even with the flag unticked, and the unit takes that person's name.
        QTest::newRow("first person displayed though not ticked")
            << QStringList() << p << QStringList{"Új Lakó|1|1"} << "Új Lakó|same";
        QTest::newRow("second person not ticked")
            << kAnnaShown << p << QStringList{"Kovács Anna|1|1", "Új Lakó|0|1"}
            << "Kovács Anna|same";
        // QTest rows store copies, so changing p here affects only the rows added after this
        // point.
        p["MEGJELENITENDO"] = 1;
        p["NEMAKTIVID"] = 9001;
        // NEMAKTIVID 9001 names the relationship that gives up the displayed flag to the new one.
        QTest::newRow("confirmed swap")
            << kAnnaShown << p << QStringList{"Kovács Anna|0|1", "Új Lakó|1|1"} << "Új Lakó|same";
        p["NEMAKTIVID"] = 0;
        // MEGJELENITENDO stays 1 from above. With Anna's relationship ended, the new person takes
        // the flag without a confirmed swap.
        QTest::newRow("only displayed relationship ended")
            << kAnnaShown + kAnnaEnded << p << QStringList{"Kovács Anna|0|0", "Új Lakó|1|1"}
            << "Új Lakó|same";
        // The ended person keeps the flag; the unit names the person just saved.
        QTest::newRow("displayed relationship ended, new one not ticked")
            << kAnnaShown + kAnnaEnded << personCall("Új Lakó")
            << QStringList{"Kovács Anna|1|0", "Új Lakó|0|1"} << "Új Lakó|other";
        // Editing relationship 9001 with the flag unticked leaves it displayed, since no other
        // relationship of the unit could take the flag.
        QVariantMap edit = personCall("Kovács Anna Mária");
        edit["ALKID"] = 9001;
        edit["LAKOID"] = 900;
        QTest::newRow("unticking the only displayed one")
            << kAnnaShown << edit << QStringList{"Kovács Anna Mária|1|1"}
            << "Kovács Anna Mária|same";
    }
    void displayedFlag()
    {
        QFETCH(QStringList, setup);
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, relationships);
        QFETCH(QString, unit);
        execAll(setup);
        const QVariantMap out = call("LAKO_INSERT", params);
        QVERIFY(out.value("NEWLAKOID").toInt() > 0);
        QVERIFY(out.value("NEWALKID").toInt() > 0);
        QCOMPARE(rows("select NEV, MEGJELENITENDO, AKTIV from ALB_LAKO_KAPCS where ALB_ID = 10 "
                      "order by NEV"),
                 relationships);
        // Prints "same" when the unit's cached person is the person of the relationship flagged as
        // displayed, and "other" when it is not.
        QCOMPARE(rows("select a.NEV, iif(a.LAKO_ID = (select k.LAKO_ID from ALB_LAKO_KAPCS k "
                      "where k.ALB_ID = a.ID and k.MEGJELENITENDO = 1), 'same', 'other') "
                      "from ALBETETEK a where a.ID = 10"),
                 QStringList{unit});
    }

    // A recorded person tied to a second unit stays one person, with the window's values;
    // NULL dates stay NULL.
    void recordedPersonGetsASecondUnit()
    {
        // LAKOID 900 points at the recorded person: no new LAKOK row is made, and the window's
        // phone, email and contact values are written onto it. The fixture relationship at unit 10
        // had no JOGSTART and keeps NULL, while the new one at unit 11 gets 2021.01.01.
        execAll(kAnnaShown);
        QVariantMap p = personCall("Kovács Anna");
        p["ALBID"] = 11;
        p["LAKOID"] = 900;
        p["TELSZAM"] = "06-1-234";
        p["EMAIL"] = "anna@pelda.hu";
        p["CEGVEZETO"] = "Ő maga";
        const QVariantMap out = call("LAKO_INSERT", p);
        QCOMPARE(out.value("NEWLAKOID").toInt(), 900);
        QCOMPARE(rows("select count(*) from LAKOK"), QStringList{"2"});
        QCOMPARE(rows("select ALB_ID, AKTIV, JOGSTART from ALB_LAKO_KAPCS where LAKO_ID = 900 "
                      "order by ALB_ID"),
                 (QStringList{"10|1|<null>", "11|1|2021.01.01"}));
        QCOMPARE(rows("select TELSZAM, EMAIL, CEGVEZETO, SZULDATUM, JOGEND from LAKOK "
                      "where ID = 900"),
                 QStringList{"06-1-234|anna@pelda.hu|Ő maga|<null>|<null>"});
        // Unit 11 had no relationship, so it takes the saved person's name even though the
        // displayed flag was not ticked.
        QCOMPARE(rows("select NEV, LAKO_ID from ALBETETEK where ID = 11"),
                 QStringList{"Kovács Anna|900"});
    }

    void lakoDeleteRefusals_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("text");
        // Each row seeds one row for person 900 at unit 10 that keeps the person from being
        // deleted; KARTON rows with NJ 'N' and 'B' give different texts.
        QTest::newRow("built charge")
            << QStringList{"INSERT INTO ALB_ELOIR_FORG (ID, THAZID, ALB_ID, LAKOID) "
                           "VALUES (1, 1, 10, 900)"}
            << "Előbb törölje a lakó előírásait a folyószámláról";
        QTest::newRow("charge rule")
            << QStringList{"INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID) "
                           "VALUES (1, 1, 10, 900)"}
            << "Előbb törölje a lakó előírásait";
        QTest::newRow("opening balance")
            << QStringList{"INSERT INTO KARTON (ID, THAZID, NJ, ALBID, LAKOID, TFT) "
                           "VALUES (1, 1, 'N', 10, 900, 500)"}
            << "Előbb törölje a lakó nyitó adatait";
        QTest::newRow("meter reading")
            << QStringList{"INSERT INTO ALB_ORAK_ALLAS (ID, THAZID, ALB_ID, LAKOID) "
                           "VALUES (1, 1, 10, 900)"}
            << "Előbb törölje a lakóhoz tartozó mérőóráknál rögzített óraállásokat";
        QTest::newRow("meter") << QStringList{"INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID) "
                                              "VALUES (1, 1, 10, 900)"}
                               << "Előbb törölje a lakóhoz tartozó mérőórákat";
        QTest::newRow("ledger line")
            << QStringList{"INSERT INTO KARTON (ID, THAZID, NJ, ALBID, LAKOID, KFT) "
                           "VALUES (1, 1, 'B', 10, 900, 500)"}
            << "Előbb törölje a lakó forgalmi adatait";
        // With both a ledger line and a meter present, the meter's text is returned, so the meter
        // check comes first.
        QTest::newRow("the first refusal in order wins")
            << QStringList{"INSERT INTO KARTON (ID, THAZID, NJ, ALBID, LAKOID, KFT) "
                           "VALUES (1, 1, 'B', 10, 900, 500)",
                           "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID) "
                           "VALUES (1, 1, 10, 900)"}
            << "Előbb törölje a lakóhoz tartozó mérőórákat";
    }
    void lakoDeleteRefusals()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, text);
        execAll(kAnnaShown);
        execAll(setup);
        QCOMPARE(refusal("LAKO_DELETE", {{"ID", 900}, {"ALBID", 10}}), text);
        // A refused delete leaves the relationship in place.
        QCOMPARE(rows("select count(*) from ALB_LAKO_KAPCS where LAKO_ID = 900"), QStringList{"1"});
        // Data at another unit refuses nothing here.
        execAll({"UPDATE ALB_LAKO_KAPCS SET ALB_ID = 11 WHERE ID = 9001"});
        // With the relationship moved to unit 11 while the blocking rows stay at unit 10, the
        // delete for unit 11 goes through.
        QCOMPARE(refusal("LAKO_DELETE", {{"ID", 900}, {"ALBID", 11}}), QString());
    }

    // A person bound to two units keeps the other; the record goes with the last one.
    void lakoDeleteKeepsThePersonOfAnotherUnit()
    {
        // The first delete removes only the unit 10 relationship and keeps the LAKOK row. The
        // second removes the last relationship and the person with it, leaving only person 901.
        execAll(kAnnaShown);
        execAll({"INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, AKTIV) "
                 "VALUES (9002, 1, 11, 900, 'Kovács Anna', 1)"});
        call("LAKO_DELETE", {{"ID", 900}, {"ALBID", 10}});
        QCOMPARE(rows("select ID, ALB_ID from ALB_LAKO_KAPCS"), QStringList{"9002|11"});
        QCOMPARE(rows("select count(*) from LAKOK where ID = 900"), QStringList{"1"});
        call("LAKO_DELETE", {{"ID", 900}, {"ALBID", 11}});
        QCOMPARE(rows("select count(*) from ALB_LAKO_KAPCS"), QStringList{"0"});
        QCOMPARE(rows("select ID from LAKOK"), QStringList{"901"});
    }

    void albetetDeleteRefusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("text");
        QTest::newRow("ledger line")
            << "INSERT INTO KARTON (ID, THAZID, NJ, ALBID, TFT) VALUES (1, 1, 'L', 12, 10)"
            << "Előbb törölje az albetét forgalmi adatait";
        QTest::newRow("built charge")
            << "INSERT INTO ALB_ELOIR_FORG (ID, THAZID, ALB_ID) VALUES (1, 1, 12)"
            << "Előbb törölje az albetét előírásait a folyószámláról";
        QTest::newRow("charge rule")
            << "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID) VALUES (1, 1, 12)"
            << "Előbb törölje az albetét előírásait";
        QTest::newRow("meter") << "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID) VALUES (1, 1, 12)"
                               << "Előbb törölje az albetét mérőóráit";
        QTest::newRow("person")
            << "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID) VALUES (1, 1, 12, 901)"
            << "Előbb törölje az albetét lakóit";
        // Unit 12 has no relationship in the fixture, so with nothing added it is deleted and the
        // count below drops to 0.
        QTest::newRow("nothing refers to it") << QString() << QString();
    }
    void albetetDeleteRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, text);
        if (!setup.isEmpty())
            execAll({setup});
        QCOMPARE(refusal("ALBETET_DELETE", {{"ID", 12}}), text);
        QCOMPARE(rows("select count(*) from ALBETETEK where ID = 12"),
                 QStringList{text.isEmpty() ? "0" : "1"});
    }

    // Ending one of two relationships of a person to a unit leaves the other active, also
    // through a later save of the unit's persons; a change keeps the end; restoring twice is
    // no error.
    void endAndRestore()
    {
        // Anna has two relationships to unit 10, 9001 and 9002, and her LAKOK row has JOGVEGID 77,
        // which the restore below must clear.
        execAll(kAnnaShown);
        execAll({"INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, AKTIV) "
                 "VALUES (9002, 1, 10, 900, 'Kovács Anna', 1)",
                 "UPDATE LAKOK SET JOGVEGID = 77 WHERE ID = 900"});
        const QVariantMap end = {{"ID", 0},        {"ALBID", 10},
                                 {"LAKOID", 900},  {"JOGEND", QDate(2021, 3, 31)},
                                 {"EGAL", 1250.5}, {"OK", "Eladta a lakást"},
                                 {"ALKID", 9001}};
        // ID 0 creates a new end record. ALKID 9001 ends only that relationship, so 9002 stays
        // active.
        const int id = call("JOGVEG_INSERT", end).value("NEWID").toInt();
        QVERIFY(id > 0);
        QCOMPARE(rows("select ID, AKTIV from ALB_LAKO_KAPCS order by ID"),
                 (QStringList{"9001|0", "9002|1"}));

        QVariantMap other = personCall("Kovács Anna");
        other["ALKID"] = 9002;
        other["LAKOID"] = 900;
        // Saving the other relationship does not reactivate the ended one.
        call("LAKO_INSERT", other);
        QCOMPARE(rows("select ID, AKTIV from ALB_LAKO_KAPCS order by ID"),
                 (QStringList{"9001|0", "9002|1"}));

        QVariantMap change = end;
        change["ID"] = id;
        change["JOGEND"] = QDate(2021, 4, 30);
        change["EGAL"] = 0.0;
        // Passing the existing ID updates the record and returns the same ID. OK and ALKID, which
        // are unchanged, are kept, and 9001 stays inactive.
        QCOMPARE(call("JOGVEG_INSERT", change).value("NEWID").toInt(), id);
        QCOMPARE(rows("select JOGEND, EGAL, OK, ALKID from JOGVEG"),
                 QStringList{"2021.04.30|0|Eladta a lakást|9001"});
        QCOMPARE(rows("select AKTIV from ALB_LAKO_KAPCS where ID = 9001"), QStringList{"0"});

        // Deleting the end record reactivates 9001 and sets the person's JOGVEGID to NULL.
        // Deleting it again is not refused.
        call("JOGVEG_DELETE", {{"ID", id}});
        QCOMPARE(rows("select count(*) from JOGVEG"), QStringList{"0"});
        QCOMPARE(rows("select ID, AKTIV from ALB_LAKO_KAPCS order by ID"),
                 (QStringList{"9001|1", "9002|1"}));
        QCOMPARE(rows("select JOGVEGID from LAKOK where ID = 900"), QStringList{"<null>"});
        QCOMPARE(refusal("JOGVEG_DELETE", {{"ID", id}}), QString());
    }

    // The relationship-only procedure: a new one is active, a change keeps the state; a
    // displayed one names the unit.
    void relationshipAlone()
    {
        QVariantMap p = {
            {"ID", 0},        {"ALB_ID", 11},        {"LAKO_ID", 901},      {"TULAJ", 1},
            {"DIJFIZETO", 1}, {"MEGJELENITENDO", 1}, {"NEV", "Szabó Béla"}, {"THAZID", 1},
            {"THANYAD", 50.0}};
        // ID 0 inserts a new relationship, which is active. Because it is flagged as displayed,
        // unit 11 takes its name and person.
        const int id = call("ALBLAKOKAPCS_INSERT", p).value("NEWID").toInt();
        QCOMPARE(rows("select ALB_ID, LAKO_ID, AKTIV, THANYAD from ALB_LAKO_KAPCS"),
                 QStringList{"11|901|1|50"});
        QCOMPARE(rows("select NEV, LAKO_ID from ALBETETEK where ID = 11"),
                 QStringList{"Szabó Béla|901"});
        // AKTIV is forced to 0, so that the update below shows that a change keeps the stored
        // state instead of resetting it to active.
        execAll({"UPDATE ALB_LAKO_KAPCS SET AKTIV = 0"});
        p["ID"] = id;
        p["MEGJELENITENDO"] = 0;
        p["NEV"] = "Szabó B.";
        QCOMPARE(call("ALBLAKOKAPCS_INSERT", p).value("NEWID").toInt(), id);
        QCOMPARE(rows("select NEV, AKTIV from ALB_LAKO_KAPCS"), QStringList{"Szabó B.|0"});
        // With the displayed flag now off, the new name "Szabó B." does not reach the unit, which
        // keeps "Szabó Béla".
        QCOMPARE(rows("select NEV from ALBETETEK where ID = 11"), QStringList{"Szabó Béla"});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstLakoProc)
#include "tst_lakoproc.moc"
