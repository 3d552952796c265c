/*
 * Tests the unit template export and the unit import that reads it back. build writes a protected
 * xlsx workbook for one condominium, with a title row, prefilled data rows, validations and hidden
 * list rows; the tests read it back through SheetReader and through the raw sheet XML in the zip.
 * writeFilled makes filled copies, which are imported either through UnitImport::run directly or
 * through TfrmEloirfeld in UnitMode. unitsOf then flattens the stored ALBETETEK rows into text, to
 * be compared with kFullStored and kBareStored. Each test opens its own TestDb, loads kFixture and
 * sets AktThazId, and some cases run again on a copy saved by LibreOffice Calc.
 */
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "importexport/albimport.h"
#include "importexport/frmalbimport.h"
#include "importexport/frmeloirfeld.h"
#include "importexport/importcommands.h"
#include "importexport/repalbimpsugo.h"
#include "importexport/unittemplate.h"
#include "platform/report/pagemodel.h"
#include "platform/sheet/sheetreader.h"
#include "platform/sheet/workbook.h"
#include "reports/reportframe.h"
#include "tests/support/fixture.h"
#include "tests/support/soffice.h"
#include "tests/support/testdb.h"
#include "tests/support/unzip.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace UnitTemplate;

namespace
{

// Condominium 1 has a cost centre, condominium 2 none.
const char* const kFixture[] = {
    "INSERT INTO THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ) "
    "VALUES (1, 'T1', 'Teszt ház', '1111', 'Budapest', 'Fő utca', '12')",
    "INSERT INTO THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ) "
    "VALUES (2, 'T2', 'Másik ház', '2000', 'Szentendre', 'Őr utca', '3')",
    "INSERT INTO ALB_JELLEG (ID, NEV) VALUES (31, 'Üzlet')",
    "INSERT INTO ALB_JELLEG (ID, NEV) VALUES (32, 'Lakás')",
    "INSERT INTO KOMF_FOK (ID, NEV) VALUES (41, 'Összkomfortos')",
    "INSERT INTO TUL_VISZONY (ID, NEV) VALUES (51, 'Magán')",
    "INSERT INTO TUL_VISZONY (ID, NEV) VALUES (52, 'Bérlő')",
    "INSERT INTO KTGH (ID, KOD, NEV, THAZ_ID) VALUES (61, 'K1', 'Lift', 1)",
    "INSERT INTO KTGH (ID, KOD, NEV, THAZ_ID) VALUES (62, 'K2', 'Kert', 1)",
};

// One unit row as a user fills it in: column letter -> value (QString text, double number,
// QDate date).
using UnitRow = QHash<QString, QVariant>;

// Turns column letters into the column index SheetReader uses: the letters are parsed as a cell
// reference on row 1, and only the column is kept.
int col(const QString& letters)
{
    int r = 0, c = 0;
    // Row 1 is appended only so that the letters form a whole reference such as "AC1"; the parsed
    // row is thrown away.
    sheet::SheetReader::parseRef(letters + QStringLiteral("1"), &r, &c);
    return c;
}

// A filled template as the spreadsheet program saves it: the same sheet, the condominium and
// unit count cells and the typed rows.
void writeFilled(const QString& path, int thazId, int n, const QVector<UnitRow>& rows)
{
    sheet::Workbook wb(path);
    sheet::Worksheet* ws = wb.addWorksheet(QString::fromUtf8(kSheetName));
    // The title row repeats every template title, so the import's title check passes; wrongLayout
    // shows what a changed title causes.
    for (int c = 0; c < ColCount; ++c)
        ws->writeString(0, c, columnTitle(c));
    // The condominium id and the unit count go into the same cells that build fills. refusals
    // writes id 2 here to get WrongCondominium.
    ws->writeNumber(kThazIdRow, ColThazId, thazId);
    ws->writeNumber(kUnitCountRow, ColUnitCount, n);
    // rows[i] lands on sheet row 1 + i, just below the titles, so the import's messages count it
    // as row i + 2; rows[1] is reported as "3. sor".
    for (int i = 0; i < rows.size(); ++i)
        for (auto it = rows[i].cbegin(); it != rows[i].cend(); ++it) {
            // Map keys are column letters, so each value reaches its own column whatever the hash
            // order.
            const int c = col(it.key());
            // The QVariant type picks the cell kind: dates become date cells and doubles number
            // cells. Everything else, numeric-looking strings such as "12" included, becomes a
            // text cell.
            if (it.value().typeId() == QMetaType::QDate)
                ws->writeDate(1 + i, c, it.value().toDate());
            else if (it.value().typeId() == QMetaType::Double)
                ws->writeNumber(1 + i, c, it.value().toDouble());
            else
                ws->writeString(1 + i, c, it.value().toString());
        }
    // QVERIFY2 returns only from this helper, so the caller goes on after a failed write, but the
    // test is still marked as failed.
    QVERIFY2(wb.close(), qPrintable(wb.errorString()));
}

// Fills every column from A to AC: text in A to F and M to R, a date in S and numbers elsewhere.
// kFullStored is the stored result.
UnitRow fullRow()
{
    // The list columns M, N, O and P use names from kFixture: Lakás, Összkomfortos, Magán and Kert
    // are stored as ids 32, 41, 51 and 62, as kFullStored shows.
    return {{"A", "12"},
            {"B", "A"},
            {"C", "2"},
            {"D", "5"},
            {"E", "7"},
            {"F", "3456/7"},
            {"G", 123.45},
            {"H", 3.0},
            {"I", 54.5},
            {"J", 150.0},
            {"K", 2.0},
            {"L", 1.0},
            {"M", "Lakás"},
            {"N", "Összkomfortos"},
            {"O", "Magán"},
            {"P", "Kert"},
            {"Q", "Utalás"},
            {"R", "Igen"},
            {"S", QDate(2009, 1, 1)},
            {"T", 1.0},
            {"U", 18.0},
            {"V", 2.0},
            {"W", 6.5},
            {"X", 1.0},
            {"Y", 3.25},
            {"Z", 1.0},
            {"AA", 4.0},
            {"AB", 1.0},
            {"AC", 12.5}};
}

// A bare row: only the mandatory columns, "Nem" with a date that must not be stored.
UnitRow bareRow()
{
    // Column P is left out, so no KTGH is chosen and 0 is stored; "Üzlet" and "Bérlő" map to 31
    // and 52.
    return {{"A", "14"},    {"M", "Üzlet"}, {"N", "Összkomfortos"},  {"O", "Bérlő"},
            {"Q", "Csekk"}, {"R", "Nem"},   {"S", QDate(2010, 5, 5)}};
}

// Returns one line per unit of the condominium, in ID order, with the fields joined by ';'. A
// whole import can then be checked with one QCOMPARE, and an empty string means no unit row is
// stored.
QString unitsOf(int thazId)
{
    QStringList out;
    // The four address parts are joined in SQL into one bracketed field; for bareRow they come
    // back as spaces, "[ | | | ]".
    const RowSet rs = Session::conn().select(
        QStringLiteral("SELECT HSZ, '[' || LEPCSOHAZ || '|' || EM || '|' || AJTO || '|' || "
                       "ALBSZAM || ']', HRSZ, TUL_LAP, TUL_HANYAD, LAKOK_SZAMA, TERULET, M2, "
                       "LEGM3, SZOBASZAM, FELSZOBASZAM, JELLEG_ID, KOMF_ID, TULV_ID, KTGH_ID, "
                       "BEFTIP, VIZORAS, VIZTOL, GARAZSDB, GARAZSM2, TERASZDB, TERASZM2, "
                       "ERKELYDB, ERKELYM2, TAROLODB, TAROLOM2, GKBEALLODB, GKBEALLOM2 "
                       "FROM ALBETETEK WHERE THAZ_ID = ? ORDER BY ID"),
        {thazId});
    for (const QVariantList& r : rs.rows) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << (v.isNull()                        ? QStringLiteral("null")
                      : v.typeId() == QMetaType::QDate  ? v.toDate().toString(Qt::ISODate)
                      : v.typeId() == QMetaType::Double ? QString::number(v.toDouble())
                                                        : v.toString());
        out << cells.join(QLatin1Char(';'));
    }
    return out.join(QLatin1Char('\n'));
}

