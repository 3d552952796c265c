// Distribution of a condominium charge rule over the units, and saving and deleting rules.
#include "core/aktctx.h"
#include "core/dberror.h"
#include "register/eloirfelosztas.h"
#include "register/thazeloir.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"

using namespace regrows;

namespace {

// The validity period every rule built by input() gets; rowsCarryTheRuleAndTheUnitsQuantity checks
// that the distributed rows copy it into TOL and IG.
const QDate kTol(2026, 1, 1);
const QDate kIg(2026, 12, 31);

// Condominium 1 with units of every kind; unit 14 has no displayed person, unit 21 belongs
// to condominium 2.
struct UnitsFixture : Fixture
{
    // Unit 11 carries every feature (water meter, garage count, cost centre, ownership, character,
    // comfort, three residents, share 125.5, area 10.5). Unit 12 has only garage area and a
    // terrace, and unit 13 has area 40, a balcony, a storage room and parking area. Unit 14 has
    // area and a garage but is never distributed to. Unit 21 matches many targets but lies in
    // condominium 2, so no rule of condominium 1 reaches it.
    UnitsFixture()
    {
        thaz(1, QStringLiteral("Első ház"));
        thaz(2, QStringLiteral("Második ház"));
        // Meter types 2 and 3 appear in targets() as 9=Hideg víz and 10=Gáz. Only unit 21 of the
        // other condominium has a type 3 meter, so target 10 selects nothing here.
        exec(QStringLiteral("insert into ORATIP (ID, NEV) values (2, 'Hideg víz')"));
        exec(QStringLiteral("insert into ORATIP (ID, NEV) values (3, 'Gáz')"));
        // Cost centre 5 belongs to condominium 1 and 6 to condominium 2. Hence targets(1) offers
        // 1005 but not 1006.
        exec(QStringLiteral("insert into KTGH (ID, KOD, NEV, THAZ_ID) values (5, 'K5', 'Kert', 1)"));
        exec(QStringLiteral("insert into KTGH (ID, KOD, NEV, THAZ_ID) values (6, 'K6', 'Tető', 2)"));
        // Each of these single rows is what targets 2002, 3003 and 4004 select by: only unit 11
        // points at them.
        exec(QStringLiteral("insert into TUL_VISZONY (ID, NEV) values (2, 'Magán')"));
        exec(QStringLiteral("insert into ALB_JELLEG (ID, NEV) values (3, 'Lakás')"));
        exec(QStringLiteral("insert into KOMF_FOK (ID, NEV) values (4, 'Összkomfort')"));
        // The two charge titles used as eloirId; the changed-rule test moves a rule from 901 to
        // 902.
        jogcim(901, QStringLiteral("KK"), QStringLiteral("Közös költség"));
        jogcim(902, QStringLiteral("FA"), QStringLiteral("Felújítási alap"));
        for (int id : {11, 12, 13, 14})
            unit(id, 1, QStringLiteral("A%1").arg(id));
        unit(21, 2, QStringLiteral("B1"));
        // A column not listed here is left as unit() sets it. Unit 12 gets no M2, so area-based
        // rules give it quantity 0 and amount 0 instead of skipping it.
        const QList<std::tuple<int, const char*, QVariant>> values = {
            {11, "M2", 10.5}, {11, "VIZORAS", 1}, {11, "GARAZSDB", 1}, {11, "KTGH_ID", 5},
            {11, "TULV_ID", 2}, {11, "JELLEG_ID", 3}, {11, "KOMF_ID", 4},
            {11, "LAKOK_SZAMA", 3}, {11, "TUL_HANYAD", 125.5},
            {12, "GARAZSM2", 12.5}, {12, "TERASZDB", 1},
            {13, "M2", 40}, {13, "ERKELYM2", 3}, {13, "TAROLODB", 1}, {13, "GKBEALLOM2", 10},
            {14, "M2", 50}, {14, "GARAZSDB", 1},
            {21, "M2", 60}, {21, "GARAZSDB", 1}, {21, "VIZORAS", 1}, {21, "KTGH_ID", 6}};
        for (const auto& [id, col, v] : values)
            unitSet(id, QString::fromLatin1(col), v);
        // Each meter row carries its own condominium and unit. Unit 11's cold-water meter is what
        // target 9 matches.
        exec(QStringLiteral("insert into ALB_ORAK (ID, THAZID, ALB_ID, ORATIP_ID) "
                            "values (1, 1, 11, 2)"));
        exec(QStringLiteral("insert into ALB_ORAK (ID, THAZID, ALB_ID, ORATIP_ID) "
                            "values (2, 2, 21, 3)"));
        for (int p : {1, 2, 3, 4, 5})
            person(p, QStringLiteral("LAKÓ %1").arg(p));
        // Unit 11 has a second link that passes zero flags, yet its rows still go to person 1
        // only. Unit 14's single link passes 0, 1 and leaves the unit without a person, so it gets
        // no row.
        link(111, 1, 11, 1, QStringLiteral("LAKÓ 1"));
        link(112, 1, 11, 5, QStringLiteral("LAKÓ 5"), 0, 0); // not displayed
        link(121, 1, 12, 2, QStringLiteral("LAKÓ 2"));
        link(131, 1, 13, 3, QStringLiteral("LAKÓ 3"));
        link(141, 1, 14, 4, QStringLiteral("LAKÓ 4"), 0, 1);
        link(211, 2, 21, 4, QStringLiteral("LAKÓ 4"));
        // An ended relationship with two end rows is still one row of its unit.
        exec(QStringLiteral("insert into JOGVEG (ID, ALBID, LAKOID, ALKID, JOGEND) "
                            "values (1, 13, 3, 131, '2030-01-01')"));
        // Relationship 131 has two end rows. The distribution still yields a single row for unit
        // 13, as every expected list shows.
        exec(QStringLiteral("insert into JOGVEG (ID, ALBID, LAKOID, ALKID, JOGEND) "
                            "values (2, 13, 3, 131, '2031-01-01')"));
        // The current condominium and year are globals. The destructor zeroes them so a test
        // without the fixture does not see condominium 1.
        AktThazId = 1;
        AktEv = 2026;
    }
    ~UnitsFixture()
    {
        AktThazId = 0;
        AktEv = 0;
    }
};

// kiknek1 defaults to kNone, meaning no secondary target; the period is always kTol to kIg.
THazEloir::Input input(int eloirId, int felosztas, double egysegar, int kiknek,
                       int kiknek1 = THazEloir::kNone)
{
    THazEloir::Input in;
    in.eloirId = eloirId;
    in.felosztas = felosztas;
    in.egysegar = egysegar;
    in.kiknek = kiknek;
    in.kiknek1 = kiknek1;
    in.tol = kTol;
    in.ig = kIg;
    return in;
}

// "unit:person:amount" of the rows distributed from a rule, by unit.
QStringList distributed(int ruleId)
{
    QStringList out;
    // Sorting by ALB_ID keeps the expected lists stable. arg(double) prints 1296.0 as "1296",
    // which is why the expectations carry no decimals.
    const RowSet r = Session::conn().select(
        QStringLiteral("select ALB_ID, LAKOID, OSSZEG from ALB_ELOIR where PARENT_ID = ? "
                       "order by ALB_ID"),
        {ruleId});
    for (int i = 0; i < r.size(); ++i)
        out << QStringLiteral("%1:%2:%3")
                   .arg(r.value(i, QStringLiteral("ALB_ID")).toInt())
                   .arg(r.value(i, QStringLiteral("LAKOID")).toInt())
                   .arg(r.value(i, QStringLiteral("OSSZEG")).toDouble());
    return out;
}

int saveNew(const THazEloir::Input& in, bool cash = false, QStringList* errors = nullptr)
{
    // A second argument of 0 saves a new rule and returns its id; the changed-rule test passes an
    // existing id instead. Errors are only collected when a list is given, otherwise they are
    // ignored.
    return THazEloir::saveAndDistribute(1, 0, 1, in, cash, [errors](const DbError& e) {
        if (errors)
            *errors << e.userText();
    });
}

} // namespace

