// Year-end closing of single-entry books: the pairing of the balance rows, the balances of a
// year, the refusal while documents are unposted or the year has not begun, the proposed year
// and the reopening; the closing end to end: the posted opening voucher of the next year with
// the year marked closed, a failure part-way leaving nothing behind, closing again after a
// reopening from the same window.
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/frmnfkzaras.h"
#include "documents/nfkzaras.h"
#include "tests/masterdata/testsql.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using NfkZaras::Item;
using NfkZaras::Row;
using TestSql::count;
using TestSql::exec;

Q_DECLARE_METATYPE(QVector<Row>)
Q_DECLARE_METATYPE(QVector<Item>)

namespace
{

constexpr int R21 = 2100;
constexpr int R22 = 2200;

// Condominium 1 (single entry, managed since 2009.03.01) and the journal-ledger rows: debit
// row 10 against credit row 20, debit row 11 without a counter row, credit row 21 nobody's
// counter row, a row of column 6 (no balance row), and the first rows of columns 21 and 22.
void setUpBooks()
{
    exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, FKV_TIPUS, "
                        "KEZELES_KEZD, KEZELES_VEGE) values (1, 'H1', 'Napfény''s Társasház', "
                        "'1111', 'Budapest', 'Fő utca', '1.', 0, '2009.03.01', '1899.12.30')"));
    exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, KEZELES_VEGE) values (2, 'H2', "
                        "'Másik ház', '1899.12.30')"));
    const char* rows[] = {
        "(10, 311, 'Vevők', 'Vevők', 1, 'T', 20)",
        "(11, 312, 'Előlegek', 'Előleg', 2, 'T', 0)",
        "(20, 411, 'Szállítók', 'Szállítók', 17, 'K', 10)",
        "(21, 412, 'Tartalék', 'Tartalék', 18, 'K', 0)",
        "(30, 600, 'Kiadás', 'Kiadás', 6, 'T', 0)",
        "(2100, 921, 'Nyitó T', 'Nyitó T', 21, 'T', 0)",
        "(2101, 922, 'Nyitó T2', 'Nyitó T2', 21, 'T', 0)",
        "(2200, 931, 'Nyitó K', 'Nyitó K', 22, 'K', 0)",
    };
    for (const char* r : rows)
        exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK, ELLENROVAT) "
                            "values ")
             + QString::fromUtf8(r));
}

// A ledger line on a row.
void line(int id, int thaz, const QDate& d, int row, const QString& side, double ft,
          int fkvBiz = 1)
{
    exec(QStringLiteral("insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, FKVTIP, NJ, DATUM, "
                        "TKJEL, FT, FKVID) values (?, ?, ?, ?, 0, 'B', ?, ?, ?, ?)"),
         {id, fkvBiz, id, thaz, d, side, ft, row});
}


// The books of setUpBooks in use through 2024: the years up to 2024 with the ranges of 2024,
// and ledger lines of 2024: debit row 10 1 500 000.4 against its counter row 20
// 1 200 000.6, credit row 21 12 000, debit row 11 -2 500 (no counter row), row 30 (not a
// balance row) 5 000.
void setUpYear(Tdm& tdm)
{
    setUpBooks();
    exec(QStringLiteral("delete from YEARS where EV > 2024"));
    tdm.NewBzStandard(2024);
    const struct
    {
        int row;
        const char* side;
        double ft;
    } lines[] = {{10, "T", 1500000.4}, {20, "K", 1200000.6}, {21, "K", 12000},
                 {11, "K", -2500},     {30, "T", 5000}};
    int id = 1001; // clear of the posting numbers the generators hand out
    for (const auto& l : lines) {
        exec(QStringLiteral("insert into FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID) values "
                            "(?, '2024.06.30', 'B', 1, 0, 1)"),
             {id});
        line(id, 1, QDate(2024, 6, 30), l.row, QString::fromLatin1(l.side), l.ft, id);
        ++id;
    }
    tdm.openStartDatasets();
}

