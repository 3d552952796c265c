#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// Year-end closing, apart from the windows. `Zaras` holds what the single-entry and the
// double-entry closings share; `NfkZaras` the single-entry (journal-ledger) closing, `FkvZaras`
// the double-entry one on the chart of accounts.
// Database failures escape as DbError.
namespace Zaras
{

// Head texts only the closings write.
inline const QString kOpeningHead = QStringLiteral("Éves nyitó tétel");
inline const QString kClosingHead = QStringLiteral("Éves záró tétel");

// The closed years of a condominium, ascending.
QList<int> closedYears(int thazId);
// The year offered: the greatest closed year + 1, else the year of the start of management
// (empty when it has none).
QString proposedYear(int thazId);

// Removes the closed mark of the year (nothing else).
void reopen(int thazId, int ev);
// Re-reads the data module's closed years and recomputes the working year's flag.
void refreshClosedFlag();

// Makes sure the year exists and the condominium has its standard document-number ranges. A
// failing range is shown by the data module; any other failure is ignored.
void ensureYear(int thazId, int ev);

// One line per kind of document of the year still unposted: bank statements, cash days,
// mixed vouchers, and with `invoices` incoming and outgoing invoices (no storno and none
// reversed by one).
QStringList unpostedKinds(int thazId, int ev, bool invoices);
// The refusal listing those lines.
QString unpostedRefusal(int ev, const QStringList& kinds);

// The refusal of closing a year that has not begun (its 1 January is after today): its
// books can still change, and an opening written from them would go stale. Empty when the
// year may be closed.
QString notBegunRefusal(int ev);

QString reopenQuestion();
QString reopenedText(int ev);
QString closedText(int ev);

// The following run inside the caller's transaction (each call a savepoint of it).

// A new unposted ordinary voucher head; returns its number.
int insertHead(int thazId, int ev, int fkvTip, const QDate& vbdat, const QString& megj);
// One item of a closing voucher (no reference, title, cost centre or work number).
void insertItem(int thazId, int ev, int fkvTip, int parentId, int tetel, int fkvId,
                const QString& tkjel, double ft, const QString& megj);
// Posts the voucher, refused when its lines would not balance, or takes back its posting.
void post(int thazId, int ev, int id, int fkvTip);
// Un-posts (when posted) and deletes the year's vouchers with the given head text: what an
// earlier closing of the same year left behind.
void removeVouchers(int thazId, int ev, const QString& megj, int fkvTip);
// Marks the year closed.
void markClosed(int thazId, int ev);

// An item of a closing's voucher.
struct Item
{
    int fkvId = 0;
    QString side; // 'T' or 'K'
    double ft = 0;
    bool operator==(const Item& o) const
    {
        return fkvId == o.fkvId && side == o.side && ft == o.ft;
    }
};

// A voucher a closing writes: its year, date, head text, items' text and items.
struct Voucher
{
    int ev = 0;
    QDate vbdat;
    QString head;
    QString megj;
    QVector<Item> items;
};

// Closes year `ev` in one transaction. A year not begun is refused before anything is written
// (DbError whose userText() is notBegunRefusal). The vouchers an earlier closing of the year
// left (the ones with the same year and head text as those given) are un-posted and removed first;
// `fill` then sets the items from the books as they stand without them; every voucher is
// written and posted, and the year is marked closed last. Nothing stays when any step fails.
// `progress` hears (done, total) per item. Returns the new heads' numbers.
QVector<int> close(int thazId, int ev, int fkvTip, QVector<Voucher> vouchers,
                   const std::function<void(QVector<Voucher>&)>& fill,
                   const std::function<void(int done, int total)>& progress = {});

} // namespace Zaras

namespace NfkZaras
{

// A balance row of the journal-ledger with its year-end balance.
struct Row
{
    int id = 0;
    int counter = 0; // ELLENROVAT: the counter row's id
    double balance = 0;
};

using Item = Zaras::Item;

// The opening items: debit rows (in id order) netted with their counter rows among the
// credit rows, then the credit rows left over; every balance in whole forints. Each balance
// goes on the row of its sign's side with its absolute value, followed by its counter item
// on r22 ('K') after a debit item or on r21 ('T') after a credit item.
QVector<Item> pairBalances(const QVector<Row>& debit, const QVector<Row>& credit, int r21,
                           int r22);

struct Balances
{
    QVector<Row> debit;  // rows of the debit side, by id
    QVector<Row> credit; // rows of the credit side, by counter row
    int r21 = 0;         // the first rows of columns 21 and 22, 0 when missing
    int r22 = 0;
};
// The balance rows (columns 1-5 and 17-20) with the condominium's ledger lines of the year.
Balances balances(int thazId, int ev);

// The refusal when the opening would need the first row of column 21 or 22 and the
// journal-ledger has none (its counter items would go on no row and the posted opening would
// not balance); empty when the closing can run.
QString missingRows(int thazId, int ev);

// Closes the year in one transaction: the opening voucher of the next year left by an
// earlier closing goes, the new one is written from the balances and posted, and the year is
// marked closed. Nothing stays when any step fails. `progress` hears (done, total) per item.
// Returns the new voucher's number.
int close(int thazId, int ev, int fkvTip,
          const std::function<void(int done, int total)>& progress = {});

} // namespace NfkZaras

namespace FkvZaras
{

using Item = Zaras::Item;

// An account of classes 0-4 with its totals of the year.
struct Account
{
    int id = 0;
    QString fkv;
    double kov = 0;  // credit total
    double tart = 0; // debit total
};

// The accounts of classes 0-4 with ledger lines of the condominium in the year, by number.
QVector<Account> balances(int thazId, int ev);

// The refusal when the chart lacks exactly one account beginning with 491 (opening balance)
// or with 492 (closing balance); empty when both are there.
QString missingAccounts();

// The items of the closing voucher (each account closed against a492) and of the opening
// voucher (opened against a491): every account but the 49x ones, its balance unrounded;
// accounts that balance give none.
void closingItems(const QVector<Account>& accounts, int a491, int a492, QVector<Item>& closing,
                  QVector<Item>& opening);

// Closes the year: the closing voucher of the year and the opening voucher of the next, both
// posted, and the year marked closed, in one transaction that first removes what an earlier
// closing of the year left. Returns the closing and the opening head's numbers.
QVector<int> close(int thazId, int ev, int fkvTip,
                   const std::function<void(int done, int total)>& progress = {});

} // namespace FkvZaras
