#include "register/eloirfelosztas.h"

#include "core/session.h"
#include "core/utils.h"

#include <cfenv>
#include <cmath>

namespace {

// Basis code: the unit's column and the unit text; codes without a column count 1 "db".
struct Basis
{
    const char* column;
    const char* me;
};

const Basis kBases[] = {
    {"M2", "m2"},         {"LAKOK_SZAMA", "db"}, {"TUL_HANYAD", "db"}, {nullptr, "db"},
    {"LEGM3", "m3"},      {"GARAZSDB", "db"},    {"GARAZSM2", "m2"},   {"TERASZDB", "db"},
    {"TERASZM2", "m2"},   {"ERKELYDB", "db"},    {"ERKELYM2", "m2"},   {"TAROLODB", "db"},
    {"TAROLOM2", "m2"},   {"GKBEALLODB", "db"},  {"GKBEALLOM2", "m2"},
};

// Targets 3 to 7: units having the thing by count or by area.
const char* const kHaving[] = {"GARAZS", "TERASZ", "ERKELY", "TAROLO", "GKBEALLO"};

const QDate kCashRoundingFrom(2008, 3, 1);

} // namespace

const QStringList& EloirFelosztas::unitColumns()
{
    static const QStringList cols = [] {
        QStringList c;
        for (const Basis& b : kBases)
            if (b.column)
                c << QString::fromLatin1(b.column);
        return c;
    }();
    return cols;
}

EloirFelosztas::Quantity EloirFelosztas::quantity(int felosztas, const RowSet& units, int row)
{
    if (felosztas < 0 || felosztas >= int(std::size(kBases)) || !kBases[felosztas].column)
        return {1, QStringLiteral("db")};
    const Basis& b = kBases[felosztas];
    return {units.value(row, QString::fromLatin1(b.column)).toDouble(),
            QString::fromLatin1(b.me)};
}

double EloirFelosztas::amount(int felosztas, double mennyiseg, double egysegar, int alapegys)
{
    if (felosztas == 3)
        return egysegar;
    return mennyiseg * egysegar * alapegys;
}

double EloirFelosztas::rounded(double amount, const QDate& tol, bool cashRounding)
{
    const int oldMode = std::fegetround();
    std::fesetround(FE_TONEAREST); // halves to the even forint
    double r = std::nearbyint(amount);
    std::fesetround(oldMode);
    if (tol >= kCashRoundingFrom && cashRounding)
        r = RoundToFive(int(r));
    return r == 0.0 ? 0.0 : r;
}

QString EloirFelosztas::targetCondition(int code, QVariantList* binds)
{
    if (code <= 0)
        return {};
    if (code == 1)
        return QStringLiteral("a.VIZORAS = 0");
    if (code == 2)
        return QStringLiteral("a.VIZORAS = 1");
    if (code <= 7) {
        const QString t = QString::fromLatin1(kHaving[code - 3]);
        return QStringLiteral("(a.%1DB > 0 or a.%1M2 > 0)").arg(t);
    }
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
    QVariantList binds{thazId};
    for (int code : {kiknek, kiknek1}) {
        const QString cond = targetCondition(code, &binds);
        if (!cond.isEmpty())
            sql += QStringLiteral(" and ") + cond;
    }
    sql += QStringLiteral(" order by 1, 2");
    return Session::conn().select(sql, binds);
}

int EloirFelosztas::run(const Rule& rule, bool cashRounding,
                        const std::function<void(const DbError&)>& onError)
{
    Session& s = Session::conn();
    const RowSet units = selectUnits(rule.thazId, rule.kiknek, rule.kiknek1);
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
            onError(e);
            continue;
        }
        for (int id : ids) {
            params[QStringLiteral("ID")] = id;
            try {
                Transaction t(s);
                s.callProc(QStringLiteral("ALB_ELOIR_INSERT"), params);
                t.commit();
                ++written;
            } catch (const DbError& e) {
                onError(e);
            }
        }
    }
    return written;
}