const QString kFullStored = QStringLiteral(
    "12;[A|2|5|7];3456/7;0;123.45;3;54.5;54.5;150;2;1;32;41;51;62;1;1;2009-01-01;1;18;2;6.5;1;"
    "3.25;1;4;1;12.5");
// For bareRow, the empty HRSZ is NULL and empty numbers are 0. "Csekk" and "Nem" give 0, and
// VIZTOL stays NULL although S holds a date.
const QString kBareStored =
    QStringLiteral("14;[ | | | ];null;0;0;0;0;0;0;0;0;31;41;52;0;0;0;null;0;0;0;0;0;0;0;0;0;0");

// The file as a real spreadsheet program writes it: converted by LibreOffice Calc. Empty when
// Calc is not installed.
QString throughCalc(const QString& src, const QTemporaryDir& dir)
{
    // The converted copy goes into a "calc" folder inside dir. Callers test sofficeInstalled
    // afterwards, because an empty result alone does not say why the conversion failed.
    return sofficeConvert(src, QStringLiteral("xlsx:Calc MS Excel 2007 XML"),
                          QStringLiteral("xlsx"), dir.filePath(QStringLiteral("calc")));
}

} // namespace

// m_opened collects the paths that the code hands to the sheet open hook instead of launching a
// program, so tests can check which file was shown to the user.
class TstImportUnits : public QObject
{
    Q_OBJECT

