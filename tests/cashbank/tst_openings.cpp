// The opening balances in the database: the bank and cash desk openings with their month and
// texts, one row per account, and the re-chaining of statements and cash days after a save
// and a deletion; the owners' opening lines; the journal-ledger rows' opening document.
#include "cashbank/openings.h"
#include "core/session.h"
#include "tests/register/regrows.h"
#include "tests/support/basedata.h"
#include "tests/support/testdb.h"

#include <QTest>

namespace
{

using mdtest::count;
using mdtest::exec;

QVariant value(const QString& sql, const QVariantList& binds = {})
{
    return Session::conn().scalar(sql, binds);
}

int serverYear()
{
    return value(QStringLiteral("select extract(year from current_date) from rdb$database"))
        .toInt();
}

// Condominium 1 (books from kezd) with a bank account (1), a cash desk (6) and a second
// bank account (2).
void accounts(const QDate& kezd)
{
    regrows::thaz(1, QStringLiteral("Próba ház"));
    exec(QStringLiteral("update THAZ set KEZELES_KEZD = ?, FKV_TIPUS = 1 where ID = 1"), {kezd});
    exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
                        "values (1, 1, 'OTP', '111111112222222233333333', 0, 1)"));
    exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
                        "values (2, 1, 'K&H', '444444445555555566666666', 0, 1)"));
    exec(QString::fromUtf8("insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) "
                           "values (6, null, 'Házipénztár', 1)"));
}

// A statement (NJ 'B') or cash day ('P') with its day's credits and debits and a stale
// opening of 999.
void head(int id, const char* nj, int account, const QDate& day, int naplo, double t, double k)
{
    exec(QStringLiteral("insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, "
                        "TARTOZIK, KOVETEL, ZARO, EV) values (?, 1, ?, ?, ?, ?, 999, ?, ?, "
                        "999, ?)"),
         {id, account, QLatin1String(nj), day, naplo, t, k, day.year()});
}

QString chain(int account)
{
    QStringList out;
    const RowSet rs = Session::conn().select(
        QStringLiteral("select NYITO, ZARO from BNKSUM where BANKID = ? order by BANKNAP, "
                       "BANKNAPLO"),
        {account});
    for (const QVariantList& r : rs.rows)
        out << QStringLiteral("%1>%2").arg(r[0].toDouble()).arg(r[1].toDouble());
    return out.join(QLatin1Char(' '));
}

} // namespace

