#pragma once

#include "importexport/balancenotice.h"

#include <QDialog>

class Dataset;
class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TMTDBGrid;

// "Tulajdonosi Folyószámla": the owners of the current condominium with, for the one
// selected, the ledger lines of the working year, the totals before it and up to its end,
// and the letters made from Word templates. It only reads.
class TFrmbefizk : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmbefizk(QWidget* parent = nullptr);
    ~TFrmbefizk() override;

    Dataset* Tbl = nullptr;        // the owners
    Dataset* Krt = nullptr;        // the selected owner's lines of the working year
    BalanceNotice::Figures Tblny;  // before the working year
    BalanceNotice::Figures TblSum; // up to the end of the working year

    TMTDBGrid* Grid = nullptr;
    QToolButton* first = nullptr;
    QToolButton* prior = nullptr;
    QToolButton* next = nullptr;
    QToolButton* last = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "Folyószámla minden albetétre"
    QPushButton* back = nullptr;
    QLineEdit* Kereses = nullptr;
    QMenu* PopupMenu1 = nullptr; // the "Aktív" column's filter
    QAction* Mindenki1 = nullptr;
    QAction* Aktv1 = nullptr;
    QAction* NemAktv1 = nullptr;
    QLineEdit* elozoT = nullptr; // before the year: debit, credit, balance
    QLineEdit* elozoK = nullptr;
    QLineEdit* elozoE = nullptr;
    TMTDBGrid* KrtGrid = nullptr;
    QLineEdit* osszT = nullptr; // up to the end of the year
    QLineEdit* osszK = nullptr;
    QLineEdit* osszE = nullptr;
    QToolButton* KrtFirst = nullptr;
    QToolButton* KrtPrior = nullptr;
    QToolButton* KrtNext = nullptr;
    QToolButton* KrtLast = nullptr;
    QPushButton* print = nullptr;
    QPushButton* Dprint = nullptr; // "Levelek"
    QMenu* Levelek = nullptr;
    QAction* Fizetsifelszlts1 = nullptr;
    QAction* FizetsifelszltsWORD1 = nullptr;
    QAction* Folyszmlaegyenlegkzl1 = nullptr;
    QAction* EgyenlegrtestWordSablon1 = nullptr;

public Q_SLOTS:
    void TblAfterScroll();
    void Mindenki1Click();
    void Aktv1Click();
    void NemAktv1Click();
    void GridKeyPress(QChar key);
    void GridCellClick();
    void DprintClick();
    void backClick();
    void EgyenlegrtestWordSablon1Click();
    void FizetsifelszltsWORD1Click();
    void SpeedButton1Click();
    void printClick();
    void Fizetsifelszlts1Click();
    void Folyszmlaegyenlegkzl1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void tick(QAction* a);
    void letter(bool notice);
    // The account statement of every owner or of the selected one.
    void statement(bool everyOwner);
    bool m_activated = false;
};
