/*
 * Exports a Dataset's rows, from its current row to its end, to an xlsx workbook or a
 * semicolon-separated CSV file. writeXlsx and writeCsv take only the visible fields, in field
 * order, and convert each value by its variant type. They report the rows written, the rows
 * dropped at the sheet limit and any error in a Result, and an optional Progress callback stops
 * them early by returning false. ListaExcelbe2 and ListaCSVbe propose a file name, ask for the
 * path, run a writer, optionally under a progress window, and report the outcome to the user.
 */
#include "core/listexport.h"

#include "core/aktctx.h"
#include "core/appdirs.h"
#include "core/controls/frmprocbar.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/emptydate.h"
#include "core/utils.h"
#include "platform/cp1250.h"
#include "platform/sheet/workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPointer>

namespace ListExport
{

namespace
{

// A spreadsheet cell holds at most this many characters.
constexpr int kMaxCellText = 32767;
// The date that stands for "no date".

const QLocale& numberLocale()
{
    // Built once. OmitGroupSeparator keeps thousands separators out of numbers, so 1234567.5 comes
    // out as digits with the locale's decimal comma only.
    static const QLocale l = [] {
        QLocale x(QLocale::Hungarian, QLocale::Hungary);
        x.setNumberOptions(QLocale::OmitGroupSeparator);
        return x;
    }();
    return l;
}

// Both writers use this list for the titles and for the values, so the header and data columns
// line up.
QStringList visibleFields(const Dataset& ds)
{
    QStringList out;
    for (const QString& f : ds.fieldNames())
        if (ds.isVisible(f))
            out << f;
    return out;
}

QDate dateOf(const QVariant& v)
{
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    // emptyDate() becomes an invalid date, which both writers turn into an empty cell or field.
    return d == emptyDate() ? QDate() : d;
}

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}


// Only trailing spaces go: "ab  " becomes "ab", while leading spaces and trailing tabs stay.
QString trimRight(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    s.truncate(n);
    return s;
}

// Null and binary values give empty text. Dates use the yyyy.MM.dd pattern. Doubles keep up to 15
// significant digits, so 0.1 gives "0,1". Integers and other types fall to the default case and
// are trimmed on the right.
QString csvValue(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (isDate(v)) {
        const QDate d = dateOf(v);
        return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numberLocale().toString(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return {};
    default:
        return trimRight(v.toString());
    }
}

void writeCell(sheet::Worksheet* ws, int row, int col, const QVariant& v)
{
    // A null value leaves the cell empty rather than writing an empty string.
    if (v.isNull())
        return;
    if (isDate(v)) {
        const QDate d = dateOf(v);
        if (d.isValid())
            ws->writeDate(row, col, d);
        return;
    }
    if (isNumberValue(v)) {
        ws->writeNumber(row, col, v.toDouble());
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        ws->writeBoolean(row, col, v.toBool());
        return;
    case QMetaType::QByteArray: // pictures and other binary data have no cell form
        return;
    case QMetaType::QTime:
        ws->writeString(row, col, v.toTime().toString(QStringLiteral("hh:mm:ss")));
        return;
    default:
        // Longer text is cut to the cell limit.
        ws->writeString(row, col, v.toString().left(kMaxCellText));
        return;
    }
}

// Runs the window messages now and then (user input waits, so nothing can change the
// dataset under the export) and steps the progress window.
struct ProgressWindow {
    // The maximum is at least 1, so an empty dataset still gets a valid range. The first
    // processEvents makes the bar appear before the first row is written.
    ProgressWindow(QWidget* parent, int count, const QString& label, const Dataset& ds)
        : bar(new TfrmProcbar(parent)), guard(&ds)
    {
        bar->PbMax = std::max(count, 1);
        bar->PbMin = 0;
        bar->PbPosition = 0;
        if (!label.isEmpty())
            bar->Label1->setText(label);
        bar->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        clock.start();
    }
    ~ProgressWindow()
    {
        if (bar)
            bar->close();
    }
    bool step()
    {
        if (bar)
            bar->StepIt();
        // Events run at most once every 40 ms, which keeps the per-row cost low on large datasets.
        if (clock.elapsed() >= 40) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            clock.restart();
        }
        // The export stops as soon as the dataset object is destroyed, because the QPointer guard
        // then becomes null.
        return !guard.isNull();
    }
    QPointer<TfrmProcbar> bar;
    QPointer<const Dataset> guard;
    QElapsedTimer clock;
};

int remainingRows(const Dataset& ds)
{
    // A negative current row counts as 0: with 100 rows and the current row at 40, the export
    // covers 60 rows.
    return ds.rowCount() - std::max(ds.currentRow(), 0);
}

} // namespace

