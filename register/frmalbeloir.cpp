/*
 * Edits the charge rules of one unit and person (AlbId, LakoId): a list on the left and an editor
 * panel on the right. RegisterEditor holds the mode (browse, new row, changing), enables the
 * buttons, locks editing once the condominium's management has ended, and supplies the stamp used
 * when saving. While browsing, fillEditor copies the current row into the panel. During editing,
 * fields are checked as they are left (eventFilter calls checkField) and all together at OK
 * (checkAll). The amount can be derived from a unit price and a quantity; saving builds an
 * AlbEloir::Rule, stores it and reopens the list on the saved id.
 */
#include "register/frmalbeloir.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/controls/numedit.h"
#include "core/controls/registereditor.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "masterdata/lookuppickers.h"
#include "platform/report/numberformat.h"
#include "register/albeloir.h"
#include "register/eloirkonyv.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

QToolButton* toolButton(QWidget* parent, const QString& text, const QString& hint = {})
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

TNumEdit* amountEdit(QWidget* parent, int maxLength)
{
    auto* e = new TNumEdit(parent);
    // The editor takes floating values with two decimals; a maxLength of 0 leaves the length
    // unlimited, as for OSSZEG.
    e->setEditType(etFloat);
    e->Decimals = 2;
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

} // namespace

