#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

class Dataset;

// The units of a condominium: the unit list with its status filters and orders, one unit's
// data sheet, its save and delete. SQL and rules only; the unit window binds them.
namespace Alb
{

// The status conditions of the unit list.
enum class Status {
    Active,         // displayed or paying relationships that are active
    Inactive,       // ... that have ended
    Everybody,      // ... whatever their status
    ActiveInactive, // ... with a status (0 or 1)
    AllPersons      // every relationship with a status
};
enum class Order { Name, Address, UnitNumber };

QString statusCondition(Status s);
QString orderClause(Order o);
// The unit list of a condominium (its id bound as the one parameter).
QString listSql(Status s, Order o);
// Opens the unit list of the condominium.
void openList(Dataset& ds, Status s, Order o, int thazId);
// Opens the persons of a unit, the newest relationship and the active ones first.
void openPersons(Dataset& ds, int albId);
// Sets the code lists of the data sheet (ID, NEV): characters by name, comfort levels,
// ownership types.
void setSheetLookups(Dataset& jelleg, Dataset& komf, Dataset& tulv);

// A not active unit-list row shows this after its name.
inline constexpr char kEndedMark[] = " * Jogviszonya megszünt *";

// One unit's data sheet (ALB_INFO), as the sheet shows and saves it.
struct Info {
    int id = 0;
    QString hsz, lepcsohaz, em, ajto, albszam, hrsz;
    double tulHanyad = 0, terulet = 0;
    int lakokSzama = 0, legm3 = 0, szobaszam = 0, felszobaszam = 0;
    QVariant jellegId, komfId, tulvId, ktghId; // null: empty
    int beftip = 0;                            // 0 Csekk, 1 Utalás, 2 Pénztár
    int vizoras = 0;                           // 0 Nem, 1 Igen, -1 none chosen
    QDate viztol;                              // null: empty
    int garazsdb = 0, teraszdb = 0, erkelydb = 0, tarolodb = 0, gkbeallodb = 0;
    double garazsm2 = 0, teraszm2 = 0, erkelym2 = 0, tarolom2 = 0, gkbeallom2 = 0;
};

// ALB_INFO of the unit; `found` false (and an empty sheet) when it has no row.
Info read(int albId, bool* found = nullptr);

// The field checks of the sheet in their order: the first refusal, empty when all pass.
QString checkHsz(const Info& i);
QString checkJelleg(const Info& i);
QString checkKomf(const Info& i);
QString checkTulv(const Info& i);
QString checkVizoras(const Info& i);

// The quantities of the sheet that the charge bases read, in the sheet's order. None may be
// negative: a negative base turns into a negative charge, a credit the owner never paid.
enum class Quantity {
    Share,
    Residents,
    Area,
    AirVolume,
    GarageCount,
    GarageArea,
    TerraceCount,
    TerraceArea,
    BalconyCount,
    BalconyArea,
    StoreCount,
    StoreArea,
    ParkingCount,
    ParkingArea
};
const QList<Quantity>& quantities();
// The refusal of the quantity when it is negative, empty otherwise.
QString checkQuantity(const Info& i, Quantity q);
// The first refusal among the quantities, empty when none is negative.
QString checkQuantities(const Info& i);

// The share is bound by the condominium's total share (as a whole number).
double capShare(double share, double total, bool* capped = nullptr);

// The parameters of ALBETET_INSERT as the sheet saves them (blanks for empty texts, cost
// centre 0 for none, the water-meter date or NULL).
QVariantMap insertParams(const Info& i, int id, int thazId);
// ALBETET_INSERT in one transaction; the unit's id. Throws DbError, also with the refusal of a
// negative quantity (nothing is written then).
int save(const Info& i, int id, int thazId);
// ALBETET_DELETE in one transaction. Throws DbError.
void remove(int albId);

} // namespace Alb
