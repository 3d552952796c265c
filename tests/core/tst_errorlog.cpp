/*
 * Tests the application log and the reporting of refused database work. Before AppLog::install,
 * XDG_STATE_HOME is pointed at a temporary folder. The log keeps only the program's own
 * categories, rotates by size into numbered old files, and receives whole lines from concurrent
 * threads. tryDb with retrySave wraps a save: a refusal shows one error dialog, leaves the typed
 * text in place, and writes one warning line naming the window, the widget, a statement label and
 * the engine text with values masked. cleanup restores the size limit and deletes the log, so each
 * test reads only its own lines.
 */
#include "core/applog.h"
#include "core/dialogs.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "core/trydb.h"
#include "tests/support/testdb.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace
{

// Reads the whole log as UTF-8. A missing or unreadable file reads as an empty string, which
// workDoneReturnsTrueAndLogsNothing relies on after cleanup removed the file.
QString logText(const QString& path = AppLog::filePath())
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The table name is written in double quotes in every statement here, while the expected labels
// show it unquoted, as GLOBAL.
QString gText()
{
    return QStringLiteral("\"GLOBAL\"");
}

} // namespace

class TstErrorLog : public QObject
{
    Q_OBJECT
    QTemporaryDir m_state;

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        // Set before AppLog::install, which is called once for the whole run.
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
        AppLog::install();
    }

    void cleanup()
    {
        // A test that lowered the size limit must not affect the next one, and removing the file
        // gives each test an empty log.
        AppLog::setMaxBytes(AppLog::kMaxBytes);
        QFile::remove(AppLog::filePath());
        Dialogs::clearShown();
    }

    void logLivesInTheStateFolder()
    {
        // The log sits in the program's own subfolder directly under XDG_STATE_HOME.
        QCOMPARE(AppLog::filePath(), m_state.path() + QStringLiteral("/zembolite/zembolite.log"));
        qCWarning(zbUi, "first line");
        // qWarning carries no program category, so it must not reach the file; program lines
        // appear as " warning <category>: <text>".
        qWarning("not a category of the program");
        const QString text = logText();
        QVERIFY(text.contains(QStringLiteral(" warning zb.ui: first line\n")));
        QVERIFY(!text.contains(QStringLiteral("not a category")));

        // A relative XDG_STATE_HOME is not a base directory: the home's default stands.
        qputenv("XDG_STATE_HOME", "relative/state");
        const QString fallback =
            QDir::homePath() + QStringLiteral("/.local/state/zembolite/zembolite.log");
        QCOMPARE(AppLog::filePath(), fallback);
        // Restored so later tests keep writing into the temporary folder rather than under the
        // home directory.
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
    }

    void logRotatesBySizeAndKeepsAFew()
    {
        // With a 400-byte limit, 60 lines cause enough rotations to fill every kept old file.
        AppLog::setMaxBytes(400);
        for (int i = 0; i < 60; ++i)
            qCInfo(zbDb, "line %d of the rotation", i);
        const QString path = AppLog::filePath();
        // Old files are named path.1 up to path.kKeptFiles. Each must exist and stay within the
        // limit, and the next number must not exist.
        for (int n = 1; n <= AppLog::kKeptFiles; ++n) {
            QVERIFY2(QFile::exists(path + QLatin1Char('.') + QString::number(n)),
                     qPrintable(QString::number(n)));
            QVERIFY(QFileInfo(path + QLatin1Char('.') + QString::number(n)).size() <= 400);
        }
        QVERIFY(!QFile::exists(path + QLatin1Char('.') + QString::number(AppLog::kKeptFiles + 1)));
        QVERIFY(QFileInfo(path).size() <= 400);
        // The newest line is in the file itself, the one before it in the first old file or here.
        QVERIFY(logText().contains(QStringLiteral("line 59 of the rotation\n")));
        // The newest line must not be in the first old file, so a line is never moved out of the
        // current file once written.
        QVERIFY(!logText(path + QStringLiteral(".1")).contains(QStringLiteral("line 59 ")));
        // cleanup deletes only the current log, so the old files are removed here.
        for (int n = 1; n <= AppLog::kKeptFiles; ++n)
            QFile::remove(path + QLatin1Char('.') + QString::number(n));
    }

    void threadsWriteWholeLines()
    {
        // 4 × 200 = 800 lines; writes interleaved within a line would change the line count or
        // break the content check below.
        constexpr int kThreads = 4, kLines = 200;
        QList<QThread*> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is captured by value because the loop variable changes before the threads run.
            threads << QThread::create([t] {
                for (int i = 0; i < kLines; ++i)
                    qCInfo(zbDb, "thread %d line %d", t, i);
            });
            threads.last()->start();
        }
        for (QThread* t : threads) {
            // Waiting before delete matters: destroying a QThread that is still running is an
            // error in Qt.
            t->wait();
            delete t;
        }
        // SkipEmptyParts drops the empty piece after the final newline, so the count equals the
        // number of lines written.
        const QStringList lines = logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), kThreads * kLines);
        for (const QString& l : lines)
            QVERIFY2(l.contains(QStringLiteral(" info zb.db: thread ")), qPrintable(l));
    }

    // A save the database refuses: the user reads Hungarian, the window stays, and support
    // finds the statement and the window in the log without the values typed.
    void refusedSave_data()
    {
        // key and value are what the clerk typed. shown is a fragment the error dialog must
        // contain (empty means not checked). logged is the expected text right after the window
        // and widget names in the log line.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("logged");
        // This row reuses the key seeded at the start of refusedSave, so the insert breaks the
        // primary key (code -803). The next row's value is longer than the 50 characters the
        // dialog names.
        QTest::newRow("duplicate key")
            << QStringLiteral("Kovács Anna") << QStringLiteral("12 345 Ft") << QString()
            << QStringLiteral("statement insert GLOBAL refused (code -803): violation of PRIMARY "
                              "or UNIQUE KEY constraint \"PK_GLOBAL\"");
        QTest::newRow("text too long")
            << QStringLiteral("Nagy Béla")
            << QStringLiteral("Nagy Béla jelszava titok123 és még sok más szöveg ide")
            << QStringLiteral("ERTEK mezőbe legfeljebb 50 karakter")
            << QStringLiteral("statement insert GLOBAL refused (code ");
    }

    void refusedSave()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QFETCH(QString, logged);
        TestDb db;
        Session& s = Session::conn();
        // The seeded row is what makes the duplicate-key row collide.
        s.exec(QStringLiteral("insert into ") + gText() +
                   QStringLiteral(" (nev, ertek) values (?, ?)"),
               {QStringLiteral("Kovács Anna"), QStringLiteral("1")});
        // These object names are what the log line reports: QDialog "frmGlobal" / QLineEdit
        // "Ertek".
        QDialog window;
        window.setObjectName(QStringLiteral("frmGlobal"));
        auto* edit = new QLineEdit(&window);
        edit->setObjectName(QStringLiteral("Ertek"));
        edit->setText(value);
        const bool saved = tryDb(edit, [&] {
            retrySave([&] {
                s.exec(QStringLiteral("insert into ") + gText() +
                           QStringLiteral(" (nev, ertek) values (?, ?)"),
                       {key, edit->text()});
            });
        });
        // A refusal must return false, keep the typed text, show exactly one error dialog and add
        // no row. The key's count stays 1 for the seeded key and 0 for the new one.
        QVERIFY(!saved);
        QCOMPARE(edit->text(), value);
        QCOMPARE(Dialogs::shown().size(), 1);
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("error: ")));
        if (!shown.isEmpty())
            QVERIFY2(Dialogs::lastShown().contains(shown), qPrintable(Dialogs::lastShown()));
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from ") + gText() +
                              QStringLiteral(" where nev = ?"),
                          {key})
                     .toInt(),
                 key == QStringLiteral("Kovács Anna") ? 1 : 0);

        const QStringList lines = logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Exactly one line is logged per refusal, even with retrySave wrapped inside tryDb.
        QCOMPARE(lines.size(), 1);
        const QString& line = lines.first();
        QVERIFY2(
            line.contains(
                QStringLiteral(" warning zb.db: QDialog \"frmGlobal\" / QLineEdit \"Ertek\": ") +
                logged),
            qPrintable(line));
        QVERIFY2(line.endsWith(QStringLiteral("; shown to the user")), qPrintable(line));
        // The key, the value and fragments of them, including "titok123" inside the too-long text,
        // must not appear. This covers both the statement parameters and any echo of them in the
        // engine's text.
        for (const QString& secret : {key, value, QStringLiteral("Kovács"),
                                      QStringLiteral("12 345"), QStringLiteral("titok123")})
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }

    void workDoneReturnsTrueAndLogsNothing()
    {
        TestDb db;
        QWidget window;
        // Work that succeeds returns true, shows no dialog and leaves the log empty.
        QVERIFY(tryDb(&window, [] {
            Session::conn().exec(QStringLiteral("insert into ") + gText() +
                                 QStringLiteral(" (nev, ertek) values ('a', 'b')"));
        }));
        QVERIFY(Dialogs::shown().isEmpty());
        QVERIFY(logText().isEmpty());
    }

    // A procedure call is labelled by the procedure's name. Other statements are labelled by the
    // verb in lower case plus the table in upper case without quotes or clauses; for example
    // "Update Bnk set Megj = 'Kovács' where Id = 5" gives "update BNK". DDL keeps its leading
    // words and name, and an empty statement gives "-".
    void statementLabels_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("label");
        QTest::newRow("procedure") << QStringLiteral("EXECUTE PROCEDURE BNKFKV_UPD(?,?,?)")
                                   << QStringLiteral("BNKFKV_UPD");
        QTest::newRow("selectable procedure")
            << QStringLiteral("SELECT * FROM EGYENLEG(?, ?)") << QStringLiteral("EGYENLEG");
        QTest::newRow("insert") << QStringLiteral("insert into \"GLOBAL\" (nev) values ('titok')")
                                << QStringLiteral("insert GLOBAL");
        QTest::newRow("update") << QStringLiteral("Update Bnk set Megj = 'Kovács' where Id = 5")
                                << QStringLiteral("update BNK");
        QTest::newRow("update or insert")
            << QStringLiteral("update or insert into T (a) values (1)")
            << QStringLiteral("update or insert T");
        QTest::newRow("delete") << QStringLiteral("delete from bnksum where id = ?")
                                << QStringLiteral("delete BNKSUM");
        QTest::newRow("select") << QStringLiteral("select a, b\n from Fkvkarton k where k.id = 12")
                                << QStringLiteral("select FKVKARTON");
        QTest::newRow("ddl") << QStringLiteral("create unique index UX_T on T (A)")
                             << QStringLiteral("create unique index UX_T");
        QTest::newRow("commit") << QStringLiteral("commit") << QStringLiteral("commit");
        QTest::newRow("none") << QString() << QStringLiteral("-");
    }

    void statementLabels()
    {
        QFETCH(QString, sql);
        QFETCH(QString, label);
        QCOMPARE(statementLabel(sql), label);
    }

    // Engine texts keep their structure but have quoted values and the text of a named exception
    // replaced by "...". The program's own text also has numbers replaced by #, so "12. tétel"
    // gives "#. tétel" and "1 234,50 Ft" gives "# Ft", and its „ ” quotes become '...'.
    void loggableTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("engine");
        QTest::addColumn<QString>("logged");
        QTest::newRow("named exception")
            << QStringLiteral("exception 3 - HIBA - A(z) Kovács Anna tartozása 120000 Ft - At "
                              "procedure 'BNKFKV_UPD' line: 12, col: 3")
            << true
            << QStringLiteral(
                   "exception 3 - HIBA - ... - At procedure 'BNKFKV_UPD' line: 12, col: 3");
        QTest::newRow("conversion")
            << QStringLiteral("Dynamic SQL Error - conversion error from string \"12a45\"") << true
            << QStringLiteral("Dynamic SQL Error - conversion error from string \"...\"");
        QTest::newRow("validation")
            << QStringLiteral(
                   "validation error for column \"LAKO\".\"NEV\", value \"*** null ***\"")
            << true
            << QStringLiteral("validation error for column \"LAKO\".\"NEV\", value \"...\"");
        QTest::newRow("program's own")
            << QStringLiteral("Ezen a kivonaton már van 12. tétel: „Kovács” 1 234,50 Ft") << false
            << QStringLiteral("Ezen a kivonaton már van #. tétel: '...' # Ft");
    }

    void loggableTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, engine);
        QFETCH(QString, logged);
        if (engine) {
            // Engine rows are built through fromSqlError as a StatementError with native code
            // -836; the program's own message goes straight into the DbError constructor.
            const DbError e = DbError::fromSqlError(
                QSqlError(QString(), text, QSqlError::StatementError, QStringLiteral("-836")));
            QCOMPARE(loggableText(e), logged);
        } else {
            QCOMPARE(loggableText(DbError(text)), logged);
        }
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstErrorLog)
#include "tst_errorlog.moc"
