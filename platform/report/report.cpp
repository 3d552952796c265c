/*
 * Builds report definitions and turns them into finished pages. Report owns bands (title, page
 * header, column header, detail, summary, page footer), groups with header and footer bands, and
 * sub-details with bands of their own; bands own their items and child bands through unique_ptr,
 * and setters return references for chaining. prepare() runs a ReportEngine, which walks the data
 * source row by row and prints group footers and headers when keys change. It lays each band's
 * items out in millimetres at the current height and moves to the next column or page when a band
 * does not fit above the page footer. Detail values are added into sum items, and the output is a
 * PreparedReport of PageItems.
 */
#include "platform/report/report.h"

#include "platform/report/numberformat.h"
#include "platform/report/richtext.h"
#include "platform/report/textmetrics.h"

#include <QHash>
#include <algorithm>

// ---------------------------------------------------------------------------------------
// Definition objects

QVariant ReportContext::value(const QString& field) const
{
    // Without a source, or with row -1 (a sub-detail without rows), every field reads as an
    // invalid QVariant.
    return source && row >= 0 ? source->value(row, field) : QVariant();
}

QString ReportContext::text(const QString& field) const
{
    return source && row >= 0 ? source->displayText(row, field) : QString();
}

double ReportContext::number(const QString& field) const
{
    // Values that do not convert read as 0.
    return value(field).toDouble();
}

// The item copies its band's font when it is created; later changes to the band's font do not
// reach it.
ReportItem::ReportItem(Kind kind, ReportBand* band, const QRectF& rect)
    : m_kind(kind), m_band(band), m_rect(rect), m_font(band->font())
{
}

ReportItem& ReportItem::setFont(const PageFont& f)
{
    m_font = f;
    return *this;
}

ReportItem& ReportItem::setFontSize(double pt)
{
    m_font.size = pt;
    return *this;
}

ReportItem& ReportItem::setBold(bool on)
{
    m_font.bold = on;
    return *this;
}

ReportItem& ReportItem::setItalic(bool on)
{
    m_font.italic = on;
    return *this;
}

ReportItem& ReportItem::setUnderline(bool on)
{
    m_font.underline = on;
    return *this;
}

ReportItem& ReportItem::setAlignment(Qt::Alignment a)
{
    // Only the horizontal bits are kept, since page items carry only a horizontal alignment.
    m_align = a & Qt::AlignHorizontal_Mask;
    return *this;
}

ReportItem& ReportItem::setColor(const QColor& c)
{
    m_color = c;
    return *this;
}

ReportItem& ReportItem::setBackground(const QColor& c)
{
    m_background = c;
    return *this;
}

ReportItem& ReportItem::setFrame(int sides, double width)
{
    // The width is the item's single pen width, the same one setPen sets.
    m_frame = sides;
    m_penWidth = width;
    return *this;
}

ReportItem& ReportItem::setPen(double width, Qt::PenStyle style)
{
    m_penWidth = width;
    m_penStyle = style;
    return *this;
}

ReportItem& ReportItem::setMask(const QString& mask)
{
    m_mask = mask;
    return *this;
}

ReportItem& ReportItem::setWordWrap(bool on)
{
    m_wrap = on;
    return *this;
}

ReportItem& ReportItem::setStretch(bool on)
{
    m_stretch = on;
    return *this;
}

ReportItem& ReportItem::setAutoSize(bool on)
{
    m_autoSize = on;
    return *this;
}

ReportItem& ReportItem::setVisible(bool on)
{
    m_visible = on;
    return *this;
}

ReportItem& ReportItem::setPrefix(const QString& prefix)
{
    // The prefix is stored as the item's text, which System items put before their value.
    m_text = prefix;
    return *this;
}

ReportItem& ReportItem::setScope(SumScope scope)
{
    m_scope = scope;
    return *this;
}

ReportItem& ReportItem::sumOver(ReportBand& detail)
{
    // The detail band whose rows feed this sum. When it is unset, collectSums picks the main
    // detail band or the sub-detail's detail band.
    m_over = &detail;
    return *this;
}

double ReportItem::sumValue() const
{
    // Reads the slot that collectSums chose for the item's scope.
    return m_acc[m_slot];
}

ReportBand::ReportBand(Type type, Report* report, ReportBand* parent)
    : m_type(type), m_report(report), m_parent(parent),
      m_font(parent ? parent->font() : report->font())
{
    if (parent) {
        m_group = parent->m_group;
        m_sub = parent->m_sub;
    }
}

ReportBand::~ReportBand() = default;

ReportItem& ReportBand::add(ReportItem::Kind kind, double x, double y, double w, double h)
{
    // Items are held by unique_ptr, so references returned earlier stay valid as more items are
    // added.
    m_items.push_back(std::unique_ptr<ReportItem>(new ReportItem(kind, this, QRectF(x, y, w, h))));
    return *m_items.back();
}

ReportItem& ReportBand::label(double x, double y, double w, double h, const QString& text)
{
    ReportItem& it = add(ReportItem::Label, x, y, w, h);
    it.m_text = text;
    return it;
}

ReportItem& ReportBand::field(double x, double y, double w, double h, const QString& field,
                              const QString& mask)
{
    ReportItem& it = add(ReportItem::Field, x, y, w, h);
    it.m_field = field;
    it.m_mask = mask;
    return it;
}

ReportItem& ReportBand::computed(double x, double y, double w, double h, ReportValueFn fn,
                                 const QString& mask)
{
    ReportItem& it = add(ReportItem::Computed, x, y, w, h);
    it.m_fn = std::move(fn);
    it.m_mask = mask;
    return it;
}

