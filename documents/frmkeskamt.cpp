/*
 * Two dialogs for charging late-payment interest. TFrmKamIdo adds to the period dialog a charge
 * date, a payment deadline, a minimum amount and a legal title, gathers them into a
 * Keskamt::Charge, and on OK runs an accept callback; it closes only if that callback succeeds.
 * TFrmKeskamt lists the charged periods of the condominium, and every move in Tbl reloads Detail
 * with each owner's charge for that period and updates the delete button. Charging computes a
 * proposed start, opens TFrmKamIdo with that start fixed, and writes through chargePeriod.
 * Deletion removes the current period's charges after confirmation, and the lists and letters go
 * to KeskamLists with the owner current in Detail.
 */
#include "documents/frmkeskamt.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/exitchecks.h"
#include "core/controls/gridcolumns.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "documents/rptkeskam.h"
#include "platform/report/numberformat.h"

#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// The function-local static is shared by every TFrmKamIdo. While it is empty, execute() falls back
// to exec(), and it stays set until setExecHook replaces it.
std::function<int(TFrmKamIdo&)>& execHook()
{
    static std::function<int(TFrmKamIdo&)> f;
    return f;
}

QString dotted(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// Why no period is proposed when the next one would start today or later.
QString nothingToCharge(const QDate& start, const QDate& today)
{
    // start is the first day not yet charged. If start equals today, the text says the charges
    // reach yesterday and that the earliest day a charge can be made is tomorrow.
    return QStringLiteral("A késedelmi kamat %1-ig már terhelve van, ma (%2) nincs terhelhető "
                          "időszak.\nA következő időszak %3 napon kezdődik; a vége a kezdeténél "
                          "későbbi és legfeljebb a mai nap lehet, így legkorábban %4 napon "
                          "terhelhető.")
        .arg(dotted(start.addDays(-1)), dotted(today), dotted(start), dotted(start.addDays(1)));
}

} // namespace

// --- TFrmKamIdo ---

TFrmKamIdo::TFrmKamIdo(QWidget* parent)
    : PeriodDialog(parent, QStringLiteral("Időszak megadása"), Check::None, true),
      Td(new DateEdit(this)), Fh(new DateEdit(this)), Kt(new QSpinBox(this)),
      Jogcimid(new DbLookupCombo(this)), m_chargeFields(new QWidget(this))
{
    // With the close and help buttons gone, the dialog can only be left through its buttons and
    // keys.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const QDate today = WorkDate::today();
    // The period starts on 1 January of the working year, or of the current year when AktEv is not
    // positive.
    Datefrom->setDate(QDate(AktEv > 0 ? AktEv : today.year(), 1, 1));
    Dateto->setDate(today);
    // A charge needs its date and deadline: the date is proposed, the deadline asked for.
    Td->setValue(today);
    Fh->setValue(QDate());
    // The minimum may be any non-negative int and defaults to 100 Ft.
    Kt->setRange(0, 2147483647);
    Kt->setValue(100);

    auto* form = new QFormLayout(m_chargeFields);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Terhelés dátuma:"), Td);
    form->addRow(QStringLiteral("Fizetési határidő"), Fh);
    auto* minimum = new QHBoxLayout;
    minimum->addWidget(new QLabel(QStringLiteral("Csak a "), m_chargeFields));
    minimum->addWidget(Kt);
    minimum->addWidget(new QLabel(QStringLiteral("Ft feletti kamattartozásra"), m_chargeFields));
    minimum->addStretch();
    form->addRow(minimum);
    form->addRow(QStringLiteral("Előírás jogcíme:"), Jogcimid);
    extras()->addWidget(m_chargeFields);

    // Without the data module's title view the combo has no list, so charge() gives a null jid and
    // chargePeriod refuses it.
    if (dm && dm->Jogcim_view) {
        dm->Jogcim_view->open();
        dm->Jogcim_view->setSort(QStringLiteral("JOGNEV"));
        Jogcimid->setListSource(dm->Jogcim_view, QStringLiteral("ID"), QStringLiteral("JOGNEV"));
    }
    // The filter enforces a non-empty title when the focus leaves the combo.
    Jogcimid->installEventFilter(this);
    // The charge's fields come after the period, before the buttons, as they stand.
    const std::initializer_list<QWidget*> order{Dateto, Td, Fh, Kt, Jogcimid, OKbtn, Cancelbtn};
    // The loop stops one short of the end, linking each neighbouring pair: 6 links for 7 widgets.
    for (auto it = order.begin(); it + 1 != order.end(); ++it)
        QWidget::setTabOrder(*it, *(it + 1));
    new DialogKeys(this, Cancelbtn);
}

