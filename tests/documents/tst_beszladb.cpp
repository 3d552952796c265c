// Incoming invoices in the database: numbering and deleting by the year's range, storno
// copies, the partner's ledger lines, the settlement groups of invoices and payments, and
// posting by the legal titles' rules.
#include "core/dberror.h"
#include "core/session.h"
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

Session& s()
{
    return Session::conn();
}

// Condominium 1 in double entry; suppliers 3 and 4; the incoming ranges of 2024 and 2025;
// legal titles: 1 with two rules of 100 % (debit 5211, credit 454), 2 with a rule of 0 %
// beside one of 100 %, 3 without rules.
const char* const kRows[] = {
    "insert into PARTNEREK (ID, KOD, NEV) values (3, 'SZ1', 'Víz Kft')",
    "insert into PARTNEREK (ID, KOD, NEV) values (4, 'SZ2', 'Lift Bt')",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'S', 'S', 100000, 199999, 100000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2025, 'S', 'S', 100000, 199999, 100000)",
    "insert into KTGNTIP (ID, NEV, TIPUS) values (7, 'Kiadások', 1)",
    "insert into KTGNEM (ID, NEV, TIPUS) values (5, 'Víz', 7)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "values (1, 'VIZ', 'Vízdíj', 5, 5, 'T', 5211, 100, 'K', 454, 100)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "values (2, 'LIFT', 'Liftjavítás', 5, 'T', 5212, 0, 'K', 454, 100)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS) values (3, 'EGY', 'Egyéb', 5)",
};

// Runs one stored procedure in its own transaction and returns its output parameters. The commit
// comes before the return, so each helper's write is committed before the test's next query. If
// callProc throws, commit is never reached and the DbError reaches the caller, which refusal
// relies on.
QVariantMap call(const QString& proc, const QVariantMap& in)
{
    Transaction tr;
    const QVariantMap out = s().callProc(proc, in);
    tr.commit();
    return out;
}

// A new head as the editor saves it; returns its number.
int newHead(int partner, const QString& szamla, const QDate& telj, int ev = 2024)
{
    // BIZSZAM and HBBIZSZAM of 0 make this a new head. NEWID is the number drawn from year ev's
    // range, for example 100001 for the first head of 2024. All totals start at 0 because the
    // items build them. FIZHAT is eight days after the completion date.
    return call(QStringLiteral("BESZLAF_INSERT"), {{"BIZSZAM", 0},
                                                   {"HBBIZSZAM", 0},
                                                   {"SZAMLASZAM", szamla},
                                                   {"BIZDATUM", telj},
                                                   {"SZLAKELT", telj},
                                                   {"SZLATELJ", telj},
                                                   {"FIZHAT", telj.addDays(8)},
                                                   {"PARTNERID", partner},
                                                   {"NETTOFT", 0},
                                                   {"AFAFT", 0},
                                                   {"BRUTTOFT", 0},
                                                   {"MGJ", QString()},
                                                   {"STORNO", 0},
                                                   {"PONTID", 0},
                                                   {"THAZID", 1},
                                                   {"FKVTIP", 1},
                                                   {"EV", ev}})
        .value("NEWID")
        .toInt();
}

// Inserts item tetel of head biz under legal title jogcim, or rewrites it when id is nonzero. The
// gross is always net + VAT, for example 6000 + 1620 = 7620. At quantity 1 the unit price equals
// the net. Every item uses VAT key 1 at 27 %.
int item(int biz, int tetel, int jogcim, double netto, double afa, int id = 0, int ev = 2024)
{
    return call(QStringLiteral("BESZLAT_INSERT"), {{"THAZID", 1},        {"EV", ev},
                                                   {"BIZSZAM", biz},     {"TETEL", tetel},
                                                   {"JOGCIMID", jogcim}, {"AFAID", 1},
                                                   {"AFAKULCS", 27},     {"NETTOFT", netto},
                                                   {"AFAFT", afa},       {"BRUTTOFT", netto + afa},
                                                   {"MGJ", QString()},   {"ID", id},
                                                   {"KARTONID", 0},      {"KTGH", 0},
                                                   {"MSZ", 0},           {"MENNYISEG", 1},
                                                   {"ME", "db"},         {"EGYSEGAR", netto},
                                                   {"KOMPENZACIO", 0},   {"AFAJEL", "27"}})
        .value("NEWID")
        .toInt();
}

