/*
 * Runs the cash-desk posting window: the shared day window's upper list of cash days, and below it
 * the receipt and payment lists of the current day's voucher items, each with its own button bar.
 * Moving on the day list reopens both item lists through PztSumAfterScroll, and ApplyRules then
 * enables the buttons from the day's and each item's state. Days are edited in TFrmPztSum, items
 * in TFrmPzttet and closing in TFrmPztZar. Deletions re-read the day list and stand again on the
 * rows they stood on. Printing and the report are hooks set from outside.
 */
#include "cashbank/frmpzt.h"

#include "cashbank/bnkstatement.h"
#include "cashbank/frmpztsum.h"
#include "cashbank/frmpzttet.h"
#include "cashbank/frmpztzar.h"
#include "cashbank/pztday.h"
#include "cashbank/pztdesk.h"
#include "cashbank/pztitem.h"
#include "core/aktctx.h"
#include "core/controls/dialogparts.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/saveretry.h"
#include "core/trydb.h"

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

// Empty by default; while it is unset the voucher print buttons stay disabled and
// PrintVoucherClick does nothing.
std::function<void(TFrmPzt&, bool)> TFrmPzt::VoucherPrint;
// Likewise, the report button is enabled only while this hook is set.
std::function<void(TFrmPzt&)> TFrmPzt::CashReport;

namespace
{

// The item side code passed to PztDesk's voucher queries: payments are K and receipts T.
QString side(bool payment)
{
    return payment ? QStringLiteral("K") : QStringLiteral("T");
}

const CashBankDayWindow::Kind kCash{
    .title = "Pénztár könyvelése",
    .searchIdle = "Betű/szám leütésével kereshetünk az adatbázisokban",
    .searchActive = "Ezt keressük az adatbázisban",
    .searchEnded = "Betű/szam leütésével kereshetünk az adatbázisokban",
    .headGridOptions = mtCheck | mtSort | mtFind | mtFilter,
    .searchInHeads = true,
    .reportButton = "Jelentés",
    .headList = &PztDay::dayList,
    .openHeads = &PztDay::openDays,
    .headColumns = {{"BANKNAP", "Dátum"},
                    {"BANKNAPLO", "Pzt.sz."},
                    {"BANKNEV", "Pénztár"},
                    {"NYITO", "Nyitó"},
                    {"TARTOZIK", "Bevétel"},
                    {"KOVETEL", "Kiadás"},
                    {"ZARO", "Záró"},
                    {"LEZART", "Zárt"},
                    {"KNYVLT", "Könyvelt"}},
    .deskField = "BANKNEV",
    .postRight = 451,
    .buttonTextsFollowState = false,
    .postQuestion = "Biztosan könyvelni akarja a pénztári napot?",
    .unpostQuestion = "Biztosan kiveszi a könyveltek közül a pénztári napot?",
    .notClosed = "A művelet nem hajtható végre,\nA pénztári nap nincs lezárva!",
    .notClosedIsError = true,
    .postedNoClose = nullptr,
    .closeCaption = "Pénztári nap Lezárása",
    .reopenCaption = "Pénztári felnyitása",
    .cash = true,
};

} // namespace

TFrmPzt::TFrmPzt(QWidget* parent)
    : CashBankDayWindow(parent, kCash), PztSum(heads()), Pztbe(PztItem::sideList(this)),
      Pztki(PztItem::sideList(this))
{
    auto* lower = new QWidget(splitter());
    auto* ll = new QHBoxLayout(lower);
    // The receipt group is built first, so it sits left of the payment group.
    for (bool payment : {false, true}) {
        auto* group = new QGroupBox(payment ? QStringLiteral(" Kiadási bizonylatok ")
                                            : QStringLiteral(" Bevételi bizonylatok "),
                                    lower);
        auto* gl = new QVBoxLayout(group);
        auto* g = list(group, mtCheck | mtSort | mtFind | mtFilter);
        gl->addWidget(g);
        auto* sums = new QHBoxLayout;
        QLineEdit* sum = addTotal(sums, group, payment ? "Összes kiadás:" : "Összes bevétel:");
        sums->addStretch();
        gl->addLayout(sums);
        (payment ? Ki : Be) = makeBar(group, gl, items(payment), payment);
        (payment ? Gridki : Gridbe) = g;
        (payment ? sumterheles : sumjovairas) = sum;
        ll->addWidget(group);
    }

    connect(newBtn, &QToolButton::clicked, this, &TFrmPzt::newClick);
    connect(edit, &QToolButton::clicked, this, &TFrmPzt::editClick);
    connect(View, &QToolButton::clicked, this, &TFrmPzt::ViewClick);
    connect(del, &QToolButton::clicked, this, &TFrmPzt::delClick);
    connect(Jelentes, &QToolButton::clicked, this, &TFrmPzt::JelentesClick);
    // Insert and Delete open the menus of "Új" and "Töröl"; Esc goes back to the days.
    for (auto [g, b] : {std::pair{Gridbe, &Be}, std::pair{Gridki, &Ki}}) {
        keys(g, b->edit, b->newBtn, b->del, nullptr);
        connect(g, &TMTDBGrid::closeRequested, this, [this] { Gridf->setFocus(); });
    }
    addList(Gridbe, Be.view);
    addList(Gridki, Ki.view);
    FormCreate();
}

