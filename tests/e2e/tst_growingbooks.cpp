// An office whose books grow, on a database made for use: the single-entry clerk adds her own
// journal-ledger rows, the double-entry clerk fifty suppliers' accounts (past the keys of the
// day-one rows), then rows come again (past the chart's keys). Every key they add is an account
// or a row, never both: a title on a new account is refused in a single-entry condominium and
// a title on a new row in a double-entry one, at the bank item's save and at posting, while in
// its own books it posts, and so does a day-one title in both.
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/rekarton.h"
#include "masterdata/nfkrovat.h"
#include "tests/e2e/office.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/listcompare.h"
#include "tests/support/testdb.h"

#include <QTest>

namespace
{

QDate day(int m, int d)
{
    return QDate(2025, m, d);
}

int count(const QString& sql)
{
    return Session::conn().scalar(sql).toInt();
}

// A condominium of the office with its bank account on the day-one bank key (101, the bank
// account and the bank row alike).
struct Condo {
    int thaz = 0, fkvTip = 0, bank = 0;
};

Condo condo(const QString& kod, int fkvTip)
{
    const QString utca = kod + QStringLiteral(" utca");
    Condo c{Office::condominium(kod, utca + QStringLiteral(" Társasház"), utca, QStringLiteral("7"),
                                fkvTip, day(1, 1)),
            fkvTip, 0};
    c.bank = Office::ownAccount(c.thaz, QStringLiteral("Elszámolási számla"), 0,
                                Office::accountId(QStringLiteral("384")));
    return c;
}

// Every key that is both an account of the chart and a journal-ledger row, with the account's
// number and the row's number: KEY|FKV|ROVAT.
QStringList sharedPairs()
{
    return ::rows(QStringLiteral("select s.ID, s.FKV, r.ROVAT from SZREND s join ROVAT r on "
                                 "r.ID = s.ID order by s.ID"));
}

struct GrownOffice {
    Fixture o{TestDb::DayOne};
    Condo single, dbl;
    QList<int> rows, accounts;
    QStringList dayOne; // the shared pairs of the new database
    GrownOffice()
    {
        o.start();
        dayOne = sharedPairs();
        WorkDate::setToday(day(3, 31));
        single = condo(QStringLiteral("EGY"), 0);
        dbl = condo(QStringLiteral("KET"), 1);
        addRows(10);
        for (int i = 1; i <= 50; ++i)
            accounts << newChartAccount(QStringLiteral("4549%1").arg(i, 2, 10, QLatin1Char('0')),
                                        QStringLiteral("Szállító %1").arg(i));
        addRows(10);
    }
    ~GrownOffice() { WorkDate::setToday(QDate()); }
    // Rows of the other-cost column, saved as the rows' window saves them.
    void addRows(int n)
    {
        for (int i = 0; i < n; ++i) {
            NfkRovat::Row r;
            r.rovat = NfkRovat::nextRowNumber();
            r.rovidnev = QStringLiteral("Saját %1").arg(r.rovat);
            r.nev = QStringLiteral("Saját rovat %1").arg(r.rovat);
            r.nfk = 14;
            rows << NfkRovat::save(r);
        }
    }
};

// A title paying a cost by bank: its bank row on the key, debit.
int titleOn(int key)
{
    return Office::title(QStringLiteral("UJ"), QStringLiteral("Új kulcs"), 9, 0, 0, "T", key,
                         nullptr, 0);
}

void pointTitleAt(int title, int key)
{
    QList<JogcimRules::Rule> rules;
    for (int i = 0; i < JogcimRules::kRows; ++i)
        rules << JogcimRules::Rule{};
    rules[JogcimRules::kBank].fkv = key;
    rules[JogcimRules::kBank].tk = QStringLiteral("T");
    rules[JogcimRules::kBank].szaz = 100;
    JogcimRules::write(title, QStringLiteral("UJ"), QStringLiteral("Új kulcs"), 9, QVariant(),
                       rules);
}

// A payment of 1 000 under the title on the statement.
void saveItem(int statement, const QDate& on, int title, const Condo& c)
{
    BnkItem::Item it;
    it.bnkId = statement;
    it.erteknap = on;
    it.tetel = BnkItem::nextItemNumber(statement);
    it.mps = QStringLiteral("H");
    it.ft = 1000;
    it.tkjel = QStringLiteral("K");
    it.jogcimId = title;
    BnkItem::save(it, c.thaz, c.fkvTip);
}

} // namespace

