// Mixed vouchers in the database: numbering from the year's range, items with their ledger
// lines and settlement entries, renumbering, items split from a legal title's rules, and
// posting with the balance rule, by the items and by the lines written.
#include "core/dberror.h"
#include "core/session.h"
#include "documents/frmvb.h"
#include "documents/nfkzaras.h"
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

// Shorthand for the test session's connection.
Session& s()
{
    return Session::conn();
}

// Condominium 1; partner 3 with an apostrophe; the voucher and incoming ranges of 2024;
// journal-ledger rows 10 (debit column), 12 and 15 (credit columns); posting accounts 5211
// and 454; titles: 1 splits 100 % debit on row 10 and 60 + 40 % credit on rows 12 and 15 (the
// first rule names the credit side, the row says debit); 2 has two rules on row 12; 3 is
// 50 + 50 % on rows 12 and 15; 4 is 100 % on the accounts 5211 (debit) and 454 (credit).
const char* const kRows[] = {
    "insert into PARTNEREK (ID, KOD, NEV) values (3, 'OB', 'O''Brien Kft.')",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'V', 'V', 30000, 39999, 30000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'S', 'S', 100000, 199999, 100000)",
    "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (10, 10, 'Bank', 'Bank', 1, 'T')",
    "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (12, 12, 'Víz', 'Víz', 2, 'K')",
    "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (15, 15, 'Lift', 'Lift', 3, 'K')",
    "insert into SZREND (ID, FKV, RNEV, NEV, FA) values (5211, '5211', 'Víz', 'Vízdíj', 0)",
    "insert into SZREND (ID, FKV, RNEV, NEV, FA) values (454, '454', 'Szállítók', "
    "'Szállítók', 0)",
    "insert into KTGNTIP (ID, NEV, TIPUS) values (7, 'Kiadások', 1)",
    "insert into KTGNEM (ID, NEV, TIPUS) values (5, 'Víz', 7)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, "
    "TK3, FKV3, SZAZ3) values (1, 'VIZ', 'Vízdíj', 10, 5, 'K', 10, 100, 'K', 12, 60, 'K', 15, 40)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, "
    "SZAZ3) values (2, 'KET', 'Két szabály', 10, 'K', 12, 30, 'K', 12, 20, 'T', 10, 50)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "values (3, 'FEL', 'Felezett', 10, 'K', 12, 50, 'K', 15, 50)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "values (4, 'KET', 'Kettős', 10, 'T', 5211, 100, 'K', 454, 100)",
};

// Runs one stored procedure in its own transaction and returns its output parameters; if callProc
// throws, the transaction is not committed.
QVariantMap call(const QString& proc, const QVariantMap& in)
{
    Transaction tr;
    const QVariantMap out = s().callProc(proc, in);
    tr.commit();
    return out;
}

// The name of the database exception a call raises, empty when it runs.
QString refusal(const std::function<void()>& f)
{
    // Only DbError is caught; a refusal with no exception name becomes "error", so an empty result
    // always means the call ran.
    try {
        f();
    } catch (const DbError& e) {
        return e.exceptionName().isEmpty() ? QStringLiteral("error") : e.exceptionName();
    }
    return {};
}

// With id 0 the head takes the next number of the year's 'V' range; with an existing id that head
// is changed and its id comes back, as numbering() checks.
int saveHead(int id, const QDate& day, const QString& megj = QString(), int jc = 0)
{
    return call(QStringLiteral("VEGYESF_INSERT"),
                {{"THAZID", 1}, {"EV", 2024}, {"ID", id}, {"FKVTIP", 0}, {"VBDAT", day},
                 {"NJ", "V"}, {"MEGJ", megj}, {"JC", jc}})
        .value("NEWID")
        .toInt();
}

// Parameters of one item; the defaults make a debit item on journal-ledger row 10 with MPS 'H' and
// text "Tétel". id 0 inserts; a change must carry the item's id, TETEL, kartonId and, when it has
// one, pontId.
struct Item
{
    int id = 0;
    int tetel = 0;
    int fkvId = 10;
    QString tk = QStringLiteral("T");
    double ft = 0;
    QString megj = QStringLiteral("Tétel");
    int jogcim = 0;
    int albId = 0;
    int lakoId = 0;
    int partnerId = 0;
    int szlaEv = 0;
    int szlaId = 0;
    QString mps = QStringLiteral("H");
    int pontId = 0;
    int kartonId = 0;
    int fkvTip = 0;
};

