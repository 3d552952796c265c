/*
 * The main window of the program. The top panel switches the current condominium: the new button
 * enables the lookup combo and disables the top menus until a choice is made or the combo is left.
 * The radio buttons order the list by name or by code, and the checkbox swaps between managed and
 * closed condominiums. The menu bar is built from CommandTable, and the year menu is built from
 * the YEARS table. The window keeps the shared current state (AktThazId, AktEv, AktEvLezart,
 * AktLksz, AktFkvTipus) in step with dm->Tbl's current row. Construction picks the calendar year
 * and the first condominium; the single first activation opens the first-house window when no
 * condominium exists, and quits when none exists even after that. WheelToArrows, installed on the
 * whole application, turns mouse wheel turns into arrow keys.
 */
#include "core/frmmain.h"

#include "core/aboutbox.h"
#include "core/aktctx.h"
#include "core/applog.h"
#include "core/commands.h"
#include "core/controls/fieldguard.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmkapcs.h"
#include "core/frmkerekites.h"
#include "core/frmsend.h"
#include "core/jog.h"
#include "core/rights/frmdolgval.h"
#include "core/rights/frmszerepjog.h"
#include "core/session.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/workdate.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace
{

// A function-local static holds the callback; it stays empty until setFirstHouseWindow stores one.
std::function<void(QWidget*)>& firstHouseWindow()
{
    static std::function<void(QWidget*)> f;
    return f;
}

// The design size, also the smallest the window may be.
constexpr QSize kDesignSize(700, 400);

const QString kNoClosedHouse = QStringLiteral("Önnek még nincsen egyetlen lezárt háza sem.");
const QString kLoginChanged =
    QStringLiteral("A jogosultság kezelés változott! Kérem indítsa újra a programot.");

// The query is ordered by KOD; cb_lezarthazClick relies on this when it opens the list without a
// sort to find the first condominium in code order.
QString thazSql(bool closed)
{
    return QStringLiteral("select * from THAZ_VIEW Where ") +
           (closed ? ThazManagement::endedCondition() : ThazManagement::managedCondition()) +
           QStringLiteral(" Order By KOD");
}

} // namespace

void LookupCombo::hidePopup()
{
    // closedUp is emitted after the list has been hidden, so the constructor's endSwitch sees the
    // chosen index.
    QComboBox::hidePopup();
    Q_EMIT closedUp();
}

void LookupCombo::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    // The list of an open combo takes the focus without leaving it.
    if (!view()->isVisible())
        Q_EMIT exited();
}

