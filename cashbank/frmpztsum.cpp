/*
 * Sets up the shared cash/bank head dialog for cash days by filling in a Kind table. The table
 * supplies the captions and the desk query, which lists Sbv rows with no Bankid for the bound
 * Thazid. It also supplies the desk picker and the PztDay checks and insert, which
 * CashBankHeadDialog calls.
 */
#include "cashbank/frmpztsum.h"

#include "cashbank/pztday.h"
#include "core/dataset.h"
#include "masterdata/frmpenztarak.h"
#include "masterdata/lookuppickers.h"

namespace
{

// Hands the cash desk master window, the desk list and the desk combo to LookupPickers::pickInto.
void pickDesk(QDialog* parent, Dataset* desks, DbLookupCombo* desk)
{
    TFrmPenztarak w(parent);
    LookupPickers::pickInto(parent, w, desks, desk);
}

// The day's receipt and payment totals are shown but not typed (amountsTyped false), and the
// number field is asked before the date (numberBeforeDay).
const CashBankHeadDialog::Kind kCashHead{
    .cash = true,
    .title = "Napi Pénztár összesítő",
    .minimumWidth = 450,
    .deskCaption = "Pénztár*:",
    .dayCaption = "Pénztárnap dátuma*:",
    .numberCaption = "Sorszám*:",
    .creditCaption = "összes bevétel*:",
    .debitCaption = "összes kiadás*:",
    .amountsTyped = false,
    .postedShown = true,
    .requiredNote = "* A mező kitöltése kötelező!",
    .desksSql = "Select * from Sbv Where Bankid Is null and Thazid = ? ORDER BY nev",
    .deskNameField = "NEV",
    .pickerRight = 233,
    .pick = pickDesk,
    .checkDesk = PztDay::checkDesk,
    .checkDay = PztDay::checkDay,
    .checkNumber = PztDay::checkNumber,
    .dayTaken = PztDay::dayTaken,
    .dayTakenText = "Van már erre a napra pénztár rögzítve\n",
    .dayNeedsDesk = false,
    .numberBeforeDay = true,
    .insert = PztDay::insert,
};

} // namespace

TFrmPztSum::TFrmPztSum(QWidget* parent) : CashBankHeadDialog(parent, kCashHead) {}

TFrmPztSum::~TFrmPztSum() = default;