class TstOpenings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // The month of an opening follows the server's year when the management began earlier,
    // else the start's own month; the texts carry that month's year.
    void bankOpeningMonth_data()
    {
        QTest::addColumn<int>("yearsBack");
        QTest::newRow("management began a year before today's") << 1;
        QTest::newRow("management began this year") << 0;
    }
    void bankOpeningMonth()
    {
        QFETCH(int, yearsBack);
        TestDb db;
        const int year = serverYear() - yearsBack;
        const QDate kezd(year, 3, 15);
        accounts(kezd);
        const int id = Openings::saveBank(1, 1, 20000, 120000);
        const RowSet r = Session::conn().select(
            QStringLiteral("select THO, BIZDATUM, BIZEV, BIZSZAM, BANKID, BNKID, NJ, TFT, KFT, "
                           "MGJ, BIZSZ, SZLASZAM, PARENT, FKVTIP from KARTON where ID = ?"),
            {id});
        QCOMPARE(r.size(), 1);
        const QString monthYear = QString::number(yearsBack ? serverYear() : year);
        QCOMPARE(r.value(0, QStringLiteral("THO")).toString(),
                 yearsBack ? monthYear + QStringLiteral("01") : monthYear + QStringLiteral("03"));
        QCOMPARE(r.value(0, QStringLiteral("BIZDATUM")).toDate(), kezd);
        QCOMPARE(r.value(0, QStringLiteral("BIZEV")).toInt(), year);
        QCOMPARE(r.value(0, QStringLiteral("BIZSZAM")).toInt(), 1);
        QCOMPARE(r.value(0, QStringLiteral("BANKID")).toInt(), 1);
        QCOMPARE(r.value(0, QStringLiteral("NJ")).toString(), QStringLiteral("N"));
        QCOMPARE(r.value(0, QStringLiteral("TFT")).toDouble(), 20000.0);
        QCOMPARE(r.value(0, QStringLiteral("KFT")).toDouble(), 120000.0);
        QCOMPARE(r.value(0, QStringLiteral("MGJ")).toString(),
                 QStringLiteral("OTP %1 évi nyitó").arg(monthYear));
        QCOMPARE(r.value(0, QStringLiteral("BIZSZ")).toString(),
                 QStringLiteral("1/%1 B/P nyitó").arg(monthYear));
        QCOMPARE(r.value(0, QStringLiteral("SZLASZAM")).toString(),
                 r.value(0, QStringLiteral("BIZSZ")).toString());
        QCOMPARE(r.value(0, QStringLiteral("PARENT")).toInt(), id);
        QCOMPARE(r.value(0, QStringLiteral("FKVTIP")).toInt(), 1);
        // The balance the windows show: the credit minus the debit.
        QCOMPARE(value(QStringLiteral("select NYITO from BANKNYITO where ID = ?"), {id}).toDouble(),
                 100000.0);
    }

    // A second save for an account rewrites its row; other accounts keep theirs; a cash
    // desk's row has no bank.
    void oneRowPerAccount()
    {
        TestDb db;
        accounts(QDate(2024, 1, 1));
        const int first = Openings::saveBank(1, 1, 0, 5000);
        const int second = Openings::saveBank(1, 1, 1000, 7000);
        const int other = Openings::saveBank(1, 2, 0, 300);
        const int cash = Openings::saveCash(1, 6, 0, 800);
        QCOMPARE(second, first);
        QVERIFY(other != first && cash != first && cash != other);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'N' and BNKID = 1")),
                 1);
        QCOMPARE(value(QStringLiteral("select NYITO from BANKNYITO where BNKID = 1")).toDouble(),
                 6000.0);
        QCOMPARE(value(QStringLiteral("select NYITO from BANKNYITO where BNKID = 2")).toDouble(),
                 300.0);
        QVERIFY(value(QStringLiteral("select BANKID from KARTON where ID = ?"), {cash}).isNull());
        QVERIFY(
            value(QStringLiteral("select BANKTIPUS from BANKNYITO where ID = ?"), {cash}).isNull());
    }

    // Saving a cash desk's opening re-chains its days from it; deleting it re-chains them
    // from zero. The other cash desk's days stay as they were.
    void cashDaysRechain()
    {
        TestDb db;
        accounts(QDate(2024, 1, 1));
        exec(QString::fromUtf8("insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) "
                               "values (7, null, 'Második', 1)"));
        head(11, "P", 6, QDate(2024, 1, 5), 1, 1000, 200);
        head(12, "P", 6, QDate(2024, 1, 6), 2, 0, 300);
        head(13, "P", 7, QDate(2024, 1, 6), 1, 10, 0);
        const int id = Openings::saveCash(1, 6, 0, 5000);
        QCOMPARE(chain(6), QStringLiteral("5000>5800 5800>5500"));
        Openings::deleteCash(1, id);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where ID = ?"), {id}), 0);
        QCOMPARE(chain(6), QStringLiteral("0>800 800>500"));
        QCOMPARE(chain(7), QStringLiteral("999>999"));
    }

    // Saving a bank account's opening re-chains its statements from it; deleting it re-chains
    // them from zero at the start of bookkeeping. The other account's stay as they were.
    void bankStatementsRechain()
    {
        TestDb db;
        accounts(QDate(2024, 1, 1));
        head(21, "B", 1, QDate(2024, 1, 10), 1, 700, 100);
        head(22, "B", 1, QDate(2024, 2, 10), 2, 0, 50);
        head(23, "B", 2, QDate(2024, 1, 10), 1, 10, 0);
        const int id = Openings::saveBank(1, 1, 0, 10000);
        QCOMPARE(chain(1), QStringLiteral("10000>10600 10600>10550"));
        Openings::deleteBank(1, id);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where ID = ?"), {id}), 0);
        QCOMPARE(chain(1), QStringLiteral("0>600 600>550"));
        QCOMPARE(chain(2), QStringLiteral("999>999"));
    }

    // A cash desk holds no less than nothing: an opening whose debit is above its credit is
    // refused with the opening's text, a new one and a changed one alike, and nothing is
    // stored; an opening of exactly 0 is taken.
    void cashOpeningBelowZero_data()
    {
        QTest::addColumn<bool>("stored"); // an opening of 5 000 stood before
        QTest::addColumn<double>("tf");
        QTest::addColumn<double>("kf");
        QTest::addColumn<QString>("refusal"); // empty: taken
        QTest::addColumn<QString>("after");   // the opening's TFT|KFT, then the day's chain
        const QString below = QString::fromUtf8(
            "A nyitó pénzkészlet nem menthető: a nyitó terhelés nagyobb a nyitó jóváírásnál, így "
            "a pénzkészlet %1 Ft lenne. A pénztárban nem lehet 0 Ft-nál kevesebb pénz: "
            "ellenőrizze a nyitó pénzkészletet.");
        QTest::newRow("new, debit only")
            << false << 500.0 << 0.0 << below.arg(QStringLiteral("-500,00")) << " 999>999";
        QTest::newRow("changed, one forint below")
            << true << 5001.0 << 5000.0 << below.arg(QStringLiteral("-1,00")) << "0|5000 5000>5800";
        QTest::newRow("new, exactly 0") << false << 800.0 << 800.0 << QString() << "800|800 0>800";
    }
    void cashOpeningBelowZero()
    {
        QFETCH(bool, stored);
        QFETCH(double, tf);
        QFETCH(double, kf);
        QFETCH(QString, refusal);
        QFETCH(QString, after);
        TestDb db;
        accounts(QDate(2024, 1, 1));
        head(11, "P", 6, QDate(2024, 1, 5), 1, 1000, 200);
        if (stored)
            Openings::saveCash(1, 6, 0, 5000);
        QCOMPARE(refusedText([&] { Openings::saveCash(1, 6, tf, kf); }), refusal);
        QCOMPARE(rows(QStringLiteral("select TFT, KFT from KARTON where NJ = 'N'")).join(',') +
                     QLatin1Char(' ') + chain(6),
                 after);
    }

    // An owner's opening line from the balance brought forward: the side, the number, month
    // and reference from the date and the ids (ids of six digits too), the description.
    void ownerOpening_data()
    {
        QTest::addColumn<int>("albId");
        QTest::addColumn<int>("lakoId");
        QTest::addColumn<double>("nyito");
        QTest::addColumn<QString>("mgj");
        QTest::addColumn<double>("tft");
        QTest::addColumn<double>("kft");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("description");
        const QString none;
        QTest::newRow("debt") << 12 << 34 << 5000.0 << none << 5000.0 << 0.0
                              << QStringLiteral("12-34/2006 ny")
                              << QStringLiteral("A lakás 2006 ny");
        QTest::newRow("overpayment")
            << 12 << 34 << -3000.0 << none << 0.0 << 3000.0 << QStringLiteral("12-34/2006 ny")
            << QStringLiteral("A lakás 2006 ny");
        QTest::newRow("both typed: their difference")
            << 12 << 34 << 5000.0 - 3000.0 << none << 2000.0 << 0.0
            << QStringLiteral("12-34/2006 ny") << QStringLiteral("A lakás 2006 ny");
        QTest::newRow("note") << 12 << 34 << 1.5 << QStringLiteral("áthozott") << 1.5 << 0.0
                              << QStringLiteral("12-34/2006 ny") << QStringLiteral("áthozott");
        QTest::newRow("not the shown person")
            << 12 << 35 << 10.0 << none << 10.0 << 0.0 << QStringLiteral("12-35/2006 ny") << none;
        QTest::newRow("six-digit ids")
            << 123456 << 654321 << 10.0 << none << 10.0 << 0.0
            << QStringLiteral("123456-654321/2006 ny") << QStringLiteral("Nagy műhely 2006 ny");
    }
    void ownerOpening()
    {
        QFETCH(int, albId);
        QFETCH(int, lakoId);
        QFETCH(double, nyito);
        QFETCH(QString, mgj);
        QFETCH(double, tft);
        QFETCH(double, kft);
        QFETCH(QString, reference);
        QFETCH(QString, description);
        TestDb db;
        regrows::thaz(1, QStringLiteral("Próba ház"));
        regrows::unit(12, 1, QStringLiteral("1"));
        regrows::unitSet(12, QStringLiteral("NEV"), QStringLiteral("A lakás"));
        regrows::unitSet(12, QStringLiteral("LAKO_ID"), 34);
        regrows::unit(123456, 1, QStringLiteral("2"));
        regrows::unitSet(123456, QStringLiteral("NEV"), QString::fromUtf8("Nagy műhely"));
        regrows::unitSet(123456, QStringLiteral("LAKO_ID"), 654321);
        const int id = Openings::saveUnit(0, 1, 0, albId, lakoId, nyito, QDate(2006, 1, 1), mgj, 7);
        const RowSet r = Session::conn().select(
            QStringLiteral("select TFT, KFT, BIZSZAM, THO, BIZEV, BIZSZ, SZLASZAM, MGJ, NJ, "
                           "PARENT, KTGH, ALBID, LAKOID from KARTON where ID = ?"),
            {id});
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.value(0, QStringLiteral("TFT")).toDouble(), tft);
        QCOMPARE(r.value(0, QStringLiteral("KFT")).toDouble(), kft);
        QCOMPARE(r.value(0, QStringLiteral("BIZSZAM")).toInt(), 20060101);
        QCOMPARE(r.value(0, QStringLiteral("THO")).toString(), QStringLiteral("200601"));
        QCOMPARE(r.value(0, QStringLiteral("BIZEV")).toInt(), 2006);
        QCOMPARE(r.value(0, QStringLiteral("BIZSZ")).toString(), reference);
        QCOMPARE(r.value(0, QStringLiteral("SZLASZAM")).toString(), reference);
        QCOMPARE(r.value(0, QStringLiteral("MGJ")).toString(), description);
        QCOMPARE(r.value(0, QStringLiteral("NJ")).toString(), QStringLiteral("N"));
        QCOMPARE(r.value(0, QStringLiteral("PARENT")).toInt(), id);
        QCOMPARE(r.value(0, QStringLiteral("KTGH")).toInt(), 7);
        QCOMPARE(r.value(0, QStringLiteral("ALBID")).toInt(), albId);
        QCOMPARE(r.value(0, QStringLiteral("LAKOID")).toInt(), lakoId);
    }

    // Saving a line again rewrites it in place, its condominium kept; an id without a line
    // adds one.
    void ownerOpeningRewritten()
    {
        TestDb db;
        regrows::thaz(1, QStringLiteral("Próba ház"));
        regrows::unit(12, 1, QStringLiteral("1"));
        const int id = Openings::saveUnit(0, 1, 0, 12, 34, 100, QDate(2006, 1, 1), {}, {});
        QCOMPARE(Openings::saveUnit(id, 2, 0, 12, 34, -40, QDate(2006, 1, 1), {}, {}), id);
        QCOMPARE(value(QStringLiteral("select THAZID from KARTON where ID = ?"), {id}).toInt(), 1);
        QCOMPARE(value(QStringLiteral("select NYITO from ALB_NYITO where ID = ?"), {id}).toDouble(),
                 -40.0);
        const int added = Openings::saveUnit(99999, 1, 0, 12, 34, 5, QDate(2006, 1, 1), {}, {});
        QVERIFY(added != 99999 && added != id);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'N'")), 2);
    }

    // The first opening value of a condominium makes its opening document, dated on the
    // start of bookkeeping; the next joins it; changing a line's row moves it to the row's
    // column; deleting the last line removes the document.
    void journalLedgerOpenings()
    {
        TestDb db;
        regrows::thaz(1, QStringLiteral("Próba ház"));
        exec(QStringLiteral("update THAZ set KEZELES_KEZD = '2024.03.01' where ID = 1"));
        exec(QStringLiteral("insert into NFK (ID, OSZLOP, NEV) values (903, 3, 'Bank')"));
        exec(QStringLiteral("insert into NFK (ID, OSZLOP, NEV) values (904, 4, 'Pénztár')"));
        exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, NFK) values (31, 1, 'Bank', 903)"));
        exec(QString::fromUtf8("insert into ROVAT (ID, ROVAT, NEV, NFK) "
                               "values (41, 2, 'Pénztár', 904)"));
        const int a = Openings::saveRow(0, 31, 1, 1500, 0);
        const int biz =
            value(QStringLiteral("select FKVBIZ from FKVKARTON where ID = ?"), {a}).toInt();
        const RowSet doc = Session::conn().select(
            QStringLiteral("select DATUM, NJ, THAZID, FKVTIP from FKVBIZ where ID = ?"), {biz});
        QCOMPARE(doc.size(), 1);
        QCOMPARE(doc.value(0, QStringLiteral("DATUM")).toDate(), QDate(2024, 3, 1));
        QCOMPARE(doc.value(0, QStringLiteral("NJ")).toString(), QStringLiteral("N"));
        QCOMPARE(doc.value(0, QStringLiteral("THAZID")).toInt(), 1);

        const int b = Openings::saveRow(0, 31, 1, -200, biz);
        QCOMPARE(value(QStringLiteral("select FKVBIZ from FKVKARTON where ID = ?"), {b}).toInt(),
                 biz);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ")), 1);
        QCOMPARE(value(QStringLiteral("select FT from FKVKARTON where ID = ?"), {b}).toDouble(),
                 -200.0);

        QCOMPARE(Openings::saveRow(b, 41, 1, 300, biz), b);
        const RowSet line = Session::conn().select(
            QStringLiteral("select FKVID, NFK, BIZSZAM, TETEL, SZOVEG, FT, NJ, DATUM, TKJEL "
                           "from FKVKARTON where ID = ?"),
            {b});
        QCOMPARE(line.value(0, QStringLiteral("FKVID")).toInt(), 41);
        QCOMPARE(line.value(0, QStringLiteral("NFK")).toInt(), 904);
        QCOMPARE(line.value(0, QStringLiteral("BIZSZAM")).toString(), QStringLiteral("904"));
        QCOMPARE(line.value(0, QStringLiteral("TETEL")).toInt(), 41);
        QCOMPARE(line.value(0, QStringLiteral("SZOVEG")).toString(),
                 QStringLiteral("904/2024 évi nyitó"));
        QCOMPARE(line.value(0, QStringLiteral("FT")).toDouble(), 300.0);
        QVERIFY(line.value(0, QStringLiteral("TKJEL")).isNull());
        QCOMPARE(value(QStringLiteral("select ROVAT from NFKNYITO where ID = ?"), {b}).toInt(), 2);

        for (int id : {a, b})
            Session::conn().callProc(QStringLiteral("ROVATNYITO_DEL"),
                                     {{QStringLiteral("ID"), id}});
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ")), 0);
        // The next value starts a new document.
        Openings::saveRow(0, 31, 1, 10, biz);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ")), 1);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstOpenings)
#include "tst_openings.moc"
