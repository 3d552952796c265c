// A posting's shares add up to the amount they split: invoices, the month's charges and meter
// readings split by titles' rules of halves and thirds post documents whose debit equals their
// credit to the fillér, every line whole fillér; a document a fillér off is refused, whatever
// its size.
#include "core/session.h"
#include "documents/beszla.h"
#include "documents/frmkiszla.h"
#include "register/eloirkonyv.h"
#include "register/meroora.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QDate>
#include <QTest>

#include <cmath>

namespace
{

Session& s()
{
    return Session::conn();
}

// Condominium 1 in double entry, 2 in single entry. Titles: 403 halves (debit 5211 100 %,
// credit 454 and 455 50 % each), 406 thirds (debit 311 100 %, credit 911, 912, 913 33,33 /
// 33,33 / 33,34 %), 408 a credit of 99,9999 % (debit 311, credit 911), 407 halves on the
// journal-ledger rows 20 (debit) and 21, 22 (credit). Unit 11 changes hands at the end of
// 9 March 2025: person 102 up to the 9th by title 406, 101 from the 10th by title 403, 10 000
// a month each. Units 11 and 12 have a meter each charged by title 406. Partner 3; the
// ranges of 2025.
const char* const kRows[] = {
    "insert into LAKOK (ID, NEV) values (101, 'Kovács Anna')",
    "insert into LAKOK (ID, NEV) values (102, 'Nagy Béla')",
    "insert into LAKOK (ID, NEV) values (103, 'Tóth Cecília')",
    "insert into PARTNEREK (ID, KOD, NEV) values (3, 'SZ', 'Szolgáltató Kft.')",
    "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (20, 20, 'Bank', 'Bank', 1, "
    "'T')",
    "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (21, 21, 'Víz', 'Víz', 2, 'K')",
    "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (22, 22, 'Lift', 'Lift', 3, "
    "'K')",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, "
    "SZAZ3) values (403, 'FEL', 'Felezett', 1, 'T', 5211, 100, 'K', 454, 50, 'K', 455, 50)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, "
    "SZAZ3, TK4, FKV4, SZAZ4) values (406, 'VIZ', 'Vízdíj', 1, 'T', 311, 100, 'K', 911, 33.33, "
    "'K', 912, 33.33, 'K', 913, 33.34)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "values (408, 'CSO', 'Csonka', 1, 'T', 311, 100, 'K', 911, 99.9999)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, "
    "SZAZ3) values (407, 'EGY', 'Egyszeres', 1, 'T', 20, 100, 'K', 21, 50, 'K', 22, 50)",
    "insert into ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, DIJFIZETO, "
    "MEGJELENITENDO, AKTIV, NEV, JOGSTART) values (1, 1, 11, 102, 1, 1, 1, 0, 'x', '2025.01.01')",
    "insert into JOGVEG (ID, ALBID, LAKOID, JOGEND, ALKID) values (1001, 11, 102, '2025.03.09', 1)",
    "insert into ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, DIJFIZETO, "
    "MEGJELENITENDO, AKTIV, NEV, JOGSTART) values (2, 1, 11, 101, 1, 1, 1, 1, 'x', '2025.03.10')",
    "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, TOL, IG, "
    "MODOSITVA, PARENT_ID) values (1, 1, 11, 101, 403, 10000, 1, '2025.01.01', '2025.12.31', 0, 0)",
    "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, TOL, IG, "
    "MODOSITVA, PARENT_ID) values (2, 1, 11, 102, 406, 10000, 1, '2025.01.01', '2025.12.31', 0, 0)",
    "insert into ORATIP (ID, NEV, UNIT, DIJTIP) values (1, 'Hidegvíz', 'm3', 5)",
    "insert into ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, DIJTIP_ID, GYSZ, DATUM, "
    "ORAALLAS, ELSZAMOLAS, JOGCIMID) values (1, 1, 11, 101, 1, 5, 'V-001', '2024.12.31', 0, 1, "
    "406)",
    "insert into ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, DIJTIP_ID, GYSZ, DATUM, "
    "ORAALLAS, ELSZAMOLAS, JOGCIMID) values (2, 1, 12, 103, 1, 5, 'V-002', '2024.12.31', 0, 1, "
    "406)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2025, 'S', 'S', 100000, 199999, 100000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (2, 2025, 'S', 'S', 100000, 199999, 100000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2025, 'K', 'K', 0, 199999, 0)",
};

void setUp()
{
    Condo(1, QStringLiteral("Kettős ház"))
        .kod(QStringLiteral("T1"))
        .fkvTipus(1)
        .booksFrom({2025, 1, 1})
        .unit(Unit(11).nev(QStringLiteral("A")).albszam(QStringLiteral("1")).lako(101))
        .unit(Unit(12).nev(QStringLiteral("B")).albszam(QStringLiteral("2")).lako(103))
        .insert();
    Condo(2, QStringLiteral("Egyszeres ház"))
        .kod(QStringLiteral("T2"))
        .fkvTipus(0)
        .booksFrom({2025, 1, 1})
        .insert();
    runFixture(kRows);
    chartAccounts({311, 911, 912, 913, 5211, 454, 455});
}

QVariantMap call(const QString& proc, const QVariantMap& in)
{
    Transaction tr;
    const QVariantMap out = s().callProc(proc, in);
    tr.commit();
    return out;
}

const QDate kDay(2025, 3, 20);

// An incoming invoice of one item of the gross under the title, posted from the window.
void incomingInvoice(int thaz, int fkvTip, int title, double gross)
{
    Beszla::Head h;
    h.szamlaszam = QStringLiteral("SZ-1");
    h.szlatelj = h.szlakelt = kDay;
    h.fizhat = kDay.addDays(8);
    h.partnerId = 3;
    h.netto = h.brutto = gross;
    const qint64 biz = Beszla::saveHead(h, thaz, 2025, fkvTip);
    Beszla::Item it;
    it.thazId = thaz;
    it.ev = 2025;
    it.bizszam = biz;
    it.tetel = 1;
    it.jogcimId = title;
    it.netto = it.brutto = gross;
    it.mennyiseg = 1;
    it.me = QStringLiteral("db");
    it.egysegar = gross;
    Beszla::saveItem(it);
    Beszla::post(0, 2025, biz, thaz, fkvTip, kDay);
}

// An outgoing invoice of one VAT-free item, posted from the window.
void outgoingInvoice(int title, double gross)
{
    const int biz = call(QStringLiteral("KISZLAF_INSERT"),
                         {{"BIZSZAM", 0},     {"HBBIZSZAM", 0},   {"SZAMLASZAM", QString()},
                          {"SZLAKELT", kDay}, {"SZLATELJ", kDay}, {"FIZHAT", kDay.addDays(8)},
                          {"FM", 1},          {"PARTNERID", 3},   {"NETTOFT", 0},
                          {"AFAFT", 0},       {"BRUTTOFT", 0},    {"MGJ", QString()},
                          {"PONTID", 0},      {"THAZID", 1},      {"FKVTIP", 1},
                          {"STORNO", 0},      {"STORNOZVA", 0},   {"NAP", 8},
                          {"BNK", 0},         {"EV", 2025}})
                        .value("NEWID")
                        .toInt();
    call(QStringLiteral("KISZLAT_INSERT"),
         {{"THAZID", 1},       {"EV", 2025},        {"BIZSZAM", biz},   {"TETEL", 1},
          {"JOGCIMID", title}, {"AFAID", 0},        {"AFAKULCS", 0},    {"AR", gross},
          {"DB", 1},           {"ME", "db"},        {"SZJ", QString()}, {"MGJ", QString()},
          {"ID", 0},           {"KARTONID", 0},     {"FKVTIP", 1},      {"SZT", QVariant()},
          {"SOR1", "Bérlet"},  {"SOR2", QString()}, {"KTGH", 0},        {"AFAJEL", ""}});
    KiszlaWin::post(0, biz, 1, 2025, 1, kDay);
}

// The month's charges of March 2025, built and posted.
void charges()
{
    EloirKonyv::buildMonth(1, 1, EloirKonyv::firstDayOf(QStringLiteral("202503")),
                           EloirKonyv::lastDayOf(QStringLiteral("202503")));
    EloirKonyv::post(
        EloirKonyv::month(s().scalar(QStringLiteral("select ID from ALB_ELOIR_THO")).toInt()), 1);
}

// Readings of 0,37 at the unit price (123,45: 45,68 each) on the meters, posted as the month
// of March.
void meterReadings(const QList<int>& meters, double egysegar = 123.45)
{
    for (const int meter : meters) {
        Mero::AlbReading r;
        r.meterId = meter;
        r.thazId = 1;
        r.utallas = 0;
        r.allas = 0.37;
        r.egysegar = egysegar;
        r.leolv = QDate(2025, 3, 5);
        r.rogzit = QDate(2025, 3, 10);
        Mero::saveAlbReading(r);
    }
    Mero::postMonth(1, 1, QStringLiteral("202503"), QDate(2025, 3, 31), QDate(2025, 3, 10));
}

// The amount in fillér, and whether it is a whole one.
qint64 filler(double ft)
{
    return std::llround(ft * 100);
}

bool whole(double ft)
{
    return std::abs(ft * 100 - double(filler(ft))) < 1e-6;
}

} // namespace

