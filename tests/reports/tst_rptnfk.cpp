// The journal-ledger by document and by month: carry-over rows, the 24-column grid, row
// numbers, month and year groups, the totals brought and carried forward, and the roads of
// the two menu commands (refusal for double entry, spreadsheet, PDF).

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "platform/report/previewcontrol.h"
#include "reports/frmido.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "reports/reportsource.h"
#include "reports/rptnfkcommands.h"
#include "reports/rptnfkquery.h"
#include "tests/support/fixture.h"
#include "tests/support/golden.h"
#include "tests/support/listcapture.h"
#include "tests/support/modal.h"
#include "tests/support/pdftext.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QDateEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Condominium 1 (single entry, an apostrophe in its name) with posted lines from December
// 2022 to June 2023; condominium 2 with a line of 2022 and one of April 2023; condominium 4
// keeps double-entry books.
const char* const kRows[] = {
    "insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, FKV_TIPUS, KEZELES_KEZD) values "
    "(1, 'T1', 'D''Artagnan Társasház', '7621', 'Pécs', 'Mély út', '4.', 0, '2020.01.01')",
    "insert into THAZ (ID, KOD, NEV, FKV_TIPUS) values (2, 'T2', 'Második ház', 0)",
    "insert into THAZ (ID, KOD, NEV, FKV_TIPUS) values (4, 'T4', 'Kettős ház', 1)",
};

struct Line
{
    int thaz;
    const char* date;
    const char* nj;
    const char* bizszam;
    const char* bizsz; // null: none
    const char* text;
    QList<QPair<int, double>> postings; // column, amount
};

const QList<Line> kLines = {
    {1, "2022.12.15", "B", "000007", nullptr, "Decemberi befizetés", {{1, 50000}, {17, 50000}}},
    {1, "2023.01.10", "B", "000001", nullptr, "Közös költség január", {{1, 120000}, {17, 120000}}},
    {1, "2023.02.05", "P", "000001", nullptr, "Pénztári befizetés", {{4, 3000}, {17, 3000}}},
    {1, "2023.03.10", "S", "000003", nullptr, "Anyagszámla", {{10, 40000}, {16, 10800}, {20, 50800}}},
    {1, "2023.03.20", "B", "000002", nullptr, "Szállító kiegyenlítése", {{2, 50800}, {19, 50800}}},
    {1, "2023.04.02", "V", "000001", "VB-1/2023", "Előírás április", {{18, 25000}, {7, 25000}}},
    {1, "2023.05.15", "K", "000002", nullptr, "Bérleti díj", {{8, 8000}, {9, 2160}, {18, 10160}}},
    {1, "2023.06.30", "P", "000002", nullptr, "Takarítás", {{5, 1500.5}, {14, 1500.5}}},
    {2, "2022.11.30", "B", "000009", nullptr, "Tavalyi tétel", {{1, 700}}},
    {2, "2023.04.12", "B", "000001", nullptr, "Áprilisi tétel", {{1, 900}, {17, 900}}},
};

void insertLines(const QList<Line>& lines)
{
    int id = 0;
    Transaction t;
    for (const Line& l : lines)
        for (const auto& [nfk, ft] : l.postings) {
            ++id;
            Session::conn().exec(
                QStringLiteral("insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, FKVTIP, NJ, "
                               "DATUM, TKJEL, FT, NFK, SZOVEG, BIZSZAM, BIZSZ) values "
                               "(?, ?, 1, ?, 0, ?, ?, 'T', ?, ?, ?, ?, ?)"),
                {id, id, l.thaz, QString::fromLatin1(l.nj),
                 QDate::fromString(QString::fromLatin1(l.date), QStringLiteral("yyyy.MM.dd")), ft,
                 nfk, QString::fromUtf8(l.text), QString::fromLatin1(l.bizszam),
                 l.bizsz ? QVariant(QString::fromLatin1(l.bizsz)) : QVariant()});
        }
    t.commit();
}

