// One month's charges of 1,000 units with 3 rules each built by the database procedure (lines,
// their current-account rows through the line trigger, the month header) on a database that
// already holds five years of months, against writing the same month's lines, current-account
// rows and header by set-based SQL in one transaction, in the same run.
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "register/eloirkonyv.h"
#include "tests/support/basedata.h"
#include "benchutil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace
{

constexpr int kUnits = 1000;
constexpr int kRulesPerUnit = 3;

// Condominium 1, its units, one person per unit tied to it from 2008, three legal titles and
// the rules, written by server-side loops.
void fill()
{
    // Everything below goes in one transaction and becomes visible only at the commit, so no
    // measured run ever sees a half-filled condominium.
    Session& s = Session::conn();
    Transaction t;
    s.exec(QStringLiteral("INSERT INTO THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_KEZD) "
                          "VALUES (1, 'B1', 'Mérés ház', 1, '2008.01.01')"));
    // Legal titles get ids 1 to kRulesPerUnit, and each rule J points at title J through ELOIR_ID.
    for (int j = 1; j <= kRulesPerUnit; ++j)
        s.exec(QStringLiteral("INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (?, ?, ?, 1)"),
               {j, QString::number(j), QStringLiteral("Jogcím %1").arg(j)});
    s.exec(QStringLiteral(
               "EXECUTE BLOCK (N INTEGER = ?, R INTEGER = ?) AS DECLARE I INTEGER = 1; "
               "DECLARE J INTEGER; BEGIN WHILE (I <= N) DO BEGIN "
               "INSERT INTO ALBETETEK (ID, THAZ_ID, NEV, KTGH_ID) VALUES (:I, 1, 'Albetét', 0); "
               "INSERT INTO LAKOK (ID, NEV) VALUES (:I, 'Lakó ' || :I); "
               "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, MEGJELENITENDO, AKTIV, "
               "JOGSTART) VALUES (:I, 1, :I, :I, 1, 1, '2008.01.01'); "
               "J = 1; WHILE (J <= R) DO BEGIN "
               "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, "
               "TOL, IG, MODOSITVA, PARENT_ID) VALUES (:I * 10 + :J, 1, :I, :I, :J, "
               "1000 + :I, :J, '2008.01.01', '2030.12.31', 0, 0); J = J + 1; END "
               "I = I + 1; END END"),
           {kUnits, kRulesPerUnit});
    t.commit();
}

// The driver's notes on every statement would drown the figures.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

double seconds(const QElapsedTimer& t)
{
    // Nanoseconds to seconds, so the figures print as fractions of a second.
    return t.nsecsElapsed() / 1e9;
}

// The same month as the build writes, by set-based statements in one transaction with the
// line trigger off: the header, the lines of the rules valid in the month for the relationships
// started by then, their current-account rows (ids drawn from the generators in one step each,
// the rows tied by those ids) and the header's total.
double setBased(const QDate& eloirdat)
{
    Session& s = Session::conn();
    // The returned names go back to switchOnTriggers after the timing. The KARTON rows are written
    // explicitly below, so the line trigger stays off to keep them from being written a second
    // time.
    const QStringList off = switchOffTriggers({QStringLiteral("ALB_ELOIR_FORG")});
    // The month key, document number and month bounds are worked out before the timer starts, so
    // only the SQL is measured.
    const QString tho = EloirKonyv::thoOf(eloirdat);
    const QString szla = EloirKonyv::documentNumber(tho);
    const QDate first = EloirKonyv::firstDayOf(tho);
    const QDate last = EloirKonyv::lastDayOf(tho);
    QElapsedTimer t;
    t.start();
    {
        Transaction tr;
        // The block size covers every rule id. With 1,000 units and 3 rules the highest id is
        // 10003, so rules is 10004.
        const int rules = s.scalar(QStringLiteral("select max(ID) + 1 from ALB_ELOIR")).toInt();
        // gen_id advances the generator by the whole block and returns its new value; subtracting
        // the block gives the old value as a base. Example: a generator at 500 returns 10504, the
        // base is 500, and base + E.ID for ids 11 to 10003 falls inside the reserved 501 to 10504.
        const auto block = [&](const char* generator) {
            return s
                .scalar(QStringLiteral("select gen_id(%1, %2) - %2 from rdb$database")
                            .arg(QString::fromLatin1(generator))
                            .arg(rules))
                .toInt();
        };
        const int forg0 = block("ALB_ELOIR_FORG_ID_GEN");
        const int karton0 = block("KARTON_ID_GEN");
        const int hoid = s.scalar(QStringLiteral("select gen_id(ALB_ELOIR_THO_ID_GEN, 1) "
                                                 "from rdb$database"))
                             .toInt();
        // The header's total starts at 0 and is filled from the lines at the end.
        s.exec(QStringLiteral("INSERT INTO ALB_ELOIR_THO (ID, THAZID, THO, ELOIRDAT, FIZHAT, "
                              "SZAMLASZAM, ELOIRFT, KONYVELT) VALUES (?, 1, ?, ?, ?, ?, 0, 0)"),
               {hoid, tho, eloirdat, eloirdat, szla});
        // Both inserts share this source, so the lines and the current-account rows come from the
        // same rules. The binds last, first, last keep rules valid on some day of the month whose
        // relationship started by its last day.
        const QString source =
            QStringLiteral(" FROM ALB_ELOIR E JOIN JOGCIM J ON J.ID = E.ELOIR_ID "
                           "JOIN ALB_LAKO_KAPCS K ON K.ALB_ID = E.ALB_ID AND K.LAKO_ID = E.LAKOID "
                           "JOIN ALBETETEK A ON A.ID = E.ALB_ID "
                           "WHERE E.THAZ_ID = 1 AND E.TOL <= ? AND E.IG >= ? AND K.JOGSTART <= ?");
        // KARTONID is karton0 + E.ID, the same expression that gives the matching KARTON row its
        // ID, so each line is tied to its row without a lookup.
        s.exec(QStringLiteral("INSERT INTO ALB_ELOIR_FORG (ID, THAZID, ALB_ID, LAKOID, JOGCIMID, "
                              "JOGCIMTIPUS, SZAMLASZAM, PRIORITY, ELOIRDAT, FIZHAT, OSSZEG, "
                              "FKVTIP, THO, KONYVELT, KARTONID, HOID) "
                              "SELECT ? + E.ID, 1, E.ALB_ID, E.LAKOID, E.ELOIR_ID, J.TIPUS, ?, "
                              "E.PRIORITY, ?, ?, E.OSSZEG, 1, ?, 0, ? + E.ID, ?") +
                   source,
               {forg0, szla, eloirdat, eloirdat, tho, karton0, hoid, last, first, last});
        // PARENT and BIZSZAM are forg0 + E.ID, pointing each row back to its line. The note reads,
        // for example, "2014-03. havi előírás".
        s.exec(QStringLiteral("INSERT INTO KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZAM, "
                              "SZLASZAM, JOGCIMID, JOGCIMTIP, LAKOID, ALBID, FKVTIP, TFT, KFT, "
                              "AFA, THO, MGJ, BIZSZ, KTGFCS, KTGCS, KTG, PARENT, KTGH) "
                              "SELECT ? + E.ID, 1, 'L', ?, ?, ? + E.ID, ?, E.ELOIR_ID, J.TIPUS, "
                              "E.LAKOID, E.ALB_ID, 1, E.OSSZEG, 0, 0, ?, ?, "
                              "? || '/' || E.ALB_ID || '-' || E.LAKOID, "
                              "(SELECT T.TIPUS FROM KTGNEM N JOIN KTGNTIP T ON T.ID = N.TIPUS "
                              "WHERE N.ID = J.KTGNEMID), "
                              "(SELECT N.TIPUS FROM KTGNEM N WHERE N.ID = J.KTGNEMID), "
                              "J.KTGNEMID, ? + E.ID, A.KTGH_ID") +
                   source,
               {karton0, eloirdat.year(), eloirdat, forg0, szla, tho,
                QStringLiteral("%1-%2. havi előírás")
                    .arg(eloirdat.year())
                    .arg(eloirdat.month(), 2, 10, QLatin1Char('0')),
                szla, forg0, last, first, last});
        // The total runs after both inserts so that it sums the lines just written.
        s.exec(QStringLiteral("UPDATE ALB_ELOIR_THO SET ELOIRFT = (SELECT SUM(OSSZEG) FROM "
                              "ALB_ELOIR_FORG WHERE HOID = ?) WHERE ID = ?"),
               {hoid, hoid});
        tr.commit();
    }
    // The time is read before the triggers come back on, so switching them on is not counted.
    const double secs = seconds(t);
    switchOnTriggers(off);
    return secs;
}

int count(const QString& sql, const QVariantList& binds = {})
{
    return Session::conn().scalar(sql, binds).toInt();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The driver's per-statement notes are dropped so that only the figures print.
    qInstallMessageHandler(quiet);
    setupFirebirdEnvironment();
    Dialogs::setTestMode(true);
    QTemporaryDir dir;
    try {
        bench::openNewDatabase(dir, QStringLiteral("bench.fdb"));
        fill();
        std::printf("%d units x %d rules\n", kUnits, kRulesPerUnit);
        QElapsedTimer t;
        t.start();
        // Sixty months, from January 2009, are built untimed first, so that the measured months
        // run against five years of history.
        const QDate history(2009, 1, 1);
        constexpr int kHistoryMonths = 60;
        for (int m = 0; m < kHistoryMonths; ++m) {
            const QDate d = history.addMonths(m);
            EloirKonyv::buildMonth(1, 1, d, d);
        }
        std::printf("five years of months built first: %.1f s, %d lines (not timed below)\n",
                    seconds(t), count(QStringLiteral("select count(*) from ALB_ELOIR_FORG")));

        // The figures of a loaded machine vary: each side is the best of three months.
        double build = 1e9;
        // The build writes months 60, 62 and 64 after the start and the set-based side writes 61,
        // 63 and 65, so each run fills a month nobody has written yet.
        double raw = 1e9;
        QDate month = history.addMonths(kHistoryMonths);
        for (int i = 0; i < 3; ++i) {
            t.restart();
            EloirKonyv::buildMonth(1, 1, month, month);
            build = std::min(build, seconds(t));
            month = month.addMonths(1);
            raw = std::min(raw, setBased(month));
            month = month.addMonths(1);
        }
        // After the loop, month is 66 months past the start: the month before it (65) is the last
        // set-based one, and the one before that (64) is the last one the procedure built.
        const QString last = EloirKonyv::thoOf(month.addMonths(-1));
        const QString built = EloirKonyv::thoOf(month.addMonths(-2));
        const QString lines = QStringLiteral("select count(*) from ALB_ELOIR_FORG where THO = ?");
        const QString rows = QStringLiteral("select count(*) from KARTON where THO = ?");
        std::printf("month built by the procedure: %.3f s, %d lines, %d current-account rows\n",
                    build, count(lines, {built}), count(rows, {built}));
        std::printf("the same month by set-based SQL: %.3f s, %d lines, %d current-account "
                    "rows\n",
                    raw, count(lines, {last}), count(rows, {last}));
        const double ratio = build / raw;
        // The build passes when it takes at most twice the set-based time.
        std::printf("ratio build / set-based SQL: %.2f (goal: at most 2) %s\n", ratio,
                    bench::verdict(ratio <= 2));
        Session::conn().close();
    } catch (const DbError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.serverText()));
        return 1;
    }
    return 0;
}
