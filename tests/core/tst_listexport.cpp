/*
 * Tests the list export: a dataset filled by fillList is written to a spreadsheet or to a
 * semicolon-separated text file, then read back with the sheet reader, the zip reader or as raw
 * bytes. ListaExcelbe2 and ListaCSVbe take their target from a file name queued with
 * Dialogs::pushFileName and report trouble through Dialogs, whose shown messages the cases
 * compare. writeXlsx and writeCsv write straight to a path and return a result with a row count.
 * Every spreadsheet the export would open for the user is collected by the hook set in
 * initTestCase, and init clears that list and the shown messages before each case.
 */
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/listexport.h"
#include "platform/cp1250.h"
#include "platform/sheet/sheetreader.h"
#include "platform/sheet/workbook.h"
#include "tests/support/testdb.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace
{

// Holds the separator, double quotes and letters outside Latin-1, so one value tests quoting in
// the text file and encoding in both formats.
const QString kTricky = QStringLiteral("Kovács; \"Őű\" bt.");

// The list every case exports: text that must stay text, separators and quotes, Hungarian
// letters, a number, a date with a time, an empty date in both forms, a hidden field.
void fillList(Dataset& ds)
{
    RowSet rs;
    rs.fields = {"KOD", "NEV", "OSSZEG", "DATUM", "URES", "NULLA", "DB", "MEGJ", "REJTETT"};
    // Row one carries the hard values: text with leading zeros, a date with a time, a null date
    // beside a 1899.12.30 date, and a note with CR LF and two trailing spaces. Row two has plain
    // values and a null note.
    rs.rows = {
        {QStringLiteral("007"), kTricky, 1234.5, QDateTime(QDate(2008, 1, 15), QTime(13, 45)),
         QVariant(QMetaType(QMetaType::QDate)), QDate(1899, 12, 30), 3,
         QStringLiteral("első sor\r\nmásodik  "), QStringLiteral("titok")},
        {QStringLiteral("12"), QStringLiteral("őű"), -0.25, QDate(2009, 12, 31), QDate(2010, 1, 1),
         QDate(2011, 2, 3), 0, QVariant(), QStringLiteral("x")},
    };
    ds.setRows(rs);
    // The hidden field must reach neither output: the sheet ends at its eighth column and the text
    // file has eight fields per line.
    ds.setVisible(QStringLiteral("REJTETT"), false);
    // Display labels replace field names in the title row; fields without one, such as KOD and
    // DATUM, keep their names.
    ds.setDisplayLabel(QStringLiteral("NEV"), QStringLiteral("Név"));
    ds.setDisplayLabel(QStringLiteral("OSSZEG"), QStringLiteral("Összeg"));
}

// Turns an A1-style reference into the reader's row and column, which are zero-based: "A8" reads
// row index 7, the same cell as r.cell(7, 0).
QString cellText(const sheet::SheetReader& r, const QString& ref)
{
    int row = 0;
    int col = 0;
    sheet::SheetReader::parseRef(ref, &row, &col);
    return r.cell(row, col).text;
}

// Reads only the first bytes of the first worksheet's XML from inside the xlsx zip, so the
// dimension element can be checked without loading a sheet of a million rows.
QByteArray sheetXmlHead(const QString& path, int bytes)
{
    QuaZip zip(path);
    zip.open(QuaZip::mdUnzip);
    zip.setCurrentFile(QStringLiteral("xl/worksheets/sheet1.xml"));
    QuaZipFile f(&zip);
    f.open(QIODevice::ReadOnly);
    return f.read(bytes);
}

} // namespace

class TstListExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        // Opening a file for the user only records its path here, so each case can check which
        // spreadsheet, if any, would have been shown.
        sheet::setOpenForUserHook([this](const QString& p) { m_opened << p; });
    }
    void init()
    {
        Dialogs::clearShown();
        m_opened.clear();
    }

    // Each row gives the labels expected in A3 to A7 and the cell that holds the run time. The
    // user line appears only with login on and pushes every later label one row down, so with
    // login off A7 is empty and the run time sits in D6 instead of D7.
    void excelHeaderBlock_data()
    {
        QTest::addColumn<bool>("loginOn");
        QTest::addColumn<QStringList>("labels"); // A3 .. A7
        QTest::addColumn<QString>("runTimeCell");
        QTest::newRow("login on") << true
                                  << QStringList{"Felhasználó", "Lista megnevezése",
                                                 "Lekérdezés szűkítése", "Lista elkészítési ideje",
                                                 "Lekérdezés futási ideje"}
                                  << "D7";
        QTest::newRow("login off")
            << false
            << QStringList{"Lista megnevezése", "Lekérdezés szűkítése", "Lista elkészítési ideje",
                           "Lekérdezés futási ideje", ""}
            << "D6";
    }
    void excelHeaderBlock()
    {
        QFETCH(bool, loginOn);
        QFETCH(QStringList, labels);
        QFETCH(QString, runTimeCell);
        QTemporaryDir dir;
        Dataset ds;
        fillList(ds);
        // JogKellBe decides whether the user line is written; the login name set next is what D3
        // must then show.
        JogKellBe = loginOn;
        AktLoginNev = QStringLiteral("kiss.anna");
        AktThazId = 12;
        // Queued without an extension: the export adds .xlsx, as the path compared below shows.
        Dialogs::pushFileName(dir.filePath(QStringLiteral("lista")));
        // Only the first ampersand of the title is dropped: "Bank&napló && egyéb" becomes
        // "Banknapló && egyéb" in the list-name cell.
        ListExport::ListaExcelbe2(nullptr, ds, QStringLiteral("Bank&napló && egyéb"), true,
                                  QStringLiteral("2008. év"));
        const QString path = dir.filePath(QStringLiteral("lista.xlsx"));
        // A successful export opens exactly the written file, once, and shows no message.
        QCOMPARE(m_opened, QStringList{path});
        QVERIFY2(Dialogs::shown().isEmpty(), qPrintable(Dialogs::shown().join('\n')));

        sheet::SheetReader r;
        QVERIFY(r.open(path));
        QCOMPARE(r.sheetNames(), QStringList{QStringLiteral("Zembolite program listája")});
        QVERIFY(r.readSheet(0));
        QCOMPARE(cellText(r, "A1"), QStringLiteral("Zembolite"));
        QVERIFY(cellText(r, "D1").startsWith(QStringLiteral("v1.49.4 (build: 1106) - ")));
        QVERIFY(cellText(r, "D1").endsWith(QStringLiteral(".)")));
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(cellText(r, QStringLiteral("A%1").arg(3 + i)), labels[i]);
        // The list name is in D4 with the user line and D3 without it; the filter text and the
        // creation time follow in the next two rows.
        const int listRow = loginOn ? 4 : 3;
        if (loginOn)
            QCOMPARE(cellText(r, "D3"), QStringLiteral("kiss.anna"));
        QCOMPARE(cellText(r, QStringLiteral("D%1").arg(listRow)),
                 QStringLiteral("Banknapló && egyéb"));
        QCOMPARE(cellText(r, QStringLiteral("D%1").arg(listRow + 1)), QStringLiteral("2008. év"));
        QVERIFY(QDateTime::fromString(cellText(r, QStringLiteral("D%1").arg(listRow + 2)),
                                      QStringLiteral("yyyy.MM.dd hh:mm:ss"))
                    .isValid());
        QVERIFY(cellText(r, runTimeCell).endsWith(QStringLiteral(" s.")));
        // Whatever the login setting, titles start at row 8 and data at row 9, below the header
        // block.
        QCOMPARE(cellText(r, "A8"), QStringLiteral("KOD"));
        QCOMPARE(cellText(r, "B8"), QStringLiteral("Név"));
        QCOMPARE(cellText(r, "A9"), QStringLiteral("007"));
        QCOMPARE(r.lastRow(), 9); // rows 9 and 10 hold the data
    }

    void excelValues()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xlsx"));
        Dataset ds;
        fillList(ds);
        // Writing by path leaves out the header block, so titles land in row 1 and the data from
        // row 2.
        const ListExport::Result res = ListExport::writeXlsx(path, ds, nullptr);
        QVERIFY2(res.ok && res.written, qPrintable(res.error));
        QCOMPARE(res.rows, 2);

        sheet::SheetReader r;
        QVERIFY(r.open(path) && r.readSheet(0));
        const QStringList titles{"KOD", "Név", "Összeg", "DATUM", "URES", "NULLA", "DB", "MEGJ"};
        for (int c = 0; c < titles.size(); ++c)
            QCOMPARE(r.cell(0, c).text, titles[c]);
        QCOMPARE(r.lastCol(), titles.size() - 1); // the hidden field is left out
        // Text stays text: leading zeros survive.
        QCOMPARE(r.cell(1, 0).type, sheet::Cell::Text);
        QCOMPARE(r.cell(1, 0).text, QStringLiteral("007"));
        QCOMPARE(r.cell(1, 1).text, kTricky);
        QCOMPARE(r.cell(1, 2).type, sheet::Cell::Number);
        QCOMPARE(r.cell(1, 2).number, 1234.5);
        // A date cell of the date alone, shown as yyyy.mm.dd.
        QCOMPARE(r.cell(1, 3).type, sheet::Cell::Number);
        // A whole number: the 13:45 time of the source value is dropped and only the date is kept.
        QCOMPARE(r.cell(1, 3).number, 39462.0);
        QCOMPARE(r.cell(1, 3).numFormat, QStringLiteral("yyyy.mm.dd"));
        // Empty dates stay empty, not 1899.12.30.
        QCOMPARE(r.cell(1, 4).type, sheet::Cell::Empty);
        QCOMPARE(r.cell(1, 5).type, sheet::Cell::Empty);
        QCOMPARE(r.cell(1, 6).number, 3.0);
        // In the sheet the note keeps its CR LF and both trailing spaces; the text file trims the
        // trailing spaces.
        QCOMPARE(r.cell(1, 7).text, QStringLiteral("első sor\r\nmásodik  "));
        QCOMPARE(r.cell(2, 2).number, -0.25);
        // A null variant gives an empty cell, not an empty string.
        QCOMPARE(r.cell(2, 7).type, sheet::Cell::Empty);
    }

    void exportStartsAtTheCurrentRowAndLeavesIt()
    {
        QTemporaryDir dir;
        Dataset ds;
        fillList(ds);
        // With row 1 current, writeCsv writes only the second row, and the current row is the same
        // after the export.
        ds.setCurrentRow(1);
        const QString path = dir.filePath(QStringLiteral("b.csv"));
        QCOMPARE(ListExport::writeCsv(path, ds, false).rows, 1);
        QCOMPARE(ds.currentRow(), 1);
        // An empty dataset still gives a sheet, with zero data rows reported.
        ds.setRows({});
        QCOMPARE(ListExport::writeXlsx(dir.filePath(QStringLiteral("c.xlsx")), ds, nullptr).rows,
                 0);
    }

    void csvQuotingAndCodePage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lista.csv"));
        Dataset ds;
        fillList(ds);
        AktThazId = 12;
        // Here the queued name already carries its .csv extension and is used as it stands.
        Dialogs::pushFileName(path);
        ListExport::ListaCSVbe(nullptr, ds, true);
        QVERIFY2(Dialogs::shown().isEmpty(), qPrintable(Dialogs::shown().join('\n')));

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("\xd5\xfb") && bytes.contains("\xf5\xfb")); // "Őű", "őű"
        // The whole file, decoded from code page 1250: a semicolon after every field including the
        // last, CR LF line ends, decimal commas, dates without their time, empty fields for both
        // empty dates and the null note, quotes doubled inside a quoted field, and the note
        // trimmed inside its quotes.
        QCOMPARE(Cp1250::decode(bytes),
                 QStringLiteral("KOD;Név;Összeg;DATUM;URES;NULLA;DB;MEGJ;\r\n"
                                "007;\"Kovács; \"\"Őű\"\" bt.\";1234,5;2008.01.15;;;3;"
                                "\"első sor\r\nmásodik\";\r\n"
                                "12;őű;-0,25;2009.12.31;2010.01.01;2011.02.03;0;;\r\n"));
    }

    void cancelledDialogs()
    {
        Dataset ds;
        fillList(ds);
        // The spreadsheet is still made and shown, from the user's own folder of written
        // documents, which no other user may read.
        ListExport::ListaExcelbe2(nullptr, ds, QStringLiteral("Lista"), false, QString());
        // No file name is queued, yet the spreadsheet is still written and opened once.
        QCOMPARE(m_opened.size(), 1);
        const QString tmp = m_opened[0];
        const QFileInfo file(tmp);
        // The fallback folder sits under XDG_DATA_HOME, and the file gets the ZL- prefix and the
        // .xlsx extension.
        QCOMPARE(file.absolutePath(),
                 qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/zembolite/iratok"));
        QVERIFY(file.fileName().startsWith(QStringLiteral("ZL-")));
        QVERIFY(tmp.endsWith(QStringLiteral(".xlsx")));
        const QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        // The current-user bits are masked out because they mirror the owner bits. What is left
        // must be read and write for the owner alone, with no group or other bits; the folder adds
        // only the owner's execute bit.
        QCOMPARE(file.permissions() & ~user, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QFileInfo(file.absolutePath()).permissions() & ~user,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        sheet::SheetReader r;
        QVERIFY(r.open(tmp) && r.readSheet(0));
        QCOMPARE(r.cell(0, 0).text, QStringLiteral("KOD")); // no header: titles in row 1
        QCOMPARE(r.cell(1, 0).text, QStringLiteral("007"));
        QFile::remove(tmp);
        // The text file is not written at all.
        ListExport::ListaCSVbe(nullptr, ds, true);
        // No message either: with no file name the text export ends silently.
        QVERIFY(Dialogs::shown().isEmpty());
    }

    void writeFailuresAreReported()
    {
        Dataset ds;
        fillList(ds);
        // A folder that does not exist makes the file creation fail; each format shows its own
        // error text.
        Dialogs::pushFileName(QStringLiteral("/nincs/ilyen/mappa/x.csv"));
        ListExport::ListaCSVbe(nullptr, ds, true);
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: Hiba a fájl létrehozásában/írásában"));
        Dialogs::pushFileName(QStringLiteral("/nincs/ilyen/mappa/x.xlsx"));
        ListExport::ListaExcelbe2(nullptr, ds, QStringLiteral("Lista"), true, QString());
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: Hiba az excel tábla létrehozásában/írásában"));
        QVERIFY(m_opened.isEmpty());
    }

    // All rows go to the sheet up to its last row; what does not fit is named in a warning.
    void rowsBeyondTheSheetAreWarnedAbout()
    {
        QTemporaryDir dir;
        RowSet rs;
        rs.fields = {"N"};
        // kMaxRows data rows of one field. The header block and the titles take rows 1 to 8, so
        // data starts at row 9; rows 9 to 1048576 hold 1048568 of them and the last 8 are left
        // out, as the warning states.
        rs.rows.reserve(sheet::kMaxRows);
        for (int i = 1; i <= sheet::kMaxRows; ++i)
            rs.rows.append(QVariantList{i});
        Dataset ds;
        ds.setRows(rs);
        rs = {};
        Dialogs::pushFileName(dir.filePath(QStringLiteral("nagy.xlsx")));
        ListExport::ListaExcelbe2(nullptr, ds, QStringLiteral("Nagy"), true, QString());
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("warning: Egy munkalapon legfeljebb 1048576 sor fér el: a lista "
                                "utolsó 8 sora kimaradt a táblából."));
        QCOMPARE(m_opened.size(), 1);
        // The dimension reaches column D because the header block writes there although the list
        // has a single field, and it ends at the sheet's last row.
        QVERIFY(sheetXmlHead(m_opened[0], 600).contains("<dimension ref=\"A1:D1048576\"/>"));
    }

    void helpers_data()
    {
        // Columns: the input, the expected csvField result and the expected removeFirstAmpersand
        // result.
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("noAmp");
        QTest::newRow("plain") << "abc"
                               << "abc"
                               << "abc";
        // A separator, a quote or a line feed each force the field into quotes, and a quote inside
        // is doubled.
        QTest::newRow("separator") << "a;b"
                                   << "\"a;b\""
                                   << "a;b";
        QTest::newRow("quote") << "a\"b"
                               << "\"a\"\"b\""
                               << "a\"b";
        QTest::newRow("line feed") << "a\nb"
                                   << "\"a\nb\""
                                   << "a\nb";
        // Ampersands need no quoting, and removeFirstAmpersand removes only the first one.
        QTest::newRow("ampersands") << "&Fájl &menü"
                                    << "&Fájl &menü"
                                    << "Fájl &menü";
    }
    void helpers()
    {
        QFETCH(QString, in);
        QFETCH(QString, csv);
        QFETCH(QString, noAmp);
        QCOMPARE(ListExport::csvField(in), csv);
        QCOMPARE(ListExport::removeFirstAmpersand(in), noAmp);
    }

private:
    // Paths passed to the open-for-user hook during the current case.
    QStringList m_opened;
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstListExport)
#include "tst_listexport.moc"
