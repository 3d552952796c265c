/*
 * Runs the window for the units of the current house: a list page and a sheet page in one stacked
 * widget, with a side bar that switches between them or opens other windows through a table of
 * openers. TblAlbList is the hub: each move of its cursor rereads the unit's sheet into m_info,
 * refills the fields and reopens the persons in TblLakoList. RegisterEditor keeps the browse and
 * edit states, the rights and the buttons of both tool bars, while ExitChecks runs a field's check
 * when the field is left. Saving flushes those checks, runs every check in a fixed order, writes
 * the row under its version stamp, then refreshes the house record and reopens the list on the
 * saved unit.
 */
#include "register/frmalbetet.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/exitchecks.h"
#include "core/controls/gridcolumns.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/controls/numedit.h"
#include "core/controls/radiogroup.h"
#include "core/controls/registereditor.h"
#include "core/controls/rowstyle.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/jog.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "masterdata/costcentres.h"
#include "masterdata/frmalbetetjelleg.h"
#include "masterdata/frmkomfort_fokozat.h"
#include "masterdata/frmktgh.h"
#include "masterdata/frmtulajdonviszony.h"
#include "masterdata/lookuppickers.h"
#include "platform/report/numberformat.h"
#include "register/frmalbelfth.h"
#include "register/frmalbeloir.h"
#include "register/frmjogend.h"
#include "register/sidebarkeys.h"
#include "register/frmlako.h"
#include "register/lakodata.h"
#include "register/thaz.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// The position of each caption is the OutItem value of its side-bar row: the constructor compares
// the loop index with ItemFszla, and updateOutBar walks rows by OutItem value.
const char* const kItems[] = {"Albetét Lista", "Albetét Info", "Mérőórák",
                              "Fszla képzés",  "Előírások",    "Kiegészítő adatok"};

// The windows of the side bar, one row per item; an item without a row stays disabled until
// its window exists.
QHash<int, TFrmAlbetet::Opener>& openers()
{
    // A function-local static, built on first use with two openers; setOpener adds to or replaces
    // entries in this same table, and updateOutBar and the side bar read it.
    static QHash<int, TFrmAlbetet::Opener> o = {
        {TFrmAlbetet::ItemFszla,
         [](const TFrmAlbetet::OpenArgs& a) {
             // The statement window keeps its own title and gets the caption (" - " and the
             // house's LISTAS value) appended; exec makes it modal, so it is destroyed before the
             // lambda returns.
             TFrmAlbElfth w(a.owner);
             w.setWindowTitle(w.windowTitle() + a.caption);
             w.exec();
         }},
        {TFrmAlbetet::ItemEloir,
         [](const TFrmAlbetet::OpenArgs& a) {
             // The charge-rule window takes the unit and person ids chosen by the caller, and the
             // caption replaces its title outright.
             TFrmAlbEloir w(a.owner);
             w.AlbId = a.albId;
             w.LakoId = a.lakoId;
             w.setWindowTitle(a.caption);
             w.exec();
         }},
    };
    return o;
}

// Creates a tool button on the bar; an empty tip makes the tooltip repeat the button text.
QToolButton* button(QToolBar* bar, const QString& text, const QString& tip = {})
{
    auto* b = new QToolButton(bar);
    b->setText(text);
    b->setToolTip(tip.isEmpty() ? text : tip);
    bar->addWidget(b);
    return b;
}

// The first, prior, next and last of a list in short hints, on a tool bar.
NavBar* navBar(QToolBar* bar, Dataset* ds)
{
    // The bar takes the navigator as one widget; handOut later gives its four buttons to the
    // form's fields.
    auto* nav = new NavBar(bar, ds, NavBar::Hints::Short);
    bar->addWidget(nav);
    return nav;
}

// A maxDigits of 0 or less sets no length limit, which is how the float fields are made.
TNumEdit* number(QWidget* parent, TEditType type, int decimals, int maxDigits)
{
    auto* e = new TNumEdit(parent);
    e->setEditType(type);
    e->Decimals = decimals;
    if (maxDigits > 0)
        e->setMaxLength(maxDigits);
    return e;
}

QLineEdit* text(QWidget* parent, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}

// Reads the field of the dataset's current row as text; an empty row or a null value gives an
// empty string.
QString rowText(const Dataset* ds, const char* field)
{
    return ds->value(QLatin1String(field)).toString();
}

} // namespace

void TFrmAlbetet::setOpener(OutItem item, Opener fn)
{
    // insert replaces an opener already registered for the same item.
    openers().insert(item, std::move(fn));
}

bool TFrmAlbetet::hasOpener(OutItem item)
{
    // For an item absent from the table value() yields a default-constructed Opener, which this
    // test takes as false.
    return bool(openers().value(item));
}

QString TFrmAlbetet::PageCaption(const QString& caption, const QString& page)
{
    // The caption rule is THaz's; DCOutBarAlbetetItemClick uses it to switch the page name in the
    // title.
    return THaz::pageCaption(caption, page);
}

