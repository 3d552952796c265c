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
    if (!to || to == field || to == cancel || to->window() != window)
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

bool ExitChecks::flush()
{
    ++m_generation;
    QWidget* field = m_pending;
    m_pending = nullptr;
    return !field || run(field);
}

void ExitChecks::cancel()
{
    ++m_generation;
    m_pending = nullptr;
}

void ExitChecks::refocus(QWidget* field)
{
    if (!field || !field->isEnabled() || !field->isVisible())
        return;
    m_refocusing = true;
    field->setFocus(Qt::OtherFocusReason);
    m_refocusing = false;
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
                    if (generation == m_generation)
                        flush();
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, e);
}