// Maps a head number of year ev to the head's row ID. That ID is what HBBIZSZAM carries in the
// storno call and in the head change test.
int headId(int biz, int ev = 2024)
{
    return s()
        .scalar(QStringLiteral("select ID from BESZLAF where THAZID = 1 and EV = ? and "
                               "BIZSZAM = ?"),
                {ev, biz})
        .toInt();
}

// Reverses head biz, which is always looked up in 2024 because headId's default year is used. The
// storno's own year comes from day, and its number is drawn from the range because BIZSZAM is 0.
// The reversed head is named by its row ID, not its number. Returns the storno's number.
int storno(int biz, const QDate& day)
{
    return call(QStringLiteral("BESZLA_STORNO"), {{"THAZID", 1},
                                                  {"EV", day.year()},
                                                  {"BIZSZAM", 0},
                                                  {"HBBIZSZAM", headId(biz)},
                                                  {"SZAMLASZAM", "ST-1"},
                                                  {"BIZDATUM", day},
                                                  {"SZLAKELT", day},
                                                  {"SZLATELJ", day},
                                                  {"FIZHAT", day},
                                                  {"MGJ", "Stornó"}})
        .value("NEWID")
        .toInt();
}

// The tests show two kinds of refusal. BESZLAF_NODEL comes when the head is not the last of its
// range or has been reversed. PONT_NODEL comes when a payment sits in the head's group.
void deleteHead(int biz, int ev = 2024)
{
    call(QStringLiteral("BESZLAF_DELETE"), {{"THAZID", 1}, {"EV", ev}, {"BIZSZAM", biz}});
}

// The name of the database exception a call raises, empty when it runs.
QString refusal(const std::function<void()>& f)
{
    // Only DbError is caught. Any other exception type passes through to the test.
    try {
        f();
    } catch (const DbError& e) {
        return e.exceptionName();
    }
    return {};
}

// An invoice of 10 000 + 2 700 in two items of title 1, dated 2024.03.10.
int invoice12700(int partner = 3)
{
    // The two items give net 10000, VAT 2700 and gross 12700, with ledger lines of 7620 and 5080.
    const int biz = newHead(partner, QStringLiteral("V-2024/77"), QDate(2024, 3, 10));
    item(biz, 1, 1, 6000, 1620);
    item(biz, 2, 1, 4000, 1080);
    return biz;
}

// A payment of the invoice as a bank item writes it: a debit in the invoice's group.
int pay(int biz, double ft, int ev = 2024, int hbev = 2024)
{
    // The ID is drawn from PONT_ID_GEN before the insert, so it can be returned and later handed
    // to PONT_DELETE.
    const int id =
        s().scalar(QStringLiteral("select gen_id(PONT_ID_GEN, 1) from rdb$database")).toInt();
    // The row is a debit ('T') for partner 3 with the invoice number fixed to V-2024/77, whatever
    // biz is. It is dated February 1 of year ev. hbev names the invoice's year, so a payment of
    // 2025 with hbev 2024 joins the 2024 group.
    execAll({QStringLiteral("insert into PONT (ID, MPS, NJ, EV, BIZSZAM, HBBIZSZAM, HBEV, "
                            "PARTNERID, FT, TKJEL, THAZID, SZAMLASZAM, SZLATELJ, BIZID, BIZTET, "
                            "FKVTIP) values (%1, 'B', 'B', %2, %3, %3, %4, 3, %5, 'T', 1, "
                            "'V-2024/77', '%2.02.01', 9, 1, 1)")
                 .arg(id)
                 .arg(ev)
                 .arg(biz)
                 .arg(hbev)
                 .arg(ft)});
    return id;
}

