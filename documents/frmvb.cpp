/*
 * Shows the mixed-voucher heads in Vef and, under the current head, its items in Vet; for a head
 * with JC = 1 it also shows that head's titles in Vj beside the heads. A move on Vef (AfS) reopens
 * Vj and Vet for the head's ID, THAZID and EV. It then switches between the title panel and the
 * item bar and sets every button from a State snapshot through VbDesk::buttons. Moves on Vj or Vet
 * only recompute the buttons, and a move on Vj also puts Vet on that title's items. Edits go
 * through modal dialogs that share these datasets, while deletes and posting call VbDesk
 * procedures and then re-read Vef.
 */
#include "documents/frmvb.h"

#include "cashbank/bnkdialogs.h"
#include "cashbank/bnkstatement.h"
#include "core/aktctx.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/postingcheck.h"
#include "core/session.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "documents/frmvbf.h"
#include "documents/frmvbj.h"
#include "documents/frmvbt.h"
#include "documents/rptrepvbiz.h"
#include "documents/vegyes.h"
#include "masterdata/lookuppickers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace VbDesk
{

// A head is open for changes when one exists, it is not posted and the year is not locked. Row
// rules: with headCount 3 and headRow 2, first and prior are on, but next and last are off because
// 2 < 3 - 1 fails.
Buttons buttons(const State& s)
{
    Buttons b;
    const bool head = s.headCount > 0;
    const bool open = head && !s.posted && !s.locked;
    b.first = b.prior = head && s.headRow > 0;
    b.next = b.last = head && s.headRow < s.headCount - 1;
    // A new head needs only an unlocked year, so one can be added with an empty list or while the
    // current head is posted.
    b.newBtn = !s.locked;
    b.edit = b.del = open;
    b.view = head;
    // One button both posts and takes a head out of the books, so it stays on for posted heads as
    // long as the year is not locked.
    b.knyv = head && !s.locked;
    // Title navigation needs both a title voucher and at least one title.
    const bool titles = s.titleVoucher && s.titleCount > 0;
    b.jfirst = b.jprior = titles && s.titleRow > 0;
    b.jnext = b.jlast = titles && s.titleRow < s.titleCount - 1;
    // A new title or item needs only an open head, not a current row in its own list.
    b.jnew = open;
    b.jview = head && titles;
    b.jdel = open && titles;
    const bool listed = head && s.itemCount > 0;
    b.tfirst = b.tprior = listed && s.itemRow > 0;
    b.tnext = b.tlast = listed && s.itemRow < s.itemCount - 1;
    b.tnew = open;
    // Editing and deleting items also need at least one item; open already implies a head.
    b.tedit = b.tdel = open && s.itemCount > 0;
    b.tview = listed;
    return b;
}

namespace
{

// Commits only after callProc returns; when callProc throws, commit is skipped and the exception
// reaches the caller.
void run(const QString& proc, const QVariantMap& in)
{
    Session& s = Session::conn();
    Transaction tr(s);
    s.callProc(proc, in);
    tr.commit();
}

} // namespace

void deleteHead(int thazId, int ev, int id)
{
    run(QStringLiteral("VEGYESF_DELETE"),
        {{QStringLiteral("THAZID"), thazId}, {QStringLiteral("EV"), ev}, {QStringLiteral("ID"), id}});
}

void deleteItem(int thazId, int ev, int id)
{
    run(QStringLiteral("VEGYEST_DELETE"),
        {{QStringLiteral("THAZID"), thazId}, {QStringLiteral("EV"), ev}, {QStringLiteral("ID"), id}});
}

void deleteTitle(int thazId, int ev, int parentId, int jogcimId)
{
    run(QStringLiteral("VEGYEST_JCDEL"), {{QStringLiteral("THAZID"), thazId},
                                          {QStringLiteral("EV"), ev},
                                          {QStringLiteral("PARENTID"), parentId},
                                          {QStringLiteral("JOGCIMID"), jogcimId}});
}

// The posted flag picks the direction: a posted voucher is taken out by VEGYESFKV_DEL in a plain
// transaction, while an unposted one goes through PostingCheck::runDocument with VEGYESFKV_UPD and
// the same five parameters.
void post(int thazId, int ev, int id, int fkvTip, int fkvBiz, bool posted)
{
    const QVariantMap in{{QStringLiteral("THAZID"), thazId},
                         {QStringLiteral("EV"), ev},
                         {QStringLiteral("ID"), id},
                         {QStringLiteral("FKVTIP"), fkvTip},
                         {QStringLiteral("FKVBIZ"), fkvBiz}};
    if (posted)
        run(QStringLiteral("VEGYESFKV_DEL"), in);
    else
        PostingCheck::runDocument(QStringLiteral("VEGYESFKV_UPD"), in);
}

} // namespace VbDesk

