/*
 * Turns an editor's lookup key into a plain null when it is null or invalid.
 */
#include "documents/kiszlaedit.h"


namespace KiszlaEdit
{

QVariant keyOrNull(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QVariant() : v;
}

} // namespace KiszlaEdit
