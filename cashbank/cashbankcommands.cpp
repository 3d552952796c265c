/*
 * Registers each cash-and-bank window type under its main-menu command name in CommandTable, with
 * two menu items sharing the TFrmbefizk window. It then installs the print callbacks that TFrmPzt
 * calls through its static hooks, and ends by registering the journal commands.
 */
#include "cashbank/cashbankcommands.h"

#include "cashbank/frmalbnyito.h"
#include "cashbank/frmbefizk.h"
#include "cashbank/frmbnk.h"
#include "cashbank/frmbnknyito.h"
#include "cashbank/frmnfknyito.h"
#include "cashbank/frmpzt.h"
#include "cashbank/naplocommands.h"
#include "cashbank/rptpztbiz.h"
#include "cashbank/rptpztjel.h"
#include "core/commands.h"
#include "core/dataset.h"

void registerCashbankCommands()
{
    CommandTable::registerWindow<TFrmBnk>(QStringLiteral("Bankknyvelse1"));
    CommandTable::registerWindow<TFrmPzt>(QStringLiteral("Pnztrknyvelse1"));
    CommandTable::registerWindow<TFrmBnknyito>(QStringLiteral("Bankoknyitadatai1"));
    CommandTable::registerWindow<TFrmPztnyito>(QStringLiteral("Pnztraknyitadatai1"));
    CommandTable::registerWindow<TFrmAlbnyito>(QStringLiteral("Albetteknyitadatai1"));
    CommandTable::registerWindow<TFrmNfknyito>(QStringLiteral("Naplfknyvnyitadatai1"));
    for (const char* item : {"Tulajdonosifolyszmla1", "Tulajdonosibefizetsek1"})
        CommandTable::registerWindow<TFrmbefizk>(QString::fromLatin1(item));
    // The payment flag picks the dataset: the Pztki list when true, otherwise Pztbe. The voucher
    // printed is the one whose ID is that list's current row.
    TFrmPzt::VoucherPrint = [](TFrmPzt& w, bool payment) {
        Dataset* items = payment ? w.Pztki : w.Pztbe;
        PztVoucher::print(&w, items->value(QStringLiteral("ID")).toInt());
    };
    // Reports on the cash day that is the current row of PztSum.
    TFrmPzt::CashReport = [](TFrmPzt& w) {
        PztJelentes::print(&w, w.PztSum->value(QStringLiteral("ID")).toInt());
    };
    registerJournalCommands();
}
