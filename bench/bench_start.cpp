// Start-up and dataset speed.
//   1. Process start to the main window shown and activated, on a database with 200
//      condominiums and 15 years, against the same start on a new empty database.
//   2. Opening a Dataset of 100,000 rows (the number ranges, with their calculated field),
//      against reading the same rows with a plain select.
// The start runs in child processes of this program (bench_start --child DIR), timed by the
// parent from the spawn to the child's "shown" line.
#include "core/aktctx.h"
#include "core/appdirs.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/fbenv.h"
#include "core/frmmain.h"
#include "core/session.h"
#include "schema/dbbuilder.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Size of the filled database: 200 condominiums and 15 years in YEARS. makeDatabase spreads the
// BIZS rows at kRows / kHouses = 500 per condominium.
constexpr int kHouses = 200;
constexpr int kYears = 15;
constexpr int kRows = 100000;
// Child starts per database, and the count of Dataset timings. medianMs reduces each set to one
// figure.
constexpr int kRuns = 5;

// Child side: argv[2] is the database folder, set as the program directory before the data module
// starts. It writes "failed" or "shown <id>" to stdout, which is all the parent reads.
int runChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    setupFirebirdEnvironment();
    AppDirs::setProgramDir(QString::fromLocal8Bit(argv[2]));
    Tdm::setInstanceName(QStringLiteral("bench_start_child"));
    dm = new Tdm;
    dm->DataModuleCreate({});
    // A failed start is reported on stdout, so the parent's read loop ends at once instead of
    // waiting for its timeout.
    if (dm->StartFailed) {
        std::puts("failed");
        return 1;
    }
    TFrmMain frm;
    frm.show();
    // Queued behind the window's first activation.
    QTimer::singleShot(0, &app, [&]() {
        std::printf("shown %d\n", AktThazId);
        // Flushed at once because stdout into a pipe is buffered, and the parent stops its clock
        // when this line arrives.
        std::fflush(stdout);
        app.quit();
    });
    const int rc = app.exec();
    // dm is global, so it is deleted and cleared only after the event loop has ended.
    delete dm;
    dm = nullptr;
    return rc;
}

// Creates Haz.FDB and a zembolite.ini whose DBROOT points at the folder. With filled false it
// returns there, leaving the database as built.
QString makeDatabase(const QString& dir, bool filled)
{
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/Haz.FDB");
    DbBuilder::createDatabase(path, DbBuilder::Kind::New);
    QFile ini(dir + QStringLiteral("/zembolite.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[DATA]\nDBROOT=%1/\n").arg(dir).toUtf8());
    ini.close();
    if (!filled)
        return path;
    Session& s = Session::conn();
    s.open(path, dbUser(), dbPassword());
    Transaction tr(s);
    s.exec(QStringLiteral("delete from YEARS"));
    const int year = QDate::currentDate().year();
    // The years end with the current one: if that is Y, YEARS gets Y-14 through Y.
    for (int y = year - kYears + 1; y <= year; ++y)
        s.exec(QStringLiteral("insert into YEARS (EV) values (?)"), {y});
    // Houses get IDs 1 to 200 and codes zero-padded to four digits, H0001 to H0200. Street numbers
    // repeat every 37 houses.
    for (int i = 1; i <= kHouses; ++i)
        s.exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, "
                              "FKV_TIPUS, KEZELES_VEGE) values (?, ?, ?, '1111', 'Budapest', "
                              "?, ?, 0, '1899.12.30')"),
               {i, QStringLiteral("H%1").arg(i, 4, 10, QLatin1Char('0')),
                QStringLiteral("Ház %1").arg(i), QStringLiteral("Utca %1").arg(i % 37),
                QString::number(i)});
    // The ranges of the 15 years, then more years until the table holds 100,000 rows.
    s.exec(QStringLiteral("execute block as declare t int; declare e int; begin t = 1; "
                          "while (t <= %1) do begin e = 0; while (e < %2) do begin "
                          "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                          "CURRENTID) values (:t, %3 + :e, 'S', 'S', 100000, 199999, 100000); "
                          "e = e + 1; end t = t + 1; end end")
               .arg(kHouses)
               .arg(kRows / kHouses)
               .arg(year - kYears + 1));
    // One transaction covers every insert. The execute block adds 200 × 500 = 100,000 BIZS rows,
    // with years counting up from the first of the 15.
    tr.commit();
    s.close();
    return path;
}

