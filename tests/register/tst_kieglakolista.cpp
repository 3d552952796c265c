// The two lists by resident: the charges month by month with the meter and late-interest
// charges, the balance by unit with the balance before the period, the person search, and
// the windows that hand the rows to the spreadsheet.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "platform/sheet/sheetreader.h"
#include "platform/sheet/workbook.h"
#include "register/lakolistasql.h"
#include "register/lekerdszukites.h"
#include "register/registercommands.h"
#include "reports/reportframe.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/fixture.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace regrows;

namespace {

// Condominium 1: unit 11 of KISS ANNA (rule of 1000 all along), unit 12 of NAGY BÉLA (two
// identical rules of 500 from March to May 2026) and of O'BRIEN PÉTER; a water meter of
// unit 11 with two identical charges, a late-interest charge, a payment. Condominium 2
// holds the same person with a rule that must never appear.
struct ListFixture : Fixture
{
    // Each test function builds its own fixture on the stack, so the rows live only for that
    // function; the constructor also sets the current condominium (1), year (2026) and today
    // (2026-05-10), which the windows below read for their default dates.
    ListFixture()
    {
        thaz(1, QStringLiteral("Első ház"));
        thaz(2, QStringLiteral("Második ház"));
        unit(11, 1, QStringLiteral("A1"));
        unit(12, 1, QStringLiteral("A2"));
        unit(21, 2, QStringLiteral("B1"));
        person(1, QStringLiteral("KISS ANNA"));
        person(2, QStringLiteral("O'BRIEN PÉTER"));
        person(3, QStringLiteral("NAGY BÉLA"));
        exec(QStringLiteral("update LAKOK set CIM = 'Fő utca 1.' where ID = 1"));
        link(111, 1, 11, 1, QStringLiteral("KISS ANNA"), 1, 1, QStringLiteral("Budapest"),
             QStringLiteral("Fő utca 1. A1"));
        link(121, 1, 12, 3, QStringLiteral("NAGY BÉLA"), 1, 1, QStringLiteral("Budapest"),
             QStringLiteral("Fő utca 1. A2"));
        // Relationship 122 is made inactive on the next line, so O'BRIEN PÉTER has no active
        // relationship in condominium 1, which is why the active-only person search for "o'brien"
        // expects nothing.
        link(122, 1, 12, 2, QStringLiteral("O'BRIEN PÉTER"), 0, 0);
        exec(QStringLiteral("update ALB_LAKO_KAPCS set AKTIV = 0 where ID = 122"));
        // Relationship 211 and rule 4 belong to condominium 2; the filters below always ask for
        // condominium 1, so asking for person 2 over 2025–2026 must return no charge rows.
        link(211, 2, 21, 2, QStringLiteral("O'BRIEN PÉTER"));
        jogcim(901, QStringLiteral("KK"), QStringLiteral("Közös költség"));
        jogcim(902, QStringLiteral("VIZ"), QStringLiteral("Vízdíj"));
        jogcim(903, QStringLiteral("KAM"), QStringLiteral("Késedelmi kamat"));
        // Rule 1 spans 2025-01-01 to 2026-12-31 and so covers every month of every period tested
        // here, giving one 1000 row per month for KISS ANNA.
        rule(1, 1, 11, 1, 901, 1000, QDate(2025, 1, 1), QDate(2026, 12, 31));
        // Rules 2 and 3 differ in their days but both touch March, April and May 2026. The
        // expected data lists two 500 rows for each of those months, so a month counts when the
        // rule overlaps it, even though rule 3 starts on 15 March.
        rule(2, 1, 12, 3, 901, 500, QDate(2026, 3, 1), QDate(2026, 5, 31));
        rule(3, 1, 12, 3, 901, 500, QDate(2026, 3, 15), QDate(2026, 5, 20));
        rule(4, 2, 21, 2, 901, 700, QDate(2025, 1, 1), QDate(2026, 12, 31));
        // The meter ties title 902 (Vízdíj) to unit 11 and person 1, and the interest row below
        // ties title 903 to the same unit and person. The ledger lines with those titles show up
        // in the charges list with their own dates.
        exec(QStringLiteral("insert into ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, JOGCIMID) "
                            "values (1, 1, 11, 1, 902)"));
        // The interest row's own trigger is not what these lists are about.
        exec(QStringLiteral("alter trigger AI_KESKANAL_ID inactive"));
        exec(QStringLiteral("insert into KESKANAL (ID, THAZID, ALBID, LAKOID, JID) "
                            "values (1, 1, 11, 1, 903)"));
        // Karton rows 1 and 2 are identical. Both are expected in the charges list and in the
        // balance list, so any step that folds duplicate rows together would fail these tests.
        karton(1, 11, 1, 902, QDate(2025, 12, 15), 300, 0);
        karton(2, 11, 1, 902, QDate(2025, 12, 15), 300, 0);
        karton(3, 11, 1, 903, QDate(2026, 1, 20), 50, 0);
        // The period used throughout ends on 2026-02-10, so this row lies one day past the end and
        // checks that the end date is inclusive and not widened.
        karton(4, 11, 1, 902, QDate(2026, 2, 11), 999, 0); // after the period
        // The 1000 debit here and the 400 credit on the next line both fall before 2025-11-15. In
        // the balance list they fold into the opening row 1000|400|-600, where -600 = 400 - 1000.
        karton(5, 11, 1, 901, QDate(2025, 6, 1), 1000, 0);  // before the period
        karton(6, 11, 1, 901, QDate(2025, 7, 1), 0, 400);
        // AktThazId, AktEv and WorkDate's today are shared global state, so the destructor below
        // has to put them back.
        AktThazId = 1;
        AktEv = 2026;
        WorkDate::setToday(QDate(2026, 5, 10));
    }
    // Clearing the export hook as well keeps a test's lambda, which captures that test's locals,
    // from being called by a later test.
    ~ListFixture()
    {
        AktThazId = 0;
        AktEv = 0;
        WorkDate::setToday({});
        ReportFrame::setExcelExport({});
    }
    // Inserts a charge rule with PRIORITY fixed at 1, valid from tol to ig inclusive.
    static void rule(int id, int thazId, int albId, int lakoId, int eloirId, double osszeg,
                     QDate tol, QDate ig)
    {
        exec(QStringLiteral("insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, "
                            "OSSZEG, PRIORITY, TOL, IG) values (?, ?, ?, ?, ?, ?, 1, ?, ?)"),
             {id, thazId, albId, lakoId, eloirId, osszeg, tol, ig});
    }
    // Every ledger line goes to condominium 1 with NJ 'V', BIZSZAM equal to the id and SZLASZAM
    // 'SZ'. The balance list shows these as the document text, for example "1;SZ" for id 1.
    static void karton(int id, int albId, int lakoId, int jogcim, QDate d, double tft, double kft)
    {
        exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, BIZDATUM, BIZSZAM, SZLASZAM, "
                            "ALBID, LAKOID, JOGCIMID, TFT, KFT) values (?, 1, 'V', ?, ?, 'SZ', ?, "
                            "?, ?, ?, ?)"),
             {id, d, id, albId, lakoId, jogcim, tft, kft});
    }
};

