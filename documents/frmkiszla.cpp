#include "documents/frmkiszla.h"

#include "cashbank/bnkdialogs.h"
#include "cashbank/bnkstatement.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/mtdbgrid.h"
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

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace KiszlaWin
{

namespace
{

void call(const QString& proc, const QVariantMap& in)
{
    Transaction tr;
    Session::conn().callProc(proc, in);
    tr.commit();
}

} // namespace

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
    const bool changeable = has && !h.posted && managed && openYear;
    b.tnew = changeable && !h.closed && !h.storno && !h.reversed;
    b.tjav = changeable && item;
    b.tdel = changeable && item && !h.closed && !h.storno && !h.reversed;
    b.tview = item;
    b.cls = has && !h.closed && openYear;
    b.print = has && h.closed;
    b.knyv = has && h.closed && managed && openYear;
    return b;
}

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

void closeInvoice(int thazId, int ev, int bizszam)
{
    call(QStringLiteral("KSZL_CLOSE"), {{QStringLiteral("THAZID"), thazId},
                                        {QStringLiteral("EV"), ev},
                                        {QStringLiteral("ID"), bizszam}});
}

void post(int fkvBiz, int bizszam, int thazId, int ev, int fkvTip, const QDate& datum)
{
    PostingCheck::run(QStringLiteral("KISZLAFKV_UPD"),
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

void reRead(QWidget* owner, Dataset* ds)
{
    BnkDialogs::reRead(owner, ds, QString(), QVariant());
}

} // namespace

TFrmKiszla::TFrmKiszla(QWidget* parent)
    : DayListWindow(parent, "Keresendő:", "Keresendő:", "Keresendő:")
{
    setWindowTitle(QStringLiteral("Kimenő számlák"));
    auto* top = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    auto* Panel1 = new QWidget(split);
    auto* ul = new QVBoxLayout(Panel1);
    Gridf = list(Panel1, mtCheck | mtMemo | mtSort | mtFind | mtFilter);
    ul->addWidget(Gridf);
    auto* hb = new QHBoxLayout;
    m_heads = listBar(hb, Panel1, dm->Kiszlaf);
    first = m_heads.first;
    prior = m_heads.prior;
    next = m_heads.next;
    last = m_heads.last;
    newBtn = m_heads.newBtn;
    edit = m_heads.edit;
    view = m_heads.view;
    del = m_heads.del;
    LabelKeres = new QLabel(QStringLiteral("Betű/szám leütésével kereshetünk"), Panel1);
    LabelKeres->setEnabled(false);
    LabelKeres->setStyleSheet(QStringLiteral("font-weight: bold"));
    LabelKeres->setFixedHeight(24);
    hb->insertWidget(hb->indexOf(del), LabelKeres);
    Storno = button(hb, Panel1, "Stornó szla.");
    hb->removeWidget(Storno);
    hb->insertWidget(hb->indexOf(del), Storno);
    hb->addStretch();
    ul->addLayout(hb);
    auto* hb2 = new QHBoxLayout;
    Cls = button(hb2, Panel1, "Lezárás");
    print = button(hb2, Panel1, "Számla");
    knyv = button(hb2, Panel1, "Könyvel");
    back = button(hb2, Panel1, "Vissza");
    hb2->addStretch();
    ul->addLayout(hb2);

    auto* group = new QGroupBox(QStringLiteral(" Számla tételei "), split);
    auto* gl = new QVBoxLayout(group);
    Gridt = list(group, mtCheck | mtMemo | mtSort | mtFind | mtFilter);
    gl->addWidget(Gridt);
    auto* tb = new QHBoxLayout;
    m_items = listBar(tb, group, dm->Kiszlaf);
    Tfirst = m_items.first;
    Tprior = m_items.prior;
    Tnext = m_items.next;
    tlast = m_items.last;
    Tnew = m_items.newBtn;
    Tjav = m_items.edit;
    tview = m_items.view;
    tdel = m_items.del;
    addSearch(tb, group);
    tb->addStretch();
    gl->addLayout(tb);
    top->addWidget(split);
    Kereses->setFixedHeight(24);

    connect(newBtn, &QToolButton::clicked, this, &TFrmKiszla::newClick);
    connect(edit, &QToolButton::clicked, this, &TFrmKiszla::editClick);
    connect(view, &QToolButton::clicked, this, &TFrmKiszla::viewClick);
    connect(Storno, &QToolButton::clicked, this, &TFrmKiszla::StornoClick);
    connect(del, &QToolButton::clicked, this, &TFrmKiszla::delClick);
    connect(Cls, &QToolButton::clicked, this, &TFrmKiszla::ClsClick);
    connect(print, &QToolButton::clicked, this, &TFrmKiszla::printClick);
    connect(knyv, &QToolButton::clicked, this, &TFrmKiszla::knyvClick);
    connect(back, &QToolButton::clicked, this, &TFrmKiszla::backClick);
    connect(Tnew, &QToolButton::clicked, this, &TFrmKiszla::TnewClick);
    connect(Tjav, &QToolButton::clicked, this, &TFrmKiszla::TjavClick);
    connect(tview, &QToolButton::clicked, this, &TFrmKiszla::tviewClick);
    connect(tdel, &QToolButton::clicked, this, &TFrmKiszla::tdelClick);
    // Only the head list answers keys; the item list only searches.
    keys(Gridf, edit, newBtn, del, back);
    addList(Gridf, view);
    addList(Gridt, nullptr);
    for (TMTDBGrid* g : {Gridf, Gridt})
        connect(g, &QAbstractItemView::clicked, this, [this] { resetSearch(); });
    FormCreate();
}

TFrmKiszla::~TFrmKiszla()
{
    FormClose();
}

void TFrmKiszla::FormCreate()
{
    resetSearch();
    if (AktFkvTipus == 0)
        knyv->setVisible(false);
    Dataset* f = dm->Kiszlaf;
    f->close();
    borrow(f);
    f->setSql(QStringLiteral("Select * From KISZLAF_VIEW Where Thazid = ? AND EV = ? "
                             "ORDER BY BIZSZAM"),
              {AktThazId, AktEv});
    connect(f, &Dataset::afterScroll, this, &TFrmKiszla::AfS);
    connect(dm->Kiszlat, &Dataset::afterScroll, this, &TFrmKiszla::itemButtons);
    Gridf->setDataset(f);
    Gridt->setDataset(dm->Kiszlat);
    tryDb(this, [&] {
        f->open();
        dm->OpenBizs(QStringLiteral("K"));
    });
    QList<QPair<const char*, const char*>> cols;
    if (AktFkvTipus == 1)
        cols.append(qMakePair("KNYVLT", "Könyvelt"));
    cols.append(QList<QPair<const char*, const char*>>{{"BIZSZAM", " Biz.szám"},
                                                       {"SZAMLASZAM", "Számlaszám"},
                                                       {"PARTNER", "Partner"},
                                                       {"BRUTTOFT", "Bruttó Ft."},
                                                       {"AFAFT", "ÁFA Ft."},
                                                       {"NETTOFT", "Nettó Ft."},
                                                       {"SZLAKELT", "számla kelte"},
                                                       {"SZLATELJ", "teljesítve"},
                                                       {"FIZHAT", "Fiz.határidő"},
                                                       {"LZRT", "Lezárt"},
                                                       {"PRN", "Pld."},
                                                       {"KD", "Könyv.dátuma"},
                                                       {"STRN", "Stornó"},
                                                       {"STRNVA", "Stornózva"}});
    if (f->isOpen())
        setColumns(f, cols);
    AfS();
}

void TFrmKiszla::FormActivate()
{
    if (AktFkvTipus != 0)
        knyv->setVisible(dm->get_all_jog(431));
    AfS();
}

void TFrmKiszla::FormClose()
{
    if (m_closed || !dm)
        return;
    m_closed = true;
    disconnect(dm->Kiszlat, nullptr, this, nullptr);
    giveBack();
    dm->Kiszlat->close();
    dm->Kiszlahb->close();
    try {
        dm->OpenBizs();
    } catch (const DbError& e) {
        // the ranges are read again by whoever needs them
        logDbError(e, this, "document number ranges");
    }
}

void TFrmKiszla::done(int r)
{
    FormClose();
    DayListWindow::done(r);
}

KiszlaWin::Head TFrmKiszla::head() const
{
    const Dataset* f = dm->Kiszlaf;
    KiszlaWin::Head h;
    h.present = f->isOpen() && !f->isEmpty();
    if (!h.present)
        return h;
    auto flag = [f](const char* field) {
        return f->value(QString::fromLatin1(field)).toInt() != 0;
    };
    h.posted = flag("KONYVELT");
    h.closed = flag("LEZART");
    h.storno = flag("STORNO");
    h.reversed = flag("STORNOZVA");
    return h;
}

void TFrmKiszla::AfS()
{
    Dataset* f = dm->Kiszlaf;
    if (m_closed || !f->isOpen())
        return;
    Dataset* t = dm->Kiszlat;
    if (!f->isEmpty()) {
        try {
            t->close();
            t->setSql(QStringLiteral("Select * From Kiszlat_View Where Ev = ? And Bizszam = ? "
                                     "And ThazId = ? Order By Tetel"),
                      {f->value(QStringLiteral("EV")), f->value(QStringLiteral("BIZSZAM")),
                       AktThazId});
            t->open();
            setColumns(t, {{"TETEL", "Poz."},
                           {"SOR1", "Szöveg (ami kifér)"},
                           {"DB", "Mennyiség"},
                           {"AR", "Egységár"},
                           {"NETTOFT", "Nettó Ft."},
                           {"AFAKULCS", "Adó %"},
                           {"AFAFT", "ÁFA Ft."},
                           {"BRUTTOFT", "Bruttó Ft."}});
        } catch (const DbError& e) {
            logDbError(e, this, "TFrmKiszla::AfS");
            t->close();
        }
    } else {
        t->close();
    }
    itemButtons();
    knyv->setText(head().posted ? QStringLiteral("Könyv.törlés") : QStringLiteral("Könyvel"));
}

void TFrmKiszla::itemButtons()
{
    const Dataset* f = dm->Kiszlaf;
    const Dataset* t = dm->Kiszlat;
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
        {Tfirst, b.first}, {Tprior, b.prior}, {Tnext, b.next}, {tlast, b.last},
        {Tnew, b.tnew},    {Tjav, b.tjav},    {tview, b.tview}, {tdel, b.tdel}};
    for (const auto& [button, on] : items)
        button->setEnabled(on);
}

