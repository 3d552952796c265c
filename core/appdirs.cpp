/*
 * Resolves the program's folder in this order: a folder set by setProgramDir, then the
 * ZEMBOLITE_HOME environment variable, then the executable's folder; named files are joined onto
 * it. Letters and lists go into a per-user data folder that each call creates if needed and resets
 * to owner-only access, and newDocument reserves a uniquely named owner-only file there that
 * outlives the call.
 */
#include "core/appdirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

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
    // A variable that is set but empty still wins and yields an empty folder, so files then
    // resolve relative to the current directory.
    if (qEnvironmentVariableIsSet("ZEMBOLITE_HOME"))
        return qEnvironmentVariable("ZEMBOLITE_HOME");
    return QCoreApplication::applicationDirPath();
}

void setProgramDir(const QString& dir)
{
    // An empty dir removes the override.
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

QString documentsDir()
{
    // XDG: a relative XDG_DATA_HOME is ignored.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString base = !data.isEmpty() && QDir::isAbsolutePath(data)
                             ? data
                             : QDir::homePath() + QStringLiteral("/.local/share");
    const QString dir = base + QStringLiteral("/zembolite/iratok");
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

QString newDocument(const QString& stem, const QString& suffix, QString* error)
{
    QTemporaryFile f(QDir(documentsDir()).filePath(stem + QStringLiteral("-XXXXXX") + suffix));
    // Without this the destructor at return would delete the file just created.
    f.setAutoRemove(false);
    if (!f.open()) {
        if (error)
            *error = QStringLiteral("A fájl nem hozható létre: %1").arg(f.fileTemplate());
        return QString();
    }
    QFile::setPermissions(f.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    return f.fileName();
}

} // namespace AppDirs
