/*
 * The unit charge rules: rounding of their amounts, the quantity a distribution base reads from a
 * unit, the next priority, and the insert and delete procedure calls. Amounts go through R, or
 * through C for rules valid from cashRoundingStart() on. A base code selects a row of kBases,
 * which names the ALBETETEK column that baseQuantity() reads. save() refuses a negative quantity
 * before it opens a transaction. The open* functions close a dataset, give it new SQL and binds,
 * and open it again.
 */
#include "register/albeloir.h"

#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/utils.h"

#include <cmath>

namespace AlbEloir
{

QDate cashRoundingStart()
{
    return QDate(2008, 3, 1);
}

double roundR(double x)
{
    return RoundForint(x);
}

double roundC(double x, int cashRounding)
{
    const double r = roundR(x);
    // cashRounding is compared with 1 exactly, so any other value leaves the R result unchanged; R
    // is cast to int before the 5-forint step.
    return cashRounding == 1 ? double(RoundToFive(int(r))) : r;
}

double computedAmount(double price, double quantity, const QDate& from, int cashRounding)
{
    const double v = price * quantity;
    // An invalid from-date takes the R branch, as does any date before 2008-03-01; from that day
    // on, inclusive, the C branch applies.
    return from.isValid() && from >= cashRoundingStart() ? roundC(v, cashRounding) : roundR(v);
}

double amountForFromDate(double amount, const QDate& from, int cashRounding)
{
    // Before the start, or with no from-date, the amount comes back unrounded, not even to whole
    // forints.
    return from.isValid() && from >= cashRoundingStart() ? roundC(amount, cashRounding) : amount;
}

namespace
{

// Code -> column of ALBETETEK and its unit; a null column counts one per unit.
const BaseColumn kBases[] = {
    {"M2", "m2", false},       {"LAKOK_SZAMA", "db", true}, {"TUL_HANYAD", "db", false},
    {nullptr, "db", true},     {"LEGM3", "m3", false},      {"GARAZSDB", "db", true},
    {"GARAZSM2", "m2", false}, {"TERASZDB", "db", true},    {"TERASZM2", "m2", false},
    {"ERKELYDB", "db", true},  {"ERKELYM2", "m2", false},   {"TAROLODB", "db", true},
    {"TAROLOM2", "m2", false}, {"GKBEALLODB", "db", true},  {"GKBEALLOM2", "m2", false},
};

} // namespace

// kBases is indexed by the base code: codes 0 to 14 hit the table, and code 3 has no column, so it
// counts one per unit. A negative code or one from 15 up gets the static fallback, which also has
// no column.
const BaseColumn* baseColumn(int code)
{
    static const BaseColumn other = {nullptr, "db", true};
    return code >= 0 && code < int(std::size(kBases)) ? &kBases[code] : &other;
}

const QStringList& baseColumnNames()
{
    static const QStringList names = [] {
        QStringList c;
        // Code 3 has no column and is skipped, so from code 4 on a name's position in this list is
        // one less than its code (code 4, LEGM3, sits at index 3).
        for (const BaseColumn& b : kBases)
            if (b.column)
                c << QString::fromLatin1(b.column);
        return c;
    }();
    return names;
}

QString baseUnit(int code)
{
    return QString::fromLatin1(baseColumn(code)->unit);
}

double baseQuantity(int albId, int code)
{
    const BaseColumn* b = baseColumn(code);
    // A base with no column returns 1 without a query: the per-unit base and every unknown code.
    if (!b->column)
        return 1;
    const RowSet rs =
        Session::conn().select(QStringLiteral("select * from albetetek where id = ?"), {albId});
    // A missing unit row and a NULL column both give 0, not 1.
    if (rs.isEmpty())
        return 0;
    const QVariant v = rs.value(0, QString::fromLatin1(b->column));
    if (v.isNull())
        return 0;
    // Count bases read the column as an integer; area and volume bases keep fractions.
    return b->count ? double(v.toInt()) : v.toDouble();
}

QString checkQuantity(double quantity)
{
    return quantity < 0 ? QStringLiteral("A mennyiség nem lehet negatív!") : QString();
}

int nextPriority(int albId)
{
    const QVariant v = Session::conn().scalar(
        QStringLiteral("Select MAX(PRIORITY) From Alb_Eloir Where Alb_ID = CAST(? AS Integer)"),
        {albId});
    // MAX over no rows is NULL, so the first rule of a unit gets 1; otherwise the highest priority
    // plus one, e.g. 3 gives 4.
    return v.isNull() ? 1 : v.toInt() + 1;
}

int save(const Rule& r)
{
    // This refusal comes before the transaction is opened, so a negative quantity reaches no
    // procedure call.
    const QString refusal = checkQuantity(r.mennyiseg);
    if (!refusal.isEmpty())
        throw DbError(refusal);
    Transaction t;
    const QVariantMap out =
        Session::conn().callProc(QStringLiteral("ALB_ELOIR_INSERT"), {{"ID", r.id},
                                                                      {"ALB_ID", r.albId},
                                                                      {"LAKOID", r.lakoId},
                                                                      {"THAZ_ID", r.thazId},
                                                                      {"ELOIR_ID", r.eloirId},
                                                                      {"OSSZEG", r.osszeg},
                                                                      {"PRIORITY", r.priority},
                                                                      {"TOL", r.tol},
                                                                      {"IG", r.ig},
                                                                      {"MODOSITVA", r.modositva},
                                                                      {"PARENT_ID", r.parentId},
                                                                      {"FELOSZTAS", r.felosztas},
                                                                      {"EGYSEGAR", r.egysegar},
                                                                      {"ME", r.me},
                                                                      {"MENNYISEG", r.mennyiseg}});
    // The commit is reached only if the procedure call returns normally.
    t.commit();
    // The id comes from the procedure's NEWID output.
    return out.value(QStringLiteral("NEWID")).toInt();
}

void remove(int id)
{
    Transaction t;
    Session::conn().callProc(QStringLiteral("ALB_ELOIR_DELETE"), {{"ID", id}});
    t.commit();
}

QString deleteQuestion(const QDate& tol, const QDate& ig, const QDate& today)
{
    const QString ask = Dialogs::deleteQuestion();
    // Both dates must be valid, so a rule with no end date gets the plain question. The bounds are
    // inclusive: today equal to tol or ig still warns.
    if (tol.isValid() && ig.isValid() && tol <= today && today <= ig)
        return QStringLiteral("FIGYELEM: A törölni kívánt előírás jelenleg is érvényes, "
                              "elképzelhető, hogy már ki lett terhelve!\n") +
               ask;
    return ask;
}

void openChargeTitles(Dataset& ds)
{
    ds.close();
    ds.setSql(QStringLiteral("Select ID, KOD || ' - ' || NEV AS KOD_NEV From Jogcim "
                             "Where Tipus in (1,2,3) ORDER By KOD"));
    ds.open();
}

void openBases(Dataset& ds)
{
    ds.close();
    ds.setSql(QStringLiteral("Select KOD, NEV From Seged Where TABLA = 'FELOSZTAS' "
                             "ORDER BY KOD"));
    ds.open();
}

void openRules(Dataset& ds, int albId, int lakoId, int ev, bool currentOnly)
{
    QString sql = QStringLiteral("Select * From Alb_Eloir_VIEW Where Alb_ID = ? And LakoID = ?");
    QVariantList binds = {albId, lakoId};
    if (currentOnly) {
        const QDate jan1(ev, 1, 1);
        // SQL compares NULL as not true, so a rule whose ig is NULL passes only if its tol is on
        // or after 1 January.
        sql += QStringLiteral(" and (tol >= ? or ig >= ?)");
        binds << jan1 << jan1;
    }
    sql += QStringLiteral(" ORDER BY Tol, ig, Priority");
    ds.close();
    ds.setSql(sql, binds);
    ds.open();
}

} // namespace AlbEloir
