// Bank statements in the database: the proposal and re-chaining of the balances, the item
// triggers with the owners' ledger and the settlement groups, closing and posting (a title's
// shares posted also from a cash day, which takes the same way).
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/pztday.h"
#include "cashbank/pztdesk.h"
#include "cashbank/pztitem.h"
#include "core/dberror.h"
#include "core/session.h"
#include "tests/cashbank/headpostings.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/listcompare.h"
#include "tests/support/otherdesk.h"
#include "tests/support/testdb.h"

#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace
{

Session& s()
{
    return Session::conn();
}

// Condominium 1 (books from 2023.01.01), its bank accounts 1 (opening balance 100 000 on
// 2023.01.01, ledger account 384), 2 (no opening) and 5; an owner of unit 10; legal titles
// with and without a bank rule; an incoming invoice of 12 700 with its settlement entry.
const char* const kRows[] = {
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, KONYVKAPCS, THAZID) "
    "values (1, 1, 'OTP', '111111112222222233333333', 1, 384, 1)",
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, KONYVKAPCS, THAZID) "
    "values (2, 1, 'K&H', '444444445555555566666666', 1, 385, 1)",
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, KONYVKAPCS, THAZID) "
    "values (5, 1, 'CIB', '777777778888888899999999', 1, 386, 1)",
    "insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
    "values (900, 1, 'N', '2023.01.01', 1, 0, 100000)",
    "insert into KTGNTIP (ID, NEV, TIPUS) values (7, 'Bevételek', 2)",
    "insert into KTGNEM (ID, NEV, TIPUS) values (5, 'Közös költség', 7)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ) "
    "values (1, 'K1', 'Közös költség', 4, 5, 'K', 953, 100)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ) "
    "values (2, 'SZ', 'Szállító', 5, 0, 'T', 454, 50)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS) values (3, 'E', 'Egyéb', 6)",
    "insert into LAKOK (ID, NEV) values (100, 'Első Lakó')",
    "insert into BESZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, SZAMLASZAM, PARTNERID, ID, HBID, "
    "MPS, BRUTTOFT) values (2024, 1, 5, 5, 'INV-1', 3, 50, 50, 'B', 12700)",
};

int count(const QString& sql, const QVariantList& binds = {})
{
    return s().scalar(sql, binds).toInt();
}

BnkStatement::Head head(int bankId, const QDate& day, int naplo, double tartozik,
                        double kovetel, int id = 0)
{
    BnkStatement::Head h;
    h.id = id;
    h.bankId = bankId;
    h.day = day;
    h.naplo = naplo;
    const BnkStatement::Proposal p = BnkStatement::propose(1, day.year(), bankId, day);
    h.nyito = p.nyito;
    h.tartozik = tartozik;
    h.kovetel = kovetel;
    h.zaro = h.nyito + tartozik - kovetel;
    return h;
}

// Saves a head as the dialog does, with the re-chaining.
int save(const BnkStatement::Head& h)
{
    return BnkStatement::insert(h, 1);
}

QString opening(int id)
{
    return rows(QStringLiteral("select NYITO, ZARO from BNKSUM where ID = %1").arg(id)).join(',');
}

BnkItem::Item item(int bnkId, int tetel, const QString& tk, double ft, int jogcim = 1)
{
    BnkItem::Item it;
    it.bnkId = bnkId;
    it.tetel = tetel;
    it.tkjel = tk;
    it.ft = ft;
    it.jogcimId = jogcim;
    it.erteknap = s().scalar(QStringLiteral("select BANKNAP from BNKSUM where ID = ?"), {bnkId})
                      .toDate();
    return it;
}

BnkItem::Item ownerItem(int bnkId, int tetel, double ft)
{
    BnkItem::Item it = item(bnkId, tetel, QStringLiteral("T"), ft);
    it.albId = 10;
    it.lakoId = 100;
    it.mps = QStringLiteral("A");
    return it;
}

BnkItem::Item invoiceItem(int bnkId, int tetel, double ft)
{
    BnkItem::Item it = item(bnkId, tetel, QStringLiteral("K"), ft, 2);
    it.partnerId = 3;
    it.szlaEv = 2024;
    it.szlaId = 5;
    it.mps = QStringLiteral("B");
    return it;
}

QString group()
{
    return rows(QStringLiteral("select TFT, KFT, EGAL from PNTL where THAZID = 1 and "
                               "BIZSZAM = 5 and MPS = 'B' and EV = 2024"))
        .join(',');
}

} // namespace

