#pragma once

#include "platform/report/pagemodel.h"
#include "platform/report/reportdata.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

// A banded report defined in code. Lengths are millimetres, font sizes points. A report is
// built once (bands, items, groups, hooks), then prepare() runs it over its data source and
// returns the finished pages (PreparedReport), which the preview, the printer and the
// exports take. Hooks are plain C++ callbacks: no text is ever evaluated as an expression,
// so values from the database only ever print as values.
//
// Order of bands on a page: page header, title (first page), column header, repeated group
// headers (these two at the top of every column), then the body (group headers, detail with its children and sub-details, group
// footers, summary); the page footer stands at the bottom of every page.
//
//     class TRptPelda : public Report {           // a list form
//         Dataset ds; DatasetReportSource src{&ds};
//     public:
//         TRptPelda() {
//             setDataSource(&src);
//             page().setA4(true);                    // landscape
//             ReportBand& ph = pageHeader(20);
//             ph.system(217, 0, 60, 5, SysData::PageNumber, "Oldal: ").alignRight();
//             ReportGroup& g = addGroup("ALBID");    // or addGroup([](auto& c) {...})
//             g.footer(6).sum(150, 0, 40, 5, "TFT", ",0 Ft").alignRight();
//             detail(5).field(0, 0, 80, 5, "NEV");
//             summary(6).sum(150, 0, 40, 5, "TFT", ",0 Ft").alignRight().setBold();
//         }
//     };
//     ReportFrame::useContextMargins(rpt); ReportFrame::printSequence(rpt, owner);

class Report;
class ReportBand;
class ReportGroup;
class ReportSubDetail;

// What hooks and computed items see while a band prints.
class ReportContext
{
public:
    Report* report = nullptr;
    const ReportDataSource* source = nullptr; // the rows of the band's level
    int row = -1;                             // -1: no row (title of an empty report...)
    int page = 0;                             // 1-based
    int detailCount = 0;                      // detail rows of the level printed so far
    const ReportContext* master = nullptr;    // the master row of a sub-detail

    QVariant value(const QString& field) const;
    QString text(const QString& field) const; // the source's display text
    double number(const QString& field) const;
    int recordNo() const { return row + 1; }
};

using ReportValueFn = std::function<QVariant(const ReportContext&)>;
using ReportNumberFn = std::function<double(const ReportContext&)>;
using ReportBoolFn = std::function<bool(const ReportContext&)>;
// Before-print: false leaves the band (and its children) out this time.
using ReportBeforeHook = std::function<bool(ReportContext&)>;
using ReportAfterHook = std::function<void(ReportContext&)>;

enum class SysData { PageNumber, Date, Time, DateTime, Title, RecordNumber, DetailCount };

// Which rows a sum item adds up. Auto: a group footer or header its group, a sub-detail's
// header or footer its run, the summary the whole report, the page footer the page, any
// other band the running total of every row printed before it ("Áthozat" in a column header,
// "Átvitel" with Running in a page footer).
enum class SumScope { Auto, Group, Report, Page, Running };

class ReportItem
{
public:
    enum Kind { Label, Field, Computed, System, Sum, Line, Rect, Check, RichText };

    Kind kind() const { return m_kind; }

    ReportItem& setFont(const PageFont& f);
    ReportItem& setFontSize(double pt);
    ReportItem& setBold(bool on = true);
    ReportItem& setItalic(bool on = true);
    ReportItem& setUnderline(bool on = true);
    ReportItem& setAlignment(Qt::Alignment a);
    ReportItem& alignRight() { return setAlignment(Qt::AlignRight); }
    ReportItem& alignCenter() { return setAlignment(Qt::AlignHCenter); }
    ReportItem& setColor(const QColor& c);
    ReportItem& setBackground(const QColor& c);
    // Sides: PageItem::FrameLeft | FrameTop...
    ReportItem& setFrame(int sides, double width = 0.2);
    ReportItem& setPen(double width, Qt::PenStyle style = Qt::SolidLine);
    ReportItem& setMask(const QString& mask);
    // Breaks the text into lines at the box's width; line breaks in the text always count.
    ReportItem& setWordWrap(bool on = true);
    // The band grows so that every line shows (a long rich text flows over pages).
    ReportItem& setStretch(bool on = true);
    // The box takes the text's width (growing away from its alignment side) instead of
    // cutting the text at the box.
    ReportItem& setAutoSize(bool on = true);
    ReportItem& setVisible(bool on);
    // Text printed before system data ("Oldal: ").
    ReportItem& setPrefix(const QString& prefix);
    ReportItem& setScope(SumScope scope);
    // The detail band whose rows a sum adds up (default: the detail of the band's level).
    ReportItem& sumOver(ReportBand& detail);

