// An office of 50 condominiums x 100 units, one charge rule each: the monthly charges built by
// the program's month build, payments and ledger lines written by set-based SQL, first for 15
// months ("1x"), then on to 60 months ("4x"), a copy kept of each. The operations of one
// condominium are timed through the program's own queries at both sizes in turn, in rounds
// on fresh copies, each list the best of three runs; the building of the data is timed
// apart. A month build also counts the database pages it reads and writes: a build's time is
// mostly its pages written at commit. --small builds a tenth of the condominiums.
#include "cashbank/owneraccount.h"
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "core/workdate.h"
#include "register/eloirkonyv.h"
#include "reports/fizfelsz.h"
#include "reports/fokiv.h"
#include "reports/rptalbegy.h"
#include "reports/rptalbfszl.h"
#include "reports/rptfokiv.h"
#include "reports/rptnfkquery.h"
#include "reports/vanegy.h"
#include "platform/report/pagemodel.h"
#include "benchutil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{

constexpr int kUnits = 100;
constexpr int kMonths1 = 15;
constexpr int kMonths4 = 60;
constexpr int kRounds = 3;
const QDate kFirstMonth(2020, 1, 1);

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

double seconds(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e9;
}

double timed(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return seconds(t);
}

double bestOf3(const std::function<void()>& f)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, timed(f));
    return best;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QDate monthStart(int index)
{
    return kFirstMonth.addMonths(index);
}

// The condominiums, their units and owners (one person per unit from the start), one charge
// rule per unit, the legal titles and a chart of 459 accounts (9 classes x 10 groups x 4
// posting accounts), written by server-side loops.
void fillMasterData(int condos)
{
    Session& s = Session::conn();
    Transaction t;
    s.exec(QStringLiteral("INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (1, '01', "
                          "'Közös költség', 1)"));
    s.exec(QStringLiteral("INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (2, '02', "
                          "'Befizetés', 5)"));
    s.exec(QStringLiteral(
               "EXECUTE BLOCK (C INTEGER = ?, U INTEGER = ?) AS DECLARE T INTEGER = 1; "
               "DECLARE I INTEGER; DECLARE ID INTEGER; BEGIN WHILE (T <= C) DO BEGIN "
               "INSERT INTO THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, FKV_TIPUS, "
               "KEZELES_KEZD) VALUES (:T, 'H' || :T, 'Társasház ' || :T, '1111', 'Budapest', "
               "'Fő utca', :T, 1, '2020.01.01'); "
               "I = 1; WHILE (I <= U) DO BEGIN ID = :T * 1000 + :I; "
               "INSERT INTO ALBETETEK (ID, THAZ_ID, NEV, ALBSZAM, LAKO_ID, KTGH_ID) VALUES (:ID, "
               ":T, 'Albetét ' || :I, :I, :ID, 0); "
               "INSERT INTO LAKOK (ID, NEV, IRSZ, VAROS, CIM) VALUES (:ID, 'Lakó ' || :ID, "
               "'1111', 'Budapest', 'Fő utca ' || :T || '/' || :I); "
               "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, DIJFIZETO, "
               "MEGJELENITENDO, AKTIV, NEV, IRSZ, VAROS, CIM, JOGSTART) VALUES (:ID, :T, :ID, "
               ":ID, 1, 1, 1, 1, 'Lakó ' || :ID, '1111', 'Budapest', 'Fő utca ' || :T || '/' "
               "|| :I, '2020.01.01'); "
               "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, "
               "TOL, IG, MODOSITVA, PARENT_ID) VALUES (:ID, :T, :ID, :ID, 1, 10000 + :I * 10, 1, "
               "'2020.01.01', '2040.12.31', 0, 0); "
               "I = I + 1; END T = T + 1; END END"),
           {condos, kUnits});
    s.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE C INTEGER = 1; DECLARE G INTEGER; DECLARE A INTEGER; "
        "DECLARE I INTEGER = 0; BEGIN WHILE (C <= 9) DO BEGIN "
        "I = I + 1; INSERT INTO SZREND (ID, PARENTID, FKV, NEV, FA) VALUES (:I, 0, :C, "
        "'Osztály ' || :C, 1); "
        "G = 0; WHILE (G <= 9) DO BEGIN "
        "I = I + 1; INSERT INTO SZREND (ID, PARENTID, FKV, NEV, FA) VALUES (:I, 0, :C || :G, "
        "'Csoport ' || :C || :G, 1); "
        "A = 1; WHILE (A <= 4) DO BEGIN "
        "I = I + 1; INSERT INTO SZREND (ID, PARENTID, FKV, NEV, FA) VALUES (:I, 0, "
        ":C || :G || :A, 'Számla ' || :C || :G || :A, 0); "
        "A = A + 1; END G = G + 1; END C = C + 1; END END"));
    t.commit();
}

