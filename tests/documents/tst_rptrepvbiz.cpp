// The posting sheet of a mixed voucher: page dumps for single-entry and double-entry books,
// an empty voucher, and the print road into a PDF.
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "documents/rptrepvbiz.h"
#include "reports/reportframe.h"
#include "reports/reportsource.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/golden.h"
#include "tests/support/pdftext.h"
#include "tests/support/testdb.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// Condominium 1 with journal-ledger row 10 and 20 and accounts 311 and 454; voucher 30001 of
// 2024 with two items on the rows (single entry), voucher 30002 with two on the accounts
// (double entry), voucher 30003 without items; condominium 2's voucher 30001.
const char* const kRows[] = {
    "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (10, 5, 'Bank', 'Bank', 1, 'T')",
    "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (20, 17, 'Szállítók', "
    "'Száll.', 17, 'K')",
    "insert into SZREND (ID, FKV, RNEV, NEV) values (311, '311', 'Vevők', 'Vevők')",
    "insert into SZREND (ID, FKV, RNEV, NEV) values (454, '454', 'Szállítók', 'Szállítók')",
    "insert into VEGYESF (THAZID, EV, ID, FKVTIP, VBDAT, TARTOZIK, KOVETEL, KONYVELT, NJ, JC, "
    "MEGJ) values (1, 2024, 30001, 0, '2024.05.06', 1234567.5, 1234567.5, 0, 'V', 0, "
    "'Átvezetés')",
    "insert into VEGYEST (THAZID, EV, ID, PARENTID, TETEL, FKVTIP, FKVID, TKJEL, FT, MEGJ) "
    "values (1, 2024, 1, 30001, 1, 0, 10, 'T', 1234567.5, 'Bankba')",
    "insert into VEGYEST (THAZID, EV, ID, PARENTID, TETEL, FKVTIP, FKVID, TKJEL, FT, MEGJ) "
    "values (1, 2024, 2, 30001, 2, 0, 20, 'K', 1234567.5, 'Szállítónak')",
    "insert into VEGYESF (THAZID, EV, ID, FKVTIP, VBDAT, TARTOZIK, KOVETEL, KONYVELT, NJ, JC, "
    "MEGJ) values (1, 2024, 30002, 1, '2024.05.07', 800, 800, 0, 'V', 0, 'Kettős')",
    "insert into VEGYEST (THAZID, EV, ID, PARENTID, TETEL, FKVTIP, FKVID, TKJEL, FT, MEGJ) "
    "values (1, 2024, 3, 30002, 2, 1, 454, 'K', 800, 'Második')",
    "insert into VEGYEST (THAZID, EV, ID, PARENTID, TETEL, FKVTIP, FKVID, TKJEL, FT, MEGJ) "
    "values (1, 2024, 4, 30002, 1, 1, 311, 'T', 800, 'Első')",
    "insert into VEGYESF (THAZID, EV, ID, FKVTIP, VBDAT, TARTOZIK, KOVETEL, KONYVELT, NJ, JC, "
    "MEGJ) values (1, 2024, 30003, 0, '2024.05.08', 0, 0, 0, 'V', 0, 'Üres')",
    "insert into VEGYESF (THAZID, EV, ID, FKVTIP, VBDAT, TARTOZIK, KOVETEL, KONYVELT, NJ, JC, "
    "MEGJ) values (2, 2024, 30001, 0, '2024.05.06', 5, 5, 0, 'V', 0, 'Másik')",
    "insert into VEGYEST (THAZID, EV, ID, PARENTID, TETEL, FKVTIP, FKVID, TKJEL, FT, MEGJ) "
    "values (2, 2024, 5, 30001, 1, 0, 10, 'T', 5, 'Más ház')",
};

// Builds the posting sheet of one voucher of condominium 1 in 2024 and returns the text dump of
// its prepared pages; fkvTip must match the head's FKVTIP in kRows, 0 for voucher 30001 and 30003,
// 1 for 30002.
QString sheet(int id, int fkvTip)
{
    TRptRepVbiz r;
    RepVbiz::fill(r, 1, 2024, id, fkvTip);
    // A fixed print date keeps the dump identical between runs, so it can be compared with the
    // golden file.
    r.setPrintDate(QDateTime(QDate(2024, 5, 9), QTime(10, 0)));
    return r.prepare()->dump();
}

} // namespace

