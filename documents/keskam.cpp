/*
 * Computes late-payment interest for each unit and resident of a condominium and charges it by
 * periods. events() unions charges, payments and rate-change days into one list sorted per owner
 * by date, walk() turns it into interest lines by carrying each owner's running debits and
 * credits, and compute() replaces the uncharged KESKAM lines with them in one transaction. The
 * cutoff, which is the end of the last charged period or the day before management start,
 * separates kept lines from recomputed ones. Keskamt::charge brings the computation up to a
 * period's end, splits the interval crossing it, stamps the period on the KESKAM lines and writes
 * per-owner sums to KESKANAL.
 */
#include "documents/keskam.h"

#include "core/emptydate.h"
#include "core/session.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace
{

// The empty date of the program: a condominium without a start of management counts from
// the day before it.

// A charge is a ledger line of a unit and resident with a title of type 1, 2 or 3, or an
// opening balance with a debit; an interest charge itself never is. Its date is its payment
// deadline, the meter reading's recording date or the document date.
const char* const kChargeFrom =
    "from Karton k LEFT join jogcim j on k.jogcimid=j.id "
    "Left join alb_eloir_forg l on l.kartonid = k.id "
    "Left Join alb_orak_allas o on o.kartonid = k.id "
    "left join alb_orak on o.alborak_id=alb_orak.id "
    "WHERE k.THAZID = ? and (k.jogcimtip in (1,2,3) or (k.nj = 'N' and COALESCE(k.Tft,0)>0)) "
    "and (COALESCE(k.szlaszam, '') <> 'KESKAM') and k.albid>0 and k.lakoid>0 ";
// The same expression selects the rate, filters by the cutoff and becomes the event date in the
// charge queries, so the three agree only while they share this constant.
const char* const kChargeDate = "Cast(Coalesce(l.fizhat, o.rogzit_date, k.bizdatum) as date)";

// Every union part returns the same twelve columns in this order: condominium, unit, resident,
// date, debit, credit, rate, document number, remark, ledger id, a constant 1 and the same-day
// order; events() reads them by position. The placeholders here take today, the condominium and
// the cutoff, in that order.
QString chargesAfter()
{
    const QString d = QString::fromLatin1(kChargeDate);
    // The rate is the one whose period contains the charge date, with an open period counting up
    // to today; the remark joins year, month, title and any meter serial and falls back to the
    // ledger remark when any joined part is null; opening balances get order 1 and sort before the
    // same day's other events, which get 2.
    return QStringLiteral(
               "Select Cast(k.Thazid as integer) thazid, Cast(k.albid as integer) albid, "
               "Cast(k.Lakoid as integer) lakoid, ") +
           d +
           QStringLiteral(" Tdatum, cast(k.tft as float) tft, cast(0 as float) kft, "
                          "(select cast(s.ertek as float) from kamatlab s where s.datum <= ") +
           d + QStringLiteral(" and Coalesce(s.ig, cast(? as date)) >= ") + d +
           QStringLiteral(
               ") kamatlab, Cast(substring(k.bizsz from 1 for 20) as varchar(20)) bizsz, "
               "cast(substring(COALESCE(k.ev||'/'||k.ho||' - havi '||j.nev|| "
               "Coalesce(' ('|| alb_orak.gysz||' sz.mérőóra'||')',''),k.mgj) from 1 for 100) "
               "as varchar(100)) mgj, Cast(k.id as integer) krtid, cast(1 as smallint) Kneed, "
               "Case when (k.NJ = 'N') then 1 else 2 end as nyitoorder ") +
           QString::fromLatin1(kChargeFrom) + QStringLiteral(" and ") + d + QStringLiteral(" > ? ");
}

QString chargesUpTo()
{
    // Folds every charge up to the cutoff into one line per owner dated the day before the cutoff,
    // with no rate and ledger id 0; walk() never writes that line out but starts the owner's
    // balance from it. The placeholders take cutoff, condominium and cutoff.
    return QStringLiteral(
               "Select Cast(k.Thazid as integer), Cast(k.albid as integer), "
               "Cast(k.Lakoid as integer), cast(? as date) -1, cast(sum(k.tft) as float), "
               "cast(0 as float), Cast(0 as float), Cast(0 as varchar(20)), "
               "cast(0 as varchar(100)), Cast(0 as integer), cast(1 as smallint), "
               "Cast(1 as integer) ") +
           QString::fromLatin1(kChargeFrom) + QStringLiteral(" and ") +
           QString::fromLatin1(kChargeDate) +
           QStringLiteral(" <= ? Group by k.Thazid, k.albid, k.Lakoid ");
}

// Money going back to an owner through a bank or cash item that is not a charge (a debit
// there) takes back the payment it returns, so the balance follows her current account.
const char* const kRefund = "(k.nj in ('B', 'P') and Coalesce(k.tft,0)>0 "
                            "and Coalesce(k.jogcimtip,0) not in (1,2,3))";

// Every line of a unit and resident with a credit is a payment and every refund a negative
// one, dated by its document date, with the rate in force on that date.
QString paymentWhere()
{
    return QStringLiteral("(Coalesce(k.Kft,0)>0 or ") + QString::fromLatin1(kRefund) +
           QStringLiteral(") and k.albid>0 and k.lakoid>0 ");
}

QString payment()
{
    // Example: a credit of 8000 gives 8000, while a refund line with a debit of 5000 and no credit
    // gives -5000 and lowers the paid total.
    return QStringLiteral("Coalesce(k.kft,0) - case when ") + QString::fromLatin1(kRefund) +
           QStringLiteral(" then k.tft else 0 end");
}

QString paymentsAfter()
{
    // Each payment after the cutoff carries the rate in force on its document date through a left
    // join, so a date with no rate period gives null, which walk() treats as 0. The placeholders
    // take the condominium and the cutoff.
    return QStringLiteral("Select Cast(k.Thazid as integer), Cast(k.albid as integer), "
                          "Cast(k.Lakoid as integer), Cast(k.bizdatum as date), cast(0 as float), "
                          "cast(") +
           payment() +
           QStringLiteral(
               " as float), Cast(s.ertek as float), "
               "Cast(substring(k.bizsz from 1 for 20) as varchar(20)), "
               "Cast(k.mgj as Varchar(100)), Cast(k.id as integer), cast(1 as smallint), "
               "Case when (k.NJ = 'N') then 1 else 2 end as nyitoorder "
               "from karton k Left join kamatlab s on s.datum <= k.bizdatum and "
               "(s.ig >= k.bizdatum or s.ig is null) WHERE k.THAZID = ? and ") +
           paymentWhere() + QStringLiteral("and Cast(k.bizdatum as date) > ? ");
}

QString paymentsUpTo()
{
    // Like the summed charge line, this gives one summed payment line per owner dated the day
    // before the cutoff, but it compares the cutoff with the document date. The placeholders take
    // cutoff, condominium and cutoff.
    return QStringLiteral("Select Cast(k.Thazid as integer), Cast(k.albid as integer), "
                          "Cast(k.Lakoid as integer), cast(? as date) -1, Cast(0 as float), "
                          "cast(sum(") +
           payment() +
           QStringLiteral(") as float), Cast(0 as float), Cast(0 as varchar(20)), "
                          "Cast(0 as Varchar(100)), Cast(0 as integer), cast(1 as smallint), 1 "
                          "from karton k WHERE k.THAZID = ? and ") +
           paymentWhere() +
           QStringLiteral("and k.BIZDATUM <= ? Group by k.Thazid, k.albid, k.Lakoid ");
}

// For every unit and resident with a ledger line, the rate events after the cut-off (and not
// before the owner's first line): the end of every closed rate period, carrying its rate; the
// start of the open period, on that rate's own start date, closing the days before it at the
// rate then in force; and `today`, closing the days before it at the rate then in force (a
// charge may compute up to a past period's end, before a later rate started).
QString rateChanges()
{
    // The placeholders take the condominium, then today five times, then the today row's remark,
    // then the cutoff. These rows have no debit or credit, ledger id 0 and same-day order 2, so
    // within a day they sort after opening balances and before order-2 lines with a positive
    // ledger id. Because walk() charges each interval at the rate its closing event carries, these
    // rows keep intervals from spanning a rate change.
    return QStringLiteral(
        "Select Cast(k.thazid as integer), Cast(k.albid as integer), "
        "Cast(k.lakoid as integer), b.nap, cast(0 as float), cast(0 as float), b.ertek, "
        "Cast('késedelmi kamat' as varchar(20)), b.mgj, "
        "Cast(0 as integer), cast(1 as smallint), cast(2 as smallint) nyitoorder "
        "from (select thazid, albid, lakoid, min(bizdatum) elso from karton "
        "where thazid = ? and albid > 0 and lakoid > 0 group by thazid, albid, lakoid) k, "
        "(select cast(s.ig as date) nap, cast(s.ertek as float) ertek, "
        "cast('kamatláb változás' as varchar(100)) mgj from kamatlab s where s.ig is not null "
        "union all select cast(s.datum as date), (select first 1 cast(p.ertek as float) "
        "from kamatlab p where p.datum < s.datum and coalesce(p.ig, s.datum) >= s.datum - 1 "
        "order by p.datum desc), cast('kamatláb változás' as varchar(100)) "
        "from kamatlab s where s.ig is null and s.datum <= cast(? as date) "
        "union all select cast(? as date), (select first 1 cast(p.ertek as float) "
        "from kamatlab p where p.datum <= cast(? as date) - 1 and "
        "coalesce(p.ig, cast(? as date)) >= cast(? as date) - 1 order by p.datum desc), "
        "cast(? as varchar(100)) from rdb$database) b "
        "WHERE b.nap >= k.elso and b.nap > ? ");
}

// The year of the event that ends an interval gives the length of a day's interest.
int daysOfYear(const QDate& d)
{
    // Example: an interval that ends in a leap year is divided by 366, even when most of its days
    // fall in the year before.
    return QDate::isLeapYear(d.year()) ? 366 : 365;
}

} // namespace

