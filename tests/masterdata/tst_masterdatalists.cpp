// The master-data lists of the "Törzslisták" menu: each opens its fixed query, asks about
// the spreadsheet and prints or previews; "Számlatükör/Rovatok" follows the bookkeeping
// kind.

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "masterdata/masterdatacommands.h"
#include "masterdata/masterdatalists.h"
#include "platform/report/previewcontrol.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportframe.h"
#include "tests/support/pdftext.h"
#include "tests/support/testdb.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs one statement on the session's connection. The parameters bind in order and default to
// none, so the plain cost-type and template inserts need no list.
void exec(const QString& sql, const QVariantList& params = {})
{
    Session::conn().exec(sql, params);
}

// Journal-ledger rows: one unclassified without a counter-row, one of column 10 classed
// under a profit-statement line, one two-sided with a counter-row and a balance-sheet line,
// one classed under a line that does not exist.
void insertRows()
{
    // Columns bind as ID, ROVAT, NEV, NFK, TK, ELLENROVAT, BESOROLAS. ELLENROVAT 0 prints as
    // having no counter-row. Row 3 names 1, which prints as "1 Bankszámla".
    const QString sql = QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, NFK, TK, ELLENROVAT, "
                                       "BESOROLAS) values (?, ?, ?, ?, ?, ?, ?)");
    exec(sql, {1, 1, QStringLiteral("Bankszámla"), 1, QStringLiteral("T"), 0, 0});
    exec(sql, {2, 10, QStringLiteral("Közüzemi díjak"), 10, QStringLiteral("T"), 0, 2});
    exec(sql, {3, 6, QStringLiteral("Lakók tartozása"), 6, QStringLiteral("K"), 1, 3});
    // BESOROLAS 9999 matches no classification line, and the print expects it to read like 0: "NEM
    // BESOROLT".
    exec(sql, {4, 7, QStringLiteral("Közös költség"), 7, QStringLiteral("K"), 0, 9999});
}

void insertAccounts()
{
    // PARENTID chains the accounts 3 → 38 → 384. FA is 1 on the two collective accounts, which the
    // chart shows as number-and-name headings, and 0 on posting account 384, whose number and name
    // print as separate texts.
    const QString sql = QStringLiteral(
        "insert into SZREND (ID, FKV, FA, PARENTID, RNEV, NEV) values (?, ?, ?, ?, ?, ?)");
    exec(sql, {1, QStringLiteral("3"), 1, 0, QStringLiteral("Követ."), QStringLiteral("Követelések")});
    exec(sql, {2, QStringLiteral("38"), 1, 1, QStringLiteral("Pénzeszk."),
               QStringLiteral("Pénzeszközök")});
    exec(sql, {3, QStringLiteral("384"), 0, 2, QStringLiteral("Bank"),
               QStringLiteral("Elszámolási betétszámla")});
}

// The pages the preview shows go to *dump.
void capturePreview(QString* dump)
{
    // The lambda keeps only the pointer, so the caller's string must outlive the preview. init
    // clears the hook before each test.
    ReportFrame::setPreviewHook([dump](TQRStandardPreview& w) {
        *dump = w.QRPreview->report()->dump();
    });
}

} // namespace

