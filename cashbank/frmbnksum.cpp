/*
 * Builds the bank statement head dialog by handing the shared head dialog a fixed description of
 * the bank case. The description holds the captions, the desk query, the checks and the insert
 * routine from BnkStatement.
 */
#include "cashbank/frmbnksum.h"

#include "core/dataset.h"
#include "core/dm.h"
#include "masterdata/frmsajatbankok.h"
#include "masterdata/lookuppickers.h"

namespace
{

// Picker behind the account field: opens the own-bank-accounts window and extends its title with
// dm->Tbl's LISTAS value when that table exists. LookupPickers then puts the choice into the
// lookup.
void pickAccount(QDialog* parent, Dataset* accounts, DbLookupCombo* account)
{
    TFrmSajatBankok w(parent);
    w.setWindowTitle(
        w.windowTitle() + QStringLiteral(" - ") +
        (dm && dm->Tbl ? dm->Tbl->value(QStringLiteral("LISTAS")).toString() : QString()));
    LookupPickers::pickInto(parent, w, accounts, account);
}

const CashBankHeadDialog::Kind kBankHead{
    .cash = false,
    .title = "Napi bank összesítő",
    .minimumWidth = 0,
    .deskCaption = "Bank*:",
    .dayCaption = "Banki nap dátuma*:",
    .numberCaption = "Kivonat száma*:",
    .creditCaption = "összes jóváírás*:",
    .debitCaption = "összes terhelés*:",
    .amountsTyped = true,
    .postedShown = false,
    .requiredNote = nullptr,
    .desksSql = "Select * from Sbv Where Bankid > 0 and Thazid = ? ORDER BY PFORG",
    .deskNameField = "PFORG",
    .pickerRight = 313,
    .pick = pickAccount,
    .checkDesk = BnkStatement::checkBank,
    .checkDay = BnkStatement::checkDay,
    .checkNumber = BnkStatement::checkNumber,
    .dayTaken = BnkStatement::dayTaken,
    .dayTakenText = "Van már erre a napra Bank rögzítve\r",
    .dayNeedsDesk = true,
    .numberBeforeDay = false,
    .insert = BnkStatement::insert,
};

} // namespace

TFrmBnkSum::TFrmBnkSum(QWidget* parent) : CashBankHeadDialog(parent, kBankHead) {}

TFrmBnkSum::~TFrmBnkSum() = default;
