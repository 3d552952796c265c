#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class QIODevice;

// Font of a printed item; sizes in points. The family is the design name ("Arial"); the
// system maps it to an installed face (Liberation Sans has Arial's metrics).
struct PageFont
{
    QString family = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // The design family at a size, bold and underlined as asked.
    static PageFont of(double size, bool bold = false, bool underline = false)
    {
        PageFont f;
        f.size = size;
        f.bold = bold;
        f.underline = underline;
        return f;
    }

    bool operator==(const PageFont& o) const
    {
        return family == o.family && size == o.size && bold == o.bold && italic == o.italic
               && underline == o.underline;
    }
};

// One positioned item of a finished page. Lengths in millimetres from the paper's top-left
// corner.
struct PageItem
{
    enum Kind : quint8 { Text, Line, Rect, Check, RichText, Picture };
    enum Frame : quint8 { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8,
                          FrameAll = 15 };

    Kind kind = Text;
    quint8 align = 0;       // Qt::AlignLeft / AlignRight / AlignHCenter
    quint8 frame = 0;       // sides drawn around a text or check item
    quint8 penStyle = 1;    // Qt::PenStyle of lines, rectangles and frames
    bool clip = false;      // the text is wider than its box: cut at the box
    bool checked = false;   // Check
    quint16 font = 0;       // index into PreparedReport::fonts
    QRectF rect;            // Line: from topLeft() to bottomRight()
    QString text;           // Text: lines joined by '\n'; RichText: HTML
    QRgb color = 0xff000000;
    QRgb background = 0;    // alpha 0: none
    float penWidth = 0.2f;  // lines, rectangles, frames (mm)
    float lineHeight = 0;   // Text: distance of lines (mm)
    float sliceTop = 0;     // RichText: where this page's part starts in the laid-out text
    quint16 picture = 0;    // Picture: index into PreparedReport::pictures, stretched to rect
};

struct PreparedPage
{
    QVector<PageItem> items;
};

// What the printer of a report uses: kept with the prepared pages while they are shown.
struct ReportPrinterSettings
{
    QString printerName;    // empty: the default printer
    QString outputFile;     // print into this PDF file instead of a printer
    int copies = 1;
    int fromPage = 0;       // 0 and 0: all pages
    int toPage = 0;
    bool landscape = false;
};

// The finished pages of a report: what the preview shows, the printer prints and the
// exports write.
class PreparedReport
{
public:
    QString title;
    QSizeF pageSize{210, 297}; // mm, as the page stands (landscape: wider than high)
    bool landscape = false;
    QVector<PageFont> fonts;
    QVector<PreparedPage> pages;
    QVector<QImage> pictures;
    ReportPrinterSettings printer;

    int pageCount() const { return pages.size(); }
    quint16 fontIndex(const PageFont& f);
    quint16 addPicture(const QImage& img);

    // Our own file of prepared pages (the preview's save and open).
    bool save(QIODevice* dev) const;
    bool load(QIODevice* dev);
    bool saveFile(const QString& path) const;
    bool loadFile(const QString& path);

    // A plain text listing of every page and item, for reference files of tests.
    QString dump() const;
};
