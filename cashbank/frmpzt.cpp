#include "cashbank/frmpzt.h"

#include "cashbank/bnkdialogs.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/frmpztsum.h"
#include "cashbank/frmpzttet.h"
#include "cashbank/frmpztzar.h"
#include "cashbank/pztday.h"
#include "cashbank/pztdesk.h"
#include "core/aktctx.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "masterdata/lookuppickers.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

std::function<void(TFrmPzt&, bool)> TFrmPzt::VoucherPrint;
std::function<void(TFrmPzt&)> TFrmPzt::CashReport;

namespace
{

QString side(bool payment)
{
    return payment ? QStringLiteral("K") : QStringLiteral("T");
}

} // namespace

TFrmPzt::TFrmPzt(QWidget* parent)
    : DayListWindow(parent, "Betű/szám leütésével kereshetünk az adatbázisokban",
                    "Ezt keressük az adatbázisban",
                    "Betű/szam leütésével kereshetünk az adatbázisokban")
{
    setWindowTitle(QStringLiteral("Pénztár könyvelése"));
    PztSum = dm->PztSum;
    Pztbe = dm->Pztbe;
    Pztki = dm->Pztki;
    auto* top = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    auto* upper = new QWidget(split);
    auto* ul = new QVBoxLayout(upper);
    Gridf = list(upper, mtCheck | mtSort | mtFind | mtFilter);
    ul->addWidget(Gridf);
    auto* hb = new QHBoxLayout;
    m_days = listBar(hb, upper, PztSum);
    first = m_days.first;
    prior = m_days.prior;
    next = m_days.next;
    last = m_days.last;
    newBtn = m_days.newBtn;
    edit = m_days.edit;
    View = m_days.view;
    del = m_days.del;
    cls = button(hb, upper, "Lezár / felnyit");
    Jelentes = button(hb, upper, "Jelentés");
    knyv = button(hb, upper, "Könyvelés");
    Back = button(hb, upper, "Vissza");
    hb->addStretch();
    addSearch(hb, upper);
    ul->addLayout(hb);

    auto* lower = new QWidget(split);
    auto* ll = new QHBoxLayout(lower);
    for (bool payment : {false, true}) {
        auto* group = new QGroupBox(payment ? QStringLiteral(" Kiadási bizonylatok ")
                                            : QStringLiteral(" Bevételi bizonylatok "),
                                    lower);
        auto* gl = new QVBoxLayout(group);
        auto* g = list(group, mtCheck | mtSort | mtFind | mtFilter);
        gl->addWidget(g);
        auto* sums = new QHBoxLayout;
        sums->addWidget(new QLabel(
            payment ? QStringLiteral("Összes kiadás:") : QStringLiteral("Összes bevétel:"), group));
        auto* sum = new QLineEdit(group);
        sum->setReadOnly(true);
        sum->setFocusPolicy(Qt::NoFocus);
        sum->setAlignment(Qt::AlignRight);
        sums->addWidget(sum);
        sums->addStretch();
        gl->addLayout(sums);
        (payment ? Ki : Be) = makeBar(group, gl, items(payment), payment);
        (payment ? Gridki : Gridbe) = g;
        (payment ? sumterheles : sumjovairas) = sum;
        ll->addWidget(group);
    }
    top->addWidget(split);

    connect(newBtn, &QToolButton::clicked, this, &TFrmPzt::newClick);
    connect(edit, &QToolButton::clicked, this, &TFrmPzt::editClick);
    connect(View, &QToolButton::clicked, this, &TFrmPzt::ViewClick);
    connect(del, &QToolButton::clicked, this, &TFrmPzt::delClick);
    connect(cls, &QToolButton::clicked, this, &TFrmPzt::clsClick);
    connect(Jelentes, &QToolButton::clicked, this, &TFrmPzt::JelentesClick);
    connect(knyv, &QToolButton::clicked, this, &TFrmPzt::knyvClick);
    connect(Back, &QToolButton::clicked, this, &TFrmPzt::backClick);
    keys(Gridf, edit, newBtn, del, Back);
    keys(Gridbe, Be.edit, nullptr, nullptr, nullptr);
    keys(Gridki, Ki.edit, nullptr, nullptr, nullptr);
    addList(Gridf, View);
    addList(Gridbe, Be.view);
    addList(Gridki, Ki.view);
    FormCreate();
}

