// The record-navigation bar: bound to a dataset read from the database it moves the rows the
// window shows and switches its buttons at either end; unbound it only reports the presses.
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/dataset.h"
#include "core/session.h"
#include "tests/support/testdb.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Which of |<, <, >, >| are enabled, as "1100".
QString enabled(const NavBar& bar)
{
    // One character per button, in the order buttons() returns them. The expected strings in the
    // tests rely on that order being First, Prior, Next, Last. For example, on the first of three
    // rows the result is "0011".
    QString s;
    for (QToolButton* b : bar.buttons())
        s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

// Each private slot is run by QtTest as one test case. initTestCase runs once before all of them.
class TstNavBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before any test slot touches the database or a widget.
    void initTestCase() { initTestEnvironment(); }

    void clicksMoveTheRowsTheWindowShows()
    {
        // Declared before everything that uses Session::conn() and kept to the end of the slot, so
        // the table and the dataset below have a database to work on.
        TestDb db;
        Session::conn().exec(QStringLiteral("create table T_NAV (ID integer, NEV varchar(20))"));
        // ++id gives Alma 1, Barack 2 and Cseresznye 3, so "order by ID" puts them at rows 0, 1
        // and 2.
        int id = 0;
        for (const char* name : {"Alma", "Barack", "Cseresznye"})
            Session::conn().exec(QStringLiteral("insert into T_NAV (ID, NEV) values (?, ?)"),
                                 {++id, QString::fromUtf8(name)});
        QWidget window;
        Dataset ds;
        ds.setSql(QStringLiteral("select ID, NEV from T_NAV order by ID"));
        // The grid, the bar and the layout are all parented to window, so they go when window goes
        // at the end of the slot.
        auto* grid = new TMTDBGrid(&window);
        grid->setDataset(&ds);
        // Bound to ds, so its buttons follow the dataset's position rather than a state set by
        // hand.
        auto* bar = new NavBar(&window, &ds);
        auto* lay = new QVBoxLayout(&window);
        lay->addWidget(grid);
        lay->addWidget(bar);
        window.show();
        QCOMPARE(enabled(*bar), QStringLiteral("0000")); // not open yet

        // Opening alone is not enough for the pattern below; first() puts the dataset on row 0,
        // where only the two "forward" buttons are on.
        ds.open();
        ds.first();
        QCOMPARE(enabled(*bar), QStringLiteral("0011"));
        // Each step clicks one button and checks three things: the dataset moved to row, the
        // grid's current index shows the same row, and the buttons switched. Traced from row 0:
        // Next reaches 1, a middle row, so all are on. Last reaches 2, so only the start pair is
        // on. Prior goes back to 1, and First returns to 0.
        const struct {
            NavBar::Move move;
            int row;
            const char* buttons;
        } steps[] = {{NavBar::Next, 1, "1111"},
                     {NavBar::Last, 2, "1100"},
                     {NavBar::Prior, 1, "1111"},
                     {NavBar::First, 0, "0011"}};
        for (const auto& s : steps) {
            bar->button(s.move)->click();
            QCOMPARE(ds.currentRow(), s.row);
            QCOMPARE(grid->currentIndex().row(), s.row);
            QCOMPARE(enabled(*bar), QString::fromLatin1(s.buttons));
        }
        // After the last step the dataset is back on row 0, whose NEV is the first name inserted.
        QCOMPARE(ds.value(QStringLiteral("NEV")).toString(), QStringLiteral("Alma"));

        // Held while the window edits a row; released, it follows again.
        bar->setHeld(true);
        // While held, all four are off whatever the position; releasing gives back the pattern of
        // row 0.
        QCOMPARE(enabled(*bar), QStringLiteral("0000"));
        bar->setHeld(false);
        QCOMPARE(enabled(*bar), QStringLiteral("0011"));

        // A row found another way (a search) moves the buttons too.
        QVERIFY(ds.locate(QStringLiteral("NEV"), QStringLiteral("Cseresznye")));
        QCOMPARE(enabled(*bar), QStringLiteral("1100"));

        ds.close();
        QCOMPARE(enabled(*bar), QStringLiteral("0000"));
        // After close the position is -1. A click on Next must leave it there, not open or move
        // the list.
        bar->button(NavBar::Next)->click(); // a closed list is not moved
        QCOMPARE(ds.currentRow(), -1);
    }

    void anEmptyListHasNoWayToGo()
    {
        TestDb db;
        Dataset ds;
        // A system table is queried with a condition that is never true, so the list opens with no
        // rows and no table has to be created.
        ds.setSql(QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where 1 = 0"));
        // No parent and a stack object, so it is destroyed at the end of the slot with the dataset
        // it watches.
        NavBar bar(nullptr, &ds);
        ds.open();
        QCOMPARE(enabled(bar), QStringLiteral("0000"));
    }

    // The dataset's marks: a step that reaches the last row leaves "next" on until the list
    // is moved onto its end.
    void theMarksRuleWaitsForAStepPastTheEnd()
    {
        // An in-memory set of two rows, handed to the dataset with setRows instead of SQL.
        RowSet rs;
        rs.fields = {"ID"};
        rs.rows = {{1}, {2}};
        Dataset ds;
        ds.setRows(rs);
        NavBar bar(nullptr, &ds);
        bar.setEnds(NavBar::Ends::Marks);
        ds.first();
        QCOMPARE(enabled(bar), QStringLiteral("0011"));
        // Row 1 is already the last of two rows, yet under Marks "next" stays on. Only the Last
        // click switches the end pair off.
        bar.button(NavBar::Next)->click();
        QCOMPARE(ds.currentRow(), 1);
        QCOMPARE(enabled(bar), QStringLiteral("1111"));
        bar.button(NavBar::Last)->click();
        QCOMPARE(enabled(bar), QStringLiteral("1100"));
    }

    void unboundItReportsThePressesAndShowsTheStateItIsGiven()
    {
        // Built without a dataset, so presses only emit moved and the spy records each emission in
        // order.
        NavBar bar(nullptr);
        QSignalSpy moved(&bar, &NavBar::moved);
        // With these arguments the start pair is on and the end pair off.
        bar.setState(false, true);
        QCOMPARE(enabled(bar), QStringLiteral("1100"));
        bar.button(NavBar::Prior)->click();
        bar.button(NavBar::First)->click();
        // Each recorded emission carries the Move as its first argument, in the order of the
        // clicks.
        QCOMPARE(moved.size(), 2);
        QCOMPARE(moved.at(0).at(0).value<NavBar::Move>(), NavBar::Prior);
        QCOMPARE(moved.at(1).at(0).value<NavBar::Move>(), NavBar::First);
    }

    void captionsAndHints_data()
    {
        // The hint kind travels as an int and is cast back to NavBar::Hints in the test.
        QTest::addColumn<int>("hints");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("item") << int(NavBar::Hints::Item)
                              << QStringList{"Első tétel", "Előző tétel", "Következő tétel",
                                             "Utolsó tétel"};
        QTest::newRow("short") << int(NavBar::Hints::Short)
                               << QStringList{"Első", "Előző", "Következő", "Utolsó"};
    }
    void captionsAndHints()
    {
        QFETCH(int, hints);
        QFETCH(QStringList, tips);
        // The captions are the same for every hint kind; only the tooltips change with the row's
        // column.
        NavBar bar(nullptr, nullptr, NavBar::Hints(hints));
        QStringList texts, toolTips;
        for (QToolButton* b : bar.buttons()) {
            texts << b->text();
            toolTips << b->toolTip();
        }
        QCOMPARE(texts, (QStringList{"|<", "<", ">", ">|"}));
        QCOMPARE(toolTips, tips);
        // The icon look drops the caption text and sets an icon instead.
        NavBar icons(nullptr, nullptr, NavBar::Hints(hints), NavBar::Look::Icons);
        QVERIFY(icons.button(NavBar::First)->text().isEmpty());
        QVERIFY(!icons.button(NavBar::First)->icon().isNull());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstNavBar)
#include "tst_navbar.moc"
