/*
 * Implements the frame that every list shares. A program-wide FrameState reached through st()
 * holds the test seams (a replacement spreadsheet export, queued print-dialog answers, a preview
 * hook) and the event log. printSequence prepares the report, runs printSetup, and then either
 * prints through printPrepared or, on cancel, shows the same pages in preview; excelOrPrint puts
 * the spreadsheet question in front of it. In test mode the dialogs read the queued answers and
 * log events instead of opening. ListJobGuard takes the desk (disabled main window, wait cursor,
 * busy window) and beforeDialog gives it back so that dialogs and error boxes can take input.
 */
#include "reports/reportframe.h"

#include "core/aktctx.h"
#include "core/controls/maskedtext.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/frmsend.h"
#include "core/listexport.h"
#include "core/session.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "platform/report/pagerender.h"
#include "reports/exportqr.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportsource.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QQueue>

namespace ReportFrame {
namespace {

// One queued answer of the print dialog in test mode. When ok is set, proposedFile makes the
// answer use proposedOutputFile instead of outputFile.
struct PrintAnswer
{
    bool ok;
    QString outputFile;
    bool proposedFile = false;
};

// One instance serves the whole program, so seams and the log persist until clearEvents. That call
// empties only events and printAnswers; excel and previewHook stay as set.
struct FrameState
{
    ExcelExport excel;
    QQueue<PrintAnswer> printAnswers;
    std::function<void(TQRStandardPreview&)> previewHook;
    QStringList events;
};

FrameState& st()
{
    // Function-local static, so it is constructed on first use.
    static FrameState s;
    return s;
}

void logEvent(const QString& e)
{
    st().events << e;
}

} // namespace

void fillOwnAccounts(QComboBox* box, const Dataset& accounts)
{
    // Each item shows the account type followed directly by the masked account number, and keeps
    // the row's ID as item data. A closed dataset leaves the box empty.
    box->clear();
    if (!accounts.isOpen())
        return;
    for (int r = 0; r < accounts.rowCount(); ++r)
        box->addItem(accounts.value(r, QStringLiteral("SZAMLATIPUS")).toString() +
                         MaskedText::shown(MaskedText::kBankszam,
                                           accounts.value(r, QStringLiteral("BANKSZAM")).toString()),
                     accounts.value(r, QStringLiteral("ID")));
}

void useContextMargins(Report& r)
{
    // The margins are read when printing starts, not when this is called, so later changes to
    // RepBalMargo or RepJobbMargo still reach the report.
    r.onBeforePrint([](Report& rep) {
        rep.page().left = RepBalMargo;
        rep.page().right = RepJobbMargo;
    });
}

QString versionText()
{
    // Read in this order, each row on its own, as the footer always has.
    const QString dbver = globalValue(QStringLiteral("dbver"));
    const QString prgmain = globalValue(QStringLiteral("prgmain"));
    const QString prgmid = globalValue(QStringLiteral("prgmid"));
    const QString prgsub = globalValue(QStringLiteral("prgsub"));
    return QStringLiteral("Zembolite v") + prgmain + QLatin1Char('.') + prgmid + QLatin1Char('.')
           + prgsub + QStringLiteral(" (build: ") + dbver + QLatin1Char(')');
}

void bindVersionLabel(Report& r, ReportItem& label)
{
    ReportItem* l = &label;
    // The label is captured by pointer, so it has to live as long as the report; it belongs to one
    // of the report's bands.
    r.onBeforePrint([l](Report&) { l->setText(versionText()); });
}

ReportItem& addListHeader(ReportBand& ph, double width, double titleY, const QString& title)
{
    // Date and page number take the two 5-unit rows from 0 to 10, each 80 wide and right-aligned
    // at width.
    ph.system(width - 80, 0, 80, 5, SysData::Date, QStringLiteral("Készült: ")).alignRight();
    ph.system(width - 80, 5, 80, 5, SysData::PageNumber, QStringLiteral("Oldal: ")).alignRight();
    return ph.label(0, titleY, width, 7, title).setFontSize(14).setBold().alignCenter();
}

QStringList condominiumAddress()
{
    return condominiumAddress(AktThazId);
}

QStringList condominiumAddress(int thazId)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select NEV, IRSZAM, VAROS, UTCA, HAZ from THAZ where ID = ?"), {thazId});
    // With no row, three empty strings are returned, so callers can still read items 0 to 2.
    if (rs.isEmpty())
        return {QString(), QString(), QString()};
    const auto v = [&rs](const char* f) {
        return rs.value(0, QString::fromLatin1(f)).toString().trimmed();
    };
    const auto joined = [](const QString& a, const QString& b) {
        // The trim drops the joining blank when a part is empty: "" and "Szeged" give "Szeged",
        // not " Szeged".
        return (a + QLatin1Char(' ') + b).trimmed();
    };
    return {v("NEV"), joined(v("IRSZAM"), v("VAROS")), joined(v("UTCA"), v("HAZ"))};
}

