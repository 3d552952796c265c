/*
 * Shows the meters of the current condominium's units in an upper grid, filtered by status, and
 * the readings of the current meter in a lower grid. Scrolling or reopening the meter list reloads
 * the readings, works out whether the meter is open, relabels the close button and recomputes
 * which buttons are enabled. Nearly every action ends in FormActivate, which runs that chain again
 * and forgets the remembered reading date and meter. Meters and readings are added, edited and
 * viewed in modal dialogs that are handed the datasets, and afterwards the lists are moved back to
 * the affected row. Keys in the grids press the matching buttons, and the focused grid is tinted.
 */
#include "register/frmalbmerok.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/gridcolumns.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/controls/radiogroup.h"
#include "core/controls/registereditor.h"
#include "core/controls/rowstyle.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/utils.h"
#include "platform/report/numberformat.h"
#include "register/frmalbmerokonyv.h"
#include "register/frmalboralist.h"
#include "register/frmalmeroallas.h"
#include "register/meroora.h"
#include "register/rptvizelszamolas.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Appends the button to the bar's existing layout; NoFocus keeps keyboard focus in the grids,
// whose keys drive the buttons.
QToolButton* toolButton(QWidget* bar, const QString& text)
{
    auto* b = new QToolButton(bar);
    b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    bar->layout()->addWidget(b);
    return b;
}

} // namespace

