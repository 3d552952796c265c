/*
 * Appends upgrade log entries to a file in the program's folder, one line per call.
 */
#include "schema/upgrade/updlog.h"

#include "core/appdirs.h"
#include "core/dialogs.h"

#include <QFile>

namespace Upgrade
{

QString logPath()
{
    return AppDirs::filePath(QStringLiteral("dbupd.log"));
}

void UpdLog(const QString& version, const QString& text)
{
    QFile f(logPath());
    // When the file cannot be opened, a notice is shown and the entry is dropped; nothing is
    // thrown.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        Dialogs::info(nullptr, QStringLiteral("Error open log file!"));
        return;
    }
    // One entry, one line: the server's message lines are joined.
    QString line = QStringLiteral("Ver: ") + version + QStringLiteral(" - ") + text;
    // CR LF is replaced first, so a Windows line end becomes one separator, not two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" - "));
    line.replace(QLatin1Char('\n'), QStringLiteral(" - "));
    line.replace(QLatin1Char('\r'), QStringLiteral(" - "));
    f.write(line.left(kLogLineMax).toUtf8() + "\r\n");
}

} // namespace Upgrade
