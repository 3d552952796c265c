/*
 * Builds and drives an invoice window whose InvoiceKind supplies the captions, columns and
 * database calls. The constructor lays out a head grid over an item grid, each with its button
 * bar; the derived window must then call start() once its own buttons exist, which binds keys and
 * runs FormCreate for the first read. Each scroll of the head list reaches AfS, which reopens the
 * items of the current head and refreshes the buttons, while each item scroll only refreshes the
 * buttons. Button slots read the current head's flags through head() and pass dialogs to the
 * derived window's openHead and openItem. FormClose does its work at most once, from done() or the
 * destructor, whichever comes first.
 */
#include "documents/invoicewindow.h"

#include "core/aktctx.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/trydb.h"
#include "documents/invoicelists.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

// Copies the bar's eight buttons into the given fields by position, so the entries of to must
// follow the order first, prior, next, last, new, edit, view, delete.
void InvoiceWindow::unpack(const Bar& b, const std::array<QToolButton**, 8>& to)
{
    const std::array<QToolButton*, 8> from{b.first,  b.prior, b.next, b.last,
                                           b.newBtn, b.edit,  b.view, b.del};
    for (std::size_t i = 0; i < to.size(); ++i)
        *to[i] = from[i];
}

InvoiceWindow::InvoiceWindow(QWidget* parent, const InvoiceKind& kind)
    : DayListWindow(parent, kind.search[0], kind.search[1], kind.search[2]), m_kind(kind)
{
    m_f = InvoiceLists::heads(this, kind.outgoing);
    m_t = InvoiceLists::items(this, kind.outgoing);
    setWindowTitle(QString::fromUtf8(kind.title));
    auto* top = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    m_headPanel = new QWidget(split);
    m_upper = new QVBoxLayout(m_headPanel);
    Gridf = list(m_headPanel, mtCheck | mtMemo | mtSort | mtFind | mtFilter);
    m_upper->addWidget(Gridf);
    m_headRow = new QHBoxLayout;
    m_heads = listBar(m_headRow, m_headPanel, m_f);
    // The head bar's buttons land in the public fields that the slots and the key bindings use.
    unpack(m_heads, {&first, &prior, &next, &last, &newBtn, &edit, &view, &del});
    // Storno is added after the bar, so it stands last in the head row until the derived window
    // adds its own buttons.
    Storno = button(m_headRow, m_headPanel, "Stornó szla.");
    m_upper->addLayout(m_headRow);

    auto* group = new QGroupBox(QStringLiteral(" Számla tételei "), split);
    auto* gl = new QVBoxLayout(group);
    Gridt = list(group, mtCheck | mtMemo | mtSort | mtFind | mtFilter);
    gl->addWidget(Gridt);
    m_itemRow = new QHBoxLayout;
    // With itemBarMovesHeads the item bar is built on the head list, so its navigation buttons
    // step through heads rather than items.
    m_items = listBar(m_itemRow, group, kind.itemBarMovesHeads ? m_f : m_t);
    unpack(m_items, {&Tfirst, &Tprior, &Tnext, &tlast, &Tnew, &Tjav, &tview, &tdel});
    // searchBeforeStretch puts the search field left of the stretch, next to the item buttons;
    // otherwise it is pushed to the right edge.
    if (kind.searchBeforeStretch)
        addSearch(m_itemRow, group);
    m_itemRow->addStretch();
    if (!kind.searchBeforeStretch)
        addSearch(m_itemRow, group);
    gl->addLayout(m_itemRow);
    top->addWidget(split);
    Kereses->setFixedHeight(24);

    // One table connects each click to its slot; the navigation buttons get no slot here, and knyv
    // and back are connected in start() because the derived window creates them later.
    const std::pair<QToolButton*, void (InvoiceWindow::*)()> clicks[] = {
        {newBtn, &InvoiceWindow::newClick}, {edit, &InvoiceWindow::editClick},
        {view, &InvoiceWindow::viewClick},  {Storno, &InvoiceWindow::StornoClick},
        {del, &InvoiceWindow::delClick},    {Tnew, &InvoiceWindow::TnewClick},
        {Tjav, &InvoiceWindow::TjavClick},  {tview, &InvoiceWindow::tviewClick},
        {tdel, &InvoiceWindow::tdelClick}};
    for (const auto& [b, slot] : clicks)
        connect(b, &QToolButton::clicked, this, slot);
}

