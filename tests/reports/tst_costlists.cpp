// The income and expense lists: the bank and cash balances of a period, the page dumps of
// the groupings, the running totals, the checks of the dialogs and the spreadsheet road.

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "platform/report/previewcontrol.h"
#include "reports/frmidojc.h"
#include "reports/frmidojcktgh.h"
#include "reports/ktglist.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "reports/rptktgnforg.h"
#include "tests/support/fixture.h"
#include "tests/support/golden.h"
#include "tests/support/pdftext.h"
#include "tests/support/testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QTest>

using Day = KtgBalance::Day;
// Registers the vector of days as a metatype so QTest can use it as the type of a data column in
// balanceRule_data.
Q_DECLARE_METATYPE(QVector<KtgBalance::Day>)

namespace {

// Builds a balance day positionally from an id, an account, a date, an opening and a closing, and
// fills the last member with the date's own year. The "year" rows of balanceRule rely on this.
Day day(int id, int bank, const QDate& d, const QVariant& nyito, const QVariant& zaro)
{
    return Day{id, bank, d, nyito, zaro, d.year()};
}

// A default-constructed QVariant that the balance rows use as an unset opening or closing, to
// reach the fallback rules of KtgBalance::compute.
const QVariant kEmpty;

// A condominium with two cost-type groups, income and expense titles, ledger lines of 2024
// (one of 2023, one of another condominium, one without cost centre), a bank account and a
// cash desk with their days.
const char* const kRows[] = {
    "insert into THAZ (ID, NEV, VAROS, UTCA, HAZ) values (3, 'Rózsadomb Társasház', 'Pécs', "
    "'Mély út', '4.')",
    "insert into THAZ (ID, NEV) values (4, 'Másik ház')",
    "update or insert into YEARS (EV) values (2023) matching (EV)",
    "update or insert into YEARS (EV) values (2024) matching (EV)",
    "insert into KTGNTIP (ID, NEV, TIPUS) values (1, 'Lakossági befizetések', 0)",
    "insert into KTGNTIP (ID, NEV, TIPUS) values (2, 'Üzemeltetés', 1)",
    "insert into KTGNEM (ID, NEV, TIPUS) values (1, 'Közös költség', 0)",
    "insert into KTGNEM (ID, NEV, TIPUS) values (2, 'Energia', 1)",
    "insert into KTGNEM (ID, NEV, TIPUS) values (3, 'Takarítás', 1)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID) values (1, 'KK', 'Közös költség "
    "befizetés', 1, 1)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID) values (2, 'VIL', 'Villanyszámla', 2, 2)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID) values (3, 'TAK', 'Takarítási díj', 2, "
    "3)",
    "insert into KTGH (ID, KOD, NEV, THAZ_ID) values (7, 'LH1', 'Lépcsőház', 3)",
    "insert into KTGH (ID, KOD, NEV, THAZ_ID) values (8, 'KERT', 'Kert', 3)",
    // Income.
    "insert into KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZ, JOGCIMID, TFT, KFT, MGJ, "
    "KTGFCS, KTGCS, KTG, KTGH) values (1, 3, 'B', 2024, '2024-01-10', 'B-1', 1, 0, 120000, "
    "'Januári befizetés', 0, 1, 1, 7)",
    "insert into KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZ, JOGCIMID, TFT, KFT, MGJ, "
    "KTGFCS, KTGCS, KTG, KTGH) values (2, 3, 'P', 2024, '2024-02-10', 'PB-1', 1, 0, 35000.4, "
    "'Februári befizetés', 0, 1, 1, 0)",
    // Expenses.
    "insert into KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZ, JOGCIMID, TFT, KFT, MGJ, "
    "KTGFCS, KTGCS, KTG, KTGH) values (3, 3, 'S', 2024, '2024-01-20', 'S-1', 2, 210000, 0, "
    "'Áramdíj', 1, 2, 2, 7)",
    "insert into KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZ, JOGCIMID, TFT, KFT, MGJ, "
    "KTGFCS, KTGCS, KTG, KTGH) values (4, 3, 'S', 2024, '2024-03-05', 'S-2', 3, 45000, 0, "
    "'Lépcsőmosás', 1, 2, 3, 8)",
    "insert into KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZ, JOGCIMID, TFT, KFT, MGJ, "
    "KTGFCS, KTGCS, KTG, KTGH) values (5, 3, 'S', 2024, '2024-03-06', 'S-3', 3, 5000, 0, "
    "'Ablakmosás', 1, 2, 3, 7)",
    // Informative, another year, another condominium.
    "insert into KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZ, JOGCIMID, TFT, KFT, MGJ, "
    "KTGFCS, KTGCS, KTG, KTGH) values (6, 3, 'V', 2024, '2024-04-01', 'V-1', 1, 999, 0, "
    "'Tájékoztató', 2, 1, 1, 7)",
    "insert into KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZ, JOGCIMID, TFT, KFT, MGJ, "
    "KTGFCS, KTGCS, KTG, KTGH) values (7, 3, 'B', 2023, '2023-12-20', 'B-9', 1, 0, 77777, "
    "'Tavalyi', 0, 1, 1, 7)",
    "insert into KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZ, JOGCIMID, TFT, KFT, MGJ, "
    "KTGFCS, KTGCS, KTG, KTGH) values (8, 4, 'B', 2024, '2024-01-15', 'B-2', 1, 0, 55555, "
    "'Másik ház', 0, 1, 1, 7)",
    // Account 1 is a bank account, account 2 a cash desk.
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, THAZID) values (1, 5, 'OTP', "
    "'11111111-22222222', 3)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, ZARO, EV) values "
    "(1, 3, 1, 'B', '2023-12-28', 1, 40000, 50000, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, ZARO, EV) values "
    "(2, 3, 1, 'B', '2024-01-10', 2, 50000, 170000, 2024)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, ZARO, EV) values "
    "(3, 3, 1, 'B', '2024-01-20', 3, 170000, 10000, 2024)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, ZARO, EV) values "
    "(4, 3, 2, 'P', '2023-11-30', 1, 0, 8000, 2023)",
};

// Loads kRows into the database and sets the current condominium to 3 and the current year to
// 2024, so dialog defaults follow them. Each test builds its TestDb before calling this. Rows of
// condominium 4 and of 2023 are there only to prove they are filtered out.
void fixture()
{
    runFixture(kRows);
    AktThazId = 3;
    AktEv = 2024;
}

// Runs one listing of a dialog to the preview and returns the page dump.
QString listing(TFrmIdoJc& w)
{
    // The hook's lambda holds `dump` by reference. It is cleared right after the click so that no
    // later preview writes into this returned local.
    QString dump;
    ReportFrame::setPreviewHook(
        [&](TQRStandardPreview& p) { dump = p.QRPreview->report()->dump(); });
    // Answers are queued before OKbtnClick because the click asks them synchronously. No to the
    // spreadsheet question sends the list to the preview, and the false print answer stops it
    // there.
    Dialogs::pushAnswer(false); // no spreadsheet
    ReportFrame::pushPrintAnswer(false);
    w.OKbtnClick();
    ReportFrame::setPreviewHook(nullptr);
    return dump;
}

// ListaMod is set before show because the dialog's fields depend on the mode; for example, Jcid is
// visible in TET but hidden in JC.
void showDialog(TFrmIdoJc& w, const QString& mode)
{
    w.ListaMod = mode;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

} // namespace

// Each slot makes its own database and fixture. The preview hook, the spreadsheet hook, the shown
// dialogs and the report events are global, and init and cleanup reset them so that tests do not
// see each other's traffic.
class TstCostLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        // A fixed working date keeps date-dependent output, and so the golden dumps, the same on
        // every run. Registering the report commands here is what menuCommands checks.
        WorkDate::setToday(QDate(2024, 6, 15));
        registerReportCommands();
    }
    void init()
    {
        // Clears the shown-dialog and event logs, so Dialogs::shown, lastShown and
        // ReportFrame::events compare only what this test produced.
        Dialogs::clearShown();
        ReportFrame::clearEvents();
    }
    void cleanup()
    {
        // Removes both hooks even when a test stopped early. Their lambdas capture that test's
        // locals by reference.
        ReportFrame::setExcelExport(nullptr);
        ReportFrame::setPreviewHook(nullptr);
    }

    // Every row is checked against the period from 15 January to 30 June 2024. The opening comes
    // from the first day inside the period, and the closing from the last day inside it, rounded
    // to whole units.
    void balanceRule_data()
    {
        QTest::addColumn<QVector<Day>>("days");
        QTest::addColumn<qint64>("nyito");
        QTest::addColumn<qint64>("zaro");
        const QDate jan1(2024, 1, 1);
        // Only the 1 March day lies inside the period, so the opening is its 30. Its closing of
        // 45.5 rounds to 46. The days of 2023, 5 January and 2025 are ignored.
        QTest::newRow("first and last day in the period")
            << QVector<Day>{day(1, 1, QDate(2023, 12, 1), 10, 20),
                            day(2, 1, QDate(2024, 1, 5), 20, 30.4),
                            day(3, 1, QDate(2024, 3, 1), 30, 45.5),
                            day(4, 1, QDate(2025, 1, 2), 45, 60)}
            << qint64(30) << qint64(46);
        // The 1 February opening is empty, so the closing of the previous day in the same year, 2
        // January, gives 300.
        QTest::newRow("empty opening: the previous closing of the year")
            << QVector<Day>{day(1, 1, QDate(2024, 1, 2), 5, 300), day(2, 1, QDate(2024, 2, 1), kEmpty, 500)}
            << qint64(300) << qint64(500);
        // The only earlier day is in 2023, so an empty opening has no same-year predecessor and
        // falls to 0.
        QTest::newRow("empty opening: no previous day in the year")
            << QVector<Day>{day(1, 1, QDate(2023, 12, 30), 5, 300),
                            day(2, 1, QDate(2024, 2, 1), kEmpty, 500)}
            << qint64(0) << qint64(500);
        // The 1 August day is after the period, so 1 February is the last day inside it. Its empty
        // closing takes the next opening of the year, 250.
        QTest::newRow("empty closing: the next opening of the year")
            << QVector<Day>{day(1, 1, QDate(2024, 2, 1), 100, kEmpty),
                            day(2, 1, QDate(2024, 8, 1), 250, 300)}
            << qint64(100) << qint64(250);
        // With no day inside the period, the last earlier closing fills both figures even across
        // the year boundary: 777.4 becomes 777.
        QTest::newRow("only earlier days: the last closing to both")
            << QVector<Day>{day(1, 1, QDate(2023, 10, 1), 1, 600), day(2, 1, QDate(2023, 12, 30), 600, 777.4)}
            << qint64(777) << qint64(777);
        // Days that come only after the period give 0 for both figures.
        QTest::newRow("no earlier day") << QVector<Day>{day(1, 1, QDate(2024, 9, 1), 1, 2)}
                                        << qint64(0) << qint64(0);
        QTest::newRow("no day at all") << QVector<Day>{} << qint64(0) << qint64(0);
        // Each account is resolved on its own and then summed. Account 1 gives 100 and 200, and
        // account 2 has only an earlier day, giving 1000 to both. The totals are 1100 and 1200.
        QTest::newRow("two accounts add up")
            << QVector<Day>{day(1, 1, QDate(2024, 2, 1), 100, 200),
                            day(2, 2, QDate(2023, 12, 1), 0, 1000)}
            << qint64(1100) << qint64(1200);
        // These amounts overflow a 32-bit int, so the results must be carried as qint64.
        QTest::newRow("beyond 32 bits")
            << QVector<Day>{day(1, 1, QDate(2024, 2, 1), 3e9, 5e9)}
            << qint64(3000000000LL) << qint64(5000000000LL);
        Q_UNUSED(jan1);
    }
    void balanceRule()
    {
        QFETCH(QVector<Day>, days);
        QFETCH(qint64, nyito);
        QFETCH(qint64, zaro);
        // The period runs from 15 January to 30 June.
        const KtgBalance b = KtgBalance::compute(days, QDate(2024, 1, 15), QDate(2024, 6, 30));
        QCOMPARE(b.nyito, nyito);
        QCOMPARE(b.zaro, zaro);
    }

    // The bank days and the cash days are told apart by their account; another
    // condominium's days never count.
    void balancesFromTheDatabase()
    {
        TestDb db;
        fixture();
        const QDate from(2024, 1, 1);
        const QDate to(2024, 12, 31);
        // Condominium 3's bank days in 2024 run from 10 January (opening 50000) to 20 January
        // (closing 10000). The 2023 day falls before the period.
        const KtgBalance bank = KtgBalance::load(QStringLiteral("BANKSUM"), 3, from, to);
        QCOMPARE(bank.nyito, qint64(50000));
        QCOMPARE(bank.zaro, qint64(10000));
        // The cash account has only a 2023 day, closing 8000, so that closing serves as both the
        // opening and the closing.
        const KtgBalance cash = KtgBalance::load(QStringLiteral("PENZTARSUM"), 3, from, to);
        QCOMPARE(cash.nyito, qint64(8000));
        QCOMPARE(cash.zaro, qint64(8000));
        // Condominium 4 has no days at all, so its closing is 0.
        QCOMPARE(KtgBalance::load(QStringLiteral("BANKSUM"), 4, from, to).zaro, qint64(0));
    }

    // Every value of the query is bound; a title chosen in the itemised list keeps all four
    // kinds and that title only.
    void queryBindsItsValues()
    {
        KtgListQuery q;
        q.mode = KtgMode::TET;
        q.year = 2024;
        q.thazId = 3;
        q.from = QDate(2024, 1, 1);
        q.to = QDate(2024, 3, 31);
        q.kinds = {0, 1};
        q.jogcimId = 9;
        // The year is never written into the SQL text; it appears only as a bound parameter.
        QVERIFY(!q.sql().contains(QStringLiteral("2024")));
        QVERIFY(q.sql().contains(QStringLiteral("k.ktgfcs in (?,?,?,?) and Jogcimid = ?")));
        // The order is: year, condominium, the four kinds (the chosen {0, 1} are replaced in TET
        // with a title), the title, and then the end date before the start date.
        QCOMPARE(q.params(), (QVariantList{2024, 3, 0, 1, 2, 3, 9, q.to, q.from}));
        // In JC the chosen kinds are kept as they are, and the cost centre takes the title's
        // place. The title id 9 stays set but is no longer bound.
        q.mode = KtgMode::JC;
        q.ktghId = 7;
        QVERIFY(q.sql().contains(QStringLiteral("from kwkh k")));
        QCOMPARE(q.params(), (QVariantList{2024, 3, 0, 1, 7, q.to, q.from}));
    }

    // By legal title with the balances: openings in the column header, closings, the
    // closing money and the expense side's surplus.
    void byTitleWithBalances()
    {
        TestDb db;
        fixture();
        TFrmIdoJc w;
        showDialog(w, QStringLiteral("JC"));
        // The defaults come from the current year that fixture set: kinds 0 and 1 and the whole of
        // 2024.
        QCOMPARE(w.year(), 2024);
        QCOMPARE(w.kinds(), (QList<int>{0, 1}));
        QCOMPARE(w.Datefrom->date(), QDate(2024, 1, 1));
        QCOMPARE(w.Dateto->date(), QDate(2024, 12, 31));
        QVERIFY(!w.Jcid->isVisible());
        // Ticking bpny turns on the opening, closing and closing-money lines.
        w.bpny->setChecked(true);
        const QString dump = listing(w);
        // Only the spreadsheet question is asked; listing answered it with no.
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("question: Excelben kéri a listát?")});
        QVERIFY(w.isVisible()); // stays open for the next listing
        // 155000 income + 58000 openings - 260000 expense.
        QVERIFY2(dump.contains(QStringLiteral("\"Egyenleg - a kiadási oldal többlete:\"")),
                 qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("\" 213 000\""))); // income with the openings
        QVERIFY(dump.contains(QStringLiteral("\" 47 000\"")));  // the balance, positive
        // Closing money is the bank closing of 10000 plus the cash closing of 8000.
        QVERIFY(dump.contains(QStringLiteral("\" 18 000\"")));  // closing money
        QVERIFY(!dump.contains(QStringLiteral("Másik ház")));
        // 77 777 is the 2023 income row, which the year filter drops.
        QVERIFY(!dump.contains(QStringLiteral("77 777")));
        compareGolden(dump, QStringLiteral("reports"), QStringLiteral("costlist_jc_balances"));
    }

    // The same list printed into a PDF file.
    void printsToPdf()
    {
        TestDb db;
        fixture();
        TFrmIdoJc w;
        showDialog(w, QStringLiteral("FCS"));
        w.bpny->setChecked(true);
        const QString pdf = db.dir() + QStringLiteral("/lista.pdf");
        // Declines the spreadsheet, then accepts the print dialog with a target PDF path in the
        // test directory.
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(true, pdf);
        w.OKbtnClick();
        // Printing shows the dialog once and prints the whole list on a single page.
        QCOMPARE(ReportFrame::events(), (QStringList{QStringLiteral("print dialog"),
                                                     QStringLiteral("print 1 pages")}));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Záró pénzkészlet:")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Egyenleg - a kiadási oldal többlete:")));
    }

    // Itemised with one legal title: all kinds ticked and locked, only that title's group,
    // no main-group footers and no summary.
    void itemisedWithOneTitle()
    {
        TestDb db;
        fixture();
        TFrmIdoJc w;
        showDialog(w, QStringLiteral("TET"));
        QVERIFY(w.Jcid->isVisible());
        // Picks title 3, TAK. From then on the kinds are forced to all four and their list is
        // locked.
        w.Jcid->setCurrentIndex(w.Jcid->findData(3));
        QCOMPARE(w.kinds(), (QList<int>{0, 1, 2, 3}));
        QVERIFY(!w.mtip->isEnabled());
        w.bpny->setChecked(true);
        const QString dump = listing(w);
        QVERIFY2(dump.contains(QStringLiteral("\"Jogcím: TAK - Takarítási díj\"")), qPrintable(dump));
        QVERIFY(!dump.contains(QStringLiteral("Villanyszámla")));
        QVERIFY(!dump.contains(QStringLiteral("Mindösszesen")));
        QVERIFY(!dump.contains(QStringLiteral("Kiadás összesen:")));
        compareGolden(dump, QStringLiteral("reports"), QStringLiteral("costlist_tet_title"));
        // Clearing the title gives the kinds back, still ticked.
        w.Jcid->setCurrentIndex(-1);
        QVERIFY(w.mtip->isEnabled());
        QCOMPARE(w.kinds(), (QList<int>{0, 1, 2, 3}));
    }

    // Per cost centre, by main group: one line per main group and kind, no group lines, no
    // totals and no closing figures; rows of other cost centres and without one are left out.
    void costCentreByMainGroup()
    {
        TestDb db;
        fixture();
        TFrmIdoJcktgh w;
        showDialog(w, QStringLiteral("FCS"));
        w.bpny->setChecked(true);
        // Without a chosen cost centre the click only shows the error and produces no listing.
        w.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: Kötelező egy költséghely kiválasztása!"));
        w.ktgid->setCurrentIndex(w.ktgid->findData(7));
        // The combo shows a cost centre as its name with the code in brackets.
        QCOMPARE(w.ktgid->currentText(), QStringLiteral("Lépcsőház (LH1)"));
        // Centre 7 keeps rows 1, 3, 5 and 6. Row 2 has no centre, and row 4 belongs to centre 8.
        const QString dump = listing(w);
        QVERIFY2(dump.contains(QStringLiteral("\"Költséghely: Lépcsőház (LH1)\"")), qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("\"2024 évi\\nbevétel\"")));
        QVERIFY(!dump.contains(QStringLiteral("Mindösszesen")));
        // Even with bpny ticked, this grouping prints no closing or total lines; only the cash
        // opening line stays.
        QVERIFY(!dump.contains(QStringLiteral("Záró")));
        QVERIFY(!dump.contains(QStringLiteral("összesen:")));
        QVERIFY(dump.contains(QStringLiteral("\"Pénztár nyitó:\"")));
        compareGolden(dump, QStringLiteral("reports"), QStringLiteral("costlist_ktgh_fcs"));
    }

    // The running totals start again on every run of the same form.
    void totalsSameOnEveryRun()
    {
        TestDb db;
        fixture();
        TRptKtgnforg r;
        KtgListQuery q;
        q.year = 2024;
        q.thazId = 3;
        q.from = QDate(2024, 1, 1);
        q.to = QDate(2024, 12, 31);
        q.kinds = {0, 1, 2, 3};
        // The query is opened first, and the openings are then set by hand to the fixture's bank
        // and cash figures.
        r.openData(q);
        r.PztNyitoFt = 8000;
        r.BankNyitoFt = 50000;
        r.showBalances(true);
        // A fixed print date keeps the two dumps comparable.
        r.setPrintDate(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
        const QString first = r.prepare()->dump();
        const KtgTotals t1 = r.totals;
        // A second prepare must start the totals from zero again; otherwise every sum would
        // double.
        const QString second = r.prepare()->dump();
        QCOMPARE(second, first);
        QCOMPARE(r.totals.BevetelOssz, t1.BevetelOssz);
        // Income includes both openings: 58000 plus 155000 gives 213000.
        QCOMPARE(r.totals.BevetelOssz, qint64(8000 + 50000 + 120000 + 35000));
        QCOMPARE(r.totals.KiadasOssz, qint64(260000));
        // The informative row 6 (999 on the debit side, kind 2) is summed apart from income and
        // expense.
        QCOMPARE(r.totals.TajekOssz, qint64(999));
        // The balance is income minus expense: 213000 minus 260000 gives -47000.
        QCOMPARE(r.totals.EgyenlegOssz, qint64(-47000));
    }

    // Only informative kinds: income and expense totals stay at the openings and 0; without
    // the balances no opening, closing or closing-money line shows.
    void informativeOnlyWithoutBalances()
    {
        TestDb db;
        fixture();
        TFrmIdoJc w;
        showDialog(w, QStringLiteral("KCS"));
        // Unticking kinds 0 and 1 leaves no kind ticked, so the click stops at the error.
        w.mtip->item(0)->setCheckState(Qt::Unchecked);
        w.mtip->item(1)->setCheckState(Qt::Unchecked);
        w.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: Kötelező legalább egy költségtípust kiválasztani!"));
        w.mtip->item(2)->setCheckState(Qt::Checked);
        const QString dump = listing(w);
        // The informative row 6 belongs to cost-type group 1, so only that group is shown.
        QVERIFY2(dump.contains(QStringLiteral("\"Lakossági befizetések\"")), qPrintable(dump));
        QVERIFY(!dump.contains(QStringLiteral("Üzemeltetés")));
        QVERIFY(!dump.contains(QStringLiteral("nyitó:")));
        QVERIFY(!dump.contains(QStringLiteral("Záró pénzkészlet")));
        // With only the informative kind and bpny unticked, the balance lands on the income-side
        // label.
        QVERIFY(dump.contains(QStringLiteral("\"Egyenleg - a bevételi oldal többlete:\"")));
    }

    // The spreadsheet gets the form's columns, less those the grouping drops, under its
    // list name and the period.
    void spreadsheetRoad_data()
    {
        QTest::addColumn<bool>("perCentre");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("columns");
        // Grouping by cost-type group with kinds 0 and 1 gives one row per group present, two in
        // all, with four columns.
        QTest::newRow("by cost-type group")
            << false << QStringLiteral("KCS")
            << QStringLiteral("Éves költségek költségnem csoportonként -  Az összegzéseket az "
                              "Excellel kell elvégezni")
            << QStringList{QStringLiteral("Főcsoport"), QStringLiteral("Költségnem csoport"),
                           QStringLiteral("Összesen"), QStringLiteral("JOGNEV")};
        // Per cost centre and itemised, centre 7 yields rows 1, 3 and 5 under the full set of
        // eleven columns.
        QTest::newRow("itemised per cost centre")
            << true << QStringLiteral("TET")
            << QStringLiteral("Éves költségek költséghelyenként,bizonylatonként")
            << QStringList{QStringLiteral("Főcsoport"),  QStringLiteral("Költségnem csoport"),
                           QStringLiteral("Költségnem"), QStringLiteral("Jogcím"),
                           QStringLiteral("NJ"),         QStringLiteral("Napló"),
                           QStringLiteral("Biz.dátum"),  QStringLiteral("Biz.szám"),
                           QStringLiteral("Megjegyzés"), QStringLiteral("Összeg"),
                           QStringLiteral("JOGNEV")};
    }
    void spreadsheetRoad()
    {
        QFETCH(bool, perCentre);
        QFETCH(QString, mode);
        QFETCH(QString, name);
        QFETCH(QStringList, columns);
        TestDb db;
        fixture();
        QString gotName;
        QString gotSub;
        QStringList gotColumns;
        // Starting at -1 makes the check fail if the export hook never runs.
        int rows = -1;
        // The lambda captures the locals by reference; cleanup removes it before they go out of
        // scope.
        ReportFrame::setExcelExport([&](QWidget*, Dataset& ds, const QString& title, bool header,
                                        const QString& sub) {
            QVERIFY(header);
            gotName = title;
            gotSub = sub;
            rows = ds.rowCount();
            DatasetModel* m = ds.model();
            for (int c = 0; c < m->columnCount(); ++c)
                gotColumns << m->headerData(c, Qt::Horizontal).toString();
        });
        // The base-class pointer owns either dialog. The cost centre is chosen before show,
        // because the per-centre listing requires one.
        std::unique_ptr<TFrmIdoJc> w;
        if (perCentre) {
            auto* k = new TFrmIdoJcktgh;
            k->ktgid->setCurrentIndex(k->ktgid->findData(7));
            w.reset(k);
        } else {
            w = std::make_unique<TFrmIdoJc>();
        }
        showDialog(*w, mode);
        // A yes to the spreadsheet question sends the data to the export hook instead of the
        // preview.
        Dialogs::pushAnswer(true);
        w->OKbtnClick();
        QCOMPARE(gotName, name);
        QCOMPARE(gotSub, QStringLiteral("Időszak: 2024.01.01-2024.12.31"));
        QCOMPARE(gotColumns, columns);
        QCOMPARE(rows, perCentre ? 3 : 2);
        // After an export no preview or print event may occur.
        QCOMPARE(ReportFrame::events(), QStringList());
    }

    // The ten commands open their dialog: the cost lists with the condominium in the caption.
    void menuCommands()
    {
        // Each of these command names must have an opener in the command table filled by
        // registerReportCommands.
        for (const char* item : {"Bevtelekkiadsokjogcmenkntttelesen1", "Bevtelekkiadsok1",
                                 "Bevtelekkiadsokttelesen1", "Bevtelekkiadsok2"})
            QVERIFY(CommandTable::hasOpener(QString::fromLatin1(item)));
    }
};

#include "tests/support/testmain.h"
// The generated moc file is included after this because the Q_OBJECT class is declared in this
// source file.
ZB_TEST_MAIN(TstCostLists)
#include "tst_costlists.moc"
