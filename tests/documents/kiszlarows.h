#pragma once
// An outgoing invoice as the documents tests make it: a head to partner 4 and an item of
// 10 000 + 5 %, saved as the editors save them.

#include "core/aktctx.h"
#include "documents/kiszla.h"

#include <QDate>

namespace kiszlarows
{

// A head of 2024.03.10, due 2024.03.18, paid by transfer to account 1; its number.
inline int head()
{
    Kiszla::Head h;
    h.szlakelt = h.szlatelj = QDate(2024, 3, 10);
    h.fizhat = QDate(2024, 3, 18);
    h.partnerId = 4;
    h.fm = 1;
    h.nap = 8;
    h.bnk = 1;
    return Kiszla::saveHead(h, 1, 2024, AktFkvTipus);
}

// One room rental of 10 000 + 5 % on invoice `biz`.
inline void rentItem(int biz)
{
    Kiszla::Item it;
    it.jogcimId = 1;
    it.afaId = 3;
    it.afakulcs = 5;
    it.afajel = QStringLiteral("K");
    it.me = QStringLiteral("db");
    it.db = 1;
    it.ar = 10000;
    it.szj = QStringLiteral("7020");
    it.sor1 = QStringLiteral("Terembérlet");
    Kiszla::saveItem(it, 1, 2024, biz, AktFkvTipus);
}

} // namespace kiszlarows