bool askExcel(QWidget* parent, const QString& question)
{
    return Dialogs::yesNo(parent, question);
}

void setExcelExport(ExcelExport f)
{
    st().excel = std::move(f);
}

void excelExport(QWidget* parent, Dataset& ds, const QString& title, bool header,
                 const QString& subtitle, const ListExport::ExcelOptions& options)
{
    // A set seam replaces the real export and never receives the options.
    if (st().excel)
        st().excel(parent, ds, title, header, subtitle);
    else
        ListExport::ListaExcelbe2(parent, ds, title, header, subtitle, options);
}

QString fileNameFor(const QString& title)
{
    // Characters that no desktop takes in a file name become '_'; blanks and dots at the
    // ends go, as some file systems drop them.
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    // simplified() first collapses runs of whitespace and strips the ends. Control characters and
    // the forbidden ones then become '_'. For example, "Lista: A/B." becomes "Lista_ A_B." and
    // then loses its trailing dot.
    for (const QChar ch : title.simplified())
        name += (ch.unicode() < 32 || forbidden.contains(ch)) ? QChar(u'_') : ch;
    while (!name.isEmpty() && (name.front() == u'.' || name.front() == u' '))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == u'.' || name.back() == u' '))
        name.chop(1);
    // A title made only of dots and blanks ends up empty and is named "lista".
    return name.isEmpty() ? QStringLiteral("lista") : name;
}

QString proposedOutputFile(const PreparedReport& rep)
{
    return QDir::home().filePath(fileNameFor(rep.title) + QStringLiteral(".pdf"));
}

