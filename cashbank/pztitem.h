#pragma once

#include <QDate>
#include <QString>

class Dataset;
class QObject;

// Cash voucher items (PZT): the SQL and rules of the item dialog. The payer lists, balances,
// default texts and field checks are those of the bank items (BnkItem); the database
// triggers write the ledger line and the settlement entry.
namespace PztItem
{

// NEWPZTTET: voucher number 0 gives the proposal for a new voucher of the side (the
// range's current number + 1), otherwise the voucher's next item number (tet 0) or tet.
// -1 on any failure, a missing range included.
int nextNumber(int pztId, int pbiz, int tet, bool payment, int thazId, int ev);

QString checkVoucher(int pbiz);
QString checkVatKey(int afaId);

// The VAT figures of an item; the item's amount is never derived from them.
struct Vat
{
    double netto = 0;
    double afa = 0;
    double brutto = 0;
};
// From the gross amount at rate r (percent), no rounding.
Vat fromGross(double brutto, double r);
// From the net amount at rate r (percent), no rounding.
Vat fromNet(double netto, double r);

// The voucher's payer or payee name, empty when none is stored or it cannot be read.
QString voucherName(int thazId, int pztId, int pbiz, const QString& tkjel);

struct Item
{
    int id = 0; // 0: a new item
    int pztId = 0;
    int pbiz = 0; // 0: a new voucher, its number is drawn at save
    int tetel = 0;
    // payer; zeros and an empty kind without one
    int albId = 0;
    int lakoId = 0;
    int partnerId = 0;
    int szlaEv = 0;
    int szlaId = 0;
    QString mps;
    int pontId = 0;   // the stored item's
    int kartonId = 0; // the stored item's
    double ft = 0;
    QString tkjel;
    QString kulsobiz;
    QString megj;
    QString nev;
    int jogcimId = 0;
    int ktgh = 0; // 0: none
    int msz = 0;  // 0: none
    bool afas = false;
    int afaId = 0;
    Vat vat;
};
// PZTINSERT and the re-chaining of the day's cash desk from the day in one transaction;
// returns the item's id. Refused when the day was closed meanwhile, or a later closed day of
// the desk would end below 0, or an item of an invoice kind names no invoice
// (BnkItem::checkInvoice). The trigger takes an edited item's settlement entry away when it
// pays no invoice any more.
// An item added to a voucher takes the number offered when the voucher has no item of it,
// else the voucher's next.
int save(const Item& it, int thazId, int fkvTipus);
// The key that keeps a voucher's item numbers apart.
inline constexpr char kItemNumberKey[] = "UQ_PZT_TETEL";

// --- the cash window's voucher lists ---
// A list of cash items (PZT) with the legal title's code ("JOGCIM") and the "ront" flag of
// voided items; owned by parent.
Dataset* sideList(QObject* parent);
// The receipt (payment false) or payment items of a day, by voucher and item.
void openSide(Dataset& ds, int pztId, bool payment);
// The VAT rates, by name.
void openVatRates(Dataset& ds);

} // namespace PztItem
