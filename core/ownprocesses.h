#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// This user's running processes, read from /proc (what a process snapshot gave on Windows).
namespace OwnProcesses
{

struct Process {
    qint64 pid = 0;
    QString exe;  // the executable's path ("" when unreadable), without " (deleted)"
    QString name; // the executable's file name, or the short name when the path is unreadable
};

QList<Process> list();
// The paths of the files the process has open (sockets and pipes left out).
QStringList openFiles(qint64 pid);

} // namespace OwnProcesses
