/*
 * Provides the charge notices' period dialog with a note, and the default period shared by the
 * charge dialogs.
 */
#include "register/frmidomgj.h"

#include "core/aktctx.h"
#include "core/workdate.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

void setChargePeriodDefaults(PeriodDialog& d)
{
    const QDate today = WorkDate::today();
    // The working year is used only when it is above 0 and differs from the calendar year; an
    // AktEv of 0 or below, or one equal to today's year, gives today's year.
    const int year = AktEv == today.year() || AktEv <= 0 ? today.year() : AktEv;
    d.Datefrom->setDate(PeriodRules::defaultFrom(year, PeriodDialog::managementStart()));
    d.Dateto->setDate(PeriodRules::defaultTo(year, today));
}

TFrmIdomgj::TFrmIdomgj(QWidget* parent)
    : PeriodDialog(parent, QStringLiteral("Időszak megadása"), Check::None, true),
      Szoveg(new QPlainTextEdit(this))
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    extras()->addWidget(new QLabel(QStringLiteral("Megjegyzés közlése:"), this));
    extras()->addWidget(Szoveg);
    // Tab moves on from the note.
    Szoveg->setTabChangesFocus(true);
    setChargePeriodDefaults(*this);
}

void TFrmIdomgj::OKbtnClick()
{
    ResultCode = 1;
    accept();
}

bool TFrmIdomgj::eventFilter(QObject* o, QEvent* e)
{
    // The note takes its own keys (new lines, Esc); the dates keep theirs.
    if (e->type() == QEvent::KeyPress && (o == Szoveg || o == Szoveg->viewport()))
        return false;
    // Esc on a date field or on its inner editor is consumed here, so it cannot close the dialog
    // from there.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
        o->isWidgetType() &&
        (o == Datefrom || o == Dateto || static_cast<QWidget*>(o)->parentWidget() == Datefrom ||
         static_cast<QWidget*>(o)->parentWidget() == Dateto))
        return true;
    return PeriodDialog::eventFilter(o, e);
}
