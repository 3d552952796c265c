/*
 * Each test gets a fresh database from init(): two condominiums with their units, then the persons
 * and relationships of kFixture, with condominium 1 as the current one; cleanup() drops it and
 * clears AktThazId. Rule tests call Lako and JogVeg directly and read back the rows they write.
 * Window tests drive TFrmLako, TFrmLakokList and TFrmJogEnd through their handlers, queuing
 * answers with Dialogs::pushAnswer before the call that asks. Dialogs::shown() collects each
 * message as "kind: text", so the expected errors and questions are compared whole.
 */
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "register/frmjogend.h"
#include "register/frmlako.h"
#include "register/frmlakoklist.h"
#include "register/lakodata.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The person record, the displayed-person question, the end of a relationship and the
// recorded-person picker, through their rules and their windows.
namespace
{

// Condominium 1 (units 10, 11) and 2 (unit 20). Kovács Anna (900) is the displayed active
// person of unit 10 and a person of unit 20; Szabó Béla (901) lives in unit 11.
const char* const kFixture[] = {
    "INSERT INTO LAKOK (ID, NEV, TELSZAM, LEVIRSZ, LEVVAROS, LEVCIM) VALUES (900, 'Kovács Anna', "
    "'06-1-111', '1111', 'Budapest', 'Fő utca 12')",
    "INSERT INTO LAKOK (ID, NEV) VALUES (901, 'Szabó Béla')",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, TULAJ, DIJFIZETO, "
    "MEGJELENITENDO, AKTIV, JOGSTART) VALUES (9001, 1, 10, 900, 'Kovács Anna', 1, 1, 1, 1, "
    "'2020.01.01')",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, TULAJ, DIJFIZETO, "
    "MEGJELENITENDO, AKTIV) VALUES (9002, 1, 11, 901, 'Szabó Béla', 1, 1, 1, 1)",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, TULAJ, DIJFIZETO, "
    "MEGJELENITENDO, AKTIV) VALUES (9003, 2, 20, 900, 'Kovács Anna', 1, 1, 1, 1)",
};

// A new person of unit 10 named "Új Lakó"; passing true asks for the displayed flag, which is what
// makes settleDisplayed look for another displayed person of the unit.
Lako::Record newcomer(bool displayed)
{
    Lako::Record r = Lako::fresh(10);
    r.nev = QStringLiteral("Új Lakó");
    r.megjelenitendo = displayed;
    return r;
}

// The field of every row of the dataset as text, in row order, so the picker's list can be
// compared name by name.
QStringList fieldValues(const Dataset* ds, const char* field)
{
    QStringList out;
    for (int i = 0; i < ds->rowCount(); ++i)
        out << ds->value(i, QLatin1String(field)).toString();
    return out;
}

// Unit 10's relationships as "name|displayed|unit name", ordered by name, so Kovács Anna comes
// first; the unit name shows whether a swap of the displayed person also renamed the unit.
QStringList unit10()
{
    return rows("select k.NEV, k.MEGJELENITENDO, a.NEV from ALB_LAKO_KAPCS k "
                "join ALBETETEK a on a.ID = k.ALB_ID where k.ALB_ID = 10 order by k.NEV");
}

} // namespace

class TstPersons : public QObject
{
    Q_OBJECT

