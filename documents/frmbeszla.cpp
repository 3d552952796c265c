#include "documents/frmbeszla.h"

#include "cashbank/bnkdialogs.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/trydb.h"
#include "documents/beszla.h"
#include "documents/frmatutmegb.h"
#include "documents/frmbeszlafej.h"
#include "documents/frmbeszlatet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

QString headsSql()
{
    return QStringLiteral("Select * From BESZLAF_VIEW Where Thazid = %1 AND EV = %2 "
                          "ORDER BY BIZSZAM")
        .arg(AktThazId)
        .arg(AktEv);
}

// Opens a list, or re-reads it when it is open; errors are shown.
void reRead(QWidget* owner, Dataset* ds)
{
    BnkDialogs::reRead(owner, ds, QString(), QVariant());
}

} // namespace

TFrmBeszla::TFrmBeszla(QWidget* parent)
    : DayListWindow(parent, "Betű/szám leütésével kereshetünk", "Ezt keressük az adatbázisban",
                    "Betű/szam leütésével keresünk")
{
    setWindowTitle(QStringLiteral("Beérkezett számlák"));
    auto* top = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    auto* Panel1 = new QWidget(split);
    auto* ul = new QVBoxLayout(Panel1);
    Gridf = list(Panel1, mtCheck | mtMemo | mtSort | mtFind | mtFilter);
    ul->addWidget(Gridf);
    auto* hb = new QHBoxLayout;
    m_heads = listBar(hb, Panel1, dm->Beszlaf);
    first = m_heads.first;
    prior = m_heads.prior;
    next = m_heads.next;
    last = m_heads.last;
    newBtn = m_heads.newBtn;
    edit = m_heads.edit;
    View = m_heads.view;
    del = m_heads.del;
    Storno = button(hb, Panel1, "Stornó szla.");
    hb->removeWidget(Storno);
    hb->insertWidget(hb->indexOf(View), Storno);
    knyv = button(hb, Panel1, "Könyvelés");
    SpeedButton1 = button(hb, Panel1, "Átut.megb");
    back = button(hb, Panel1, "Vissza");
    hb->addStretch();
    ul->addLayout(hb);

    auto* group = new QGroupBox(QStringLiteral(" Számla tételei "), split);
    auto* gl = new QVBoxLayout(group);
    Gridt = list(group, mtCheck | mtMemo | mtSort | mtFind | mtFilter);
    gl->addWidget(Gridt);
    auto* tb = new QHBoxLayout;
    m_items = listBar(tb, group, dm->Beszlat);
    Tfirst = m_items.first;
    Tprior = m_items.prior;
    Tnext = m_items.next;
    tlast = m_items.last;
    Tnew = m_items.newBtn;
    Tjav = m_items.edit;
    tview = m_items.view;
    tdel = m_items.del;
    tb->addStretch();
    addSearch(tb, group);
    gl->addLayout(tb);
    top->addWidget(split);
    Kereses->setFixedHeight(24);

    connect(newBtn, &QToolButton::clicked, this, &TFrmBeszla::newClick);
    connect(edit, &QToolButton::clicked, this, &TFrmBeszla::editClick);
    connect(View, &QToolButton::clicked, this, &TFrmBeszla::ViewClick);
    connect(Storno, &QToolButton::clicked, this, &TFrmBeszla::StornoClick);
    connect(del, &QToolButton::clicked, this, &TFrmBeszla::delClick);
    connect(knyv, &QToolButton::clicked, this, &TFrmBeszla::knyvClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmBeszla::SpeedButton1Click);
    connect(back, &QToolButton::clicked, this, &TFrmBeszla::backClick);
    connect(Tnew, &QToolButton::clicked, this, &TFrmBeszla::TnewClick);
    connect(Tjav, &QToolButton::clicked, this, &TFrmBeszla::TjavClick);
    connect(tview, &QToolButton::clicked, this, &TFrmBeszla::tviewClick);
    connect(tdel, &QToolButton::clicked, this, &TFrmBeszla::tdelClick);
    keys(Gridf, edit, newBtn, del, back);
    keys(Gridt, Tjav, Tnew, tdel, nullptr);
    connect(Gridt, &TMTDBGrid::closeRequested, this, [this] { Gridf->setFocus(); });
    addList(Gridf, View);
    addList(Gridt, tview);
    for (TMTDBGrid* g : {Gridf, Gridt})
        connect(g, &QAbstractItemView::clicked, this, [this] { resetSearch(); });
    FormCreate();
}

