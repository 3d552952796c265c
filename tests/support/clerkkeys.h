#pragma once

// A window gone through by keys alone, as the clerk goes: keys pressed and typed where the
// keyboard goes, Tab to a field, a road of fields walked stop by stop, a dialog the keys open
// driven once it is up, and the row the keys stored read back.
//
//   bool done = false;
//   clerk::onDialog<TFrmX>(&done, [](TFrmX& d) {
//       clerk::walk({{d.Datum, "20240205"}, {d.Ft, "5000"}, {d.OKbtn}});
//   });
//   clerk::key(Qt::Key_Insert);
//   QVERIFY(done);
//   QCOMPARE(clerk::one("select DATUM, FT from X"), "2024.02.05|5000");
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace clerk
{

// Lets queued work (the check run when a field is left) happen.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Where the keyboard goes: an open list or menu, else the focused widget. With no window
// active (a dialog just closed) the keys go back to the window under it, as the window
// system gives them.
QWidget* keyTarget();

// The focus is on `w` or inside it (a date's editor, a radio group's button).
bool focusIn(const QWidget* w);

// The class and name of the widget with the focus, for failure messages.
QString focusName();

// A key pressed where the keyboard goes, then the window's work done; fails the test when
// nothing takes keys.
void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier);

// Text typed key by key as the keyboard types it (accented letters too), then the window's
// work done: into `into`, else where the keyboard goes (each key where the focus is then; the
// active window when no field has it).
void typeKeys(const QString& text, QWidget* into = nullptr);

// Tab until the focus is in `target`; false when it is not on the road. `passed` collects
// the widgets the focus stood on on the way.
bool tabTo(const QWidget* target, QList<QWidget*>* passed = nullptr);
// The same by Shift+Tab.
bool tabBackTo(const QWidget* target);

// One stop of a road: the focus stands in `field`, `typed` is typed there, `press` pressed
// (Space ticks, Down picks the next item, Right the next radio button) and `leave` moves on.
struct Stop {
    const QWidget* field;
    QString typed = {};
    int leave = Qt::Key_Return;
    int press = 0;
};

// Goes the road stop by stop; a stop where the focus does not stand fails the test, naming
// where it stands, and ends the walk.
void walk(const QList<Stop>& road);
// The same, with `leave` moving on from every stop (Tab where Enter saves).
void walk(const QList<Stop>& road, int leave);

// The one row a query returns, its columns joined by '|'; several rows joined by " / ".
QString one(const QString& sql);

// The timers waiting for a window: whatever a test left waiting (a key that opened nothing)
// is dropped by forgetWaiting(), so that it catches no window of the next test.
QObject* waiting();
void forgetWaiting();

// Runs `act` on the next top-level widget of class W (a dialog, a menu) shown after this
// call, once it is up; gives up after `seconds`.
template <class W> void whenUp(std::function<void(W&)> act, int seconds = 20)
{
    QList<QPointer<QWidget>> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            before << w;
    auto* timer = new QTimer(waiting());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout,
                     [timer, act, before, end = QDeadlineTimer(seconds * 1000)] {
                         for (QWidget* w : QApplication::topLevelWidgets()) {
                             auto* up = qobject_cast<W*>(w);
                             if (!up || !up->isVisible() || before.contains(w))
                                 continue;
                             timer->stop();
                             timer->deleteLater();
                             act(*up);
                             return;
                         }
                         // Another dialog come up in its place is cancelled: the test goes on.
                         auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                         if (other && !before.contains(other))
                             other->reject();
                         if (end.hasExpired()) {
                             timer->stop();
                             timer->deleteLater();
                         }
                     });
    timer->start();
}

// Runs `drive` on the next dialog of class D once it is up, active and holds the keys (the
// test fails when it never is); a dialog `drive` leaves open fails the test and is
// cancelled. `*closed` tells whether the dialog came up and `drive` closed it.
template <class D> void onDialog(bool* closed, std::function<void(D&)> drive)
{
    if (closed)
        *closed = false;
    whenUp<D>([drive, closed](D& d) {
        // The window system makes the dialog active and gives it the keys.
        QApplication::setActiveWindow(&d);
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QTRY_VERIFY(focusIn(&d));
            drive(d);
        }();
        if (d.isVisible()) {
            QTest::qVerify(
                false, "closed",
                qPrintable(QStringLiteral("%1 still open, focus: %2")
                               .arg(QLatin1String(d.metaObject()->className()), focusName())),
                __FILE__, __LINE__);
            static_cast<QDialog&>(d).done(QDialog::Rejected);
        } else if (closed) {
            *closed = true;
        }
    });
}
template <class D> void onDialog(std::function<void(D&)> drive)
{
    onDialog<D>(nullptr, drive);
}

} // namespace clerk
