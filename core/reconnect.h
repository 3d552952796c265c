#pragma once

#include <QString>

// A broken connection to the database (server stopped, network gone) is offered back: the
// user chooses to reconnect or to end the program. After a reconnection the open windows
// re-read their data; what is typed into an open dialog stays, so its save can be tried again.
// The offer comes again at every later action while the connection stays broken.
namespace Reconnect
{

// Makes the offer the session's answer to a broken connection. Call once in main().
void install();
// The offer itself: asks until a reconnection succeeds or the user chooses to end.
void offer(const QString& driverText);

} // namespace Reconnect
