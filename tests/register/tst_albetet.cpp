/*
 * Drives the unit window offscreen against a small condominium. Each test starts from a fresh
 * fixture built in init, then creates and shows a window. It acts through the window's controls or
 * the handler methods they call. It then checks the list rows, the ticked status items, the page
 * shown, the dialog messages recorded by Dialogs and the database rows. init sets the global
 * AktThazId to 1 and locates row 1 of dm->Tbl before any test builds a window; cleanup drops the
 * fixture and sets AktThazId back to 0. Where a test checks the unit sheet's rules rather than the
 * window, it calls the Alb functions directly.
 */
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/numedit.h"
#include "core/controls/radiogroup.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/workdate.h"
#include "platform/report/numberformat.h"
#include "register/albetetdata.h"
#include "register/frmalbetet.h"
#include "register/frmlako.h"
#include "register/registercommands.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

// The unit window offscreen: the status filters, pop-up and sort order, the new
// unit with its first person, the person buttons and the delete refusals.
namespace
{

// Units 10 (Cukor Csaba), 11 (Öreg Ödön, ended), 12 (nobody) and 13 (Olasz Olga
// displayed, csizmás Cili paying).
const char* const kFixture[] = {
    "INSERT INTO ALB_JELLEG (ID, NEV) VALUES (31, 'Lakás')",
    "INSERT INTO KOMF_FOK (ID, NEV) VALUES (41, 'Összkomfortos')",
    "INSERT INTO TUL_VISZONY (ID, NEV) VALUES (51, 'Magán')",
    "INSERT INTO LAKOK (ID, NEV) VALUES (900, 'Cukor Csaba')",
    "INSERT INTO LAKOK (ID, NEV) VALUES (901, 'Öreg Ödön')",
    "INSERT INTO LAKOK (ID, NEV) VALUES (902, 'Olasz Olga')",
    "INSERT INTO LAKOK (ID, NEV) VALUES (903, 'csizmás Cili')",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, IRSZ, "
    "VAROS, CIM, TULAJ, "
    "DIJFIZETO, MEGJELENITENDO, AKTIV) VALUES (9001, 1, 10, 900, 'Cukor "
    "Csaba', '1111', "
    "'Budapest', 'Fő utca 12 1/4', 1, 1, 1, 1)",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, IRSZ, "
    "VAROS, CIM, TULAJ, "
    "DIJFIZETO, MEGJELENITENDO, AKTIV) VALUES (9002, 1, 11, 901, 'Öreg Ödön', "
    "'1111', "
    "'Budapest', 'Fő utca 12 1/3', 1, 1, 1, 0)",
    "INSERT INTO JOGVEG (ID, ALBID, LAKOID, JOGEND, ALKID) VALUES (9501, 11, "
    "901, '2020.06.30', "
    "9002)",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, IRSZ, "
    "VAROS, CIM, TULAJ, "
    "DIJFIZETO, MEGJELENITENDO, AKTIV) VALUES (9003, 1, 13, 902, 'Olasz Olga', "
    "'1111', "
    "'Budapest', 'Fő utca 12 1/1', 1, 0, 1, 1)",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, IRSZ, "
    "VAROS, CIM, TULAJ, "
    "DIJFIZETO, MEGJELENITENDO, AKTIV) VALUES (9004, 1, 13, 903, 'csizmás "
    "Cili', '1111', "
    "'Budapest', 'Fő utca 12 1/1', 0, 1, 0, 1)",
};

// Expected LNEV text of a unit with no person row. It starts with a blank, and
// hungarianOrderAndSearch expects it ahead of every name.
const QString kNobody = QStringLiteral(" Tulajdonost vegyen fel! * Jogviszonya megszünt *");

// Reads the LNEV column of every list row from top to bottom, so a comparison checks both the
// texts and their order.
QStringList names(const TFrmAlbetet& w)
{
    QStringList out;
    for (int i = 0; i < w.TblAlbList->rowCount(); ++i)
        out << w.TblAlbList->value(i, QStringLiteral("LNEV")).toString();
    return out;
}

// A step of the user on the status controls.
enum Step {
    // The four radio items come first and the three sort items follow in the combo's order,
    // because run() makes an index by subtracting Radio0 or SortName. The data columns hold steps
    // as plain ints, and statusFilters casts them back.
    Radio0,
    Radio1,
    Radio2,
    Radio3,
    PopAll,
    PopActive,
    PopInactive,
    SortName,
    SortAddress,
    SortNumber,
    GoTo13
};

// Radio and sort steps set the control's index first and then call its click handler, so the
// handler sees the new index. Pop-up steps trigger the action itself, and GoTo13 only moves the
// list's current row.
void run(TFrmAlbetet& w, Step s)
{
    switch (s) {
    case Radio0:
    case Radio1:
    case Radio2:
    case Radio3:
        w.RGLakolista->setItemIndex(int(s) - Radio0);
        w.RGLakolistaClick();
        break;
    case PopAll:
        w.Mindenki1->trigger();
        break;
    case PopActive:
        w.Aktv1->trigger();
        break;
    case PopInactive:
        w.NemAktv1->trigger();
        break;
    case SortName:
    case SortAddress:
    case SortNumber:
        // For example, SortNumber (9) minus SortName (7) selects combo item 2, which statusFilters
        // expects to read back as Alb::Order::UnitNumber.
        w.LMDComboBox1->setCurrentIndex(int(s) - SortName);
        w.LMDComboBox1Click();
        break;
    case GoTo13:
        w.TblAlbList->locate(QStringLiteral("ALB_ID"), 13);
        break;
    }
}

// The names the persons' grid of the data sheet shows.
QStringList shownPersons(const TFrmAlbetet& w)
{
    // Only a visible column headed "Név" is collected, so hidden columns are skipped. With no such
    // column or no rows, the result is empty.
    const QAbstractItemModel* m = w.GridLakoList->model();
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (w.GridLakoList->isColumnHidden(c) ||
            m->headerData(c, Qt::Horizontal).toString() != QStringLiteral("Név"))
            continue;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
    }
    // Both persons of a unit may start on the same day: their order is not the point.
    out.sort();
    return out;
}

} // namespace

