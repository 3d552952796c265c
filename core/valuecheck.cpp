#include "core/valuecheck.h"

#include <QLocale>

#include <cmath>

namespace ValueCheck
{

bool keepsDecimals(double value, int decimals)
{
    // The value written with the field's decimals must read back as the same number.
    const int d = std::max(decimals, 0);
    return QLocale::c().toDouble(QString::number(value, 'f', d)) == value;
}

QString problem(double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("nem szám");
    if (std::fabs(value) >= kLimit)
        return QStringLiteral("túl nagy szám, legfeljebb 12 egészjegy adható meg");
    // A double keeps 15 decimal digits; the 16th of a large reading would be lost.
    if (QLocale::c().toDouble(QString::number(value, 'g', kDigits)) != value)
        return QStringLiteral("legfeljebb %1 értékes jegy adható meg").arg(kDigits);
    if (!keepsDecimals(value, decimals))
        return decimals <= 0 ? QStringLiteral("csak egész szám adható meg")
                             : QStringLiteral("legfeljebb %1 tizedesjegy adható meg").arg(decimals);
    return {};
}

QString problemInColumn(double value, int decimals, double most)
{
    const QString p = problem(value, decimals);
    if (!p.isEmpty() || std::fabs(value) <= most)
        return p;
    QString digits = QString::number(most, 'f', 0);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return QStringLiteral("túl nagy szám, legfeljebb %1 adható meg").arg(digits);
}

} // namespace ValueCheck
