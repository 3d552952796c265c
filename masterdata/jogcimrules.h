#pragma once

#include <QList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class Dataset;

// The rules of a legal title's posting rows that need no window: which cost types a title
// type offers, which journal-ledger columns the bank and cash rows offer, the defaults Accept
// gives the rows, and the write.
namespace JogcimRules {

// The seven posting rows of a title, in the order of the editor: bank, cash, rows 1 to 5.
inline constexpr int kRows = 7;
inline constexpr int kBank = 0;
inline constexpr int kCash = 1;
inline constexpr int kFirstPosting = 2;

// The column prefixes of the rows in JOGCIM (BNKFKV, PZTTK, FKV3, SZAZ5...).
QString fkvColumn(int row);
QString tkColumn(int row);
QString szazColumn(int row);

struct Rule
{
    QVariant fkv;   // the account; null when none is chosen
    QVariant tk;    // the side ('T' or 'K'); null when none
    double szaz = 0; // the percentage
};

// Whether an account is chosen: a key that is neither empty nor 0.
bool hasAccount(const QVariant& key);

// The cost types a title type offers, by the kind of their group: types 3, 4, 5 and 8 the
// kind 0, type 9 the kind 1, any other type (or none) all cost types.
std::optional<int> costTypeGroupKind(const QVariant& titleType);

// The journal-ledger columns the bank row (cash row) offers for the group kind of the chosen
// cost type: kind 0 the column 1 (4), kind 1 the column 2 (5), otherwise both. noCostType:
// no cost type is chosen; a cost type without a group counts as kind 0 (pass 0).
QList<int> bankColumns(const QVariant& groupKind, bool noCostType);
QList<int> cashColumns(const QVariant& groupKind, bool noCostType);

// The menu road to the title window, which texts that send the user there name (the
// window's caption is another).
QString menuRoad();

// Bank and cash items take titles of the types after the charges (1 to 3): the item
// dialogs list only these.
inline constexpr int kLastChargeType = 3;
bool takenByMoneyItems(const QVariant& titleType);
// The bank and cash rows (kBank, kCash) left without an account by a title of a type that
// bank and cash items take: an item of such a title cannot be posted.
QList<int> emptyMoneyRows(const QVariant& titleType, const QList<Rule>& rules);
// The question asked when such a title is to be saved.
QString emptyMoneyRowsQuestion(const QList<int>& rows);

// Single-entry books: the columns that hold money (bank 1-2, other money 3, cash 4-5).
bool isMoneyColumn(int column);
// The rows the bank (cash) row offers in single-entry books: the money rows of its columns
// (moneyColumns, above), whose counter rows are the posting rows 1 to 5, and every row that
// holds no money, which is then the counter row itself, on the side the row has.
bool offeredForMoney(int column, const QList<int>& moneyColumns);

// Single-entry books: a title whose bank or cash row is a money row posts the item's amount
// on the posting rows 1 to 5 by their percentages, which must then add up to 100.
double postingShare(const QList<Rule>& rules);
bool sharesTheWhole(double share);
// The question asked when such a title to be saved does not share out the whole amount.
QString unsharedQuestion(double share);

// The defaults of Accept: a row with an account and a percentage of 0 gets 100; a row
// without an account loses its side and gets 0.
void applyDefaults(Rule& rule);

// The posting rows 1 to 5 (indexes kFirstPosting...) whose account repeats the one of row;
// -1 when none does. The bank and cash rows take no part.
int repeatedAccount(const QList<Rule>& rules, int row);

// Double-entry books: the debit and the credit percentages of the posting rows 1 to 5 (rows
// with an account and a side). A title whose two differ posts one-sided lines.
struct Balance {
    double debit = 0;
    double credit = 0;
    bool balanced() const;
};
Balance balanceOf(const QList<Rule>& rules);
// The question asked when a title to be saved does not balance.
QString unbalancedQuestion(const Balance& b);

// Writes the title through JOGCIM_INSERT in a transaction of its own; id 0 adds a new one.
// Empty texts and missing values go as NULL. Returns NEWID. Throws DbError.
int write(int id, const QString& kod, const QString& nev, const QVariant& tipus,
          const QVariant& ktgnemId, const QList<Rule>& rules);

// --- the lists of the title rules window, opened ---
// The cost types by name with their group's name, kind and key (CSOPNEV, CSOPTIPUS, CSOPID;
// null for a type without a group).
void openCostTypes(Dataset& ds);
// The journal-ledger rows by code ("code - name" as ROVATNEV) with their column and side.
void openLedgerRows(Dataset& ds);

} // namespace JogcimRules
