// A ledger of 200,000 rows (every column of KARTON) read into a Dataset, against the same rows
// read with a bare forward-only QSqlQuery in the same process. Prints the rows per second of
// both, the Dataset's bytes per row against the size of the values themselves, and how much
// of its memory goes back to the system when it closes.
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "benchutil.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{

constexpr int kRounds = 5;
const char* const kSql = "SELECT * FROM KARTON";

// Charges, payments and bank lines of 50 condominiums x 100 units over the months, written
// by a server-side loop; texts carry the letters ő and ű as the real ones do.
void fill(int rows)
{
    Session& s = Session::conn();
    Transaction t;
    s.exec(QStringLiteral(
               "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; DECLARE D DATE; "
               "BEGIN WHILE (I < N) DO BEGIN "
               "D = DATEADD(MOD(I, 1800) DAY TO DATE '2020-01-01'); "
               "INSERT INTO KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZAM, BIZSZ, THO, ALBID, "
               "LAKOID, JOGCIMID, JOGCIMTIP, TFT, KFT, MGJ, KTGH, MSZ) VALUES (:I + 1, "
               "MOD(:I, 50) + 1, IIF(MOD(:I, 3) = 0, 'B', 'L'), EXTRACT(YEAR FROM :D), :D, :I, "
               "'E-' || EXTRACT(YEAR FROM :D) || '/' || LPAD(MOD(:I, 100000), 6, '0'), "
               "EXTRACT(YEAR FROM :D) || LPAD(EXTRACT(MONTH FROM :D), 2, '0'), "
               "MOD(:I, 5000) + 1, MOD(:I, 7000) + 1, MOD(:I, 12) + 1, MOD(:I, 4), "
               "IIF(MOD(:I, 3) = 0, 0, 12500 + MOD(:I, 977) * 10.5), "
               "IIF(MOD(:I, 3) = 0, 12500 + MOD(:I, 977) * 10.5, NULL), "
               "IIF(MOD(:I, 3) = 0, 'Befizetés banki átutalással', "
               "'Közös költség előírás ' || (MOD(:I, 12) + 1) || '. hó, Fő út ' || MOD(:I, 90)), "
               "0, 0); "
               "I = I + 1; END END"),
           {rows});
    t.commit();
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// The baseline: the rows read by the client and every value fetched, nothing kept.
int rawRead(qint64* checksum)
{
    QSqlQuery q(Session::conn().db());
    q.setForwardOnly(true);
    q.exec(QString::fromLatin1(kSql));
    const int n = q.record().count();
    int rows = 0;
    qint64 sum = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            sum += q.value(i).typeId();
        ++rows;
    }
    *checksum = sum;
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // bench_dataset [rows]: 200,000 unless told.
    const int rows = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 200000;
    qInstallMessageHandler(quiet);
    setupFirebirdEnvironment();
    Dialogs::setTestMode(true);
    QTemporaryDir dir;
    try {
        QElapsedTimer t;
        t.start();
        bench::openNewDatabase(dir, QStringLiteral("bench.fdb"));
        fill(rows);
        std::printf("built %d ledger rows in %.1f s (not timed below)\n", rows,
                    t.nsecsElapsed() / 1e9);

        // Both reads in turns, best of each: the first round also warms the page cache.
        qint64 rawNs = -1, dsNs = -1;
        int rawRows = 0, dsRows = 0;
        qint64 checksum = 0;
        for (int round = 0; round < kRounds; ++round) {
            t.restart();
            rawRows = rawRead(&checksum);
            const qint64 r = t.nsecsElapsed();
            rawNs = rawNs < 0 ? r : std::min(rawNs, r);
            Dataset ds;
            ds.setSql(QString::fromLatin1(kSql));
            t.restart();
            ds.open();
            const qint64 d = t.nsecsElapsed();
            dsNs = dsNs < 0 ? d : std::min(dsNs, d);
            dsRows = ds.rowCount();
        }
        const double rawRate = rawRows / (rawNs / 1e9);
        const double dsRate = dsRows / (dsNs / 1e9);
        std::printf("bare QSqlQuery read: %d rows in %.3f s, %.0f rows/s (checksum %lld)\n",
                    rawRows, rawNs / 1e9, rawRate, checksum);
        std::printf("Dataset open: %d rows in %.3f s, %.0f rows/s\n", dsRows, dsNs / 1e9, dsRate);
        const double rateRatio = dsRate / rawRate;
        std::printf("Dataset rows/s against the bare read: %.2f (goal at least 0.70): %s\n",
                    rateRatio, bench::verdict(rateRatio >= 0.70));

        const double before = bench::residentMb();
        auto ds = std::make_unique<Dataset>();
        ds->setSql(QString::fromLatin1(kSql));
        ds->open();
        const double opened = bench::residentMb();
        qint64 values = 0;
        for (int r = 0; r < ds->rowCount(); ++r)
            for (int c = 0; c < ds->fieldCount(); ++c)
                values += bench::valueBytes(ds->value(r, c));
        const double perRow = double(ds->memoryBytes()) / ds->rowCount();
        const double valuesPerRow = double(values) / ds->rowCount();
        std::printf("Dataset bytes per row: %.0f, its %d values: %.0f bytes, ratio %.2f "
                    "(goal at most 2.00): %s\n",
                    perRow, ds->fieldCount(), valuesPerRow, perRow / valuesPerRow,
                    bench::verdict(perRow / valuesPerRow <= 2.0));
        ds->close();
        const double closed = bench::residentMb();
        const double grown = opened - before;
        const double kept = closed - before;
        std::printf("resident memory: %.0f MB before open, %.0f MB open, %.0f MB after close\n",
                    before, opened, closed);
        std::printf("memory kept after close: %.0f%% of the %.0f MB the rows took "
                    "(goal at most 10%%): %s\n",
                    grown > 0 ? 100.0 * kept / grown : 0.0, grown,
                    bench::verdict(grown > 0 && kept <= 0.1 * grown));
        Session::conn().close();
    } catch (const DbError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.serverText()));
        return 1;
    }
    return 0;
}
