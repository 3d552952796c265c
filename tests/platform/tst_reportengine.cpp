// Band options of the engine, asserted on the finished page items.

#include "platform/report/report.h"

#include <QTest>

namespace {

// Texts of a page's text items, in order.
QStringList texts(const PreparedReport& rep, int page)
{
    // Only Text items are collected, in the page's item order, so lines, boxes and checkboxes
    // never shift the lists the tests compare.
    QStringList out;
    for (const PageItem& it : rep.pages[page].items)
        if (it.kind == PageItem::Text)
            out << it.text;
    return out;
}

// Returns the top of the first text item equal to `text`. It returns -1 when there is none, so a
// missing text shows up as a failed comparison rather than a crash.
double topOf(const PreparedReport& rep, int page, const QString& text)
{
    for (const PageItem& it : rep.pages[page].items)
        if (it.kind == PageItem::Text && it.text == text)
            return it.rect.top();
    return -1;
}

// Rows of two groups, `perGroup` rows each.
void fill(RowsDataSource& src, int perGroup)
{
    // Group A's rows come first, then group B's. NEV is the group letter plus the row index (A1,
    // A2, …) and FT is the index, so a full group of n rows sums to n(n+1)/2. For example, 3 rows
    // give 1+2+3 = 6.
    src.setFields({"CSOP", "NEV", "FT"});
    for (const char* g : {"A", "B"})
        for (int i = 1; i <= perGroup; ++i)
            src.addRow({QString::fromLatin1(g), QStringLiteral("%1%2").arg(QLatin1String(g)).arg(i),
                        double(i)});
}

} // namespace

