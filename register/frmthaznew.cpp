/*
 * Maintains the condominium register in a modal window built on the shared list dm->Tbl. A side
 * bar switches between the sheet page and the meters page held in PC, or opens other windows
 * modally or through the command table. RegisterEditor m_reg holds the browse or edit state, the
 * tool bars, the rights and the row stamp. ExitChecks m_exit checks fields while editing. Moving
 * in dm->Tbl refills the sheet through TblAfterScroll, and the selector DBTHaz switches the
 * current condominium through DBTHazExit. Saving and deleting end by refreshing the list, locating
 * the row and refilling the selector and the sheet. FirstHouseMode locks the side bar, editing and
 * deleting until a condominium is saved.
 */
#include "register/frmthaznew.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/controls/exitchecks.h"
#include "core/controls/maskedtext.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/radiogroup.h"
#include "core/controls/registereditor.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmmain.h"
#include "core/jog.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "masterdata/frmktgh.h"
#include "masterdata/frmsajatbankok.h"
#include "register/sidebarkeys.h"
#include "register/thazmerok.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Command-table item names behind the Előírások and Kiegészítő adatok entries of the side bar.
const char* const kEloirasItem = "TrsashziElrsok1";
const char* const kKiegItem = "Trsashzikiegsztadatok1";

QToolButton* navButton(QWidget* bar, const QString& text)
{
    auto* b = new QToolButton(bar);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // In the Tab road: Enter presses the focused button.
    b->setFocusPolicy(Qt::TabFocus);
    bar->layout()->addWidget(b);
    return b;
}

QLineEdit* textEdit(QWidget* parent, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}

// For figures the code computes rather than the user types: read-only and skipped by Tab.
QLineEdit* shownOnly(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The display name of the row dm->Tbl is on, used in window titles.
QString listas()
{
    return dm->Tbl->value(QStringLiteral("LISTAS")).toString();
}

} // namespace

