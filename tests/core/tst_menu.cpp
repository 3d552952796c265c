/*
 * Tests the main window's menu: its layout, the checks each command passes before it opens
 * (rights, bookkeeping type, tax number, administrator), the questions some items ask first, the
 * switch that turns login on, the year menu, window captions and the core's own modal windows.
 * Each test builds a Fixture, seeds the database with setUp, then builds the window. It triggers
 * menu items and compares two things: the dialog texts Dialogs recorded, and the items whose
 * opener actually ran. The Fixture points the global dm at its own Tdm and swaps every command's
 * opener for a recorder, so no real window opens unless a test registers one.
 */
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmmain.h"
#include "core/session.h"
#include "core/workdate.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Runs a statement on the session's connection with positional binds; tests use it both to seed
// data and, inside openers, to change data while a window is "open".
void exec(const QString& sql, const QVariantList& binds = {})
{
    Session::conn().exec(sql, binds);
}

// One condominium (id 1), the years 2009 and 2010, and employee 5 whose base role 10 holds the given rights.
void setUp(int fkvTipus, const QString& adoszam, const QList<int>& rights)
{
    // An empty tax number is bound as a null QVariant, so the column stays null and the tax-number
    // guard on outgoing invoices has something to refuse.
    exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, FKV_TIPUS, "
                        "ADOSZAM, KEZELES_VEGE) values (1, 'A1', 'Alma', '1111', 'Budapest', "
                        "'Fő utca', '1', ?, ?, '1899.12.30')"),
         {fkvTipus, adoszam.isEmpty() ? QVariant() : QVariant(adoszam)});
    // YEARS is emptied first so the year menu holds exactly 2009 and 2010; the rangesWindow test
    // relies on N20091 and N20101 being the only year items before it adds 2011.
    exec(QStringLiteral("delete from YEARS"));
    exec(QStringLiteral("insert into YEARS (EV) values (2009)"));
    exec(QStringLiteral("insert into YEARS (EV) values (2010)"));
    addTestUser(rights);
}

// Members are built in declaration order and destroyed in reverse, so the test database exists
// before the Tdm and outlives it.
struct Fixture
{
    TestDb db;
    Tdm tdm;
    std::unique_ptr<TFrmMain> frm;
    QStringList opened;

    // Code under test reaches the data module through the global dm, so it must point here for the
    // Fixture's lifetime and be cleared before tdm dies.
    Fixture() { dm = &tdm; }
    ~Fixture()
    {
        // The window is destroyed while dm still points at tdm, before the openers are dropped.
        frm.reset();
        // Clears the opener of every command in the table, including any a test registered over
        // the recorders, so the next test starts bare.
        for (const Command& c : CommandTable::commands())
            CommandTable::unregisterOpener(c.item);
        dm = nullptr;
    }
    // Every command opens a recorder; the window is built after the registrations.
    TFrmMain& open()
    {
        // Registration must come before the window is built: menuStructure shows an item without
        // an opener is created disabled, and a disabled action would not run on trigger.
        for (const Command& c : CommandTable::commands())
            CommandTable::registerOpener(
                c.item, [this](const CommandContext& ctx) { opened << ctx.command().item; });
        tdm.openStartDatasets();
        frm = std::make_unique<TFrmMain>();
        // guards checks AktFkvTipus right after open, so this activation is what loads the
        // condominium's bookkeeping type into the globals.
        frm->FormActivate();
        return *frm;
    }
    // The menu item as the user picks it.
    void pick(const QString& item)
    {
        // Actions are found by object name, which is the command's item name; a missing one
        // records a failure naming the item and leaves pick without triggering anything.
        QAction* a = frm->findChild<QAction*>(item);
        QVERIFY2(a, qPrintable(item));
        // trigger runs the guard and, if it passes, the opener synchronously, so the test can
        // inspect Dialogs and `opened` straight after.
        a->trigger();
    }
};

// Turns "81,82" into {81, 82}; an empty string gives an empty list because empty parts are
// skipped, which is how a row grants no rights.
QList<int> rightList(const QString& s)
{
    QList<int> out;
    for (const QString& p : s.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << p.toInt();
    return out;
}

// Shows a window's caption when it appears and closes itself.
class Probe : public QDialog
{
public:
    explicit Probe(QWidget* owner) : QDialog(owner) { setWindowTitle(QStringLiteral("Próba")); }
    // Static so the caption can be read after the dialog has closed; it is shared by every Probe
    // and not reset between tests.
    static inline QString seen;

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        // The title is read at show time, after the code opening the window has had its chance to
        // change it.
        seen = windowTitle();
        // A zero-delay timer rejects the dialog once its event loop runs, so a modal open returns
        // without any user input.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
};

} // namespace

class TstMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Runs before every test function and data row: no current condominium, year or bookkeeping
    // type, login off as user 1, and today fixed at 15 June 2010, which is why the menu shows
    // "Tárgyév: 2010".
    void init()
    {
        Dialogs::clearShown();
        AktThazId = 0;
        AktEv = 0;
        AktFkvTipus = 0;
        JogKellBe = false;
        AktUserId = 1;
        WorkDate::setToday(QDate(2010, 6, 15));
    }
    void cleanup() { WorkDate::setToday(QDate()); }

    void menuStructure()
    {
        Fixture f;
        setUp(0, QString(), {});
        // Only this item gets an opener, and the window is built without Fixture::open, so the
        // enabled and disabled checks below compare an item with an opener against items without
        // one.
        CommandTable::registerOpener(QStringLiteral("Djtpusok1"), [](const CommandContext&) {});
        f.tdm.openStartDatasets();
        f.frm = std::make_unique<TFrmMain>();
        TFrmMain& frm = *f.frm;

        QStringList top;
        for (QAction* a : frm.menuBar()->actions())
            top << a->text();
        QCOMPARE(top, (QStringList{"&Kódtárak", "&Adatok", "Köny&velés", "Költségtervezés",
                                   "&Listák", "&Szerviz", "Tárgyév: 2010", "Súgó",
                                   "Jogosultságok", "&Kilépés"}));
        // Every command in the table must have an action with its caption, visible exactly when
        // the command is not hidden.
        for (const Command& c : CommandTable::commands()) {
            QAction* a = frm.findChild<QAction*>(c.item);
            QVERIFY2(a, qPrintable(c.item));
            QCOMPARE(a->text(), c.caption());
            QCOMPARE(a->isVisible(), !c.hidden);
        }
        // The path of a command, through the designer's names of the sub-menus.
        auto* naplo = frm.findChild<QMenu*>(QStringLiteral("Naplfknyv2"));
        QVERIFY(naplo);
        QCOMPARE(naplo->title(), QStringLiteral("Naplófőkönyv"));
        QVERIFY(naplo->actions().contains(frm.findChild<QAction*>(QStringLiteral("Naplfknyv1"))));
        QCOMPARE(frm.findChild<QMenu*>(QStringLiteral("Albettek2"))->title(),
                 QStringLiteral("Albetétek"));
        // Hidden without login: the rights lists; always: the documents.
        QVERIFY(!frm.findChild<QMenu*>(QStringLiteral("Jogosultsgok2"))->menuAction()->isVisible());
        QVERIFY(!frm.findChild<QMenu*>(QStringLiteral("Dokumentumok1"))->menuAction()->isVisible());
        // Windows not built yet: present, disabled; the core's own commands work.
        QVERIFY(frm.findChild<QAction*>(QStringLiteral("Djtpusok1"))->isEnabled());
        QVERIFY(!frm.findChild<QAction*>(QStringLiteral("Bankknyvelse1"))->isEnabled());
        QVERIFY(frm.findChild<QAction*>(QStringLiteral("Jogosultsgkezels1"))->isEnabled());
        QVERIFY(frm.findChild<QAction*>(QStringLiteral("Ext"))->isEnabled());

        // Visibility of the rights menu is fixed when the window is built, so the window is
        // rebuilt after JogKellBe is switched on.
        f.frm.reset();
        JogKellBe = true;
        f.frm = std::make_unique<TFrmMain>();
        QVERIFY(f.frm->findChild<QMenu*>(QStringLiteral("Jogosultsgok2"))->menuAction()->isVisible());
    }

    // Each row names an item, the condominium's bookkeeping type, whether login is on, the user's
    // rights as a comma list, the tax number, the one dialog expected as "kind: text", and whether
    // the opener should run.
    void guards_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("fkvTipus");
        QTest::addColumn<bool>("login");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("adoszam");
        QTest::addColumn<QString>("shown"); // empty: nothing shown
        QTest::addColumn<bool>("opens");

        const QString noRight = QStringLiteral("info: A menüponthoz nincs joga");
        const QString tax = QStringLiteral(
            "error: Kimenő számla csak adószámmal rendelkező társasház állíthat ki!\n"
            "Kérem adja meg előbb a társasház adószámát!\n"
            "Ezt követően a kimenő számla könyvelés használható!");
        // With login off the user is 1 and no rights are checked at all.
        QTest::newRow("login off: every right passes")
            << "Djtpusok1" << 0 << false << "" << "" << "" << true;
        QTest::newRow("login on, no right") << "Djtpusok1" << 0 << true << "" << "" << noRight
                                            << false;
        QTest::newRow("login on, the right") << "Djtpusok1" << 0 << true << "221" << "" << ""
                                             << true;
        // Right 1 passes checks for other rights, as here, but not the tax-number check in the "no
        // tax number, administrator" row.
        QTest::newRow("login on, administrator") << "Bankknyvelse1" << 0 << true << "1" << ""
                                                 << "" << true;
        QTest::newRow("login on, another right") << "Bankknyvelse1" << 0 << true << "221" << ""
                                                 << noRight << false;
        QTest::newRow("journal rows, double entry")
            << "Naplfknyvrovatok1" << 1 << false << "" << ""
            << "info: Csak egyszeres könyvelés esetén használható" << false;
        QTest::newRow("journal rows, single entry")
            << "Naplfknyvrovatok1" << 0 << false << "" << "" << "" << true;
        QTest::newRow("journal-ledger list, double entry")
            << "Naplfknyv1" << 1 << false << "" << ""
            << "info: Csak egyszeres könyvelés esetén használható" << false;
        QTest::newRow("chart of accounts, single entry")
            << "Szmlarend1" << 0 << false << "" << ""
            << "info: Csak kettős könyvelés esetén használható" << false;
        QTest::newRow("ledger list, single entry")
            << "Fknyvikarton1" << 0 << false << "" << ""
            << "info: Csak kettős könyvelés esetén használható" << false;
        QTest::newRow("ledger list, double entry")
            << "Fknyvikarton1" << 1 << false << "" << "" << "" << true;
        QTest::newRow("balance sheet, double entry")
            << "Mrlegeredmnykimutats1" << 1 << false << "" << ""
            << "info: Ez a funkció kettős könyvelésű házaknál jelenleg nem elérhető!" << false;
        QTest::newRow("year-end, double entry")
            << "vzrs1" << 1 << false << "" << "" << "" << true;
        QTest::newRow("no tax number, whatever the rights")
            << "Kimenszmlkknyvelse1" << 0 << true << "" << "" << tax << false;
        QTest::newRow("no tax number, administrator")
            << "Kimenszmlkknyvelse1" << 0 << true << "1" << "" << tax << false;
        QTest::newRow("tax number") << "Kimenszmlkknyvelse1" << 0 << true << "43"
                                    << "12345678123" << "" << true;
        QTest::newRow("roles, login off")
            << "Szerepek1" << 0 << false << "" << ""
            << "info: Ehhez a menüponthoz a jogosultság kezelést be kell kapcsolni." << false;
        QTest::newRow("roles, login on") << "Szerepek1" << 0 << true << "81" << "" << "" << true;
        QTest::newRow("rights list, login off")
            << "DolgozkSzerepek1" << 0 << false << "" << ""
            << "info: Ehhez a menüponthoz a jogosultság kezelést be kell kapcsolni." << false;
        QTest::newRow("data check, not administrator")
            << "Adatellenrzs1" << 0 << true << "81,82" << ""
            << "info: Csak rendszergazda használhatja!" << false;
        QTest::newRow("maintenance, not administrator")
            << "Karbantarts1" << 0 << true << "74" << ""
            << "info: Csak rendszergazda használhatja!" << false;
        QTest::newRow("maintenance, administrator")
            << "Karbantarts1" << 0 << true << "1" << "" << "" << true;
        QTest::newRow("export, not administrator")
            << "Export1" << 0 << true << "26" << ""
            << "info: A menüpontot csak a rendszergazda használhatja" << false;
        QTest::newRow("unit import, not administrator")
            << "AlbImport" << 0 << true << "" << "" << "info: Nincs Joga a művelethez" << false;
        // Silent rows expect neither a dialog nor an opened window.
        QTest::newRow("balance by residents, silent")
            << "Egyenlegsszestlakkszerint1" << 0 << true << "" << "" << "" << false;
        QTest::newRow("charges by residents, silent")
            << "Elrsoklakkszerint1" << 0 << true << "521" << "" << "" << false;
        QTest::newRow("year-end, no right")
            << "vzrs1" << 0 << true << "61" << "" << noRight << false;
        QTest::newRow("charge import, no right")
            << "Elrsimport1" << 0 << true << "" << "" << noRight << false;
        QTest::newRow("phone list, no right")
            << "TelList" << 0 << true << "512" << "" << noRight << false;
        // The phone list is let through by right 513, not by 512.
        QTest::newRow("phone list, address list's right")
            << "TelList" << 0 << true << "513" << "" << "" << true;
    }
    void guards()
    {
        QFETCH(QString, item);
        QFETCH(int, fkvTipus);
        QFETCH(bool, login);
        QFETCH(QString, rights);
        QFETCH(QString, adoszam);
        QFETCH(QString, shown);
        QFETCH(bool, opens);

        Fixture f;
        setUp(fkvTipus, adoszam, rightList(rights));
        JogKellBe = login;
        // Login on selects employee 5, the one setUp gave the row's rights; with login off user 1
        // is used.
        AktUserId = login ? 5 : 1;
        f.open();
        QCOMPARE(AktFkvTipus, fkvTipus);
        // Dialogs shown while the window was built are cleared, so only the pick's own dialogs are
        // compared.
        Dialogs::clearShown();
        f.pick(item);
        QCOMPARE(Dialogs::shown(), shown.isEmpty() ? QStringList() : QStringList{shown});
        QCOMPARE(f.opened, opens ? QStringList{item} : QStringList());
    }

    // Login is off here, so only the question stands between the pick and the opener; pushAnswer
    // queues the reply the next question receives.
    void dataCheckAsksFirst()
    {
        Fixture f;
        setUp(0, QString(), {});
        f.open();
        Dialogs::pushAnswer(false);
        f.pick(QStringLiteral("Adatellenrzs1"));
        QCOMPARE(Dialogs::shown(), (QStringList{QStringLiteral(
                                       "question: Ez a folyamat hosszabb ideig is eltarthat.\n"
                                       "Biztosan elindítsam?")}));
        QVERIFY(f.opened.isEmpty());
        Dialogs::pushAnswer(true);
        f.pick(QStringLiteral("Adatellenrzs1"));
        QCOMPARE(f.opened, QStringList{"Adatellenrzs1"});
    }

    // The first pick is refused with an info while no unit has residents; after one unit with 3
    // residents is added the item opens and the window's AlbLakoszam dataset reads that 3.
    void costPlanByResidentsNeedsResidents()
    {
        Fixture f;
        setUp(0, QString(), {});
        f.open();
        f.pick(QStringLiteral("Kltsgekalakulsaalbettlakiszmaalapjn1"));
        QVERIFY(Dialogs::lastShown().startsWith(
            QStringLiteral("info: Az adatbázis szerint van olyan társasház")));
        QVERIFY(f.opened.isEmpty());

        exec(QStringLiteral("insert into ALBETETEK (ID, THAZ_ID, LAKOK_SZAMA) values (1, 1, 3)"));
        Dialogs::clearShown();
        f.pick(QStringLiteral("Kltsgekalakulsaalbettlakiszmaalapjn1"));
        QVERIFY(Dialogs::shown().isEmpty());
        QCOMPARE(f.opened, QStringList{"Kltsgekalakulsaalbettlakiszmaalapjn1"});
        QCOMPARE(f.frm->AlbLakoszam->value(QStringLiteral("LAKOK_SZAMA")).toInt(), 3);
    }

    // With no answer pushed the question is answered No, leaving jogkell at "0" and the window
    // shown; a pushed Yes stores "1", tells the user to restart and hides the window.
    void loginSwitch()
    {
        Fixture f;
        setUp(0, QString(), {81});
        f.open();
        f.frm->show();
        // Off: asks to switch on; No changes nothing.
        f.pick(QStringLiteral("Jogosultsgkezels1"));
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("question: Valóban bekapcsolja a jogosultság kezelést?"));
        QCOMPARE(globalValue(QStringLiteral("jogkell")), QStringLiteral("0"));
        QVERIFY(f.frm->isVisible());

        Dialogs::pushAnswer(true);
        f.pick(QStringLiteral("Jogosultsgkezels1"));
        QCOMPARE(globalValue(QStringLiteral("jogkell")), QStringLiteral("1"));
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A jogosultság kezelés változott! "
                                                      "Kérem indítsa újra a programot."));
        QVERIFY(!f.frm->isVisible());

        // On, without the administrator's right: refused before any question.
        f.frm.reset();
        JogKellBe = true;
        AktUserId = 5;
        Dialogs::clearShown();
        f.frm = std::make_unique<TFrmMain>();
        f.pick(QStringLiteral("Jogosultsgkezels1"));
        QCOMPARE(Dialogs::shown(), (QStringList{QStringLiteral(
                                       "info: A menüpontot csak a rendszergazda használhatja")}));
        QCOMPARE(globalValue(QStringLiteral("jogkell")), QStringLiteral("1"));
    }

    void rangesWindowReturnsToTheCalendarYear()
    {
        Fixture f;
        setUp(0, QString(), {});
        f.open();
        // This opener replaces the recorder and adds 2011 while the ranges window is "open", to
        // check the year menu is rebuilt afterwards.
        CommandTable::registerOpener(QStringLiteral("Bizonylatszmok1"), [](const CommandContext&) {
            exec(QStringLiteral("insert into YEARS (EV) values (2011)"));
        });
        // Picking the 2009 item sets the working year; after the ranges window the year returns to
        // 2010, the calendar year of the fixed date, and the new 2011 item appears with 2010
        // checked.
        f.pick(QStringLiteral("N20091"));
        QCOMPARE(AktEv, 2009);
        f.pick(QStringLiteral("Bizonylatszmok1"));
        QCOMPARE(AktEv, 2010);
        QVERIFY(f.frm->findChild<QAction*>(QStringLiteral("N20111")));
        QVERIFY(f.frm->findChild<QAction*>(QStringLiteral("N20101"))->isChecked());
        QVERIFY(!f.frm->findChild<QAction*>(QStringLiteral("N20091"))->isChecked());
    }

    void windowCaptionTakesTheCondominium()
    {
        Fixture f;
        setUp(0, QString(), {});
        f.open();
        // These replace the recorders with real Probe windows; the first gets " - " and the LISTAS
        // field of Tbl appended to its caption, the second keeps its plain caption.
        CommandTable::registerWindow<Probe>(QStringLiteral("Sajtbankok1"));
        CommandTable::registerWindow<Probe>(QStringLiteral("Pnzintzetek1"));
        f.pick(QStringLiteral("Sajtbankok1"));
        QCOMPARE(Probe::seen, QStringLiteral("Próba - ")
                                  + f.tdm.Tbl->value(QStringLiteral("LISTAS")).toString());
        f.pick(QStringLiteral("Pnzintzetek1"));
        QCOMPARE(Probe::seen, QStringLiteral("Próba"));
    }

    void coreWindowsOpenModallyAndGo_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("rounding") << "Kerekites" << "TfrmKerekites";
        QTest::newRow("about") << "About" << "TAboutBox";
        QTest::newRow("contact") << "Kapcsolat1" << "TfrmKapcs";
        QTest::newRow("partner") << "partner1" << "TfrmPartnerKapcs";
    }
    void coreWindowsOpenModallyAndGo()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        Fixture f;
        setUp(0, QString(), {});
        f.open();
        // Called after open so the core windows replace the recorders for these items.
        TFrmMain::registerCoreWindows();
        QString seen;
        // Queued before pick, the timer fires inside the modal window's event loop, records the
        // active modal widget's class and closes it so pick can return.
        QTimer::singleShot(0, [&seen]() {
            QWidget* w = QApplication::activeModalWidget();
            seen = w ? QString::fromLatin1(w->metaObject()->className()) : QString();
            if (w)
                w->close();
        });
        f.pick(item);
        QCOMPARE(seen, window);
        QVERIFY(QApplication::topLevelWidgets().size() > 0);
        // After pick returns, no top-level widget of the window's class may remain, hidden ones
        // included.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(QString::fromLatin1(w->metaObject()->className()) != window);
    }

    // The examples show accented letters and the comma dropped from the caption, and the number
    // suffix moving past a name already in `used`: Jogosultsgok1 is taken, so 2 is given.
    void itemNamesFollowTheDesignersRule()
    {
        QStringList used{QStringLiteral("Jogosultsgok1")};
        QCOMPARE(CommandTable::itemNameFor(QStringLiteral("Jogosultságok"), used),
                 QStringLiteral("Jogosultsgok2"));
        QCOMPARE(CommandTable::itemNameFor(QStringLiteral("Mérleg,eredménykimutatás"), used),
                 QStringLiteral("Mrlegeredmnykimutats1"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstMenu)
#include "tst_menu.moc"
