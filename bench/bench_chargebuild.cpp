// One month's charges of 1,000 units with 3 rules each built by the database procedure (lines,
// their current-account rows through the line trigger, the month header), against writing the
// same lines and current-account rows straight into their tables in one transaction, in the
// same run.
#include "core/appdirs.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "register/eloirkonyv.h"
#include "schema/dbbuilder.h"
#include "tests/support/basedata.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

constexpr int kUnits = 1000;
constexpr int kRulesPerUnit = 3;

// Condominium 1, its units, one person per unit tied to it from 2008, three legal titles and
// the rules, written by server-side loops.
void fill()
{
    Session& s = Session::conn();
    Transaction t;
    s.exec(QStringLiteral("INSERT INTO THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_KEZD) "
                          "VALUES (1, 'B1', 'Mérés ház', 1, '2008.01.01')"));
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
    return t.nsecsElapsed() / 1e9;
}

// The same rows as the build writes, one INSERT each with bound values, the line trigger off.
double rawInsert(const QDate& eloirdat)
{
    Session& s = Session::conn();
    const QStringList off = switchOffTriggers({QStringLiteral("ALB_ELOIR_FORG")});
    const QString tho = EloirKonyv::thoOf(eloirdat);
    const QString szla = EloirKonyv::documentNumber(tho);
    QElapsedTimer t;
    t.start();
    {
        Transaction tr;
        const int hoid = s.scalar(QStringLiteral("select gen_id(ALB_ELOIR_THO_ID_GEN, 1) "
                                                 "from rdb$database"))
                             .toInt();
        s.exec(QStringLiteral("INSERT INTO ALB_ELOIR_THO (ID, THAZID, THO, ELOIRDAT, FIZHAT, "
                              "SZAMLASZAM, ELOIRFT, KONYVELT) VALUES (?, 1, ?, ?, ?, ?, 0, 0)"),
               {hoid, tho, eloirdat, eloirdat, szla});
        double total = 0;
        int id = 1000000;
        for (int i = 1; i <= kUnits; ++i)
            for (int j = 1; j <= kRulesPerUnit; ++j) {
                ++id;
                const double ft = 1000 + i;
                total += ft;
                s.exec(QStringLiteral(
                           "INSERT INTO KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZAM, "
                           "SZLASZAM, JOGCIMID, JOGCIMTIP, LAKOID, ALBID, FKVTIP, TFT, KFT, AFA, "
                           "THO, MGJ, BIZSZ, PARENT, KTGH) VALUES (?, 1, 'L', ?, ?, ?, ?, ?, 1, "
                           "?, ?, 1, ?, 0, 0, ?, ?, ?, ?, 0)"),
                       {id, eloirdat.year(), eloirdat, id, szla, j, i, i, ft, tho,
                        QStringLiteral("havi előírás"),
                        szla + QStringLiteral("/%1-%2").arg(i).arg(i), id});
                s.exec(QStringLiteral(
                           "INSERT INTO ALB_ELOIR_FORG (ID, THAZID, ALB_ID, LAKOID, JOGCIMID, "
                           "JOGCIMTIPUS, SZAMLASZAM, PRIORITY, ELOIRDAT, FIZHAT, OSSZEG, FKVTIP, "
                           "THO, KONYVELT, KARTONID, HOID) VALUES (?, 1, ?, ?, ?, 1, ?, ?, ?, ?, "
                           "?, 1, ?, 0, ?, ?)"),
                       {id, i, i, j, szla, j, eloirdat, eloirdat, ft, tho, id, hoid});
            }
        s.exec(QStringLiteral("UPDATE ALB_ELOIR_THO SET ELOIRFT = ? WHERE ID = ?"), {total, hoid});
        tr.commit();
    }
    const double secs = seconds(t);
    switchOnTriggers(off);
    return secs;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    setupFirebirdEnvironment();
    Dialogs::setTestMode(true);
    QTemporaryDir dir;
    AppDirs::setProgramDir(dir.path());
    const QString file = dir.filePath(QStringLiteral("bench.fdb"));
    try {
        DbBuilder::createDatabase(file, DbBuilder::Kind::New);
        Session::conn().open(file, dbUser(), dbPassword());
        fill();
        std::printf("%d units x %d rules\n", kUnits, kRulesPerUnit);

        QElapsedTimer t;
        t.start();
        EloirKonyv::buildMonth(1, 1, QDate(2009, 3, 1), QDate(2009, 3, 31));
        const double build = seconds(t);
        const int lines =
            Session::conn().scalar(QStringLiteral("select count(*) from ALB_ELOIR_FORG")).toInt();
        std::printf("month built by the procedure: %.3f s, %d lines\n", build, lines);

        const double raw = rawInsert(QDate(2009, 4, 1));
        std::printf("raw insert of the same lines and current-account rows: %.3f s\n", raw);
        std::printf("ratio build / raw insert: %.2f (goal: at most 2)\n", build / raw);
        Session::conn().close();
    } catch (const DbError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.serverText()));
        return 1;
    }
    return 0;
}
