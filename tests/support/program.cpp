/*
 * Finds the program under test and starts a copy of it on a test folder, running offscreen with
 * ZEMBOLITE_HOME set to that folder.
 */
#include "tests/support/program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

QString programPath()
{
    const QString env = qEnvironmentVariable("ZB_APP");
    if (!env.isEmpty())
        return env;
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../app/zembolite"));
}

void startProgram(QProcess& app, const QString& dir, const QString& name)
{
    {
        // The inner block closes the file, so the ini is written out before the program starts and
        // reads it.
        QFile ini(dir + QStringLiteral("/zembolite.ini"));
        // A failed QVERIFY records the failure and returns from this function at once, leaving the
        // later steps undone.
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[DATA]\nDBROOT=%1/\n").arg(dir).toUtf8());
    }
    const QString exe = dir + QLatin1Char('/') + name;
    QVERIFY(QFile::copy(programPath(), exe));
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZEMBOLITE_HOME"), dir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(env);
    // Merged channels let the caller read the program's stdout and stderr as one stream.
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(exe, {});
    QVERIFY(app.waitForStarted());
}
