#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The program's key SOFTWARE\ZEMBOLITE of the Windows registry: a settings file in the user's
// configuration folder (organisation and application "ZEMBOLITE"). Values are text.
class RegistryKey
{
public:
    static constexpr const char* kOrganisation = "ZEMBOLITE";
    static constexpr const char* kApplication = "ZEMBOLITE";

    // The file that holds the key.
    static QString filePath();
    // Tests keep the key in a folder of their own; empty returns to the user's folder.
    static void setFilePath(const QString& path);

    // Opens the key without creating it: false when it does not exist or cannot be read.
    static bool exists();
    // Creates the key with the given values; false when it cannot be written.
    static bool create(const QList<QPair<QString, QString>>& values);

    // The value, or def when the key or the value is missing.
    static QString value(const QString& name, const QString& def = {});
    // Writes one value; false when the key does not exist or cannot be written.
    static bool setValue(const QString& name, const QString& value);
};
