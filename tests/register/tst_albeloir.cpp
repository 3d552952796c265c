// The unit charge rules: rounding of amounts by the rule's start and the cash rounding, the
// quantities of the distribution bases, the priority of a new rule and the procedure calls.
#include "core/session.h"
#include "register/albeloir.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QTest>

namespace
{

// The single title row; its ID 401 is the eloirId of the rule saved below.
const char* const kFixture[] = {
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (401, '01', 'Közös költség', 1)",
};

} // namespace

class TstAlbEloir : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any test slot.
    void initTestCase() { initTestEnvironment(); }

    void rounding_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("cash");
        QTest::addColumn<double>("expected");
        // From 2008-02-15 a half goes to even (333.5 → 334, 332.5 → 332). From 2008-03-01 with
        // cash rounding on, 333.5 goes to 335, so the switch falls between those two start dates.
        QTest::newRow("half to even up") << 333.5 << 1.0 << QDate(2008, 2, 15) << 1 << 334.0;
        QTest::newRow("from the cash rounding start")
            << 333.5 << 1.0 << QDate(2008, 3, 1) << 1 << 335.0;
        QTest::newRow("half to even down") << 332.5 << 1.0 << QDate(2008, 2, 15) << 1 << 332.0;
        // With the flag off, 333.5 still gives 334 from 2009.
        QTest::newRow("cash rounding off") << 333.5 << 1.0 << QDate(2009, 1, 1) << 0 << 334.0;
        // Price times quantity: 100 × 52.25 = 5225, already a multiple of 5, so cash rounding
        // leaves it unchanged.
        QTest::newRow("floor area") << 100.0 << 52.25 << QDate(2009, 1, 1) << 0 << 5225.0;
        QTest::newRow("floor area, cash rounding")
            << 100.0 << 52.25 << QDate(2009, 1, 1) << 1 << 5225.0;
        // Cash rounding brings the last digit to 0 or 5: 1238 goes up to 1240 and 1232 down to
        // 1230.
        QTest::newRow("8 to 10") << 1.0 << 1238.0 << QDate(2009, 1, 1) << 1 << 1240.0;
        QTest::newRow("2 to 0") << 1.0 << 1232.0 << QDate(2009, 1, 1) << 1 << 1230.0;
    }
    void rounding()
    {
        QFETCH(double, price);
        QFETCH(double, quantity);
        QFETCH(QDate, from);
        QFETCH(int, cash);
        QFETCH(double, expected);
        QCOMPARE(AlbEloir::computedAmount(price, quantity, from, cash), expected);
    }

    // A typed amount: kept before the cash-rounding start, C from it; the editor shows R.
    void typedAmount()
    {
        // The rule starts in 2007, before the rounding start, so the typed amount is kept exactly.
        QCOMPARE(AlbEloir::amountForFromDate(1234.56, QDate(2007, 1, 1), 1), 1234.56);
        QCOMPARE(AlbEloir::amountForFromDate(1234.56, QDate(2009, 1, 1), 1), 1235.0);
        // From 2009, 1234.56 becomes 1235 whether the flag is 1 or 0.
        QCOMPARE(AlbEloir::amountForFromDate(1234.56, QDate(2009, 1, 1), 0), 1235.0);
        QCOMPARE(AlbEloir::roundR(1234.56), 1235.0);
    }

    void basesPriorityAndProcedures()
    {
        TestDb db;
        // Unit 11 has every base column set; unit 12 has none, to show the empty case.
        Condo(1, "Teszt ház")
            .kod("T1")
            .unit(Unit(11)
                      .nev("Kovács Anna")
                      .set("M2", 52.25)
                      .set("LAKOK_SZAMA", 3)
                      .set("TUL_HANYAD", 125.5)
                      .set("LEGM3", 140)
                      .set("GARAZSDB", 2))
            .unit(Unit(12).nev("Üres"))
            .insert();
        runFixture(kFixture);
        // Codes 0, 1, 2, 4 and 5 read M2, LAKOK_SZAMA, TUL_HANYAD, LEGM3 and GARAZSDB of the unit.
        QCOMPARE(AlbEloir::baseQuantity(11, 0), 52.25);
        QCOMPARE(AlbEloir::baseQuantity(11, 1), 3.0);
        QCOMPARE(AlbEloir::baseQuantity(11, 2), 125.5);
        // Code 3 and the unknown code 99 both give 1.
        QCOMPARE(AlbEloir::baseQuantity(11, 3), 1.0);
        QCOMPARE(AlbEloir::baseQuantity(11, 4), 140.0);
        QCOMPARE(AlbEloir::baseQuantity(11, 5), 2.0);
        // Code 6 gives 0 on a unit with nothing set.
        QCOMPARE(AlbEloir::baseQuantity(12, 6), 0.0);
        QCOMPARE(AlbEloir::baseQuantity(11, 99), 1.0);
        QCOMPARE(AlbEloir::baseUnit(4), QStringLiteral("m3"));
        QCOMPARE(AlbEloir::baseUnit(14), QStringLiteral("m2"));
        QCOMPARE(AlbEloir::baseUnit(15), QStringLiteral("db"));

        // A unit with no rules starts at priority 1.
        QCOMPARE(AlbEloir::nextPriority(11), 1);
        AlbEloir::Rule r;
        r.albId = 11;
        r.lakoId = 101;
        r.thazId = 1;
        r.eloirId = 401;
        r.osszeg = 1235;
        r.priority = AlbEloir::nextPriority(11);
        r.tol = QDate(2009, 1, 1);
        r.ig = QDate(2009, 12, 31);
        r.egysegar = 1235;
        r.me = QStringLiteral("db");
        r.mennyiseg = 1;
        // Without an id, save inserts and returns the new ID.
        const int id = AlbEloir::save(r);
        QVERIFY(id > 0);
        // One stored rule, so the next free priority is 2.
        QCOMPARE(AlbEloir::nextPriority(11), 2);
        r.id = id;
        r.modositva = 1;
        r.felosztas = 0;
        r.osszeg = 5225;
        // With id set, save updates that row and returns the same ID. The row compare shows
        // priority still 1 and the new amount, MODOSITVA and FELOSZTAS stored.
        QCOMPARE(AlbEloir::save(r), id);
        QCOMPARE(rows(QStringLiteral("select ID, OSSZEG, MODOSITVA, FELOSZTAS, PRIORITY "
                                     "from ALB_ELOIR")),
                 QStringList{QString::number(id) + QStringLiteral("|5225|1|0|1")});
        // Lines already built from a rule stay when it goes.
        Session::conn().exec(QStringLiteral("insert into ALB_ELOIR_FORG (ID, THAZID, ALB_ID, "
                                            "LAKOID, OSSZEG) values (1, 1, 11, 101, 5)"));
        AlbEloir::remove(id);
        // rdb$database has one row, so both counts come back in a single line: no rule left, the
        // built line kept.
        QCOMPARE(rows(QStringLiteral("select (select count(*) from ALB_ELOIR), "
                                     "(select count(*) from ALB_ELOIR_FORG) from rdb$database")),
                 QStringList{"0|1"});
    }

    void deleteQuestion()
    {
        const QString plain = QStringLiteral("Biztosan törölni akarja a kijelölt rekordot?");
        // Today (2010-01-01) is past the rule's end, so the plain question is asked.
        QCOMPARE(
            AlbEloir::deleteQuestion(QDate(2009, 1, 1), QDate(2009, 12, 31), QDate(2010, 1, 1)),
            plain);
        // The end date 2009-12-31 counts as valid, so today on that day already gets the warning
        // prefix.
        QVERIFY(
            AlbEloir::deleteQuestion(QDate(2009, 1, 1), QDate(2009, 12, 31), QDate(2009, 12, 31))
                .startsWith(QStringLiteral("FIGYELEM: A törölni kívánt előírás jelenleg is "
                                           "érvényes, elképzelhető, hogy már ki lett "
                                           "terhelve!\n")));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstAlbEloir)
#include "tst_albeloir.moc"