TFrmTHazNew::TFrmTHazNew(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Társasház Lista"));
    // Without the close-button hint the title bar offers no close button, so the window is left
    // through Vissza or the meters page's back request.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    DCOutBarTHaz = new QListWidget(this);
    // The side-bar constants compared in DCOutBarTHazItemClick and passed to setItemOn index these
    // rows in this order.
    for (const char* s : {"Társasház Info", "Folyószámlák", "Előírások", "Mérőórák",
                          "Költséghely", "Kiegészítő adatok"})
        DCOutBarTHaz->addItem(QString::fromUtf8(s));
    DCOutBarTHaz->setFixedWidth(150);
    // Windows of other parts of the register stay off until they are there.
    auto setItemOn = [this](int i, bool on) {
        QListWidgetItem* it = DCOutBarTHaz->item(i);
        // Clearing ItemIsEnabled greys the entry out. openByCommand also does nothing when no
        // opener exists.
        it->setFlags(on ? it->flags() | Qt::ItemIsEnabled : it->flags() & ~Qt::ItemIsEnabled);
    };
    setItemOn(Eloirasok, CommandTable::hasOpener(QString::fromLatin1(kEloirasItem)));
    setItemOn(Kiegeszito, CommandTable::hasOpener(QString::fromLatin1(kKiegItem)));

    PC = new QStackedWidget(this);
    ts_THazAdat = new QWidget(PC);
    PC->addWidget(ts_THazAdat);
    ts_THazMerok = new THazMerokPage(PC);
    PC->addWidget(ts_THazMerok);

    Panel3 = new QWidget(ts_THazAdat);
    auto* selLay = new QHBoxLayout(Panel3);
    selLay->setContentsMargins(0, 0, 0, 0);
    DBTHaz = new LookupCombo(Panel3);
    selLay->addWidget(new QLabel(QStringLiteral("Társasház:"), Panel3));
    selLay->addWidget(DBTHaz, 1);

    GroupBox1 = new QGroupBox(QStringLiteral("Társasház adatai"), ts_THazAdat);
    auto* form = new QFormLayout;
    auto* form2 = new QFormLayout;
    auto* cols = new QHBoxLayout(GroupBox1);
    cols->addLayout(form, 1);
    cols->addLayout(form2, 1);
    eb_TH_Kod = textEdit(GroupBox1, 20);
    eb_TH_Nev = textEdit(GroupBox1, 50);
    me_TH_Irszam = MaskedText::makeEdit(MaskedText::kIrszam, GroupBox1);
    eb_TH_Varos = textEdit(GroupBox1, 50);
    eb_TH_Utca = textEdit(GroupBox1, 100);
    eb_TH_Haz = textEdit(GroupBox1, 20);
    me_TH_Adoszam = MaskedText::makeEdit(MaskedText::kAdoszam, GroupBox1);
    eb_TH_TB_Szam = textEdit(GroupBox1, 20);
    eb_TH_HRSz = textEdit(GroupBox1, 20);
    eb_TH_Tul_Hanyad = textEdit(GroupBox1, 9);
    eb_TH_Sum_THanyad = shownOnly(GroupBox1);
    eb_TH_TeruletL = shownOnly(GroupBox1);
    eb_TH_TeruletNL = shownOnly(GroupBox1);
    eb_TH_DarabL = shownOnly(GroupBox1);
    eb_TH_DarabNL = shownOnly(GroupBox1);
    eb_TH_Lakok = shownOnly(GroupBox1);
    eb_TH_TUL_LAP = textEdit(GroupBox1, 20);
    // TUL_LAP is hidden but is still filled by FillTHazAdat and read by record().
    eb_TH_TUL_LAP->hide();
    auto* fkvBox = new QGroupBox(QStringLiteral("Könyvelés típusa"), GroupBox1);
    // The bookkeeping type can be chosen only on a blank sheet: FillTHazAdat enables it there and
    // disables it for a stored row.
    FKV_TIPUS = new RadioGroup({QStringLiteral("Egyszeres"), QStringLiteral("Kettős")}, 2, fkvBox);
    (new QVBoxLayout(fkvBox))->addWidget(FKV_TIPUS);
    lksz = new RadioGroup({QStringLiteral("Társasház"), QStringLiteral("Lakásszövetkezet")}, 2,
                          GroupBox1);
    dtp_Kezeles_Kezd = new DateEdit(GroupBox1);
    Dtp_szerzodes_datuma = new DateEdit(GroupBox1);
    dtp_Kezeles_Vege = new DateEdit(GroupBox1);
    eb_TH_Koz_Kep_Nev = textEdit(GroupBox1, 50);
    eb_TH_Koz_Kep_Cim = textEdit(GroupBox1, 100);
    // The column holds 20 characters: a longer number would fail the save.
    eb_TH_Koz_Kep_Tel = textEdit(GroupBox1, 20);

    form->addRow(QStringLiteral("Társasház azonosító:"), eb_TH_Kod);
    form->addRow(QStringLiteral("Társasház neve:"), eb_TH_Nev);
    form->addRow(QStringLiteral("Irányítószám:"), me_TH_Irszam);
    form->addRow(QStringLiteral("Város:"), eb_TH_Varos);
    form->addRow(QStringLiteral("Utca:"), eb_TH_Utca);
    form->addRow(QStringLiteral("Házszám:"), eb_TH_Haz);
    form->addRow(QStringLiteral("Adószám:"), me_TH_Adoszam);
    form->addRow(QStringLiteral("TB.biztosítási azonosító:"), eb_TH_TB_Szam);
    form->addRow(QStringLiteral("Helyrajzi szám:"), eb_TH_HRSz);
    form->addRow(fkvBox);
    form->addRow(lksz);
    form->addRow(QStringLiteral("Tulajdoni hányad:"), eb_TH_Tul_Hanyad);
    form->addRow(QStringLiteral("Ellenőrző Tul. hányad:"), eb_TH_Sum_THanyad);
    form2->addRow(QStringLiteral("Terület (lakás)"), eb_TH_TeruletL);
    form2->addRow(QStringLiteral("Terület (nem lakás)"), eb_TH_TeruletNL);
    form2->addRow(QStringLiteral("Darab (lakás)"), eb_TH_DarabL);
    form2->addRow(QStringLiteral("Darab (nem lakás)"), eb_TH_DarabNL);
    form2->addRow(QStringLiteral("Lakók száma:"), eb_TH_Lakok);
    form2->addRow(QStringLiteral("A könyvelés kezdő dátuma:"), dtp_Kezeles_Kezd);
    form2->addRow(QStringLiteral("Kezelési szerződés dátuma:"), Dtp_szerzodes_datuma);
    form2->addRow(QStringLiteral("Kezelésből kiadva:"), dtp_Kezeles_Vege);
    form2->addRow(QStringLiteral("Közös képviselő neve:"), eb_TH_Koz_Kep_Nev);
    form2->addRow(QStringLiteral("Címe:"), eb_TH_Koz_Kep_Cim);
    form2->addRow(QStringLiteral("Telefonszáma:"), eb_TH_Koz_Kep_Tel);

    Nav = new QWidget(ts_THazAdat);
    Nav->setLayout(new QHBoxLayout);
    Nav->layout()->setContentsMargins(0, 0, 0, 0);
    THazAdatnew = navButton(Nav, QStringLiteral("Új"));
    THazAdatedit = navButton(Nav, QStringLiteral("Javít"));
    THazAdatdel = navButton(Nav, QStringLiteral("Töröl"));
    THazAdatback = navButton(Nav, QStringLiteral("Vissza"));
    static_cast<QHBoxLayout*>(Nav->layout())->addStretch(1);
    nav2 = new QWidget(ts_THazAdat);
    auto* nav2Lay = new QHBoxLayout(nav2);
    nav2Lay->setContentsMargins(0, 0, 0, 0);
    THazAdatOKbtn = new QPushButton(QStringLiteral("Elfogad"), nav2);
    THazAdatCancelbtn = new QPushButton(QStringLiteral("Mégsem"), nav2);
    for (QPushButton* b : {THazAdatOKbtn, THazAdatCancelbtn}) {
        b->setAutoDefault(false);
        nav2Lay->addWidget(b);
    }
    nav2Lay->addStretch(1);

    auto* pageLay = new QVBoxLayout(ts_THazAdat);
    pageLay->addWidget(Panel3);
    pageLay->addWidget(GroupBox1, 1);
    pageLay->addWidget(Nav);
    pageLay->addWidget(nav2);
    auto* lay = new QHBoxLayout(this);
    lay->addWidget(DCOutBarTHaz);
    lay->addWidget(PC, 1);

    m_reg = new RegisterEditor(this, dm->Tbl);
    RegisterEditor::ToolBar bar;
    bar.newBtn = THazAdatnew;
    bar.edit = THazAdatedit;
    bar.del = THazAdatdel;
    bar.back = THazAdatback;
    m_reg->addToolBar(bar);
    m_reg->setEditBar(THazAdatOKbtn, THazAdatCancelbtn);
    m_reg->setEditPanel(GroupBox1);
    // The selector and the side bar are given to the editor as browse-only controls.
    m_reg->addBrowseOnly(Panel3);
    m_reg->addBrowseOnly(DCOutBarTHaz);
    // Nav and nav2 are handed to the editor as the pair of bars it swaps.
    m_reg->setSwappedBars(Nav, nav2);
    // Rights for new, change and delete, which mayRun checks before each action.
    m_reg->setRight(RegisterEditor::New, 3111);
    m_reg->setRight(RegisterEditor::Edit, 3112);
    m_reg->setRight(RegisterEditor::Delete, 3113);
    m_reg->setEnterSaves(true);
    m_reg->setRowTable(QStringLiteral("THAZ"));
    // The editor's keys work only while the sheet page is showing, not on the meters page.
    m_reg->setKeysActive([this] { return PC->currentWidget() == ts_THazAdat; });

    // Tab follows the order of the sheet: the radio groups before the share, the dates after
    // the shown figures.
    QList<QWidget*> order = {eb_TH_Kod, eb_TH_Nev,    me_TH_Irszam,  eb_TH_Varos,
                             eb_TH_Utca, eb_TH_Haz,   me_TH_Adoszam, eb_TH_TB_Szam,
                             eb_TH_HRSz};
    // Every radio button joins the Tab chain: Egyszeres, Kettős, then Társasház, Lakásszövetkezet.
    for (RadioGroup* g : {FKV_TIPUS, lksz})
        for (int i = 0; i < g->count(); ++i)
            order << g->button(i);
    order << eb_TH_Tul_Hanyad << dtp_Kezeles_Kezd << Dtp_szerzodes_datuma << dtp_Kezeles_Vege
          << eb_TH_Koz_Kep_Nev << eb_TH_Koz_Kep_Cim << eb_TH_Koz_Kep_Tel;
    // Consecutive pairs build the chain: (Kod, Nev), then (Nev, Irszam), and so on to the phone
    // field.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    m_exit = new ExitChecks(this, THazAdatCancelbtn);
    // Outside editing each watched field passes at once; while editing, checkFieldOf decides.
    for (QWidget* w : QList<QWidget*>{eb_TH_Kod, eb_TH_Nev, me_TH_Irszam, eb_TH_Varos, eb_TH_Utca,
                                      eb_TH_Haz, me_TH_Adoszam, eb_TH_Tul_Hanyad,
                                      dtp_Kezeles_Kezd, dtp_Kezeles_Vege, Dtp_szerzodes_datuma})
        m_exit->watch(w, [this, w] { return !m_reg->editing() || checkFieldOf(w); });

    connect(DCOutBarTHaz, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { DCOutBarTHazItemClick(DCOutBarTHaz->row(it)); });
    new SideBarKeys(DCOutBarTHaz, [this](int item) { DCOutBarTHazItemClick(item); });
    connect(THazAdatnew, &QToolButton::clicked, this, &TFrmTHazNew::THazAdatnewClick);
    connect(THazAdatedit, &QToolButton::clicked, this, &TFrmTHazNew::THazAdateditClick);
    connect(THazAdatdel, &QToolButton::clicked, this, &TFrmTHazNew::THazAdatdelClick);
    connect(THazAdatback, &QToolButton::clicked, this, &TFrmTHazNew::THazAdatbackClick);
    connect(ts_THazMerok, &THazMerokPage::backRequested, this, &TFrmTHazNew::THazAdatbackClick);
    connect(THazAdatOKbtn, &QPushButton::clicked, this, &TFrmTHazNew::THazAdatOKbtnClick);
    connect(THazAdatCancelbtn, &QPushButton::clicked, this, &TFrmTHazNew::THazAdatCancelbtnClick);
    // Three signals lead to one exit; m_inExit and the key comparison make repeated calls
    // harmless.
    connect(DBTHaz, QOverload<int>::of(&QComboBox::activated), this, &TFrmTHazNew::DBTHazExit);
    connect(DBTHaz, &LookupCombo::closedUp, this, &TFrmTHazNew::DBTHazExit);
    connect(DBTHaz, &LookupCombo::exited, this, &TFrmTHazNew::DBTHazExit);
    // The shared list's movement belongs to this window while it is open.
    connect(dm->Tbl, &Dataset::afterScroll, this, &TFrmTHazNew::TblAfterScroll);
    // Opening the list also fills the sheet.
    connect(dm->Tbl, &Dataset::afterOpen, this, &TFrmTHazNew::TblAfterScroll);

    // FormCreate
    FirstHouseMode = false;
    // Order matters. The list must be open before the selector is filled from it and set to
    // AktThazId, and the editor is put into browsing before the sheet is filled. An empty list
    // shows a blank sheet.
    PC->setCurrentWidget(ts_THazAdat);
    reopenList();
    fillSelector();
    setSelectorKey(AktThazId);
    m_reg->leaveEditMode();
    FillTHazAdat(dm->Tbl->isEmpty());
}

