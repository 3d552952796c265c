/*
 * Edits one cost-plan row. load opens Kt on the row and Fill copies its figures into the fields.
 * The multiplier and the next year's plan are kept in step both ways: leaving the multiplier, or
 * changing the rounding, recomputes the plan from the current year's actual figure, and leaving
 * the plan recomputes the multiplier as a percentage of that figure. OKbtnClick flushes pending
 * exit handlers, validates the amounts, and combines the row's keys from Kt with the edited
 * figures. It then hands them to Ktgterv::update with the "all" flag and the rounding, and closes
 * the dialog only if that succeeds.
 */
#include "documents/frmktgtrv.h"

#include "core/controls/closeask.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/trydb.h"
#include "core/utils.h"
#include "core/valuecheck.h"
#include "documents/ktgterv.h"
#include "documents/ktgwidgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

// Creates a float amount editor bounded to plus or minus 1e15 with the given number of decimals;
// this file uses 0 for the money fields and 2 for the percentage multiplier.
TNumEdit* amountEdit(QWidget* parent, int decimals)
{
    auto* e = new TNumEdit(parent);
    e->setEditType(etFloat);
    e->Decimals = decimals;
    e->Min = -1e15;
    e->Max = 1e15;
    // Whole amounts are kept in INTEGER columns.
    if (decimals == 0)
        e->ColumnMost = ValueCheck::kIntegerColumn;
    return e;
}

} // namespace

TFrmKtgTrv::TFrmKtgTrv(QWidget* parent)
    : QDialog(parent), Kt(new Dataset(this)), targyev(new QLineEdit(this)),
      ktgnev(new QLineEdit(this)), eteny(amountEdit(this, 0)), terv(amountEdit(this, 0)),
      teny(amountEdit(this, 0)), tervszorzo(amountEdit(this, 2)), iaterv(amountEdit(this, 0)),
      trvd(new QSpinBox(this)),
      all(new QCheckBox(QStringLiteral("A következő évi terv megállapítása minden költségnemre"),
                        this)),
      OKbtn(new QPushButton(QStringLiteral("Elfogad"), this)),
      Cancelbtn(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setWindowTitle(QStringLiteral("Költségtervezési sorok beállítása"));
    targyev->setEnabled(false);
    ktgnev->setEnabled(false);
    // Rounding steps run from -4 to 4; the default -3 is the 1000 Ft rounding named in the label
    // below.
    trvd->setRange(-4, 4);
    trvd->setValue(-3);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tárgyév:"), targyev);
    form->addRow(QStringLiteral("Költségnem:"), ktgnev);
    form->addRow(QStringLiteral("Előző évi tény:"), eteny);
    form->addRow(QStringLiteral("Tárgyévi terv:"), terv);
    form->addRow(QStringLiteral("Tárgyévi tény:"), teny);
    form->addRow(QStringLiteral("Terv szorzó %:"), tervszorzo);
    form->addRow(QStringLiteral("Következő évi terv kerekítése:"), trvd);
    form->addRow(QString(), new QLabel(QStringLiteral("Kerekítés: 0: 1Ft; -1: 10Ft; -2: 100Ft; "
                                                      "-3: 1000Ft "),
                                       this));
    form->addRow(QStringLiteral("Következő évi terv:"), iaterv);
    form->addRow(QString(), all);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKbtn);
    buttons->addWidget(Cancelbtn);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    OKbtn->setAutoDefault(false);
    Cancelbtn->setAutoDefault(false);

    // Both watchers return true, so each one only recalculates the other field and never rejects
    // the value just typed.
    m_checks = new ExitChecks(this, Cancelbtn);
    m_checks->watch(tervszorzo, [this] {
        tervszorzoExit();
        return true;
    });
    m_checks->watch(iaterv, [this] {
        iatervExit();
        return true;
    });
    // A new rounding step is applied at once, through the same recalculation as leaving the
    // multiplier.
    connect(trvd, &QSpinBox::valueChanged, this, &TFrmKtgTrv::trvdChange);
    connect(OKbtn, &QPushButton::clicked, this, &TFrmKtgTrv::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    CloseAsk::forDialog(this, OKbtn, Cancelbtn);
}

