/*
 * Runs posting procedures so their lines are checked for balance before the commit, and names
 * documents in the user's messages. The PostingCheck constructor reads FKVKARTON_ID_GEN without
 * advancing it. runVerified creates the check inside the transaction, calls the procedure and then
 * the chosen verify. That verify queries only FKVKARTON lines above the mark that this transaction
 * wrote, and throws DbError on the first unbalanced title or document, so commit is not reached.
 * unbalancedDocuments reports unbalanced documents of years not closed, and documentName turns an
 * FKVBIZ id into desk, date, kind and number.
 */
#include "core/postingcheck.h"

#include "core/dberror.h"
#include "core/session.h"
#include "platform/report/numberformat.h"

#include <QDate>
#include <QLocale>

namespace
{

// Every line is whole fillér, so the sides of a document agree to the fillér whatever its
// size; what is left between them is the doubles' noise, far below half a fillér.
const char* const kUnbalanced = "abs(sum(k.TFT) - sum(k.KFT)) >= 0.005";

QString amount(double v)
{
    return NumberFormat::format(NumberFormat::Kind::Amount, v);
}

// The user sees the server's text from its first " - " on: a name keeps to one line.
QString oneLine(QString s)
{
    // A spaced hyphen inside a name becomes an en dash, so it cannot be taken for the start of the
    // server's text.
    return s.replace(QStringLiteral(" - "), QStringLiteral(" – ")).trimmed();
}

// Spells out a document kind letter; an unknown letter is returned as it is.
QString kindOf(const QString& nj)
{
    if (nj == QLatin1String("B"))
        return QStringLiteral("bankkivonat");
    if (nj == QLatin1String("P"))
        return QStringLiteral("pénztár");
    if (nj == QLatin1String("S"))
        return QStringLiteral("bejövő számla");
    if (nj == QLatin1String("K"))
        return QStringLiteral("kimenő számla");
    if (nj == QLatin1String("V"))
        return QStringLiteral("előírás, vegyes bizonylat");
    if (nj == QLatin1String("N"))
        return QStringLiteral("nyitó egyenleg");
    return nj;
}

// An invoice's number as its window shows it: the kind's letter, the number padded to six
// digits, the year.
QString invoiceNumber(char kind, const QVariant& bizszam, const QVariant& ev)
{
    // Kind 'S', number 42 and year 2024 give "S-000042/2024".
    return QStringLiteral("%1-%2/%3")
        .arg(QLatin1Char(kind))
        .arg(bizszam.toLongLong(), 6, 10, QLatin1Char('0'))
        .arg(ev.toInt());
}

// "2024.05." of a month "202405".
QString monthText(const QVariant& tho)
{
    const QString t = tho.toString();
    return t.left(4) + QLatin1Char('.') + t.mid(4, 2) + QLatin1Char('.');
}

// The procedure in a transaction of its own, its lines verified before the commit.
template <class Verify> void runVerified(const QString& proc, const QVariantMap& in, Verify verify)
{
    // The mark is read after the transaction starts and before the procedure runs, so every line
    // the procedure inserts gets a higher ID; a throw from verify leaves before the commit.
    Session& s = Session::conn();
    Transaction tr(s);
    const PostingCheck check(s);
    s.callProc(proc, in);
    verify(check);
    tr.commit();
}

} // namespace

PostingCheck::PostingCheck(Session& s) : m_s(s)
{
    // gen_id with step 0 reads the generator's current value without advancing it.
    m_lastLine = m_s.scalar(QStringLiteral("select gen_id(FKVKARTON_ID_GEN, 0) from rdb$database"))
                     .toLongLong();
}

