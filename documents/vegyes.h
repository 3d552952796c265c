#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;

// The rules and the saving of mixed vouchers that their editors share; the procedures
// behind them number the heads and items and write the items' ledger lines.
namespace Vegyes
{

// --- the lists of the vouchers window and its editors ---
// The heads of the condominium's year by number, with "KNYVLT" (posted) and whole amounts.
void prepareHeads(Dataset& ds);
void openHeads(Dataset& ds, int thazId, int ev);
// The titles of a title voucher (head key: ID, THAZID, EV) by code.
void prepareTitles(Dataset& ds);
void openTitles(Dataset& ds, const QVariantList& headKey);
// The items of a voucher by number, with the ledger row's code as FKV and its name as RNEV
// (double-entry ledger rows or journal columns) and the title as JNEV.
void prepareItems(Dataset& ds);
void openItems(Dataset& ds, const QVariantList& headKey, bool doubleEntry);
// The pickers of the item editor: sides, titles, every ledger row (or those of a title)
// and the condominium's work numbers. Journal rows come by their number (1, 2, 10), ledger
// rows by their text.
void openSides(Dataset& ds);
void openTitleNames(Dataset& ds);
void openRows(Dataset& ds, bool doubleEntry);
void openRowsOfTitle(Dataset& ds, bool doubleEntry, const QVariant& jogcimId);
void openMeters(Dataset& ds, int thazId);
// The titles a title voucher may use (type 10), by name.
void openVoucherTitles(Dataset& ds);

// The refusal texts of the checks; an empty text passes.
QString checkNumber(int id);
QString checkHeadDate(const QDate& day, int aktEv);
// "Éves záró tétel" and "Éves nyitó tétel", exactly as typed, are the year-end closings'.
QString checkHeadText(const QString& text);
// The voucher year's " záró tétel" and " nyitó tétel" items are the year-end closings';
// yearText is the voucher date as shown (its first four characters are the year).
QString checkItemText(const QString& text, const QString& yearText);
QString checkItemNumber(int tetel);
QString checkSide(const QString& tk);
QString checkRow(const QVariant& key);
QString checkTitle(const QVariant& key);
QString checkTitleAmount(double ft);

// The side of a single-entry item from the column of its journal-ledger row.
QString sideOfColumn(int oszlop);

// The text an item gets when its reference is left with an empty text: invoice number and
// partner for an invoice, title and payer for an owner, else the title's name (cut to 100
// characters and trimmed).
QString defaultItemText(bool refChosen, int albId, const QString& szamlaszam,
                        const QString& partnerNev, const QString& szamlasNev,
                        const QString& titleName);

// The number the range will issue next (1 when the year has no voucher range).
int proposedNumber(int thazId, int ev);
// The number of the voucher's next item; -1 when it cannot be read.
int nextItemNumber(int thazId, int ev, int id);

struct Head
{
    int id = 0; // 0 for a new head
    int thazId = 0;
    int ev = 0;
    int fkvTip = 0;
    QDate vbdat;
    QString megj;
    bool jc = false;
};
// Stores a head in its own transaction; returns its number. Throws DbError.
int saveHead(const Head& h);

struct Item
{
    int id = 0; // 0 for a new item
    int pontId = 0;
    int kartonId = 0;
    int thazId = 0;
    int ev = 0;
    int parentId = 0;
    int tetel = 0;
    int fkvTip = 0;
    QVariant fkvId;
    QString tkjel;
    double ft = 0;
    int albId = 0;
    int lakoId = 0;
    int partnerId = 0;
    int szlaEv = 0;
    int szlaId = 0;
    QString mps = QStringLiteral("H");
    QString megj;       // empty is stored as a single blank
    QVariant jogcimId;  // null for none
    QVariant ktgh;
    QVariant msz;
};
// Stores an item in its own transaction; returns its id. A new item takes the number offered
// when the voucher has no item of it, else the voucher's next. Throws DbError.
int saveItem(const Item& it);
// The key that keeps a voucher's item numbers apart.
inline constexpr char kItemNumberKey[] = "UQ_VEGYEST_TETEL";

// The items of one title amount, split by the title's rules, in their own transaction.
void titleItems(int thazId, int ev, int parentId, int fkvTip, int jogcimId, double ft,
                const QString& megj);

} // namespace Vegyes
