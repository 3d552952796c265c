// Deleting and voiding cash vouchers and items, closing a cash day and posting it, in the
// database: only the voucher with its range's latest number disappears, any other stays
// voided, out of the totals and the ledger.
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

#include <cmath>

#include <functional>
#include <map>
#include <memory>

namespace
{

Session& s()
{
    return Session::conn();
}

// Condominium 1 with cash desk 6 (opening 50 000, ledger account 381); the receipt and
// payment ranges of 2024; an owner of unit 10; a legal title posted against account 953 and
// one without a cash rule; an incoming invoice of 12 700 with its own settlement entry.
const char* const kRows[] = {
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, KONYVKAPCS, THAZID) "
    "values (6, null, 'Házipénztár', 381, 1)",
    "insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
    "values (900, 1, 'N', '2023.01.01', 6, 0, 50000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'P', 'PB', 1, 9999, 0)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'P', 'PK', 1, 9999, 0)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, PZTTK, PZTFKV, PZTSZAZ) "
    "values (1, 'K1', 'Közös költség', 4, 'K', 953, 100)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS) values (3, 'E', 'Egyéb', 6)",
    "insert into ROVAT (ID, ROVAT, NEV, NFK) values (953, 53, 'Közös költség', 10)",
    "insert into ROVAT (ID, ROVAT, NEV, NFK) values (381, 1, 'Pénztár', 4)",
    "insert into LAKOK (ID, NEV) values (100, 'Első Lakó')",
    "insert into BESZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, SZAMLASZAM, PARTNERID, ID, HBID, "
    "MPS, BRUTTOFT) values (2024, 1, 5, 5, 'INV-1', 3, 50, 50, 'B', 12700)",
};

int count(const QString& sql, const QVariantList& binds = {})
{
    return s().scalar(sql, binds).toInt();
}

int day(const QDate& d)
{
    const BnkStatement::Proposal p = BnkStatement::propose(1, d.year(), 6, d);
    BnkStatement::Head h;
    h.bankId = 6;
    h.day = d;
    h.naplo = p.naplo;
    h.nyito = p.nyito;
    h.zaro = p.nyito;
    const int id = PztDay::insert(h, 1);
    PztDay::rechain(6, 0, 1);
    return id;
}

// One item of a voucher: pbiz 0 opens a new voucher, else the item goes to that one.
int item(int pztId, const char* tk, double ft, int pbiz = 0, int tetel = 1, int jogcim = 1)
{
    PztItem::Item it;
    it.pztId = pztId;
    it.pbiz = pbiz;
    it.tetel = tetel;
    it.tkjel = QString::fromLatin1(tk);
    it.ft = ft;
    it.jogcimId = jogcim;
    it.albId = 10;
    it.lakoId = 100;
    it.mps = QStringLiteral("A");
    it.nev = QStringLiteral("Első Lakó");
    return PztItem::save(it, 1, 1);
}

int idOf(const char* tk, int pbiz, int tetel)
{
    return count(QStringLiteral("select ID from PZT where TKJEL = ? and PBIZ = ? and TETEL = ?"),
                 {QString::fromLatin1(tk), pbiz, tetel});
}

QString vouchers(const char* tk)
{
    return rows(QStringLiteral("select PBIZ, TETEL, FT, STORNO from PZT where TKJEL = '%1' "
                               "order by PBIZ, TETEL")
                    .arg(QLatin1String(tk)))
        .join(',');
}

QString totals(int id)
{
    return rows(QStringLiteral("select NYITO, TARTOZIK, KOVETEL, ZARO from BNKSUM where ID = %1")
                    .arg(id))
        .join(',');
}

// Every live item has its one ledger line with its amount; no other cash line stands.
void ledgerFollowsLiveItems()
{
    QCOMPARE(count(QStringLiteral("select count(*) from PZT P where P.STORNO = 0 and not exists "
                                  "(select 1 from KARTON K where K.ID = P.KARTONID and "
                                  "K.TFT + K.KFT = P.FT)")),
             0);
    QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'P'")),
             count(QStringLiteral("select count(*) from PZT where STORNO = 0")));
}

// A desk that opens with nothing: 03.01 takes 10 000 and is closed, 03.20 pays 8 000 and
// is left open. Returns 03.20.
int marchDays()
{
    execAll({QStringLiteral("update KARTON set KFT = 0 where ID = 900")});
    const int d01 = day(QDate(2024, 3, 1));
    item(d01, "T", 10000);
    PztDesk::closeOrReopen(d01, false);
    const int d20 = day(QDate(2024, 3, 20));
    item(d20, "K", 8000);
    return d20;
}

// Revenue row 953 and the desk's rows with their sides: 381 cash in, 382 cash out.
void sidedRows()
{
    execAll({QStringLiteral("update ROVAT set TK = 'K', NFK = 8 where ID = 953"),
             QStringLiteral("update ROVAT set TK = 'T', ELLENROVAT = 382 where ID = 381"),
             QString::fromUtf8("insert into ROVAT (ID, ROVAT, NEV, NFK, TK, ELLENROVAT) "
                               "values (382, 2, 'Pénztár kiadás', 5, 'K', 381)")});
}

} // namespace

