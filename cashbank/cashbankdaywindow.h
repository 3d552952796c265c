#pragma once

#include "cashbank/bnkstatement.h"
#include "core/controls/daylistwindow.h"

#include <utility>

class Dataset;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class TMTDBGrid;

// What the bank and the cash window share: the list of day heads of the condominium in the
// working year with its tool bar ("Lezár / felnyit", "Könyvelés", "Vissza"), the rules of
// the head and item buttons, closing and posting a day, and the two totals of its items.
// The windows differ in data (Kind) and in their item lists.
class CashBankDayWindow : public DayListWindow
{
    Q_OBJECT
public:
    struct Kind {
        const char* title;
        const char* searchIdle;
        const char* searchActive;
        const char* searchEnded;
        TMTDBGridOptions headGridOptions;
        bool searchInHeads;       // the search field stands in the heads' tool bar
        const char* reportButton; // a button before "Könyvelés" (nullptr: none)
        Dataset* (*headList)(QObject* parent);
        void (*openHeads)(Dataset& ds, int thazId, int ev);
        QList<QPair<const char*, const char*>> headColumns;
        const char* deskField;       // the desk's name in the item dialogs' caption
        int postRight;               // the right that shows "Könyvelés"
        bool buttonTextsFollowState; // "Lezár"/"Felnyit", "Könyvel"/"Könyv.törlés"
        const char* postQuestion;
        const char* unpostQuestion;
        const char* notClosed;     // posting refused on a day not closed
        bool notClosedIsError;     // ... as an error (else a warning), also when taking off
        const char* postedNoClose; // closing refused on a posted day (nullptr: silently)
        const char* closeCaption;
        const char* reopenCaption;
        bool cash; // the heads are cash days
    };

    TMTDBGrid* Gridf = nullptr;
    QToolButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr;
    QToolButton *newBtn = nullptr, *edit = nullptr, *View = nullptr, *del = nullptr;
    QToolButton *cls = nullptr, *Jelentes = nullptr, *knyv = nullptr, *Back = nullptr;
    QLineEdit* sumjovairas = nullptr;
    QLineEdit* sumterheles = nullptr;

public Q_SLOTS:
    void FormActivate();
    void FormClose();
    void clsClick();
    void knyvClick();
    void backClick();

protected:
    CashBankDayWindow(QWidget* parent, const Kind& kind);

    Dataset* heads() const { return m_heads; }
    QSplitter* splitter() const { return m_split; }
    // A read-only amount on the totals line under an item list, after its caption (if any).
    QLineEdit* addTotal(QHBoxLayout* line, QWidget* parent, const char* caption);
    // Reads the heads and shows them; called once the item lists are hooked up.
    void openHeadList();
    // The current head moved: its items are read again.
    virtual void headMoved() = 0;
    // The totals of a day's items (first shown left).
    virtual std::pair<double, double> totals(int headId) = 0;
    virtual void post(bool takeOff, int fkvBiz, int id) = 0;
    // Shows the closing dialog of the current head under the caption.
    virtual void openClosing(const QString& caption) = 0;
    void activated() override { FormActivate(); }

    bool headFlag(const char* field) const;
    bool headClosedOrPosted() const;
    // Whether the current head is still open and not posted, as the list shows it before
    // "Javít"; else says how it stands now and reads the list again.
    bool headStillOpen();
    int headId() const;
    BnkStatement::Context context() const;
    // Enables the heads' bar, "Lezár" and "Könyvelés" by the rules of the current head.
    BnkStatement::HeadButtons applyHeadRules();
    // Enables an item list's bar by the rules of the current head and the list.
    BnkStatement::ItemButtons applyItemRules(const Bar& b, Dataset* items);
    void showTotals(int headId);
    void reReadHeads(const QVariant& positionOn);
    // "<desk> - yyyy.MM.dd", the caption of an item dialog.
    QString itemCaption() const;
    // Shows a head or item dialog filled for a new or the current row, maybe for viewing.
    template <class D> static void showFilled(D& w, bool isNew, bool viewOnly)
    {
        w.Fill(isNew);
        if (viewOnly)
            showOnly(w.p, w.OKbtn, w.Cancelbtn);
        w.exec();
    }
    template <class D> static void showClosing(D& w, const QString& caption)
    {
        w.setWindowTitle(caption);
        w.OKbtn->setText(caption);
        w.exec();
    }

private:
    static void showOnly(QWidget* fields, QPushButton* ok, QPushButton* cancel);
    const Kind& m_kind;
    Dataset* m_heads = nullptr;
    QSplitter* m_split = nullptr;
    Bar m_headBar;
};
