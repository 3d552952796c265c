// The sides of single-entry postings: an invoice posts each rule of its legal title on the
// rule's own side (the journal-ledger row's only when the rule has none), while the items a
// mixed voucher takes from the same title keep the side recorded on their rows.
#include "core/session.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QDate>
#include <QTest>

namespace
{

// Shorthand for the session that every helper below calls procedures and runs queries through.
Session& s()
{
    return Session::conn();
}

// Condominium 1 in single entry; supplier 3; journal-ledger rows 10 and 12 (debit) and 15
// (credit). Title 1: 'T' 100 % on row 10, 'K' 50 % on the debit row 12, 'K' 50 % on row 15.
// Title 2, saved by the single-entry editor, stores no sides: 100 % on row 12 and on row 15.
const char* const kRows[] = {
    "insert into PARTNEREK (ID, KOD, NEV) values (3, 'SZ1', 'Víz Kft')",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'S', 'S', 100000, 199999, 100000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'V', 'V', 30000, 39999, 30000)",
    "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (10, 10, 'Bank', 'Bank', 1, 'T')",
    "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (12, 12, 'Víz', 'Víz', 2, 'T')",
    "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (15, 15, 'Lift', 'Lift', 3, 'K')",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, "
    "SZAZ3) values (1, 'VIZ', 'Vízdíj', 5, 'T', 10, 100, 'K', 12, 50, 'K', 15, 50)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, FKV1, SZAZ1, FKV2, SZAZ2) "
    "values (2, 'LIFT', 'Liftjavítás', 5, 12, 100, 15, 100)",
};

QVariantMap call(const QString& proc, const QVariantMap& in)
{
    // Each procedure call gets its own transaction, committed before the output map is returned,
    // so the next call and the row queries work on what it wrote.
    Transaction tr;
    const QVariantMap out = s().callProc(proc, in);
    tr.commit();
    return out;
}

// An incoming invoice of one item of gross 12 700 on the title, posted in single entry;
// returns its lines as "row|side|amount" in row order.
QStringList postedInvoice(int jogcim)
{
    const QDate day(2024, 3, 5);
    // The head is inserted with number 0 and zero totals. Its NEWID output is the document number
    // that the item insert, the posting call and the line query below all key on.
    const int biz = call(QStringLiteral("BESZLAF_INSERT"), {{"BIZSZAM", 0},
                                                            {"HBBIZSZAM", 0},
                                                            {"SZAMLASZAM", "V-1"},
                                                            {"BIZDATUM", day},
                                                            {"SZLAKELT", day},
                                                            {"SZLATELJ", day},
                                                            {"FIZHAT", day},
                                                            {"PARTNERID", 3},
                                                            {"NETTOFT", 0},
                                                            {"AFAFT", 0},
                                                            {"BRUTTOFT", 0},
                                                            {"MGJ", QString()},
                                                            {"STORNO", 0},
                                                            {"PONTID", 0},
                                                            {"THAZID", 1},
                                                            {"FKVTIP", 0},
                                                            {"EV", 2024}})
                        .value("NEWID")
                        .toInt();
    // Net 10 000 plus 27 % VAT 2 700 gives gross 12 700. Title 1 then splits it into 100 % on row
    // 10 (12 700) and 50 % each on rows 12 and 15 (6 350 each), which matches the expected lines.
    call(QStringLiteral("BESZLAT_INSERT"),
         {{"THAZID", 1},        {"EV", 2024},        {"BIZSZAM", biz},   {"TETEL", 1},
          {"JOGCIMID", jogcim}, {"AFAID", 1},        {"AFAKULCS", 27},   {"NETTOFT", 10000},
          {"AFAFT", 2700},      {"BRUTTOFT", 12700}, {"MGJ", QString()}, {"ID", 0},
          {"KARTONID", 0},      {"KTGH", 0},         {"MSZ", 0},         {"MENNYISEG", 1},
          {"ME", "db"},         {"EGYSEGAR", 10000}, {"KOMPENZACIO", 0}, {"AFAJEL", "27"}});
    // Posts the invoice with FKVTIP 0, the single-entry kind given to condominium 1 in the test.
    // The lines it writes are the FKVKARTON rows with NJ 'S', the same prefix as the 'S' number
    // series in kRows.
    call(QStringLiteral("BESZLAFKV_UPD"),
         {{"EV", 2024}, {"ID", biz}, {"THAZID", 1}, {"FKVTIP", 0}, {"FKVBIZ", 0}, {"DATUM", day}});
    // Each result row comes back as "FKVID|TKJEL|FT", the format of the expected strings. Ordering
    // by FKVID gives the journal-ledger row order.
    return rows(QStringLiteral("select FKVID, TKJEL, FT from FKVKARTON where NJ = 'S' and "
                               "BIZSZAM = %1 order by FKVID")
                    .arg(biz));
}

