/*
 * Tests the string helpers, the Hungarian number-to-words functions, four rounding rules and the
 * grid incremental search. Each table-driven slot takes its rows from the `_data` slot of the same
 * name. QtTest calls `initTestCase` once and `init` before every test, so the dialog log that the
 * search tests inspect holds only the current test's messages. The search tests build a fresh
 * three-row dataset each time and feed keys one at a time, as a user would type them.
 */
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/utils.h"
#include "tests/support/testdb.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace
{
// A list of three people with a text and a date column, held in memory.
RowSet people()
{
    // Row order matters to the search tests: row 0 has the earliest date, and rows 1 and 2 differ
    // only in the case of their "Ki"/"ki" prefix.
    RowSet rs;
    rs.fields = {QStringLiteral("NEV"), QStringLiteral("DATUM")};
    rs.rows = {{QStringLiteral("Ács Béla"), QDate(2007, 1, 5)},
               {QStringLiteral("Kiss Anna"), QDate(2008, 3, 12)},
               {QStringLiteral("kis Péter"), QDate(2008, 3, 20)}};
    return rs;
}

// Each character is a separate call, so the edit's text builds up over the calls and carries over
// between calls on the same edit.
void type(Dataset& ds, const QString& field, const QString& keys, QLineEdit* edit)
{
    for (QChar c : keys)
        GridIncrementalSearch(ds, field, c, edit);
}
} // namespace

class TstUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("oldPart");
        QTest::addColumn<QString>("newPart");
        QTest::addColumn<QString>("expected");
        // Matches are taken from left to right without overlap: "aa" is replaced once, and the
        // last "a" is left as it is.
        QTest::newRow("no overlap") << "aaa"
                                    << "aa"
                                    << "b"
                                    << "ba";
        // Inserted text is not searched again, so each of the three "a" becomes "aa", which gives
        // six.
        QTest::newRow("replaced text not searched again") << "aaa"
                                                          << "a"
                                                          << "aa"
                                                          << "aaaaaa";
        // An empty search part leaves the text unchanged.
        QTest::newRow("empty old part") << "abc"
                                        << ""
                                        << "x"
                                        << "abc";
        QTest::newRow("empty new part deletes") << "2008.00.01"
                                                << ".00"
                                                << "."
                                                << "2008..01";
        QTest::newRow("not found") << "abc"
                                   << "d"
                                   << "x"
                                   << "abc";
        // The search part may contain spaces and spans several words of a statement.
        QTest::newRow("trigger header")
            << "CREATE TRIGGER BESZLAF_AU FOR BESZLAF ACTIVE AFTER UPDATE AS BEGIN END"
            << "BESZLAF_AU FOR BESZLAF ACTIVE AFTER UPDATE"
            << "BESZLAF_BI FOR BESZLAF ACTIVE AFTER INSERT"
            << "CREATE TRIGGER BESZLAF_BI FOR BESZLAF ACTIVE AFTER INSERT AS BEGIN END";
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, oldPart);
        QFETCH(QString, newPart);
        QFETCH(QString, expected);
        QCOMPARE(ReplaceAll(text, oldPart, newPart), expected);
    }

    void fillPadTrim()
    {
        QCOMPARE(FillChars(QLatin1Char('x'), 3), QStringLiteral("xxx"));
        QCOMPARE(FillChars(QLatin1Char('x'), 0), QString());
        // A negative count gives an empty string, the same as zero.
        QCOMPARE(FillChars(QLatin1Char('x'), -2), QString());
        QCOMPARE(PadLeft(QLatin1Char('0'), QStringLiteral("7"), 2), QStringLiteral("07"));
        // PadLeft only pads and never truncates, so "123" stays longer than the width of 2.
        QCOMPARE(PadLeft(QLatin1Char('0'), QStringLiteral("123"), 2), QStringLiteral("123"));
        QCOMPARE(PadLeft(QLatin1Char(' '), QString(), 3), QStringLiteral("   "));
        // Only blanks go; a tab stays.
        QCOMPARE(TrimLeftSpaces(QStringLiteral("  \ta ")), QStringLiteral("\ta "));
        QCOMPARE(TrimRightSpaces(QStringLiteral(" a\t  ")), QStringLiteral(" a\t"));
        QCOMPARE(TrimSpaces(QStringLiteral("  a b  ")), QStringLiteral("a b"));
        QCOMPARE(TrimSpaces(QStringLiteral("    ")), QString());
    }

    void hundredsInWords_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("words");
        // Zero gives an empty string, which the amount tests rely on when a whole group of three
        // digits is 0.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("2") << 2 << "kettő";
        QTest::newRow("10") << 10 << "tíz";
        QTest::newRow("12") << 12 << "tizenkettő";
        QTest::newRow("20") << 20 << "húsz";
        QTest::newRow("21") << 21 << "huszonegy";
        QTest::newRow("35") << 35 << "harmincöt";
        // Hundreds always carry a multiplier, so 100 is "egyszáz" and 200 uses "kettő".
        QTest::newRow("100") << 100 << "egyszáz";
        QTest::newRow("110") << 110 << "egyszáztíz";
        QTest::newRow("111") << 111 << "egyszáztizenegy";
        QTest::newRow("200") << 200 << "kettőszáz";
        QTest::newRow("305") << 305 << "háromszázöt";
        QTest::newRow("990") << 990 << "kilencszázkilencven";
        QTest::newRow("999") << 999 << "kilencszázkilencvenkilenc";
    }
    void hundredsInWords()
    {
        QFETCH(int, n);
        QFETCH(QString, words);
        QCOMPARE(HundredsInWords(n), words);
    }

    void amountInWords_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        // An exact thousand gets no hyphen, but at 2500 the thousands and the remainder are joined
        // with "-".
        QTest::newRow("1000") << 1000.0 << "egyezer";
        QTest::newRow("2500") << 2500.0 << "kettőezer-ötszáz";
        QTest::newRow("1234567") << 1234567.0
                                 << "egymillió-kettőszázharmincnégyezer-ötszázhatvanhét";
        // The thousands group is 0 here, so it is left out and "egymillió" joins "öt" directly.
        QTest::newRow("1000005") << 1000005.0 << "egymillió-öt";
        // The fraction is dropped, not rounded: 1999.99 is read as 1999.
        QTest::newRow("fraction ignored") << 1999.99 << "egyezer-kilencszázkilencvenkilenc";
        QTest::newRow("milliárd") << 2000001000.0 << "kettőmilliárd-egyezer";
        QTest::newRow("21") << 21.0 << "huszonegy";
        // Any amount below 1, including 0.5, 0 and negatives, gives an empty string.
        QTest::newRow("half") << 0.5 << "";
        QTest::newRow("zero") << 0.0 << "";
        QTest::newRow("negative") << -1500.0 << "";
    }
    void amountInWords()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(AmountInWords(amount), words);
    }

    void roundTo_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // With positive `d`, an exact half goes away from zero: 0.125 becomes 0.13.
        QTest::newRow("2: exact half away from zero") << 2 << 0.125 << 0.13;
        // The double closest to 1.005 lies slightly below it, so the result rounds down to 1.0.
        QTest::newRow("2: 1.005 is just below the half") << 2 << 1.005 << 1.0;
        QTest::newRow("2: negative half") << 2 << -0.125 << -0.13;
        QTest::newRow("1") << 1 << 2.25 << 2.3;
        // With `d` = 0, halves still go away from zero (2.5 becomes 3, -2.5 becomes -3), unlike
        // the negative-`d` rows below.
        QTest::newRow("0: 2.5") << 0 << 2.5 << 3.0;
        QTest::newRow("0: 3.5") << 0 << 3.5 << 4.0;
        QTest::newRow("0: -2.5") << 0 << -2.5 << -3.0;
        QTest::newRow("0: -0.4") << 0 << -0.4 << 0.0;
        // With negative `d`, rounding is to 10^-d and a half goes to the even digit: 25 becomes 20
        // and 35 becomes 40.
        QTest::newRow("-1: 25 to even") << -1 << 25.0 << 20.0;
        QTest::newRow("-1: 35 to even") << -1 << 35.0 << 40.0;
        QTest::newRow("-1: -25") << -1 << -25.0 << -20.0;
        QTest::newRow("-2: 250") << -2 << 250.0 << 200.0;
        QTest::newRow("-2: 350") << -2 << 350.0 << 400.0;
        // 251 is above the half of 200..300, so it rounds up to 300 and the even rule does not
        // apply.
        QTest::newRow("-2: 251") << -2 << 251.0 << 300.0;
        QTest::newRow("-3: 2500") << -3 << 2500.0 << 2000.0;
        // 15000 is 1.5 units of 10^4, and the even neighbour is 2, so the result is 20000.
        QTest::newRow("-4: 15000") << -4 << 15000.0 << 20000.0;
        QTest::newRow("-5: 1234567") << -5 << 1234567.0 << 1200000.0;
        // -7 gives the same result as -5 here: 1234567 becomes 1200000, not 0.
        QTest::newRow("-7 as -5") << -7 << 1234567.0 << 1200000.0;
    }
    void roundTo()
    {
        QFETCH(int, d);
        QFETCH(double, value);
        QFETCH(double, expected);
        const double r = RoundTo(d, value);
        QCOMPARE(r, expected);
        // -0.0 compares equal to 0.0, so the sign bit is checked on its own; the -0.4 row would
        // otherwise pass with a negative zero.
        QVERIFY(!std::signbit(r) || expected < 0); // never a negative zero
    }

    void roundForint_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // 1005 * 27 % is about 271.35, which rounds down to 271.
        QTest::newRow("VAT of 1005 at 27%") << 1005 * 27 * 0.01 << 271.0;
        // Forint rounding sends halves to the even neighbour, in both directions: 12.5 becomes 12
        // and 13.5 becomes 14.
        QTest::newRow("12.5 down to even") << 12.5 << 12.0;
        QTest::newRow("13.5 up to even") << 13.5 << 14.0;
        QTest::newRow("-12.5 storno half") << -12.5 << -12.0;
        QTest::newRow("-13.5 storno half") << -13.5 << -14.0;
        // -0.5 goes to the even neighbour 0, and the sign check below requires that zero to be
        // positive.
        QTest::newRow("-0.5 no negative zero") << -0.5 << 0.0;
        QTest::newRow("3 x 1250.5 kept") << 3751.5 << 3752.0;
        QTest::newRow("below half") << 3751.49 << 3751.0;
    }
    void roundForint()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        const double r = RoundForint(value);
        QCOMPARE(r, expected);
        QVERIFY(!std::signbit(r) || expected < 0);
    }

    void roundToFive_data()
    {
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("expected");
        // The expected results round to the nearest multiple of 5: a last digit of 1 or 2 goes
        // down, 3 to 7 goes to 5, and 8 or 9 goes up. Negative amounts mirror this (-3 becomes -5,
        // -8 becomes -10).
        const int cases[][2] = {{0, 0},       {5, 5},    {10, 10},     {1, 0},       {2, 0},
                                {3, 5},       {4, 5},    {6, 5},       {7, 5},       {8, 10},
                                {18, 20},     {99, 100}, {1231, 1230}, {1233, 1235}, {1237, 1235},
                                {1238, 1240}, {-3, -5},  {-8, -10},    {-15, -15}};
        for (const auto& c : cases)
            QTest::newRow(qPrintable(QString::number(c[0]))) << c[0] << c[1];
    }
    void roundToFive()
    {
        QFETCH(int, amount);
        QFETCH(int, expected);
        QCOMPARE(RoundToFive(amount), expected);
    }

    void searchTextColumnIsCaseSensitivePrefix()
    {
        Dataset ds;
        ds.setRows(people());
        QLineEdit edit;
        // The edit starts hidden, so the check below shows that typing reveals it.
        edit.hide();
        type(ds, QStringLiteral("NEV"), QStringLiteral("Ki"), &edit);
        QVERIFY(!edit.isHidden());
        QCOMPARE(edit.text(), QStringLiteral("Ki"));
        // Because the search is case-sensitive, "Ki" lands on "Kiss Anna" and not on "kis Péter".
        QCOMPARE(ds.value(QStringLiteral("NEV")).toString(), QStringLiteral("Kiss Anna"));

        // Backspace to empty: back to the first row.
        type(ds, QStringLiteral("NEV"), QStringLiteral("\b\b"), &edit);
        QCOMPARE(edit.text(), QString());
        // An empty search text moves back to the first row.
        QCOMPARE(ds.currentRow(), 0);

        type(ds, QStringLiteral("NEV"), QStringLiteral("kis"), &edit);
        // The lower-case "kis" matches only row 2.
        QCOMPARE(ds.currentRow(), 2);
        // Lower-case accented letters are collected, upper-case ones are not; nothing matches,
        // so the dataset stays.
        type(ds, QStringLiteral("NEV"), QStringLiteral("ÉőX?"), &edit);
        QCOMPARE(edit.text(), QStringLiteral("kisőX"));
        QCOMPARE(ds.currentRow(), 2);
        // In a text column, refused keys and failed matches open no dialog.
        QVERIFY(Dialogs::shown().isEmpty());
    }

    void searchDateColumn()
    {
        Dataset ds;
        ds.setRows(people());
        QLineEdit edit;
        const QString f = QStringLiteral("DATUM");
        type(ds, f, QStringLiteral("2008"), &edit);
        // After four year digits a dot is added at once.
        QCOMPARE(edit.text(), QStringLiteral("2008."));
        // Backspace removes the dot and it comes back at once.
        type(ds, f, QStringLiteral("\b"), &edit);
        QCOMPARE(edit.text(), QStringLiteral("2008."));

        type(ds, f, QStringLiteral("x"), &edit);
        QCOMPARE(edit.text(), QStringLiteral("2008."));
        // In a date column a plain letter is refused: the text stays and an info message is shown.
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("info: Betű nem értelmezhető egy dátum keresésében. "
                                "Formája : éééé.hh.nn"));

        type(ds, f, QStringLiteral("0320"), &edit);
        // The month digits also get a trailing dot, so "0320" completes the date "2008.03.20",
        // which matches row 2.
        QCOMPARE(edit.text(), QStringLiteral("2008.03.20"));
        QCOMPARE(ds.currentRow(), 2);

        // Complete: a further digit is refused and the same search runs again.
        ds.first();
        type(ds, f, QStringLiteral("1"), &edit);
        QCOMPARE(edit.text(), QStringLiteral("2008.03.20"));
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("info: A Dátum megadásának formája: éééé.hh.nn"));
        QCOMPARE(ds.currentRow(), 2);

        // An accented letter is appended even in a date column.
        edit.clear();
        type(ds, f, QStringLiteral("é"), &edit);
        QCOMPARE(edit.text(), QStringLiteral("é"));
    }

    void searchInvalidDateKeepsText()
    {
        Dataset ds;
        ds.setRows(people());
        QLineEdit edit;
        // "13" and "45" form no valid date. The typed text is still kept, an error is shown, and
        // the cursor stays on row 0.
        type(ds, QStringLiteral("DATUM"), QStringLiteral("20081345"), &edit);
        QCOMPARE(edit.text(), QStringLiteral("2008.13.45"));
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("error: ")));
        QCOMPARE(ds.currentRow(), 0);
    }

    void searchOnPlainTableUsesCurrentColumn()
    {
        Dataset ds;
        ds.setRows(people());
        QTableView view;
        view.setModel(ds.model());
        QLineEdit edit;
        // GridIncrementalSearch2 searches the view's current column, so choosing the DATUM cell
        // selects the date rules.
        view.setCurrentIndex(ds.model()->index(0, ds.model()->columnOf(QStringLiteral("DATUM"))));
        for (QChar c : QStringLiteral("20070105"))
            GridIncrementalSearch2(&view, c, &edit);
        QCOMPARE(edit.text(), QStringLiteral("2007.01.05"));
        QCOMPARE(ds.currentRow(), 0);

        edit.clear();
        view.setCurrentIndex(ds.model()->index(0, ds.model()->columnOf(QStringLiteral("NEV"))));
        // With the NEV column current, "K" lands on row 1, "Kiss Anna", the first name starting
        // with upper-case K.
        GridIncrementalSearch2(&view, QLatin1Char('K'), &edit);
        QCOMPARE(ds.value(QStringLiteral("NEV")).toString(), QStringLiteral("Kiss Anna"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstUtils)
#include "tst_utils.moc"