// Asks the server for the head's next free item number, e.g. 3 while items 1 and 2 remain and 1
// when the head has none.
int nextItem(int head)
{
    return call(QStringLiteral("NEWVBTET"), {{"THAZID", 1}, {"EV", 2024}, {"ID", head}})
        .value("NEWITEM")
        .toInt();
}

// it is taken by value, so filling in TETEL does not change the caller's Item.
int saveItem(int head, Item it)
{
    // TETEL 0 lets the server number the item.
    if (it.tetel == 0)
        it.tetel = nextItem(head);
    return call(QStringLiteral("VEGYEST_INSERT"),
                {{"THAZID", 1},          {"EV", 2024},          {"ID", it.id},
                 {"PARENTID", head},     {"TETEL", it.tetel},   {"ALBID", it.albId},
                 {"LAKOID", it.lakoId},  {"PARTNERID", it.partnerId}, {"PONTID", it.pontId},
                 {"FT", it.ft},          {"TKJEL", it.tk},      {"MEGJ", it.megj},
                 {"SZLAEV", it.szlaEv},  {"SZLAID", it.szlaId}, {"JOGCIMID", it.jogcim},
                 {"KARTONID", it.kartonId}, {"FKVTIP", it.fkvTip}, {"FKVID", it.fkvId},
                 {"KTGH", 0},            {"MSZ", 0},            {"MPS", it.mps}})
        .value("NEWID")
        .toInt();
}

void deleteItem(int id)
{
    call(QStringLiteral("VEGYEST_DELETE"), {{"THAZID", 1}, {"EV", 2024}, {"ID", id}});
}

void deleteHead(int id)
{
    call(QStringLiteral("VEGYESF_DELETE"), {{"THAZID", 1}, {"EV", 2024}, {"ID", id}});
}

int fkvBiz(int head)
{
    return s().scalar(QStringLiteral("select FKVBIZ from VEGYESF where ID = ?"), {head}).toInt();
}

// Posting passes the head's current posting document number, read just before.
void post(int head, int fkvtip = 0)
{
    call(QStringLiteral("VEGYESFKV_UPD"), {{"THAZID", 1}, {"EV", 2024}, {"ID", head},
                                           {"FKVTIP", fkvtip}, {"FKVBIZ", fkvBiz(head)}});
}

// Unposting likewise passes the head's current posting document number.
void unpost(int head, int fkvtip = 0)
{
    call(QStringLiteral("VEGYESFKV_DEL"), {{"THAZID", 1}, {"EV", 2024}, {"ID", head},
                                           {"FKVTIP", fkvtip}, {"FKVBIZ", fkvBiz(head)}});
}

// Splits an amount by the rules of title jogcim into items of the head, each with the text
// "Felosztás".
void jcInsert(int head, int jogcim, double ft, int fkvtip = 0)
{
    call(QStringLiteral("VEGYEST_JCINSERT"),
         {{"THAZID", 1}, {"EV", 2024}, {"PARENTID", head}, {"JOGCIMID", jogcim}, {"FT", ft},
          {"FKVTIP", fkvtip}, {"MEGJ", "Felosztás"}});
}

// The head's totals as "TARTOZIK|KOVETEL", e.g. "1000|1100".
QString totals(int head)
{
    return rows(QStringLiteral("select TARTOZIK, KOVETEL from VEGYESF where ID = %1").arg(head))
        .join(QString());
}

// The last number handed out from the 'V' range.
QString currentId()
{
    return rows(QStringLiteral("select CURRENTID from BIZS where TIPUS = 'V'")).join(QString());
}

