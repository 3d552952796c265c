// The Windows metafile: 16-bit records after the placeable header, which gives the
// picture's size in logical units and how many of them make an inch. Logical units are
// twips (1440 to the inch) unless the paper is too large for 16-bit coordinates. Text is in
// code page 1250 with fonts of the Central European character set, so readers decode it
// as Hungarian.

#include "platform/cp1250.h"
#include "platform/report/metafilesink.h"

namespace Metafile
{
namespace
{

enum WmfRecord : quint16 {
    MetaEof = 0x0000,
    MetaSaveDc = 0x001E,
    MetaSetBkMode = 0x0102,
    MetaSetMapMode = 0x0103,
    MetaRestoreDc = 0x0127,
    MetaSelectObject = 0x012D,
    MetaSetTextAlign = 0x012E,
    MetaSetTextColor = 0x0209,
    MetaSetWindowOrg = 0x020B,
    MetaSetWindowExt = 0x020C,
    MetaLineTo = 0x0213,
    MetaMoveTo = 0x0214,
    MetaCreatePenIndirect = 0x02FA,
    MetaCreateFontIndirect = 0x02FB,
    MetaCreateBrushIndirect = 0x02FC,
    MetaIntersectClipRect = 0x0416,
    MetaRectangle = 0x041B,
    MetaExtTextOut = 0x0A32,
    MetaStretchDib = 0x0F43,
};

// 1440 / 25.4 ≈ 56.69 twips per millimetre.
constexpr double kTwipsPerMm = 1440 / 25.4;
constexpr int kMaxCoordinate = 32000;
constexpr quint16 kAnisotropic = 8;
constexpr quint16 kTransparent = 1;
constexpr quint32 kSrcCopy = 0x00CC0020;

// Values outside the 16-bit range are clamped to its ends rather than wrapped.
qint16 c16(int v)
{
    return qint16(std::clamp(v, -32768, 32767));
}

class WmfWriter final : public Sink
{
public:
    // A4 at 297 mm × 56.69 ≈ 16837 fits in twips. For a 1000 mm page, m_k drops to 32000 / 1000 =
    // 32 units per millimetre. m_size is the page in those units.
    explicit WmfWriter(const PreparedReport& r)
        : m_k(std::min(kTwipsPerMm,
                       kMaxCoordinate / std::max(r.pageSize.width(), r.pageSize.height()))),
          m_size(int(std::lround(r.pageSize.width() * m_k)),
                 int(std::lround(r.pageSize.height() * m_k)))
    {
        // The opening records map the window, from origin 0,0 with the page's size as extent, onto
        // the frame of the placeable header, and make text backgrounds transparent.
        Bytes mode;
        mode.u16(kAnisotropic);
        record(MetaSetMapMode, mode);
        Bytes org;
        org.i16(0);
        org.i16(0);
        record(MetaSetWindowOrg, org);
        Bytes ext; // y before x, as every point of the format
        ext.i16(c16(m_size.height()));
        ext.i16(c16(m_size.width()));
        record(MetaSetWindowExt, ext);
        Bytes bk;
        bk.u16(kTransparent);
        record(MetaSetBkMode, bk);
    }

    double unitsPerMm() const override { return m_k; }

    void line(QPoint from, QPoint to) override
    {
        record(MetaMoveTo, point(from));
        record(MetaLineTo, point(to));
    }

    void rectangle(const QRect& r) override { record(MetaRectangle, rect(r)); }

    void text(QPoint at, const QString& s, const QVector<int>& dx) override
    {
        // One byte and one advance per character; one the code page lacks becomes '?'.
        QByteArray bytes;
        QVector<int> adv;
        // A surrogate pair becomes one '?'. Its advance is the sum of the pair's two dx entries,
        // and dx.value gives 0 past the end.
        for (int u = 0; u < s.size(); ++u) {
            const bool pair =
                s[u].isHighSurrogate() && u + 1 < s.size() && s[u + 1].isLowSurrogate();
            bytes += pair ? QByteArray("?") : Cp1250::encode(QStringView(s).mid(u, 1));
            adv << dx.value(u) + (pair ? dx.value(u + 1) : 0);
            u += pair ? 1 : 0;
        }
        Bytes p;
        p.i16(c16(at.y()));
        p.i16(c16(at.x()));
        p.i16(c16(int(bytes.size())));
        p.u16(0); // options: no clipping or opaque rectangle
        p.raw(bytes);
        // The string is padded to an even length before the advance array.
        p.padTo(2);
        for (const int a : adv)
            p.i16(c16(a));
        record(MetaExtTextOut, p);
    }

    // The parameters run in reverse order: the source size (the whole image), the source origin at
    // 0,0, then the target size and target origin from r.
    void picture(const QRect& r, const QImage& img) override
    {
        Bytes p;
        p.u32(kSrcCopy);
        p.u16(0); // colours are RGB values
        p.i16(c16(img.height()));
        p.i16(c16(img.width()));
        p.i16(0);
        p.i16(0);
        p.i16(c16(r.height() - 1));
        p.i16(c16(r.width() - 1));
        p.i16(c16(r.top()));
        p.i16(c16(r.left()));
        p.raw(dibHeader(img));
        p.raw(dibBits(img));
        record(MetaStretchDib, p);
    }

