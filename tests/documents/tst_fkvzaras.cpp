// Year-end closing of double-entry books: the closing voucher of the year and the opening
// voucher of the next, both posted, per account of classes 0-4 but the 49x ones; the refusals
// (unposted documents, the opening and closing balance accounts, a year not begun); a failing
// posting leaving nothing behind; closing again after a reopening replacing the earlier pair.
#include "core/aktctx.h"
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

using TestSql::count;
using TestSql::exec;

namespace
{

// Condominium 1 keeps double-entry books; the chart holds the posting accounts below (the id is
// the number) and the year 2024 has its ranges, 2025 none.
void setUpBooks(Tdm& tdm)
{
    exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_KEZD, KEZELES_VEGE) "
                        "values (1, 'H1', 'Kettős ház', 1, '2020.01.01', '1899.12.30')"));
    for (int fkv : {311, 312, 384, 454, 491, 492, 493, 511, 911})
        exec(QStringLiteral("insert into SZREND (ID, FKV, NEV, RNEV, FA) values (?, ?, ?, ?, 0)"),
             {fkv, QString::number(fkv), QStringLiteral("Számla ") + QString::number(fkv),
              QString::number(fkv)});
    exec(QStringLiteral("delete from YEARS where EV > 2024"));
    tdm.NewBzStandard(2024);
    tdm.openStartDatasets();
}

// A posted ledger line of condominium `thaz` on an account.
void line(int id, int thaz, const QDate& d, int account, const char* side, double ft)
{
    exec(QStringLiteral("insert into FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID) values "
                        "(?, ?, 'B', ?, 1, 1)"),
         {id, d, thaz});
    exec(QStringLiteral("insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, FKVTIP, NJ, DATUM, "
                        "TKJEL, FT, FKVID) values (?, ?, 1, ?, 1, 'B', ?, ?, ?, ?)"),
         {id, id, thaz, d, QString::fromLatin1(side), ft, account});
}

// 311: debit 900 000, credit 650 000; 454: debit 100 000, credit 180 000.5; 312 balances;
// 491, 492, 493 and 511, 911 have balances of their own; lines of another year and of another
// condominium stay out.
void setUpYear(Tdm& tdm)
{
    setUpBooks(tdm);
    const struct
    {
        int account;
        const char* side;
        double ft;
    } lines[] = {{311, "T", 600000}, {311, "T", 300000}, {311, "K", 650000},
                 {454, "T", 100000}, {454, "K", 180000.5}, {312, "T", 0.1},
                 {312, "T", 0.2},    {312, "K", 0.3},      {491, "K", 70000},
                 {492, "T", 5000},   {493, "K", 3000},     {511, "T", 40000},
                 {911, "K", 40000}};
    int id = 1001; // clear of the numbers the generators hand out
    for (const auto& l : lines)
        line(id++, 1, QDate(2024, 6, 30), l.account, l.side, l.ft);
    line(id++, 1, QDate(2023, 12, 31), 384, "T", 9999);
    line(id++, 2, QDate(2024, 6, 30), 384, "T", 7777);
}

// "voucher|item|account|side|amount" of the mixed vouchers of 2024 and 2025.
QStringList voucherItems()
{
    return rows(QStringLiteral("select f.EV || ' ' || f.ID, t.TETEL, t.FKVID, t.TKJEL, t.FT, "
                               "t.MEGJ from VEGYEST t join VEGYESF f on f.THAZID = t.THAZID and "
                               "f.EV = t.EV and f.ID = t.PARENTID where f.THAZID = 1 "
                               "order by f.EV, f.ID, t.TETEL"));
}

const QStringList kItems = {
    "2024 30001|1|311|K|250000|2024 záró tétel",   "2024 30001|2|492|T|250000|2024 záró tétel",
    "2024 30001|3|454|T|80000.5|2024 záró tétel",  "2024 30001|4|492|K|80000.5|2024 záró tétel",
    "2025 30001|1|311|T|250000|2025 nyitó tétel",  "2025 30001|2|491|K|250000|2025 nyitó tétel",
    "2025 30001|3|454|K|80000.5|2025 nyitó tétel", "2025 30001|4|491|T|80000.5|2025 nyitó tétel"};

void closeThroughWindow()
{
    TfrmFKVZaras w;
    w.ev->setText(QStringLiteral("2024"));
    w.BitBtn1->click();
}

// Nothing of a closing is in the database.
void verifyNothingClosed()
{
    QCOMPARE(count(QStringLiteral("select count(*) from VEGYESF where MEGJ starting 'Éves'")), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from VEGYEST")), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON where NJ = 'V'")), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from ZARAS")), 0);
    QVERIFY(!AktEvLezart);
}

} // namespace

