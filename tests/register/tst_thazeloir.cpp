// The condominium charge rules window: the list, adding, changing and deleting a rule.
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/frmmain.h"
#include "core/thazmanagement.h"
#include "core/workdate.h"
#include "register/frmthazeloir.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/clerkinput.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace regrows;

namespace {

// Condominium 1 with a unit with a garage and one without; two legal titles.
struct RulesFixture : Fixture
{
    // Builds condominium 1 with unit 11 (52.5 m², one garage) and unit 12 (40 m², no garage), an
    // owner linked to each, and three legal titles. kezelesVege goes to the condominium as its end
    // of management, and the default empty QVariant leaves it managed.
    explicit RulesFixture(const QVariant& kezelesVege = {})
    {
        thaz(1, QStringLiteral("Első ház"), kezelesVege);
        unit(11, 1, QStringLiteral("A1"));
        unit(12, 1, QStringLiteral("A2"));
        unitSet(11, QStringLiteral("M2"), 52.5);
        unitSet(11, QStringLiteral("GARAZSDB"), 1);
        unitSet(12, QStringLiteral("M2"), 40);
        person(1, QStringLiteral("KISS ANNA"));
        person(2, QStringLiteral("NAGY BÉLA"));
        link(111, 1, 11, 1, QStringLiteral("KISS ANNA"));
        link(121, 1, 12, 2, QStringLiteral("NAGY BÉLA"));
        jogcim(901, QStringLiteral("KK"), QStringLiteral("Közös költség"));
        jogcim(902, QStringLiteral("GA"), QStringLiteral("Garázs díj"));
        jogcim(903, QStringLiteral("BV"), QStringLiteral("Bevétel"), 4); // not a charge
        // The window reads these globals. With AktEv 2026 a new rule is offered from 2026.01.01 to
        // 2026.12.31, and rules that ended before 2026 are hidden.
        AktThazId = 1;
        AktEv = 2026;
        // Today decides whether a rule is in force. In deletingAsksTwice a rule from 2026.01.01 is
        // in force on 2026.05.10, while one from 2026.06.01 is still to come.
        WorkDate::setToday(QDate(2026, 5, 10));
    }
    ~RulesFixture()
    {
        // The current condominium, year and today are shared by every test. Resetting them keeps
        // one test's setup out of the next.
        AktThazId = 0;
        AktEv = 0;
        WorkDate::setToday({});
    }
};

// Writes a rule straight into THAZ_ELOIR for condominium 1 with basis 3, base unit 1 and price 100
// fixed. Only the title, target, dates and priority vary, and the window takes no part in it.
void rule(int id, int eloir, int kiknek, QDate tol, QDate ig, int priority)
{
    exec(QStringLiteral("insert into THAZ_ELOIR (ID, THAZ_ID, ELOIR_ID, FELOSZTAS, ALAPEGYS, "
                        "EGYSEGAR, KIKNEK, PRIORITY, TOL, IG) values (?, 1, ?, 3, 1, 100, ?, "
                        "?, ?, ?)"),
         {id, eloir, kiknek, priority, tol, ig});
}

// Reads every unit charge as "unit:title:amount", sorted by unit and then id so the list compares
// as it stands. The amount passes through QString::arg(double), so 1000 reads "1000" and not
// "1000.00".
QStringList unitRows()
{
    QStringList out;
    const RowSet r = Session::conn().select(QStringLiteral(
        "select ALB_ID, ELOIR_ID, OSSZEG from ALB_ELOIR order by ALB_ID, ID"));
    for (int i = 0; i < r.size(); ++i)
        out << QStringLiteral("%1:%2:%3")
                   .arg(r.value(i, QStringLiteral("ALB_ID")).toInt())
                   .arg(r.value(i, QStringLiteral("ELOIR_ID")).toInt())
                   .arg(r.value(i, QStringLiteral("OSSZEG")).toDouble());
    return out;
}

// Fills the editor as a clerk would. A negative kiknek1 leaves the secondary target empty.
void typeRule(TFrmTHazEloir& w, int eloir, int felosztas, double price, int kiknek,
              int kiknek1 = -1)
{
    w.ELOIR_ID->setKeyValue(eloir);
    w.FELOSZTAS->setKeyValue(felosztas);
    // FELOSZTASExit stands for leaving the basis field. In addingARuleDistributesIt, Label9
    // changes across this call from "Ft/hó/..." to "Ft/hó/Négyzetméter arányában" for basis 0.
    w.FELOSZTASExit();
    w.egysegar->SetValue(price);
    w.KIKNEK_ID->setKeyValue(kiknek);
    w.kiknek_Id1->setKeyValue(kiknek1 < 0 ? QVariant() : QVariant(kiknek1));
}

} // namespace

