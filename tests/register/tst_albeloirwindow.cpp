// The charge rules window of a unit and person driven offscreen: a new rule's priority and
// the amount computed from a base, editing with the rounded amount, the refusals of the field
// checks, the year filter and deleting with the warning of a rule valid today.
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "core/workdate.h"
#include "core/controls/registereditor.h"
#include "register/albeloir.h"
#include "register/frmalbeloir.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

namespace
{

const char* const kFixture[] = {
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (401, '01', 'Közös költség', 1)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (402, '02', 'Felújítási alap', 2)",
    "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, TOL, IG, "
    "MODOSITVA, PARENT_ID, FELOSZTAS, EGYSEGAR, ME, MENNYISEG) VALUES (5, 1, 11, 101, 402, "
    "1234.56, 4, '2008.01.01', '2008.12.31', 0, 0, NULL, 1234.56, 'db', 1)",
};

// The rules of unit 11 and person 101, shown as the active window so that focus moves as the
// user moves it.
void showActive(TFrmAlbEloir& w)
{
    w.AlbId = 11;
    w.LakoId = 101;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

class TstAlbEloirWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    std::optional<Tdm> m_tdm;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        m_db = std::make_unique<TestDb>();
        Condo(1, "Teszt ház")
            .kod("T1")
            .booksFrom({2007, 1, 1})
            .openEnded()
            .unit(Unit(11).nev("Kovács Anna").set("M2", 52.25))
            .insert();
        runFixture(kFixture);
        m_tdm.emplace();
        dm = &*m_tdm;
        AktThazId = 1;
        AktEv = 2009;
        KerekitesBe = 1;
        WorkDate::setToday(QDate(2009, 5, 10));
        Dialogs::clearShown();
    }
    void cleanup()
    {
        KerekitesBe = 0;
        WorkDate::setToday(QDate());
        dm = nullptr;
        m_tdm.reset();
        m_db.reset();
    }

