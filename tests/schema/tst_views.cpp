/*
 * Checks the database views of the schema against a small fixture by comparing query results with
 * expected strings. Each view in kViews must run on an empty database and on the loaded one, and
 * the text columns of those views must use one character set. The other tests check ordering,
 * fallback texts, column layouts, filters and sums. rows() turns each result row into one
 * '|'-joined string through cell(), so expectations are plain string lists. fixture() builds the
 * database on first use and every later test reads that same instance; everyViewAnswers drops it
 * first and rebuilds it after its empty-database check.
 */
#include "core/session.h"
#include "schema/dbbuilder.h"
#include "tests/support/golden.h"
#include "tests/support/testdb.h"

#include <QTest>

#include <memory>

namespace {

// The views of the register, the current accounts, bank and cash, invoices, ledgers and cost
// distribution.
const QStringList kViews = {
    "THAZ_VIEW", "LK_CIM", "ALBLAKOKAPCS_VIEW", "TULAJ", "LAKOKAPCS_DIJFIZ", "ALB_ELOIR_VIEW",
    "ALB_ELOIR_MIND", "ALB_HAVI_ELOIRAS", "ALBELOM", "THAZ_ELOIR_KIKNEK_VIEW", "THAZ_ELOIR_VIEW",
    "VIZELSZAMOLAS", "MEROORAK",
    "KRT", "ALB_NYITO", "EGYENLEG", "BEFIZKONYV", "AFSZLA", "FIZETO", "BANKSUM", "PENZTARSUM",
    "PZTVIEW", "SAJAT_BANKOK_VIEW", "PENZTARAK_VIEW",
    "BESZLAF_VIEW", "BESZLAFHB", "KISZLAF_VIEW", "KISZLAFHB", "BESZLAT_VIEW", "KISZLAT_VIEW",
    "BESZLAALL", "BESZLA0", "KISZLAALL", "KISZLA0", "LIKVID", "AFA_VIEW", "VBIZ", "VBIZ0", "VBIZ1",
    "VJ",
    "SZRV", "F1KRT", "NFKKRT", "NFKKRT1", "KW", "KWKH", "KTGNTINSW", "KTGNTWSUMELT", "KTGALB",
    "KTGALBLK", "KTGALBM2", "KTGALBTUL"};

// Nulls become the marker "<null>" so they differ from empty strings in the expectations. Doubles
// use 'g' with 12 significant digits, so 3000.0 prints as "3000" and 0.2 as "0.2" rather than a
// long binary tail.
QString cell(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 12);
    return v.toString();
}

// The rows of a SELECT, each as its cells joined by '|'.
QStringList rows(const QString& sql)
{
    QStringList out;
    // Rows keep the order the engine returns; a row (201, 'Kovács Anna', NULL) becomes "201|Kovács
    // Anna|<null>".
    for (const QVariantList& r : Session::conn().select(sql).rows) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << cell(v);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Only whether the select throws matters; its result is discarded. Each DbError is collected with
// the view's name and the server's text, so one run reports every failing view instead of stopping
// at the first.
QStringList failingViews()
{
    QStringList failed;
    for (const QString& v : kViews) {
        try {
            Session::conn().select(QStringLiteral("select * from ") + v);
        } catch (const DbError& e) {
            failed << v + QStringLiteral(": ") + e.serverText();
        }
    }
    return failed;
}

} // namespace