// The texts of a page's line: items whose top is `y`, left to right as (x, text).
QMap<double, QString> lineAt(const PreparedPage& p, double y)
{
    QMap<double, QString> out;
    for (const PageItem& it : p.items)
        if (it.kind == PageItem::Text && qAbs(it.rect.y() - y) < 0.01)
            out.insert(it.rect.x(), it.text);
    return out;
}

// The top of the first text item of a page equal to `text`, -1 when none.
double topOf(const PreparedPage& p, const QString& text)
{
    for (const PageItem& it : p.items)
        if (it.kind == PageItem::Text && it.text == text)
            return it.rect.y();
    return -1;
}

bool pageHas(const PreparedPage& p, const QString& text)
{
    return topOf(p, text) >= 0;
}

// A printed amount ("1 234,50", blank for zero) as a number.
double amountOf(QString text)
{
    text.remove(QLatin1Char(' '));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.isEmpty() ? 0.0 : text.toDouble();
}

// Left edge of the grid's first position on the page (10 mm margin + 67 mm).
constexpr double kBankX = 77;

} // namespace

class TstRptNfk : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
        registerReportCommands();
    }
    void init()
    {
        m_db = std::make_unique<TestDb>();
        runFixture(kRows);
        insertLines(kLines);
        AktThazId = 1;
        AktEv = 2023;
        AktFkvTipus = 0;
        RepBalMargo = 10;
        RepJobbMargo = 10;
        WorkDate::setToday(QDate(2023, 7, 10));
        Dialogs::clearShown();
        ReportFrame::clearEvents();
    }
    void cleanup()
    {
        ReportFrame::setPreviewHook(nullptr);
        ReportFrame::setExcelExport(nullptr);
        WorkDate::setToday(QDate());
        m_db.reset();
    }

    // Page dumps of the list by document: from 1 January (no carry-over), from 15 March
    // (the carry-over dated 14 March) and from 15 March of a condominium with nothing
    // posted in the year before it.
    void byDocumentPages_data()
    {
        QTest::addColumn<int>("thaz");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("golden");
        QTest::newRow("from January") << 1 << QDate(2023, 1, 1) << "nfk_from_january";
        QTest::newRow("from 15 March") << 1 << QDate(2023, 3, 15) << "nfk_from_march15";
        QTest::newRow("nothing before") << 2 << QDate(2023, 3, 15) << "nfk_nothing_before";
    }
    void byDocumentPages()
    {
        QFETCH(int, thaz);
        QFETCH(QDate, from);
        QFETCH(QString, golden);
        AktThazId = thaz;
        const auto rep = previewedReport([&](QWidget* o) {
            NfkLists::byDocument(o, QStringLiteral("Naplófőkönyv bizonylatonként"), from,
                                 QDate(2023, 6, 30));
        });
        QVERIFY(rep);
        compareGolden(rep->dump(), QStringLiteral("reports"), golden);
        QVERIFY(!rep->dump().contains(QStringLiteral(" clip ")));

        const PreparedPage& first = rep->pages.first();
        const bool carried = thaz == 1 && from.month() == 3;
        QCOMPARE(pageHas(first, QStringLiteral("Előző időszak")), carried);
        // The first row of the period is number 1, whatever stands before it.
        const QMap<double, QString> row1 = lineAt(first, topOf(first, QStringLiteral("00001.")));
        QVERIFY(!row1.isEmpty());
        if (carried) {
            const QMap<double, QString> co = lineAt(first, topOf(first, QStringLiteral("Előző időszak")));
            QVERIFY(co.values().contains(QStringLiteral("2023.03.14")));
            QCOMPARE(co.value(10.0), QStringLiteral(" ")); // no number
            QVERIFY(pageHas(first, QStringLiteral("2023.03.15 előtti forgalom")));
            // 120 000 in January, then 50 800 paid out on 20 March.
            QVERIFY(row1.values().contains(QStringLiteral("2023.03.20")));
            QCOMPARE(lineAt(first, topOf(first, QStringLiteral("00001.")) + 6.4).value(kBankX),
                     QStringLiteral("69 200,00"));
        }
    }

    // The list by month from 20 March: the period widened to 1 March, the rows before the
    // year and the year's months before March, then March to June with the year's footer;
    // from January only the months.
    void byMonth()
    {
        const auto rep = previewedReport([&](QWidget* o) {
            NfkLists::byMonth(o, QStringLiteral("Naplófőkönyv havi összesítő"),
                              QDate(2023, 3, 20), QDate(2023, 6, 30));
        });
        QVERIFY(rep);
        compareGolden(rep->dump(), QStringLiteral("reports"), QStringLiteral("nfk_by_month"));
        const QString dump = rep->dump();
        QVERIFY(dump.contains(QStringLiteral("\"Időszak: 2023.03.01 - 2023.06.30\"")));
        QVERIFY(dump.contains(QStringLiteral("\"2023. év előtti forgalom\"")));
        QVERIFY(dump.contains(QStringLiteral("\"2023.01. - 2023.02. forgalma\"")));
        QVERIFY(dump.contains(QStringLiteral("\"2023 összesen:\"")));
        QVERIFY(!dump.contains(QStringLiteral("\"0 összesen:\"")));
        QVERIFY(!dump.contains(QStringLiteral("\"0\"")));

        Dataset ds;
        const NfkQuery q = NfkQuery::byMonth(1, QDate(2023, 1, 1), QDate(2023, 6, 30));
        ds.setSql(q.sql, q.params);
        ds.open();
        QStringList texts;
        for (int r = 0; r < ds.rowCount(); ++r)
            texts << ds.value(r, QStringLiteral("SZOVEG")).toString();
        QCOMPARE(texts, (QStringList{"2023.01", "2023.02", "2023.03", "2023.04", "2023.05",
                                     "2023.06"}));
    }

    // Three pages of March and a page of April: "Áthozat:" brings what the earlier pages'
    // rows add up to, "Átvitel:" carries it on, April starts a page of its own.
    void carriedAcrossPages()
    {
        QList<Line> many;
        static QByteArray dates[40];
        for (int i = 0; i < 40; ++i) {
            dates[i] = (i < 30 ? QStringLiteral("2023.03.%1").arg(i + 1, 2, 10, QLatin1Char('0'))
                               : QStringLiteral("2023.04.%1").arg(i - 29, 2, 10, QLatin1Char('0')))
                           .toLatin1();
            many << Line{3, dates[i].constData(), "B", "000100", nullptr, "Befizetés",
                         {{1, 100.0 * (i + 1)}, {17, 100.0 * (i + 1)}}};
        }
        {
            Transaction t;
            Session::conn().exec(QStringLiteral("delete from FKVKARTON"));
            Session::conn().exec(QStringLiteral(
                "insert into THAZ (ID, KOD, NEV, FKV_TIPUS) values (3, 'T3', 'Harmadik ház', 0)"));
            t.commit();
        }
        insertLines(many);
        AktThazId = 3;
        const auto rep = previewedReport([&](QWidget* o) {
            NfkLists::byDocument(o, QStringLiteral("Naplófőkönyv bizonylatonként"),
                                 QDate(2023, 3, 1), QDate(2023, 4, 30));
        });
        QVERIFY(rep);
        QVERIFY(rep->pageCount() >= 4);
        double printed = 0; // bank income of the rows of the pages so far
        bool april = false;
        for (int p = 0; p < rep->pageCount(); ++p) {
            const PreparedPage& page = rep->pages[p];
            const double thereY = topOf(page, QStringLiteral("Áthozat:"));
            QVERIFY(thereY >= 0);
            const QString brought = lineAt(page, thereY).value(kBankX);
            QCOMPARE(amountOf(brought), printed);
            bool marchRows = false;
            for (const PageItem& it : page.items)
                if (it.kind == PageItem::Text && qAbs(it.rect.x() - 10) < 0.01
                    && it.text.endsWith(QLatin1Char('.')) && it.text.size() == 6) {
                    const QMap<double, QString> row = lineAt(page, it.rect.y());
                    printed += amountOf(row.value(kBankX));
                    marchRows |= row.values().join(QLatin1Char('|')).contains(QStringLiteral("2023.03."));
                }
            const double onY = topOf(page, QStringLiteral("Átvitel:"));
            QVERIFY(onY >= 0);
            QCOMPARE(amountOf(lineAt(page, onY).value(kBankX)), printed);
            if (pageHas(page, QStringLiteral("2023.04."))) {
                april = true;
                QVERIFY2(!marchRows, "April shares a page with March");
            }
        }
        QVERIFY(april);
        QCOMPARE(printed, 100.0 * 40 * 41 / 2);
    }

    // From the menu: a double-entry condominium is refused before anything else; otherwise
    // the period dialog, then the spreadsheet with the period as filter text.
    void menuRoads()
    {
        AktThazId = 4;
        AktFkvTipus = 1;
        QWidget owner;
        QVERIFY(!CommandTable::run(QStringLiteral("Naplfknyvhavisszest1"), &owner));
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("info: Csak egyszeres könyvelés esetén használható")});

        AktThazId = 1;
        AktFkvTipus = 0;
        Dialogs::clearShown();
        QString title, subtitle;
        int rows = -1;
        ReportFrame::setExcelExport([&](QWidget*, Dataset& ds, const QString& t, bool header,
                                        const QString& sub) {
            QVERIFY(header);
            title = t;
            subtitle = sub;
            rows = ds.rowCount();
        });
        onDialog<TFrmIdo>([](TFrmIdo& d) {
            d.Datefrom->setDate(QDate(2023, 3, 20));
            d.Dateto->setDate(QDate(2023, 6, 30));
            d.OKbtnClick();
        });
        Dialogs::pushAnswer(true);
        QVERIFY(CommandTable::run(QStringLiteral("Naplfknyvhavisszest1"), &owner));
        QCOMPARE(title, QStringLiteral("Naplófőkönyv havi összesítő"));
        QCOMPARE(subtitle, QStringLiteral("Időszak: 2023.03.01-2023.06.30"));
        QCOMPARE(rows, 6); // two carry-over rows and four months
        QVERIFY(owner.isEnabled());
        QVERIFY(!QApplication::overrideCursor());

        // Cancelled: nothing else happens.
        Dialogs::clearShown();
        onDialog<TFrmIdo>([](TFrmIdo& d) { d.CancelbtnClick(); });
        QVERIFY(CommandTable::run(QStringLiteral("Naplfknyv1"), &owner));
        QVERIFY(Dialogs::shown().isEmpty());
    }

    // Both lists take the left margin of the working context.
    void contextMargins_data()
    {
        QTest::addColumn<bool>("monthly");
        QTest::newRow("by document") << false;
        QTest::newRow("by month") << true;
    }
    void contextMargins()
    {
        QFETCH(bool, monthly);
        RepBalMargo = 15;
        RepJobbMargo = 5;
        const auto rep = previewedReport([&](QWidget* o) {
            if (monthly)
                NfkLists::byMonth(o, QStringLiteral("x"), QDate(2023, 3, 1), QDate(2023, 6, 30));
            else
                NfkLists::byDocument(o, QStringLiteral("x"), QDate(2023, 3, 1), QDate(2023, 6, 30));
        });
        QVERIFY(rep);
        bool found = false;
        for (const PageItem& it : rep->pages.first().items)
            if (it.kind == PageItem::Text && it.text == QStringLiteral("D'Artagnan Társasház")) {
                QCOMPARE(it.rect.x(), 15.0);
                found = true;
            }
        QVERIFY(found);
    }

    // The print road into a PDF: the condominium's name with its apostrophe prints as it
    // stands.
    void printsToPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("nfk.pdf"));
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(true, pdf);
        QWidget owner;
        NfkLists::byDocument(&owner, QStringLiteral("Naplófőkönyv bizonylatonként"),
                             QDate(2023, 3, 15), QDate(2023, 6, 30));
        QCOMPARE(ReportFrame::events().value(0), QStringLiteral("print dialog"));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("D'Artagnan Társasház")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Naplófőkönyv bizonylatonként")));
        QVERIFY(text.contains(QStringLiteral("Időszak: 2023.03.15 - 2023.06.30")));
        QVERIFY(owner.isEnabled());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstRptNfk)
#include "tst_rptnfk.moc"
