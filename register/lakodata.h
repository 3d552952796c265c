#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;
class QWidget;

// The persons of the units: a person record with its relationship to one unit, the rule of
// the unit's displayed person, the end of a relationship, and the name copies. SQL and rules
// only; the windows bind them.
namespace Lako
{

// One relationship with its person, as the person window shows and saves it.
struct Record {
    int alkId = 0; // ALB_LAKO_KAPCS.ID, 0 for a new relationship
    int albId = 0;
    int lakoId = 0; // LAKOK.ID, 0 for a new person
    QString nev, irsz, varos, cim, levIrsz, levVaros, levCim, telszam, email;
    bool tulaj = false, berlo = false, lako = false, haszon = false, alberlo = false;
    int dijfizeto = -1; // 0 "Nem", 1 "Igen", -1 none chosen
    bool megjelenitendo = false;
    bool aktiv = true;
    bool jogi = false;
    QString szulnev, anev, szulhely, szig, adoszam, cegjsz, cegvezeto;
    QDate szuldatum, jogStart, jogEnd; // null: empty
    double thanyad = 100;
};

// The relationship ALK with its person (ALBLAKOKAPCS_VIEW); an id without a row gives an
// empty record of that id. Throws DbError.
Record load(int alkId);
// A new relationship of unit albId: postcode and town of the current condominium, payer,
// resident, started today, share 100.
Record fresh(int albId);

// The field checks: the refusal text, empty when the value passes.
QString checkName(const Record& r);
QString checkPayer(const Record& r);
QString checkKinds(const Record& r);
QString checkStart(const Record& r);
QString checkShare(double share);

// The unit's other displayed active relationship and its activity (ledger lines, charge
// rules, built charges and meters of that person at the unit).
struct OtherDisplayed {
    int alkId = 0; // 0: there is none
    int activity = 0;
};
OtherDisplayed otherDisplayed(int albId, int alkId);

// What is saved of the displayed choice: the flag and the relationship that gives it up.
struct Displayed {
    bool on = false;
    int nemAktivId = 0;
};
// Settles the displayed choice against the unit's other displayed active person: refused
// (error shown) while that person has activity, asked otherwise. Throws DbError.
Displayed settleDisplayed(QWidget* parent, const Record& r);

// LAKO_INSERT in one transaction; the record takes the stored ids. Throws DbError (rolled
// back).
void save(Record& r, const Displayed& d);

// LAKO_DELETE of the person at the unit, in one transaction. Throws DbError.
void remove(int lakoId, int albId);

// The person's name into the unit rows and the relationships that cache it, in every
// condominium, in one transaction. Throws DbError.
void copyName(int lakoId, const QString& name);

// The street address proposed for a new person of the unit: the condominium's street, the
// house number, then "/staircase floor/door" or " floor/door".
QString unitStreetAddress(const QString& utca, const QString& hsz, const QString& lepcsohaz,
                          const QString& em, const QString& ajto);

// "Jogviszony" of the persons' list: the start, "-", and the end when there is an end
// record; "Díjfizető": "Igen"/"Nem" for an active relationship, empty otherwise.
QString viszony(const QVariant& jogStart, const QVariant& jogEnd, const QVariant& jogvegId);
QString dijfiz(const QVariant& aktiv, const QVariant& dijfizeto);

// --- the lists of the person list window, opened ---
// The persons with a relationship in the condominium by name (one row per relationship);
// afterClearing: as the list is read again after "all persons" is cleared.
void openPersonsOf(Dataset& ds, int thazId, bool afterClearing);
// Every person by name.
void openAllPersons(Dataset& ds);

} // namespace Lako

// The end record of a relationship.
namespace JogVeg
{

// Debit minus credit of the person's ledger lines at the unit from the start (empty: from
// 1899.12.30) to the end, 0 when there is none. Throws DbError.
double balance(int albId, int lakoId, const QDate& start, const QDate& end);

struct EndRecord {
    int id = 0; // 0 or less: a new end
    int albId = 0, lakoId = 0, alkId = 0;
    QDate jogEnd;
    double egal = 0;
    QString ok;
};
// The stored end record of the relationship, id 0 when it has none. Throws DbError.
EndRecord ofRelationship(int alkId);

// JOGVEG_INSERT / JOGVEG_DELETE, each in one transaction. Throw DbError.
int store(const EndRecord& e);
void restore(int jogvegId);

} // namespace JogVeg