    QStringList m_opened;

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        // The hook is set once for the whole run, so no file opens in a real spreadsheet program;
        // init empties the list before each test.
        sheet::setOpenForUserHook([this](const QString& p) { m_opened << p; });
        // command runs "AlbImport" through CommandTable, so the import commands are registered
        // before any test.
        registerSchemaImportCommands();
    }
    void init()
    {
        // Without this, a Dialogs::lastShown check could see a message left over from the previous
        // test.
        Dialogs::clearShown();
        m_opened.clear();
    }

    void templateLayout()
    {
        TestDb db;
        runFixture(kFixture);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.xlsx"));
        QString error;
        int steps = 0;
        // The callback counts progress steps; build calls it once per template column, ColCount
        // times in all.
        QVERIFY2(build(path, 1, 3, &error, [&steps] { ++steps; }), qPrintable(error));
        QCOMPARE(steps, int(ColCount));

        sheet::SheetReader r;
        QVERIFY(r.open(path));
        QCOMPARE(r.sheetNames(), QStringList{QString::fromUtf8(kSheetName)});
        QVERIFY(r.readSheet(0));
        // Titles are compared exactly, including the trailing space of the Tároló title.
        QCOMPARE(r.cell(0, ColHsz).text, QStringLiteral("Házszám*"));
        QCOMPARE(r.cell(0, ColTaroloDb).text, QStringLiteral("Tároló Darab "));
        QCOMPARE(r.cell(0, ColGkbeallM2).text, QStringLiteral("Gépkocsibálló Terület"));
        QCOMPARE(r.cell(kThazIdRow, ColThazId).valueText(), QStringLiteral("1"));
        QCOMPARE(r.cell(kUnitCountRow, ColUnitCount).valueText(), QStringLiteral("3"));
        // Lists ordered by name, in Hungarian order; only the condominium's cost centres.
        QCOMPARE(r.cell(kListRow, ListJelleg).text, QStringLiteral("Lakás"));
        QCOMPARE(r.cell(kListRow + 1, ListJelleg).text, QStringLiteral("Üzlet"));
        // Only the condominium's own cost centres are listed, sorted, so Kert comes before Lift.
        QCOMPARE(r.cell(kListRow, ListKtgh).text, QStringLiteral("Kert"));
        QCOMPARE(r.cell(kListRow + 2, ListBeftip).text, QStringLiteral("Pénztár"));
        QCOMPARE(r.cell(kListRow + 1, ListIgenNem).text, QStringLiteral("Nem"));
        // Prefilled rows 2 to 4, nothing below.
        for (int row = 1; row <= 3; ++row) {
            // Each of the three requested rows has Csekk and Nem prefilled and a number cell in
            // LEGM3. Sheet row index 4, the fifth row, stays empty.
            QCOMPARE(r.cell(row, ColBeftip).text, QStringLiteral("Csekk"));
            QCOMPARE(r.cell(row, ColVizoras).text, QStringLiteral("Nem"));
            QCOMPARE(r.cell(row, ColLegm3).type, sheet::Cell::Number);
        }
        QCOMPARE(r.cell(4, ColBeftip).type, sheet::Cell::Empty);

        const QByteArray xml = unzipPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        // There is one validation per column, ColCount in all, because condominium 1 has cost
        // centres; templateEdges expects one fewer without them.
        QCOMPARE(xml.count("<dataValidation "), int(ColCount));
        // M2:M4 covers the three data rows of column M. The list formulas point at ranges of two
        // and three cells in the list block that starts at row 10001.
        QVERIFY(xml.contains("sqref=\"M2:M4\""));
        QVERIFY(xml.contains("<formula1>$AD$10001:$AD$10002</formula1>"));
        QVERIFY(xml.contains("<formula1>$AH$10001:$AH$10003</formula1>"));
        QVERIFY(xml.contains("promptTitle=\"Kötelező mező\" prompt=\"kérem,adjon meg értéket\""));
        QVERIFY(xml.contains("error=\"Csak egész számokat adhat meg (Max 6 karakter)\""));
        QVERIFY(xml.contains("errorTitle=\"HIBA!\" error=\"Nem megfellő érték\""));
        // Two conditional formats per column shade even and odd rows differently; the second
        // formula appears escaped as &lt;&gt; in the XML.
        QCOMPARE(xml.count("<formula>MOD(ROW(),2)=0</formula>"), int(ColCount));
        QCOMPARE(xml.count("<formula>MOD(ROW(),2)&lt;&gt;0</formula>"), int(ColCount));
        QVERIFY(xml.contains("<sheetProtection password="));
        // Rows 5 to 10000 and the list rows are hidden, the data rows not.
        QVERIFY(xml.contains("<row r=\"5\" hidden=\"1\"/>"));
        QVERIFY(xml.contains("<row r=\"10003\" spans=\"30:37\" hidden=\"1\""));
        QVERIFY(!xml.contains("<row r=\"10004\""));
        // Row 4, the last data row, spans columns 1 to 29, which are A to AC.
        QVERIFY(xml.contains("<row r=\"4\" spans=\"1:29\">"));
        // Every column from 38 on is hidden, which leaves only the data and list columns visible.
        QVERIFY(xml.contains("<col min=\"38\" max=\"16384\" width=\"0\" hidden=\"1\""));
        QVERIFY(xml.contains("<pane ySplit=\"1\""));
        QVERIFY(unzipPart(path, QStringLiteral("xl/workbook.xml")).contains("lockStructure=\"1\""));
        const QByteArray styles = unzipPart(path, QStringLiteral("xl/styles.xml"));
        QVERIFY(styles.contains("99CCFF") && styles.contains("C0C0C0"));
        QVERIFY(styles.contains("formatCode=\"yyyy.mm.dd.\""));
        // Either built-in number format 2 or an explicit 0.00 format passes, since both give two
        // decimals.
        QVERIFY(styles.contains("numFmtId=\"2\"") || styles.contains("formatCode=\"0.00\""));
    }

    void templateEdges()
    {
        TestDb db;
        runFixture(kFixture);
        QTemporaryDir dir;
        QString error;
        // No units: titles and lists, no data rows and no checks.
        const QString empty = dir.filePath(QStringLiteral("0.xlsx"));
        // Zero units is accepted: only the titles, the lists and the count cell are written.
        QVERIFY(build(empty, 1, 0, &error));
        sheet::SheetReader r;
        QVERIFY(r.open(empty) && r.readSheet(0));
        QCOMPARE(r.cell(0, ColVizoras).text, QStringLiteral("Vízórával rendelkezik?*"));
        QCOMPARE(r.cell(1, ColBeftip).type, sheet::Cell::Empty);
        QCOMPARE(r.cell(kListRow, ListJelleg).text, QStringLiteral("Lakás"));
        QCOMPARE(r.cell(kUnitCountRow, ColUnitCount).valueText(), QStringLiteral("0"));
        // With no data rows there is nothing to validate, so no dataValidation element is written.
        QVERIFY(!unzipPart(empty, QStringLiteral("xl/worksheets/sheet1.xml"))
                     .contains("<dataValidation "));

        // Without cost centres column P is hidden and has no check.
        const QString noKtgh = dir.filePath(QStringLiteral("2.xlsx"));
        // Condominium 2 has no KTGH rows in kFixture.
        QVERIFY(build(noKtgh, 2, 2, &error));
        const QByteArray xml = unzipPart(noKtgh, QStringLiteral("xl/worksheets/sheet1.xml"));
        // Column P, the 16th, gets a col entry of its own.
        QVERIFY(xml.contains("<col min=\"16\" max=\"16\""));
        // No formula points at column AG, and the validation count drops by one.
        QVERIFY(!xml.contains("$AG$"));
        QCOMPARE(xml.count("<dataValidation "), int(ColCount) - 1);
    }

    // The template opens in a real spreadsheet program and keeps its contract cells.
    void templateOpensInCalc()
    {
        TestDb db;
        runFixture(kFixture);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sablon.xlsx"));
        QString error;
        QVERIFY(build(path, 1, 3, &error));
        // The conversion is attempted before the skip check, so its result is simply ignored when
        // Calc is absent.
        const QString converted = throughCalc(path, dir);
        if (!sofficeInstalled())
            QSKIP("LibreOffice Calc is not installed");
        QVERIFY(!converted.isEmpty());
        sheet::SheetReader r;
        QVERIFY(r.open(converted) && r.readSheet(0));
        // The contract cells, a prefilled default, the validations and the sheet protection all
        // have to survive Calc's rewrite.
        QCOMPARE(r.cell(kThazIdRow, ColThazId).valueText(), QStringLiteral("1"));
        QCOMPARE(r.cell(kUnitCountRow, ColUnitCount).valueText(), QStringLiteral("3"));
        QCOMPARE(r.cell(2, ColVizoras).text, QStringLiteral("Nem"));
        const QByteArray xml = unzipPart(converted, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(xml.contains("<dataValidation"));
        QVERIFY(xml.contains("<sheetProtection"));
    }

    // The menu command: administrators only; the dialog's number makes the template, which
    // is shown also when the save dialog is cancelled.
    void command()
    {
        TestDb db;
        runFixture(kFixture);
        AktThazId = 1;
        // With rights checking on and a user id that has no roles, the command returns false and
        // shows the info message.
        JogKellBe = true;
        AktUserId = 999; // no roles
        QVERIFY(!CommandTable::run(QStringLiteral("AlbImport"), nullptr));
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: Nincs Joga a művelethez"));
        JogKellBe = false;

        // The dialog is modal, so its buttons are driven from a zero-delay timer that fires inside
        // its event loop once CommandTable::run opens it.
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<TfrmAlbImport*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            // Until a unit count is typed, the template button is off and the import button on;
            // typing " 2" swaps them.
            QVERIFY(!dlg->BitBtnExcelLetrehoz->isEnabled());
            QVERIFY(dlg->BitBtnAlbimport->isEnabled());
            dlg->MaskEditAlbszam->setText(QStringLiteral(" 2"));
            QVERIFY(dlg->BitBtnExcelLetrehoz->isEnabled());
            QVERIFY(!dlg->BitBtnAlbimport->isEnabled());
            dlg->BitBtnExcelLetrehoz->click();
        });
        // An empty queued file name stands for a cancelled save dialog. The template is still
        // written under a generated Albetét_Import- name and handed to the open hook.
        Dialogs::pushFileName(QString()); // the save dialog cancelled
        QVERIFY(CommandTable::run(QStringLiteral("AlbImport"), nullptr));
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(QFileInfo(m_opened[0]).fileName().startsWith(QStringLiteral("Albetét_Import-")));
        sheet::SheetReader r;
        QVERIFY(r.open(m_opened[0]) && r.readSheet(0));
        // The count typed into the dialog, " 2", reaches the workbook as 2.
        QCOMPARE(r.cell(kUnitCountRow, ColUnitCount).valueText(), QStringLiteral("2"));
        QFile::remove(m_opened[0]);

        // Saved under the chosen name, as .xlsx.
        QTemporaryDir dir;
        m_opened.clear();
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<TfrmAlbImport*>(QApplication::activeModalWidget());
            dlg->MaskEditAlbszam->setText(QStringLiteral("1"));
            dlg->BitBtnExcelLetrehoz->click();
        });
        // The user typed .xls, but the command writes and opens sablon.xlsx.
        Dialogs::pushFileName(dir.filePath(QStringLiteral("sablon.xls")));
        QVERIFY(CommandTable::run(QStringLiteral("AlbImport"), nullptr));
        QCOMPARE(m_opened, QStringList{dir.filePath(QStringLiteral("sablon.xlsx"))});
    }

    void helpPage()
    {
        TfrmAlbImport dlg;
        ReportFrame::clearEvents();
        // The empty preview hook keeps any window from staying open. The queued false answer
        // declines the print dialog, and the preview still follows, as the event list records.
        ReportFrame::setPreviewHook([](TQRStandardPreview&) {});
        ReportFrame::pushPrintAnswer(false);
        dlg.BitBtnSugoClick();
        QCOMPARE(ReportFrame::events(), (QStringList{"print dialog", "preview"}));

        // The report takes RepBalMargo as its left margin: 20 here, so page().left is 20.0.
        RepBalMargo = 20;
        TRepAlbImpSugo rep;
        const std::shared_ptr<PreparedReport> p = rep.prepare();
        // The whole help text fits on one page, whose item texts are joined and searched below.
        QCOMPARE(p->pageCount(), 1);
        QCOMPARE(rep.page().left, 20.0);
        QStringList texts;
        for (const PageItem& it : p->pages[0].items)
            texts << it.text;
        const QString all = texts.join(QLatin1Char('\n'));
        QVERIFY(all.startsWith(QStringLiteral("Albetét import használata")));
        QVERIFY(all.contains(QStringLiteral("4. A cellák kitöltése után mentse, majd zárja be a "
                                            "munkalapot.")));
        QVERIFY(all.contains(QStringLiteral("megengedett, hibás működéshez vezet!")));
    }

    void importsFilledTemplate_data()
    {
        QTest::addColumn<bool>("calc");
        // Every import case runs twice: once on the file as written here, once after Calc has
        // saved it.
        QTest::newRow("written by the workbook layer") << false;
        QTest::newRow("saved by LibreOffice Calc") << true;
    }
    void importsFilledTemplate()
    {
        QFETCH(bool, calc);
        TestDb db;
        runFixture(kFixture);
        // AktThazId must equal the condominium id written in the workbook (1), or the import is
        // refused as WrongCondominium.
        AktThazId = 1;
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("kitoltott.xlsx"));
        // Unit count 2 with two rows: fullRow uses every column, bareRow only the mandatory ones.
        writeFilled(path, 1, 2, {fullRow(), bareRow()});
        if (calc) {
            // On the Calc run the converted copy replaces the path.
            path = throughCalc(path, dir);
            if (!sofficeInstalled())
                QSKIP("LibreOffice Calc is not installed");
            QVERIFY(!path.isEmpty());
        }

        TfrmEloirfeld frm(nullptr, TfrmEloirfeld::UnitMode);
        QCOMPARE(frm.windowTitle(), QStringLiteral("Albetét Import"));
        // BitBtn1 stays disabled until a file path is set.
        QVERIFY(!frm.BitBtn1->isEnabled());
        frm.LMDFileOpenEdit1->setText(path);
        QVERIFY(frm.BitBtn1->isEnabled());
        frm.BitBtn1Click();

        // Both rows are stored, in sheet order, since IDs ascend.
        QCOMPARE(unitsOf(1), kFullStored + QLatin1Char('\n') + kBareStored);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: 2 Albetét sikeresen importálva"));
        // After a successful import the button is hidden; after a refusal it stays, as
        // refusedRowsStoreNothing checks.
        QVERIFY(frm.BitBtn1->isHidden());
    }

    // Rows that cannot be stored as they stand keep the whole workbook out; the message
    // names each.
    void refusedRowsStoreNothing()
    {
        TestDb db;
        runFixture(kFixture);
        AktThazId = 1;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hibas.xlsx"));
        // Each faulty row is bareRow with one cell replaced, so it carries exactly one fault.
        const auto with = [](const QString& col, const QVariant& v) {
            UnitRow r = bareRow();
            r[col] = v;
            return r;
        };
        // A valid first row and a valid last row frame five bad ones, so the import must store
        // none of the good rows either.
        writeFilled(path, 1, 7,
                    {fullRow(), with(QStringLiteral("M"), QStringLiteral("Garázs")),
                     with(QStringLiteral("I"), QStringLiteral("sok")),
                     with(QStringLiteral("I"), -5.0), with(QStringLiteral("K"), 2.5),
                     with(QStringLiteral("G"), 1e15), bareRow()});
        TfrmEloirfeld frm(nullptr, TfrmEloirfeld::UnitMode);
        frm.LMDFileOpenEdit1->setText(path);
        frm.BitBtn1Click();
        // An empty result shows that even fullRow, which is valid, was kept out.
        QCOMPARE(unitsOf(1), QString());
        // Faults are named by sheet row and cell. rows[3] (I = -5.0) is sheet row 5, cell I5, and
        // 1e15 has 16 integer digits, over the limit of 12.
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral(
                     "error: A munkafüzet egyetlen sora sem került be, mert 5 sora nem "
                     "importálható. Javítsa ezeket, és importálja újra a munkafüzetet.\n\n"
                     "Hibás sorok:\n"
                     "3. sor: ismeretlen jelleg: \"Garázs\"\n"
                     "4. sor: a(z) I4 cella értéke nem szám: \"sok\"\n"
                     "5. sor: a(z) I5 cella értéke (-5) nem fogadható el: negatív szám nem "
                     "adható meg\n"
                     "6. sor: a(z) K6 cella értéke (2.5) nem fogadható el: csak egész szám "
                     "adható meg\n"
                     "7. sor: a(z) G7 cella értéke (1000000000000000) nem fogadható el: túl nagy "
                     "szám, legfeljebb 12 egészjegy adható meg"));
        QVERIFY(!frm.BitBtn1->isHidden());
    }

    // Megszakít pressed halfway: none of the units read so far stays.
    void stoppedHalfway()
    {
        TestDb db;
        runFixture(kFixture);
        AktThazId = 1;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sok.xlsx"));
        // Twenty identical bare rows make a run long enough to stop partway.
        writeFilled(path, 1, 20, QVector<UnitRow>(20, bareRow()));
        TfrmEloirfeld frm(nullptr, TfrmEloirfeld::UnitMode);
        // The form is shown before BitBtnStop is clicked from the progress handler.
        frm.show();
        // Six steps for the mandatory columns, then one per row.
        const int stopAt = 6 + 10;
        connect(frm.pb, &QProgressBar::valueChanged, &frm, [&](int v) {
            if (v != stopAt)
                return;
            // Nine newlines mean ten stored lines, so rows are visible before the stop, and the
            // final empty check shows they were rolled back.
            QCOMPARE(unitsOf(1).count(QLatin1Char('\n')), 9);
            QTest::mouseClick(frm.BitBtnStop, Qt::LeftButton);
        });
        frm.LMDFileOpenEdit1->setText(path);
        frm.BitBtn1Click();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("info: ") + QString::fromUtf8(kImportCancelled));
        QCOMPARE(unitsOf(1), QString());
        // The button stays visible and enabled, so the user can start again.
        QVERIFY(!frm.BitBtn1->isHidden() && frm.BitBtn1->isEnabled());
    }

    // Not the template: refused with the titles that differ.
    void wrongLayout()
    {
        TestDb db;
        runFixture(kFixture);
        AktThazId = 1;
        QTemporaryDir dir;
        const QString names = dir.filePath(QStringLiteral("nevek.xlsx"));
        {
            sheet::Workbook wb(names);
            sheet::Worksheet* ws = wb.addWorksheet();
            ws->writeString(0, 0, QStringLiteral("Házszám*"));
            ws->writeString(0, 1, QStringLiteral("Név"));
            ws->writeString(1, 1, QStringLiteral("Kovács Anna"));
            QVERIFY(wb.close());
        }
        // Called directly so that the Result can be read without the form.
        UnitImport::Result res = UnitImport::run(names, 1);
        QCOMPARE(res.status, UnitImport::Status::Refused);
        // Mismatches are listed cell by cell from B1 on, and an empty cell is reported as "üres".
        QVERIFY2(res.message.startsWith(
                     QStringLiteral("A munkafüzet nem az albetét import sablonja, vagy az oszlopai "
                                    "módosultak:\n"
                                    "a(z) B1 cellában \"Lépcsőház\" fejléc várható, de \"Név\" "
                                    "áll\n"
                                    "a(z) C1 cellában \"Emelet\" fejléc várható, de üres áll\n")),
                 qPrintable(res.message));
        // Only the first few mismatches are listed; the rest are summed up in a trailing count, 18
        // here.
        QVERIFY(res.message.endsWith(QStringLiteral("\n... és további 18 oszlop")));

        // A column inserted after the door: every title from E on stands one to the right.
        const QString shifted = dir.filePath(QStringLiteral("eltolt.xlsx"));
        {
            sheet::Workbook wb(shifted);
            sheet::Worksheet* ws = wb.addWorksheet();
            for (int c = 0; c < ColCount; ++c)
                ws->writeString(0, c < ColAlbszam ? c : c + 1, columnTitle(c));
            ws->writeString(0, ColAlbszam, QStringLiteral("Megjegyzés"));
            ws->writeNumber(kThazIdRow, ColThazId, 1);
            ws->writeNumber(kUnitCountRow, ColUnitCount, 0);
            QVERIFY(wb.close());
        }
        TfrmEloirfeld frm(nullptr, TfrmEloirfeld::UnitMode);
        frm.LMDFileOpenEdit1->setText(shifted);
        frm.BitBtn1Click();
        // The first mismatches are E1 and F1, each showing the title that moved into it.
        QVERIFY2(Dialogs::lastShown().startsWith(
                     QStringLiteral("error: A munkafüzet nem az albetét import sablonja, vagy az "
                                    "oszlopai módosultak:\na(z) E1 cellában \"Albetétszám\" "
                                    "fejléc várható, de \"Megjegyzés\" áll\na(z) F1 cellában "
                                    "\"Helyrajzi szám 1/\" fejléc várható, de \"Albetétszám\" "
                                    "áll\n")),
                 qPrintable(Dialogs::lastShown()));
        QCOMPARE(unitsOf(1), QString());
    }

    void refusals()
    {
        TestDb db;
        runFixture(kFixture);
        AktThazId = 1;
        QTemporaryDir dir;

        // A template of another condominium: refused before anything is checked.
        const QString other = dir.filePath(QStringLiteral("masik.xlsx"));
        // One empty row is enough: id 2 differs from AktThazId 1 and is checked first, so
        // emptyCells stays empty.
        writeFilled(other, 2, 1, {UnitRow{}});
        UnitImport::Result res = UnitImport::run(other, 1);
        QCOMPARE(res.status, UnitImport::Status::WrongCondominium);
        QVERIFY(res.emptyCells.isEmpty());
        TfrmEloirfeld frm(nullptr, TfrmEloirfeld::UnitMode);
        frm.LMDFileOpenEdit1->setText(other);
        frm.BitBtn1Click();
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral(
            "error: Hiba! Az albetétek nem importálhatóak, a dokumentumban szereplő társasház")));

        // Three empty mandatory cells: counted, listed, the workbook goes back to the user.
        UnitRow noHsz = fullRow();
        noHsz.remove(QStringLiteral("A"));
        UnitRow noLists = bareRow();
        noLists.remove(QStringLiteral("N"));
        noLists.remove(QStringLiteral("R"));
        const QString missing = dir.filePath(QStringLiteral("hianyos.xlsx"));
        writeFilled(missing, 1, 2, {noHsz, noLists});
        frm.LMDFileOpenEdit1->setText(missing);
        frm.BitBtn1Click();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: Hiba! Nem adott értéket 3 kötelező mezőnek\n\n"
                                "Az üres kötelező cellák: A2, N3, R3"));
        QCOMPARE(m_opened, QStringList{missing});

        // A row the database refuses rolls back the rows before it; its message is shown.
        UnitRow longHsz = bareRow();
        // A 30-digit house number reaches the database on sheet row 3, after the first row was
        // inserted. The refusal rolls both back, as the two empty checks show.
        longHsz[QStringLiteral("A")] = QString(30, QLatin1Char('9'));
        const QString refused = dir.filePath(QStringLiteral("hosszu.xlsx"));
        writeFilled(refused, 1, 2, {bareRow(), longHsz});
        frm.LMDFileOpenEdit1->setText(refused);
        frm.BitBtn1Click();
        QVERIFY2(Dialogs::lastShown().startsWith(
                     QStringLiteral("error: Az adatbázis nem fogadta el a(z) 3. sort, ezért a "
                                    "munkafüzet egyetlen sora sem került be.\n\n")),
                 qPrintable(Dialogs::lastShown()));
        QCOMPARE(unitsOf(1), QString());
        // Nothing was stored under the other condominium either.
        QCOMPARE(unitsOf(2), QString());

        // Not a workbook.
        const QString junk = dir.filePath(QStringLiteral("szemet.xlsx"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("nem munkafüzet");
        f.close();
        // A file whose content is plain text gives ReadError, not Refused.
        QCOMPARE(UnitImport::run(junk, 1).status, UnitImport::Status::ReadError);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstImportUnits)
#include "tst_importunits.moc"
