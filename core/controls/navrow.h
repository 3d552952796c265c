#pragma once

class Dataset;
class QHBoxLayout;
class QToolButton;
class QWidget;

// First, prior, next and last buttons that move a dataset, in a row of their own.
QHBoxLayout* navRow(QToolButton* (&nav)[4], Dataset* ds, QWidget* parent);
