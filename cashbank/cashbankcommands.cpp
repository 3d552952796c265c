#include "cashbank/cashbankcommands.h"

#include "cashbank/frmbnk.h"
#include "cashbank/frmpzt.h"
#include "core/commands.h"

void registerCashbankCommands()
{
    CommandTable::registerWindow<TFrmBnk>(QStringLiteral("Bankknyvelse1"));
    CommandTable::registerWindow<TFrmPzt>(QStringLiteral("Pnztrknyvelse1"));
}