// --- the walk ---

double Keskam::interest(double balance, int days, int yearDays, float rate)
{
    // Rounds to whole units half up by adding 0.5 before truncating, and a negative balance, which
    // is an overpayment, gives 0. Example: balance 100000, 30 days, a 365-day year and rate 10
    // give 100000 × 30/365 × 10 × 0.01 = 821.92; adding 0.5 gives 822.42, which truncates to 822.
    const double i =
        std::trunc(balance * (double(days) / double(yearDays)) * double(rate) * 0.01 + 0.5);
    return std::max(0.0, i);
}

// Expects events sorted by unit, resident, date, same-day order and ledger id, as events() returns
// them. For each owner, ct and cp hold the debits and credits of all earlier events and g holds
// the previous event's date. Every event after the cutoff becomes a line charging interest on ct -
// cp for the days since the later of g and the cutoff, at the rate the event itself carries.
QVector<Keskam::Line> Keskam::walk(const QVector<Event>& events, const QDate& cutoff)
{
    QVector<Line> out;
    double ct = 0;
    double cp = 0;
    QDate g;
    int alb = 0;
    int lako = 0;
    bool first = true;
    for (const Event& e : events) {
        // A new unit or resident restarts the totals, and g takes the first event's date so that
        // event's own interval has zero days.
        if (first || e.albId != alb || e.lakoId != lako) {
            first = false;
            alb = e.albId;
            lako = e.lakoId;
            ct = 0;
            cp = 0;
            g = e.datum;
        }
        // Events up to the cutoff, such as the summed lines dated the day before it, only feed the
        // totals.
        if (e.datum > cutoff) {
            // Charged days are never counted twice: if the previous event lies before the cutoff,
            // the interval starts at the cutoff. Example: previous event 5 days before the cutoff
            // and this one 12 days after it give n = 12, not 17.
            const QDate from = cutoff > g ? cutoff : g;
            const int n = int(from.daysTo(e.datum));
            // A null rate, such as that of a payment outside every rate period, yields 0 interest.
            const float r = e.kamatlab.isNull() ? 0.0f : e.kamatlab.toFloat();
            const int y = daysOfYear(e.datum);
            Line l;
            l.thazId = e.thazId;
            l.albId = e.albId;
            l.lakoId = e.lakoId;
            l.datum = e.datum;
            l.tft = e.tft;
            l.kft = e.kft;
            l.kamat = r;
            l.kamatNap = n;
            l.halmTft = ct;
            l.halmKft = cp;
            // Example at rate 10 in a 365-day year: a charge of 10000 gets 0 days, and a payment
            // 20 days later gets n = 20 on a balance of 10000, which is 54.79 and rounds to 55;
            // only then is the payment added to cp.
            l.kamatFt = interest(ct - cp, n, y, r);
            l.krtId = e.krtId;
            l.bizsz = e.bizsz;
            l.mgj = e.mgj;
            // NJ holds the same-day order as a single digit of text, so queries sorting by NJ keep
            // the walk's order.
            l.nj = QString::number(e.nyitoOrder);
            out << l;
        }
        ct += e.tft;
        cp += e.kft;
        g = e.datum;
    }
    return out;
}

