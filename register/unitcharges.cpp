/*
 * Reads the charge rules of one unit and resident that are valid on a given day, their sum, and
 * the payer's name. The rules and the sum use the same filter on ALB_ELOIR_VIEW, so the sum
 * matches the rows listed.
 */
#include "register/unitcharges.h"

#include "core/dataset.h"
#include "core/session.h"

// The day is bound twice, so TOL and IG are both inclusive: a rule ending on the day still counts.
void UnitCharges::openRules(Dataset& ds, int thazId, int albId, int lakoId, const QDate& day)
{
    ds.close();
    ds.setSql(QStringLiteral("select * from ALB_ELOIR_VIEW where THAZ_ID = ? and ALB_ID = ? "
                             "and LAKOID = ? and TOL <= ? and IG >= ? "
                             "order by TOL, IG, PRIORITY"),
              {thazId, albId, lakoId, day, day});
    ds.open();
}

QString UnitCharges::payerName(int thazId, int albId, int lakoId)
{
    // If the payer has several rows, the first name in SZAMLASNEV order is used.
    const RowSet r = Session::conn().select(
        QStringLiteral("select SZAMLASNEV from FIZETO where THAZID = ? and ALBID = ? "
                       "and LAKOID = ? order by SZAMLASNEV"),
        {thazId, albId, lakoId});
    return r.isEmpty() ? QString() : r.value(0, QStringLiteral("SZAMLASNEV")).toString().trimmed();
}

QVariant UnitCharges::total(int thazId, int albId, int lakoId, const QDate& day)
{
    // An SQL sum over no rows is null, which is why the result is a QVariant rather than a number.
    return Session::conn().scalar(
        QStringLiteral("select sum(OSSZEG) as ELOIRAS_OSSZEG from ALB_ELOIR_VIEW "
                       "where THAZ_ID = ? and ALB_ID = ? and LAKOID = ? "
                       "and TOL <= ? and IG >= ?"),
        {thazId, albId, lakoId, day, day});
}