namespace
{

// One prompt serves all three search fields of the window.
const char kSearch[] = "Keresendő elem: ";

} // namespace

TFrmVB::TFrmVB(QWidget* parent) : DayListWindow(parent, kSearch, kSearch, kSearch)
{
    setWindowTitle(QStringLiteral("Vegyes Bizonylatok könyvelése"));
    // The datasets are made before the widgets because listBar and the grids are bound to them.
    Vef = new Dataset(this);
    Vegyes::prepareHeads(*Vef);
    Vet = new Dataset(this);
    Vegyes::prepareItems(*Vet);
    Vj = new Dataset(this);
    Vegyes::prepareTitles(*Vj);
    auto* top = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Vertical, this);

    auto* panel1 = new QWidget(split);
    auto* p1 = new QVBoxLayout(panel1);
    auto* hb = new QHBoxLayout;
    // listBar builds the navigation and edit buttons bound to Vef; the fields keep them for
    // applyButtons and the click connections below.
    const Bar heads = listBar(hb, panel1, Vef);
    first = heads.first;
    prior = heads.prior;
    next = heads.next;
    last = heads.last;
    newBtn = heads.newBtn;
    edit = heads.edit;
    View = heads.view;
    del = heads.del;
    knyv = button(hb, panel1, "Könyvelés");
    print = button(hb, panel1, "Kontírlap");
    Back = button(hb, panel1, "Vissza");
    hb->addStretch();
    p1->addLayout(hb);
    auto* headRow = new QHBoxLayout;
    // The heads grid takes three parts of the row's width and the title panel two.
    Gridf = list(panel1, mtCheck | mtFind | mtFilter);
    headRow->addWidget(Gridf, 3);

    Jp = new QWidget(panel1);
    auto* jl = new QVBoxLayout(Jp);
    jl->setContentsMargins(0, 0, 0, 0);
    Gridj = list(Jp, mtFind | mtFilter);
    jl->addWidget(Gridj);
    auto* jb = new QHBoxLayout;
    const Bar titles = listBar(jb, Jp, Vj);
    jfirst = titles.first;
    jprior = titles.prior;
    jnext = titles.next;
    jlast = titles.last;
    Jnew = titles.newBtn;
    Jedit = titles.edit;
    Jview = titles.view;
    Jdel = titles.del;
    // Titles are only added, viewed or deleted, so the bar's edit button is hidden and left
    // unconnected.
    Jedit->setVisible(false);
    jb->addStretch();
    jl->addLayout(jb);
    jl->addWidget(new QLabel(QStringLiteral("Betű/szám leütésével kereshetünk"), Jp));
    headRow->addWidget(Jp, 2);
    p1->addLayout(headRow);

    items = new QGroupBox(QStringLiteral(" Bizonylat tételei "), split);
    auto* il = new QVBoxLayout(items);
    Gridt = list(items, mtSort | mtFind | mtFilter);
    il->addWidget(Gridt);
    Panel2 = new QWidget(items);
    auto* tb = new QHBoxLayout(Panel2);
    tb->setContentsMargins(0, 0, 0, 0);
    const Bar lines = listBar(tb, Panel2, Vet);
    Tfirst = lines.first;
    Tprior = lines.prior;
    Tnext = lines.next;
    tlast = lines.last;
    Tnew = lines.newBtn;
    TEdit = lines.edit;
    tview = lines.view;
    tdel = lines.del;
    tb->addStretch();
    addSearch(tb, Panel2);
    il->addWidget(Panel2);
    top->addWidget(split);

    connect(newBtn, &QToolButton::clicked, this, &TFrmVB::newClick);
    connect(edit, &QToolButton::clicked, this, &TFrmVB::editClick);
    connect(View, &QToolButton::clicked, this, &TFrmVB::ViewClick);
    connect(del, &QToolButton::clicked, this, &TFrmVB::delClick);
    connect(knyv, &QToolButton::clicked, this, &TFrmVB::knyvClick);
    connect(print, &QToolButton::clicked, this, &TFrmVB::printClick);
    connect(Back, &QToolButton::clicked, this, &TFrmVB::BackClick);
    connect(Jnew, &QToolButton::clicked, this, &TFrmVB::JnewClick);
    connect(Jview, &QToolButton::clicked, this, &TFrmVB::JviewClick);
    connect(Jdel, &QToolButton::clicked, this, &TFrmVB::JdelClick);
    connect(Tnew, &QToolButton::clicked, this, &TFrmVB::TnewClick);
    connect(TEdit, &QToolButton::clicked, this, &TFrmVB::TEditClick);
    connect(tview, &QToolButton::clicked, this, &TFrmVB::tviewClick);
    connect(tdel, &QToolButton::clicked, this, &TFrmVB::tdelClick);
    keys(Gridf, edit, newBtn, del, Back);
    // Insert and Delete in the title list add and delete title groups, as in any list.
    keys(Gridj, edit, Jnew, Jdel, Back);
    // The item grid gets no close button; its closeRequested instead returns focus to the heads
    // grid.
    keys(Gridt, TEdit, Tnew, tdel, nullptr);
    connect(Gridt, &TMTDBGrid::closeRequested, this, [this] { Gridf->setFocus(); });
    addList(Gridf, View);
    addList(Gridj, View);
    addList(Gridt, tview);
    // FormCreate runs last because AfS, which it calls, uses every grid, panel and button built
    // above.
    FormCreate();
}