// The id of posting account a (1-4) of group g (0-9) of class c (1-9), as the chart's loop
// numbers them, in SQL over the unit id.
QString account(int c, const QString& group, const QString& acc)
{
    return QStringLiteral("(%1 - 1) * 51 + 2 + (%2) * 5 + (%3)").arg(c).arg(group, acc);
}

// The month's payments of a condominium in its current accounts (every tenth unit pays
// nothing, every tenth pays a tenth more), and a ledger line for each charge and payment.
void fillPaymentsAndLedger(int thazId, int month)
{
    Session& s = Session::conn();
    const QString tho = EloirKonyv::thoOf(monthStart(month));
    const QDate paid = monthStart(month).addDays(9);
    Transaction t;
    s.exec(QStringLiteral(
               "INSERT INTO KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZAM, JOGCIMID, "
               "JOGCIMTIP, LAKOID, ALBID, FKVTIP, TFT, KFT, THO, MGJ, BIZSZ, KTGH) "
               "SELECT GEN_ID(KARTON_ID_GEN, 1), F.THAZID, 'B', ?, ?, F.ID, 2, 5, F.LAKOID, "
               "F.ALB_ID, 1, 0, CASE WHEN MOD(F.ALB_ID, 10) = 1 THEN F.OSSZEG * 1.1 "
               "ELSE F.OSSZEG END, F.THO, 'Befizetés', 'B-' || F.ID, 0 "
               "FROM ALB_ELOIR_FORG F WHERE F.THAZID = ? AND F.THO = ? AND MOD(F.ALB_ID, 10) <> 0"),
           {paid.year(), paid, thazId, tho});
    const QString group = QStringLiteral("MOD(F.ALB_ID / 4, 10)");
    const QString acc = QStringLiteral("1 + MOD(F.ALB_ID, 4)");
    s.exec(QStringLiteral("INSERT INTO FKVKARTON (ID, FKVBIZ, TETEL, THAZID, FKVTIP, NJ, DATUM, "
                          "TKJEL, FT, FKVID, NFK, JOGCIMID, SZOVEG, BIZSZAM) "
                          "SELECT GEN_ID(FKVKARTON_ID_GEN, 1), F.HOID, 1, F.THAZID, 1, 'L', "
                          "F.ELOIRDAT, 'T', F.OSSZEG, ") +
               account(3, group, acc) +
               QStringLiteral(", 1 + MOD(F.ALB_ID, 24), 1, 'Előírás', '1' FROM ALB_ELOIR_FORG "
                              "F WHERE F.THAZID = ? AND F.THO = ?"),
           {thazId, tho});
    s.exec(QStringLiteral("INSERT INTO FKVKARTON (ID, FKVBIZ, TETEL, THAZID, FKVTIP, NJ, DATUM, "
                          "TKJEL, FT, FKVID, NFK, JOGCIMID, SZOVEG, BIZSZAM) "
                          "SELECT GEN_ID(FKVKARTON_ID_GEN, 1), 0, 2, F.THAZID, 1, 'B', ?, 'K', "
                          "F.OSSZEG, ") +
               account(9, group, acc) +
               QStringLiteral(", 1 + MOD(F.ALB_ID + 7, 24), 2, 'Befizetés', '2' FROM "
                              "ALB_ELOIR_FORG F WHERE F.THAZID = ? AND F.THO = ? "
                              "AND MOD(F.ALB_ID, 10) <> 0"),
           {paid, thazId, tho});
    t.commit();
}

// The pages this connection has read from the database file and written to it so far.
struct PageIo {
    qint64 reads = 0;
    qint64 writes = 0;
};

