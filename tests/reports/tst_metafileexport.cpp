// "Lista export" to enhanced and Windows metafiles: one file per page, read back by
// LibreOffice (text in order, ink where the line and frame are) and by our own record
// walk (frame, fonts, Hungarian text in UTF-16 and code page 1250); a folder that cannot
// take a page.
//
// The LibreOffice of the test machines has no Draw, so a page file is read the way Writer
// reads a picture: embedded in a document of the page's size, exported to PDF, and the
// PDF drawn as PNG by poppler.

#include "core/dialogs.h"
#include "platform/report/metafile.h"
#include "platform/report/previewcontrol.h"
#include "reports/exportqr.h"
#include "reports/qrstandardpreview.h"
#include "tests/support/pdftext.h"
#include "tests/support/soffice.h"
#include "tests/support/testdb.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace
{

const QStringList kPage1 = {QStringLiteral("Lakók listája"),
                            QStringLiteral("Őrház köz 1. őŐűŰ"),
                            QStringLiteral("Árvíztűrő tükörfúrógép á"),
                            QStringLiteral("12 345 Ft"),
                            QStringLiteral("Keretes mező"),
                            QStringLiteral("Vége az első oldalnak")};
const QStringList kPage2 = {QStringLiteral("Második oldal űŰ"), QStringLiteral("Összesen: 2 lakó")};

// Where page 1 has its line, frame, box and picture (mm).
constexpr double kLineY = 45;
const QRectF kFrame(20, 50, 80, 10);
const QRectF kBox(120, 50, 50, 20);
const QRectF kPicture(20, 70, 40, 30);

PageItem textItem(const QRectF& r, const QString& s, quint16 font, int align = Qt::AlignLeft)
{
    PageItem it;
    it.kind = PageItem::Text;
    it.rect = r;
    it.text = s;
    it.font = font;
    it.align = quint8(align);
    it.lineHeight = float(r.height());
    return it;
}

// Two A4 pages with Hungarian text, a line, a framed text, a filled box and a picture.
std::shared_ptr<PreparedReport> sampleReport(bool landscape = false)
{
    auto r = std::make_shared<PreparedReport>();
    r->title = QStringLiteral("Lakók listája");
    r->landscape = landscape;
    r->pageSize = landscape ? QSizeF(297, 210) : QSizeF(210, 297);
    const quint16 head = r->fontIndex(PageFont::of(16, true));
    const quint16 body = r->fontIndex(PageFont::of(11));

    PreparedPage p1;
    p1.items << textItem({20, 12, 170, 8}, kPage1[0], head)
             << textItem({20, 24, 170, 6}, kPage1[1], body)
             << textItem({20, 32, 100, 6}, kPage1[2], body)
             << textItem({120, 38, 70, 6}, kPage1[3], body, Qt::AlignRight);
    PageItem line;
    line.kind = PageItem::Line;
    line.rect = QRectF(QPointF(20, kLineY), QPointF(190, kLineY));
    line.penWidth = 0.6f;
    p1.items << line;
    PageItem framed = textItem(kFrame, kPage1[4], body);
    framed.frame = PageItem::FrameAll;
    framed.penWidth = 0.6f;
    p1.items << framed;
    PageItem box;
    box.kind = PageItem::Rect;
    box.rect = kBox;
    box.penWidth = 0;
    box.background = qRgb(0x60, 0x60, 0x60);
    p1.items << box;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(220, 20, 20));
    PageItem pic;
    pic.kind = PageItem::Picture;
    pic.rect = kPicture;
    pic.picture = r->addPicture(img);
    p1.items << pic << textItem({20, 110, 170, 6}, kPage1[5], body);

    PreparedPage p2;
    p2.items << textItem({20, 15, 170, 6}, kPage2[0], body)
             << textItem({20, 25, 170, 6}, kPage2[1], body);
    r->pages << p1 << p2;
    return r;
}

