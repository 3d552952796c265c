// The shared field controls driven offscreen by keys and clicks: the date field typed whole,
// by parts, a part replaced, an invalid day and emptied, its calendar on an empty field; a
// masked postcode clicked behind its mask and typed.
#include "core/controls/dateedit.h"
#include "core/controls/maskedtext.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace
{

// The date field and a second control to leave it for.
struct Host {
    QWidget w;
    DateEdit* date = new DateEdit(&w);
    QLineEdit* other = new QLineEdit(&w);
    Host()
    {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(date);
        l->addWidget(other);
        w.show();
        QApplication::setActiveWindow(&w);
    }
    QLineEdit* text() const { return date->findChild<QLineEdit*>(); }
};

} // namespace

class TstFieldControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2026, 12, 14));
    }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }
    void init() { Dialogs::clearShown(); }

    // start: the field's date before typing; at: "all" selects the whole text, "month" the
    // month part, "" leaves the cursor where focus put it; then `keys`, then `dayKeys` typed
    // after a click into the day part. The date is read after the field is left.
    void typing_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("dayKeys");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("message");
        const QDate dec14(2026, 12, 14);
        const QDate feb1(2026, 2, 1);
        QTest::newRow("typed whole over a date") << dec14 << "all"
                                                 << "2026.02.01"
                                                 << "" << feb1 << "";
        QTest::newRow("digits only into an empty field") << QDate() << ""
                                                         << "20260201"
                                                         << "" << feb1 << "";
        QTest::newRow("short parts ended by separators") << QDate() << ""
                                                         << "2026.2.1"
                                                         << "" << feb1 << "";
        QTest::newRow("month part replaced") << dec14 << "month"
                                             << "02"
                                             << "" << QDate(2026, 2, 14) << "";
        QTest::newRow("month, then day by a click") << dec14 << "month"
                                                    << "02"
                                                    << "01" << feb1 << "";
        QTest::newRow("day that does not exist")
            << QDate() << ""
            << "20260230"
            << "" << QDate() << "error: Hibás dátum: 2026.02.30";
        QTest::newRow("invalid day keeps the date held")
            << dec14 << "all"
            << "2025.02.29"
            << "" << dec14 << "error: Hibás dátum: 2025.02.29";
    }
    void typing()
    {
        QFETCH(QDate, start);
        QFETCH(QString, at);
        QFETCH(QString, keys);
        QFETCH(QString, dayKeys);
        QFETCH(QDate, expected);
        QFETCH(QString, message);
        Host h;
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        h.date->setValue(start);
        h.date->setFocus();
        if (at == QLatin1String("all"))
            h.text()->selectAll();
        else if (at == QLatin1String("month"))
            h.text()->setSelection(5, 2);
        QTest::keyClicks(h.date, keys);
        if (!dayKeys.isEmpty()) {
            h.text()->setCursorPosition(8);
            QTest::keyClicks(h.date, dayKeys);
        }
        h.other->setFocus();
        QCOMPARE(h.date->value(), expected);
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), message);
        QCOMPARE(h.text()->text(), expected.isValid()
                                       ? expected.toString(QStringLiteral("yyyy.MM.dd"))
                                       : QStringLiteral(" "));
    }

    void emptiedAndItsCalendarOpensAtToday()
    {
        Host h;
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        h.date->setValue(QDate(2026, 3, 5));
        h.date->setFocus();
        h.text()->selectAll();
        QTest::keyClick(h.date, Qt::Key_Delete);
        QVERIFY(h.date->isEmpty());
        QVERIFY(h.date->param().isNull());
        QTest::keyClick(h.date, Qt::Key_F2);
        QCalendarWidget* cal = h.date->calendarWidget();
        QTRY_VERIFY(cal->isVisible());
        QCOMPARE(cal->yearShown(), 2026);
        QCOMPARE(cal->monthShown(), 12);
        // Opening the calendar chooses nothing.
        QVERIFY(h.date->isEmpty());
    }

    void emptyPostcodeTakesWhatIsTypedAfterAClick()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        QLineEdit* other = new QLineEdit(&w);
        QLineEdit* irsz = MaskedText::makeEdit(MaskedText::kIrszam, &w);
        l->addWidget(other);
        l->addWidget(irsz);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        other->setFocus();
        // A click behind the mask, where nothing can be typed.
        QTest::mouseClick(irsz, Qt::LeftButton, {}, QPoint(irsz->width() - 4, irsz->height() / 2));
        QVERIFY(irsz->hasFocus());
        QCOMPARE(irsz->cursorPosition(), 0);
        QTest::keyClicks(irsz, QStringLiteral("108"));
        QVERIFY(MaskedText::incomplete(irsz));
        QTest::keyClicks(irsz, QStringLiteral("8"));
        QCOMPARE(MaskedText::stored(irsz), QStringLiteral("1088"));
        QVERIFY(!MaskedText::incomplete(irsz));
        // Clicking into a filled field puts the cursor where the click was.
        QTest::mouseClick(irsz, Qt::LeftButton, {}, QPoint(2, irsz->height() / 2));
        QVERIFY(irsz->cursorPosition() <= 1);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstFieldControls)
#include "tst_fieldcontrols.moc"
