/*
 * Keeps the key's text values in one INI-format file. filePath() gives the path set by
 * setFilePath, or else a .conf file under the user's configuration folder. Every other function
 * opens its own QSettings on that path for each call, so nothing is cached between calls. create
 * makes the folder and writes all values, value reads one value, and setValue writes one only into
 * a file that already exists.
 */
#include "platform/settings/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace
{
// A function-local static, so the override starts empty and filePath uses the standard location
// until setFilePath is called.
QString& overridePath()
{
    static QString p;
    return p;
}

bool writeValues(const QList<QPair<QString, QString>>& values)
{
    QSettings s(RegistryKey::filePath(), QSettings::IniFormat);
    for (const auto& [name, v] : values)
        s.setValue(name, v);
    s.sync();
    return s.status() == QSettings::NoError;
}
} // namespace

QString RegistryKey::filePath()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QLatin1String(kOrganisation) + QLatin1Char('/') +
           QLatin1String(kApplication) + QStringLiteral(".conf");
}

void RegistryKey::setFilePath(const QString& path)
{
    overridePath() = path;
}

bool RegistryKey::exists()
{
    const QFileInfo fi(filePath());
    return fi.isFile() && fi.isReadable();
}

bool RegistryKey::create(const QList<QPair<QString, QString>>& values)
{
    if (!QDir().mkpath(QFileInfo(filePath()).absolutePath()))
        return false;
    // exists() is checked after the write, so a sync that leaves no readable file counts as a
    // failure.
    return writeValues(values) && exists();
}

QString RegistryKey::value(const QString& name, const QString& def)
{
    if (!exists())
        return def;
    QSettings s(filePath(), QSettings::IniFormat);
    return s.value(name, def).toString();
}

bool RegistryKey::setValue(const QString& name, const QString& value)
{
    if (!exists() || !QFileInfo(filePath()).isWritable())
        return false;
    return writeValues({{name, value}});
}
