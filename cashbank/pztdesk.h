#pragma once

#include <QDate>
#include <QHash>
#include <QString>

// The cash desk window's rules and SQL: deleting cash days, deleting and voiding vouchers and
// items (PZT_DELETE, PZT_TETEL_DELETE), closing (PZTZAR) and posting a day. Voucher numbers
// keep no gap: only the voucher with its range's latest number disappears, any other stays
// voided ("Rontott"). Database failures escape as DbError.
namespace PztDesk
{

// The items of a voucher on a day (one side), voided ones included; voidedOnly counts
// only those.
int voucherItems(int thazId, int pztId, int pbiz, const QString& tkjel, bool voidedOnly = false);
// Whether a cash day has any item.
bool dayHasItems(int pztId);

// What a deletion of the cash day list's "Töröl" does with the day: refused with a
// message, or asked about first.
QString dayDeletionRefusal(bool zart);
QString dayDeletionRefusalAfterQuestion(bool hasItems);
// Deletes an empty cash day the window showed open and not posted, and rolls its desk forward
// from its day, in one transaction; refused when it was closed, posted or deleted meanwhile
// (BnkStatement::HeadChanged), or has an item by now.
void removeDay(int id);

// The two choices of a voucher list's "Töröl" menu on a live row: the refusal (a warning)
// or, when empty, the question to ask. items counts the voucher's items, voided ones
// included.
struct Deletion
{
    QString refusal;
    QString question;
};
Deletion voucherDeletion(int items);
Deletion itemDeletion(int items);
// PZT_DELETE or PZT_TETEL_DELETE in one transaction; refused when the day was closed
// meanwhile, or a later closed day of the desk would end below 0 (a receipt taken out).
void removeVoucher(int id, int ev, int thazId);
void removeItem(int id, int tetel, int ev, int thazId);
// "Új tétel" of a voucher that has a voided item is refused with this warning.
QString newItemRefusal(int voidedItems);

// A cash desk cannot hold less than nothing: the refusal of closing (or posting) a day whose
// closing cash is below 0, naming it as the program shows amounts; empty from 0 up.
QString belowZeroRefusal(double zaro, bool posting);
// The same for a desk's opening (credit minus debit), led by what was refused.
QString openingBelowZeroRefusal(const QString& refused, double nyito);

// Every change of a cash day's items, of its date or of the desk's opening rolls the desk's
// later days forward, closed ones too: none of them may end below 0. Taken inside the change's
// transaction before the change (which then holds the later days' rows: another user's closing
// of one waits for it), from the day the re-chaining starts; check() after it throws the
// refusal, led by what was refused and naming the first closed day from `from` on that fell
// below 0, or lower still when it stood below 0 already.
class ClosedDays
{
public:
    // What the refusal's closing sentence points at: the days' receipts and payments, or the
    // desk's opening.
    enum class Cause { DayItems, Opening };

    ClosedDays(int bankId, int thazId, const QDate& from);
    // The desk of the cash day pztId, from its date.
    explicit ClosedDays(int pztId);
    // The refusal names the desk too when the condominium has more than one (a day moved
    // between desks touches two).
    void nameDesk() { m_nameDesk = true; }
    void check(const QString& refused, Cause cause = Cause::DayItems) const;

private:
    int m_bankId = 0;
    int m_thazId = 0;
    QDate m_from;
    bool m_nameDesk = false;
    QHash<int, double> m_before; // closing cash by day, to the fillér
};

// PZTZAR in one transaction: closes the day the window showed open (its totals must agree,
// and neither its closing cash, rolled forward, nor that of any later closed day of the desk
// may be below 0) or reopens the day it showed closed. A day another desk closed, reopened or
// posted meanwhile stays as it is, and the refusal says how it stands now.
void closeOrReopen(int id, bool shownClosed);
// PZTFKV_UPD or PZTFKV_DEL in one transaction; a day whose closing cash is below 0 is not
// posted. post takes a day the window showed closed and not posted, unpost one it showed
// posted with the posting fkvBiz: when another desk changed that meanwhile, nothing changes
// (BnkStatement::HeadChanged).
void post(int fkvBiz, int id, int thazId, int fkvTipus);
void unpost(int fkvBiz, int id, int thazId, int fkvTipus);

} // namespace PztDesk