TFrmAlbetet::TFrmAlbetet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Albetét Lista"));
    auto* lay = new QHBoxLayout(this);
    DCOutBarAlbetet = new QListWidget(this);
    // Six rows, one per caption, so the row index equals the OutItem value.
    for (int i = 0; i < 6; ++i) {
        auto* it = new QListWidgetItem(QString::fromUtf8(kItems[i]), DCOutBarAlbetet);
        // Only the statement item gets a longer tooltip than its caption.
        it->setToolTip(i == ItemFszla ? QStringLiteral("Folyószámla képzés")
                                      : QString::fromUtf8(kItems[i]));
    }
    DCOutBarAlbetet->setFixedWidth(140);
    lay->addWidget(DCOutBarAlbetet);
    PC = new QStackedWidget(this);
    lay->addWidget(PC, 1);

    TblAlbList = new Dataset(this);
    // ACTIVE is true only for AKTIV exactly 1, so a null or 0 both read as not active.
    TblAlbList->addCalcField(QStringLiteral("ACTIVE"), [](const Dataset& d, int r) {
        return QVariant(d.value(r, QStringLiteral("AKTIV")).toInt() == 1);
    });
    TblAlbList->addCalcField(QStringLiteral("LCIM"), [](const Dataset& d, int r) {
        // Joins postcode, city and address with single spaces, e.g. "1111", "Budapest", "Fő u. 1"
        // give "1111 Budapest Fő u. 1"; an empty part still leaves its space.
        return QVariant(d.value(r, QStringLiteral("IRSZ")).toString() + QLatin1Char(' ') +
                        d.value(r, QStringLiteral("VAROS")).toString() + QLatin1Char(' ') +
                        d.value(r, QStringLiteral("CIM")).toString());
    });
    TblAlbList->addCalcField(QStringLiteral("LNEV"), [](const Dataset& d, int r) {
        QString n = d.value(r, QStringLiteral("LAKO_NEV")).toString();
        // A unit whose AKTIV is not 1 gets the ended mark after its name in the list.
        if (d.value(r, QStringLiteral("AKTIV")).toInt() != 1)
            n += QString::fromUtf8(Alb::kEndedMark);
        return QVariant(n);
    });
    // Typed as boolean so the "Aktív" column shows a true or false value rather than a number.
    TblAlbList->setFieldType(QStringLiteral("ACTIVE"), Dataset::FieldType::Boolean);
    TblLakoList = new Dataset(this);
    // ID is the row of the relationship between unit and person; the person windows get it as
    // AlkId and LAKO_ID separately.
    TblLakoList->setKeyField(QStringLiteral("ID"));
    // The relationship text is derived from the start, end and end-record id of the row by
    // Lako::viszony.
    TblLakoList->addCalcField(QStringLiteral("VISZONY"), [](const Dataset& d, int r) {
        return QVariant(Lako::viszony(d.value(r, QStringLiteral("JOGSTART")),
                                      d.value(r, QStringLiteral("JOGEND")),
                                      d.value(r, QStringLiteral("JOGVEGID"))));
    });
    TblLakoList->addCalcField(QStringLiteral("DIJFIZ"), [](const Dataset& d, int r) {
        return QVariant(Lako::dijfiz(d.value(r, QStringLiteral("AKTIV")),
                                     d.value(r, QStringLiteral("DIJFIZETO"))));
    });

    // Lookups of the sheet's combos; Alb::setSheetLookups prepares the first three, and the
    // cost-centre list is set here and replaced later by openKtghLookup.
    m_jelleg = new Dataset(this);
    m_komf = new Dataset(this);
    m_tulv = new Dataset(this);
    Alb::setSheetLookups(*m_jelleg, *m_komf, *m_tulv);
    m_ktgh = new Dataset(this);
    // Each cost centre shows as name with its code in brackets, e.g. name "Lépcsőház" and code
    // "K1" give "Lépcsőház (K1)".
    m_ktgh->setSql(QStringLiteral("Select ID, Nev || ' (' || Kod || ')' AS NEV_KOD From KTGH"));

    // Both pages must exist first: watchExits and the RegisterEditor setup below take their
    // widgets.
    buildListPage();
    buildInfoPage();

    watchExits();
    m_reg = new RegisterEditor(this, TblAlbList, QStringLiteral("ALB_ID"));
    m_reg->setKeysActive([] { return false; }); // the window's keys depend on its page
    // Both tool bars work on the same TblAlbList, so the list page and the sheet page share one
    // cursor and one set of rights.
    RegisterEditor::ToolBar listBar;
    listBar.nav = listNav;
    listBar.newBtn = newBtn;
    listBar.edit = edit;
    listBar.view = view;
    listBar.del = del;
    listBar.back = back;
    m_reg->addToolBar(listBar);
    RegisterEditor::ToolBar sheetBar;
    sheetBar.nav = sheetNav;
    sheetBar.newBtn = sb_AlbInfo_new;
    sheetBar.edit = sb_AlbInfo_edit;
    sheetBar.del = sb_AlbInfo_del;
    sheetBar.back = sb_AlbInfo_back;
    m_reg->addToolBar(sheetBar);
    // While a unit is being edited the editor works with these OK and Cancel buttons and the
    // GroupBox2 panel.
    m_reg->setEditBar(AlbInfoOKbtn, AlbInfoCancelbtn);
    m_reg->setEditPanel(GroupBox2);
    // The table and key that RegisterEditor works with; its stamp is later passed to saveChecked
    // when saving.
    m_reg->setRowTable(QStringLiteral("ALBETETEK"), QStringLiteral("ID"));
    // These four widgets are registered with the editor as browse-only: the side bar, the sheet's
    // navigator bar, the persons' box and the list page.
    for (QWidget* w : {static_cast<QWidget*>(DCOutBarAlbetet), navabi,
                       static_cast<QWidget*>(GroupBox3), ts_THazAlbetet})
        m_reg->addBrowseOnly(w);
    // Once the house has ended, the editor is locked, and new, edit and delete stay out of reach.
    m_reg->setLocked([] { return ThazManagement::isEnded(AktThazId); });
    // Each action is tied to its own right code, checked by mayRun before the action starts.
    m_reg->setRight(RegisterEditor::New, 3211);
    m_reg->setRight(RegisterEditor::Edit, 3212);
    m_reg->setRight(RegisterEditor::Delete, 3213);
    // The buttons start disabled, as backToBrowsing and a successful save leave them.
    AlbInfoOKbtn->setEnabled(false);
    AlbInfoCancelbtn->setEnabled(false);

    // The side bar works by row index, which is the OutItem value.
    connect(DCOutBarAlbetet, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { DCOutBarAlbetetItemClick(DCOutBarAlbetet->row(it)); });
    connect(TblAlbList, &Dataset::afterScroll, this, &TFrmAlbetet::TblAlbListAfterScroll);
    connect(TblLakoList, &Dataset::afterScroll, this, &TFrmAlbetet::TblLakoListAfterScroll);
    // An owner opens by Enter as by "Javít" (an ended one only to be viewed); Delete removes
    // the unit or person after the question.
    connect(GridLakoList, &TMTDBGrid::editRequested, this, [this] {
        if (!RegisterEditor::press(sb_Lako_edit))
            RegisterEditor::press(sb_Lako_view);
    });
    // Delete in either grid goes through the same button as a mouse click, so its rights and
    // enabled state still apply.
    connect(GridLakoList, &TMTDBGrid::deleteRequested, this,
            [this] { RegisterEditor::press(sb_Lako_del); });
    connect(GridAlbList, &TMTDBGrid::deleteRequested, this,
            [this] { RegisterEditor::press(del); });
    // Only the children that exist at this point get the filter; a widget created later sends its
    // keys past eventFilter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    new SideBarKeys(DCOutBarAlbetet, [this](int item) { DCOutBarAlbetetItemClick(item); });
    new DialogKeys(this, AlbInfoCancelbtn);
    // The status filter of the list page is no field of the sheet: every arrow chooses there.
    RadioKeys::movesByUpDown(this,
                             [this](const QWidget* w) { return RGLakolista->isAncestorOf(w); });

    // FormCreate
    PC->setCurrentWidget(ts_THazAlbetet);
    // The starting state is consistent across three controls: the Aktv1 tick, radio 0 and combo
    // index 0 all mean active units in name order, as the reopenList below uses.
    AlbId = 0;
    EditMode = 0;
    tick(Aktv1);
    LMDComboBox1->setCurrentIndex(0);
    // Each lookup is opened inside its own tryDb, so a failing one leaves the others open.
    for (Dataset* d : {m_jelleg, m_komf, m_tulv, m_ktgh}) {
        tryDb(this, [&] { d->open(); });
    }
    // The combos are reloaded only after their lists are open, so they show the rows just read.
    for (DbLookupCombo* c : {AlbInfo_JELLEG_ID, AlbInfo_KOMF_ID, AlbInfo_TULV_ID, AlbInfo_KTGH_ID})
        c->reload();
    // The list is opened here so it is filled before FormActivate runs on the first show.
    reopenList(Alb::Status::Active, Alb::Order::Name);
    resize(1000, 700);
}

void TFrmAlbetet::buildListPage()
{
    ts_THazAlbetet = new QWidget(PC);
    PC->addWidget(ts_THazAlbetet);
    auto* lay = new QVBoxLayout(ts_THazAlbetet);
    auto* top = new QHBoxLayout;
    LMDComboBox1 = new QComboBox(ts_THazAlbetet);
    // The index of these choices is shared with comboOrder and LMDEdit1Change: 0 name, 1 address,
    // 2 unit number.
    LMDComboBox1->addItems(
        {QStringLiteral("Név"), QStringLiteral("Cím"), QStringLiteral("Albetétszám")});
    LMDEdit1 = new QLineEdit(ts_THazAlbetet);
    top->addWidget(LMDComboBox1);
    top->addWidget(LMDEdit1, 1);
    lay->addLayout(top);
    auto* rgBox = new QGroupBox(QStringLiteral("Megjelenítés státusz szerint"), ts_THazAlbetet);
    auto* rgl = new QVBoxLayout(rgBox);
    // Radio indices match radioStatus: 0 active, 1 inactive, 2 active and inactive, 3 all persons.
    RGLakolista =
        new RadioGroup({QStringLiteral("Aktív"), QStringLiteral("Nem Aktív"),
                        QStringLiteral("Aktív + nem aktív"), QStringLiteral("Összes lakó")},
                       4, rgBox);
    RGLakolista->setItemIndex(0);
    rgl->addWidget(RGLakolista);
    lay->addWidget(rgBox);

    GridAlbList = new TMTDBGrid(ts_THazAlbetet);
    GridAlbList->setReadOnly(true);
    GridAlbList->setRowSelect(true);
    GridAlbList->setMTOptions(mtCheck | mtMemo | mtSort | mtFind | mtFilter);
    GridAlbList->setDataset(TblAlbList);
    // Only the first column is drawn by this delegate: a unit whose AKTIV is not 1 is struck out
    // on the ended colour.
    GridAlbList->setItemDelegateForColumn(
        0, new RowStyleDelegate(GridAlbList, [this](int r) {
            RowStyleDelegate::Style s;
            if (TblAlbList->value(r, QStringLiteral("AKTIV")).toInt() != 1) {
                s.strikeOut = true;
                s.background = RowStyleDelegate::endedColour();
            }
            return s;
        }));
    lay->addWidget(GridAlbList, 1);

    auto* bar = new QToolBar(ts_THazAlbetet);
    listNav = navBar(bar, TblAlbList);
    // The navigator gives its four buttons to these fields, so first, prior, next and last can be
    // reached by name.
    listNav->handOut(first, prior, next, last);
    newBtn = button(bar, QStringLiteral("Új"));
    edit = button(bar, QStringLiteral("Javít"));
    view = button(bar, QStringLiteral("Megtekint"));
    del = button(bar, QStringLiteral("Töröl"));
    back = button(bar, QStringLiteral("Vissza"));
    lay->addWidget(bar);

    // Panel3 only shows the current unit's summary, filled by FillAlbInfo; being disabled, none of
    // it takes input.
    Panel3 = new QWidget(ts_THazAlbetet);
    auto* sum = new QFormLayout(Panel3);
    auto* shareRow = new QHBoxLayout;
    sumHanyad = new QLabel(Panel3);
    Label37 = new QLabel(Panel3);
    shareRow->addWidget(sumHanyad);
    shareRow->addWidget(Label37);
    shareRow->addStretch(1);
    sum->addRow(QStringLiteral("Tulajdoni hányad:"), shareRow);
    sumLakok = new QLabel(Panel3);
    sum->addRow(QStringLiteral("Lakók száma:"), sumLakok);
    sumTerulet = new QLabel(Panel3);
    sum->addRow(QStringLiteral("Terület (m2):"), sumTerulet);
    sumJelleg = new QLabel(Panel3);
    sum->addRow(QStringLiteral("Jellege:"), sumJelleg);
    sumKomf = new QLabel(Panel3);
    sum->addRow(QStringLiteral("Komfort fokozat:"), sumKomf);
    sumTulv = new QLabel(Panel3);
    sum->addRow(QStringLiteral("Tulajdoni jogviszony:"), sumTulv);
    sumViz = new QLabel(Panel3);
    sum->addRow(QStringLiteral(" &Vízórával rendelkezik? "), sumViz);
    Panel3->setEnabled(false);
    lay->addWidget(Panel3);

    // Three checkable actions kept mutually exclusive by tick(), which also stores the checked one
    // in m_ticked.
    Pmact = new QMenu(this);
    Mindenki1 = Pmact->addAction(QStringLiteral("Mindenki"));
    Aktv1 = Pmact->addAction(QStringLiteral("Aktív"));
    NemAktv1 = Pmact->addAction(QStringLiteral("Nem Aktív"));
    for (QAction* a : {Mindenki1, Aktv1, NemAktv1})
        a->setCheckable(true);
    GridAlbList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridAlbList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The pop-up belongs to the "Aktív" column.
        if (GridAlbList->fieldAt(GridAlbList->columnAt(at.x())) == QLatin1String("ACTIVE"))
            Pmact->popup(GridAlbList->viewport()->mapToGlobal(at));
    });
    connect(Mindenki1, &QAction::triggered, this, &TFrmAlbetet::Mindenki1Click);
    connect(Aktv1, &QAction::triggered, this, &TFrmAlbetet::Aktv1Click);
    connect(NemAktv1, &QAction::triggered, this, &TFrmAlbetet::NemAktv1Click);
    // Each radio button reopens the list on its own click; setItemIndex from code does not go
    // through this.
    for (int i = 0; i < RGLakolista->count(); ++i)
        connect(RGLakolista->button(i), &QAbstractButton::clicked, this,
                &TFrmAlbetet::RGLakolistaClick);
    // activated fires only on a user choice, so setCurrentIndex in the constructor does not reopen
    // the list.
    connect(LMDComboBox1, QOverload<int>::of(&QComboBox::activated), this,
            &TFrmAlbetet::LMDComboBox1Click);
    // textEdited fires only for typing, not for setText, so searching starts only from the user.
    connect(LMDEdit1, &QLineEdit::textEdited, this, &TFrmAlbetet::LMDEdit1Change);

    // Each list-page action first switches to the sheet page, then acts there as the sheet's own
    // button does; "Megtekint" only switches.
    connect(newBtn, &QToolButton::clicked, this, [this] {
        DCOutBarAlbetetItemClick(ItemInfo);
        sb_AlbInfo_newClick();
    });
    connect(edit, &QToolButton::clicked, this, [this] {
        DCOutBarAlbetetItemClick(ItemInfo);
        sb_AlbInfo_editClick();
    });
    connect(view, &QToolButton::clicked, this, [this] { DCOutBarAlbetetItemClick(ItemInfo); });
    connect(del, &QToolButton::clicked, this, [this] {
        DCOutBarAlbetetItemClick(ItemInfo);
        sb_AlbInfo_delClick();
    });
    // "Vissza" on the list page closes the whole window as rejected.
    connect(back, &QToolButton::clicked, this, &QDialog::reject);
}

