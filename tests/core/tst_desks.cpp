// Several desks on one database: transactions with their own parameters, saves retried when
// they meet another desk, the engine's errors in Hungarian, and a broken server connection
// opened again. The desks run on a Firebird server of their own on 127.0.0.1.
#include "cashbank/bnkitem.h"
#include "cashbank/pztitem.h"
#include "core/appdirs.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/reconnect.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "documents/beszla.h"
#include "documents/kiszla.h"
#include "documents/vegyes.h"
#include "tests/support/basedata.h"
#include "tests/support/deskwork.h"
#include "tests/support/fbserver.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QThread>

namespace
{

Session& s()
{
    return Session::conn();
}

int count(const QString& sql)
{
    return s().scalar(sql).toInt();
}

void setLockTimeoutSetting(int seconds)
{
    QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("DATA/LOCKTIMEOUT"), seconds);
}

// A database of the desks' rows on a server of its own, opened as the program's connection.
struct ServerDb {
    TestDb db{TestDb::New, false};
    FirebirdServer server;
    bool ready = false;

    // lockTimeout > 0: opened at once, with that lock timeout.
    explicit ServerDb(int lockTimeout = 0)
    {
        db.open();
        DeskWork::insertRows();
        db.close();
        QFile::setPermissions(db.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                             QFile::WriteOther);
        ready = server.start();
        if (ready && lockTimeout > 0) {
            setLockTimeoutSetting(lockTimeout);
            open();
        }
    }
    ~ServerDb() { s().close(); }
    QString source() const { return server.dataSource(db.path()); }
    void open() { s().open(source(), dbUser(), dbPassword()); }
};

PztItem::Item voucher(double ft)
{
    PztItem::Item it;
    it.pztId = 15;
    it.tetel = 1;
    it.tkjel = QStringLiteral("T");
    it.ft = ft;
    it.jogcimId = 3;
    it.megj = QStringLiteral("Befizetés");
    return it;
}

// Another desk's transaction (isql) that changes a row and keeps it until release().
struct OtherDesk {
    QProcess isql;

    bool hold(const QString& source, const QByteArray& update)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ISC_USER"), dbUser());
        env.insert(QStringLiteral("ISC_PASSWORD"), dbPassword());
        isql.setProcessEnvironment(env);
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), source});
        if (!isql.waitForStarted())
            return false;
        isql.write("set transaction read committed record_version wait;\n" + update +
                   ";\nselect 'HELD' from rdb$database;\n");
        QByteArray out;
        for (int i = 0; i < 100 && !out.contains("HELD"); ++i) {
            isql.waitForReadyRead(100);
            out += isql.readAll();
        }
        return out.contains("HELD");
    }
    // Lets the row go after a while (rolled back, or committed), without waiting for it here.
    void releaseAfter(double seconds, const QByteArray& end = "rollback")
    {
        isql.write("shell sleep " + QByteArray::number(seconds) + ";\n" + end + ";\n");
        isql.waitForBytesWritten(); // a write leaves only while this process waits on it
    }
    bool release()
    {
        isql.write("rollback;\nquit;\n");
        isql.closeWriteChannel();
        return isql.waitForFinished(10000);
    }
};

// The rows this connection has read so far, by table (the system tables left out).
QMap<QString, qint64> tableReads()
{
    QMap<QString, qint64> out;
    const RowSet r = s().select(QStringLiteral(
        "select trim(t.MON$TABLE_NAME), r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS "
        "from MON$TABLE_STATS t "
        "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
        "join MON$ATTACHMENTS a on a.MON$STAT_ID = t.MON$STAT_ID "
        "where a.MON$ATTACHMENT_ID = current_connection and t.MON$TABLE_NAME not starting 'RDB$'"));
    for (const QVariantList& row : r.rows)
        out.insert(row[0].toString(), row[1].toLongLong());
    return out;
}