void TFrmKiszla::failed(const DbError& e)
{
    if (!dm->Kiszlaf->isOpen())
        reRead(this, dm->Kiszlaf);
    Dialogs::error(this, e.userText());
}

void TFrmKiszla::openHead(bool isNew, bool viewOnly, int editMode)
{
    TFrmKiszlaFEj w(this);
    w.EditMode = editMode;
    w.Fill(isNew);
    if (viewOnly)
        BnkDialogs::viewOnly(w.p, w.OKbtn, w.Cancelbtn);
    w.exec();
}

void TFrmKiszla::newClick()
{
    if (!newBtn->isEnabled())
        return;
    const Dataset* bizs = dm->Bizs;
    const bool hasRange = bizs->isOpen() && !bizs->isEmpty();
    QString refusal;
    try {
        refusal = KiszlaWin::newRefusal(
            hasRange, hasRange ? bizs->value(QStringLiteral("CURRENTID")).toLongLong() : 0,
            hasRange ? bizs->value(QStringLiteral("LASTID")).toLongLong() : 0, AktEv,
            hasRange ? KiszlaWin::buyerCount() : 0);
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmKiszla::newClick");
        refusal = e.userText();
    }
    if (!refusal.isEmpty()) {
        Dialogs::error(this, refusal);
        return;
    }
    openHead(true, false);
}

