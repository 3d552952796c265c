// The trial balance's rows for a chart of 9 classes x 10 groups x 4 posting accounts (459
// accounts, each with turnover): the whole run (copy, roll-up, removal), and the roll-up
// alone with the server's built-in LEFT against the server function SUBSTR, in the same run.
#include "core/appdirs.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "reports/fokiv.h"
#include "schema/dbbuilder.h"
#include "tests/support/basedata.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

constexpr int kUid = 77;

// The chart and one debit line of every posting account, written by a server-side loop.
int fill()
{
    Session& s = Session::conn();
    Transaction t;
    s.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE C INTEGER = 1; DECLARE G INTEGER; DECLARE A INTEGER; "
        "DECLARE I INTEGER = 0; BEGIN WHILE (C <= 9) DO BEGIN "
        "I = I + 1; INSERT INTO SZREND (ID, PARENTID, FKV, NEV, FA) VALUES (:I, 0, :C, 'Osztály', "
        "1); "
        "G = 0; WHILE (G <= 9) DO BEGIN "
        "I = I + 1; INSERT INTO SZREND (ID, PARENTID, FKV, NEV, FA) VALUES (:I, 0, :C || :G, "
        "'Csoport', 1); "
        "A = 1; WHILE (A <= 4) DO BEGIN "
        "I = I + 1; INSERT INTO SZREND (ID, PARENTID, FKV, NEV, FA) VALUES (:I, 0, :C || :G || :A, "
        "'Számla', 0); "
        "INSERT INTO FKVKARTON (ID, THAZID, DATUM, TKJEL, FT, FKVID) VALUES (:I, 1, '2024.05.01', "
        "'T', 100, :I); "
        "A = A + 1; END G = G + 1; END C = C + 1; END END"));
    t.commit();
    return s.scalar(QStringLiteral("select count(*) from SZREND")).toInt();
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

double seconds(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e9;
}

// Reads the roll-up of the scratch rows of kUid with the given SQL text.
double rollUp(const QString& sql)
{
    Dataset ds;
    ds.setSql(sql, FokivQuery::rollUpParams(kUid));
    QElapsedTimer t;
    t.start();
    ds.open();
    return seconds(t);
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
        std::printf("%d accounts\n", fill());

        const QDate from(2024, 1, 1), to(2024, 12, 31);
        QElapsedTimer t;
        t.start();
        Dataset ds;
        FokivQuery::load(ds, 1, from, to, true);
        std::printf("whole run (copy, roll-up, removal): %.3f s, %d rows\n", seconds(t),
                    ds.rowCount());

        Session::conn().exec(QStringLiteral("EXECUTE PROCEDURE SZREND_COPY(1, '2024', "
                                            "'2024.01.01', '2024.12.31', 1, ?)"),
                             {kUid});
        const QString sql = FokivQuery::rollUpSql();
        const double left = rollUp(sql);
        QString withSubstr = sql;
        withSubstr.replace(QRegularExpression(QStringLiteral("Left\\(([ks])\\.fkv,(\\d)\\)")),
                           QStringLiteral("Substr(\\1.fkv,1,\\2)"));
        const double substr = rollUp(withSubstr);
        std::printf("roll-up with LEFT: %.3f s\n", left);
        std::printf("roll-up with SUBSTR: %.3f s\n", substr);
        std::printf("ratio SUBSTR / LEFT: %.2f\n", substr / left);
        Session::conn().close();
    } catch (const DbError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.serverText()));
        return 1;
    }
    return 0;
}
