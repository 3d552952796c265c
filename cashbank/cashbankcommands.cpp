#include "cashbank/cashbankcommands.h"

#include "cashbank/frmbnk.h"
#include "core/commands.h"

void registerCashbankCommands()
{
    CommandTable::registerWindow<TFrmBnk>(QStringLiteral("Bankknyvelse1"));
}
