/*
 * Shows the open dialog through the dialog service after turning the callers' pipe-separated
 * filter into the desktop dialog's form; a chosen path lands in FileName.
 */
#include "core/controls/agopendialog.h"

#include "core/dialogs.h"

#include <QStringList>

bool TAgOpenDialog::Execute(QWidget* parent)
{
    const QString name = Dialogs::getOpenFileName(parent, Title, InitialDir, toQtFilter(Filter));
    // An empty name means the user cancelled, and FileName then keeps its earlier value.
    if (name.isEmpty())
        return false;
    FileName = name;
    return true;
}

QString TAgOpenDialog::toQtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Reads title and pattern pairs; an odd trailing title is dropped, so "A|*.a|B" gives "A
    // (*.a)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString title = parts[i];
        const int paren = title.indexOf(QLatin1Char('('));
        if (paren >= 0)
            title = title.left(paren);
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << title.trimmed() + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}
