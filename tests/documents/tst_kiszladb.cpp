// Outgoing invoices in the database: numbers from the year's range, the item amounts the
// editor shows and the database stores, storno copies, the buyer's ledger lines, the
// settlement groups, the copy counter and posting by the legal titles' rules.
#include "core/dberror.h"
#include "core/session.h"
#include "documents/kiszla.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QDate>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

// Every helper below reaches the database through the connection that Session::conn returns.
Session& s()
{
    return Session::conn();
}

// Condominium 1 in double entry; buyers 3 and 4; the outgoing range of 2024 (its current
// number set by the tests); legal titles: 1 with two rules of 100 % (debit 311, credit 911),
// 3 without rules.
const char* const kRows[] = {
    "insert into PARTNEREK (ID, KOD, NEV) values (3, 'V1', 'Bérlő Kft')",
    "insert into PARTNEREK (ID, KOD, NEV) values (4, 'V2', 'Reklám Bt')",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'K', 'K', 0, 199999, 0)",
    "insert into KTGNTIP (ID, NEV, TIPUS) values (7, 'Bevételek', 2)",
    "insert into KTGNEM (ID, NEV, TIPUS) values (5, 'Bérleti díj', 7)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "values (1, 'BER', 'Bérleti díj', 5, 5, 'T', 311, 100, 'K', 911, 100)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS) values (3, 'EGY', 'Egyéb', 5)",
};

// Runs one stored procedure in its own transaction and commits before returning the output map, so
// each step is committed before the next query reads the tables. A DbError thrown by the procedure
// leaves before the commit, and refusal() reads that error.
QVariantMap call(const QString& proc, const QVariantMap& in)
{
    Transaction tr;
    const QVariantMap out = s().callProc(proc, in);
    tr.commit();
    return out;
}

// Builds the parameters the editor sends for a head. BIZSZAM 0 asks for a new number. Issue and
// completion dates both take telj, and the due date is eight days later to match NAP 8, so
// 2024-03-10 gives 2024-03-18. Every total starts at 0, and the items' triggers fill them in.
QVariantMap headIn(int biz, int partner, const QDate& telj)
{
    return {{"BIZSZAM", biz},         {"HBBIZSZAM", 0},        {"SZAMLASZAM", QString()},
            {"SZLAKELT", telj},       {"SZLATELJ", telj},      {"FIZHAT", telj.addDays(8)},
            {"FM", 1},                {"PARTNERID", partner},  {"NETTOFT", 0},
            {"AFAFT", 0},             {"BRUTTOFT", 0},         {"MGJ", QString()},
            {"PONTID", 0},            {"THAZID", 1},           {"FKVTIP", 1},
            {"STORNO", 0},            {"STORNOZVA", 0},        {"NAP", 8},
            {"BNK", 0},               {"EV", 2024}};
}

// A new head as the editor saves it; returns its number.
int newHead(int partner = 3, const QDate& telj = QDate(2024, 3, 10))
{
    // NEWID is the head's number (BIZSZAM), not its ID; the tests pass it to headId when they need
    // the ID.
    return call(QStringLiteral("KISZLAF_INSERT"), headIn(0, partner, telj)).value("NEWID").toInt();
}

// With id 0 this inserts an item at position tetel of head biz. With an existing item's ID it
// changes that item, as itemsAndLines does. The VAT rate defaults to 27, and the item's ID comes
// back.
int item(int biz, int tetel, int jogcim, double db, double ar, double kulcs = 27, int id = 0)
{
    return call(QStringLiteral("KISZLAT_INSERT"),
                {{"THAZID", 1},      {"EV", 2024},       {"BIZSZAM", biz},   {"TETEL", tetel},
                 {"JOGCIMID", jogcim}, {"AFAID", 1},     {"AFAKULCS", kulcs}, {"AR", ar},
                 {"DB", db},         {"ME", "db"},       {"SZJ", QString()}, {"MGJ", QString()},
                 {"ID", id},         {"KARTONID", 0},    {"FKVTIP", 1},      {"SZT", QVariant()},
                 {"SOR1", "Bérleti díj"}, {"SOR2", QString()}, {"KTGH", 0}, {"AFAJEL", "27"}})
        .value("NEWID")
        .toInt();
}

