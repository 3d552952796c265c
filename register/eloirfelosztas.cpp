/*
 * Distributes a condominium charge rule over its units. selectUnits builds one query from the
 * condominium id and the two target codes, with targetCondition appending each code's values in
 * the order its placeholder appears. run then walks the unit rows, calling quantity, amount and
 * rounded in that order for each. Mode 1 passes ID 0 to ALB_ELOIR_INSERT once per unit. Any other
 * mode looks up the unit's earlier rows of the same rule that were not changed by hand, and passes
 * each one's ID with the same values. Every write has its own transaction, so one refused row
 * leaves the others written.
 */
#include "register/eloirfelosztas.h"

#include "core/trydb.h"
#include "register/albeloir.h"

#include "core/session.h"
#include "core/utils.h"

#include <cmath>

namespace {

// Targets 3 to 7: units having the thing by count or by area.
const char* const kHaving[] = {"GARAZS", "TERASZ", "ERKELY", "TAROLO", "GKBEALLO"};

} // namespace

// selectUnits selects these columns on alias "a", and quantity reads them back by name from the
// row set.
const QStringList& EloirFelosztas::unitColumns()
{
    return AlbEloir::baseColumnNames();
}

EloirFelosztas::Quantity EloirFelosztas::quantity(int felosztas, const RowSet& units, int row)
{
    // b is used without a null check, so felosztas must be a basis that AlbEloir::baseColumn
    // knows.
    const AlbEloir::BaseColumn* b = AlbEloir::baseColumn(felosztas);
    // A basis with no column counts every unit as one of its unit.
    if (!b->column)
        return {1, QString::fromLatin1(b->unit)};
    // A null or absent value converts to 0.0, which gives that unit a zero amount.
    return {units.value(row, QString::fromLatin1(b->column)).toDouble(),
            QString::fromLatin1(b->unit)};
}

double EloirFelosztas::amount(int felosztas, double mennyiseg, double egysegar, int alapegys)
{
    // Basis 3 charges the unit price once per unit and ignores both quantity and multiplier: a
    // price of 1200 gives 1200 whatever alapegys is.
    if (felosztas == 3)
        return egysegar;
    // Example: 54.5 m2 × 150 × 1 = 8175.
    return mennyiseg * egysegar * alapegys;
}

double EloirFelosztas::rounded(double amount, const QDate& tol, bool cashRounding)
{
    // An invalid tol never takes the cash-rounding branch. Dates on or after cashRoundingStart use
    // roundC, with 1 when cash rounding is on and 0 when it is off.
    const double r = tol.isValid() && tol >= AlbEloir::cashRoundingStart()
        ? AlbEloir::roundC(amount, cashRounding ? 1 : 0)
        : AlbEloir::roundR(amount);
    // -0.0 compares equal to 0.0, so a negative zero left by rounding is stored as a plain zero.
    return r == 0.0 ? 0.0 : r; // no "-0" in the rows
}

QString EloirFelosztas::targetCondition(int code, QVariantList* binds)
{
    // A code of zero or less binds nothing, which is how kiknek1 = 0 means no secondary target.
    if (code <= 0)
        return {};
    if (code == 1)
        return QStringLiteral("a.VIZORAS = 0");
    if (code == 2)
        return QStringLiteral("a.VIZORAS = 1");
    // Codes 3 to 7 index kHaving from 0: code 5 gives "(a.ERKELYDB > 0 or a.ERKELYM2 > 0)".
    if (code <= 7) {
        const QString t = QString::fromLatin1(kHaving[code - 3]);
        return QStringLiteral("(a.%1DB > 0 or a.%1M2 > 0)").arg(t);
    }
    // From here on each range binds the code minus its lower bound, so binds must not be null.
    // Code 8 binds meter type 1, 1005 binds cost centre 5, 2003 binds ownership type 3 and 3002
    // binds character 2.
    if (code <= 1000) {
        binds->append(code - 7);
        return QStringLiteral("exists (select 1 from ALB_ORAK o where o.ALB_ID = a.ID "
                              "and o.ORATIP_ID = ?)");
    }
    if (code <= 2000) {
        binds->append(code - 1000);
        return QStringLiteral("a.KTGH_ID = ?");
    }
    if (code <= 3000) {
        binds->append(code - 2000);
        return QStringLiteral("a.TULV_ID = ?");
    }
    if (code <= 4000) {
        binds->append(code - 3000);
        return QStringLiteral("a.JELLEG_ID = ?");
    }
    // Every code above 4000 is a comfort level; 4001 binds 1.
    binds->append(code - 4000);
    return QStringLiteral("a.KOMF_ID = ?");
}

