/*
 * Picks a printed row out of a page dump by an anchor text. It first finds the y of the first text
 * item equal to the anchor, then gathers, in dump order, every text item with that same y text.
 */
#include "tests/support/pageline.h"

#include <QRegularExpression>

QStringList pageLineOf(const QString& dump, const QString& anchor)
{
    // Captures the y after the comma and the quoted text; e.g. T 12.5,40 f "Sum" gives y 40 and
    // Sum.
    static const QRegularExpression item(QStringLiteral("^T [0-9.]+,([0-9.]+) [^\"]*\"(.*)\"$"));
    const QStringList lines = dump.split(QLatin1Char('\n'));
    QString y;
    for (const QString& l : lines) {
        const auto m = item.match(l);
        if (m.hasMatch() && m.captured(2) == anchor) {
            y = m.captured(1);
            break;
        }
    }
    QStringList out;
    for (const QString& l : lines) {
        const auto m = item.match(l);
        // y is matched as text, so 40 and 40.0 count as different rows. When no item equals the
        // anchor, the result is empty.
        if (m.hasMatch() && !y.isEmpty() && m.captured(1) == y)
            out << m.captured(2);
    }
    return out;
}