// Finds a head's ID from its number within condominium 1 and 2024. Storno and head changes pass
// this ID in HBBIZSZAM.
int headId(int biz)
{
    return s()
        .scalar(QStringLiteral("select ID from KISZLAF where THAZID = 1 and EV = 2024 and "
                               "BIZSZAM = ?"),
                {biz})
        .toInt();
}

// Asks the database to reverse invoice biz. BIZSZAM 0 requests a fresh number, and HBBIZSZAM
// carries the reversed invoice's ID. When bizdatum is null the storno is dated with day
// (stornoLifeCycle); when given, it becomes the document date (paidInvoiceStorno). Returns the
// storno's number.
int storno(int biz, const QDate& day, const QVariant& bizdatum = QVariant())
{
    return call(QStringLiteral("KISZLA_STORNO"),
                {{"THAZID", 1}, {"EV", 2024}, {"BIZSZAM", 0}, {"HBBIZSZAM", headId(biz)},
                 {"SZAMLASZAM", QString()}, {"BIZDATUM", bizdatum}, {"SZLAKELT", day},
                 {"SZLATELJ", day}, {"FIZHAT", day.addDays(8)}, {"FM", 1}, {"NAP", 8},
                 {"MGJ", "K-000001/2024 számú számla Stornó"}})
        .value("NEWID")
        .toInt();
}

// Deletes a head by its number; the procedure may refuse with a DbError.
void deleteHead(int biz)
{
    call(QStringLiteral("KISZLAF_DELETE"), {{"THAZID", 1}, {"EV", 2024}, {"BIZSZAM", biz}});
}

// Returns the name of the DbError that f throws, or an empty string when f succeeds. The tests
// compare this name with the refusal they expect.
QString refusal(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DbError& e) {
        return e.exceptionName();
    }
    return {};
}

// The invoice of two items of title 1: 3 x 1 000 and 1 x 500 at 27 %.
int invoice4445(int partner = 3)
{
    const int biz = newHead(partner);
    item(biz, 1, 1, 3, 1000);
    // Net 3000 + 810 VAT = 3810 and 500 + 135 = 635, so the head totals 3500 net, 945 VAT and 4445
    // gross.
    item(biz, 2, 1, 1, 500);
    return biz;
}

// A payment received for the invoice, as a bank item writes it: a credit in its group.
int pay(int biz, double ft)
{
    // Draws the row's ID from PONT_ID_GEN, the same generator that numbers the PONT rows.
    const int id = s().scalar(QStringLiteral("select gen_id(PONT_ID_GEN, 1) from rdb$database"))
                       .toInt();
    // A credit ('K') of ft for partner 3 whose HBBIZSZAM equals biz. That puts it in the invoice's
    // settlement group, and group() then counts it on the credit side.
    execAll({QStringLiteral("insert into PONT (ID, MPS, NJ, EV, BIZSZAM, HBBIZSZAM, HBEV, "
                            "PARTNERID, FT, TKJEL, THAZID, SZAMLASZAM, SZLATELJ, BIZID, BIZTET, "
                            "FKVTIP) values (%1, 'K', 'B', 2024, %2, %2, 2024, 3, %3, 'K', 1, "
                            "'K-000001/2024', '2024.04.01', 9, 1, 1)")
                 .arg(id)
                 .arg(biz)
                 .arg(ft)});
    return id;
}

// "TFT|KFT|EGAL" of an outgoing invoice's settlement group.
QString group(int biz)
{
    // rows() gives one "a|b|c" string per row, and a single group reads like "4445|0|4445". In
    // every case the tests expect, EGAL is TFT minus KFT.
    return rows(QStringLiteral("select TFT, KFT, EGAL from PNTL where THAZID = 1 and MPS = 'K' "
                               "and BIZSZAM = %1 and EV = 2024")
                    .arg(biz))
        .join(QLatin1Char(','));
}

// The range's last number handed out, as text: "0" on the fresh fixture range and "1" after the
// first invoice.
QString currentId()
{
    return s()
        .scalar(QStringLiteral("select CURRENTID from BIZS where THAZID = 1 and EV = 2024 and "
                               "TIPUS = 'K' and PRECODE = 'K'"))
        .toString();
}

// Changes every BIZS row of type 'K'; the fixture has exactly one. The next head then gets id + 1.
void setCurrentId(int id)
{
    execAll({QStringLiteral("update BIZS set CURRENTID = %1 where TIPUS = 'K'").arg(id)});
}

} // namespace