// Leaves heads and items untouched when dialogParent is null or is not an InvoiceWindow, so the
// caller's own lists stay in place.
void InvoiceWindow::listsFor(const QWidget* dialogParent, Dataset*& heads, Dataset*& items)
{
    if (const auto* w = qobject_cast<const InvoiceWindow*>(dialogParent)) {
        heads = w->heads();
        items = w->items();
    }
}

// FormClose checks m_closed, so calling it here after done() has already closed the window does
// nothing.
InvoiceWindow::~InvoiceWindow()
{
    FormClose();
}

void InvoiceWindow::start()
{
    // knyv and back belong to the derived window, which is why these connections wait for start()
    // and are not made in the constructor.
    connect(knyv, &QToolButton::clicked, this, &InvoiceWindow::knyvClick);
    connect(back, &QToolButton::clicked, this, &InvoiceWindow::backClick);
    // By the same positions as the item grid below, Enter, Insert, Delete and Esc in the head list
    // act through edit, new, delete and back.
    keys(Gridf, edit, newBtn, del, back);
    // Enter, Insert and Delete in the item list act on the items; Esc goes back to the heads.
    keys(Gridt, Tjav, Tnew, tdel, nullptr);
    // Esc in the item grid has no button, so focus returns to the head grid instead.
    connect(Gridt, &TMTDBGrid::closeRequested, this, [this] { Gridf->setFocus(); });
    addList(Gridf, view);
    // Only the incoming item list opens its item with Space.
    addList(Gridt, m_kind.itemBarMovesHeads ? nullptr : tview);
    for (TMTDBGrid* g : {Gridf, Gridt})
        connect(g, &QAbstractItemView::clicked, this, [this] { resetSearch(); });
    FormCreate();
}

void InvoiceWindow::FormCreate()
{
    resetSearch();
    // With AktFkvTipus 0 the posting button stays hidden, and FormActivate also leaves it alone
    // then, so it never reappears.
    if (AktFkvTipus == 0)
        knyv->setVisible(false);
    // UniqueConnection keeps a repeated FormCreate from connecting the same slot twice, which
    // would otherwise run AfS twice per scroll.
    connect(m_f, &Dataset::afterScroll, this, &InvoiceWindow::AfS, Qt::UniqueConnection);
    connect(m_t, &Dataset::afterScroll, this, &InvoiceWindow::updateButtons, Qt::UniqueConnection);
    Gridf->setDataset(m_f);
    Gridt->setDataset(m_t);
    tryDb(this, [&] {
        m_kind.openHeads(*m_f, AktThazId, AktEv);
        dm->OpenBizs(QString::fromLatin1(m_kind.bizsType));
    });
    // The posted column comes first only when AktFkvTipus is 1, then the shared columns, then the
    // kind's own; setColumns is applied only when the heads actually opened.
    QList<QPair<const char*, const char*>> cols;
    if (AktFkvTipus == 1)
        cols.append(qMakePair("KNYVLT", m_kind.postedCaption));
    cols.append(QList<QPair<const char*, const char*>>{{"BIZSZAM", m_kind.numberCaption},
                                                       {"SZAMLASZAM", "Számlaszám"},
                                                       {"PARTNER", "Partner"},
                                                       {"BRUTTOFT", "Bruttó Ft."},
                                                       {"AFAFT", "ÁFA Ft."},
                                                       {"NETTOFT", "Nettó Ft."},
                                                       {"SZLAKELT", "számla kelte"},
                                                       {"SZLATELJ", "teljesítve"},
                                                       {"FIZHAT", "Fiz.határidő"}});
    cols.append(m_kind.headColumns);
    if (m_f->isOpen())
        setColumns(m_f, cols);
    // Loads the items and button states for the head the list stands on, whether or not opening
    // emitted afterScroll.
    AfS();
}

void InvoiceWindow::FormActivate()
{
    // The posting button follows postRight each time the window is activated, so a change of
    // rights shows on the next activation.
    if (AktFkvTipus != 0)
        knyv->setVisible(dm->get_all_jog(m_kind.postRight));
    AfS();
}

void InvoiceWindow::FormClose()
{
    // Without a dm nothing is closed and m_closed stays false, so a later call can still do the
    // work.
    if (m_closed || !dm)
        return;
    m_closed = true;
    // Disconnecting first means scroll signals raised while the lists close no longer reach AfS or
    // updateButtons.
    disconnect(m_f, nullptr, this, nullptr);
    disconnect(m_t, nullptr, this, nullptr);
    releaseLists();
    m_t->close();
    m_f->close();
    closing();
    try {
        // OpenBizs without a type reopens the ranges without this kind's filter; a failure is only
        // logged, so it cannot stop the closing.
        dm->OpenBizs();
    } catch (const DbError& e) {
        // the ranges are read again by whoever needs them
        logDbError(e, this, "document number ranges");
    }
}

