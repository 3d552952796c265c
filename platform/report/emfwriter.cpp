// The enhanced metafile: 32-bit records after a header that states the picture's bounds in
// device pixels and its frame in 0.01 mm. Logical units are 0.01 mm, mapped onto a
// reference screen of 96 dots per inch.

#include "platform/report/metafilesink.h"

namespace Metafile
{
namespace
{

// Record types, written as the first 32-bit field of each record by record().
enum EmfRecord : quint32 {
    EmrHeader = 1,
    EmrSetWindowExtEx = 9,
    EmrSetWindowOrgEx = 10,
    EmrSetViewportExtEx = 11,
    EmrSetViewportOrgEx = 12,
    EmrEof = 14,
    EmrSetMapMode = 17,
    EmrSetBkMode = 18,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrMoveToEx = 27,
    EmrIntersectClipRect = 30,
    EmrSaveDc = 33,
    EmrRestoreDc = 34,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39,
    EmrRectangle = 43,
    EmrLineTo = 54,
    EmrStretchDiBits = 81,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutW = 84,
};

// Logical units per millimetre: a 210 mm wide page gives m_units a width of 21000.
constexpr double kUnitsPerMm = 100;
// Reference screen resolution: 210 mm / 25.4 * 96 is about 793.7, rounded to 794 pixels.
constexpr double kDeviceDpi = 96;
constexpr quint32 kAnisotropic = 8;
constexpr quint32 kTransparent = 1;
constexpr quint32 kSrcCopy = 0x00CC0020;
// The header record's fixed part. It is also the offset at which finish() places the description
// string.
constexpr int kHeaderSize = 108;

// Collects records in m_body as the Sink calls arrive. finish() then puts the header in front,
// because the header needs the total size, record count and object count, which are known only at
// the end.
class EmfWriter final : public Sink
{
public:
    // Maps a window of m_units logical units onto a viewport of m_px pixels. Anisotropic mode lets
    // x and y scale separately. A transparent background keeps text from painting over what lies
    // behind it.
    explicit EmfWriter(const PreparedReport& r)
        : m_mm(r.pageSize), m_units(int(std::lround(r.pageSize.width() * kUnitsPerMm)),
                                    int(std::lround(r.pageSize.height() * kUnitsPerMm))),
          m_px(int(std::lround(r.pageSize.width() / 25.4 * kDeviceDpi)),
               int(std::lround(r.pageSize.height() / 25.4 * kDeviceDpi)))
    {
        Bytes p;
        p.u32(kAnisotropic);
        record(EmrSetMapMode, p);
        record(EmrSetWindowOrgEx, point(QPoint(0, 0)));
        record(EmrSetWindowExtEx, point(QPoint(m_units.width(), m_units.height())));
        record(EmrSetViewportOrgEx, point(QPoint(0, 0)));
        record(EmrSetViewportExtEx, point(QPoint(m_px.width(), m_px.height())));
        Bytes bk;
        bk.u32(kTransparent);
        record(EmrSetBkMode, bk);
    }

    double unitsPerMm() const override { return kUnitsPerMm; }

    void line(QPoint from, QPoint to) override
    {
        record(EmrMoveToEx, point(from));
        record(EmrLineTo, point(to));
    }

    void rectangle(const QRect& r) override { record(EmrRectangle, rect(r)); }

    void text(QPoint at, const QString& s, const QVector<int>& dx) override
    {
        // Counted from the record start: 8 header + 16 bounds + 4 mode + 8 scales + 8 reference
        // point + 4 count + 4 string offset + 4 options + 16 rectangle + 4 dx offset = 76.
        constexpr quint32 kFixed = 76; // the record up to its string
        // The UTF-16 size rounded up to 4: "abc" takes 6 bytes, rounded to 8, so the dx array
        // starts at 84, where padTo(4) leaves it.
        const quint32 stringBytes = quint32((s.size() * 2 + 3) & ~3);
        Bytes p;
        p.i32(0); // bounds not computed
        p.i32(0);
        p.i32(-1);
        p.i32(-1);
        p.u32(1); // compatible graphics mode
        p.u32(0); // scales: unused in that mode
        p.u32(0);
        p.i32(at.x());
        p.i32(at.y());
        p.u32(quint32(s.size()));
        p.u32(kFixed);
        p.u32(0); // options
        p.i32(0); // no clipping or opaque rectangle
        p.i32(0);
        p.i32(-1);
        p.i32(-1);
        p.u32(kFixed + stringBytes);
        for (const QChar c : s)
            p.u16(c.unicode());
        p.padTo(4);
        // One advance for each UTF-16 unit, matching the count written above.
        for (const int d : dx)
            p.i32(d);
        record(EmrExtTextOutW, p);
    }

