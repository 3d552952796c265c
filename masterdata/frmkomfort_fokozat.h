#pragma once

#include "masterdata/unitcodetable.h"

// "Komfort Fokozatok": the comfort levels of a unit.
class TFrmKomfort_fokozat : public TUnitCodeTable
{
    Q_OBJECT
public:
    explicit TFrmKomfort_fokozat(QWidget* parent = nullptr);

protected:
    bool keepsNavKeys(QWidget*) const override { return false; }
};
