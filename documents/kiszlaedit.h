#pragma once

#include <QVariant>

class QWidget;
class TNumEdit;

// Pieces the outgoing invoice editors share.
namespace KiszlaEdit
{

// A number edit: decimals > 0 a float edit with that many decimals, else a whole number.
TNumEdit* numEdit(QWidget* parent, int decimals);
// A lookup key as the editors hold it: null when the row has none.
QVariant keyOrNull(const QVariant& v);

} // namespace KiszlaEdit
