/*
 * Reads a condominium's management start and end from THAZ, and supplies SQL conditions for the
 * same managed/ended split. of() throws on a database error. read() logs the error and gives the
 * default instead, and isEnded(int) goes through read().
 */
#include "core/thazmanagement.h"

#include "core/emptydate.h"
#include "core/session.h"
#include "core/trydb.h"

ThazManagement ThazManagement::of(int thazId)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select KEZELES_KEZD, KEZELES_VEGE from THAZ where ID = ?"), {thazId});
    ThazManagement m;
    // No THAZ row for the id gives no start and not ended, the same as a failed read().
    if (rs.isEmpty())
        return m;
    m.start = rs.value(0, QStringLiteral("KEZELES_KEZD")).toDate();
    m.ended = isEnded(rs.value(0, QStringLiteral("KEZELES_VEGE")));
    return m;
}

bool ThazManagement::isEnded(const QVariant& kezelesVege)
{
    if (kezelesVege.isNull())
        return false;
    const QDate d = kezelesVege.toDate();
    return !isEmptyDate(d);
}

ThazManagement ThazManagement::read(int thazId)
{
    try {
        return of(thazId);
    } catch (const DbError& e) {
        logDbError(e, nullptr, "management dates");
        return {};
    }
}

bool ThazManagement::isEnded(int thazId)
{
    return read(thazId).ended;
}

QString ThazManagement::managedCondition()
{
    return QStringLiteral("(KEZELES_VEGE is null or KEZELES_VEGE = '1899.12.30')");
}

QString ThazManagement::endedCondition()
{
    // For a null end the comparison is unknown, so null rows fall only under managedCondition().
    return QStringLiteral("KEZELES_VEGE <> '1899.12.30'");
}