TFrmKamIdo::~TFrmKamIdo()
{
    // Undoes the constructor's sort and open on the shared title view.
    if (dm && dm->Jogcim_view) {
        dm->Jogcim_view->setSort({});
        dm->Jogcim_view->close();
    }
}

void TFrmKamIdo::showPeriodOnly()
{
    // m_periodOnly makes OKbtnClick skip every charge check and the callback.
    m_periodOnly = true;
    m_chargeFields->hide();
    adjustSize();
}

Keskamt::Charge TFrmKamIdo::charge() const
{
    Keskamt::Charge c;
    c.from = Datefrom->date();
    c.to = Dateto->date();
    c.datum = Td->value();
    c.fizhat = Fh->value();
    c.minimum = Kt->value();
    // An empty combo or key 0 both give a null jid, which chargePeriod tests with isNull().
    c.jid = Jogcimid->hasValue() && Jogcimid->keyValue().toInt() != 0 ? Jogcimid->keyValue()
                                                                      : QVariant();
    // The bookkeeping kind is read from the working context at the moment of the call.
    c.fkvTipus = AktFkvTipus;
    return c;
}

void TFrmKamIdo::OKbtnClick()
{
    if (!m_periodOnly) {
        if (Td->isEmpty()) {
            Dialogs::error(this, QStringLiteral("Kötelező a terhelés dátumának megadása"));
            Td->setFocus();
            return;
        }
        if (Fh->isEmpty()) {
            Dialogs::error(this, QStringLiteral("Kötelező a fizetési határidő megadása"));
            Fh->setFocus();
            return;
        }
        // A false from the callback returns early, so the dialog stays open with its input.
        // Without a callback, the base handling runs directly.
        if (m_onAccept && !m_onAccept(charge()))
            return;
    }
    PeriodDialog::OKbtnClick();
}

void TFrmKamIdo::setOnAccept(std::function<bool(const Keskamt::Charge&)> onAccept)
{
    m_onAccept = std::move(onAccept);
}

int TFrmKamIdo::execute()
{
    // When set, the hook runs instead of exec(), and its value is returned.
    if (execHook())
        return execHook()(*this);
    return exec();
}

void TFrmKamIdo::setExecHook(std::function<int(TFrmKamIdo&)> hook)
{
    execHook() = std::move(hook);
}

bool TFrmKamIdo::eventFilter(QObject* o, QEvent* e)
{
    // The check applies only while the combo is visible, so period-only mode never asks for a
    // title.
    if (o == Jogcimid && e->type() == QEvent::FocusOut && Jogcimid->isVisible()) {
        // Only when FieldExit::leaves counts this focus loss as leaving the field, given
        // Cancelbtn, is an empty or zero title refused and the focus pulled back.
        if (FieldExit::leaves(Jogcimid, static_cast<QFocusEvent*>(e), this, Cancelbtn) &&
            (!Jogcimid->hasValue() || Jogcimid->keyValue().toInt() == 0)) {
            Dialogs::error(this, QStringLiteral("Kötelező a jogcím megadása"));
            Jogcimid->setFocus();
            return false;
        }
    }
    return PeriodDialog::eventFilter(o, e);
}

// --- TFrmKeskamt ---

