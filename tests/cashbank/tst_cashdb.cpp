// Cash days and vouchers in the database: numbering from the ranges, the item triggers with
// the owners' ledger and the settlement entries, day totals and the re-chaining of balances.
#include "cashbank/pztday.h"
#include "cashbank/pztdesk.h"
#include "cashbank/pztitem.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QProcess>
#include <QTest>

#include <memory>

namespace
{

Session& s()
{
    return Session::conn();
}

// Condominium 1 (books from 2023.01.01) with the cash desks 6 (opening balance 50 000) and
// 7; receipt and payment ranges of 2023 and 2024; an owner of unit 10; legal titles with and
// without a cost type; an incoming invoice of 12 700 with its own settlement entry.
const char* const kRows[] = {
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) values (6, null, 'Házipénztár', 1)",
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) values (7, null, 'Kispénztár', 1)",
    "insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
    "values (900, 1, 'N', '2023.01.01', 6, 0, 50000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2023, 'P', 'PB', 1, 9999, 0)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'P', 'PB', 1, 9999, 0)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'P', 'PK', 1, 9999, 0)",
    "insert into KTGNTIP (ID, NEV, TIPUS) values (7, 'Bevételek', 2)",
    "insert into KTGNEM (ID, NEV, TIPUS) values (5, 'Közös költség', 7)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID) values (1, 'K1', 'Közös költség', 4, 5)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS) values (3, 'E', 'Egyéb', 6)",
    "insert into LAKOK (ID, NEV) values (100, 'Első Lakó')",
    "insert into BESZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, SZAMLASZAM, PARTNERID, ID, HBID, "
    "MPS, BRUTTOFT) values (2024, 1, 5, 5, 'INV-1', 3, 50, 50, 'B', 12700)",
};

int count(const QString& sql, const QVariantList& binds = {})
{
    return s().scalar(sql, binds).toInt();
}

// A new cash day's header as the header dialog fills it: proposed number and opening.
BnkStatement::Head newHead(int desk, const QDate& d)
{
    const BnkStatement::Proposal p = BnkStatement::propose(1, d.year(), desk, d);
    BnkStatement::Head h;
    h.bankId = desk;
    h.day = d;
    h.naplo = p.naplo;
    h.nyito = p.nyito;
    h.zaro = p.nyito;
    return h;
}

// A new cash day saved, then the re-chaining of its desk.
int day(int desk, const QDate& d)
{
    const int id = PztDay::insert(newHead(desk, d), 1);
    PztDay::rechain(desk, 0, 1);
    return id;
}

QString balances(int id)
{
    return rows(QStringLiteral("select NYITO, TARTOZIK, KOVETEL, ZARO from BNKSUM where ID = %1")
                    .arg(id))
        .join(',');
}

PztItem::Item item(int pztId, const QString& tk, double ft, int jogcim = 1, int pbiz = 0,
                   int tetel = 1)
{
    PztItem::Item it;
    it.pztId = pztId;
    it.pbiz = pbiz;
    it.tetel = tetel;
    it.tkjel = tk;
    it.ft = ft;
    it.jogcimId = jogcim;
    return it;
}

void asOwner(PztItem::Item& it)
{
    it.albId = 10;
    it.lakoId = 100;
    it.mps = QStringLiteral("A");
}

void asInvoice(PztItem::Item& it)
{
    it.partnerId = 3;
    it.szlaEv = 2024;
    it.szlaId = 5;
    it.mps = QStringLiteral("B");
}

// The stored item as the dialog sends it back for an edit.
PztItem::Item stored(PztItem::Item it, int id)
{
    it.id = id;
    const RowSet rs = s().select(
        QStringLiteral("select PBIZ, PONTID, KARTONID from PZT where ID = ?"), {id});
    it.pbiz = rs.value(0, QStringLiteral("PBIZ")).toInt();
    it.pontId = rs.value(0, QStringLiteral("PONTID")).toInt();
    it.kartonId = rs.value(0, QStringLiteral("KARTONID")).toInt();
    return it;
}

int pbizOf(int id)
{
    return count(QStringLiteral("select PBIZ from PZT where ID = ?"), {id});
}