    // A label's caption; code may change it before or while the report prints.
    void setText(const QString& text) { m_text = text; }
    const QString& text() const { return m_text; }
    bool isVisible() const { return m_visible; }
    void setGeometry(const QRectF& mm) { m_rect = mm; }
    QRectF geometry() const { return m_rect; }
    const PageFont& font() const { return m_font; }
    // The running value of a sum item in its scope (for hooks).
    double sumValue() const;

private:
    friend class ReportBand;
    friend class ReportEngine;
    ReportItem(Kind kind, ReportBand* band, const QRectF& rect);

    Kind m_kind;
    ReportBand* m_band;
    QRectF m_rect;
    PageFont m_font;
    Qt::Alignment m_align = Qt::AlignLeft;
    QColor m_color = Qt::black;
    QColor m_background;
    int m_frame = 0;
    double m_penWidth = 0.2;
    Qt::PenStyle m_penStyle = Qt::SolidLine;
    QString m_mask;
    bool m_wrap = false;
    bool m_stretch = false;
    bool m_autoSize = false;
    bool m_visible = true;
    QString m_text;  // label caption, system data prefix
    QString m_field; // field of Field, Sum, Check, RichText
    ReportValueFn m_fn;
    ReportNumberFn m_numberFn;
    ReportBoolFn m_boolFn;
    SysData m_sys = SysData::PageNumber;
    SumScope m_scope = SumScope::Auto;
    ReportBand* m_over = nullptr;
    double m_acc[4] = {0, 0, 0, 0}; // Group, Report, Page, Running
    int m_slot = 3;                  // the accumulator the item prints
};

class ReportBand
{
public:
    enum Type { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary,
                PageFooter, SubHeader, SubDetailBand, SubFooter, Child };

    ~ReportBand();
    Type type() const { return m_type; }
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    // Printed at the bottom of the page (above the page footer), or of the column on a page
    // of columns; the next column or page when it is already filled below that place.
    void setAlignToBottom(bool on) { m_alignBottom = on; }
    // Font of the items added from now on.
    void setFont(const PageFont& f) { m_font = f; }
    const PageFont& font() const { return m_font; }

    ReportItem& label(double x, double y, double w, double h, const QString& text);
    ReportItem& field(double x, double y, double w, double h, const QString& field,
                      const QString& mask = {});
    ReportItem& computed(double x, double y, double w, double h, ReportValueFn fn,
                         const QString& mask = {});
    ReportItem& system(double x, double y, double w, double h, SysData what,
                       const QString& prefix = {});
    ReportItem& sum(double x, double y, double w, double h, const QString& field,
                    const QString& mask = {});
    ReportItem& sum(double x, double y, double w, double h, ReportNumberFn fn,
                    const QString& mask = {});
    ReportItem& line(double x1, double y1, double x2, double y2, double width = 0.2);
    ReportItem& rect(double x, double y, double w, double h, double width = 0.2);
    ReportItem& check(double x, double y, double w, double h, const QString& field);
    ReportItem& check(double x, double y, double w, double h, ReportBoolFn fn);
    // HTML, plain text or RTF ("{\rtf...") from a field or a callback.
    ReportItem& richText(double x, double y, double w, double h, const QString& field);
    ReportItem& richText(double x, double y, double w, double h, ReportValueFn fn);

    // A band printed right after this one whenever this one prints.
    ReportBand& addChild(double height);

