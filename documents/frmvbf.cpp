/*
 * Edits one mixed-voucher head. Fill loads either a proposed number and the work date, or the
 * current row of Vef together with a RowStamp from beginRowEdit. OKbtnClick reruns every check,
 * saves through Vegyes::saveHead under that stamp and re-reads Vef on the stored ID. The number
 * and the debit and credit totals are only shown; the user changes the date, the text and the JC
 * kind. ExitChecks runs the date and text checks as focus leaves those fields, and Cancel or
 * reject switch those checks off first.
 */
#include "documents/frmvbf.h"

#include "cashbank/bnkdialogs.h"
#include "core/controls/dialogkeys.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/saveretry.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "documents/vegyes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// A display-only number: read-only, never focused, disabled, and an integer when decimals is 0.
TNumEdit* shown(QWidget* parent, int decimals)
{
    auto* e = new TNumEdit(parent);
    e->setEditType(decimals > 0 ? etFloat : etInteger);
    e->Decimals = decimals;
    e->SetValue(0);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setEnabled(false);
    return e;
}

} // namespace

TFrmVBF::TFrmVBF(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vegyes bizonylat összesítő"));
    auto* top = new QVBoxLayout(this);
    p = new QWidget(this);
    auto* form = new QFormLayout(p);
    Id = shown(p, 0);
    form->addRow(QStringLiteral("Bizonylat száma*:"), Id);
    VbDat = new DateEdit(p);
    form->addRow(QStringLiteral("Bizonylat dátuma*:"), VbDat);
    tartozik = shown(p, 0);
    form->addRow(QStringLiteral("Tartozik: (bevétel/növekedés)"), tartozik);
    kovetel = shown(p, 0);
    form->addRow(QStringLiteral("Követel (kiadás/csökkenés):"), kovetel);
    Megj = new QLineEdit(p);
    Megj->setMaxLength(100);
    Megj->setMinimumWidth(320);
    form->addRow(QStringLiteral("Megjegyzés:"), Megj);
    JC = new QCheckBox(QStringLiteral("Bizonylat készítése jogcím felhasználásával"), p);
    form->addRow(QString(), JC);
    form->addRow(new QLabel(QStringLiteral("* A mező kitöltése kötelező!"), p));
    top->addWidget(p);
    BnkDialogs::okCancelRow(this, top, OKbtn, Cancelbtn);

    connect(OKbtn, &QPushButton::clicked, this, &TFrmVBF::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmVBF::CancelbtnClick);
    new DialogKeys(this, Cancelbtn);
    m_exits = new ExitChecks(this, Cancelbtn);
    m_exits->watch(VbDat, [this] { return VbDatExit(); });
    m_exits->watch(Megj, [this] { return MegjExit(); });
}

TFrmVBF::~TFrmVBF() = default;

void TFrmVBF::Fill(bool isNew)
{
    // A new head keeps the empty stamp; only an edit replaces it from beginRowEdit.
    m_stamp = RowStamp();
    if (isNew) {
        EditMode = 1;
        m_headEv = AktEv;
        int next = 1;
        try {
            // If the proposal fails, 1 is offered and the error is only logged.
            next = Vegyes::proposedNumber(AktThazId, AktEv);
        } catch (const DbError& e) {
            logDbError(e, this, "proposed voucher number");
        }
        Id->SetValue(next);
        VbDat->setValue(WorkDate::today());
        tartozik->SetValue(0);
        kovetel->SetValue(0);
        Megj->clear();
        JC->setChecked(false);
        JC->setEnabled(true);
    } else {
        EditMode = 2;
        // An edited head keeps its own year when saved, even if the current year has changed.
        m_headEv = Vef->value(QStringLiteral("EV")).toInt();
        m_stamp = beginRowEdit(this, Vef, QStringLiteral("VEGYESF"), QStringLiteral("ID"), {},
                               {{QStringLiteral("THAZID"), AktThazId},
                                {QStringLiteral("EV"), m_headEv}});
        Id->SetValue(Vef->value(QStringLiteral("ID")).toDouble());
        VbDat->setValue(Vef->value(QStringLiteral("VBDAT")).toDate());
        tartozik->SetValue(Vef->value(QStringLiteral("TARTOZIK")).toDouble());
        kovetel->SetValue(Vef->value(QStringLiteral("KOVETEL")).toDouble());
        Megj->setText(Vef->value(QStringLiteral("MEGJ")).toString());
        // The kind can change only while the head has no items, so a voucher with lines cannot
        // switch between title and ordinary.
        JC->setEnabled(!Vet || !Vet->isOpen() || Vet->isEmpty());
        JC->setChecked(Vef->value(QStringLiteral("JC")).toInt() == 1);
    }
    VbDat->setFocus();
}

void TFrmVBF::ViewOnly()
{
    BnkDialogs::viewOnly(p, OKbtn, Cancelbtn);
}

bool TFrmVBF::refuse(QWidget* field, const QString& text)
{
    Dialogs::error(this, text);
    m_exits->refocus(field);
    return false;
}

bool TFrmVBF::IdExit()
{
    const QString r = Vegyes::checkNumber(int(Id->Value()));
    return r.isEmpty() ? true : refuse(VbDat, r);
}

bool TFrmVBF::VbDatExit()
{
    if (!VbDat->isEmpty())
        VbDat->setValue(VbDat->value());
    const QString r = Vegyes::checkHeadDate(VbDat->value(), AktEv);
    return r.isEmpty() ? true : refuse(VbDat, r);
}

bool TFrmVBF::MegjExit()
{
    const QString r = Vegyes::checkHeadText(Megj->text());
    return r.isEmpty() ? true : refuse(Megj, r);
}

void TFrmVBF::OKbtnClick()
{
    // Pending field checks are cancelled so they do not run again alongside the checks below.
    m_exits->cancel();
    // A refused check keeps the dialog and what was typed for a correction.
    if (!IdExit() || !VbDatExit() || !MegjExit())
        return;
    Vegyes::Head h;
    // A new head is saved with ID 0; the stored number comes back as SavedId.
    h.id = EditMode == 2 ? Vef->value(QStringLiteral("ID")).toInt() : 0;
    h.thazId = AktThazId;
    h.ev = EditMode == 2 ? m_headEv : AktEv;
    h.fkvTip = AktFkvTipus;
    h.vbdat = VbDat->value();
    h.megj = Megj->text();
    h.jc = JC->isChecked();
    try {
        SavedId = saveChecked(m_stamp,
                              [&] { return retrySave([&] { return Vegyes::saveHead(h); }); });
    } catch (const RowChangedError& e) {
        // The row differs from m_stamp; answerRowChanged gets Fill(false) as the way to reload the
        // dialog from Vef.
        answerRowChanged(this, e, m_stamp, Vef, QStringLiteral("ID"), [this] { Fill(false); });
        return;
    } catch (const DbError& e) {
        // The server's refusal: the input stays for another try.
        showDbError(this, e);
        return;
    }
    if (Vef)
        BnkDialogs::reRead(this, Vef, QStringLiteral("ID"), SavedId);
    EditMode = 0;
    accept();
}

void TFrmVBF::CancelbtnClick()
{
    m_exits->cancel();
    EditMode = 0;
    QDialog::reject();
}

// Escape and window close take the same path as Cancel, so field checks stop and EditMode resets.
void TFrmVBF::reject()
{
    CancelbtnClick();
}
