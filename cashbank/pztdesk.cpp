/*
 * Keeps a cash desk's money from closing below zero when cash days and their vouchers are changed,
 * closed or posted. Each change runs in a Transaction. The day's desk is held and the day locked
 * as shown. A ClosedDays snapshot records the closing cash of the desk's closed days from a given
 * day on. A stored procedure then makes the change and re-rolls the desk. check compares the
 * closing cash again and throws DbError before commit. Closing and posting also test the day's own
 * closing cash with belowZeroRefusal. The deletion helpers return a refusal or a question for the
 * window to show.
 */
#include "cashbank/pztdesk.h"

#include "cashbank/bnkstatement.h"
#include "core/session.h"
#include "platform/report/numberformat.h"

#include <cmath>

namespace PztDesk
{

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Rounds to two decimals so tiny float noise cannot refuse a day: -0.004 becomes -0.0, which
// passes a >= 0 test.
double toFiller(double v)
{
    return std::round(v * 100) / 100;
}

// The day's closing cash as stored, to the fillér.
double closingCash(int id)
{
    return toFiller(
        Session::conn().scalar(QStringLiteral("select ZARO from BNKSUM where ID = ?"), {id})
            .toDouble());
}

QString amountText(double v)
{
    return NumberFormat::formatFloat(NumberFormat::forintMask(NumberFormat::Kind::Amount), v);
}

// Both texts begin with a space because they are appended after a sentence's full stop.
const char* const kNoLessThanNothing =
    " A pénztárban nem lehet 0 Ft-nál kevesebb pénz: ellenőrizze a napig rögzített "
    "bevételeket és kiadásokat.";
const char* const kOpeningNoLessThanNothing =
    " A pénztárban nem lehet 0 Ft-nál kevesebb pénz: ellenőrizze a nyitó pénzkészletet.";

// The closed days of a desk from a day on, in the order the balances roll.
RowSet closedDaysFrom(int bankId, int thazId, const QDate& from)
{
    // The earliest day comes first, so firstBelowZero names the first day that goes wrong; ZART =
    // 1 leaves open days out.
    return Session::conn().select(
        QStringLiteral("select ID, BANKNAP, ZARO from BNKSUM where THAZID = ? and BANKID = ? "
                       "and NJ = 'P' and ZART = 1 and BANKNAP >= ? order by BANKNAP, BANKNAPLO"),
        {thazId, bankId, from});
}

// The first closed day of the desk from `from` on whose closing cash is below 0 and below
// what `before` held for it (a day missing there counts from 0): the refusal naming it (and
// the desk, when `desk` is given), closed by `why`.
QString firstBelowZero(int bankId, int thazId, const QDate& from,
                       const QHash<int, double>& before, const QString& refused,
                       const char* why = kNoLessThanNothing, const QString& desk = {})
{
    if (bankId <= 0 || !from.isValid())
        return {};
    const RowSet rs = closedDaysFrom(bankId, thazId, from);
    for (int i = 0; i < rs.size(); ++i) {
        const double zaro = toFiller(rs.value(i, QStringLiteral("ZARO")).toDouble());
        // A day passes when it stays at or above 0, or does not fall below its earlier closing. A
        // day at -500 that now ends at -300 passes; at -700 it is refused. A day absent from
        // before is refused at any negative amount.
        if (zaro >= 0 || zaro >= before.value(rs.value(i, QStringLiteral("ID")).toInt(), 0))
            continue;
        return refused +
               s(": a(z) %1-i lezárt pénztári nap%2 záró pénzkészlete %3 lenne.")
                   .arg(rs.value(i, QStringLiteral("BANKNAP"))
                            .toDate()
                            .toString(QStringLiteral("yyyy.MM.dd")),
                        desk.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(desk),
                        amountText(zaro)) +
               s(why);
    }
    return {};
}

} // namespace

// Takes the snapshot before the change: each closed day's id with its rounded closing cash. check
// can then allow a day that was already negative and got no worse. With no desk or an invalid
// date, the snapshot is empty and check refuses nothing.
ClosedDays::ClosedDays(int bankId, int thazId, const QDate& from)
    : m_bankId(bankId), m_thazId(thazId), m_from(from)
{
    if (bankId <= 0 || !from.isValid())
        return;
    const RowSet rs = closedDaysFrom(bankId, thazId, from);
    for (int i = 0; i < rs.size(); ++i)
        m_before.insert(rs.value(i, QStringLiteral("ID")).toInt(),
                        toFiller(rs.value(i, QStringLiteral("ZARO")).toDouble()));
}

namespace
{

// The desk, condominium and date of a cash day; zeros when it is gone.
struct DeskDay
{
    int bankId = 0;
    int thazId = 0;
    QDate day;
};

DeskDay deskDay(int pztId)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select BANKID, THAZID, BANKNAP from BNKSUM where ID = ?"), {pztId});
    if (rs.isEmpty())
        return {};
    return {rs.value(0, QStringLiteral("BANKID")).toInt(),
            rs.value(0, QStringLiteral("THAZID")).toInt(),
            rs.value(0, QStringLiteral("BANKNAP")).toDate()};
}

