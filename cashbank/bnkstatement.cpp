/*
 * Carries out the bank statement heads: proposals and checks through queries and procedures, and
 * the write roads insert, remove, closeOrReopen, post and unpost. Every write road opens a
 * Transaction. Roads that re-chain balances first hold the affected own accounts (holdAccountsOf);
 * each road then locks the head row and compares it with how the window showed it (lockAsShown),
 * and only then calls its procedure. Re-chaining through BNKSUMCHECK rewrites an account's
 * balances from a given day on. The button and state functions are pure: they derive what the
 * window enables from the closed and posted flags and the current row.
 */
#include "cashbank/bnkstatement.h"

#include "core/emptydate.h"
#include "core/postingcheck.h"

#include "core/session.h"

#include <algorithm>

namespace BnkStatement
{

namespace
{

// Reads the literal as UTF-8, so the accented message texts reach QString intact.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A missing account or an invalid day is skipped, so callers can pass the Where of a new or
// deleted head without checking it first.
void rechainAccount(int bankId, const QDate& from, int thazId)
{
    if (bankId <= 0 || !from.isValid())
        return;
    Session::conn().callProc(QStringLiteral("BNKSUMCHECK"), {{QStringLiteral("DATUM"), from},
                                                             {QStringLiteral("BNKID"), bankId},
                                                             {QStringLiteral("THAZID"), thazId}});
}

} // namespace

// ELOZO_NAPI_PENZKESZLET gives NYITO, which becomes the opening balance, and BANKNAPLO, which
// becomes the proposed number; a missing output reads as 0.
Proposal propose(int thazId, int ev, int bankId, const QDate& day)
{
    const QVariantMap r = Session::conn().callProc(QStringLiteral("ELOZO_NAPI_PENZKESZLET"),
                                                   {{QStringLiteral("THAZID"), thazId},
                                                    {QStringLiteral("EV"), ev},
                                                    {QStringLiteral("BANKID"), bankId},
                                                    {QStringLiteral("BANKNAP"), day}});
    return {r.value(QStringLiteral("NYITO")).toDouble(),
            r.value(QStringLiteral("BANKNAPLO")).toInt()};
}

QString checkBank(int bankId)
{
    return bankId > 0 ? QString() : s("Kötelező a Bank megadása");
}

// The start-of-books rule runs first, and only when a start date is set. A day before the start
// gets the first message even if it also falls in another year. With no start date, a day outside
// ev gets the second message. An invalid day fails whichever check runs.
QString checkDay(const QDate& day, const QDate& kezelesKezd, int ev)
{
    if (!isEmptyDate(kezelesKezd) && (!day.isValid() || day < kezelesKezd))
        return s("A dátum nem lehet kisebb a könyvelés kezdő dátumánál (Társasház adatlap)");
    if (!day.isValid() || day.year() != ev)
        return s("A dátum csak a választott tárgyévbe eshet!");
    return {};
}

// Any non-zero number passes, negative numbers included.
QString checkNumber(int naplo)
{
    return naplo != 0 ? QString() : s("Adja meg a banki kivonat számát!");
}

// exceptId keeps the edited head from matching itself. A new head passes its id 0, so every head
// on that day counts.
bool dayTaken(int thazId, int ev, int bankId, const QDate& day, int exceptId)
{
    const QVariant n = Session::conn().scalar(
        QStringLiteral("select count(*) from BANKSUM where BANKID = ? and THAZID = ? "
                       "and EV = ? and BANKNAP = ? and ID <> ?"),
        {bankId, thazId, ev, day, exceptId});
    return n.toInt() > 0;
}

// No row gives a zero Where, which rechainAccount and holdAccountsOf treat as no account.
Where stored(int id)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select BANKID, BANKNAP from BNKSUM where ID = ?"), {id});
    if (rs.isEmpty())
        return {};
    return {rs.value(0, QStringLiteral("BANKID")).toInt(),
            rs.value(0, QStringLiteral("BANKNAP")).toDate()};
}

// Sorting and removing duplicates give every road the same lock order, so two roads that need the
// same two accounts cannot each hold one and wait for the other. Ids of 0 or less are skipped, and
// the list is sorted as the function's own copy.
void holdAccounts(QList<int> bankIds)
{
    std::sort(bankIds.begin(), bankIds.end());
    bankIds.erase(std::unique(bankIds.begin(), bankIds.end()), bankIds.end());
    for (const int bankId : bankIds) {
        if (bankId > 0)
            Session::conn().select(
                QStringLiteral("select ID from SAJAT_BANKOK where ID = ? with lock"), {bankId});
    }
}

std::function<void(int id)> afterHeadRead;

