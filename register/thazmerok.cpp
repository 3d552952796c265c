/*
 * Shows the current condominium's meters in the upper grid and, in the lower grid, the readings of
 * the meter under the cursor, newest first. refill opens the meter list; that list's afterOpen and
 * afterScroll signals run loadReadings, which reopens the readings and then calls updateButtons.
 * Moving in the readings also calls updateButtons. The new, edit and delete buttons open
 * TFrmOraList or TFrmOraAllas, whose onAccept saves through Mero under a RowStamp taken before
 * editing. After a save or delete, both lists are read again and the cursor is put back on the
 * affected row.
 */
#include "register/thazmerok.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/gridcolumns.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/controls/numedit.h"
#include "core/controls/registereditor.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/thazmanagement.h"
#include "core/rowstamp.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "platform/report/numberformat.h"
#include "register/frmoralist.h"
#include "register/meroora.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Adds the button to the end of the bar's layout. With NoFocus, clicking it leaves the keyboard
// focus on the grid.
QToolButton* toolButton(QWidget* bar, const QString& text)
{
    auto* b = new QToolButton(bar);
    b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    bar->layout()->addWidget(b);
    return b;
}

// The layout must stay a QHBoxLayout, because the constructor casts it to add the stretch. Zero
// margins keep the bars flush with the grids.
QWidget* toolBar(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setLayout(new QHBoxLayout);
    w->layout()->setContentsMargins(0, 0, 0, 0);
    return w;
}

// Used after a delete, when the row with that ID may be gone. A negative result from repositionRow
// leaves the current row as the refresh left it.
void positionOn(Dataset* ds, int id)
{
    const int r = RegisterEditor::repositionRow(*ds, QStringLiteral("ID"), id);
    if (r >= 0)
        ds->setCurrentRow(r);
}

} // namespace

