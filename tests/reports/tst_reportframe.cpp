// The frame around every list: margins of the working context, the version footer, the
// spreadsheet question, the print sequence with its preview, and the preview's export.

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/frmsend.h"
#include "core/session.h"
#include "platform/report/previewcontrol.h"
#include "platform/sheet/sheetreader.h"
#include "platform/sheet/workbook.h"
#include "reports/exportqr.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "reports/torzslistak.h"
#include "tests/support/pdftext.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QProgressBar>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>

namespace {

// A list of `rows` lines, 5 mm each.
struct SmallList
{
    RowsDataSource src{{"NEV"}};
    Report r;
    explicit SmallList(int rows)
    {
        // The rows are numbered from 1, so a list of n rows ends with "Őrház köz n.". The last
        // test tells a 2-row list from a 3-row list by this text.
        for (int i = 1; i <= rows; ++i)
            src.addRow({QStringLiteral("Őrház köz %1.").arg(i)});
        // src is declared before r, so it is built first and destroyed after r. The report is
        // given its address here and reads it again at every prepare().
        r.setDataSource(&src);
        r.setTitle(QStringLiteral("Próbalista"));
        // The only detail item sits at x 0 of a 5 mm band, so its printed x is exactly the left
        // margin. A list of this kind with no margins applied prints it at 10 mm.
        r.detail(5).field(0, 0, 100, 5, QStringLiteral("NEV"));
    }
};

// Inserts one condominium with ID 7, which the tests select through AktThazId = 7. It also inserts
// three partners with IDs 1 to 3 and codes running the other way: i = 0 gives ID 1 and "P3", and i
// = 2 gives ID 3 and "P1". Because of this, ordering by code differs from insertion and ID order.
void insertPartners()
{
    Session& s = Session::conn();
    s.exec(QStringLiteral("insert into THAZ (ID, NEV, VAROS, UTCA) values (7, ?, ?, ?)"),
           {QStringLiteral("Szőlőskert Társasház"), QStringLiteral("Győr"),
            QStringLiteral("Árpád út 12.")});
    // The names carry accented letters, an apostrophe and an ampersand, and they go in as bound
    // parameters.
    const QStringList names = {QStringLiteral("Árvíztűrő Tükörfúrógép Kft."),
                               QStringLiteral("Ödön és Társa Bt."), QStringLiteral("O'Brien & Co.")};
    for (int i = 0; i < names.size(); ++i)
        s.exec(QStringLiteral("insert into PARTNEREK (ID, KOD, NEV, IRSZAM, VAROS, CIM, BANKID, "
                              "TEVEKENYSEG) values (?, ?, ?, '9021', 'Győr', 'Fő tér 1.', 1, 2)"),
               {i + 1, QStringLiteral("P%1").arg(3 - i), names[i]});
}

} // namespace

class TstReportFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Qt runs init before every test function. Clearing the dialog log, the recorded frame events
    // and the preview hook keeps one test's records and hook out of the next test's comparisons.
    void init()
    {
        Dialogs::clearShown();
        ReportFrame::clearEvents();
        ReportFrame::setPreviewHook(nullptr);
    }

    // Each row pairs a left margin with a right margin; the right margin may be 0.
    void marginsOfTheWorkingContext_data()
    {
        QTest::addColumn<int>("balmargo");
        QTest::addColumn<int>("jobbmargo");
        QTest::newRow("15") << 15 << 5;
        QTest::newRow("25") << 25 << 0;
        QTest::newRow("5") << 5 << 10;
    }
    void marginsOfTheWorkingContext()
    {
        QFETCH(int, balmargo);
        QFETCH(int, jobbmargo);
        // The margins go into these globals first; useContextMargins is then called on the report
        // and the result is checked against them.
        RepBalMargo = balmargo;
        RepJobbMargo = jobbmargo;
        SmallList withMargins(1);
        ReportFrame::useContextMargins(withMargins.r);
        const auto rep = withMargins.r.prepare();
        // The first item of page 0 is the row's field, so its x is the left margin: for the row
        // "15" it is 15.0.
        QCOMPARE(rep->pages[0].items[0].rect.x(), double(balmargo));
        QCOMPARE(withMargins.r.page().right, double(jobbmargo));
        // useContextMargins is never called on this second list, so it keeps 10 mm even though the
        // globals still hold the row's margins.
        SmallList designed(1); // not in the margin table: its own 10 mm
        QCOMPARE(designed.r.prepare()->pages[0].items[0].rect.x(), 10.0);
    }

    void versionFooter()
    {
        TestDb db;
        // The four GLOBAL values make up the footer text: 1, 49, 4 and 1106 give "v1.49.4 (build:
        // 1106)".
        setGlobalValue(QStringLiteral("prgmain"), QStringLiteral("1"));
        setGlobalValue(QStringLiteral("prgmid"), QStringLiteral("49"));
        setGlobalValue(QStringLiteral("prgsub"), QStringLiteral("4"));
        setGlobalValue(QStringLiteral("dbver"), QStringLiteral("1106"));
        SmallList l(1);
        ReportItem& label = l.r.pageFooter(5).label(0, 0, 100, 5, QStringLiteral("verzió"));
        ReportFrame::bindVersionLabel(l.r, label);
        QVERIFY(l.r.prepare()->dump().contains(QStringLiteral("\"Zembolite v1.49.4 (build: 1106)\"")));
        // The second prepare() reads the values again. With prgsub gone, that part is empty and
        // the text ends at "v1.49." rather than failing.
        Session::conn().exec(QStringLiteral("delete from \"GLOBAL\" where NEV = 'prgsub'"));
        QVERIFY(l.r.prepare()->dump().contains(QStringLiteral("\"Zembolite v1.49. (build: 1106)\"")));
    }

    // The partner list from its menu item: No to the spreadsheet, OK in the print dialog:
    // printed (into a PDF here), no preview.
    void partnerListPrints()
    {
        TestDb db;
        insertPartners();
        // This selects the condominium that insertPartners inserted, whose name and street the PDF
        // must show.
        AktThazId = 7;
        // Commands are registered so that CommandTable::run can find "Partnerekadatai1" by name.
        registerReportCommands();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("nyomtato.pdf"));
        // Answers are queued in the order the job asks for them. First comes No to the spreadsheet
        // question, then OK in the print dialog with output to the PDF file.
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(true, pdf);
        QWidget owner;
        QVERIFY(CommandTable::run(QStringLiteral("Partnerekadatai1"), &owner));
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("question: Excelben kéri a listát?")});
        // There is no "preview" entry, because the print dialog was confirmed.
        QCOMPARE(ReportFrame::events(),
                 (QStringList{QStringLiteral("print dialog"), QStringLiteral("print 1 pages")}));
        QVERIFY(owner.isEnabled());
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Szőlőskert Társasház")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Árpád út 12.")));
        QVERIFY(text.contains(QStringLiteral("Partnerek adatai")));
        // Ordered by code; a quote in a name prints as it stands.
        QVERIFY(text.indexOf(QStringLiteral("O'Brien & Co.")) < text.indexOf(QStringLiteral("Ödön")));
        // Codes P1, P2 and P3 belong to O'Brien, Ödön and Árvíztűrő, so code order is the reverse
        // of the ID order they were inserted in.
        QVERIFY(text.indexOf(QStringLiteral("Ödön")) < text.indexOf(QStringLiteral("Árvíztűrő")));
    }

    // Cancel in the print dialog opens the preview; from there the pages go to PDF and to
    // pictures, and print.
    void cancelOpensThePreview()
    {
        TestDb db;
        insertPartners();
        AktThazId = 7;
        QTemporaryDir dir;
        QString caption, status, pages;
        QStringList jpgs;
        // The hook runs while the preview is open. It records the window's texts and drives its
        // buttons, which is why its print appears as the third event.
        ReportFrame::setPreviewHook([&](TQRStandardPreview& w) {
            caption = w.windowTitle();
            status = w.Panel1->text();
            pages = w.Label2->text();
            // This is the name for the export's save dialog. "havi.2010.PDF" ends up written as
            // "havi.PDF", as checked below.
            Dialogs::pushFileName(dir.filePath(QStringLiteral("havi.2010.PDF")));
            w.ToolButton17Click(); // "Lista export", the first type: PDF
            // The JPG export names its files from the base name plus a five-digit page number: one
            // page of "lista.pdf" gives "lista00001.JPG".
            w.EXQR->exportTo(&w, TExportQR::Type::Jpg, dir.filePath(QStringLiteral("lista.pdf")));
            jpgs = w.EXQR->written();
            QTest::keyClick(w.QRPreview, Qt::Key_Return); // Enter prints
        });
        Dialogs::pushAnswer(false);
        // Cancel in the print dialog; the events show the preview opening after it.
        ReportFrame::pushPrintAnswer(false);
        // This calls the handler directly with no owner widget, without going through the command
        // table.
        Partnerekadatai1Click(nullptr, QStringLiteral("Partnerek adatai"));
        QCOMPARE(ReportFrame::events(),
                 (QStringList{QStringLiteral("print dialog"), QStringLiteral("preview"),
                              QStringLiteral("print 1 pages")}));
        QCOMPARE(caption, QStringLiteral("Partnerek adatai"));
        QCOMPARE(pages, QStringLiteral("1"));
        // Panel1 shows the current page over the total, while Label2 holds only the total.
        QCOMPARE(status, QStringLiteral("Oldal 1 / 1"));
        const QString pdf = dir.filePath(QStringLiteral("havi.PDF"));
        QVERIFY(QFile::exists(pdf));
        QVERIFY(pdfText(pdf).contains(QStringLiteral("Árvíztűrő Tükörfúrógép Kft.")));
        QCOMPARE(jpgs, QStringList{dir.filePath(QStringLiteral("lista00001.JPG"))});
        QVERIFY(QFile::exists(jpgs.first()));
    }

    // Yes to the question: the dataset goes to a workbook with the list's title, nothing
    // is printed.
    void yesToTheSpreadsheetPrintsNothing()
    {
        TestDb db;
        insertPartners();
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("partnerek.xlsx"));
        QString opened;
        // The hook records the path instead of opening the workbook. It is removed right after the
        // call because the lambda holds a reference to the local "opened".
        sheet::setOpenForUserHook([&](const QString& path) { opened = path; });
        // Yes to the spreadsheet question, then the file name for the workbook's save dialog.
        Dialogs::pushAnswer(true);
        Dialogs::pushFileName(xlsx);
        Partnerekadatai1Click(nullptr, QStringLiteral("Partnerek adatai"));
        sheet::setOpenForUserHook(nullptr);
        QVERIFY(ReportFrame::events().isEmpty());
        QCOMPARE(opened, xlsx);
        sheet::SheetReader rd;
        // Cells are indexed from 0. Row 7 holds the column titles and row 8 the first data row;
        // the rows above them are the heading area.
        QVERIFY(rd.open(xlsx) && rd.readSheet(0));
        QStringList titles, values;
        for (int c = 0; c <= rd.lastCol(); ++c) {
            titles << rd.cell(7, c).text;
            values << rd.cell(8, c).text;
        }
        QCOMPARE(titles, (QStringList{"ID", "Kód", "Név", "IRSZ", "Város", "Cím", "Adószám",
                                      "Kapcs.Tel.sz.", "Kapcs.Név", "Típus", "Bankszámlaszám"}));
        // Columns 1 and 2 of the first data row hold "P1" and "O'Brien & Co.", so the workbook is
        // ordered by code as well.
        QCOMPARE(values.mid(1, 2), (QStringList{"P1", "O'Brien & Co."}));
        QStringList header;
        // The list's title is looked for in column 3 of the seven heading rows.
        for (int r = 0; r < 7; ++r)
            header << rd.cell(r, 3).text;
        QVERIFY2(header.contains(QStringLiteral("Partnerek adatai")), qPrintable(header.join('|')));
    }

    void previewZoomAndPages()
    {
        // 150 rows of 5 mm fill three pages, as Label2 confirms.
        SmallList l(150); // three pages
        TQRStandardPreview w(nullptr, l.r.prepare());
        QCOMPARE(w.Label2->text(), QStringLiteral("3"));
        // Five presses bring the zoom to 20, and a sixth leaves it at 20.
        for (int i = 0; i < 5; ++i)
            w.ToolButton3Click();
        QCOMPARE(w.QRPreview->zoom(), 20);
        w.ToolButton3Click();
        QCOMPARE(w.QRPreview->zoom(), 20);
        w.ToolButton7Click();
        w.ToolButton1Click();
        QCOMPARE(w.QRPreview->zoom(), 120);
        w.ToolButton10Click();
        QCOMPARE(w.QRPreview->pageNumber(), 1);
        w.ToolButton12Click();
        QCOMPARE(w.Panel1->text(), QStringLiteral("Oldal 3 / 3"));
        // ToolButton11 turns to the next page. Pressed on page 3 of 3 it leaves the page at 3, so
        // it never goes past the end.
        w.ToolButton11Click();
        QCOMPARE(w.QRPreview->pageNumber(), 3);
        w.ToolButton6Click();
        w.ToolButton11Click();
        QCOMPARE(w.Panel1->text(), QStringLiteral("Oldal 2 / 3"));
    }

    // The preview opens showing every button of its bars, none behind an extension arrow:
    // at the width it opens with (the screen's, the pages' bar under the others) and wide
    // (both bars in one row); "Következő oldal" turns the page from there.
    void previewShowsEveryButton_data()
    {
        QTest::addColumn<int>("width");
        // A width of 0 keeps the width the window opens with.
        QTest::newRow("as opened") << 0;
        QTest::newRow("wide") << 1600;
    }
    void previewShowsEveryButton()
    {
        QFETCH(int, width);
        SmallList l(150);
        TQRStandardPreview w(nullptr, l.r.prepare());
        if (width > 0)
            w.resize(width, w.height());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (width == 0)
            QCOMPARE(w.width(), std::min(w.screen()->availableGeometry().width(),
                                         w.Tools->sizeHint().width()
                                             + w.Pages->sizeHint().width()));
        QStringList hidden;
        for (QToolBar* bar : {w.Tools, w.Pages}) {
            for (QAction* a : bar->actions()) {
                QWidget* b = bar->widgetForAction(a);
                // Separators are skipped, as are actions with no widget, since widgetForAction
                // returns null for those.
                if (a->isSeparator() || !b)
                    continue;
                // This is the button's rectangle in window coordinates. A button counts as hidden
                // if it is invisible or if any part of this rectangle falls outside the window.
                const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
                if (!b->isVisible() || !w.rect().contains(r))
                    hidden << (qobject_cast<QToolButton*>(b) ? qobject_cast<QToolButton*>(b)->text()
                                                            : QStringLiteral("Oldalszám"));
            }
            // Qt's toolbar shows this extension button only when some of its items do not fit.
            const auto* arrow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY(!arrow || !arrow->isVisible());
        }
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));
        if (width > 0)
            QCOMPARE(w.Pages->y(), w.Tools->y()); // side by side
        // A real mouse click proves the button can be reached, not just that its slot works.
        QTest::mouseClick(w.ToolButton11, Qt::LeftButton);
        QCOMPARE(w.Panel1->text(), QStringLiteral("Oldal 2 / 3"));
        QCOMPARE(w.Label2->text(), QStringLiteral("3"));
    }

    void previewSavesAndOpensPages()
    {
        SmallList l(150);
        auto rep = l.r.prepare();
        QTemporaryDir dir;
        TQRStandardPreview w(nullptr, rep);
        Dialogs::pushFileName(dir.filePath(QStringLiteral("lista")));
        // ToolButton15 saves the prepared pages, and the name "lista" gets ".ZRP" appended.
        w.ToolButton15Click();
        const QString saved = dir.filePath(QStringLiteral("lista.ZRP"));
        QVERIFY(QFile::exists(saved));

        SmallList other(1);
        TQRStandardPreview w2(nullptr, other.r.prepare());
        Dialogs::pushFileName(dir.filePath(QStringLiteral("nincs.ZRP")));
        // A missing file shows an info message and keeps the current one-page report, so Label2
        // still reads "1".
        w2.ToolButton16Click();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: File does not exist"));
        QCOMPARE(w2.Label2->text(), QStringLiteral("1"));
        Dialogs::pushFileName(saved);
        w2.ToolButton16Click();
        QCOMPARE(w2.Label2->text(), QStringLiteral("3"));
        // The loaded pages dump exactly as the saved ones, all three of them.
        QCOMPARE(w2.QRPreview->report()->dump(), rep->dump());
        QVERIFY(!w2.ToolButton2->isEnabled());
        QVERIFY(w2.ToolButton5->isEnabled());
        // Events are cleared so that only the print from the loaded pages is compared.
        ReportFrame::clearEvents();
        w2.ToolButton5Click(); // prints without the print dialog
        QCOMPARE(ReportFrame::events(), QStringList{QStringLiteral("print 3 pages")});
    }

    // A list job shows the shared busy window, the hourglass and a disabled main window,
    // and gives all of it back when it fails; a second run shows the same window again.
    void jobGivesEverythingBackOnFailure()
    {
        QWidget main;
        QPointer<TFrmsend> first;
        // The loop runs twice. The QPointer keeps the first run's window so the second run can
        // check that the same one is shown again.
        for (int run = 0; run < 2; ++run) {
            try {
                // Constructing the guard disables main, sets the wait cursor and shows Frmsend.
                // The throw leaves the scope, so the guard's destructor has to undo all three.
                ListJobGuard job(&main);
                QVERIFY(!main.isEnabled());
                QVERIFY(QApplication::overrideCursor());
                QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
                QVERIFY(Frmsend && Frmsend->isVisible());
                if (run == 0)
                    first = Frmsend;
                QCOMPARE(Frmsend.data(), first.data());
                throw std::runtime_error("lekérdezés hiba");
            } catch (const std::runtime_error&) {
            }
            QVERIFY(main.isEnabled());
            QVERIFY(!QApplication::overrideCursor());
            // A QPointer turns null when its object is deleted, so "first" being non-null shows
            // the window was hidden, not destroyed.
            QVERIFY(first && !first->isVisible());
        }
    }

    // The progress window of exports and printing counts the pages.
    void progressWindowTexts()
    {
        TFPrgrs p;
        // For 3 pages the bar runs 0 to 2. page(2) sets the value to 1, so the value is the page
        // number minus one, and a single page gives a maximum of 0.
        p.start(3);
        QCOMPARE(p.windowTitle(), QStringLiteral("Nyomtatás..."));
        QCOMPARE(p.Accion->text(), QStringLiteral("Lap... 1 ból3"));
        QCOMPARE(p.PB->maximum(), 2);
        p.page(2);
        QCOMPARE(p.Accion->text(), QStringLiteral("Lap... 2 ból 3"));
        QCOMPARE(p.PB->value(), 1);
        TFPrgrs one;
        one.start(1);
        QCOMPARE(one.PB->maximum(), 0);
    }

    void exportFailureAndCancel()
    {
        SmallList l(3);
        TQRStandardPreview w(nullptr, l.r.prepare());
        w.EXQR->PreviewControl = w.QRPreview;
        // Writing into a folder that does not exist makes exportTo return false and show the error
        // message.
        QVERIFY(!w.EXQR->exportTo(&w, TExportQR::Type::PdfCompressed,
                                  QStringLiteral("/nonexistent/folder/lista.pdf")));
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Hiba a nyomtatás során"));
        Dialogs::clearShown();
        // No file name is queued, so the save dialog gives none. This counts as cancelling: no
        // message is shown and no file is written.
        w.ToolButton17Click(); // no name given: cancelled
        QVERIFY(Dialogs::shown().isEmpty());
        QVERIFY(w.EXQR->written().isEmpty());
    }

    // Two reports printed to a file one after the other, each under the name the print
    // dialog proposes: two files, each named after its report (a character no file name
    // holds becomes '_'), each with its own pages.
    void reportsPrintedToFilesKeepTheirNames()
    {
        // Earlier PDFs are removed from the home folder so that the listing below holds only the
        // two files this test writes.
        QDir home = QDir::home();
        for (const QString& f : home.entryList({QStringLiteral("*.pdf")}, QDir::Files))
            home.remove(f);
        SmallList profit(2);
        profit.r.setTitle(QStringLiteral("Eredménykimutatás"));
        SmallList balance(3);
        balance.r.setTitle(QStringLiteral("Mérleg 2026/2025"));
        // One queued answer for each printSequence call, each printing to the file name the dialog
        // proposes.
        ReportFrame::pushPrintToProposedFile();
        ReportFrame::pushPrintToProposedFile();
        QWidget owner;
        QCOMPARE(ReportFrame::printSequence(profit.r, &owner), 0);
        QCOMPARE(ReportFrame::printSequence(balance.r, &owner), 0);
        // '/' cannot appear in a file name, so "Mérleg 2026/2025" becomes "Mérleg 2026_2025.pdf".
        QCOMPARE(home.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("Eredménykimutatás.pdf"),
                              QStringLiteral("Mérleg 2026_2025.pdf")}));
        const QString first = pdfText(home.filePath(QStringLiteral("Eredménykimutatás.pdf")));
        const QString second = pdfText(home.filePath(QStringLiteral("Mérleg 2026_2025.pdf")));
        // The profit list has 2 rows and the balance list has 3. Row 3 appearing only in the
        // second file shows each file holds its own report's pages.
        QVERIFY2(first.contains(QStringLiteral("Őrház köz 2.")), qPrintable(first));
        QVERIFY(!first.contains(QStringLiteral("Őrház köz 3.")));
        QVERIFY2(second.contains(QStringLiteral("Őrház köz 3.")), qPrintable(second));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstReportFrame)
#include "tst_reportframe.moc"
