/*
 * Builds the statements and bound values of the cost-plan window and runs its changes.
 * openingMoney sums each account's closing balance for the prior year, once for bank accounts and
 * once for cash desks, and its result feeds both planBinds and sumBinds, so it must be computed
 * before either statement runs. Each *Sql text pairs with a *Binds list whose order follows the
 * placeholders from left to right. The changing calls run their statements inside one Transaction
 * that is committed at the end.
 */
#include "documents/ktgterv.h"

#include "core/utils.h"

namespace
{

// Closing balance of every account's last day of the year before `year`, summed; the
// accounts come from `accounts`, the days from `view`.
qint64 closingOf(Session& s, const QString& accounts, const QString& view, int thazId, int year)
{
    qint64 total = 0;
    const RowSet ids = s.select(
        QStringLiteral("select distinct bankid from %1 where ThazId = ?").arg(accounts), {thazId});
    // One scalar query runs per distinct account. An account with no day in the prior year yields
    // a null value, which toLongLong turns into 0.
    for (int i = 0; i < ids.size(); ++i) {
        const QVariant bank = ids.rows[i].value(0);
        // Every %1 becomes the view. For year 2024 the subquery picks the account's latest banknap
        // with EV 2023; the bindings go outer condominium, inner condominium, year - 1, inner
        // account, then outer account.
        const QVariant v = s.scalar(
            QStringLiteral("Select cast(sum(zaro) as integer) osszeg from %1 where thazid = ? "
                           "and banknap = (Select max(b.banknap) from %1 b where b.Thazid = ? "
                           "AND b.EV = ? and b.bankid = ?) AND %1.BANKID = ? group by thazid")
                .arg(view),
            {thazId, thazId, year - 1, bank, bank});
        total += v.toLongLong();
    }
    return total;
}

} // namespace

Ktgterv::Opening Ktgterv::openingMoney(int thazId, int year, Session& s)
{
    Opening o;
    // The bank side reads its accounts from bnksum but its days from banksum; the cash side uses
    // penztarsum for both.
    o.bank = closingOf(s, QStringLiteral("bnksum"), QStringLiteral("banksum"), thazId, year);
    o.cash = closingOf(s, QStringLiteral("penztarsum"), QStringLiteral("penztarsum"), thazId, year);
    return o;
}

QString Ktgterv::planSql()
{
    return QStringLiteral(
        "select ID, THAZID, EV, FCS, FCSN, CS, CSN, KTGN, KTGNEV, ETENY, TERV, TENY,\r"
        "TERVSZORZO, IATERV\r from KTGNTW k Where ThazId = ? and ev = ?"
        " union select 0, b.thazid, cast(? as smallint), 9, cast('A_Pénzkészlet' as "
        "varchar(100) character set win1250), 0, cast('Pénzkészlet bankszámlán' as varchar(50) "
        "character set win1250), 0, "
        "cast('Pénzkészlet bankban év elején' as varchar(50) character set win1250), 0, 0, cast(? "
        "as bigint), "
        "cast(100 as double precision), 0 from banksum b where b.thazid = ? and ev <= ? "
        "group by b.thazid"
        " Union select 0, p.thazid, cast(? as smallint), 9, cast('A_Pénzkészlet' as "
        "varchar(100) character set win1250), 0, cast('Pénzkészlet pénztárban' as varchar(50) "
        "character set win1250), 0, "
        "cast('Pénztkészlet pénztárban év elején' as varchar(50) character set win1250), 0, 0, "
        "cast(? as bigint), "
        "cast(100 as double precision), 0 from penztarsum p where p.thazid = ? and ev <= ? "
        "group by p.thazid"
        " order by 2, 3, 5, 7, 9");
}

QVariantList Ktgterv::planBinds(int thazId, int year, const Opening& o)
{
    // Ten values in placeholder order: the plan part's condominium and year, then the bank row's
    // year, amount, condominium and year, then the same four for the cash row.
    return {thazId, year, year, o.bank, thazId, year, year, o.cash, thazId, year};
}

QString Ktgterv::sumSql()
{
    return QStringLiteral(
        "Select ThazId, ev, fcs,\r(Select nev from seged where kod = ktgnt.fcs and tabla = "
        "'KTGELSZ') as fcsn,\rSum(eteny) as eteny,\rSUM(terv)  as terv,\rcase when fcs = 0 "
        "then\r (SUM(teny) + cast(? as bigint)) else Sum(teny) end as teny, sum(iaterv) as "
        "iaterv, sum(IATENY) as iateny From Ktgnt Where ThazId = ? and ev = ? Group by "
        "ThazId, ev, fcs");
}

QVariantList Ktgterv::sumBinds(int thazId, int year, const Opening& o)
{
    // The opening total comes first because its placeholder in the select list precedes the two in
    // the WHERE clause.
    return {o.total(), thazId, year};
}

QString Ktgterv::eltSql()
{
    return QStringLiteral("select * from KTGNTWSUMELT Where ThazId = ? and ev = ?");
}

qint64 Ktgterv::nextYearBalance(int thazId, int year, Session& s)
{
    const QString sql = QStringLiteral("Select ThazId, ev, fcs, sum(iaterv) as iaterv From "
                                       "Ktgnt Where ThazId = ? and ev = ? and fcs = ? Group by "
                                       "ThazId, ev, fcs");
    auto part = [&](int fcs) {
        const RowSet rs = s.select(sql, {thazId, year, fcs});
        // A main group without rows counts as 0. With a next-year income plan of 500 and an
        // expense plan of 300, the balance is 200.
        return rs.isEmpty() ? 0LL : rs.value(0, QStringLiteral("IATERV")).toLongLong();
    };
    return part(0) - part(1);
}

double Ktgterv::ratio(double teny, double base)
{
    // Example: an actual of 50 over a base of 200 gives 25.
    return base != 0 ? teny / base * 100 : 0;
}

double Ktgterv::nextPlan(int digits, double multiplier, double teny)
{
    return RoundTo(digits, multiplier * 0.01 * teny);
}

void Ktgterv::refreshActuals(int thazId, int year, Session& s)
{
    Transaction t(s);
    // Both procedures share one transaction: the plan-row insert runs first, then the actuals
    // update.
    s.exec(QStringLiteral("Execute Procedure KTGNT_INSERT_ALL (?, ?)"), {thazId, year});
    s.exec(QStringLiteral("Execute Procedure KTGNT_UPD (?, ?)"), {thazId, year});
    t.commit();
}

void Ktgterv::deleteRow(int id, Session& s)
{
    Transaction t(s);
    s.exec(QStringLiteral("DELETE FROM KTGNT Where id = ?"), {id});
    t.commit();
}

void Ktgterv::update(const Values& v, bool all, int digits, Session& s)
{
    Transaction t(s);
    // Thirteen values in the procedure's parameter order, with `all` passed as 1 or 0 and the
    // rounding digits last.
    s.exec(QStringLiteral("Execute Procedure KTGNT_UPDATE (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {v.id, v.thazId, v.year, v.fcs, v.cs, v.ktgn, v.eteny, v.terv, v.teny, v.szorzo,
            v.iaterv, all ? 1 : 0, digits});
    t.commit();
}

QString Ktgterv::rowSql()
{
    return QStringLiteral("select ID, THAZID, EV, FCS, FCSN, CS, CSN, KTGN, KTGNEV, ETENY, TERV, "
                          "TENY, TERVSZORZO, IATERV from KTGNTW Where Id = ?");
}
