#include "platform/desktopopen.h"

#include <QDesktopServices>
#include <QUrl>

namespace
{

std::function<void(const QString&)>& failureReport()
{
    static std::function<void(const QString&)> report;
    return report;
}

} // namespace

bool DesktopOpener::open(const QString& path) const
{
    const bool opened =
        m_hook ? m_hook(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // A machine without a program for the kind: the file is written all the same.
    if (!opened && failureReport())
        failureReport()(path);
    return opened;
}

void DesktopOpener::setFailureReport(std::function<void(const QString&)> report)
{
    failureReport() = std::move(report);
}
