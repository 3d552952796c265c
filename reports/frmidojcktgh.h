#pragma once

#include "reports/frmidojc.h"

// "Költséghely,költségnem lista paraméterek": the lists of TFrmIdoJc for one cost centre of
// the current condominium (rows of KWKH); the balances stay the condominium's.
class TFrmIdoJcktgh : public TFrmIdoJc
{
    Q_OBJECT
public:
    explicit TFrmIdoJcktgh(QWidget* parent = nullptr);

    QLabel* LabelKtgh;
    QComboBox* ktgid; // key ID, list NEV ("name (code)")
    Dataset* ktgh;

public Q_SLOTS:
    void CancelbtnClick() override;

protected:
    bool checkMore() override;
    QVariant costCentre() const override;
    QString reportTitle(KtgMode m) const override;
    QString excelName(KtgMode m) const override;
    void setUpBands(KtgnforgReport& r, KtgMode m, bool withBalances) override;
};