void InvoiceWindow::done(int r)
{
    FormClose();
    DayListWindow::done(r);
}

InvoiceHead InvoiceWindow::head() const
{
    InvoiceHead h;
    // On a closed or empty head list every flag stays false, so strict() is false as well.
    h.present = m_f->isOpen() && !m_f->isEmpty();
    if (!h.present)
        return h;
    // A flag counts as set when its field converts to any nonzero integer; a null field converts
    // to 0.
    auto flag = [this](const char* field) {
        return m_f->value(QString::fromLatin1(field)).toInt() != 0;
    };
    h.posted = flag("KONYVELT");
    // LEZART is read only for outgoing invoices; an incoming head never counts as closed.
    h.closed = m_kind.outgoing && flag("LEZART");
    h.storno = flag("STORNO");
    h.reversed = flag("STORNOZVA");
    return h;
}

void InvoiceWindow::AfS()
{
    // Scroll signals that arrive after closing or before the heads are open are ignored.
    if (m_closed || !m_f->isOpen())
        return;
    if (!m_f->isEmpty()) {
        try {
            // Items are selected by the current head's EV and BIZSZAM; an empty head list or a
            // failed read leaves the items closed, and updateButtons then sees no items.
            m_kind.openItems(*m_t, AktThazId, m_f->value(QStringLiteral("EV")).toInt(),
                             m_f->value(QStringLiteral("BIZSZAM")).toLongLong());
            setColumns(m_t, m_kind.itemColumns);
        } catch (const DbError& e) {
            logDbError(e, this, "items of an invoice");
            m_t->close();
        }
    } else {
        m_t->close();
    }
    updateButtons();
    // The posting button toggles: it unposts a posted head and posts any other, and its caption
    // says which it will do.
    knyv->setText(head().posted ? QStringLiteral("Könyv.törlés") : QStringLiteral("Könyvel"));
}

void InvoiceWindow::reRead(Dataset* ds)
{
    BnkDialogs::reRead(this, ds, QString(), QVariant());
}

void InvoiceWindow::failed(const DbError& e)
{
    // The heads are reread only when the failure left them closed; an open list keeps its
    // position.
    if (!m_f->isOpen())
        reRead(m_f);
    showDbError(this, e);
}

void InvoiceWindow::newClick()
{
    // The slot checks the button's enabled state itself, so any trigger is blocked while the
    // button is disabled.
    if (!newBtn->isEnabled())
        return;
    const Dataset* bizs = dm->Bizs;
    // Without an open, non-empty number range, newRefusal gets hasRange false with zero ids and
    // zero partners, and partnerCount is not queried.
    const bool hasRange = bizs->isOpen() && !bizs->isEmpty();
    QString refusal;
    try {
        refusal = m_kind.newRefusal(
            hasRange, hasRange ? bizs->value(QStringLiteral("CURRENTID")).toLongLong() : 0,
            hasRange ? bizs->value(QStringLiteral("LASTID")).toLongLong() : 0, AktEv,
            hasRange ? m_kind.partnerCount() : 0);
    } catch (const DbError& e) {
        logDbError(e, this, "partners of a new invoice");
        // A failed partner count becomes the refusal text, so the dialog does not open.
        refusal = e.userText();
    }
    if (!refusal.isEmpty()) {
        Dialogs::error(this, refusal);
        return;
    }
    openHead(true, false);
}

void InvoiceWindow::editClick()
{
    if (!edit->isEnabled())
        return;
    // A strict-accountability invoice only shows its head.
    openHead(false, m_kind.strictRefusal && head().strict());
}

void InvoiceWindow::viewClick()
{
    // Viewing needs only an existing head, not an enabled view button.
    if (head().present)
        openHead(false, true);
}

void InvoiceWindow::StornoClick()
{
    if (!Storno->isEnabled())
        return;
    // A kind without reversedStornoRefusal text opens the storno dialog even for a reversed head.
    if (m_kind.reversedStornoRefusal && head().reversed) {
        Dialogs::error(this, QString::fromUtf8(m_kind.reversedStornoRefusal));
        return;
    }
    // Storno opens a new head in edit mode 9.
    openHead(true, false, 9);
}

