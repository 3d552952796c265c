#pragma once

#include <QDate>

// The day number 0, 1899.12.30, stands for an empty date in stored dates and date fields.
inline QDate emptyDate()
{
    return QDate(1899, 12, 30);
}

// A stored date that says nothing: null or the day number 0.
inline bool isEmptyDate(const QDate& d)
{
    return !d.isValid() || d == emptyDate();
}