int TFrmTHazNew::editMode() const
{
    return m_reg->mode();
}

void TFrmTHazNew::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFrmTHazNew::done(int r)
{
    // Cuts every connection to the shared dm->Tbl, so later moves made by other windows no longer
    // reach this one.
    disconnect(dm->Tbl, nullptr, this, nullptr);
    QDialog::done(r);
}

void TFrmTHazNew::FormActivate()
{
    // The start page opens only outside first-house mode. When a main window exists, its current
    // key is then set on the selector over the one set in the constructor.
    applyFirstHouseMode();
    if (!FirstHouseMode)
        DCOutBarTHazItemClick(StartPage);
    DBTHaz->setEnabled(!dm->Tbl->isEmpty());
    if (!dm->Tbl->isEmpty() && FrmMain)
        setSelectorKey(FrmMain->thazKey());
}

void TFrmTHazNew::applyFirstHouseMode()
{
    DCOutBarTHaz->setEnabled(!FirstHouseMode);
    m_reg->setForcedOff(RegisterEditor::Edit, FirstHouseMode);
    m_reg->setForcedOff(RegisterEditor::Delete, FirstHouseMode);
}

// --- list and selector ---

void TFrmTHazNew::reopenList()
{
    tryDb(this, [&] {
        // Opened only when closed; an open list is not re-read here.
        if (!dm->Tbl->isOpen())
            dm->Tbl->open();
    });
}

