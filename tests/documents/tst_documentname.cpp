// A posting document named as the clerk finds it: by its condominium, date, kind and the
// number its own window shows, over real rows of each kind.
#include "core/postingcheck.h"
#include "core/session.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/testdb.h"

#include <QTest>

// Each row runs its setup statements on a database holding condominiums 1 and 2, then checks the
// name given to posting document 70 against the expected text.
class TstDocumentName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void documentName_data()
    {
        // The statements run in the order listed, after the condominiums are inserted. An empty
        // list leaves no posting document 70 at all.
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("expected");

        // Posting document 70 of condominium 1 of the kind, dated, for BIZID.
        const auto doc = [](const char* nj, const char* datum, int bizid) {
            // Every row gets ID 70 and THAZID 1, so each row looks up the same document. The first
            // arg fills %1 with the date and %2 with NJ, and the second fills %3 with BIZID.
            return QStringLiteral("insert into FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID) "
                                  "values (70, '%1', '%2', 1, 1, %3)")
                .arg(QLatin1String(datum), QLatin1String(nj))
                .arg(bizid);
        };
        // Both numbers appear: the invoice's own SZAMLASZAM 'E-3' first, then the six-digit S-
        // number with its year.
        QTest::newRow("incoming invoice: its number and its S- number")
            << QStringList{doc("S", "2024.12.17", 100002),
                           "insert into BESZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, SZAMLASZAM, "
                           "FKVBIZ, KONYVELT) values (2024, 1, 100002, 100002, 'E-3', 70, 1)"}
            << "T1, 2024.12.17 bejövő számla (E-3, S-100002/2024)";
        // With no SZAMLASZAM only the S- number is left, and 4 is padded to six digits:
        // S-000004/2024.
        QTest::newRow("incoming invoice without a number of its own")
            << QStringList{doc("S", "2024.05.05", 4),
                           "insert into BESZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, FKVBIZ, "
                           "KONYVELT) values (2024, 1, 4, 4, 70, 1)"}
            << "T1, 2024.05.05 bejövő számla (S-000004/2024)";
        // Here the outgoing invoice's SZAMLASZAM is the whole number shown.
        QTest::newRow("outgoing invoice")
            << QStringList{doc("K", "2024.03.31", 1),
                           "insert into KISZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, ID, HBID, "
                           "SZAMLASZAM, FKVBIZ, KONYVELT) values (2024, 1, 1, 1, 7, 7, "
                           "'K-000001/2024', 70, 1)"}
            << "T1, 2024.03.31 kimenő számla (K-000001/2024)";
        // Its number is its BIZID; another condominium's invoice holding the same posting
        // number is not it.
        QTest::newRow("invoice whose row is gone")
            << QStringList{doc("K", "2024.03.31", 1),
                           "insert into KISZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, ID, HBID, "
                           "SZAMLASZAM, FKVBIZ, KONYVELT) values (2024, 2, 1, 1, 7, 7, "
                           "'K-000001/2024', 70, 1)"}
            << "T1, 2024.03.31 kimenő számla (70. könyvelési bizonylat)";
        // A bank statement is named by its BANKNAPLO, here 5.
        QTest::newRow("bank statement")
            << QStringList{doc("B", "2024.04.02", 41),
                           "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, EV, "
                           "FKVBIZ, KONYVELT) values (41, 1, 6, 'B', '2024.04.02', 5, 2024, 70, "
                           "1)"}
            << "T1, 2024.04.02 bankkivonat (5. kivonat)";
        // A cash day is named the same way from its BANKNAPLO, here 12.
        QTest::newRow("cash day")
            << QStringList{doc("P", "2024.04.03", 42),
                           "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, EV, "
                           "FKVBIZ, KONYVELT) values (42, 1, 7, 'P', '2024.04.03', 12, 2024, 70, "
                           "1)"}
            << "T1, 2024.04.03 pénztár (12. pénztári nap)";
        // THO '202405' is shown as the month 2024.05.
        QTest::newRow("charge month")
            << QStringList{doc("V", "2024.05.01", 9),
                           "insert into ALB_ELOIR_THO (ID, THAZID, THO, ELOIRDAT, KONYVELT, "
                           "FKVBIZ) values (9, 1, '202405', '2024.05.01', 1, 70)"}
            << "T1, 2024.05.01 előírás (2024.05. hónap)";
        // A meter month reads THO the same way, and ALB_ORAALLAS_THO gives a different kind text
        // from a charge month.
        QTest::newRow("meter month")
            << QStringList{doc("V", "2024.07.31", 9),
                           "insert into ALB_ORAALLAS_THO (ID, THAZID, THO, KONYVDAT, KONYVELT, "
                           "FKVBIZ) values (9, 1, '202407', '2024.07.31', 1, 70)"}
            << "T1, 2024.07.31 mért közműfogyasztás (2024.07. hónap)";
        // A mixed voucher is named by its ID, 3.
        QTest::newRow("voucher")
            << QStringList{doc("V", "2024.06.03", 3),
                           "insert into VEGYESF (THAZID, ID, EV, VBDAT, JC, KONYVELT, FKVBIZ) "
                           "values (1, 3, 2024, '2024.06.03', 0, 1, 70)"}
            << "T1, 2024.06.03 vegyes bizonylat (3. bizonylat)";
        // An opening has no row of a kind table behind it, so only the condominium, date and kind
        // remain.
        QTest::newRow("opening") << QStringList{doc("N", "2023.01.01", 0)}
                                 << "T1, 2023.01.01 nyitó egyenleg";
        // Without an FKVBIZ row the name falls back to the bare posting number, with no
        // condominium code or date.
        QTest::newRow("no such posting document") << QStringList{} << "70. könyvelési bizonylat";
    }
    void documentName()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, expected);
        TestDb db;
        // Condominium 2 lets the "row is gone" case put its KISZLAF under THAZID 2. T1 is the code
        // every found document's name starts with.
        insertAll({Condo(1, "Első ház").kod("T1").fkvTipus(1).booksFrom({2023, 1, 1}),
                   Condo(2, "Második ház").kod("T2").fkvTipus(1).booksFrom({2023, 1, 1})});
        execAll(setup);
        // 70 is the ID that doc() gives every posting document.
        QCOMPARE(PostingCheck::documentName(Session::conn(), 70), expected);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstDocumentName)
#include "tst_documentname.moc"