namespace
{

void sendArrow(QWidget* target, int key)
{
    // Press and release are sent synchronously, so the target has moved before the filter returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

bool WheelToArrows::eventFilter(QObject* watched, QEvent* e)
{
    // As a filter on the whole application, it sees every object's events; anything that is not a
    // wheel event on a widget passes through unchanged.
    if (e->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    const QPoint delta = static_cast<QWheelEvent*>(e)->angleDelta();
    if (delta.y() == 0 && delta.x() != 0)
        return false; // a tilted wheel is no vertical turn
    // Turned away from the user: Up; towards the user: Down.
    const int key = delta.y() > 0 ? Qt::Key_Up : Qt::Key_Down;
    auto* under = static_cast<QWidget*>(watched);
    // An open pop-up (a combo's list) takes the turn as its keys.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        // The key goes to the widget with focus inside the pop-up, or to the pop-up itself when it
        // has none.
        sendArrow(popup->focusWidget() ? popup->focusWidget() : popup, key);
        return true;
    }
    if (QWidget* field = FieldGuard::valueField(under)) {
        if (!field->hasFocus()) {
            // Handled and ignored: the turn goes on to the window around the field.
            e->ignore();
            return true;
        }
        // A date (or spin box) steps the part under its cursor by itself.
        if (qobject_cast<QAbstractSpinBox*>(field))
            return false;
        sendArrow(field, key);
        return true;
    }
    // An enabled list or table gets an arrow, which moves its current row instead of scrolling the
    // view.
    QAbstractItemView* view = FieldGuard::itemViewOf(under);
    if (view && view->isEnabled()) {
        sendArrow(view, key);
        return true;
    }
    // A window that scrolls scrolls by itself; the rest takes no turn, which goes on to the
    // parents and changes nothing.
    return false;
}

void TFrmMain::setFirstHouseWindow(std::function<void(QWidget*)> open)
{
    // It takes effect only when stored before the window's first activation, where FormActivate
    // reads it.
    firstHouseWindow() = std::move(open);
}

void TFrmMain::registerCoreWindows()
{
    // Each name binds a command item to a dialog class, so these names must match the items in the
    // command table.
    CommandTable::registerWindow<TfrmKerekites>(QStringLiteral("Kerekites"));
    CommandTable::registerWindow<TAboutBox>(QStringLiteral("About"));
    CommandTable::registerWindow<TfrmKapcs>(QStringLiteral("Kapcsolat1"));
    CommandTable::registerWindow<TfrmPartnerKapcs>(QStringLiteral("partner1"));
    CommandTable::registerWindow<TfrmSzerepJog>(QStringLiteral("Szerepek1"));
    CommandTable::registerWindow<TfrmDolgVal>(QStringLiteral("Dolgozk1"));
}

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent)
{
    // The global FrmMain is set first, so code run during construction can already reach this
    // window.
    FrmMain = this;
    setObjectName(QStringLiteral("FrmMain"));
    resize(kDesignSize);
    setMinimumSize(kDesignSize);
    setWindowTitle(QStringLiteral("Zembolite"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFocusPolicy(Qt::StrongFocus);
    auto* bar = new QHBoxLayout(Panel1);
    const QString hint = QStringLiteral("Lezárt házak megtekintéséhez tegyen pipát a legördülő "
                                        "lista előtti négyzetbe.");
    newBtn = new QToolButton(Panel1);
    newBtn->setObjectName(QStringLiteral("new"));
    newBtn->setText(QStringLiteral("Társasház &váltás"));
    newBtn->setToolTip(hint);
    cb_lezarthaz = new QCheckBox(Panel1);
    cb_lezarthaz->setObjectName(QStringLiteral("cb_lezarthaz"));
    cb_lezarthaz->setToolTip(
        QStringLiteral("Lezárt házak megtekintéséhez tegyen pipát a négyzetbe."));
    DBTHaz = new LookupCombo(Panel1);
    DBTHaz->setObjectName(QStringLiteral("DBTHaz"));
    DBTHaz->setToolTip(hint);
    // The combo can be reached only by clicking it or through newClick, and stays disabled outside
    // a switch.
    DBTHaz->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    DBTHaz->setEnabled(false);
    DBTHaz->setMinimumContentsLength(40);
    // The panel's only radio buttons: one group, one stop of the Tab road, chosen by the arrows.
    ns = new QRadioButton(QStringLiteral("Név szerint"), Panel1);
    ns->setObjectName(QStringLiteral("ns"));
    ns->setChecked(true);
    ks = new QRadioButton(QStringLiteral("Kód szerint"), Panel1);
    ks->setObjectName(QStringLiteral("ks"));
    bar->addWidget(newBtn);
    bar->addWidget(cb_lezarthaz);
    bar->addWidget(DBTHaz, 1);
    bar->addWidget(ns);
    bar->addWidget(ks);

    // Partner links at the left edge.
    auto* partners = new QWidget(this);
    auto* pcol = new QVBoxLayout(partners);
    Panel5 = new QLabel(QStringLiteral("Partnereink"), partners);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel5->setAlignment(Qt::AlignCenter);
    pcol->addWidget(Panel5);
    // Pointers to the three members let one loop create Image2 to Image4 in turn.
    TLinkLabel** images[] = {&Image2, &Image3, &Image4};
    for (int i = 0; i < 3; ++i) {
        const QString url = QString::fromLatin1(Kapcsolat::kPartnerWeb[i]);
        // The label shows only the host of the partner's address; the tooltip holds the full
        // address.
        auto* img = new TLinkLabel(QUrl(url).host(), partners);
        img->setObjectName(QStringLiteral("Image%1").arg(i + 2));
        img->setToolTip(url);
        pcol->addWidget(img);
        *images[i] = img;
    }
    // Image4 is hidden and disabled but still connected.
    Image4->setVisible(false);
    Image4->setEnabled(false);
    pcol->addStretch(1);
    connect(Image2, &TLinkLabel::clicked, this, &TFrmMain::Image2Click);
    connect(Image3, &TLinkLabel::clicked, this, &TFrmMain::Image3Click);
    connect(Image4, &TLinkLabel::clicked, this, &TFrmMain::Image4Click);

    auto* central = new QWidget(this);
    auto* col = new QVBoxLayout(central);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(Panel1);
    auto* body = new QHBoxLayout;
    body->addWidget(partners);
    body->addStretch(1);
    col->addLayout(body, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));

    qryTemp = new Dataset(this);
    AlbLakoszam = new Dataset(this);

    connect(newBtn, &QToolButton::clicked, this, &TFrmMain::newClick);
    connect(ns, &QRadioButton::clicked, this, &TFrmMain::nsClick);
    connect(ks, &QRadioButton::clicked, this, &TFrmMain::ksClick);
    connect(cb_lezarthaz, &QCheckBox::clicked, this, &TFrmMain::cb_lezarthazClick);
    connect(DBTHaz, &QComboBox::activated, this, &TFrmMain::DBTHazClick);
    // Closing the list or leaving the combo ends a switch; outside a switch it is disabled.
    auto endSwitch = [this]() {
        if (DBTHaz->isEnabled())
            DBTHazClick();
    };
    connect(DBTHaz, &LookupCombo::closedUp, this, endSwitch);
    connect(DBTHaz, &LookupCombo::exited, this, endSwitch);

    // Commands the core carries out itself.
    CommandTable::registerOpener(QStringLiteral("Jogosultsgkezels1"),
                                 [this](const CommandContext&) { Jogosultsgkezels1Click(); });
    CommandTable::registerOpener(QStringLiteral("Ext"),
                                 [this](const CommandContext&) { ExtClick(); });
    // Each call reruns the grouped query for the current AktThazId and returns the summed
    // LAKOK_SZAMA.
    CommandTable::setResidentsCounter([this]() -> qint64 {
        AlbLakoszam->close();
        AlbLakoszam->setSql(QStringLiteral("Select Sum(LAKOK_SZAMA) LAKOK_SZAMA, Count(ID) "
                                           "ALBETET_SZAM, Thaz_id from ALBETETEK Where "
                                           "Thaz_ID = ? group by Thaz_id"),
                            {AktThazId});
        AlbLakoszam->open();
        return AlbLakoszam->value(QStringLiteral("LAKOK_SZAMA")).toLongLong();
    });
    // buildMenu must come before fillYearMenu, because it is buildMenu that sets Te.
    buildMenu();
    // The day's work opens on the whole screen.
    setWindowState(windowState() | Qt::WindowMaximized);

    // FormCreate: errors here never stop the window.
    AktEvLezart = false;
    GetFrmsend()->Desc->setText(QStringLiteral("Dolgozom..."));
    m_wheel = new WheelToArrows(this);
    // The filter is removed again in the destructor.
    qApp->installEventFilter(m_wheel);
    const int year = WorkDate::today().year();
    try {
        fillYearMenu();
        bool found = false;
        // The year menu's tooltips hold the year text that fillYearMenu gave them.
        for (QAction* a : Te->actions())
            found = found || a->toolTip().toInt() == year;
        // A missing calendar year is inserted in its own committed transaction, dm->Years is
        // reopened around it, NewBzStandard runs for that year, and the menu is refilled.
        if (!found) {
            Te->clear();
            dm->Years->close();
            {
                Transaction tr;
                Session::conn().exec(QStringLiteral("insert into YEARS (EV) values (?)"), {year});
                tr.commit();
            }
            dm->Years->open();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            dm->NewBzStandard(year);
            QApplication::restoreOverrideCursor();
            fillYearMenu();
            QCoreApplication::processEvents();
        }
    } catch (const DbError& e) {
        // the year stays unselected when it could not be added
        logDbError(e, this, "new year");
    }
    try {
        SelectCalendarYear();
        // An empty list selects key 0, which leaves the combo without a selection.
        setThazKey(dm->Tbl->isEmpty() ? 0 : dm->Tbl->value(QStringLiteral("ID")).toInt());
    } catch (const DbError& e) {
        logDbError(e, this, "year and condominium chosen at start");
    }
    // The rights menu is shown only while JogKellBe is set.
    if (QMenu* m = findChild<QMenu*>(QStringLiteral("Jogosultsgok2")))
        m->menuAction()->setVisible(JogKellBe);
    // The width is fitted last, once the menus and the year title are final.
    fitMenuBar();
}

TFrmMain::~TFrmMain()
{
    // The combo's connections are cut first, so its signals no longer call into this window while
    // the window is being taken apart.
    DBTHaz->disconnect(this);
    if (m_wheel)
        qApp->removeEventFilter(m_wheel);
    CommandTable::unregisterOpener(QStringLiteral("Jogosultsgkezels1"));
    CommandTable::unregisterOpener(QStringLiteral("Ext"));
    CommandTable::setResidentsCounter({});
    // FrmMain is cleared only when it still points at this window.
    if (FrmMain == this)
        FrmMain = nullptr;
}

void TFrmMain::buildMenu()
{
    // Every item name in use is collected first, so names generated for submenus do not clash with
    // them.
    QStringList used;
    for (const TopMenu& t : CommandTable::topMenus())
        used << t.item;
    for (const Command& c : CommandTable::commands())
        used << c.item;
    QHash<QString, QMenu*> menus;
    for (const TopMenu& t : CommandTable::topMenus()) {
        QMenu* m = menuBar()->addMenu(t.caption);
        m->setObjectName(t.item);
        m->menuAction()->setObjectName(t.item);
        menus.insert(t.item, m);
        if (t.item == QLatin1String("Te"))
            Te = m;
        // Whenever a menu opens, the enabled state of each command action in it, submenus
        // included, is refreshed from the openers registered so far.
        connect(m, &QMenu::aboutToShow, this, [m]() {
            // Openers may be registered late; a command without one stays disabled.
            const auto actions = m->findChildren<QAction*>();
            for (QAction* a : actions)
                if (CommandTable::find(a->objectName()))
                    a->setEnabled(CommandTable::hasOpener(a->objectName()));
        });
    }
    for (const Command& c : CommandTable::commands()) {
        QMenu* parent = menus.value(c.menu);
        QString key = c.menu;
        // Every element of the path except the last names a submenu, keyed by its full path: a
        // command in menu "M" with a path of two parts gets its action in submenu "M/part1".
        for (int i = 0; i + 1 < c.path.size(); ++i) {
            key += QLatin1Char('/') + c.path[i];
            QMenu* sub = menus.value(key);
            if (!sub) {
                sub = parent->addMenu(c.path[i]);
                sub->setObjectName(CommandTable::itemNameFor(c.path[i], used));
                menus.insert(key, sub);
            }
            parent = sub;
        }
        QAction* a = parent->addAction(c.caption());
        a->setObjectName(c.item);
        a->setVisible(!c.hidden);
        a->setEnabled(CommandTable::hasOpener(c.item));
        const QString item = c.item;
        connect(a, &QAction::triggered, this, [this, item]() { runCommand(item); });
    }
    // This menu exists but is always hidden.
    if (QMenu* docs = findChild<QMenu*>(QStringLiteral("Dokumentumok1")))
        docs->menuAction()->setVisible(false);
}

void TFrmMain::fitMenuBar()
{
    // Never narrower than the menu bar, or its last items go behind the extension button
    // (also where the desktop ignores the maximized state or the user restores the window).
    const int need = std::max(kDesignSize.width(), menuBar()->sizeHint().width());
    setMinimumWidth(need);
    if (width() < need)
        resize(need, height());
}

void TFrmMain::fillYearMenu()
{
    // The menu is cleared first, so a refill never duplicates years.
    Te->clear();
    qryTemp->close();
    qryTemp->setSql(QStringLiteral("select ev from years order by ev"));
    qryTemp->open();
    for (int r = 0; r < qryTemp->rowCount(); ++r) {
        const QString ev = qryTemp->value(r, QStringLiteral("EV")).toString();
        QAction* a = Te->addAction(ev);
        // Each action is named N<year>1, and its tooltip carries the year, which the rest of the
        // window uses to find it.
        a->setObjectName(QStringLiteral("N") + ev + QStringLiteral("1"));
        a->setToolTip(ev);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a]() { evekItemClick(a); });
    }
    qryTemp->close();
}