// --- the database ---

bool Keskam::hasRate(const QDate& cutoff, const QDate& today)
{
    // True when some rate period starts by today and ends after the cutoff, with an open period
    // counting as ending today; a rate that covers only days before the cutoff does not count.
    return Session::conn()
               .scalar(QStringLiteral("select count(*) from KAMATLAB where DATUM <= ? "
                                      "and Coalesce(IG, cast(? as date)) > ?"),
                       {today, today, cutoff})
               .toInt() > 0;
}

QString Keskam::noRateMessage()
{
    return QStringLiteral("Nincs a számítás időszakára érvényes késedelmi kamatláb, így "
                          "minden kamat 0 Ft lenne.\nKérem, adja meg a kamatlábat a "
                          "Kódtárak/Késedelmi Kamatlábak táblában!");
}

bool Keskam::hasCharges(int thazId)
{
    // Any KESKANAL row of the condominium counts, whatever its period.
    return Session::conn()
               .scalar(QStringLiteral("select count(*) as szam from keskanal where thazid = ?"),
                       {thazId})
               .toInt() > 0;
}

QDate Keskam::cutoff(int thazId)
{
    Session& s = Session::conn();
    if (hasCharges(thazId)) {
        const QDate a =
            s.scalar(QStringLiteral("Select MAX(KLEVIG) as datum FROM Keskanal Where Thazid = ?"),
                     {thazId})
                .toDate();
        // A charged condominium whose KLEVIG values are all null falls through to the management
        // start, like an uncharged one.
        if (a.isValid())
            return a;
    }
    const QDate start = ThazManagement::of(thazId).start;
    return (start.isValid() ? start : emptyDate()).addDays(-1);
}

