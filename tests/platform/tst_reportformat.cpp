/*
 * Table-driven checks of NumberFormat. Each `_data` slot builds named rows of an input, a mask or
 * kind, and the expected text, and QTest then runs the matching slot once per row, fetching that
 * row and comparing NumberFormat's output with it. The rows cover formatFloat masks (blank
 * grouping, decimal comma, semicolon-separated sections, literals), the per-kind formats and the
 * forint masks derived from them, text-to-number parsing with its ok flag, and formatValue on
 * ints, texts, dates and a null variant. The slots share no state, so rows and slots can run in
 * any order.
 */
#include "platform/report/numberformat.h"

#include <QDateTime>
#include <QTest>

class TstReportFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A leading "," turns on grouping with a blank. A "." in the mask marks decimals, which are
    // printed with a comma. Sections separated by ";" are positive, negative and zero. An empty
    // negative section falls back to the positive one with a minus sign, and an empty zero section
    // prints nothing.
    void masks_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Amounts of the lists: grouping with a blank, decimal comma.
        QTest::newRow("forint") << ",0 Ft" << 1234567.0 << "1 234 567 Ft";
        QTest::newRow("forint zero") << ",0 Ft" << 0.0 << "0 Ft";
        // Halves round away from zero: 1234.5 becomes 1235, and -1234.5 (next row) becomes -1235.
        QTest::newRow("forint half up") << ",0 Ft" << 1234.5 << "1 235 Ft";
        QTest::newRow("forint negative") << ",0 Ft" << -1234.5 << "-1 235 Ft";
        QTest::newRow("two decimals") << ",0.00" << 1234.5 << "1 234,50";
        // 2.675 is stored in binary slightly below 2.675, yet the expected text rounds up to 2,68.
        QTest::newRow("decimal rounding") << ",0.00" << 2.675 << "2,68";
        QTest::newRow("small negative") << ",0.00" << -0.5 << "-0,50";
        QTest::newRow("hash zero blank") << ",#" << 0.0 << "";
        QTest::newRow("hash grouped") << ",#" << 1234.0 << "1 234";
        QTest::newRow("hash million") << ",#" << -1000000.0 << "-1 000 000";
        // 0.4 rounds to 0 under "#", which has no mandatory digit, so nothing is printed.
        QTest::newRow("hash rounds away") << ",#" << 0.4 << "";
        QTest::newRow("three sections zero") << "#,##0.00;; " << 0.0 << " ";
        QTest::newRow("three sections negative") << "#,##0.00;; " << -5.0 << "-5,00";
        QTest::newRow("three sections positive") << "#,##0.00;; " << 98765.432 << "98 765,43";
        QTest::newRow("empty zero section") << ",0.00;;" << 0.0 << "";
        // -0.004 rounds to zero at two decimals, so the empty zero section applies instead of
        // "-0,00".
        QTest::newRow("empty zero after rounding") << ",0.00;;" << -0.004 << "";
        QTest::newRow("empty zero section value") << ",0.00;;" << 12.0 << "12,00";
        // A negative section written with brackets supplies its own sign, so no minus is added.
        QTest::newRow("negative section") << "0.00;(0.00)" << -3.5 << "(3,50)";
        // With no integer digit in the mask, 0.5 loses its leading zero, while 12.5 still shows
        // its integer part.
        QTest::newRow("no integer digit") << ".00" << 0.5 << ",50";
        QTest::newRow("no integer place") << ".00" << 12.5 << "12,50";
        QTest::newRow("four decimals") << "#.0000" << 1.5 << "1,5000";
        QTest::newRow("four decimals zero") << "#.0000" << 0.0 << ",0000";
        QTest::newRow("row number") << "00000;; " << 1.0 << "00001";
        QTest::newRow("row number zero") << "00000;; " << 0.0 << " ";
        QTest::newRow("quoted literal") << "00\".\"" << 3.0 << "03.";
        QTest::newRow("blank groups") << "# ### ##0 Ft" << 1234567.0 << "1 234 567 Ft";
        // The "%" is a literal here: 12.345 is not multiplied by 100, only rounded to 12,35.
        QTest::newRow("percent literal") << ",0.00%" << 12.345 << "12,35%";
        QTest::newRow("optional decimals") << "0.##" << 5.0 << "5";
        QTest::newRow("optional decimals used") << "0.##" << 5.1 << "5,1";
        QTest::newRow("plain") << "0" << 1234.0 << "1234";
        // A twelve-digit value keeps every digit and prints without an exponent.
        QTest::newRow("large") << ",0" << 123456789012.0 << "123 456 789 012";
    }
    void masks()
    {
        QFETCH(QString, mask);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberFormat::formatFloat(mask, value), text);
    }

    // One format per kind of value, shared by dialogs, grids and reports.
    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("forint");
        using K = NumberFormat::Kind;
        // Amount always has two decimals. Quantity shows at least two and up to four, so 1234.5678
        // keeps four and 50.125 three, and 0.00005 rounds up to 0,0001. WholeForint has none, and
        // Percent puts a blank before "%".
        QTest::newRow("amount grouped") << int(K::Amount) << 6000.0 << "6 000,00"
                                        << "6 000,00 Ft";
        QTest::newRow("amount rounds half up") << int(K::Amount) << 6063.375 << "6 063,38"
                                               << "6 063,38 Ft";
        QTest::newRow("amount negative") << int(K::Amount) << -1234567.5 << "-1 234 567,50"
                                         << "-1 234 567,50 Ft";
        QTest::newRow("amount zero") << int(K::Amount) << 0.0 << "0,00"
                                     << "0,00 Ft";
        QTest::newRow("quantity whole") << int(K::Quantity) << 100.0 << "100,00"
                                        << "100,00 Ft";
        QTest::newRow("quantity stored decimals") << int(K::Quantity) << 1234.5678 << "1 234,5678"
                                                  << "1 234,5678 Ft";
        QTest::newRow("quantity trailing zeros") << int(K::Quantity) << 50.125 << "50,125"
                                                 << "50,125 Ft";
        QTest::newRow("quantity beyond four decimals") << int(K::Quantity) << 0.00005 << "0,0001"
                                                       << "0,0001 Ft";
        QTest::newRow("quantity negative") << int(K::Quantity) << -50.0 << "-50,00"
                                           << "-50,00 Ft";
        QTest::newRow("whole forint") << int(K::WholeForint) << 12345.5 << "12 346"
                                      << "12 346 Ft";
        QTest::newRow("whole forint zero") << int(K::WholeForint) << 0.0 << "0"
                                           << "0 Ft";
        // Percent has no forint text; the empty column makes the slot skip the forint check at
        // 446.
        QTest::newRow("percent") << int(K::Percent) << 12.345 << "12,35 %" << QString();
    }
    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, forint);
        // The kind travels through the table as int and is cast back here.
        const auto k = NumberFormat::Kind(kind);
        QCOMPARE(NumberFormat::format(k, value), text);
        // forintMask(k) is a formatFloat mask that prints the kind's text followed by " Ft".
        if (!forint.isEmpty())
            QCOMPARE(NumberFormat::formatFloat(NumberFormat::forintMask(k), value), forint);
    }

    // Typed or pasted numbers: with or without separators, decimal comma or point.
    void parseNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        // Blanks, no-break spaces (U+00A0) and narrow no-break spaces (U+202F) are all accepted as
        // group separators. Either a comma or a point is accepted as the decimal mark, but not
        // both. Every rejected text returns 0.0.
        QTest::newRow("plain") << "6000" << true << 6000.0;
        QTest::newRow("blank groups") << "6 000,50" << true << 6000.5;
        QTest::newRow("no-break groups") << "1\u00a0234\u00a0567,25" << true << 1234567.25;
        QTest::newRow("narrow no-break") << "1\u202f234" << true << 1234.0;
        QTest::newRow("decimal point") << "12.5" << true << 12.5;
        QTest::newRow("negative") << "-1 234,5" << true << -1234.5;
        QTest::newRow("trailing comma") << "123456," << true << 123456.0;
        QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
        QTest::newRow("two commas") << "1,234,5" << false << 0.0;
        QTest::newRow("comma and point") << "1.234,5" << false << 0.0;
        QTest::newRow("minus inside") << "12-3" << false << 0.0;
        QTest::newRow("letters") << "12a" << false << 0.0;
        // Whitespace alone is rejected as a number.
        QTest::newRow("empty") << "  " << false << 0.0;
    }
    void parseNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // The flag starts as the opposite of the expected result, so the check fails if
        // parseNumber never writes it.
        bool parsed = !ok;
        QCOMPARE(NumberFormat::parseNumber(text, &parsed), value);
        QCOMPARE(parsed, ok);
    }

    void valuesOfOtherTypes_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        // Integer variants format like doubles: 1500 gets grouping and the literal " Ft".
        QTest::newRow("int") << QVariant(1500) << ",0 Ft" << "1 500 Ft";
        QTest::newRow("longlong") << QVariant(qlonglong(-20)) << "#,##0.00;; " << "-20,00";
        // A text of digits is laid into the mask's digit places in order, so "202403" under
        // "0000.00." reads "2024.03.".
        QTest::newRow("month text") << QVariant(QStringLiteral("202403")) << "0000.00." << "2024.03.";
        QTest::newRow("account text") << QVariant(QStringLiteral("117730161111111800000000"))
                                      << "00000000-00000000-########;0;_"
                                      << "11773016-11111118-00000000";
        QTest::newRow("tax number") << QVariant(QStringLiteral("12345678213"))
                                    << "00000000-0-00;0;_" << "12345678-2-13";
        // A date takes either a letter mask or a "#" mask, and both give the dotted year-month-day
        // order.
        QTest::newRow("date mask") << QVariant(QDate(2024, 3, 5)) << "yyyy.mm.dd." << "2024.03.05.";
        QTest::newRow("date without letters") << QVariant(QDate(2024, 3, 5)) << "####.##"
                                              << "2024.03.05";
        // A null value gives an empty text whatever the mask.
        QTest::newRow("null") << QVariant() << ",0" << "";
        // Without a mask, a double keeps its decimals with a comma and no grouping, and a date
        // uses the dotted year-month-day form.
        QTest::newRow("no mask double") << QVariant(1234.5) << "" << "1234,5";
        QTest::newRow("no mask date") << QVariant(QDate(2024, 12, 31)) << "" << "2024.12.31";
    }
    void valuesOfOtherTypes()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QCOMPARE(NumberFormat::formatValue(value, mask), text);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_GUILESS_MAIN(TstReportFormat)
#include "tst_reportformat.moc"
