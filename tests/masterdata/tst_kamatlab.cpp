// Late-interest rates: one rate per start day, and periods that leave no day without a
// rate after every insert, change and delete.
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "masterdata/frmkamatlab.h"
#include "masterdata/masterdatacommands.h"
#include "reports/reportsource.h"
#include "tests/masterdata/testsql.h"
#include "tests/masterdata/windowtest.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using TestSql::count;

namespace
{

// Parses dates in the dotted year.month.day form that all test data uses; a string in any other
// form gives an invalid QDate.
QDate day(const QString& s)
{
    return QDate::fromString(s, QStringLiteral("yyyy.MM.dd"));
}

// Calls KAMATLAB_INSERT and returns its NEWID output. Id 0 adds a rate, and an existing id changes
// that rate; the tests expect that existing id back.
int insertRate(int id, const QString& datum, double ertek)
{
    return Session::conn()
        .callProc(QStringLiteral("KAMATLAB_INSERT"), {{QStringLiteral("ID"), id},
                                                      {QStringLiteral("DATUM"), day(datum)},
                                                      {QStringLiteral("ERTEK"), ertek}})
        .value(QStringLiteral("NEWID"))
        .toInt();
}

// "start-end" of every rate, oldest first ("start-" for the open one).
QStringList periods()
{
    QStringList out;
    const RowSet rs =
        Session::conn().select(QStringLiteral("select DATUM, IG from KAMATLAB order by DATUM"));
    // A null IG marks the open rate, so nothing follows the dash, e.g. "2024.07.01-".
    for (const QVariantList& r : rs.rows)
        out << r[0].toDate().toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char('-') +
                   (r[1].isNull() ? QString()
                                  : r[1].toDate().toString(QStringLiteral("yyyy.MM.dd")));
    return out;
}

// Every day from the first start on finds exactly one rate.
void everyDayHasOneRate(const QDate& from, const QDate& to)
{
    // A day matches a row when DATUM is on or before it and IG is on or after it or null. A gap
    // gives 0 and an overlap gives 2. Each day is one query, so 2024.01.01 to 2025.01.01 means 367
    // queries, because 2024 is a leap year.
    for (QDate d = from; d <= to; d = d.addDays(1))
        QCOMPARE(count(QStringLiteral("select count(*) from KAMATLAB where DATUM <= ? and "
                                      "(IG >= ? or IG is null)"),
                       {d, d}),
                 1);
}

// The rates of the list as "start-end value", in the list's order.
QStringList shown(const Dataset& ds)
{
    QStringList out;
    // A null IG becomes an invalid date that prints as empty, so the open rate reads "2024.07.01-
    // 11,00 %". ERTEK is taken as display text, so the installed number mask is part of what is
    // compared.
    for (int r = 0; r < ds.rowCount(); ++r)
        out << ds.value(r, QStringLiteral("DATUM"))
                       .toDate()
                       .toString(QStringLiteral("yyyy.MM.dd")) +
                   QLatin1Char('-') +
                   ds.value(r, QStringLiteral("IG"))
                       .toDate()
                       .toString(QStringLiteral("yyyy.MM.dd")) +
                   QLatin1Char(' ') + ds.displayText(r, QStringLiteral("ERTEK"));
    return out;
}

// Clicks OK as a user would, then lets settle() run pending work, so the save, any dialog and
// focus changes are in place for the next check.
void accept(TFrmKamatlab& w)
{
    QTest::mouseClick(w.OKbtn, Qt::LeftButton);
    settle();
}

} // namespace