TFrmBeszla::~TFrmBeszla()
{
    FormClose();
}

void TFrmBeszla::FormCreate()
{
    resetSearch();
    if (AktFkvTipus == 0)
        knyv->setVisible(false);
    Dataset* f = dm->Beszlaf;
    f->close();
    borrow(f);
    f->setSql(headsSql());
    connect(f, &Dataset::afterScroll, this, &TFrmBeszla::AfS);
    connect(dm->Beszlat, &Dataset::afterScroll, this, &TFrmBeszla::ItemButtons);
    Gridf->setDataset(f);
    Gridt->setDataset(dm->Beszlat);
    tryDb(this, [&] {
        f->open();
        dm->OpenBizs(QStringLiteral("S"));
    });
    QList<QPair<const char*, const char*>> cols;
    if (AktFkvTipus == 1)
        cols.append(qMakePair("KNYVLT", "Könyvelve"));
    cols.append(QList<QPair<const char*, const char*>>{{"BIZSZAM", " Bizonylatszám"},
                                                       {"SZAMLASZAM", "Számlaszám"},
                                                       {"PARTNER", "Partner"},
                                                       {"BRUTTOFT", "Bruttó Ft."},
                                                       {"AFAFT", "ÁFA Ft."},
                                                       {"NETTOFT", "Nettó Ft."},
                                                       {"SZLAKELT", "számla kelte"},
                                                       {"SZLATELJ", "teljesítve"},
                                                       {"FIZHAT", "Fiz.határidő"},
                                                       {"KDSTR", "Könyv.dátuma"},
                                                       {"STRN", "Stornó"},
                                                       {"STRNVA", "Stornózva"}});
    if (f->isOpen())
        setColumns(f, cols);
    AfS();
}

void TFrmBeszla::FormActivate()
{
    if (AktFkvTipus != 0)
        knyv->setVisible(dm->get_all_jog(421));
    AfS();
}

void TFrmBeszla::FormClose()
{
    if (m_closed || !dm)
        return;
    m_closed = true;
    disconnect(dm->Beszlat, nullptr, this, nullptr);
    giveBack();
    dm->Beszlat->close();
    dm->BeszlaHb->close();
    try {
        dm->OpenBizs();
    } catch (const DbError& e) {
        // the ranges are read again by whoever needs them
        logDbError(e, this, "document number ranges");
    }
}

void TFrmBeszla::done(int r)
{
    FormClose();
    DayListWindow::done(r);
}

bool TFrmBeszla::windowOpen() const
{
    return Beszla::isOpen(AktThazId, AktEvLezart);
}

bool TFrmBeszla::flag(const char* field) const
{
    return dm->Beszlaf->value(QString::fromLatin1(field)).toInt() == 1;
}

void TFrmBeszla::AfS()
{
    Dataset* f = dm->Beszlaf;
    if (m_closed || !f->isOpen())
        return;
    Dataset* t = dm->Beszlat;
    if (!f->isEmpty()) {
        try {
            t->close();
            t->setSql(
                QStringLiteral("Select * From Beszlat_View Where Ev = ? And Bizszam = ? "
                               "And ThazId = ? Order By Tetel"),
                {f->value(QStringLiteral("EV")), f->value(QStringLiteral("BIZSZAM")), AktThazId});
            t->open();
            setColumns(t, {{"TETEL", "Poz."},
                           {"JOGCIM", "jogcím"},
                           {"NETTOFT", "Nettó Ft."},
                           {"AFAKULCS", "Adó %"},
                           {"AFAFT", "ÁFA Ft."},
                           {"BRUTTOFT", "Bruttó Ft."},
                           {"MGJ", "Megjegyzés"}});
        } catch (const DbError& e) {
            logDbError(e, this, "TFrmBeszla::AfS");
            t->close();
        }
    } else {
        t->close();
    }
    const bool open = windowOpen();
    const bool posted = flag("KONYVELT");
    const Beszla::HeadButtons b = Beszla::headButtons(open, f->currentRow(), f->rowCount(), posted,
                                                      flag("STORNO"), flag("STORNOZVA"));
    enable(m_heads, b);
    Storno->setEnabled(b.storno);
    knyv->setEnabled(b.knyv);
    knyv->setText(posted ? QStringLiteral("Könyv.törlés") : QStringLiteral("Könyvel"));
    ItemButtons();
}

