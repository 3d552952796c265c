/*
 * Runs a program with its output channels merged, input from the null device, and an event loop
 * that spins until it finishes. Output is cut into lines by SplitOutputLines. m_pending carries a
 * partial line between reads and is handed over by flush at the end.
 */
#include "maintenance/redirectconsole.h"

#include "core/termination.h"

#include <QEventLoop>
#include <QProcess>

#include <sys/stat.h>

RedirectConsole::RedirectConsole(LineHandler handler) : m_handler(std::move(handler)) {}

void RedirectConsole::SplitOutputLines(const QByteArray& text)
{
    // Appended first, so a line split across two reads is joined before cutting.
    m_pending += text;
    qsizetype start = 0;
    for (;;) {
        const qsizetype nl = m_pending.indexOf('\n', start);
        if (nl < 0)
            break;
        qsizetype end = nl;
        // A CR just before the LF is dropped. For "ab\r\ncd", "ab" is handed over and "cd" stays
        // pending.
        if (end > start && m_pending.at(end - 1) == '\r')
            --end;
        if (m_handler)
            m_handler(QString::fromLocal8Bit(m_pending.mid(start, end - start)));
        start = nl + 1;
    }
    // Only the handed-over bytes are removed; an unfinished tail stays for the next call.
    m_pending.remove(0, start);
}

void RedirectConsole::flush()
{
    if (m_pending.endsWith('\r'))
        m_pending.chop(1);
    if (!m_pending.isEmpty() && m_handler)
        m_handler(QString::fromLocal8Bit(m_pending));
    m_pending.clear();
}

RedirectConsole::Result RedirectConsole::RunRedirected(const QString& program,
                                                       const QStringList& args,
                                                       const QProcessEnvironment& env)
{
    Result r;
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    // Copied to a local, because the modifier runs in the child after the fork and only the
    // captured copy is used there.
    const bool privateFiles = m_privateFiles;
    p.setChildProcessModifier([privateFiles] {
        Termination::unblockForChild();
        if (privateFiles)
            ::umask(077);
    });
    // Clears a tail left by an earlier run of this object.
    m_pending.clear();

    const auto startFailed = [&] {
        if (m_handler)
            m_handler(QStringLiteral("Error creating process: ") +
                      QStringList(QStringList{program} + args).join(QLatin1Char(' ')));
        return r;
    };
    QEventLoop loop;
    QObject::connect(&p, &QProcess::readyReadStandardOutput, &loop,
                     [&] { SplitOutputLines(p.readAllStandardOutput()); });
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    p.start();
    // Waits without a time limit. A start failure returns with started false and exitCode -1, so
    // ok() is false.
    if (!p.waitForStarted(-1))
        return startFailed();
    r.started = true;
    // The loop runs only if the program is still running; if finished already fired, nothing would
    // quit the loop.
    if (p.state() != QProcess::NotRunning)
        loop.exec();
    p.waitForFinished(-1);
    // Reads what arrived after the last readyRead, then flush hands over a final line that had no
    // newline.
    SplitOutputLines(p.readAllStandardOutput());
    flush();
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    return r;
}
