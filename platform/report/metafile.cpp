/*
 * Turns the pages of a prepared report into metafile records. Walker goes over one page's items in
 * order and draws each through the abstract Sink, which the EMF writer (and the WMF one)
 * implement. Sink creates each distinct pen, brush and font once under a string key and remembers
 * what is selected in m_state, so a repeated selection writes no record. clipTo and restore save
 * and restore that state in step with the device context. exportPages writes one file per page,
 * and dibHeader and dibBits give the bitmap that picture records carry.
 */
#include "platform/report/metafile.h"

#include "platform/report/metafilesink.h"
#include "platform/report/richtext.h"
#include "platform/report/textmetrics.h"

#include <QDir>
#include <QFile>
#include <QPainter>

namespace Metafile
{

// Builds the 40-byte bitmap info header for a 24-bit image. The image size uses the same row
// stride as dibBits: a width of 10 gives 30 bytes, padded to 32 per row.
QByteArray dibHeader(const QImage& img)
{
    Bytes b;
    b.u32(40); // size of this header
    b.i32(img.width());
    b.i32(img.height()); // positive: rows bottom-up
    b.u16(1);            // planes
    b.u16(24);           // bits per pixel
    b.u32(0);            // no compression
    // Rows of 3 bytes per pixel, each padded to 4 bytes.
    b.u32(quint32((img.width() * 3 + 3) & ~3) * quint32(img.height()));
    b.zeros(16); // resolution and colour counts: none stated
    return b.data();
}

// Paints the image onto white RGB32 first, so transparent parts come out white, since 24 bits
// carry no alpha. Rows are then written bottom row first, to match the positive height in the
// header, and each row is padded with zeros to the stride. A null image gives no bytes.
QByteArray dibBits(const QImage& img)
{
    if (img.isNull())
        return {};
    QImage rgb(img.size(), QImage::Format_RGB32);
    rgb.fill(Qt::white);
    {
        QPainter p(&rgb);
        p.drawImage(0, 0, img);
    }
    const QImage bgr = rgb.convertToFormat(QImage::Format_BGR888);
    const int stride = (img.width() * 3 + 3) & ~3;
    QByteArray out;
    out.reserve(stride * img.height());
    for (int y = img.height() - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(bgr.constScanLine(y)), img.width() * 3);
        out.append(QByteArray(stride - img.width() * 3, '\0'));
    }
    return out;
}

// create() runs only the first time a key is seen. Later calls return the stored id, so each
// distinct object is created once per sink.
int Sink::object(const QString& key, const std::function<int()>& create)
{
    auto it = m_objects.constFind(key);
    if (it == m_objects.constEnd())
        it = m_objects.insert(key, create());
    return it.value();
}

// Qt::NoPen (0) becomes style 5 with width 0 and colour 0, so every empty pen shares one key.
// Qt::DashLine (2) becomes 1, and styles above 5 fall back to solid. The width is at least 1 unit:
// 0.25 mm at 100 units per mm gives 25.
void Sink::usePen(QRgb color, double widthMm, int qtStyle)
{
    // Qt's solid, dash, dot, dash-dot and dash-dot-dot are the formats' 0..4; 5 is none.
    const int style = qtStyle == Qt::NoPen ? 5 : (qtStyle >= 1 && qtStyle <= 5 ? qtStyle - 1 : 0);
    const int width = style == 5 ? 0 : std::max(1, int(std::lround(widthMm * unitsPerMm())));
    const quint32 c = style == 5 ? 0 : colorRef(color);
    const QString key = QStringLiteral("P%1/%2/%3").arg(style).arg(width).arg(c);
    // The same pen is already selected, so no record is needed.
    if (m_state.pen == key)
        return;
    selectObject(object(key, [&] { return createPen(style, width, c); }));
    m_state.pen = key;
}

void Sink::useBrush(QRgb color, bool null)
{
    // A hollow brush takes colour 0, so all hollow brushes share one key and one object.
    const quint32 c = null ? 0 : colorRef(color);
    const QString key = QStringLiteral("B%1/%2").arg(int(null)).arg(c);
    if (m_state.brush == key)
        return;
    selectObject(object(key, [&] { return createBrush(null, c); }));
    m_state.brush = key;
}

void Sink::useFont(const PageFont& f)
{
    // The character height (without the line's extra leading), negative as the formats
    // want it for that meaning.
    const int height = -std::max(1, int(std::lround(f.size * 25.4 / 72.0 * unitsPerMm())));
    const QString key = QStringLiteral("F%1/%2/%3%4%5")
                            .arg(f.family)
                            .arg(height)
                            .arg(int(f.bold))
                            .arg(int(f.italic))
                            .arg(int(f.underline));
    if (m_state.font == key)
        return;
    selectObject(object(key, [&] { return createFont(f, height); }));
    m_state.font = key;
}

