#include "reports/rptnfkquery.h"

namespace {

QString day(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// "Sum(f1) f1,Sum(f2) f2, ... Sum(f24) f24 "
QString sums()
{
    QStringList s;
    for (int i = 1; i <= 24; ++i)
        s << QStringLiteral("Sum(f%1) f%1").arg(i);
    return s.join(QLatin1Char(',')) + QLatin1Char(' ');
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
    if (from.month() != 1 || from.day() != 1) {
        // The year's postings before the start, dated the day before it.
        q.sql += QStringLiteral(" union Select Thazid, max(Cast(? As DATE)) datum, "
                                "Cast('Előző időszak' as varchar(27)) AS bizsz, 0 bizszam, "
                                "0 tetel, Cast(? As VarChar(100)) szoveg, 'N' nj, ")
                 + sums()
                 + QStringLiteral("from NFKKRT Where (Thazid = ?) and Datum < ? and datum>= ? "
                                  "Group by Thazid ");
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
    q.from = QDate(from.year(), from.month(), 1);
    q.to = to;
    const int y1 = from.year();
    const int m1 = from.month();
    const QString monthOf = QStringLiteral("(extractyear(DATUM)*100+extractmonth(DATUM)");
    q.sql = QStringLiteral("Select Thazid, extractyear(DATUM) Ev ,extractmonth(DATUM) ho, "
                           "Cast(extractyear(DATUM)||'.'||DATETOSTR(DATUM,'%m') as Varchar(30)) "
                           "Szoveg, ")
            + sums() + QStringLiteral("from NFKKRT  Where (Thazid = ?) and ") + monthOf
            + QStringLiteral(" Between ? and ?) "
                             "Group by Thazid,extractyear(DATUM),extractmonth(DATUM),"
                             "DATETOSTR(DATUM,'%m') ");
    q.params = {thazId, y1 * 100 + m1, to.year() * 100 + to.month()};
    if (m1 != 1) {
        const int p = m1 - 1;
        // Everything before the start's year, then the year's months before the start.
        q.sql += QStringLiteral(" union Select Thazid, 0, 0, Cast(? as varchar(30)), ") + sums()
                 + QStringLiteral("from NFKKRT Where (Thazid = ?) and ") + monthOf
                 + QStringLiteral(" < ?) Group by Thazid ");
        q.params << QString::number(y1) + QStringLiteral(". év előtti forgalom") << thazId
                 << y1 * 100 + 1;
        q.sql += QStringLiteral(" union Select Thazid, Cast(? as integer), Cast(? as integer), "
                                "Cast(? as varchar(30)), ")
                 + sums() + QStringLiteral("from NFKKRT Where (Thazid = ?) and ") + monthOf
                 + QStringLiteral(" Between ? and ?) Group by Thazid ");
        q.params << y1 << p
                 << QStringLiteral("%1.01. - %1.%2. forgalma").arg(y1).arg(p, 2, 10, QLatin1Char('0'))
                 << thazId << y1 * 100 + 1 << y1 * 100 + p;
    }
    q.sql += QStringLiteral(" Order By 1, 2, 3");
    return q;
}

QString NfkQuery::periodLabel() const
{
    return QStringLiteral("Időszak: ") + day(from) + QStringLiteral(" - ") + day(to);
}

QString NfkQuery::periodFilter() const
{
    return QStringLiteral("Időszak: ") + day(from) + QLatin1Char('-') + day(to);
}
