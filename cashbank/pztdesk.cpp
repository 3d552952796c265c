#include "cashbank/pztdesk.h"

#include "cashbank/bnkstatement.h"
#include "core/session.h"

namespace PztDesk
{

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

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
    Session::conn().callProc(QStringLiteral("PZTZAR"), {{QStringLiteral("ID"), id}});
    tr.commit();
}

void post(int fkvBiz, int id, int thazId, int fkvTipus)
{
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
