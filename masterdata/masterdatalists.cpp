/*
 * Runs the master-data lists. Each builds its report, opens the report's data and hands both to
 * ReportFrame for spreadsheet export or print. The SzMSz template instead goes straight to
 * preview, with database errors handled by tryDb.
 */
#include "masterdata/masterdatalists.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/trydb.h"
#include "masterdata/rptktgn.h"
#include "masterdata/rptrovat.h"
#include "masterdata/rptszltuk.h"
#include "masterdata/rptszmsz.h"
#include "reports/reportframe.h"

#include <optional>

namespace {

// None runs without a guard. Cursor and Busy both construct a ListJobGuard, whose second argument
// is true only for Busy.
enum class Job { None, Cursor, Busy };

// The common road: the report's data, the spreadsheet question, print or export. A job
// gives back the cursor, the main window and the busy window on every way out.
template <class R, class Open>
void runList(QWidget* owner, const QString& caption, Job job, Open open)
{
    // std::optional lets the guard be absent for Job::None, yet still be destroyed at the end of
    // the function on any exit, a thrown exception included.
    std::optional<ListJobGuard> guard;
    if (job != Job::None)
        guard.emplace(owner, job == Job::Busy, true);
    try {
        // The report is built inside the try, so a DbError from its constructor or from opening
        // its data is caught like one from the print.
        R rpt;
        Dataset& ds = open(rpt);
        ReportFrame::excelOrPrint(rpt, ds, owner, caption, QString(), guard ? &*guard : nullptr);
    } catch (const DbError& e) {
        if (guard)
            guard->beforeDialog();
        showDbError(owner, e);
    }
}

} // namespace

void Szmlatkr1Click(QWidget* owner, const QString& caption)
{
    // A non-zero AktFkvTipus lists the chart of accounts with a busy window; zero lists the
    // journal-ledger rows with no job at all.
    if (AktFkvTipus != 0) {
        runList<TRptSzlTuk>(owner, caption, Job::Busy, [](TRptSzlTuk& r) -> Dataset& {
            r.openData();
            return *r.Ds;
        });
    } else {
        runList<TrptRovat>(owner, caption, Job::None, [](TrptRovat& r) -> Dataset& {
            r.openData();
            return *r.ADODataSet1;
        });
    }
}

void Kltsgnemek2Click(QWidget* owner, const QString& caption)
{
    runList<TRptKtgn>(owner, caption, Job::Cursor, [](TRptKtgn& r) -> Dataset& {
        r.openData();
        return *r.Ds;
    });
}

void SzMSzminta1Click(QWidget* owner)
{
    tryDb(owner, [&] {
        TRptszmsz rpt;
        rpt.openData();
        ReportFrame::previewReport(rpt, owner);
    });
}