// Loops until nothing new needs holding. For example, take a head on account 5 being moved to 3.
// The first round holds 3 and 5 in ascending order. If another desk had meanwhile moved the head
// to 7, the re-read finds 7, and the next round holds it because 7 is above 5. Had it been moved
// to 2, the round throws a conflict instead.
Where holdAccountsOf(int id, int bankId)
{
    QList<int> held;
    // A new head (id 0) has no stored place, so only bankId is held.
    Where w = id > 0 ? stored(id) : Where{};
    if (afterHeadRead)
        afterHeadRead(id);
    for (;;) {
        QList<int> more;
        // Zero accounts and accounts already held are skipped, so once the re-read finds the head
        // where it was, the round adds nothing.
        for (const int b : {bankId, w.bankId}) {
            if (b > 0 && !held.contains(b) && !more.contains(b))
                more << b;
        }
        // The loop ends here only after a re-read under every hold, so w is the head's place as it
        // stands now.
        if (more.isEmpty())
            return w;
        // Held in ascending order only: an account below one held by now (the head moved
        // there while this road waited) is not waited for out of turn, where a desk holding it
        // may wait on this one. The try ends as a conflict and lets the holds go; the save's
        // retry reads the new account first and holds both in order.
        if (!held.isEmpty() && *std::min_element(more.begin(), more.end()) <
                                   *std::max_element(held.begin(), held.end()))
            throw DbError::updateConflict(
                QStringLiteral("head %1 moved to account %2 meanwhile").arg(id).arg(w.bankId));
        holdAccounts(more);
        held << more;
        // Read again under the hold: a move another desk committed before it counts.
        w = id > 0 ? stored(id) : Where{};
    }
}

int insert(const Head& h, int thazId)
{
    Transaction tr;
    // The gap the head leaves is re-chained too.
    const Where before = holdAccountsOf(h.id, h.bankId);
    // Only an edited head is compared with how it was shown; the default Shown means open, not
    // posted, with the posting not compared.
    if (h.id > 0)
        lockAsShown(h.id, false, {});
    // The day is checked again under the account hold, since another desk's head for that day
    // would have been stored under that same hold first.
    if (dayTaken(thazId, h.day.year(), h.bankId, h.day, h.id))
        throw DayTaken(s("Van már erre a napra Bank rögzítve"));
    const int id = insertHead(h, thazId, QStringLiteral("B"));
    // Re-chaining starts at the earlier of the new and old day on the same account. A head moved
    // from the 20th to the 5th re-chains from the 5th, and one moved from the 5th to the 20th also
    // re-chains from the 5th, so the gap it left is covered.
    QDate from = h.day;
    if (before.bankId == h.bankId && before.day.isValid())
        from = std::min(from, before.day);
    rechainAccount(h.bankId, from, thazId);
    // A head moved to another account leaves a gap in its old account's chain, which is re-chained
    // from the old day.
    if (before.bankId > 0 && before.bankId != h.bankId)
        rechainAccount(before.bankId, before.day, thazId);
    tr.commit();
    return id;
}

// EV is taken from the day's year, so a head's year always follows its day.
int insertHead(const Head& h, int thazId, const QString& nj)
{
    Transaction tr;
    const QVariantMap r = Session::conn().callProc(QStringLiteral("BNKSUM_INSERT"),
                                                   {{QStringLiteral("ID"), h.id},
                                                    {QStringLiteral("THAZID"), thazId},
                                                    {QStringLiteral("BANKID"), h.bankId},
                                                    {QStringLiteral("BANKNAP"), h.day},
                                                    {QStringLiteral("BANKNAPLO"), h.naplo},
                                                    {QStringLiteral("NYITO"), h.nyito},
                                                    {QStringLiteral("EV"), h.day.year()},
                                                    {QStringLiteral("TARTOZIK"), h.tartozik},
                                                    {QStringLiteral("KOVETEL"), h.kovetel},
                                                    {QStringLiteral("ZARO"), h.zaro},
                                                    {QStringLiteral("NJ"), nj}});
    tr.commit();
    return r.value(QStringLiteral("NEWID")).toInt();
}

void remove(int id)
{
    Transaction tr;
    // The head's current account is held before the row lock, which keeps the account-then-head
    // order of every road.
    holdAccountsOf(id);
    lockAsShown(id, false, {});
    // Account, day and condominium are read before the delete, because the row is gone afterwards
    // and the re-chain needs them.
    const RowSet rs = Session::conn().select(
        QStringLiteral("select BANKID, BANKNAP, THAZID from BNKSUM where ID = ?"), {id});
    Session::conn().callProc(QStringLiteral("BNKSUM_DELETE"), {{QStringLiteral("ID"), id}});
    if (!rs.isEmpty())
        rechainAccount(rs.value(0, QStringLiteral("BANKID")).toInt(),
                       rs.value(0, QStringLiteral("BANKNAP")).toDate(),
                       rs.value(0, QStringLiteral("THAZID")).toInt());
    tr.commit();
}