    // The required title is checked when the user moves on, not when its list opens.
    void requiredTitleCheckedOnLeavingNotOnOpening()
    {
        TFrmAlbEloir w;
        showActive(w);
        w.newClick();
        QVERIFY(w.ELOIR_ID->hasFocus());
        QTest::mouseClick(w.ELOIR_ID, Qt::LeftButton);
        QTRY_VERIFY(w.ELOIR_ID->view()->isVisible());
        QApplication::processEvents();
        QCOMPARE(Dialogs::shown(), QStringList());
        w.ELOIR_ID->hidePopup();
        QTRY_VERIFY(w.ELOIR_ID->hasFocus());
        QCOMPARE(Dialogs::shown(), QStringList());
        w.OSSZEG->setFocus();
        QApplication::processEvents();
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("info: Jogcím megadása kötelező!")});
        QVERIFY(w.ELOIR_ID->hasFocus());
    }

    void newRuleFromABase()
    {
        TFrmAlbEloir w;
        showActive(w);
        // The rule of 2008 is not of the working year: only "Mind" lists it.
        QCOMPARE(w.list->rowCount(), 0);
        w.TargyeviMind->setChecked(false);
        w.TargyeviMindClick();
        QCOMPARE(w.list->rowCount(), 1);
        QCOMPARE(w.OSSZEG->Value(), 1235.0);

        w.newClick();
        QCOMPARE(w.Datumtol->value(), QDate(2009, 1, 1));
        QVERIFY(!w.checkAll());
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: Jogcím megadása kötelező!"));
        w.ELOIR_ID->setKeyValue(401);
        w.FELOSZTAS->setKeyValue(0);
        w.egysegar->SetValue(100);
        w.egysegar->setFocus();
        w.OSSZEG->setFocus(); // leaving the price computes the amount
        QCOMPARE(w.OSSZEG->Value(), 5225.0);
        w.OKbtnClick();
        QCOMPARE(w.mode(), 0);
        QCOMPARE(rows(QStringLiteral("select ELOIR_ID, OSSZEG, PRIORITY, MODOSITVA, FELOSZTAS, "
                                     "EGYSEGAR, ME, MENNYISEG from ALB_ELOIR where ID <> 5")),
                 QStringList{"401|5225|5|0|0|100|m2|52.25"});
    }

    void editKeepsPriorityAndMarksTheRule()
    {
        TFrmAlbEloir w;
        w.AlbId = 11;
        w.LakoId = 101;
        w.show();
        w.TargyeviMind->setChecked(false);
        w.TargyeviMindClick();
        w.editClick();
        w.OKbtnClick();
        QCOMPARE(rows(QStringLiteral("select OSSZEG, PRIORITY, MODOSITVA from ALB_ELOIR")),
                 QStringList{"1235|4|1"});
    }

    void deleteAsksAndRemoves()
    {
        Session::conn().exec(QStringLiteral("update ALB_ELOIR set TOL = '2009.01.01', "
                                            "IG = '2009.12.31'"));
        TFrmAlbEloir w;
        w.AlbId = 11;
        w.LakoId = 101;
        w.show();
        Dialogs::pushAnswer(true);
        w.delClick();
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("question: FIGYELEM:")));
        QCOMPARE(rows(QStringLiteral("select count(*) from ALB_ELOIR")), QStringList{"0"});
    }

    // A rule's quantity cannot be negative. Typed as the rule's own, leaving the field
    // refuses it (the value kept, the focus back); a negative one that reaches "Elfogad"
    // another way, or read from a unit stored with a negative area, is refused there with the
    // same text and the rule stays in the editor. Nothing is written; the save the other
    // callers share refuses it too.
    void negativeQuantity_data()
    {
        QTest::addColumn<bool>("own");      // the rule's own quantity, else the unit's area
        QTest::addColumn<QString>("typed"); // the quantity, or the unit's stored area
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("stored"); // EGYSEGAR, ME, MENNYISEG, OSSZEG when accepted
        QTest::newRow("own -2") << true << "-2" << true << "";
        QTest::newRow("own -0,5") << true << "-0,5" << true << "";
        QTest::newRow("own 3") << true << "3" << false << "100|db|3|300";
        QTest::newRow("unit's area -50") << false << "-50" << true << "";
        QTest::newRow("unit's area 52,25") << false << "52,25" << false << "100|m2|52.25|5225";
    }
    void negativeQuantity()
    {
        QFETCH(bool, own);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QString, stored);
        const QString refusal = QStringLiteral("info: A mennyiség nem lehet negatív!");
        const double value = typed.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        execAll({QStringLiteral("insert into MEEGYS (ID, ME) values (1, 'db')"),
                 QStringLiteral("update ALBETETEK set M2 = %1 where ID = 11").arg(own ? 0 : value)});
        dm->Me_View->refresh();
        TFrmAlbEloir w;
        showActive(w);
        w.newClick();
        w.ELOIR_ID->setKeyValue(401);
        w.egysegar->SetValue(100);
        w.OSSZEG->SetValue(100 * value);
        if (own) {
            w.CheckBox2->click();
            w.Egyseg->setKeyValue(QStringLiteral("db"));
            w.menny->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            w.menny->selectAll();
            QTest::keyClicks(w.menny, QString::number(value).replace('.', ','));
            w.Egyseg->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (refused) {
                QCOMPARE(Dialogs::shown(), QStringList{refusal});
                QVERIFY(w.menny->hasFocus());
                QCOMPARE(w.menny->Value(), value);
                // Corrected and left, then negative again without leaving the field: the
                // save's own check refuses it.
                w.menny->selectAll();
                QTest::keyClicks(w.menny, QStringLiteral("1"));
                w.ELOIR_ID->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                QCOMPARE(Dialogs::shown(), QStringList{refusal});
                Dialogs::clearShown();
                w.menny->SetValue(value);
            }
        } else {
            w.FELOSZTAS->setKeyValue(0);
        }
        QCOMPARE(Dialogs::shown(), QStringList());
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown(), refused ? QStringList{refusal} : QStringList());
        QCOMPARE(w.mode(), refused ? int(RegisterEditor::NewRow) : 0);
        const QString rule =
            QStringLiteral("select EGYSEGAR, ME, MENNYISEG, OSSZEG from ALB_ELOIR where ID <> 5");
        QCOMPARE(rows(rule), refused ? QStringList() : QStringList{stored});
        if (refused) {
            AlbEloir::Rule r;
            r.albId = 11;
            r.lakoId = 101;
            r.thazId = 1;
            r.eloirId = 401;
            r.osszeg = 100;
            r.tol = QDate(2009, 1, 1);
            r.ig = QDate(2009, 12, 31);
            r.mennyiseg = value;
            QCOMPARE(refusedText([&] { AlbEloir::save(r); }), refusal.mid(6));
            QCOMPARE(rows(rule), QStringList());
        }
    }

    void endedManagementLocks()
    {
        Session::conn().exec(QStringLiteral("update THAZ set KEZELES_VEGE = '2009.01.31'"));
        TFrmAlbEloir w;
        w.AlbId = 11;
        w.LakoId = 101;
        w.show();
        QVERIFY(!w.newBtn->isEnabled());
        QVERIFY(!w.edit->isEnabled());
        QVERIFY(!w.del->isEnabled());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstAlbEloirWindow)
#include "tst_albeloirwindow.moc"