bool InvoiceWindow::mayDelete()
{
    // Kinds without strictRefusal skip this check, so their posted or closed heads can be deleted
    // after the question.
    if (m_kind.strictRefusal && head().strict()) {
        Dialogs::error(this, m_kind.strictRefusal());
        return false;
    }
    return Dialogs::askDelete(this);
}

void InvoiceWindow::delClick()
{
    if (m_f->isEmpty() || !del->isEnabled())
        return;
    if (!mayDelete())
        return;
    // The number is read before deleting because the reread moves the current row; afterwards the
    // list is placed on the first head from that number.
    const qint64 biz = m_f->value(QStringLiteral("BIZSZAM")).toLongLong();
    try {
        m_kind.deleteHead(m_f->value(QStringLiteral("THAZID")).toInt(),
                          m_f->value(QStringLiteral("EV")).toInt(), biz);
        reRead(m_f);
        reRead(dm->Bizs);
    } catch (const DbError& e) {
        failed(e);
    }
    // This runs after a failure too, so the cursor still returns near the head the user chose.
    BnkDialogs::standOnFirstFrom(m_f, QStringLiteral("BIZSZAM"), int(biz));
}

void InvoiceWindow::knyvClick()
{
    // The hidden check stops posting while the button is hidden, as it is with AktFkvTipus 0.
    if (m_f->isEmpty() || !knyv->isEnabled() || knyv->isHidden())
        return;
    const bool posted = head().posted;
    if (!Dialogs::yesNo(this, posted
                                  ? QStringLiteral("Biztosan kiveszi a könyveltek közül a számlát?")
                                  : QStringLiteral("Biztosan könyvelni akarja a számlát?")))
        return;
    QDate datum;
    // Only posting asks for a date; unposting passes none and datum stays null.
    if (!posted && !askPostingDate(datum))
        return;
    // All keys are read before the write, and the reread below uses ID to find the same head
    // again.
    const int id = m_f->value(QStringLiteral("ID")).toInt();
    const int fkvBiz = m_f->value(QStringLiteral("FKVBIZ")).toInt();
    const int ev = m_f->value(QStringLiteral("EV")).toInt();
    const qint64 biz = m_f->value(QStringLiteral("BIZSZAM")).toLongLong();
    try {
        if (posted)
            m_kind.unpost(fkvBiz, ev, biz, AktThazId, AktFkvTipus);
        else
            m_kind.post(fkvBiz, ev, biz, AktThazId, AktFkvTipus, datum);
    } catch (const DbError& e) {
        failed(e);
    }
    // Runs after success and after failure alike, landing on the same head by ID.
    BnkDialogs::reRead(this, m_f, QStringLiteral("ID"), id);
}

void InvoiceWindow::backClick()
{
    close();
}

void InvoiceWindow::TnewClick()
{
    if (Tnew->isEnabled())
        openItem(true, false);
}

void InvoiceWindow::TjavClick()
{
    // A posted strict-accountability invoice's item is only shown.
    if (Tjav->isEnabled())
        openItem(false, m_kind.strictRefusal && head().posted);
}

void InvoiceWindow::tviewClick()
{
    // Viewing needs only an open, non-empty item list, not an enabled view button.
    if (m_t->isOpen() && !m_t->isEmpty())
        openItem(false, true);
}

void InvoiceWindow::tdelClick()
{
    if (!m_t->isOpen() || m_t->isEmpty() || !tdel->isEnabled())
        return;
    if (!mayDelete())
        return;
    // TETEL and BIZSZAM are saved first: the heads are reread and positioned by BIZSZAM, AfS
    // reopens that head's items, and the item list returns to the first item from the saved TETEL.
    const int tetel = m_t->value(QStringLiteral("TETEL")).toInt();
    const qint64 biz = m_f->value(QStringLiteral("BIZSZAM")).toLongLong();
    tryDb(this, [&] {
        m_kind.deleteItem(m_t->value(QStringLiteral("ID")).toInt(),
                          m_f->value(QStringLiteral("THAZID")).toInt(),
                          m_f->value(QStringLiteral("EV")).toInt(), biz);
    });
    BnkDialogs::reRead(this, m_f, QStringLiteral("BIZSZAM"), biz);
    AfS();
    BnkDialogs::standOnFirstFrom(m_t, QStringLiteral("TETEL"), tetel);
    // Buttons are refreshed explicitly once the item cursor has been repositioned.
    updateButtons();
}
