#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

// Runs a console program without a window and hands every line it writes (standard output
// and error together) to one line handler. Window messages keep running while it waits.
class RedirectConsole
{
public:
    using LineHandler = std::function<void(const QString& line)>;

    struct Result {
        bool started = false;
        bool crashed = false;
        int exitCode = -1;
        bool ok() const { return started && !crashed && exitCode == 0; }
    };

    explicit RedirectConsole(LineHandler handler);

    // Starts the program with the argument list (no shell in between) and returns when it
    // has ended. A program that cannot be started gives the line "Error creating process: "
    // and the command line.
    Result RunRedirected(const QString& program, const QStringList& args,
                         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

    // On: what the program creates is readable by its owner only (it runs with umask 077).
    void setPrivateFiles(bool on) { m_privateFiles = on; }

    // Hands the complete lines of the text to the handler (CR LF or LF ends a line) and
    // keeps an unfinished last line until more text or the end of the output arrives.
    void SplitOutputLines(const QByteArray& text);
    // Hands a kept unfinished line over.
    void flush();

private:
    LineHandler m_handler;
    QByteArray m_pending;
    bool m_privateFiles = false;
};