TFrmAlbEloir::TFrmAlbEloir(QWidget* parent)
    : QDialog(parent), list(new Dataset(this)), Grid(new TMTDBGrid(this)),
      m_titles(new Dataset(this)), m_bases(new Dataset(this))
{
    setWindowTitle(QStringLiteral("Előírások"));
    auto* nav = new NavBar(this, list);
    nav->handOut(first, prior, next, last);
    newBtn = toolButton(this, QStringLiteral("Új"));
    edit = toolButton(this, QStringLiteral("Javít"));
    del = toolButton(this, QStringLiteral("Töröl"));
    TargyeviMind = new QCheckBox(QStringLiteral("Tárgyévi/Mind"), this);
    // The list opens with this flag set, and openList passes its state to openRules.
    TargyeviMind->setChecked(true);
    back = toolButton(this, QStringLiteral("Vissza"));
    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{nav, newBtn, edit, del, TargyeviMind, back})
        bar->addWidget(w);
    bar->addStretch();

    GroupBox1 = new QGroupBox(QStringLiteral("Előirás"), this);
    ELOIR_ID = new DbLookupCombo(GroupBox1);
    auto* felosztas = new QGroupBox(QStringLiteral(" Felosztás "), GroupBox1);
    CheckBox2 = new QCheckBox(QStringLiteral("Saját alapadat"), felosztas);
    menny = amountEdit(felosztas, 8);
    Egyseg = new DbLookupCombo(felosztas);
    Spbtn0 = toolButton(felosztas, QStringLiteral("..."));
    Spbtn0->setFocusPolicy(Qt::NoFocus); // a picker: out of the road of the keys
    FELOSZTAS = new DbLookupCombo(felosztas);
    egysegar = amountEdit(felosztas, 8);
    ArLabel = new QLabel(QStringLiteral("Ft/hó/..."), felosztas);
    auto* ff = new QFormLayout(felosztas);
    ff->addRow(CheckBox2);
    ff->addRow(QStringLiteral("Mennyiség:"), menny);
    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(Egyseg, 1);
    unitRow->addWidget(Spbtn0);
    ff->addRow(QStringLiteral("Mért.egys.:"), unitRow);
    ff->addRow(QStringLiteral("Alapérték:"), FELOSZTAS);
    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(egysegar, 1);
    priceRow->addWidget(ArLabel);
    ff->addRow(QStringLiteral("Egységár:"), priceRow);
    OSSZEG = amountEdit(GroupBox1, 0);
    auto* period = new QGroupBox(QStringLiteral("Érvényességi ideje:"), GroupBox1);
    Datumtol = new DateEdit(period);
    Datumig = new DateEdit(period);
    auto* pf = new QFormLayout(period);
    pf->addRow(QStringLiteral("Dátumtól:"), Datumtol);
    pf->addRow(QStringLiteral("Dátumig:"), Datumig);
    OKbtn = new QPushButton(QStringLiteral("Elfogad"), GroupBox1);
    Cancelbtn = new QPushButton(QStringLiteral("Mégsem"), GroupBox1);
    auto* gf = new QFormLayout(GroupBox1);
    gf->addRow(QStringLiteral("Előírási jogcím*:"), ELOIR_ID);
    gf->addRow(felosztas);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(OSSZEG, 1);
    amountRow->addWidget(new QLabel(QStringLiteral("Ft/hó"), GroupBox1));
    gf->addRow(QStringLiteral("Összeg*:"), amountRow);
    gf->addRow(period);
    gf->addRow(new QLabel(QStringLiteral("* A mező kitöltése kötelező!"), GroupBox1));
    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(OKbtn);
    okRow->addWidget(Cancelbtn);
    gf->addRow(okRow);

    auto* lay = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addLayout(bar);
    left->addWidget(Grid, 1);
    lay->addLayout(left, 3);
    lay->addWidget(GroupBox1, 2);
    resize(920, 480);

    Grid->setReadOnly(true);
    Grid->setRowSelect(true);
    Grid->setDataset(list);
    list->setKeyField(QStringLiteral("ID"));
    AlbEloir::openChargeTitles(*m_titles);
    AlbEloir::openBases(*m_bases);
    ELOIR_ID->setListSource(m_titles, QStringLiteral("ID"), QStringLiteral("KOD_NEV"));
    FELOSZTAS->setListSource(m_bases, QStringLiteral("KOD"), QStringLiteral("NEV"));
    // Me_View is opened only if needed and sorted by ME for the unit combo; the destructor clears
    // the sort and closes it.
    if (!dm->Me_View->isOpen())
        dm->Me_View->open();
    dm->Me_View->setSort(QStringLiteral("ME"));
    Egyseg->setListSource(dm->Me_View, QStringLiteral("ME"), QStringLiteral("ME"));

    m_reg = new RegisterEditor(this, list);
    RegisterEditor::ToolBar tb;
    tb.nav = nav;
    tb.newBtn = newBtn;
    tb.edit = edit;
    tb.del = del;
    tb.back = back;
    m_reg->addToolBar(tb);
    m_reg->setEditBar(OKbtn, Cancelbtn);
    m_reg->setEditPanel(GroupBox1);
    // ALB_ELOIR is the table the editor works on for its rows.
    m_reg->setRowTable(QStringLiteral("ALB_ELOIR"));
    m_reg->addBrowseOnly(Grid);
    m_reg->addBrowseOnly(TargyeviMind);
    // The lock is evaluated by RegisterEditor when it needs it, reading the management state of
    // AktThazId at that time.
    m_reg->setLocked([] { return ThazManagement::isEnded(AktThazId); });
    m_reg->setEnterSaves(true);

    connect(newBtn, &QToolButton::clicked, this, &TFrmAlbEloir::newClick);
    connect(edit, &QToolButton::clicked, this, &TFrmAlbEloir::editClick);
    connect(del, &QToolButton::clicked, this, &TFrmAlbEloir::delClick);
    connect(back, &QToolButton::clicked, this, &QDialog::reject);
    connect(OKbtn, &QPushButton::clicked, this, &TFrmAlbEloir::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmAlbEloir::CancelbtnClick);
    connect(CheckBox2, &QCheckBox::clicked, this, &TFrmAlbEloir::CheckBox2Click);
    connect(Spbtn0, &QToolButton::clicked, this, &TFrmAlbEloir::Spbtn0Click);
    connect(TargyeviMind, &QCheckBox::clicked, this, &TFrmAlbEloir::TargyeviMindClick);
    // The list keys press their buttons, each only while it is enabled.
    connect(Grid, &TMTDBGrid::editRequested, this, [this] { RegisterEditor::press(edit); });
    connect(Grid, &TMTDBGrid::insertRequested, this, [this] { RegisterEditor::press(newBtn); });
    connect(Grid, &TMTDBGrid::deleteRequested, this, [this] { RegisterEditor::press(del); });
    connect(Grid, &TMTDBGrid::closeRequested, this, [this] { RegisterEditor::press(back); });
    // While browsing, each row change refills the panel; during editing the typed values are kept
    // and only the buttons are refreshed.
    connect(list, &Dataset::afterScroll, this, [this] {
        if (!m_reg->editing())
            fillEditor();
        m_reg->updateButtons();
    });
    // These are the fields whose focus loss eventFilter can check; OSSZEG is on the list but never
    // checked there.
    for (QWidget* w : std::initializer_list<QWidget*>{ELOIR_ID, OSSZEG, Datumtol, Datumig, menny,
                                                      Egyseg, FELOSZTAS, egysegar})
        w->installEventFilter(this);
    // The panel stays disabled until a new or changing mode starts.
    GroupBox1->setEnabled(false);
}

