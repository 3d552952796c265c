/*
 * Builds the values printed on postal cheques, the SQL that selects payers, charge lines and meter
 * readings, and the records of the cheque data file. Charge months travel as "yyyymm" texts:
 * months produces them, the queries bind them, and payeeRef and monthTitle format them. paramQuery
 * and egyediQuery share one column list and grouping over ALBELOM, while sokQuery joins one select
 * per month with union all. addDerivedFields attaches calculated fields to a dataset before it
 * opens, and fillFileRows later reads those fields into file records.
 */
#include "reports/csekk.h"

#include "core/dataset.h"
#include "core/utils.h"

namespace Csekk {

namespace
{

// Ends in "where ", so every caller appends at least one condition. The grouping below lists every
// selected column except the summed amount.
const QString kPayerColumns = QStringLiteral(
    "select thazid,albid,lakoid,tho,sum(osszeg) eloirtft,albelom.nev,cim,varos,irsz,albszam "
    "from albelom left join albetetek on albid=id where ");
const QString kPayerGroup =
    QStringLiteral(" group by thazid,albid,lakoid,albelom.nev,irsz,varos,cim,tho,albszam");

// The rules' validity in months, as "yyyymm" texts.
const QString kValidity = QStringLiteral(
    " between CAST(DATETOSTR(ALE.TOL,'%Y') as char(4))||CAST(DATETOSTR(ALE.TOL,'%m') as char(2))"
    " and CAST(DATETOSTR(ALE.IG,'%Y') as char(4))||CAST(DATETOSTR(ALE.IG,'%m') as char(2)))");

// Cuts the trailing blanks that CHAR columns carry.
QString text(const QVariant& v)
{
    return TrimRightSpaces(v.toString());
}

} // namespace

QString payeeRef(const QString& tho)
{
    return QStringLiteral("E-") + tho.trimmed();
}

QString amountWords(double amount)
{
    return QStringLiteral("***") + AmountInWords(amount) + QStringLiteral("***");
}

// Each id is prefixed with eight zeros and its last eight characters are kept, e.g. 5, 17, 3 give
// "000000050000001700000003". An id longer than eight digits keeps only its last eight.
QString payerId(qint64 thazId, qint64 albId, qint64 lakoId)
{
    const auto part = [](qint64 id) {
        return (QStringLiteral("00000000") + QString::number(id)).right(8);
    };
    return part(thazId) + part(albId) + part(lakoId);
}

// "200705" gives "2007" + "." + "05". A shorter text gives shorter parts.
QString monthTitle(const QString& tho)
{
    return tho.left(4) + QLatin1Char('.') + tho.mid(4, 2);
}

QStringList months(const QDate& from, const QDate& to)
{
    QStringList out;
    // Months are counted as year*100+month, and days are ignored. Example, 2006-11-20 to
    // 2007-02-01: 200611, 200612, then 12 wraps to (2006+1)*100+1 = 200701, then 200702.
    int m = from.year() * 100 + from.month();
    const int last = to.year() * 100 + to.month();
    while (m <= last) {
        out << QString::number(m);
        m = m % 100 == 12 ? (m / 100 + 1) * 100 + 1 : m + 1;
    }
    return out;
}

// Kor::Mindenki adds no beftip test. The two params follow their placeholders: condominium, then
// month.
Query paramQuery(int thazId, const QString& tho, Kor kor, Rendezes rendezes)
{
    Query q;
    q.sql = kPayerColumns;
    if (kor == Kor::Csekkes)
        q.sql += QStringLiteral("beftip=0 and ");
    else if (kor == Kor::Utalasos)
        q.sql += QStringLiteral("beftip=1 and ");
    q.sql += QStringLiteral("thazid=? and tho=?") + kPayerGroup;
    switch (rendezes) {
    case Rendezes::Nev:
        q.sql += QStringLiteral(" order by albelom.nev");
        break;
    case Rendezes::Cim:
        q.sql += QStringLiteral(" order by irsz,varos,cim");
        break;
    case Rendezes::Albszam:
        q.sql += QStringLiteral(" order by albszam");
        break;
    }
    q.params = {thazId, tho};
    return q;
}

// No payment-type filter and no ordering: it is meant for a single unit and resident.
Query egyediQuery(int thazId, int albId, int lakoId, const QString& tho)
{
    return {kPayerColumns + QStringLiteral("thazid=? and albid=? and lakoid=? and tho=?") +
                kPayerGroup,
            {thazId, albId, lakoId, tho}};
}

// Each month adds three params in placeholder order: the payee reference cast as szamlaszam, the
// condominium id, and the month tested against the validity. An empty month list gives an empty
// sql. The Mindenki form neither joins albetetek nor tests beftip.
Query sokQuery(int thazId, const QStringList& months, Kor kor, bool blank,
               const QString& currentMonth)
{
    Query q;
    const QString from =
        kor == Kor::Mindenki
            ? QStringLiteral(" as szamlaszam from ALB_ELOIR_MIND ale left join alb_lako_kapcs alk "
                             "on ale.alb_id=alk.alb_id and ale.lakoid=alk.lako_id "
                             "where alk.aktiv=1 and ale.THAZ_ID=?")
            : QStringLiteral(" as szamlaszam from ALB_ELOIR_MIND ale left join albetetek "
                             "on ale.alb_id=albetetek.id left join alb_lako_kapcs alk "
                             "on ale.alb_id=alk.alb_id and ale.lakoid=alk.lako_id "
                             "where beftip=0 and alk.aktiv=1 and ale.THAZ_ID=?");
    for (const QString& m : months) {
        if (!q.sql.isEmpty())
            q.sql += QStringLiteral(" union all ");
        q.sql += QStringLiteral("select ALE.*,cast(? as char(15))") + from +
                 QStringLiteral(" and (cast(? as char(6))") + kValidity;
        // Example: months 200701 and 200702 with blank, Kor::Csekkes and currentMonth 200703. Both
        // selects test 200703 but carry "E-200701" and "E-200702".
        const QString tested = blank && kor != Kor::Mindenki ? currentMonth : m;
        q.params << payeeRef(m) << thazId << tested;
    }
    return q;
}

// first and last are compared as texts with between. With albId above 0, lakoId is bound as well,
// even when it is 0.
Query chargeLinesQuery(int thazId, const QString& first, const QString& last, int albId,
                       int lakoId)
{
    Query q{QStringLiteral("select THAZID, ALBID, LAKOID, JOGCIMNEV, OSSZEG, FIZHAT, "
                           "SZAMLASZAM, THO from ALBELOM where THAZID = ? and THO between ? and ?"),
            {thazId, first, last}};
    if (albId > 0) {
        q.sql += QStringLiteral(" and ALBID = ? and LAKOID = ?");
        q.params << albId << lakoId;
    }
    return q;
}

Query meterQuery(int thazId, const QString& first, const QString& last, int albId, int lakoId)
{
    // The recorded date's text is cut and joined. The char(6) cast used for the comparison keeps
    // only the first six characters of the result.
    const QString digits = QStringLiteral(
        "substr(cast(ROGZIT_DATE as char(10)),1,4)||substr(cast(ROGZIT_DATE as char(12)),6,7)");
    const QString month = QStringLiteral("cast(") + digits + QStringLiteral(" as char(6))");
    Query q;
    q.sql = QStringLiteral(
                "select ALB_ORAK_ALLAS.THAZID, ALB_ORAK_ALLAS.ALB_ID, ALB_ORAK_ALLAS.ALBORAK_ID, "
                "ALB_ORAK_ALLAS.LAKOID, ALLAS, UTALLAS, allas-utallas as fogyastas, EGYSEGAR, "
                "EGYSEGAR*(allas-utallas) as szamla, ROGZIT_DATE, LEOLV_DATE, ") +
            // Without the blanks of a CHAR the month matches the payer row's.
            QStringLiteral("cast(") + digits + QStringLiteral(" as varchar(6))") +
            QStringLiteral(" as tho, alb_orak.GYSZ, ORATIP.NEV, ORATIP.UNIT "
                           "from ALB_ORAK_ALLAS "
                           "inner join alb_orak on ALB_ORAK_ALLAS.ALBORAK_ID=alb_orak.ID "
                           "inner join ORATIP on ALB_ORAK.ORATIP_ID=ORATIP.ID ");
    // One unit filters on alb_orak's condominium, unit and resident. Otherwise only
    // ALB_ORAK_ALLAS.THAZID is tested. In both cases the params follow the placeholders.
    if (albId > 0) {
        q.sql += QStringLiteral("where Alb_orak.ThazId = ? and Alb_orak.Alb_Id = ? and "
                                "Alb_orak.LakoId = ? and ") +
                 month + QStringLiteral(" between ? and ?");
        q.params = {thazId, albId, lakoId, first, last};
    } else {
        q.sql += QStringLiteral("where ALB_ORAK_ALLAS.THAZID = ? and ") + month +
                 QStringLiteral(" between ? and ?");
        q.params = {thazId, first, last};
    }
    q.sql += QStringLiteral(" order by ROGZIT_DATE");
    return q;
}

// The lambdas capture the field names, and each row's value is computed from that row when read.
// The id fields are read by position 0..2, and a missing position gives an empty field name.
void addDerivedFields(Dataset& ds, const QString& amountField, const QStringList& idFields,
                      const QString& thoField)
{
    ds.addCalcField(QStringLiteral("BETUVEL"), [amountField](const Dataset& d, int row) {
        return QVariant(amountWords(d.value(row, amountField).toDouble()));
    });
    ds.addCalcField(QStringLiteral("BEFIZID"), [idFields](const Dataset& d, int row) {
        return QVariant(payerId(d.value(row, idFields.value(0)).toLongLong(),
                                d.value(row, idFields.value(1)).toLongLong(),
                                d.value(row, idFields.value(2)).toLongLong()));
    });
    if (!thoField.isEmpty())
        ds.addCalcField(QStringLiteral("SZAMLASZAM"), [thoField](const Dataset& d, int row) {
            return QVariant(payeeRef(d.value(row, thoField).toString()));
        });
}

// Each ';', CR and LF is replaced in place, so the length stays the same until the trailing trim,
// e.g. "Fő u. 1;\n" becomes "Fő u. 1".
QString fileText(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c == QLatin1Char(';') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return TrimRightSpaces(out);
}

// The rows must already carry the derived fields. OSSZEG goes out as a number, and every other
// field goes out as trimmed text made safe for the file, in the dataset's row order.
void fillFileRows(const Dataset& rows, Dataset& out)
{
    RowSet rs;
    rs.fields = {QStringLiteral("NEV"),        QStringLiteral("IRSZ"),
                 QStringLiteral("VAROS"),      QStringLiteral("CIM"),
                 QStringLiteral("SZAMLASZAM"), QStringLiteral("OSSZEG"),
                 QStringLiteral("BETUVEL"),    QStringLiteral("BEFIZID")};
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVariantList line;
        for (const QString& f : rs.fields) {
            const QVariant v = rows.value(r, f);
            line << (f == QLatin1String("OSSZEG") ? QVariant(v.toDouble())
                                                  : QVariant(fileText(text(v))));
        }
        rs.rows << line;
    }
    out.setRows(rs);
}

} // namespace Csekk
