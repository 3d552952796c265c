#include "cashbank/frmbnk.h"

#include "cashbank/bnkdialogs.h"
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/frmbnksum.h"
#include "cashbank/frmbnktet.h"
#include "cashbank/frmbnkzar.h"
#include "core/aktctx.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/utils.h"
#include "masterdata/lookuppickers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

} // namespace

TFrmBnk::TFrmBnk(QWidget* parent)
    : DayListWindow(parent, "Betű/szám leütésével keresünk", "Ezt keressük az adatbázisban",
                    "Betű/szam leütésével keresünk")
{
    setWindowTitle(QStringLiteral("Bank könyvelése"));
    BnkSum = dm->BnkSum;
    Bnk = dm->Bnk;
    auto* top = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    auto* upper = new QWidget(split);
    auto* ul = new QVBoxLayout(upper);
    Gridf = list(upper, mtCheck | mtSort);
    ul->addWidget(Gridf);
    auto* hb = new QHBoxLayout;
    m_heads = listBar(hb, upper, BnkSum);
    first = m_heads.first;
    prior = m_heads.prior;
    next = m_heads.next;
    last = m_heads.last;
    newBtn = m_heads.newBtn;
    edit = m_heads.edit;
    View = m_heads.view;
    del = m_heads.del;
    cls = button(hb, upper, "Lezár / felnyit");
    knyv = button(hb, upper, "Könyvelés");
    Back = button(hb, upper, "Vissza");
    hb->addStretch();
    ul->addLayout(hb);

    auto* group = new QGroupBox(QStringLiteral(" Kivonat tételei "), split);
    auto* gl = new QVBoxLayout(group);
    Gridt = list(group, mtCheck | mtSort | mtFind | mtFilter);
    gl->addWidget(Gridt);
    auto* sums = new QHBoxLayout;
    sums->addWidget(new QLabel(QStringLiteral("Tételek összege:"), group));
    sumjovairas = new QLineEdit(group);
    sumterheles = new QLineEdit(group);
    for (QLineEdit* e : {sumjovairas, sumterheles}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        sums->addWidget(e);
    }
    sums->addStretch();
    gl->addLayout(sums);
    auto* tb = new QHBoxLayout;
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
    top->addWidget(split);

    connect(newBtn, &QToolButton::clicked, this, &TFrmBnk::newClick);
    connect(edit, &QToolButton::clicked, this, &TFrmBnk::editClick);
    connect(View, &QToolButton::clicked, this, &TFrmBnk::ViewClick);
    connect(del, &QToolButton::clicked, this, &TFrmBnk::delClick);
    connect(cls, &QToolButton::clicked, this, &TFrmBnk::clsClick);
    connect(knyv, &QToolButton::clicked, this, &TFrmBnk::knyvClick);
    connect(Back, &QToolButton::clicked, this, &TFrmBnk::backClick);
    connect(Tnew, &QToolButton::clicked, this, &TFrmBnk::TnewClick);
    connect(TEdit, &QToolButton::clicked, this, &TFrmBnk::TEditClick);
    connect(tview, &QToolButton::clicked, this, &TFrmBnk::tviewClick);
    connect(tdel, &QToolButton::clicked, this, &TFrmBnk::tdelClick);

    keys(Gridf, edit, newBtn, del, Back);
    keys(Gridt, TEdit, Tnew, tdel, nullptr);
    connect(Gridt, &TMTDBGrid::closeRequested, this, [this] { Gridf->setFocus(); });
    addList(Gridf, View);
    addList(Gridt, tview);
    FormCreate();
}

TFrmBnk::~TFrmBnk() = default;

void TFrmBnk::FormCreate()
{
    resetSearch();
    borrow(BnkSum);
    borrow(Bnk);
    BnkSum->setSql(QStringLiteral("Select * From BANKSUM Where Thazid = ? AND EV = ? "
                                  "ORDER BY BANKNAP,Banknaplo"),
                   {AktThazId, AktEv});
    connect(BnkSum, &Dataset::afterScroll, this, &TFrmBnk::AfS);
    connect(BnkSum, &Dataset::afterOpen, this, &TFrmBnk::AfS);
    connect(Bnk, &Dataset::afterScroll, this, &TFrmBnk::AftScr);
    connect(Bnk, &Dataset::afterOpen, this, &TFrmBnk::AftScr);
    Gridf->setDataset(BnkSum);
    Gridt->setDataset(Bnk);
    tryDb(this, [&] { BnkSum->open(); });
    setColumns(BnkSum, {{"BANKNAP", "Dátum"},
                        {"BANKNAPLO", "Kivsz."},
                        {"NEV", "Bank"},
                        {"NYITO", "Nyitó"},
                        {"TARTOZIK", "Jóváírás"},
                        {"KOVETEL", "Terhelés"},
                        {"ZARO", "Záró"},
                        {"LEZART", "Lezárt"},
                        {"KNYVLT", "könyv."}});
    AfS();
}

