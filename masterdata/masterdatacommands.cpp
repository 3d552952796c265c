#include "masterdata/masterdatacommands.h"

#include "core/commands.h"
#include "masterdata/frmdijtipus.h"
#include "masterdata/frmme.h"

void registerMasterdataCommands()
{
    CommandTable::registerWindow<TFrmDijtipus>(QStringLiteral("Djtpusok1"));
    CommandTable::registerWindow<TFrmMe>(QStringLiteral("Mennyisgiegysgek1"));
}