TFrmPzt::~TFrmPzt() = default;

TFrmPzt::VoucherBar TFrmPzt::makeBar(QWidget* parent, QVBoxLayout* into, Dataset* ds,
                                     bool payment)
{
    VoucherBar b;
    auto* tb = new QHBoxLayout;
    static_cast<Bar&>(b) = listBar(tb, parent, ds);
    b.print = button(tb, parent,
                     payment ? "Kiadási pénztárbizonylat" : "Bevételi pénztárbizonylat");
    tb->addStretch();
    into->addLayout(tb);
    // "Új" and "Töröl" only open their menus, on a press.
    b.newMenu = new QMenu(this);
    b.newVoucher = b.newMenu->addAction(QStringLiteral("Új pénztárbizonylat"));
    b.newItem = b.newMenu->addAction(QStringLiteral("Új tétel"));
    b.delMenu = new QMenu(this);
    b.delVoucher = b.delMenu->addAction(QStringLiteral("Pénztárbizonylat törlése"));
    b.delItem = b.delMenu->addAction(QStringLiteral("Tétel törlése"));
    for (auto [btn, menu] : {std::pair{b.newBtn, b.newMenu}, std::pair{b.del, b.delMenu}}) {
        btn->setMenu(menu);
        btn->setPopupMode(QToolButton::InstantPopup);
    }
    connect(b.newVoucher, &QAction::triggered, this, [this, payment] { NewVoucherClick(payment); });
    connect(b.newItem, &QAction::triggered, this, [this, payment] { NewItemClick(payment); });
    connect(b.delVoucher, &QAction::triggered, this,
            [this, payment] { DeleteVoucherClick(payment); });
    connect(b.delItem, &QAction::triggered, this, [this, payment] { DeleteItemClick(payment); });
    connect(b.edit, &QToolButton::clicked, this, [this, payment] { EditItemClick(payment); });
    connect(b.view, &QToolButton::clicked, this, [this, payment] { ViewItemClick(payment); });
    connect(b.print, &QToolButton::clicked, this, [this, payment] { PrintVoucherClick(payment); });
    return b;
}

void TFrmPzt::FormCreate()
{
    resetSearch();
    borrow(PztSum);
    borrow(Pztbe);
    borrow(Pztki);
    PztSum->setSql(QStringLiteral("Select * From PENZTARSUM Where Thazid = ? AND EV = ? "
                                  "ORDER BY BANKNAP,Banknaplo"),
                   {AktThazId, AktEv});
    connect(PztSum, &Dataset::afterScroll, this, &TFrmPzt::PztSumAfterScroll);
    connect(PztSum, &Dataset::afterOpen, this, &TFrmPzt::PztSumAfterScroll);
    for (Dataset* ds : {Pztbe, Pztki}) {
        connect(ds, &Dataset::afterScroll, this, &TFrmPzt::ApplyRules);
        connect(ds, &Dataset::afterOpen, this, &TFrmPzt::ApplyRules);
    }
    Gridf->setDataset(PztSum);
    Gridbe->setDataset(Pztbe);
    Gridki->setDataset(Pztki);
    tryDb(this, [&] { PztSum->open(); });
    setColumns(PztSum, {{"BANKNAP", "Dátum"},
                        {"BANKNAPLO", "Pzt.sz."},
                        {"BANKNEV", "Pénztár"},
                        {"NYITO", "Nyitó"},
                        {"TARTOZIK", "Bevétel"},
                        {"KOVETEL", "Kiadás"},
                        {"ZARO", "Záró"},
                        {"LEZART", "Zárt"},
                        {"KNYVLT", "Könyvelt"}});
    PztSumAfterScroll();
}

