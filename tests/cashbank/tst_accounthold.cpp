// Every road that re-chains a bank account or a cash desk holds it from its first read to its
// commit: another desk's save of a later statement or cash day, committed while the road
// works, is never overwritten from the totals the road read before it, two heads never land
// on one day, and a road that cannot have the account in time stores nothing.
#include "cashbank/bnkstatement.h"
#include "cashbank/naplocommands.h"
#include "cashbank/openings.h"
#include "cashbank/pztday.h"
#include "cashbank/pztdesk.h"
#include "cashbank/pztitem.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/otherdesk.h"
#include "tests/support/testdb.h"

#include <QDateTime>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace
{

// Condominium 1 (books from 2023.01.01) with bank account 1 (opening 100 000) and cash desk 6
// (opening 50 000), the cash voucher ranges of 2024 and a title for cash items.
const char* const kRows[] = {
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
    "values (1, 1, 'OTP', '111111112222222233333333', 1, 1)",
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) values (6, null, 'Házipénztár', 1)",
    "insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, BANKID, TFT, KFT) "
    "values (900, 1, 'N', '2023.01.01', 1, 1, 0, 100000)",
    "insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
    "values (901, 1, 'N', '2023.01.01', 6, 0, 50000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'P', 'PB', 1, 9999, 0)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'P', 'PK', 1, 9999, 0)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS) values (3, 'E', 'Egyéb', 6)",
};

// The road pauses in the middle of its re-chaining: the update of the head held in the
// session's SLOW_AT that leaves its closed flag (a closing sets it first) waits 1.5 s, once,
// after the re-chaining read the totals it chains.
const char* const kPause =
    "create trigger T_PAUSE for BNKSUM active before update position 99 as "
    "declare t timestamp; "
    "begin "
    "  if (new.ID = rdb$get_context('USER_SESSION', 'SLOW_AT') "
    "      and new.ZART is not distinct from old.ZART) then begin "
    "    rdb$set_context('USER_SESSION', 'SLOW_AT', null); "
    "    t = cast('NOW' as timestamp); "
    "    while (datediff(millisecond from t to cast('NOW' as timestamp)) < 1500) do t = t; "
    "  end "
    "end";

// A head of the account or desk on a day of 2024.
int head(int desk, const QDate& day, int naplo, double credits)
{
    BnkStatement::Head h;
    h.bankId = desk;
    h.day = day;
    h.naplo = naplo;
    h.nyito = BnkStatement::propose(1, day.year(), desk, day).nyito;
    h.tartozik = credits;
    h.zaro = h.nyito + credits;
    return desk == 6 ? PztDay::insert(h, 1) : BnkStatement::insert(h, 1);
}

// Bank statements A 04.25 (credit 1 000), B 04.27, C 05.10 (credit 500): 100 000 > 101 000 >
// 101 000 > 101 500. Cash days P 04.25, Q 04.27, R 05.10, empty: 50 000 throughout.
struct Books {
    int a = 0, b = 0, c = 0, p = 0, q = 0, r = 0;
    Books()
    {
        a = head(1, {2024, 4, 25}, 1, 1000);
        b = head(1, {2024, 4, 27}, 2, 0);
        c = head(1, {2024, 5, 10}, 3, 500);
        p = head(6, {2024, 4, 25}, 1, 0);
        q = head(6, {2024, 4, 27}, 2, 0);
        r = head(6, {2024, 5, 10}, 3, 0);
    }
};

// The other desk's saves, each as the program stores it: the account held first.
QString otherSave(const QString& what, const Books& bk)
{
    if (what == QLatin1String("credit of C"))
        return QStringLiteral("execute block as declare x integer; begin "
                              "select ID from SAJAT_BANKOK where ID = 1 with lock into :x; "
                              "execute procedure BNKSUM_INSERT(%1, 1, '2024.05.10', 3, 0, 800, "
                              "0, 800, 'B', 1, 2024) returning_values :x; "
                              "execute procedure BNKSUMCHECK('2024.05.10', 1, 1); end")
            .arg(bk.c);
    // A payment of 700 from cash day R (a range of its own: no voucher number is shared).
    return QStringLiteral("execute block as declare x integer; begin "
                          "select ID from SAJAT_BANKOK where ID = 6 with lock into :x; "
                          "execute procedure PZTINSERT(null, 1, %1, 0, 1, null, null, null, "
                          "null, 700, 'K', null, null, 0, null, 3, null, 0, null, null, null, "
                          "null, null, 1, 'H', null, null) returning_values :x; end")
        .arg(bk.r);
}

