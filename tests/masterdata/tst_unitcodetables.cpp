// The code tables of a unit: characters, ownership types and comfort levels.
#include "core/controls/radiogroup.h"
#include "core/dataset.h"
#include "masterdata/frmalbetetjelleg.h"
#include "masterdata/frmkomfort_fokozat.h"
#include "masterdata/frmtulajdonviszony.h"
#include "tests/masterdata/mdtestutil.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <memory>

using namespace mdtest;

namespace {

struct Kind
{
    const char* table;
    const char* unitColumn; // ALBETETEK's column naming a row of the table
};
// The order of these entries is the kind index: it must match makeWindow's switch and the rows of
// addKinds.
const Kind kKinds[] = {{"ALB_JELLEG", "JELLEG_ID"},
                       {"TUL_VISZONY", "TULV_ID"},
                       {"KOMF_FOK", "KOMF_ID"}};

// Kinds 0 and 1 have their own windows; any other value gives the comfort-level window.
std::unique_ptr<TUnitCodeTable> makeWindow(int kind)
{
    switch (kind) {
    case 0:
        return std::make_unique<TFrmAlbetetJelleg>();
    case 1:
        return std::make_unique<TFrmTulajdonviszony>();
    default:
        return std::make_unique<TFrmKomfort_fokozat>();
    }
}

// The kind indexes kKinds unchecked, so it must be 0, 1 or 2.
QString table(int kind)
{
    return QString::fromLatin1(kKinds[kind].table);
}

// ALB_JELLEG rows also get LAKASTIP 0; the other two tables take only ID and NEV.
void insertRow(int kind, int id, const QString& nev)
{
    if (kind == 0)
        exec(QStringLiteral("insert into ALB_JELLEG (ID, NEV, LAKASTIP) values (?, ?, 0)"),
             {id, nev});
    else
        exec(QStringLiteral("insert into %1 (ID, NEV) values (?, ?)").arg(table(kind)),
             {id, nev});
}

// The shared data rows run each test once per code table.
void addKinds()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("unit characters") << 0;
    QTest::newRow("ownership types") << 1;
    QTest::newRow("comfort levels") << 2;
}

} // namespace