// An incoming invoice of 12 700 from partner 3; returns its number.
int invoice()
{
    const QDate d(2024, 3, 10);
    // BIZSZAM 0 lets the server number the invoice from the 'S' range; with CURRENTID 100000 the
    // first gets 100001, as invoiceReference expects.
    const int biz = call(QStringLiteral("BESZLAF_INSERT"),
                         {{"BIZSZAM", 0}, {"HBBIZSZAM", 0}, {"SZAMLASZAM", "V-2024/77"},
                          {"BIZDATUM", d}, {"SZLAKELT", d}, {"SZLATELJ", d},
                          {"FIZHAT", d.addDays(8)}, {"PARTNERID", 3}, {"NETTOFT", 0},
                          {"AFAFT", 0}, {"BRUTTOFT", 0}, {"MGJ", QString()}, {"STORNO", 0},
                          {"PONTID", 0}, {"THAZID", 1}, {"FKVTIP", 0}, {"EV", 2024}})
                        .value("NEWID")
                        .toInt();
    // One invoice line: 10000 net plus 27 % VAT 2700 makes the 12700 gross.
    call(QStringLiteral("BESZLAT_INSERT"),
         {{"THAZID", 1}, {"EV", 2024}, {"BIZSZAM", biz}, {"TETEL", 1}, {"JOGCIMID", 0},
          {"AFAID", 1}, {"AFAKULCS", 27}, {"NETTOFT", 10000}, {"AFAFT", 2700},
          {"BRUTTOFT", 12700}, {"MGJ", QString()}, {"ID", 0}, {"KARTONID", 0}, {"KTGH", 0},
          {"MSZ", 0}, {"MENNYISEG", 1}, {"ME", "db"}, {"EGYSEGAR", 10000},
          {"KOMPENZACIO", 0}, {"AFAJEL", "27"}});
    return biz;
}

// The invoice's settlement group as "TFT|KFT|EGAL"; the invoice alone gives "0|12700|-12700", EGAL
// being TFT minus KFT.
QString group(int biz)
{
    return rows(QStringLiteral("select TFT, KFT, EGAL from PNTL where MPS = 'B' and BIZSZAM = %1")
                    .arg(biz))
        .join(QString());
}

} // namespace

