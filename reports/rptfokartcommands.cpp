/*
 * Connects the two ledger-line lists to the menu. A click asks for the account and period, builds
 * the matching query and hands a fresh report to the shared list job. That job opens the rows,
 * fills the header and then goes to the spreadsheet or the print. The card and the turnover differ
 * only in their query, their report type and the setup step run just before output.
 */
#include "reports/rptfokartcommands.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "reports/frmidoszr.h"
#include "reports/reportframe.h"
#include "reports/rptfoforg.h"
#include "reports/rptfokart.h"

#include <QDateEdit>

namespace {

struct LedgerListParams
{
    QDate from;
    QDate to;
    LedgerAccountChoice account;
};

// The account and period dialog; false when it was cancelled.
bool askParams(QWidget* owner, LedgerListParams& p)
{
    TFrmIdoszr d(owner);
    // Returning false here ends the click without opening any list.
    if (d.exec() == 2)
        return false;
    p.from = d.Datefrom->date();
    p.to = d.Dateto->date();
    p.account.id = d.FkvidKey();
    // The collective flag counts only when an account was chosen; without an account the query
    // covers the whole chart anyway.
    p.account.collective = !p.account.id.isNull() && d.Fa.toInt() == 1;
    return true;
}

// Opens the list's rows, fills in the page header, then the spreadsheet or the print road;
// a database error is shown after the busy window has gone.
template <class Rpt, class Setup>
void runList(QWidget* owner, const QString& listName, const LedgerLinesQuery& q,
             const LedgerAccountChoice& account, Setup setup)
{
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        // The report is a local of the job's callback, so every run starts with a fresh report and
        // dataset.
        Rpt r;
        r.Ds->setSql(q.sql, q.params);
        r.Ds->open();
        ReportFrame::setCondominiumHeader(r);
        r.Idoszak->setText(q.periodLabel());
        r.QRLabel10->setText(LedgerLines::accountLabel(account.id));
        // Setup runs after the rows are open and the header is filled, and just before the output
        // step.
        setup(r);
        ReportFrame::excelOrPrint(r, *r.Ds, owner, listName, q.periodFilter(), &guard);
    });
}

} // namespace

namespace LedgerLists {

void card(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
          const LedgerAccountChoice& account)
{
    runList<TRptfokart>(owner, listName,
                        LedgerLinesQuery::card(AktThazId, from, to, account), account,
                        [&](TRptfokart& r) {
                            LedgerLines::setCardLabels(*r.Ds);
                            // The grand total only over the whole chart.
                            r.Sb->setEnabled(account.id.isNull());
                        });
}

void turnover(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
              const LedgerAccountChoice& account)
{
    runList<TRptfoforg>(owner, listName,
                        LedgerLinesQuery::turnover(AktThazId, from, to, account), account,
                        [](TRptfoforg& r) { LedgerLines::setTurnoverLabels(*r.Ds); });
}

} // namespace LedgerLists

void Fknyvikarton1Click(QWidget* owner, const QString& listName)
{
    LedgerListParams p;
    if (askParams(owner, p))
        LedgerLists::card(owner, listName, p.from, p.to, p.account);
}

void Fknyviforgalom1Click(QWidget* owner, const QString& listName)
{
    LedgerListParams p;
    if (askParams(owner, p))
        LedgerLists::turnover(owner, listName, p.from, p.to, p.account);
}

void registerLedgerLineCommands()
{
    // These command names are the keys under which the command table finds the openers. Each
    // opener passes the context's owner and list name on to its click handler.
    CommandTable::registerOpener(QStringLiteral("Fknyvikarton1"), [](const CommandContext& ctx) {
        Fknyvikarton1Click(ctx.owner(), ctx.listName());
    });
    CommandTable::registerOpener(QStringLiteral("Fknyviforgalom1"),
                                 [](const CommandContext& ctx) {
                                     Fknyviforgalom1Click(ctx.owner(), ctx.listName());
                                 });
}
