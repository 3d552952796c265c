#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;
class QObject;

// Bank statement items (BNK): the SQL and rules of the item dialog and of the item buttons
// of the bank window. The database triggers write the ledger line and the settlement entry.
namespace BnkItem
{

// The payer lists of the dialog: owners or residents, incoming or outgoing invoices.
enum class Ref { Owners, Incoming, Outgoing };
// The reference type of an item dialog's "Hivatkozás típusa" box (0, 1, 2; owners otherwise).
Ref refOf(int hivalIndex);
// The payer list's query for the reference type and the "Opn" box (ended relationships
// for owners, every invoice for invoices), narrowed to the condominium by a bound value.
QString payerSql(Ref ref, bool opn);
// The key field of the payer list: ALKID for owners, PONTID for invoices.
QString payerKey(Ref ref);
// The direction preset by the reference type: 'T' (credit) or 'K' (debit).
QString presetSide(Ref ref);
// The kind of payer (MPS) of an item of the reference type: 'B' incoming, 'K' outgoing
// invoices; empty for owners, whose kind is the chosen payer's.
QString invoiceKind(Ref ref);

// NEWBNKTET: the number of the next item, -1 when the call fails.
int nextItemNumber(int bnkId);

// The payer's figures shown in the dialog.
struct Balances
{
    double eloiras = 0;
    double tartozik = 0;
    double kovetel = 0;
    double egyenleg = 0;
};
// For an invoice (hbSzlaId <> 0) its settlement balance, else the owner's balance; any
// failure gives 0. eloiras: the unit's monthly charges valid on the day.
Balances balances(int thazId, int albId, int lakoId, int szlaEv, int hbSzlaId,
                  const QString& mps, const QDate& day);
// The amount proposed from a balance: its absolute value when the amount is still 0.
double prefillAmount(double amount, double egyenleg);

// The note written when it is left empty: the legal title's name; for an owner its name,
// " - " and the payer's text; for an invoice its number, " kiegy. - " and the partner.
// At most 100 characters, trimmed.
QString defaultNote(const QString& jogcimNev, int albId, const QString& szamlasNev,
                    bool invoice, const QString& szamlaszam, const QString& partnerNev);

// The cost centre of a unit (0 when none).
int unitCostCentre(int thazId, int albId);

// The field checks of the dialog, in their order: empty when passing, else the message.
QString checkNumber(int tetel);
QString checkValueDate(const QDate& d);
QString checkJogcim(int jogcimId);
QString checkSide(const QString& tk);
QString checkAmount(double ft);
// An item of an invoice kind (MPS 'B' or 'K') names its invoice: without one it would pay
// no invoice and be posted as income or cost, the invoice left open.
QString checkInvoice(const QString& mps, int szlaId);

struct Item
{
    int id = 0; // 0: a new item
    int bnkId = 0;
    QDate erteknap;
    QDate befizdat; // empty: the value date
    int tetel = 0;
    // payer; mps 'H' and zeros without one
    int albId = 0;
    int lakoId = 0;
    int partnerId = 0;
    int szlaEv = 0;
    int szlaId = 0;
    QString mps = QStringLiteral("H");
    int pontId = 0;   // the stored item's
    int kartonId = 0; // the stored item's
    double ft = 0;
    QString tkjel;
    QString ellenszla;
    QString megj;
    int jogcimId = 0;
    int ktgh = 0; // 0: none
    int msz = 0;  // 0: none
};
// BNKINSERT in one transaction; returns the item's id; refused when the statement was closed
// meanwhile, or an item of an invoice kind names no invoice (checkInvoice). The trigger takes
// an edited item's settlement entry away when it pays no invoice any more. A new item whose
// number another desk took meanwhile gets the next free one; an edited item may not take
// another's number.
int save(const Item& it, int thazId, int fkvTipus);
// The unique index of item numbers per statement: meeting it, a save is tried again.
inline constexpr char kItemNumberKey[] = "UQ_BNK_TETEL";
// BNK_DELETE in one transaction; refused when the statement was closed meanwhile.
void remove(int id);

// --- the bank window's list of items ---
// A list of statement items (BNK) with "jovairas"/"terheles" by side; owned by parent.
Dataset* itemList(QObject* parent);
// The items of a statement, by number.
void openItems(Dataset& ds, int bnkId);
// The lookups of the bank and cash item dialogs: the legal titles of bank and cash items,
// the condominium's cost centres and work numbers, by name.
void openTitles(Dataset& ds);
void openCostCentres(Dataset& ds, int thazId);
void openWorkNumbers(Dataset& ds, int thazId);

} // namespace BnkItem
