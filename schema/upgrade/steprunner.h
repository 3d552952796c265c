#pragma once

#include "schema/upgrade/upgradestep.h"

namespace Upgrade
{

// Offers the database to one step: returns the version value for the next step (the step's
// version plus one when it finished; the received value when it did not apply or its
// statements failed; "0" when it aborted). Runs on the program's connection.
QString runStep(const Step& step, const QString& received, const ObjectTexts& texts);

} // namespace Upgrade
