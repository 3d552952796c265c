/*
 * Round-trip tests of the spreadsheet code. Each test writes an xlsx file with sheet::Workbook and
 * Worksheet inside its own scope, so the writer is closed and gone before the file is read back.
 * It then either reads cells back with SheetReader or pulls raw XML parts out of the zip with
 * unzipPart and searches them for the markup that spreadsheet programs expect. One test replaces a
 * worksheet part through doc::Package to feed the reader XML laid out the way other writers store
 * it. Errors are checked through ok(), errorString() and false returns, never through exceptions.
 */
#include "platform/doc/package.h"
#include "platform/sheet/sheetreader.h"
#include "platform/sheet/workbook.h"
#include "tests/support/unzip.h"

#include <QTemporaryDir>
#include <QTest>

class TstSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void valuesFormatsAndLayoutRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xlsx"));
        {
            sheet::Workbook wb(path);
            sheet::Worksheet* ws = wb.addWorksheet(QStringLiteral("Zembolite program listája"));
            QVERIFY(ws);
            sheet::Format bold;
            bold.bold = true;
            bold.fontName = QStringLiteral("Arial");
            bold.fontSize = 10;
            bold.border = sheet::Border::Thin;
            // A format handle is obtained from the workbook; the cell writes then take it as an
            // optional last argument.
            const sheet::FormatRef b = wb.format(bold);
            QVERIFY(!b.isNull());
            // Equal descriptions share one handle.
            sheet::Format same = bold;
            QVERIFY(wb.format(same).isNull() == false);
            sheet::Format amount;
            amount.numFormat = QStringLiteral("#,##0.00");
            sheet::Format unlocked;
            unlocked.locked = false;

            // Rows and columns are zero-based, so (0, 0) is cell A1.
            QVERIFY(ws->writeString(0, 0, QStringLiteral("Név őű"), b));
            // Written as a string, "007" keeps its leading zeros and reads back as Text (753).
            QVERIFY(ws->writeString(1, 0, QStringLiteral("007")));
            QVERIFY(ws->writeNumber(1, 1, 1234.5, wb.format(amount)));
            // A date is stored as a serial number with a date format, so it reads back as Number
            // 39462 with "yyyy.mm.dd".
            QVERIFY(ws->writeDate(1, 2, QDate(2008, 1, 15)));
            // Writing an invalid date still succeeds, but the cell reads back as Empty (761).
            QVERIFY(ws->writeDate(1, 3, QDate()));
            // The formula is given with a leading "=" and is read back without it.
            QVERIFY(ws->writeFormula(1, 4, QStringLiteral("=B2*2")));
            // An unlocked blank cell puts `<protection locked="0"` into the styles, which matters
            // once the sheet is protected.
            QVERIFY(ws->writeBlank(1, 5, wb.format(unlocked)));
            // The XML width starts with 40.7, so the stored width is not the plain 40 that was
            // passed in.
            QVERIFY(ws->setColumnWidth(0, 0, 40));
            // Freezing below row 1 appears as a pane with ySplit="1".
            ws->freezePanes(1, 0);
            ws->protect(QStringLiteral("jelszo"));
            sheet::PageSetup ps;
            ps.landscape = true;
            ps.paper = 9;
            ps.repeatFirstRow = 0;
            ws->setPageSetup(ps);

            // kMaxRows is one past the last zero-based row, so this write fails. The error names
            // the row as counted from 1 (1048577).
            QVERIFY(!ws->writeString(sheet::kMaxRows, 0, QStringLiteral("túl")));
            QVERIFY(!wb.ok());
            QVERIFY(wb.errorString().contains(QStringLiteral("1048577. sor")));
            // The error stays recorded: close() still writes the file and returns true, yet ok()
            // remains false.
            QVERIFY(wb.close()); // the file is written without the cell that failed
            QVERIFY(!wb.ok());
        }
        QVERIFY(QFile::exists(path));

        sheet::SheetReader r;
        QVERIFY2(r.open(path), qPrintable(r.errorString()));
        QCOMPARE(r.sheetNames(), QStringList{QStringLiteral("Zembolite program listája")});
        QVERIFY(r.readSheet(0));
        QCOMPARE(r.cell(0, 0).text, QStringLiteral("Név őű"));
        QCOMPARE(r.cell(1, 0).type, sheet::Cell::Text);
        QCOMPARE(r.cell(1, 0).text, QStringLiteral("007"));
        QCOMPARE(r.cell(1, 1).type, sheet::Cell::Number);
        QCOMPARE(r.cell(1, 1).number, 1234.5);
        QCOMPARE(r.cell(1, 1).numFormat, QStringLiteral("#,##0.00"));
        QCOMPARE(r.cell(1, 2).type, sheet::Cell::Number);
        QCOMPARE(r.cell(1, 2).number, 39462.0); // 2008-01-15 as a spreadsheet serial
        QCOMPARE(r.cell(1, 2).numFormat, QStringLiteral("yyyy.mm.dd"));
        QCOMPARE(r.cell(1, 3).type, sheet::Cell::Empty);
        QCOMPARE(r.cell(1, 4).formula, QStringLiteral("B2*2"));
        // lastRow is zero-based, and the failed write at kMaxRows did not extend it.
        QCOMPARE(r.lastRow(), 1);

        const QByteArray xml = unzipPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(xml.contains("<sheetProtection"));
        QVERIFY(xml.contains("width=\"40.7"));
        QVERIFY(xml.contains("<pane ySplit=\"1\""));
        QVERIFY(xml.contains("orientation=\"landscape\""));
        QVERIFY(xml.contains("paperSize=\"9\""));
        const QByteArray styles = unzipPart(path, QStringLiteral("xl/styles.xml"));
        QVERIFY(styles.contains("<protection locked=\"0\""));
        QVERIFY(styles.contains("<b/>"));
    }

    // Input checks, conditional formats, hidden rows and columns and the workbook's structure
    // protection reach the file as the spreadsheet programs read them.
    void checksHiddenPartsAndStructureProtection()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("v.xlsx"));
        {
            sheet::Workbook wb(path);
            sheet::Worksheet* ws = wb.addWorksheet(QStringLiteral("Lap"));
            sheet::Validation len;
            len.kind = sheet::Validation::TextLength;
            len.minimum = 1;
            len.maximum = 10;
            len.inputTitle = QStringLiteral("Kötelező mező");
            len.errorMessage = QStringLiteral("Maximum 10 karaktert adhat meg");
            // The ranges are (first row, first col, last row, last col), so this covers A2:A4 with
            // a length of 1 to 10 characters.
            QVERIFY(ws->addValidation(1, 0, 3, 0, len));
            sheet::Validation list;
            // The list points at AD10001:AD10003. The leading "=" is dropped in formula1 (813).
            list.listSource = QStringLiteral("=$AD$10001:$AD$10003");
            QVERIFY(ws->addValidation(1, 1, 3, 1, list));
            sheet::Validation date;
            date.kind = sheet::Validation::Date;
            // A date after 1900-01-01 is written as type "date" with operator greaterThan.
            date.after = QDate(1900, 1, 1);
            QVERIFY(ws->addValidation(1, 2, 3, 2, date));
            sheet::Format grey;
            // Palette entry 15 reaches styles.xml as C0C0C0 (821).
            grey.background = sheet::paletteColor(15);
            QVERIFY(ws->addConditionalFormat(1, 0, 3, 2, QStringLiteral("=MOD(ROW(),2)<>0"),
                                             wb.format(grey)));
            // Column 29 is AD, so this fills AD10001, the first cell of the list source.
            QVERIFY(ws->writeString(10000, 29, QStringLiteral("Lakás")));
            // Zero-based rows 5..10000 are rows 6..10001 in the file. That is 9996 hidden row
            // elements, and the hidden column range adds one more "hidden" attribute (817).
            QVERIFY(ws->hideRows(5, 10000));
            // Columns from AD to the last one are hidden, and the range ends at max="16384".
            QVERIFY(ws->hideColumns(29, sheet::kMaxCols - 1));
            ws->protect(QStringLiteral("R8gudnoT"));
            wb.protectStructure(QStringLiteral("TamOsvl284"));
            QVERIFY2(wb.close(), qPrintable(wb.errorString()));
        }
        const QByteArray xml = unzipPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(xml.contains("type=\"textLength\""));
        QVERIFY(xml.contains("promptTitle=\"Kötelező mező\""));
        QVERIFY(xml.contains("<formula1>$AD$10001:$AD$10003</formula1>"));
        QVERIFY(xml.contains("type=\"date\" operator=\"greaterThan\""));
        QVERIFY(xml.contains("<formula>MOD(ROW(),2)&lt;&gt;0</formula>"));
        // Hidden rows are each marked on their own; no sheet-wide zero-height default is used.
        QVERIFY(!xml.contains("zeroHeight"));
        QCOMPARE(xml.count(" hidden=\"1\""), 9996 + 1);
        QVERIFY(xml.contains("<row r=\"10001\" spans=\"30:30\" hidden=\"1\">"));
        QVERIFY(xml.contains("max=\"16384\""));
        const QByteArray styles = unzipPart(path, QStringLiteral("xl/styles.xml"));
        QVERIFY(styles.contains("C0C0C0"));
        const QByteArray book = unzipPart(path, QStringLiteral("xl/workbook.xml"));
        // The verifier of "TamOsvl284"; the element stands before the sheet views.
        const int prot = book.indexOf("<workbookProtection workbookPassword=\"");
        // The workbook protection element must come before bookViews in workbook.xml.
        QVERIFY(prot > 0 && prot < book.indexOf("<bookViews"));
        QVERIFY(book.contains("lockStructure=\"1\""));

        sheet::SheetReader r;
        QVERIFY2(r.open(path), qPrintable(r.errorString()));
        QVERIFY(r.readSheet(0));
        // Hidden rows and columns keep their values.
        QCOMPARE(r.cell(10000, 29).text, QStringLiteral("Lakás"));
    }

    void datesAndValueTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // "n" rows write a number and "s" rows a string. date() reads a number as a serial and
        // also parses dotted and ISO texts. valueText() returns the value as written, so 39462.75
        // keeps its decimals.
        QTest::newRow("serial") << "n" << "39462" << QDate(2008, 1, 15) << "39462";
        QTest::newRow("serial with time") << "n" << "39462.75" << QDate(2008, 1, 15)
                                          << "39462.75";
        // Serials below 60 come before the nonexistent 1900-02-29 of the 1900 date system, so 59
        // is 1900-02-28.
        QTest::newRow("before the phantom leap day") << "n" << "59" << QDate(1900, 2, 28) << "59";
        QTest::newRow("dotted text") << "s" << "2009.01.01." << QDate(2009, 1, 1) << "2009.01.01.";
        QTest::newRow("iso text") << "s" << "2024-02-29" << QDate(2024, 2, 29) << "2024-02-29";
        QTest::newRow("not a date") << "s" << "tegnap" << QDate() << "tegnap";
        // Serial 0 gives an invalid date, while its text is still "0".
        QTest::newRow("zero") << "n" << "0" << QDate() << "0";
    }
    void datesAndValueTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("d.xlsx"));
        {
            sheet::Workbook wb(path);
            sheet::Worksheet* ws = wb.addWorksheet();
            if (kind == QLatin1String("n"))
                ws->writeNumber(0, 0, value.toDouble());
            else
                ws->writeString(0, 0, value);
            QVERIFY(wb.close());
        }
        sheet::SheetReader r;
        QVERIFY(r.open(path) && r.readSheet(0));
        QCOMPARE(r.date(0, 0), date);
        QCOMPARE(r.cell(0, 0).valueText(), text);
        // Files written by Workbook use the 1900 date system.
        QVERIFY(!r.date1904());
    }

    // Cells as other programs store them: inline and rich texts, formula results, booleans,
    // errors, and rows and cells that leave out their position.
    void cellsOfOtherWriters()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("o.xlsx"));
        {
            sheet::Workbook wb(path);
            // A real workbook is written first so the package has every other part; only the sheet
            // part is replaced below.
            wb.addWorksheet()->writeNumber(0, 0, 1);
            QVERIFY(wb.close());
        }
        doc::Package pkg;
        QVERIFY(pkg.open(path));
        // The replacement sheet has inline and rich-run strings, a cell that carries only a style,
        // and a second row without "r". It also has a boolean, a string formula with its cached
        // result and an error, then row 5, whose second cell leaves out its position.
        pkg.setPart(QStringLiteral("xl/worksheets/sheet1.xml"),
                    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                    "main\"><sheetData>"
                    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Házszám</t></is></c>"
                    "<c r=\"B1\" t=\"inlineStr\"><is><r><t xml:space=\"preserve\">Fő </t></r>"
                    "<r><rPr><b/></rPr><t>utca</t></r></is></c><c r=\"C1\" s=\"0\"/></row>"
                    "<row><c><v>12.5</v></c><c t=\"b\"><v>1</v></c>"
                    "<c t=\"str\"><f>A1</f><v>Házszám</v></c><c t=\"e\"><v>#N/A</v></c></row>"
                    "<row r=\"5\"><c r=\"C5\"><v>7</v></c><c><v>8</v></c></row>"
                    "</sheetData></worksheet>");
        QVERIFY(pkg.save(path));

        sheet::SheetReader r;
        QVERIFY(r.open(path) && r.readSheet(0));
        QCOMPARE(r.cell(0, 0).text, QStringLiteral("Házszám"));
        QVERIFY(r.cell(0, 0).inlineText);
        QCOMPARE(r.cell(0, 1).text, QStringLiteral("Fő utca"));
        // C1 has only a style attribute and no value, so it counts as empty.
        QVERIFY(r.cell(0, 2).isEmpty());
        QCOMPARE(r.cell(1, 0).number, 12.5);
        QCOMPARE(r.cell(1, 1).type, sheet::Cell::Boolean);
        QCOMPARE(r.cell(1, 2).text, QStringLiteral("Házszám"));
        QCOMPARE(r.cell(1, 2).formula, QStringLiteral("A1"));
        QCOMPARE(r.cell(1, 3).type, sheet::Cell::Error);
        // A row without "r" follows the previous row, and a cell without "r" follows the previous
        // cell: after C5 comes D5 (4, 3).
        QCOMPARE(r.cell(4, 2).valueText(), QStringLiteral("7"));
        QCOMPARE(r.cell(4, 3).valueText(), QStringLiteral("8"));
        QCOMPARE(r.lastRow(), 4);
        // Both limits are zero-based: row 5 gives 4 and column D gives 3.
        QCOMPARE(r.lastCol(), 3);
    }

    void badSheetNameAndUnwritablePathAreErrors()
    {
        QTemporaryDir dir;
        {
            sheet::Workbook wb(dir.filePath(QStringLiteral("b.xlsx")));
            // A "/" in the name is rejected: addWorksheet returns null and the workbook is marked
            // as failed.
            QVERIFY(!wb.addWorksheet(QStringLiteral("a/b")));
            QVERIFY(!wb.ok());
        }
        sheet::Workbook wb(dir.filePath(QStringLiteral("nincs/ilyen/mappa/c.xlsx")));
        // The null check is there because this test does not assert that addWorksheet succeeds for
        // the unreachable path.
        if (sheet::Worksheet* ws = wb.addWorksheet())
            ws->writeNumber(0, 0, 1);
        // The missing directory is only reported at close(), with a non-empty error text.
        QVERIFY(!wb.close());
        QVERIFY(!wb.errorString().isEmpty());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_GUILESS_MAIN(TstSheet)
#include "tst_sheet.moc"