void TFrmPzt::FormActivate()
{
    // Once hidden, the button stays hidden.
    if (!LookupPickers::mayOpen(451))
        knyv->setVisible(false);
    PztSumAfterScroll();
}

void TFrmPzt::FormClose()
{
    giveBack();
}

void TFrmPzt::ShowDayTotals()
{
    PztDay::Totals t;
    try {
        if (!PztSum->isEmpty())
            t = PztDay::itemTotals(PztSum->value(QStringLiteral("ID")).toInt());
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmPzt::ShowDayTotals");
        t = {};
    }
    sumjovairas->setText(amount(t.bevetel));
    sumterheles->setText(amount(t.kiadas));
}

void TFrmPzt::PztSumAfterScroll()
{
    if (!PztSum->isOpen())
        return;
    ShowDayTotals();
    const int id = PztSum->isEmpty() ? 0 : PztSum->value(QStringLiteral("ID")).toInt();
    for (bool payment : {false, true}) {
        Dataset* ds = items(payment);
        try {
            ds->setSql(QStringLiteral("Select * from Pzt Where PztId = ? and TKjel = ? "
                                      "order by PBIZ, TETEL"),
                       {id, side(payment)});
            ds->open();
            setColumns(ds, {{"PBIZ", "Pénztárbizonylat"},
                            {"TETEL", "T."},
                            {"FT", payment ? "Kiadás" : "bevétel"},
                            {"KULSOBIZ", "Bizonylat"},
                            {"MEGJ", "Szöveg"},
                            {"RONT", "Rontott"},
                            {"JOGCIM", "Jogcím"}});
        } catch (const DbError& e) {
            // The list stays as it was.
            logDbError(e, this, "items of the cash day");
        }
    }
    ApplyRules();
}

void TFrmPzt::ApplyRules()
{
    if (!PztSum->isOpen())
        return;
    const ThazManagement m = ThazManagement::of(AktThazId);
    const BnkStatement::Context c{!m.ended, !AktEvLezart};
    const bool listed = !PztSum->isEmpty();
    const bool zart = PztSum->value(QStringLiteral("ZART")).toInt() == 1;
    const bool konyvelt = PztSum->value(QStringLiteral("KONYVELT")).toInt() == 1;
    const BnkStatement::HeadButtons h =
        BnkStatement::headButtons(c, PztSum->currentRow(), PztSum->rowCount(), zart, konyvelt);
    enable(m_days, h);
    Jelentes->setEnabled(h.view && bool(CashReport));
    cls->setEnabled(h.cls);
    knyv->setEnabled(h.knyv);
    for (bool payment : {false, true}) {
        Dataset* ds = items(payment);
        VoucherBar& b = bar(payment);
        const BnkStatement::ItemButtons i =
            BnkStatement::itemButtons(c, listed, zart, konyvelt, ds->currentRow(),
                                      ds->isOpen() ? ds->rowCount() : 0);
        enable(b, i);
        b.print->setEnabled(i.view && bool(VoucherPrint));
    }
}

// --- cash days ---

void TFrmPzt::openDay(bool isNew, bool viewOnly)
{
    TFrmPztSum w(this);
    w.PztSum = PztSum;
    w.Fill(isNew);
    if (viewOnly)
        BnkDialogs::viewOnly(w.p, w.OKbtn, w.Cancelbtn);
    w.exec();
}

bool TFrmPzt::dayOpenForChange() const
{
    return !PztSum->isEmpty() && PztSum->value(QStringLiteral("ZART")).toInt() != 1
        && PztSum->value(QStringLiteral("KONYVELT")).toInt() != 1;
}

void TFrmPzt::newClick()
{
    if (newBtn->isEnabled())
        openDay(true, false);
}

void TFrmPzt::editClick()
{
    if (edit->isEnabled() && dayOpenForChange())
        openDay(false, false);
}

void TFrmPzt::ViewClick()
{
    if (!PztSum->isEmpty())
        openDay(false, true);
}

