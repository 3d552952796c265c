// The meter readings summary: which readings count (type, condominium, period, cost
// centre, the owner relationship), one line per meter, the masks without a leading zero,
// the unit in the column title, the spreadsheet road and the menu's right.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "platform/sheet/sheetreader.h"
#include "reports/ktghcombo.h"
#include "reports/oraallas.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/golden.h"
#include "tests/support/listcapture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace
{

using mdtest::exec;

// Kiss Anna (unit 10) has meters A-1 (two readings in March, one in February) and A-2
// (cost centre 7, 0,5 in March); Nagy Béla's hot-water meter is of another type; unit 12's
// meter is read for a resident without a relationship row; condominium 2 has its own.
void fixture()
{
    // Condominium 1 is the one Env selects and readings() passes to the query; condominium 2, with
    // unit 20, Más Mária, meter D-1 and reading 7, is there only to be left out by the condominium
    // filter.
    regrows::thaz(1, QStringLiteral("Próba ház"));
    regrows::thaz(2, QStringLiteral("Másik ház"));
    // Units 10 to 12 belong to condominium 1 and unit 20 to condominium 2; unit 12 gets a meter
    // and a reading below but no link row.
    regrows::unit(10, 1, QStringLiteral("1"));
    regrows::unit(11, 1, QStringLiteral("2"));
    regrows::unit(12, 1, QStringLiteral("3"));
    regrows::unit(20, 2, QStringLiteral("1"));
    regrows::person(100, QStringLiteral("Kiss Anna"));
    regrows::person(101, QStringLiteral("Nagy Béla"));
    regrows::person(102, QStringLiteral("Senki Sándor"));
    regrows::person(103, QStringLiteral("Más Mária"));
    // Only Kiss Anna's relationship row carries a town and a street, which printedList finds on
    // the printed page as "Budapest" and "Fő utca 1.".
    regrows::link(1, 1, 10, 100, QStringLiteral("Kiss Anna"), 1, 1, QStringLiteral("Budapest"),
                  QStringLiteral("Fő utca 1."));
    regrows::link(2, 1, 11, 101, QStringLiteral("Nagy Béla"));
    regrows::link(3, 2, 20, 103, QStringLiteral("Más Mária"));
    // Both types measure in m3, the unit the printed list puts into its consumption column title,
    // "Fogyasztás (m3)".
    exec(QStringLiteral("insert into ORATIP (ID, NEV, UNIT) values (1, 'Hidegvíz', 'm3')"));
    exec(QStringLiteral("insert into ORATIP (ID, NEV, UNIT) values (2, 'Melegvíz', 'm3')"));
    // Cost centre 7 is the one readings_data and printedList pick by id; printedList expects its
    // name, Lift, after the period.
    exec(QStringLiteral("insert into KTGH (ID, KOD, NEV, THAZ_ID) values (7, 'L', 'Lift', 1)"));
    // Columns are ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, GYSZ and KTGH_ID; a KTGH_ID of 0 is a
    // meter without a cost centre, so only A-2 is left under the cost centre 7 filter.
    const char* meters[] = {"(1, 1, 10, 100, 1, 'A-1', 0)", "(2, 1, 10, 100, 1, 'A-2', 7)",
                            "(3, 1, 11, 101, 2, 'B-1', 0)", "(4, 1, 12, 102, 1, 'C-1', 0)",
                            "(5, 2, 20, 103, 1, 'D-1', 0)"};
    for (const char* m : meters)
        exec(QStringLiteral("insert into ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, GYSZ, "
                            "KTGH_ID) values %1")
                 .arg(QString::fromLatin1(m)));
    // Consumption is ALLAS minus UTALLAS, summed per meter in the period, and the fee is that
    // times EGYSEGAR: A-1 gives (12-10)+(15-12)=5 in March, 500 at 100, with the February reading
    // 3 left out; A-2 gives 3,5-3=0,5, 100 at 200; B-1 gives 9-1=8, 800 at 100.
    const char* readings[] = {"(1, 1, 10, 1, 12, 10, '2024.03.10', 100, 100)",
                              "(2, 1, 10, 1, 15, 12, '2024.03.25', 100, 100)",
                              "(3, 1, 10, 1, 10, 9, '2024.02.28', 100, 100)",
                              "(4, 1, 10, 2, 3.5, 3, '2024.03.15', 200, 100)",
                              "(5, 1, 11, 3, 9, 1, '2024.03.15', 100, 101)",
                              "(6, 1, 12, 4, 9, 1, '2024.03.15', 100, 102)",
                              "(7, 2, 20, 5, 9, 1, '2024.03.15', 100, 103)"};
    for (const char* r : readings)
        exec(QStringLiteral("insert into ALB_ORAK_ALLAS (ID, THAZID, ALB_ID, ALBORAK_ID, ALLAS, "
                            "UTALLAS, LEOLV_DATE, EGYSEGAR, LAKOID) values %1")
                 .arg(QString::fromLatin1(r)));
}

// Writes the fixture rows, selects condominium 1, clears JogKellBe and fixes today's date before
// start() is called on the fixture; members are built before the constructor body runs, so f
// already exists when fixture() writes its rows.
struct Env : ListCapture {
    Fixture f;
    QTemporaryDir dir;
    Env()
    {
        fixture();
        AktThazId = 1;
        JogKellBe = false;
        // The dialog's default period runs from the first of today's month to today, so this date
        // gives the 2024.03.01 - 2024.03.31 that printedList checks.
        WorkDate::setToday(QDate(2024, 3, 31));
        f.start();
    }
    // Clears the fixed date when the environment is destroyed, so it does not carry over to the
    // next test.
    ~Env() { WorkDate::setToday(QDate()); }
    // Prints through the dialog's BitBtn1 button and returns ListCapture's dump of the resulting
    // pages.
    QString print(TfrmOraallaslitaprm& d) { return ListCapture::print(d.BitBtn1); }
};

} // namespace

