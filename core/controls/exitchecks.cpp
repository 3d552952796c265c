#include "core/controls/exitchecks.h"

#include "core/controls/fieldfocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

bool FieldExit::leaves(const QWidget* field, const QFocusEvent* e, const QWidget* window,
                       const QWidget* cancel)
{
    const auto reason = e->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    if (QApplication::activePopupWidget())
        return false;
    // A field the mouse only passed over, nothing typed, was never entered.
    if (FieldFocus::passedOver(field))
        return false;
    const QWidget* to = QApplication::focusWidget();
    // A click on a field that takes no keys leaves the focus nowhere: what was typed is done.
    if (!to)
        return FieldFocus::typedInto(field) && field->window() == window && window->isVisible();
    if (to == field || to == cancel || to->window() != window)
        return false;
    // The field's own parts (a combo's list, a spin box's editor) are no other control.
    for (const QObject* o = to; o; o = o->parent())
        if (o == field)
            return false;
    return true;
}

bool FieldExit::enters(const QFocusEvent* e)
{
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

ExitChecks::ExitChecks(QWidget* window, QWidget* cancelButton)
    : QObject(window), m_window(window), m_cancel(cancelButton)
{
}

void ExitChecks::watch(QWidget* field, std::function<bool()> check)
{
    m_checks.insert(field, std::move(check));
    field->installEventFilter(this);
}

bool ExitChecks::run(QWidget* field)
{
    const auto it = m_checks.constFind(field);
    return it == m_checks.cend() || (*it)();
}

QWidget* ExitChecks::typedFocus() const
{
    for (QWidget* w = QApplication::focusWidget(); w && w != m_window; w = w->parentWidget())
        if (m_checks.contains(w))
            return FieldFocus::typedInto(w) && !FieldFocus::passedOver(w) ? w : nullptr;
    return nullptr;
}

bool ExitChecks::flush()
{
    ++m_generation;
    QWidget* field = m_pending;
    m_pending = nullptr;
    if (field && !run(field))
        return false;
    // A button that leaves the focus where it is (a key, a tool button) acts on the field
    // typed into as well.
    QWidget* focused = typedFocus();
    return !focused || focused == field || run(focused);
}

void ExitChecks::cancel()
{
    ++m_generation;
    m_pending = nullptr;
}

bool ExitChecks::settleBeforeList(QWidget* field)
{
    QWidget* window = field->window();
    for (ExitChecks* checks : window->findChildren<ExitChecks*>()) {
        if (checks->m_window != window || !checks->m_pending || checks->m_pending == field)
            continue;
        ++checks->m_generation;
        QWidget* left = checks->m_pending;
        checks->m_pending = nullptr;
        if (!checks->run(left))
            return false;
    }
    return true;
}

void ExitChecks::refocus(QWidget* field)
{
    if (!field || !field->isEnabled() || !field->isVisible())
        return;
    m_refocusing = true;
    field->setFocus(Qt::OtherFocusReason);
    m_refocusing = false;
    FieldFocus::holdRefocused(field);
}

bool ExitChecks::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && !m_refocusing && m_checks.contains(watched)) {
        auto* field = static_cast<QWidget*>(watched);
        if (FieldExit::leaves(field, static_cast<QFocusEvent*>(e), m_window, m_cancel)) {
            m_pending = field;
            const int generation = ++m_generation;
            QMetaObject::invokeMethod(
                this,
                [this, generation] {
                    // Nothing is checked once the window has closed.
                    if (generation == m_generation && m_window && m_window->isVisible())
                        flush();
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, e);
}