void TFrmTHazNew::fillSelector()
{
    // Signals are blocked so that refilling reaches none of DBTHazExit's connections.
    const QSignalBlocker block(DBTHaz);
    DBTHaz->clear();
    // Each row's LISTAS is the item text and its ID the item data, which selectorKey and
    // setSelectorKey use.
    for (int r = 0; r < dm->Tbl->rowCount(); ++r)
        DBTHaz->addItem(dm->Tbl->value(r, QStringLiteral("LISTAS")).toString(),
                        dm->Tbl->value(r, QStringLiteral("ID")));
}

void TFrmTHazNew::setSelectorKey(int id)
{
    // A count that differs from the list's row count means rows were added or removed, so the
    // items are rebuilt first.
    if (DBTHaz->count() != dm->Tbl->rowCount())
        fillSelector();
    const QSignalBlocker block(DBTHaz);
    // findData gives -1 for an id not present, which leaves nothing selected, and selectorKey then
    // returns 0.
    DBTHaz->setCurrentIndex(DBTHaz->findData(id));
}

int TFrmTHazNew::selectorKey() const
{
    return DBTHaz->currentIndex() < 0 ? 0 : DBTHaz->currentData().toInt();
}

void TFrmTHazNew::TblAfterScroll()
{
    // The sheet is refilled only while it shows and is not being edited, so typed input survives
    // moves of the list. The meters page follows the list when it is the one showing.
    if (PC->currentWidget() == ts_THazAdat && !m_reg->editing())
        FillTHazAdat(dm->Tbl->isEmpty());
    if (PC->currentWidget() == ts_THazMerok)
        ts_THazMerok->refill();
    m_reg->updateButtons();
}

