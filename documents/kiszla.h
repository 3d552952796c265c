#pragma once

#include "documents/szlaedit.h"

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;

// Outgoing invoices apart from the windows: the amounts of an item as the database derives
// them, and what the head and item editors read and save.
namespace Kiszla
{

using Amounts = SzlaEdit::Amounts;

// An item's amounts from quantity, unit price and VAT rate in percent: net = quantity x price,
// VAT = net x rate / 100, each in whole forints with halves to the even neighbour, gross =
// net + VAT. The three inputs are stored in single precision, so they are taken as stored:
// the editor shows what the item's trigger will store.
Amounts itemAmounts(double db, double ar, double afakulcs);

// "K-000013/2024": the invoice number the database makes of a document number.
QString invoiceNumber(qint64 bizszam, int ev);
// "000013/2024": the number shown for a head that has none yet.
QString numberPreview(qint64 bizszam, int ev);
// The number the next invoice of the year will get (the range's current number + 1); null
// when the year has no outgoing range.
QVariant nextNumber(int thazId, int ev);

// A head as the editor saves it. Keys that are not chosen are null.
struct Head
{
    int bizszam = 0; // 0 for a new head
    QVariant hbid;   // the base invoice's ID (a storno: the invoice it reverses)
    QDate szlakelt, szlatelj, fizhat;
    QVariant fm, partnerId, bnk;
    int nap = 0;
    double netto = 0, afa = 0, brutto = 0;
    QString mgj;
    int pontId = 0;
    int storno = 0, stornozva = 0;
};

// Saves a head (new or changed) in its own transaction; returns its document number.
// Throws DbError.
int saveHead(const Head& h, int thazId, int ev, int fkvTipus);
// Reverses the invoice whose ID is hbid by a storno invoice dated as given (an empty document
// date: the completion date) with the remark; returns the storno's document number. Throws
// DbError.
int saveStorno(int hbid, int thazId, int ev, const QDate& bizdatum, const QDate& szlakelt,
               const QDate& szlatelj, const QDate& fizhat, const QVariant& fm, int nap,
               const QString& mgj);
// The bank account printed on the invoice whose ID is given.
QVariant headBank(int id, int thazId);
// The remark of a storno invoice.
QString stornoRemark(const QString& szamlaszam);

// The lists of the head editor, over the current condominium.
// The condominium's own bank accounts that belong to a bank (ID, PFORG).
void openBankAccounts(Dataset* ds, int thazId);
// The invoices a storno can name: all but the one being edited (ID exceptId; a base invoice
// names itself, which is not a correction), or those a storno may reverse: closed, neither
// storno nor reversed, of any year (ID, LISTNEV and the head).
void openBaseInvoices(Dataset* ds, int thazId, bool stornoCandidates, int exceptId = 0);
// The buyers: partners of a kind above 0, by name (ID, NEV).
void openBuyers(Dataset* ds);
// The payment methods (KOD, NEV), by name.
void openPaymentMethods(Dataset* ds);

// An item as the editor saves it. Keys that are not chosen are null.
struct Item
{
    int id = 0; // 0 for a new item
    int tetel = 1;
    QVariant jogcimId, afaId, me, szt, ktgh;
    double afakulcs = 0;
    QString afajel;
    double db = 0, ar = 0;
    QString szj, sor1, sor2, mgj;
    int kartonId = 0;
};

// The position of a new item of the head: one above the greatest, 1 for the first.
int nextPosition(int thazId, int ev, int bizszam);
// Saves an item; a new one is followed by the renumbering of the head's items (1, 2, 3 ...
// in the order of their ids), all in one transaction. Returns the item's ID. Throws DbError.
int saveItem(const Item& it, int thazId, int ev, int bizszam, int fkvTipus);
// The key that keeps an invoice's positions apart.
inline constexpr char kItemNumberKey[] = "KISZLAT_PK";
// The renumbering alone (after an item is deleted), in its own transaction. Throws DbError.
void renumberItems(int thazId, int ev, int bizszam);
// Deletes an item (KISZLAT_DELETE) and renumbers the rest of the head, in one transaction:
// a failing renumbering takes the delete back too. Throws DbError.
void deleteItem(int id, int thazId, int ev, int bizszam);
// Whether a legal title may stand on an invoice item in single-entry books.
bool titleAllowedSingleEntry(int jogcimId);
// Whether the head is closed.
bool headClosed(int thazId, int ev, int bizszam);

// The lists of the item editor.
void openProducts(Dataset* ds);    // TERMEK_VIEW by NEV
void openUnits(Dataset* ds);       // ME_VIEW by ME
void openTitles(Dataset* ds);      // JOGCIM_VIEW by JOGNEV
void openVatKeys(Dataset* ds);     // AFA_VIEW of a kind above 0, by NEV
void openCostCentres(Dataset* ds, int thazId); // KTGH of the condominium by NEV

// The outgoing invoice heads of a condominium's year by number (KISZLAF_VIEW).
void openHeads(Dataset& ds, int thazId, int ev);
// The items of one outgoing invoice by position (KISZLAT_VIEW).
void openItems(Dataset& ds, int thazId, int ev, qint64 bizszam);

} // namespace Kiszla
