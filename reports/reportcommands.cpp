#include "reports/reportcommands.h"

#include "core/commands.h"
#include "reports/frmidojc.h"
#include "reports/reportsource.h"
#include "reports/rptnfkcommands.h"
#include "reports/torzslistak.h"

void registerReportCommands()
{
    installReportFormats();
    registerCostListCommands();
    registerNfkCommands();
    CommandTable::registerOpener(QStringLiteral("Partnerekadatai1"),
                                 [](const CommandContext& ctx) {
                                     Partnerekadatai1Click(ctx.owner(), ctx.listName());
                                 });
    CommandTable::registerOpener(QStringLiteral("Jogcmekadatai1"),
                                 [](const CommandContext& ctx) {
                                     Jogcmekadatai1Click(ctx.owner(), ctx.listName());
                                 });
}
