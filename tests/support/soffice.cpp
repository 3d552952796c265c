/*
 * Finds LibreOffice's soffice on PATH and runs a headless conversion of one file into an output
 * folder, returning the converted file's path only when that file exists.
 */
#include "tests/support/soffice.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

bool sofficeInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

QString sofficeConvert(const QString& src, const QString& filter, const QString& ext,
                       const QString& outDir)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return {};
    QDir().mkpath(outDir);
    QProcess p;
    // A profile of its own: parallel test programs must not share one.
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") +
                          QDir(outDir).filePath(QStringLiteral("profile")),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                      QStringLiteral("--outdir"), outDir, src});
    // Waits up to five minutes; on a timeout the empty result means failure.
    if (!p.waitForFinished(300000))
        return {};
    // soffice names its output after the source's complete base name, so a.b.ods converted with
    // ext xlsx is looked for as a.b.xlsx.
    const QString file =
        QDir(outDir).filePath(QFileInfo(src).completeBaseName() + QLatin1Char('.') + ext);
    return QFileInfo::exists(file) ? file : QString();
}