QVector<Keskam::Event> Keskam::events(int thazId, const QDate& cutoff, bool charged,
                                      const QDate& today)
{
    // Parts and bind values are appended in step, and each part's values must follow its own
    // placeholders in order; the summed parts appear only when the condominium has charged
    // periods.
    QStringList parts{chargesAfter()};
    QVariantList binds{today, thazId, cutoff};
    if (charged) {
        parts << chargesUpTo();
        binds << cutoff << thazId << cutoff;
    }
    parts << paymentsAfter();
    binds << thazId << cutoff;
    if (charged) {
        parts << paymentsUpTo();
        binds << cutoff << thazId << cutoff;
    }
    parts << rateChanges();
    binds << thazId << today << today << today << today << today << Keskam::computedToText()
          << cutoff;
    // Sorting by positions 1, 2, 3, 4, 12 and 10 gives condominium, unit, resident, date, same-day
    // order and ledger id, the order walk() needs; a plain union also drops rows that match in
    // every column.
    const QString sql =
        parts.join(QStringLiteral("\nunion\n")) + QStringLiteral("\norder by 1,2,3,4,12,10");
    const RowSet rs = Session::conn().select(sql, binds);
    QVector<Event> out;
    out.reserve(rs.size());
    // Column 11, the constant 1, is not read.
    for (const QVariantList& r : rs.rows) {
        Event e;
        e.thazId = r.value(0).toInt();
        e.albId = r.value(1).toInt();
        e.lakoId = r.value(2).toInt();
        e.datum = r.value(3).toDate();
        e.tft = r.value(4).toDouble();
        e.kft = r.value(5).toDouble();
        e.kamatlab = r.value(6);
        e.bizsz = r.value(7).toString();
        e.mgj = r.value(8).toString();
        e.krtId = r.value(9).toInt();
        e.nyitoOrder = r.value(11).toInt();
        out << e;
    }
    return out;
}

