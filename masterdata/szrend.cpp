/*
 * Classes an account number by its first character: "461" is Balance, "52" Profit, an empty number
 * or "0" None.
 */
#include "masterdata/szrend.h"

namespace Szrend {

AccountClass accountClass(const QString& fkv)
{
    if (fkv.isEmpty())
        return AccountClass::None;
    const QChar c = fkv.at(0);
    if (c >= QLatin1Char('1') && c <= QLatin1Char('4'))
        return AccountClass::Balance;
    if (c >= QLatin1Char('5') && c <= QLatin1Char('9'))
        return AccountClass::Profit;
    return AccountClass::None;
}

} // namespace Szrend
