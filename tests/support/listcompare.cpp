/*
 * Describes where two line lists first differ and reports it as a QtTest failure. firstDifference
 * walks both lists up to the longer length; at the first unequal line it splits both lines on "|"
 * to name the first differing field. compareLines adds the expression text and the full got list
 * to that description and fails through QTest::qFail.
 */
#include "tests/support/listcompare.h"

#include <algorithm>

QString firstDifference(const QStringList& got, const QStringList& want)
{
    const auto shown = [](const QStringList& l, qsizetype i) {
        // A line past the end of a list is shown as "(no such line)", so a difference in length
        // reads like any other mismatch.
        return i < l.size() ? QLatin1Char('"') + l[i] + QLatin1Char('"')
                            : QStringLiteral("(no such line)");
    };
    for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i) {
        if (i < got.size() && i < want.size() && got[i] == want[i])
            continue;
        QString at = QStringLiteral("line %1").arg(i + 1);
        // Fields are compared only when both lines exist, and value() gives empty text for a
        // missing field; e.g. "a|1|x" against "a|2|x" reports field 2: got "1", want "2".
        if (i < got.size() && i < want.size()) {
            const QStringList g = got[i].split(QLatin1Char('|'));
            const QStringList w = want[i].split(QLatin1Char('|'));
            for (qsizetype f = 0; f < std::max(g.size(), w.size()); ++f)
                if (g.value(f) != w.value(f)) {
                    at += QStringLiteral(", field %1: got \"%2\", want \"%3\"")
                              .arg(f + 1)
                              .arg(g.value(f), w.value(f));
                    break;
                }
        }
        return at + QStringLiteral("\n  got  ") + shown(got, i) + QStringLiteral("\n  want ") +
               shown(want, i);
    }
    return QString();
}

bool compareLines(const QStringList& got, const QStringList& want, const char* gotText,
                  const char* file, int line)
{
    const QString diff = firstDifference(got, want);
    if (diff.isEmpty())
        return true;
    const QString message = QString::fromUtf8(gotText) + QStringLiteral(" differs at ") + diff +
                            QStringLiteral("\n  all got:\n    ") +
                            got.join(QStringLiteral("\n    "));
    // The failure is recorded at the caller's file and line; ZB_COMPARE_LINES then returns from
    // the test function.
    QTest::qFail(qPrintable(message), file, line);
    return false;
}
