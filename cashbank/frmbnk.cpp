/*
 * A bank statement booking window, built on CashBankDayWindow and configured by kBank. The
 * statements (heads) are listed by the base class, and the items of the current statement are
 * shown below them. The base class drives the head list. This class supplies the item list and its
 * totals, posting and unposting, the closing dialog and the head and item editors. AfS rereads the
 * items and totals when the head changes, and AftScr updates the item buttons from the current
 * head and item. Every changing handler first checks the head's state, then rereads and
 * repositions the lists afterwards.
 */
#include "cashbank/frmbnk.h"

#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/frmbnksum.h"
#include "cashbank/frmbnktet.h"
#include "cashbank/frmbnkzar.h"
#include "core/aktctx.h"
#include "core/controls/dialogparts.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/saveretry.h"
#include "core/trydb.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Configures the base for bank use: texts, the head columns and labels, the right checked before
// posting, and cash set to false.
const CashBankDayWindow::Kind kBank{
    .title = "Bank könyvelése",
    .searchIdle = "Betű/szám leütésével keresünk",
    .searchActive = "Ezt keressük az adatbázisban",
    .searchEnded = "Betű/szam leütésével keresünk",
    .headGridOptions = mtCheck | mtSort,
    .searchInHeads = false,
    .reportButton = nullptr,
    .headList = &BnkStatement::headList,
    .openHeads = &BnkStatement::openHeads,
    .headColumns = {{"BANKNAP", "Dátum"},
                    {"BANKNAPLO", "Kivsz."},
                    {"NEV", "Bank"},
                    {"NYITO", "Nyitó"},
                    {"TARTOZIK", "Jóváírás"},
                    {"KOVETEL", "Terhelés"},
                    {"ZARO", "Záró"},
                    {"LEZART", "Lezárt"},
                    {"KNYVLT", "könyv."}},
    .deskField = "NEV",
    .postRight = 441,
    .buttonTextsFollowState = true,
    .postQuestion = "Biztosan könyvelni akarja a banki kivonatot?",
    .unpostQuestion = "Biztosan kiveszi a könyveltek közül a banki kivonatot?",
    .notClosed = "A művelet nem hajtható végre,\nA bankbizonylat nincs lezárva!",
    .notClosedIsError = false,
    .postedNoClose = "A művelet nem hajtható végre,\nA bankbizonylat könyvelve van!",
    .closeCaption = "Banki nap Lezárása",
    .reopenCaption = "Banki nap felnyitása",
    .cash = false,
};

} // namespace

TFrmBnk::TFrmBnk(QWidget* parent)
    : CashBankDayWindow(parent, kBank), BnkSum(heads()), Bnk(BnkItem::itemList(this))
{
    auto* group = new QGroupBox(QStringLiteral(" Kivonat tételei "), splitter());
    auto* gl = new QVBoxLayout(group);
    Gridt = list(group, mtCheck | mtSort | mtFind | mtFilter);
    gl->addWidget(Gridt);
    auto* sums = new QHBoxLayout;
    // Two totals fields share one caption: credits first, then debits.
    sumjovairas = addTotal(sums, group, "Tételek összege:");
    sumterheles = addTotal(sums, group, nullptr);
    sums->addStretch();
    gl->addLayout(sums);
    auto* tb = new QHBoxLayout;
    // listBar builds the item bar over Bnk; its buttons are copied to the named members for the
    // connections and rules below.
    m_items = listBar(tb, group, Bnk);
    Tfirst = m_items.first;
    Tprior = m_items.prior;
    Tnext = m_items.next;
    tlast = m_items.last;
    Tnew = m_items.newBtn;
    TEdit = m_items.edit;
    tview = m_items.view;
    tdel = m_items.del;
    tb->addStretch();
    addSearch(tb, group);
    gl->addLayout(tb);

    // newBtn, edit, View and del are the head buttons the base class built.
    connect(newBtn, &QToolButton::clicked, this, &TFrmBnk::newClick);
    connect(edit, &QToolButton::clicked, this, &TFrmBnk::editClick);
    connect(View, &QToolButton::clicked, this, &TFrmBnk::ViewClick);
    connect(del, &QToolButton::clicked, this, &TFrmBnk::delClick);
    connect(Tnew, &QToolButton::clicked, this, &TFrmBnk::TnewClick);
    connect(TEdit, &QToolButton::clicked, this, &TFrmBnk::TEditClick);
    connect(tview, &QToolButton::clicked, this, &TFrmBnk::tviewClick);
    connect(tdel, &QToolButton::clicked, this, &TFrmBnk::tdelClick);
    // Gives the item grid keys for edit, new and delete; the last slot is left empty.
    keys(Gridt, TEdit, Tnew, tdel, nullptr);
    // Closing the item grid sends focus back to the head grid instead of closing the window.
    connect(Gridt, &TMTDBGrid::closeRequested, this, [this] { Gridf->setFocus(); });
    addList(Gridt, tview);
    FormCreate();
}

