/*
 * Writes .xlsx files through libxlsxwriter, which lxw() loads once at run time and resolves name
 * by name. Workbook owns the library's workbook handle and its Worksheet wrappers, creates one
 * library format for each distinct Format key, and keeps the first error any call reports.
 * Worksheet methods pass straight to the library and report failing codes together with their cell
 * position. close writes the file. When structure protection was requested, close then reopens the
 * written package and inserts the protection element, so protectStructure has to be called before
 * close.
 */
#include "platform/sheet/workbook.h"

#include "platform/desktopopen.h"
#include "platform/doc/package.h"
#include "platform/sheet/lxwapi.h"

#include <dlfcn.h>

namespace sheet
{

const Lxw& lxw()
{
    // The lambda runs once. A failed load is kept as well, so every later call returns the same
    // error without loading again.
    static const Lxw api = [] {
        Lxw a;
        void* h = nullptr;
        // The versioned name is tried first, then the plain one. RTLD_NOW resolves every symbol at
        // load time, and RTLD_LOCAL keeps the library's symbols out of the global namespace.
        for (const char* so : {"libxlsxwriter.so.4", "libxlsxwriter.so"})
            if ((h = dlopen(so, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND)))
                break;
        if (!h) {
            a.error = QStringLiteral("A libxlsxwriter könyvtár nem tölthető be: %1")
                          .arg(QString::fromLocal8Bit(dlerror()));
            return a;
        }
// Every listed function is looked up, but only the first missing one is named. So a table with any
// null entry always carries an error.
#define ZB_LXW_RESOLVE(name)                                                                       \
    a.name = reinterpret_cast<decltype(a.name)>(dlsym(h, #name));                                  \
    if (!a.name && a.error.isEmpty())                                                              \
        a.error = QStringLiteral("Hiányzó libxlsxwriter függvény: ") + QStringLiteral(#name);
        ZB_LXW_FUNCTIONS(ZB_LXW_RESOLVE)
#undef ZB_LXW_RESOLVE
        return a;
    }();
    return api;
}

namespace
{

// Handles are kept as void*; these casts give them back their library types.
lxw_workbook* lwb(void* p)
{
    return static_cast<lxw_workbook*>(p);
}
lxw_worksheet* lws(void* p)
{
    return static_cast<lxw_worksheet*>(p);
}
lxw_format* lfm(void* p)
{
    return static_cast<lxw_format*>(p);
}

lxw_color_t rgb(const QColor& c)
{
    // The alpha byte of QRgb is masked off, leaving 0xRRGGBB.
    return lxw_color_t(c.rgb() & 0xFFFFFF);
}

// Each enum value has a case. The return after the switch covers values outside the enum.
uint8_t borderStyle(Border b)
{
    switch (b) {
    case Border::None:
        return LXW_BORDER_NONE;
    case Border::Thin:
        return LXW_BORDER_THIN;
    case Border::Medium:
        return LXW_BORDER_MEDIUM;
    case Border::Thick:
        return LXW_BORDER_THICK;
    case Border::Dashed:
        return LXW_BORDER_DASHED;
    case Border::Dotted:
        return LXW_BORDER_DOTTED;
    case Border::Double:
        return LXW_BORDER_DOUBLE;
    case Border::Hair:
        return LXW_BORDER_HAIR;
    }
    return LXW_BORDER_NONE;
}

uint8_t hAlign(HAlign a)
{
    switch (a) {
    case HAlign::General:
        return LXW_ALIGN_NONE;
    case HAlign::Left:
        return LXW_ALIGN_LEFT;
    case HAlign::Center:
        return LXW_ALIGN_CENTER;
    case HAlign::Right:
        return LXW_ALIGN_RIGHT;
    case HAlign::Fill:
        return LXW_ALIGN_FILL;
    case HAlign::Justify:
        return LXW_ALIGN_JUSTIFY;
    case HAlign::CenterAcross:
        return LXW_ALIGN_CENTER_ACROSS;
    }
    return LXW_ALIGN_NONE;
}

uint8_t vAlign(VAlign a)
{
    switch (a) {
    case VAlign::Default:
        return LXW_ALIGN_NONE;
    case VAlign::Top:
        return LXW_ALIGN_VERTICAL_TOP;
    case VAlign::Center:
        return LXW_ALIGN_VERTICAL_CENTER;
    case VAlign::Bottom:
        return LXW_ALIGN_VERTICAL_BOTTOM;
    }
    return LXW_ALIGN_NONE;
}

// Excel's legacy 16-bit password verifier, as the protection elements carry it.
QString passwordHash(const QString& password)
{
    const QByteArray pw = password.toLatin1();
    quint16 hash = 0;
    for (int i = 0; i < pw.size(); ++i) {
        // Each byte is shifted left by its 1-based position, and the bits past 15 are folded back
        // into the low 15. For 'a' (0x61) at i=0, letter is 0xC2 and nothing wraps.
        quint32 letter = quint32(quint8(pw[i])) << (i + 1);
        letter = (letter & 0x7fff) | ((letter & (0x7fffu << 15)) >> 15);
        hash ^= quint16(letter);
    }
    hash ^= quint16(pw.size());
    hash ^= 0xCE4B;
    // The result is uppercase hex with no leading zeros.
    return QString::number(hash, 16).toUpper();
}

lxw_datetime lxwDate(const QDate& d)
{
    return lxw_datetime{d.year(), d.month(), d.day(), 0, 0, 0.0};
}

DesktopOpener& opener()
{
    // One opener serves the whole program, so openForUser and setOpenForUserHook reach the same
    // object.
    static DesktopOpener o;
    return o;
}

} // namespace

QColor paletteColor(int index)
{
    static const unsigned kPalette[56] = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
        0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
        0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
        0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
        0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
        0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
    // Indexes run from 1 to 56; any other index gives an invalid QColor.
    if (index < 1 || index > 56)
        return {};
    return QColor::fromRgb(QRgb(kPalette[index - 1]));
}

QString Format::key() const
{
    // An invalid colour gives an empty field, so "no colour" differs from black, which gives "0".
    const auto col = [](const QColor& c) {
        return c.isValid() ? QString::number(c.rgb() & 0xFFFFFF, 16) : QString();
    };
    // The key lists every attribute that format() applies, so equal keys map to one library
    // format.
    return QStringList{fontName,
                       QString::number(fontSize),
                       QString::number(bold),
                       QString::number(italic),
                       QString::number(underline),
                       col(fontColor),
                       col(background),
                       numFormat,
                       QString::number(int(hAlign)),
                       QString::number(int(vAlign)),
                       QString::number(wrap),
                       QString::number(int(border)),
                       col(borderColor),
                       QString::number(locked)}
        .join(QChar(0x1F));
}

Workbook::Workbook(const QString& path) : m_path(path)
{
    // When the library is missing, m_wb stays null and every later call returns early.
    if (!lxw().error.isEmpty()) {
        fail(lxw().error);
        return;
    }
    // The library receives the path as UTF-8. The file itself is written when the workbook is
    // closed.
    m_wb = lxw().workbook_new(path.toUtf8().constData());
    if (!m_wb)
        fail(QStringLiteral("A munkafüzet nem hozható létre: %1").arg(path));
}

Workbook::~Workbook()
{
    // A workbook that was never closed is closed here, and the result of that close is lost.
    if (m_wb)
        lxw().workbook_close(lwb(m_wb));
}

void Workbook::fail(const QString& what)
{
    // The first error is kept and later ones are dropped.
    if (m_error.isEmpty())
        m_error = what;
}

Worksheet* Workbook::addWorksheet(const QString& name)
{
    if (!m_wb)
        return nullptr;
    const QByteArray n = name.toUtf8();
    // An empty name skips validation and lets the library pick the default name, which is read
    // back from ws->name.
    if (!name.isEmpty()) {
        const lxw_error err = lxw().workbook_validate_sheet_name(lwb(m_wb), n.constData());
        if (err != LXW_NO_ERROR) {
            fail(QString::fromUtf8(lxw().lxw_strerror(err)) + QStringLiteral(": ") + name);
            return nullptr;
        }
    }
    lxw_worksheet* ws =
        lxw().workbook_add_worksheet(lwb(m_wb), name.isEmpty() ? nullptr : n.constData());
    if (!ws) {
        fail(QStringLiteral("A munkalap nem hozható létre: %1").arg(name));
        return nullptr;
    }
    const QString actual = name.isEmpty() ? QString::fromUtf8(ws->name) : name;
    // m_sheets owns the Worksheet, so the returned pointer lives as long as the Workbook.
    m_sheets.push_back(std::unique_ptr<Worksheet>(new Worksheet(this, ws, actual)));
    return m_sheets.back().get();
}

FormatRef Workbook::format(const Format& f)
{
    if (!m_wb)
        return {};
    const QString k = f.key();
    // Asking twice for the same Format returns the same handle, so two identical header styles
    // share one library format.
    if (void* p = m_formats.value(k))
        return FormatRef(p);
    // Only attributes that differ from the defaults are set, so a default Format adds a format
    // with nothing set.
    lxw_format* x = lxw().workbook_add_format(lwb(m_wb));
    if (!f.fontName.isEmpty())
        lxw().format_set_font_name(x, f.fontName.toUtf8().constData());
    if (f.fontSize > 0)
        lxw().format_set_font_size(x, f.fontSize);
    if (f.bold)
        lxw().format_set_bold(x);
    if (f.italic)
        lxw().format_set_italic(x);
    if (f.underline)
        lxw().format_set_underline(x, LXW_UNDERLINE_SINGLE);
    if (f.fontColor.isValid())
        lxw().format_set_font_color(x, rgb(f.fontColor));
    if (f.background.isValid()) {
        lxw().format_set_pattern(x, LXW_PATTERN_SOLID);
        lxw().format_set_bg_color(x, rgb(f.background));
    }
    if (!f.numFormat.isEmpty())
        lxw().format_set_num_format(x, f.numFormat.toUtf8().constData());
    // format_set_align takes both horizontal and vertical values, one call each.
    if (f.hAlign != HAlign::General)
        lxw().format_set_align(x, hAlign(f.hAlign));
    if (f.vAlign != VAlign::Default)
        lxw().format_set_align(x, vAlign(f.vAlign));
    if (f.wrap)
        lxw().format_set_text_wrap(x);
    if (f.border != Border::None) {
        lxw().format_set_border(x, borderStyle(f.border));
        // A border colour is applied only together with a border style.
        if (f.borderColor.isValid())
            lxw().format_set_border_color(x, rgb(f.borderColor));
    }
    // Cells stay locked unless this call unlocks them.
    if (!f.locked)
        lxw().format_set_unlocked(x);
    m_formats.insert(k, x);
    return FormatRef(x);
}

FormatRef Workbook::dateFormat()
{
    // The format is created on first use and then reused, so every date written with no format
    // shares the one yyyy.mm.dd format.
    if (m_date.isNull()) {
        Format f;
        f.numFormat = QStringLiteral("yyyy.mm.dd");
        m_date = format(f);
    }
    return m_date;
}

void Workbook::protectStructure(const QString& password)
{
    m_protectStructure = true;
    m_structurePassword = password;
}

// The writer knows no workbook protection: the element goes into the written workbook part,
// where the schema wants it (before the sheet views).
bool Workbook::writeStructureProtection()
{
    doc::Package pkg;
    const QString part = QStringLiteral("xl/workbook.xml");
    if (!pkg.open(m_path)) {
        fail(pkg.errorString());
        return false;
    }
    QByteArray xml = pkg.part(part);
    QByteArray el = "<workbookProtection";
    if (!m_structurePassword.isEmpty())
        el += " workbookPassword=\"" + passwordHash(m_structurePassword).toLatin1() + '"';
    el += " lockStructure=\"1\"/>";
    // The element goes before bookViews, or before sheets when there is no bookViews. When neither
    // is found, nothing is saved.
    int at = xml.indexOf("<bookViews");
    if (at < 0)
        at = xml.indexOf("<sheets");
    if (at < 0) {
        fail(QStringLiteral("A munkafüzet nem védhető: %1").arg(m_path));
        return false;
    }
    xml.insert(at, el);
    pkg.setPart(part, xml);
    if (!pkg.save(m_path)) {
        fail(pkg.errorString());
        return false;
    }
    return true;
}

bool Workbook::close()
{
    if (!m_wb)
        return false;
    const lxw_error err = lxw().workbook_close(lwb(m_wb));
    // The handle is cleared before the result is checked, so the destructor never closes it a
    // second time.
    m_wb = nullptr;
    if (err == LXW_NO_ERROR)
        return !m_protectStructure || writeStructureProtection();
    fail(QString::fromUtf8(lxw().lxw_strerror(err)) + QStringLiteral(": ") + m_path);
    return false;
}

bool Worksheet::check(int err, int row, int col)
{
    // err is the library's lxw_error code. Messages number rows and columns from 1, so row 0,
    // column 2 reads as "1. sor, 3. oszlop".
    if (err == LXW_NO_ERROR)
        return true;
    m_wb->fail(QStringLiteral("%1 (%2. sor, %3. oszlop)")
                   .arg(QString::fromUtf8(lxw().lxw_strerror(lxw_error(err))))
                   .arg(row + 1)
                   .arg(col + 1));
    return false;
}

bool Worksheet::writeString(int row, int col, const QString& text, FormatRef f)
{
    return check(
        lxw().worksheet_write_string(lws(m_ws), row, col, text.toUtf8().constData(), lfm(f.m_p)),
        row, col);
}

bool Worksheet::writeNumber(int row, int col, double value, FormatRef f)
{
    return check(lxw().worksheet_write_number(lws(m_ws), row, col, value, lfm(f.m_p)), row, col);
}

bool Worksheet::writeDate(int row, int col, const QDate& date, FormatRef f)
{
    // A null format falls back to the shared date format. An invalid date writes a blank cell that
    // still carries this format.
    if (f.isNull())
        f = m_wb->dateFormat();
    if (!date.isValid())
        return writeBlank(row, col, f);
    // The time of day is zero, so the stored serial is a whole day.
    lxw_datetime dt{date.year(), date.month(), date.day(), 0, 0, 0.0};
    return check(lxw().worksheet_write_datetime(lws(m_ws), row, col, &dt, lfm(f.m_p)), row, col);
}

bool Worksheet::writeFormula(int row, int col, const QString& formula, FormatRef f)
{
    return check(lxw().worksheet_write_formula(lws(m_ws), row, col, formula.toUtf8().constData(),
                                               lfm(f.m_p)),
                 row, col);
}

bool Worksheet::writeBoolean(int row, int col, bool value, FormatRef f)
{
    return check(lxw().worksheet_write_boolean(lws(m_ws), row, col, value, lfm(f.m_p)), row, col);
}

bool Worksheet::writeBlank(int row, int col, FormatRef f)
{
    return check(lxw().worksheet_write_blank(lws(m_ws), row, col, lfm(f.m_p)), row, col);
}

bool Worksheet::setColumnWidth(int firstCol, int lastCol, double width, FormatRef f)
{
    // Column errors report row 0, which the message shows as 1.
    return check(lxw().worksheet_set_column(lws(m_ws), firstCol, lastCol, width, lfm(f.m_p)), 0,
                 firstCol);
}

bool Worksheet::setRowHeight(int row, double points, FormatRef f)
{
    return check(lxw().worksheet_set_row(lws(m_ws), row, points, lfm(f.m_p)), row, 0);
}

void Worksheet::freezePanes(int row, int col)
{
    lxw().worksheet_freeze_panes(lws(m_ws), row, col);
}

void Worksheet::protect(const QString& password)
{
    // The library keeps only a hash of the password; the text is copied for the call.
    m_password = password.toUtf8();
    // An empty password protects the sheet without a password.
    lxw().worksheet_protect(lws(m_ws), password.isEmpty() ? nullptr : m_password.constData(),
                            nullptr);
}

void Worksheet::setPageSetup(const PageSetup& s)
{
    lxw_worksheet* ws = lws(m_ws);
    // Orientation is always set, portrait when landscape is false.
    if (s.landscape)
        lxw().worksheet_set_landscape(ws);
    else
        lxw().worksheet_set_portrait(ws);
    // A paper value of zero or less keeps the library's default paper.
    if (s.paper > 0)
        lxw().worksheet_set_paper(ws, uint8_t(s.paper));
    lxw().worksheet_set_margins(ws, s.marginLeft, s.marginRight, s.marginTop, s.marginBottom);
    // Fitting applies when either count is positive. A 0 in the other count leaves that direction
    // unlimited.
    if (s.fitWidth > 0 || s.fitHeight > 0)
        lxw().worksheet_fit_to_pages(ws, uint16_t(s.fitWidth), uint16_t(s.fitHeight));
    // When repeatLastRow is smaller than repeatFirstRow it is raised to it, so a single repeated
    // row needs only the first value.
    if (s.repeatFirstRow >= 0)
        check(lxw().worksheet_repeat_rows(ws, s.repeatFirstRow,
                                          std::max(s.repeatFirstRow, s.repeatLastRow)),
              s.repeatFirstRow, 0);
    if (!s.header.isEmpty())
        check(lxw().worksheet_set_header(ws, s.header.toUtf8().constData()), 0, 0);
    if (!s.footer.isEmpty())
        check(lxw().worksheet_set_footer(ws, s.footer.toUtf8().constData()), 0, 0);
}

bool Worksheet::addValidation(int firstRow, int firstCol, int lastRow, int lastCol,
                              const Validation& v)
{
    // dv starts zeroed, so fields left unset keep their zero defaults. Every string it points to
    // (source, values, the titles and messages) is a local that lives until the call returns.
    lxw_data_validation dv{};
    QByteArray source = v.listSource.toUtf8();
    std::vector<QByteArray> values;
    std::vector<char*> valuePtrs;
    switch (v.kind) {
    case Validation::TextLength:
    case Validation::WholeNumber:
    case Validation::Decimal:
        dv.validate = v.kind == Validation::TextLength    ? LXW_VALIDATION_TYPE_LENGTH
                      : v.kind == Validation::WholeNumber ? LXW_VALIDATION_TYPE_INTEGER
                                                          : LXW_VALIDATION_TYPE_DECIMAL;
        // The three number-like kinds accept values between minimum and maximum. For TextLength
        // these bounds are lengths.
        dv.criteria = LXW_VALIDATION_CRITERIA_BETWEEN;
        dv.minimum_number = v.minimum;
        dv.maximum_number = v.maximum;
        break;
    case Validation::Date:
        dv.validate = LXW_VALIDATION_TYPE_DATE;
        // A date must come strictly after v.after.
        dv.criteria = LXW_VALIDATION_CRITERIA_GREATER_THAN;
        dv.value_datetime = lxwDate(v.after);
        break;
    case Validation::List:
        // A non-empty listSource takes precedence over listValues and is passed as a formula.
        if (!v.listSource.isEmpty()) {
            dv.validate = LXW_VALIDATION_TYPE_LIST_FORMULA;
            dv.value_formula = source.data();
        } else {
            dv.validate = LXW_VALIDATION_TYPE_LIST;
            for (const QString& s : v.listValues)
                values.push_back(s.toUtf8());
            // values is filled completely before any pointer is taken, so no later growth can move
            // the bytes the pointers read. The pointer list ends with a null entry.
            for (QByteArray& b : values)
                valuePtrs.push_back(b.data());
            valuePtrs.push_back(nullptr);
            dv.value_list = valuePtrs.data();
        }
        break;
    }
    // Any alert other than Stop or Warning maps to Information.
    dv.error_type = v.alert == Validation::Stop      ? LXW_VALIDATION_ERROR_TYPE_STOP
                    : v.alert == Validation::Warning ? LXW_VALIDATION_ERROR_TYPE_WARNING
                                                     : LXW_VALIDATION_ERROR_TYPE_INFORMATION;
    dv.show_input = v.showInput ? LXW_VALIDATION_ON : LXW_VALIDATION_OFF;
    dv.show_error = v.showError ? LXW_VALIDATION_ON : LXW_VALIDATION_OFF;
    QByteArray inTitle = v.inputTitle.toUtf8(), inMsg = v.inputMessage.toUtf8();
    QByteArray errTitle = v.errorTitle.toUtf8(), errMsg = v.errorMessage.toUtf8();
    // An empty text leaves its pointer null.
    if (!inTitle.isEmpty())
        dv.input_title = inTitle.data();
    if (!inMsg.isEmpty())
        dv.input_message = inMsg.data();
    if (!errTitle.isEmpty())
        dv.error_title = errTitle.data();
    if (!errMsg.isEmpty())
        dv.error_message = errMsg.data();
    return check(
        lxw().worksheet_data_validation_range(lws(m_ws), firstRow, firstCol, lastRow, lastCol, &dv),
        firstRow, firstCol);
}

bool Worksheet::addConditionalFormat(int firstRow, int firstCol, int lastRow, int lastCol,
                                     const QString& formula, FormatRef f)
{
    QByteArray text = formula.toUtf8();
    lxw_conditional_format cf{};
    // The format applies to the cells of the range for which the formula is true.
    cf.type = LXW_CONDITIONAL_TYPE_FORMULA;
    cf.value_string = text.data();
    cf.format = lfm(f.m_p);
    return check(lxw().worksheet_conditional_format_range(lws(m_ws), firstRow, firstCol, lastRow,
                                                          lastCol, &cf),
                 firstRow, firstCol);
}

bool Worksheet::hideColumns(int firstCol, int lastCol)
{
    lxw_row_col_options o{};
    o.hidden = 1;
    // Columns are hidden at the default width and with no format.
    return check(lxw().worksheet_set_column_opt(lws(m_ws), firstCol, lastCol, LXW_DEF_COL_WIDTH,
                                                nullptr, &o),
                 0, firstCol);
}

bool Worksheet::hideRows(int firstRow, int lastRow)
{
    lxw_row_col_options o{};
    o.hidden = 1;
    // Each row takes its own call. The first failure stops the loop, and the rows before it stay
    // hidden.
    for (int r = firstRow; r <= lastRow; ++r)
        if (!check(lxw().worksheet_set_row_opt(lws(m_ws), r, LXW_DEF_ROW_HEIGHT, nullptr, &o), r,
                   0))
            return false;
    return true;
}

void Worksheet::selectCell(int row, int col)
{
    // The selection is a one-cell range from (row, col) to itself.
    lxw().worksheet_set_selection(lws(m_ws), row, col, row, col);
}

// Both functions go through the single object returned by opener().
void openForUser(const QString& path)
{
    opener().open(path);
}

void setOpenForUserHook(OpenHook hook)
{
    opener().setHook(std::move(hook));
}

} // namespace sheet
