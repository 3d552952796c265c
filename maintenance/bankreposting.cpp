/*
 * Reposts bank statements one at a time. repost reads every statement outside its condominium's
 * closed years, then removes and rewrites the posting of each posted one in its own transaction,
 * reporting progress and refusals through its two callbacks. run wraps repost for the window: a
 * busy window whose text follows the progress, and one error box for each refused statement.
 */
#include "maintenance/bankreposting.h"

#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/frmsend.h"
#include "core/postingcheck.h"
#include "core/session.h"
#include "core/trydb.h"

#include <QApplication>
#include <QLabel>

BankReposting::Result BankReposting::repost(const Progress& progress, const ErrorSink& onError)
{
    Session& s = Session::conn();
    // A closed year's postings stay as they were closed: the database refuses them, and an
    // office with closed years would meet one refusal a statement.
    const RowSet rows = s.select(QStringLiteral(
        "Select b.ID, b.THAZID, b.FKVBIZ, t.FKV_TIPUS From BANKSUM b "
        "left join THAZ t on t.ID = b.THAZID Where not exists (select 1 from ZARAS z "
        "where z.THAZ_ID = b.THAZID and z.ZEV = extract(year from b.BANKNAP)) "
        "ORDER BY b.BANKNAP, b.Banknaplo"));
    Result r;
    // Every row read is counted, including the unposted ones skipped below, so statements can be
    // more than reposted plus failed.
    r.statements = rows.size();
    for (int i = 0; i < rows.size(); ++i) {
        if (progress)
            progress(i + 1, rows.size());
        const QVariantList& row = rows.rows[i];
        const int fkvbiz = row[2].toInt();
        // A statement with no posting (FKVBIZ zero or empty) has nothing to remove or rewrite.
        if (fkvbiz <= 0)
            continue;
        const int fkvTip = row[3].toInt();
        const QVariantMap params{{QStringLiteral("FKVBIZ"), fkvbiz},
                                 {QStringLiteral("ID"), row[0]},
                                 {QStringLiteral("THAZID"), row[1]},
                                 {QStringLiteral("FKVTIP"), fkvTip}};
        try {
            // Removed and written anew in one transaction, the new lines checked as the
            // statement's window checks them: a refusal leaves the posting it had.
            Transaction tr(s);
            s.callProc(QStringLiteral("BNKFKV_DEL"), params);
            // The check is taken after the removal and before the new lines are written. It is
            // verified before the commit, so a DbError it raises still rolls the statement back
            // with the rest.
            const PostingCheck check(s);
            s.callProc(QStringLiteral("BNKFKV_UPD"), params);
            check.verify(fkvTip);
            tr.commit();
            ++r.reposted;
        } catch (const DbError& e) {
            logDbError(e, nullptr, "BankReposting::repost");
            ++r.failed;
            if (onError)
                onError(PostingCheck::repostRefusal(s, fkvbiz, e.userText()));
        }
    }
    return r;
}

BankReposting::Result BankReposting::run(QWidget* parent)
{
    BusyWindow busy(QString(), GetFrmsend()->Desc->sizeHint().width() + 152);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Result r;
    // A DbError that escapes repost, such as one from the initial select, goes to tryDb. Those of
    // single statements are caught inside repost and go to the error sink instead.
    tryDb(parent, [&] {
        r = repost(
            [&busy](int n, int total) {
                busy.setText(QStringLiteral("Dolgozom, Bankadatok újrakönyvelése. %1 / %2")
                                 .arg(total)
                                 .arg(n));
                // Lets the busy window repaint between statements, because the loop runs on the
                // GUI thread.
                QApplication::processEvents();
            },
            [parent](const QString& text) { Dialogs::error(parent, text); });
    });
    QApplication::restoreOverrideCursor();
    return r;
}
