#include "maintenance/bankreposting.h"

#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/frmsend.h"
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
    r.statements = rows.size();
    for (int i = 0; i < rows.size(); ++i) {
        if (progress)
            progress(i + 1, rows.size());
        const QVariantList& row = rows.rows[i];
        const int fkvbiz = row[2].toInt();
        if (fkvbiz <= 0)
            continue;
        const QVariantMap params{{QStringLiteral("FKVBIZ"), fkvbiz},
                                 {QStringLiteral("ID"), row[0]},
                                 {QStringLiteral("THAZID"), row[1]},
                                 {QStringLiteral("FKVTIP"), row[3].toInt()}};
        bool ok = true;
        for (const char* proc : {"BNKFKV_DEL", "BNKFKV_UPD"}) {
            try {
                Transaction tr(s);
                s.callProc(QString::fromLatin1(proc), params);
                tr.commit();
            } catch (const DbError& e) {
                logDbError(e, nullptr, "BankReposting::repost");
                ok = false;
                if (onError)
                    onError(e.userText());
                break;
            }
        }
        if (ok)
            ++r.reposted;
        else
            ++r.failed;
    }
    return r;
}

BankReposting::Result BankReposting::run(QWidget* parent)
{
    BusyWindow busy(QString(), GetFrmsend()->Desc->sizeHint().width() + 152);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Result r;
    tryDb(parent, [&] {
        r = repost(
            [&busy](int n, int total) {
                busy.setText(QStringLiteral("Dolgozom, Bankadatok újrakönyvelése. %1 / %2")
                                 .arg(total)
                                 .arg(n));
                QApplication::processEvents();
            },
            [parent](const QString& text) { Dialogs::error(parent, text); });
    });
    QApplication::restoreOverrideCursor();
    return r;
}
