/*
 * Lists the posted meter months of the current condominium and lets the user post an unposted
 * month or take a posting off the books. The upper grid browses the posting rows in Orakonyv. The
 * lower form shows the current row, or takes the month and dates of a new posting. EditMode
 * selects the state: 0 browsing, 1 posting, 2 undoing. The tool buttons enter a state, and "OK" or
 * "Mégsem" returns to browsing through browse(). The month combo is fed from nkv, which
 * filterMonths narrows to unposted or posted months to suit the state.
 */
#include "register/frmalbmerokonyv.h"

#include "core/aktctx.h"
#include "core/controls/closeask.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/gridcolumns.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/controls/okcancelrow.h"
#include "core/controls/registereditor.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "platform/report/numberformat.h"
#include "register/meroora.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TFrmalbmerokonyv::TFrmalbmerokonyv(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Óraállások könyvelése"));
    setModal(true);

    Panel1 = new QWidget(this);
    ToolBar1 = new QWidget(Panel1);
    auto* bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(0, 0, 0, 0);
    // Builds one tool button in the bar. An empty text shows the standard icon instead; none of
    // the calls here pass an empty text. No tool button takes focus, so the keyboard stays on the
    // grid or the form.
    auto tool = [&](const QString& text, QStyle::StandardPixmap pix) {
        auto* b = new QToolButton(ToolBar1);
        if (text.isEmpty())
            b->setIcon(style()->standardIcon(pix));
        else
            b->setText(text);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    Navigator = new NavBar(ToolBar1, nullptr, NavBar::Hints::Item, NavBar::Look::Icons);
    Navigator->handOut(first, prior, next, last);
    for (QToolButton* b : Navigator->buttons())
        b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(Navigator);
    newBtn = tool(QStringLiteral("Feladás könyvelésre"), QStyle::SP_CustomBase);
    SpeedButton1 = tool(QStringLiteral("Levétel könyvelésről"), QStyle::SP_CustomBase);
    bar->addStretch(1);
    back = tool(QStringLiteral("Vissza"), QStyle::SP_CustomBase);
    Orakonyv = new Dataset(this);
    Orakonyv->setKeyField(QStringLiteral("ID"));
    // A posting counts as posted only when KONYVELT is exactly 1, and the grid shows this as a
    // checkbox column.
    Orakonyv->addCalcField(QStringLiteral("KNYVLT"), [](const Dataset& d, int r) {
        return QVariant(d.value(r, QStringLiteral("KONYVELT")).toInt() == 1);
    });
    Orakonyv->setFieldType(QStringLiteral("KNYVLT"), Dataset::FieldType::Boolean);
    // The month as the grid shows it: yyyy-mm.
    Orakonyv->addCalcField(QStringLiteral("THO_HO"), [](const Dataset& d, int r) {
        const QString tho = d.value(r, QStringLiteral("THO")).toString();
        // Takes the first four characters, a dash, then the next two, so "202403" becomes
        // "2024-03".
        return QVariant(tho.left(4) + QLatin1Char('-') + tho.mid(4, 2));
    });
    Grid = new TMTDBGrid(Panel1);
    Grid->setReadOnly(true);
    Grid->setRowSelect(true);
    Grid->setDataset(Orakonyv);
    auto* pl = new QVBoxLayout(Panel1);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(ToolBar1);
    pl->addWidget(Grid, 1);

    GroupBox2 = new QGroupBox(this);
    auto* form = new QFormLayout(GroupBox2);
    nkv = new Dataset(this);
    Tho = new DbLookupCombo(GroupBox2);
    konyvdat = new DateEdit(GroupBox2);
    fizhat = new DateEdit(GroupBox2);
    szamlaszam = new QLineEdit(GroupBox2);
    szamlaszam->setReadOnly(true);
    szamlaszam->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("Tárgyhó:"), Tho);
    form->addRow(QStringLiteral("Könyvelés dátuma:"), konyvdat);
    form->addRow(QStringLiteral("Fizetési határidő:"), fizhat);
    form->addRow(QStringLiteral("Bizonylatszám:"), szamlaszam);

    Nav = new QWidget(this);
    QHBoxLayout* nl = okCancelRow(Nav, OKbtn, Cancelbtn);
    nl->setContentsMargins(0, 0, 0, 0);
    Nav->setLayout(nl);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Panel1, 1);
    lay->addWidget(GroupBox2);
    lay->addWidget(Nav);
    resize(680, 460);

    Navigator->setDataset(Orakonyv);
    connect(newBtn, &QToolButton::clicked, this, &TFrmalbmerokonyv::newClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmalbmerokonyv::SpeedButton1Click);
    connect(back, &QToolButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(OKbtn, &QPushButton::clicked, this, &TFrmalbmerokonyv::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmalbmerokonyv::CancelbtnClick);
    connect(Tho, &QComboBox::activated, this, &TFrmalbmerokonyv::ThoExit);
    // While a month is being posted (EditMode 1), moving in the grid must not overwrite what the
    // user has typed. In the other states the form follows the current row.
    connect(Orakonyv, &Dataset::afterScroll, this, [this] {
        if (EditMode != 1)
            Fill(false);
        updateNav();
    });
    connect(Grid, &TMTDBGrid::insertRequested, this, [this] { RegisterEditor::press(newBtn); });
    // The edit-in-progress test given to CloseAsk is any EditMode other than browsing.
    CloseAsk::forEditBar(
        this, GroupBox2, [this] { return EditMode != 0; }, OKbtn, Cancelbtn);

    // FormCreate
    nkv->setSql(Mero::monthsSql(AktThazId));
    tryDb(this, [&] {
        Mero::openPostings(*Orakonyv, AktThazId);
        nkv->open();
    });
    showColumns(Grid, Orakonyv,
                {{QStringLiteral("THO_HO"), QStringLiteral("Tárgyhó")},
                 {QStringLiteral("KONYVDAT"), QStringLiteral("Könyvelés dátuma")},
                 {QStringLiteral("FIZHAT"), QStringLiteral("Fizetési határidő")},
                 {QStringLiteral("SZAMLASZAM"), QStringLiteral("Bizonylatszám")},
                 {QStringLiteral("FT"), QStringLiteral("Könyvelt összeg")},
                 {QStringLiteral("KNYVLT"), QStringLiteral("Könyvelt")}});
    Orakonyv->setDisplayFormat(QStringLiteral("FT"),
                               NumberFormat::mask(NumberFormat::Kind::Amount));
    Tho->setListSource(nkv, QStringLiteral("THO"), QStringLiteral("THO"));
    // Starts in browsing. The form is filled later, in showEvent, once the rows are known.
    browse();
}

