// How long one start takes to bring a base database (version 1030) holding 20 condominiums
// and a year of their documents to the newest version, against building the new database
// from the object files directly (the baseline) in the same process. A last run offers the
// database to the steps one by one and names the slowest.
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

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

constexpr int kHouses = 20;
constexpr int kRuns = 1;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// One server-side loop over the condominiums (c) and their rows (i) running `insert`.
QString loop(int perHouse, const QString& insert)
{
    return QStringLiteral("EXECUTE BLOCK AS DECLARE c INTEGER = 1; DECLARE i INTEGER; "
                          "DECLARE d DATE; BEGIN "
                          "WHILE (c <= %1) DO BEGIN i = 1; "
                          "WHILE (i <= %2) DO BEGIN d = DATEADD(MOD(i, 365) DAY TO DATE "
                          "'2019-01-01'); %3; i = i + 1; END "
                          "c = c + 1; END END")
        .arg(kHouses)
        .arg(perHouse)
        .arg(insert);
}

// A year of one condominium: 30 units with their owners, relationships and three charge
// rules each, 12 bank statements of 25 items, 50 cash days of 5 vouchers, 100 incoming
// invoices of 3 items, 50 outgoing invoices of 2 items, 12 mixed vouchers of 10 items, their
// open items and ledger rows.
QStringList documentRows()
{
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
        loop(1500, "INSERT INTO KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZAM) "
                   "VALUES (:c * 10000 + :i, :c, 'B', 2019, :d, :i)"),
    };
}

const QStringList kTables = {
    "THAZ", "ALBETETEK", "LAKOK",   "ALB_LAKO_KAPCS", "JOGVEG",  "THAZ_ELOIR", "ALB_ELOIR",
    "ALB_ORAK", "BNKSUM", "BNK",    "PZT",            "BESZLAF", "BESZLAT",    "KISZLAF",
    "KISZLAT",  "VEGYESF", "VEGYEST", "PNTL",         "PONT",    "KARTON",
};

// The base database with the documents, written once; each run upgrades a copy of it.
void makeFilledBase(const QString& file)
{
    DbBuilder::createDatabase(file, DbBuilder::Kind::Base);
    Session::conn().open(file, dbUser(), dbPassword());
    // Stand-ins of triggers not written yet refuse to run: they stay off for the upgrade.
    switchOffTriggers(kTables);
    execAll(documentRows());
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet); // the driver reports every DDL statement
    setupFirebirdEnvironment();
    Dialogs::setTestMode(true);
    QTextStream out(stdout);
    QTemporaryDir dir;
    AppDirs::setProgramDir(dir.path());
    const QString base = dir.filePath(QStringLiteral("base.fdb"));
    qint64 upgradeMs = 0;
    qint64 buildMs = 0;
    QString version;
    QStringList slowest;
    try {
        makeFilledBase(base);
        for (int i = 0; i < kRuns; ++i) {
            const QString file = dir.filePath(QStringLiteral("up%1.fdb").arg(i));
            QFile::copy(base, file);
            Session::conn().open(file, dbUser(), dbPassword());
            QElapsedTimer t;
            t.start();
            DbRestructure::run(QStringLiteral("bench"));
            upgradeMs += t.elapsed();
            version = globalValue(QStringLiteral("dbver"));
            Session::conn().close();
            t.restart();
            DbBuilder::createDatabase(dir.filePath(QStringLiteral("new%1.fdb").arg(i)),
                                      DbBuilder::Kind::New);
            buildMs += t.elapsed();
        }
        const QString last = dir.filePath(QStringLiteral("steps.fdb"));
        QFile::copy(base, last);
        slowest = slowestSteps(last);
    } catch (const DbError& e) {
        out << "error: " << e.serverText() << "\n";
        return 1;
    }
    const double upgrade = double(upgradeMs) / kRuns;
    const double build = qMax(1.0, double(buildMs) / kRuns);
    out << "upgrade 1030 -> " << version << ", " << kHouses
        << " condominiums, a year of documents: " << upgrade << " ms\n";
    out << "new database from the object files (baseline):           " << build << " ms\n";
    out << "ratio upgrade / new database:                             " << upgrade / build
        << "\n";
    out << "slowest steps: " << slowest.join(QStringLiteral(", ")) << "\n";
    if (!Dialogs::shown().isEmpty())
        out << "shown during the upgrade: " << Dialogs::shown().join(QStringLiteral(" | "))
            << "\n";
    return 0;
}
