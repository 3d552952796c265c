/*
 * Opens a transaction on the shared connection, calls the procedure and commits only if the call
 * returns.
 */
#include "core/rights/proccall.h"

#include "core/session.h"

namespace Rights
{

QVariantMap callCommitted(const QString& proc, const QVariantMap& inputs)
{
    Session& s = Session::conn();
    Transaction tr(s);
    const QVariantMap out = s.callProc(proc, inputs);
    tr.commit();
    return out;
}

} // namespace Rights
