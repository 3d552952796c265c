/*
 * A period dialog that only checks the end against the start, with no extra controls.
 */
#include "reports/frmido2.h"

TFrmIdo2::TFrmIdo2(QWidget* parent)
    : PeriodDialog(parent, QStringLiteral("Időszak megadása"), Check::EndAfterStart, true)
{
}
