/*
 * Collects the upgrade steps into one list and builds the SQL that the data fixes share: a work
 * index's create and drop operations and the keyed delete block. The index operations take their
 * guard probe from the same index name that the statement uses.
 */
#include "schema/upgrade/steptable.h"

#include "schema/upgrade/opdata.h"

namespace UpgradeSteps
{

QList<Upgrade::Step> all()
{
    // Concatenation keeps the first list's steps ahead of the second's, and each list's own order
    // carries over.
    QList<Upgrade::Step> steps = steps1030to1083();
    steps << steps1084to1105();
    return steps;
}

QString workIndexDefinition(const WorkIndex& i)
{
    // checkedName upper-cases and checks the index and table names, throwing StepFault on a bad
    // one; the column list goes in as written.
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(Upgrade::checkedName(QLatin1String(i.name)),
             Upgrade::checkedName(QLatin1String(i.table)), QLatin1String(i.columns));
}

Upgrade::Op createWorkIndex(const WorkIndex& i)
{
    using namespace Upgrade;
    return Op::sql(workIndexDefinition(i)).ifAbsent(Probe::of(index(QLatin1String(i.name))));
}

Upgrade::Op dropWorkIndex(const WorkIndex& i)
{
    return Upgrade::Op::dropIfPresent(Upgrade::index(QLatin1String(i.name)));
}

QString deleteByKeys(const QString& table, const QString& column, const QString& source,
                     const QString& condition)
{
    // Placeholders: %1 table, %2 key column, %3 source, %4 condition; all four are put in as
    // given.
    return QStringLiteral("EXECUTE BLOCK AS DECLARE K INTEGER; BEGIN "
                          "FOR SELECT DISTINCT %2 FROM %3 WHERE %4 AND %2 IS NOT NULL INTO :K DO "
                          "DELETE FROM %1 WHERE ID = :K; END")
        .arg(table, column, source, condition);
}

} // namespace UpgradeSteps
