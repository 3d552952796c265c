#pragma once
// The cost-plan tests' condominium: income and expense groups with their cost types, current-
// account lines of 2023 (and one of 2022), and bank and cash days.

#include "tests/register/regrows.h"

#include <QDate>
#include <QString>

namespace ktgrows
{

// A current-account line of condominium `thaz` classed under main group, group and cost type.
inline void karton(int id, int thaz, const QDate& d, double tft, double kft, int fcs, int cs,
                   int ktg, const QString& bizsz)
{
    mdtest::exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZ, TFT, "
                                "KFT, KTGFCS, KTGCS, KTG, MGJ) values (?, ?, 'B', ?, ?, ?, ?, ?, "
                                "?, ?, ?, 'sor')"),
                 {id, thaz, d.year(), d, bizsz, tft, kft, fcs, cs, ktg});
}

// A bank (account 1) or cash (account 6) day of condominium 1.
inline void day(int id, int sajat, const QDate& d, double nyito, double zaro)
{
    mdtest::exec(QStringLiteral("insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, "
                                "NYITO, TARTOZIK, KOVETEL, ZARO, EV) values (?, 1, ?, ?, ?, ?, ?, "
                                "0, 0, ?, ?)"),
                 {id, sajat, sajat == 1 ? QStringLiteral("B") : QStringLiteral("P"), d, id, nyito,
                  zaro, d.year()});
}

// The bank account 1 and the cash desk 6 of condominium 1.
inline void accounts()
{
    mdtest::exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, "
                                "THAZID) values (1, 1, 'OTP', '111111112222222233333333', 0, 1)"));
    mdtest::exec(QString::fromUtf8("insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) "
                                   "values (6, null, 'Házipénztár', 1)"));
}

// Groups 1 income (kind 0), 2 expense (kind 1), 3 informative (kind 2); cost types 10
// "Közös költség" and 11 "Kamat" (no lines) of group 1, 20 "Víz" and 21 "Javítás" (lines
// adding up to 0) of group 2, 30 "Tájékoztató" of group 3.
// 2023: income 150,000 on type 10, expense 30,000 on type 20; 2022: 7,777 on type 10.
inline void setUp()
{
    using mdtest::exec;
    regrows::thaz(1, QStringLiteral("Terv Társasház"));
    exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (1, 'Bevételek', 0)"));
    exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (2, 'Kiadások', 1)"));
    exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (3, 'Egyéb', 2)"));
    exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (10, 'Közös költség', 1)"));
    exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (11, 'Kamat', 1)"));
    exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (20, 'Víz', 2)"));
    exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (21, 'Javítás', 2)"));
    exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (30, 'Tájékoztató', 3)"));
    karton(1, 1, QDate(2023, 2, 1), 0, 100000, 0, 1, 10, QStringLiteral("B-1/2023"));
    karton(2, 1, QDate(2023, 3, 1), 0, 50000, 0, 1, 10, QStringLiteral("B-2/2023"));
    karton(3, 1, QDate(2023, 3, 5), 30000, 0, 1, 2, 20, QStringLiteral("B-3/2023"));
    karton(4, 1, QDate(2023, 4, 1), 5000, 0, 1, 2, 21, QStringLiteral("B-4/2023"));
    karton(5, 1, QDate(2023, 4, 1), -5000, 0, 1, 2, 21, QStringLiteral("B-4/2023"));
    karton(6, 1, QDate(2023, 5, 1), 999, 0, 2, 3, 30, QStringLiteral("B-5/2023"));
    karton(7, 1, QDate(2022, 6, 1), 0, 7777, 0, 1, 10, QStringLiteral("B-9/2022"));
}

} // namespace ktgrows

namespace ktgrows
{

// A plan row of condominium `thaz` for 2023.
inline void planRow(int id, int thaz, int fcs, int cs, int ktgn, int eteny, int terv, int teny,
                    double szorzo, int iaterv)
{
    mdtest::exec(QStringLiteral("insert into KTGNT (ID, THAZID, EV, FCS, CS, KTGN, ETENY, TERV, "
                                "TENY, TERVSZORZO, IATERV, IATENY) values (?, ?, 2023, ?, ?, ?, "
                                "?, ?, ?, ?, ?, 0)"),
                 {id, thaz, fcs, cs, ktgn, eteny, terv, teny, szorzo, iaterv});
}

// Units 11..(10 + n) of condominium `thaz`, each with one displayed owner (persons 21..).
inline void units(int thaz, int n, const QStringList& names)
{
    for (int i = 0; i < n; ++i) {
        regrows::unit(11 + i, thaz, QString::number(i + 1));
        regrows::person(21 + i, names.value(i));
        regrows::link(31 + i, thaz, 11 + i, 21 + i, names.value(i), 1, 1, QStringLiteral("Pécs"),
                      QStringLiteral("Fő utca %1.").arg(i + 1));
    }
}

} // namespace ktgrows
