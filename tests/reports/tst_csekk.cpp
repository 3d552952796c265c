// Postal cheques: the values printed on them, the payers each dialog picks, the cheque and A4
// layouts, and the data file for the printing service.
#include "core/aktctx.h"
#include "core/controls/numedit.h"
#include "core/controls/radiogroup.h"
#include "platform/cp1250.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "platform/report/previewcontrol.h"
#include "reports/csekk.h"
#include "reports/frmcsekk.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportframe.h"
#include "reports/reportsource.h"
#include "reports/rptcsekk.h"
#include "tests/support/basedata.h"
#include "tests/support/fixture.h"
#include "tests/support/golden.h"
#include "tests/support/testdb.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// Condominium 1: unit 10 pays by cheque (Kovács Ödön, rules of 12 500 all year and 1 000 for
// March only), unit 11 by transfer (a name with ';' and accented capitals, 8 000.5 in the
// first half, 9 000 in the second). March's booked charges: five lines for unit 10, one for
// unit 11; a water meter read in March for unit 10.
const char* const kRows[] = {
    "insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, FKV_TIPUS, KEZELES_KEZD) "
    "values (1, 'T1', 'Napfény Társasház', '1111', 'Budapest', 'Fő utca', '1.', 0, '2024.01.01')",
    "insert into ALBETETEK (ID, THAZ_ID, ALBSZAM, BEFTIP) values (10, 1, '1', 0)",
    "insert into ALBETETEK (ID, THAZ_ID, ALBSZAM, BEFTIP) values (11, 1, '2', 1)",
    "insert into LAKOK (ID, NEV, IRSZ, VAROS, CIM) "
    "values (20, 'Kovács Ödön', '1111', 'Budapest', 'Fő utca 1. 1/1')",
    "insert into LAKOK (ID, NEV, IRSZ, VAROS, CIM) "
    "values (21, 'Őz; Űrsula', '2000', 'Szentendre', 'Duna sor 2.')",
    "insert into ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, IRSZ, VAROS, CIM, AKTIV) "
    "values (30, 1, 10, 20, 'Kovács Ödön', '1111', 'Budapest', 'Fő utca 1. 1/1', 1)",
    "insert into ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, IRSZ, VAROS, CIM, AKTIV) "
    "values (31, 1, 11, 21, 'Őz; Űrsula', '2000', 'Szentendre', 'Duna sor 2.', 1)",
    "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, OSSZEG, TOL, IG) "
    "values (40, 1, 10, 20, 12500, '2024.01.01', '2024.12.31')",
    "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, OSSZEG, TOL, IG) "
    "values (41, 1, 10, 20, 1000, '2024.03.01', '2024.03.31')",
    "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, OSSZEG, TOL, IG) "
    "values (42, 1, 11, 21, 8000.5, '2024.01.01', '2024.06.30')",
    "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, OSSZEG, TOL, IG) "
    "values (43, 1, 11, 21, 9000, '2024.07.01', '2024.12.31')",
    "insert into JOGCIM (ID, KOD, NEV) values (1, '01', 'Közös költség')",
    "insert into JOGCIM (ID, KOD, NEV) values (2, '02', 'Felújítás')",
    "insert into JOGCIM (ID, KOD, NEV) values (3, '03', 'Szemét')",
    "insert into JOGCIM (ID, KOD, NEV) values (4, '04', 'Lift')",
    "insert into JOGCIM (ID, KOD, NEV) values (5, '05', 'Víz')",
    "insert into ALB_ELOIR_FORG (ID, THAZID, ALB_ID, LAKOID, JOGCIMID, SZAMLASZAM, ELOIRDAT, "
    "FIZHAT, OSSZEG, THO) values (101, 1, 10, 20, 1, 'E-202403', '2024.03.01', '2024.03.10', "
    "8000, '202403')",
    "insert into ALB_ELOIR_FORG (ID, THAZID, ALB_ID, LAKOID, JOGCIMID, SZAMLASZAM, ELOIRDAT, "
    "FIZHAT, OSSZEG, THO) values (102, 1, 10, 20, 2, 'E-202403', '2024.03.01', '2024.03.10', "
    "2000, '202403')",
    "insert into ALB_ELOIR_FORG (ID, THAZID, ALB_ID, LAKOID, JOGCIMID, SZAMLASZAM, ELOIRDAT, "
    "FIZHAT, OSSZEG, THO) values (103, 1, 10, 20, 3, 'E-202403', '2024.03.01', '2024.03.10', "
    "1000, '202403')",
    "insert into ALB_ELOIR_FORG (ID, THAZID, ALB_ID, LAKOID, JOGCIMID, SZAMLASZAM, ELOIRDAT, "
    "FIZHAT, OSSZEG, THO) values (104, 1, 10, 20, 4, 'E-202403', '2024.03.01', '2024.03.10', "
    "1000, '202403')",
    "insert into ALB_ELOIR_FORG (ID, THAZID, ALB_ID, LAKOID, JOGCIMID, SZAMLASZAM, ELOIRDAT, "
    "FIZHAT, OSSZEG, THO) values (105, 1, 10, 20, 5, 'E-202403', '2024.03.01', '2024.03.10', "
    "500, '202403')",
    "insert into ALB_ELOIR_FORG (ID, THAZID, ALB_ID, LAKOID, JOGCIMID, SZAMLASZAM, ELOIRDAT, "
    "FIZHAT, OSSZEG, THO) values (106, 1, 11, 21, 1, 'E-202403', '2024.03.01', '2024.03.10', "
    "8000, '202403')",
    "insert into ORATIP (ID, NEV, UNIT) values (1, 'Hidegvíz', 'm3')",
    "insert into ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, GYSZ) "
    "values (50, 1, 10, 20, 1, 'V-123')",
    "insert into ALB_ORAK_ALLAS (ID, THAZID, ALB_ID, ALBORAK_ID, ALLAS, UTALLAS, ROGZIT_DATE, "
    "LEOLV_DATE, EGYSEGAR, LAKOID) values (60, 1, 10, 50, 120.5, 100, '2024.03.10', "
    "'2024.03.09', 0.5, 20)",
};