void PostingCheck::verify(int fkvTip) const
{
    // Only FKVTIP 1 postings are checked title by title; any other type returns here with no check
    // at all.
    if (fkvTip != 1)
        return;
    // A title whose rules give unequal sides is named first: its rules are to be mended.
    // The posting's own lines: above the mark and written by this transaction, since lines
    // another desk commits meanwhile are visible to a read-committed transaction.
    const RowSet rs = m_s.select(
        QStringLiteral("select first 1 j.KOD, j.NEV, sum(k.TFT), sum(k.KFT) from FKVKARTON k "
                       "left join JOGCIM j on j.ID = k.JOGCIMID where k.ID > ? and k.FKVTIP = 1 "
                       "and k.RDB$RECORD_VERSION = CURRENT_TRANSACTION "
                       "group by k.FKVBIZ, k.JOGCIMID, j.KOD, j.NEV having ") +
            QLatin1String(kUnbalanced),
        {m_lastLine});
    // The first unbalanced title found, with its code, name and the two sums, becomes the error
    // text.
    if (!rs.isEmpty()) {
        const QVariantList& r = rs.rows.first();
        throw DbError(unbalancedText(r.value(0).toString(), r.value(1).toString(),
                                     r.value(2).toDouble(), r.value(3).toDouble()));
    }
    // Titles each a fillér off add up across a document.
    verifyDocuments();
}

void PostingCheck::run(const QString& proc, const QVariantMap& in, int fkvTip)
{
    runVerified(proc, in, [fkvTip](const PostingCheck& check) { check.verify(fkvTip); });
}

void PostingCheck::runShares(const QString& proc, const QVariantMap& in, int fkvTip)
{
    runVerified(proc, in, [fkvTip](const PostingCheck& check) { check.verifyShares(fkvTip); });
}

void PostingCheck::verifyShares(int fkvTip) const
{
    // Type 1 gets both the per-title and the per-document check; any other type gets only the
    // per-document one.
    if (fkvTip == 1)
        verify(fkvTip);
    else
        verifyDocuments();
}

void PostingCheck::verifyDocuments() const
{
    // Unlike verify, there is no FKVTIP filter here, so the lines of every type written by this
    // transaction count.
    const RowSet rs = m_s.select(
        QStringLiteral("select first 1 sum(k.TFT), sum(k.KFT) from FKVKARTON k where k.ID > ? "
                       "and k.RDB$RECORD_VERSION = CURRENT_TRANSACTION group by k.FKVBIZ "
                       "having ") +
            QLatin1String(kUnbalanced),
        {m_lastLine});
    if (rs.isEmpty())
        return;
    const QVariantList& r = rs.rows.first();
    throw DbError(unbalancedDocumentText(r.value(0).toDouble(), r.value(1).toDouble()));
}

void PostingCheck::runDocument(const QString& proc, const QVariantMap& in)
{
    runVerified(proc, in, [](const PostingCheck& check) { check.verifyDocuments(); });
}

// Asks KONYVSZAMLA_HIBA about one account of a title; an empty HIBA text means no objection.
QString PostingCheck::foreignAccount(int fkvTip, const QVariant& fkvId, const QVariant& jogcimId)
{
    return Session::conn()
        .callProc(QStringLiteral("KONYVSZAMLA_HIBA"), {{QStringLiteral("FKVTIP"), fkvTip},
                                                       {QStringLiteral("FKVID"), fkvId},
                                                       {QStringLiteral("JOGCIMID"), jogcimId}})
        .value(QStringLiteral("HIBA"))
        .toString();
}

QString PostingCheck::foreignTitleRows(int fkvTip, const QVariant& jogcimId)
{
    // Type 1 reads its accounts from JCFKV1, other types from JCFKV; they are checked in FKV order
    // and the first objection is returned, or an empty text when all pass.
    const RowSet rs = Session::conn().select(
        fkvTip == 1 ? QStringLiteral("select FKV from JCFKV1 where ID = ? order by FKV")
                    : QStringLiteral("select FKV from JCFKV where ID = ? order by FKV"),
        {jogcimId});
    for (const QVariantList& r : rs.rows)
        if (const QString why = foreignAccount(fkvTip, r.value(0), jogcimId); !why.isEmpty())
            return why;
    return {};
}

void PostingCheck::refuseItem(const QString& why)
{
    // An empty reason lets the item through; any other text throws, after the fixed prefix.
    if (!why.isEmpty())
        throw DbError(QStringLiteral("A tétel nem menthető: ") + why);
}