PageIo pageIo()
{
    const RowSet rs = Session::conn().select(QStringLiteral(
        "select i.MON$PAGE_READS R, i.MON$PAGE_WRITES W from MON$ATTACHMENTS a "
        "join MON$IO_STATS i on i.MON$STAT_ID = a.MON$STAT_ID "
        "where a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    return {rs.value(0, QStringLiteral("R")).toLongLong(),
            rs.value(0, QStringLiteral("W")).toLongLong()};
}

// One month of every condominium: each one's build time, and the pages the builds read and
// wrote, per condominium.
struct MonthBuild {
    std::vector<double> times;
    double reads = 0;
    double writes = 0;
};

// Builds month `month` of every condominium by the program's month build, each timed, then
// its payments and ledger lines.
MonthBuild buildMonth(int condos, int month)
{
    MonthBuild b;
    const PageIo before = pageIo();
    for (int c = 1; c <= condos; ++c)
        b.times.push_back(timed([&] {
            EloirKonyv::buildMonth(c, 1, monthStart(month), monthStart(month).addDays(14));
        }));
    const PageIo after = pageIo();
    b.reads = double(after.reads - before.reads) / condos;
    b.writes = double(after.writes - before.writes) / condos;
    for (int c = 1; c <= condos; ++c)
        fillPaymentsAndLedger(c, month);
    return b;
}

void open(const QString& sql, const QVariantList& params)
{
    Dataset ds;
    ds.setSql(sql, params);
    ds.open();
}

// The operations of one condominium, in the order they are printed.
struct Figures {
    double debtors = 0;
    double withBalance = 0;
    double reminders = 0;
    double statementAll = 0;
    double statementYear = 0;
    double ownerYear = 0;
    double monthBuild = 0;  // one condominium
    double officeMonth = 0; // the whole office
    double buildReads = 0;  // pages a condominium's month build reads
    double buildWrites = 0; // and writes
    double trialBalance = 0;
    double journalByMonth = 0;
    double balanceByMonthYear = 0;
    double balanceByMonthAll = 0;
    int rows = 0; // the statement's rows, all years
};

// Times the lists of condominium `thazId` over what the database holds; `year` is the latest
// whole year.
Figures measureLists(int thazId, int year)
{
    Figures f;
    const QDate end(2100, 12, 31);
    const QDate y1(year, 1, 1), y2(year, 12, 31);
    f.debtors = bestOf3(
        [&] { open(OwnerBalances::debtorsSql(false), OwnerBalances::params(thazId, end, 0)); });
    f.withBalance = bestOf3(
        [&] { open(OwnerBalances::withBalanceSql(false), OwnerBalances::params(thazId, end, 0)); });
    f.reminders = bestOf3([&] {
        open(TfrmFizFelsz::debtorsSql(), TfrmFizFelsz::debtorsParams(thazId, end));
    });
    AlbFszl::Request all;
    all.thazId = thazId;
    all.from = QDate(2000, 1, 1);
    all.to = end;
    f.statementAll = bestOf3([&] {
        Dataset ds;
        ds.setSql(AlbFszl::rowSql(all), AlbFszl::rowParams(all));
        ds.open();
        f.rows = ds.rowCount();
    });
    AlbFszl::Request oneYear = all;
    oneYear.from = y1;
    oneYear.to = y2;
    f.statementYear = bestOf3([&] { open(AlbFszl::rowSql(oneYear), AlbFszl::rowParams(oneYear)); });
    const int unit = thazId * 1000 + 55;
    f.ownerYear = bestOf3([&] {
        open(OwnerAccount::linesSql(), OwnerAccount::linesParams(thazId, year, unit, unit));
    });
    f.trialBalance = bestOf3([&] {
        Dataset ds;
        FokivQuery::load(ds, thazId, y1, y2, true);
    });
    f.journalByMonth = bestOf3([&] {
        const NfkQuery q = NfkQuery::byMonth(thazId, y1, y2);
        open(q.sql, q.params);
    });
    f.balanceByMonthYear = bestOf3(
        [&] { open(AlbEgySql::byMonth(0), AlbEgySql::byMonthParams(thazId, y1, y2)); });
    f.balanceByMonthAll = bestOf3([&] {
        open(AlbEgySql::byMonth(0), AlbEgySql::byMonthParams(thazId, all.from, all.to));
    });
    return f;
}

int count(const QString& table)
{
    return Session::conn().scalar(QStringLiteral("select count(*) from ") + table).toInt();
}

void printSize(const char* label, int months)
{
    std::printf("%s: %d months, %d KARTON rows, %d FKVKARTON lines, %d charge lines\n", label,
                months, count(QStringLiteral("KARTON")), count(QStringLiteral("FKVKARTON")),
                count(QStringLiteral("ALB_ELOIR_FORG")));
}

struct Row {
    const char* name;
    double Figures::*field;
    enum Kind { AllYears, YearBounded } kind;
    bool list;
};

const Row kRows[] = {
    {"debtors list, all years", &Figures::debtors, Row::AllYears, true},
    {"owners with balance, all years", &Figures::withBalance, Row::AllYears, true},
    {"payment reminders' debtors, all years", &Figures::reminders, Row::AllYears, true},
    {"owner statement of the condominium, all years", &Figures::statementAll, Row::AllYears, true},
    {"owner statement of the condominium, one year", &Figures::statementYear, Row::YearBounded,
     true},
    {"one owner's account, one year", &Figures::ownerYear, Row::YearBounded, true},
    {"building one month, one condominium (median)", &Figures::monthBuild, Row::YearBounded, false},
    {"building one month, the whole office", &Figures::officeMonth, Row::YearBounded, false},
    {"trial balance of a year", &Figures::trialBalance, Row::YearBounded, true},
    {"journal-ledger by month, one year", &Figures::journalByMonth, Row::YearBounded, true},
    {"balance summary by month, one year", &Figures::balanceByMonthYear, Row::YearBounded, true},
    {"balance summary by month, all years", &Figures::balanceByMonthAll, Row::AllYears, true},
};

// What a user opening them meets at 4x: the debtors window with its list, and the owner
// statement of all years and the trial balance of a year with every page laid out.
struct Opened {
    const char* name;
    double seconds;
    int pages;
    bool goal = true; // a printout of hundreds of pages has none
};

QList<Opened> openAsUser(int thazId, int year)
{
    AktThazId = thazId;
    AktFkvTipus = 1;
    WorkDate::setToday(QDate(2100, 12, 31));
    Tdm tdm;
    dm = &tdm;
    QList<Opened> out;
    out << Opened{"debtors window with its list", bestOf3([] { TfrmAdoslista w; }), 0};
    int pages = 0;
    AlbFszl::Request all;
    all.thazId = thazId;
    all.from = QDate(2000, 1, 1);
    all.to = QDate(2100, 12, 31);
    const double statement =
        bestOf3([&] { pages = AlbFszl::build(all)->prepare()->pageCount(); });
    out << Opened{"owner statement of all years, its pages", statement, pages};
    all.teteles = true;
    const double itemized =
        bestOf3([&] { pages = AlbFszl::build(all)->prepare()->pageCount(); });
    out << Opened{"itemized owner statement of all years, its pages", itemized, pages, false};
    const double trial = bestOf3([&] {
        TRptfokiv r;
        FokivQuery::load(*r.Ds, thazId, QDate(year, 1, 1), QDate(year, 12, 31), true);
        r.setShape(FokivShape::Detailed);
        pages = r.prepare()->pageCount();
    });
    out << Opened{"trial balance of a year, its pages", trial, pages};
    dm = nullptr;
    return out;
}

// Every row of the ledger in one Dataset: what a row costs against its values, and how much
// of the memory stays with the process once the list closes.
struct DatasetCost {
    int rows = 0;
    double perRow = 0;
    double valuesPerRow = 0;
    double grownMb = 0;
    double keptMb = 0;
};

DatasetCost datasetCost()
{
    DatasetCost c;
    const double before = bench::residentMb();
    auto ds = std::make_unique<Dataset>();
    ds->setSql(QStringLiteral("select * from KARTON"));
    ds->open();
    c.grownMb = bench::residentMb() - before;
    c.rows = ds->rowCount();
    qint64 values = 0;
    for (int r = 0; r < ds->rowCount(); ++r)
        for (int f = 0; f < ds->fieldCount(); ++f)
            values += bench::valueBytes(ds->value(r, f));
    c.perRow = double(ds->memoryBytes()) / std::max(1, c.rows);
    c.valuesPerRow = double(values) / std::max(1, c.rows);
    ds.reset();
    c.keptMb = bench::residentMb() - before;
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    setupFirebirdEnvironment();
    Dialogs::setTestMode(true);
    // Each line shows as soon as it is printed: the full run takes a while.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool small = app.arguments().contains(QStringLiteral("--small"));
    const int condos = small ? 5 : 50;
    QTemporaryDir dir;
    try {
        bench::openNewDatabase(dir, QStringLiteral("office.fdb"));
        std::printf("%d condominiums x %d units, one charge rule each\n", condos, kUnits);
        const int thazId = (condos + 1) / 2;

        QElapsedTimer fill;
        fill.start();
        fillMasterData(condos);
        // Each month's builds of every condominium while filling, month by month.
        std::vector<MonthBuild> builds;
        auto buildUpTo = [&](int to) {
            while (int(builds.size()) < to)
                builds.push_back(buildMonth(condos, int(builds.size())));
        };
        auto sum = [](const std::vector<double>& v) {
            double total = 0;
            for (double x : v)
                total += x;
            return total;
        };
        const QString live = dir.filePath(QStringLiteral("office.fdb"));
        auto copyFile = [](const QString& from, const QString& to) {
            Session::conn().close();
            QFile::remove(to);
            if (!QFile::copy(from, to))
                throw DbError(QStringLiteral("cannot copy %1 to %2").arg(from, to));
        };
        // Fills up to `months` (the filling timed apart) and keeps a copy of the office as it
        // stands then.
        auto fillAndKeep = [&](const char* label, int months, const std::function<void()>& before) {
            buildUpTo(months);
            std::printf("data built up to %s in %.1f s (not timed below)\n", label, seconds(fill));
            printSize(label, months);
            before();
            const QString kept = dir.filePath(QStringLiteral("office-%1.fdb").arg(label));
            copyFile(live, kept);
            fill.restart();
            return kept;
        };
        const QString file1 = fillAndKeep("1x", kMonths1, [] {});
        Session::conn().open(live, dbUser(), dbPassword());
        // The whole ledger and the windows at 4x, on the office just filled. The data module
        // closes the connection when it goes: the ledger's Dataset first.
        DatasetCost cost;
        QList<Opened> opened;
        const QString file4 = fillAndKeep("4x", kMonths4, [&] {
            cost = datasetCost();
            opened = openAsUser(thazId, 2024);
        });

        // The machine's speed drifts over the minutes the filling takes: halves timed minutes
        // apart would compare the drift as much as the data. So the two sizes are timed round
        // by round, one right after the other, each round on a fresh copy of its office: the
        // lists over the latest whole year, then two months built (with their payments and
        // ledger lines), the first untimed, as the filling leaves the cache before a build.
        struct Size {
            QString file;
            int months;
            int year;
            std::vector<Figures> lists;
            std::vector<double> builds; // every condominium of every round
            std::vector<double> office; // a round's sum
            std::vector<double> reads;  // a round's pages per condominium
            std::vector<double> writes;
        };
        Size sizes[] = {{file1, kMonths1, 2020, {}, {}, {}, {}, {}},
                        {file4, kMonths4, 2024, {}, {}, {}, {}, {}}};
        const QString scratch = dir.filePath(QStringLiteral("round.fdb"));
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < 2; ++i) {
                Size& size = sizes[(round + i) % 2];
                copyFile(size.file, scratch);
                Session::conn().open(scratch, dbUser(), dbPassword());
                size.lists.push_back(measureLists(thazId, size.year));
                buildMonth(condos, size.months);
                const MonthBuild b = buildMonth(condos, size.months + 1);
                size.builds.insert(size.builds.end(), b.times.begin(), b.times.end());
                size.office.push_back(sum(b.times));
                size.reads.push_back(b.reads);
                size.writes.push_back(b.writes);
            }
        }
        // Each list's figure is the median of its rounds' best runs; one condominium's build
        // the median of all builds, the office's the median of the rounds' sums.
        auto figures = [](const Size& size) {
            Figures f = size.lists.front();
            for (const Row& r : kRows) {
                std::vector<double> v;
                for (const Figures& l : size.lists)
                    v.push_back(l.*r.field);
                f.*r.field = median(v);
            }
            f.monthBuild = median(size.builds);
            f.officeMonth = median(size.office);
            f.buildReads = median(size.reads);
            f.buildWrites = median(size.writes);
            return f;
        };
        const Figures f1 = figures(sizes[0]);
        const Figures f4 = figures(sizes[1]);

        std::printf("owner statement rows of the condominium, all years: 1x %d, 4x %d\n", f1.rows,
                    f4.rows);
        const std::initializer_list<int> series = {
            1, kMonths1 / 2, kMonths1, 2 * kMonths1, 3 * kMonths1, kMonths4 - 1};
        std::printf("the whole office's month build while filling:");
        for (int m : series)
            std::printf(" month %d %.2f s;", m + 1, sum(builds.at(m).times));
        std::printf("\npages one condominium's month build wrote while filling:");
        for (int m : series)
            std::printf(" month %d %.0f;", m + 1, builds.at(m).writes);
        std::printf("\npages one condominium's month build read and wrote (median of the rounds): "
                    "1x %.0f and %.0f, 4x %.0f and %.0f\n",
                    f1.buildReads, f1.buildWrites, f4.buildReads, f4.buildWrites);

        std::printf("\n%-50s %9s %9s %7s\n", "operation (one condominium)", "1x (s)", "4x (s)",
                    "4x/1x");
        for (const Row& r : kRows)
            std::printf("%-50s %9.3f %9.3f %7.2f\n", r.name, f1.*r.field, f4.*r.field,
                        f4.*r.field / f1.*r.field);
        std::printf("\n");
        bool allMet = true;
        for (const Row& r : kRows) {
            if (r.list) {
                const bool met = f4.*r.field <= 1.0;
                allMet = allMet && met;
                std::printf("%s at 4x: %.3f s (goal: at most 1 s) %s\n", r.name, f4.*r.field,
                            bench::verdict(met));
            }
            const double ratio = f4.*r.field / f1.*r.field;
            const double goal = r.kind == Row::AllYears ? 4.4 : 1.3;
            const bool met = ratio <= goal;
            allMet = allMet && met;
            std::printf("%s 4x/1x: %.2f (goal: at most %.1f) %s\n", r.name, ratio, goal,
                        bench::verdict(met));
        }
        for (const Opened& o : opened) {
            if (!o.goal) {
                std::printf("opened as a user at 4x, %s: %.3f s, %d pages, %.1f ms a page\n",
                            o.name, o.seconds, o.pages, 1000 * o.seconds / std::max(1, o.pages));
                continue;
            }
            const bool met = o.seconds <= 1.0;
            allMet = allMet && met;
            std::printf("opened as a user at 4x, %s: %.3f s%s (goal: at most 1 s) %s\n", o.name,
                        o.seconds,
                        o.pages ? qPrintable(QStringLiteral(", %1 pages").arg(o.pages)) : "",
                        bench::verdict(met));
        }
        std::printf("Dataset of the whole ledger at 4x, %d rows: %.0f bytes per row, its values "
                    "%.0f bytes, ratio %.2f (goal: at most 2) %s\n",
                    cost.rows, cost.perRow, cost.valuesPerRow, cost.perRow / cost.valuesPerRow,
                    bench::verdict(cost.perRow <= 2 * cost.valuesPerRow));
        std::printf("memory kept after it closed: %.0f of %.0f MB (goal: at most 10 %%) %s\n",
                    cost.keptMb, cost.grownMb,
                    bench::verdict(cost.grownMb > 0 && cost.keptMb <= 0.1 * cost.grownMb));
        allMet = allMet && cost.perRow <= 2 * cost.valuesPerRow &&
                 cost.keptMb <= 0.1 * cost.grownMb;
        std::printf("\nevery goal above: %s\n", bench::verdict(allMet));
        if (Session::conn().isOpen())
            Session::conn().close();
    } catch (const DbError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.serverText()));
        return 1;
    }
    return 0;
}