void TFrmKiszla::editClick()
{
    if (!edit->isEnabled())
        return;
    // A strict-accountability invoice only shows its head.
    openHead(false, head().strict());
}

void TFrmKiszla::viewClick()
{
    if (head().present)
        openHead(false, true);
}

void TFrmKiszla::StornoClick()
{
    if (Storno->isEnabled())
        openHead(true, false, 9);
}

void TFrmKiszla::delClick()
{
    Dataset* f = dm->Kiszlaf;
    if (f->isEmpty() || !del->isEnabled())
        return;
    if (head().strict()) {
        Dialogs::error(this, KiszlaWin::strictRefusal());
        return;
    }
    if (!Dialogs::askDelete(this))
        return;
    const int biz = f->value(QStringLiteral("BIZSZAM")).toInt();
    try {
        KiszlaWin::deleteHead(f->value(QStringLiteral("THAZID")).toInt(),
                              f->value(QStringLiteral("EV")).toInt(), biz);
        reRead(this, f);
        reRead(this, dm->Bizs);
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmKiszla::delClick");
        failed(e);
    }
    BnkDialogs::standOnFirstFrom(f, QStringLiteral("BIZSZAM"), biz);
}

void TFrmKiszla::ClsClick()
{
    Dataset* f = dm->Kiszlaf;
    if (f->isEmpty() || !Cls->isEnabled())
        return;
    const int biz = f->value(QStringLiteral("BIZSZAM")).toInt();
    try {
        KiszlaWin::closeInvoice(f->value(QStringLiteral("THAZID")).toInt(),
                                f->value(QStringLiteral("EV")).toInt(), biz);
        reRead(this, f);
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmKiszla::ClsClick");
        failed(e);
    }
    f->locate(QStringLiteral("BIZSZAM"), biz);
}

