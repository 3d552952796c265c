#pragma once

#include <QVariant>

class QWidget;

// Pieces the outgoing invoice editors share.
namespace KiszlaEdit
{

// A lookup key as the editors hold it: null when the row has none.
QVariant keyOrNull(const QVariant& v);

} // namespace KiszlaEdit
