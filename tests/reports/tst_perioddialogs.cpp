/*
 * Tests for the period dialogs: the default dates each dialog derives from the working year, the
 * fixed day of today and the start of management, the checks run when OK is pressed, refusal by
 * Cancel or the close box, and keyboard moves between the date fields. initTestCase fixes today at
 * 2024.06.15, and init resets the shown messages, the year and the management start source before
 * every test, so no test inherits another's state. Tests that read the start from the database set
 * the source to nullptr and create their own TestDb.
 */
#include "core/aktctx.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "reports/frmido.h"
#include "reports/frmido2.h"
#include "reports/frmido3.h"
#include "reports/frmidorovat.h"
#include "reports/frmidoszr.h"
#include "core/session.h"
#include "tests/support/testdb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTest>

namespace {
void setDates(PeriodDialog& d, const QDate& from, const QDate& to)
{
    d.Datefrom->setDate(from);
    d.Dateto->setDate(to);
}
} // namespace

class TstPeriodDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        // Fixed so the working-year rows can expect 2024.06.15 as the end date; cleanupTestCase
        // clears it again.
        WorkDate::setToday(QDate(2024, 6, 15));
    }
    void init()
    {
        Dialogs::clearShown();
        AktEv = 2024;
        // A source returning a null date means no known start of management, which the "last year"
        // and "next year" rows rely on.
        PeriodDialog::setManagementStartSource([] { return QDate(); });
    }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    void defaults_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // In the working year the end is today; the start is the takeover date if it falls in that
        // year, otherwise 1 January. Another year runs to 31 December, starting on its takeover
        // date only if taken over within it.
        QTest::newRow("working year, taken over in March")
            << 2024 << QDate(2024, 3, 1) << QDate(2024, 3, 1) << QDate(2024, 6, 15);
        QTest::newRow("working year, managed long")
            << 2024 << QDate(2010, 5, 1) << QDate(2024, 1, 1) << QDate(2024, 6, 15);
        QTest::newRow("last year") << 2023 << QDate() << QDate(2023, 1, 1) << QDate(2023, 12, 31);
        QTest::newRow("last year, taken over in it")
            << 2023 << QDate(2023, 9, 1) << QDate(2023, 9, 1) << QDate(2023, 12, 31);
        QTest::newRow("next year") << 2025 << QDate() << QDate(2025, 1, 1) << QDate(2025, 12, 31);
    }
    void defaults()
    {
        QFETCH(int, year);
        QFETCH(QDate, start);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        AktEv = year;
        // Captured by value because the source is kept after this call, until the next init
        // replaces it.
        PeriodDialog::setManagementStartSource([start] { return start; });
        TFrmIdo d;
        QCOMPARE(d.Datefrom->date(), from);
        QCOMPARE(d.Dateto->date(), to);
        QCOMPARE(d.Datefrom->text(), from.toString(QStringLiteral("yyyy.MM.dd")));
        QCOMPARE(d.ResultCode, 0);
        // TFrmIdo starts with the same-year rule on and TFrmIdo2 with it off.
        QCOMPARE(d.SameYearOnly, 1);
        TFrmIdo2 d2;
        QCOMPARE(d2.Datefrom->date(), from);
        QCOMPARE(d2.SameYearOnly, 0);
    }

    // The start of management comes from the current condominium's row.
    void managementStartOfTheCondominium()
    {
        TestDb db;
        Session::conn().exec(QStringLiteral(
            "insert into THAZ (ID, NEV, KEZELES_KEZD) values (3, 'Próba', '2024.03.01')"));
        AktThazId = 3;
        // nullptr makes the dialog read KEZELES_KEZD from the row of AktThazId.
        PeriodDialog::setManagementStartSource(nullptr);
        TFrmIdo d;
        QCOMPARE(d.Datefrom->date(), QDate(2024, 3, 1));
        AktThazId = 4; // no such condominium: 1 January
        TFrmIdo other;
        QCOMPARE(other.Datefrom->date(), QDate(2024, 1, 1));
    }

    void rowLookup()
    {
        TestDb db;
        Session::conn().exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV) values (1, 12, 'Bank')"));
        Session::conn().exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV) values (2, 3, 'Pénztár')"));
        TfrmIdoRovat d;
        QCOMPARE(d.rovatok->count(), 2);
        // Items are ordered by the ROVAT number, so 3 comes before 12, unlike text order, where
        // "12" would come first.
        QCOMPARE(d.rovatok->itemText(0), QStringLiteral("3 - Pénztár"));
        QVERIFY(d.rovat().isNull());
        d.rovatok->setCurrentIndex(1);
        QCOMPARE(d.rovat().toInt(), 12);
        QTest::keyClick(d.rovatok, Qt::Key_Delete); // no row: all
        QVERIFY(d.rovat().isNull());
        QCOMPARE(d.SameYearOnly, 1);
    }

    void ledgerAccountDialogTakesTheWholeYear()
    {
        AktEv = 2022;
        // Though management started in July 2022, this dialog still offers all of 2022.
        PeriodDialog::setManagementStartSource([] { return QDate(2022, 7, 1); });
        TFrmIdoszr d;
        QCOMPARE(d.Datefrom->date(), QDate(2022, 1, 1));
        QCOMPARE(d.Dateto->date(), QDate(2022, 12, 31));
        QVERIFY(d.FkvidKey().isNull());
        d.CancelbtnClick();
        QCOMPARE(d.result(), 2);
    }

    void sameYearRule()
    {
        TFrmIdo d;
        // 2023.12.01 to 2024.01.31 spans two years, so with the rule on OK is refused with an info
        // message and ResultCode 2.
        setDates(d, QDate(2023, 12, 1), QDate(2024, 1, 31));
        d.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: Csak azonos évet adhat meg"));
        QCOMPARE(d.ResultCode, 2);
        QCOMPARE(d.result(), int(QDialog::Rejected)); // still open
        // The order of the dates is not the dialog's business.
        setDates(d, QDate(2024, 5, 1), QDate(2024, 3, 1));
        d.OKbtnClick();
        QCOMPARE(d.ResultCode, 0);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void endAfterStartRule()
    {
        TFrmIdo2 d;
        // Equal dates are refused, so the end must fall strictly after the start; the cross-year
        // period that follows is accepted because this dialog's flag is off.
        setDates(d, QDate(2024, 3, 1), QDate(2024, 3, 1));
        d.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Az időszak megadása nem jó!"));
        QCOMPARE(d.ResultCode, 2);
        setDates(d, QDate(2023, 12, 1), QDate(2024, 1, 31));
        d.OKbtnClick();
        QCOMPARE(d.ResultCode, 0);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // With the flag set by a caller the year rule applies instead.
        TFrmIdo2 same;
        same.SameYearOnly = 1;
        setDates(same, QDate(2023, 12, 1), QDate(2024, 1, 31));
        same.OKbtnClick();
        QCOMPARE(same.ResultCode, 2);
    }

    void clearedFlagAcceptsTwoYears()
    {
        TfrmIdo3 d;
        d.SameYearOnly = 0;
        // With the flag cleared a period over two years is accepted and no message is shown.
        setDates(d, QDate(2023, 1, 1), QDate(2024, 6, 15));
        d.OKbtnClick();
        QCOMPARE(d.ResultCode, 0);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.rgItemIndex(), 0);
        QVERIFY(Dialogs::shown().isEmpty());
    }

    void cancelAndCloseBoxRefuse()
    {
        TFrmIdo d;
        d.CancelbtnClick();
        QCOMPARE(d.ResultCode, 2);
        TfrmIdo3 d3;
        d3.show();
        d3.close(); // the close box counts as "Mégsem"
        QCOMPARE(d3.ResultCode, 2);
    }

    void enterMovesToTheNextField()
    {
        TFrmIdo d;
        d.show();
        // Focus changes and key events need an active window, so the test waits for activation
        // first.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Datefrom->setFocus();
        QTRY_VERIFY(d.Datefrom->hasFocus());
        // Return moves focus on to Dateto, and Up on Dateto moves it back to Datefrom.
        QTest::keyClick(d.Datefrom, Qt::Key_Return);
        QTRY_VERIFY(d.Dateto->hasFocus());
        QTest::keyClick(d.Dateto, Qt::Key_Up);
        QTRY_VERIFY(d.Datefrom->hasFocus());
        QCOMPARE(d.Datefrom->date(), QDate(2024, 1, 1)); // Up moved, it did not step the date
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstPeriodDialogs)
#include "tst_perioddialogs.moc"
