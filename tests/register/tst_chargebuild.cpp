// The monthly charge building in the database: pro-rating by the days the person's
// relationships cover, one line per rule and month, the header total, the current-account rows
// of the lines, deleting months and one person's lines, posting and un-posting, and the guards
// of the building window's actions.
#include "core/session.h"
#include "register/eloirkonyv.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QTest>

#include <memory>

namespace
{

// Shorthand for the connection that every helper and check in this file runs its SQL on.
Session& s()
{
    return Session::conn();
}

// Runs a statement whose result is not needed; binds fill the ? placeholders in order.
void exec(const QString& sql, const QVariantList& binds = {})
{
    s().exec(sql, binds);
}

// Reads the first value of a query as a double, so that a count, a sum or a total can be compared
// with QCOMPARE against a double.
double number(const QString& sql, const QVariantList& binds = {})
{
    return s().scalar(sql, binds).toDouble();
}

// Condominium 1 (double entry, managed from 2009.01.01), unit 11 with person 101; legal title
// 401 posts 60 % and 40 % to two accounts, title 402 has no posting rule.
const char* const kFixture[] = {
    "INSERT INTO LAKOK (ID, NEV, VAROS, CIM) VALUES (101, 'Kovács Anna', 'Budapest', 'Fő u. 12')",
    "INSERT INTO LAKOK (ID, NEV, VAROS, CIM) VALUES (102, 'Nagy Béla', 'Budapest', 'Fő u. 12')",
    "INSERT INTO KTGNTIP (ID, NEV, TIPUS) VALUES (3, 'Bevételek', 0)",
    "INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (5, 'Közös költség', 3)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, "
    "TK3, FKV3, SZAZ3) VALUES (401, '01', 'Közös költség', 1, 5, 'T', 311, 60, 'T', 312, 40, "
    "'K', 911, 100)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (402, '02', 'Felújítási alap', 2)",
};

// The condominiums and units, then the rows of kFixture.
void insertFixture()
{
    // Unit 11 carries KTGH_ID 7, which the current-account rows are expected to copy into KTGH.
    // With books from 2009.01.01, January 2009 is the first month that can be built, as guards
    // checks.
    Condo(1, "Teszt ház")
        .kod("T1")
        .address("1111", "Budapest", "Fő utca", "12")
        .fkvTipus(1)
        .booksFrom({2009, 1, 1})
        .unit(Unit(11).nev("Kovács Anna").hsz("12").lako(101).set("KTGH_ID", 7))
        .insert();
    runFixture(kFixture);
    // Accounts 311, 312 and 911 are the three targets of title 401's posting shares, so that
    // postAndUnpost can write entries to them.
    chartAccounts({311, 312, 911});
}

// A relationship of person 101 to unit 11 from start; with an end row when end is valid.
void relationship(int id, const QDate& start, const QDate& end = {}, int lako = 101, int shown = 1)
{
    // AKTIV is 1 only for a relationship without an end. The relationship id is also the ALKID of
    // the end row, whose own id is id + 1000. shown goes to MEGJELENITENDO, which
    // addAndRemoveOnePerson sets to 0 for person 102.
    exec(QStringLiteral("INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, "
                        "DIJFIZETO, MEGJELENITENDO, AKTIV, NEV, JOGSTART) "
                        "VALUES (?, 1, 11, ?, 1, 1, ?, ?, 'x', ?)"),
         {id, lako, shown, end.isValid() ? 0 : 1, start});
    if (end.isValid())
        exec(QStringLiteral("INSERT INTO JOGVEG (ID, ALBID, LAKOID, JOGEND, ALKID) "
                            "VALUES (?, 11, ?, ?, ?)"),
             {id + 1000, lako, end, id});
}

void rule(int id, double amount, const QDate& from, const QDate& to, int title = 401,
          int lako = 101)
{
    // A rule charging amount per month under title, valid from from to to; every rule gets
    // priority 1, MODOSITVA 0 and parent 0.
    exec(QStringLiteral("INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, "
                        "PRIORITY, TOL, IG, MODOSITVA, PARENT_ID) "
                        "VALUES (?, 1, 11, ?, ?, ?, 1, ?, ?, 0, 0)"),
         {id, lako, title, amount, from, to});
}

// Builds month tho (such as "200903") with its first day as the posting date and its last day as
// the payment deadline; buildTwiceAndEmptyMonth reads these back from ELOIRDAT and FIZHAT.
void build(const QString& tho)
{
    const QDate first = EloirKonyv::firstDayOf(tho);
    EloirKonyv::buildMonth(1, 1, first, EloirKonyv::lastDayOf(tho));
}

EloirKonyv::Month monthOf(const QString& tho)
{
    // Looks month tho up among the built months of condominium 1; a month that is not built gives
    // a default Month.
    for (const EloirKonyv::Month& m : EloirKonyv::months(1))
        if (m.tho == tho)
            return m;
    return {};
}

// Start of most rules, which run to 2009.12.31, so every month charged in the cases below falls
// inside the rule.
const QDate kYear(2009, 1, 1);

} // namespace

