/*
 * Edits one unit meter in a modal dialog. fill() loads either empty values (new) or the current
 * OraList row (change). For a change, the caller may first call useRelationships, and setViewOnly
 * for a view. The owner, type and title come from lookup lists opened in the constructor. Five
 * field checks run as the user leaves each field and again on "OK". The save carries the row stamp
 * taken when the edit began, so a row changed by someone else is reported instead of being
 * overwritten. done(1) means saved and done(2) means cancelled.
 */
#include "register/frmalboralist.h"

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
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "platform/report/numberformat.h"
#include "register/meroora.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmalbOraList::TFrmalbOraList(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Mérőóra"));
    setModal(true);
    panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    dstulaj = new Dataset(this);
    dsOraTip = new Dataset(this);
    jogcimek = new Dataset(this);
    Tulaj = new DbLookupCombo(panel);
    OraTip = new DbLookupCombo(panel);
    Gysz = new QLineEdit(panel);
    Gysz->setMaxLength(20);
    MH_Kod = new QLineEdit(panel);
    MH_Kod->setMaxLength(20);
    MOraAllas = new TNumEdit(panel);
    MOraAllas->setKind(NumberFormat::Kind::Quantity);
    Datum = new DateEdit(panel);
    Elszamolas =
        new RadioGroup({QStringLiteral("&Szolgáltató"), QStringLiteral("&Társasház")}, 2, panel);
    Label7 = new QLabel(QStringLiteral("Előírás jogcíme*:"), panel);
    Jogcimid = new DbLookupCombo(panel);
    form->addRow(QStringLiteral("Tulajdonos*:"), Tulaj);
    form->addRow(QStringLiteral("Típusa (Gyártó)*:"), OraTip);
    form->addRow(QStringLiteral("Gyáriszáma*:"), Gysz);
    form->addRow(QStringLiteral("Mérőhely kód:"), MH_Kod);
    form->addRow(QStringLiteral("Induló óraállás:"), MOraAllas);
    form->addRow(QStringLiteral("Induló állás rögzítés dátuma:"), Datum);
    form->addRow(QStringLiteral("&Kinek fizeti az óra költségeit?"), Elszamolas);
    form->addRow(Label7, Jogcimid);

    auto* buttons = okCancelRow(this, OKbtn, Cancelbtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(panel);
    lay->addLayout(buttons);

    m_exit = new ExitChecks(this, Cancelbtn);
    // Each watched field runs its own check when the user leaves it: owner, type, serial, date and
    // title, in that order.
    for (int n = 1; n <= 5; ++n)
        m_exit->watch(fieldOf(n), [this, n] { return check(n); });

    connect(Elszamolas->button(0), &QAbstractButton::clicked, this,
            &TFrmalbOraList::ElszamolasClick);
    connect(Elszamolas->button(1), &QAbstractButton::clicked, this,
            &TFrmalbOraList::ElszamolasClick);
    connect(OKbtn, &QPushButton::clicked, this, &TFrmalbOraList::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmalbOraList::CancelbtnClick);
    // The owner combo's tooltip shows the full owner text of the current owner row, because a long
    // name can be cut off in the combo.
    connect(dstulaj, &Dataset::afterScroll, this,
            [this] { Tulaj->setToolTip(dstulaj->value(QStringLiteral("TULAJ")).toString()); });

    // FormCreate
    Datum->setValue(WorkDate::today());
    tryDb(this, [&] {
        Mero::openOwnersOfNew(*dstulaj, AktThazId);
        Mero::openMeterTypes(*dsOraTip);
        Mero::openTitles(*jogcimek);
    });
    // Titles are sorted by name before they are bound to the combo, so the list appears in name
    // order.
    jogcimek->setSort(QStringLiteral("JOGNEV"));
    Tulaj->setListSource(dstulaj, QStringLiteral("ID"), QStringLiteral("TULAJ"));
    OraTip->setListSource(dsOraTip, QStringLiteral("ID"), QStringLiteral("NEV"));
    Jogcimid->setListSource(jogcimek, QStringLiteral("ID"), QStringLiteral("JOGNEV"));
    // A new meter defaults to billing through the condominium (index 1), which shows the title
    // field.
    Elszamolas->setItemIndex(1);
}