void TFrmAlbetet::buildInfoPage()
{
    ts_THazAlbInfo = new QWidget(PC);
    PC->addWidget(ts_THazAlbInfo);
    auto* lay = new QVBoxLayout(ts_THazAlbInfo);
    GroupBox2 = new QGroupBox(QStringLiteral("Albetét adatai"), ts_THazAlbInfo);
    auto* g = new QGridLayout(GroupBox2);
    auto* f1 = new QFormLayout;
    // The max lengths bound what the user can type into each text field.
    AlbInfo_HSZ = text(GroupBox2, 10);
    f1->addRow(QStringLiteral("Házszám:"), AlbInfo_HSZ);
    AlbInfo_LEPCSOHAZ = text(GroupBox2, 20);
    f1->addRow(QStringLiteral("Lépcsőház:"), AlbInfo_LEPCSOHAZ);
    AlbInfo_EM = text(GroupBox2, 20);
    f1->addRow(QStringLiteral("Emelet:"), AlbInfo_EM);
    AlbInfo_AJTO = text(GroupBox2, 10);
    f1->addRow(QStringLiteral("Ajtó:"), AlbInfo_AJTO);
    albszam = text(GroupBox2, 8);
    f1->addRow(QStringLiteral("Albetétszám:"), albszam);
    // Label2 shows the house's HRSZ with a slash, set in PCChange, e.g. "1234/" before the unit's
    // own part.
    auto* hrszRow = new QHBoxLayout;
    Label2 = new QLabel(GroupBox2);
    AlbInfo_HRSZ = text(GroupBox2, 20);
    hrszRow->addWidget(Label2);
    hrszRow->addWidget(AlbInfo_HRSZ, 1);
    f1->addRow(QStringLiteral("Helyrajzi szám:"), hrszRow);
    auto* shareRow = new QHBoxLayout;
    // Label28 after the share shows "/ " and the house's total share, set in PCChange.
    AlbInfo_TUL_HANYAD = number(GroupBox2, etFloat, 2, 0);
    Label28 = new QLabel(GroupBox2);
    shareRow->addWidget(AlbInfo_TUL_HANYAD, 1);
    shareRow->addWidget(Label28);
    f1->addRow(QStringLiteral("Tulajdoni hányad:"), shareRow);
    // An integer with at most 2 digits, so the number of residents stays below 100.
    AlbInfo_LAKOK_SZAMA = number(GroupBox2, etInteger, 0, 2);
    f1->addRow(QStringLiteral("Lakók száma:"), AlbInfo_LAKOK_SZAMA);
    AlbInfo_TERULET = number(GroupBox2, etFloat, 2, 0);
    f1->addRow(QStringLiteral("Terület (m2):"), AlbInfo_TERULET);
    AlbInfo_LEGM3 = number(GroupBox2, etInteger, 0, 6);
    f1->addRow(QStringLiteral("Légköbméter:"), AlbInfo_LEGM3);
    auto* rooms = new QHBoxLayout;
    szobaszam = number(GroupBox2, etInteger, 0, 2);
    felszobaszam = number(GroupBox2, etInteger, 0, 2);
    rooms->addWidget(szobaszam);
    rooms->addWidget(felszobaszam);
    f1->addRow(QStringLiteral("Szoba, félszoba"), rooms);
    g->addLayout(f1, 0, 0);

    auto* f2 = new QFormLayout;
    // Builds a lookup combo with its "..." button on one row; the button opens the list's own
    // window through pick().
    const auto lookup = [&](const QString& label, DbLookupCombo*& combo, QToolButton*& pickBtn,
                            Dataset* ds, const QString& listField) {
        combo = new DbLookupCombo(GroupBox2);
        combo->setListSource(ds, QStringLiteral("ID"), listField);
        pickBtn = new QToolButton(GroupBox2);
        pickBtn->setText(QStringLiteral("..."));
        pickBtn->setFocusPolicy(Qt::NoFocus); // out of the road of the keys
        auto* row = new QHBoxLayout;
        row->addWidget(combo, 1);
        row->addWidget(pickBtn);
        f2->addRow(label, row);
    };
    lookup(QStringLiteral("Jellege:"), AlbInfo_JELLEG_ID, sb_AlbInfo_JELLEG, m_jelleg,
           QStringLiteral("NEV"));
    lookup(QStringLiteral("Komfort fokozat:"), AlbInfo_KOMF_ID, sb_AlbInfo_KOMF, m_komf,
           QStringLiteral("NEV"));
    lookup(QStringLiteral("Tulajdoni jogviszony:"), AlbInfo_TULV_ID, sb_AlbInfo_TULV, m_tulv,
           QStringLiteral("NEV"));
    lookup(QStringLiteral("Költséghely:"), AlbInfo_KTGH_ID, sb_AlbInfo_KTGH, m_ktgh,
           QStringLiteral("NEV_KOD"));
    auto* befBox = new QGroupBox(QStringLiteral(" Jellemző &befizetés típusa "), GroupBox2);
    auto* bl = new QVBoxLayout(befBox);
    // No radio chosen reads as -1, which info() turns into 0 (cheque).
    AlbInfo_BEFTIP = new RadioGroup(
        {QStringLiteral("&Csekk"), QStringLiteral("&Utalás"), QStringLiteral("&Pénztár")}, 3,
        befBox);
    bl->addWidget(AlbInfo_BEFTIP);
    f2->addRow(befBox);
    auto* vizBox = new QGroupBox(QStringLiteral(" &Vízórával rendelkezik? "), GroupBox2);
    auto* vl = new QHBoxLayout(vizBox);
    // Index 0 is "Nem", 1 is "Igen"; the date since when is enabled only for 1.
    AlbInfo_VIZORAS = new RadioGroup({QStringLiteral("&Nem"), QStringLiteral("&Igen")}, 2, vizBox);
    AlbInfo_VIZTOL = new DateEdit(vizBox);
    vl->addWidget(AlbInfo_VIZORAS);
    vl->addWidget(new QLabel(QStringLiteral("mióta?"), vizBox));
    vl->addWidget(AlbInfo_VIZTOL);
    f2->addRow(vizBox);
    g->addLayout(f2, 0, 1);

    auto* extras = new QGridLayout;
    // Five extras in columns 1 to 5: caption in grid row 0, count in row 1, area in row 2.
    const char* const captions[] = {"Garázs", "Terasz:", "Erkély:", "Tároló:", "Gépkocsibeálló:"};
    TNumEdit** counts[] = {&Garazsdb, &Teraszdb, &Erkelydb, &Tarolodb, &gkbeallodb};
    TNumEdit** areas[] = {&garazsm2, &teraszm2, &erkelym2, &tarolom2, &Gkbeallom2};
    extras->addWidget(new QLabel(QStringLiteral("Darab:"), GroupBox2), 1, 0);
    extras->addWidget(new QLabel(QStringLiteral("Terület:"), GroupBox2), 2, 0);
    for (int i = 0; i < 5; ++i) {
        extras->addWidget(new QLabel(QString::fromUtf8(captions[i]), GroupBox2), 0, i + 1);
        *counts[i] = number(GroupBox2, etInteger, 0, 2);
        *areas[i] = number(GroupBox2, etFloat, 2, 0);
        extras->addWidget(*counts[i], 1, i + 1);
        extras->addWidget(*areas[i], 2, i + 1);
    }
    g->addLayout(extras, 1, 0, 1, 2);
    lay->addWidget(GroupBox2);

    auto* bars = new QHBoxLayout;
    // The OK and Cancel pair sits in its own container beside the navigator bar.
    edtabi = new QWidget(ts_THazAlbInfo);
    auto* el = new QHBoxLayout(edtabi);
    el->setContentsMargins(0, 0, 0, 0);
    AlbInfoOKbtn = new QPushButton(QStringLiteral("Elfogad"), edtabi);
    AlbInfoCancelbtn = new QPushButton(QStringLiteral("Mégsem"), edtabi);
    for (QPushButton* b : {AlbInfoOKbtn, AlbInfoCancelbtn}) {
        b->setAutoDefault(false);
        el->addWidget(b);
    }
    bars->addWidget(edtabi);
    auto* nb = new QToolBar(ts_THazAlbInfo);
    // navabi is the bar itself, registered as browse-only in the constructor.
    navabi = nb;
    sheetNav = navBar(nb, TblAlbList);
    sheetNav->handOut(sb_AlbInfo_first, sb_AlbInfo_prior, sb_AlbInfo_next, sb_AlbInfo_last);
    sb_AlbInfo_new = button(nb, QStringLiteral("Új"));
    sb_AlbInfo_edit = button(nb, QStringLiteral("Javít"));
    sb_AlbInfo_del = button(nb, QStringLiteral("Töröl"));
    sb_AlbInfo_back = button(nb, QStringLiteral("Vissza"));
    bars->addWidget(nb, 1);
    lay->addLayout(bars);

    GroupBox3 = new QGroupBox(QStringLiteral("Albetéthez kapcsolódó személyek"), ts_THazAlbInfo);
    auto* pl = new QVBoxLayout(GroupBox3);
    GridLakoList = new TMTDBGrid(GroupBox3);
    GridLakoList->setReadOnly(true);
    GridLakoList->setRowSelect(true);
    GridLakoList->setMTOptions({});
    GridLakoList->setDataset(TblLakoList);
    // Ended persons (AKTIV 0) are struck out on the ended colour; otherwise MEGJELENITENDO 1 gets
    // the tooltip background of the palette.
    auto* personStyle = new RowStyleDelegate(GridLakoList, [this](int r) {
        RowStyleDelegate::Style s;
        const int aktiv = TblLakoList->value(r, QStringLiteral("AKTIV")).toInt();
        if (aktiv == 0) {
            s.strikeOut = true;
            s.background = RowStyleDelegate::endedColour();
        } else if (TblLakoList->value(r, QStringLiteral("MEGJELENITENDO")).toInt() == 1) {
            s.background = QApplication::palette().color(QPalette::ToolTipBase);
        }
        return s;
    });
    GridLakoList->setItemDelegate(personStyle);
    pl->addWidget(GridLakoList, 1);
    auto* navlak = new QToolBar(GroupBox3);
    lakNav = navBar(navlak, TblLakoList);
    // The persons' navigator shows its ends as marks, unlike the two unit navigators.
    lakNav->setEnds(NavBar::Ends::Marks);
    lakNav->handOut(lak_first, lak_prior, lak_next, lak_last);
    sb_Lako_new = button(navlak, QStringLiteral("Új"));
    sb_Lako_edit = button(navlak, QStringLiteral("Javít"));
    sb_Lako_view = button(navlak, QStringLiteral("Megtekint"));
    sb_Lako_del = button(navlak, QStringLiteral("Töröl"));
    sb_Lako_Jv = button(navlak, QStringLiteral("Jogviszony vége"));
    SpeedButton1 = button(navlak, QStringLiteral("Előírások"));
    pl->addWidget(navlak);
    lay->addWidget(GroupBox3, 1);

    connect(sb_AlbInfo_new, &QToolButton::clicked, this, &TFrmAlbetet::sb_AlbInfo_newClick);
    connect(sb_AlbInfo_edit, &QToolButton::clicked, this, &TFrmAlbetet::sb_AlbInfo_editClick);
    connect(sb_AlbInfo_del, &QToolButton::clicked, this, &TFrmAlbetet::sb_AlbInfo_delClick);
    connect(sb_AlbInfo_back, &QToolButton::clicked, this, &TFrmAlbetet::sb_AlbInfo_backClick);
    connect(AlbInfoOKbtn, &QPushButton::clicked, this, &TFrmAlbetet::AlbInfoOKbtnClick);
    connect(AlbInfoCancelbtn, &QPushButton::clicked, this, &TFrmAlbetet::AlbInfoCancelbtnClick);
    for (int i = 0; i < 2; ++i)
        connect(AlbInfo_VIZORAS->button(i), &QAbstractButton::clicked, this,
                &TFrmAlbetet::AlbInfo_VIZORASClick);
    // When Alb::capShare reports that the typed share was capped against the house's total share,
    // an error is shown and the field takes the capped value.
    connect(AlbInfo_TUL_HANYAD, &QLineEdit::editingFinished, this, [this] {
        bool capped = false;
        const double v =
            Alb::capShare(AlbInfo_TUL_HANYAD->Value(),
                          dm->Tbl->value(QStringLiteral("TUL_HANYAD")).toDouble(), &capped);
        if (capped) {
            Dialogs::error(this, QStringLiteral("Rossz értékadás!"));
            AlbInfo_TUL_HANYAD->SetValue(v);
        }
    });
    // Each "..." button passes its right code, its combo, its list and the window index that
    // pick() switches on.
    connect(sb_AlbInfo_JELLEG, &QToolButton::clicked, this,
            [this] { pick(211, AlbInfo_JELLEG_ID, m_jelleg, 0); });
    connect(sb_AlbInfo_KOMF, &QToolButton::clicked, this,
            [this] { pick(213, AlbInfo_KOMF_ID, m_komf, 1); });
    connect(sb_AlbInfo_TULV, &QToolButton::clicked, this,
            [this] { pick(212, AlbInfo_TULV_ID, m_tulv, 2); });
    connect(sb_AlbInfo_KTGH, &QToolButton::clicked, this,
            [this] { pick(251, AlbInfo_KTGH_ID, m_ktgh, 3); });

    connect(sb_Lako_new, &QToolButton::clicked, this, &TFrmAlbetet::sb_Lako_newClick);
    connect(sb_Lako_edit, &QToolButton::clicked, this, &TFrmAlbetet::sb_Lako_editClick);
    connect(sb_Lako_view, &QToolButton::clicked, this, &TFrmAlbetet::sb_Lako_viewClick);
    connect(sb_Lako_del, &QToolButton::clicked, this, &TFrmAlbetet::sb_Lako_delClick);
    connect(sb_Lako_Jv, &QToolButton::clicked, this, &TFrmAlbetet::sb_Lako_JvClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmAlbetet::SpeedButton1Click);
}