class TstPostingShares : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // Each road posts one document; its lines as "account|side|amount" in the order of the
    // accounts, the month's posted total where it has one.
    void sharesAddUp_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("incoming 333,33 halved")
            << "incoming" << QStringList{"454|K|166.66", "455|K|166.67", "5211|T|333.33"};
        QTest::newRow("incoming 12 345,67 halved")
            << "incoming big" << QStringList{"454|K|6172.84", "455|K|6172.83", "5211|T|12345.67"};
        QTest::newRow("single entry 333,33 halved")
            << "single entry" << QStringList{"20|T|333.33", "21|K|166.66", "22|K|166.67"};
        QTest::newRow("outgoing 1 001 in thirds")
            << "outgoing"
            << QStringList{"311|T|1001.00", "911|K|333.63", "912|K|333.64", "913|K|333.73"};
        // 7 096,77 halved and 2 903,23 in thirds in one document.
        QTest::newRow("pro-rated charges of two titles")
            << "charges"
            << QStringList{"311|T|2903.23", "454|K|3548.39", "455|K|3548.38", "911|K|967.65",
                           "912|K|967.64",  "913|K|967.94",  "5211|T|7096.77"};
        QTest::newRow("one meter reading of 45,68 in thirds")
            << "one reading"
            << QStringList{"311|T|45.68", "911|K|15.23", "912|K|15.22", "913|K|15.23"};
        QTest::newRow("two meter readings of 45,68 in thirds")
            << "two readings"
            << QStringList{"311|T|45.68", "311|T|45.68", "911|K|15.23", "911|K|15.23",
                           "912|K|15.22", "912|K|15.22", "913|K|15.23", "913|K|15.23"};
        // Thirds of 45,68 give the same lines in whatever order the rules are taken; halves of
        // 45,67 (0,37 at 123,43) give the odd fillér to the account taken first.
        QTest::newRow("one meter reading of 45,67 halved")
            << "one reading halved" << QStringList{"454|K|22.84", "455|K|22.83", "5211|T|45.67"};
    }
    void sharesAddUp()
    {
        QFETCH(QString, road);
        QFETCH(QStringList, lines);
        TestDb db;
        setUp();
        // A posting refused fails this row only.
        const QString refused = refusedText([&] {
            if (road == QLatin1String("incoming"))
                incomingInvoice(1, 1, 403, 333.33);
            else if (road == QLatin1String("incoming big"))
                incomingInvoice(1, 1, 403, 12345.67);
            else if (road == QLatin1String("single entry"))
                incomingInvoice(2, 0, 407, 333.33);
            else if (road == QLatin1String("outgoing"))
                outgoingInvoice(406, 1001);
            else if (road == QLatin1String("charges"))
                charges();
            else if (road == QLatin1String("one reading"))
                meterReadings({1});
            else if (road == QLatin1String("one reading halved")) {
                execAll({QStringLiteral("update ALB_ORAK set JOGCIMID = 403 where ID = 1")});
                meterReadings({1}, 123.43);
            } else {
                meterReadings({1, 2});
            }
        });
        QVERIFY2(refused.isEmpty(), qPrintable(refused));

        const RowSet docs = s().select(QStringLiteral("select FKVBIZ, sum(TFT), sum(KFT) "
                                                      "from FKVKARTON group by FKVBIZ"));
        QCOMPARE(docs.size(), 1);
        QCOMPARE(filler(docs.rows[0][1].toDouble()), filler(docs.rows[0][2].toDouble()));
        QStringList got;
        for (const QVariantList& r :
             s().select(QStringLiteral("select FKVID, TKJEL, FT from FKVKARTON "
                                       "order by FKVID, TKJEL, ID"))
                 .rows) {
            QVERIFY2(whole(r[2].toDouble()), qPrintable(QString::number(r[2].toDouble(), 'g', 17)));
            got << QStringLiteral("%1|%2|%3")
                       .arg(r[0].toString(), r[1].toString(),
                            QString::number(r[2].toDouble(), 'f', 2));
        }
        QCOMPARE(got, lines);
        // Posted exactly once: the lines above sum to the same amount on each side.
        QVERIFY(std::abs(docs.rows[0][1].toDouble() - docs.rows[0][2].toDouble()) < 1e-6);
    }

    // The meter month's posted total is the amount posted once, not debit and credit added.
    void meterMonthShowsTheAmountOnce_data()
    {
        QTest::addColumn<QList<int>>("meters");
        QTest::addColumn<QString>("total");
        QTest::newRow("one reading") << QList<int>{1} << "45.68";
        QTest::newRow("two readings") << QList<int>{1, 2} << "91.36";
    }
    void meterMonthShowsTheAmountOnce()
    {
        QFETCH(QList<int>, meters);
        QFETCH(QString, total);
        TestDb db;
        setUp();
        meterReadings(meters);
        QCOMPARE(rows(QStringLiteral("select KONYVELT, FT from ALB_ORAALLAS_THO")),
                 QStringList{QStringLiteral("1|") + total});
    }

    // A title whose credit is 99,9999 % leaves a document of 10 000 a fillér short: refused
    // in either kind of books, nothing posted, the invoice still open.
    void documentAFillerOffIsRefused()
    {
        TestDb db;
        setUp();
        execAll({QStringLiteral("update JOGCIM set TK1 = 'T', FKV1 = 20, SZAZ1 = 100, "
                                "TK2 = 'K', FKV2 = 21, SZAZ2 = 99.9999, FKV3 = 0 where ID = 407")});
        QCOMPARE(
            refusedText([] { incomingInvoice(1, 1, 408, 10000); }),
            QStringLiteral("A bizonylat nem könyvelhető: a(z) \"CSO Csonka\" jogcím könyvelési "
                           "tételei nem egyenlegesek (tartozik 10 000,00, követel 9 999,99). "
                           "A jogcím könyvelési rovatai javíthatók: Kódtárak / Jogcímek / "
                           "Jogcímek."));
        QCOMPARE(refusedText([] { incomingInvoice(2, 0, 407, 10000); }),
                 QStringLiteral("A bizonylat nem könyvelhető: a könyvelési tételei nem "
                                "egyenlegesek (tartozik 10 000,00, követel 9 999,99), ezért "
                                "semmi sem került a könyvekbe."));
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVKARTON")), QStringList{"0"});
        QCOMPARE(rows(QStringLiteral("select THAZID, KONYVELT from BESZLAF order by THAZID")),
                 (QStringList{"1|0", "2|0"}));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstPostingShares)
#include "tst_postingshares.moc"
