#pragma once

#include "platform/report/pagemodel.h"

#include <QImage>
#include <QPageLayout>
#include <QStringList>
#include <functional>

class QPainter;
class QPrinter;

// Draws finished pages on any paint device: screen, printer, PDF, image.
namespace PageRender {

// Called before each page is written (1-based page number).
using Progress = std::function<void(int page)>;

// Draws a page with the paper's top-left corner at the painter's origin, at pxPerMm device
// pixels per millimetre.
void drawPage(QPainter& p, const PreparedReport& r, int index, double pxPerMm);

// The report's paper as a page layout without margins.
QPageLayout pageLayout(const PreparedReport& r);

// A PDF document of every page: vector text, the report's paper size, fonts embedded.
bool exportPdf(const PreparedReport& r, const QString& path, const Progress& progress = {});

// One page as a picture of the given resolution on white.
QImage pageImage(const PreparedReport& r, int index, double dpi);

// One picture file per page: folder/stem + 5-digit page number + "." + extension
// ("JPG" or "BMP"; BMP files have a palette of 256 colours). Existing files are
// overwritten. The names written go to *written.
bool exportImages(const PreparedReport& r, const QString& folder, const QString& stem,
                  const QString& extension, double dpi, QStringList* written = nullptr,
                  const Progress& progress = {});

// Prints pages from..to (1-based; 0 and 0 for all) on the printer, each page fitted onto
// the printer's paper (the caller sets it, as a rule pageLayout(r)). False when the printer
// cannot be opened.
bool print(const PreparedReport& r, QPrinter& printer, int from = 0, int to = 0,
           const Progress& progress = {});

} // namespace PageRender
