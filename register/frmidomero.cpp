#include "register/frmidomero.h"

#include "core/controls/numedit.h"
#include "core/workdate.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// Builds the consumption statement's period dialog with an extra fee name of up to 50 characters,
// the fee as a two-decimal number of up to 8 characters, and a note. The period starts at the
// later of 1 January of today's year and the management start, and ends today.
TFrmIdomero::TFrmIdomero(QWidget* parent)
    : PeriodDialog(parent, QStringLiteral("Időszak megadása"), Check::None, true),
      szoveg(new QLineEdit(this)), dij(new TNumEdit(this)), mgj(new QPlainTextEdit(this))
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    szoveg->setMaxLength(50);
    dij->setEditType(etFloat);
    dij->Decimals = 2;
    dij->setMaxLength(8);
    dij->setToolTip(
        QStringLiteral("Adja meg az Egységárat! A mező kitöltése kötelező!(Max 8 szám)"));
    // Tab leaves the note instead of being typed into it.
    mgj->setTabChangesFocus(true);
    extras()->addWidget(new QLabel(QStringLiteral("Számlázandó egyéb díj megnevezése:"), this));
    extras()->addWidget(szoveg);
    extras()->addWidget(new QLabel(QStringLiteral("Számlázandó egyéb díj:"), this));
    extras()->addWidget(dij);
    extras()->addWidget(
        new QLabel(QStringLiteral("Megjegyzés felvétele az előírásközlőre:"), this));
    extras()->addWidget(mgj);
    const QDate today = WorkDate::today();
    Datefrom->setDate(qMax(PeriodDialog::managementStart(), QDate(today.year(), 1, 1)));
    Dateto->setDate(today);
}

void TFrmIdomero::setMonthOf(const QDate& day)
{
    // An invalid day leaves the period as it was; a day of a 30-day month gives its 1st to its
    // 30th.
    if (!day.isValid())
        return;
    Datefrom->setDate(QDate(day.year(), day.month(), 1));
    Dateto->setDate(QDate(day.year(), day.month(), day.daysInMonth()));
}

void TFrmIdomero::OKbtnClick()
{
    // 1 tells the caller that Elfogad was chosen; accept() then closes the dialog.
    ResultCode = 1;
    accept();
}

bool TFrmIdomero::eventFilter(QObject* o, QEvent* e)
{
    // The note takes its own keys (new lines, Esc).
    if (e->type() == QEvent::KeyPress && (o == mgj || o == mgj->viewport()))
        return false;
    return PeriodDialog::eventFilter(o, e);
}