void TFrmBeszla::ItemButtons()
{
    const Dataset* f = dm->Beszlaf;
    const Dataset* t = dm->Beszlat;
    const bool head = f->isOpen() && !f->isEmpty();
    const Beszla::ItemButtons b =
        Beszla::itemButtons(windowOpen(), head, head && flag("KONYVELT"), head && flag("STORNO"),
                            head && flag("STORNOZVA"), t->isOpen() ? t->currentRow() : -1,
                            t->isOpen() ? t->rowCount() : 0);
    enable(m_items, b);
}

void TFrmBeszla::openHead(bool isNew, bool viewOnly, int editMode)
{
    TFrmBeszlaFEj w(this);
    w.EditMode = editMode;
    w.Fill(isNew);
    if (viewOnly)
        BnkDialogs::viewOnly(w.p, w.OKbtn, w.Cancelbtn);
    w.exec();
}

void TFrmBeszla::newClick()
{
    if (!newBtn->isEnabled())
        return;
    const Dataset* bizs = dm->Bizs;
    const bool hasRange = bizs->isOpen() && !bizs->isEmpty();
    QString refusal;
    try {
        refusal = Beszla::newHeadRefusal(
            hasRange, hasRange ? bizs->value(QStringLiteral("CURRENTID")).toLongLong() : 0,
            hasRange ? bizs->value(QStringLiteral("LASTID")).toLongLong() : 0, AktEv,
            hasRange ? Beszla::supplierCount() : 0);
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmBeszla::newClick");
        refusal = e.userText();
    }
    if (!refusal.isEmpty()) {
        Dialogs::error(this, refusal);
        return;
    }
    openHead(true, false);
}

void TFrmBeszla::editClick()
{
    if (edit->isEnabled())
        openHead(false, false);
}

void TFrmBeszla::ViewClick()
{
    if (!dm->Beszlaf->isEmpty())
        openHead(false, true);
}

void TFrmBeszla::StornoClick()
{
    if (!Storno->isEnabled())
        return;
    if (!dm->Beszlaf->isEmpty() && flag("STORNOZVA")) {
        Dialogs::error(this, QStringLiteral("Nem Stornózható!") + QLatin1Char('\n') +
                                 QStringLiteral("Stornózott számla!"));
        return;
    }
    openHead(true, false, 9);
}

void TFrmBeszla::delClick()
{
    Dataset* f = dm->Beszlaf;
    if (f->isEmpty() || !del->isEnabled())
        return;
    if (!Dialogs::askDelete(this))
        return;
    const qint64 biz = f->value(QStringLiteral("BIZSZAM")).toLongLong();
    try {
        Beszla::deleteHead(f->value(QStringLiteral("THAZID")).toInt(),
                           f->value(QStringLiteral("EV")).toInt(), biz);
        reRead(this, f);
        reRead(this, dm->Bizs);
    } catch (const DbError& e) {
        if (!f->isOpen())
            reRead(this, f);
        showDbError(this, e);
    }
    BnkDialogs::standOnFirstFrom(f, QStringLiteral("BIZSZAM"), int(biz));
}

