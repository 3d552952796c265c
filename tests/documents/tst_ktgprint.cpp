// The cost-plan printouts and the plan per unit: the printed plan with the money rows and
// the coverage row, the breakdown per unit total, the column switches, the equal split and
// the unit's balance, the four per-unit windows printing and exporting.

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "documents/documentscommands.h"
#include "documents/frmktgterv.h"
#include "documents/frmktgtervalb.h"
#include "documents/ktgalb.h"
#include "documents/rptktgnt.h"
#include "platform/report/previewcontrol.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportframe.h"
#include "reports/reportsource.h"
#include "tests/documents/ktgrows.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/golden.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using mdtest::count;
using mdtest::exec;

namespace
{

// Fixed print timestamp handed to setPrintDate, so the golden dumps and the breakdown dump come
// out the same on every run.
const QDateTime kMade(QDate(2024, 1, 10), QTime(9, 30));

// Condominium 1 (10 dwellings and 2 other units in its data) with two units and their owners,
// and a plan for 2023: income 120,000 and 50,000 planned, expense 60,000.
void setUp()
{
    ktgrows::setUp();
    // The 10 + 2 units here are the 12 that equalSplitWindow's split of 120,000 divides by, and
    // HRSZ '123/4' is the lot number that shows up as "Fő utca 123/4" in the plan window's
    // preview.
    exec(QStringLiteral("update THAZ set DARABL = 10, DARABNL = 2, HRSZ = '123/4' where ID = 1"));
    ktgrows::units(1, 2, {QStringLiteral("Alsó Anna"), QStringLiteral("Bíró Béla")});
    // These figures come back in printedPlanRows: the 110,000 and 40,000 actuals appear as TENY,
    // and the 130,000 and 70,000 appear as IATERV (next year's plan). The 120,000 and 50,000 plans
    // add up to the 170,000 coverage that the plan window prints.
    ktgrows::planRow(1, 1, 0, 1, 10, 100000, 120000, 110000, 100, 130000);
    ktgrows::planRow(2, 1, 0, 1, 11, 0, 50000, 40000, 100, 0);
    ktgrows::planRow(3, 1, 1, 2, 20, 20000, 60000, 0, 100, 70000);
    // The windows read the current condominium and year from these globals, so w.year() gives 2023
    // and the exports say "Tárgyév".
    AktThazId = 1;
    AktEv = 2023;
}

// Returns the dump of the report that reaches the preview instead of showing it, or an empty
// string if no preview opens. The hook holds text by reference, so it is cleared before returning;
// otherwise a later preview would write into a dead local.
QString previewOf(const std::function<void()>& run)
{
    QString text;
    ReportFrame::setPreviewHook(
        [&](TQRStandardPreview& w) { text = w.QRPreview->report()->dump(); });
    // Queues false as the answer to the report frame's print question before run() asks it.
    ReportFrame::pushPrintAnswer(false);
    run();
    ReportFrame::setPreviewHook(nullptr);
    return text;
}

// What the Excel export was given; rows stays -1 when the export callback never ran.
struct Exported {
    QString title, subtitle;
    QStringList visible;
    int rows = -1;
};

// Replaces the Excel export with a capture of its title, subtitle, row count and visible fields. A
// failing QVERIFY inside the lambda marks the test failed but only returns from the lambda.
Exported exportOf(const std::function<void()>& run)
{
    Exported e;
    ReportFrame::setExcelExport(
        [&](QWidget*, Dataset& ds, const QString& t, bool header, const QString& sub) {
            QVERIFY(header);
            e.title = t;
            e.subtitle = sub;
            e.rows = ds.rowCount();
            // Only visible fields are recorded, so tests can check which columns the export hides,
            // such as ID, CSN or LAKOHO.
            for (const QString& f : ds.fieldNames())
                if (ds.isVisible(f))
                    e.visible << f;
        });
    // The print handlers first ask a yes/no question: true here leads to the export, and the false
    // pushed before previewOf leads to the preview.
    Dialogs::pushAnswer(true);
    run();
    ReportFrame::setExcelExport(nullptr);
    return e;
}

} // namespace

class TstKtgPrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before all tests; registerDocumentsCommands is what menuEntries checks.
        initTestEnvironment();
        installReportFormats();
        registerDocumentsCommands();
    }
    // QtTest runs this before every test function, so each test sees only its own shown dialogs.
    void init() { Dialogs::clearShown(); }

    // The rows of the printed plan in their order, with the money of the year's first and
    // last days, and the factors of the next year's plan with two exact decimals.
    void printedPlanRows()
    {
        // Report tests use a bare TestDb; window tests use a Fixture with setUp placed before
        // f.start(), so the data exists when the windows open.
        TestDb db;
        setUp();
        ktgrows::accounts();
        // Account 1 has two days: the opening rows take 80,000 from 3 January and the closing rows
        // take 95,000 from 28 December, while the 81,000 in between is printed nowhere. Account 6
        // gives 700 and 900 from its single day.
        ktgrows::day(1, 1, QDate(2023, 1, 3), 80000, 81000);
        ktgrows::day(2, 1, QDate(2023, 12, 28), 81000, 95000);
        ktgrows::day(3, 6, QDate(2023, 2, 1), 700, 900);
        // With 2 units of 50 m2, Közös költség's 130,000 next-year plan gives 130,000 / 100 m2 =
        // 1,300 and 130,000 / 2 units = 65,000; Víz's 70,000 gives 700 and 35,000.
        exec(QStringLiteral("update ALBETETEK set M2 = 50, TUL_HANYAD = 5000, LAKOK_SZAMA = 1"));
        // The coverage row (FCS 1) prints c.teny and c.iaterv as they are given, and derives its
        // M2 and ALB from iaterv the same way as the rows above.
        KtgntLists::Coverage c;
        c.eteny = 100000;
        c.terv = 170000;
        c.teny = 150700;
        c.iaterv = 130000;
        TRptktgnt r(2023);
        r.setRows(KtgntLists::printedPlan(1, 2023, c));
        QStringList got;
        // Each row becomes FCS|name|TENY|IATERV|M2|ALB, so the comparison checks order and values
        // at once.
        for (int i = 0; i < r.ds.rowCount(); ++i)
            got << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(r.ds.value(i, QStringLiteral("FCS")).toInt())
                       .arg(r.ds.value(i, QStringLiteral("KTGNEV")).toString())
                       .arg(r.ds.value(i, QStringLiteral("TENY")).toLongLong())
                       .arg(r.ds.value(i, QStringLiteral("IATERV")).toLongLong())
                       .arg(r.ds.value(i, QStringLiteral("M2")).toDouble())
                       .arg(r.ds.value(i, QStringLiteral("ALB")).toDouble());
        // Opening balances (-1) come first, then main group 0, the coverage row (1), expense group
        // 2, and the closing balances (9).
        QCOMPARE(got, (QStringList{QStringLiteral("-1|OTP|80000|0|0|0"),
                                   QStringLiteral("-1|Házipénztár|700|0|0|0"),
                                   QStringLiteral("0|Kamat|40000|0|0|0"),
                                   QStringLiteral("0|Közös költség|110000|130000|1300|65000"),
                                   QStringLiteral("1|Bank nyitó + Pénztár nyitó + Bevétel összesen|"
                                                  "150700|130000|1300|65000"),
                                   QStringLiteral("2|Víz|0|70000|700|35000"),
                                   QStringLiteral("9|OTP|95000|0|0|0"),
                                   QStringLiteral("9|Házipénztár|900|0|0|0")}));
        // Nothing is written for the printout.
        QCOMPARE(count(QStringLiteral("select count(*) from KTMP")), 0);
    }

    // A cleared switch leaves its column out of the titles, the details and the footers;
    // a year without main group 0 prints the coverage row with zeros.
    void columnSwitches_data()
    {
        QTest::addColumn<QList<bool>>("on");
        QTest::addColumn<QString>("golden");
        // The seven flags go to setColumns in order; "default" turns on only the 2nd, 3rd and 7th.
        QTest::newRow("default") << QList<bool>{false, true, true, false, false, false, true}
                                 << QStringLiteral("ktgnt_default");
        QTest::newRow("all") << QList<bool>{true, true, true, true, true, true, true}
                             << QStringLiteral("ktgnt_all");
        QTest::newRow("none") << QList<bool>{false, false, false, false, false, false, false}
                              << QStringLiteral("ktgnt_none");
    }
    void columnSwitches()
    {
        QFETCH(QList<bool>, on);
        QFETCH(QString, golden);
        TestDb db;
        setUp();
        exec(QStringLiteral("delete from KTGNT where FCS = 0"));
        TRptktgnt r(2023);
        // Name, city and address sit in positions 0 to 2; value() gives an empty string for any
        // missing position.
        const QStringList h = KtgntLists::condominium(1);
        r.Haz->setText(h.value(0));
        r.Varos->setText(h.value(1));
        r.Cim->setText(h.value(2));
        r.setColumns(on);
        r.setRows(KtgntLists::printedPlan(1, 2023, KtgntLists::Coverage()));
        r.setPrintDate(kMade);
        // The dump is compared with the golden file of the row's name under "documents".
        compareGolden(r.prepare()->dump(), QStringLiteral("documents"), golden);
    }

    // 100,000 over 3 units: 33,333.33 a year, and 8,333 whole forints a month over 3.00.
    void breakdown()
    {
        TestDb db;
        setUp();
        // A third unit, so unitTotals counts alb = 3.
        regrows::unit(13, 1, QStringLiteral("3"));
        // Next year's 100,000 on plan row 1, which is the KTGN 10 row located below.
        exec(QStringLiteral("update KTGNT set IATERV = 100000 where ID = 1"));
        const KtgntLists::Totals t = KtgntLists::unitTotals(1);
        QCOMPARE(t.alb, 3.0);
        QCOMPARE(t.m2, 1.0); // no floor area: 1
        TRptktgnt2 r(2023, t);
        r.ds.setSql(KtgntLists::breakdownSql(true), KtgntLists::breakdownBinds(t, 1, 2023, true));
        r.ds.open();
        QVERIFY(r.ds.locate(QStringLiteral("KTGN"), 10));
        // The factors are single-precision floats.
        QCOMPARE(r.ds.value(QStringLiteral("ALB")).toFloat(), 33333.33f);
        // ALBHO is the whole monthly 8,333 divided by 3: 2,777.666 is kept as 2,777.66, not
        // rounded to .67. M2HO stays 8,333 because the area total is 1.
        QCOMPARE(r.ds.value(QStringLiteral("ALBHO")).toFloat(), 2777.66f);
        QCOMPARE(r.ds.value(QStringLiteral("M2HO")).toDouble(), 8333.0);
        r.setPrintDate(kMade);
        const QString dump = r.prepare()->dump();
        QVERIFY2(dump.contains(QStringLiteral("\"33 333,33\"")), qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("\"2 777,66\"")));
        QVERIFY(dump.contains(QStringLiteral("\"1 Ft/lakó/hó\"")));

        // A condominium without units divides by totals of 1.
        const KtgntLists::Totals none = KtgntLists::unitTotals(5);
        QCOMPARE(none.alb, 1.0);
        QCOMPARE(none.lako, 1.0);
    }

    // The plan window's two printouts and exports.
    void planWindowPrints()
    {
        Fixture f;
        setUp();
        f.start();
        TFrmKtgterv w;
        showActive(w);
        Dialogs::pushAnswer(false);
        const QString plan = previewOf([&] { w.OKbtnClick(); });
        QVERIFY2(plan.contains(QStringLiteral("\"Költségfelosztás\"")), qPrintable(plan));
        QVERIFY(plan.contains(QStringLiteral("\"Fedezet\"")));
        QVERIFY(plan.contains(QStringLiteral("\"Terv Társasház\"")));
        QVERIFY(plan.contains(QStringLiteral("\"Fő utca 123/4\"")));
        // 170,000 is the 120,000 + 50,000 planned income of main group 0.
        QVERIFY(plan.contains(QStringLiteral("\"170 000\"")));
        // The window is usable again once the print run ends.
        QVERIFY(w.isEnabled());

        Dialogs::pushAnswer(false);
        const QString split = previewOf([&] { w.BitBtn1Click(); });
        QVERIFY(split.contains(QStringLiteral("\"1 Ft/alb./év\"")));
        // Matches the 130,000 over 2 units that printedPlanRows gets as ALB.
        QVERIFY(split.contains(QStringLiteral("\"65 000,00\"")));

        Exported e = exportOf([&] { w.OKbtnClick(); });
        QCOMPARE(e.title, QStringLiteral("Költségterv"));
        QCOMPARE(e.subtitle, QStringLiteral("Tárgyév :2023"));
        QVERIFY(!e.visible.contains(QStringLiteral("ID")) && !e.visible.contains("CSN"));
        QVERIFY(e.visible.contains(QStringLiteral("KTGNEV")));
        e = exportOf([&] { w.BitBtn1Click(); });
        QCOMPARE(e.title, QStringLiteral("Költségfelosztás"));
        // One row per plan row set up in setUp.
        QCOMPARE(e.rows, 3);
        QVERIFY(e.visible.contains(QStringLiteral("LAKO")));
        QVERIFY(!e.visible.contains(QStringLiteral("LAKOHO")));
    }

    // The equal split of 120,000 over 12 units: 0.0833 each, 9,996 a year and 833 a month;
    // the unit's footer is main group 0 minus main group 1.
    void equalSplitWindow()
    {
        Fixture f;
        setUp();
        f.start();
        TFrmKtgtervAlb w;
        showActive(w);
        QCOMPARE(w.year(), 2023);
        // The two owners added by ktgrows::units.
        QCOMPARE(w.Lakok->rowCount(), 2);
        // The button names the owner of the current row.
        QCOMPARE(w.prn->text(), QStringLiteral("Alsó Anna adatai nyomtatása"));
        QVERIFY(w.Ktg->locate(QStringLiteral("KTGNEV"), QStringLiteral("Közös költség")));
        // The factor is 1/12 cut to 0.0833, so 120,000 × 0.0833 = 9,996 instead of 10,000, and
        // 9,996 / 12 = 833 a month.
        QCOMPARE(w.Ktg->value(QStringLiteral("TERV")).toDouble(), 9996.0);
        QCOMPARE(w.Ktg->value(QStringLiteral("HAVITERV")).toDouble(), 833.0);
        // The figures are money and read so in the grid.
        QCOMPARE(w.Ktg->displayText(w.Ktg->currentRow(), QStringLiteral("TERV")),
                 QStringLiteral("9 996,00"));
        // The next-year columns are labelled with AktEv + 1.
        QCOMPARE(w.Ktg->displayLabel(QStringLiteral("KOVHO")), QStringLiteral("2024. terv(hó)"));
        // The column boxes read as the grid's columns.
        QStringList boxes;
        for (QCheckBox* b : w.c)
            boxes << b->text();
        QCOMPARE(boxes, (QStringList{"2023. terv(év)", "2023. tény(év)", "2024. terv(év)",
                                     "2023. terv(hó)", "2023. tény(hó)", "2024. terv(hó)"}));

        Dialogs::pushAnswer(false);
        const QString one = previewOf([&] { w.prnClick(); });
        QVERIFY2(one.contains(QStringLiteral("\"Albetétre jutó bevételek és költségek\"")),
                 qPrintable(one));
        QVERIFY(one.contains(QStringLiteral("\"Éves terv\"")));
        QVERIFY(one.contains(QStringLiteral("\"9 996\"")));
        // 120,000 and 50,000 income against 60,000 expense: 14,161 - 4,998 = 9,163.
        QVERIFY(one.contains(QStringLiteral("\"Alsó Anna összesen:\"")));
        QVERIFY(one.contains(QStringLiteral("\"9 163\"")));
        QVERIFY(!one.contains(QStringLiteral("Bíró Béla")));

        // Every unit, each on a page of its own; a cleared switch drops its column.
        w.c[0]->setChecked(false);
        Dialogs::pushAnswer(false);
        const QString all = previewOf([&] { w.OKbtnClick(); });
        QVERIFY(all.contains(QStringLiteral("Bíró Béla")));
        // One page for each of the two owners.
        QVERIFY(all.contains(QStringLiteral("pages: 2\n")));
        QVERIFY(!all.contains(QStringLiteral("\"Éves terv\"")));
        QVERIFY(!all.contains(QStringLiteral("\"9 996\"")));

        const Exported e = exportOf([&] { w.prnClick(); });
        QCOMPARE(e.title, QStringLiteral("Bevételek - Költségek alakulása  Tárgyév: 2023"));
        QCOMPARE(e.subtitle, QStringLiteral("Alsó Anna 1111 Pécs Fő utca 1."));
        QVERIFY(!e.visible.contains(QStringLiteral("LAKO_NEV")));
        QVERIFY(e.visible.contains(QStringLiteral("TERV")));
        // The export carries exactly the grid's rows for the current unit.
        QCOMPARE(w.Ktg->rowCount(), e.rows);
    }

    // A -10,000 unit balance from 50,000 income and 60,000 expense of a unit's plan.
    void unitFooter()
    {
        TestDb db;
        TRptktgalb r;
        RowSet rs;
        // The values in each row below follow this field order by position.
        rs.fields = QStringList{
            QStringLiteral("LAKO"),     QStringLiteral("CIM"),      QStringLiteral("FCS"),
            QStringLiteral("FCSN"),     QStringLiteral("CSN"),      QStringLiteral("KTGNEV"),
            QStringLiteral("EVESTERV"), QStringLiteral("EVESTENY"), QStringLiteral("KOVEV"),
            QStringLiteral("HAVITERV"), QStringLiteral("HAVITENY"), QStringLiteral("KOVHO")};
        // An FCS 0 income row of 50,000 and an FCS 1 expense row of 60,000 give the footer 50,000
        // − 60,000.
        rs.rows << QVariantList{"Kis Kata", "Fő utca 1.", 0,   "Bevétel", "Bevételek", "Közös",
                                50000.0,    0.0,          0.0, 0.0,       0.0,         0.0};
        rs.rows << QVariantList{"Kis Kata", "Fő utca 1.", 1,   "Kiadás", "Kiadások", "Víz",
                                60000.0,    0.0,          0.0, 0.0,      0.0,        0.0};
        r.ds.setRows(rs);
        r.setTitle(QStringLiteral("Próba"));
        const QString dump = r.prepare()->dump();
        QVERIFY2(dump.contains(QStringLiteral("\"Kis Kata összesen:\"")), qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("\"-10 000\"")));
    }

    // The view-based windows: their factors, texts and exports.
    void viewWindows()
    {
        Fixture f;
        setUp();
        // Each ratio gives unit 11 the same 30,000 of the 120,000: by share 2,500 / 10,000 = 0.25,
        // by area 30 / (100 + 20) = 0.25, and by residents 1 / (1 + 3) = 0.25.
        exec(QStringLiteral("update ALBETETEK set M2 = 30, TUL_HANYAD = 2500, LAKOK_SZAMA = 1 "
                            "where ID = 11"));
        exec(QStringLiteral("update ALBETETEK set M2 = 90, TUL_HANYAD = 7500, LAKOK_SZAMA = 3 "
                            "where ID = 12"));
        exec(QStringLiteral("update THAZ set TUL_HANYAD = 10000, TERULETL = 100, TERULETNL = 20 "
                            "where ID = 1"));
        f.start();
        {
            TFrmKtgtervAlbTul w;
            showActive(w);
            QVERIFY(w.Ktg->locate(QStringLiteral("KTGN"), QStringLiteral("Közös költség")));
            QCOMPARE(w.Ktg->value(QStringLiteral("EVESTERV")).toDouble(), 30000.0);
            Dialogs::pushAnswer(false);
            const QString one = previewOf([&] { w.prnClick(); });
            QVERIFY(one.contains(QStringLiteral("\"2023. terv(éves)\"")));
            QVERIFY(one.contains(QStringLiteral("\"30 000\"")));
            const Exported e = exportOf([&] { w.OKbtnClick(); });
            QCOMPARE(e.subtitle, QStringLiteral("Tárgyév: 2023"));
            QVERIFY(e.visible.contains(QStringLiteral("LAKO")));
            QVERIFY(!e.visible.contains(QStringLiteral("ALBID")));
        }
        {
            TFrmKtgtervAlbm2 w;
            showActive(w);
            QVERIFY(w.Ktg->locate(QStringLiteral("KTGN"), QStringLiteral("Közös költség")));
            QCOMPARE(w.Ktg->value(QStringLiteral("EVESTERV")).toDouble(), 30000.0);
            const Exported e = exportOf([&] { w.prnClick(); });
            QCOMPARE(e.subtitle, QStringLiteral("Alsó Anna 1111 Pécs Fő utca 1.  Tárgyév: 2023"));
            QVERIFY(!e.visible.contains(QStringLiteral("LAKO")));
        }
        {
            TFrmKtgtervAlblk w;
            showActive(w);
            QCOMPARE(w.residents(), 4);
            QCOMPARE(w.units(), 2);
            // The year field's exit handler runs before the grid is read.
            w.TargyevExit();
            QVERIFY(w.Ktg->locate(QStringLiteral("KTGN"), QStringLiteral("Közös költség")));
            QCOMPARE(w.Ktg->value(QStringLiteral("EVESTERV")).toDouble(), 30000.0);
            // The chosen unit's export holds every unit.
            const Exported e = exportOf([&] { w.prnClick(); });
            QVERIFY(e.title.contains(QStringLiteral("Adatbázis szerinti lakószám: 4 Albetétek "
                                                    "széma: 2")));
            // 2 units × 3 plan rows.
            QCOMPARE(e.rows, 6);
        }
    }

    // Each of the four menu names needs an opener registered in initTestCase.
    void menuEntries()
    {
        for (const char* item :
             {"Kltsgekalakulsaalbettentnt1", "Kltsgekalakulsaalbettngyzetmterre1",
              "Kltsgekalakulsaalbetttulajdonihnyadra1", "Kltsgekalakulsaalbettlakiszmaalapjn1"})
            QVERIFY2(CommandTable::hasOpener(QString::fromLatin1(item)), item);
    }
};

#include "tests/support/testmain.h"
// The .moc include that follows supplies the meta-object code for the Q_OBJECT class defined in
// this .cpp.
ZB_TEST_MAIN(TstKtgPrint)
#include "tst_ktgprint.moc"