    void onBeforePrint(ReportBeforeHook hook) { m_before.push_back(std::move(hook)); }
    void onAfterPrint(ReportAfterHook hook) { m_after.push_back(std::move(hook)); }

    const std::vector<std::unique_ptr<ReportItem>>& items() const { return m_items; }

private:
    friend class Report;
    friend class ReportGroup;
    friend class ReportSubDetail;
    friend class ReportEngine;
    friend class ReportItem;
    ReportBand(Type type, Report* report, ReportBand* parent = nullptr);
    ReportItem& add(ReportItem::Kind kind, double x, double y, double w, double h);
    const ReportBand* root() const { return m_parent ? m_parent->root() : this; }

    Type m_type;
    Report* m_report;
    ReportBand* m_parent;
    ReportGroup* m_group = nullptr;
    ReportSubDetail* m_sub = nullptr;
    double m_height = 0;
    bool m_enabled = true;
    bool m_alignBottom = false;
    PageFont m_font;
    std::vector<std::unique_ptr<ReportItem>> m_items;
    std::vector<std::unique_ptr<ReportBand>> m_children;
    std::vector<ReportBeforeHook> m_before;
    std::vector<ReportAfterHook> m_after;
};

// A level of grouping: its header prints before the first row of every run of equal keys,
// its footer after the last.
class ReportGroup
{
public:
    ~ReportGroup();
    void setKey(const QString& field);
    void setKey(ReportValueFn key);
    ReportBand& header(double height = -1);
    ReportBand& footer(double height = -1);
    // Every group starts on a new page (unless the page holds nothing but its top bands).
    void setNewPage(bool on) { m_newPage = on; }
    // Every group starts in the next column of a page of columns (a new page after the
    // last column), unless the column holds nothing but its top bands.
    void setNewColumn(bool on) { m_newColumn = on; }
    // The header prints again at the top of a page (or column) the group continues on.
    void setRepeatHeader(bool on) { m_repeatHeader = on; }
    // The header goes to a new page when the first detail row would not fit under it.
    void setKeepWithDetail(bool on) { m_keepWithDetail = on; }
    // A disabled group breaks nothing and prints nothing.
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }

private:
    friend class Report;
    friend class ReportEngine;
    explicit ReportGroup(Report* report) : m_report(report) {}

    Report* m_report;
    QString m_keyField;
    ReportValueFn m_key;
    std::unique_ptr<ReportBand> m_header;
    std::unique_ptr<ReportBand> m_footer;
    bool m_newPage = false;
    bool m_newColumn = false;
    bool m_repeatHeader = false;
    bool m_keepWithDetail = false;
    bool m_enabled = true;
};

// Rows of a child dataset printed under every master row: those whose link fields equal
// the master's, or all rows of the source after onMasterRow() has re-read it.
class ReportSubDetail
{
public:
    ~ReportSubDetail();
    void setSource(ReportDataSource* source) { m_source = source; }
    ReportDataSource* source() const { return m_source; }
    void setLink(const QStringList& masterFields, const QStringList& childFields);
    void onMasterRow(std::function<void(const ReportContext& master)> hook)
    {
        m_onMaster = std::move(hook);
    }
    ReportBand& header(double height = -1);
    ReportBand& detail(double height = -1);
    ReportBand& footer(double height = -1);
    // Header and footer print even when the master row has no child rows.
    void setPrintIfEmpty(bool on) { m_printIfEmpty = on; }
    void setEnabled(bool on) { m_enabled = on; }

private:
    friend class Report;
    friend class ReportEngine;
    explicit ReportSubDetail(Report* report) : m_report(report) {}

    Report* m_report;
    ReportDataSource* m_source = nullptr;
    QStringList m_masterFields;
    QStringList m_childFields;
    std::function<void(const ReportContext&)> m_onMaster;
    std::unique_ptr<ReportBand> m_header;
    std::unique_ptr<ReportBand> m_detail;
    std::unique_ptr<ReportBand> m_footer;
    bool m_printIfEmpty = false;
    bool m_enabled = true;
};

