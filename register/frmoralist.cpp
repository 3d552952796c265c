/*
 * Builds the two meter dialogs: TFrmOraList edits one meter of the condominium (type, serial
 * number, water-utility point code, starting reading, cost centre) and TFrmOraAllas records one
 * priced reading. Both hand field-exit validation to an ExitChecks object, which runs a check when
 * a watched widget is left and refocuses it on failure. Both close through OKbtnClick, which runs
 * every check again, then the caller's onAccept, and only when that returns true sets Accepted and
 * accepts. In the reading dialog the value is the unit price times the difference from the
 * previous reading, and the price is looked up for the reading date whenever that date is left or
 * changed since it was last priced.
 */
#include "register/frmoralist.h"

#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/controls/okcancelrow.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/jog.h"
#include "core/trydb.h"
#include "masterdata/costcentres.h"
#include "masterdata/frmktgh.h"
#include "masterdata/frmoratip.h"
#include "register/frmalmeroallas.h"
#include "register/meroora.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

const char* const kCheckValues = "Ellenőrizze az értékek helyeségét!";
const char* const kNoRight = "Nincs joga a művelethez!";

// okCancelRow must fill both pointers the caller passes, since *ok is dereferenced right after it
// returns.
QHBoxLayout* okCancel(QDialog* d, QPushButton** ok, QPushButton** cancel)
{
    QHBoxLayout* l = okCancelRow(d, *ok, *cancel);
    // Enter presses "Elfogad".
    (*ok)->setDefault(true);
    return l;
}

} // namespace

// --- the meter ---

TFrmOraList::TFrmOraList(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Mérőóra"));
    setModal(true);
    auto* box = new QGroupBox(QStringLiteral("Mérőóra"), this);
    auto* form = new QFormLayout(box);
    oratipek = new Dataset(this);
    ktghk = new Dataset(this);
    OraTip = new DbLookupCombo(box);
    Gysz = new QLineEdit(box);
    Gysz->setMaxLength(20);
    MH_Kod = new QLineEdit(box);
    MH_Kod->setMaxLength(20);
    MOraAllas = meterNumberEdit(box, NumberFormat::Kind::Quantity, false);
    Datum = new DateEdit(box);
    Datum->setEnabled(false);
    MOra_KTGH = new DbLookupCombo(box);
    SpeedButton1 = new QToolButton(box);
    SpeedButton1->setText(QStringLiteral("Óratípusok"));
    SpeedButton2 = new QToolButton(box);
    SpeedButton2->setText(QStringLiteral("Költséghely"));
    auto row = [box](QWidget* a, QWidget* b) {
        auto* w = new QWidget(box);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a, 1);
        l->addWidget(b);
        return w;
    };
    form->addRow(QStringLiteral("Típusa (Gyártó):"), row(OraTip, SpeedButton1));
    form->addRow(QStringLiteral("Gyáriszáma:"), Gysz);
    form->addRow(QStringLiteral("Vízmű mérőhely kód:"), MH_Kod);
    form->addRow(QStringLiteral("Induló óraállás:"), MOraAllas);
    form->addRow(QStringLiteral("Utolsó rögzítés dátuma:"), Datum);
    form->addRow(QStringLiteral("Költséghely:"), row(MOra_KTGH, SpeedButton2));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(box);
    lay->addLayout(okCancel(this, &OKbtn, &Cancelbtn));

    m_exit = new ExitChecks(this, Cancelbtn);
    // Only checks 1 to 3 run on exit: the date (check 4) is disabled at construction, so it is
    // only tested by OKbtnClick.
    for (int n = 1; n <= 3; ++n)
        m_exit->watch(fieldOf(n), [this, n] {
            if (passes(n))
                return true;
            m_exit->refocus(fieldOf(n));
            return false;
        });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmOraList::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFrmOraList::SpeedButton2Click);
    connect(OKbtn, &QPushButton::clicked, this, &TFrmOraList::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmOraList::CancelbtnClick);

    // Meter types do not depend on the condominium, so they load once here; cost centres wait for
    // showEvent, after the caller has set ThazId.
    tryDb(this, [&] { Mero::openMeterTypes(*oratipek); });
    OraTip->setListSource(oratipek, QStringLiteral("ID"), QStringLiteral("NEV"));
}

