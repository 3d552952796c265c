#pragma once

#include "tests/support/basedata.h"

#include <QTest>

// Every bank and cash posting document belongs to its head as it stands (the head is there,
// holds this document and stands on its date), no posted head is open or without its
// document, and no posting line is without its document.
inline void postingsFollowHeads()
{
    QCOMPARE(rows(QStringLiteral(
                 "select f.ID from FKVBIZ f left join BNKSUM s on s.ID = f.BIZID and s.NJ = f.NJ "
                 "where f.NJ in ('B', 'P') and (s.ID is null or s.FKVBIZ is distinct from f.ID or "
                 "s.BANKNAP is distinct from f.DATUM)")),
             QStringList());
    QCOMPARE(rows(QStringLiteral("select ID from BNKSUM s where s.KONYVELT = 1 and (s.ZART = 0 or "
                                 "not exists (select 1 from FKVBIZ f where f.ID = s.FKVBIZ))")),
             QStringList());
    QCOMPARE(rows(QStringLiteral("select distinct k.FKVBIZ from FKVKARTON k where not exists "
                                 "(select 1 from FKVBIZ f where f.ID = k.FKVBIZ)")),
             QStringList());
}
