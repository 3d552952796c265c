#pragma once

#include "reports/perioddialog.h"

#include <QDate>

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

    // The period of a list that asks nothing else: created with the owner, shown modally
    // and freed; false when cancelled.
    static bool askPeriod(QWidget* owner, QDate* from, QDate* to);
};