class TstReportEngine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void repeatedGroupHeaderOnANewPage()
    {
        RowsDataSource src;
        fill(src, 60); // 60 rows of 5 mm do not fit on one A4 page
        Report r;
        r.setDataSource(&src);
        ReportGroup& g = r.addGroup(QStringLiteral("CSOP"));
        g.setRepeatHeader(true);
        // The header text is computed from the CSOP value of the current row, so a repeated header
        // names the group that is being continued.
        g.header(6).computed(0, 0, 50, 5, [](const ReportContext& c) {
            return QStringLiteral("Csoport ") + c.value(QStringLiteral("CSOP")).toString();
        });
        r.detail(5).field(0, 0, 50, 5, QStringLiteral("NEV"));
        const auto rep = r.prepare();
        QVERIFY(rep->pageCount() >= 3);
        const QStringList p2 = texts(*rep, 1);
        // With repeat on, page 2 must start with group A's header again, before the continued
        // rows.
        QCOMPARE(p2.first(), QStringLiteral("Csoport A")); // repeated at the top
        // The header appears only once on page 2: repeating does not also print it a second time.
        QCOMPARE(p2.count(QStringLiteral("Csoport A")), 1);
        QVERIFY(p2.contains(QStringLiteral("Csoport B")));
        // Without the option the continued group starts with its rows.
        g.setRepeatHeader(false);
        QCOMPARE(texts(*r.prepare(), 1).first(), QStringLiteral("A55")); // 6 + 54 x 5 = 276 of 277 mm
    }

    void disabledGroupAndRowHook()
    {
        RowsDataSource src;
        fill(src, 3);
        Report r;
        r.setDataSource(&src);
        ReportGroup& g = r.addGroup(QStringLiteral("CSOP"));
        g.footer(5).sum(0, 0, 30, 5, QStringLiteral("FT"), QStringLiteral("0"));
        ReportBand& d = r.detail(5);
        d.field(0, 0, 50, 5, QStringLiteral("NEV"));
        // Rows with an even amount are left out, of the print and of the sums.
        d.onBeforePrint([](ReportContext& c) { return int(c.number(QStringLiteral("FT"))) % 2; });
        r.summary(5).sum(0, 0, 30, 5, QStringLiteral("FT"), QStringLiteral("0"));
        // Each group's surviving rows are followed by its footer sum, and the summary total comes
        // last.
        QCOMPARE(texts(*r.prepare(), 0),
                 (QStringList{"A1", "A3", "4", "B1", "B3", "4", "8"}));
        // Disabling the group removes its footers but keeps the row filter, so the summary is
        // still 8.
        g.setEnabled(false);
        QCOMPARE(texts(*r.prepare(), 0), (QStringList{"A1", "A3", "B1", "B3", "8"}));
        // A disabled detail band still counts its rows.
        d.setEnabled(false);
        // 12 = (1+2+3) × 2: with the detail band disabled the even rows count again, so its
        // before-print hook no longer filters the total.
        QCOMPARE(texts(*r.prepare(), 0), QStringList{"12"});
    }

    void keepWithDetailAndNewPage()
    {
        RowsDataSource src;
        fill(src, 2);
        Report r;
        r.setDataSource(&src);
        r.page().setCustom(100, 50); // 30 mm of body
        r.titleBand(14).label(0, 0, 50, 5, QStringLiteral("Cím"));
        ReportGroup& g = r.addGroup(QStringLiteral("CSOP"));
        g.header(6).field(0, 0, 50, 5, QStringLiteral("CSOP"));
        // A group header kept with its detail must have at least one detail row on the same page.
        // Title 14 + header A 6 + two rows 10 already fill the body, so header B moves to page 2.
        g.setKeepWithDetail(true);
        r.detail(5).field(0, 0, 50, 5, QStringLiteral("NEV"));
        // Title 14 + A 6 + 2 x 5 = 30: header B would stand alone at the page bottom.
        const auto rep = r.prepare();
        QCOMPARE(texts(*rep, 0), (QStringList{"Cím", "A", "A1", "A2"}));
        QCOMPARE(texts(*rep, 1), (QStringList{"B", "B1", "B2"}));
        g.setKeepWithDetail(false);
        g.setNewPage(true);
        r.titleBand().setHeight(0);
        const auto paged = r.prepare();
        QCOMPARE(paged->pageCount(), 2); // the first group does not leave an empty page
        // With new page on, group B opens page 2 with its header.
        QCOMPARE(texts(*paged, 1).first(), QStringLiteral("B"));
    }

    void childBandsBottomBandAndPageBands()
    {
        RowsDataSource src;
        fill(src, 1);
        Report r;
        r.setDataSource(&src);
        r.page().setCustom(100, 100);
        r.pageHeader(5).label(0, 0, 50, 5, QStringLiteral("Fejléc"));
        // The page header is left off page 1, so "Fejléc" is missing from the texts and the detail
        // starts at the top of the body.
        r.setFirstPageHeader(false);
        ReportBand& d = r.detail(5);
        d.field(0, 0, 50, 5, QStringLiteral("NEV"));
        ReportBand& child = d.addChild(5);
        child.computed(0, 0, 50, 5, [](const ReportContext& c) {
            return QStringLiteral("gyermek ") + c.value(QStringLiteral("NEV")).toString();
        });
        r.pageFooter(10).label(0, 0, 50, 5, QStringLiteral("Lábléc"));
        // The only page is also the last, so "Lábléc" is not printed. The check at 248 shows that
        // its space is still reserved above the bottom band.
        r.setLastPageFooter(false);
        ReportBand& cheque = r.summary(20);
        cheque.setAlignToBottom(true);
        cheque.label(0, 0, 50, 5, QStringLiteral("Csekk"));
        const auto rep = r.prepare();
        QCOMPARE(rep->pageCount(), 1);
        // Each detail row is followed directly by its child band, before the next row.
        QCOMPARE(texts(*rep, 0), (QStringList{"A1", "gyermek A1", "B1", "gyermek B1", "Csekk"}));
        // The bottom band ends where the page footer begins: 100 - 10 - 10 - 20.
        QCOMPARE(topOf(*rep, 0, QStringLiteral("Csekk")), 60.0);
        // 15 is A1's top plus the detail's 5 mm: nothing stands above A1 on page 1.
        QCOMPARE(topOf(*rep, 0, QStringLiteral("gyermek A1")), 15.0);
    }

    void stretchingMemoPushesTheNextBand()
    {
        RowsDataSource src({"MEGJ"});
        src.addRow({QStringLiteral("első sor\nmásodik sor\nharmadik sor")});
        src.addRow({QStringLiteral("egy")});
        Report r;
        r.setDataSource(&src);
        // Word wrap plus stretch lets the band grow to fit all lines of the memo instead of
        // clipping at 5 mm.
        r.detail(5).field(0, 0, 80, 5, QStringLiteral("MEGJ")).setWordWrap().setStretch();
        const auto rep = r.prepare();
        const PageItem& memo = rep->pages[0].items[0];
        // The two line breaks of the value are kept in the item's text, giving three lines.
        QCOMPARE(memo.text.count(QLatin1Char('\n')), 2);
        // The stretched height must exceed 12 mm, more than twice the 5 mm design height.
        QVERIFY(memo.rect.height() > 3 * 4.0);
        // The next row starts exactly at the memo's bottom: the grown band pushes the following
        // band down.
        QCOMPARE(topOf(*rep, 0, QStringLiteral("egy")), memo.rect.bottom());
    }

    void autoSizeGrowsAwayFromItsSide()
    {
        RowsDataSource src({"NEV"});
        src.addRow({QStringLiteral("Nagyon hosszú név, amely nem fér el a dobozában")});
        Report r;
        r.setDataSource(&src);
        ReportBand& d = r.detail(5);
        d.field(0, 0, 20, 5, QStringLiteral("NEV"));
        // Same value, but auto-size and right alignment: the item widens instead of clipping, and
        // it grows to the left.
        d.field(100, 0, 20, 5, QStringLiteral("NEV")).setAutoSize().alignRight();
        const auto rep = r.prepare();
        const PageItem& cut = rep->pages[0].items[0];
        const PageItem& grown = rep->pages[0].items[1];
        QVERIFY(cut.clip);
        QCOMPARE(cut.rect.width(), 20.0);
        QVERIFY(!grown.clip);
        QVERIFY(grown.rect.width() > 60);
        // 130 = 10 mm left margin + 100 + 20: the design right edge holds while the width grows
        // past 60.
        QCOMPARE(grown.rect.right(), 130.0); // the right edge stays
    }

    void systemDataAndHooks()
    {
        RowsDataSource src;
        fill(src, 1);
        Report r;
        r.setDataSource(&src);
        r.setTitle(QStringLiteral("Lista címe"));
        r.setPrintDate(QDateTime(QDate(2024, 2, 29), QTime(8, 5, 9)));
        QStringList pagesStarted;
        // The hook gets the page number counting from 1. One page gives exactly {"1"}.
        r.onStartPage([&](int p) { pagesStarted << QString::number(p); });
        ReportBand& ph = r.pageHeader(5);
        ph.system(0, 0, 50, 5, SysData::Title);
        ph.system(50, 0, 50, 5, SysData::DateTime);
        ReportBand& d = r.detail(5);
        // "00000;; " pads the record number to five digits, and a zero would print as a single
        // blank.
        d.system(0, 0, 20, 5, SysData::RecordNumber).setMask(QStringLiteral("00000;; "));
        // This label starts empty; the before-print hook sets its text for each row.
        ReportItem& running = d.label(30, 0, 40, 5, QString());
        double total = 0;
        // Both rows have FT 1, so the running total becomes 10 and then 20. Returning true lets
        // every row print.
        d.onBeforePrint([&](ReportContext& c) {
            total += c.number(QStringLiteral("FT")) * 10;
            running.setText(QString::number(total));
            return true;
        });
        const auto rep = r.prepare();
        // The print date appears as "yyyy.MM.dd hh:mm:ss", zero-padded.
        QCOMPARE(texts(*rep, 0), (QStringList{"Lista címe", "2024.02.29 08:05:09", "00001", "10",
                                              "00002", "20"}));
        QCOMPARE(pagesStarted, QStringList{"1"});
    }

    // A total kept by the form itself: after-print hooks of the detail add up only the
    // rows that printed, a group footer shows it and clears it; frames and boxes stay put.
    void afterPrintTotalsAndFrames()
    {
        RowsDataSource src;
        fill(src, 3);
        Report r;
        r.setDataSource(&src);
        ReportBand& d = r.detail(5);
        d.field(0, 0, 20, 5, QStringLiteral("NEV")).setFrame(PageItem::FrameAll, 0.3);
        d.rect(25, 1, 3, 3);
        // Only A2 is dropped; B2 passes because only the text "A2" is rejected.
        d.onBeforePrint([](ReportContext& c) { return c.text(QStringLiteral("NEV")) != QLatin1String("A2"); });
        double kept = 0;
        // After-print hooks run only for rows that printed, so `kept` reaches 1+3 = 4 for A and
        // 1+2+3 = 6 for B.
        d.onAfterPrint([&](ReportContext& c) { kept += c.number(QStringLiteral("FT")); });
        ReportGroup& g = r.addGroup(QStringLiteral("CSOP"));
        ReportItem& sum = g.footer(5).label(0, 0, 40, 5, QString());
        // The before-print hook writes the total into the label, and the after-print hook at 334
        // resets it. Without the reset, B's footer would show 4 + 6 = 10.
        g.footer().onBeforePrint([&](ReportContext&) {
            sum.setText(QStringLiteral("kézi %1").arg(kept));
            return true;
        });
        g.footer().onAfterPrint([&](ReportContext&) { kept = 0; });
        // The footer's own sum agrees with the hand total because the dropped row is also left out
        // of sums.
        g.footer().sum(50, 0, 20, 5, QStringLiteral("FT"));
        const auto rep = r.prepare();
        QCOMPARE(texts(*rep, 0), (QStringList{"A1", "A3", "kézi 4", "4", "B1", "B2", "B3",
                                              "kézi 6", "6"}));
        const QString dump = rep->dump();
        QVERIFY2(dump.contains(QStringLiteral("T 10.0,10.0 20.0x5.0 f0 L frame15 \"A1\"")),
                 qPrintable(dump));
        // The box is designed at 25,1 and appears at 35,11 on the page: band positions are offset
        // by the page margins.
        QVERIFY(dump.contains(QStringLiteral("R 35.0,11.0 3.0x3.0")));
        // Five boxes, one per printed row (A1, A3, B1, B2, B3). Counting "\nR " matches only dump
        // lines that begin with R.
        QCOMPARE(dump.count(QStringLiteral("\nR ")), 5);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstReportEngine)
#include "tst_reportengine.moc"
