#pragma once

#include "core/thazmanagement.h"
#include "register/eloirkonyv.h"

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;

// The opening balances ("áthozat") of a condominium taken over: bank accounts, cash desks,
// owners and journal-ledger rows. The rule of when they may be changed and the database
// calls of the opening windows; no widgets.
namespace Openings
{

// Openings are added, changed and deleted only in the working year in which the management
// (and the bookkeeping) began, while it has not ended.
bool editable(const ThazManagement& m, int workingYear);

// --- the lists of the opening windows (set up here, opened by the window) ---

// The opening rows of the bank accounts (bank) or the cash desks of the condominium.
void accountRows(Dataset& ds, int thazId, bool bank);
// The condominium's own bank accounts or cash desks, opened: the account field's choices.
void openAccounts(Dataset& ds, int thazId, bool bank);
// The owners' opening lines by name, with the unit number, the sign as a word
// ("Tartozás: ", "Túlfizetés: ") and the amount without its sign.
void unitRows(Dataset& ds, int thazId);
// The journal-ledger rows' opening amounts by id.
void ledgerRows(Dataset& ds, int thazId);

// --- bank accounts and cash desks ---

// A bank account's opening row written (one per account: a second save rewrites it; tf is
// the opening debit, kf the opening credit) or deleted together with the re-chaining of the
// account's statements, in one transaction: from the opening row after a save, from zero at
// the start of bookkeeping after a deletion. The row's id.
int saveBank(int thazId, int bnkId, double tf, double kf);
void deleteBank(int thazId, int id);

// A cash desk's opening written or deleted together with the re-chaining of its days from the
// day the opening stands on (the start of bookkeeping), in one transaction: refused when the
// opening is below 0, or a closed day of the desk would end below 0, or lower than it stood
// below 0; nothing changes.
int saveCash(int thazId, int bnkId, double tf, double kf);
void deleteCash(int thazId, int id);

// --- owners ---

// The owner list of the unit field: one row per relationship that is active and shown, or
// inactive; ID is the relationship, ALBID and LAKO_ID the unit and the person.
void openUnitList(Dataset& ds, int thazId);
// Writes an owner's opening line (id 0 or an id without a line: a new one); its id.
int saveUnit(int id, int thazId, int fkvTip, int albId, int lakoId, double nyito,
             const QDate& datum, const QString& mgj, const QVariant& ktgh);
// The unit's own cost centre (null when it has none).
QVariant unitCostCentre(int thazId, int albId);
// The refusal of an opening date ("" when it is the start of bookkeeping).
QString dateRefusal(const QDate& datum, const QDate& kezd);

// --- journal-ledger rows ---

// Writes a row's opening value (id 0: a new line) into the opening document fkvBiz (0, or
// a document that does not exist: a new one); the line's id.
int saveRow(int id, int fkvId, int thazId, double ft, int fkvBiz);

// Texts the windows show.
inline constexpr char kUnitMissing[] = "Az albetét/lakó megadása kötelező!";
inline constexpr char kDateMissing[] = "Kötelező megadni a dátumot!";
inline constexpr char kUnitNotFound[] = "Hiba a lakó/albetét keresése közben";
inline constexpr char kFieldMissing[] = "A mező kitöltése kötelező!";

} // namespace Openings