class TstEloirFelosztas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // Worked rows. Area: 10.5 × 123.45 = 1296.225 gives 1296 whole, or 1295 with cash rounding.
    // Basis 3 ignores the quantity: 12.5 gives 12 and cash 10, while 13.5 gives 14. Basis 1: 2 ×
    // 649 = 1298 becomes 1300 with cash rounding from 2008-03-01, but stays 1298 for a period
    // starting 2008-02-29.
    void amountsAndRounding_data()
    {
        QTest::addColumn<int>("felosztas");
        QTest::addColumn<double>("mennyiseg");
        QTest::addColumn<double>("egysegar");
        QTest::addColumn<QDate>("tol");
        QTest::addColumn<bool>("cash");
        QTest::addColumn<double>("expected");
        const QDate late(2008, 3, 1);
        const QDate early(2008, 2, 29);
        QTest::newRow("area, whole forints") << 0 << 10.5 << 123.45 << late << false << 1296.0;
        QTest::newRow("area, cash rounding") << 0 << 10.5 << 123.45 << late << true << 1295.0;
        QTest::newRow("per unit, half to even") << 3 << 10.5 << 12.5 << late << false << 12.0;
        QTest::newRow("per unit, cash rounding") << 3 << 10.5 << 12.5 << late << true << 10.0;
        QTest::newRow("odd half goes up") << 3 << 0.0 << 13.5 << late << false << 14.0;
        QTest::newRow("eight goes up to ten") << 1 << 2.0 << 649.0 << late << true << 1300.0;
        QTest::newRow("before the cash rounding") << 1 << 2.0 << 649.0 << early << true
                                                  << 1298.0;
        QTest::newRow("empty area") << 0 << 0.0 << 123.45 << late << true << 0.0;
    }
    void amountsAndRounding()
    {
        QFETCH(int, felosztas);
        QFETCH(double, mennyiseg);
        QFETCH(double, egysegar);
        QFETCH(QDate, tol);
        QFETCH(bool, cash);
        QFETCH(double, expected);
        // The amount is computed first and then rounded; the period start decides whether the cash
        // flag has any effect.
        QCOMPARE(EloirFelosztas::rounded(
                     EloirFelosztas::amount(felosztas, mennyiseg, egysegar, 1), tol, cash),
                 expected);
    }

    // Units 14 and 21 never appear, for the reasons given in the fixture. With kiknek1 set, both
    // targets must hold: no water meter plus garage leaves only unit 12.
    void targetsSelectUnits_data()
    {
        QTest::addColumn<int>("kiknek");
        QTest::addColumn<int>("kiknek1");
        QTest::addColumn<QStringList>("units");
        const int none = THazEloir::kNone;
        QTest::newRow("every unit") << 0 << none << QStringList{"11", "12", "13"};
        QTest::newRow("without water meter") << 1 << none << QStringList{"12", "13"};
        QTest::newRow("with water meter") << 2 << none << QStringList{"11"};
        QTest::newRow("garage by count or area") << 3 << none << QStringList{"11", "12"};
        QTest::newRow("terrace") << 4 << none << QStringList{"12"};
        QTest::newRow("balcony") << 5 << none << QStringList{"13"};
        QTest::newRow("storage room") << 6 << none << QStringList{"13"};
        QTest::newRow("parking place") << 7 << none << QStringList{"13"};
        QTest::newRow("meter type") << 9 << none << QStringList{"11"};
        QTest::newRow("meter type of another house") << 10 << none << QStringList{};
        QTest::newRow("cost centre") << 1005 << none << QStringList{"11"};
        QTest::newRow("ownership") << 2002 << none << QStringList{"11"};
        QTest::newRow("character") << 3003 << none << QStringList{"11"};
        QTest::newRow("comfort") << 4004 << none << QStringList{"11"};
        QTest::newRow("garage narrows all") << 0 << 3 << QStringList{"11", "12"};
        QTest::newRow("garage narrows no water meter") << 1 << 3 << QStringList{"12"};
    }
    void targetsSelectUnits()
    {
        QFETCH(int, kiknek);
        QFETCH(int, kiknek1);
        QFETCH(QStringList, units);
        UnitsFixture f;
        // Basis 3 with price 1000 gives a row for every selected unit, so only the unit part of
        // each row is compared.
        const int id = saveNew(input(901, 3, 1000, kiknek, kiknek1));
        QStringList got;
        for (const QString& row : distributed(id))
            got << row.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(got, units);
    }

    void rowsCarryTheRuleAndTheUnitsQuantity()
    {
        UnitsFixture f;
        const int id = saveNew(input(901, 0, 123.45, 0));
        // Unit 12 has no area: amount 0; unit 14 has no displayed person: skipped.
        QCOMPARE(distributed(id), QStringList({"11:1:1296", "12:2:0", "13:3:4938"}));
        const RowSet r = Session::conn().select(
            QStringLiteral("select * from ALB_ELOIR where PARENT_ID = ? and ALB_ID = 11"), {id});
        QCOMPARE(r.value(0, QStringLiteral("THAZ_ID")).toInt(), 1);
        QCOMPARE(r.value(0, QStringLiteral("ELOIR_ID")).toInt(), 901);
        QCOMPARE(r.value(0, QStringLiteral("PRIORITY")).toInt(), 1);
        QCOMPARE(r.value(0, QStringLiteral("TOL")).toDate(), kTol);
        QCOMPARE(r.value(0, QStringLiteral("IG")).toDate(), kIg);
        QCOMPARE(r.value(0, QStringLiteral("MODOSITVA")).toInt(), 0);
        QCOMPARE(r.value(0, QStringLiteral("FELOSZTAS")).toInt(), 0);
        QCOMPARE(float(r.value(0, QStringLiteral("EGYSEGAR")).toDouble()), 123.45f);
        QCOMPARE(r.value(0, QStringLiteral("ME")).toString(), QStringLiteral("m2"));
        QCOMPARE(r.value(0, QStringLiteral("MENNYISEG")).toDouble(), 10.5);
    }

    // Every row uses target 2 (water meter), so only unit 11 is distributed, at price 100.
    // Residents 3 gives 300 and share 125.5 gives 12550. Unit 11 has no garage area, so basis 6
    // yields 0 m2. An unknown basis 15 falls back to one piece per unit.
    void quantityOfEachBasis_data()
    {
        QTest::addColumn<int>("felosztas");
        QTest::addColumn<QString>("expected"); // unit 11's "quantity me amount"
        QTest::newRow("residents") << 1 << "3 db 300";
        QTest::newRow("ownership share") << 2 << "125.5 db 12550";
        QTest::newRow("one per unit") << 3 << "1 db 100";
        QTest::newRow("garages") << 5 << "1 db 100";
        QTest::newRow("garage area, empty") << 6 << "0 m2 0";
        QTest::newRow("no such basis") << 15 << "1 db 100";
    }
    void quantityOfEachBasis()
    {
        QFETCH(int, felosztas);
        QFETCH(QString, expected);
        UnitsFixture f;
        const int id = saveNew(input(901, felosztas, 100, 2));
        const RowSet r = Session::conn().select(
            QStringLiteral("select MENNYISEG, ME, OSSZEG from ALB_ELOIR where PARENT_ID = ?"),
            {id});
        QCOMPARE(r.size(), 1);
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(r.value(0, QStringLiteral("MENNYISEG")).toDouble())
                     .arg(r.value(0, QStringLiteral("ME")).toString())
                     .arg(r.value(0, QStringLiteral("OSSZEG")).toDouble()),
                 expected);
    }

    void cashRoundingFollowsTheSetting()
    {
        UnitsFixture f;
        // 1296.225 rounds to 1295 here instead of 1296 because the cash flag is passed.
        const int id = saveNew(input(901, 0, 123.45, 2), true);
        QCOMPARE(distributed(id), QStringList({"11:1:1295"}));
    }

    void aChangedRuleUpdatesItsRowsButNotHandChangedOnes()
    {
        UnitsFixture f;
        const int id = saveNew(input(901, 0, 100, 0));
        // A second rule over the same units; its rows are included in the count taken before the
        // change and must come through untouched.
        saveNew(input(901, 3, 500, 0)); // another rule's rows stay as they are
        exec(QStringLiteral("update ALB_ELOIR set MODOSITVA = 1, OSSZEG = 777 "
                            "where PARENT_ID = ? and ALB_ID = 13"),
             {id});
        // Updating must neither add nor remove rows, so the total row count is compared after
        // saving.
        const int before = count(QStringLiteral("select count(*) from ALB_ELOIR"));
        THazEloir::Input changed = input(902, 0, 200, 0);
        const int saved = THazEloir::saveAndDistribute(2, id, 1, changed, false,
                                                       [](const DbError& e) {
                                                           QFAIL(qPrintable(e.serverText()));
                                                       });
        QCOMPARE(saved, id);
        QCOMPARE(count(QStringLiteral("select count(*) from ALB_ELOIR")), before);
        // Unit 11 becomes 10.5 × 200 = 2100 and unit 12 stays 0 for lack of area. Unit 13, marked
        // MODOSITVA = 1, keeps its 777.
        QCOMPARE(distributed(id), QStringList({"11:1:2100", "12:2:0", "13:3:777"}));
        QCOMPARE(count(QStringLiteral("select count(*) from ALB_ELOIR where PARENT_ID = ? "
                                      "and ELOIR_ID = 902 and MODOSITVA = 0"),
                       {id}),
                 2);
        // count() returns the first column of the first row, so this reads the hand-changed row's
        // ELOIR_ID. It stays 901, not 902.
        QCOMPARE(count(QStringLiteral("select ELOIR_ID from ALB_ELOIR where PARENT_ID = ? "
                                      "and ALB_ID = 13"),
                       {id}),
                 901);
        const RowSet rule = Session::conn().select(
            QStringLiteral("select ELOIR_ID, EGYSEGAR, PRIORITY from THAZ_ELOIR where ID = ?"),
            {id});
        QCOMPARE(rule.value(0, QStringLiteral("ELOIR_ID")).toInt(), 902);
        QCOMPARE(rule.value(0, QStringLiteral("EGYSEGAR")).toDouble(), 200.0);
        // Saving over an existing rule keeps its priority instead of taking a new one.
        QCOMPARE(rule.value(0, QStringLiteral("PRIORITY")).toInt(), 1); // kept
    }

    void prioritiesFollowEachOther()
    {
        UnitsFixture f;
        // With no rules yet the first priority is 1; the second rule saved gets 2. nextPriority(2)
        // still returns 1 afterwards.
        QCOMPARE(THazEloir::nextPriority(1), 1);
        const int first = saveNew(input(901, 3, 100, 2));
        const int second = saveNew(input(902, 3, 100, 2));
        QVERIFY(second != first);
        QCOMPARE(count(QStringLiteral("select PRIORITY from THAZ_ELOIR where ID = ?"), {second}),
                 2);
        QCOMPARE(THazEloir::nextPriority(2), 1);
    }

    void aRefusedRowIsReportedAndTheOthersFollow()
    {
        UnitsFixture f;
        // The check constraint makes the server refuse only unit 12's row. Exactly one error
        // reaches the callback, while units 11 and 13 and the rule itself are still stored.
        exec(QStringLiteral("alter table ALB_ELOIR add constraint CHK_TEST check (ALB_ID <> 12)"));
        QStringList errors;
        const int id = saveNew(input(901, 3, 100, 0), false, &errors);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(distributed(id), QStringList({"11:1:100", "13:3:100"}));
        QCOMPARE(count(QStringLiteral("select count(*) from THAZ_ELOIR where ID = ?"), {id}), 1);
    }

    void deletingTakesTheDistributedRows()
    {
        UnitsFixture f;
        const int id = saveNew(input(901, 3, 100, 0));
        const int other = saveNew(input(902, 3, 100, 0));
        // Marking a row as hand-changed does not protect it from deletion: remove() drops the rule
        // and all its rows, while the other rule keeps its three.
        exec(QStringLiteral("update ALB_ELOIR set MODOSITVA = 1 where PARENT_ID = ? "
                            "and ALB_ID = 11"),
             {id});
        THazEloir::remove(id);
        QCOMPARE(count(QStringLiteral("select count(*) from THAZ_ELOIR where ID = ?"), {id}), 0);
        QVERIFY(distributed(id).isEmpty());
        QCOMPARE(distributed(other).size(), 3);
    }

    void pickersOfferTheCondominiumsTargets()
    {
        UnitsFixture f;
        QStringList all, picker;
        // Each target is compared as "ID=NEV". Meter type 10 is listed although only condominium 2
        // has such a meter, whereas cost centre 1006 of condominium 2 is not.
        const RowSet t = THazEloir::targets(1);
        for (int i = 0; i < t.size(); ++i)
            all << t.value(i, QStringLiteral("ID")).toString() + QLatin1Char('=')
                       + t.value(i, QStringLiteral("NEV")).toString();
        const RowSet p = THazEloir::pickerTargets(1);
        for (int i = 0; i < p.size(); ++i)
            picker << p.value(i, QStringLiteral("ID")).toString();
        QVERIFY(all.contains(QStringLiteral("3=Garázzsal rendelkező albetétek")));
        QVERIFY(all.contains(QStringLiteral("9=Hideg víz")));
        QVERIFY(all.contains(QStringLiteral("10=Gáz")));
        QVERIFY(all.contains(QStringLiteral("1005=Költséghely: Kert")));
        QVERIFY(!all.contains(QStringLiteral("1006=Költséghely: Tető")));
        QVERIFY(all.contains(QStringLiteral("2002=Tul.viszony: Magán")));
        // The two spaces after the colon are part of the expected name.
        QVERIFY(all.contains(QStringLiteral("3003=Alb.jelleg:  Lakás")));
        QVERIFY(all.contains(QStringLiteral("4004=Komfortfok.: Összkomfort")));
        // The picker offers 9 but not 10, and no 8, in this fixed order.
        QCOMPARE(picker, QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "9", "1005",
                                      "2002", "3003", "4004"}));
    }

    // A secondary target equal to the primary is emptied, and a lone secondary becomes the
    // primary. A rule is incomplete with no target, or with price 0 unless the basis is 5.
    void fieldRules_data()
    {
        QTest::addColumn<int>("felosztas");
        QTest::addColumn<double>("egysegar");
        QTest::addColumn<int>("kiknek");
        QTest::addColumn<int>("kiknek1");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("kiknekAfter");
        QTest::addColumn<int>("kiknek1After");
        const int n = THazEloir::kNone;
        QTest::newRow("plain") << 0 << 10.0 << 0 << 3 << true << 0 << 3;
        QTest::newRow("price 0 with basis 5") << 5 << 0.0 << 0 << n << true << 0 << n;
        QTest::newRow("price 0 with another basis") << 0 << 0.0 << 0 << n << false << 0 << n;
        QTest::newRow("same secondary is emptied") << 0 << 1.0 << 3 << 3 << true << 3 << n;
        QTest::newRow("secondary alone moves up") << 0 << 1.0 << n << 7 << true << 7 << n;
        QTest::newRow("no target") << 0 << 1.0 << n << n << false << n << n;
    }
    void fieldRules()
    {
        QFETCH(int, felosztas);
        QFETCH(double, egysegar);
        QFETCH(int, kiknek);
        QFETCH(int, kiknek1);
        QFETCH(bool, complete);
        QFETCH(int, kiknekAfter);
        QFETCH(int, kiknek1After);
        // Normalising runs first, so complete() judges the corrected targets.
        THazEloir::normaliseTargets(kiknek, kiknek1);
        QCOMPARE(kiknek, kiknekAfter);
        QCOMPARE(kiknek1, kiknek1After);
        QCOMPARE(THazEloir::complete(input(901, felosztas, egysegar, kiknek, kiknek1)),
                 complete);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstEloirFelosztas)
#include "tst_eloirfelosztas.moc"
