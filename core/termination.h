#pragma once

// Ending the program when the desktop asks for it: SIGTERM (logout, shutdown, kill), SIGINT
// and SIGHUP end it as the menu's exit does, also while a job runs. A statement that is
// running is cancelled, every later statement and commit is refused (the job stops and its
// transaction rolls back), no message box is shown any more, and on the event loop the
// windows close, the open transaction is rolled back, the connection is detached and the
// program ends with exit code 0.
namespace Termination
{

// Takes the three signals over and starts the thread that answers them. Call once at the top
// of main(), before any other thread starts (the QApplication's included): only that thread
// takes the signals.
void install();
// For a child process between fork and exec: gives it the signals back (a child inherits the
// blocked mask). Programs started through fork() get this on their own.
void unblockForChild();
// Takes the signals back after the database client installed its own handlers (which shut
// the embedded engine down and leave the program running); the session calls it after each
// attachment. Does nothing unless install() ran.
void reclaimSignals();

// The program is ending (a signal came, or the user chose to end after a lost connection).
bool requested();
// Asks for the end from the program itself: the same path as a signal.
void request();

// The end itself, on the main thread: windows closed, transaction rolled back, connection
// detached, the event loop left with 0. Runs once; later calls do nothing.
void finish();

} // namespace Termination