// "TFT|KFT|EGAL" of an incoming invoice's settlement group.
QString group(int biz, int ev = 2024)
{
    // Each group row comes back as its columns joined by '|', and several rows are joined by
    // commas. An empty string means no group exists. EGAL is TFT − KFT, so an unpaid invoice of
    // 12700 reads "0|12700|-12700".
    return rows(QStringLiteral("select TFT, KFT, EGAL from PNTL where THAZID = 1 and MPS = 'B' "
                               "and BIZSZAM = %1 and EV = %2")
                    .arg(biz)
                    .arg(ev))
        .join(QLatin1Char(','));
}

bool open(int biz)
{
    // SZLAID is compared with the head number biz that the helpers pass around, not with the row
    // ID.
    return s().scalar(QStringLiteral("select count(*) from BESZLA0 where THAZID = 1 and "
                                     "SZLAID = ?"),
                      {biz})
               .toInt() > 0;
}

QString currentId(int ev = 2024)
{
    // CURRENTID is the last number given out from the range. The value 100000, equal to FIRSTID,
    // means no number is in use.
    return s()
        .scalar(QStringLiteral("select CURRENTID from BIZS where THAZID = 1 and EV = ? and "
                               "TIPUS = 'S' and PRECODE = 'S'"),
                {ev})
        .toString();
}

} // namespace

