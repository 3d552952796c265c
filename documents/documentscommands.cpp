#include "documents/documentscommands.h"

#include "core/commands.h"
#include "documents/frmbeszla.h"
#include "documents/frmbizszkrb.h"
#include "documents/frmkeskam.h"
#include "documents/frmkeskamt.h"

void registerDocumentsCommands()
{
    CommandTable::registerWindow<TFrmBeszla>(QStringLiteral("Bejvszmlkknyvelse1"));
    CommandTable::registerWindow<TFrmBizszKrb>(QStringLiteral("Bizonylatszmok1"));
    CommandTable::registerWindow<TFrmKeskam>(QStringLiteral("Ksedelmokamatszmts1"));
    CommandTable::registerWindow<TFrmKeskamt>(QStringLiteral("Ksedelmikamatterhels1"));
}
