#pragma once

#include "platform/report/pagemodel.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

// Finished pages as Windows picture files that office programs on every system read: the
// enhanced metafile (EMF) and the older Windows metafile (WMF, with the placeable header
// that carries its size). Text stays text (EMF in UTF-16, WMF in code page 1250), lines,
// frames and boxes stay vector records, pictures go in as device-independent bitmaps. The
// picture's frame is the report's paper, as the preview shows it.
namespace Metafile
{

enum class Format { Emf, Wmf };

// The file of one page.
QByteArray page(const PreparedReport& r, int index, Format format);

// One file per page: folder/stem + 5-digit page number + ".EMF" or ".WMF"; existing files
// are overwritten. Stops at the first page that cannot be written (false); the pages
// written before stay and are listed in *written. progress is called before each page.
bool exportPages(const PreparedReport& r, const QString& folder, const QString& stem, Format format,
                 QStringList* written = nullptr,
                 const std::function<void(int page)>& progress = {});

} // namespace Metafile
