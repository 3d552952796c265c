#pragma once

#include "masterdata/unitcodetable.h"

// "Tulajdoni Jogviszonyok": the ownership relations a unit's owner can stand in.
class TFrmTulajdonviszony : public TUnitCodeTable
{
    Q_OBJECT
public:
    explicit TFrmTulajdonviszony(QWidget* parent = nullptr);
};
