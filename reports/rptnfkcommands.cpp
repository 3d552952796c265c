/*
 * Connects the two journal-ledger menu commands to their reports. A command asks for the period,
 * builds the query and hands runJob a report factory and a setup step. Inside the busy-window job,
 * runJob creates the report, opens its dataset on the query, fills the condominium lines and the
 * period label, and applies the setup. It then exports the report to a spreadsheet or prints it.
 */
#include "reports/rptnfkcommands.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "reports/frmido.h"
#include "reports/reportframe.h"
#include "reports/rptnfk.h"
#include "reports/rptnfkquery.h"

namespace {

// The current condominium's lines of the page header, as plain label texts.
void condominiumHeader(NfkListReport& r, int thazId)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select NEV, IRSZAM, VAROS, UTCA, HAZ from THAZ where ID = ?"), {thazId});
    // If no row has this id, the header labels stay empty as the report built them.
    if (rs.isEmpty())
        return;
    // Fixed-width columns come back padded.
    auto text = [&](const char* f) {
        return rs.value(0, QString::fromLatin1(f)).toString().trimmed();
    };
    // Postcode and town, and street and house number, are each joined with one space.
    r.setCondominium(text("NEV"), text("IRSZAM") + QLatin1Char(' ') + text("VAROS"),
                     text("UTCA") + QLatin1Char(' ') + text("HAZ"));
}

} // namespace

namespace NfkLists {

void runJob(QWidget* owner, const QString& listName, const NfkQuery& q, const QString& filter,
            const std::function<std::unique_ptr<NfkListReport>()>& make,
            const std::function<void(NfkListReport&)>& setup)
{
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        // The report lives only for this job and is destroyed when the lambda returns.
        const std::unique_ptr<NfkListReport> r = make();
        r->ds->setSql(q.sql, q.params);
        r->ds->open();
        condominiumHeader(*r, AktThazId);
        r->ids->setText(q.periodLabel());
        // Setup runs after the dataset is open and the header is filled, and before the output
        // step reads the report.
        setup(*r);
        ReportFrame::excelOrPrint(*r, *r->ds, owner, listName, filter, &guard);
    });
}

void byDocument(QWidget* owner, const QString& listName, const QDate& from, const QDate& to)
{
    const NfkQuery q = NfkQuery::byDocument(AktThazId, from, to);
    run<TRptNFK>(owner, listName, q, q.periodFilter(), [] { return std::make_unique<TRptNFK>(); },
                 [&](TRptNFK& r) {
                     // Rows dated before `from` are the carry-over. Resetting SorEltolas to 99
                     // lets the first month header decide the row-number offset again for this
                     // run.
                     r.KezdoDatum = from;
                     r.SorEltolas = 99;
                 });
}

void byMonth(QWidget* owner, const QString& listName, const QDate& from, const QDate& to)
{
    const NfkQuery q = NfkQuery::byMonth(AktThazId, from, to);
    run<TRptNFKho>(owner, listName, q, q.periodFilter(),
                   [] { return std::make_unique<TRptNFKho>(); }, [](TRptNFKho&) {});
}

} // namespace NfkLists

void Naplfknyv1Click(QWidget* owner, const QString& listName)
{
    QDate from, to;
    // A cancelled dialog runs nothing.
    if (TFrmIdo::askPeriod(owner, &from, &to))
        NfkLists::byDocument(owner, listName, from, to);
}

void Naplfknyvhavisszest1Click(QWidget* owner, const QString& listName)
{
    QDate from, to;
    if (TFrmIdo::askPeriod(owner, &from, &to))
        NfkLists::byMonth(owner, listName, from, to);
}

void registerNfkCommands()
{
    // The registered names are the keys the command table dispatches on. Each opener passes the
    // context's owner and caption straight through.
    CommandTable::registerOpener(QStringLiteral("Naplfknyv1"), [](const CommandContext& ctx) {
        Naplfknyv1Click(ctx.owner(), ctx.listName());
    });
    CommandTable::registerOpener(QStringLiteral("Naplfknyvhavisszest1"),
                                 [](const CommandContext& ctx) {
                                     Naplfknyvhavisszest1Click(ctx.owner(), ctx.listName());
                                 });
}
