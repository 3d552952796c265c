#pragma once

#include "core/session.h"

#include <QDate>
#include <QString>

// Employees (DOLGOZO) and their roles per condominium (DOLGOZO_THAZ).
namespace Dolgozok
{

// The administrator: editing asks first; employees below kFirstDeletable are never deleted.
inline constexpr int kRendszergazda = 1;
inline constexpr int kFirstDeletable = 2;

// The fields of the users window. An invalid validity end means none.
struct Dolgozo {
    int userId = 0; // 0 for a new employee
    QString login;
    QString teljesNev;
    QDate ervKezdet;
    QDate ervVege;
    bool aktiv = true;
    int alapSzerepId = 0;
};

// Employees ordered by full name or by login; all of them or the active ones only. The
// password is not read; a validity end without a date is null.
RowSet employees(bool activeOnly, bool byLogin);

// The employee's roles per condominium: USER_ID, THAZ_ID, SZEREP_ID, NEV (street and house
// number of the condominium) and SZEREPNEV.
RowSet condominiumRoles(int userId);

// Every condominium.
RowSet condominiums();

// The role every new employee and every new condominium of an employee starts with: the
// condominium role with the lowest id, 0 when there is none.
int defaultCondominiumRole();

// Whether another employee than exceptId has this login, in any letter case.
bool loginTaken(const QString& login, int exceptId = 0);

// The form a login name is stored in.
QString storedLogin(const QString& typed);

// Adds (userId 0) or updates an employee; returns its id. A new employee gets the role
// defSzerep in every condominium. The password is stored as a salted hash; an empty one
// keeps the stored password of an existing employee. Throws DbError.
int save(const Dolgozo& d, const QString& newPassword, int defSzerep);

// Deletes an employee with its condominium roles. Throws DbError.
void remove(int userId);

// Gives the employee the role in every condominium where it has none yet. Throws DbError.
void addMissingCondominiums(int userId, int szerepId);

// Changes the employee's role in a condominium from oldSzerep to newSzerep (adds the row
// when the employee has no role oldSzerep there). Throws DbError.
void setCondominiumRole(int userId, int thazId, int oldSzerep, int newSzerep);

} // namespace Dolgozok
