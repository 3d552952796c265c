// Several desks saving into the same books on one Firebird server (127.0.0.1, a server of its
// own as the server tests start it). 1, 2 and 4 desks, each a process with its own connection,
// save 200 cash vouchers, 100 incoming and 100 outgoing invoices and 100 bank items of the
// same condominium and year through the program's save functions and the windows' retry.
// Figures: saves refused after the retries, duplicate and missing document numbers, the
// longest single save, and saves per second against one desk in the same run.
#include "core/fbenv.h"
#include "core/session.h"
#include "tests/support/basedata.h"
#include "tests/support/deskwork.h"
#include "tests/support/fbserver.h"
#include "tests/support/testdb.h"
#include "benchutil.h"

#include <QCoreApplication>
#include <QFile>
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
        {{Kind::Voucher, 200}, {Kind::Incoming, 100}, {Kind::Outgoing, 100}, {Kind::BankItem, 100}},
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
    Session::conn().open(server.dataSource(db.path()), dbUser(), dbPassword());
    for (Kind k : {Kind::Voucher, Kind::Incoming, Kind::Outgoing, Kind::BankItem}) {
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
    QList<Run> runs;
    for (int desks : {1, 2, 4}) {
        const Run r = run(server, desks);
        if (!r.ok) {
            std::printf("%d desks: the desks did not run\n", desks);
            return 1;
        }
        std::printf("%d desks: %d saved, %d refused, %d tried again, %.1f saves/s, longest save "
                    "%lld ms%s%s\n",
                    desks, r.saved, r.refused, r.retries, r.perSecond,
                    static_cast<long long>(r.longestMs),
                    r.refusal.isEmpty() ? "" : ", refused with: ", qPrintable(r.refusal));
        runs << r;
    }
    for (const Run& r : runs) {
        std::printf("refused after retries, %d desks: %d (goal 0) %s\n", r.desks, r.refused,
                    bench::verdict(r.refused == 0));
        std::printf("duplicate numbers, %d desks: %d (goal 0) %s\n", r.desks, r.duplicates,
                    bench::verdict(r.duplicates == 0));
        std::printf("missing numbers, %d desks: %d (goal 0) %s\n", r.desks, r.gaps,
                    bench::verdict(r.gaps == 0));
        std::printf("longest save, %d desks: %lld ms (goal below the 10 s lock timeout) %s\n",
                    r.desks, static_cast<long long>(r.longestMs), bench::verdict(r.longestMs < 10000));
    }
    const double one = runs[0].perSecond;
    std::printf("saves per second, 1 desk: %.1f (the baseline; goal: every save stored) %s\n", one,
                bench::verdict(runs[0].saved == 500));
    std::printf("saves per second, 2 desks: %.1f = %.2fx one desk (goal >= 1x) %s\n",
                runs[1].perSecond, runs[1].perSecond / one, bench::verdict(runs[1].perSecond >= one));
    std::printf("saves per second, 4 desks: %.1f = %.2fx one desk (goal >= 2x) %s\n",
                runs[2].perSecond, runs[2].perSecond / one, bench::verdict(runs[2].perSecond >= 2 * one));
    return 0;
}