TFrmAlbEloir::~TFrmAlbEloir()
{
    dm->Me_View->setSort(QString());
    dm->Me_View->close();
    m_bases->close();
    m_titles->close();
    list->close();
}

int TFrmAlbEloir::mode() const
{
    return m_reg->mode();
}

void TFrmAlbEloir::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormActivate runs only on the first show, so the list is opened then and not in the
    // constructor, and later shows keep the list and its position.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFrmAlbEloir::openList(const QVariant& key)
{
    // The rules are opened for AlbId, LakoId and AktEv, with the checkbox state as the last
    // argument.
    AlbEloir::openRules(*list, AlbId, LakoId, AktEv, TargyeviMind->isChecked());
    const QList<QPair<QString, QString>> cols = {
        {QStringLiteral("PRIORITY"), QStringLiteral("Prior.")},
        {QStringLiteral("ELOIR_NEV"), QStringLiteral("Előírási jogcím")},
        {QStringLiteral("OSSZEG"), QStringLiteral("Összeg")},
        {QStringLiteral("TOL"), QStringLiteral("Dátumtól")},
        {QStringLiteral("IG"), QStringLiteral("Dátumig")}};
    QStringList order;
    for (const auto& c : cols) {
        list->setDisplayLabel(c.first, c.second);
        order << c.first;
    }
    for (const QString& f : list->fieldNames())
        list->setVisible(f, order.contains(f));
    list->setColumnOrder(order);
    list->setDisplayFormat(QStringLiteral("OSSZEG"),
                           NumberFormat::mask(NumberFormat::Kind::Amount));
    // With no valid key, the row selected is wherever the reopen leaves the cursor.
    if (key.isValid() && !key.isNull())
        list->locate(QStringLiteral("ID"), key);
    fillEditor();
    m_reg->updateButtons();
}

void TFrmAlbEloir::FormActivate()
{
    openList();
    m_reg->leaveEditMode();
    GroupBox1->setEnabled(false);
    Grid->setFocus();
}

void TFrmAlbEloir::fillEditor()
{
    const bool row = list->isOpen() && !list->isEmpty();
    // With no row, every field is cleared: empty keys, zero numbers and null dates.
    ELOIR_ID->setKeyValue(row ? list->value(QStringLiteral("ELOIR_ID")) : QVariant());
    // The stored amount is shown through AlbEloir::roundR.
    OSSZEG->SetValue(row ? AlbEloir::roundR(list->value(QStringLiteral("OSSZEG")).toDouble()) : 0);
    Datumtol->setValue(row ? list->value(QStringLiteral("TOL")).toDate() : QDate());
    Datumig->setValue(row ? list->value(QStringLiteral("IG")).toDate() : QDate());
    const QVariant base = row ? list->value(QStringLiteral("FELOSZTAS")) : QVariant();
    FELOSZTAS->setKeyValue(base);
    egysegar->SetValue(row ? list->value(QStringLiteral("EGYSEGAR")).toDouble() : 0);
    menny->SetValue(row ? list->value(QStringLiteral("MENNYISEG")).toDouble() : 0);
    Egyseg->setKeyValue(row ? list->value(QStringLiteral("ME")) : QVariant());
    // The own-data box is checked only for a row with a null FELOSZTAS, so an empty list leaves it
    // unchecked.
    CheckBox2->setChecked(row && base.isNull());
    CheckBox2Click();
}

