/*
 * Runs a concurrency test in which several child processes, called desks, save documents into one
 * database at the same time. runDesks starts copies of this program with ZB_DESK holding the
 * program directory, data source, desk number and plan. In such a child, runDeskIfAsked opens the
 * connection, prints READY, waits for a line on stdin, saves in the order order() gives, and
 * prints a REPORT line. The parent parses those lines. numbering then checks the stored numbers
 * for duplicates and gaps, and overlapShare measures how far the desks' saving spans overlapped.
 * insertRows must seed the database first.
 */
#include "tests/support/deskwork.h"

#include "cashbank/bnkitem.h"
#include "cashbank/pztitem.h"
#include "core/appdirs.h"
#include "core/fbenv.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "documents/beszla.h"
#include "documents/kiszla.h"
#include "documents/vegyes.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <memory>

namespace DeskWork
{

// save and numbering refer to these IDs: BNKSUM 11 for bank items and 15 for vouchers, partner 3
// for invoices, JOGCIM 3 for items.
const QStringList kRows = {
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, KONYVKAPCS, THAZID) "
    "values (1, 1, 'OTP', '111111112222222233333333', 1, 384, 1)",
    "insert into SAJAT_BANKOK (ID, NEV, THAZID) values (3, 'Házipénztár', 1)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (11, 1, 1, 'B', '2024.03.01', 1, 0, 0, 0, 0, 2024)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (15, 1, 3, 'P', '2024.03.01', 1, 0, 0, 0, 0, 2024)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'P', 'PB', 1, 99999, 0)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'S', 'S', 100000, 199999, 100000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'K', 'K', 0, 199999, 0)",
    "insert into PARTNEREK (ID, KOD, NEV) values (3, 'P1', 'Víz Kft')",
    "insert into KTGNTIP (ID, NEV, TIPUS) values (7, 'Bevételek', 2)",
    "insert into KTGNEM (ID, NEV, TIPUS) values (5, 'Közös költség', 7)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, BNKTK, BNKFKV, BNKSZAZ) "
    "values (1, 'K1', 'Közös költség', 4, 5, 'K', 953, 100)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS) values (3, 'E', 'Egyéb', 6)",
    "insert into VEGYESF (THAZID, EV, ID, NJ, VBDAT, MEGJ, FKVTIP) "
    "values (1, 2024, 21, 'V', '2024.03.01', 'Vegyes', 1)",
};

void insertRows()
{
    // The condo comes first; the rows below carry THAZID 1, the ID testHouse gives.
    Condo::testHouse().insert();
    execAll(kRows);
    chartAccounts({384, 953}); // the bank account's and the title's keys
}

void save(Kind kind, int desk, int n)
{
    // Lets a stored row be traced to its desk and sequence, e.g. desk 2's third save gets "Pult 2
    // / 3".
    const QString remark = QStringLiteral("Pult %1 / %2").arg(desk).arg(n);
    const QDate day(2024, 3, 1);
    switch (kind) {
    case Kind::Voucher: {
        PztItem::Item it;
        it.pztId = 15;
        it.tetel = 1;
        it.tkjel = QStringLiteral("T");
        // Amounts vary with n, e.g. n = 4 gives 104.
        it.ft = 100 + n;
        it.jogcimId = 3;
        it.megj = remark;
        // runDeskIfAsked reads SaveRetry::lastRun().attempts after each save to count retries.
        retrySave([&] { return PztItem::save(it, 1, 1); });
        break;
    }
    case Kind::Incoming: {
        Beszla::Head h;
        h.szamlaszam = QStringLiteral("B-%1-%2").arg(desk).arg(n);
        h.szlakelt = h.szlatelj = day;
        h.fizhat = day.addDays(8);
        h.partnerId = 3;
        h.netto = h.brutto = 1000 + n;
        h.mgj = remark;
        retrySave([&] { return Beszla::saveHead(h, 1, 2024, 1); });
        break;
    }
    case Kind::Outgoing: {
        Kiszla::Head h;
        h.szlakelt = h.szlatelj = day;
        h.fizhat = day.addDays(8);
        h.partnerId = 3;
        h.nap = 8;
        h.mgj = remark;
        retrySave([&] { return Kiszla::saveHead(h, 1, 2024, 1); });
        break;
    }
    case Kind::BankItem: {
        BnkItem::Item it;
        it.bnkId = 11;
        it.erteknap = day;
        it.tkjel = QStringLiteral("T");
        it.ft = 500 + n;
        it.jogcimId = 3;
        it.megj = remark;
        // The number the dialog offers when it opens; another desk may take it first.
        it.tetel = BnkItem::nextItemNumber(11);
        retrySave([&] { return BnkItem::save(it, 1, 1); },
                  {QString::fromLatin1(BnkItem::kItemNumberKey)});
        break;
    }
    case Kind::MixedItem: {
        Vegyes::Item it;
        it.thazId = 1;
        it.ev = 2024;
        it.parentId = kMixedVoucher;
        it.fkvTip = 1;
        it.tkjel = QStringLiteral("T");
        it.ft = 300 + n;
        it.jogcimId = 3;
        it.megj = remark;
        it.tetel = Vegyes::nextItemNumber(1, 2024, kMixedVoucher); // as the dialog offers it
        retrySave([&] { return Vegyes::saveItem(it); },
                  {QString::fromLatin1(Vegyes::kItemNumberKey)});
        break;
    }
    }
}

