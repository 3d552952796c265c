/*
 * Keeps one date that, while valid, stands in for the system date in today() and now(); setToday
 * sets or clears it.
 */
#include "core/workdate.h"

namespace {
QDate& fixed()
{
    static QDate d;
    return d;
}
} // namespace

namespace WorkDate {
QDate today()
{
    return fixed().isValid() ? fixed() : QDate::currentDate();
}
QDateTime now()
{
    return fixed().isValid() ? QDateTime(fixed(), QTime::currentTime()) : QDateTime::currentDateTime();
}
void setToday(const QDate& d)
{
    fixed() = d;
}
} // namespace WorkDate