int Keskam::compute(int thazId, const QDate& today, const std::function<void(int, int)>& progress)
{
    Session& s = Session::conn();
    // The delete and all inserts run in one snapshot transaction and are committed together.
    Transaction t(s, TxMode::Snapshot);
    const bool charged = hasCharges(thazId);
    const QDate a = cutoff(thazId);
    // The lines up to the end of the last charged period stay as they were charged.
    if (charged)
        s.exec(QStringLiteral("Delete From Keskam Where ThazId = ? and Datum > ?"), {thazId, a});
    else
        s.exec(QStringLiteral("delete from keskam where thazid = ?"), {thazId});
    // The walk uses the same cutoff as the delete, so it writes lines only for the dates the
    // delete cleared.
    const QVector<Line> lines = walk(events(thazId, a, charged, today), a);
    const QString insert = QStringLiteral(
        "insert into KESKAM (THAZID, ALBID, LAKOID, DATUM, TFT, KFT, KAMAT, KAMATNAP, KAMATFT, "
        "HALMTFT, HALMKFT, KRTID, BIZSZ, MGJ, NJ) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)");
    int done = 0;
    for (const Line& l : lines) {
        s.exec(insert,
               {l.thazId, l.albId, l.lakoId, l.datum, l.tft, l.kft, double(l.kamat), l.kamatNap,
                l.kamatFt, l.halmTft, l.halmKft, l.krtId, l.bizsz, l.mgj, l.nj});
        ++done;
        // progress receives the lines written so far and the total after each insert, and it may
        // be empty.
        if (progress)
            progress(done, int(lines.size()));
    }
    t.commit();
    return done;
}

QString Keskam::computedToText()
{
    // This text marks the today row made by rateChanges(); computedTo() finds the row by this text
    // and ledger id 0, so the two must stay equal.
    return QStringLiteral("kamat a számítás napjáig");
}

QDate Keskam::computedTo(int thazId)
{
    // The latest such row gives the day the last computation reached; a null date means there is
    // none.
    return Session::conn()
        .scalar(QStringLiteral("select max(DATUM) from KESKAM where THAZID = ? and KRTID = 0 "
                               "and MGJ = ?"),
                {thazId, Keskam::computedToText()})
        .toDate();
}

QString Keskam::ownersSql()
{
    return QStringLiteral(
        "SELECT ALB_THAZ_ID Thazid, alb_id albid, Lako_id Lakoid, Lako_nev Nev, Varos, "
        "alb_cim cim, Megjelenitendo, aktiv FROM lakokapcs_aktiv where megjelenitendo = 1 "
        "and ALB_THAZ_ID = ?");
}

QString Keskam::linesSql()
{
    // Sorted by date, NJ and ledger id, the order in which walk() produced the lines.
    return QStringLiteral("Select * From KESKAM WHERE THAZID = ? AND ALBID = ? AND LAKOID = ? "
                          "ORDER BY THAZID, ALBID, LAKOID, DATUM, NJ, KRTID");
}

QString Keskam::sumSql()
{
    return QStringLiteral("Select Sum(KAMATFT) Kamat from Keskam WHERE THAZID = ? AND ALBID = ? "
                          "AND LAKOID = ?");
}

// --- charging ---

QDate Keskamt::lastKlevig(int thazId)
{
    // Returns a null date when the condominium has no charged period.
    return Session::conn()
        .scalar(QStringLiteral("Select Max(Klevig) From Keskanal Where Thazid = ?"), {thazId})
        .toDate();
}

QDate Keskamt::proposedStart(int thazId, const QDate& kezelesKezd)
{
    QDate q;
    try {
        q = lastKlevig(thazId);
    } catch (const DbError& e) {
        // A read failure is logged and treated as having no charged period.
        logDbError(e, nullptr, "Keskamt::proposedStart");
        q = QDate();
    }
    // Without a charged period, the proposal is the first day of the year management started, or
    // of the empty date's year: the day before it here, plus the day added below.
    if (!q.isValid()) {
        const QDate start = kezelesKezd.isValid() ? kezelesKezd : emptyDate();
        q = QDate(start.year(), 1, 1).addDays(-1);
    }
    return q.addDays(1);
}