// SMJ fills jovairas and SMT fills terheles.
Totals itemTotals(int bnkId)
{
    const QVariantMap r =
        Session::conn().callProc(QStringLiteral("BNKSUMT"), {{QStringLiteral("BNKID"), bnkId}});
    return {r.value(QStringLiteral("SMJ")).toDouble(), r.value(QStringLiteral("SMT")).toDouble()};
}

// Navigation depends only on the row. With count 3, row 0 disables first and prior and enables
// next and last; row 2 does the opposite. Close and post need a listed head in a managed open year
// whatever its flags. Edit and delete also need the head neither closed nor posted, and new needs
// no listed head.
HeadButtons headButtons(const Context& c, int row, int count, bool zart, bool konyvelt)
{
    HeadButtons b;
    const bool listed = count > 0;
    const bool changeable = c.managed && c.openYear;
    b.first = b.prior = listed && row > 0;
    b.next = b.last = listed && row < count - 1;
    b.cls = b.knyv = listed && changeable;
    b.view = listed;
    b.newBtn = changeable;
    b.edit = b.del = listed && changeable && !zart && !konyvelt;
    return b;
}

// A closed or posted head blocks new, edit and delete of its items, and new also needs a head in
// the list. Viewing and navigation need only items.
ItemButtons itemButtons(const Context& c, bool headListed, bool zart, bool konyvelt, int row,
                        int count)
{
    ItemButtons b;
    const bool changeable = c.managed && c.openYear && !zart && !konyvelt;
    b.first = b.prior = count > 0 && row > 0;
    b.next = b.last = count > 0 && row < count - 1;
    b.newBtn = changeable && headListed;
    b.edit = b.del = changeable && count > 0;
    b.view = count > 0;
    return b;
}

// The posted flag decides first; the closed flag then picks ClosedPosted or PostedOpen.
State state(bool zart, bool konyvelt)
{
    if (konyvelt)
        return zart ? State::ClosedPosted : State::PostedOpen;
    return zart ? State::Closed : State::Open;
}

// The header figures come from the caller and the item totals TTFT and TKFT from BNKOSSZESITES;
// diffT and diffK give the differences.
Closing closing(int id, double tartozik, double kovetel)
{
    const QVariantMap r =
        Session::conn().callProc(QStringLiteral("BNKOSSZESITES"), {{QStringLiteral("ID"), id}});
    Closing c;
    c.tartozik = tartozik;
    c.kovetel = kovetel;
    c.ttft = r.value(QStringLiteral("TTFT")).toDouble();
    c.tkft = r.value(QStringLiteral("TKFT")).toDouble();
    return c;
}

// The comparison is exact, so even a difference of 0.004 keeps an open head from closing.
bool canConfirm(bool zart, const Closing& c)
{
    return zart || (c.diffT() == 0 && c.diffK() == 0);
}

namespace
{

QString headText(bool cash)
{
    return cash ? s("A pénztári napot") : s("A banki kivonatot");
}

// What changed between the shown and the stored state, as "lezárták és lekönyvelték". While a
// head is posted its closing stays: a posted one is told by its posting alone.
QString howChanged(const Shown& shown, bool zart, bool konyvelt, int fkvBiz)
{
    // For a head shown open and unposted that is now closed and posted, the result joins the
    // closing word and the posting word. For a head shown closed that is now closed and unposted,
    // the result is empty.
    if (shown.konyvelt) {
        if (!konyvelt)
            return s("kivették a könyveltek közül");
        return shown.fkvBiz >= 0 && fkvBiz != shown.fkvBiz ? s("újra könyvelték") : QString();
    }
    const QString closing = zart == shown.zart ? QString()
                            : zart             ? s("lezárták")
                                               : s("felnyitották");
    if (!konyvelt)
        return closing;
    return closing.isEmpty() ? s("lekönyvelték") : closing + s(" és lekönyvelték");
}

} // namespace

// A missing row counts as deleted. Any change gives one full sentence: the head's kind, the
// change, and a fixed ending. With lock, the row read stays locked in the caller's transaction.
QString changedSince(int id, bool cash, const Shown& shown, bool lock)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select ZART, KONYVELT, FKVBIZ from BNKSUM where ID = ?") +
            (lock ? QStringLiteral(" with lock") : QString()),
        {id});
    const QString now = rs.isEmpty()
                            ? s("törölték")
                            : howChanged(shown, rs.value(0, QStringLiteral("ZART")).toInt() == 1,
                                         rs.value(0, QStringLiteral("KONYVELT")).toInt() == 1,
                                         rs.value(0, QStringLiteral("FKVBIZ")).toInt());
    if (now.isEmpty())
        return {};
    return headText(cash) + s(" időközben ") + now +
           s(", ezért nem változott semmi. A lista mutatja, hogyan áll most.");
}

