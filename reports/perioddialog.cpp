/*
 * Implements the shared period dialog: default dates taken from the working year and the
 * condominium's start of management, the acceptance checks, and keyboard handling in which Enter,
 * Up and Down move between fields. An application-wide event filter sees every key before the
 * controls do. It routes keys in date edits, combo boxes and, when form keys are on, other fields,
 * and it checks the period when the focus leaves the end date. PeriodLookupDialog adds a lookup
 * combo filled by a query and a hidden check box to the extras layout. The start-of-management
 * source is a process-wide function that callers can replace.
 */
#include "reports/perioddialog.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/radiogroup.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/workdate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace PeriodRules {

// A start later in the working year is used as it is. A start in an earlier year, or an invalid
// date, gives 1 January.
QDate defaultFrom(int year, const QDate& managementStart)
{
    const QDate jan1(year, 1, 1);
    return managementStart.isValid() && managementStart > jan1 ? managementStart : jan1;
}

QDate defaultTo(int year, const QDate& today)
{
    return year == today.year() ? today : QDate(year, 12, 31);
}

} // namespace PeriodRules

namespace {

// A function-local static, created on first use and empty by default; while it is empty,
// managementStart reads the condominium's data.
std::function<QDate()>& startSource()
{
    static std::function<QDate()> f;
    return f;
}

QDateEdit* makeDateEdit(QWidget* parent)
{
    return new DateEdit(parent);
}

// The drop-down calendar opens as a click on its arrow does.
void openCalendar(QDateEdit* e)
{
    // Sends a left-button press near the right edge at half height, where the arrow is; no release
    // event follows.
    const QPointF pos(e->width() - 4, e->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, pos, e->mapToGlobal(pos), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e, &press);
}

bool calendarOpen(QDateEdit* e)
{
    // The calendar counts as open when the window that holds it is visible.
    return e->calendarWidget() && e->calendarWidget()->window()->isVisible();
}

// Starts with o itself, then walks up the parents, so a key in a date edit's or combo's inner
// editor finds the owning control; returns nullptr when none matches.
template <typename T>
T* ownerOf(QObject* o)
{
    for (; o; o = o->parent())
        if (auto* t = qobject_cast<T*>(o))
            return t;
    return nullptr;
}

} // namespace

void PeriodDialog::setManagementStartSource(std::function<QDate()> source)
{
    startSource() = std::move(source);
}

// An installed source takes precedence. Otherwise a database error is logged and gives an invalid
// date, which defaultFrom treats as having no start.
QDate PeriodDialog::managementStart()
{
    if (startSource())
        return startSource()();
    try {
        return ThazManagement::of(AktThazId).start;
    } catch (const DbError& e) {
        logDbError(e, nullptr, "PeriodDialog::managementStart");
        return {}; // no condominium row: the year's first day stands
    }
}

PeriodDialog::PeriodDialog(QWidget* parent, const QString& caption, Check check, bool formKeys,
                           DateKeys dateKeys)
    : QDialog(parent), Label1(new QLabel(QStringLiteral("Időszak kezdete:"), this)),
      Datefrom(makeDateEdit(this)), Label3(new QLabel(QStringLiteral("-"), this)),
      Label2(new QLabel(QStringLiteral("Időszak vége:"), this)), Dateto(makeDateEdit(this)),
      OKbtn(new QPushButton(QStringLiteral("Elfogad"), this)),
      Cancelbtn(new QPushButton(QStringLiteral("Mégsem"), this)), m_check(check),
      m_formKeys(formKeys), m_dateKeys(dateKeys), m_extras(new QVBoxLayout)
{
    setWindowTitle(caption);
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(Datefrom, 1, 0);
    grid->addWidget(Label3, 1, 1);
    grid->addWidget(Dateto, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKbtn);
    buttons->addWidget(Cancelbtn);
    for (QPushButton* b : {OKbtn, Cancelbtn}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(m_extras);
    lay->addStretch();
    lay->addLayout(buttons);
    connect(OKbtn, &QPushButton::clicked, this, &PeriodDialog::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &PeriodDialog::CancelbtnClick);

    const QDate today = WorkDate::today();
    // AktEv is used as the working year when it is positive; otherwise the working date's year is
    // used.
    const int year = AktEv > 0 ? AktEv : today.year();
    // Without a check the period is the whole calendar year and management start is not read.
    if (check == Check::None) {
        Datefrom->setDate(QDate(year, 1, 1));
        Dateto->setDate(QDate(year, 12, 31));
    } else {
        Datefrom->setDate(PeriodRules::defaultFrom(year, managementStart()));
        Dateto->setDate(PeriodRules::defaultTo(year, today));
    }
    ResultCode = 0;
    // SameYearOnly is public and CheckPeriod reads it, so a derived dialog can change the rule
    // after construction.
    SameYearOnly = check == Check::SameYear ? 1 : 0;
    // The dialog sees every key of its controls first.
    qApp->installEventFilter(this);
    if (formKeys)
        RadioKeys::movesByUpDown(this);
}

// Check::None accepts anything. With SameYearOnly 1 the years must match and the focus goes back
// to the end date. With EndAfterStart the end must be strictly later, so equal dates are refused.
// SameYear with SameYearOnly set to 0 accepts anything. ResultCode becomes 2 on refusal and 0 on
// acceptance.
bool PeriodDialog::CheckPeriod()
{
    if (m_check == Check::None)
        return true;
    if (SameYearOnly == 1) {
        if (Datefrom->date().year() != Dateto->date().year()) {
            Dialogs::info(this, QStringLiteral("Csak azonos évet adhat meg"));
            ResultCode = 2;
            Dateto->setFocus();
            return false;
        }
    } else if (m_check == Check::EndAfterStart && Dateto->date() <= Datefrom->date()) {
        Dialogs::error(this, QStringLiteral("Az időszak megadása nem jó!"));
        ResultCode = 2;
        return false;
    }
    ResultCode = 0;
    return true;
}

void PeriodDialog::OKbtnClick()
{
    if (CheckPeriod())
        accept();
}

void PeriodDialog::CancelbtnClick()
{
    // done is called directly rather than reject, which calls back into this slot.
    ResultCode = 2;
    done(QDialog::Rejected);
}

void PeriodDialog::reject()
{
    // Esc and the close box cancel, like "Mégsem".
    CancelbtnClick();
}

void PeriodDialog::moveFocus(bool forward)
{
    focusNextPrevChild(forward);
}

void PeriodDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        CancelbtnClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool PeriodDialog::navigationKey(QKeyEvent* e)
{
    // Enter and Down move forward and Up moves back; Shift reverses each.
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        moveFocus(!shift);
        return true;
    case Qt::Key_Up:
        moveFocus(shift);
        return true;
    default:
        return false;
    }
}

