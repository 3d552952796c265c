#pragma once

class Session;

// The open years' posting documents whose debit and credit differ by a fillér or more, as the
// data check finds them. Each invoice, charge month or meter month among them is posted again
// from its source by the rules as they stand now, on trial; when that gives the same lines
// (account, side and title), each within a fillér of what was posted, and passes the check
// the windows run on a posting, the document's own lines take the new amounts: fillérs move
// between its lines and nothing else changes. Any other document stays exactly as written
// (its lines, its posted flags, its month's total) and is named in the upgrade log of
// `version`. Runs in the caller's transaction.
namespace Upgrade
{

void mendPostedShares(Session& s, int version);

} // namespace Upgrade
