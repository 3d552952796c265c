// The condominium window driven offscreen: the first condominium of an empty database, new,
// edit and delete over the shared list, and the main window following the current one; the
// wheel over its dates and around them.
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/maskedtext.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmmain.h"
#include "core/session.h"
#include "core/workdate.h"
#include "register/frmthaznew.h"
#include "register/registercommands.h"
#include "tests/support/basedata.h"
#include "tests/support/clerkinput.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

namespace
{

void exec(const QString& sql, const QVariantList& binds = {})
{
    Session::conn().exec(sql, binds);
}

void addThaz(int id, const QString& kod)
{
    exec(
        QStringLiteral("insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, TUL_HANYAD, "
                       "KEZELES_KEZD, KEZELES_VEGE, FKV_TIPUS, LKSZ) values (?, ?, 'Ház', "
                       "'1111', 'Budapest', 'Fő utca', ?, 1000, '2020.01.01', '1899.12.30', 0, 0)"),
        {id, kod, QString::number(id)});
    exec(QStringLiteral("set generator THAZ_ID_GEN to 10"));
}

QString listas(int id)
{
    return Session::conn()
        .scalar(QStringLiteral("select LISTAS from THAZ_VIEW where ID = ?"), {id})
        .toString();
}

// Types the fields of a new condominium.
void fillNew(TFrmTHazNew& w, const QString& kod)
{
    w.eb_TH_Kod->setText(kod);
    w.eb_TH_Nev->setText(QStringLiteral("Első ház"));
    MaskedText::setStored(w.me_TH_Irszam, QStringLiteral("6720"));
    w.eb_TH_Varos->setText(QStringLiteral("Szeged"));
    w.eb_TH_Utca->setText(QStringLiteral("Kárász utca"));
    w.eb_TH_Haz->setText(QStringLiteral("5"));
    w.eb_TH_Tul_Hanyad->setText(QStringLiteral("10000"));
}

// Acts on the condominium window once its modal loop runs.
void whenShown(std::function<void(TFrmTHazNew&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<TFrmTHazNew*>(QApplication::activeModalWidget());
        QVERIFY(w);
        act(*w);
    });
}

using Fixture = MainWindowFixture;

// The states of the browsing buttons and the side bar, as a clerk reads them.
QString browseState(const TFrmTHazNew& w)
{
    const auto on = [](const QWidget* b) { return b->isEnabled() ? QStringLiteral("1") : "0"; };
    return QStringLiteral("Új %1 Javít %2 Töröl %3 Vissza %4 oldalsáv %5 választó %6 Elfogad %7")
        .arg(on(w.THazAdatnew), on(w.THazAdatedit), on(w.THazAdatdel), on(w.THazAdatback),
             on(w.DCOutBarTHaz), on(w.DBTHaz),
             w.THazAdatOKbtn->isVisible() ? QStringLiteral("látszik") : "nem");
}

const QString kBrowsing =
    QStringLiteral("Új 1 Javít 1 Töröl 1 Vissza 1 oldalsáv 1 választó 1 Elfogad nem");

} // namespace

