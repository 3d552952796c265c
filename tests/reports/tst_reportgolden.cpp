// Page-model dumps of small reports over fixture rows, compared with reference files under
// tests/reports/golden/. ZB_UPDATE_GOLDEN=1 rewrites the references (review them by eye).

#include "core/dataset.h"
#include "platform/report/numberformat.h"
#include "platform/report/report.h"
#include "reports/reportsource.h"
#include "reports/rptcust.h"
#include "tests/support/golden.h"
#include "tests/support/testdb.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// A fixed print date makes the header's date item dump the same text on every run, so it matches
// the reference.
const QDateTime kPrinted(QDate(2024, 3, 15), QTime(10, 30));

RowSet rows(const QStringList& fields, const QVector<QVariantList>& data)
{
    RowSet rs;
    rs.fields = fields;
    rs.rows = data;
    return rs;
}

// Charges of two condominiums and their units: 2 x 3 units, 4 lines each.
RowSet charges()
{
    // There are 2 condominiums × 3 units × 4 months = 24 rows, ordered by HAZ and then ALB to
    // match the two group levels. n counts rows from 1, and odd rows get an extra 0.5. The first
    // row (unit 1/1, month 1) is 1000 + 250 + 0.5 = 1250.5, and the second is 1000 + 500 = 1500.
    RowSet rs;
    rs.fields = {"HAZ", "ALB", "NEV", "DATUM", "OSSZEG"};
    const QStringList haz = {"Fő utca 1.", "Őrház köz 7."};
    const QStringList nev = {"Kovács Ödön", "Szűcs Árpád", "Nagy Éva"};
    int n = 0;
    for (int h = 0; h < 2; ++h)
        for (int a = 0; a < 3; ++a)
            for (int m = 1; m <= 4; ++m)
                rs.rows << QVariantList{haz[h], QStringLiteral("%1/%2").arg(h + 1).arg(a + 1),
                                        nev[a], QDate(2024, m, 10), 1000.0 * (a + 1) + 250 * m
                                                                        + 0.5 * (++n % 2)};
    return rs;
}

// The shared 16 mm header has the bold name at the left and the date and page number right-aligned
// in the 130–190 mm column. The title is centred in 14 pt across 190 mm below them.
void pageTop(Report& r, const QString& title)
{
    r.setPrintDate(kPrinted);
    r.setTitle(title);
    ReportBand& ph = r.pageHeader(16);
    ph.label(0, 0, 100, 5, QStringLiteral("Próba Társasház")).setBold();
    ph.system(130, 0, 60, 5, SysData::Date, QStringLiteral("Készült: ")).alignRight();
    ph.system(130, 5, 60, 5, SysData::PageNumber, QStringLiteral("Oldal: ")).alignRight();
    ph.label(0, 9, 190, 6, title).setFontSize(14).setBold().alignCenter();
}

// The dump is passed to the shared comparer under the "reports" folder with the given name.
void compareGolden(const PreparedReport& rep, const QString& name)
{
    compareGolden(rep.dump(), QStringLiteral("reports"), name);
}

} // namespace

