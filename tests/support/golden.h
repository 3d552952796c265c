#pragma once

#include <QString>
#include <QStringList>

// Golden files of the page dumps and lists: tests/<area>/golden/<name>.txt. With
// ZB_UPDATE_GOLDEN=1 the reference is rewritten from `actual` (review it by eye); otherwise
// they are compared line by line (QtTest failures name the first differing line).
// The tests' source folder (tests/), for fixtures kept beside them.
QString testsSourceDir();
QString goldenPath(const QString& area, const QString& name);
void compareGolden(const QString& actual, const QString& area, const QString& name);

// The texts of a page dump, one line per printed row (items of one height joined by " | ").
QStringList pageLines(const QString& dump);
// The cells of the printed row that holds a cell reading `text` (empty when none does).
QStringList pageLineOf(const QString& dump, const QString& text);