void Sink::useTextColor(QRgb c)
{
    const qint64 ref = colorRef(c);
    if (m_state.textColor == ref)
        return;
    setTextColor(quint32(ref));
    m_state.textColor = ref;
}

void Sink::useTextAlign(quint16 align)
{
    if (m_state.textAlign == align)
        return;
    setTextAlign(align);
    m_state.textAlign = align;
}

// Saves the state before narrowing the clip. A clip can only shrink, so restore() is the only way
// back to the wider area.
void Sink::clipTo(const QRect& r)
{
    saveDc();
    m_saved.append(m_state);
    intersectClip(r);
}

void Sink::restore()
{
    // A restore with no matching clipTo writes no record and changes nothing.
    if (m_saved.isEmpty())
        return;
    restoreDc();
    // The restored context selects again what was selected when it was saved.
    m_state = m_saved.takeLast();
}

namespace
{

// Draws one page's items through a sink, converting millimetres to the sink's logical units with
// the factor m_k.
class Walker
{
public:
    Walker(const PreparedReport& r, Sink& s) : m_r(r), m_s(s), m_k(s.unitsPerMm()) {}

    // Items are drawn in list order, so later items cover earlier ones.
    void page(int index)
    {
        for (const PageItem& it : m_r.pages[index].items) {
            switch (it.kind) {
            case PageItem::Text:
                text(it);
                break;
            case PageItem::Line:
                if (it.penStyle != Qt::NoPen) {
                    m_s.usePen(it.color, it.penWidth, it.penStyle);
                    m_s.line(pt(it.rect.left(), it.rect.top()),
                             pt(it.rect.right(), it.rect.bottom()));
                }
                break;
            case PageItem::Rect:
                // A penWidth of 0 gives no outline. A background with zero alpha gives a hollow
                // brush, so only the outline is drawn.
                m_s.usePen(it.color, it.penWidth,
                           it.penWidth > 0 ? int(it.penStyle) : int(Qt::NoPen));
                m_s.useBrush(it.background, !qAlpha(it.background));
                m_s.rectangle(rc(it.rect));
                break;
            case PageItem::Check:
                check(it);
                break;
            case PageItem::RichText:
                richText(it);
                break;
            case PageItem::Picture:
                // A picture index past the end, or a null image, is skipped.
                if (it.picture < m_r.pictures.size() && !m_r.pictures[it.picture].isNull())
                    m_s.picture(rc(it.rect), m_r.pictures[it.picture]);
                break;
            }
        }
    }

private:
    // Millimetres times m_k, rounded. For example, 12.3456 mm at 100 units per mm gives 1235.
    QPoint pt(double xMm, double yMm) const
    {
        return QPoint(int(std::lround(xMm * m_k)), int(std::lround(yMm * m_k)));
    }
    QRect rc(const QRectF& mm) const
    {
        return QRect(pt(mm.left(), mm.top()), pt(mm.right(), mm.bottom()));
    }

    // The advance of every UTF-16 unit, rounded so that they add up to the whole width.
    QVector<int> advances(const PageFont& f, const QString& s)
    {
        QVector<int> dx;
        dx.reserve(s.size());
        double sum = 0;
        int placed = 0;
        for (int i = 0; i < s.size(); ++i) {
            const bool pair = s[i].isHighSurrogate() && i + 1 < s.size();
            sum += m_tm.width(f, s.mid(i, pair ? 2 : 1)) * m_k;
            const int at = int(std::lround(sum));
            dx << at - placed;
            placed = at;
            if (pair) {
                dx << 0;
                ++i;
            }
        }
        return dx;
    }

    // Draws each side named in the frame flags as its own line, with the item's pen.
    void frame(const PageItem& it)
    {
        const QRect r = rc(it.rect);
        m_s.usePen(it.color, it.penWidth, it.penStyle);
        if (it.frame & PageItem::FrameLeft)
            m_s.line(r.topLeft(), r.bottomLeft());
        if (it.frame & PageItem::FrameTop)
            m_s.line(r.topLeft(), r.topRight());
        if (it.frame & PageItem::FrameRight)
            m_s.line(r.topRight(), r.bottomRight());
        if (it.frame & PageItem::FrameBottom)
            m_s.line(r.bottomLeft(), r.bottomRight());
    }