THazMerokPage::THazMerokPage(QWidget* parent) : QWidget(parent)
{
    auto* bar1 = toolBar(this);
    auto* bar1Nav = new NavBar(bar1);
    bar1->layout()->addWidget(bar1Nav);
    // The navigation buttons get NoFocus below, like the toolbar buttons, so navigating never
    // pulls focus off the grids.
    bar1Nav->handOut(sb_MOraList_first, sb_MOraList_prior, sb_MOraList_next, sb_MOraList_last);
    for (QToolButton* b : bar1Nav->buttons())
        b->setFocusPolicy(Qt::NoFocus);
    sb_MOraList_new = toolButton(bar1, QStringLiteral("Új"));
    sb_MOraList_edit = toolButton(bar1, QStringLiteral("Javít"));
    sb_MOraList_del = toolButton(bar1, QStringLiteral("Töröl"));
    // The stretch pushes new, edit and delete to the left. On the second bar, the back button is
    // added after the stretch, so it sits at the right end.
    static_cast<QHBoxLayout*>(bar1->layout())->addStretch(1);
    auto* bar2 = toolBar(this);
    auto* bar2Nav = new NavBar(bar2);
    bar2->layout()->addWidget(bar2Nav);
    bar2Nav->handOut(sb_MOraAllas_first, sb_MOraAllas_prior, sb_MOraAllas_next, sb_MOraAllas_last);
    for (QToolButton* b : bar2Nav->buttons())
        b->setFocusPolicy(Qt::NoFocus);
    sb_MOraAllas_new = toolButton(bar2, QStringLiteral("Új"));
    sb_MOraAllas_edit = toolButton(bar2, QStringLiteral("Javít"));
    sb_MOraAllas_del = toolButton(bar2, QStringLiteral("Töröl"));
    static_cast<QHBoxLayout*>(bar2->layout())->addStretch(1);
    sb_MOraAllas_back = toolButton(bar2, QStringLiteral("Vissza"));

    TblMOraList = new Dataset(this);
    TblMOraList->setKeyField(QStringLiteral("ID"));
    TblMOraAllas = new Dataset(this);
    TblMOraAllas->setKeyField(QStringLiteral("ID"));
    Mero::addReadingFields(*TblMOraAllas);
    GridMOraList = new TMTDBGrid(this);
    GridMOraAllas = new TMTDBGrid(this);
    // Both grids are read-only and select whole rows, so changes are made only through the
    // dialogs.
    for (TMTDBGrid* g : {GridMOraList, GridMOraAllas}) {
        g->setReadOnly(true);
        g->setRowSelect(true);
    }
    GridMOraList->setDataset(TblMOraList);
    GridMOraAllas->setDataset(TblMOraAllas);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(bar1);
    // Both grids have stretch factor 1, so they share the spare height equally between the
    // toolbars.
    lay->addWidget(GridMOraList, 1);
    lay->addWidget(bar2);
    lay->addWidget(GridMOraAllas, 1);

    bar1Nav->setDataset(TblMOraList);
    bar2Nav->setDataset(TblMOraAllas);
    connect(sb_MOraList_new, &QToolButton::clicked, this, &THazMerokPage::sb_MOraList_newClick);
    connect(sb_MOraList_edit, &QToolButton::clicked, this, &THazMerokPage::sb_MOraList_editClick);
    connect(sb_MOraList_del, &QToolButton::clicked, this, &THazMerokPage::sb_MOraList_delClick);
    connect(sb_MOraAllas_new, &QToolButton::clicked, this, &THazMerokPage::sb_MOraAllas_newClick);
    connect(sb_MOraAllas_edit, &QToolButton::clicked, this, &THazMerokPage::sb_MOraAllas_editClick);
    connect(sb_MOraAllas_del, &QToolButton::clicked, this, &THazMerokPage::sb_MOraAllas_delClick);
    connect(sb_MOraAllas_back, &QToolButton::clicked, this, &THazMerokPage::backRequested);
    // The readings are reloaded when the meter cursor moves and also when the list is opened or
    // refreshed, so the lower grid matches the first meter too.
    connect(TblMOraList, &Dataset::afterScroll, this, &THazMerokPage::loadReadings);
    connect(TblMOraList, &Dataset::afterOpen, this, &THazMerokPage::loadReadings);
    // Scrolling the readings only needs the button states recomputed, not a reload.
    connect(TblMOraAllas, &Dataset::afterScroll, this, &THazMerokPage::updateButtons);
    // Grid insert, edit and delete requests are routed to the matching toolbar button, so they
    // reach the same handlers as a click.
    connect(GridMOraList, &TMTDBGrid::editRequested, this,
            [this] { RegisterEditor::press(sb_MOraList_edit); });
    connect(GridMOraList, &TMTDBGrid::insertRequested, this,
            [this] { RegisterEditor::press(sb_MOraList_new); });
    connect(GridMOraList, &TMTDBGrid::deleteRequested, this,
            [this] { RegisterEditor::press(sb_MOraList_del); });
    connect(GridMOraAllas, &TMTDBGrid::editRequested, this,
            [this] { RegisterEditor::press(sb_MOraAllas_edit); });
    connect(GridMOraAllas, &TMTDBGrid::insertRequested, this,
            [this] { RegisterEditor::press(sb_MOraAllas_new); });
    connect(GridMOraAllas, &TMTDBGrid::deleteRequested, this,
            [this] { RegisterEditor::press(sb_MOraAllas_del); });
}

// The subquery filters readings by THAZID as well, so both placeholders take AktThazId: the first
// goes to the grouped readings, the second to the meters. Opening the list fires afterOpen, which
// loads the readings of the first meter.
void THazMerokPage::refill()
{
    // The last reading's date is the newest reading's, the start date before the first one.
    TblMOraList->setSql(
        QStringLiteral("Select v.*, Coalesce(m.UTOLSO, v.DATUM) UTOLSO_DATUM "
                       "From THAZ_ORAK_VIEW v left join (select THAZORAK_ID, "
                       "max(LEOLV_DATE) UTOLSO from THAZ_ORAK_ALLAS where THAZID = ? "
                       "group by THAZORAK_ID) m on m.THAZORAK_ID = v.ID Where v.THAZ_ID = ?"),
        {AktThazId, AktThazId});
    // tryDb reports a failing open to the page instead of throwing. The column set below is
    // applied whether or not the open succeeded.
    tryDb(this, [&] { TblMOraList->open(); });
    showColumns(GridMOraList, TblMOraList,
                {{QStringLiteral("NEV"), QStringLiteral("Mérőóra típusa")},
                 {QStringLiteral("GYSZ"), QStringLiteral("Gyáriszám")},
                 {QStringLiteral("ORAALLAS"), QStringLiteral("Induló óraállás")},
                 {QStringLiteral("UNIT"), QStringLiteral("Egység")},
                 {QStringLiteral("UTOLSO_DATUM"), QStringLiteral("Utolsó leolvasás dátuma")}});
}