RowSet EloirFelosztas::selectUnits(int thazId, int kiknek, int kiknek1)
{
    QStringList cols{QStringLiteral("a.ID as ALB_ID"), QStringLiteral("k.LAKOID")};
    for (const QString& c : unitColumns())
        cols << QStringLiteral("a.") + c;
    // LK_CIM repeats a relationship once per end row: each unit is taken once.
    QString sql = QStringLiteral("select distinct ") + cols.join(QStringLiteral(", "))
                  + QStringLiteral(" from ALBETETEK a inner join LK_CIM k on a.ID = k.ALBID "
                                   "where a.THAZ_ID = ? and k.MEGJELENITENDO = 1");
    // The condominium id is bound first because its placeholder comes before any target's. The
    // targets then append in kiknek, kiknek1 order, matching the order of the SQL.
    QVariantList binds{thazId};
    for (int code : {kiknek, kiknek1}) {
        const QString cond = targetCondition(code, &binds);
        if (!cond.isEmpty())
            sql += QStringLiteral(" and ") + cond;
    }
    // Columns 1 and 2 are ALB_ID and LAKOID, so rows come sorted by unit, then by person.
    sql += QStringLiteral(" order by 1, 2");
    return Session::conn().select(sql, binds);
}

int EloirFelosztas::run(const Rule& rule, bool cashRounding,
                        const std::function<void(const DbError&)>& onError)
{
    Session& s = Session::conn();
    const RowSet units = selectUnits(rule.thazId, rule.kiknek, rule.kiknek1);
    // Counts committed procedure calls, not units; in update mode one unit may add several or
    // none.
    int written = 0;
    for (int row = 0; row < units.size(); ++row) {
        const int albId = units.value(row, QStringLiteral("ALB_ID")).toInt();
        const int lakoId = units.value(row, QStringLiteral("LAKOID")).toInt();
        const Quantity q = quantity(rule.felosztas, units, row);
        const double osszeg = rounded(
            amount(rule.felosztas, q.mennyiseg, rule.egysegar, rule.alapegys), rule.tol,
            cashRounding);
        QVariantMap params{
            {QStringLiteral("ALB_ID"), albId},
            {QStringLiteral("LAKOID"), lakoId},
            {QStringLiteral("THAZ_ID"), rule.thazId},
            {QStringLiteral("ELOIR_ID"), rule.eloirId},
            {QStringLiteral("OSSZEG"), osszeg},
            {QStringLiteral("PRIORITY"), rule.priority},
            {QStringLiteral("TOL"), rule.tol},
            {QStringLiteral("IG"), rule.ig},
            {QStringLiteral("MODOSITVA"), 0},
            {QStringLiteral("PARENT_ID"), rule.id},
            {QStringLiteral("FELOSZTAS"), rule.felosztas},
            {QStringLiteral("EGYSEGAR"), rule.egysegar},
            {QStringLiteral("ME"), q.me},
            {QStringLiteral("MENNYISEG"), q.mennyiseg},
        };
        // Mode 1 makes a single call with ID 0. Any other mode replaces the list with the IDs
        // found, so a unit with no earlier unedited row gets no write.
        QList<int> ids{0};
        try {
            if (rule.mode != 1) {
                ids.clear();
                const RowSet found = s.select(
                    QStringLiteral("select ID from ALB_ELOIR where THAZ_ID = ? and ALB_ID = ? "
                                   "and LAKOID = ? and PARENT_ID = ? and MODOSITVA = 0 "
                                   "order by ID"),
                    {rule.thazId, albId, lakoId, rule.id});
                for (int f = 0; f < found.size(); ++f)
                    ids << found.value(f, QStringLiteral("ID")).toInt();
            }
        } catch (const DbError& e) {
            logDbError(e, nullptr, "EloirFelosztas::run");
            onError(e);
            // A failed lookup is reported and skips only this unit.
            continue;
        }
        for (int id : ids) {
            // The same parameter map is reused and only ID changes, so every earlier row of the
            // unit receives identical values.
            params[QStringLiteral("ID")] = id;
            try {
                // One transaction per call: a refusal reaches onError and the remaining rows and
                // units are still tried.
                Transaction t(s);
                s.callProc(QStringLiteral("ALB_ELOIR_INSERT"), params);
                t.commit();
                ++written;
            } catch (const DbError& e) {
                logDbError(e, nullptr, "EloirFelosztas::run");
                onError(e);
            }
        }
    }
    return written;
}
