#pragma once

#include "core/controls/codetableform.h"

class DbLookupCombo;
class QLineEdit;
class QToolButton;

// "Mérőóra típusok": the meter types with their unit of measure, fee type and maker. As a
// picker it returns SelectedId; callers of the register read tblID() instead. The edit panel
// opens the fee-type and unit windows as pickers ("Új típus", "Új egység").
class TFrmOratip : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmOratip(QWidget* parent = nullptr);

    Dataset* tbl = nullptr;
    QLineEdit* Nev = nullptr;
    DbLookupCombo* Egyseg = nullptr;
    QToolButton* Spbtn0 = nullptr; // "Új egység"
    DbLookupCombo* dijtip = nullptr;
    QToolButton* Spbtn1 = nullptr; // "Új típus"
    QLineEdit* Gyarto = nullptr;

    QVariant tblID() const { return currentKey(); }
    QString NevCheck() const;
    QString EgysegCheck() const;
    QString dijtipCheck() const;

public Q_SLOTS:
    void Spbtn0Click();
    void Spbtn1Click();

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    QString repositionValue() const override;
    void FormClose() override;
};
