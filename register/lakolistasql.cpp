/*
 * Assembles the bound statements of the two resident lists. The charge list is a UNION ALL: one
 * select of unit charge rules per month of the period, then two ledger selects (meter titles and
 * late-interest titles). Each part carries the same optional person and title conditions. The
 * balance list unites the period's movements with one aggregated before-period row per person and
 * unit. Parameters are appended in the exact order of the placeholders the text has built so far,
 * so text and binds must always be changed together.
 */
#include "register/lakolistasql.h"

#include "register/thazkieg.h"

namespace LakoListaSql {

namespace {

// A rule is valid in a month when the month lies between those of its first and last day.
const char* const kMonthSelect
    = "select thaz_id as thazid, alb_id, lakoid, osszeg, cast(? as date) as eloirdat, "
      "jogcim.nev as jogcimnev, lakok.nev as lakonev, lakok.cim as lakcim "
      "from alb_eloir inner join jogcim on alb_eloir.eloir_id = jogcim.id "
      "inner join lakok on alb_eloir.lakoid = lakok.id "
      "where thaz_id = ? and (cast(? as integer) between "
      "extract(year from tol) * 100 + extract(month from tol) and "
      "extract(year from ig) * 100 + extract(month from ig))";

// The text ends in "and " so a title condition must follow; each ledger part binds the
// condominium, then the from and to of the date range appended after the titles.
const char* const kKartonSelect
    = "select k.thazid, k.albid, k.lakoid, cast(k.tft as double precision), k.bizdatum, "
      "jogcim.nev, lakok.nev, lakok.cim from karton k "
      "join jogcim on k.jogcimid = jogcim.id "
      "join lakok on k.lakoid = lakok.id "
      "where k.thazid = ? and ";

// Meter titles are those used by any meter of the ledger line's own unit in the same condominium.
const char* const kMeterTitles
    = "(k.jogcimid in (select distinct ao.jogcimid from alb_orak ao "
      "where ao.alb_id = k.albid and ao.thazid = k.thazid))";

const char* const kInterestTitles
    = "k.jogcimid in (select id from jogcim where id in (select distinct jid from keskanal))";

// The union with kBeforePeriod needs the same number of columns in compatible types, so a column
// added here must be added there too.
const char* const kMovements
    = "select alk.varos, alk.cim, alk.nev, alk.lako_id, alk.tulaj, alk.berlo, alk.lako, "
      "bizdatum as datum, bizszam || ';' || coalesce(szlaszam, '') as bizszam, jogcimnev, "
      "tft, kft, (kft - tft) as egyen from befizkonyv bk "
      "left join alblakokapcs_view alk on bk.thazid = alk.thazid and bk.albid = alk.alb_id "
      "and alk.lako_id = bk.lakoid "
      "where bk.thazid = ? and (bizdatum between ? and ?)";

// Four binds lead: the row's date and title text, which fill constant columns, then the
// condominium and the cut-off date.
const char* const kBeforePeriod
    = "select alk.varos, alk.cim, alk.nev, alk.lako_id, alk.tulaj, alk.berlo, alk.lako, "
      "cast(? as date) as datum, '0000', cast(? as varchar(71)), "
      "sum(tft) as sumt, sum(kft) as sumk, sum(kft - tft) as se from befizkonyv bk "
      "left join alblakokapcs_view alk on bk.thazid = alk.thazid and bk.albid = alk.alb_id "
      "and alk.lako_id = bk.lakoid "
      "where bk.thazid = ? and bizdatum < ?";

// year*100+month keeps month order across years: December gives year*100+12, below the next
// January's (year+1)*100+1.
int monthNumber(const QDate& d)
{
    return d.year() * 100 + d.month();
}

} // namespace

QList<QDate> months(const QDate& tol, const QDate& ig)
{
    QList<QDate> out;
    // With an invalid date the list is empty, so the charge statement then has only its two ledger
    // parts.
    if (!tol.isValid() || !ig.isValid())
        return out;
    // The loop starts on the first of the start month, so a mid-month start still counts that
    // month; from the 15th of one month to the 2nd of the month two later gives three firsts.
    for (QDate m(tol.year(), tol.month(), 1); monthNumber(m) <= monthNumber(ig);
         m = m.addMonths(1))
        out << m;
    return out;
}

Query eloirJogcim(const EloirFilter& f)
{
    Query q;
    QStringList parts;
    // The lambda both returns the extra conditions and pushes their binds, so it must be called
    // where its text is appended, after the part's own binds.
    auto filters = [&f, &q](const QString& lakoCol, const QString& titleCol) {
        QString s;
        if (!f.allLako) {
            s += QStringLiteral(" and %1 = ?").arg(lakoCol);
            q.params << f.lakoId;
        }
        if (!f.allEloiras) {
            s += QStringLiteral(" and %1 = ?").arg(titleCol);
            q.params << f.jogcimId;
        }
        return s;
    };
    for (const QDate& m : months(f.tol, f.ig)) {
        // Three binds per month in the order of kMonthSelect's '?': the date shown as ELOIRDAT,
        // the condominium, and the month number tested against the rule's validity.
        q.params << m << f.thazId << monthNumber(m);
        parts << QString::fromLatin1(kMonthSelect)
                     + filters(QStringLiteral("lakoid"), QStringLiteral("eloir_id"));
    }
    for (const char* titles : {kMeterTitles, kInterestTitles}) {
        q.params << f.thazId << f.tol << f.ig;
        parts << QString::fromLatin1(kKartonSelect) + QString::fromLatin1(titles)
                     + QStringLiteral(" and (k.bizdatum between ? and ?)")
                     + filters(QStringLiteral("k.lakoid"), QStringLiteral("k.jogcimid"));
    }
    // A positional ORDER BY applies to the whole union, so every part must keep the same column
    // order.
    q.sql = parts.join(QStringLiteral("\nunion all\n")) + QStringLiteral("\norder by 7, 6, 5, 1, 2, 3");
    return q;
}

Query egyenlegAlb(const EgyenlegFilter& f)
{
    Query q;
    QString personFilter;
    QVariantList personParams;
    // A chosen person wins; activeOnly is then not applied.
    if (f.lakoId > 0) {
        personFilter = QStringLiteral(" and alk.lako_id = ?");
        personParams << f.lakoId;
    } else if (f.activeOnly) {
        personFilter = QStringLiteral(" and alk.aktiv = 1");
    }
    q.sql = QString::fromLatin1(kMovements) + personFilter + QStringLiteral("\nunion all\n")
            + QString::fromLatin1(kBeforePeriod) + personFilter
            + QStringLiteral(" group by alk.cim, alk.nev, alk.lako_id, alk.varos, alk.tulaj, "
                             "alk.berlo, alk.lako")
            // By person and unit, the balance before the period first.
            + QStringLiteral("\norder by 3, 2, 8, 9");
    // The same person filter text is in both halves, so its binds are added twice, each time after
    // that half's own binds.
    q.params << f.thazId << f.tol << f.ig << personParams;
    // kBeforePeriodTitle fills the title column; f.tol is bound twice, once as the row's date and
    // once as the cut-off for "bizdatum < ?".
    q.params << f.tol << QString::fromUtf8(kBeforePeriodTitle) << f.thazId << f.tol
             << personParams;
    return q;
}

QString upperAsciiLetters(const QString& text)
{
    // Only ASCII a to z change; accented letters such as "é" stay lower-case.
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

Query persons(int thazId, bool all, const QString& search)
{
    Query q;
    q.sql = all ? QStringLiteral("select lako_id, nev from alb_lako_kapcs where thazid = ?")
                : QStringLiteral("select lako_id, nev from alb_lako_kapcs where aktiv = 1 "
                                 "and thazid = ?");
    q.params << thazId;
    // A null search adds no condition; any non-null text, even an empty one, adds the LIKE.
    if (!search.isNull()) {
        q.sql += QStringLiteral(" and upper(nev) like ? escape '\\'");
        q.params << ThazKieg::containsPattern(search);
    }
    q.sql += QStringLiteral(" order by nev");
    return q;
}

} // namespace LakoListaSql
