#include "cashbank/pztitem.h"

#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/pztdesk.h"
#include "core/postingcheck.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "core/trydb.h"

#include <optional>

namespace PztItem
{

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Empty texts and missing keys go to the database as NULL.
QVariant orNull(const QString& t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}
QVariant orNull(int key)
{
    return key > 0 ? QVariant(key) : QVariant();
}

} // namespace

int nextNumber(int pztId, int pbiz, int tet, bool payment, int thazId, int ev)
{
    try {
        const QVariantMap r = Session::conn().callProc(QStringLiteral("NEWPZTTET"),
                                                       {{QStringLiteral("BNKID"), pztId},
                                                        {QStringLiteral("PBIZ"), pbiz},
                                                        {QStringLiteral("TET"), tet},
                                                        {QStringLiteral("KIBE"), payment ? 1 : 0},
                                                        {QStringLiteral("THAZID"), thazId},
                                                        {QStringLiteral("EV"), ev}});
        const QVariant v = r.value(pbiz == 0 ? QStringLiteral("NEWITEM") : QStringLiteral("NEWTET"));
        return v.isNull() ? -1 : v.toInt();
    } catch (const DbError& e) {
        logDbError(e, nullptr, "nextNumber");
        return -1;
    }
}

QString checkVoucher(int pbiz)
{
    return pbiz > 0 ? QString() : s("Kötelező a Pénztárbizonylat megadása");
}

QString checkVatKey(int afaId)
{
    return afaId > 0 ? QString() : s("kötelező a mező kitöltése");
}

Vat fromGross(double brutto, double r)
{
    Vat v;
    v.brutto = brutto;
    v.netto = brutto / (r * 0.01 + 1);
    v.afa = brutto - v.netto;
    return v;
}

Vat fromNet(double netto, double r)
{
    Vat v;
    v.netto = netto;
    v.afa = netto * r * 0.01;
    v.brutto = netto + v.afa;
    return v;
}

QString voucherName(int thazId, int pztId, int pbiz, const QString& tkjel)
{
    try {
        return Session::conn()
            .scalar(QStringLiteral("Select Nev From PztNev Where ThazId = ? and PztId = ? "
                                   "and Pbiz = ? and Tkjel = ?"),
                    {thazId, pztId, pbiz, tkjel})
            .toString();
    } catch (const DbError& e) {
        logDbError(e, nullptr, "voucherName");
        return {};
    }
}

int save(const Item& it, int thazId, int fkvTipus)
{
    if (const QString r = BnkItem::checkInvoice(it.mps, it.szlaId); !r.isEmpty())
        throw DbError(r);
    Transaction tr;
    QVariantMap in{
        {QStringLiteral("ID"), it.id},
        {QStringLiteral("PONTID"), it.pontId},
        {QStringLiteral("KARTONID"), it.kartonId},
        {QStringLiteral("THAZID"), thazId},
        {QStringLiteral("FKVTIP"), fkvTipus},
        {QStringLiteral("PZTID"), it.pztId},
        {QStringLiteral("PBIZ"), it.pbiz},
        {QStringLiteral("TETEL"), it.tetel},
        {QStringLiteral("ALBID"), it.albId},
        {QStringLiteral("LAKOID"), it.lakoId},
        {QStringLiteral("PARTNERID"), it.partnerId},
        {QStringLiteral("SZLAEV"), it.szlaEv},
        {QStringLiteral("SZLAID"), it.szlaId},
        {QStringLiteral("MPS"), orNull(it.mps)},
        {QStringLiteral("FT"), it.ft},
        {QStringLiteral("TKJEL"), it.tkjel},
        {QStringLiteral("KULSOBIZ"), orNull(it.kulsobiz)},
        {QStringLiteral("MEGJ"), orNull(it.megj)},
        {QStringLiteral("NEV"), orNull(it.nev)},
        {QStringLiteral("JOGCIMID"), orNull(it.jogcimId)},
        {QStringLiteral("KTGH"), orNull(it.ktgh)},
        {QStringLiteral("MSZ"), orNull(it.msz)},
        {QStringLiteral("AFAS"), it.afas ? 1 : 0},
        {QStringLiteral("AFAID"), it.afas ? orNull(it.afaId) : QVariant()},
        {QStringLiteral("NETTOFT"), it.afas ? QVariant(it.vat.netto) : QVariant()},
        {QStringLiteral("AFAFT"), it.afas ? QVariant(it.vat.afa) : QVariant()},
        {QStringLiteral("BRUTTOFT"), it.afas ? QVariant(it.vat.brutto) : QVariant()}};
    // The other desks of the day wait while this one holds it: what needs no lock comes
    // first. The own-books check reads only the title and the condominium's kind; the
    // desk's closed days are read from the day's date, which the lock reads again.
    PostingCheck::requireOwnBooks(in, true);
    // The item rolls the desk forward: the desk is held before the day.
    const BnkStatement::Where seen = BnkStatement::holdAccountsOf(it.pztId);
    std::optional<PztDesk::ClosedDays> later(std::in_place, seen.bankId, thazId, seen.day);
    // The cash day is locked: a closing by another desk waits for this save, or this save
    // sees the day closed. An item added to a voucher takes a free number under that lock:
    // no other desk's item can take the number meanwhile.
    const BnkStatement::Where now =
        BnkStatement::lockOpen(it.pztId, true, s("a tétel nem menthető"));
    // Another desk moved the day before the lock: its closed days from where it stands now.
    if (now.bankId != seen.bankId || now.day != seen.day)
        later.emplace(now.bankId, thazId, now.day);
    if (it.id <= 0 && it.pbiz > 0)
        in.insert(QStringLiteral("TETEL"),
                  ItemNumber::free(QStringLiteral("PZT where PZTID = ? and PBIZ = ? and TKJEL = ?"),
                                   {it.pztId, it.pbiz, it.tkjel}, it.tetel));
    const QVariantMap r = Session::conn().callProc(QStringLiteral("PZTINSERT"), in);
    later->check(s("A tétel nem menthető"));
    tr.commit();
    return r.value(QStringLiteral("NEWID")).toInt();
}

} // namespace PztItem