// Fixed print time stamped into every dump, so the golden files and substring checks do not depend
// on when the test runs.
const QDateTime kMade(QDate(2024, 3, 15), QTime(9, 0));

// Stamps kMade as the print date, then prepares the report and returns the text dump of its pages,
// the form every layout check below compares.
QString dumpOf(Report& r)
{
    r.setPrintDate(kMade);
    return r.prepare()->dump();
}

// The rows of a query with the fields the cheque forms read.
void openPayers(Dataset& ds, const Csekk::Query& q, const QString& amount, const QStringList& ids,
                const QString& tho = {})
{
    // The SQL and parameters must be set before the derived fields are added and the dataset is
    // opened.
    ds.setSql(q.sql, q.params);
    // The amount column name, the three id column names and the optional month-key column tell the
    // derived fields where to read from; chequeLayout passes THO, while the period queries leave
    // it empty.
    Csekk::addDerivedFields(ds, amount, ids, tho);
    ds.open();
}

// Column names for rows of paramQuery, which spells the house and unit ids THAZID and ALBID.
const QStringList kParamIds{QStringLiteral("THAZID"), QStringLiteral("ALBID"),
                            QStringLiteral("LAKOID")};
// Column names for rows of sokQuery, which spells the same ids THAZ_ID and ALB_ID, so each query
// needs its own list.
const QStringList kSokIds{QStringLiteral("THAZ_ID"), QStringLiteral("ALB_ID"),
                          QStringLiteral("LAKOID")};

} // namespace

