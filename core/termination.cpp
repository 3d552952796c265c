#include "core/termination.h"

#include "core/applog.h"
#include "core/session.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace Termination
{

namespace
{

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// How long the main thread gets to reach its event loop and end the program itself. A job
// that never returns to it (none should) is ended with the process; the engine then rolls
// the attachment's transaction back as it would after a lost client.
constexpr auto kGrace = std::chrono::seconds(10);

std::atomic<bool> s_installed{false};
std::atomic<bool> s_requested{false};
std::atomic<bool> s_finishing{false};
int s_pipe[2] = {-1, -1};

extern "C" void onSignal(int sig)
{
    // Only what is safe in a signal handler: the watcher thread does the work.
    const int saved = errno;
    const char c = char(sig);
    [[maybe_unused]] const ssize_t n = ::write(s_pipe[1], &c, 1);
    errno = saved;
}

sigset_t endSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kSignals)
        sigaddset(&set, sig);
    return set;
}

// Programs started from here get the signals as any program does.
extern "C" void unblockInChild()
{
    unblockForChild();
}

void installHandlers()
{
    struct sigaction act = {};
    act.sa_handler = onSignal;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        sigaction(sig, &act, nullptr);
}

void postFinish()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { finish(); }, Qt::QueuedConnection);
}

void watch()
{
    // The only thread that takes the signals.
    const sigset_t set = endSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(s_pipe[0], &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        if (s_requested.exchange(true))
            continue; // the end is under way already
        Session::cancelRunning();
        postFinish();
        std::this_thread::sleep_for(kGrace);
        ::_exit(0);
    }
}

} // namespace

void install()
{
    if (s_installed.exchange(true))
        return;
    if (::pipe2(s_pipe, O_CLOEXEC) != 0) {
        s_installed = false;
        return;
    }
    installHandlers();
    // Every other thread, the database engine's among them, keeps the signals blocked: a
    // signal taken by an engine thread leaves the detach at the end spinning until the
    // watcher's grace time runs out. Threads inherit the mask, so this runs before any starts.
    const sigset_t set = endSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    pthread_atfork(nullptr, nullptr, unblockInChild);
    std::thread(watch).detach();
}

void unblockForChild()
{
    if (!s_installed)
        return;
    const sigset_t set = endSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void reclaimSignals()
{
    if (!s_installed)
        return;
    for (int sig : kSignals) {
        struct sigaction cur = {};
        if (sigaction(sig, nullptr, &cur) == 0 && cur.sa_handler != onSignal) {
            installHandlers();
            return;
        }
    }
}

bool requested()
{
    return s_requested;
}

void request()
{
    if (s_requested.exchange(true))
        return;
    postFinish();
}

void finish()
{
    s_requested = true;
    if (s_finishing.exchange(true))
        return;
    // For support: what the user was in when the program was told to end.
    const QWidget* modal = QApplication::activeModalWidget();
    qCInfo(zbApp, "ending on request, modal window: %s",
           modal ? modal->metaObject()->className() : "none");
    // Modal dialogs first (their event loops end with them), then the windows. A window that
    // would ask before closing gets No from the dialog service now. Closing one window may
    // delete others.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget>& w : windows) {
        if (auto* d = qobject_cast<QDialog*>(w.data()); d && d->isVisible())
            d->reject();
        if (w && w->isVisible())
            w->close();
    }
    Session& s = Session::conn();
    if (s.isOpen()) {
        s.rollback();
        s.close();
    }
    QCoreApplication::exit(0);
}

} // namespace Termination
