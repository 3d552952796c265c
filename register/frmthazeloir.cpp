/*
 * Builds the register of the current condominium's charge rules: a tool bar and a read-only grid
 * over Tbl above an edit panel. A RegisterEditor owns browse and edit mode and the button states,
 * and locks editing once the condominium's management has ended. "Új" and "Javít" enter a mode and
 * fill the panel. "Elfogad" normalises the two targets, checks completeness, saves the rule under
 * the editor's row stamp, distributes it over units, then returns to browsing on the saved row.
 * Exits from two combos are caught by the event filter.
 */
#include "register/frmthazeloir.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/controls/numedit.h"
#include "core/controls/okcancelrow.h"
#include "core/controls/registereditor.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "platform/report/numberformat.h"
#include "register/albeloir.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const kIncomplete = "A megadott adatok hiányosak, vagy nem megfelelő formátumúak!";
const char* const kInsertFailed = "A felvitel közben hiba történt.";
const char* const kUpdateFailed = "A módosítás közben hiba történt.";

// An empty combo reads as THazEloir::kNone, so input() and normaliseTargets see one sentinel for
// "no choice"; setComboValue turns kNone back into a null key, which empties the combo.
int comboValue(const DbLookupCombo* c)
{
    return c->hasValue() ? c->keyValue().toInt() : THazEloir::kNone;
}

void setComboValue(DbLookupCombo* c, int v)
{
    c->setKeyValue(v == THazEloir::kNone ? QVariant() : QVariant(v));
}

// Null database values stay null and leave the combo empty; any other value is passed on as an
// int.
QVariant orNone(const QVariant& v)
{
    return v.isNull() ? QVariant() : QVariant(v.toInt());
}

} // namespace

