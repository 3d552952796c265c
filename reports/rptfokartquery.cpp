/*
 * Builds the bound SQL of the ledger card and the ledger turnover from one shared skeleton, plus
 * the small text helpers these lists print. lines() appends the joins, the period, the optional
 * account filter, the condominium and the order to a list-specific select. It collects the bound
 * values in the same order as their placeholders. Account captions come from one extra query;
 * journal marks and column titles come from fixed tables.
 */
#include "reports/rptfokartquery.h"

#include "core/dataset.h"
#include "core/session.h"

namespace {

QString day(const QDate& d)
{
    // Dates print as year.month.day with two-digit month and day, the same in the page header and
    // in the spreadsheet filter.
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// The number of the other account of the line's legal title; null without a title or
// posting rule.
const QString kCounterAccount = QStringLiteral(
    "case when k.fkvid = jogcim.FKV1 then (select SZREND.FKV from szrend WHERE "
    "szrend.ID=jogcim.FKV2) ELSE (select SZREND.FKV from szrend WHERE szrend.ID=jogcim.FKV1) "
    "end ellszla");

// select + the joins, the period, the account and the condominium + order.
LedgerLinesQuery lines(int thazId, const QDate& from, const QDate& to,
                       const LedgerAccountChoice& account, const QString& select,
                       const QVariantList& selectParams, const QString& order)
{
    LedgerLinesQuery q;
    q.from = from;
    q.to = to;
    q.sql = select
            + QStringLiteral("from FkvKarton k inner join szrend s on k.fkvid = s.id "
                             "left join jogcim on k.jogcimid=jogcim.ID "
                             "Where k.datum Between ? and ?");
    // The select's own values go first because its placeholders come before the where clause. Then
    // come the two period bounds, the optional account and, last, the condominium, which is the
    // order of the placeholders in the finished text.
    q.params = selectParams;
    q.params << from << to;
    if (!account.id.isNull()) {
        // A collective account: the posting accounts one level under it.
        q.sql += account.collective ? QStringLiteral(" and s.ParentId = ? and S.Fa = 0 ")
                                    : QStringLiteral(" and k.fkvId = ? and S.Fa = 0 ");
        // Either branch binds the chosen id as its one placeholder and keeps only rows of posting
        // accounts, Fa = 0.
        q.params << account.id;
    }
    // The order text is appended straight after the condominium placeholder, so it has to start
    // with a space, as both callers' order strings do.
    q.sql += QStringLiteral(" and k.Thazid = ?") + order;
    q.params << thazId;
    return q;
}

} // namespace

LedgerLinesQuery LedgerLinesQuery::card(int thazId, const QDate& from, const QDate& to,
                                        const LedgerAccountChoice& account)
{
    // The card's opening columns are literal zeros cast to double precision. This gives it the
    // same NTFT and NKFT columns as the turnover, holding 0.
    return lines(thazId, from, to, account,
                 QStringLiteral("Select s.fkv,s.nev, k.datum, ") + kCounterAccount
                     + QStringLiteral(", k.bizsz, k.nj, k.szamlaszam, k.szoveg, "
                                      "Cast(0 as double precision) AS ntft, "
                                      "Cast(0 as double precision) AS nkft, k.tft AS tft, "
                                      "k.kft AS kft "),
                 {}, QStringLiteral(" order by s.fkv,k.datum, k.nj, k.bizsz,k.szamlaszam"));
}

LedgerLinesQuery LedgerLinesQuery::turnover(int thazId, const QDate& from, const QDate& to,
                                            const LedgerAccountChoice& account)
{
    // Each opening subquery sums the account's lines in the same condominium dated before the
    // period start. Both subqueries bind the condominium and the start date, hence the four select
    // values. In SQL a SUM over no rows is null, so an account with no earlier lines gets null
    // openings.
    return lines(thazId, from, to, account,
                 QStringLiteral("Select s.fkv,s.nev, k.datum, k.nj, ") + kCounterAccount
                     + QStringLiteral(", k.bizsz, k.szamlaszam, k.szoveg, "
                                      "(Select Sum(t.tFt) from FkvKarton t where t.fkvid = s.id "
                                      "and t.Thazid = ? and t.datum < ?) ntft, "
                                      "(Select Sum(t.kFt) from FkvKarton t where t.fkvid = s.id "
                                      "and t.Thazid = ? and t.datum < ?) nkft, K.tft, k.kft "),
                 {thazId, from, thazId, from},
                 QStringLiteral(" order by k.datum, s.fkv,k.nj, k.bizsz,k.szamlaszam"));
}

QString LedgerLinesQuery::periodLabel() const
{
    return QStringLiteral("Időszak: ") + day(from) + QStringLiteral(" - ") + day(to);
}

QString LedgerLinesQuery::periodFilter() const
{
    return QStringLiteral("Időszak: ") + day(from) + QLatin1Char('-') + day(to);
}

namespace LedgerLines {

QString accountCaption(const QVariant& accountId)
{
    // Only a null id yields MIND; an id with no row in Szrend_View yields an empty caption.
    if (accountId.isNull())
        return QStringLiteral("MIND");
    const RowSet rs = Session::conn().select(
        QStringLiteral("select frnev from Szrend_View where id = ?"), {accountId});
    return rs.isEmpty() ? QString() : rs.value(0, QStringLiteral("FRNEV")).toString();
}

QString kindText(const QString& nj)
{
    if (nj == QLatin1String("L"))
        return QStringLiteral("Előírás");
    if (nj == QLatin1String("B"))
        return QStringLiteral("Bank");
    if (nj == QLatin1String("S"))
        return QStringLiteral("Bejövő számla");
    if (nj == QLatin1String("K"))
        return QStringLiteral("Kimenő számla");
    if (nj == QLatin1String("P"))
        return QStringLiteral("Pénztár");
    if (nj == QLatin1String("V"))
        return QStringLiteral("Vegyes");
    return QStringLiteral("????");
}

namespace {

// Field names are read as Latin-1 and labels as UTF-8, because the labels carry accented letters.
void setLabels(Dataset& ds, const QList<QPair<const char*, const char*>>& labels)
{
    for (const auto& [field, label] : labels)
        ds.setDisplayLabel(QString::fromLatin1(field), QString::fromUtf8(label));
}

} // namespace

void setCardLabels(Dataset& ds)
{
    setLabels(ds, {{"FKV", "FKV"},
                   {"NEV", "NEV"},
                   {"DATUM", "Dátum"},
                   {"ELLSZLA", "Ellenszla"},
                   {"BIZSZ", "Bizonylatszám"},
                   {"NJ", "NaplóJel"},
                   {"SZAMLASZAM", "Számlaszám"},
                   {"SZOVEG", "Esemény"},
                   {"NTFT", "Tartoziki forg (nyitó)"},
                   {"NKFT", "Követel forg (nyitó)"},
                   {"TFT", "Tartozik forgalom"},
                   {"KFT", "Követel forgalom"}});
}

void setTurnoverLabels(Dataset& ds)
{
    setLabels(ds, {{"FKV", "FKV Szám"},
                   {"NEV", "NEV"},
                   {"DATUM", "Dátum"},
                   {"NJ", "NaplóJel"},
                   {"ELLSZLA", "Ellenszla"},
                   {"BIZSZ", "Bizonylatszám"},
                   {"SZAMLASZAM", "Számlaszám"},
                   {"SZOVEG", "Esemény"},
                   {"NTFT", "Tartozik forg (Nyitó)"},
                   {"NKFT", "Követel forg (Nyitó)"},
                   {"TFT", "Tartozik Forgalom"},
                   {"KFT", "Követel Forgalom"}});
}

} // namespace LedgerLines
