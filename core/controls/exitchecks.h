#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QFocusEvent;
class QWidget;

namespace FieldExit
{
// Whether a focus change away from `field` leaves it for another control of `window` (and
// not for `cancel`), or for none when the field was typed into: a list, calendar or menu
// opening from the field, another application taking the focus, or a part of the field
// itself is no leaving, so a required drop-down is checked when the user moves on, not when
// its list opens. A field that took the focus only as the mouse passed over it, with nothing
// typed, is not left either.
bool leaves(const QWidget* field, const QFocusEvent* e, const QWidget* window,
            const QWidget* cancel = nullptr);
// Whether the focus arriving in a field enters it from elsewhere: the field's own list
// handing the focus back as it closes, or its window becoming active again, is no entering.
bool enters(const QFocusEvent* e);
} // namespace FieldExit

// The checks a dialog runs when a field is left: a field's check runs once the focus has
// arrived in another control of the same window, or nowhere (so that a refusal can take the
// focus back), never when the focus goes to the window's cancel button. A button that acts
// on the fields first flushes the check of the field just left, and of the field with the
// focus when it was typed into.
class ExitChecks : public QObject
{
    Q_OBJECT
public:
    ExitChecks(QWidget* window, QWidget* cancelButton);

    // check: true when the field passes; a refusal shows its message and refocuses.
    void watch(QWidget* field, std::function<bool()> check);
    // Runs the check still waiting now, and that of the focused field typed into; false
    // when one refused.
    bool flush();
    // Forgets a waiting check (the window closes or moves on without the field).
    void cancel();
    // Gives a field the focus without counting that as leaving the one that had it.
    void refocus(QWidget* field);
    // Runs the check waiting in the window of `field` now, as the list of `field` is about
    // to open: the list then shows what the field left made of it (a title narrowing the
    // accounts); false when that check refused.
    static bool settleBeforeList(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool run(QWidget* field);
    QWidget* typedFocus() const;

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_cancel;
    QHash<QObject*, std::function<bool()>> m_checks;
    QPointer<QWidget> m_pending;
    int m_generation = 0;
    bool m_refocusing = false;
};
