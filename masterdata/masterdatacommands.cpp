#include "masterdata/masterdatacommands.h"

#include "core/commands.h"
#include "masterdata/frmaplofokonyv.h"
#include "masterdata/frmbankok.h"
#include "masterdata/frmdijtipus.h"
#include "masterdata/frmkiegdata.h"
#include "masterdata/frmktgntip.h"
#include "masterdata/frmme.h"
#include "masterdata/frmmsz.h"
#include "masterdata/frmpartner.h"
#include "masterdata/frmszr.h"
#include "masterdata/frmtermek.h"
#include "masterdata/frmtev.h"

void registerMasterdataCommands()
{
    CommandTable::registerWindow<TFrmDijtipus>(QStringLiteral("Djtpusok1"));
    CommandTable::registerWindow<TFrmMe>(QStringLiteral("Mennyisgiegysgek1"));
    CommandTable::registerWindow<TFrmaplofokonyv>(QStringLiteral("Naplfknyvrovatok1"));
    CommandTable::registerWindow<TFrmSzr>(QStringLiteral("Szmlarend1"));
    CommandTable::registerWindow<TFrmKtgNtip>(QStringLiteral("Kltsgtpusok1"));
    CommandTable::registerWindow<TFrmKtgNem>(QStringLiteral("Kltsgnemek1"));
    CommandTable::registerWindow<TFrmtev>(QStringLiteral("Partnertevkenysgek1"));
    CommandTable::registerWindow<TfrmKiegdata>(QStringLiteral("Kiegsztadatok1"));
    CommandTable::registerWindow<TFrmBankok>(QStringLiteral("Pnzintzetek1"));
    CommandTable::registerWindow<TFrmMSZ>(QStringLiteral("Munkaszmok1"));
    CommandTable::registerWindow<TFrmPartner>(QStringLiteral("Partnerek1"));
    CommandTable::registerWindow<TFrmTermek>(QStringLiteral("Szmlzsittelek1"));
}