// The other desk's save, started while the road runs and tried again as the program's saves
// are when it meets the road; empty when it was stored.
class OtherSave
{
public:
    OtherSave(const QString& sql, int afterMs)
        : m_thread([this, sql, afterMs] {
              QThread::msleep(afterMs);
              OtherDesk desk;
              for (int i = 0; i < 50; ++i) {
                  m_refusal = desk.tryExec(sql);
                  if (m_refusal.isEmpty())
                      return;
                  QThread::msleep(20);
              }
          })
    {
    }
    QString finish()
    {
        m_thread.join();
        return m_refusal;
    }

private:
    QString m_refusal;
    std::thread m_thread;
};

// Another desk's road over bank accounts, as the program holds them: each account in the
// order given, a pause of pauseMs after the first, then `then` (a statement or nothing), then
// the commit; with `then`, the pause comes before the commit instead. It starts once its desk is connected, and is tried again when it meets another
// desk, as OtherSave; committedMs: when it was committed.
class AccountRoad
{
public:
    AccountRoad(const QList<int>& accounts, int pauseMs, const QString& then = {})
        : m_thread([this, accounts, pauseMs, then] {
              const QString pause = QStringLiteral(
                                        "t = cast('NOW' as timestamp); "
                                        "while (datediff(millisecond from t to cast('NOW' as "
                                        "timestamp)) < %1) do t = t; ")
                                        .arg(pauseMs);
              QString sql = QStringLiteral("execute block as declare x integer; "
                                           "declare t timestamp; begin ");
              for (const int a : accounts) {
                  sql += QStringLiteral("select ID from SAJAT_BANKOK where ID = %1 with lock "
                                        "into :x; ")
                             .arg(a);
                  if (a == accounts.first() && then.isEmpty())
                      sql += pause;
              }
              if (!then.isEmpty())
                  sql += then + pause;
              sql += QStringLiteral(" end");
              OtherDesk desk;
              m_ready = true;
              for (int i = 0; i < 50; ++i) {
                  m_refusal = desk.tryExec(sql);
                  if (m_refusal.isEmpty()) {
                      m_committedMs = QDateTime::currentMSecsSinceEpoch();
                      return;
                  }
                  QThread::msleep(20);
              }
          })
    {
        while (!m_ready)
            QThread::msleep(2);
    }
    QString finish()
    {
        m_thread.join();
        return m_refusal;
    }
    qint64 committedMs() const { return m_committedMs; }

private:
    std::atomic<bool> m_ready = false;
    QString m_refusal;
    qint64 m_committedMs = 0;
    std::thread m_thread;
};

// Waits until another desk holds the account.
void waitHeld(int account)
{
    OtherDesk probe;
    const QString sql = QStringLiteral("execute block as declare x integer; begin select ID from "
                                       "SAJAT_BANKOK where ID = %1 with lock into :x; end")
                            .arg(account);
    for (int i = 0; i < 2000 && probe.tryAtOnce(sql).isEmpty(); ++i)
        QThread::msleep(2);
}

// Heads of an account or desk as DAY|OPENING|CLOSING, in chain order.
QStringList chain(int desk)
{
    return rows(QStringLiteral("select BANKNAP, NYITO, ZARO from BNKSUM where BANKID = %1 "
                               "order by BANKNAP, BANKNAPLO")
                    .arg(desk));
}

void pauseAt(int id)
{
    Session::conn().scalar(QStringLiteral("select rdb$set_context('USER_SESSION', 'SLOW_AT', ?) "
                                          "from rdb$database"),
                           {id});
}