// With no meter there is nothing to show below, so the readings are closed. updateButtons then
// disables every reading button and the meter edit and delete buttons.
void THazMerokPage::loadReadings()
{
    if (TblMOraList->isEmpty()) {
        TblMOraAllas->close();
        updateButtons();
        return;
    }
    // Sorting by date descending, then by ID descending, puts the newest reading at row 0. For two
    // readings on the same day, the later-saved one comes first. The edit and delete code allows
    // changes only on row 0.
    TblMOraAllas->setSql(QStringLiteral("Select * From THAZ_ORAK_ALLAS Where THAZORAK_ID = ? "
                                        "order by LEOLV_DATE desc, ID desc"),
                         {TblMOraList->value(QStringLiteral("ID")).toInt()});
    tryDb(this, [&] { TblMOraAllas->open(); });
    showColumns(GridMOraAllas, TblMOraAllas,
                {{QStringLiteral("ALLAS"), QStringLiteral("Óraállás")},
                 {QStringLiteral("UTALLAS"), QStringLiteral("Előző leolvasás")},
                 {QStringLiteral("KULONBOZET"), QStringLiteral("Különbözet")},
                 {QStringLiteral("EGYSEGAR"), QStringLiteral("Egységár")},
                 {QStringLiteral("ERTEK"), QStringLiteral("Érték")},
                 {QStringLiteral("LEOLV_DATE"), QStringLiteral("Leolvasás dátuma")}});
    // The quantity mask is used for the meter values, and the amount mask for the unit price and
    // the value. The masks are set again after each open of the readings.
    for (const char* f : {"ALLAS", "UTALLAS", "KULONBOZET"})
        TblMOraAllas->setDisplayFormat(QString::fromLatin1(f),
                                       NumberFormat::mask(NumberFormat::Kind::Quantity));
    for (const char* f : {"EGYSEGAR", "ERTEK"})
        TblMOraAllas->setDisplayFormat(QString::fromLatin1(f),
                                       NumberFormat::mask(NumberFormat::Kind::Amount));
    updateButtons();
}

// Every button stays disabled once the management of AktThazId has ended. Reading edit and delete
// also need a meter. For example, with an ongoing management, one meter and no readings, all
// buttons except reading edit and delete are enabled.
void THazMerokPage::updateButtons()
{
    const bool managed = !ThazManagement::isEnded(AktThazId);
    const bool meters = TblMOraList->isOpen() && !TblMOraList->isEmpty();
    const bool readings = meters && TblMOraAllas->isOpen() && !TblMOraAllas->isEmpty();
    sb_MOraList_new->setEnabled(managed);
    sb_MOraList_edit->setEnabled(managed && meters);
    sb_MOraList_del->setEnabled(managed && meters);
    sb_MOraAllas_new->setEnabled(managed && meters);
    sb_MOraAllas_edit->setEnabled(managed && readings);
    sb_MOraAllas_del->setEnabled(managed && readings);
}

