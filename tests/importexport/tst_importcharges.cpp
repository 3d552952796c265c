/*
 * Tests the import of charge rules per unit from a workbook, both through the import form and
 * through ChargeImport::run called directly. Each test builds a fresh TestDb from kFixture and
 * writes a workbook, either with writeCharges or by copying the generated sheet with fill. It then
 * runs the import and compares the ALB_ELOIR rows, read back through charges(), and the last text
 * recorded by Dialogs with the expected values. init resets the shared globals before every test:
 * the dialog record, JogKellBe and AktThazId. The cases cover storing, duplicates, refused rows,
 * database refusal with rollback, cancellation, layout checks, the end of the rows, the size of
 * the summary window and the rights check.
 */
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/listexport.h"
#include "core/session.h"
#include "core/workdate.h"
#include "importexport/albimport.h"
#include "importexport/frmeloimport.h"
#include "importexport/frmeloirfeld.h"
#include "platform/sheet/sheetreader.h"
#include "platform/sheet/workbook.h"
#include "tests/support/fixture.h"
#include "tests/support/modal.h"
#include "tests/support/testdb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Condominium 1 with units 11 (a charge rule of priority 3 already), 12 and 13, condominium 2
// with unit 21; 2023 is closed for condominium 1.
const char* const kFixture[] = {
    "INSERT INTO THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ) "
    "VALUES (1, 'T1', 'Teszt ház', '1111', 'Budapest', 'Fő utca', '12')",
    "INSERT INTO THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ) "
    "VALUES (2, 'T2', 'Másik ház', '1000', 'Budapest', 'Ár utca', '3')",
    "INSERT INTO ALB_JELLEG (ID, NEV) VALUES (31, 'Lakás')",
    "INSERT INTO ALB_JELLEG (ID, NEV) VALUES (32, 'Üzlet')",
    "INSERT INTO ALBETETEK (ID, THAZ_ID, NEV, HSZ, LEPCSOHAZ, EM, AJTO, LAKO_ID, JELLEG_ID) "
    "VALUES (11, 1, 'Kovács Anna', '12', 'A', '2', '5', 101, 31)",
    "INSERT INTO ALBETETEK (ID, THAZ_ID, NEV, HSZ, LEPCSOHAZ, EM, AJTO, LAKO_ID, JELLEG_ID) "
    "VALUES (12, 1, 'Nagy Béla', '12', 'A', '1', '2', 102, 31)",
    "INSERT INTO ALBETETEK (ID, THAZ_ID, NEV, HSZ, LEPCSOHAZ, EM, AJTO, LAKO_ID, JELLEG_ID) "
    "VALUES (13, 1, 'Bolt Kft.', '12', ' ', ' ', ' ', 103, 32)",
    "INSERT INTO ALBETETEK (ID, THAZ_ID, NEV, HSZ, LEPCSOHAZ, EM, AJTO, LAKO_ID, JELLEG_ID) "
    "VALUES (21, 2, 'Őri Ödön', '3', 'B', '4', '1', 201, 31)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (401, '01', 'Közös költség', 1)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (402, '02', 'Felújítási alap', 2)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (403, '03', 'Bank', 5)",
    "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY) "
    "VALUES (900, 1, 11, 101, 401, 1000, 3)",
    "INSERT INTO ZARAS (THAZ_ID, ZEV) VALUES (1, 2023)",
};

// One row of a charge workbook written by a test.
struct ChargeRow {
    // Unit id written to column A; writeCharges looks up the resident for column C from its own
    // map, so a unit outside 11, 12, 13 and 21 gets 0 there.
    int alb;
    QVariant amount; // a number, or a text as typed
    // Start of validity, written as text in the sheet's yyyy.MM.dd form; every row ends on
    // 2024.12.31.
    QString tol = QStringLiteral("2024.01.01");
    // Condominium written to column B; the tests run the import for condominium 1, so any other
    // value makes the row foreign.
    int thaz = 1;
    // Legal title written to column H; 401 is the fixture's title of kind 1.
    int eloir = 401;
};

