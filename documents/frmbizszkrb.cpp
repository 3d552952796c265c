/*
 * Lists the number ranges of one year and condominium and manages whole years of them. Choosing
 * both combos (ThidExit) builds the year's standard ranges through dm->NewBzStandard. It then
 * narrows the shared dm->Bizs list to that condominium and year, with this grid's labels and
 * hidden key columns. The buttons add the next year, delete the chosen year, or open TFrmBizsz on
 * the grid's row and then reopen the list and find that row again. dm->Bizs is shared, so its SQL
 * and parameters are saved at construction and restored with the default columns when done closes
 * the dialog.
 */
#include "documents/frmbizszkrb.h"

#include "core/aktctx.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/trydb.h"
#include "documents/bizsz.h"
#include "documents/frmbizsz.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Shown when the year or the condominium combo has no value.
const char kChoose[] = "Válasszon a felkínált értékek közül!";

// The grid's columns over the shared range list.
const QStringList kHidden = {QStringLiteral("THAZID"), QStringLiteral("EV"),
                             QStringLiteral("TIPUS"), QStringLiteral("PRECODE")};
const QVector<QPair<QString, QString>> kColumns = {
    {QStringLiteral("DESC"), QStringLiteral("Bizonylat típusa")},
    {QStringLiteral("FIRSTID"), QStringLiteral("Tartomány kezdete")},
    {QStringLiteral("LASTID"), QStringLiteral("Tartomány vége")},
    {QStringLiteral("CURRENTID"), QStringLiteral("Aktuális érték")},
};

// With own true, the key columns are hidden and the four columns get these labels in this order.
// With false, everything is undone: the keys are visible, the labels go back to the field names,
// and the column order is empty.
void showColumns(Dataset* ds, bool own)
{
    for (const QString& f : kHidden)
        ds->setVisible(f, !own);
    QStringList order;
    for (const auto& c : kColumns) {
        ds->setDisplayLabel(c.first, own ? c.second : c.first);
        order << c.first;
    }
    ds->setColumnOrder(own ? order : QStringList());
}

