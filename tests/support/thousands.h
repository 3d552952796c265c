#pragma once

#include <QLocale>
#include <QString>

// "1 500 Ft" with the locale's thousands separator between the digits, as the program writes
// whole-forint amounts.
inline QString thousands(const QString& text)
{
    QString out = text;
    for (qsizetype i = 1; i + 1 < out.size(); ++i)
        if (out[i] == QLatin1Char(' ') && out[i - 1].isDigit() && out[i + 1].isDigit())
            out.replace(i, 1, QLocale().groupSeparator());
    return out;
}