class TstReportGolden : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before any test function.
    void initTestCase() { initTestEnvironment(); installReportFormats(); }

    // Two group levels, a new page for every condominium, sums per unit, condominium and
    // report, a page footer.
    void groupsWithNewPage()
    {
        Dataset ds;
        ds.setRows(charges());
        // The detail's OSSZEG field has no format of its own, so it prints with this format set on
        // the dataset.
        ds.setDisplayFormat(QStringLiteral("OSSZEG"), QStringLiteral(",0.00"));
        DatasetReportSource src(&ds);
        Report r;
        r.setDataSource(&src);
        pageTop(r, QStringLiteral("Előírások"));
        // HAZ is added first and becomes the outer level, with ALB inside it. A new page for each
        // condominium gives the two pages checked below.
        ReportGroup& gh = r.addGroup(QStringLiteral("HAZ"));
        gh.setNewPage(true);
        gh.header(7).field(0, 1, 120, 5, QStringLiteral("HAZ")).setBold();
        ReportBand& ghf = gh.footer(7);
        // The footer label is computed from the current row, for example "Fő utca 1. összesen:".
        ghf.computed(0, 1, 120, 5, [](const ReportContext& c) {
            return c.text(QStringLiteral("HAZ")) + QStringLiteral(" összesen:");
        }).setBold();
        ghf.sum(130, 1, 60, 5, QStringLiteral("OSSZEG"), QStringLiteral(",0 Ft")).alignRight().setBold();
        ReportGroup& ga = r.addGroup(QStringLiteral("ALB"));
        ReportBand& gah = ga.header(6);
        gah.field(5, 0.5, 20, 5, QStringLiteral("ALB"));
        gah.field(30, 0.5, 80, 5, QStringLiteral("NEV"));
        ReportBand& gaf = ga.footer(6);
        gaf.line(130, 0.3, 190, 0.3);
        gaf.sum(130, 0.5, 60, 5, QStringLiteral("OSSZEG"), QStringLiteral(",0.00")).alignRight();
        ReportBand& d = r.detail(5);
        d.field(10, 0, 25, 5, QStringLiteral("DATUM"));
        d.field(130, 0, 60, 5, QStringLiteral("OSSZEG")).alignRight();
        r.summary(8).label(0, 2, 60, 5, QStringLiteral("Mindösszesen:")).setBold();
        r.summary().sum(130, 2, 60, 5, QStringLiteral("OSSZEG"), QStringLiteral(",0 Ft")).alignRight().setBold();
        // The page footer totals OSSZEG for each page; the group footers and the summary carry
        // their own sums.
        r.pageFooter(6).sum(130, 0, 60, 5, QStringLiteral("OSSZEG"), QStringLiteral(",0.00"))
            .alignRight().setItalic();
        r.pageFooter().label(0, 0, 60, 5, QStringLiteral("Lap összesen:")).setItalic();
        const auto rep = r.prepare();
        QCOMPARE(rep->pageCount(), 2);
        compareGolden(*rep, QStringLiteral("groups_newpage"));
    }

    // Three pages of rows with "Áthozat" under the column header, "Átvitel" above the page
    // footer, page totals and row numbers.
    void carryOverTotals()
    {
        RowSet rs;
        rs.fields = {"SZOVEG", "TARTOZIK", "KOVETEL"};
        // There are 70 rows. TARTOZIK is i × 100, and KOVETEL is i × 7 except every third row,
        // which is 0: i = 3 gives 0 and i = 4 gives 28.
        for (int i = 1; i <= 70; ++i)
            rs.rows << QVariantList{QStringLiteral("Tétel %1 – őű").arg(i), double(i * 100),
                                    i % 3 == 0 ? 0.0 : double(i * 7)};
        Dataset ds;
        ds.setRows(rs);
        DatasetReportSource src(&ds);
        Report r;
        r.setDataSource(&src);
        // A short sheet breaks the 70 rows over several pages.
        r.page().setCustom(210, 148); // A5 landscape-sized sheet keeps the file short
        pageTop(r, QStringLiteral("Naplófőkönyv"));
        ReportBand& ch = r.columnHeader(12);
        ch.label(0, 0, 20, 5, QStringLiteral("Sorsz.")).setBold();
        ch.label(22, 0, 80, 5, QStringLiteral("Szöveg")).setBold();
        ch.label(110, 0, 40, 5, QStringLiteral("Tartozik")).setBold().alignRight();
        ch.label(150, 0, 40, 5, QStringLiteral("Követel")).setBold().alignRight();
        ch.line(0, 5.5, 190, 5.5);
        ch.label(22, 6, 80, 5, QStringLiteral("Áthozat:"));
        ch.sum(110, 6, 40, 5, QStringLiteral("TARTOZIK"), QStringLiteral("#,##0.00;; ")).alignRight();
        ch.sum(150, 6, 40, 5, QStringLiteral("KOVETEL"), QStringLiteral("#,##0.00;; ")).alignRight();
        ReportBand& d = r.detail(4.5);
        d.computed(0, 0, 20, 4.5, [](const ReportContext& c) {
            // c.row counts from 0, so the first line is numbered "00001.".
            const QString n = NumberFormat::formatFloat(QStringLiteral("00000;; "), c.row + 1);
            return n + QLatin1Char('.');
        });
        d.field(22, 0, 80, 4.5, QStringLiteral("SZOVEG"));
        d.field(110, 0, 40, 4.5, QStringLiteral("TARTOZIK"), QStringLiteral("#,##0.00;; ")).alignRight();
        d.field(150, 0, 40, 4.5, QStringLiteral("KOVETEL"), QStringLiteral("#,##0.00;; ")).alignRight();
        ReportBand& pf = r.pageFooter(11);
        pf.line(0, 0.2, 190, 0.2);
        pf.label(22, 0.5, 80, 5, QStringLiteral("Lap összesen:"));
        pf.sum(110, 0.5, 40, 5, QStringLiteral("TARTOZIK"), QStringLiteral(",0.00")).alignRight();
        pf.sum(150, 0.5, 40, 5, QStringLiteral("KOVETEL"), QStringLiteral(",0.00")).alignRight();
        pf.label(22, 5.5, 80, 5, QStringLiteral("Átvitel:"));
        // With the running scope, "Átvitel" carries the total up to this page, while "Lap
        // összesen" above it totals this page only.
        pf.sum(110, 5.5, 40, 5, QStringLiteral("TARTOZIK"), QStringLiteral(",0.00"))
            .setScope(SumScope::Running).alignRight();
        pf.sum(150, 5.5, 40, 5, QStringLiteral("KOVETEL"), QStringLiteral(",0.00"))
            .setScope(SumScope::Running).alignRight();
        ReportBand& sum = r.summary(6);
        sum.label(22, 0.5, 80, 5, QStringLiteral("Összesen:")).setBold();
        sum.sum(110, 0.5, 40, 5, QStringLiteral("TARTOZIK"), QStringLiteral(",0.00")).alignRight().setBold();
        sum.sum(150, 0.5, 40, 5, QStringLiteral("KOVETEL"), QStringLiteral(",0.00")).alignRight().setBold();
        const auto rep = r.prepare();
        QVERIFY(rep->pageCount() >= 3);
        compareGolden(*rep, QStringLiteral("carryover"));

        // The carried amounts chain: what a page carries forward is what the next brings.
        const QString dump = rep->dump();
        QVERIFY(dump.contains(QStringLiteral("\"Áthozat:\"")));
        // 1 + … + 70 = 2485, and × 100 gives 248 500, printed with a space between thousands and a
        // decimal comma.
        QVERIFY(dump.contains(QStringLiteral("\"248 500,00\""))); // sum of 100..7000
    }

    // Payers with their charges and meters under them, linked by unit id.
    void subDetail()
    {
        Dataset payers;
        // Payer 1 has only charges, payer 2 only a meter, and payer 3 has both, so each sub-detail
        // is shown both present and absent.
        payers.setRows(rows({"ALBID", "NEV", "CIM"},
                            {{1, "Kovács Ödön", "Fő utca 1. 1/1"},
                             {2, "Szűcs Árpád", "Fő utca 1. 1/2"},
                             {3, "Nagy Éva", "Fő utca 1. 2/1"}}));
        Dataset charges;
        charges.setRows(rows({"ALBID", "JOGCIM", "OSSZEG"},
                             {{1, "Közös költség", 12000.0},
                              {1, "Felújítási alap", 3500.0},
                              {3, "Közös költség", 9800.0}}));
        Dataset meters;
        meters.setRows(rows({"ALBID", "GYSZ", "FOGYASZTAS"},
                            {{2, "V-1022", 12.345}, {3, "V-3001", 4.5}}));
        DatasetReportSource ps(&payers), cs(&charges), ms(&meters);
        Report r;
        r.setDataSource(&ps);
        pageTop(r, QStringLiteral("Befizetők"));
        ReportBand& d = r.detail(6);
        d.field(0, 0, 80, 5, QStringLiteral("NEV")).setBold();
        d.field(85, 0, 100, 5, QStringLiteral("CIM"));
        ReportSubDetail& sc = r.addSubDetail(&cs);
        // Each sub-detail takes the rows whose ALBID equals the current payer's ALBID.
        sc.setLink({QStringLiteral("ALBID")}, {QStringLiteral("ALBID")});
        sc.header(5).label(10, 0, 60, 5, QStringLiteral("Előírások:")).setItalic();
        sc.detail(5).field(15, 0, 80, 5, QStringLiteral("JOGCIM"));
        sc.detail().field(100, 0, 40, 5, QStringLiteral("OSSZEG"), QStringLiteral(",0 Ft")).alignRight();
        sc.footer(5).sum(100, 0, 40, 5, QStringLiteral("OSSZEG"), QStringLiteral(",0 Ft")).alignRight().setBold();
        ReportSubDetail& sm = r.addSubDetail(&ms);
        sm.setLink({QStringLiteral("ALBID")}, {QStringLiteral("ALBID")});
        sm.detail(5).field(15, 0, 40, 5, QStringLiteral("GYSZ"));
        sm.detail().field(100, 0, 40, 5, QStringLiteral("FOGYASZTAS"), QStringLiteral("#.0000")).alignRight();
        ReportBand& s = r.summary(6);
        s.label(0, 1, 60, 5, QStringLiteral("Előírások összesen:"));
        // The total is taken over the charge lines: 12 000 + 3 500 + 9 800 = 25 300 Ft, as checked
        // below.
        s.sum(100, 1, 40, 5, QStringLiteral("OSSZEG"), QStringLiteral(",0 Ft")).sumOver(sc.detail()).alignRight();
        const auto rep = r.prepare();
        QCOMPARE(rep->pageCount(), 1);
        compareGolden(*rep, QStringLiteral("subdetail"));
        QVERIFY(rep->dump().contains(QStringLiteral("\"25 300 Ft\"")));
    }

    // No rows: without the flag no page at all; with it, the frame of the list with zero sums.
    void emptyReportPrintedAnyway()
    {
        Dataset ds;
        ds.setRows(rows({"NEV", "OSSZEG"}, {}));
        DatasetReportSource src(&ds);
        Report r;
        r.setDataSource(&src);
        pageTop(r, QStringLiteral("Adós lista"));
        r.columnHeader(6).label(0, 0, 80, 5, QStringLiteral("Név")).setBold();
        r.detail(5).field(0, 0, 80, 5, QStringLiteral("NEV"));
        r.summary(6).label(0, 0, 60, 5, QStringLiteral("Összesen:"));
        r.summary().sum(130, 0, 60, 5, QStringLiteral("OSSZEG"), QStringLiteral(",0 Ft")).alignRight();
        r.pageFooter(5).label(0, 0, 190, 5, QStringLiteral("Zembolite")).alignCenter();
        // With no rows and the flag unset, prepare produces no page at all.
        QCOMPARE(r.prepare()->pageCount(), 0);
        r.setPrintIfEmpty(true);
        const auto rep = r.prepare();
        QCOMPARE(rep->pageCount(), 1);
        compareGolden(*rep, QStringLiteral("empty"));
    }

    // "Partnerek adatai" over fixture rows (the list of the master-data menu).
    void partnerList()
    {
        TRptcust rpt;
        rpt.setPrintDate(kPrinted);
        // These strings go into the list's condominium heading.
        rpt.setCondominium(QStringLiteral("Szőlőskert Társasház"), QStringLiteral("Győr"),
                           QStringLiteral("Árpád út 12."));
        // The third name is longer than its column, so the reference records how an overflowing
        // cell is laid out.
        rpt.cust->setRows(rows({"ID", "KOD", "NEV", "IRSZAM", "VAROS", "CIM", "TIPUS"},
                               {{1, "P001", "Árvíztűrő Tükörfúrógép Kft.", "9021", "Győr",
                                 "Fő tér 1.", 0},
                                {2, "P002", "Ödön és Társa Bt.", "1011", "Budapest",
                                 "Iskola utca 5.", 1},
                                {3, "P003", "Nagyon hosszú nevű partner, amelynek a neve nem fér "
                                            "ki a számára adott oszlopban", "7621", "Pécs",
                                 "Király u. 2.", 2}}));
        const auto rep = rpt.prepare();
        QCOMPARE(rep->pageCount(), 1);
        QVERIFY(rep->landscape);
        compareGolden(*rep, QStringLiteral("partners"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstReportGolden)
#include "tst_reportgolden.moc"
