#pragma once

#include "reports/perioddialog.h"

class QCheckBox;

// "Időszak megadása": the period of the ledger and journal-ledger lists, with two optional
// check boxes.
class TFrmIdo : public PeriodDialog
{
    Q_OBJECT
public:
    explicit TFrmIdo(QWidget* parent = nullptr);
    QCheckBox* nt;  // "A nullás tételeket ne jelenítse meg" (hidden)
    QCheckBox* nzt; // "Az éves záró tételekkel ne számoljon" (hidden)
};