class TstGrowingBooks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // A key the office added names an account or a row, never both; the data check finds
    // none but the day-one keys shared on purpose, which it leaves out.
    void addedKeysAreAccountsOrRows()
    {
        GrownOffice office;
        QCOMPARE(office.accounts.size() + office.rows.size(), 70);
        // Every key of the chart, collective accounts too, against every row's key: only the
        // day-one pairs stand in both, each still with its day-one account number and row
        // number.
        QCOMPARE(office.dayOne.size(), 31);
        ZB_COMPARE_LINES(sharedPairs(), office.dayOne);
        QCOMPARE(Rekarton::sharedKeys(Session::conn()), QStringList());
    }

    // The title on the key, picked for a bank item of either condominium: refused at the
    // item's save where the key is no account of the books, and at the posting of an item
    // saved before the title was pointed at the key; in its own books it saves and posts on the
    // key, and the day-one repairs title (key 125) in both.
    void aKeyOfOneKindAtTheItemAndAtPosting_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("inDouble");
        QTest::addColumn<QString>("refusal");
        const QString single =
            QStringLiteral("a számlatükör számlája (%1), nem a naplófőkönyv rovata, így egyszeres "
                           "könyvvitelű társasházban nem könyvelhető");
        const QString dbl = QStringLiteral(
            "a naplófőkönyv rovata (%1), nem a számlatükör számlája, így kettős könyvvitelű "
            "társasházban nem könyvelhető");
        QTest::newRow("36th account, single entry")
            << "account 36" << false << single.arg(QStringLiteral("454936 – Szállító 36"));
        QTest::newRow("50th account, single entry")
            << "account 50" << false << single.arg(QStringLiteral("454950 – Szállító 50"));
        QTest::newRow("36th account, double entry") << "account 36" << true << QString();
        QTest::newRow("first row, double entry")
            << "row 1" << true << dbl.arg(QStringLiteral("42 – Saját rovat 42"));
        QTest::newRow("last row, double entry")
            << "row 20" << true << dbl.arg(QStringLiteral("61 – Saját rovat 61"));
        QTest::newRow("first row, single entry") << "row 1" << false << QString();
        QTest::newRow("day-one repairs, single entry") << "KARB" << false << QString();
        QTest::newRow("day-one repairs, double entry") << "KARB" << true << QString();
    }
    void aKeyOfOneKindAtTheItemAndAtPosting()
    {
        QFETCH(QString, key);
        QFETCH(bool, inDouble);
        QFETCH(QString, refusal);
        Office::road([&] {
            GrownOffice office;
            const Condo& c = inDouble ? office.dbl : office.single;
            const int n = key.section(QLatin1Char(' '), 1).toInt();
            const int fkv = key.startsWith(QLatin1String("account")) ? office.accounts.value(n - 1)
                            : key.startsWith(QLatin1String("row"))   ? office.rows.value(n - 1)
                                                                     : 125;
            const int title = key == QLatin1String("KARB") ? Office::titleId(key) : titleOn(fkv);
            const QString text =
                QStringLiteral("a(z) \"UJ: Új kulcs\" jogcím Bank könyvelési rovata: %1. A "
                               "jogcímek közösek minden társasházban: válasszon ennek a "
                               "társasháznak a könyveihez készült jogcímet, vagy javítsa a "
                               "jogcím rovatát a Jogcímek ablakában "
                               "(Kódtárak/Jogcímek/Jogcímek).")
                    .arg(refusal);

            BnkStatement::Head st = Office::dayHead(c.thaz, c.bank, day(3, 10), 0, 1000);
            Office::storeStatement(st, c.thaz);
            const QString saved = refusedText([&] { saveItem(st.id, st.day, title, c); });
            if (refusal.isEmpty()) {
                QCOMPARE(saved, QString());
            } else {
                QCOMPARE(saved, QStringLiteral("A tétel nem menthető: ") + text);
                QCOMPARE(count(QStringLiteral("select count(*) from BNK")), 0);
                // Saved while the title named the repairs, then pointed at the key.
                pointTitleAt(title, 125);
                saveItem(st.id, st.day, title, c);
                pointTitleAt(title, fkv);
            }
            Office::taken(QStringLiteral("closing"),
                          [&] { BnkStatement::closeOrReopen(st.id, false); });
            const QString posted =
                refusedText([&] { BnkStatement::post(0, st.id, c.thaz, c.fkvTip); });
            if (refusal.isEmpty()) {
                QCOMPARE(posted, QString());
                QCOMPARE(rows(QStringLiteral("select FKVTIP, TKJEL, FT from FKVKARTON where "
                                             "THAZID = %1 and FKVID = %2")
                                  .arg(c.thaz)
                                  .arg(fkv)),
                         QStringList{QStringLiteral("%1|T|1000").arg(c.fkvTip)});
            } else {
                QCOMPARE(posted, QStringLiteral("A bizonylat nem könyvelhető: ") + text);
                QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON")), 0);
                QCOMPARE(
                    rows(QStringLiteral("select KONYVELT from BNKSUM where ID = %1").arg(st.id)),
                    QStringList{"0"});
            }
        });
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstGrowingBooks)
#include "tst_growingbooks.moc"
