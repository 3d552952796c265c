// The trial balances: which accounts head which level, the class totals, the three shapes
// with their spreadsheet columns, the zero and closing-line switches, the repeated first
// level on a new page, and the scratch rows a run leaves behind (none).

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "platform/report/previewcontrol.h"
#include "platform/sheet/sheetreader.h"
#include "platform/sheet/workbook.h"
#include "reports/fokiv.h"
#include "reports/fokivcommands.h"
#include "reports/frmido.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "reports/reportsource.h"
#include "tests/support/basedata.h"
#include "tests/support/fixture.h"
#include "tests/support/golden.h"
#include "tests/support/listcapture.h"
#include "tests/support/modal.h"
#include "tests/support/pdftext.h"
#include "tests/support/testdb.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Builds a small double-entry chart with its postings for each test, runs the trial balance
// through FokivLists::run or the menu command, and checks what reaches the preview, the
// spreadsheet hook, the workbook file or the PDF. Page dumps are probed by position: codes() reads
// the all-digit texts in the left column, and lineOf() gathers the texts sharing the y of a label
// on the last page. init() rebuilds the database and resets the globals before every test, and
// cleanup() drops the hooks and the fixed date so no test leaks into the next. SZREND_TEMP is
// counted through the session connection to show that a run removes only its own scratch rows. The
// metatype declaration lets FokivShape serve as a QTest data column.
Q_DECLARE_METATYPE(FokivShape)

namespace
{

// Condominium 4 keeps double-entry books (an apostrophe in its name), condominium 1 single
// entry. Rows of another run wait in the scratch table under number 5.
const char* const kRows[] = {
    "insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, FKV_TIPUS) values "
    "(4, 'T4', 'O''Brien Társasház', '9021', 'Győr', 'Fő utca 1.', '1', 1)",
    "insert into THAZ (ID, KOD, NEV, FKV_TIPUS) values (1, 'T1', 'Egyszeres ház', 0)",
    "insert into SZREND_TEMP (ID, FKV, NEV, FA, TFT, KFT, UID) values "
    "(5, '381', 'Idegen', 0, 1000000, 0, 5)",
    "insert into SZREND_TEMP (ID, FKV, NEV, FA, TFT, KFT, UID) values "
    "(3, '3', 'Idegen', 1, 0, 0, 5)",
};

// One chart row; fa is 1 for the collective accounts such as "38" and "454" and 0 for the posting
// accounts under them.
struct Account {
    int id;
    const char* fkv;
    const char* nev;
    int fa;
};

// "38" is a collective account of level 2 with its posting accounts; "454" one of level 3.
const Account kChart[] = {
    {1, "1", "Befektetett eszközök", 1},
    {2, "11", "Immateriális javak", 0},
    {3, "3", "Készletek, pénzeszközök", 1},
    {4, "38", "Pénzeszközök", 1},
    {5, "381", "Pénztár", 0},
    {6, "384", "Elszámolási betétszámla", 0},
    {7, "4", "Források", 1},
    {8, "45", "Rövid lejáratú kötelezettségek", 1},
    {9, "454", "Szállítók", 1},
    {10, "4541", "Belföldi szállítók", 0},
    {11, "9", "Bevételek", 1},
    {12, "91", "Értékesítés", 1},
    {13, "911", "Közös költség bevétel", 0},
};

// One posting line: thaz is the condominium, account an id from kChart, and side "T" or "K", the
// letters of the debit and credit columns.
struct Posting {
    int thaz;
    const char* date;
    int account;
    const char* side;
    double ft;
    const char* text;
};

// The first six rows pair up per date within condominium 4. The 2024.12.31 pair is what the
// closing switch drops: 100000 on 911 against 30000 on 381. The 2023 row lies before the period
// and the condominium 1 row belongs to the single-entry house, so neither reaches the expected
// totals.
const Posting kPostings[] = {
    {4, "2024.01.15", 5, "T", 100000, "Befizetés"},
    {4, "2024.01.15", 13, "K", 100000, "Befizetés"},
    {4, "2024.03.10", 6, "T", 50000.5, "Átvezetés"},
    {4, "2024.03.10", 10, "K", 50000.5, "Átvezetés"},
    {4, "2024.05.20", 10, "T", 20000, "Szállító kiegyenlítése"},
    {4, "2024.05.20", 6, "K", 20000, "Szállító kiegyenlítése"},
    {4, "2024.12.31", 13, "T", 100000, "2024 záró tétel"},
    {4, "2024.12.31", 5, "K", 30000, "2024 záró tétel"},
    {4, "2023.12.20", 5, "T", 7000, "Tavalyi"},
    {1, "2024.02.01", 5, "T", 999, "Másik ház"},
};

// Every account gets PARENTID 0 and its number as RNEV, so the levels the tests expect ("38"
// second level, "454" third) rest on the account numbers alone.
void addAccount(int id, const QString& fkv, const QString& nev, int fa)
{
    Session::conn().exec(QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA, "
                                        "CSOP) values (?, 0, ?, ?, ?, ?, 'A')"),
                         {id, fkv, fkv, nev, fa});
}