    // Call once, after all drawing. EOF ends the body, and the placeable header and the standard
    // header are put in front of it.
    QByteArray finish() override
    {
        record(MetaEof, Bytes());
        Bytes placeable;
        placeable.u32(0x9AC6CDD7);
        placeable.u16(0);
        placeable.i16(0);
        placeable.i16(0);
        placeable.i16(c16(m_size.width()));
        placeable.i16(c16(m_size.height()));
        // Logical units per inch, e.g. 1440 for twips.
        placeable.u16(quint16(std::lround(m_k * 25.4)));
        placeable.u32(0);
        quint16 sum = 0;
        const QByteArray& pb = placeable.data();
        // The checksum is the XOR of the header's first ten 16-bit words, little-endian.
        for (int i = 0; i < 20; i += 2)
            sum ^= quint16(quint8(pb[i]) | (quint8(pb[i + 1]) << 8));
        placeable.u16(sum);

        Bytes h;
        h.u16(1); // in memory
        h.u16(9); // header words
        h.u16(0x0300);
        // The file size in 16-bit words: nine header words plus the body.
        const quint32 words = quint32(9 + m_body.size() / 2);
        h.u16(quint16(words));
        h.u16(quint16(words >> 16));
        h.u16(quint16(m_nextObject));
        h.u32(m_maxRecord);
        h.u16(0);
        return placeable.data() + h.data() + m_body.data();
    }

protected:
    // Objects are numbered from 0 in the order they are made, and nothing shown here deletes them.
    int createPen(int gdiStyle, int width, quint32 color) override
    {
        Bytes p;
        p.u16(quint16(gdiStyle));
        p.i16(c16(width));
        p.i16(0);
        p.u32(color);
        record(MetaCreatePenIndirect, p);
        return m_nextObject++;
    }

    int createBrush(bool null, quint32 color) override
    {
        Bytes p;
        p.u16(null ? 1 : 0); // hollow or solid
        p.u32(color);
        p.u16(0);
        record(MetaCreateBrushIndirect, p);
        return m_nextObject++;
    }

    int createFont(const PageFont& f, int height) override
    {
        Bytes p;
        p.i16(c16(height));
        p.i16(0); // width: from the face
        p.i16(0); // escapement
        p.i16(0); // orientation
        p.i16(f.bold ? 700 : 400);
        p.u8(f.italic);
        p.u8(f.underline);
        p.u8(0);   // strike-out
        p.u8(238); // Central European character set
        p.u32(0);  // precision, quality, pitch and family: the defaults
        // The face name is cut to 31 bytes and zero-filled to 32, so it always ends in a zero
        // byte.
        const QByteArray face = Cp1250::encode(f.family).left(31);
        p.raw(face);
        p.zeros(32 - int(face.size()));
        record(MetaCreateFontIndirect, p);
        return m_nextObject++;
    }

    void selectObject(int id) override
    {
        Bytes p;
        p.u16(quint16(id));
        record(MetaSelectObject, p);
    }

    void setTextColor(quint32 color) override
    {
        Bytes p;
        p.u32(color);
        record(MetaSetTextColor, p);
    }

    void setTextAlign(quint16 align) override
    {
        Bytes p;
        p.u16(align);
        record(MetaSetTextAlign, p);
    }

    void saveDc() override { record(MetaSaveDc, Bytes()); }

    void intersectClip(const QRect& r) override { record(MetaIntersectClipRect, rect(r)); }

    void restoreDc() override
    {
        Bytes p;
        // -1 restores the state saved most recently.
        p.i16(-1);
        record(MetaRestoreDc, p);
    }

private:
    static Bytes point(QPoint p)
    {
        Bytes b;
        b.i16(c16(p.y()));
        b.i16(c16(p.x()));
        return b;
    }

    // Corners are written bottom, right, top, left.
    static Bytes rect(const QRect& r)
    {
        Bytes b;
        b.i16(c16(r.bottom()));
        b.i16(c16(r.right()));
        b.i16(c16(r.top()));
        b.i16(c16(r.left()));
        return b;
    }

    void record(quint16 function, const Bytes& params)
    {
        // Record size in words: three for the size and function fields, plus the parameters
        // rounded up. Five parameter bytes give 3 + 3 = 6.
        const quint32 words = quint32(3 + (params.size() + 1) / 2);
        m_body.u32(words);
        m_body.u16(function);
        m_body.raw(params.data());
        m_body.padTo(2);
        m_maxRecord = std::max(m_maxRecord, words);
    }

    const double m_k;
    const QSize m_size;
    Bytes m_body;
    quint32 m_maxRecord = 3;
    int m_nextObject = 0;
};

} // namespace

QByteArray wmfPage(const PreparedReport& r, int index)
{
    // A page index out of range or an empty page size gives an empty array.
    if (index < 0 || index >= r.pages.size() || r.pageSize.isEmpty())
        return {};
    WmfWriter w(r);
    drawPage(r, index, w);
    return w.finish();
}

} // namespace Metafile