// --- lists ---

int TFrmAlbetet::currentAlbId() const
{
    // 0 stands for no unit when the list is empty; callers use it as the key of a new row as well.
    return TblAlbList->isEmpty() ? 0 : TblAlbList->value(QStringLiteral("ALB_ID")).toInt();
}

bool TFrmAlbetet::infoPageShown() const
{
    return PC->currentWidget() == ts_THazAlbInfo;
}

void TFrmAlbetet::reopenList(Alb::Status s, Alb::Order o, int albId)
{
    // The status and order are stored so a later save or delete can reopen the same view.
    m_status = s;
    m_order = o;
    // On a database error the old list, columns and cursor are left as they were.
    if (!tryDb(this, [&] { Alb::openList(*TblAlbList, s, o, AktThazId); }))
        return;
    showColumns(GridAlbList, TblAlbList,
                {{QStringLiteral("LNEV"), QStringLiteral("Név"), 178},
                 {QStringLiteral("LCIM"), QStringLiteral("Cím"), 310},
                 {QStringLiteral("ALBSZAM"), QStringLiteral("Asz."), 53},
                 {QStringLiteral("ACTIVE"), QStringLiteral("Aktív"), 29}});
    // The cursor goes back to the given unit; with 0 or a unit no longer shown it lands on the
    // first row.
    if (albId == 0 || !TblAlbList->locate(QStringLiteral("ALB_ID"), albId))
        TblAlbList->first();
    // Called directly so the sheet and persons follow even if the cursor did not move.
    TblAlbListAfterScroll();
}

void TFrmAlbetet::openPersons()
{
    // Reads the persons of m_info.id, so m_info must already hold the unit shown.
    if (!tryDb(this, [&] { Alb::openPersons(*TblLakoList, m_info.id); }))
        return;
    showColumns(GridLakoList, TblLakoList,
                {{QStringLiteral("NEV"), QStringLiteral("Név"), 340},
                 {QStringLiteral("VISZONY"), QStringLiteral("Jogviszony"), 180},
                 {QStringLiteral("DIJFIZ"), QStringLiteral("Díjfizető"), 45}});
    // The persons' buttons are set for the first row by the explicit call below.
    TblLakoList->first();
    TblLakoListAfterScroll();
}

