/*
 * Outgoing invoices of the K range, beneath the editors: item amounts, number texts, saving heads,
 * stornos and items, renumbering positions, and opening the editors' lookup lists. Every query
 * goes through the shared session connection. Each save opens a Transaction, calls one stored
 * procedure, commits only after it returns, and hands back the procedure's NEWID. An item save
 * first draws its position under a lock on the head and checks the title against the posting type.
 * A new item, a deleted item and a plain renumbering each end in the same renumbering step, inside
 * the caller's transaction, so positions return to 1..n in ID order.
 */
#include "documents/kiszla.h"

#include "core/dataset.h"
#include "core/postingcheck.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "core/utils.h"
#include "documents/invoicelists.h"
#include "masterdata/costcentres.h"

namespace Kiszla
{

namespace
{

// The single connection every function here queries through.
Session& s()
{
    return Session::conn();
}

// A key of a lookup as a parameter: null when none is chosen.
QVariant key(const QVariant& v)
{
    // An invalid QVariant (nothing chosen in the lookup) is sent as a plain null, so the procedure
    // gets NULL; any other value is passed on as it is.
    return v.isValid() ? v : QVariant();
}

// An unfilled, invalid date is sent as NULL rather than as an invalid QDate.
QVariant date(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Sets the SQL and its bound values, then the key field, and only then opens. The row order comes
// from the SQL's own ORDER BY.
void openSorted(Dataset* ds, const QString& sql, const QString& keyField,
                const QVariantList& params = {})
{
    ds->setSql(sql, params);
    ds->setKeyField(keyField);
    ds->open();
}

} // namespace

// Each input goes through float and back, so the value used is the single-precision one the
// database holds. For example, 0.1 becomes 0.100000001490116. The net is rounded by RoundForint
// before SzlaEdit::fromNet derives VAT and gross from it.
Amounts itemAmounts(double db, double ar, double afakulcs)
{
    const double q = static_cast<float>(db);
    const double p = static_cast<float>(ar);
    const double k = static_cast<float>(afakulcs);
    return SzlaEdit::fromNet(RoundForint(q * p), k);
}

QString invoiceNumber(qint64 bizszam, int ev)
{
    return SzlaEdit::numberText(QLatin1Char('K'), bizszam, ev);
}

// Drops the first two characters, the prefix and its separator, of the full number text.
QString numberPreview(qint64 bizszam, int ev)
{
    return invoiceNumber(bizszam, ev).mid(2);
}

// COALESCE turns a range whose CURRENTID is still null into 1. No BIZS row for the year gives an
// empty result and so a null QVariant.
QVariant nextNumber(int thazId, int ev)
{
    const RowSet rs = s().select(QStringLiteral("select coalesce(CURRENTID, 0) + 1 from BIZS "
                                                "where THAZID = ? and EV = ? and TIPUS = 'K' "
                                                "and PRECODE = 'K'"),
                                 {thazId, ev});
    return rs.rows.isEmpty() ? QVariant() : rs.rows.first().value(0);
}

// A zero NEWID comes back when the procedure returns none, since toInt of a missing value is 0.
int saveHead(const Head& h, int thazId, int ev, int fkvTipus)
{
    Transaction tr;
    const QVariantMap out = s().callProc(
        QStringLiteral("KISZLAF_INSERT"),
        {{QStringLiteral("BIZSZAM"), h.bizszam},
         {QStringLiteral("HBBIZSZAM"), key(h.hbid)},
         {QStringLiteral("SZAMLASZAM"), QString()},
         {QStringLiteral("SZLAKELT"), date(h.szlakelt)},
         {QStringLiteral("SZLATELJ"), date(h.szlatelj)},
         {QStringLiteral("FIZHAT"), date(h.fizhat)},
         {QStringLiteral("FM"), key(h.fm)},
         {QStringLiteral("PARTNERID"), key(h.partnerId)},
         {QStringLiteral("NETTOFT"), h.netto},
         {QStringLiteral("AFAFT"), h.afa},
         {QStringLiteral("BRUTTOFT"), h.brutto},
         {QStringLiteral("MGJ"), h.mgj},
         {QStringLiteral("PONTID"), h.pontId},
         {QStringLiteral("THAZID"), thazId},
         {QStringLiteral("FKVTIP"), fkvTipus},
         {QStringLiteral("STORNO"), h.storno},
         {QStringLiteral("STORNOZVA"), h.stornozva},
         {QStringLiteral("NAP"), h.nap},
         {QStringLiteral("BNK"), key(h.bnk)},
         {QStringLiteral("EV"), ev}});
    tr.commit();
    return out.value(QStringLiteral("NEWID")).toInt();
}

// BIZSZAM is sent as 0 and HBBIZSZAM carries the reversed invoice's ID.
int saveStorno(int hbid, int thazId, int ev, const QDate& bizdatum, const QDate& szlakelt,
               const QDate& szlatelj, const QDate& fizhat, const QVariant& fm, int nap,
               const QString& mgj)
{
    Transaction tr;
    const QVariantMap out = s().callProc(QStringLiteral("KISZLA_STORNO"),
                                         {{QStringLiteral("THAZID"), thazId},
                                          {QStringLiteral("EV"), ev},
                                          {QStringLiteral("BIZSZAM"), 0},
                                          {QStringLiteral("HBBIZSZAM"), hbid},
                                          {QStringLiteral("SZAMLASZAM"), QString()},
                                          {QStringLiteral("BIZDATUM"), date(bizdatum)},
                                          {QStringLiteral("SZLAKELT"), date(szlakelt)},
                                          {QStringLiteral("SZLATELJ"), date(szlatelj)},
                                          {QStringLiteral("FIZHAT"), date(fizhat)},
                                          {QStringLiteral("FM"), key(fm)},
                                          {QStringLiteral("NAP"), nap},
                                          {QStringLiteral("MGJ"), mgj}});
    tr.commit();
    return out.value(QStringLiteral("NEWID")).toInt();
}

// Filtering by THAZID as well keeps an ID of another condominium from reading that condominium's
// bank.
QVariant headBank(int id, int thazId)
{
    return s().scalar(QStringLiteral("select BNK from KISZLAF where ID = ? and THAZID = ?"),
                      {id, thazId});
}

// The trimmed invoice number followed by a fixed Hungarian storno suffix.
QString stornoRemark(const QString& szamlaszam)
{
    return szamlaszam.trimmed() + QString::fromUtf8(" számú számla Stornó");
}

// Only accounts with a BANKID above 0 are listed, in PFORG order.
void openBankAccounts(Dataset* ds, int thazId)
{
    openSorted(ds,
               QStringLiteral("Select * from Sbv Where Bankid Is not null and BANKID > 0 and "
                              "Thazid = ? ORDER BY PFORG"),
               QStringLiteral("ID"), {thazId});
}

void openBaseInvoices(Dataset* ds, int thazId, bool stornoCandidates, int exceptId)
{
    // SzlaEdit::addListText runs on the dataset before either branch opens it.
    SzlaEdit::addListText(*ds);
    // Storno candidates must be closed (Lezart = 1), with both Storno and Stornozva either 0 or
    // null. Both branches leave out the row whose ID is exceptId.
    if (stornoCandidates)
        openSorted(ds,
                   QStringLiteral("Select * from KiszlafHb where (Stornozva = 0 or Stornozva is "
                                  "null) and (Storno = 0 or storno is null) and Lezart = 1 and "
                                  "(thazid = ?) and ID <> ? Order by nev"),
                   QStringLiteral("ID"), {thazId, exceptId});
    else
        openSorted(ds,
                   QStringLiteral("select * from KISZLAFHB WHERE Thazid = ? and ID <> ? "
                                  "ORDER BY nev"),
                   QStringLiteral("ID"), {thazId, exceptId});
}

void openBuyers(Dataset* ds)
{
    openSorted(ds, QStringLiteral("Select * From PARTNEREK where TIPUS > 0 order by NEV"),
               QStringLiteral("ID"));
}

void openPaymentMethods(Dataset* ds)
{
    openSorted(ds, QStringLiteral("Select * From FIZMOD ORDER BY NEV"), QStringLiteral("KOD"));
}

int nextPosition(int thazId, int ev, int bizszam)
{
    // MAX over a head with no items is null, which the caller turns into position 1.
    const QVariant v = s().scalar(QStringLiteral("Select Max(tetel) + 1 from Kiszlat Where "
                                                 "ev = ? and thazid = ? and Bizszam = ?"),
                                  {ev, thazId, bizszam});
    return v.isNull() ? 1 : v.toInt();
}

namespace
{

// Brings a head's item positions to 1, 2, 3 ... in ID order. When every row's position already
// equals its index + 1, no row is written. Otherwise every position p first becomes -p-1, which is
// at least 1 below zero, so no two collide and none meets a positive number. Then each row gets
// its index + 1. Example: IDs 10, 11 and 12 at positions 1, 3 and 4 become -2, -4 and -5, then 1,
// 2 and 3.
void renumber(int thazId, int ev, int bizszam)
{
    const RowSet rs = s().select(QStringLiteral("select ID, TETEL from KISZLAT where THAZID = ? "
                                                "and EV = ? and BIZSZAM = ? order by ID"),
                                 {thazId, ev, bizszam});
    bool inOrder = true;
    for (int i = 0; i < rs.rows.size(); ++i)
        inOrder = inOrder && rs.rows[i].value(1).toInt() == i + 1;
    if (inOrder)
        return;
    // The position is part of the item's key: the items step aside first, so that no new
    // position meets one not yet moved.
    s().exec(QStringLiteral("update KISZLAT set TETEL = -TETEL - 1 where THAZID = ? and EV = ? "
                            "and BIZSZAM = ?"),
             {thazId, ev, bizszam});
    for (int i = 0; i < rs.rows.size(); ++i)
        s().exec(QStringLiteral("update KISZLAT set TETEL = ? where ID = ?"),
                 {i + 1, rs.rows[i].value(0)});
}

} // namespace

// The position is drawn from the locked head row and the head's items: the requested position is
// passed, and id 0 marks the item as new.
int saveItem(const Item& it, int thazId, int ev, int bizszam, int fkvTipus)
{
    Transaction tr;
    // The head first: the item's trigger writes its totals.
    const int tetel = ItemNumber::draw(
        QStringLiteral("select 1 from KISZLAF where THAZID = ? and EV = ? and BIZSZAM = ? "
                       "with lock"),
        QStringLiteral("KISZLAT where THAZID = ? and EV = ? and BIZSZAM = ?"),
        {thazId, ev, bizszam}, it.tetel, it.id == 0);
    // The title is checked against the posting type before the insert procedure runs.
    PostingCheck::refuseItem(PostingCheck::foreignTitleRows(fkvTipus, key(it.jogcimId)));
    const QVariantMap out = s().callProc(QStringLiteral("KISZLAT_INSERT"),
                                         {{QStringLiteral("THAZID"), thazId},
                                          {QStringLiteral("EV"), ev},
                                          {QStringLiteral("BIZSZAM"), bizszam},
                                          {QStringLiteral("TETEL"), tetel},
                                          {QStringLiteral("JOGCIMID"), key(it.jogcimId)},
                                          {QStringLiteral("AFAID"), key(it.afaId)},
                                          {QStringLiteral("AFAKULCS"), it.afakulcs},
                                          {QStringLiteral("AR"), it.ar},
                                          {QStringLiteral("DB"), it.db},
                                          {QStringLiteral("ME"), key(it.me)},
                                          {QStringLiteral("SZJ"), it.szj},
                                          {QStringLiteral("MGJ"), it.mgj},
                                          {QStringLiteral("ID"), it.id},
                                          {QStringLiteral("KARTONID"), it.kartonId},
                                          {QStringLiteral("FKVTIP"), fkvTipus},
                                          {QStringLiteral("SZT"), key(it.szt)},
                                          {QStringLiteral("SOR1"), it.sor1},
                                          {QStringLiteral("SOR2"), it.sor2},
                                          {QStringLiteral("KTGH"), key(it.ktgh)},
                                          {QStringLiteral("AFAJEL"), it.afajel}});
    // Only a new item is followed by renumbering; a changed item keeps its drawn position. The
    // renumbering shares this transaction, so it commits together with the insert.
    if (it.id == 0)
        renumber(thazId, ev, bizszam);
    tr.commit();
    return out.value(QStringLiteral("NEWID")).toInt();
}

void renumberItems(int thazId, int ev, int bizszam)
{
    Transaction tr;
    renumber(thazId, ev, bizszam);
    tr.commit();
}

// The renumbering closes the gap left by the deleted position before the single commit.
void deleteItem(int id, int thazId, int ev, int bizszam)
{
    Transaction tr;
    s().callProc(QStringLiteral("KISZLAT_DELETE"), {{QStringLiteral("ID"), id}});
    renumber(thazId, ev, bizszam);
    tr.commit();
}

// True only when the title exists, its TIPUS is not 1, 2 or 3, and its cost type's kind has a
// TIPUS of 2 or 3. An unknown ID gives no row and so false.
bool titleAllowedSingleEntry(int jogcimId)
{
    return !s().select(QStringLiteral("SELECT j.ID FROM Jogcim j INNER JOIN KTGNEM kn on "
                                      "j.KTGNEMID = kn.ID INNER JOIN KTGNTIP kt on kn.TIPUS = "
                                      "kt.ID WHERE j.TIPUS not in (1,2,3) and kt.TIPUS in (2,3) "
                                      "and j.ID = ?"),
                       {jogcimId})
                .rows.isEmpty();
}

// A null LEZART reads as 0 and so as not closed.
bool headClosed(int thazId, int ev, int bizszam)
{
    return s().scalar(QStringLiteral("select LEZART from KISZLAF where THAZID = ? and EV = ? and "
                                     "BIZSZAM = ?"),
                      {thazId, ev, bizszam})
               .toInt()
           == 1;
}

void openProducts(Dataset* ds)
{
    openSorted(ds, QStringLiteral("select * from TERMEK_VIEW order by NEV"), QStringLiteral("ID"));
}

void openUnits(Dataset* ds)
{
    openSorted(ds, QStringLiteral("select * from ME_VIEW order by ME"), QStringLiteral("ME"));
}

void openTitles(Dataset* ds)
{
    openSorted(ds, QStringLiteral("select * from JOGCIM_VIEW order by JOGNEV"),
               QStringLiteral("ID"));
}

void openVatKeys(Dataset* ds)
{
    // VAT keys whose TIPUS is 0 or below are left out.
    openSorted(ds, QStringLiteral("select * from AFA_VIEW where TIPUS > 0 order by NEV"),
               QStringLiteral("ID"));
}

// CostCentres::setList supplies the SQL; only the key field and the opening happen here.
void openCostCentres(Dataset* ds, int thazId)
{
    CostCentres::setList(ds, thazId);
    ds->setKeyField(QStringLiteral("ID"));
    ds->open();
}

// Delegates to the shared invoice lists with the outgoing head view.
void openHeads(Dataset& ds, int thazId, int ev)
{
    InvoiceLists::openHeads(ds, "KISZLAF_VIEW", thazId, ev);
}

void openItems(Dataset& ds, int thazId, int ev, qint64 bizszam)
{
    InvoiceLists::openItems(ds, "KISZLAT_VIEW", thazId, ev, bizszam);
}

} // namespace Kiszla
