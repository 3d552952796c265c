// The employee and role lists: who is on them and who is not, the two workbooks of the
// spreadsheet road, and the employees window printing them without the question.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/rights/frmdolgval.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "reports/rptdolgozok.h"
#include "tests/masterdata/mdtestutil.h"
#include "tests/support/pdftext.h"

#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using mdtest::exec;

// The login name is u plus the id, every employee starts on 2020.01.01, and employees are active
// unless aktiv is 0.
void employee(int id, const QString& name, int baseRole, int aktiv = 1)
{
    exec(QStringLiteral("insert into DOLGOZO (USER_ID, LOGINNEV, TELJESNEV, ERVKEZDET, AKTIV, "
                        "ALAPSZEREP_ID) values (?, ?, ?, ?, ?, ?)"),
         {id, QStringLiteral("u%1").arg(id), name, QDate(2020, 1, 1), aktiv, baseRole});
}

// Gives the user a role in one condominium.
void houseRole(int user, int thaz, int role)
{
    exec(QStringLiteral("insert into DOLGOZO_THAZ (USER_ID, THAZ_ID, SZEREP_ID) values (?, ?, ?)"),
         {user, thaz, role});
}

// Two condominiums, two roles of our own; Anna holds roles in both houses (one of them the
// built-in house role 2), Béla none, Cili is no longer active, Dénes holds role 1.
void staff()
{
    // The lists show a house as its street and number, such as "Fő utca 1".
    exec(QStringLiteral("insert into THAZ (ID, NEV, UTCA, HAZ) values (1, 'A ház', 'Fő utca', "
                        "'1')"));
    exec(QStringLiteral("insert into THAZ (ID, NEV, UTCA, HAZ) values (2, 'B ház', "
                        "'Kossuth utca', '5')"));
    exec(QStringLiteral("insert into SZEREP (SZEREP_ID, SZEREPNEV, SZEREPTIPUS) values "
                        "(20, 'Könyvelő', 1)"));
    exec(QStringLiteral("insert into SZEREP (SZEREP_ID, SZEREPNEV, SZEREPTIPUS) values "
                        "(21, 'Gondnok', 1)"));
    employee(10, QStringLiteral("Áll Anna"), 3);
    employee(11, QStringLiteral("Bő Béla"), 3);
    employee(12, QStringLiteral("Cseh Cili"), 3, 0);
    employee(13, QStringLiteral("Dús Dénes"), 1);
    houseRole(10, 1, 20);
    houseRole(10, 2, 2);
    houseRole(12, 1, 21);
    houseRole(13, 1, 1);
}

// Turns each row into its trimmed field values joined by '|', so a whole dataset can be compared
// with one string list.
QStringList rows(Dataset& ds, const QStringList& fields)
{
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r) {
        QStringList v;
        for (const QString& f : fields)
            v << ds.value(r, f).toString().trimmed();
        out << v.join(QLatin1Char('|'));
    }
    return out;
}