// fill copies the current meter row into the dialog. It is also passed to answerRowChanged, so the
// dialog can be refilled when the row was changed elsewhere. A KTGH_ID of 0 or below is shown as
// no cost-centre choice. A new meter gets the condominium's ID and the management start as its
// date instead.
void THazMerokPage::meterDialog(bool isNew)
{
    TFrmOraList d(this);
    d.setWindowTitle(isNew ? QStringLiteral("Új mérőóra rögzítése")
                           : QStringLiteral("Mérőóra módosítása"));
    const auto fill = [this, &d] {
        auto v = [this](const char* f) { return TblMOraList->value(QString::fromLatin1(f)); };
        d.ThazId = v("THAZ_ID").toInt();
        d.OraTip->setKeyValue(v("ORATIP_ID"));
        d.Gysz->setText(v("GYSZ").toString());
        d.MH_Kod->setText(v("MH_KOD").toString());
        d.MOraAllas->SetValue(v("ORAALLAS").toDouble());
        d.Datum->setValue(v("DATUM").toDate());
        d.MOra_KTGH->setKeyValue(v("KTGH_ID").toInt() > 0 ? v("KTGH_ID") : QVariant());
    };
    RowStamp stamp;
    if (isNew) {
        d.ThazId = AktThazId;
        d.Datum->setValue(ThazManagement::read(AktThazId).start);
    } else {
        // The stamp is taken before the dialog is filled, so saveChecked can detect a change made
        // by someone else while the dialog is open. A new meter keeps a default stamp.
        stamp = beginRowEdit(this, TblMOraList, QStringLiteral("THAZ_ORAK"));
        fill();
    }
    // For a new meter this ID is only a starting value: m.id is forced to 0 so the save inserts,
    // and id is overwritten by the saved ID before it is used.
    const int before = TblMOraList->value(QStringLiteral("ID")).toInt();
    int id = before;
    d.onAccept = [&](TFrmOraList& dd) {
        Mero::THazMeter m;
        m.id = isNew ? 0 : before;
        m.thazId = AktThazId;
        m.oratipId = dd.OraTip->keyValue().toInt();
        m.dijtipId = dd.chosenFeeType();
        m.gysz = dd.Gysz->text();
        m.mhKod = dd.MH_Kod->text();
        m.oraallas = dd.MOraAllas->Value();
        // With no cost centre chosen, 0 is stored. This matches fill, which treats 0 or less as
        // empty.
        m.ktghId = dd.MOra_KTGH->hasValue() ? dd.MOra_KTGH->keyValue().toInt() : 0;
        m.datum = dd.Datum->value();
        try {
            // If the row changed since beginRowEdit, the dialog is refilled from the refreshed
            // row. Returning false keeps the dialog open, so the user can retry. A database error
            // also keeps the dialog open after logging and a message.
            id = saveChecked(stamp, [&] { return Mero::saveTHazMeter(m); });
        } catch (const RowChangedError& e) {
            answerRowChanged(&dd, e, stamp, TblMOraList, QStringLiteral("ID"), fill);
            return false;
        } catch (const DbError& e) {
            logDbError(e, &dd, "THazMerokPage::meterDialog");
            Dialogs::error(&dd, isNew ? QStringLiteral("A felvitel közben hiba történt.")
                                      : QStringLiteral("A módosítás közben hiba történt."));
            return false;
        }
        return true;
    };
    d.exec();
    if (!d.Accepted)
        return;
    // After the refresh the cursor goes to the saved meter, and its readings are loaded
    // explicitly.
    tryDb(this, [&] { TblMOraList->refresh(); });
    TblMOraList->locate(QStringLiteral("ID"), id);
    loadReadings();
}

// The click handlers check the button state themselves, because they are public slots and are also
// reached through grid requests.
void THazMerokPage::sb_MOraList_newClick()
{
    if (sb_MOraList_new->isEnabled())
        meterDialog(true);
}

void THazMerokPage::sb_MOraList_editClick()
{
    if (sb_MOraList_edit->isEnabled())
        meterDialog(false);
}

// The ID is read before the refresh, because the deleted row will be gone afterwards. positionOn
// then picks a row near it.
void THazMerokPage::sb_MOraList_delClick()
{
    if (!sb_MOraList_del->isEnabled() || TblMOraList->isEmpty())
        return;
    if (!Dialogs::yesNo(this, QStringLiteral("Biztosan törölni akarja a kijelölt Mérőórát?")))
        return;
    const int id = TblMOraList->value(QStringLiteral("ID")).toInt();
    tryDb(this, [&] {
        Mero::removeTHazMeter(id);
        TblMOraList->refresh();
    });
    positionOn(TblMOraList, id);
    loadReadings();
}

