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
// units 11-13 (persons 21-23, relationships 31-33, cost centres 40-42). Title 5 is the
// interest title.
inline void owners()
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
}

// The owners with 12 % in the period closed at 2023.06.30 and in the open one from July. Up
// to 2023.06.30 the owners owe 80, 100 and 250 Ft of interest.
inline void setUp()
{
    using mdtest::exec;
    owners();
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

// A year of 2023: every owner is charged 10 000 a month, due on the 10th; the first pays each
// month on the 25th, the second 6 000 on the 12th, the third nothing until 35 000 on
// 2023.03.20 and then 12 000 on the 5th of every month from May. 12 % a year, or, with a
// month `lowerFrom`, 12 % up to it and 8 % from its first day.
inline void aYear(int lowerFrom = 0)
{
    using mdtest::exec;
    owners();
    if (lowerFrom > 0) {
        const QDate from(2023, lowerFrom, 1);
        exec(QStringLiteral("insert into KAMATLAB (ID, DATUM, IG, ERTEK) values "
                            "(1, '2023.01.01', ?, 12)"),
             {from.addDays(-1)});
        exec(QStringLiteral("insert into KAMATLAB (ID, DATUM, IG, ERTEK) values "
                            "(2, ?, null, 8)"),
             {from});
    } else {
        exec(QStringLiteral("insert into KAMATLAB (ID, DATUM, IG, ERTEK) values "
                            "(1, '2023.01.01', null, 12)"));
    }
    int id = 100;
    auto line = [&id](int alb, const QDate& d, double tft, double kft) {
        ++id;
        if (tft > 0)
            karton(id, alb, alb + 10, d, tft, 0, QStringLiteral("E-%1").arg(id));
        else
            karton(id, alb, alb + 10, d, 0, kft, QStringLiteral("B-%1").arg(id), 0,
                   QStringLiteral("B"));
    };
    for (int m = 1; m <= 12; ++m) {
        for (int alb : {11, 12, 13})
            line(alb, QDate(2023, m, 10), 10000, 0);
        line(11, QDate(2023, m, 25), 0, 10000);
        line(12, QDate(2023, m, 12), 0, 6000);
        if (m == 3)
            line(13, QDate(2023, 3, 20), 0, 35000);
        if (m >= 5)
            line(13, QDate(2023, m, 5), 0, 12000);
    }
}

} // namespace keskamrows
