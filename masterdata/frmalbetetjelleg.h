#pragma once

#include "masterdata/unitcodetable.h"

class RadioGroup;

// "Albetét Jellegek": the characters of a unit, each a name and whether it is a flat.
class TFrmAlbetetJelleg : public TUnitCodeTable
{
    Q_OBJECT
public:
    explicit TFrmAlbetetJelleg(QWidget* parent = nullptr);

    RadioGroup* LAKASTIP = nullptr; // 0 "Lakás", 1 "Nem lakás"

    QString LAKASTIPCheck() const;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    bool keepsNavKeys(QWidget* w) const override;
};
