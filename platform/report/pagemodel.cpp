/*
 * Keeps the finished pages of a report, writes them to a binary stream and reads them back, and
 * lists them as text. Page items refer to shared font and picture tables by quint16 index.
 * fontIndex reuses an equal font and addPicture always appends, so both tables fill up while pages
 * are built and must be stored with the pages. save writes a header, the fonts, each page's items
 * field by field and then the pictures. load reads in the same order, checks every index against
 * the tables, and replaces the object only when all of it read well. dump lists every page and
 * item compactly, with millimetres to one decimal.
 */
#include "platform/report/pagemodel.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QTextDocument>

namespace {
constexpr quint32 kMagic = 0x5a425250; // "ZBRP"
// 2: pictures. Files of version 1 are still read.
constexpr quint32 kVersion = 2;

// Lengths with one decimal, e.g. 7 gives "7.0" and 12.345 gives "12.3", so listings compare at
// tenth-of-millimetre resolution.
QString mm(double v)
{
    return QString::number(v, 'f', 1);
}

// One letter for the horizontal alignment. Right is tested first, so a value with both the right
// and centre bits gives "R", and 0 (left) gives "L".
QString alignCode(quint8 a)
{
    if (a & Qt::AlignRight)
        return QStringLiteral("R");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("C");
    return QStringLiteral("L");
}

// Wraps the text in quotes and writes each line break as the two characters backslash and n, so an
// item always takes one line of the listing.
QString quoted(QString s)
{
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + s + QLatin1Char('"');
}
} // namespace

// Returns the index of an equal font, where all five fields match, and appends the font only when
// none exists, so items with the same font share one entry. The search is linear in the table's
// size.
quint16 PreparedReport::fontIndex(const PageFont& f)
{
    for (int i = 0; i < fonts.size(); ++i)
        if (fonts[i] == f)
            return quint16(i);
    fonts.append(f);
    return quint16(fonts.size() - 1);
}

// Always appends, even an image equal to one already stored; the returned index is what a Picture
// item keeps.
quint16 PreparedReport::addPicture(const QImage& img)
{
    pictures.append(img);
    return quint16(pictures.size() - 1);
}

bool PreparedReport::save(QIODevice* dev) const
{
    QDataStream out(dev);
    // Pins the stream encoding, so what is written here reads back the same way whichever Qt the
    // reader runs.
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << title << pageSize << landscape;
    // Each table is preceded by its count as qint32, so load can size it and check it.
    out << qint32(fonts.size());
    for (const PageFont& f : fonts)
        out << f.family << f.size << f.bold << f.italic << f.underline;
    out << qint32(pages.size());
    for (const PreparedPage& p : pages) {
        out << qint32(p.items.size());
        // The field order here must match load exactly; picture is the field that version 2 added.
        for (const PageItem& it : p.items)
            out << quint8(it.kind) << it.align << it.frame << it.penStyle << it.clip << it.checked
                << it.font << it.rect << it.text << it.color << it.background << it.penWidth
                << it.lineHeight << it.sliceTop << it.picture;
    }
    // Pictures come after all pages, so load can check Picture indexes only once everything has
    // been read.
    out << pictures;
    return out.status() == QDataStream::Ok;
}

bool PreparedReport::load(QIODevice* dev)
{
    QDataStream in(dev);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0;
    in >> magic >> version;
    // Accepts every version from 1 to kVersion; anything else, including a stream of another kind,
    // is refused before any further field is read.
    if (magic != kMagic || version < 1 || version > kVersion)
        return false;
    // Reads into a fresh object, so a failing file leaves this one unchanged.
    PreparedReport r;
    qint32 n = 0;
    in >> r.title >> r.pageSize >> r.landscape >> n;
    // A font table longer than 0xffff entries is refused, since items address fonts by quint16.
    if (n < 0 || n > 0xffff)
        return false;
    r.fonts.resize(n);
    for (PageFont& f : r.fonts)
        in >> f.family >> f.size >> f.bold >> f.italic >> f.underline;
    in >> n;
    // A negative page count or a read error so far ends the load; the loops below also stop as
    // soon as the stream fails.
    if (n < 0 || in.status() != QDataStream::Ok)
        return false;
    for (qint32 p = 0; p < n && in.status() == QDataStream::Ok; ++p) {
        qint32 count = 0;
        in >> count;
        if (count < 0)
            return false;
        PreparedPage page;
        for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            PageItem it;
            quint8 kind = 0;
            in >> kind >> it.align >> it.frame >> it.penStyle >> it.clip >> it.checked
                >> it.font >> it.rect >> it.text >> it.color >> it.background >> it.penWidth
                >> it.lineHeight >> it.sliceTop;
            // Version 1 items have no picture field, so it stays 0.
            if (version >= 2)
                in >> it.picture;
            // Kinds beyond Picture and fonts outside the table are refused. Picture items are
            // exempt from the font check because they draw no text.
            if (kind > PageItem::Picture ||
                (kind != PageItem::Picture && it.font >= r.fonts.size()))
                return false;
            it.kind = PageItem::Kind(kind);
            page.items.append(it);
        }
        r.pages.append(page);
    }
    // Version 1 files carry no picture table, so any Picture item in them fails the index check
    // below.
    if (version >= 2)
        in >> r.pictures;
    if (in.status() != QDataStream::Ok)
        return false;
    // Picture indexes can only be checked now that the picture table has been read.
    for (const PreparedPage& page : r.pages)
        for (const PageItem& it : page.items)
            if (it.kind == PageItem::Picture && it.picture >= r.pictures.size())
                return false;
    // Printer settings are not part of the file, so the current ones are kept.
    r.printer = printer;
    *this = r;
    return true;
}

