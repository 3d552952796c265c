/*
 * Prints the chart of accounts from Szrend as four nested groups keyed on the first one to four
 * characters of the account number, cut in the query as FKV1 to FKV4. Collective accounts print
 * only as group headers, shifted by level; posting accounts print as detail rows with the number
 * indented by indentOf. openData must fill Ds before printing.
 */
#include "masterdata/rptszltuk.h"

#include "core/dataset.h"
#include "reports/reportframe.h"

namespace {

// Indexed by level − 1; a header at x is 170 − x wide, so level 4 gets 140 mm.
const double kLevelX[] = {0, 0, 15, 30}; // headers of the levels 1 to 4

QString prefix(const ReportContext& c, int level)
{
    return c.value(QStringLiteral("FKV") + QString::number(level)).toString().trimmed();
}

bool collective(const ReportContext& c)
{
    return c.value(QStringLiteral("FA")).toInt() == 1;
}

} // namespace

TRptSzlTuk::TRptSzlTuk() : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    setTitle(QStringLiteral("Számlarend"));
    page().setA4(false);
    setDataSource(&m_source);

    ReportBand& ph = pageHeader(16);
    ReportFrame::addListHeader(ph, 190, 8, QStringLiteral("Számlarend"));

    ReportBand& ch = columnHeader(7);
    ch.label(0, 0, 60, 5, QStringLiteral("Fkv.")).setBold();
    ch.label(60, 0, 45, 5, QStringLiteral("Rövid megnevezés")).setBold();
    ch.label(105, 0, 65, 5, QStringLiteral("Megnevezés")).setBold();
    ch.label(170, 0, 20, 5, QStringLiteral("Gyüjtő/forg.")).setBold();
    ch.line(0, 5.8, 190, 5.8);

    for (int level = 1; level <= 4; ++level) {
        ReportGroup& g = addGroup(QStringLiteral("FKV") + QString::number(level));
        ReportBand& h = g.header(5);
        const double x = kLevelX[level - 1];
        h.computed(x, 0, 170 - x, 5, [level](const ReportContext& c) {
             return QVariant(prefix(c, level) + QLatin1Char(' ')
                             + c.text(QStringLiteral("NEV")));
         }).setBold(level <= 2);
        // A branch is headed by its collective account, once: a level whose prefix
        // equals the one above belongs to the account already printed.
        h.onBeforePrint([level](ReportContext& c) {
            if (!collective(c))
                return false;
            // Example: collective "11" gives FKV2 "11" and FKV3 "11 ", trimmed to "11"; level 2
            // differs from FKV1 "1" and prints, level 3 equals FKV2 and is suppressed.
            return level == 1 || prefix(c, level) != prefix(c, level - 1);
        });
    }

    ReportBand& d = detail(5);
    ReportItem* fkv = &d.field(0, 0, 60, 5, QStringLiteral("FKV"));
    d.field(60, 0, 45, 5, QStringLiteral("RNEV"));
    d.field(105, 0, 65, 5, QStringLiteral("NEV"));
    d.check(175, 0, 5, 5, [](const ReportContext& c) { return collective(c); });
    d.onBeforePrint([this, fkv](ReportContext& c) {
        if (collective(c))
            return false;
        // Set per row, so each posting account takes the indent of its own parent.
        const double x = indentOf(c.row);
        fkv->setGeometry(QRectF(x, 0, 60 - x, 5));
        return true;
    });
}

TRptSzlTuk::~TRptSzlTuk() = default;

double TRptSzlTuk::indentOf(int row) const
{
    const QVariant parent = Ds->value(row, QStringLiteral("PARENTID"));
    // A PARENTID of 0 or below, or one not found by ID, gives 0. Example: parent "461" has length
    // 3, so the number starts at 30 mm in a 30 mm wide field.
    const int at = parent.toInt() > 0 ? Ds->findRow(QStringLiteral("ID"), parent) : -1;
    if (at < 0)
        return 0;
    switch (Ds->value(at, QStringLiteral("FKV")).toString().trimmed().size()) {
    case 1:
        return 0;
    case 2:
        return 15;
    case 3:
        return 30;
    default:
        return 45;
    }
}

void TRptSzlTuk::openData()
{
    Ds->setSql(QStringLiteral(
        "select\r\n"
        "Id,\r\n"
        "Cast(Substr(s.fkv,1,1) as char(1)) fkv1,  Cast(Substr(s.fkv,1,2) as char(2)) fkv2,\r\n"
        "Cast(Substr(s.fkv,1,3) as char(3)) fkv3,  Cast(Substr(s.fkv,1,4) as char(4)) fkv4,\r\n"
        "s.fkv,s.csop,s.fa,s.parentid,s.rnev, s.nev\r\n"
        "from Szrend s Where s.id > 0 Order by s.fkv,s.fa,s.parentid"));
    Ds->open();
    // Hidden from display only; the band callbacks still read these values.
    for (const char* hidden : {"ID", "FA", "PARENTID"})
        Ds->setVisible(QString::fromLatin1(hidden), false);
}
