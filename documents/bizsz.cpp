/*
 * Lists a condominium's document number ranges for a year, adds years to the YEARS table and
 * removes them from it, and checks edits to range bounds. Each write runs in a Transaction on the
 * session connection and commits after its statements return. A check returns an empty string when
 * the value is accepted, otherwise a Hungarian message. Kinds S and K also cap both bounds at six
 * digits.
 */
#include "documents/bizsz.h"

#include "core/dataset.h"
#include "core/session.h"

namespace Bizsz
{

namespace
{

bool sixDigitsOnly(const QString& tipus)
{
    return tipus == QLatin1String("S") || tipus == QLatin1String("K");
}

const char kSixDigits[] = "Csak hatjegyű számot adhat meg!";

} // namespace

// The dataset is closed before its SQL is replaced. Only the S, K, PB, PK and V prefixes are
// listed.
void showRanges(Dataset* bizs, int thazId, int ev)
{
    bizs->close();
    bizs->setSql(QStringLiteral("select THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID "
                                "from BIZS Where THAZID = ? AND EV = ? AND (PRECODE = 'S' or "
                                "PRECODE = 'K' or PRECODE = 'PB' or PRECODE = 'PK' or "
                                "PRECODE = 'V')Order By THAZID, EV, TIPUS, PRECODE "),
                 {thazId, ev});
    bizs->open();
}

QVariant nextYear()
{
    return Session::conn().scalar(QStringLiteral("SELECT MAX(EV)+1 FROM YEARS"));
}

// The inserted year is read back within the same transaction.
int addNextYear()
{
    Session& s = Session::conn();
    Transaction tr(s);
    s.exec(QStringLiteral("INSERT INTO YEARS (EV) SELECT MAX(EV)+1 FROM YEARS"));
    const int ev = s.scalar(QStringLiteral("SELECT MAX(EV) FROM YEARS")).toInt();
    tr.commit();
    return ev;
}

// Returns the procedure's RET output, which is 0 when missing.
int deleteYear(int ev)
{
    Session& s = Session::conn();
    Transaction tr(s);
    const QVariantMap out = s.callProc(QStringLiteral("YEARDEL"), {{QStringLiteral("EV"), ev}});
    tr.commit();
    return out.value(QStringLiteral("RET")).toInt();
}

QString deleteQuestion(int ev)
{
    const QString y = QString::number(ev);
    return QStringLiteral("Biztosan törölni akarja a(z) ") + y +
           QStringLiteral(". évet?\nA törléssel minden társasház ") + y +
           QStringLiteral(". évi bizonylatszám tartományai is törlődnek.");
}

// Example: first 100 and current 100 in the current year is editable. Once a number past firstId
// has been drawn, or the year is past, it is not.
bool firstEditable(qint64 firstId, qint64 currentId, int ev, int todayYear)
{
    return firstId >= currentId && ev >= todayYear;
}

bool lastEditable(int ev, int todayYear)
{
    return ev >= todayYear;
}

QString firstIdCheck(const QString& tipus, qint64 firstId)
{
    if (sixDigitsOnly(tipus) && firstId > 999999)
        return QString::fromUtf8(kSixDigits);
    return {};
}

// Example: last 90 with first 100 gives the bad-range message, and last 150 with current 200 gives
// the current-number message.
QString lastIdCheck(const QString& tipus, qint64 firstId, qint64 lastId, qint64 currentId)
{
    if (sixDigitsOnly(tipus) && lastId > 999999)
        return QString::fromUtf8(kSixDigits);
    if (lastId < firstId)
        return QStringLiteral("Rossz tartomány megadás!");
    if (lastId < currentId)
        return QStringLiteral("A számozás vége nem lehet Kisebb az aktuális sorszámnál!");
    return {};
}

} // namespace Bizsz