void Keskamt::splitAtPeriodEnd(int thazId, const QDate& end)
{
    Session& s = Session::conn();
    // Each owner's first line after the end; its interval starts KAMATNAP days before it.
    const RowSet rs = s.select(
        QStringLiteral("select ID, ALBID, LAKOID, DATUM, KAMATNAP, KAMAT, HALMTFT, HALMKFT "
                       "from KESKAM where THAZID = ? and DATUM > ? "
                       "order by ALBID, LAKOID, DATUM, NJ, KRTID"),
        {thazId, end});
    int alb = 0;
    int lako = 0;
    bool first = true;
    for (const QVariantList& r : rs.rows) {
        // Rows arrive per owner by date, so only each unit and resident's first row is handled and
        // the rest are skipped.
        if (!first && r.value(1).toInt() == alb && r.value(2).toInt() == lako)
            continue;
        first = false;
        alb = r.value(1).toInt();
        lako = r.value(2).toInt();
        const QDate datum = r.value(3).toDate();
        const int days = r.value(4).toInt();
        // before counts the line's KAMATNAP days that fall up to the end. Example: a line dated 10
        // days after the end with KAMATNAP 30 started 20 days before the end, so before is 20.
        const int before = int(datum.addDays(-days).daysTo(end));
        // Nothing is split when the line has no days or when its interval starts on or after the
        // end.
        if (days <= 0 || before <= 0)
            continue;
        const float rate = r.value(5).toFloat();
        const double halmTft = r.value(6).toDouble();
        const double halmKft = r.value(7).toDouble();
        // The inserted line, dated the end, takes the first before days at the same rate and
        // balance, with ledger id 0 and NJ 2, so the period gets its share of the interest.
        s.exec(QStringLiteral(
                   "insert into KESKAM (THAZID, ALBID, LAKOID, DATUM, TFT, KFT, KAMAT, KAMATNAP, "
                   "KAMATFT, HALMTFT, HALMKFT, KRTID, BIZSZ, MGJ, NJ) values (?, ?, ?, ?, 0, 0, "
                   "?, ?, ?, ?, ?, 0, 'késedelmi kamat', 'kamat az időszak végéig', '2')"),
               {thazId, alb, lako, end, double(rate), before,
                Keskam::interest(halmTft - halmKft, before, daysOfYear(end), rate), halmTft,
                halmKft});
        // The original line keeps the remaining days, 10 in the example, with interest recomputed
        // using its own date's year; the two parts are rounded separately, so their sum can differ
        // from the old amount by one.
        s.exec(QStringLiteral("update KESKAM set KAMATNAP = ?, KAMATFT = ? where ID = ?"),
               {days - before,
                Keskam::interest(halmTft - halmKft, days - before, daysOfYear(datum), rate),
                r.value(0)});
    }
}

Keskamt::Result Keskamt::charge(int thazId, const Charge& c, const QDate& today)
{
    // The checks run in this order and the first one that fails gives the result: title, both
    // dates, overlap with charged periods, start before end, end not after today.
    if (c.jid.isNull() || c.jid.toInt() == 0)
        return Result::NoTitle;
    if (!c.from.isValid() || !c.to.isValid())
        return Result::BadPeriod;
    const QDate q = lastKlevig(thazId);
    // Refused when the last charged end lies after the start or the end does not pass it; a start
    // equal to the last charged end is let through.
    if (q.isValid() && (q > c.from || c.to <= q))
        return Result::AlreadyCharged;
    if (!(c.from < c.to))
        return Result::BadPeriod;
    if (c.to > today)
        return Result::AfterToday;
    Session& s = Session::conn();
    Transaction t(s);
    // The next computation starts after the period: the days up to its end are charged now
    // or never, so a computation that stopped short of the end is brought up to it.
    const QDate computed = Keskam::computedTo(thazId);
    // compute gets the period end as today, so its marker row and its last rate interval end
    // exactly there.
    if (!computed.isValid() || computed < c.to)
        Keskam::compute(thazId, c.to);
    // Splitting first gives the end day the interest up to the end, so the BETWEEN below stamps
    // that interest into this period.
    splitAtPeriodEnd(thazId, c.to);
    // Every KESKAM line dated within the period, both ends included, is stamped with it, and the
    // grouped insert below reads only stamped lines.
    s.exec(QStringLiteral("Update Keskam Set Klevtol = ?, Klevig = ? Where ThazId = ? and "
                          "Datum BETWEEN ? and ?"),
           {c.from, c.to, thazId, c.from, c.to});
    // Writes one KESKANAL row per owner with the summed interest rounded to whole units, dated
    // c.datum with deadline c.fizhat; owners whose sum does not exceed c.minimum get no row.
    s.exec(QStringLiteral(
               "Insert into keskanal (thazid, albid, lakoid, Datum, kamatft, klevtol, klevig, "
               "fizhat, Jid, Fkvtip) Select Thazid, Albid, Lakoid, cast(? as date), "
               "Round(Sum(Kamatft),0), Klevtol, Klevig, cast(? as date), cast(? as integer), "
               "cast(? as smallint) From Keskam Where ThazId = ? and albid > 0 and lakoid > 0 "
               "and KLEVTOL = ? and KLEVIG = ? Group by Thazid, Albid, Lakoid, Klevtol, Klevig "
               "having Sum(Kamatft) > ?"),
           {c.datum, c.fizhat, c.jid.toInt(), c.fkvTipus, thazId, c.from, c.to, c.minimum});
    t.commit();
    return Result::Charged;
}

