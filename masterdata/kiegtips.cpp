#include "masterdata/kiegtips.h"

#include "core/session.h"
#include "masterdata/codetable.h"

namespace KiegTips {

int typeNameCount(const QString& name, int editMode, int tipsId)
{
    if (editMode == 1)
        return Session::conn()
            .scalar(QStringLiteral("select count(*) from KIEGTIPS where TIPUSNEV = ?"), {name})
            .toInt();
    return Session::conn()
        .scalar(QStringLiteral("select count(*) from KIEGTIPS where TIPUSNEV = ? "
                               "and TIPS_ID <> ? and VALASZ_ID = 0"),
                {name, tipsId})
        .toInt();
}

int choiceNameCount(const QString& name, int editMode, int tipsId, int valaszId)
{
    if (editMode == 1)
        return Session::conn()
            .scalar(QStringLiteral("select count(*) from KIEGTIPS where TIPUSNEV = ? "
                                   "and TIPS_ID = ? and VALASZ_ID > 0"),
                    {name, tipsId})
            .toInt();
    return Session::conn()
        .scalar(QStringLiteral("select count(*) from KIEGTIPS where TIPUSNEV = ? "
                               "and TIPS_ID = ? and VALASZ_ID > 0 and VALASZ_ID <> ?"),
                {name, tipsId, valaszId})
        .toInt();
}

int write(int tid, int vid, const QString& nev, int fix, QChar vtip)
{
    return CodeTable::write(QStringLiteral("KIEGTIPS_INSERT"),
                            {{QStringLiteral("TID"), tid},
                             {QStringLiteral("VID"), vid},
                             {QStringLiteral("NEV"), nev},
                             {QStringLiteral("FIX"), fix},
                             {QStringLiteral("VTIP"), QString(vtip)}},
                            QStringLiteral("NEWID"))
        .toInt();
}

QString answerKindText(const QString& valaszTip)
{
    // A CHAR(1) arrives padded to the width of the connection's character set.
    const QString kind = valaszTip.trimmed();
    if (kind == QLatin1String("N"))
        return QStringLiteral("Szám  ");
    if (kind == QLatin1String("D"))
        return QStringLiteral("Dátum ");
    return QStringLiteral("Szöveg");
}

} // namespace KiegTips
