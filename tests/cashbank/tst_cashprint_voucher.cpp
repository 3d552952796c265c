// Voucher printing: two copies side by side with the amount in words, the copy numbers that
// grow only after a printing confirmed as good; and the period cash report.
#include "cashbank/rptpztbiz.h"
#include "cashbank/rptpztjel.h"
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "platform/report/previewcontrol.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportframe.h"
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

// Condominium 1 with cash desk 3 and a cash day of 2024.03.04 (opening 1 000); receipt
// voucher 7 of two items (12 500 in all) with its payer's name; payment voucher 7 with the
// same number; condominium 2's receipt voucher 7.
const char* const kRows[] = {
    "insert into SAJAT_BANKOK (ID, NEV, THAZID) values (3, 'Házipénztár', 1)",
    "insert into SAJAT_BANKOK (ID, NEV, THAZID) values (4, 'Másik pénztár', 2)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (20, 1, 3, 'P', '2024.03.04', 1, 1000, 12500, 300, 13200, 2024)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (21, 2, 4, 'P', '2024.03.04', 1, 0, 500, 0, 500, 2024)",
    "insert into PZT (ID, THAZID, PZTID, PBIZ, TETEL, SZLAEV, FT, TKJEL, KULSOBIZ, MEGJ, PLD, "
    "STORNO) values (1, 1, 20, 7, 1, 2024, 10000, 'T', 'K-1', 'Közös költség', 0, 0)",
    "insert into PZT (ID, THAZID, PZTID, PBIZ, TETEL, SZLAEV, FT, TKJEL, KULSOBIZ, MEGJ, PLD, "
    "STORNO) values (2, 1, 20, 7, 2, 2024, 2500, 'T', NULL, 'Felújítási alap', NULL, 0)",
    "insert into PZT (ID, THAZID, PZTID, PBIZ, TETEL, SZLAEV, FT, TKJEL, MEGJ, PLD, STORNO) "
    "values (3, 1, 20, 7, 1, 2024, 300, 'K', 'Posta', 0, 0)",
    "insert into PZT (ID, THAZID, PZTID, PBIZ, TETEL, SZLAEV, FT, TKJEL, MEGJ, PLD, STORNO) "
    "values (4, 2, 21, 7, 1, 2024, 500, 'T', 'Más', 0, 0)",
    "insert into PZTNEV (THAZID, PZTID, PBIZ, TKJEL, NEV) values (1, 20, 7, 'T', 'Kovács Anna')",
};

QString copies()
{
    return rows(QStringLiteral("select ID, PLD from PZT order by ID")).join(',');
}

// The page texts of the receipt voucher as the item's print would show them.
QString voucherTexts(int itemId)
{
    TRptPztBebiz r;
    PztVoucher::fill(r, PztVoucher::selected(itemId), 1, 2024);
    r.setPrintDate(QDateTime(QDate(2024, 3, 4), QTime(10, 0)));
    return r.prepare()->dump();
}

} // namespace