Numbering numbering(Kind kind)
{
    QString from;
    switch (kind) {
    case Kind::Voucher:
        from = QStringLiteral("select PBIZ from PZT where PZTID = 15");
        break;
    case Kind::Incoming:
        from = QStringLiteral("select BIZSZAM from BESZLAF where THAZID = 1 and EV = 2024");
        break;
    case Kind::Outgoing:
        from = QStringLiteral("select BIZSZAM from KISZLAF where THAZID = 1 and EV = 2024");
        break;
    case Kind::BankItem:
        from = QStringLiteral("select TETEL from BNK where BNKID = 11");
        break;
    case Kind::MixedItem:
        from = QStringLiteral("select TETEL from VEGYEST where PARENTID = %1").arg(kMixedVoucher);
        break;
    }
    // Wraps the per-kind query as a derived table with one column N, so one query gives the row
    // count, distinct count, minimum and maximum.
    const RowSet rs = Session::conn().select(
        QStringLiteral("select count(*), count(distinct N), min(N), max(N) from (%1) as T (N)")
            .arg(from));
    Numbering r;
    r.rows = rs.rows[0][0].toInt();
    const int distinct = rs.rows[0][1].toInt();
    // Numbers 1, 2, 2, 4 give rows 4, distinct 3, duplicates 1, and gaps 4 - 1 + 1 - 3 = 1 (the
    // missing 3).
    r.duplicates = r.rows - distinct;
    // With no rows, min and max are null, so gaps keeps the Numbering default.
    if (distinct > 0)
        r.gaps = rs.rows[0][3].toInt() - rs.rows[0][2].toInt() + 1 - distinct;
    return r;
}

double overlapShare(const QList<Report>& reports)
{
    // The share is the time all desks were saving at once, from the latest first save to the
    // earliest last save, divided by the whole span. Spans [0,100] and [50,150] give 50 / 150,
    // about 0.33.
    if (reports.isEmpty())
        return 0;
    qint64 allFirst = reports[0].firstSaveMs, allLast = reports[0].lastSaveMs;
    qint64 lastFirst = allFirst, firstLast = allLast;
    for (const Report& r : reports) {
        allFirst = std::min(allFirst, r.firstSaveMs);
        lastFirst = std::max(lastFirst, r.firstSaveMs);
        allLast = std::max(allLast, r.lastSaveMs);
        firstLast = std::min(firstLast, r.lastSaveMs);
    }
    // A zero or inverted span returns 0 instead of dividing by it.
    if (allLast <= allFirst)
        return 0;
    return std::max<qint64>(0, firstLast - lastFirst) / double(allLast - allFirst);
}

namespace
{

const char* const kDeskVar = "ZB_DESK";

QString planText(const Plan& plan)
{
    QStringList parts;
    for (auto it = plan.begin(); it != plan.end(); ++it)
        parts << QString(QChar(char(it.key()))) + QLatin1Char(':') + QString::number(it.value());
    return parts.join(QLatin1Char(','));
}

// The saves of a plan, kinds taking turns; each desk starts the turn at another kind, as
// desks of an office do different work at a time.
QList<Kind> order(const Plan& plan, int desk)
{
    // Round robin that takes one save per kind per round, starting at the kind offset by desk.
    // With kinds k0 and k1, counts 2 and 1, desk 1 gives k1, k0, k0 and desk 2 gives k0, k1, k0.
    QList<Kind> out;
    Plan left = plan;
    const QList<Kind> kinds = left.keys();
    bool any = true;
    // Ends once a full round takes nothing.
    while (any) {
        any = false;
        for (int i = 0; i < kinds.size(); ++i) {
            int& n = left[kinds[(i + desk) % kinds.size()]];
            if (n > 0) {
                out << kinds[(i + desk) % kinds.size()];
                --n;
                any = true;
            }
        }
    }
    return out;
}

} // namespace