BnkStatement::Head stored(int id)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select BANKID, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, ZARO from "
                       "BNKSUM where ID = ?"),
        {id});
    BnkStatement::Head h;
    h.id = id;
    h.bankId = rs.value(0, QStringLiteral("BANKID")).toInt();
    h.day = rs.value(0, QStringLiteral("BANKNAP")).toDate();
    h.naplo = rs.value(0, QStringLiteral("BANKNAPLO")).toInt();
    h.nyito = rs.value(0, QStringLiteral("NYITO")).toDouble();
    h.tartozik = rs.value(0, QStringLiteral("TARTOZIK")).toDouble();
    h.kovetel = rs.value(0, QStringLiteral("KOVETEL")).toDouble();
    h.zaro = rs.value(0, QStringLiteral("ZARO")).toDouble();
    return h;
}

// A head moved to another day through its save.
void move(int id, const QDate& day)
{
    BnkStatement::Head h = stored(id);
    h.day = day;
    retrySave([&] { h.bankId == 6 ? PztDay::insert(h, 1) : BnkStatement::insert(h, 1); });
}

// A receipt of 700 into a cash day through the item save.
void receipt(int day)
{
    PztItem::Item it;
    it.pztId = day;
    it.tetel = 1;
    it.tkjel = QStringLiteral("T");
    it.ft = 700;
    it.jogcimId = 3;
    retrySave([&] { PztItem::save(it, 1, 1); });
}

} // namespace

