#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

// QCOMPARE of two string lists of unequal length says only "different sizes". These name the
// first line that differs, the first of its "|"-separated fields that differs (counted from 1)
// and both texts, so a failing check of printed figures shows the column and both amounts.

// Empty when the lists are equal.
QString firstDifference(const QStringList& got, const QStringList& want);

// A failure at `file`:`line` naming the difference and listing `got` in full; false then.
bool compareLines(const QStringList& got, const QStringList& want, const char* gotText,
                  const char* file, int line);

#define ZB_COMPARE_LINES(got, want)                                                                \
    do {                                                                                           \
        if (!compareLines((got), (want), #got, __FILE__, __LINE__))                                \
            return;                                                                                \
    } while (false)
