// Output of finished pages: PDF (read back with poppler's tools), pictures, the saved file
// of prepared pages, rich text flowing over pages.

#include "platform/report/pagerender.h"
#include "platform/report/report.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs an external tool and returns its standard output as UTF-8. It returns an empty string if
// the tool does not finish within 30 s, so the `contains` checks that follow then fail.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A landscape list of partners over three pages.
std::shared_ptr<PreparedReport> partnerList(RowsDataSource& src, bool landscape)
{
    src.setFields({"KOD", "NEV", "VAROS"});
    // 80 rows with 6 mm detail bands, which the landscape test expects to span three pages.
    for (int i = 1; i <= 80; ++i)
        src.addRow({i, QStringLiteral("Árvíztűrő Tükörfúrógép Kft. %1").arg(i),
                    i % 2 ? QStringLiteral("Győr") : QStringLiteral("Szőlősgyörök")});
    Report r;
    r.setDataSource(&src);
    r.setTitle(QStringLiteral("Partnerek adatai"));
    // The flag chooses the orientation: true gives landscape A4, false portrait.
    r.page().setA4(landscape);
    ReportBand& ph = r.pageHeader(12);
    ph.label(0, 0, 200, 7, QStringLiteral("Partnerek adatai")).setFontSize(14).setBold();
    ph.system(217, 0, 60, 5, SysData::PageNumber, QStringLiteral("Oldal: ")).alignRight();
    ph.line(0, 10, 277, 10);
    ReportBand& d = r.detail(6);
    d.field(0, 0, 15, 5, QStringLiteral("KOD")).alignRight();
    d.field(20, 0, 120, 5, QStringLiteral("NEV"));
    d.field(145, 0, 60, 5, QStringLiteral("VAROS"));
    // The checkbox is ticked on rows whose number is even.
    d.check(210, 0.5, 4, 4, [](const ReportContext& c) { return c.row % 2 == 0; });
    // Only the prepared pages outlive the local Report; the caller's data source must stay alive
    // until this call returns.
    return r.prepare();
}

} // namespace

