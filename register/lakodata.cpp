/*
 * Reads, checks and writes one person's relationship to a unit, and writes the ending of such a
 * relationship, through the session connection. load() or fresh() gives a Record. Each check*
 * function returns an empty string when the value passes, or the message to show.
 * settleDisplayed() settles the displayed flag against any other displayed resident before save()
 * sends everything to LAKO_INSERT. Every write runs its procedure or updates inside a Transaction
 * that is committed afterwards. The remaining helpers format list columns and open person lists
 * into a Dataset.
 */
#include "register/lakodata.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/emptydate.h"
#include "core/session.h"
#include "core/workdate.h"

namespace Lako
{

namespace
{

QString text(const RowSet& rs, const char* field)
{
    return rs.value(0, QString::fromLatin1(field)).toString();
}

// True only when the column holds exactly 1; null or any other number gives false.
bool flag(const RowSet& rs, const char* field)
{
    return rs.value(0, QString::fromLatin1(field)).toInt() == 1;
}

// The database's empty-date marker becomes an invalid QDate, so callers only need to test
// isValid().
QDate date(const RowSet& rs, const char* field)
{
    const QDate d = rs.value(0, QString::fromLatin1(field)).toDate();
    return d == emptyDate() ? QDate() : d;
}

// An invalid date is sent as a null typed as a date, not as an untyped null.
QVariant dateParam(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

// When no row has this ID, the Record comes back with only alkId filled in.
Record load(int alkId)
{
    Record r;
    r.alkId = alkId;
    const RowSet rs = Session::conn().select(
        QStringLiteral("Select * From ALBLAKOKAPCS_VIEW Where ID = ?"), {alkId});
    if (rs.isEmpty())
        return r;
    r.albId = rs.value(0, QStringLiteral("ALB_ID")).toInt();
    r.lakoId = rs.value(0, QStringLiteral("LAKO_ID")).toInt();
    r.nev = text(rs, "NEV");
    r.irsz = text(rs, "IRSZ");
    r.varos = text(rs, "VAROS");
    r.cim = text(rs, "CIM");
    r.levIrsz = text(rs, "LEVIRSZ");
    r.levVaros = text(rs, "LEVVAROS");
    r.levCim = text(rs, "LEVCIM");
    r.telszam = text(rs, "TELSZAM");
    r.email = text(rs, "EMAIL");
    r.tulaj = flag(rs, "TULAJ");
    r.berlo = flag(rs, "BERLO");
    r.lako = flag(rs, "LAKO");
    r.haszon = flag(rs, "HASZON");
    r.alberlo = flag(rs, "ALBERLO");
    const QVariant payer = rs.value(0, QStringLiteral("DIJFIZETO"));
    // A null payer column becomes -1, which checkPayer() refuses, so such a record cannot be saved
    // until a payer choice is made.
    r.dijfizeto = payer.isNull() ? -1 : payer.toInt();
    r.megjelenitendo = flag(rs, "MEGJELENITENDO");
    r.aktiv = flag(rs, "AKTIV");
    r.jogi = flag(rs, "JOGI");
    r.szulnev = text(rs, "SZULNEV");
    r.anev = text(rs, "ANEV");
    r.szulhely = text(rs, "SZULHELY");
    r.szig = text(rs, "SZIG");
    r.adoszam = text(rs, "ADOSZAM");
    r.cegjsz = text(rs, "CEGJSZ");
    r.cegvezeto = text(rs, "CEGVEZETO");
    r.szuldatum = date(rs, "SZULDATUM");
    r.jogStart = date(rs, "JOGSTART");
    r.jogEnd = date(rs, "JOGEND");
    r.thanyad = rs.value(0, QStringLiteral("THANYAD")).toDouble();
    return r;
}

// A new relationship for unit albId. Both the residence and the mailing postcode and city are
// copied, trimmed, from the current condominium. The start is the working date, and the record is
// set to paying, resident, active, with share 100. alkId and lakoId are not set here.
Record fresh(int albId)
{
    Record r;
    r.albId = albId;
    const RowSet rs = Session::conn().select(
        QStringLiteral("select IRSZAM, VAROS from THAZ where ID = ?"), {AktThazId});
    r.irsz = r.levIrsz = text(rs, "IRSZAM").trimmed();
    r.varos = r.levVaros = text(rs, "VAROS").trimmed();
    r.jogStart = WorkDate::today();
    r.dijfizeto = 1;
    r.lako = true;
    r.aktiv = true;
    r.thanyad = 100;
    return r;
}

// A name made only of spaces counts as empty and is refused.
QString checkName(const Record& r)
{
    return r.nev.trimmed().isEmpty() ? QStringLiteral("A lakó/bérlő név megadása kötelező")
                                     : QString();
}

QString checkPayer(const Record& r)
{
    return r.dijfizeto < 0 ? QStringLiteral("Díjfizető mező kitöltése kötelező") : QString();
}

// At least one of the five relationship kinds must be ticked.
QString checkKinds(const Record& r)
{
    return (r.tulaj || r.berlo || r.lako || r.haszon || r.alberlo)
               ? QString()
               : QStringLiteral("Tulajdoni jogviszony meghatározása kötelező");
}

QString checkStart(const Record& r)
{
    return r.jogStart.isValid() ? QString()
                                : QStringLiteral("Kötelező a jogviszony kezdet megadása");
}

// Only a negative share is refused; 0 passes.
QString checkShare(double share)
{
    return share < 0 ? QStringLiteral("Kötelező a Tulajdonosi hányad megadása") : QString();
}

OtherDisplayed otherDisplayed(int albId, int alkId)
{
    // Two displayed active relationships can only come from data written around the window;
    // the first one answers then.
    const RowSet rs = Session::conn().select(
        QStringLiteral(
            "Select first 1 alk.ID, "
            "(Select Count(*) from karton k where k.Albid = alk.alb_id and "
            "k.lakoid = alk.Lako_id) + "
            "(Select Count(*) from ALB_Eloir k where k.Alb_id = alk.alb_id and "
            "k.lakoid = alk.Lako_id) + "
            "(Select Count(*) from ALB_Eloir_forg k where k.Alb_id = alk.alb_id and "
            "k.lakoid = alk.Lako_id) + "
            "(Select Count(*) from ALB_Orak k where k.Alb_id = alk.alb_id and "
            "k.lakoid = alk.Lako_id) "
            "from ALB_LAKO_KAPCS alk where ALB_ID = ? And MEGJELENITENDO = 1 And AKTIV = 1 "
            "AND ID <> ? order by alk.ID"),
        {albId, alkId});
    // With no matching row, o keeps its defaults, which settleDisplayed() reads as "no other
    // displayed resident".
    OtherDisplayed o;
    if (!rs.isEmpty()) {
        // Column 0 is the other relationship's ID. Column 1 is the total number of rows for the
        // same unit and person in karton, ALB_Eloir, ALB_Eloir_forg and ALB_Orak. For example, two
        // ledger lines and one meter row give 3.
        o.alkId = rs.rows[0].value(0).toInt();
        o.activity = rs.rows[0].value(1).toInt();
    }
    return o;
}

// A record not marked as displayed returns unchanged, with nemAktivId 0. If another displayed
// relationship has activity, an error is shown and the flag is cleared. If it has none, the user
// is asked, and "no" clears the flag.
Displayed settleDisplayed(QWidget* parent, const Record& r)
{
    Displayed d{r.megjelenitendo, 0};
    if (!d.on)
        return d;
    const OtherDisplayed o = otherDisplayed(r.albId, r.alkId);
    if (o.alkId == 0)
        return d;
    if (o.activity > 0) {
        Dialogs::error(parent,
                       QStringLiteral("Már van megjelenítendőnek jelölt lakó ebben az albetétben!\n"
                                      "vele kapcsolatos forgalom is szerepel már a "
                                      "nyilvántartásban!\n"
                                      "Ezért nem cserléhető le!\n"
                                      "előbb törölje a forgalmát, vagy szüntesse meg a "
                                      "jogviszonyát!"));
        d.on = false;
    } else if (!Dialogs::yesNo(parent,
                               QStringLiteral("Már van megjelenítendőnek jelölt lakó ebben az "
                                              "albetétben! Szeretné lecserélni erre a lakóra?"))) {
        d.on = false;
    }
    // The other relationship's ID is handed on as NEMAKTIVID only when the swap goes ahead.
    d.nemAktivId = d.on ? o.alkId : 0;
    return d;
}

// Booleans go to the procedure as 1/0 and invalid dates as typed nulls, and the condominium is
// always AktThazId. Afterwards r holds the person and relationship IDs that the procedure returns
// as NEWLAKOID and NEWALKID.
void save(Record& r, const Displayed& d)
{
    const auto b = [](bool v) { return v ? 1 : 0; };
    const QVariantMap params = {
        {QStringLiteral("THAZID"), AktThazId},
        {QStringLiteral("ALKID"), r.alkId},
        {QStringLiteral("ALBID"), r.albId},
        {QStringLiteral("LAKOID"), r.lakoId},
        {QStringLiteral("MEGJELENITENDO"), b(d.on)},
        {QStringLiteral("NEV"), r.nev},
        {QStringLiteral("IRSZ"), r.irsz},
        {QStringLiteral("VAROS"), r.varos},
        {QStringLiteral("CIM"), r.cim},
        {QStringLiteral("LEVIRSZ"), r.levIrsz},
        {QStringLiteral("LEVVAROS"), r.levVaros},
        {QStringLiteral("LEVCIM"), r.levCim},
        {QStringLiteral("TULAJ"), b(r.tulaj)},
        {QStringLiteral("BERLO"), b(r.berlo)},
        {QStringLiteral("LAKO"), b(r.lako)},
        {QStringLiteral("HASZON"), b(r.haszon)},
        {QStringLiteral("ALBERLO"), b(r.alberlo)},
        {QStringLiteral("DIJFIZETO"), r.dijfizeto},
        {QStringLiteral("TELSZAM"), r.telszam},
        {QStringLiteral("SZULNEV"), r.szulnev},
        {QStringLiteral("ANEV"), r.anev},
        {QStringLiteral("SZULDATUM"), dateParam(r.szuldatum)},
        {QStringLiteral("SZULHELY"), r.szulhely},
        {QStringLiteral("SZIG"), r.szig},
        {QStringLiteral("ADOSZAM"), r.adoszam},
        {QStringLiteral("CEGJSZ"), r.cegjsz},
        {QStringLiteral("JOGI"), b(r.jogi)},
        {QStringLiteral("JOGSTART"), dateParam(r.jogStart)},
        {QStringLiteral("JOGEND"), dateParam(r.jogEnd)},
        {QStringLiteral("THANYAD"), r.thanyad},
        {QStringLiteral("NEMAKTIVID"), d.nemAktivId},
        {QStringLiteral("CEGVEZETO"), r.cegvezeto},
        {QStringLiteral("EMAIL"), r.email},
    };
    Transaction tr;
    const QVariantMap out = Session::conn().callProc(QStringLiteral("LAKO_INSERT"), params);
    tr.commit();
    r.lakoId = out.value(QStringLiteral("NEWLAKOID")).toInt();
    r.alkId = out.value(QStringLiteral("NEWALKID")).toInt();
}

// Both the person and the unit are passed to LAKO_DELETE.
void remove(int lakoId, int albId)
{
    Transaction tr;
    Session::conn().callProc(QStringLiteral("LAKO_DELETE"),
                             {{QStringLiteral("ID"), lakoId}, {QStringLiteral("ALBID"), albId}});
    tr.commit();
}

// Writes the same name into every ALBETETEK and ALB_LAKO_KAPCS row of the person. The two updates
// are committed together.
void copyName(int lakoId, const QString& name)
{
    Transaction tr;
    Session& s = Session::conn();
    s.exec(QStringLiteral("UPDATE ALBETETEK SET NEV = ? Where LAKO_ID = ?"), {name, lakoId});
    s.exec(QStringLiteral("UPDATE ALB_LAKO_KAPCS SET NEV = ? Where LAKO_ID = ?"), {name, lakoId});
    tr.commit();
}

// For example, street "Kert u.", number "12", stairway "B", floor "2", door "5" gives "Kert u.
// 12/B 2/5". With an empty stairway it gives "Kert u. 12 2/5".
QString unitStreetAddress(const QString& utca, const QString& hsz, const QString& lepcsohaz,
                          const QString& em, const QString& ajto)
{
    QString a = utca.trimmed() + QLatin1Char(' ') + hsz.trimmed();
    if (!lepcsohaz.trimmed().isEmpty())
        a += QLatin1Char('/') + lepcsohaz.trimmed() + QLatin1Char(' ');
    else
        a += QLatin1Char(' ');
    return a + em.trimmed() + QLatin1Char('/') + ajto.trimmed();
}

// The end date is added only when jogvegId is nonzero, so an open relationship shows as its start
// followed by a dash. An invalid date shows as empty text.
QString viszony(const QVariant& jogStart, const QVariant& jogEnd, const QVariant& jogvegId)
{
    const auto dateText = [](const QVariant& v) {
        const QDate d = v.toDate();
        return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
    };
    QString s = dateText(jogStart) + QLatin1Char('-');
    if (jogvegId.toInt() != 0)
        s += dateText(jogEnd);
    return s;
}

// Empty for an inactive relationship; otherwise "Igen" only when dijfizeto is exactly 1.
QString dijfiz(const QVariant& aktiv, const QVariant& dijfizeto)
{
    if (aktiv.toInt() != 1)
        return {};
    return dijfizeto.toInt() == 1 ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

// The inner join without DISTINCT lists a person once for each of their links in the condominium.
// afterClearing only changes whether the sort column carries the table name.
void openPersonsOf(Dataset& ds, int thazId, bool afterClearing)
{
    ds.close();
    ds.setSql(QStringLiteral("Select lakok.* from lakok inner join alb_lako_kapcs on "
                             "lakok.id=alb_lako_kapcs.lako_id where alb_lako_kapcs.thazid = ?") +
                  (afterClearing ? QStringLiteral(" Order By NEV Collate PXW_HUNDC")
                                 : QStringLiteral(" Order By lakok.NEV Collate PXW_HUNDC")),
              {thazId});
    ds.open();
}

void openAllPersons(Dataset& ds)
{
    ds.close();
    ds.setSql(QStringLiteral("Select * From LAKOK Order By NEV Collate PXW_HUNDC"));
    ds.open();
}

} // namespace Lako

namespace JogVeg
{

double balance(int albId, int lakoId, const QDate& start, const QDate& end)
{
    // A side left empty counts as 0 rather than dropping the line from the sum.
    const QVariant v = Session::conn().scalar(
        QStringLiteral("Select Sum(Coalesce(Tft, 0) - Coalesce(Kft, 0)) FROM KARTON "
                       "WHERE ALBID = ? and LAKOID = ? and Bizdatum >= ? and Bizdatum <= ?"),
        {albId, lakoId, start.isValid() ? start : emptyDate(), end});
    return v.isNull() ? 0.0 : v.toDouble();
}

// Only the lowest-ID ending of the relationship is read. With none, a default EndRecord is
// returned.
EndRecord ofRelationship(int alkId)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("Select * from JOGVEG Where ALKID = ? order by ID"), {alkId});
    EndRecord e;
    if (rs.isEmpty())
        return e;
    e.id = rs.value(0, QStringLiteral("ID")).toInt();
    e.albId = rs.value(0, QStringLiteral("ALBID")).toInt();
    e.lakoId = rs.value(0, QStringLiteral("LAKOID")).toInt();
    e.alkId = rs.value(0, QStringLiteral("ALKID")).toInt();
    e.jogEnd = rs.value(0, QStringLiteral("JOGEND")).toDate();
    e.egal = rs.value(0, QStringLiteral("EGAL")).toDouble();
    e.ok = rs.value(0, QStringLiteral("OK")).toString();
    return e;
}

// Returns the ID that JOGVEG_INSERT gives back as NEWID.
int store(const EndRecord& e)
{
    Transaction tr;
    const QVariantMap out = Session::conn().callProc(QStringLiteral("JOGVEG_INSERT"),
                                                     {{QStringLiteral("ID"), e.id},
                                                      {QStringLiteral("ALBID"), e.albId},
                                                      {QStringLiteral("LAKOID"), e.lakoId},
                                                      {QStringLiteral("JOGEND"), e.jogEnd},
                                                      {QStringLiteral("EGAL"), e.egal},
                                                      {QStringLiteral("OK"), e.ok},
                                                      {QStringLiteral("ALKID"), e.alkId}});
    tr.commit();
    return out.value(QStringLiteral("NEWID")).toInt();
}

// Deletes the ending record by its ID through JOGVEG_DELETE.
void restore(int jogvegId)
{
    Transaction tr;
    Session::conn().callProc(QStringLiteral("JOGVEG_DELETE"), {{QStringLiteral("ID"), jogvegId}});
    tr.commit();
}

} // namespace JogVeg