bool PreparedReport::saveFile(const QString& path) const
{
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    if (!f.open(QIODevice::WriteOnly) || !save(&f))
        return false;
    return f.commit();
}

bool PreparedReport::loadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && load(&f);
}

QString PreparedReport::dump() const
{
    QString out;
    out += QStringLiteral("title: %1\n").arg(title);
    out += QStringLiteral("page: %1 x %2 mm%3\n")
               .arg(mm(pageSize.width()), mm(pageSize.height()),
                    landscape ? QStringLiteral(" landscape") : QString());
    // Fonts are listed with their table index, which text items show as f followed by the number.
    for (int i = 0; i < fonts.size(); ++i) {
        const PageFont& f = fonts[i];
        out += QStringLiteral("font %1: %2 %3%4%5%6\n")
                   .arg(i)
                   .arg(f.family, QString::number(f.size), f.bold ? QStringLiteral(" bold") : QString(),
                        f.italic ? QStringLiteral(" italic") : QString(),
                        f.underline ? QStringLiteral(" underline") : QString());
    }
    out += QStringLiteral("pages: %1\n").arg(pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        out += QStringLiteral("--- page %1\n").arg(p + 1);
        for (const PageItem& it : pages[p].items) {
            const QRectF& r = it.rect;
            // Position and size as x,y wxh, e.g. rect (10, 20.26, 30, 5) gives "10.0,20.3
            // 30.0x5.0".
            const QString box = mm(r.x()) + QLatin1Char(',') + mm(r.y()) + QLatin1Char(' ')
                                + mm(r.width()) + QLatin1Char('x') + mm(r.height());
            switch (it.kind) {
            case PageItem::Text:
                out += QStringLiteral("T %1 f%2 %3%4%5 %6\n")
                           .arg(box)
                           .arg(it.font)
                           .arg(alignCode(it.align),
                                it.frame ? QStringLiteral(" frame%1").arg(it.frame) : QString(),
                                it.clip ? QStringLiteral(" clip") : QString(), quoted(it.text));
                break;
            case PageItem::Line:
                // Lines list their two end points instead of a box, since their rect holds the
                // start and the end.
                out += QStringLiteral("L %1,%2 %3,%4\n")
                           .arg(mm(r.left()), mm(r.top()), mm(r.right()), mm(r.bottom()));
                break;
            case PageItem::Rect:
                out += QStringLiteral("R %1\n").arg(box);
                break;
            case PageItem::Check:
                out += QStringLiteral("C %1 %2\n")
                           .arg(box, it.checked ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
                break;
            // Rich text is listed by the first 60 characters of its plain text, together with
            // sliceTop, where this page's part starts.
            case PageItem::RichText: {
                QTextDocument doc;
                doc.setHtml(it.text);
                out += QStringLiteral("H %1 from %2 %3\n")
                           .arg(box, mm(it.sliceTop), quoted(doc.toPlainText().left(60)));
                break;
            }
            case PageItem::Picture: {
                // value() gives an empty image for an index outside the table, which is listed as
                // 0x0.
                const QImage img = pictures.value(it.picture);
                out += QStringLiteral("P %1 %2x%3\n").arg(box).arg(img.width()).arg(img.height());
                break;
            }
            }
        }
    }
    return out;
}