    std::optional<TestDb> m_db;

private Q_SLOTS:
    // The fixed day is the default JogStart of a new person and the default Jogend of the end
    // dialog, as both tests expect 2021-05-10.
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2021, 5, 10));
    }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    void init()
    {
        // A new TestDb for every test, so rows written by one test never reach the next.
        m_db.emplace();
        insertAll({
            Condo(1, "Teszt ház")
                .kod("T1")
                .address("1111", "Budapest", "Fő utca", "12")
                .unit(Unit(10).hsz("12").nev("Kovács Anna").lako(900))
                .unit(Unit(11).hsz("12").nev("Szabó Béla").lako(901)),
            Condo(2, "Másik ház")
                .kod("T2")
                .address("2000", "Szentendre", "Őr utca", "3")
                .unit(Unit(20).hsz("3").nev("Kovács Anna").lako(900)),
        });
        runFixture(kFixture);
        // Condominium 1 is current; pickerLists relies on this and switches to 2 itself.
        AktThazId = 1;
        // Messages from building the database are dropped, so each test sees only its own.
        Dialogs::clearShown();
    }
    void cleanup()
    {
        m_db.reset();
        AktThazId = 0;
    }

    // Ticking "displayed" for a second person of a unit whose displayed person is active:
    // refused while that person has activity, asked otherwise.
    void displayedQuestion_data()
    {
        // Each row gives SQL run first (empty for none), the answer queued for a question, the
        // messages expected and the unit 10 rows expected after saving.
        QTest::addColumn<QString>("activity");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("saved");
        const QString refused =
            QStringLiteral("error: Már van megjelenítendőnek jelölt lakó ebben az albetétben!\n"
                           "vele kapcsolatos forgalom is szerepel már a nyilvántartásban!\n"
                           "Ezért nem cserléhető le!\n"
                           "előbb törölje a forgalmát, vagy szüntesse meg a jogviszonyát!");
        const QString question = QStringLiteral(
            "question: Már van megjelenítendőnek jelölt lakó ebben az albetétben! Szeretné "
            "lecserélni erre a lakóra?");
        // Nothing swapped: Anna stays displayed, the unit keeps her name, and the newcomer is
        // saved with the flag off.
        const QStringList kept = {"Kovács Anna|1|Kovács Anna", "Új Lakó|0|Kovács Anna"};
        // A ledger line of Anna in unit 10 is activity, so the swap is refused even though the
        // queued answer is yes.
        QTest::newRow("ledger line: saved undisplayed")
            << "INSERT INTO KARTON (ID, THAZID, NJ, ALBID, LAKOID, TFT) VALUES "
               "(1, 1, 'L', 10, 900, 100)"
            << true << QStringList{refused} << kept;
        QTest::newRow("meter: saved undisplayed")
            << "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID) VALUES (1, 1, 10, 900)" << true
            << QStringList{refused} << kept;
        // Confirmed swap: Anna loses the flag, the newcomer gets it and the unit takes the
        // newcomer's name.
        QTest::newRow("no activity, swap confirmed")
            << QString() << true << QStringList{question}
            << QStringList{"Kovács Anna|0|Új Lakó", "Új Lakó|1|Új Lakó"};
        QTest::newRow("no activity, swap declined")
            << QString() << false << QStringList{question} << kept;
    }
    void displayedQuestion()
    {
        QFETCH(QString, activity);
        QFETCH(bool, answer);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, saved);
        if (!activity.isEmpty())
            execAll({activity});
        // Queued before settleDisplayed because the question is asked inside it; when the swap is
        // refused the answer is never read.
        Dialogs::pushAnswer(answer);
        Lako::Record r = newcomer(true);
        // The decision comes back separate from the record and Lako::save applies both.
        const Lako::Displayed d = Lako::settleDisplayed(nullptr, r);
        QCOMPARE(Dialogs::shown(), shown);
        Lako::save(r, d);
        QCOMPARE(unit10(), saved);
    }

    // The displayed person of another unit or an ended one asks nothing.
    void noQuestionWithoutAnActiveDisplayedOther()
    {
        // Anna's relationship ended, so unit 10 has no active displayed person; Szabó Béla is
        // displayed but in unit 11.
        execAll({"UPDATE ALB_LAKO_KAPCS SET AKTIV = 0 WHERE ID = 9001"});
        Lako::Record r = newcomer(true);
        const Lako::Displayed d = Lako::settleDisplayed(nullptr, r);
        QCOMPARE(Dialogs::shown(), QStringList());
        QVERIFY(d.on);
        QCOMPARE(d.nemAktivId, 0);
        // Editing the displayed person itself asks nothing either.
        execAll({"UPDATE ALB_LAKO_KAPCS SET AKTIV = 1 WHERE ID = 9001"});
        // Anna's own relationship is the displayed one, so settling it finds no other person to
        // replace.
        Lako::Record anna = Lako::load(9001);
        QCOMPARE(Lako::settleDisplayed(nullptr, anna).on, true);
        QCOMPARE(Dialogs::shown(), QStringList());
    }

    // A name with an apostrophe reaches every unit and relationship of the person, in every
    // condominium.
    void nameCopy()
    {
        // The apostrophe checks quoting; person 900 is in unit 10 of condominium 1 and unit 20 of
        // condominium 2, and both units and relationships change while Szabó Béla's rows stay.
        Lako::copyName(900, QStringLiteral("O'Brien Kovács Anna"));
        QCOMPARE(
            rows("select ID, NEV from ALBETETEK order by ID"),
            (QStringList{"10|O'Brien Kovács Anna", "11|Szabó Béla", "20|O'Brien Kovács Anna"}));
        QCOMPARE(rows("select ID, NEV from ALB_LAKO_KAPCS order by ID"),
                 (QStringList{"9001|O'Brien Kovács Anna", "9002|Szabó Béla",
                              "9003|O'Brien Kovács Anna"}));
    }

    // Worked from the rows below, to the end of 2021-03-31: from 2021-01-01 it is 1200 − 500 =
    // 700; with no start the 2020 line adds 1000, giving 1700; from 2021-04-01 no line falls
    // before the end, giving 0.
    void balance_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<double>("expected");
        QTest::newRow("from the start") << QDate(2021, 1, 1) << 700.0;
        QTest::newRow("no start: every line up to the end") << QDate() << 1700.0;
        QTest::newRow("no line in the period") << QDate(2021, 4, 1) << 0.0;
    }
    void balance()
    {
        QFETCH(QDate, start);
        QFETCH(double, expected);
        execAll({"INSERT INTO KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, TFT, KFT) "
                 "VALUES (1, 1, 'N', '2020.12.31', 10, 900, 1000, 0)",
                 "INSERT INTO KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, TFT) "
                 "VALUES (2, 1, 'L', '2021.01.05', 10, 900, 1200)",
                 "INSERT INTO KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, KFT) "
                 "VALUES (3, 1, 'B', '2021.02.10', 10, 900, 500)",
                 "INSERT INTO KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, TFT) "
                 "VALUES (4, 1, 'L', '2021.04.05', 10, 900, 9999)",
                 "INSERT INTO KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, TFT) "
                 "VALUES (5, 1, 'L', '2021.01.05', 11, 900, 3333)"});
        QCOMPARE(JogVeg::balance(10, 900, start, QDate(2021, 3, 31)), expected);
    }

    // A new person through the window: the checks keep it open, the saved person is the
    // unit's second one.
    void addThroughTheWindow()
    {
        TFrmLako w;
        w.AlbId = 10;
        // A new person of unit 10: the mailing fields start from condominium 1's address and the
        // person is marked new.
        w.fill(true);
        QCOMPARE(w.windowTitle(), QStringLiteral("Új lakó felvitele az albetéthez"));
        QCOMPARE(w.lirsz->text(), QStringLiteral("1111"));
        QCOMPARE(w.LakoLEVVAROS->text(), QStringLiteral("Budapest"));
        QCOMPARE(w.JogStart->value(), QDate(2021, 5, 10));
        QVERIFY(w.UjLako->isChecked());
        QVERIFY(w.LakoLAKO->isChecked() && !w.LakoTULAJ->isChecked());
        w.show();
        // An empty name is refused and the window stays open unsaved.
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown(), QStringList{"error: A lakó/bérlő név megadása kötelező"});
        QVERIFY(w.isVisible());
        QVERIFY(!w.Saved);
        w.LakoNEV->setText(QStringLiteral("Új Lakó"));
        // With no relationship ticked, OK asks for the ownership kind; ticking renter lets it
        // save.
        w.LakoLAKO->setChecked(false);
        Dialogs::clearShown();
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown(),
                 QStringList{"error: Tulajdoni jogviszony meghatározása kötelező"});
        w.LakoBERLO->setChecked(true);
        w.Adoszam->setText(QStringLiteral("12345678-1-42"));
        w.OKbtnClick();
        QVERIFY(w.Saved);
        QVERIFY(!w.isVisible());
        // The tax number is stored as digits only, the start is the fixed day, and the flag stays
        // off.
        QCOMPARE(rows(QStringLiteral("select k.NEV, k.BERLO, k.MEGJELENITENDO, l.ADOSZAM, "
                                     "k.JOGSTART from ALB_LAKO_KAPCS k join LAKOK l on "
                                     "l.ID = k.LAKO_ID where k.ID = %1")
                          .arg(w.AlkId)),
                 QStringList{"Új Lakó|1|0|12345678142|2021.05.10"});
    }

    // Leaving the empty name refuses and takes the focus back; moving to "Mégsem" does not.
    void leavingTheName()
    {
        TFrmLako w;
        w.AlbId = 10;
        w.fill(true);
        showActive(w);
        w.LakoNEV->setFocus(Qt::TabFocusReason);
        settle();
        // Moving from the empty name to "Mégsem" shows nothing.
        w.Cancelbtn->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(Dialogs::shown(), QStringList());
        w.LakoNEV->setFocus(Qt::TabFocusReason);
        settle();
        // Moving to another field shows the name error and puts the focus back on the name.
        w.lirsz->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(Dialogs::shown(), QStringList{"error: A lakó/bérlő név megadása kötelező"});
        QCOMPARE(QApplication::focusWidget(), w.LakoNEV);
    }

    // Picking a recorded person ties the person, read-only; cancelling the picker gives a
    // new person again. Enter chooses in the picker.
    void recordedPersonPicked()
    {
        TFrmLako w;
        w.AlbId = 10;
        w.fill(true);
        // Set up before sb1Click because the picker runs inside it; condominium 1 has two
        // relationships, and Enter on the grid chooses Szabó Béla.
        whenShown<TFrmLakokList>([](TFrmLakokList& p) {
            QCOMPARE(p.TblLakokList->rowCount(), 2);
            p.TblLakokList->locate(QStringLiteral("ID"), 901);
            QTest::keyClick(p.MTDBGrid1, Qt::Key_Return);
        });
        w.sb1Click();
        QCOMPARE(w.LakoId, 901);
        QCOMPARE(w.LakoNEV->text(), QStringLiteral("Szabó Béla"));
        QVERIFY(w.LakoNEV->isReadOnly());
        QVERIFY(!w.UjLako->isChecked());

        // Cancelling the picker undoes the earlier choice and makes the person new again.
        whenShown<TFrmLakokList>([](TFrmLakokList& p) { p.SpeedButton1Click(); });
        w.sb1Click();
        QCOMPARE(w.LakoId, 0);
        QCOMPARE(w.LakoNEV->text(), QString());
        QVERIFY(!w.LakoNEV->isReadOnly());
        QVERIFY(w.UjLako->isChecked());
    }

    // The picker lists the condominium's persons by relationship, all persons when asked.
    void pickerLists()
    {
        // A second relationship of Anna in unit 11, so the list, one row per relationship, names
        // her twice.
        execAll({"INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, AKTIV) "
                 "VALUES (9004, 1, 11, 900, 'Kovács Anna', 1)"});
        TFrmLakokList p;
        QCOMPARE(fieldValues(p.TblLakokList, "NEV"),
                 (QStringList{"Kovács Anna", "Kovács Anna", "Szabó Béla"}));
        QCOMPARE(p.Nev->text(), QStringLiteral("Kovács Anna"));
        // Ticked, the list shows the persons themselves, two in all.
        p.CheckBox1->setChecked(true);
        p.CheckBox1Click();
        QCOMPARE(p.TblLakokList->rowCount(), 2);
        // Back to relationships of condominium 2, whose only one is Anna's in unit 20.
        AktThazId = 2;
        p.CheckBox1->setChecked(false);
        p.CheckBox1Click();
        QCOMPARE(p.TblLakokList->rowCount(), 1);
        QCOMPARE(p.TblLakokList->currentRow(), 0);
    }

    // End through the dialog with the proposed balance, then change and restore.
    void endDialog()
    {
        // Anna's charge of 1200 falls between her start of 2020-01-01 and the end day chosen
        // below, so it becomes the proposed balance.
        execAll({"INSERT INTO KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, TFT) "
                 "VALUES (2, 1, 'L', '2021.01.05', 10, 900, 1200)"});
        TFrmJogEnd d;
        d.AlbId = 10;
        d.LakoId = 900;
        d.AlkId = 9001;
        d.JogStart = QDate(2020, 1, 1);
        QCOMPARE(d.Jogend->value(), QDate(2021, 5, 10));
        d.Jogend->setValue(QDate(2021, 3, 31));
        // Leaving the end date recomputes the balance for that day.
        d.JogendExit();
        QCOMPARE(d.egal->Value(), 1200.0);
        d.egal->SetValue(1000);
        d.ok->setPlainText(QStringLiteral("Eladta"));
        d.OKbtnClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(rows("select JOGEND, EGAL, OK, ALKID from JOGVEG"),
                 QStringList{"2021.03.31|1000|Eladta|9001"});
        // Ending the relationship switches it off.
        QCOMPARE(rows("select AKTIV from ALB_LAKO_KAPCS where ID = 9001"), QStringList{"0"});

        const JogVeg::EndRecord e = JogVeg::ofRelationship(9001);
        QVERIFY(e.id > 0);
        TFrmJogEnd r;
        // The change form shows "Módosít" on OK; JogvegId picks the end record to restore.
        r.setChangeForm();
        QCOMPARE(r.OKbtn->text(), QStringLiteral("Módosít"));
        r.JogvegId = e.id;
        // Restoring asks first; the yes deletes the end record and switches the relationship back
        // on.
        Dialogs::pushAnswer(true);
        r.RestorebtnClick();
        QCOMPARE(r.result(), int(QDialog::Accepted));
        QCOMPARE(rows("select count(*) from JOGVEG"), QStringList{"0"});
        QCOMPARE(rows("select AKTIV from ALB_LAKO_KAPCS where ID = 9001"), QStringList{"1"});
        Dialogs::clearShown();
        Dialogs::pushAnswer(true);
        r.RestorebtnClick(); // gone already: nothing, no error
        QCOMPARE(Dialogs::shown(),
                 QStringList{"question: Biztosan vissza akarja állítani a lakó jogviszonyát?"});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstPersons)
#include "tst_persons.moc"
