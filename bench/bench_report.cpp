// Report engine: a 10,000-row list with two group levels and page totals, prepared and
// written to PDF, against the same finished items drawn straight onto a QPdfWriter.
// Prints both times (CPU and elapsed, best of a few rounds), their ratio and the peak memory.

#include "platform/report/pagerender.h"
#include "platform/report/report.h"
#include "platform/report/textmetrics.h"
#include "benchutil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

// Row count of the test data. fill derives condominiums of 1,000 rows each and units of 25 rows
// from it.
constexpr int kRows = 10000;

// Rows come already in group order: HAZ changes every 1,000 rows and ALB every 25, so each
// condominium holds 40 units. For i = 1234: haz = 1 and alb = 49, giving the unit text "2/10" (49
// % 40 + 1). The date is 1234 % 360 = 154 days after the start date, TARTOZIK is (1234 % 7) *
// 1250.5 = 2501 and KOVETEL is (1234 % 5) * 990 = 3960.
void fill(RowsDataSource& src)
{
    src.setFields({"HAZ", "ALB", "DATUM", "SZOVEG", "TARTOZIK", "KOVETEL"});
    for (int i = 0; i < kRows; ++i) {
        const int haz = i / 1000;
        const int alb = i / 25;
        src.addRow({QStringLiteral("Társasház %1, Fő utca %2.").arg(haz + 1).arg(haz * 3 + 1),
                    QStringLiteral("%1/%2").arg(haz + 1).arg(alb % 40 + 1),
                    QDate(2024, 1, 1).addDays(i % 360),
                    QStringLiteral("Közös költség befizetés – őű %1").arg(i),
                    (i % 7) * 1250.5, (i % 5) * 990.0});
    }
}