void PostingCheck::requireOwnBooks(const QVariantMap& item, bool cash)
{
    QVariantMap in;
    // Exactly these eight fields of the item are passed on, a missing one as an invalid QVariant,
    // plus PENZTAR as 1 or 0.
    for (const char* name :
         {"THAZID", "FKVTIP", "MPS", "SZLAEV", "SZLAID", "FT", "TKJEL", "JOGCIMID"})
        in.insert(QLatin1String(name), item.value(QLatin1String(name)));
    in.insert(QStringLiteral("PENZTAR"), cash ? 1 : 0);
    refuseItem(Session::conn()
                   .callProc(QStringLiteral("FIZETES_SZAMLA_HIBA"), in)
                   .value(QStringLiteral("HIBA"))
                   .toString());
}

QString PostingCheck::unbalancedText(const QString& kod, const QString& nev, double tartozik,
                                     double kovetel)
{
    // Empty code and name leave a single space, which trimming empties, so the message says
    // "jogcím nélküli".
    const QString title = oneLine(kod + QLatin1Char(' ') + nev);
    return QStringLiteral("A bizonylat nem könyvelhető: a(z) \"%1\" jogcím könyvelési tételei "
                          "nem egyenlegesek (tartozik %2, követel %3). A jogcím könyvelési "
                          "rovatai javíthatók: Kódtárak / Jogcímek / Jogcímek.")
        .arg(title.isEmpty() ? QStringLiteral("jogcím nélküli") : title, amount(tartozik),
             amount(kovetel));
}

QString PostingCheck::unbalancedDocumentText(double tartozik, double kovetel)
{
    return QStringLiteral("A bizonylat nem könyvelhető: a könyvelési tételei nem egyenlegesek "
                          "(tartozik %1, követel %2), ezért semmi sem került a könyvekbe.")
        .arg(amount(tartozik), amount(kovetel));
}

QString PostingCheck::repostRefusal(Session& s, qint64 fkvbiz, const QString& why)
{
    return documentName(s, fkvbiz) + QStringLiteral(": ") + why +
           QStringLiteral(" A bizonylat korábbi könyvelése megmaradt.");
}

QString PostingCheck::unbalancedDocumentsSql()
{
    // Counts lines of type 1 or of kinds S, K and V, and only where the desk has no ZARAS row for
    // the year of the line's date.
    return QStringLiteral("select k.FKVBIZ, sum(k.TFT) T, sum(k.KFT) K from FKVKARTON k "
                          "where (k.FKVTIP = 1 or k.NJ in ('S', 'K', 'V')) and not exists "
                          "(select 1 from ZARAS z where z.THAZ_ID = k.THAZID "
                          "and z.ZEV = extract(year from k.DATUM)) "
                          "group by k.FKVBIZ having ") +
           QLatin1String(kUnbalanced);
}

QStringList PostingCheck::unbalancedDocuments(Session& s, int limit)
{
    const QString grouped = unbalancedDocumentsSql();
    // One row more than the limit is asked for, only to learn whether more exist: limit 20 fetches
    // 21 and shows 20.
    const RowSet rs = s.select(
        QStringLiteral("select first %1 d.FKVBIZ, d.T, d.K from (%2) d "
                       "left join FKVBIZ b on b.ID = d.FKVBIZ left join THAZ h on h.ID = b.THAZID "
                       "order by h.KOD, b.DATUM, d.FKVBIZ")
            .arg(limit + 1)
            .arg(grouped));
    QStringList out;
    for (int i = 0; i < rs.size() && i < limit; ++i) {
        const QVariantList& r = rs.rows[i];
        out << QStringLiteral("Egyenlegtelen könyvelés: %1: tartozik %2, követel %3")
                   .arg(documentName(s, r.value(0).toLongLong()), amount(r.value(1).toDouble()),
                        amount(r.value(2).toDouble()));
    }
    if (rs.size() > limit) {
        // The remainder needs a second query over the whole grouping: 57 unbalanced documents with
        // limit 20 end with "további 37".
        const int all = s.scalar(QStringLiteral("select count(*) from (%1)").arg(grouped)).toInt();
        out << QStringLiteral("... és további %1 egyenlegtelen bizonylat.").arg(all - limit);
    }
    return out;
}