// Paper and margins (mm). Width and height are the paper's as it stands in portrait.
struct ReportPageSetup
{
    double paperWidth = 210;
    double paperHeight = 297;
    bool landscape = false;
    double left = 10;
    double top = 10;
    double right = 10;
    double bottom = 10;

    void setA4(bool landscapeOn = false);
    void setCustom(double width, double height, bool landscapeOn = false);
    // The page as it stands (landscape: wider than high).
    QSizeF size() const;
    double contentWidth() const { return size().width() - left - right; }
};

class Report
{
public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    ReportPageSetup& page() { return m_page; }
    const ReportPageSetup& page() const { return m_page; }
    void setTitle(const QString& t) { m_title = t; }
    const QString& title() const { return m_title; }
    void setDataSource(ReportDataSource* s) { m_source = s; }
    ReportDataSource* dataSource() const { return m_source; }
    // Without rows the report makes no page, unless this is set.
    void setPrintIfEmpty(bool on) { m_printIfEmpty = on; }
    void setFirstPageHeader(bool on) { m_firstPageHeader = on; }
    void setLastPageFooter(bool on) { m_lastPageFooter = on; }
    // The moment the report is made (system data Date and Time); now when not set.
    void setPrintDate(const QDateTime& dt) { m_printDate = dt; }
    // Font of the bands created from now on.
    void setFont(const PageFont& f) { m_font = f; }
    const PageFont& font() const { return m_font; }
    // Pages of columns: the column header, groups, detail and summary run down `count`
    // columns side by side, `spacing` mm apart, each column with its own column header and
    // bottom; page header, title and page footer span the page. Band items are placed from
    // the column's left edge.
    void setColumns(int count, double spacing = 0);
    int columns() const { return m_columns; }
    double columnWidth() const;

    // The bands; created on first use, height set when given.
    ReportBand& titleBand(double height = -1);
    ReportBand& pageHeader(double height = -1);
    ReportBand& columnHeader(double height = -1);
    ReportBand& detail(double height = -1);
    ReportBand& summary(double height = -1);
    ReportBand& pageFooter(double height = -1);

    // Groups nest in the order they are added: the first is the outermost.
    ReportGroup& addGroup(const QString& keyField);
    ReportGroup& addGroup(ReportValueFn key);
    ReportSubDetail& addSubDetail(ReportDataSource* source = nullptr);

    // Runs whenever the report starts building pages (margins of the working context...).
    void onBeforePrint(std::function<void(Report&)> hook) { m_before.push_back(std::move(hook)); }
    void onStartPage(std::function<void(int page)> hook) { m_startPage.push_back(std::move(hook)); }
    // Each finished page, as it becomes available.
    void onPageReady(std::function<void(int page)> hook) { m_pageReady.push_back(std::move(hook)); }

    std::shared_ptr<PreparedReport> prepare();
    // While preparing: the page being built.
    int pageNumber() const { return m_pageNumber; }

private:
    friend class ReportEngine;
    ReportBand& band(std::unique_ptr<ReportBand>& slot, ReportBand::Type type, double height);

    ReportPageSetup m_page;
    QString m_title;
    ReportDataSource* m_source = nullptr;
    bool m_printIfEmpty = false;
    bool m_firstPageHeader = true;
    bool m_lastPageFooter = true;
    QDateTime m_printDate;
    PageFont m_font;
    int m_columns = 1;
    double m_columnSpacing = 0;
    std::unique_ptr<ReportBand> m_title_;
    std::unique_ptr<ReportBand> m_pageHeader;
    std::unique_ptr<ReportBand> m_columnHeader;
    std::unique_ptr<ReportBand> m_detail;
    std::unique_ptr<ReportBand> m_summary;
    std::unique_ptr<ReportBand> m_pageFooter;
    std::vector<std::unique_ptr<ReportGroup>> m_groups;
    std::vector<std::unique_ptr<ReportSubDetail>> m_subs;
    std::vector<std::function<void(Report&)>> m_before;
    std::vector<std::function<void(int)>> m_startPage;
    std::vector<std::function<void(int)>> m_pageReady;
    int m_pageNumber = 0;
};
