// A head's road (deleting, posting, taking the posting out; a bank statement or a cash day)
// holds the head from its check to its commit: another desk that closes, reopens, posts or
// takes out the head between the two is kept waiting, so the road never acts on a state that
// is no longer there.
#include "cashbank/bnkstatement.h"
#include "cashbank/pztday.h"
#include "cashbank/pztdesk.h"
#include "core/session.h"
#include "tests/cashbank/headpostings.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/otherdesk.h"
#include "tests/support/testdb.h"

#include <QTest>

#include <functional>
#include <memory>

namespace
{

// Condominium 1 with its bank account 1 (ledger account 384) and its cash desk 6 (381), each
// with an opening.
const char* const kRows[] = {
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, KONYVKAPCS, THAZID) "
    "values (1, 1, 'OTP', '111111112222222233333333', 1, 384, 1)",
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, KONYVKAPCS, THAZID) "
    "values (6, null, 'Házipénztár', 381, 1)",
    "insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
    "values (900, 1, 'N', '2023.01.01', 1, 0, 100000)",
    "insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
    "values (901, 1, 'N', '2023.01.01', 6, 0, 50000)",
};

// An empty head of the desk (bank statement or cash day) on 2024.02.01.
int newHead(bool cash)
{
    const QDate day(2024, 2, 1);
    const int desk = cash ? 6 : 1;
    const BnkStatement::Proposal p = BnkStatement::propose(1, day.year(), desk, day);
    BnkStatement::Head h;
    h.bankId = desk;
    h.day = day;
    h.naplo = p.naplo;
    h.nyito = p.nyito;
    h.zaro = p.nyito;
    if (cash)
        return PztDay::insert(h, 1);
    return BnkStatement::insert(h, 1);
}

// The road's hook for one test: empty again when it ends.
struct Hook {
    explicit Hook(std::function<void(int)> f) { BnkStatement::afterHeadChecked = std::move(f); }
    ~Hook() { BnkStatement::afterHeadChecked = nullptr; }
};

} // namespace

class TstHeadLocks : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void init()
    {
        m_db = std::make_unique<TestDb>();
        Condo::testHouse().insert();
        runFixture(kRows);
        chartAccounts({384, 381});
    }
    void cleanup() { m_db.reset(); }

    // Between the road's check and its write another desk tries to commit its change of the
    // head, waiting for no one. The head the road checked is held: that desk is refused and
    // the road ends as the window meant it, every posting with its head. Read without the lock,
    // the other desk's change would come in between: a closed or posted head deleted, an open
    // one posted, one posted twice, or a posting taken out that is no longer the head's.
    void othersWaitFromCheckToWrite_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("other"); // %1: the head, %2: BNK or PZT
        QTest::addColumn<QString>("after"); // BANKNAP|ZART|KONYVELT, then the documents' dates
        const QString close = QStringLiteral("execute procedure %2ZAR(%1)");
        const QString post = QStringLiteral("execute procedure %2FKV_UPD(0, %1, 1, 1)");
        const QString closePost = QStringLiteral("execute block as begin "
                                                 "execute procedure %2ZAR(%1); "
                                                 "execute procedure %2FKV_UPD(0, %1, 1, 1); end");
        const QString unpost = QStringLiteral("execute block as declare b integer; begin "
                                              "select FKVBIZ from BNKSUM where ID = %1 into :b; "
                                              "execute procedure %2FKV_DEL(:b, %1, 1, 1); end");
        const QString repost = QStringLiteral("execute block as declare b integer; begin "
                                              "select FKVBIZ from BNKSUM where ID = %1 into :b; "
                                              "execute procedure %2FKV_DEL(:b, %1, 1, 1); "
                                              "execute procedure %2FKV_UPD(0, %1, 1, 1); end");
        const QString gone;
        const QString posted = QStringLiteral("2024.02.01|1|1,2024.02.01");
        const QString takenOut = QStringLiteral("2024.02.01|1|0");
        for (const bool cash : {false, true}) {
            const char* desk = cash ? "cash" : "bank";
            const auto row = [desk](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(
                    QStringLiteral("%1: %2").arg(QLatin1String(desk), QString::fromUtf8(what))));
            };
            row("delete, other desk closes") << cash << "delete" << close << gone;
            row("delete, other desk closes and posts") << cash << "delete" << closePost << gone;
            row("post, other desk reopens") << cash << "post" << close << posted;
            row("post, other desk posts") << cash << "post" << post << posted;
            row("take out, other desk takes out") << cash << "unpost" << unpost << takenOut;
            row("take out, other desk takes out and posts again")
                << cash << "unpost" << repost << takenOut;
        }
    }
    void othersWaitFromCheckToWrite()
    {
        QFETCH(bool, cash);
        QFETCH(QString, road);
        QFETCH(QString, other);
        QFETCH(QString, after);
        const int id = newHead(cash);
        if (road != QLatin1String("delete")) {
            if (cash)
                PztDesk::closeOrReopen(id, false);
            else
                BnkStatement::closeOrReopen(id, false);
        }
        if (road == QLatin1String("unpost")) {
            if (cash)
                PztDesk::post(0, id, 1, 1);
            else
                BnkStatement::post(0, id, 1, 1);
        }
        const int shownBiz =
            Session::conn()
                .scalar(QStringLiteral("select FKVBIZ from BNKSUM where ID = ?"), {id})
                .toInt();

        QStringList tried;
        QString roadTx;
        const Hook hook([&](int head) {
            roadTx = Session::conn()
                         .scalar(QStringLiteral("select current_transaction from rdb$database"))
                         .toString();
            tried << OtherDesk().tryAtOnce(
                other.arg(head).arg(cash ? QStringLiteral("PZT") : QStringLiteral("BNK")));
        });
        const QString refusal = refusedText([&] {
            if (road == QLatin1String("delete"))
                cash ? PztDesk::removeDay(id) : BnkStatement::remove(id);
            else if (road == QLatin1String("post"))
                cash ? PztDesk::post(0, id, 1, 1) : BnkStatement::post(0, id, 1, 1);
            else
                cash ? PztDesk::unpost(shownBiz, id, 1, 1)
                     : BnkStatement::unpost(shownBiz, id, 1, 1);
        });
        QCOMPARE(refusal, QString());
        QCOMPARE((rows(QStringLiteral("select BANKNAP, ZART, KONYVELT from BNKSUM where ID = %1")
                           .arg(id)) +
                  rows(QStringLiteral("select DATUM from FKVBIZ order by ID")))
                     .join(QLatin1Char(',')),
                 after);
        postingsFollowHeads();
        // The other desk met the road's transaction on the head and kept nothing.
        QCOMPARE(tried.size(), 1);
        QVERIFY2(tried.first().contains(
                     QStringLiteral("update conflicts with concurrent update - concurrent "
                                    "transaction number is %1 ")
                         .arg(roadTx)),
                 qPrintable(tried.first()));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstHeadLocks)
#include "tst_headlocks.moc"