QString PostingCheck::documentName(Session& s, qint64 fkvbiz)
{
    // Each kind's own row by the posting it holds; a statement or cash day is the document's
    // BIZID (an invoice's BIZID is its number without the year).
    const RowSet rs = s.select(
        QStringLiteral(
            "select b.NJ, b.DATUM, h.KOD, bs.SZAMLASZAM, bs.BIZSZAM, bs.EV, ks.SZAMLASZAM, "
            "ks.BIZSZAM, ks.EV, n.BANKNAPLO, e.THO, o.THO, v.ID from FKVBIZ b "
            "left join THAZ h on h.ID = b.THAZID "
            "left join BESZLAF bs on b.NJ = 'S' and bs.THAZID = b.THAZID and bs.FKVBIZ = b.ID "
            "left join KISZLAF ks on b.NJ = 'K' and ks.THAZID = b.THAZID and ks.FKVBIZ = b.ID "
            "left join BNKSUM n on b.NJ in ('B', 'P') and n.ID = b.BIZID and n.NJ = b.NJ "
            "and n.THAZID = b.THAZID "
            "left join ALB_ELOIR_THO e on b.NJ = 'V' and e.THAZID = b.THAZID "
            "and e.FKVBIZ = b.ID "
            "left join ALB_ORAALLAS_THO o on b.NJ = 'V' and o.THAZID = b.THAZID "
            "and o.FKVBIZ = b.ID "
            "left join VEGYESF v on b.NJ = 'V' and v.THAZID = b.THAZID and v.FKVBIZ = b.ID "
            "where b.ID = ?"),
        {fkvbiz});
    // Serves as the name when the FKVBIZ row is missing, and as the number of a kind without a row
    // of its own.
    const QString inner = QStringLiteral("%1. könyvelési bizonylat").arg(fkvbiz);
    if (rs.isEmpty())
        return inner;
    const QVariantList& r = rs.rows.first();
    const QString nj = r.value(0).toString();
    QString kind = kindOf(nj);
    QString number;
    // An incoming invoice shows its SZAMLASZAM text, when given, before the padded number.
    if (nj == QLatin1String("S") && !r.value(4).isNull()) {
        const QString own = r.value(3).toString().trimmed();
        number = invoiceNumber('S', r.value(4), r.value(5));
        if (!own.isEmpty())
            number = own + QStringLiteral(", ") + number;
    } else if (nj == QLatin1String("K") && !r.value(7).isNull()) {
        // An outgoing invoice shows SZAMLASZAM alone, and the padded number only when that is
        // blank.
        number = r.value(6).toString().trimmed();
        if (number.isEmpty())
            number = invoiceNumber('K', r.value(7), r.value(8));
    } else if (!r.value(9).isNull()) {
        number = nj == QLatin1String("B")
                     ? QStringLiteral("%1. kivonat").arg(r.value(9).toInt())
                     : QStringLiteral("%1. pénztári nap").arg(r.value(9).toInt());
    } else if (!r.value(10).isNull()) {
        // A V document is told apart by which of its three tables holds the posting; the first
        // non-null column, in this order, decides.
        kind = QStringLiteral("előírás");
        number = monthText(r.value(10)) + QStringLiteral(" hónap");
    } else if (!r.value(11).isNull()) {
        kind = QStringLiteral("mért közműfogyasztás");
        number = monthText(r.value(11)) + QStringLiteral(" hónap");
    } else if (!r.value(12).isNull()) {
        kind = QStringLiteral("vegyes bizonylat");
        number = QStringLiteral("%1. bizonylat").arg(r.value(12).toInt());
    } else if (nj != QLatin1String("N")) {
        number = inner;
    }
    // Desk "A1", date 2024-05-31 and kind B with BANKNAPLO 5 give "A1, 2024.05.31 bankkivonat (5.
    // kivonat)".
    QString name = oneLine(r.value(2).toString()) + QStringLiteral(", ") +
                   r.value(1).toDate().toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char(' ') +
                   kind;
    if (!number.isEmpty())
        name += QStringLiteral(" (") + number + QLatin1Char(')');
    return name;
}