void TFrmAlbetet::TblAlbListAfterScroll()
{
    // The tool bars' state follows each cursor move before the sheet is reread.
    m_reg->updateButtons();
    // The sheet and the persons follow the unit list's cursor.
    if (!m_reg->editing()) {
        try {
            // A read error counts as not found, so FillAlbInfo below empties the sheet.
            m_info = Alb::read(currentAlbId(), &m_infoFound);
        } catch (const DbError& e) {
            showDbError(this, e);
            m_infoFound = false;
        }
        FillAlbInfo(!m_infoFound);
        // openPersons runs TblLakoListAfterScroll, which sets the persons' buttons for the person
        // row; the lines below narrow them for the unit.
        openPersons();
    }
    const bool ended = ThazManagement::isEnded(AktThazId);
    const bool unitActive = TblAlbList->value(QStringLiteral("AKTIV")).toInt() == 1;
    // A unit that is not active, or a house that has ended, leaves its persons neither editable
    // nor deletable whatever the person's own state.
    if (!(unitActive && !ended)) {
        sb_Lako_edit->setEnabled(false);
        sb_Lako_del->setEnabled(false);
    }
    sb_Lako_new->setEnabled(!ended);
    // No end record without a relationship.
    sb_Lako_Jv->setEnabled(!ended && !TblLakoList->isEmpty());
    updateOutBar();
}

void TFrmAlbetet::updateOutBar()
{
    // The side bar is off while the list is empty or a unit is being edited.
    const bool any = !TblAlbList->isEmpty() && !m_reg->editing();
    DCOutBarAlbetet->setEnabled(any);
    // From the meters item onwards each row is enabled only if an opener is registered for it; the
    // list and sheet rows keep their flags.
    for (int i = ItemMerok; i <= ItemKieg; ++i) {
        QListWidgetItem* it = DCOutBarAlbetet->item(i);
        const bool on = hasOpener(OutItem(i));
        it->setFlags(on ? (it->flags() | Qt::ItemIsEnabled) : (it->flags() & ~Qt::ItemIsEnabled));
    }
    // The persons' "Előírások" button needs the charge-rule opener as well.
    SpeedButton1->setEnabled(hasOpener(ItemEloir));
}

void TFrmAlbetet::TblLakoListAfterScroll()
{
    // A closed persons list (as after an emptied sheet) counts as empty, so only "Új" can stay on.
    const bool has = TblLakoList->isOpen() && !TblLakoList->isEmpty();
    const bool ended = ThazManagement::isEnded(AktThazId);
    sb_Lako_new->setEnabled(!TblAlbList->isEmpty() && !ended);
    const bool active = TblLakoList->value(QStringLiteral("AKTIV")).toInt() == 1;
    // Edit and delete need an active person and a house that has not ended; viewing needs only a
    // row.
    sb_Lako_edit->setEnabled(has && !ended && active);
    sb_Lako_del->setEnabled(has && !ended && active);
    sb_Lako_view->setEnabled(has);
    sb_Lako_Jv->setEnabled(has && !ended);
}

void TFrmAlbetet::tick(QAction* item)
{
    // Exactly one of the three actions stays checked.
    for (QAction* a : {Mindenki1, Aktv1, NemAktv1})
        a->setChecked(a == item);
    m_ticked = item;
}

namespace
{

Alb::Status radioStatus(int i)
{
    // Radio 0 and any index outside 1 to 3, such as -1, mean active units.
    switch (i) {
    case 1:
        return Alb::Status::Inactive;
    case 2:
        return Alb::Status::ActiveInactive;
    case 3:
        return Alb::Status::AllPersons;
    default:
        return Alb::Status::Active;
    }
}

Alb::Order comboOrder(int i)
{
    // Combo 1 orders by address, 2 by unit number, anything else by name.
    return i == 1 ? Alb::Order::Address : i == 2 ? Alb::Order::UnitNumber : Alb::Order::Name;
}

} // namespace

void TFrmAlbetet::RGLakolistaClick()
{
    // Radio 2 and 3 both tick "Mindenki", and radio 1 ticks "Nem Aktív".
    const int i = RGLakolista->itemIndex();
    tick(i == 0 ? Aktv1 : i == 1 ? NemAktv1 : Mindenki1);
    // A radio choice always reopens in name order without a unit to keep, so the cursor lands on
    // the first row.
    reopenList(radioStatus(i), Alb::Order::Name);
    GridAlbList->setFocus();
}

void TFrmAlbetet::popupClick(QAction* item)
{
    tick(item);
    // The menu reopens the list in the combo's order on the same unit, with "Mindenki" meaning
    // every status.
    const Alb::Status s = item == Mindenki1 ? Alb::Status::Everybody
                          : item == Aktv1   ? Alb::Status::Active
                                            : Alb::Status::Inactive;
    reopenList(s, comboOrder(LMDComboBox1->currentIndex()), currentAlbId());
    // Then the radio is brought in line: "Mindenki" maps to 2, "Aktív" to 0, "Nem Aktív" to 1; if
    // it changes, RGLakolistaClick reopens again in name order with the radio's status, e.g.
    // "Mindenki" from radio 0 ends with status active and inactive.
    const int radio = item == Mindenki1 ? 2 : item == Aktv1 ? 0 : 1;
    if (RGLakolista->itemIndex() != radio) {
        RGLakolista->setItemIndex(radio);
        RGLakolistaClick();
    }
}

void TFrmAlbetet::Mindenki1Click()
{
    popupClick(Mindenki1);
}

void TFrmAlbetet::Aktv1Click()
{
    popupClick(Aktv1);
}

void TFrmAlbetet::NemAktv1Click()
{
    popupClick(NemAktv1);
}

void TFrmAlbetet::LMDComboBox1Click()
{
    // A change of order keeps the status ticked in the menu and the current unit.
    const Alb::Status s = m_ticked == Mindenki1  ? Alb::Status::Everybody
                          : m_ticked == NemAktv1 ? Alb::Status::Inactive
                                                 : Alb::Status::Active;
    reopenList(s, comboOrder(LMDComboBox1->currentIndex()), currentAlbId());
    GridAlbList->setFocus();
}

void TFrmAlbetet::LMDEdit1Change()
{
    // The search field is chosen by the combo's index; qBound keeps -1 or a larger index within
    // the three fields.
    static const char* const fields[] = {"LAKO_NEV", "CIM", "ALBSZAM"};
    const int i = qBound(0, LMDComboBox1->currentIndex(), 2);
    // Locates the first row whose field starts with the typed text, moving the cursor there.
    TblAlbList->locate(QLatin1String(fields[i]), LMDEdit1->text(), Dataset::PartialKey);
}

// --- the sheet ---

void TFrmAlbetet::FillAlbInfo(bool clear)
{
    // Emptying fills from a default Info rather than from m_info, which is left as read.
    const Alb::Info i = clear ? Alb::Info() : m_info;
    if (clear) {
        // An emptied sheet has no persons: a new unit must not show the previous unit's.
        TblLakoList->close();
        TblLakoListAfterScroll();
    }
    // The fields are filled from i, which holds either the values read for the unit or the default
    // Info.
    AlbInfo_HSZ->setText(i.hsz);
    AlbInfo_LEPCSOHAZ->setText(i.lepcsohaz);
    AlbInfo_EM->setText(i.em);
    AlbInfo_AJTO->setText(i.ajto);
    albszam->setText(i.albszam);
    AlbInfo_HRSZ->setText(i.hrsz);
    AlbInfo_TUL_HANYAD->SetValue(i.tulHanyad);
    AlbInfo_LAKOK_SZAMA->SetValue(i.lakokSzama);
    AlbInfo_TERULET->SetValue(i.terulet);
    AlbInfo_LEGM3->SetValue(i.legm3);
    szobaszam->SetValue(i.szobaszam);
    felszobaszam->SetValue(i.felszobaszam);
    AlbInfo_JELLEG_ID->setKeyValue(i.jellegId);
    AlbInfo_KOMF_ID->setKeyValue(i.komfId);
    AlbInfo_TULV_ID->setKeyValue(i.tulvId);
    AlbInfo_KTGH_ID->setKeyValue(i.ktghId);
    // Emptied radios go to their first choice, not to the default Info's values.
    AlbInfo_BEFTIP->setItemIndex(clear ? 0 : i.beftip);
    AlbInfo_VIZORAS->setItemIndex(clear ? 0 : i.vizoras);
    AlbInfo_VIZTOL->setValue(i.viztol);
    // The water-meter date is usable only when "Igen" is chosen.
    AlbInfo_VIZTOL->setEnabled(!clear && i.vizoras == 1);
    TNumEdit* const counts[] = {Garazsdb, Teraszdb, Erkelydb, Tarolodb, gkbeallodb};
    const int cv[] = {i.garazsdb, i.teraszdb, i.erkelydb, i.tarolodb, i.gkbeallodb};
    TNumEdit* const areas[] = {garazsm2, teraszm2, erkelym2, tarolom2, Gkbeallom2};
    const double av[] = {i.garazsm2, i.teraszm2, i.erkelym2, i.tarolom2, i.gkbeallom2};
    for (int k = 0; k < 5; ++k) {
        counts[k]->SetValue(cv[k]);
        areas[k]->SetValue(av[k]);
    }
    // The summary reads as the sheet's fields do.
    const auto twoDecimals = [clear](double v) {
        return clear ? QString() : NumberFormat::formatFloat(NumberFormat::groupedMask(2), v);
    };
    sumHanyad->setText(twoDecimals(i.tulHanyad));
    sumLakok->setText(clear ? QString() : QString::number(i.lakokSzama));
    sumTerulet->setText(twoDecimals(i.terulet));
    // Read from the combos after their keys were set above, so the summary shows the looked-up
    // names.
    sumJelleg->setText(AlbInfo_JELLEG_ID->currentText());
    sumKomf->setText(AlbInfo_KOMF_ID->currentText());
    sumTulv->setText(AlbInfo_TULV_ID->currentText());
    sumViz->setText(clear ? QString()
                          : (i.vizoras == 1 ? QStringLiteral("Igen") : QStringLiteral("Nem")));
}