// Each test runs on a new TestDb built in init and released in cleanup, so no rows, numbers or
// counters carry over between tests or data rows.
class TstKiszlaDb : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // The house is inserted before kRows, whose rows use THAZID 1. chartAccounts adds 311 and
        // 911, the accounts that title 1's rules post to.
        m_db = std::make_unique<TestDb>();
        Condo::testHouse().insert();
        runFixture(kRows);
        chartAccounts({311, 911});
    }
    // Destroying the TestDb before the next init gives each test its own database.
    void cleanup() { m_db.reset(); }

    // The amounts the editor shows are the ones the item's trigger stores.
    void itemAmounts_data()
    {
        QTest::addColumn<double>("db");
        QTest::addColumn<double>("ar");
        QTest::addColumn<double>("kulcs");
        QTest::addColumn<QString>("amounts");
        // 3 x 1234.5 = 3703.5 net, rounded to the even 3704; VAT 1000; gross 3704 + 1000 = 4704.
        QTest::newRow("3 x 1234.5 at 27 %") << 3.0 << 1234.5 << 27.0 << "3704|1000|4704";
        // Halves go to the even neighbour: 12.5 becomes 12 here and 13.5 becomes 14 in the next
        // row.
        QTest::newRow("half down to even") << 1.0 << 12.5 << 0.0 << "12|0|12";
        QTest::newRow("half up to even") << 1.0 << 13.5 << 0.0 << "14|0|14";
        // 5 % of 50 is 2.5, rounded to the even 2, so the gross is 52.
        QTest::newRow("VAT half to even") << 1.0 << 50.0 << 5.0 << "50|2|52";
        // The negated rows are the storno copies of invoice4445's items: -3000 - 810 = -3810 and
        // -500 - 135 = -635.
        QTest::newRow("storno 3 x 1000") << -3.0 << 1000.0 << 27.0 << "-3000|-810|-3810";
        QTest::newRow("storno 1 x 500") << -1.0 << 500.0 << 27.0 << "-500|-135|-635";
        // Negative halves also go to even: -12.5 becomes -12, not -13.
        QTest::newRow("negative half to even") << -1.0 << 12.5 << 0.0 << "-12|0|-12";
        // 7 x 0.1 = 0.7 net, rounded to 1. VAT of 0.7 is 0.189, which rounds to 0, so the gross is
        // 1.
        QTest::newRow("single precision price") << 7.0 << 0.1 << 27.0 << "1|0|1";
        // 0.3 rounds to 0, and so does its VAT of 0.081.
        QTest::newRow("price below half a forint") << 1.0 << 0.3 << 27.0 << "0|0|0";
    }
    void itemAmounts()
    {
        QFETCH(double, db);
        QFETCH(double, ar);
        QFETCH(double, kulcs);
        QFETCH(QString, amounts);
        // Kiszla::itemAmounts gives the editor's figures; the same row is then checked against
        // what the database stores.
        const Kiszla::Amounts a = Kiszla::itemAmounts(db, ar, kulcs);
        QCOMPARE(QStringLiteral("%1|%2|%3").arg(a.netto).arg(a.afa).arg(a.brutto), amounts);
        const int biz = newHead();
        const int id = item(biz, 1, 1, db, ar, kulcs);
        QCOMPARE(rows(QStringLiteral("select NETTOFT, AFAFT, BRUTTOFT from KISZLAT where ID = %1")
                          .arg(id)),
                 QStringList{amounts});
        // The head has only this item, so its totals must equal the item's and KISZLAF holds
        // exactly one row.
        QCOMPARE(rows(QStringLiteral("select NETTOFT, AFAFT, BRUTTOFT from KISZLAF")),
                 QStringList{amounts});
    }

    // The invoice number is made by the database from the range's next number.
    void invoiceNumber_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("number");
        // The next number is current + 1, padded to six digits behind 'K-' and followed by the
        // year.
        QTest::newRow("short number padded") << 2 << "3|K-000003/2024";
        QTest::newRow("six digits") << 123455 << "123456|K-123456/2024";
        QTest::newRow("fresh standard range") << 200000 << "200001|K-200001/2024";
        // A seven-digit number is written in full, not cut to six digits.
        QTest::newRow("more than six digits kept whole") << 1234566 << "1234567|K-1234567/2024";
    }
    void invoiceNumber()
    {
        QFETCH(int, current);
        QFETCH(QString, number);
        // The current number must be set before the head is inserted, because the insert takes the
        // next number from it.
        setCurrentId(current);
        const int biz = newHead();
        QCOMPARE(rows(QStringLiteral("select BIZSZAM, SZAMLASZAM from KISZLAF")),
                 QStringList{number});
        // A new head points to itself: HBBIZSZAM is its own number and HBID its own ID. It carries
        // type K, and every flag and counter is 0.
        QCOMPARE(rows(QStringLiteral("select HBBIZSZAM, MPS, STORNO, STORNOZVA, KONYVELT, "
                                     "FKVBIZ, LEZART, PRN, iif(ID = HBID and ID > 0, 1, 0) "
                                     "from KISZLAF")),
                 QStringList{QStringLiteral("%1|K|0|0|0|0|0|0|1").arg(biz)});
        // A change keeps the number, whatever the editor passes for it.
        QVariantMap in = headIn(biz, 4, QDate(2024, 3, 12));
        // A nonzero HBBIZSZAM holding the head's ID makes the insert procedure change that head,
        // and the procedure returns the same number.
        in["HBBIZSZAM"] = headId(biz);
        in["SZAMLASZAM"] = QStringLiteral("X");
        QCOMPARE(call(QStringLiteral("KISZLAF_INSERT"), in).value("NEWID").toInt(), biz);
        QCOMPARE(rows(QStringLiteral("select BIZSZAM, SZAMLASZAM from KISZLAF")),
                 QStringList{number});
        // Only the editable fields change: the buyer goes from 3 to 4.
        QCOMPARE(rows(QStringLiteral("select PARTNERID, HBBIZSZAM from KISZLAF")),
                 QStringList{QStringLiteral("4|%1").arg(biz)});
    }

    // Only the last number can go; the range then continues after the greatest one left.
    void deleteLastOnly()
    {
        // a gets number 1 and b gets number 2.
        const int a = invoice4445();
        const int b = newHead(4);
        // Number 1 cannot go while 2 exists, and the refused delete leaves both of a's items in
        // place.
        QCOMPARE(refusal([&] { deleteHead(a); }), QStringLiteral("KISZLAF_NODEL"));
        QCOMPARE(rows(QStringLiteral("select count(*) from KISZLAT")), QStringList{"2"});
        deleteHead(b);
        // Deleting number 2 moves the range back to 1, then deleting 1 moves it back to 0.
        QCOMPARE(currentId(), QStringLiteral("1"));
        deleteHead(a);
        QCOMPARE(currentId(), QStringLiteral("0"));
        // The deleted heads take their items' ledger lines and the groups' PONT rows with them.
        QCOMPARE(rows(QStringLiteral("select count(*) from KARTON")), QStringList{"0"});
        QCOMPARE(rows(QStringLiteral("select count(*) from PONT")), QStringList{"0"});
    }

    // Items make the head's totals, the buyer's debit lines with a date, and the invoice's
    // open debit; a changed item keeps its line; a deleted one takes it along.
    void itemsAndLines()
    {
        const int biz = invoice4445();
        // The head's document date is the completion date, 2024-03-10.
        QCOMPARE(rows(QStringLiteral("select NETTOFT, AFAFT, BRUTTOFT, BIZDATUM from KISZLAF")),
                 QStringList{"3500|945|4445|2024.03.10"});
        QCOMPARE(group(biz), QStringLiteral("4445|0|4445"));
        // Each item has one debit line for buyer 3 holding its gross amount. BIZSZ is the invoice
        // number plus a two-digit position. THO is year and month, and KTG 5 and KTGCS 7 come from
        // title 1's cost type. AFA is the item's VAT, and PARENT is the item's ID.
        QCOMPARE(rows(QStringLiteral(
                     "select k.NJ, k.BIZSZAM, k.SZLASZAM, k.PARTNERID, k.TFT, k.KFT, k.BIZSZ, "
                     "k.MGJ, k.BIZDATUM, k.BIZEV, k.THO, k.KTG, k.KTGCS, k.KTGFCS, k.AFA, "
                     "iif(k.PARENT = t.ID, 1, 0) from KISZLAT t join KARTON k on k.ID = "
                     "t.KARTONID order by t.TETEL")),
                 (QStringList{"K|1|K-000001/2024|3|3810|0|K-000001/2024/01|Bérleti díj|"
                              "2024.03.10|2024|202403|5|7|2|810|1",
                              "K|1|K-000001/2024|3|635|0|K-000001/2024/02|Bérleti díj|"
                              "2024.03.10|2024|202403|5|7|2|135|1"}));

        const int id = s().scalar(QStringLiteral("select ID from KISZLAT where TETEL = 2")).toInt();
        const QString karton =
            rows(QStringLiteral("select KARTONID from KISZLAT where ID = %1").arg(id)).join("");
        // Changing item 2 to 2 x 500 gives 1000 + 270 = 1270 on the same ledger row, and the head
        // becomes 3810 + 1270 = 5080.
        item(biz, 2, 1, 2, 500, 27, id);
        QCOMPARE(rows(QStringLiteral("select KARTONID from KISZLAT where ID = %1").arg(id)),
                 QStringList{karton});
        QCOMPARE(rows(QStringLiteral("select TFT from KARTON where ID = %1").arg(karton)),
                 QStringList{"1270"});
        QCOMPARE(rows(QStringLiteral("select BRUTTOFT from KISZLAF")), QStringList{"5080"});
        QCOMPARE(group(biz), QStringLiteral("5080|0|5080"));

        // Deleting item 2 removes its line and brings the totals back to item 1's 3810.
        call(QStringLiteral("KISZLAT_DELETE"), {{"ID", id}});
        QCOMPARE(rows(QStringLiteral("select count(*) from KARTON")), QStringList{"1"});
        QCOMPARE(rows(QStringLiteral("select BRUTTOFT from KISZLAF")), QStringList{"3810"});
        QCOMPARE(group(biz), QStringLiteral("3810|0|3810"));
    }

    // A changed head takes its items' lines along: the date follows the completion date
    // while the invoice is not posted, the buyer follows too.
    void headChangeReachesItemLines()
    {
        const int biz = invoice4445();
        QVariantMap in = headIn(biz, 4, QDate(2024, 5, 20));
        in["HBBIZSZAM"] = headId(biz);
        // Changes the buyer from 3 to 4 and the completion date to 2024-05-20 on the existing
        // head.
        call(QStringLiteral("KISZLAF_INSERT"), in);
        QCOMPARE(rows(QStringLiteral("select BIZDATUM from KISZLAF")),
                 QStringList{"2024.05.20"});
        // Both item lines follow the change: buyer 4, the new date, and THO 202405.
        QCOMPARE(rows(QStringLiteral("select k.PARTNERID, k.BIZDATUM, k.BIZEV, k.THO, k.BIZSZ "
                                     "from KISZLAT t join KARTON k on k.ID = t.KARTONID "
                                     "order by t.TETEL")),
                 (QStringList{"4|2024.05.20|2024|202405|K-000001/2024/01",
                              "4|2024.05.20|2024|202405|K-000001/2024/02"}));
        // The invoice's open debit (T) in PONT follows the buyer and completion date too, and
        // keeps the gross of 4445.
        QCOMPARE(rows(QStringLiteral("select PARTNERID, SZLATELJ, FT, TKJEL from PONT")),
                 QStringList{"4|2024.05.20|4445|T"});
    }

    // A storno copies the items with negated quantities; its lines sit on the invoice's side
    // with negative amounts, so the buyer's account and the invoice's group come to 0.
    // Deleting it gives the invoice back its open state and the range its number.
    void stornoLifeCycle()
    {
        const int biz = invoice4445();
        // The storno takes the range's next number, 2.
        const int st = storno(biz, QDate(2024, 4, 2));
        QCOMPARE(st, 2);
        // The storno's head points to invoice 1 through HBBIZSZAM and HBID. It has negated totals,
        // STORNO 1, the same buyer, the storno day as its date and a PONT row of its own.
        QCOMPARE(rows(QStringLiteral("select BIZSZAM, HBBIZSZAM, SZAMLASZAM, NETTOFT, AFAFT, "
                                     "BRUTTOFT, STORNO, STORNOZVA, PARTNERID, BIZDATUM, PONTID > 0, "
                                     "LEZART, PRN, iif(HBID = %1, 1, 0) from KISZLAF where "
                                     "BIZSZAM = %2")
                          .arg(headId(biz))
                          .arg(st)),
                 QStringList{"2|1|K-000002/2024|-3500|-945|-4445|1|0|3|2024.04.02|true|0|0|1"});
        // The reversed invoice is flagged STORNOZVA 1.
        QCOMPARE(rows(QStringLiteral("select STORNO, STORNOZVA from KISZLAF where BIZSZAM = %1")
                          .arg(biz)),
                 QStringList{"0|1"});
        // Items are copied with negated quantities and the same prices, and carry the storno's
        // note. Their ledger lines stay on the debit side with negative amounts.
        QCOMPARE(rows(QStringLiteral("select t.TETEL, t.DB, t.AR, t.NETTOFT, t.AFAFT, t.BRUTTOFT, "
                                     "t.MGJ, k.TFT, k.KFT from KISZLAT t join KARTON k on k.ID = "
                                     "t.KARTONID where t.BIZSZAM = %1 order by t.TETEL")
                          .arg(st)),
                 (QStringList{"1|-3|1000|-3000|-810|-3810|K-000001/2024 számú számla Stornó|-3810|0",
                              "2|-1|500|-500|-135|-635|K-000001/2024 számú számla Stornó|-635|0"}));
        // The four lines net to zero: 3810 + 635 - 3810 - 635.
        QCOMPARE(rows(QStringLiteral("select sum(TFT - KFT), count(*) from KARTON where "
                                     "PARTNERID = 3")),
                 QStringList{"0|4"});
        // The storno's PONT row is a credit of 4445 whose HBBIZSZAM is invoice 1. That row closes
        // the group to 4445|4445|0.
        QCOMPARE(rows(QStringLiteral("select NJ, HBBIZSZAM, TKJEL, FT from PONT where BIZSZAM = %1")
                          .arg(st)),
                 QStringList{"K|1|K|4445"});
        QCOMPARE(group(biz), QStringLiteral("4445|4445|0"));

        // The original cannot be deleted while its storno exists.
        QCOMPARE(refusal([&] { deleteHead(biz); }), QStringLiteral("KISZLAF_NODEL"));
        // Removing the storno returns number 2 to the range, clears STORNOZVA, leaves the
        // original's two lines and reopens its group.
        deleteHead(st);
        QCOMPARE(currentId(), QStringLiteral("1"));
        QCOMPARE(rows(QStringLiteral("select STORNOZVA from KISZLAF")), QStringList{"0"});
        QCOMPARE(rows(QStringLiteral("select count(*) from KARTON")), QStringList{"2"});
        QCOMPARE(group(biz), QStringLiteral("4445|0|4445"));
    }

    // A paid invoice's storno leaves the payment's entry in place; the group then shows the
    // payment owed back. Deleting the storno restores the settled group.
    void paidInvoiceStorno()
    {
        const int biz = invoice4445();
        const int p = pay(biz, 4445);
        // The payment of 4445 settles the group.
        QCOMPARE(group(biz), QStringLiteral("4445|4445|0"));
        const int st = storno(biz, QDate(2024, 4, 2), QDate(2024, 4, 3));
        QCOMPARE(rows(QStringLiteral("select count(*) from PONT where ID = %1").arg(p)),
                 QStringList{"1"});
        // The storno adds a second credit of 4445, so the credits reach 8890 and the balance is
        // -4445, the sum owed back.
        QCOMPARE(group(biz), QStringLiteral("4445|8890|-4445"));
        // The given document date, 2024-04-03, is used instead of the storno day.
        QCOMPARE(rows(QStringLiteral("select BIZDATUM from KISZLAF where BIZSZAM = %1").arg(st)),
                 QStringList{"2024.04.03"});
        deleteHead(st);
        QCOMPARE(group(biz), QStringLiteral("4445|4445|0"));
        // Even as the last number left, the paid invoice is refused, now under the name
        // PONT_NODEL, while the payment's row remains.
        QCOMPARE(refusal([&] { deleteHead(biz); }), QStringLiteral("PONT_NODEL"));
    }

    // The copy counter: the first printing counts the copies asked for, later ones one each.
    void copiesAndClosing()
    {
        const int biz = newHead();
        const QVariantMap in = {{"THAZID", 1}, {"EV", 2024}, {"ID", biz}, {"PLDSZ", 3}};
        // The first printing counts all 3 copies asked for.
        QCOMPARE(call(QStringLiteral("KSZL_PLD"), in).value("NEWPRN").toInt(), 3);
        QVariantMap again = in;
        again["PLDSZ"] = 2;
        // A later printing adds 1 whatever PLDSZ says, so 3 becomes 4.
        QCOMPARE(call(QStringLiteral("KSZL_PLD"), again).value("NEWPRN").toInt(), 4);
        // Closing sets LEZART and leaves the copy count at 4.
        call(QStringLiteral("KSZL_CLOSE"), {{"THAZID", 1}, {"EV", 2024}, {"ID", biz}});
        QCOMPARE(rows(QStringLiteral("select PRN, LEZART from KISZLAF")), QStringList{"4|1"});
    }

    // Posting writes a line per item and rule, dated with the completion date, under a
    // document of the typed date; a title without rules refuses and writes nothing.
    // Un-posting removes both and keeps the document date.
    void posting_data()
    {
        QTest::addColumn<int>("jogcim");
        QTest::addColumn<QStringList>("lines");
        // The item's gross of 3810 is posted in full by each rule: a debit to 311 and a credit to
        // 911. Each line is dated with the completion date, and its text is the invoice number
        // followed by the buyer's name.
        QTest::newRow("100 % debit and credit")
            << 1
            << QStringList{"1|311|T|3810|2024.03.10|K-000001/2024 Bérlő Kft|1",
                           "1|911|K|3810|2024.03.10|K-000001/2024 Bérlő Kft|1"};
        // Title 3 has no rules, so posting must fail and write no lines.
        QTest::newRow("no rule: refused") << 3 << QStringList();
    }
    void posting()
    {
        QFETCH(int, jogcim);
        QFETCH(QStringList, lines);
        const int biz = newHead();
        item(biz, 1, jogcim, 3, 1000);
        const QVariantMap in = {{"EV", 2024},  {"ID", biz},   {"THAZID", 1},
                                {"FKVTIP", 1}, {"FKVBIZ", 0}, {"DATUM", QDate(2024, 6, 30)}};
        // refusal() catches the error, so the checks below run for both data rows.
        const QString err = refusal([&] { call(QStringLiteral("KISZLAFKV_UPD"), in); });
        QCOMPARE(rows(QStringLiteral("select TETEL, FKVID, TKJEL, FT, DATUM, SZOVEG, BIZSZAM "
                                     "from FKVKARTON where NJ = 'K' order by FKVID")),
                 lines);
        if (lines.isEmpty()) {
            // The refusal is named HIBA, no document is made and the head stays unposted.
            QCOMPARE(err, QStringLiteral("HIBA"));
            QCOMPARE(rows(QStringLiteral("select count(*) from FKVBIZ")), QStringList{"0"});
            QCOMPARE(rows(QStringLiteral("select KONYVELT, FKVBIZ from KISZLAF")),
                     QStringList{"0|0"});
            return;
        }
        QCOMPARE(err, QString());
        // One posting document dated with the typed 2024-06-30 holds both lines, each with
        // STORNOID equal to the head's HBID. The head is flagged posted and its document date is
        // unchanged.
        QCOMPARE(rows(QStringLiteral("select b.DATUM, b.NJ, b.BIZID, f.KONYVELT, f.BIZDATUM, "
                                     "(select count(*) from FKVKARTON k where k.FKVBIZ = b.ID "
                                     "and k.STORNOID = f.HBID) from FKVBIZ b join KISZLAF f on "
                                     "f.FKVBIZ = b.ID")),
                 QStringList{"2024.06.30|K|1|1|2024.03.10|2"});
        // Posted twice: nothing more.
        call(QStringLiteral("KISZLAFKV_UPD"), in);
        // A second posting of a posted head adds no lines and no document.
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVKARTON")), QStringList{"2"});
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVBIZ")), QStringList{"1"});

        // Un-posting is given the posting document's ID, which is read from the head.
        const int fb = s().scalar(QStringLiteral("select FKVBIZ from KISZLAF")).toInt();
        call(QStringLiteral("KISZLAFKV_DEL"),
             {{"EV", 2024}, {"ID", biz}, {"THAZID", 1}, {"FKVTIP", 1}, {"FKVBIZ", fb}});
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVKARTON")), QStringList{"0"});
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVBIZ")), QStringList{"0"});
        // Both the lines and the document are gone, the head's flags go back to 0, and its date
        // stays 2024-03-10.
        QCOMPARE(rows(QStringLiteral("select KONYVELT, FKVBIZ, BIZDATUM from KISZLAF")),
                 QStringList{"0|0|2024.03.10"});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstKiszlaDb)
#include "tst_kiszladb.moc"
