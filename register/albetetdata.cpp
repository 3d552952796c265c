/*
 * Reads, checks and writes the data of one unit (albetét) and builds the SQL of the unit lists.
 * The list query joins a status filter and an ordering onto one base query bound to the building
 * id. read() loads ALB_INFO into an Info. The check functions return a refusal text, empty when
 * the value is acceptable. save() and remove() run their procedure call and
 * THaz::storeUnitTotals() in one transaction, so the building totals are committed together with
 * the change.
 */
#include "register/albetetdata.h"

#include "core/dataset.h"
#include "core/dberror.h"
#include "core/emptydate.h"
#include "core/session.h"
#include "register/thaz.h"

#include <cmath>

namespace Alb
{

QString statusCondition(Status s)
{
    // Each fragment starts with " and", to be appended to a WHERE clause. A row with lako_id NULL
    // passes under every status.
    switch (s) {
    case Status::Active:
        return QStringLiteral(
            " and (((megjelenitendo = 1 or dijfizeto=1) and (aktiv=1)) or lako_id is null) ");
    case Status::Inactive:
        return QStringLiteral(
            " and (((megjelenitendo = 1 or dijfizeto=1) and (aktiv=0)) or lako_id is null) ");
    case Status::Everybody:
        return QStringLiteral(" and ((megjelenitendo = 1 or dijfizeto=1) or lako_id is null) ");
    case Status::ActiveInactive:
        return QStringLiteral(" and (((megjelenitendo = 1 or dijfizeto=1) and "
                              "((aktiv=1)or(aktiv=0))) or lako_id is null) ");
    case Status::AllPersons:
        return QStringLiteral(" and (((megjelenitendo = 1 or dijfizeto=1 or "
                              "( megjelenitendo = 0 and dijfizeto = 0 )) and "
                              "((aktiv=1)or(aktiv=0))) or lako_id is null) ");
    }
    return {};
}

QString orderClause(Order o)
{
    switch (o) {
    case Order::Name:
        return QStringLiteral(" Order By LAKO_NEV Collate PXW_HUNDC");
    case Order::Address:
        return QStringLiteral(" Order By irsz,varos,cim Collate PXW_HUNDC");
    case Order::UnitNumber:
        return QStringLiteral(" Order By albszam Collate PXW_HUNDC");
    }
    return {};
}

QString listSql(Status s, Order o)
{
    // The only bind is the building id; the status and order fragments add text but no
    // placeholders.
    return QStringLiteral("Select * From LAKOKAPCS_DIJFIZ Where ALB_THAZ_ID = ?") +
           statusCondition(s) + orderClause(o);
}

void openList(Dataset& ds, Status s, Order o, int thazId)
{
    ds.close();
    ds.setSql(listSql(s, o), {thazId});
    ds.open();
}

void openPersons(Dataset& ds, int albId)
{
    ds.close();
    ds.setSql(QStringLiteral("Select * From ALBLAKOKAPCS_VIEW Where ALB_ID = ? "
                             "Order By JOGSTART Desc, AKTIV Desc"),
              {albId});
    ds.open();
}

// Only the SQL is set here; opening the three lookups is left to the caller.
void setSheetLookups(Dataset& jelleg, Dataset& komf, Dataset& tulv)
{
    jelleg.setSql(QStringLiteral("select ID, NEV from ALB_JELLEG ORDER BY Nev"));
    komf.setSql(QStringLiteral("select ID, NEV from KOMF_FOK"));
    tulv.setSql(QStringLiteral("select ID, NEV from TUL_VISZONY"));
}

Info read(int albId, bool* found)
{
    const RowSet rs =
        Session::conn().select(QStringLiteral("select * from ALB_INFO Where ALB_ID = ?"), {albId});
    Info i;
    // found is optional. A missing row returns a default Info whose id stays 0.
    if (found)
        *found = !rs.isEmpty();
    if (rs.isEmpty())
        return i;
    const auto v = [&](const char* f) { return rs.value(0, QString::fromLatin1(f)); };
    // NULL and 0 both become a null QVariant, so checkJelleg, checkKomf and checkTulv refuse a
    // stored 0 as well as a missing value.
    const auto key = [&](const char* f) {
        const QVariant k = v(f);
        return k.isNull() || k.toInt() == 0 ? QVariant() : QVariant(k.toInt());
    };
    i.id = albId;
    i.hsz = v("ALB_HSZ").toString();
    i.lepcsohaz = v("ALB_LEPCSOHAZ").toString();
    i.em = v("ALB_EM").toString();
    i.ajto = v("ALB_AJTO").toString();
    i.albszam = v("ALBSZAM").toString();
    i.hrsz = v("ALB_HRSZ").toString();
    i.tulHanyad = v("ALB_TUL_HANYAD").toDouble();
    i.lakokSzama = v("ALB_LAKOK_SZAMA").toInt();
    i.terulet = v("M2").toDouble();
    i.legm3 = v("ALB_LEGM3").toInt();
    i.szobaszam = v("ALB_SZOBASZAM").toInt();
    i.felszobaszam = v("ALB_FELSZOBASZAM").toInt();
    i.jellegId = key("ALB_JELLEG_ID");
    i.komfId = key("ALB_KOMF_ID");
    i.tulvId = key("ALB_TULV_ID");
    i.ktghId = key("ALB_KTGH_ID");
    i.beftip = v("ALB_BEFTIP").toInt();
    // NULL becomes -1, which checkVizoras refuses. An explicit 0 is kept and passes.
    i.vizoras = v("ALB_VIZORAS").isNull() ? -1 : v("ALB_VIZORAS").toInt();
    const QDate d = v("ALB_VIZTOL").toDate();
    // Dates on or before emptyDate() are treated as no date and read as a null QDate.
    i.viztol = d.isValid() && d > emptyDate() ? d : QDate();
    i.garazsdb = v("GARAZSDB").toInt();
    i.garazsm2 = v("GARAZSM2").toDouble();
    i.teraszdb = v("TERASZDB").toInt();
    i.teraszm2 = v("TERASZM2").toDouble();
    i.erkelydb = v("ERKELYDB").toInt();
    i.erkelym2 = v("ERKELYM2").toDouble();
    i.tarolodb = v("TAROLODB").toInt();
    i.tarolom2 = v("TAROLOM2").toDouble();
    i.gkbeallodb = v("GKBEALLODB").toInt();
    i.gkbeallom2 = v("GKBEALLOM2").toDouble();
    return i;
}

QString checkHsz(const Info& i)
{
    return i.hsz.isEmpty() ? QStringLiteral("Kötelező a házszám megadása!") : QString();
}

QString checkJelleg(const Info& i)
{
    return i.jellegId.isNull() ? QStringLiteral("Kötelező az albetét jelleg megadása!") : QString();
}

QString checkKomf(const Info& i)
{
    return i.komfId.isNull() ? QStringLiteral("Kötelező a komfortfokozat megadása!") : QString();
}

QString checkTulv(const Info& i)
{
    return i.tulvId.isNull() ? QStringLiteral("Kötelező a tulajdonviszony megadása!") : QString();
}

QString checkVizoras(const Info& i)
{
    return i.vizoras < 0 ? QStringLiteral("Kötelező a vízóra tulajdonság megadása!") : QString();
}

const QList<Quantity>& quantities()
{
    // This order decides which refusal checkQuantities reports when several quantities are
    // negative: the share is checked first and the parking area last.
    static const QList<Quantity> all{
        Quantity::Share,        Quantity::Residents,   Quantity::Area,
        Quantity::AirVolume,    Quantity::GarageCount, Quantity::GarageArea,
        Quantity::TerraceCount, Quantity::TerraceArea, Quantity::BalconyCount,
        Quantity::BalconyArea,  Quantity::StoreCount,  Quantity::StoreArea,
        Quantity::ParkingCount, Quantity::ParkingArea};
    return all;
}

QString checkQuantity(const Info& i, Quantity q)
{
    // Only negative values are refused. Count fields are int and convert to double here; a zero
    // passes.
    const auto refuse = [](double v, const char* what) {
        return v < 0 ? QString::fromUtf8(what) + QStringLiteral(" nem lehet negatív!") : QString();
    };
    switch (q) {
    case Quantity::Share:
        return refuse(i.tulHanyad, "A tulajdoni hányad");
    case Quantity::Residents:
        return refuse(i.lakokSzama, "A lakók száma");
    case Quantity::Area:
        return refuse(i.terulet, "Az albetét területe");
    case Quantity::AirVolume:
        return refuse(i.legm3, "A légköbméter");
    case Quantity::GarageCount:
        return refuse(i.garazsdb, "A garázsok száma");
    case Quantity::GarageArea:
        return refuse(i.garazsm2, "A garázs területe");
    case Quantity::TerraceCount:
        return refuse(i.teraszdb, "A teraszok száma");
    case Quantity::TerraceArea:
        return refuse(i.teraszm2, "A terasz területe");
    case Quantity::BalconyCount:
        return refuse(i.erkelydb, "Az erkélyek száma");
    case Quantity::BalconyArea:
        return refuse(i.erkelym2, "Az erkély területe");
    case Quantity::StoreCount:
        return refuse(i.tarolodb, "A tárolók száma");
    case Quantity::StoreArea:
        return refuse(i.tarolom2, "A tároló területe");
    case Quantity::ParkingCount:
        return refuse(i.gkbeallodb, "A gépkocsibeállók száma");
    case Quantity::ParkingArea:
        return refuse(i.gkbeallom2, "A gépkocsibeálló területe");
    }
    return {};
}

QString checkQuantities(const Info& i)
{
    for (const Quantity q : quantities()) {
        const QString refusal = checkQuantity(i, q);
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

double capShare(double share, double total, bool* capped)
{
    // The bound is the total with its fraction dropped. For example, with total 10000.7 the bound
    // is 10000, so a share of 10000.5 is returned as 10000 and *capped is set to true, while a
    // share of 9999 is returned unchanged.
    const double bound = std::trunc(total);
    const bool over = share > bound;
    if (capped)
        *capped = over;
    return over ? bound : share;
}

QVariantMap insertParams(const Info& i, int id, int thazId)
{
    // Empty optional texts are sent as a single space. HSZ is not blanked (checkHsz requires it),
    // and HRSZ is passed as typed.
    const auto blank = [](const QString& t) { return t.isEmpty() ? QStringLiteral(" ") : t; };
    // The building id key is KTGH_ID, sent as 0 when unset; JELLEG, TULV and KOMF pass their null
    // QVariant through. The area goes both as TERULET and as M2. A missing VIZTOL is sent as a
    // null value of date type.
    return {
        {QStringLiteral("ID"), id},
        {QStringLiteral("THAZ_ID"), thazId},
        {QStringLiteral("TUL_LAP"), QStringLiteral("0")},
        {QStringLiteral("HRSZ"), i.hrsz},
        {QStringLiteral("HSZ"), i.hsz},
        {QStringLiteral("EM"), blank(i.em)},
        {QStringLiteral("AJTO"), blank(i.ajto)},
        {QStringLiteral("TERULET"), i.terulet},
        {QStringLiteral("TUL_HANYAD"), i.tulHanyad},
        {QStringLiteral("KTGH_ID"), i.ktghId.isNull() ? 0 : i.ktghId.toInt()},
        {QStringLiteral("LAKOK_SZAMA"), i.lakokSzama},
        {QStringLiteral("LEGM3"), i.legm3},
        {QStringLiteral("JELLEG_ID"), i.jellegId},
        {QStringLiteral("TULV_ID"), i.tulvId},
        {QStringLiteral("KOMF_ID"), i.komfId},
        {QStringLiteral("SZOBASZAM"), i.szobaszam},
        {QStringLiteral("FELSZOBASZAM"), i.felszobaszam},
        {QStringLiteral("BEFTIP"), i.beftip},
        {QStringLiteral("VIZORAS"), i.vizoras},
        {QStringLiteral("VIZTOL"),
         i.viztol.isValid() ? QVariant(i.viztol) : QVariant(QMetaType(QMetaType::QDate))},
        {QStringLiteral("LEPCSOHAZ"), blank(i.lepcsohaz)},
        {QStringLiteral("M2"), i.terulet},
        {QStringLiteral("ALBSZAM"), blank(i.albszam)},
        {QStringLiteral("TERASZM2"), i.teraszm2},
        {QStringLiteral("TAROLOM2"), i.tarolom2},
        {QStringLiteral("ERKELYM2"), i.erkelym2},
        {QStringLiteral("GARAZSM2"), i.garazsm2},
        {QStringLiteral("GKBEALLODB"), i.gkbeallodb},
        {QStringLiteral("TERASZDB"), i.teraszdb},
        {QStringLiteral("TAROLODB"), i.tarolodb},
        {QStringLiteral("ERKELYDB"), i.erkelydb},
        {QStringLiteral("GARAZSDB"), i.garazsdb},
        {QStringLiteral("GKBEALLOM2"), i.gkbeallom2},
    };
}

int save(const Info& i, int id, int thazId)
{
    // All quantities are checked before the transaction starts; the first negative one throws and
    // nothing is written.
    const QString refusal = checkQuantities(i);
    if (!refusal.isEmpty())
        throw DbError(refusal);
    Transaction tr;
    const QVariantMap out =
        Session::conn().callProc(QStringLiteral("ALBETET_INSERT"), insertParams(i, id, thazId));
    // The building totals are recomputed inside the same transaction, after the insert, so they
    // include the saved unit.
    THaz::storeUnitTotals(thazId);
    tr.commit();
    return out.value(QStringLiteral("NEWID")).toInt();
}

void remove(int albId)
{
    Transaction tr;
    Session& s = Session::conn();
    // The building id has to be read before the delete, because the unit's row is gone afterwards.
    const QVariant thazId =
        s.scalar(QStringLiteral("select THAZ_ID from ALBETETEK where ID = ?"), {albId});
    s.callProc(QStringLiteral("ALBETET_DELETE"), {{QStringLiteral("ID"), albId}});
    // An unknown unit id yields NULL here, and then no totals are recomputed.
    if (!thazId.isNull())
        THaz::storeUnitTotals(thazId.toInt());
    tr.commit();
}

} // namespace Alb
