#include "core/controls/fieldfocus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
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
            if (e->spontaneous())
                pressed(w);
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

bool passedOver(const QWidget* w)
{
    return w && w->property(focusroad::kPassedOver).toBool();
}

} // namespace FieldFocus