TFrmTHazEloir::TFrmTHazEloir(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Adatok/Társasházak/Társasházi Előírások"));

    Panel1 = new QWidget(this);
    auto* bar = new QHBoxLayout;
    // A button shows an icon only when its text is empty; every call below gives text, so the
    // pixmap argument is unused.
    auto tool = [&](const QString& text, QStyle::StandardPixmap pix, const QString& hint) {
        auto* b = new QToolButton(Panel1);
        if (text.isEmpty())
            b->setIcon(style()->standardIcon(pix));
        else
            b->setText(text);
        b->setToolTip(hint);
        bar->addWidget(b);
        return b;
    };
    const auto none = QStyle::SP_CustomBase;
    auto* nav = new NavBar(Panel1, Tbl, NavBar::Hints::Item, NavBar::Look::Icons);
    bar->addWidget(nav);
    // The nav bar creates the four navigation buttons and hands them out through these members.
    nav->handOut(first, prior, next, last);
    newBtn = tool(QStringLiteral("Új"), none, QStringLiteral("Új Előírás felvétele"));
    edit = tool(QStringLiteral("Javít"), none, QStringLiteral("A kijelölt Előírás módosítása"));
    del = tool(QStringLiteral("Töröl"), none, QStringLiteral("A kijelölt Előírás törlése"));
    CheckBox1 = new QCheckBox(QStringLiteral("Tárgyévi / Mind"), Panel1);
    // The box state is the last argument of THazEloir::openList, and clicking it reopens the list.
    CheckBox1->setChecked(true);
    bar->addWidget(CheckBox1);
    bar->addStretch(1);
    back = tool(QStringLiteral("Vissza"), none, QStringLiteral("Az ablak bezárása"));

    Tbl = new Dataset(this);
    // ID is the key that locate and requeryAndReposition use to find a row again.
    Tbl->setKeyField(QStringLiteral("ID"));
    Grid = new TMTDBGrid(Panel1);
    Grid->setReadOnly(true);
    Grid->setRowSelect(true);
    auto* pl = new QVBoxLayout(Panel1);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addLayout(bar);
    pl->addWidget(Grid, 1);

    GroupBox2 = new QGroupBox(QStringLiteral("Előirás"), this);
    auto* form = new QFormLayout;
    qJogcim = new Dataset(this);
    qFelosztas = new Dataset(this);
    qKiknek = new Dataset(this);
    ELOIR_ID = new DbLookupCombo(GroupBox2);
    ELOIR_ID->setToolTip(
        QStringLiteral("Válassza ki az Előírási Jogcímet! A mező kitöltése kötelező!"));
    FELOSZTAS = new DbLookupCombo(GroupBox2);
    FELOSZTAS->setToolTip(
        QStringLiteral("Válassza ki a Felosztás típusát! A mező kitöltése kötelező!"));
    egysegar = new TNumEdit(GroupBox2);
    // Float entry with 2 decimals and at most 8 characters, as its tool tip states.
    egysegar->setEditType(etFloat);
    egysegar->Decimals = 2;
    egysegar->setMaxLength(8);
    egysegar->setToolTip(
        QStringLiteral("Adja meg az Egységárat! A mező kitöltése kötelező!(Max 8 szám)"));
    Label9 = new QLabel(QStringLiteral("Ft/hó/..."), GroupBox2);
    KIKNEK_ID = new DbLookupCombo(GroupBox2);
    KIKNEK_ID->setToolTip(QStringLiteral(
        "Válassza ki az elsődleges Megképzési alapot! A mező kitöltése kötelező!"));
    kiknek_Id1 = new DbLookupCombo(GroupBox2);
    kiknek_Id1->setToolTip(QStringLiteral("A másodlagos MEgképzési alap kiválasztása"));
    Datumtol = new DateEdit(GroupBox2);
    Datumig = new DateEdit(GroupBox2);
    auto* price = new QHBoxLayout;
    price->addWidget(egysegar);
    price->addWidget(Label9, 1);
    auto* dates = new QGroupBox(QStringLiteral("Érvényesség ideje:"), GroupBox2);
    auto* dl = new QFormLayout(dates);
    dl->addRow(QStringLiteral("Tól:"), Datumtol);
    dl->addRow(QStringLiteral("Ig:"), Datumig);
    form->addRow(QStringLiteral("Előírási jogcím*:"), ELOIR_ID);
    form->addRow(QStringLiteral("Felosztás*:"), FELOSZTAS);
    form->addRow(QStringLiteral("Egységár*:"), price);
    form->addRow(QStringLiteral("Megképzés alapja*,"), KIKNEK_ID);
    form->addRow(QStringLiteral("és,"), kiknek_Id1);
    form->addRow(dates);
    QHBoxLayout* buttons = okCancelRow(GroupBox2, OKbtn, Cancelbtn);
    // Inserted at index 0, the note sits left of the two buttons.
    buttons->insertWidget(0, new QLabel(QStringLiteral("* A mező kitöltése kötelező!"), GroupBox2));
    auto* gl = new QVBoxLayout(GroupBox2);
    gl->addLayout(form);
    gl->addLayout(buttons);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Panel1, 1);
    lay->addWidget(GroupBox2);
    resize(760, 560);

    // The editor takes the tool bar, the edit buttons and the panel, disables Panel1 outside
    // browsing, and checks the lock against AktThazId each time it asks.
    m_reg = new RegisterEditor(this, Tbl);
    RegisterEditor::ToolBar tb;
    tb.nav = nav;
    tb.newBtn = newBtn;
    tb.edit = edit;
    tb.del = del;
    tb.back = back;
    m_reg->addToolBar(tb);
    m_reg->setEditBar(OKbtn, Cancelbtn);
    m_reg->setEditPanel(GroupBox2);
    m_reg->setRowTable(QStringLiteral("THAZ_ELOIR"));
    m_reg->addBrowseOnly(Panel1);
    m_reg->setLocked([] { return ThazManagement::isEnded(AktThazId); });

    connect(newBtn, &QToolButton::clicked, this, &TFrmTHazEloir::newClick);
    connect(edit, &QToolButton::clicked, this, &TFrmTHazEloir::editClick);
    connect(del, &QToolButton::clicked, this, &TFrmTHazEloir::delClick);
    connect(back, &QToolButton::clicked, this, &TFrmTHazEloir::backClick);
    connect(CheckBox1, &QCheckBox::clicked, this, &TFrmTHazEloir::CheckBox1Click);
    connect(OKbtn, &QPushButton::clicked, this, &TFrmTHazEloir::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmTHazEloir::CancelbtnClick);
    // Both signals refill the panel, so it follows the current row after a scroll and after a
    // reopen.
    connect(Tbl, &Dataset::afterScroll, this, &TFrmTHazEloir::TblAfterScroll);
    connect(Tbl, &Dataset::afterOpen, this, &TFrmTHazEloir::TblAfterScroll);
    // The basis label is updated as soon as a basis is picked, and again when the combo is left.
    connect(FELOSZTAS, &QComboBox::activated, this, &TFrmTHazEloir::FELOSZTASExit);
    // The list keys press their buttons, each only while it is enabled.
    connect(Grid, &TMTDBGrid::editRequested, this, [this] { RegisterEditor::press(edit); });
    connect(Grid, &TMTDBGrid::insertRequested, this, [this] { RegisterEditor::press(newBtn); });
    connect(Grid, &TMTDBGrid::deleteRequested, this, [this] { RegisterEditor::press(del); });
    connect(Grid, &TMTDBGrid::closeRequested, this, [this] { RegisterEditor::press(back); });
    kiknek_Id1->installEventFilter(this);
    FELOSZTAS->installEventFilter(this);
    // While a rule is edited: Enter and Down on, Up back, Esc "Mégsem", Enter on a button.
    new DialogKeys(this, Cancelbtn);
    // Runs last, once every widget and dataset exists.
    FormCreate();
}