void TFrmalbmerokonyv::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // An empty posting list clears the form rather than reading values from a row that does not
    // exist.
    Fill(Orakonyv->isEmpty());
}

void TFrmalbmerokonyv::updateNav()
{
    // Undoing (EditMode 2) counts as browsing here, so the user can still move to the posting that
    // should come off the books. Only posting a month holds the navigator.
    const bool browsing = EditMode == 0 || EditMode == 2;
    Navigator->setHeld(!browsing);
}

// posted selects the nkv rows whose KONYVELT equals it (0 unposted, 1 posted). Any negative value
// drops the filter. The combo is reloaded so its list matches the filter.
void TFrmalbmerokonyv::filterMonths(int posted)
{
    if (posted < 0)
        nkv->clearFilter();
    else
        nkv->setFilter([posted](const Dataset& d, int row) {
            return d.value(row, QStringLiteral("KONYVELT")).toInt() == posted;
        });
    Tho->reload();
}

void TFrmalbmerokonyv::browse()
{
    // Resets to EditMode 0 with the grid and tool bar usable, and the form and OK/Cancel row
    // locked.
    EditMode = 0;
    Panel1->setEnabled(true);
    ToolBar1->setEnabled(true);
    GroupBox2->setEnabled(false);
    for (QToolButton* b : {newBtn, SpeedButton1, back})
        b->setEnabled(true);
    Nav->setEnabled(false);
    OKbtn->setEnabled(false);
    Cancelbtn->setEnabled(false);
    updateNav();
}

void TFrmalbmerokonyv::Fill(bool clear)
{
    if (clear) {
        // Clearing sets every field to an empty value, so a later hasValue or isEmpty check in
        // OKbtnClick refuses the post.
        Tho->setKeyValue({});
        konyvdat->setValue({});
        fizhat->setValue({});
        szamlaszam->clear();
        return;
    }
    const QString tho = Orakonyv->value(QStringLiteral("THO")).toString();
    // The combo key is rebuilt as yyyy-mm from the stored month, using the first four and the last
    // two characters. An empty month leaves the combo without a value.
    Tho->setKeyValue(tho.isEmpty() ? QVariant()
                                   : QVariant(tho.left(4) + QLatin1Char('-') + tho.right(2)));
    konyvdat->setValue(Orakonyv->value(QStringLiteral("KONYVDAT")).toDate());
    fizhat->setValue(Orakonyv->value(QStringLiteral("FIZHAT")).toDate());
    szamlaszam->setText(Orakonyv->value(QStringLiteral("SZAMLASZAM")).toString());
}