// A charge workbook as the sheet is made, with the given rows from row 2.
void writeCharges(const QString& path, const QList<ChargeRow>& rows)
{
    // Nothing reaches the disk until close() below, so the workbook must be closed before any
    // reader opens the path.
    sheet::Workbook wb(path);
    sheet::Worksheet* ws = wb.addWorksheet();
    int c = 0;
    for (const char* t : ChargeImport::kTitles)
        ws->writeString(0, c++, QString::fromUtf8(t));
    // Residents as in the fixture; a missing unit gets 0 because QHash::value returns a
    // default-constructed int.
    const QHash<int, int> lako{{11, 101}, {12, 102}, {13, 103}, {21, 201}};
    // List item i goes to zero-based sheet row 1 + i, which is spreadsheet row i + 2, the number
    // the import's messages use: the second item is reported as "3. sor" and cell J3.
    for (int i = 0; i < rows.size(); ++i) {
        const ChargeRow& r = rows[i];
        ws->writeNumber(1 + i, 0, r.alb);
        ws->writeNumber(1 + i, 1, r.thaz);
        ws->writeNumber(1 + i, 2, lako.value(r.alb));
        ws->writeString(1 + i, 5, r.tol);
        ws->writeString(1 + i, 6, QStringLiteral("2024.12.31"));
        ws->writeNumber(1 + i, 7, r.eloir);
        // A text amount is kept as a text cell exactly as typed, so the import has to parse it
        // itself, e.g. "1 000 000 000 000" or "sok".
        if (r.amount.typeId() == QMetaType::QString)
            ws->writeString(1 + i, 9, r.amount.toString());
        else
            ws->writeNumber(1 + i, 9, r.amount.toDouble());
    }
    // Used in a void helper, QVERIFY2 only returns from this helper; the failure is still
    // recorded, but the calling test goes on.
    QVERIFY2(wb.close(), qPrintable(wb.errorString()));
}

// The user's part: the sheet copied with amounts typed into column 10 (and, where given, an
// other start of validity), saved as a new workbook.
void fill(const QString& from, const QString& to, const QHash<int, double>& amounts,
          const QHash<int, QString>& starts = {})
{
    // The copy covers the used range up to lastRow and lastCol; cells that are neither numbers nor
    // texts, such as empty ones, are not written at all.
    sheet::SheetReader r;
    QVERIFY(r.open(from) && r.readSheet(0));
    sheet::Workbook wb(to);
    sheet::Worksheet* ws = wb.addWorksheet();
    for (int row = 0; row <= r.lastRow(); ++row)
        for (int col = 0; col <= r.lastCol(); ++col) {
            const sheet::Cell c = r.cell(row, col);
            // Both maps are keyed by zero-based sheet row, so key 1 is the first data row; an
            // amount replaces column J and a start replaces column F of that row.
            if (col == 9 && amounts.contains(row))
                ws->writeNumber(row, col, amounts.value(row));
            else if (col == 5 && starts.contains(row))
                ws->writeString(row, col, starts.value(row));
            else if (c.type == sheet::Cell::Number)
                ws->writeNumber(row, col, c.number);
            else if (c.type == sheet::Cell::Text)
                ws->writeString(row, col, c.text);
        }
    QVERIFY(wb.close());
}

// Lists the imported rules as text, one semicolon-joined line per row ordered by ID. Only IDs
// below 900 are read, which leaves out the fixture's rules 900 and 901, so an empty list means
// nothing was imported. Dates print in ISO form, doubles through QString::number (5000.5 stays
// "5000.5") and NULL as "null".
QStringList charges()
{
    QStringList out;
    // Column order of each line: unit, resident, condominium, title, amount, priority, start, end,
    // MODOSITVA, PARENT_ID, FELOSZTAS, EGYSEGAR, ME, MENNYISEG; "section(';', 5, 6)" therefore
    // picks priority and start.
    const RowSet rs = Session::conn().select(QStringLiteral(
        "SELECT ALB_ID, LAKOID, THAZ_ID, ELOIR_ID, OSSZEG, PRIORITY, TOL, IG, MODOSITVA, "
        "PARENT_ID, FELOSZTAS, EGYSEGAR, ME, MENNYISEG FROM ALB_ELOIR WHERE ID < 900 "
        "ORDER BY ID"));
    for (const QVariantList& r : rs.rows) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << (v.isNull()                        ? QStringLiteral("null")
                      : v.typeId() == QMetaType::QDate  ? v.toDate().toString(Qt::ISODate)
                      : v.typeId() == QMetaType::Double ? QString::number(v.toDouble())
                                                        : v.toString());
        out << cells.join(QLatin1Char(';'));
    }
    return out;
}

} // namespace

