/*
 * Wraps the employee and role tables in plain calls on the session connection. Reads are single
 * selects returned as RowSets, and every change goes through a stored procedure: save() runs in
 * its own transaction, and the others go through Rights::callCommitted. Logins are stored
 * lowercased and compared without regard to case, so loginTaken() and storedLogin() agree on one
 * form.
 */
#include "core/rights/dolgozok.h"

#include "core/emptydate.h"
#include "core/passwordhash.h"
#include "core/rights/proccall.h"

namespace Dolgozok
{

namespace
{

// The date the program writes for "no date".

} // namespace

RowSet employees(bool activeOnly, bool byLogin)
{
    // Every column but the password; the empty date as no date.
    QString sql = QStringLiteral("select USER_ID, LOGINNEV, TELJESNEV, ERVKEZDET, "
                                 "nullif(ERVVEGE, date '1899-12-30') ERVVEGE, AKTIV, "
                                 "ALAPSZEREP_ID from Dolgozo");
    // Compares AKTIV to 1, the value save() writes for an active employee.
    if (activeOnly)
        sql += QStringLiteral(" where dolgozo.aktiv=1");
    sql += byLogin ? QStringLiteral(" order by loginnev") : QStringLiteral(" order by teljesnev");
    return Session::conn().select(sql);
}

RowSet condominiumRoles(int userId)
{
    return Session::conn().select(
        QStringLiteral("select dolgozo_thaz.User_ID, dolgozo_thaz.thaz_ID, dolgozo_thaz.Szerep_ID, "
                       "Cast(rtrim(thaz.utca)||' '||Rtrim(Thaz.haz) as Varchar(50)) Nev, "
                       "SzerepNev from dolgozo_thaz, Szerep, thaz "
                       "where dolgozo_thaz.szerep_id = szerep.szerep_id "
                       "and dolgozo_thaz.thaz_id = thaz.ID and dolgozo_thaz.user_id = ?"),
        {userId});
}

RowSet condominiums()
{
    return Session::conn().select(QStringLiteral("select * from thaz"));
}

// With no role of szereptipus 1, min() yields null, which toInt() turns into 0.
int defaultCondominiumRole()
{
    return Session::conn()
        .scalar(QStringLiteral("select min(szerep_id) from szerep where szereptipus = 1"))
        .toInt();
}

// Rows of exceptId are left out, so an employee being edited does not collide with its own login.
bool loginTaken(const QString& login, int exceptId)
{
    return Session::conn()
               .scalar(QStringLiteral("select count(*) from dolgozo "
                                      "where lower(loginnev) = lower(?) and user_id <> ?"),
                       {login, exceptId})
               .toInt() > 0;
}

QString storedLogin(const QString& typed)
{
    return typed.toLower();
}

int save(const Dolgozo& d, const QString& newPassword, int defSzerep)
{
    Session& s = Session::conn();
    Transaction tr(s);
    // A new employee always gets a hash, even of an empty password; an existing one gets a new
    // hash only when a new password was typed.
    QVariant jelszo;
    if (!newPassword.isEmpty() || d.userId == 0) {
        jelszo = PasswordHash::hash(newPassword);
    } else {
        // Unchanged: the stored form goes back as it is.
        jelszo =
            s.scalar(QStringLiteral("select jelszo from dolgozo where user_id = ?"), {d.userId});
    }
    // One procedure call serves both adding and updating, told apart by ID. The login goes in its
    // stored lowercase form, and an invalid validity end goes as the program's empty date.
    const QVariantMap out =
        s.callProc(QStringLiteral("DOLGOZO_INSERT"),
                   {{QStringLiteral("ID"), d.userId},
                    {QStringLiteral("LNEV"), storedLogin(d.login)},
                    {QStringLiteral("TNEV"), d.teljesNev},
                    {QStringLiteral("JELSZ"), jelszo},
                    {QStringLiteral("ETOL"), d.ervKezdet},
                    {QStringLiteral("EIG"), d.ervVege.isValid() ? d.ervVege : emptyDate()},
                    {QStringLiteral("AKT"), d.aktiv ? 1 : 0},
                    {QStringLiteral("ALAPTIP"), d.alapSzerepId},
                    {QStringLiteral("DEFSZEREP"), defSzerep}});
    // The password read and the procedure call share this transaction; a DbError from the call
    // skips the commit.
    tr.commit();
    // The id comes from the procedure's NEWID output; the window uses it to move to the saved row.
    return out.value(QStringLiteral("NEWID")).toInt();
}

void remove(int userId)
{
    Rights::callCommitted(QStringLiteral("DOLGOZO_DELETE"), {{QStringLiteral("KOD"), userId}});
}

void addMissingCondominiums(int userId, int szerepId)
{
    Rights::callCommitted(QStringLiteral("DOLGOZOKONYV_UPDATE"),
                          {{QStringLiteral("KOD"), userId}, {QStringLiteral("SZRP"), szerepId}});
}

void setCondominiumRole(int userId, int thazId, int oldSzerep, int newSzerep)
{
    Rights::callCommitted(QStringLiteral("DKSZUPDATE"), {{QStringLiteral("U_ID"), userId},
                                                         {QStringLiteral("K_ID"), thazId},
                                                         {QStringLiteral("SZR_ID"), oldSzerep},
                                                         {QStringLiteral("SZU_ID"), newSzerep}});
}

} // namespace Dolgozok
