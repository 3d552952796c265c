#pragma once

#include <QString>

// Where the program keeps the files the original kept beside its executable
// (zembolite.ini, dbupd.log, "sablonok"). Tests point it at a folder of their own.
namespace AppDirs {
QString programDir();
void setProgramDir(const QString& dir);
QString iniPath();
QString filePath(const QString& name);

// The user's own folder of the letters and lists the program writes for the desktop to
// open: $XDG_DATA_HOME/zembolite/iratok (~/.local/share/zembolite/iratok), readable by the
// user alone (0700), made when missing. They hold owners' names, addresses and debts, so
// never the shared temporary folder.
QString documentsDir();
// A new empty file of that folder, readable by the user alone (0600): stem + "-XXXXXX" +
// suffix with the X's unique. Empty, with the reason in error, when it cannot be made.
QString newDocument(const QString& stem, const QString& suffix, QString* error = nullptr);
} // namespace AppDirs
