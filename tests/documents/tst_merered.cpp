// The balance sheet and profit statement: journal-ledger postings classified into the
// statement lines, the previous calendar year beside the period, the totals, the printed
// statements, and runs that leave the shared statement tables alone.

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "documents/documentscommands.h"
#include "documents/frmmerered.h"
#include "documents/merered.h"
#include "platform/report/previewcontrol.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportframe.h"
#include "reports/reportsource.h"
#include "tests/register/regrows.h"
#include "tests/support/basedata.h"
#include "tests/support/testdb.h"

#include <QPushButton>
#include <QTest>

using mdtest::count;
using mdtest::exec;

namespace
{

// A journal-ledger row: code, column (NFK id), side and the statement line it feeds.
void rovat(int id, int code, int nfk, const char* tk, int besorolas)
{
    exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, NFK, TK, BESOROLAS) values "
                        "(?, ?, ?, ?, ?, ?)"),
         {id, code, QStringLiteral("Rovat %1").arg(code), nfk, QLatin1String(tk), besorolas});
}

void posting(int id, int thaz, const QDate& d, double ft, int rovatId)
{
    exec(QStringLiteral("insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, NJ, DATUM, TKJEL, FT, "
                        "FKVID, BIZSZ) values (?, 1, ?, ?, 'V', ?, 'T', ?, ?, 'V-1')"),
         {id, id, thaz, d, ft, rovatId});
}

// Condominium 1 with postings in 2021 to 2023, condominium 2 with one of its own. Columns 0
// and 25 are extra columns of the journal-ledger.
void setUp()
{
    regrows::thaz(1, QStringLiteral("Mérleg Ház"));
    regrows::thaz(2, QStringLiteral("Másik Ház"));
    exec(QStringLiteral("insert into NFK (ID, OSZLOP, NEV, TK) values (30, 0, 'Nulla', 'T')"));
    exec(QStringLiteral("insert into NFK (ID, OSZLOP, NEV, TK) values (31, 25, 'Huszonöt', 'T')"));
    rovat(1, 101, 1, "K", 9);    // money, credit side
    rovat(2, 102, 1, "T", 9);    // money, debit side
    rovat(3, 701, 7, "K", 8);    // membership fee
    rovat(4, 1301, 13, "T", 13); // expenses
    rovat(5, 1, 30, "K", 9);     // column 0
    rovat(6, 2501, 31, "K", 9);  // column 25
    rovat(7, 103, 2, "K", 77);   // no such line
    rovat(8, 1701, 17, "K", 11); // subscribed capital
    posting(1, 1, QDate(2023, 3, 1), 500000, 1);
    posting(2, 1, QDate(2023, 3, 2), 200000, 2);
    posting(3, 1, QDate(2023, 4, 1), 120000, 3);
    posting(4, 1, QDate(2023, 5, 1), 45000, 4);
    posting(5, 1, QDate(2023, 5, 1), 999, 5);
    posting(6, 1, QDate(2023, 5, 1), 888, 6);
    posting(7, 1, QDate(2023, 5, 1), 777, 7);
    posting(8, 1, QDate(2023, 1, 2), 1000000, 8);
    posting(9, 1, QDate(2022, 6, 1), 10000, 3);
    posting(10, 1, QDate(2022, 12, 31), 50000, 1);
    posting(11, 1, QDate(2021, 12, 31), 70000, 3);
    posting(12, 2, QDate(2023, 4, 1), 33000, 3);
}

// "REC_ID:period/previous" of the lines with a figure.
QStringList figures(const QVector<MerEred::Line>& lines)
{
    QStringList out;
    for (const MerEred::Line& l : lines)
        if (l.curT != 0 || l.prevT != 0 || l.curK != 0 || l.prevK != 0)
            out << QStringLiteral("%1:%2/%3").arg(l.recId).arg(qint64(l.curT)).arg(qint64(l.prevT));
    return out;
}

QStringList untouched()
{
    return rows(QStringLiteral("select count(*) from MERLEG where EEVT <> 0 or EEVK <> 0 or "
                               "TEVT <> 0 or TEVK <> 0 union all select count(*) from EREDKIM "
                               "where NYITOT <> 0 or NYITOK <> 0 or ZAROT <> 0 or ZAROK <> 0 "
                               "union all select count(*) from KTMP"));
}

} // namespace

