/*
 * Checks a data-bound grid widget and its find/filter support against a small four-row dataset.
 * Each test builds a fresh dataset and grid with fill and Fixture, or builds the dataset alone. It
 * then drives the grid with real mouse and key events and asserts on the dataset's sort, filter,
 * current row and marks, and on the signals the grid emits. Find/filter checks run at two levels:
 * the FindFilter matching and condition builders directly, and the TfrmFilter window that the grid
 * opens and reuses. PaintedTexts captures the strings the header paints, so title eliding can be
 * checked without inspecting pixels.
 */
#include "core/controls/findfilter.h"
#include "core/controls/frmfilter.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEngine>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <limits>

namespace
{

// KOD text, NEV text, OSSZEG number, DATUM date, AKTIV yes/no, MEGJ memo, and a calculated
// field.
void fill(Dataset& ds)
{
    // ID is set as the key field below, and tests identify rows by it because sorting and
    // filtering change row positions.
    RowSet rs;
    rs.fields = {"ID", "KOD", "NEV", "OSSZEG", "DATUM", "AKTIV", "MEGJ"};
    rs.rows = {
        {1, "b2", "Őz Béla", 300.0, QDate(2008, 1, 15), true, "hosszú szöveg"},
        {2, "a1", "abc ", 100.5, QDate(2008, 2, 1), false, QVariant()},
        {3, "c3", " abc", 200.0, QDateTime(QDate(2008, 1, 15), QTime(18, 30)), true, ""},
        {4, "a2", "Ábel", 50.0, QDate(2009, 3, 3), false, "x"},
    };
    // DUPLA is twice OSSZEG; for example, row 2 gives 201. The tests use it as a column that must
    // not sort or filter.
    ds.addCalcField(QStringLiteral("DUPLA"),
                    [](const Dataset& d, int r) { return d.value(r, "OSSZEG").toDouble() * 2; });
    ds.setKeyField(QStringLiteral("ID"));
    ds.setRows(rs);
    ds.setFieldType(QStringLiteral("MEGJ"), Dataset::FieldType::Memo);
    // The types are set after setRows. MEGJ as memo makes its title unsortable, and DATUM as
    // DateTime makes the grid and FindFilter treat it as a date rather than text.
    ds.setFieldType(QStringLiteral("DATUM"), Dataset::FieldType::DateTime);
}

// Reads the field row by row in the dataset's current order, so the list reflects whatever sort
// and filter are active.
QStringList column(const Dataset& ds, const QString& field)
{
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r)
        out << ds.value(r, field).toString();
    return out;
}

// The click lands in the horizontal middle of the section and 5 px below the header's top.
// sectionViewportPosition takes the logical index from columnOf, so this works even after columns
// have been moved.
void clickTitle(TMTDBGrid& g, const QString& field, Qt::MouseButton b = Qt::LeftButton)
{
    QHeaderView* h = g.horizontalHeader();
    const int col = g.columnOf(field);
    QTest::mouseClick(h->viewport(), b, {},
                      QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, 5));
}

// The row is a model row, which the tests expect to equal the dataset row index.
QPoint cellCentre(TMTDBGrid& g, int row, const QString& field)
{
    return g.visualRect(g.model()->index(row, g.columnOf(field))).center();
}

// The texts a widget paints, as they are drawn (after any eliding).
class PaintedTexts : public QPaintDevice
{
public:
    explicit PaintedTexts(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QStringList& texts() const { return m_engine.texts; }

protected:
    // Millimetre sizes follow from the 96 dpi the default branch reports. For example, 700 px *
    // 254 / 960 = 185 mm in integer arithmetic.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // This is the scale factor itself, which encodes a device pixel ratio of 1.
            return int(devicePixelRatioFScale());
        default:
            return 96; // the resolutions
        }
    }

private:
    struct Engine : QPaintEngine {
        // begin returns true so QPainter accepts the device. State changes and pixmaps are
        // dropped, since only text is of interest.
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // The item text is what is actually drawn, so an elided title arrives here already
        // shortened with its ellipsis.
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return User; }
        QStringList texts;
    };
    QSize m_size;
    // It is mutable because the const paintEngine override must return a non-const pointer to it.
    mutable Engine m_engine;
};

