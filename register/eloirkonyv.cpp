/*
 * Drives a condominium's monthly charges through the month headers in ALB_ELOIR_THO and a set of
 * stored procedures. Months are keyed by a "yyyyMM" string whose text order is also time order, so
 * max(THO), THO >= ? and plain string comparisons pick the latest or later months. Each write
 * action has a guard that returns a refusal text, and the action itself does not re-check it, so
 * callers run the guard first. A write opens a Transaction, calls one procedure and commits. The
 * Dataset openers close the dataset, set new SQL with bound values and reopen it.
 */
#include "register/eloirkonyv.h"

#include "core/dataset.h"
#include "core/postingcheck.h"
#include "core/session.h"
#include "core/trydb.h"

namespace EloirKonyv
{

namespace
{

// Every Month query starts with these columns, which are the names monthOf reads. Callers append
// the where clause, so the trailing space is needed.
const char* const kMonthColumns =
    "select ID, THAZID, THO, ELOIRDAT, FIZHAT, SZAMLASZAM, ELOIRFT, KONYVELT, FKVBIZ "
    "from ALB_ELOIR_THO ";

Month monthOf(const RowSet& rs, int row)
{
    Month m;
    m.id = rs.value(row, QStringLiteral("ID")).toInt();
    m.thazId = rs.value(row, QStringLiteral("THAZID")).toInt();
    m.tho = rs.value(row, QStringLiteral("THO")).toString();
    m.eloirdat = rs.value(row, QStringLiteral("ELOIRDAT")).toDate();
    m.fizhat = rs.value(row, QStringLiteral("FIZHAT")).toDate();
    m.szamlaszam = rs.value(row, QStringLiteral("SZAMLASZAM")).toString();
    m.eloirft = rs.value(row, QStringLiteral("ELOIRFT")).toDouble();
    // Only the value 1 counts as posted.
    m.konyvelt = rs.value(row, QStringLiteral("KONYVELT")).toInt() == 1;
    m.fkvbiz = rs.value(row, QStringLiteral("FKVBIZ")).toInt();
    return m;
}

const QString kClosedNoDelete =
    QStringLiteral("Ez az év már le van zárva, nem törölhető az előírás");
const QString kPostedNoDelete = QStringLiteral("Könyvelve van, nem törölhető");
const QString kNoMonth = QStringLiteral("Előbb a házra kell képezni előírást!");
const QString kPostedInYear =
    QStringLiteral("Ebben az évben már van könyvelt hónap, nem törölhető");

} // namespace

QString thoOf(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMM"));
}

QDate firstDayOf(const QString& tho)
{
    // No checks are made, so a malformed tho gives an invalid QDate. Example: "202402" gives
    // 2024-02-01.
    return QDate(tho.left(4).toInt(), tho.mid(4, 2).toInt(), 1);
}

QDate lastDayOf(const QString& tho)
{
    const QDate f = firstDayOf(tho);
    // Example: "202402" gives 2024-02-29, since 2024 is a leap year.
    return QDate(f.year(), f.month(), f.daysInMonth());
}

QString nextTho(const QString& tho)
{
    // addMonths carries into the next year: "202412" gives "202501".
    return thoOf(firstDayOf(tho).addMonths(1));
}

QString documentNumber(const QString& tho)
{
    return QStringLiteral("E-") + tho;
}

int ruleCount(int thazId)
{
    return Session::conn()
        .scalar(QStringLiteral("Select count(*) from Alb_eloir where Thaz_id = ?"), {thazId})
        .toInt();
}

QString latestTho(int thazId)
{
    // max() is null for a condominium with no months, and toString turns that null into an empty
    // string.
    return Session::conn()
        .scalar(QStringLiteral("select max(THO) from ALB_ELOIR_THO where THAZID = ?"), {thazId})
        .toString();
}

QString monthToBuild(int thazId, const QDate& kezelesKezd)
{
    const QString last = latestTho(thazId);
    // Example: with no months and a management start of 2023-07-15 the result is "202307"; with a
    // latest month of "202312" it is "202401".
    return last.isEmpty() ? thoOf(kezelesKezd) : nextTho(last);
}

QList<Month> months(int thazId)
{
    const RowSet rs = Session::conn().select(QString::fromLatin1(kMonthColumns) +
                                                 QStringLiteral("where THAZID = ? order by THO"),
                                             {thazId});
    QList<Month> out;
    for (int i = 0; i < rs.size(); ++i)
        out << monthOf(rs, i);
    return out;
}

Month month(int id)
{
    const RowSet rs = Session::conn().select(
        QString::fromLatin1(kMonthColumns) + QStringLiteral("where ID = ?"), {id});
    // An unknown id yields a default Month, whose isNull() is true.
    return rs.isEmpty() ? Month() : monthOf(rs, 0);
}

bool yearClosed(int thazId, int year)
{
    return Session::conn()
               .scalar(QStringLiteral("Select count(*) from Zaras where zev = ? and Thaz_id = ?"),
                       {year, thazId})
               .toInt() > 0;
}

QString closedYearRefusal(int thazId, const QDate& day)
{
    // Asked of the same check that the ledgers' triggers run, so the text is the one a
    // refused write shows.
    try {
        Session::conn().callProc(QStringLiteral("LEZART_EV_CHECK"),
                                 {{"THAZID", thazId}, {"DATUM", day}});
    } catch (const DbError& e) {
        // Only the closed-year exception becomes a refusal text; any other database error goes on
        // to the caller.
        if (e.exceptionName() == QLatin1String("LEZART_EV_ERR"))
            return e.userText();
        throw;
    }
    return {};
}

QString checkPostingDate(int thazId, const QDate& kezelesKezd, const QDate& eloirdat)
{
    const QString last = latestTho(thazId);
    const QString l = last.isEmpty() ? thoOf(kezelesKezd) : last;
    const QString typed = thoOf(eloirdat);
    // With no months yet, the management start's own month is allowed; once months exist, the
    // typed month must be strictly later. Example: with a latest month of "202403", "202403" is
    // refused and "202404" passes. With no months and a start of "202401", "202401" passes and
    // "202312" is refused.
    if (!eloirdat.isValid() || l > typed || (l == typed && !last.isEmpty()))
        return QStringLiteral("Rossz tárgyidőszak megadás");
    // Only a date that passed the period check reaches the closed-year probe.
    return closedYearRefusal(thazId, eloirdat);
}

void buildMonth(int thazId, int fkvTip, const QDate& eloirdat, const QDate& fizhat)
{
    const QString tho = thoOf(eloirdat);
    // The build runs in snapshot mode. The period covers the whole month of eloirdat, and the
    // document number is "E-" followed by that month.
    Transaction t(TxMode::Snapshot);
    Session::conn().callProc(QStringLiteral("ALBT_ELOIRAS_KONYV_INS"),
                             {{"THAZID", thazId},
                              {"SZAMLASZAM", documentNumber(tho)},
                              {"ELOIRDAT", eloirdat},
                              {"FIZHAT", fizhat},
                              {"FKVTIP", fkvTip},
                              {"THO", tho},
                              {"TOL", firstDayOf(tho)},
                              {"IG", lastDayOf(tho)}});
    t.commit();
}

QString addPersonGuard(const Month& m)
{
    if (m.isNull())
        return kNoMonth;
    // Posted is tested before closed year here, while the removal guard tests closed year first,
    // so the message differs when both hold.
    if (m.konyvelt)
        return QStringLiteral("Könyvelve van a tárgyhavi előírás, nem módosítható!");
    if (yearClosed(m.thazId, m.eloirdat.year()))
        return QStringLiteral("Ez az év már le van zárva, nem módosítható az előírás");
    return {};
}

void addPerson(const Month& m, int fkvTip, int albId, int lakoId)
{
    Transaction t;
    Session::conn().callProc(QStringLiteral("ALBT_ELOIRASONE_KONYV_INS"),
                             {{"THAZID", m.thazId},
                              {"SZAMLASZAM", m.szamlaszam},
                              {"ELOIRDAT", m.eloirdat},
                              {"FIZHAT", m.fizhat},
                              {"FKVTIP", fkvTip},
                              {"THO", m.tho},
                              {"ALBID", albId},
                              {"LAKOID", lakoId},
                              {"TOL", firstDayOf(m.tho)},
                              {"IG", lastDayOf(m.tho)}});
    t.commit();
}

QString removePersonGuard(const Month& m)
{
    if (m.isNull())
        return kNoMonth;
    if (yearClosed(m.thazId, m.eloirdat.year()))
        return kClosedNoDelete;
    if (m.konyvelt)
        return kPostedNoDelete;
    return {};
}

void removePerson(const Month& m, int albId, int lakoId)
{
    Transaction t;
    Session::conn().callProc(QStringLiteral("ALB_ELOIRASONE_KONYV_DEL"),
                             {{"THAZID", m.thazId},
                              {"THO", m.tho},
                              {"SZAMLASZAM", m.szamlaszam},
                              {"ALBID", albId},
                              {"LAKOID", lakoId}});
    t.commit();
}

QString deleteMonthGuard(const Month& m)
{
    // Deleting a whole month is refused for the same reasons as removing one person from it.
    return removePersonGuard(m);
}

void deleteMonth(const Month& m)
{
    Transaction t;
    Session::conn().callProc(QStringLiteral("ALB_ELOIRAS_KONYV_DEL"),
                             {{"THAZID", m.thazId}, {"THO", m.tho}, {"SZAMLASZAM", m.szamlaszam}});
    t.commit();
}

QString yearlyGuard(const Month& selected)
{
    if (selected.isNull())
        return kNoMonth;
    const int y = selected.eloirdat.year();
    // The closed-year test uses the year of the posting date, while the query below matches by THO
    // prefix, e.g. "2024%".
    if (yearClosed(selected.thazId, y))
        return kClosedNoDelete;
    const RowSet rs = Session::conn().select(
        QStringLiteral("SELECT Konyvelt FROM Alb_Eloir_Tho WHERE Konyvelt <> 0 and Tho LIKE ? "
                       "and Thazid = ?"),
        {QString::number(y) + QLatin1Char('%'), selected.thazId});
    // A single posted month anywhere in the year refuses, whichever month was selected.
    return rs.isEmpty() ? QString() : kPostedInYear;
}

QStringList monthsOfYear(int thazId, int year)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("SELECT Tho FROM Alb_Eloir_Tho WHERE Tho LIKE ? and Thazid = ? "
                       "ORDER BY Tho"),
        {QString::number(year) + QLatin1Char('%'), thazId});
    QStringList out;
    // Column 0 is Tho, the only column selected.
    for (const QVariantList& r : rs.rows)
        out << r.at(0).toString();
    return out;
}