TFrmTHazEloir::~TFrmTHazEloir() = default;

int TFrmTHazEloir::mode() const
{
    return m_reg->mode();
}

void TFrmTHazEloir::FormCreate()
{
    // All three lookup lists load inside one tryDb; both target combos share qKiknek.
    tryDb(this, [&] {
        AlbEloir::openChargeTitles(*qJogcim);
        AlbEloir::openBases(*qFelosztas);
        qKiknek->setRows(THazEloir::pickerTargets(AktThazId));
    });
    ELOIR_ID->setListSource(qJogcim, QStringLiteral("ID"), QStringLiteral("KOD_NEV"));
    FELOSZTAS->setListSource(qFelosztas, QStringLiteral("KOD"), QStringLiteral("NEV"));
    KIKNEK_ID->setListSource(qKiknek, QStringLiteral("ID"), QStringLiteral("NEV"));
    kiknek_Id1->setListSource(qKiknek, QStringLiteral("ID"), QStringLiteral("NEV"));
    openList();
}

// Reopens Tbl for AktThazId, AktEv and the box state, then labels the six listed fields, hides
// every other field and fixes the column order. The grid is given the dataset again and the panel
// refilled.
void TFrmTHazEloir::openList()
{
    tryDb(this, [&] { THazEloir::openList(*Tbl, AktThazId, AktEv, CheckBox1->isChecked()); });
    const QList<QPair<const char*, const char*>> columns = {
        {"ELOIR_NEV", "Előírási jogcím"}, {"FELOSZT_NEV", "Felosztás"}, {"EGYSEGAR", "Egys."},
        {"KIKNEK_NEV", "Megképzés alapja"}, {"TOL", "Dátumtól"}, {"IG", "Dátumig"}};
    QStringList order;
    for (const auto& [field, title] : columns) {
        Tbl->setDisplayLabel(QString::fromLatin1(field), QString::fromUtf8(title));
        order << QString::fromLatin1(field);
    }
    for (const QString& f : Tbl->fieldNames())
        Tbl->setVisible(f, order.contains(f));
    Tbl->setColumnOrder(order);
    Tbl->setDisplayFormat(QStringLiteral("EGYSEGAR"),
                          NumberFormat::mask(NumberFormat::Kind::Amount));
    Grid->setDataset(Tbl);
    TblAfterScroll();
}

void TFrmTHazEloir::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormActivate runs on the first show only.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFrmTHazEloir::FormActivate()
{
    if (m_reg->editing())
        m_reg->leaveEditMode();
    Grid->setFocus();
}

