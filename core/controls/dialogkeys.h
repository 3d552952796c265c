#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// The keys of an edit dialog or panel while its window is shown, the same in every window:
// - Esc presses its cancel (or back) button, without any field check;
// - Enter and Down move to the next control, Up to the previous one (Shift reverses), in
//   text fields, check boxes, radio buttons and buttons; in a list (combo box) Enter moves
//   on, F2 opens it and Up/Down stay the list's; number and date fields move by themselves;
// - Enter on a button presses it;
// - the road skips what takes no keys: hidden, disabled and read-only fields; a group of
//   radio buttons is one stop, at its checked one, where Left and Right choose and Down and
//   Up move on as from any field (RadioKeys);
// - inside a grid or list view the keys are the grid's (Enter too, unless `enterInGrids`);
//   a multi-line text keeps its keys;
// - nothing while Ctrl and Alt are held together or a pop-up (a list, a calendar) is open.
class DialogKeys : public QObject
{
public:
    DialogKeys(QWidget* window, QAbstractButton* cancel, bool enterInGrids = false);
    ~DialogKeys() override;

    // Moves the focus to the next (or previous) control of the road; false when none.
    bool move(bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // A search window moves on by Enter on its buttons too.
    bool m_buttonsMove = false;

private:
    bool keyDown(QWidget* target, int key, Qt::KeyboardModifiers mods);
    QPointer<QWidget> m_window;
    QPointer<QAbstractButton> m_cancel;
    bool m_enterInGrids;
    bool m_installed = false;
};

// Enter on a focused push or tool button presses it, in every window of the program, as Space
// does: one rule for the application, installed once (as the wheel's). It takes only a press
// that reached the window unused, so what a field, a list, a dialog's keys or a search window
// do with Enter comes first.
namespace ButtonKeys
{

// For the whole application, whether its application object exists yet or not.
void install();

// A button Enter presses: a push or tool button, not a check box or a radio button.
bool pressable(const QWidget* w);

// For a window's own keys that would take Enter for something else: presses `focused` when it
// is such a button, enabled and shown, and `e` is Enter without a modifier; true when it did.
bool enterPresses(QWidget* focused, const QKeyEvent* e);

} // namespace ButtonKeys
