#pragma once

#include "reports/perioddialog.h"

class Dataset;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

// "Időszak megadása" of the balance summaries: two check boxes, the account type of the
// own bank accounts and the order (by name or by unit number).
class TfrmIdo3 : public PeriodDialog
{
    Q_OBJECT
public:
    explicit TfrmIdo3(QWidget* parent = nullptr);

    QCheckBox* nt;          // "A nullás tételeket ne jelenítse meg" (hidden)
    QCheckBox* ChBoxNullas; // ticked, hidden
    QLabel* LabelSzTip;     // hidden
    QComboBox* DBLCBSztip;  // key ID, list SZAMLATIPUS of ADODSSajatBankok (hidden)
    QGroupBox* rg;          // " Rendezettség "
    QRadioButton* rgNevsor;
    QRadioButton* rgAlbetetszam;
    // The own bank accounts of the combo; the caller sets its SQL and opens it.
    Dataset* ADODSSajatBankok;
    // The text shown in DBLCBSztip when "Elfogad" was pressed.
    QString SzTipText;

    // 0 "Névsor", 1 "Albetétszám".
    int rgItemIndex() const;

public Q_SLOTS:
    void OKbtnClick() override;
    void ntClick();

private:
    void fillSztip();
};