void TFrmBnk::FormActivate()
{
    knyv->setVisible(LookupPickers::mayOpen(441));
}

void TFrmBnk::FormClose()
{
    giveBack();
}

bool TFrmBnk::headClosedOrPosted() const
{
    return BnkSum->value(QStringLiteral("ZART")).toInt() == 1
        || BnkSum->value(QStringLiteral("KONYVELT")).toInt() == 1;
}

void TFrmBnk::AfS()
{
    if (!BnkSum->isOpen())
        return;
    const ThazManagement m = ThazManagement::of(AktThazId);
    const BnkStatement::Context c{!m.ended, !AktEvLezart};
    const bool zart = BnkSum->value(QStringLiteral("ZART")).toInt() == 1;
    const bool konyvelt = BnkSum->value(QStringLiteral("KONYVELT")).toInt() == 1;
    const BnkStatement::HeadButtons b =
        BnkStatement::headButtons(c, BnkSum->currentRow(), BnkSum->rowCount(), zart, konyvelt);
    enable(m_heads, b);
    cls->setEnabled(b.cls);
    knyv->setEnabled(b.knyv);
    cls->setText(zart ? QStringLiteral("Felnyit") : QStringLiteral("Lezár"));
    knyv->setText(konyvelt ? QStringLiteral("Könyv.törlés") : QStringLiteral("Könyvel"));
    const int id = BnkSum->isEmpty() ? 0 : BnkSum->value(QStringLiteral("ID")).toInt();
    ShowItemTotals(id);
    try {
        Bnk->setSql(QStringLiteral("Select * from Bnk Where BnkId = ? order by tetel"), {id});
        Bnk->open();
        setColumns(Bnk, {{"TETEL", "T."},
                         {"ERTEKNAP", "Értéknap"},
                         {"JOVAIRAS", "Jóváírás"},
                         {"TERHELES", "Terhelés"},
                         {"MEGJ", "Közlemény"}});
    } catch (const DbError& e) {
        // The item list stays as it was.
        logDbError(e, this, "items of the bank statement");
    }
    AftScr();
}

void TFrmBnk::AftScr()
{
    const ThazManagement m = ThazManagement::of(AktThazId);
    const BnkStatement::Context c{!m.ended, !AktEvLezart};
    const BnkStatement::ItemButtons b = BnkStatement::itemButtons(
        c, !BnkSum->isEmpty(), BnkSum->value(QStringLiteral("ZART")).toInt() == 1,
        BnkSum->value(QStringLiteral("KONYVELT")).toInt() == 1, Bnk->currentRow(),
        Bnk->isOpen() ? Bnk->rowCount() : 0);
    enable(m_items, b);
}

void TFrmBnk::ShowItemTotals(int headId)
{
    BnkStatement::Totals t;
    try {
        if (headId > 0)
            t = BnkStatement::itemTotals(headId);
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmBnk::ShowItemTotals");
        t = {};
    }
    sumjovairas->setText(amount(t.jovairas));
    sumterheles->setText(amount(t.terheles));
}

void TFrmBnk::openHead(bool isNew, bool viewOnly)
{
    TFrmBnkSum w(this);
    w.BnkSum = BnkSum;
    w.Fill(isNew);
    if (viewOnly)
        BnkDialogs::viewOnly(w.p, w.OKbtn, w.Cancelbtn);
    w.exec();
}

void TFrmBnk::newClick()
{
    openHead(true, false);
}

void TFrmBnk::editClick()
{
    if (BnkSum->isEmpty() || headClosedOrPosted())
        return;
    openHead(false, false);
}

void TFrmBnk::ViewClick()
{
    if (!BnkSum->isEmpty())
        openHead(false, true);
}