// The items a mixed voucher takes from the title for 4 000, as "row|side|amount".
QStringList voucherItems(int jogcim)
{
    // The head is booked under NJ 'V', matching the 'V' series that kRows inserts. Its NEWID is
    // the parent id whose items are read back.
    const int head = call(QStringLiteral("VEGYESF_INSERT"), {{"THAZID", 1},
                                                             {"EV", 2024},
                                                             {"ID", 0},
                                                             {"FKVTIP", 0},
                                                             {"VBDAT", QDate(2024, 3, 6)},
                                                             {"NJ", "V"},
                                                             {"MEGJ", QString()},
                                                             {"JC", 0}})
                         .value("NEWID")
                         .toInt();
    // Splits 4 000 by the title's percentages. Title 1 gives 4 000 on row 10 and 2 000 each on
    // rows 12 and 15; title 2 gives 4 000 on both of its rows.
    call(QStringLiteral("VEGYEST_JCINSERT"), {{"THAZID", 1},
                                              {"EV", 2024},
                                              {"PARENTID", head},
                                              {"JOGCIMID", jogcim},
                                              {"FT", 4000},
                                              {"FKVTIP", 0},
                                              {"MEGJ", "Felosztás"}});
    return rows(QStringLiteral("select FKVID, TKJEL, FT from VEGYEST where PARENTID = %1 "
                               "order by FKVID")
                    .arg(head));
}

} // namespace

class TstPostingSides : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // The rows contrast the two postings. With title 1, row 12 is posted 'K' on the invoice (the
    // rule's side) but keeps 'T' in the voucher (the row's side). With title 2, whose rules store
    // no side, both postings fall back to the rows' sides: 'T' for 12 and 'K' for 15.
    void invoiceAndVoucher_data()
    {
        QTest::addColumn<int>("jogcim");
        QTest::addColumn<QStringList>("invoice");
        QTest::addColumn<QStringList>("voucher");
        QTest::newRow("rules with sides")
            << 1 << QStringList{"10|T|12700", "12|K|6350", "15|K|6350"}
            << QStringList{"10|T|4000", "12|T|2000", "15|K|2000"};
        QTest::newRow("rules without sides take their rows'")
            << 2 << QStringList{"12|T|12700", "15|K|12700"}
            << QStringList{"12|T|4000", "15|K|4000"};
    }
    void invoiceAndVoucher()
    {
        QFETCH(int, jogcim);
        QFETCH(QStringList, invoice);
        QFETCH(QStringList, voucher);
        // Each data row starts on a new test database.
        TestDb db;
        // The condominium is created before the fixture because the fixture's number series and
        // every call refer to condominium 1. fkvTipus(0) puts it in single entry, as the posting
        // call expects.
        Condo(1, "Teszt ház").kod("T1").fkvTipus(0).booksFrom({2023, 1, 1}).insert();
        runFixture(kRows);
        // The invoice and the voucher are read from different tables, FKVKARTON and VEGYEST, so
        // one posting's lines don't show up in the other's list.
        QCOMPARE(postedInvoice(jogcim), invoice);
        QCOMPARE(voucherItems(jogcim), voucher);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstPostingSides)
#include "tst_postingsides.moc"