Alb::Info TFrmAlbetet::info() const
{
    Alb::Info i;
    // The id is not on the sheet: it comes from the last unit read, 0 for a new one.
    i.id = m_info.id;
    i.hsz = AlbInfo_HSZ->text();
    i.lepcsohaz = AlbInfo_LEPCSOHAZ->text();
    i.em = AlbInfo_EM->text();
    i.ajto = AlbInfo_AJTO->text();
    i.albszam = albszam->text();
    i.hrsz = AlbInfo_HRSZ->text();
    i.tulHanyad = AlbInfo_TUL_HANYAD->Value();
    // The integer fields are read whole and narrowed to int, as the Info fields are.
    i.lakokSzama = int(AlbInfo_LAKOK_SZAMA->wholeValue());
    i.terulet = AlbInfo_TERULET->Value();
    i.legm3 = int(AlbInfo_LEGM3->wholeValue());
    i.szobaszam = int(szobaszam->wholeValue());
    i.felszobaszam = int(felszobaszam->wholeValue());
    i.jellegId = AlbInfo_JELLEG_ID->keyValue();
    i.komfId = AlbInfo_KOMF_ID->keyValue();
    i.tulvId = AlbInfo_TULV_ID->keyValue();
    i.ktghId = AlbInfo_KTGH_ID->keyValue();
    // No payment type chosen (-1) is stored as 0; the water-meter choice is passed on as it is.
    i.beftip = qMax(0, AlbInfo_BEFTIP->itemIndex());
    i.vizoras = AlbInfo_VIZORAS->itemIndex();
    i.viztol = AlbInfo_VIZTOL->value();
    i.garazsdb = int(Garazsdb->wholeValue());
    i.garazsm2 = garazsm2->Value();
    i.teraszdb = int(Teraszdb->wholeValue());
    i.teraszm2 = teraszm2->Value();
    i.erkelydb = int(Erkelydb->wholeValue());
    i.erkelym2 = erkelym2->Value();
    i.tarolodb = int(Tarolodb->wholeValue());
    i.tarolom2 = tarolom2->Value();
    i.gkbeallodb = int(gkbeallodb->wholeValue());
    i.gkbeallom2 = Gkbeallom2->Value();
    return i;
}

// The checks that run when a field of the sheet is left (never towards "Mégsem").
void TFrmAlbetet::watchExits()
{
    // Cancel is given so that leaving a field towards "Mégsem" runs no check.
    m_exits = new ExitChecks(this, AlbInfoCancelbtn);
    // Each check reads the whole sheet as it is now; an empty text passes, any other is shown and
    // focus goes back to focusBack.
    const auto watch = [this](QWidget* field, QWidget* focusBack,
                              std::function<QString(const Alb::Info&)> check) {
        m_exits->watch(field, [this, focusBack, check] {
            const QString refusal = check(info());
            if (refusal.isEmpty())
                return true;
            Dialogs::error(this, refusal);
            m_exits->refocus(focusBack);
            return false;
        });
    };
    watch(AlbInfo_HSZ, AlbInfo_HSZ, &Alb::checkHsz);
    // Every quantity field gets its own check for its quantity.
    for (const Alb::Quantity q : Alb::quantities())
        watch(quantityField(q), quantityField(q),
              [q](const Alb::Info& i) { return Alb::checkQuantity(i, q); });
    watch(AlbInfo_JELLEG_ID, AlbInfo_JELLEG_ID, &Alb::checkJelleg);
    watch(AlbInfo_KOMF_ID, AlbInfo_KOMF_ID, &Alb::checkKomf);
    watch(AlbInfo_TULV_ID, AlbInfo_TULV_ID, &Alb::checkTulv);
    // Each water-meter radio is watched, but a refusal puts focus back on the whole group.
    for (int i = 0; i < AlbInfo_VIZORAS->count(); ++i)
        watch(AlbInfo_VIZORAS->button(i), AlbInfo_VIZORAS, &Alb::checkVizoras);
}

TNumEdit* TFrmAlbetet::quantityField(Alb::Quantity q) const
{
    // Maps each quantity to its field; a value not listed gives nullptr.
    switch (q) {
    case Alb::Quantity::Share:
        return AlbInfo_TUL_HANYAD;
    case Alb::Quantity::Residents:
        return AlbInfo_LAKOK_SZAMA;
    case Alb::Quantity::Area:
        return AlbInfo_TERULET;
    case Alb::Quantity::AirVolume:
        return AlbInfo_LEGM3;
    case Alb::Quantity::GarageCount:
        return Garazsdb;
    case Alb::Quantity::GarageArea:
        return garazsm2;
    case Alb::Quantity::TerraceCount:
        return Teraszdb;
    case Alb::Quantity::TerraceArea:
        return teraszm2;
    case Alb::Quantity::BalconyCount:
        return Erkelydb;
    case Alb::Quantity::BalconyArea:
        return erkelym2;
    case Alb::Quantity::StoreCount:
        return Tarolodb;
    case Alb::Quantity::StoreArea:
        return tarolom2;
    case Alb::Quantity::ParkingCount:
        return gkbeallodb;
    case Alb::Quantity::ParkingArea:
        return Gkbeallom2;
    }
    return nullptr;
}

bool TFrmAlbetet::CheckAlbInfo()
{
    // All results are computed up front from one snapshot of the sheet.
    const Alb::Info i = info();
    // The order of reporting is house number, the quantities, type, comfort, ownership, water
    // meter; the first refusal is shown and focused, and the rest are not.
    QList<QPair<QString, QWidget*>> checks{{Alb::checkHsz(i), AlbInfo_HSZ}};
    for (const Alb::Quantity q : Alb::quantities())
        checks.append({Alb::checkQuantity(i, q), quantityField(q)});
    checks << QPair<QString, QWidget*>{Alb::checkJelleg(i), AlbInfo_JELLEG_ID}
           << QPair<QString, QWidget*>{Alb::checkKomf(i), AlbInfo_KOMF_ID}
           << QPair<QString, QWidget*>{Alb::checkTulv(i), AlbInfo_TULV_ID}
           << QPair<QString, QWidget*>{Alb::checkVizoras(i), AlbInfo_VIZORAS};
    // InputOk ends true only if every check passes.
    InputOk = true;
    for (const auto& c : checks)
        if (!c.first.isEmpty()) {
            InputOk = false;
            Dialogs::error(this, c.first);
            m_exits->refocus(c.second);
            return false;
        }
    return true;
}

void TFrmAlbetet::AlbInfo_VIZORASClick()
{
    // Follows the radio: the date is enabled only for index 1 ("Igen").
    AlbInfo_VIZTOL->setEnabled(AlbInfo_VIZORAS->itemIndex() == 1);
}

void TFrmAlbetet::PCChange()
{
    // The labels beside the share and the HRSZ are filled only when the sheet page is showing.
    if (!infoPageShown())
        return;
    const QString total = dm->Tbl->value(QStringLiteral("TUL_HANYAD")).toString();
    Label28->setText(QStringLiteral("/ ") + total);
    Label2->setText(dm->Tbl->value(QStringLiteral("HRSZ")).toString() + QLatin1Char('/'));
}

void TFrmAlbetet::openKtghLookup()
{
    // The list is rebuilt for the current house's cost centres and reopened; the combo reload can
    // lose the selection, so DCOutBarAlbetetItemClick sets the key again after this.
    m_ktgh->close();
    CostCentres::setCodedList(m_ktgh, AktThazId);
    tryDb(this, [&] { m_ktgh->open(); });
    AlbInfo_KTGH_ID->reload();
}

void TFrmAlbetet::pick(int right, DbLookupCombo* target, Dataset* lookup, int which)
{
    // Without the right nothing opens and the combo stays as it is.
    if (!jogOk(right, QStringLiteral("A művelethez nincs joga"), this))
        return;
    // which chooses the window: 0 type, 1 comfort, 2 ownership, anything else cost centres, which
    // also needs the house id.
    switch (which) {
    case 0: {
        TFrmAlbetetJelleg w(this);
        LookupPickers::pickInto(this, w, lookup, target);
        break;
    }
    case 1: {
        TFrmKomfort_fokozat w(this);
        LookupPickers::pickInto(this, w, lookup, target);
        break;
    }
    case 2: {
        TFrmTulajdonviszony w(this);
        LookupPickers::pickInto(this, w, lookup, target);
        break;
    }
    default: {
        TFrmKTGH w(this);
        w.ThazId = AktThazId;
        LookupPickers::pickInto(this, w, lookup, target);
        break;
    }
    }
}

