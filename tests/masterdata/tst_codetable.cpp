// The code-table window pattern, driven through its reference member (fee types) and the
// units of measure.
#include "core/controls/codetable.h"
#include "core/controls/dateedit.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "masterdata/frmdijtipus.h"
#include "masterdata/frmme.h"
#include "tests/masterdata/windowtest.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Runs a scalar query with positional binds on the session connection and returns the result as an
// int.
int count(const QString& sql, const QVariantList& binds = {})
{
    return Session::conn().scalar(sql, binds).toInt();
}

// Fee types live in SEGED under TABLA 'DIJAK'. The seeded data holds six of them, listed in
// deleteAsksAndRepositions.
int feeTypes()
{
    return count(QStringLiteral("select count(*) from SEGED where TABLA = 'DIJAK'"));
}

// Reads a field of the list's current row. The units window passes "ME" because its rows have no
// NEV.
QString currentName(TCodeTableForm& w, const char* field = "NEV")
{
    return w.list()->value(QString::fromLatin1(field)).toString();
}

} // namespace

class TstCodeTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    // Insert enters edit mode 1 with an empty name field that takes focus, and Panel1 is disabled
    // while editing. After the write, the query expects the new seeded fee type to have KOD 7, and
    // the list must stand on it.
    void addingAFeeTypeKeepsItAndStandsOnIt()
    {
        Fixture f;
        f.start();
        TFrmDijtipus w;
        showActive(w);
        const int before = feeTypes();

        QTest::keyClick(w.Grid, Qt::Key_Insert);
        QCOMPARE(w.EditMode, 1);
        QVERIFY(w.Nev->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w.Nev);
        QVERIFY(!w.Panel1->isEnabled());
        typeKeys(QStringLiteral("Távhő"), w.Nev);
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();

        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(feeTypes(), before + 1);
        QCOMPARE(count(QStringLiteral("select count(*) from SEGED where TABLA = 'DIJAK' and "
                                      "NEV = ? and KOD = 7"),
                       {QStringLiteral("Távhő")}),
                 1);
        QCOMPARE(w.EditMode, 0);
        QVERIFY(w.Panel1->isEnabled());
        QCOMPARE(currentName(w), QStringLiteral("Távhő"));
        QCOMPARE(w.Nev->text(), QStringLiteral("Távhő"));
    }

    void changingARowWithoutChangingItsNamePasses()
    {
        Fixture f;
        f.start();
        TFrmDijtipus w;
        showActive(w);
        QVERIFY(w.list()->locate(QStringLiteral("NEV"), QStringLiteral("Gáz")));
        // Return on the grid opens the current row for change, which is edit mode 2.
        QTest::keyClick(w.Grid, Qt::Key_Return);
        QCOMPARE(w.EditMode, 2);
        QCOMPARE(w.Nev->text(), QStringLiteral("Gáz"));
        // The probe sends the row's own key, so the unchanged name "Gáz" is not counted as a
        // clash.
        QTest::keyClick(w.Nev, Qt::Key_Return); // leaves the field: the probe runs
        settle();
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(currentName(w), QStringLiteral("Gáz"));
    }

    void aTakenNameIsRefusedWithTheServersText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("viaAccept");
        // "gÁz" clashes with "Gáz" despite the different letter case, and the check fires on
        // leaving the field. "Fűtés" shows that accept runs the same check even when the field was
        // never left.
        QTest::newRow("same letters, leaving the field") << "gÁz" << false;
        QTest::newRow("clicking Elfogad straight away") << "Fűtés" << true;
    }
    void aTakenNameIsRefusedWithTheServersText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, viaAccept);
        Fixture f;
        f.start();
        TFrmDijtipus w;
        showActive(w);
        const int before = feeTypes();
        w.newClick();
        typeKeys(typed, w.Nev);
        if (viaAccept)
            QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        else
            QTest::keyClick(w.Nev, Qt::Key_Tab);
        settle();
        // The refusal text comes back from the name probe. The typed text, edit mode 1 and the row
        // count all stay unchanged.
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: Ilyen nevű díjtípus már van!")});
        QCOMPARE(QApplication::focusWidget(), w.Nev);
        QCOMPARE(w.Nev->text(), typed);
        QCOMPARE(w.EditMode, 1);
        QCOMPARE(feeTypes(), before);
    }

    void leavingTowardsCancelChecksNothing()
    {
        Fixture f;
        f.start();
        TFrmDijtipus w;
        showActive(w);
        const QString current = currentName(w);
        const int before = feeTypes();
        w.newClick();
        // Moving to Cancel with an empty name must not raise the required-name error. After
        // cancelling, the form shows the current row again.
        QTest::mouseClick(w.Cancelbtn, Qt::LeftButton); // empty name: no message
        settle();
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(w.Nev->text(), current);

        QTest::keyClick(w.Grid, Qt::Key_Insert);
        typeKeys(QStringLiteral("Szemét"), w.Nev);
        // Escape in the name field discards the typed text without writing any row.
        QTest::keyClick(w.Nev, Qt::Key_Escape);
        settle();
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(feeTypes(), before);
        QCOMPARE(w.Nev->text(), current);
    }

    void emptyNameIsRefusedWhenLeft()
    {
        Fixture f;
        f.start();
        TFrmDijtipus w;
        showActive(w);
        w.newClick();
        // Key_Down also leaves the field, and the empty name is refused on the way out.
        QTest::keyClick(w.Nev, Qt::Key_Down);
        settle();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: A díjtípus megnevezése kötelező!"));
        QCOMPARE(QApplication::focusWidget(), w.Nev);
    }

    // A refused write keeps the edit mode and what was typed, for another try.
    void aFailedWriteKeepsTheTypedValues()
    {
        Fixture f;
        // The exception and the before-update trigger make every update of SEGED fail. They are
        // created before f.start(), so the window's write hits them.
        Session::conn().exec(QStringLiteral("create exception T_NO 'no'"));
        Session::conn().exec(QStringLiteral("create trigger T_SEGED_BU for SEGED before update "
                                            "as begin exception T_NO; end"));
        f.start();
        TFrmDijtipus w;
        showActive(w);
        QVERIFY(w.list()->locate(QStringLiteral("NEV"), QStringLiteral("Villany")));
        w.editClick();
        w.Nev->setText(QStringLiteral("Áram"));
        w.OKbtnClick();
        // The failed write shows its error message. Edit mode 2 and the typed "Áram" survive,
        // while both the list and the table still hold "Villany".
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: A módosítás közben hiba történt!"));
        QCOMPARE(w.EditMode, 2);
        QCOMPARE(w.Nev->text(), QStringLiteral("Áram"));
        QCOMPARE(currentName(w), QStringLiteral("Villany"));
        QCOMPARE(count(QStringLiteral("select count(*) from SEGED where NEV = 'Villany'")), 1);
    }

    void deleteAsksAndRepositions_data()
    {
        QTest::addColumn<QString>("victim");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("landsOn");
        QTest::addColumn<int>("left");
        // Sorted by name: Csatorna, Fűtés, Gáz, Hidegvíz, Melegvíz, Villany.
        QTest::newRow("middle row: the one after it") << "Gáz" << true << "Hidegvíz" << 5;
        QTest::newRow("first row") << "Csatorna" << true << "Fűtés" << 5;
        QTest::newRow("last row: stays on the first") << "Villany" << true << "Csatorna" << 5;
        QTest::newRow("answered no") << "Gáz" << false << "Gáz" << 6;
    }
    void deleteAsksAndRepositions()
    {
        QFETCH(QString, victim);
        QFETCH(bool, yes);
        QFETCH(QString, landsOn);
        QFETCH(int, left);
        Fixture f;
        f.start();
        TFrmDijtipus w;
        showActive(w);
        QVERIFY(w.list()->locate(QStringLiteral("NEV"), victim));
        Dialogs::pushAnswer(yes);
        // The Delete key asks exactly one confirmation question before anything is removed.
        QTest::keyClick(w.Grid, Qt::Key_Delete);
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("question: Biztosan törölni akarja a kijelölt rekordot?")});
        QCOMPARE(feeTypes(), left);
        QCOMPARE(w.list()->rowCount(), left);
        QCOMPARE(currentName(w), landsOn);
        QCOMPARE(w.Nev->text(), landsOn);
        // The search label is enabled again after the delete.
        QVERIFY(w.KeresLabel->isEnabled());
    }

    void deleteTouchesOnlyTheFeeTypeList()
    {
        Fixture f;
        f.start();
        // Other SEGED tables also have a row with KOD 1. Deleting fee type 1 must leave their
        // count unchanged, so the delete has to filter by TABLA too.
        const int others = count(QStringLiteral("select count(*) from SEGED where TABLA <> 'DIJAK' "
                                                "and KOD = 1"));
        QVERIFY(others > 0);
        TFrmDijtipus w;
        showActive(w);
        QVERIFY(w.list()->locate(QStringLiteral("KOD"), 1));
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(count(QStringLiteral("select count(*) from SEGED where TABLA = 'DIJAK' and KOD = 1")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from SEGED where TABLA <> 'DIJAK' and KOD = 1")),
                 others);
    }

    void aRefusedDeleteKeepsTheRow()
    {
        Fixture f;
        // The DIJAK row refers to fee type 3, which is Melegvíz. Its delete is refused with this
        // message, all six rows remain, and the cursor stays on it.
        Session::conn().exec(QStringLiteral("insert into DIJAK (ID, KOD, MEEGYSEG, AR) "
                                            "values (1, 3, 'm3', 500)"));
        f.start();
        TFrmDijtipus w;
        showActive(w);
        QVERIFY(w.list()->locate(QStringLiteral("KOD"), 3));
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: Nem törölhető, hivatkozás van rá a Szolgáltatási díjak között"));
        QCOMPARE(feeTypes(), 6);
        QCOMPARE(currentName(w), QStringLiteral("Melegvíz"));
    }

    void anEmptyListRefusesEditAndDelete()
    {
        Fixture f;
        // With no fee types, edit, delete and next are disabled and only new is enabled. Return
        // and Delete on the grid then do nothing and show no message.
        Session::conn().exec(QStringLiteral("delete from SEGED where TABLA = 'DIJAK'"));
        f.start();
        TFrmDijtipus w;
        showActive(w);
        QVERIFY(!w.edit->isEnabled());
        QVERIFY(!w.del->isEnabled());
        QVERIFY(!w.next->isEnabled());
        QVERIFY(w.newBtn->isEnabled());
        QVERIFY(w.Nev->text().isEmpty());
        QTest::keyClick(w.Grid, Qt::Key_Return);
        QTest::keyClick(w.Grid, Qt::Key_Delete);
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(Dialogs::shown(), QStringList());
    }

    void buttonsFollowThePosition()
    {
        Fixture f;
        f.start();
        TFrmDijtipus w;
        showActive(w);
        // On the first row, first and prior are disabled; on the last row, next and last are
        // disabled. While editing, edit and delete are disabled, GroupBox2 is enabled and Panel1
        // is disabled.
        QVERIFY(!w.first->isEnabled() && !w.prior->isEnabled());
        QVERIFY(w.next->isEnabled() && w.last->isEnabled());
        w.lastClick();
        QVERIFY(w.first->isEnabled() && !w.next->isEnabled() && !w.last->isEnabled());
        QCOMPARE(w.Nev->text(), QStringLiteral("Villany"));
        w.editClick();
        QVERIFY(!w.edit->isEnabled() && !w.del->isEnabled());
        QVERIFY(w.GroupBox2->isEnabled() && !w.Panel1->isEnabled());
    }

    void typingInTheListSearches()
    {
        Fixture f;
        f.start();
        TFrmDijtipus w;
        showActive(w);
        QCOMPARE(w.SearchField, QStringLiteral("NEV"));
        // Keys typed into the grid search the SearchField column; "Me" lands on Melegvíz. The
        // search text shows in Kereses until a cell click clears it.
        typeKeys(QStringLiteral("Me"), w.Grid);
        QCOMPARE(currentName(w), QStringLiteral("Melegvíz"));
        QCOMPARE(w.Kereses->text(), QStringLiteral("Me"));
        QCOMPARE(w.KeresLabel->text(), QStringLiteral("Ezt keressük az adatbázisban"));
        w.GridCellClick();
        QVERIFY(w.Kereses->text().isEmpty());
    }

    void asAPickerItReturnsTheKey_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<int>("selected");
        // As a picker, the window returns the KOD of the row it was on, which is 4 for Fűtés in
        // the seeded data. Opened from the menu it returns 0. On an empty list locate finds
        // nothing, so it also returns 0.
        QTest::newRow("picker") << true << false << 4;
        QTest::newRow("from the menu") << false << false << 0;
        QTest::newRow("picker on an empty list") << true << true << 0;
    }
    void asAPickerItReturnsTheKey()
    {
        QFETCH(bool, picker);
        QFETCH(bool, empty);
        QFETCH(int, selected);
        Fixture f;
        if (empty)
            Session::conn().exec(QStringLiteral("delete from SEGED where TABLA = 'DIJAK'"));
        f.start();
        TFrmDijtipus w;
        if (picker)
            w.setPickerMode();
        // The back button's caption depends on picker mode, which is set before the window is
        // shown.
        QCOMPARE(w.back->text(), picker ? QStringLiteral("Választ") : QStringLiteral("Vissza"));
        showActive(w);
        w.list()->locate(QStringLiteral("NEV"), QStringLiteral("Fűtés"));
        // Escape on the grid closes the window, just like the back button.
        QTest::keyClick(w.Grid, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.SelectedId, selected);
    }

    void unitsAreFoundByTheirTextAfterAWrite()
    {
        Fixture f;
        // Units 5 and 9 exist, and the new unit must get ID 10, one above the highest key. count()
        // is used here to read that ID value.
        Session::conn().exec(QStringLiteral("insert into MEEGYS (ID, ME) values (5, 'db')"));
        Session::conn().exec(QStringLiteral("insert into MEEGYS (ID, ME) values (9, 'óra')"));
        f.start();
        TFrmMe w;
        showActive(w);
        w.newClick();
        typeKeys(QStringLiteral("kWh"), w.Me);
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(count(QStringLiteral("select ID from MEEGYS where ME = 'kWh'")), 10);
        QCOMPARE(currentName(w, "ME"), QStringLiteral("kWh"));

        w.newClick();
        // "DB" clashes with "db" regardless of letter case, so the row count stays at 3.
        typeKeys(QStringLiteral("DB"), w.Me);
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: Ilyen mennyiségi egység már van!")});
        QCOMPARE(w.EditMode, 1);
        QCOMPARE(count(QStringLiteral("select count(*) from MEEGYS")), 3);
    }

    void aUnitPickerLeavesTheListOpen_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::newRow("picker") << true;
        QTest::newRow("from the menu") << false;
    }
    void aUnitPickerLeavesTheListOpen()
    {
        QFETCH(bool, picker);
        Fixture f;
        Session::conn().exec(QStringLiteral("insert into MEEGYS (ID, ME) values (5, 'db')"));
        Session::conn().exec(QStringLiteral("insert into MEEGYS (ID, ME) values (9, 'óra')"));
        f.start();
        {
            // The window lives in its own scope, so Me_View is checked only after the window has
            // been destroyed.
            TFrmMe w;
            if (picker)
                w.setPickerMode();
            showActive(w);
            // The last row is óra with ID 9, and a picker returns both its text and its key.
            // Opened from the menu, nothing is returned.
            w.lastClick();
            w.backClick();
            QCOMPARE(w.SelectedMe, picker ? QStringLiteral("óra") : QString());
            QCOMPARE(w.SelectedId, picker ? 9 : 0);
        }
        // After a picker closes, Me_View stays open with no sort set. Opened from the menu, the
        // view is closed again.
        QCOMPARE(f.tdm->Me_View->isOpen(), picker);
        QVERIFY(f.tdm->Me_View->sort().isEmpty());
    }

    void f2OpensTheCalendarOfADateField()
    {
        DateEdit d;
        showActive(d);
        d.setFocus();
        // F2 opens the date field's calendar. QTRY_VERIFY waits for it to become visible, since
        // the popup may appear only after the event loop runs.
        QTest::keyClick(&d, Qt::Key_F2);
        auto* cal = d.findChild<QCalendarWidget*>();
        QVERIFY(cal);
        QTRY_VERIFY(cal->isVisible());
        QCOMPARE(d.displayFormat(), QStringLiteral("yyyy.MM.dd"));
    }

    void probesSendTheKeyOfTheRowBeingChanged()
    {
        // The first argument matches EditMode: 1 for a new row, 2 for a change. A new row always
        // probes with key 0, a change sends its own key, and a change with a null key falls back
        // to 0.
        QCOMPARE(CodeTable::probeKey(1, 7), QVariant(0));
        QCOMPARE(CodeTable::probeKey(2, 7), QVariant(7));
        QCOMPARE(CodeTable::probeKey(2, QVariant()), QVariant(0));
    }

    void repositioningCompares_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("row");
        // Each case expects the first row at or after the value, or -1 when there is none. As
        // text, "384" sorts between "38" and "3841", so row 1 matches. Every FKV value sorts below
        // "99", so that case gives -1. The number 9 lands on 10 in row 2, whereas a text
        // comparison would put "9" after all three values. The date 2024.03.01 matches row 1
        // exactly.
        QTest::newRow("text, next one") << "FKV" << "384" << 1;
        QTest::newRow("text, none") << "FKV" << "99" << -1;
        QTest::newRow("number, not as text") << "N" << "9" << 2;
        QTest::newRow("date") << "D" << "2024.03.01" << 1;
    }
    void repositioningCompares()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, row);
        Dataset ds;
        RowSet rs;
        rs.fields = {QStringLiteral("FKV"), QStringLiteral("N"), QStringLiteral("D")};
        // Field order follows rs.fields: FKV is text, N is a number, D is a date.
        rs.rows = {{QStringLiteral("38"), 2, QDate(2024, 1, 1)},
                   {QStringLiteral("3841"), 5, QDate(2024, 3, 1)},
                   {QStringLiteral("39"), 10, QDate(2024, 5, 1)}};
        ds.setRows(rs);
        QCOMPARE(CodeTable::repositionRow(ds, field, value), row);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstCodeTable)
#include "tst_codetable.moc"
