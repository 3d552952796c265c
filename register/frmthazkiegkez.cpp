/*
 * Enters or changes one supplementary answer in a modal form. The question combo tips drives the
 * form: tipsExit runs when an item is activated, when focus leaves the combo, and when a change is
 * first shown. It loads the question and then enables either the fixed-answer combo vlsz or
 * exactly one of the text, number and date controls. BitBtn1Click builds an answer from all
 * controls and saves it through a stamp check. On any failure the input stays, and on success
 * RecId holds the saved id for the caller.
 */
#include "register/frmthazkiegkez.h"

#include "core/aktctx.h"
#include "core/controls/closeask.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "masterdata/frmkiegdata.h"
#include "register/thazkieg.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const kQuestionRequired = "Az adatípus megadása kötelező!";

} // namespace

TfrmThazkiegkez::TfrmThazkiegkez(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Társasházi kiegészítő adatok"));
    setModal(true);

    qTips = new Dataset(this);
    qValasz = new Dataset(this);
    tips = new DbLookupCombo(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    vlsz = new DbLookupCombo(this);
    valaszc = new QLineEdit(this);
    valaszc->setMaxLength(100);
    valaszi = new TNumEdit(this);
    valaszi->setEditType(etInteger);
    valaszd = new DateEdit(this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Mégsem"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    auto* tipsRow = new QHBoxLayout;
    tipsRow->addWidget(tips, 1);
    tipsRow->addWidget(SpeedButton1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Adat típusa"), tipsRow);
    form->addRow(QStringLiteral("Lista"), vlsz);
    form->addRow(QStringLiteral("Szöveg"), valaszc);
    form->addRow(QStringLiteral("Szám"), valaszi);
    form->addRow(QStringLiteral("Dátum"), valaszd);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    resize(460, 240);

    // The answer controls wait for the question.
    for (QWidget* w : std::initializer_list<QWidget*>{vlsz, valaszc, valaszi, valaszd})
        w->setEnabled(false);

    // The question list is read once here; SpeedButton1Click re-reads it after the question types
    // window.
    tryDb(this, [&] { ThazKieg::openQuestions(*qTips); });
    tips->setListSource(qTips, QStringLiteral("TIPS_ID"), QStringLiteral("TIPUSNEV"));
    // qValasz stays empty until tipsExit opens the fixed answers of a fixed-list question.
    vlsz->setListSource(qValasz, QStringLiteral("VALASZ_ID"), QStringLiteral("TIPUSNEV"));

    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmThazkiegkez::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmThazkiegkez::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmThazkiegkez::BitBtn2Click);
    CloseAsk::forDialog(this, BitBtn1, BitBtn2);
    connect(tips, &QComboBox::activated, this, &TfrmThazkiegkez::tipsExit);
    // Focus changes are watched for the whole application; focusMoved keeps only those that leave
    // tips.
    connect(qApp, &QApplication::focusChanged, this, &TfrmThazkiegkez::focusMoved);
}

TfrmThazkiegkez::~TfrmThazkiegkez() = default;

void TfrmThazkiegkez::fillFrom(const Dataset& answer)
{
    // Every typed answer is reset first, so only the control matching the stored kind carries a
    // value. For example, a Number answer of 5 leaves the text empty and the date at emptyDate.
    tips->setKeyValue(answer.value(QStringLiteral("TIPS_ID")).toInt());
    valaszd->setValue(emptyDate());
    valaszi->SetValue(0);
    valaszc->clear();
    const int vid = answer.value(QStringLiteral("VALASZ_ID")).toInt();
    // A VALASZ_ID of 0 means no fixed answer, so the list combo is left untouched.
    if (vid > 0)
        vlsz->setKeyValue(vid);
    // Any kind other than Number or Date is read as text.
    switch (ThazKieg::kindOf(answer.value(QStringLiteral("VALASZTIP")).toString())) {
    case ThazKieg::Kind::Number:
        valaszi->SetValue(answer.value(QStringLiteral("VALASZ_I")).toInt());
        break;
    case ThazKieg::Kind::Date:
        valaszd->setValue(answer.value(QStringLiteral("VALASZ_D")).toDate());
        break;
    case ThazKieg::Kind::Text:
    default:
        valaszc->setText(answer.value(QStringLiteral("VALASZ_C")).toString());
        break;
    }
}

void TfrmThazkiegkez::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormShow runs only on the first show, not on later ones.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmThazkiegkez::FormShow()
{
    // Mode 1 starts from an empty question. Mode 2 checks the pre-filled question at once, so the
    // right answer control is enabled. Other values do nothing.
    if (Mode == 1) {
        tips->setKeyValue(QVariant());
        valaszd->setValue(emptyDate());
        valaszi->SetValue(0);
        valaszc->clear();
        tips->setFocus();
    } else if (Mode == 2) {
        tipsExit();
    }
}

void TfrmThazkiegkez::focusMoved(QWidget* from, QWidget* to)
{
    // Leaving the question checks it, unless the user is on the way to "Mégsem" or away
    // from this dialog (the question types window).
    if (from != tips || !to || to == BitBtn2 || to->window() != this)
        return;
    // Deferred to the event loop, so the message box and focus moves in tipsExit happen outside
    // the focus-change notice. The visibility test skips the check if the dialog has closed in the
    // meantime.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            tipsExit();
    });
}