bool TFrmKtgTrv::load(int id)
{
    // Closing first lets the dataset be reopened with the new id as its parameter.
    Kt->close();
    Kt->setSql(Ktgterv::rowSql(), {id});
    Kt->open();
    // With no matching row the fields keep whatever they showed before.
    if (Kt->isEmpty())
        return false;
    Fill(false);
    return true;
}

void TFrmKtgTrv::Fill(bool)
{
    targyev->setText(Kt->value(QStringLiteral("EV")).toString());
    ktgnev->setText(Kt->value(QStringLiteral("KTGNEV")).toString());
    eteny->SetValue(Kt->value(QStringLiteral("ETENY")).toDouble());
    terv->SetValue(Kt->value(QStringLiteral("TERV")).toDouble());
    teny->SetValue(Kt->value(QStringLiteral("TENY")).toDouble());
    tervszorzo->SetValue(Kt->value(QStringLiteral("TERVSZORZO")).toDouble());
    iaterv->SetValue(Kt->value(QStringLiteral("IATERV")).toDouble());
}

void TFrmKtgTrv::tervszorzoExit()
{
    // Ktgterv::nextPlan receives the rounding step, the multiplier and the current year's actual
    // figure; its result overwrites any plan typed by hand.
    iaterv->SetValue(Ktgterv::nextPlan(trvd->value(), tervszorzo->Value(), teny->Value()));
}

void TFrmKtgTrv::trvdChange()
{
    tervszorzoExit();
}

void TFrmKtgTrv::iatervExit()
{
    // Inverse of the multiplier step: plan / actual * 100, e.g. plan 1,100,000 over actual
    // 1,000,000 gives 110. With an actual of zero or less the division is skipped and the
    // multiplier stays as it was.
    if (teny->Value() > 0)
        tervszorzo->SetValue(RoundTo(2, iaterv->Value() / teny->Value() * 100));
}

void TFrmKtgTrv::OKbtnClick()
{
    // Runs any exit handler still pending, so the plan and multiplier read below reflect the last
    // edit.
    if (!m_checks->flush())
        return;
    // A plan worked out from the multiplier may be more than its column holds: said here, in
    // the clerk's words, not by the engine.
    for (TNumEdit* e : {eteny, terv, teny, iaterv})
        if (!e->CheckAndFormat()) {
            // Focus goes to the first failing amount so the clerk can correct it.
            e->setFocus();
            return;
        }
    // Keys come from Kt's current row as left by load; figures come from the editors.
    Ktgterv::Values v;
    v.id = Kt->value(QStringLiteral("ID")).toInt();
    v.thazId = Kt->value(QStringLiteral("THAZID")).toInt();
    v.year = Kt->value(QStringLiteral("EV")).toInt();
    v.fcs = Kt->value(QStringLiteral("FCS")).toInt();
    v.cs = Kt->value(QStringLiteral("CS")).toInt();
    v.ktgn = Kt->value(QStringLiteral("KTGN")).toInt();
    v.eteny = eteny->Value();
    v.terv = terv->Value();
    v.teny = teny->Value();
    v.szorzo = tervszorzo->Value();
    v.iaterv = iaterv->Value();
    // The input stays for another try.
    if (!tryDb(this, [&] { Ktgterv::update(v, all->isChecked(), trvd->value()); }))
        return;
    // The dialog is accepted only after the update has gone through.
    accept();
}

void TFrmKtgTrv::keyPressEvent(QKeyEvent* e)
{
    // Keys that handleDialogKey does not take fall through to the default dialog handling.
    if (!handleDialogKey(e, false, Cancelbtn,
                         [this](bool next) { return focusNextPrevChild(next); }))
        QDialog::keyPressEvent(e);
}