TFrmKeskamt::TFrmKeskamt(QWidget* parent)
    : QDialog(parent), Tbl(new Dataset(this)), Detail(new Dataset(this)), Grid(new TMTDBGrid(this)),
      KrtGrid(new TMTDBGrid(this)), m_thazId(AktThazId)
{
    setWindowTitle(QStringLiteral("Késedelmi kamat terhelés"));
    auto button = &NavBar::textButton;
    SpeedButton1 =
        button(this, QStringLiteral("SpeedButton1"), QStringLiteral("Késedelmi kamat terhelése"));
    del = button(this, QStringLiteral("del"), QStringLiteral("Terhelések törlése"));
    SpeedButton2 =
        button(this, QStringLiteral("SpeedButton2"), QStringLiteral("Késedelmi kamatlisták"));
    back = button(this, QStringLiteral("back"), QStringLiteral("Vissza"));
    Dprint = button(this, QStringLiteral("Dprint"), QStringLiteral("Késedelmi kamatlevelek"));

    auto* upper = new QHBoxLayout;
    nav = new NavBar(this, Tbl);
    upper->addWidget(nav);
    for (QToolButton* b : {SpeedButton1, del, SpeedButton2, back})
        upper->addWidget(b);
    upper->addStretch();
    auto* lower = new QHBoxLayout;
    krtNav = new NavBar(this, Detail);
    lower->addWidget(krtNav);
    lower->addWidget(Dprint);
    lower->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(upper);
    lay->addWidget(Grid, 1);
    lay->addLayout(lower);
    lay->addWidget(KrtGrid, 1);
    resize(820, 600);

    for (TMTDBGrid* g : {Grid, KrtGrid}) {
        g->setReadOnly(true);
        g->setRowSelect(true);
        // The grid takes Esc for itself: it leaves the window from there too.
        connect(g, &TMTDBGrid::closeRequested, this, &QDialog::reject);
    }
    Grid->setDataset(Tbl);
    KrtGrid->setDataset(Detail);

    Pm = new QMenu(this);
    Kamatterhelestetelesszamitasa =
        Pm->addAction(QStringLiteral("Kamatterhelés tételes kiszámítása"));
    Albintlistaitem = Pm->addAction(
        QStringLiteral("Adott lakónak adott intervallumban terhelt késedelmi kamatlista"));
    Sumlstitem = Pm->addAction(QStringLiteral("Megadott (aktuális) ház kamatlistája"));
    Pm2 = new QMenu(this);
    Level1 = Pm2->addAction(QStringLiteral("Kamatlevél utolsó kamatterhelésre"));
    LevelIdoszakos = Pm2->addAction(QStringLiteral("Kamatlevél időszakos kamatterhelésre"));

    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmKeskamt::SpeedButton1Click);
    connect(del, &QToolButton::clicked, this, &TFrmKeskamt::delClick);
    connect(back, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { KeskamLists::popup(Pm, SpeedButton2); });
    connect(Dprint, &QToolButton::clicked, this, [this] { KeskamLists::popup(Pm2, Dprint); });
    connect(Kamatterhelestetelesszamitasa, &QAction::triggered, this,
            [this] { KeskamLists::popup(Pm2, SpeedButton2); });
    connect(Albintlistaitem, &QAction::triggered, this, &TFrmKeskamt::Albintlista);
    connect(Sumlstitem, &QAction::triggered, this, &TFrmKeskamt::SumlstClick);
    connect(Level1, &QAction::triggered, this, &TFrmKeskamt::Level1Click);
    connect(LevelIdoszakos, &QAction::triggered, this, &TFrmKeskamt::LevelIdoszakosClick);
    connect(Tbl, &Dataset::afterScroll, this, &TFrmKeskamt::TblAfterScroll);
    connect(Tbl, &Dataset::afterOpen, this, &TFrmKeskamt::TblAfterScroll);
    connect(Detail, &Dataset::afterScroll, this, &TFrmKeskamt::followButtons);
    connect(Detail, &Dataset::afterOpen, this, &TFrmKeskamt::followButtons);

    // openPeriods also loads Detail for the first period and sets the delete button.
    openPeriods();
    Grid->setFocus();
}