void TFrmTHazNew::DBTHazExit()
{
    // m_inExit stops re-entry while SwitchCondominium runs, since that can move dm->Tbl and fire
    // this again.
    if (m_inExit || dm->Tbl->isEmpty())
        return;
    const int key = selectorKey();
    // Choosing the current condominium again, or having nothing selected (key 0), does nothing.
    if (key == AktThazId || key <= 0)
        return;
    m_inExit = true;
    // With a main window the switch goes through it; without one, the current id and the list
    // position are set here.
    if (FrmMain) {
        FrmMain->SwitchCondominium(key);
    } else {
        AktThazId = key;
        dm->Tbl->locate(QStringLiteral("ID"), key);
    }
    setWindowTitle(QStringLiteral("Zembolite - ") + listas());
    m_inExit = false;
}

// --- side bar ---

void TFrmTHazNew::openByCommand(const QString& item)
{
    const Command* cmd = CommandTable::find(item);
    const CommandTable::Opener fn = CommandTable::opener(item);
    // Nothing happens when the item has no command entry or no opener.
    if (cmd && fn)
        fn(CommandContext(this, *cmd));
}

void TFrmTHazNew::DCOutBarTHazItemClick(int item)
{
    // Indices outside the side bar are ignored.
    if (item < 0 || item >= DCOutBarTHaz->count())
        return;
    DCOutBarTHaz->setCurrentRow(item);
    const QString suffix = QStringLiteral(" - ") + listas();
    // jogOk checks the given right and shows the refusal text when it is missing.
    auto granted = [this](int right) {
        return jogOk(right, QString::fromUtf8(Jog::kOperationRefused), this);
    };
    switch (item) {
    case Info:
        // Refreshed so changes made elsewhere show, then located on the current condominium before
        // the selector and the sheet are refilled.
        tryDb(this, [&] { dm->Tbl->refresh(); });
        PC->setCurrentWidget(ts_THazAdat);
        if (AktThazId > 0)
            dm->Tbl->locate(QStringLiteral("ID"), AktThazId);
        fillSelector();
        setSelectorKey(AktThazId);
        FillTHazAdat(dm->Tbl->isEmpty());
        setWindowTitle(PageCaption(windowTitle(), QStringLiteral("Társasház Info")));
        break;
    case Folyoszamlak:
        if (granted(313)) {
            TFrmSajatBankok w(this);
            w.setWindowTitle(w.windowTitle() + suffix);
            w.exec();
        }
        break;
    case Merook:
        if (granted(314)) {
            PC->setCurrentWidget(ts_THazMerok);
            ts_THazMerok->refill();
            setWindowTitle(PageCaption(windowTitle(), QStringLiteral("Társasház Mérőórák")));
            ts_THazMerok->GridMOraList->setFocus(Qt::OtherFocusReason);
        }
        break;
    case Eloirasok:
        if (granted(312))
            openByCommand(QString::fromLatin1(kEloirasItem));
        break;
    case Koltseghely:
        if (granted(251)) {
            TFrmKTGH w(this);
            w.ThazId = AktThazId;
            w.setWindowTitle(w.windowTitle() + suffix);
            w.exec();
        }
        break;
    case Kiegeszito:
        // Unlike the other entries, no right is checked here.
        openByCommand(QString::fromLatin1(kKiegItem));
        break;
    default:
        break;
    }
}

// --- the sheet ---

