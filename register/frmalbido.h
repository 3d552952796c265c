#pragma once

#include "reports/perioddialog.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

// "Időszak megadása" of the owners' current account lists: the period, "Megjelenítés" (by the
// person's address or by the unit's) and "Tételesen". ResultCode 1 for "Elfogad", 2 for
// "Mégsem"; the dates are not compared.
class TFrmAlbIdo : public PeriodDialog
{
    Q_OBJECT
public:
    explicit TFrmAlbIdo(QWidget* parent = nullptr);
    QCheckBox* teteles;
    QGroupBox* RGMegjelenites;
    // The chosen item of "Megjelenítés": 0 "Lakó címe szerint", 1 "Albetétcím szerint".
    int megjelenitesIndex() const;
    void setMegjelenitesIndex(int i);

public Q_SLOTS:
    void OKbtnClick() override;

protected:
    bool eventFilter(QObject*, QEvent*) override { return false; }

private:
    QRadioButton* m_byPerson;
    QRadioButton* m_byUnit;
};
