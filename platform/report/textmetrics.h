#pragma once

#include "platform/report/pagemodel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

class QPaintDevice;

// Text measured at a fixed high resolution, so that line breaks and band heights do not
// depend on the screen or printer a report is later shown on. Results in millimetres.
class TextMetrics
{
public:
    static constexpr double kDpi = 1200;

    TextMetrics();
    ~TextMetrics();

    // The Qt font of a page font (point size, no hinting).
    static QFont qfont(const PageFont& f);
    // A device of kDpi for layouts that must match the measurements.
    static QPaintDevice* device();

    double width(const PageFont& f, const QString& text);
    double lineHeight(const PageFont& f);
    // Lines of the text at the width: its own line breaks, then words; a word wider than
    // the line is cut by characters.
    QStringList wrap(const PageFont& f, const QString& text, double widthMm);

private:
    const QFontMetricsF& metrics(const PageFont& f);
    // A report uses a handful of fonts and asks for one of them for every item: found by
    // comparing the fonts, the one asked last first.
    struct Entry {
        PageFont font;
        std::unique_ptr<QFontMetricsF> fm;
        double lineHeight = 0;
        // Widths measured so far: a list prints the same dates, names and amounts again and
        // again, and measuring a text costs far more than finding it.
        QHash<QString, double> widths;
    };
    Entry& entry(const PageFont& f);
    std::vector<Entry> m_cache;
    size_t m_last = 0;
};