void TFrmTHazEloir::fill(bool blank)
{
    // A blank panel spans the whole working year, e.g. year Y gives Y-01-01 to Y-12-31, with every
    // combo empty and a zero price.
    if (blank) {
        setComboValue(ELOIR_ID, THazEloir::kNone);
        setComboValue(FELOSZTAS, THazEloir::kNone);
        setComboValue(KIKNEK_ID, THazEloir::kNone);
        setComboValue(kiknek_Id1, THazEloir::kNone);
        egysegar->SetValue(0);
        Datumtol->setValue(QDate(AktEv, 1, 1));
        Datumig->setValue(QDate(AktEv, 12, 31));
        Label9->setText(QStringLiteral("Ft/hó/..."));
        return;
    }
    ELOIR_ID->setKeyValue(orNone(Tbl->value(QStringLiteral("ELOIR_ID"))));
    FELOSZTAS->setKeyValue(orNone(Tbl->value(QStringLiteral("FELOSZTAS"))));
    KIKNEK_ID->setKeyValue(orNone(Tbl->value(QStringLiteral("KIKNEK"))));
    kiknek_Id1->setKeyValue(orNone(Tbl->value(QStringLiteral("KIKNEK1"))));
    egysegar->SetValue(Tbl->value(QStringLiteral("EGYSEGAR")).toDouble());
    Datumtol->setValue(Tbl->value(QStringLiteral("TOL")).toDate());
    Datumig->setValue(Tbl->value(QStringLiteral("IG")).toDate());
    // The label takes the basis name stored in the row.
    Label9->setText(QStringLiteral("Ft/hó/") + Tbl->value(QStringLiteral("FELOSZT_NEV")).toString());
}

void TFrmTHazEloir::TblAfterScroll()
{
    // Skipped while editing, so a scroll or reopen cannot overwrite the input; an empty table
    // leaves a blank panel.
    if (m_reg->editing())
        return;
    fill(Tbl->isEmpty());
    m_reg->updateButtons();
}

void TFrmTHazEloir::setTargetsEnabled(bool on)
{
    KIKNEK_ID->setEnabled(on);
    kiknek_Id1->setEnabled(on);
}

void TFrmTHazEloir::newClick()
{
    // Targets are enabled again after an edit disabled them.
    m_reg->enterMode(RegisterEditor::NewRow, ELOIR_ID);
    setTargetsEnabled(true);
    fill(true);
}

void TFrmTHazEloir::editClick()
{
    if (Tbl->isEmpty())
        return;
    m_reg->enterMode(RegisterEditor::Changing, ELOIR_ID);
    // A saved rule keeps its targets: its distributed rows were chosen by them.
    setTargetsEnabled(false);
    fill(false);
}

void TFrmTHazEloir::FELOSZTASExit()
{
    Label9->setText(FELOSZTAS->hasValue() ? QStringLiteral("Ft/hó/") + FELOSZTAS->currentText()
                                          : QStringLiteral("Ft/hó/..."));
}

// normaliseTargets may rewrite both values; both combos get the result, kNone emptying them.
void TFrmTHazEloir::kiknek_Id1Exit()
{
    int k = comboValue(KIKNEK_ID);
    int k1 = comboValue(kiknek_Id1);
    THazEloir::normaliseTargets(k, k1);
    setComboValue(KIKNEK_ID, k);
    setComboValue(kiknek_Id1, k1);
}

bool TFrmTHazEloir::eventFilter(QObject* watched, QEvent* e)
{
    // Acts only on focus leaving a watched widget while editing, and only when FieldExit::leaves
    // agrees; the event always goes on to QDialog afterwards.
    if (e->type() == QEvent::FocusOut && m_reg->editing() && watched->isWidgetType() &&
        FieldExit::leaves(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(e), this,
                          Cancelbtn)) {
        if (watched == kiknek_Id1)
            kiknek_Id1Exit();
        else if (watched == FELOSZTAS)
            FELOSZTASExit();
    }
    return QDialog::eventFilter(watched, e);
}

