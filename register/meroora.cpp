/*
 * Database calls of the meters: condominium meters and their readings, unit meters and their
 * readings, and the monthly posting of readings. Writes go through stored procedures, each in its
 * own Transaction that commits only after the call returns, and a new row's id comes back in the
 * NEWID output. Invalid dates are passed as null. Besides the writes, it builds the list
 * statements and opens the lookup datasets the meter windows bind, and adds computed consumption
 * and value columns to a readings dataset.
 */
#include "register/meroora.h"

#include "core/dataset.h"
#include "core/postingcheck.h"
#include "core/session.h"
#include "core/trydb.h"

namespace Mero
{

namespace
{

QVariant dateParam(const QDate& d)
{
    // An invalid QDate becomes a null parameter, so an empty date edit stores null, not an invalid
    // date.
    return d.isValid() ? QVariant(d) : QVariant();
}

int writeOne(const QString& proc, const QVariantMap& in)
{
    // commit runs only after callProc returns, so a thrown DbError skips it and passes on to the
    // caller.
    Transaction t;
    const QVariantMap out = Session::conn().callProc(proc, in);
    t.commit();
    // A procedure that gives no NEWID yields 0.
    return out.value(QStringLiteral("NEWID")).toInt();
}

void runOne(const QString& proc, const QVariantMap& in)
{
    Transaction t;
    Session::conn().callProc(proc, in);
    t.commit();
}

} // namespace

Price validPrice(int dijtipKod, const QDate& day)
{
    // The fee type's price valid on that day and its row id, read from ERVENYESAR's outputs; a
    // missing output reads as 0.
    const QVariantMap out = Session::conn().callProc(
        QStringLiteral("ERVENYESAR"),
        {{QStringLiteral("KOD"), dijtipKod}, {QStringLiteral("DATUM"), dateParam(day)}});
    Price p;
    p.ar = out.value(QStringLiteral("AR")).toDouble();
    p.id = out.value(QStringLiteral("ID")).toInt();
    return p;
}

void addReadingFields(Dataset& ds)
{
    // Consumption is the reading minus the previous one; ALLAS 1250.5 and UTALLAS 1200 give 50.5,
    // and with EGYSEGAR 300 ERTEK is 15150.
    auto consumption = [](const Dataset& d, int r) {
        return d.value(r, QStringLiteral("ALLAS")).toDouble() -
               d.value(r, QStringLiteral("UTALLAS")).toDouble();
    };
    ds.addCalcField(QStringLiteral("KULONBOZET"),
                    [consumption](const Dataset& d, int r) { return QVariant(consumption(d, r)); });
    ds.addCalcField(QStringLiteral("ERTEK"), [consumption](const Dataset& d, int r) {
        return QVariant(consumption(d, r) * d.value(r, QStringLiteral("EGYSEGAR")).toDouble());
    });
}

// --- condominium meters ---

int saveTHazMeter(const THazMeter& m)
{
    return writeOne(QStringLiteral("THAZ_ORAK_INSERT"),
                    {{QStringLiteral("ID"), m.id},
                     {QStringLiteral("THAZ_ID"), m.thazId},
                     {QStringLiteral("ORATIP_ID"), m.oratipId},
                     {QStringLiteral("DIJTIP_ID"), m.dijtipId},
                     {QStringLiteral("GYSZ"), m.gysz},
                     {QStringLiteral("MH_KOD"), m.mhKod},
                     {QStringLiteral("ORAALLAS"), m.oraallas},
                     {QStringLiteral("KTGH_ID"), m.ktghId},
                     {QStringLiteral("DATUM"), dateParam(m.datum)}});
}

void removeTHazMeter(int id)
{
    runOne(QStringLiteral("THAZ_ORAK_DELETE"), {{QStringLiteral("ID"), id}});
}

int saveTHazReading(const THazReading& r)
{
    // The meter's id goes in as THAZORAK_ID and the fee id as DIJID, both taken from the record as
    // given.
    return writeOne(QStringLiteral("THAZ_ORAK_ALLAS_INSERT"),
                    {{QStringLiteral("ID"), r.id},
                     {QStringLiteral("THAZID"), r.thazId},
                     {QStringLiteral("DIJID"), r.dijId},
                     {QStringLiteral("THAZORAK_ID"), r.meterId},
                     {QStringLiteral("ALLAS"), r.allas},
                     {QStringLiteral("UTALLAS"), r.utallas},
                     {QStringLiteral("EGYSEGAR"), r.egysegar},
                     {QStringLiteral("LEOLV_DATE"), dateParam(r.leolv)},
                     {QStringLiteral("ROGZIT_DATE"), dateParam(r.rogzit)}});
}

void removeTHazReading(int id)
{
    runOne(QStringLiteral("THAZ_ORAK_ALLAS_DELETE"), {{QStringLiteral("ID"), id}});
}

double previousTHazReading(int meterId, const QDate& day, bool changed, double fallback)
{
    // With changed set only strictly earlier readings count, so the day's own reading is left out;
    // otherwise a reading on that day counts. Among readings of one day the highest ID wins.
    const QString cmp = changed ? QStringLiteral("<") : QStringLiteral("<=");
    const RowSet rs = Session::conn().select(
        QStringLiteral("select first 1 ALLAS from THAZ_ORAK_ALLAS where THAZORAK_ID = ? "
                       "and LEOLV_DATE %1 ? order by LEOLV_DATE desc, ID desc")
            .arg(cmp),
        {meterId, day});
    // With no earlier reading the caller's fallback is returned.
    return rs.isEmpty() ? fallback : rs.value(0, QStringLiteral("ALLAS")).toDouble();
}

// --- unit meters ---

QString meterListSql(int thazId, int filter)
{
    QString sql = QStringLiteral("Select MEROORAK.*,albetetek.albszam From MEROORAK inner join "
                                 "albetetek on MEROORAK.alb_id=albetetek.id where "
                                 "MEROORAK.THAZID = %1")
                      .arg(thazId);
    // Any filter value other than Active and Closed lists every meter; a meter is closed when
    // either flag is 0, active only when both are 1.
    switch (filter) {
    case Active:
        sql += QStringLiteral(" AND (MEROORAK.ORAAKTIV=1 AND MEROORAK.AKTIV=1)");
        break;
    case Closed:
        sql += QStringLiteral(" AND (MEROORAK.ORAAKTIV=0 OR MEROORAK.AKTIV=0)");
        break;
    default:
        break;
    }
    return sql + QStringLiteral(" Order By MEROORAK.Nev");
}

QString readingListSql(int meterId, const QVariant& albId, const QVariant& lakoId)
{
    // A meter without its relationship row has no person: it lists no readings.
    auto num = [](const QVariant& v) {
        return v.isNull() ? QStringLiteral("null") : QString::number(v.toInt());
    };
    // E.g. meter 7, unit 3 and a null person give "... ALBORAK_ID = 7 and ALB_ID = 3 And LAKOID =
    // null ...".
    return QStringLiteral("Select * From ALB_ORAK_ALLAS WHERE ALBORAK_ID = %1 and ALB_ID = %2 "
                          "And LAKOID = %3 order by LEOLV_DATE DESC")
        .arg(meterId)
        .arg(num(albId), num(lakoId));
}

void openOwnersOfNew(Dataset& ds, int thazId)
{
    ds.close();
    // Every unit of the condominium is offered, named by its person, the relationship's address
    // and the unit number; ALKID is the constant '1-1'.
    ds.setSql(QStringLiteral(
                  " SELECT Alb.thaz_id, Alb.id, Alb.LAKO_ID LakoId,Alb.ktgh_ID,Alb.NEV || ' - ' || "
                  "(SELECT Rtrim(Alk.cim) from ALB_LAKO_KAPCS Alk where Alb.ID = Alk.ALB_id and "
                  "Alb.LAKO_ID = ALK.LAKO_ID) || '(' || Alb.albszam || ')' AS Tulaj, '1-1' AS "
                  "ALKID FROM ALBETETEK ALB WHERE Alb.thaz_id = ? Order By tulaj"),
              {thazId});
    ds.open();
}

void openOwnersOfChange(Dataset& ds, int thazId)
{
    ds.close();
    // Only owners or payers are offered; ALKID joins unit and person id with '-', so unit 12 and
    // person 40 give "12-40".
    ds.setSql(QStringLiteral(
                  " SELECT Alk.thazid THAZ_ID, Alk.ALB_ID ID, Alk.LAKO_ID LakoId,Alb.KTGH_ID,"
                  "Alk.NEV || ' - ' ||  Rtrim(Alk.cim) || '(' || Alb.albszam || ')' AS Tulaj, "
                  "ALK.ALB_ID || '-' || ALK.LAKO_ID ALKID FROM ALB_LAKO_KAPCS ALK LEFT JOIN "
                  "ALBETETEK ALB ON ALB.ID = ALK.ALB_ID WHERE (ALK.TULAJ = 1 OR ALK.DIJFIZETO = 1) "
                  "AND AlK.thazid = ? Order By tulaj"),
              {thazId});
    ds.open();
}

QString albMeterRefusal(int check, const AlbMeter& m, bool ownerChosen)
{
    // One check per number; the number tells the window which field was refused, and any other
    // number passes.
    switch (check) {
    case 1:
        return ownerChosen ? QString() : QStringLiteral("Tulajdonos választása kötelező");
    case 2:
        return m.oratipId > 0 ? QString() : QStringLiteral("Óratípus választása kötelező");
    case 3:
        return !m.gysz.isEmpty() ? QString() : QStringLiteral("Gyári szám megadása kötelező");
    case 5:
        // Check 5 applies only to elszamolas 1, and then a title id above 0 is required.
        if (m.elszamolas != 1 || (!m.jogcimId.isNull() && m.jogcimId.toInt() > 0))
            return QString();
        return QStringLiteral("Ha a társasháznak fizet a lakó, akkor a jogcím megadása kötelező");
    default:
        return QString();
    }
}

int checkAlbMeter(const AlbMeter& m, bool ownerChosen, QString* message)
{
    // The checks run in the order 1, 2, 3, 5 and stop at the first refusal; message then holds its
    // text, or is empty when 0 is returned.
    for (int n : {1, 2, 3, 5}) {
        *message = albMeterRefusal(n, m, ownerChosen);
        if (!message->isEmpty())
            return n;
    }
    return 0;
}

int saveAlbMeter(const AlbMeter& m)
{
    // An empty factory number is stored as "0" and an empty MH_KOD as one space; the title id is
    // sent only with elszamolas 1, otherwise null.
    return writeOne(QStringLiteral("ALB_ORAK_INSERT"),
                    {{QStringLiteral("ID"), m.id},
                     {QStringLiteral("THAZ_ID"), m.thazId},
                     {QStringLiteral("ALB_ID"), m.albId},
                     {QStringLiteral("LAKOID"), m.lakoId},
                     {QStringLiteral("ORATIP_ID"), m.oratipId},
                     {QStringLiteral("DIJTIP_ID"), m.dijtipId},
                     {QStringLiteral("GYSZ"), m.gysz.isEmpty() ? QStringLiteral("0") : m.gysz},
                     {QStringLiteral("MH_KOD"), m.mhKod.isEmpty() ? QStringLiteral(" ") : m.mhKod},
                     {QStringLiteral("ORAALLAS"), m.oraallas},
                     {QStringLiteral("KTGH_ID"), m.ktghId},
                     {QStringLiteral("DATUM"), dateParam(m.datum)},
                     {QStringLiteral("ELSZAMOLAS"), m.elszamolas},
                     {QStringLiteral("JOGCIMID"), m.elszamolas == 1 ? m.jogcimId : QVariant()}});
}

bool meterHasReadings(int meterId)
{
    // True when the meter has at least one reading; "first 1" stops at one row.
    return !Session::conn()
                .select(
                    QStringLiteral("Select first 1 ID from ALB_ORAK_ALLAS Where ALBORAK_ID = ?"),
                    {meterId})
                .isEmpty();
}

void removeAlbMeter(int id)
{
    runOne(QStringLiteral("ALB_ORAK_DELETE"), {{QStringLiteral("ID"), id}});
}

void setMeterOpen(int id, bool open)
{
    Transaction t;
    // Only AKTIV changes; ORAAKTIV, the other flag meterListSql tests, is left as it is.
    Session::conn().exec(QStringLiteral("UPDATE ALB_ORAK SET AKTIV = ? WHERE ALB_ORAK.ID = ?"),
                         {open ? 1 : 0, id});
    t.commit();
}

Previous lastReading(int meterId, const QDate& day)
{
    Previous p;
    // A failure is logged and gives a default Previous instead of throwing, so the reading window
    // always gets a value.
    try {
        const QVariantMap out = Session::conn().callProc(
            QStringLiteral("LASTORAALLAS"),
            {{QStringLiteral("ALBORAK_ID"), meterId}, {QStringLiteral("LEOLV_DATE"), day}});
        p.date = out.value(QStringLiteral("UTOLVASAS")).toDate();
        p.allas = out.value(QStringLiteral("UTORAALLAS")).toDouble();
        p.flag = out.value(QStringLiteral("FLAG")).toInt();
    } catch (const DbError& e) {
        logDbError(e, nullptr, "lastReading");
        p = Previous();
    }
    return p;
}

bool dayTaken(int meterId, const QDate& day, int exceptId)
{
    // exceptId leaves out the reading being edited, so it does not clash with its own day.
    return Session::conn()
               .scalar(QStringLiteral("select count(*) from ALB_ORAK_ALLAS where ALBORAK_ID = ? "
                                      "and LEOLV_DATE = ? and ID <> ?"),
                       {meterId, day, exceptId})
               .toInt() > 0;
}

bool readingPosted(int readingId)
{
    // A missing row gives a null value, which reads as 0 and so as not posted.
    return Session::conn()
               .scalar(QStringLiteral("select KONYVELT from ALB_ORAK_ALLAS where ID = ?"),
                       {readingId})
               .toInt() == 1;
}

int saveAlbReading(const AlbReading& r)
{
    Transaction t;
    // Unit, person and fee type come from the meter's MEROORAK row, read inside the same
    // transaction, not from the reading record.
    const RowSet m = Session::conn().select(
        QStringLiteral("select ALB_ID, LAKO_ID, DIJTIP_ID from MEROORAK where ID = ?"),
        {r.meterId});
    const QVariantMap out = Session::conn().callProc(
        QStringLiteral("ALB_ORAK_ALLAS_INSERT"),
        {{QStringLiteral("ID"), r.id},
         {QStringLiteral("THAZID"), r.thazId},
         {QStringLiteral("ALB_ID"), m.value(0, QStringLiteral("ALB_ID"))},
         {QStringLiteral("LAKOID"), m.value(0, QStringLiteral("LAKO_ID"))},
         {QStringLiteral("DIJID"), m.value(0, QStringLiteral("DIJTIP_ID"))},
         {QStringLiteral("ALBORAK_ID"), r.meterId},
         {QStringLiteral("ALLAS"), r.allas},
         {QStringLiteral("UTALLAS"), r.utallas},
         {QStringLiteral("EGYSEGAR"), r.egysegar},
         {QStringLiteral("LEOLV_DATE"), dateParam(r.leolv)},
         {QStringLiteral("ROGZIT_DATE"), dateParam(r.rogzit)}});
    t.commit();
    return out.value(QStringLiteral("NEWID")).toInt();
}

void removeAlbReading(int id)
{
    runOne(QStringLiteral("ALB_ORAK_ALLAS_DELETE"), {{QStringLiteral("ID"), id}});
}

// --- posting ---

QString thoOf(const QString& yearMonth)
{
    // A "YYYY-MM" text becomes "YYYYMM": characters 0 to 3 and 5 to 6 are taken, skipping the
    // separator.
    return yearMonth.left(4) + yearMonth.mid(5, 2);
}

void postMonth(int thazId, int fkvTipus, const QString& tho, const QDate& konyvdat,
               const QDate& fizhat)
{
    // Posting runs through PostingCheck::runShares with ID and FKVBIZ 0; fkvTipus is passed both
    // as a parameter and separately.
    PostingCheck::runShares(QStringLiteral("MEROORAFKV_UPD"),
                            {{QStringLiteral("ID"), 0},
                             {QStringLiteral("FKVBIZ"), 0},
                             {QStringLiteral("THAZID"), thazId},
                             {QStringLiteral("FKVTIP"), fkvTipus},
                             {QStringLiteral("THO"), tho},
                             {QStringLiteral("KONYVDAT"), dateParam(konyvdat)},
                             {QStringLiteral("FIZHAT"), dateParam(fizhat)}},
                            fkvTipus);
}

void unpostMonth(int id, int fkvbiz, int thazId, int fkvTipus)
{
    runOne(QStringLiteral("MEROORAFKV_DEL"), {{QStringLiteral("ID"), id},
                                              {QStringLiteral("FKVBIZ"), fkvbiz},
                                              {QStringLiteral("THAZID"), thazId},
                                              {QStringLiteral("FKVTIP"), fkvTipus}});
}

QString monthsSql(int thazId)
{
    // Each distinct recording month, as the first seven characters of the date's text, with its
    // posted flag; a month with posted and unposted readings gives two rows.
    return QStringLiteral("Select distinct Substr(Cast(ROGZIT_DATE as varchar(10)),1,7) Tho, "
                          "Konyvelt From ALB_ORAK_ALLAS where thazid = %1")
        .arg(thazId);
}

void openMeterTypes(Dataset& ds)
{
    ds.close();
    ds.setSql(QStringLiteral("Select ID, NEV, Dijtip, Gyarto  From Oratip ORDER By Nev"));
    ds.open();
}

void openTitles(Dataset& ds)
{
    ds.close();
    ds.setSql(QStringLiteral("select ID, JOGNEV from JOGCIM_VIEW"));
    ds.open();
}

void openMeterPicker(Dataset& ds, int thazId)
{
    ds.close();
    // The picker gets two display texts for one meter: one led by the name, one led by the factory
    // number.
    ds.setSql(QStringLiteral("Select ID,THAZID,ALB_ID,LAKO_ID,DIJTIP_ID,ORATIP_ID, Gysz,"
                             "nev || ' / ' || Gysz || ' ' || Cim as tulaj,  Gysz || ' / ' "
                             "|| Nev || ' ' || Cim as gyszam From MEROORAK where ThazId = ?"),
              {thazId});
    ds.open();
}

void openPostings(Dataset& ds, int thazId)
{
    ds.close();
    // The posted months of the condominium in THO order.
    ds.setSql(QStringLiteral("Select * from ALB_ORAALLAS_THO where thazid = ? order by THO"),
              {thazId});
    ds.open();
}

} // namespace Mero
