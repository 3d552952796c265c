// Time to export a 100,000-row, 12-column list to .xlsx and to a text file, and to sort the
// grid over it by a title click, each against a baseline measured in the same run. The
// .xlsx baseline is libxlsxwriter itself writing the same cells straight from the rows.
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/listexport.h"
#include "platform/sheet/lxwapi.h"
#include "benchutil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace
{

constexpr int kRows = 100000;

RowSet makeList()
{
    RowSet rs;
    rs.fields = {"ID",     "KOD",      "NEV",   "CIM",      "VAROS", "IRSZ",
                 "OSSZEG", "EGYENLEG", "DATUM", "HATARIDO", "DB",    "MEGJ"};
    QRandomGenerator rnd(42);
    const QStringList names{"Kovács", "Szabó",  "Tóth",   "Nagy",   "Horváth", "Varga",
                            "Kiss",   "Molnár", "Németh", "Farkas", "Őri",     "Ürögi"};
    rs.rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        const QString name =
            names[rnd.bounded(names.size())] + QLatin1Char(' ') + names[rnd.bounded(names.size())];
        rs.rows.append(QVariantList{
            i + 1, QStringLiteral("%1").arg(rnd.bounded(100000), 6, 10, QLatin1Char('0')), name,
            QStringLiteral("Fő utca %1.").arg(rnd.bounded(200)), QStringLiteral("Budapest"),
            QStringLiteral("1%1").arg(rnd.bounded(100, 999)), rnd.bounded(1000000) / 100.0,
            rnd.bounded(2000000) / 100.0 - 10000, QDate(2008, 1, 1).addDays(rnd.bounded(3000)),
            i % 7 == 0 ? QVariant(QMetaType(QMetaType::QDate))
                       : QVariant(QDate(2009, 1, 1).addDays(rnd.bounded(365))),
            rnd.bounded(50), QStringLiteral("megjegyzés; \"%1\"").arg(i)});
    }
    return rs;
}

double seconds(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e9;
}

// The cells the list export writes without its header block, written with no layer between:
// the same sheet name, the titles in the first row, texts as strings, numbers as numbers,
// dates as date cells shown "yyyy.mm.dd", NULLs and the empty date as empty cells, and the
// same workbook options (the library's defaults).
bool writeDirectly(const QString& path, const Dataset& ds)
{
    const sheet::Lxw& x = sheet::lxw();
    lxw_workbook* wb = x.workbook_new(path.toUtf8().constData());
    if (!wb)
        return false;
    lxw_worksheet* ws = x.workbook_add_worksheet(wb, ListExport::kSheetName);
    lxw_format* date = x.workbook_add_format(wb);
    x.format_set_num_format(date, "yyyy.mm.dd");
    const QDate emptyDate(1899, 12, 30);
    for (int c = 0; c < ds.fieldCount(); ++c)
        x.worksheet_write_string(ws, 0, lxw_col_t(c),
                                 ds.displayLabel(ds.fieldNames()[c]).toUtf8().constData(), nullptr);
    for (int r = 0; r < ds.rowCount(); ++r) {
        const lxw_row_t row = lxw_row_t(r + 1);
        for (int c = 0; c < ds.fieldCount(); ++c) {
            const QVariant v = ds.value(r, c);
            if (v.isNull())
                continue;
            switch (v.typeId()) {
            case QMetaType::QDate: {
                const QDate d = v.toDate();
                if (d == emptyDate)
                    break;
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0.0};
                x.worksheet_write_datetime(ws, row, lxw_col_t(c), &dt, date);
                break;
            }
            case QMetaType::Int:
            case QMetaType::Double:
                x.worksheet_write_number(ws, row, lxw_col_t(c), v.toDouble(), nullptr);
                break;
            default:
                x.worksheet_write_string(ws, row, lxw_col_t(c), v.toString().toUtf8().constData(),
                                         nullptr);
                break;
            }
        }
    }
    return x.workbook_close(wb) == LXW_NO_ERROR;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Dataset ds;
    ds.setRows(makeList());
    std::printf("list: %d rows x %d columns\n", ds.rowCount(), int(ds.fieldNames().size()));

    // Baseline of the exports: every value read and turned into text once.
    QElapsedTimer t;
    t.start();
    qsizetype chars = 0;
    for (int r = 0; r < ds.rowCount(); ++r)
        for (int c = 0; c < ds.fieldCount(); ++c)
            chars += ds.value(r, c).toString().size();
    const double base = seconds(t);
    std::printf("baseline, every value as text: %.3f s (%lld characters)\n", base,
                static_cast<long long>(chars));

    // The .xlsx export against libxlsxwriter writing the same cells, each the best of two
    // runs taken in turn.
    if (!sheet::lxw().error.isEmpty()) {
        std::printf("libxlsxwriter: %s\n", qPrintable(sheet::lxw().error));
        return 1;
    }
    double direct = 1e9;
    double xlsx = 1e9;
    ListExport::Result x;
    for (int round = 0; round < 2; ++round) {
        t.restart();
        if (!writeDirectly(dir.filePath(QStringLiteral("a.xlsx")), ds)) {
            std::printf("libxlsxwriter could not write the reference\n");
            return 1;
        }
        direct = std::min(direct, seconds(t));
        t.restart();
        x = ListExport::writeXlsx(dir.filePath(QStringLiteral("b.xlsx")), ds, nullptr);
        xlsx = std::min(xlsx, seconds(t));
    }
    std::printf("libxlsxwriter directly: %.3f s, %lld bytes\n", direct,
                static_cast<long long>(QFile(dir.filePath(QStringLiteral("a.xlsx"))).size()));
    std::printf("xlsx export: %.3f s, %d rows, %lld bytes, ratio %.2f (goal at most 1.3) %s\n",
                xlsx, x.rows,
                static_cast<long long>(QFile(dir.filePath(QStringLiteral("b.xlsx"))).size()),
                xlsx / direct, bench::verdict(xlsx / direct <= 1.3));

    t.restart();
    const ListExport::Result c = ListExport::writeCsv(dir.filePath("b.csv"), ds, true);
    const double csv = seconds(t);
    std::printf("text export: %.3f s, %d rows, %lld bytes, ratio %.1f\n", csv, c.rows,
                static_cast<long long>(QFile(dir.filePath("b.csv")).size()), csv / base);

    // Baseline of the sort: the names sorted as plain strings.
    QStringList names;
    names.reserve(ds.rowCount());
    for (int r = 0; r < ds.rowCount(); ++r)
        names << ds.value(r, 2).toString();
    t.restart();
    std::stable_sort(names.begin(), names.end());
    const double sortBase = seconds(t);
    std::printf("baseline, std::stable_sort of the names: %.3f s\n", sortBase);

    TMTDBGrid grid;
    grid.setDataset(&ds);
    grid.resize(800, 600);
    grid.show();
    app.processEvents();
    for (const char* field : {"NEV", "NEV", "OSSZEG", "DATUM"}) {
        t.restart();
        grid.TitleClick(grid.columnOf(QString::fromLatin1(field)));
        app.processEvents();
        const double s = seconds(t);
        std::printf("grid sort by %s%s: %.3f s, ratio %.1f\n", field,
                    grid.sortedAscending() ? "" : " DESC", s, s / sortBase);
    }
    return 0;
}