void TFrmMain::RebuildYearMenu()
{
    fillYearMenu();
}

// When the calendar year is not in the menu, nothing is selected and AktEv keeps its value.
void TFrmMain::SelectCalendarYear()
{
    const QString year = QString::number(WorkDate::today().year());
    for (QAction* a : Te->actions())
        if (a->toolTip() == year)
            evekItemClick(a);
}

// Reports whether the pair of condominium and year appears in dm->tblZevek, opening that dataset
// on first use; the search is a linear scan of its rows.
bool TFrmMain::yearClosed(int thazId, int ev)
{
    Dataset* z = dm->tblZevek;
    if (!z->isOpen())
        z->open();
    for (int r = 0; r < z->rowCount(); ++r)
        if (z->value(r, QStringLiteral("THAZ_ID")).toInt() == thazId &&
            z->value(r, QStringLiteral("ZEV")).toInt() == ev)
            return true;
    return false;
}

void TFrmMain::evekItemClick(QAction* item)
{
    // The year comes from the action's tooltip, not from its caption.
    AktEv = item->toolTip().toInt();
    Te->setTitle(QStringLiteral("Tárgyév: ") + QString::number(AktEv));
    // The menu title changes width with the year, so the bar is fitted again.
    fitMenuBar();
    for (QAction* a : Te->actions())
        a->setChecked(a == item);
    if (!dm->Years->isOpen())
        dm->Years->open();
    dm->Years->locate(QStringLiteral("EV"), AktEv);
    // The closed flag is recomputed for the current condominium and the new year.
    AktEvLezart = yearClosed(AktThazId, AktEv);
}