ReportItem& ReportBand::system(double x, double y, double w, double h, SysData what,
                               const QString& prefix)
{
    ReportItem& it = add(ReportItem::System, x, y, w, h);
    it.m_sys = what;
    it.m_text = prefix;
    return it;
}

ReportItem& ReportBand::sum(double x, double y, double w, double h, const QString& field,
                            const QString& mask)
{
    ReportItem& it = add(ReportItem::Sum, x, y, w, h);
    it.m_field = field;
    it.m_mask = mask;
    return it;
}

ReportItem& ReportBand::sum(double x, double y, double w, double h, ReportNumberFn fn,
                            const QString& mask)
{
    ReportItem& it = add(ReportItem::Sum, x, y, w, h);
    it.m_numberFn = std::move(fn);
    it.m_mask = mask;
    return it;
}

ReportItem& ReportBand::line(double x1, double y1, double x2, double y2, double width)
{
    // Stored as a start point and a signed extent, e.g. line(0, 5, 100, 5) gives rect 0,5 100x0,
    // which is drawn from topLeft to bottomRight.
    ReportItem& it = add(ReportItem::Line, x1, y1, x2 - x1, y2 - y1);
    it.m_penWidth = width;
    return it;
}

ReportItem& ReportBand::rect(double x, double y, double w, double h, double width)
{
    ReportItem& it = add(ReportItem::Rect, x, y, w, h);
    it.m_penWidth = width;
    return it;
}

ReportItem& ReportBand::check(double x, double y, double w, double h, const QString& field)
{
    ReportItem& it = add(ReportItem::Check, x, y, w, h);
    it.m_field = field;
    return it;
}

ReportItem& ReportBand::check(double x, double y, double w, double h, ReportBoolFn fn)
{
    ReportItem& it = add(ReportItem::Check, x, y, w, h);
    it.m_boolFn = std::move(fn);
    return it;
}

ReportItem& ReportBand::richText(double x, double y, double w, double h, const QString& field)
{
    ReportItem& it = add(ReportItem::RichText, x, y, w, h);
    it.m_field = field;
    return it;
}

ReportItem& ReportBand::richText(double x, double y, double w, double h, ReportValueFn fn)
{
    ReportItem& it = add(ReportItem::RichText, x, y, w, h);
    it.m_fn = std::move(fn);
    return it;
}

ReportBand& ReportBand::addChild(double height)
{
    m_children.push_back(std::unique_ptr<ReportBand>(new ReportBand(Child, m_report, this)));
    m_children.back()->m_height = height;
    return *m_children.back();
}

ReportGroup::~ReportGroup() = default;

void ReportGroup::setKey(const QString& field)
{
    m_keyField = field;
    // A key field replaces any key function, and groupKey prefers the function when one is set.
    m_key = nullptr;
}

void ReportGroup::setKey(ReportValueFn key)
{
    m_keyField.clear();
    m_key = std::move(key);
}

ReportBand& ReportGroup::header(double height)
{
    // Created on the first call; a negative height keeps the current one, so header() with no
    // argument just returns the band.
    if (!m_header) {
        m_header.reset(new ReportBand(ReportBand::GroupHeader, m_report));
        m_header->m_group = this;
    }
    if (height >= 0)
        m_header->m_height = height;
    return *m_header;
}

ReportBand& ReportGroup::footer(double height)
{
    if (!m_footer) {
        m_footer.reset(new ReportBand(ReportBand::GroupFooter, m_report));
        m_footer->m_group = this;
    }
    if (height >= 0)
        m_footer->m_height = height;
    return *m_footer;
}

ReportSubDetail::~ReportSubDetail() = default;

void ReportSubDetail::setLink(const QStringList& masterFields, const QStringList& childFields)
{
    m_masterFields = masterFields;
    m_childFields = childFields;
}

ReportBand& ReportSubDetail::header(double height)
{
    if (!m_header) {
        m_header.reset(new ReportBand(ReportBand::SubHeader, m_report));
        m_header->m_sub = this;
    }
    if (height >= 0)
        m_header->m_height = height;
    return *m_header;
}

ReportBand& ReportSubDetail::detail(double height)
{
    if (!m_detail) {
        m_detail.reset(new ReportBand(ReportBand::SubDetailBand, m_report));
        m_detail->m_sub = this;
    }
    if (height >= 0)
        m_detail->m_height = height;
    return *m_detail;
}

ReportBand& ReportSubDetail::footer(double height)
{
    if (!m_footer) {
        m_footer.reset(new ReportBand(ReportBand::SubFooter, m_report));
        m_footer->m_sub = this;
    }
    if (height >= 0)
        m_footer->m_height = height;
    return *m_footer;
}

void ReportPageSetup::setA4(bool landscapeOn)
{
    setCustom(210, 297, landscapeOn);
}

void ReportPageSetup::setCustom(double width, double height, bool landscapeOn)
{
    paperWidth = width;
    paperHeight = height;
    landscape = landscapeOn;
}

QSizeF ReportPageSetup::size() const
{
    // Landscape swaps the paper's sides, e.g. A4 gives 297 x 210.
    return landscape ? QSizeF(paperHeight, paperWidth) : QSizeF(paperWidth, paperHeight);
}

Report::Report() = default;
Report::~Report() = default;

void Report::setColumns(int count, double spacing)
{
    // At least one column and no negative spacing.
    m_columns = std::max(1, count);
    m_columnSpacing = std::max(0.0, spacing);
}