void TFrmBnk::reReadHeads(int positionOn)
{
    BnkDialogs::reRead(this, BnkSum, QStringLiteral("ID"),
                       positionOn > 0 ? QVariant(positionOn) : QVariant());
}

void TFrmBnk::delClick()
{
    if (BnkSum->isEmpty() || headClosedOrPosted())
        return;
    if (!Dialogs::askDelete(this))
        return;
    const int id = BnkSum->value(QStringLiteral("ID")).toInt();
    tryDb(this, [&] { BnkStatement::remove(id); });
    reReadHeads(0);
    BnkDialogs::standOnFirstFrom(BnkSum, QStringLiteral("ID"), id);
}

void TFrmBnk::clsClick()
{
    if (BnkSum->isEmpty())
        return;
    if (BnkSum->value(QStringLiteral("KONYVELT")).toInt() != 0) {
        Dialogs::warning(
            this, QStringLiteral("A művelet nem hajtható végre,\nA bankbizonylat könyvelve van!"));
        return;
    }
    TFrmBnkZar w(BnkSum, this);
    const QString caption = BnkSum->value(QStringLiteral("ZART")).toInt() == 1
                                ? QStringLiteral("Banki nap felnyitása")
                                : QStringLiteral("Banki nap Lezárása");
    w.setWindowTitle(caption);
    w.OKbtn->setText(caption);
    w.exec();
}

void TFrmBnk::knyvClick()
{
    if (BnkSum->isEmpty())
        return;
    const bool posted = BnkSum->value(QStringLiteral("KONYVELT")).toInt() == 1;
    const bool closed = BnkSum->value(QStringLiteral("ZART")).toInt() == 1;
    if (!Dialogs::yesNo(
            this, posted ? QStringLiteral("Biztosan kiveszi a könyveltek közül a banki kivonatot?")
                         : QStringLiteral("Biztosan könyvelni akarja a banki kivonatot?")))
        return;
    if (!closed && !posted) {
        Dialogs::warning(
            this, QStringLiteral("A művelet nem hajtható végre,\nA bankbizonylat nincs lezárva!"));
        return;
    }
    const int id = BnkSum->value(QStringLiteral("ID")).toInt();
    const int fkvBiz = BnkSum->value(QStringLiteral("FKVBIZ")).toInt();
    tryDb(this, [&] {
        if (posted)
            BnkStatement::unpost(fkvBiz, id, AktThazId, AktFkvTipus);
        else
            BnkStatement::post(fkvBiz, id, AktThazId, AktFkvTipus);
    });
    reReadHeads(id);
}

void TFrmBnk::backClick()
{
    close();
}

void TFrmBnk::openItem(bool isNew, bool viewOnly)
{
    TFrmBnktet w(this);
    w.BnkSum = BnkSum;
    w.Bnk = Bnk;
    w.setWindowTitle(BnkSum->value(QStringLiteral("NEV")).toString().trimmed()
                     + QStringLiteral(" - ")
                     + BnkSum->value(QStringLiteral("BANKNAP")).toDate().toString(
                         QStringLiteral("yyyy.MM.dd")));
    w.Fill(isNew);
    if (viewOnly)
        BnkDialogs::viewOnly(w.p, w.OKbtn, w.Cancelbtn);
    w.exec();
    ShowItemTotals(BnkSum->value(QStringLiteral("ID")).toInt());
}

void TFrmBnk::TnewClick()
{
    if (BnkSum->isEmpty() || headClosedOrPosted())
        return;
    openItem(true, false);
}

void TFrmBnk::TEditClick()
{
    if (Bnk->isEmpty() || headClosedOrPosted())
        return;
    openItem(false, false);
}

void TFrmBnk::tviewClick()
{
    if (!Bnk->isEmpty())
        openItem(false, true);
}

void TFrmBnk::tdelClick()
{
    if (Bnk->isEmpty() || headClosedOrPosted())
        return;
    if (!Dialogs::askDelete(this))
        return;
    const int tetel = Bnk->value(QStringLiteral("TETEL")).toInt();
    tryDb(this, [&] { BnkItem::remove(Bnk->value(QStringLiteral("ID")).toInt()); });
    BnkDialogs::reRead(this, Bnk, QStringLiteral("ID"), QVariant());
    BnkDialogs::standOnFirstFrom(Bnk, QStringLiteral("TETEL"), tetel);
    ShowItemTotals(BnkSum->value(QStringLiteral("ID")).toInt());
    AftScr();
}