class TstMerEred : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
        registerDocumentsCommands();
    }

    void linesAndTotals_data()
    {
        QTest::addColumn<QDate>("tol");
        QTest::addColumn<QDate>("ig");
        QTest::addColumn<QStringList>("eredkim");
        QTest::addColumn<QStringList>("merleg");
        // 500,000 credit against 200,000 debit: 300,000; columns 0 and 25 and the unknown
        // line change nothing; the previous year is the whole of 2022.
        QTest::newRow("whole year")
            << QDate(2023, 1, 1) << QDate(2023, 12, 31)
            << QStringList{"1:120000/10000", "8:120000/10000", "10:120000/10000", "12:45000/0",
                           "13:45000/0",     "17:75000/10000", "19:75000/10000",  "22:75000/10000"}
            << QStringList{"5:300000/50000", "9:300000/50000", "10:1000000/0", "11:1000000/0"};
        QTest::newRow("spring only, same previous year")
            << QDate(2023, 3, 2) << QDate(2023, 4, 30)
            << QStringList{"1:120000/10000",  "8:120000/10000",  "10:120000/10000",
                           "17:120000/10000", "19:120000/10000", "22:120000/10000"}
            << QStringList{"5:200000/50000", "9:200000/50000"};
        QTest::newRow("a period without postings")
            << QDate(2020, 1, 1) << QDate(2020, 12, 31) << QStringList() << QStringList();
    }

    void linesAndTotals()
    {
        QFETCH(QDate, tol);
        QFETCH(QDate, ig);
        QFETCH(QStringList, eredkim);
        QFETCH(QStringList, merleg);
        TestDb db;
        setUp();
        const MerEred m = MerEred::compute(1, tol, ig);
        QCOMPARE(m.merleg.size(), 20);
        QCOMPARE(m.eredkim.size(), 22);
        QCOMPARE(figures(m.eredkim), eredkim);
        QCOMPARE(figures(m.merleg), merleg);
        QCOMPARE(untouched(), (QStringList{"0", "0", "0"}));
    }

    // Two condominiums computed one after the other and printed afterwards: each statement
    // keeps its own figures, and the shared tables stay as seeded.
    void runsKeepTheirOwnFigures()
    {
        TestDb db;
        setUp();
        const MerEred first = MerEred::compute(1, QDate(2023, 1, 1), QDate(2023, 12, 31));
        const MerEred second = MerEred::compute(2, QDate(2023, 1, 1), QDate(2023, 12, 31));
        TRepEredkim r1;
        r1.setHeader(1, QDate(2023, 1, 1));
        r1.ds.setRows(first.eredkimRows());
        TRepEredkim r2;
        r2.setHeader(2, QDate(2023, 1, 1));
        r2.ds.setRows(second.eredkimRows());
        const QString p2 = r2.prepare()->dump();
        const QString p1 = r1.prepare()->dump();
        QVERIFY2(p1.contains(QStringLiteral("\"120 000 Ft\"")), qPrintable(p1));
        QVERIFY(!p1.contains(QStringLiteral("33 000")));
        QVERIFY(p2.contains(QStringLiteral("\"33 000 Ft\"")));
        QVERIFY(!p2.contains(QStringLiteral("120 000")));
        QVERIFY(p1.contains(QStringLiteral("\"Mérleg Ház\"")));
        QVERIFY(p2.contains(QStringLiteral("\"Másik Ház\"")));
        QCOMPARE(untouched(), (QStringList{"0", "0", "0"}));
    }

    void windowDefaultsAndPrint()
    {
        TestDb db;
        setUp();
        AktThazId = 1;
        AktEv = 2023;
        WorkDate::setToday(QDate(2023, 8, 15));
        QVERIFY(CommandTable::hasOpener(QStringLiteral("Mrlegeredmnykimutats1")));
        TfrmMerEred w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Mérleg és eredménykimutatás"));
        QCOMPARE(w.tol->value(), QDate(2023, 1, 1));
        QCOMPARE(w.ig->value(), QDate(2023, 8, 15));
        AktEv = 2022;
        TfrmMerEred old;
        QCOMPARE(old.ig->value(), QDate(2022, 12, 31));
        // Leaving the start in another year than the end moves the end.
        w.tol->setValue(QDate(2011, 3, 1));
        w.ig->setValue(QDate(2012, 5, 1));
        w.tolExit();
        QCOMPARE(w.ig->value(), QDate(2011, 12, 31));

        // OK previews the profit statement, then the balance sheet.
        w.tol->setValue(QDate(2023, 1, 1));
        w.ig->setValue(QDate(2023, 12, 31));
        QStringList pages;
        ReportFrame::setPreviewHook(
            [&](TQRStandardPreview& p) { pages << p.QRPreview->report()->dump(); });
        ReportFrame::pushPrintAnswer(false);
        ReportFrame::pushPrintAnswer(false);
        w.BitBtn1Click();
        ReportFrame::setPreviewHook(nullptr);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains(
            QStringLiteral("\"Egyszerűsített éves beszámoló eredménylevezetése\"")));
        QVERIFY(pages[0].contains(QStringLiteral("\"Időszak: 2023. év\"")));
        QVERIFY(pages[0].contains(QStringLiteral("\"75 000 Ft\"")));
        QVERIFY(pages[1].contains(QStringLiteral("\"Egyszerűsített éves beszámoló mérlege\"")));
        QVERIFY(pages[1].contains(QStringLiteral("\"ESZKÖZÖK ÖSSZESEN\"")));
        QVERIFY(pages[1].contains(QStringLiteral("\"FORRÁSOK ÖSSZESEN\"")));
        QVERIFY(pages[1].contains(QStringLiteral("\"300 000 Ft\"")));
        QVERIFY(w.BitBtn1->isEnabled() && w.BitBtn2->isEnabled());
        QCOMPARE(untouched(), (QStringList{"0", "0", "0"}));
        WorkDate::setToday(QDate());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstMerEred)
#include "tst_merered.moc"
