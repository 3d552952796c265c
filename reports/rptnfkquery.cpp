/*
 * Builds the SQL and its positional parameters for the journal-ledger lists and related reports.
 * Each factory returns an NfkQuery whose params follow the order of the ? marks in sql, so any
 * change to the text has to move the parameters with it. The from and to fields feed the period
 * labels. Unions extend the main select over the ledger view with carry-over rows for the time
 * before the period, or with zero rows so that ledger rows without a posting still appear.
 */
#include "reports/rptnfkquery.h"

namespace {

QString day(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// "Sum(f1) f1,Sum(f2) f2, ... Sum(f24) f24 "
QString sums()
{
    // Each sum is aliased to its column's own name, so the result keeps the names f1..f24.
    QStringList s;
    for (int i = 1; i <= 24; ++i)
        s << QStringLiteral("Sum(f%1) f%1").arg(i);
    return s.join(QLatin1Char(',')) + QLatin1Char(' ');
}

// "Sum(Case when Ho = 1  then ft  else 0 end) ft1, ... ft12, Sum(ft) ft "
QString monthSums()
{
    // Thirteen columns: one per month, then the total. monthsByRow's zero rows match that count.
    QStringList s;
    for (int m = 1; m <= 12; ++m)
        s << QStringLiteral("Sum(Case when Ho = %1 then ft else 0 end) ft%1").arg(m);
    s << QStringLiteral("Sum(ft) ft ");
    return s.join(QStringLiteral(", "));
}

// The start of a query over NFKKRT1: the condominium and the period bound.
NfkQuery periodQuery(int thazId, const QDate& from, const QDate& to, const QString& select)
{
    NfkQuery q;
    q.from = from;
    q.to = to;
    // The trailing space lets callers append further conditions or the group by directly.
    q.sql = select + QStringLiteral(" from NFKKRT1 Where (Thazid = ?) and Datum Between ? and ? ");
    q.params = {thazId, from, to};
    return q;
}

// The chosen journal-ledger row, when there is one; `field` names its code.
void addRow(NfkQuery& q, const QString& field, const QVariant& rovat)
{
    // A null row adds neither a filter nor a parameter.
    if (rovat.isNull())
        return;
    q.sql += QStringLiteral(" and ") + field + QStringLiteral(" = ? ");
    q.params << rovat;
}

// The journal-ledger rows without a posting that `cond` (bound to `condParams`) selects.
QString withoutPosting(const QString& cond)
{
    // The subquery takes the condominium first, then the parameters of `cond`. A count of 0 means
    // the row has no posting there.
    return QStringLiteral("from nfk inner join rovat on rovat.nfk = nfk.id "
                          "where (Select count(*) from fkvkarton nf where nf.fkvid = rovat.Id "
                          "and nf.Thazid = ? and ")
           + cond + QStringLiteral(") = 0 ");
}

} // namespace

NfkQuery NfkQuery::byDocument(int thazId, const QDate& from, const QDate& to)
{
    NfkQuery q;
    q.from = from;
    q.to = to;
    q.sql = QStringLiteral("Select Thazid, DATUM, Bizsz AS bizsz, Bizszam, tetel, SZOVEG, NJ, ")
            + sums()
            + QStringLiteral("from NFKKRT  Where (Thazid = ?) and Datum Between ? and ? "
                             "Group by Thazid, DATUM, Bizsz, Bizszam, tetel, SZOVEG, NJ ");
    q.params = {thazId, from, to};
    // For a start on the 15th of the third month, this adds one row dated the 14th that sums from
    // the year's first day through the 14th. A start on 1 January adds nothing.
    if (from.month() != 1 || from.day() != 1) {
        // The year's postings before the start, dated the day before it.
        q.sql += QStringLiteral(" union Select Thazid, max(Cast(? As DATE)) datum, "
                                "Cast('Előző időszak' as varchar(27)) AS bizsz, 0 bizszam, "
                                "0 tetel, Cast(? As VarChar(100)) szoveg, 'N' nj, ")
                 + sums()
                 + QStringLiteral("from NFKKRT Where (Thazid = ?) and Datum < ? and datum>= ? "
                                  "Group by Thazid ");
        // The parameters follow the order of the marks: the row's date, its text, the condominium,
        // the start, then the year's first day.
        q.params << from.addDays(-1) << day(from) + QStringLiteral(" előtti forgalom") << thazId
                 << from << QDate(from.year(), 1, 1);
    }
    // Condominium, date, document (and its line) whether or not the carry-over is there.
    q.sql += QStringLiteral(" Order By 1, 2, 3, 4, 5");
    return q;
}

NfkQuery NfkQuery::byMonth(int thazId, const QDate& from, const QDate& to)
{
    NfkQuery q;
    // The start moves back to its month's first day and the end (lastDay) forward to its month's
    // last. For example, the 15th of month 3 to the 10th of month 5 becomes the 1st of month 3 to
    // the last day of month 5.
    q.from = QDate(from.year(), from.month(), 1);
    q.to = to;
    const int y1 = from.year();
    const int m1 = from.month();
    // Whole months as date ranges, so that the condominium's date index serves them.
    const QDate lastDay(to.year(), to.month(), to.daysInMonth());
    q.sql = QStringLiteral("Select Thazid, extractyear(DATUM) Ev ,extractmonth(DATUM) ho, "
                           "Cast(extractyear(DATUM)||'.'||DATETOSTR(DATUM,'%m') as Varchar(30)) "
                           "Szoveg, ")
            + sums()
            + QStringLiteral("from NFKKRT  Where (Thazid = ?) and Datum Between ? and ? "
                             "Group by Thazid,extractyear(DATUM),extractmonth(DATUM),"
                             "DATETOSTR(DATUM,'%m') ");
    q.params = {thazId, q.from, lastDay};
    // Carry-over rows are added only when the start's month is not January. A January start adds
    // neither row.
    if (m1 != 1) {
        const int p = m1 - 1;
        const QDate yearStart(y1, 1, 1);
        // Everything before the start's year, then the year's months before the start.
        q.sql += QStringLiteral(" union Select Thazid, 0, 0, Cast(? as varchar(30)), ") + sums()
                 + QStringLiteral("from NFKKRT Where (Thazid = ?) and Datum < ? Group by Thazid ");
        // Ev and ho of 0 put this row first in the order and make TRptNFKho skip its year bands.
        q.params << QString::number(y1) + QStringLiteral(". év előtti forgalom") << thazId
                 << yearStart;
        // For a start in month 3 of year Y, p is 2. The row is labelled "Y.01. - Y.02. forgalma"
        // and covers the year's first day up to the day before the start month's first day. With
        // Ev Y and ho 2, it sorts just before month 3.
        q.sql += QStringLiteral(" union Select Thazid, Cast(? as integer), Cast(? as integer), "
                                "Cast(? as varchar(30)), ")
                 + sums()
                 + QStringLiteral("from NFKKRT Where (Thazid = ?) and Datum Between ? and ? "
                                  "Group by Thazid ");
        q.params << y1 << p
                 << QStringLiteral("%1.01. - %1.%2. forgalma").arg(y1).arg(p, 2, 10, QLatin1Char('0'))
                 << thazId << yearStart << q.from.addDays(-1);
    }
    // Ordered by condominium, year and month.
    q.sql += QStringLiteral(" Order By 1, 2, 3");
    return q;
}

NfkQuery NfkQuery::byRow(int thazId, const QDate& from, const QDate& to, const QVariant& rovat,
                         bool itemised)
{
    // `itemised` picks the per-item sum kft; otherwise kft repeats Sum(ft).
    NfkQuery q = periodQuery(
        thazId, from, to,
        QStringLiteral("SELECT THAZID, DATUM, NJ, NFK, NFKNEV AS NFKNEV, ROVAT, ROVATNEV AS "
                       "ROVATNEV, JOGCIM AS JOGCIM, JOGCIMNEV AS JOGCIMNEV, BIZSZ AS BIZSZ, "
                       "TETEL, SZOVEG, EV, HO, Sum(ft) ft, Sum(tft) tft, ")
            + (itemised ? QStringLiteral("Sum(kft) kft") : QStringLiteral("Sum(ft) kft")));
    // Filters the postings by row before grouping. The same row filters the zero rows below.
    addRow(q, QStringLiteral("rovat"), rovat);
    q.sql += QStringLiteral("group by Thazid, nfk, nfknev, rovat, rovatnev, JOGCIM, Jogcimnev, "
                            "Datum, BIZSZ, TETEL, SZOVEG, EV, ho, nj ");
    // One zero row for each journal-ledger row without a posting in the period.
    q.sql += QStringLiteral(
                 "Union Select cast(? as integer), cast(null as date), ' ', nfk.oszlop, "
                 "nfk.nev, rovat.rovat, rovat.nev, cast(null as varchar(20)), "
                 "cast(null as varchar(50)), cast(null as varchar(30)), 0, "
                 "cast(null as varchar(100)), cast(0 as smallint), cast(0 as smallint), "
                 "Cast(0 as double precision), Cast(0 as double precision), "
                 "Cast(0 as double precision) ")
             + withoutPosting(QStringLiteral("nf.Datum Between ? and ?"));
    // The condominium for the zero row's column, the condominium of the subquery, then the period.
    q.params << thazId << thazId << from << to;
    // Appended after the subquery's closing condition, so it filters the outer zero-row select.
    addRow(q, QStringLiteral("rovat.rovat"), rovat);
    // Column, row, date, document.
    q.sql += QStringLiteral(" order by 4, 6, 2, 10");
    return q;
}

NfkQuery NfkQuery::monthsByRow(int thazId, const QDate& from, const QDate& to,
                               const QVariant& rovat)
{
    NfkQuery q = periodQuery(thazId, from, to,
                             QStringLiteral("SELECT THAZID, EV, NFK, NFKNEV AS NFKNEV, ROVAT, "
                                            "ROVATNEV AS ROVATNEV, JOGCIM AS JOGCIM, JOGCIMNEV "
                                            "AS JOGCIMNEV, ")
                                 + monthSums());
    // Only postings with a positive column are listed.
    q.sql += QStringLiteral("and nfk > 0 ");
    addRow(q, QStringLiteral("rovat"), rovat);
    q.sql += QStringLiteral("group by Thazid, EV, nfk, nfknev, rovat, rovatnev, JOGCIM, "
                            "Jogcimnev ");
    // For every year of the period a zero row of each journal-ledger row without a posting
    // in that year.
    QStringList zeros;
    // Thirteen zero columns match the twelve month sums and the total.
    for (int i = 0; i < 13; ++i)
        zeros << QStringLiteral("Cast(0 as double precision)");
    // One union per calendar year of the period, e.g. two for a period spanning two years. Each
    // union checks postings by year, not by date, and repeats the row filter.
    for (int year = from.year(); year <= to.year(); ++year) {
        q.sql += QStringLiteral("Union Select cast(? as integer), cast(? as smallint), "
                                "nfk.oszlop, nfk.nev, rovat.rovat, rovat.nev, "
                                "cast(null as varchar(20)), cast(null as varchar(50)), ")
                 + zeros.join(QStringLiteral(", ")) + QLatin1Char(' ')
                 + withoutPosting(QStringLiteral("nf.EV = ?"));
        // Per year: the condominium, the year for the row, then the subquery's condominium and
        // year.
        q.params << thazId << year << thazId << year;
        addRow(q, QStringLiteral("rovat.rovat"), rovat);
    }
    // Year, column, row, title.
    q.sql += QStringLiteral(" order by 2, 3, 5, 7");
    return q;
}

NfkQuery NfkQuery::monthsByTitle(int thazId, const QDate& from, const QDate& to,
                                 const QString& jogcim)
{
    NfkQuery q = periodQuery(thazId, from, to,
                             QStringLiteral("SELECT THAZID, EV, JOGCIM AS JOGCIM, JOGCIMNEV AS "
                                            "JOGCIMNEV, ROVAT, ROVATNEV AS ROVATNEV, ")
                                 + monthSums());
    q.sql += QStringLiteral("and nfk > 0 ");
    // An empty title means all titles and adds no parameter.
    if (!jogcim.isEmpty())
        addRow(q, QStringLiteral("jogcim"), jogcim);
    q.sql += QStringLiteral("group by Thazid, EV, JOGCIM, Jogcimnev, rovat, rovatnev "
                            "order by 2, 3, 5");
    return q;
}

NfkQuery NfkQuery::monthsByTitleColumn(int thazId, const QDate& from, const QDate& to)
{
    // The ledger column and its name are aliased ROVAT and ROVATNEV, which gives the rows the same
    // column names as monthsByTitle's.
    NfkQuery q = periodQuery(thazId, from, to,
                             QStringLiteral("SELECT THAZID, EV, JOGCIM AS JOGCIM, JOGCIMNEV AS "
                                            "JOGCIMNEV, NFK ROVAT, NFKNEV ROVATNEV, ")
                                 + monthSums());
    q.sql += QStringLiteral("and nfk > 0 group by Thazid, EV, JOGCIM, Jogcimnev, nfk, nfknev "
                            "order by 2, 3, 5");
    return q;
}

NfkQuery NfkQuery::columnCheck(int thazId, const QDate& from, const QDate& to)
{
    NfkQuery q;
    q.from = from;
    q.to = to;
    // The first part sums each column's postings in the period by the column's side, T into Be and
    // K into Ki. The second part adds, with zeros, the columns that have no such posting.
    q.sql = QStringLiteral(
        "Select Nfk.Oszlop, nfk.nev,\n"
        "Sum(Case when nfk.tk = 'T' then fk.ft else 0 end) Be,\n"
        "Sum(Case when nfk.tk = 'K' then fk.ft else 0 end) Ki\n"
        "from nfk INNER join FKVKARTON FK on fk.nfk = nfk.Oszlop\n"
        "Where (fk.Thazid = ?) and (Fk.Datum Between ? and ?)\n"
        "Group by Nfk.Oszlop, nfk.nev\n"
        "Union\n"
        "Select Nfk.Oszlop, nfk.nev, Cast(0 as double precision), Cast(0 as double precision)\n"
        "From nfk where nfk.oszlop not in\n"
        "(select fk.nfk from nfk Left join FKVKARTON FK on fk.nfk = nfk.Oszlop\n"
        "Where (fk.Thazid = ?) and (Fk.Datum Between ? and ?))\n"
        "order by 1");
    // The condominium and the period are bound twice, once for each part.
    q.params = {thazId, from, to, thazId, from, to};
    return q;
}

QString NfkQuery::periodLabel() const
{
    // The page header's form, with spaces around the dash. periodFilter gives the spreadsheet's
    // form without them.
    return QStringLiteral("Időszak: ") + day(from) + QStringLiteral(" - ") + day(to);
}

QString NfkQuery::periodFilter() const
{
    return QStringLiteral("Időszak: ") + day(from) + QLatin1Char('-') + day(to);
}
