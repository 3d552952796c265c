#pragma once

#include "core/controls/daylistwindow.h"
#include "core/dberror.h"

#include <QDate>
#include <QString>

class Dataset;
class QToolButton;
class TMTDBGrid;

// What the outgoing invoices window lets act and what it runs, apart from the widgets.
namespace KiszlaWin
{

// The current head: present, posted (KONYVELT), closed (LEZART), storno (STORNO) and
// reversed (STORNOZVA).
struct Head
{
    bool present = false;
    bool posted = false, closed = false, storno = false, reversed = false;
    // Strict-accountability documents are neither changed nor deleted.
    bool strict() const { return posted || closed || storno || reversed; }
};

struct Buttons
{
    bool first = false, prior = false, next = false, last = false;
    bool newBtn = false, edit = false, storno = false, view = false, del = false;
    bool cls = false, print = false, knyv = false;
    bool tnew = false, tjav = false, tview = false, tdel = false;
};
// managed: the condominium's management goes on; openYear: the working year is not closed;
// row of count heads; item: an item of the head is present.
Buttons buttons(bool managed, bool openYear, int row, int count, const Head& h, bool item);

// The refusal of a new invoice, empty when one may be made: the year's outgoing range
// (missing or used up) and the partners who can be buyers.
QString newRefusal(bool hasRange, qint64 currentId, qint64 lastId, int ev, int buyers);
// Partners of a kind above 0.
int buyerCount();

// "Nem törölhető!" and "Szigorú számadású bizonylat!" on the next line.
QString strictRefusal();

// Each in its own transaction; failures escape as DbError.
void deleteHead(int thazId, int ev, int bizszam);
void closeInvoice(int thazId, int ev, int bizszam);
void post(int fkvBiz, int bizszam, int thazId, int ev, int fkvTip, const QDate& datum);
void unpost(int fkvBiz, int bizszam, int thazId, int ev, int fkvTip);

} // namespace KiszlaWin

// "Kimenő számlák": the outgoing invoice heads of the current condominium in the working year
// (upper grid) over the items of the current one (lower grid), with closing, printing and, in
// double-entry books, posting. While it is open the data module's Kiszlaf and Bizs hold its
// queries; closing gives them back.
class TFrmKiszla : public DayListWindow
{
    Q_OBJECT
public:
    explicit TFrmKiszla(QWidget* parent = nullptr);
    ~TFrmKiszla() override;

    TMTDBGrid* Gridf = nullptr;
    TMTDBGrid* Gridt = nullptr;
    QLabel* LabelKeres = nullptr;
    QToolButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr;
    QToolButton *newBtn = nullptr, *edit = nullptr, *view = nullptr, *Storno = nullptr,
                *del = nullptr;
    QToolButton *Cls = nullptr, *print = nullptr, *knyv = nullptr, *back = nullptr;
    QToolButton *Tfirst = nullptr, *Tprior = nullptr, *Tnext = nullptr, *tlast = nullptr;
    QToolButton *Tnew = nullptr, *Tjav = nullptr, *tview = nullptr, *tdel = nullptr;

public Q_SLOTS:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void AfS();
    void newClick();
    void editClick();
    void viewClick();
    void StornoClick();
    void delClick();
    void ClsClick();
    void printClick();
    void knyvClick();
    void backClick();
    void TnewClick();
    void TjavClick();
    void tviewClick();
    void tdelClick();

protected:
    void activated() override { FormActivate(); }
    void done(int r) override;

private:
    KiszlaWin::Head head() const;
    void openHead(bool isNew, bool viewOnly, int editMode = 0);
    void openItem(bool isNew, bool viewOnly);
    void itemButtons();
    // A database failure: the heads read again when the failure closed them, the text shown.
    void failed(const DbError& e);
    Bar m_heads;
    Bar m_items;
    bool m_closed = false;
};