// Restores the cursor even when a DbError leaves the block early.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TFrmBizszKrb::TFrmBizszKrb(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tárgyidőszak bizonylatszám tartományok"));
    Ev = new DbLookupCombo(this);
    Thid = new DbLookupCombo(this);
    Thid->setMinimumWidth(300);
    Grid = new TMTDBGrid(this);
    // Nothing is edited in the grid itself; editing goes through editClick.
    Grid->setReadOnly(true);
    Grid->setRowSelect(true);
    OKbtn = new QPushButton(QStringLiteral("Új év, és a bizonylatszámok létrehozása"), this);
    Ydel = new QPushButton(QStringLiteral("Új év, és a bizonylatszámok törlése"), this);
    edit = new QPushButton(QStringLiteral("Javít"), this);
    Cancelbtn = new QPushButton(QStringLiteral("Vissza"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tárgyidőszak:"), Ev);
    form->addRow(QStringLiteral("Társasház:"), Thid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKbtn);
    buttons->addWidget(Ydel);
    buttons->addStretch(1);
    buttons->addWidget(edit);
    buttons->addWidget(Cancelbtn);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(Grid, 1);
    lay->addLayout(buttons);
    resize(640, 360);

    connect(OKbtn, &QPushButton::clicked, this, &TFrmBizszKrb::OKbtnClick);
    connect(Ydel, &QPushButton::clicked, this, &TFrmBizszKrb::YdelClick);
    connect(edit, &QPushButton::clicked, this, &TFrmBizszKrb::editClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmBizszKrb::CancelbtnClick);
    connect(Grid, &TMTDBGrid::editRequested, this, &TFrmBizszKrb::editClick);
    connect(Grid, &TMTDBGrid::closeRequested, this, &TFrmBizszKrb::CancelbtnClick);
    m_checks = new ExitChecks(this, Cancelbtn);
    // Picking a value reloads the ranges at once, and leaving a combo runs comboLeft.
    for (DbLookupCombo* c : {Ev, Thid}) {
        connect(c, &QComboBox::activated, this, [this, c] { ThidExit(c); });
        m_checks->watch(c, [this, c] { return comboLeft(c); });
    }

    // FormCreate
    if (!dm->Years->isOpen())
        dm->Years->open();
    dm->Years->locate(QStringLiteral("EV"), AktEv);
    Ev->setListSource(dm->Years, QStringLiteral("EV"), QStringLiteral("EV"));
    Thid->setListSource(dm->Tbl, QStringLiteral("ID"), QStringLiteral("LISTAS"));
    // The list's own query, put back by FormClose.
    m_defaultSql = dm->Bizs->sql();
    m_defaultParams = dm->Bizs->params();
    Grid->setDataset(dm->Bizs);
}

void TFrmBizszKrb::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormActivate runs on the first show only, not each time the dialog is shown again.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFrmBizszKrb::showNextYear()
{
    // With no next year, the button keeps its previous text.
    m_nextYear = Bizsz::nextYear();
    if (!m_nextYear.isNull())
        OKbtn->setText(m_nextYear.toString() +
                       QStringLiteral(". év, és a bizonylatszámok létrehozása"));
}

void TFrmBizszKrb::FormActivate()
{
    // A database error here is shown, and the working year is still selected.
    tryDb(this, [&] { showNextYear(); });
    selectWorkingYear();
}

void TFrmBizszKrb::selectWorkingYear()
{
    Ev->setKeyValue(AktEv);
    Thid->setKeyValue(AktThazId);
    ThidExit(Ev);
}

bool TFrmBizszKrb::ThidExit(QWidget* focusOnFailure)
{
    // Pending exit checks are dropped first, as this method itself reloads the list.
    m_checks->cancel();
    // Ev is checked before Thid, so with both empty the focus goes to the year.
    DbLookupCombo* empty = !Ev->hasValue() ? Ev : !Thid->hasValue() ? Thid : nullptr;
    if (empty) {
        // The empty one takes the focus, or the user could never reach it.
        Dialogs::error(this, QString::fromUtf8(kChoose));
        m_checks->refocus(empty);
        return false;
    }
    const int ev = Ev->keyValue().toInt();
    const int thaz = Thid->keyValue().toInt();
    try {
        WaitCursor wait;
        dm->NewBzStandard(ev);
        showColumns(dm->Bizs, true);
        Bizsz::showRanges(dm->Bizs, thaz, ev);
        Ydel->setText(QString::number(ev) + QStringLiteral(". év, és a bizonylatszámok törlése"));
        // Records what the grid now shows; comboLeft compares against it.
        m_shownEv = ev;
        m_shownThaz = thaz;
    } catch (const DbError& e) {
        showDbError(this, e);
        // The caller decides where the focus returns after a failed read.
        m_checks->refocus(focusOnFailure);
        return false;
    }
    return true;
}

bool TFrmBizszKrb::comboLeft(DbLookupCombo* combo)
{
    // Leaving a combo with the ranges already shown has nothing to do (and re-reading them
    // would move the grid away from a row just clicked).
    if (Ev->hasValue() && Thid->hasValue() && m_shownEv.isValid() &&
        Ev->keyValue().toInt() == m_shownEv.toInt() &&
        Thid->keyValue().toInt() == m_shownThaz.toInt())
        return true;
    // After FormClose, focus moves caused by closing reload nothing.
    return m_closed || ThidExit(combo);
}

void TFrmBizszKrb::OKbtnClick()
{
    if (!m_checks->flush())
        return;
    if (!Dialogs::yesNo(this, QStringLiteral("Biztosan létre akarja hozni a(z) ") +
                                  m_nextYear.toString() +
                                  QStringLiteral(". évi bizonylatszám tartományokat ?")))
        return;
    // If creating the year fails, dm->Years is put back on this year.
    const QVariant remembered = dm->Years->value(QStringLiteral("EV"));
    bool done = false;
    tryDb(this, [&] {
        // The new year is added, then dm->Years is reopened so it includes that year, and the new
        // year is selected.
        const int ev = Bizsz::addNextYear();
        dm->Years->close();
        dm->Years->open();
        dm->Years->last();
        Ev->setKeyValue(ev);
        Thid->setKeyValue(AktThazId);
        done = ThidExit(Ev);
        showNextYear();
    });
    // done stays false if tryDb caught an error or ThidExit refused.
    if (!done && dm->Years->isOpen())
        dm->Years->locate(QStringLiteral("EV"), remembered);
}

void TFrmBizszKrb::YdelClick()
{
    if (!m_checks->flush())
        return;
    if (!Ev->hasValue()) {
        Dialogs::error(this, QString::fromUtf8(kChoose));
        m_checks->refocus(Ev);
        return;
    }
    const int ev = Ev->keyValue().toInt();
    // The year goes for every condominium: the user confirms it first.
    if (!Dialogs::yesNo(this, Bizsz::deleteQuestion(ev)))
        return;
    tryDb(this, [&] {
        Bizsz::deleteYear(ev);
        dm->Bizs->refresh();
        dm->Years->refresh();
        showNextYear();
    });
    // The working year and condominium are shown again whether or not the deletion succeeded.
    selectWorkingYear();
}

void TFrmBizszKrb::editClick()
{
    // The grid shows the combos' choice first.
    if (!m_checks->flush())
        return;
    Dataset* b = dm->Bizs;
    if (!b->isOpen() || b->isEmpty() || b->currentRow() < 0)
        return;
    // The row's four keys are saved because reopening the list loses the current row.
    const int thaz = b->value(QStringLiteral("THAZID")).toInt();
    const int ev = b->value(QStringLiteral("EV")).toInt();
    const QString tipus = b->value(QStringLiteral("TIPUS")).toString();
    const QString precode = b->value(QStringLiteral("PRECODE")).toString();
    {
        // The editor is destroyed before the list is reopened.
        TFrmBizsz f(this);
        f.Fill();
        f.exec();
    }
    try {
        // Reopening reads the numbers just posted. The matching row becomes current; with no
        // match, the row stays wherever open leaves it.
        b->close();
        b->open();
        for (int r = 0; r < b->rowCount(); ++r)
            if (b->value(r, QStringLiteral("THAZID")).toInt() == thaz &&
                b->value(r, QStringLiteral("EV")).toInt() == ev &&
                b->value(r, QStringLiteral("TIPUS")).toString() == tipus &&
                b->value(r, QStringLiteral("PRECODE")).toString() == precode) {
                b->setCurrentRow(r);
                break;
            }
    } catch (const DbError& e) {
        showDbError(this, e);
    }
    Grid->viewport()->update();
}

void TFrmBizszKrb::CancelbtnClick()
{
    m_checks->cancel();
    reject();
}

void TFrmBizszKrb::FormClose()
{
    // Set first so that comboLeft, run by focus changes while closing, does nothing.
    m_closed = true;
    m_checks->cancel();
    Dataset* b = dm->Bizs;
    // The grid lets go of the list before its columns and query are changed.
    Grid->setDataset(nullptr);
    showColumns(b, false);
    // The document windows expect every range in the list again.
    b->close();
    b->setSql(m_defaultSql, m_defaultParams);
    tryDb(this, [&] { b->open(); });
}

void TFrmBizszKrb::done(int r)
{
    // FormClose runs once, whichever way the dialog ends.
    if (!m_closed)
        FormClose();
    QDialog::done(r);
}

void TFrmBizszKrb::keyPressEvent(QKeyEvent* e)
{
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
    case Qt::Key_Escape:
        CancelbtnClick();
        break;
    // Insert is swallowed.
    case Qt::Key_Insert:
        break;
    case Qt::Key_Down:
    // Down, Return and Enter move the focus forward, or back with Shift; Up does the opposite.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextPrevChild(!shift);
        break;
    case Qt::Key_Up:
        focusNextPrevChild(shift);
        break;
    default:
        QDialog::keyPressEvent(e);
        return;
    }
    e->accept();
}
