/*
 * Drives the outgoing invoices window. The KiszlaWin functions decide which buttons may act, from
 * the management state, the year, the cursor position and the current head, and they run the
 * stored procedures behind deleting, closing, posting and unposting. kKind hands these functions
 * and the column captions to the shared InvoiceWindow, and TFrmKiszla adds closing, printing and
 * posting buttons to it. updateButtons feeds the head and item datasets into buttons() and applies
 * the result. ClsClick and printClick act on the current head, then re-read the list and stand on
 * the same document number again.
 */
#include "documents/frmkiszla.h"

#include "cashbank/bnkdialogs.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/postingcheck.h"
#include "core/session.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "documents/beszla.h"
#include "documents/frmkiszlafej.h"
#include "documents/frmkiszlatet.h"
#include "documents/kiszla.h"
#include "documents/rptkszl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace KiszlaWin
{

namespace
{

// Runs one stored procedure in its own Transaction. commit is reached only when callProc returns,
// so a DbError it throws skips the commit and reaches the caller.
void call(const QString& proc, const QVariantMap& in)
{
    Transaction tr;
    Session::conn().callProc(proc, in);
    tr.commit();
}

} // namespace

// Every flag except newBtn, storno and tview needs has: a head is present, there are rows, and the
// row is valid. newBtn and storno depend only on management and the open year, and tview only on
// item. Example: row 0 of count 3 gives first and prior false and next and last true. Row 2 of 3
// gives the reverse, and a single row (count 1) disables all four.
Buttons buttons(bool managed, bool openYear, int row, int count, const Head& h, bool item)
{
    Buttons b;
    const bool has = h.present && count > 0 && row >= 0;
    b.first = b.prior = has && row > 0;
    b.next = b.last = has && row < count - 1;
    b.newBtn = managed && openYear;
    b.edit = has && !h.posted && !h.closed && openYear;
    b.storno = managed && openYear;
    // A condominium no longer managed keeps its invoices as they are.
    b.del = has && !h.posted && !h.closed && !h.reversed && managed && openYear;
    b.view = has;
    // Item changes need an unposted head in a managed condominium and an open year. Adding and
    // deleting items also needs a head that is not closed and not part of a storno pair. Changing
    // an existing item (tjav) is still allowed on a closed head.
    const bool changeable = has && !h.posted && managed && openYear;
    b.tnew = changeable && !h.closed && !h.storno && !h.reversed;
    b.tjav = changeable && item;
    b.tdel = changeable && item && !h.closed && !h.storno && !h.reversed;
    b.tview = item;
    b.cls = has && !h.closed && openYear;
    // Printing needs a closed head. Posting also needs management to go on and the year to be
    // open.
    b.print = has && h.closed;
    b.knyv = has && h.closed && managed && openYear;
    return b;
}

// The checks run in order and the first failing one wins: no range, then a used-up range
// (currentId already at or past lastId, e.g. 50 of 50), then no buyers. An empty result lets the
// new invoice go ahead.
QString newRefusal(bool hasRange, qint64 currentId, qint64 lastId, int ev, int buyers)
{
    if (!hasRange)
        return QStringLiteral("Állítsa be a ") + QString::number(ev) +
               QStringLiteral(" Időszakra érvényes bizonylatszámokat!");
    if (currentId >= lastId)
        return QStringLiteral("Növelje meg a kimenő számla ") + QString::number(ev) +
               QStringLiteral(" Időszakra érvényes bizonylatszám határokat!");
    if (buyers <= 0)
        return QStringLiteral("Előbb vegyen fel vevőt! (Kódtárak/Partnerek menüpont)");
    return {};
}

// Counts the partners with Tipus above 0; newRefusal refuses a new invoice when this is 0 or less.
int buyerCount()
{
    return Session::conn()
        .scalar(QStringLiteral("Select count(*) From partnerek where Tipus > 0"))
        .toInt();
}

QString strictRefusal()
{
    return QStringLiteral("Nem törölhető!") + QLatin1Char('\n') +
           QStringLiteral("Szigorú számadású bizonylat!");
}

void deleteHead(int thazId, int ev, int bizszam)
{
    call(QStringLiteral("KISZLAF_DELETE"), {{QStringLiteral("THAZID"), thazId},
                                            {QStringLiteral("EV"), ev},
                                            {QStringLiteral("BIZSZAM"), bizszam}});
}

// KSZL_CLOSE receives the document number under the ID parameter, not under BIZSZAM as in
// KISZLAF_DELETE.
void closeInvoice(int thazId, int ev, int bizszam)
{
    call(QStringLiteral("KSZL_CLOSE"), {{QStringLiteral("THAZID"), thazId},
                                        {QStringLiteral("EV"), ev},
                                        {QStringLiteral("ID"), bizszam}});
}

// Posting goes through PostingCheck::runShares instead of call. fkvTip is passed both among the
// parameters and as a separate argument.
void post(int fkvBiz, int bizszam, int thazId, int ev, int fkvTip, const QDate& datum)
{
    PostingCheck::runShares(QStringLiteral("KISZLAFKV_UPD"),
                            {{QStringLiteral("FKVBIZ"), fkvBiz},
                             {QStringLiteral("ID"), bizszam},
                             {QStringLiteral("THAZID"), thazId},
                             {QStringLiteral("EV"), ev},
                             {QStringLiteral("FKVTIP"), fkvTip},
                             {QStringLiteral("DATUM"), datum}},
                            fkvTip);
}

void unpost(int fkvBiz, int bizszam, int thazId, int ev, int fkvTip)
{
    call(QStringLiteral("KISZLAFKV_DEL"), {{QStringLiteral("FKVBIZ"), fkvBiz},
                                           {QStringLiteral("ID"), bizszam},
                                           {QStringLiteral("THAZID"), thazId},
                                           {QStringLiteral("EV"), ev},
                                           {QStringLiteral("FKVTIP"), fkvTip}});
}

} // namespace KiszlaWin

