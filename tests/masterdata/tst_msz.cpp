// Work numbers of a condominium and the partner activities.
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "masterdata/frmmsz.h"
#include "masterdata/frmtev.h"
#include "tests/masterdata/testsql.h"
#include "tests/masterdata/windowtest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using TestSql::count;
using TestSql::exec;

namespace {

// Inserts one MSZ row with an explicit key, passing every value as a bound parameter rather than
// putting it into the SQL text.
void addMsz(int id, int thaz, const QString& kod, const QString& nev)
{
    exec(QStringLiteral("insert into MSZ (ID, THAZID, KOD, NEV) values (?, ?, ?, ?)"),
         {id, thaz, kod, nev});
}

// Condominium 1 has M1, M10 and M2, condominium 2 has X1.
void someWorkNumbers()
{
    // Keys above the generator's: new work numbers take 1, 2...
    addMsz(101, 1, QStringLiteral("M1"), QStringLiteral("Tetőjavítás"));
    addMsz(102, 1, QStringLiteral("M10"), QStringLiteral("Festés"));
    addMsz(103, 1, QStringLiteral("M2"), QStringLiteral("Kerítés"));
    addMsz(104, 2, QStringLiteral("X1"), QStringLiteral("Lift"));
}

// Reads a field of the list's current row as text; the tests use it to see which record the window
// is positioned on after an action.
QString current(TCodeTableForm& w, const char* field)
{
    return w.list()->value(QString::fromLatin1(field)).toString();
}

} // namespace