void TFrmPzt::delClick()
{
    if (PztSum->isEmpty())
        return;
    const QString closed =
        PztDesk::dayDeletionRefusal(PztSum->value(QStringLiteral("ZART")).toInt() == 1);
    if (!closed.isEmpty()) {
        Dialogs::info(this, closed);
        return;
    }
    if (!Dialogs::askDelete(this))
        return;
    const int id = PztSum->value(QStringLiteral("ID")).toInt();
    const int naplo = PztSum->value(QStringLiteral("BANKNAPLO")).toInt();
    try {
        const QString withItems = PztDesk::dayDeletionRefusalAfterQuestion(PztDesk::dayHasItems(id));
        if (!withItems.isEmpty()) {
            Dialogs::info(this, withItems);
            return;
        }
        PztDesk::removeDay(id);
    } catch (const DbError& e) {
        showDbError(this, e);
    }
    BnkDialogs::reRead(this, PztSum, QStringLiteral("ID"), QVariant());
    BnkDialogs::standOnFirstFrom(PztSum, QStringLiteral("BANKNAPLO"), naplo);
}

void TFrmPzt::clsClick()
{
    if (PztSum->isEmpty() || PztSum->value(QStringLiteral("KONYVELT")).toInt() == 1)
        return;
    TFrmPztZar w(PztSum, this);
    const QString caption = PztSum->value(QStringLiteral("ZART")).toInt() == 1
                                ? QStringLiteral("Pénztári felnyitása")
                                : QStringLiteral("Pénztári nap Lezárása");
    w.setWindowTitle(caption);
    w.OKbtn->setText(caption);
    w.exec();
}

void TFrmPzt::JelentesClick()
{
    if (CashReport && !PztSum->isEmpty())
        CashReport(*this);
}

void TFrmPzt::knyvClick()
{
    if (PztSum->isEmpty())
        return;
    const bool posted = PztSum->value(QStringLiteral("KONYVELT")).toInt() == 1;
    if (!Dialogs::yesNo(
            this, posted ? QStringLiteral("Biztosan kiveszi a könyveltek közül a pénztári napot?")
                         : QStringLiteral("Biztosan könyvelni akarja a pénztári napot?")))
        return;
    if (PztSum->value(QStringLiteral("ZART")).toInt() != 1) {
        Dialogs::error(
            this, QStringLiteral("A művelet nem hajtható végre,\nA pénztári nap nincs lezárva!"));
        return;
    }
    const int id = PztSum->value(QStringLiteral("ID")).toInt();
    const int fkvBiz = PztSum->value(QStringLiteral("FKVBIZ")).toInt();
    tryDb(this, [&] {
        if (posted)
            PztDesk::unpost(fkvBiz, id, AktThazId, AktFkvTipus);
        else
            PztDesk::post(fkvBiz, id, AktThazId, AktFkvTipus);
    });
    BnkDialogs::reRead(this, PztSum, QStringLiteral("ID"), id);
}

void TFrmPzt::backClick()
{
    close();
}

// --- vouchers and items ---

void TFrmPzt::openItem(bool payment, bool isNew, bool newVoucher, bool viewOnly)
{
    TFrmPzttet t(this);
    t.PztSum = PztSum;
    t.Pztbe = Pztbe;
    t.Pztki = Pztki;
    t.IsPayment = payment;
    t.NewVoucher = newVoucher;
    t.setWindowTitle(PztSum->value(QStringLiteral("BANKNEV")).toString().trimmed()
                     + QStringLiteral(" - ")
                     + PztSum->value(QStringLiteral("BANKNAP")).toDate().toString(
                         QStringLiteral("yyyy.MM.dd")));
    t.Fill(isNew);
    if (!isNew && !viewOnly && items(payment)->value(QStringLiteral("STORNO")).toInt() == 1) {
        Dialogs::info(this, QStringLiteral("Stornó bizonylat, nem módosítható!"));
        viewOnly = true;
    }
    if (viewOnly)
        BnkDialogs::viewOnly(t.p, t.OKbtn, t.Cancelbtn);
    t.exec();
    ShowDayTotals();
}