double Report::columnWidth() const
{
    // E.g. a content width of 190 with 2 columns and spacing 10 gives 90 mm per column.
    return (m_page.contentWidth() - (m_columns - 1) * m_columnSpacing) / m_columns;
}

ReportBand& Report::band(std::unique_ptr<ReportBand>& slot, ReportBand::Type type, double height)
{
    // Shared by the band accessors: it creates the band on first use, and a negative height keeps
    // the current one.
    if (!slot)
        slot.reset(new ReportBand(type, this));
    if (height >= 0)
        slot->m_height = height;
    return *slot;
}

ReportBand& Report::titleBand(double height)
{
    return band(m_title_, ReportBand::Title, height);
}

ReportBand& Report::pageHeader(double height)
{
    return band(m_pageHeader, ReportBand::PageHeader, height);
}

ReportBand& Report::columnHeader(double height)
{
    return band(m_columnHeader, ReportBand::ColumnHeader, height);
}

ReportBand& Report::detail(double height)
{
    return band(m_detail, ReportBand::Detail, height);
}

ReportBand& Report::summary(double height)
{
    return band(m_summary, ReportBand::Summary, height);
}

ReportBand& Report::pageFooter(double height)
{
    return band(m_pageFooter, ReportBand::PageFooter, height);
}

ReportGroup& Report::addGroup(const QString& keyField)
{
    m_groups.push_back(std::unique_ptr<ReportGroup>(new ReportGroup(this)));
    m_groups.back()->setKey(keyField);
    return *m_groups.back();
}

ReportGroup& Report::addGroup(ReportValueFn key)
{
    m_groups.push_back(std::unique_ptr<ReportGroup>(new ReportGroup(this)));
    m_groups.back()->setKey(std::move(key));
    return *m_groups.back();
}

ReportSubDetail& Report::addSubDetail(ReportDataSource* source)
{
    m_subs.push_back(std::unique_ptr<ReportSubDetail>(new ReportSubDetail(this)));
    m_subs.back()->setSource(source);
    return *m_subs.back();
}

// ---------------------------------------------------------------------------------------
// The engine: lays the bands out page by page.

class ReportEngine
{
public:
    explicit ReportEngine(Report& r) : m_r(r) {}
    std::shared_ptr<PreparedReport> run();

private:
    // Indexes into each sum item's m_acc. All four slots add every value, but each is zeroed at a
    // different time: Group when its group or sub-detail starts, Page at each page start, and
    // Report and Running only in collectSums.
    enum Slot { GroupSlot = 0, ReportSlot = 1, PageSlot = 2, RunningSlot = 3 };

    // An item evaluated for one printing of its band, before it is placed: its text lines, its
    // height after stretching, and for rich text its HTML and line bottoms.
    struct Placed
    {
        ReportItem* item;
        QStringList lines;
        double height;             // of the item's box, after stretching
        QString html;              // rich text
        QVector<double> bottoms;   // rich text line bottoms
    };

    void collectSums(ReportBand* b);
    void collectAll();
    void startPage();
    void finishPage(bool last);
    void newPage();
    void startColumn();
    void nextColumn();
    bool printBand(ReportBand* b, ReportContext& ctx, bool pageTop = false);
    double placeItems(ReportBand* b, const ReportContext& ctx, std::vector<Placed>& placed,
                      double y, double height);
    void evaluate(ReportBand* b, const ReportContext& ctx, std::vector<Placed>& placed,
                  double* height);
    QString itemText(const ReportItem& it, const ReportContext& ctx) const;
    void addText(const ReportItem& it, const QRectF& r, const QStringList& lines);
    void accumulate(const ReportBand* detail, const ReportContext& ctx);
    void resetSlot(const std::vector<ReportItem*>& items, int slot);
    void runSubDetail(ReportSubDetail* sd, const ReportContext& master);
    QVariant groupKey(const ReportGroup* g, const ReportContext& ctx) const;
    ReportContext contextAt(int row);

    Report& m_r;
    std::shared_ptr<PreparedReport> m_out;
    // Points into m_out->pages and is set again by each startPage, since appending may move the
    // pages.
    PreparedPage* m_page = nullptr;
    TextMetrics m_tm;
    // Current height on the page in mm, where the next band starts.
    double m_y = 0;
    double m_top = 0;
    // Body bands must end above this line, and the page footer starts on it.
    double m_footerTop = 0;
    double m_footerY = 0;
    double m_colTop = 0; // where the columns of the page begin
    int m_col = 0;
    // True once a body band sits in the current column. Breaks are made only while it is set, so a
    // column is never left empty.
    bool m_body = false;
    int m_detailCount = 0;
    ReportContext m_ctx;
    // Enabled groups, outermost first; m_open records which of them have printed a header and not
    // yet a footer.
    std::vector<ReportGroup*> m_levels;
    std::vector<bool> m_open;
    std::vector<ReportItem*> m_sums;
    QHash<const ReportBand*, std::vector<ReportItem*>> m_sumsOver;
    QHash<const ReportGroup*, std::vector<ReportItem*>> m_groupSums;
    QHash<const ReportSubDetail*, std::vector<ReportItem*>> m_subSums;
    QHash<const void*, quint16> m_fontIndex;
};

std::shared_ptr<PreparedReport> Report::prepare()
{
    ReportEngine engine(*this);
    return engine.run();
}

