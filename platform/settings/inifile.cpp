#include "platform/settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

namespace IniFile
{

namespace
{
bool hasComment(const QByteArray& text)
{
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith(';') || t.startsWith('#'))
            return true;
    }
    return false;
}
} // namespace

bool readable(const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // QSettings keeps a file it read in a cache and says nothing of it the next time: its
    // verdict comes from a copy under a name of its own, read at the first question.
    QTemporaryFile copy;
    if (!copy.open() || copy.write(f.readAll()) < 0 || !copy.flush())
        return false;
    const QSettings ini(copy.fileName(), QSettings::IniFormat);
    ini.allKeys();
    return ini.status() == QSettings::NoError;
}

QString backupPath(const QString& path)
{
    return path + QStringLiteral(".bak");
}

bool update(const QString& path, const std::function<void(QSettings&)>& change)
{
    if (!readable(path))
        return false;
    QFile old(path);
    if (old.open(QIODevice::ReadOnly)) {
        const QByteArray text = old.readAll();
        old.close();
        const QString bak = backupPath(path);
        if (!QFileInfo::exists(bak) || hasComment(text)) {
            // The file may hold the database password: the copy is no easier to read.
            QFile b(bak);
            if (!b.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                !b.setPermissions(old.permissions()) || b.write(text) != text.size())
                return false; // no write without the copy
        }
    } else {
        QDir().mkpath(QFileInfo(path).absolutePath());
    }
    QSettings ini(path, QSettings::IniFormat);
    change(ini);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace IniFile