// "item row side amount" of the opening vouchers of 2025.
QStringList openingItems()
{
    return rows(QStringLiteral("select t.TETEL, t.FKVID, t.TKJEL, cast(t.FT as integer) "
                               "from VEGYEST t join VEGYESF f on f.THAZID = t.THAZID and "
                               "f.EV = t.EV and f.ID = t.PARENTID where f.THAZID = 1 and "
                               "f.EV = 2025 order by f.ID, t.TETEL"));
}

const QStringList kOpening = {
    "1|10|T|299999", "2|2200|K|299999", "3|11|K|2500",
    "4|2100|T|2500", "5|21|K|12000",    "6|2100|T|12000"};

// Runs the closing of 2024 through the window.
void closeThroughWindow()
{
    TfrmNFKZaras w;
    w.ev->setText(QStringLiteral("2024"));
    w.BitBtn1->click();
}

} // namespace

class TstNfkZaras : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        Dialogs::clearShown();
        AktThazId = 1;
        AktEv = 2024;
        AktFkvTipus = 0;
        AktEvLezart = false;
    }
    void cleanup() { WorkDate::setToday(QDate()); }

    void pairing_data()
    {
        QTest::addColumn<QVector<Row>>("debit");
        QTest::addColumn<QVector<Row>>("credit");
        QTest::addColumn<QVector<Item>>("items");
        const QString T = QStringLiteral("T");
        const QString K = QStringLiteral("K");
        QTest::newRow("debit larger, each side rounded before netting")
            << QVector<Row>{{10, 20, 1500000.4}} << QVector<Row>{{20, 10, 1200000.6}}
            << QVector<Item>{{10, T, 299999}, {R22, K, 299999}};
        QTest::newRow("counter row larger")
            << QVector<Row>{{10, 20, 50000}} << QVector<Row>{{20, 10, 80000}}
            << QVector<Item>{{20, K, 30000}, {R21, T, 30000}};
        QTest::newRow("unpaired credit row")
            << QVector<Row>{} << QVector<Row>{{21, 0, 12000}}
            << QVector<Item>{{21, K, 12000}, {R21, T, 12000}};
        QTest::newRow("balances cancelling")
            << QVector<Row>{{10, 20, 7000.2}, {11, 0, 0.4}} << QVector<Row>{{20, 10, 7000}}
            << QVector<Item>{};
        QTest::newRow("halves to the even forint")
            << QVector<Row>{{10, 20, 100.5}, {11, 0, 101.5}} << QVector<Row>{{20, 10, 0}}
            << QVector<Item>{{10, T, 100}, {R22, K, 100}, {11, T, 102}, {R22, K, 102}};
        QTest::newRow("unpaired credit row with a negative balance")
            << QVector<Row>{} << QVector<Row>{{21, 0, -4000}}
            << QVector<Item>{{21, T, 4000}, {R22, K, 4000}};
        QTest::newRow("debit row with a negative balance and no counter row")
            << QVector<Row>{{11, 0, -2500}} << QVector<Row>{}
            << QVector<Item>{{11, K, 2500}, {R21, T, 2500}};
        QTest::newRow("debit rows in order, then the credit rows left over")
            << QVector<Row>{{10, 20, 900}, {11, 0, 100}}
            << QVector<Row>{{20, 10, 400}, {21, 0, 50}}
            << QVector<Item>{{10, T, 500}, {R22, K, 500}, {11, T, 100}, {R22, K, 100},
                             {21, K, 50}, {R21, T, 50}};
    }
    void pairing()
    {
        QFETCH(QVector<Row>, debit);
        QFETCH(QVector<Row>, credit);
        QFETCH(QVector<Item>, items);
        const QVector<Item> got = NfkZaras::pairBalances(debit, credit, R21, R22);
        QStringList a, e;
        for (const Item& i : got)
            a << QStringLiteral("%1 %2 %3").arg(i.fkvId).arg(i.side).arg(i.ft, 0, 'f', 2);
        for (const Item& i : items)
            e << QStringLiteral("%1 %2 %3").arg(i.fkvId).arg(i.side).arg(i.ft, 0, 'f', 2);
        QCOMPARE(a, e);
        double t = 0, k = 0;
        for (const Item& i : got)
            (i.side == QLatin1String("T") ? t : k) += i.ft;
        QCOMPARE(t, k); // the opening voucher always balances
    }

    // Only the condominium's own lines of the year count; rows without lines stand at 0.
    void balancesOfTheYear()
    {
        Fixture f;
        f.start();
        setUpBooks();
        line(1, 1, QDate(2024, 1, 1), 10, QStringLiteral("T"), 1000);
        line(2, 1, QDate(2024, 12, 31), 10, QStringLiteral("K"), 250.5);
        line(3, 1, QDate(2023, 12, 31), 10, QStringLiteral("T"), 99999);
        line(4, 1, QDate(2025, 1, 1), 10, QStringLiteral("T"), 99999);
        line(5, 2, QDate(2024, 6, 1), 20, QStringLiteral("K"), 77777); // other condominium only
        line(6, 1, QDate(2024, 6, 1), 30, QStringLiteral("T"), 5000); // not a balance row
        const NfkZaras::Balances b = NfkZaras::balances(1, 2024);
        QCOMPARE(b.r21, 2100);
        QCOMPARE(b.r22, 2200);
        QCOMPARE(b.debit.size(), 2);
        QCOMPARE(b.debit[0].id, 10);
        QCOMPARE(b.debit[0].counter, 20);
        QCOMPARE(b.debit[0].balance, 1250.5); // the sides are not told apart
        QCOMPARE(b.debit[1].id, 11);
        QCOMPARE(b.debit[1].balance, 0.0);
        QCOMPARE(b.credit.size(), 2);
        QCOMPARE(b.credit[0].id, 21); // by counter row: 0 before 10
        QCOMPARE(b.credit[1].id, 20);
        QCOMPARE(b.credit[1].balance, 0.0);
    }

    void proposedYear()
    {
        Fixture f;
        f.start();
        setUpBooks();
        QCOMPARE(Zaras::proposedYear(1), QStringLiteral("2009"));
        QCOMPARE(Zaras::proposedYear(2), QString());
        exec(QStringLiteral("update THAZ set KEZELES_KEZD = '1899.12.30' where ID = 2"));
        QCOMPARE(Zaras::proposedYear(2), QString());
        exec(QStringLiteral("insert into ZARAS (ZEV, THAZ_ID) values (2009, 1)"));
        exec(QStringLiteral("insert into ZARAS (ZEV, THAZ_ID) values (2015, 2)"));
        QCOMPARE(Zaras::proposedYear(1), QStringLiteral("2010"));
        TfrmNFKZaras w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Éves zárás (Egyszeres)"));
        QCOMPARE(w.ev->text(), QStringLiteral("2010"));
        QCOMPARE(w.BitBtn1->text(), QStringLiteral("Zárás"));
        w.ev->setText(QStringLiteral("2009"));
        QCOMPARE(w.BitBtn1->text(), QStringLiteral("Nyitás"));
        QVERIFY(w.BitBtn1->isEnabled());
        w.ev->setText(QStringLiteral("201"));
        QCOMPARE(w.BitBtn1->text(), QStringLiteral("Zárás"));
    }

    // The next year and its ranges are made first; unposted documents of the year then refuse
    // the closing, listing their kinds, and nothing is closed.
    void unpostedDocumentsRefuse()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpBooks();
        exec(QStringLiteral("delete from YEARS where EV > 2024"));
        tdm.openStartDatasets();
        switchOffTriggers({QStringLiteral("BNKSUM"), QStringLiteral("VEGYESF")});
        exec(QStringLiteral("insert into BNKSUM (ID, THAZID, EV, NJ, KONYVELT) values "
                            "(1, 1, 2024, 'P', 0)"));
        exec(QStringLiteral("insert into BNKSUM (ID, THAZID, EV, NJ, KONYVELT) values "
                            "(2, 1, 2024, 'B', 1)"));
        exec(QStringLiteral("insert into BNKSUM (ID, THAZID, EV, NJ, KONYVELT) values "
                            "(3, 2, 2024, 'B', 0)"));
        exec(QStringLiteral("insert into VEGYESF (THAZID, ID, EV, KONYVELT) values "
                            "(1, 30001, 2023, 0)"));
        TfrmNFKZaras w;
        w.ev->setText(QStringLiteral("2024"));
        w.BitBtn1->click();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("info: A(z) 2024.év nem zárható le! Van le nem könyvelt "
                                "bizonylat:\r - Pénztár könyvelés\rmenüpontban."));
        QCOMPARE(count(QStringLiteral("select count(*) from ZARAS")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from BIZS where THAZID = 1 and EV = 2025")), 7);
        QCOMPARE(count(QStringLiteral("select count(*) from YEARS where EV = 2025")), 1);
        QVERIFY(!w.BitBtn1->isEnabled());
        QVERIFY(w.BitBtn2->isEnabled());
        QVERIFY(!AktEvLezart);

        QCOMPARE(Zaras::unpostedKinds(1, 2023, true), QStringList{QStringLiteral(" - Vegyes tételek")});
        QCOMPARE(Zaras::unpostedKinds(2, 2024, false), QStringList{QStringLiteral(" - Bank könyvelés")});
    }

    // Reopening removes the closed mark only, and the working year's flag follows.
    void reopening()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpBooks();
        exec(QStringLiteral("insert into ZARAS (ZEV, THAZ_ID) values (2024, 1)"));
        exec(QStringLiteral("insert into ZARAS (ZEV, THAZ_ID) values (2024, 2)"));
        tdm.openStartDatasets();
        AktEvLezart = true;
        TfrmNFKZaras w;
        w.ev->setText(QStringLiteral("2024"));
        Dialogs::pushAnswer(false);
        w.BitBtn1->click();
        QCOMPARE(count(QStringLiteral("select count(*) from ZARAS")), 2);
        Dialogs::pushAnswer(true);
        w.BitBtn1->click();
        QCOMPARE(Dialogs::shown(),
                 (QStringList{"question: Ez az év már le van zárva! Fel akarja nyitni?",
                              "question: Ez az év már le van zárva! Fel akarja nyitni?",
                              "info: A(z) 2024.év felnyitása elkészült"}));
        QCOMPARE(count(QStringLiteral("select count(*) from ZARAS where THAZ_ID = 1")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from ZARAS where THAZ_ID = 2")), 1);
        QVERIFY(!AktEvLezart);
        // The reopened year can be closed again from the window.
        QVERIFY(w.BitBtn1->isEnabled());
        QCOMPARE(w.BitBtn1->text(), QStringLiteral("Zárás"));
        QVERIFY(w.BitBtn2->isEnabled());
    }

    void closingWritesThePostedOpeningVoucher()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpYear(tdm);
        closeThroughWindow();
        QCOMPARE(Dialogs::shown(), QStringList{"info: A(z) 2024.év lezárása elkészült"});
        QCOMPARE(openingItems(), kOpening);
        QCOMPARE(rows(QStringLiteral("select ID, VBDAT, MEGJ, KONYVELT, TARTOZIK, KOVETEL, JC "
                                     "from VEGYESF where EV = 2025")),
                 QStringList{"30001|2025.01.01|Éves nyitó tétel|1|314499|314499|0"});
        QCOMPARE(rows(QStringLiteral("select distinct MEGJ from VEGYEST where EV = 2025")),
                 QStringList{"2025 nyitó tétel"});
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON where NJ = 'V' and "
                                      "DATUM = '2025.01.01'")),
                 6);
        QCOMPARE(rows(QStringLiteral("select ZEV, THAZ_ID from ZARAS")), QStringList{"2024|1"});
        QVERIFY(AktEvLezart);
        QCOMPARE(count(QStringLiteral("select count(*) from YEARS where EV = 2025")), 1);
    }

    // Without a row in column 21 the liabilities' counter items would go on no row and the
    // posted opening would not balance: the closing is refused, saying where the row is kept,
    // and nothing is written or marked.
    void missingCounterRowRefused()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpYear(tdm);
        exec(QStringLiteral("delete from ROVAT where NFK = 21"));
        closeThroughWindow();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("info: Hiányzik a naplófőkönyv 21. oszlopának "
                                            "(Pénzügyi elszámolások csökkenés) rovata, "
                                            "amelyre a nyitó tételek "
                                            "ellenoldala kerül!\nFelvehető: Kódtárak / "
                                            "Könyvelési Adatok / Naplófőkönyv rovatok.")});
        QCOMPARE(count(QStringLiteral("select count(*) from VEGYESF where EV = 2025")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from ZARAS")), 0);
        QVERIFY(!AktEvLezart);
    }

    // A failing item rolls the whole closing back and shows the server's text.
    void failureLeavesNothing()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpYear(tdm);
        exec(QStringLiteral("create trigger TEST_FAIL for VEGYEST active before insert position 99 "
                            "as begin if (new.TETEL = 4) then exception HIBA 'Negyedik tétel'; end"));
        closeThroughWindow();
        QCOMPARE(Dialogs::shown().size(), 1);
        QVERIFY2(Dialogs::lastShown().startsWith(QStringLiteral("error: "))
                     && Dialogs::lastShown().contains(QStringLiteral("Negyedik tétel")),
                 qPrintable(Dialogs::lastShown()));
        QCOMPARE(count(QStringLiteral("select count(*) from VEGYESF")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from VEGYEST")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON where NJ = 'V'")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'V'")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from ZARAS")), 0);
        QCOMPARE(count(QStringLiteral("select CURRENTID from BIZS where THAZID = 1 and EV = 2025 "
                                      "and TIPUS = 'V'")),
                 30000);
        QVERIFY(!AktEvLezart);
    }

    // Close, reopen, close (the last two in one window): one opening voucher with the same
    // amounts.
    void closingAgainReplacesTheOpening()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpYear(tdm);
        closeThroughWindow();
        TfrmNFKZaras w;
        QCOMPARE(w.ev->text(), QStringLiteral("2025"));
        w.ev->setText(QStringLiteral("2024"));
        QCOMPARE(w.BitBtn1->text(), QStringLiteral("Nyitás"));
        Dialogs::pushAnswer(true);
        w.BitBtn1->click();
        QVERIFY(!AktEvLezart);
        QCOMPARE(count(QStringLiteral("select count(*) from ZARAS")), 0);
        QCOMPARE(openingItems(), kOpening); // reopening leaves the voucher
        QCOMPARE(w.BitBtn1->text(), QStringLiteral("Zárás"));
        w.BitBtn1->click();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2024.év lezárása elkészült"));
        QCOMPARE(openingItems(), kOpening);
        QCOMPARE(count(QStringLiteral("select count(*) from VEGYESF where EV = 2025")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON where NJ = 'V'")), 6);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ where NJ = 'V'")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'V'")), 6);
        QVERIFY(AktEvLezart);
    }

    // After a close the same window takes another year typed: "Zárás" comes back and closes
    // it, and the closed year typed again offers "Nyitás".
    void anotherYearTypedAfterAClose()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpYear(tdm);
        WorkDate::setToday(QDate(2025, 1, 1));
        TfrmNFKZaras w;
        showActive(w);
        w.ev->setFocus();
        QTest::keyClick(w.ev, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.ev, QStringLiteral("2024"));
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        QCOMPARE(Dialogs::shown(), QStringList{"info: A(z) 2024.év lezárása elkészült"});
        QVERIFY(!w.BitBtn1->isEnabled());
        QVERIFY(w.BitBtn2->isEnabled());

        QTest::keyClick(w.ev, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.ev, QStringLiteral("2025"));
        QCOMPARE(w.BitBtn1->text(), QStringLiteral("Zárás"));
        QVERIFY(w.BitBtn1->isEnabled());
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        QCOMPARE(Dialogs::shown(), (QStringList{"info: A(z) 2024.év lezárása elkészült",
                                                "info: A(z) 2025.év lezárása elkészült"}));
        QCOMPARE(rows(QStringLiteral("select ZEV from ZARAS order by ZEV")),
                 (QStringList{"2024", "2025"}));

        QTest::keyClick(w.ev, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.ev, QStringLiteral("2024"));
        QCOMPARE(w.BitBtn1->text(), QStringLiteral("Nyitás"));
        QVERIFY(w.BitBtn1->isEnabled());
    }

    // 2024 closed on 2024.12.15, the window offers 2025, a year not begun: the window and the
    // closing itself refuse it and write nothing (no next year, ranges, opening or mark); the
    // button stays for another year. On its first day the year closes.
    void yearNotBegunRefused()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpYear(tdm);
        WorkDate::setToday(QDate(2024, 12, 15));
        closeThroughWindow();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2024.év lezárása elkészült"));
        Dialogs::clearShown();
        const QString refusal = QStringLiteral("A(z) 2025.év még nem kezdődött el, nem zárható "
                                               "le!\nEgy évet legkorábban az első napjától "
                                               "(2025.01.01) lehet lezárni.");
        const QString written = QStringLiteral(
            "select (select count(*) from VEGYESF) || ' ' || (select count(*) from VEGYEST) || ' ' "
            "|| (select count(*) from FKVKARTON) || ' ' || (select count(*) from ZARAS) || ' ' || "
            "(select count(*) from BIZS) || ' ' || (select count(*) from YEARS) from rdb$database");
        const QStringList before = rows(written);
        TfrmNFKZaras w;
        QCOMPARE(w.ev->text(), QStringLiteral("2025"));
        w.BitBtn1->click();
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("info: ") + refusal});
        QVERIFY(w.BitBtn1->isEnabled());
        QVERIFY(w.BitBtn2->isEnabled());
        try {
            NfkZaras::close(1, 2025, 0);
            QFAIL("a year not begun was closed");
        } catch (const DbError& e) {
            QCOMPARE(e.userText(), refusal);
        }
        QCOMPARE(rows(written), before);
        QCOMPARE(count(QStringLiteral("select count(*) from YEARS where EV = 2026")), 0);

        WorkDate::setToday(QDate(2025, 1, 1));
        Dialogs::clearShown();
        w.BitBtn1->click();
        QCOMPARE(Dialogs::shown(), QStringList{"info: A(z) 2025.év lezárása elkészült"});
        QCOMPARE(rows(QStringLiteral("select ZEV from ZARAS order by ZEV")),
                 (QStringList{"2024", "2025"}));
    }

    // A year without ledger lines closes with an empty, posted opening voucher.
    void emptyYear()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpYear(tdm);
        exec(QStringLiteral("delete from FKVKARTON"));
        closeThroughWindow();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2024.év lezárása elkészült"));
        QCOMPARE(rows(QStringLiteral("select KONYVELT, TARTOZIK, KOVETEL from VEGYESF "
                                     "where EV = 2025")),
                 QStringList{"1|0|0"});
        QCOMPARE(count(QStringLiteral("select count(*) from ZARAS")), 1);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstNfkZaras)
#include "tst_nfkzaras.moc"