void ReportEngine::collectSums(ReportBand* b)
{
    if (!b)
        return;
    // Sums in child bands are judged by their top band, so a child of a group footer behaves like
    // the footer itself.
    const ReportBand* root = b->root();
    for (auto& up : b->m_items) {
        ReportItem* it = up.get();
        if (it->m_kind != ReportItem::Sum)
            continue;
        // Every slot starts at 0 for each run.
        std::fill(std::begin(it->m_acc), std::end(it->m_acc), 0.0);
        ReportBand* over = it->m_over;
        if (!over)
            over = root->m_sub ? &root->m_sub->detail() : &m_r.detail();
        m_sumsOver[over].push_back(it);
        m_sums.push_back(it);
        SumScope scope = it->m_scope;
        // Auto scope follows the band: group and sub-detail headers and footers sum per group, the
        // summary sums the report, the page footer sums the page, and any other band keeps a
        // running total.
        if (scope == SumScope::Auto) {
            switch (root->m_type) {
            case ReportBand::GroupHeader:
            case ReportBand::GroupFooter:
            case ReportBand::SubHeader:
            case ReportBand::SubFooter:
                scope = SumScope::Group;
                break;
            case ReportBand::Summary:
                scope = SumScope::Report;
                break;
            case ReportBand::PageFooter:
                scope = SumScope::Page;
                break;
            default:
                scope = SumScope::Running;
                break;
            }
        }
        // Group scope outside a group or sub-detail has nothing to reset it, so it is treated as
        // Report.
        if (scope == SumScope::Group && !root->m_group && !root->m_sub)
            scope = SumScope::Report;
        switch (scope) {
        case SumScope::Group:
            it->m_slot = GroupSlot;
            // Group sums are listed under their group or sub-detail, which zeroes them when it
            // starts.
            if (root->m_group)
                m_groupSums[root->m_group].push_back(it);
            else
                m_subSums[root->m_sub].push_back(it);
            break;
        case SumScope::Report:
            it->m_slot = ReportSlot;
            break;
        case SumScope::Page:
            it->m_slot = PageSlot;
            break;
        default:
            it->m_slot = RunningSlot;
            break;
        }
    }
    for (auto& c : b->m_children)
        collectSums(c.get());
}

void ReportEngine::collectAll()
{
    // run dereferences m_r.m_detail for every row.
    m_r.detail(); // always there, so that rows without a detail band still add up
    for (ReportBand* b : {m_r.m_title_.get(), m_r.m_pageHeader.get(), m_r.m_columnHeader.get(),
                          m_r.m_detail.get(), m_r.m_summary.get(), m_r.m_pageFooter.get()})
        collectSums(b);
    for (auto& g : m_r.m_groups) {
        collectSums(g->m_header.get());
        collectSums(g->m_footer.get());
        // Disabled groups still keep their sums but make no breaks.
        if (g->m_enabled)
            m_levels.push_back(g.get());
    }
    for (auto& s : m_r.m_subs) {
        // Makes sure each sub-detail has a detail band, which runSubDetail uses for every row.
        s->detail();
        collectSums(s->m_header.get());
        collectSums(s->m_detail.get());
        collectSums(s->m_footer.get());
    }
    m_open.assign(m_levels.size(), false);
}