// A new item of a document, offered the number `offered` as its dialog would.
void addItem(const QString& table, int offered)
{
    if (table == QLatin1String("VEGYEST")) {
        Vegyes::Item it;
        it.thazId = 1;
        it.ev = 2024;
        it.parentId = DeskWork::kMixedVoucher;
        it.fkvTip = 1;
        it.tkjel = QStringLiteral("T");
        it.ft = 100;
        it.jogcimId = 3;
        it.tetel = offered;
        Vegyes::saveItem(it);
    } else if (table == QLatin1String("PZT")) {
        PztItem::Item it = voucher(100);
        it.pbiz = count(QStringLiteral("select max(PBIZ) from PZT"));
        it.tetel = offered;
        PztItem::save(it, 1, 1);
    } else if (table == QLatin1String("BESZLAT")) {
        Beszla::Item it;
        it.thazId = 1;
        it.ev = 2024;
        it.bizszam = count(QStringLiteral("select max(BIZSZAM) from BESZLAF"));
        it.jogcimId = 3;
        it.netto = it.brutto = 100;
        it.tetel = offered;
        Beszla::saveItem(it);
    } else {
        Kiszla::Item it;
        it.jogcimId = 3;
        it.db = 1;
        it.ar = 100;
        it.tetel = offered;
        Kiszla::saveItem(it, 1, 2024, count(QStringLiteral("select max(BIZSZAM) from KISZLAF")),
                         1);
    }
}


} // namespace

