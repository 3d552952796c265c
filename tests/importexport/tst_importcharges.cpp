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
#include "tests/support/testdb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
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

// The user's part: the sheet copied with amounts typed into column 10 (and, where given, an
// other start of validity), saved as a new workbook.
void fill(const QString& from, const QString& to, const QHash<int, double>& amounts,
          const QHash<int, QString>& starts = {})
{
    sheet::SheetReader r;
    QVERIFY(r.open(from) && r.readSheet(0));
    sheet::Workbook wb(to);
    sheet::Worksheet* ws = wb.addWorksheet();
    for (int row = 0; row <= r.lastRow(); ++row)
        for (int col = 0; col <= r.lastCol(); ++col) {
            const sheet::Cell c = r.cell(row, col);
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

QStringList charges()
{
    QStringList out;
    const RowSet rs = Session::conn().select(QStringLiteral(
        "SELECT ALB_ID, LAKOID, THAZ_ID, ELOIR_ID, OSSZEG, PRIORITY, TOL, IG, MODOSITVA, "
        "PARENT_ID, FELOSZTAS, EGYSEGAR, ME, MENNYISEG FROM ALB_ELOIR WHERE ID <> 900 "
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
    void initTestCase()
    {
        initTestEnvironment();
        sheet::setOpenForUserHook([](const QString&) {});
    }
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
        WorkDate::setToday(QDate(2024, 3, 15));
        TfrmEloirval dlg;
        WorkDate::setToday({});
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Előírás választás"));
        QCOMPARE(dlg.Datumtol->date(), QDate(2024, 3, 15));
        QCOMPARE(dlg.Datumig->date(), QDate(2024, 3, 15));
        // Legal titles of kinds 1 to 3 by code; nothing chosen yet.
        QCOMPARE(dlg.ELOIR_ID->count(), 2);
        QCOMPARE(dlg.ELOIR_ID->itemText(1), QStringLiteral("02 - Felújítási alap"));
        QCOMPARE(dlg.EloirId, 0);
        QCOMPARE(dlg.AlbInfo_JELLEG_ID->itemText(1), QStringLiteral("Üzlet"));
        dlg.ELOIR_IDClick(1);
        dlg.AlbInfo_JELLEG_IDClick(0);
        QCOMPARE(dlg.EloirId, 402);
        QCOMPARE(dlg.EloirSzoveg, QStringLiteral("02 - Felújítási alap"));
        QCOMPARE(dlg.JellegId, 31);
    }

    // The sheet as made, filled in and imported: the charges land with the next priority of
    // their unit; rows without an amount, of another condominium or of a closed year do not.
    void roundTrip()
    {
        TestDb db;
        runFixture(kFixture);
        QTemporaryDir dir;
        Dataset ds;
        ChargeSheet::open(ds, 401, QStringLiteral("01 - Közös 'költség'"), 0, QDate(2024, 1, 1),
                          QDate(2024, 12, 31));
        const QString made = dir.filePath(QStringLiteral("eloiras.xlsx"));
        QVERIFY(ListExport::writeXlsx(made, ds, nullptr).ok);

        sheet::SheetReader r;
        QVERIFY(r.open(made) && r.readSheet(0));
        QCOMPARE(r.cell(0, 5).text, QStringLiteral("ERVVTOL"));
        // Every unit of every condominium, by the condominium's address, then staircase,
        // floor, door.
        QStringList ids;
        for (int row = 1; row <= r.lastRow(); ++row)
            ids << r.cell(row, 0).valueText();
        QCOMPARE(ids, (QStringList{"21", "13", "12", "11"}));
        QCOMPARE(r.cell(4, 4).text, QStringLiteral("1111 Budapest Fő utca 12 A/2/5"));
        QCOMPARE(r.cell(4, 5).type, sheet::Cell::Text);
        QCOMPARE(r.cell(4, 5).text, QStringLiteral("2024.01.01"));
        QCOMPARE(r.cell(4, 6).text, QStringLiteral("2024.12.31"));
        QCOMPARE(r.cell(4, 7).number, 401.0);
        QCOMPARE(r.cell(4, 8).text, QStringLiteral("01 - Közös 'költség'"));
        QCOMPARE(r.cell(4, 9).type, sheet::Cell::Number);
        QCOMPARE(r.cell(4, 9).number, 0.0);

        // Row 2: another condominium; row 3: closed year; row 4: no amount; row 5: stored.
        const QString filled = dir.filePath(QStringLiteral("kitoltve.xlsx"));
        fill(made, filled, {{1, 100}, {2, 2500}, {4, 5000.5}}, {{2, QStringLiteral("2023.06.01")}});

        TfrmEloirfeld frm(nullptr, TfrmEloirfeld::ChargeMode);
        QCOMPARE(frm.windowTitle(), QStringLiteral("Előírás Import"));
        frm.LMDFileOpenEdit1->setText(filled);
        frm.BitBtn1Click();
        QCOMPARE(charges(),
                 QStringList{QStringLiteral(
                     "11;101;1;401;5000.5;4;2024-01-01;2024-12-31;0;0;null;5000.5;db;1")});
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("info: 1 előírás sikeresen importálva\n"
                                "1 sorban nincs összeg, azokat nem kellett importálni.\n\n"
                                "Kihagyott sorok (2):\n"
                                "2. sor: nem a jelenlegi társasház albetétje (albetét 21, "
                                "társasház 2)\n"
                                "3. sor: a(z) 2023. év le van zárva"));
        QVERIFY(frm.BitBtn1->isEnabled() && frm.BitBtn2->isEnabled());

        // Imported again: the next charge of the unit gets the priority after the last one.
        ChargeImport::Result again = ChargeImport::run(filled, 1);
        QCOMPARE(again.summary.imported, 1);
        QCOMPARE(charges().value(1).section(QLatin1Char(';'), 5, 5), QStringLiteral("5"));
    }

    void chosenCharacterAndRowEnd()
    {
        TestDb db;
        runFixture(kFixture);
        Dataset ds;
        ChargeSheet::open(ds, 401, QStringLiteral("01 - Közös költség"), 32, QDate(2024, 1, 1),
                          QDate(2024, 12, 31));
        QCOMPARE(ds.rowCount(), 1);
        QCOMPARE(ds.value(0, QStringLiteral("ID")).toInt(), 13);

        // The rows end at the first row whose first column is empty or below 1.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("veg.xlsx"));
        {
            sheet::Workbook wb(path);
            sheet::Worksheet* ws = wb.addWorksheet();
            const QList<double> firsts{12, 0, 11};
            for (int i = 0; i < firsts.size(); ++i) {
                ws->writeNumber(1 + i, 0, firsts[i]);
                ws->writeNumber(1 + i, 1, 1);
                ws->writeString(1 + i, 5, QStringLiteral("2024.01.01"));
                ws->writeString(1 + i, 6, QStringLiteral("2024.12.31"));
                ws->writeNumber(1 + i, 7, 401);
                ws->writeNumber(1 + i, 9, 700);
            }
            QVERIFY(wb.close());
        }
        const ChargeImport::Result res = ChargeImport::run(path, 1);
        QCOMPARE(res.summary.imported, 1);
        QCOMPARE(charges().value(0).left(3), QStringLiteral("12;"));
    }

    void needsTheRight()
    {
        TestDb db;
        runFixture(kFixture);
        JogKellBe = true;
        AktUserId = 999; // no roles at all
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.xlsx"));
        {
            sheet::Workbook wb(path);
            wb.addWorksheet()->writeNumber(1, 0, 11);
            QVERIFY(wb.close());
        }
        TfrmEloirfeld frm(nullptr, TfrmEloirfeld::ChargeMode);
        frm.LMDFileOpenEdit1->setText(path);
        frm.BitBtn1Click();
        JogKellBe = false;
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: Nincs joga a művelethez"));
        QVERIFY(charges().isEmpty());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstImportCharges)
#include "tst_importcharges.moc"