int TFrmMain::thazKey() const
{
    // The combo's item data holds the condominium ID; 0 is returned when nothing is selected.
    return DBTHaz->currentIndex() < 0 ? 0 : DBTHaz->currentData().toInt();
}

void TFrmMain::setThazKey(int id)
{
    // The combo is refilled only when its item count no longer matches dm->Tbl's rows.
    if (DBTHaz->count() != dm->Tbl->rowCount())
        fillLookup();
    // An ID that is not in the list gives findData -1, which leaves the combo without a selection.
    DBTHaz->setCurrentIndex(DBTHaz->findData(id));
}

void TFrmMain::fillLookup()
{
    // The selected key is kept across the refill and selected again afterwards.
    const int key = thazKey();
    const QSignalBlocker block(DBTHaz);
    DBTHaz->clear();
    Dataset* t = dm->Tbl;
    for (int r = 0; r < t->rowCount(); ++r)
        DBTHaz->addItem(t->value(r, m_listField).toString(), t->value(r, QStringLiteral("ID")));
    DBTHaz->setCurrentIndex(DBTHaz->findData(key));
}

void TFrmMain::setCaptionFromTbl()
{
    // The title follows dm->Tbl's current row, whichever condominium that is.
    setWindowTitle(QStringLiteral("Zembolite - ") +
                   dm->Tbl->value(QStringLiteral("LISTAS")).toString());
}