// The picture file through LibreOffice Writer into a PDF page of the given size; empty when
// it could not be converted.
QString pictureToPdf(const QString& picture, const QSizeF& pageMm, const QString& outDir)
{
    QFile in(picture);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QString w = QString::number(pageMm.width()) + QStringLiteral("mm");
    const QString h = QString::number(pageMm.height()) + QStringLiteral("mm");
    QDir().mkpath(outDir);
    const QString doc =
        QDir(outDir).filePath(QFileInfo(picture).fileName() + QStringLiteral(".fodt"));
    QFile out(doc);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<office:document"
            " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
            " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
            " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
            " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
            " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
            " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
            " office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.text\">"
            "<office:automatic-styles><style:page-layout style:name=\"pm1\">"
            "<style:page-layout-properties fo:page-width=\"%1\" fo:page-height=\"%2\""
            " fo:margin-top=\"0mm\" fo:margin-bottom=\"0mm\" fo:margin-left=\"0mm\""
            " fo:margin-right=\"0mm\"/></style:page-layout></office:automatic-styles>"
            "<office:master-styles><style:master-page style:name=\"Standard\""
            " style:page-layout-name=\"pm1\"/></office:master-styles>"
            "<office:body><office:text><text:p><draw:frame text:anchor-type=\"page\""
            " text:anchor-page-number=\"1\" svg:x=\"0mm\" svg:y=\"0mm\" svg:width=\"%1\""
            " svg:height=\"%2\"><draw:image><office:binary-data>")
            .arg(w, h)
            .toUtf8());
    out.write(in.readAll().toBase64());
    out.write("</office:binary-data></draw:image></draw:frame></text:p></office:text>"
              "</office:body></office:document>");
    out.close();
    return sofficeConvert(doc, QStringLiteral("pdf"), QStringLiteral("pdf"), outDir);
}

// The first page of a PDF at 96 dots per inch.
QImage pdfPage(const QString& pdf)
{
    const QString stem = pdf.chopped(4);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, stem});
    if (!p.waitForFinished(60000))
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

// The texts follow each other in the converted page's text.
bool inOrder(const QString& text, const QStringList& parts)
{
    qsizetype at = 0;
    for (const QString& p : parts) {
        at = text.indexOf(p, at);
        if (at < 0)
            return false;
        at += p.size();
    }
    return true;
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// The records of an enhanced metafile by type, each with its bytes; empty when a record
// size does not add up.
QMultiMap<quint32, QByteArray> emfRecords(const QByteArray& f)
{
    QMultiMap<quint32, QByteArray> out;
    qsizetype at = 0;
    while (at + 8 <= f.size()) {
        const quint32 type = u32(f, at), size = u32(f, at + 4);
        if (size < 8 || size % 4 || at + size > f.size())
            return {};
        out.insert(type, f.mid(at, size));
        at += size;
        if (type == 14)
            return at == f.size() ? out : QMultiMap<quint32, QByteArray>();
    }
    return {};
}

// Whether the page's picture shows ink (darker than light grey) somewhere in the box (mm
// on the page, scaled to the picture).
bool inkIn(const QImage& img, const QSizeF& page, const QRectF& mm)
{
    const double kx = img.width() / page.width(), ky = img.height() / page.height();
    const QRect r(qFloor(mm.left() * kx), qFloor(mm.top() * ky), qMax(1, qCeil(mm.width() * kx)),
                  qMax(1, qCeil(mm.height() * ky)));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.valid(x, y) && qGray(img.pixel(x, y)) < 160)
                return true;
    return false;
}

// One row per metafile type of the export: its type and file extension.
void metafileTypes()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("ext");
    QTest::newRow("EMF") << int(TExportQR::Type::Emf) << QStringLiteral("EMF");
    QTest::newRow("WMF") << int(TExportQR::Type::Wmf) << QStringLiteral("WMF");
}

QRgb pixelAt(const QImage& img, const QSizeF& page, QPointF mm)
{
    return img.pixel(qRound(mm.x() * img.width() / page.width()),
                     qRound(mm.y() * img.height() / page.height()));
}

} // namespace

class TstMetafileExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    void dialogOffersSixTypes()
    {
        QCOMPARE(
            TExportQR::filter().split(QStringLiteral(";;")),
            (QStringList{QStringLiteral("PDF Fájl (tömörített) (*.PDF)"),
                         QStringLiteral("PDF Fájl (nem tömörített) (*.PDF)"),
                         QStringLiteral("JPG Fájl (*.JPG)"), QStringLiteral("BMP Fájl (*.BMP)"),
                         QStringLiteral("EMF Fájl (*.EMF)"), QStringLiteral("WMF Fájl (*.WMF)")}));
    }

    // Our own reading of the records: the picture's frame is the paper as it stands, the
    // report's fonts are there with their face, the text is Hungarian in each format's
    // encoding, the picture is a bitmap.
    void recordsOfBothFormats_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait") << false;
        QTest::newRow("landscape") << true;
    }
    void recordsOfBothFormats()
    {
        QFETCH(bool, landscape);
        const auto rep = sampleReport(landscape);
        const QSizeF page = rep->pageSize;

        const QByteArray emf = Metafile::page(*rep, 0, Metafile::Format::Emf);
        const auto recs = emfRecords(emf);
        QVERIFY(!recs.isEmpty());
        const QByteArray head = recs.value(1);
        QCOMPARE(u32(head, 40), 0x464D4520u); // " EMF"
        QCOMPARE(u32(head, 48), quint32(emf.size()));
        QCOMPARE(u32(head, 52), quint32(recs.size()));
        // Frame in 0.01 mm.
        QCOMPARE(qint32(u32(head, 32)) + 1, qRound(page.width() * 100));
        QCOMPARE(qint32(u32(head, 36)) + 1, qRound(page.height() * 100));
        QStringList faces;
        QList<int> heights;
        for (const QByteArray& f : recs.values(82)) { // logical fonts
            heights << -qint32(u32(f, 12));
            faces << QString::fromUtf16(reinterpret_cast<const char16_t*>(f.constData() + 40))
                         .section(QChar(0), 0, 0);
        }
        QCOMPARE(faces, (QStringList{QStringLiteral("Arial"), QStringLiteral("Arial")}));
        // 11 and 16 points in 0.01 mm.
        std::sort(heights.begin(), heights.end());
        QCOMPARE(heights, (QList<int>{388, 564}));
        QStringList texts;
        for (const QByteArray& t : recs.values(84)) {
            const quint32 n = u32(t, 44), off = u32(t, 48);
            texts << QString::fromUtf16(reinterpret_cast<const char16_t*>(t.constData() + off), n);
        }
        std::sort(texts.begin(), texts.end());
        QStringList expected = kPage1;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(texts, expected);
        QCOMPARE(recs.count(81), 1);  // the picture
        QVERIFY(recs.count(38) >= 1); // pens
        QVERIFY(recs.count(39) >= 1); // brushes

        const QByteArray wmf = Metafile::page(*rep, 0, Metafile::Format::Wmf);
        QCOMPARE(u32(wmf, 0), 0x9AC6CDD7u);
        quint16 sum = 0;
        for (int i = 0; i < 20; i += 2)
            sum ^= u16(wmf, i);
        QCOMPARE(u16(wmf, 20), sum);
        const int inch = u16(wmf, 14);
        QCOMPARE(qRound(qint16(u16(wmf, 10)) * 25.4 / inch), qRound(page.width()));
        QCOMPARE(qRound(qint16(u16(wmf, 12)) * 25.4 / inch), qRound(page.height()));
        // The header's size in words is the file after the placeable header.
        QCOMPARE(qsizetype(u16(wmf, 22 + 6) | (u16(wmf, 22 + 8) << 16)) * 2, wmf.size() - 22);
        QVERIFY(wmf.contains(QByteArray("Arial")));
        QVERIFY(wmf.contains(QByteArray("\xd5rh\xe1z k\xf6z 1. \xf5\xd5\xfb\xdb")));
        QVERIFY(wmf.endsWith(QByteArray("\x03\x00\x00\x00\x00\x00", 6)));
    }

    // The preview's export writes stem + page number per page; LibreOffice reads each
    // page's text in order and draws the line, the frame, the box and the picture where
    // the preview has them.
    void libreOfficeReadsThePages_data() { metafileTypes(); }
    void libreOfficeReadsThePages()
    {
        QFETCH(int, type);
        QFETCH(QString, ext);
        const auto rep = sampleReport();
        TQRStandardPreview w(nullptr, rep);
        w.EXQR->PreviewControl = w.QRPreview;
        QTemporaryDir dir;
        QVERIFY(w.EXQR->exportTo(&w, TExportQR::Type(type),
                                 dir.filePath(QStringLiteral("lakok.2024.pdf"))));
        QVERIFY(Dialogs::shown().isEmpty());
        const QStringList files = {dir.filePath(QStringLiteral("lakok00001.") + ext),
                                   dir.filePath(QStringLiteral("lakok00002.") + ext)};
        QCOMPARE(w.EXQR->written(), files);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
        if (!sofficeInstalled())
            QSKIP("LibreOffice is not installed");

        const QSizeF page = rep->pageSize;
        const QString out = dir.filePath(QStringLiteral("lo"));
        const QString pdf1 = pictureToPdf(files[0], page, out);
        const QString pdf2 = pictureToPdf(files[1], page, out);
        QVERIFY(!pdf1.isEmpty() && !pdf2.isEmpty());
        const QString t1 = pdfText(pdf1, false), t2 = pdfText(pdf2, false);
        QVERIFY2(inOrder(t1, kPage1), qPrintable(t1));
        QVERIFY2(inOrder(t2, kPage2), qPrintable(t2));
        QVERIFY(!t1.contains(kPage2[0]));

        const QImage img = pdfPage(pdf1);
        QVERIFY(!img.isNull());
        QVERIFY2(qAbs(double(img.width()) / img.height() - page.width() / page.height()) < 0.02,
                 qPrintable(QStringLiteral("%1x%2").arg(img.width()).arg(img.height())));
        // The line along its length, the frame's four sides away from its text.
        for (double x : {30.0, 100.0, 180.0})
            QVERIFY(inkIn(img, page, QRectF(x, kLineY - 0.7, 1, 1.4)));
        QVERIFY(!inkIn(img, page, QRectF(100, kLineY + 1.5, 80, 2)));
        QVERIFY(inkIn(img, page, QRectF(kFrame.left() - 0.7, 56, 1.4, 2)));
        QVERIFY(inkIn(img, page, QRectF(kFrame.right() - 0.7, 56, 1.4, 2)));
        QVERIFY(inkIn(img, page, QRectF(80, kFrame.top() - 0.7, 10, 1.4)));
        QVERIFY(inkIn(img, page, QRectF(80, kFrame.bottom() - 0.7, 10, 1.4)));
        QVERIFY(!inkIn(img, page, QRectF(80, 53, 15, 4))); // inside the frame, past its text
        const QRgb box = pixelAt(img, page, kBox.center());
        QVERIFY(qAbs(qGray(box) - 0x60) < 24);
        const QRgb pic = pixelAt(img, page, kPicture.center());
        QVERIFY2(qRed(pic) > 180 && qGreen(pic) < 80, qPrintable(QColor(pic).name()));
        QCOMPARE(pixelAt(img, page, {150, 200}), qRgb(255, 255, 255));
    }

    // The preview's own file of prepared pages keeps the picture.
    void savedPagesKeepThePicture()
    {
        const auto rep = sampleReport();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lakok.zbr"));
        QVERIFY(rep->saveFile(path));
        PreparedReport back;
        QVERIFY(back.loadFile(path));
        QCOMPARE(back.pictures.size(), 1);
        QCOMPARE(back.pictures[0].pixel(5, 5), rep->pictures[0].pixel(5, 5));
        QCOMPARE(back.dump(), rep->dump());
        QVERIFY(back.dump().contains(QStringLiteral("P 20.0,70.0 40.0x30.0 40x30")));
    }

    // A page that cannot be written stops the export with the message; the pages before it
    // stay.
    void unwritableTargetKeepsEarlierPages_data() { metafileTypes(); }
    void unwritableTargetKeepsEarlierPages()
    {
        QFETCH(int, type);
        QFETCH(QString, ext);
        TQRStandardPreview w(nullptr, sampleReport());
        w.EXQR->PreviewControl = w.QRPreview;
        QTemporaryDir dir;
        // The second page's name is taken by a folder.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("lista00002.") + ext));
        QVERIFY(!w.EXQR->exportTo(&w, TExportQR::Type(type),
                                  dir.filePath(QStringLiteral("lista.") + ext)));
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Hiba a nyomtatás során"));
        const QString first = dir.filePath(QStringLiteral("lista00001.") + ext);
        QCOMPARE(w.EXQR->written(), QStringList{first});
        QVERIFY(QFileInfo(first).size() > 100);

        Dialogs::clearShown();
        QVERIFY(!w.EXQR->exportTo(&w, TExportQR::Type(type),
                                  QStringLiteral("/nonexistent/folder/lista.pdf")));
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Hiba a nyomtatás során"));
        QVERIFY(w.EXQR->written().isEmpty());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstMetafileExport)
#include "tst_metafileexport.moc"
