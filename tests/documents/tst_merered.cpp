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
#include "documents/nfkzaras.h"
#include "reports/reportsource.h"
#include "tests/register/regrows.h"
#include "tests/support/basedata.h"
#include "tests/support/golden.h"
#include "tests/support/listcapture.h"
#include "tests/support/testdb.h"

#include <QPushButton>
#include <QTest>

using mdtest::count;
using mdtest::exec;

namespace
{

// A journal-ledger row: code, column (NFK id), side, the statement line it feeds and its
// counter row.
void rovat(int id, int code, int nfk, const char* tk, int besorolas, int counter = 0)
{
    exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, NFK, TK, BESOROLAS, ELLENROVAT) "
                        "values (?, ?, ?, ?, ?, ?, ?)"),
         {id, code, QStringLiteral("Rovat %1").arg(code), nfk, QLatin1String(tk), besorolas,
          counter});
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

// The books of condominium 1 on rows of its own, each on its column and statement line:
// money (B IV), owners' contributions (A I 08), services (B III), suppliers (F II) and a loan
// (F I), each with its increase and decrease as counter rows, and the year-end opening's
// counter rows (C II).
enum Row {
    BankIn = 41,
    BankOut,
    Contrib,
    Services,
    SupplierUp,
    SupplierDown,
    Open21,
    Open22,
    LoanUp,
    LoanDown
};

struct Leg {
    Row row;
    const char* side;
    double ft;
};

// A mixed voucher of the year of its date, saved and posted.
void voucher(const QDate& d, std::initializer_list<Leg> legs)
{
    Transaction tr;
    const int head = Zaras::insertHead(1, d.year(), 0, d, QStringLiteral("Könyvelés"));
    int n = 0;
    for (const Leg& l : legs)
        Zaras::insertItem(1, d.year(), 0, head, ++n, l.row, QLatin1String(l.side), l.ft,
                          QStringLiteral("Tétel"));
    Zaras::post(1, d.year(), head, 0);
    tr.commit();
}

// The condominium, its rows and the voucher ranges of 2023 and 2024.
void setUpBooks()
{
    regrows::thaz(1, QStringLiteral("Mérleg Ház"));
    rovat(BankIn, 1, 1, "T", 9);
    rovat(BankOut, 2, 2, "K", 9);
    rovat(Contrib, 8, 8, "K", 9);
    rovat(Services, 14, 14, "T", 13);
    rovat(SupplierUp, 20, 20, "K", 20, SupplierDown);
    rovat(SupplierDown, 19, 19, "T", 20, SupplierUp);
    rovat(Open21, 21, 21, "T", 12);
    rovat(Open22, 22, 22, "K", 12);
    rovat(LoanUp, 120, 20, "K", 19, LoanDown);
    rovat(LoanDown, 119, 19, "T", 19, LoanUp);
    for (int ev : {2023, 2024})
        exec(QStringLiteral("insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                            "CURRENTID) values (1, ?, 'V', 'V', 30000, 39999, 30000)"),
             {ev});
}

// 2023, the first year: contributions 97 090, services 31 700 of which 6 000 are unpaid at
// its end (result 65 390, money 71 390). Its closing opens 2024, which pays the 6 000 and
// ends in a loss of 30 000: contributions 20 000, services 50 000 of which 20 000 unpaid.
void setUpYears()
{
    setUpBooks();
    voucher(QDate(2023, 2, 1), {{BankIn, "T", 97090}, {Contrib, "K", 97090}});
    voucher(QDate(2023, 5, 10), {{Services, "T", 25700}, {BankOut, "K", 25700}});
    voucher(QDate(2023, 12, 20), {{Services, "T", 6000}, {SupplierUp, "K", 6000}});
    NfkZaras::close(1, 2023, 0);
    voucher(QDate(2024, 3, 1), {{BankIn, "T", 20000}, {Contrib, "K", 20000}});
    voucher(QDate(2024, 3, 15), {{SupplierDown, "T", 6000}, {BankOut, "K", 6000}});
    voucher(QDate(2024, 6, 30), {{Services, "T", 30000}, {BankOut, "K", 30000}});
    voucher(QDate(2024, 11, 30), {{Services, "T", 20000}, {SupplierUp, "K", 20000}});
}

