// Bank and cash journals: the re-chaining of an account's statements before the bank
// journal reads them.
#include "core/session.h"
#include "tests/support/basedata.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QTest>

#include <memory>

namespace
{

Session& s()
{
    return Session::conn();
}

// Condominium 1 (books from 2023.01.01) with bank accounts 1 (opening 100 000 = debit
// 120 000 - credit 20 000, dated 2023.03.01) and 2 (no opening row), a cash desk 3 with an
// opening row. Statements with stale balances: account 1 has one before its opening day,
// three after it (two on one day, numbered out of id order); account 2 one; cash desk 3 a
// cash day; another condominium's statement of account 1.
const char* const kRows[] = {
    "insert into THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_KEZD) "
    "values (1, 'T1', 'Teszt ház', 1, '2023.01.01')",
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
    "values (1, 1, 'OTP', '111111112222222233333333', 1, 1)",
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
    "values (2, 1, 'K&H', '444444445555555566666666', 1, 1)",
    "insert into SAJAT_BANKOK (ID, NEV, THAZID) values (3, 'Házipénztár', 1)",
    "insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
    "values (900, 1, 'N', '2023.03.01', 1, 20000, 120000)",
    "insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
    "values (901, 1, 'N', '2023.01.01', 3, 0, 500)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (10, 1, 1, 'B', '2023.02.01', 1, 7, 1, 0, 8, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (11, 1, 1, 'B', '2023.03.01', 2, 0, 5000, 1000, 0, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (12, 1, 1, 'B', '2023.04.01', 4, 0, 0, 300, 0, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (13, 1, 1, 'B', '2023.04.01', 3, 0, 2000, NULL, 0, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (14, 1, 2, 'B', '2023.04.01', 1, 9, 0, 0, 9, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (15, 1, 3, 'P', '2023.04.01', 1, 9, 0, 0, 9, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (16, 2, 1, 'B', '2023.04.01', 1, 9, 0, 0, 9, 2023)",
};

QString balances()
{
    return rows(QStringLiteral("select ID, NYITO, ZARO from BNKSUM order by ID")).join(',');
}

void check2(int account, int thaz = 1)
{
    s().begin();
    s().callProc(QStringLiteral("BNKSUMCHECK2"), {{QStringLiteral("DATUM"), QDate(2023, 1, 1)},
                                                  {QStringLiteral("BNKID"), account},
                                                  {QStringLiteral("THAZID"), thaz}});
    s().commit();
}

} // namespace

class TstCashprintJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        m_db = std::make_unique<TestDb>();
        runFixture(kRows);
    }
    void cleanup() { m_db.reset(); }

    // From the opening row's balance and day on, in day and statement-number order; the
    // statement before the opening day, other accounts, cash days and other condominiums
    // keep their balances.
    void rechainFromTheOpeningRow()
    {
        check2(1);
        QCOMPARE(balances(),
                 QStringLiteral("10|7|8,11|100000|104000,12|106000|105700,13|104000|106000,"
                                "14|9|9,15|9|9,16|9|9"));
    }

    // An account without an opening row, and a cash desk (its opening row is no bank
    // account's), are left as they stand.
    void withoutOpeningRowNothingChanges()
    {
        const QString before = balances();
        check2(2);
        check2(3);
        check2(1, 2);
        QCOMPARE(balances(), before);
    }
};

QTEST_MAIN(TstCashprintJournal)
#include "tst_cashprint_journal.moc"
