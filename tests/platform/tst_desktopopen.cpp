// Handing a written letter to the desktop where xdg-utils is installed: xdg-mime is asked which
// program takes the kind, as xdg-open starts even where none does. Fake xdg-mime and xdg-open
// scripts stand in for the machine's.
#include "platform/desktopopen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstDesktopOpen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // xdgMime is the body of the fake xdg-mime script; when it is empty, no fake xdg-mime is
    // written at all. program is the expected answer of hasProgramFor; without xdg-utils it is
    // expected to be true.
    void noProgramIsToldWithTheFile_data()
    {
        QTest::addColumn<QString>("xdgMime"); // the script's body; empty: not installed
        QTest::addColumn<bool>("program");
        QTest::newRow("xdg-mime names no program") << QStringLiteral("exit 0") << false;
        QTest::newRow("xdg-mime names Writer")
            << QStringLiteral("echo libreoffice-writer.desktop") << true;
        QTest::newRow("xdg-mime fails, says nothing") << QStringLiteral("exit 4") << false;
        QTest::newRow("no xdg-utils: the desktop services answer") << QString() << true;
    }
    void noProgramIsToldWithTheFile()
    {
        QFETCH(QString, xdgMime);
        QFETCH(bool, program);
        QTemporaryDir dir;
        const QString asked = dir.filePath(QStringLiteral("asked"));
        const QString started = dir.filePath(QStringLiteral("started"));
        // This writes an owner-only executable shell script with the given body into the temporary
        // directory.
        const auto script = [&dir](const char* name, const QString& body) {
            QFile sh(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(sh.open(QIODevice::WriteOnly));
            sh.write("#!/bin/sh\n" + body.toUtf8() + "\n");
            sh.close();
            sh.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        if (!xdgMime.isEmpty())
            script("xdg-mime", QStringLiteral("echo \"$@\" > '%1'\n").arg(asked) + xdgMime);
        // The fake xdg-open writes its first argument to "started", so any start leaves a file
        // behind.
        script("xdg-open", QStringLiteral("echo \"$1\" > '%1'").arg(started));
        const QString letter = dir.filePath(QStringLiteral("level.docx"));
        QFile(letter).open(QIODevice::WriteOnly);
        const QByteArray path = qgetenv("PATH");
        // PATH holds only the temporary directory, so only the fakes can be found. It is restored
        // before the first check, so a failing check cannot leave it changed.
        qputenv("PATH", QFile::encodeName(dir.path()));

        const bool has = DesktopOpener::hasProgramFor(letter);
        QString told;
        DesktopOpener::setFailureReport([&told](const QString& p) { told = p; });
        DesktopOpener opener;
        // open is called only when no program is expected, because of the short circuit; otherwise
        // opened stays false.
        const bool opened = !program && opener.open(letter);
        qputenv("PATH", path);
        DesktopOpener::setFailureReport({});

        QCOMPARE(has, program);
        if (!xdgMime.isEmpty()) {
            QFile a(asked);
            QVERIFY(a.open(QIODevice::ReadOnly));
            // xdg-mime must be asked for the default program of the .docx MIME type.
            QCOMPARE(a.readAll().trimmed(),
                     QByteArray("query default "
                                "application/vnd.openxmlformats-officedocument.wordprocessingml."
                                "document"));
        }
        if (!program) {
            // Nothing is started; the user is told where the file is.
            QVERIFY(!opened);
            QCOMPARE(told, letter);
            // The wait gives an xdg-open that had been started time to write its file.
            QTest::qWait(100);
            QVERIFY(!QFile::exists(started));
        }
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstDesktopOpen)
#include "tst_desktopopen.moc"
