#include "documents/documentscommands.h"

#include "core/commands.h"
#include "documents/frmbizszkrb.h"

void registerDocumentsCommands()
{
    CommandTable::registerWindow<TFrmBizszKrb>(QStringLiteral("Bizonylatszmok1"));
}