class TstBankDb : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void init()
    {
        m_db = std::make_unique<TestDb>();
        // The invoice's own settlement entry stands in for the invoice's triggers.
        const QStringList off = switchOffTriggers({QStringLiteral("BESZLAF")});
        Condo::testHouse().unit(Unit(10).albszam("1")).insert();
        runFixture(kRows);
        chartAccounts({384, 385, 386, 953, 454});
        execAll({QStringLiteral(
            "insert into PONT (ID, EV, MPS, NJ, THAZID, BIZSZAM, HBBIZSZAM, HBEV, BIZID, "
            "BIZTET, PARTNERID, SZAMLASZAM, SZLATELJ, FT, TKJEL) values (700, 2024, 'B', 'S', "
            "1, 5, 5, 2024, 5, 0, 3, 'INV-1', '2024.01.20', 12700, 'K')")});
        switchOnTriggers(off);
    }
    void cleanup() { m_db.reset(); }

    // The first statement of an account takes its opening balance and number 1; the next
    // one the closing before it and the next number; the first of a new year number 1 and
    // the last closing of the year before.
    void proposals()
    {
        BnkStatement::Proposal p = BnkStatement::propose(1, 2024, 1, QDate(2024, 2, 1));
        QCOMPARE(p.nyito, 100000.0);
        QCOMPARE(p.naplo, 1);
        p = BnkStatement::propose(1, 2024, 2, QDate(2024, 2, 1));
        QCOMPARE(p.nyito, 0.0);
        QCOMPARE(p.naplo, 1);
        save(head(1, QDate(2024, 2, 1), 1, 5000, 1000));
        p = BnkStatement::propose(1, 2024, 1, QDate(2024, 3, 1));
        QCOMPARE(p.nyito, 104000.0);
        QCOMPARE(p.naplo, 2);
        save(head(1, QDate(2024, 12, 30), 2, 0, 4000));
        p = BnkStatement::propose(1, 2025, 1, QDate(2025, 1, 10));
        QCOMPARE(p.nyito, 100000.0);
        QCOMPARE(p.naplo, 1);
        // Before the latest statement: the closing of the one before the day.
        p = BnkStatement::propose(1, 2024, 1, QDate(2024, 6, 1));
        QCOMPARE(p.nyito, 104000.0);
        QCOMPARE(p.naplo, 3);
    }

    // A changed earlier statement moves every later opening; moving a statement to another
    // account re-chains both; deleting one re-chains its account at once.
    void rechaining()
    {
        const int a = save(head(1, QDate(2024, 2, 1), 1, 5000, 1000));
        const int b = save(head(1, QDate(2024, 3, 1), 2, 0, 4000));
        const int c = save(head(1, QDate(2024, 4, 1), 3, 2000, 0));
        QCOMPARE(opening(c), QStringLiteral("100000|102000"));

        BnkStatement::Head ha = head(1, QDate(2024, 2, 1), 1, 6000, 1000, a);
        ha.nyito = 100000;
        ha.zaro = 105000;
        save(ha);
        QCOMPARE(opening(b), QStringLiteral("105000|101000"));
        QCOMPARE(opening(c), QStringLiteral("101000|103000"));

        // To account 2, dated later: account 1 closes the gap, account 2 starts from 0.
        BnkStatement::Head hb = head(2, QDate(2024, 3, 5), 1, 0, 4000, b);
        hb.nyito = 999;
        save(hb);
        QCOMPARE(opening(c), QStringLiteral("105000|107000"));
        QCOMPARE(opening(b), QStringLiteral("0|-4000"));

        BnkStatement::remove(a);
        QCOMPARE(count(QStringLiteral("select count(*) from BNKSUM where ID = ?"), {a}), 0);
        QCOMPARE(opening(c), QStringLiteral("100000|102000"));
    }

    // A statement dated on the account's opening day starts from the opening balance; an
    // account without one from 0 at the start of the books.
    void rechainFromTheOpening()
    {
        const int a = save(head(1, QDate(2023, 1, 1), 1, 10, 0));
        execAll({QStringLiteral("update BNKSUM set NYITO = 7, ZARO = 7 where ID = %1").arg(a)});
        s().begin();
        s().callProc(QStringLiteral("BNKSUMCHECK"), {{QStringLiteral("DATUM"), QDate(2023, 1, 1)},
                                                     {QStringLiteral("BNKID"), 1},
                                                     {QStringLiteral("THAZID"), 1}});
        s().commit();
        QCOMPARE(opening(a), QStringLiteral("100000|100010"));
    }

    // In single entry a title on the bank's (cash desk's) own row posts its posting rows'
    // shares of the amount. The shares are rounded as they add up, so thirds that do not divide
    // the amount (33,34 / 33,33 / 33,33 %, as the title window takes them) still make it to the
    // fillér on either side, and the posting is taken: a bank statement, and a cash day, which
    // posts its receipt through the same shares.
    void sharesThatDoNotDivideTheAmount_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<double>("ft");
        QTest::addColumn<QStringList>("lines"); // row|amount, summed by row
        QTest::newRow("bank, 10 Ft")
            << false << 10.0 << QStringList{"384|10", "601|3.33", "602|3.34", "603|3.33"};
        QTest::newRow("bank, 100,01 Ft")
            << false << 100.01
            << QStringList{"384|100.01", "601|33.34", "602|33.34", "603|33.33"};
        QTest::newRow("cash, 10 Ft")
            << true << 10.0 << QStringList{"381|10", "601|3.33", "602|3.34", "603|3.33"};
    }
    void sharesThatDoNotDivideTheAmount()
    {
        QFETCH(bool, cash);
        QFETCH(double, ft);
        QFETCH(QStringList, lines);
        execAll({QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, NFK) values "
                                "(384, 1, 'Bank', 1)"),
                 QString::fromUtf8("insert into ROVAT (ID, ROVAT, NEV, NFK) values "
                                   "(381, 2, 'Pénztár', 4)"),
                 QString::fromUtf8("insert into ROVAT (ID, ROVAT, NEV, NFK) values "
                                   "(601, 61, 'Első harmad', 8)"),
                 QString::fromUtf8("insert into ROVAT (ID, ROVAT, NEV, NFK) values "
                                   "(602, 62, 'Második harmad', 8)"),
                 QString::fromUtf8("insert into ROVAT (ID, ROVAT, NEV, NFK) values "
                                   "(603, 63, 'Harmadik harmad', 8)"),
                 QString::fromUtf8("insert into JOGCIM (ID, KOD, NEV, TIPUS, BNKTK, BNKFKV, "
                                   "BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ, FKV1, SZAZ1, FKV2, SZAZ2, "
                                   "FKV3, SZAZ3) values (4, 'H', 'Harmadolás', 8, 'T', 384, 100, "
                                   "'T', 381, 100, 601, 33.34, 602, 33.33, 603, 33.33)"),
                 QString::fromUtf8("insert into SAJAT_BANKOK (ID, BANKID, NEV, KONYVKAPCS, "
                                   "THAZID) values (6, null, 'Házipénztár', 381, 1)"),
                 QStringLiteral("insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                                "CURRENTID) values (1, 2024, 'P', 'PB', 1, 9999, 0)")});
        int day = 0;
        if (cash) {
            // A receipt of the cash day, closed and posted as the cash desk window does.
            day = PztDay::insert(head(6, QDate(2024, 2, 1), 1, 0, 0), 1);
            PztDay::rechain(6, 0, 1);
            PztItem::Item it;
            it.pztId = day;
            it.tetel = 1;
            it.tkjel = QStringLiteral("T");
            it.ft = ft;
            it.jogcimId = 4;
            PztItem::save(it, 1, 0);
            PztDesk::closeOrReopen(day, false);
            QCOMPARE(refusedText([&] { PztDesk::post(0, day, 1, 0); }), QString());
        } else {
            day = save(head(1, QDate(2024, 2, 1), 1, ft, 0));
            BnkItem::save(item(day, 1, QStringLiteral("T"), ft, 4), 1, 0);
            BnkStatement::closeOrReopen(day, false);
            QCOMPARE(refusedText([&] { BnkStatement::post(0, day, 1, 0); }), QString());
        }
        QCOMPARE(rows(QStringLiteral("select KONYVELT from BNKSUM where ID = %1").arg(day)),
                 QStringList{"1"});
        QCOMPARE(rows(QStringLiteral("select FKVID, sum(FT) from FKVKARTON group by FKVID "
                                     "order by FKVID")),
                 lines);
        // Balanced: the money's side and the shares' side hold the same amount.
        const QString amount = lines.constFirst().section(QLatin1Char('|'), 1);
        QCOMPARE(rows(QStringLiteral("select TKJEL, sum(FT) from FKVKARTON group by TKJEL "
                                     "order by TKJEL")),
                 (QStringList{"K|" + amount, "T|" + amount}));
    }

    // An owner's credit writes the credit line of the owner's account and no settlement
    // entry; a debit paying an incoming invoice writes the debit line and the opposite
    // entry in the invoice's group, which it settles.
    void itemTriggers()
    {
        const int st = save(head(1, QDate(2024, 2, 1), 7, 10000, 12700));
        const int own = BnkItem::save(ownerItem(st, 1, 10000), 1, 1);
        QCOMPARE(rows(QStringLiteral("select B.PONTID, K.NJ, K.TFT, K.KFT, K.ALBID, K.LAKOID, "
                                     "K.BIZSZ, K.BANKID, K.PARENT, K.MGJ, K.KTG, K.KTGCS, "
                                     "K.KTGFCS from BNK B join KARTON K on K.ID = B.KARTONID "
                                     "where B.ID = %1")
                          .arg(own)),
                 QStringList{QStringLiteral("0|B|0|10000|10|100|7-1/2024|%1|%2|Közös költség|"
                                            "5|7|2")
                                 .arg(st)
                                 .arg(own)});
        QCOMPARE(count(QStringLiteral("select count(*) from PONT where NJ = 'B'")), 0);
        QCOMPARE(group(), QStringLiteral("0|12700|-12700"));

        const int inv = BnkItem::save(invoiceItem(st, 2, 12700), 1, 1);
        QCOMPARE(rows(QStringLiteral("select P.NJ, P.TKJEL, P.FT, P.BIZSZ, P.BIZID, P.BIZTET, "
                                     "P.HBBIZSZAM, P.HBEV, K.TFT, K.KFT from BNK B "
                                     "join PONT P on P.ID = B.PONTID join KARTON K on "
                                     "K.ID = B.KARTONID where B.ID = %1")
                          .arg(inv)),
                 QStringList{QStringLiteral("B|T|12700|7-2/2024|%1|2|5|2024|12700|0").arg(st)});
        QCOMPARE(group(), QStringLiteral("12700|12700|0"));
        QCOMPARE(count(QStringLiteral("select count(*) from BESZLA0 where SZLAID = 5")), 0);

        // Changing the amount rewrites the same ledger line and entry.
        BnkItem::Item changed = invoiceItem(st, 2, 10000);
        changed.id = inv;
        changed.pontId = s().scalar(QStringLiteral("select PONTID from BNK where ID = ?"), {inv})
                             .toInt();
        changed.kartonId =
            s().scalar(QStringLiteral("select KARTONID from BNK where ID = ?"), {inv}).toInt();
        BnkItem::save(changed, 1, 1);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'B'")), 2);
        QCOMPARE(group(), QStringLiteral("10000|12700|-2700"));

        // The item's deletion takes its ledger line and its entry.
        BnkItem::remove(inv);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where ID = ?"),
                       {changed.kartonId}),
                 0);
        QCOMPARE(count(QStringLiteral("select count(*) from PONT where NJ = 'B'")), 0);
        QCOMPARE(group(), QStringLiteral("0|12700|-12700"));
    }

    // An invoice payment turned into an owner's payment loses its settlement entry in the
    // same save; the invoice is open again.
    void paymentMovedOffTheInvoice()
    {
        const int st = save(head(1, QDate(2024, 2, 1), 1, 12700, 0));
        const int inv = BnkItem::save(invoiceItem(st, 1, 12700), 1, 1);
        BnkItem::Item it = ownerItem(st, 1, 12700);
        it.id = inv;
        it.pontId = s().scalar(QStringLiteral("select PONTID from BNK where ID = ?"), {inv})
                        .toInt();
        it.kartonId =
            s().scalar(QStringLiteral("select KARTONID from BNK where ID = ?"), {inv}).toInt();
        QVERIFY(it.pontId > 0);
        BnkItem::save(it, 1, 1);
        QCOMPARE(rows(QStringLiteral("select PONTID, MPS from BNK where ID = %1").arg(inv)),
                 QStringList{QStringLiteral("0|A")});
        QCOMPARE(count(QStringLiteral("select count(*) from PONT where ID = ?"), {it.pontId}), 0);
        QCOMPARE(group(), QStringLiteral("0|12700|-12700"));
        QCOMPARE(count(QStringLiteral("select count(*) from BESZLA0 where SZLAID = 5")), 1);
    }

    // Items 1 and 2 stand: a new item keeps a free number offered and takes the next one
    // after the greatest when its number was taken meanwhile; an item changed to another's
    // number is refused and stays as it was.
    void itemNumbers()
    {
        const int st = save(head(1, QDate(2024, 2, 1), 1, 0, 0));
        BnkItem::save(ownerItem(st, 1, 100), 1, 1);
        const int second = BnkItem::save(ownerItem(st, 2, 200), 1, 1);
        BnkItem::save(ownerItem(st, 5, 500), 1, 1);
        BnkItem::save(ownerItem(st, 2, 600), 1, 1);
        BnkItem::Item moved = ownerItem(st, 1, 200);
        moved.id = second;
        moved.kartonId =
            s().scalar(QStringLiteral("select KARTONID from BNK where ID = ?"), {second}).toInt();
        QCOMPARE(refusedText([&] { BnkItem::save(moved, 1, 1); }),
                 QString::fromUtf8("Ezen a kivonaton már van 1. tétel: adjon meg másik "
                                   "tételszámot."));
        QCOMPARE(rows(QStringLiteral("select TETEL, FT from BNK order by TETEL")),
                 (QStringList{"1|100", "2|200", "5|500", "6|600"}));
    }

    // Deleting a statement takes its items with their ledger lines and entries, also for
    // the account whose id is 5.
    void statementDeletionTakesItsItems()
    {
        const int st = save(head(5, QDate(2024, 2, 1), 1, 10000, 12700));
        BnkItem::save(ownerItem(st, 1, 10000), 1, 1);
        BnkItem::save(invoiceItem(st, 2, 12700), 1, 1);
        BnkStatement::remove(st);
        QCOMPARE(count(QStringLiteral("select count(*) from BNK")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'B'")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from PONT where NJ = 'B'")), 0);
        QCOMPARE(group(), QStringLiteral("0|12700|-12700"));
    }

    // Closing needs the item totals of both sides to the fillér; reopening needs nothing.
    void closing_data()
    {
        QTest::addColumn<double>("credits");
        QTest::addColumn<double>("items");
        QTest::addColumn<bool>("closes");
        QTest::newRow("equal") << 150000.0 << 150000.0 << true;
        QTest::newRow("one filler off") << 150000.0 << 149999.99 << false;
        QTest::newRow("credits without items") << 150000.0 << 0.0 << false;
        QTest::newRow("nothing at all") << 0.0 << 0.0 << true;
    }
    void closing()
    {
        QFETCH(double, credits);
        QFETCH(double, items);
        QFETCH(bool, closes);
        const int st = save(head(1, QDate(2024, 2, 1), 1, credits, 0));
        if (items > 0)
            BnkItem::save(item(st, 1, QStringLiteral("T"), items, 3), 1, 1);
        const BnkStatement::Closing c = BnkStatement::closing(st, credits, 0);
        QCOMPARE(c.ttft, items);
        QCOMPARE(BnkStatement::canConfirm(false, c), closes);
        QVERIFY(BnkStatement::canConfirm(true, c));
        try {
            BnkStatement::closeOrReopen(st, false);
            QVERIFY(closes);
        } catch (const DbError& e) {
            QVERIFY(!closes);
            QCOMPARE(e.exceptionName(), QStringLiteral("BNKSUMZAR_ERR2"));
        }
        QCOMPARE(count(QStringLiteral("select ZART from BNKSUM where ID = ?"), {st}),
                 closes ? 1 : 0);
        if (closes) {
            BnkStatement::closeOrReopen(st, true);
            QCOMPARE(count(QStringLiteral("select ZART from BNKSUM where ID = ?"), {st}), 0);
        }
    }

    // Closing re-chains the later statements of the account.
    void closingRechains()
    {
        const int a = save(head(1, QDate(2024, 2, 1), 1, 0, 0));
        const int b = save(head(1, QDate(2024, 3, 1), 2, 0, 0));
        execAll({QStringLiteral("update BNKSUM set NYITO = 1, ZARO = 1 where ID = %1").arg(b)});
        BnkStatement::closeOrReopen(a, false);
        QCOMPARE(opening(b), QStringLiteral("100000|100000"));
    }

    // Another desk closes or reopens the statement while this desk acts on it as its window
    // showed it: an item saved, changed or deleted in a statement closed meanwhile, and a
    // closing or reopening of a statement that no longer stands as shown, are refused and
    // change nothing. "held": the other desk's statement is still running when this desk acts
    // (this one waits, as the window's retry does): one of the two goes first.
    void otherDeskMeanwhile_data()
    {
        QTest::addColumn<bool>("closedFirst");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("refusal"); // empty: taken
        QTest::addColumn<int>("zartAfter");
        const QString toggle = QStringLiteral("execute procedure BNKZAR(?)");
        const QString posted = QStringLiteral("update BNKSUM set KONYVELT = 1 where ID = ?");
        // An item saved as this program saves it: the statement locked, then the item.
        const QString saving = QStringLiteral(
            "execute block (st integer = ?) as declare x integer; begin "
            "select ID from BNKSUM where ID = :st with lock into :x; "
            "execute procedure BNKINSERT(0, 1, :st, '2024.02.01', 2, 0, 0, 0, 0, 500, 'T', null, "
            "null, 0, 0, 3, 0, '2024.02.01', 1, null, null, null) returning_values :x; end");
        const auto closed = [](const char* refused) {
            return QString::fromUtf8("A banki kivonatot időközben lezárták, %1. Ha módosítani "
                                     "kell, előbb nyissa fel a kivonatot.")
                .arg(QString::fromUtf8(refused));
        };
        const auto stands = [](const char* now) {
            return QString::fromUtf8("A banki kivonatot időközben %1, ezért nem változott "
                                     "semmi. A lista mutatja, hogyan áll most.")
                .arg(QString::fromUtf8(now));
        };
        QTest::newRow("item saved into a statement closed meanwhile")
            << false << toggle << false << "save" << closed("a tétel nem menthető") << 1;
        QTest::newRow("item changed in a statement closed meanwhile")
            << false << toggle << false << "change" << closed("a tétel nem menthető") << 1;
        QTest::newRow("item deleted from a statement closed meanwhile")
            << false << toggle << false << "delete" << closed("a tétel nem törölhető") << 1;
        QTest::newRow("closing a statement closed meanwhile")
            << false << toggle << false << "close" << stands("lezárták") << 1;
        QTest::newRow("reopening a statement reopened meanwhile")
            << true << toggle << false << "reopen" << stands("felnyitották") << 0;
        QTest::newRow("held: the other desk closes first, the save is refused")
            << false << toggle << true << "save" << closed("a tétel nem menthető") << 1;
        QTest::newRow("item saved into a statement posted meanwhile")
            << true << posted << false << "save" << closed("a tétel nem menthető") << 1;
        QTest::newRow("reopening a statement posted meanwhile")
            << true << posted << false << "reopen" << stands("lekönyvelték") << 1;
        QTest::newRow("held: the other desk saves first, the closing follows and sees its item")
            << false << saving << true << "close"
            << QString::fromUtf8("A bizonylat nem zárható le, a tételek összege nem egyezik!") << 0;
    }
    void otherDeskMeanwhile()
    {
        QFETCH(bool, closedFirst);
        QFETCH(QString, other);
        QFETCH(bool, held);
        QFETCH(QString, step);
        QFETCH(QString, refusal);
        QFETCH(int, zartAfter);
        const int st = save(head(1, QDate(2024, 2, 1), 1, 1000, 0));
        const int later = save(head(1, QDate(2024, 3, 1), 2, 0, 0));
        const int first = BnkItem::save(item(st, 1, QStringLiteral("T"), 1000, 3), 1, 1);
        if (closedFirst)
            BnkStatement::closeOrReopen(st, false);
        const std::map<QString, std::function<void()>> steps{
            {QStringLiteral("save"),
             [st] { BnkItem::save(item(st, 2, QStringLiteral("T"), 500, 3), 1, 1); }},
            {QStringLiteral("change"),
             [st, first] {
                 BnkItem::Item it = item(st, 1, QStringLiteral("T"), 700, 3);
                 it.id = first;
                 BnkItem::save(it, 1, 1);
             }},
            {QStringLiteral("delete"), [first] { BnkItem::remove(first); }},
            {QStringLiteral("close"), [st] { BnkStatement::closeOrReopen(st, false); }},
            {QStringLiteral("reopen"), [st] { BnkStatement::closeOrReopen(st, true); }},
        };
        const auto state = [] {
            return rows(QStringLiteral("select ID, BNKID, TETEL, FT, KARTONID from BNK order by "
                                       "ID")) +
                   rows(QStringLiteral("select count(*) from KARTON"));
        };
        QStringList before;
        QCOMPARE(afterOtherDesk(
                     other, {st}, held, [&] { before = state(); }, steps.at(step)),
                 refusal);
        QCOMPARE(rows(QStringLiteral("select TARTOZIK, KOVETEL, ZARO, ZART from BNKSUM where "
                                     "ID = %1")
                          .arg(st)),
                 QStringList{QStringLiteral("1000|0|101000|%1").arg(zartAfter)});
        QCOMPARE(opening(later), QStringLiteral("101000|101000"));
        // The other desk's item was not yet committed when "before" was read.
        if (other.contains(QLatin1String("BNKINSERT")))
            QCOMPARE(count(QStringLiteral("select count(*) from BNK where BNKID = ?"), {st}), 2);
        else
            ZB_COMPARE_LINES(state(), before);
    }

    // Another desk closes, reopens, posts, takes back the posting of or deletes a statement
    // while this desk changes its head, deletes it, posts it or takes its posting back as the
    // list showed it (open; closed; posted with its document). A statement that no longer
    // stands so is left as it is, and no posting document is left without its statement or
    // on another date.
    void headRoadsMeanwhile_data()
    {
        QTest::addColumn<QString>("shown"); // open, closed, posted: made before the list was read
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("now");   // how it stands now (the refusal); empty: taken
        QTest::addColumn<QString>("after"); // BANKNAP|ZART|KONYVELT, then the documents' dates
        const QString close = QStringLiteral("execute procedure BNKZAR(?)");
        const QString post = QStringLiteral("execute procedure BNKFKV_UPD(0, ?, 1, 1)");
        const QString unpost =
            QStringLiteral("execute block (st integer = ?) as declare b integer; begin "
                           "select FKVBIZ from BNKSUM where ID = :st into :b; "
                           "execute procedure BNKFKV_DEL(:b, :st, 1, 1); end");
        const QString closePost =
            QStringLiteral("execute block (st integer = ?) as begin execute procedure BNKZAR(:st); "
                           "execute procedure BNKFKV_UPD(0, :st, 1, 1); end");
        const QString remove = QStringLiteral("execute procedure BNKSUM_DELETE(?)");
        const QString touch =
            QStringLiteral("update BNKSUM set BANKNAPLO = BANKNAPLO where ID = ?");
        QTest::newRow("moved: closed meanwhile") << "open" << close << false << "move"
                                                 << "lezárták"
                                                 << "2024.02.01|1|0";
        QTest::newRow("moved: closed and posted meanwhile")
            << "open" << closePost << false << "move"
            << "lezárták és lekönyvelték"
            << "2024.02.01|1|1,2024.02.01";
        QTest::newRow("moved: deleted meanwhile") << "open" << remove << false << "move"
                                                  << "törölték"
                                                  << "";
        QTest::newRow("moved: nothing meanwhile") << "open" << touch << false << "move"
                                                  << ""
                                                  << "2024.02.10|0|0";
        QTest::newRow("held: closed first, the move waits and is refused")
            << "open" << close << true << "move"
            << "lezárták"
            << "2024.02.01|1|0";
        QTest::newRow("deleted: closed meanwhile") << "open" << close << false << "delete"
                                                   << "lezárták"
                                                   << "2024.02.01|1|0";
        QTest::newRow("deleted: closed and posted meanwhile")
            << "open" << closePost << false << "delete"
            << "lezárták és lekönyvelték"
            << "2024.02.01|1|1,2024.02.01";
        QTest::newRow("deleted: nothing meanwhile") << "open" << touch << false << "delete"
                                                    << ""
                                                    << "";
        QTest::newRow("held: closed and posted first, the delete waits and is refused")
            << "open" << closePost << true << "delete"
            << "lezárták és lekönyvelték"
            << "2024.02.01|1|1,2024.02.01";
        QTest::newRow("posted: reopened meanwhile") << "closed" << close << false << "post"
                                                    << "felnyitották"
                                                    << "2024.02.01|0|0";
        QTest::newRow("posted: posted meanwhile") << "closed" << post << false << "post"
                                                  << "lekönyvelték"
                                                  << "2024.02.01|1|1,2024.02.01";
        QTest::newRow("posted: nothing meanwhile") << "closed" << touch << false << "post"
                                                   << ""
                                                   << "2024.02.01|1|1,2024.02.01";
        QTest::newRow("held: reopened first, the posting waits and is refused")
            << "closed" << close << true << "post"
            << "felnyitották"
            << "2024.02.01|0|0";
        QTest::newRow("taken back: taken back meanwhile") << "posted" << unpost << false << "unpost"
                                                          << "kivették a könyveltek közül"
                                                          << "2024.02.01|1|0";
        QTest::newRow("taken back: posted again meanwhile") << "posted" << post << false << "unpost"
                                                            << "újra könyvelték"
                                                            << "2024.02.01|1|1,2024.02.01";
        QTest::newRow("taken back: nothing meanwhile") << "posted" << touch << false << "unpost"
                                                       << ""
                                                       << "2024.02.01|1|0";
    }
    void headRoadsMeanwhile()
    {
        QFETCH(QString, shown);
        QFETCH(QString, other);
        QFETCH(bool, held);
        QFETCH(QString, step);
        QFETCH(QString, now);
        QFETCH(QString, after);
        const int st = save(head(1, QDate(2024, 2, 1), 1, 1000, 0));
        const int later = save(head(1, QDate(2024, 3, 1), 2, 0, 0));
        BnkItem::save(ownerItem(st, 1, 1000), 1, 1);
        if (shown != QLatin1String("open"))
            BnkStatement::closeOrReopen(st, false);
        if (shown == QLatin1String("posted"))
            BnkStatement::post(0, st, 1, 1);
        const int shownBiz = count(QStringLiteral("select FKVBIZ from BNKSUM where ID = ?"), {st});
        const std::map<QString, std::function<void()>> steps{
            {QStringLiteral("move"), [st] { save(head(1, QDate(2024, 2, 10), 1, 1000, 0, st)); }},
            {QStringLiteral("delete"), [st] { BnkStatement::remove(st); }},
            {QStringLiteral("post"), [st] { BnkStatement::post(0, st, 1, 1); }},
            {QStringLiteral("unpost"),
             [st, shownBiz] { BnkStatement::unpost(shownBiz, st, 1, 1); }},
        };
        const auto state = [] {
            return rows(QStringLiteral("select ID, BANKNAP, NYITO, ZARO, ZART, KONYVELT, FKVBIZ "
                                       "from BNKSUM order by ID")) +
                   rows(QStringLiteral("select ID, DATUM, BIZID from FKVBIZ order by ID")) +
                   rows(QStringLiteral("select ID, FKVBIZ, DATUM, FT from FKVKARTON order by ID")) +
                   rows(QStringLiteral("select ID, BNKID from BNK order by ID"));
        };
        raceHead(st, other, held, steps.at(step),
                 now.isEmpty() ? QString()
                               : QString::fromUtf8("A banki kivonatot időközben %1, ezért nem "
                                                   "változott semmi. A lista mutatja, hogyan "
                                                   "áll most.")
                                     .arg(now),
                 after, state);
        // The statement after it opens with its closing as it stands, or with the account's
        // opening once this desk deleted it.
        QCOMPARE(opening(later), step == QLatin1String("delete") && now.isEmpty()
                                     ? QStringLiteral("100000|100000")
                                     : QStringLiteral("101000|101000"));
    }

    // Posting writes one document with balanced lines for every item; an item whose title
    // has no bank rule refuses it, naming the item and its title, and nothing is written.
    // Taking the posting back removes the lines.
    void posting()
    {
        const int st = save(head(1, QDate(2024, 2, 1), 4, 10000, 12700));
        BnkItem::save(ownerItem(st, 1, 10000), 1, 1);
        BnkItem::save(invoiceItem(st, 2, 12700), 1, 1);
        const int ruleless = BnkItem::save(item(st, 3, QStringLiteral("T"), 50, 3), 1, 1);
        // Closed as it stands (its items over its credits by the item refused below).
        execAll({QStringLiteral("update BNKSUM set ZART = 1 where ID = %1").arg(st)});
        QCOMPARE(refusedText([&] { BnkStatement::post(0, st, 1, 1); }),
                 QString::fromUtf8("A bankkivonat 3. tétele (E: Egyéb) nem könyvelhető: "
                                   "a jogcímnek nincs banki könyvelési szabálya! Adjon "
                                   "meg más jogcímet, vagy töltse ki a Jogcímek ablakában "
                                   "(Kódtárak/Jogcímek/Jogcímek) a jogcím Bank "
                                   "könyvelési rovata mezőjét."));
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON")), 0);
        QCOMPARE(rows(QStringLiteral("select KONYVELT, FKVBIZ from BNKSUM where ID = %1").arg(st)),
                 QStringList{"0|0"});
        BnkStatement::closeOrReopen(st, true);
        BnkItem::remove(ruleless);
        BnkStatement::closeOrReopen(st, false);
        BnkStatement::post(0, st, 1, 1);
        const int biz = s().scalar(QStringLiteral("select FKVBIZ from BNKSUM where ID = ?"), {st})
                            .toInt();
        QCOMPARE(rows(QStringLiteral("select F.NJ, F.DATUM, F.BIZID, S.KONYVELT from FKVBIZ F join "
                                     "BNKSUM S on S.FKVBIZ = F.ID where F.ID = %1")
                          .arg(biz)),
                 QStringList{QStringLiteral("B|2024.02.01|%1|1").arg(st)});
        QCOMPARE(rows(QStringLiteral("select TKJEL, FT, FKVID, JOGCIMID, BIZSZ from FKVKARTON "
                                     "where FKVBIZ = %1 order by TETEL")
                          .arg(biz)),
                 (QStringList{"K|10000|953|1|4-1/2024", "T|10000|384|1|4-1/2024",
                              "T|6350|454|2|4-2/2024", "K|6350|384|2|4-2/2024"}));
        QCOMPARE(rows(QStringLiteral("select sum(TFT) - sum(KFT) from FKVKARTON where FKVBIZ = %1")
                          .arg(biz)),
                 QStringList{"0"});

        BnkStatement::unpost(biz, st, 1, 1);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON where FKVBIZ = ?"), {biz}),
                 0);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ where ID = ?"), {biz}), 0);
        QCOMPARE(rows(QStringLiteral("select KONYVELT, FKVBIZ from BNKSUM where ID = %1").arg(st)),
                 QStringList{"0|0"});

        // In single entry the accounts are journal-ledger rows: each line names its row and
        // that row's column, as the journal-ledger lists and the closing read them.
        execAll({QString::fromUtf8("insert into ROVAT (ID, ROVAT, NEV, NFK) "
                                   "values (953, 53, 'Közös költség', 10)"),
                 QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, NFK) values (384, 1, 'Bank', 1)"),
                 QString::fromUtf8("insert into ROVAT (ID, ROVAT, NEV, NFK) "
                                   "values (454, 454, 'Szállítók', 22)")});
        // There the invoice's payment takes its title's rule, which would book half of it:
        // refused, naming what to change; at 100 % it posts.
        QCOMPARE(refusedText([&] { BnkStatement::post(0, st, 1, 0); }),
                 QString::fromUtf8("A bankkivonat 2. tétele (SZ: Szállító) nem könyvelhető: "
                                   "a jogcím Bank könyvelési rovata 50,00 %, így a tétel "
                                   "összegének egy része nem kerülne a könyvekbe! Írjon a "
                                   "Jogcímek ablakában (Kódtárak/Jogcímek/Jogcímek) "
                                   "100 %-ot a Bank könyvelési rovata mellé."));
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON")), 0);
        execAll({QStringLiteral("update JOGCIM set BNKSZAZ = 100 where ID = 2")});
        BnkStatement::post(0, st, 1, 0);
        QCOMPARE(rows(QStringLiteral("select F.TKJEL, F.FKVID, F.NFK from FKVKARTON F join BNKSUM S "
                                     "on S.FKVBIZ = F.FKVBIZ where S.ID = %1 order by F.TETEL")
                          .arg(st)),
                 (QStringList{"K|953|10", "T|384|1", "T|454|22", "K|384|1"}));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBankDb)
#include "tst_bankdb.moc"