    void picture(const QRect& r, const QImage& img) override
    {
        const QByteArray head = dibHeader(img);
        const QByteArray bits = dibBits(img);
        // 8 header + 16 bounds + 8 destination + 8 source origin + 8 source size + 16 for the four
        // offsets and sizes + 4 usage + 4 raster operation + 8 destination size = 80. The bitmap
        // header follows at 80 and the pixels right after it.
        constexpr quint32 kFixed = 80;
        Bytes p;
        // The bounds are in device pixels, through device(). The destination is in logical units.
        p.raw(rect(device(r)).data());
        p.i32(r.left());
        p.i32(r.top());
        p.i32(0);
        p.i32(0);
        p.i32(img.width());
        p.i32(img.height());
        p.u32(kFixed);
        p.u32(quint32(head.size()));
        p.u32(kFixed + quint32(head.size()));
        p.u32(quint32(bits.size()));
        p.u32(0); // colours are RGB values
        p.u32(kSrcCopy);
        // right() minus left(): corners at 0 and 1000 make a QRect 1001 wide, written as 1000.
        p.i32(r.width() - 1);
        p.i32(r.height() - 1);
        p.raw(head);
        p.raw(bits);
        record(EmrStretchDiBits, p);
    }

    QByteArray finish() override
    {
        // The end record goes into m_body before the header is built, so its size is included in
        // the total and it is counted in m_records.
        Bytes eof;
        eof.u32(0);  // no palette
        eof.u32(16); // where it would start
        eof.u32(20); // this record's size
        record(EmrEof, eof);

        Bytes desc;
        for (const QChar c : QStringLiteral("Zembolite"))
            desc.u16(c.unicode());
        // Two zero units end the description. descChars counts them, and is taken before the
        // padding.
        desc.u16(0);
        desc.u16(0);
        const quint32 descChars = quint32(desc.size() / 2);
        desc.padTo(4);

        Bytes h;
        h.u32(EmrHeader);
        h.u32(quint32(kHeaderSize + desc.size()));
        // Bounds in pixels and frame in 0.01 mm, both inclusive: 794 pixels span 0..793.
        h.raw(rect(QRect(QPoint(0, 0), QPoint(m_px.width() - 1, m_px.height() - 1))).data());
        h.raw(rect(QRect(QPoint(0, 0), QPoint(m_units.width() - 1, m_units.height() - 1))).data());
        h.u32(0x464D4520); // " EMF"
        h.u32(0x00010000);
        h.u32(quint32(kHeaderSize + desc.size() + m_body.size()));
        // Adds 1 for the header itself.
        h.u32(quint32(m_records + 1));
        // m_nextObject starts at 1, so after three objects it is 4, which counts index 0 as well.
        h.u16(quint16(m_nextObject));
        h.u16(0);
        h.u32(descChars);
        h.u32(kHeaderSize);
        h.u32(0); // palette entries
        // Reference device size in pixels, then in millimetres, with micrometres further on.
        h.i32(m_px.width());
        h.i32(m_px.height());
        h.i32(int(std::lround(m_mm.width())));
        h.i32(int(std::lround(m_mm.height())));
        h.u32(0); // no pixel format
        h.u32(0);
        h.u32(0); // not OpenGL
        h.i32(int(std::lround(m_mm.width() * 1000)));
        h.i32(int(std::lround(m_mm.height() * 1000)));
        h.raw(desc.data());
        return h.data() + m_body.data();
    }

protected:
    int createPen(int gdiStyle, int width, quint32 color) override
    {
        // The id is the object's table index, and selectObject later passes the same id.
        const int id = m_nextObject++;
        Bytes p;
        p.u32(quint32(id));
        p.u32(quint32(gdiStyle));
        p.i32(width);
        p.i32(0);
        p.u32(color);
        record(EmrCreatePen, p);
        return id;
    }

