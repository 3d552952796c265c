#pragma once

#include <QString>

// Where the program keeps the files the original kept beside its executable
// (zembolite.ini, dbupd.log, "sablonok"). Tests point it at a folder of their own.
namespace AppDirs {
QString programDir();
void setProgramDir(const QString& dir);
QString iniPath();
QString filePath(const QString& name);
} // namespace AppDirs
