#pragma once

#include <QDialog>

class NavBar;
class Dataset;
class QLabel;
class QPushButton;
class TMTDBGrid;
class QToolButton;

// "Naplófőkönyvi rovatok": a small pick list over a dataset of the caller. The caller sets
// the dataset (setDataset; its current row follows the grid), the text of Panel1 and, where
// it wants, the caption, shows the window modally and, when Valasztott is set, reads the
// chosen values from the current row of its own dataset.
class TfrmNfkValaszt : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNfkValaszt(QWidget* parent = nullptr);

    // DSNFKVAL: the dataset shown, every visible field of it.
    void setDataset(Dataset* ds);
    Dataset* dataset() const { return m_ds; }

    bool Valasztott = false;

    QLabel* Panel1 = nullptr;
    TMTDBGrid* Grid = nullptr;
    NavBar* Navigator = nullptr;
    QToolButton* first = nullptr;
    QToolButton* prior = nullptr;
    QToolButton* next = nullptr;
    QToolButton* last = nullptr;
    QPushButton* valaszt = nullptr; // "Választ"
    QPushButton* megsem = nullptr;  // "Mégsem"

public Q_SLOTS:
    void valasztClick();
    void megsemClick();

private:
    Dataset* m_ds = nullptr;
};
