/*
 * Backs the condominium charge rules window with static helpers over THAZ_ELOIR: listing the
 * rules, the target codes the pickers offer, the input checks, and saving, distributing and
 * deleting. saveRule fixes the priority, save writes the rule through THAZ_ELOIR_INSERT, and
 * distribute hands the saved key and priority to EloirFelosztas::run. saveAndDistribute runs these
 * in that order, so distribution gets the rule only after its save has committed.
 */
#include "register/thazeloir.h"

#include "core/dataset.h"
#include "core/session.h"

namespace {

// Puts all targets in one id space: SEGED KIKNEK codes keep their own value, and each other table
// is shifted by its offset, e.g. meter type 3 becomes 10 and cost centre 5 becomes 1005; the
// single parameter is the cost centres' condominium.
const char* const kTargets
    = "select cast(KOD as integer) as ID, cast(NEV as varchar(100)) as NEV from SEGED "
      "where TABLA = 'KIKNEK' "
      "union select ID + 7, cast(NEV as varchar(100)) from ORATIP "
      "union select ID + 1000, cast('Költséghely: ' || NEV as varchar(100)) from KTGH "
      "where THAZ_ID = ? "
      "union select ID + 2000, cast('Tul.viszony: ' || NEV as varchar(100)) from TUL_VISZONY "
      "union select ID + 3000, cast('Alb.jelleg:  ' || NEV as varchar(100)) from ALB_JELLEG "
      "union select ID + 4000, cast('Komfortfok.: ' || NEV as varchar(100)) from KOMF_FOK";

} // namespace

void THazEloir::openList(Dataset& ds, int thazId, int ev, bool currentOnly)
{
    ds.close();
    // The TOL or IG test keeps rules that start on or after 1 January and those that end on or
    // after it; a rule with both dates null drops out.
    if (currentOnly) {
        const QDate from(ev, 1, 1);
        ds.setSql(QStringLiteral("select * from THAZ_ELOIR_VIEW where THAZ_ID = ? "
                                 "and (TOL >= ? or IG >= ?) order by PRIORITY"),
                  {thazId, from, from});
    } else {
        ds.setSql(QStringLiteral("select * from THAZ_ELOIR_VIEW where THAZ_ID = ? "
                                 "order by PRIORITY"),
                  {thazId});
    }
    ds.open();
}

RowSet THazEloir::targets(int thazId)
{
    // The order by is appended after the last union branch, so it sorts the whole union by ID.
    return Session::conn().select(QString::fromUtf8(kTargets) + QStringLiteral(" order by 1"),
                                  {thazId});
}

RowSet THazEloir::pickerTargets(int thazId)
{
    // The union is wrapped so it can be filtered: IDs 0 through 7, everything above 1000, and the
    // meter types present on units of this condominium; the first parameter feeds the cost centres
    // and the second the meter subquery.
    return Session::conn().select(
        QStringLiteral("select t.ID, t.NEV from (") + QString::fromUtf8(kTargets)
            + QStringLiteral(") t where t.ID between 0 and 7 or t.ID > 1000 "
                             "or t.ID in (select distinct o.ORATIP_ID + 7 from ALB_ORAK o "
                             "inner join ALBETETEK a on a.ID = o.ALB_ID where a.THAZ_ID = ?) "
                             "order by t.ID"),
        {thazId, thazId});
}

bool THazEloir::priceComplete(int felosztas, double egysegar)
{
    // Basis 5 may have a zero price, while every other basis needs a non-zero one, e.g. (3, 0)
    // fails and (5, 0) passes.
    return egysegar != 0 || felosztas == 5;
}

bool THazEloir::normaliseTargets(int& kiknek, int& kiknek1)
{
    // A secondary target equal to the primary is dropped first, so (4, 4) becomes (4, none); then
    // a lone secondary moves up, so (none, 6) becomes (6, none).
    if (kiknek1 != kNone && kiknek1 == kiknek)
        kiknek1 = kNone;
    if (kiknek == kNone && kiknek1 != kNone) {
        kiknek = kiknek1;
        kiknek1 = kNone;
    }
    return kiknek != kNone;
}

