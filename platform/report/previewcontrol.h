#pragma once

#include "platform/report/pagemodel.h"

#include <QScrollArea>
#include <memory>

class ReportPageView;

// Shows one finished page at a zoom in percent; the preview window drives it.
class ReportPreviewControl : public QScrollArea
{
    Q_OBJECT
public:
    explicit ReportPreviewControl(QWidget* parent = nullptr);

    void setReport(std::shared_ptr<PreparedReport> report);
    std::shared_ptr<PreparedReport> report() const { return m_report; }

    int zoom() const { return m_zoom; }
    // A zoom below 2 or above 2000 percent is ignored.
    void setZoom(int percent);
    int pageNumber() const { return m_page; }
    // Clamped to the pages there are; 1 on an empty report.
    void setPageNumber(int page);
    int pageCount() const { return m_report ? m_report->pageCount() : 0; }

Q_SIGNALS:
    void pageChanged(int page);

private:
    friend class ReportPageView;
    void relayout();

    std::shared_ptr<PreparedReport> m_report;
    ReportPageView* m_view;
    int m_zoom = 100;
    int m_page = 1;
};