void TFrmTHazNew::FillTHazAdat(bool blank)
{
    const Dataset* t = dm->Tbl;
    auto text = [t](const char* f) { return t->value(QString::fromLatin1(f)).toString(); };
    auto num = [t](const char* f) {
        return QString::number(t->value(QString::fromLatin1(f)).toLongLong());
    };
    // A blank sheet is the new-row form. It starts with the work date as the start date, other
    // dates empty, '-' as the phone, the computed figures at 0 and the first radio items, and the
    // bookkeeping type is enabled.
    if (blank) {
        for (QLineEdit* e : {eb_TH_Kod, eb_TH_Nev, eb_TH_Varos, eb_TH_Utca, eb_TH_Haz,
                             eb_TH_TB_Szam, eb_TH_HRSz, eb_TH_Tul_Hanyad, eb_TH_TUL_LAP,
                             eb_TH_Koz_Kep_Nev, eb_TH_Koz_Kep_Cim})
            e->clear();
        MaskedText::setStored(me_TH_Irszam, {});
        MaskedText::setStored(me_TH_Adoszam, {});
        for (QLineEdit* e : {eb_TH_Sum_THanyad, eb_TH_TeruletL, eb_TH_TeruletNL, eb_TH_DarabL,
                             eb_TH_DarabNL, eb_TH_Lakok})
            e->setText(QStringLiteral("0"));
        dtp_Kezeles_Kezd->setValue(WorkDate::today());
        dtp_Kezeles_Vege->setValue({});
        Dtp_szerzodes_datuma->setValue({});
        eb_TH_Koz_Kep_Tel->setText(QStringLiteral("-"));
        FKV_TIPUS->setItemIndex(0);
        lksz->setItemIndex(0);
        FKV_TIPUS->setEnabled(true);
        return;
    }
    eb_TH_Kod->setText(text("KOD"));
    eb_TH_Nev->setText(text("NEV"));
    MaskedText::setStored(me_TH_Irszam, text("IRSZAM"));
    eb_TH_Varos->setText(text("VAROS"));
    eb_TH_Utca->setText(text("UTCA"));
    eb_TH_Haz->setText(text("HAZ"));
    MaskedText::setStored(me_TH_Adoszam, text("ADOSZAM").trimmed());
    eb_TH_TB_Szam->setText(text("TB_SZAM"));
    eb_TH_HRSz->setText(text("HRSZ"));
    eb_TH_TUL_LAP->setText(text("TUL_LAP"));
    // A null share shows empty rather than 0.
    eb_TH_Tul_Hanyad->setText(t->value(QStringLiteral("TUL_HANYAD")).isNull()
                                  ? QString()
                                  : num("TUL_HANYAD"));
    showUnitTotals(t->value(QStringLiteral("ID")).toInt());
    // The list may lack a LAKOSZAM column; 0 is shown then.
    eb_TH_Lakok->setText(t->hasField(QStringLiteral("LAKOSZAM")) ? num("LAKOSZAM")
                                                                  : QStringLiteral("0"));
    dtp_Kezeles_Kezd->setValue(THaz::shownDate(t->value(QStringLiteral("KEZELES_KEZD")).toDate()));
    dtp_Kezeles_Vege->setValue(THaz::shownDate(t->value(QStringLiteral("KEZELES_VEGE")).toDate()));
    Dtp_szerzodes_datuma->setValue(
        THaz::shownDate(t->value(QStringLiteral("KEZELESI_SZERZODES")).toDate()));
    eb_TH_Koz_Kep_Nev->setText(text("KOZ_KEP_NEV"));
    eb_TH_Koz_Kep_Cim->setText(text("KOZ_KEP_CIM"));
    eb_TH_Koz_Kep_Tel->setText(text("KOZ_KEP_TEL"));
    // Any stored value but 1 maps to the first option: FKV_TIPUS 0 or 2 both show Egyszeres.
    FKV_TIPUS->setItemIndex(t->value(QStringLiteral("FKV_TIPUS")).toInt() == 1 ? 1 : 0);
    FKV_TIPUS->setEnabled(false);
    lksz->setItemIndex(t->value(QStringLiteral("LKSZ")).toInt() == 1 ? 1 : 0);
}

void TFrmTHazNew::showUnitTotals(int thazId)
{
    // Counted from the units, not taken from the row: a save of the sheet stores them.
    THaz::UnitTotals u;
    // When the count fails, tryDb reports it and u's default-constructed values are shown.
    tryDb(this, [&] { u = THaz::unitTotals(thazId); });
    // Going through QVariant gives the sum's text whatever its numeric type.
    eb_TH_Sum_THanyad->setText(QVariant(u.sumThanyad).toString());
    eb_TH_TeruletL->setText(QString::number(u.teruletL));
    eb_TH_TeruletNL->setText(QString::number(u.teruletNL));
    eb_TH_DarabL->setText(QString::number(u.darabL));
    eb_TH_DarabNL->setText(QString::number(u.darabNL));
}