class TstAccountHold : public QObject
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
        Dialogs::clearShown();
    }
    void cleanup()
    {
        Session::conn().setLockTimeout(10);
        m_db.reset();
    }

    // The road reads the totals it chains, then the other desk saves a later statement or
    // cash day, then the road writes: the other desk waits for the road and stores its save
    // on the chain the road left, both are stored, and every head opens with the closing
    // before it.
    void laterSaveWaitsForTheRoad_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("after");
        const QStringList bank{"2024.04.25|100000|101000", "2024.04.27|101000|101000",
                               "2024.05.10|101000|101800"};
        const QStringList cash{"2024.04.25|50000|50000", "2024.04.27|50000|50000",
                               "2024.05.10|50000|49300"};
        QTest::newRow("bank: A moved past B")
            << "move A"
            << "credit of C"
            << QStringList{"2024.04.27|100000|100000", "2024.04.29|100000|101000",
                           "2024.05.10|101000|101800"};
        QTest::newRow("bank: B closed") << "close B"
                                        << "credit of C" << bank;
        QTest::newRow("bank: the journal list re-chains") << "journal"
                                                          << "credit of C" << bank;
        QTest::newRow("bank: the opening raised")
            << "bank opening"
            << "credit of C"
            << QStringList{"2024.04.25|120000|121000", "2024.04.27|121000|121000",
                           "2024.05.10|121000|121800"};
        QTest::newRow("cash: P moved past Q")
            << "move P"
            << "payment from R"
            << QStringList{"2024.04.26|50000|50000", "2024.04.27|50000|50000",
                           "2024.05.10|50000|49300"};
        QTest::newRow("cash: Q closed") << "close Q"
                                        << "payment from R" << cash;
        QTest::newRow("cash: a receipt into P")
            << "receipt into P"
            << "payment from R"
            << QStringList{"2024.04.25|50000|50700", "2024.04.27|50700|50700",
                           "2024.05.10|50700|50000"};
        QTest::newRow("cash: the opening raised")
            << "cash opening"
            << "payment from R"
            << QStringList{"2024.04.25|60000|60000", "2024.04.27|60000|60000",
                           "2024.05.10|60000|59300"};
    }
    void laterSaveWaitsForTheRoad()
    {
        QFETCH(QString, road);
        QFETCH(QString, other);
        QFETCH(QStringList, after);
        const Books bk;
        Session::conn().exec(QString::fromUtf8(kPause));
        const bool cash = other == QLatin1String("payment from R");
        // The first head the re-chaining writes after its read.
        const std::map<QString, std::pair<int, std::function<void()>>> roads{
            {QStringLiteral("move A"),
             {bk.b,
              [&] {
                  move(bk.a, {2024, 4, 29});
              }}},
            {QStringLiteral("close B"),
             {bk.b, [&] { retrySave([&] { BnkStatement::closeOrReopen(bk.b, false); }); }}},
            {QStringLiteral("journal"), {bk.a, [&] { Journals::rechain(nullptr, 1, 1); }}},
            {QStringLiteral("bank opening"),
             {bk.a, [&] { retrySave([&] { Openings::saveBank(1, 1, 0, 120000); }); }}},
            {QStringLiteral("move P"),
             {bk.q,
              [&] {
                  move(bk.p, {2024, 4, 26});
              }}},
            {QStringLiteral("close Q"),
             {bk.q, [&] { retrySave([&] { PztDesk::closeOrReopen(bk.q, false); }); }}},
            {QStringLiteral("receipt into P"), {bk.q, [&] { receipt(bk.p); }}},
            {QStringLiteral("cash opening"),
             {bk.p, [&] { retrySave([&] { Openings::saveCash(1, 6, 0, 60000); }); }}},
        };
        const auto& [pauseHead, step] = roads.at(road);
        pauseAt(pauseHead);
        OtherSave desk(otherSave(other, bk), 300);
        const QString refused = refusedText(step);
        QCOMPARE(desk.finish(), QString());
        QCOMPARE(refused, QString());
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(chain(cash ? 6 : 1), after);
    }

    // A road holding two bank accounts beside desks that hold them in ascending order, the
    // first, a pause, then the second: the road waits for the desk that holds the first and
    // holds nothing meanwhile, so both go through long before the lock timeout. Held in any
    // other order, the road would keep the second while waiting for the first, and the desk
    // would wait for the road until the lock timeout.
    void accountsHeldInAscendingOrder_data()
    {
        QTest::addColumn<bool>("movedMeanwhile");
        // The road moves head X from account 2 to 1 while a desk holds 1.
        QTest::newRow("a head moved to the lower account") << false;
        // The road saves X on account 2 as shown; another desk moves it to account 1 between
        // the road's read and its hold, and a third desk then holds 1.
        QTest::newRow("a head moved to the lower account by another desk") << true;
    }
    void accountsHeldInAscendingOrder()
    {
        QFETCH(bool, movedMeanwhile);
        Session::conn().exec(QStringLiteral(
            "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
            "values (2, 1, 'K&H', '444444445555555566666666', 1, 1)"));
        const int x = head(2, {2024, 4, 25}, 1, 1000);
        Session::conn().setLockTimeout(5);
        BnkStatement::Head h = stored(x);
        if (!movedMeanwhile)
            h.bankId = 1;
        // The desk holds account 1 and pauses; with movedMeanwhile it starts once the road has
        // read where X stands and another desk has moved X to account 1.
        std::optional<AccountRoad> desk;
        if (movedMeanwhile) {
            BnkStatement::afterHeadRead = [&](int) {
                BnkStatement::afterHeadRead = nullptr;
                OtherDesk().exec(QStringLiteral(
                    "execute block as declare x integer; begin "
                    "select ID from SAJAT_BANKOK where ID = 1 with lock into :x; "
                    "select ID from SAJAT_BANKOK where ID = 2 with lock into :x; "
                    "update BNKSUM set BANKID = 1 where ID = %1; end")
                                     .arg(x));
                desk.emplace(QList<int>{1, 2}, 1500);
                waitHeld(1);
            };
        } else {
            desk.emplace(QList<int>{1, 2}, 1500);
            waitHeld(1);
        }
        const qint64 started = QDateTime::currentMSecsSinceEpoch();
        const QString refused =
            refusedText([&] { retrySave([&] { BnkStatement::insert(h, 1); }); });
        const qint64 ended = QDateTime::currentMSecsSinceEpoch();
        BnkStatement::afterHeadRead = nullptr;
        QVERIFY(desk);
        QCOMPARE(desk->finish(), QString());
        QCOMPARE(refused, QString());
        // The two overlapped: the road began before the desk let its accounts go and waited
        // for it, and it did not wait for the lock timeout.
        QVERIFY2(started < desk->committedMs() && desk->committedMs() <= ended,
                 qPrintable(QStringLiteral("the road took %1 ms, the desk committed at %2 ms")
                                .arg(ended - started)
                                .arg(desk->committedMs() - started)));
        QVERIFY2(ended - started < 3500, qPrintable(QString::number(ended - started)));
        QCOMPARE(stored(x).bankId, h.bankId);
    }

    // Two heads onto one day of an account in the same instant: the second waits for the
    // first, finds the day taken under the hold and is refused with the day check's text;
    // nothing of it is stored.
    void twoHeadsOntoOneDay_data()
    {
        QTest::addColumn<int>("desk");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("bank") << 1 << QString::fromUtf8("Van már erre a napra Bank rögzítve");
        QTest::newRow("cash") << 6 << QString::fromUtf8("Van már erre a napra pénztár rögzítve");
    }
    void twoHeadsOntoOneDay()
    {
        QFETCH(int, desk);
        QFETCH(QString, refusal);
        const Books bk;
        const int moved = desk == 6 ? bk.p : bk.a;
        const QStringList before = chain(desk);
        // The other desk stores a new head on 04.29 and is still committing.
        const QString sql =
            QStringLiteral("execute block as declare x integer; begin "
                           "select ID from SAJAT_BANKOK where ID = %1 with lock into :x; "
                           "execute procedure BNKSUM_INSERT(0, %1, '2024.04.29', 9, 0, 0, 0, "
                           "0, '%2', 1, 2024) returning_values :x; end")
                .arg(desk)
                .arg(desk == 6 ? QLatin1Char('P') : QLatin1Char('B'));
        QString refused;
        QCOMPARE(afterOtherDesk(
                     sql, {}, true, [] {},
                     [&] {
                         try {
                             move(moved, {2024, 4, 29});
                         } catch (const BnkStatement::DayTaken& e) {
                             refused = e.userText();
                         }
                     }),
                 QString());
        QCOMPARE(refused, refusal);
        QCOMPARE(rows(QStringLiteral("select BANKNAPLO from BNKSUM where BANKID = %1 and "
                                     "BANKNAP = '2024.04.29'")
                          .arg(desk)),
                 QStringList{"9"});
        QCOMPARE(stored(moved).day, QDate(2024, 4, 25));
        QCOMPARE(chain(desk).mid(0, 2), before.mid(0, 2));
    }

    // The other desk holds what the road must change for longer than the lock timeout: the
    // road is refused with the lock timeout's text and stores nothing, neither the opening or
    // head nor any balance.
    void heldPastTheLockTimeout_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("held"); // the account, or statement B as an item save holds it
        for (const char* road : {"bank opening", "move A"}) {
            for (const char* held : {"account", "statement B"})
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2 held").arg(QLatin1String(road), QLatin1String(held))))
                    << QString::fromLatin1(road) << QString::fromLatin1(held);
        }
    }
    void heldPastTheLockTimeout()
    {
        QFETCH(QString, road);
        QFETCH(QString, held);
        const Books bk;
        // B sits before A's new day: both roads re-chain it.
        const QStringList before =
            chain(1) + rows(QStringLiteral("select TFT, KFT from KARTON where ID = 900"));
        Session::conn().setLockTimeout(1);
        const QString sql =
            held == QLatin1String("account")
                ? QStringLiteral("select ID from SAJAT_BANKOK where ID = 1 with lock")
                : QStringLiteral("select ID from BNKSUM where ID = %1 with lock").arg(bk.b);
        std::atomic<bool> running = false;
        std::thread desk([&] { OtherDesk().hold(sql, {}, 2500, &running); });
        while (!running)
            QThread::msleep(5);
        const QString refused = refusedText([&] {
            if (road == QLatin1String("move A"))
                move(bk.a, {2024, 4, 29});
            else
                retrySave([&] { Openings::saveBank(1, 1, 0, 120000); });
        });
        desk.join();
        QCOMPARE(refused, lockTimeoutText(1));
        QCOMPARE(chain(1) + rows(QStringLiteral("select TFT, KFT from KARTON where ID = 900")),
                 before);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstAccountHold)
#include "tst_accounthold.moc"
