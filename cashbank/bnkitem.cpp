/*
 * Implements the bank statement items: it maps the reference type to the payer query, key, preset
 * side and payer kind, gets numbers and balances from stored procedures, derives the proposed
 * amount and the default note, and runs the field checks. save and remove each run in one
 * Transaction and lock the statement head through BnkStatement::lockOpen before they write, so an
 * item change and another desk's closing run one after the other. nextItemNumber and balances log
 * database failures and fall back to -1 or zeros; save, remove and unitCostCentre let DbError
 * reach the caller.
 */
#include "cashbank/bnkitem.h"

#include "cashbank/bnkstatement.h"
#include "core/postingcheck.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "core/trydb.h"
#include "register/unitcharges.h"

#include <QtMath>

namespace BnkItem
{

namespace
{

// Reads the literal as UTF-8, so the accented message texts reach QString intact.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Empty texts and missing keys go to the database as NULL.
QVariant orNull(const QString& t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}
// Zero and negative keys count as missing: orNull(0) and orNull(-3) give NULL, while orNull(12)
// gives 12.
QVariant orNull(int key)
{
    return key > 0 ? QVariant(key) : QVariant();
}

} // namespace

// Index 1 maps to Incoming and 2 to Outgoing; 0 and any other value, such as -1 or 3, fall back to
// Owners.
Ref refOf(int hivalIndex)
{
    switch (hivalIndex) {
    case 1:
        return Ref::Incoming;
    case 2:
        return Ref::Outgoing;
    default:
        return Ref::Owners;
    }
}

// Each branch picks the table or view and its filter, and the single ? is bound by the caller. For
// owners, opn selects the rows with aktiv=0; without it, the query selects active rows flagged to
// be shown or as fee payers.
QString payerSql(Ref ref, bool opn)
{
    QString sql;
    switch (ref) {
    case Ref::Owners:
        sql = opn ? QStringLiteral("Select * from Fizeto Where (aktiv=0) and ThazID = ?")
                  : QStringLiteral("Select * from Fizeto Where (megjelenitendo = 1 or "
                                   "dijfizeto=1) and (aktiv=1) and ThazID = ?");
        break;
    case Ref::Incoming:
        sql = opn ? QStringLiteral("Select * from BeszlaAll Where ThazID = ?")
                  : QStringLiteral("Select * from Beszla0 Where ThazID = ?");
        break;
    case Ref::Outgoing:
        sql = opn ? QStringLiteral("Select * from KiszlaAll Where ThazID = ?")
                  : QStringLiteral("Select * from Kiszla0 Where ThazID = ?");
        break;
    }
    // The clause is appended after the switch, so all three lists come sorted by SZAMLASNEV the
    // same way.
    return sql + QStringLiteral(" ORDER BY SZAMLASNEV");
}

QString payerKey(Ref ref)
{
    return ref == Ref::Owners ? QStringLiteral("ALKID") : QStringLiteral("PONTID");
}

// Only incoming invoices preset the debit side 'K'; owners and outgoing invoices both preset 'T'.
QString presetSide(Ref ref)
{
    return ref == Ref::Incoming ? QStringLiteral("K") : QStringLiteral("T");
}

// Owners leave the switch and get an empty kind, so the item's kind then comes from the chosen
// payer.
QString invoiceKind(Ref ref)
{
    switch (ref) {
    case Ref::Incoming:
        return QStringLiteral("B");
    case Ref::Outgoing:
        return QStringLiteral("K");
    case Ref::Owners:
        break;
    }
    return {};
}

// Reads the NEWITEM output of NEWBNKTET for the statement. A DbError is logged and becomes -1, so
// a negative result means there is no proposal.
int nextItemNumber(int bnkId)
{
    try {
        return Session::conn()
            .callProc(QStringLiteral("NEWBNKTET"), {{QStringLiteral("BNKID"), bnkId}})
            .value(QStringLiteral("NEWITEM"))
            .toInt();
    } catch (const DbError& e) {
        logDbError(e, nullptr, "nextItemNumber");
        return -1;
    }
}

// The source depends on the arguments. An invoice (hbSzlaId non-zero) asks SZLAEGYENLEG with its
// year and payer kind; otherwise an owner (albId non-zero) asks KARTONEGYENLEG. When both are zero
// no procedure runs, and the empty map gives 0 for all three figures.
Balances balances(int thazId, int albId, int lakoId, int szlaEv, int hbSzlaId,
                  const QString& mps, const QDate& day)
{
    Balances b;
    try {
        QVariantMap r;
        if (hbSzlaId != 0)
            r = Session::conn().callProc(QStringLiteral("SZLAEGYENLEG"),
                                         {{QStringLiteral("THAZID"), thazId},
                                          {QStringLiteral("EV"), szlaEv},
                                          {QStringLiteral("HBBIZ"), hbSzlaId},
                                          {QStringLiteral("MPS"), mps}});
        else if (albId != 0)
            r = Session::conn().callProc(
                QStringLiteral("KARTONEGYENLEG"),
                {{QStringLiteral("ALBID"), albId}, {QStringLiteral("LAKOID"), lakoId}});
        // TFT, KFT and EFT fill tartozik, kovetel and egyenleg; a missing output reads as 0.
        b.tartozik = r.value(QStringLiteral("TFT")).toDouble();
        b.kovetel = r.value(QStringLiteral("KFT")).toDouble();
        b.egyenleg = r.value(QStringLiteral("EFT")).toDouble();
    } catch (const DbError& e) {
        logDbError(e, nullptr, "balances");
        b.tartozik = b.kovetel = b.egyenleg = 0;
    }
    // The charges have their own try, so a failing balance call still leaves eloiras filled, and
    // the other way round. Only a positive albId asks for them; otherwise eloiras stays 0.
    if (albId > 0) {
        try {
            b.eloiras = UnitCharges::total(thazId, albId, lakoId, day).toDouble();
        } catch (const DbError& e) {
            logDbError(e, nullptr, "balances");
            b.eloiras = 0;
        }
    }
    return b;
}

// Only an untouched amount is replaced. prefillAmount(0, -1250) gives 1250, prefillAmount(300,
// -1250) keeps 300, and prefillAmount(0, 0) stays 0.
double prefillAmount(double amount, double egyenleg)
{
    return (egyenleg != 0 && amount == 0) ? qAbs(egyenleg) : amount;
}

// invoice wins over albId: with invoice true the note is built from the number and the partner
// even when a unit is set.
QString defaultNote(const QString& jogcimNev, int albId, const QString& szamlasNev,
                    bool invoice, const QString& szamlaszam, const QString& partnerNev)
{
    QString t;
    if (invoice)
        t = szamlaszam + s(" kiegy. - ") + partnerNev;
    else if (albId >= 1)
        t = jogcimNev + QStringLiteral(" - ") + szamlasNev;
    else
        t = jogcimNev;
    // The text is cut to 100 characters before trimming, so a cut that ends in spaces leaves fewer
    // than 100.
    return t.left(100).trimmed();
}

// Database failures are not caught here and reach the caller.
int unitCostCentre(int thazId, int albId)
{
    return Session::conn()
        .scalar(QStringLiteral("Select Ktgh_id from Albetetek where Thaz_id = ? and Id = ?"),
                {thazId, albId})
        .toInt();
}

QString checkNumber(int tetel)
{
    return tetel > 0 ? QString() : s("Kötelező a tételszám megadása");
}

QString checkValueDate(const QDate& d)
{
    return d.isValid() ? QString() : s("Kötelező az értéknap megadása");
}

QString checkJogcim(int jogcimId)
{
    return jogcimId > 0 ? QString() : s("Kötelező a jogcím megadása");
}

QString checkSide(const QString& tk)
{
    // Only the exact upper-case letters T and K pass; an empty or lower-case side gets the
    // message.
    return (tk == QLatin1String("T") || tk == QLatin1String("K"))
        ? QString()
        : s("Kötelező a pénzmozgás irányának megadása");
}

// Zero and negative amounts are refused; the direction of the movement is carried by the side, not
// by the sign.
QString checkAmount(double ft)
{
    return ft > 0 ? QString() : s("Kötelező értéket megadni");
}

// Only the payer kinds B and K need an invoice; H or any other kind passes whatever szlaId holds.
QString checkInvoice(const QString& mps, int szlaId)
{
    const bool invoiceKind = mps == QLatin1String("B") || mps == QLatin1String("K");
    if (!invoiceKind || szlaId > 0)
        return {};
    return s("Válassza ki a számlát, vagy állítsa a hivatkozás típusát „Tulajdonosok, bérlők” "
             "értékre!");
}

int save(const Item& it, int thazId, int fkvTipus)
{
    // The invoice is checked before the transaction opens, so a missing invoice is refused before
    // any database work.
    if (const QString r = checkInvoice(it.mps, it.szlaId); !r.isEmpty())
        throw DbError(r);
    Transaction tr;
    // BEFIZDAT falls back to the value date when the payment date is empty. The optional texts and
    // keys go through orNull, so empty or non-positive values are stored as NULL.
    QVariantMap in{
        {QStringLiteral("ID"), it.id},
        {QStringLiteral("PONTID"), it.pontId},
        {QStringLiteral("KARTONID"), it.kartonId},
        {QStringLiteral("THAZID"), thazId},
        {QStringLiteral("FKVTIP"), fkvTipus},
        {QStringLiteral("BNKID"), it.bnkId},
        {QStringLiteral("ERTEKNAP"), it.erteknap},
        {QStringLiteral("BEFIZDAT"), it.befizdat.isValid() ? it.befizdat : it.erteknap},
        {QStringLiteral("TETEL"), it.tetel},
        {QStringLiteral("ALBID"), it.albId},
        {QStringLiteral("LAKOID"), it.lakoId},
        {QStringLiteral("PARTNERID"), it.partnerId},
        {QStringLiteral("SZLAEV"), it.szlaEv},
        {QStringLiteral("SZLAID"), it.szlaId},
        {QStringLiteral("MPS"), it.mps},
        {QStringLiteral("FT"), it.ft},
        {QStringLiteral("TKJEL"), it.tkjel},
        {QStringLiteral("ELLENSZLA"), orNull(it.ellenszla)},
        {QStringLiteral("MEGJ"), orNull(it.megj)},
        {QStringLiteral("JOGCIMID"), orNull(it.jogcimId)},
        {QStringLiteral("KTGH"), orNull(it.ktgh)},
        {QStringLiteral("MSZ"), orNull(it.msz)}};
    // The other desks of the statement wait while this one holds it: the own-books check,
    // which reads only the title and the condominium's kind, comes before the lock.
    PostingCheck::requireOwnBooks(in, false);
    // The statement is locked: a closing by another desk waits for this save, or this save
    // sees the statement closed.
    BnkStatement::lockOpen(it.bnkId, false, s("a tétel nem menthető"));
    // The number offered may have gone to another desk's item meanwhile: a new item takes
    // the next free one; an edited item may not take another's.
    if (it.id <= 0)
        in.insert(QStringLiteral("TETEL"),
                  ItemNumber::free(QStringLiteral("BNK where BNKID = ?"), {it.bnkId}, it.tetel));
    else if (Session::conn()
                 .scalar(QStringLiteral("select count(*) from BNK where BNKID = ? and TETEL = ? "
                                        "and ID <> ?"),
                         {it.bnkId, it.tetel, it.id})
                 .toInt() > 0)
        throw DbError(s("Ezen a kivonaton már van %1. tétel: adjon meg másik tételszámot.")
                          .arg(it.tetel));
    // BNKINSERT gets the map, whose TETEL may have been replaced for a new item. NEWID is the
    // stored item's id, for both a new and an edited item.
    const QVariantMap r = Session::conn().callProc(QStringLiteral("BNKINSERT"), in);
    // The commit comes only after the procedure, so the lock on the head is held until the item is
    // stored.
    tr.commit();
    return r.value(QStringLiteral("NEWID")).toInt();
}

// The statement is found through the item's own BNKID, so the lock and the refusal concern the
// statement the item stands on now.
void remove(int id)
{
    Transaction tr;
    BnkStatement::lockOpen(
        Session::conn().scalar(QStringLiteral("select BNKID from BNK where ID = ?"), {id}).toInt(),
        false, s("a tétel nem törölhető"));
    // BNK_DELETE runs only after lockOpen passed; a closed or posted statement throws before it.
    Session::conn().callProc(QStringLiteral("BNK_DELETE"), {{QStringLiteral("ID"), id}});
    tr.commit();
}

} // namespace BnkItem
