// Time to export a 100,000-row, 12-column list to .xlsx and to a text file, and to sort the
// grid over it by a title click, each against a baseline measured in the same run.
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/listexport.h"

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

    t.restart();
    const ListExport::Result x = ListExport::writeXlsx(dir.filePath("b.xlsx"), ds, nullptr);
    const double xlsx = seconds(t);
    std::printf("xlsx export: %.3f s, %d rows, %lld bytes, ratio %.1f\n", xlsx, x.rows,
                static_cast<long long>(QFile(dir.filePath("b.xlsx")).size()), xlsx / base);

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
