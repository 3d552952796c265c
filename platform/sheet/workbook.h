#pragma once

#include "platform/desktopopen.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The spreadsheet layer: real .xlsx files written with libxlsxwriter. It offers what the
// program asks of a spreadsheet (cells, formats, widths, formulas, protection, page setup).
// Rows and columns are 0-based; the file is written when the workbook is closed.
namespace sheet
{

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxCols = 16384;

enum class HAlign { General, Left, Center, Right, Fill, Justify, CenterAcross };
enum class VAlign { Default, Top, Center, Bottom };
enum class Border { None, Thin, Medium, Thick, Dashed, Dotted, Double, Hair };

// A cell format described by value. Workbook::format() turns it into a handle; equal
// descriptions share one handle.
struct Format {
    QString fontName;
    double fontSize = 0; // points; 0 keeps the default (Calibri 11)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor fontColor;  // invalid: automatic
    QColor background; // invalid: none (a solid fill otherwise)
    QString numFormat; // as Excel writes it: "0.00", "yyyy.mm.dd", "@"
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Default;
    bool wrap = false;
    Border border = Border::None; // all four sides
    QColor borderColor;
    bool locked = true; // matters only on a protected sheet

    bool operator==(const Format&) const = default;
    QString key() const;
};

// The colours of the spreadsheet's classic 56-colour palette by index (1 black, 2 white,
// 3 red, 15 grey 25 %, 37 pale blue ...); an invalid colour for other indexes.
QColor paletteColor(int index);

// An input check of a cell range. Lengths and numbers lie between minimum and maximum; a
// date must come after `after`; a list offers the cells of `listSource` (a range formula such
// as "=$AD$10001:$AD$10003") or the texts of `listValues`.
struct Validation
{
    enum Kind { TextLength, WholeNumber, Decimal, Date, List };
    enum Alert { Stop, Warning, Information };
    Kind kind = List;
    double minimum = 0;
    double maximum = 0;
    QDate after;
    QString listSource;
    QStringList listValues;
    Alert alert = Stop;
    bool showInput = true;
    bool showError = true;
    QString inputTitle;
    QString inputMessage;
    QString errorTitle;
    QString errorMessage;
};

class Workbook;

// Opaque handle of a format of one workbook; a null handle is the default format.
class FormatRef
{
public:
    FormatRef() = default;
    bool isNull() const { return m_p == nullptr; }

private:
    friend class Workbook;
    friend class Worksheet;
    explicit FormatRef(void* p) : m_p(p) {}
    void* m_p = nullptr;
};

struct PageSetup {
    bool landscape = false;
    int paper = 0;          // Excel paper code: 9 = A4; 0 keeps the printer default
    double marginLeft = -1; // inches; negative keeps the default
    double marginRight = -1;
    double marginTop = -1;
    double marginBottom = -1;
    int fitWidth = 0; // fit to pages wide/tall; 0 and 0 leave scaling alone
    int fitHeight = 0;
    int repeatFirstRow = -1; // rows printed on every page; -1 none
    int repeatLastRow = -1;
    QString header; // Excel's header/footer codes ("&P" page, "&N" pages ...)
    QString footer;
};

class Worksheet
{
public:
    QString name() const { return m_name; }

    // Each write returns false (and records the error in the workbook) when the cell lies
    // outside the sheet or the value cannot be stored (text over 32,767 characters).
    bool writeString(int row, int col, const QString& text, FormatRef f = {});
    bool writeNumber(int row, int col, double value, FormatRef f = {});
    // A real date cell; without a format it is shown as "yyyy.mm.dd". A null date leaves
    // the cell blank.
    bool writeDate(int row, int col, const QDate& date, FormatRef f = {});
    // Formula in Excel's English syntax with a leading '=' ("=SUM(A1:A9)").
    bool writeFormula(int row, int col, const QString& formula, FormatRef f = {});
    bool writeBoolean(int row, int col, bool value, FormatRef f = {});
    // An empty cell that carries a format (a blank without a format writes nothing).
    bool writeBlank(int row, int col, FormatRef f);

    // Width in Excel's character units; a format applies to the whole columns.
    bool setColumnWidth(int firstCol, int lastCol, double width, FormatRef f = {});
    bool setRowHeight(int row, double points, FormatRef f = {});
    void freezePanes(int row, int col);
    // Locks the sheet (an empty password protects without one). Excel's protection is not
    // security: it only keeps users from changing cells by accident.
    void protect(const QString& password = {});
    void setPageSetup(const PageSetup& setup);

    bool addValidation(int firstRow, int firstCol, int lastRow, int lastCol,
                       const Validation& v);
    // A format applied where the formula (English syntax, "=MOD(ROW(),2)=0") is true.
    bool addConditionalFormat(int firstRow, int firstCol, int lastRow, int lastCol,
                              const QString& formula, FormatRef f);
    bool hideColumns(int firstCol, int lastCol);
    // Hidden one by one: LibreOffice loses the rows that hold data when a file hides
    // "all unused rows" (zeroHeight) and it saves it again.
    bool hideRows(int firstRow, int lastRow);
    // The cell selected when the file is opened.
    void selectCell(int row, int col);

private:
    friend class Workbook;
    Worksheet(Workbook* wb, void* ws, const QString& name) : m_wb(wb), m_ws(ws), m_name(name) {}
    bool check(int err, int row, int col);
    Workbook* m_wb;
    void* m_ws;
    QString m_name;
    QByteArray m_password;
};

class Workbook
{
public:
    explicit Workbook(const QString& path);
    ~Workbook(); // closes an open workbook; errors are then lost: call close() yourself
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    QString path() const { return m_path; }
    // Sheet names must be unique, at most 31 characters and without []:*?/\.
    Worksheet* addWorksheet(const QString& name = {});
    FormatRef format(const Format& f);
    // Locks the workbook's structure (sheets cannot be added, removed or renamed). Like the
    // sheet protection, a guard against slips, not security.
    void protectStructure(const QString& password = {});

    // Writes the file; false when it could not be written. A write that failed earlier
    // leaves its cell out and shows in ok() and errorString().
    bool close();
    bool ok() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }

private:
    friend class Worksheet;
    void fail(const QString& what);
    FormatRef dateFormat();
    bool writeStructureProtection();

    QString m_path;
    bool m_protectStructure = false;
    QString m_structurePassword;
    void* m_wb = nullptr;
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    QHash<QString, void*> m_formats;
    FormatRef m_date;
    QString m_error;
};

// Opens a written file in the desktop's spreadsheet program (QDesktopServices). Tests
// replace the opener so that nothing is started.
void openForUser(const QString& path);
// A hook that returns false stands for a desktop without a program for the file.
void setOpenForUserHook(OpenHook hook);

} // namespace sheet
