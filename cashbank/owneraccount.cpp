/*
 * Builds the SQL and parameters the owners' current account window runs, and sums an owner's
 * debits, credits and balance. linesParams returns the four values in the order of linesSql's
 * placeholders; totals is the only function here that queries the database.
 */
#include "cashbank/owneraccount.h"

#include "core/session.h"

namespace OwnerAccount
{

QString ownersSql()
{
    return QStringLiteral("SELECT ALB_THAZ_ID Thazid, alb_id albid, Lako_id Lakoid, Lako_nev Nev, "
                          "Varos, alb_cim cim, Megjelenitendo, aktiv FROM lakokapcs_aktiv "
                          "where ALB_THAZ_ID = ?");
}

QString linesSql()
{
    return QStringLiteral("Select * from Krt WHERE THAZID = ? AND BIZEV = ? AND ALBID = ? AND "
                          "LAKOID = ? Order by Bizdatum DESC");
}

QVariantList linesParams(int thazId, int ev, int albId, int lakoId)
{
    return {thazId, ev, albId, lakoId};
}

BalanceNotice::Figures totals(int thazId, int ev, int albId, int lakoId, bool upTo)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("Select Sum(tft) as Sumt, Sum(Kft) as Sumk, Sum(Tft-Kft) as se from KRT "
                       "where thazId = ? And BIZEV %1 ? And ALBId = ? And LAKOId = ?")
            .arg(upTo ? QStringLiteral("<=") : QStringLiteral("<")),
        {thazId, ev, albId, lakoId});
    BalanceNotice::Figures f;
    f.sumt = rs.value(0, QStringLiteral("SUMT")).toDouble();
    f.sumk = rs.value(0, QStringLiteral("SUMK")).toDouble();
    f.se = rs.value(0, QStringLiteral("SE")).toDouble();
    return f;
}

} // namespace OwnerAccount
