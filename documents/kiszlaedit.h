#pragma once

#include <QObject>
#include <QVariant>

class QLineEdit;
class QWidget;
class TNumEdit;

// Pieces the outgoing invoice editors share.
namespace KiszlaEdit
{

// A number edit: decimals > 0 a float edit with that many decimals, else a whole number.
TNumEdit* numEdit(QWidget* parent, int decimals);
// A text edit of at most maxLength characters whose Enter and Down move to the next control
// and Up to the previous one (Shift reverses both).
QLineEdit* textEdit(QWidget* parent, int maxLength);
// A lookup key as the editors hold it: null when the row has none.
QVariant keyOrNull(const QVariant& v);

} // namespace KiszlaEdit
