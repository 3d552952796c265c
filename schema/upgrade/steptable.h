#pragma once

#include "schema/upgrade/upgradestep.h"

#include <QList>

// The program's upgrade steps, 1030 to 1105.
namespace UpgradeSteps
{

QList<Upgrade::Step> all();

// One list per source file, each in version order.
QList<Upgrade::Step> steps1030to1083();
QList<Upgrade::Step> steps1084to1105();

} // namespace UpgradeSteps
