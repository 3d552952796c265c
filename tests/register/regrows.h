#pragma once
// Rows of the register written with plain SQL for the register's tests: condominiums, units,
// persons and their relationships, charge rules of units.

#include "tests/masterdata/mdtestutil.h"
#include "tests/support/condorows.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace regrows {

using mdtest::count;
using mdtest::exec;

inline void thaz(int id, const QString& nev, const QVariant& kezelesVege = {})
{
    Condo(id, nev)
        .kod(QStringLiteral("H%1").arg(id))
        .address(QStringLiteral("1111"), QStringLiteral("Budapest"), QStringLiteral("Fő utca"),
                 QStringLiteral("1"))
        .fkvTipus(0)
        .booksFrom({2000, 1, 1})
        .set(QStringLiteral("KEZELES_VEGE"), kezelesVege)
        .insert();
}

// A unit; the further columns (M2, GARAZSDB...) are set by unitSet.
inline void unit(int id, int thazId, const QString& albszam, const QString& hsz = {},
                 const QString& em = {}, const QString& ajto = {}, const QString& hrsz = {})
{
    Unit(id)
        .albszam(albszam)
        .hsz(hsz)
        .set(QStringLiteral("EM"), em)
        .set(QStringLiteral("AJTO"), ajto)
        .set(QStringLiteral("HRSZ"), hrsz)
        .set(QStringLiteral("VIZORAS"), 0)
        .set(QStringLiteral("AKTIV"), 1)
        .insertInto(thazId);
}

inline void unitSet(int id, const QString& column, const QVariant& value)
{
    exec(QStringLiteral("update ALBETETEK set %1 = ? where ID = ?").arg(column), {value, id});
}

inline void person(int id, const QString& nev, const QString& cegvezeto = {},
                   const QString& levvaros = {}, const QString& levcim = {})
{
    exec(QStringLiteral("insert into LAKOK (ID, NEV, CEGVEZETO, LEVIRSZ, LEVVAROS, LEVCIM) "
                        "values (?, ?, ?, '2222', ?, ?)"),
         {id, nev, cegvezeto, levvaros, levcim});
}

// A relationship of a person to a unit; displayed and payer as given.
inline void link(int id, int thazId, int albId, int lakoId, const QString& nev,
                 int megjelenitendo = 1, int dijfizeto = 1, const QString& varos = {},
                 const QString& cim = {})
{
    exec(QStringLiteral("insert into ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, "
                        "DIJFIZETO, MEGJELENITENDO, NEV, IRSZ, VAROS, CIM, AKTIV) "
                        "values (?, ?, ?, ?, 1, ?, ?, ?, '1111', ?, ?, 1)"),
         {id, thazId, albId, lakoId, dijfizeto, megjelenitendo, nev, varos, cim});
}

inline void jogcim(int id, const QString& kod, const QString& nev, int tipus = 1)
{
    exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS) values (?, ?, ?, ?)"),
         {id, kod, nev, tipus});
}

} // namespace regrows