void TFrmAlbEloir::CheckBox2Click()
{
    // Own data enables quantity, unit and picker and disables the base, and unchecking reverses
    // this.
    const bool own = CheckBox2->isChecked();
    menny->setEnabled(own);
    Egyseg->setEnabled(own);
    Spbtn0->setEnabled(own);
    FELOSZTAS->setEnabled(!own);
    // The base is cleared only while editing, so browsing never alters the shown row; the m_reg
    // test covers calls made before the editor exists.
    if (own && m_reg && m_reg->editing())
        FELOSZTAS->setKeyValue(QVariant());
}

void TFrmAlbEloir::newClick()
{
    if (!newBtn->isEnabled())
        return;
    m_reg->enterMode(RegisterEditor::NewRow, ELOIR_ID);
    // Titles are reread so ones added elsewhere can be chosen.
    m_titles->refresh();
    ELOIR_ID->reload();
    ELOIR_ID->setKeyValue(QVariant());
    OSSZEG->SetValue(0);
    // A new rule defaults to the whole year AktEv, quantity 1, no title, no base and no own data.
    Datumtol->setValue(QDate(AktEv, 1, 1));
    Datumig->setValue(QDate(AktEv, 12, 31));
    FELOSZTAS->setKeyValue(QVariant());
    egysegar->SetValue(0);
    menny->SetValue(1);
    Egyseg->setKeyValue(QVariant());
    CheckBox2->setChecked(false);
    CheckBox2Click();
    // m_valid is reset at the start of each edit and cleared by refuse.
    m_valid = true;
    ELOIR_ID->setFocus();
}

void TFrmAlbEloir::editClick()
{
    if (!edit->isEnabled())
        return;
    m_reg->enterMode(RegisterEditor::Changing, ELOIR_ID);
    m_titles->refresh();
    ELOIR_ID->reload();
    // Changing keeps the values fillEditor loaded from the row and only re-applies the enabling of
    // the base fields.
    CheckBox2Click();
    m_valid = true;
    ELOIR_ID->setFocus();
}

void TFrmAlbEloir::refuse(QWidget* w, const QString& text)
{
    // Marks the failed check before showing the message.
    m_valid = false;
    Dialogs::info(this, text);
    // Taking the focus back is no leaving of the field that had it.
    m_refocusing = true;
    w->setFocus();
    m_refocusing = false;
}

void TFrmAlbEloir::datumtolExit()
{
    // An empty start date leaves the amount as it is.
    if (Datumtol->isEmpty())
        return;
    // The current amount is recalculated from the start date and KerekitesBe through
    // amountForFromDate.
    OSSZEG->SetValue(AlbEloir::amountForFromDate(OSSZEG->Value(), Datumtol->value(), KerekitesBe));
}

void TFrmAlbEloir::egysegarExit()
{
    const double price = egysegar->Value();
    // A zero unit price leaves the amount as typed.
    if (price == 0)
        return;
    // The quantity is the typed one with own data, otherwise the unit's quantity for the chosen
    // base, and 0 when no base is chosen.
    double q = 0;
    if (CheckBox2->isChecked())
        q = menny->Value();
    else if (FELOSZTAS->hasValue())
        q = AlbEloir::baseQuantity(AlbId, FELOSZTAS->keyValue().toInt());
    OSSZEG->SetValue(AlbEloir::computedAmount(price, q, Datumtol->value(), KerekitesBe));
}

