#pragma once

#include <QLoggingCategory>
#include <QString>

// What the program tells support. Messages of these categories go to the log file; nothing in
// it may carry an amount, a person's name, a password or what the user typed.
Q_DECLARE_LOGGING_CATEGORY(zbDb)      // refused statements, transactions, the connection
Q_DECLARE_LOGGING_CATEGORY(zbUpgrade) // database upgrades and maintenance
Q_DECLARE_LOGGING_CATEGORY(zbUi)      // windows: what was shown instead of done
Q_DECLARE_LOGGING_CATEGORY(zbApp)     // start, settings, files

// The log file of the desk: $XDG_STATE_HOME/zembolite/zembolite.log (by default
// ~/.local/state/zembolite/), rotated by size into zembolite.log.1 .. .N, oldest last.
namespace AppLog
{

inline constexpr qint64 kMaxBytes = 1024 * 1024;
inline constexpr int kKeptFiles = 3;

QString dir();
QString filePath();

// Sends the messages of the zb.* categories (and every critical message) to the log file, the
// rest as before. Safe from any thread.
void install();
// Back to the handler install() replaced (tests).
void uninstall();
// Tests rotate without writing a megabyte.
void setMaxBytes(qint64 bytes);

} // namespace AppLog