// --- the out-bar and the pages ---

void TFrmAlbetet::showEvent(QShowEvent* e)
{
    // FormActivate runs on the first show only; later shows, e.g. after being hidden, do not rerun
    // it.
    QDialog::showEvent(e);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFrmAlbetet::FormActivate()
{
    // Starts on the list page, rereads the sheet and persons for the cursor, and shows the house's
    // total share beside the summary.
    DCOutBarAlbetetItemClick(ItemLista);
    TblAlbListAfterScroll();
    GridAlbList->setFocus();
    Label37->setText(QStringLiteral("/ ") +
                     dm->Tbl->value(QStringLiteral("TUL_HANYAD")).toString());
}

void TFrmAlbetet::openItem(OutItem item, const OpenArgs& args)
{
    // An item without an opener does nothing.
    const Opener fn = openers().value(item);
    if (fn)
        fn(args);
}

void TFrmAlbetet::DCOutBarAlbetetItemClick(int item)
{
    // Keeps the side bar's selection in line when the item is chosen by key or by code.
    DCOutBarAlbetet->setCurrentRow(item);
    const QString listas =
        QStringLiteral(" - ") + dm->Tbl->value(QStringLiteral("LISTAS")).toString();
    OpenArgs args;
    args.owner = this;
    // By default the window opened works on the current unit and its person from the unit list.
    args.albId = currentAlbId();
    args.lakoId = TblAlbList->value(QStringLiteral("LAKO_ID")).toInt();
    switch (item) {
    case ItemLista:
        PC->setCurrentWidget(ts_THazAlbetet);
        // Switches only the page name in the title and returns, opening no other window.
        setWindowTitle(PageCaption(windowTitle(), QStringLiteral("Albetét Lista")));
        GridAlbList->setFocus();
        return;
    case ItemInfo:
        PC->setCurrentWidget(ts_THazAlbInfo);
        // The house labels are filled, the chosen unit remembered in AlbId and the cost-centre
        // list rebuilt for the house, then the unit's cost centre set again.
        PCChange();
        AlbId = currentAlbId();
        openKtghLookup();
        AlbInfo_KTGH_ID->setKeyValue(m_info.ktghId);
        setWindowTitle(PageCaption(windowTitle(), QStringLiteral("Albetét Info")));
        GridLakoList->setFocus();
        return;
    case ItemMerok:
        // Each window behind the side bar needs its own right; without it nothing opens.
        if (!jogOk(324, QStringLiteral("Nincs joga a művelethez"), this))
            return;
        args.caption = listas;
        break;
    case ItemFszla:
        if (!jogOk(323, QStringLiteral("Nincs joga a művelethez"), this))
            return;
        args.caption = listas;
        break;
    case ItemEloir:
        if (!jogOk(322, QStringLiteral("Nincs joga a művelethez"), this))
            return;
        // On the sheet page a person row marked MEGJELENITENDO 1 takes over: its unit, person and
        // name; otherwise the unit list's name is used.
        if (infoPageShown() && !TblLakoList->isEmpty() &&
            TblLakoList->value(QStringLiteral("MEGJELENITENDO")).toInt() == 1) {
            args.albId = TblLakoList->value(QStringLiteral("ALB_ID")).toInt();
            args.lakoId = TblLakoList->value(QStringLiteral("LAKO_ID")).toInt();
            args.caption = rowText(TblLakoList, "NEV").trimmed() + QStringLiteral(" előírásai");
        } else {
            args.caption = rowText(TblAlbList, "LAKO_NEV").trimmed() + QStringLiteral(" előírásai");
        }
        break;
    default:
        break;
    }
    openItem(OutItem(item), args);
}

void TFrmAlbetet::sb_AlbInfo_backClick()
{
    // "Vissza" on the sheet goes to the list page, not out of the window.
    DCOutBarAlbetetItemClick(ItemLista);
}

// --- the unit's edit mode ---

void TFrmAlbetet::sb_AlbInfo_newClick()
{
    // mayRun covers the right and whether the editor allows a new row now.
    if (!m_reg->mayRun(RegisterEditor::New))
        return;
    // EditMode 1 means a new unit: save passes 0 as its id, and the person windows keep AlbId.
    EditMode = 1;
    m_reg->enterMode(RegisterEditor::NewRow, AlbInfo_HSZ);
    // Emptying the sheet also closes the persons, so the new unit shows none.
    FillAlbInfo(true);
    AlbInfo_HSZ->setFocus();
}

void TFrmAlbetet::sb_AlbInfo_editClick()
{
    if (!m_reg->mayRun(RegisterEditor::Edit))
        return;
    // EditMode 2 means a change of the current unit; the key passed to save is then its ALB_ID.
    EditMode = 2;
    m_reg->enterMode(RegisterEditor::Changing, AlbInfo_HSZ);
    // The sheet starts from the unit as it is now: its version was read just before.
    readSheet();
    // The house number selected, as when come by Tab: what is typed replaces it.
    AlbInfo_HSZ->setFocus();
    AlbInfo_HSZ->selectAll();
}

void TFrmAlbetet::readSheet()
{
    // On a read error the sheet keeps what it showed.
    if (!tryDb(this, [&] { m_info = Alb::read(currentAlbId(), &m_infoFound); }))
        return;
    FillAlbInfo(!m_infoFound);
}

void TFrmAlbetet::backToBrowsing()
{
    // Rereading through TblAlbListAfterScroll drops what was typed and shows the unit as stored.
    EditMode = 0;
    m_reg->leaveEditMode();
    AlbInfoOKbtn->setEnabled(false);
    AlbInfoCancelbtn->setEnabled(false);
    TblAlbListAfterScroll();
}

void TFrmAlbetet::AlbInfoOKbtnClick()
{
    // The field being left is checked first (flush), then every check in order; either refusal
    // keeps edit mode.
    InputOk = false;
    if (!m_exits->flush() || !CheckAlbInfo())
        return;
    // The current unit's key, replaced below by the saved row's id.
    int remembered = currentAlbId();
    // The sheet stays in edit mode with what was typed, for another try.
    try {
        // saveChecked works with the stamp RegisterEditor keeps for the row; a new unit is saved
        // with key 0.
        const int id = saveChecked(m_reg->stamp(), [&] {
            return Alb::save(info(), EditMode == 1 ? 0 : remembered, AktThazId);
        });
        remembered = AlbId = id;
    } catch (const RowChangedError& e) {
        // Someone else changed the row: the editor handles it, with readSheet to show the stored
        // version.
        m_reg->rowChanged(e, [this] { readSheet(); });
        return;
    } catch (const DbError& e) {
        showDbError(this, e);
        return;
    }
    if (EditMode == 1) {
        // A new unit's sheet is read back so m_info.id is its id before the first person is added;
        // EditMode is still 1, so that step keeps AlbId as saved.
        m_info = Alb::read(remembered, &m_infoFound);
        sb_Lako_newClick(); // the first person of the new unit at once
    }
    // The house row is refreshed and found again, so dm->Tbl stays on AktThazId; not finding it is
    // shown as a database error.
    tryDb(this, [&] {
        dm->Tbl->refresh();
        if (!dm->Tbl->locate(QStringLiteral("ID"), AktThazId))
            throw DbError(QStringLiteral("Hiba a Társasház keresése közben"));
    });
    EditMode = 0;
    m_reg->leaveEditMode();
    AlbInfoOKbtn->setEnabled(false);
    AlbInfoCancelbtn->setEnabled(false);
    // Reopens in the remembered view on the saved unit, which also rereads its sheet and persons.
    reopenList(m_status, m_order, remembered);
    GridLakoList->setFocus();
}

void TFrmAlbetet::AlbInfoCancelbtnClick()
{
    backToBrowsing();
}

void TFrmAlbetet::sb_AlbInfo_delClick()
{
    // Nothing happens without the right or on an empty list.
    if (!m_reg->mayRun(RegisterEditor::Delete) || TblAlbList->isEmpty())
        return;
    if (!Dialogs::askDelete(this))
        return;
    const int deleted = currentAlbId();
    // The list is reopened even if the delete failed, as tryDb only reports.
    tryDb(this, [&] { Alb::remove(deleted); });
    // Without a unit to keep, the cursor is on the first row, where the search below starts.
    reopenList(m_status, m_order);
    // Forward from the first row to the first unit not before the deleted one.
    for (int r = TblAlbList->currentRow(); r >= 0 && r < TblAlbList->rowCount(); ++r)
        if (TblAlbList->value(r, QStringLiteral("ALB_ID")).toInt() >= deleted) {
            TblAlbList->setCurrentRow(r);
            break;
        }
}

// --- the persons ---

void TFrmAlbetet::sb_Lako_newClick()
{
    if (!jogOk(3214, QStringLiteral("Nincs joga a művelethez"), this))
        return;
    // In new-unit mode AlbId already holds the saved unit and the list cursor may still be on
    // another.
    if (EditMode != 1)
        AlbId = currentAlbId();
    {
        // Scoped so the person window is destroyed before the lists are reopened.
        TFrmLako w(this);
        w.LakoId = 0;
        w.AlkId = 0;
        w.AlbId = m_info.id;
        w.fill(true);
        // The mailing address is prefilled from the house's street and the sheet's house number,
        // staircase, floor and door.
        const QString street = Lako::unitStreetAddress(
            dm->Tbl->value(QStringLiteral("UTCA")).toString(), AlbInfo_HSZ->text(),
            AlbInfo_LEPCSOHAZ->text(), AlbInfo_EM->text(), AlbInfo_AJTO->text());
        w.LakoLEVCIM->setText(street);
        w.lcim->setText(street);
        w.exec();
    }
    openPersons();
    // Reopened on AlbId so a unit saved just before stays selected.
    reopenList(m_status, m_order, AlbId);
}

void TFrmAlbetet::sb_Lako_editClick()
{
    if (!jogOk(3215, QStringLiteral("Nincs joga a művelethez"), this))
        return;
    if (EditMode != 1)
        AlbId = currentAlbId();
    // The results are copied out while the window still exists; they are used after its scope
    // ends.
    int lakoId = 0;
    QString name;
    bool saved = false;
    {
        TFrmLako w(this);
        w.LakoId = TblLakoList->value(QStringLiteral("LAKO_ID")).toInt();
        w.AlkId = TblLakoList->value(QStringLiteral("ID")).toInt();
        w.AlbId = m_info.id;
        w.fill(false);
        w.exec();
        lakoId = w.LakoId;
        name = w.LakoNEV->text();
        saved = w.Saved;
    }
    // Only a saved change is copied on by Lako::copyName; a failure is logged and shown, and the
    // list is still reopened.
    if (saved) {
        try {
            Lako::copyName(lakoId, name);
        } catch (const DbError& e) {
            logDbError(e, this, "TFrmAlbetet::sb_Lako_editClick");
            Dialogs::error(this, QStringLiteral("Hiba a név frissítése közben!: ") + e.userText());
        }
    }
    reopenList(m_status, m_order, AlbId);
}

void TFrmAlbetet::sb_Lako_viewClick()
{
    // The same person window as for editing, switched to view mode before it is shown.
    TFrmLako w(this);
    w.LakoId = TblLakoList->value(QStringLiteral("LAKO_ID")).toInt();
    w.AlkId = TblLakoList->value(QStringLiteral("ID")).toInt();
    w.AlbId = m_info.id;
    w.fill(false);
    w.setViewMode();
    w.exec();
}

void TFrmAlbetet::sb_Lako_delClick()
{
    if (!jogOk(3216, QStringLiteral("Nincs joga a művelethez"), this))
        return;
    // Nothing is deleted without a row or without the user's yes.
    if (TblLakoList->isEmpty() || !Dialogs::askDelete(this))
        return;
    const int deleted = TblLakoList->value(QStringLiteral("LAKO_ID")).toInt();
    // The unit row is remembered by position, to be restored after the lists are reopened.
    const int unitRow = TblAlbList->currentRow();
    tryDb(this, [&] { Lako::remove(deleted, currentAlbId()); });
    openPersons();
    // As for units, the first person with LAKO_ID not below the deleted one is chosen, e.g.
    // deleting 12 from 4, 15, 20 lands on 15.
    for (int r = TblLakoList->currentRow(); r >= 0 && r < TblLakoList->rowCount(); ++r)
        if (TblLakoList->value(r, QStringLiteral("LAKO_ID")).toInt() >= deleted) {
            TblLakoList->setCurrentRow(r);
            break;
        }
    const int personRow = TblLakoList->currentRow();
    // Reopening moves the unit cursor to the first row and reopens its persons, so both cursors
    // are set back by position afterwards; a position past the end is skipped.
    reopenList(m_status, m_order);
    if (unitRow >= 0 && unitRow < TblAlbList->rowCount())
        TblAlbList->setCurrentRow(unitRow);
    if (personRow >= 0 && personRow < TblLakoList->rowCount())
        TblLakoList->setCurrentRow(personRow);
}

void TFrmAlbetet::sb_Lako_JvClick()
{
    if (!jogOk(3217, QStringLiteral("Nincs joga a művelethez"), this))
        return;
    // An end record needs a relationship; on an empty list nothing opens.
    if (TblLakoList->isEmpty())
        return; // an end record needs a relationship
    TFrmJogEnd d(this);
    d.Nev->setText(rowText(TblLakoList, "NEV"));
    d.JogStart = TblLakoList->value(QStringLiteral("JOGSTART")).toDate();
    // For an ended person the dialog is set for changing a record it already has.
    if (TblLakoList->value(QStringLiteral("AKTIV")).toInt() == 0)
        d.setChangeForm();
    JogVeg::EndRecord jv;
    tryDb(this, [&] {
        const int alk = TblLakoList->value(QStringLiteral("ID")).toInt();
        jv = JogVeg::ofRelationship(alk);
        // An existing record's version is read first and its values again after, so what the
        // dialog shows is not older than its stamp.
        if (jv.id >= 1) {
            // The version first, then the values the dialog shows.
            d.Stamp = RowStamp::read(QStringLiteral("JOGVEG"), jv.id);
            jv = JogVeg::ofRelationship(alk);
        }
    });
    // No record yet: it starts at today's date with the balance from the start of the relationship
    // to today.
    if (jv.id < 1) {
        d.Jogend->setValue(WorkDate::today());
        d.AlbId = TblLakoList->value(QStringLiteral("ALB_ID")).toInt();
        d.LakoId = TblLakoList->value(QStringLiteral("LAKO_ID")).toInt();
        d.AlkId = TblLakoList->value(QStringLiteral("ID")).toInt();
        double balance = 0;
        try {
            balance = JogVeg::balance(d.AlbId, d.LakoId, d.JogStart, WorkDate::today());
        } catch (const DbError& e) {
            logDbError(e, this, "TFrmAlbetet::sb_Lako_JvClick");
            // A failing balance is logged and the dialog opens with 0.
            balance = 0; // the dialog opens anyway
        }
        d.egal->SetValue(balance);
        d.ok->clear();
        d.JogvegId = jv.id;
    } else {
        d.egal->SetValue(jv.egal);
        d.AlbId = jv.albId;
        d.LakoId = jv.lakoId;
        d.Jogend->setValue(jv.jogEnd);
        d.ok->setPlainText(jv.ok);
        d.JogvegId = jv.id;
        d.AlkId = jv.alkId;
    }
    if (d.exec() == QDialog::Accepted) {
        // The list is reopened with ended units shown as well, on the dialog's unit, so the ended
        // relationship stays in sight.
        tick(Mindenki1);
        reopenList(Alb::Status::ActiveInactive, Alb::Order::Name, d.AlbId);
    }
}

void TFrmAlbetet::SpeedButton1Click()
{
    // The same right as the side bar's "Előírások".
    if (!jogOk(322, QStringLiteral("Nincs joga a művelethez"), this))
        return;
    OpenArgs args;
    args.owner = this;
    args.albId = TblLakoList->value(QStringLiteral("ALB_ID")).toInt();
    args.lakoId = TblLakoList->value(QStringLiteral("LAKO_ID")).toInt();
    // The caption names the person if active, otherwise the unit list's name, e.g. " előírásai"
    // appended to the trimmed name.
    args.caption =
        (TblLakoList->value(QStringLiteral("AKTIV")).toInt() == 1 ? rowText(TblLakoList, "NEV")
                                                                  : rowText(TblAlbList, "LAKO_NEV"))
            .trimmed() +
        QStringLiteral(" előírásai");
    openItem(ItemEloir, args);
}

// --- keys ---

bool TFrmAlbetet::eventFilter(QObject* o, QEvent* e)
{
    // The moves between fields and Enter on a button are the dialog keys'; these are the
    // keys of the pages.
    if (e->type() != QEvent::KeyPress || !isActiveWindow())
        return QDialog::eventFilter(o, e);
    // Only key presses while this window is active reach the switch; every other event goes on to
    // QDialog.
    auto* k = static_cast<QKeyEvent*>(e);
    // The keys depend on the page and on whether a unit is being edited.
    const bool editing = EditMode != 0;
    auto* w = qobject_cast<QWidget*>(o);
    switch (k->key()) {
    case Qt::Key_Escape:
        // Escape closes the window from the list page, cancels editing on the sheet, or goes back
        // to the list from a sheet being browsed.
        if (!infoPageShown())
            RegisterEditor::press(back);
        else if (editing)
            RegisterEditor::press(AlbInfoCancelbtn);
        else
            RegisterEditor::press(sb_AlbInfo_back);
        return true;
    case Qt::Key_Insert:
        // Insert starts a new unit on either page, but is swallowed without effect while editing.
        if (!infoPageShown())
            RegisterEditor::press(newBtn);
        else if (!editing)
            RegisterEditor::press(sb_AlbInfo_new);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On the list page Enter in the unit grid views the unit; elsewhere on that page it is
        // passed on.
        if (!infoPageShown()) {
            if (w && (w == GridAlbList || GridAlbList->isAncestorOf(w))) {
                RegisterEditor::press(view);
                return true;
            }
            return false;
        }
        // In the persons' list Enter opens the person (the grid asks for it).
        if (editing || (w && GroupBox3->isAncestorOf(w)))
            return false;
        // On a sheet being browsed, Enter outside the persons' box starts changing the unit.
        RegisterEditor::press(sb_AlbInfo_edit);
        return true;
    default:
        return QDialog::eventFilter(o, e);
    }
}
