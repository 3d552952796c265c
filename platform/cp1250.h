#pragma once

#include <QByteArray>
#include <QString>

// Windows-1250, the code page users of our text files expect (Qt 6 has no converter for it).
namespace Cp1250
{

// Characters the code page cannot hold become '?'; *lossless tells whether any did.
QByteArray encode(QStringView text, bool* lossless = nullptr);
// The five unassigned bytes decode to U+FFFD.
QString decode(QByteArrayView bytes);

} // namespace Cp1250
