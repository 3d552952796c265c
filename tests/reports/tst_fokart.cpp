// The ledger card and the ledger turnover: which accounts a chosen account covers, the
// counter account of a line, the openings before the period, the card's grand total only
// over the whole chart, the pages and the spreadsheet columns.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/listexport.h"
#include "core/workdate.h"
#include "platform/report/previewcontrol.h"
#include "platform/sheet/sheetreader.h"
#include "reports/frmidoszr.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "reports/rptfokartquery.h"
#include "tests/support/fixture.h"
#include "tests/support/golden.h"
#include "tests/support/modal.h"
#include "tests/support/pdftext.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Condominium 1 keeps double-entry books (an apostrophe in its name); chart: class 3 over
// the collective 38, under it the cash desk 381 and the collective 384 with the bank account
// 3841; class 9 over 91. Title KK posts 381 against 91, EGY has no posting rule.
const char* const kRows[] = {
    "insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, FKV_TIPUS, KEZELES_KEZD) values "
    "(1, 'T1', 'O''Hara Társasház', '7621', 'Pécs', 'Fő utca', '1.', 1, '2020.01.01')",
    "insert into THAZ (ID, KOD, NEV, FKV_TIPUS) values (2, 'T2', 'Másik ház', 1)",
    "insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) values "
    "(1, null, '3', 'Pénzeszközök', 'Pénzeszközök', 1)",
    "insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) values "
    "(2, 1, '38', 'Pénzeszközök', 'Pénzeszközök', 1)",
    "insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) values "
    "(3, 2, '381', 'Pénztár', 'Pénztár', 0)",
    "insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) values "
    "(4, 2, '384', 'Bankbetétek', 'Bankbetétek', 1)",
    "insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) values "
    "(5, 4, '3841', 'Elszámolási', 'Elszámolási betétszámla', 0)",
    "insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) values "
    "(6, null, '9', 'Bevételek', 'Bevételek', 1)",
    "insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) values "
    "(7, 6, '91', 'Közös ktg', 'Közös költség bevétel', 0)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, FKV1, FKV2) values (1, 'KK', 'Közös költség', 0, "
    "3, 7)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS) values (2, 'EGY', 'Egyéb', 1)",
    // ID, condominium, journal, date, side, amount, account, title, text, document
    "insert into FKVKARTON (ID, THAZID, FKVTIP, NJ, DATUM, TKJEL, FT, FKVID, JOGCIMID, SZOVEG, "
    "BIZSZ, SZAMLASZAM) values (1, 1, 1, 'P', '2024.01.10', 'T', 10000, 3, 1, 'Befizetés', "
    "'PB-10001', null)",
    "insert into FKVKARTON (ID, THAZID, FKVTIP, NJ, DATUM, TKJEL, FT, FKVID, JOGCIMID, SZOVEG, "
    "BIZSZ, SZAMLASZAM) values (2, 1, 1, 'P', '2024.01.10', 'K', 10000, 7, 1, 'Befizetés', "
    "'PB-10001', null)",
    "insert into FKVKARTON (ID, THAZID, FKVTIP, NJ, DATUM, TKJEL, FT, FKVID, JOGCIMID, SZOVEG, "
    "BIZSZ, SZAMLASZAM) values (3, 1, 1, 'B', '2024.01.15', 'T', 50000, 5, 1, 'Átvezetés', "
    "'B-1/2024', 'SZ-77')",
    "insert into FKVKARTON (ID, THAZID, FKVTIP, NJ, DATUM, TKJEL, FT, FKVID, JOGCIMID, SZOVEG, "
    "BIZSZ, SZAMLASZAM) values (4, 1, 1, 'V', '2024.02.01', 'K', 2500, 3, 2, 'Egyéb kiadás', "
    "'V-30001', null)",
    "insert into FKVKARTON (ID, THAZID, FKVTIP, NJ, DATUM, TKJEL, FT, FKVID, JOGCIMID, SZOVEG, "
    "BIZSZ, SZAMLASZAM) values (5, 1, 1, 'X', '2024.02.01', 'T', 700, 3, null, 'Kézi tétel', "
    "'X-1', null)",
    "insert into FKVKARTON (ID, THAZID, FKVTIP, NJ, DATUM, TKJEL, FT, FKVID, JOGCIMID, SZOVEG, "
    "BIZSZ, SZAMLASZAM) values (6, 1, 1, 'L', '2023.12.20', 'T', 4000, 3, 1, 'Tavalyi', 'L-1', "
    "null)",
    "insert into FKVKARTON (ID, THAZID, FKVTIP, NJ, DATUM, TKJEL, FT, FKVID, JOGCIMID, SZOVEG, "
    "BIZSZ, SZAMLASZAM) values (7, 1, 1, 'S', '2023.12.21', 'K', 1500, 3, null, 'Tavalyi', "
    "'S-1', null)",
    "insert into FKVKARTON (ID, THAZID, FKVTIP, NJ, DATUM, TKJEL, FT, FKVID, JOGCIMID, SZOVEG, "
    "BIZSZ, SZAMLASZAM) values (8, 2, 1, 'P', '2024.01.10', 'T', 999, 3, 1, 'Másik ház', "
    "'PB-1', null)",
    "insert into FKVKARTON (ID, THAZID, FKVTIP, NJ, DATUM, TKJEL, FT, FKVID, JOGCIMID, SZOVEG, "
    "BIZSZ, SZAMLASZAM) values (9, 1, 1, 'K', '2025.01.05', 'T', 300, 3, null, 'Jövő év', "
    "'K-1', null)",
};