class TstAlbetet : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_f;

private Q_SLOTS:
    // The working date is fixed once for all tests, so every date comparison the window makes sees
    // the same day. cleanupTestCase clears it with an invalid QDate.
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2021, 5, 10));
    }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    void init()
    {
        // The four flats get numbers A4 to A1 for units 10 to 13, so the unit-number order runs
        // 13, 12, 11, 10, the reverse of the ids. The recorded dialogs are cleared last, so each
        // test sees only its own messages.
        m_f.emplace();
        Condo::unitHouse()
            .unit(Unit::flat(10, "A4"))
            .unit(Unit::flat(11, "A3"))
            .unit(Unit::flat(12, "A2"))
            .unit(Unit::flat(13, "A1"))
            .insert();
        runFixture(kFixture);
        AktThazId = 1;
        m_f->start();
        dm->openStartDatasets();
        dm->Tbl->locate(QStringLiteral("ID"), 1);
        Dialogs::clearShown();
    }
    void cleanup()
    {
        // Resetting the optional destroys this test's fixture before the next init emplaces a new
        // one. AktThazId returns to 0 so no later test inherits condominium 1.
        m_f.reset();
        AktThazId = 0;
    }

    // The unit list's rows (by unit) after the user's steps on the status
    // controls.
    void statusFilters_data()
    {
        // units lists ALB_ID row by row, so a unit with two person rows appears twice (13 for
        // Olasz Olga and csizmás Cili). radio, ticked and order are what the window must show
        // afterwards, and currentAlb is the unit of the current row.
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QList<int>>("units");
        QTest::addColumn<int>("radio");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("currentAlb");
        // Active persons by name: unit 12's blank-led text comes first, then Cukor Csaba (10),
        // then unit 13's two persons. Unit 11 is left out because its only person row has AKTIV 0.
        QTest::newRow("start: active, by name") << QList<int>{} << QList<int>{12, 10, 13, 13} << 0
                                                << "Aktív" << int(Alb::Order::Name) << 12;
        QTest::newRow("radio: inactive") << QList<int>{Radio1} << QList<int>{12, 11} << 1
                                         << "Nem Aktív" << int(Alb::Order::Name) << 12;
        // Radio item 3 ticks the same pop-up item as item 2. By unit number A1 to A4, the rows run
        // 13, 13, 12, 11, 10.
        QTest::newRow("radio: all persons, then by unit number with the pop-up's everybody")
            << QList<int>{Radio3, SortNumber} << QList<int>{13, 13, 12, 11, 10} << 3 << "Mindenki"
            << int(Alb::Order::UnitNumber) << 12;
        // The pop-up item matching the current radio item leaves the unit-number order and the
        // located unit 13 as they were. The next row picks a different item, which reloads by name
        // with the first row, unit 12, current.
        QTest::newRow("pop-up with the same radio item keeps order and unit")
            << QList<int>{SortNumber, GoTo13, PopActive} << QList<int>{13, 13, 12, 10} << 0
            << "Aktív" << int(Alb::Order::UnitNumber) << 13;
        QTest::newRow("pop-up with another radio item ends by name on the first row")
            << QList<int>{SortNumber, GoTo13, PopInactive} << QList<int>{12, 11} << 1 << "Nem Aktív"
            << int(Alb::Order::Name) << 12;
        // The pop-up's everybody item selects radio item 2, not 3, and lists all five person rows
        // by name, with unit 11 last.
        QTest::newRow("pop-up everybody") << QList<int>{PopAll} << QList<int>{12, 10, 13, 13, 11}
                                          << 2 << "Mindenki" << int(Alb::Order::Name) << 12;
    }
    void statusFilters()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QList<int>, units);
        QFETCH(int, radio);
        QFETCH(QString, ticked);
        QFETCH(int, order);
        QFETCH(int, currentAlb);
        TFrmAlbetet w;
        w.show();
        for (int s : steps)
            run(w, Step(s));
        QList<int> got;
        for (int i = 0; i < w.TblAlbList->rowCount(); ++i)
            got << w.TblAlbList->value(i, QStringLiteral("ALB_ID")).toInt();
        QCOMPARE(got, units);
        QCOMPARE(w.RGLakolista->itemIndex(), radio);
        QStringList checked;
        // Exactly one of the three actions must be checked: the comparison with a one-item list
        // fails whether none or several are checked.
        for (QAction* a : {w.Mindenki1, w.Aktv1, w.NemAktv1})
            if (a->isChecked())
                checked << a->text();
        QCOMPARE(checked, QStringList{ticked});
        QCOMPARE(int(w.listOrder()), order);
        // value() without a row index reads the current row, which the steps may have moved.
        QCOMPARE(w.TblAlbList->value(QStringLiteral("ALB_ID")).toInt(), currentAlb);
    }

    // Names in Hungarian order (c before cs, O before Ö), ended ones marked; the
    // search finds by the start of the name.
    void hungarianOrderAndSearch()
    {
        TFrmAlbetet w;
        w.show();
        // The everybody item is needed here so that the ended person, Öreg Ödön, is listed at all.
        run(w, PopAll);
        // Hungarian order puts Cukor before csizmás (c before cs) and Olasz before Öreg,
        // regardless of case. The ended name carries the same mark that ends kNobody.
        QCOMPARE(names(w), (QStringList{kNobody, "Cukor Csaba", "csizmás Cili", "Olasz Olga",
                                        "Öreg Ödön * Jogviszonya megszünt *"}));
        w.LMDEdit1->setText(QStringLiteral("Ol"));
        // The change handler is called right after setText, and a match on the start of the name
        // moves the current row to Olasz Olga.
        w.LMDEdit1Change();
        QCOMPARE(w.TblAlbList->value(QStringLiteral("LAKO_NEV")).toString(),
                 QStringLiteral("Olasz Olga"));
        // A text that matches no name leaves the current row where the last search put it.
        w.LMDEdit1->setText(QStringLiteral("Nincs ilyen"));
        w.LMDEdit1Change();
        QCOMPARE(w.TblAlbList->value(QStringLiteral("LAKO_NEV")).toString(),
                 QStringLiteral("Olasz Olga"));
    }

    // The summary under the list shows the current unit's share and area as the sheet's
    // fields do: decimal comma, blank grouping, zeros too.
    void summaryReadsAsTheSheet_data()
    {
        QTest::addColumn<int>("alb");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("area");
        QTest::newRow("whole share, no area") << 12 << "100,00"
                                              << "0,00";
        QTest::newRow("thousands and decimals") << 13 << "2 500,50"
                                                << "1 234,75";
    }
    void summaryReadsAsTheSheet()
    {
        QFETCH(int, alb);
        QFETCH(QString, share);
        QFETCH(QString, area);
        // The values are written before the window is built, so it loads them. 2500.5 must read as
        // "2 500,50" and 0 as "0,00", not as an empty field.
        execAll({"UPDATE ALBETETEK SET TUL_HANYAD = 100, M2 = 0 WHERE ID = 12",
                 "UPDATE ALBETETEK SET TUL_HANYAD = 2500.5, M2 = 1234.75 WHERE ID = 13"});
        TFrmAlbetet w;
        w.show();
        w.TblAlbList->locate(QStringLiteral("ALB_ID"), alb);
        // The summary labels and the sheet's own fields must give the same text for the located
        // unit.
        QCOMPARE(w.sumHanyad->text(), share);
        QCOMPARE(w.sumTerulet->text(), area);
        QCOMPARE(w.AlbInfo_TUL_HANYAD->text(), share);
        QCOMPARE(w.AlbInfo_TERULET->text(), area);
    }

    // A unit without persons offers no end of relationship; a person's row does.
    void noEndWithoutAPerson()
    {
        TFrmAlbetet w;
        w.show();
        // Unit 12 has no person row, so the persons' list is empty and the end-of-relationship
        // button is disabled. Unit 10 has one row, which enables the button.
        w.TblAlbList->locate(QStringLiteral("ALB_ID"), 12);
        QVERIFY(w.TblLakoList->isEmpty());
        QVERIFY(!w.sb_Lako_Jv->isEnabled());
        w.TblAlbList->locate(QStringLiteral("ALB_ID"), 10);
        QCOMPARE(w.TblLakoList->rowCount(), 1);
        QVERIFY(w.sb_Lako_Jv->isEnabled());
        QCOMPARE(w.AlbInfo_HSZ->text(), QStringLiteral("12"));
    }

    // "Adatok / Albetétek / Albetétek adatai" opens the window with the condominium's name.
    void menuEntry()
    {
        // The register commands must be registered before the command table can open
        // "Albettlista1".
        registerRegisterCommands();
        QVERIFY(CommandTable::hasOpener(QStringLiteral("Albettlista1")));
        QString caption;
        // The hook is set before the command runs, because the window is shown inside the run. It
        // records the title and then leaves through back.
        whenShown<TFrmAlbetet>([&caption](TFrmAlbetet& w) {
            caption = w.windowTitle();
            w.back->click();
        });
        QVERIFY(CommandTable::run(QStringLiteral("Albettlista1"), nullptr));
        // The title ends with the LISTAS column of the row located in init.
        QCOMPARE(caption, QStringLiteral("Albetét Lista - ") +
                              dm->Tbl->value(QStringLiteral("LISTAS")).toString());
    }

    // The side bar offers the windows that exist: the charge building and the meters.
    void outBarItems()
    {
        TFrmAlbetet w;
        w.show();
        // An item counts as enabled only through its Qt::ItemIsEnabled flag.
        const auto enabled = [&w](int item) {
            return bool(w.DCOutBarAlbetet->item(item)->flags() & Qt::ItemIsEnabled);
        };
        QVERIFY(enabled(TFrmAlbetet::ItemInfo));
        QVERIFY(enabled(TFrmAlbetet::ItemFszla));
        QVERIFY(enabled(TFrmAlbetet::ItemEloir));
        QVERIFY(w.SpeedButton1->isEnabled());
        QCOMPARE(w.DCOutBarAlbetet->item(TFrmAlbetet::ItemFszla)->toolTip(),
                 QStringLiteral("Folyószámla képzés"));
        QVERIFY(enabled(TFrmAlbetet::ItemMerok));
        // Clicking the info item switches to the sheet page and retitles the window.
        w.DCOutBarAlbetetItemClick(TFrmAlbetet::ItemInfo);
        QCOMPARE(w.PC->currentWidget(), w.ts_THazAlbInfo);
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Albetét Info")));
        QCOMPARE(w.Label2->text(), QStringLiteral("3456/"));
    }

    // A new unit being typed has no persons yet, whichever "Új" starts it: the persons' grid
    // is empty and stays so after a refused save; "Mégsem" brings the unit's own back.
    void newUnitShowsNoPersons_data()
    {
        QTest::addColumn<bool>("fromSheet");
        QTest::newRow("list page's Új") << false;
        QTest::newRow("data sheet's Új") << true;
    }
    void newUnitShowsNoPersons()
    {
        QFETCH(bool, fromSheet);
        TFrmAlbetet w;
        showActive(w);
        w.TblAlbList->locate(QStringLiteral("ALB_ID"), 13);
        w.DCOutBarAlbetetItemClick(TFrmAlbetet::ItemInfo);
        // QStringList::sort compares case-sensitively, so uppercase "Olasz Olga" comes before
        // "csizmás Cili", unlike the Hungarian order of the list.
        const QStringList own{QStringLiteral("Olasz Olga"), QStringLiteral("csizmás Cili")};
        QCOMPARE(shownPersons(w), own);
        // For the list page's Új the test first returns to the list, so the two roads start from
        // different pages yet both must end on the sheet.
        if (!fromSheet)
            w.DCOutBarAlbetetItemClick(TFrmAlbetet::ItemLista);
        QTest::mouseClick(fromSheet ? w.sb_AlbInfo_new : w.newBtn, Qt::LeftButton);
        // EditMode 1 marks a new unit, while the other tests check 2 for an edit and 0 for
        // browsing. The sheet comes up with an empty house number and no persons.
        QCOMPARE(w.EditMode, 1);
        QCOMPARE(w.PC->currentWidget(), w.ts_THazAlbInfo);
        QCOMPARE(shownPersons(w), QStringList());
        QCOMPARE(w.AlbInfo_HSZ->text(), QString());
        // Only the house number is typed, so the save is refused at the unit character check.
        typeKeys(QStringLiteral("14"), w.AlbInfo_HSZ);
        QTest::mouseClick(w.AlbInfoOKbtn, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: Kötelező az albetét jelleg megadása!"));
        QCOMPARE(w.EditMode, 1);
        QCOMPARE(shownPersons(w), QStringList());
        // Cancel returns to browsing on unit 13 with its two persons back. No unit row was added,
        // so the count stays at the fixture's 4.
        QTest::mouseClick(w.AlbInfoCancelbtn, Qt::LeftButton);
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(w.TblAlbList->value(QStringLiteral("ALB_ID")).toInt(), 13);
        QCOMPARE(shownPersons(w), own);
        QCOMPARE(rows("select count(*) from ALBETETEK"), QStringList{"4"});
    }

    // Saving a new unit opens the person dialog for it at once.
    void newUnitOpensThePersonDialog()
    {
        TFrmAlbetet w;
        w.show();
        w.newBtn->click();
        QCOMPARE(w.EditMode, 1);
        // The side bar is disabled while a new unit is being typed.
        QVERIFY(!w.DCOutBarAlbetet->isEnabled());
        w.AlbInfo_HSZ->setText(QStringLiteral("14"));
        w.AlbInfo_EM->setText(QStringLiteral("2"));
        w.AlbInfo_AJTO->setText(QStringLiteral("5"));
        // The first save lacks the unit character, so it is refused with exactly that one message
        // and the window stays in new mode.
        w.AlbInfoOKbtnClick();
        QCOMPARE(Dialogs::shown(), QStringList{"error: Kötelező az albetét jelleg megadása!"});
        QCOMPARE(w.EditMode, 1);
        w.AlbInfo_JELLEG_ID->setKeyValue(31);
        w.AlbInfo_KOMF_ID->setKeyValue(41);
        w.AlbInfo_TULV_ID->setKeyValue(51);
        QString street;
        // The hook must be set before the accepted save, because that save opens the person dialog
        // itself. The dialog's address is built from the condominium's street plus the typed house
        // number, floor and door: "Fő utca" and 14 2/5.
        whenShown<TFrmLako>([&street](TFrmLako& l) {
            street = l.lcim->text();
            l.LakoNEV->setText(QStringLiteral("Új Tulajdonos"));
            l.LakoTULAJ->setChecked(true);
            l.OKbtnClick();
        });
        w.AlbInfoOKbtnClick();
        QCOMPARE(street, QStringLiteral("Fő utca 14 2/5"));
        QCOMPARE(w.EditMode, 0);
        // The new unit is stored with house number 14, an empty staircase, cost centre 0, the new
        // owner's name and no water-meter date. In rows, columns are joined by '|' and NULL reads
        // as <null>.
        QCOMPARE(rows("select a.HSZ, a.LEPCSOHAZ, a.KTGH_ID, a.NEV, a.VIZTOL from "
                      "ALBETETEK a "
                      "where a.ID not in (10, 11, 12, 13)"),
                 QStringList{"14||0|Új Tulajdonos|<null>"});
        // After the person dialog's OK, the list is on the new unit with its one person.
        QCOMPARE(w.TblAlbList->value(QStringLiteral("LAKO_NEV")).toString(),
                 QStringLiteral("Új Tulajdonos"));
        QCOMPARE(w.TblLakoList->rowCount(), 1);
    }

    // The delete refusal reaches the user and the list stays usable.
    void deleteRefusedAndDone()
    {
        TFrmAlbetet w;
        w.show();
        w.TblAlbList->locate(QStringLiteral("ALB_ID"), 10);
        // The answer is queued before the click so the confirmation is accepted. The refusal then
        // comes because unit 10 still has a person row.
        Dialogs::pushAnswer(true);
        w.del->click();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Előbb törölje az albetét lakóit"));
        QCOMPARE(w.TblAlbList->rowCount(), 4);
        // The test returns to the list page and to unit 12, which has nobody, so its delete goes
        // through.
        w.DCOutBarAlbetetItemClick(TFrmAlbetet::ItemLista);
        w.TblAlbList->locate(QStringLiteral("ALB_ID"), 12);
        Dialogs::pushAnswer(true);
        w.del->click();
        QCOMPARE(rows("select count(*) from ALBETETEK where ID = 12"), QStringList{"0"});
        // The first unit, in list order, not before the deleted one.
        QCOMPARE(w.TblAlbList->value(QStringLiteral("ALB_ID")).toInt(), 13);
    }

    // The condominium's totals follow its units (flats and other premises by the unit
    // character's kind, their areas and shares) after a save and after a delete.
    void condominiumTotalsFollowTheUnits()
    {
        // Character 32 has LAKASTIP 1, so the totals count it apart from the flats. Units 10, 11
        // and 13 each get 50.2 and a share of 2500.
        execAll({"INSERT INTO ALB_JELLEG (ID, NEV, LAKASTIP) VALUES (32, 'Garázs', 1)",
                 "UPDATE ALBETETEK SET M2 = 50.2, TUL_HANYAD = 2500 WHERE ID IN (10, 11, 13)"});
        const QString totals = QStringLiteral(
            "select TERULETL, TERULETNL, DARABL, DARABNL, SUM_THANYAD from THAZ where ID = 1");
        Alb::Info i = Alb::read(12);
        i.jellegId = 32;
        i.terulet = 18.6;
        i.tulHanyad = 300;
        Alb::save(i, 12, 1);
        // After the save the flats total 3 × 50.2 = 150.6, read as 151, and the other premises
        // 18.6, read as 19. The counts are 3 and 1, and the shares 3 × 2500 + 300 = 7800.
        QCOMPARE(rows(totals), QStringList{"151|19|3|1|7800"});
        Alb::remove(12);
        // Removing unit 12 takes its area, its count and its 300 share out of the totals, giving
        // 0, 0 and 7500.
        QCOMPARE(rows(totals), QStringList{"151|0|3|0|7500"});
    }

    // A quantity a charge base reads cannot be negative: leaving its field refuses it with
    // the field's message, the typed value kept and the focus back on it; saving at once
    // refuses it with the same text (the shared save too), the unit stays as it was.
    void negativeQuantities_data()
    {
        // Each row names an ALBETETEK column, the text typed into its field, the expected refusal
        // and, when accepted, the column's stored text. Zero is accepted and only negatives are
        // refused; a decimal comma is typed while the database gives back a point (52,25 is stored
        // as 52.25).
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::addColumn<QString>("stored");  // of an accepted value
        QTest::newRow("area -50") << "M2" << "-50" << "Az albetét területe nem lehet negatív!"
                                  << "";
        QTest::newRow("area 0") << "M2" << "0" << "" << "0";
        QTest::newRow("area 52,25") << "M2" << "52,25" << "" << "52.25";
        QTest::newRow("residents -1") << "LAKOK_SZAMA" << "-1" << "A lakók száma nem lehet negatív!"
                                      << "";
        QTest::newRow("residents 3") << "LAKOK_SZAMA" << "3" << "" << "3";
        QTest::newRow("share -10") << "TUL_HANYAD" << "-10"
                                   << "A tulajdoni hányad nem lehet negatív!" << "";
        QTest::newRow("air volume -3") << "LEGM3" << "-3" << "A légköbméter nem lehet negatív!"
                                       << "";
        QTest::newRow("garages -1") << "GARAZSDB" << "-1" << "A garázsok száma nem lehet negatív!"
                                    << "";
        QTest::newRow("terrace area -0,01") << "TERASZM2" << "-0,01"
                                            << "A terasz területe nem lehet negatív!" << "";
        QTest::newRow("parking area -12,5") << "GKBEALLOM2" << "-12,5"
                                            << "A gépkocsibeálló területe nem lehet negatív!"
                                            << "";
        QTest::newRow("balconies 2") << "ERKELYDB" << "2" << "" << "2";
    }
    void negativeQuantities()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        TFrmAlbetet w;
        showActive(w);
        // Maps each column to the sheet field that edits it. An unknown column gives a null
        // pointer, which the QVERIFY below stops.
        const QHash<QString, TNumEdit*> fields{
            {"M2", w.AlbInfo_TERULET},   {"LAKOK_SZAMA", w.AlbInfo_LAKOK_SZAMA},
            {"TUL_HANYAD", w.AlbInfo_TUL_HANYAD}, {"LEGM3", w.AlbInfo_LEGM3},
            {"GARAZSDB", w.Garazsdb},    {"TERASZM2", w.teraszm2},
            {"GKBEALLOM2", w.Gkbeallom2}, {"ERKELYDB", w.Erkelydb}};
        TNumEdit* field = fields.value(column);
        QVERIFY(field);
        QVERIFY(w.TblAlbList->locate(QStringLiteral("ALB_ID"), 12));
        w.edit->click();
        QCOMPARE(w.EditMode, 2);
        // Focus comes first, then select-all, so the typed text replaces the field's content
        // instead of joining it.
        field->setFocus(Qt::TabFocusReason);
        settle();
        field->selectAll();
        typeKeys(typed, field);
        // Moving the focus away is what runs the field's leave check. settle() follows each focus
        // change so the check has finished before the asserts.
        w.AlbInfo_HSZ->setFocus(Qt::TabFocusReason);
        settle();
        // parseNumber reads the decimal comma: for example, "-0,01" gives -0.01, the value a
        // refused field must still hold.
        const double value = NumberFormat::parseNumber(typed);
        const QString unit = QStringLiteral("select %1 from ALBETETEK where ID = 12").arg(column);
        // Read before any save, so a refused case can show that the row did not change.
        const QStringList before = rows(unit);
        if (refusal.isEmpty()) {
            QCOMPARE(Dialogs::shown(), QStringList());
            QTest::mouseClick(w.AlbInfoOKbtn, Qt::LeftButton);
            settle();
            QCOMPARE(Dialogs::shown(), QStringList());
            QCOMPARE(w.EditMode, 0);
        } else {
            // On leaving the field, one refusal is shown, the focus goes back to the field and the
            // typed value is kept.
            QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: ") + refusal});
            QCOMPARE(QApplication::focusWidget(), field);
            QCOMPARE(field->Value(), value);
            // "Elfogad" clicked straight from the field.
            Dialogs::clearShown();
            QTest::mouseClick(w.AlbInfoOKbtn, Qt::LeftButton);
            settle();
            QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: ") + refusal});
            QCOMPARE(w.EditMode, 2);
            QCOMPARE(QApplication::focusWidget(), field);
            QCOMPARE(field->Value(), value);
            // The save the other roads share refuses it with the same text.
            QCOMPARE(refusedText([&] { Alb::save(w.info(), 12, 1); }), refusal);
        }
        // An accepted value is stored as its text, while a refused one leaves the column as it was
        // before.
        QCOMPARE(rows(unit), refusal.isEmpty() ? QStringList{stored} : before);
    }

    // An ended management: the sheet is shown, nothing changes.
    void endedManagementLocks()
    {
        // The management end is set earlier than the working date fixed in initTestCase.
        execAll({"UPDATE THAZ SET KEZELES_VEGE = '2021.01.31' WHERE ID = 1"});
        // The main window lists the closed condominiums when asked.
        dm->Tbl->setSql(QStringLiteral("select * from THAZ_VIEW Order By KOD"));
        dm->Tbl->open();
        dm->Tbl->locate(QStringLiteral("ID"), 1);
        TFrmAlbetet w;
        w.show();
        // Every button that could change units or persons must be disabled, and QVERIFY2 names the
        // button that is not.
        for (QToolButton* b : {w.newBtn, w.edit, w.del, w.sb_AlbInfo_new, w.sb_Lako_new,
                               w.sb_Lako_edit, w.sb_Lako_Jv})
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
        // Viewing alone stays possible.
        QVERIFY(w.view->isEnabled());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstAlbetet)
#include "tst_albetet.moc"