// Each test builds its own TestDb, queues dialog and print answers, runs one list command, then
// checks the recorded report events and the printed or previewed text.
class TstMasterdataLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        registerMasterdataCommands();
    }
    // Dialogs and ReportFrame keep static queues and hooks. Resetting them here keeps answers,
    // events or hooks left by one test from steering the next.
    void init()
    {
        Dialogs::clearShown();
        ReportFrame::clearEvents();
        ReportFrame::setPreviewHook(nullptr);
        ReportFrame::setExcelExport(nullptr);
    }
    // Tests switch the global bookkeeping kind, so it is put back to 1 after each one.
    void cleanup() { AktFkvTipus = 1; }

    // Single-entry books: the journal-ledger rows with counter-row and classification,
    // printed through the print dialog.
    void rowsOfSingleEntryBooks()
    {
        TestDb db;
        insertRows();
        // Kind 0 makes the same "Szmlatkr1" command list journal-ledger rows. The chart test sets
        // 1 to get the chart of accounts.
        AktFkvTipus = 0;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("rovatok.pdf"));
        // Answering no to the spreadsheet question leads to printing. The queued print answer
        // confirms the print dialog and names the PDF whose text is read back below.
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(true, pdf);
        QWidget owner;
        QVERIFY(CommandTable::run(QStringLiteral("Szmlatkr1"), &owner));
        QCOMPARE(ReportFrame::events(),
                 (QStringList{QStringLiteral("print dialog"), QStringLiteral("print 1 pages")}));
        // The owner passed to the command must end up enabled again once printing is over.
        QVERIFY(owner.isEnabled());
        QStringList lines = pdfText(pdf).split(QLatin1Char('\n'));
        // Dropping blank lines lets follows count text lines by position: a row's line +1 holds
        // its counter-row and +2 its classification.
        lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
        const auto lineOf = [&](const QString& s) {
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].contains(s))
                    return i;
            return -1;
        };
        const auto follows = [&](const QString& row, int below, const QString& s) {
            const int at = lineOf(row);
            // lines.value gives an empty string past the end and at is checked against -1, so a
            // missing row fails the check rather than indexing out of range.
            return at >= 0 && lines.value(at + below).simplified().contains(s);
        };
        QVERIFY(lineOf(QStringLiteral("Naplófőkönyvi rovatok")) >= 0);
        QVERIFY(lineOf(QStringLiteral("Kézi naplófőkönyv rovata")) >= 0);
        QVERIFY(follows(QStringLiteral("Bankszámla"), 1, "Ellenrovat: - - NINCS ELLENROVAT -"));
        QVERIFY(follows(QStringLiteral("Bankszámla"), 2, "Besorolás: - NEM BESOROLT -"));
        QVERIFY(lines.value(lineOf(QStringLiteral("Bankszámla"))).contains(
            QStringLiteral("Bankszámla bevétel")));
        QVERIFY(follows(QStringLiteral("Lakók tartozása"), 1, "Ellenrovat: 1 Bankszámla"));
        QVERIFY(follows(QStringLiteral("Lakók tartozása"), 2, "Besorolás: Tárgyi eszközök - Mérleg"));
        QVERIFY2(follows(QStringLiteral("Közüzemi díjak"), 2,
                         "Besorolás: Alapítói támogatások - Eredménykimutatás"),
                 qPrintable(lines.join('\n')));
        QVERIFY(follows(QStringLiteral("Közös költség"), 2, "Besorolás: - NEM BESOROLT -"));
        // Ordered by row number.
        QVERIFY(lineOf(QStringLiteral("Lakók tartozása")) < lineOf(QStringLiteral("Közös költség")));
        QVERIFY(lineOf(QStringLiteral("Közös költség")) < lineOf(QStringLiteral("Közüzemi díjak")));
    }

    // The spreadsheet gets the rows' fields, the classification included; nothing prints.
    void rowsToTheSpreadsheet()
    {
        TestDb db;
        insertRows();
        AktFkvTipus = 0;
        QStringList fields;
        QString title;
        QString besorolas;
        // The hook stands in for the export, so the test can inspect the dataset's fields, the
        // title and one value.
        ReportFrame::setExcelExport([&](QWidget*, Dataset& ds, const QString& t, bool,
                                        const QString&) {
            fields = ds.fieldNames();
            title = t;
            // ID 2 is "Közüzemi díjak" with BESOROLAS 2. Its MEBESOROLAS text must match what the
            // print shows for that row.
            besorolas = ds.value(ds.findRow(QStringLiteral("ID"), 2), QStringLiteral("MEBESOROLAS"))
                            .toString();
        });
        // Answering yes takes the export path, so no print dialog or preview is recorded.
        Dialogs::pushAnswer(true);
        Szmlatkr1Click(nullptr, QStringLiteral("Számlatükör/Rovatok"));
        QVERIFY(ReportFrame::events().isEmpty());
        QCOMPARE(title, QStringLiteral("Számlatükör/Rovatok"));
        for (const char* f : {"ROVAT", "NEV", "EROVAT", "ENEV", "KEZINEV", "MEBESOROLAS"})
            QVERIFY2(fields.contains(QLatin1String(f)), f);
        QCOMPARE(besorolas, QStringLiteral("Alapítói támogatások - Eredménykimutatás"));
    }

    // Double-entry books: the chart of accounts, collective accounts heading their branch.
    void chartOfDoubleEntryBooks()
    {
        TestDb db;
        insertAccounts();
        AktFkvTipus = 1;
        Dialogs::pushAnswer(false);
        QString dump;
        capturePreview(&dump);
        // A null owner is accepted. With no print answer queued, the recorded events here end in
        // the preview.
        QVERIFY(CommandTable::run(QStringLiteral("Szmlatkr1"), nullptr));
        QCOMPARE(ReportFrame::events(),
                 (QStringList{QStringLiteral("print dialog"), QStringLiteral("preview")}));
        QVERIFY2(dump.contains(QStringLiteral("title: Számlarend")), qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("L \"3 Követelések\"")));
        QVERIFY(dump.contains(QStringLiteral("L \"38 Pénzeszközök\"")));
        // The posting account under a parent of two digits stands 15 mm in.
        QVERIFY(dump.contains(QStringLiteral("T 25.0,")));
        QVERIFY(dump.contains(QStringLiteral("L \"384\"")));
        QVERIFY(dump.contains(QStringLiteral("L \"Elszámolási betétszámla\"")));
    }

    // Cost types under their groups and the groups' kinds.
    void costTypes()
    {
        TestDb db;
        exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (1, 'Rezsi', 1)"));
        exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (2, 'Díjak', 0)"));
        exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (1, 'Víz', 1)"));
        exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (2, 'Áram', 1)"));
        exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (3, 'Közös költség', 2)"));
        Dialogs::pushAnswer(false);
        QString dump;
        capturePreview(&dump);
        Kltsgnemek2Click(nullptr, QStringLiteral("Költségnemek"));
        QStringList texts;
        // Keeps the quoted text of each "T " line of the dump in order. section(1, 1) takes what
        // lies between the first and second quote.
        for (const QString& l : dump.split(QLatin1Char('\n')))
            if (l.startsWith(QLatin1String("T ")))
                texts << l.section(QLatin1Char('"'), 1, 1);
        const int first = texts.indexOf(QStringLiteral("Bevétel"));
        // "Bevétel" must appear, and not as the first text, because the report's title texts come
        // before it.
        QVERIFY2(first > 0, qPrintable(dump));
        // KTGNTIP.TIPUS 0 puts "Díjak" under "Bevétel" and 1 puts "Rezsi" under "Kiadás".
        // KTGNEM.TIPUS names the group's ID, so "Közös költség" (2) follows "Díjak", while "Áram"
        // and "Víz" (1) follow "Rezsi" in name order.
        QCOMPARE(texts.mid(first), (QStringList{"Bevétel", "Díjak", "Közös költség", "Kiadás",
                                                 "Rezsi", "Áram", "Víz"}));
    }

    // The template goes straight to the preview: no question, no print dialog.
    void szmszTemplate()
    {
        TestDb db;
        // The SZMSZ column holds HTML, and only its heading text is looked for in the dump.
        exec(QStringLiteral("insert into DOC (SZMSZ) values (?)"),
             {QStringLiteral("<h1>Szervezeti és Működési Szabályzat</h1><p>Első fejezet</p>")});
        QString dump;
        capturePreview(&dump);
        SzMSzminta1Click(nullptr);
        // No dialog answer is queued, and none is needed: the events hold only the preview, and no
        // dialog is recorded.
        QCOMPARE(ReportFrame::events(), QStringList{QStringLiteral("preview")});
        QVERIFY(Dialogs::shown().isEmpty());
        QVERIFY2(dump.contains(QStringLiteral("Szervezeti és Működési Szabályzat")),
                 qPrintable(dump));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstMasterdataLists)
#include "tst_masterdatalists.moc"
