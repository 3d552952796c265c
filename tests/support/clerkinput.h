#pragma once

// Mouse wheel, clicks and keys delivered as the window system delivers them: to the deepest
// widget under the mouse, or to the widget with the focus.
#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <QWidget>

#include <cstdlib>

namespace clerk
{

// The widget a press or a turn at `at` of `w` reaches first.
inline QWidget* under(QWidget* w, QPoint& at)
{
    QWidget* top = w->window();
    const QPoint inTop = w->mapTo(top, at);
    QWidget* target = top->childAt(inTop);
    if (!target)
        target = top;
    at = target->mapFrom(top, inTop);
    return target;
}

// `notches` turns of the wheel over `w` (positive: away from the user), spontaneous, so that
// the application may hand the focus and pass the turn on to the parents.
inline void turnWheel(QWidget* w, int notches, QPoint at = {})
{
    if (at.isNull())
        at = w->rect().center();
    QWidget* target = under(w, at);
    const int step = notches > 0 ? 120 : -120;
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent e(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, step),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(target, &e);
    }
}

// The mouse comes onto `w` from outside it (from the corner of its window).
inline void passOver(QWidget* w, QPoint at = {})
{
    if (at.isNull())
        at = w->rect().center();
    QTest::mouseMove(w->window(), QPoint(1, 1));
    QTest::mouseMove(w, at);
}

// The mouse moved onto `w`, then clicked there.
inline void click(QWidget* w, QPoint at = {})
{
    if (at.isNull())
        at = w->rect().center();
    QTest::mouseMove(w, at);
    QWidget* target = under(w, at);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
}

// The mouse moved onto `w` and clicked there through its window, as the window system
// delivers it: the release goes where the press left the mouse (into a list the press opened).
inline void clickThroughWindow(QWidget* w, QPoint at = {})
{
    if (at.isNull())
        at = w->rect().center();
    QWindow* window = w->window()->windowHandle();
    const QPoint inWindow = w->mapTo(w->window(), at);
    QTest::mouseMove(window, inWindow);
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
}

} // namespace clerk