TFrmVB::~TFrmVB()
{
    // m_closed keeps FormClose from repeating when done has already run it.
    FormClose();
}

void TFrmVB::done(int r)
{
    // The number ranges are reset before the base class finishes the dialog.
    FormClose();
    DayListWindow::done(r);
}

bool TFrmVB::eventFilter(QObject* o, QEvent* e)
{
    // Space views the current item of either kind of voucher, also while the item tool bar
    // of the ordinary vouchers is hidden.
    if (o == Gridt && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            if (tview->isEnabled())
                tviewClick();
            // Space is consumed even while tview is disabled, so it never reaches the grid's own
            // key handling.
            return true;
        }
    }
    return DayListWindow::eventFilter(o, e);
}

void TFrmVB::FormCreate()
{
    resetSearch();
    // The scroll handlers are connected before Vef is opened, so moves during the open already
    // reach AfS.
    connect(Vj, &Dataset::afterScroll, this, &TFrmVB::AfSj);
    connect(Vet, &Dataset::afterScroll, this, &TFrmVB::AfSt);
    connect(Vef, &Dataset::afterScroll, this, &TFrmVB::AfS);
    Gridf->setDataset(Vef);
    Gridj->setDataset(Vj);
    Gridt->setDataset(Vet);
    tryDb(this, [&] {
        Vegyes::openHeads(*Vef, AktThazId, AktEv);
        setColumns(Vef, {{"ID", "Bizonylatszám"},
                         {"VBDAT", "Biz.dátum"},
                         {"MEGJ", "Szöveg"},
                         {"TARTOZIK", "Tartozik(+)"},
                         {"KOVETEL", "Követel(-)"},
                         {"KNYVLT", "Könyvelt"}});
    });
    // OpenBizs with "V" points the number ranges at the voucher range while the window is open;
    // FormClose calls it again without the argument.
    tryDb(this, [&] { dm->OpenBizs(QStringLiteral("V")); });
    // Called directly so Vj, Vet and the buttons match the first head whether or not opening Vef
    // scrolled.
    AfS();
}

void TFrmVB::FormActivate()
{
    // The window opens in its list of heads, where the keys act on them.
    if (!Gridf->hasFocus() && !Gridj->hasFocus() && !Gridt->hasFocus())
        Gridf->setFocus();
    // The flag is only ever and-ed, so once the check fails the posting button stays hidden for
    // the life of the window.
    m_knyvAllowed = m_knyvAllowed && LookupPickers::mayOpen(461);
    knyv->setVisible(m_knyvAllowed);
    // Each activation reopens Vj and Vet for the current head and recomputes the buttons.
    AfS();
}

