#pragma once

#include <QString>
#include <QStringList>

// The texts of a prepared report's dump that stand on the line of the first item reading
// `anchor`, left to right as they were placed (empty when no item reads it).
QStringList pageLineOf(const QString& dump, const QString& anchor);
