#pragma once

class QAbstractItemView;
class QWidget;

// The wheel over the value fields of every window: a list (combo box), a date or a number
// (spin box, number field) changes by the wheel only while it has the focus, and turning the wheel
// over one never gives it the focus. Over a field without the focus the turn goes on to the widgets
// around it, so a window scrolls instead of changing what the mouse passes over.
namespace FieldGuard
{

// For the whole application, whether its application object exists yet or not.
void install();

// The list, date or number field that `w` is or is a part of (the text of a date), else null.
QWidget* valueField(QWidget* w);

// The grid or list that `w` is or is a part of (its rows, its cell editor, its scroll bars;
// not a title), else null.
QAbstractItemView* itemViewOf(QWidget* w);

// False for a value field without the focus, or a part of one: the wheel must not change it.
bool wheelMayChange(const QWidget* w);

} // namespace FieldGuard