void TFrmVB::FormClose()
{
    // Runs once even though both done and the destructor call it.
    if (m_closed)
        return;
    m_closed = true;
    if (!dm || !dm->Bizs)
        return;
    // A failure is only logged, because this runs during closing and from the destructor, where an
    // escaping exception must not be thrown.
    try {
        dm->OpenBizs();
    } catch (const DbError& e) {
        logDbError(e, this, "document number ranges");
    }
}

bool TFrmVB::posted() const
{
    // An empty Vef counts as not posted; only KONYVELT = 1 counts as posted.
    return !Vef->isEmpty() && Vef->value(QStringLiteral("KONYVELT")).toInt() == 1;
}

int TFrmVB::headId() const
{
    // 0 stands for no current head.
    return Vef->isEmpty() ? 0 : Vef->value(QStringLiteral("ID")).toInt();
}

VbDesk::State TFrmVB::state() const
{
    VbDesk::State s;
    bool ended = false;
    try {
        // A failure to read the management is logged and treated as not ended, so then only the
        // closed year can lock.
        ended = ThazManagement::of(AktThazId).ended;
    } catch (const DbError& e) {
        logDbError(e, this, "end of management");
    }
    s.locked = ended || AktEvLezart;
    s.posted = posted();
    s.titleVoucher = !Vef->isEmpty() && Vef->value(QStringLiteral("JC")).toInt() == 1;
    // A closed dataset keeps row -1 and count 0, which turns off every navigation button of its
    // list.
    if (Vef->isOpen()) {
        s.headRow = Vef->currentRow();
        s.headCount = Vef->rowCount();
    }
    if (Vj->isOpen()) {
        s.titleRow = Vj->currentRow();
        s.titleCount = Vj->rowCount();
    }
    if (Vet->isOpen()) {
        s.itemRow = Vet->currentRow();
        s.itemCount = Vet->rowCount();
    }
    return s;
}

void TFrmVB::applyButtons()
{
    const VbDesk::Buttons b = buttons(state());
    const std::pair<QToolButton*, bool> all[] = {
        {first, b.first},   {prior, b.prior},   {next, b.next},     {last, b.last},
        {newBtn, b.newBtn}, {edit, b.edit},     {View, b.view},     {del, b.del},
        {knyv, b.knyv},     {jfirst, b.jfirst}, {jprior, b.jprior}, {jnext, b.jnext},
        {jlast, b.jlast},   {Jnew, b.jnew},     {Jview, b.jview},   {Jdel, b.jdel},
        {Tfirst, b.tfirst}, {Tprior, b.tprior}, {Tnext, b.tnext},   {tlast, b.tlast},
        {Tnew, b.tnew},     {TEdit, b.tedit},   {tview, b.tview},   {tdel, b.tdel}};
    for (const auto& [button, on] : all)
        button->setEnabled(on);
    // Print and Back stay on in every state; printing without a head falls back to the current
    // condominium and year.
    print->setEnabled(true);
    Back->setEnabled(true);
}

void TFrmVB::itemsToTitle()
{
    // Works only for a title voucher with both lists open and at least one title; otherwise Vet
    // keeps its position.
    if (Vef->isEmpty() || Vef->value(QStringLiteral("JC")).toInt() != 1 || !Vet->isOpen()
        || !Vj->isOpen() || Vj->isEmpty())
        return;
    Vet->locate(QStringLiteral("JOGCIMID"), Vj->value(QStringLiteral("JOGCIMID")),
                Dataset::PartialKey);
}

