/*
 * Gives Enter, Esc, Up and Down their dialog meanings through two event filters. An
 * application-wide EnterOnButton filter, installed once through qAddPreRoutine, clicks a focused
 * push or tool button when an Enter press has travelled up to its window unaccepted. Each
 * DialogKeys object, owned by its window, watches that window's Show and Hide events to add or
 * remove itself as an application filter. While the window is shown, a press on its focus widget
 * goes to keyDown, which presses the cancel button, clicks a button, opens a combo list or calls
 * move to walk the focus chain.
 */
#include "core/controls/dialogkeys.h"

#include "core/controls/dateedit.h"
#include "core/controls/fieldfocus.h"
#include "core/controls/fieldguard.h"
#include "core/controls/numedit.h"
#include "core/controls/radiogroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace
{

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Presses the focused button of a window with Enter when the press reached the window unused.
class EnterOnButton : public QObject
{
public:
    using QObject::QObject;

protected:
    // An unaccepted key press propagates from the focus widget up through its parents, so a press
    // seen here on the window itself is one that nothing below it used.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        QWidget* focused = QApplication::focusWidget();
        // The focused widget must belong to this very window and no pop-up may be open, so Enter
        // inside an open list or calendar stays with that pop-up.
        return window->isWindow() && focused && focused->window() == window &&
               !QApplication::activePopupWidget() &&
               ButtonKeys::enterPresses(focused, static_cast<QKeyEvent*>(e));
    }
};

void installEnterOnButton()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new EnterOnButton(app));
}

} // namespace

namespace ButtonKeys
{

void install()
{
    // Runs now when the application exists, else as it is created.
    qAddPreRoutine(installEnterOnButton);
}

bool pressable(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w) &&
           !qobject_cast<const QRadioButton*>(w);
}

bool enterPresses(QWidget* focused, const QKeyEvent* e)
{
    // The keypad flag is masked out, so keypad Enter counts like Return, while Enter with Shift,
    // Ctrl or Alt presses nothing.
    if (!isEnter(e->key()) || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        !pressable(focused) || !focused->isEnabled() || !focused->isVisible())
        return false;
    static_cast<QAbstractButton*>(focused)->click();
    return true;
}

} // namespace ButtonKeys

DialogKeys::DialogKeys(QWidget* window, QAbstractButton* cancel, bool enterInGrids)
    : QObject(window), m_window(window), m_cancel(cancel), m_enterInGrids(enterInGrids)
{
    RadioKeys::movesByUpDown(window);
    window->installEventFilter(this);
    // A window that is already visible sends no Show event to install the application filter, so
    // it is installed here at once.
    if (window->isVisible()) {
        qApp->installEventFilter(this);
        m_installed = true;
    }
}

DialogKeys::~DialogKeys()
{
    if (m_installed)
        qApp->removeEventFilter(this);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* e)
{
    // Only while the window is shown are the presses of the application watched.
    if (watched == m_window && e->type() == QEvent::Show && !m_installed) {
        qApp->installEventFilter(this);
        m_installed = true;
    } else if (watched == m_window && e->type() == QEvent::Hide && m_installed) {
        qApp->removeEventFilter(this);
        m_installed = false;
    } else if (e->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        auto* w = static_cast<QWidget*>(watched);
        if (m_window && w->window() == m_window && !QApplication::activePopupWidget()) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (RadioKeys::choosing(w, k))
                return false;
            // A true result swallows the press before the widget sees it; dropping the keypad flag
            // lets the keypad arrows and Enter act like the main keys.
            return keyDown(w, k->key(), k->modifiers() & ~Qt::KeypadModifier);
        }
    }
    return false;
}

bool DialogKeys::keyDown(QWidget* target, int key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        // Without a visible, enabled cancel button, Esc goes on unhandled to the widget and the
        // window.
        if (m_cancel && m_cancel->isVisible() && m_cancel->isEnabled()) {
            // Straight to the button: no field check runs on the way out.
            m_cancel->click();
            return true;
        }
        return false;
    }
    // A press with Ctrl, Alt or any mix beyond a lone Shift is left to the widget.
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier)
        return false;
    const bool shift = mods == Qt::ShiftModifier;
    const bool enter = isEnter(key);
    if (FieldGuard::itemViewOf(target)) {
        if (enter && m_enterInGrids) {
            move(!shift);
            return true;
        }
        return false;
    }
    // These move by their own keys (and a date finishes what was typed first).
    if (qobject_cast<DateEdit*>(target) || qobject_cast<TNumEdit*>(target))
        return false;
    if (qobject_cast<QPlainTextEdit*>(target) || qobject_cast<QTextEdit*>(target))
        return false;
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        if (key == Qt::Key_F2) {
            combo->showPopup();
            return true;
        }
        if (!enter)
            return false; // Up and Down choose in the list
        move(!shift);
        return true;
    }
    // Shift+Enter on a button, and any Enter on one while m_buttonsMove is set, falls through to
    // move instead of clicking.
    if (enter && !shift && ButtonKeys::pressable(target) && !m_buttonsMove) {
        static_cast<QAbstractButton*>(target)->click();
        return true;
    }
    if (enter || key == Qt::Key_Down) {
        move(!shift);
        return true;
    }
    if (key == Qt::Key_Up) {
        move(shift);
        return true;
    }
    return false;
}

bool DialogKeys::move(bool forward)
{
    QWidget* start = QApplication::focusWidget();
    if (!start || !m_window || start->window() != m_window)
        return false;
    QWidget* w = start;
    do {
        // The focus chain is circular, so the walk ends after one full round back at start; when
        // start is the only stop, the result is false.
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w->window() == m_window && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && FieldFocus::takesKeys(w) &&
            !RadioKeys::passedChoice(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w != start);
    return false;
}