void TFrmOraList::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs on every show, so the cost-centre list follows the ThazId current at that moment.
    CostCentres::setCodedList(ktghk, ThazId);
    tryDb(this, [&] { ktghk->open(); });
    // The key the caller put in the combo is kept across the new list source and set again after
    // it.
    const QVariant key = MOra_KTGH->keyValue();
    MOra_KTGH->setListSource(ktghk, QStringLiteral("ID"), QStringLiteral("NEV_KOD"));
    MOra_KTGH->setKeyValue(key);
}

// Maps a check number to its widget; any number other than 1 to 3 gives the date.
QWidget* TFrmOraList::fieldOf(int n) const
{
    switch (n) {
    case 1:
        return OraTip;
    case 2:
        return Gysz;
    case 3:
        return MOraAllas;
    default:
        return Datum;
    }
}

// The starting reading may be zero (check 3 uses >= 0), while the date must be valid and later
// than emptyDate().
bool TFrmOraList::passes(int n) const
{
    switch (n) {
    case 1:
        return OraTip->hasValue();
    case 2:
        return !Gysz->text().trimmed().isEmpty();
    case 3:
        return MOraAllas->Value() >= 0;
    default:
        return Datum->value().isValid() && Datum->value() > emptyDate();
    }
}

// Finds the row of the chosen type's ID in oratipek; with no type chosen or no matching row the
// result is 0, otherwise the row's DIJTIP as an int.
int TFrmOraList::chosenFeeType() const
{
    const int r = oratipek->findRow(QStringLiteral("ID"), OraTip->keyValue());
    return r < 0 ? 0 : oratipek->value(r, QStringLiteral("DIJTIP")).toInt();
}

// Right 222 is checked first. After the type register closes, oratipek is reopened and the combo
// reloaded so a newly added type is listed, then the ID the register reports is selected.
void TFrmOraList::SpeedButton1Click()
{
    if (!jogOk(222, QString::fromUtf8(kNoRight), this))
        return;
    TFrmOratip w(this);
    w.setPickerMode();
    w.exec();
    const QVariant id = w.tblID();
    tryDb(this, [&] { oratipek->open(); });
    OraTip->reload();
    OraTip->setKeyValue(id);
}

void TFrmOraList::SpeedButton2Click()
{
    // Same flow as the type button, with right 251 and the cost-centre register scoped to this
    // dialog's ThazId.
    if (!jogOk(251, QString::fromUtf8(kNoRight), this))
        return;
    TFrmKTGH w(this);
    w.ThazId = ThazId;
    w.setPickerMode();
    w.exec();
    const QVariant id = w.TblID();
    tryDb(this, [&] { ktghk->open(); });
    MOra_KTGH->reload();
    MOra_KTGH->setKeyValue(id);
}

// Pending exit checks are dropped and all four checks run here in order; the first failing one
// shows a single message and stops.
void TFrmOraList::OKbtnClick()
{
    m_exit->cancel();
    for (int n = 1; n <= 4; ++n)
        if (!passes(n)) {
            Dialogs::error(this, QString::fromUtf8(kCheckValues));
            // The date field is disabled, so only fields 1 to 3 can take focus back.
            if (n < 4)
                m_exit->refocus(fieldOf(n));
            return;
        }
    // A false onAccept leaves Accepted false and the dialog open.
    if (onAccept && !onAccept(*this))
        return;
    Accepted = true;
    accept();
}

void TFrmOraList::CancelbtnClick()
{
    m_exit->cancel();
    Accepted = false;
    reject();
}

// --- the reading ---

