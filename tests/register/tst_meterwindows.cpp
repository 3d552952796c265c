// The meter windows driven offscreen from the main window: the condominium's meters page,
// the unit meters window with its meter and reading dialogs, closing a meter, posting a
// month and taking it back; refusals of posted readings, a date changed and accepted at
// once, and a posting without its dates.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/controls/radiogroup.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmmain.h"
#include "core/session.h"
#include "core/workdate.h"
#include "masterdata/frmdijervenyes.h"
#include "register/frmalbmerok.h"
#include "register/frmalbmerokonyv.h"
#include "register/frmalboralist.h"
#include "register/frmalmeroallas.h"
#include "register/frmidomero.h"
#include "register/frmoralist.h"
#include "register/frmthaznew.h"
#include "register/registercommands.h"
#include "register/rptvizelszamolas.h"
#include "register/thazmerok.h"
#include "reports/reportframe.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/golden.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/pdftext.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace
{

// Condominium 1 (double entry, managed from 2019): units 11 and 12 with their owners.
const char* const kOwners[] = {
    "INSERT INTO LAKOK (ID, NEV, IRSZ, VAROS, CIM) VALUES (101, 'Kovács Anna', '1111', "
    "'Budapest', 'Fő u. 12. 1/1')",
    "INSERT INTO LAKOK (ID, NEV, IRSZ, VAROS, CIM) VALUES (102, 'Őri Ödön', '1111', 'Budapest', "
    "'Fő u. 12. 1/2')",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, MEGJELENITENDO, AKTIV, NEV, "
    "CIM) VALUES (1, 1, 11, 101, 1, 1, 1, 'Kovács Anna', 'Fő u. 12. 1/1')",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, MEGJELENITENDO, AKTIV, NEV, "
    "CIM) VALUES (2, 1, 12, 102, 1, 1, 1, 'Őri Ödön', 'Fő u. 12. 1/2')",
};

// Meter 1 of unit 11 is billed through title 401 (one rule row of 100 %), meter 2 of unit 12
// by the provider. Fee type 5 costs 300 in the first half of 2020 and 350 from July on.
const char* const kFixture[] = {
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "VALUES (401, '41', 'Vízdíj', 1, 'T', 311, 100, 'K', 911, 100)",
    "INSERT INTO ORATIP (ID, NEV, UNIT, DIJTIP) VALUES (1, 'Hidegvíz', 'm3', 5)",
    "INSERT INTO DIJAK (ID, KOD, AR, TOL, IG) VALUES (51, 5, 300, '2020.01.01', '2020.06.30')",
    "INSERT INTO DIJAK (ID, KOD, AR, TOL, IG) VALUES (52, 5, 350, '2020.07.01', NULL)",
    "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, DIJTIP_ID, GYSZ, DATUM, "
    "ORAALLAS, ELSZAMOLAS, JOGCIMID, AKTIV) VALUES (1, 1, 11, 101, 1, 5, 'V-001', '2019.12.31', "
    "100, 1, 401, 1)",
    "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, DIJTIP_ID, GYSZ, DATUM, "
    "ORAALLAS, ELSZAMOLAS, AKTIV) VALUES (2, 1, 12, 102, 1, 5, 'V-002', '2019.12.31', 10, 0, 1)",
};

// The condominium, its units and their owners.
void insertOwners()
{
    Condo(1, "Teszt ház")
        .kod("T1")
        .address("1111", "Budapest", "Fő utca", "12")
        .fkvTipus(1)
        .booksFrom({2019, 1, 1})
        .openEnded()
        .unit(Unit(11).nev("Kovács Anna").lako(101).albszam("1"))
        .unit(Unit(12).nev("Őri Ödön").lako(102).albszam("2"))
        .insert();
    runFixture(kOwners);
}

// The owners, then the rows of kFixture.
void insertFixture()
{
    insertOwners();
    runFixture(kFixture);
    chartAccounts({311, 911});
}

// Readings of July for the statements: two of the first unit's meter, one of the second's
// and one of August that the period leaves out.
const char* const kReadings[] = {
    "INSERT INTO ORATIP (ID, NEV, UNIT, DIJTIP) VALUES (2, 'Melegvíz', 'm3', 5)",
    "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, DIJTIP_ID, GYSZ, DATUM, "
    "ORAALLAS, ELSZAMOLAS, AKTIV) VALUES (3, 1, 11, 101, 2, 5, 'M-003', '2019.12.31', 0, 0, 1)",
    "INSERT INTO ALB_ORAK_ALLAS (ID, THAZID, ALB_ID, ALBORAK_ID, DIJID, LAKOID, ALLAS, UTALLAS, "
    "EGYSEGAR, LEOLV_DATE, ROGZIT_DATE, KONYVELT) VALUES (1, 1, 11, 1, 5, 101, 110, 100, 350, "
    "'2020.07.01', '2020.07.15', 0)",
    "INSERT INTO ALB_ORAK_ALLAS (ID, THAZID, ALB_ID, ALBORAK_ID, DIJID, LAKOID, ALLAS, UTALLAS, "
    "EGYSEGAR, LEOLV_DATE, ROGZIT_DATE, KONYVELT) VALUES (2, 1, 11, 1, 5, 101, 125, 110, 350, "
    "'2020.07.31', '2020.08.15', 0)",
    "INSERT INTO ALB_ORAK_ALLAS (ID, THAZID, ALB_ID, ALBORAK_ID, DIJID, LAKOID, ALLAS, UTALLAS, "
    "EGYSEGAR, LEOLV_DATE, ROGZIT_DATE, KONYVELT) VALUES (3, 1, 11, 3, 5, 101, 4, 0, 350, "
    "'2020.07.20', '2020.08.15', 0)",
    "INSERT INTO ALB_ORAK_ALLAS (ID, THAZID, ALB_ID, ALBORAK_ID, DIJID, LAKOID, ALLAS, UTALLAS, "
    "EGYSEGAR, LEOLV_DATE, ROGZIT_DATE, KONYVELT) VALUES (4, 1, 12, 2, 5, 102, 30, 10, 350, "
    "'2020.07.10', '2020.07.25', 0)",
    "INSERT INTO ALB_ORAK_ALLAS (ID, THAZID, ALB_ID, ALBORAK_ID, DIJID, LAKOID, ALLAS, UTALLAS, "
    "EGYSEGAR, LEOLV_DATE, ROGZIT_DATE, KONYVELT) VALUES (5, 1, 12, 2, 5, 102, 40, 30, 350, "
    "'2020.08.01', '2020.08.25', 0)",
};

// Runs f on the next visible dialog of type D once it is shown.
template <class D> void onDialog(std::function<void(D&)> f)
{
    QTimer::singleShot(0, [f] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                f(*d);
                return;
            }
        onDialog<D>(f);
    });
}

} // namespace

class TstMeterWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2020, 7, 20));
        registerRegisterCommands();
    }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }
    void init() { Dialogs::clearShown(); }

    // The menu opens both windows: the condominium window on its meters page, the unit
    // meters window with the list name in its caption.
    void menuPaths()
    {
        MainWindowFixture f;
        insertFixture();
        TFrmMain& m = f.open();
        bool seen = false;
        onDialog<TFrmTHazNew>([&seen](TFrmTHazNew& w) {
            seen = w.PC->currentWidget() == w.ts_THazMerok &&
                   w.windowTitle().startsWith(QStringLiteral("Társasház Mérőórák"));
            w.ts_THazMerok->sb_MOraAllas_back->click();
        });
        QVERIFY(CommandTable::run(QStringLiteral("TrsashziMrrk1"), &m));
        QVERIFY(seen);
        QString caption;
        int meters = 0;
        onDialog<TFrmAlbmerok>([&](TFrmAlbmerok& w) {
            caption = w.windowTitle();
            meters = w.TblMOraList->rowCount();
            w.Mback->click();
        });
        QVERIFY(CommandTable::run(QStringLiteral("AlbettMrrk1"), &m));
        QCOMPARE(caption, QStringLiteral("Albetét mérőórák - ") +
                              dm->Tbl->value(QStringLiteral("LISTAS")).toString());
        QCOMPARE(meters, 2);
    }

    // The condominium's own meter: added, read twice at the valid prices; only the newest
    // reading changes; a changed reading follows the one before its day.
    void condominiumMeters()
    {
        MainWindowFixture f;
        insertFixture();
        TFrmMain& m = f.open();
        TFrmTHazNew w(&m);
        w.show();
        w.DCOutBarTHazItemClick(TFrmTHazNew::Merook);
        THazMerokPage* p = w.ts_THazMerok;
        QVERIFY(!p->sb_MOraAllas_new->isEnabled());
        onDialog<TFrmOraList>([](TFrmOraList& d) {
            QCOMPARE(d.Datum->value(), QDate(2019, 1, 1));
            d.OKbtn->click(); // no type yet
            QCOMPARE(Dialogs::lastShown(),
                     QStringLiteral("error: Ellenőrizze az értékek helyeségét!"));
            d.OraTip->setKeyValue(1);
            d.Gysz->setText(QStringLiteral("FŐ-1"));
            d.MOraAllas->SetValue(0);
            d.OKbtn->click();
        });
        p->sb_MOraList_newClick();
        QCOMPARE(rows(QStringLiteral("select THAZ_ID, ORATIP_ID, DIJTIP_ID, GYSZ, ORAALLAS, "
                                     "DATUM from THAZ_ORAK")),
                 QStringList{"1|1|5|FŐ-1|0|2019.01.01"});
        auto read = [p](const QDate& day, double allas) {
            onDialog<TFrmOraAllas>([day, allas](TFrmOraAllas& d) {
                d.Leolv_date->setValue(day); // changed and accepted at once
                d.Allas->SetValue(allas);
                d.OKbtn->click();
            });
            p->sb_MOraAllas_newClick();
        };
        read(QDate(2020, 5, 2), 40);
        read(QDate(2020, 7, 3), 100);
        QCOMPARE(rows(QStringLiteral("select ALLAS, UTALLAS, EGYSEGAR, DIJID, LEOLV_DATE "
                                     "from THAZ_ORAK_ALLAS order by LEOLV_DATE")),
                 (QStringList{"40|0|300|51|2020.05.02", "100|40|350|52|2020.07.03"}));
        QCOMPARE(p->TblMOraAllas->currentRow(), 0);
        p->TblMOraAllas->setCurrentRow(1);
        p->sb_MOraAllas_editClick();
        p->sb_MOraAllas_delClick();
        QCOMPARE(Dialogs::shown().mid(Dialogs::shown().size() - 2),
                 (QStringList{"error: Csak Az utolsó óraállás módosítható",
                              "error: Csak Az utolsó óraállás törölhető"}));
        p->TblMOraAllas->setCurrentRow(0);
        onDialog<TFrmOraAllas>([](TFrmOraAllas& d) {
            QCOMPARE(d.utoraallas->Value(), 40.0);
            d.Allas->SetValue(120);
            d.OKbtn->click();
        });
        p->sb_MOraAllas_editClick();
        QCOMPARE(rows(QStringLiteral("select ALLAS, UTALLAS from THAZ_ORAK_ALLAS "
                                     "order by LEOLV_DATE")),
                 (QStringList{"40|0", "120|40"}));
        Dialogs::pushAnswer(true);
        p->sb_MOraAllas_delClick();
        QCOMPARE(rows(QStringLiteral("select count(*) from THAZ_ORAK_ALLAS")), QStringList{"1"});
    }

    // A unit meter billed by the condominium: its readings become charges of the owner; a
    // changed date accepted at once is checked and priced; a posted reading is kept.
    void unitMeterReadings()
    {
        MainWindowFixture f;
        insertFixture();
        TFrmMain& m = f.open();
        TFrmAlbmerok w(&m);
        w.show();
        QCOMPARE(w.TblMOraList->rowCount(), 2);
        w.TblMOraList->locate(QStringLiteral("ID"), 1);
        QVERIFY(w.Dnew->isEnabled() && !w.Dedit->isEnabled());

        // First reading: the start reading is the previous one, today's price.
        onDialog<TFrmalmeroAllas>([](TFrmalmeroAllas& d) {
            QCOMPARE(d.utoraallas->Value(), 100.0);
            QCOMPARE(d.Leolv_date->value(), QDate(2020, 7, 20));
            d.Allas->SetValue(120);
            d.OKbtnClick();
        });
        w.DnewClick();
        QCOMPARE(rows(QStringLiteral("select ALLAS, UTALLAS, EGYSEGAR, LEOLV_DATE, ROGZIT_DATE "
                                     "from ALB_ORAK_ALLAS")),
                 QStringList{"120|100|350|2020.07.20|2020.07.20"});
        QCOMPARE(rows(QStringLiteral("select NJ, ALBID, LAKOID, TFT from KARTON")),
                 QStringList{"V|11|101|7000"});

        // The next dialog starts on the remembered day: taken, refused at once on OK; then an
        // earlier day with its own previous reading and price.
        Dialogs::clearShown();
        onDialog<TFrmalmeroAllas>([](TFrmalmeroAllas& d) {
            QCOMPARE(d.Leolv_date->value(), QDate(2020, 7, 20));
            d.Allas->SetValue(130);
            d.OKbtnClick();
            QVERIFY(d.isVisible());
            d.Leolv_date->setValue(QDate(2020, 6, 15));
            d.Allas->SetValue(110);
            d.OKbtnClick();
        });
        w.DnewClick();
        QCOMPARE(Dialogs::shown(),
                 QStringList{"error: Van már 2020.07.20 napra óraállás rögzítve"});
        QCOMPARE(rows(QStringLiteral("select ALLAS, UTALLAS, EGYSEGAR from ALB_ORAK_ALLAS "
                                     "where LEOLV_DATE = '2020.06.15'")),
                 QStringList{"110|100|300"});

        // Posted: neither changed nor deleted.
        execAll({"UPDATE ALB_ORAK_ALLAS SET KONYVELT = 1"});
        w.TblMOraListAfterScroll();
        Dialogs::clearShown();
        w.DeditClick();
        Dialogs::pushAnswer(true);
        w.DdelClick();
        QCOMPARE(Dialogs::shown().value(0),
                 QStringLiteral("error: Könyvelt óraállás nem módosítható, előbb vegye le a "
                                "könyvelésről!"));
        QVERIFY(
            Dialogs::shown().last().contains(QStringLiteral("Könyvelt óraállás nem módosítható")));
        QCOMPARE(rows(QStringLiteral("select count(*) from ALB_ORAK_ALLAS")), QStringList{"2"});
        QCOMPARE(rows(QStringLiteral("select count(*) from KARTON")), QStringList{"2"});

        // A meter with readings is not deleted; closing it takes it off the active list.
        Dialogs::clearShown();
        w.MdelClick();
        QCOMPARE(Dialogs::shown(), QStringList{"error: Előbb a forgalmat kell törölnie!"});
        Dialogs::pushAnswer(true);
        w.bbtnLezarClick();
        QCOMPARE(w.TblMOraList->rowCount(), 1);
        w.RadioGroupFilter->setItemIndex(1);
        w.RadioGroupFilterClick();
        QCOMPARE(w.TblMOraList->rowCount(), 1);
        QCOMPARE(w.bbtnLezar->text(), QStringLiteral("Felnyit"));
        QVERIFY(!w.Dnew->isEnabled() && !w.Medit->isEnabled() && w.Mview->isEnabled());
        Dialogs::pushAnswer(true);
        w.bbtnLezarClick();
        QCOMPARE(rows(QStringLiteral("select AKTIV from ALB_ORAK where ID = 1")), QStringList{"1"});
    }

    // A reading reads the same in its dialog as in the window's grid: readings and
    // consumption with their stored decimals, the price and the value as amounts; a reading
    // longer than what may be typed is shown whole.
    void readingDialogMatchesGrid()
    {
        MainWindowFixture f;
        insertFixture();
        execAll({"INSERT INTO ALB_ORAK_ALLAS (ID, THAZID, ALB_ID, ALBORAK_ID, DIJID, LAKOID, "
                 "ALLAS, UTALLAS, EGYSEGAR, LEOLV_DATE, ROGZIT_DATE, KONYVELT) VALUES (1, 1, 11, "
                 "1, 5, 101, 1234567.5, 1234550.25, 351.5, '2020.07.01', '2020.07.15', 0)"});
        TFrmMain& m = f.open();
        TFrmAlbmerok w(&m);
        w.show();
        w.TblMOraList->locate(QStringLiteral("ID"), 1);
        w.TblMOraListAfterScroll();
        Dataset* g = w.TblMOraAllas;
        QCOMPARE(g->rowCount(), 1);
        const QString ft = QStringLiteral(" Ft");
        QCOMPARE(g->displayText(0, QStringLiteral("ALLAS")), QStringLiteral("1 234 567,50"));
        QCOMPARE(g->displayText(0, QStringLiteral("KULONBOZET")), QStringLiteral("17,25"));
        QCOMPARE(g->displayText(0, QStringLiteral("ERTEK")), QStringLiteral("6 063,38") + ft);
        QStringList shown;
        onDialog<TFrmalmeroAllas>([&shown](TFrmalmeroAllas& d) {
            shown = {d.Allas->text(), d.utoraallas->text(), d.kulonbozet->text(),
                     d.Egysegar->text() + QStringLiteral(" Ft"),
                     d.ertek->text() + QStringLiteral(" Ft")};
            d.Cancelbtn->click();
        });
        w.DviewClick();
        QCOMPARE(shown, (QStringList{g->displayText(0, QStringLiteral("ALLAS")),
                                     g->displayText(0, QStringLiteral("UTALLAS")),
                                     g->displayText(0, QStringLiteral("KULONBOZET")),
                                     g->displayText(0, QStringLiteral("EGYSEGAR")),
                                     g->displayText(0, QStringLiteral("ERTEK"))}));

        // The meter's start reading: the list and the meter dialog alike.
        QString start;
        onDialog<TFrmalbOraList>([&start](TFrmalbOraList& d) {
            start = d.MOraAllas->text();
            d.Cancelbtn->click();
        });
        w.MviewClick();
        QCOMPARE(start, QStringLiteral("100,00"));
        QCOMPARE(
            w.TblMOraList->displayText(w.TblMOraList->currentRow(), QStringLiteral("ORAALLAS")),
            start);
    }

    // A new meter of the condominium needs its title; saved, it is open and listed.
    void newUnitMeter()
    {
        MainWindowFixture f;
        insertFixture();
        TFrmMain& m = f.open();
        TFrmAlbmerok w(&m);
        w.show();
        onDialog<TFrmalbOraList>([](TFrmalbOraList& d) {
            d.Tulaj->setKeyValue(12);
            d.OraTip->setKeyValue(1);
            d.Gysz->setText(QStringLiteral("M-9"));
            d.OKbtnClick();
            QVERIFY(d.isVisible());
            d.Jogcimid->setKeyValue(401);
            d.OKbtnClick();
        });
        w.MnewClick();
        QVERIFY(Dialogs::shown().contains(QStringLiteral(
            "error: Ha a társasháznak fizet a lakó, akkor a jogcím megadása kötelező")));
        QCOMPARE(rows(QStringLiteral("select THAZID, ALB_ID, LAKOID, DIJTIP_ID, GYSZ, '[' || MH_KOD || ']', "
                                     "ELSZAMOLAS, JOGCIMID, AKTIV from ALB_ORAK where ID = 3")),
                 QStringList{"1|12|102|5|M-9|[ ]|1|401|1"});
        QCOMPARE(w.TblMOraList->rowCount(), 3);
        QCOMPARE(w.TblMOraList->value(QStringLiteral("ID")).toInt(), 3);
    }

    // Posting needs the month and both dates; a posted month is taken back.
    void postingWindow()
    {
        MainWindowFixture f;
        insertFixture();
        AktFkvTipus = 1;
        execAll({"INSERT INTO ALB_ORAK_ALLAS (ID, THAZID, ALB_ID, ALBORAK_ID, DIJID, LAKOID, "
                 "ALLAS, UTALLAS, EGYSEGAR, LEOLV_DATE, ROGZIT_DATE, KONYVELT) VALUES (1, 1, 11, "
                 "1, 5, 101, 120, 100, 300, '2020.06.28', '2020.07.10', 0)"});
        TFrmMain& m = f.open();
        AktFkvTipus = 1;
        TFrmalbmerokonyv w(&m);
        w.show();
        w.newClick();
        QCOMPARE(w.Tho->count(), 1);
        w.Tho->setKeyValue(QStringLiteral("2020-07"));
        w.ThoExit();
        QCOMPARE(w.szamlaszam->text(), QStringLiteral("Mo-202007"));
        w.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: A könyvelés dátumának megadása kötelező!"));
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.konyvdat));
        w.konyvdat->setValue(QDate(2020, 7, 31));
        w.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: A fizetési határidő megadása kötelező!"));
        QCOMPARE(rows(QStringLiteral("select count(*) from ALB_ORAALLAS_THO")), QStringList{"0"});
        w.fizhat->setValue(QDate(2020, 7, 15));
        w.OKbtnClick();
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(rows(QStringLiteral("select THO, FT, KONYVELT from ALB_ORAALLAS_THO")),
                 QStringList{"202007|6000|1"}); // posted once, on each side
        QCOMPARE(w.Orakonyv->rowCount(), 1);
        w.SpeedButton1Click();
        w.OKbtnClick();
        QCOMPARE(rows(QStringLiteral("select (select count(*) from ALB_ORAALLAS_THO), "
                                     "(select count(*) from FKVKARTON), KONYVELT "
                                     "from ALB_ORAK_ALLAS")),
                 QStringList{"0|0|0"});
        w.newClick();
        QCOMPARE(w.Tho->count(), 1);
    }

    // A reading typed for February is due in February, so it posts into that month under
    // the number the posting window shows; a month chosen after another shows its own.
    void readingPostedIntoItsOwnMonth()
    {
        MainWindowFixture f;
        insertFixture();
        TFrmMain& m = f.open();
        AktFkvTipus = 1;
        {
            TFrmAlbmerok w(&m);
            w.show();
            w.TblMOraList->locate(QStringLiteral("ID"), 1);
            onDialog<TFrmalmeroAllas>([](TFrmalmeroAllas& d) {
                QCOMPARE(d.kulonbozet->Value(), 0.0); // nothing read yet
                d.Leolv_date->setFocus();
                QTest::keyClicks(d.Leolv_date, QStringLiteral("20200201"));
                QCOMPARE(d.Rogzit_date->value(), QDate(2020, 2, 1));
                d.Allas->SetValue(120);
                d.OKbtnClick();
            });
            w.DnewClick();
        }
        QCOMPARE(rows(QStringLiteral("select LEOLV_DATE, ROGZIT_DATE, EGYSEGAR from "
                                     "ALB_ORAK_ALLAS")),
                 QStringList{"2020.02.01|2020.02.01|300"});
        execAll({"INSERT INTO ALB_ORAK_ALLAS (ID, THAZID, ALB_ID, ALBORAK_ID, DIJID, LAKOID, "
                 "ALLAS, UTALLAS, EGYSEGAR, LEOLV_DATE, ROGZIT_DATE, KONYVELT) VALUES (99, 1, 11, "
                 "1, 5, 101, 130, 120, 350, '2020.07.01', '2020.07.01', 0)"});
        TFrmalbmerokonyv w(&m);
        w.show();
        w.newClick();
        QCOMPARE(w.Tho->count(), 2);
        w.Tho->setKeyValue(QStringLiteral("2020-07"));
        w.ThoExit();
        w.Tho->setKeyValue(QStringLiteral("2020-02"));
        w.ThoExit();
        QCOMPARE(w.szamlaszam->text(), QStringLiteral("Mo-202002"));
        w.konyvdat->setValue(QDate(2020, 2, 29));
        w.fizhat->setValue(QDate(2020, 3, 10));
        w.OKbtnClick();
        QCOMPARE(rows(QStringLiteral("select t.THO, t.SZAMLASZAM, b.NJ, k.NJ, k.SZAMLASZAM, "
                                     "k.BIZSZ, k.TKJEL, k.FT from ALB_ORAALLAS_THO t join FKVBIZ b "
                                     "on b.ID = t.FKVBIZ join FKVKARTON k on k.FKVBIZ = b.ID "
                                     "order by k.TKJEL desc")),
                 (QStringList{"202002|Mo-202002|V|V|Mo-202002|V-001/202002|T|6000",
                              "202002|Mo-202002|V|V|Mo-202002|V-001/202002|K|6000"}));
        QCOMPARE(rows(QStringLiteral("select KONYVELT from ALB_ORAK_ALLAS order by ID")),
                 (QStringList{"1", "0"}));
    }

    // Two units of July side by side on one landscape page, the fee line with its grouped
    // whole forints and the payable amount; the period ends on the last reading day.
    void statementPages()
    {
        MainWindowFixture f;
        insertFixture();
        f.open();
        const QStringList off = switchOffTriggers({"ALB_ORAK_ALLAS"});
        runFixture(kReadings);
        switchOnTriggers(off);
        TRptVizelszamolas r;
        r.setPrintDate(QDateTime(QDate(2020, 7, 20), QTime(9, 0)));
        r.open(1, QDate(2020, 7, 1), QDate(2020, 7, 31));
        r.nev->setText(QStringLiteral("Teszt ház"));
        r.iv->setText(QStringLiteral("1111 Budapest"));
        r.uh->setText(QStringLiteral("Fő utca 12"));
        r.mgj->setText(QStringLiteral("Kérjük, fizessen határidőre."));
        r.setFee(QStringLiteral("Számlázási díj"), 1234.6);
        const auto rep = r.prepare();
        QCOMPARE(rep->pages.size(), 1);
        compareGolden(rep->dump(), QStringLiteral("register"), QStringLiteral("meter_statement"));

        // Without a fee the payable amount is the total and no fee line prints.
        TRptVizelszamolas one;
        one.open(1, QDate(2020, 7, 1), QDate(2020, 7, 31), true, 12);
        one.setFee(QStringLiteral("Számlázási díj"), 0);
        const QString dump = one.prepare()->dump();
        QVERIFY(!dump.contains(QStringLiteral("Számlázási díj")));
        QCOMPARE(dump.count(QStringLiteral("\"7 000,00 Ft\"")), 4);
        QVERIFY(dump.contains(QStringLiteral("\"Fizetendő:\"")));
    }

    // "Elszámolás mindenkinek" from the window: the month of the current reading, the fee
    // typed in the dialog, printed into a PDF.
    void statementFromWindow()
    {
        MainWindowFixture f;
        insertFixture();
        TFrmMain& m = f.open();
        const QStringList off = switchOffTriggers({"ALB_ORAK_ALLAS"});
        runFixture(kReadings);
        switchOnTriggers(off);
        TFrmAlbmerok w(&m);
        w.show();
        w.TblMOraList->locate(QStringLiteral("ID"), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("elszamolas.pdf"));
        onDialog<TFrmIdomero>([](TFrmIdomero& d) {
            QCOMPARE(d.Datefrom->date(), QDate(2020, 7, 1));
            QCOMPARE(d.Dateto->date(), QDate(2020, 7, 31));
            QCOMPARE(d.szoveg->text(), QStringLiteral("Számlázási díj"));
            d.dij->SetValue(500);
            d.OKbtnClick();
        });
        ReportFrame::pushPrintAnswer(true, pdf);
        w.MprintClick();
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Elszámolás Közüzemi díjról")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Kovács Anna")));
        QVERIFY(text.contains(QStringLiteral("Őri Ödön")));
        QVERIFY(text.contains(QStringLiteral("500 Ft")));

        // Cancel prints nothing.
        ReportFrame::clearEvents();
        onDialog<TFrmIdomero>([](TFrmIdomero& d) { d.CancelbtnClick(); });
        w.DprintClick();
        QCOMPARE(ReportFrame::events(), QStringList());
    }

    // A price picked with "..." is the reading's price: "Elfogad" stores it without looking
    // the price up, or opening the price list, again; so also on a day without a price.
    void pickedPriceStays()
    {
        MainWindowFixture f;
        insertFixture();
        execAll({"UPDATE DIJAK SET TOL = '2021.01.01' WHERE ID = 52"});
        TFrmMain& m = f.open();
        TFrmAlbmerok w(&m);
        w.show();
        w.TblMOraList->locate(QStringLiteral("ID"), 1);
        // Each time the price list shows: counted, the price of 300 picked.
        int opened = 0;
        QTimer picker;
        picker.setInterval(0);
        QObject::connect(&picker, &QTimer::timeout, [&] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<TFrmDijErvenyes*>(t); p && p->isVisible()) {
                    ++opened;
                    p->dsetDijak->locate(QStringLiteral("ID"), 51);
                    p->reject();
                }
        });
        picker.start();
        onDialog<TFrmalmeroAllas>([](TFrmalmeroAllas& d) {
            d.Allas->SetValue(120);
            d.btnClick();
            QCOMPARE(d.Egysegar->Value(), 300.0);
            d.OKbtnClick();
        });
        w.DnewClick();
        picker.stop();
        QCOMPARE(opened, 1);
        QCOMPARE(rows(QStringLiteral("select ALLAS, EGYSEGAR, LEOLV_DATE from ALB_ORAK_ALLAS")),
                 QStringList{"120|300|2020.07.20"});
    }

    // A new office's first meter, of a day-one type: the meter takes the type's fee type, and
    // its first reading takes the price the office recorded for that fee type by itself,
    // without the price window.
    void dayOneMeterFindsItsPrice()
    {
        Fixture f(TestDb::DayOne);
        insertOwners();
        execAll({"INSERT INTO DIJAK (ID, KOD, AR, TOL, IG) SELECT 1, KOD, 420, '2020.01.01', "
                 "NULL FROM SEGED WHERE TABLA = 'DIJAK' AND NEV = 'Hidegvíz'"});
        f.start();
        AktThazId = 1;
        TFrmAlbmerok w;
        w.show();
        onDialog<TFrmalbOraList>([](TFrmalbOraList& d) {
            d.Tulaj->setKeyValue(11);
            d.OraTip->setKeyValue(1);
            d.Gysz->setText(QStringLiteral("HV-1"));
            d.Jogcimid->setKeyValue(3);
            d.OKbtnClick();
        });
        w.MnewClick();
        QCOMPARE(rows(QStringLiteral("select m.ORATIP_ID, s.NEV from ALB_ORAK m join SEGED s on "
                                     "s.TABLA = 'DIJAK' and s.KOD = m.DIJTIP_ID")),
                 QStringList{QString::fromUtf8("1|Hidegvíz")});
        w.TblMOraList->first();

        double price = -1;
        bool priceWindow = false;
        onDialog<TFrmalmeroAllas>([&](TFrmalmeroAllas& d) {
            d.Allas->SetValue(15);
            // Without a price the reading opens the price window: closed here, it is noted.
            QTimer::singleShot(0, [&] {
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (auto* p = qobject_cast<TFrmDijErvenyes*>(t); p && p->isVisible()) {
                        priceWindow = true;
                        p->reject();
                    }
            });
            d.OKbtnClick();
            price = d.Egysegar->Value();
        });
        w.DnewClick();
        QVERIFY(!priceWindow);
        QCOMPARE(price, 420.0);
        QCOMPARE(rows(QStringLiteral("select ALLAS, UTALLAS, EGYSEGAR from ALB_ORAK_ALLAS")),
                 QStringList{"15|0|420"});
        QCOMPARE(Dialogs::shown(), QStringList());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstMeterWindows)
#include "tst_meterwindows.moc"
