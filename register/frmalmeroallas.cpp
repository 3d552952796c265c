/*
 * Records or changes one reading of a unit meter. The chosen meter supplies the previous reading
 * before the reading date, a fee type for the unit price, and the consumption and value derived
 * from them. Exit checks run as the user leaves the meter, date, reading and deadline fields.
 * OKbtnClick repeats the lookups whose day and meter have gone stale since they were last done.
 * The "refreshed" and "priced" marker pairs record the day and meter each lookup used, so the
 * lookups are not repeated needlessly. The save is checked against the stamp taken by Fill for a
 * change, like the meter dialog.
 */
#include "register/frmalmeroallas.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/controls/okcancelrow.h"
#include "core/controls/radiogroup.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/jog.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "masterdata/frmdijervenyes.h"
#include "register/meroora.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

bool pickFeePrice(QWidget* owner, int dijtipKod, int dijId, double* ar, int* pickedId)
{
    // Returns false only when the user lacks the right. Otherwise the picker opens and its current
    // row is read back.
    if (!jogOk(223, QStringLiteral("Nincs joga a művelethez!"), owner))
        return false;
    TFrmDijErvenyes w(owner);
    w.setPickerMode();
    w.SelectedId = dijId;
    Dataset* d = w.dsetDijak;
    // The picker opens on the given price row when there is one and it is found. Otherwise it
    // opens on the fee type's code.
    if (!(dijId > 0 && d->locate(QStringLiteral("ID"), dijId)))
        d->locate(QStringLiteral("KOD"), dijtipKod);
    w.exec();
    *ar = w.dsetDijakAR();
    *pickedId = d->isEmpty() ? 0 : d->value(QStringLiteral("ID")).toInt();
    return true;
}

TNumEdit* meterNumberEdit(QWidget* parent, NumberFormat::Kind kind, bool readOnly)
{
    auto* e = new TNumEdit(parent);
    e->setKind(kind);
    // Allows negative values down to -2147483647. Read-only fields take no focus, and editable
    // ones are limited to 8 characters.
    e->Min = -2147483647;
    if (readOnly) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    } else {
        e->setMaxLength(8);
    }
    return e;
}

namespace
{

// Lays out a field with a "Me.:" caption and the unit label to its right.
QWidget* withUnit(QWidget* field, QLabel* unit, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(field, 1);
    l->addWidget(new QLabel(QStringLiteral("Me.:"), w));
    l->addWidget(unit);
    return w;
}

} // namespace