// Finds the entry of the Listak menu whose text matches exactly; returns nullptr if there is none.
QAction* listEntry(TfrmDolgVal& w, const QString& text)
{
    for (QAction* a : w.Listak->menu()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

class TstEmployeeLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
    }

    void employeesAndRoles()
    {
        // The database must exist before staff() inserts into it.
        TestDb db;
        staff();
        Trepldolgszerep rep;
        rep.openData();
        const QStringList fields = {QStringLiteral("TELJESNEV"), QStringLiteral("NEV"),
                                    QStringLiteral("SZEREPNEV")};
        // Béla has no condominium role and Cili is inactive, so neither appears; the built-in
        // roles 2 and 1 are printed as their "nincs hozzáférés" names.
        QCOMPARE(rows(*rep.qry2, fields),
                 (QStringList{QStringLiteral("Áll Anna|Fő utca 1|Könyvelő"),
                              QStringLiteral("Áll Anna|Kossuth utca 5|Ház alapszerep (nincs "
                                             "hozzáférés)"),
                              QStringLiteral("Dús Dénes|Fő utca 1|Alapszerep (nincs "
                                             "hozzáférés)")}));
        const QString dump = rep.prepare()->dump();
        QVERIFY2(dump.contains(QStringLiteral("\"Áll Anna\"")), qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("\"Rendszerbeállítás\""))); // Anna's base role
        // Counts the employee blocks: one heading each for Anna and Dénes.
        QCOMPARE(dump.count(QStringLiteral("\"Dolgozó neve\"")), 2);     // Anna and Dénes
        QVERIFY(dump.contains(QStringLiteral("\"Oldaszám: 1\"")));
        QVERIFY(!dump.contains(QStringLiteral("Bő Béla")));   // no condominium role
        QVERIFY(!dump.contains(QStringLiteral("Cseh Cili"))); // not active

        // The working context's margins: the title starts at the left margin.
        RepBalMargo = 15;
        RepJobbMargo = 5;
        Trephazdolg haz;
        haz.openData();
        // The condominium list keeps only Anna's own role 20; her role 2 house and Dénes's role 1
        // row are left out.
        QCOMPARE(rows(*haz.qry1, fields),
                 QStringList{QStringLiteral("Áll Anna|Fő utca 1|Könyvelő")});
        const QString hdump = haz.prepare()->dump();
        // The margins are restored before the checks, because a failing QVERIFY returns at once
        // and would leave them set for later tests.
        RepBalMargo = 0;
        RepJobbMargo = 0;
        // The title box starts at x 15, the left margin, and is 190 wide.
        QVERIFY2(hdump.contains(QStringLiteral("T 15.0,10.0 190.0x7.0")), qPrintable(hdump));
        QVERIFY(hdump.contains(QStringLiteral("\"Fő utca 1\"")));
        QVERIFY(!hdump.contains(QStringLiteral("Kossuth utca"))); // only role 2 there
        QVERIFY(!hdump.contains(QStringLiteral("Dús Dénes")));    // role 1
    }

    // From the menu: two workbooks for the roles list, base roles first; one for the
    // condominiums; No prints.
    void fromTheMenu()
    {
        TestDb db;
        staff();
        // The menu commands must be registered before CommandTable::run can find them.
        registerReportCommands();
        // Rights checking is switched on, with the administrator as the user.
        JogKellBe = true;
        AktUserId = 1; // the administrator
        QWidget owner;
        QStringList out;
        // Instead of writing a workbook, records its title, its header flag, whether its dataset
        // has ALAPSZEREP, and its row count.
        ReportFrame::setExcelExport(
            [&](QWidget*, Dataset& ds, const QString& t, bool header, const QString&) {
                out << QStringLiteral("%1|%2|%3|%4")
                           .arg(t)
                           .arg(header)
                           .arg(ds.hasField(QStringLiteral("ALAPSZEREP")) ? "base" : "houses")
                           .arg(ds.rowCount());
            });
        // Yes to the question takes the spreadsheet route.
        Dialogs::pushAnswer(true);
        QVERIFY(CommandTable::run(QStringLiteral("DolgozkSzerepek1"), &owner));
        Dialogs::pushAnswer(true);
        QVERIFY(CommandTable::run(QStringLiteral("TrsashzakDolgozok1"), &owner));
        // The roles list exports two workbooks, the base roles first; the condominium list exports
        // one.
        QCOMPARE(out, (QStringList{QStringLiteral("Dolgozók - Szerepek|1|base|5"),
                                   QStringLiteral("Dolgozók - Szerepek|1|houses|3"),
                                   QStringLiteral("Társasházak - Dolgozók|1|houses|1")}));
        // Removes the recording hook so later exports are not captured.
        ReportFrame::setExcelExport({});

        ReportFrame::clearEvents();
        Dialogs::clearShown();
        // No to the question prints instead, and the queued print answer accepts the print dialog.
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(true);
        QVERIFY(CommandTable::run(QStringLiteral("TrsashzakDolgozok1"), &owner));
        // The question is the only dialog; the report then goes through the print dialog and
        // prints one page.
        QCOMPARE(Dialogs::shown().size(), 1); // the question
        QCOMPARE(ReportFrame::events(),
                 (QStringList{QStringLiteral("print dialog"), QStringLiteral("print 1 pages")}));
        // Rights checking is switched off again for the tests that follow.
        JogKellBe = false;
    }

    // The employees window's entries print straight away, into a PDF here.
    void fromTheEmployeesWindow()
    {
        TestDb db;
        staff();
        registerReportCommands();
        TfrmDolgVal w;
        QAction* roles = listEntry(w, QStringLiteral("Dolgozók - Szerepek"));
        QAction* houses = listEntry(w, QStringLiteral("Társasházak - Dolgozók"));
        // Both list entries exist in the window's menu and are enabled.
        QVERIFY(roles && houses);
        QVERIFY(roles->isEnabled() && houses->isEnabled());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("roles.pdf"));
        Dialogs::clearShown();
        ReportFrame::clearEvents();
        // The print answer accepts and sends the output to the PDF file.
        ReportFrame::pushPrintAnswer(true, pdf);
        roles->trigger();
        // The window's entry prints without asking the spreadsheet question.
        QVERIFY2(Dialogs::shown().isEmpty(), qPrintable(Dialogs::shown().join('\n')));
        // Reads the printed text back out of the PDF for the content checks.
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Dolgozók és szerepek")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Áll Anna")));
        QVERIFY(text.contains(QStringLiteral("Kossuth utca 5")));
        QVERIFY(!text.contains(QStringLiteral("Bő Béla")));
        // A cancelled print dialog previews.
        houses->trigger();
        // With no print answer queued, the second entry falls back to the preview and still asks
        // nothing.
        QCOMPARE(ReportFrame::events().last(), QStringLiteral("preview"));
        QVERIFY(Dialogs::shown().isEmpty());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstEmployeeLists)
#include "tst_employeelists.moc"