std::shared_ptr<PreparedReport> ReportEngine::run()
{
    // Before-hooks can change the definition before anything is read from it.
    for (auto& h : m_r.m_before)
        h(m_r);
    m_out = std::make_shared<PreparedReport>();
    m_out->title = m_r.m_title;
    m_out->pageSize = m_r.m_page.size();
    m_out->landscape = m_r.m_page.landscape;
    m_out->printer.landscape = m_r.m_page.landscape;
    // The print date is fixed once, so every page shows the same date and time.
    if (!m_r.m_printDate.isValid())
        m_r.m_printDate = QDateTime::currentDateTime();
    m_r.m_pageNumber = 0;
    collectAll();

    const ReportPageSetup& ps = m_r.m_page;
    m_top = ps.top;
    const double bottom = ps.size().height() - ps.bottom;
    const ReportBand* pf = m_r.m_pageFooter.get();
    const double footerH = pf && pf->m_enabled ? pf->m_height : 0;
    // E.g. A4 portrait with a 10 mm bottom margin and a 15 mm footer gives bottom 287 and
    // footerTop 272.
    m_footerTop = bottom - footerH;
    m_footerY = m_footerTop;

    ReportDataSource* src = m_r.m_source;
    const int rows = src ? src->rowCount() : 0;
    m_ctx = ReportContext();
    m_ctx.report = &m_r;
    m_ctx.source = src;
    // An empty source without printIfEmpty gives a report with no pages.
    if (rows == 0 && !m_r.m_printIfEmpty)
        return m_out;

    // The top bands of the first page see the first row, as those of later pages and
    // columns see the row that starts them.
    if (rows > 0)
        contextAt(0);
    startPage();
    std::vector<QVariant> keys(m_levels.size());
    for (int r = 0; r < rows; ++r) {
        ReportContext ctx = contextAt(r);
        // first is the outermost level whose key changed, and every level inside it breaks too;
        // the first row opens all levels.
        size_t first = m_levels.size();
        std::vector<QVariant> now(m_levels.size());
        for (size_t l = 0; l < m_levels.size(); ++l)
            now[l] = groupKey(m_levels[l], ctx);
        if (r == 0) {
            first = 0;
        } else {
            for (size_t l = 0; l < m_levels.size(); ++l)
                if (now[l] != keys[l]) {
                    first = l;
                    break;
                }
        }
        if (r > 0 && first < m_levels.size()) {
            // Footers close from the innermost level outward and see the previous row, which is
            // the last row of their group.
            ReportContext prev = contextAt(r - 1);
            for (size_t l = m_levels.size(); l-- > first;) {
                if (m_levels[l]->m_footer)
                    printBand(m_levels[l]->m_footer.get(), prev);
                m_open[l] = false;
            }
            // contextAt(r - 1) moved the source back one row, so it is moved to the current row
            // again.
            ctx = contextAt(r);
        }
        keys = now;
        for (size_t l = first; l < m_levels.size(); ++l) {
            ReportGroup* g = m_levels[l];
            // Zeroed before the group's first row, so its sums cover only this group's rows.
            resetSlot(m_groupSums.value(g), GroupSlot);
            // Breaks only after a body band was printed, so a group that starts at the top of a
            // page or column does not leave it empty.
            if (g->m_newPage && m_body)
                newPage();
            else if (g->m_newColumn && m_body)
                nextColumn();
            if (g->m_header) {
                // Moves on when the header and one detail row would not both fit above the footer,
                // so a header never stands alone at the bottom.
                if (g->m_keepWithDetail && m_body) {
                    const double need = g->m_header->m_height
                                        + (m_r.m_detail->m_enabled ? m_r.m_detail->m_height : 0);
                    if (m_y + need > m_footerTop + 1e-6)
                        nextColumn();
                }
                printBand(g->m_header.get(), ctx);
            }
            m_open[l] = true;
        }
        ++m_detailCount;
        ctx.detailCount = m_detailCount;
        m_ctx.detailCount = m_detailCount;
        ReportBand* det = m_r.m_detail.get();
        // A disabled detail band still counts and sums its row. An enabled one that a before-hook
        // rejects does neither, and the count is taken back.
        const bool counted = !det->m_enabled || printBand(det, ctx);
        if (counted)
            accumulate(det, ctx);
        else
            m_ctx.detailCount = --m_detailCount;
        // Each sub-detail runs after its master row's detail band.
        for (auto& sd : m_r.m_subs)
            runSubDetail(sd.get(), ctx);
    }
    if (rows > 0) {
        // After the last row, every open group closes from inner to outer with the last row's
        // context.
        ReportContext last = contextAt(rows - 1);
        for (size_t l = m_levels.size(); l-- > 0;) {
            if (m_levels[l]->m_footer)
                printBand(m_levels[l]->m_footer.get(), last);
            m_open[l] = false;
        }
    }
    if (m_r.m_summary) {
        // The summary sees m_ctx, which holds the last row and the final detail count.
        ReportContext c = m_ctx;
        printBand(m_r.m_summary.get(), c);
    }
    // The last page gets its footer only when lastPageFooter is set.
    finishPage(true);
    return m_out;
}

ReportContext ReportEngine::contextAt(int row)
{
    // Moves the source's current row and records row and page in m_ctx. Callers get a copy, so
    // their changes do not reach m_ctx.
    if (m_r.m_source)
        m_r.m_source->setCurrentRow(row);
    m_ctx.row = row;
    m_ctx.page = m_r.m_pageNumber;
    return m_ctx;
}

QVariant ReportEngine::groupKey(const ReportGroup* g, const ReportContext& ctx) const
{
    // A key function wins over the key field.
    if (g->m_key)
        return g->m_key(ctx);
    return ctx.value(g->m_keyField);
}

void ReportEngine::resetSlot(const std::vector<ReportItem*>& items, int slot)
{
    for (ReportItem* it : items)
        it->m_acc[slot] = 0;
}

void ReportEngine::accumulate(const ReportBand* detail, const ReportContext& ctx)
{
    // Only sums that add rows of this band are touched.
    const auto it = m_sumsOver.constFind(detail);
    if (it == m_sumsOver.constEnd())
        return;
    // Sums of several scopes add up the same few fields: each is read once a row.
    struct Read {
        const QString* field;
        double value;
    };
    // Up to 8 distinct fields are cached for this row; any further field is read every time it is
    // needed.
    Read read[8];
    int nread = 0;
    for (ReportItem* s : it.value()) {
        double v = 0;
        // Number functions are called once per sum, with no caching.
        if (s->m_numberFn) {
            v = s->m_numberFn(ctx);
        } else {
            int i = 0;
            while (i < nread && *read[i].field != s->m_field)
                ++i;
            if (i < nread) {
                v = read[i].value;
            } else {
                v = ctx.number(s->m_field);
                if (nread < 8)
                    read[nread++] = {&s->m_field, v};
            }
        }
        // The value goes into all four slots; it is their reset times that make the scopes differ.
        for (double& a : s->m_acc)
            a += v;
    }
}

void ReportEngine::startPage()
{
    // E.g. 120 items on page 1 reserve room for 120 items on page 2.
    const qsizetype lastItems = m_out->pages.isEmpty() ? 0 : m_out->pages.last().items.size();
    m_out->pages.append(PreparedPage());
    m_page = &m_out->pages.last();
    m_page->items.reserve(lastItems); // pages of a list hold about as many items each
    ++m_r.m_pageNumber;
    m_ctx.page = m_r.m_pageNumber;
    m_y = m_top;
    m_col = 0;
    m_body = false;
    // Page sums of every item start over.
    for (ReportItem* s : m_sums)
        s->m_acc[PageSlot] = 0;
    for (auto& h : m_r.m_startPage)
        h(m_r.m_pageNumber);
    ReportContext c = m_ctx;
    // The page header is skipped on page 1 unless firstPageHeader is set, and on page 1 the title
    // follows it.
    if (m_r.m_pageHeader && (m_r.m_pageNumber > 1 || m_r.m_firstPageHeader))
        printBand(m_r.m_pageHeader.get(), c, true);
    if (m_r.m_pageNumber == 1 && m_r.m_title_)
        printBand(m_r.m_title_.get(), c, true);
    // Columns start below the page header and the title, and each column begins with its own
    // headers.
    m_colTop = m_y;
    startColumn();
}