TFrmKeskamt::~TFrmKeskamt() = default;

void TFrmKeskamt::openPeriods()
{
    tryDb(this, [&] {
        // The dataset is closed first because both its SQL and its parameters are replaced.
        Tbl->close();
        Tbl->setSql(Keskamt::periodsSql(), {m_thazId});
        Tbl->open();
        // Ordered by start, then end, so last() gives the period with the latest start, which is
        // where chargePeriod moves after a charge.
        Tbl->setSort(QStringLiteral("KLEVTOL, KLEVIG"));
        const QVector<GridColumn> cols = {
            {QStringLiteral("KLEVTOL"), QStringLiteral("Kamatelszámolás kezdete")},
            {QStringLiteral("KLEVIG"), QStringLiteral("Kamatelszámolás vége")},
            {QStringLiteral("KAMATFT"), QStringLiteral("Terhelt késedelmi kamat")},
            {QStringLiteral("DATUM"), QStringLiteral("Terhelés dátuma")},
            {QStringLiteral("FIZHAT"), QStringLiteral("Fizetési határidő")}};
        showColumns(Grid, Tbl, cols);
        Tbl->setDisplayFormat(QStringLiteral("KAMATFT"),
                              NumberFormat::forintMask(NumberFormat::Kind::WholeForint));
        widenColumnsToFit(Grid);
        Tbl->first();
    });
    // Called outside tryDb, so Detail and the buttons follow even when loading the periods failed.
    TblAfterScroll();
}

void TFrmKeskamt::TblAfterScroll()
{
    const bool any = Tbl->isOpen() && !Tbl->isEmpty();
    try {
        Detail->close();
        // With no period, Detail is keyed by the window's condominium and two null dates.
        Detail->setSql(Keskamt::detailSql(),
                       {any ? Tbl->value(QStringLiteral("THAZID")) : QVariant(m_thazId),
                        any ? Tbl->value(QStringLiteral("KLEVTOL")) : QVariant(QDate()),
                        any ? Tbl->value(QStringLiteral("KLEVIG")) : QVariant(QDate())});
        Detail->open();
        showColumns(KrtGrid, Detail,
                    {{QStringLiteral("LAKO"), QStringLiteral("Tulajdonos")},
                     {QStringLiteral("CIM"), QStringLiteral("Címe")},
                     {QStringLiteral("KAMATFT"), QStringLiteral("Kamat terhelés")}});
        Detail->setDisplayFormat(QStringLiteral("KAMATFT"),
                                 NumberFormat::forintMask(NumberFormat::Kind::WholeForint));
        widenColumnsToFit(KrtGrid);
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmKeskamt::TblAfterScroll");
        // The owners' list stays closed; the window goes on.
        Detail->close();
    }
    // Runs after the catch as well, so the delete button is right even when Detail failed.
    followButtons();
}

void TFrmKeskamt::followButtons()
{
    // Delete needs a current period; the state of Detail does not matter here.
    del->setEnabled(Tbl->isOpen() && !Tbl->isEmpty());
}

int TFrmKeskamt::currentAlb() const
{
    // 0 when no owner row is current, and the lists and letters then receive 0.
    return Detail->isOpen() && !Detail->isEmpty() ? Detail->value(QStringLiteral("ALBID")).toInt()
                                                  : 0;
}

int TFrmKeskamt::currentLako() const
{
    return Detail->isOpen() && !Detail->isEmpty() ? Detail->value(QStringLiteral("LAKOID")).toInt()
                                                  : 0;
}

