/*
 * Reads and writes roles and their rights over the shared session: plain selects read the roles, a
 * role's rights, the rights tree and the existing names, while stored procedures do the writes.
 * Adding, renaming and deleting a role each commit on their own through callCommitted, whereas
 * saveRights deletes and re-inserts all of a role's rights within a single transaction.
 */
#include "core/rights/szerepek.h"

#include "core/rights/proccall.h"

#include <QHash>

namespace Szerepek
{

RowSet roles(int kind)
{
    return Session::conn().select(
        QStringLiteral("select * from Szerep where szereptipus = ? order by SzerepNev"), {kind});
}

QSet<int> rightsOf(int roleId)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select jog_id from Szerep_Jog where Szerep_ID = ?"), {roleId});
    QSet<int> out;
    for (const QVariantList& row : rs.rows)
        out.insert(row.value(0).toInt());
    return out;
}

namespace
{

QVector<JogNode> childrenOf(int parent, const QHash<int, QVector<QPair<int, QString>>>& byParent,
                            QSet<int>& seen)
{
    QVector<JogNode> out;
    // Depth-first from a parent id, and seen skips any id already placed: rows (1 under 0), (2
    // under 1), (1 under 2) give 1 with child 2, and the second 1 is dropped. Rows whose parent is
    // never reached from 0 are never visited.
    for (const auto& [id, nev] : byParent.value(parent)) {
        if (seen.contains(id))
            continue; // a cycle in the table must not loop
        seen.insert(id);
        JogNode n;
        n.id = id;
        n.nev = nev;
        n.children = childrenOf(id, byParent, seen);
        out << n;
    }
    return out;
}

} // namespace

QVector<JogNode> rightsTree(int kind)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select jog_id, parent_id, jognev from jog where jogtipus = ?"), {kind});
    QHash<int, QVector<QPair<int, QString>>> byParent;
    for (const QVariantList& row : rs.rows)
        byParent[row.value(1).toInt()].append({row.value(0).toInt(), row.value(2).toString()});
    QSet<int> seen;
    return childrenOf(0, byParent, seen);
}

bool nameExists(const QString& name)
{
    const RowSet rs = Session::conn().select(QStringLiteral("select szerepnev from szerep"));
    for (const QVariantList& row : rs.rows)
        if (row.value(0).toString().startsWith(name, Qt::CaseInsensitive))
            return true;
    return false;
}

int save(int id, const QString& name, int kind)
{
    // The id comes from the NEWID output; if that output is missing, toInt gives 0.
    return Rights::callCommitted(QStringLiteral("SZEREP_INSERT"), {{QStringLiteral("ID"), id},
                                                                   {QStringLiteral("SZNEV"), name},
                                                                   {QStringLiteral("SZTIP"), kind}})
        .value(QStringLiteral("NEWID"))
        .toInt();
}

void remove(int id)
{
    Rights::callCommitted(QStringLiteral("SZEREP_DELETE"), {{QStringLiteral("SZID"), id}});
}

void saveRights(int roleId, const QList<int>& rights)
{
    Session& s = Session::conn();
    // If any call throws, the commit is never reached, so the delete and the inserts are written
    // together or not at all.
    Transaction tr(s);
    s.callProc(QStringLiteral("SZEREP_JOG_DELETE"), {{QStringLiteral("SZID"), roleId}});
    for (int jog : rights)
        s.callProc(QStringLiteral("SZEREP_JOG_INSERT"),
                   {{QStringLiteral("SZID"), roleId}, {QStringLiteral("JID"), jog}});
    tr.commit();
}

} // namespace Szerepek
