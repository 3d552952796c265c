#pragma once

#include "reports/alblist.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class RadioGroup;
class TNumEdit;

// "Albetét lista": conditions on the units of the current condominium and two sort keys;
// "OK" shows the list in the preview.
class TfrmAlblistprm : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAlblistprm(QWidget* parent = nullptr);

    RadioGroup* vo;             // "Igen", "Nem", "Mindegy"
    QComboBox* albjel;          // key ID, list NEV of ALB_JELLEG
    QComboBox* albtulv;         // TUL_VISZONY
    QComboBox* albkomf;         // KOMF_FOK
    QComboBox* albktgh;         // every cost centre, "name (code)"
    RadioGroup* AlbInfo_BEFTIP; // "&Csekk", "&Utalás", "&Pénztár", "&Mindegy"
    QCheckBox* g;
    QCheckBox* t;
    QCheckBox* e;
    QCheckBox* l;
    QCheckBox* b;
    TNumEdit* tulht;
    TNumEdit* tulhi;
    TNumEdit* tert;
    TNumEdit* terig;
    TNumEdit* laktol;
    TNumEdit* lakig;
    TNumEdit* legtol;
    TNumEdit* legig;
    TNumEdit* sztol;
    TNumEdit* szig;
    QComboBox* rend;  // "Név" at creation
    QComboBox* rend2; // none at creation
    QPushButton* BitBtn1; // "OK"
    QPushButton* BitBtn2; // "Vissza"

    // The conditions as the controls hold them.
    AlblistConditions conditions() const;

public Q_SLOTS:
    void BitBtn1Click();
    void FormCreate();
};
