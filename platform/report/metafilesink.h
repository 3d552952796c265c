#pragma once

// Shared by the two metafile writers: little-endian record bytes and the drawing state that
// both formats keep the same way (objects created once per page and selected by number).

#include "platform/report/pagemodel.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <functional>

namespace Metafile
{

// Little-endian bytes of a record.
class Bytes
{
public:
    void u8(quint8 v) { m_b.append(char(v)); }
    void u16(quint16 v)
    {
        u8(quint8(v));
        u8(quint8(v >> 8));
    }
    void i16(qint16 v) { u16(quint16(v)); }
    void u32(quint32 v)
    {
        u16(quint16(v));
        u16(quint16(v >> 16));
    }
    void i32(qint32 v) { u32(quint32(v)); }
    void raw(const QByteArray& b) { m_b.append(b); }
    void zeros(int n) { m_b.append(QByteArray(n, '\0')); }
    void padTo(int multiple)
    {
        while (m_b.size() % multiple)
            u8(0);
    }
    int size() const { return int(m_b.size()); }
    const QByteArray& data() const { return m_b; }

private:
    QByteArray m_b;
};

// Text alignment flags of the formats.
enum TextAlign : quint16 { TaLeft = 0, TaRight = 2, TaCenter = 6 };

// The colour as both formats store it: 0x00BBGGRR.
inline quint32 colorRef(QRgb c)
{
    return quint32(qRed(c)) | (quint32(qGreen(c)) << 8) | (quint32(qBlue(c)) << 16);
}

// A 24-bit device-independent bitmap (header and bottom-up rows) of the picture on white.
QByteArray dibHeader(const QImage& img);
QByteArray dibBits(const QImage& img);

// What the page walker asks of a writer. Coordinates are logical units: millimetres times
// unitsPerMm(), from the paper's top-left corner.
class Sink
{
public:
    virtual ~Sink() = default;
    virtual double unitsPerMm() const = 0;

    // null: no outline (style Qt::NoPen) or no fill.
    void usePen(QRgb color, double widthMm, int qtStyle);
    void useBrush(QRgb color, bool null);
    void useFont(const PageFont& f);
    void useTextColor(QRgb c);
    void useTextAlign(quint16 align);
    // Drawing cut at the rectangle until restore().
    void clipTo(const QRect& r);
    void restore();

    virtual void line(QPoint from, QPoint to) = 0;
    virtual void rectangle(const QRect& r) = 0;
    // Text whose first character cell's top-left (or top-right / top-centre, as aligned) is
    // at p, with the advance of every character.
    virtual void text(QPoint p, const QString& s, const QVector<int>& dx) = 0;
    virtual void picture(const QRect& r, const QImage& img) = 0;
    // The whole file.
    virtual QByteArray finish() = 0;

protected:
    // Each returns the new object's number.
    virtual int createPen(int gdiStyle, int width, quint32 color) = 0;
    virtual int createBrush(bool null, quint32 color) = 0;
    virtual int createFont(const PageFont& f, int height) = 0;
    virtual void selectObject(int id) = 0;
    virtual void setTextColor(quint32 color) = 0;
    virtual void setTextAlign(quint16 align) = 0;
    virtual void saveDc() = 0;
    virtual void intersectClip(const QRect& r) = 0;
    virtual void restoreDc() = 0;

private:
    struct State {
        QString pen, brush, font;
        qint64 textColor = -1;
        int textAlign = -1;
    };
    int object(const QString& key, const std::function<int()>& create);

    QHash<QString, int> m_objects;
    State m_state;
    QVector<State> m_saved;
};

// The page's items as records.
void drawPage(const PreparedReport& r, int index, Sink& sink);

// The two writers: one page as a whole file.
QByteArray emfPage(const PreparedReport& r, int index);
QByteArray wmfPage(const PreparedReport& r, int index);

} // namespace Metafile