ClosedDays ofDay(const DeskDay& d)
{
    return ClosedDays(d.bankId, d.thazId, d.day);
}

} // namespace

// Builds the snapshot from a cash day's own desk, condominium and date, so the day itself is
// included. A missing day gives zeros and an empty snapshot.
ClosedDays::ClosedDays(int pztId) : ClosedDays(ofDay(deskDay(pztId))) {}

namespace
{

// The desk's name when its condominium has more cash desks than this one, else empty.
QString deskAmongOthers(int bankId, int thazId)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select NEV, (select count(*) from SAJAT_BANKOK O where O.THAZID = ? "
                       "and O.BANKID is null) as DB from SAJAT_BANKOK where ID = ?"),
        {thazId, bankId});
    // The name is returned only when the count of the condominium's SAJAT_BANKOK rows with a null
    // BANKID is 2 or more.
    if (rs.isEmpty() || rs.value(0, QStringLiteral("DB")).toInt() < 2)
        return {};
    return rs.value(0, QStringLiteral("NEV")).toString();
}

} // namespace

void ClosedDays::check(const QString& refused, Cause cause) const
{
    // An Opening cause ends the message with the opening-cash hint instead of the recorded-items
    // hint. The desk name is looked up only when m_nameDesk is set.
    const char* why = cause == Cause::Opening ? kOpeningNoLessThanNothing : kNoLessThanNothing;
    const QString desk =
        m_nameDesk && m_bankId > 0 ? deskAmongOthers(m_bankId, m_thazId) : QString();
    const QString refusal =
        firstBelowZero(m_bankId, m_thazId, m_from, m_before, refused, why, desk);
    if (!refusal.isEmpty())
        throw DbError(refusal);
}

// posting picks the wording: a day being posted has a negative closing, a day being closed would
// have one.
QString belowZeroRefusal(double zaro, bool posting)
{
    if (zaro >= 0)
        return {};
    return (posting ? s("A pénztári nap nem könyvelhető: a záró pénzkészlete %1.")
                    : s("A pénztári nap nem zárható le: a záró pénzkészlete %1 lenne."))
               .arg(amountText(zaro)) +
           s(kNoLessThanNothing);
}

QString openingBelowZeroRefusal(const QString& refused, double nyito)
{
    // The opening is rounded first, so an opening of -0.004 counts as zero and passes.
    if (toFiller(nyito) >= 0)
        return {};
    return refused +
           s(": a nyitó terhelés nagyobb a nyitó jóváírásnál, így a pénzkészlet "
             "%1 lenne.")
               .arg(amountText(nyito)) +
           s(kOpeningNoLessThanNothing);
}

// voidedOnly narrows the count to STORNO = 1 items; a nonzero count makes newItemRefusal refuse
// new items on that voucher.
int voucherItems(int thazId, int pztId, int pbiz, const QString& tkjel, bool voidedOnly)
{
    return Session::conn()
        .scalar(QStringLiteral("Select COUNT(*) as db from Pzt Where PBiz = ? and THAZID = ? "
                               "AND TKjel = ? AND PZTID = ?") +
                    (voidedOnly ? QStringLiteral(" and STORNO = 1") : QString()),
                {pbiz, thazId, tkjel, pztId})
        .toInt();
}

bool dayHasItems(int pztId)
{
    return Session::conn()
               .scalar(QStringLiteral("select count(*) from PZT where PZTID = ?"), {pztId})
               .toInt() > 0;
}

QString dayDeletionRefusal(bool zart)
{
    return zart ? s("Lezárt bizonylat nem törölhető!") : QString();
}

QString dayDeletionRefusalAfterQuestion(bool hasItems)
{
    return hasItems ? s("Tételekkel rendelkező nap nem törölhető!") : QString();
}

void removeDay(int id)
{
    Transaction tr;
    BnkStatement::holdAccountsOf(id);
    BnkStatement::lockAsShown(id, true, {});
    // Another desk's item, saved since the window asked, holds the day as well.
    const QString withItems = dayDeletionRefusalAfterQuestion(dayHasItems(id));
    if (!withItems.isEmpty())
        throw DbError(withItems);
    // Desk, date and condominium are read before BNKSUM_DELETE removes the row. PZTSUMCHECK then
    // re-rolls the desk from the deleted day's date. When no row was found, nothing is re-rolled.
    const RowSet rs = Session::conn().select(
        QStringLiteral("select BANKID, BANKNAP, THAZID from BNKSUM where ID = ?"), {id});
    Session::conn().callProc(QStringLiteral("BNKSUM_DELETE"), {{QStringLiteral("ID"), id}});
    if (!rs.isEmpty())
        Session::conn().callProc(
            QStringLiteral("PZTSUMCHECK"),
            {{QStringLiteral("DATUM"), rs.value(0, QStringLiteral("BANKNAP"))},
             {QStringLiteral("BNKID"), rs.value(0, QStringLiteral("BANKID"))},
             {QStringLiteral("THAZID"), rs.value(0, QStringLiteral("THAZID"))}});
    tr.commit();
}