QWidget* TFrmalbOraList::fieldOf(int n) const
{
    switch (n) {
    case 1:
        return Tulaj;
    case 2:
        return OraTip;
    case 3:
        return Gysz;
    case 4:
        return Datum;
    // Any number other than 1 to 4 maps to the title combo, which check(5) covers.
    default:
        return Jogcimid;
    }
}

void TFrmalbOraList::useRelationships()
{
    // The change/view owner list is keyed by ALKID, and OKbtnClick looks up the owner by the same
    // m_ownerKey. Both must change together, or the owner row would not be found.
    tryDb(this, [&] { Mero::openOwnersOfChange(*dstulaj, AktThazId); });
    m_ownerKey = QStringLiteral("ALKID");
    Tulaj->setListSource(dstulaj, m_ownerKey, QStringLiteral("TULAJ"));
}

void TFrmalbOraList::fill(bool isNew)
{
    // A new meter starts with an empty stamp. A change takes a fresh stamp from beginRowEdit.
    m_stamp = RowStamp();
    if (isNew) {
        EditMode = 1;
        Tulaj->setKeyValue({});
        OraTip->setKeyValue({});
        Jogcimid->setKeyValue({});
        Gysz->clear();
        MH_Kod->clear();
        MOraAllas->SetValue(0);
        Datum->setValue(WorkDate::today());
        Elszamolas->setItemIndex(1);
    } else {
        EditMode = 2;
        m_stamp = beginRowEdit(this, OraList, QStringLiteral("ALB_ORAK"));
        auto v = [this](const char* f) { return OraList->value(QString::fromLatin1(f)); };
        // Builds the "unit-person" key of the relationship list, for example unit 12 and person 7
        // give "12-7". This only matches after useRelationships has switched to the ALKID key.
        Tulaj->setKeyValue(v("ALB_ID").toString() + QLatin1Char('-') + v("LAKO_ID").toString());
        OraTip->setKeyValue(v("ORATIP_ID"));
        Gysz->setText(v("GYSZ").toString());
        MH_Kod->setText(v("MH_KOD").toString());
        MOraAllas->SetValue(v("ORAALLAS").toDouble());
        Datum->setValue(v("DATUM").toDate());
        // Stored billing 0 selects the provider. Any other value, NULL included, selects the
        // condominium.
        Elszamolas->setItemIndex(v("ELSZAMOLAS").toInt() == 0 ? 0 : 1);
        Jogcimid->setKeyValue(v("JOGCIMID").isNull() ? QVariant()
                                                     : QVariant(v("JOGCIMID").toInt()));
    }
    // Brings the title field's visibility in line with the billing mode just loaded.
    ElszamolasClick();
}

void TFrmalbOraList::setViewOnly()
{
    panel->setEnabled(false);
    OKbtn->hide();
    Cancelbtn->setText(QStringLiteral("Vissza"));
}

void TFrmalbOraList::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The checks run only on the first show, so the readings notice is not repeated if the dialog
    // is shown again.
    if (m_activated)
        return;
    m_activated = true;
    if (EditMode == 1) {
        if (panel->isEnabled())
            Tulaj->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The "Vissza" caption is set only by setViewOnly. A view needs no readings check, because
    // nothing can be edited.
    if (Cancelbtn->text() == QLatin1String("Vissza"))
        return;
    const int id = OraList->value(QStringLiteral("ID")).toInt();
    bool readings = false;
    tryDb(this, [&] { readings = Mero::meterHasReadings(id); });
    if (readings) {
        Dialogs::info(this, QStringLiteral("Mivel az órához már vannak rögzített tételek, így "
                                           "számos mező módosítását letiltottuk!"));
        // Once a meter has readings, its owner, type, start reading, title and billing mode are
        // locked. Only the serial, site code and date can still change.
        for (QWidget* w : QList<QWidget*>{Tulaj, OraTip, MOraAllas, Jogcimid, Elszamolas})
            w->setEnabled(false);
    }
    m_exit->refocus(Gysz);
}

