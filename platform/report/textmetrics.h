#pragma once

#include "platform/report/pagemodel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <memory>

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
    QHash<QString, std::shared_ptr<QFontMetricsF>> m_cache;
};