// init gives each test function, and each data row, a new database with the fixture inserted, and
// cleanup drops it, so rows never carry over between them.
class TstChargeBuild : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        m_db = std::make_unique<TestDb>();
        insertFixture();
    }
    void cleanup() { m_db.reset(); }

    // One relationship gives the amounts of the table of cases; several relationships of the
    // same person to the unit give one line with the days any of them covers.
    void proRating_data()
    {
        QTest::addColumn<QString>("tho");
        QTest::addColumn<QList<QDate>>("periods"); // start, end pairs (end invalid: none)
        QTest::addColumn<double>("expected");      // -1: no line
        const QDate none;
        auto d = [](int m, int day) { return QDate(2009, m, day); };
        // Expected amounts are the rule amount × covered days / days of the month, with both ends
        // counted. A relationship begun before the month covers all 31 days of March.
        QTest::newRow("began before, no end") << "200903" << QList<QDate>{d(1, 5), none} << 10000.0;
        // 17 to 31 March is 15 days, so 10000 × 15 / 31 = 4838.71.
        QTest::newRow("began on the 17th of 31 days")
            << "200903" << QList<QDate>{d(3, 17), none} << 4838.71;
        QTest::newRow("began on the 1st") << "200903" << QList<QDate>{d(3, 1), none} << 10000.0;
        // A relationship starting after the month covers no day of it, so no line is written and
        // the header total stays 0.
        QTest::newRow("begins after the month") << "200903" << QList<QDate>{d(4, 1), none} << -1.0;
        QTest::newRow("begins after the month, with an end")
            << "200903" << QList<QDate>{d(4, 1), d(6, 1)} << -1.0;
        // A relationship without a start date covers no day and gives no line.
        QTest::newRow("no start") << "200903" << QList<QDate>{none, none} << -1.0;
        QTest::newRow("ended before the month")
            << "200903" << QList<QDate>{d(1, 1), d(2, 28)} << -1.0;
        // 1 to 10 April is 10 of 30 days, so 10000 × 10 / 30 = 3333.33.
        QTest::newRow("ended on the 10th of 30 days")
            << "200904" << QList<QDate>{d(1, 1), d(4, 10)} << 3333.33;
        // The end day itself counts, so ending on the 31st charges the whole month.
        QTest::newRow("ends on the last day")
            << "200903" << QList<QDate>{d(1, 1), d(3, 31)} << 10000.0;
        // 5 to 20 March is 16 days, so 10000 × 16 / 31 = 5161.29.
        QTest::newRow("within the month")
            << "200903" << QList<QDate>{d(3, 5), d(3, 20)} << 5161.29;
        // 20 to 31 March is 12 days, so 10000 × 12 / 31 = 3870.97.
        QTest::newRow("began within, ends later")
            << "200903" << QList<QDate>{d(3, 20), d(5, 1)} << 3870.97;
        // 1 to 10 March and 21 to 31 March are 10 + 11 = 21 days, giving 6774.19, still as a
        // single line.
        QTest::newRow("ended and joined again in the month")
            << "200903" << QList<QDate>{d(1, 1), d(3, 10), d(3, 21), none} << 6774.19;
        // Days covered by both relationships count once, so the whole month still charges 10000
        // and not more.
        QTest::newRow("two overlapping relationships")
            << "200903" << QList<QDate>{d(1, 1), none, d(3, 5), none} << 10000.0;
        // 15 to 28 February is 14 of 28 days, giving 5000.
        QTest::newRow("February of 28 days, from the 15th")
            << "200902" << QList<QDate>{d(2, 15), none} << 14.0 / 28.0 * 10000;
    }
    void proRating()
    {
        QFETCH(QString, tho);
        QFETCH(QList<QDate>, periods);
        QFETCH(double, expected);
        // Each start and end pair becomes a relationship with id 1, 3 and so on, so the end rows
        // 1001, 1003 and so on never clash.
        for (int i = 0; i < periods.size(); i += 2)
            relationship(i + 1, periods[i], periods[i + 1]);
        rule(1, 10000, kYear, QDate(2009, 12, 31));
        build(tho);
        const RowSet rs = s().select(QStringLiteral("select OSSZEG from ALB_ELOIR_FORG"));
        // There is one rule and one person, so every case gives at most one line.
        if (expected < 0) {
            QCOMPARE(rs.size(), 0);
        } else {
            QCOMPARE(rs.size(), 1);
            QCOMPARE(rs.rows[0][0].toDouble(), expected);
        }
        // The header total equals the line's amount, or 0 when no line is written.
        QCOMPARE(number("select ELOIRFT from ALB_ELOIR_THO"), expected < 0 ? 0.0 : expected);
    }

    // Two end rows of one relationship give one line, cut by the earlier end.
    void twoEndRowsOneLine()
    {
        // The relationship's own end row ends it on 10 March; the row inserted next, with ALKID 1,
        // ends it on 20 March.
        relationship(1, QDate(2008, 1, 1), QDate(2009, 3, 10));
        exec(QStringLiteral("INSERT INTO JOGVEG (ID, ALBID, LAKOID, JOGEND, ALKID) "
                            "VALUES (1500, 11, 101, '2009.03.20', 1)"));
        rule(1, 3100, kYear, QDate(2009, 12, 31));
        build(QStringLiteral("200903"));
        // 3100 over 31 days is 100 a day. The earlier end gives 10 days, 1000, rather than the
        // 2000 of the later end, and only one line is written.
        QCOMPARE(rows(QStringLiteral("select OSSZEG from ALB_ELOIR_FORG")), QStringList{"1000"});
    }

    // Only months are compared; a rule of 0 makes no line; the line carries the rule's values
    // and its current-account row the month's reference, text and cost classification.
    void linesAndCurrentAccountRows()
    {
        relationship(1, QDate(2008, 1, 1));
        // This rule covers only 15 to 20 March, yet the line charges the full 5000, because a
        // rule's dates are matched by month and not pro-rated by day.
        rule(1, 5000, QDate(2009, 3, 15), QDate(2009, 3, 20));
        // An amount of 0 makes no line, even though the rule covers March.
        rule(2, 0, kYear, QDate(2009, 12, 31), 402);
        // This rule starts in April, so it gives no line for March.
        rule(3, 700, QDate(2009, 4, 1), QDate(2009, 12, 31), 402);
        build(QStringLiteral("200903"));
        // The difference HOID - h.ID of 0 shows that the line points to the month's header.
        // E-200903 is the month's reference, and FKVTIP is the condominium's type 1.
        QCOMPARE(rows(QStringLiteral(
                     "select f.ALB_ID, f.LAKOID, f.JOGCIMID, f.JOGCIMTIPUS, f.SZAMLASZAM, "
                     "f.OSSZEG, f.THO, f.KONYVELT, f.HOID - h.ID, f.FKVTIP from ALB_ELOIR_FORG f "
                     "join ALB_ELOIR_THO h on h.THO = f.THO")),
                 QStringList{"11|101|401|1|E-200903|5000|200903|0|0|1"});
        // The current-account row is a debit (TFT) dated the first of the month. Its document
        // number and parent equal the line's id. KTGCS 3 and KTG 5 follow cost type 5 of title
        // 401, KTGH 7 comes from unit 11, and BIZSZ joins the reference with the unit and person
        // ids.
        QCOMPARE(rows(QStringLiteral(
                     "select k.NJ, k.BIZEV, k.BIZDATUM, k.BIZSZAM - f.ID, k.SZLASZAM, k.TFT, "
                     "k.KFT, k.ALBID, k.LAKOID, k.MGJ, k.BIZSZ, k.KTGFCS, k.KTGCS, k.KTG, "
                     "k.PARENT - f.ID, k.KTGH from KARTON k join ALB_ELOIR_FORG f "
                     "on f.KARTONID = k.ID")),
                 QStringList{"L|2009|2009.03.01|0|E-200903|5000|0|11|101|2009-03. havi előírás|"
                             "E-200903/11-101|0|3|5|0|7"});
    }

    // A second build writes no line and only refreshes the header; a month without any line
    // has the total 0.
    void buildTwiceAndEmptyMonth()
    {
        relationship(1, QDate(2008, 1, 1));
        rule(1, 1200, kYear, QDate(2009, 12, 31));
        build(QStringLiteral("200903"));
        // The rule is changed after the first build to show that building an already built month
        // does not re-read the amounts.
        exec(QStringLiteral("update ALB_ELOIR set OSSZEG = 9999"));
        // March is built again with other dates. The header takes the new posting date and payment
        // deadline, while ELOIRFT stays 1200.
        EloirKonyv::buildMonth(1, 1, QDate(2009, 3, 5), QDate(2009, 3, 25));
        QCOMPARE(rows(QStringLiteral("select THO, ELOIRDAT, FIZHAT, ELOIRFT from ALB_ELOIR_THO")),
                 QStringList{"200903|2009.03.05|2009.03.25|1200"});
        // There is still one current-account row of 1200, so nothing was charged twice.
        QCOMPARE(rows(QStringLiteral("select count(*), sum(TFT) from KARTON")),
                 QStringList{"1|1200"});
        // With no rules left, April writes no line, but its header still exists with the total 0.
        exec(QStringLiteral("delete from ALB_ELOIR"));
        build(QStringLiteral("200904"));
        QCOMPARE(rows(QStringLiteral("select ELOIRFT from ALB_ELOIR_THO where THO = '200904'")),
                 QStringList{"0"});
    }

    // A month built after earlier months of the condominium and after the same month of
    // another condominium (whose unit the same person owns) gets the rows it gets alone.
    void monthAmongEarlierMonthsGetsTheSameRows()
    {
        const auto setUp = [] {
            // Person 101 holds the unit until 15 March and person 102 from 16 March. Title 401
            // therefore splits March into 3100 × 15 / 31 = 1500 for 101 and 3100 × 16 / 31 = 1600
            // for 102.
            relationship(1, QDate(2008, 1, 1), QDate(2009, 3, 15));
            relationship(2, QDate(2009, 3, 16), {}, 102);
            rule(1, 3100, kYear, QDate(2009, 12, 31));
            rule(2, 3100, kYear, QDate(2009, 12, 31), 401, 102);
            rule(3, 500, kYear, QDate(2009, 12, 31), 402);
        };
        const QString march = QStringLiteral(
            "select f.ALB_ID, f.LAKOID, f.JOGCIMID, f.OSSZEG, f.SZAMLASZAM, f.KONYVELT, "
            "h.THO, h.ELOIRFT, k.BIZDATUM, k.TFT, k.ALBID, k.LAKOID, k.MGJ, k.BIZSZ, k.KTGH "
            "from ALB_ELOIR_FORG f join ALB_ELOIR_THO h on h.ID = f.HOID "
            "join KARTON k on k.ID = f.KARTONID where f.THAZID = 1 and f.THO = '200903' "
            "order by f.ALB_ID, f.LAKOID, f.JOGCIMID");
        setUp();
        build(QStringLiteral("200903"));
        const QStringList alone = rows(march);
        // Three lines: person 101 under titles 401 and 402, and person 102 under 401.
        QCOMPARE(alone.size(), 3);

        // A new database, so the second run starts from the same rows as the first.
        m_db.reset();
        m_db = std::make_unique<TestDb>();
        insertFixture();
        setUp();
        // Condominium 2 has a unit 21 owned by the same person 101, with KTGH_ID 0, so rows taken
        // from the wrong condominium would show in KTGH or in the amounts.
        Condo(2, "Másik ház")
            .kod("T2")
            .fkvTipus(1)
            .booksFrom({2009, 1, 1})
            .unit(Unit(21).nev("Kovács Anna").lako(101).set("KTGH_ID", 0))
            .insert();
        exec(QStringLiteral("INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, "
                            "DIJFIZETO, MEGJELENITENDO, AKTIV, NEV, JOGSTART) "
                            "VALUES (3, 2, 21, 101, 1, 1, 1, 1, 'x', '2008.01.01')"));
        exec(QStringLiteral(
            "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, "
            "OSSZEG, PRIORITY, TOL, IG, MODOSITVA, PARENT_ID) "
            "VALUES (4, 2, 21, 101, 401, 800, 1, '2009.01.01', '2009.12.31', 0, 0)"));
        // Condominium 2's first three months are built first, then condominium 1's January and
        // February before its March.
        for (const char* tho : {"200901", "200902", "200903"}) {
            const QDate first = EloirKonyv::firstDayOf(QString::fromLatin1(tho));
            EloirKonyv::buildMonth(2, 1, first, EloirKonyv::lastDayOf(QString::fromLatin1(tho)));
        }
        build(QStringLiteral("200901"));
        build(QStringLiteral("200902"));
        build(QStringLiteral("200903"));
        // Condominium 1's March gets exactly the rows it got when built alone.
        QCOMPARE(rows(march), alone);
        // Field 7 of a row of alone is h.ELOIRFT, March's header total. Condominium 2's March
        // holds only its 800 rule over a whole month.
        QCOMPARE(rows(QStringLiteral("select THAZID, THO, ELOIRFT from ALB_ELOIR_THO "
                                     "where THO = '200903' order by THAZID")),
                 (QStringList{"1|200903|" + alone.first().section(QLatin1Char('|'), 7, 7),
                              "2|200903|800"}));
    }

    // Only the latest month goes, with its lines and their current-account rows; after it the
    // previous month can go; a month built again is charged once.
    void deleteLatestAndRebuild()
    {
        relationship(1, QDate(2008, 1, 1));
        rule(1, 1000, kYear, QDate(2009, 12, 31));
        build(QStringLiteral("200903"));
        build(QStringLiteral("200904"));
        // With April built, March is not the latest month, so deleting it is refused with this
        // message and both months remain.
        QCOMPARE(refusedText([] { EloirKonyv::deleteMonth(monthOf(QStringLiteral("200903"))); }),
                 QStringLiteral("Csak a legutolsó hónap előírásai törölhetők!"));
        QCOMPARE(EloirKonyv::months(1).size(), 2);
        // April is deleted and built again, and it is charged once: each month sums to 1000 in the
        // current account.
        EloirKonyv::deleteMonth(monthOf(QStringLiteral("200904")));
        build(QStringLiteral("200904"));
        QCOMPARE(rows(QStringLiteral("select THO, sum(TFT) from KARTON where NJ = 'L' "
                                     "group by THO order by THO")),
                 (QStringList{"200903|1000", "200904|1000"}));
        // Once April is gone, March is the latest month and can be deleted. Afterwards no header,
        // line or current-account row is left.
        EloirKonyv::deleteMonth(monthOf(QStringLiteral("200904")));
        EloirKonyv::deleteMonth(monthOf(QStringLiteral("200903")));
        QCOMPARE(rows(QStringLiteral("select (select count(*) from KARTON), "
                                     "(select count(*) from ALB_ELOIR_FORG), "
                                     "(select count(*) from ALB_ELOIR_THO) from rdb$database")),
                 QStringList{"0|0|0"});
    }

    // One person's lines: added only from the relationship shown for the unit, once; removed
    // with their current-account rows; the header's total follows.
    void addAndRemoveOnePerson()
    {
        relationship(1, QDate(2008, 1, 1));
        // Person 102's relationship has MEGJELENITENDO 0, so it is not the relationship shown for
        // the unit.
        relationship(2, QDate(2008, 1, 1), {}, 102, 0);
        rule(1, 1000, kYear, QDate(2009, 12, 31));
        build(QStringLiteral("200903"));
        // These rules are added after the build, so they reach March only through addPerson.
        rule(2, 500, kYear, QDate(2009, 12, 31), 402);
        rule(3, 300, kYear, QDate(2009, 12, 31), 402, 102);
        EloirKonyv::Month m = monthOf(QStringLiteral("200903"));
        // Nothing is added for person 102, although rule 3 is his, because his relationship is not
        // the shown one.
        EloirKonyv::addPerson(m, 1, 11, 102);
        QCOMPARE(number("select count(*) from ALB_ELOIR_FORG where LAKOID = 102"), 0.0);
        // Removing person 101 takes his line and its current-account row, and the header total
        // drops to 0.
        EloirKonyv::removePerson(m, 11, 101);
        QCOMPARE(rows(QStringLiteral("select ELOIRFT, (select count(*) from KARTON) "
                                     "from ALB_ELOIR_THO")),
                 QStringList{"0|0"});
        // Adding person 101 back writes the lines of rules 1 and 2 (1000 + 500). The second call
        // adds nothing, so there are 2 lines and 1500 in both the header and the current account.
        EloirKonyv::addPerson(m, 1, 11, 101);
        EloirKonyv::addPerson(m, 1, 11, 101);
        QCOMPARE(rows(QStringLiteral("select ELOIRFT, (select sum(TFT) from KARTON), "
                                     "(select count(*) from ALB_ELOIR_FORG where HOID = h.ID) "
                                     "from ALB_ELOIR_THO h")),
                 QStringList{"1500|1500|2"});
    }

    // Six-digit ids: the reference of the current-account row is written whole.
    void sixDigitIds()
    {
        // The only unit and person 101 get six-digit ids, and the relationship and the rule are
        // inserted with those ids.
        exec(QStringLiteral("update ALBETETEK set ID = 123456"));
        exec(QStringLiteral("update LAKOK set ID = 654321 where ID = 101"));
        exec(QStringLiteral("INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, "
                            "MEGJELENITENDO, AKTIV, JOGSTART) "
                            "VALUES (1, 1, 123456, 654321, 1, 1, '2008.01.01')"));
        exec(QStringLiteral("INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, "
                            "OSSZEG, PRIORITY, TOL, IG) "
                            "VALUES (1, 1, 123456, 654321, 401, 100, 1, '2009.01.01', "
                            "'2009.12.31')"));
        build(QStringLiteral("200903"));
        // The reference has the form E-month/unit-person, with neither id shortened.
        QCOMPARE(rows(QStringLiteral("select BIZSZ from KARTON")),
                 QStringList{"E-200903/123456-654321"});
    }

    // The data check's rewrite of every line restores its current-account row.
    void updateRewritesCurrentAccountRow()
    {
        relationship(1, QDate(2008, 1, 1));
        rule(1, 1000, kYear, QDate(2009, 12, 31));
        build(QStringLiteral("200903"));
        // Spoils the three fields that the rewrite is expected to restore.
        exec(QStringLiteral("update KARTON set TFT = 1, MGJ = 'x', BIZSZ = 'y'"));
        // An update that leaves every line unchanged is enough for the database to write each
        // line's current-account row again from the line.
        exec(QStringLiteral("update ALB_ELOIR_FORG set KARTONID = KARTONID"));
        QCOMPARE(rows(QStringLiteral("select count(*), max(TFT), max(MGJ), max(BIZSZ) "
                                     "from KARTON")),
                 QStringList{"1|1000|2009-03. havi előírás|E-200903/11-101"});
    }

    // Posting writes the title's shares of the month in floating point, marks the month and
    // un-posting removes the document; a month without posting rules still gets its document.
    void postAndUnpost()
    {
        relationship(1, QDate(2008, 1, 1));
        // A fractional amount shows that the shares are kept in floating point: 60 % of 1234.5 is
        // 740.7 and 40 % is 493.8.
        rule(1, 1234.5, kYear, QDate(2009, 12, 31));
        rule(2, 100, kYear, QDate(2009, 12, 31), 402);
        build(QStringLiteral("200903"));
        // Title 402 has no posting rule, so only title 401's shares are posted. The month is then
        // looked up again so that m carries the konyvelt flag.
        EloirKonyv::post(monthOf(QStringLiteral("200903")), 1);
        EloirKonyv::Month m = monthOf(QStringLiteral("200903"));
        QVERIFY(m.konyvelt);
        QCOMPARE(rows(QStringLiteral("select d.DATUM, d.NJ, d.BIZID - h.ID, d.FKVTIP from FKVBIZ d "
                                     "join ALB_ELOIR_THO h on h.FKVBIZ = d.ID")),
                 QStringList{"2009.03.01|V|0|1"});
        // Amounts are compared in hundredths: 74070 and 49380 for the two 'T' shares, and 123450
        // for the whole amount on 'K' at 100 %.
        QCOMPARE(
            rows(QStringLiteral(
                "select TKJEL, FKVID, NFK, cast(FT * 100 as integer), SZOVEG, BIZSZAM, JOGCIMID, "
                "SZAMLASZAM, BIZSZ from FKVKARTON order by FKVID")),
            (QStringList{"T|311|311|74070|200903 Havi előírás|200903|401|E-200903|E-200903",
                         "T|312|312|49380|200903 Havi előírás|200903|401|E-200903|E-200903",
                         "K|911|911|123450|200903 Havi előírás|200903|401|E-200903|E-200903"}));
        // Posting a posted month un-posts it: the flag is cleared, the header's document link
        // becomes null, and the document and its entries are gone.
        EloirKonyv::post(m, 1);
        QCOMPARE(rows(QStringLiteral("select KONYVELT, FKVBIZ, (select count(*) from FKVBIZ), "
                                     "(select count(*) from FKVKARTON) from ALB_ELOIR_THO")),
                 QStringList{"0|<null>|0|0"});
        // Only title 402, which has no posting rule, is left; the month is deleted and rebuilt
        // from that rule.
        exec(QStringLiteral("delete from ALB_ELOIR where ELOIR_ID = 401"));
        EloirKonyv::deleteMonth(monthOf(QStringLiteral("200903")));
        build(QStringLiteral("200903"));
        EloirKonyv::post(monthOf(QStringLiteral("200903")), 1);
        // The month is still marked posted and gets one document with no entries.
        QCOMPARE(rows(QStringLiteral("select h.KONYVELT, (select count(*) from FKVBIZ), "
                                     "(select count(*) from FKVKARTON) from ALB_ELOIR_THO h")),
                 QStringList{"1|1|0"});
    }

    // The guards of the window's actions, with a closed year and posted months; the yearly
    // deletion checks every month it reaches before deleting any.
    void guards()
    {
        relationship(1, QDate(2008, 1, 1));
        rule(1, 1000, QDate(2008, 1, 1), QDate(2010, 12, 31));
        // With nothing built, the first month to build is January 2009.
        QCOMPARE(EloirKonyv::monthToBuild(1, QDate(2009, 1, 1)), QStringLiteral("200901"));
        // A posting date before the month to build is refused, and the first day of that month is
        // accepted.
        QCOMPARE(EloirKonyv::checkPostingDate(1, QDate(2009, 1, 1), QDate(2008, 12, 31)),
                 QStringLiteral("Rossz tárgyidőszak megadás"));
        QCOMPARE(EloirKonyv::checkPostingDate(1, QDate(2009, 1, 1), QDate(2009, 1, 1)), QString());
        build(QStringLiteral("200911"));
        build(QStringLiteral("200912"));
        build(QStringLiteral("201001"));
        // After November, December and January are built, the month to build is the one after the
        // latest.
        QCOMPARE(EloirKonyv::monthToBuild(1, QDate(2009, 1, 1)), QStringLiteral("201002"));
        // 20 January 2010 lies before February, the month to build now, so it is refused.
        QCOMPARE(EloirKonyv::checkPostingDate(1, QDate(2009, 1, 1), QDate(2010, 1, 20)),
                 QStringLiteral("Rossz tárgyidőszak megadás"));
        // January 2010 is posted, so that the guards of a posted month can be checked.
        EloirKonyv::post(monthOf(QStringLiteral("201001")), 1);
        const EloirKonyv::Month nov = monthOf(QStringLiteral("200911"));
        // The selected year has no posted month, but the range reaches the posted January.
        QCOMPARE(EloirKonyv::yearlyGuard(nov), QString());
        // Only the built months of 2009 are listed.
        QCOMPARE(EloirKonyv::monthsOfYear(1, 2009), (QStringList{"200911", "200912"}));
        // Deleting from November reaches the posted January 2010, so the deletion is refused.
        QCOMPARE(EloirKonyv::yearlyRangeGuard(1, QStringLiteral("200911")),
                 QStringLiteral("Ebben az évben már van könyvelt hónap, nem törölhető"));
        QCOMPARE(EloirKonyv::removePersonGuard(monthOf(QStringLiteral("201001"))),
                 QStringLiteral("Könyvelve van, nem törölhető"));
        QCOMPARE(EloirKonyv::addPersonGuard(monthOf(QStringLiteral("201001"))),
                 QStringLiteral("Könyvelve van a tárgyhavi előírás, nem módosítható!"));
        // Posting January again un-posts it, so the refusals below come from the closed year 2010
        // and not from a posted month.
        EloirKonyv::post(monthOf(QStringLiteral("201001")), 1);
        // Closes the year 2010 for condominium 1.
        exec(QStringLiteral("INSERT INTO ZARAS (THAZ_ID, ZEV) VALUES (1, 2010)"));
        QCOMPARE(EloirKonyv::yearlyRangeGuard(1, QStringLiteral("200911")),
                 QStringLiteral("Ez az év már le van zárva, nem törölhető az előírás"));
        QCOMPARE(EloirKonyv::postGuard(monthOf(QStringLiteral("201001"))),
                 QStringLiteral("Ez az év már le van zárva, nem könyvelhető"));
        QCOMPARE(EloirKonyv::addPersonGuard(monthOf(QStringLiteral("201001"))),
                 QStringLiteral("Ez az év már le van zárva, nem módosítható az előírás"));
        // November lies in 2009, which is not closed, so it can be posted.
        QCOMPARE(EloirKonyv::postGuard(nov), QString());
        exec(QStringLiteral("DELETE FROM ZARAS"));
        QCOMPARE(EloirKonyv::yearlyRangeGuard(1, QStringLiteral("200911")), QString());
        // With the year open again, deleting from December gives no refusal and removes December
        // and January, leaving November.
        QCOMPARE(EloirKonyv::deleteFrom(1, QStringLiteral("200912")), QStringList());
        QCOMPARE(rows(QStringLiteral("select THO from ALB_ELOIR_THO")), QStringList{"200911"});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstChargeBuild)
#include "tst_chargebuild.moc"