void TFrmBeszla::knyvClick()
{
    Dataset* f = dm->Beszlaf;
    if (f->isEmpty() || !knyv->isEnabled() || knyv->isHidden())
        return;
    const bool posted = flag("KONYVELT");
    if (!Dialogs::yesNo(this, posted
                                  ? QStringLiteral("Biztosan kiveszi a könyveltek közül a számlát?")
                                  : QStringLiteral("Biztosan könyvelni akarja a számlát?")))
        return;
    QDate datum;
    if (!posted) {
        TFrmBeszlaFEj w(this);
        w.EditMode = 15;
        w.Fill(true);
        w.Bizdatum->setEnabled(true);
        w.Bizdatum->setFocusPolicy(Qt::StrongFocus);
        w.exec();
        if (w.CloseCode != 0)
            return;
        datum = w.Bizdatum->value();
    }
    const int id = f->value(QStringLiteral("ID")).toInt();
    const int fkvBiz = f->value(QStringLiteral("FKVBIZ")).toInt();
    const int ev = f->value(QStringLiteral("EV")).toInt();
    const qint64 biz = f->value(QStringLiteral("BIZSZAM")).toLongLong();
    try {
        if (posted)
            Beszla::unpost(fkvBiz, ev, biz, AktThazId, AktFkvTipus);
        else
            Beszla::post(fkvBiz, ev, biz, AktThazId, AktFkvTipus, datum);
    } catch (const DbError& e) {
        if (!f->isOpen())
            reRead(this, f);
        showDbError(this, e);
    }
    BnkDialogs::reRead(this, f, QStringLiteral("ID"), id);
}

void TFrmBeszla::SpeedButton1Click()
{
    if (dm->Beszlaf->isEmpty()) {
        Dialogs::info(this, QStringLiteral("Először rögzítsen egy számlát"));
        return;
    }
    const Dataset* f = dm->Beszlaf;
    QString account;
    tryDb(this,
          [&] { account = Beszla::partnerAccount(f->value(QStringLiteral("PARTNERID")).toInt()); });
    TfrmAtutMegb w(this);
    w.FillInvoice(f->value(QStringLiteral("PARTNER")).toString(), account,
                  f->value(QStringLiteral("BRUTTOFT")).toDouble(),
                  f->value(QStringLiteral("SZAMLASZAM")).toString());
    w.exec();
}

void TFrmBeszla::backClick()
{
    close();
}

void TFrmBeszla::openItem(bool isNew, bool viewOnly)
{
    TFrmBeszlatet w(this);
    w.Fill(isNew);
    if (isNew)
        w.Mgj->setText(dm->Beszlaf->value(QStringLiteral("MGJ")).toString());
    if (viewOnly)
        BnkDialogs::viewOnly(w.p, w.OKbtn, w.Cancelbtn);
    w.exec();
}

void TFrmBeszla::TnewClick()
{
    if (!Tnew->isEnabled())
        return;
    if (AktFkvTipus != 0) {
        openItem(true, false);
        return;
    }
    // Single-entry books offer only the titles an invoice may have, while the item is new.
    Dataset* jc = dm->Jogcim_view;
    const QString sql = jc->sql();
    const QVariantList params = jc->params();
    jc->close();
    jc->setSql(Beszla::singleEntryTitlesSql());
    struct Restore {
        Dataset* jc;
        QString sql;
        QVariantList params;
        ~Restore()
        {
            jc->close();
            jc->setSql(sql, params);
        }
    } restore{jc, sql, params};
    openItem(true, false);
}

void TFrmBeszla::TjavClick()
{
    if (Tjav->isEnabled())
        openItem(false, false);
}

void TFrmBeszla::tviewClick()
{
    if (dm->Beszlat->isOpen() && !dm->Beszlat->isEmpty())
        openItem(false, true);
}

void TFrmBeszla::tdelClick()
{
    Dataset* f = dm->Beszlaf;
    Dataset* t = dm->Beszlat;
    if (!t->isOpen() || t->isEmpty() || !tdel->isEnabled())
        return;
    if (!Dialogs::askDelete(this))
        return;
    const int tetel = t->value(QStringLiteral("TETEL")).toInt();
    const qint64 biz = f->value(QStringLiteral("BIZSZAM")).toLongLong();
    tryDb(this, [&] {
        Beszla::deleteItem(t->value(QStringLiteral("ID")).toInt(),
                           f->value(QStringLiteral("THAZID")).toInt(),
                           f->value(QStringLiteral("EV")).toInt(), biz);
    });
    BnkDialogs::reRead(this, f, QStringLiteral("BIZSZAM"), biz);
    AfS();
    BnkDialogs::standOnFirstFrom(t, QStringLiteral("TETEL"), tetel);
    ItemButtons();
}
