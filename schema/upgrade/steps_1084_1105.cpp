#include "schema/upgrade/steptable.h"

namespace UpgradeSteps
{

using namespace Upgrade;

QList<Step> steps1084to1105()
{
    return {};
}

} // namespace UpgradeSteps