const QDate kFrom(2024, 1, 1);
const QDate kTo(2024, 12, 31);

// The rows of a list as FKV|DATUM|NJ|ELLSZLA|TFT|KFT|NTFT|NKFT ("-" for null).
QStringList linesOf(const LedgerLinesQuery& q)
{
    Dataset ds;
    ds.setSql(q.sql, q.params);
    ds.open();
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r) {
        QStringList cells;
        for (const char* f : {"FKV", "DATUM", "NJ", "ELLSZLA", "TFT", "KFT", "NTFT", "NKFT"}) {
            const QVariant v = ds.value(r, QString::fromLatin1(f));
            cells << (v.isNull() ? QStringLiteral("-")
                      : v.typeId() == QMetaType::QDate
                          ? v.toDate().toString(QStringLiteral("yyyy.MM.dd"))
                          : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Answers the account dialog with the given account (0: none) and the working year.
void chooseAccount(int accountId)
{
    onDialog<TFrmIdoszr>([accountId](TFrmIdoszr& d) {
        if (accountId)
            d.Fkvid->setCurrentIndex(d.Fkvid->findData(accountId));
        d.OKbtnClick();
    });
}

// Runs a list command to the preview; the page dump, empty when nothing was shown.
QString dumpOf(const QString& item, int accountId)
{
    QString dump;
    ReportFrame::setPreviewHook(
        [&](TQRStandardPreview& p) { dump = p.QRPreview->report()->dump(); });
    Dialogs::pushAnswer(false); // no spreadsheet
    ReportFrame::pushPrintAnswer(false);
    chooseAccount(accountId);
    QWidget owner;
    CommandTable::run(item, &owner);
    ReportFrame::setPreviewHook(nullptr);
    return dump;
}

QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

class TstFokart : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2024, 6, 15));
        registerReportCommands();
    }
    void init()
    {
        m_db = std::make_unique<TestDb>();
        runFixture(kRows);
        AktThazId = 1;
        AktEv = 2024;
        AktFkvTipus = 1;
        JogKellBe = false;
        Dialogs::clearShown();
        ReportFrame::clearEvents();
    }
    void cleanup()
    {
        ReportFrame::setExcelExport(nullptr);
        ReportFrame::setPreviewHook(nullptr);
        m_db.reset();
    }

    // The account condition of the card: every account, a posting account, a collective
    // account one level down only (3841 sits two levels under 38), a class whose children
    // are all collective. The counter account is the other account of the title's rule,
    // the first one for an account outside it, empty without a rule or title.
    void accountCondition_data()
    {
        QTest::addColumn<QVariant>("account");
        QTest::addColumn<bool>("collective");
        QTest::addColumn<QStringList>("expected");
        const QString a = QStringLiteral("381|2024.01.10|P|91|10000|0|0|0");
        const QString b = QStringLiteral("381|2024.02.01|V|-|0|2500|0|0");
        const QString c = QStringLiteral("381|2024.02.01|X|-|700|0|0|0");
        const QString d = QStringLiteral("3841|2024.01.15|B|381|50000|0|0|0");
        const QString e = QStringLiteral("91|2024.01.10|P|381|0|10000|0|0");
        QTest::newRow("MIND") << QVariant() << false << QStringList{a, b, c, d, e};
        QTest::newRow("posting account 381") << QVariant(3) << false << QStringList{a, b, c};
        QTest::newRow("collective 38") << QVariant(2) << true << QStringList{a, b, c};
        QTest::newRow("collective 384") << QVariant(4) << true << QStringList{d};
        QTest::newRow("class 3") << QVariant(1) << true << QStringList{};
    }
    void accountCondition()
    {
        QFETCH(QVariant, account);
        QFETCH(bool, collective);
        QFETCH(QStringList, expected);
        QCOMPARE(linesOf(LedgerLinesQuery::card(1, kFrom, kTo, {account, collective})),
                 expected);
    }

    // The turnover goes by day, then account; its openings are each account's turnover of
    // the condominium before the period.
    void turnoverOpenings()
    {
        QCOMPARE(linesOf(LedgerLinesQuery::turnover(1, kFrom, kTo, {})),
                 (QStringList{"381|2024.01.10|P|91|10000|0|4000|1500",
                              "91|2024.01.10|P|381|0|10000|-|-",
                              "3841|2024.01.15|B|381|50000|0|-|-",
                              "381|2024.02.01|V|-|0|2500|4000|1500",
                              "381|2024.02.01|X|-|700|0|4000|1500"}));
    }

    // From the menu: the account line of the page header, the card's grand total only
    // without an account.
    void cardTotal_data()
    {
        QTest::addColumn<int>("account");
        QTest::addColumn<QString>("accountLine");
        QTest::addColumn<bool>("grandTotal");
        QTest::newRow("none") << 0 << "Főkönyvi számla: MIND" << true;
        QTest::newRow("posting account") << 3 << "Főkönyvi számla: 381 - Pénztár" << false;
        QTest::newRow("collective account") << 2 << "Főkönyvi számla: 38 - Pénzeszközök"
                                            << false;
    }
    void cardTotal()
    {
        QFETCH(int, account);
        QFETCH(QString, accountLine);
        QFETCH(bool, grandTotal);
        const QString dump = dumpOf(QStringLiteral("Fknyvikarton1"), account);
        QVERIFY2(dump.contains(quoted(accountLine)), qPrintable(dump));
        QVERIFY(dump.contains(quoted(QStringLiteral("381 Pénztár összesen:"))));
        QCOMPARE(dump.contains(quoted(QStringLiteral("összesen:"))), grandTotal);
        QVERIFY(!QApplication::overrideCursor());
    }

    // The pages of both lists over the whole chart.
    void pages_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("golden");
        QTest::newRow("card") << "Fknyvikarton1" << "fokart_card";
        QTest::newRow("turnover") << "Fknyviforgalom1" << "fokart_turnover";
    }
    void pages()
    {
        QFETCH(QString, item);
        QFETCH(QString, golden);
        const QString dump = dumpOf(item, 0);
        QVERIFY(!dump.isEmpty());
        compareGolden(dump, QStringLiteral("reports"), golden);
    }

    // Yes to the spreadsheet question: the workbook's columns in the list's order and under
    // its titles, the turnover with its openings.
    void spreadsheet_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("firstRow");
        QTest::newRow("card")
            << "Fknyvikarton1"
            << QStringList{"FKV", "NEV", "Dátum", "Ellenszla", "Bizonylatszám", "NaplóJel",
                           "Számlaszám", "Esemény", "Tartoziki forg (nyitó)",
                           "Követel forg (nyitó)", "Tartozik forgalom", "Követel forgalom"}
            << QStringList{"381", "Pénztár", "", "91", "PB-10001", "P", "", "Befizetés", "0",
                           "0", "10000", "0"};
        QTest::newRow("turnover")
            << "Fknyviforgalom1"
            << QStringList{"FKV Szám", "NEV", "Dátum", "NaplóJel", "Ellenszla",
                           "Bizonylatszám", "Számlaszám", "Esemény", "Tartozik forg (Nyitó)",
                           "Követel forg (Nyitó)", "Tartozik Forgalom", "Követel Forgalom"}
            << QStringList{"381", "Pénztár", "", "P", "91", "PB-10001", "", "Befizetés",
                           "4000", "1500", "10000", "0"};
    }
    void spreadsheet()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, firstRow);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lista.xlsx"));
        QString title, subtitle;
        ReportFrame::setExcelExport([&](QWidget*, Dataset& ds, const QString& t, bool header,
                                        const QString& s) {
            QVERIFY(header);
            title = t;
            subtitle = s;
            QVERIFY(ListExport::writeXlsx(path, ds, nullptr).ok);
        });
        Dialogs::pushAnswer(true);
        chooseAccount(0);
        QVERIFY(CommandTable::run(item, nullptr));
        QCOMPARE(title, CommandTable::find(item)->caption());
        QCOMPARE(subtitle, QStringLiteral("Időszak: 2024.01.01-2024.12.31"));
        sheet::SheetReader rd;
        QVERIFY(rd.open(path));
        QVERIFY(rd.readSheet(0));
        QCOMPARE(rd.lastRow(), 5);
        QStringList gotTitles, gotRow;
        for (int c = 0; c <= rd.lastCol(); ++c) {
            gotTitles << rd.cell(0, c).valueText();
            gotRow << (c == 2 ? QString() : rd.cell(1, c).valueText());
        }
        QCOMPARE(gotTitles, titles);
        QCOMPARE(rd.date(1, 2), QDate(2024, 1, 10));
        QCOMPARE(gotRow, firstRow);
        QVERIFY(!ReportFrame::events().contains(QStringLiteral("print dialog")));
    }

    // Printed to PDF: the turnover under a collective account, one level down only.
    void printed()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("forgalom.pdf"));
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(true, pdf);
        chooseAccount(2);
        QWidget owner;
        QVERIFY(CommandTable::run(QStringLiteral("Fknyviforgalom1"), &owner));
        QCOMPARE(ReportFrame::events().value(0), QStringLiteral("print dialog"));
        const QString text = pdfText(pdf, false);
        QVERIFY2(text.contains(QStringLiteral("O'Hara Társasház")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Főkönyvi forgalom")));
        QVERIFY(text.contains(QStringLiteral("Főkönyvi számla: 38 - Pénzeszközök")));
        QVERIFY(text.contains(QStringLiteral("381 Pénztár forgalma összesen:")));
        QVERIFY(!text.contains(QStringLiteral("3841")));
        QVERIFY(owner.isEnabled());
    }

    // A cancelled dialog runs nothing.
    void cancelled()
    {
        onDialog<TFrmIdoszr>([](TFrmIdoszr& d) { d.CancelbtnClick(); });
        QVERIFY(CommandTable::run(QStringLiteral("Fknyviforgalom1"), nullptr));
        QVERIFY(ReportFrame::events().isEmpty());
        QVERIFY(Dialogs::shown().isEmpty());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstFokart)
#include "tst_fokart.moc"
