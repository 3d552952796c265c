/*
 * Builds test rows for THAZ and ALBETETEK with fluent builders that hold ordered column and value
 * pairs. insertRow writes each builder as one parameterised insert. put stores column names in
 * upper case and keeps each name once, so a later set of the same column replaces the earlier
 * value in place. Condo::unit stamps each unit with the condo's ID at the moment it is added.
 * insertAll writes every condo, then its units, in list order.
 */
#include "tests/support/condorows.h"

#include "core/emptydate.h"
#include "core/session.h"

#include <QStringList>

namespace
{

// Produces "insert into T (A, B) values (?, ?)"; table and column names go into the SQL text, and
// the values are bound in column order.
void insertRow(const QString& table, const QList<QPair<QString, QVariant>>& columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    Session::conn().exec(
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values);
}

void put(QList<QPair<QString, QVariant>>& columns, const QString& column, const QVariant& value)
{
    // Upper case, so "id" and "ID" address the same pair.
    const QString name = column.toUpper();
    for (auto& c : columns)
        if (c.first == name) {
            // Overwriting keeps the column in its original position.
            c.second = value;
            return;
        }
    columns.append({name, value});
}

} // namespace

Unit::Unit(int id)
{
    // ID is always the first pair, because the constructor puts it first and put never reorders or
    // removes pairs.
    put(m_columns, QStringLiteral("ID"), id);
}

Unit Unit::flat(int id, const QString& number)
{
    // Each setter returns Unit&, so the returned Unit is a copy of the chained temporary.
    return Unit(id)
        .hsz(QStringLiteral("12"))
        .albszam(number)
        .set(QStringLiteral("JELLEG_ID"), 31)
        .set(QStringLiteral("KOMF_ID"), 41)
        .set(QStringLiteral("TULV_ID"), 51)
        .set(QStringLiteral("VIZORAS"), 0);
}

Unit& Unit::albszam(const QString& number)
{
    return set(QStringLiteral("ALBSZAM"), number);
}

Unit& Unit::nev(const QString& name)
{
    return set(QStringLiteral("NEV"), name);
}

Unit& Unit::hsz(const QString& houseNumber)
{
    return set(QStringLiteral("HSZ"), houseNumber);
}

Unit& Unit::lako(int lakoId)
{
    return set(QStringLiteral("LAKO_ID"), lakoId);
}

Unit& Unit::set(const QString& column, const QVariant& value)
{
    put(m_columns, column, value);
    return *this;
}

void Unit::insertInto(int thazId) const
{
    // A copy keeps this const builder unchanged; its THAZ_ID replaces any THAZ_ID set earlier.
    Unit own = *this;
    own.set(QStringLiteral("THAZ_ID"), thazId);
    insertRow(QStringLiteral("ALBETETEK"), own.m_columns);
}

Condo::Condo(int id, const QString& nev)
{
    // ID must stay first: unit() reads the condo's ID from the first pair.
    put(m_columns, QStringLiteral("ID"), id);
    put(m_columns, QStringLiteral("NEV"), nev);
}

Condo Condo::testHouse()
{
    return Condo(1, QStringLiteral("Teszt ház"))
        .kod(QStringLiteral("T1"))
        .fkvTipus(1)
        .booksFrom({2023, 1, 1});
}

Condo Condo::unitHouse()
{
    return Condo(1, QStringLiteral("Teszt ház"))
        .kod(QStringLiteral("T1"))
        .address(QStringLiteral("1111"), QStringLiteral("Budapest"), QStringLiteral("Fő utca"),
                 QStringLiteral("12"))
        .set(QStringLiteral("HRSZ"), QStringLiteral("3456"))
        .set(QStringLiteral("TUL_HANYAD"), 10000)
        .booksFrom({2020, 1, 1})
        .openEnded();
}

Condo& Condo::kod(const QString& code)
{
    return set(QStringLiteral("KOD"), code);
}

Condo& Condo::address(const QString& irszam, const QString& varos, const QString& utca,
                      const QString& haz)
{
    return set(QStringLiteral("IRSZAM"), irszam)
        .set(QStringLiteral("VAROS"), varos)
        .set(QStringLiteral("UTCA"), utca)
        .set(QStringLiteral("HAZ"), haz);
}

Condo& Condo::fkvTipus(int tipus)
{
    return set(QStringLiteral("FKV_TIPUS"), tipus);
}

Condo& Condo::booksFrom(const QDate& day)
{
    return set(QStringLiteral("KEZELES_KEZD"), day);
}

Condo& Condo::endedOn(const QDate& day)
{
    return set(QStringLiteral("KEZELES_VEGE"), day);
}

Condo& Condo::openEnded()
{
    return endedOn(emptyDate());
}

Condo& Condo::set(const QString& column, const QVariant& value)
{
    put(m_columns, column, value);
    return *this;
}

Condo& Condo::unit(const Unit& u)
{
    Unit own = u;
    // Takes the ID from the first pair; a later set("ID") on the condo does not reach units
    // already added.
    own.set(QStringLiteral("THAZ_ID"), m_columns.first().second);
    m_units << own;
    return *this;
}

void Condo::insert() const
{
    // Takes the same path as insertAll, with a list of one.
    insertAll({*this});
}

void insertAll(const QList<Condo>& condos)
{
    // Each condo's row is written before its units' rows, so every unit's THAZ_ID names a row that
    // already exists.
    for (const Condo& c : condos) {
        insertRow(QStringLiteral("THAZ"), c.m_columns);
        for (const Unit& u : c.m_units)
            insertRow(QStringLiteral("ALBETETEK"), u.m_columns);
    }
}