void TFrmVB::AfS()
{
    if (!Vef->isOpen())
        return;
    // The head's key, in the order ID, THAZID, EV, selects both the titles and the items.
    const QVariantList key{Vef->value(QStringLiteral("ID")), Vef->value(QStringLiteral("THAZID")),
                           Vef->value(QStringLiteral("EV"))};
    // Vet is closed first, so a failing openItems leaves the item list closed instead of showing
    // the previous head's items.
    Vet->close();
    try {
        Vegyes::openTitles(*Vj, key);
        setColumns(Vj, {{"KOD", "Jogcímkód"}, {"NEV", "Jogcím megnevezés"}, {"FT", "Összeg"}});
    } catch (const DbError& e) {
        // The list stays closed.
        logDbError(e, this, "voucher lines");
    }
    // AktFkvTipus 1 gives the double-entry layout: the account column is headed Fkv. and a T/K
    // column is added; otherwise the column shows a Rovat and there is no T/K.
    const bool doubleEntry = AktFkvTipus == 1;
    try {
        Vegyes::openItems(*Vet, key, doubleEntry);
        QList<QPair<const char*, const char*>> cols{
            {"TETEL", "Tétel"},
            {"FKV", doubleEntry ? "Fkv." : "Rovat"},
            {"RNEV", doubleEntry ? "Fkv. név" : "Rovat név"},
            {"JNEV", "Jogcím"}};
        if (doubleEntry)
            cols.append(qMakePair("TKJEL", "T/K(+/-)"));
        cols.append(qMakePair("FT", "Összeg"));
        cols.append(qMakePair("MEGJ", "Szöveg"));
        setColumns(Vet, cols);
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmVB::AfS");
        Vet->close();
    }
    // A title voucher shows the title panel and hides the item bar; an ordinary voucher is the
    // reverse, while the item grid stays visible for both.
    const bool title = !Vef->isEmpty() && Vef->value(QStringLiteral("JC")).toInt() == 1;
    Jp->setVisible(title);
    Panel2->setVisible(!title);
    itemsToTitle();
    // The label follows the direction post will take for this head.
    knyv->setText(posted() ? QStringLiteral("Könyv.törlés") : QStringLiteral("Könyvel"));
    applyButtons();
}

void TFrmVB::AfSj()
{
    applyButtons();
    // Buttons come first, then the item grid follows the newly current title.
    itemsToTitle();
}

void TFrmVB::AfSt()
{
    applyButtons();
}

// --- heads ---

namespace
{

// An editor on the window's lists: new, the current row, or the current row read-only.
template <class E>
void runEditor(E& e, bool isNew, bool viewOnly)
{
    // ViewOnly must come after Fill so the filled fields are then made read-only.
    e.Fill(isNew);
    if (viewOnly)
        e.ViewOnly();
    e.exec();
}

} // namespace

void TFrmVB::openHead(bool isNew, bool viewOnly)
{
    // The editor shares the window's datasets, so its save re-reads the same Vef the grid shows.
    TFrmVBF e(this);
    e.Vef = Vef;
    e.Vet = Vet;
    runEditor(e, isNew, viewOnly);
}

void TFrmVB::openItem(bool isNew, bool viewOnly)
{
    TFrmVBT e(this);
    e.Vef = Vef;
    e.Vet = Vet;
    runEditor(e, isNew, viewOnly);
}

void TFrmVB::openTitle(bool isNew, bool viewOnly)
{
    TFrmVBJ e(this);
    e.Vef = Vef;
    e.Vet = Vet;
    e.Vj = Vj;
    runEditor(e, isNew, viewOnly);
}

void TFrmVB::newClick()
{
    // Each handler rechecks the button's state itself, and edits also recheck posted, rather than
    // relying on the button being disabled.
    if (newBtn->isEnabled())
        openHead(true, false);
}

void TFrmVB::editClick()
{
    if (edit->isEnabled() && !posted())
        openHead(false, false);
}

void TFrmVB::ViewClick()
{
    // Viewing needs only a current head, so it works on posted heads and locked years too.
    if (!Vef->isEmpty())
        openHead(false, true);
}

void TFrmVB::reReadHead(int id)
{
    BnkDialogs::reRead(this, Vef, QStringLiteral("ID"), id);
}

void TFrmVB::delClick()
{
    if (Vef->isEmpty() || posted() || !del->isEnabled())
        return;
    if (!Dialogs::yesNo(this, QStringLiteral("Biztosan törölni akarja a kijelölt bizonylatot?")))
        return;
    // The ID is taken before the delete because the row is gone afterwards.
    const int id = headId();
    tryDb(this, [&] {
        VbDesk::deleteHead(Vef->value(QStringLiteral("THAZID")).toInt(),
                           Vef->value(QStringLiteral("EV")).toInt(), id);
    });
    // The re-read runs whether or not the delete succeeded, since tryDb reports the error itself.
    // Vef is then moved to its first row and positioned by standOnFirstFrom from the deleted ID.
    BnkDialogs::reRead(this, Vef, QStringLiteral("ID"), QVariant());
    Vef->first();
    BnkDialogs::standOnFirstFrom(Vef, QStringLiteral("ID"), id);
}