bool PeriodDialog::dateKey(QDateEdit* edit, QKeyEvent* e)
{
    // While the calendar is open or Alt is held, the key goes to the date edit itself, so the
    // arrow keys work inside the calendar.
    if (calendarOpen(edit) || (e->modifiers() & Qt::AltModifier))
        return false;
    if (e->key() == Qt::Key_F2) {
        openCalendar(edit);
        return true;
    }
    return navigationKey(e);
}

bool PeriodDialog::eventFilter(QObject* o, QEvent* e)
{
    // Matches a focus-out of the end date or of its inner editor.
    if (e->type() == QEvent::FocusOut && isVisible() && ownerOf<QDateEdit>(o) == Dateto) {
        // Leaving the end date checks the period, unless a button takes the focus.
        QWidget* next = QApplication::focusWidget();
        // The check runs only when the focus moves to another field of this dialog. Moving to
        // OKbtn or Cancelbtn, or to another window, skips it.
        if (next && next->window() == this && ownerOf<QDateEdit>(next) != Dateto
            && next != OKbtn && next != Cancelbtn)
            CheckPeriod();
        return false;
    }
    if (e->type() != QEvent::KeyPress || !o->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(o);
    if (w->window() != this)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (auto* de = ownerOf<QDateEdit>(o)) {
        // With DateKeys::FromOnly the end date keeps its own handling of Enter and the arrows.
        if (de == Datefrom || (de == Dateto && m_dateKeys == DateKeys::Both))
            return dateKey(de, k);
        return false;
    }
    if (auto* cb = ownerOf<QComboBox>(o)) {
        // An open list gets its keys without filtering.
        if (cb->view() && cb->view()->isVisible())
            return false;
        const bool shift = k->modifiers() & Qt::ShiftModifier;
        switch (k->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // Clears the choice back to index -1; for the lookup dialog this means all rows.
            cb->setCurrentIndex(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            moveFocus(!shift);
            return true;
        case Qt::Key_F2:
            if (k->modifiers() & Qt::AltModifier)
                return false;
            cb->showPopup();
            return true;
        default:
            return false;
        }
    }
    // Without form keys, or while the radio group handles the key, the key takes its normal path.
    if (!m_formKeys || RadioKeys::choosing(o, k))
        return false;
    // A focused button answers Enter as everywhere else; the form keys move on from fields.
    if (w == QApplication::focusWidget() && ButtonKeys::enterPresses(w, k))
        return true;
    if (k->key() == Qt::Key_Escape) {
        CancelbtnClick();
        return true;
    }
    return navigationKey(k);
}

PeriodLookupDialog::PeriodLookupDialog(QWidget* parent, const QString& caption,
                                       const QString& sql, const QString& keyField,
                                       const QString& listField)
    : PeriodDialog(parent, caption, Check::SameYear, false, DateKeys::FromOnly),
      nt(new QCheckBox(QStringLiteral("A nullás tételeket ne jelenítse meg"), this)),
      m_lookup(new QComboBox(this))
{
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Rovat"), m_lookup);
    extras()->addLayout(form);
    extras()->addWidget(nt);
    nt->hide();
    m_lookup->setMinimumWidth(300);
    tryDb(this, [&] {
        const RowSet rs = Session::conn().select(sql);
        for (int r = 0; r < rs.size(); ++r)
            m_lookup->addItem(rs.value(r, listField).toString(), rs.value(r, keyField));
    });
    // Starts with nothing chosen, so lookupKey returns a null QVariant until the user picks a row.
    m_lookup->setCurrentIndex(-1);
}

QVariant PeriodLookupDialog::lookupKey() const
{
    return m_lookup->currentIndex() < 0 ? QVariant() : m_lookup->currentData();
}