// Takes the vector by value, so sorting leaves the caller's copy alone. Index size/2 is the third
// of five runs, and the upper middle for an even count. The vector must not be empty.
double medianMs(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times kRuns starts of this program as a child on dir and returns their median in ms. It returns
// -1 as soon as one start does not print "shown".
double timeStart(const QString& dir)
{
    QVector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), dir});
        QByteArray out;
        // Reads until a marker arrives or 60 s pass with no output. Output can arrive in pieces,
        // so it is accumulated before each search.
        while (!out.contains("shown") && !out.contains("failed") && p.waitForReadyRead(60000))
            out += p.readAllStandardOutput();
        // The time is taken before waiting for the exit, so the child's shutdown is not counted.
        const double ms = t.nsecsElapsed() / 1e6;
        p.waitForFinished(60000);
        if (!out.contains("shown")) {
            std::fprintf(stderr, "start failed: %s %s\n", out.constData(),
                         p.readAllStandardError().constData());
            return -1;
        }
        times << ms;
    }
    return medianMs(times);
}

} // namespace

int main(int argc, char** argv)
{
    // The child check comes first, so a child skips all of the parent's setup. It still gets
    // QT_QPA_PLATFORM, because QProcess passes on the parent's environment by default.
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The driver's notes on DDL statements while the databases are built are no figures.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (!m.startsWith(QLatin1String("numRowsAffected")))
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    QApplication app(argc, argv);
    setupFirebirdEnvironment();
    QTemporaryDir tmp;
    const QString emptyDir = tmp.path() + QStringLiteral("/empty");
    const QString bigDir = tmp.path() + QStringLiteral("/big");
    try {
        makeDatabase(emptyDir, false);
        const QString bigPath = makeDatabase(bigDir, true);

        // A condominium for the empty database, so that its window stays (no first-house end).
        Session& s = Session::conn();
        s.open(emptyDir + QStringLiteral("/Haz.FDB"), dbUser(), dbPassword());
        {
            Transaction tr(s);
            s.exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, KEZELES_VEGE) values "
                                  "(1, 'H1', 'Ház', '1899.12.30')"));
            tr.commit();
        }
        s.close();

        // The empty database is timed first, then the filled one, both through the same child
        // start.
        const double startBase = timeStart(emptyDir);
        const double startBig = timeStart(bigDir);

        s.open(bigPath, dbUser(), dbPassword());
        Tdm tdm;
        // The global dm points at this stack Tdm for the loop and is cleared before tdm goes out
        // of scope.
        dm = &tdm;
        QVector<double> sel, ds;
        int rows = 0;
        for (int i = 0; i < kRuns; ++i) {
            QElapsedTimer t;
            t.start();
            // The plain select runs the Dataset's own SQL, so both timings fetch the same rows.
            const RowSet rs = s.select(tdm.Bizs->sql());
            sel << t.nsecsElapsed() / 1e6;
            t.restart();
            tdm.Bizs->open();
            ds << t.nsecsElapsed() / 1e6;
            rows = tdm.Bizs->rowCount();
            tdm.Bizs->close();
            Q_UNUSED(rs);
        }
        dm = nullptr;
        const double selMs = medianMs(sel);
        const double dsMs = medianMs(ds);

        QTextStream out(stdout);
        out << "start to main window, " << kHouses << " condominiums, " << kYears
            << " years: " << QString::number(startBig, 'f', 1) << " ms (new database with one condominium "
            << QString::number(startBase, 'f', 1) << " ms, ratio "
            << QString::number(startBig / startBase, 'f', 2) << ")\n";
        out << "Dataset open, " << rows << " rows: " << QString::number(dsMs, 'f', 1)
            << " ms (plain select " << QString::number(selMs, 'f', 1) << " ms, ratio "
            << QString::number(dsMs / selMs, 'f', 2) << ")\n";
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.serverText()));
        return 1;
    }
    return 0;
}