void ReportEngine::startColumn()
{
    ReportContext c = m_ctx;
    // The column header and the repeated headers of open groups are placed with pageTop set, so
    // they never cause a break and leave m_body false.
    if (m_r.m_columnHeader)
        printBand(m_r.m_columnHeader.get(), c, true);
    for (size_t l = 0; l < m_levels.size(); ++l)
        if (m_open[l] && m_levels[l]->m_repeatHeader && m_levels[l]->m_header)
            printBand(m_levels[l]->m_header.get(), c, true);
}

// The body goes on in the next column, or on a new page after the last one.
void ReportEngine::nextColumn()
{
    // In the last column the page is finished and a new one is started, which prints its own
    // headers.
    if (m_col + 1 >= m_r.m_columns) {
        newPage();
        return;
    }
    ++m_col;
    m_y = m_colTop;
    m_body = false;
    startColumn();
}

void ReportEngine::finishPage(bool last)
{
    ReportBand* pf = m_r.m_pageFooter.get();
    if (pf && (!last || m_r.m_lastPageFooter)) {
        // The footer goes to its fixed place at the page bottom, whatever height the body reached.
        m_y = m_footerY;
        ReportContext c = m_ctx;
        printBand(pf, c, true);
    }
    // pageReady hooks run after the footer has been placed.
    for (auto& h : m_r.m_pageReady)
        h(m_r.m_pageNumber);
}

void ReportEngine::newPage()
{
    finishPage(false);
    startPage();
}

void ReportEngine::runSubDetail(ReportSubDetail* sd, const ReportContext& master)
{
    if (!sd->m_enabled)
        return;
    // onMaster runs before the rows are matched.
    if (sd->m_onMaster)
        sd->m_onMaster(master);
    ReportDataSource* src = sd->m_source;
    QVector<int> rows;
    if (src) {
        const int n = src->rowCount();
        for (int r = 0; r < n; ++r) {
            bool match = true;
            // A row matches when each child field equals the master field at the same position;
            // with no link fields, every row matches.
            for (int i = 0; i < sd->m_masterFields.size() && match; ++i)
                match = src->value(r, sd->m_childFields.value(i)) == master.value(sd->m_masterFields[i]);
            if (match)
                rows << r;
        }
    }
    if (rows.isEmpty() && !sd->m_printIfEmpty)
        return;
    // Group-scope sums of this sub-detail start at 0 for each master row.
    resetSlot(m_subSums.value(sd), GroupSlot);
    ReportContext ctx;
    ctx.report = &m_r;
    ctx.source = src;
    ctx.master = &master;
    // Moves the sub source and ctx to a row; -1 leaves the source where it is and makes fields
    // read empty.
    auto at = [&](int r) {
        if (src && r >= 0)
            src->setCurrentRow(r);
        ctx.row = r;
        ctx.page = m_r.m_pageNumber;
    };
    // The header sees the first matching row, and the footer below sees the last.
    at(rows.isEmpty() ? -1 : rows.first());
    if (sd->m_header)
        printBand(sd->m_header.get(), ctx);
    int count = 0;
    for (int r : rows) {
        at(r);
        ctx.detailCount = ++count;
        ReportBand* det = sd->m_detail.get();
        // As with the main detail, a row that a before-hook rejects is neither counted nor summed.
        if (!det->m_enabled || printBand(det, ctx))
            accumulate(det, ctx);
        else
            --count;
    }
    at(rows.isEmpty() ? -1 : rows.last());
    if (sd->m_footer)
        printBand(sd->m_footer.get(), ctx);
    // The main source is put back on the master row for the bands that follow.
    if (m_r.m_source)
        m_r.m_source->setCurrentRow(master.row);
}

QString ReportEngine::itemText(const ReportItem& it, const ReportContext& ctx) const
{
    switch (it.m_kind) {
    case ReportItem::Label:
        return it.m_text;
    case ReportItem::Field:
        // With a mask, the raw value is formatted; without one, the source's own display text is
        // used.
        if (!it.m_mask.isEmpty())
            return NumberFormat::formatValue(ctx.value(it.m_field), it.m_mask);
        return ctx.text(it.m_field);
    case ReportItem::Computed: {
        const QVariant v = it.m_fn ? it.m_fn(ctx) : QVariant();
        return it.m_mask.isEmpty() ? NumberFormat::defaultText(v)
                                   : NumberFormat::formatValue(v, it.m_mask);
    }
    case ReportItem::Sum: {
        // E.g. a Page-scope sum reads slot 2, which is zeroed at each page start.
        const double v = it.m_acc[it.m_slot];
        return it.m_mask.isEmpty() ? NumberFormat::defaultText(v)
                                   : NumberFormat::formatFloat(it.m_mask, v);
    }
    case ReportItem::System: {
        const QDateTime& dt = m_r.m_printDate;
        QVariant v;
        switch (it.m_sys) {
        case SysData::PageNumber:
            v = m_r.m_pageNumber;
            break;
        case SysData::Date:
            v = dt.date().toString(QStringLiteral("yyyy.MM.dd"));
            break;
        case SysData::Time:
            v = dt.time().toString(QStringLiteral("hh:mm:ss"));
            break;
        case SysData::DateTime:
            v = dt.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
            break;
        case SysData::Title:
            v = m_r.m_title;
            break;
        case SysData::RecordNumber:
            // One-based, so row 0 shows 1.
            v = ctx.row + 1;
            break;
        case SysData::DetailCount:
            v = ctx.detailCount;
            break;
        }
        // The prefix in m_text comes before the value, e.g. a prefix "Page " followed by the page
        // number.
        return it.m_text + (it.m_mask.isEmpty() ? NumberFormat::defaultText(v)
                                                : NumberFormat::formatValue(v, it.m_mask));
    }
    default:
        // Lines, rects, checks and rich text carry no plain text.
        return {};
    }
}

