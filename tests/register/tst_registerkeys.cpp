// The register's editing windows by keys alone, the pointer never used: from the list to the
// sheet, every field typed in the sheet's order, "Elfogad" by keys, and each value found in
// the database where it was typed. Also the pages and buttons a window offers, and Esc.
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/maskedtext.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/numedit.h"
#include "core/controls/radiogroup.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "core/workdate.h"
#include "masterdata/frmkamatlab.h"
#include "register/frmalbelfth.h"
#include "register/frmalbeloir.h"
#include "register/frmalbetet.h"
#include "register/frmlako.h"
#include "register/frmthazeloir.h"
#include "register/frmthaznew.h"
#include "register/registercommands.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/clerkkeys.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace
{

// Unit 10 of condominium 1 with its owner Cukor Csaba; two of each code, two charge titles.
const char* const kFixture[] = {
    "INSERT INTO ALB_JELLEG (ID, NEV) VALUES (31, 'Lakás')",
    "INSERT INTO ALB_JELLEG (ID, NEV) VALUES (32, 'Üzlet')",
    "INSERT INTO KOMF_FOK (ID, NEV) VALUES (41, 'Komfortos')",
    "INSERT INTO KOMF_FOK (ID, NEV) VALUES (42, 'Összkomfortos')",
    "INSERT INTO TUL_VISZONY (ID, NEV) VALUES (51, 'Magán')",
    "INSERT INTO TUL_VISZONY (ID, NEV) VALUES (52, 'Önkormányzati')",
    "INSERT INTO LAKOK (ID, NEV, IRSZ, VAROS, CIM) VALUES (900, 'Cukor Csaba', '1111', "
    "'Budapest', 'Fő utca 12')",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, IRSZ, VAROS, CIM, TULAJ, "
    "DIJFIZETO, MEGJELENITENDO, AKTIV, JOGSTART, THANYAD) VALUES (9001, 1, 10, 900, "
    "'Cukor Csaba', '1111', 'Budapest', 'Fő utca 12', 1, 1, 1, 1, '2020.01.01', 100)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (401, '01', 'Közös költség', 1)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (402, '02', 'Felújítási alap', 2)",
};

using clerk::focusIn;
using clerk::key;
using clerk::onDialog;
using clerk::one;
using clerk::tabBackTo;
using clerk::tabTo;
using clerk::typeKeys;
using clerk::walk;

// Selects the window a row of everySheetByKeys drives. The data column stores it as an int, and
// the test's switch casts it back.
enum Window { Kamatlab, Condominium, UnitSheet, Owner, CondoCharges, UnitCharges };

} // namespace

// Each test gets a new Fixture in m_f, built in init and destroyed in cleanup. No rows or open
// windows carry over from one test to the next.
class TstRegisterKeys : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_f;

