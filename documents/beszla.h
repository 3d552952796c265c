#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;

// Incoming invoices (kind 'S'): what their windows let act, the guards of a new head, saving
// heads and items, deleting and posting. The SQL of the invoice windows lives here; the
// windows only bind it. Database failures escape as DbError.
namespace Beszla
{

// --- what the window lets act ---
// open: the condominium is still managed and the working year is not closed.
struct HeadButtons {
    bool first = false, prior = false, next = false, last = false;
    bool newBtn = false, edit = false, storno = false, view = false, del = false, knyv = false;
};
// row: the current head (-1 for none) of count heads.
HeadButtons headButtons(bool open, int row, int count, bool posted, bool storno, bool reversed);
struct ItemButtons {
    bool first = false, prior = false, next = false, last = false;
    bool newBtn = false, edit = false, view = false, del = false;
};
ItemButtons itemButtons(bool open, bool head, bool posted, bool storno, bool reversed, int row,
                        int count);
// Still managed (no end of management) and the year not closed.
bool isOpen(int thazId, bool yearClosed);

// --- a new head ---
// The refusal of a new head, empty when one may be entered: the year's range (none, or
// used up) and the partners who can be suppliers.
QString newHeadRefusal(bool hasRange, qint64 currentId, qint64 lastId, int ev, int suppliers);
int supplierCount();

// --- heads ---
struct Head {
    qint64 bizszam = 0; // 0: a new head
    QVariant hbId;      // the corrected or reversed invoice (its ID), null for none
    QString szamlaszam;
    QDate szlatelj, szlakelt, fizhat;
    int partnerId = 0;
    double netto = 0, afa = 0, brutto = 0;
    QString mgj;
    int storno = 0;
    int pontId = 0;
};
// BESZLAF_INSERT in one transaction; returns the head's number.
qint64 saveHead(const Head& h, int thazId, int ev, int fkvTip);
// BESZLA_STORNO in one transaction: a storno invoice of the head whose ID is h.hbId, dated
// with the completion date; returns its number.
qint64 saveStorno(const Head& h, int thazId, int ev);
// Whether heads holds another invoice of the partner with the same number in the year.
bool duplicate(const Dataset& heads, int partnerId, int ev, const QString& szamlaszam);
// The remark proposed for a storno invoice.
QString stornoRemark(const QString& szamlaszam);
// The invoices that can be reversed: neither storno invoices nor reversed, of any year.
QString reversibleSql(int thazId);

// Deletes a head (only the last of the year's range goes), in one transaction.
void deleteHead(int thazId, int ev, qint64 bizszam);
// Posts (BESZLAFKV_UPD, dated) or takes back the posting (BESZLAFKV_DEL), in one transaction.
void post(int fkvBiz, int ev, qint64 bizszam, int thazId, int fkvTip, const QDate& datum);
void unpost(int fkvBiz, int ev, qint64 bizszam, int thazId, int fkvTip);

// --- items ---
struct Item {
    int id = 0; // 0: a new item
    int kartonId = 0;
    int thazId = 0, ev = 0;
    qint64 bizszam = 0;
    int tetel = 0;
    QVariant jogcimId, afaId;
    double afaKulcs = 0;
    QString afaJel;
    double netto = 0, afa = 0, brutto = 0;
    QVariant ktgh, msz; // null for none
    QString mgj;
    double mennyiseg = 0;
    QString me;
    double egysegar = 0;
};
// BESZLAT_INSERT in one transaction; returns the item's ID. A new item takes the position
// offered when the invoice has no item of it, else the invoice's next.
int saveItem(const Item& it);
// The key that keeps an invoice's positions apart.
inline constexpr char kItemNumberKey[] = "BESZLAT_PK";
// The position of a new item: one after the greatest, 1 for the first.
int nextPosition(int thazId, int ev, qint64 bizszam);
// Deletes an item and numbers the rest of the head 1, 2, 3... in ID order, all in one
// transaction: a failing renumbering takes the delete back too.
void deleteItem(int id, int thazId, int ev, qint64 bizszam);

// Legal titles single-entry books may give an invoice item: not of type 1, 2 or 3, with a
// cost type of a group of type 2 or 3.
QString singleEntryTitlesSql();
bool titleAllowedSingleEntry(int jogcimId);

// --- the bank transfer order ---
struct Payer {
    QString nev;     // the condominium's name
    QString bankNev; // its own account of type 0
    QString bankszam;
};
Payer payer(int thazId);
// The partner's bank account, empty when there is none.
QString partnerAccount(int partnerId);
// The three groups of eight characters of an account (characters 1-8, 9-16, 17-24).
QString accountGroup(const QString& account, int group);

// The incoming invoice heads of a condominium's year by number (BESZLAF_VIEW).
void openHeads(Dataset& ds, int thazId, int ev);
// The items of one incoming invoice by position (BESZLAT_VIEW).
void openItems(Dataset& ds, int thazId, int ev, qint64 bizszam);

} // namespace Beszla