// Checks only the widget passed in. Leaving the start date recalculates the amount, leaving the
// unit or base updates the price label, and leaving the unit price recomputes the amount.
bool TFrmAlbEloir::checkField(QWidget* w)
{
    if (w == ELOIR_ID && !ELOIR_ID->hasValue()) {
        refuse(w, QStringLiteral("Jogcím megadása kötelező!"));
        return false;
    }
    if (w == OSSZEG && OSSZEG->Value() == 0) {
        refuse(w, QStringLiteral("Összeg megadása kötelező!"));
        return false;
    }
    if (w == Datumtol) {
        if (Datumtol->isEmpty()) {
            refuse(w, QStringLiteral("Dátumtól megadása kötelező!"));
            return false;
        }
        datumtolExit();
    }
    if (w == Datumig && Datumig->isEmpty()) {
        refuse(w, QStringLiteral("Dátumig megadása kötelező!"));
        return false;
    }
    if (w == menny && CheckBox2->isChecked()) {
        const QString refusal = AlbEloir::checkQuantity(menny->Value());
        if (!refusal.isEmpty()) {
            refuse(w, refusal);
            return false;
        }
    }
    if (w == Egyseg && CheckBox2->isChecked()) {
        // An empty unit key is refused as well as a missing one.
        if (!Egyseg->hasValue() || Egyseg->keyValue().toString().isEmpty()) {
            refuse(w, QStringLiteral("Nem adott meg mértékegységet!"));
            return false;
        }
        ArLabel->setText(QStringLiteral("Ft/hó/") + Egyseg->keyValue().toString());
    }
    if (w == FELOSZTAS && !CheckBox2->isChecked()) {
        if (!FELOSZTAS->hasValue()) {
            refuse(w, QStringLiteral("Nem adott meg Alapértéket!"));
            return false;
        }
        // The price label takes the base's shown text, not its code.
        ArLabel->setText(QStringLiteral("Ft/hó/") + FELOSZTAS->currentText());
    }
    if (w == egysegar)
        egysegarExit();
    return true;
}

bool TFrmAlbEloir::checkAll()
{
    m_valid = true;
    // Checks run in this fixed order and stop at the first refusal, which leaves the focus on that
    // field; the amount is checked for 0 here, and the unit price is not on the list.
    QList<QWidget*> order = {ELOIR_ID, OSSZEG, Datumtol, Datumig};
    if (CheckBox2->isChecked())
        order << menny << Egyseg;
    else
        order << FELOSZTAS;
    for (QWidget* w : order)
        if (!checkField(w))
            return false;
    return true;
}

