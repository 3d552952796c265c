#pragma once

#include "schema/upgrade/steptable.h"
#include "schema/upgrade/upgradestep.h"

#include <QList>
#include <QString>

// The schema upgrade of every start: reads the recorded version (GLOBAL 'dbver'), writes the
// program's version text as 'prgver', and offers the database to every step in version
// order (a step that accepts two versions is offered it twice in a row). A step that fails
// returns a value no later step accepts, so the rest of the chain changes nothing.
// Errors it does not handle (no 'dbver' row, a failing GLOBAL statement) escape as DbError.
class DbRestructure
{
public:
    // appVersion: Tdm::GetAppVersion().
    static void run(const QString& appVersion);
    // The same over a step table and object texts of the caller's (tests).
    static void run(const QString& appVersion, const QList<Upgrade::Step>& steps,
                    const Upgrade::ObjectTexts& texts = Upgrade::ObjectTexts());

    // After the steps: the catch-ups of the version the database stands at whose objects it
    // lacks.
    static void catchUp(const QList<UpgradeSteps::CatchUp>& catchUps,
                        const Upgrade::ObjectTexts& texts = Upgrade::ObjectTexts());

    // The steps in calling order: each step once per version it accepts.
    static QList<const Upgrade::Step*> chain(const QList<Upgrade::Step>& steps);
};
