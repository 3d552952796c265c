#pragma once

class Dataset;
class QTableView;

// Shows a dataset in a table view and keeps their current rows together: moving in the view
// moves the dataset, and a dataset that moves (or is opened again) moves the view.
void bindGrid(QTableView* grid, Dataset* ds);
