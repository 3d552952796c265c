/*
 * Turns the state of the incoming-invoice windows into enabled buttons and entry refusals, and
 * carries their writes to stored procedures on the session connection. Each write opens a
 * Transaction and commits only after all its calls have returned. Heads are saved through
 * callForNumber, which reads the procedure's NEWID output. Items draw their position from
 * ItemNumber before BESZLAT_INSERT runs. Dates pass through orNull, so an empty date is sent as a
 * null QVariant.
 */
#include "documents/beszla.h"

#include "cashbank/bnkstatement.h"
#include "core/dataset.h"
#include "core/emptydate.h"
#include "core/postingcheck.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "core/thazmanagement.h"
#include "documents/invoicelists.h"

namespace Beszla
{

namespace
{

// isEmptyDate decides what counts as empty, and such a date becomes an invalid QVariant instead of
// the date.
QVariant orNull(const QDate& d)
{
    return !isEmptyDate(d) ? QVariant(d) : QVariant();
}

// A missing NEWID output gives 0, since an invalid QVariant converts to 0.
qint64 callForNumber(const QString& proc, const QVariantMap& in)
{
    Transaction tr;
    const QVariantMap out = Session::conn().callProc(proc, in);
    tr.commit();
    return out.value(QStringLiteral("NEWID")).toLongLong();
}

} // namespace

// has needs at least one head and a current row. Example: row 0 of 3 gives first and prior false,
// next and last true. New, storno and posting depend only on open. Edit also needs an unposted
// head, and delete needs a head that is neither posted nor reversed.
HeadButtons headButtons(bool open, int row, int count, bool posted, bool storno, bool reversed)
{
    HeadButtons b;
    const bool has = count > 0 && row >= 0;
    b.first = b.prior = has && row > 0;
    b.next = b.last = has && row < count - 1;
    b.newBtn = open;
    b.edit = has && !posted && open;
    b.storno = open;
    b.del = has && !posted && !reversed && open;
    b.view = has;
    b.knyv = open;
    (void)storno;
    return b;
}

// A new item needs an open head that is unposted, not storno and not reversed. Edit asks only for
// an unposted head with a current item. Delete repeats every new-item condition and also needs a
// current item. Example: a reversed, unposted head with items enables edit but neither new nor
// delete.
ItemButtons itemButtons(bool open, bool head, bool posted, bool storno, bool reversed, int row,
                        int count)
{
    ItemButtons b;
    const bool item = count > 0 && row >= 0;
    b.first = b.prior = item && row > 0;
    b.next = b.last = item && row < count - 1;
    b.newBtn = head && !posted && !storno && !reversed && open;
    b.edit = head && item && !posted && open;
    b.del = head && item && !posted && !storno && !reversed && open;
    b.view = item;
    return b;
}

bool isOpen(int thazId, bool yearClosed)
{
    return !yearClosed && !ThazManagement::of(thazId).ended;
}

// The first failing check decides. With currentId 500 and lastId 500 the range counts as used up,
// and the supplier count is looked at only when the range still has room.
QString newHeadRefusal(bool hasRange, qint64 currentId, qint64 lastId, int ev, int suppliers)
{
    if (!hasRange)
        return QStringLiteral("Állítsa be a ") + QString::number(ev) +
               QStringLiteral(" Időszakra érvényes bizonylatszámokat!");
    if (currentId >= lastId)
        return QStringLiteral("Növelje meg a Beérkezett számla ") + QString::number(ev) +
               QStringLiteral(" Időszakra érvényes bizonylatszám határokat!");
    if (suppliers <= 0)
        return QStringLiteral("Előbb vegyen fel vevőt! (Kódtárak/Partnerek menüpont)");
    return {};
}

// Suppliers are the partners whose Tipus is 0 or 2.
int supplierCount()
{
    return Session::conn()
        .scalar(QStringLiteral("Select count(*) From partnerek where Tipus in (0,2)"))
        .toInt();
}

// BIZDATUM gets the completion date szlatelj, the same value that SZLATELJ gets.
qint64 saveHead(const Head& h, int thazId, int ev, int fkvTip)
{
    return callForNumber(QStringLiteral("BESZLAF_INSERT"),
                         {{QStringLiteral("BIZSZAM"), h.bizszam},
                          {QStringLiteral("PONTID"), h.pontId},
                          {QStringLiteral("STORNO"), h.storno},
                          {QStringLiteral("THAZID"), thazId},
                          {QStringLiteral("EV"), ev},
                          {QStringLiteral("FKVTIP"), fkvTip},
                          {QStringLiteral("SZAMLASZAM"), h.szamlaszam},
                          {QStringLiteral("BIZDATUM"), orNull(h.szlatelj)},
                          {QStringLiteral("HBBIZSZAM"), h.hbId},
                          {QStringLiteral("SZLAKELT"), orNull(h.szlakelt)},
                          {QStringLiteral("SZLATELJ"), orNull(h.szlatelj)},
                          {QStringLiteral("FIZHAT"), orNull(h.fizhat)},
                          {QStringLiteral("PARTNERID"), h.partnerId},
                          {QStringLiteral("NETTOFT"), h.netto},
                          {QStringLiteral("AFAFT"), h.afa},
                          {QStringLiteral("BRUTTOFT"), h.brutto},
                          {QStringLiteral("MGJ"), h.mgj}});
}

// BIZSZAM is sent as 0, and neither a partner nor amounts are passed: only the reversed invoice's
// ID, the number, the dates and the remark.
qint64 saveStorno(const Head& h, int thazId, int ev)
{
    return callForNumber(QStringLiteral("BESZLA_STORNO"),
                         {{QStringLiteral("BIZSZAM"), 0},
                          {QStringLiteral("THAZID"), thazId},
                          {QStringLiteral("EV"), ev},
                          {QStringLiteral("BIZDATUM"), orNull(h.szlatelj)},
                          {QStringLiteral("HBBIZSZAM"), h.hbId},
                          {QStringLiteral("SZAMLASZAM"), h.szamlaszam},
                          {QStringLiteral("SZLAKELT"), orNull(h.szlakelt)},
                          {QStringLiteral("SZLATELJ"), orNull(h.szlatelj)},
                          {QStringLiteral("FIZHAT"), orNull(h.fizhat)},
                          {QStringLiteral("MGJ"), h.mgj}});
}

// Stops at the first loaded row that matches partner, year and number. The number is compared as
// exact text, so any difference in spacing or case counts as a different invoice.
bool duplicate(const Dataset& heads, int partnerId, int ev, const QString& szamlaszam)
{
    for (int r = 0; r < heads.rowCount(); ++r) {
        if (heads.value(r, QStringLiteral("PARTNERID")).toInt() == partnerId &&
            heads.value(r, QStringLiteral("EV")).toInt() == ev &&
            heads.value(r, QStringLiteral("SZAMLASZAM")).toString() == szamlaszam)
            return true;
    }
    return false;
}

QString stornoRemark(const QString& szamlaszam)
{
    return szamlaszam + QStringLiteral(" számú számla Stornó");
}

// A NULL Stornozva or Storno counts as 0. thazId is placed into the text by arg.
QString reversibleSql(int thazId)
{
    return QStringLiteral("Select * from BeszlafHb where (Stornozva = 0 or Stornozva is null) "
                          "and (Storno = 0 or storno is null) and (thazid=%1) order by nev")
        .arg(thazId);
}

void deleteHead(int thazId, int ev, qint64 bizszam)
{
    Transaction tr;
    Session::conn().callProc(QStringLiteral("BESZLAF_DELETE"),
                             {{QStringLiteral("THAZID"), thazId},
                              {QStringLiteral("EV"), ev},
                              {QStringLiteral("BIZSZAM"), bizszam}});
    tr.commit();
}

// fkvTip is passed twice: once among the parameters and once as runShares' own argument.
void post(int fkvBiz, int ev, qint64 bizszam, int thazId, int fkvTip, const QDate& datum)
{
    PostingCheck::runShares(QStringLiteral("BESZLAFKV_UPD"),
                            {{QStringLiteral("FKVBIZ"), fkvBiz},
                             {QStringLiteral("EV"), ev},
                             {QStringLiteral("ID"), bizszam},
                             {QStringLiteral("THAZID"), thazId},
                             {QStringLiteral("FKVTIP"), fkvTip},
                             {QStringLiteral("DATUM"), orNull(datum)}},
                            fkvTip);
}

void unpost(int fkvBiz, int ev, qint64 bizszam, int thazId, int fkvTip)
{
    Transaction tr;
    Session::conn().callProc(QStringLiteral("BESZLAFKV_DEL"), {{QStringLiteral("FKVBIZ"), fkvBiz},
                                                               {QStringLiteral("EV"), ev},
                                                               {QStringLiteral("ID"), bizszam},
                                                               {QStringLiteral("THAZID"), thazId},
                                                               {QStringLiteral("FKVTIP"), fkvTip}});
    tr.commit();
}

// ItemNumber::draw gets a locking query on the head row, the item table with its key condition,
// the key values, the offered position and whether the item is new (ID 0). The procedure stores
// the drawn position rather than it.tetel, and KOMPENZACIO is always sent as 0.
int saveItem(const Item& it)
{
    Transaction tr;
    // The head first: the item's trigger writes its totals.
    const int tetel = ItemNumber::draw(
        QStringLiteral("select 1 from BESZLAF where THAZID = ? and EV = ? and BIZSZAM = ? "
                       "with lock"),
        QStringLiteral("BESZLAT where THAZID = ? and EV = ? and BIZSZAM = ?"),
        {it.thazId, it.ev, it.bizszam}, it.tetel, it.id == 0);
    // A missing THAZ row gives 0.
    const int fkvTip = Session::conn()
                           .scalar(QStringLiteral("select FKV_TIPUS from THAZ where ID = ?"),
                                   {it.thazId})
                           .toInt();
    PostingCheck::refuseItem(PostingCheck::foreignTitleRows(fkvTip, it.jogcimId));
    const QVariantMap out = Session::conn().callProc(QStringLiteral("BESZLAT_INSERT"),
                                                     {{QStringLiteral("ID"), it.id},
                                                      {QStringLiteral("KARTONID"), it.kartonId},
                                                      {QStringLiteral("THAZID"), it.thazId},
                                                      {QStringLiteral("EV"), it.ev},
                                                      {QStringLiteral("BIZSZAM"), it.bizszam},
                                                      {QStringLiteral("TETEL"), tetel},
                                                      {QStringLiteral("JOGCIMID"), it.jogcimId},
                                                      {QStringLiteral("AFAID"), it.afaId},
                                                      {QStringLiteral("AFAKULCS"), it.afaKulcs},
                                                      {QStringLiteral("AFAJEL"), it.afaJel},
                                                      {QStringLiteral("NETTOFT"), it.netto},
                                                      {QStringLiteral("AFAFT"), it.afa},
                                                      {QStringLiteral("BRUTTOFT"), it.brutto},
                                                      {QStringLiteral("KTGH"), it.ktgh},
                                                      {QStringLiteral("MSZ"), it.msz},
                                                      {QStringLiteral("MGJ"), it.mgj},
                                                      {QStringLiteral("MENNYISEG"), it.mennyiseg},
                                                      {QStringLiteral("ME"), it.me},
                                                      {QStringLiteral("EGYSEGAR"), it.egysegar},
                                                      {QStringLiteral("KOMPENZACIO"), 0}});
    tr.commit();
    return out.value(QStringLiteral("NEWID")).toInt();
}

// Max over no items is NULL, and NULL+1 stays NULL, so an invoice without items yields 1. A
// greatest position of 4 yields 5, and any result below 1 is also raised to 1.
int nextPosition(int thazId, int ev, qint64 bizszam)
{
    const QVariant v =
        Session::conn().scalar(QStringLiteral("Select Max(tetel)+1 from beszlat Where "
                                              "Bizszam = ? and Ev = ? and Thazid = ?"),
                               {bizszam, ev, thazId});
    return v.isNull() || v.toInt() < 1 ? 1 : v.toInt();
}

// The remaining items are read back in ascending ID order and numbered from 1. Example: IDs 7, 9
// and 12 become positions 1, 2 and 3, whatever positions they held before.
void deleteItem(int id, int thazId, int ev, qint64 bizszam)
{
    Transaction tr;
    Session::conn().callProc(QStringLiteral("BESZLAT_DELETE"), {{QStringLiteral("ID"), id}});
    const RowSet rest =
        Session::conn().select(QStringLiteral("Select Id From Beszlat Where Bizszam = ? "
                                              "and Ev = ? And ThazId = ? order by Id"),
                               {bizszam, ev, thazId});
    for (int r = 0; r < rest.size(); ++r)
        Session::conn().exec(QStringLiteral("update BESZLAT set TETEL = ? where ID = ?"),
                             {r + 1, rest.value(r, QStringLiteral("ID"))});
    tr.commit();
}

// jognev joins code and name as "Kod - Nev". Jogtipus is the name found in the Seged rows of table
// JOGCIM for the title's type.
QString singleEntryTitlesSql()
{
    return QStringLiteral(
        "SELECT j.ID, j.KOD, j.NEV, j.Tipus, j.Kod || ' - ' || j.Nev As jognev,( Select Nev "
        "From Seged Where seged.kod=j.tipus and seged.tabla = 'JOGCIM') as Jogtipus, "
        "j.KtgnemId, j.BnkTk,j.BnkFkv, j.BnkSzaz, j.PztTk,j.PztFkv, j.PztSzaz, j.Tk1, j.Fkv1, "
        "j.Szaz1, j.tk2, j.fkv2, j.szaz2, j.tk3, j.fkv3, j.szaz3, j.tk4, j.fkv4, j.szaz4, "
        "j.tk5, j.fkv5, j.szaz5 FROM Jogcim j INNER JOIN KTGNEM kn on j.KTGNEMID = kn.ID "
        "INNER JOIN KTGNTIP kt on kn.TIPUS = kt.ID WHERE j.TIPUS not in (1,2,3) and kt.TIPUS "
        "in (2,3)");
}

// Uses the filter of singleEntryTitlesSql for a single ID. Any row found allows the title, and an
// unknown ID finds none.
bool titleAllowedSingleEntry(int jogcimId)
{
    return !Session::conn()
                .select(QStringLiteral("SELECT j.ID FROM Jogcim j INNER JOIN KTGNEM kn on "
                                       "j.KTGNEMID = kn.ID INNER JOIN KTGNTIP kt on kn.TIPUS = "
                                       "kt.ID WHERE j.TIPUS not in (1,2,3) and kt.TIPUS in "
                                       "(2,3) and j.ID = ?"),
                        {jogcimId})
                .isEmpty();
}

// The bank fields come from a single own-bank row of type 0, and they stay empty when the
// condominium has no such row.
Payer payer(int thazId)
{
    Payer p;
    p.nev = Session::conn()
                .scalar(QStringLiteral("select nev from thaz where id=?"), {thazId})
                .toString();
    const RowSet rs =
        Session::conn().select(QStringLiteral("select first 1 nev,bankszam from sajat_bankok "
                                              "where thazid=? and tipus=0"),
                               {thazId});
    if (!rs.isEmpty()) {
        p.bankNev = rs.value(0, QStringLiteral("NEV")).toString();
        p.bankszam = rs.value(0, QStringLiteral("BANKSZAM")).toString();
    }
    return p;
}

// A missing partner or a NULL account converts to an empty string.
QString partnerAccount(int partnerId)
{
    return Session::conn()
        .scalar(QStringLiteral("select bankszam from partnerek where id=?"), {partnerId})
        .toString();
}

// Group 0 gives characters 0-7, group 1 gives 8-15 and group 2 gives 16-23. On a 16-character
// account group 2 is empty.
QString accountGroup(const QString& account, int group)
{
    return account.mid(group * 8, 8);
}

void openHeads(Dataset& ds, int thazId, int ev)
{
    InvoiceLists::openHeads(ds, "BESZLAF_VIEW", thazId, ev);
}

void openItems(Dataset& ds, int thazId, int ev, qint64 bizszam)
{
    InvoiceLists::openItems(ds, "BESZLAT_VIEW", thazId, ev, bizszam);
}

} // namespace Beszla