class TstRptRepVbiz : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    // Runs once before all tests: the report formats must be installed before any sheet is
    // prepared.
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
    }
    void init()
    {
        // Each test gets a fresh database, which cleanup() drops again, so no test sees another's
        // rows.
        m_db = std::make_unique<TestDb>();
        // Only the printing is under test: the rows go in as they stand.
        switchOffTriggers({QStringLiteral("VEGYESF"), QStringLiteral("VEGYEST")});
        // Condominium 2 exists only to own a second voucher 30001, so the tests can show that the
        // sheet picks items by condominium as well as by number.
        insertAll({
            Condo(1, "Napfény's Társasház")
                .kod("T1")
                .address("1111", "Budapest", "Fő utca", "1.")
                .fkvTipus(0)
                .booksFrom({2024, 1, 1}),
            Condo(2, "Másik ház").kod("T2").fkvTipus(0),
        });
        runFixture(kRows);
        // The current condominium and year are set to the ones sheet() passes.
        AktThazId = 1;
        AktEv = 2024;
        // Shown dialogs and recorded print events are cleared, so each test reads only its own.
        Dialogs::clearShown();
        ReportFrame::clearEvents();
    }
    void cleanup() { m_db.reset(); }

    void singleEntry()
    {
        const QString dump = sheet(30001, 0);
        compareGolden(dump, QStringLiteral("documents"), QStringLiteral("vbiz_single"));
        // The quoted full name shows that the apostrophe in the condominium's name reaches the
        // sheet unchanged.
        QVERIFY(dump.contains(QStringLiteral("\"Napfény's Társasház\"")));
        // Journal-ledger row 10 is printed as its ROVAT number 5 and name, not as its ID.
        QVERIFY(dump.contains(QStringLiteral("\"5 - Bank\"")));
        // "Más ház" is the text of condominium 2's item under the same voucher number; it must not
        // leak into condominium 1's sheet.
        QVERIFY(!dump.contains(QStringLiteral("Más ház")));
    }

    void doubleEntry()
    {
        // Item ID 4 (account 311) has TETEL 1 and item ID 3 (account 454) has TETEL 2, so 311
        // coming first shows that items follow TETEL, not their insert order.
        const QString dump = sheet(30002, 1);
        compareGolden(dump, QStringLiteral("documents"), QStringLiteral("vbiz_double"));
        // Items in their order, each amount in its side's column.
        QVERIFY(dump.indexOf(QStringLiteral("\"311 - Vevők\""))
                < dump.indexOf(QStringLiteral("\"454 - Szállítók\"")));
    }

    void emptyVoucherStillPrints()
    {
        // Voucher 30003 has no items, yet the sheet must still have one page with its header, its
        // total line and the signature field.
        const QString dump = sheet(30003, 0);
        QVERIFY(dump.contains(QStringLiteral("pages: 1")));
        QVERIFY(dump.contains(QStringLiteral("\"Bizonylat Száma: 30003\"")));
        QVERIFY(dump.contains(QStringLiteral("\"Üres\"")));
        QVERIFY(dump.contains(QStringLiteral("\"Bizonylat forgalma összesen:\"")));
        QVERIFY(dump.contains(QStringLiteral("\"Ellenőrizte\"")));
    }

    void printedIntoPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("kontir.pdf"));
        // The queued answer confirms the next print dialog and sends the output to the file pdf.
        ReportFrame::pushPrintAnswer(true, pdf);
        RepVbiz::print(nullptr, 1, 2024, 30001, 0);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Vegyes könyvelési bizonylat")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Szállítónak")));
        // A refused print dialog must end in a preview, which is recorded as the last report-frame
        // event.
        ReportFrame::pushPrintAnswer(false);
        RepVbiz::print(nullptr, 1, 2024, 30001, 0);
        QCOMPARE(ReportFrame::events().last(), QStringLiteral("preview"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstRptRepVbiz)
#include "tst_rptrepvbiz.moc"
