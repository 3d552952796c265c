#pragma once

#include "tests/support/basedata.h"
#include "tests/support/listcompare.h"
#include "tests/support/otherdesk.h"

#include <QTest>

#include <functional>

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

// This desk's step on the head id after another desk's statement (see afterOtherDesk), which
// ends with the refusal given (empty: taken). Then the head's BANKNAP|ZART|KONYVELT and the
// posting documents' dates, joined by ",", are `after`; every posting follows its head; and a
// refusal changed nothing that `state` reads (unless the other desk was still at work when
// "before" was read).
inline void raceHead(int id, const QString& other, bool held, const std::function<void()>& step,
                     const QString& refusal, const QString& after,
                     const std::function<QStringList()>& state)
{
    QStringList before;
    QCOMPARE(afterOtherDesk(
                 other, {id}, held, [&] { before = state(); }, step),
             refusal);
    QCOMPARE(
        (rows(QStringLiteral("select BANKNAP, ZART, KONYVELT from BNKSUM where ID = %1").arg(id)) +
         rows(QStringLiteral("select DATUM from FKVBIZ order by ID")))
            .join(QLatin1Char(',')),
        after);
    postingsFollowHeads();
    if (!refusal.isEmpty() && !held)
        ZB_COMPARE_LINES(state(), before);
}