// Checks MeterSummary's query directly, then the TfrmOraallaslitaprm dialog's printed list and
// spreadsheet export, and finally the menu command's right.
class TstMeterSummary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
    }

    // Each row gives a meter type, a cost centre id (0 for none) and the expected result lines as
    // name, factory number, consumption and fee.
    void readings_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("ktgh");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("cold water")
            << 1 << 0 << QStringList{"Kiss Anna|A-1|5|500", "Kiss Anna|A-2|0.5|100"};
        QTest::newRow("one cost centre") << 1 << 7 << QStringList{"Kiss Anna|A-2|0.5|100"};
        QTest::newRow("hot water") << 2 << 0 << QStringList{"Nagy Béla|B-1|8|800"};
    }
    void readings()
    {
        QFETCH(int, type);
        QFETCH(int, ktgh);
        QFETCH(QStringList, rows);
        Fixture f;
        fixture();
        // sql(true) is the variant used when a cost centre is chosen; the params carry the period,
        // the meter type, condominium 1 and the cost centre id.
        const RowSet rs = Session::conn().select(
            MeterSummary::sql(ktgh > 0),
            MeterSummary::params(QDate(2024, 3, 1), QDate(2024, 3, 31), type, 1, ktgh));
        // The field order is fixed; spreadsheet() expects the same names, in the same order, as
        // its column titles.
        QCOMPARE(rs.fields, (QStringList{"FOGYASZAT", "DIJ", "ALB_ID", "LAKOID", "NEV", "IRSZ",
                                         "VAROS", "CIM", "GYSZ"}));
        QStringList got;
        // QString::number writes 0.5 with a dot and no trailing zeros, unlike the printed list's
        // ",5000".
        for (int r = 0; r < rs.size(); ++r)
            got << rs.value(r, QStringLiteral("NEV")).toString() + QLatin1Char('|') +
                       rs.value(r, QStringLiteral("GYSZ")).toString() + QLatin1Char('|') +
                       QString::number(rs.value(r, QStringLiteral("FOGYASZAT")).toDouble()) +
                       QLatin1Char('|') +
                       QString::number(rs.value(r, QStringLiteral("DIJ")).toDouble());
        QCOMPARE(got, rows);
    }

    // Two meters of one owner print two lines; 0,5 prints ",5000"; the unit heads the
    // consumption column; the cost centre follows the period.
    void printedList()
    {
        Env e;
        TfrmOraallaslitaprm d;
        QCOMPARE(d.tol->date(), QDate(2024, 3, 1));
        QCOMPARE(d.ig->date(), QDate(2024, 3, 31));
        // No meter type: the user is told what is missing, the buttons come back.
        d.BitBtn1->click();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("warning: Válassza ki a mérőóra típusát!")});
        Dialogs::clearShown();
        QVERIFY(d.BitBtn1->isEnabled() && d.BitBtn2->isEnabled());

        d.OraTip->setCurrentIndex(d.OraTip->findText(QStringLiteral("Hidegvíz")));
        const QString dump = e.print(d);
        // Consumption prints with four decimals and values with two, in comma form; a value below
        // one loses its leading zero, so 0,5 prints as ",5000".
        QCOMPARE(pageLineOf(dump, QStringLiteral("A-1")),
                 (QStringList{"Kiss Anna", "A-1", "5,0000", "500,00"}));
        QCOMPARE(pageLineOf(dump, QStringLiteral("A-2")),
                 (QStringList{"Kiss Anna", "A-2", ",5000", "100,00"}));
        // The total adds both meters: 5 + 0,5 = 5,5 and 500 + 100 = 600.
        QCOMPARE(pageLineOf(dump, QStringLiteral("Összesen:")),
                 (QStringList{"Összesen:", "5,5000", "600,00"}));
        QCOMPARE(pageLineOf(dump, QStringLiteral("Gyári szám")),
                 (QStringList{"Lakó neve címe", "Gyári szám", "Fogyasztás (m3)", "Érték (Ft)"}));
        // Each header text is looked for as a whole quoted item of the dump, not as part of a
        // longer one.
        for (const QString& s :
             {QStringLiteral("Mérőóraállás összesítő"), QStringLiteral("Próba ház"),
              QStringLiteral("1111 Budapest"), QStringLiteral("Időszak: 2024.03.01 - 2024.03.31"),
              QStringLiteral("Mérőóra: Hidegvíz"), QStringLiteral("Fő utca 1.")})
            QVERIFY2(dump.contains(QLatin1Char('"') + s + QLatin1Char('"')), qPrintable(dump));
        // Senki Sándor's reading on unit 12 has no relationship row, so it must not be listed.
        QVERIFY(!dump.contains(QStringLiteral("Senki")));

        // With cost centre 7 only A-2 is left, and the period line gains the cost centre's name
        // after three spaces.
        d.Koltseghely->setKtghId(7);
        const QString one = e.print(d);
        QVERIFY(one.contains(
            QStringLiteral("\"Időszak: 2024.03.01 - 2024.03.31   Költséghely: Lift\"")));
        QVERIFY(!one.contains(QStringLiteral("\"A-1\"")));

        // A period without readings: the frame with zero sums.
        d.Koltseghely->setKtghId(0);
        // January 2023 has no readings, so the list still prints, with zero totals in the same
        // form without a leading zero.
        d.tol->setDate(QDate(2023, 1, 1));
        d.ig->setDate(QDate(2023, 1, 31));
        const QString none = e.print(d);
        QCOMPARE(pageLineOf(none, QStringLiteral("Összesen:")),
                 (QStringList{"Összesen:", ",0000", ",00"}));
    }

    // The spreadsheet: every result column under its field name, the filter text.
    void spreadsheet()
    {
        Env e;
        TfrmOraallaslitaprm d;
        d.OraTip->setCurrentIndex(d.OraTip->findText(QStringLiteral("Hidegvíz")));
        const QString path = e.dir.filePath(QStringLiteral("ora.xlsx"));
        // The export opens the written file and shows no preview.
        QVERIFY(e.exportTo(d.BitBtn1, path));
        QCOMPARE(e.opened, QStringList{path});
        QVERIFY(e.preview.isEmpty());
        sheet::SheetReader r;
        QVERIFY(r.open(path) && r.readSheet(0));
        // The title and the filter text sit in column 3; the field names head row 7 in query
        // order.
        QCOMPARE(r.cell(2, 3).text, QStringLiteral("Mérőóra állások"));
        QCOMPARE(r.cell(3, 3).text,
                 QStringLiteral("Óratípus: Hidegvíz Időszak: 2024.03.01-2024.03.31"));
        QStringList titles;
        for (int c = 0; c < 9; ++c)
            titles << r.cell(7, c).text;
        QCOMPARE(titles, (QStringList{"FOGYASZAT", "DIJ", "ALB_ID", "LAKOID", "NEV", "IRSZ",
                                      "VAROS", "CIM", "GYSZ"}));
        // A-2, the second result line, is on the last row of the sheet; its consumption is stored
        // as a number, not as text.
        QCOMPARE(r.cell(9, 0).number, 0.5);
        QCOMPARE(r.cell(9, 8).text, QStringLiteral("A-2"));
        QCOMPARE(r.lastRow(), 9);
    }

    void menuRight()
    {
        registerReportCommands();
        // The summary's menu command must exist with standard right 52 and have an opener
        // registered.
        const Command* c = CommandTable::find(QStringLiteral("Mrrallsok1"));
        QVERIFY(c);
        QCOMPARE(c->right, 52);
        QCOMPARE(c->rightKind, RightKind::Standard);
        QVERIFY(CommandTable::hasOpener(QStringLiteral("Mrrallsok1")));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstMeterSummary)
#include "tst_metersummary.moc"