// init builds a fresh database for every test, so no rows carry over and numbering starts again at
// 100001 each time.
class TstBeszlaDb : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // Replacing the pointer releases the previous test's TestDb, if any is left.
        m_db = std::make_unique<TestDb>();
        Condo::testHouse().insert();
        // The BIZS rows name condominium 1, which testHouse inserts on the line before.
        runFixture(kRows);
        // These are the accounts that the titles' rules post to: 5211 and 5212 for debits, 454 for
        // credits.
        chartAccounts({454, 5211, 5212});
    }
    void cleanup() { m_db.reset(); }

    // Heads take the next numbers of their year's range; only the last one can go, and the
    // range then continues after it.
    void numbering()
    {
        // The first head of 2024 gets FIRSTID + 1 = 100001.
        const int a = newHead(3, QStringLiteral("A-1"), QDate(2024, 1, 5));
        const int b = newHead(4, QStringLiteral("B-1"), QDate(2024, 1, 6));
        QCOMPARE(a, 100001);
        QCOMPARE(b, 100002);
        // 2025 has its own range starting at CURRENTID 100000, so its first head also gets 100001,
        // whatever 2024 has used.
        QCOMPARE(newHead(3, QStringLiteral("C-1"), QDate(2025, 1, 6), 2025), 100001);
        // A new head is its own reference, with HBBIZSZAM = BIZSZAM and HBID = ID. It has MPS 'B',
        // and its storno, reversed and posted flags are all 0.
        QCOMPARE(rows(QStringLiteral("select BIZSZAM, HBBIZSZAM, MPS, STORNO, STORNOZVA, "
                                     "KONYVELT, iif(ID = HBID and ID > 0, 1, 0) from BESZLAF "
                                     "where EV = 2024 order by BIZSZAM")),
                 (QStringList{"100001|100001|B|0|0|0|1", "100002|100002|B|0|0|0|1"}));

        // a is refused because b follows it in the range, and both rows stay.
        QCOMPARE(refusal([&] { deleteHead(a); }), QStringLiteral("BESZLAF_NODEL"));
        QCOMPARE(rows(QStringLiteral("select count(*) from BESZLAF where EV = 2024")),
                 QStringList{"2"});
        // Deleting the last head winds CURRENTID back one step, 100002 → 100001, then 100000 after
        // a. That is why the next head reuses 100001.
        deleteHead(b);
        QCOMPARE(currentId(), QStringLiteral("100001"));
        deleteHead(a);
        QCOMPARE(currentId(), QStringLiteral("100000"));
        QCOMPARE(newHead(3, QStringLiteral("A-2"), QDate(2024, 1, 5)), 100001);
        // The settlement groups of deleted invoices stay, their entries go.
        QCOMPARE(rows(QStringLiteral("select count(*) from PONT where EV = 2024")),
                 QStringList{"1"});
    }

    // Items make the head's totals, their ledger lines and the invoice's settlement entry;
    // a changed item keeps its line.
    void itemsAndTotals()
    {
        const int biz = invoice12700();
        QCOMPARE(rows(QStringLiteral("select NETTOFT, AFAFT, BRUTTOFT from BESZLAF where "
                                     "BIZSZAM = %1")
                          .arg(biz)),
                 QStringList{"10000|2700|12700"});
        // The items' gross of 12700 appears as the invoice's credit in its group, which has no
        // debit yet.
        QCOMPARE(group(biz), QStringLiteral("0|12700|-12700"));
        // Each item has one ledger line. Its credit is the item's gross. BIZSZ is the invoice
        // number plus '/' and the two-digit position. THO is the completion year and month
        // (202403). KTG and KTGCS are title 1's cost kind 5 and its type 7. AFA is the item's VAT.
        // PARENT points back to the item.
        QCOMPARE(rows(QStringLiteral(
                     "select k.NJ, k.BIZSZAM, k.SZLASZAM, k.PARTNERID, k.TFT, k.KFT, k.BIZSZ, "
                     "k.MGJ, k.BIZDATUM, k.THO, k.KTG, k.KTGCS, k.KTGFCS, k.AFA, "
                     "iif(k.PARENT = t.ID, 1, 0) from BESZLAT t join KARTON k on k.ID = "
                     "t.KARTONID order by t.TETEL")),
                 (QStringList{"S|100001|V-2024/77|3|0|7620|V-2024/77/01|Vízdíj|2024.03.10|"
                              "202403|5|7|1|1620|1",
                              "S|100001|V-2024/77|3|0|5080|V-2024/77/02|Vízdíj|2024.03.10|"
                              "202403|5|7|1|1080|1"}));

        const int id = s().scalar(QStringLiteral("select ID from BESZLAT where TETEL = 2")).toInt();
        const QString karton =
            rows(QStringLiteral("select KARTONID from BESZLAT where ID = %1").arg(id)).join("");
        // Position 2 is rewritten through its ID, and 5000 + 1350 = 6350 replaces 5080 on the same
        // ledger line. No line is added. The head's gross becomes 7620 + 6350 = 13970, and the
        // group follows.
        item(biz, 2, 1, 5000, 1350, id);
        QCOMPARE(
            rows(QStringLiteral("select KARTONID from BESZLAT where ID = %1").arg(id)).join(""),
            karton);
        QCOMPARE(rows(QStringLiteral("select KFT from KARTON where ID = %1").arg(karton)),
                 QStringList{"6350"});
        QCOMPARE(rows(QStringLiteral("select count(*) from KARTON")), QStringList{"2"});
        QCOMPARE(rows(QStringLiteral("select BRUTTOFT from BESZLAF where BIZSZAM = %1").arg(biz)),
                 QStringList{"13970"});
        QCOMPARE(group(biz), QStringLiteral("0|13970|-13970"));

        // Deleting the item removes its ledger line, and the group falls back to the first item's
        // 7620.
        call(QStringLiteral("BESZLAT_DELETE"), {{"ID", id}});
        QCOMPARE(rows(QStringLiteral("select count(*) from KARTON")), QStringList{"1"});
        QCOMPARE(group(biz), QStringLiteral("0|7620|-7620"));
    }

    // A payment settles the invoice's group and takes it off the open list; deleting it
    // opens the invoice again. A payment of the next year joins the same group and keeps
    // the invoice from being deleted.
    void settlement()
    {
        const int biz = invoice12700();
        QVERIFY(open(biz));
        // A payment of the full gross makes TFT equal KFT, so EGAL becomes 0 and the invoice
        // leaves BESZLA0.
        const int p = pay(biz, 12700);
        QCOMPARE(group(biz), QStringLiteral("12700|12700|0"));
        QVERIFY(!open(biz));
        // The refusal is PONT_NODEL even though biz is the last head of its range.
        QCOMPARE(refusal([&] { deleteHead(biz); }), QStringLiteral("PONT_NODEL"));

        // RESULT returns the ID of the deleted entry.
        QCOMPARE(call(QStringLiteral("PONT_DELETE"), {{"ID", p}}).value("RESULT").toInt(), p);
        QCOMPARE(group(biz), QStringLiteral("0|12700|-12700"));
        QVERIFY(open(biz));

        // This payment is dated 2025 but points at the 2024 invoice. It adds 5000 to the 2024
        // group, giving EGAL 5000 − 12700 = −7700, and no 2025 group is made.
        pay(biz, 5000, 2025, 2024);
        QCOMPARE(group(biz), QStringLiteral("5000|12700|-7700"));
        QCOMPARE(group(biz, 2025), QString());
        QCOMPARE(refusal([&] { deleteHead(biz); }), QStringLiteral("PONT_NODEL"));
        // The refused delete leaves both items in place.
        QCOMPARE(rows(QStringLiteral("select count(*) from BESZLAT")), QStringList{"2"});
    }

    // A payment pointed at another invoice leaves the first invoice's group open again.
    void movedPayment()
    {
        const int a = invoice12700();
        // The second invoice has the same amounts but belongs to partner 4 and takes number
        // 100002.
        const int b = invoice12700(4);
        const int p = pay(a, 12700);
        QCOMPARE(group(a), QStringLiteral("12700|12700|0"));
        // The entry is repointed by a plain update, not a procedure. The test expects the 12700
        // debit to leave a's group and settle b's.
        execAll({QStringLiteral("update PONT set BIZSZAM = %1, HBBIZSZAM = %1 where ID = %2")
                     .arg(b)
                     .arg(p)});
        QCOMPARE(group(a), QStringLiteral("0|12700|-12700"));
        QCOMPARE(group(b), QStringLiteral("12700|12700|0"));
        QVERIFY(open(a));
        QVERIFY(!open(b));
    }

    // PONT_INSERT writes an entry on the side asked, in place when it exists.
    void settlementEntryByProcedure()
    {
        // ID 0 asks for a new entry, and TK 1 puts FT on the credit side. Number 500 belongs to no
        // head, and the entry is still written.
        const QVariantMap in = {{"ID", 0},
                                {"NJ", "S"},
                                {"EV", 2024},
                                {"BIZSZAM", 500},
                                {"HBBIZSZAM", 500},
                                {"PARTNERID", 3},
                                {"FT", 800},
                                {"TK", 1},
                                {"THAZID", 1},
                                {"SZAMLASZAM", "X-1"},
                                {"SZLAKELT", QDate(2024, 5, 1)},
                                {"SZLATELJ", QDate(2024, 5, 1)},
                                {"FIZHAT", QDate(2024, 5, 9)}};
        Transaction tr;
        const RowSet rs = s().selectProc(QStringLiteral("PONT_INSERT"), in);
        tr.commit();
        QCOMPARE(rs.rows.size(), 1);
        // The new entry's ID is the first column of the single returned row.
        const int id = rs.rows[0][0].toInt();
        QVERIFY(id > 0);
        QCOMPARE(group(500), QStringLiteral("0|800|-800"));
        // Sending the same ID back with TK 0 rewrites that entry on the debit side. The group
        // turns from 0|800 to 800|0 and PONT still holds one row.
        QVariantMap again = in;
        again["ID"] = id;
        again["TK"] = 0;
        Transaction tr2;
        s().selectProc(QStringLiteral("PONT_INSERT"), again);
        tr2.commit();
        QCOMPARE(group(500), QStringLiteral("800|0|800"));
        QCOMPARE(rows(QStringLiteral("select count(*) from PONT")), QStringList{"1"});
    }

    // A storno negates the head and its items, marks both heads and settles the reversed
    // invoice's group; the partner's ledger lines of the two cancel out. Deleting the storno
    // gives the invoice back its open state and the range its number.
    void stornoLifeCycle()
    {
        const int biz = invoice12700();
        // The storno takes the range's next number, 100002.
        const int st = storno(biz, QDate(2024, 4, 2));
        QCOMPARE(st, 100002);
        // The storno head points at the reversed head by both number and HBID. It copies the
        // partner, negates all three amounts, carries STORNO 1 and is not posted.
        QCOMPARE(rows(QStringLiteral("select BIZSZAM, HBBIZSZAM, NETTOFT, AFAFT, BRUTTOFT, "
                                     "STORNO, STORNOZVA, PARTNERID, SZAMLASZAM, MGJ, KONYVELT, "
                                     "iif(HBID = %1, 1, 0) from BESZLAF where BIZSZAM = %2")
                          .arg(headId(biz))
                          .arg(st)),
                 QStringList{"100002|100001|-10000|-2700|-12700|1|0|3|ST-1|Stornó|0|1"});
        QCOMPARE(rows(QStringLiteral("select STORNO, STORNOZVA from BESZLAF where BIZSZAM = %1")
                          .arg(biz)),
                 QStringList{"0|1"});
        // Each item is negated, quantity included (−1), and keeps its title and VAT sign.
        QCOMPARE(rows(QStringLiteral("select TETEL, NETTOFT, AFAFT, BRUTTOFT, MENNYISEG, "
                                     "JOGCIMID, AFAJEL from BESZLAT where BIZSZAM = %1 "
                                     "order by TETEL")
                          .arg(st)),
                 (QStringList{"1|-6000|-1620|-7620|-1|1|27", "2|-4000|-1080|-5080|-1|1|27"}));
        // There are four distinct ledger lines: two for the invoice and two for the storno.
        QCOMPARE(rows(QStringLiteral("select count(distinct KARTONID) from BESZLAT where "
                                     "KARTONID > 0")),
                 QStringList{"4"});
        // The storno's entry is a debit in the reversed invoice's group.
        QCOMPARE(rows(QStringLiteral("select NJ, BIZSZAM, HBBIZSZAM, HBEV, TKJEL, FT from PONT "
                                     "where BIZSZAM = %1")
                          .arg(st)),
                 QStringList{"S|100002|100001|2024|T|12700"});
        // The storno's debit of 12700 settles the reversed invoice's group. The storno gets no
        // group of its own.
        QCOMPARE(group(biz), QStringLiteral("12700|12700|0"));
        QCOMPARE(group(st), QString());
        QVERIFY(!open(biz));
        // Partner 3's four lines sum to zero, because the storno's lines cancel the invoice's 7620
        // and 5080.
        QCOMPARE(rows(QStringLiteral("select sum(TFT - KFT), count(*) from KARTON where "
                                     "PARTNERID = 3")),
                 QStringList{"0|4"});

        QCOMPARE(refusal([&] { deleteHead(biz); }), QStringLiteral("BESZLAF_NODEL"));
        // The storno is the last head of the range, so it can go. Its number returns to the range,
        // the reversed mark clears, and its items, lines and debit are removed, which reopens the
        // invoice's group.
        deleteHead(st);
        QCOMPARE(currentId(), QStringLiteral("100001"));
        QCOMPARE(rows(QStringLiteral("select STORNOZVA from BESZLAF where BIZSZAM = %1").arg(biz)),
                 QStringList{"0"});
        QCOMPARE(rows(QStringLiteral("select count(*) from BESZLAT")), QStringList{"2"});
        QCOMPARE(rows(QStringLiteral("select count(*) from KARTON")), QStringList{"2"});
        QCOMPARE(group(biz), QStringLiteral("0|12700|-12700"));
        QVERIFY(open(biz));
    }

    // A changed head takes its items' ledger lines along: partner, invoice number with the
    // references made of it, date with its year and month. The settlement group keeps the
    // data of its first entry, the entry itself follows.
    void headChangeReachesItemLines()
    {
        const int biz = invoice12700();
        // Calling the insert procedure with an existing number and its head ID rewrites that head.
        // Here it moves to partner 4, number L-9, issue date 05.18 and completion date 05.20.
        call(QStringLiteral("BESZLAF_INSERT"), {{"BIZSZAM", biz},
                                                {"HBBIZSZAM", headId(biz)},
                                                {"SZAMLASZAM", "L-9"},
                                                {"BIZDATUM", QDate(2024, 5, 20)},
                                                {"SZLAKELT", QDate(2024, 5, 18)},
                                                {"SZLATELJ", QDate(2024, 5, 20)},
                                                {"FIZHAT", QDate(2024, 6, 1)},
                                                {"PARTNERID", 4},
                                                {"NETTOFT", 10000},
                                                {"AFAFT", 2700},
                                                {"BRUTTOFT", 12700},
                                                {"MGJ", QString()},
                                                {"STORNO", 0},
                                                {"PONTID", 0},
                                                {"THAZID", 1},
                                                {"FKVTIP", 1},
                                                {"EV", 2024}});
        // BIZSZ is rebuilt from the new number. BIZDATUM, BIZEV and THO follow the completion date
        // (05.20), not the issue date (05.18). The credits stay 7620 and 5080.
        QCOMPARE(rows(QStringLiteral("select k.PARTNERID, k.SZLASZAM, k.BIZSZ, k.BIZDATUM, "
                                     "k.BIZEV, k.THO, k.KFT from BESZLAT t join KARTON k on "
                                     "k.ID = t.KARTONID order by t.TETEL")),
                 (QStringList{"4|L-9|L-9/01|2024.05.20|2024|202405|7620",
                              "4|L-9|L-9/02|2024.05.20|2024|202405|5080"}));
        // The single PONT entry takes the new partner and number, while PNTL keeps partner 3 and
        // V-2024/77.
        QCOMPARE(rows(QStringLiteral("select count(*), max(PARTNERID), max(SZAMLASZAM), "
                                     "max(HBBIZSZAM) from PONT")),
                 QStringList{"1|4|L-9|100001"});
        QCOMPARE(rows(QStringLiteral("select PARTNERID, SZAMLASZAM from PNTL")),
                 QStringList{"3|V-2024/77"});
        QCOMPARE(group(biz), QStringLiteral("0|12700|-12700"));
    }

    // Posting writes one line per item and rule of its title, dated with the completion
    // date, under a posting document of the typed date; a title without a line refuses.
    void posting_data()
    {
        // jogcim is the title of the single item. lines holds the expected FKVKARTON rows as
        // TETEL|FKVID|NFK|TKJEL|FT|DATUM|SZOVEG|BIZSZAM|JOGCIMID, and is empty when posting must
        // be refused.
        QTest::addColumn<int>("jogcim");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("100 % debit and credit")
            << 1
            << QStringList{"1|454|454|K|7620|2024.03.10|V-2024/77 Víz Kft|100001|1",
                           "1|5211|5211|T|7620|2024.03.10|V-2024/77 Víz Kft|100001|1"};
        // Title 2's 0 % debit rule writes nothing, so only the credit to 454 remains.
        QTest::newRow("a rule of 0 % writes no line")
            << 2 << QStringList{"1|454|454|K|7620|2024.03.10|V-2024/77 Víz Kft|100001|2"};
        QTest::newRow("no rule: refused") << 3 << QStringList();
    }
    void posting()
    {
        QFETCH(int, jogcim);
        QFETCH(QStringList, lines);
        // The only item is 6000 + 1620, so each 100 % rule posts its gross of 7620.
        const int biz = newHead(3, QStringLiteral("V-2024/77"), QDate(2024, 3, 10));
        item(biz, 1, jogcim, 6000, 1620);
        // FKVBIZ 0 asks for a new posting document dated DATUM, 2024.06.30. The lines themselves
        // carry the completion date.
        const QVariantMap in = {{"EV", 2024},  {"ID", biz},   {"THAZID", 1},
                                {"FKVTIP", 1}, {"FKVBIZ", 0}, {"DATUM", QDate(2024, 6, 30)}};
        // The refusal is captured rather than thrown, and the lines are compared first. That way
        // the refused case also proves no line was written.
        const QString err = refusal([&] { call(QStringLiteral("BESZLAFKV_UPD"), in); });
        QCOMPARE(rows(QStringLiteral("select TETEL, FKVID, NFK, TKJEL, FT, DATUM, SZOVEG, "
                                     "BIZSZAM, JOGCIMID from FKVKARTON order by ID")),
                 lines);
        // With no rule the procedure raises HIBA. No document is made and the head stays unposted.
        if (lines.isEmpty()) {
            QCOMPARE(err, QStringLiteral("HIBA"));
            QCOMPARE(rows(QStringLiteral("select count(*) from FKVBIZ")), QStringList{"0"});
            QCOMPARE(rows(QStringLiteral("select KONYVELT, FKVBIZ from BESZLAF")),
                     QStringList{"0|0"});
            return;
        }
        QCOMPARE(err, QString());
        // The document has the typed date, NJ 'S' and BIZID equal to the head number 100001. The
        // head is marked posted and keeps its own date, 2024.03.10.
        QCOMPARE(rows(QStringLiteral("select b.DATUM, b.NJ, b.BIZID, b.FKVTIP, f.KONYVELT, "
                                     "f.BIZDATUM from FKVBIZ b join BESZLAF f on f.FKVBIZ = "
                                     "b.ID")),
                 QStringList{"2024.06.30|S|100001|1|1|2024.03.10"});
        // Every line written links back to the head through the document ID, STORNOID = HBID, and
        // the invoice number in both SZAMLASZAM and BIZSZ.
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVKARTON k join BESZLAF f on "
                                     "f.FKVBIZ = k.FKVBIZ and k.STORNOID = f.HBID and "
                                     "k.SZAMLASZAM = f.SZAMLASZAM and k.BIZSZ = f.SZAMLASZAM")),
                 QStringList{QString::number(lines.size())});
    }

    // Posting twice writes nothing more; un-posting removes the lines and the document.
    void postingTwiceAndUnposting()
    {
        const int biz = invoice12700();
        const QVariantMap in = {{"EV", 2024},  {"ID", biz},   {"THAZID", 1},
                                {"FKVTIP", 1}, {"FKVBIZ", 0}, {"DATUM", QDate(2024, 6, 30)}};
        // Two items × two 100 % rules give four lines, totalling 12700 on each side.
        call(QStringLiteral("BESZLAFKV_UPD"), in);
        const int fb = s().scalar(QStringLiteral("select FKVBIZ from BESZLAF")).toInt();
        QVERIFY(fb > 0);
        QCOMPARE(rows(QStringLiteral("select count(*), sum(TFT), sum(KFT) from FKVKARTON")),
                 QStringList{"4|12700|12700"});
        QVariantMap again = in;
        again["FKVBIZ"] = fb;
        // The second and third runs, first with the existing document and then with 0, add no
        // lines and no document.
        call(QStringLiteral("BESZLAFKV_UPD"), again);
        again["FKVBIZ"] = 0;
        call(QStringLiteral("BESZLAFKV_UPD"), again);
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVKARTON")), QStringList{"4"});
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVBIZ")), QStringList{"1"});

        // Un-posting with the document's ID removes its lines and the document. The head's
        // KONYVELT and FKVBIZ return to 0.
        call(QStringLiteral("BESZLAFKV_DEL"),
             {{"EV", 2024}, {"ID", biz}, {"THAZID", 1}, {"FKVTIP", 1}, {"FKVBIZ", fb}});
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVKARTON")), QStringList{"0"});
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVBIZ")), QStringList{"0"});
        QCOMPARE(rows(QStringLiteral("select KONYVELT, FKVBIZ from BESZLAF")), QStringList{"0|0"});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBeszlaDb)
#include "tst_beszladb.moc"
