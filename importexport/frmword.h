#pragma once

#include "core/dataset.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TMTDBGrid;

// "Egyenlegközlő készítése (WORD)": balance notices of the current condominium's residents
// from a Word template, one page per resident, in one document opened for the user.
class TFrmWord : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmWord(QWidget* owner = nullptr);

    Dataset Tbl; // the residents shown in the list
    TMTDBGrid* Grid1;
    QDateEdit* tol;
    QDateEdit* ig;
    QCheckBox* CheckBox1; // "Minden lakóra"
    QToolButton* first;
    QToolButton* prior;
    QToolButton* next;
    QToolButton* last;
    QPushButton* print; // "Lista"
    QPushButton* back;  // "Vissza"
    QProgressBar* pb;
    QLineEdit* Kereses;
    QLabel* KeresLabel;

public Q_SLOTS:
    void printClick();
    void Grid1KeyPress(QChar key);
    void Grid1Enter();
    void Grid1CellClick();

protected:
    void showEvent(QShowEvent* e) override;
};
