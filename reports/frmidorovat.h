#pragma once

#include "reports/perioddialog.h"

// "Időszak megadás" with a journal-ledger row ("Rovat"): no row means all.
class TfrmIdoRovat : public PeriodLookupDialog
{
    Q_OBJECT
public:
    explicit TfrmIdoRovat(QWidget* parent = nullptr);

    QComboBox* rovatok; // key ROVAT, list ROVATNEV
    // The chosen row's number, Null when none.
    QVariant rovat() const { return lookupKey(); }
};
