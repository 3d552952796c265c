// The roads of the bank and cash journals after their dialogs: a refused re-chaining is
// shown and the bank journal still prints from the balances as they stand; the bank journal
// previews after printing too, the cash journal either prints or previews; the main window
// takes input again on every way out.
#include "cashbank/cashbankcommands.h"
#include "cashbank/naplocommands.h"
#include "core/aktctx.h"
#include "core/dialogs.h"
#include "core/frmsend.h"
#include "core/session.h"
#include "platform/report/previewcontrol.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportframe.h"
#include "reports/reportsource.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace
{

// Condominium 1 with bank account 1 (an opening row dated 2023.03.01, one statement with a
// stale balance and one item) and cash desk 3 (one cash day with one receipt).
const char* const kRows[] = {
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
    "values (1, 1, 'OTP', '111111112222222233333333', 1, 1)",
    "insert into SAJAT_BANKOK (ID, NEV, THAZID) values (3, 'Házipénztár', 1)",
    "insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
    "values (900, 1, 'N', '2023.03.01', 1, 20000, 120000)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (11, 1, 1, 'B', '2023.03.01', 2, 0, 5000, 0, 0, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (15, 1, 3, 'P', '2023.04.01', 1, 9, 0, 0, 9, 2023)",
    "insert into BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, FT, TKJEL, MEGJ) "
    "values (101, 1, 11, 1, '2023.03.01', 5000, 'T', 'Közös költség')",
    "insert into PZT (ID, THAZID, PZTID, PBIZ, TETEL, SZLAEV, FT, TKJEL, MEGJ, STORNO) "
    "values (201, 1, 15, 4, 1, 2023, 700, 'T', 'Befizetés', 0)",
};

} // namespace

class TstJournalRoads : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
        registerCashbankCommands();
    }
    void init()
    {
        m_db = std::make_unique<TestDb>();
        switchOffTriggers({QStringLiteral("BNK"), QStringLiteral("PZT")});
        Condo::testHouse().insert();
        runFixture(kRows);
        AktThazId = 1;
        AktEv = 2023;
        Dialogs::clearShown();
        ReportFrame::clearEvents();
    }
    void cleanup()
    {
        ReportFrame::setPreviewHook(nullptr);
        Dialogs::setShowingHook(nullptr);
        m_db.reset();
    }

    void printRoad_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("bank printed") << false << true
                                      << QStringList{"print dialog", "print 1 pages", "preview"};
        QTest::newRow("bank cancelled") << false << false
                                        << QStringList{"print dialog", "preview"};
        QTest::newRow("cash printed") << true << true
                                      << QStringList{"print dialog", "print 1 pages"};
        QTest::newRow("cash cancelled") << true << false << QStringList{"print dialog", "preview"};
    }
    void printRoad()
    {
        QFETCH(bool, cash);
        QFETCH(bool, confirmed);
        QFETCH(QStringList, events);
        QString text;
        ReportFrame::setPreviewHook(
            [&](TQRStandardPreview& w) { text = w.QRPreview->report()->dump(); });
        Dialogs::pushAnswer(false); // not to the spreadsheet
        ReportFrame::pushPrintAnswer(confirmed);
        QWidget owner;
        // While the question is up the busy window is away and the desk takes an answer.
        QStringList atQuestion;
        Dialogs::setShowingHook([&](const QString&) {
            atQuestion << QStringLiteral("busy %1, enabled %2, hourglass %3")
                              .arg(Frmsend && Frmsend->isVisible())
                              .arg(owner.isEnabled())
                              .arg(QApplication::overrideCursor() != nullptr);
        });
        if (cash)
            Journals::cashJournal(&owner, QStringLiteral("Pénztárnapló"), 3, QDate(2023, 1, 1),
                                  QDate(2023, 12, 31));
        else
            Journals::bankJournal(&owner, QStringLiteral("Banknapló"), 1, QDate(2023, 3, 1),
                                  QDate(2023, 3, 31));
        QCOMPARE(ReportFrame::events(), events);
        QVERIFY(owner.isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("question: Excelben kéri a listát?")});
        QCOMPARE(atQuestion, QStringList{QStringLiteral("busy 0, enabled 1, hourglass 0")});
        if (events.contains(QStringLiteral("preview")))
            QVERIFY(text.contains(cash ? QStringLiteral("\"Befizetés\"")
                                       : QStringLiteral("\"Közös költség\"")));
    }

    // The server refuses the re-chaining: its message is shown once, and the journal is
    // printed from the statement's balances as they stand.
    void refusedRechainGoesOn()
    {
        Session::conn().exec(QStringLiteral("create exception T_NO 'A kivonat zárolva'"));
        Session::conn().exec(QStringLiteral("create trigger T_BNKSUM_BU for BNKSUM before update "
                                            "as begin exception T_NO; end"));
        QString text;
        ReportFrame::setPreviewHook(
            [&](TQRStandardPreview& w) { text = w.QRPreview->report()->dump(); });
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(false);
        QWidget owner;
        Journals::bankJournal(&owner, QStringLiteral("Banknapló"), 1, QDate(2023, 3, 1),
                              QDate(2023, 3, 31));
        const QStringList shown = Dialogs::shown();
        QCOMPARE(shown.size(), 2); // the refusal, then the spreadsheet question
        QVERIFY2(shown.at(0).startsWith(QStringLiteral("error: "))
                     && shown.at(0).contains(QStringLiteral("A kivonat zárolva")),
                 qPrintable(shown.join(QLatin1Char('\n'))));
        QCOMPARE(ReportFrame::events(), (QStringList{"print dialog", "preview"}));
        QVERIFY(owner.isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        // The stale opening (0) stands: nothing was re-chained.
        QVERIFY(text.contains(QStringLiteral("\"nyitó pénzkészlet: 0 Ft\"")));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstJournalRoads)
#include "tst_journalroads.moc"