class TstUnitCodeTables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    void aNewRowIsWrittenAndStoodOn_data() { addKinds(); }
    // With ID 4 already present, the test expects the row saved through Insert to get ID 5. Insert
    // must put focus on Nev, and the name with ű checks that non-ASCII text is stored intact.
    void aNewRowIsWrittenAndStoodOn()
    {
        QFETCH(int, kind);
        Fixture f;
        insertRow(kind, 4, QStringLiteral("Első"));
        f.start();
        auto w = makeWindow(kind);
        showActive(*w);
        QTest::keyClick(w->Grid, Qt::Key_Insert);
        QCOMPARE(w->EditMode, 1);
        QCOMPARE(QApplication::focusWidget(), w->Nev);
        typeKeys(QStringLiteral("Összkomfort ű"), w->Nev);
        QTest::mouseClick(w->OKbtn, Qt::LeftButton);
        // settle lets the work queued by the click finish before the results are read.
        settle();
        // The texts are joined so that a failure prints whatever was shown.
        QCOMPARE(Dialogs::shown().join(QLatin1Char('|')), QString());
        QCOMPARE(w->EditMode, 0);
        // Here count reads the single value the query returns, which is the new row's ID.
        QCOMPARE(count(QStringLiteral("select ID from %1 where NEV = ?").arg(table(kind)),
                       {QStringLiteral("Összkomfort ű")}),
                 5);
        QCOMPARE(w->TblID(), QVariant(5));
        QCOMPARE(w->Nev->text(), QStringLiteral("Összkomfort ű"));
    }

    void aTakenNameIsRefusedWithTheServersText_data() { addKinds(); }
    // "üzlet" differs from the stored "Üzlet" only in case, yet it is refused. Only the message's
    // prefix is checked; the window stays in new-record mode with focus back on Nev, and no row is
    // added.
    void aTakenNameIsRefusedWithTheServersText()
    {
        QFETCH(int, kind);
        Fixture f;
        insertRow(kind, 1, QStringLiteral("Üzlet"));
        f.start();
        auto w = makeWindow(kind);
        showActive(*w);
        w->newClick();
        typeKeys(QStringLiteral("üzlet"), w->Nev);
        QTest::mouseClick(w->OKbtn, Qt::LeftButton);
        settle();
        QCOMPARE(Dialogs::shown().size(), 1);
        QVERIFY2(Dialogs::lastShown().startsWith(QStringLiteral("error: Ilyen ")),
                 qPrintable(Dialogs::lastShown()));
        QCOMPARE(w->EditMode, 1);
        QCOMPARE(QApplication::focusWidget(), w->Nev);
        QCOMPARE(count(QStringLiteral("select count(*) from %1").arg(table(kind))), 1);

        // The row itself keeps its name when it is changed.
        Dialogs::clearShown();
        // Saving the existing row unchanged must not count its own name as taken.
        w->CancelbtnClick();
        w->editClick();
        QTest::mouseClick(w->OKbtn, Qt::LeftButton);
        settle();
        QCOMPARE(Dialogs::shown().join(QLatin1Char('|')), QString());
        QCOMPARE(w->EditMode, 0);
    }

    void aRowUnitsUseStays_data() { addKinds(); }
    // Unit 10 refers to row 2 through the kind's column, so deleting row 2 is refused with a fixed
    // message. The list stays on row 2 with all three rows.
    void aRowUnitsUseStays()
    {
        QFETCH(int, kind);
        Fixture f;
        insertRow(kind, 1, QStringLiteral("Alfa"));
        insertRow(kind, 2, QStringLiteral("Béta"));
        insertRow(kind, 3, QStringLiteral("Gamma"));
        exec(QStringLiteral("insert into ALBETETEK (ID, THAZ_ID, %1) values (10, 1, 2)")
                 .arg(QString::fromLatin1(kKinds[kind].unitColumn)));
        f.start();
        auto w = makeWindow(kind);
        showActive(*w);
        QVERIFY(w->Tbl->locate(QStringLiteral("ID"), 2));
        // The confirmation is answered in advance, before the Delete key asks it.
        Dialogs::pushAnswer(true);
        QTest::keyClick(w->Grid, Qt::Key_Delete);
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: Nem törölhető, albetétek hivatkoznak rá"));
        QCOMPARE(w->TblID(), QVariant(2));
        QCOMPARE(w->Tbl->rowCount(), 3);

        // An unused row goes; the list stands on the one after it.
        Dialogs::pushAnswer(true);
        w->firstClick();
        w->delClick();
        QCOMPARE(count(QStringLiteral("select count(*) from %1").arg(table(kind))), 2);
        QCOMPARE(w->Nev->text(), QStringLiteral("Béta"));
    }

    // A new unit character starts with the first kind checked. Here the second kind is chosen
    // instead, and the view shows it as "Nem lakás".
    void theKindOfAUnitCharacter()
    {
        Fixture f;
        exec(QStringLiteral("insert into ALB_JELLEG (ID, NEV, LAKASTIP) values (1, 'Régi', null)"));
        f.start();
        TFrmAlbetetJelleg w;
        showActive(w);
        w.newClick();
        QCOMPARE(w.LAKASTIP->itemIndex(), 0);
        QVERIFY(w.LAKASTIP->button(0)->isChecked());
        typeKeys(QStringLiteral("Garázs"), w.Nev);
        w.LAKASTIP->button(1)->click();
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown().join(QLatin1Char('|')), QString());
        // This count reads the stored LAKASTIP value, 1 for the second button.
        QCOMPARE(count(QStringLiteral("select LAKASTIP from ALB_JELLEG where NEV = 'Garázs'")), 1);
        QCOMPARE(w.Tbl->value(QStringLiteral("LKTIP")).toString(), QStringLiteral("Nem lakás"));

        // A row without a kind cannot be saved until one is chosen.
        QVERIFY(w.Tbl->locate(QStringLiteral("ID"), 1));
        w.editClick();
        // The old row's null kind leaves no button checked (index -1).
        QCOMPARE(w.LAKASTIP->itemIndex(), -1);
        w.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Lakástípus megadása kötelező"));
        // EditMode 2 is editing an existing row; the refusal keeps it, and the stored kind stays
        // null.
        QCOMPARE(w.EditMode, 2);
        QVERIFY(count(QStringLiteral("select count(*) from ALB_JELLEG where ID = 1 and "
                                     "LAKASTIP is null")) == 1);
    }

    void aPickerLeavesTheChosenRowCurrent_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("empty");
        QTest::newRow("unit characters") << 0 << false;
        QTest::newRow("ownership types") << 1 << false;
        QTest::newRow("comfort levels") << 2 << false;
        // One extra row runs the picker on an empty unit-character list.
        QTest::newRow("unit characters, empty list") << 0 << true;
    }
    void aPickerLeavesTheChosenRowCurrent()
    {
        QFETCH(int, kind);
        QFETCH(bool, empty);
        Fixture f;
        if (!empty) {
            insertRow(kind, 1, QStringLiteral("Alfa"));
            insertRow(kind, 2, QStringLiteral("Béta"));
        }
        f.start();
        auto w = makeWindow(kind);
        // Picker mode is set before the window is shown.
        w->setPickerMode();
        showActive(*w);
        w->lastClick();
        // Escape closes the picker while keeping the current row. With an empty list, TblID is a
        // null QVariant and SelectedId is 0.
        QTest::keyClick(w->Grid, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->TblID(), empty ? QVariant() : QVariant(2));
        QCOMPARE(w->SelectedId, empty ? 0 : 2);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstUnitCodeTables)
#include "tst_unitcodetables.moc"
