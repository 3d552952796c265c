#pragma once

#include <QPair>
#include <QString>
#include <QVector>

class Dataset;
class TMTDBGrid;

// The columns a register grid shows, in this order, with their titles and widths (0: the
// grid's own); every other field of the open dataset is hidden.
struct GridColumn {
    QString field;
    QString title;
    int width = 0;
};
void showColumns(TMTDBGrid* grid, Dataset* ds, const QVector<GridColumn>& columns);

// Widens every shown column that is narrower than its title or its widest value; wider
// columns keep their width.
void widenColumnsToFit(TMTDBGrid* grid);
