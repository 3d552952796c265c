/*
 * Compares text output with reference files kept under the tests' source folder, and turns page
 * dumps into readable rows. compareGolden either rewrites the reference or reads it, reporting the
 * first difference through firstDifference and QVERIFY2. pageLines groups a dump's text items by y
 * and orders each group by x, and pageLineOf picks the row holding a given cell.
 */
#include "tests/support/golden.h"

#include "tests/support/listcompare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

QString testsSourceDir()
{
    // ZB_TESTS_SOURCE_DIR is a macro fixed when the tests are built.
    return QStringLiteral(ZB_TESTS_SOURCE_DIR);
}

QString goldenPath(const QString& area, const QString& name)
{
    // For example, area "reports" and name "balance" give <source>/reports/golden/balance.txt.
    return testsSourceDir() + QLatin1Char('/') + area +
           QStringLiteral("/golden/") + name + QStringLiteral(".txt");
}

void compareGolden(const QString& actual, const QString& area, const QString& name)
{
    const QString path = goldenPath(area, name);
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so only a
    // non-zero integer rewrites the reference.
    if (qEnvironmentVariableIntValue("ZB_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // In update mode no comparison is made, so the check passes once the file is written.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(actual.toUtf8());
        return;
    }
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(QStringLiteral("no reference ") + path));
    // Both sides are split on "\n", so a trailing newline in the file gives a final empty line
    // that actual must also end with.
    const QStringList want = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    const QString diff = firstDifference(got, want);
    QVERIFY2(diff.isEmpty(), qPrintable(name + QLatin1Char(' ') + diff));
}

QStringList pageLines(const QString& dump)
{
    QStringList out;
    // QMap keeps its keys sorted, so rows come out top to bottom and the cells of a row left to
    // right.
    QMap<double, QMap<double, QString>> row; // y -> x -> text
    auto flush = [&] {
        for (const auto& cells : row)
            out << QStringList(cells.values()).join(QStringLiteral(" | "));
        row.clear();
    };
    for (const QString& l : dump.split(QLatin1Char('\n'))) {
        // A page header flushes the rows gathered so far, so rows of different pages never merge
        // even at an equal y.
        if (l.startsWith(QLatin1String("--- page"))) {
            flush();
            continue;
        }
        if (!l.startsWith(QLatin1String("T ")))
            continue;
        const QString pos = l.section(QLatin1Char(' '), 1, 1);
        // The text is whatever follows the first quote, with the last character dropped; e.g. T
        // 10,20 f "Total" gives Total.
        const QString text = l.mid(l.indexOf(QLatin1Char('"')) + 1).chopped(1);
        if (text.isEmpty())
            continue;
        // The outer key is y (the second coordinate) and the inner key is x; a later item at the
        // same position replaces the earlier one.
        row[pos.section(QLatin1Char(','), 1, 1).toDouble()][pos.section(QLatin1Char(','), 0, 0)
                                                                .toDouble()] = text;
    }
    flush();
    return out;
}

QStringList pageLineOf(const QString& dump, const QString& text)
{
    // The first matching row from the top is returned.
    for (const QString& line : pageLines(dump)) {
        const QStringList cells = line.split(QStringLiteral(" | "));
        if (cells.contains(text))
            return cells;
    }
    return {};
}
