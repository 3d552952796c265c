#include "core/controls/closeask.h"

#include "core/controls/dblookupcombo.h"
#include "core/dialogs.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace
{

bool isInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Watches the whole application's input for its owner (the window's own close stays with
// the owner's filter on the window, which a dialog's accept or reject passes by).
class InputWatch : public QObject
{
public:
    InputWatch(QObject* parent, std::function<void(QObject*)> seen)
        : QObject(parent), m_seen(std::move(seen))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (isInput(e->type()))
            m_seen(watched);
        return false;
    }

private:
    std::function<void(QObject*)> m_seen;
};

// The part of a control that its control reports (the edit of a spin box or a combo box).
bool inner(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    return p && (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p));
}

} // namespace

CloseAsk::CloseAsk(QWidget* window, QWidget* panel, Hooks hooks)
    : QObject(window), m_window(window), m_panel(panel ? panel : window), m_hooks(std::move(hooks))
{
    m_watch = new InputWatch(this, [this](QObject* o) { inputSeen(o); });
    if (window)
        window->installEventFilter(this);
}

CloseAsk::~CloseAsk()
{
    arm(false);
}

QString CloseAsk::question()
{
    return QStringLiteral("A módosítások nincsenek mentve. Menti őket?");
}

void CloseAsk::setPanel(QWidget* panel)
{
    m_panel = panel ? panel : m_window.data();
}

void CloseAsk::arm(bool on)
{
    if (on == m_armed)
        return;
    m_armed = on;
    if (on)
        qApp->installEventFilter(m_watch);
    else
        qApp->removeEventFilter(m_watch);
}

void CloseAsk::begin()
{
    m_start.clear();
    m_started = false;
}

bool CloseAsk::changed() const
{
    if (m_hooks.changed && m_hooks.changed())
        return true;
    return m_started && m_panel && values(m_panel) != m_start;
}

bool CloseAsk::mayClose()
{
    if (m_asking)
        return false;
    if (!m_hooks.editing || !m_hooks.editing() || !changed())
        return true;
    m_asking = true;
    const Dialogs::Answer a = Dialogs::yesNoCancel(m_window, question());
    bool close = false;
    switch (a) {
    case Dialogs::Answer::Yes:
        // A refused save has shown its reason and keeps the edit with what was typed.
        close = m_hooks.save && m_hooks.save();
        break;
    case Dialogs::Answer::No:
        if (m_hooks.drop)
            m_hooks.drop();
        close = true;
        break;
    case Dialogs::Answer::Cancel:
        break;
    }
    m_asking = false;
    return close;
}

bool CloseAsk::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != m_window.data())
        return false;
    if (e->type() == QEvent::Close && !mayClose()) {
        e->ignore();
        return true;
    }
    // Minimising and restoring (spontaneous) keep what was typed.
    if (e->type() == QEvent::Show && !e->spontaneous()) {
        begin();
        arm(true);
    } else if (e->type() == QEvent::Hide && !e->spontaneous()) {
        arm(false);
    }
    return false;
}

void CloseAsk::inputSeen(QObject* watched)
{
    // The user's first input in the window since the edit began: what the panel holds now
    // is the edit's start. Input while browsing ends an edit a window left on its own.
    auto* w = qobject_cast<QWidget*>(watched);
    if (m_asking || !w || !m_window || w->window() != m_window.data())
        return;
    if (!m_hooks.editing || !m_hooks.editing()) {
        begin();
    } else if (!m_started && m_panel) {
        m_start = values(m_panel);
        m_started = true;
    }
}

QStringList CloseAsk::values(const QWidget* panel)
{
    QStringList out;
    for (const QWidget* w : panel->findChildren<QWidget*>()) {
        if (inner(w))
            continue;
        if (auto* c = qobject_cast<const DbLookupCombo*>(w))
            out << c->keyValue().toString();
        else if (auto* c = qobject_cast<const QComboBox*>(w))
            out << c->currentText();
        else if (auto* e = qobject_cast<const QLineEdit*>(w))
            out << e->text();
        else if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
            out << s->text();
        else if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
            out << t->toPlainText();
        else if (auto* t = qobject_cast<const QTextEdit*>(w))
            out << t->toPlainText();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
            out << (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return out;
}

CloseAsk* CloseAsk::forEditBar(QWidget* window, QWidget* panel, std::function<bool()> editing,
                               QAbstractButton* ok, QAbstractButton* cancel,
                               std::function<bool()> changed)
{
    const QPointer<QAbstractButton> okBtn(ok), cancelBtn(cancel);
    Hooks hooks;
    hooks.editing = editing;
    hooks.save = [okBtn, editing] {
        if (okBtn && okBtn->isEnabled())
            okBtn->click();
        return !editing();
    };
    hooks.drop = [cancelBtn] {
        if (cancelBtn && cancelBtn->isEnabled())
            cancelBtn->click();
    };
    hooks.changed = std::move(changed);
    return new CloseAsk(window, panel, std::move(hooks));
}

CloseAsk* CloseAsk::forDialog(QDialog* dlg, QAbstractButton* ok, QAbstractButton* cancel)
{
    const QPointer<QDialog> d(dlg);
    const QPointer<QAbstractButton> okBtn(ok);
    // Shown and enabled only while the dialog is up: a saved or cancelled dialog is hidden.
    return forEditBar(
        dlg, dlg, [d, okBtn] { return d && okBtn && okBtn->isVisible() && okBtn->isEnabled(); }, ok,
        cancel);
}