// Each posting is its own document: FKVBIZ repeats the caller's id, with item 1, journal 'V' and
// book type 1. setUpBooks numbers postings from 1, and repeatedFirstLevel uses 101 to 145.
void addPosting(int id, int thaz, const QString& date, int account, const QString& side, double ft,
                const QString& text)
{
    Session::conn().exec(QStringLiteral("insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, "
                                        "FKVTIP, NJ, DATUM, TKJEL, FT, FKVID, SZOVEG) values "
                                        "(?, ?, 1, ?, 1, 'V', ?, ?, ?, ?, ?)"),
                         {id, id, thaz, date, side, ft, account, text});
}

// All chart rows and postings go in under one transaction, committed only after the last insert;
// posting ids follow kPostings order, 1 to 10.
void setUpBooks()
{
    Transaction t;
    for (const Account& a : kChart)
        addAccount(a.id, QString::fromLatin1(a.fkv), QString::fromUtf8(a.nev), a.fa);
    int id = 0;
    for (const Posting& p : kPostings)
        addPosting(++id, p.thaz, QString::fromLatin1(p.date), p.account,
                   QString::fromLatin1(p.side), p.ft, QString::fromUtf8(p.text));
    t.commit();
}

// The Options fields run from, to, hideZero, withoutClosing; most tests pass both flags true.
FokivLists::Options period(bool hideZero, bool withoutClosing)
{
    return {QDate(2024, 1, 1), QDate(2024, 12, 31), hideZero, withoutClosing};
}

// The report a run previews.
std::shared_ptr<PreparedReport> previewOf(FokivShape shape, const FokivLists::Options& o)
{
    // The report the preview received, or null when none was shown, in which case pages() prints
    // the last dialog text to explain why.
    return previewedReport([&](QWidget* owner) {
        FokivLists::run(owner, QStringLiteral("Főkönyvi kivonat"), shape, o);
    });
}

// Account numbers printed in the code column, page after page ("|" between pages).
QString codes(const PreparedReport& rep)
{
    // Only all-digit texts at x 10, the left margin init() sets, count, so names and amounts are
    // skipped.
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    QStringList out;
    for (const PreparedPage& p : rep.pages) {
        QStringList page;
        for (const PageItem& it : p.items)
            if (it.kind == PageItem::Text && qAbs(it.rect.x() - 10) < 0.01 &&
                number.match(it.text).hasMatch())
                page << it.text;
        // A page with no codes still adds an empty entry, so the " | " separators keep their page
        // positions.
        out << page.join(QLatin1Char(' '));
    }
    return out.join(QStringLiteral(" | "));
}

// The first text item equal to text; the pointer stays valid only as long as the report holds its
// pages.
const PageItem* itemOf(const PreparedPage& p, const QString& text)
{
    for (const PageItem& it : p.items)
        if (it.kind == PageItem::Text && it.text == text)
            return &it;
    return nullptr;
}

