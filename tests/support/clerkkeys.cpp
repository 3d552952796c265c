/*
 * Drives a window by keys for tests, the way the keyboard reaches it. keyTarget decides where each
 * key lands, and makes a visible dialog active again when no window is active. key and typeKeys
 * send through keyTarget and then settle the event queue. tabTo and tabBackTo step the focus with
 * Tab until it reaches the target. walk checks that each Stop's field holds the focus before
 * typing in it and leaving it. waiting owns the timers that whenUp creates, so forgetWaiting can
 * drop any of them left over from a test.
 */
#include "tests/support/clerkkeys.h"

#include "tests/support/basedata.h"

#include <QStringList>

namespace clerk
{

QWidget* keyTarget()
{
    // With no active window, an active modal widget is preferred; failing that, the first visible
    // top-level QDialog found is made active, so keys sent after a dialog closes still reach a
    // window.
    if (!QApplication::activeWindow()) {
        QWidget* back = QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!back && w->isVisible() && qobject_cast<QDialog*>(w))
                back = w;
        if (back)
            QApplication::setActiveWindow(back);
    }
    // An open popup takes keys before the focused widget: its own focus child if it has one, else
    // the popup itself.
    if (QWidget* p = QApplication::activePopupWidget())
        return p->focusWidget() ? p->focusWidget() : p;
    return QApplication::focusWidget();
}

bool focusIn(const QWidget* w)
{
    const QWidget* f = QApplication::focusWidget();
    // False when either pointer is null; true when the focus is w itself or any descendant of it.
    return f && w && (f == w || w->isAncestorOf(f));
}

namespace
{

// A widget's class and name, for failure messages.
QString nameOf(const QWidget* w)
{
    return (QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName())
        .trimmed();
}

} // namespace

QString focusName()
{
    const QWidget* f = QApplication::focusWidget();
    return f ? nameOf(f) : QStringLiteral("nothing");
}

void key(int k, Qt::KeyboardModifiers m)
{
    QWidget* t = keyTarget();
    QVERIFY2(t, "no field has the focus");
    QTest::keyClick(t, Qt::Key(k), m);
    settle(); // the clerk's next key comes after the window has done its work
}

void typeKeys(const QString& text, QWidget* into)
{
    for (const QChar c : text) {
        // The target is looked up again for every character, since a key may move the focus.
        QWidget* t = into ? into : keyTarget();
        if (!t) // with the focus nowhere the window takes the keys
            t = QApplication::activeWindow();
        QVERIFY2(t, "no window has the keys");
        // ASCII characters go through keyClick; any other character is sent as a press and release
        // of Key_unknown carrying the character as event text.
        if (c.unicode() < 128) {
            QTest::keyClick(t, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, t, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, t, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    settle();
}

namespace
{

bool tabOn(const QWidget* target, bool back, QList<QWidget*>* passed)
{
    // Stops after 80 steps so a target outside the tab chain ends in false instead of cycling;
    // also ends early when nothing takes keys.
    for (int i = 0; i < 80 && !focusIn(target); ++i) {
        if (!keyTarget())
            return false;
        key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        if (passed)
            passed->append(QApplication::focusWidget());
    }
    return focusIn(target);
}

} // namespace

bool tabTo(const QWidget* target, QList<QWidget*>* passed)
{
    return tabOn(target, false, passed);
}

bool tabBackTo(const QWidget* target)
{
    return tabOn(target, true, nullptr);
}

void walk(const QList<Stop>& road)
{
    for (const Stop& s : road) {
        QVERIFY2(
            focusIn(s.field),
            qPrintable(
                QStringLiteral("the focus is on %1, not on %2").arg(focusName(), nameOf(s.field))));
        if (!s.typed.isEmpty())
            typeKeys(s.typed);
        if (s.press)
            key(s.press);
        key(s.leave);
    }
}

void walk(const QList<Stop>& road, int leave)
{
    // Works on a copy, so the caller's road keeps its own leave keys.
    QList<Stop> own = road;
    for (Stop& s : own)
        s.leave = leave;
    walk(own);
}

QString one(const QString& sql)
{
    const QStringList r = rows(sql);
    // Rows "a|1" and "b|2" give "a|1 / b|2"; no rows gives an empty string.
    return r.size() == 1 ? r.first() : r.join(QStringLiteral(" / "));
}

QObject* waiting()
{
    // QPointer becomes null when the holder is destroyed, so the next call creates a new one.
    static QPointer<QObject> timers;
    if (!timers)
        timers = new QObject(qApp);
    return timers;
}

void forgetWaiting()
{
    // Deleting the timers also disconnects their lambdas, so no pending whenUp from an earlier
    // test can act.
    qDeleteAll(waiting()->children());
}

} // namespace clerk