class TstImportCharges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests: prepares the environment and replaces the hook for opening a
    // file for the user with one that does nothing.
    void initTestCase()
    {
        initTestEnvironment();
        sheet::setOpenForUserHook([](const QString&) {});
    }
    // Runs before each test function, so lastShown only reflects this test, the rights check is
    // off and condominium 1 is current, as every "a jelenlegi társasház 1" message expects.
    void init()
    {
        Dialogs::clearShown();
        JogKellBe = false;
        AktThazId = 1;
    }

    void choiceDialog()
    {
        TestDb db;
        runFixture(kFixture);
        // The dialog reads today while it is constructed, so the date is fixed just before and
        // reset right after; both date edits start on that day.
        WorkDate::setToday(QDate(2024, 3, 15));
        TfrmEloirval dlg;
        WorkDate::setToday({});
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Előírás választás"));
        QCOMPARE(dlg.Datumtol->date(), QDate(2024, 3, 15));
        QCOMPARE(dlg.Datumig->date(), QDate(2024, 3, 15));
        // Legal titles of kinds 1 to 3 by code; nothing chosen yet.
        QCOMPARE(dlg.ELOIR_ID->count(), 2);
        // Titles 401 and 402 (kinds 1 and 2) fill indexes 0 and 1; title 403 is of kind 5, which
        // is why the count is 2.
        QCOMPARE(dlg.ELOIR_ID->itemText(1), QStringLiteral("02 - Felújítási alap"));
        QCOMPARE(dlg.EloirId, 0);
        QCOMPARE(dlg.AlbInfo_JELLEG_ID->itemText(1), QStringLiteral("Üzlet"));
        // The handlers take the combo index: index 1 of the titles gives 402 with its text, and
        // index 0 of the kinds gives 31.
        dlg.ELOIR_IDClick(1);
        dlg.AlbInfo_JELLEG_IDClick(0);
        QCOMPARE(dlg.EloirId, 402);
        QCOMPARE(dlg.EloirSzoveg, QStringLiteral("02 - Felújítási alap"));
        QCOMPARE(dlg.JellegId, 31);
    }

    // The sheet as made, filled in and imported: the charges land with the next priority of
    // their unit; rows without an amount or of another condominium do not. Imported again,
    // it adds nothing and lists the rules it found.
    void roundTrip()
    {
        TestDb db;
        runFixture(kFixture);
        QTemporaryDir dir;
        Dataset ds;
        // Kind 0 lists the units of every kind, all four of them here, whereas 32 in
        // chosenCharacterAndRowEnd yields only unit 13. The quotes in the title text are checked
        // to arrive unchanged in column I.
        ChargeSheet::open(ds, 401, QStringLiteral("01 - Közös 'költség'"), 0, QDate(2024, 1, 1),
                          QDate(2024, 12, 31));
        const QString made = dir.filePath(QStringLiteral("eloiras.xlsx"));
        QVERIFY(ListExport::writeXlsx(made, ds, nullptr).ok);

        sheet::SheetReader r;
        QVERIFY(r.open(made) && r.readSheet(0));
        // Row 1 is what the import expects.
        for (int c = 0; c < int(std::size(ChargeImport::kTitles)); ++c)
            QCOMPARE(r.cell(0, c).text, QString::fromUtf8(ChargeImport::kTitles[c]));
        // Every unit of every condominium, by the condominium's address, then staircase,
        // floor, door.
        QStringList ids;
        for (int row = 1; row <= r.lastRow(); ++row)
            ids << r.cell(row, 0).valueText();
        // Ordered by address first: "1000 Budapest" (unit 21) sorts before "1111 Budapest". Within
        // condominium 1, unit 13's blank staircase sorts before "A", then floor 1 (unit 12) comes
        // before floor 2 (unit 11).
        QCOMPARE(ids, (QStringList{"21", "13", "12", "11"}));
        // Sheet row 4 is unit 11; its address joins postcode, city, street and house number, then
        // staircase/floor/door.
        QCOMPARE(r.cell(4, 4).text, QStringLiteral("1111 Budapest Fő utca 12 A/2/5"));
        // The dates are text in the sheet's own format and the amount is a numeric 0, so a user
        // only has to type amounts.
        QCOMPARE(r.cell(4, 5).type, sheet::Cell::Text);
        QCOMPARE(r.cell(4, 5).text, QStringLiteral("2024.01.01"));
        QCOMPARE(r.cell(4, 6).text, QStringLiteral("2024.12.31"));
        QCOMPARE(r.cell(4, 7).number, 401.0);
        QCOMPARE(r.cell(4, 8).text, QStringLiteral("01 - Közös 'költség'"));
        QCOMPARE(r.cell(4, 9).type, sheet::Cell::Number);
        QCOMPARE(r.cell(4, 9).number, 0.0);

        // Row 2: another condominium; rows 3 and 4: no amount; row 5: stored, a credit of
        // row 4 as well (a negative amount is a rule like any other).
        const QString filled = dir.filePath(QStringLiteral("kitoltve.xlsx"));
        // Keys are sheet rows: 1 is unit 21 (another condominium), 3 is unit 12 with a credit of
        // -250 and 4 is unit 11 with 5000.5. Row 2, unit 13, keeps 0, which is counted as having
        // no amount.
        fill(made, filled, {{1, 100}, {3, -250}, {4, 5000.5}});

        TfrmEloirfeld frm(nullptr, TfrmEloirfeld::ChargeMode);
        QCOMPARE(frm.windowTitle(), QStringLiteral("Előírás Import"));
        QCOMPARE(frm.BitBtnStop->text(), QStringLiteral("Megszakít"));
        QVERIFY(!frm.BitBtnStop->isEnabled());
        frm.LMDFileOpenEdit1->setText(filled);
        // Runs the whole import from the file named in the edit and records its summary dialog.
        frm.BitBtn1Click();
        // Unit 12 had no rule, so it gets priority 1; unit 11 already had priority 3, so it gets
        // 4. EGYSEGAR repeats the amount with unit "db" and quantity 1.
        const QStringList stored{
            QStringLiteral("12;102;1;401;-250;1;2024-01-01;2024-12-31;0;0;null;-250;db;1"),
            QStringLiteral("11;101;1;401;5000.5;4;2024-01-01;2024-12-31;0;0;null;5000.5;db;1")};
        QCOMPARE(charges(), stored);
        const QString otherHouse =
            QStringLiteral("2. sor: a sor nem a jelenlegi társasházé (albetét 21, a sor "
                           "társasháza 2, a jelenlegi társasház 1)");
        // "info:" is the kind of dialog as Dialogs records it; 2 stored, unit 13's zero counted as
        // one row without amount, and one skipped row listed.
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("info: 2 előírás sikeresen importálva\n"
                                "1 sorban nincs összeg, azokat nem kellett importálni.\n\n"
                                "Kihagyott sorok (1):\n") +
                     otherHouse);
        QVERIFY(frm.BitBtn1->isEnabled() && frm.BitBtn2->isEnabled());
        QVERIFY(!frm.BitBtnStop->isEnabled());
        // Done, the bar stands at its end: the four sheet rows and the commit.
        QCOMPARE(frm.pb->maximum(), 5);
        QCOMPARE(frm.pb->value(), 5);
        QCOMPARE(frm.pb->text(), QStringLiteral("100%"));

        // The same workbook again: nothing is added, the rules found are listed.
        frm.BitBtn1Click();
        QCOMPARE(charges(), stored);
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("info: 0 előírás sikeresen importálva\n"
                                "1 sorban nincs összeg, azokat nem kellett importálni.\n\n"
                                "Kihagyott sorok (3):\n") +
                     otherHouse +
                     QStringLiteral("\n4. sor: ez az előírás már szerepel (albetét 12, lakó 102, "
                                    "jogcím 401, kezdete 2024.01.01)\n"
                                    "5. sor: ez az előírás már szerepel (albetét 11, lakó 101, "
                                    "jogcím 401, kezdete 2024.01.01)"));

        // Another start is another rule: it gets the priority after the unit's last one, and
        // a rule twice in one workbook is stored once.
        const QString later = dir.filePath(QStringLiteral("kesobb.xlsx"));
        const QString jul = QStringLiteral("2024.07.01");
        // Two identical July rows for unit 11: the first is stored with priority 5, after 4; the
        // second is the one skipped row.
        writeCharges(later, {{11, 6000.0, jul}, {11, 6000.0, jul}});
        // The import logic on its own, for condominium 1, without the form or dialogs.
        const ChargeImport::Result res = ChargeImport::run(later, 1);
        QCOMPARE(res.status, ChargeImport::Status::Done);
        QCOMPARE(res.summary.imported, 1);
        QCOMPARE(res.summary.skipped.size(), 1);
        QCOMPARE(charges().size(), 3);
        // The third line is the July rule, and fields 5 to 6 are its priority and start.
        QCOMPARE(charges().value(2).section(QLatin1Char(';'), 5, 6),
                 QStringLiteral("5;2024-07-01"));
    }

    // A row left out for its condominium names the row's own condominium and the current one,
    // and the unit's where that is a third; the other rows are stored.
    void otherCondominiumNamed_data()
    {
        QTest::addColumn<int>("alb");
        QTest::addColumn<int>("thaz");
        QTest::addColumn<QString>("why");
        // Row and unit condominium are checked separately, and the message names whichever
        // differs, adding the unit's condominium when the row's is wrong.
        QTest::newRow("unit of this one, row of an unknown one")
            << 11 << 999
            << "a sor nem a jelenlegi társasházé (albetét 11, a sor társasháza 999, az albetét "
               "társasháza 1, a jelenlegi társasház 1)";
        QTest::newRow("unit of another one, row of this one")
            << 21 << 1
            << "nem a jelenlegi társasház albetétje (albetét 21, az albetét társasháza 2, a "
               "jelenlegi társasház 1)";
        QTest::newRow("row and unit of a third one")
            << 21 << 3
            << "a sor nem a jelenlegi társasházé (albetét 21, a sor társasháza 3, az albetét "
               "társasháza 2, a jelenlegi társasház 1)";
        // Unit 77 is not in the fixture, so no unit condominium can be named.
        QTest::newRow("no such unit")
            << 77 << 1
            << "nem a jelenlegi társasház albetétje (albetét 77, ilyen albetét nincs, a "
               "jelenlegi társasház 1)";
    }
    void otherCondominiumNamed()
    {
        QFETCH(int, alb);
        QFETCH(int, thaz);
        QFETCH(QString, why);
        TestDb db;
        runFixture(kFixture);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("masik.xlsx"));
        // Only alb and amount are given, the rest keep their defaults; the valid row for unit 12
        // that follows must still be stored with priority 1.
        ChargeRow other{alb, 300.0};
        other.thaz = thaz;
        writeCharges(path, {other, {12, 100.0}});
        const ChargeImport::Result res = ChargeImport::run(path, 1);
        QCOMPARE(res.status, ChargeImport::Status::Done);
        // The foreign row is the first list item, i.e. spreadsheet row 2.
        QCOMPARE(res.summary.skipped, QStringList{QStringLiteral("2. sor: ") + why});
        QCOMPARE(charges(),
                 QStringList{QStringLiteral(
                     "12;102;1;401;100;1;2024-01-01;2024-12-31;0;0;null;100;db;1")});
    }

    // One refused row keeps the whole workbook out, and the message names every such row;
    // a value is never stored other than it stands in the cell.
    void refusedRowsStoreNothing_data()
    {
        // Each case puts its bad value in the second list item (spreadsheet row 3, cell J3); the
        // third item always carries 1e15, so every case has two refused rows.
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("tol");
        QTest::addColumn<QString>("why");
        // The limit is 12 integer digits: 1e15 has 16 and fourteen nines 14. The message shows the
        // value written out, without an exponent.
        QTest::newRow("1e15") << QVariant(1e15) << "2024.01.01"
                              << "a(z) J3 cella értéke (1000000000000000) nem fogadható el: túl "
                                 "nagy szám, legfeljebb 12 egészjegy adható meg";
        QTest::newRow("fourteen nines") << QVariant(99999999999999.0) << "2024.01.01"
                                        << "a(z) J3 cella értéke (99999999999999) nem fogadható "
                                           "el: túl nagy szám, legfeljebb 12 egészjegy adható meg";
        QTest::newRow("three decimals") << QVariant(12.345) << "2024.01.01"
                                        << "a(z) J3 cella értéke (12.345) nem fogadható el: "
                                           "legfeljebb 2 tizedesjegy adható meg";
        // The spaced text is judged as the number 1000000000000, 13 integer digits, so it gets the
        // same refusal as a numeric cell.
        QTest::newRow("typed as text")
            << QVariant(QStringLiteral("1 000 000 000 000")) << "2024.01.01"
            << "a(z) J3 cella értéke (1 000 000 000 000) nem "
               "fogadható el: túl nagy szám, legfeljebb 12 "
               "egészjegy adható meg";
        QTest::newRow("not a number") << QVariant(QStringLiteral("sok")) << "2024.01.01"
                                      << "a(z) J3 cella értéke nem szám: \"sok\"";
        // The fixture closes 2023 for condominium 1, so a June 2023 start is refused.
        QTest::newRow("closed year") << QVariant(700.0) << "2023.06.01"
                                     << "a(z) 2023. év le van zárva";
        QTest::newRow("no date") << QVariant(700.0) << "június"
                                 << "hibás érvényességi dátum: \"június\" - \"2024.12.31\"";
        // Only in this case is rule 901 of unit 13 inserted with priority 32767, which leaves no
        // next priority for the row.
        QTest::newRow("no priority left") << QVariant(700.0) << "2024.02.01"
                                          << "az albetét előírásainak sorszáma elérte a "
                                             "legnagyobbat (32767)";
    }
    void refusedRowsStoreNothing()
    {
        QFETCH(QVariant, amount);
        QFETCH(QString, tol);
        QFETCH(QString, why);
        TestDb db;
        runFixture(kFixture);
        // Gives unit 13 a rule of title 402 before the import, with priority 32767 for the "no
        // priority left" case and 1 otherwise.
        Session::conn().exec(
            QStringLiteral(
                "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY) "
                "VALUES (901, 1, 13, 103, 402, 1, ?)"),
            {QTest::currentDataTag() == QByteArray("no priority left") ? 32767 : 1});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hibas.xlsx"));
        // Rows 2 and 5 are valid (unit 12, starts January and March), rows 3 and 4 are refused.
        writeCharges(path, {{12, 100.0},
                            {13, amount, tol},
                            {11, 1e15},
                            {12, 200.0, QStringLiteral("2024.03.01")}});
        TfrmEloirfeld frm(nullptr, TfrmEloirfeld::ChargeMode);
        frm.LMDFileOpenEdit1->setText(path);
        frm.BitBtn1Click();
        // Even the valid rows 2 and 5 are absent, and the message lists both refused rows.
        QVERIFY(charges().isEmpty());
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: A munkafüzet egyetlen sora sem került be, mert 2 sora nem "
                                "importálható. Javítsa ezeket, és importálja újra a "
                                "munkafüzetet.\n\nHibás sorok:\n3. sor: ") +
                     why +
                     QStringLiteral("\n4. sor: a(z) J4 cella értéke (1000000000000000) nem "
                                    "fogadható el: túl nagy szám, legfeljebb 12 egészjegy "
                                    "adható meg"));
    }

    // A row the database refuses (here a trigger standing for a closed period) rolls back the
    // rows stored before it, and the database's message is shown.
    void databaseRefusalRollsBack()
    {
        TestDb db;
        runFixture(kFixture);
        Session& s = Session::conn();
        s.exec(QStringLiteral("CREATE EXCEPTION TESZT_TILTVA 'A 13-as albetét zárolva van'"));
        // The trigger raises the exception only for unit 13, i.e. spreadsheet row 4, after rows 2
        // and 3 have been inserted.
        s.exec(QStringLiteral("CREATE TRIGGER TESZT_ALB_ELOIR_BI FOR ALB_ELOIR BEFORE INSERT AS "
                              "BEGIN IF (NEW.ALB_ID = 13) THEN EXCEPTION TESZT_TILTVA; END"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("db.xlsx"));
        writeCharges(path, {{11, 100.0}, {12, 100.0}, {13, 100.0}});
        TfrmEloirfeld frm(nullptr, TfrmEloirfeld::ChargeMode);
        frm.LMDFileOpenEdit1->setText(path);
        frm.BitBtn1Click();
        const QString shown = Dialogs::lastShown();
        // Only the opening and the exception text are checked, since the database's full error
        // text between them can vary.
        QVERIFY2(shown.startsWith(QStringLiteral(
                     "error: Az adatbázis nem fogadta el a(z) 4. sort, ezért a munkafüzet "
                     "egyetlen sora sem került be.\n\n")),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("A 13-as albetét zárolva van")), qPrintable(shown));
        QVERIFY(charges().isEmpty());
    }

    // Megszakít during the run: the rows read so far are rolled back.
    void stoppedHalfway_data()
    {
        QTest::addColumn<bool>("window");
        QTest::newRow("logic") << false;
        QTest::newRow("Megszakít pressed in the window") << true;
    }
    void stoppedHalfway()
    {
        QFETCH(bool, window);
        TestDb db;
        runFixture(kFixture);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sok.xlsx"));
        QList<ChargeRow> rows;
        // 120 rows cycling units 11, 12 and 13 with starts one day apart, so no two rows duplicate
        // and all are valid.
        for (int i = 0; i < 120; ++i)
            rows << ChargeRow{11 + i % 3, 1000.0 + i,
                              QDate(2024, 1, 1).addDays(i).toString(QStringLiteral("yyyy.MM.dd"))};
        writeCharges(path, rows);
        // When progress reaches 60, the window case expects exactly 60 rules stored so far.
        constexpr int kStopAt = 60;
        int lastSeen = 0;
        if (window) {
            TfrmEloirfeld frm(nullptr, TfrmEloirfeld::ChargeMode);
            frm.show();
            // The slot runs while BitBtn1Click is still importing, so it sees the state in the
            // middle of the run.
            connect(frm.pb, &QProgressBar::valueChanged, &frm, [&](int v) {
                lastSeen = v;
                if (v == kStopAt) {
                    // Stored so far, in the import's own transaction.
                    QCOMPARE(charges().size(), kStopAt);
                    QVERIFY(frm.BitBtnStop->isEnabled() && !frm.BitBtn2->isEnabled());
                    frm.reject(); // closing waits for the import
                    QVERIFY(frm.isVisible());
                    // The stop click cancels the run, which rolls the 60 stored rows back.
                    QTest::mouseClick(frm.BitBtnStop, Qt::LeftButton);
                }
            });
            frm.LMDFileOpenEdit1->setText(path);
            frm.BitBtn1Click();
            QCOMPARE(Dialogs::lastShown(),
                     QStringLiteral("info: ") + QString::fromUtf8(kImportCancelled));
            QVERIFY(frm.BitBtn1->isEnabled() && frm.BitBtn2->isEnabled());
            QVERIFY(!frm.BitBtnStop->isEnabled());
        } else {
            // The callback raises the flag that run polls through the pointer; its second argument
            // is ignored.
            bool stop = false;
            const ChargeImport::Result res = ChargeImport::run(
                path, 1,
                [&](int p, int) {
                    lastSeen = p;
                    stop = p == kStopAt;
                },
                &stop);
            QCOMPARE(res.status, ChargeImport::Status::Cancelled);
            QCOMPARE(res.summary.imported, 0);
        }
        // Progress never passed 60, so the run ended at the stop.
        QCOMPARE(lastSeen, kStopAt);
        QVERIFY(charges().isEmpty());
    }

    // A workbook that is not the charge sheet is refused with what differs.
    void wrongLayout_data()
    {
        QTest::addColumn<QStringList>("cells"); // row 1 and row 2, "|" between the cells
        QTest::addColumn<QString>("message");
        // Headers A1 to J1 are compared one by one with kTitles; a missing cell is reported as
        // "üres".
        QTest::newRow("a list of names")
            << QStringList{"Név|Cím", "Kovács Anna|Fő utca 12"}
            << "A munkafüzet nem az előírás import táblája, vagy az oszlopai módosultak:\n"
               "a(z) A1 cellában \"ID\" fejléc várható, de \"Név\" áll\n"
               "a(z) B1 cellában \"THAZ_ID\" fejléc várható, de \"Cím\" áll\n"
               "a(z) C1 cellában \"LAKO_ID\" fejléc várható, de üres áll\n"
               "a(z) D1 cellában \"NEV\" fejléc várható, de üres áll\n"
               "a(z) E1 cellában \"CIM\" fejléc várható, de üres áll\n"
               "a(z) F1 cellában \"ERVVTOL\" fejléc várható, de üres áll\n"
               "a(z) G1 cellában \"ERVIG\" fejléc várható, de üres áll\n"
               "a(z) H1 cellában \"JOGCIMKOD\" fejléc várható, de üres áll\n"
               "a(z) I1 cellában \"JOGCIM\" fejléc várható, de üres áll\n"
               "a(z) J1 cellában \"OSSZEG\" fejléc várható, de üres áll";
        QTest::newRow("a column inserted before the amount")
            << QStringList{"ID|THAZ_ID|LAKO_ID|NEV|CIM|ERVVTOL|ERVIG|JOGCIMKOD|Megjegyzés|JOGCIM|"
                           "OSSZEG",
                           "11|1|101|Kovács Anna|x|2024.01.01|2024.12.31|401|x|x|700"}
            << "A munkafüzet nem az előírás import táblája, vagy az oszlopai módosultak:\n"
               "a(z) I1 cellában \"JOGCIM\" fejléc várható, de \"Megjegyzés\" áll\n"
               "a(z) J1 cellában \"OSSZEG\" fejléc várható, de \"JOGCIM\" áll";
        // The headers are right, but A2 holds a name instead of a unit id, so there is no data
        // row.
        QTest::newRow("no charge row")
            << QStringList{"ID|THAZ_ID|LAKO_ID|NEV|CIM|ERVVTOL|ERVIG|JOGCIMKOD|JOGCIM|OSSZEG",
                           "Kovács Anna|1|101"}
            << "A munkafüzetben nincs előírás sor: a 2. sortól az első oszlopban az albetét "
               "azonosítójának kell állnia.";
    }
    void wrongLayout()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, message);
        TestDb db;
        runFixture(kFixture);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mas.xlsx"));
        {
            sheet::Workbook wb(path);
            sheet::Worksheet* ws = wb.addWorksheet();
            for (int row = 0; row < cells.size(); ++row) {
                const QStringList parts = cells[row].split(QLatin1Char('|'));
                for (int c = 0; c < parts.size(); ++c) {
                    // A part that parses as a double becomes a number cell, so "11" and "700" are
                    // numbers and names stay text.
                    bool number = false;
                    const double v = parts[c].toDouble(&number);
                    if (number)
                        ws->writeNumber(row, c, v);
                    else
                        ws->writeString(row, c, parts[c]);
                }
            }
            QVERIFY(wb.close());
        }
        TfrmEloirfeld frm(nullptr, TfrmEloirfeld::ChargeMode);
        frm.LMDFileOpenEdit1->setText(path);
        frm.BitBtn1Click();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: ") + message);
        QVERIFY(charges().isEmpty());
    }

    void chosenCharacterAndRowEnd()
    {
        TestDb db;
        runFixture(kFixture);
        Dataset ds;
        // Kind 32 yields only unit 13, the one unit of that kind.
        ChargeSheet::open(ds, 401, QStringLiteral("01 - Közös költség"), 32, QDate(2024, 1, 1),
                          QDate(2024, 12, 31));
        QCOMPARE(ds.rowCount(), 1);
        QCOMPARE(ds.value(0, QStringLiteral("ID")).toInt(), 13);

        // The rows end at the first row whose first column is empty or below 1.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("veg.xlsx"));
        // The second item has unit 0, so the rows end at spreadsheet row 3; unit 11 below it has
        // amount 0, so it is dropped without a refusal.
        writeCharges(path, {{12, 700.0}, {0, 0.0}, {11, 0.0}});
        const ChargeImport::Result res = ChargeImport::run(path, 1);
        QCOMPARE(res.summary.imported, 1);
        QCOMPARE(charges().value(0).left(3), QStringLiteral("12;"));

        // An amount below the end would be lost: the workbook is refused.
        const QString lost = dir.filePath(QStringLiteral("elveszne.xlsx"));
        // The same end, but unit 11 below it has 800, so the workbook is refused; unit 13 above
        // the end is not stored either, and the one rule from before remains.
        writeCharges(lost, {{13, 700.0}, {0, 0.0}, {11, 800.0}});
        const ChargeImport::Result refused = ChargeImport::run(lost, 1);
        QCOMPARE(refused.status, ChargeImport::Status::Refused);
        QCOMPARE(refused.message,
                 QStringLiteral("A(z) 3. sor első oszlopában nincs albetét azonosító, ezért ott "
                                "véget érnek az előírás sorok, de a(z) 4. sorban még összeg "
                                "áll. Javítsa a munkafüzetet, és importálja újra."));
        QCOMPARE(charges().size(), 1);
    }

    // The summary of an import that left out many rows is taller than the screen: the window
    // fits the screen, its text scrolls and its button stays on it.
    void longSummaryFitsTheScreen()
    {
        TestDb db;
        runFixture(kFixture);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("masik.xlsx"));
        // Rows of another condominium are left out and listed (the list is cut after its
        // first rows, so a few thousand make the same window as twenty thousand).
        writeCharges(path,
                     QList<ChargeRow>(3000, ChargeRow{21, 100.0, QStringLiteral("2024.01.01"), 2}));
        TfrmEloirfeld frm(nullptr, TfrmEloirfeld::ChargeMode);
        frm.LMDFileOpenEdit1->setText(path);

        QRect avail, window;
        QList<QRect> buttons;
        QStringList texts;
        // The handler gets the summary dialog, records the screen, the window frame, the visible
        // label texts and the button rectangles, then closes it.
        onDialog<QDialog>([&](QDialog& d) {
            avail = d.screen()->availableGeometry();
            window = d.frameGeometry();
            for (const QLabel* l : d.findChildren<QLabel*>())
                if (l->isVisibleTo(&d))
                    texts << l->text();
            const QList<QPushButton*> pushes = d.findChildren<QPushButton*>();
            for (const QPushButton* b : pushes)
                if (b->isVisible())
                    buttons << QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
            if (!pushes.isEmpty())
                QTest::mouseClick(pushes.first(), Qt::LeftButton);
            d.close(); // when no button closed it
        });
        // The summary has to be a real window for its geometry to be measured; the guard restores
        // test mode even when a check returns early.
        Dialogs::setTestMode(false);
        const auto back = qScopeGuard([] { Dialogs::setTestMode(true); });
        frm.BitBtn1Click();

        const QString shown = Dialogs::lastShown();
        QVERIFY2(shown.contains(QStringLiteral("Kihagyott sorok (3000)")), qPrintable(shown));
        // The visible label shows the whole message after "info: ".
        QVERIFY(texts.contains(shown.section(QStringLiteral("info: "), 1)));
        QVERIFY2(avail.contains(window), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                        .arg(window.width())
                                                        .arg(window.height())
                                                        .arg(avail.width())
                                                        .arg(avail.height())));
        // Exactly one button is visible, and it lies inside the window frame.
        QCOMPARE(buttons.size(), 1);
        QVERIFY(window.contains(buttons.first()));
    }

    void needsTheRight()
    {
        TestDb db;
        runFixture(kFixture);
        // The rights check is on and user 999 has no roles, so the import is refused before
        // anything is stored.
        JogKellBe = true;
        AktUserId = 999; // no roles at all
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.xlsx"));
        {
            sheet::Workbook wb(path);
            // A minimal workbook with one unit id in A2; the expected message shows the rights are
            // checked before the layout.
            wb.addWorksheet()->writeNumber(1, 0, 11);
            QVERIFY(wb.close());
        }
        TfrmEloirfeld frm(nullptr, TfrmEloirfeld::ChargeMode);
        frm.LMDFileOpenEdit1->setText(path);
        frm.BitBtn1Click();
        // Reset at once so a failing comparison below does not leave the check on, although init
        // resets it too.
        JogKellBe = false;
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: Nincs joga a művelethez"));
        QVERIFY(charges().isEmpty());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstImportCharges)
#include "tst_importcharges.moc"