class TstFrmTHazNew : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2026, 3, 2));
        registerRegisterCommands();
    }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }
    void init()
    {
        Dialogs::clearShown();
        AktThazId = 0;
    }

    // An empty database asks for the first condominium; once saved it is the current one.
    void firstHouseSaved()
    {
        Fixture f;
        bool checked = false;
        whenShown([&checked](TFrmTHazNew& w) {
            checked = w.FirstHouseMode && !w.THazAdatedit->isEnabled() &&
                      !w.THazAdatdel->isEnabled() && !w.DCOutBarTHaz->isEnabled() &&
                      !w.DBTHaz->isEnabled() &&
                      w.windowTitle() ==
                          QStringLiteral(" - Kérem vegye fel legalább egy társasház adatát!");
            w.THazAdatnew->click();
            QCOMPARE(w.editMode(), 1);
            QCOMPARE(w.eb_TH_Koz_Kep_Tel->text(), QStringLiteral("-"));
            QCOMPARE(w.dtp_Kezeles_Kezd->value(), QDate(2026, 3, 2));
            fillNew(w, QStringLiteral("SZ-01"));
            w.THazAdatOKbtn->click();
            QCOMPARE(w.editMode(), 0);
            w.THazAdatback->click();
        });
        TFrmMain& m = f.open();
        QVERIFY(checked);
        QVERIFY(!m.terminated());
        const int id = Session::conn().scalar(QStringLiteral("select ID from THAZ")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(AktThazId, id);
        QCOMPARE(m.windowTitle(), QStringLiteral("Zembolite - ") + listas(id));
        QCOMPARE(listas(id), QStringLiteral("SZ-01 - (6720 Szeged, Kárász utca 5)"));
        QCOMPARE(m.thazKey(), id);
        QCOMPARE(Dialogs::shown(), QStringList());
    }

    // After "Elfogad" or "Mégsem" the browsing buttons are as on opening: "Javít" and the rest
    // enabled. The first condominium of an empty database, once saved, is edited like any other;
    // while none is saved nothing but "Új" and "Vissza" works.
    void buttonsAfterSaveAndCancel_data()
    {
        QTest::addColumn<bool>("firstHouse");
        QTest::addColumn<bool>("edit"); // "Javít", else "Új"
        QTest::addColumn<bool>("save"); // "Elfogad", else "Mégsem"
        QTest::addColumn<QString>("after");
        const QString none =
            QStringLiteral("Új 1 Javít 0 Töröl 0 Vissza 1 oldalsáv 0 választó 0 Elfogad nem");
        QTest::newRow("new saved") << false << false << true << kBrowsing;
        QTest::newRow("new cancelled") << false << false << false << kBrowsing;
        QTest::newRow("change saved") << false << true << true << kBrowsing;
        QTest::newRow("change cancelled") << false << true << false << kBrowsing;
        QTest::newRow("first condominium saved") << true << false << true << kBrowsing;
        QTest::newRow("first condominium cancelled") << true << false << false << none;
    }
    void buttonsAfterSaveAndCancel()
    {
        QFETCH(bool, firstHouse);
        QFETCH(bool, edit);
        QFETCH(bool, save);
        QFETCH(QString, after);
        Fixture f;
        if (!firstHouse)
            addThaz(1, QStringLiteral("A1"));
        QString seen;
        QString changed;
        const auto act = [&](TFrmTHazNew& w) {
            QTest::mouseClick(edit ? w.THazAdatedit : w.THazAdatnew, Qt::LeftButton);
            QCOMPARE(w.editMode(), edit ? 2 : 1);
            if (edit) {
                w.eb_TH_Nev->selectAll();
                for (const QChar ch : QStringLiteral("Javított ház"))
                    QTest::sendKeyEvent(QTest::Click, w.eb_TH_Nev, Qt::Key_unknown, QString(ch),
                                        Qt::NoModifier);
            } else {
                fillNew(w, QStringLiteral("C3"));
            }
            QTest::mouseClick(save ? w.THazAdatOKbtn : w.THazAdatCancelbtn, Qt::LeftButton);
            QCOMPARE(w.editMode(), 0);
            seen = browseState(w);
            // "Javít" works again where it is enabled.
            if (w.THazAdatedit->isEnabled()) {
                QTest::mouseClick(w.THazAdatedit, Qt::LeftButton);
                QCOMPARE(w.editMode(), 2);
                w.eb_TH_Koz_Kep_Nev->setText(QStringLiteral("Kovács Kata"));
                QTest::mouseClick(w.THazAdatOKbtn, Qt::LeftButton);
                QCOMPARE(w.editMode(), 0);
                changed = browseState(w);
            }
            if (firstHouse)
                w.THazAdatback->click();
        };
        if (firstHouse) {
            whenShown(act);
            f.open();
        } else {
            TFrmMain& m = f.open();
            TFrmTHazNew w(&m);
            w.show();
            act(w);
        }
        QCOMPARE(seen, after);
        if (after == kBrowsing) {
            QCOMPARE(changed, kBrowsing);
            QCOMPARE(Session::conn()
                         .scalar(QStringLiteral("select count(*) from THAZ where KOZ_KEP_NEV = "
                                                "'Kovács Kata'"))
                         .toInt(),
                     1);
        }
        QCOMPARE(Session::conn()
                     .scalar(QStringLiteral("select count(*) from THAZ where NEV = ?"),
                             {edit && save ? QStringLiteral("Javított ház")
                                           : QStringLiteral("Első ház")})
                     .toInt(),
                 save ? 1 : 0);
    }

    // "Vissza" with the list still empty ends the program.
    void firstHouseLeftEmpty()
    {
        Fixture f;
        whenShown([](TFrmTHazNew& w) { w.THazAdatback->click(); });
        TFrmMain& m = f.open();
        QVERIFY(m.terminated());
    }

    // A second condominium from the menu window becomes current; the identifier of another
    // one is refused while editing; Enter saves; the caption follows.
    void newEditAndCaption()
    {
        Fixture f;
        addThaz(1, QStringLiteral("A1"));
        addThaz(2, QStringLiteral("B2"));
        TFrmMain& m = f.open();
        QCOMPARE(AktThazId, 1);
        TFrmTHazNew w(&m);
        w.show();
        QCOMPARE(w.eb_TH_Kod->text(), QStringLiteral("A1"));
        QVERIFY(!w.GroupBox1->isEnabled());
        w.THazAdatnew->click();
        QVERIFY(w.GroupBox1->isEnabled() && !w.DCOutBarTHaz->isEnabled());
        QVERIFY(w.nav2->isVisible() && !w.Nav->isVisible());
        fillNew(w, QStringLiteral("C3"));
        w.THazAdatOKbtn->click();
        const int id =
            Session::conn().scalar(QStringLiteral("select ID from THAZ where KOD = 'C3'")).toInt();
        QCOMPARE(AktThazId, id);
        QCOMPARE(m.windowTitle(), QStringLiteral("Zembolite - ") + listas(id));
        QCOMPARE(w.windowTitle(), m.windowTitle());

        w.THazAdateditClick();
        QCOMPARE(w.editMode(), 2);
        w.eb_TH_Kod->setText(QStringLiteral("A1"));
        w.THazAdatOKbtn->click();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Van már ilyen kód azonosító"));
        QCOMPARE(w.editMode(), 2);
        // The own identifier passes; Enter saves at once.
        w.eb_TH_Kod->setText(QStringLiteral("C3"));
        w.eb_TH_Utca->setText(QStringLiteral("Tisza Lajos körút"));
        w.eb_TH_Utca->setFocus();
        QTest::keyClick(w.eb_TH_Utca, Qt::Key_Return);
        QCOMPARE(w.editMode(), 0);
        QCOMPARE(listas(id), QStringLiteral("C3 - (6720 Szeged, Tisza Lajos körút 5)"));
        QCOMPARE(m.windowTitle(), QStringLiteral("Zembolite - ") + listas(id));
        QCOMPARE(m.DBTHaz->currentText(), QStringLiteral("Tisza Lajos körút 5 - 6720 Szeged (C3)"));
        // Esc cancels an edit and then closes the window.
        w.THazAdateditClick();
        w.eb_TH_Nev->setText(QStringLiteral("eldobva"));
        QTest::keyClick(w.eb_TH_Nev, Qt::Key_Escape);
        QCOMPARE(w.editMode(), 0);
        QCOMPARE(w.eb_TH_Nev->text(), QStringLiteral("Első ház"));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // After "Elfogad" of "Javít" the selector and the sheet show the condominium just saved,
    // as stored; also when the save ended its management or took the end back, which moves it
    // to the other list: the list turns there, and the main window's box of the ended ones
    // follows.
    void changeSavedIsShown_data()
    {
        QTest::addColumn<bool>("endedList"); // the main window lists the ended condominiums
        QTest::addColumn<QString>("vege");   // typed over "Kezelésből kiadva" ("-": left alone)
        QTest::addColumn<QString>("stored"); // KEZELES_VEGE after the save
        QTest::newRow("the street changed") << false << "-"
                                            << "1899.12.30";
        QTest::newRow("management ended") << false << "20270228"
                                          << "2027.02.28";
        QTest::newRow("the end taken back") << true << ""
                                            << "1899.12.30";
    }
    void changeSavedIsShown()
    {
        QFETCH(bool, endedList);
        QFETCH(QString, vege);
        QFETCH(QString, stored);
        Fixture f;
        addThaz(1, QStringLiteral("A1"));
        addThaz(2, QStringLiteral("B2"));
        addThaz(3, QStringLiteral("C3"));
        if (endedList)
            exec(QStringLiteral("update THAZ set KEZELES_VEGE = '2026.01.31' where ID in (1, 3)"));
        TFrmMain& m = f.open();
        if (endedList) {
            m.show();
            QTest::mouseClick(m.cb_lezarthaz, Qt::LeftButton);
        }
        QCOMPARE(AktThazId, 1);
        TFrmTHazNew w(&m);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.DBTHaz->currentText(), listas(1));

        QTest::mouseClick(w.THazAdatedit, Qt::LeftButton);
        QCOMPARE(w.editMode(), 2);
        QTest::mouseClick(w.eb_TH_Utca, Qt::LeftButton);
        w.eb_TH_Utca->selectAll();
        for (const QChar ch : QStringLiteral("Kossuth tér"))
            QTest::sendKeyEvent(QTest::Click, w.eb_TH_Utca, Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        if (vege != QLatin1String("-")) {
            QTest::mouseClick(w.dtp_Kezeles_Vege, Qt::LeftButton);
            QTest::keyClick(w.dtp_Kezeles_Vege, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w.dtp_Kezeles_Vege, Qt::Key_Delete);
            QTest::keyClicks(w.dtp_Kezeles_Vege, vege);
        }
        QTest::mouseClick(w.THazAdatOKbtn, Qt::LeftButton);
        QCOMPARE(w.editMode(), 0);
        QCOMPARE(Dialogs::shown(), QStringList());

        QCOMPARE(rows(QStringLiteral("select UTCA, KEZELES_VEGE from THAZ where ID = 1")),
                 QStringList{QStringLiteral("Kossuth tér|") + stored});
        QCOMPARE(listas(1), QStringLiteral("A1 - (1111 Budapest, Kossuth tér 1)"));
        QCOMPARE(w.DBTHaz->currentText(), listas(1));
        QCOMPARE(w.eb_TH_Kod->text(), QStringLiteral("A1"));
        QCOMPARE(w.eb_TH_Utca->text(), QStringLiteral("Kossuth tér"));
        QCOMPARE(w.dtp_Kezeles_Vege->value().toString(QStringLiteral("yyyy.MM.dd")),
                 stored == QLatin1String("1899.12.30") ? QString() : stored);
        QCOMPARE(AktThazId, 1);
        QCOMPARE(m.thazKey(), 1);
        QCOMPARE(m.cb_lezarthaz->isChecked(), stored != QLatin1String("1899.12.30"));
        QCOMPARE(m.windowTitle(), QStringLiteral("Zembolite - ") + listas(1));
    }

    // A failed save keeps what was typed and the edit mode.
    void failedSaveKeepsInput()
    {
        Fixture f;
        addThaz(1, QStringLiteral("A1"));
        TFrmMain& m = f.open();
        TFrmTHazNew w(&m);
        w.show();
        w.THazAdatnew->click();
        fillNew(w, QStringLiteral("C3"));
        w.eb_TH_Koz_Kep_Cim->setText(QStringLiteral("Cím"));
        // Another session takes the identifier between the check and the save: here the
        // server refuses through a too long value the window cannot send otherwise.
        w.eb_TH_Koz_Kep_Tel->setMaxLength(100);
        w.eb_TH_Koz_Kep_Tel->setText(QString(30, QLatin1Char('9')));
        w.THazAdatOKbtn->click();
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("error: ")));
        QCOMPARE(w.editMode(), 1);
        QCOMPARE(w.eb_TH_Kod->text(), QStringLiteral("C3"));
        QCOMPARE(Session::conn().scalar(QStringLiteral("select count(*) from THAZ")).toInt(), 1);
        QCOMPARE(w.eb_TH_Koz_Kep_Tel->maxLength(), 100);
    }

    // Deleting: a single condominium stays; one with units is refused with the server's
    // text; deleting one of two makes the other current.
    void deleting()
    {
        Fixture f;
        addThaz(1, QStringLiteral("A1"));
        TFrmMain& m = f.open();
        {
            TFrmTHazNew w(&m);
            w.show();
            Dialogs::pushAnswer(true);
            w.THazAdatdel->click();
            QCOMPARE(Dialogs::lastShown(), QStringLiteral("question: Társasháznak maradnia kell\n"
                                                          "Módosítsa, ha nem megfelelő"));
            QCOMPARE(Session::conn().scalar(QStringLiteral("select count(*) from THAZ")).toInt(),
                     1);
        }
        addThaz(2, QStringLiteral("B2"));
        exec(QStringLiteral("insert into ALBETETEK (ID, THAZ_ID) values (1, 1)"));
        dm->Tbl->refresh();
        TFrmTHazNew w(&m);
        w.show();
        QCOMPARE(w.eb_TH_Kod->text(), QStringLiteral("A1"));
        Dialogs::pushAnswer(true);
        w.THazAdatdel->click();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: A társasház nem törölhető, albetétek tartoznak hozzá!"));
        QCOMPARE(AktThazId, 1);
        exec(QStringLiteral("delete from ALBETETEK"));
        Dialogs::pushAnswer(true);
        w.THazAdatdel->click();
        QCOMPARE(Session::conn().scalar(QStringLiteral("select count(*) from THAZ")).toInt(), 1);
        QCOMPARE(AktThazId, 2);
        QCOMPARE(w.eb_TH_Kod->text(), QStringLiteral("B2"));
        QCOMPARE(m.windowTitle(), QStringLiteral("Zembolite - ") + listas(2));
        QCOMPARE(m.thazKey(), 2);
    }

    // The wheel where the pointer is, with the program's wheel that turns into the arrow keys:
    // turned over the dates while the clerk works in another field, or over a text box, a label
    // and empty space while she is in a date, it changes none of them, and "Elfogad" stores the
    // dates as they were.
    void wheelChangesNothingStored_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("turns"); // what is turned over, and how far
        QTest::newRow("over the dates, in the street")
            << "Utca" << QStringList{"Kezeles_Kezd 2", "szerzodes -1"};
        QTest::newRow("in the first day of the books")
            << "Kezeles_Kezd" << QStringList{"Tul_Hanyad -3", "Város -1", "empty -1"};
    }
    void wheelChangesNothingStored()
    {
        QFETCH(QString, focus);
        QFETCH(QStringList, turns);
        Fixture f;
        addThaz(1, QStringLiteral("A1"));
        exec(QStringLiteral("update THAZ set KEZELES_KEZD = '2025.03.15', "
                            "KEZELESI_SZERZODES = '2025.02.28' where ID = 1"));
        const auto stored = [] {
            return Session::conn()
                .scalar(QStringLiteral("select KEZELES_KEZD || '|' || KEZELESI_SZERZODES "
                                       "from THAZ where ID = 1"))
                .toString();
        };
        TFrmMain& m = f.open();
        TFrmTHazNew w(&m);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.THazAdateditClick();
        const QHash<QString, QWidget*> fields = {{"Utca", w.eb_TH_Utca},
                                                 {"Kezeles_Kezd", w.dtp_Kezeles_Kezd},
                                                 {"szerzodes", w.Dtp_szerzodes_datuma},
                                                 {"Tul_Hanyad", w.eb_TH_Tul_Hanyad}};
        clerk::click(fields.value(focus));
        QVERIFY(fields.value(focus)->hasFocus());
        for (const QString& turn : turns) {
            const QString what = turn.section(QLatin1Char(' '), 0, 0);
            const int notches = turn.section(QLatin1Char(' '), 1).toInt();
            QWidget* over = fields.value(what);
            QPoint at;
            if (what == QStringLiteral("Város")) {
                for (QLabel* l : w.GroupBox1->findChildren<QLabel*>())
                    if (l->text() == QStringLiteral("Város:"))
                        over = l;
            } else if (what == QLatin1String("empty")) {
                // A place inside the group where no field or label stands.
                over = w.GroupBox1;
                for (int y = 30; y < over->height() && at.isNull(); y += 3)
                    if (!over->childAt(over->width() / 2, y))
                        at = QPoint(over->width() / 2, y);
                QVERIFY(!at.isNull());
            }
            QVERIFY2(over, qPrintable(what));
            clerk::turnWheel(over, notches, at);
        }
        QVERIFY(fields.value(focus)->hasFocus());
        QCOMPARE(w.dtp_Kezeles_Kezd->value(), QDate(2025, 3, 15));
        QCOMPARE(w.Dtp_szerzodes_datuma->value(), QDate(2025, 2, 28));
        clerk::click(w.THazAdatOKbtn);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.editMode(), 0);
        QCOMPARE(stored(), QStringLiteral("2025-03-15|2025-02-28"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstFrmTHazNew)
#include "tst_frmthaznew.moc"