bool TFrmAlbEloir::eventFilter(QObject* o, QEvent* e)
{
    // The refocusing flag, edit mode and visibility keep message boxes, browsing and closing from
    // triggering field checks.
    if (e->type() == QEvent::FocusOut && !m_refocusing && m_reg && m_reg->editing()
        && isVisible()) {
        auto* w = qobject_cast<QWidget*>(o);
        // A check runs only when FieldExit::leaves reports a real leaving, given the dialog and
        // Cancelbtn.
        if (w && FieldExit::leaves(w, static_cast<QFocusEvent*>(e), this, Cancelbtn)) {
            // An amount of 0 is refused at "Elfogad" only: the clerk may leave it for the
            // unit price, which works it out.
            if (w == Datumtol || w == egysegar || w == ELOIR_ID || w == Datumig || w == menny ||
                w == Egyseg || w == FELOSZTAS)
                checkField(w);
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmAlbEloir::OKbtnClick()
{
    if (!m_reg->editing())
        return;
    // Taking the focus first makes the field being typed in lose it before the checks read the
    // values.
    OKbtn->setFocus();
    if (!checkAll())
        return;
    const bool isNew = m_reg->mode() == RegisterEditor::NewRow;
    // The key of the current row, used as the rule id when changing.
    const QVariant oldKey = isNew ? QVariant() : list->value(QStringLiteral("ID"));
    AlbEloir::Rule r;
    r.id = isNew ? 0 : oldKey.toInt();
    r.albId = AlbId;
    r.lakoId = LakoId;
    r.thazId = AktThazId;
    r.eloirId = ELOIR_ID->keyValue().toInt();
    r.tol = Datumtol->value();
    r.ig = Datumig->value();
    // The amount of a rule from the cash-rounding start is rounded once more on saving.
    r.osszeg = AlbEloir::amountForFromDate(OSSZEG->Value(), r.tol, KerekitesBe);
    // modositva is 0 for a new rule and 1 for a changed one.
    r.modositva = isNew ? 0 : 1;
    try {
        // A new rule gets the unit's next priority, while a changed one keeps its priority and
        // PARENT_ID.
        r.priority =
            isNew ? AlbEloir::nextPriority(AlbId) : list->value(QStringLiteral("PRIORITY")).toInt();
        r.parentId = isNew ? 0 : list->value(QStringLiteral("PARENT_ID")).toInt();
        r.egysegar = egysegar->Value();
        if (CheckBox2->isChecked()) {
            r.me = Egyseg->keyValue().toString();
            r.mennyiseg = menny->Value();
        } else {
            const int code = FELOSZTAS->keyValue().toInt();
            // With a base, the unit and quantity come from the base code and the unit, not from
            // the editor fields.
            r.felosztas = code;
            r.me = AlbEloir::baseUnit(code);
            r.mennyiseg = AlbEloir::baseQuantity(AlbId, code);
            // A unit stored with a negative quantity before such were refused.
            const QString refusal = AlbEloir::checkQuantity(r.mennyiseg);
            if (!refusal.isEmpty()) {
                refuse(FELOSZTAS, refusal);
                return;
            }
        }
        // saveChecked is given the editor's stamp; a row changed elsewhere raises RowChangedError,
        // handled below by refilling the panel.
        const int id = saveChecked(m_reg->stamp(), [&] { return AlbEloir::save(r); });
        m_reg->leaveEditMode();
        GroupBox1->setEnabled(false);
        // The list is reopened on the saved id so the stored row is selected.
        openList(id);
        Grid->setFocus();
    } catch (const RowChangedError& e) {
        m_reg->rowChanged(e, [this] { fillEditor(); });
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmAlbEloir::OKbtnClick");
        // The input stays in the editor for another try.
        Dialogs::error(this, isNew ? QStringLiteral("A felvitel közben hiba történt.")
                                   : QStringLiteral("A módosítás közben hiba történt."));
    }
}

void TFrmAlbEloir::CancelbtnClick()
{
    // The typed values are dropped, titles are reread and the panel is refilled from the current
    // row.
    m_reg->leaveEditMode();
    GroupBox1->setEnabled(false);
    m_titles->refresh();
    ELOIR_ID->reload();
    fillEditor();
    Grid->setFocus();
}

void TFrmAlbEloir::delClick()
{
    if (!del->isEnabled() || list->isEmpty())
        return;
    // The question depends on the rule's TOL and IG and on WorkDate::today().
    const QString question =
        AlbEloir::deleteQuestion(list->value(QStringLiteral("TOL")).toDate(),
                                 list->value(QStringLiteral("IG")).toDate(), WorkDate::today());
    if (!Dialogs::yesNo(this, question))
        return;
    // The key is read before removal so the requery can reposition near the removed row.
    const QVariant key = list->value(QStringLiteral("ID"));
    tryDb(this, [&] { AlbEloir::remove(key.toInt()); });
    tryDb(this, [&] { m_reg->requeryAndReposition(key); });
    fillEditor();
}

void TFrmAlbEloir::Spbtn0Click()
{
    // The picker writes its choice into the unit combo.
    LookupPickers::pickUnit(this, Egyseg);
}

void TFrmAlbEloir::TargyeviMindClick()
{
    // Reopens with the new checkbox state and no key, so the position is wherever the reopen
    // leaves it.
    openList();
}