QString yearlyRangeGuard(int thazId, const QString& fromTho)
{
    // Every month the deletion reaches, also those of a later year than the selected one.
    const RowSet rs = Session::conn().select(QString::fromLatin1(kMonthColumns) +
                                                 QStringLiteral("where THAZID = ? and THO >= ?"),
                                             {thazId, fromTho});
    // Returns at the first offending month. For each month, closed year is tested before posted.
    for (int i = 0; i < rs.size(); ++i) {
        const Month m = monthOf(rs, i);
        if (yearClosed(thazId, m.eloirdat.year()))
            return kClosedNoDelete;
        if (m.konyvelt)
            return kPostedInYear;
    }
    return {};
}

QStringList deleteFrom(int thazId, const QString& fromTho)
{
    // Newest month first, descending by THO.
    const RowSet rs = Session::conn().select(
        QString::fromLatin1(kMonthColumns) +
            QStringLiteral("where THO >= ? and THAZID = ? order by THO desc"),
        {fromTho, thazId});
    QStringList errors;
    for (int i = 0; i < rs.size(); ++i) {
        // Each month is deleted in its own transaction. A failure is logged and its text
        // collected, and the older months are still attempted.
        try {
            deleteMonth(monthOf(rs, i));
        } catch (const DbError& e) {
            logDbError(e, nullptr, "deleteFrom");
            errors << e.userText();
        }
    }
    return errors;
}