TFrmalmeroAllas::TFrmalmeroAllas(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Óraállás"));
    setModal(true);

    Panel1 = new QWidget(this);
    auto* form = new QFormLayout(Panel1);
    auto* kvBox = new QGroupBox(QStringLiteral(" &keresés "), Panel1);
    kv = new RadioGroup(
        {QStringLiteral("&Tulajdonos szerint"), QStringLiteral("&gyári szám szerint")}, 2, kvBox);
    kv->setItemIndex(0);
    (new QVBoxLayout(kvBox))->addWidget(kv);
    Oralist = new Dataset(this);
    Oralist->setKeyField(QStringLiteral("ID"));
    Tulaj = new DbLookupCombo(Panel1);
    Leolv_date = new DateEdit(Panel1);
    Allas = meterNumberEdit(Panel1, NumberFormat::Kind::Quantity, false);
    utleolvdate = new DateEdit(Panel1);
    utleolvdate->setReadOnly(true);
    utleolvdate->setFocusPolicy(Qt::NoFocus);
    Rogzit_date = new DateEdit(Panel1);
    utoraallas = meterNumberEdit(Panel1, NumberFormat::Kind::Quantity, true);
    Egysegar = meterNumberEdit(Panel1, NumberFormat::Kind::Amount, true);
    btn = new QToolButton(Panel1);
    btn->setText(QStringLiteral("..."));
    kulonbozet = meterNumberEdit(Panel1, NumberFormat::Kind::Quantity, true);
    ertek = meterNumberEdit(Panel1, NumberFormat::Kind::Amount, true);
    me1 = new QLabel(Panel1);
    me2 = new QLabel(Panel1);
    me3 = new QLabel(Panel1);
    auto* price = new QWidget(Panel1);
    auto* pl = new QHBoxLayout(price);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(Egysegar, 1);
    pl->addWidget(btn);
    form->addRow(kvBox);
    form->addRow(QStringLiteral("Tulajdonos - gyártási szám*:"), Tulaj);
    form->addRow(QStringLiteral("Leolvasás dátuma:"), Leolv_date);
    form->addRow(QStringLiteral("Aktuális óraállás:"), withUnit(Allas, me1, Panel1));
    form->addRow(QStringLiteral("Előző leolvasás dátuma:"), utleolvdate);
    form->addRow(QStringLiteral("Fizetési határidő:"), Rogzit_date);
    form->addRow(QStringLiteral("Előző óraállás:"), withUnit(utoraallas, me2, Panel1));
    form->addRow(QStringLiteral("Egységár:"), price);
    form->addRow(QStringLiteral("Leolvasott mennyiség:"), withUnit(kulonbozet, me3, Panel1));
    form->addRow(QStringLiteral("Érték:"), ertek);

    auto* buttons = okCancelRow(this, OKbtn, Cancelbtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Panel1);
    lay->addLayout(buttons);

    m_exit = new ExitChecks(this, Cancelbtn);
    // Leaving the meter combo without a chosen meter takes the focus straight back, with no
    // message.
    m_exit->watch(Tulaj, [this] {
        if (chosenMeter() > 0)
            return true;
        m_exit->refocus(Tulaj);
        return false;
    });
    m_exit->watch(Leolv_date, [this] { return Leolv_dateExit(); });
    m_exit->watch(Allas, [this] { return AllasExit(); });
    m_exit->watch(Rogzit_date, [this] { return Rogzit_dateExit(); });

    connect(kv->button(0), &QAbstractButton::clicked, this, &TFrmalmeroAllas::kvClick);
    connect(kv->button(1), &QAbstractButton::clicked, this, &TFrmalmeroAllas::kvClick);
    // The payment deadline stays on the reading's day until the user sets it apart: the
    // reading is charged and posted in the month it was read.
    connect(Leolv_date, &QDateEdit::dateChanged, this, [this] {
        if (!m_filling && m_deadlineFollows)
            Rogzit_date->setValue(Leolv_date->value());
    });
    connect(Rogzit_date, &QDateEdit::dateChanged, this, [this] {
        if (!m_filling)
            m_deadlineFollows = Rogzit_date->value() == Leolv_date->value();
    });
    // Consumption and value are recomputed whenever the reading or the unit price text changes.
    connect(Allas, &QLineEdit::textChanged, this, &TFrmalmeroAllas::EgysegarChange);
    connect(Egysegar, &QLineEdit::textChanged, this, &TFrmalmeroAllas::EgysegarChange);
    connect(btn, &QToolButton::clicked, this, &TFrmalmeroAllas::btnClick);
    connect(OKbtn, &QPushButton::clicked, this, &TFrmalmeroAllas::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmalmeroAllas::CancelbtnClick);

    // FormCreate
    tryDb(this, [&] { Mero::openMeterPicker(*Oralist, AktThazId); });
    Oralist->setSort(QStringLiteral("TULAJ"));
    Tulaj->setListSource(Oralist, QStringLiteral("ID"), QStringLiteral("TULAJ"));
}

void TFrmalmeroAllas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (Panel1->isEnabled())
        Tulaj->setFocus(Qt::OtherFocusReason);
}

int TFrmalmeroAllas::chosenMeter() const
{
    // Returns 0 while no meter is chosen.
    return Tulaj->hasValue() ? Tulaj->keyValue().toInt() : 0;
}

int TFrmalmeroAllas::readingId() const
{
    // Returns the ID only when changing an attached reading. dayFree uses it to exclude the
    // reading's own row, and OKbtnClick to test whether it is posted.
    return EditMode == 2 && AllasList ? AllasList->value(QStringLiteral("ID")).toInt() : 0;
}

bool TFrmalmeroAllas::focusOn(QWidget* w) const
{
    return QApplication::focusWidget() == w;
}