THazEloir::Input TFrmTHazEloir::input() const
{
    THazEloir::Input in;
    in.eloirId = comboValue(ELOIR_ID);
    in.felosztas = comboValue(FELOSZTAS);
    in.egysegar = egysegar->Value();
    in.kiknek = comboValue(KIKNEK_ID);
    in.kiknek1 = comboValue(kiknek_Id1);
    in.tol = Datumtol->value();
    in.ig = Datumig->value();
    return in;
}

void TFrmTHazEloir::browse(const QVariant& key)
{
    // The editor leaves edit mode before TblAfterScroll, which would otherwise return at once
    // without refilling the panel.
    tryDb(this, [&] { Tbl->refresh(); });
    if (key.isValid())
        Tbl->locate(QStringLiteral("ID"), key);
    m_reg->leaveEditMode();
    TblAfterScroll();
    Grid->setFocus();
}

void TFrmTHazEloir::OKbtnClick()
{
    if (!m_reg->editing())
        return;
    // Moving focus away lets the field being left run its exit handling; the targets are then
    // normalised again explicitly before the input is read.
    OKbtn->setFocus();
    kiknek_Id1Exit();
    const THazEloir::Input in = input();
    if (!THazEloir::complete(in)) {
        Dialogs::warning(this, QString::fromUtf8(kIncomplete));
        return;
    }
    const int mode = m_reg->mode();
    // A new rule is saved with ID 0; a change uses the current row's ID.
    const int id = mode == RegisterEditor::NewRow ? 0 : Tbl->value(QStringLiteral("ID")).toInt();
    int saved = 0;
    int priority = 0;
    try {
        // saveChecked compares the editor's stamp; a row changed by someone else raises
        // RowChangedError, which the editor handles and then refills the panel from the row.
        saved = saveChecked(m_reg->stamp(), [&] {
            return THazEloir::saveRule(mode, id, AktThazId, in, &priority);
        });
    } catch (const RowChangedError& e) {
        m_reg->rowChanged(e, [this] { fill(false); });
        return;
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmTHazEloir::OKbtnClick");
        // The rule was not written: the input stays for another try.
        Dialogs::error(this, QString::fromUtf8(mode == RegisterEditor::NewRow ? kInsertFailed
                                                                               : kUpdateFailed));
        return;
    }
    try {
        // Distribution runs only after a successful save. A thrown error is reported but the saved
        // rule is still shown, and errors passed to the callback get the insert message.
        THazEloir::distribute(mode, saved, AktThazId, priority, in, KerekitesBe == 1,
                              [this](const DbError&) {
                                  Dialogs::error(this, QString::fromUtf8(kInsertFailed));
                              });
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmTHazEloir::OKbtnClick");
        Dialogs::error(this, QString::fromUtf8(mode == RegisterEditor::NewRow ? kInsertFailed
                                                                               : kUpdateFailed));
    }
    // Returns to browsing on the saved row's key.
    browse(saved);
}

void TFrmTHazEloir::CancelbtnClick()
{
    if (!m_reg->editing())
        return;
    // Leaving edit mode first lets TblAfterScroll restore the current row into the panel.
    m_reg->leaveEditMode();
    TblAfterScroll();
    Grid->setFocus();
}

void TFrmTHazEloir::delClick()
{
    // Both questions must be answered yes; the first is built from the rule's TOL and IG dates and
    // today's working date.
    if (m_reg->editing() || Tbl->isEmpty())
        return;
    const QVariant key = Tbl->value(QStringLiteral("ID"));
    const QString q1 = AlbEloir::deleteQuestion(Tbl->value(QStringLiteral("TOL")).toDate(),
                                                 Tbl->value(QStringLiteral("IG")).toDate(),
                                                 WorkDate::today());
    if (!Dialogs::yesNo(this, q1) || !Dialogs::yesNo(this, THazEloir::secondDeleteQuestion()))
        return;
    tryDb(this, [&] { THazEloir::remove(key.toInt()); });
    // The requery runs in its own tryDb, so it also runs when the removal failed.
    tryDb(this, [&] { m_reg->requeryAndReposition(key); });
    TblAfterScroll();
}

void TFrmTHazEloir::backClick()
{
    close();
}

void TFrmTHazEloir::CheckBox1Click()
{
    // The list is reopened for the new box state.
    openList();
}
