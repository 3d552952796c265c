#pragma once

#include "schema/upgrade/upgradestep.h"

#include <QList>

// The program's upgrade steps, 1030 to 1108.
namespace UpgradeSteps
{

QList<Upgrade::Step> all();

// A database that reached the newest version before some objects of it came gets them once
// at a start: each catch-up with the probe that tells they are there.
struct CatchUp {
    Upgrade::Probe done;
    Upgrade::Step step;
};
QList<CatchUp> catchUps();

// One list per source file, each in version order.
QList<Upgrade::Step> steps1030to1083();
QList<Upgrade::Step> steps1084to1105();

// Some data fixes look rows up, once for every row they change, by columns that have no
// index at that version (the old keys are gone, the new ones come later): their time grows
// with the product of the two tables. An index made for the fixes and dropped again in the
// same step turns each lookup into an index search, while the statements stay as they are.
// Firebird builds an index at commit: the creation goes before a commit point that precedes
// the fixes. Both operations look first, so a step that runs again finds its index.
struct WorkIndex {
    const char* name;
    const char* table;
    const char* columns;
};
QString workIndexDefinition(const WorkIndex& i); // "CREATE INDEX name ON table (columns)"
Upgrade::Op createWorkIndex(const WorkIndex& i);
Upgrade::Op dropWorkIndex(const WorkIndex& i);

// "DELETE FROM table WHERE ID IN (SELECT column FROM source WHERE condition)" runs the
// sub-select once per row of the table. This block deletes the same rows: it reads the
// distinct keys once (sorted, so before any row goes) and deletes each by the table's key.
QString deleteByKeys(const QString& table, const QString& column, const QString& source,
                     const QString& condition);

} // namespace UpgradeSteps
