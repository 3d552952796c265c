// How long one start takes to bring a base database (version 1030) holding N condominiums
// (20 unless given: bench_upgrade [N]) and a year of their documents to the newest version,
// and the same for 4N, against building the new database from the object files directly
// (the baseline) in the same process. The upgrade should grow linearly with the data: 4N
// within 5x the time of N, and N within 3x the baseline. A last run offers the 4N database
// to the steps one by one and names the slowest.
#include "core/appdirs.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "schema/dbbuilder.h"
#include "schema/upgrade/dbrestructure.h"
#include "schema/upgrade/steprunner.h"
#include "schema/upgrade/steptable.h"
#include "tests/support/basedata.h"
#include "benchutil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

constexpr int kDefaultHouses = 20;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// One server-side loop over the condominiums (c) and their rows (i) running `insert`.
QString houseLoop(int houses, int perHouse, const QString& insert)
{
    return QStringLiteral("EXECUTE BLOCK AS DECLARE c INTEGER = 1; DECLARE i INTEGER; "
                          "DECLARE d DATE; BEGIN "
                          "WHILE (c <= %1) DO BEGIN i = 1; "
                          "WHILE (i <= %2) DO BEGIN d = DATEADD(MOD(i, 365) DAY TO DATE "
                          "'2019-01-01'); %3; i = i + 1; END "
                          "c = c + 1; END END")
        .arg(houses)
        .arg(perHouse)
        .arg(insert);
}