void TFrmMain::FormShow()
{
    setCaptionFromTbl();
}

void TFrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Show events from the window system, such as restoring a minimized window, are skipped; only
    // the program's own show runs the steps below.
    if (e->spontaneous())
        return;
    fitMenuBar(); // the style and font of the screen are known now
    FormShow();
    // The first activation may never come on some desktops: run it after the show as well.
    QTimer::singleShot(0, this, &TFrmMain::FormActivate);
}

void TFrmMain::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // A new font or style changes the menu bar's width, so the bar is fitted again.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        fitMenuBar();
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFrmMain::FormActivate()
{
    // The steps below run only once, on whichever comes first: the first activation or the queued
    // call from showEvent.
    if (m_activated)
        return;
    m_activated = true;
    // nsClick sets the name order and fills the combo, and DBTHazClick puts the panel into its
    // normal state.
    nsClick();
    DBTHazClick();
    if (dm->Tbl->isEmpty()) {
        if (firstHouseWindow()) {
            // The program is up (the log tells support, and the tests wait for it); the first
            // condominium's window opens next.
            qCInfo(zbApp, "ready, asking for the first condominium");
            // The callback may add a condominium; dm->Tbl is then refreshed and the combo refilled
            // to show it.
            firstHouseWindow()(this);
            tryDb(this, [&] { dm->Tbl->refresh(); });
            fillLookup();
        }
    }
    if (dm->Tbl->isEmpty()) {
        // Without any condominium, the window closes and the program quits.
        terminate();
        return;
    }
    // The row the window was created on (first in code order), or the new condominium.
    const int id = dm->Tbl->value(QStringLiteral("ID")).toInt();
    if (id != AktThazId) {
        SwitchCondominium(id);
    } else {
        setThazKey(id);
        setCaptionFromTbl();
        AktLksz = dm->Tbl->hasField(QStringLiteral("LKSZ"))
                      ? dm->Tbl->value(QStringLiteral("LKSZ")).toInt()
                      : 0;
    }
    qCInfo(zbApp, "ready, main window");
}

