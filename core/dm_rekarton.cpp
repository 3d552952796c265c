/*
 * Runs the Rekarton data check for Tdm under a wait cursor and a busy window, then reports the
 * result in one dialog. The busy window shows each step's label, and events are processed after
 * each statement. A DbError ends the run, and its user text is shown instead of the check's
 * failure report.
 */
#include "core/aktctx.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmsend.h"
#include "core/rekarton.h"
#include "core/session.h"
#include "core/termination.h"
#include "core/trydb.h"

#include <QApplication>

namespace
{

const QString kRekartonDone = QStringLiteral("Az adatellenőrzés minden lépése sikerült.");

} // namespace

void Tdm::Rekarton()
{
    QList<::Rekarton::Failure> failures;
    QString stopped;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The inner scope closes the busy window before the cursor is restored and before any
        // dialog opens.
        BusyWindow busy(QStringLiteral("Dolgozom, ez több percig is eltarthat..."), 400);
        try {
            ::Rekarton check(Session::conn());
            check.setStepShown([&busy](const QString& label) { busy.setText(label); });
            // User input is excluded, so the window repaints but takes no clicks during the check.
            check.setAfterStatement(
                [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
            // Rounding is on only when KerekitesBe equals 1.
            failures = check.run(KerekitesBe == 1);
        } catch (const DbError& e) {
            logDbError(e, nullptr, "Tdm::Rekarton");
            stopped = e.userText();
        }
    }
    QApplication::restoreOverrideCursor();
    // When termination was asked for during the run, no dialog is shown.
    if (Termination::requested())
        return;
    QString text;
    if (!stopped.isEmpty())
        text = QStringLiteral("Az adatellenörzés megszakadt, semmi sem módosult:\n") + stopped;
    else if (!failures.isEmpty())
        text = ::Rekarton::report(failures);
    if (!text.isEmpty())
        Dialogs::error(QApplication::activeWindow(), text);
    else
        Dialogs::info(QApplication::activeWindow(), kRekartonDone);
}