class TstKamatlab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        // The program's number masks, as the start installs them.
        installReportFormats();
    }
    // Clears the recorded dialogs before each test, so Dialogs::shown() holds only that test's
    // messages.
    void init() { Dialogs::clearShown(); }

    void periodsFollowEveryWrite_data()
    {
        QTest::addColumn<QStringList>("starts"); // inserted in this order
        QTest::addColumn<QString>("change");     // "old start>new start", or empty
        QTest::addColumn<QString>("remove");     // start of the rate deleted, or empty
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one rate is open") << QStringList{"2024.01.01"} << ""
                                          << "" << QStringList{"2024.01.01-"};
        // Insert order does not matter: each start ends one day before the next start by date,
        // giving 2024.03.14 and 2024.06.30.
        QTest::newRow("inserted out of order")
            << QStringList{"2024.07.01", "2024.01.01", "2024.03.15"} << ""
            << "" << QStringList{"2024.01.01-2024.03.14", "2024.03.15-2024.06.30", "2024.07.01-"};
        // Moving 2024.01.01 to 2024.09.01 makes it the newest and open, and 2024.06.01 now ends on
        // 2024.08.31.
        QTest::newRow("a start moved past the next")
            << QStringList{"2024.01.01", "2024.03.01", "2024.06.01"} << "2024.01.01>2024.09.01"
            << "" << QStringList{"2024.03.01-2024.05.31", "2024.06.01-2024.08.31", "2024.09.01-"};
        // Removing 2024.03.01 stretches 2024.01.01 up to 2024.05.31, the day before the next
        // remaining start.
        QTest::newRow("the middle one deleted")
            << QStringList{"2024.01.01", "2024.03.01", "2024.06.01"} << ""
            << "2024.03.01" << QStringList{"2024.01.01-2024.05.31", "2024.06.01-"};
        // With the newest gone, 2024.03.01 is open again, and its predecessor ends on 2024.02.29
        // because 2024 is a leap year.
        QTest::newRow("the newest deleted")
            << QStringList{"2024.01.01", "2024.03.01", "2024.06.01"} << ""
            << "2024.06.01" << QStringList{"2024.01.01-2024.02.29", "2024.03.01-"};
    }
    void periodsFollowEveryWrite()
    {
        QFETCH(QStringList, starts);
        QFETCH(QString, change);
        QFETCH(QString, remove);
        QFETCH(QStringList, expected);
        TestDb db;
        // Keeps the id returned for each start string, so change and remove can name a rate by its
        // start day.
        QHash<QString, int> ids;
        for (const QString& s : starts)
            ids[s] = insertRate(0, s, 8.5);
        if (!change.isEmpty()) {
            const QStringList c = change.split(QLatin1Char('>'));
            // A change goes through the same procedure with the stored id and value 9.0; the id
            // must come back unchanged.
            QCOMPARE(insertRate(ids[c[0]], c[1], 9.0), ids[c[0]]);
        }
        if (!remove.isEmpty())
            Session::conn().callProc(QStringLiteral("KAMATLAB_DELETE"),
                                     {{QStringLiteral("ID"), ids[remove]}});
        QCOMPARE(periods(), expected);
        // The first ten characters of the first expected period are its start. Coverage is checked
        // from there through 2025.01.01, past every start used, so the open rate is checked as
        // well.
        everyDayHasOneRate(day(expected.first().left(10)), QDate(2025, 1, 1));
    }

    void aSecondRateOfTheSameDayIsRefused()
    {
        TestDb db;
        const int first = insertRate(0, QStringLiteral("2024.01.01"), 10);
        const int second = insertRate(0, QStringLiteral("2024.07.01"), 11);
        // The duplicate must raise DbError with this exception name and user text; reaching QFAIL
        // means the row was written.
        try {
            insertRate(0, QStringLiteral("2024.01.01"), 12);
            QFAIL("a second rate of a day was written");
        } catch (const DbError& e) {
            QCOMPARE(e.exceptionName(), QStringLiteral("KAMATLAB_INS_ERR"));
            QCOMPARE(e.userText(),
                     QStringLiteral("2024.01.01 -i dátummal már van kamatláb rögzítve"));
        }
        // Moving a rate onto another's day is refused too; keeping its own day is not.
        QVERIFY_THROWS_EXCEPTION(DbError, insertRate(second, QStringLiteral("2024.01.01"), 11));
        // Saving a rate again on its own day is allowed and updates it in place: two rows remain,
        // and only one has ERTEK 13.
        QCOMPARE(insertRate(first, QStringLiteral("2024.01.01"), 13), first);
        QCOMPARE(count(QStringLiteral("select count(*) from KAMATLAB")), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from KAMATLAB where ERTEK = 13")), 1);
    }

    void theMenuOpensTheRates()
    {
        Fixture f;
        insertRate(0, QStringLiteral("2024.01.01"), 10);
        f.start();
        registerMasterdataCommands();
        QString caption;
        int rows = -1;
        // The callback runs when the form appears. It records the caption and the row count, then
        // leaves through backClick.
        whenShown<TFrmKamatlab>([&](TFrmKamatlab& w) {
            caption = w.windowTitle();
            rows = w.list()->rowCount();
            w.backClick();
        });
        // Runs the menu command by its name with nullptr as the second argument; run must report
        // success.
        QVERIFY(CommandTable::run(QStringLiteral("Ksedelmikamatok1"), nullptr));
        QVERIFY2(caption.startsWith(QStringLiteral("Kódtárak/Késedelmi Kamatlábak")),
                 qPrintable(caption));
        QCOMPARE(rows, 1);
        // Leaving the form must close Kamatlab again.
        QVERIFY(!dm->Kamatlab->isOpen());
    }

    void ratesAreKeptWithWholePeriods()
    {
        Fixture f;
        insertRate(0, QStringLiteral("2024.01.01"), 10);
        insertRate(0, QStringLiteral("2024.07.01"), 11);
        f.start();
        // Fixes the working date, so a new rate defaults to 2024.09.15; it is cleared at the end
        // of the test.
        WorkDate::setToday(QDate(2024, 9, 15));
        TFrmKamatlab w;
        showActive(w);
        QVERIFY(!w.first->isVisibleTo(&w));
        QVERIFY(!w.Kereses->isVisibleTo(&w));
        // Typing over the list searches nothing.
        w.list()->last();
        QTest::keyClicks(w.Grid, QStringLiteral("2024"));
        QCOMPARE(w.list()->currentRow(), 1);
        QVERIFY(!w.Kereses->isVisibleTo(&w));
        QCOMPARE(shown(*w.list()),
                 (QStringList{"2024.07.01- 11,00 %", "2024.01.01-2024.06.30 10,00 %"}));

        // A new rate starts today at 0; its end is left to the database.
        QTest::keyClick(w.Grid, Qt::Key_Insert);
        QCOMPARE(QApplication::focusWidget(), w.ertek); // the rate is the first field
        // Return moves focus from ertek on to datum.
        QTest::keyClick(w.ertek, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.datum);
        QCOMPARE(w.datum->date(), QDate(2024, 9, 15));
        QCOMPARE(w.ertek->Value(), 0.0);
        // The new rate has no end yet, so Ig shows a single space.
        QCOMPARE(w.Ig->text(), QStringLiteral(" "));
        // Esc in the date field does not cancel.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Here EditMode 1 follows Insert, 2 follows Return on a stored rate, and 0 follows a save
        // or a cancel.
        QCOMPARE(w.EditMode, 1);
        QVERIFY(w.isVisible());
        // An empty rate is refused with the error dialog. The form stays in EditMode 1 and sends
        // focus back to ertek.
        w.ertek->setText(QString());
        accept(w);
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: Helytelen érték megadás")});
        QCOMPARE(w.EditMode, 1);
        QCOMPARE(QApplication::focusWidget(), w.ertek);
        w.ertek->SetValue(12.5);
        accept(w);
        QCOMPARE(w.EditMode, 0);
        // After the save, the cursor stands on the new rate.
        QCOMPARE(w.list()->value(QStringLiteral("DATUM")).toDate(), QDate(2024, 9, 15));
        // Saving 2024.09.15 closes the previously open rate at 2024.09.14.
        QCOMPARE(shown(*w.list()),
                 (QStringList{"2024.09.15- 12,50 %", "2024.07.01-2024.09.14 11,00 %",
                              "2024.01.01-2024.06.30 10,00 %"}));

        // Moving a rate onto another's start is refused and the typed date stays for another
        // try; cancelling returns to the stored rate.
        QVERIFY(w.list()->locate(QStringLiteral("DATUM"), QDate(2024, 1, 1)));
        Dialogs::clearShown();
        // Return on the grid opens the current rate for editing, which is EditMode 2.
        QTest::keyClick(w.Grid, Qt::Key_Return);
        w.datum->setDate(QDate(2024, 7, 1));
        accept(w);
        // The database's refusal text reaches the user as an error dialog.
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("error: 2024.07.01 -i dátummal már van kamatláb "
                                            "rögzítve")});
        QCOMPARE(w.EditMode, 2);
        QCOMPARE(w.datum->date(), QDate(2024, 7, 1));
        // Cancel drops the typed 2024.07.01, and datum shows the stored 2024.01.01 again.
        w.CancelbtnClick();
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(w.list()->value(QStringLiteral("DATUM")).toDate(), QDate(2024, 1, 1));
        QCOMPARE(w.datum->date(), QDate(2024, 1, 1));

        // Deleting the middle rate hands its days to the one before; the list shows the newest.
        QVERIFY(w.list()->locate(QStringLiteral("DATUM"), QDate(2024, 7, 1)));
        // Queues a yes for the confirmation that delClick asks.
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(shown(*w.list()),
                 (QStringList{"2024.09.15- 12,50 %", "2024.01.01-2024.09.14 10,00 %"}));
        // After the delete the cursor is on row 0, the newest rate.
        QCOMPARE(w.list()->currentRow(), 0);
        everyDayHasOneRate(QDate(2024, 1, 1), QDate(2025, 1, 1));
        // Clears the working date fixed above, so it does not carry into later tests.
        WorkDate::setToday({});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstKamatlab)
#include "tst_kamatlab.moc"
