/*
 * Builds the resident search's SELECT. The fixed join of relationships, persons and units is
 * limited to one condominium, then one OR-group gets one condition for each non-empty criterion
 * text. Text criteria (name, company manager, the two addresses) become upper-cased "contains"
 * LIKE tests with escaped wildcards, one per column. Unit criteria become upper-cased equality
 * tests. Each value is appended to binds in the order its '?' appears, the condominium id first.
 */
#include "register/lakokeres.h"

#include <QLocale>

namespace {

// The condominium id is the first bind, so every condition appended after this WHERE must push its
// binds after it, in text order.
const char* const kSelect
    = "select a.lako_id, a.alb_id, a.irsz, a.varos, a.cim, a.nev, l.levirsz, l.levvaros, "
      "l.levcim, l.cegvezeto, b.hrsz, b.em, b.hsz, b.ajto, b.albszam, a.dijfizeto, "
      "a.megjelenitendo, a.id as ALKID "
      "from alb_lako_kapcs a inner join lakok l on a.lako_id = l.id "
      "inner join albetetek b on a.alb_id = b.id where a.thazid = ?";

// Columns compared with "contains" per text criterion; the others compare for equality.
QStringList likeColumns(int c)
{
    // Lakcim and Ertcim each give two columns, so one filled text adds two conditions and two
    // copies of its pattern.
    switch (c) {
    case LakoKeres::Nev: return {QStringLiteral("a.nev")};
    case LakoKeres::Cegvezeto: return {QStringLiteral("l.cegvezeto")};
    case LakoKeres::Lakcim: return {QStringLiteral("a.varos"), QStringLiteral("a.cim")};
    case LakoKeres::Ertcim: return {QStringLiteral("l.levvaros"), QStringLiteral("l.levcim")};
    default: return {};
    }
}

QString equalColumn(int c)
{
    switch (c) {
    case LakoKeres::Hsz: return QStringLiteral("b.hsz");
    case LakoKeres::Em: return QStringLiteral("b.em");
    case LakoKeres::Ajto: return QStringLiteral("b.ajto");
    case LakoKeres::Albszam: return QStringLiteral("b.albszam");
    case LakoKeres::Hrsz: return QStringLiteral("b.hrsz");
    default: return {};
    }
}

} // namespace

QString LakoKeres::upper(const QString& text)
{
    // The Hungarian locale makes accented lower-case letters map to their upper-case forms, e.g.
    // "ő" to "Ő", not only a to z.
    return QLocale(QLocale::Hungarian, QLocale::Hungary).toUpper(text);
}

QString LakoKeres::containsPattern(const QString& text)
{
    QString t = upper(text);
    // The backslash is doubled first, because doing it after '%' and '_' would double the
    // backslashes those steps add; e.g. "50%_a" becomes "%50\%\_A%".
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

QString LakoKeres::sql(int thazId, const QStringList& texts, QVariantList* binds)
{
    QString s = QString::fromLatin1(kSelect);
    binds->clear();
    binds->append(thazId);
    QStringList conds;
    // Only the first Count texts are read; value() gives an empty string past the end, and an
    // empty text is skipped.
    for (int c = 0; c < Count; ++c) {
        const QString text = texts.value(c);
        if (text.isEmpty())
            continue;
        const QStringList like = likeColumns(c);
        if (!like.isEmpty()) {
            const QString pattern = containsPattern(text);
            for (const QString& col : like) {
                conds << QStringLiteral("upper(%1) like ? escape '\\'").arg(col);
                binds->append(pattern);
            }
        } else {
            conds << QStringLiteral("upper(%1) = ?").arg(equalColumn(c));
            binds->append(upper(text));
        }
    }
    // The filled criteria are joined with OR, so a row matching any one is listed; e.g. name "kov"
    // and floor "2" add "and (upper(a.nev) like ? escape '\' or upper(b.em) = ?)" with binds
    // thazId, "%KOV%", "2".
    if (!conds.isEmpty())
        s += QStringLiteral(" and (") + conds.join(QStringLiteral(" or ")) + QLatin1Char(')');
    s += QStringLiteral(" order by a.nev");
    return s;
}