int runDeskIfAsked(int argc, char** argv)
{
    // Exactly four '|'-separated fields mark this process as a desk; any other count returns -1,
    // so the caller runs normally.
    const QStringList args = qEnvironmentVariable(kDeskVar).split(QLatin1Char('|'));
    if (args.size() != 4)
        return -1;
    QCoreApplication app(argc, argv);
    AppDirs::setProgramDir(args[0]);
    setupFirebirdEnvironment();
    const int desk = args[2].toInt();
    Plan plan;
    for (const QString& p : args[3].split(QLatin1Char(','))) {
        const QStringList kv = p.split(QLatin1Char(':'));
        // Entries without a colon pair or with an empty kind are skipped.
        if (kv.size() == 2 && !kv[0].isEmpty())
            plan.insert(Kind(kv[0][0].toLatin1()), kv[1].toInt());
    }
    QTextStream out(stdout);
    try {
        Session::conn().open(args[1], dbUser(), dbPassword());
    } catch (const DbError& e) {
        // The failure goes to stdout, where the parent is waiting for READY, so it sees no READY
        // and gives up.
        out << "OPENFAILED " << e.serverText() << Qt::endl;
        return 2;
    }
    out << "READY" << Qt::endl;
    QTextStream in(stdin);
    // Blocks until the parent's "go" line, so all desks start saving together.
    in.readLine(); // everybody starts together
    Report r;
    int n = 0;
    r.firstSaveMs = QDateTime::currentMSecsSinceEpoch();
    for (Kind k : order(plan, desk)) {
        QElapsedTimer t;
        t.start();
        try {
            save(k, desk, ++n);
            ++r.saved;
            // Three attempts count as two retries.
            r.retries += SaveRetry::lastRun().attempts - 1;
        } catch (const DbError& e) {
            // A refused save is counted and the loop goes on; its text is flattened to one line
            // because the report is line-based.
            ++r.refused;
            r.lastRefusal = e.userText().replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        // Measures each whole save, retries included, whether it was stored or refused.
        r.longestWaitMs = std::max(r.longestWaitMs, t.elapsed());
    }
    r.lastSaveMs = QDateTime::currentMSecsSinceEpoch();
    Session::conn().close();
    // lastRefusal comes last, so its spaces survive; the parent joins every field from the seventh
    // on.
    out << "REPORT " << r.saved << ' ' << r.refused << ' ' << r.longestWaitMs << ' ' << r.retries
        << ' ' << r.firstSaveMs << ' ' << r.lastSaveMs << ' ' << r.lastRefusal << Qt::endl;
    return 0;
}

QList<Report> runDesks(const QString& dataSource, int desks, const Plan& plan, qint64* elapsedMs)
{
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int d = 1; d <= desks; ++d) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kDeskVar),
                   QStringList{QFileInfo(AppDirs::iniPath()).absolutePath(), dataSource,
                               QString::number(d), planText(plan)}
                       .join(QLatin1Char('|')));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Each desk is this same executable, told apart by its environment.
        p->start(QCoreApplication::applicationFilePath(), {});
        procs.push_back(std::move(p));
    }
    for (auto& p : procs) {
        // Any desk that fails to start or to report READY makes the whole run return an empty
        // list.
        if (!p->waitForStarted(10000))
            return {};
        // The desk's connection is open when it says so.
        QByteArray line;
        // Waits up to 300 × 100 ms, about 30 s, for a full line.
        for (int i = 0; i < 300 && !line.contains('\n'); ++i) {
            p->waitForReadyRead(100);
            line += p->readLine();
        }
        // OPENFAILED or silence both end the run here.
        if (!line.startsWith("READY"))
            return {};
    }
    QElapsedTimer t;
    t.start();
    // Every desk has its start before any is waited for: a write reaches a desk only while
    // this process waits on it.
    for (auto& p : procs)
        p->write("go\n");
    for (auto& p : procs)
        if (!p->waitForBytesWritten(10000))
            return {};
    QList<Report> reports;
    for (auto& p : procs) {
        // Each desk gets up to ten minutes before it is killed; a desk killed without a REPORT
        // line leaves the report count short.
        if (!p->waitForFinished(600000))
            p->kill();
        const QList<QByteArray> lines = p->readAllStandardOutput().split('\n');
        for (const QByteArray& l : lines) {
            if (!l.startsWith("REPORT "))
                continue;
            const QStringList f = QString::fromUtf8(l.mid(7)).split(QLatin1Char(' '));
            Report r;
            r.saved = f.value(0).toInt();
            r.refused = f.value(1).toInt();
            r.longestWaitMs = f.value(2).toLongLong();
            r.retries = f.value(3).toInt();
            r.firstSaveMs = f.value(4).toLongLong();
            r.lastSaveMs = f.value(5).toLongLong();
            r.lastRefusal = f.mid(6).join(QLatin1Char(' '));
            reports << r;
        }
    }
    // Measured from the go lines to the last desk finishing.
    if (elapsedMs)
        *elapsedMs = t.elapsed();
    // If any desk's report is missing, the result is empty rather than partial.
    return reports.size() == desks ? reports : QList<Report>();
}

} // namespace DeskWork
