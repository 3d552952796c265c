#pragma once

#include "core/controls/daylistwindow.h"

class Dataset;
class QToolButton;
class TMTDBGrid;

// "Beérkezett számlák": the incoming invoice heads of the current condominium in the working
// year (upper grid) over the items of the current one (lower grid). While it is open the data
// module's Beszlaf and Bizs hold its queries; closing gives them back.
class TFrmBeszla : public DayListWindow
{
    Q_OBJECT
public:
    explicit TFrmBeszla(QWidget* parent = nullptr);
    ~TFrmBeszla() override;

    TMTDBGrid* Gridf = nullptr;
    TMTDBGrid* Gridt = nullptr;
    QToolButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr;
    QToolButton *newBtn = nullptr, *edit = nullptr, *Storno = nullptr, *View = nullptr,
                *del = nullptr, *knyv = nullptr, *SpeedButton1 = nullptr, *back = nullptr;
    QToolButton *Tfirst = nullptr, *Tprior = nullptr, *Tnext = nullptr, *tlast = nullptr;
    QToolButton *Tnew = nullptr, *Tjav = nullptr, *tview = nullptr, *tdel = nullptr;

public Q_SLOTS:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void AfS();
    void ItemButtons();
    void newClick();
    void editClick();
    void ViewClick();
    void StornoClick();
    void delClick();
    void knyvClick();
    void SpeedButton1Click();
    void backClick();
    void TnewClick();
    void TjavClick();
    void tviewClick();
    void tdelClick();

protected:
    void activated() override { FormActivate(); }
    void done(int r) override;

private:
    void openHead(bool isNew, bool viewOnly, int editMode = 0);
    void openItem(bool isNew, bool viewOnly);
    bool windowOpen() const;
    bool flag(const char* field) const;
    Bar m_heads;
    Bar m_items;
    bool m_closed = false;
};