// "name|title|date|amount" per row of the charges list.
QStringList eloirRows(Dataset& ds)
{
    // Reads columns 6, 5, 4 and 3 as name, title, date and amount. The amount goes through
    // arg(double), so 1000.0 prints as "1000".
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r)
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(ds.value(r, 6).toString(), ds.value(r, 5).toString(),
                        ds.value(r, 4).toDate().toString(QStringLiteral("yyyy.MM.dd")))
                   .arg(ds.value(r, 3).toDouble());
    return out;
}

// Builds the charges query for the filter, then opens it and renders its rows in the order the
// query returns them.
QStringList run(const LakoListaSql::EloirFilter& f)
{
    const LakoListaSql::Query q = LakoListaSql::eloirJogcim(f);
    Dataset ds;
    ds.setSql(q.sql, q.params);
    ds.open();
    return eloirRows(ds);
}

// Only the condominium and the two dates are set; the person and title fields keep their defaults,
// and charges() overrides them.
LakoListaSql::EloirFilter period(QDate tol, QDate ig)
{
    LakoListaSql::EloirFilter f;
    f.thazId = 1;
    f.tol = tol;
    f.ig = ig;
    return f;
}

} // namespace

class TstKiegLakoLista : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void months_data()
    {
        QTest::addColumn<QDate>("tol");
        QTest::addColumn<QDate>("ig");
        QTest::addColumn<QStringList>("months");
        QTest::newRow("across the year end")
            << QDate(2025, 11, 15) << QDate(2026, 2, 10)
            << QStringList{"2025.11.01", "2025.12.01", "2026.01.01", "2026.02.01"};
        // The start day 31 March is later than the end day 1 March, yet one month results: only
        // the months are compared, not the days.
        QTest::newRow("one month") << QDate(2026, 3, 31) << QDate(2026, 3, 1)
                                   << QStringList{"2026.03.01"};
        // A start month later than the end month gives no months at all rather than counting
        // backwards.
        QTest::newRow("start month after the end month")
            << QDate(2026, 3, 1) << QDate(2026, 2, 28) << QStringList{};
    }
    void months()
    {
        QFETCH(QDate, tol);
        QFETCH(QDate, ig);
        QFETCH(QStringList, months);
        QStringList got;
        for (const QDate& d : LakoListaSql::months(tol, ig))
            got << d.toString(QStringLiteral("yyyy.MM.dd"));
        QCOMPARE(got, months);
    }

    void charges_data()
    {
        QTest::addColumn<QDate>("tol");
        QTest::addColumn<QDate>("ig");
        QTest::addColumn<int>("lakoId");  // 0: all
        QTest::addColumn<int>("jogcimId"); // 0: all
        QTest::addColumn<QStringList>("rows");

        const QString kiss = QStringLiteral("KISS ANNA|");
        const QString nagy = QStringLiteral("NAGY BÉLA|Közös költség|");
        // From 2025-11-15 to 2026-02-10 the 1000 rule yields 2025.11.01 through 2026.02.01, four
        // rows. The interest and water rows keep their ledger dates, while row 4 (2026-02-11) is
        // left out. The expected order runs by title, then by date.
        QTest::newRow("across the year end: four months, identical meter charges both")
            << QDate(2025, 11, 15) << QDate(2026, 2, 10) << 0 << 0
            << QStringList{kiss + "Késedelmi kamat|2026.01.20|50",
                           kiss + "Közös költség|2025.11.01|1000",
                           kiss + "Közös költség|2025.12.01|1000",
                           kiss + "Közös költség|2026.01.01|1000",
                           kiss + "Közös költség|2026.02.01|1000",
                           kiss + "Vízdíj|2025.12.15|300", kiss + "Vízdíj|2025.12.15|300"};
        // Person 3 over all of 2026 has rules only for March to May, so six rows result: two rules
        // times three months.
        QTest::newRow("a March to May rule: only there, identical rules both")
            << QDate(2026, 1, 1) << QDate(2026, 12, 31) << 3 << 0
            << QStringList{nagy + "2026.03.01|500", nagy + "2026.03.01|500",
                           nagy + "2026.04.01|500", nagy + "2026.04.01|500",
                           nagy + "2026.05.01|500", nagy + "2026.05.01|500"};
        QTest::newRow("one person and one title")
            << QDate(2025, 11, 15) << QDate(2026, 2, 10) << 1 << 902
            << QStringList{kiss + "Vízdíj|2025.12.15|300", kiss + "Vízdíj|2025.12.15|300"};
        QTest::newRow("a person of the other condominium only")
            << QDate(2025, 1, 1) << QDate(2026, 12, 31) << 2 << 0 << QStringList{};
        // This matches the empty case of months(): with no month in range, there are no charge
        // rows.
        QTest::newRow("start month after the end month")
            << QDate(2026, 3, 10) << QDate(2026, 2, 20) << 0 << 0 << QStringList{};
    }
    void charges()
    {
        QFETCH(QDate, tol);
        QFETCH(QDate, ig);
        QFETCH(int, lakoId);
        QFETCH(int, jogcimId);
        QFETCH(QStringList, rows);

        ListFixture f;
        LakoListaSql::EloirFilter filter = period(tol, ig);
        // Person id 0 stands for all persons and title id 0 for all titles. Each is passed as a
        // flag next to the id.
        filter.allLako = lakoId == 0;
        filter.lakoId = lakoId;
        filter.allEloiras = jogcimId == 0;
        filter.jogcimId = jogcimId;
        QCOMPARE(run(filter), rows);
    }

    // With lakoId 0 and activeOnly set, only KISS ANNA's rows come back, because the other persons
    // of condominium 1 have no ledger lines.
    void balanceByUnit_data()
    {
        QTest::addColumn<int>("lakoId");
        QTest::addColumn<bool>("activeOnly");
        QTest::addColumn<QStringList>("rows");
        // The first row is the balance before the period, dated on the period's start with
        // document "0000". Ledger rows 1–3 follow with their own dates. Row 4 falls after the end
        // and rows 5–6 are folded into the opening row.
        const QStringList kiss{
            "KISS ANNA|Fő utca 1. A1|2025.11.15|0000|0000 - Időszak elötti egyenleg|1000|400|-600",
            "KISS ANNA|Fő utca 1. A1|2025.12.15|1;SZ|VIZ Vízdíj|300|0|-300",
            "KISS ANNA|Fő utca 1. A1|2025.12.15|2;SZ|VIZ Vízdíj|300|0|-300",
            "KISS ANNA|Fő utca 1. A1|2026.01.20|3;SZ|KAM Késedelmi kamat|50|0|-50"};
        QTest::newRow("one person") << 1 << true << kiss;
        QTest::newRow("active persons") << 0 << true << kiss;
        // NAGY BÉLA has rules but no ledger lines, so his unit balance is empty even with
        // activeOnly off.
        QTest::newRow("another person: nothing") << 3 << false << QStringList{};
    }
    void balanceByUnit()
    {
        QFETCH(int, lakoId);
        QFETCH(bool, activeOnly);
        QFETCH(QStringList, rows);

        ListFixture f;
        LakoListaSql::EgyenlegFilter filter;
        filter.thazId = 1;
        filter.tol = QDate(2025, 11, 15);
        filter.ig = QDate(2026, 2, 10);
        filter.lakoId = lakoId;
        filter.activeOnly = activeOnly;
        const LakoListaSql::Query q = LakoListaSql::egyenlegAlb(filter);
        Dataset ds;
        ds.setSql(q.sql, q.params);
        ds.open();
        QStringList got;
        // Columns 2, 1, 7, 8 and 9 give name, address, date, document and title, and 10–12 give
        // debit, credit and balance. The text columns are trimmed so that trailing blanks don't
        // affect the comparison.
        for (int r = 0; r < ds.rowCount(); ++r)
            got << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                       .arg(ds.value(r, 2).toString().trimmed(),
                            ds.value(r, 1).toString().trimmed(),
                            ds.value(r, 7).toDate().toString(QStringLiteral("yyyy.MM.dd")),
                            ds.value(r, 8).toString().trimmed(),
                            ds.value(r, 9).toString().trimmed())
                       .arg(ds.value(r, 10).toDouble())
                       .arg(ds.value(r, 11).toDouble())
                       .arg(ds.value(r, 12).toDouble());
        QCOMPARE(got, rows);
    }

    void personSearch_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // The typed text goes through upperAsciiLetters before the query, so lower-case input
        // matches the upper-case stored names.
        QTest::newRow("apostrophe, lower case typed")
            << true << QStringLiteral("o'brien") << QStringList{"O'BRIEN PÉTER"};
        QTest::newRow("active only: the ended relationship is left out")
            << false << QStringLiteral("o'brien") << QStringList{};
        // No name in condominium 1 contains "%", so the empty result shows that the sign is not
        // taken as a wildcard, which would have matched all three names.
        QTest::newRow("percent sign taken literally") << true << QStringLiteral("%")
                                                      << QStringList{};
        // An empty text with all set lists every relationship of condominium 1, in name order.
        // O'BRIEN PÉTER comes from the ended relationship 122, not from relationship 211 in
        // condominium 2.
        QTest::newRow("every relationship")
            << true << QString() << QStringList{"KISS ANNA", "NAGY BÉLA", "O'BRIEN PÉTER"};
    }
    void personSearch()
    {
        QFETCH(bool, all);
        QFETCH(QString, text);
        QFETCH(QStringList, names);

        ListFixture f;
        const LakoListaSql::Query q
            = LakoListaSql::persons(1, all, LakoListaSql::upperAsciiLetters(text));
        Dataset ds;
        ds.setSql(q.sql, q.params);
        ds.open();
        QStringList got;
        for (int r = 0; r < ds.rowCount(); ++r)
            got << ds.value(r, QStringLiteral("NEV")).toString();
        QCOMPARE(got, names);
    }

    // The menu's dialog: one person's rows of the period go to the spreadsheet.
    void chargesWindowExports()
    {
        ListFixture f;
        f.start();
        QString title;
        QStringList rows;
        ReportFrame::setExcelExport(
            [&](QWidget*, Dataset& ds, const QString& t, bool header, const QString&) {
                QVERIFY(header);
                title = t;
                rows = eloirRows(ds);
            });
        TLekerdszukites w;
        w.prepare();
        // Both defaults come from AktEv (2026): its first and last day.
        QCOMPARE(w.Tol->value(), QDate(2026, 1, 1));
        QCOMPARE(w.Ig->value(), QDate(2026, 12, 31));
        // The person combo stays disabled while the "all persons" box is ticked. Clicking the box
        // unticks it and enables the combo.
        QVERIFY(!w.DBLako->isEnabled());
        w.AllLako->click();
        QVERIFY(w.DBLako->isEnabled());
        w.DBLako->setKeyValue(QStringLiteral("NAGY BÉLA"));
        Dialogs::pushAnswer(true); // "Kívánja Excelben a listát?"
        w.bOK->click();
        QCOMPARE(title, QStringLiteral("Lakó-Előírás lista"));
        // Six rows for NAGY BÉLA over 2026, the same as the March to May case of charges().
        QCOMPARE(rows.size(), 6);
        QVERIFY(rows.first().startsWith(QStringLiteral("NAGY BÉLA|")));
        QVERIFY(w.bOK->isEnabled());
        QVERIFY(w.bCancel->isEnabled());
    }

    // With JogKellBe on and the test user current, the OK click stops at the rights check and
    // shows the info message instead of exporting.
    void chargesWindowNeedsItsRight()
    {
        ListFixture f;
        addTestUser({524});
        f.start();
        JogKellBe = true;
        AktUserId = 5;
        bool exported = false;
        ReportFrame::setExcelExport(
            [&](QWidget*, Dataset&, const QString&, bool, const QString&) { exported = true; });
        Dialogs::clearShown();
        TLekerdszukites w;
        w.prepare();
        w.bOK->click();
        // The globals are reset before the checks so that a failing QVERIFY, which returns at
        // once, does not leave the rights check on for later tests.
        JogKellBe = false;
        AktUserId = 0;
        QVERIFY(!exported);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A menüponthoz nincs joga"));
    }

    // The balance dialog: the search finds the person, the list is made for that person.
    void balanceWindowSearchesAndExports()
    {
        ListFixture f;
        f.start();
        QString title;
        int rows = -1;
        ReportFrame::setExcelExport(
            [&](QWidget*, Dataset& ds, const QString& t, bool, const QString&) {
                title = t;
                rows = ds.rowCount();
            });
        TLakokivalasztas w;
        QCOMPARE(w.Tol->value(), QDate(2026, 1, 1));
        QCOMPARE(w.Ig->value(), QDate(2026, 5, 10));
        w.Tol->setValue(QDate(2025, 11, 15));
        w.Ig->setValue(QDate(2026, 2, 10));
        w.Keres->setText(QStringLiteral("kiss"));
        w.SpeedButton1->click();
        QCOMPARE(w.Keres->text(), QStringLiteral("KISS"));
        QCOMPARE(w.DBLako->keyValue().toString(), QStringLiteral("KISS ANNA"));
        Dialogs::pushAnswer(true);
        w.OK->click();
        QCOMPARE(title, QStringLiteral("Lako egyenlege - albetétenként"));
        // Four rows, the same as the KISS ANNA rows of balanceByUnit(): the opening balance and
        // three ledger lines.
        QCOMPARE(rows, 4);
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // Answered No, both lists print their forms: the charges by title and month, the
    // balance of each person by unit grouped by person.
    void bothWindowsPrintTheirForms()
    {
        ListFixture f;
        f.start();
        QTemporaryDir dir;
        ReportFrame::clearEvents();
        {
            TLekerdszukites w;
            w.prepare();
            w.Tol->setValue(QDate(2025, 11, 15));
            w.Ig->setValue(QDate(2026, 2, 10));
            Dialogs::pushAnswer(false);
            ReportFrame::pushPrintAnswer(true, dir.filePath(QStringLiteral("eloir.pdf")));
            w.bOK->click();
        }
        {
            TLakokivalasztas w;
            w.Tol->setValue(QDate(2025, 11, 15));
            w.Ig->setValue(QDate(2026, 2, 10));
            Dialogs::pushAnswer(false);
            ReportFrame::pushPrintAnswer(true, dir.filePath(QStringLiteral("egyenleg.pdf")));
            w.OK->click();
        }
        const QStringList ev = ReportFrame::events();
        // The four events are one print dialog and one print for each window. Only the first event
        // is checked to be exactly the dialog, so events 1 and 3 are the prints.
        QCOMPARE(ev.size(), 4);
        QCOMPARE(ev.at(0), QStringLiteral("print dialog"));
        QVERIFY2(ev.at(1).startsWith(QStringLiteral("print ")), qPrintable(ev.join('|')));
        QVERIFY(ev.at(3).startsWith(QStringLiteral("print ")));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("eloir.pdf"))).size() > 0);
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("egyenleg.pdf"))).size() > 0);
    }

    // From the menu over a period crossing the year end, into a real workbook.
    void chargesFromTheMenuToAWorkbook()
    {
        ListFixture f;
        f.start();
        registerRegisterCommands();
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("lakok.xlsx"));
        QString opened;
        // The hook records the path that would be opened for the user instead of opening it.
        sheet::setOpenForUserHook([&](const QString& path) { opened = path; });
        Dialogs::pushAnswer(true);
        Dialogs::pushFileName(xlsx);
        QWidget owner;
        mdtest::onNextModal([](QWidget* w) {
            auto* d = qobject_cast<TLekerdszukites*>(w);
            QVERIFY(d);
            d->Tol->setValue(QDate(2025, 11, 15));
            d->Ig->setValue(QDate(2026, 2, 10));
            d->bOK->click();
            d->bCancel->click();
        });
        QVERIFY(CommandTable::run(QStringLiteral("Elrsoklakkszerint1"), &owner));
        sheet::setOpenForUserHook(nullptr);
        QCOMPARE(opened, xlsx);
        sheet::SheetReader rd;
        QVERIFY(rd.open(xlsx) && rd.readSheet(0));
        QStringList header, rows;
        // Rows whose seventh cell is KISS ANNA count as data and all others as header. The seven
        // data rows are the seven rows of the year-end case in charges().
        for (int r = 0; r <= rd.lastRow(); ++r) {
            QStringList cells;
            for (int c = 0; c <= rd.lastCol(); ++c)
                cells << rd.cell(r, c).text;
            (cells.value(6) == QLatin1String("KISS ANNA") ? rows : header) << cells.join('|');
        }
        QVERIFY2(header.join('\n').contains(QStringLiteral("Lakó-Előírás lista")),
                 qPrintable(header.join('\n')));
        QCOMPARE(rows.size(), 7);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstKiegLakoLista)
#include "tst_kieglakolista.moc"