TFrmBnk::~TFrmBnk() = default;

void TFrmBnk::FormCreate()
{
    connect(Bnk, &Dataset::afterScroll, this, &TFrmBnk::AftScr);
    connect(Bnk, &Dataset::afterOpen, this, &TFrmBnk::AftScr);
    Gridt->setDataset(Bnk);
    openHeadList();
}

void TFrmBnk::AfS()
{
    if (!BnkSum->isOpen())
        return;
    applyHeadRules();
    // The totals are shown before the items are read, so they stay current even when the item read
    // fails.
    const int id = headId();
    ShowItemTotals(id);
    try {
        BnkItem::openItems(*Bnk, id);
        setColumns(Bnk, {{"TETEL", "T."},
                         {"ERTEKNAP", "Értéknap"},
                         {"JOVAIRAS", "Jóváírás"},
                         {"TERHELES", "Terhelés"},
                         {"MEGJ", "Közlemény"}});
    } catch (const DbError& e) {
        // The item list stays as it was.
        logDbError(e, this, "items of the bank statement");
    }
    // Called whether or not the items were read, so the item buttons follow the head's state.
    AftScr();
}

void TFrmBnk::AftScr()
{
    applyItemRules(m_items, Bnk);
}

std::pair<double, double> TFrmBnk::totals(int headId)
{
    const BnkStatement::Totals t = BnkStatement::itemTotals(headId);
    // Credits come first and debits second, the same order as the two totals fields.
    return {t.jovairas, t.terheles};
}

void TFrmBnk::post(bool takeOff, int fkvBiz, int id)
{
    // takeOff set unposts the statement; otherwise it is posted.
    if (takeOff)
        BnkStatement::unpost(fkvBiz, id, AktThazId, AktFkvTipus);
    else
        BnkStatement::post(fkvBiz, id, AktThazId, AktFkvTipus);
}

void TFrmBnk::openClosing(const QString& caption)
{
    TFrmBnkZar w(BnkSum, this);
    showClosing(w, caption);
}

void TFrmBnk::openHead(bool isNew, bool viewOnly)
{
    TFrmBnkSum w(this);
    w.BnkSum = BnkSum;
    showFilled(w, isNew, viewOnly);
}

void TFrmBnk::newClick()
{
    openHead(true, false);
}

void TFrmBnk::editClick()
{
    // Editing also needs headStillOpen, beyond not being closed or posted.
    if (!BnkSum->isEmpty() && !headClosedOrPosted() && headStillOpen())
        openHead(false, false);
}

void TFrmBnk::ViewClick()
{
    if (!BnkSum->isEmpty())
        openHead(false, true);
}

void TFrmBnk::delClick()
{
    // A statement that is closed or posted cannot be deleted, and the user is asked to confirm
    // first.
    if (BnkSum->isEmpty() || headClosedOrPosted() || !Dialogs::askDelete(this))
        return;
    const int id = headId();
    // The delete is retried through retrySave inside tryDb. The heads are then reread and the
    // cursor is placed by the deleted statement's ID.
    tryDb(this, [&] { retrySave([&] { BnkStatement::remove(id); }); });
    reReadHeads(QVariant());
    DialogParts::standOnFirstFrom(BnkSum, QStringLiteral("ID"), id);
}

void TFrmBnk::openItem(bool isNew, bool viewOnly)
{
    TFrmBnktet w(this);
    w.BnkSum = BnkSum;
    w.Bnk = Bnk;
    w.setWindowTitle(itemCaption());
    showFilled(w, isNew, viewOnly);
    // The totals are refreshed after the editor closes, whether or not anything was saved.
    ShowItemTotals(headId());
}

void TFrmBnk::TnewClick()
{
    // A new item needs a current statement that is neither closed nor posted.
    if (!BnkSum->isEmpty() && !headClosedOrPosted())
        openItem(true, false);
}

void TFrmBnk::TEditClick()
{
    if (!Bnk->isEmpty() && !headClosedOrPosted())
        openItem(false, false);
}

void TFrmBnk::tviewClick()
{
    if (!Bnk->isEmpty())
        openItem(false, true);
}

void TFrmBnk::tdelClick()
{
    if (Bnk->isEmpty() || headClosedOrPosted() || !Dialogs::askDelete(this))
        return;
    // TETEL and ID are read before the delete, because the row is gone afterwards. TETEL is then
    // used to reposition the item list.
    const int tetel = Bnk->value(QStringLiteral("TETEL")).toInt();
    const int id = Bnk->value(QStringLiteral("ID")).toInt();
    tryDb(this, [&] { retrySave([&] { BnkItem::remove(id); }); });
    DialogParts::reRead(this, Bnk, QStringLiteral("ID"), QVariant());
    DialogParts::standOnFirstFrom(Bnk, QStringLiteral("TETEL"), tetel);
    // The totals and the item buttons are brought up to date after the delete.
    ShowItemTotals(headId());
    AftScr();
}
