/*
 * Tests the Alb unit-sheet functions without a window: saving and reading back, capping a share at
 * its total, and the field checks. saveAndRead makes its own TestDb and condominium for each data
 * row, then inserts the keys that sheet() and the rows refer to. Id 0 makes Alb::save insert a row
 * and return its new id, while an existing id updates that row and returns the same id.
 */
#include "core/session.h"
#include "register/albetetdata.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QTest>

// The unit sheet's rules: what a save stores, what the sheet reads back, the share's bound.
namespace
{

// Ids 31, 41 and 51 match sheet()'s keys, and 61 is the cost centre one data row stores.
const char* const kFixture[] = {
    "INSERT INTO ALB_JELLEG (ID, NEV) VALUES (31, 'Lakás')",
    "INSERT INTO KOMF_FOK (ID, NEV) VALUES (41, 'Összkomfortos')",
    "INSERT INTO TUL_VISZONY (ID, NEV) VALUES (51, 'Magán')",
    "INSERT INTO KTGH (ID, KOD, NEV, THAZ_ID) VALUES (61, 'K1', 'Lift', 1)",
};

// A minimal sheet that passes every check, including vizoras 0, because checks shows that a
// vizoras of -1 is refused.
Alb::Info sheet()
{
    Alb::Info i;
    i.hsz = QStringLiteral("12");
    i.jellegId = 31;
    i.komfId = 41;
    i.tulvId = 51;
    i.vizoras = 0;
    return i;
}

} // namespace

class TstAlbetetData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // Empty texts are stored as one blank, no cost centre as 0, no water-meter date as NULL;
    // a date is stored whichever water-meter item is chosen. The sheet reads back the stored
    // values.
    void saveAndRead_data()
    {
        QTest::addColumn<QVariant>("ktgh");
        QTest::addColumn<QDate>("viztol");
        QTest::addColumn<QString>("stored");
        // The four text columns concatenate to four blanks, one per empty text. An invalid
        // QVariant stores cost centre 0 and an invalid QDate stores NULL.
        QTest::newRow("empties") << QVariant() << QDate() << "12|[    ]|0|<null>|0";
        // vizoras stays 0, yet the date is still stored.
        QTest::newRow("cost centre and a date with no meter")
            << QVariant(61) << QDate(2020, 2, 1) << "12|[    ]|61|2020.02.01|0";
    }
    void saveAndRead()
    {
        QFETCH(QVariant, ktgh);
        QFETCH(QDate, viztol);
        QFETCH(QString, stored);
        TestDb db;
        Condo(1, "Teszt ház").kod("T1").address("1111", "Budapest", "Fő utca", "12").insert();
        runFixture(kFixture);
        Alb::Info i = sheet();
        i.ktghId = ktgh;
        i.viztol = viztol;
        i.terulet = 54.5;
        i.tulHanyad = 123.45;
        const int id = Alb::save(i, 0, 1);
        QVERIFY(id > 0);
        QCOMPARE(rows(QStringLiteral("select HSZ, '[' || EM || AJTO || LEPCSOHAZ || ALBSZAM || "
                                     "']', KTGH_ID, VIZTOL, VIZORAS from ALBETETEK where ID = %1")
                          .arg(id)),
                 QStringList{stored});
        bool found = false;
        const Alb::Info back = Alb::read(id, &found);
        QVERIFY(found);
        QCOMPARE(back.terulet, 54.5);
        QCOMPARE(back.tulHanyad, 123.45);
        QCOMPARE(back.ktghId, ktgh);
        QCOMPARE(back.viztol, viztol);
        QCOMPARE(back.jellegId, QVariant(31));
        // A change keeps the id.
        i.hsz = QStringLiteral("14");
        QCOMPARE(Alb::save(i, id, 1), id);
        QCOMPARE(rows(QStringLiteral("select HSZ from ALBETETEK where ID = %1").arg(id)),
                 QStringList{"14"});
        // A missing id is reported through the flag as not found.
        Alb::read(999, &found);
        QVERIFY(!found);
    }

    void share_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("kept");
        QTest::addColumn<bool>("capped");
        QTest::newRow("below") << 250.0 << 10000.0 << 250.0 << false;
        QTest::newRow("the total itself") << 10000.0 << 10000.0 << 10000.0 << false;
        QTest::newRow("above") << 12000.0 << 10000.0 << 10000.0 << true;
        // The bound is the total's whole part: 1000.7 caps 1000.5 at 1000. A share equal to the
        // total is not capped.
        QTest::newRow("bound is the whole total") << 1000.5 << 1000.7 << 1000.0 << true;
    }
    void share()
    {
        QFETCH(double, share);
        QFETCH(double, total);
        QFETCH(double, kept);
        QFETCH(bool, capped);
        bool c = false;
        QCOMPARE(Alb::capShare(share, total, &c), kept);
        QCOMPARE(c, capped);
    }

    // The checks in their order; a house number of blanks passes.
    void checks()
    {
        // A default sheet has no house number, while a single blank already counts as given. Each
        // later check is called on its own and reports its own missing field.
        Alb::Info i;
        i.vizoras = -1;
        QCOMPARE(Alb::checkHsz(i), QStringLiteral("Kötelező a házszám megadása!"));
        i.hsz = QStringLiteral(" ");
        QCOMPARE(Alb::checkHsz(i), QString());
        QCOMPARE(Alb::checkJelleg(i), QStringLiteral("Kötelező az albetét jelleg megadása!"));
        QCOMPARE(Alb::checkKomf(i), QStringLiteral("Kötelező a komfortfokozat megadása!"));
        QCOMPARE(Alb::checkTulv(i), QStringLiteral("Kötelező a tulajdonviszony megadása!"));
        QCOMPARE(Alb::checkVizoras(i), QStringLiteral("Kötelező a vízóra tulajdonság megadása!"));
        QCOMPARE(Alb::checkVizoras(sheet()), QString());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstAlbetetData)
#include "tst_albetetdata.moc"
