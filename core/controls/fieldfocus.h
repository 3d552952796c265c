#pragma once

class QWidget;

// Where the keys go after the mouse, in every window:
// - A click on a field that takes no keys (a read-only or disabled number, date or text
//   field) leaves no other field with the focus: a read-only field takes the focus itself and
//   refuses what is typed, a disabled one leaves the focus nowhere. So keys typed after the
//   click never land in the field clicked before.
// - A focus that came only by the mouse passing over a field does not leave the field that
//   had it yet: that field is left (and its checks run) when the clerk types or clicks in the
//   passed-over field, or the focus moves on to another control; the passed-over field itself,
//   left with nothing typed, was never entered (FieldExit::leaves says no).
// - A field typed into is left also when the focus goes nowhere (a click on a disabled field).
namespace FieldFocus
{

// For the whole application, whether its application object exists yet or not.
void install();

// A field tells that it holds a focus that came by the mouse passing over it (on, before it
// takes the focus) and when that ends (typed into, clicked, given up).
void setPassedOver(QWidget* field, bool on);
bool passedOver(const QWidget* w);

// False for a disabled field and for a read-only text, number or date field.
bool takesKeys(const QWidget* w);

// A field a refused check gave the focus back keeps it until the clerk clicks or types in
// its window: the mouse passing over another field (also as it comes back over the window
// after the message) takes no focus.
void holdRefocused(QWidget* field);
bool refocusHeld();

// Whether the clerk typed into `field` (a key, the wheel, a pick from its own list or
// calendar) since the focus last came to it from elsewhere.
bool typedInto(const QWidget* field);

} // namespace FieldFocus