void TFrmVB::knyvClick()
{
    if (Vef->isEmpty() || !knyv->isEnabled())
        return;
    // Read before the question so the message and the direction passed to post stay consistent.
    const bool was = posted();
    if (!Dialogs::yesNo(
            this, was ? QStringLiteral("Biztosan kiveszi a könyveltek közül a Vegyes bizonylatot?")
                      : QStringLiteral("Biztosan könyvelni akarja a Vegyes bizonylatot?")))
        return;
    const int id = headId();
    tryDb(this, [&] {
        // The condominium comes from the current context but the year from the head's own EV.
        VbDesk::post(AktThazId, Vef->value(QStringLiteral("EV")).toInt(), id, AktFkvTipus,
                     Vef->value(QStringLiteral("FKVBIZ")).toInt(), was);
    });
    reReadHead(id);
}

void TFrmVB::printClick()
{
    const bool any = !Vef->isEmpty();
    // Without a head, the current condominium, the current year and head number 0 are printed.
    RepVbiz::print(this, any ? Vef->value(QStringLiteral("THAZID")).toInt() : AktThazId,
                   any ? Vef->value(QStringLiteral("EV")).toInt() : AktEv, headId(), AktFkvTipus);
}

void TFrmVB::BackClick()
{
    close();
}

// --- titles ---

void TFrmVB::JnewClick()
{
    if (Jnew->isEnabled() && !posted())
        openTitle(true, false);
}

void TFrmVB::JviewClick()
{
    if (Vj->isOpen() && !Vj->isEmpty())
        openTitle(false, true);
}

void TFrmVB::JdelClick()
{
    // Deleting a title removes every item of the voucher under that title.
    if (!Vj->isOpen() || Vj->isEmpty() || posted() || !Jdel->isEnabled())
        return;
    if (!Dialogs::yesNo(this,
                        QStringLiteral("Biztosan törölni kívánja a jogcímhez tartozó tételeket?")))
        return;
    const int id = headId();
    const QVariant jogcim = Vj->value(QStringLiteral("JOGCIMID"));
    tryDb(this, [&] {
        VbDesk::deleteTitle(AktThazId, Vef->value(QStringLiteral("EV")).toInt(), id,
                            jogcim.toInt());
    });
    // The head is re-read by its ID, and Vj is then located on the deleted title's JOGCIMID.
    reReadHead(id);
    Vj->locate(QStringLiteral("JOGCIMID"), jogcim, Dataset::PartialKey);
}

// --- items ---

void TFrmVB::TnewClick()
{
    if (Tnew->isEnabled() && !posted())
        openItem(true, false);
}

void TFrmVB::TEditClick()
{
    if (TEdit->isEnabled() && !posted())
        openItem(false, false);
}

void TFrmVB::tviewClick()
{
    // Needs only a current item; the Space key path additionally requires tview to be enabled.
    if (Vet->isOpen() && !Vet->isEmpty())
        openItem(false, true);
}

void TFrmVB::tdelClick()
{
    if (!Vet->isOpen() || Vet->isEmpty() || posted() || !tdel->isEnabled())
        return;
    if (!Dialogs::askDelete(this))
        return;
    const int id = headId();
    // The line number is taken before the delete to position the list afterwards.
    const int tetel = Vet->value(QStringLiteral("TETEL")).toInt();
    tryDb(this, [&] {
        // The item's own THAZID, EV and ID select the row to delete.
        VbDesk::deleteItem(Vet->value(QStringLiteral("THAZID")).toInt(),
                           Vet->value(QStringLiteral("EV")).toInt(),
                           Vet->value(QStringLiteral("ID")).toInt());
    });
    reReadHead(id);
    // The re-read can leave Vet closed, so positioning is skipped in that case.
    if (Vet->isOpen()) {
        Vet->first();
        BnkDialogs::standOnFirstFrom(Vet, QStringLiteral("TETEL"), tetel);
    }
}
