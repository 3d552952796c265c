// How long building the new database from the object files takes, against copying the built
// file (what every test does with the template) as the baseline.
#include "core/dberror.h"
#include "core/fbenv.h"
#include "schema/dbbuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet); // the driver reports every DDL statement
    setupFirebirdEnvironment();
    QTextStream out(stdout);
    QTemporaryDir dir;
    // Each of the three totals sums its runs in whole milliseconds and is averaged only at print
    // time.
    const int runs = 3;
    qint64 buildMs = 0;
    qint64 baseMs = 0;
    qint64 copyMs = 0;
    try {
        for (int i = 0; i < runs; ++i) {
            // Each run names its own files, so no build or copy lands on a file from an earlier
            // run.
            const QString file = dir.filePath(QStringLiteral("new%1.fdb").arg(i));
            QElapsedTimer t;
            t.start();
            DbBuilder::createDatabase(file, DbBuilder::Kind::New);
            buildMs += t.elapsed();
            t.restart();
            DbBuilder::createDatabase(dir.filePath(QStringLiteral("base%1.fdb").arg(i)),
                                      DbBuilder::Kind::Base);
            baseMs += t.elapsed();
            t.restart();
            // This copies the new database built in the same run, so the baseline copies the very
            // file just timed.
            QFile::copy(file, dir.filePath(QStringLiteral("copy%1.fdb").arg(i)));
            copyMs += t.elapsed();
        }
    } catch (const DbError& e) {
        out << "error: " << e.serverText() << "\n";
        return 1;
    }
    const double build = double(buildMs) / runs;
    // The average copy is floored at 1 ms so the ratio never divides by zero: copyMs 0 gives copy
    // 1.0 and a ratio equal to the build time.
    const double copy = qMax(1.0, double(copyMs) / runs);
    out << "new database from the object files: " << build << " ms\n";
    out << "base database (1030):               " << double(baseMs) / runs << " ms\n";
    // This prints the unfloored average, which can read 0 while the ratio below used 1.
    out << "copy of the built file (baseline):  " << double(copyMs) / runs << " ms\n";
    out << "ratio build / copy:                 " << build / copy << "\n";
    return 0;
}