// 2023: a renovation of 550 000 paid from a loan of 500 000 and contributions of 100 000, a
// loss of 450 000 (money 50 000). Its closing opens 2024 with equity below zero: 600 000 of
// money in and 550 000 out against 500 000 of the loan. 2024 repays 100 000 of the loan and
// ends in a profit of 100 000 (contributions 120 000, services 20 000): money 50 000, the
// loan 400 000, equity -350 000.
void setUpLoan()
{
    setUpBooks();
    voucher(QDate(2023, 2, 1), {{BankIn, "T", 500000}, {LoanUp, "K", 500000}});
    voucher(QDate(2023, 3, 1), {{BankIn, "T", 100000}, {Contrib, "K", 100000}});
    voucher(QDate(2023, 9, 30), {{Services, "T", 550000}, {BankOut, "K", 550000}});
    NfkZaras::close(1, 2023, 0);
    voucher(QDate(2024, 3, 1), {{BankIn, "T", 120000}, {Contrib, "K", 120000}});
    voucher(QDate(2024, 6, 30), {{LoanDown, "T", 100000}, {BankOut, "K", 100000}});
    voucher(QDate(2024, 8, 31), {{Services, "T", 20000}, {BankOut, "K", 20000}});
}

// "REC_ID:period/previous" of the lines with a figure, blank-separated.
QString figures(const QVector<MerEred::Line>& lines)
{
    QStringList out;
    for (const MerEred::Line& l : lines)
        if (l.curT != 0 || l.prevT != 0 || l.curK != 0 || l.prevK != 0)
            out << QStringLiteral("%1:%2/%3").arg(l.recId).arg(qint64(l.curT)).arg(qint64(l.prevT));
    return out.join(QLatin1Char(' '));
}

