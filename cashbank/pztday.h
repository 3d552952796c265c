#pragma once

#include "cashbank/bnkstatement.h"

#include <QDate>
#include <QString>

class Dataset;
class QObject;

// Cash days (BNKSUM, NJ 'P'): the checks and the saving of the day header with the
// re-chaining of the cash desk's balances. Proposals and the stored desk and date come from
// the bank statement heads, which share the table. Database failures escape as DbError.
namespace PztDay
{

// The field checks of the header dialog: empty when the value passes, else the message.
QString checkDesk(int bankId);
QString checkDay(const QDate& day, const QDate& kezelesKezd, int ev);
QString checkNumber(int naplo);
// One cash day per cash desk and date (the edited day itself does not count).
bool dayTaken(int thazId, int ev, int bankId, const QDate& day, int exceptId);

// BNKSUM_INSERT (NJ 'P') and the re-chaining of the day's desk (and of the desk it left) in
// one transaction; returns the day's id. Refused when a closed day of either desk would end
// below 0 (a day with items moved before it), naming the desk when the condominium has more.
// The desks are held and the date checked again under the hold, as a bank statement's are
// (BnkStatement::insert).
int insert(const BnkStatement::Head& h, int thazId);
// Where a desk's re-chaining starts: the condominium's start of bookkeeping, the day its
// cash desks' openings stand on.
QDate rechainStart(int thazId);
// PZTSUMCHECK of one cash desk from there.
void rechainDesk(int bankId, int thazId);
// After a header save: the saved day's desk and, when the day moved to another desk, the
// old one too; in its own transaction.
void rechain(int bankId, int oldBankId, int thazId);

// The stored totals of a day (PztSumT): receipts and payments of the items not voided.
struct Totals
{
    double bevetel = 0;
    double kiadas = 0;
};
Totals itemTotals(int pztId);

// --- the cash window's list of days ---
// A list of cash-day heads (PENZTARSUM) with the "Knyvlt"/"lezart" flags; owned by parent.
Dataset* dayList(QObject* parent);
// The cash days of a condominium in a year, by day and number.
void openDays(Dataset& ds, int thazId, int ev);

} // namespace PztDay
