/*
 * Registers every report and list command at program start: the report engine's mask formatter is
 * installed for datasets first, then each report module registers its own commands, and the
 * remaining entries are bound to the command table by their menu names. Two of these are window
 * commands, and two are openers that forward the command context to their click handlers.
 */
#include "reports/reportcommands.h"

#include "core/commands.h"
#include "reports/albetetlistak.h"
#include "reports/fizfelsz.h"
#include "reports/fokivcommands.h"
#include "reports/frmalblistprm.h"
#include "reports/frmcsekk.h"
#include "reports/frmidojc.h"
#include "reports/frmprmegyenleg.h"
#include "reports/lakokonyv.h"
#include "reports/oraallas.h"
#include "reports/reportsource.h"
#include "reports/rptdolgozok.h"
#include "reports/rptfokartcommands.h"
#include "reports/rptnfkcommands.h"
#include "reports/rptnfktcommands.h"
#include "reports/rptszlalistak.h"
#include "reports/torzslistak.h"
#include "reports/tulajlistak.h"
#include "reports/vanegy.h"

void registerReportCommands()
{
    // This runs first, so any dataset opened after registration formats masked fields through the
    // report engine's number formatter.
    installReportFormats();
    registerCostListCommands();
    registerNfkCommands();
    registerFokivCommands();
    registerLedgerLineCommands();
    registerNfktCommands();
    registerEgyenlegCommands();
    registerFizFelszCommand();
    registerAlbetetListCommands();
    registerInvoiceListCommands();
    registerCsekkCommands();
    CommandTable::registerWindow<TfrmAlblistprm>(QStringLiteral("Albettek3"));
    CommandTable::registerWindow<TfrmLakoNyilvParam>(QStringLiteral("Laknyilvntarts1"));
    registerEmployeeListCommands();
    registerOwnerListCommands();
    registerBalanceListCommands();
    registerMeterSummaryCommand();
    // The openers capture nothing. Each call forwards the owner and list name of the context it is
    // invoked with, not values fixed at registration.
    CommandTable::registerOpener(QStringLiteral("Partnerekadatai1"),
                                 [](const CommandContext& ctx) {
                                     Partnerekadatai1Click(ctx.owner(), ctx.listName());
                                 });
    CommandTable::registerOpener(QStringLiteral("Jogcmekadatai1"),
                                 [](const CommandContext& ctx) {
                                     Jogcmekadatai1Click(ctx.owner(), ctx.listName());
                                 });
}
