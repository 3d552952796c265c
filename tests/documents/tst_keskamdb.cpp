// Late interest in the database: computing the lines from the owners' ledger and the rate
// periods, charging a period into the owners' accounts, recomputing after it, and deleting
// the charged period.

#include "core/session.h"
#include "documents/keskam.h"
#include "tests/documents/keskamrows.h"
#include "tests/e2e/office.h"
#include "tests/support/basedata.h"
#include "tests/support/testdb.h"

#include <QMap>
#include <QTest>
#include <cstdlib>

using mdtest::count;
using mdtest::exec;

namespace
{

const QDate kToday(2023, 8, 15);

// "date kamatnap kamatft" of an owner's lines, in date order.
QStringList lines(int alb)
{
    return rows(QStringLiteral("select DATUM, KAMATNAP, KAMATFT, KLEVTOL from KESKAM "
                               "where THAZID = 1 and ALBID = %1 order by DATUM, NJ, KRTID")
                    .arg(alb));
}

Keskamt::Charge firstHalf()
{
    Keskamt::Charge c;
    c.from = QDate(2023, 1, 1);
    c.to = QDate(2023, 6, 30);
    c.datum = QDate(2023, 7, 5);
    c.fizhat = QDate(2023, 7, 20);
    c.minimum = 100;
    c.jid = 5;
    c.fkvTipus = 0;
    return c;
}

// Alsó Anna (unit 11) owes 10 000 from 2023.01.31, pays 12 000 on 2023.02.10 and gets the
// 2 000 back on 2023.02.20, on a statement of bank account 1 or a day of cash desk 6: the
// payment under the payment title 20, the refund under `refundTitle` (20, or 1 a charge
// title); a new charge of 10 000 falls due on 2023.03.10. 12 % a year.
void overpaidAndRefunded(bool cash, int refundTitle)
{
    keskamrows::owners();
    exec(QStringLiteral("insert into KAMATLAB (ID, DATUM, IG, ERTEK) values "
                        "(1, '2023.01.01', null, 12)"));
    exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS) values "
                        "(20, 'KKB', 'Közös költség befizetés', 4)"));
    exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
                        "values (1, 1, 'OTP', '111111112222222233333333', 1, 1)"));
    exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, TIPUS, THAZID) "
                        "values (6, null, 'Házipénztár', 6, 1)"));
    for (const char* pre : {"PB", "PK"})
        exec(QStringLiteral("insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                            "CURRENTID) values (1, 2023, 'P', ?, 1, 9999, 0)"),
             {QString::fromLatin1(pre)});
    keskamrows::karton(101, 11, 21, QDate(2023, 1, 31), 10000, 0, QStringLiteral("E-1"));
    keskamrows::karton(102, 11, 21, QDate(2023, 3, 10), 10000, 0, QStringLiteral("E-2"));
    // side 'T' money in, 'K' money out
    const auto item = [cash](const QDate& d, const char* side, double ft, int title) {
        // The owner's item, the same on a statement and on a cash day.
        const auto ownerItem = [&](auto& it) {
            it.tetel = 1;
            it.albId = 11;
            it.lakoId = 21;
            it.mps = QStringLiteral("A");
            it.ft = ft;
            it.tkjel = QString::fromLatin1(side);
            it.jogcimId = title;
        };
        const bool in = *side == 'T';
        if (cash) {
            BnkStatement::Head h = Office::dayHead(1, 6, d, 0, 0);
            h.zaro = h.nyito;
            PztItem::Item it;
            it.pztId = PztDay::insert(h, 1);
            PztDay::rechain(6, 0, 1);
            ownerItem(it);
            PztItem::save(it, 1, 0);
        } else {
            BnkStatement::Head h = Office::dayHead(1, 1, d, in ? ft : 0, in ? 0 : ft);
            Office::storeStatement(h, 1);
            BnkItem::Item it;
            it.bnkId = h.id;
            it.erteknap = d;
            ownerItem(it);
            BnkItem::save(it, 1, 0);
        }
    };
    item(QDate(2023, 2, 10), "T", 12000, 20);
    item(QDate(2023, 2, 20), "K", 2000, refundTitle);
}

} // namespace

