/*
 * Builds the same-year period dialog with two check boxes added to the extras area and hidden for
 * callers to show. askPeriod runs it modally on the stack.
 */
#include "reports/frmido.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QVBoxLayout>

TFrmIdo::TFrmIdo(QWidget* parent)
    : PeriodDialog(parent, QStringLiteral("Időszak megadása"), Check::SameYear, true),
      nt(new QCheckBox(QStringLiteral("A nullás tételeket ne jelenítse meg"), this)),
      nzt(new QCheckBox(QStringLiteral("Az éves záró tételekkel ne számoljon"), this))
{
    extras()->addWidget(nt);
    extras()->addWidget(nzt);
    nt->hide();
    nzt->hide();
}

bool TFrmIdo::askPeriod(QWidget* owner, QDate* from, QDate* to)
{
    TFrmIdo dlg(owner);
    dlg.exec();
    // ResultCode 2 returns false without touching the dates; any other code copies both.
    if (dlg.ResultCode == 2)
        return false;
    *from = dlg.Datefrom->date();
    *to = dlg.Dateto->date();
    return true;
}