struct Fixture {
    // The grid is shown and the constructor waits until it is exposed, because header geometry and
    // mouse hit-testing in the tests need real on-screen layout.
    Fixture()
    {
        fill(ds);
        grid.setDataset(&ds);
        grid.resize(700, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    // ds is declared before grid, so the grid, which holds a pointer to the dataset, is destroyed
    // first.
    Dataset ds;
    TMTDBGrid grid;
};

} // namespace

// TstGrid declares Q_OBJECT inside this .cpp, so the tst_grid.moc included at the end supplies its
// meta-object code. QtTest runs each private slot as a test; initTestCase runs once and init runs
// before each test.
class TstGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Clears the recorded dialog list so shown and lastShown in a test see only that test's
    // dialogs.
    void init() { Dialogs::clearShown(); }

    void titleClicksToggleTheSort()
    {
        Fixture f;
        TMTDBGrid& g = f.grid;
        // The current record is set before any sort so the test can check that resorting keeps the
        // same record rather than the same row position.
        f.ds.setCurrentRow(2); // ID 3
        QSignalSpy titles(&g, &TMTDBGrid::titleClicked);
        clickTitle(g, "KOD");
        QCOMPARE(f.ds.sort(), QStringLiteral("KOD"));
        QCOMPARE(column(f.ds, "KOD"), (QStringList{"a1", "a2", "b2", "c3"}));
        QCOMPARE(f.ds.value("ID").toInt(), 3); // the current record stays
        QCOMPARE(g.horizontalHeader()->sortIndicatorSection(), g.columnOf("KOD"));
        QCOMPARE(g.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        // A second click on the same title flips the order to descending, and a third click flips
        // it back.
        clickTitle(g, "KOD");
        QCOMPARE(f.ds.sort(), QStringLiteral("KOD DESC"));
        QCOMPARE(column(f.ds, "KOD"), (QStringList{"c3", "b2", "a2", "a1"}));
        QCOMPARE(g.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        clickTitle(g, "KOD");
        QCOMPARE(f.ds.sort(), QStringLiteral("KOD"));
        clickTitle(g, "NEV"); // another column starts ascending, in Hungarian order
        QCOMPARE(f.ds.sort(), QStringLiteral("NEV"));
        // Blank-prefixed and blank-suffixed names sort before the others. Ábel follows the plain a
        // words, and Ő comes last.
        QCOMPARE(column(f.ds, "NEV"), (QStringList{" abc", "abc ", "Ábel", "Őz Béla"}));
        // There were four clicks in total, and each emits titleClicked whichever way it changed
        // the sort.
        QCOMPARE(titles.size(), 4);
        QCOMPARE(f.ds.value("ID").toInt(), 3);
    }

    // A title wider than its column shows its beginning and elides its end; one that fits is
    // shown whole.
    void narrowColumnTitleKeepsItsBeginning()
    {
        Fixture f;
        const QString narrow = QString::fromUtf8("Leolvasás dátuma");
        const QString wide = QString::fromUtf8("Érvényesség (-tól)");
        f.ds.setDisplayLabel(QStringLiteral("NEV"), narrow);
        f.ds.setDisplayLabel(QStringLiteral("KOD"), wide);
        QHeaderView* h = f.grid.horizontalHeader();
        const QFontMetrics fm = h->fontMetrics();
        // NEV gets half the width its title needs, so eliding is required. KOD gets 40 px to
        // spare, so its title must be drawn whole.
        h->resizeSection(f.grid.columnOf("NEV"), fm.horizontalAdvance(narrow) / 2);
        h->resizeSection(f.grid.columnOf("KOD"), fm.horizontalAdvance(wide) + 40);
        PaintedTexts painted(h->size());
        // render paints only the header, so texts holds just the title strings.
        h->render(&painted);
        const QStringList texts = painted.texts();
        QVERIFY2(texts.contains(wide), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(!texts.contains(narrow), qPrintable(texts.join(QLatin1Char('|'))));
        const QChar dots(0x2026);
        const auto shown = std::find_if(texts.begin(), texts.end(), [&](const QString& t) {
            // More than two characters are required, so the match must keep a real beginning of
            // the title before the U+2026 ellipsis, not just one letter and the dots.
            return t.size() > 2 && t.endsWith(dots) && narrow.startsWith(t.chopped(1));
        });
        QVERIFY2(shown != texts.end(), qPrintable(texts.join(QLatin1Char('|'))));
    }

    void someColumnsDoNotSort_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("calculated") << "DUPLA";
        QTest::newRow("memo") << "MEGJ";
    }
    void someColumnsDoNotSort()
    {
        QFETCH(QString, field);
        Fixture f;
        // A sort on KOD is set first, so a refused click shows up as the sort staying KOD rather
        // than being empty.
        clickTitle(f.grid, "KOD");
        clickTitle(f.grid, field);
        QCOMPARE(f.ds.sort(), QStringLiteral("KOD"));
        // These options leave out mtSort, and the test expects even a plain text title to stop
        // sorting and the indicator to be hidden.
        f.grid.setMTOptions(mtFind | mtFilter);
        clickTitle(f.grid, "NEV");
        QCOMPARE(f.ds.sort(), QStringLiteral("KOD"));
        QVERIFY(!f.grid.horizontalHeader()->isSortIndicatorShown());
    }

    void draggingAColumnDoesNotSort()
    {
        Fixture f;
        QHeaderView* h = f.grid.horizontalHeader();
        const int from = f.grid.columnOf("KOD");
        const QPoint start(h->sectionViewportPosition(from) + 10, 5);
        const QPoint end(h->sectionViewportPosition(f.grid.columnOf("OSSZEG")) + 20, 5);
        // The press starts 10 px into KOD and the mouse moves in 10 px steps to 20 px into OSSZEG.
        // This crosses the drag threshold, so the header moves the section, and the release must
        // not count as a title click.
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, start);
        for (int x = start.x(); x <= end.x(); x += 10)
            QTest::mouseMove(h->viewport(), QPoint(x, 5));
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, end);
        QVERIFY(h->visualIndex(from) != from); // the column moved
        QVERIFY(f.ds.sort().isEmpty());
    }