bool printSetup(QWidget* parent, PreparedReport& rep)
{
    logEvent(QStringLiteral("print dialog"));
    ReportPrinterSettings& s = rep.printer;
    if (Dialogs::testMode()) {
        // An empty queue counts as Cancel. An accepted answer without a file and without
        // proposedFile clears outputFile, so printPrepared takes the printer road.
        const PrintAnswer a = st().printAnswers.isEmpty() ? PrintAnswer{false, {}}
                                                          : st().printAnswers.dequeue();
        if (a.ok)
            s.outputFile = a.proposedFile ? proposedOutputFile(rep) : a.outputFile;
        return a.ok;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!s.printerName.isEmpty())
        printer.setPrinterName(s.printerName);
    // The dialog proposes the document's name for a file (in place of one "print.pdf" for
    // every list); where no printer is set up a file is the only choice, named so at once.
    printer.setDocName(QFileInfo(proposedOutputFile(rep)).fileName());
    // With no file, no printer chosen and no printer installed, the file is preset, so the dialog
    // opens on print-to-file.
    if (s.outputFile.isEmpty() && s.printerName.isEmpty()
        && QPrinterInfo::availablePrinterNames().isEmpty())
        s.outputFile = proposedOutputFile(rep);
    if (!s.outputFile.isEmpty())
        printer.setOutputFileName(s.outputFile);
    printer.setPageLayout(PageRender::pageLayout(rep));
    printer.setPageOrientation(s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(s.copies);
    QPrintDialog dlg(&printer, parent);
    dlg.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile);
    // With no pages, the dialog offers 0 to 9999 instead of the report's range.
    if (rep.pageCount() > 0)
        dlg.setMinMax(1, rep.pageCount());
    else
        dlg.setMinMax(0, 9999);
    // A stored range is preselected; fromPage 0 stands for all pages.
    if (s.fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(s.fromPage, s.toPage);
    }
    if (dlg.exec() != QDialog::Accepted)
        return false;
    s.printerName = printer.printerName();
    // Only PDF output keeps the file name. Choosing a real printer clears outputFile, so the next
    // print goes to that printer.
    s.outputFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                  : QString();
    // A copy count below 1 is stored as 1.
    s.copies = std::max(1, printer.copyCount());
    s.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    if (printer.printRange() == QPrinter::PageRange) {
        s.fromPage = printer.fromPage();
        s.toPage = printer.toPage();
    } else {
        // Printing all pages stores 0 in both bounds, matching the rule above.
        s.fromPage = s.toPage = 0;
    }
    return true;
}

bool printPrepared(QWidget* parent, PreparedReport& rep)
{
    const ReportPrinterSettings& s = rep.printer;
    // These bounds only size the progress window and the test log. For example, with fromPage 3,
    // toPage 12 and 10 pages, first is 3, last is 10 and the count is 8. PageRender::print still
    // gets the stored fromPage and toPage.
    const int first = s.fromPage > 0 ? s.fromPage : 1;
    const int last = s.toPage > 0 ? std::min(s.toPage, rep.pageCount()) : rep.pageCount();
    // In test mode only a printer job is skipped and logged; with an output file the PDF is really
    // written.
    if (Dialogs::testMode() && s.outputFile.isEmpty()) {
        logEvent(QStringLiteral("print %1 pages").arg(std::max(0, last - first + 1)));
        return true;
    }
    QPrinter printer(QPrinter::HighResolution);
    // An output file takes precedence over the printer name. When both are empty, the QPrinter
    // default printer is used.
    if (!s.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(s.outputFile);
    } else if (!s.printerName.isEmpty()) {
        printer.setPrinterName(s.printerName);
    }
    printer.setDocName(rep.title);
    printer.setCopyCount(s.copies);
    printer.setPageLayout(PageRender::pageLayout(rep));
    printer.setPageOrientation(s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    TFPrgrs progress(parent);
    progress.start(std::max(0, last - first + 1));
    int done = 0;
    // done counts the pages the renderer reports, and that count is what gets logged.
    const bool ok = PageRender::print(rep, printer, s.fromPage, s.toPage, [&](int page) {
        progress.page(++done);
        Q_UNUSED(page);
    });
    progress.close();
    if (!ok) {
        Dialogs::error(parent, QStringLiteral("Hiba a nyomtatás során"));
        return false;
    }
    logEvent(QStringLiteral("print %1 pages").arg(done));
    return true;
}

void preview(QWidget* parent, std::shared_ptr<PreparedReport> rep)
{
    logEvent(QStringLiteral("preview"));
    TQRStandardPreview w(parent, std::move(rep));
    // In test mode the window is built but never shown. The hook gets it, and it is destroyed on
    // return.
    if (Dialogs::testMode()) {
        if (st().previewHook)
            st().previewHook(w);
        return;
    }
    w.setWindowState(Qt::WindowMaximized);
    w.exec();
}

int printSequence(Report& r, QWidget* parent, ListJobGuard* guard)
{
    installReportFormats();
    r.setPrintDate(WorkDate::now());
    // Pages are prepared while the guard still holds the busy window and cursor; the guard
    // releases them only right before the dialog.
    std::shared_ptr<PreparedReport> rep = r.prepare();
    if (guard)
        guard->beforeDialog();
    // On Cancel the already prepared pages go to the preview, and 1 is returned.
    if (!printSetup(parent, *rep)) {
        preview(parent, rep);
        return 1;
    }
    // Once the dialog was accepted, 0 is returned whatever printPrepared yields.
    printPrepared(parent, *rep);
    return 0;
}

void excelOrPrint(Report& r, Dataset& ds, QWidget* parent, const QString& title,
                  const QString& subtitle, ListJobGuard* guard)
{
    // With a guard, the question goes through guard->ask, which re-enables the main window while
    // the box is up and takes it again afterwards.
    if (guard ? guard->ask(parent) : askExcel(parent)) {
        if (guard)
            guard->beforeDialog();
        // The export always gets the header flag set here.
        excelExport(parent, ds, title, true, subtitle);
        return;
    }
    printSequence(r, parent, guard);
}

void previewReport(Report& r, QWidget* parent)
{
    installReportFormats();
    r.setPrintDate(WorkDate::now());
    preview(parent, r.prepare());
}

void pushPrintAnswer(bool ok, const QString& outputFile)
{
    st().printAnswers.enqueue({ok, outputFile});
}

void pushPrintToProposedFile()
{
    st().printAnswers.enqueue({true, {}, true});
}

void setPreviewHook(std::function<void(TQRStandardPreview&)> hook)
{
    st().previewHook = std::move(hook);
}

QStringList events()
{
    return st().events;
}

void clearEvents()
{
    st().events.clear();
    // Dropping unanswered print answers too keeps leftovers of one test from answering the next.
    st().printAnswers.clear();
}

} // namespace ReportFrame

