/*
 * Turns a lost database connection into a dialog loop. install() makes offer() the session's
 * handler, and offer() asks the user to reconnect or to quit, retrying until a reconnection
 * succeeds or the user quits. After a success, a refresh of the open datasets is queued on the
 * event loop.
 */
#include "core/reconnect.h"

#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/termination.h"
#include "core/trydb.h"

#include <QCoreApplication>

namespace Reconnect
{

void install()
{
    Session::setConnectionLostHandler(offer);
}

void offer(const QString& driverText)
{
    // Set while the dialog is shown, so a loss reported meanwhile returns at once instead of
    // opening a second dialog.
    static bool asking = false;
    if (asking || Termination::requested())
        return;
    asking = true;
    // The Hungarian lines first; the engine's own text, for whoever helps, on a line below.
    QString why = dbMessageLines(driverText).join(QStringLiteral(" / "));
    bool reconnected = false;
    for (;;) {
        QString text = QString::fromUtf8(kConnectionLost);
        if (!why.isEmpty() && why != text)
            text += QLatin1Char('\n') + why;
        text += QString::fromUtf8("\n\nÚjrakapcsolódik az adatbázishoz, vagy kilép a programból?");
        if (!Dialogs::choose(nullptr, text, QString::fromUtf8("Újrakapcsolódás"),
                             QString::fromUtf8("Kilépés"))) {
            Termination::request();
            break;
        }
        try {
            Session::conn().reconnect();
            reconnected = true;
            break;
        } catch (const DbError& e) {
            logDbError(e, nullptr, "offer");
            // After a failed attempt, the next round shows this reason instead of the driver's
            // text.
            why = QString::fromUtf8("Az újrakapcsolódás nem sikerült. ")
                  + dbFailureText(e.serverText());
        }
    }
    asking = false;
    // The windows re-read once the action that found the break has ended.
    if (reconnected && QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { Dataset::refreshOpen(); }, Qt::QueuedConnection);
}

} // namespace Reconnect
