/*
 * Two "Törzslisták" menu launchers. Each one builds its report, puts the current condominium in
 * the header and opens the data; the legal titles are opened for AktFkvTipus. It then leaves the
 * choice between spreadsheet and print to excelOrPrint. A DbError from any step is caught, and
 * guard.beforeDialog() runs before the error dialog is shown.
 */
#include "reports/torzslistak.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/session.h"
#include "core/trydb.h"
#include "reports/reportframe.h"
#include "reports/rptcust.h"
#include "reports/rptjc.h"

void Partnerekadatai1Click(QWidget* owner, const QString& caption)
{
    ListJobGuard guard(owner, false);
    try {
        TRptcust rpt;
        ReportFrame::setCondominiumHeader(rpt);
        rpt.openData();
        ReportFrame::excelOrPrint(rpt, *rpt.cust, owner, caption, QString(), &guard);
    } catch (const DbError& e) {
        guard.beforeDialog();
        showDbError(owner, e);
    }
}

void Jogcmekadatai1Click(QWidget* owner, const QString& caption)
{
    ListJobGuard guard(owner, false);
    try {
        TRptJc rpt;
        ReportFrame::setCondominiumHeader(rpt);
        rpt.openData(AktFkvTipus);
        ReportFrame::excelOrPrint(rpt, *rpt.Ds, owner, caption, QString(), &guard);
    } catch (const DbError& e) {
        guard.beforeDialog();
        showDbError(owner, e);
    }
}