void TFrmPzt::NewVoucherClick(bool payment)
{
    if (bar(payment).newBtn->isEnabled() && dayOpenForChange())
        openItem(payment, true, true, false);
}

void TFrmPzt::NewItemClick(bool payment)
{
    Dataset* ds = items(payment);
    if (!bar(payment).newBtn->isEnabled() || !dayOpenForChange() || ds->isEmpty())
        return;
    try {
        const QString refused = PztDesk::newItemRefusal(PztDesk::voucherItems(
            AktThazId, PztSum->value(QStringLiteral("ID")).toInt(),
            ds->value(QStringLiteral("PBIZ")).toInt(), side(payment), true));
        if (!refused.isEmpty()) {
            Dialogs::warning(this, refused);
            return;
        }
    } catch (const DbError& e) {
        showDbError(this, e);
        return;
    }
    openItem(payment, true, false, false);
}

void TFrmPzt::EditItemClick(bool payment)
{
    if (bar(payment).edit->isEnabled() && dayOpenForChange())
        openItem(payment, false, false, false);
}

void TFrmPzt::ViewItemClick(bool payment)
{
    if (!items(payment)->isEmpty())
        openItem(payment, false, false, true);
}

void TFrmPzt::DeleteVoucherClick(bool payment)
{
    deleteFromVoucher(payment, true);
}

void TFrmPzt::DeleteItemClick(bool payment)
{
    deleteFromVoucher(payment, false);
}

void TFrmPzt::deleteFromVoucher(bool payment, bool wholeVoucher)
{
    Dataset* ds = items(payment);
    if (!bar(payment).del->isEnabled() || !dayOpenForChange() || ds->isEmpty())
        return;
    if (ds->value(QStringLiteral("STORNO")).toInt() == 1) {
        Dialogs::info(this, QStringLiteral("Stornó bizonylat, nem törölhető!"));
        return;
    }
    const int dayId = PztSum->value(QStringLiteral("ID")).toInt();
    const int rowId = ds->value(QStringLiteral("ID")).toInt();
    Dataset* other = items(!payment);
    const QVariant otherId =
        other->isEmpty() ? QVariant() : other->value(QStringLiteral("ID"));
    try {
        const int n = PztDesk::voucherItems(AktThazId, dayId, ds->value(QStringLiteral("PBIZ")).toInt(),
                                            side(payment));
        const PztDesk::Deletion d =
            wholeVoucher ? PztDesk::voucherDeletion(n) : PztDesk::itemDeletion(n);
        if (!d.refusal.isEmpty()) {
            Dialogs::warning(this, d.refusal);
            return;
        }
        if (!Dialogs::yesNo(this, d.question))
            return;
        if (wholeVoucher)
            PztDesk::removeVoucher(rowId, AktEv, AktThazId);
        else
            PztDesk::removeItem(rowId, ds->value(QStringLiteral("TETEL")).toInt(), AktEv,
                                AktThazId);
    } catch (const DbError& e) {
        showDbError(this, e);
    }
    reReadAll(dayId, payment, rowId, otherId);
}

void TFrmPzt::reReadAll(int dayId, bool payment, const QVariant& rowId, const QVariant& otherId)
{
    BnkDialogs::reRead(this, PztSum, QStringLiteral("ID"), dayId);
    if (rowId.isValid())
        items(payment)->locate(QStringLiteral("ID"), rowId);
    if (otherId.isValid())
        items(!payment)->locate(QStringLiteral("ID"), otherId);
    ShowDayTotals();
    ApplyRules();
}

void TFrmPzt::PrintVoucherClick(bool payment)
{
    if (!VoucherPrint || !bar(payment).print->isEnabled())
        return;
    const QVariant rowId = items(payment)->value(QStringLiteral("ID"));
    const QVariant otherId =
        items(!payment)->isEmpty() ? QVariant() : items(!payment)->value(QStringLiteral("ID"));
    VoucherPrint(*this, payment);
    reReadAll(PztSum->value(QStringLiteral("ID")).toInt(), payment, rowId, otherId);
}
