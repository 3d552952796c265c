#pragma once

#include "schema/upgrade/upgradestep.h"

#include <functional>

namespace Upgrade
{

// Offers the database to one step: returns the version value for the next step (the step's
// version plus one when it finished; the received value when it did not apply or its
// statements failed; "0" when it aborted). Runs on the program's connection.
QString runStep(const Step& step, const QString& received, const ObjectTexts& texts);

// Hears the failures that the first generation of steps lets pass without a trace (their
// statements may fail by design): the step's version, the statement's label and the server's
// text. None by default; tests use it to see what went wrong.
using QuietFailureHook =
    std::function<void(int version, const QString& label, const QString& message)>;
void setQuietFailureHook(QuietFailureHook hook);

} // namespace Upgrade
