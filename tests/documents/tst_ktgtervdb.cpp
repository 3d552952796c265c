// The cost plan in the database: plan rows from the ledger and the cost types, the year's
// actuals, the row editor's update with one rounding for server and client, the opening
// money and the lists of the plan window.

#include "core/session.h"
#include "documents/ktgterv.h"
#include "tests/documents/ktgrows.h"
#include "tests/support/basedata.h"
#include "tests/support/testdb.h"

#include <QTest>
#include <cmath>

using mdtest::count;
using mdtest::exec;

namespace
{

// "FCS|CS|KTGN|ETENY|TERV|TENY|TERVSZORZO|IATERV" of the plan rows of 2023 by cost type.
QStringList plan()
{
    return rows(QStringLiteral("select FCS, CS, KTGN, ETENY, TERV, TENY, TERVSZORZO, IATERV "
                               "from KTGNT where THAZID = 1 and EV = 2023 order by KTGN"));
}

int idOf(int ktgn)
{
    return count(QStringLiteral("select ID from KTGNT where THAZID = 1 and EV = 2023 and "
                                "KTGN = ?"),
                 {ktgn});
}

} // namespace

class TstKtgtervDb : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void insertAllAndActuals()
    {
        TestDb db;
        ktgrows::setUp();
        Ktgterv::refreshActuals(1, 2023);
        // Ledger combinations of main groups 0 and 1 with their sums; the group adding up to
        // 0 and the cost type without lines get zeros; the informative kind gets nothing.
        const QStringList first = {
            QStringLiteral("0|1|10|0|0|150000|100|0"), QStringLiteral("0|1|11|0|0|0|0|0"),
            QStringLiteral("1|2|20|0|0|30000|100|0"), QStringLiteral("1|2|21|0|0|0|0|0")};
        QCOMPARE(plan(), first);
        QCOMPARE(count(QStringLiteral("select count(distinct ID) from KTGNT")), 4);

        // A second run adds nothing; new lines change the actual, rows without lines keep
        // theirs.
        exec(QStringLiteral("update KTGNT set TENY = 500, TERV = 40000 where KTGN = 11"));
        ktgrows::karton(8, 1, QDate(2023, 7, 1), 0, 1000, 0, 1, 10, QStringLiteral("B-8/2023"));
        Ktgterv::refreshActuals(1, 2023);
        QCOMPARE(plan(),
                 (QStringList{QStringLiteral("0|1|10|0|0|151000|100|0"),
                              QStringLiteral("0|1|11|0|40000|500|0|0"), first[2], first[3]}));
        // 2022 is a year of its own.
        Ktgterv::refreshActuals(1, 2022);
        QCOMPARE(rows(QStringLiteral("select KTGN, TENY from KTGNT where EV = 2022 order by KTGN")),
                 (QStringList{QStringLiteral("10|7777"), QStringLiteral("11|0"),
                              QStringLiteral("20|0"), QStringLiteral("21|0")}));
    }

    void updateOneOrAll()
    {
        TestDb db;
        ktgrows::setUp();
        Ktgterv::refreshActuals(1, 2023);
        Ktgterv::Values v;
        v.id = idOf(20);
        v.thazId = 1;
        v.year = 2023;
        v.fcs = 1;
        v.cs = 2;
        v.ktgn = 20;
        v.eteny = 25000;
        v.terv = 28000;
        v.teny = 30000;
        v.szorzo = 120;
        v.iaterv = 36000;
        Ktgterv::update(v, false, -3);
        QCOMPARE(plan().value(2), QStringLiteral("1|2|20|25000|28000|30000|120|36000"));
        QCOMPARE(plan().value(0), QStringLiteral("0|1|10|0|0|150000|100|0"));

        // With the tick every row gets the multiplier and its actual's share, rounded.
        v.szorzo = 110;
        Ktgterv::update(v, true, -3);
        QCOMPARE(plan(), (QStringList{QStringLiteral("0|1|10|0|0|150000|110|165000"),
                                      QStringLiteral("0|1|11|0|0|0|110|0"),
                                      QStringLiteral("1|2|20|25000|28000|30000|110|33000"),
                                      QStringLiteral("1|2|21|0|0|0|110|0")}));
        // Other years and condominiums are not touched.
        QCOMPARE(count(QStringLiteral("select count(*) from KTGNT where EV <> 2023")), 0);
    }

    void oneRounding_data()
    {
        QTest::addColumn<double>("szorzo");
        QTest::addColumn<double>("teny");
        QTest::addColumn<int>("digits");
        QTest::addColumn<qint64>("iaterv");
        QTest::newRow("110% of 1,234,567 to 1000") << 110.0 << 1234567.0 << -3 << 1358000LL;
        QTest::newRow("half to even down") << 100.0 << 2500.0 << -3 << 2000LL;
        QTest::newRow("4500 to even") << 100.0 << 4500.0 << -3 << 4000LL;
        // Times 0.001 in extended precision a half whose mantissa is 1.3 or more falls a
        // hair short: 3.5 and 5.5 thousand go down.
        QTest::newRow("3500 short of the half") << 100.0 << 3500.0 << -3 << 3000LL;
        QTest::newRow("1500 short of the half") << 150.0 << 1000.0 << -3 << 1000LL;
        QTest::newRow("5500 short of the half") << 100.0 << 5500.0 << -3 << 5000LL;
        QTest::newRow("-3500 short of the half") << 100.0 << -3500.0 << -3 << -3000LL;
        QTest::newRow("tens, half down") << 100.0 << 125.0 << -1 << 120LL;
        QTest::newRow("tens, half up") << 100.0 << 135.0 << -1 << 140LL;
        QTest::newRow("hundreds, half up") << 100.0 << 350.0 << -2 << 400LL;
        QTest::newRow("hundreds") << 33.33 << 1000.0 << -2 << 300LL;
        QTest::newRow("ten thousands") << 97.5 << 1234567.0 << -4 << 1200000LL;
        QTest::newRow("ten thousands, half up") << 100.0 << 15000.0 << -4 << 20000LL;
        QTest::newRow("negative half") << 100.0 << -2500.0 << -3 << -2000LL;
        QTest::newRow("whole forints") << 110.0 << 1234567.0 << 0 << 1358024LL;
        QTest::newRow("two decimals") << 110.0 << 1234567.0 << 2 << 1358024LL;
        QTest::newRow("tiny above half") << 100.1 << 2500.0 << -3 << 3000LL;
    }

    void oneRounding()
    {
        QFETCH(double, szorzo);
        QFETCH(double, teny);
        QFETCH(int, digits);
        QFETCH(qint64, iaterv);
        TestDb db;
        ktgrows::setUp();
        Ktgterv::refreshActuals(1, 2023);
        Ktgterv::Values v;
        v.id = idOf(10);
        v.thazId = 1;
        v.year = 2023;
        v.ktgn = 10;
        v.teny = teny;
        v.szorzo = szorzo;
        v.iaterv = Ktgterv::nextPlan(digits, szorzo, teny);
        // The client's proposal, as the whole-forint column keeps it.
        QCOMPARE(std::llround(v.iaterv), iaterv);
        // The server's figure for the same row when it computes every row.
        Ktgterv::update(v, true, digits);
        QCOMPARE(Session::conn()
                     .scalar(QStringLiteral("select IATERV from KTGNT where ID = ?"), {v.id})
                     .toLongLong(),
                 iaterv);
    }

    void openingMoneyAndLists()
    {
        TestDb db;
        ktgrows::setUp();
        Ktgterv::refreshActuals(1, 2023);
        // No day at all: no money rows; the summary is the plan alone.
        Ktgterv::Opening o = Ktgterv::openingMoney(1, 2023);
        QCOMPARE(o.total(), 0LL);
        RowSet rs = Session::conn().select(Ktgterv::planSql(), Ktgterv::planBinds(1, 2023, o));
        QCOMPARE(rs.size(), 4);

        ktgrows::accounts();
        ktgrows::day(1, 1, QDate(2022, 3, 1), 0, 1000);
        ktgrows::day(2, 1, QDate(2022, 12, 30), 1000, 80000);
        ktgrows::day(3, 1, QDate(2023, 1, 5), 80000, 90000);
        ktgrows::day(4, 6, QDate(2023, 1, 2), 0, 500);
        o = Ktgterv::openingMoney(1, 2023);
        // The last bank day of 2022; the cash desk has no day in 2022 and adds 0.
        QCOMPARE(o.bank, 80000LL);
        QCOMPARE(o.cash, 0LL);
        rs = Session::conn().select(Ktgterv::planSql(), Ktgterv::planBinds(1, 2023, o));
        QCOMPARE(rs.size(), 6);
        QCOMPARE(rs.value(0, QStringLiteral("KTGNEV")).toString(),
                 QStringLiteral("Pénzkészlet bankban év elején"));
        QCOMPARE(rs.value(0, QStringLiteral("TENY")).toLongLong(), 80000LL);
        QCOMPARE(rs.value(1, QStringLiteral("CSN")).toString(),
                 QStringLiteral("Pénzkészlet pénztárban"));
        QCOMPARE(rs.value(1, QStringLiteral("TENY")).toLongLong(), 0LL);

        // The opening money goes only into main group 0's actual.
        rs = Session::conn().select(Ktgterv::sumSql(), Ktgterv::sumBinds(1, 2023, o));
        QCOMPARE(rs.size(), 2);
        QCOMPARE(rs.value(0, QStringLiteral("FCSN")).toString(), QStringLiteral("Bevétel"));
        QCOMPARE(rs.value(0, QStringLiteral("TENY")).toLongLong(), 230000LL);
        QCOMPARE(rs.value(1, QStringLiteral("TENY")).toLongLong(), 30000LL);
        rs = Session::conn().select(Ktgterv::eltSql(), {1, 2023});
        QCOMPARE(rs.value(0, QStringLiteral("TENY")).toLongLong(), 120000LL);

        exec(QStringLiteral("update KTGNT set IATERV = 160000 where KTGN = 10"));
        exec(QStringLiteral("update KTGNT set IATERV = 35000 where KTGN = 20"));
        QCOMPARE(Ktgterv::nextYearBalance(1, 2023), 125000LL);
        QCOMPARE(Ktgterv::nextYearBalance(1, 2030), 0LL);

        QCOMPARE(Ktgterv::ratio(150, 0), 0.0);
        QCOMPARE(Ktgterv::ratio(150, 100), 150.0);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstKtgtervDb)
#include "tst_ktgtervdb.moc"
