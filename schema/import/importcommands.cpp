/*
 * Registers the schema import commands with the command table: "AlbImport" as an opener that
 * passes the context's owner to AlbImportClick, two window types under their command names, then
 * FizFelszLevel::attach.
 */
#include "schema/import/importcommands.h"

#include "core/commands.h"
#include "schema/import/fizfelszlevel.h"
#include "schema/import/frmalbimport.h"
#include "schema/import/frmeloimport.h"
#include "schema/import/frmword.h"

void registerSchemaImportCommands()
{
    CommandTable::registerOpener(QStringLiteral("AlbImport"),
                                 [](const CommandContext& ctx) { AlbImportClick(ctx.owner()); });
    CommandTable::registerWindow<TfrmEloimport>(QStringLiteral("Elrsimport1"));
    CommandTable::registerWindow<TFrmWord>(QStringLiteral("sszevontegyenlegkzlWORD1"));
    FizFelszLevel::attach();
}