    // The background is filled first with no outline, then the text is drawn, then the frame on
    // top. The alignment flag tells the sink whether x is the left edge, the right edge or the
    // centre. Line i is placed at top + i * lineHeight, so an empty line writes nothing but still
    // takes up its space.
    void text(const PageItem& it)
    {
        if (qAlpha(it.background)) {
            m_s.usePen(0, 0, Qt::NoPen);
            m_s.useBrush(it.background, false);
            m_s.rectangle(rc(it.rect));
        }
        if (!it.text.isEmpty()) {
            if (it.clip)
                m_s.clipTo(rc(it.rect));
            // A font index that is not in the list yields a default-constructed PageFont.
            const PageFont f = m_r.fonts.value(it.font);
            m_s.useFont(f);
            m_s.useTextColor(it.color);
            double x = it.rect.left();
            quint16 align = TaLeft;
            if (it.align & Qt::AlignRight) {
                x = it.rect.right();
                align = TaRight;
            } else if (it.align & Qt::AlignHCenter) {
                x = it.rect.center().x();
                align = TaCenter;
            }
            m_s.useTextAlign(align);
            const QStringList lines = it.text.split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i)
                if (!lines[i].isEmpty())
                    m_s.text(pt(x, it.rect.top() + i * it.lineHeight), lines[i],
                             advances(f, lines[i]));
            if (it.clip)
                m_s.restore();
        }
        if (it.frame)
            frame(it);
    }

    // The box is a square of the shorter side, at the left and centred vertically: a 10 × 4 mm
    // rect gives a 4 mm box. When checked, the tick is drawn through three points at fixed
    // fractions of the side, with a pen 1.5 times as wide.
    void check(const PageItem& it)
    {
        const QRectF& r = it.rect;
        const double side = std::min(r.width(), r.height());
        const QRectF box(r.x(), r.y() + (r.height() - side) / 2, side, side);
        m_s.usePen(it.color, it.penWidth, it.penStyle);
        // A hollow brush, so the box does not paint over what lies beneath it.
        m_s.useBrush(0, true);
        m_s.rectangle(rc(box));
        if (it.checked) {
            m_s.usePen(it.color, it.penWidth * 1.5, it.penStyle);
            const QPoint a = pt(box.x() + side * 0.2, box.y() + side * 0.55);
            const QPoint b = pt(box.x() + side * 0.42, box.y() + side * 0.78);
            const QPoint c = pt(box.x() + side * 0.82, box.y() + side * 0.22);
            m_s.line(a, b);
            m_s.line(b, c);
        }
    }

    // RichText::runs lays out the part of the text that starts at sliceTop and fits the rect's
    // height. Each run is placed relative to the rect's top-left corner, and clipping keeps runs
    // inside the rect. With no runs, the method returns before clipTo, so no save is left
    // unmatched.
    void richText(const PageItem& it)
    {
        const QVector<RichText::Run> runs = RichText::runs(
            it.text, m_r.fonts.value(it.font), it.rect.width(), it.sliceTop, it.rect.height());
        if (runs.isEmpty())
            return;
        m_s.clipTo(rc(it.rect));
        m_s.useTextAlign(TaLeft);
        for (const RichText::Run& run : runs) {
            m_s.useFont(run.font);
            m_s.useTextColor(run.color);
            m_s.text(pt(it.rect.left() + run.x, it.rect.top() + run.top), run.text,
                     advances(run.font, run.text));
        }
        m_s.restore();
    }

    const PreparedReport& m_r;
    Sink& m_s;
    const double m_k;
    TextMetrics m_tm;
};

} // namespace

// An index outside the page list draws nothing.
void drawPage(const PreparedReport& r, int index, Sink& sink)
{
    if (index < 0 || index >= r.pages.size())
        return;
    Walker(r, sink).page(index);
}

QByteArray page(const PreparedReport& r, int index, Format format)
{
    // Any format other than Emf gives WMF.
    return format == Format::Emf ? emfPage(r, index) : wmfPage(r, index);
}

// Names each file stem + a five-digit page number counted from 1 + extension: stem "rep" and page
// 1 give "rep00001.EMF". progress receives that same number before the page is written. Writing
// stops at the first failure; pages already written stay on disk and in written.
bool exportPages(const PreparedReport& r, const QString& folder, const QString& stem, Format format,
                 QStringList* written, const std::function<void(int page)>& progress)
{
    const QString ext = format == Format::Emf ? QStringLiteral(".EMF") : QStringLiteral(".WMF");
    for (int i = 0; i < r.pages.size(); ++i) {
        if (progress)
            progress(i + 1);
        const QString name = QDir(folder).filePath(
            stem + QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')) + ext);
        const QByteArray bytes = page(r, i, format);
        QFile f(name);
        // An empty page is treated as a failure, like a file that cannot be opened.
        if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // Succeeds only when every byte was written and the flush succeeded.
        const bool ok = f.write(bytes) == bytes.size() && f.flush();
        f.close();
        if (!ok || f.error() != QFileDevice::NoError) {
            // No half-written page is left behind a full disk.
            f.remove();
            return false;
        }
        if (written)
            *written << name;
    }
    return true;
}

} // namespace Metafile
