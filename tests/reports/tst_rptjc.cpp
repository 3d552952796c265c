// The legal-title list: the view of the current bookkeeping kind, the posting lines of each
// title, and the road through its menu item.

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "platform/report/previewcontrol.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "tests/support/testdb.h"

#include <QTest>

namespace {

// Journal-ledger rows and chart accounts under the same keys, and two titles naming them.
void insertTitles()
{
    // ROVAT and SZREND use the same IDs, 11 and 12. Title "KK" points at 11 for its bank line and
    // 12 for its posting line, so one stored key shows a different row depending on the kind of
    // books. Title "AA" has no posting lines at all.
    Session& s = Session::conn();
    s.exec(QStringLiteral("insert into THAZ (ID, NEV, VAROS, UTCA) values (3, ?, ?, ?)"),
           {QStringLiteral("Rózsadomb Társasház"), QStringLiteral("Pécs"),
            QStringLiteral("Mély út 4.")});
    s.exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, NFK, TK) values "
                          "(11, 101, 'Bankbetét', 1, 'T')"));
    s.exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, NFK, TK) values "
                          "(12, 702, 'Közös költség bevétel', 7, 'K')"));
    s.exec(QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) values "
                          "(11, 0, '3841', 'Bank', 'Elszámolási betétszámla', 0)"));
    s.exec(QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) values "
                          "(12, 0, '9111', 'Bevétel', 'Közös költség árbevétele', 0)"));
    s.exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (1, 'Bevételek', 0)"));
    s.exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (1, 'Lakossági díj', 1)"));
    // KTGNEMID 1 ties the title to "Lakossági díj", which the list must show.
    s.exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKFKV, BNKTK, "
                          "BNKSZAZ, FKV2, TK2, SZAZ2) values "
                          "(1, 'KK', 'Közös költség', 1, 1, 11, 'T', 100, 12, 'K', 100)"));
    s.exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID) values "
                          "(2, 'AA', 'Albérleti díj', 1, 1)"));
}

} // namespace

class TstRptJc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        Dialogs::clearShown();
        ReportFrame::clearEvents();
    }
    // AktFkvTipus goes back to 0 for later tests. The hook is cleared because its lambda holds a
    // reference to the test's local "text".
    void cleanup()
    {
        AktFkvTipus = 0;
        ReportFrame::setPreviewHook(nullptr);
    }

    // The same stored keys print as chart accounts in double-entry books and as
    // journal-ledger rows in single-entry books.
    void theViewFollowsTheBooks_data()
    {
        QTest::addColumn<int>("fkvTipus");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("posting");
        // Each expected line is the account number, the name and the T/K side of the bank or
        // posting line.
        QTest::newRow("double entry") << 1 << QStringLiteral("3841 Elszámolási betétszámla T")
                                      << QStringLiteral("9111 Közös költség árbevétele K");
        QTest::newRow("single entry") << 0 << QStringLiteral("101 Bankbetét T")
                                      << QStringLiteral("702 Közös költség bevétel K");
    }
    void theViewFollowsTheBooks()
    {
        QFETCH(int, fkvTipus);
        QFETCH(QString, bank);
        QFETCH(QString, posting);
        TestDb db;
        insertTitles();
        AktThazId = 3;
        // 1 selects double-entry books and 0 single-entry books.
        AktFkvTipus = fkvTipus;
        registerReportCommands();
        QString text;
        ReportFrame::setPreviewHook(
            [&](TQRStandardPreview& w) { text = w.QRPreview->report()->dump(); });
        Dialogs::pushAnswer(false);
        // Cancel in the print dialog opens the preview, where the hook reads the pages.
        ReportFrame::pushPrintAnswer(false);
        QWidget owner;
        QVERIFY(CommandTable::run(QStringLiteral("Jogcmekadatai1"), &owner));
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("question: Excelben kéri a listát?")});
        QCOMPARE(ReportFrame::events(),
                 (QStringList{QStringLiteral("print dialog"), QStringLiteral("preview")}));
        QVERIFY(owner.isEnabled());
        QVERIFY2(text.contains(QStringLiteral("Könyvelési jogcímek")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Rózsadomb Társasház")));
        QVERIFY2(text.contains(bank), qPrintable(text));
        QVERIFY2(text.contains(posting), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Lakossági díj")));
        // In code order.
        QVERIFY(text.indexOf(QStringLiteral("Albérleti díj"))
                < text.indexOf(QStringLiteral("Közös költség")));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstRptJc)
#include "tst_rptjc.moc"
