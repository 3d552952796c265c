/*
 * Prints one archive member to stdout with unzip -p and returns those bytes.
 */
#include "tests/support/unzip.h"

#include <QProcess>

QByteArray unzipPart(const QString& file, const QString& part)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    p.waitForFinished();
    return p.readAllStandardOutput();
}