// Either flag set to 1 refuses, so a posted head that is still open is refused like a closed one.
// A missing head returns a zero Where without throwing.
Where lockOpen(int id, bool cash, const QString& refused)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select ZART, KONYVELT, BANKID, BANKNAP from BNKSUM where ID = ? with lock"),
        {id});
    if (rs.isEmpty())
        return {};
    if (rs.value(0, QStringLiteral("ZART")).toInt() != 1 &&
        rs.value(0, QStringLiteral("KONYVELT")).toInt() != 1)
        return {rs.value(0, QStringLiteral("BANKID")).toInt(),
                rs.value(0, QStringLiteral("BANKNAP")).toDate()};
    throw DbError(headText(cash) + s(" időközben lezárták, ") + refused +
                  (cash ? s(". Ha módosítani kell, előbb nyissa fel a napot.")
                        : s(". Ha módosítani kell, előbb nyissa fel a kivonatot.")));
}

std::function<void(int id)> afterHeadChecked;

// It throws HeadChanged rather than a plain DbError, so callers can tell a window that is out of
// date from other failures. The test hook runs only once the row is locked and found as shown.
void lockAsShown(int id, bool cash, const Shown& shown)
{
    const QString refusal = changedSince(id, cash, shown, true);
    if (!refusal.isEmpty())
        throw HeadChanged(refusal);
    if (afterHeadChecked)
        afterHeadChecked(id);
}

// The head is shown unposted, with the posting document not compared.
void lockShown(int id, bool cash, bool shownClosed)
{
    lockAsShown(id, cash, {shownClosed, false});
}

void closeOrReopen(int id, bool shownClosed)
{
    Transaction tr;
    // Closing re-chains the account.
    holdAccountsOf(id);
    // The account is held first and the head locked second, the same order as the other roads.
    lockShown(id, false, shownClosed);
    Session::conn().callProc(QStringLiteral("BNKZAR"), {{QStringLiteral("ID"), id}});
    tr.commit();
}

// The same four inputs go to both posting procedures, and fkvTipus is passed to the check a second
// time.
void posting(const char* proc, int fkvBiz, int id, int thazId, int fkvTipus)
{
    PostingCheck::run(QString::fromLatin1(proc),
                      {{QStringLiteral("FKVBIZ"), fkvBiz},
                       {QStringLiteral("ID"), id},
                       {QStringLiteral("THAZID"), thazId},
                       {QStringLiteral("FKVTIP"), fkvTipus}},
                      fkvTipus);
}

// A KONYVKAPCS that is not positive gives the refusal text for a bank or a cash desk.
QString missingAccount(int id, bool cash)
{
    const QVariant konyvkapcs = Session::conn().scalar(
        QStringLiteral("select SB.KONYVKAPCS from BNKSUM S join SAJAT_BANKOK SB on "
                       "SB.ID = S.BANKID where S.ID = ?"),
        {id});
    if (konyvkapcs.toInt() > 0)
        return {};
    return cash ? QStringLiteral("A pénztári nap nem könyvelhető: a pénztárhoz nincs megadva "
                                 "főkönyvi számla (naplófőkönyvi rovat). Megadható: Kódtárak / "
                                 "Pénzintézetek, pénztárak / Saját pénztárak.")
                : QStringLiteral("A banki kivonat nem könyvelhető: a bankszámlához nincs megadva "
                                 "főkönyvi számla (naplófőkönyvi rovat). Megadható: Kódtárak / "
                                 "Pénzintézetek, pénztárak / Saját bankok.");
}

void post(int fkvBiz, int id, int thazId, int fkvTipus)
{
    Transaction tr;
    // The window must have shown the head closed and unposted, with the posting document not
    // compared.
    lockAsShown(id, false, {true, false});
    // Without its own account the bank side of every line would be left out.
    const QString missing = missingAccount(id, false);
    if (!missing.isEmpty())
        throw DbError(missing);
    posting("BNKFKV_UPD", fkvBiz, id, thazId, fkvTipus);
    tr.commit();
}

// The posting document is compared, so a head that another desk reposted under another fkvBiz is
// refused rather than unposted.
void unpost(int fkvBiz, int id, int thazId, int fkvTipus)
{
    Transaction tr;
    // Open or closed: the posting of an open statement may be taken back too.
    lockAsShown(id, false, {false, true, fkvBiz});
    posting("BNKFKV_DEL", fkvBiz, id, thazId, fkvTipus);
    tr.commit();
}

} // namespace BnkStatement