QString csvField(const QString& value)
{
    // Quoting is used only for values containing a semicolon, a quote, CR or LF. Inner quotes are
    // doubled, so a"b;c becomes "a""b;c".
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"')) &&
        !value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n')))
        return value;
    QString q = value;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Only the first ampersand goes: "&List" becomes "List", and any later ampersand stays.
QString removeFirstAmpersand(const QString& text)
{
    QString s = text;
    const int i = s.indexOf(QLatin1Char('&'));
    if (i >= 0)
        s.remove(i, 1);
    return s;
}

QString versionLine()
{
    // The first two characters of the version text are dropped, and the executable's modification
    // time stands in as the build date.
    const QString version = QStringLiteral(ZB_VERSION_TEXT);
    const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    return QStringLiteral("v") + version.mid(2) + QStringLiteral(" - ") +
           built.toString(QStringLiteral("yyyy.MM.dd.")) + QStringLiteral(")");
}

QString timeStamp(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyyMMdd_hhmmss"));
}

Result writeXlsx(const QString& path, const Dataset& ds, const ExcelHeader* header,
                 const Progress& progress)
{
    Result res;
    QElapsedTimer clock;
    clock.start();
    sheet::Workbook wb(path);
    sheet::Worksheet* ws = wb.addWorksheet(QString::fromUtf8(kSheetName));
    if (!ws) {
        res.ok = false;
        res.error = wb.errorString();
        return res;
    }
    // With a header, row 0 holds the product name and the version line. Label rows start at row 2,
    // with their values in column 3, followed by the run-time row. With login on and a filter row,
    // labels fill rows 2 to 5, the run time goes in row 6 and the titles in row 7. Without those
    // two rows the run time is in row 4, and rows 5 and 6 stay blank. Without a header, the titles
    // are in row 0 and the data starts at row 1.
    int titleRow = 0;
    int runTimeRow = -1;
    if (header) {
        ws->writeString(0, 0, QStringLiteral("Zembolite"));
        ws->writeString(0, 3, header->versionLine);
        QList<QPair<QString, QString>> rows;
        if (header->loginOn)
            rows.append({QStringLiteral("Felhasználó"), header->loginName});
        rows.append({QStringLiteral("Lista megnevezése"), header->listName});
        if (header->filterRowAlways || !header->filterDescription.isEmpty())
            rows.append({QStringLiteral("Lekérdezés szűkítése"), header->filterDescription});
        rows.append({QStringLiteral("Lista elkészítési ideje"),
                     header->made.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"))});
        int r = 2;
        for (const auto& [label, value] : rows) {
            ws->writeString(r, 0, label);
            if (!value.isEmpty())
                ws->writeString(r, 3, value);
            ++r;
        }
        ws->writeString(r, 0, QStringLiteral("Lekérdezés futási ideje"));
        runTimeRow = r;
        titleRow = 7;
    }
    const QStringList fields = visibleFields(ds);
    // Holds the dataset index of each visible field, so the row loop reads values by index instead
    // of by name.
    QVector<int> columns;
    for (int c = 0; c < fields.size(); ++c) {
        ws->writeString(titleRow, c, ds.displayLabel(fields[c]));
        columns << ds.fieldIndex(fields[c]);
    }
    int row = titleRow + 1;
    for (int r = std::max(ds.currentRow(), 0); r < ds.rowCount(); ++r) {
        // Rows from the sheet limit on are not written. dropped counts all rows left from r to the
        // end. With the titles in row 7, at most kMaxRows - 8 data rows fit.
        if (row >= sheet::kMaxRows) {
            res.dropped = ds.rowCount() - r;
            break;
        }
        for (int c = 0; c < columns.size(); ++c)
            writeCell(ws, row, c, ds.value(r, columns[c]));
        ++row;
        ++res.rows;
        // The callback runs after the row is written and counted, so a stop keeps every row
        // written so far.
        if (progress && !progress())
            break;
    }
    // The time covers the whole export up to this point, in seconds with Hungarian number
    // formatting.
    if (runTimeRow >= 0)
        ws->writeString(runTimeRow, 3,
                        QLocale(QLocale::Hungarian).toString(clock.elapsed() / 1000.0, 'g', 7) +
                            QStringLiteral(" s."));
    // written tells ListaExcelbe2 whether a file exists to open, even when ok is false.
    res.written = wb.close();
    res.ok = wb.ok();
    res.error = wb.errorString();
    return res;
}

Result writeCsv(const QString& path, const Dataset& ds, bool withHeader, const Progress& progress)
{
    Result res;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        res.ok = false;
        res.error = f.errorString();
        return res;
    }
    // From here the file exists, already truncated, even if a later write fails.
    res.written = true;
    const QStringList fields = visibleFields(ds);
    QVector<int> columns;
    for (const QString& field : fields)
        columns << ds.fieldIndex(field);
    QByteArray buffer;
    // After a failed write, res.ok is false. The row loop's condition and the final flush both
    // check it.
    const auto flush = [&] {
        if (f.write(buffer) != buffer.size()) {
            res.ok = false;
            res.error = f.errorString();
        }
        buffer.clear();
        return res.ok;
    };
    const auto addLine = [&](const QString& line) {
        buffer += Cp1250::encode(line);
        buffer += "\r\n";
        // Lines collect in a byte buffer encoded as Cp1250 with CRLF endings. Once the buffer
        // reaches 64 KiB it is written out, and the outcome of that write is returned.
        return buffer.size() < (1 << 16) || flush();
    };
    if (withHeader) {
        QString line;
        for (const QString& field : fields)
            line += csvField(ds.displayLabel(field)) + QLatin1Char(';');
        addLine(line);
    }
    for (int r = std::max(ds.currentRow(), 0); r < ds.rowCount() && res.ok; ++r) {
        QString line;
        for (int c : columns)
            line += csvField(csvValue(ds.value(r, c))) + QLatin1Char(';');
        if (!addLine(line))
            break;
        ++res.rows;
        if (progress && !progress())
            break;
    }
    if (res.ok)
        flush();
    // QFile::flush passes Qt's own buffer to the system, where a disk-full error can still appear.
    if (res.ok && !f.flush()) {
        res.ok = false;
        res.error = f.errorString();
    }
    f.close();
    return res;
}

QString safeFilePart(QString s)
{
    // Characters that Windows does not allow in file names, and control characters, become
    // underscores: "a/b:c" gives "a_b_c".
    static const QString bad = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : s)
        if (bad.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    return s;
}

QString askWorkbookPath(QWidget* parent, const QString& proposedName, const QString& tempStem,
                        bool* temporary)
{
    if (temporary)
        *temporary = false;
    QString path = Dialogs::getSaveFileName(parent, QStringLiteral("El kívánja MENTENI?"),
                                            QDir::home().filePath(proposedName),
                                            QStringLiteral("Excel tábla (*.xlsx)"));
    if (!path.isEmpty()) {
        // "x.xls" becomes "x.xlsx", and a name without the extension, "x", becomes "x.xlsx".
        if (path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
            path += QLatin1Char('x');
        else if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
            path += QStringLiteral(".xlsx");
        return path;
    }
    // Not saved where the user chose: the workbook is still made and shown, from a new file
    // of the user's own folder of written documents.
    const QString own = AppDirs::newDocument(tempStem, QStringLiteral(".xlsx"));
    if (temporary)
        *temporary = !own.isEmpty();
    return own;
}

void ListaExcelbe2(QWidget* parent, const Dataset& ds, const QString& listName, bool withHeader,
                   const QString& filterDescription, const ExcelOptions& options)
{
    ExcelHeader h;
    h.loginOn = JogKellBe;
    h.loginName = AktLoginNev;
    h.listName = removeFirstAmpersand(listName);
    h.filterDescription = filterDescription;
    h.versionLine = versionLine();
    h.made = QDateTime::currentDateTime();
    // With subtitleRowOnlyWhenGiven set, the filter row appears only when a filter description is
    // given.
    h.filterRowAlways = !options.subtitleRowOnlyWhenGiven;

    // The proposed name and the fallback stem use the same h.made, so both carry the same time
    // stamp.
    const QString proposed = QStringLiteral("ZL-") + timeStamp(h.made) + QLatin1Char('-') +
                             safeFilePart(AktLoginNev) + QLatin1Char('-') +
                             QString::number(AktThazId) + QStringLiteral(".xlsx");
    const QString path =
        askWorkbookPath(parent, proposed, QStringLiteral("ZL-") + timeStamp(h.made));
    if (path.isEmpty()) {
        Dialogs::error(parent, QStringLiteral("Hiba az excel tábla létrehozásában/írásában"));
        return;
    }

    Result res;
    if (options.progressWindow) {
        // The bar lives only for this branch, so its destructor closes it before any error or
        // warning box opens.
        ProgressWindow bar(parent, remainingRows(ds), QString(), ds);
        res = writeXlsx(path, ds, withHeader ? &h : nullptr, [&bar] { return bar.step(); });
    } else {
        res = writeXlsx(path, ds, withHeader ? &h : nullptr);
    }
    // An error is shown, yet a file that was written is still opened below.
    if (!res.ok)
        Dialogs::error(parent, QStringLiteral("Hiba az excel tábla létrehozásában/írásában"));
    if (!res.written)
        return;
    if (res.dropped > 0)
        Dialogs::warning(parent, QStringLiteral("Egy munkalapon legfeljebb %1 sor fér el: a lista "
                                                "utolsó %2 sora kimaradt a táblából.")
                                     .arg(sheet::kMaxRows)
                                     .arg(res.dropped));
    sheet::openForUser(path);
}

void ListaCSVbe(QWidget* parent, const Dataset& ds, bool withHeader)
{
    const QString proposed = QStringLiteral("ZL-") + timeStamp() + QLatin1Char('-') +
                             QString::number(AktThazId) + QStringLiteral(".csv");
    const QString path = Dialogs::getSaveFileName(parent, QStringLiteral("Fálj neve"),
                                                  QDir::home().filePath(proposed),
                                                  QStringLiteral("CSV files (*.csv *.CSV)"));
    // Cancelling ends silently. Unlike the workbook, the CSV has no fallback file.
    if (path.isEmpty())
        return;
    Result res;
    {
        // The block closes the progress window before the error box appears.
        ProgressWindow bar(parent, remainingRows(ds), QStringLiteral("Fájl irás készültségi fok"),
                           ds);
        res = writeCsv(path, ds, withHeader, [&bar] { return bar.step(); });
    }
    if (!res.ok)
        Dialogs::error(parent, QStringLiteral("Hiba a fájl létrehozásában/írásában"));
}

} // namespace ListExport