void TFrmKiszla::printClick()
{
    Dataset* f = dm->Kiszlaf;
    if (f->isEmpty() || !print->isEnabled())
        return;
    const int thaz = f->value(QStringLiteral("THAZID")).toInt();
    const int ev = f->value(QStringLiteral("EV")).toInt();
    const int biz = f->value(QStringLiteral("BIZSZAM")).toInt();
    bool counted = false;
    tryDb(this, [&] { counted = KszlPrint::printInvoice(this, thaz, ev, biz); });
    if (counted)
        reRead(this, f);
    f->locate(QStringLiteral("BIZSZAM"), biz);
}

void TFrmKiszla::knyvClick()
{
    Dataset* f = dm->Kiszlaf;
    if (f->isEmpty() || !knyv->isEnabled() || knyv->isHidden())
        return;
    const bool posted = head().posted;
    if (!Dialogs::yesNo(this, posted
                                  ? QStringLiteral("Biztosan kiveszi a könyveltek közül a számlát?")
                                  : QStringLiteral("Biztosan könyvelni akarja a számlát?")))
        return;
    QDate datum;
    if (!posted) {
        TFrmKiszlaFEj w(this);
        w.EditMode = 15;
        w.Fill(true);
        w.Bizdatum->setEnabled(true);
        w.Bizdatum->setFocusPolicy(Qt::StrongFocus);
        if (w.exec() != QDialog::Accepted)
            return;
        datum = w.postingDate();
    }
    const int id = f->value(QStringLiteral("ID")).toInt();
    const int fkvBiz = f->value(QStringLiteral("FKVBIZ")).toInt();
    const int ev = f->value(QStringLiteral("EV")).toInt();
    const int biz = f->value(QStringLiteral("BIZSZAM")).toInt();
    try {
        if (posted)
            KiszlaWin::unpost(fkvBiz, biz, AktThazId, ev, AktFkvTipus);
        else
            KiszlaWin::post(fkvBiz, biz, AktThazId, ev, AktFkvTipus, datum);
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmKiszla::knyvClick");
        failed(e);
    }
    BnkDialogs::reRead(this, f, QStringLiteral("ID"), id);
}

void TFrmKiszla::backClick()
{
    close();
}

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
    w.Fill(isNew);
    if (viewOnly)
        BnkDialogs::viewOnly(w.p, w.OKbtn, w.Cancelbtn);
    w.exec();
}

void TFrmKiszla::TnewClick()
{
    if (Tnew->isEnabled())
        openItem(true, false);
}

void TFrmKiszla::TjavClick()
{
    // A posted invoice's item is only shown.
    if (Tjav->isEnabled())
        openItem(false, head().posted);
}

void TFrmKiszla::tviewClick()
{
    if (dm->Kiszlat->isOpen() && !dm->Kiszlat->isEmpty())
        openItem(false, true);
}

void TFrmKiszla::tdelClick()
{
    Dataset* f = dm->Kiszlaf;
    Dataset* t = dm->Kiszlat;
    if (!t->isOpen() || t->isEmpty() || !tdel->isEnabled())
        return;
    if (head().strict()) {
        Dialogs::error(this, KiszlaWin::strictRefusal());
        return;
    }
    if (!Dialogs::askDelete(this))
        return;
    const int tetel = t->value(QStringLiteral("TETEL")).toInt();
    const int biz = f->value(QStringLiteral("BIZSZAM")).toInt();
    tryDb(this, [&] {
        Kiszla::deleteItem(t->value(QStringLiteral("ID")).toInt(),
                           f->value(QStringLiteral("THAZID")).toInt(),
                           f->value(QStringLiteral("EV")).toInt(), biz);
    });
    BnkDialogs::reRead(this, f, QStringLiteral("BIZSZAM"), biz);
    AfS();
    BnkDialogs::standOnFirstFrom(t, QStringLiteral("TETEL"), tetel);
    itemButtons();
}
