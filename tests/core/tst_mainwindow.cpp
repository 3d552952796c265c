/*
 * Tests the main window TFrmMain on a MainWindowFixture: start-up with and without condominiums,
 * the target-year menu and the number ranges a new year gets, switching year and condominium, the
 * closed-condominium list, list order, and datasets the data module shares. Helpers insert
 * condominiums and years straight into the test database before f.open() opens the window. init
 * resets the working-context globals and fixes today at 2010-06-15, so the calendar year is 2010
 * unless a case moves it; cleanup drops the fixed date. The last case checks the WheelToArrows
 * event filter on a plain table view.
 */
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmmain.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/invoicelists.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <tuple>

namespace {

void exec(const QString& sql, const QVariantList& binds = {})
{
    Session::conn().exec(sql, binds);
}

// The list shows HAZNEV, which begins with the street.
void addThaz(int id, const QString& kod, const QString& street, int fkvTipus = 0,
             const QString& vege = QStringLiteral("1899.12.30"))
{
    // The street fills both NEV and UTCA, and HAZ is the id. A KEZELES_VEGE of 1899.12.30 keeps
    // the condominium among the managed ones, while a real end date puts it in the closed list.
    exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, FKV_TIPUS, "
                        "KEZELES_VEGE) values (?, ?, ?, '1111', 'Budapest', ?, ?, ?, ?)"),
         {id, kod, street, street, QString::number(id), fkvTipus, vege});
}

void setYears(const QList<int>& years)
{
    // Replaces the whole year list, so each case has exactly the years it names.
    exec(QStringLiteral("delete from YEARS"));
    for (int y : years)
        exec(QStringLiteral("insert into YEARS (EV) values (?)"), {y});
}

QString listas(int id)
{
    // LISTAS is the text the window title uses for a condominium and the list shows for it.
    return Session::conn()
        .scalar(QStringLiteral("select LISTAS from THAZ_VIEW where ID = ?"), {id})
        .toString();
}

QStringList yearItems(TFrmMain& frm)
{
    QStringList out;
    // Each year item's text, with * after each checked one.
    for (QAction* a : frm.Te->actions())
        out << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
    return out;
}

using Fixture = MainWindowFixture;

} // namespace

class TstMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        Dialogs::clearShown();
        AktThazId = 0;
        AktEv = 0;
        AktEvLezart = false;
        AktFkvTipus = 0;
        JogKellBe = false;
        AktUserId = 1;
        // No first-condominium window by default; the cases that need one set it.
        TFrmMain::setFirstHouseWindow({});
        WorkDate::setToday(QDate(2010, 6, 15));
    }
    void cleanup() { WorkDate::setToday(QDate()); }

    void emptyDatabaseAsksForTheFirstCondominiumAndEndsWhenCancelled()
    {
        Fixture f;
        int asked = 0;
        // The window must be called once, owned by the main window; it adds nothing, so start-up
        // ends.
        TFrmMain::setFirstHouseWindow([&](QWidget* owner) {
            ++asked;
            QCOMPARE(owner, static_cast<QWidget*>(f.frm.get()));
        });
        TFrmMain& frm = f.open();
        QCOMPARE(asked, 1);
        QVERIFY(frm.terminated());

        // Without the condominium window the program ends the same way.
        TFrmMain::setFirstHouseWindow({});
        // A new window activated directly takes the same path with no window set.
        f.frm = std::make_unique<TFrmMain>();
        f.frm->FormActivate();
        QVERIFY(f.frm->terminated());
    }

    void firstCondominiumAddedThereBecomesCurrent()
    {
        Fixture f;
        // The window adds condominium 7 with FKV_TIPUS 1, and start-up then makes it current.
        TFrmMain::setFirstHouseWindow([](QWidget*) { addThaz(7, "K7", "Kert", 1); });
        TFrmMain& frm = f.open();
        QVERIFY(!frm.terminated());
        QCOMPARE(AktThazId, 7);
        QCOMPARE(AktFkvTipus, 1);
        QCOMPARE(frm.thazKey(), 7);
        QCOMPARE(frm.windowTitle(), QStringLiteral("Zembolite - ") + listas(7));
        QVERIFY(frm.windowState() & Qt::WindowMaximized);
    }

    // In its normal state (restored, or on a desktop that ignores the maximized state) a
    // fresh window shows every top-level menu item, the year's full title among them:
    // none goes behind the extension button, and the window cannot be made narrower.
    void everyTopMenuItemShows()
    {
        Fixture f;
        addThaz(1, "A1", "Alma");
        setYears({2010});
        TFrmMain& frm = f.open();
        // Restored from maximized and shrunk to 700x400, so the menu bar is as narrow as the
        // window allows.
        frm.setWindowState(Qt::WindowNoState);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        frm.resize(700, 400);
        QCoreApplication::processEvents();
        QMenuBar* bar = frm.menuBar();
        QCOMPARE(frm.Te->title(), QStringLiteral("Tárgyév: 2010"));
        // The extension button is Qt's own widget for menu items that do not fit; while it is
        // hidden, all of them fit.
        auto* ext = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(ext);
        QVERIFY(!ext->isVisible());
        QStringList shown;
        for (QAction* a : bar->actions()) {
            // Hidden actions take no room and are skipped; each shown one must lie wholly inside
            // the bar.
            if (!a->isVisible())
                continue;
            const QRect r = bar->actionGeometry(a);
            QVERIFY2(!r.isEmpty() && bar->rect().contains(r), qPrintable(a->text()));
            shown << a->text();
        }
        QVERIFY(shown.contains(QStringLiteral("Tárgyév: 2010")));
        QVERIFY(shown.contains(QStringLiteral("Jogosultságok")));
        QCOMPARE(shown.last(), QStringLiteral("&Kilépés"));
        QVERIFY2(shown.size() >= 8, qPrintable(shown.join(u'|')));
    }

    void calendarYearIsAddedWithItsRanges()
    {
        Fixture f;
        addThaz(1, "A1", "Alma");
        addThaz(2, "B2", "Barack");
        setYears({2008, 2009});
        // Today moves to 2011, a year not yet in YEARS, so opening adds it, checks its item and
        // makes it the target year.
        WorkDate::setToday(QDate(2011, 2, 1));
        TFrmMain& frm = f.open();

        QCOMPARE(yearItems(frm), (QStringList{"2008", "2009", "2011*"}));
        QCOMPARE(frm.Te->title(), QStringLiteral("Tárgyév: 2011"));
        // The new year gets its own menu action, found by object name.
        QVERIFY(frm.findChild<QAction*>(QStringLiteral("N20111")));
        QCOMPARE(AktEv, 2011);
        QCOMPARE(f.tdm.Years->value(QStringLiteral("EV")).toInt(), 2011);

        // The number ranges made for 2011, grouped by kind, prefix and range with a count, ordered
        // by first id.
        const RowSet rs = Session::conn().select(
            QStringLiteral("select TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID, count(*) from BIZS "
                           "where EV = 2011 group by 1, 2, 3, 4, 5 order by 3"));
        // With two condominiums, each range appears twice.
        const QVector<QVariantList> expected = {
            {"B", "B", 0, 1000, 0, 2},           {"N", "N", 0, 1000, 0, 2},
            {"P", "PB", 10000, 19999, 10000, 2}, {"P", "PK", 20000, 29999, 20000, 2},
            {"V", "V", 30000, 39999, 30000, 2},  {"S", "S", 100000, 199999, 100000, 2},
            {"K", "K", 200000, 299999, 200000, 2}};
        QCOMPARE(rs.rows.size(), expected.size());
        // Compared as text, so integer and text column types need not match.
        for (int i = 0; i < expected.size(); ++i)
            for (int c = 0; c < expected[i].size(); ++c)
                QCOMPARE(rs.rows[i][c].toString(), expected[i][c].toString());
        QVERIFY(Dialogs::shown().isEmpty());
    }

    void presentCalendarYearIsOnlySelected()
    {
        Fixture f;
        addThaz(1, "A1", "Alma");
        setYears({2009, 2010});
        TFrmMain& frm = f.open();
        QCOMPARE(yearItems(frm), (QStringList{"2009", "2010*"}));
        QCOMPARE(frm.Te->title(), QStringLiteral("Tárgyév: 2010"));
        // 2010 is already in the list, so nothing is added and no number ranges are written.
        QCOMPARE(Session::conn().scalar(QStringLiteral("select count(*) from BIZS")).toInt(), 0);
    }

    void switchingYearAndCondominiumFollowsTheContext()
    {
        Fixture f;
        addThaz(1, "A1", "Zöld ház");
        addThaz(2, "B2", "Alma ház", 1);
        setYears({2009, 2010});
        // Closes year 2010 for condominium 2.
        exec(QStringLiteral("insert into ZARAS (THAZ_ID, ZEV) values (2, 2010)"));
        TFrmMain& frm = f.open();

        // The first condominium in code order, whatever the list shows first.
        QCOMPARE(AktThazId, 1);
        QVERIFY(frm.DBTHaz->itemText(0).startsWith(QStringLiteral("Alma ház")));
        QVERIFY(!AktEvLezart);
        QCOMPARE(frm.windowTitle(), QStringLiteral("Zembolite - ") + listas(1));

        // A switch: the button locks the menu and opens the list; the choice runs it.
        frm.newClick();
        QVERIFY(frm.DBTHaz->isEnabled());
        QVERIFY(!frm.menuBar()->actions().first()->isEnabled());
        frm.DBTHaz->setCurrentIndex(frm.DBTHaz->findData(2));
        // The signal is emitted by hand, as setCurrentIndex alone does not emit activated.
        Q_EMIT frm.DBTHaz->activated(frm.DBTHaz->currentIndex());
        QCOMPARE(AktThazId, 2);
        QCOMPARE(AktFkvTipus, 1);
        // 2010 is closed for condominium 2, so the closed flag follows the switch.
        QVERIFY(AktEvLezart);
        QCOMPARE(frm.windowTitle(), QStringLiteral("Zembolite - ") + listas(2));
        QVERIFY(!frm.DBTHaz->isEnabled());
        QVERIFY(frm.menuBar()->actions().first()->isEnabled());

        // The year: only its item is checked; the condominium stays.
        frm.findChild<QAction*>(QStringLiteral("N20091"))->trigger();
        QCOMPARE(AktEv, 2009);
        // 2009 has no closing for condominium 2.
        QVERIFY(!AktEvLezart);
        QCOMPARE(yearItems(frm), (QStringList{"2009*", "2010"}));
        QCOMPARE(frm.Te->title(), QStringLiteral("Tárgyév: 2009"));
        QCOMPARE(AktThazId, 2);

        // Choosing the current condominium again re-queries nothing.
        frm.findChild<QAction*>(QStringLiteral("N20101"))->trigger();
        // Back on 2010, which is closed for condominium 2.
        QVERIFY(AktEvLezart);
        // A marker value: if the repeated choice re-read the condominium, AktFkvTipus would be
        // overwritten.
        AktFkvTipus = 99;
        frm.newClick();
        Q_EMIT frm.DBTHaz->activated(frm.DBTHaz->currentIndex());
        QCOMPARE(AktFkvTipus, 99);
        QVERIFY(frm.newBtn->isEnabled());

        // A window of the register switches through the main window.
        frm.SwitchCondominium(1);
        QCOMPARE(AktThazId, 1);
        QCOMPARE(frm.thazKey(), 1);
        // Condominium 1's type 0 and its open 2010 are read back.
        QCOMPARE(AktFkvTipus, 0);
        QVERIFY(!AktEvLezart);
        QCOMPARE(frm.windowTitle(), QStringLiteral("Zembolite - ") + listas(1));
    }

    void closedCondominiumList()
    {
        Fixture f;
        addThaz(1, "A1", "Alma");
        setYears({2010});
        TFrmMain& frm = f.open();

        // With no closed condominium the box unchecks itself and the current one stays.
        frm.cb_lezarthaz->click();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("info: Önnek még nincsen egyetlen lezárt háza sem."));
        QVERIFY(!frm.cb_lezarthaz->isChecked());
        QCOMPARE(AktThazId, 1);

        // End dates after today still count as closed here; only the 1899.12.30 date and null keep
        // a condominium managed.
        addThaz(5, "Z9", "Alma zárt", 1, "2020.01.01");
        addThaz(6, "C5", "Zöld zárt", 0, "2019.01.01");
        exec(QStringLiteral("insert into ZARAS (THAZ_ID, ZEV) values (6, 2010)"));
        f.tdm.tblZevek->open(); // as the year-end closings do around their change
        frm.cb_lezarthaz->click();
        QVERIFY(frm.cb_lezarthaz->isChecked());
        // Condominium 6 is picked, code C5 before Z9, and its 2010 closing sets the flag.
        QCOMPARE(AktThazId, 6);
        QCOMPARE(frm.thazKey(), 6);
        QVERIFY(AktEvLezart);
        // Tbl holds the two closed condominiums.
        QCOMPARE(f.tdm.Tbl->rowCount(), 2);

        // An end left null is no end: the condominium is listed with the managed ones.
        exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, KEZELES_VEGE) values (8, 'B8', "
                            "'Bükk', null)"));
        // Unchecking returns to the managed list, now condominiums 1 and 8.
        frm.cb_lezarthaz->click();
        QCOMPARE(AktThazId, 1);
        QVERIFY(!AktEvLezart);
        QCOMPARE(f.tdm.Tbl->rowCount(), 2);
    }

    void orderOfTheList()
    {
        Fixture f;
        addThaz(1, "A1", "Zöld");
        addThaz(2, "B2", "Alma");
        setYears({2010});
        TFrmMain& frm = f.open();
        frm.show(); // shown and released: the lookup's handlers stay quiet while it goes
        QTest::qWait(20);
        QVERIFY(frm.DBTHaz->itemText(0).startsWith(QStringLiteral("Alma")));
        // ks orders the list by code and ns by name; clicking one unchecks the other.
        frm.ks->click();
        QVERIFY(!frm.ns->isChecked());
        // In code order condominium 1 comes first, and its item text is its whole LISTAS value.
        QCOMPARE(frm.DBTHaz->itemText(0), listas(1));
        QCOMPARE(frm.thazKey(), 1);
        frm.ns->click();
        QVERIFY(!frm.ks->isChecked());
        QVERIFY(frm.DBTHaz->itemText(0).startsWith(QStringLiteral("Alma")));
    }

    void sharedDatasetsComputeTheirFields()
    {
        Fixture f;
        addThaz(1, "A1", "Alma");
        // A condominium's residents, for the data sheet.
        exec(QStringLiteral("insert into ALBETETEK (ID, THAZ_ID, LAKOK_SZAMA) values (1, 1, 3)"));
        exec(QStringLiteral("insert into ALBETETEK (ID, THAZ_ID, LAKOK_SZAMA) values (2, 1, 2)"));
        // LAKOSZAM is computed when Tbl opens: 3 + 2 residents gives 5.
        f.tdm.Tbl->open();
        QCOMPARE(f.tdm.Tbl->value(QStringLiteral("LAKOSZAM")).toInt(), 5);
    }

    void invoiceItemsFollowTheHead()
    {
        Fixture f;
        addThaz(1, "A1", "Alma");
        addThaz(2, "B2", "Barack");
        // The invoice triggers are written elsewhere: off in this copy.
        for (const char* t : {"BESZLAF_BI", "BESZLAT_BI", "BESZLAT_AI"})
            exec(QStringLiteral("alter trigger %1 inactive").arg(QLatin1String(t)));
        exec(QStringLiteral("insert into BESZLAF (EV, THAZID, BIZSZAM, BIZDATUM, KONYVELT) "
                            "values (2010, 1, 100001, '2010.03.05', 1)"));
        exec(QStringLiteral("insert into BESZLAF (EV, THAZID, BIZSZAM, BIZDATUM, KONYVELT) "
                            "values (2010, 1, 100002, '2010.03.09', 0)"));
        exec(QStringLiteral("insert into BESZLAF (EV, THAZID, BIZSZAM, BIZDATUM, KONYVELT) "
                            "values (2010, 2, 100001, '2010.03.05', 1)"));
        // Items: two for invoice 100001 of condominium 1, inserted out of TETEL order, one for
        // 100002, and one for the 100001 of condominium 2.
        for (const auto& [thaz, bizszam, tetel] :
             {std::tuple{1, 100001, 2}, {1, 100001, 1}, {1, 100002, 1}, {2, 100001, 1}})
            exec(QStringLiteral("insert into BESZLAT (EV, THAZID, BIZSZAM, TETEL) "
                                "values (2010, ?, ?, ?)"),
                 {thaz, bizszam, tetel});
        AktThazId = 1;

        Dataset *head = nullptr, *items = nullptr;
        // Builds the head and item datasets, linked so the items follow the current head.
        InvoiceLists::standalone(false, head, items);
        // As the invoices window restricts it to the working condominium.
        head->setSql(QStringLiteral("select * from BESZLAF_VIEW where THAZID = 1 "
                                    "order By Bizszam"));
        head->open();
        QCOMPARE(head->value(QStringLiteral("KDSTR")).toString(), QStringLiteral("2010.03.05"));
        // Two items, not three: items match on the condominium as well as the invoice number, and
        // come in TETEL order.
        QCOMPARE(items->rowCount(), 2);
        QCOMPARE(items->value(0, QStringLiteral("TETEL")).toInt(), 1);
        head->next();
        // An unposted invoice's posting date is blank, not the stored empty date.
        QCOMPARE(head->value(QStringLiteral("KDSTR")).toString(), QString());
        QVERIFY(head->value(QStringLiteral("KD")).isNull());
        QCOMPARE(head->displayText(head->currentRow(), QStringLiteral("KD")), QString());
        QCOMPARE(items->rowCount(), 1);

        // An empty head list leaves the items as they are.
        head->setSql(QStringLiteral("select * from BESZLAF_VIEW where BIZSZAM = 0"));
        head->open();
        QVERIFY(items->isOpen());
        QCOMPARE(items->rowCount(), 1);
    }

    void wheelMovesAsTheArrowKeys()
    {
        // The filter is installed on the whole application, so it is removed at the end to keep it
        // off later cases.
        WheelToArrows wheel;
        qApp->installEventFilter(&wheel);
        QStandardItemModel model(5, 1);
        QTableView view;
        view.setModel(&model);
        view.show();
        QApplication::setActiveWindow(&view);
        view.setFocus();
        view.setCurrentIndex(model.index(2, 0));
        auto turn = [&](int dy) {
            QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, dy), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view.viewport(), &e);
        };
        turn(120); // away from the user
        // One notch away from the user moves up one row, like the Up arrow, from 2 to 1; two
        // notches toward the user then move down two, from 1 to 3.
        QCOMPARE(view.currentIndex().row(), 1);
        turn(-120);
        turn(-120);
        QCOMPARE(view.currentIndex().row(), 3);
        qApp->removeEventFilter(&wheel);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
