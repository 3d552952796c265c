#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QKeyEvent;
class QRadioButton;

// A group of radio buttons of which at most one is chosen, laid out in columns; itemIndex()
// is -1 while none is chosen.
class RadioGroup : public QWidget
{
    Q_OBJECT
public:
    RadioGroup(const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const;
    // -1 chooses none.
    void setItemIndex(int index);
    // Chooses the button of `id` in the exclusive group `g`, or none for an id it does not
    // hold (which no click can do).
    static void setCheckedId(QButtonGroup* g, int id);
    QRadioButton* button(int index) const;
    int count() const { return m_buttons.size(); }
    // A titled frame around the group, in the group's parent.
    QGroupBox* boxed(const QString& title);

private:
    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
};

// The keys of every group of radio buttons of the program, whatever its shape (a row, a
// column, several columns), one rule for the application:
// - the group is one stop of the focus road, at its chosen button (the first while none is
//   chosen), however the choice was made (a click, a key, a row loaded): Tab and Shift+Tab
//   come into it there and leave it from any of its buttons;
// - within it the arrows move the choice in the group's order, Up and Left to the one
//   before, Down and Right to the one after (at an end the focused one is chosen);
// - in a window whose keys move between its controls by Down and Up (`movesByUpDown`) these
//   two leave a group as they leave any field, and Left and Right alone choose.
// A window's own keys leave to the group the arrows that choose (`choosing`).
namespace RadioKeys
{

// For the whole application, whether its application object exists yet or not.
void install();

// `window` moves between its controls by Down and Up, except in the groups `keeps` answers
// true for (given a button), whose arrows all choose. A later call replaces `keeps`.
void movesByUpDown(QWidget* window, std::function<bool(const QWidget*)> keeps = {});

// The buttons of the exclusive group the radio button `w` belongs to (a button group, else
// its parent's auto-exclusive buttons), in order; empty for anything else.
QList<QAbstractButton*> groupOf(const QWidget* w);

// A button of a group that has a chosen one, itself not chosen: off the focus road.
bool passedChoice(const QWidget* w);

// An arrow pressed on a button of a group that moves the choice: the group's, not the
// window's.
bool choosing(const QObject* target, const QKeyEvent* e);

} // namespace RadioKeys