TFrmOraAllas::TFrmOraAllas(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Óraállás"));
    setModal(true);
    auto* form = new QFormLayout;
    utoraallas = meterNumberEdit(this, NumberFormat::Kind::Quantity, true);
    Allas = meterNumberEdit(this, NumberFormat::Kind::Quantity, false);
    Leolv_date = new DateEdit(this);
    Egysegar = meterNumberEdit(this, NumberFormat::Kind::Amount, true);
    btn = new QToolButton(this);
    btn->setText(QStringLiteral("Díjak"));
    ertek = meterNumberEdit(this, NumberFormat::Kind::Amount, true);
    Rogzit_date = new DateEdit(this);
    auto* price = new QWidget(this);
    auto* pl = new QHBoxLayout(price);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(Egysegar, 1);
    pl->addWidget(btn);
    form->addRow(QStringLiteral("Előző óraállás:"), utoraallas);
    form->addRow(QStringLiteral("Aktuális óraállás:"), Allas);
    form->addRow(QStringLiteral("Leolvasás dátuma:"), Leolv_date);
    form->addRow(QStringLiteral("Egységár:"), price);
    form->addRow(QStringLiteral("Érték:"), ertek);
    form->addRow(QStringLiteral("Rögzítés dátuma:"), Rogzit_date);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(okCancel(this, &OKbtn, &Cancelbtn));

    m_exit = new ExitChecks(this, Cancelbtn);
    // The current reading must be above zero to leave the field, stricter than the starting
    // reading of a meter.
    m_exit->watch(Allas, [this] {
        if (Allas->Value() > 0)
            return true;
        m_exit->refocus(Allas);
        return false;
    });
    m_exit->watch(Leolv_date, [this] { return Leolv_dateExit(); });
    m_exit->watch(Rogzit_date, [this] {
        if (!Rogzit_date->isEmpty())
            return true;
        m_exit->refocus(Rogzit_date);
        return false;
    });
    connect(Allas, &QLineEdit::textChanged, this, &TFrmOraAllas::AllasChange);
    connect(Egysegar, &QLineEdit::textChanged, this, &TFrmOraAllas::AllasChange);
    connect(btn, &QToolButton::clicked, this, &TFrmOraAllas::btnClick);
    connect(OKbtn, &QPushButton::clicked, this, &TFrmOraAllas::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmOraAllas::CancelbtnClick);
}

void TFrmOraAllas::AllasChange()
{
    // No reading typed yet: no value, rather than the previous reading's negated.
    const double diff = Allas->Value() == 0 ? 0 : Allas->Value() - utoraallas->Value();
    // Example: previous 120.5, current 130.5, unit price 400 gives 400 × 10 = 4000.
    ertek->SetValue(Egysegar->Value() * diff);
}

// Records the priced day first, so OKbtnClick can tell whether the date changed since. The
// previous reading is refreshed for the day only when the caller gave previousFor.
void TFrmOraAllas::price(const QDate& day)
{
    m_priced = day;
    if (previousFor)
        utoraallas->SetValue(previousFor(day));
    Mero::Price p;
    try {
        p = Mero::validPrice(DijTipKod, day);
    } catch (const DbError& e) {
        // A failed price lookup is logged and an empty Price used in its place.
        logDbError(e, this, "TFrmOraAllas::price");
        p = Mero::Price();
    }
    Egysegar->SetValue(p.ar);
    DijId = p.id;
    AllasChange();
    // With a zero price or price ID the fee picker opens; cancelling it keeps the values set
    // above.
    if (p.ar == 0 || p.id == 0)
        btnClick();
}

// A field left empty takes focus back and is not priced.
bool TFrmOraAllas::Leolv_dateExit()
{
    Leolv_date->setValue(Leolv_date->value());
    if (Leolv_date->isEmpty()) {
        m_exit->refocus(Leolv_date);
        return false;
    }
    price(Leolv_date->value());
    return true;
}

// The picker starts from the current DijId; when it returns false, the price and DijId stay as
// they were.
void TFrmOraAllas::btnClick()
{
    double ar = 0;
    int id = 0;
    if (!pickFeePrice(this, DijTipKod, DijId, &ar, &id))
        return;
    DijId = id;
    Egysegar->SetValue(ar);
    AllasChange();
}

void TFrmOraAllas::OKbtnClick()
{
    // Pending exit checks must pass before the fields are tested together.
    if (!m_exit->flush())
        return;
    if (Allas->Value() <= 0 || Rogzit_date->isEmpty() || Leolv_date->isEmpty()) {
        Dialogs::error(this, QString::fromUtf8(kCheckValues));
        // Focus goes to the first failing field in the order: reading, reading date, entry date.
        m_exit->refocus(Allas->Value() <= 0     ? static_cast<QWidget*>(Allas)
                        : Leolv_date->isEmpty() ? static_cast<QWidget*>(Leolv_date)
                                                : static_cast<QWidget*>(Rogzit_date));
        return;
    }
    // A date changed without leaving the field is priced before saving.
    if (Leolv_date->value() != m_priced)
        price(Leolv_date->value());
    if (onAccept && !onAccept(*this))
        return;
    Accepted = true;
    accept();
}

void TFrmOraAllas::CancelbtnClick()
{
    m_exit->cancel();
    Accepted = false;
    reject();
}
