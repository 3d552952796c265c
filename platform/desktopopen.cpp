#include "platform/desktopopen.h"

#include <QDesktopServices>
#include <QUrl>

void DesktopOpener::open(const QString& path) const
{
    if (m_hook)
        m_hook(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