// A voucher with several items is refused and must be deleted item by item; with one item or none,
// the window asks first. itemDeletion mirrors this: a voucher's single item must be deleted as the
// voucher.
Deletion voucherDeletion(int items)
{
    if (items > 1)
        return {s("A bizonylathoz több tétel is tartozik.\nHasználja a tétel törlése lehetőséget."),
                {}};
    return {{}, s("Biztosan törölni akarja a bizonylatot?")};
}

Deletion itemDeletion(int items)
{
    if (items == 1)
        return {s("A bizonylat nem törölhető tételként, válassza a pénztárbizonylat törlése "
                  "opciót."),
                {}};
    return {{}, s("Biztosan törölni akarja a tételt?")};
}

namespace
{

// The cash day of an item, its desk held and the day locked open for the change (0 when the
// item is gone).
int openDayOfItem(int id, const char* refused)
{
    const int day =
        Session::conn().scalar(QStringLiteral("select PZTID from PZT where ID = ?"), {id}).toInt();
    BnkStatement::holdAccountsOf(day);
    BnkStatement::lockOpen(day, true, s(refused));
    return day;
}

} // namespace

void removeVoucher(int id, int ev, int thazId)
{
    Transaction tr;
    // The snapshot is taken before PZT_DELETE, so check compares each closed day of the desk with
    // what it held before the deletion.
    const ClosedDays later(openDayOfItem(id, "a bizonylat nem törölhető"));
    Session::conn().callProc(QStringLiteral("PZT_DELETE"), {{QStringLiteral("ID"), id},
                                                            {QStringLiteral("EV"), ev},
                                                            {QStringLiteral("THAZID"), thazId}});
    later.check(s("A bizonylat nem törölhető"));
    tr.commit();
}

void removeItem(int id, int tetel, int ev, int thazId)
{
    Transaction tr;
    // Same order as removeVoucher: snapshot, then PZT_TETEL_DELETE, then the check, all before
    // commit.
    const ClosedDays later(openDayOfItem(id, "a tétel nem törölhető"));
    Session::conn().callProc(QStringLiteral("PZT_TETEL_DELETE"),
                             {{QStringLiteral("ID"), id},
                              {QStringLiteral("TETEL"), tetel},
                              {QStringLiteral("EV"), ev},
                              {QStringLiteral("THAZID"), thazId}});
    later.check(s("A tétel nem törölhető"));
    tr.commit();
}

QString newItemRefusal(int voidedItems)
{
    return voidedItems > 0 ? s("Rontott bizonylathoz nem rögzíthető új tétel.") : QString();
}

void closeOrReopen(int id, bool shownClosed)
{
    Transaction tr;
    Session& db = Session::conn();
    // Closing rolls the desk forward.
    BnkStatement::holdAccountsOf(id);
    BnkStatement::lockShown(id, true, shownClosed);
    // shownClosed is what the window showed, so a day shown open is being closed. PZTZAR is called
    // either way, but only a closing is checked afterwards.
    const bool closing = !shownClosed;
    db.callProc(QStringLiteral("PZTZAR"), {{QStringLiteral("ID"), id}});
    if (closing) {
        // Read after the closing rolled the desk forward; a refusal rolls it all back. The
        // later closed days count from 0, whatever order the days were made and closed in.
        const QString refusal = belowZeroRefusal(closingCash(id), false);
        if (!refusal.isEmpty())
            throw DbError(refusal);
        const DeskDay d = deskDay(id);
        // The empty before map refuses any later closed day, from the next day on, at any negative
        // closing. This differs from the snapshot checks, which allow an already negative day that
        // got no worse.
        const QString later = firstBelowZero(d.bankId, d.thazId, d.day.addDays(1), {},
                                             s("A pénztári nap nem zárható le"));
        if (!later.isEmpty())
            throw DbError(later);
    }
    tr.commit();
}

void post(int fkvBiz, int id, int thazId, int fkvTipus)
{
    Transaction tr;
    BnkStatement::lockAsShown(id, true, {true, false});
    // A day closed before the rule, or pushed below 0 by an earlier day changed since.
    const QString belowZero = belowZeroRefusal(closingCash(id), true);
    if (!belowZero.isEmpty())
        throw DbError(belowZero);
    // Posting also needs every account given; missingAccount's message refuses the posting before
    // PZTFKV_UPD runs.
    const QString missing = BnkStatement::missingAccount(id, true);
    if (!missing.isEmpty())
        throw DbError(missing);
    BnkStatement::posting("PZTFKV_UPD", fkvBiz, id, thazId, fkvTipus);
    tr.commit();
}

void unpost(int fkvBiz, int id, int thazId, int fkvTipus)
{
    Transaction tr;
    // Unposting passes fkvBiz to the lock and runs PZTFKV_DEL with none of the below-zero or
    // account tests that posting runs.
    BnkStatement::lockAsShown(id, true, {true, true, fkvBiz});
    BnkStatement::posting("PZTFKV_DEL", fkvBiz, id, thazId, fkvTipus);
    tr.commit();
}

} // namespace PztDesk
