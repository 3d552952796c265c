#pragma once

#include "cashbank/cashbankdaywindow.h"

class Dataset;
class QToolButton;
class TMTDBGrid;

// "Bank könyvelése": the bank statements of the current condominium in the working year
// (upper grid) with the items of the current one (lower grid), both lists its own.
class TFrmBnk : public CashBankDayWindow
{
    Q_OBJECT
public:
    explicit TFrmBnk(QWidget* parent = nullptr);
    ~TFrmBnk() override;

    TMTDBGrid* Gridt = nullptr;
    QToolButton *Tfirst = nullptr, *Tprior = nullptr, *Tnext = nullptr, *tlast = nullptr;
    QToolButton *Tnew = nullptr, *TEdit = nullptr, *tview = nullptr, *tdel = nullptr;

    Dataset* const BnkSum; // the statements
    Dataset* const Bnk;    // the items of the current statement

    void ShowItemTotals(int headId) { showTotals(headId); }

public Q_SLOTS:
    void FormCreate();
    void AfS();
    void AftScr();
    void newClick();
    void editClick();
    void ViewClick();
    void delClick();
    void TnewClick();
    void TEditClick();
    void tviewClick();
    void tdelClick();

protected:
    void headMoved() override { AfS(); }
    std::pair<double, double> totals(int headId) override;
    void post(bool takeOff, int fkvBiz, int id) override;
    void openClosing(const QString& caption) override;

private:
    void openItem(bool isNew, bool viewOnly);
    void openHead(bool isNew, bool viewOnly);
    Bar m_items;
};
