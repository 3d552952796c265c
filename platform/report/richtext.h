#pragma once

#include "platform/report/pagemodel.h"

#include <QString>
#include <QVector>

class QPainter;

// Rich text of report items: HTML as Qt reads it; RTF documents are turned into HTML first
// (paragraphs, bold, italic, underline, special characters); plain text keeps its lines.
namespace RichText {

QString toHtml(const QString& text);
QString rtfToHtml(const QString& rtf);

// The bottom of every laid-out line (mm from the top of the text) at the given width.
QVector<double> lineBottoms(const QString& html, const PageFont& font, double widthMm);

// Draws the part of the text from sliceTopMm on into the box (device pixels).
void draw(QPainter& p, const QString& html, const PageFont& font, const QRectF& boxPx,
          double sliceTopMm, double pxPerMm);

// A piece of laid-out text in one font and colour: where its first character cell starts
// (mm from the box's top-left corner, the slice taken off) and how wide it is.
struct Run {
    QString text;
    PageFont font;
    QRgb color = 0xff000000;
    double x = 0;
    double top = 0;
};
// The runs of the lines that fall inside the box from sliceTopMm on, in reading order.
QVector<Run> runs(const QString& html, const PageFont& font, double widthMm, double sliceTopMm,
                  double heightMm);

} // namespace RichText
