#include "cashbank/pztdesk.h"

#include "cashbank/bnkstatement.h"
#include "core/session.h"
#include "platform/report/numberformat.h"

#include <cmath>

namespace PztDesk
{

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The day's closing cash as stored, to the fillér.
double closingCash(int id)
{
    const double zaro =
        Session::conn().scalar(QStringLiteral("select ZARO from BNKSUM where ID = ?"), {id})
            .toDouble();
    return std::round(zaro * 100) / 100;
}

} // namespace

QString belowZeroRefusal(double zaro, bool posting)
{
    if (zaro >= 0)
        return {};
    const QString amount = NumberFormat::formatFloat(
        NumberFormat::forintMask(NumberFormat::Kind::Amount), zaro);
    return (posting ? s("A pénztári nap nem könyvelhető: a záró pénzkészlete %1.")
                    : s("A pénztári nap nem zárható le: a záró pénzkészlete %1 lenne."))
               .arg(amount) +
           s(" A pénztárban nem lehet 0 Ft-nál kevesebb pénz: ellenőrizze a napig rögzített "
             "bevételeket és kiadásokat.");
}

int voucherItems(int thazId, int pztId, int pbiz, const QString& tkjel, bool voidedOnly)
{
    return Session::conn()
        .scalar(QStringLiteral("Select COUNT(*) as db from Pzt Where PBiz = ? and THAZID = ? "
                               "AND TKjel = ? AND PZTID = ?") +
                    (voidedOnly ? QStringLiteral(" and STORNO = 1") : QString()),
                {pbiz, thazId, tkjel, pztId})
        .toInt();
}

bool dayHasItems(int pztId)
{
    return Session::conn()
               .scalar(QStringLiteral("select count(*) from PZT where PZTID = ?"), {pztId})
               .toInt() > 0;
}

QString dayDeletionRefusal(bool zart)
{
    return zart ? s("Lezárt bizonylat nem törölhető!") : QString();
}

QString dayDeletionRefusalAfterQuestion(bool hasItems)
{
    return hasItems ? s("Tételekkel rendelkező nap nem törölhető!") : QString();
}

void removeDay(int id)
{
    Transaction tr;
    const RowSet rs = Session::conn().select(
        QStringLiteral("select BANKID, BANKNAP, THAZID from BNKSUM where ID = ?"), {id});
    Session::conn().callProc(QStringLiteral("BNKSUM_DELETE"), {{QStringLiteral("ID"), id}});
    if (!rs.isEmpty())
        Session::conn().callProc(
            QStringLiteral("PZTSUMCHECK"),
            {{QStringLiteral("DATUM"), rs.value(0, QStringLiteral("BANKNAP"))},
             {QStringLiteral("BNKID"), rs.value(0, QStringLiteral("BANKID"))},
             {QStringLiteral("THAZID"), rs.value(0, QStringLiteral("THAZID"))}});
    tr.commit();
}

Deletion voucherDeletion(int items)
{
    if (items > 1)
        return {s("A bizonylathoz több tétel is tartozik.\nHasználja a tétel törlése lehetőséget."),
                {}};
    return {{}, s("Biztosan törölni akarja a bizonylatot?")};
}

Deletion itemDeletion(int items)
{
    if (items == 1)
        return {s("A bizonylat nem törölhető tételként, válassza a pénztárbizonylat törlése "
                  "opciót."),
                {}};
    return {{}, s("Biztosan törölni akarja a tételt?")};
}

void removeVoucher(int id, int ev, int thazId)
{
    Transaction tr;
    Session::conn().callProc(QStringLiteral("PZT_DELETE"), {{QStringLiteral("ID"), id},
                                                            {QStringLiteral("EV"), ev},
                                                            {QStringLiteral("THAZID"), thazId}});
    tr.commit();
}

void removeItem(int id, int tetel, int ev, int thazId)
{
    Transaction tr;
    Session::conn().callProc(QStringLiteral("PZT_TETEL_DELETE"),
                             {{QStringLiteral("ID"), id},
                              {QStringLiteral("TETEL"), tetel},
                              {QStringLiteral("EV"), ev},
                              {QStringLiteral("THAZID"), thazId}});
    tr.commit();
}

QString newItemRefusal(int voidedItems)
{
    return voidedItems > 0 ? s("Rontott bizonylathoz nem rögzíthető új tétel.") : QString();
}

void closeOrReopen(int id)
{
    Transaction tr;
    Session& db = Session::conn();
    const bool closing =
        db.scalar(QStringLiteral("select ZART from BNKSUM where ID = ?"), {id}).toInt() != 1;
    db.callProc(QStringLiteral("PZTZAR"), {{QStringLiteral("ID"), id}});
    // Read after the closing rolled the desk forward; a refusal rolls it all back.
    const QString refusal = closing ? belowZeroRefusal(closingCash(id), false) : QString();
    if (!refusal.isEmpty())
        throw DbError(refusal);
    tr.commit();
}

void post(int fkvBiz, int id, int thazId, int fkvTipus)
{
    // A day closed before the rule, or pushed below 0 by an earlier day changed since.
    const QString belowZero = belowZeroRefusal(closingCash(id), true);
    if (!belowZero.isEmpty())
        throw DbError(belowZero);
    const QString missing = BnkStatement::missingAccount(id, true);
    if (!missing.isEmpty())
        throw DbError(missing);
    BnkStatement::posting("PZTFKV_UPD", fkvBiz, id, thazId, fkvTipus);
}

void unpost(int fkvBiz, int id, int thazId, int fkvTipus)
{
    BnkStatement::posting("PZTFKV_DEL", fkvBiz, id, thazId, fkvTipus);
}

} // namespace PztDesk
