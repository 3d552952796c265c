#pragma once

#include <QString>

// The upgrade log "dbupd.log" in the program folder: one line "Ver: <version> - <text>" per
// entry. The start-up deletes it before the upgrade, so it holds the last start only.
namespace Upgrade
{

inline constexpr int kLogLineMax = 200;

QString logPath();
// Appends one entry; the line is cut to 200 characters and always ends with CR LF.
void UpdLog(const QString& version, const QString& text);

} // namespace Upgrade
