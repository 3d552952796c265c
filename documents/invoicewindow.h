#pragma once

#include "cashbank/bnkdialogs.h"
#include "core/controls/daylistwindow.h"
#include "core/dberror.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <functional>

class Dataset;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;
class TMTDBGrid;

// The current invoice head: present, posted (KONYVELT), closed (LEZART), storno (STORNO) and
// reversed (STORNOZVA).
struct InvoiceHead {
    bool present = false;
    bool posted = false, closed = false, storno = false, reversed = false;
    // Strict-accountability documents are neither changed nor deleted.
    bool strict() const { return posted || closed || storno || reversed; }
};

// What the incoming and outgoing invoice windows differ in, apart from their own buttons.
struct InvoiceKind {
    const char* title;
    const char* search[3]; // the search label at opening, while searching, after a search
    bool outgoing;
    const char* bizsType;      // the number range of the heads
    int postRight;             // the right that shows the posting button
    const char* postedCaption; // the posted column, in double-entry books
    const char* numberCaption; // the document number column
    // The head columns after the partner, the amounts and the dates.
    QList<QPair<const char*, const char*>> headColumns;
    QList<QPair<const char*, const char*>> itemColumns;
    // Outgoing invoices are strict-accountability documents: a posted, closed or storno
    // head is only shown and not deleted, nor its items; refusal is the text shown.
    QString (*strictRefusal)();
    // Refused storno of a reversed head (none: the storno dialog opens).
    const char* reversedStornoRefusal;
    // The outgoing item bar moves in the head list.
    bool itemBarMovesHeads;
    bool searchBeforeStretch;
    // The domain's reads and writes.
    void (*openHeads)(Dataset& ds, int thazId, int ev);
    void (*openItems)(Dataset& ds, int thazId, int ev, qint64 bizszam);
    QString (*newRefusal)(bool hasRange, qint64 currentId, qint64 lastId, int ev, int partners);
    int (*partnerCount)();
    void (*deleteHead)(int thazId, int ev, qint64 bizszam);
    void (*deleteItem)(int id, int thazId, int ev, qint64 bizszam);
    void (*post)(int fkvBiz, int ev, qint64 bizszam, int thazId, int fkvTip, const QDate& datum);
    void (*unpost)(int fkvBiz, int ev, qint64 bizszam, int thazId, int fkvTip);
};

// An invoice window: the heads of the current condominium in the working year (upper grid)
// over the items of the current one (lower grid), in lists of its own; new, change, view,
// storno, delete and, in double-entry books, posting of heads; new, change, view and delete
// of items. The derived window adds its own buttons, its dialogs and its button rules.
class InvoiceWindow : public DayListWindow
{
    Q_OBJECT
public:
    ~InvoiceWindow() override;

    // The window's lists: the heads and the items of the current head.
    Dataset* heads() const { return m_f; }
    Dataset* items() const { return m_t; }
    // The lists a head or item dialog works on: those of the invoice window that opens it,
    // else the given ones.
    static void listsFor(const QWidget* dialogParent, Dataset*& heads, Dataset*& items);

    TMTDBGrid* Gridf = nullptr;
    TMTDBGrid* Gridt = nullptr;
    QToolButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr;
    QToolButton *newBtn = nullptr, *edit = nullptr, *view = nullptr, *Storno = nullptr,
                *del = nullptr, *knyv = nullptr, *back = nullptr;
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
    void knyvClick();
    void backClick();
    void TnewClick();
    void TjavClick();
    void tviewClick();
    void tdelClick();

protected:
    // Builds the lists and the common buttons; Storno stands last in the head row, and the
    // derived window adds knyv, back and its own buttons, then calls start().
    InvoiceWindow(QWidget* parent, const InvoiceKind& kind);
    // Keys, searching lists and the first read, once every button stands.
    void start();

    InvoiceHead head() const;
    // Enables the buttons by the current head and item.
    virtual void updateButtons() = 0;
    virtual void openHead(bool isNew, bool viewOnly, int editMode = 0) = 0;
    virtual void openItem(bool isNew, bool viewOnly) = 0;
    // The posting date asked of the user; false when the user gave it up.
    virtual bool askPostingDate(QDate& datum) = 0;
    // Shows a head dialog asking the posting date of the current head (EditMode 15).
    template <class Dialog> static int askDate(Dialog& w)
    {
        w.EditMode = 15;
        w.Fill(true);
        w.Bizdatum->setEnabled(true);
        w.Bizdatum->setFocusPolicy(Qt::StrongFocus);
        return w.exec();
    }
    // Closing: what the window's dialogs left open.
    virtual void closing() {}
    template <class Dialog> void openHeadWith(bool isNew, bool viewOnly, int editMode)
    {
        Dialog w(this);
        w.EditMode = editMode;
        run(w, isNew, viewOnly);
    }
    // Fills a head or item dialog (then runs filled), makes it view-only when asked and shows it
    // modally.
    template <class Dialog>
    static int run(Dialog& w, bool isNew, bool viewOnly, const std::function<void()>& filled = {})
    {
        w.Fill(isNew);
        if (filled)
            filled();
        if (viewOnly)
            BnkDialogs::viewOnly(w.p, w.OKbtn, w.Cancelbtn);
        return w.exec();
    }
    // A database failure: the heads read again when the failure closed them, the text shown.
    void failed(const DbError& e);
    void reRead(Dataset* ds);

    void activated() override { FormActivate(); }
    void done(int r) override;

    const InvoiceKind& m_kind;
    QVBoxLayout* m_upper = nullptr;   // the head list and its rows of buttons
    QHBoxLayout* m_headRow = nullptr; // the head bar
    QHBoxLayout* m_itemRow = nullptr; // the item bar
    QWidget* m_headPanel = nullptr;
    Bar m_heads;
    Bar m_items;

private:
    static void unpack(const Bar& b, const std::array<QToolButton**, 8>& to);
    // A strict-accountability refusal, else the delete question.
    bool mayDelete();
    Dataset* m_f = nullptr;
    Dataset* m_t = nullptr;
    bool m_closed = false;
};
