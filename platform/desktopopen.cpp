/*
 * Opens a written file with the desktop's program, or with a test hook in its place, and reports
 * through one program-wide callback when nothing opened it.
 */
#include "platform/desktopopen.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace
{

std::function<void(const QString&)>& failureReport()
{
    // Shared by every DesktopOpener; empty until setFailureReport, and while empty nothing is
    // reported.
    static std::function<void(const QString&)> report;
    return report;
}

} // namespace

bool DesktopOpener::hasProgramFor(const QString& path)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true;
    QProcess p;
    p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                      QMimeDatabase().mimeTypeForFile(path).name()});
    if (!p.waitForFinished(5000)) {
        // No answer: the desktop services try.
        p.kill();
        p.waitForFinished();
        return true;
    }
    // xdg-mime prints the default application for the MIME type, or nothing when none is set.
    return !p.readAllStandardOutput().trimmed().isEmpty();
}

bool DesktopOpener::open(const QString& path) const
{
    // The hook replaces both the check and the desktop call; && leaves openUrl uncalled when no
    // program takes the kind.
    const bool opened =
        m_hook ? m_hook(path)
               : hasProgramFor(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // A machine without a program for the kind: the file is written all the same.
    if (!opened && failureReport())
        failureReport()(path);
    return opened;
}

void DesktopOpener::setFailureReport(std::function<void(const QString&)> report)
{
    failureReport() = std::move(report);
}
