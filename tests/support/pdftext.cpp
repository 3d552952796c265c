/*
 * Runs poppler's pdftotext on the file and returns its standard output decoded as UTF-8.
 */
#include "tests/support/pdftext.h"

#include <QProcess>

QString pdfText(const QString& pdf, bool layout)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    // The output name "-" makes pdftotext print to standard output.
    args << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