private Q_SLOTS:
    // The work date is fixed once for the whole case. Any date a window takes from "today" then
    // lies in 2021, matching AktEv set in init.
    void initTestCase()
    {
        initTestEnvironment();
        registerRegisterCommands();
        WorkDate::setToday(QDate(2021, 5, 10));
    }
    // Hands WorkDate an empty QDate so the fixed day ends with this test case.
    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    // The order matters. The fixture exists first, then its rows are written, then the context
    // globals are set, then start() runs, and only then are the datasets opened. The opened
    // datasets therefore see unit 10, its owner and the codes.
    void init()
    {
        m_f.emplace();
        // Unit 10 of the condominium, marked A4, is tied to person 900. kFixture's ALB_LAKO_KAPCS
        // row 9001 links the same unit and person, and the owner sheet edits that row.
        Condo::unitHouse().unit(Unit::flat(10, "A4").lako(900)).insert();
        runFixture(kFixture);
        // The current condominium 1, year 2021 and type 0 are set before start() and before the
        // datasets open.
        AktThazId = 1;
        AktEv = 2021;
        AktFkvTipus = 0;
        m_f->start();
        dm->openStartDatasets();
        // Puts the condominium dataset on row 1, the same condominium as AktThazId.
        dm->Tbl->locate(QStringLiteral("ID"), 1);
        // Starts the record of shown messages empty, so Dialogs::shown() in a test counts only
        // that test's messages.
        Dialogs::clearShown();
        QCursor::setPos(0, 0); // the pointer parked away from the windows
    }
    void cleanup()
    {
        // Clears clerk's waiting state while the fixture still exists. AktThazId then returns to 0
        // so the next init starts from no condominium.
        clerk::forgetWaiting();
        m_f.reset();
        AktThazId = 0;
    }

    // Each editing window from its list to the stored row, by keys alone.
    void everySheetByKeys_data()
    {
        // "sql" is read with one(), which joins the columns with '|', writes dates as yyyy.MM.dd
        // and NULL as <null>. For example, the rate typed as "12,5" and the date typed as
        // "20240301" come back as "12.5|2024.03.01".
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("stored");
        QTest::newRow("late-interest rate")
            << int(Kamatlab) << "select ERTEK, DATUM from KAMATLAB"
            << "12.5|2024.03.01";
        // The typed date "20200201" comes back as 2020.02.01. LKSZ is 1 after the single Right key
        // on lksz. The tax number typed as 11 digits is stored as the same 11 digits.
        QTest::newRow("condominium sheet")
            << int(Condominium)
            << "select KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, ADOSZAM, TB_SZAM, HRSZ, LKSZ, "
               "TUL_HANYAD, KEZELES_KEZD, KEZELESI_SZERZODES, KOZ_KEP_NEV, KOZ_KEP_CIM, "
               "KOZ_KEP_TEL from THAZ where ID = 1"
            << "K2|Kert ház|6720|Szeged|Kárász utca|7|12345678123|TB9|77/1|1|20000|"
               "2020.02.01|2020.03.01|Kiss Kata|Szeged, Fő tér 1|3612345";
        // Each of the three lookups gets one Down and stores the second code of its pair in
        // kFixture: 32, 42 and 52. BEFTIP and VIZORAS store 1 after one Right each. The area typed
        // with a comma, "55,5", is stored as 55.5.
        QTest::newRow("unit sheet")
            << int(UnitSheet)
            << "select HSZ, LEPCSOHAZ, EM, AJTO, ALBSZAM, HRSZ, TUL_HANYAD, LAKOK_SZAMA, M2, "
               "LEGM3, SZOBASZAM, FELSZOBASZAM, JELLEG_ID, KOMF_ID, TULV_ID, BEFTIP, VIZORAS, "
               "VIZTOL, GARAZSDB, GARAZSM2, TERASZDB, TERASZM2, ERKELYDB, ERKELYM2, TAROLODB, "
               "TAROLOM2, GKBEALLODB, GKBEALLOM2 from ALBETETEK where ID = 10"
            << "14|B|3|7|B7|12|250|3|55.5|160|2|1|32|42|52|1|1|2021.04.01|1|18|2|6|3|4|4|2|5|"
               "12";
        // The fixture row had DIJFIZETO = 1, TULAJ = 1 and LAKO = 0 (by column default). After the
        // walk, Up turns DIJFIZETO to 0, TULAJ stays 1 because it was passed untouched, and Space
        // sets LAKO to 1.
        QTest::newRow("owner sheet")
            << int(Owner)
            << "select l.NEV, l.JOGSTART, l.THANYAD, l.IRSZ, l.VAROS, l.CIM, l.LEVIRSZ, "
               "l.LEVVAROS, l.LEVCIM, l.TELSZAM, l.EMAIL, k.DIJFIZETO, k.TULAJ, k.LAKO, k.BERLO, "
               "k.ALBERLO, k.HASZON, l.SZULNEV, l.ANEV, l.SZULDATUM, l.SZULHELY, l.SZIG from "
               "LAKOK l join ALB_LAKO_KAPCS k on k.LAKO_ID = l.ID where k.ID = 9001"
            << "Cukor Csongor|2020.02.01|50|2000|Szentendre|Kő utca 3|2001|Pomáz|Posta 4|"
               "301234|cs@pelda.hu|0|1|1|0|0|0|Cukor Cs|Nagy Nóra|1970.05.06|Eger|AB123";
        // KIKNEK1 reads <null> because kiknek_Id1 is passed with no input. ELOIR_ID 401 is the
        // first charge title, reached by one Down.
        QTest::newRow("condominium charges")
            << int(CondoCharges)
            << "select ELOIR_ID, FELOSZTAS, EGYSEGAR, KIKNEK, KIKNEK1, TOL, IG from THAZ_ELOIR"
            << "401|0|250|0|<null>|2021.02.01|2021.11.30";
        // The amount typed in OSSZEG is stored as 3500, while the unit price field egysegar is
        // passed empty.
        QTest::newRow("unit charges")
            << int(UnitCharges)
            << "select ELOIR_ID, OSSZEG, TOL, IG, FELOSZTAS from ALB_ELOIR where ALB_ID = 10"
            << "401|3500|2021.03.01|2021.10.31|0";
    }
    // UnitSheet and Owner share one helper, which the bool splits after both have opened the
    // unit's info page.
    void everySheetByKeys()
    {
        QFETCH(int, window);
        QFETCH(QString, sql);
        QFETCH(QString, stored);
        switch (Window(window)) {
        case Kamatlab:
            kamatlab();
            break;
        case Condominium:
            condominium();
            break;
        case UnitSheet:
        case Owner:
            unitOrOwner(window == Owner);
            break;
        case CondoCharges:
            condoCharges();
            break;
        case UnitCharges:
            unitCharges();
            break;
        }
        // A failing QVERIFY or QCOMPARE inside a helper returns only from that helper. This check
        // stops the test before it reads the database for a sheet that never got saved.
        if (QTest::currentTestFailed())
            return;
        // No message may appear on the way. The owner path has already checked and cleared its one
        // confirmation, so the list is empty here too.
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(one(sql), stored);
    }

    // The unit window's pages open from its side bar by keys, and Esc leaves every page and
    // the charge building window.
    void pagesAndEscByKeys()
    {
        TFrmAlbetet w;
        showActive(w);
        QVERIFY(tabTo(w.DCOutBarAlbetet));
        key(Qt::Key_Down); // "Albetét Info"
        key(Qt::Key_Return);
        // Return on the side bar item switches the stacked pages to the info page.
        QCOMPARE(w.PC->currentWidget(), w.ts_THazAlbInfo);
        QVERIFY(focusIn(w.GridLakoList));
        // Esc from the persons' list leaves the info page for the unit list page, not the window.
        key(Qt::Key_Escape);
        QCOMPARE(w.PC->currentWidget(), w.ts_THazAlbetet);
        // "Fszla képzés": the charge building window, left by Esc from its grid.
        bool left = false;
        // The handler is registered before the Return that opens the charge building window. The
        // flag is checked only after that Return comes back.
        onDialog<TFrmAlbElfth>(&left, [](TFrmAlbElfth& d) {
            QVERIFY(focusIn(d.Grid));
            key(Qt::Key_Escape);
        });
        QVERIFY(tabTo(w.DCOutBarAlbetet));
        // Down is pressed until the current row is ItemFszla, at most five times, so a missing
        // item cannot loop forever.
        for (int i = 0; i < 5 && w.DCOutBarAlbetet->currentRow() != TFrmAlbetet::ItemFszla; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Return);
        QVERIFY(left);
        // The charge window was active while it was open. The unit window is made active again so
        // the last Esc reaches it, and Esc there closes the whole window.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        key(Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

private:
    void kamatlab()
    {
        TFrmKamatlab w;
        showActive(w);
        QVERIFY(focusIn(w.Grid));
        key(Qt::Key_Insert);
        // Insert on the grid opens a new row, which is EditMode 1; OK returns to 0.
        QCOMPARE(w.EditMode, 1);
        // The rate is the first field: the rate typed is the rate stored.
        walk({{w.ertek, QStringLiteral("12,5")}, {w.datum, QStringLiteral("20240301")}});
        QVERIFY(focusIn(w.OKbtn));
        key(Qt::Key_Return);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.EditMode, 0);
    }

    void condominium()
    {
        TFrmTHazNew w;
        showActive(w);
        QVERIFY(tabTo(w.THazAdatedit));
        key(Qt::Key_Return);
        // Return on the edit button edits the existing row, which is editMode 2, unlike Insert's 1
        // in the other lists.
        QCOMPARE(w.editMode(), 2);
        // Enter saves here: the clerk goes on by Tab.
        walk({{w.eb_TH_Kod, QStringLiteral("K2")},
              {w.eb_TH_Nev, QStringLiteral("Kert ház")},
              {w.me_TH_Irszam, QStringLiteral("6720")},
              {w.eb_TH_Varos, QStringLiteral("Szeged")},
              {w.eb_TH_Utca, QStringLiteral("Kárász utca")},
              {w.eb_TH_Haz, QStringLiteral("7")},
              {w.me_TH_Adoszam, QStringLiteral("12345678123")},
              {w.eb_TH_TB_Szam, QStringLiteral("TB9")},
              {w.eb_TH_HRSz, QStringLiteral("77/1")},
              {.field = w.lksz, .press = Qt::Key_Right},
              {w.eb_TH_Tul_Hanyad, QStringLiteral("20000")},
              {w.dtp_Kezeles_Kezd, QStringLiteral("20200201")},
              {w.Dtp_szerzodes_datuma, QStringLiteral("20200301")},
              {w.dtp_Kezeles_Vege, {}},
              {w.eb_TH_Koz_Kep_Nev, QStringLiteral("Kiss Kata")},
              {w.eb_TH_Koz_Kep_Cim, QStringLiteral("Szeged, Fő tér 1")}},
             Qt::Key_Tab);
        // The last field is typed outside walk. Here Return is meant to save rather than move on,
        // and editMode 0 afterwards shows the save went through.
        QVERIFY(focusIn(w.eb_TH_Koz_Kep_Tel));
        typeKeys(QStringLiteral("3612345"));
        key(Qt::Key_Return);
        QCOMPARE(w.editMode(), 0);
    }

    // The unit window: Enter on the list opens the sheet; the sheet's "Javít" is on the road;
    // the owner opens by Enter in the persons' list.
    void unitOrOwner(bool owner)
    {
        TFrmAlbetet w;
        showActive(w);
        // Return on the unit list opens the info page of the selected unit, unit 10.
        QVERIFY(focusIn(w.GridAlbList));
        key(Qt::Key_Return);
        QCOMPARE(w.PC->currentWidget(), w.ts_THazAlbInfo);
        QVERIFY(focusIn(w.GridLakoList));
        if (owner) {
            bool done = false;
            // fillOwner is registered before the Return that opens the owner window from the
            // persons' list.
            onDialog<TFrmLako>(&done, &fillOwner);
            Dialogs::pushAnswer(true); // "Biztosan módosítja a lakó adatait?"
            key(Qt::Key_Return);
            QVERIFY(done);
            // The single message is the confirmation answered by pushAnswer. It is cleared so
            // everySheetByKeys' empty check still holds.
            QCOMPARE(Dialogs::shown().size(), 1);
            Dialogs::clearShown();
            return;
        }
        // The edit button is reached backwards from the persons' list. On this sheet Return moves
        // between fields, so walk uses Key_Return.
        QVERIFY(tabBackTo(w.sb_AlbInfo_edit));
        key(Qt::Key_Return);
        QCOMPARE(w.EditMode, 2);
        walk({{w.AlbInfo_HSZ, QStringLiteral("14")},
              {w.AlbInfo_LEPCSOHAZ, QStringLiteral("B")},
              {w.AlbInfo_EM, QStringLiteral("3")},
              {w.AlbInfo_AJTO, QStringLiteral("7")},
              {w.albszam, QStringLiteral("B7")},
              {w.AlbInfo_HRSZ, QStringLiteral("12")},
              {w.AlbInfo_TUL_HANYAD, QStringLiteral("250")},
              {w.AlbInfo_LAKOK_SZAMA, QStringLiteral("3")},
              {w.AlbInfo_TERULET, QStringLiteral("55,5")},
              {w.AlbInfo_LEGM3, QStringLiteral("160")},
              {w.szobaszam, QStringLiteral("2")},
              {w.felszobaszam, QStringLiteral("1")},
              {.field = w.AlbInfo_JELLEG_ID, .press = Qt::Key_Down},
              {.field = w.AlbInfo_KOMF_ID, .press = Qt::Key_Down},
              {.field = w.AlbInfo_TULV_ID, .press = Qt::Key_Down},
              {w.AlbInfo_KTGH_ID, {}},
              {.field = w.AlbInfo_BEFTIP, .press = Qt::Key_Right},
              {.field = w.AlbInfo_VIZORAS, .press = Qt::Key_Right},
              {w.AlbInfo_VIZTOL, QStringLiteral("20210401")},
              {w.Garazsdb, QStringLiteral("1")},
              {w.garazsm2, QStringLiteral("18")},
              {w.Teraszdb, QStringLiteral("2")},
              {w.teraszm2, QStringLiteral("6")},
              {w.Erkelydb, QStringLiteral("3")},
              {w.erkelym2, QStringLiteral("4")},
              {w.Tarolodb, QStringLiteral("4")},
              {w.tarolom2, QStringLiteral("2")},
              {w.gkbeallodb, QStringLiteral("5")},
              {w.Gkbeallom2, QStringLiteral("12")}},
             Qt::Key_Return);
        // The walk ends on the last field; OK is focused explicitly and pressed to store the
        // sheet.
        QVERIFY(focusIn(w.AlbInfoOKbtn));
        key(Qt::Key_Return);
        QCOMPARE(w.EditMode, 0);
    }

    // The owner's sheet: Enter saves there, so the clerk goes on by Tab.
    static void fillOwner(TFrmLako& d)
    {
        walk({{d.LakoNEV, QStringLiteral("Cukor Csongor")},
              {d.JogStart, QStringLiteral("20200201")},
              {d.Jogiszemely, {}},
              {d.Thanyad, QStringLiteral("50")},
              {d.lirsz, QStringLiteral("2000")},
              {d.lvaros, QStringLiteral("Szentendre")},
              {d.lcim, QStringLiteral("Kő utca 3")},
              {d.LakoLEVIRSZ, QStringLiteral("2001")},
              {d.LakoLEVVAROS, QStringLiteral("Pomáz")},
              {d.LakoLEVCIM, QStringLiteral("Posta 4")},
              {d.LakoTELSZAM, QStringLiteral("301234")},
              {d.LakoEmailEdit, QStringLiteral("cs@pelda.hu")},
              {.field = d.LakoDIJFIZETO, .press = Qt::Key_Up}, // from "Igen", the choice made
              {d.LakoTULAJ, {}},
              {.field = d.LakoLAKO, .press = Qt::Key_Space},
              {d.LakoBERLO, {}},
              {d.LakoALBERLO, {}},
              {d.LakoHASZON, {}},
              {d.szulnev, QStringLiteral("Cukor Cs")},
              {d.Anev, QStringLiteral("Nagy Nóra")},
              {d.Szuldatum, QStringLiteral("19700506")},
              {d.szulhely, QStringLiteral("Eger")}},
             Qt::Key_Tab);
        // The identity card field comes last. Its Return saves the sheet and raises the
        // confirmation that unitOrOwner answered in advance.
        QVERIFY(focusIn(d.szig));
        typeKeys(QStringLiteral("AB123"));
        key(Qt::Key_Return);
    }

    void condoCharges()
    {
        TFrmTHazEloir w;
        showActive(w);
        QVERIFY(focusIn(w.Grid));
        key(Qt::Key_Insert);
        // Insert opens a new charge row in mode 1. The walk moves by Return, and passing
        // kiknek_Id1 with no input leaves KIKNEK1 NULL.
        QCOMPARE(w.mode(), 1);
        walk({{.field = w.ELOIR_ID, .press = Qt::Key_Down},
              {.field = w.FELOSZTAS, .press = Qt::Key_Down},
              {w.egysegar, QStringLiteral("250")},
              {.field = w.KIKNEK_ID, .press = Qt::Key_Down},
              {w.kiknek_Id1, {}},
              {w.Datumtol, QStringLiteral("20210201")},
              {w.Datumig, QStringLiteral("20211130")}},
             Qt::Key_Return);
        QVERIFY(focusIn(w.OKbtn));
        key(Qt::Key_Return);
        QCOMPARE(w.mode(), 0);
    }

    void unitCharges()
    {
        TFrmAlbEloir w;
        // The unit and person come from the fixture, unit 10 and person 900. They are set before
        // the window is shown.
        w.AlbId = 10;
        w.LakoId = 900;
        showActive(w);
        QVERIFY(focusIn(w.Grid));
        key(Qt::Key_Insert);
        QCOMPARE(w.mode(), 1);
        // Enter saves here: the clerk goes on by Tab.
        walk({{.field = w.ELOIR_ID, .press = Qt::Key_Down},
              {w.CheckBox2, {}},
              {.field = w.FELOSZTAS, .press = Qt::Key_Down},
              {w.egysegar, {}},
              {w.OSSZEG, QStringLiteral("3500")},
              {w.Datumtol, QStringLiteral("20210301")},
              {w.Datumig, QStringLiteral("20211031")}},
             Qt::Key_Tab);
        // No button is focused first: the Return from the last date is itself the save, and mode 0
        // shows the insert ended.
        key(Qt::Key_Return);
        QCOMPARE(w.mode(), 0);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstRegisterKeys)
#include "tst_registerkeys.moc"