class TstFkvZaras : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        Dialogs::clearShown();
        AktThazId = 1;
        AktEv = 2024;
        AktFkvTipus = 1;
        AktEvLezart = false;
    }
    void cleanup() { WorkDate::setToday(QDate()); }

    // Both vouchers per account in the order of the chart, the amounts unrounded; the 49x
    // accounts, classes 5 and above and an account that balances give nothing; the fresh range
    // of the next year numbers the opening voucher.
    void closingWritesBothVouchers()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpYear(tdm);
        TfrmFKVZaras w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Éves zárás (Kettős)"));
        QCOMPARE(w.ev->text(), QStringLiteral("2020"));
        w.ev->setText(QStringLiteral("2024"));
        w.BitBtn1->click();
        QCOMPARE(Dialogs::shown(), QStringList{"info: A(z) 2024.év lezárása elkészült"});
        QCOMPARE(voucherItems(), kItems);
        QCOMPARE(rows(QStringLiteral("select EV, ID, VBDAT, MEGJ, KONYVELT, TARTOZIK, KOVETEL "
                                     "from VEGYESF order by EV")),
                 (QStringList{"2024|30001|2024.12.31|Éves záró tétel|1|330000.5|330000.5",
                              "2025|30001|2025.01.01|Éves nyitó tétel|1|330000.5|330000.5"}));
        // Posted: the ledger of 2024 closes every account but the 49x ones and 511, 911.
        QCOMPARE(rows(QStringLiteral("select FKVID, sum(TFT) - sum(KFT) from FKVKARTON "
                                     "where THAZID = 1 and FKVID <> 312 and DATUM between "
                                     "'2024.01.01' and '2024.12.31' group by FKVID order by FKVID")),
                 (QStringList{"311|0", "454|0", "491|-70000", "492|174999.5",
                              "493|-3000", "511|40000", "911|-40000"}));
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON where NJ = 'V' and "
                                      "DATUM = '2025.01.01'")),
                 4);
        QCOMPARE(rows(QStringLiteral("select ZEV, THAZ_ID from ZARAS")), QStringList{"2024|1"});
        QCOMPARE(count(QStringLiteral("select count(*) from BIZS where THAZID = 1 and EV = 2025")), 7);
        QCOMPARE(count(QStringLiteral("select count(*) from YEARS where EV = 2025")), 1);
        QVERIFY(AktEvLezart);
        QVERIFY(!w.BitBtn1->isEnabled());
        QVERIFY(w.BitBtn2->isEnabled());
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("setUp");
        QTest::addColumn<QString>("message");
        const QString unposted = QStringLiteral("info: A(z) 2024.év nem zárható le! Van le nem "
                                                "könyvelt bizonylat:\r");
        QTest::newRow("two opening balance accounts")
            << QStringList{"insert into SZREND (ID, FKV, NEV) values (4911, '4911', 'Másik')"}
            << "info: Hiányzik a nyitómérleg számla!\nA számlarendben pontosan egy 491 kezdetű "
               "számla kell (Nyitómérleg számla). Felvehető: Kódtárak / Könyvelési Adatok / "
               "Számlarend.";
        QTest::newRow("no closing balance account")
            << QStringList{"update SZREND set FKV = '4x2' where ID = 492"}
            << "info: Hiányzik a zárómérleg számla!\nA számlarendben pontosan egy 492 kezdetű "
               "számla kell (Zárómérleg számla). Felvehető: Kódtárak / Könyvelési Adatok / "
               "Számlarend.";
        QTest::newRow("unposted incoming invoice")
            << QStringList{"insert into BESZLAF (ID, EV, THAZID, BIZSZAM, KONYVELT) values "
                           "(1, 2024, 1, 1, 0)",
                           "insert into BESZLAF (ID, EV, THAZID, BIZSZAM, KONYVELT, STORNO) "
                           "values (2, 2024, 1, 2, 0, 1)"}
            << unposted + " - Bejövő számlák\rmenüpontban.";
        QTest::newRow("unposted outgoing invoice and mixed voucher")
            << QStringList{"insert into KISZLAF (ID, EV, THAZID, BIZSZAM, KONYVELT) values "
                           "(1, 2024, 1, 1, 0)",
                           "insert into VEGYESF (THAZID, ID, EV, KONYVELT) values "
                           "(1, 30001, 2024, 0)"}
            << unposted + " - Vegyes tételek\r - Kimenő számlák\rmenüpontban.";
        QTest::newRow("only storno pairs and other years unposted")
            << QStringList{"insert into BESZLAF (ID, EV, THAZID, BIZSZAM, KONYVELT, STORNOZVA) "
                           "values (1, 2024, 1, 1, 0, 1)",
                           "insert into KISZLAF (ID, EV, THAZID, BIZSZAM, KONYVELT, STORNO) "
                           "values (1, 2024, 1, 1, 0, 1)",
                           "insert into BESZLAF (ID, EV, THAZID, BIZSZAM, KONYVELT) values "
                           "(3, 2023, 1, 3, 0)"}
            << "info: A(z) 2024.év lezárása elkészült";
    }
    // Unposted documents or a missing balance account refuse the closing: nothing is closed.
    void refusals()
    {
        QFETCH(QStringList, setUp);
        QFETCH(QString, message);
        Fixture f;
        Tdm& tdm = f.start();
        setUpYear(tdm);
        // The documents are written as they stand; the closing runs with every trigger on.
        const QStringList off = switchOffTriggers(
            {QStringLiteral("BESZLAF"), QStringLiteral("KISZLAF"), QStringLiteral("VEGYESF")});
        for (const QString& sql : setUp)
            exec(sql);
        switchOnTriggers(off);
        closeThroughWindow();
        QCOMPARE(Dialogs::lastShown(), message);
        if (message.endsWith(QStringLiteral("elkészült")))
            return;
        verifyNothingClosed();
        QCOMPARE(count(QStringLiteral("select count(*) from BIZS where EV = 2025")), 0);
    }

    // On 2023.12.31 the year 2024 has not begun: the window and the closing itself refuse it
    // before anything is written, the next year included; on its first day it closes.
    void yearNotBegunRefused()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpYear(tdm);
        WorkDate::setToday(QDate(2023, 12, 31));
        const QString refusal = QStringLiteral("A(z) 2024.év még nem kezdődött el, nem zárható "
                                               "le!\nEgy évet legkorábban az első napjától "
                                               "(2024.01.01) lehet lezárni.");
        TfrmFKVZaras w;
        w.ev->setText(QStringLiteral("2024"));
        w.BitBtn1->click();
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("info: ") + refusal});
        QVERIFY(w.BitBtn1->isEnabled());
        try {
            FkvZaras::close(1, 2024, 1);
            QFAIL("a year not begun was closed");
        } catch (const DbError& e) {
            QCOMPARE(e.userText(), refusal);
        }
        verifyNothingClosed();
        QCOMPARE(count(QStringLiteral("select count(*) from BIZS where EV = 2025")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from YEARS where EV = 2025")), 0);

        WorkDate::setToday(QDate(2024, 1, 1));
        w.BitBtn1->click();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2024.év lezárása elkészült"));
        QCOMPARE(voucherItems(), kItems);
    }

    // The opening voucher's posting fails after the closing voucher was posted: everything
    // rolls back, the server's text shows and no success is reported.
    void failingPostingLeavesNothing()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpYear(tdm);
        exec(QStringLiteral("create trigger TEST_FAIL for FKVKARTON active before insert "
                            "position 99 as begin if (new.NJ = 'V' and new.DATUM = '2025.01.01') "
                            "then exception HIBA 'Nyitó könyvelés'; end"));
        closeThroughWindow();
        QCOMPARE(Dialogs::shown().size(), 1);
        QVERIFY2(Dialogs::lastShown().startsWith(QStringLiteral("error: "))
                     && Dialogs::lastShown().contains(QStringLiteral("Nyitó könyvelés")),
                 qPrintable(Dialogs::lastShown()));
        verifyNothingClosed();
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ where NJ = 'V'")), 0);
        QCOMPARE(rows(QStringLiteral("select EV, CURRENTID from BIZS where THAZID = 1 and "
                                     "TIPUS = 'V' order by EV")),
                 (QStringList{"2024|30000", "2025|30000"}));
    }

    // Close, reopen, close: one closing and one opening voucher with the same amounts; the
    // second closing does not see the first one's postings.
    void closingAgainReplacesThePair()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpYear(tdm);
        closeThroughWindow();
        {
            TfrmFKVZaras w;
            QCOMPARE(w.ev->text(), QStringLiteral("2025"));
            w.ev->setText(QStringLiteral("2024"));
            QCOMPARE(w.BitBtn1->text(), QStringLiteral("Nyitás"));
            Dialogs::pushAnswer(true);
            w.BitBtn1->click();
            QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2024.év felnyitása elkészült"));
        }
        QVERIFY(!AktEvLezart);
        QCOMPARE(count(QStringLiteral("select count(*) from ZARAS")), 0);
        QCOMPARE(voucherItems(), kItems); // reopening leaves the vouchers
        closeThroughWindow();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2024.év lezárása elkészült"));
        QCOMPARE(voucherItems(), kItems);
        QCOMPARE(count(QStringLiteral("select count(*) from VEGYESF")), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ where NJ = 'V'")), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON where NJ = 'V'")), 8);
        QCOMPARE(rows(QStringLiteral("select ZEV, THAZ_ID from ZARAS")), QStringList{"2024|1"});
        QVERIFY(AktEvLezart);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstFkvZaras)
#include "tst_fkvzaras.moc"
