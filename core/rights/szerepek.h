#pragma once

#include "core/session.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

// Roles (SZEREP) and the rights they grant (SZEREP_JOG over the rights tree JOG). A role's
// kind is 0 for a general role (an employee's base role) and 1 for a condominium role; the
// rights have the same kinds.
namespace Szerepek
{

inline constexpr int kAltalanos = 0;
inline constexpr int kTarsashaz = 1;

// One right of the tree with the rights below it, in the order the database gives them.
struct JogNode {
    int id = 0;
    QString nev;
    QVector<JogNode> children;
};

// Roles of a kind, by name: every column of SZEREP.
RowSet roles(int kind);

// The rights of a role.
QSet<int> rightsOf(int roleId);

// The rights of a kind as a tree: the top level has PARENT_ID 0; a right whose parent is
// not of the kind is left out with its descendants.
QVector<JogNode> rightsTree(int kind);

// Whether a role's name begins with the typed name, in any letter case: such a name is not
// taken for a new role.
bool nameExists(const QString& name);

// Roles below this id are built in and are never deleted.
inline bool builtIn(int roleId)
{
    return roleId < 4;
}

// Adds (id 0 or unknown) or renames a role; returns its id. Throws DbError.
int save(int id, const QString& name, int kind);
// Deletes a role. Throws DbError (e.g. an employee still holds it).
void remove(int id);
// Replaces the rights of a role with the given ones: all of them or, on any failure, none
// (the old rights stay). Throws DbError.
void saveRights(int roleId, const QList<int>& rights);

} // namespace Szerepek
