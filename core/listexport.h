#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class Dataset;
class QWidget;

// Sends any open dataset to a spreadsheet (.xlsx, with an optional header block naming the
// list) or to a semicolon-separated text file in Windows-1250. The visible fields are
// written in field order under their display labels, from the current row to the end; the
// dataset's current row is left where it was.
namespace ListExport
{

inline constexpr char kSheetName[] = "Zembolite program listája";

// The header block above the column titles.
struct ExcelHeader {
    bool loginOn = false; // with the "Felhasználó" row
    QString loginName;
    QString listName; // the first '&' already removed
    QString filterDescription;
    QString versionLine;
    QDateTime made; // when the export started
    // The "Lekérdezés szűkítése" row even without a filter description.
    bool filterRowAlways = true;
};

// How a list window's own copy of the export differs from the main window's.
struct ExcelOptions {
    // The subtitle ("Lekérdezés szűkítése") row only when a subtitle is given.
    bool subtitleRowOnlyWhenGiven = false;
    bool progressWindow = true;
};

struct Result {
    bool ok = true;
    bool written = false; // the file exists with what was written (also after an error)
    QString error;
    int rows = 0;    // data rows written
    int dropped = 0; // rows beyond the last row a sheet can hold
};

// Called once per data row (the progress window steps, window messages run); false stops
// the export.
using Progress = std::function<bool()>;

Result writeXlsx(const QString& path, const Dataset& ds, const ExcelHeader* header,
                 const Progress& progress = {});
Result writeCsv(const QString& path, const Dataset& ds, bool withHeader,
                const Progress& progress = {});

// One value of a text line: quoted (inner quotes doubled) when it holds ';', '"', CR or LF.
QString csvField(const QString& value);
QString removeFirstAmpersand(const QString& text);
// "v" + the version from its third character + " - " + the program file's date + ")", as
// the about box shows it.
QString versionLine();
// "yyyymmdd_hhnnss" of the moment, as the proposed file names carry it.
QString timeStamp(const QDateTime& t = QDateTime::currentDateTime());
// A text as part of a file name: signs that file systems refuse become '_'.
QString safeFilePart(QString s);
// Asks where to save a workbook, proposing `proposedName` in the home folder, and gives the
// chosen path with an .xlsx ending. When the user declines, the workbook still goes to a new
// file `tempStem`-XXXXXX.xlsx of the user's own folder of written documents
// (AppDirs::documentsDir, `temporary` is set); the path is empty when that file cannot be made.
QString askWorkbookPath(QWidget* parent, const QString& proposedName, const QString& tempStem,
                        bool* temporary = nullptr);

// The commands of the main window: dialogs, progress window, opening the workbook.
// The spreadsheet is written to the chosen file, or when the save dialog is cancelled to a
// new file of the user's folder of written documents, and then opened in the desktop's
// spreadsheet program.
void ListaExcelbe2(QWidget* parent, const Dataset& ds, const QString& listName, bool withHeader,
                   const QString& filterDescription, const ExcelOptions& options = {});
// Nothing happens when the save dialog is cancelled.
void ListaCSVbe(QWidget* parent, const Dataset& ds, bool withHeader);

} // namespace ListExport