void TFrmKeskamt::SpeedButton1Click()
{
    QDate start;
    if (!tryDb(this, [&] {
            // The proposal depends on the condominium and its management start. On a database
            // failure tryDb returns false and nothing opens.
            start = Keskamt::proposedStart(m_thazId, ThazManagement::of(m_thazId).start);
        }))
        return;
    // The end can be today at the latest and must be after the start: charged up to
    // yesterday or today, no period is left to propose.
    const QDate today = WorkDate::today();
    // For example, if start is yesterday, the dialog opens with yesterday to today; if start is
    // today or later, only the explanation is shown.
    if (start >= today) {
        Dialogs::info(this, nothingToCharge(start, today));
        return;
    }
    TFrmKamIdo dlg(this);
    dlg.Datefrom->setDate(start);
    // The start is fixed, so a new period always begins where the charges end.
    dlg.Datefrom->setEnabled(false);
    dlg.Dateto->setDate(today);
    // The callback captures dlg by reference, which is valid because dlg outlives execute().
    dlg.setOnAccept([&](const Keskamt::Charge& c) { return chargePeriod(&dlg, c); });
    dlg.execute();
}

bool TFrmKeskamt::chargePeriod(QWidget* dialog, const Keskamt::Charge& c)
{
    // A missing title is refused before anything is written.
    if (c.jid.isNull()) {
        Dialogs::info(dialog, Keskamt::refusal(m_thazId, c, Keskamt::Result::NoTitle));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString refused;
    try {
        const Keskamt::Result r = Keskamt::charge(m_thazId, c, WorkDate::today());
        // On success the periods are reloaded and the new charge is shown at the end of the list.
        // Any other result becomes a refusal text.
        if (r == Keskamt::Result::Charged) {
            openPeriods();
            Tbl->last();
        } else {
            refused = Keskamt::refusal(m_thazId, c, r);
        }
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        openPeriods();
        showDbError(dialog, e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    // An empty refusal means the charge was written, so true lets the dialog close.
    if (refused.isEmpty())
        return true;
    // Nothing was written: the dialog keeps the input and says why.
    Dialogs::error(dialog, refused);
    return false;
}

void TFrmKeskamt::delClick()
{
    if (!Tbl->isOpen() || Tbl->isEmpty())
        return;
    // The current period's dates serve both the question and the deletion.
    const QDate from = Tbl->value(QStringLiteral("KLEVTOL")).toDate();
    const QDate to = Tbl->value(QStringLiteral("KLEVIG")).toDate();
    if (!Dialogs::yesNo(this, QStringLiteral("Törli a(z) ") + dotted(from) + QStringLiteral(" - ") +
                                  dotted(to) +
                                  QStringLiteral(" időszak késedelmi kamat terheléseit?")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The condominium comes from the row's THAZID, not from m_thazId.
        Keskamt::deletePeriod(Tbl->value(QStringLiteral("THAZID")).toInt(), from, to);
        openPeriods();
        // The cursor is restored only after the reload. On failure, the catch restores it before
        // the message.
        QApplication::restoreOverrideCursor();
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        showDbError(this, e);
    }
}

void TFrmKeskamt::SumlstClick()
{
    // The house list needs only the condominium and the action's text without its '&' marker.
    KeskamLists::lastCharges(this, m_thazId, Sumlstitem->text().remove(QLatin1Char('&')));
}

void TFrmKeskamt::Albintlista()
{
    // The owner is whichever row is current in Detail, or 0s when there is none.
    KeskamLists::ownerInterval(this, m_thazId, currentAlb(), currentLako(),
                               Albintlistaitem->text().remove(QLatin1Char('&')));
}

void TFrmKeskamt::Level1Click()
{
    KeskamLists::lastChargeLetter(this, m_thazId, currentAlb(), currentLako(),
                                  Level1->text().remove(QLatin1Char('&')));
}

void TFrmKeskamt::LevelIdoszakosClick()
{
    KeskamLists::periodLetter(this, m_thazId, currentAlb(), currentLako(),
                              LevelIdoszakos->text().remove(QLatin1Char('&')));
}

void TFrmKeskamt::keyPressEvent(QKeyEvent* e)
{
    // Esc closes the window directly instead of reaching the base dialog's handling.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}
