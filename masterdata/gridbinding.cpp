/*
 * bindGrid puts a dataset's model into a table view and connects the two so that their current
 * rows move together.
 */
#include "masterdata/gridbinding.h"

#include "core/dataset.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>
#include <memory>

void bindGrid(QTableView* grid, Dataset* ds)
{
    // A null dataset just leaves the view without a model and adds no connections.
    grid->setModel(ds ? ds->model() : nullptr);
    if (!ds)
        return;
    // The flag is shared by both lambdas and blocks feedback. While follow moves the view,
    // currentRowChanged fires, and without the flag the dataset would be moved back onto the row
    // it already holds.
    auto syncing = std::make_shared<bool>(false);
    // QPointer turns null once the dataset is destroyed, so both lambdas then do nothing.
    QPointer<Dataset> list(ds);
    // Both connections use the grid as context, so they are removed when the grid is destroyed.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [list, syncing](const QModelIndex& cur) {
                         if (!*syncing && list && cur.isValid())
                             list->setCurrentRow(cur.row());
                     });
    auto follow = [grid, list, syncing] {
        if (!list || !grid->model())
            return;
        const int row = list->currentRow();
        // A dataset with no current row (-1), or with a row past the model's end, leaves the view
        // as it is.
        if (row < 0 || row >= grid->model()->rowCount())
            return;
        *syncing = true;
        // The view keeps its current column. With no current index the column is -1, and max turns
        // that into column 0.
        const QModelIndex idx = grid->model()->index(row, std::max(0, grid->currentIndex().column()));
        grid->setCurrentIndex(idx);
        grid->scrollTo(idx);
        *syncing = false;
    };
    QObject::connect(ds, &Dataset::afterScroll, grid, follow);
    // The first call puts the view on the dataset's current row at once.
    follow();
}