class TstKeskamDb : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void computeChargeRecomputeDelete()
    {
        TestDb db;
        keskamrows::setUp();

        // First computation: everything from the day before the start of management.
        QCOMPARE(Keskam::cutoff(1), QDate(2022, 12, 31));
        // The open rate period is marked on its own start, 2023.07.01, and runs to today.
        QCOMPARE(Keskam::compute(1, kToday), 13);
        QCOMPARE(lines(11), (QStringList{QStringLiteral("2023.01.31|0|0|<null>"),
                                         QStringLiteral("2023.06.30|150|80|<null>"),
                                         QStringLiteral("2023.07.01|1|1|<null>"),
                                         QStringLiteral("2023.08.15|45|24|<null>")}));
        QCOMPARE(lines(12).value(1), QStringLiteral("2023.06.30|150|100|<null>"));
        QCOMPARE(lines(13), (QStringList{QStringLiteral("2023.01.31|0|0|<null>"),
                                         QStringLiteral("2023.03.01|29|95|<null>"),
                                         QStringLiteral("2023.06.30|121|155|<null>"),
                                         QStringLiteral("2023.07.01|1|1|<null>"),
                                         QStringLiteral("2023.08.15|45|58|<null>")}));
        QCOMPARE(rows(QStringLiteral("select KAMATALAP, HALMTFT, HALMKFT, KAMAT, BIZSZ, KRTID, NJ "
                                     "from KESKAM where ALBID = 13 and DATUM = '2023.03.01'")),
                 QStringList{QStringLiteral("10000|10000|0|12|B-5/2023|104|2")});
        QCOMPARE(rows(QStringLiteral("select BIZSZ, MGJ, KRTID from KESKAM "
                                     "where ALBID = 13 and DATUM = '2023.06.30'")),
                 QStringList{QStringLiteral("késedelmi kamat|kamatláb változás|0")});
        QCOMPARE(rows(QStringLiteral("select MGJ, KAMAT from KESKAM where ALBID = 13 and DATUM "
                                     "in ('2023.07.01', '2023.08.15') order by DATUM")),
                 (QStringList{QStringLiteral("kamatláb változás|12"),
                              QStringLiteral("kamat a számítás napjáig|12")}));
        // Every line got its id from the generator.
        QCOMPARE(count(QStringLiteral("select count(distinct ID) from KESKAM")), 13);

        // Charging the first half year with the minimum 100: only 250 Ft is above it.
        QCOMPARE(Keskamt::proposedStart(1, QDate(2023, 1, 1)), QDate(2023, 1, 1));
        QVERIFY(Keskamt::charge(1, firstHalf(), kToday) == Keskamt::Result::Charged);
        QCOMPARE(rows(QStringLiteral("select ALBID, LAKOID, DATUM, KAMATFT, KLEVTOL, KLEVIG, "
                                     "FIZHAT, JID, FKVTIP from KESKANAL")),
                 QStringList{
                     QStringLiteral("13|23|2023.07.05|250|2023.01.01|2023.06.30|2023.07.20|5|0")});
        const int kid = count(QStringLiteral("select ID from KESKANAL"));
        const int krt = count(QStringLiteral("select KRTID from KESKANAL"));
        QCOMPARE(
            rows(QStringLiteral(
                     "select THAZID, ALBID, LAKOID, BIZEV, BIZDATUM, BIZSZAM, SZLASZAM, JOGCIMID, "
                     "JOGCIMTIP, TFT, KFT, NJ, THO, BIZSZ, MGJ, KTGFCS, KTGCS, KTG, PARENT, KTGH "
                     "from KARTON where ID = %1")
                     .arg(krt)),
            QStringList{QStringLiteral("1|13|23|2023|2023.07.05|%1|KESKAM|5|1|250|0|V|"
                                       "202307|KK20230705|Késedelmi kamat terhelés Cseh "
                                       "Cecília 2023-07-05|0|3|4|%1|42")
                            .arg(kid)});
        // The lines of all three owners in the period carry it; the later ones do not.
        QCOMPARE(count(QStringLiteral("select count(*) from KESKAM where KLEVTOL = '2023.01.01' "
                                      "and KLEVIG = '2023.06.30'")),
                 7);
        QCOMPARE(count(QStringLiteral("select count(*) from KESKAM where KLEVTOL is null")), 6);
        QCOMPARE(Keskamt::proposedStart(1, QDate(2023, 1, 1)), QDate(2023, 7, 1));

        // A later payment; recomputing keeps the charged lines and starts from the opening
        // sums at 2023.06.30. The interest charge itself bears no interest.
        const QStringList charged = rows(QStringLiteral(
            "select ID, DATUM, KAMATFT from KESKAM where DATUM <= '2023.06.30' order by ID"));
        keskamrows::karton(105, 11, 21, QDate(2023, 7, 20), 0, 1622, QStringLiteral("B-9/2023"), 0,
                           QStringLiteral("B"));
        QCOMPARE(Keskam::cutoff(1), QDate(2023, 6, 30));
        Keskam::compute(1, kToday);
        QCOMPARE(
            rows(QStringLiteral("select ID, DATUM, KAMATFT from KESKAM where DATUM <= '2023.06.30' "
                                "order by ID")),
            charged);
        QCOMPARE(lines(11).mid(2), (QStringList{QStringLiteral("2023.07.01|1|1|<null>"),
                                                QStringLiteral("2023.07.20|19|10|<null>"),
                                                QStringLiteral("2023.08.15|26|0|<null>")}));
        QCOMPARE(lines(13).mid(3), (QStringList{QStringLiteral("2023.07.01|1|1|<null>"),
                                                QStringLiteral("2023.08.15|45|58|<null>")}));
        QCOMPARE(count(QStringLiteral("select count(*) from KESKAM where KRTID = ?"), {krt}), 0);

        // A charge whose end is not after its start, or without a title, does nothing.
        Keskamt::Charge bad = firstHalf();
        bad.from = QDate(2023, 7, 1);
        bad.to = QDate(2023, 7, 1);
        QVERIFY(Keskamt::charge(1, bad, kToday) == Keskamt::Result::BadPeriod);
        bad.to = kToday.addDays(1);
        QVERIFY(Keskamt::charge(1, bad, kToday) == Keskamt::Result::AfterToday);
        QCOMPARE(Keskamt::afterTodayMessage(bad.to),
                 QStringLiteral("Az időszak vége (2023.08.16) későbbi a mai napnál. Késedelmi "
                                "kamat legfeljebb a mai napig terhelhető."));
        bad.to = QDate(2023, 7, 31);
        bad.jid = QVariant();
        QVERIFY(Keskamt::charge(1, bad, kToday) == Keskamt::Result::NoTitle);
        QCOMPARE(count(QStringLiteral("select count(*) from KESKANAL")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from KESKAM where KLEVTOL > '2023.01.01'")),
                 0);

        // Deleting the period takes the ledger line and the marks.
        Keskamt::deletePeriod(1, QDate(2023, 1, 1), QDate(2023, 6, 30));
        QCOMPARE(count(QStringLiteral("select count(*) from KESKANAL")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where ID = ?"), {krt}), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from KESKAM where KLEVTOL is not null "
                                      "or KLEVIG is not null")),
                 0);
        QCOMPARE(Keskamt::proposedStart(1, QDate(2023, 1, 1)), QDate(2023, 1, 1));
    }

    // Charged in periods, each followed by a computation, the owners pay what the whole time
    // bears, to a forint per cut: the days from an owner's last event to a period's end are
    // charged in that period.
    void periodsAddUpToTheWhole_data()
    {
        QTest::addColumn<QList<QDate>>("ends");
        QTest::newRow("one period") << QList<QDate>{kToday};
        QTest::newRow("two periods") << QList<QDate>{QDate(2023, 4, 15), kToday};
        QTest::newRow("three periods")
            << QList<QDate>{QDate(2023, 2, 20), QDate(2023, 7, 10), kToday};
    }

    void periodsAddUpToTheWhole()
    {
        QFETCH(QList<QDate>, ends);
        TestDb db;
        keskamrows::setUp();
        Keskam::compute(1, kToday);
        const QString perOwner = QStringLiteral(
            "select ALBID, cast(sum(KAMATFT) as integer) from %1 group by ALBID order by ALBID");
        const QStringList whole = rows(perOwner.arg(QStringLiteral("KESKAM")));
        QCOMPARE(whole, (QStringList{QStringLiteral("11|105"), QStringLiteral("12|131"),
                                     QStringLiteral("13|309")}));
        for (const QDate& end : ends) {
            Keskamt::Charge c = firstHalf();
            c.from = Keskamt::proposedStart(1, QDate(2023, 1, 1));
            c.to = end;
            c.datum = end;
            c.fizhat = end;
            c.minimum = 0;
            QVERIFY(Keskamt::charge(1, c, kToday) == Keskamt::Result::Charged);
            Keskam::compute(1, kToday);
        }
        const QStringList charged = rows(perOwner.arg(QStringLiteral("KESKANAL")));
        QCOMPARE(charged.size(), whole.size());
        for (int i = 0; i < whole.size(); ++i) {
            const int want = whole[i].section(QLatin1Char('|'), 1).toInt();
            const int got = charged[i].section(QLatin1Char('|'), 1).toInt();
            QVERIFY2(std::abs(got - want) < int(ends.size()),
                     qPrintable(charged[i] + QStringLiteral(" against ") + whole[i]));
        }
    }

    // The first half year charged on 2023.07.20 from a computation made before its end, on
    // it or after it, then the second half charged on 2023.12.31: each owner pays in the
    // first period what computing and charging on 2023.06.30 gives, and in the two what the
    // whole year bears, to a forint per period. A charge brings a computation that stopped
    // short up to the period's end.
    void chargedUpToThePeriodsEnd_data()
    {
        QTest::addColumn<QDate>("computed");
        QTest::addColumn<int>("lowerFrom");
        QTest::newRow("computed before the end") << QDate(2023, 6, 15) << 0;
        QTest::newRow("computed on the end") << QDate(2023, 6, 30) << 0;
        QTest::newRow("computed after the end") << QDate(2023, 7, 20) << 0;
        QTest::newRow("before the end, lower rate from July") << QDate(2023, 6, 15) << 7;
        QTest::newRow("after the end, lower rate from July") << QDate(2023, 7, 20) << 7;
        // The computation brought up to the end takes the rate then in force, not the one
        // starting later.
        QTest::newRow("before the end, lower rate from August") << QDate(2023, 6, 15) << 8;
        QTest::newRow("after the end, lower rate from August") << QDate(2023, 7, 20) << 8;
    }

    void chargedUpToThePeriodsEnd()
    {
        QFETCH(QDate, computed);
        QFETCH(int, lowerFrom);
        TestDb db;
        keskamrows::aYear(lowerFrom);
        const QDate mid(2023, 6, 30);
        const QDate end(2023, 12, 31);
        // Each owner's interest in the computed lines up to a day, or in the charges.
        auto perOwner = [](const QString& sql) {
            QMap<int, int> m;
            for (const QString& r : rows(sql))
                m[r.section(QLatin1Char('|'), 0, 0).toInt()] =
                    r.section(QLatin1Char('|'), 1).toInt();
            return m;
        };
        const QString linesTo = QStringLiteral(
            "select ALBID, cast(sum(KAMATFT) as integer) from KESKAM where DATUM <= %1 "
            "group by ALBID");
        Keskam::compute(1, end);
        const QMap<int, int> whole = perOwner(linesTo.arg(sqlDate(end)));
        Keskam::compute(1, mid);
        const QMap<int, int> onTheEnd = perOwner(linesTo.arg(sqlDate(mid)));
        QVERIFY(onTheEnd.value(12) > 300);

        Keskam::compute(1, computed);
        Keskamt::Charge c = firstHalf();
        c.to = mid;
        c.datum = QDate(2023, 7, 20);
        c.fizhat = QDate(2023, 8, 5);
        c.minimum = 0;
        QVERIFY(Keskamt::charge(1, c, QDate(2023, 7, 20)) == Keskamt::Result::Charged);
        const QString charged = QStringLiteral(
            "select ALBID, cast(sum(KAMATFT) as integer) from KESKANAL %1 group by ALBID");
        const QMap<int, int> first =
            perOwner(charged.arg(QStringLiteral("where KLEVIG = '2023.06.30'")));

        Keskam::compute(1, end);
        c.from = mid.addDays(1);
        c.to = end;
        c.datum = end;
        c.fizhat = end;
        QVERIFY(Keskamt::charge(1, c, end) == Keskamt::Result::Charged);
        const QMap<int, int> both = perOwner(charged.arg(QString()));
        for (int alb : {11, 12, 13}) {
            const QString who = QStringLiteral("unit %1: ").arg(alb);
            QVERIFY2(std::abs(first.value(alb) - onTheEnd.value(alb)) <= 1,
                     qPrintable(who + QStringLiteral("%1 charged, %2 on the end")
                                          .arg(first.value(alb))
                                          .arg(onTheEnd.value(alb))));
            QVERIFY2(std::abs(both.value(alb) - whole.value(alb)) <= 2,
                     qPrintable(who + QStringLiteral("%1 charged, %2 in the whole year")
                                          .arg(both.value(alb))
                                          .arg(whole.value(alb))));
        }
    }

    // An overpayment and its refund, by bank or in cash: the refund takes the payment back,
    // so the interest base follows her current account, 0 after the refund, and the later
    // charge bears interest on its full amount: Int(10 000 × 30 / 365 × 12 % + 0.5) = 99
    // (not 79 on 8 000). Charged up to 2023.02.28 first, the recomputation starts from the
    // sums up to that day, the refund among the payments.
    void refundTakesBackThePayment_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<bool>("charged");
        QTest::addColumn<int>("title");         // the refund's
        QTest::addColumn<QString>("refund");    // its line
        QTest::addColumn<QStringList>("later"); // the lines after it
        const QString refund = QStringLiteral("2023.02.20|0|-2000|-2000|10|0");
        const QStringList whole{QStringLiteral("2023.03.10|10000|0|0|18|0"),
                                QStringLiteral("2023.04.09|0|0|10000|30|99")};
        const QStringList afterCharge{QStringLiteral("2023.02.28|0|0|0|8|0"),
                                      QStringLiteral("2023.03.10|10000|0|0|10|0"),
                                      QStringLiteral("2023.04.09|0|0|10000|30|99")};
        QTest::newRow("bank") << false << false << 20 << refund << whole;
        QTest::newRow("cash") << true << false << 20 << refund << whole;
        QTest::newRow("bank, recomputed after a charge")
            << false << true << 20 << refund << afterCharge;
        QTest::newRow("cash, recomputed after a charge")
            << true << true << 20 << refund << afterCharge;
        // Under a charge title the money out is a charge already, and counts once.
        QTest::newRow("bank, charge title")
            << false << false << 1 << QStringLiteral("2023.02.20|2000|0|-2000|10|0") << whole;
    }

    void refundTakesBackThePayment()
    {
        QFETCH(bool, cash);
        QFETCH(bool, charged);
        QFETCH(int, title);
        QFETCH(QString, refund);
        QFETCH(QStringList, later);
        TestDb db;
        overpaidAndRefunded(cash, title);
        // The item's direction puts the refund on the debit of her current account.
        const QString nj = cash ? QStringLiteral("P") : QStringLiteral("B");
        const QString tip = title == 20 ? QStringLiteral("4") : QStringLiteral("1");
        QCOMPARE(rows(QStringLiteral("select NJ, BIZDATUM, TFT, KFT, JOGCIMTIP from KARTON "
                                     "where ALBID = 11 and NJ in ('B', 'P') order by BIZDATUM")),
                 (QStringList{nj + QStringLiteral("|2023.02.10|0|12000|4"),
                              nj + QStringLiteral("|2023.02.20|2000|0|") + tip}));
        const QDate today(2023, 4, 9);
        if (charged) {
            Keskamt::Charge c = firstHalf();
            c.to = QDate(2023, 2, 28);
            c.datum = c.fizhat = QDate(2023, 3, 15);
            c.minimum = 0;
            QVERIFY(Keskamt::charge(1, c, today) == Keskamt::Result::Charged);
            QCOMPARE(count(QStringLiteral("select sum(KAMATFT) from KESKANAL")), 33);
        }
        Keskam::compute(1, today);
        const QStringList all =
            rows(QStringLiteral("select DATUM, TFT, KFT, KAMATALAP, KAMATNAP, KAMATFT from "
                                "KESKAM where ALBID = 11 order by DATUM, NJ, KRTID"));
        // 10 days on 10 000 before the payment: Int(32.88 + 0.5) = 33.
        QCOMPARE(all.mid(0, 3),
                 (QStringList{QStringLiteral("2023.01.31|10000|0|0|0|0"),
                              QStringLiteral("2023.02.10|0|12000|10000|10|33"), refund}));
        QCOMPARE(all.mid(3), later);
        // The base after the refund is her current account on that day.
        QCOMPARE(count(QStringLiteral("select sum(TFT - KFT) from KARTON where ALBID = 11 and "
                                      "LAKOID = 21 and BIZDATUM <= '2023.02.20'")),
                 0);
    }

    // Interest charged bears no interest later, whatever type its title is of: the day-one
    // title's, a revenue's (5), or an obligation's (3), which would make it a charge. Alsó
    // Anna owes 10 000 from 2023.01.31 and pays it 45 days late, on 2023.03.17: Int(10 000 ×
    // 45 / 365 × 12 % + 0.5) = 148 Ft, charged on 2023.07.05 and left unpaid. The second half
    // year, charged from the smallest minimum, then charges nothing (9 Ft on the 148 Ft).
    void interestBearsNoInterest_data()
    {
        QTest::addColumn<int>("tipus");
        QTest::newRow("day-one title, a revenue's type") << 5;
        QTest::newRow("title of an obligation's type") << 3;
    }
    void interestBearsNoInterest()
    {
        QFETCH(int, tipus);
        TestDb db;
        keskamrows::owners();
        exec(QStringLiteral("update JOGCIM set TIPUS = ? where ID = 5"), {tipus});
        exec(QStringLiteral("insert into KAMATLAB (ID, DATUM, IG, ERTEK) values "
                            "(1, '2023.01.01', null, 12)"));
        keskamrows::karton(101, 11, 21, QDate(2023, 1, 31), 10000, 0, QStringLiteral("E-1"));
        keskamrows::karton(102, 11, 21, QDate(2023, 3, 17), 0, 10000, QStringLiteral("B-1"), 0,
                           QStringLiteral("B"));
        for (const QDate& end : {QDate(2023, 6, 30), QDate(2023, 12, 31)}) {
            const QDate today = end == QDate(2023, 6, 30) ? QDate(2023, 7, 5) : end;
            Keskam::compute(1, today);
            Keskamt::Charge c = firstHalf();
            c.from = Keskamt::proposedStart(1, QDate(2023, 1, 1));
            c.to = end;
            c.datum = today;
            c.fizhat = today.addDays(15);
            c.minimum = 0;
            QVERIFY(Keskamt::charge(1, c, today) == Keskamt::Result::Charged);
        }
        QCOMPARE(rows(QStringLiteral("select k.ALBID, k.KAMATFT, k.KLEVIG, r.JOGCIMTIP from "
                                     "KESKANAL k join KARTON r on r.ID = k.KRTID")),
                 QStringList{QStringLiteral("11|148|2023.06.30|%1").arg(tipus)});
        QCOMPARE(count(QStringLiteral("select count(*) from KESKAM where KRTID = (select KRTID "
                                      "from KESKANAL)")),
                 0);
        QCOMPARE(count(QStringLiteral("select sum(KAMATFT) from KESKAM where KLEVTOL = "
                                      "'2023.07.01'")),
                 0);
    }

    // A charge for a resident without a relationship row still gets a ledger text: the
    // person's name, or none at all.
    void ledgerTextWithoutRelationship()
    {
        TestDb db;
        keskamrows::setUp();
        regrows::person(29, QStringLiteral("Kiss Kálmán"));
        exec(QStringLiteral("insert into KESKANAL (THAZID, ALBID, LAKOID, DATUM, KAMATFT, KLEVTOL, "
                            "KLEVIG, FIZHAT, JID, FKVTIP) values (1, 11, 29, '2023.07.05', 120, "
                            "'2023.01.01', '2023.06.30', '2023.07.20', 5, 0)"));
        exec(QStringLiteral("insert into KESKANAL (THAZID, ALBID, LAKOID, DATUM, KAMATFT, KLEVTOL, "
                            "KLEVIG, FIZHAT, JID, FKVTIP) values (1, 11, 99, '2023.07.05', 130, "
                            "'2023.01.01', '2023.06.30', '2023.07.20', 5, 0)"));
        QCOMPARE(rows(QStringLiteral("select k.TFT, k.MGJ from KARTON k inner join KESKANAL n "
                                     "on n.KRTID = k.ID order by n.LAKOID")),
                 (QStringList{QStringLiteral("120|Késedelmi kamat terhelés Kiss Kálmán 2023-07-05"),
                              QStringLiteral("130|Késedelmi kamat terhelés  2023-07-05")}));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstKeskamDb)
#include "tst_keskamdb.moc"
