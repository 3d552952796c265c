/*
 * Edits the end of a person's relationship to a unit: the end date, the balance at that date and a
 * reason of at most 250 characters. Leaving the date re-reads the balance through JogVeg::balance.
 * Elfogad stores the record through saveChecked against Stamp and closes only on success, while
 * Restorebtn removes the stored end. One event filter on every child turns Esc into Mégsem and
 * turns Enter, Down and Up into focus moves.
 */
#include "register/frmjogend.h"

#include "core/controls/closeask.h"
#include "core/controls/dateedit.h"
#include "core/controls/numedit.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "register/lakodata.h"

#include <QCalendarWidget>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

constexpr int kOkLimit = 250;

// Walks up the parent chain, so the line edit inside a date edit counts as the date field too.
bool isDateField(QObject* o)
{
    for (QObject* p = o; p; p = p->parent())
        if (qobject_cast<QDateEdit*>(p))
            return true;
    return false;
}

} // namespace

TFrmJogEnd::TFrmJogEnd(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Jogviszony megszüntetése"));
    auto* lay = new QVBoxLayout(this);
    Nev = new QLabel(this);
    QFont f = Nev->font();
    f.setBold(true);
    f.setUnderline(true);
    Nev->setFont(f);
    lay->addWidget(Nev);

    auto* form = new QFormLayout;
    Jogend = new DateEdit(this);
    form->addRow(QStringLiteral("Jogviszony vége:"), Jogend);
    egal = new TNumEdit(this);
    egal->setEditType(etFloat);
    egal->Decimals = 2;
    // The negative floor lets a negative balance be shown or typed.
    egal->Min = -1e12;
    form->addRow(QStringLiteral("Albetét egyenlege a jogviszony megszüntekor"), egal);
    ok = new QPlainTextEdit(this);
    ok->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Megszünés oka:"), ok);
    lay->addLayout(form);

    auto* bar = new QHBoxLayout;
    OKbtn = new QPushButton(QStringLiteral("Elfogad"), this);
    Cancelbtn = new QPushButton(QStringLiteral("Mégsem"), this);
    Restorebtn = new QPushButton(QStringLiteral("Jogviszony visszaállítása"), this);
    Restorebtn->setVisible(false);
    bar->addWidget(OKbtn);
    bar->addWidget(Cancelbtn);
    bar->addStretch(1);
    bar->addWidget(Restorebtn);
    lay->addLayout(bar);
    // No button presses itself on Enter; the event filter decides what Enter does.
    for (QPushButton* b : {OKbtn, Cancelbtn, Restorebtn})
        b->setAutoDefault(false);

    connect(OKbtn, &QPushButton::clicked, this, &TFrmJogEnd::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmJogEnd::CancelbtnClick);
    CloseAsk::forDialog(this, OKbtn, Cancelbtn);
    connect(Restorebtn, &QPushButton::clicked, this, &TFrmJogEnd::RestorebtnClick);
    connect(Jogend, &QDateEdit::editingFinished, this, &TFrmJogEnd::JogendExit);
    connect(ok, &QPlainTextEdit::textChanged, this, [this] {
        // The reason is stored in 250 characters.
        const QString t = ok->toPlainText();
        // setPlainText fires textChanged again, but the cut text is within the limit, so the
        // second pass does nothing; 300 pasted characters keep the first 250.
        if (t.size() > kOkLimit)
            ok->setPlainText(t.left(kOkLimit));
    });
    // Only children that exist at this point are filtered, so this must stay after all the
    // controls are built.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // FormCreate
    Jogend->setValue(WorkDate::today());
}

void TFrmJogEnd::setChangeForm()
{
    setWindowTitle(QStringLiteral("Jogviszony módosítása/visszaállítása"));
    OKbtn->setText(QStringLiteral("Módosít"));
    Restorebtn->setVisible(true);
}

void TFrmJogEnd::JogendExit()
{
    // An empty date keeps the amount that was there.
    if (Jogend->isEmpty())
        return;
    try {
        egal->SetValue(JogVeg::balance(AlbId, LakoId, JogStart, Jogend->value()));
    } catch (const DbError& e) {
        showDbError(this, e); // the amount keeps its value
    }
}

void TFrmJogEnd::OKbtnClick()
{
    if (Jogend->isEmpty()) {
        Dialogs::error(this, QStringLiteral("A jogviszony vége megadása kötelező"));
        Jogend->setFocus();
        return;
    }
    JogVeg::EndRecord e;
    e.id = JogvegId;
    e.albId = AlbId;
    e.lakoId = LakoId;
    e.alkId = AlkId;
    e.jogEnd = Jogend->value();
    e.egal = egal->Value();
    e.ok = ok->toPlainText();
    // Shown once; the dialog stays open with what was typed.
    try {
        JogvegId = saveChecked(Stamp, [&] { return JogVeg::store(e); });
    } catch (const RowChangedError& changed) {
        // When the user takes the stored version, the controls are reloaded from the
        // relationship's current end; either way the dialog stays open for another try.
        if (rowChangedAnswer(this, changed, Stamp))
            tryDb(this, [&] {
                const JogVeg::EndRecord now = JogVeg::ofRelationship(AlkId);
                Jogend->setValue(now.jogEnd);
                egal->SetValue(now.egal);
                ok->setPlainText(now.ok);
            });
        return;
    } catch (const DbError& failed) {
        showDbError(this, failed);
        return;
    }
    accept();
}

void TFrmJogEnd::CancelbtnClick()
{
    reject();
}

void TFrmJogEnd::RestorebtnClick()
{
    if (!Dialogs::yesNo(this,
                        QStringLiteral("Biztosan vissza akarja állítani a lakó jogviszonyát?"))) {
        accept();
        return;
    }
    // A failed restore keeps the dialog open; only success ends it with Accepted.
    if (!tryDb(this, [&] { JogVeg::restore(JogvegId); }))
        return;
    accept();
}

bool TFrmJogEnd::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool shift = k->modifiers() & Qt::ShiftModifier;
    // Esc from any child cancels, after focusing Mégsem.
    if (k->key() == Qt::Key_Escape) {
        Cancelbtn->setFocus();
        CancelbtnClick();
        return true;
    }
    if (isDateField(o)) {
        // The end date: F2 opens the calendar; the moving keys leave it, unless Alt is held
        // or the calendar is open.
        if ((k->modifiers() & Qt::AltModifier) || Jogend->calendarWidget()->isVisible())
            return false;
        if (k->key() == Qt::Key_F2)
            return false; // DateEdit opens it
    }
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On a button, Enter keeps its normal handling; in any other field it moves forward like
        // Down, and Shift reverses the direction of Enter, Down and Up.
        if (qobject_cast<QPushButton*>(o))
            return QDialog::eventFilter(o, e);
        [[fallthrough]];
    case Qt::Key_Down:
        focusNextPrevChild(!shift);
        return true;
    case Qt::Key_Up:
        focusNextPrevChild(shift);
        return true;
    default:
        return QDialog::eventFilter(o, e);
    }
}