class TstCashprintVoucher : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
    }
    void init()
    {
        m_db = std::make_unique<TestDb>();
        // The items' ledger triggers stay off: only the printing is under test.
        switchOffTriggers({QStringLiteral("PZT")});
        insertAll({
            Condo(1, "Napfény's Társasház")
                .kod("T1")
                .address("1111", "Budapest", "Fő utca", "1.")
                .fkvTipus(0)
                .booksFrom({2024, 1, 1}),
            Condo(2, "Másik ház").kod("T2").fkvTipus(0).booksFrom({2024, 1, 1}),
        });
        runFixture(kRows);
        AktThazId = 1;
        AktEv = 2024;
        Dialogs::clearShown();
        ReportFrame::clearEvents();
    }
    void cleanup()
    {
        ReportFrame::setPreviewHook(nullptr);
        m_db.reset();
    }

    // Two copies side by side: the header, the items and the signatures in each column, the
    // amount in figures and words, copies 01 and 02.
    void layout()
    {
        const QString dump = voucherTexts(1);
        compareGolden(dump, QStringLiteral("cashbank"), QStringLiteral("voucher_receipt"));
        QVERIFY(dump.contains(QStringLiteral("\"12 500 azaz tizenkettőezer-ötszáz forintot az "
                                             "alábbiak szerint kell bevételezni\"")));
        QVERIFY(dump.contains(QStringLiteral("\"Kovács Anna által (megbízásából) kifizetett\"")));
        QVERIFY(dump.contains(QStringLiteral("\"Napfény's Társasház\"")));
    }

    // Printed and confirmed: every item of the voucher counts two more copies, the next
    // printing shows 03 and 04; not confirmed, or previewed, the counter stays; the payment
    // voucher and the other condominium's voucher of the same number are not touched; an
    // item added later starts again at 01 and 02.
    void copyNumbers()
    {
        QVERIFY(voucherTexts(1).contains(QStringLiteral("\"példány: 01\"")));
        QVERIFY(voucherTexts(1).contains(QStringLiteral("\"példány: 02\"")));

        ReportFrame::pushPrintAnswer(true);
        Dialogs::pushAnswer(true);
        QVERIFY(PztVoucher::print(nullptr, 1));
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("question: a bizonylat megfelelően nyomtatódott ki?"));
        QCOMPARE(copies(), QStringLiteral("1|2,2|2,3|0,4|0"));
        QString dump = voucherTexts(2);
        QVERIFY(dump.contains(QStringLiteral("\"példány: 03\"")));
        QVERIFY(dump.contains(QStringLiteral("\"példány: 04\"")));
        QVERIFY(!dump.contains(QStringLiteral("\"példány: 01\"")));

        ReportFrame::pushPrintAnswer(true);
        Dialogs::pushAnswer(false);
        QVERIFY(!PztVoucher::print(nullptr, 1));
        ReportFrame::pushPrintAnswer(false); // cancelled: the preview
        QVERIFY(!PztVoucher::print(nullptr, 1));
        QCOMPARE(ReportFrame::events().last(), QStringLiteral("preview"));
        QCOMPARE(copies(), QStringLiteral("1|2,2|2,3|0,4|0"));

        execAll({QStringLiteral(
            "insert into PZT (ID, THAZID, PZTID, PBIZ, TETEL, SZLAEV, FT, TKJEL, MEGJ, STORNO) "
            "values (5, 1, 20, 7, 3, 2024, 100, 'T', 'Pótlás', 0)")});
        QCOMPARE(copies(), QStringLiteral("1|2,2|2,3|0,4|0,5|0"));
        dump = voucherTexts(5);
        QVERIFY(dump.contains(QStringLiteral("\"példány: 01\"")));
        QVERIFY(dump.contains(QStringLiteral("\"példány: 02\"")));
        ReportFrame::pushPrintAnswer(true);
        Dialogs::pushAnswer(true);
        QVERIFY(PztVoucher::print(nullptr, 5));
        QCOMPARE(copies(), QStringLiteral("1|4,2|4,3|0,4|0,5|2"));
    }

    // Printed into a PDF: copies 01 and 02, after the confirmation 03 and 04.
    void printsToPdf()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("1.pdf"));
        const QString second = dir.filePath(QStringLiteral("2.pdf"));
        ReportFrame::pushPrintAnswer(true, first);
        Dialogs::pushAnswer(true);
        QVERIFY(PztVoucher::print(nullptr, 1));
        ReportFrame::pushPrintAnswer(true, second);
        Dialogs::pushAnswer(false);
        QVERIFY(!PztVoucher::print(nullptr, 1));
        const QString a = pdfText(first);
        QVERIFY2(a.contains(QStringLiteral("példány: 01")), qPrintable(a));
        QVERIFY(a.contains(QStringLiteral("példány: 02")));
        QVERIFY(a.contains(QStringLiteral("tizenkettőezer-ötszáz")));
        const QString b = pdfText(second);
        QVERIFY2(b.contains(QStringLiteral("példány: 03")), qPrintable(b));
        QVERIFY(b.contains(QStringLiteral("példány: 04")));
    }

    // A voided voucher prints "Rontott bizonylat" with its full amount; a payment voucher
    // names its payee and has the payment's words.
    void voidedAndPayment()
    {
        execAll({QStringLiteral("update PZT set STORNO = 1 where ID in (1, 2)")});
        QString dump = voucherTexts(1);
        QVERIFY(dump.contains(QStringLiteral("\"Rontott bizonylat\"")));
        QVERIFY(dump.contains(QStringLiteral("\"12 500 azaz")));
        TRptPztKibiz k;
        PztVoucher::fill(k, PztVoucher::selected(3), 1, 2024);
        dump = k.prepare()->dump();
        QVERIFY(dump.contains(QStringLiteral("\"Kiadási pénztárbizonylat\"")));
        QVERIFY(dump.contains(QStringLiteral(
            "\"Pénztár fizessen ki .................................... részére\"")));
        QVERIFY(dump.contains(QStringLiteral(
            "\"300 azaz háromszáz forintot az alábbiak szerint\"")));
        QVERIFY(dump.contains(QStringLiteral("\"Átvevő:\"")));
    }

    // The cash report: opening and closing of the desk's days in the period, the items, the
    // voucher counts of the condominium; a period without a day of the desk shows 0 and 0.
    void cashReport()
    {
        TRptPztJel r;
        PztJelentes::fill(r, 1, 3, QDate(2024, 3, 1), QDate(2024, 3, 31));
        QString dump = r.prepare()->dump();
        QVERIFY2(dump.contains(QStringLiteral("\"1 000 Ft\"")), qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("\"13 200 Ft\"")));
        QVERIFY(dump.contains(QStringLiteral("\"13 500 Ft\""))); // 12 500 + 1 000 opening
        QVERIFY(dump.contains(QStringLiteral("\"1 Bevételi pénztárbizonylat\"")));
        QVERIFY(dump.contains(QStringLiteral("\"1 Kiadási pénztárbizonylat\"")));
        QVERIFY(dump.contains(QStringLiteral("\"000007 bizonylat összesen:\"")));
        QVERIFY(dump.contains(QStringLiteral("\"Pénztárellenörzés:\"")));
        QVERIFY(dump.contains(QStringLiteral("\"20 000\"")));
        QVERIFY(dump.contains(QStringLiteral("\"Napfény's Társasház\"")));

        const PztJelentes::Period none = PztJelentes::period(1, 3, QDate(2024, 4, 1),
                                                             QDate(2024, 4, 30));
        QVERIFY(!none.first.isValid());
        QCOMPARE(none.nyito, 0.0);
        QCOMPARE(none.zaro, 0.0);
        TRptPztJel empty;
        PztJelentes::fill(empty, 1, 3, QDate(2024, 4, 1), QDate(2024, 4, 30));
        QCOMPARE(empty.Ds->rowCount(), 0);
        dump = empty.prepare()->dump();
        QVERIFY(dump.contains(QStringLiteral("\"0 Ft\"")));
        QVERIFY(dump.contains(QStringLiteral("\"0 Bevételi pénztárbizonylat\"")));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstCashprintVoucher)
#include "tst_cashprint_voucher.moc"