// Lays out the same report on every call, so the warm-up and each timed round get identical bands.
// Positions are given as x, y, width, height on a body 190 wide.
void build(Report& r, RowsDataSource& src)
{
    r.setDataSource(&src);
    r.setTitle(QStringLiteral("Befizetések"));
    r.setPrintDate(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    ReportBand& ph = r.pageHeader(16);
    ph.label(0, 0, 120, 5, QStringLiteral("Zembolite Kft.")).setBold();
    ph.system(130, 0, 60, 5, SysData::Date, QStringLiteral("Készült: ")).alignRight();
    ph.system(130, 5, 60, 5, SysData::PageNumber, QStringLiteral("Oldal: ")).alignRight();
    ph.label(0, 9, 190, 6, QStringLiteral("Befizetések")).setFontSize(14).setBold().alignCenter();
    ReportBand& ch = r.columnHeader(11);
    ch.label(0, 0, 22, 5, QStringLiteral("Dátum")).setBold();
    ch.label(24, 0, 86, 5, QStringLiteral("Szöveg")).setBold();
    ch.label(110, 0, 40, 5, QStringLiteral("Tartozik")).setBold().alignRight();
    ch.label(150, 0, 40, 5, QStringLiteral("Követel")).setBold().alignRight();
    ch.line(0, 5.3, 190, 5.3);
    ch.label(24, 5.5, 60, 5, QStringLiteral("Áthozat:"));
    // The column header carries sums as well, under the Áthozat label, on the same two fields and
    // with the same format as the footers.
    ch.sum(110, 5.5, 40, 5, QStringLiteral("TARTOZIK"), QStringLiteral(",0.00")).alignRight();
    ch.sum(150, 5.5, 40, 5, QStringLiteral("KOVETEL"), QStringLiteral(",0.00")).alignRight();
    ReportGroup& g1 = r.addGroup(QStringLiteral("HAZ"));
    g1.header(7).field(0, 1, 190, 5, QStringLiteral("HAZ")).setBold();
    g1.setRepeatHeader(true);
    ReportBand& f1 = g1.footer(7);
    f1.label(24, 1, 80, 5, QStringLiteral("Társasház összesen:")).setBold();
    f1.sum(110, 1, 40, 5, QStringLiteral("TARTOZIK"), QStringLiteral(",0.00")).alignRight().setBold();
    f1.sum(150, 1, 40, 5, QStringLiteral("KOVETEL"), QStringLiteral(",0.00")).alignRight().setBold();
    ReportGroup& g2 = r.addGroup(QStringLiteral("ALB"));
    g2.header(5).field(5, 0, 40, 5, QStringLiteral("ALB")).setItalic();
    ReportBand& f2 = g2.footer(5);
    f2.line(110, 0.2, 190, 0.2, 0.1);
    f2.sum(110, 0.3, 40, 4.5, QStringLiteral("TARTOZIK"), QStringLiteral(",0.00")).alignRight();
    f2.sum(150, 0.3, 40, 4.5, QStringLiteral("KOVETEL"), QStringLiteral(",0.00")).alignRight();
    ReportBand& d = r.detail(4.5);
    d.field(0, 0, 22, 4.5, QStringLiteral("DATUM"));
    d.field(24, 0, 86, 4.5, QStringLiteral("SZOVEG"));
    d.field(110, 0, 40, 4.5, QStringLiteral("TARTOZIK"), QStringLiteral("#,##0.00;; ")).alignRight();
    d.field(150, 0, 40, 4.5, QStringLiteral("KOVETEL"), QStringLiteral("#,##0.00;; ")).alignRight();
    ReportBand& pf = r.pageFooter(11);
    pf.line(0, 0.2, 190, 0.2);
    pf.label(24, 0.5, 60, 5, QStringLiteral("Lap összesen:"));
    pf.sum(110, 0.5, 40, 5, QStringLiteral("TARTOZIK"), QStringLiteral(",0.00")).alignRight();
    pf.sum(150, 0.5, 40, 5, QStringLiteral("KOVETEL"), QStringLiteral(",0.00")).alignRight();
    pf.label(24, 5.5, 60, 5, QStringLiteral("Átvitel:"));
    // Only this second footer line is set to SumScope::Running. The Lap összesen sums above keep
    // the default scope, so the two lines total the same fields with different scopes.
    pf.sum(110, 5.5, 40, 5, QStringLiteral("TARTOZIK"), QStringLiteral(",0.00"))
        .setScope(SumScope::Running).alignRight();
    pf.sum(150, 5.5, 40, 5, QStringLiteral("KOVETEL"), QStringLiteral(",0.00"))
        .setScope(SumScope::Running).alignRight();
    ReportBand& s = r.summary(7);
    s.label(24, 1, 80, 5, QStringLiteral("Összesen:")).setBold();
    s.sum(110, 1, 40, 5, QStringLiteral("TARTOZIK"), QStringLiteral(",0.00")).alignRight().setBold();
    s.sum(150, 1, 40, 5, QStringLiteral("KOVETEL"), QStringLiteral(",0.00")).alignRight().setBold();
}

// The baseline: the finished items drawn with plain QPainter calls, nothing else.
void drawStraight(const PreparedReport& rep, const QString& path)
{
    QPdfWriter w(path);
    w.setPageLayout(PageRender::pageLayout(rep));
    QPainter p(&w);
    // Item rects are in millimetres, and k turns them into writer device units. At 1200 dpi k is
    // about 47.24, so a 190 mm rule becomes about 8,976 units.
    const double k = w.resolution() / 25.4;
    std::vector<QFont> fonts;
    // Fonts are built once, in the order of rep.fonts, because each text item refers to its font
    // only by that index.
    for (const PageFont& f : rep.fonts)
        fonts.push_back(TextMetrics::qfont(f));
    for (int i = 0; i < rep.pages.size(); ++i) {
        // The writer starts with a page open, so a new page is begun only before the second and
        // later pages.
        if (i > 0)
            w.newPage();
        for (const PageItem& it : rep.pages[i].items) {
            const QRectF r(it.rect.x() * k, it.rect.y() * k, it.rect.width() * k,
                           it.rect.height() * k);
            if (it.kind == PageItem::Text) {
                p.setFont(fonts[it.font]);
                p.setPen(Qt::black);
                // The item's own horizontal alignment is kept and top alignment is added, so the
                // text sits at the top of its rect.
                p.drawText(r, int(it.align) | Qt::AlignTop, it.text);
            } else if (it.kind == PageItem::Line) {
                p.setPen(QPen(Qt::black, it.penWidth * k));
                // A line item is drawn corner to corner of its rect, from top-left to
                // bottom-right.
                p.drawLine(QPointF(it.rect.left() * k, it.rect.top() * k),
                           QPointF(it.rect.right() * k, it.rect.bottom() * k));
            } else {
                // Any kind other than Text and Line is drawn as a rectangle outline with the
                // item's pen width.
                p.setPen(QPen(Qt::black, it.penWidth * k));
                p.drawRect(r);
            }
        }
    }
}

// Peak resident size of the process so far. On Linux getrusage reports ru_maxrss in kilobytes,
// which main divides by 1024 to print MB.
long peakKb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// CPU time of this thread: every step runs here, and other work on the machine does not
// count in it as it does in the elapsed time.
qint64 cpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Seconds and nanoseconds are joined in 64 bits: 3 s and 250 ns give 3,000,000,250.
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Best time of one step across rounds. -1 means no round has been recorded yet, so the first
// sample is taken as is and later ones can only lower each field. The CPU and elapsed minima are
// kept apart and may come from different rounds.
struct Times {
    qint64 cpu = -1;
    qint64 wall = -1;

    void keepBest(qint64 c, qint64 w)
    {
        cpu = cpu < 0 ? c : std::min(cpu, c);
        wall = wall < 0 ? w : std::min(wall, w);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    RowsDataSource src;
    fill(src);

    // Warm-up: fonts and glyph caches are loaded once per process.
    {
        // The warm-up objects live in their own scope and are destroyed before the timed rounds
        // begin. Its two PDFs are written only to load fonts and caches.
        Report warm;
        build(warm, src);
        const auto rep = warm.prepare();
        PageRender::exportPdf(*rep, dir.filePath(QStringLiteral("warm.pdf")));
        drawStraight(*rep, dir.filePath(QStringLiteral("warm2.pdf")));
    }

    // Rounds in turns, the best time of each step kept.
    constexpr int kRounds = 5;
    Times prepare, engine, straight;
    int pages = 0, items = 0;
    for (int round = 0; round < kRounds; ++round) {
        // A fresh Report is built each round outside the timed span, so only prepare and export
        // are measured.
        Report r;
        build(r, src);
        QElapsedTimer t;
        t.start();
        const qint64 c0 = cpuNs();
        const auto rep = r.prepare();
        prepare.keepBest(cpuNs() - c0, t.nsecsElapsed());
        PageRender::exportPdf(*rep, dir.filePath(QStringLiteral("engine.pdf")));
        // engine is read from the same starting points c0 and t as prepare, so it holds prepare
        // plus PDF export. The printf below subtracts the two bests to show the PDF part alone.
        engine.keepBest(cpuNs() - c0, t.nsecsElapsed());

        // The straight drawing reuses this round's prepared report and gets its own starting
        // points.
        t.restart();
        const qint64 c1 = cpuNs();
        drawStraight(*rep, dir.filePath(QStringLiteral("straight.pdf")));
        straight.keepBest(cpuNs() - c1, t.nsecsElapsed());

        // Page and item counts are overwritten each round. Every round prepares the same data, so
        // the last values stand for all rounds.
        pages = rep->pageCount();
        items = 0;
        for (const PreparedPage& p : rep->pages)
            items += p.items.size();
    }
    auto ms = [](qint64 ns) { return double(ns) / 1e6; };
    std::printf("rows %d, pages %d, items %d; best of %d rounds\n", kRows, pages, items, kRounds);
    std::printf("engine: prepare %.0f ms + PDF %.0f ms = %.0f ms CPU (%.0f ms elapsed)\n",
                ms(prepare.cpu), ms(engine.cpu - prepare.cpu), ms(engine.cpu), ms(engine.wall));
    std::printf("straight QPdfWriter drawing of the same items: %.0f ms CPU (%.0f ms elapsed)\n",
                ms(straight.cpu), ms(straight.wall));
    // The guard turns a zero straight CPU time into a ratio of 0 rather than a division by zero.
    // For example, 900 ms against 800 ms gives 1.13, within the 1.25 goal.
    const double ratio = straight.cpu > 0 ? double(engine.cpu) / double(straight.cpu) : 0.0;
    std::printf("ratio engine / straight (CPU): %.2f (goal at most 1.25): %s\n", ratio,
                bench::verdict(ratio <= 1.25));
    std::printf("peak memory: %ld MB\n", peakKb() / 1024);
    return 0;
}
