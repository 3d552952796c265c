/*
 * Shows one page of a shared PreparedReport at a zoom inside a scroll area. ReportPageView is the
 * widget being scrolled: it reads the control's report, zoom and page number through friendship
 * and paints the page with PageRender::drawPage. The setters change that state and then resize or
 * repaint the view.
 */
#include "platform/report/previewcontrol.h"

#include "platform/report/pagerender.h"

#include <QPaintEvent>
#include <QtMath>
#include <QPainter>

namespace {
constexpr int kBorder = 12; // grey space around the page (pixels)
}

// The page itself, sized to the zoom; the scroll area moves it.
class ReportPageView : public QWidget
{
public:
    explicit ReportPageView(ReportPreviewControl* owner) : QWidget(owner), m_owner(owner) {}

    // Screen pixels per millimetre at the current zoom; e.g. 96 dpi at 100% gives about 3.78.
    double pxPerMm() const { return logicalDpiX() / 25.4 * m_owner->m_zoom / 100.0; }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), QColor(128, 128, 128));
        const auto& rep = m_owner->m_report;
        if (!rep || rep->pages.isEmpty())
            return;
        const double k = pxPerMm();
        const QRectF page(kBorder, kBorder, rep->pageSize.width() * k, rep->pageSize.height() * k);
        // A dark copy 3 pixels down and to the right serves as the page's shadow.
        p.fillRect(page.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(page, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Clipped to the paper and moved so that the paper's corner is the origin drawPage
        // expects; m_page is 1-based, hence the minus one.
        p.setClipRect(page);
        p.translate(page.topLeft());
        PageRender::drawPage(p, *rep, m_owner->m_page - 1, k);
    }

private:
    ReportPreviewControl* m_owner;
};

ReportPreviewControl::ReportPreviewControl(QWidget* parent)
    : QScrollArea(parent), m_view(new ReportPageView(this))
{
    setWidget(m_view);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    relayout();
}

void ReportPreviewControl::setReport(std::shared_ptr<PreparedReport> report)
{
    m_report = std::move(report);
    // A new report always starts at its first page, and pageChanged is emitted even when the
    // number stays 1.
    m_page = 1;
    relayout();
    Q_EMIT pageChanged(m_page);
}

void ReportPreviewControl::setZoom(int percent)
{
    if (percent < 2 || percent > 2000)
        return;
    m_zoom = percent;
    relayout();
}

void ReportPreviewControl::setPageNumber(int page)
{
    // E.g. 9 on a 5-page report gives 5, and any value on a report without pages gives 1.
    page = std::max(1, std::min(page, std::max(1, pageCount())));
    if (page == m_page)
        return;
    m_page = page;
    m_view->update();
    Q_EMIT pageChanged(m_page);
}

void ReportPreviewControl::relayout()
{
    // Without a report, the view keeps the size of A4 portrait.
    const QSizeF mm = m_report ? m_report->pageSize : QSizeF(210, 297);
    const double k = m_view->pxPerMm();
    // Paper in pixels plus the border on both sides and 3 for the shadow; e.g. A4 at 100% and 96
    // dpi gives 821 x 1150.
    m_view->resize(qCeil(mm.width() * k) + 2 * kBorder + 3, qCeil(mm.height() * k) + 2 * kBorder + 3);
    m_view->update();
}
