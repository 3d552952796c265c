#pragma once

#include "reports/perioddialog.h"

// "Időszak megadása" without the same-year rule: the end must come after the start.
class TFrmIdo2 : public PeriodDialog
{
    Q_OBJECT
public:
    explicit TFrmIdo2(QWidget* parent = nullptr);
};