ListJobGuard::ListJobGuard(QWidget* owner, bool busyWindow, bool disableMain)
    : m_owner(owner), m_disableMain(disableMain), m_busyWindow(busyWindow)
{
    // The desk is taken at construction, so the job's whole scope runs under it.
    take();
}

void ListJobGuard::take()
{
    if (m_owner && m_disableMain) {
        // The owner's top-level window is disabled and kept in a QPointer, so a window destroyed
        // meanwhile is simply skipped when the desk is given back.
        m_main = m_owner->window();
        m_main->setEnabled(false);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursor = true;
    if (m_busyWindow)
        m_busy = std::make_unique<BusyWindow>();
    // Lets the cursor, the disabled state and the busy window paint before the job blocks, without
    // handling clicks or keys in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool ListJobGuard::ask(QWidget* parent, const QString& question)
{
    // The desk is given back for the question and taken again afterwards, which recreates the busy
    // window and disables the main window anew.
    beforeDialog();
    const bool yes = ReportFrame::askExcel(parent, question);
    take();
    return yes;
}

ListJobGuard::~ListJobGuard()
{
    // Undoing through beforeDialog covers both normal return and exceptions. beforeDialog can run
    // more than once because it clears m_cursor and m_main.
    beforeDialog();
}

void ListJobGuard::beforeDialog()
{
    // Override cursors stack, so the flag ensures exactly one restore for the one set in take().
    if (m_cursor) {
        QApplication::restoreOverrideCursor();
        m_cursor = false;
    }
    m_busy.reset();
    // Dialogs of the job are children of the main window: it must take input again.
    if (m_main) {
        m_main->setEnabled(true);
        m_main.clear();
    }
}

namespace ReportFrame {

void runListJob(QWidget* owner, const std::function<void(ListJobGuard&)>& body)
{
    // The guard's defaults apply here: busy window shown and main window disabled.
    ListJobGuard guard(owner);
    try {
        body(guard);
    } catch (const DbError& e) {
        // Only DbError is caught; other exceptions leave through the guard's destructor. The desk
        // is released first so that the error box can be answered.
        guard.beforeDialog();
        showDbError(owner, e);
    }
}

} // namespace ReportFrame
