/*
 * Measures text in millimetres with font metrics made on a small image set to kDpi. One metrics
 * object, one line height and one width table are cached per distinct PageFont. entry() is the
 * lookup behind width, lineHeight and metrics. wrap measures through the cached metrics directly
 * and does not use the width table.
 */
#include "platform/report/textmetrics.h"

#include <QImage>

namespace {
// Millimetres per pixel: 25.4 / 1200.
constexpr double kMmPerPx = 25.4 / TextMetrics::kDpi;
} // namespace

TextMetrics::TextMetrics() = default;
TextMetrics::~TextMetrics() = default;

QFont TextMetrics::qfont(const PageFont& f)
{
    QFont q(f.family);
    q.setPointSizeF(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    // Hinting and kerning are turned off, so advances do not change with the device a report is
    // later drawn on.
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    return q;
}

QPaintDevice* TextMetrics::device()
{
    static QImage img = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        // Dots per metre for kDpi: 1200 / 0.0254 ≈ 47244.
        const int dpm = qRound(kDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &img;
}

TextMetrics::Entry& TextMetrics::entry(const PageFont& f)
{
    // Entries are never removed, so m_last stays a valid index. A miss on both the last font and
    // the scan adds a new entry.
    if (m_last < m_cache.size() && m_cache[m_last].font == f)
        return m_cache[m_last];
    for (size_t i = 0; i < m_cache.size(); ++i)
        if (m_cache[i].font == f) {
            m_last = i;
            return m_cache[i];
        }
    auto fm = std::make_unique<QFontMetricsF>(qfont(f), device());
    const double lh = fm->lineSpacing() * kMmPerPx;
    m_cache.push_back({f, std::move(fm), lh, {}});
    m_last = m_cache.size() - 1;
    return m_cache.back();
}

const QFontMetricsF& TextMetrics::metrics(const PageFont& f)
{
    return *entry(f).fm;
}

double TextMetrics::width(const PageFont& f, const QString& text)
{
    constexpr qsizetype kMaxKept = 100000;
    Entry& e = entry(f);
    const auto found = e.widths.constFind(text);
    if (found != e.widths.constEnd())
        return found.value();
    const double w = e.fm->horizontalAdvance(text) * kMmPerPx;
    // When the table reaches kMaxKept, it is emptied whole rather than trimmed.
    if (e.widths.size() >= kMaxKept)
        e.widths.clear();
    e.widths.insert(text, w);
    return w;
}

double TextMetrics::lineHeight(const PageFont& f)
{
    return entry(f).lineHeight;
}

QStringList TextMetrics::wrap(const PageFont& f, const QString& text, double widthMm)
{
    const QFontMetricsF& fm = metrics(f);
    const double limit = widthMm / kMmPerPx;
    QStringList out;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& para : t.split(QLatin1Char('\n'))) {
        // A paragraph that fits is kept whole, with its spaces.
        if (fm.horizontalAdvance(para) <= limit) {
            out << para;
            continue;
        }
        QString line;
        // The text is split on single spaces, so repeated spaces give empty words.
        const QStringList words = para.split(QLatin1Char(' '));
        for (int i = 0; i < words.size(); ++i) {
            const QString& w = words[i];
            const QString candidate = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
            if (fm.horizontalAdvance(candidate) <= limit) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            line = w;
            // A word wider than the line: cut it by characters.
            while (fm.horizontalAdvance(line) > limit && line.size() > 1) {
                int n = line.size() - 1;
                // This finds the longest prefix that fits, but never less than one character, so
                // each pass shortens the line.
                while (n > 1 && fm.horizontalAdvance(line.left(n)) > limit)
                    --n;
                out << line.left(n);
                line = line.mid(n);
            }
        }
        // The last, partly filled line of the paragraph; an empty paragraph gives one empty line.
        out << line;
    }
    return out;
}
