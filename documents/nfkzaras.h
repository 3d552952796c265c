#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// Year-end closing, apart from the windows. `Zaras` holds what the single-entry and the
// double-entry closings share; `NfkZaras` the single-entry (journal-ledger) closing.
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

QString reopenQuestion();
QString reopenedText(int ev);
QString closedText(int ev);

// The following run inside the caller's transaction (each call a savepoint of it).

// A new unposted ordinary voucher head; returns its number.
int insertHead(int thazId, int ev, int fkvTip, const QDate& vbdat, const QString& megj);
// One item of a closing voucher (no reference, title, cost centre or work number).
void insertItem(int thazId, int ev, int fkvTip, int parentId, int tetel, int fkvId,
                const QString& tkjel, double ft, const QString& megj);
// Posts the voucher.
void post(int thazId, int ev, int id, int fkvTip);
// Un-posts (when posted) and deletes the year's vouchers with the given head text: what an
// earlier closing of the same year left behind.
void removeVouchers(int thazId, int ev, const QString& megj, int fkvTip);
// Marks the year closed.
void markClosed(int thazId, int ev);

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

// An item of the opening voucher.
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

// Closes the year in one transaction: the opening voucher of the next year left by an
// earlier closing goes, the new one is written from the balances and posted, and the year is
// marked closed. Nothing stays when any step fails. `progress` hears (done, total) per item.
// Returns the new voucher's number.
int close(int thazId, int ev, int fkvTip,
          const std::function<void(int done, int total)>& progress = {});

} // namespace NfkZaras
