// The trial balance of a year for a chart of 9 classes x 10 groups x 4 posting accounts (459
// accounts), each posting account with 20 lines of the condominium in the year and as many of
// other condominiums and years: the whole run (copy, roll-up, removal) against one GROUP BY
// over the same lines that gives the same turnovers of every account and of every level, in
// the same run.
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "reports/fokiv.h"
#include "tests/support/basedata.h"
#include "benchutil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace
{

// The chart and the lines of every posting account, written by a server-side loop: per
// account 10 debit and 10 credit lines of condominium 1 in 2024, and 20 lines of condominium 2
// or of 2023.
int fill()
{
    Session& s = Session::conn();
    Transaction t;
    s.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE C INTEGER = 1; DECLARE G INTEGER; DECLARE A INTEGER; "
        "DECLARE I INTEGER = 0; DECLARE L INTEGER; DECLARE N INTEGER = 0; "
        "BEGIN WHILE (C <= 9) DO BEGIN "
        "I = I + 1; INSERT INTO SZREND (ID, PARENTID, FKV, NEV, FA) VALUES (:I, 0, :C, 'Osztály', "
        "1); "
        "G = 0; WHILE (G <= 9) DO BEGIN "
        "I = I + 1; INSERT INTO SZREND (ID, PARENTID, FKV, NEV, FA) VALUES (:I, 0, :C || :G, "
        "'Csoport', 1); "
        "A = 1; WHILE (A <= 4) DO BEGIN "
        "I = I + 1; INSERT INTO SZREND (ID, PARENTID, FKV, NEV, FA) VALUES (:I, 0, :C || :G || :A, "
        "'Számla', 0); "
        "L = 0; WHILE (L < 40) DO BEGIN N = N + 1; "
        "INSERT INTO FKVKARTON (ID, THAZID, FKVTIP, DATUM, TKJEL, FT, FKVID) VALUES (:N, "
        "CASE WHEN :L < 30 THEN 1 ELSE 2 END, 1, "
        "CASE WHEN :L < 20 THEN DATEADD(:L * 15 DAY TO DATE '2024-01-01') "
        "WHEN :L < 30 THEN DATEADD(:L DAY TO DATE '2023-03-01') ELSE DATE '2024-05-01' END, "
        "CASE WHEN MOD(:L, 2) = 0 THEN 'T' ELSE 'K' END, 100 + :L + :I, :I); "
        "L = L + 1; END "
        "A = A + 1; END G = G + 1; END C = C + 1; END END"));
    t.commit();
    return s.scalar(QStringLiteral("select count(*) from SZREND")).toInt();
}

// Every account's and every level's debit and credit turnover of the condominium in the
// period, in one GROUP BY over its lines: each line counted under its account's number and
// under the first 1 to 4 characters of it.
const char* const kOnePass =
    "select left(s.fkv, v.n) fkv, sum(k.tft) tft, sum(k.kft) kft "
    "from FKVKARTON k join SZREND s on s.id = k.fkvid "
    "cross join (select 1 n from rdb$database union all select 2 from rdb$database "
    "union all select 3 from rdb$database union all select 4 from rdb$database "
    "union all select 10 from rdb$database) v "
    "where k.thazid = ? and k.datum between ? and ? group by 1";

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

double seconds(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e9;
}

double bestOf3(const std::function<void()>& f)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, seconds(t));
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    setupFirebirdEnvironment();
    Dialogs::setTestMode(true);
    QTemporaryDir dir;
    try {
        bench::openNewDatabase(dir, QStringLiteral("bench.fdb"));
        std::printf("%d accounts\n", fill());

        const QDate from(2024, 1, 1), to(2024, 12, 31);
        int rows = 0;
        const double whole = bestOf3([&] {
            Dataset ds;
            FokivQuery::load(ds, 1, from, to, true);
            rows = ds.rowCount();
        });
        int groups = 0;
        const double onePass = bestOf3([&] {
            Dataset ds;
            ds.setSql(QString::fromLatin1(kOnePass), {1, from, to});
            ds.open();
            groups = ds.rowCount();
        });
        std::printf("whole run (copy, roll-up, removal): %.3f s, %d rows\n", whole, rows);
        std::printf("one GROUP BY of the same turnovers: %.3f s, %d rows\n", onePass, groups);
        const double ratio = whole / onePass;
        std::printf("ratio whole run / one GROUP BY: %.2f (goal: at most 1.5) %s\n", ratio,
                    bench::verdict(ratio <= 1.5));
        Session::conn().close();
    } catch (const DbError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.serverText()));
        return 1;
    }
    return 0;
}