QString postGuard(const Month& m)
{
    if (m.isNull())
        return kNoMonth;
    if (yearClosed(m.thazId, m.eloirdat.year()))
        return QStringLiteral("Ez az év már le van zárva, nem könyvelhető");
    return {};
}

void post(const Month& m, int fkvTip)
{
    // The posted flag picks the direction: a posted month is un-posted through ELOIRFKV_DEL and an
    // unposted one is posted through ELOIRFKV_UPD. The same call therefore toggles the state.
    if (m.konyvelt)
        PostingCheck::run(
            QStringLiteral("ELOIRFKV_DEL"),
            {{"FKVBIZ", m.fkvbiz}, {"ID", m.id}, {"THAZID", m.thazId}, {"FKVTIP", fkvTip}}, fkvTip);
    else
        PostingCheck::runShares(
            QStringLiteral("ELOIRFKV_UPD"),
            {{"ID", m.id}, {"THAZID", m.thazId}, {"FKVTIP", fkvTip}, {"FKVBIZ", m.fkvbiz}}, fkvTip);
}

void openMonths(Dataset& ds, int thazId)
{
    // The dataset is closed before its SQL and bound values change, and reopened afterwards.
    // openOwners and openCharges follow the same order.
    ds.close();
    ds.setSql(QStringLiteral("Select * FROM ALB_ELOIR_THO where thazId = ? Order By THO"),
              {thazId});
    ds.open();
}

void openOwners(Dataset& ds, const QVariant& thazId)
{
    ds.close();
    ds.setSql(QStringLiteral(" Select * from LK_CIM WHERE THAZID = ? "
                             "Order by nev COLLATE PXW_HUNDC"),
              {thazId});
    ds.open();
}

void openCharges(Dataset& ds, const QVariant& thazId, const QVariant& albId, const QVariant& lakoId,
                 const QVariant& tho)
{
    ds.close();
    ds.setSql(QStringLiteral(" Select * from AlbElf WHERE THAZID = ? AND ALB_ID = ? "
                             "AND LAKOID = ? AND THO = ? Order by jogcimnev"),
              {thazId, albId, lakoId, tho});
    ds.open();
}

} // namespace EloirKonyv