void TFrmalmeroAllas::Fill(bool isNew)
{
    const QDate today = WorkDate::today();
    m_filling = true;
    m_stamp = RowStamp();
    if (isNew) {
        EditMode = 1;
        // A new reading starts on the meter OraId, with the previous reading as of today. The
        // refreshed markers are set to today and OraId, so "OK" does not reread it.
        Tulaj->setKeyValue(OraId);
        Rogzit_date->setValue(today);
        const Mero::Previous p = Mero::lastReading(OraId, today);
        utoraallas->SetValue(p.allas);
        utleolvdate->setValue(p.date);
        Leolv_date->setValue(today);
        Allas->SetValue(0);
        Egysegar->SetValue(0);
        m_refreshedDay = today;
        m_refreshedMeter = OraId;
        // The priced markers are cleared, so "OK" looks up the price unless the price button was
        // used first. For example, OraId 5 with m_pricedMeter 0 triggers refreshPrice.
        m_pricedDay = QDate();
        m_pricedMeter = 0;
    } else {
        EditMode = 2;
        m_stamp = beginRowEdit(this, AllasList, QStringLiteral("ALB_ORAK_ALLAS"));
        const QDate leolv = AllasList->value(QStringLiteral("LEOLV_DATE")).toDate();
        Tulaj->setKeyValue(AllasList->value(QStringLiteral("ALBORAK_ID")).toInt());
        Rogzit_date->setValue(AllasList->value(QStringLiteral("ROGZIT_DATE")).toDate());
        utleolvdate->setValue(Mero::lastReading(OraId, leolv).date);
        utoraallas->SetValue(AllasList->value(QStringLiteral("UTALLAS")).toDouble());
        Leolv_date->setValue(leolv);
        Allas->SetValue(AllasList->value(QStringLiteral("ALLAS")).toDouble());
        Egysegar->SetValue(AllasList->value(QStringLiteral("EGYSEGAR")).toDouble());
        // A change keeps the stored price and previous reading. They are looked up again only if
        // the day or the meter moves away from the stored ones.
        m_refreshedDay = m_pricedDay = leolv;
        m_refreshedMeter = m_pricedMeter = chosenMeter();
    }
    m_filling = false;
    // The deadline follows the reading date only when the two are equal as loaded.
    m_deadlineFollows = Rogzit_date->value() == Leolv_date->value();
    for (QLabel* l : {me1, me2, me3})
        l->setText(MeText);
    EgysegarChange();
}

void TFrmalmeroAllas::kvClick()
{
    const QVariant key = Tulaj->keyValue();
    const QString field = kv->itemIndex() == 1 ? QStringLiteral("GYSZAM") : QStringLiteral("TULAJ");
    Oralist->setSort(field);
    Tulaj->setListSource(Oralist, QStringLiteral("ID"), field);
    Tulaj->setKeyValue(key);
}

void TFrmalmeroAllas::EgysegarChange()
{
    // No reading typed yet: no consumption, rather than the previous reading negated.
    const double diff = Allas->Value() == 0 ? 0 : Allas->Value() - utoraallas->Value();
    kulonbozet->SetValue(diff);
    ertek->SetValue(Egysegar->Value() * diff);
}

void TFrmalmeroAllas::readPrevious()
{
    // Records the day and meter used, so OKbtnClick can tell whether the previous reading is
    // stale.
    m_refreshedMeter = chosenMeter();
    m_refreshedDay = Leolv_date->value();
    const Mero::Previous p = Mero::lastReading(m_refreshedMeter, m_refreshedDay);
    utoraallas->SetValue(p.allas);
    utleolvdate->setValue(p.date);
}

bool TFrmalmeroAllas::dayFree()
{
    const QDate day = Leolv_date->value();
    bool taken = false;
    // A failed query also stops, just like a day that is already taken.
    if (!tryDb(this, [&] { taken = Mero::dayTaken(chosenMeter(), day, readingId()); }))
        return false;
    if (!taken)
        return true;
    Dialogs::error(this, QStringLiteral("Van már ") + day.toString(QStringLiteral("yyyy.MM.dd")) +
                             QStringLiteral(" napra óraállás rögzítve"));
    m_exit->refocus(Leolv_date);
    return false;
}

bool TFrmalmeroAllas::refreshPrice()
{
    const int meter = chosenMeter();
    const QDate day = Leolv_date->value();
    const int row = Oralist->findRow(QStringLiteral("ID"), meter);
    // A meter missing from the picker list is priced with fee type 0.
    const int dijtip = row < 0 ? 0 : Oralist->value(row, QStringLiteral("DIJTIP_ID")).toInt();
    bool ok = true;
    try {
        Egysegar->SetValue(Mero::validPrice(dijtip, day).ar);
    } catch (const DbError& e) {
        showDbError(this, e);
        m_exit->refocus(Leolv_date);
        ok = false;
    }
    // The markers are set even after an error, so "OK" does not query again unless the day or
    // meter changes.
    m_pricedDay = day;
    m_pricedMeter = meter;
    // A zero price, from the lookup or from an error, opens the fee picker so the user can choose
    // a price.
    if (Egysegar->Value() == 0)
        btnClick();
    return ok;
}

