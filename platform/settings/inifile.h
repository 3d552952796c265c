#pragma once

#include <QString>

#include <functional>

class QSettings;

// Writing a settings file the user keeps by hand (zembolite.ini). QSettings writes a file
// whole from what it understood of it: the lines it could not read and every comment go.
namespace IniFile
{

// The file opens and every line of it is understood. A missing file counts as readable:
// there is nothing in it to lose.
bool readable(const QString& path);

// The copy of the file kept before the program writes it: "<path>.bak".
QString backupPath(const QString& path);

// Makes the change and writes the file, never over a file that is not readable (false then,
// nothing written). The old file is kept as the .bak first, unless the .bak is there already
// and the file holds no comment (then it is the program's own writing and the .bak the user's
// last). false when the file could not be written.
bool update(const QString& path, const std::function<void(QSettings&)>& change);

} // namespace IniFile
