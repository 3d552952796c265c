/*
 * Lays out a register grid from a list of columns. showColumns hides every dataset field, then
 * shows, labels and orders the listed ones and sets their widths by list position.
 * widenColumnsToFit grows the shown columns to fit their contents.
 */
#include "core/controls/gridcolumns.h"

#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"

#include <QHeaderView>

#include <algorithm>

void showColumns(TMTDBGrid* grid, Dataset* ds, const QVector<GridColumn>& columns)
{
    QStringList order;
    for (const QString& f : ds->fieldNames())
        ds->setVisible(f, false);
    for (const GridColumn& c : columns) {
        ds->setVisible(c.field, true);
        ds->setDisplayLabel(c.field, c.title);
        order << c.field;
    }
    ds->setColumnOrder(order);
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0)
            grid->setColumnWidth(i, columns[i].width);
}

void widenColumnsToFit(TMTDBGrid* grid)
{
    const QHeaderView* h = grid->horizontalHeader();
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        const int before = grid->columnWidth(c);
        grid->resizeColumnToContents(c); // the title's and the widest value's width
        // Fitting to contents can also shrink a column; keeping the larger width leaves wide
        // columns as they were.
        grid->setColumnWidth(c, std::max(before, grid->columnWidth(c)));
    }
}