bool TFrmalmeroAllas::Leolv_dateExit()
{
    Leolv_date->setValue(Leolv_date->value());
    if (Leolv_date->isEmpty()) {
        Dialogs::error(this, QStringLiteral("Kötelező a leolvasás dátumának megadása"));
        m_exit->refocus(Leolv_date);
        return false;
    }
    // When "OK" took the focus, OKbtnClick runs the lookups itself, so they are skipped here.
    if (focusOn(OKbtn))
        return true;
    readPrevious();
    const bool free = dayFree();
    // The price is refreshed even for a taken day. The result is that of the day check only.
    refreshPrice();
    return free;
}

bool TFrmalmeroAllas::AllasExit()
{
    // The reading may equal the previous reading but not fall below it. A reading of 0 passes only
    // when the previous reading is 0.
    if (Allas->Value() >= utoraallas->Value())
        return true;
    Dialogs::error(this, QStringLiteral("Az óraállásnak nagyobbnak, vagy egyenlőnek kell lenni "
                                        "az utolsó óraállás értékével!"));
    m_exit->refocus(Allas);
    return false;
}

bool TFrmalmeroAllas::Rogzit_dateExit()
{
    Rogzit_date->setValue(Rogzit_date->value());
    if (!Rogzit_date->isEmpty())
        return true;
    Dialogs::error(this, QStringLiteral("Kötelező a fizetési határidő megadása"));
    m_exit->refocus(Rogzit_date);
    return false;
}

void TFrmalmeroAllas::btnClick()
{
    const int row = Oralist->findRow(QStringLiteral("ID"), chosenMeter());
    const int dijtip = row < 0 ? 0 : Oralist->value(row, QStringLiteral("DIJTIP_ID")).toInt();
    double ar = 0;
    int id = 0;
    // Passes price ID 0, so the picker opens on the meter's fee type. If the user lacks the right,
    // the price is unchanged.
    if (!pickFeePrice(this, dijtip, 0, &ar, &id))
        return;
    Egysegar->SetValue(ar);
    // The price picked is the price of this day and meter: "Elfogad" does not look it up
    // (and open the list) again.
    m_pricedDay = Leolv_date->value();
    m_pricedMeter = chosenMeter();
    m_exit->refocus(Allas);
}

void TFrmalmeroAllas::OKbtnClick()
{
    // flush first runs whatever exit check is still pending. The steps below then repeat the
    // checks the user may have bypassed.
    if (!m_exit->flush())
        return;
    const int id = readingId();
    // A posted reading cannot be changed here. New readings (ID 0) skip the test.
    if (id > 0 && Mero::readingPosted(id)) {
        Dialogs::error(this, QString::fromUtf8(Mero::kPostedReading));
        return;
    }
    if (chosenMeter() <= 0) {
        m_exit->refocus(Tulaj);
        return;
    }
    if (Leolv_date->isEmpty()) {
        Dialogs::error(this, QStringLiteral("Kötelező a leolvasás dátumának megadása"));
        m_exit->refocus(Leolv_date);
        return;
    }
    // The date or the meter may have changed without the date being left for another field.
    const int meter = chosenMeter();
    const QDate day = Leolv_date->value();
    if (day != m_refreshedDay || meter != m_refreshedMeter)
        readPrevious();
    if (!dayFree())
        return;
    if ((day != m_pricedDay || meter != m_pricedMeter) && !refreshPrice())
        return;
    EgysegarChange();
    // The reading and the deadline are checked last, after the previous reading and the price are
    // brought up to date.
    if (!AllasExit() || !Rogzit_dateExit())
        return;

    Mero::AlbReading r;
    r.id = id;
    r.meterId = meter;
    r.thazId = AktThazId;
    r.allas = Allas->Value();
    r.utallas = utoraallas->Value();
    r.egysegar = Egysegar->Value();
    r.leolv = day;
    r.rogzit = Rogzit_date->value();
    int saved = 0;
    // The typed reading stays for another try.
    try {
        saved = saveChecked(m_stamp, [&] { return Mero::saveAlbReading(r); });
    } catch (const RowChangedError& e) {
        // A reading changed by someone else since Fill is reported through answerRowChanged, which
        // can reload the form through Fill(false).
        answerRowChanged(this, e, m_stamp, AllasList, QStringLiteral("ID"),
                         [this] { Fill(false); });
        return;
    } catch (const DbError& e) {
        showDbError(this, e);
        return;
    }
    // With an attached list, it is reread and moved to the saved reading's ID.
    if (AllasList) {
        tryDb(this, [&] { AllasList->refresh(); });
        AllasList->locate(QStringLiteral("ID"), saved);
    }
    m_exit->cancel();
    done(1);
}

void TFrmalmeroAllas::CancelbtnClick()
{
    m_exit->cancel();
    done(2);
}
