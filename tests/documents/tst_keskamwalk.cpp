// The interest walk on its own: the owner's running account, event by event, and the
// interest of each interval.

#include "documents/keskam.h"

#include <QTest>

// Registering the vector type lets QTest store it in a data column and hand it back through
// QFETCH.
Q_DECLARE_METATYPE(QVector<Keskam::Event>)

namespace
{

using Events = QVector<Keskam::Event>;

// Builds one event for condominium 7; the defaults put it under opening order 2 and the alb/lako
// pair 1/1, so rows only pass those values when they test a different pair or order.
Keskam::Event ev(const QDate& d, double tft, double kft, const QVariant& rate, int nyito = 2,
                 int alb = 1, int lako = 1)
{
    Keskam::Event e;
    e.thazId = 7;
    e.albId = alb;
    e.lakoId = lako;
    e.datum = d;
    e.tft = tft;
    e.kft = kft;
    e.kamatlab = rate;
    e.nyitoOrder = nyito;
    return e;
}

// The end of a rate period: an event without amounts.
Keskam::Event rateEnd(const QDate& d, const QVariant& rate, int alb = 1, int lako = 1)
{
    // With both amounts zero, the event moves no balance and only closes the last interval at its
    // rate.
    return ev(d, 0, 0, rate, 2, alb, lako);
}

// Every dated row except the leap-year and recomputed cases is after this cut-off, so those events
// all open or close intervals.
const QDate kBefore(2022, 12, 31);

} // namespace

class TstKeskamWalk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void interestOfEachInterval_data()
    {
        // Each expected list has one entry per returned line, and each pair's first line has 0
        // days, because nothing precedes it.
        QTest::addColumn<Events>("events");
        QTest::addColumn<QDate>("cutoff");
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<QList<double>>("kamatft");
        QTest::addColumn<QList<double>>("kamatalap");

        const QDate due(2023, 3, 10);
        // 10000 x 30 / 365 x 12 % = 98.63, expected as 99.
        QTest::newRow("unpaid charge, 30 days at 12 %")
            << Events{ev(due, 10000, 0, 12), rateEnd(QDate(2023, 4, 9), 12)} << kBefore
            << QList<int>{0, 30} << QList<double>{0, 99} << QList<double>{0, 10000};
        // The payment closes the first interval: 10000 x 10 / 365 x 12 % = 32.88 gives 33, then
        // 6000 x 20 / 365 x 12 % = 39.45 gives 39.
        QTest::newRow("a payment splits the interval")
            << Events{ev(due, 10000, 0, 12), ev(QDate(2023, 3, 20), 0, 4000, 12),
                      rateEnd(QDate(2023, 4, 9), 12)}
            << kBefore << QList<int>{0, 10, 20} << QList<double>{0, 33, 39}
            << QList<double>{0, 10000, 6000};
        // The base may go below zero (-5000), but the interest stays 0.
        QTest::newRow("overpaid: never negative")
            << Events{ev(QDate(2023, 3, 1), 0, 5000, 12), rateEnd(QDate(2023, 3, 31), 12)}
            << kBefore << QList<int>{0, 30} << QList<double>{0, 0} << QList<double>{0, -5000};
        // 10 000 x 30 / 366 x 12 % = 98.36; with 365 days it would be 99.
        QTest::newRow("leap year: the year of the ending event")
            << Events{ev(QDate(2024, 3, 10), 10000, 0, 12), rateEnd(QDate(2024, 4, 9), 12)}
            << QDate(2023, 12, 31) << QList<int>{0, 30} << QList<double>{0, 98}
            << QList<double>{0, 10000};
        // A null rate gives 0 interest even on a 10000 base.
        QTest::newRow("before the first rate period: no interest")
            << Events{ev(due, 10000, 0, QVariant()), ev(QDate(2023, 3, 20), 0, 1000, QVariant())}
            << kBefore << QList<int>{0, 10} << QList<double>{0, 0} << QList<double>{0, 10000};
        // After a charge up to 2023.06.30 the opening sums (dated the day before) only
        // build the balance; the first interval starts at the cut-off.
        QTest::newRow("recomputed after a charge: from the opening sums")
            << Events{ev(QDate(2023, 6, 29), 10000, 0, 0, 1), ev(QDate(2023, 6, 29), 0, 4000, 0, 1),
                      rateEnd(QDate(2023, 7, 30), 12)}
            << QDate(2023, 6, 30) << QList<int>{30} << QList<double>{59} << QList<double>{6000};
        // Each owner starts from nothing at his first event.
        QTest::newRow("a new owner starts afresh")
            << Events{ev(due, 10000, 0, 12), rateEnd(QDate(2023, 4, 9), 12),
                      ev(QDate(2023, 3, 30), 3000, 0, 12, 2, 2, 5),
                      rateEnd(QDate(2023, 4, 9), 12, 2, 5)}
            << kBefore << QList<int>{0, 30, 0, 10} << QList<double>{0, 99, 0, 10}
            << QList<double>{0, 10000, 0, 3000};
    }
    void interestOfEachInterval()
    {
        QFETCH(Events, events);
        QFETCH(QDate, cutoff);
        QFETCH(QList<int>, days);
        QFETCH(QList<double>, kamatft);
        QFETCH(QList<double>, kamatalap);
        // Events dated before the cut-off get no line of their own, yet their amounts still enter
        // the balance.
        const QVector<Keskam::Line> lines = Keskam::walk(events, cutoff);
        QCOMPARE(lines.size(), days.size());
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines[i].kamatNap, days[i]);
            QCOMPARE(lines[i].kamatFt, kamatft[i]);
            QCOMPARE(lines[i].kamatAlap(), kamatalap[i]);
        }
    }

    // A line keeps its event's data; NJ is the opening order as text.
    void lineCarriesTheEvent()
    {
        Keskam::Event e = ev(QDate(2023, 3, 20), 0, 4000, 12.5);
        e.bizsz = QStringLiteral("B-12/2023");
        e.mgj = QStringLiteral("Befizetés");
        e.krtId = 77;
        const QVector<Keskam::Line> lines =
            Keskam::walk({ev(QDate(2023, 3, 10), 10000, 0, 12), e}, kBefore);
        QCOMPARE(lines.size(), 2);
        const Keskam::Line& l = lines[1];
        QCOMPARE(l.datum, QDate(2023, 3, 20));
        QCOMPARE(l.kft, 4000.0);
        // The rate is a float field, so the expected value is a float literal to match QCOMPARE's
        // types.
        QCOMPARE(l.kamat, 12.5f);
        // The running sums read 10000 and 0 on the payment's line, so its own 4000 is not yet in
        // halmKft.
        QCOMPARE(l.halmTft, 10000.0);
        QCOMPARE(l.halmKft, 0.0);
        QCOMPARE(l.krtId, 77);
        QCOMPARE(l.bizsz, QStringLiteral("B-12/2023"));
        QCOMPARE(l.mgj, QStringLiteral("Befizetés"));
        // The text comes from the default opening order 2 set by ev.
        QCOMPARE(l.nj, QStringLiteral("2"));
        QCOMPARE(l.thazId, 7);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_GUILESS_MAIN(TstKeskamWalk)
#include "tst_keskamwalk.moc"
