#include "schema/upgrade/postingmend.h"

#include "core/postingcheck.h"
#include "core/session.h"
#include "platform/report/numberformat.h"
#include "schema/upgrade/updlog.h"

#include <QDate>

#include <optional>

namespace Upgrade
{

namespace
{

// A line and the one that replaces it may differ by a fillér, and by the doubles' noise.
constexpr double kFillerAndNoise = 0.01 + 1e-6;

struct Document {
    int fkvbiz = 0;
    QString nj;
    int thazId = 0;
    int fkvTip = 0;
    QDate datum;
    double debit = 0;
    double credit = 0;
};

struct Line {
    int id = 0;
    int account = 0;
    QString side;
    int title = 0;
    double ft = 0;
};

// A document's lines; a line and the one that replaces it stand at the same place.
QList<Line> linesOf(Session& s, int fkvbiz)
{
    QList<Line> out;
    for (const QVariantList& r :
         s.select(QStringLiteral("select ID, FKVID, TKJEL, JOGCIMID, FT from FKVKARTON "
                                 "where FKVBIZ = ? order by FKVID, TKJEL, JOGCIMID, TETEL, "
                                 "BIZSZAM, BIZSZ, DATUM, FT"),
                  {fkvbiz})
             .rows)
        out << Line{r[0].toInt(), r[1].toInt(), r[2].toString(), r[3].toInt(), r[4].toDouble()};
    return out;
}

// The same lines by account, side and title, each new one within a fillér of the old.
bool sameLines(const QList<Line>& old, const QList<Line>& now)
{
    if (old.size() != now.size())
        return false;
    for (qsizetype i = 0; i < old.size(); ++i)
        if (old[i].account != now[i].account || old[i].side != now[i].side ||
            old[i].title != now[i].title || qAbs(old[i].ft - now[i].ft) > kFillerAndNoise)
            return false;
    return true;
}

// Deletes the document's lines and posts it again from its source by the rules as they
// stand; false when it has no one source that the rules post (nothing is changed then).
bool postAgain(Session& s, const Document& d)
{
    const QVariantList key{d.thazId, d.fkvbiz};
    const auto dropLines = [&] {
        s.exec(QStringLiteral("delete from FKVKARTON where FKVBIZ = ?"), {d.fkvbiz});
    };
    if (d.nj == QLatin1String("S") || d.nj == QLatin1String("K")) {
        const QString head =
            d.nj == QLatin1String("S") ? QStringLiteral("BESZLAF") : QStringLiteral("KISZLAF");
        const RowSet rs = s.select(QStringLiteral("select EV, BIZSZAM from %1 where THAZID = ? "
                                                  "and FKVBIZ = ? and KONYVELT = 1")
                                       .arg(head),
                                   key);
        if (rs.size() != 1)
            return false;
        const QVariant ev = rs.rows[0][0];
        const QVariant biz = rs.rows[0][1];
        dropLines();
        s.exec(QStringLiteral("update %1 set KONYVELT = 0 where THAZID = ? and EV = ? "
                              "and BIZSZAM = ?")
                   .arg(head),
               {d.thazId, ev, biz});
        s.callProc(head + QStringLiteral("KV_UPD"), {{"EV", ev},
                                                     {"ID", biz},
                                                     {"THAZID", d.thazId},
                                                     {"FKVTIP", d.fkvTip},
                                                     {"FKVBIZ", d.fkvbiz},
                                                     {"DATUM", d.datum}});
        return true;
    }
    if (d.nj != QLatin1String("V"))
        return false;
    const RowSet month = s.select(QStringLiteral("select ID from ALB_ELOIR_THO where THAZID = ? "
                                                 "and FKVBIZ = ? and KONYVELT = 1"),
                                  key);
    if (month.size() == 1) {
        dropLines();
        s.exec(QStringLiteral("update ALB_ELOIR_THO set KONYVELT = 0 where ID = ?"),
               {month.rows[0][0]});
        s.callProc(QStringLiteral("ELOIRFKV_UPD"), {{"ID", month.rows[0][0]},
                                                    {"THAZID", d.thazId},
                                                    {"FKVTIP", d.fkvTip},
                                                    {"FKVBIZ", d.fkvbiz}});
        return true;
    }
    // A meter month is posted again from the readings its document posted.
    const RowSet meters =
        s.select(QStringLiteral("select M.THO from ALB_ORAALLAS_THO M where M.THAZID = ? "
                                "and M.FKVBIZ = ? and exists (select 1 from ALB_ORAK_ALLAS A "
                                "where A.THAZID = M.THAZID and A.FKVBIZ = M.FKVBIZ)"),
                 key);
    if (meters.size() != 1)
        return false;
    dropLines();
    s.callProc(QStringLiteral("MEROORAFKV_SOROK"), {{"THAZID", d.thazId},
                                                    {"FKVTIP", d.fkvTip},
                                                    {"FKVBIZ", d.fkvbiz},
                                                    {"KONYVDAT", d.datum},
                                                    {"THO", meters.rows[0][0]}});
    return true;
}

// The lines the rules as they stand give the document, on trial: nothing of it stays. None
// when it has no source the rules post; DbError when the posting's check refuses them.
std::optional<QList<Line>> postedOnTrial(Session& s, const Document& d)
{
    Transaction trial(s);
    const PostingCheck check(s);
    if (!postAgain(s, d))
        return std::nullopt;
    check.verifyShares(d.fkvTip);
    QList<Line> now = linesOf(s, d.fkvbiz);
    trial.rollback();
    return now;
}

// Moves the fillérs between the document's own lines; false (nothing changed) when it
// cannot be mended so.
bool mend(Session& s, const Document& d)
{
    Transaction doc(s);
    try {
        const QList<Line> old = linesOf(s, d.fkvbiz);
        const std::optional<QList<Line>> now = postedOnTrial(s, d);
        if (!now || !sameLines(old, *now))
            return false;
        for (qsizetype i = 0; i < old.size(); ++i)
            if (old[i].ft != (*now)[i].ft)
                s.exec(QStringLiteral("update FKVKARTON set FT = ? where ID = ?"),
                       {(*now)[i].ft, old[i].id});
    } catch (const DbError&) {
        return false;
    }
    doc.commit();
    return true;
}

QString amount(double v)
{
    return NumberFormat::format(NumberFormat::Kind::Amount, v);
}

} // namespace

void mendPostedShares(Session& s, int version)
{
    QList<Document> docs;
    // The documents the data check lists.
    const QString unbalanced =
        QStringLiteral("select d.FKVBIZ, b.NJ, b.THAZID, b.FKVTIP, b.DATUM, d.T, d.K from (%1) d "
                       "left join FKVBIZ b on b.ID = d.FKVBIZ order by d.FKVBIZ")
            .arg(PostingCheck::unbalancedDocumentsSql());
    for (const QVariantList& r : s.select(unbalanced).rows)
        docs << Document{r[0].toInt(),  r[1].toString(), r[2].toInt(),   r[3].toInt(),
                         r[4].toDate(), r[5].toDouble(), r[6].toDouble()};
    for (const Document& d : docs)
        if (!mend(s, d))
            UpdLog(QString::number(version),
                   QStringLiteral("Nem javítható, változatlan könyvelés: %1: tartozik %2, "
                                  "követel %3")
                       .arg(PostingCheck::documentName(s, d.fkvbiz), amount(d.debit),
                            amount(d.credit)));
}

} // namespace Upgrade