void TfrmThazkiegkez::tipsExit()
{
    // Stops re-entry while a check is running, because the error box and setFocus calls can move
    // focus and fire focusMoved again. The Reset object clears the flag on every return.
    if (m_checking)
        return;
    m_checking = true;
    const struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_checking};

    if (!tips->hasValue()) {
        Dialogs::error(this, QString::fromUtf8(kQuestionRequired));
        tips->setFocus();
        return;
    }
    // A new answer starts clean for each question chosen; a change keeps its pre-filled values.
    if (Mode == 1) {
        valaszd->setValue(emptyDate());
        valaszi->SetValue(0);
        valaszc->clear();
    }
    const int tid = tips->keyValue().toInt();
    ThazKieg::Question q;
    // When the read fails, tryDb reports it and the controls stay as they were.
    if (!tryDb(this, [&] {
            q = ThazKieg::question(tid);
            if (q.fixed)
                ThazKieg::openFixedAnswers(*qValasz, tid);
        }))
        return;
    // A fixed question takes its answer only from the list, so all three typed controls are turned
    // off.
    if (q.fixed) {
        valaszc->setEnabled(false);
        valaszi->setEnabled(false);
        valaszd->setEnabled(false);
        vlsz->setEnabled(true);
        vlsz->setFocus();
        return;
    }
    // Any open popup of the list is closed before the combo is disabled.
    vlsz->hidePopup();
    vlsz->setEnabled(false);
    QWidget* on = valaszc;
    if (q.kind == ThazKieg::Kind::Date) {
        on = valaszd;
        // A new date answer starts at the work date; a changed one keeps its stored date.
        if (Mode == 1)
            valaszd->setValue(WorkDate::today());
    } else if (q.kind == ThazKieg::Kind::Number) {
        on = valaszi;
    }
    // Exactly one of the three is enabled, and it is the text control unless the kind is Date or
    // Number.
    for (QWidget* w : std::initializer_list<QWidget*>{valaszc, valaszi, valaszd})
        w->setEnabled(w == on);
    on->setFocus();
}

void TfrmThazkiegkez::SpeedButton1Click()
{
    {
        // Scoped so the window is destroyed before the question list is re-read.
        TfrmKiegdata w(this);
        w.exec();
    }
    // Re-read so questions added or renamed in that window appear in the combo.
    tryDb(this, [&] { qTips->refresh(); });
}

void TfrmThazkiegkez::BitBtn1Click()
{
    if (!tips->hasValue()) {
        Dialogs::error(this, QString::fromUtf8(kQuestionRequired));
        tips->setFocus();
        return;
    }
    ThazKieg::Answer a;
    a.recId = RecId;
    a.tipsId = tips->keyValue().toInt();
    // 0 means no fixed answer was chosen.
    a.valaszId = vlsz->hasValue() ? vlsz->keyValue().toInt() : 0;
    a.text = valaszc->text();
    a.number = int(valaszi->GetValue());
    a.date = valaszd->value();
    a.thazId = AktThazId;
    a.albId = AlbId;
    // The input stays for another try.
    try {
        // RecId changes only when the save succeeds; for a new answer it goes in as 0.
        RecId = saveChecked(Stamp, [&] { return ThazKieg::save(a); });
    } catch (const RowChangedError& e) {
        // The row changed after it was read. answerRowChanged deals with it using the list Answers
        // and may re-fill the controls from that list, and the dialog stays open.
        answerRowChanged(this, e, Stamp, Answers, QStringLiteral("REC_ID"),
                         [this] { fillFrom(*Answers); });
        return;
    } catch (const DbError& e) {
        showDbError(this, e);
        return;
    }
    accept();
}

void TfrmThazkiegkez::BitBtn2Click()
{
    reject();
}

void TfrmThazkiegkez::keyPressEvent(QKeyEvent* e)
{
    QWidget* f = focusWidget();
    // In the two combos the arrow keys keep their own item-choosing meaning.
    const bool combo = f == tips || f == vlsz;
    const bool back = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
    case Qt::Key_Escape:
        // Focus moves to Mégsem first, so focusMoved sees Mégsem as the target and skips the
        // question check before the dialog closes.
        BitBtn2->setFocus();
        BitBtn2->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses OK or Mégsem when one of them has focus. Elsewhere Enter acts as Tab, and
        // Shift+Enter as Shift+Tab.
        if (f == BitBtn1 || f == BitBtn2) {
            static_cast<QPushButton*>(f)->click();
            return;
        }
        focusNextPrevChild(!back);
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Falls through to QDialog, so the combo handles the arrow itself.
        if (combo)
            break;
        // Down moves forward and Up moves back, and Shift reverses either: (Down != Shift) is true
        // for Down alone and for Up with Shift.
        focusNextPrevChild((e->key() == Qt::Key_Down) != back);
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}