    void sortArrowHidesAfterAPressInTheRows()
    {
        Fixture f;
        clickTitle(f.grid, "KOD");
        QVERIFY(f.grid.horizontalHeader()->isSortIndicatorShown());
        // A left click in a data cell hides the sort indicator and also moves the current row to
        // the clicked row.
        QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, cellCentre(f.grid, 1, "NEV"));
        QVERIFY(!f.grid.horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(f.ds.currentRow(), 1);
        // Only a press is sent, and a right-button press on the header is enough to bring the
        // indicator back.
        QTest::mousePress(f.grid.horizontalHeader()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(f.grid.horizontalHeader()->isSortIndicatorShown());
    }

    void yesNoCellsToggle()
    {
        Fixture f;
        TMTDBGrid& g = f.grid;
        QSignalSpy toggled(&g, &TMTDBGrid::checkToggled);
        // Both right and left clicks toggle: row 2's false becomes true, and the left click turns
        // it back to false.
        QTest::mouseClick(g.viewport(), Qt::RightButton, {}, cellCentre(g, 1, "AKTIV"));
        QCOMPARE(f.ds.value(1, "AKTIV").toBool(), true);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 1, "AKTIV"));
        QCOMPARE(f.ds.value(1, "AKTIV").toBool(), false);
        g.setSelectedField("AKTIV");
        // Space toggles the selected yes/no field of the current row. The row is still 1 from the
        // clicks, so the value goes back to true.
        QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(f.ds.value(1, "AKTIV").toBool(), true);
        QCOMPARE(toggled.size(), 3);
        // Neither a read-only column nor row-select mode lets a click toggle. Row 0 stays true
        // both times, and the signal count stays at 3.
        g.setColumnReadOnly("AKTIV", true);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 0, "AKTIV"));
        QCOMPARE(f.ds.value(0, "AKTIV").toBool(), true);
        g.setColumnReadOnly("AKTIV", false);
        g.setRowSelect(true);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 0, "AKTIV"));
        QCOMPARE(f.ds.value(0, "AKTIV").toBool(), true);
        QCOMPARE(toggled.size(), 3);
    }

    void titleMenuItems_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("options");
        QTest::addColumn<QStringList>("items");
        // The flags are combined into an int because the data column is int. The test converts it
        // back with TMTDBGridOptions.
        const int all = int(mtCheck | mtMemo | mtSort | mtFind | mtFilter);
        QTest::newRow("text") << "NEV" << all << QStringList{"Keresés", "Szűrés"};
        QTest::newRow("date") << "DATUM" << all << QStringList{"Keresés", "Szűrés"};
        // The expected lists show which title menu items each column gets: a calculated column
        // gets only the first item, a yes/no column gets none, and mtFind alone limits a text
        // column to its first item.
        QTest::newRow("calculated") << "DUPLA" << all << QStringList{"Keresés"};
        QTest::newRow("yes/no") << "AKTIV" << all << QStringList{};
        QTest::newRow("find only") << "NEV" << int(mtFind) << QStringList{"Keresés"};
    }
    void titleMenuItems()
    {
        QFETCH(QString, field);
        QFETCH(int, options);
        QFETCH(QStringList, items);
        Fixture f;
        f.grid.setMTOptions(TMTDBGridOptions(options));
        // The test takes ownership of the returned menu and deletes it at scope end.
        std::unique_ptr<QMenu> menu(f.grid.titleMenu(f.grid.columnOf(field)));
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text();
        QCOMPARE(texts, items);
    }

    void listKeysBecomeSignals()
    {
        Fixture f;
        TMTDBGrid& g = f.grid;
        QSignalSpy edit(&g, &TMTDBGrid::editRequested);
        QSignalSpy insert(&g, &TMTDBGrid::insertRequested);
        QSignalSpy del(&g, &TMTDBGrid::deleteRequested);
        QSignalSpy close(&g, &TMTDBGrid::closeRequested);
        QSignalSpy typed(&g, &TMTDBGrid::searchKeyPressed);
        QTest::keyClick(&g, Qt::Key_Return);
        QTest::keyClick(&g, Qt::Key_Insert);
        QTest::keyClick(&g, Qt::Key_Delete);
        QTest::keyClick(&g, Qt::Key_Escape);
        // A key with no key code but accented text is sent directly, as a layout producing ő
        // would. The test expects the grid to use the event text, not the key code.
        QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ő"));
        QApplication::sendEvent(&g, &accented);
        QTest::keyClick(&g, Qt::Key_7);
        QTest::keyClick(&g, Qt::Key_Backspace);
        // The four list keys are counted together: together they must raise exactly four request
        // signals, and none of them counts as a search key.
        QCOMPARE(edit.size() + insert.size() + del.size() + close.size(), 4);
        QCOMPARE(typed.size(), 3);
        QCOMPARE(typed[0][0].value<QChar>(), QChar(u'ő'));
        // Backspace is reported as the character with code 8, after the ő and the 7.
        QCOMPARE(typed[2][0].value<QChar>(), QChar(8));
        QTest::keyClick(&g, Qt::Key_Down); // navigation still moves the dataset
        QCOMPARE(f.ds.currentRow(), 1);
    }

    void deleteKeyOnAMarkedRow()
    {
        Fixture f;
        TMTDBGrid& g = f.grid;
        // Delete only reaches the confirmation path with mtDelete added to the current options.
        g.setMTOptions(g.MTOptions() | mtDelete);
        QSignalSpy del(&g, &TMTDBGrid::deleteMarkedRow);
        QTest::keyClick(&g, Qt::Key_Delete); // no row marked: nothing
        QVERIFY(Dialogs::shown().isEmpty());
        QHeaderView* v = g.verticalHeader();
        // Clicking the row header 3 px below row 2's top marks that row and also makes it current.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                          QPoint(5, v->sectionViewportPosition(2) + 3));
        QCOMPARE(g.markedRow(), 2);
        QCOMPARE(f.ds.currentRow(), 2);
        // No answer is queued, and the test expects the question to be declined, so no
        // deleteMarkedRow is emitted.
        QTest::keyClick(&g, Qt::Key_Delete); // answered No
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("question: Törli a rekordot?"));
        QCOMPARE(del.size(), 0);
        // The row is marked again and a yes answer is queued before the key, so the next dialog
        // takes it and the signal fires once.
        g.markRow(2);
        Dialogs::pushAnswer(true);
        QTest::keyClick(&g, Qt::Key_Delete);
        QCOMPARE(del.size(), 1);
        g.markRow(1);
        // A key other than Delete clears the mark, leaving -1 for no marked row.
        QTest::keyClick(&g, Qt::Key_Down); // any other key clears the mark
        QCOMPARE(g.markedRow(), -1);
    }

    // --- find and filter ---

    void textMatching_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        // The mode is passed as an int and cast to FindFilter::MatchMode. The row names show 0 as
        // any part, 1 as the whole field and 2 as the start of the field.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("matches");
        QTest::newRow("any part") << "Kovács Béla"
                                  << "béla" << 0 << false << true;
        QTest::newRow("any part, case") << "Kovács Béla"
                                        << "béla" << 0 << true << false;
        // In whole-field mode a trailing blank in the text is ignored but a leading blank is not.
        // Start mode ignores case for accented capitals as well, so "árv" matches "ÁRVÍZ".
        QTest::newRow("whole, trailing blank") << "abc "
                                               << "abc" << 1 << false << true;
        QTest::newRow("whole, leading blank") << " abc"
                                              << "abc" << 1 << false << false;
        QTest::newRow("whole, longer") << "abcd"
                                       << "abc" << 1 << false << false;
        QTest::newRow("start") << "ÁRVÍZ"
                               << "árv" << 2 << false << true;
        QTest::newRow("start, inside") << "xÁRVÍZ"
                                       << "árv" << 2 << false << false;
    }
    void textMatching()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(int, mode);
        QFETCH(bool, matchCase);
        QFETCH(bool, matches);
        QCOMPARE(FindFilter::textMatches(text, search, FindFilter::MatchMode(mode), matchCase),
                 matches);
    }

    void filterConditions_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        // The mode applies only to text fields. Number and date rows pass 0, which is ignored
        // because their builders take no mode.
        QTest::newRow("like any") << "NEV"
                                  << "AB"
                                  << "" << 0 << "[NEV] LIKE '*AB*'" << QStringList{"2", "3"};
        QTest::newRow("like whole") << "NEV"
                                    << "ábel"
                                    << "" << 1 << "[NEV] LIKE 'ábel'" << QStringList{"4"};
        // The single quote in the search text is doubled inside the quoted pattern, and start mode
        // appends the wildcard. No name begins with o', so no rows remain.
        QTest::newRow("like start, quote") << "NEV"
                                           << "o'"
                                           << "" << 2 << "[NEV] LIKE 'o''*'" << QStringList{};
        QTest::newRow("numbers") << "OSSZEG"
                                 << "100,5"
                                 << "300" << 0 << "[OSSZEG] >= 100,5 AND [OSSZEG] <= 300"
                                 << QStringList{"1", "2", "3"};
        QTest::newRow("one number")
            << "OSSZEG"
            << "50"
            << "" << 0 << "[OSSZEG] >= 50 AND [OSSZEG] <= 50" << QStringList{"4"};
        QTest::newRow("one day, time stamp too")
            << "DATUM"
            << "2008.01.15"
            << ".." << 0 << "[DATUM] >= 2008.01.15 AND [DATUM] < 2008.01.16"
            << QStringList{"1", "3"};
        QTest::newRow("days") << "DATUM"
                              << "2008.01.16"
                              << "2009.03.03" << 0
                              << "[DATUM] >= 2008.01.16 AND [DATUM] <= 2009.03.03"
                              << QStringList{"2", "4"};
    }
    void filterConditions()
    {
        QFETCH(QString, field);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        Dataset ds;
        fill(ds);
        FindFilter::Condition c;
        // The condition builder is chosen from the field's kind, in the same order the filter
        // window would choose it.
        if (FindFilter::isNumericField(ds, field))
            c = FindFilter::numberRange(field, from, to);
        else if (FindFilter::isDateField(ds, field))
            c = FindFilter::dateRange(field, from, to);
        else
            c = FindFilter::textCondition(field, from, FindFilter::MatchMode(mode));
        QCOMPARE(c.status, FindFilter::Condition::Ok);
        QCOMPARE(c.text, text);
        ds.setFilter(c.pred);
        QCOMPARE(column(ds, "ID"), ids);
    }

    void emptyAndBadEntries()
    {
        QCOMPARE(FindFilter::textCondition("NEV", "", FindFilter::AnyPart).status,
                 FindFilter::Condition::Empty);
        // Two empty date masks give Empty rather than Invalid, while an impossible day such as
        // 2008.02.30 gives Invalid with a message naming the entry.
        QCOMPARE(FindFilter::dateRange("DATUM", "..", "..").status, FindFilter::Condition::Empty);
        const FindFilter::Condition d = FindFilter::dateRange("DATUM", "2008.02.30", "");
        QCOMPARE(d.status, FindFilter::Condition::Invalid);
        QCOMPARE(d.error, QStringLiteral("'2008.02.30' is not a valid date"));
        const FindFilter::Condition n = FindFilter::numberRange("OSSZEG", "1", " abc");
        QCOMPARE(n.status, FindFilter::Condition::Invalid);
        // The message quotes the bad bound with its leading blank trimmed.
        QCOMPARE(n.error, QString::fromUtf8("A(z) „abc” nem szám: a határokba számot írjon "
                                            "(például 1500 vagy 12,5)."));
    }

    void filtersReplaceAddUpAndRestore()
    {
        Fixture f;
        TMTDBGrid& g = f.grid;
        // The dataset's own filter, which the window keeps in front.
        f.ds.setFilter([](const Dataset& d, int r) { return d.value(r, "ID").toInt() != 4; });
        g.openFindFilter(g.columnOf("NEV"), TfrmFilter::Filter);
        TfrmFilter* w = g.filterWindow();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("NEV - Szűrés"));
        // The case check box is disabled when filtering.
        QVERIFY(!w->CheckBox1->isEnabled());
        QTest::keyClicks(w->Edit1, QStringLiteral("abc"));
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        QCOMPARE(column(f.ds, "ID"), (QStringList{"2", "3"}));
        w->Edit1->setText(QStringLiteral("őz"));
        // A new entry for the same column replaces that column's condition instead of adding to
        // it: only Őz Béla (ID 1) remains.
        QTest::keyClick(w->Edit1, Qt::Key_Return); // replaces the first condition
        QCOMPARE(column(f.ds, "ID"), (QStringList{"1"}));
        w->Edit1->setText(QStringLiteral("nincs ilyen"));
        // A condition that would leave no rows is withdrawn and the entry turns red. The list goes
        // back to the dataset's own filter, giving IDs 1 to 3.
        QTest::keyClick(w->Edit1, Qt::Key_Return); // nothing left: taken back, entry red
        QVERIFY(TfrmFilter::isRed(w->Edit1));
        QCOMPARE(column(f.ds, "ID"), (QStringList{"1", "2", "3"}));
        w->Edit1->setText(QStringLiteral("őz"));
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        // The next accepted entry clears the red mark.
        QVERIFY(!TfrmFilter::isRed(w->Edit1));
        w->close();

        // The same window object is reused, so w stays valid. For a number column, two bound
        // fields are shown instead of the text entry.
        g.openFindFilter(g.columnOf("OSSZEG"), TfrmFilter::Filter);
        QVERIFY(w->Edit2->isVisible() && w->Edit3->isVisible());
        QTest::keyClicks(w->Edit2, QStringLiteral("250"));
        QTest::keyClicks(w->Edit3, QStringLiteral("400"));
        // Conditions on different columns are ANDed: name őz with 250 ≤ OSSZEG ≤ 400 leaves ID 1.
        QTest::keyClick(w->Edit3, Qt::Key_Return); // added to the first with AND
        QCOMPARE(column(f.ds, "ID"), (QStringList{"1"}));
        w->Edit2->setText(QStringLiteral("0"));
        // The new range 0..400 replaces the 250..400 range, but the NEV condition still applies,
        // so only ID 1 passes.
        QTest::keyClick(w->Edit2, Qt::Key_Return);
        QCOMPARE(column(f.ds, "ID"), (QStringList{"1"}));
        w->close();

        std::unique_ptr<QMenu> menu(g.titleMenu(g.columnOf("KOD")));
        // The restore item is found by object name. It removes every condition added through the
        // window and appears in a title menu only while such conditions exist.
        QAction* restore = menu->findChild<QAction*>(QStringLiteral("restore"));
        QVERIFY(restore);
        QCOMPARE(restore->text(), QStringLiteral("Visszaállítás"));
        restore->trigger();
        QCOMPARE(column(f.ds, "ID"), (QStringList{"1", "2", "3"}));
        std::unique_ptr<QMenu> after(g.titleMenu(g.columnOf("KOD")));
        QVERIFY(!after->findChild<QAction*>(QStringLiteral("restore")));
    }

    void findModes()
    {
        Fixture f;
        TMTDBGrid& g = f.grid;
        g.openFindFilter(g.columnOf("NEV"), TfrmFilter::Find);
        TfrmFilter* w = g.filterWindow();
        // Text find starts in any-part mode with the case box enabled.
        QCOMPARE(w->ComboBox1->currentIndex(), 0);
        QVERIFY(w->CheckBox1->isEnabled());
        QCOMPARE(w->CheckBox1->text(), QStringLiteral("Kis/nagybetű"));
        QTest::keyClicks(w->Edit1, QStringLiteral("ABC"));
        // The current row is 0, whose name does not match, so the first match found is row 1 ("abc
        // ").
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        QCOMPARE(f.ds.currentRow(), 1);
        // Down and Up in the entry search forward and back from the current row.
        QTest::keyClick(w->Edit1, Qt::Key_Down);
        QCOMPARE(f.ds.currentRow(), 2);
        QTest::keyClick(w->Edit1, Qt::Key_Down); // no further match: red, no move
        QCOMPARE(f.ds.currentRow(), 2);
        QVERIFY(TfrmFilter::isRed(w->Edit1));
        QTest::keyClick(w->Edit1, Qt::Key_Up);
        QCOMPARE(f.ds.currentRow(), 1);
        QVERIFY(!TfrmFilter::isRed(w->Edit1));
        w->ComboBox1->setCurrentIndex(FindFilter::WholeField);
        w->CheckBox1->setChecked(true);
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        QVERIFY(TfrmFilter::isRed(w->Edit1)); // "ABC" is not "abc " with the case box on
        QCOMPARE(f.ds.currentRow(), 1);
        // The dataset is moved to its last row. The number search below still finds ID 2 from
        // there.
        f.ds.last();
        w->close();

        g.openFindFilter(g.columnOf("OSSZEG"), TfrmFilter::Find);
        // Number columns start in start-of-field mode with the case box disabled, so "100," finds
        // the 100.5 of ID 2.
        QCOMPARE(w->ComboBox1->currentIndex(), int(FindFilter::StartOfField));
        QVERIFY(!w->CheckBox1->isEnabled());
        QTest::keyClicks(w->Edit1, QStringLiteral("100,"));
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        QCOMPARE(f.ds.value("ID").toInt(), 2);
        w->close();

        g.openFindFilter(g.columnOf("DATUM"), TfrmFilter::Find);
        // A date column uses the masked entry in place of the plain one.
        QVERIFY(w->MaskEdit1->isVisible() && !w->Edit1->isVisible());
        // A partial date (just the year) already finds the first 2008 row, ID 1.
        QTest::keyClicks(w->MaskEdit1, QStringLiteral("2008"));
        QTest::keyClick(w->MaskEdit1, Qt::Key_Return);
        QCOMPARE(f.ds.value("ID").toInt(), 1);
        // The typed digits complete the mask to the full day. Down then moves on to the next row
        // with that day, ID 3, whose value is a time stamp.
        QTest::keyClicks(w->MaskEdit1, QStringLiteral("0115"));
        QTest::keyClick(w->MaskEdit1, Qt::Key_Down);
        QCOMPARE(f.ds.value("ID").toInt(), 3);
        QTest::keyClick(w->MaskEdit1, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    void theWindowClosesWithItsGrid()
    {
        Fixture f;
        f.grid.openFindFilter(f.grid.columnOf("NEV"), TfrmFilter::Find);
        QVERIFY(f.grid.filterWindow()->isVisible());
        // Hiding the grid also hides its open find/filter window.
        f.grid.hide();
        QVERIFY(!f.grid.filterWindow()->isVisible());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstGrid)
#include "tst_grid.moc"
