#include "core/jog.h"

#include "core/aktctx.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/trydb.h"

namespace Jog
{

bool held(int n)
{
    if (!JogKellBe)
        return true;
    // A role id without a SZEREP row grants nothing. Two roles of one user for one
    // condominium make the inner select fail: that error goes to the caller.
    const RowSet rs = Session::conn().select(
        QStringLiteral("select jog_id from szerep_jog where "
                       "szerep_id = (select szerep_id from szerep where szerep_id = "
                       "(select alapszerep_id from dolgozo where user_id = ?)) or "
                       "szerep_id = (select szerep_id from szerep where szerep_id = "
                       "(select szerep_id from dolgozo_thaz where user_id = ? and thaz_id = ?))"),
        {AktUserId, AktUserId, AktThazId});
    for (const QVariantList& row : rs.rows)
        if (row.value(0).toInt() == n)
            return true;
    return false;
}

} // namespace Jog

namespace
{

// -1: the check itself failed (already shown).
int check(int n, bool adminOnly, QWidget* parent)
{
    try {
        if (!adminOnly && n != Jog::kRendszergazda && Jog::held(n))
            return 1;
        return Jog::held(Jog::kRendszergazda) ? 1 : 0;
    } catch (const DbError& e) {
        showDbError(parent, e);
        return -1;
    }
}

bool guard(int n, bool adminOnly, const QString& refusal, QWidget* parent)
{
    const int r = check(n, adminOnly, parent);
    if (r == 0 && !refusal.isEmpty())
        Dialogs::info(parent, refusal);
    return r == 1;
}

} // namespace

bool jogOk(int n, QWidget* parent)
{
    return guard(n, false, QString(), parent);
}

bool jogOk(int n, const QString& refusal, QWidget* parent)
{
    return guard(n, false, refusal, parent);
}

bool adminOk(QWidget* parent)
{
    return guard(Jog::kRendszergazda, true, QString(), parent);
}

bool adminOk(const QString& refusal, QWidget* parent)
{
    return guard(Jog::kRendszergazda, true, refusal, parent);
}
