#pragma once

#include "core/listexport.h"
#include "platform/report/report.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class BusyWindow;
class Dataset;
class ListJobGuard;
class QComboBox;
class QWidget;
class TQRStandardPreview;

inline const QString kExcelQuestion = QStringLiteral("Excelben kéri a listát?");

// What every report form and its launcher share: margins of the working context, the
// version footer, the spreadsheet question, the print sequence (prepare, print dialog,
// print or preview) and the busy window around the job.
namespace ReportFrame {

// Left margin RepBalMargo and right margin RepJobbMargo (mm), set whenever the report
// starts building pages.
void useContextMargins(Report& r);

// "Zembolite v" + prgmain + "." + prgmid + "." + prgsub + " (build: " + dbver + ")" from
// "GLOBAL"; a missing row gives an empty part.
QString versionText();
// The label prints versionText(), read again whenever the report is prepared.
void bindVersionLabel(Report& r, ReportItem& label);

// The right side and the title of a list's page header: "Készült: " with the date and
// "Oldal: " with the page number ending at `width`, the title centred across `width` at
// `titleY`. Returns the title.
ReportItem& addListHeader(ReportBand& ph, double width, double titleY, const QString& title);

// Fills `box` with the own accounts of `accounts` (ID, SZAMLATIPUS, BANKSZAM): the kind and
// the number as the bank-account window shows it, keyed by ID. The box is emptied first.
void fillOwnAccounts(QComboBox* box, const Dataset& accounts);

// Name; post code and town; street and house number (each trimmed) of the current
// condominium (empty texts when it has no row).
QStringList condominiumAddress();
QStringList condominiumAddress(int thazId);
// Gives them to a list form's setCondominium(nev, varos, utca).
template <class Rpt>
void setCondominiumHeader(Rpt& rpt)
{
    const QStringList l = condominiumAddress();
    rpt.setCondominium(l.value(0), l.value(1), l.value(2));
}

// The spreadsheet question; true for Yes.
bool askExcel(QWidget* parent, const QString& question = kExcelQuestion);

// The spreadsheet road of the lists: ListaExcelbe2 with the list title, the header flag
// and a subtitle; a list window's own copy of it differs by the options.
void excelExport(QWidget* parent, Dataset& ds, const QString& title, bool header,
                 const QString& subtitle, const ListExport::ExcelOptions& options = {});
// Test seam: an export in place of the spreadsheet (none: the real one).
using ExcelExport = std::function<void(QWidget* parent, Dataset& ds, const QString& title,
                                       bool header, const QString& subtitle)>;
void setExcelExport(ExcelExport f);

// The report's title as a file name (characters a file name cannot hold become '_'), and
// the PDF file of that name in the home folder that the print dialog proposes.
QString fileNameFor(const QString& title);
QString proposedOutputFile(const PreparedReport& rep);

// The report's print dialog: printer, copies, orientation, page range. OK stores them in
// the report's printer settings and returns true (cancel flag 0); Cancel changes nothing.
bool printSetup(QWidget* parent, PreparedReport& rep);
// Prints with the stored settings and the progress window; a failure shows
// "Hiba a nyomtatás során". True when printed.
bool printPrepared(QWidget* parent, PreparedReport& rep);
// Shows the pages in the preview window and returns when it closes.
void preview(QWidget* parent, std::shared_ptr<PreparedReport> rep);

// The print sequence: prepare, print dialog, then print, or (dialog cancelled) preview.
// A job's guard gives back the cursor and closes the busy window before the dialog.
// Returns the cancel flag: 1 when the preview was shown.
int printSequence(Report& r, QWidget* parent, ListJobGuard* guard = nullptr);

// The usual road of a list after its data is open: the spreadsheet question, then Yes the
// export of the dataset (title, header on, subtitle), No the print sequence.
void excelOrPrint(Report& r, Dataset& ds, QWidget* parent, const QString& title,
                  const QString& subtitle = {}, ListJobGuard* guard = nullptr);
// Prepare and preview without the print dialog.
void previewReport(Report& r, QWidget* parent);

// Test seams (with Dialogs in test mode): the answers of the print dialog (Cancel when
// none is left; an output file makes OK print into that PDF), the window shown instead of
// a modal preview, and the log of what the sequence did ("print dialog", "print N pages",
// "preview").
void pushPrintAnswer(bool ok, const QString& outputFile = {});
// OK with "print to file" under the file name the dialog proposes.
void pushPrintToProposedFile();
void setPreviewHook(std::function<void(TQRStandardPreview&)> hook);
QStringList events();
void clearEvents();

} // namespace ReportFrame

// A list command's job: busy window, hourglass and disabled main window while it runs;
// everything undone when the guard goes (also on errors).
class ListJobGuard
{
public:
    explicit ListJobGuard(QWidget* owner, bool busyWindow = true, bool disableMain = true);
    ~ListJobGuard();
    ListJobGuard(const ListJobGuard&) = delete;
    ListJobGuard& operator=(const ListJobGuard&) = delete;
    // Before the print dialog or the export: default cursor, busy window closed.
    void beforeDialog();
    // A question in the middle of the job: the desk is given back while it is up (a box of
    // a disabled main window takes no answer) and taken again for the rest of the job.
    bool ask(QWidget* parent, const QString& question = kExcelQuestion);

private:
    void take();

    QPointer<QWidget> m_owner;
    bool m_disableMain = false;
    bool m_busyWindow = false;
    QPointer<QWidget> m_main;
    bool m_cursor = false;
    std::unique_ptr<BusyWindow> m_busy;
};

namespace ReportFrame {
// A list command's job under its guard; a database error is shown after the busy window and
// the main window have been given back.
void runListJob(QWidget* owner, const std::function<void(ListJobGuard&)>& body);
} // namespace ReportFrame
