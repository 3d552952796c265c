// The journal-ledger turnover by column, row, title and month and the check of the columns:
// one page dump per form, the zero rows of the chart, the shapes of the lists, the sums of
// the check, bound title codes, the spreadsheet roads and the double-entry refusal.

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "platform/report/previewcontrol.h"
#include "reports/frmido.h"
#include "reports/frmidorovat.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "reports/reportsource.h"
#include "reports/rptnfkquery.h"
#include "reports/rptnfktcommands.h"
#include "tests/support/fixture.h"
#include "tests/support/golden.h"
#include "tests/support/listcapture.h"
#include "tests/support/modal.h"
#include "tests/support/pdftext.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

// Condominium 1 keeps single-entry books (an apostrophe in its name), 4 double-entry ones.
// Five rows of the chart in four columns; row 12 never gets a posting. Two legal titles.
// Bank income of January and February on rows 11 and 171, a supplier paid in March on rows
// 21 and 191, a line of 2022 outside every period below.
const char* const kRows[] = {
    "insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, FKV_TIPUS, KEZELES_KEZD) values "
    "(1, 'T1', 'D''Artagnan Társasház', '7621', 'Pécs', 'Mély út', '4.', 0, '2020.01.01')",
    "insert into THAZ (ID, KOD, NEV, FKV_TIPUS) values (4, 'T4', 'Kettős ház', 1)",
    "insert into ROVAT (ID, ROVAT, NEV, NFK) values (101, 11, 'Közös költség befizetés', 1)",
    "insert into ROVAT (ID, ROVAT, NEV, NFK) values (102, 12, 'Egyéb banki bevétel', 1)",
    "insert into ROVAT (ID, ROVAT, NEV, NFK) values (171, 171, 'Befizetett előírás', 17)",
    "insert into ROVAT (ID, ROVAT, NEV, NFK) values (201, 21, 'Szállító kifizetése', 2)",
    "insert into ROVAT (ID, ROVAT, NEV, NFK) values (191, 191, 'Szállítói tartozás', 19)",
    "insert into JOGCIM (ID, KOD, NEV) values (1, 'KK', 'Közös költség')",
    "insert into JOGCIM (ID, KOD, NEV) values (2, 'SZ', 'Szállítói számla')",
    "insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, NJ, DATUM, TKJEL, FT, FKVID, NFK, "
    "JOGCIMID, SZOVEG, BIZSZAM) values "
    "(1, 1, 1, 1, 'B', '2023.01.10', 'T', 120000, 101, 1, 1, 'Közös költség január', '000001')",
    "insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, NJ, DATUM, TKJEL, FT, FKVID, NFK, "
    "JOGCIMID, SZOVEG, BIZSZAM) values "
    "(2, 1, 1, 1, 'B', '2023.01.10', 'K', 120000, 171, 17, 1, 'Közös költség január', '000001')",
    "insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, NJ, DATUM, TKJEL, FT, FKVID, NFK, "
    "JOGCIMID, SZOVEG, BIZSZAM) values "
    "(3, 2, 1, 1, 'B', '2023.02.10', 'T', 80000, 101, 1, 1, 'Közös költség február', '000002')",
    "insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, NJ, DATUM, TKJEL, FT, FKVID, NFK, "
    "JOGCIMID, SZOVEG, BIZSZAM) values "
    "(4, 2, 1, 1, 'B', '2023.02.10', 'K', 80000, 171, 17, 1, 'Közös költség február', '000002')",
    "insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, NJ, DATUM, TKJEL, FT, FKVID, NFK, "
    "JOGCIMID, SZOVEG, BIZSZAM) values "
    "(5, 3, 1, 1, 'S', '2023.03.20', 'K', 50800.5, 201, 2, 2, 'Szállító kiegyenlítése', "
    "'000003')",
    "insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, NJ, DATUM, TKJEL, FT, FKVID, NFK, "
    "JOGCIMID, SZOVEG, BIZSZAM) values "
    "(6, 3, 1, 1, 'S', '2023.03.20', 'T', 50800.5, 191, 19, 2, 'Szállító kiegyenlítése', "
    "'000003')",
    "insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, NJ, DATUM, TKJEL, FT, FKVID, NFK, "
    "JOGCIMID, SZOVEG, BIZSZAM) values "
    "(7, 4, 1, 1, 'B', '2022.12.15', 'T', 999, 102, 1, 1, 'Tavalyi', '000009')",
};

