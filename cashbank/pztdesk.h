#pragma once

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
// Deletes an empty cash day and rolls its desk forward from its day, in one transaction.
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
// PZT_DELETE or PZT_TETEL_DELETE in one transaction.
void removeVoucher(int id, int ev, int thazId);
void removeItem(int id, int tetel, int ev, int thazId);
// "Új tétel" of a voucher that has a voided item is refused with this warning.
QString newItemRefusal(int voidedItems);

// A cash desk cannot hold less than nothing: the refusal of closing (or posting) a day whose
// closing cash is below 0, naming it as the program shows amounts; empty from 0 up.
QString belowZeroRefusal(double zaro, bool posting);
// PZTZAR in one transaction: closes an open day (its totals must agree and its closing cash,
// rolled forward, must not be below 0) or reopens it.
void closeOrReopen(int id);
// PZTFKV_UPD or PZTFKV_DEL in one transaction; a day whose closing cash is below 0 is not
// posted.
void post(int fkvBiz, int id, int thazId, int fkvTipus);
void unpost(int fkvBiz, int id, int thazId, int fkvTipus);

} // namespace PztDesk
