/*
 * Reads /proc to list the calling user's processes and the files each keeps open. list keeps
 * numeric /proc directories owned by the real user id, resolves their exe link for the path and
 * falls back to the comm file for a name. openFiles resolves each fd entry through the same link
 * reader.
 */
#include "core/ownprocesses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

namespace OwnProcesses
{

namespace
{

// The target of a /proc link; a file replaced or removed since it was opened keeps its path.
QString procLink(const QString& path)
{
    char buf[PATH_MAX];
    // One byte is held back; readlink adds no terminating zero, so n serves as the length.
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    QString target = QFile::decodeName(QByteArray(buf, int(n)));
    if (target.endsWith(QLatin1String(" (deleted)")))
        target.chop(10);
    // Sockets, pipes and other targets not starting with '/' become an empty text, which openFiles
    // leaves out.
    return target.startsWith(QLatin1Char('/')) ? target : QString();
}

} // namespace

QList<Process> list()
{
    QList<Process> out;
    const QDir proc(QStringLiteral("/proc"));
    const uint uid = ::getuid();
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || QFileInfo(proc.filePath(entry)).ownerId() != uid)
            continue;
        Process p;
        p.pid = pid;
        p.exe = procLink(proc.filePath(entry + QStringLiteral("/exe")));
        p.name = QFileInfo(p.exe).fileName();
        if (p.name.isEmpty()) {
            QFile comm(proc.filePath(entry + QStringLiteral("/comm")));
            if (comm.open(QIODevice::ReadOnly))
                p.name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        }
        out << p;
    }
    return out;
}

QStringList openFiles(qint64 pid)
{
    QStringList out;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = procLink(fds.filePath(fd));
        if (!target.isEmpty())
            out << target;
    }
    return out;
}

} // namespace OwnProcesses
