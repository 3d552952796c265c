/*
 * Edits one person-to-unit relationship and its person in a modal dialog. The constructor builds
 * the form and sends every key through eventFilter. fill seeds or loads the controls, and record
 * reads them back into a Lako::Record for the checks and the save. Leaving a watched field runs
 * leave, which picks the matching Lako check through exitCheck and pulls focus back when it
 * refuses; OKbtnClick runs the same checks again before saving. m_person and m_link hold the row
 * versions read in fill or sb1Click, saveChecked tests the save against them, and rowChanged
 * handles a refusal.
 */
#include "register/frmlako.h"

#include "core/controls/dateedit.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/exitchecks.h"
#include "core/controls/maskedtext.h"
#include "core/controls/numedit.h"
#include "core/controls/okcancelrow.h"
#include "core/controls/radiogroup.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "register/frmlakoklist.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// The lengths passed below are the per-field caps, so a postal code stops at 4 characters and an
// address line at 100.
QLineEdit* lineEdit(QWidget* parent, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

TFrmLako::TFrmLako(QWidget* parent) : QDialog(parent)
{
    // Customizing the hints and adding back only the title hint leaves a title bar with no close
    // button, so the dialog closes only through its buttons or the Escape handling in eventFilter.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* outer = new QVBoxLayout(this);
    GroupBox1 = new QWidget(this);
    outer->addWidget(GroupBox1);
    auto* grid = new QGridLayout(GroupBox1);

    auto* top = new QFormLayout;
    LakoNEV = lineEdit(GroupBox1, 50);
    sb1 = new QToolButton(GroupBox1);
    sb1->setText(QStringLiteral("Rögzített lakók listája"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(LakoNEV, 1);
    nameRow->addWidget(sb1);
    top->addRow(QStringLiteral("Lakó/bérlő neve:"), nameRow);
    JogStart = new DateEdit(GroupBox1);
    top->addRow(QStringLiteral("Jogviszony kezdete:"), JogStart);
    JogEnd = new DateEdit(GroupBox1);
    // The end date is display-only: it is disabled and has no popup or spin buttons, takes its
    // value in fill and goes back unchanged through record.
    JogEnd->setCalendarPopup(false);
    JogEnd->setButtonSymbols(QAbstractSpinBox::NoButtons);
    JogEnd->setEnabled(false);
    top->addRow(QStringLiteral("Jogviszony vége:"), JogEnd);
    grid->addLayout(top, 0, 0);

    auto* right = new QFormLayout;
    Jogiszemely = new QCheckBox(QStringLiteral("Jogi személy"), GroupBox1);
    right->addRow(Jogiszemely);
    Thanyad = new TNumEdit(GroupBox1);
    Thanyad->setEditType(etFloat);
    Thanyad->Decimals = 2;
    // The control's own lower bound is set far below zero; the real range is enforced by
    // Lako::checkShare when the field is left.
    Thanyad->Min = -1e9;
    right->addRow(QStringLiteral("Tulajdonosi hányad (%):"), Thanyad);
    LakoTELSZAM = lineEdit(GroupBox1, 20);
    right->addRow(QStringLiteral("Telefonszáma:"), LakoTELSZAM);
    LakoEmailEdit = lineEdit(GroupBox1, 100);
    right->addRow(QStringLiteral("E-mail címe:"), LakoEmailEdit);
    grid->addLayout(right, 0, 1);

    // The edits are returned through reference parameters into the member pointers, so the same
    // lambda fills both the home address trio and the notification address trio.
    const auto addressBox = [&](const QString& title, QLineEdit*& irsz, QLineEdit*& varos,
                                QLineEdit*& cim) {
        auto* box = new QGroupBox(title, GroupBox1);
        auto* f = new QFormLayout(box);
        irsz = lineEdit(box, 4);
        varos = lineEdit(box, 50);
        cim = lineEdit(box, 100);
        f->addRow(QStringLiteral("Ir.szám:"), irsz);
        f->addRow(QStringLiteral("Város:"), varos);
        f->addRow(QStringLiteral("Cím:"), cim);
        return box;
    };
    grid->addWidget(addressBox(QStringLiteral("Címe"), lirsz, lvaros, lcim), 1, 0);
    grid->addWidget(
        addressBox(QStringLiteral("Értesítési cím"), LakoLEVIRSZ, LakoLEVVAROS, LakoLEVCIM), 1, 1);

    auto* payerBox = new QGroupBox(QStringLiteral(" &Díjfizető? "), GroupBox1);
    auto* pl = new QVBoxLayout(payerBox);
    // Item index 0 is "Nem" and 1 is "Igen"; fill and record pass this index straight to and from
    // r.dijfizeto.
    LakoDIJFIZETO = new RadioGroup({QStringLiteral("&Nem"), QStringLiteral("&Igen")}, 2, payerBox);
    pl->addWidget(LakoDIJFIZETO);
    grid->addWidget(payerBox, 2, 0);

    GroupBox3 = new QGroupBox(QStringLiteral("Tulajdoni és jogviszony"), GroupBox1);
    auto* kl = new QGridLayout(GroupBox3);
    LakoTULAJ = new QCheckBox(QStringLiteral("Tulajdonos"), GroupBox3);
    LakoLAKO = new QCheckBox(QStringLiteral("Lakó"), GroupBox3);
    LakoBERLO = new QCheckBox(QStringLiteral("Bérlő"), GroupBox3);
    LakoALBERLO = new QCheckBox(QStringLiteral("Albérlő"), GroupBox3);
    LakoHASZON = new QCheckBox(QStringLiteral("Haszonélvező"), GroupBox3);
    kl->addWidget(LakoTULAJ, 0, 0);
    kl->addWidget(LakoLAKO, 0, 1);
    kl->addWidget(LakoBERLO, 0, 2);
    kl->addWidget(LakoALBERLO, 1, 0);
    kl->addWidget(LakoHASZON, 1, 1);
    grid->addWidget(GroupBox3, 2, 1);

    Panel1 = new QGroupBox(QStringLiteral("Természetes személy"), GroupBox1);
    auto* n = new QFormLayout(Panel1);
    szulnev = lineEdit(Panel1, 50);
    Anev = lineEdit(Panel1, 50);
    Szuldatum = new DateEdit(Panel1);
    szulhely = lineEdit(Panel1, 50);
    szig = lineEdit(Panel1, 20);
    n->addRow(QStringLiteral("Születési név:"), szulnev);
    n->addRow(QStringLiteral("Anyja neve:"), Anev);
    n->addRow(QStringLiteral("Születés ideje:"), Szuldatum);
    n->addRow(QStringLiteral("Születés helye:"), szulhely);
    n->addRow(QStringLiteral("Szem.ig.száma:"), szig);
    grid->addWidget(Panel1, 3, 0);

    Panel2 = new QGroupBox(QStringLiteral("Jogi személy"), GroupBox1);
    auto* l = new QFormLayout(Panel2);
    Adoszam = MaskedText::makeEdit(MaskedText::kAdoszam, Panel2);
    Cegjsz = lineEdit(Panel2, 20);
    Cegvez = lineEdit(Panel2, 50);
    l->addRow(QStringLiteral("Adószám:"), Adoszam);
    l->addRow(QStringLiteral("Cégjegyzékszám:"), Cegjsz);
    l->addRow(QStringLiteral("Kapcsolattartó:"), Cegvez);
    grid->addWidget(Panel2, 3, 1);

    auto* bottom = new QHBoxLayout;
    LakoMEGJELENITENDO =
        new QCheckBox(QStringLiteral("Albetét listában megjelenítendő"), GroupBox1);
    aktiv = new QCheckBox(QStringLiteral("Aktív"), GroupBox1);
    // Aktív only shows the loaded flag, and record passes it back unchanged.
    aktiv->setEnabled(false);
    UjLako = new QCheckBox(QStringLiteral("Új lakó"), GroupBox1);
    // With no focus policy the box is skipped by Tab and by the exit checks; it reacts only to a
    // click.
    UjLako->setFocusPolicy(Qt::NoFocus);
    bottom->addWidget(LakoMEGJELENITENDO);
    bottom->addWidget(aktiv);
    bottom->addWidget(UjLako);
    bottom->addStretch(1);
    grid->addLayout(bottom, 4, 0, 1, 2);

    outer->addLayout(okCancelRow(this, OKbtn, Cancelbtn));

    connect(OKbtn, &QPushButton::clicked, this, &TFrmLako::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmLako::CancelbtnClick);
    connect(sb1, &QToolButton::clicked, this, &TFrmLako::sb1Click);
    connect(UjLako, &QCheckBox::clicked, this, &TFrmLako::UjLakoClick);
    connect(Jogiszemely, &QCheckBox::clicked, this, &TFrmLako::jogiszemelyClick);
    m_exits = new ExitChecks(this, Cancelbtn);
    // Each listed control gets a leave check when focus moves off it. Both radio buttons are
    // watched, and leave treats a move between them as staying inside the group. lcim is watched
    // so that leaving it copies the address.
    for (QWidget* f : std::initializer_list<QWidget*>{
             LakoNEV, szulnev, Anev, szulhely, LakoDIJFIZETO->button(0), LakoDIJFIZETO->button(1),
             LakoTULAJ, LakoLAKO, LakoBERLO, LakoALBERLO, LakoHASZON, JogStart, Thanyad, lcim})
        m_exits->watch(f, [this, f] { return leave(f); });
    // Tab follows the order of the sheet: name, dates, share, the two addresses, phone and
    // e-mail, payer, kinds, the natural then the legal person, the displayed flag, the buttons.
    QWidget* order[] = {LakoNEV,      sb1,          JogStart,     Jogiszemely,
                        Thanyad,      lirsz,        lvaros,       lcim,
                        LakoLEVIRSZ,  LakoLEVVAROS, LakoLEVCIM,   LakoTELSZAM,
                        LakoEmailEdit, LakoDIJFIZETO->button(0), LakoDIJFIZETO->button(1),
                        LakoTULAJ,    LakoLAKO,     LakoBERLO,    LakoALBERLO,
                        LakoHASZON,   szulnev,      Anev,         Szuldatum,
                        szulhely,     szig,         Adoszam,      Cegjsz,
                        Cegvez,       LakoMEGJELENITENDO, OKbtn,  Cancelbtn};
    // Chains each control to the next one, starting from the second entry, so Tab runs through the
    // array from name to Cancel.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Only children that exist at this point get the filter; a widget created later would bypass
    // the Escape and Enter handling.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The size is fixed at the layout's preferred size, so the form cannot be resized.
    setFixedSize(sizeHint());
}

// Both version stamps are cleared first, so no stamp from an earlier run is checked at the next
// save. Saved is reset at the end.
void TFrmLako::fill(bool adding)
{
    m_adding = adding;
    m_person = RowStamp();
    m_link = RowStamp();
    Lako::Record r;
    if (adding) {
        setWindowTitle(QStringLiteral("Új lakó felvitele az albetéthez"));
        tryDb(this, [&] { r = Lako::fresh(AlbId); });
        // LakoId 0 marks a new person until sb1Click picks a recorded one.
        LakoId = 0;
    } else {
        setWindowTitle(QStringLiteral("Lakó adatainak módosítása"));
        // The versions first: a change after them and before the load is refused at the save.
        tryDb(this, [&] {
            // The link stamp is read by AlkId, and the person stamp by the LakoId the caller
            // passed. If the loaded record names another person (for example 0 passed, 57 loaded),
            // the stamp is read again for 57.
            m_link = RowStamp::read(QStringLiteral("ALB_LAKO_KAPCS"), AlkId);
            if (LakoId > 0)
                m_person = RowStamp::read(QStringLiteral("LAKOK"), LakoId);
            r = Lako::load(AlkId);
            if (r.lakoId != LakoId)
                m_person = RowStamp::read(QStringLiteral("LAKOK"), r.lakoId);
        });
        // From here on LakoId is the person the loaded relationship points to, whatever the caller
        // set.
        LakoId = r.lakoId;
    }
    LakoNEV->setText(r.nev);
    lirsz->setText(r.irsz);
    lvaros->setText(r.varos);
    lcim->setText(r.cim);
    LakoLEVIRSZ->setText(r.levIrsz);
    LakoLEVVAROS->setText(r.levVaros);
    LakoLEVCIM->setText(r.levCim);
    LakoTELSZAM->setText(r.telszam);
    LakoEmailEdit->setText(r.email);
    JogStart->setValue(r.jogStart);
    JogEnd->setValue(r.jogEnd);
    szulnev->setText(r.szulnev);
    Anev->setText(r.anev);
    Szuldatum->setValue(r.szuldatum);
    szulhely->setText(r.szulhely);
    szig->setText(r.szig);
    MaskedText::setStored(Adoszam, r.adoszam);
    Cegjsz->setText(r.cegjsz);
    Cegvez->setText(r.cegvezeto);
    aktiv->setChecked(r.aktiv);
    LakoDIJFIZETO->setItemIndex(r.dijfizeto);
    LakoTULAJ->setChecked(r.tulaj);
    LakoLAKO->setChecked(r.lako);
    LakoBERLO->setChecked(r.berlo);
    LakoALBERLO->setChecked(r.alberlo);
    LakoHASZON->setChecked(r.haszon);
    LakoMEGJELENITENDO->setChecked(r.megjelenitendo);
    Jogiszemely->setChecked(r.jogi);
    Thanyad->SetValue(r.thanyad);
    // The new-person box and the picker button exist only when adding, since an edit keeps the
    // relationship's current person.
    UjLako->setChecked(adding);
    UjLako->setVisible(adding);
    sb1->setVisible(adding);
    // Unlocks the name in case an earlier pick from the list had locked it.
    setNameReadOnly(false);
    if (adding) {
        // Both panels are open until "Jogi személy" is first clicked.
        Panel1->setEnabled(true);
        Panel2->setEnabled(true);
    } else {
        // When editing, the panel that matches the loaded Jogi személy flag is enabled and the
        // other is disabled.
        jogiszemelyClick();
    }
    aktiv->setEnabled(false);
    Saved = false;
}

// With m_viewing set, OKbtnClick returns at once and Enter no longer saves, so the only way out is
// the renamed Cancel button or Escape.
void TFrmLako::setViewMode()
{
    m_viewing = true;
    GroupBox1->setEnabled(false);
    OKbtn->hide();
    Cancelbtn->setText(QStringLiteral("Vissza"));
}

// The ids come from the public fields, not from controls. The tax number is read through
// MaskedText::stored, the same form that fill writes with setStored.
Lako::Record TFrmLako::record() const
{
    Lako::Record r;
    r.alkId = AlkId;
    r.albId = AlbId;
    r.lakoId = LakoId;
    r.nev = LakoNEV->text();
    r.irsz = lirsz->text();
    r.varos = lvaros->text();
    r.cim = lcim->text();
    r.levIrsz = LakoLEVIRSZ->text();
    r.levVaros = LakoLEVVAROS->text();
    r.levCim = LakoLEVCIM->text();
    r.telszam = LakoTELSZAM->text();
    r.email = LakoEmailEdit->text();
    r.tulaj = LakoTULAJ->isChecked();
    r.berlo = LakoBERLO->isChecked();
    r.lako = LakoLAKO->isChecked();
    r.haszon = LakoHASZON->isChecked();
    r.alberlo = LakoALBERLO->isChecked();
    r.dijfizeto = LakoDIJFIZETO->itemIndex();
    r.megjelenitendo = LakoMEGJELENITENDO->isChecked();
    r.aktiv = aktiv->isChecked();
    r.jogi = Jogiszemely->isChecked();
    r.szulnev = szulnev->text();
    r.anev = Anev->text();
    r.szulhely = szulhely->text();
    r.szig = szig->text();
    r.adoszam = MaskedText::stored(Adoszam);
    r.cegjsz = Cegjsz->text();
    r.cegvezeto = Cegvez->text();
    r.szuldatum = Szuldatum->value();
    r.jogStart = JogStart->value();
    r.jogEnd = JogEnd->value();
    r.thanyad = Thanyad->Value();
    return r;
}

void TFrmLako::OKbtnClick()
{
    // View mode never saves, and a false from m_exits->flush stops the save before the record is
    // read.
    if (m_viewing || !m_exits->flush())
        return;
    const Lako::Record r = record();
    // The checks run in this order and only the first refusal is shown, with focus moved to its
    // control; if both the name and the kinds checks refuse, only the name message appears.
    const QPair<QString, QWidget*> checks[] = {{Lako::checkName(r), LakoNEV},
                                               {Lako::checkPayer(r), LakoDIJFIZETO},
                                               {Lako::checkKinds(r), LakoTULAJ},
                                               {Lako::checkStart(r), JogStart}};
    for (const auto& c : checks)
        if (!c.first.isEmpty()) {
            refuse(c.first, c.second);
            return;
        }
    // When editing, a No answer closes the whole dialog with reject, so the edits are discarded
    // and Saved stays false.
    if (!m_adding &&
        !Dialogs::yesNo(this, QStringLiteral("A lakó adatainak módosítása csak akkor javasolt, "
                                             "ha tévesen rögzített valamit.\n"
                                             "Ha lakóváltás történt, akkor szüntesse meg a "
                                             "jelenlegi lakó jogviszonyát, majd rögzítse fel "
                                             "az új lakót.\n"
                                             "Biztosan módosítja a lakó adatait?"))) {
        reject();
        return;
    }
    // saved is a mutable copy handed to Lako::save; its lakoId and alkId are read back afterwards
    // into the public fields.
    Lako::Record saved = r;
    try {
        const Lako::Displayed d = Lako::settleDisplayed(this, r);
        // Both stamps are checked at the save, so a change by another desk to either the person or
        // the relationship raises RowChangedError.
        saveChecked({&m_person, &m_link}, [&] { Lako::save(saved, d); });
    } catch (const RowChangedError& e) {
        // The dialog stays open, and rowChanged decides whether the form is reloaded.
        rowChanged(e);
        return;
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmLako::OKbtnClick");
        // Kept open with what was typed, for another try.
        Dialogs::error(this, QStringLiteral("LAKO_INSERT: ") + e.userText());
        return;
    }
    // The caller reads LakoId, AlkId and Saved after the dialog closes, so they are set before
    // accept.
    LakoId = saved.lakoId;
    AlkId = saved.alkId;
    Saved = true;
    accept();
}

void TFrmLako::CancelbtnClick()
{
    reject();
}

// UjLako is unchecked before the picker opens. A cancel checks it again and runs UjLakoClick,
// which clears the person fields and returns to new-person mode.
void TFrmLako::sb1Click()
{
    UjLako->setChecked(false);
    TFrmLakokList picker(this);
    picker.exec();
    if (picker.Cancelled) {
        UjLako->setChecked(true);
        UjLakoClick();
        return;
    }
    Dataset* row = picker.TblLakokList;
    // The picker's dataset still points to the chosen row after exec, so the id is read from its
    // current row.
    LakoId = row->value(QStringLiteral("ID")).toInt();
    // The save writes these fields back into the person: they start from the row as it is
    // now, and a change after this is refused at the save.
    tryDb(this, [&] { m_person = RowStamp::read(QStringLiteral("LAKOK"), LakoId); });
    // Prefers the freshly read LAKOK row and falls back to the picker's row when the stamp found
    // nothing, for example when the read failed.
    const auto v = [this, row](const char* f) {
        const QString field = QLatin1String(f);
        return (m_person.found() ? m_person.row().value(field) : row->value(field)).toString();
    };
    LakoNEV->setText(v("NEV"));
    LakoTELSZAM->setText(v("TELSZAM"));
    LakoEmailEdit->setText(v("EMAIL"));
    LakoLEVIRSZ->setText(v("LEVIRSZ"));
    LakoLEVVAROS->setText(v("LEVVAROS"));
    LakoLEVCIM->setText(v("LEVCIM"));
    // The name belongs to the recorded person, so it is locked until UjLakoClick unlocks it.
    setNameReadOnly(true);
}

void TFrmLako::rowChanged(const RowChangedError& e)
{
    // A refusal is matched to the person stamp by table name; any other table is taken as the
    // link.
    RowStamp& refused = e.table() == m_person.table() ? m_person : m_link;
    const bool load = rowChangedAnswer(this, e, refused);
    // For a deleted row nothing else is done after the answer.
    if (e.deleted())
        return;
    // When editing, a reload runs fill(false), which reads both stamps and every field again.
    if (load && !m_adding) {
        fill(false);
        return;
    }
    // The other one too is taken as it is now: the next save writes what the form holds.
    RowStamp& other = &refused == &m_person ? m_link : m_person;
    if (!other.isEmpty())
        tryDb(this, [&] { other.renew(); });
    // When adding, a reload refreshes only the contact fields from the person row; the locked name
    // is left as it is.
    if (load && m_adding && m_person.found()) {
        const auto v = [this](const char* f) {
            return m_person.row().value(QLatin1String(f)).toString();
        };
        LakoTELSZAM->setText(v("TELSZAM"));
        LakoEmailEdit->setText(v("EMAIL"));
        LakoLEVIRSZ->setText(v("LEVIRSZ"));
        LakoLEVVAROS->setText(v("LEVVAROS"));
        LakoLEVCIM->setText(v("LEVCIM"));
    }
}

void TFrmLako::UjLakoClick()
{
    // Only checking the box acts; unchecking it changes nothing.
    if (!UjLako->isChecked())
        return;
    setNameReadOnly(false);
    LakoId = 0;
    // An empty person stamp means the save checks no person version, and LakoId 0 means a new
    // person is written.
    m_person = RowStamp();
    for (QLineEdit* e :
         {LakoNEV, LakoTELSZAM, LakoEmailEdit, LakoLEVIRSZ, LakoLEVVAROS, LakoLEVCIM})
        e->clear();
    LakoNEV->setFocus();
}

void TFrmLako::jogiszemelyClick()
{
    // Exactly one of the two panels is enabled at a time, matching the flag.
    Panel2->setEnabled(Jogiszemely->isChecked());
    Panel1->setEnabled(!Jogiszemely->isChecked());
}

void TFrmLako::lcimExit()
{
    // Copies the home address only when all three notification fields are blank after trimming; if
    // even one holds text, nothing is copied.
    if (LakoLEVIRSZ->text().trimmed().isEmpty() && LakoLEVVAROS->text().trimmed().isEmpty() &&
        LakoLEVCIM->text().trimmed().isEmpty()) {
        LakoLEVIRSZ->setText(lirsz->text());
        LakoLEVVAROS->setText(lvaros->text());
        LakoLEVCIM->setText(lcim->text());
        // The field the clerk went on to shows the copy selected: what is typed replaces it.
        auto* now = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (now == LakoLEVIRSZ || now == LakoLEVVAROS || now == LakoLEVCIM)
            now->selectAll();
    }
}

void TFrmLako::setNameReadOnly(bool ro)
{
    LakoNEV->setReadOnly(ro);
    QPalette p = LakoNEV->palette();
    // The grey base marks the name as locked; white restores it.
    p.setColor(QPalette::Base, ro ? QColor(Qt::lightGray) : QColor(Qt::white));
    LakoNEV->setPalette(p);
}

void TFrmLako::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // In view mode GroupBox1 is disabled, so focus is not forced onto the name.
    if (GroupBox1->isEnabled())
        LakoNEV->setFocus();
}

bool TFrmLako::inside(QWidget* w, QWidget* area) const
{
    // The widget itself counts as inside. A null widget ends the walk at once and gives false.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p == area)
            return true;
    return false;
}

QString TFrmLako::exitCheck(QWidget* field, QWidget** focusBack)
{
    // The record is rebuilt on every call, so each check sees all controls as they are now.
    const Lako::Record r = record();
    // The name and the birth-data fields share checkName, and each of them sends focus back to the
    // name.
    if (field == LakoNEV || field == szulnev || field == Anev || field == szulhely) {
        *focusBack = LakoNEV;
        return Lako::checkName(r);
    }
    if (inside(field, LakoDIJFIZETO)) {
        *focusBack = LakoDIJFIZETO;
        return Lako::checkPayer(r);
    }
    if (inside(field, GroupBox3)) {
        *focusBack = LakoTULAJ;
        return Lako::checkKinds(r);
    }
    if (inside(field, JogStart)) {
        *focusBack = JogStart;
        return Lako::checkStart(r);
    }
    if (field == Thanyad) {
        *focusBack = Thanyad;
        return Lako::checkShare(Thanyad->Value());
    }
    // Other fields pass; focusBack is left untouched, so leave starts it at nullptr.
    return {};
}

void TFrmLako::refuse(const QString& text, QWidget* field)
{
    Dialogs::error(this, text);
    m_exits->refocus(field);
}

bool TFrmLako::leave(QWidget* field)
{
    // Leaving the home address line never refuses; it only runs the copy.
    if (field == lcim) {
        lcimExit();
        return true;
    }
    QWidget* back = nullptr;
    const QString refusal = exitCheck(field, &back);
    if (refusal.isEmpty())
        return true;
    // A move inside the payer group or the kinds panel is no leaving of it.
    QWidget* now = QApplication::focusWidget();
    if ((inside(field, LakoDIJFIZETO) && inside(now, LakoDIJFIZETO)) ||
        (inside(field, GroupBox3) && inside(now, GroupBox3)))
        return true;
    refuse(refusal, back);
    // A refusal keeps the field's check failing, and refuse has already shown the message and
    // moved focus.
    return false;
}

bool TFrmLako::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Escape cancels from any child, including in view mode.
    if (k->key() == Qt::Key_Escape) {
        CancelbtnClick();
        return true;
    }
    // Enter on a button presses that button.
    if (o == QApplication::focusWidget() && ButtonKeys::enterPresses(static_cast<QWidget*>(o), k))
        return true;
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !m_viewing) {
        // Enter presses "Elfogad", after the check of the field it leaves.
        m_exits->cancel();
        auto* field = qobject_cast<QWidget*>(o);
        if (field && !leave(field))
            return true;
        m_exits->refocus(OKbtn);
        OKbtnClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