TFrmPzt::~TFrmPzt() = default;

TFrmPzt::VoucherBar TFrmPzt::makeBar(QWidget* parent, QVBoxLayout* into, Dataset* ds, bool payment)
{
    VoucherBar b;
    auto* tb = new QHBoxLayout;
    // listBar supplies the shared list buttons, and the print button is added after them on the
    // same row.
    static_cast<Bar&>(b) = listBar(tb, parent, ds);
    b.print =
        button(tb, parent, payment ? "Kiadási pénztárbizonylat" : "Bevételi pénztárbizonylat");
    tb->addStretch();
    into->addLayout(tb);
    // "Új" and "Töröl" only open their menus, on a press.
    b.newMenu = new QMenu(this);
    b.newVoucher = b.newMenu->addAction(QStringLiteral("Új pénztárbizonylat"));
    b.newItem = b.newMenu->addAction(QStringLiteral("Új tétel"));
    b.delMenu = new QMenu(this);
    b.delVoucher = b.delMenu->addAction(QStringLiteral("Pénztárbizonylat törlése"));
    b.delItem = b.delMenu->addAction(QStringLiteral("Tétel törlése"));
    // InstantPopup makes a press open the menu directly, so these buttons start no action of their
    // own; each menu action carries the side it was built for.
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
    // Both item lists recheck the button rules after each scroll and each open, so the buttons
    // follow the row a list stands on.
    for (Dataset* ds : {Pztbe, Pztki}) {
        connect(ds, &Dataset::afterScroll, this, &TFrmPzt::ApplyRules);
        connect(ds, &Dataset::afterOpen, this, &TFrmPzt::ApplyRules);
    }
    Gridbe->setDataset(Pztbe);
    Gridki->setDataset(Pztki);
    // The day list is opened last, after both grids have their datasets.
    openHeadList();
}

void TFrmPzt::activated()
{
    FormActivate();
    // Coming back to the window reloads the item lists for the day it stands on.
    PztSumAfterScroll();
}

std::pair<double, double> TFrmPzt::totals(int headId)
{
    const PztDay::Totals t = PztDay::itemTotals(headId);
    // The pair is (receipts, payments); for example, 5000 in and 2000 out give {5000, 2000}.
    return {t.bevetel, t.kiadas};
}