// The quit is queued, so the close finishes before the event loop ends.
void TFrmMain::terminate()
{
    m_terminated = true;
    close();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TFrmMain::switchSteps(int id)
{
    // AktThazId is set first; an ID below 1 resets the type and the LKSZ value to 0.
    AktThazId = id;
    Dataset* t = dm->Tbl;
    // The dataset is moved only when its current row is not already this condominium.
    if (t->value(QStringLiteral("ID")).toInt() != id)
        t->locate(QStringLiteral("ID"), id);
    if (id < 1) {
        AktFkvTipus = 0;
        AktLksz = 0;
    } else {
        AktFkvTipus = t->value(QStringLiteral("FKV_TIPUS")).toInt();
        AktLksz =
            t->hasField(QStringLiteral("LKSZ")) ? t->value(QStringLiteral("LKSZ")).toInt() : 0;
    }
    setCaptionFromTbl();
    AktEvLezart = yearClosed(AktThazId, AktEv);
}

void TFrmMain::SwitchCondominium(int id)
{
    // A database error is shown by tryDb, and the combo is still set to the ID afterwards.
    tryDb(this, [&] { switchSteps(id); });
    setThazKey(id);
}

void TFrmMain::refreshThazList()
{
    fillLookup();
    // The title is refreshed only when the current row is the current condominium.
    if (!dm->Tbl->isEmpty() && dm->Tbl->value(QStringLiteral("ID")).toInt() == AktThazId)
        setCaptionFromTbl();
}

void TFrmMain::listCondominium(int id)
{
    Dataset* t = dm->Tbl;
    // The call does nothing for an ID that is not positive or that is already in the list.
    if (id <= 0 || t->findRow(QStringLiteral("ID"), id) >= 0)
        return;
    const bool closed = ThazManagement::of(id).ended;
    {
        // The checkbox follows the condominium's state with its signals blocked, so
        // cb_lezarthazClick does not run.
        const QSignalBlocker block(cb_lezarthaz);
        cb_lezarthaz->setChecked(closed);
    }
    t->close();
    t->setSql(thazSql(closed));
    t->open();
    fillLookup();
}

void TFrmMain::DBTHazClick()
{
    if (m_inExit)
        return;
    // m_inExit stops re-entry: disabling the combo and moving focus to Panel1 can emit exited,
    // which would call this method again.
    m_inExit = true;
    const int key = thazKey();
    // The condominium is switched only when a positive key differs from the current one.
    if (key != AktThazId && key > 0) {
        tryDb(this, [&] { switchSteps(key); });
    }
    DBTHaz->setEnabled(false);
    newBtn->setEnabled(true);
    setTopMenusEnabled(true);
    Panel1->setFocus();
    m_inExit = false;
}

void TFrmMain::newClick()
{
    setTopMenusEnabled(false);
    DBTHaz->setEnabled(true);
    // Right after the combo is enabled, this disables the new button for the whole switch.
    newBtn->setEnabled(!DBTHaz->isEnabled());
    if (DBTHaz->isEnabled())
        DBTHaz->setFocus();
}

// Menus are found by their item names, which buildMenu gave them as object names.
void TFrmMain::setTopMenusEnabled(bool on)
{
    for (const TopMenu& t : CommandTable::topMenus())
        if (QMenu* m = menuBar()->findChild<QMenu*>(t.item))
            m->menuAction()->setEnabled(on);
}

void TFrmMain::orderBy(const QString& field)
{
    Dataset* t = dm->Tbl;
    // The current row's ID is kept, so the same condominium stays current under the new order.
    const QVariant id = t->value(QStringLiteral("ID"));
    t->setSort(field);
    // The combo shows the field it is sorted by: HAZNEV for nsClick, LISTAS for ksClick.
    m_listField = field;
    if (id.isValid())
        t->locate(QStringLiteral("ID"), id);
    fillLookup();
}

void TFrmMain::nsClick()
{
    ns->setChecked(true);
    orderBy(QStringLiteral("HAZNEV"));
}

void TFrmMain::ksClick()
{
    ks->setChecked(true);
    orderBy(QStringLiteral("LISTAS"));
}

void TFrmMain::cb_lezarthazClick()
{
    const bool closed = cb_lezarthaz->isChecked();
    Dataset* t = dm->Tbl;
    try {
        if (closed) {
            const int n = Session::conn()
                              .scalar(QStringLiteral("select count(*) from THAZ Where ") +
                                      ThazManagement::endedCondition())
                              .toInt();
            // With no closed condominium, a message is shown and the checkbox is unticked with its
            // signals blocked, so this method does not run again.
            if (n <= 0) {
                Dialogs::info(this, kNoClosedHouse);
                const QSignalBlocker block(cb_lezarthaz);
                cb_lezarthaz->setChecked(false);
                return;
            }
        }
        // The first condominium in code order becomes current, whatever the list's order.
        const QString sort = t->sort();
        t->close();
        t->setSql(thazSql(closed));
        t->setSort(QString());
        t->open();
        // Opened without a sort, the first row is the lowest KOD; 0 is used when the list is
        // empty.
        const int id = t->isEmpty() ? 0 : t->value(0, QStringLiteral("ID")).toInt();
        t->setSort(sort);
        if (id > 0)
            t->locate(QStringLiteral("ID"), id);
        fillLookup();
        setThazKey(id);
        // switchSteps runs outside tryDb here, so its errors reach the catch below.
        switchSteps(id);
    } catch (const DbError& e) {
        showDbError(this, e);
    }
}

void TFrmMain::runCommand(const QString& item)
{
    try {
        // The checks that follow react only to a command that actually ran.
        const bool ran = CommandTable::run(item, this);
        if (ran && item == QLatin1String("Bizonylatszmok1")) {
            // The ranges window may add years; the working year returns to the calendar year.
            RebuildYearMenu();
            SelectCalendarYear();
        } else if (ran && item == QLatin1String("vzrs1")) {
            // A closing may add the next year; the working year stays.
            RebuildYearMenu();
            const QString year = QString::number(AktEv);
            for (QAction* a : Te->actions())
                if (a->toolTip() == year)
                    evekItemClick(a);
        }
    } catch (const DbError& e) {
        // Other standard exceptions are shown with their what() text.
        showDbError(this, e);
    } catch (const std::exception& e) {
        Dialogs::error(this, QString::fromUtf8(e.what()));
    }
}

void TFrmMain::Jogosultsgkezels1Click()
{
    const char* value = nullptr;
    if (JogKellBe) {
        // Turning the rights check off needs the administrator's approval first.
        if (!adminOk(QString::fromUtf8(Jog::kAdminOnlyMenu), this))
            return;
        if (Dialogs::yesNo(this, QStringLiteral("Valóban kikapcsolja a jogosultság kezelést?")))
            value = "0";
    } else if (Dialogs::yesNo(this,
                              QStringLiteral("Valóban bekapcsolja a jogosultság kezelést?"))) {
        value = "1";
    }
    // A refused confirmation leaves the setting as it is.
    if (!value)
        return;
    Transaction tr;
    // A DbError from this write leaves the method and reaches runCommand's handler.
    Session::conn().exec(QStringLiteral("UPDATE %1 SET ertek = ? Where nev = 'jogkell'")
                             .arg(QLatin1String(kGlobalTable)),
                         {QString::fromLatin1(value)});
    tr.commit();
    // The new setting takes effect only after a restart, so the window closes after the message.
    Dialogs::info(this, kLoginChanged);
    close();
}

void TFrmMain::ExtClick()
{
    close();
}

void TFrmMain::closeEvent(QCloseEvent* e)
{
    QMainWindow::closeEvent(e);
    delete Frmsend; // jobs after this create a new one
}

void TFrmMain::Image2Click()
{
    // Image2 to Image4 open entries 0 to 2 of kPartnerWeb, the same addresses as their tooltips.
    OpenWebAddress(QString::fromLatin1(Kapcsolat::kPartnerWeb[0]));
}

void TFrmMain::Image3Click()
{
    OpenWebAddress(QString::fromLatin1(Kapcsolat::kPartnerWeb[1]));
}

void TFrmMain::Image4Click()
{
    OpenWebAddress(QString::fromLatin1(Kapcsolat::kPartnerWeb[2]));
}