namespace
{

// Configures the outgoing variant for InvoiceWindow: captions, refusal hooks and actions, with no
// hook for a reversed storno. The adapters narrow the window's qint64 document number to int and
// reorder the arguments. For example, .post receives (fkvBiz, ev, biz, thazId, ...) but calls
// KiszlaWin::post as (fkvBiz, bizszam, thazId, ev, ...).
const InvoiceKind kKind{
    .title = "Kimenő számlák",
    .search = {"Keresendő:", "Keresendő:", "Keresendő:"},
    .outgoing = true,
    .bizsType = "K",
    .postRight = 431,
    .postedCaption = "Könyvelt",
    .numberCaption = " Biz.szám",
    .headColumns = {{"LZRT", "Lezárt"},
                    {"PRN", "Pld."},
                    {"KD", "Könyv.dátuma"},
                    {"STRN", "Stornó"},
                    {"STRNVA", "Stornózva"}},
    .itemColumns = {{"TETEL", "Poz."},
                    {"SOR1", "Szöveg (ami kifér)"},
                    {"DB", "Mennyiség"},
                    {"AR", "Egységár"},
                    {"NETTOFT", "Nettó Ft."},
                    {"AFAKULCS", "Adó %"},
                    {"AFAFT", "ÁFA Ft."},
                    {"BRUTTOFT", "Bruttó Ft."}},
    .strictRefusal = &KiszlaWin::strictRefusal,
    .reversedStornoRefusal = nullptr,
    .itemBarMovesHeads = true,
    .searchBeforeStretch = true,
    .openHeads = &Kiszla::openHeads,
    .openItems = &Kiszla::openItems,
    .newRefusal = &KiszlaWin::newRefusal,
    .partnerCount = &KiszlaWin::buyerCount,
    .deleteHead = [](int thazId, int ev,
                     qint64 biz) { KiszlaWin::deleteHead(thazId, ev, int(biz)); },
    .deleteItem = [](int id, int thazId, int ev,
                     qint64 biz) { Kiszla::deleteItem(id, thazId, ev, int(biz)); },
    .post =
        [](int fkvBiz, int ev, qint64 biz, int thazId, int fkvTip, const QDate& datum) {
            KiszlaWin::post(fkvBiz, int(biz), thazId, ev, fkvTip, datum);
        },
    .unpost = [](int fkvBiz, int ev, qint64 biz, int thazId,
                 int fkvTip) { KiszlaWin::unpost(fkvBiz, int(biz), thazId, ev, fkvTip); },
};

} // namespace

// Puts the search hint and then Storno just before del, so the order reads hint, Storno, del. A
// second row holds the closing, printing, posting and back buttons. Only Cls and print are
// connected here. start() runs last, after Cls, print and knyv exist, because updateButtons
// dereferences them without null checks.
TFrmKiszla::TFrmKiszla(QWidget* parent) : InvoiceWindow(parent, kKind)
{
    LabelKeres = new QLabel(QStringLiteral("Betű/szám leütésével kereshetünk"), m_headPanel);
    LabelKeres->setEnabled(false);
    LabelKeres->setStyleSheet(QStringLiteral("font-weight: bold"));
    LabelKeres->setFixedHeight(24);
    m_headRow->insertWidget(m_headRow->indexOf(del), LabelKeres);
    m_headRow->removeWidget(Storno);
    m_headRow->insertWidget(m_headRow->indexOf(del), Storno);
    m_headRow->addStretch();
    auto* hb2 = new QHBoxLayout;
    Cls = button(hb2, m_headPanel, "Lezárás");
    print = button(hb2, m_headPanel, "Számla");
    knyv = button(hb2, m_headPanel, "Könyvel");
    back = button(hb2, m_headPanel, "Vissza");
    hb2->addStretch();
    m_upper->addLayout(hb2);
    connect(Cls, &QToolButton::clicked, this, &TFrmKiszla::ClsClick);
    connect(print, &QToolButton::clicked, this, &TFrmKiszla::printClick);
    start();
}