// Each test gets a fresh TestDb from init(), filled from kRows, with condominium 1 and year 2024
// as the working context.
class TstCsekk : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before all tests; the report formats must be installed before any report is
        // prepared.
        initTestEnvironment();
        installReportFormats();
    }
    void init()
    {
        // The database must exist before triggers are switched off and the fixture rows are
        // inserted.
        m_db = std::make_unique<TestDb>();
        // Only the printing is under test: no ledger lines from the charge rows.
        switchOffTriggers({QStringLiteral("ALB_ELOIR_FORG"), QStringLiteral("ALB_ELOIR"),
                           QStringLiteral("ALB_ORAK_ALLAS")});
        // Fills the empty database from kRows.
        runFixture(kRows);
        // Condominium 1 and year 2024 match the house and the 2024 dates in kRows.
        AktThazId = 1;
        AktEv = 2024;
        // Clears the recorded dialogs and report events, so each test sees only what it caused
        // itself.
        Dialogs::clearShown();
        ReportFrame::clearEvents();
    }
    void cleanup()
    {
        // Several tests install a hook that captures a local string by reference; clearing it here
        // keeps a later preview from writing into a dead variable.
        ReportFrame::setPreviewHook(nullptr);
        // Drops the database so the next init() starts from empty tables.
        m_db.reset();
    }

    // The payer id is the three numbers zero-padded to eight digits each and concatenated, e.g. 7,
    // 123 and 45 give 00000007, 00000123 and 00000045, 24 characters in all.
    void payerIds_data()
    {
        QTest::addColumn<qint64>("thaz");
        QTest::addColumn<qint64>("alb");
        QTest::addColumn<qint64>("lako");
        QTest::addColumn<QString>("id");
        QTest::newRow("short ids") << qint64(7) << qint64(123) << qint64(45)
                                   << "000000070000012300000045";
        // Ids of exactly eight digits pass through unchanged, with no padding.
        QTest::newRow("eight digits") << qint64(12345678) << qint64(99999999) << qint64(10000000)
                                      << "123456789999999910000000";
    }
    void payerIds()
    {
        QFETCH(qint64, thaz);
        QFETCH(qint64, alb);
        QFETCH(qint64, lako);
        QFETCH(QString, id);
        QCOMPARE(Csekk::payerId(thaz, alb, lako), id);
    }

    // One yyyyMM key per calendar month touched, both ends included, even when the range starts or
    // ends mid-month.
    void monthKeys_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("months");
        // From 15 November to 1 February spans two years and yields four keys.
        QTest::newRow("over the year end")
            << QDate(2023, 11, 15) << QDate(2024, 2, 1)
            << QStringList{"202311", "202312", "202401", "202402"};
        QTest::newRow("one month") << QDate(2024, 5, 2) << QDate(2024, 5, 30)
                                   << QStringList{"202405"};
        // An end before the start yields an empty list.
        QTest::newRow("end before start") << QDate(2024, 5, 2) << QDate(2024, 4, 30)
                                          << QStringList{};
    }
    void monthKeys()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, months);
        QCOMPARE(Csekk::months(from, to), months);
    }

    void derivedTexts()
    {
        // The amount is spelled out in words between *** marks; 12500 becomes one hyphenated word.
        QCOMPARE(Csekk::amountWords(12500), QStringLiteral("***tizenkettőezer-ötszáz***"));
        // The reference is the month key with an E- prefix; the title puts a dot between year and
        // month.
        QCOMPARE(Csekk::payeeRef(QStringLiteral("200705")), QStringLiteral("E-200705"));
        QCOMPARE(Csekk::monthTitle(QStringLiteral("200705")), QStringLiteral("2007.05"));
    }

    // The period dialog's payers: one row per validity group covering the month, so two
    // cheques for a payer with two groups in March; cheque payers only; "Összeg nélkül" tests
    // the rules against the current month while the reference names the printed one.
    void periodPayers()
    {
        // Arguments: condominium 1, the months to print, which payers, whether to leave out the
        // amount, and the current month.
        Dataset all;
        // Unit 10 has two rules covering March (ids 40 and 41) and unit 11 has one (id 42, January
        // to June), so three rows.
        openPayers(all, Csekk::sokQuery(1, {QStringLiteral("202403")}, Csekk::Kor::Mindenki,
                                        false, QStringLiteral("202403")),
                   QStringLiteral("OSSZEG"), kSokIds);
        // Sorting by name and amount gives Kovács 1000, then Kovács 12500, then the unit 11 payer.
        all.setSort(QStringLiteral("NEV,OSSZEG"));
        QCOMPARE(all.rowCount(), 3);
        QCOMPARE(all.value(0, QStringLiteral("OSSZEG")).toDouble(), 1000.0);
        QCOMPARE(all.value(1, QStringLiteral("OSSZEG")).toDouble(), 12500.0);
        QCOMPARE(all.value(2, QStringLiteral("LAKOID")).toInt(), 21);

        Dataset cheques;
        // Cheque payers only, so only unit 10 (BEFTIP 0) appears: rule 40 in February, rules 40
        // and 41 in March.
        openPayers(cheques,
                   Csekk::sokQuery(1, {QStringLiteral("202402"), QStringLiteral("202403")},
                                   Csekk::Kor::Csekkes, false, QStringLiteral("202408")),
                   QStringLiteral("OSSZEG"), kSokIds);
        QCOMPARE(cheques.rowCount(), 3); // February 12 500; March 12 500 and 1 000
        for (int r = 0; r < cheques.rowCount(); ++r)
            QCOMPARE(cheques.value(r, QStringLiteral("LAKOID")).toInt(), 20);

        Dataset blank;
        // With the amount left out, the rules are taken for August, the current month, where only
        // rule 40 holds; that gives one row for each printed month.
        openPayers(blank,
                   Csekk::sokQuery(1, {QStringLiteral("202402"), QStringLiteral("202403")},
                                   Csekk::Kor::Csekkes, true, QStringLiteral("202408")),
                   QStringLiteral("OSSZEG"), kSokIds);
        QCOMPARE(blank.rowCount(), 2); // August's rules, once per month
        // The reference still names the printed month, not August.
        QCOMPARE(blank.value(0, QStringLiteral("SZAMLASZAM")).toString().trimmed(),
                 QStringLiteral("E-202402"));
        QCOMPARE(blank.value(1, QStringLiteral("SZAMLASZAM")).toString().trimmed(),
                 QStringLiteral("E-202403"));
        // Equals payerId(1, 10, 20).
        QCOMPARE(blank.value(0, QStringLiteral("BEFIZID")).toString(),
                 QStringLiteral("000000010000001000000020"));
    }

    // "Fájlba": windows-1250, no header, no quotes, each value followed by ';', the ';' of a
    // name turned into a blank, the amount in its shortest form with a decimal comma.
    void dataFile()
    {
        // The temporary directory and the file in it are removed when the test ends.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("csekk.csv"));
        TfrmSokCsekk f;
        // February: Kovács has only rule 40 (12500) and unit 11 has rule 42 (8000.5).
        f.tol->setDate(QDate(2024, 2, 1));
        f.ig->setDate(QDate(2024, 2, 29));
        f.rg1->setItemIndex(1);
        f.rg1Click();
        f.rg2->setItemIndex(3);
        // The queued name is the answer the dialog takes, so the output is written to path.
        Dialogs::pushFileName(path);
        // Unit 11's 8000.5 is written as 8000,5, while its words cover only 8000; the ';' in its
        // name is written as a blank, which leaves two spaces.
        f.BitBtn1Click();
        // Nothing shown means no error or message box came up along the way.
        QVERIFY2(Dialogs::shown().isEmpty(), qPrintable(Dialogs::shown().join('\n')));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString expected = QStringLiteral(
            "Kovács Ödön;1111;Budapest;Fő utca 1. 1/1;E-202402;12500;"
            "***tizenkettőezer-ötszáz***;000000010000001000000020;\r\n"
            "Őz  Űrsula;2000;Szentendre;Duna sor 2.;E-202402;8000,5;"
            "***nyolcezer***;000000010000001100000021;\r\n");
        // The whole file is compared byte for byte with the expected text encoded as windows-1250,
        // including the CRLF line ends.
        QCOMPARE(bytes, Cp1250::encode(expected));
        QVERIFY(bytes.contains("\xd5z  \xdbrsula")); // Ő and Ű in windows-1250
        // No value is quoted, not even the name that held a ';'.
        QVERIFY(!bytes.contains('"'));
    }

    void periodRefused()
    {
        TfrmSokCsekk f;
        // The end date falls before the start date.
        f.tol->setDate(QDate(2024, 5, 1));
        f.ig->setDate(QDate(2024, 4, 1));
        f.BitBtn1Click();
        // The error message is shown, and the empty event list shows that nothing was previewed or
        // printed.
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Az időszak megadása nem jó!"));
        QVERIFY(ReportFrame::events().isEmpty());
    }

    // The month's cheques on 210 x 106 mm, with and without the amount.
    void chequeLayout_data()
    {
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QString>("golden");
        QTest::newRow("with amount") << false << "csekk_month";
        QTest::newRow("without amount") << true << "csekk_month_blank";
    }
    void chequeLayout()
    {
        QFETCH(bool, blank);
        QFETCH(QString, golden);
        Dataset rows;
        // March rows for every payer, sorted by name; ELOIRTFT supplies the amount and the THO
        // column the month.
        openPayers(rows,
                   Csekk::paramQuery(1, QStringLiteral("202403"), Csekk::Kor::Mindenki,
                                     Csekk::Rendezes::Nev),
                   QStringLiteral("ELOIRTFT"), kParamIds, QStringLiteral("THO"));
        Trepcsekk r(&rows);
        // Blank mode prints the cheques without the amount.
        r.setBlank(blank);
        const QString dump = dumpOf(r);
        compareGolden(dump, QStringLiteral("reports"), golden);
        // The reference is printed in both modes.
        QVERIFY(dump.contains(QStringLiteral("\"E-202403\"")));
        // The amount between *** marks appears only when the cheque is not blank.
        QCOMPARE(dump.contains(QStringLiteral("***12500***")), !blank);
    }

    // The A4 statement: five charge lines and their total, the meter section of the month
    // (unit price ".50"), the cheque block at the bottom; a transfer payer has no meter
    // section, and "Csak utalásosoknak" leaves the cheque off.
    void a4Statement()
    {
        Trepcsekka4 r;
        // Condominium 1, the months, and one query per month to take the payers from.
        r.open(1, {QStringLiteral("202403")},
               {Csekk::paramQuery(1, QStringLiteral("202403"), Csekk::Kor::Mindenki,
                                  Csekk::Rendezes::Nev)});
        const QString dump = dumpOf(r);
        compareGolden(dump, QStringLiteral("reports"), QStringLiteral("csekk_a4"));
        // The meter's unit price of 0.5 prints as ",50".
        QVERIFY(dump.contains(QStringLiteral("\",50\"")));
        // Only unit 10 has a meter in kRows, so the meter section appears once.
        QCOMPARE(dump.count(QStringLiteral("Mérőóraállás összesítő")), 1);
        // The amount appears twice, once on the counterfoil and once on the cheque itself.
        QCOMPARE(dump.count(QStringLiteral("***12500***")), 2); // counterfoil and cheque

        Trepcsekka4 transfer;
        transfer.open(1, {QStringLiteral("202403")},
                      {Csekk::paramQuery(1, QStringLiteral("202403"), Csekk::Kor::Utalasos,
                                         Csekk::Rendezes::Nev)});
        // Turned off before dumping, so the page carries no cheque block.
        transfer.setChequeBlock(false);
        const QString noCheque = dumpOf(transfer);
        // On the A4 page the name keeps its ';', unlike in the data file.
        QVERIFY(noCheque.contains(QStringLiteral("Őz; Űrsula")));
        // No *** anywhere means no amount in words and no cheque amount.
        QVERIFY(!noCheque.contains(QStringLiteral("***")));
        QVERIFY(!noCheque.contains(QStringLiteral("Mérőóraállás összesítő")));
    }

    // "A4 lapon alul" of the period dialog prints the statements month after month.
    void periodA4()
    {
        QString dump;
        // The hook receives the preview window and copies its report's dump into the local string.
        ReportFrame::setPreviewHook([&dump](TQRStandardPreview& w) {
            dump = w.QRPreview->report()->dump();
        });
        TfrmSokCsekk f;
        f.tol->setDate(QDate(2024, 2, 1));
        f.ig->setDate(QDate(2024, 3, 31));
        // Item 2 selects the A4 output.
        f.rg2->setItemIndex(2);
        f.BitBtn1Click(); // no print answer: the preview
        QVERIFY(dump.contains(QStringLiteral("2024.03. havi előírások")));
        // February and March are asked for, yet only one statement is printed.
        QCOMPARE(dump.count(QStringLiteral("havi előírások")), 1); // the cheque payer in March
    }

    // The single cheque keeps what the user typed over a preview, and prints it.
    void singleChequeKeepsCorrections()
    {
        QString dump;
        ReportFrame::setPreviewHook([&dump](TQRStandardPreview& w) {
            dump = w.QRPreview->report()->dump();
        });
        TfrmCsekkEgyedi f;
        // The month and the ids must be set before show(), which fills the form from them.
        f.Tho = QStringLiteral("202403");
        f.AlbId = 10;
        f.LakoId = 20;
        f.show();
        // The address line is the postcode, the town and the street address joined with spaces.
        QCOMPARE(f.OSSZEG->text(), QStringLiteral("12500"));
        QCOMPARE(f.Edit3->text(), QStringLiteral("1111 Budapest Fő utca 1. 1/1"));
        f.OSSZEG->setText(QStringLiteral("9999"));
        f.Edit1->setText(QStringLiteral("Március"));
        // The amount in words follows the typed 9999 at once, before anything is printed.
        QCOMPARE(f.Betuvel->text(), QStringLiteral("***kilencezer-kilencszázkilencvenkilenc***"));
        f.BitBtn1Click();
        f.hide();
        // Showing the form again keeps the typed amount instead of reloading it from the database.
        f.show();
        QCOMPARE(f.OSSZEG->text(), QStringLiteral("9999"));
        // The preview shows the corrected amount and the typed month text.
        QVERIFY(dump.contains(QStringLiteral("***9999***")));
        QVERIFY(dump.contains(QStringLiteral("\"Március\"")));

        // The A4 form reads the amount from the database.
        f.rg2->setItemIndex(2);
        // Item 2 is the A4 form; it prints 12500 from the database and ignores the typed 9999.
        f.BitBtn1Click();
        QVERIFY(dump.contains(QStringLiteral("\"12500\"")));
        QVERIFY(!dump.contains(QStringLiteral("9999")));
    }

    // The one-month dialog: "Csak utalásosoknak" hides the type and disables "Összeg
    // nélkül"; going back restores the remembered type.
    void paramDialogRules()
    {
        TfrmCsekkParam f;
        f.Tho = QStringLiteral("202403");
        // Item 1 of the type is remembered, together with the checked "Összeg nélkül".
        f.rg2->setItemIndex(1);
        f.ChBOsszegnelkul->setChecked(true);
        f.rg1->setItemIndex(1);
        // Choosing transfer payers only hides the type box, shows the A4 label, forces item 2 of
        // the type, and unchecks and disables the box.
        f.rg1Click();
        QVERIFY(f.rg2Box->isHidden());
        QVERIFY(!f.LabelA4->isHidden());
        QCOMPARE(f.rg2->itemIndex(), 2);
        QVERIFY(!f.ChBOsszegnelkul->isChecked() && !f.ChBOsszegnelkul->isEnabled());
        f.rg1->setItemIndex(2);
        // Leaving transfer-only restores the remembered item 1 and enables the box again.
        f.rg1Click();
        QCOMPARE(f.rg2->itemIndex(), 1);
        QVERIFY(f.ChBOsszegnelkul->isEnabled());
        f.rg2->setItemIndex(2);
        // The A4 type disables "Összeg nélkül" on its own.
        f.rg2Click();
        QVERIFY(!f.ChBOsszegnelkul->isEnabled());

        QString dump;
        ReportFrame::setPreviewHook([&dump](TQRStandardPreview& w) {
            dump = w.QRPreview->report()->dump();
        });
        f.rg1->setItemIndex(1);
        f.rg1Click();
        // Transfer payers only: only unit 11's payer is printed, and no amounts between *** marks.
        f.BitBtn1Click();
        QVERIFY(dump.contains(QStringLiteral("Őz; Űrsula")));
        QVERIFY(!dump.contains(QStringLiteral("Kovács")));
        QVERIFY(!dump.contains(QStringLiteral("***")));
        // Both buttons are enabled again once the printing is over.
        QVERIFY(f.BitBtn1->isEnabled() && f.BitBtn2->isEnabled());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstCsekk)
#include "tst_csekk.moc"
