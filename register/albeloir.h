#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dataset;

// The unit charge rules (ALB_ELOIR): their rounding, the quantities of the distribution bases,
// the priority of a new rule and the procedure calls. No widgets: the rules window binds it.
namespace AlbEloir
{

// Rules valid from this day on get the 5-forint cash rounding while it is switched on.
QDate cashRoundingStart();

// R: whole forints, halves to the even neighbour.
double roundR(double x);
// C: R, then the 5-forint rounding while cashRounding is 1.
double roundC(double x, int cashRounding);
// An amount computed from unit price and quantity: R before the cash-rounding start, C from it.
double computedAmount(double price, double quantity, const QDate& from, int cashRounding);
// The amount when the from-date is left or the rule is saved: C from the cash-rounding start,
// otherwise the amount as typed.
double amountForFromDate(double amount, const QDate& from, int cashRounding);

// A distribution base: its column of ALBETETEK (null: one per unit), its unit of measure and
// whether it counts whole pieces.
struct BaseColumn {
    const char* column;
    const char* unit;
    bool count;
};
// The base of a code; unknown codes count one "db" per unit.
const BaseColumn* baseColumn(int code);
// The ALBETETEK columns the bases read, in code order.
const QStringList& baseColumnNames();

// The unit of measure that goes with a distribution base code ("m2", "db", "m3").
QString baseUnit(int code);
// The unit's quantity for a base code, read from its ALBETETEK row (counts as whole numbers);
// 1 for the per-unit base and unknown codes.
double baseQuantity(int albId, int code);

// A rule's quantity, of the user's own or read from the unit, cannot be negative (it would
// charge a credit): the refusal, empty when it is 0 or more.
QString checkQuantity(double quantity);

// One more than the highest priority among the unit's rules; 1 for a unit without rules.
int nextPriority(int albId);

struct Rule {
    int id = 0; // 0: a new rule
    int albId = 0;
    int lakoId = 0;
    int thazId = 0;
    int eloirId = 0;
    double osszeg = 0;
    int priority = 0;
    QDate tol;
    QDate ig;
    int modositva = 0;
    int parentId = 0;
    QVariant felosztas; // null: a quantity of the user's own
    double egysegar = 0;
    QString me;
    double mennyiseg = 0;
};

// ALB_ELOIR_INSERT in a transaction of its own; returns NEWID. Throws DbError, also with the
// refusal of a negative quantity (nothing is written then).
int save(const Rule& r);
// ALB_ELOIR_DELETE in a transaction of its own. Throws DbError.
void remove(int id);

// The question before a delete: the warning form while today lies within the rule's dates.
QString deleteQuestion(const QDate& tol, const QDate& ig, const QDate& today);

// --- the lists of the charge rule windows, opened ---
// The charge titles (types 1 to 3) by code, with "code - name" as KOD_NEV.
void openChargeTitles(Dataset& ds);
// The distribution bases (KOD, NEV) by code.
void openBases(Dataset& ds);
// The rules of one owner (unit and person), only those starting or ending on or after
// 1 January of the year unless all are asked for; by start, end and priority.
void openRules(Dataset& ds, int albId, int lakoId, int ev, bool currentOnly);

} // namespace AlbEloir
