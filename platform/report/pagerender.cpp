/*
 * Turns a PreparedReport's pages into paint commands on a QPainter, converting millimetres to
 * device pixels with one factor per page. drawPage is the shared core: it builds device fonts for
 * that factor and then draws each item according to its kind. The other functions each set up a
 * device and a factor and call drawPage page by page: a PDF writer, a white raster image (which
 * image export also uses), or a printer with the page fitted to its paper. Progress callbacks are
 * called before each page is drawn.
 */
#include "platform/report/pagerender.h"

#include "platform/report/richtext.h"
#include "platform/report/textmetrics.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <vector>

namespace PageRender {
namespace {

// A report font made into a QFont for one painter, with its ascent in device pixels for placing
// left-aligned baselines.
struct DeviceFont
{
    QFont font;
    double ascent = 0;
};

// Builds one DeviceFont per entry of the report's font table, in the same order, so PageItem::font
// indexes the result directly.
std::vector<DeviceFont> deviceFonts(const PreparedReport& r, QPainter& p, double pxPerMm)
{
    // Point sizes are taken by the device at its own resolution; scale them to pxPerMm.
    const double deviceDpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    // Ratio of the wanted pixels per millimetre to the device's own. E.g. a preview at 200% on a
    // 96 dpi screen wants 7.56 against 3.78, so scale is 2 and a 10 pt font is made at 20 pt.
    const double scale = pxPerMm / (deviceDpi / 25.4);
    std::vector<DeviceFont> out;
    out.reserve(r.fonts.size());
    for (const PageFont& f : r.fonts) {
        PageFont scaled = f;
        scaled.size = f.size * scale;
        DeviceFont d{TextMetrics::qfont(scaled), 0};
        d.ascent = QFontMetricsF(d.font, p.device()).ascent();
        out.push_back(d);
    }
    return out;
}

// Pen in the item's colour with its millimetre width converted to pixels. Negative widths become
// 0, which Qt draws as a one-pixel cosmetic pen. Flat caps keep lines from reaching past their end
// points.
QPen pen(const PageItem& it, double pxPerMm)
{
    QPen pn(QColor::fromRgba(it.color));
    pn.setWidthF(std::max(0.0, double(it.penWidth)) * pxPerMm);
    pn.setStyle(Qt::PenStyle(it.penStyle));
    pn.setCapStyle(Qt::FlatCap);
    return pn;
}

// Scales a millimetre rectangle by k pixels per millimetre, origin included.
QRectF px(const QRectF& mm, double k)
{
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

// Draws only the sides whose bits are set, e.g. frame 5 (left and right) gives two vertical lines.
void drawFrame(QPainter& p, const PageItem& it, const QRectF& r, double k)
{
    p.setPen(pen(it, k));
    if (it.frame & PageItem::FrameLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (it.frame & PageItem::FrameTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (it.frame & PageItem::FrameRight)
        p.drawLine(r.topRight(), r.bottomRight());
    if (it.frame & PageItem::FrameBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

// Fills the background only when its alpha is non-zero, draws each line lh pixels below the
// previous one, and draws the frame last, over the text.
void drawText(QPainter& p, const PageItem& it, const DeviceFont& f, double k)
{
    const QRectF r = px(it.rect, k);
    if (qAlpha(it.background))
        p.fillRect(r, QColor::fromRgba(it.background));
    if (!it.text.isEmpty()) {
        // The clip is saved and restored around the text only, so neither the frame nor later
        // items are cut.
        if (it.clip) {
            p.save();
            p.setClipRect(r);
        }
        p.setFont(f.font);
        p.setPen(QColor::fromRgba(it.color));
        const double lh = it.lineHeight * k;
        const QStringList lines = it.text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const double top = r.y() + i * lh;
            // Left-aligned lines are drawn at their baseline, the box top plus the font's ascent.
            // Centred or right-aligned lines go into a box one line high across the item's width,
            // which does the alignment.
            if (!(it.align & (Qt::AlignRight | Qt::AlignHCenter)))
                p.drawText(QPointF(r.x(), top + f.ascent), lines[i]);
            else
                p.drawText(QRectF(r.x(), top, r.width(), lh),
                           int(it.align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                           lines[i]);
        }
        if (it.clip)
            p.restore();
    }
    if (it.frame)
        drawFrame(p, it, r, k);
}

// The box is a square of the smaller side, at the left of the rect and centred vertically; e.g. a
// 4 x 6 mm rect gives a 4 mm square placed 1 mm down.
void drawCheck(QPainter& p, const PageItem& it, double k)
{
    const QRectF r = px(it.rect, k);
    const double side = std::min(r.width(), r.height());
    const QRectF box(r.x(), r.y() + (r.height() - side) / 2, side, side);
    QPen pn = pen(it, k);
    p.setPen(pn);
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    if (it.checked) {
        // The tick is drawn 1.5 times thicker than the outline, as a polyline through three points
        // given as fractions of the side.
        pn.setWidthF(pn.widthF() * 1.5);
        p.setPen(pn);
        const QPointF pts[3] = {
            {box.x() + side * 0.2, box.y() + side * 0.55},
            {box.x() + side * 0.42, box.y() + side * 0.78},
            {box.x() + side * 0.82, box.y() + side * 0.22},
        };
        p.drawPolyline(pts, 3);
    }
}

} // namespace

void drawPage(QPainter& p, const PreparedReport& r, int index, double pxPerMm)
{
    // An index outside the pages draws nothing.
    if (index < 0 || index >= r.pages.size())
        return;
    // Device fonts depend on the factor and on the painter's device, so they are built again on
    // each call.
    const std::vector<DeviceFont> fonts = deviceFonts(r, p, pxPerMm);
    const double k = pxPerMm;
    for (const PageItem& it : r.pages[index].items) {
        switch (it.kind) {
        case PageItem::Text:
            drawText(p, it, fonts[it.font], k);
            break;
        case PageItem::Line:
            p.setPen(pen(it, k));
            p.drawLine(QPointF(it.rect.left() * k, it.rect.top() * k),
                       QPointF(it.rect.right() * k, it.rect.bottom() * k));
            break;
        case PageItem::Rect:
            // Rects with zero or negative pen width get no outline, and a transparent background
            // gives no fill.
            p.setPen(it.penWidth > 0 ? pen(it, k) : QPen(Qt::NoPen));
            p.setBrush(qAlpha(it.background) ? QBrush(QColor::fromRgba(it.background))
                                             : QBrush(Qt::NoBrush));
            p.drawRect(px(it.rect, k));
            // The brush is set back to none so that no later item is filled with it.
            p.setBrush(Qt::NoBrush);
            break;
        case PageItem::Check:
            drawCheck(p, it, k);
            break;
        case PageItem::RichText:
            // r.fonts.value gives a default PageFont for an index outside the table.
            RichText::draw(p, it.text, r.fonts.value(it.font), px(it.rect, k), it.sliceTop, k);
            break;
        case PageItem::Picture:
            // The image is stretched to fill the rect.
            p.drawImage(px(it.rect, k), r.pictures.value(it.picture));
            break;
        }
    }
}

QPageLayout pageLayout(const PreparedReport& r)
{
    // QPageSize takes the paper upright, while pageSize is stored as the page stands, so a
    // landscape 297 x 210 page becomes 210 x 297 with Landscape orientation. ExactMatch keeps
    // unusual sizes instead of snapping them to a nearby standard size.
    const QSizeF portrait = r.landscape ? r.pageSize.transposed() : r.pageSize;
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, r.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool exportPdf(const PreparedReport& r, const QString& path, const Progress& progress)
{
    QPdfWriter writer(path);
    writer.setTitle(r.title);
    writer.setCreator(QStringLiteral("Zembolite"));
    writer.setPageLayout(pageLayout(r));
    QPainter p;
    if (!p.begin(&writer))
        return false;
    // Pixels per millimetre of the writer, e.g. 1200 dpi gives about 47.2.
    const double k = writer.resolution() / 25.4;
    for (int i = 0; i < r.pages.size(); ++i) {
        if (progress)
            progress(i + 1);
        // begin() has already opened the first page, so a new page is started only from the second
        // page on.
        if (i > 0)
            writer.newPage();
        drawPage(p, r, i, k);
    }
    // Success also needs a non-empty file on disk.
    return p.end() && QFileInfo(path).size() > 0;
}

QImage pageImage(const PreparedReport& r, int index, double dpi)
{
    const double k = dpi / 25.4;
    // E.g. A4 at 150 dpi: 210 x 5.906 rounds to 1240 and 297 x 5.906 to 1754 pixels.
    QImage img(qRound(r.pageSize.width() * k), qRound(r.pageSize.height() * k),
               QImage::Format_RGB32);
    // A null image, such as one too large to allocate, is returned as it is.
    if (img.isNull())
        return img;
    // The resolution is stored in dots per metre, e.g. 150 dpi gives 5906, so saved files keep
    // their dpi.
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawPage(p, r, index, k);
    return img;
}

bool exportImages(const PreparedReport& r, const QString& folder, const QString& stem,
                  const QString& extension, double dpi, QStringList* written,
                  const Progress& progress)
{
    const QString ext = extension.toUpper();
    // Only BMP selects the BMP writer. Any other extension is written in JPG format, under a file
    // name that keeps the extension as given, in upper case.
    const QByteArray format = ext == QLatin1String("BMP") ? "BMP" : "JPG";
    for (int i = 0; i < r.pages.size(); ++i) {
        if (progress)
            progress(i + 1);
        QImage img = pageImage(r, i, dpi);
        if (img.isNull())
            return false;
        // BMP pages are reduced to 8-bit indexed colour.
        if (format == "BMP")
            img = img.convertToFormat(QImage::Format_Indexed8);
        // Names get a five-digit page number, e.g. stem inv, page 3 and extension jpg give
        // inv00003.JPG inside folder.
        const QString name = QDir(folder).filePath(
            stem + QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')) + QLatin1Char('.')
            + ext);
        // The first failure stops the export; files written until then stay on disk and are
        // already in *written.
        if (!img.save(name, format.constData()))
            return false;
        if (written)
            *written << name;
    }
    return true;
}

bool print(const PreparedReport& r, QPrinter& printer, int from, int to, const Progress& progress)
{
    // With no pages, nothing is printed and the printer is never opened.
    if (r.pages.isEmpty())
        return true;
    // from and to are clamped to the page count, and 0 means the first or the last page; e.g. with
    // 5 pages, 3 and 9 print pages 3 to 5.
    const int first = from > 0 ? std::min<int>(from, r.pages.size()) : 1;
    const int last = to > 0 ? std::min<int>(to, r.pages.size()) : r.pages.size();
    // Full-page mode puts the painter's origin at the paper corner, which is the origin drawPage
    // expects.
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    // The smaller of the two scales keeps the page's proportions, so the page fits the paper
    // without distortion and may leave a strip free at the right or at the bottom.
    const double k = std::min(paper.width() / r.pageSize.width(),
                              paper.height() / r.pageSize.height());
    for (int i = first; i <= last; ++i) {
        if (progress)
            progress(i);
        if (i > first)
            printer.newPage();
        drawPage(p, r, i - 1, k);
    }
    return p.end();
}

} // namespace PageRender