class TstVegyesDb : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        m_db = std::make_unique<TestDb>();
        Condo(1, "Teszt ház").kod("T1").fkvTipus(0).booksFrom({2023, 1, 1}).insert();
        runFixture(kRows);
    }
    void cleanup() { m_db.reset(); }

    // New heads take the range's next numbers unposted with zero totals; a change keeps the
    // number; only deleting the last number gives it back.
    void numbering()
    {
        // The range's CURRENTID is 30000, so the first three heads get 30001, 30002 and 30003.
        const int a = saveHead(0, QDate(2024, 2, 1), QStringLiteral("Első"));
        const int b = saveHead(0, QDate(2024, 2, 2));
        const int c = saveHead(0, QDate(2024, 2, 3));
        QCOMPARE(a, 30001);
        QCOMPARE(c, 30003);
        QCOMPARE(rows(QStringLiteral("select ID, EV, VBDAT, MEGJ, TARTOZIK, KOVETEL, KONYVELT, "
                                     "FKVBIZ, NJ, JC from VEGYESF where ID = 30001")),
                 QStringList{"30001|2024|2024.02.01|Első|0|0|0|0|V|0"});
        // Changing b's date, text and JC keeps its number.
        QCOMPARE(saveHead(b, QDate(2024, 2, 5), QStringLiteral("Más"), 1), b);
        QCOMPARE(rows(QStringLiteral("select VBDAT, MEGJ, JC from VEGYESF where ID = %1").arg(b)),
                 QStringList{"2024.02.05|Más|1"});

        // b is not the newest number, so CURRENTID stays 30003; deleting c, the newest, gives
        // 30003 back and the next head reuses it.
        deleteHead(b);
        QCOMPARE(currentId(), QStringLiteral("30003"));
        deleteHead(c);
        QCOMPARE(currentId(), QStringLiteral("30002"));
        QCOMPARE(saveHead(0, QDate(2024, 2, 9)), 30003);

        // Without a range of the year no head is stored.
        execAll({QStringLiteral("delete from BIZS where TIPUS = 'V'")});
        QVERIFY(!refusal([] { saveHead(0, QDate(2024, 3, 1)); }).isEmpty());
        QCOMPARE(rows(QStringLiteral("select count(*) from VEGYESF")), QStringList{"2"});
    }

    // Each item writes its ledger line with the reference "voucher-item/year"; the head's
    // totals follow; deleting an item closes up the numbers and the references.
    void itemsLinesAndRenumbering()
    {
        const int h = saveHead(0, QDate(2024, 4, 2));
        // With owner, flat and title 1 set and MPS left empty, the line gets MPS 'A', the title's
        // cost kind 5 with its groups 7 and 1, and the title's name "Vízdíj" in place of the blank
        // text.
        Item owner;
        owner.ft = 1000;
        owner.albId = 10;
        owner.lakoId = 100;
        owner.mps = QString();
        owner.megj = QStringLiteral(" ");
        owner.jogcim = 1;
        const int i1 = saveItem(h, owner);
        Item k1;
        k1.fkvId = 12;
        k1.tk = QStringLiteral("K");
        k1.ft = 400;
        const int i2 = saveItem(h, k1);
        k1.ft = 600;
        k1.megj = QStringLiteral("Harmadik");
        const int i3 = saveItem(h, k1);
        // Debit 1000 from the first item; credit 400 + 600.
        QCOMPARE(totals(h), QStringLiteral("1000|1000"));
        QCOMPARE(rows(QStringLiteral(
                     "select t.TETEL, t.MPS, t.SZLAID, k.NJ, k.BIZSZAM, k.BIZDATUM, k.ALBID, "
                     "k.LAKOID, k.TFT, k.KFT, k.BIZSZ, k.MGJ, k.KTG, k.KTGCS, k.KTGFCS, "
                     "iif(k.PARENT = t.ID, 1, 0) from VEGYEST t join KARTON k on "
                     "k.ID = t.KARTONID order by t.TETEL")),
                 (QStringList{"1|A|0|V|30001|2024.04.02|10|100|1000|0|30001-1/2024|Vízdíj|5|7|1|1",
                              "2|H|0|V|30001|2024.04.02|0|0|0|400|30001-2/2024|Tétel|"
                              "<null>|<null>|<null>|1",
                              "3|H|0|V|30001|2024.04.02|0|0|0|600|30001-3/2024|"
                              "Harmadik|<null>|<null>|<null>|1"}));

        // A changed amount keeps the item's line.
        const QString karton = rows(QStringLiteral("select KARTONID from VEGYEST where ID = %1")
                                        .arg(i3))
                                   .join(QString());
        // Changing an item needs its id, TETEL and the id of its ledger line, so the same line is
        // updated.
        k1.id = i3;
        k1.tetel = 3;
        k1.kartonId = karton.toInt();
        k1.ft = 700;
        QCOMPARE(saveItem(h, k1), i3);
        // Still three lines; the credit sum is 400 + 700 = 1100.
        QCOMPARE(rows(QStringLiteral("select count(*), sum(KFT) from KARTON")),
                 QStringList{"3|1100"});
        QCOMPARE(totals(h), QStringLiteral("1000|1100"));

        // Deleting item 2 moves item 3 to number 2 and its reference to "30001-2/2024"; credit
        // falls to 700.
        deleteItem(i2);
        QCOMPARE(rows(QStringLiteral("select t.ID, t.TETEL, k.BIZSZ from VEGYEST t join KARTON k "
                                     "on k.ID = t.KARTONID order by t.TETEL")),
                 (QStringList{QStringLiteral("%1|1|30001-1/2024").arg(i1),
                              QStringLiteral("%1|2|30001-2/2024").arg(i3)}));
        QCOMPARE(totals(h), QStringLiteral("1000|700"));
        QCOMPARE(rows(QStringLiteral("select count(*) from KARTON")), QStringList{"2"});
        QCOMPARE(nextItem(h), 3);

        // A new date of the head reaches its items' lines.
        saveHead(h, QDate(2024, 5, 6));
        // THO is the year and month of the new date, 202405.
        QCOMPARE(rows(QStringLiteral("select distinct BIZDATUM, THO from KARTON")),
                 QStringList{"2024.05.06|202405"});

        deleteItem(i1);
        deleteItem(i3);
        QCOMPARE(totals(h), QStringLiteral("0|0"));
        QCOMPARE(rows(QStringLiteral("select count(*) from KARTON")), QStringList{"0"});
        // With every item gone, numbering starts again from 1.
        QCOMPARE(nextItem(h), 1);
    }

    // Deleting a voucher takes its items' lines along.
    void headDeleteTakesItems()
    {
        const int h = saveHead(0, QDate(2024, 4, 2));
        Item it;
        it.ft = 50;
        saveItem(h, it);
        saveItem(h, it);
        deleteHead(h);
        QCOMPARE(rows(QStringLiteral("select (select count(*) from VEGYEST), (select count(*) "
                                     "from KARTON), (select count(*) from VEGYESF) from "
                                     "rdb$database")),
                 QStringList{"0|0|0"});
        // The deleted head held the newest number, so CURRENTID is back at 30000.
        QCOMPARE(currentId(), QStringLiteral("30000"));
    }

    // The id generator is never stepped back: an item added after deleting the newest one
    // gets a greater id.
    void deletedIdNotReused()
    {
        const int h = saveHead(0, QDate(2024, 4, 2));
        Item it;
        it.ft = 50;
        saveItem(h, it);
        const int newest = saveItem(h, it);
        deleteItem(newest);
        // The new item's id must exceed the deleted one's, even though that id is free again.
        QVERIFY(saveItem(h, it) > newest);
    }

    // An item that refers to an invoice writes a settlement entry in the invoice's group,
    // follows its changes and takes it along when deleted or no longer referring.
    void invoiceReference()
    {
        const int biz = invoice();
        QCOMPARE(group(biz), QStringLiteral("0|12700|-12700"));
        const int h = saveHead(0, QDate(2024, 4, 2));
        Item it;
        it.ft = 12700;
        it.partnerId = 3;
        it.szlaEv = 2024;
        it.szlaId = biz;
        it.mps = QStringLiteral("B");
        it.megj = QString();
        // The item pays the invoice: partner 3, invoice year and number, settlement mark 'B'.
        const int id = saveItem(h, it);
        // The settlement entry names the invoice, 100001, and the voucher item, 30001 item 1; its
        // SZLATELJ is the voucher's date, not the invoice's 2024.03.10.
        QCOMPARE(rows(QStringLiteral(
                     "select p.NJ, p.MPS, p.EV, p.BIZSZAM, p.HBBIZSZAM, p.HBEV, p.PARTNERID, "
                     "p.FT, p.TKJEL, p.SZAMLASZAM, p.SZLATELJ, p.BIZID, p.BIZTET, p.BIZSZ from "
                     "PONT p join VEGYEST t on t.PONTID = p.ID")),
                 QStringList{"V|B|2024|100001|100001|2024|3|12700|T|V-2024/77|2024.04.02|30001|"
                             "1|30001-1/2024"});
        // The 12700 payment settles the group: 12700 against 12700, balance 0.
        QCOMPARE(group(biz), QStringLiteral("12700|12700|0"));
        QCOMPARE(rows(QStringLiteral("select SZLASZAM, PARTNERID, TFT from KARTON where NJ = 'V'")),
                 QStringList{"V-2024/77|3|12700"});

        // The change keeps the item's settlement entry and ledger line by passing their ids.
        it.id = id;
        it.tetel = 1;
        it.pontId = s().scalar(QStringLiteral("select PONTID from VEGYEST")).toInt();
        it.kartonId = s().scalar(QStringLiteral("select KARTONID from VEGYEST")).toInt();
        it.ft = 5000;
        saveItem(h, it);
        QCOMPARE(rows(QStringLiteral("select count(*), sum(FT) from PONT where NJ = 'V'")),
                 QStringList{"1|5000"});
        // 5000 paid of 12700 leaves a balance of -7700.
        QCOMPARE(group(biz), QStringLiteral("5000|12700|-7700"));

        deleteItem(id);
        QCOMPARE(rows(QStringLiteral("select count(*) from PONT where NJ = 'V'")),
                 QStringList{"0"});
        QCOMPARE(group(biz), QStringLiteral("0|12700|-12700"));

        // An item turned into one without a reference leaves the group.
        it.id = 0;
        it.tetel = 0;
        it.pontId = it.kartonId = 0;
        // A new item referring to the invoice again, later changed to one without a reference.
        const int again = saveItem(h, it);
        QCOMPARE(group(biz), QStringLiteral("5000|12700|-7700"));
        it.id = again;
        it.tetel = 1;
        it.szlaId = it.szlaEv = it.partnerId = 0;
        it.mps = QStringLiteral("H");
        saveItem(h, it);
        QCOMPARE(rows(QStringLiteral("select count(*) from PONT where NJ = 'V'")),
                 QStringList{"0"});
        // Dropping the reference removes the entry and clears the item's PONTID.
        QCOMPARE(rows(QStringLiteral("select PONTID from VEGYEST")), QStringList{"0"});
        QCOMPARE(group(biz), QStringLiteral("0|12700|-12700"));
    }

    // Posting requires equal debit and credit totals.
    void postingBalance_data()
    {
        QTest::addColumn<QList<double>>("debits");
        QTest::addColumn<QList<double>>("credits");
        QTest::addColumn<QString>("error");
        QTest::newRow("1 000 against 1 000") << QList<double>{1000} << QList<double>{1000}
                                             << QString();
        QTest::newRow("1 000 against 999") << QList<double>{1000} << QList<double>{999}
                                           << QStringLiteral("VNK");
        QTest::newRow("one side only") << QList<double>{600, 400} << QList<double>{}
                                       << QStringLiteral("VNK");
        QTest::newRow("no items") << QList<double>{} << QList<double>{} << QString();
        // In double arithmetic 0.1 + 0.2 is not exactly 0.3, yet this row expects the voucher to
        // post.
        QTest::newRow("fillér fractions that add up")
            << QList<double>{0.1, 0.2} << QList<double>{0.3} << QString();
    }
    void postingBalance()
    {
        QFETCH(QList<double>, debits);
        QFETCH(QList<double>, credits);
        QFETCH(QString, error);
        // Debits go on row 10, credits on row 12; an empty list adds no item on that side.
        const int h = saveHead(0, QDate(2024, 6, 1));
        Item it;
        for (double d : debits) {
            it.ft = d;
            saveItem(h, it);
        }
        it.tk = QStringLiteral("K");
        it.fkvId = 12;
        for (double c : credits) {
            it.ft = c;
            saveItem(h, it);
        }
        // An empty error means posting must run; "VNK" is the name of the exception raised for an
        // unbalanced voucher.
        QCOMPARE(refusal([&] { post(h); }), error);
        // A posted voucher has one line per item, e.g. three for the fillér row; a refused one has
        // none.
        const int lines = error.isEmpty() ? int(debits.size() + credits.size()) : 0;
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVKARTON")),
                 QStringList{QString::number(lines)});
        // Even the voucher with no items is posted and gets a posting document.
        QCOMPARE(rows(QStringLiteral("select KONYVELT, iif(FKVBIZ > 0, 1, 0) from VEGYESF")),
                 QStringList{error.isEmpty() ? QStringLiteral("1|1") : QStringLiteral("0|0")});
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVBIZ")),
                 QStringList{error.isEmpty() ? QStringLiteral("1") : QStringLiteral("0")});
    }

    // The lines of a posted voucher: single entry on the rows' columns, items without a row
    // skipped, the invoice number of a settling item; un-posting and posting again makes a
    // new posting document.
    void postingLines()
    {
        const int biz = invoice();
        const int h = saveHead(0, QDate(2024, 6, 1), QStringLiteral("Fej"));
        Item pay;
        pay.ft = 12700;
        pay.partnerId = 3;
        pay.szlaEv = 2024;
        pay.szlaId = biz;
        pay.mps = QStringLiteral("B");
        pay.megj = QStringLiteral("Fizetés");
        saveItem(h, pay);
        Item k;
        k.fkvId = 15;
        k.tk = QStringLiteral("K");
        k.ft = 12700;
        k.megj = QStringLiteral("Lift");
        saveItem(h, k);
        // An item with no row and no amount gets no ledger line, so posting writes two lines, not
        // three.
        Item none;
        none.fkvId = 0;
        none.ft = 0;
        saveItem(h, none);
        post(h);
        const int fb = fkvBiz(h);
        QVERIFY(fb > 0);
        QCOMPARE(rows(QStringLiteral("select DATUM, NJ, THAZID, FKVTIP, BIZID from FKVBIZ")),
                 QStringList{"2024.06.01|V|1|0|30001"});
        // NFK comes from the rows, 1 for row 10 and 3 for row 15; only the settling item carries
        // the invoice number.
        QCOMPARE(rows(QStringLiteral("select TETEL, FKVID, NFK, NJ, TKJEL, FT, DATUM, SZOVEG, "
                                     "BIZSZAM, SZAMLASZAM, BIZSZ, iif(FKVBIZ = %1, 1, 0) "
                                     "from FKVKARTON order by ID")
                          .arg(fb)),
                 (QStringList{"1|10|1|V|T|12700|2024.06.01|Fizetés|30001|V-2024/77|30001-1/2024|1",
                              "2|15|3|V|K|12700|2024.06.01|Lift|30001|<null>|30001-2/2024|1"}));
        // Posting again writes nothing more.
        post(h);
        // Posting a posted voucher again adds neither lines nor a posting document.
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVKARTON")), QStringList{"2"});
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVBIZ")), QStringList{"1"});

        // Unposting removes the lines and the document and sets KONYVELT and FKVBIZ back to 0.
        unpost(h);
        QCOMPARE(rows(QStringLiteral("select (select count(*) from FKVKARTON), (select count(*) "
                                     "from FKVBIZ), (select KONYVELT || '|' || FKVBIZ from "
                                     "VEGYESF) from rdb$database")),
                 QStringList{"0|0|0|0"});
        post(h);
        // Posting again makes a new posting document with a greater number, holding the same two
        // lines.
        QVERIFY(fkvBiz(h) > fb);
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVKARTON where FKVBIZ = %1")
                          .arg(fkvBiz(h))),
                 QStringList{"2"});
    }

    // Double-entry lines name the account itself.
    void postingDoubleEntry()
    {
        const int h = saveHead(0, QDate(2024, 6, 1));
        // Title 4 splits 3000 into 454 on the credit side and 5211 on the debit side.
        jcInsert(h, 4, 3000, 1);
        post(h, 1);
        // In double entry NFK holds the account number itself, and the lines carry the title.
        QCOMPARE(rows(QStringLiteral("select TETEL, FKVID, NFK, TKJEL, FT, FKVTIP, JOGCIMID from "
                                     "FKVKARTON order by ID")),
                 (QStringList{"1|454|454|K|3000|1|4", "2|5211|5211|T|3000|1|4"}));
    }

    // Whatever loses a side of a balanced voucher on its way to the books (here its credit
    // line removed as it is written), the window's posting and the year-end closing's refuse
    // it and nothing is posted, in either kind of books; without the loss the same voucher
    // posts by the same road.
    void aPostingThatLosesASide_data()
    {
        QTest::addColumn<int>("fkvtip");
        QTest::addColumn<bool>("closing");
        QTest::newRow("single entry, the vouchers window") << 0 << false;
        QTest::newRow("double entry, the vouchers window") << 1 << false;
        QTest::newRow("single entry, the year-end closing") << 0 << true;
        QTest::newRow("double entry, the year-end closing") << 1 << true;
    }
    void aPostingThatLosesASide()
    {
        QFETCH(int, fkvtip);
        QFETCH(bool, closing);
        const int h = saveHead(0, QDate(2024, 6, 1));
        Item it;
        it.fkvTip = fkvtip;
        it.ft = 1000;
        // Double entry uses accounts 5211 and 454, single entry rows 10 and 12; 1000 on each side
        // balances.
        it.fkvId = fkvtip ? 5211 : 10;
        saveItem(h, it);
        it.tk = QStringLiteral("K");
        it.fkvId = fkvtip ? 454 : 12;
        saveItem(h, it);
        // The trigger deletes every credit line right after it is inserted, so the lines reaching
        // the books hold only the debit side.
        execAll({QStringLiteral("create trigger TST_LOST_SIDE for FKVKARTON active after insert "
                                "position 99 as begin if (new.TKJEL = 'K') then delete from "
                                "FKVKARTON where ID = new.ID; end")});
        // The window's road posts with the head's current posting document; the closing's road
        // posts inside a transaction of its own.
        const auto postIt = [&] {
            if (!closing) {
                VbDesk::post(1, 2024, h, fkvtip, fkvBiz(h), false);
                return;
            }
            Transaction tr;
            Zaras::post(1, 2024, h, fkvtip);
            tr.commit();
        };
        // Every row expects the same refusal, naming the lines' totals, 1 000,00 debit against
        // 0,00 credit.
        QCOMPARE(refusedText(postIt),
                 QStringLiteral("A bizonylat nem könyvelhető: a könyvelési tételei nem "
                                "egyenlegesek (tartozik 1 000,00, követel 0,00), ezért semmi sem "
                                "került a könyvekbe."));
        const QString state = QStringLiteral("select (select count(*) from FKVKARTON), (select "
                                             "count(*) from FKVBIZ), KONYVELT, FKVBIZ from "
                                             "VEGYESF");
        // The refusal leaves no lines, no posting document and the head unposted.
        QCOMPARE(rows(state), QStringList{"0|0|0|0"});

        // Without the trigger the same voucher posts by the same road.
        execAll({QStringLiteral("drop trigger TST_LOST_SIDE")});
        postIt();
        // Ordered by TKJEL, so the credit line comes first.
        QCOMPARE(rows(QStringLiteral("select FKVID, TKJEL, FT, FKVTIP from FKVKARTON order by "
                                     "TKJEL")),
                 (QStringList{QStringLiteral("%1|K|1000|%2").arg(it.fkvId).arg(fkvtip),
                              QStringLiteral("%1|T|1000|%2").arg(fkvtip ? 5211 : 10).arg(fkvtip)}));
        QCOMPARE(rows(QStringLiteral("select KONYVELT, iif(FKVBIZ > 0, 1, 0) from VEGYESF")),
                 QStringList{"1|1"});
    }

    // A title's amount split by its rules into items ordered by row or account.
    void titleSplit_data()
    {
        QTest::addColumn<int>("jogcim");
        QTest::addColumn<double>("ft");
        QTest::addColumn<int>("fkvtip");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("totals");
        // Title 1's first rule names the credit side, but row 10 is a debit row and its side wins:
        // 10000 debit; 60 % and 40 % credit give 6000 and 4000.
        QTest::newRow("100 % debit, 60 + 40 % credit; sides from the rows")
            << 1 << 10000.0 << 0
            << QStringList{"1|10|T|10000", "2|12|K|6000", "3|15|K|4000"}
            << QStringLiteral("10000|10000");
        // Title 2's 30 % and 20 % on row 12 merge into one 2000 credit item; its 50 % on row 10
        // gives 2000 debit.
        QTest::newRow("two rules on one row merged")
            << 2 << 4000.0 << 0 << QStringList{"1|10|T|2000", "2|12|K|2000"}
            << QStringLiteral("2000|2000");
        // 50 % of 1001 is 500.5 on each row, kept unrounded; both are credit, so the totals are
        // 0|1001.
        QTest::newRow("not rounded") << 3 << 1001.0 << 0
                                     << QStringList{"1|12|K|500.5", "2|15|K|500.5"}
                                     << QStringLiteral("0|1001");
        // 50 % of 100.01 is 50.005; the shares are cut to the fillér as 50.01 and 50, so they
        // still add up to 100.01.
        QTest::newRow("to the fillér, a side's shares adding up")
            << 3 << 100.01 << 0 << QStringList{"1|12|K|50.01", "2|15|K|50"}
            << QStringLiteral("0|100.01");
        // In double entry the rules' own sides hold, and the items are ordered by account, 454
        // before 5211.
        QTest::newRow("double entry: the rules' accounts and sides")
            << 4 << 3000.0 << 1 << QStringList{"1|454|K|3000", "2|5211|T|3000"}
            << QStringLiteral("3000|3000");
    }
    void titleSplit()
    {
        QFETCH(int, jogcim);
        QFETCH(double, ft);
        QFETCH(int, fkvtip);
        QFETCH(QStringList, items);
        QFETCH(QString, totals);
        // The head is made a title voucher, JC 1.
        const int h = saveHead(0, QDate(2024, 6, 1), QString(), 1);
        jcInsert(h, jogcim, ft, fkvtip);
        QCOMPARE(rows(QStringLiteral("select TETEL, FKVID, TKJEL, FT from VEGYEST order by TETEL")),
                 items);
        // The :: reaches the helper, which the fetched totals string hides here.
        QCOMPARE(::totals(h), totals);
        // Every split item is counted: each has a ledger line, MPS 'H', no invoice, the text
        // "Felosztás" and the title.
        QCOMPARE(rows(QStringLiteral("select count(*) from VEGYEST t join KARTON k on k.ID = "
                                     "t.KARTONID where t.MPS = 'H' and t.SZLAID = 0 and "
                                     "t.MEGJ = 'Felosztás' and t.JOGCIMID = %1")
                          .arg(jogcim)),
                 QStringList{QString::number(items.size())});
    }

    // The items of one title go together; the rest close up; the title list shows the
    // greatest amount of each title.
    void titleDelete()
    {
        const int h = saveHead(0, QDate(2024, 6, 1), QString(), 1);
        // Title 3 makes items 1 and 2 (500.5 each), title 1 then items 3 to 5.
        jcInsert(h, 3, 1001);
        jcInsert(h, 1, 10000);
        // VJ shows each title once, with its greatest item amount: 10000 for title 1, 500.5 for
        // title 3.
        QCOMPARE(rows(QStringLiteral("select JOGCIMID, FT from VJ order by JOGCIMID")),
                 (QStringList{"1|10000", "3|500.5"}));
        // Deleting title 3 removes both its items; title 1's items close up to numbers 1 to 3.
        call(QStringLiteral("VEGYEST_JCDEL"),
             {{"THAZID", 1}, {"EV", 2024}, {"PARENTID", h}, {"JOGCIMID", 3}});
        QCOMPARE(rows(QStringLiteral("select TETEL, JOGCIMID, FT from VEGYEST order by TETEL")),
                 (QStringList{"1|1|10000", "2|1|6000", "3|1|4000"}));
        QCOMPARE(totals(h), QStringLiteral("10000|10000"));
        // Only the three remaining items keep ledger lines.
        QCOMPARE(rows(QStringLiteral("select count(*) from KARTON")), QStringList{"3"});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstVegyesDb)
#include "tst_vegyesdb.moc"