QString Keskamt::afterTodayMessage(const QDate& end)
{
    return QStringLiteral("Az időszak vége (%1) későbbi a mai napnál. Késedelmi kamat legfeljebb "
                          "a mai napig terhelhető.")
        .arg(end.toString(QStringLiteral("yyyy.MM.dd")));
}

QString Keskamt::refusal(int thazId, const Charge& c, Result r)
{
    const auto text = [](const QDate& d) { return d.toString(QStringLiteral("yyyy.MM.dd")); };
    switch (r) {
    // Shows the first charged period ending on or after the earlier requested date; when none is
    // found, its start prints empty and its end falls back to the last charged day.
    case Result::AlreadyCharged: {
        // The first charged period the asked one reaches into.
        const RowSet rs = Session::conn().select(
            QStringLiteral("select first 1 KLEVTOL, KLEVIG from KESKANAL where THAZID = ? and "
                           "KLEVIG >= ? order by KLEVTOL"),
            {thazId, std::min(c.from, c.to)});
        const QDate last = lastKlevig(thazId);
        const QDate from = rs.isEmpty() ? QDate() : rs.value(0, QStringLiteral("KLEVTOL")).toDate();
        const QDate to = rs.isEmpty() ? last : rs.value(0, QStringLiteral("KLEVIG")).toDate();
        return QStringLiteral("A(z) %1 - %2 időszak késedelmi kamata már terhelve van, újra nem "
                              "terhelhető. Új terhelés csak az utolsó terhelt nap (%3) utáni "
                              "időszakra adható.")
            .arg(text(from), text(to), text(last));
    }
    case Result::BadPeriod:
        // A missing date gets the required-dates text; otherwise the end is not after the start.
        if (!c.from.isValid() || !c.to.isValid())
            return QStringLiteral("Az időszak kezdetének és végének megadása kötelező.");
        return QStringLiteral("Az időszak vége (%1) nem későbbi a kezdeténél (%2): nincs "
                              "terhelhető időszak.")
            .arg(text(c.to), text(c.from));
    case Result::AfterToday:
        return afterTodayMessage(c.to);
    case Result::NoTitle:
        return QStringLiteral("Nem adott meg jogcímet!");
    // Charged has no refusal and gives an empty string.
    case Result::Charged:
        break;
    }
    return {};
}

void Keskamt::deletePeriod(int thazId, const QDate& klevtol, const QDate& klevig)
{
    // Only the KESKANAL rows of the period are removed; the KESKAM lines keep their KLEVTOL and
    // KLEVIG stamps.
    Session& s = Session::conn();
    Transaction t(s);
    s.exec(QStringLiteral("Delete From Keskanal Where ThazId = ? and KLEVTOL = ? and KLEVIG = ?"),
           {thazId, klevtol, klevig});
    t.commit();
}

QString Keskamt::periodsSql()
{
    // One row per charged period, document date and deadline, with the interest of all owners
    // summed.
    return QStringLiteral(
        "Select Thazid, Klevtol, Klevig, Datum, Sum(KamatFt) Kamatft, Fizhat from keskanal "
        "Where thazid = ? And Albid > 0 and lakoid > 0 "
        "Group By Thazid, Klevtol, Klevig, Datum, Fizhat order by Thazid, Klevtol, Klevig");
}

QString Keskamt::detailSql()
{
    // The inner join leaves out owners missing from lakokapcs_aktiv; the placeholders take the
    // condominium, the period start and the period end.
    return QStringLiteral(
        "Select k.thazid, k.albid, k.lakoid, a.lako_nev lako, a.alb_cim cim, Klevtol, Klevig, "
        "Datum, Fizhat, Sum(k.kamatft) kamatft from keskanal k inner join lakokapcs_aktiv a "
        "on k.thazid = a.alb_thaz_id and k.albid = a.alb_id and k.lakoid = a.lako_id "
        "Where K.THAZID = ? and K.KLEVTOL = ? and K.KLEVIG = ? "
        "Group by k.thazid, k.albid, k.lakoid, a.lako_nev, a.alb_cim, Klevtol, Klevig, Datum, "
        "Fizhat order by k.thazid, a.lako_nev, a.alb_cim");
}