    int createBrush(bool null, quint32 color) override
    {
        const int id = m_nextObject++;
        Bytes p;
        p.u32(quint32(id));
        p.u32(null ? 1 : 0); // hollow or solid
        p.u32(color);
        p.u32(0);
        record(EmrCreateBrushIndirect, p);
        return id;
    }

    // The face is cut to 31 characters and the rest of the 64 bytes is zero-filled, so the name
    // always ends in at least one zero unit. height is the negative value from useFont.
    int createFont(const PageFont& f, int height) override
    {
        const int id = m_nextObject++;
        Bytes p;
        p.u32(quint32(id));
        p.i32(height);
        p.i32(0); // width: from the face
        p.i32(0); // escapement
        p.i32(0); // orientation
        p.i32(f.bold ? 700 : 400);
        p.u8(f.italic);
        p.u8(f.underline);
        p.u8(0);   // strike-out
        p.u8(238); // Central European character set
        p.u32(0);  // precision, quality, pitch and family: the defaults
        const QString face = f.family.left(31);
        for (const QChar c : face)
            p.u16(c.unicode());
        p.zeros(64 - 2 * int(face.size()));
        record(EmrExtCreateFontIndirectW, p);
        return id;
    }

    void selectObject(int id) override
    {
        Bytes p;
        p.u32(quint32(id));
        record(EmrSelectObject, p);
    }

    void setTextColor(quint32 color) override
    {
        Bytes p;
        p.u32(color);
        record(EmrSetTextColor, p);
    }

    void setTextAlign(quint16 align) override
    {
        Bytes p;
        p.u32(align);
        record(EmrSetTextAlign, p);
    }

    void saveDc() override { record(EmrSaveDc, Bytes()); }

    void intersectClip(const QRect& r) override { record(EmrIntersectClipRect, rect(r)); }

    void restoreDc() override
    {
        Bytes p;
        // -1 restores the most recently saved context, pairing with the last saveDc.
        p.i32(-1);
        record(EmrRestoreDc, p);
    }

private:
    static Bytes point(QPoint p)
    {
        Bytes b;
        b.i32(p.x());
        b.i32(p.y());
        return b;
    }

    static Bytes rect(const QRect& r)
    {
        Bytes b;
        b.i32(r.left());
        b.i32(r.top());
        b.i32(r.right());
        b.i32(r.bottom());
        return b;
    }

    // Logical units to the reference device's pixels.
    QRect device(const QRect& r) const
    {
        // Multiplied in 64 bits before dividing, truncating toward zero: 21000 units map to 794
        // pixels on a 210 mm page.
        const auto dx = [&](int v) { return int(v * qint64(m_px.width()) / m_units.width()); };
        const auto dy = [&](int v) { return int(v * qint64(m_px.height()) / m_units.height()); };
        return QRect(QPoint(dx(r.left()), dy(r.top())), QPoint(dx(r.right()), dy(r.bottom())));
    }

    void record(quint32 type, const Bytes& payload)
    {
        // The size field is 8 plus the payload rounded up to 4, so a 6-byte payload gives 16 and
        // every record stays 4-byte aligned.
        const int padded = (payload.size() + 3) & ~3;
        m_body.u32(type);
        m_body.u32(quint32(8 + padded));
        m_body.raw(payload.data());
        m_body.padTo(4);
        ++m_records;
    }

    QSizeF m_mm;
    QSize m_units;
    QSize m_px;
    Bytes m_body;
    int m_records = 0;
    int m_nextObject = 1; // 0 stands for the metafile itself
};

} // namespace

QByteArray emfPage(const PreparedReport& r, int index)
{
    // An empty page size would make m_units zero, and device() divides by it. An empty result
    // makes exportPages report failure.
    if (index < 0 || index >= r.pages.size() || r.pageSize.isEmpty())
        return {};
    EmfWriter w(r);
    drawPage(r, index, w);
    return w.finish();
}

} // namespace Metafile