class TstCashDeskDb : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void init()
    {
        m_db = std::make_unique<TestDb>();
        const QStringList off = switchOffTriggers({QStringLiteral("BESZLAF")});
        Condo::testHouse().unit(Unit(10).albszam("1")).insert();
        runFixture(kRows);
        // The desk's and the title's keys are accounts of both books.
        chartAccounts({381, 953});
        execAll({QStringLiteral(
            "insert into PONT (ID, EV, MPS, NJ, THAZID, BIZSZAM, HBBIZSZAM, HBEV, BIZID, "
            "BIZTET, PARTNERID, SZAMLASZAM, SZLATELJ, FT, TKJEL) values (700, 2024, 'B', 'S', "
            "1, 5, 5, 2024, 5, 0, 3, 'INV-1', '2024.01.20', 12700, 'K')")});
        switchOnTriggers(off);
    }
    void cleanup() { m_db.reset(); }

    // One day holds receipt vouchers 1 (100), 2 (10, 20, 30) and 3 (1, 2, 3; the latest),
    // and payment vouchers 1 (7, paying the invoice) and 2 (9; the latest); a later day
    // follows. Each row deletes one voucher or item.
    void deleteAndVoid_data()
    {
        QTest::addColumn<bool>("wholeVoucher");
        QTest::addColumn<QString>("tk");
        QTest::addColumn<int>("pbiz");
        QTest::addColumn<int>("tetel");
        QTest::addColumn<QString>("receipts");
        QTest::addColumn<QString>("payments");
        QTest::addColumn<QString>("dayTotals");
        QTest::addColumn<int>("nextPayment");
        QTest::addColumn<int>("settlements");
        QTest::addColumn<QString>("refs"); // of receipt voucher 3's ledger lines
        const QString allReceipts =
            QStringLiteral("1|1|100|0,2|1|10|0,2|2|20|0,2|3|30|0,3|1|1|0,3|2|2|0,3|3|3|0");
        const QString allPayments = QStringLiteral("1|1|7|0,2|1|9|0");
        const QString refs3 = QStringLiteral("1-1/2024,1-2/2024,1-3/2024");
        QTest::newRow("latest voucher deleted, its number given again")
            << true << "K" << 2 << 1 << allReceipts << "1|1|7|0" << "50000|166|7|50159" << 2 << 1 << refs3;
        QTest::newRow("older voucher voided, out of totals, ledger and settlement")
            << true << "K" << 1 << 1 << allReceipts << "1|1|7|1,2|1|9|0" << "50000|166|9|50157"
            << 3 << 0 << refs3;
        QTest::newRow("receipt voided, the payment of the same number untouched")
            << true << "T" << 1 << 1
            << "1|1|100|1,2|1|10|0,2|2|20|0,2|3|30|0,3|1|1|0,3|2|2|0,3|3|3|0" << allPayments
            << "50000|66|16|50050" << 3 << 1 << refs3;
        QTest::newRow("item 2 of three of the latest voucher, item 3 renumbered")
            << false << "T" << 3 << 2 << "1|1|100|0,2|1|10|0,2|2|20|0,2|3|30|0,3|1|1|0,3|2|3|0"
            << allPayments << "50000|164|16|50148" << 3 << 1 << "1-1/2024,1-2/2024";
        QTest::newRow("an item of an older voucher voids all its items")
            << false << "T" << 2 << 1 << "1|1|100|0,2|1|10|1,2|2|20|1,2|3|30|1,3|1|1|0,3|2|2|0,3|3|3|0"
            << allPayments << "50000|106|16|50090" << 3 << 1 << refs3;
    }
    void deleteAndVoid()
    {
        QFETCH(bool, wholeVoucher);
        QFETCH(QString, tk);
        QFETCH(int, pbiz);
        QFETCH(int, tetel);
        QFETCH(QString, receipts);
        QFETCH(QString, payments);
        QFETCH(QString, dayTotals);
        QFETCH(int, nextPayment);
        QFETCH(int, settlements);
        QFETCH(QString, refs);
        const int d = day(QDate(2024, 2, 1));
        item(d, "T", 100);
        for (int t = 1; t <= 3; ++t)
            item(d, "T", 10 * t, t == 1 ? 0 : 2, t);
        for (int t = 1; t <= 3; ++t)
            item(d, "T", t, t == 1 ? 0 : 3, t);
        PztItem::Item inv;
        inv.pztId = d;
        inv.tetel = 1;
        inv.tkjel = QStringLiteral("K");
        inv.ft = 7;
        inv.jogcimId = 3;
        inv.partnerId = 3;
        inv.szlaEv = 2024;
        inv.szlaId = 5;
        inv.mps = QStringLiteral("B");
        PztItem::save(inv, 1, 1);
        item(d, "K", 9);
        const int later = day(QDate(2024, 2, 5));
        QCOMPARE(totals(d), QStringLiteral("50000|166|16|50150"));
        QCOMPARE(count(QStringLiteral("select count(*) from PONT where NJ = 'P'")), 1);

        const QByteArray side = tk.toLatin1();
        const int id = idOf(side.constData(), pbiz, tetel);
        if (wholeVoucher)
            PztDesk::removeVoucher(id, 2024, 1);
        else
            PztDesk::removeItem(id, tetel, 2024, 1);

        QCOMPARE(vouchers("T"), receipts);
        QCOMPARE(vouchers("K"), payments);
        QCOMPARE(totals(d), dayTotals);
        // The later day opens with the new closing balance.
        QCOMPARE(rows(QStringLiteral("select NYITO from BNKSUM where ID = %1").arg(later)),
                 QStringList{dayTotals.section(QLatin1Char('|'), 3)});
        ledgerFollowsLiveItems();
        QCOMPARE(count(QStringLiteral("select count(*) from PONT where NJ = 'P'")), settlements);
        // A renumbered item's ledger line carries its new reference.
        QCOMPARE(rows(QStringLiteral("select K.SZLASZAM from PZT P join KARTON K on "
                                     "K.ID = P.KARTONID where P.TKJEL = 'T' and P.PBIZ = 3 "
                                     "order by P.TETEL"))
                     .join(','),
                 refs);
        // The receipt range never goes back: only the deleted latest payment was given back.
        QCOMPARE(count(QStringLiteral("select CURRENTID from BIZS where PRECODE = 'PB'")), 3);
        // The payer name of a voucher that is gone does not pass to its number.
        QCOMPARE(count(QStringLiteral("select count(*) from PZTNEV where TKJEL = 'K' and PBIZ = 2")),
                 nextPayment == 2 ? 0 : 1);
        QCOMPARE(PztItem::nextNumber(d, 0, 0, true, 1, 2024), nextPayment);
        const int added = item(d, "K", 1);
        QCOMPARE(count(QStringLiteral("select PBIZ from PZT where ID = ?"), {added}), nextPayment);
    }

    // Closing compares the stored totals with the live items' to the fillér on both sides, a
    // side without live items counting 0; a refused day stays open; reopening checks nothing.
    void closing_data()
    {
        QTest::addColumn<QList<double>>("receipts"); // a negative amount: voided
        QTest::addColumn<double>("storedT");
        QTest::addColumn<double>("storedK");
        QTest::addColumn<bool>("closes");
        QTest::newRow("123.454 stored against 123.45") << QList<double>{123.45} << 123.454 << 0.0
                                                       << true;
        QTest::newRow("voided amount ignored") << QList<double>{-50.0, 100.0} << 100.0 << 0.0
                                               << true;
        QTest::newRow("voided amount counted is refused") << QList<double>{-50.0, 100.0} << 150.0
                                                          << 0.0 << false;
        QTest::newRow("no items, no totals") << QList<double>{} << 0.0 << 0.0 << true;
        QTest::newRow("stored receipts without any item") << QList<double>{} << 500.0 << 0.0
                                                           << false;
        QTest::newRow("stored payments without any item") << QList<double>{100.0} << 100.0 << 20.0
                                                          << false;
        QTest::newRow("stored receipts, every item voided") << QList<double>{-50.0} << 50.0 << 0.0
                                                            << false;
        QTest::newRow("a fillér apart") << QList<double>{123.45} << 123.46 << 0.0 << false;
    }
    void closing()
    {
        QFETCH(QList<double>, receipts);
        QFETCH(double, storedT);
        QFETCH(double, storedK);
        QFETCH(bool, closes);
        const int d = day(QDate(2024, 2, 1));
        const int later = day(QDate(2024, 2, 5));
        for (double ft : receipts) {
            const int id = item(d, "T", std::abs(ft));
            if (ft < 0) {
                // An older voucher's deletion voids it.
                item(d, "T", 1);
                PztDesk::removeVoucher(id, 2024, 1);
                PztDesk::removeVoucher(idOf("T", 2, 1), 2024, 1);
            }
        }
        execAll({QStringLiteral("update BNKSUM set TARTOZIK = %1, KOVETEL = %2, ZARO = 0 "
                                "where ID = %3")
                     .arg(storedT, 0, 'f', 3)
                     .arg(storedK, 0, 'f', 3)
                     .arg(d)});
        QString error;
        try {
            PztDesk::closeOrReopen(d, false);
        } catch (const DbError& e) {
            error = e.userText();
        }
        QCOMPARE(count(QStringLiteral("select ZART from BNKSUM where ID = ?"), {d}), closes ? 1 : 0);
        if (closes) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // Closing rolls the desk forward from the day.
            QCOMPARE(count(QStringLiteral("select count(*) from BNKSUM where ID = ? and "
                                          "ZARO = NYITO + TARTOZIK - KOVETEL"),
                           {d}),
                     1);
            QCOMPARE(s().scalar(QStringLiteral("select NYITO from BNKSUM where ID = ?"), {later})
                         .toDouble(),
                     50000 + storedT - storedK);
            // Reopening checks nothing, even with totals that disagree now.
            execAll({QStringLiteral("update BNKSUM set TARTOZIK = 1 where ID = %1").arg(d)});
            PztDesk::closeOrReopen(d, true);
            QCOMPARE(count(QStringLiteral("select ZART from BNKSUM where ID = ?"), {d}), 0);
        } else {
            QVERIFY2(error.contains(QString::fromUtf8("a tételek összege nem egyezik")),
                     qPrintable(error));
            QCOMPARE(count(QStringLiteral("select ZARO from BNKSUM where ID = ?"), {d}), 0);
        }
    }

    // A closed day is posted as one document of its live items by its legal titles' cash
    // rules (items without a rule left out); posting again replaces the document; taking the
    // posting back removes both and leaves the day closed, so that it can be reopened.
    void postAndUnpost_data()
    {
        QTest::addColumn<int>("fkvTipus");
        QTest::addColumn<QString>("lines");
        QTest::newRow("double entry") << 1 << "1|P|K|1000|953|<null>|2|2-1/2024,"
                                             "2|P|T|1000|381|<null>|2|2-1/2024";
        // In single entry the accounts are journal-ledger rows and each line carries its
        // row's column, which the journal-ledger lists and the closing read.
        QTest::newRow("single entry") << 0 << "1|P|K|1000|953|10|2|2-1/2024,"
                                             "2|P|T|1000|381|4|2|2-1/2024";
    }
    void postAndUnpost()
    {
        QFETCH(int, fkvTipus);
        QFETCH(QString, lines);
        const int d = day(QDate(2024, 2, 1));
        const int voided = item(d, "T", 500);
        item(d, "T", 1000);
        const int ruleless = item(d, "K", 200, 0, 1, 3);
        PztDesk::removeVoucher(voided, 2024, 1);
        PztDesk::closeOrReopen(d, false);
        // A live item whose title has no cash rule refuses the posting, naming the item and
        // its title; nothing is written. Voided, it is left out.
        QCOMPARE(refusedText([&] { PztDesk::post(0, d, 1, fkvTipus); }),
                 QString::fromUtf8("A(z) 1. pénztárbizonylat 1. tétele (E: Egyéb) nem "
                                   "könyvelhető: a jogcímnek nincs pénztári könyvelési "
                                   "szabálya! Adjon meg más jogcímet, vagy töltse ki a "
                                   "Jogcímek ablakában (Kódtárak/Jogcímek/"
                                   "Jogcímek) a jogcím Pénztár könyvelési rovata mezőjét."));
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON")), 0);
        PztDesk::closeOrReopen(d, true);
        PztDesk::removeVoucher(ruleless, 2024, 1);
        PztDesk::closeOrReopen(d, false);
        PztDesk::post(0, d, 1, fkvTipus);
        const auto document = [d] {
            return rows(QStringLiteral("select F.ID, F.NJ, F.BIZID, F.FKVTIP, F.DATUM from FKVBIZ F "
                                       "join BNKSUM S on S.FKVBIZ = F.ID where S.ID = %1 and "
                                       "S.KONYVELT = 1")
                            .arg(d));
        };
        QCOMPARE(document().size(), 1);
        QCOMPARE(document().first().section(QLatin1Char('|'), 1),
                 QStringLiteral("P|%1|%2|2024.02.01").arg(d).arg(fkvTipus));
        const QString sql = QStringLiteral("select TETEL, NJ, TKJEL, FT, FKVID, NFK, BIZSZAM, BIZSZ "
                                           "from FKVKARTON order by TETEL");
        QCOMPARE(rows(sql).join(','), lines);

        // Posted again by the procedure itself, the day's posting is replaced.
        const int fkvBiz = count(QStringLiteral("select FKVBIZ from BNKSUM where ID = ?"), {d});
        BnkStatement::posting("PZTFKV_UPD", fkvBiz, d, 1, fkvTipus);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ")), 1);
        QCOMPARE(rows(sql).join(','), lines);

        PztDesk::unpost(count(QStringLiteral("select FKVBIZ from BNKSUM where ID = ?"), {d}), d, 1,
                        fkvTipus);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON")), 0);
        QCOMPARE(rows(QStringLiteral("select ZART, KONYVELT, FKVBIZ from BNKSUM where ID = %1")
                          .arg(d)),
                 QStringList{QStringLiteral("1|0|0")});
        PztDesk::closeOrReopen(d, true);
        QCOMPARE(count(QStringLiteral("select ZART from BNKSUM where ID = ?"), {d}), 0);
    }

    // Money going back against the title's way (an owner's payment returned from the desk)
    // reverses the title's rule: in double entry the counter line changes side; in single
    // entry a journal-ledger column adds its lines whatever their side, so the refund stands
    // on the revenue row with a negative amount and the cash out on the desk's decrease row.
    void refundAgainstTheTitle_data()
    {
        QTest::addColumn<int>("fkvTipus");
        QTest::addColumn<QString>("lines");
        QTest::newRow("double entry") << 1 << "K|1000|953,T|1000|381,T|300|953,K|300|381";
        QTest::newRow("single entry") << 0 << "K|1000|953,T|1000|381,K|-300|953,K|300|382";
    }
    void refundAgainstTheTitle()
    {
        QFETCH(int, fkvTipus);
        QFETCH(QString, lines);
        sidedRows();
        const int d = day(QDate(2024, 2, 1));
        item(d, "T", 1000);
        item(d, "K", 300);
        PztDesk::closeOrReopen(d, false);
        PztDesk::post(0, d, 1, fkvTipus);
        QCOMPARE(rows(QStringLiteral("select TKJEL, FT, FKVID from FKVKARTON order by TETEL"))
                     .join(','),
                 lines);
        // The desk's columns are its day: 1 000 in, 300 out; the revenue's column nets 700.
        if (fkvTipus != 1)
            QCOMPARE(rows(QStringLiteral("select NFK, sum(FT) from FKVKARTON group by NFK "
                                         "order by NFK")),
                     (QStringList{"4|1000", "5|300", "8|700"}));
    }

    // A cash desk cannot hold less than nothing: a day that would close below 0 is refused,
    // naming its closing cash as the program shows amounts, and stays open; one closed below
    // 0 anyway (before the rule, or pushed there by an earlier day changed since) is not
    // posted. A day ending at exactly 0, also from fillérs, closes and posts. Both kinds of
    // books.
    void belowZero_data()
    {
        QTest::addColumn<int>("fkvTipus");
        QTest::addColumn<QList<double>>("paid"); // out of the opening 50 000
        QTest::addColumn<QString>("closing");    // as the refusal names it; empty: closes
        for (const int fkv : {1, 0}) {
            const char* books = fkv == 1 ? "double entry" : "single entry";
            QTest::addRow("%s, -160", books) << fkv << QList<double>{50160} << "-160,00 Ft";
            QTest::addRow("%s, -0,01", books) << fkv << QList<double>{50000.01} << "-0,01 Ft";
            QTest::addRow("%s, exactly 0", books) << fkv << QList<double>{50000} << "";
            QTest::addRow("%s, 0 from fillérs", books)
                << fkv << QList<double>{49999.9, 0.07, 0.03} << "";
        }
    }
    void belowZero()
    {
        QFETCH(int, fkvTipus);
        QFETCH(QList<double>, paid);
        QFETCH(QString, closing);
        sidedRows();
        const int d = day(QDate(2024, 2, 1));
        for (const double ft : paid)
            item(d, "K", ft);
        const QString tail = QString::fromUtf8(
            " A pénztárban nem lehet 0 Ft-nál kevesebb pénz: ellenőrizze a napig rögzített "
            "bevételeket és kiadásokat.");
        const QString state =
            QStringLiteral("select ZART, KONYVELT, (select count(*) from FKVBIZ), "
                           "(select count(*) from FKVKARTON) from BNKSUM where ID = %1")
                .arg(d);
        if (closing.isEmpty()) {
            QCOMPARE(refusedText([&] { PztDesk::closeOrReopen(d, false); }), QString());
            QCOMPARE(refusedText([&] { PztDesk::post(0, d, 1, fkvTipus); }), QString());
            QCOMPARE(rows(state).first().section(QLatin1Char('|'), 0, 2), QStringLiteral("1|1|1"));
            return;
        }
        QCOMPARE(refusedText([&] { PztDesk::closeOrReopen(d, false); }),
                 QString::fromUtf8("A pénztári nap nem zárható le: a záró pénzkészlete %1 lenne.")
                         .arg(closing) +
                     tail);
        QCOMPARE(rows(state), QStringList{QStringLiteral("0|0|0|0")});
        // Closed below 0 all the same: not posted, nothing written.
        execAll({QStringLiteral("update BNKSUM set ZART = 1 where ID = %1").arg(d)});
        QCOMPARE(refusedText([&] { PztDesk::post(0, d, 1, fkvTipus); }),
                 QString::fromUtf8("A pénztári nap nem könyvelhető: a záró pénzkészlete %1.")
                         .arg(closing) +
                     tail);
        QCOMPARE(rows(state), QStringList{QStringLiteral("1|0|0|0")});
    }

    // An earlier day cannot undo a later day's closing: days 03.01 (+10 000) and 03.20
    // (-8 000, closing 2 000) closed, a change on 03.10 or a day moved before 03.20 that would
    // leave 03.20 below 0 is refused, naming it and its would-be closing cash, and nothing
    // changes. Closing an earlier day names a later one closed below 0 before the rule; a
    // receipt that lifts such a day is taken.
    void laterClosedDay_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal"); // empty: taken
        const auto later = [](const char* refused, const char* zaro) {
            return QString::fromUtf8(refused) +
                   QString::fromUtf8(": a(z) 2024.03.20-i lezárt pénztári nap záró "
                                     "pénzkészlete %1 lenne. A pénztárban nem lehet 0 Ft-nál "
                                     "kevesebb pénz: ellenőrizze a napig rögzített bevételeket "
                                     "és kiadásokat.")
                       .arg(QString::fromUtf8(zaro));
        };
        QTest::newRow("03.10 made after, its 5 000 paid out")
            << "payment" << later("A tétel nem menthető", "-3 000,00 Ft");
        QTest::newRow("03.10's receipt of 4 000 deleted")
            << "receipt voucher" << later("A bizonylat nem törölhető", "-3 000,00 Ft");
        QTest::newRow("one 2 000 item of 03.10's receipt deleted")
            << "receipt item" << later("A tétel nem törölhető", "-1 000,00 Ft");
        QTest::newRow("03.25 paying 5 000 moved to 03.10")
            << "moved" << later("A pénztári nap nem menthető", "-3 000,00 Ft");
        QTest::newRow("03.10 closed, 03.20 closed at -3 000 before the rule")
            << "closing" << later("A pénztári nap nem zárható le", "-3 000,00 Ft");
        QTest::newRow("a receipt of 1 000 on 03.10 lifts 03.20 to -2 000") << "lift" << "";
    }
    void laterClosedDay()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        const int d20 = marchDays();
        std::function<void()> step;
        if (change == QLatin1String("payment")) {
            PztDesk::closeOrReopen(d20, false);
            const int d10 = day(QDate(2024, 3, 10));
            step = [d10] { item(d10, "K", 5000); };
        } else if (change.startsWith(QLatin1String("receipt"))) {
            // Receipt voucher 1 is 03.01's; 03.10's is number 2, the latest.
            const int d10 = day(QDate(2024, 3, 10));
            item(d10, "K", 5000);
            if (change == QLatin1String("receipt voucher")) {
                const int r = item(d10, "T", 4000);
                step = [r] { PztDesk::removeVoucher(r, 2024, 1); };
            } else {
                item(d10, "T", 2000);
                const int r = item(d10, "T", 2000, 2, 2);
                step = [r] { PztDesk::removeItem(r, 2, 2024, 1); };
            }
            PztDesk::closeOrReopen(d20, false);
        } else if (change == QLatin1String("moved")) {
            PztDesk::closeOrReopen(d20, false);
            const int d25 = day(QDate(2024, 3, 25));
            item(d25, "K", 5000);
            // The header as the dialog saves it, its totals and balances as they were shown.
            step = [d25] {
                PztDay::insert({.id = d25, .bankId = 6, .day = QDate(2024, 3, 10), .naplo = 3,
                                .nyito = 2000, .kovetel = 5000, .zaro = -3000},
                               1);
            };
        } else {
            const int d10 = day(QDate(2024, 3, 10));
            item(d10, "K", 5000);
            execAll({QStringLiteral("update BNKSUM set ZART = 1 where ID = %1").arg(d20)});
            if (change == QLatin1String("closing"))
                step = [d10] { PztDesk::closeOrReopen(d10, false); };
            else
                step = [d10] { item(d10, "T", 1000); };
        }
        const auto state = [] {
            return rows(QStringLiteral("select ID, BANKNAP, NYITO, TARTOZIK, KOVETEL, ZARO, ZART "
                                       "from BNKSUM order by ID")) +
                   rows(QStringLiteral("select ID, PBIZ, TETEL, FT, STORNO, KARTONID from PZT "
                                       "order by ID")) +
                   rows(QStringLiteral("select count(*) from KARTON")) +
                   rows(QStringLiteral("select PRECODE, CURRENTID from BIZS order by PRECODE"));
        };
        const QStringList before = state();
        QCOMPARE(refusedText(step), refusal);
        if (refusal.isEmpty())
            QCOMPARE(rows(QStringLiteral("select ZARO, ZART from BNKSUM where ID = %1").arg(d20)),
                     QStringList{"-2000|1"});
        else
            ZB_COMPARE_LINES(state(), before);
    }

    // A payment reads the desk's closed days before it waits for its day; another desk moves
    // the day from 03.25 to 03.10, before the closed 03.20 (closing 2 000), and commits while
    // the payment of 5 000 waits. The payment is then refused for 03.20, as one made after the
    // move, and 03.20 stays closed at 2 000.
    void dayMovedWhileSaving()
    {
        const int d20 = marchDays();
        PztDesk::closeOrReopen(d20, false);
        const int d25 = day(QDate(2024, 3, 25));
        const QString move =
            QStringLiteral("update BNKSUM set BANKNAP = '2024.03.10' where ID = ?");
        QCOMPARE(afterOtherDesk(move, {d25}, true, [] {}, [d25] { item(d25, "K", 5000); }),
                 QString::fromUtf8("A tétel nem menthető: a(z) 2024.03.20-i lezárt pénztári nap "
                                   "záró pénzkészlete -3 000,00 Ft lenne. A pénztárban nem lehet "
                                   "0 Ft-nál kevesebb pénz: ellenőrizze a napig rögzített "
                                   "bevételeket és kiadásokat."));
        QCOMPARE(rows(QStringLiteral("select ZARO, ZART from BNKSUM where ID = %1").arg(d20)),
                 QStringList{"2000|1"});
        QCOMPARE(count(QStringLiteral("select count(*) from PZT where PZTID = ?"), {d25}), 0);
    }

    // Another desk closes, reopens, posts or saves into the day while this desk acts on it as
    // its window showed it. A change of the items of a day closed or posted meanwhile, and a
    // closing or reopening of a day that no longer stands as shown, are refused and change
    // nothing. "held": the other desk's statement is still running when this desk acts (this
    // one waits for the day, as the window's retry does): one of the two goes first.
    void otherDeskMeanwhile_data()
    {
        QTest::addColumn<bool>("closedFirst"); // the day closed here before the other desk acts
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("refusal");  // empty: taken
        QTest::addColumn<QString>("dayAfter"); // TARTOZIK|KOVETEL|ZARO|ZART|KONYVELT
        const QString close = QStringLiteral("execute procedure PZTZAR(?)");
        const QString reopen = close;
        const QString post = QStringLiteral("update BNKSUM set KONYVELT = 1 where ID = ?");
        const QString save = QStringLiteral(
            "execute procedure PZTINSERT(null, 1, ?, 0, 1, null, null, null, null, 700, 'T', "
            "null, null, 0, null, 1, null, 0, null, null, null, null, null, 1, 'H', null, null)");
        const auto closed = [](const char* refused) {
            return QString::fromUtf8("A pénztári napot időközben lezárták, %1. Ha módosítani "
                                     "kell, előbb nyissa fel a napot.")
                .arg(QString::fromUtf8(refused));
        };
        const auto stands = [](const char* now) {
            return QString::fromUtf8("A pénztári napot időközben %1, ezért nem változott semmi. "
                                     "A lista mutatja, hogyan áll most.")
                .arg(QString::fromUtf8(now));
        };
        QTest::newRow("item saved into a day closed meanwhile")
            << false << close << false << "save" << closed("a tétel nem menthető")
            << "1500|300|51200|1|0";
        QTest::newRow("item changed in a day closed meanwhile")
            << false << close << false << "change" << closed("a tétel nem menthető")
            << "1500|300|51200|1|0";
        QTest::newRow("voucher deleted from a day closed meanwhile")
            << false << close << false << "voucher" << closed("a bizonylat nem törölhető")
            << "1500|300|51200|1|0";
        QTest::newRow("item deleted from a day closed meanwhile")
            << false << close << false << "item" << closed("a tétel nem törölhető")
            << "1500|300|51200|1|0";
        QTest::newRow("item saved into a day posted meanwhile")
            << true << post << false << "save" << closed("a tétel nem menthető")
            << "1500|300|51200|1|1";
        QTest::newRow("closing a day closed meanwhile")
            << false << close << false << "close" << stands("lezárták") << "1500|300|51200|1|0";
        QTest::newRow("reopening a day reopened meanwhile")
            << true << reopen << false << "reopen" << stands("felnyitották")
            << "1500|300|51200|0|0";
        QTest::newRow("reopening a day posted meanwhile")
            << true << post << false << "reopen" << stands("lekönyvelték") << "1500|300|51200|1|1";
        QTest::newRow("held: the other desk closes first, the save is refused")
            << false << close << true << "save" << closed("a tétel nem menthető")
            << "1500|300|51200|1|0";
        QTest::newRow("held: the other desk saves first, the closing follows with its item")
            << false << save << true << "close"
            << ""
            << "2200|300|51900|1|0";
    }
    void otherDeskMeanwhile()
    {
        QFETCH(bool, closedFirst);
        QFETCH(QString, other);
        QFETCH(bool, held);
        QFETCH(QString, step);
        QFETCH(QString, refusal);
        QFETCH(QString, dayAfter);
        const int d = day(QDate(2024, 2, 1));
        item(d, "T", 1000);
        item(d, "T", 500, 1, 2);
        item(d, "K", 300);
        const int later = day(QDate(2024, 2, 5));
        if (closedFirst)
            PztDesk::closeOrReopen(d, false);
        const std::map<QString, std::function<void()>> steps{
            {QStringLiteral("save"), [d] { item(d, "T", 5000); }},
            {QStringLiteral("change"),
             [d] {
                 PztItem::Item it;
                 it.id = idOf("T", 1, 1);
                 it.pztId = d;
                 it.pbiz = 1;
                 it.tetel = 1;
                 it.tkjel = QStringLiteral("T");
                 it.ft = 9000;
                 it.jogcimId = 1;
                 PztItem::save(it, 1, 1);
             }},
            {QStringLiteral("voucher"), [] { PztDesk::removeVoucher(idOf("K", 1, 1), 2024, 1); }},
            {QStringLiteral("item"), [] { PztDesk::removeItem(idOf("T", 1, 2), 2, 2024, 1); }},
            {QStringLiteral("close"), [d] { PztDesk::closeOrReopen(d, false); }},
            {QStringLiteral("reopen"), [d] { PztDesk::closeOrReopen(d, true); }},
        };
        const auto items = [] {
            return rows(QStringLiteral("select ID, PBIZ, TETEL, FT, STORNO, KARTONID from PZT "
                                       "order by ID"));
        };
        QStringList itemsBefore;
        QCOMPARE(afterOtherDesk(
                     other, {d}, held, [&] { itemsBefore = items(); }, steps.at(step)),
                 refusal);
        QCOMPARE(rows(QStringLiteral("select TARTOZIK, KOVETEL, ZARO, ZART, KONYVELT from BNKSUM "
                                     "where ID = %1")
                          .arg(d)),
                 QStringList{dayAfter});
        // The later day opens with the day's closing cash as it stands.
        QCOMPARE(rows(QStringLiteral("select NYITO from BNKSUM where ID = %1").arg(later)),
                 QStringList{dayAfter.section(QLatin1Char('|'), 2, 2)});
        if (!refusal.isEmpty())
            ZB_COMPARE_LINES(items(), itemsBefore);
        else
            QCOMPARE(count(QStringLiteral("select count(*) from PZT where PZTID = ?"), {d}), 4);
        ledgerFollowsLiveItems();
    }

    // A desk without its ledger account: posting its closed day is refused with the message
    // that says where to set it, and nothing is posted.
    void postRefusedWithoutLedgerAccount()
    {
        const int d = day(QDate(2024, 2, 1));
        item(d, "T", 1000);
        PztDesk::closeOrReopen(d, false);
        s().exec(QStringLiteral("update SAJAT_BANKOK set KONYVKAPCS = null where ID = 6"));
        QString refused;
        try {
            PztDesk::post(0, d, 1, 1);
        } catch (const DbError& e) {
            refused = e.userText();
        }
        QCOMPARE(refused, QStringLiteral("A pénztári nap nem könyvelhető: a pénztárhoz nincs "
                                         "megadva főkönyvi számla (naplófőkönyvi rovat). "
                                         "Megadható: Kódtárak / Pénzintézetek, pénztárak / "
                                         "Saját pénztárak."));
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON")), 0);
        QCOMPARE(rows(QStringLiteral("select ZART, KONYVELT, FKVBIZ from BNKSUM where ID = %1")
                          .arg(d)),
                 QStringList{QStringLiteral("1|0|0")});
    }

    // A day with items is not deleted; an empty one goes and its desk rolls forward.
    void dayDeletion()
    {
        const int d = day(QDate(2024, 2, 1));
        item(d, "T", 100);
        const int empty = day(QDate(2024, 2, 3));
        QVERIFY(PztDesk::dayHasItems(d));
        QVERIFY(!PztDesk::dayHasItems(empty));
        PztDesk::removeDay(empty);
        QCOMPARE(count(QStringLiteral("select count(*) from BNKSUM")), 1);
    }

    // Another desk closes, reopens, posts, takes back the posting of or saves an item into an
    // empty cash day while this desk moves it, deletes it, posts it or takes its posting back
    // as the list showed it (open; closed; posted with its document). A day that no longer
    // stands so is left as it is, and no posting document is left without its day or on
    // another date.
    void headRoadsMeanwhile_data()
    {
        QTest::addColumn<QString>("shown"); // open, closed, posted: made before the list was read
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("refusal"); // empty: taken
        QTest::addColumn<QString>("after");   // BANKNAP|ZART|KONYVELT, then the documents' dates
        const QString close = QStringLiteral("execute procedure PZTZAR(?)");
        const QString post = QStringLiteral("execute procedure PZTFKV_UPD(0, ?, 1, 1)");
        const QString unpost =
            QStringLiteral("execute block (d integer = ?) as declare b integer; begin "
                           "select FKVBIZ from BNKSUM where ID = :d into :b; "
                           "execute procedure PZTFKV_DEL(:b, :d, 1, 1); end");
        const QString closePost =
            QStringLiteral("execute block (d integer = ?) as begin execute procedure PZTZAR(:d); "
                           "execute procedure PZTFKV_UPD(0, :d, 1, 1); end");
        const QString save = QStringLiteral(
            "execute procedure PZTINSERT(null, 1, ?, 0, 1, null, null, null, null, 700, 'T', "
            "null, null, 0, null, 1, null, 0, null, null, null, null, null, 1, 'H', null, null)");
        const QString touch =
            QStringLiteral("update BNKSUM set BANKNAPLO = BANKNAPLO where ID = ?");
        const auto stands = [](const char* now) {
            return QString::fromUtf8("A pénztári napot időközben %1, ezért nem változott semmi. "
                                     "A lista mutatja, hogyan áll most.")
                .arg(QString::fromUtf8(now));
        };
        const QString withItems = QString::fromUtf8("Tételekkel rendelkező nap nem törölhető!");
        QTest::newRow("moved: closed meanwhile")
            << "open" << close << false << "move" << stands("lezárták") << "2024.02.01|1|0";
        QTest::newRow("moved: closed and posted meanwhile")
            << "open" << closePost << false << "move" << stands("lezárták és lekönyvelték")
            << "2024.02.01|1|1,2024.02.01";
        QTest::newRow("moved: nothing meanwhile") << "open" << touch << false << "move"
                                                  << ""
                                                  << "2024.02.10|0|0";
        QTest::newRow("held: closed first, the move waits and is refused")
            << "open" << close << true << "move" << stands("lezárták") << "2024.02.01|1|0";
        QTest::newRow("deleted: closed and posted meanwhile")
            << "open" << closePost << false << "delete" << stands("lezárták és lekönyvelték")
            << "2024.02.01|1|1,2024.02.01";
        QTest::newRow("deleted: an item saved meanwhile")
            << "open" << save << false << "delete" << withItems << "2024.02.01|0|0";
        QTest::newRow("held: an item saved first, the delete waits and is refused")
            << "open" << save << true << "delete" << withItems << "2024.02.01|0|0";
        QTest::newRow("deleted: nothing meanwhile") << "open" << touch << false << "delete"
                                                    << ""
                                                    << "";
        QTest::newRow("posted: reopened meanwhile")
            << "closed" << close << false << "post" << stands("felnyitották") << "2024.02.01|0|0";
        QTest::newRow("held: reopened first, the posting waits and is refused")
            << "closed" << close << true << "post" << stands("felnyitották") << "2024.02.01|0|0";
        QTest::newRow("posted: posted meanwhile")
            << "closed" << post << false << "post" << stands("lekönyvelték")
            << "2024.02.01|1|1,2024.02.01";
        QTest::newRow("posted: nothing meanwhile") << "closed" << touch << false << "post"
                                                   << ""
                                                   << "2024.02.01|1|1,2024.02.01";
        QTest::newRow("taken back: taken back meanwhile")
            << "posted" << unpost << false << "unpost" << stands("kivették a könyveltek közül")
            << "2024.02.01|1|0";
        QTest::newRow("taken back: posted again meanwhile")
            << "posted" << post << false << "unpost" << stands("újra könyvelték")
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
        QFETCH(QString, refusal);
        QFETCH(QString, after);
        const int d = day(QDate(2024, 2, 1));
        const int later = day(QDate(2024, 3, 1));
        if (shown != QLatin1String("open"))
            PztDesk::closeOrReopen(d, false);
        if (shown == QLatin1String("posted"))
            PztDesk::post(0, d, 1, 1);
        const int shownBiz = count(QStringLiteral("select FKVBIZ from BNKSUM where ID = ?"), {d});
        const std::map<QString, std::function<void()>> steps{
            {QStringLiteral("move"),
             [d] {
                 PztDay::insert({.id = d,
                                 .bankId = 6,
                                 .day = QDate(2024, 2, 10),
                                 .naplo = 1,
                                 .nyito = 50000,
                                 .zaro = 50000},
                                1);
             }},
            {QStringLiteral("delete"), [d] { PztDesk::removeDay(d); }},
            {QStringLiteral("post"), [d] { PztDesk::post(0, d, 1, 1); }},
            {QStringLiteral("unpost"), [d, shownBiz] { PztDesk::unpost(shownBiz, d, 1, 1); }},
        };
        const auto state = [] {
            return rows(QStringLiteral("select ID, BANKNAP, NYITO, ZARO, ZART, KONYVELT, FKVBIZ "
                                       "from BNKSUM order by ID")) +
                   rows(QStringLiteral("select ID, DATUM, BIZID from FKVBIZ order by ID")) +
                   rows(QStringLiteral("select ID, PZTID, FT from PZT order by ID"));
        };
        raceHead(d, other, held, steps.at(step), refusal, after, state);
        // The later day opens with the desk's cash as it stands.
        QCOMPARE(count(QStringLiteral("select NYITO from BNKSUM where ID = ?"), {later}),
                 other.contains(QLatin1String("PZTINSERT")) ? 50700 : 50000);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstCashDeskDb)
#include "tst_cashdeskdb.moc"
