#pragma once

#include <QDate>
#include <QString>

class QWidget;

// The condominium master row: its field checks, its save with the work that follows every
// save, its delete. No widgets: the condominium window binds it, tests call it.
namespace THaz
{

// The data sheet as typed. Dates: a null QDate is an empty field.
struct Record {
    QString kod, nev, irszam, varos, utca, haz, adoszam, tbSzam, hrsz, tulLap;
    QString tulHanyad; // typed text; must be a whole number
    int fkvTipus = 0;  // 0 single entry, 1 double entry
    int lksz = 0;      // 0 condominium, 1 housing cooperative
    int teruletL = 0, teruletNL = 0, darabL = 0, darabNL = 0;
    QDate kezelesKezd, kezelesVege, szerzodes;
    QString kozKepNev, kozKepCim, kozKepTel;
};

// The fields in the order of their checks.
enum Field { Kod, Nev, Irszam, Varos, Utca, Haz, Adoszam, TulHanyad, KezelesKezd, KezelesVege,
             NoField };

// A stored date as the field shows it: null for the empty date.
QDate shownDate(const QDate& stored);

// One field's check: empty when it passes, else the message ("" message with a refusal:
// the focus alone marks the field). refused is set when the check fails.
QString checkField(Field f, const Record& r, int editMode, int currentId, bool* refused);
// The identifier is taken by another condominium (in edit mode its own row does not count).
bool kodTaken(const QString& kod, int editMode, int currentId);
// All checks in order; the first failing field (NoField when all pass) and its message.
Field checkAll(const Record& r, int editMode, int currentId, QString* message);

// THAZ_INSERT in one transaction: id 0 adds a condominium. Returns the saved id. Throws
// DbError (rolled back).
int save(const Record& r, int id);
// The work after every save, each part on its own and none undoing the save: the start
// year enters YEARS, every year gets the standard number ranges, and with rights on every
// employee gets the base role in the condominiums where he has none.
void afterSave(int startYear);
// THAZ_DELETE in one transaction. Throws DbError.
void remove(int id);

// What the data sheet shows of the units: areas and numbers of the flats and of the other
// premises (by the unit character's kind; a unit without one counts as a flat) and the sum
// of the units' shares.
struct UnitTotals {
    int teruletL = 0, teruletNL = 0, darabL = 0, darabNL = 0;
    double sumThanyad = 0;
};
// Counted from the units now. Throws DbError.
UnitTotals unitTotals(int thazId);
// Writes them into the condominium's row, inside the caller's transaction. Throws DbError.
void storeUnitTotals(int thazId);

// The page name in place of the caption's text before its first dash ("Társasház Lista -
// X" -> "Társasház Info - X"); a caption without a dash follows the page name whole.
QString pageCaption(const QString& caption, const QString& page);

} // namespace THaz