// A year of one condominium: 30 units with their owners, relationships and three charge
// rules each, 12 bank statements of 25 items, 50 cash days of 5 vouchers, 100 incoming
// invoices of 3 items, 50 outgoing invoices of 2 items, 12 mixed vouchers of 10 items, their
// open items and ledger rows, 12 monthly charge heads with 90 charge postings each.
QStringList documentRows(int houses)
{
    const auto loop = [houses](int perHouse, const char* insert) {
        return houseLoop(houses, perHouse, QString::fromUtf8(insert));
    };
    return {
        loop(1, "INSERT INTO THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_VEGE) "
                "VALUES (:c, 'T' || :c, 'Ház ' || :c, 1, '1899.12.30')"),
        loop(30, "INSERT INTO ALBETETEK (ID, THAZ_ID, ALBSZAM) VALUES (:c * 100 + :i, :c, :i)"),
        loop(30, "INSERT INTO LAKOK (ID, NEV, JOGVEGID, JOGSTART) "
                 "VALUES (:c * 100 + :i, 'Lakó ' || :c || '/' || :i, 0, '2010.01.01')"),
        loop(30, "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, "
                 "MEGJELENITENDO, AKTIV) VALUES (:c * 100 + :i, :c, :c * 100 + :i, "
                 ":c * 100 + :i, 1, 1, 1)"),
        loop(5, "INSERT INTO JOGVEG (ID, ALBID, LAKOID, JOGEND) "
                "VALUES (:c * 100 + :i, :c * 100 + :i, :c * 100 + :i, :d)"),
        loop(3, "INSERT INTO THAZ_ELOIR (ID, THAZ_ID, ELOIR_ID, FELOSZTAS, EGYSEGAR, PRIORITY, "
                "TOL) VALUES (:c * 10 + :i, :c, :i, :i, 100 * :i, :i, '2019.01.01')"),
        loop(90, "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, ELOIR_ID, OSSZEG, PRIORITY, TOL, "
                 "MODOSITVA, PARENT_ID) VALUES (:c * 1000 + :i, :c, :c * 100 + MOD(:i, 30) + 1, "
                 "MOD(:i, 3) + 1, 1000 * :i, MOD(:i, 3) + 1, '2019.01.01', 0, "
                 ":c * 10 + MOD(:i, 3) + 1)"),
        loop(30, "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID) "
                 "VALUES (:c * 100 + :i, :c, :c * 100 + :i, :c * 100 + :i)"),
        loop(12, "INSERT INTO BNKSUM (ID, THAZID, BANKID, TIPUS, NJ, BANKNAP, BANKNAPLO) "
                 "VALUES (:c * 100 + :i, :c, 1, 1, 'B', DATEADD(:i - 1 MONTH TO DATE "
                 "'2019-01-31'), 1000 + :i)"),
        loop(50, "INSERT INTO BNKSUM (ID, THAZID, BANKID, TIPUS, NJ, BANKNAP, BANKNAPLO) "
                 "VALUES (:c * 100 + 20 + :i, :c, 2, 6, 'P', DATEADD(7 * :i DAY TO DATE "
                 "'2019-01-01'), :i)"),
        loop(300, "INSERT INTO BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, BEFIZDAT, PONTID, FT, "
                  "TKJEL) VALUES (:c * 1000 + :i, :c, :c * 100 + MOD(:i, 12) + 1, :i, :d, :d, "
                  "0, 100 * :i, 'T')"),
        loop(250, "INSERT INTO PZT (ID, THAZID, PZTID, PBIZ, TETEL, TKJEL, FT) VALUES "
                  "(:c * 1000 + :i, :c, :c * 100 + 20 + MOD(:i, 50) + 1, 1000 + :i, :i, "
                  "IIF(MOD(:i, 2) = 0, 'T', 'K'), 10 * :i)"),
        loop(100, "INSERT INTO BESZLAF (THAZID, BIZSZAM, HBBIZSZAM, SZLATELJ) "
                  "VALUES (:c, :c * 100000 + :i, 0, :d)"),
        loop(300, "INSERT INTO BESZLAT (BIZSZAM, TETEL, NETTOFT) "
                  "VALUES (:c * 100000 + MOD(:i, 100) + 1, :i, 100 * :i)"),
        loop(50, "INSERT INTO KISZLAF (THAZID, BIZSZAM, SZLATELJ, PRN) "
                 "VALUES (:c, :c * 100000 + 50000 + :i, :d, MOD(:i, 2))"),
        loop(100, "INSERT INTO KISZLAT (THAZID, BIZSZAM, TETEL) "
                  "VALUES (:c, :c * 100000 + 50000 + MOD(:i, 50) + 1, :i)"),
        loop(12, "INSERT INTO VEGYESF (THAZID, ID, NJ, VBDAT) "
                 "VALUES (:c, :c * 100000 + 90000 + :i, 'V', :d)"),
        loop(120, "INSERT INTO VEGYEST (THAZID, ID, PARENTID, TETEL, FT, TKJEL) "
                  "VALUES (:c, :c * 1000 + :i, :c * 100000 + 90000 + MOD(:i, 12) + 1, :i, :i, "
                  "'T')"),
        loop(150, "INSERT INTO PNTL (ID, THAZID, MPS, BIZSZAM, SZLATELJ) "
                  "VALUES (:c * 1000 + :i, :c, 'B', :c * 100000 + :i, :d)"),
        loop(150, "INSERT INTO PONT (ID, PNTL, MPS, NJ, THAZID, BIZSZAM, SZLATELJ, FT, TKJEL) "
                  "VALUES (:c * 1000 + :i, :c * 1000 + :i, 'B', 'S', :c, :c * 100000 + :i, "
                  ":d, 1000, 'K')"),
        loop(12, "INSERT INTO ALB_ELOIR_THO (ID, THAZID, THO, SZAMLASZAM, ELOIRFT) "
                 "VALUES (:c * 100 + :i, :c, '2019' || LPAD(:i, 2, '0'), 'E' || :c || '/' || :i, "
                 "1000)"),
        loop(1080, "INSERT INTO ALB_ELOIR_FORG (ID, THAZID, ALB_ID, THO, SZAMLASZAM, OSSZEG) "
                   "VALUES (:c * 10000 + :i, :c, :c * 100 + MOD(:i, 30) + 1, "
                   "'2019' || LPAD(MOD(:i, 12) + 1, 2, '0'), 'E' || :c || '/' || (MOD(:i, 12) + 1), "
                   "1000)"),
        loop(1500, "INSERT INTO KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZAM) "
                   "VALUES (:c * 10000 + :i, :c, 'B', 2019, :d, :i)"),
    };
}

const QStringList kTables = {
    "THAZ", "ALBETETEK", "LAKOK",   "ALB_LAKO_KAPCS", "JOGVEG",  "THAZ_ELOIR", "ALB_ELOIR",
    "ALB_ORAK", "BNKSUM", "BNK",    "PZT",            "BESZLAF", "BESZLAT",    "KISZLAF",
    "KISZLAT",  "VEGYESF", "VEGYEST", "PNTL",         "PONT",    "KARTON", "ALB_ELOIR_THO",
    "ALB_ELOIR_FORG",
};