// The page dumps OK previews: the profit statement, then the balance sheet (the print
// dialogs answered Cancel).
QStringList previewed(TfrmMerEred& w)
{
    QStringList pages;
    for (const auto& rep : previewedReports(2, [&] { w.BitBtn1Click(); }))
        pages << rep->dump();
    return pages;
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
            << QStringList{"5:300000/50000", "9:300000/50000", "10:1075000/10000", "11:1000000/0",
                           "14:75000/10000"};
        QTest::newRow("spring only, same previous year")
            << QDate(2023, 3, 2) << QDate(2023, 4, 30)
            << QStringList{"1:120000/10000",  "8:120000/10000",  "10:120000/10000",
                           "17:120000/10000", "19:120000/10000", "22:120000/10000"}
            << QStringList{"5:200000/50000", "9:200000/50000", "10:120000/10000",
                           "14:120000/10000"};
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
        QCOMPARE(figures(m.eredkim), eredkim.join(QLatin1Char(' ')));
        QCOMPARE(figures(m.merleg), merleg.join(QLatin1Char(' ')));
        QCOMPARE(untouched(), (QStringList{"0", "0", "0"}));
    }

    void resultBalancesTheSheet_data()
    {
        QTest::addColumn<bool>("loan");
        QTest::addColumn<QDate>("tol");
        QTest::addColumn<QDate>("ig");
        QTest::addColumn<QStringList>("merleg");
        QTest::newRow("first year, a profit")
            << false << QDate(2023, 1, 1) << QDate(2023, 12, 31)
            << QStringList{"5:71390/0",  "9:71390/0", "10:65390/0",
                           "14:65390/0", "18:6000/0", "20:6000/0"};
        // The opening brings last year's result into C II; the previous-year column is 2023.
        QTest::newRow("opened year, a loss")
            << false << QDate(2024, 1, 1) << QDate(2024, 12, 31)
            << QStringList{"5:55390/71390",   "9:55390/71390", "10:35390/65390", "12:65390/0",
                           "14:-30000/65390", "18:20000/6000", "20:20000/6000"};
        QTest::newRow("half of the opened year")
            << false << QDate(2024, 1, 1) << QDate(2024, 6, 30)
            << QStringList{"5:55390/71390",   "9:55390/71390", "10:55390/65390", "12:65390/0",
                           "14:-10000/65390", "18:0/6000",     "20:0/6000"};
        // Equity below zero: the loss, then the loss carried into C II, keep their sign.
        QTest::newRow("a loan year, a loss")
            << true << QDate(2023, 1, 1) << QDate(2023, 12, 31)
            << QStringList{"5:50000/0",   "9:50000/0",   "10:-450000/0",
                           "14:-450000/0", "18:500000/0", "19:500000/0"};
        QTest::newRow("the year after, the loss carried")
            << true << QDate(2024, 1, 1) << QDate(2024, 12, 31)
            << QStringList{"5:50000/50000",       "9:50000/50000",    "10:-350000/-450000",
                           "12:-450000/0",        "14:100000/-450000", "18:400000/500000",
                           "19:400000/500000"};
    }

    // C IV is the profit statement's result of the same column, a loss negative, and the
    // assets equal the sources in both columns.
    void resultBalancesTheSheet()
    {
        QFETCH(bool, loan);
        QFETCH(QDate, tol);
        QFETCH(QDate, ig);
        QFETCH(QStringList, merleg);
        TestDb db;
        loan ? setUpLoan() : setUpYears();
        const MerEred m = MerEred::compute(1, tol, ig);
        QCOMPARE(figures(m.merleg), merleg.join(QLatin1Char(' ')));
        const MerEred::Line* result = m.line(m.eredkim, 22);
        const MerEred::Line* civ = m.line(m.merleg, 14);
        QCOMPARE(civ->curT, result->curT);
        QCOMPARE(civ->prevT, result->prevT);
        auto side = [&](std::initializer_list<int> lines, double MerEred::Line::*column) {
            double sum = 0;
            for (int rec : lines)
                sum += m.line(m.merleg, rec)->*column;
            return sum;
        };
        QCOMPARE(side({1, 5}, &MerEred::Line::curT), side({10, 16, 17, 18}, &MerEred::Line::curT));
        QCOMPARE(side({1, 5}, &MerEred::Line::prevT),
                 side({10, 16, 17, 18}, &MerEred::Line::prevT));
    }

    void printedSheetBalances_data()
    {
        QTest::addColumn<bool>("loan");
        QTest::addColumn<QStringList>("result");
        // Balance-sheet lines, each found by its name (the cell before the two amounts).
        QTest::addColumn<QList<QStringList>>("sheet");
        // Assets: current assets alone; sources: equity and the liabilities.
        QTest::newRow("a loss year, equity above zero")
            << false << QStringList{"H", "Tárgyévi eredmény", "65 390 Ft", "-30 000 Ft"}
            << QList<QStringList>{
                   {"C", "IV.", "Tárgyévi eredmény alaptev.", "65 390 Ft", "-30 000 Ft"},
                   {"C", "II.", "Tôkeváltozás/Eredmény", "0 Ft", "65 390 Ft"},
                   {"C", "Saját tőke", "65 390 Ft", "35 390 Ft"},
                   {"B", "Forgóeszközök", "71 390 Ft", "55 390 Ft"},
                   {"F", "Kötelezettségek", "6 000 Ft", "20 000 Ft"}};
        // The loss carried prints below zero, and so does equity: 50 000 = -350 000 + 400 000.
        QTest::newRow("a loss carried, equity below zero")
            << true << QStringList{"H", "Tárgyévi eredmény", "-450 000 Ft", "100 000 Ft"}
            << QList<QStringList>{
                   {"C", "IV.", "Tárgyévi eredmény alaptev.", "-450 000 Ft", "100 000 Ft"},
                   {"C", "II.", "Tôkeváltozás/Eredmény", "0 Ft", "-450 000 Ft"},
                   {"C", "Saját tőke", "-450 000 Ft", "-350 000 Ft"},
                   {"B", "Forgóeszközök", "50 000 Ft", "50 000 Ft"},
                   {"B", "IV.", "Pénzeszközök", "50 000 Ft", "50 000 Ft"},
                   {"F", "Kötelezettségek", "500 000 Ft", "400 000 Ft"},
                   {"F", "I.", "Hosszú lejáratú kötelezettségek", "500 000 Ft", "400 000 Ft"}};
    }

    // The printed statements of 2024: the result beside last year's in both, and the balance
    // sheet's sides equal.
    void printedSheetBalances()
    {
        QFETCH(bool, loan);
        QFETCH(QStringList, result);
        QFETCH(QList<QStringList>, sheet);
        TestDb db;
        loan ? setUpLoan() : setUpYears();
        AktThazId = 1;
        AktEv = 2024;
        WorkDate::setToday(QDate(2025, 2, 1));
        TfrmMerEred w;
        const QStringList pages = previewed(w);
        WorkDate::setToday(QDate());
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pageLineOf(pages[0], result.value(1)), result);
        for (const QStringList& line : sheet)
            QCOMPARE(pageLineOf(pages[1], line.value(line.size() - 3)), line);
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
        const QStringList pages = previewed(w);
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