THaz::Record TFrmTHazNew::record() const
{
    THaz::Record r;
    r.kod = eb_TH_Kod->text();
    r.nev = eb_TH_Nev->text();
    r.irszam = MaskedText::stored(me_TH_Irszam);
    r.varos = eb_TH_Varos->text();
    r.utca = eb_TH_Utca->text();
    r.haz = eb_TH_Haz->text();
    r.adoszam = MaskedText::stored(me_TH_Adoszam);
    r.tbSzam = eb_TH_TB_Szam->text();
    r.hrsz = eb_TH_HRSz->text();
    r.tulLap = eb_TH_TUL_LAP->text();
    r.tulHanyad = eb_TH_Tul_Hanyad->text();
    // itemIndex -1, nothing chosen, is stored as 0.
    r.fkvTipus = qMax(0, FKV_TIPUS->itemIndex());
    r.lksz = qMax(0, lksz->itemIndex());
    // The computed figures go back from their shown text; text that is not a number gives 0.
    r.teruletL = eb_TH_TeruletL->text().toInt();
    r.teruletNL = eb_TH_TeruletNL->text().toInt();
    r.darabL = eb_TH_DarabL->text().toInt();
    r.darabNL = eb_TH_DarabNL->text().toInt();
    r.kezelesKezd = dtp_Kezeles_Kezd->value();
    r.kezelesVege = dtp_Kezeles_Vege->value();
    r.szerzodes = Dtp_szerzodes_datuma->value();
    r.kozKepNev = eb_TH_Koz_Kep_Nev->text();
    r.kozKepCim = eb_TH_Koz_Kep_Cim->text();
    r.kozKepTel = eb_TH_Koz_Kep_Tel->text();
    return r;
}

// Lets a failed check put focus back on the control of the field. Fields with no control here give
// nullptr.
QWidget* TFrmTHazNew::fieldWidget(THaz::Field f) const
{
    switch (f) {
    case THaz::Kod: return eb_TH_Kod;
    case THaz::Nev: return eb_TH_Nev;
    case THaz::Irszam: return me_TH_Irszam;
    case THaz::Varos: return eb_TH_Varos;
    case THaz::Utca: return eb_TH_Utca;
    case THaz::Haz: return eb_TH_Haz;
    case THaz::Adoszam: return me_TH_Adoszam;
    case THaz::TulHanyad: return eb_TH_Tul_Hanyad;
    case THaz::KezelesKezd: return dtp_Kezeles_Kezd;
    case THaz::KezelesVege: return dtp_Kezeles_Vege;
    case THaz::NoField: break;
    }
    return nullptr;
}

bool TFrmTHazNew::CheckTHazAdat()
{
    QString message;
    THaz::Field f = THaz::NoField;
    // checkAll returns the first failing field or NoField; a database failure also counts as not
    // passing.
    if (!tryDb(this, [&] { f = THaz::checkAll(record(), editMode(), AktThazId, &message); }))
        return false;
    if (f == THaz::NoField)
        return true;
    // A failure with no message only moves focus.
    if (!message.isEmpty())
        Dialogs::error(this, message);
    m_exit->refocus(fieldWidget(f));
    return false;
}

bool TFrmTHazNew::checkFieldOf(QWidget* w)
{
    THaz::Field f = THaz::NoField;
    // Scans every field from Kod up to NoField for the one whose control is w.
    for (int i = THaz::Kod; i < THaz::NoField; ++i)
        if (fieldWidget(THaz::Field(i)) == w)
            f = THaz::Field(i);
    // Leaving the contract date checks the release date as well.
    if (w == Dtp_szerzodes_datuma)
        f = THaz::KezelesVege;
    if (f == THaz::NoField)
        return true;
    bool refused = false;
    QString message;
    try {
        // A database error during the check is logged and treated as a refusal that shows its user
        // text.
        message = THaz::checkField(f, record(), editMode(), AktThazId, &refused);
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmTHazNew::checkFieldOf");
        message = e.userText();
        refused = true;
    }
    if (!refused)
        return true;
    if (!message.isEmpty())
        Dialogs::error(this, message);
    m_exit->refocus(w);
    return false;
}

// --- tool bar ---

void TFrmTHazNew::THazAdatnewClick()
{
    if (m_reg->editing() || !m_reg->mayRun(RegisterEditor::New))
        return;
    // The sheet is blanked before the editor enters new-row mode with focus on the code field.
    FillTHazAdat(true);
    m_reg->enterMode(RegisterEditor::NewRow, eb_TH_Kod);
}

void TFrmTHazNew::THazAdateditClick()
{
    if (m_reg->editing() || FirstHouseMode || dm->Tbl->isEmpty()
        || !m_reg->mayRun(RegisterEditor::Edit))
        return;
    m_reg->enterMode(RegisterEditor::Changing, eb_TH_Kod);
    // The bookkeeping type stays fixed for an existing condominium.
    FKV_TIPUS->setEnabled(false);
}

