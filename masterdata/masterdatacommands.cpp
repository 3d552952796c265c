#include "masterdata/masterdatacommands.h"

#include "core/commands.h"
#include "masterdata/frmaplofokonyv.h"
#include "masterdata/frmdijtipus.h"
#include "masterdata/frmktgntip.h"
#include "masterdata/frmme.h"
#include "masterdata/frmszr.h"

void registerMasterdataCommands()
{
    CommandTable::registerWindow<TFrmDijtipus>(QStringLiteral("Djtpusok1"));
    CommandTable::registerWindow<TFrmMe>(QStringLiteral("Mennyisgiegysgek1"));
    CommandTable::registerWindow<TFrmaplofokonyv>(QStringLiteral("Naplfknyvrovatok1"));
    CommandTable::registerWindow<TFrmSzr>(QStringLiteral("Szmlarend1"));
    CommandTable::registerWindow<TFrmKtgNtip>(QStringLiteral("Kltsgtpusok1"));
    CommandTable::registerWindow<TFrmKtgNem>(QStringLiteral("Kltsgnemek1"));
}