// Only row 0, the newest reading under loadReadings' ordering, may be edited.
void THazMerokPage::readingDialog(bool isNew)
{
    if (!isNew && TblMOraAllas->currentRow() != 0) {
        Dialogs::error(this, QStringLiteral("Csak Az utolsó óraállás módosítható"));
        return;
    }
    // start is the meter's initial value, used as the previous value for a new reading.
    // ownPrevious is the edited reading's own stored UTALLAS. Each is the fallback for its case
    // when the previous reading cannot be looked up.
    const int meter = TblMOraList->value(QStringLiteral("ID")).toInt();
    const double start = TblMOraList->value(QStringLiteral("ORAALLAS")).toDouble();
    TFrmOraAllas d(this);
    d.DijTipKod = TblMOraList->value(QStringLiteral("DIJTIP_ID")).toInt();
    double ownPrevious = 0;
    const auto fill = [this, &d] {
        d.Allas->SetValue(TblMOraAllas->value(QStringLiteral("ALLAS")).toDouble());
        d.Egysegar->SetValue(TblMOraAllas->value(QStringLiteral("EGYSEGAR")).toDouble());
        d.Leolv_date->setValue(TblMOraAllas->value(QStringLiteral("LEOLV_DATE")).toDate());
        d.Rogzit_date->setValue(TblMOraAllas->value(QStringLiteral("ROGZIT_DATE")).toDate());
        d.DijId = TblMOraAllas->value(QStringLiteral("DIJID")).toInt();
    };
    RowStamp stamp;
    if (isNew) {
        d.setWindowTitle(QStringLiteral("Új óraállás rögzítése"));
        d.Leolv_date->setValue(WorkDate::today());
        d.Rogzit_date->setValue(WorkDate::today());
        d.DijId = 0;
    } else {
        d.setWindowTitle(QStringLiteral("Óraállás módosítása"));
        stamp = beginRowEdit(this, TblMOraAllas, QStringLiteral("THAZ_ORAK_ALLAS"));
        ownPrevious = TblMOraAllas->value(QStringLiteral("UTALLAS")).toDouble();
        fill();
    }
    // A new reading follows the latest reading dated on or before its day, a changed one the
    // latest strictly before it.
    d.previousFor = [meter, isNew, start, ownPrevious](const QDate& day) {
        // A database error is logged without a parent, and the fallback value is returned. This
        // lets the dialog still open and recalculate when the lookup fails.
        try {
            return Mero::previousTHazReading(meter, day, !isNew, isNew ? start : ownPrevious);
        } catch (const DbError& e) {
            logDbError(e, nullptr, "THazMerokPage::readingDialog");
            return isNew ? start : ownPrevious;
        }
    };
    // The previous value and the price for the reading date are set before AllasChange, so the
    // dialog's recalculation starts from them.
    d.utoraallas->SetValue(d.previousFor(d.Leolv_date->value()));
    d.setPricedFor(d.Leolv_date->value());
    d.AllasChange();
    // readingId 0 makes the save insert a new reading. Otherwise it updates the edited one.
    const int readingId = isNew ? 0 : TblMOraAllas->value(QStringLiteral("ID")).toInt();
    int id = 0;
    d.onAccept = [&](TFrmOraAllas& dd) {
        Mero::THazReading r;
        r.id = readingId;
        r.thazId = AktThazId;
        r.dijId = dd.DijId;
        r.meterId = meter;
        r.allas = dd.Allas->Value();
        r.utallas = dd.utoraallas->Value();
        r.egysegar = dd.Egysegar->Value();
        r.leolv = dd.Leolv_date->value();
        r.rogzit = dd.Rogzit_date->value();
        try {
            // Same row-change handling as in meterDialog. Here a database error is shown in the
            // dialog, which stays open.
            id = saveChecked(stamp, [&] { return Mero::saveTHazReading(r); });
        } catch (const RowChangedError& e) {
            answerRowChanged(&dd, e, stamp, TblMOraAllas, QStringLiteral("ID"), fill);
            return false;
        } catch (const DbError& e) {
            showDbError(&dd, e);
            return false;
        }
        return true;
    };
    d.exec();
    if (!d.Accepted)
        return;
    // The meter list is refreshed because a new or changed reading can move its last-reading date.
    // The meter is then located again, its readings reloaded, and the cursor put on the saved
    // reading.
    tryDb(this, [&] { TblMOraList->refresh(); });
    TblMOraList->locate(QStringLiteral("ID"), meter);
    loadReadings();
    TblMOraAllas->locate(QStringLiteral("ID"), id);
}

void THazMerokPage::sb_MOraAllas_newClick()
{
    if (sb_MOraAllas_new->isEnabled())
        readingDialog(true);
}

void THazMerokPage::sb_MOraAllas_editClick()
{
    if (sb_MOraAllas_edit->isEnabled())
        readingDialog(false);
}

void THazMerokPage::sb_MOraAllas_delClick()
{
    if (!sb_MOraAllas_del->isEnabled() || TblMOraAllas->isEmpty())
        return;
    // Only the newest reading, at row 0, may be deleted.
    if (TblMOraAllas->currentRow() != 0) {
        Dialogs::error(this, QStringLiteral("Csak Az utolsó óraállás törölhető"));
        return;
    }
    if (!Dialogs::askDelete(this))
        return;
    // Both IDs are read before the refresh changes the current rows.
    const int id = TblMOraAllas->value(QStringLiteral("ID")).toInt();
    const int meter = TblMOraList->value(QStringLiteral("ID")).toInt();
    tryDb(this, [&] {
        Mero::removeTHazReading(id);
        // The meter's last reading date goes back with the reading.
        TblMOraList->refresh();
    });
    // The meter is located again and its readings reloaded. The cursor then goes near the deleted
    // reading, and the buttons are recomputed for the shortened list.
    TblMOraList->locate(QStringLiteral("ID"), meter);
    loadReadings();
    positionOn(TblMOraAllas, id);
    updateButtons();
}
