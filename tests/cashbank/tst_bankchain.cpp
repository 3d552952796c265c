// A bank statement and a bank account's opening saved through their windows while another desk
// closes a statement of the account or saves an item into one: the save and the re-chaining of
// the account's statements are stored together or not at all, what the window says matches
// what was stored, and every statement opens with the closing before it.
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/frmbnk.h"
#include "cashbank/frmbnknyito.h"
#include "cashbank/frmbnksum.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/basedata.h"
#include "tests/support/otherdesk.h"

#include <QRegularExpression>

#include <functional>
#include <map>

namespace
{

using mdtest::exec;

// Condominium 1 (books from 2024.01.01) with bank accounts 1 (opening row 900: 100 000) and 2.
// Account 1's statements: A on 04.25 (credit 1 000, its item in, so that it can be closed),
// B on 04.27 (nothing) and C on 05.10 (credit 500), chained 100 000 > 101 000 > 101 000 >
// 101 500.
struct Chain {
    Fixture f;
    int a = 0, b = 0, c = 0;
    Chain()
    {
        regrows::thaz(1, QStringLiteral("Próba ház"));
        exec(QStringLiteral("update THAZ set KEZELES_KEZD = '2024.01.01' where ID = 1"));
        exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, "
                            "THAZID) values (1, 1, 'OTP', '111111112222222233333333', 1, 1)"));
        exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, "
                            "THAZID) values (2, 1, 'K&H', '444444445555555566666666', 1, 1)"));
        exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, BANKID, TFT, "
                            "KFT) values (900, 1, 'N', '2024.01.01', 1, 1, 0, 100000)"));
        exec(QString::fromUtf8("insert into JOGCIM (ID, KOD, NEV, TIPUS) values (3, 'E', "
                               "'Egyéb', 6)"));
        a = statement(QDate(2024, 4, 25), 1, 1000);
        b = statement(QDate(2024, 4, 27), 2, 0);
        c = statement(QDate(2024, 5, 10), 3, 500);
        BnkItem::Item it;
        it.bnkId = a;
        it.tetel = 1;
        it.tkjel = QStringLiteral("T");
        it.ft = 1000;
        it.jogcimId = 3;
        it.erteknap = QDate(2024, 4, 25);
        BnkItem::save(it, 1, 1);
        AktThazId = 1;
        AktEv = 2024;
        AktEvLezart = false;
        AktFkvTipus = 1;
        WorkDate::setToday(QDate(2024, 5, 20));
        Dialogs::clearShown();
        f.start();
    }
    ~Chain() { WorkDate::setToday(QDate()); }

    static int statement(const QDate& day, int naplo, double credits)
    {
        BnkStatement::Head h;
        h.bankId = 1;
        h.day = day;
        h.naplo = naplo;
        h.nyito = BnkStatement::propose(1, 2024, 1, day).nyito;
        h.tartozik = credits;
        h.zaro = h.nyito + credits;
        return BnkStatement::insert(h, 1);
    }
};

// Every statement as ACCOUNT|DAY|OPENING|CLOSING|CLOSED, in the order the balances chain.
QStringList statements()
{
    return rows(QStringLiteral("select BANKID, BANKNAP, NYITO, ZARO, ZART from BNKSUM "
                               "order by BANKID, BANKNAP, BANKNAPLO"));
}

QStringList errorsShown()
{
    return Dialogs::shown().filter(QRegularExpression(QStringLiteral("^error: ")));
}

} // namespace

class TstBankChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // The other desk's change is still running (its transaction open) when this desk saves:
    // the save waits for it, meets it and is tried again whole. A statement the other desk
    // closed is refused as it stands and nothing of this desk's save is stored.
    void savedWithItsChain_data()
    {
        QTest::addColumn<QString>("other"); // closes A or B, or saves an item into B
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::addColumn<QStringList>("after");
        const QString refused = QString::fromUtf8(
            "error: A banki kivonatot időközben lezárták, ezért nem változott semmi. A lista "
            "mutatja, hogyan áll most.");
        QTest::newRow("A moved past B while B is closed")
            << "close B"
            << "move" << QString()
            << QStringList{"1|2024.04.27|100000|100000|1", "1|2024.04.29|100000|101000|0",
                           "1|2024.05.10|101000|101500|0"};
        QTest::newRow("A moved past B while an item goes into B")
            << "item into B"
            << "move" << QString()
            << QStringList{"1|2024.04.27|100000|100000|0", "1|2024.04.29|100000|101000|0",
                           "1|2024.05.10|101000|101500|0"};
        // The other desk stores a statement on 04.29 as the program does, the account held.
        QTest::newRow("A moved onto a day another desk is taking: refused")
            << "statement on 04.29"
            << "move" << QString::fromUtf8("error: Van már erre a napra Bank rögzítve\r%1")
            << QStringList{"1|2024.04.25|100000|101000|0", "1|2024.04.27|101000|101000|0",
                           "1|2024.04.29|101000|101000|0", "1|2024.05.10|101000|101500|0"};
        QTest::newRow("A moved while A is closed: refused")
            << "close A"
            << "move" << refused
            << QStringList{"1|2024.04.25|100000|101000|1", "1|2024.04.27|101000|101000|0",
                           "1|2024.05.10|101000|101500|0"};
        QTest::newRow("A's credit changed while an item goes into B")
            << "item into B"
            << "change" << QString()
            << QStringList{"1|2024.04.25|100000|101200|0", "1|2024.04.27|101200|101200|0",
                           "1|2024.05.10|101200|101700|0"};
        QTest::newRow("A moved to account 2 while B is closed")
            << "close B"
            << "account" << QString()
            << QStringList{"1|2024.04.27|100000|100000|1", "1|2024.05.10|100000|100500|0",
                           "2|2024.04.25|0|1000|0"};
        QTest::newRow("a new statement before B while an item goes into B")
            << "item into B"
            << "new" << QString()
            << QStringList{"1|2024.04.25|100000|101000|0", "1|2024.04.26|101000|101300|0",
                           "1|2024.04.27|101300|101300|0", "1|2024.05.10|101300|101800|0"};
        QTest::newRow("A deleted while an item goes into B")
            << "item into B"
            << "delete" << QString()
            << QStringList{"1|2024.04.27|100000|100000|0", "1|2024.05.10|100000|100500|0"};
        QTest::newRow("the opening raised while A is closed")
            << "close A"
            << "opening" << QString()
            << QStringList{"1|2024.04.25|120000|121000|1", "1|2024.04.27|121000|121000|0",
                           "1|2024.05.10|121000|121500|0"};
        QTest::newRow("the opening raised while an item goes into B")
            << "item into B"
            << "opening" << QString()
            << QStringList{"1|2024.04.25|120000|121000|0", "1|2024.04.27|121000|121000|0",
                           "1|2024.05.10|121000|121500|0"};
        QTest::newRow("the opening deleted while B is closed")
            << "close B"
            << "no opening" << QString()
            << QStringList{"1|2024.04.25|0|1000|0", "1|2024.04.27|1000|1000|1",
                           "1|2024.05.10|1000|1500|0"};
    }
    void savedWithItsChain()
    {
        QFETCH(QString, other);
        QFETCH(QString, step);
        QFETCH(QString, refusal);
        QFETCH(QStringList, after);
        Chain ch;
        TFrmBnk w;
        TFrmBnkSum d(&w);
        d.BnkSum = w.BnkSum;
        TFrmBnknyito openings;
        // The head dialog on A as the clerk changed it, or on a new statement.
        const auto headOfA = [&](const std::function<void()>& change) {
            return [&d, &w, &ch, change] {
                QVERIFY(w.BnkSum->locate(QStringLiteral("ID"), ch.a));
                d.Fill(false);
                change();
                d.OKbtnClick();
            };
        };
        const std::map<QString, std::function<void()>> steps{
            {QStringLiteral("move"), headOfA([&] { d.Bankdatum->setValue(QDate(2024, 4, 29)); })},
            {QStringLiteral("change"), headOfA([&] { d.tartozik->SetValue(1200); })},
            {QStringLiteral("account"), headOfA([&] { d.bankid->setKeyValue(2); })},
            {QStringLiteral("new"),
             [&] {
                 d.Fill(true);
                 d.bankid->setKeyValue(1);
                 d.Bankdatum->setValue(QDate(2024, 4, 26));
                 QVERIFY(d.bankidExit() && d.BankdatumExit());
                 d.tartozik->SetValue(300);
                 d.OKbtnClick();
             }},
            {QStringLiteral("delete"),
             [&] {
                 QVERIFY(w.BnkSum->locate(QStringLiteral("ID"), ch.a));
                 Dialogs::pushAnswer(true);
                 w.delClick();
             }},
            {QStringLiteral("opening"),
             [&] {
                 openings.editClick();
                 openings.tartozik->SetValue(120000);
                 openings.OKbtnClick();
             }},
            {QStringLiteral("no opening"),
             [&] {
                 Dialogs::pushAnswer(true);
                 openings.delClick();
             }},
        };
        std::map<QString, std::pair<QString, int>> others{
            {QStringLiteral("close A"), {QStringLiteral("execute procedure BNKZAR(?)"), ch.a}},
            {QStringLiteral("close B"), {QStringLiteral("execute procedure BNKZAR(?)"), ch.b}},
            // An item saved as this program saves it: the statement locked, then the item.
            {QStringLiteral("item into B"),
             {QStringLiteral("execute block (st integer = ?) as declare x integer; begin "
                             "select ID from BNKSUM where ID = :st with lock into :x; "
                             "execute procedure BNKINSERT(0, 1, :st, '2024.04.27', 1, 0, 0, 0, "
                             "0, 50, 'T', null, null, 0, 0, 3, 0, '2024.04.27', 1, null, null, "
                             "null) returning_values :x; end"),
              ch.b}},
        };
        others[QStringLiteral("statement on 04.29")] = {
            QStringLiteral("execute block (acc integer = ?) as declare x integer; begin "
                           "select ID from SAJAT_BANKOK where ID = :acc with lock into :x; "
                           "execute procedure BNKSUM_INSERT(0, :acc, '2024.04.29', 9, 0, 0, 0, "
                           "0, 'B', 1, 2024) returning_values :x; "
                           "execute procedure BNKSUMCHECK('2024.04.29', :acc, 1); end"),
            1};
        const auto& [sql, head] = others.at(other);
        QCOMPARE(afterOtherDesk(
                     sql, {head}, true, [] {}, steps.at(step)),
                 QString());
        // %1: the account as the dialog shows it.
        if (refusal.contains(QLatin1String("%1")))
            refusal = refusal.arg(d.bankid->currentText());
        QCOMPARE(errorsShown(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(statements(), after);
        // A refused head keeps the dialog with what the clerk typed.
        if (!refusal.isEmpty() && step == QLatin1String("move")) {
            QVERIFY(d.result() != int(QDialog::Accepted));
            QCOMPARE(d.Bankdatum->value(), QDate(2024, 4, 29));
        }
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBankChain)
#include "tst_bankchain.moc"
