/*
 * Drives list windows in tests through hooks and queued dialog answers. ListCapture installs a
 * preview hook that stores the preview's page dump and an open-for-user hook that records workbook
 * paths, and removes both in its destructor. print and exportTo queue their answers before
 * clicking the button, because the dialogs the click opens consume them. previewedReport and
 * previewedReports capture the PreparedReport objects instead, and printedLines flattens their
 * text items into rows.
 */
#include "tests/support/listcapture.h"

#include "core/dialogs.h"
#include "platform/report/previewcontrol.h"
#include "platform/sheet/workbook.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportframe.h"

#include <QAbstractButton>
#include <QMap>
#include <QWidget>

ListCapture::ListCapture()
{
    // Dialogs and report events left by earlier tests are cleared, so the captures see only this
    // object's run.
    Dialogs::clearShown();
    ReportFrame::clearEvents();
    ReportFrame::setPreviewHook(
        [this](TQRStandardPreview& w) { preview = w.QRPreview->report()->dump(); });
    sheet::setOpenForUserHook([this](const QString& p) { opened << p; });
}

ListCapture::~ListCapture()
{
    ReportFrame::setPreviewHook({});
    sheet::setOpenForUserHook({});
}

QString ListCapture::print(QAbstractButton* button)
{
    // Cleared first, so a click that previews nothing returns empty rather than the previous dump.
    preview.clear();
    // Queued before the click: No to the spreadsheet question, then Cancel to the print dialog.
    Dialogs::pushAnswer(false);
    ReportFrame::pushPrintAnswer(false);
    button->click();
    // A " clip " item in the dump marks a text that did not fit its box. The dump is logged as a
    // warning and empty text is returned, so the test's comparison fails.
    if (preview.contains(QStringLiteral(" clip "))) {
        qWarning("%s", qPrintable(preview));
        return QString();
    }
    return preview;
}

bool ListCapture::exportTo(QAbstractButton* button, const QString& path)
{
    Dialogs::pushAnswer(true);
    Dialogs::pushFileName(path);
    button->click();
    // Compares the last path the open hook recorded; when none was recorded, value(-1) gives an
    // empty string.
    return opened.value(opened.size() - 1) == path;
}

std::shared_ptr<PreparedReport> previewedReport(const std::function<void(QWidget*)>& run)
{
    std::shared_ptr<PreparedReport> rep;
    // The hook captures rep by reference, so it is removed before this function returns.
    ReportFrame::setPreviewHook([&](TQRStandardPreview& w) { rep = w.QRPreview->report(); });
    Dialogs::pushAnswer(false); // not to the spreadsheet
    ReportFrame::pushPrintAnswer(false);
    // The command gets a temporary owner widget that lives only until this function returns.
    QWidget owner;
    run(&owner);
    ReportFrame::setPreviewHook(nullptr);
    return rep;
}

QList<std::shared_ptr<PreparedReport>> previewedReports(int count,
                                                        const std::function<void()>& run)
{
    QList<std::shared_ptr<PreparedReport>> reps;
    ReportFrame::setPreviewHook([&](TQRStandardPreview& w) { reps << w.QRPreview->report(); });
    // One Cancel is queued per expected report; if fewer reports are previewed, the extra answers
    // stay queued.
    for (int i = 0; i < count; ++i)
        ReportFrame::pushPrintAnswer(false);
    run();
    ReportFrame::setPreviewHook(nullptr);
    return reps;
}

QStringList printedLines(const PreparedReport& rep)
{
    QMap<double, QMap<double, QString>> rows;
    for (const PreparedPage& p : rep.pages)
        for (const PageItem& it : p.items)
            if (it.kind == PageItem::Text && !it.text.trimmed().isEmpty())
                rows[it.rect.y() + 1000 * (&p - rep.pages.data())][it.rect.x()] = it.text;
    QStringList out;
    for (const auto& r : rows)
        out << QStringList(r.values()).join(QLatin1Char('|'));
    return out;
}