class TstDesks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void cleanup()
    {
        Session::setConnectionLostHandler({});
        Dialogs::setShowingHook({});
        Dialogs::clearShown();
    }

    // Saves and number draws read what others committed; jobs that need one view get a
    // snapshot; both wait for a locked row only as long as zembolite.ini says.
    void transactionsHaveTheirParameters()
    {
        TestDb db(TestDb::New, false);
        setLockTimeoutSetting(7);
        db.open();
        QVERIFY(s().ownTransactionParameters());
        QCOMPARE(s().lockTimeout(), 7);
        const QString what = QStringLiteral(
            "select rdb$get_context('SYSTEM', 'ISOLATION_LEVEL'), t.mon$lock_timeout "
            "from mon$transactions t where t.mon$transaction_id = current_transaction");
        {
            Transaction tr;
            QCOMPARE(rows(what), QStringList{QStringLiteral("READ COMMITTED|7")});
        }
        {
            Transaction tr(TxMode::Snapshot);
            QCOMPARE(rows(what), QStringList{QStringLiteral("SNAPSHOT|7")});
            tr.commit();
        }
        // A write outside a transaction runs in one of the same kind and is committed.
        s().exec(QStringLiteral("insert into \"GLOBAL\" (nev, ertek) values ('iras', 'x')"));
        QCOMPARE(globalValue(QStringLiteral("iras")), QStringLiteral("x"));
    }

    void engineErrorsInHungarian_data()
    {
        QTest::addColumn<QString>("driverText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("update conflict")
            << "deadlock - update conflicts with concurrent update - concurrent transaction "
               "number is 852 - At procedure 'PZTINSERT' line: 32, col: 5"
            << otherDeskSavingText();
        QTest::newRow("lock timeout")
            << "lock time-out on wait transaction - deadlock - update conflicts with concurrent "
               "update - concurrent transaction number is 9"
            << lockTimeoutText(s().lockTimeout());
        QTest::newRow("no wait") << "lock conflict on no wait transaction - deadlock"
                                 << lockTimeoutText(s().lockTimeout());
        QTest::newRow("deadlock") << "deadlock"
                                  << QString::fromUtf8(
                                         "Két munkahely egymás adataira várt (holtpont), "
                                         "ezért a mentés nem sikerült.\nA beírt adatok "
                                         "megmaradtak: próbálja újra a mentést.");
        QTest::newRow("truncation")
            << "arithmetic exception, numeric overflow, or string truncation - string right "
               "truncation - expected length 100, actual 400"
            << truncationText({}, 25, 0);
        QTest::newRow("transliteration")
            << "arithmetic exception, numeric overflow, or string truncation - Cannot "
               "transliterate character between character sets"
            << transliterationText({});
        QTest::newRow("lost connection")
            << "Unable to complete network request to host \"127.0.0.1\". - Error reading data "
               "from the connection."
            << QString::fromUtf8(kConnectionLost);
        QTest::newRow("named exception keeps its text")
            << "exception 5 - HIBA - Nincs szabad sorszám - At procedure 'NEW_BIZS'"
            << QString::fromUtf8("Nincs szabad sorszám");
    }
    void engineErrorsInHungarian()
    {
        QFETCH(QString, driverText);
        QFETCH(QString, shown);
        QCOMPARE(DbError(driverText).userText(), shown);
    }

    // The field and its limit in characters, and the character the database cannot hold.
    void tooLongTextAndForeignCharacterNamed()
    {
        TestDb db;
        DeskWork::insertRows();
        PztItem::Item it = voucher(100);
        it.megj = QString(150, QLatin1Char('x'));
        try {
            PztItem::save(it, 1, 1);
            QFAIL("a 150 characters long remark was stored");
        } catch (const DbError& e) {
            QCOMPARE(e.userText(), truncationText(QStringLiteral("MEGJ"), 100, 150));
        }
        try {
            s().exec(QStringLiteral("insert into PARTNEREK (ID, KOD, NEV) values (?, ?, ?)"),
                     {9, QStringLiteral("P9"), QString::fromUtf8("Kft ✓ őű")});
            QFAIL("a character outside the database's set was stored");
        } catch (const DbError& e) {
            QCOMPARE(e.userText(), transliterationText(QString::fromUtf8("✓")));
            QVERIFY(e.userText().contains(QStringLiteral("U+2713")));
        }
        QCOMPARE(count(QStringLiteral("select count(*) from PZT")), 0);
    }

    // A bank item's number that another desk took meanwhile: a new item gets the next free
    // one, an edited item is refused; the database holds every number once.
    void bankItemNumbersStayUnique()
    {
        TestDb db;
        DeskWork::insertRows();
        BnkItem::Item it;
        it.bnkId = 11;
        it.erteknap = QDate(2024, 3, 1);
        it.tkjel = QStringLiteral("T");
        it.ft = 100;
        it.jogcimId = 3;
        it.tetel = BnkItem::nextItemNumber(11);
        const int first = BnkItem::save(it, 1, 1);
        const int second = BnkItem::save(it, 1, 1); // offered 1 as well
        QCOMPARE(
            rows(QStringLiteral("select ID, TETEL from BNK order by ID")),
            (QStringList{QStringLiteral("%1|1").arg(first), QStringLiteral("%1|2").arg(second)}));
        it.id = second;
        it.tetel = 1;
        try {
            BnkItem::save(it, 1, 1);
            QFAIL("an edited item took another's number");
        } catch (const DbError& e) {
            QVERIFY2(e.userText().contains(QStringLiteral("1. tétel")), qPrintable(e.userText()));
        }
        try {
            s().exec(
                QStringLiteral("insert into BNK (ID, THAZID, BNKID, TETEL) values (99, 1, 11, 2)"));
            QFAIL("the database took a number twice");
        } catch (const DbError& e) {
            QCOMPARE(violatedKey(e.serverText()), QString::fromLatin1(BnkItem::kItemNumberKey));
        }
    }

    // A new item whose offered number another item of its head took meanwhile gets the
    // head's next one; a free number offered is kept (the outgoing invoice's items are then
    // numbered in their order).
    void newItemTakesAFreeNumber_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("mixed voucher") << "VEGYEST" << "1 2 7";
        QTest::newRow("cash voucher") << "PZT" << "1 2 7";
        QTest::newRow("incoming invoice") << "BESZLAT" << "1 2 7";
        QTest::newRow("outgoing invoice") << "KISZLAT" << "1 2 3";
    }
    void newItemTakesAFreeNumber()
    {
        QFETCH(QString, table);
        QFETCH(QString, numbers);
        TestDb db;
        DeskWork::insertRows();
        DeskWork::save(DeskWork::Kind::Incoming, 1, 1);
        DeskWork::save(DeskWork::Kind::Outgoing, 1, 1);
        for (int offered : {1, 1, 7})
            addItem(table, offered);
        const QStringList stored =
            rows(QStringLiteral("select TETEL from %1 order by ID").arg(table));
        QCOMPARE(stored.join(QLatin1Char(' ')), numbers);
    }

    // What one save reads must not grow with the books: every desk waits for the locks it
    // holds. A save into full books reads about as many rows as one into nearly empty books.
    void saveReadsNoMoreAsBooksFill_data()
    {
        QTest::addColumn<char>("kind");
        QTest::newRow("cash item of the desk's first day") << char(DeskWork::Kind::Voucher);
        QTest::newRow("incoming invoice") << char(DeskWork::Kind::Incoming);
        QTest::newRow("outgoing invoice") << char(DeskWork::Kind::Outgoing);
    }
    void saveReadsNoMoreAsBooksFill()
    {
        QFETCH(char, kind);
        TestDb db;
        DeskWork::insertRows();
        // The measured cash items go to a day before the filled one: the first day of a cash
        // desk looks up its opening balance.
        s().exec(QStringLiteral(
            "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, "
            "KOVETEL, ZARO, EV) values (16, 1, 3, 'P', '2024.02.29', 2, 0, 0, 0, 0, 2024)"));
        int n = 0;
        const auto measuredSave = [&] {
            if (kind != char(DeskWork::Kind::Voucher)) {
                DeskWork::save(DeskWork::Kind(kind), 1, ++n);
                return;
            }
            PztItem::Item it = voucher(100);
            it.pztId = 16;
            PztItem::save(it, 1, 1);
        };
        measuredSave(); // the engine's first reads of the tables
        const QMap<QString, qint64> before = tableReads();
        measuredSave();
        const QMap<QString, qint64> few = tableReads();
        for (int i = 0; i < 300; ++i)
            DeskWork::save(DeskWork::Kind(kind), 2, ++n);
        const QMap<QString, qint64> filled = tableReads();
        measuredSave();
        const QMap<QString, qint64> after = tableReads();
        const auto reads = [](const QMap<QString, qint64>& from, const QMap<QString, qint64>& to) {
            qint64 sum = 0;
            QStringList tables;
            for (auto it = to.begin(); it != to.end(); ++it) {
                const qint64 d = it.value() - from.value(it.key());
                sum += d;
                if (d > 0)
                    tables << QStringLiteral("%1 %2").arg(it.key()).arg(d);
            }
            return std::make_pair(sum, tables.join(QStringLiteral(", ")));
        };
        const auto [early, earlyTables] = reads(before, few);
        const auto [late, lateTables] = reads(filled, after);
        QVERIFY2(late <= early + 10, qPrintable(QStringLiteral("%1 rows read (%2), at first %3 (%4)")
                                                    .arg(late)
                                                    .arg(lateTables)
                                                    .arg(early)
                                                    .arg(earlyTables)));
    }

    // Two desks drawing voucher numbers from one range and adding items to one mixed voucher,
    // started together: they save at the same time, every save goes through, each number once
    // and none left out.
    void twoDesksDrawNumbersTogether()
    {
        if (!FirebirdServer::installed())
            QSKIP("no Firebird server installed");
        ServerDb sdb;
        QVERIFY2(sdb.ready, qPrintable(sdb.server.error()));
        const QList<DeskWork::Report> reports =
            DeskWork::runDesks(sdb.source(), 2,
                               {{DeskWork::Kind::Voucher, 40},
                                {DeskWork::Kind::Incoming, 20},
                                {DeskWork::Kind::MixedItem, 40}});
        QCOMPARE(reports.size(), 2);
        // Desks run one after the other would not overlap at all.
        const double overlap = DeskWork::overlapShare(reports);
        QVERIFY2(overlap > 0.5, qPrintable(QString::number(overlap)));
        for (const DeskWork::Report& r : reports) {
            QCOMPARE(r.refused, 0);
            QCOMPARE(r.saved, 100);
        }
        sdb.open();
        for (DeskWork::Kind k :
             {DeskWork::Kind::Voucher, DeskWork::Kind::Incoming, DeskWork::Kind::MixedItem}) {
            const DeskWork::Numbering n = DeskWork::numbering(k);
            QCOMPARE(n.rows, k == DeskWork::Kind::Incoming ? 40 : 80);
            QCOMPARE(n.duplicates, 0);
            QCOMPARE(n.gaps, 0);
        }
    }

    // Another desk's save holds the row a new document's number comes from (a cash voucher's:
    // its cash day, which every cash save locks first), and commits after a second: the save
    // waits for it and goes through on its first try, with the number after the other desk's.
    void numberRowHeldIsWaitedFor_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<int>("number");
        const QByteArray range("update BIZS set CURRENTID = CURRENTID + 1 where THAZID = 1 "
                               "and EV = 2024 and PRECODE = ");
        QTest::newRow("cash day") << int(DeskWork::Kind::Voucher)
                                  << QByteArray("update BNKSUM set NYITO = 0 where ID = 15")
                                  << "select max(PBIZ) from PZT" << 1;
        QTest::newRow("incoming invoice range") << int(DeskWork::Kind::Incoming) << range + "'S'"
                                                << "select max(BIZSZAM) from BESZLAF" << 100002;
        QTest::newRow("outgoing invoice range") << int(DeskWork::Kind::Outgoing) << range + "'K'"
                                                << "select max(BIZSZAM) from KISZLAF" << 2;
    }
    void numberRowHeldIsWaitedFor()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, held);
        QFETCH(QString, numbers);
        QFETCH(int, number);
        if (!FirebirdServer::installed())
            QSKIP("no Firebird server installed");
        ServerDb sdb(5);
        QVERIFY2(sdb.ready, qPrintable(sdb.server.error()));
        OtherDesk other;
        QVERIFY(other.hold(sdb.source(), held));
        other.releaseAfter(1, "commit");
        DeskWork::save(DeskWork::Kind(kind), 1, 1);
        QCOMPARE(SaveRetry::lastRun().attempts, 1);
        QVERIFY2(SaveRetry::lastRun().elapsedMs >= 500,
                 qPrintable(QString::number(SaveRetry::lastRun().elapsedMs)));
        QCOMPARE(count(numbers), number);
        QVERIFY(other.release());
    }

    // Another desk holds a row the save must change: a number draw, or a mixed voucher's
    // head (which the item's trigger also writes). The save waits the lock timeout once, then
    // tells it in Hungarian; its input is still there, and the save goes through later.
    void heldRowEndsInTheLockTimeoutMessage_data()
    {
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<QString>("table");
        QTest::newRow("number draw") << QByteArray("update BIZS set CURRENTID = CURRENTID + 1 "
                                                   "where THAZID = 1 and EV = 2024 and "
                                                   "PRECODE = 'PB'")
                                     << "PZT";
        QTest::newRow("voucher head")
            << QByteArray("update VEGYESF set MEGJ = 'Másik munkahely' where ID = 21")
            << "VEGYEST";
    }
    void heldRowEndsInTheLockTimeoutMessage()
    {
        QFETCH(QByteArray, held);
        QFETCH(QString, table);
        if (!FirebirdServer::installed())
            QSKIP("no Firebird server installed");
        ServerDb sdb(2);
        QVERIFY2(sdb.ready, qPrintable(sdb.server.error()));
        QCOMPARE(s().lockTimeout(), 2);
        OtherDesk other;
        QVERIFY(other.hold(sdb.source(), held));
        QElapsedTimer t;
        t.start();
        try {
            retrySave([&] { addItem(table, 1); });
            QFAIL("the save went through past a held row");
        } catch (const DbError& e) {
            QCOMPARE(e.userText(), lockTimeoutText(2));
        }
        QVERIFY2(qAbs(t.elapsed() - 2000) <= 1000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(other.release());
        retrySave([&] { addItem(table, 1); });
        QCOMPARE(rows(QStringLiteral("select TETEL, FT from %1").arg(table)),
                 QStringList{QStringLiteral("1|100")});
    }

    // A cash item waits for the day (another desk lets it go after 1.5 s), then for the
    // voucher range (held): the save still ends about the lock timeout after it began.
    void rowsHeldInTurnEndWithinTheLockTimeout()
    {
        if (!FirebirdServer::installed())
            QSKIP("no Firebird server installed");
        ServerDb sdb(2);
        QVERIFY2(sdb.ready, qPrintable(sdb.server.error()));
        OtherDesk day, range;
        QVERIFY(day.hold(sdb.source(), "update BNKSUM set NYITO = 0 where ID = 15"));
        QVERIFY(range.hold(sdb.source(), "update BIZS set CURRENTID = CURRENTID + 1 where "
                                         "THAZID = 1 and EV = 2024 and PRECODE = 'PB'"));
        day.releaseAfter(1.5);
        QElapsedTimer t;
        t.start();
        try {
            retrySave([&] { addItem(QStringLiteral("PZT"), 1); });
            QFAIL("the save went through past a held range");
        } catch (const DbError& e) {
            QCOMPARE(e.userText(), lockTimeoutText(2));
        }
        QVERIFY2(t.elapsed() <= 3000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(day.release());
        QVERIFY(range.release());
        retrySave([&] { addItem(QStringLiteral("PZT"), 1); });
        QCOMPARE(count(QStringLiteral("select count(*) from PZT")), 1);
    }

    // The server stops and starts again while a voucher is being typed: the save asks to
    // reconnect, the windows' data is read again, and the same input saves. A clerk who
    // leaves the question open past the lock timeout is told of the lost connection too, not
    // of another desk's save.
    void serverRestartIsSurvivedByReconnecting_data()
    {
        QTest::addColumn<int>("thinkMs");
        QTest::newRow("answered at once") << 0;
        QTest::newRow("answered after the lock timeout") << 2500;
    }
    void serverRestartIsSurvivedByReconnecting()
    {
        QFETCH(int, thinkMs);
        if (!FirebirdServer::installed())
            QSKIP("no Firebird server installed");
        ServerDb sdb(1);
        QVERIFY2(sdb.ready, qPrintable(sdb.server.error()));
        Session::setConnectionLostHandler(Reconnect::offer);
        Dialogs::setShowingHook([thinkMs](const QString& shown) {
            if (shown.startsWith(QStringLiteral("question: ")))
                QThread::msleep(thinkMs);
        });
        Dataset list;
        list.setSql(QStringLiteral("select ID from PZT"));
        list.open();
        QCOMPARE(list.rowCount(), 0);

        sdb.server.stop();
        QVERIFY(sdb.server.start());
        const PztItem::Item typed = voucher(1200);
        Dialogs::pushAnswer(true); // "Újrakapcsolódás"
        try {
            retrySave([&] { return PztItem::save(typed, 1, 1); });
            QFAIL("a save went through a broken connection");
        } catch (const DbError& e) {
            QCOMPARE(e.userText(), QString::fromUtf8(kConnectionRestored));
        }
        QCOMPARE(Dialogs::shown().size(), 1);
        QVERIFY(Dialogs::shown().first().startsWith(QStringLiteral("question: ") +
                                                    QString::fromUtf8(kConnectionLost)));
        QVERIFY(!s().connectionLost());
        retrySave([&] { return PztItem::save(typed, 1, 1); });
        QCoreApplication::processEvents(); // the windows' data is read again
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(rows(QStringLiteral("select FT from PZT")), QStringList{QStringLiteral("1200")});
    }
};

namespace
{

// The desks are this program started again: they do their work in place of the test.
int desksMain(int argc, char** argv)
{
    if (const int rc = DeskWork::runDeskIfAsked(argc, argv); rc >= 0)
        return rc;
    QApplication app(argc, argv);
    TstDesks t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

} // namespace

#include "tests/support/testmain.h"
ZB_TEST_CUSTOM_MAIN(TstDesks, desksMain)

#include "tst_desks.moc"
