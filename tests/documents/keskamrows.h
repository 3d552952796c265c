#pragma once
// The late-interest tests' condominium: three owners with their charges and a payment, and
// the rate periods.

#include "tests/register/regrows.h"

#include <QDate>
#include <QString>

namespace keskamrows
{

inline void karton(int id, int alb, int lako, const QDate& d, double tft, double kft,
                   const QString& bizsz, int jogcimtip = 1, const QString& nj = QStringLiteral("L"))
{
    mdtest::exec(
        QStringLiteral("insert into KARTON (ID, THAZID, NJ, BIZDATUM, BIZSZ, SZLASZAM, "
                       "ALBID, LAKOID, JOGCIMID, JOGCIMTIP, TFT, KFT, MGJ) values (?, 1, "
                       "?, ?, ?, 'E-1', ?, ?, 1, ?, ?, ?, ?)"),
        {id, nj, d, bizsz, alb, lako, jogcimtip, tft, kft, QStringLiteral("sor %1").arg(id)});
}

// Condominium 1 (managed from 2023.01.01, representative Gondos Géza) with three owners in
// units 11-13 (persons 21-23, relationships 31-33, cost centres 40-42); 12 % in the period
// closed at 2023.06.30 and in the open one from July. Up to 2023.06.30 the owners owe 80, 100
// and 250 Ft of interest. Title 5 is the interest title.
inline void setUp()
{
    using mdtest::exec;
    regrows::thaz(1, QStringLiteral("Kamat Társasház"));
    exec(QStringLiteral("update THAZ set KEZELES_KEZD = '2023.01.01', KOZ_KEP_NEV = "
                        "'Gondos Géza' where ID = 1"));
    regrows::jogcim(1, QStringLiteral("KK"), QStringLiteral("Közös költség"));
    exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (3, 'Bevételek', 0)"));
    exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (4, 'Kamat', 3)"));
    exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID) values "
                        "(5, 'KAM', 'Késedelmi kamat', 1, 4)"));
    const QStringList names = {QStringLiteral("Alsó Anna"), QStringLiteral("Bíró Béla"),
                               QStringLiteral("Cseh Cecília")};
    for (int i = 0; i < 3; ++i) {
        regrows::unit(11 + i, 1, QString::number(i + 1));
        regrows::unitSet(11 + i, QStringLiteral("KTGH_ID"), 40 + i);
        regrows::person(21 + i, names[i]);
        regrows::link(31 + i, 1, 11 + i, 21 + i, names[i], 1, 1, QStringLiteral("Pécs"),
                      QStringLiteral("Fő utca %1.").arg(i + 1));
    }
    exec(QStringLiteral("insert into KAMATLAB (ID, DATUM, IG, ERTEK) values "
                        "(1, '2023.01.01', '2023.06.30', 12)"));
    exec(QStringLiteral("insert into KAMATLAB (ID, DATUM, IG, ERTEK) values "
                        "(2, '2023.07.01', null, 12)"));
    // 150 days to 2023.06.30: 1622 -> 80 Ft, 2028 -> 100 Ft.
    karton(101, 11, 21, QDate(2023, 1, 31), 1622, 0, QStringLiteral("E-202301/11-21"));
    karton(102, 12, 22, QDate(2023, 1, 31), 2028, 0, QStringLiteral("E-202301/12-22"));
    // 10 000 for 29 days (95 Ft), then 3 896 for 121 days (155 Ft).
    karton(103, 13, 23, QDate(2023, 1, 31), 10000, 0, QStringLiteral("E-202301/13-23"));
    karton(104, 13, 23, QDate(2023, 3, 1), 0, 6104, QStringLiteral("B-5/2023"), 0,
           QStringLiteral("B"));
}

} // namespace keskamrows
