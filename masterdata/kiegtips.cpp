/*
 * Builds the name checks and the write of the supplementary data types and their choices, each a
 * single count query or a single stored-procedure call through CodeTable. The two refusal
 * functions hand back CodeTable::countProbe's text, so an empty string means the name may be used.
 * write passes its arguments as the named parameters of KIEGTIPS_INSERT and reads the written
 * number back from NEWID.
 */
#include "masterdata/kiegtips.h"

#include "core/controls/codetable.h"

namespace KiegTips {

QString typeNameRefusal(const QString& name, int editMode, int tipsId)
{
    const QString refusal = QStringLiteral("Van már ilyen típus megnevezés megadva!");
    // Any editMode other than 1 is taken as a change. Adding counts every row with the name,
    // choices included. Changing counts only other types: rows with VALASZ_ID 0 and a different
    // TIPS_ID.
    if (editMode == 1)
        return CodeTable::countProbe(
            QStringLiteral("select count(*) from KIEGTIPS where TIPUSNEV = ?"), {name}, refusal);
    return CodeTable::countProbe(QStringLiteral("select count(*) from KIEGTIPS where TIPUSNEV "
                                                "= ? and TIPS_ID <> ? and VALASZ_ID = 0"),
                                 {name, tipsId}, refusal);
}

// When adding (editMode 1), -1 is passed as the excluded number, and since VALASZ_ID > 0 already
// holds for every choice, no choice is left out.
QString choiceNameRefusal(const QString& name, int editMode, int tipsId, int valaszId)
{
    // Adding a choice no row of the type is left out (its number is -1).
    return CodeTable::countProbe(
        QStringLiteral("select count(*) from KIEGTIPS where TIPUSNEV = ? and TIPS_ID = ? "
                       "and VALASZ_ID > 0 and VALASZ_ID <> ?"),
        {name, tipsId, editMode == 1 ? -1 : valaszId},
        QStringLiteral("Van már ilyen válasz lehetőség megadva!"));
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
    // Any other value, an empty one too, falls through to the text kind. The number and date texts
    // carry trailing blanks so that all three kinds have the same width.
    if (kind == QLatin1String("N"))
        return QStringLiteral("Szám  ");
    if (kind == QLatin1String("D"))
        return QStringLiteral("Dátum ");
    return QStringLiteral("Szöveg");
}

} // namespace KiegTips
