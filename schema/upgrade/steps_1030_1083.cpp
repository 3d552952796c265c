#include "schema/upgrade/steptable.h"

namespace UpgradeSteps
{

using namespace Upgrade;

QList<Step> steps1030to1083()
{
    return {};
}

} // namespace UpgradeSteps
