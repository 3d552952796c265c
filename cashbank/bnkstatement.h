#pragma once

#include "core/dberror.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class Dataset;
class QObject;

// Bank statement heads (BNKSUM, NJ 'B'): proposals, checks, saving with the re-chaining of
// the balances, deleting, closing and posting. The SQL of the bank windows lives here; the
// windows only bind it. Database failures escape as DbError.
namespace BnkStatement
{

// Number and opening balance proposed for a new head of an own account on a day.
struct Proposal
{
    double nyito = 0;
    int naplo = 0;
};
Proposal propose(int thazId, int ev, int bankId, const QDate& day);

// The field checks of the head dialog: empty when the value passes, else the message.
QString checkBank(int bankId);
QString checkDay(const QDate& day, const QDate& kezelesKezd, int ev);
QString checkNumber(int naplo);
// One statement per account and day (the edited head itself does not count).
bool dayTaken(int thazId, int ev, int bankId, const QDate& day, int exceptId);

struct Head
{
    int id = 0; // 0: a new head
    int bankId = 0;
    QDate day;
    int naplo = 0;
    double nyito = 0;
    double tartozik = 0;
    double kovetel = 0;
    double zaro = 0;
};

// The stored account and day of a head, to re-chain what a change leaves behind.
struct Where
{
    int bankId = 0;
    QDate day;
};
Where stored(int id);

// Every road that changes an own account's (a bank account's or a cash desk's) heads, their
// totals or its chain holds the account from its first read to its commit: the account's
// SAJAT_BANKOK row is locked first in the road's transaction, before any head or item row,
// several accounts in ascending order. The roads of one account then run one after the other,
// each reading what the one before committed, so a re-chaining never writes balances from
// totals another desk changed meanwhile; the roads of other accounts do not wait. A desk still
// saving keeps the next one waiting, and the save's retry answers a wait that ends in a conflict.
void holdAccounts(QList<int> bankIds);
// Holds the account a head (id > 0) stands on and bankId (0: none), and returns where the head
// stands under the hold (zeros for a new or deleted head). A head another desk moved to a third
// account meanwhile has that account held too when it comes after the held ones; one before
// them ends the try as an update conflict, which the save's retry answers.
Where holdAccountsOf(int id, int bankId = 0);

// Tests only (empty in the program): runs in holdAccountsOf once the head's account was read,
// before any account is held, with the head's id.
extern std::function<void(int id)> afterHeadRead;

// The refusal of a head saved onto a day on which its account has a head by now (another desk
// stored it since the dialog checked the day): the dialog tells it as its day check does.
class DayTaken : public DbError
{
public:
    using DbError::DbError;
};

// Saves a bank statement (BNKSUM_INSERT) and re-chains the balances it moves, in one
// transaction: its account from the earlier of its old and new day, and the account it left
// from its old day. The head and the openings after it are stored together or not at all, and
// the caller's retry of a save that meets another desk's change runs it whole; returns the
// head's id. A head that is changed (id > 0) was shown open and not posted: when another desk
// closed, posted or deleted it meanwhile, nothing changes (HeadChanged). The accounts are held
// (holdAccountsOf) and the day checked again under the hold: a day of the account taken by
// another head by now is refused (DayTaken).
int insert(const Head& h, int thazId);
// BNKSUM_INSERT alone, for a head of either journal: nj 'B' (bank statement) or 'P' (cash
// day); within the caller's transaction, which re-chains.
int insertHead(const Head& h, int thazId, const QString& nj);
// Deletes a statement the window showed open and not posted (its items go with it) and
// re-chains its account from its day, in one transaction; refused (HeadChanged) when it was
// closed, posted or deleted meanwhile.
void remove(int id);

// Item totals of a statement by side (BNKSUMT): credits and debits.
struct Totals
{
    double jovairas = 0;
    double terheles = 0;
};
Totals itemTotals(int bnkId);

// --- what the bank window lets act ---
// The working context of the window: the condominium's management goes on, the year is
// open.
struct Context
{
    bool managed = true;
    bool openYear = true;
};
struct HeadButtons
{
    bool first = false, prior = false, next = false, last = false;
    bool newBtn = false, edit = false, view = false, del = false, cls = false, knyv = false;
};
// row: the current head (-1 for none) of count heads.
HeadButtons headButtons(const Context& c, int row, int count, bool zart, bool konyvelt);
struct ItemButtons
{
    bool first = false, prior = false, next = false, last = false;
    bool newBtn = false, edit = false, view = false, del = false;
};
ItemButtons itemButtons(const Context& c, bool headListed, bool zart, bool konyvelt, int row,
                        int count);

// --- closing and posting ---
enum class State { Open, Closed, ClosedPosted, PostedOpen };
State state(bool zart, bool konyvelt);

// The header's and the items' totals of the closing dialog (BNKOSSZESITES).
struct Closing
{
    double tartozik = 0; // header credits
    double kovetel = 0;  // header debits
    double ttft = 0;     // item credits
    double tkft = 0;     // item debits
    double diffT() const { return tartozik - ttft; }
    double diffK() const { return kovetel - tkft; }
};
Closing closing(int id, double tartozik, double kovetel);
// The closing dialog's button: a closed head can always be reopened; an open one closes
// only when both differences are exactly 0.
bool canConfirm(bool zart, const Closing& c);
// BNKZAR in one transaction: closes the statement when the window showed it open, reopens it
// when it showed it closed. Another desk may have closed, reopened or posted it meanwhile:
// then nothing changes and the refusal says how it stands now.
void closeOrReopen(int id, bool shownClosed);
// How the window showed a head: closed, posted, and its posting document (-1: not compared).
// A head shown posted is compared by its posting alone.
struct Shown {
    bool zart = false;
    bool konyvelt = false;
    int fkvBiz = -1;
};
// The refusal of a road whose head another desk closed, reopened, posted, took out of the
// books or deleted since the window read it: nothing changed, the list is to be read again.
class HeadChanged : public DbError
{
public:
    using DbError::DbError;
};
// Empty while the head (cash: a cash day) stands as shown, else the refusal that says how it
// stands now. lock: read with its row locked, inside the caller's transaction.
QString changedSince(int id, bool cash, const Shown& shown, bool lock = false);
// Inside a transaction that changes a head, its items or its posting: locks its row, so that
// such changes by two desks run one after the other, and refuses when it is no longer as the
// window showed it. lockOpen: the items of a closed or posted head do not change; refused ends
// the text ("a tétel nem menthető"); it returns the head's account and day as they stand under
// the lock (zeros when it is gone). lockShown: closing or reopening a head shown unposted.
Where lockOpen(int id, bool cash, const QString& refused);
void lockAsShown(int id, bool cash, const Shown& shown);
void lockShown(int id, bool cash, bool shownClosed);
// Tests only (empty in the program): runs inside a head road's transaction as soon as the head
// was found as the window showed it, before the road writes, with the head's id. Another
// desk's change of the head tried there must wait for the road.
extern std::function<void(int id)> afterHeadChecked;
// The refusal of posting a statement (cash: a cash day) whose bank account (cash desk) has no
// ledger account or journal-ledger row; empty when it has one.
QString missingAccount(int id, bool cash);
// BNKFKV_UPD or BNKFKV_DEL in one transaction; posting a statement whose account has no ledger
// account, or whose lines leave a title unbalanced, throws DbError and posts nothing. post
// takes a statement the window showed closed and not posted, unpost one it showed posted with
// the posting fkvBiz: when another desk changed that meanwhile, nothing changes (HeadChanged).
void post(int fkvBiz, int id, int thazId, int fkvTipus);
void unpost(int fkvBiz, int id, int thazId, int fkvTipus);
// A posting procedure of a head (FKVBIZ, ID, THAZID, FKVTIP) in one transaction (within the
// caller's, when there is one), its lines checked; the cash days post through it too.
void posting(const char* proc, int fkvBiz, int id, int thazId, int fkvTipus);

// --- the bank window's list of statements ---
// A list of statement heads (BANKSUM) with the bank's name and account ("NEV") and the
// "Knyvlt"/"Lezart" flags; owned by parent.
Dataset* headList(QObject* parent);
// The statements of a condominium in a year, by day and number.
void openHeads(Dataset& ds, int thazId, int ev);

} // namespace BnkStatement
