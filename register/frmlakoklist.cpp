/*
 * Lets the user pick a recorded person. TblLakokList holds either the persons of condominium
 * AktThazId or all persons, and the grid shows their contact columns. Each scroll or open copies
 * the current row into the edits below. Cancelled is set true whenever the window is shown and
 * cleared only by Választ, which Enter off a button also triggers. TFrmLako reads the chosen row
 * straight from TblLakokList after exec.
 */
#include "register/frmlakoklist.h"

#include "core/aktctx.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/gridcolumns.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/dataset.h"
#include "core/trydb.h"
#include "register/lakodata.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

QToolButton* toolButton(QToolBar* bar, const QString& text, const QString& tip = {})
{
    auto* b = new QToolButton(bar);
    b->setText(text);
    // Without its own tip, a button shows its text as the tooltip.
    b->setToolTip(tip.isEmpty() ? text : tip);
    bar->addWidget(b);
    return b;
}

} // namespace

TFrmLakokList::TFrmLakokList(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Rögzített lakók listája"));
    TblLakokList = new Dataset(this);
    TblLakokList->setKeyField(QStringLiteral("ID"));

    auto* lay = new QVBoxLayout(this);
    MTDBGrid1 = new TMTDBGrid(this);
    MTDBGrid1->setReadOnly(true);
    MTDBGrid1->setRowSelect(true);
    MTDBGrid1->setMTOptions(mtCheck | mtMemo | mtSort | mtFind | mtFilter);
    MTDBGrid1->setDataset(TblLakokList);
    lay->addWidget(MTDBGrid1, 1);

    auto* navabi = new QToolBar(this);
    auto* nav = new NavBar(navabi, TblLakokList, NavBar::Hints::Short);
    nav->setEnds(NavBar::Ends::Marks);
    nav->handOut(first, prior, next, last);
    navabi->addWidget(nav);
    sb_AlbInfo_back = toolButton(navabi, QStringLiteral("Választ"));
    SpeedButton1 = toolButton(navabi, QStringLiteral("Mégsem"));
    CheckBox1 = new QCheckBox(QStringLiteral("Összes lakó"), navabi);
    navabi->addWidget(CheckBox1);
    lay->addWidget(navabi);

    auto* form = new QFormLayout;
    const auto edit = [&](const QString& label) {
        auto* e = new QLineEdit(this);
        form->addRow(label, e);
        return e;
    };
    Nev = edit(QStringLiteral("Név:"));
    Tel = edit(QStringLiteral("Telefon:"));
    Irszam = edit(QStringLiteral("Irányítószám:"));
    Varos = edit(QStringLiteral("Város:"));
    Cim = edit(QStringLiteral("Cím:"));
    Email = edit(QStringLiteral("E-mail:"));
    lay->addLayout(form);

    connect(sb_AlbInfo_back, &QToolButton::clicked, this, &TFrmLakokList::sb_AlbInfo_backClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmLakokList::SpeedButton1Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TFrmLakokList::CheckBox1Click);
    connect(TblLakokList, &Dataset::afterScroll, this, &TFrmLakokList::TblLakokListAfterScroll);
    // Opening the list also refreshes the edits, not only moving in it.
    connect(TblLakokList, &Dataset::afterOpen, this, &TFrmLakokList::TblLakokListAfterScroll);

    // The window previews every key of its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // FormCreate
    openList(false, false);
    resize(900, 480);
}

void TFrmLakokList::openList(bool all, bool afterClearing)
{
    // On a failed open, tryDb reports the error and the grid and the edits are left as they were.
    if (!tryDb(this, [&] {
            if (all)
                Lako::openAllPersons(*TblLakokList);
            else
                Lako::openPersonsOf(*TblLakokList, AktThazId, afterClearing);
        }))
        return;
    showColumns(MTDBGrid1, TblLakokList,
                {{QStringLiteral("NEV"), QStringLiteral("Név"), 160},
                 {QStringLiteral("LEVIRSZ"), QStringLiteral("Ir.szám"), 0},
                 {QStringLiteral("LEVVAROS"), QStringLiteral("Város"), 150},
                 {QStringLiteral("LEVCIM"), QStringLiteral("Cím"), 204},
                 {QStringLiteral("TELSZAM"), QStringLiteral("Tel.szám"), 100},
                 {QStringLiteral("EMAIL"), QStringLiteral("E-mail cím"), 173}});
    // Fill is also called directly, so the edits always show the first row after a reopen.
    TblLakokList->first();
    TblLakokListAfterScroll();
}

void TFrmLakokList::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Reset on every show, so a dialog shown again is cancelled unless Választ is pressed again.
    Cancelled = true;
    MTDBGrid1->setFocus();
}

void TFrmLakokList::TblLakokListAfterScroll()
{
    Fill();
}

void TFrmLakokList::Fill()
{
    const auto v = [&](const char* f) { return TblLakokList->value(QLatin1String(f)).toString(); };
    Nev->setText(v("NEV"));
    Tel->setText(v("TELSZAM"));
    Irszam->setText(v("LEVIRSZ"));
    Varos->setText(v("LEVVAROS"));
    Cim->setText(v("LEVCIM"));
    Email->setText(v("EMAIL"));
}

void TFrmLakokList::CheckBox1Click()
{
    // Unchecking reopens the condominium's persons with afterClearing true; the constructor's
    // first open passes false.
    if (CheckBox1->isChecked())
        openList(true, false);
    else
        openList(false, true);
}

void TFrmLakokList::sb_AlbInfo_backClick()
{
    // Cancelled must be cleared before accept; the caller tests only this flag.
    Cancelled = false;
    accept();
}

void TFrmLakokList::SpeedButton1Click()
{
    reject();
}

bool TFrmLakokList::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            // Escape rejects and leaves Cancelled true.
            reject();
            return true;
        }
        // Enter on a button presses that button, elsewhere "Vissza".
        if (o == QApplication::focusWidget() &&
            ButtonKeys::enterPresses(static_cast<QWidget*>(o), k))
            return true;
        // Enter outside a button chooses the current row and closes the dialog.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            sb_AlbInfo_backClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