class TstReportOutput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pdfHasHungarianTextAndPaperSize()
    {
        RowsDataSource src;
        const auto rep = partnerList(src, true);
        QCOMPARE(rep->pageCount(), 3);
        QTemporaryDir dir;
        // The extension is upper case; the export is checked with it as given.
        const QString pdf = dir.filePath(QStringLiteral("lista.PDF"));
        QVERIFY(PageRender::exportPdf(*rep, pdf));
        // With "-", pdftotext writes to standard output, which run() reads. "-layout" keeps each
        // row's fields on one line.
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf,
                                                               QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Árvíztűrő Tükörfúrógép Kft. 80")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Szőlősgyörök")));
        // The last page's number follows the "Oldal: " prefix of the page header.
        QVERIFY(text.contains(QStringLiteral("Oldal: 3")));
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\n"))),
                 qPrintable(info));
        // A4 landscape: 842 x 595 points, the real paper.
        QVERIFY(info.contains(QStringLiteral("842 x 595 pts")));
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Partnerek adatai"))));
        const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
        // pdffonts lists the fonts used in the PDF; a Liberation family face must be among them.
        QVERIFY2(fonts.contains(QStringLiteral("Liberation")), qPrintable(fonts));
    }

    void customPaperSize()
    {
        RowsDataSource src;
        Report r;
        // Without this option an empty source would give no pages, so the summary text would never
        // print.
        r.setPrintIfEmpty(true);
        r.page().setCustom(152.4, 101.6);
        // Zero margins put the designed position straight on the paper.
        r.page().left = r.page().top = 0;
        r.detail(5);
        r.summary(5).label(10, 10, 60, 5, QStringLiteral("Átutalási megbízás"));
        const auto rep = r.prepare();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("utalas.pdf"));
        QVERIFY(PageRender::exportPdf(*rep, pdf));
        // 152.4 x 101.6 mm = 432 x 288 points
        QVERIFY(run(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("432 x 288 pts")));
    }

    void imagesOnePerPage()
    {
        RowsDataSource src;
        const auto rep = partnerList(src, false);
        QTemporaryDir dir;
        QStringList written;
        // The arguments are the target directory, the base name, the format, the dpi and an
        // optional list that receives each written path.
        QVERIFY(PageRender::exportImages(*rep, dir.path(), QStringLiteral("lista"),
                                         QStringLiteral("JPG"), 96, &written));
        QCOMPARE(written.size(), rep->pageCount());
        // File names are the base name, a five-digit page number counting from 1, and the
        // extension as given.
        QVERIFY(written.first().endsWith(QStringLiteral("/lista00001.JPG")));
        const QImage img(written.first());
        // 210 / 25.4 × 96 ≈ 793.7 → 794 px and 297 / 25.4 × 96 ≈ 1122.5 → 1123 px.
        QCOMPARE(img.size(), QSize(794, 1123)); // A4 at 96 dpi
        // Something was drawn near the top-left corner: the title.
        bool dark = false;
        // A 10 mm margin at 96 dpi is about 37.8 px, so the scan starts just inside the printable
        // area, where the header's title is drawn.
        for (int y = 38; y < 64 && !dark; ++y)
            for (int x = 38; x < 300 && !dark; ++x)
                dark = qGray(img.pixel(x, y)) < 100;
        QVERIFY(dark);
        QVERIFY(PageRender::exportImages(*rep, dir.path(), QStringLiteral("lap"),
                                         QStringLiteral("BMP"), 96));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("lap00002.BMP"))));
        // The target directory does not exist, so the export must report failure.
        QVERIFY(!PageRender::exportImages(*rep, dir.filePath(QStringLiteral("nincs/ilyen")),
                                          QStringLiteral("x"), QStringLiteral("JPG"), 96));
    }

    void savedPagesLoadTheSame()
    {
        RowsDataSource src;
        const auto rep = partnerList(src, true);
        QBuffer buf;
        // The buffer is opened for both reading and writing so the same data can be saved, rewound
        // and loaded.
        buf.open(QIODevice::ReadWrite);
        QVERIFY(rep->save(&buf));
        buf.seek(0);
        PreparedReport back;
        QVERIFY(back.load(&buf));
        // Comparing the dumps checks every page item after a save and reload.
        QCOMPARE(back.dump(), rep->dump());
        QBuffer junk;
        junk.setData("not a report");
        junk.open(QIODevice::ReadOnly);
        QVERIFY(!back.load(&junk));
        QCOMPARE(back.pageCount(), 3); // a failed load keeps the pages
    }

    // A long rich text (an RTF document) flows over pages, cut between lines.
    void richTextFlowsOverPages()
    {
        QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ");
        for (int i = 1; i <= 120; ++i)
            rtf += QStringLiteral("{\\b %1. pont} Szervezeti \\'e9s m\\'fbk\\'f6d\\'e9si "
                                  "szab\\u337?lyzat\\par ")
                       .arg(i);
        rtf += QLatin1Char('}');
        RowsDataSource src({"SZMSZ"});
        src.addRow({rtf});
        Report r;
        r.setDataSource(&src);
        // A 20 mm rich-text box with stretch must grow past the page and be split into slices
        // across pages.
        r.detail(20).richText(0, 0, 190, 20, QStringLiteral("SZMSZ")).setStretch();
        r.pageFooter(5).system(0, 0, 190, 5, SysData::PageNumber).alignCenter();
        const auto rep = r.prepare();
        QVERIFY2(rep->pageCount() >= 2, qPrintable(rep->dump()));
        double covered = 0;
        for (const PreparedPage& p : rep->pages)
            for (const PageItem& it : p.items)
                if (it.kind == PageItem::RichText) {
                    // Each slice must end above the page footer: 297 − 10 mm margin − 5 mm footer,
                    // with 0.01 mm tolerance.
                    QVERIFY(it.rect.bottom() <= 297 - 10 - 5 + 0.01);
                    // `sliceTop` is where a slice starts within the whole rich text. Each slice
                    // must begin exactly where the previous one ended, so no line is lost or
                    // printed twice.
                    QVERIFY(qAbs(it.sliceTop - covered) < 0.001);
                    covered += it.rect.height();
                }
        // Over 250 mm of text in total, which is more than one page body holds.
        QVERIFY(covered > 250);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("szmsz.pdf"));
        QVERIFY(PageRender::exportPdf(*rep, pdf));
        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("120. pont Szervezeti és működési szabőlyzat")),
                 qPrintable(text.right(400)));
        // Both the first and the last paragraph must reach the PDF.
        QVERIFY(text.contains(QStringLiteral("1. pont Szervezeti")));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstReportOutput)
#include "tst_reportoutput.moc"
