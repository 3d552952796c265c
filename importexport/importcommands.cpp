/*
 * Registers the schema's import menu commands: an opener lambda for AlbImport that passes the
 * context's owner, window classes for two further commands, and FizFelszLevel's own attachment.
 */
#include "importexport/importcommands.h"

#include "core/commands.h"
#include "importexport/fizfelszlevel.h"
#include "importexport/frmalbimport.h"
#include "importexport/frmeloimport.h"
#include "importexport/frmword.h"

void registerSchemaImportCommands()
{
    CommandTable::registerOpener(QStringLiteral("AlbImport"),
                                 [](const CommandContext& ctx) { AlbImportClick(ctx.owner()); });
    CommandTable::registerWindow<TfrmEloimport>(QStringLiteral("Elrsimport1"));
    CommandTable::registerWindow<TFrmWord>(QStringLiteral("sszevontegyenlegkzlWORD1"));
    FizFelszLevel::attach();
}
