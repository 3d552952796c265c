/*
 * A modal name dialog base class. Its name field is checked when the user leaves it and again on
 * OK. The subclass supplies the repeat check, the write, the cancel result and the rows it shows,
 * and adds its own widgets to body(). A generation counter ties each queued focus-out check to the
 * moment it was started, so OK, Cancel and later focus moves can cancel older checks. ResultId
 * holds the write's result after OK and cancelResult after Cancel, Esc or close.
 */
#include "masterdata/kiegnamedialog.h"

#include "core/controls/closeask.h"
#include "core/controls/radiogroup.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "core/utils.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TKiegNameDialog::TKiegNameDialog(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    // The name is limited to 50 characters.
    Edit1->setMaxLength(50);
    form->addRow(QStringLiteral("Megnevezés:"), Edit1);
    lay->addLayout(form);
    m_body = new QVBoxLayout;
    lay->addLayout(m_body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("Rendben"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Mégsem"), this);
    BitBtn2->setAutoDefault(false);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    lay->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &TKiegNameDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TKiegNameDialog::BitBtn2Click);
    // CloseAsk is given the dialog with its OK and Cancel buttons.
    CloseAsk::forDialog(this, BitBtn1, BitBtn2);
    // Edit1 gets its filter here; every other child gets one on the first show.
    Edit1->installEventFilter(this);
    RadioKeys::movesByUpDown(this);
}

QString TKiegNameDialog::nameCheck() const
{
    // A name made only of spaces is refused before the subclass's repeat check runs.
    if (TrimSpaces(Edit1->text()).isEmpty())
        return QStringLiteral("Megnevezés megadása kötelező");
    return duplicateRefusal(Edit1->text());
}

bool TKiegNameDialog::Edit1Exit()
{
    // Raising the generation cancels any focus-out check still waiting in the queue.
    ++m_checkGeneration;
    // The check is skipped when EditMode is 0 or below, and also when the focus is on Cancel, so
    // the user can always leave.
    if (EditMode <= 0 || QApplication::focusWidget() == BitBtn2)
        return true;
    const QString refusal = nameCheck();
    if (refusal.isEmpty())
        return true;
    // On refusal the focus goes back to the name before the message is shown, and false stops the
    // caller.
    Edit1->setFocus(Qt::OtherFocusReason);
    Dialogs::error(this, refusal);
    return false;
}

void TKiegNameDialog::BitBtn1Click()
{
    if (!Edit1Exit())
        return;
    try {
        // saveChecked uses Stamp and runs the subclass's write inside it. The dialog is accepted
        // only after a write that throws nothing.
        ResultId = saveChecked(Stamp, [this] { return write(); });
    } catch (const RowChangedError& e) {
        // When the row was changed by someone else and rowChangedAnswer returns true, the stored
        // row is shown again. Either way the dialog stays open.
        if (rowChangedAnswer(this, e, Stamp))
            showRow(Stamp.row());
        return;
    } catch (const DbError& e) {
        showDbError(this, e);
        return;
    }
    accept();
}

void TKiegNameDialog::showRow(const QVariantMap& row)
{
    Edit1->setText(row.value(QStringLiteral("TIPUSNEV")).toString());
}

void TKiegNameDialog::BitBtn2Click()
{
    ++m_checkGeneration;
    // QDialog::reject is called directly, because calling the overridden reject would come back
    // here without end.
    ResultId = cancelResult();
    QDialog::reject();
}

void TKiegNameDialog::reject()
{
    // Esc and the window's close button go through the Cancel path, so they also set ResultId.
    BitBtn2Click();
}

void TKiegNameDialog::FormActivate()
{
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TKiegNameDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // This runs on the first show only. By then subclasses have added their widgets, so they also
    // get the filter for focus moves and the arrow keys.
    if (!m_activated) {
        m_activated = true;
        for (QWidget* w : findChildren<QWidget*>())
            if (w != Edit1)
                w->installEventFilter(this);
        FormActivate();
    }
}

bool TKiegNameDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && watched == Edit1) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        QWidget* to = QApplication::focusWidget();
        // Focus lost when the window is deactivated or a popup opens, focus moving to Cancel, and
        // focus leaving the dialog all start no check.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && to
            && to != BitBtn2 && to->window() == this) {
            // The check runs once the focus has moved; a click of a button that runs the
            // check itself comes first and cancels this one.
            const int generation = ++m_checkGeneration;
            QMetaObject::invokeMethod(
                this,
                [this, generation] {
                    // A check runs only if no later check or button click has raised the
                    // generation since, and only while the dialog is still visible.
                    if (generation == m_checkGeneration && isVisible())
                        Edit1Exit();
                },
                Qt::QueuedConnection);
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) {
            const bool shift = k->modifiers() & Qt::ShiftModifier;
            // Down moves to the next child and Up to the previous one, and Shift reverses both.
            // Returning true keeps the key from the widget itself.
            focusNextPrevChild((k->key() == Qt::Key_Down) != shift);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}