void TFrmalbOraList::ElszamolasClick()
{
    const bool condominium = Elszamolas->itemIndex() == 1;
    // Provider billing has no title, so the value is cleared. OKbtnClick also saves NULL for it.
    if (!condominium)
        Jogcimid->setKeyValue({});
    Jogcimid->setVisible(condominium);
    Label7->setVisible(condominium);
    // The title stays disabled while the billing radio group is disabled, even for condominium
    // billing.
    Jogcimid->setEnabled(condominium && Elszamolas->isEnabled());
}

bool TFrmalbOraList::check(int n)
{
    if (n == 4) {
        // The date check never refuses: an empty date falls back to the condominium management's
        // start date.
        if (Datum->isEmpty())
            Datum->setValue(ThazManagement::read(AktThazId).start);
        return true;
    }
    Mero::AlbMeter m;
    m.oratipId = OraTip->hasValue() ? OraTip->keyValue().toInt() : 0;
    m.gysz = Gysz->text();
    m.elszamolas = Elszamolas->itemIndex();
    m.jogcimId = Jogcimid->keyValue();
    // The rules for checks 1, 2, 3 and 5 are in Mero::albMeterRefusal. An empty message means the
    // field passes.
    const QString message = Mero::albMeterRefusal(n, m, Tulaj->hasValue());
    if (message.isEmpty())
        return true;
    Dialogs::error(this, message);
    m_exit->refocus(fieldOf(n));
    return false;
}

void TFrmalbOraList::OKbtnClick()
{
    // flush runs any pending exit check first. All five checks then run again, because a field the
    // user never entered has not been checked.
    if (!m_exit->flush())
        return;
    for (int n = 1; n <= 5; ++n)
        if (!check(n))
            return;
    // The condominium, unit, person and cost-share values come from the chosen owner row, and the
    // fee type from the chosen meter-type row.
    const int owner = dstulaj->findRow(m_ownerKey, Tulaj->keyValue());
    const int type = dsOraTip->findRow(QStringLiteral("ID"), OraTip->keyValue());
    Mero::AlbMeter m;
    m.id = EditMode == 2 ? OraList->value(QStringLiteral("ID")).toInt() : 0;
    m.thazId = dstulaj->value(owner, QStringLiteral("THAZ_ID")).toInt();
    m.albId = dstulaj->value(owner, QStringLiteral("ID")).toInt();
    m.lakoId = dstulaj->value(owner, QStringLiteral("LAKOID"));
    m.ktghId = dstulaj->value(owner, QStringLiteral("KTGH_ID"));
    m.oratipId = OraTip->keyValue().toInt();
    m.dijtipId = dsOraTip->value(type, QStringLiteral("DIJTIP"));
    m.gysz = Gysz->text();
    m.mhKod = MH_Kod->text();
    m.oraallas = MOraAllas->Value();
    m.datum = Datum->value();
    m.elszamolas = Elszamolas->itemIndex();
    m.jogcimId = m.elszamolas == 1 ? QVariant(Jogcimid->keyValue().toInt()) : QVariant();
    // The typed meter stays for another try.
    try {
        // saveChecked compares the meter against m_stamp. A changed row raises RowChangedError,
        // and answerRowChanged can reload the form through fill(false).
        NewId = saveChecked(m_stamp, [&] { return Mero::saveAlbMeter(m); });
    } catch (const RowChangedError& e) {
        answerRowChanged(this, e, m_stamp, OraList, QStringLiteral("ID"), [this] { fill(false); });
        return;
    } catch (const DbError& e) {
        showDbError(this, e);
        return;
    }
    // OraList is null when no list was attached. Otherwise it is reread and moved to the saved
    // meter.
    if (OraList) {
        tryDb(this, [&] { OraList->refresh(); });
        OraList->locate(QStringLiteral("ID"), NewId);
    }
    m_exit->cancel();
    done(1);
}

void TFrmalbOraList::CancelbtnClick()
{
    m_exit->cancel();
    done(2);
}
