#pragma once
// Rows of the incoming invoice window tests: a condominium in double-entry books with the
// year's incoming range, two suppliers, VAT keys, a unit of measure and legal titles with
// posting rules; helpers that save heads and items as the editors do.

#include "core/aktctx.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "documents/beszla.h"
#include "tests/masterdata/mdtestutil.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"

#include <QDate>

namespace beszlarows
{

using mdtest::count;
using mdtest::exec;

inline void fixture(int fkvTipus = 1, qint64 currentId = 12)
{
    Condo(1, QStringLiteral("Napfény Társasház"))
        .kod(QStringLiteral("T1"))
        .fkvTipus(fkvTipus)
        .booksFrom({2020, 1, 1})
        .insert();
    exec(QStringLiteral("insert into PARTNEREK (ID, KOD, NEV, TIPUS, BANKSZAM) values (3, "
                        "'SZ1', 'Víz Kft', 0, '111111112222222233333333')"));
    exec(QStringLiteral("insert into PARTNEREK (ID, KOD, NEV, TIPUS) values (4, 'SZ2', "
                        "'Lift Bt', 2)"));
    exec(QStringLiteral("insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                        "CURRENTID) values (1, 2024, 'S', 'S', 0, 999, ?)"),
         {currentId});
    exec(QStringLiteral("insert into AFA (ID, KULCS, NEV, TIPUS, AFAJEL) values (1, 27, "
                        "'27 %', 0, 'A')"));
    exec(QStringLiteral("insert into AFA (ID, KULCS, NEV, TIPUS, AFAJEL) values (2, 0, "
                        "'0 %', 2, 'N')"));
    exec(QStringLiteral("insert into AFA (ID, KULCS, NEV, TIPUS, AFAJEL) values (3, 5, "
                        "'5 % kedv.', 1, 'K')"));
    exec(QStringLiteral("insert into MEEGYS (ID, ME) values (1, 'db')"));
    exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (7, 'Kiadások', 2)"));
    exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (8, 'Bevételek', 1)"));
    exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (5, 'Víz', 7)"));
    exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (6, 'Bérleti díj', 8)"));
    exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, TK1, FKV1, SZAZ1, "
                        "TK2, FKV2, SZAZ2) values (1, 'VIZ', 'Vízdíj', 5, 5, 'T', 5211, 100, "
                        "'K', 454, 100)"));
    exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID) values (2, 'BER', "
                        "'Bérleti díj', 5, 6)"));
    if (fkvTipus == 1)
        chartAccounts({454, 5211});
    else
        ledgerRows({454, 5211});
}

// The working context of the tests.
inline void context(int fkvTipus = 1)
{
    AktThazId = 1;
    AktEv = 2024;
    AktEvLezart = false;
    AktFkvTipus = fkvTipus;
    WorkDate::setToday(QDate(2024, 3, 10));
    Dialogs::clearShown();
}

// A head as the head editor saves it; returns its number.
inline qint64 head(int partner, const QString& szamla, int storno = 0)
{
    Beszla::Head h;
    h.szamlaszam = szamla;
    h.partnerId = partner;
    h.szlatelj = h.szlakelt = QDate(2024, 3, 10);
    h.fizhat = QDate(2024, 3, 18);
    h.storno = storno;
    return Beszla::saveHead(h, 1, 2024, AktFkvTipus);
}

// An item at 27 % as the item editor saves it; returns its ID.
inline int item(qint64 biz, int tetel, double netto, int jogcim = 1)
{
    Beszla::Item it;
    it.thazId = 1;
    it.ev = 2024;
    it.bizszam = biz;
    it.tetel = tetel;
    it.jogcimId = jogcim;
    it.afaId = 1;
    it.afaKulcs = 27;
    it.afaJel = QStringLiteral("A");
    it.netto = netto;
    it.afa = netto * 0.27;
    it.brutto = netto + it.afa;
    it.mennyiseg = 1;
    it.me = QStringLiteral("db");
    it.egysegar = netto;
    return Beszla::saveItem(it);
}

// Every later insert (or update) of the table is refused by the server.
inline void refuseWrites(const char* table, const char* when = "BEFORE INSERT")
{
    exec(QStringLiteral("CREATE TRIGGER TST_REFUSE_%1 FOR %1 ACTIVE %2 POSITION 99 AS BEGIN "
                        "EXCEPTION HIBA 'Nem most'; END")
             .arg(QLatin1String(table), QLatin1String(when)));
}

} // namespace beszlarows
