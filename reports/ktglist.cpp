/*
 * Holds the income and expense lists' arithmetic and SQL, kept apart from any window.
 * KtgBalance::load reads one day view, and compute folds its rows per account into a period
 * opening and closing. KtgListQuery builds a grouped select whose placeholder order must match
 * params(). KtgTotals follows a printout: reset() starts a run, addOpenings() counts once, and
 * addFooter() is called for each main group.
 */
#include "reports/ktglist.h"

#include "core/session.h"

#include <QHash>
#include <cmath>
#include <map>

qint64 wholeForints(double v)
{
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(v);
}

namespace {

qint64 amount(const QVariant& v)
{
    // A null amount counts as 0 forints.
    return v.isNull() ? 0 : wholeForints(v.toDouble());
}

} // namespace

KtgBalance KtgBalance::compute(const QVector<Day>& days, const QDate& from, const QDate& to)
{
    // The rows of each account in date order (same day: in the order they were written).
    std::map<int, QVector<Day>> accounts;
    for (const Day& d : days)
        accounts[d.bankId].push_back(d);
    KtgBalance b;
    for (auto& [id, rows] : accounts) {
        // The row ID breaks ties between rows on the same day, so the order within a day is
        // stable.
        std::sort(rows.begin(), rows.end(), [](const Day& x, const Day& y) {
            return x.day != y.day ? x.day < y.day : x.id < y.id;
        });
        int first = -1;
        int last = -1;
        int before = -1; // the latest day before the period
        // Because the rows are sorted, before ends on the latest row earlier than from, while
        // first and last bound the rows inside [from, to], both ends included.
        for (int i = 0; i < rows.size(); ++i) {
            const QDate d = rows[i].day;
            if (d < from)
                before = i;
            else if (d <= to) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        // Example: the rows fall on Jan 5 and Jan 20 and the period starts Feb 1, so before = 1
        // and the Jan 20 closing is added to both the opening and the closing. An account with
        // only later rows adds nothing.
        if (first < 0) {
            if (before >= 0) {
                const qint64 z = amount(rows[before].zaro);
                b.nyito += z;
                b.zaro += z;
            }
            continue;
        }
        QVariant open = rows[first].nyito;
        // The previous row's closing is used only within the same business year; a null opening on
        // a year's first row counts 0.
        if (open.isNull() && first > 0 && rows[first - 1].ev == rows[first].ev)
            open = rows[first - 1].zaro;
        QVariant close = rows[last].zaro;
        // The same rule forward: a null closing takes the next row's opening only within the same
        // business year.
        if (close.isNull() && last + 1 < rows.size() && rows[last + 1].ev == rows[last].ev)
            close = rows[last + 1].nyito;
        // Each account is rounded to whole forints before it is summed.
        b.nyito += amount(open);
        b.zaro += amount(close);
    }
    return b;
}

KtgBalance KtgBalance::load(const QString& view, int thazId, const QDate& from, const QDate& to)
{
    // Only the two day views: the name goes into the statement text.
    const QString v = view.compare(QLatin1String("BANKSUM"), Qt::CaseInsensitive) == 0
                          ? QStringLiteral("BANKSUM")
                          : QStringLiteral("PENZTARSUM");
    const RowSet rs = Session::conn().select(
        QStringLiteral("select ID, BANKID, BANKNAP, NYITO, ZARO, EV from %1 where THAZID = ? "
                       "and BANKNAP is not null")
            .arg(v),
        {thazId});
    QVector<Day> days;
    days.reserve(rs.size());
    for (int r = 0; r < rs.size(); ++r) {
        Day d;
        d.id = rs.value(r, QStringLiteral("ID")).toInt();
        d.bankId = rs.value(r, QStringLiteral("BANKID")).toInt();
        d.day = rs.value(r, QStringLiteral("BANKNAP")).toDate();
        d.nyito = rs.value(r, QStringLiteral("NYITO"));
        d.zaro = rs.value(r, QStringLiteral("ZARO"));
        d.ev = rs.value(r, QStringLiteral("EV")).toInt();
        days.push_back(d);
    }
    return compute(days, from, to);
}

KtgMode ktgModeOf(const QString& listaMod)
{
    static const QHash<QString, KtgMode> modes = {{QStringLiteral("TET"), KtgMode::TET},
                                                  {QStringLiteral("JC"), KtgMode::JC},
                                                  {QStringLiteral("KTG"), KtgMode::KTG},
                                                  {QStringLiteral("KCS"), KtgMode::KCS},
                                                  {QStringLiteral("FCS"), KtgMode::FCS}};
    // The key is trimmed and uppercased, so " ktg " maps to KTG, and an unknown key falls back to
    // JC.
    return modes.value(listaMod.trimmed().toUpper(), KtgMode::JC);
}

QString KtgListQuery::sql() const
{
    // A set cost centre changes four things: the kwkh view, the extra leading columns, an extra
    // filter and one more bound value.
    const bool kh = ktghId.isValid() && !ktghId.isNull();
    QString select;
    QString group;
    QString order;
    switch (mode) {
    case KtgMode::TET:
        select = QStringLiteral(
            "K.focsop,k.csop,K.ktgn,K.jogcim,k.jognev,k.ktgfcs,k.ktgcs,k.ktg,k.jogcimid,"
            "k.ktgfcs ktgfcs1,k.ktgcs ktgcs1,k.ktg ktg1,k.jogcimid jogcimid1,"
            "k.nj,k.naplo,k.bizdatum,k.bizsz,k.mgj,Sum(K.Eft) eft");
        group = QStringLiteral("K.focsop,k.csop,K.ktgn,K.jogcim,k.jognev,k.ktgfcs,k.ktgcs,k.ktg,"
                               "k.nj,k.jogcimid, nj,naplo,bizdatum,bizsz,mgj");
        order = QStringLiteral("k.ktgfcs,k.ktgcs,k.ktg,k.jognev,bizdatum,naplo,bizsz");
        break;
    case KtgMode::JC:
        select = QStringLiteral("K.focsop,k.csop,K.ktgn,K.jogcim, K.jognev, "
                                "k.Ktgfcs,k.ktgcs,k.ktg,k.jogcimid,Sum(K.Eft) eft");
        group = QStringLiteral(
            "k.focsop,k.csop,k.ktgn,k.jogcim, k.jognev, k.ktgfcs,k.ktgcs,k.ktg,k.jogcimid");
        order = QStringLiteral("k.ktgfcs,k.ktgcs,k.ktg,k.jognev");
        break;
    case KtgMode::KTG:
        // KTG, KCS and FCS fill the columns they do not group by with focsop aliases (jogcim,
        // jognev, ktgn, csop), so every mode returns the same column names.
        select = QStringLiteral("K.focsop,k.csop,K.ktgn,k.Ktgfcs,k.ktgcs,k.focsop jogcim,"
                                "k.focsop jognev, k.ktg,Sum(K.Eft) eft");
        group = QStringLiteral("k.focsop,k.csop,k.ktgn,k.ktgfcs,k.ktgcs,k.ktg");
        order = kh ? QStringLiteral("k.ktgfcs,k.ktgcs,k.ktg")
                   : QStringLiteral("k.ktgfcs,k.ktgcs,k.ktgn");
        break;
    case KtgMode::KCS:
        select = QStringLiteral("K.focsop,k.csop,k.Ktgfcs,k.ktgcs,Sum(K.Eft) eft, "
                                "k.focsop ktgn,  k.focsop jogcim,k.focsop jognev");
        group = QStringLiteral("k.focsop,k.csop,k.ktgfcs,k.ktgcs");
        order = QStringLiteral("k.ktgfcs,k.ktgcs");
        break;
    case KtgMode::FCS:
        select = QStringLiteral("K.focsop,k.Ktgfcs,Sum(K.Eft) eft, k.focsop csop, "
                                "k.focsop ktgn, k.focsop jogcim, k.focsop jognev");
        group = QStringLiteral("k.focsop,k.ktgfcs");
        order = QStringLiteral("k.ktgfcs");
        break;
    }
    // Prefixing makes the cost centre the outermost group and the first sort key.
    if (kh) {
        select = QStringLiteral("K.Ktgh,k.ktghnev,") + select;
        group = QStringLiteral("K.Ktgh,k.ktghnev,") + group;
        order = QStringLiteral("K.Ktgh,") + order;
    }
    QString kindMarks;
    const bool oneTitle = mode == KtgMode::TET && jogcimId.isValid() && !jogcimId.isNull();
    // When TET lists one legal title, the kind filter always holds four placeholders, and params()
    // binds 0..3 to them whatever kinds holds.
    const int n = oneTitle ? 4 : int(kinds.size());
    for (int i = 0; i < n; ++i)
        kindMarks += i ? QStringLiteral(",?") : QStringLiteral("?");
    QString where = QStringLiteral(" WHERE k.bizev = ? and Thazid = ? and k.ktgfcs in (")
                    + kindMarks + QLatin1Char(')');
    if (oneTitle)
        where += QStringLiteral(" and Jogcimid = ?");
    if (kh)
        where += QStringLiteral(" and k.ktgh = ?");
    where += QStringLiteral(" And Bizdatum <= ? And Bizdatum >= ?");
    return QStringLiteral("Select ") + select + QStringLiteral(" from ")
           + (kh ? QStringLiteral("kwkh k") : QStringLiteral("kw k")) + where
           + QStringLiteral("\rGroup by ") + group + QStringLiteral("\rorder by ") + order;
}

QVariantList KtgListQuery::params() const
{
    // Values go in placeholder order: year, thazId, the kinds (or 0,1,2,3 and the title), the cost
    // centre, to, from. Example: TET with title 7 and no cost centre binds year, thazId, 0, 1, 2,
    // 3, 7, to, from.
    QVariantList p{year, thazId};
    const bool oneTitle = mode == KtgMode::TET && jogcimId.isValid() && !jogcimId.isNull();
    if (oneTitle)
        p << 0 << 1 << 2 << 3 << jogcimId;
    else
        for (int k : kinds)
            p << k;
    if (ktghId.isValid() && !ktghId.isNull())
        p << ktghId;
    p << to << from;
    return p;
}

void KtgTotals::reset()
{
    *this = KtgTotals();
    NyitoHozzaadando = true;
}

void KtgTotals::addOpenings(qint64 pztNyito, qint64 bankNyito)
{
    // Later calls do nothing until reset(), so the openings enter the income side only once per
    // run.
    if (!NyitoHozzaadando)
        return;
    // Example: cash 1000 and bank 5000 with nothing spent give income 6000 and a balance of 6000.
    BevetelOssz += pztNyito + bankNyito;
    EgyenlegOssz = BevetelOssz - KiadasOssz;
    NyitoHozzaadando = false;
}

void KtgTotals::addFooter(const double sums[4])
{
    // Each sum is rounded before it is added, so the totals equal the sum of the printed footers:
    // 10.5 and 10.5 give 11 + 11 = 22, not 21.
    BevetelOssz += wholeForints(sums[0]);
    KiadasOssz += wholeForints(sums[1]);
    TajekOssz += wholeForints(sums[2]);
    NemBesorOssz += wholeForints(sums[3]);
    // Only income minus expense makes up the balance; the information and unclassified columns are
    // left out.
    EgyenlegOssz = BevetelOssz - KiadasOssz;
}

qint64 KtgTotals::column(int kind) const
{
    switch (kind) {
    case 0:
        return BevetelOssz;
    case 1:
        return KiadasOssz;
    case 2:
        return TajekOssz;
    default:
        // Any kind other than 0, 1 or 2, including a negative one, reads the unclassified column.
        return NemBesorOssz;
    }
}