void TFrmTHazNew::THazAdatOKbtnClick()
{
    // Nothing is saved unless the editor is editing, m_exit->flush() passes and the whole record
    // passes its check.
    if (!m_reg->editing() || !m_exit->flush() || !CheckTHazAdat())
        return;
    const THaz::Record r = record();
    int saved = 0;
    try {
        // id 0 asks for a new row; otherwise the current condominium is updated. saved receives
        // the id of the stored row.
        const int id = editMode() == RegisterEditor::NewRow ? 0 : AktThazId;
        saved = saveChecked(m_reg->stamp(), [&] { return THaz::save(r, id); });
    } catch (const RowChangedError& e) {
        // When the row was changed after it was read, m_reg deals with it and may refill the sheet
        // from the list.
        m_reg->rowChanged(e, [this] { FillTHazAdat(false); });
        return;
    } catch (const DbError& e) {
        reopenList();
        // The typed data stay for another try.
        showDbError(this, e);
        return;
    }
    // Runs only after a successful save, with the start year of management.
    THaz::afterSave(r.kezelesKezd.year());
    backToBrowsing(saved);
}

void TFrmTHazNew::backToBrowsing(int locateId)
{
    m_reg->leaveEditMode();
    try {
        // A failed refresh or listing is reported, but the rest still runs.
        dm->Tbl->refresh();
        // An end of management typed or cleared moves the condominium to the other list.
        if (FrmMain)
            FrmMain->listCondominium(locateId);
    } catch (const DbError& e) {
        reopenList();
        showDbError(this, e);
    }
    // Located even after a failure, so the sheet shows the saved row whenever the list holds it.
    dm->Tbl->locate(QStringLiteral("ID"), locateId);
    // With the first condominium saved the window works as for any other.
    if (FirstHouseMode && !dm->Tbl->isEmpty())
        FirstHouseMode = false;
    applyFirstHouseMode();
    fillSelector();
    DBTHaz->setEnabled(!dm->Tbl->isEmpty());
    if (!dm->Tbl->isEmpty()) {
        setSelectorKey(locateId);
        DBTHaz->setFocus(Qt::OtherFocusReason);
        // Taken before DBTHazExit, which can change AktThazId. For example, after saving a new
        // condominium locateId differs from AktThazId, so DBTHazExit switches to it and the
        // main-window refresh below is skipped.
        const bool current = locateId == AktThazId;
        DBTHazExit();
        // A changed name or address of the current condominium reaches the main window too.
        if (current && FrmMain) {
            FrmMain->refreshThazList();
            setWindowTitle(QStringLiteral("Zembolite - ") + listas());
        }
    }
    FillTHazAdat(dm->Tbl->isEmpty());
    m_reg->updateButtons();
}

void TFrmTHazNew::THazAdatCancelbtnClick()
{
    if (!m_reg->editing())
        return;
    // Pending field checks are dropped before leaving the edit.
    m_exit->cancel();
    m_reg->leaveEditMode();
    applyFirstHouseMode();
    DBTHaz->setEnabled(!dm->Tbl->isEmpty());
    if (!dm->Tbl->isEmpty()) {
        DBTHaz->setFocus(Qt::OtherFocusReason);
        DBTHazExit();
    }
    // The sheet goes back to the list's row, dropping what was typed.
    FillTHazAdat(dm->Tbl->isEmpty());
}

void TFrmTHazNew::THazAdatdelClick()
{
    if (m_reg->editing() || FirstHouseMode || !m_reg->mayRun(RegisterEditor::Delete))
        return;
    // The last condominium cannot be deleted; the yes/no box only informs, and its answer is not
    // used.
    if (dm->Tbl->rowCount() <= 1) {
        Dialogs::yesNo(this, QStringLiteral("Társasháznak maradnia kell\n"
                                            "Módosítsa, ha nem megfelelő"));
        return;
    }
    if (!Dialogs::yesNo(this, QStringLiteral("Biztosan törölni akarja a társasházat?")))
        return;
    try {
        THaz::remove(dm->Tbl->value(QStringLiteral("ID")).toInt());
    } catch (const DbError& e) {
        reopenList();
        showDbError(this, e);
        return;
    }
    try {
        dm->Tbl->refresh();
    } catch (const DbError& e) {
        reopenList();
        showDbError(this, e);
    }
    // After a deletion the first row becomes current, in the main window too when there is one.
    dm->Tbl->first();
    const int id = dm->Tbl->value(QStringLiteral("ID")).toInt();
    fillSelector();
    if (FrmMain) {
        FrmMain->refreshThazList();
        FrmMain->SwitchCondominium(id);
    } else {
        AktThazId = id;
    }
    setSelectorKey(id);
    FillTHazAdat(dm->Tbl->isEmpty());
    m_reg->updateButtons();
}

void TFrmTHazNew::THazAdatbackClick()
{
    // Leaving is refused during an edit. Otherwise the selector's choice is applied before the
    // window closes.
    if (m_reg->editing())
        return;
    if (!dm->Tbl->isEmpty())
        DBTHazExit();
    accept();
}