// The texts on the line of `text` on the last page, left to right, joined by "|".
QString lineOf(const PreparedReport& rep, const QString& text)
{
    const PreparedPage& p = rep.pages.last();
    const PageItem* at = itemOf(p, text);
    if (!at)
        return QStringLiteral("<none>");
    // Keying by x sorts the line left to right; two items at the same x collapse into the later
    // one.
    QMap<double, QString> line;
    for (const PageItem& it : p.items)
        if (it.kind == PageItem::Text && qAbs(it.rect.y() - at->rect.y()) < 0.01)
            line.insert(it.rect.x(), it.text);
    return QStringList(line.values()).join(QLatin1Char('|'));
}

// Scratch rows of one run; the fixture leaves two under UID 5.
int scratchRows(int uid)
{
    return Session::conn()
        .scalar(QStringLiteral("select count(*) from SZREND_TEMP where UID = ?"), {uid})
        .toInt();
}

int allScratchRows()
{
    return Session::conn().scalar(QStringLiteral("select count(*) from SZREND_TEMP")).toInt();
}

} // namespace

class TstFokiv : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    // Runs once: report formats and menu commands are registered before any test slot.
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
        registerReportCommands();
    }
    // A fresh database per test, condominium 4 (double entry) active, and today fixed after the
    // period closes.
    void init()
    {
        m_db = std::make_unique<TestDb>();
        runFixture(kRows);
        setUpBooks();
        AktThazId = 4;
        AktEv = 2024;
        AktFkvTipus = 1;
        RepBalMargo = 10;
        RepJobbMargo = 10;
        WorkDate::setToday(QDate(2025, 1, 20));
        Dialogs::clearShown();
        ReportFrame::clearEvents();
    }
    // A null date undoes the fixed today set in init().
    void cleanup()
    {
        ReportFrame::setPreviewHook(nullptr);
        ReportFrame::setExcelExport(nullptr);
        WorkDate::setToday(QDate());
        m_db.reset();
    }

    // Page dumps of the three shapes with the two boxes on and off: which accounts print,
    // "38" heading the second level only, the class 1-4 and 5-9 lines apart, and no
    // scratch rows of the run left behind (those of the other run untouched).
    void pages_data()
    {
        QTest::addColumn<FokivShape>("shape");
        QTest::addColumn<bool>("hideZero");
        QTest::addColumn<bool>("withoutClosing");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QStringList>("summary");

        // Without the closing pair: debit 100000 + 50000.5 + 20000 = 170000.5, credit 50000.5 +
        // 20000 = 70000.5. The balances are 381 100000 and 384 30000.5 on the debit side and 4541
        // 30000.5 on the credit side, so 130000.5 against 30000.5 nets to 100000 T.
        const QString low = QStringLiteral("1-4 számlaosztály összesen:|170 000,50|70 000,50|"
                                           "130 000,50|30 000,50|T|100 000,00");
        // Accounts 1 and 11 have no postings and the zero switch hides them. Class 5-9 is 911's
        // credit of 100000 alone, and the grand total nets the two class lines to 0.
        QTest::newRow("every account, zero and closing lines left out")
            << FokivShape::Detailed << true << true << "fokiv_detailed"
            << "3 38 381 384 4 45 454 4541 9 91 911"
            << QStringList{low,
                           "5-9 számlaosztály összesen:|0,00|100 000,00|0,00|100 000,00|K|"
                           "100 000,00",
                           "összesen:|170 000,50|170 000,50|130 000,50|130 000,50|T|0,00"};
        // Both switches off: 1 and 11 print, and the closing credit of 30000 on 381 lowers its
        // balance to 70000. In class 5-9, 911's 100000 debit meets its 100000 credit and balances
        // to 0.
        QTest::newRow("whole chart with the closing lines")
            << FokivShape::Detailed << false << false << "fokiv_detailed_all"
            << "1 11 3 38 381 384 4 45 454 4541 9 91 911"
            << QStringList{"1-4 számlaosztály összesen:|170 000,50|100 000,50|100 000,50|"
                           "30 000,50|T|70 000,00",
                           "5-9 számlaosztály összesen:|100 000,00|100 000,00|0,00|0,00|T|0,00",
                           "összesen:|270 000,50|200 000,50|100 000,50|30 000,50|T|70 000,00"};
        // Only fa 1 accounts print here, with the zero-turnover class 1 left out; only the 1-4
        // line is compared.
        QTest::newRow("collective accounts")
            << FokivShape::Collective << true << true << "fokiv_collective"
            << "3 38 4 45 454 9 91" << QStringList{low};
        QTest::newRow("first level") << FokivShape::Summary << true << true << "fokiv_summary"
                                     << "3 4 9" << QStringList{low};
    }
    void pages()
    {
        QFETCH(FokivShape, shape);
        QFETCH(bool, hideZero);
        QFETCH(bool, withoutClosing);
        QFETCH(QString, golden);
        QFETCH(QString, codes);
        QFETCH(QStringList, summary);

        // A null report fails with the last dialog text as the message.
        const auto rep = previewOf(shape, period(hideZero, withoutClosing));
        QVERIFY2(rep, qPrintable(Dialogs::lastShown()));
        compareGolden(rep->dump(), QStringLiteral("reports"), golden);
        // The global qualifier is needed because the local QString codes hides the helper.
        QCOMPARE(::codes(*rep), codes);
        // The label before the first "|" finds the line; the whole joined line must match.
        for (const QString& line : summary)
            QCOMPARE(lineOf(*rep, line.section(QLatin1Char('|'), 0, 0)), line);
        // The condominium's name prints as it stands.
        QVERIFY(itemOf(rep->pages.first(), QStringLiteral("O'Brien Társasház")));
        // The first level is shaded except in the summary.
        const PageItem* first = itemOf(rep->pages.first(), QStringLiteral("3"));
        QVERIFY(first);
        // QColor(240, 240, 240) is the shading of a first-level row; the summary shape prints it
        // on white.
        QCOMPARE(QColor::fromRgba(first->background),
                 shape == FokivShape::Summary ? QColor(Qt::white) : QColor(240, 240, 240));
        // Only the two fixture rows under UID 5 remain, so the run removed its own rows and left
        // the other run's.
        QCOMPARE(allScratchRows(), 2);
        QCOMPARE(scratchRows(5), 2);
    }

    // A first level running onto a second page prints its header again there; the class
    // totals still count it once.
    void repeatedFirstLevel()
    {
        {
            // Forty-five posting accounts 38601 to 38645, zero-padded to two digits, each with a
            // 1000 debit, push class 3 past the first page; ids from 101 avoid the chart ids 1 to
            // 13 and the posting ids 1 to 10.
            Transaction t;
            for (int i = 1; i <= 45; ++i) {
                addAccount(100 + i, QStringLiteral("386%1").arg(i, 2, 10, QLatin1Char('0')),
                           QStringLiteral("Alszámla"), 0);
                addPosting(100 + i, 4, QStringLiteral("2024.06.01"), 100 + i, QStringLiteral("T"),
                           1000, QStringLiteral("Nyitás"));
            }
            t.commit();
        }
        const auto rep = previewOf(FokivShape::Detailed, period(true, true));
        QVERIFY(rep);
        QCOMPARE(rep->pageCount(), 2);
        // The second page must open with the repeated class 3 header before the 386 accounts.
        QVERIFY(
            ::codes(*rep).section(QStringLiteral(" | "), 1).startsWith(QStringLiteral("3 386")));
        const PageItem* again = itemOf(rep->pages[1], QStringLiteral("3"));
        QVERIFY(again);
        QCOMPARE(QColor::fromRgba(again->background), QColor(240, 240, 240));
        // The extra 45 × 1000 is added once: 170000.5 + 45000 = 215000.5 debit, balance 175000.5,
        // net 145000 T.
        QCOMPARE(lineOf(*rep, QStringLiteral("1-4 számlaosztály összesen:")),
                 QStringLiteral("1-4 számlaosztály összesen:|215 000,50|70 000,50|175 000,50|"
                                "30 000,50|T|145 000,00"));
    }

    // A failing run (two accounts numbered "38") shows the server's error and leaves no
    // scratch rows either.
    void failedRunLeavesNoRows()
    {
        // A second "38" under id 50 is what makes the run fail.
        addAccount(50, QStringLiteral("38"), QStringLiteral("Kettőzött"), 1);
        QWidget owner;
        FokivLists::run(&owner, QStringLiteral("Főkönyvi kivonat"), FokivShape::Detailed,
                        period(true, true));
        // The server's error reaches the user as a dialog.
        QVERIFY(!Dialogs::lastShown().isEmpty());
        // Only the fixture's two rows remain after the failure.
        QCOMPARE(allScratchRows(), 2);
    }

    // The spreadsheet columns of the three shapes, with the list name and the period.
    void exportFields_data()
    {
        QTest::addColumn<FokivShape>("shape");
        QTest::addColumn<QStringList>("columns");
        // The level columns pair each code with its name, levels 1 to 4.
        QStringList level1{"FKV1=FKV(1) Szám", "FKVN1=Megnevezés (1.szint)"};
        QStringList levels = level1;
        for (int n = 2; n <= 4; ++n)
            levels << QStringLiteral("FKV%1=FKV(%1) Szám").arg(n)
                   << QStringLiteral("FKVN%1=Megnevezés (%1.szint)").arg(n);
        const QStringList own{"FKV=FKV Szám", "NEV=Megnevezés (Részletes)", "TFT=Tartozik forgalom",
                              "KFT=Követel Forgalom"};
        // The sums come as TF1-4, KF1-4, TE1-4, then KE1-4, where only KE1's label writes
        // "egyenleg" in lower case.
        QStringList sums;
        for (const char* f : {"TF%1=Tartozik forg (%1.szint)", "KF%1=Követel forg (%1.szint)",
                              "TE%1=Tartozik Egyenleg (%1.szint)"})
            for (int n = 1; n <= 4; ++n)
                sums << QString::fromUtf8(f).arg(n);
        sums << "KE1=Követel egyenleg (1.szint)";
        for (int n = 2; n <= 4; ++n)
            sums << QStringLiteral("KE%1=Követel Egyenleg (%1.szint)").arg(n);
        const QStringList rowBalances{"TE=Tartozik Egyenleg", "KE=Követel Egyenleg"};
        QTest::newRow("every account") << FokivShape::Detailed << levels + own + sums + rowBalances;
        QTest::newRow("collective accounts")
            << FokivShape::Collective << levels + sums + rowBalances;
        // The first-level shape keeps only the sums whose field name ends in 1.
        QStringList sums1;
        for (const QString& s : sums)
            if (s.section(QLatin1Char('='), 0, 0).endsWith(QLatin1Char('1')))
                sums1 << s;
        QTest::newRow("first level") << FokivShape::Summary << level1 + sums1 + rowBalances;
    }
    void exportFields()
    {
        QFETCH(FokivShape, shape);
        QFETCH(QStringList, columns);
        QStringList got;
        QString title, subtitle;
        int rows = 0;
        // Only visible fields are collected, as name=label in dataset order; the dataset is kept
        // for its row count.
        ReportFrame::setExcelExport(
            [&](QWidget*, Dataset& ds, const QString& t, bool header, const QString& sub) {
                QVERIFY(header);
                title = t;
                subtitle = sub;
                rows = ds.rowCount();
                for (const QString& f : ds.fieldNames())
                    if (ds.isVisible(f))
                        got << f + QLatin1Char('=') + ds.displayLabel(f);
            });
        Dialogs::pushAnswer(true);
        QWidget owner;
        // The caption passed in becomes the export title.
        FokivLists::run(&owner, QStringLiteral("Főkönyvi kivonat összesítő"), shape,
                        period(true, true));
        QCOMPARE(got, columns);
        QCOMPARE(title, QStringLiteral("Főkönyvi kivonat összesítő"));
        QCOMPARE(subtitle, QStringLiteral("Időszak: 2024.01.01-2024.12.31"));
        // The exported dataset holds all 13 chart accounts even though the zero switch is on.
        QCOMPARE(rows, int(std::size(kChart)));
        // Exporting raises no print dialog or preview event.
        QCOMPARE(ReportFrame::events(), QStringList());
    }

    // The menu: refused for single-entry books; otherwise the dialog shows both boxes ticked,
    // and the workbook gets the first level's columns under the item's caption.
    void menuToWorkbook()
    {
        QWidget owner;
        // With single-entry books the command refuses and returns false.
        AktFkvTipus = 0;
        QVERIFY(!CommandTable::run(QStringLiteral("Fknyvikivonatsszest1"), &owner));
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("info: Csak kettős könyvelés esetén használható"));

        AktFkvTipus = 1;
        bool boxes = false;
        // The handler records that both boxes start visible and ticked, then unticks nzt, so this
        // run counts the closing lines.
        onDialog<TFrmIdo>([&](TFrmIdo& d) {
            boxes =
                d.nt->isVisible() && d.nt->isChecked() && d.nzt->isVisible() && d.nzt->isChecked();
            d.nzt->setChecked(false);
            d.Datefrom->setDate(QDate(2024, 1, 1));
            d.Dateto->setDate(QDate(2024, 12, 31));
            d.OKbtn->click();
        });
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("kivonat.xlsx"));
        QString opened;
        // Captures the path the workbook is opened with instead of opening it.
        sheet::setOpenForUserHook([&](const QString& path) { opened = path; });
        Dialogs::pushAnswer(true);
        Dialogs::pushFileName(xlsx);
        QVERIFY(CommandTable::run(QStringLiteral("Fknyvikivonatsszest1"), &owner));
        sheet::setOpenForUserHook(nullptr);
        QVERIFY(boxes);
        QCOMPARE(opened, xlsx);
        sheet::SheetReader rd;
        QVERIFY(rd.open(xlsx) && rd.readSheet(0));
        QStringList header, titles, last;
        // The list header occupies rows 0 to 6 in column 3; the titles follow on row 7 and the 13
        // accounts below, the last on row 20.
        for (int r = 0; r < 7; ++r)
            header << rd.cell(r, 3).text;
        for (int c = 0; c <= rd.lastCol(); ++c) {
            titles << rd.cell(7, c).text;
            last << rd.cell(7 + int(std::size(kChart)), c).text;
        }
        QVERIFY2(header.contains(QStringLiteral("Főkönyvi kivonat összesítő")),
                 qPrintable(header.join('|')));
        QCOMPARE(titles, (QStringList{"FKV(1) Szám", "Megnevezés (1.szint)",
                                      "Tartozik forg (1.szint)", "Követel forg (1.szint)",
                                      "Tartozik Egyenleg (1.szint)", "Követel egyenleg (1.szint)",
                                      "Tartozik Egyenleg", "Követel Egyenleg"}));
        // The last account, 911, balanced once the closing lines count.
        QCOMPARE(last, (QStringList{"9", "Bevételek", "100000", "100000", "0", "0", "0", "0"}));
    }

    // The collective accounts printed into a PDF.
    void printsToPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("kivonat.pdf"));
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(true, pdf);
        QWidget owner;
        // The collective shape should print only collective accounts.
        FokivLists::run(&owner, QStringLiteral("Főkönyvi kivonat gyűjtőszámlákra"),
                        FokivShape::Collective, period(true, true));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Főkönyvi kivonat gyűjtőszámlánként")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Pénzeszközök")));
        // Pénztár is the posting account 381, so it must be absent from the collective list.
        QVERIFY(!text.contains(QStringLiteral("Pénztár")));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstFokiv)
#include "tst_fokiv.moc"