void TFrmPzt::PztSumAfterScroll()
{
    // Nothing is loaded until the day list is open.
    if (!PztSum->isOpen())
        return;
    ShowDayTotals();
    const int id = headId();
    for (bool payment : {false, true}) {
        Dataset* ds = items(payment);
        // Each side loads separately: a failure on one side leaves that list as it was, and the
        // other side still loads.
        try {
            PztItem::openSide(*ds, id, payment);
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
    // The rules run once after both lists are loaded, even if one side failed.
    ApplyRules();
}

void TFrmPzt::ApplyRules()
{
    if (!PztSum->isOpen())
        return;
    const BnkStatement::HeadButtons h = applyHeadRules();
    // The report needs both a viewable day and the CashReport hook.
    Jelentes->setEnabled(h.view && bool(CashReport));
    for (bool payment : {false, true}) {
        VoucherBar& b = bar(payment);
        // A voucher can be printed only when its side's item rules allow viewing and the
        // VoucherPrint hook is set.
        b.print->setEnabled(applyItemRules(b, items(payment)).view && bool(VoucherPrint));
    }
}

// --- cash days ---

void TFrmPzt::openDay(bool isNew, bool viewOnly)
{
    TFrmPztSum w(this);
    w.PztSum = PztSum;
    showFilled(w, isNew, viewOnly);
}

void TFrmPzt::openClosing(const QString& caption)
{
    TFrmPztZar w(PztSum, this);
    showClosing(w, caption);
}

void TFrmPzt::post(bool takeOff, int fkvBiz, int id)
{
    if (takeOff)
        PztDesk::unpost(fkvBiz, id, AktThazId, AktFkvTipus);
    else
        PztDesk::post(fkvBiz, id, AktThazId, AktFkvTipus);
}

bool TFrmPzt::dayOpenForChange() const
{
    // A change needs a day to stand on that is neither closed nor posted.
    return !PztSum->isEmpty() && !headClosedOrPosted();
}

void TFrmPzt::newClick()
{
    if (newBtn->isEnabled())
        openDay(true, false);
}

void TFrmPzt::editClick()
{
    // headStillOpen is asked only after the other checks pass, through short-circuit evaluation.
    if (edit->isEnabled() && dayOpenForChange() && headStillOpen())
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
    // The closed-state refusal comes before the delete question, so a closed day is refused
    // without asking.
    const QString closed =
        PztDesk::dayDeletionRefusal(PztSum->value(QStringLiteral("ZART")).toInt() == 1);
    if (!closed.isEmpty()) {
        Dialogs::info(this, closed);
        return;
    }
    if (!Dialogs::askDelete(this))
        return;
    // The ID and the day's number are saved before the deletion so the list can be positioned
    // again afterwards.
    const int id = PztSum->value(QStringLiteral("ID")).toInt();
    const int naplo = PztSum->value(QStringLiteral("BANKNAPLO")).toInt();
    try {
        // The items are checked only after the user confirms, and a day that has items is refused
        // at that point.
        const QString withItems =
            PztDesk::dayDeletionRefusalAfterQuestion(PztDesk::dayHasItems(id));
        if (!withItems.isEmpty()) {
            Dialogs::info(this, withItems);
            return;
        }
        retrySave([&] { PztDesk::removeDay(id); });
    } catch (const DbError& e) {
        showDbError(this, e);
    }
    // Reached after a deletion or a database error. The deleted ID no longer exists, so the list
    // is re-read with no row to stand on, and standOnFirstFrom then positions it by the deleted
    // day's BANKNAPLO value.
    DialogParts::reRead(this, PztSum, QStringLiteral("ID"), QVariant());
    DialogParts::standOnFirstFrom(PztSum, QStringLiteral("BANKNAPLO"), naplo);
}

void TFrmPzt::JelentesClick()
{
    if (CashReport && !PztSum->isEmpty())
        CashReport(*this);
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
    t.setWindowTitle(itemCaption());
    t.Fill(isNew);
    // Edit on a storno voucher, one whose STORNO is 1, falls back to view-only after a notice.
    if (!isNew && !viewOnly && items(payment)->value(QStringLiteral("STORNO")).toInt() == 1) {
        Dialogs::info(this, QStringLiteral("Stornó bizonylat, nem módosítható!"));
        viewOnly = true;
    }
    if (viewOnly)
        DialogParts::viewOnly(t.p, t.OKbtn, t.Cancelbtn);
    t.exec();
    // The day totals are refreshed after the dialog closes, whatever it did.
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
    // A new item needs a voucher row to join, so the side's list must not be empty.
    if (!bar(payment).newBtn->isEnabled() || !dayOpenForChange() || ds->isEmpty())
        return;
    try {
        // The voucher's item count on this side decides whether another item may be added; a
        // database error also stops the addition.
        const QString refused = PztDesk::newItemRefusal(
            PztDesk::voucherItems(AktThazId, PztSum->value(QStringLiteral("ID")).toInt(),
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
    // A storno voucher can be deleted neither whole nor item by item.
    if (ds->value(QStringLiteral("STORNO")).toInt() == 1) {
        Dialogs::info(this, QStringLiteral("Stornó bizonylat, nem törölhető!"));
        return;
    }
    const int dayId = PztSum->value(QStringLiteral("ID")).toInt();
    const int rowId = ds->value(QStringLiteral("ID")).toInt();
    Dataset* other = items(!payment);
    // Both sides' current IDs are taken before the deletion so reReadAll can stand on them again;
    // an empty other side gives an invalid ID, which reReadAll skips.
    const QVariant otherId = other->isEmpty() ? QVariant() : other->value(QStringLiteral("ID"));
    try {
        const int n = PztDesk::voucherItems(
            AktThazId, dayId, ds->value(QStringLiteral("PBIZ")).toInt(), side(payment));
        // The voucher's item count picks the refusal or the question, and whole-voucher and
        // single-item deletion follow separate rules in PztDesk.
        const PztDesk::Deletion d =
            wholeVoucher ? PztDesk::voucherDeletion(n) : PztDesk::itemDeletion(n);
        if (!d.refusal.isEmpty()) {
            Dialogs::warning(this, d.refusal);
            return;
        }
        if (!Dialogs::yesNo(this, d.question))
            return;
        // The item number is read before the removal because removeItem needs it.
        const int tetel = ds->value(QStringLiteral("TETEL")).toInt();
        retrySave([&] {
            if (wholeVoucher)
                PztDesk::removeVoucher(rowId, AktEv, AktThazId);
            else
                PztDesk::removeItem(rowId, tetel, AktEv, AktThazId);
        });
    } catch (const DbError& e) {
        showDbError(this, e);
    }
    // Reached after a deletion or a database error, but not after a refusal or a No answer, which
    // return earlier.
    reReadAll(dayId, payment, rowId, otherId);
}

void TFrmPzt::reReadAll(int dayId, bool payment, const QVariant& rowId, const QVariant& otherId)
{
    // The day list is re-read and stood on first, and each item list is then moved to its old row
    // where that ID is valid.
    DialogParts::reRead(this, PztSum, QStringLiteral("ID"), dayId);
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
    // The current rows of both sides are remembered so reReadAll can restore them after the print
    // hook returns.
    const QVariant rowId = items(payment)->value(QStringLiteral("ID"));
    const QVariant otherId =
        items(!payment)->isEmpty() ? QVariant() : items(!payment)->value(QStringLiteral("ID"));
    VoucherPrint(*this, payment);
    reReadAll(PztSum->value(QStringLiteral("ID")).toInt(), payment, rowId, otherId);
}
