#pragma once

#include "reports/perioddialog.h"

// "Idoszak megadása" with a legal title ("Rovat"): no title means all.
class TfrmIdoJogcim : public PeriodLookupDialog
{
    Q_OBJECT
public:
    explicit TfrmIdoJogcim(QWidget* parent = nullptr);

    QComboBox* jogcimek; // key KOD, list JCNEV
    // The chosen title's code, empty when none.
    QString jogcimKod() const { return lookupKey().toString(); }
};