TFrmAlbmerok::TFrmAlbmerok(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Albetét mérőórák"));
    setModal(true);

    auto* filterBox = new QGroupBox(QStringLiteral("Megjelenítés státusz szerint:"), this);
    // Index 0 "Aktív", 1 "Lezárt" and 2 "Mind" is passed to meterListSql in openList, and it
    // starts on "Aktív".
    RadioGroupFilter = new RadioGroup(
        {QStringLiteral("Aktív"), QStringLiteral("Lezárt"), QStringLiteral("Mind")}, 3, filterBox);
    RadioGroupFilter->setItemIndex(0);
    (new QVBoxLayout(filterBox))->addWidget(RadioGroupFilter);

    auto* toolBar2 = new QWidget(this);
    toolBar2->setLayout(new QHBoxLayout);
    toolBar2->layout()->setContentsMargins(0, 0, 0, 0);
    auto* nav = new NavBar(toolBar2);
    toolBar2->layout()->addWidget(nav);
    nav->handOut(first, prior, next, last);
    for (QToolButton* b : nav->buttons())
        b->setFocusPolicy(Qt::NoFocus);
    Mnew = toolButton(toolBar2, QStringLiteral("Új"));
    Medit = toolButton(toolBar2, QStringLiteral("Javít"));
    Mview = toolButton(toolBar2, QStringLiteral("Megtekint"));
    Mdel = toolButton(toolBar2, QStringLiteral("Töröl"));
    knyv = toolButton(toolBar2, QStringLiteral("Könyvelés"));
    Mprint = toolButton(toolBar2, QStringLiteral("Elszámolás mindenkinek"));
    bbtnLezar = toolButton(toolBar2, QStringLiteral("Lezár"));
    static_cast<QHBoxLayout*>(toolBar2->layout())->addStretch(1);
    Mback = toolButton(toolBar2, QStringLiteral("Vissza"));

    TblMOraList = new Dataset(this);
    TblMOraList->setKeyField(QStringLiteral("ID"));
    // ACTIVE is true only when AKTIV is exactly 1; 0 or null both give false.
    TblMOraList->addCalcField(QStringLiteral("ACTIVE"), [](const Dataset& d, int r) {
        return QVariant(d.value(r, QStringLiteral("AKTIV")).toInt() == 1);
    });
    TblMOraList->setFieldType(QStringLiteral("ACTIVE"), Dataset::FieldType::Boolean);
    GridMOraList = new TMTDBGrid(this);
    GridMOraList->setReadOnly(true);
    GridMOraList->setRowSelect(true);
    GridMOraList->setMTOptions(mtCheck | mtMemo | mtSort | mtFind | mtFilter);
    GridMOraList->setDataset(TblMOraList);
    // An ended relationship in the owner's column, a closed meter in the type's column.
    auto struck = [this](const char* field, bool endedWhenZero) {
        // A default Style leaves a cell as it is. A row is struck and coloured only when the field
        // is 0 and not null; AKTIV 0 is struck, while a null AKTIV, which also reads 0 through
        // toInt, stays plain.
        return new RowStyleDelegate(GridMOraList, [this, field, endedWhenZero](int r) {
            RowStyleDelegate::Style s;
            if (endedWhenZero && TblMOraList->value(r, QString::fromLatin1(field)).toInt() == 0 &&
                !TblMOraList->value(r, QString::fromLatin1(field)).isNull()) {
                s.strikeOut = true;
                s.background = RowStyleDelegate::endedColour();
            }
            return s;
        });
    };
    // Columns 0 and 4 are the places of NEV and ORANEV in the list that openList gives
    // showColumns.
    GridMOraList->setItemDelegateForColumn(0, struck("AKTIV", true));
    GridMOraList->setItemDelegateForColumn(4, struck("ORAAKTIV", true));

    auto* panel1 = new QWidget(this);
    panel1->setLayout(new QHBoxLayout);
    panel1->layout()->setContentsMargins(0, 0, 0, 0);
    Dnew = toolButton(panel1, QStringLiteral("Új"));
    Dedit = toolButton(panel1, QStringLiteral("Javít"));
    Dview = toolButton(panel1, QStringLiteral("Megtekint"));
    Ddel = toolButton(panel1, QStringLiteral("Töröl"));
    Dprint = toolButton(panel1, QStringLiteral("Elszámolás"));
    panel1->layout()->addWidget(new QLabel(QStringLiteral("Keresés"), panel1));
    kereses = new QLineEdit(panel1);
    // The box is not typed into; grid keystrokes go to GridIncrementalSearch2 together with it,
    // and clicks on the grid or its titles empty it.
    kereses->setEnabled(false);
    panel1->layout()->addWidget(kereses);

    TblMOraAllas = new Dataset(this);
    TblMOraAllas->setKeyField(QStringLiteral("ID"));
    Mero::addReadingFields(*TblMOraAllas);
    GridMOraAllas = new TMTDBGrid(this);
    GridMOraAllas->setReadOnly(true);
    GridMOraAllas->setRowSelect(true);
    GridMOraAllas->setDataset(TblMOraAllas);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(filterBox);
    lay->addWidget(toolBar2);
    lay->addWidget(GridMOraList, 3);
    lay->addWidget(panel1);
    lay->addWidget(GridMOraAllas, 2);
    resize(900, 620);

    nav->setDataset(TblMOraList);
    connect(Mnew, &QToolButton::clicked, this, &TFrmAlbmerok::MnewClick);
    connect(Medit, &QToolButton::clicked, this, &TFrmAlbmerok::MeditClick);
    connect(Mview, &QToolButton::clicked, this, &TFrmAlbmerok::MviewClick);
    connect(Mdel, &QToolButton::clicked, this, &TFrmAlbmerok::MdelClick);
    connect(knyv, &QToolButton::clicked, this, &TFrmAlbmerok::knyvClick);
    connect(Mprint, &QToolButton::clicked, this, &TFrmAlbmerok::MprintClick);
    connect(bbtnLezar, &QToolButton::clicked, this, &TFrmAlbmerok::bbtnLezarClick);
    // "Vissza" ends the dialog as accepted.
    connect(Mback, &QToolButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(Dnew, &QToolButton::clicked, this, &TFrmAlbmerok::DnewClick);
    connect(Dedit, &QToolButton::clicked, this, &TFrmAlbmerok::DeditClick);
    connect(Dview, &QToolButton::clicked, this, &TFrmAlbmerok::DviewClick);
    connect(Ddel, &QToolButton::clicked, this, &TFrmAlbmerok::DdelClick);
    connect(Dprint, &QToolButton::clicked, this, &TFrmAlbmerok::DprintClick);
    for (int i = 0; i < RadioGroupFilter->count(); ++i)
        connect(RadioGroupFilter->button(i), &QAbstractButton::clicked, this,
                &TFrmAlbmerok::RadioGroupFilterClick);
    connect(TblMOraList, &Dataset::afterScroll, this, &TFrmAlbmerok::TblMOraListAfterScroll);
    // Reacting to afterOpen as well means a new status filter reloads the readings even when the
    // row does not scroll.
    connect(TblMOraList, &Dataset::afterOpen, this, &TFrmAlbmerok::TblMOraListAfterScroll);
    // Moving within the readings only changes which buttons apply.
    connect(TblMOraAllas, &Dataset::afterScroll, this, &TFrmAlbmerok::updateButtons);
    // The list keys press their buttons, each only while it is enabled.
    connect(GridMOraList, &TMTDBGrid::editRequested, this, [this] {
        kereses->clear();
        RegisterEditor::press(Medit);
    });
    connect(GridMOraList, &TMTDBGrid::insertRequested, this,
            [this] { RegisterEditor::press(Mnew); });
    connect(GridMOraList, &TMTDBGrid::deleteRequested, this,
            [this] { RegisterEditor::press(Mdel); });
    connect(GridMOraList, &TMTDBGrid::closeRequested, this,
            [this] { RegisterEditor::press(Mback); });
    connect(GridMOraList, &TMTDBGrid::searchKeyPressed, this,
            [this](QChar c) { GridIncrementalSearch2(GridMOraList, c, kereses); });
    connect(GridMOraList, &TMTDBGrid::titleClicked, this, [this] { kereses->clear(); });
    connect(GridMOraList, &QAbstractItemView::clicked, this, [this] { kereses->clear(); });
    connect(GridMOraAllas, &TMTDBGrid::editRequested, this,
            [this] { RegisterEditor::press(Dedit); });
    connect(GridMOraAllas, &TMTDBGrid::insertRequested, this,
            [this] { RegisterEditor::press(Dnew); });
    connect(GridMOraAllas, &TMTDBGrid::deleteRequested, this,
            [this] { RegisterEditor::press(Ddel); });
    connect(GridMOraAllas, &TMTDBGrid::closeRequested, this,
            [this] { GridMOraList->setFocus(Qt::OtherFocusReason); });
    GridMOraList->installEventFilter(this);
    GridMOraAllas->installEventFilter(this);

    // FormCreate
    knyv->setVisible(AktFkvTipus != 0);
    // The list opens here, and its afterOpen signal loads the first meter's readings.
    openList();
}

void TFrmAlbmerok::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

bool TFrmAlbmerok::eventFilter(QObject* o, QEvent* e)
{
    // The focused grid on the info background, the other on the window colour.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        // Only the two grids install this filter, so the object is always a widget.
        auto* grid = static_cast<QWidget*>(o);
        QPalette p = grid->palette();
        // Gaining focus sets the grid's base to the tooltip background, losing it sets it back to
        // the application's base colour.
        p.setColor(QPalette::Base, e->type() == QEvent::FocusIn
                                       ? QApplication::palette().color(QPalette::ToolTipBase)
                                       : QApplication::palette().color(QPalette::Base));
        grid->setPalette(p);
    }
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Space) {
            // Space opens the view dialog of whichever grid has focus.
            RegisterEditor::press(o == GridMOraList ? Mview : Dview);
            return true;
        }
        if (key == Qt::Key_Tab) {
            // From the meters to their readings, from there round by the status filter.
            if (o == GridMOraList)
                GridMOraAllas->setFocus(Qt::TabFocusReason);
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmAlbmerok::openList()
{
    // qMax turns an index of -1, with no radio checked, into 0, the active meters.
    TblMOraList->setSql(Mero::meterListSql(AktThazId, qMax(0, RadioGroupFilter->itemIndex())));
    tryDb(this, [&] { TblMOraList->open(); });
    showColumns(GridMOraList, TblMOraList,
                {{QStringLiteral("NEV"), QStringLiteral("Tulajdonos")},
                 {QStringLiteral("ALBSZAM"), QStringLiteral("ASZ")},
                 {QStringLiteral("GYSZ"), QStringLiteral("Gyáriszám")},
                 {QStringLiteral("CIM"), QStringLiteral("Cím")},
                 {QStringLiteral("ORANEV"), QStringLiteral("Óra típusa")},
                 {QStringLiteral("ORAALLAS"), QStringLiteral("Induló óraállás")},
                 {QStringLiteral("UNIT"), QStringLiteral("Egység")},
                 {QStringLiteral("ACTIVE"), QStringLiteral("Aktív")}});
    TblMOraList->setDisplayFormat(QStringLiteral("ORAALLAS"),
                                  NumberFormat::mask(NumberFormat::Kind::Quantity));
}

void TFrmAlbmerok::FormActivate()
{
    TblMOraListAfterScroll();
    m_rememberedDate = QDate();
    m_rememberedMeter = 0;
    updateButtons();
}

void TFrmAlbmerok::loadReadings()
{
    // With no meters the readings are closed, which updateButtons reads as no readings.
    if (TblMOraList->isEmpty()) {
        TblMOraAllas->close();
        return;
    }
    // The reading query takes the meter's id together with its ALB_ID and LAKO_ID values as they
    // are.
    TblMOraAllas->setSql(Mero::readingListSql(TblMOraList->value(QStringLiteral("ID")).toInt(),
                                              TblMOraList->value(QStringLiteral("ALB_ID")),
                                              TblMOraList->value(QStringLiteral("LAKO_ID"))));
    tryDb(this, [&] { TblMOraAllas->open(); });
    showColumns(GridMOraAllas, TblMOraAllas,
                {{QStringLiteral("UTALLAS"), QStringLiteral("Előző leolvasás")},
                 {QStringLiteral("ALLAS"), QStringLiteral("Óraállás")},
                 {QStringLiteral("KULONBOZET"), QStringLiteral("Különbözet")},
                 {QStringLiteral("EGYSEGAR"), QStringLiteral("Egységár")},
                 {QStringLiteral("ERTEK"), QStringLiteral("Érték")},
                 {QStringLiteral("LEOLV_DATE"), QStringLiteral("Leolvasás dátuma")}});
    for (const char* f : {"UTALLAS", "ALLAS", "KULONBOZET"})
        TblMOraAllas->setDisplayFormat(QString::fromLatin1(f),
                                       NumberFormat::mask(NumberFormat::Kind::Quantity));
    for (const char* f : {"EGYSEGAR", "ERTEK"})
        TblMOraAllas->setDisplayFormat(QString::fromLatin1(f),
                                       NumberFormat::forintMask(NumberFormat::Kind::Amount));
}

void TFrmAlbmerok::TblMOraListAfterScroll()
{
    loadReadings();
    // A meter counts as open only when ORAAKTIV is exactly 1.
    m_meterOpen =
        !TblMOraList->isEmpty() && TblMOraList->value(QStringLiteral("ORAAKTIV")).toInt() == 1;
    // The button reads "Lezár" for an open meter or an empty list and "Felnyit" for a closed
    // meter.
    bbtnLezar->setText(m_meterOpen || TblMOraList->isEmpty() ? QStringLiteral("Lezár")
                                                             : QStringLiteral("Felnyit"));
    updateButtons();
}

void TFrmAlbmerok::updateButtons()
{
    const bool meters = !TblMOraList->isEmpty();
    const bool readings = TblMOraAllas->isOpen() && !TblMOraAllas->isEmpty();
    // When management of the condominium has ended, only the view buttons can be enabled.
    const bool managed = !ThazManagement::isEnded(AktThazId);
    Mnew->setEnabled(managed);
    knyv->setEnabled(managed);
    // Edit needs management, a meter and an open meter, and delete and new reading follow it. For
    // a closed meter under management, new meter and view stay on while edit, delete and new
    // reading go off.
    Medit->setEnabled(managed && meters && m_meterOpen);
    Mdel->setEnabled(Medit->isEnabled());
    Dnew->setEnabled(Medit->isEnabled());
    Mview->setEnabled(meters);
    Dedit->setEnabled(managed && readings && m_meterOpen);
    Ddel->setEnabled(Dedit->isEnabled());
    Dview->setEnabled(readings);
}

void TFrmAlbmerok::RadioGroupFilterClick()
{
    openList();
    // Focus goes back to the meter list after it is reopened.
    GridMOraList->setFocus(Qt::OtherFocusReason);
}

void TFrmAlbmerok::positionOnId(int id)
{
    // The first row, in list order, whose id is not below the given one.
    const int r = RegisterEditor::repositionRow(*TblMOraList, QStringLiteral("ID"), id);
    // A negative row means no row qualifies, and the list stays where it is.
    if (r >= 0)
        TblMOraList->setCurrentRow(r);
}

// Mode 1 adds a meter, 2 edits and 3 views the current one.
void TFrmAlbmerok::meterDialog(int mode)
{
    TFrmalbOraList d(this);
    d.OraList = TblMOraList;
    if (mode == 1) {
        d.setWindowTitle(QStringLiteral("Új mérőóra rögzítése"));
        d.fill(true);
        // A new meter starts on the date given to the previous new meter in this window.
        if (m_rememberedDate.isValid())
            d.Datum->setValue(m_rememberedDate);
    } else {
        d.setWindowTitle(mode == 2 ? QStringLiteral("Mérőóra módosítása")
                                   : QStringLiteral("Mérőóra megtekintése"));
        // Edit and view load the current meter's relationships before filling the fields.
        d.useRelationships();
        d.fill(false);
        if (mode == 3)
            d.setViewOnly();
    }
    d.exec();
    // The window is active again before the dialog's results are read.
    FormActivate();
    // FormActivate clears the remembered date, so it is stored only after that call.
    if (mode == 1)
        m_rememberedDate = d.Datum->value();
    const int id = d.NewId;
    GridMOraList->setFocus(Qt::OtherFocusReason);
    if (mode == 3)
        return;
    if (mode == 1) {
        // Only a new meter refreshes the list here.
        tryDb(this, [&] { TblMOraList->refresh(); });
    }
    // The dialog's NewId, when above 0, selects that meter.
    if (id > 0)
        positionOnId(id);
    updateButtons();
}

void TFrmAlbmerok::MnewClick()
{
    if (Mnew->isEnabled())
        meterDialog(1);
}

void TFrmAlbmerok::MeditClick()
{
    if (Medit->isEnabled())
        meterDialog(2);
}

void TFrmAlbmerok::MviewClick()
{
    if (Mview->isEnabled())
        meterDialog(3);
}

void TFrmAlbmerok::MdelClick()
{
    if (!Mdel->isEnabled() || TblMOraList->isEmpty())
        return;
    const int id = TblMOraList->value(QStringLiteral("ID")).toInt();
    try {
        // A meter with readings is not deleted; its readings have to be deleted first.
        if (Mero::meterHasReadings(id)) {
            Dialogs::error(this, QStringLiteral("Előbb a forgalmat kell törölnie!"));
            return;
        }
        if (!Dialogs::askDelete(this))
            return;
        // On a DbError the message is shown and the list is still repositioned below.
        Mero::removeAlbMeter(id);
        TblMOraList->refresh();
    } catch (const DbError& e) {
        showDbError(this, e);
    }
    // With ids 10, 12 and 15 in that order, deleting 12 lands on 15, the first id not below it.
    positionOnId(id);
    FormActivate();
}

void TFrmAlbmerok::bbtnLezarClick()
{
    if (TblMOraList->isEmpty())
        return;
    // The state is taken before the refresh, so the question and the new value follow what the
    // user saw.
    const bool closing = m_meterOpen;
    if (!Dialogs::yesNo(this, closing
                                  ? QStringLiteral("Biztosan le akarja zárni a kijelölt mérőórát?")
                                  : QStringLiteral("Biztosan vissza akarja állítani a kijelölt "
                                                   "mérőórát?")))
        return;
    tryDb(this, [&] {
        // Closing stores false and reopening stores true.
        Mero::setMeterOpen(TblMOraList->value(QStringLiteral("ID")).toInt(), !closing);
        TblMOraList->refresh();
    });
    // FormActivate reads the new state and relabels the button.
    FormActivate();
}

void TFrmAlbmerok::knyvClick()
{
    if (!knyv->isEnabled() || !knyv->isVisible())
        return;
    TFrmalbmerokonyv w(this);
    w.exec();
    FormActivate();
}

void TFrmAlbmerok::MprintClick()
{
    // Both print buttons make the same statement; "Elszámolás mindenkinek" passes true,
    // "Elszámolás" false.
    printConsumptionStatement(this, TblMOraAllas, TblMOraList, true);
}

void TFrmAlbmerok::DprintClick()
{
    printConsumptionStatement(this, TblMOraAllas, TblMOraList, false);
}

void TFrmAlbmerok::readingDialog(int mode)
{
    // A posted reading cannot be edited; viewing it is not checked.
    if (mode == 2 && Mero::readingPosted(TblMOraAllas->value(QStringLiteral("ID")).toInt())) {
        Dialogs::error(this, QString::fromUtf8(Mero::kPostedReading));
        return;
    }
    TFrmalmeroAllas d(this);
    d.AllasList = TblMOraAllas;
    d.MeText = TblMOraList->value(QStringLiteral("UNIT")).toString();
    if (mode == 1) {
        d.OraId = TblMOraList->value(QStringLiteral("ID")).toInt();
        d.Fill(true);
        if (m_rememberedDate.isValid())
            d.Leolv_date->setValue(m_rememberedDate);
    } else {
        // For edit and view, the meter comes from the reading's ALBORAK_ID.
        d.OraId = TblMOraAllas->value(QStringLiteral("ALBORAK_ID")).toInt();
        d.Fill(false);
        // The reading's date and meter are remembered so that the lists return to it after the
        // dialog.
        m_rememberedDate = TblMOraAllas->value(QStringLiteral("LEOLV_DATE")).toDate();
        m_rememberedMeter = d.OraId;
        if (mode == 3) {
            d.Panel1->setEnabled(false);
            d.OKbtn->hide();
            d.Cancelbtn->setText(QStringLiteral("Vissza"));
        }
    }
    const int result = d.exec();
    // FormActivate clears both remembered values, so they are saved and put back around it.
    const QDate openedDate = m_rememberedDate;
    const int openedMeter = m_rememberedMeter;
    FormActivate();
    m_rememberedDate = openedDate;
    m_rememberedMeter = openedMeter;
    // After an accepted dialog, the date and meter entered there are used, and the meter may
    // differ from the one opened.
    if (result == 1) {
        m_rememberedDate = d.Leolv_date->value();
        m_rememberedMeter = d.chosenMeter();
    }
    // The meter is located first and its readings reloaded, so the date is looked up among that
    // meter's readings.
    if (m_rememberedMeter > 0)
        TblMOraList->locate(QStringLiteral("ID"), m_rememberedMeter);
    TblMOraListAfterScroll();
    if (m_rememberedDate.isValid())
        TblMOraAllas->locate(QStringLiteral("LEOLV_DATE"), m_rememberedDate);
    updateButtons();
}

void TFrmAlbmerok::DnewClick()
{
    if (Dnew->isEnabled())
        readingDialog(1);
}

void TFrmAlbmerok::DeditClick()
{
    if (Dedit->isEnabled())
        readingDialog(2);
}

void TFrmAlbmerok::DviewClick()
{
    if (Dview->isEnabled())
        readingDialog(3);
}

void TFrmAlbmerok::DdelClick()
{
    if (!Ddel->isEnabled() || TblMOraAllas->isEmpty())
        return;
    const int id = TblMOraAllas->value(QStringLiteral("ID")).toInt();
    if (!Dialogs::askDelete(this))
        return;
    // When the delete fails, tryDb returns false and nothing is reloaded.
    if (!tryDb(this, [&] { Mero::removeAlbReading(id); }))
        return;
    // The readings of the current meter are read again without the deleted row.
    TblMOraListAfterScroll();
    // The same rule as positionOnId: the first remaining reading whose id is not below the deleted
    // one.
    const int r = RegisterEditor::repositionRow(*TblMOraAllas, QStringLiteral("ID"), id);
    if (r >= 0)
        TblMOraAllas->setCurrentRow(r);
    updateButtons();
}