// Owns the fixture database through m_db, which fixture() fills on first use.
class TstViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

    // The new database with the small condominium of tests/fixtures/views.sql.
    void fixture()
    {
        // Built once; each later test reads the same database and its rows.
        if (m_db)
            return;
        m_db = std::make_unique<TestDb>();
        const QString path = testsSourceDir() + QStringLiteral("/fixtures/views.sql");
        // One transaction per statement: a trigger switched off counts only once committed.
        for (const QString& sql : DbBuilder::statements(path)) {
            Transaction tr;
            Session::conn().exec(sql);
            tr.commit();
        }
    }

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // Runs the check twice: on an empty database, where each view must still compile and answer
    // over no rows, then on the fixture, where its joins meet real data. m_db is reset first, so
    // the fixture's database is gone while the empty one is in use.
    void everyViewAnswers()
    {
        m_db.reset();
        {
            // Lives only inside this block, so fixture() below creates its database after this one
            // is destroyed.
            TestDb empty;
            const QStringList failed = failingViews();
            // On failure the message lists every failing view with its server text, one per line.
            QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
        }
        fixture();
        const QStringList failed = failingViews();
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
    }

    // Text columns in another character set than the database's lose the Hungarian collations.
    void textColumnsAreWin1250()
    {
        fixture();
        // Each view name is quoted as an SQL string literal to fill the IN list; no name in kViews
        // contains a quote.
        QStringList quoted;
        for (const QString& v : kViews)
            quoted << QLatin1Char('\'') + v + QLatin1Char('\'');
        // Lists, as VIEW.COLUMN, every column of the listed views whose field type is one of the
        // two given and whose character set id differs from the required one; coalesce turns a
        // missing id into 0, so such a column is reported as well.
        const QStringList odd = rows(QStringLiteral(
            "select trim(r.rdb$relation_name) || '.' || trim(r.rdb$field_name) "
            "from rdb$relation_fields r join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
            "where f.rdb$field_type in (14, 37) and coalesce(f.rdb$character_set_id, 0) <> 51 "
            "and r.rdb$relation_name in (%1)").arg(quoted.join(QLatin1Char(','))));
        // The failure message names every offending column, separated by spaces.
        QVERIFY2(odd.isEmpty(), qPrintable(odd.join(QLatin1Char(' '))));
    }

    void hungarianOrder_data()
    {
        // Each row gives a query and the values it must return, in that exact order.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");
        // Binary order would put the accented capitals after Z; the row with ID 0 never shows.
        QTest::newRow("THAZ_VIEW LISTAS")
            << "select KOD from THAZ_VIEW order by LISTAS" << QStringList{"Ő2", "P3", "T1"};
        // Ordered by house name T1 comes first, so the two orders differ and a view that sorts by
        // the wrong column fails one of the two rows.
        QTest::newRow("THAZ_VIEW HAZNEV")
            << "select KOD from THAZ_VIEW order by HAZNEV" << QStringList{"T1", "Ő2", "P3"};
        // Limited to house 1 rows with a person and a billing name. By byte order "Őri Ödön" would
        // come last; the expected list puts it between K and S.
        QTest::newRow("FIZETO SZAMLASNEV")
            << "select NEV from FIZETO where THAZID = 1 and LAKOID is not null "
               "and SZAMLASNEV is not null order by SZAMLASNEV"
            << QStringList{"Kovács Anna", "Őri Ödön", "Szabó Éva", "Tóth Ubul"};
    }
    void hungarianOrder()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        fixture();
        // The fixture's own order is irrelevant: the query's ORDER BY alone decides the compared
        // list.
        QCOMPARE(rows(sql), expected);
    }

    // The payer pickers read owners and invoices through one set of columns.
    void payerLayouts()
    {
        fixture();
        Session& s = Session::conn();
        // The columns in the order the invoice views return them; those four views append ALKID,
        // while FIZETO puts ALKID first and the owner columns after the common ones.
        const QStringList common = {"THAZID", "SZAMLASNEV", "SZAMLASZAM", "ALBID",  "LAKOID",
                                    "PARTNERID", "NEV", "PONTID", "SZLAEV", "SZLAID", "HBEV",
                                    "HBSZLAID", "MPS"};
        // "where 1 = 0" returns no rows, so only the field names and their order are compared.
        for (const char* v : {"BESZLAALL", "BESZLA0", "KISZLAALL", "KISZLA0"})
            QCOMPARE(s.select(QStringLiteral("select * from %1 where 1 = 0").arg(v)).fields,
                     common + QStringList(QStringLiteral("ALKID")));
        const QStringList owners = {"MEGJELENITENDO", "DIJFIZETO", "ALBSZAM", "AKTIV"};
        QCOMPARE(s.select(QStringLiteral("select * from FIZETO where 1 = 0")).fields,
                 QStringList(QStringLiteral("ALKID")) + common + owners);
    }

    void unitAddresses_data()
    {
        // Each query must return exactly one row, compared as one joined string.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // Unit 14 has no owner: ID is null and NEV holds the prompt text, including its leading
        // space.
        QTest::newRow("LK_CIM nobody attached")
            << "select ID, NEV, CIM from LK_CIM where ALBID = 14"
            << "<null>| Tulajdonost vegyen fel!|1111 Budapest Fő utca 12/C 1/3";
        // Unit 12 lacks a staircase and has a blank floor; the expected address shows how the view
        // joins only the parts present.
        QTest::newRow("LK_CIM no staircase, blank floor")
            << "select ID, NEV, CIM from LK_CIM where ALBID = 12"
            << "202|Nagy Béla|1111 Budapest Fő utca 12/6";
        QTest::newRow("LK_CIM no floor, empty door")
            << "select ID, NEV, CIM from LK_CIM where ALBID = 16"
            << "<null>| Tulajdonost vegyen fel!|1111 Budapest Fő utca 12/B";
        // Unit 11's owner has an address of its own, and LK_CIM shows it instead of the
        // building's.
        QTest::newRow("LK_CIM own address")
            << "select ID, NEV, CIM from LK_CIM where ALBID = 11"
            << "201|Kovács Anna|2000 Szentendre Duna sor 1.";
        QTest::newRow("LAKOKAPCS_DIJFIZ nobody attached")
            << "select ID, LAKO_NEV, ALB_CIM from LAKOKAPCS_DIJFIZ where ALB_ID = 14"
            << "<null>| Tulajdonost vegyen fel!|1111 Budapest Fő utca 12/C 1/3";
        QTest::newRow("LAKOKAPCS_DIJFIZ relationship address")
            << "select ID, LAKO_NEV, ALB_CIM from LAKOKAPCS_DIJFIZ where ALB_ID = 11"
            << "201|Kovács Anna|2000 Szentendre Duna sor 1.";
        // For unit 12 LAKOKAPCS_DIJFIZ gives a null address, while LK_CIM above still gives the
        // building's.
        QTest::newRow("LAKOKAPCS_DIJFIZ relationship without address")
            << "select ID, LAKO_NEV, ALB_CIM from LAKOKAPCS_DIJFIZ where ALB_ID = 12"
            << "202|Nagy Béla|<null>";
        // ALKID is null, MPS is "A", SZAMLASZAM is an empty string rather than null, and
        // SZAMLASNEV joins the prompt, the address and a number in parentheses.
        QTest::newRow("FIZETO nobody attached")
            << "select ALKID, MPS, SZAMLASZAM, SZAMLASNEV from FIZETO where ALBID = 14"
            << "<null>|A|| Tulajdonost vegyen fel! 1111 Budapest Fő utca 12/C 1/3 (4)";
        // The expected CIM has no trailing blanks, so the view must trim them.
        QTest::newRow("TULAJ trailing blanks")
            << "select LAKOID, CIM, KTGH from TULAJ where ALBID = 11" << "101|Fő utca 12. A/2/5|701";
    }
    void unitAddresses()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        fixture();
        // Exactly one row, equal to the expected string.
        QCOMPARE(rows(sql), QStringList{expected});
    }

    void krtFallbacks_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("expected"); // JOGCIM|LAKO|ALBSZAM|FT|BNK
        QTest::newRow("title") << 301 << "Közös költség|Kovács Anna|1|5000|Folyószámla";
        // Row 302 has no title, so JOGCIM falls back to the remark; row 303 has neither, so it
        // falls back to the journal text, which krtFallbacks reads from KARTON and puts in place
        // of <naplo>.
        QTest::newRow("missing title: remark") << 302 << "Kézi tétel|Kovács Anna|1|100|<null>";
        QTest::newRow("no title, no remark: journal") << 303 << "<naplo>|Őri Ödön|3|200|<null>";
        // Row 304 belongs to a partner: LAKO and ALBSZAM are null.
        QTest::newRow("partner's row") << 304 << "Közös költség|<null>|<null>|900|<null>";
    }
    void krtFallbacks()
    {
        QFETCH(int, id);
        QFETCH(QString, expected);
        fixture();
        // The journal text is read from the table, so the expectation needs no copy of it.
        const QString naplo = Session::conn()
                                  .scalar(QStringLiteral("select NAPLO from KARTON where ID = ?"), {id})
                                  .toString();
        // Required for every row: with an empty NAPLO the third row would also pass with an empty
        // JOGCIM.
        QVERIFY(!naplo.isEmpty());
        expected.replace(QStringLiteral("<naplo>"), naplo);
        QCOMPARE(rows(QStringLiteral("select JOGCIM, LAKO, ALBSZAM, FT, BNK from KRT where ID = %1")
                          .arg(id)),
                 QStringList{expected});
    }

    // Rows without unit and person belong to partners: the owners' views leave them out.
    void ownersViews()
    {
        fixture();
        // Only unit-linked row 305 has an opening balance; NEV joins the owner's name and own
        // address with a space.
        QCOMPARE(rows("select ID, NEV, NYITO from ALB_NYITO where THAZID = 1"),
                 QStringList{"305|Kovács Anna 2000 Szentendre Duna sor 1.|3000"});
        // Partner row 304 is missing from the list, while the unit and person rows 301–303, 305
        // and 310 remain.
        QCOMPARE(rows("select ID from BEFIZKONYV where THAZID = 1 order by ID"),
                 (QStringList{"301", "302", "303", "305", "310"}));
        // count(*) equal to count(LAKOID) shows that no row without a person is left in the
        // balances.
        QCOMPARE(rows("select count(*), count(LAKOID), sum(TARTOZIK), sum(KOVETEL) from EGYENLEG "
                      "where THAZID = 1"),
                 QStringList{"5|5|5200|10100"});
        QCOMPARE(rows("select JOGCIMNEV, BANKNEV, LPH, THNEV, VAROS from AFSZLA where ALBID = 11 "
                      "and BIZDATUM = '2024-03-15'"),
                 QStringList{"01 Közös költség|Folyószámla|A|Teszt ház|1111 Budapest"});
    }

    void bankAndCash_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("ids");
        // Each row names a view and the IDs it must give for house 1, sorted.
        QTest::newRow("bank statements") << "BANKSUM" << QStringList{"901"};
        QTest::newRow("cash days and missing accounts") << "PENZTARSUM" << QStringList{"902", "903"};
        QTest::newRow("own accounts") << "SAJAT_BANKOK_VIEW" << QStringList{"801"};
        QTest::newRow("cash desks") << "PENZTARAK_VIEW" << QStringList{"802"};
    }
    void bankAndCash()
    {
        QFETCH(QString, view);
        QFETCH(QStringList, ids);
        fixture();
        // The view name is put into the SQL text with arg; it comes only from the data rows above.
        QCOMPARE(rows(QStringLiteral("select ID from %1 where THAZID = 1 order by ID").arg(view)), ids);
    }

    void invoiceChoices_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("every incoming") << "BESZLAALL" << QStringList{"11", "12", "13"};
        // Item 11 is in the full incoming list but not in the unsettled one, so BESZLA0 must drop
        // settled items; outgoing item 14 stays in both lists.
        QTest::newRow("incoming not settled") << "BESZLA0" << QStringList{"12", "13"};
        QTest::newRow("every outgoing") << "KISZLAALL" << QStringList{"14"};
        QTest::newRow("outgoing not settled") << "KISZLA0" << QStringList{"14"};
    }
    void invoiceChoices()
    {
        QFETCH(QString, view);
        QFETCH(QStringList, items);
        fixture();
        QCOMPARE(rows(QStringLiteral("select PONTID from %1 where THAZID = 1 order by PONTID").arg(view)),
                 items);
    }

    void invoiceChoiceColumns()
    {
        fixture();
        // Item 12 belongs to a partner: ALBID and ALKID are null, PARTNERID is 501, and SZAMLASNEV
        // joins the invoice number, the partner name and the year in parentheses.
        QCOMPARE(rows("select SZAMLASNEV, SZAMLASZAM, ALBID, PARTNERID, NEV, SZLAEV, SZLAID, MPS, "
                      "ALKID from BESZLA0 where PONTID = 12"),
                 QStringList{"SZ-2 Víz Kft. (2024)|SZ-2|<null>|501|Víz Kft.|2024|2|B|<null>"});
        // LIKVID gives the partner's name with the item's debit and credit beside the totals SUMT
        // and SUMK.
        QCOMPARE(rows("select NEV, TFT, KFT, SUMT, SUMK from LIKVID where PONTID = 12"),
                 QStringList{"Víz Kft.|3000|0|5000|0"});
    }

    // Column 5 counts on the credit side; a line without its own document text gets one built
    // from its number, item and year.
    void journalLedgers()
    {
        fixture();
        QStringList cols;
        // F1 to F24 are the spread columns; in each expected row every one of them is 0 except
        // one.
        for (int i = 1; i <= 24; ++i)
            cols << QStringLiteral("F%1").arg(i);
        const QString spread = QStringLiteral("select NFKNEV, ROVATNEV, BIZSZ, %1 from NFKKRT where ID = %2");
        // Row 1, a cash expense, puts 1234 in F5: four zeros before it and 19 after, 24 columns in
        // all.
        QCOMPARE(rows(spread.arg(cols.join(QLatin1Char(',')), QStringLiteral("1"))),
                 QStringList{"Pénztár kiadás|Karbantartás|(P)-17/3|0|0|0|0|1234"
                             + QStringLiteral("|0").repeated(19)});
        // Row 2, a bank receipt, puts 400 in F1 and zeros in the other 23.
        QCOMPARE(rows(spread.arg(cols.join(QLatin1Char(',')), QStringLiteral("2"))),
                 QStringList{"Bank bevétel|Befizetés|(B)-B-2024/1|400" + QStringLiteral("|0").repeated(23)});
        // Sorted by FKVBIZ the expense comes first; its BIZSZ 17-3/2024 is the text built from
        // number 17, item 3 and year 2024, while the bank line keeps its own B-2024/1.
        QCOMPARE(rows("select NFK, ROVAT, JOGCIMNEV, BIZSZ, TFT, KFT, EV, HO from NFKKRT1 "
                      "where THAZID = 1 order by FKVBIZ"),
                 (QStringList{"5|51|Közös költség|17-3/2024|0|1234|2024|3",
                              "1|11|Közös költség|B-2024/1|400|0|2024|3"}));
        // F1KRT gives only the expense line for house 1, under FKV 511.
        QCOMPARE(rows("select ID, FKV, BIZSZ, TFT, KFT from F1KRT where THAZID = 1"),
                 QStringList{"1|511|17-3/2024|0|1234"});
    }

    void costViews_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");
        // Rows 312 and 313 add up to 0; row 311 has no cost centre.
        QTest::newRow("KW") << "select KTGFCS, KTG, EFT, JOGNEV from KW where THAZID = 1 and "
                               "KTGFCS is not null order by KTGFCS"
                            << QStringList{"0|1|3000|01 - Közös költség", "1|1|700|01 - Közös költség",
                                           "2|1|50|01 - Közös költség"};
        // Each row's EFT appears in one of BEVETEL, KIADAS and BENEMSOROLT, with the other two
        // null; KW's row with KTGFCS 1 has no row here.
        QTest::newRow("KWKH")
            << "select KTGHNEV, KTGFCS, EFT, BEVETEL, KIADAS, BENEMSOROLT from KWKH "
               "where THAZID = 1 order by KTGFCS"
            << QStringList{"Lift (K1)|0|3000|3000|<null>|<null>", "Lift (K1)|2|50|<null>|<null>|50"};
        QTest::newRow("KTGNTINSW")
            << "select FCS, CS, KTGN, TENY, TERVSZORZO, FID from KTGNTINSW where THAZID = 1 "
               "order by FCS"
            << QStringList{"0|1|1|3000|100|<null>", "1|1|1|700|100|1"};
        // A single summary row for house 1 and 2024, negative in all three figures.
        QTest::newRow("KTGNTWSUMELT")
            << "select EV, ETENY, TERV, TENY from KTGNTWSUMELT where THAZID = 1"
            << QStringList{"2024|-1000|-2000|-400"};
    }
    void costViews()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        fixture();
        QCOMPARE(rows(sql), expected);
    }

    void costDistribution_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("expected"); // total|unit|share|unit's plan for unit 11
        // For unit 11 each share is unit / total: 1/5 = 0.2, 1/4 = 0.25, 50/250 = 0.2 and
        // 2500/10000 = 0.25. Each plan is the share times 2000: 0.2 gives 400 and 0.25 gives 500.
        QTest::newRow("units") << "KTGALB" << "SUMDB, DB, DBSZ" << "5|1|0.2|400";
        QTest::newRow("residents") << "KTGALBLK" << "SUMLDB, LDB, LDBSZ" << "4|1|0.25|500";
        QTest::newRow("area") << "KTGALBM2" << "SUMM2, M2, M2SZ" << "250|50|0.2|400";
        QTest::newRow("shares") << "KTGALBTUL" << "SUMTULH, TULH, TULHSZ" << "10000|2500|0.25|500";
    }
    void costDistribution()
    {
        QFETCH(QString, view);
        QFETCH(QString, columns);
        QFETCH(QString, expected);
        fixture();
        // Both the column list and the view name come from the data row; TERV is always appended
        // as the fourth column.
        QCOMPARE(rows(QStringLiteral("select %1, TERV from %2 where ALBID = 11").arg(columns, view)),
                 QStringList{expected});
    }

    // Unit 15 has an inactive relationship only; unit 13 has two displayed active ones.
    void costDistributionByResidents()
    {
        fixture();
        // The same factor of 2000 holds per resident: 0.25 gives 500 and 0.5 gives 1000. TENY and
        // KOTERV scale alike (100/200 against 200/400), and unit 15 is missing from the list.
        QCOMPARE(rows("select ALBID, LAKOID, LDBSZ, TERV, TENY, KOTERV, THNEV from KTGALBLK "
                      "where THAZID = 1 and EV = 2024 order by ALBID, LAKOID"),
                 (QStringList{"11|101|0.25|500|100|200|Teszt ház", "12|102|0.5|1000|200|400|Teszt ház",
                              "13|103|0.25|500|100|200|Teszt ház", "13|105|0.25|500|100|200|Teszt ház"}));
    }

    void chargeRules()
    {
        fixture();
        // The one charge rule of house 1, with the names of the charge, the distribution and the
        // cost centre joined in.
        QCOMPARE(rows("select ID, ELOIR_NEV, FELOSZT_NEV, KIKNEK_NEV from THAZ_ELOIR_VIEW "
                      "where THAZ_ID = 1"),
                 QStringList{"1|01 - Közös költség|Teszt felosztás|Költséghely: Lift"});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_GUILESS_MAIN(TstViews)
#include "tst_views.moc"
