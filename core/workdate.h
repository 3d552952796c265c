#pragma once

#include <QDate>
#include <QDateTime>

// "Today" for the whole program; tests set it so year and period defaults are repeatable.
namespace WorkDate {
QDate today();
QDateTime now();
void setToday(const QDate& d); // an invalid date returns to the system clock
} // namespace WorkDate
