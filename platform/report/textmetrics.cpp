#include "platform/report/textmetrics.h"

#include <QImage>

namespace {
constexpr double kMmPerPx = 25.4 / TextMetrics::kDpi;

QString key(const PageFont& f)
{
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(f.family)
        .arg(f.size)
        .arg(int(f.bold))
        .arg(int(f.italic))
        .arg(int(f.underline));
}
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
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    return q;
}

QPaintDevice* TextMetrics::device()
{
    static QImage img = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        const int dpm = qRound(kDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &img;
}

const QFontMetricsF& TextMetrics::metrics(const PageFont& f)
{
    const QString k = key(f);
    auto it = m_cache.find(k);
    if (it == m_cache.end())
        it = m_cache.insert(k, std::make_shared<QFontMetricsF>(qfont(f), device()));
    return *it.value();
}

double TextMetrics::width(const PageFont& f, const QString& text)
{
    return metrics(f).horizontalAdvance(text) * kMmPerPx;
}

double TextMetrics::lineHeight(const PageFont& f)
{
    return metrics(f).lineSpacing() * kMmPerPx;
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
        if (fm.horizontalAdvance(para) <= limit) {
            out << para;
            continue;
        }
        QString line;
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
                while (n > 1 && fm.horizontalAdvance(line.left(n)) > limit)
                    --n;
                out << line.left(n);
                line = line.mid(n);
            }
        }
        out << line;
    }
    return out;
}
