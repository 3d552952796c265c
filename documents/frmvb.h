#pragma once

#include "core/controls/daylistwindow.h"

class Dataset;
class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;
class TMTDBGrid;

// The rules and database calls of the mixed vouchers window, apart from its widgets.
// Database failures escape as DbError.
namespace VbDesk
{

// What the buttons depend on.
struct State
{
    bool locked = false;       // management ended or the working year closed
    bool posted = false;       // the current head is posted
    bool titleVoucher = false; // the current head is a title voucher (JC = 1)
    int headRow = -1, headCount = 0;
    int titleRow = -1, titleCount = 0;
    int itemRow = -1, itemCount = 0;
};

struct Buttons
{
    bool first = false, prior = false, next = false, last = false;
    bool newBtn = false, edit = false, view = false, del = false, knyv = false;
    bool jfirst = false, jprior = false, jnext = false, jlast = false;
    bool jnew = false, jview = false, jdel = false;
    bool tfirst = false, tprior = false, tnext = false, tlast = false;
    bool tnew = false, tedit = false, tview = false, tdel = false;
};
Buttons buttons(const State& s);

// Each in a transaction of its own.
void deleteHead(int thazId, int ev, int id);
void deleteItem(int thazId, int ev, int id);
void deleteTitle(int thazId, int ev, int parentId, int jogcimId);
// Posts an unposted voucher, refused when its lines would not balance, or takes a posted
// one out of the books.
void post(int thazId, int ev, int id, int fkvTip, int fkvBiz, bool posted);

} // namespace VbDesk

// "Vegyes Bizonylatok könyvelése": the mixed vouchers of the current condominium and working
// year, the items of the current voucher and, for a voucher made from legal titles, its
// titles. While open it points the data module's number ranges (Bizs) at the voucher range.
class TFrmVB : public DayListWindow
{
    Q_OBJECT
public:
    explicit TFrmVB(QWidget* parent = nullptr);
    ~TFrmVB() override;

    TMTDBGrid* Gridf = nullptr;
    TMTDBGrid* Gridj = nullptr;
    TMTDBGrid* Gridt = nullptr;
    QToolButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr;
    QToolButton *newBtn = nullptr, *edit = nullptr, *View = nullptr, *del = nullptr;
    QToolButton *knyv = nullptr, *print = nullptr, *Back = nullptr;
    QWidget* Jp = nullptr;
    QToolButton *jfirst = nullptr, *jprior = nullptr, *jnext = nullptr, *jlast = nullptr;
    QToolButton *Jnew = nullptr, *Jedit = nullptr, *Jview = nullptr, *Jdel = nullptr;
    QGroupBox* items = nullptr;
    QWidget* Panel2 = nullptr;
    QToolButton *Tfirst = nullptr, *Tprior = nullptr, *Tnext = nullptr, *tlast = nullptr;
    QToolButton *Tnew = nullptr, *TEdit = nullptr, *tview = nullptr, *tdel = nullptr;

    Dataset* Vef = nullptr; // heads, titles and items of the voucher on the head
    Dataset* Vet = nullptr;
    Dataset* Vj = nullptr;

public Q_SLOTS:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void AfS();
    void AfSj();
    void AfSt();
    void newClick();
    void editClick();
    void ViewClick();
    void delClick();
    void knyvClick();
    void printClick();
    void BackClick();
    void JnewClick();
    void JviewClick();
    void JdelClick();
    void TnewClick();
    void TEditClick();
    void tviewClick();
    void tdelClick();

protected:
    void activated() override { FormActivate(); }
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    VbDesk::State state() const;
    void applyButtons();
    void itemsToTitle();
    bool posted() const;
    int headId() const;
    void reReadHead(int id);
    void openHead(bool isNew, bool viewOnly);
    void openItem(bool isNew, bool viewOnly);
    void openTitle(bool isNew, bool viewOnly);
    bool m_knyvAllowed = true;
    bool m_closed = false;
};