bool THazEloir::complete(const Input& in)
{
    // The secondary target is not required.
    return in.eloirId != kNone && in.felosztas != kNone
           && priceComplete(in.felosztas, in.egysegar) && in.kiknek != kNone;
}

int THazEloir::nextPriority(int thazId)
{
    const QVariant max = Session::conn().scalar(
        QStringLiteral("select max(PRIORITY) from THAZ_ELOIR where THAZ_ID = ?"), {thazId});
    // MAX over no rows is NULL, so the first rule of a condominium gets priority 1.
    return max.isNull() ? 1 : max.toInt() + 1;
}

int THazEloir::save(int id, int thazId, int priority, const Input& in)
{
    Session& s = Session::conn();
    Transaction t(s);
    // An empty secondary target is sent as NULL, and ALAPEGYS is always 1.
    const QVariantMap out = s.callProc(
        QStringLiteral("THAZ_ELOIR_INSERT"),
        {{QStringLiteral("ID"), id},
         {QStringLiteral("THAZ_ID"), thazId},
         {QStringLiteral("ELOIR_ID"), in.eloirId},
         {QStringLiteral("FELOSZTAS"), in.felosztas},
         {QStringLiteral("ALAPEGYS"), 1},
         {QStringLiteral("EGYSEGAR"), in.egysegar},
         {QStringLiteral("KIKNEK"), in.kiknek},
         {QStringLiteral("KIKNEK1"), in.kiknek1 == kNone ? QVariant() : QVariant(in.kiknek1)},
         {QStringLiteral("PRIORITY"), priority},
         {QStringLiteral("TOL"), in.tol},
         {QStringLiteral("IG"), in.ig}});
    t.commit();
    return out.value(QStringLiteral("NEWID")).toInt();
}

int THazEloir::saveRule(int mode, int id, int thazId, const Input& in, int* priority)
{
    // Mode 1 forces a new row (id 0) placed after every existing rule; any other mode keeps the
    // row's stored priority, read before the save, and a missing row gives 0.
    if (mode == 1) {
        id = 0;
        *priority = nextPriority(thazId);
    } else {
        *priority = Session::conn()
                        .scalar(QStringLiteral("select PRIORITY from THAZ_ELOIR where ID = ?"),
                                {id})
                        .toInt();
    }
    return save(id, thazId, *priority, in);
}

void THazEloir::distribute(int mode, int id, int thazId, int priority, const Input& in,
                           bool cashRounding,
                           const std::function<void(const DbError&)>& onRowError)
{
    EloirFelosztas::Rule r;
    r.id = id;
    r.thazId = thazId;
    r.mode = mode;
    r.priority = priority;
    r.tol = in.tol;
    r.ig = in.ig;
    r.kiknek = in.kiknek;
    // Here an empty secondary target is 0, not NULL as in save; alapegys matches the 1 that save
    // writes.
    r.kiknek1 = in.kiknek1 == kNone ? 0 : in.kiknek1;
    r.egysegar = in.egysegar;
    r.alapegys = 1;
    r.felosztas = in.felosztas;
    r.eloirId = in.eloirId;
    EloirFelosztas::run(r, cashRounding, onRowError);
}

int THazEloir::saveAndDistribute(int mode, int id, int thazId, const Input& in,
                                 bool cashRounding,
                                 const std::function<void(const DbError&)>& onRowError)
{
    int priority = 0;
    const int newId = saveRule(mode, id, thazId, in, &priority);
    // distribute gets the key that save returned, so a new rule is distributed under its new id;
    // mode is passed on unchanged.
    distribute(mode, newId, thazId, priority, in, cashRounding, onRowError);
    return newId;
}

void THazEloir::remove(int id)
{
    Session& s = Session::conn();
    Transaction t(s);
    // A throwing procedure rolls the transaction back, and its DbError reaches the caller.
    s.callProc(QStringLiteral("THAZ_ELOIR_DELETE"), {{QStringLiteral("ID"), id}});
    t.commit();
}

QString THazEloir::secondDeleteQuestion()
{
    return QStringLiteral("FIGYELEM!!!\naz albetét előírások közül is törlődik! mégis akarja "
                          "törölni!");
}