void TFrmalbmerokonyv::newClick()
{
    // Also called from the grid's insert request, so a disabled button must not start a posting.
    if (!newBtn->isEnabled())
        return;
    EditMode = 1;
    for (QToolButton* b : {newBtn, SpeedButton1, back})
        b->setEnabled(false);
    ToolBar1->setEnabled(false);
    Panel1->setEnabled(false);
    Nav->setEnabled(true);
    OKbtn->setEnabled(true);
    Cancelbtn->setEnabled(true);
    GroupBox2->setEnabled(true);
    // Only unposted months are offered, and the form is cleared so the user enters a fresh month
    // and dates.
    filterMonths(0);
    Fill(true);
    Tho->setFocus(Qt::OtherFocusReason);
}

void TFrmalbmerokonyv::SpeedButton1Click()
{
    // Undoing keeps the grid and tool bar enabled, unlike posting. The afterScroll handler
    // therefore keeps refilling the form as the user picks the posting to undo.
    if (!SpeedButton1->isEnabled())
        return;
    EditMode = 2;
    Nav->setEnabled(true);
    OKbtn->setEnabled(true);
    Cancelbtn->setEnabled(true);
    for (QToolButton* b : {newBtn, SpeedButton1, back})
        b->setEnabled(false);
    // Only posted months are offered. The form shows the current row, which is the one OKbtnClick
    // will undo.
    filterMonths(1);
    Fill(false);
}

void TFrmalbmerokonyv::ThoExit()
{
    // With no month chosen, the document number is left as it was.
    if (!Tho->hasValue())
        return;
    // The number shown is the one the posting writes, also after another month is chosen.
    const QString tho = Mero::thoOf(Tho->keyValue().toString());
    szamlaszam->setText(QStringLiteral("Mo-") + tho);
}

void TFrmalbmerokonyv::OKbtnClick()
{
    QString tho;
    if (EditMode == 1) {
        // A posting needs its month and both of its dates.
        auto refuse = [this](QWidget* w, const QString& text) {
            Dialogs::error(this, text);
            w->setFocus(Qt::OtherFocusReason);
        };
        if (!Tho->hasValue())
            return refuse(Tho, QStringLiteral("A tárgyhó megadása kötelező!"));
        if (konyvdat->isEmpty())
            return refuse(konyvdat, QStringLiteral("A könyvelés dátumának megadása kötelező!"));
        if (fizhat->isEmpty())
            return refuse(fizhat, QStringLiteral("A fizetési határidő megadása kötelező!"));
        // Refreshes the document number from the chosen month before posting, in case the combo
        // changed without firing activated.
        ThoExit();
        tho = Mero::thoOf(Tho->keyValue().toString());
        // The wait cursor is restored on both the error path and the success path, so it never
        // stays set after a failed post.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            Mero::postMonth(AktThazId, AktFkvTipus, tho, konyvdat->value(), fizhat->value());
        } catch (const DbError& e) {
            QApplication::restoreOverrideCursor();
            // The month and dates stay for another try.
            showDbError(this, e);
            return;
        }
        QApplication::restoreOverrideCursor();
    } else if (EditMode == 2) {
        // There is nothing to undo without a current posting row.
        if (Orakonyv->isEmpty())
            return;
        tho = Orakonyv->value(QStringLiteral("THO")).toString();
        // The undo takes the posting's ID and its ledger document FKVBIZ together with the
        // condominium and ledger type. A database failure leaves the dialog in undo mode.
        if (!tryDb(this, [&] {
                Mero::unpostMonth(Orakonyv->value(QStringLiteral("ID")).toInt(),
                                  Orakonyv->value(QStringLiteral("FKVBIZ")).toInt(), AktThazId,
                                  AktFkvTipus);
            }))
            return;
    } else {
        return;
    }
    // Both lists are reread after a change, because a post or an undo moves a month between the
    // posted and unposted sets.
    tryDb(this, [&] {
        Orakonyv->refresh();
        nkv->open();
    });
    // browse() must run before locate: EditMode is then 0, so the afterScroll that locate fires
    // refills the form from the month just handled.
    browse();
    Orakonyv->locate(QStringLiteral("THO"), tho);
    filterMonths(-1);
    // Fills the form again in case the list became empty and locate found no row.
    Fill(Orakonyv->isEmpty());
    Grid->setFocus(Qt::OtherFocusReason);
}

void TFrmalbmerokonyv::CancelbtnClick()
{
    // Has no effect in browsing, where the Cancel button is disabled anyway.
    if (EditMode == 0)
        return;
    browse();
    Grid->setFocus(Qt::OtherFocusReason);
    // Reopens nkv and drops the month filter so the combo offers every month again, just as after
    // a save.
    tryDb(this, [&] { nkv->open(); });
    filterMonths(-1);
    Fill(Orakonyv->isEmpty());
}

void TFrmalbmerokonyv::reject()
{
    // Esc: "Mégsem" while posting or undoing, else "Vissza".
    if (EditMode != 0)
        RegisterEditor::press(Cancelbtn);
    else
        RegisterEditor::press(back);
}
