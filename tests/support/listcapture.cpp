#include "tests/support/listcapture.h"

#include "core/dialogs.h"
#include "platform/report/previewcontrol.h"
#include "platform/sheet/workbook.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportframe.h"

#include <QAbstractButton>

ListCapture::ListCapture()
{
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
    preview.clear();
    Dialogs::pushAnswer(false);
    ReportFrame::pushPrintAnswer(false);
    button->click();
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
    return opened.value(opened.size() - 1) == path;
}
