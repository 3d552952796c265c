// Pages of columns: a group per column, a column header in every column, a band at the
// column's bottom, page bands across the page; the finished page model as a reference dump.

#include "platform/report/report.h"
#include "tests/support/golden.h"

#include <QTest>

namespace {

// Copies 1..3 of a two-line voucher and, for the overflow case, a long copy.
void fill(RowsDataSource& src, int copies, int rowsPerCopy)
{
    src.setFields({"PLD", "TETEL", "FT"});
    for (int c = 1; c <= copies; ++c)
        for (int i = 1; i <= rowsPerCopy; ++i)
            src.addRow({c, i, double(100 * i)});
}

// A4 landscape, two columns 5 mm apart (136 mm each), the layout of a voucher printed
// twice side by side.
void build(Report& r, RowsDataSource& src)
{
    r.setDataSource(&src);
    r.page().setA4(true);
    r.setColumns(2, 5);
    r.setPrintDate(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    r.pageHeader(6).system(0, 0, 277, 5, SysData::PageNumber, QStringLiteral("Oldal: "))
        .alignRight();
    r.columnHeader(6).label(0, 0, 136, 5, QStringLiteral("Fej")).alignCenter();
    ReportGroup& g = r.addGroup(QStringLiteral("PLD"));
    g.setNewColumn(true);
    g.header(5).field(0, 0, 50, 5, QStringLiteral("PLD"), QStringLiteral("00"));
    r.detail(5).field(0, 0, 30, 5, QStringLiteral("TETEL"));
    r.detail().field(96, 0, 40, 5, QStringLiteral("FT"), QStringLiteral(",0 Ft")).alignRight();
    ReportBand& foot = g.footer(10);
    foot.setAlignToBottom(true);
    foot.sum(96, 0, 40, 5, QStringLiteral("FT"), QStringLiteral(",0 Ft")).alignRight();
    foot.line(0, 9, 136, 9);
    r.pageFooter(5).label(0, 0, 277, 5, QStringLiteral("Lábléc")).alignCenter();
}

double leftOf(const PreparedReport& rep, int page, const QString& text, int nth = 0)
{
    for (const PageItem& it : rep.pages[page].items)
        if (it.kind == PageItem::Text && it.text == text && nth-- == 0)
            return it.rect.left();
    return -1;
}

double topOf(const PreparedReport& rep, int page, const QString& text, int nth = 0)
{
    for (const PageItem& it : rep.pages[page].items)
        if (it.kind == PageItem::Text && it.text == text && nth-- == 0)
            return it.rect.top();
    return -1;
}

} // namespace

class TstReportColumns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Copy 1 in the left column, copy 2 in the right one, copy 3 on a new page; each column
    // with its header at the top and its footer at the bottom; page bands across the page.
    void groupPerColumn()
    {
        RowsDataSource src;
        fill(src, 3, 2);
        Report r;
        build(r, src);
        const auto rep = r.prepare();
        QCOMPARE(rep->pageCount(), 2);
        QCOMPARE(leftOf(*rep, 0, QStringLiteral("01")), 10.0);
        QCOMPARE(leftOf(*rep, 0, QStringLiteral("02")), 151.0);
        QCOMPARE(leftOf(*rep, 0, QStringLiteral("Fej"), 1), 151.0);
        QCOMPARE(topOf(*rep, 0, QStringLiteral("02")), topOf(*rep, 0, QStringLiteral("01")));
        QCOMPARE(leftOf(*rep, 1, QStringLiteral("03")), 10.0);
        // Footer sums at the column bottom: 210 - 10 - 5 (page footer) - 10.
        QCOMPARE(topOf(*rep, 0, QStringLiteral("300 Ft"), 1), 185.0);
        QCOMPARE(leftOf(*rep, 0, QStringLiteral("Lábléc")), 10.0);
        compareGolden(rep->dump(), QStringLiteral("platform"), QStringLiteral("columns_two"));
    }

    // A copy longer than a column goes on in the next column under a new column header;
    // one column is the plain page.
    void overflowToTheNextColumn()
    {
        RowsDataSource src;
        fill(src, 1, 40); // 40 rows of 5 mm: the column holds 33
        Report r;
        build(r, src);
        const auto rep = r.prepare();
        QCOMPARE(rep->pageCount(), 1);
        QCOMPARE(leftOf(*rep, 0, QStringLiteral("33")), 10.0);
        QCOMPARE(leftOf(*rep, 0, QStringLiteral("34")), 151.0);
        QCOMPARE(topOf(*rep, 0, QStringLiteral("34")), 22.0); // under page and column header
        QCOMPARE(leftOf(*rep, 0, QStringLiteral("82 000 Ft")), 247.0);

        r.setColumns(1);
        const auto single = r.prepare();
        QCOMPARE(single->pageCount(), 2);
        QCOMPARE(leftOf(*single, 1, QStringLiteral("34")), 10.0);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstReportColumns)
#include "tst_reportcolumns.moc"
