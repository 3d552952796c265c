#pragma once

#include "reports/perioddialog.h"

class QLineEdit;
class QPlainTextEdit;
class TNumEdit;

// "Időszak megadása" of the consumption statement: the period, an extra fee with its name
// and a note for the statement. ResultCode 1 for "Elfogad", 2 for "Mégsem"; the dates are not
// compared.
class TFrmIdomero : public PeriodDialog
{
    Q_OBJECT
public:
    explicit TFrmIdomero(QWidget* parent = nullptr); // FormCreate

    QLineEdit* szoveg;
    TNumEdit* dij;
    QPlainTextEdit* mgj;

    // The month of a reading date as the period: its first and last day.
    void setMonthOf(const QDate& day);

public Q_SLOTS:
    void OKbtnClick() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