void ReportEngine::evaluate(ReportBand* b, const ReportContext& ctx, std::vector<Placed>& placed,
                            double* height)
{
    // The band grows by the largest growth of any of its items; e.g. an 8 mm band with a 5 mm item
    // stretched to 12 mm becomes 15 mm.
    double h = b->m_height;
    for (auto& up : b->m_items) {
        ReportItem* it = up.get();
        // Hidden items are left out entirely and do not grow the band.
        if (!it->m_visible)
            continue;
        Placed p{it, {}, it->m_rect.height(), {}, {}};
        switch (it->m_kind) {
        case ReportItem::Line:
        case ReportItem::Rect:
        case ReportItem::Check:
            break;
        case ReportItem::RichText: {
            const QVariant v = it->m_fn ? it->m_fn(ctx) : ctx.value(it->m_field);
            p.html = RichText::toHtml(v.toString());
            // A stretching rich text takes the height of its last laid-out line, but never less
            // than its designed height.
            if (it->m_stretch) {
                p.bottoms = RichText::lineBottoms(p.html, it->m_font, it->m_rect.width());
                const double need = p.bottoms.isEmpty() ? 0 : p.bottoms.last();
                p.height = std::max(it->m_rect.height(), need);
            }
            break;
        }
        default: {
            const QString t = itemText(*it, ctx);
            // Wrapped text is broken to the item's width; otherwise only its own line breaks split
            // it.
            if (it->m_wrap)
                p.lines = m_tm.wrap(it->m_font, t, it->m_rect.width());
            else if (t.contains(QLatin1Char('\n')))
                p.lines = t.split(QLatin1Char('\n'));
            else
                p.lines = QStringList(t);
            // Only text with more than one line stretches, to the number of lines times the line
            // height; e.g. 3 lines of 4.2 mm give 12.6 mm.
            if (it->m_stretch && p.lines.size() > 1)
                p.height = std::max(it->m_rect.height(),
                                    p.lines.size() * m_tm.lineHeight(it->m_font));
            break;
        }
        }
        if (p.height > it->m_rect.height())
            h = std::max(h, b->m_height + p.height - it->m_rect.height());
        placed.push_back(std::move(p));
    }
    *height = h;
}

bool ReportEngine::printBand(ReportBand* b, ReportContext& ctx, bool pageTop)
{
    // A disabled band, or one that a before-hook rejects, returns false and prints nothing, its
    // children included.
    if (!b || !b->m_enabled)
        return false;
    // Recorded before any break, so the check below can tell whether the band moved to another
    // page.
    ctx.page = m_r.m_pageNumber;
    for (auto& h : b->m_before)
        if (!h(ctx))
            return false;
    std::vector<Placed> placed;
    placed.reserve(b->m_items.size());
    double h = 0;
    evaluate(b, ctx, placed, &h);

    if (!pageTop) {
        // A bottom-aligned band is placed so that it ends at footerTop; if the current height is
        // already past that point, it moves to the next column first.
        if (b->m_alignBottom) {
            if (m_y > m_footerTop - h + 1e-6)
                nextColumn();
            m_y = std::max(m_y, m_footerTop - h);
        } else if (m_y + h > m_footerTop + 1e-6 && m_body) {
            nextColumn();
        }
    }
    if (ctx.page != m_r.m_pageNumber) {
        // The page changed: page numbers of this band belong to the new page.
        ctx.page = m_r.m_pageNumber;
        for (Placed& p : placed)
            if (p.item->m_kind == ReportItem::System)
                p.lines = QStringList(itemText(*p.item, ctx));
    }
    m_y = placeItems(b, ctx, placed, m_y, h);
    // Page-top bands do not count as body, so no break is taken right after them.
    if (!pageTop)
        m_body = true;
    for (auto& a : b->m_after)
        a(ctx);
    // Child bands print below with the same context, each checking its own fit.
    for (auto& c : b->m_children)
        printBand(c.get(), ctx, pageTop);
    return true;
}