QString group()
{
    return rows(QStringLiteral("select TFT, KFT, EGAL from PNTL where THAZID = 1 and "
                               "BIZSZAM = 5 and MPS = 'B' and EV = 2024"))
        .join(',');
}

// A second program on the same database (isql through the embedded engine) that stores a
// new receipt voucher of the day in a NO WAIT transaction; returns what it printed.
QString otherProgramSaves(const QString& dbPath, int pztId)
{
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), dbUser(), QStringLiteral("-q"),
                                           dbPath});
    if (!isql.waitForStarted())
        return QStringLiteral("no isql");
    const QString sql =
        QStringLiteral("set transaction no wait;\n"
                       "execute procedure PZTINSERT(0, 1, %1, 0, 1, 0, 0, 0, 0, 700, 'T', null, "
                       "'masik', 0, 0, 3, 0, 0, null, null, null, null, 'Más', 1, null, null, "
                       "null);\n"
                       "commit;\nquit;\n")
            .arg(pztId);
    isql.write(sql.toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(20000);
    return QString::fromUtf8(isql.readAll());
}

} // namespace

class TstCashDb : public QObject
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
        execAll({QStringLiteral(
            "insert into PONT (ID, EV, MPS, NJ, THAZID, BIZSZAM, HBBIZSZAM, HBEV, BIZID, "
            "BIZTET, PARTNERID, SZAMLASZAM, SZLATELJ, FT, TKJEL) values (700, 2024, 'B', 'S', "
            "1, 5, 5, 2024, 5, 0, 3, 'INV-1', '2024.01.20', 12700, 'K')")});
        switchOnTriggers(off);
    }
    void cleanup() { m_db.reset(); }

    // The proposal is the range's number + 1 for each side; the save draws the number, so a
    // stale proposal gives way to the next one; every desk shares the ranges; item numbers
    // follow the voucher's highest; no range, no number.
    void numbering()
    {
        const int d6 = day(6, QDate(2024, 2, 1));
        const int d7 = day(7, QDate(2024, 2, 1));
        QCOMPARE(PztItem::nextNumber(d6, 0, 0, false, 1, 2024), 1);
        QCOMPARE(PztItem::nextNumber(d6, 0, 0, true, 1, 2024), 1);
        const int a = PztItem::save(item(d6, QStringLiteral("T"), 100), 1, 1);
        QCOMPARE(pbizOf(a), 1);
        QCOMPARE(PztItem::nextNumber(d7, 0, 0, false, 1, 2024), 2);
        QCOMPARE(PztItem::nextNumber(d6, 0, 0, true, 1, 2024), 1);

        // Shown 2, but another voucher took it meanwhile.
        const int shown = PztItem::nextNumber(d6, 0, 0, false, 1, 2024);
        const int b = PztItem::save(item(d7, QStringLiteral("T"), 100), 1, 1);
        const int c = PztItem::save(item(d6, QStringLiteral("T"), 100), 1, 1);
        QCOMPARE(shown, 2);
        QCOMPARE(pbizOf(b), 2);
        QCOMPARE(pbizOf(c), 3);
        const int k = PztItem::save(item(d6, QStringLiteral("K"), 50), 1, 1);
        QCOMPARE(pbizOf(k), 1);

        QCOMPARE(PztItem::nextNumber(d6, 1, 0, false, 1, 2024), 2);
        PztItem::save(item(d6, QStringLiteral("T"), 5, 1, 1, 2), 1, 1);
        QCOMPARE(PztItem::nextNumber(d6, 1, 0, false, 1, 2024), 3);
        QCOMPARE(PztItem::nextNumber(d6, 1, 0, true, 1, 2024), 2);
        QCOMPARE(PztItem::nextNumber(0, 4, 0, false, 1, 2024), 1);
        QCOMPARE(PztItem::nextNumber(d6, 1, 7, false, 1, 2024), 7);
        QCOMPARE(rows(QStringLiteral("select NEV from PZTNEV where PZTID = %1 and PBIZ = 1 "
                                     "and TKJEL = 'T'").arg(d6)).size(),
                 1);

        // No range for the year.
        QCOMPARE(PztItem::nextNumber(d6, 0, 0, false, 1, 2025), -1);
        QCOMPARE(PztItem::checkVoucher(-1), QString::fromUtf8("Kötelező a Pénztárbizonylat megadása"));
    }

    // While one user's save holds a drawn number, another program is refused; a rollback
    // gives the number back, and the next save after a commit takes the next number.
    void twoConnectionsDrawDistinctNumbers()
    {
        const int d = day(6, QDate(2024, 2, 1));
        s().begin();
        const int mine = PztItem::save(item(d, QStringLiteral("T"), 100), 1, 1);
        QCOMPARE(pbizOf(mine), 1);
        const QString refused = otherProgramSaves(m_db->path(), d);
        s().rollback();
        QVERIFY2(refused.contains(QStringLiteral("SQLSTATE = 40001")), qPrintable(refused));
        QCOMPARE(count(QStringLiteral("select count(*) from PZT")), 0);

        const QString saved = otherProgramSaves(m_db->path(), d);
        QVERIFY2(!saved.contains(QStringLiteral("Statement failed")), qPrintable(saved));
        QCOMPARE(rows(QStringLiteral("select PBIZ, MEGJ from PZT")), QStringList{"1|masik"});
        const int next = PztItem::save(item(d, QStringLiteral("T"), 100), 1, 1);
        QCOMPARE(pbizOf(next), 2);
        QCOMPARE(count(QStringLiteral("select CURRENTID from BIZS where EV = 2024 and "
                                      "PRECODE = 'PB'")),
                 2);
    }

    // The cash movement stands reversed on the ledger: a receipt is the payer's credit, a
    // payment a debit; only an invoice payment has a settlement entry, on the opposite side.
    // The ledger text falls back to the legal title's name, then to the day number.
    void sides_data()
    {
        QTest::addColumn<QString>("tk");
        QTest::addColumn<QString>("payer");
        QTest::addColumn<QString>("megj");
        QTest::addColumn<int>("jogcim");
        QTest::addColumn<QString>("karton");
        QTest::addColumn<QString>("pont");
        QTest::newRow("receipt, owner") << "T" << "owner" << "befizetés" << 1
                                        << "0|100|10|100|0|befizetés|5|7|2" << "";
        QTest::newRow("payment, owner") << "K" << "owner" << "" << 1
                                        << "100|0|10|100|0|Közös költség|5|7|2" << "";
        QTest::newRow("receipt, no payer") << "T" << "none" << "" << 3
                                           << "0|100|0|0|0|Egyéb|<null>|<null>|<null>" << "";
        QTest::newRow("payment, no payer, no title") << "K" << "none" << "" << 0
                                                     << "100|0|0|0|0|1|<null>|<null>|<null>" << "";
        QTest::newRow("payment, invoice") << "K" << "invoice" << "" << 3
                                          << "100|0|0|0|3|Egyéb|<null>|<null>|<null>" << "T";
        QTest::newRow("receipt, invoice") << "T" << "invoice" << "" << 3
                                          << "0|100|0|0|3|Egyéb|<null>|<null>|<null>" << "K";
    }
    void sides()
    {
        QFETCH(QString, tk);
        QFETCH(QString, payer);
        QFETCH(QString, megj);
        QFETCH(int, jogcim);
        QFETCH(QString, karton);
        QFETCH(QString, pont);
        const int d = day(6, QDate(2024, 2, 1));
        PztItem::Item it = item(d, tk, 100, jogcim);
        it.megj = megj;
        if (payer == QLatin1String("owner"))
            asOwner(it);
        else if (payer == QLatin1String("invoice"))
            asInvoice(it);
        const int id = PztItem::save(it, 1, 1);
        QCOMPARE(rows(QStringLiteral("select K.TFT, K.KFT, K.ALBID, K.LAKOID, K.PARTNERID, K.MGJ, "
                                     "K.KTG, K.KTGCS, K.KTGFCS from PZT P join KARTON K on "
                                     "K.ID = P.KARTONID where P.ID = %1")
                          .arg(id)),
                 QStringList{karton});
        QCOMPARE(rows(QStringLiteral("select NJ, BIZSZAM, BIZSZ, BANKID, PARENT from KARTON "
                                     "where NJ = 'P'")),
                 QStringList{QStringLiteral("P|1|1-1/2024|%1|%2").arg(d).arg(id)});
        QCOMPARE(rows(QStringLiteral("select P.TKJEL from PONT P join PZT Z on Z.PONTID = P.ID "
                                     "where Z.ID = %1 and P.NJ = 'P'")
                          .arg(id))
                     .join(','),
                 pont);
        QCOMPARE(count(QStringLiteral("select count(*) from PONT where NJ = 'P'")),
                 pont.isEmpty() ? 0 : 1);

        // Written again unchanged: the same line and entry; voided and rewritten: nothing.
        PztItem::save(stored(it, id), 1, 1);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'P'")), 1);
        const QStringList before = rows(QStringLiteral("select * from KARTON where NJ = 'P'"));
        const QStringList pontBefore = rows(QStringLiteral("select * from PONT where NJ = 'P'"));
        execAll({QStringLiteral("update PZT set STORNO = 1 where ID = %1").arg(id),
                 QStringLiteral("update PZT set PLD = PLD + 2, FT = 999, SZLAID = 0 where ID = %1")
                     .arg(id)});
        QCOMPARE(rows(QStringLiteral("select * from KARTON where NJ = 'P'")), before);
        QCOMPARE(rows(QStringLiteral("select * from PONT where NJ = 'P'")), pontBefore);
    }

    // An invoice payment turned into an owner's payment, or into one without a payer, loses
    // its settlement entry in the same save; the invoice is open again.
    void itemMovedOffTheInvoice_data()
    {
        QTest::addColumn<bool>("toOwner");
        QTest::addColumn<QString>("karton");
        QTest::newRow("to an owner") << true << "10|100|0";
        QTest::newRow("to no payer") << false << "0|0|0";
    }
    void itemMovedOffTheInvoice()
    {
        QFETCH(bool, toOwner);
        QFETCH(QString, karton);
        const int d = day(6, QDate(2024, 2, 1));
        PztItem::Item it = item(d, QStringLiteral("K"), 12700, 3);
        asInvoice(it);
        const int id = PztItem::save(it, 1, 1);
        QCOMPARE(group(), QStringLiteral("12700|12700|0"));
        PztItem::Item changed = stored(item(d, QStringLiteral("K"), 12700, 3), id);
        QVERIFY(changed.pontId > 0);
        if (toOwner)
            asOwner(changed);
        PztItem::save(changed, 1, 1);
        QCOMPARE(count(QStringLiteral("select PONTID from PZT where ID = ?"), {id}), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from PONT where ID = ?"), {changed.pontId}),
                 0);
        QCOMPARE(group(), QStringLiteral("0|12700|-12700"));
        QCOMPARE(rows(QStringLiteral("select K.ALBID, K.LAKOID, K.PARTNERID from KARTON K "
                                     "where K.NJ = 'P'")),
                 QStringList{karton});

        // Deleting the item takes its ledger line.
        execAll({QStringLiteral("delete from PZT where ID = %1").arg(id)});
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'P'")), 0);
    }

    // Day totals leave voided items out; every save rolls the desk's later days forward,
    // from the last day of the year before and from the desk's opening balance.
    void rollForward()
    {
        const int d0 = day(6, QDate(2023, 12, 20));
        PztItem::save(item(d0, QStringLiteral("T"), 500), 1, 1);
        QCOMPARE(balances(d0), QStringLiteral("50000|500|0|50500"));
        const int d1 = day(6, QDate(2024, 2, 1));
        const int d2 = day(6, QDate(2024, 2, 5));
        const int d3 = day(6, QDate(2024, 3, 1));
        QCOMPARE(count(QStringLiteral("select BANKNAPLO from BNKSUM where ID = ?"), {d3}), 3);
        const int r = PztItem::save(item(d1, QStringLiteral("T"), 1000), 1, 1);
        PztItem::save(item(d2, QStringLiteral("K"), 300), 1, 1);
        QCOMPARE(balances(d1), QStringLiteral("50500|1000|0|51500"));
        QCOMPARE(balances(d2), QStringLiteral("51500|0|300|51200"));
        QCOMPARE(balances(d3), QStringLiteral("51200|0|0|51200"));

        PztItem::Item more = stored(item(d1, QStringLiteral("T"), 2000), r);
        PztItem::save(more, 1, 1);
        QCOMPARE(balances(d2), QStringLiteral("52500|0|300|52200"));
        QCOMPARE(balances(d3), QStringLiteral("52200|0|0|52200"));

        // A voided item no longer counts.
        execAll({QStringLiteral("update PZT set STORNO = 1 where ID = %1").arg(r)});
        const PztDay::Totals t = PztDay::itemTotals(d1);
        QCOMPARE(t.bevetel, 0.0);
        QCOMPARE(t.kiadas, 0.0);

        // A header moved to the other desk: its save re-chains both desks.
        BnkStatement::Head h;
        h.id = d2;
        h.bankId = 7;
        h.day = QDate(2024, 2, 5);
        h.naplo = 1;
        h.nyito = 52500;
        h.kovetel = 300;
        h.zaro = 52200;
        PztDay::insert(h, 1);
        QCOMPARE(balances(d2), QStringLiteral("0|0|300|-300"));
        QCOMPARE(balances(d3), QStringLiteral("52500|0|0|52500"));
    }

    // A header save re-chains its desk from the start of bookkeeping, so it watches every
    // closed day of the desk, however late the saved day. Desk 6's closed 02.01 (opening
    // 50 000, paid 45 000) closes at 5 000, its opening since lowered without its days rolled
    // on (as an opening saved from a later date left them). A new day after it, a later day
    // moved, a day moved onto or off the desk: refused where 02.01 would end below 0, naming
    // it (and its desk when the condominium has two), nothing changed; an opening that keeps
    // it at 0 rolls on to it.
    void closedDayBeforeTheSavedOne_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<double>("opening");
        QTest::addColumn<bool>("twoDesks");
        QTest::addColumn<QString>("refusal"); // empty: taken
        const auto refused = [](const char* desk) {
            return QString::fromUtf8("A pénztári nap nem menthető: a(z) 2024.02.01-i lezárt "
                                     "pénztári nap%1 záró pénzkészlete -5 000,00 Ft lenne. A "
                                     "pénztárban nem lehet 0 Ft-nál kevesebb pénz: ellenőrizze "
                                     "a napig rögzített bevételeket és kiadásokat.")
                .arg(QString::fromUtf8(desk));
        };
        const QString named = refused(" (Házipénztár)");
        QTest::newRow("new day after it") << "new" << 40000.0 << true << named;
        QTest::newRow("new day after it, one desk") << "new" << 40000.0 << false << refused("");
        QTest::newRow("later day moved to another date") << "date" << 40000.0 << true << named;
        QTest::newRow("other desk's day moved onto it") << "onto" << 40000.0 << true << named;
        QTest::newRow("later day moved off to the other desk") << "off" << 40000.0 << true << named;
        QTest::newRow("new day, the closed day kept at 0") << "new" << 45000.0 << true << "";
    }
    void closedDayBeforeTheSavedOne()
    {
        QFETCH(QString, road);
        QFETCH(double, opening);
        QFETCH(bool, twoDesks);
        QFETCH(QString, refusal);
        if (!twoDesks)
            execAll({QStringLiteral("delete from SAJAT_BANKOK where ID = 7")});
        const int closed = day(6, QDate(2024, 2, 1));
        PztItem::save(item(closed, QStringLiteral("K"), 45000), 1, 1);
        PztDesk::closeOrReopen(closed, false);
        const int later = day(6, QDate(2024, 3, 1));
        const int other = twoDesks ? day(7, QDate(2024, 3, 1)) : 0;
        execAll({QStringLiteral("update KARTON set KFT = %1 where ID = 900").arg(opening)});
        BnkStatement::Head h;
        if (road == QLatin1String("new"))
            h = newHead(6, QDate(2024, 4, 1));
        else if (road == QLatin1String("date"))
            h = {.id = later, .bankId = 6, .day = QDate(2024, 3, 5), .naplo = 2,
                 .nyito = 5000, .zaro = 5000};
        else if (road == QLatin1String("onto"))
            h = {.id = other, .bankId = 6, .day = QDate(2024, 3, 5), .naplo = 3};
        else
            h = {.id = later, .bankId = 7, .day = QDate(2024, 3, 5), .naplo = 2};
        const QString days =
            QStringLiteral("select ID, BANKID, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
                           "ZARO, ZART from BNKSUM order by ID");
        const QStringList before = rows(days);
        QCOMPARE(refusedText([&] { PztDay::insert(h, 1); }), refusal);
        if (refusal.isEmpty())
            QCOMPARE(balances(closed), QStringLiteral("45000|0|45000|0"));
        else
            QCOMPARE(rows(days), before);
    }

    // One cash day per desk and date; another desk may have one that day.
    void oneDayPerDesk()
    {
        const int d = day(6, QDate(2024, 2, 1));
        QVERIFY(PztDay::dayTaken(1, 2024, 6, QDate(2024, 2, 1), 0));
        QVERIFY(!PztDay::dayTaken(1, 2024, 6, QDate(2024, 2, 1), d));
        QVERIFY(!PztDay::dayTaken(1, 2024, 7, QDate(2024, 2, 1), 0));
        QCOMPARE(PztDay::checkDay(QDate(2022, 5, 1), QDate(2023, 1, 1), 2024),
                 QString::fromUtf8("A dátum nem lehet kisebb a könyvelés kezdő dátumánál "
                                   "(Társasház adatlap)"));
        QCOMPARE(PztDay::checkDay(QDate(2023, 5, 1), QDate(2023, 1, 1), 2024),
                 QString::fromUtf8("A dátum csak a választott tárgyébe eshet!"));
        QCOMPARE(PztDay::checkDay(QDate(2024, 5, 1), QDate(2023, 1, 1), 2024), QString());
    }

    // A voucher number counts once however many items it has; voided vouchers and every
    // desk count; days outside the dates do not.
    void voucherCounts()
    {
        const int d6 = day(6, QDate(2024, 2, 1));
        const int d7 = day(7, QDate(2024, 2, 3));
        const int late = day(6, QDate(2024, 4, 1));
        PztItem::save(item(d6, QStringLiteral("T"), 1), 1, 1);
        PztItem::save(item(d6, QStringLiteral("T"), 1, 1, 1, 2), 1, 1);
        PztItem::save(item(d6, QStringLiteral("T"), 1), 1, 1);
        const int voided = PztItem::save(item(d7, QStringLiteral("T"), 1), 1, 1);
        execAll({QStringLiteral("update PZT set STORNO = 1 where ID = %1").arg(voided)});
        PztItem::save(item(d7, QStringLiteral("K"), 1), 1, 1);
        PztItem::save(item(late, QStringLiteral("K"), 1), 1, 1);
        const QVariantMap r = s().callProc(QStringLiteral("PZT_BIZDB"),
                                         {{QStringLiteral("THAZID"), 1},
                                          {QStringLiteral("EV"), 2024},
                                          {QStringLiteral("TOL"), QDate(2024, 1, 1)},
                                          {QStringLiteral("IG"), QDate(2024, 3, 31)}});
        QCOMPARE(r.value(QStringLiteral("TDB")).toInt(), 3);
        QCOMPARE(r.value(QStringLiteral("KDB")).toInt(), 1);
    }

    // VAT figures at a rate, unrounded; the gross comes from the net or the net from it.
    void vat_data()
    {
        QTest::addColumn<bool>("fromGross");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("netto");
        QTest::addColumn<double>("afa");
        QTest::addColumn<double>("brutto");
        QTest::newRow("gross at 27") << true << 1270.0 << 27.0 << 1000.0 << 270.0 << 1270.0;
        QTest::newRow("gross, not round") << true << 1000.0 << 27.0 << 1000.0 / 1.27
                                          << 1000.0 - 1000.0 / 1.27 << 1000.0;
        QTest::newRow("net at 5") << false << 1000.0 << 5.0 << 1000.0 << 50.0 << 1050.0;
        QTest::newRow("net at 0") << false << 99.99 << 0.0 << 99.99 << 0.0 << 99.99;
        QTest::newRow("gross 0") << true << 0.0 << 27.0 << 0.0 << 0.0 << 0.0;
    }
    void vat()
    {
        QFETCH(bool, fromGross);
        QFETCH(double, amount);
        QFETCH(double, rate);
        QFETCH(double, netto);
        QFETCH(double, afa);
        QFETCH(double, brutto);
        const PztItem::Vat v =
            fromGross ? PztItem::fromGross(amount, rate) : PztItem::fromNet(amount, rate);
        QCOMPARE(v.netto, netto);
        QCOMPARE(v.afa, afa);
        QCOMPARE(v.brutto, brutto);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstCashDb)
#include "tst_cashdb.moc"
