#include "core/appdirs.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& overrideDir()
{
    static QString d;
    return d;
}
} // namespace

namespace AppDirs {

QString programDir()
{
    if (!overrideDir().isEmpty())
        return overrideDir();
    if (qEnvironmentVariableIsSet("ZEMBOLITE_HOME"))
        return qEnvironmentVariable("ZEMBOLITE_HOME");
    return QCoreApplication::applicationDirPath();
}

void setProgramDir(const QString& dir)
{
    overrideDir() = dir;
}

QString iniPath()
{
    return filePath(QStringLiteral("zembolite.ini"));
}

QString filePath(const QString& name)
{
    return QDir(programDir()).filePath(name);
}

} // namespace AppDirs