void ReportEngine::addText(const ReportItem& it, const QRectF& r, const QStringList& lines)
{
    PageItem pi;
    pi.kind = PageItem::Text;
    pi.align = quint8(it.m_align);
    pi.frame = quint8(it.m_frame);
    pi.penWidth = float(it.m_penWidth);
    pi.penStyle = quint8(it.m_penStyle);
    pi.rect = r;
    pi.font = m_out->fontIndex(it.m_font);
    // Lines are joined with '\n', the form that drawText splits again.
    pi.text = lines.size() == 1 ? lines.first() : lines.join(QLatin1Char('\n'));
    pi.color = it.m_color.rgba();
    pi.background = it.m_background.isValid() ? it.m_background.rgba() : 0;
    const double lh = m_tm.lineHeight(it.m_font);
    pi.lineHeight = float(lh);
    // Auto-size shrinks the box to its widest line, anchored by the alignment, and never clips;
    // e.g. a right-aligned 0..50 box with a 20 mm line becomes 30..50.
    if (it.m_autoSize) {
        double w = 0;
        for (const QString& l : lines)
            w = std::max(w, m_tm.width(it.m_font, l));
        if (it.m_align & Qt::AlignRight)
            pi.rect.setLeft(r.right() - w);
        else if (it.m_align & Qt::AlignHCenter)
            pi.rect = QRectF(r.center().x() - w / 2, r.y(), w, r.height());
        else
            pi.rect.setWidth(w);
        m_page->items.append(std::move(pi));
        return;
    }
    // Clip is set when more than one line overflows the height by over 0.05 mm, or when any
    // non-empty line is wider than the box by over 0.01 mm.
    bool clip = lines.size() * lh > r.height() + 0.05 && lines.size() > 1;
    for (const QString& l : lines) {
        if (clip)
            break;
        clip = !l.isEmpty() && m_tm.width(it.m_font, l) > r.width() + 0.01;
    }
    pi.clip = clip;
    m_page->items.append(std::move(pi));
}

double ReportEngine::placeItems(ReportBand* b, const ReportContext& ctx,
                                std::vector<Placed>& placed, double y, double height)
{
    // A rich text that flows over pages goes last, after the items of the band's first page.
    const auto fixed = [](const Placed& p) {
        return !(p.item->m_kind == ReportItem::RichText && p.item->m_stretch);
    };
    // The stable partition keeps the order of the items within each part.
    if (!std::all_of(placed.begin(), placed.end(), fixed))
        std::stable_partition(placed.begin(), placed.end(), fixed);
    // Page header, title and page footer span the page; every other band stands in its column.
    const ReportBand::Type t = b->root()->m_type;
    const bool spansPage = t == ReportBand::PageHeader || t == ReportBand::Title
                           || t == ReportBand::PageFooter;
    // E.g. left margin 10, column width 90 and spacing 10 put column 1 at 110.
    const double x0 = m_r.m_page.left
                      + (spansPage ? 0 : m_col * (m_r.columnWidth() + m_r.m_columnSpacing));
    double end = y + height;
    for (Placed& p : placed) {
        ReportItem& it = *p.item;
        const QRectF r(x0 + it.m_rect.x(), y + it.m_rect.y(), it.m_rect.width(), p.height);
        switch (it.m_kind) {
        case ReportItem::Line:
        case ReportItem::Rect: {
            PageItem pi;
            pi.kind = it.m_kind == ReportItem::Line ? PageItem::Line : PageItem::Rect;
            // Lines and rectangles keep their designed height, not the stretched one.
            pi.rect = QRectF(x0 + it.m_rect.x(), y + it.m_rect.y(), it.m_rect.width(),
                             it.m_rect.height());
            pi.penWidth = float(it.m_penWidth);
            pi.penStyle = quint8(it.m_penStyle);
            pi.color = it.m_color.rgba();
            pi.background = it.m_background.isValid() ? it.m_background.rgba() : 0;
            m_page->items.append(pi);
            break;
        }
        case ReportItem::Check: {
            PageItem pi;
            pi.kind = PageItem::Check;
            pi.rect = r;
            pi.penWidth = float(it.m_penWidth);
            pi.color = it.m_color.rgba();
            const QVariant v = it.m_boolFn ? QVariant(it.m_boolFn(ctx)) : ctx.value(it.m_field);
            const QString s = v.toString().trimmed().toUpper();
            pi.checked = v.typeId() == QMetaType::QString
                             ? (s == QLatin1String("1") || s == QLatin1String("T")
                                || s == QLatin1String("I") || s == QLatin1String("TRUE"))
                             : v.toBool();
            m_page->items.append(pi);
            break;
        }
        case ReportItem::RichText: {
            PageItem pi;
            pi.kind = PageItem::RichText;
            pi.font = m_out->fontIndex(it.m_font);
            pi.text = p.html;
            double top = 0;
            double cy = r.y();
            bool flowed = false;
            // Flows over pages when it stretches beyond the page bottom, cut between lines.
            while (it.m_stretch && cy + (p.height - top) > m_footerTop + 1e-6) {
                double cut = top;
                // cut becomes the lowest line bottom that still fits in the space left; e.g. 50 mm
                // of space with bottoms 20, 40 and 60 from top 0 gives 40.
                for (double bottom : p.bottoms)
                    if (bottom - top <= m_footerTop - cy + 1e-6)
                        cut = bottom;
                if (cut <= top && cy <= m_y + 1e-6 && !m_body)
                    break; // a line taller than a page: print it cut
                if (cut > top) {
                    pi.rect = QRectF(r.x(), cy, r.width(), cut - top);
                    pi.sliceTop = float(top);
                    m_page->items.append(pi);
                    top = cut;
                }
                nextColumn();
                m_body = false;
                cy = m_y;
                flowed = true;
            }
            pi.rect = QRectF(r.x(), cy, r.width(), p.height - top);
            pi.sliceTop = float(top);
            m_page->items.append(pi);
            if (flowed) {
                // After flowing, the band ends below the last slice, plus the band space designed
                // below the item.
                const double below = b->m_height - it.m_rect.y() - it.m_rect.height();
                end = cy + (p.height - top) + std::max(0.0, below);
            }
            break;
        }
        default:
            addText(it, r, p.lines);
            break;
        }
    }
    // The returned height is where the next band starts.
    return end;
}