class TstTHazEloir : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Dialogs records each message shown. Clearing it before every test lets each test compare
    // only its own dialogs.
    void init() { Dialogs::clearShown(); }

    // At year 2026, rule 1, which ended in 2025, is left out, while rule 3, which starts in 2027,
    // stays in the list. CheckBox1 lists every rule, with rule 1 first.
    void theYearsRulesOrAll()
    {
        RulesFixture f;
        rule(1, 901, 0, QDate(2024, 1, 1), QDate(2025, 12, 31), 1); // ended before the year
        rule(2, 901, 0, QDate(2025, 1, 1), QDate(2026, 6, 30), 2);
        rule(3, 902, 3, QDate(2027, 1, 1), QDate(2027, 12, 31), 3);
        f.start();
        TFrmTHazEloir w;
        // Row 0 is rule 2, shown by code and name. Row 1 is rule 3, whose target 3 reads as the
        // units with a garage.
        QCOMPARE(w.Tbl->rowCount(), 2);
        QCOMPARE(w.Tbl->value(0, QStringLiteral("ELOIR_NEV")).toString(),
                 QStringLiteral("KK - Közös költség"));
        QCOMPARE(w.Tbl->value(1, QStringLiteral("KIKNEK_NEV")).toString(),
                 QStringLiteral("Garázzsal rendelkező albetétek"));
        w.CheckBox1->click();
        QCOMPARE(w.Tbl->rowCount(), 3);
        QCOMPARE(w.Tbl->value(0, QStringLiteral("ID")).toInt(), 1);
        // Only legal titles of charges are offered.
        QCOMPARE(w.ELOIR_ID->count(), 2);
    }

    // A unit price of 123.45 on the square-metre basis (0) for target 3 reaches only unit 11, the
    // one with a garage. The worked amount is 123.45 × 52.5 = 6481.125, which is listed as 6481.
    void addingARuleDistributesIt()
    {
        RulesFixture f;
        f.start();
        TFrmTHazEloir w;
        showActive(w);
        // Mode 0 browses with the editor group closed. "new" switches to mode 1, opens the editor
        // and locks Panel1, and a successful OK returns to mode 0.
        QVERIFY(!w.GroupBox2->isEnabled());
        w.newBtn->click();
        QCOMPARE(w.mode(), 1);
        QVERIFY(w.GroupBox2->isEnabled());
        QVERIFY(!w.Panel1->isEnabled());
        QCOMPARE(w.Datumtol->value(), QDate(2026, 1, 1));
        QCOMPARE(w.Datumig->value(), QDate(2026, 12, 31));
        QCOMPARE(w.Label9->text(), QStringLiteral("Ft/hó/..."));
        typeRule(w, 902, 0, 123.45, 3, 3);
        QCOMPARE(w.Label9->text(), QStringLiteral("Ft/hó/Négyzetméter arányában"));
        w.OKbtn->click();
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.mode(), 0);
        QVERIFY(w.Panel1->isEnabled());
        QCOMPARE(w.Tbl->rowCount(), 1);
        // The condominium's first rule gets priority 1.
        QCOMPARE(w.Tbl->value(QStringLiteral("PRIORITY")).toInt(), 1);
        // The same secondary target as the primary is none.
        QVERIFY(w.Tbl->value(QStringLiteral("KIKNEK1")).isNull());
        QCOMPARE(unitRows(), QStringList({"11:902:6481"}));
    }

    void incompleteInputStaysForAnotherTry()
    {
        RulesFixture f;
        f.start();
        TFrmTHazEloir w;
        showActive(w);
        w.newBtn->click();
        typeRule(w, 901, 0, 0, 0);
        // Basis 0 with a price of 0 is refused: a warning appears, mode 1 and every typed value
        // stay, and nothing is written.
        w.OKbtn->click();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("warning: A megadott adatok hiányosak, vagy nem megfelelő "
                                "formátumúak!"));
        QCOMPARE(w.mode(), 1);
        QCOMPARE(w.ELOIR_ID->keyValue().toInt(), 901);
        QCOMPARE(count(QStringLiteral("select count(*) from THAZ_ELOIR")), 0);
        // A unit price of 0 goes with basis 5.
        w.FELOSZTAS->setKeyValue(5);
        w.OKbtn->click();
        QCOMPARE(w.mode(), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from THAZ_ELOIR")), 1);
    }

    // Target 0 on basis 3 gives each unit the price itself, 1000 for both the 52.5 m² and the 40
    // m² unit. Editing (mode 2) locks both targets, and a new title and price rewrite the same two
    // unit rows.
    void changingARuleKeepsItsTargets()
    {
        RulesFixture f;
        f.start();
        TFrmTHazEloir w;
        showActive(w);
        w.newBtn->click();
        typeRule(w, 901, 3, 1000, 0);
        w.OKbtn->click();
        QCOMPARE(unitRows(), QStringList({"11:901:1000", "12:901:1000"}));
        w.edit->click();
        QCOMPARE(w.mode(), 2);
        QVERIFY(!w.KIKNEK_ID->isEnabled());
        QVERIFY(!w.kiknek_Id1->isEnabled());
        w.ELOIR_ID->setKeyValue(902);
        w.egysegar->SetValue(1500);
        w.OKbtn->click();
        QCOMPARE(w.mode(), 0);
        QCOMPARE(unitRows(), QStringList({"11:902:1500", "12:902:1500"}));
        QCOMPARE(w.Tbl->value(QStringLiteral("ELOIR_NEV")).toString(),
                 QStringLiteral("GA - Garázs díj"));
    }

    void deletingAsksTwice_data()
    {
        QTest::addColumn<QDate>("tol");
        QTest::addColumn<bool>("secondYes");
        QTest::addColumn<QString>("firstQuestion");
        const QString plain = QStringLiteral("Biztosan törölni akarja a kijelölt rekordot?");
        // Today is 2026.05.10. A rule from 2026.01.01 is in force, so the first question puts the
        // warning before the plain text; one from 2026.06.01 gets the plain text only.
        QTest::newRow("valid today, both yes")
            << QDate(2026, 1, 1) << true
            << QStringLiteral("question: FIGYELEM: A törölni kívánt előírás jelenleg is "
                              "érvényes, elképzelhető, hogy már ki lett terhelve!\n")
                   + plain;
        QTest::newRow("future, second no")
            << QDate(2026, 6, 1) << false << QStringLiteral("question: ") + plain;
    }
    void deletingAsksTwice()
    {
        QFETCH(QDate, tol);
        QFETCH(bool, secondYes);
        QFETCH(QString, firstQuestion);
        RulesFixture f;
        f.start();
        TFrmTHazEloir w;
        showActive(w);
        w.newBtn->click();
        typeRule(w, 901, 3, 1000, 0);
        w.Datumtol->setValue(tol);
        w.OKbtn->click();
        // Only the deletion's dialogs are counted. The answers are taken in the order pushed: the
        // first question gets yes, and the second gets the row's answer.
        Dialogs::clearShown();
        Dialogs::pushAnswer(true);
        Dialogs::pushAnswer(secondYes);
        w.del->click();
        const QStringList shown = Dialogs::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0), firstQuestion);
        QCOMPARE(shown.at(1), QStringLiteral("question: FIGYELEM!!!\naz albetét előírások "
                                             "közül is törlődik! mégis akarja törölni!"));
        // Answering no to the second question keeps the rule and both unit rows it made, since
        // target 0 reached units 11 and 12.
        const int left = secondYes ? 0 : 1;
        QCOMPARE(count(QStringLiteral("select count(*) from THAZ_ELOIR")), left);
        QCOMPARE(count(QStringLiteral("select count(*) from ALB_ELOIR")), left * 2);
        QCOMPARE(w.Tbl->rowCount(), left);
    }

    // Only a real end date ends the management: an empty one, stored as the day number 0 or
    // left null, lets rules be added. The lists of managed and closed condominiums agree.
    void managementEndsOnlyWithARealDate_data()
    {
        QTest::addColumn<QVariant>("end");
        QTest::addColumn<bool>("ended");
        QTest::newRow("null") << QVariant() << false;
        QTest::newRow("empty date") << QVariant(QDate(1899, 12, 30)) << false;
        QTest::newRow("past date") << QVariant(QDate(2025, 12, 31)) << true;
        QTest::newRow("future date") << QVariant(QDate(2027, 6, 30)) << true;
    }
    void managementEndsOnlyWithARealDate()
    {
        QFETCH(QVariant, end);
        QFETCH(bool, ended);
        RulesFixture f(end);
        f.start();
        QCOMPARE(ThazManagement::isEnded(end), ended);
        // The integer form reads condominium 1's stored end, which the fixture set to the same
        // value, so both forms must agree.
        QCOMPARE(ThazManagement::isEnded(1), ended);
        const QString sql = QStringLiteral("select count(*) from THAZ_VIEW where ID = 1 and ");
        // Both conditions are SQL text appended after "and". For each end value exactly one of
        // them matches condominium 1.
        QCOMPARE(count(sql + ThazManagement::managedCondition()), ended ? 0 : 1);
        QCOMPARE(count(sql + ThazManagement::endedCondition()), ended ? 1 : 0);
        TFrmTHazEloir w;
        showActive(w);
        // An end date in 2027 counts as ended just as a past one does, so no new rule can be
        // started.
        QCOMPARE(w.newBtn->isEnabled(), !ended);
    }

    // The wheel where the pointer is: while browsing, a turn over the rules' grid moves it one
    // row; with the focus in "Megképzés alapja" a turn over its label, the unit price's label
    // or the grid leaves the choice as it was, and "Elfogad" stores it.
    void theWheelMovesTheGridAndLeavesTheTarget()
    {
        RulesFixture f;
        rule(1, 901, 0, QDate(2026, 1, 1), QDate(2026, 12, 31), 1);
        rule(2, 902, 3, QDate(2026, 1, 1), QDate(2026, 12, 31), 2);
        f.start();
        WheelToArrows toArrows;
        qApp->installEventFilter(&toArrows);
        TFrmTHazEloir w;
        showActive(w);
        QCOMPARE(w.Tbl->currentRow(), 0);
        // A turn of -1 over the grid moves the current row from 0 to 1, and +1 moves it back.
        clerk::turnWheel(w.Grid, -1);
        QCOMPARE(w.Tbl->currentRow(), 1);
        clerk::turnWheel(w.Grid, 1);
        QCOMPARE(w.Tbl->currentRow(), 0);

        clerk::click(w.newBtn);
        QCOMPARE(w.mode(), 1);
        w.ELOIR_ID->setKeyValue(901);
        w.FELOSZTAS->setKeyValue(3);
        w.KIKNEK_ID->setKeyValue(0);
        w.egysegar->setFocus();
        // Typing the price followed by Tab moves the focus on to the target combo, which the
        // following turns must leave alone.
        clerk::typeKeys(QStringLiteral("1000\t"));
        QVERIFY(w.KIKNEK_ID->hasFocus());
        QLabel* label = nullptr;
        // The basis label is located by its text.
        for (QLabel* l : w.GroupBox2->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Megképzés alapja*,"))
                label = l;
        QVERIFY(label);
        clerk::turnWheel(label, -1);
        clerk::turnWheel(w.Label9, -1);
        clerk::turnWheel(w.Grid, -1);
        QVERIFY(w.KIKNEK_ID->hasFocus());
        QCOMPARE(w.KIKNEK_ID->keyValue().toInt(), 0);
        clerk::click(w.OKbtn);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.mode(), 0);
        // The query returns the new rule's target with null turned into -1, so 0 here means target
        // 0 was stored as chosen.
        QCOMPARE(count(QStringLiteral("select coalesce(KIKNEK, -1) from THAZ_ELOIR where ID > 2")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from THAZ_ELOIR")), 3);
    }

    void endedManagementOnlyBrowses()
    {
        // Management ended on 2025.12.31, before the work date. The buttons are off, and the
        // grid's Insert, Return and Delete keys change no mode, show no dialog and delete nothing.
        RulesFixture f(QDate(2025, 12, 31));
        rule(1, 901, 0, QDate(2026, 1, 1), QDate(2026, 12, 31), 1);
        f.start();
        TFrmTHazEloir w;
        showActive(w);
        QVERIFY(!w.newBtn->isEnabled());
        QVERIFY(!w.edit->isEnabled());
        QVERIFY(!w.del->isEnabled());
        w.Grid->setFocus();
        QTest::keyClick(w.Grid, Qt::Key_Insert);
        QTest::keyClick(w.Grid, Qt::Key_Return);
        QTest::keyClick(w.Grid, Qt::Key_Delete);
        QCOMPARE(w.mode(), 0);
        QVERIFY(Dialogs::shown().isEmpty());
        QCOMPARE(count(QStringLiteral("select count(*) from THAZ_ELOIR")), 1);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstTHazEloir)
#include "tst_thazeloir.moc"
