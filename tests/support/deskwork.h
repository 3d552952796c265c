#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Several desks saving into the same books of one condominium and year, each a process of its
// own with its own connection, through the program's own save functions and the retry of the
// windows. Used by the server tests and the desks benchmark.
namespace DeskWork
{

// Condominium 1, year 2024: cash desk 3 with the cash day 15, bank account 1 with the
// statement 11, the mixed voucher 21, the receipt, incoming and outgoing invoice ranges, a
// partner, legal titles.
void insertRows();
inline constexpr int kMixedVoucher = 21;

// V: cash voucher (a receipt of the cash day), S: incoming invoice, K: outgoing invoice,
// B: bank item of the statement, M: item of the mixed voucher.
enum class Kind : char {
    Voucher = 'V',
    Incoming = 'S',
    Outgoing = 'K',
    BankItem = 'B',
    MixedItem = 'M'
};

// One save as the window makes it (retried); n makes its amount and remark. Throws DbError.
void save(Kind kind, int desk, int n);

// The document numbers of a kind: how many are stored twice, and how many are missing
// between the lowest and the highest.
struct Numbering {
    int rows = 0;
    int duplicates = 0;
    int gaps = 0;
};
Numbering numbering(Kind kind);

// What a desk process reports.
struct Report {
    int saved = 0;
    int refused = 0;
    qint64 longestWaitMs = 0; // the longest single save, retries included
    int retries = 0;          // tries beyond the first of the saves that went through
    QString lastRefusal;      // the text the user would have seen
    qint64 firstSaveMs = 0;   // when the first save began and the last one ended (ms since
    qint64 lastSaveMs = 0;    // the epoch)
};

// The share of the run (0..1, from the first save of any desk to the last) during which every
// desk was saving.
double overlapShare(const QList<Report>& reports);

// The plan of a desk: how many saves of each kind, interleaved.
using Plan = QMap<Kind, int>;

// Starts `desks` processes of this program (the calling program's main must call
// runDeskIfAsked() first) on the database of the data source; once every desk has connected,
// all are told to start at one moment.
// Returns their reports (an empty list when a desk did not start or finish).
QList<Report> runDesks(const QString& dataSource, int desks, const Plan& plan,
                       qint64* elapsedMs = nullptr);

// In a desk process (started by runDesks): does the work and returns the exit code; -1 in
// any other process. Call first in main().
int runDeskIfAsked(int argc, char** argv);

} // namespace DeskWork
