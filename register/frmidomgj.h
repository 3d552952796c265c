#pragma once

#include "reports/perioddialog.h"

class QPlainTextEdit;

// The default period of the charge dialogs: the calendar year while it is the working year,
// otherwise the working year; from the later of its 1 January and the management start, to
// today in the calendar year, otherwise to 31 December.
void setChargePeriodDefaults(PeriodDialog& d);

// "Időszak megadása" of the charge notices: the period and a note printed on the notice.
// ResultCode 1 for "Elfogad", 2 for "Mégsem"; the dates are not compared.
class TFrmIdomgj : public PeriodDialog
{
    Q_OBJECT
public:
    explicit TFrmIdomgj(QWidget* parent = nullptr);
    QPlainTextEdit* Szoveg;

public Q_SLOTS:
    void OKbtnClick() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
