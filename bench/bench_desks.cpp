// Several desks saving into the same books on one Firebird server (127.0.0.1, a server of its
// own as the server tests start it). 1, 2 and 4 desks, each a process with its own connection,
// started at one moment, save 200 cash vouchers, 100 incoming and 100 outgoing invoices, 50
// bank items and 50 items of one mixed voucher of the same condominium and year through the
// program's save functions and the windows' retry.
// Figures: the share of the run during which every desk was saving, saves refused after the
// retries, duplicate and missing numbers, the longest single save against the lock timeout,
// and saves per second against one desk in the same run; three rounds of 1, 2 and 4 desks.
#include "core/fbenv.h"
#include "core/session.h"
#include "tests/support/basedata.h"
#include "tests/support/deskwork.h"
#include "tests/support/fbserver.h"
#include "tests/support/testdb.h"
#include "benchutil.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>

#include <algorithm>
#include <cstdio>

namespace
{

using DeskWork::Kind;

struct Run {
    int desks = 0;
    bool ok = false;
    int saved = 0;
    int refused = 0;
    int retries = 0;
    int duplicates = 0;
    int gaps = 0;
    qint64 longestMs = 0;
    double perSecond = 0;
    double overlap = 0;
    QString refusal;
};

Run run(FirebirdServer& server, int desks)
{
    Run r;
    r.desks = desks;
    TestDb db(TestDb::New, false);
    db.open();
    DeskWork::insertRows();
    db.close();
    QFile::setPermissions(db.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                         QFile::WriteOther);
    qint64 ms = 0;
    const QList<DeskWork::Report> reports = DeskWork::runDesks(
        server.dataSource(db.path()), desks,
        {{Kind::Voucher, 200},
         {Kind::Incoming, 100},
         {Kind::Outgoing, 100},
         {Kind::BankItem, 50},
         {Kind::MixedItem, 50}},
        &ms);
    if (reports.isEmpty())
        return r;
    for (const DeskWork::Report& d : reports) {
        r.saved += d.saved;
        r.refused += d.refused;
        r.retries += d.retries;
        r.longestMs = std::max(r.longestMs, d.longestWaitMs);
        if (!d.lastRefusal.isEmpty())
            r.refusal = d.lastRefusal;
    }
    r.perSecond = ms > 0 ? r.saved * 1000.0 / ms : 0;
    r.overlap = DeskWork::overlapShare(reports);
    Session::conn().open(server.dataSource(db.path()), dbUser(), dbPassword());
    for (Kind k :
         {Kind::Voucher, Kind::Incoming, Kind::Outgoing, Kind::BankItem, Kind::MixedItem}) {
        const DeskWork::Numbering n = DeskWork::numbering(k);
        r.duplicates += n.duplicates;
        r.gaps += n.gaps;
    }
    Session::conn().close();
    r.ok = true;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (const int rc = DeskWork::runDeskIfAsked(argc, argv); rc >= 0)
        return rc;
    QCoreApplication app(argc, argv);
    initTestEnvironment();
    if (!FirebirdServer::installed()) {
        std::puts("no Firebird server installed (/usr/sbin/firebird)");
        return 1;
    }
    FirebirdServer server;
    if (!server.start()) {
        std::printf("the server did not start: %s\n", qPrintable(server.error()));
        return 1;
    }
    // Three rounds of 1, 2 and 4 desks in turn: the disk's commit time swings with whatever
    // else the machine does, and each figure below is the worst (or, for speed, the median)
    // of the rounds, so a passing spell of load weighs on both sides of a ratio alike.
    constexpr int kRounds = 3;
    const QList<int> deskCounts{1, 2, 4};
    QMap<int, QList<Run>> byDesks;
    for (int round = 1; round <= kRounds; ++round) {
        for (int desks : deskCounts) {
            const Run r = run(server, desks);
            if (!r.ok) {
                std::printf("%d desks: the desks did not run\n", desks);
                return 1;
            }
            std::printf("round %d, %d desks: %d saved, %d refused, %d tried again, %.1f saves/s, "
                        "longest save %lld ms, all saving at once %.0f %% of the run%s%s\n",
                        round, desks, r.saved, r.refused, r.retries, r.perSecond,
                        static_cast<long long>(r.longestMs), r.overlap * 100,
                        r.refusal.isEmpty() ? "" : ", refused with: ", qPrintable(r.refusal));
            byDesks[desks] << r;
        }
    }
    // Per desk count: refusals, duplicates and gaps of all rounds, the longest save and the
    // smallest overlap of any round, the median speed.
    QList<Run> runs;
    for (int desks : deskCounts) {
        Run total;
        total.desks = desks;
        total.overlap = 1;
        QList<double> speeds;
        for (const Run& r : byDesks[desks]) {
            total.saved += r.saved;
            total.refused += r.refused;
            total.duplicates += r.duplicates;
            total.gaps += r.gaps;
            total.longestMs = std::max(total.longestMs, r.longestMs);
            total.overlap = std::min(total.overlap, r.overlap);
            speeds << r.perSecond;
        }
        std::sort(speeds.begin(), speeds.end());
        total.perSecond = speeds[speeds.size() / 2];
        runs << total;
    }
    const int lockMs = Session::conn().lockTimeout() * 1000; // as the desks read it
    const double one = runs[0].perSecond;
    std::printf("saves per second, 1 desk (median of %d rounds): %.1f (the baseline; goal: every "
                "save stored) %s\n",
                kRounds, one, bench::verdict(runs[0].saved == 500 * kRounds));
    for (const Run& r : runs.mid(1)) {
        std::printf("all desks saving at once, %d desks: %.0f %% of the run, the least of the "
                    "rounds (goal >= 80 %%) %s\n",
                    r.desks, r.overlap * 100, bench::verdict(r.overlap >= 0.8));
        std::printf("refused, %d desks: %d (goal 0) %s\n", r.desks, r.refused,
                    bench::verdict(r.refused == 0));
        std::printf("duplicate numbers, %d desks: %d (goal 0) %s\n", r.desks, r.duplicates,
                    bench::verdict(r.duplicates == 0));
        std::printf("missing numbers, %d desks: %d (goal 0) %s\n", r.desks, r.gaps,
                    bench::verdict(r.gaps == 0));
        std::printf("longest save, %d desks: %lld ms (goal within the %d ms lock timeout) %s\n",
                    r.desks, static_cast<long long>(r.longestMs), lockMs,
                    bench::verdict(r.longestMs <= lockMs));
        const double goal = r.desks >= 4 ? 2 : 1;
        std::printf("saves per second, %d desks (median): %.1f = %.2fx one desk (goal >= %.0fx) "
                    "%s\n",
                    r.desks, r.perSecond, r.perSecond / one, goal,
                    bench::verdict(r.perSecond >= goal * one));
    }
    return 0;
}
