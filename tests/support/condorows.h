#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Condo;
void insertAll(const QList<Condo>& condos);

// A unit (ALBETETEK row) of a test's condominium: only the columns the test names are written.
class Unit
{
public:
    explicit Unit(int id);
    // A flat of the unit windows' tests: house number 12, numbered `number`, of character 31,
    // comfort 41 and ownership 51 (code rows the test writes), without a water meter.
    static Unit flat(int id, const QString& number);
    Unit& albszam(const QString& number);
    Unit& nev(const QString& name);
    Unit& hsz(const QString& houseNumber);
    Unit& lako(int lakoId); // LAKO_ID, the owner
    Unit& set(const QString& column, const QVariant& value);
    // A unit of a condominium that is in the database already.
    void insertInto(int thazId) const;

private:
    friend class Condo;
    friend void insertAll(const QList<Condo>& condos);
    QList<QPair<QString, QVariant>> m_columns;
};

// The condominium (THAZ row) of a test with its units, typed in one place: only the columns
// the test names are written, so a test keeps the rows it had.
//   Condo(2, "Másik ház").kod("T2").booksFrom({2024, 1, 1})
//       .unit(Unit(21).albszam("1").lako(201))
//       .insert();
class Condo
{
public:
    Condo(int id, const QString& nev);
    // The condominium most tests keep their books in: 1, "Teszt ház" (T1), double-entry
    // books from 2023.01.01.
    static Condo testHouse();
    // The condominium the unit windows' tests keep: 1, "Teszt ház" (T1), 1111 Budapest, Fő utca
    // 12, lot 3456, 10000 shares, books from 2020.01.01 with no end.
    static Condo unitHouse();
    Condo& kod(const QString& code);
    Condo& address(const QString& irszam, const QString& varos, const QString& utca,
                   const QString& haz);
    Condo& fkvTipus(int tipus);         // 1 double-entry books, 0 single-entry
    Condo& booksFrom(const QDate& day); // KEZELES_KEZD
    Condo& endedOn(const QDate& day);   // KEZELES_VEGE
    Condo& openEnded();                 // KEZELES_VEGE as an empty end is stored (1899.12.30)
    Condo& set(const QString& column, const QVariant& value);
    Condo& unit(const Unit& u);

    // The condominium, then its units, in the caller's transaction (each row in one of its
    // own outside one).
    void insert() const;

private:
    friend void insertAll(const QList<Condo>& condos);
    QList<QPair<QString, QVariant>> m_columns;
    QList<Unit> m_units;
};

// Several condominiums with their units, as insert() writes them (declared above).
