#pragma once

#include "core/controls/daylistwindow.h"

class Dataset;
class QLineEdit;
class QToolButton;
class TMTDBGrid;

// "Bank könyvelése": the bank statements of the current condominium in the working year
// (upper grid) with the items of the current one (lower grid). While it is open it sets the
// data module's BnkSum and Bnk to its own queries and gives them back when it closes.
class TFrmBnk : public DayListWindow
{
    Q_OBJECT
public:
    explicit TFrmBnk(QWidget* parent = nullptr);
    ~TFrmBnk() override;

    TMTDBGrid* Gridf = nullptr;
    TMTDBGrid* Gridt = nullptr;
    QToolButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr;
    QToolButton *newBtn = nullptr, *edit = nullptr, *View = nullptr, *del = nullptr;
    QToolButton *cls = nullptr, *knyv = nullptr, *Back = nullptr;
    QToolButton *Tfirst = nullptr, *Tprior = nullptr, *Tnext = nullptr, *tlast = nullptr;
    QToolButton *Tnew = nullptr, *TEdit = nullptr, *tview = nullptr, *tdel = nullptr;
    QLineEdit* sumjovairas = nullptr;
    QLineEdit* sumterheles = nullptr;

    Dataset* BnkSum = nullptr; // the data module's, while the window is open
    Dataset* Bnk = nullptr;

    void ShowItemTotals(int headId);

public Q_SLOTS:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void AfS();
    void AftScr();
    void newClick();
    void editClick();
    void ViewClick();
    void delClick();
    void clsClick();
    void knyvClick();
    void backClick();
    void TnewClick();
    void TEditClick();
    void tviewClick();
    void tdelClick();

protected:
    void activated() override { FormActivate(); }

private:
    void openItem(bool isNew, bool viewOnly);
    void openHead(bool isNew, bool viewOnly);
    void reReadHeads(int positionOn);
    bool headClosedOrPosted() const;
    Bar m_heads;
    Bar m_items;
};