// The base database with the documents, written once; each run upgrades a copy of it.
void makeFilledBase(const QString& file, int houses)
{
    DbBuilder::createDatabase(file, DbBuilder::Kind::Base);
    Session::conn().open(file, dbUser(), dbPassword());
    // Stand-ins of triggers not written yet refuse to run: they stay off for the upgrade.
    switchOffTriggers(kTables);
    execAll(documentRows(houses));
    Session::conn().close();
}

// The steps in the driver's order, each timed; "version: ms" of the slowest five.
QStringList slowestSteps(const QString& file)
{
    Session::conn().open(file, dbUser(), dbPassword());
    const QList<Upgrade::Step> steps = UpgradeSteps::all();
    const Upgrade::ObjectTexts texts;
    QString value = QStringLiteral("1030");
    QList<QPair<qint64, int>> times;
    for (const Upgrade::Step* step : DbRestructure::chain(steps)) {
        QElapsedTimer t;
        t.start();
        value = Upgrade::runStep(*step, value, texts);
        times << qMakePair(t.elapsed(), step->versions.first());
    }
    Session::conn().close();
    std::sort(times.begin(), times.end(), std::greater<>());
    QStringList out;
    for (qsizetype i = 0; i < qMin<qsizetype>(5, times.size()); ++i)
        out << QStringLiteral("%1: %2 ms").arg(times[i].second).arg(times[i].first);
    return out;
}

struct Timing {
    qint64 upgradeMs = 0;
    qint64 buildMs = 0;
    QString version;
};

// One upgrade of a copy of the filled base and one build of a new database.
Timing measure(const QTemporaryDir& dir, const QString& base, const QString& tag)
{
    Timing r;
    const QString file = dir.filePath(QStringLiteral("up%1.fdb").arg(tag));
    QFile::copy(base, file);
    Session::conn().open(file, dbUser(), dbPassword());
    QElapsedTimer t;
    t.start();
    DbRestructure::run(QStringLiteral("bench"));
    r.upgradeMs = t.elapsed();
    r.version = globalValue(QStringLiteral("dbver"));
    Session::conn().close();
    t.restart();
    DbBuilder::createDatabase(dir.filePath(QStringLiteral("new%1.fdb").arg(tag)),
                              DbBuilder::Kind::New);
    r.buildMs = t.elapsed();
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet); // the driver reports every DDL statement
    setupFirebirdEnvironment();
    Dialogs::setTestMode(true);
    QTextStream out(stdout);
    const int houses = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : kDefaultHouses;
    QTemporaryDir dir;
    AppDirs::setProgramDir(dir.path());
    Timing small;
    Timing large;
    QStringList slowest;
    try {
        const QString baseN = dir.filePath(QStringLiteral("baseN.fdb"));
        const QString base4N = dir.filePath(QStringLiteral("base4N.fdb"));
        makeFilledBase(baseN, houses);
        makeFilledBase(base4N, 4 * houses);
        small = measure(dir, baseN, QStringLiteral("N"));
        large = measure(dir, base4N, QStringLiteral("4N"));
        const QString last = dir.filePath(QStringLiteral("steps.fdb"));
        QFile::copy(base4N, last);
        slowest = slowestSteps(last);
    } catch (const DbError& e) {
        out << "error: " << e.serverText() << "\n";
        return 1;
    }
    const double build = qMax<qint64>(1, small.buildMs);
    const double n = qMax<qint64>(1, small.upgradeMs);
    out << "upgrade 1030 -> " << small.version << ", N = " << houses
        << " condominiums, a year of documents each: " << small.upgradeMs << " ms\n";
    out << "upgrade 1030 -> " << large.version << ", 4N = " << 4 * houses
        << " condominiums:                          " << large.upgradeMs << " ms\n";
    out << "new database from the object files (baseline): " << small.buildMs << " ms (again: "
        << large.buildMs << " ms)\n";
    out << "ratio upgrade 4N / N:           " << QString::number(large.upgradeMs / n, 'f', 2)
        << " (goal: at most 5) " << bench::verdict(large.upgradeMs / n <= 5) << "\n";
    out << "ratio upgrade N / new database: " << QString::number(n / build, 'f', 2)
        << " (goal: at most 3) " << bench::verdict(n / build <= 3) << "\n";
    out << "slowest steps at 4N: " << slowest.join(QStringLiteral(", ")) << "\n";
    if (!Dialogs::shown().isEmpty())
        out << "shown during the upgrade: " << Dialogs::shown().join(QStringLiteral(" | "))
            << "\n";
    return 0;
}
