/*
 * Builds the SQL of the invoice search and of one invoice's items. Each function returns the query
 * text and fills a bind list in the order of its placeholders. sql picks the incoming or outgoing
 * invoice table. It joins the partner and the ledger rows of the matching side, then appends one
 * condition for each criterion given. Empty texts, invalid dates and zero amounts add nothing.
 * itemsSql selects one invoice's items from the view of its side, ordered by item.
 */
#include "cashbank/szlakeres.h"

namespace SzlaKeres
{

namespace
{

// "Contains", upper-cased on the server on both sides alike (the typed text taken as a
// Windows-1250 text with the stored names' collation, so that accented letters match).
QString containsUpper(const QString& column)
{
    // The column enters the text through arg, while the typed text is a bind. The wildcards come
    // from the query itself, so a name containing the typed text matches in any letter case.
    return QStringLiteral(" and upper(%1) like '%' || upper(cast(? as varchar(200) character "
                          "set win1250) collate pxw_hundc) || '%'")
        .arg(column);
}

} // namespace

QString sql(int thazId, const Criteria& c, QVariantList* binds)
{
    // %1 names the table in every column reference. %2 limits the ledger rows to the matching
    // side, "B" or "K".
    const QString f = c.incoming ? QStringLiteral("beszlaf") : QStringLiteral("kiszlaf");
    // The list is cleared first, so a reused list holds only this query's binds. thazId is
    // appended first because its placeholder comes first in the text.
    binds->clear();
    QString s = QStringLiteral(
                    "select %1.szamlaszam, %1.szlakelt, %1.szlatelj, %1.fizhat, %1.bizdatum, "
                    "%1.bruttoft, %1.mgj, partnerek.nev, %1.partnerid, pntl.egal, %1.ev, "
                    "%1.bizszam from %1 inner join partnerek on partnerek.id = %1.partnerid "
                    "inner join pntl on %1.bizszam = pntl.bizszam and %1.ev = pntl.ev and "
                    "%1.partnerid = pntl.partnerid and %1.szamlaszam = pntl.szamlaszam and "
                    "pntl.MPS IN ('%2') and %1.thazid = ?")
                    .arg(f, c.incoming ? QStringLiteral("B") : QStringLiteral("K"));
    binds->append(thazId);
    if (c.openOnly)
        s += QStringLiteral(" and pntl.egal <> 0");
    if (!c.partner.isEmpty()) {
        s += containsUpper(QStringLiteral("partnerek.nev"));
        binds->append(c.partner);
    }
    if (!c.szamlaszam.isEmpty()) {
        // The invoice number is matched as a substring without upper-casing, so letter case must
        // agree.
        s += QStringLiteral(" and %1.szamlaszam like '%' || cast(? as varchar(200) character set "
                            "win1250) || '%'")
                 .arg(f);
        binds->append(c.szamlaszam);
    }
    // Each bound is optional. E.g. only a from date adds ">= ?" and one bind, which gives a
    // half-open range.
    auto range = [&](const QString& column, const QDate& from, const QDate& to) {
        if (from.isValid()) {
            s += QStringLiteral(" and %1 >= ?").arg(column);
            binds->append(from);
        }
        if (to.isValid()) {
            s += QStringLiteral(" and %1 <= ?").arg(column);
            binds->append(to);
        }
    };
    range(f + QStringLiteral(".szlatelj"), c.teljTol, c.teljIg);
    range(f + QStringLiteral(".szlakelt"), c.keltTol, c.keltIg);
    range(f + QStringLiteral(".fizhat"), c.fizTol, c.fizIg);
    range(f + QStringLiteral(".bizdatum"), c.konyvTol, c.konyvIg);
    // A zero bound adds no condition. E.g. vegTol 0 with vegIg 50000 adds only the upper limit.
    if (c.vegTol != 0) {
        s += QStringLiteral(" and %1.bruttoft >= ?").arg(f);
        binds->append(c.vegTol);
    }
    if (c.vegIg != 0) {
        s += QStringLiteral(" and %1.bruttoft <= ?").arg(f);
        binds->append(c.vegIg);
    }
    if (!c.megj.isEmpty()) {
        s += containsUpper(f + QStringLiteral(".mgj"));
        binds->append(c.megj);
    }
    s += QStringLiteral(" order by partnerek.nev, %1.szamlaszam").arg(f);
    return s;
}

QString itemsSql(bool incoming, int thazId, int ev, int bizszam, QVariantList* binds)
{
    *binds = {ev, bizszam, thazId};
    return QStringLiteral("Select * From %1 Where Ev = ? And Bizszam = ? And ThazId = ? "
                          "Order By Tetel")
        .arg(incoming ? QStringLiteral("Beszlat_View") : QStringLiteral("Kiszlat_View"));
}

} // namespace SzlaKeres
