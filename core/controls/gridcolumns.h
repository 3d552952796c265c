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