// The half year holds every posting of January to March and leaves out the 2022.12.15 line of 999,
// so no total below contains it.
const QDate kFrom(2023, 1, 1);
const QDate kTo(2023, 6, 30);

using ListFn = std::function<void(QWidget*)>;

// The printed line that starts with `text`, empty when none.
QString lineStarting(const QStringList& lines, const QString& text)
{
    for (const QString& l : lines)
        if (l.startsWith(text + QLatin1Char('|')) || l == text)
            return l;
    return {};
}

} // namespace

// Runs the journal-ledger lists through NfktLists, NfkQuery and the menu commands against a
// database rebuilt for each test.
class TstNfkTurnover : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    // Report formats and commands are installed once for the whole case; the database is built per
    // test in init().
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
        registerReportCommands();
    }
    void init()
    {
        // Each test gets a fresh database with the kRows fixture and single-entry condominium 1 as
        // current, in year 2023, with today after the period; shown dialogs and frame events are
        // cleared so each test sees only its own.
        m_db = std::make_unique<TestDb>();
        runFixture(kRows);
        AktThazId = 1;
        AktEv = 2023;
        AktFkvTipus = 0;
        RepBalMargo = 10;
        RepJobbMargo = 10;
        WorkDate::setToday(QDate(2023, 7, 10));
        Dialogs::clearShown();
        ReportFrame::clearEvents();
    }
    void cleanup()
    {
        // The hooks are removed after each test, so a spreadsheet hook that captured a finished
        // test's locals by reference is never called by a later test; the database goes last.
        ReportFrame::setPreviewHook(nullptr);
        ReportFrame::setExcelExport(nullptr);
        WorkDate::setToday(QDate());
        m_db.reset();
    }

    // One page dump of each form in its designed shape.
    void pages_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<ListFn>("run");
        QTest::newRow("itemised") << "nfkt_itemised" << ListFn([](QWidget* o) {
            NfktLists::itemised(o, QStringLiteral("x"), kFrom, kTo, {});
        });
        QTest::newRow("months by title") << "nfkt_months_by_title" << ListFn([](QWidget* o) {
            NfktLists::monthsByTitle(o, QStringLiteral("x"), kFrom, kTo, {});
        });
        QTest::newRow("title months by row") << "nfkt_title_months" << ListFn([](QWidget* o) {
            NfktLists::titleMonthsByRow(o, QStringLiteral("x"), kFrom, kTo, {});
        });
        QTest::newRow("column check") << "nfkt_column_check" << ListFn([](QWidget* o) {
            NfktLists::columnCheck(o, QStringLiteral("x"), kFrom, kTo);
        });
    }
    void pages()
    {
        QFETCH(QString, golden);
        QFETCH(ListFn, run);
        // The dump must match the stored golden one, with no error message shown and no " clip "
        // in it.
        const auto rep = previewedReport(run);
        QVERIFY(rep);
        QVERIFY(Dialogs::shown().filter(QStringLiteral("error")).isEmpty());
        compareGolden(rep->dump(), QStringLiteral("reports"), golden);
        QVERIFY(!rep->dump().contains(QStringLiteral(" clip ")));
    }

    // The itemised list: a row without postings prints its header and a footer of zeros and
    // no line; choosing a row limits postings and zero rows to it and names it.
    void itemised()
    {
        // Totals from kRows: row 11 has 120 000 + 80 000 = 200 000 on the T side and nothing on
        // the K side; the grand total is 250 800,50 on both sides, T from rows 11 and 191, K from
        // rows 171 and 21.
        auto rep = previewedReport(
            [](QWidget* o) { NfktLists::itemised(o, QStringLiteral("x"), kFrom, kTo, {}); });
        QVERIFY(rep);
        QStringList lines = printedLines(*rep);
        // Row 12 has no posting, so its header must be followed directly by its zero footer, with
        // no item line between.
        const int head = lines.indexOf(QStringLiteral("12 - Egyéb banki bevétel"));
        QVERIFY2(head > 0, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.value(head + 1),
                 QStringLiteral("12 - Egyéb banki bevétel összesen:|0,00|0,00"));
        QVERIFY(lines.contains(QStringLiteral("Vizsgált rovatok: MIND")));
        QCOMPARE(lineStarting(lines, QStringLiteral("11 - Közös költség befizetés összesen:")),
                 QStringLiteral("11 - Közös költség befizetés összesen:|200 000,00|0,00"));
        // A March posting line: the document number joins BIZSZAM, the item and the year, and the
        // amount is in Hungarian form with a space for thousands and a decimal comma.
        QCOMPARE(
            lineStarting(lines, QStringLiteral("2023.03.20")),
            QStringLiteral("2023.03.20|000003-1/2023|Be.szla.|Szállító kiegyenlítése|50 800,50"));
        QCOMPARE(lineStarting(lines, QStringLiteral("Összesen:")),
                 QStringLiteral("Összesen:|250 800,50|250 800,50"));

        // Choosing row 12 limits the list to it: the filter names it, row 11 is gone, and with no
        // postings the grand total is zero on both sides.
        rep = previewedReport(
            [](QWidget* o) { NfktLists::itemised(o, QStringLiteral("x"), kFrom, kTo, 12); });
        QVERIFY(rep);
        lines = printedLines(*rep);
        QVERIFY(lines.contains(QStringLiteral("Vizsgált rovatok: Egyéb banki bevétel")));
        QVERIFY(lines.contains(QStringLiteral("12 - Egyéb banki bevétel")));
        QVERIFY(lineStarting(lines, QStringLiteral("11 - Közös költség befizetés")).isEmpty());
        QCOMPARE(lineStarting(lines, QStringLiteral("Összesen:")),
                 QStringLiteral("Összesen:|0,00|0,00"));
    }

    // By row: one line per row with its whole turnover under "Forgalom" and the column's
    // total; summed: one line per column and the grand total. No debit column in either.
    void shapes_data()
    {
        QTest::addColumn<bool>("summed");
        QTest::newRow("by row") << false;
        QTest::newRow("summed") << true;
    }
    void shapes()
    {
        QFETCH(bool, summed);
        const auto rep = previewedReport([&](QWidget* o) {
            if (summed)
                NfktLists::summed(o, QStringLiteral("x"), kFrom, kTo);
            else
                NfktLists::byRow(o, QStringLiteral("x"), kFrom, kTo, {});
        });
        QVERIFY(rep);
        const QStringList lines = printedLines(*rep);
        // Neither shape lists postings, so no line starts with a posting date, and there is no
        // "Tartozik" column.
        QVERIFY(lines.contains(QStringLiteral("Forgalom")));
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("Tartozik")));
        QVERIFY(lineStarting(lines, QStringLiteral("2023.01.10")).isEmpty());
        // Column 01 is 200 000 from row 11 plus 0 from row 12, column 02 is row 21's 50 800,50,
        // and the grand total adds both sides of every posting: 2 × 250 800,50 = 501 601,00.
        QCOMPARE(lineStarting(lines, QStringLiteral("01 - Bankszámla bevétel összesen:")),
                 QStringLiteral("01 - Bankszámla bevétel összesen:|200 000,00"));
        QCOMPARE(lineStarting(lines, QStringLiteral("02 - Bankszámla kiadás összesen:")),
                 QStringLiteral("02 - Bankszámla kiadás összesen:|50 800,50"));
        QCOMPARE(lineStarting(lines, QStringLiteral("Összesen:")),
                 QStringLiteral("Összesen:|501 601,00"));
        const QString rowLine =
            lineStarting(lines, QStringLiteral("11 - Közös költség befizetés összesen:"));
        const QString header = lineStarting(lines, QStringLiteral("01 - Bankszámla bevétel"));
        // Summed drops row lines and column headers; by row keeps the column header as a line of
        // its own and prints row 12 with 0,00.
        if (summed) {
            QVERIFY(rowLine.isEmpty());
            QVERIFY(header.isEmpty());
        } else {
            QCOMPARE(rowLine, QStringLiteral("11 - Közös költség befizetés összesen:|200 000,00"));
            QCOMPARE(lineStarting(lines, QStringLiteral("12 - Egyéb banki bevétel összesen:")),
                     QStringLiteral("12 - Egyéb banki bevétel összesen:|0,00"));
            QCOMPARE(header, QStringLiteral("01 - Bankszámla bevétel"));
        }
    }

    // The check: every column once; the "T" side under I., the "K" side under II.; the two
    // sums agree on balanced books and a column without postings prints zeros.
    void columnCheck()
    {
        Dataset ds;
        // The query gives one row per column, 24 here, whether or not the column has postings; BE
        // and KI each add up to 250 800,50 because the books balance.
        const NfkQuery q = NfkQuery::columnCheck(1, kFrom, kTo);
        ds.setSql(q.sql, q.params);
        ds.open();
        QCOMPARE(ds.rowCount(), 24);
        double be = 0, ki = 0;
        for (int r = 0; r < ds.rowCount(); ++r) {
            be += ds.value(r, QStringLiteral("BE")).toDouble();
            ki += ds.value(r, QStringLiteral("KI")).toDouble();
        }
        QCOMPARE(be, 250800.5);
        QCOMPARE(ki, 250800.5);

        const auto rep = previewedReport(
            [](QWidget* o) { NfktLists::columnCheck(o, QStringLiteral("x"), kFrom, kTo); });
        QVERIFY(rep);
        const QStringList lines = printedLines(*rep);
        // Column 02's line carries its side label and the K amount in the second amount cell;
        // column 03, with no postings, prints zeros.
        QCOMPARE(lineStarting(lines, QStringLiteral("02  Bankszámla kiadás")),
                 QStringLiteral("02  Bankszámla kiadás|Kiadás|0,00|50 800,50"));
        QCOMPARE(lineStarting(lines, QStringLiteral("03  Egyéb pénzeszközök")),
                 QStringLiteral("03  Egyéb pénzeszközök|0,00|0,00"));
        QCOMPARE(lineStarting(lines, QStringLiteral("Összesen:")),
                 QStringLiteral("Összesen:|250 800,50|250 800,50"));
    }

    // A title code is a value: one with an apostrophe finds nothing and the list still
    // prints, naming it.
    void titleCodes_data()
    {
        // KK's postings lie on rows 11 and 171, and all postings of the period lie on the four
        // rows 11, 171, 21 and 191, matching the counts 2 and 4; the apostrophe code is bound as a
        // value, so it matches no title and raises no error.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("label");
        QTest::newRow("existing") << "KK" << 2 << "Jogcímek: KK - Közös költség";
        QTest::newRow("apostrophe") << "KK' or '1'='1" << 0 << "Jogcímek: KK' or '1'='1";
        QTest::newRow("all") << "" << 4 << "Jogcímek: MIND";
    }
    void titleCodes()
    {
        QFETCH(QString, code);
        QFETCH(int, rows);
        QFETCH(QString, label);
        Dataset ds;
        const NfkQuery q = NfkQuery::monthsByTitle(1, kFrom, kTo, code);
        ds.setSql(q.sql, q.params);
        ds.open();
        QCOMPARE(ds.rowCount(), rows);

        // The list must still print for a code that finds nothing, and its filter line names the
        // code exactly as given.
        const auto rep = previewedReport([&](QWidget* o) {
            NfktLists::titleMonthsByRow(o, QStringLiteral("x"), kFrom, kTo, code);
        });
        QVERIFY(rep);
        QVERIFY(Dialogs::shown().filter(QStringLiteral("error")).isEmpty());
        QVERIFY(printedLines(*rep).contains(label));
    }

    // The monthly lists by row and by column: a line per row or per column with the months
    // of its titles added up, no title lines.
    void monthShapes_data()
    {
        QTest::addColumn<bool>("byColumn");
        QTest::newRow("by row") << false;
        QTest::newRow("by column") << true;
    }
    void monthShapes()
    {
        QFETCH(bool, byColumn);
        const auto rep = previewedReport([&](QWidget* o) {
            if (byColumn)
                NfktLists::months(o, QStringLiteral("x"), kFrom, kTo);
            else
                NfktLists::monthsByRow(o, QStringLiteral("x"), kFrom, kTo);
        });
        QVERIFY(rep);
        const QStringList lines = printedLines(*rep);
        const QString all = lines.join(QLatin1Char('\n'));
        QVERIFY(!all.contains(QStringLiteral("KK - Közös költség")));
        QVERIFY(!all.contains(QStringLiteral("Jogcím")));
        // Column 01's total line shows January's 120 000 and February's 80 000 as separate
        // amounts, not one sum.
        QCOMPARE(lineStarting(lines, QStringLiteral("01 - Bankszámla bevétel összesen:")),
                 QStringLiteral("01 - Bankszámla bevétel összesen:|120 000,00|80 000,00"));
        // Row headers, row 12's zero line and the "Rovat alábontás" text appear only in the by-row
        // shape.
        QCOMPARE(lineStarting(lines, QStringLiteral("01 - Bankszámla bevétel")).isEmpty(),
                 byColumn);
        QCOMPARE(
            lineStarting(lines, QStringLiteral("12 - Egyéb banki bevétel összesen:")).isEmpty(),
            byColumn);
        QCOMPARE(all.contains(QStringLiteral("Rovat alábontás")), !byColumn);
        QVERIFY(!lineStarting(lines, QStringLiteral("2023 összesen:")).isEmpty());
    }

    // The row chosen in the dialog limits the list and names it; the print road writes the
    // PDF with the condominium's name as it stands.
    void chosenRowToPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("nfkt.pdf"));
        // The period and row 171, found by its id, are set when the dialog opens, then OK is
        // pressed.
        onDialog<TfrmIdoRovat>([](TfrmIdoRovat& d) {
            d.Datefrom->setDate(kFrom);
            d.Dateto->setDate(kTo);
            d.rovatok->setCurrentIndex(d.rovatok->findData(171));
            d.OKbtnClick();
        });
        // Answering no to the question picks the print road, as yes picks the spreadsheet in
        // spreadsheet(); the print dialog is then accepted with the PDF path.
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(true, pdf);
        QWidget owner;
        QVERIFY(
            CommandTable::run(QStringLiteral("Naplfknyvforgalomhavibontsbanjogcmenknt1"), &owner));
        // The print dialog must be the first frame event; the PDF text keeps the apostrophe in the
        // condominium's name and holds only row 171.
        QCOMPARE(ReportFrame::events().value(0), QStringLiteral("print dialog"));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("D'Artagnan Társasház")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Vizsgált rovatok: Befizetett előírás")));
        QVERIFY(text.contains(QStringLiteral("171 - Befizetett előírás összesen:")));
        QVERIFY(!text.contains(QStringLiteral("Közös költség befizetés")));
        // The owner window must be enabled again after the command.
        QVERIFY(owner.isEnabled());
    }

    // From the menu to the spreadsheet: the filter text, the hidden fields and the captions
    // of each monthly list.
    void spreadsheet_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("labels"); // field=caption
        // Each row names a menu command, the filter text handed to the export, the fields it
        // hides, and field=caption pairs for the fields whose captions are checked.
        QTest::newRow("by row") << "Naplfknyvforgalomhavibontsbanrovatalbontsonknt1"
                                << "2023.01.01-2023.06.30" << QStringList{"JOGCIM", "JOGCIMNEV"}
                                << QStringList{"FT=Forgalom - rovatonkénti összegzést Excellel "
                                               "kell elvégezni"};
        QTest::newRow("by column")
            << "Naplfknyvforgalomhavibontsban1"
            << "Időszak: 2023.01.01-2023.06.30"
            << QStringList{"ROVAT", "ROVATNEV", "JOGCIM", "JOGCIMNEV"}
            << QStringList{"FT=Összesen - a fő összegzést az Excellel kell elvégezni"};
        QTest::newRow("title by column") << "JogcmenkntiforgalomhavibontsbanNFKrovatonknt1"
                                         << "Időszak: 2023.01.01-2023.06.30" << QStringList{}
                                         << QStringList{"ROVAT=NFK", "ROVATNEV=NFKNEV"};
        QTest::newRow("check") << "Naplfknyvrovatokellenrzse1"
                               << "Időszak: 2023.01.01-2023.06.30" << QStringList{}
                               << QStringList{};
    }
    void spreadsheet()
    {
        QFETCH(QString, item);
        QFETCH(QString, filter);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, labels);
        QString title, subtitle;
        QStringList hiddenSeen, labelsSeen;
        // The hook receives the dataset the export would write and records its title and subtitle,
        // the hidden fields in field order, and the captions of only those fields named in labels.
        ReportFrame::setExcelExport(
            [&](QWidget*, Dataset& ds, const QString& t, bool header, const QString& sub) {
                QVERIFY(header);
                QVERIFY(ds.rowCount() > 0);
                title = t;
                subtitle = sub;
                for (const QString& f : ds.fieldNames()) {
                    if (!ds.isVisible(f))
                        hiddenSeen << f;
                    for (const QString& l : labels)
                        if (l.startsWith(f + QLatin1Char('=')))
                            labelsSeen << f + QLatin1Char('=') + ds.displayLabel(f);
                }
            });
        // The period dialog is answered with the half year; yes to the question that follows
        // chooses the spreadsheet.
        onDialog<TFrmIdo>([](TFrmIdo& d) {
            d.Datefrom->setDate(kFrom);
            d.Dateto->setDate(kTo);
            d.OKbtnClick();
        });
        Dialogs::pushAnswer(true);
        QWidget owner;
        QVERIFY(CommandTable::run(item, &owner));
        // The sheet title is the command's own caption, and afterwards the owner is enabled and no
        // override cursor is left.
        QCOMPARE(title, CommandTable::find(item)->caption());
        QCOMPARE(subtitle, filter);
        QCOMPARE(hiddenSeen, hidden);
        QCOMPARE(labelsSeen, labels);
        QVERIFY(owner.isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Every one of the nine refuses a double-entry condominium before its dialog.
    void doubleEntryRefused_data()
    {
        // All nine single-entry journal-ledger commands, by command name.
        QTest::addColumn<QString>("item");
        for (const char* item :
             {"Knyvelsibizonylatokrovatonknttteles1", "Naplfknyvforgalomrovatonknt1",
              "Naplfknyvforgalomoszloponknt1", "Naplfknyvforgalomhavibontsbanjogcmenknt1",
              "Naplfknyvforgalomhavibontsbanrovatalbontsonknt1", "Naplfknyvforgalomhavibontsban1",
              "Jogcmenkntiforgalomhavibontsbanrovatalbontsonknt1",
              "JogcmenkntiforgalomhavibontsbanNFKrovatonknt1", "Naplfknyvrovatokellenrzse1"})
            QTest::newRow(item) << QString::fromLatin1(item);
    }
    void doubleEntryRefused()
    {
        QFETCH(QString, item);
        // Each command must have an opener; with double-entry condominium 4 current, running it
        // fails and the only message shown is the info line.
        QVERIFY(CommandTable::hasOpener(item));
        AktThazId = 4;
        AktFkvTipus = 1;
        QWidget owner;
        QVERIFY(!CommandTable::run(item, &owner));
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("info: Csak egyszeres könyvelés esetén használható")});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstNfkTurnover)
#include "tst_nfkturnover.moc"
