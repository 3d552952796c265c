#include "schema/upgrade/steptable.h"

namespace UpgradeSteps
{

QList<Upgrade::Step> all()
{
    QList<Upgrade::Step> steps = steps1030to1083();
    steps << steps1084to1105();
    return steps;
}

} // namespace UpgradeSteps
