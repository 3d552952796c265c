#include "cashbank/pztday.h"

#include "cashbank/pztdesk.h"
#include "core/session.h"
#include "core/thazmanagement.h"

namespace PztDay
{

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

QString checkDesk(int bankId)
{
    return bankId > 0 ? QString() : s("Kötelező a Pénztár megadása");
}

QString checkDay(const QDate& day, const QDate& kezelesKezd, int ev)
{
    const QString bank = BnkStatement::checkDay(day, kezelesKezd, ev);
    if (bank.isEmpty() || bank.startsWith(s("A dátum nem lehet")))
        return bank;
    return s("A dátum csak a választott tárgyébe eshet!");
}

QString checkNumber(int naplo)
{
    return naplo != 0 ? QString() : s("Adja meg a pénztár sorszámát!");
}

bool dayTaken(int thazId, int ev, int bankId, const QDate& day, int exceptId)
{
    const QVariant n = Session::conn().scalar(
        QStringLiteral("select count(*) from PENZTARSUM where BANKID = ? and THAZID = ? "
                       "and EV = ? and BANKNAP = ? and ID <> ?"),
        {bankId, thazId, ev, day, exceptId});
    return n.toInt() > 0;
}

int insert(const BnkStatement::Head& h, int thazId)
{
    Transaction tr;
    // A day moved to another date or desk takes its items along: both desks roll forward in
    // the save's transaction, from the start of bookkeeping, so every closed day of theirs is
    // watched (a change the desk has not rolled on yet reaches them too).
    const BnkStatement::Where before = BnkStatement::holdAccountsOf(h.id, h.bankId);
    // A day is changed only as it was shown: open and not posted.
    if (h.id > 0)
        BnkStatement::lockAsShown(h.id, true, {});
    if (dayTaken(thazId, h.day.year(), h.bankId, h.day, h.id))
        throw BnkStatement::DayTaken(s("Van már erre a napra pénztár rögzítve"));
    const QDate from = rechainStart(thazId);
    PztDesk::ClosedDays later(h.bankId, thazId, from);
    const bool moved = before.bankId > 0 && before.bankId != h.bankId;
    PztDesk::ClosedDays left(moved ? before.bankId : 0, thazId, from);
    later.nameDesk();
    left.nameDesk();
    const int id = BnkStatement::insertHead(h, thazId, QStringLiteral("P"));
    rechainDesk(h.bankId, thazId);
    if (moved)
        rechainDesk(before.bankId, thazId);
    const QString refused = s("A pénztári nap nem menthető");
    later.check(refused);
    left.check(refused);
    tr.commit();
    return id;
}

QDate rechainStart(int thazId)
{
    const QDate kezd = ThazManagement::of(thazId).start;
    return kezd.isValid() ? kezd : QDate(1900, 1, 1);
}

void rechainDesk(int bankId, int thazId)
{
    if (bankId <= 0)
        return;
    Session::conn().callProc(QStringLiteral("PZTSUMCHECK"),
                             {{QStringLiteral("DATUM"), rechainStart(thazId)},
                              {QStringLiteral("BNKID"), bankId},
                              {QStringLiteral("THAZID"), thazId}});
}

void rechain(int bankId, int oldBankId, int thazId)
{
    Transaction tr;
    BnkStatement::holdAccounts({bankId, oldBankId});
    rechainDesk(bankId, thazId);
    if (oldBankId > 0 && oldBankId != bankId)
        rechainDesk(oldBankId, thazId);
    tr.commit();
}

Totals itemTotals(int pztId)
{
    const QVariantMap r =
        Session::conn().callProc(QStringLiteral("PZTSUMT"), {{QStringLiteral("BNKID"), pztId}});
    return {r.value(QStringLiteral("SMJ")).toDouble(), r.value(QStringLiteral("SMT")).toDouble()};
}

} // namespace PztDay