// A closed head dataset is passed as row -1 and count 0. This makes has false in buttons() and
// disables everything tied to a head.
void TFrmKiszla::updateButtons()
{
    const Dataset* f = heads();
    const Dataset* t = items();
    const KiszlaWin::Buttons b = KiszlaWin::buttons(
        !ThazManagement::of(AktThazId).ended, !AktEvLezart, f->isOpen() ? f->currentRow() : -1,
        f->isOpen() ? f->rowCount() : 0, head(), t->isOpen() && !t->isEmpty());
    enable(m_heads, b);
    Storno->setEnabled(b.storno);
    Cls->setEnabled(b.cls);
    print->setEnabled(b.print);
    knyv->setEnabled(b.knyv);
    // The item bar moves in the head list.
    const std::pair<QToolButton*, bool> items[] = {
        {Tfirst, b.first}, {Tprior, b.prior}, {Tnext, b.next},  {tlast, b.last},
        {Tnew, b.tnew},    {Tjav, b.tjav},    {tview, b.tview}, {tdel, b.tdel}};
    for (const auto& [button, on] : items)
        button->setEnabled(on);
}

void TFrmKiszla::openHead(bool isNew, bool viewOnly, int editMode)
{
    openHeadWith<TFrmKiszlaFEj>(isNew, viewOnly, editMode);
}

// Uses the head dialog only for its posting-date field. A dialog that is not accepted returns
// false and leaves datum untouched.
bool TFrmKiszla::askPostingDate(QDate& datum)
{
    TFrmKiszlaFEj w(this);
    if (askDate(w) != QDialog::Accepted)
        return false;
    datum = w.postingDate();
    return true;
}

// Does nothing on an empty list or when Cls is disabled, so a click cannot act after updateButtons
// has turned the button off. The number is saved first so the locate at the end can find the same
// invoice again. That locate runs even when the DbError branch was taken.
void TFrmKiszla::ClsClick()
{
    Dataset* f = heads();
    if (f->isEmpty() || !Cls->isEnabled())
        return;
    const int biz = f->value(QStringLiteral("BIZSZAM")).toInt();
    try {
        KiszlaWin::closeInvoice(f->value(QStringLiteral("THAZID")).toInt(),
                                f->value(QStringLiteral("EV")).toInt(), biz);
        reRead(f);
    } catch (const DbError& e) {
        failed(e);
    }
    f->locate(QStringLiteral("BIZSZAM"), biz);
}

// The list is re-read only when printInvoice returns true. A DbError is shown by tryDb and leaves
// counted false, so then only the locate runs.
void TFrmKiszla::printClick()
{
    Dataset* f = heads();
    if (f->isEmpty() || !print->isEnabled())
        return;
    const int thaz = f->value(QStringLiteral("THAZID")).toInt();
    const int ev = f->value(QStringLiteral("EV")).toInt();
    const int biz = f->value(QStringLiteral("BIZSZAM")).toInt();
    bool counted = false;
    tryDb(this, [&] { counted = KszlPrint::printInvoice(this, thaz, ev, biz); });
    if (counted)
        reRead(f);
    f->locate(QStringLiteral("BIZSZAM"), biz);
}

// Only a new item in single-entry books (AktFkvTipus 0) gets the narrowed title list, reopened and
// reloaded into JogcimId. Changed items keep the full list, and JogcimIdExit checks them instead.
void TFrmKiszla::openItem(bool isNew, bool viewOnly)
{
    TFrmKiszlatet w(this);
    if (isNew && AktFkvTipus == 0) {
        // Single-entry books offer only the titles an invoice item may have.
        tryDb(this, [&] {
            w.Jogcim->close();
            w.Jogcim->setSql(Beszla::singleEntryTitlesSql() + QStringLiteral(" order by jognev"));
            w.Jogcim->open();
        });
        w.JogcimId->reload();
    }
    run(w, isNew, viewOnly);
}