class TstMsz : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Runs before each test function and each data row: it forgets the dialogs recorded so far and
    // resets AktThazId to 1, because several tests change it.
    void init()
    {
        Dialogs::clearShown();
        AktThazId = 1;
    }

    // With AktThazId 1 only M1, M10 and M2 belong to the list, so three rows are expected and X1
    // is left out; the first row is M1 and the last is M2, so the codes are ordered as text, with
    // M10 between M1 and M2.
    void onlyTheCondominiumsWorkNumbersAreListed()
    {
        Fixture f;
        someWorkNumbers();
        f.start();
        TFrmMSZ w;
        QCOMPARE(w.list()->rowCount(), 3);
        QCOMPARE(current(w, "KOD"), QStringLiteral("M1"));
        w.lastClick();
        QCOMPARE(current(w, "KOD"), QStringLiteral("M2"));
    }

    // A row gives the THAZ id, whether M1 is edited instead of adding a new row, the typed code
    // and name, and the expected refusal, where empty means the record is accepted; "m10" and
    // "FESTÉS" clash regardless of letter case, while X1 and M1 pass because only codes and names
    // under the same THAZID count.
    void duplicatesAreCountedWithinTheCondominium_data()
    {
        QTest::addColumn<int>("thaz");
        QTest::addColumn<bool>("changeM1");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("nev");
        QTest::addColumn<QString>("refusal");
        const QString kod = QStringLiteral("error: Van már ilyen munkaszám kód megadva!");
        const QString nev = QStringLiteral("error: Van már ilyen munkaszám megnevezés megadva!");
        QTest::newRow("code in lower case") << 1 << false << "m10" << "Új" << kod;
        QTest::newRow("name in upper case") << 1 << false << "M3" << "FESTÉS" << nev;
        QTest::newRow("another condominium's code") << 1 << false << "X1" << "Lift" << "";
        QTest::newRow("taken elsewhere, free here") << 2 << false << "M1" << "Tetőjavítás" << "";
        QTest::newRow("a row keeps its own") << 1 << true << "M1" << "Tetőjavítás" << "";
        QTest::newRow("a quote is only a character") << 1 << false << "M'1" << "O'Neil" << "";
        QTest::newRow("empty code")
            << 1 << false << " " << "Új" << "error: Azonosító megadása kötelező";
    }
    void duplicatesAreCountedWithinTheCondominium()
    {
        QFETCH(int, thaz);
        QFETCH(bool, changeM1);
        QFETCH(QString, kod);
        QFETCH(QString, nev);
        QFETCH(QString, refusal);
        Fixture f;
        someWorkNumbers();
        // AktThazId is set before f.start() so the window lists the rows of the chosen THAZ id
        // from the start.
        AktThazId = thaz;
        f.start();
        TFrmMSZ w;
        showActive(w);
        // Editing M1 first positions on it, so that the row's own code and name must not count as
        // duplicates of itself.
        if (changeM1) {
            QVERIFY(w.list()->locate(QStringLiteral("KOD"), QStringLiteral("M1")));
            w.editClick();
        } else {
            w.newClick();
        }
        w.kod->setText(kod);
        w.nev->setText(nev);
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        // Either exactly the expected refusal dialog was shown or none at all.
        QCOMPARE(Dialogs::shown(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        const int rows = count(QStringLiteral("select count(*) from MSZ where THAZID = ?"), {thaz});
        if (refusal.isEmpty()) {
            QCOMPARE(w.EditMode, 0);
            QCOMPARE(current(w, "KOD"), kod);
            // After acceptance the THAZ has its seeded rows, 3 for id 1 and 1 for id 2, plus one
            // if a row was added; for example M1 added under THAZ 2 gives 1 + 1 = 2, while editing
            // M1 keeps 3.
            QCOMPARE(rows, (thaz == 1 ? 3 : 1) + (changeM1 ? 0 : 1));
            QCOMPARE(count(QStringLiteral("select count(*) from MSZ where KOD = ? and NEV = ? "
                                          "and THAZID = ?"),
                           {kod, nev, thaz}),
                     1);
        } else {
            // The input stays for the user to mend.
            QCOMPARE(w.EditMode, 1);
            QCOMPARE(w.kod->text(), kod);
            QCOMPARE(w.nev->text(), nev);
            // Every refusing row uses THAZ 1 and adds a new row, so the count has to stay at the
            // three seeded rows.
            QCOMPARE(rows, 3);
        }
    }

    // The code holds a character outside Latin-1, and kodCheck is expected to refuse it with a
    // message other than the duplicate text; when the check cannot give a count, the code is
    // refused rather than let through.
    void aFailingCountRefusesTheCode()
    {
        Fixture f;
        someWorkNumbers();
        f.start();
        TFrmMSZ w;
        w.newClick();
        w.kod->setText(QStringLiteral("K\u65e5"));
        const QString refusal = w.kodCheck();
        QVERIFY(!refusal.isEmpty());
        QVERIFY(!refusal.startsWith(QStringLiteral("Van már")));
    }

    // Return on the code moves focus to the name, and Up from the still empty name goes back to
    // the code without any dialog; only leaving the name forward with Return checks it, shows the
    // required-name error and keeps focus on nev.
    void goingBackToTheCodeDoesNotCheckTheName()
    {
        Fixture f;
        someWorkNumbers();
        f.start();
        TFrmMSZ w;
        showActive(w);
        w.newClick();
        typeKeys(QStringLiteral("M7"), w.kod);
        QTest::keyClick(w.kod, Qt::Key_Return);
        settle();
        QCOMPARE(QApplication::focusWidget(), w.nev);
        QTest::keyClick(w.nev, Qt::Key_Up); // back to the code with an empty name
        settle();
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(QApplication::focusWidget(), w.kod);
        QTest::keyClick(w.kod, Qt::Key_Return);
        QTest::keyClick(w.nev, Qt::Key_Return); // on to Elfogad: now it is checked
        settle();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("error: Megnevezés megadása kötelező")});
        QCOMPARE(QApplication::focusWidget(), w.nev);
    }

    // A row gives the code to delete, whether a KARTON row refers to it, and the code the window
    // should show afterwards: after M1 it lands on M10, the code that begins with M1, and after
    // M2, which no other code begins with, it stays on the first row, M1.
    void deleteRefusesUsedNumbersAndFindsTheNextCode_data()
    {
        QTest::addColumn<QString>("victim");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QString>("landsOn");
        QTest::newRow("M1 beside M10") << "M1" << false << "M10";
        QTest::newRow("nothing begins so: stays on the first") << "M2" << false << "M1";
        QTest::newRow("used by a ledger row") << "M10" << true << "M10";
    }
    void deleteRefusesUsedNumbersAndFindsTheNextCode()
    {
        QFETCH(QString, victim);
        QFETCH(bool, used);
        QFETCH(QString, landsOn);
        Fixture f;
        someWorkNumbers();
        if (used)
            exec(QStringLiteral("insert into KARTON (ID, THAZID, MSZ) values (1, 1, 102)"));
        f.start();
        TFrmMSZ w;
        showActive(w);
        QVERIFY(w.list()->locate(QStringLiteral("KOD"), victim));
        // Queues a yes answer for the confirmation that delClick asks before deleting.
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(count(QStringLiteral("select count(*) from MSZ where KOD = ?"), {victim}),
                 used ? 1 : 0);
        if (used)
            QCOMPARE(Dialogs::lastShown(),
                     QStringLiteral("error: Nem törölhető a forgalmi adatok közt szerepel!"));
        QCOMPARE(current(w, "KOD"), landsOn);
        // Both the list's current row and the kod edit have to show the code the window landed on.
        QCOMPARE(w.kod->text(), landsOn);
    }

    // With THAZ 1 the last row is M2, key 103, which the picker returns on back; opened from the
    // menu SelectedId stays 0, and a picker over a THAZ without work numbers also returns 0.
    void asAPickerItReturnsTheChosenNumber_data()
    {
        QTest::addColumn<int>("thaz");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<int>("selected");
        QTest::newRow("picker") << 1 << true << 103;
        QTest::newRow("from the menu") << 1 << false << 0;
        QTest::newRow("picker, no work numbers") << 3 << true << 0;
    }
    void asAPickerItReturnsTheChosenNumber()
    {
        QFETCH(int, thaz);
        QFETCH(bool, picker);
        QFETCH(int, selected);
        Fixture f;
        someWorkNumbers();
        AktThazId = thaz;
        f.start();
        TFrmMSZ w;
        if (picker)
            w.setPickerMode();
        showActive(w);
        w.lastClick();
        QTest::mouseClick(w.back, Qt::LeftButton);
        // Clicking back has to close the window in every row, picker or not.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.SelectedId, selected);
    }

    // Ács is the current row although it has key 2, so the activities are listed by name; the name
    // edit takes at most 20 characters.
    void activitiesAreKeptByName()
    {
        Fixture f;
        exec(QStringLiteral("insert into TEVEKENYSEG (ID, NEV) values (1, 'Vízszerelés')"));
        exec(QStringLiteral("insert into TEVEKENYSEG (ID, NEV) values (2, 'Ács')"));
        exec(QStringLiteral("insert into PARTNEREK (ID, KOD, NEV, TEVEKENYSEG) "
                            "values (1, '001', 'Csőtörés Kft.', 1)"));
        f.start();
        TFrmtev w;
        showActive(w);
        QCOMPARE(current(w, "NEV"), QStringLiteral("Ács"));
        QCOMPARE(w.nev->maxLength(), 20);

        // Insert on the grid starts a new record; the upper-case form of an existing name is
        // refused regardless of letter case, and EditMode stays 1 so the name can be changed and
        // accepted.
        QTest::keyClick(w.Grid, Qt::Key_Insert);
        typeKeys(QStringLiteral("VÍZSZERELÉS"), w.nev);
        QTest::keyClick(w.nev, Qt::Key_Return);
        settle();
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: Ilyen nevű tevékenység már van!")});
        QCOMPARE(w.EditMode, 1);
        w.nev->setText(QStringLiteral("Kőműves"));
        w.OKbtnClick();
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(current(w, "NEV"), QStringLiteral("Kőműves"));
        // After Kőműves is accepted there are three activities: the two seeded and the new one.
        QCOMPARE(count(QStringLiteral("select count(*) from TEVEKENYSEG")), 3);

        // An activity that a partner carries stays.
        QVERIFY(w.list()->locate(QStringLiteral("NEV"), QStringLiteral("Vízszerelés")));
        // Partner 1 carries Vízszerelés as its activity, so after the confirmation the delete is
        // refused and the count stays at three.
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: Nem törölhető, partnerek tevékenységeként szerepel!"));
        QCOMPARE(count(QStringLiteral("select count(*) from TEVEKENYSEG")), 3);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstMsz)
#include "tst_msz.moc"
