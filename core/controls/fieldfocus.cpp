#include "core/controls/fieldfocus.h"

#include "core/controls/exitchecks.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace
{
namespace focusroad
{

const char kPassedOver[] = "zbPassedOver";

// The field left as the mouse passed over another one: its leaving waits.
QPointer<QWidget> s_left;
Qt::FocusReason s_leftReason = Qt::MouseFocusReason;

// The field typed into since the focus came to it.
QPointer<QWidget> s_typed;
// The field a refusal gave the focus back.
QPointer<QWidget> s_held;
// The list or calendar the mouse button went down in.
QPointer<QWidget> s_pressedPopup;

// The number, date or text field a widget is part of.
QWidget* fieldOf(QWidget* w)
{
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(p))
            return p;
    if (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()))
        return w;
    return nullptr;
}

void pressed(QWidget* w)
{
    QWidget* f = fieldOf(w);
    if (!f || FieldFocus::takesKeys(f))
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == f || f->isAncestorOf(focus) || focus->window() != f->window()))
        return;
    if (f->isEnabled())
        f->setFocus(Qt::MouseFocusReason);
    else if (focus)
        focus->clearFocus();
}

// The leaving of `w` waits while the focus stands in a field the mouse only passed over.
bool deferLeaving(QWidget* w, const QFocusEvent* e)
{
    QWidget* to = QApplication::focusWidget();
    if (!to || !FieldFocus::passedOver(to) || FieldFocus::passedOver(w) || to == w ||
        to->isAncestorOf(w) || to->window() != w->window())
        return false;
    if (!s_left)
        s_left = w;
    s_leftReason = e->reason();
    return true;
}

void settle()
{
    if (!s_left)
        return;
    QWidget* now = QApplication::focusWidget();
    if (now && FieldFocus::passedOver(now))
        return;
    const QPointer<QWidget> left = s_left;
    s_left = nullptr;
    if (!left || left->hasFocus())
        return;
    QFocusEvent out(QEvent::FocusOut, s_leftReason);
    QCoreApplication::sendEvent(left, &out);
}

bool isPart(const QWidget* w, const QWidget* of)
{
    return w == of || of->isAncestorOf(w);
}

// A key that moves on or goes back, or no key at all, types nothing.
bool types(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return false;
    default:
        return true;
    }
}

// What the clerk does in a field, or in the list or calendar that opened from it, types
// into the field.
void typedIn(QWidget* w)
{
    QWidget* window = w->window();
    if (window->windowType() == Qt::Popup) {
        if (window->parentWidget())
            s_typed = window->parentWidget();
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && isPart(focus, w))
        s_typed = focus;
}

// The clerk acting in the window of the field a refusal focused lets it go.
void letGo(const QWidget* w)
{
    if (s_held && s_held->window() == w->window())
        s_held = nullptr;
}

class Watcher : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (e->spontaneous()) {
                s_pressedPopup = w->window()->windowType() == Qt::Popup ? w->window() : nullptr;
                letGo(w);
                pressed(w);
            }
            break;
        case QEvent::MouseButtonRelease:
            // The release of the click that opened the list lands in the list too: that is
            // no choice, only a click begun in the list is.
            if (e->spontaneous() && w->window()->windowType() == Qt::Popup &&
                s_pressedPopup == w->window())
                typedIn(w);
            break;
        case QEvent::KeyPress:
            if (!e->spontaneous())
                break;
            letGo(w);
            if (types(static_cast<QKeyEvent*>(e)))
                typedIn(w);
            break;
        case QEvent::Wheel:
            // The wheel turns the field with the focus only.
            if (QWidget* focus = QApplication::focusWidget();
                e->spontaneous() && focus && isPart(w, focus))
                s_typed = focus;
            break;
        case QEvent::FocusIn:
            if (s_typed && !isPart(w, s_typed) && FieldExit::enters(static_cast<QFocusEvent*>(e)))
                s_typed = nullptr;
            break;
        case QEvent::FocusOut:
            return deferLeaving(w, static_cast<QFocusEvent*>(e));
        default:
            break;
        }
        return false;
    }
};

void installNow()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new Watcher(app));
}

} // namespace focusroad
} // namespace

namespace FieldFocus
{

void install()
{
    qAddPreRoutine(focusroad::installNow);
}

void setPassedOver(QWidget* field, bool on)
{
    if (passedOver(field) == on)
        return;
    field->setProperty(focusroad::kPassedOver, on);
    if (!on)
        focusroad::settle();
}

bool takesKeys(const QWidget* w)
{
    if (!w->isEnabled())
        return false;
    if (const auto* l = qobject_cast<const QLineEdit*>(w))
        return !l->isReadOnly();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return !s->isReadOnly();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return !p->isReadOnly();
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->isReadOnly();
    return true;
}

void holdRefocused(QWidget* field)
{
    focusroad::s_held = field;
}

bool refocusHeld()
{
    const QWidget* held = focusroad::s_held;
    return held && held->window()->focusWidget() == held;
}

bool typedInto(const QWidget* field)
{
    return focusroad::s_typed && focusroad::isPart(focusroad::s_typed, field);
}

bool passedOver(const QWidget* w)
{
    return w && w->property(focusroad::kPassedOver).toBool();
}

} // namespace FieldFocus
