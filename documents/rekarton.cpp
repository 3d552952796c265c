/*
 * Runs a data check and repair in kSteps numbered steps inside one transaction. Most steps run the
 * statements of kStepList in order. runStep sends six step numbers to methods instead: the
 * rounding of charges, the reposting of reversed outgoing invoices, and four listings (unbalanced
 * postings, keys shared by the chart and the journal-ledger, orphan bank and cash postings, broken
 * bank-statement chains). A failing statement or query is recorded as a Failure of its step and
 * the run goes on. A lost connection or a termination request rethrows, and the run ends
 * uncommitted. runShown drives the check behind a busy window and then shows either the failures
 * or a success message.
 */
#include "documents/rekarton.h"

#include "core/aktctx.h"
#include "core/dialogs.h"
#include "core/frmsend.h"
#include "core/postingcheck.h"
#include "core/session.h"
#include "core/termination.h"
#include "core/trydb.h"
#include "core/utils.h"
#include "platform/report/numberformat.h"

#include <QApplication>

#include <cmath>

namespace
{

// text is the tail of the step's label after the "(n. / total" prefix that stepLabel puts before
// it. statements run in order, and a failure of one does not stop the next.
struct Step {
    const char* text;
    QList<const char*> statements;
};

// The touch updates change no value: they make the tables' update triggers write the
// ledger and settlement rows of each document again.
const Step kStepList[Rekarton::kSteps] = {
    {") Kartonadatok feldolgozása.", {"Update Karton set Szlaszam = Szlaszam where NJ = 'N'"}},
    {") Előírások feldolgozása.", {"Update alb_eloir_forg set kartonid = Kartonid"}},
    {") Mérőóra adatok feldolgozása.", {"Update alb_orak_allas set kartonid = Kartonid"}},
    {") Bankadatok feldolgozása.",
     {"Update bnk set kartonid = Kartonid WHERE MPS='B' and szlaev*1000000+szlaid in "
      "(select ev*1000000+bizszam from beszlaf)",
      "Update bnk set kartonid = Kartonid WHERE MPS='K' and szlaev*1000000+szlaid in "
      "(select ev*1000000+bizszam from kiszlaf)",
      "Update bnk set kartonid = Kartonid WHERE MPS='A'",
      "Update bnk set kartonid = Kartonid WHERE MPS='H'",
      "Update bnk set kartonid = Kartonid WHERE MPS is NULL"}},
    {") Beérkezett számla feldolgozása.", {"Update beszlat set kartonid = Kartonid"}},
    {") Kimenő számla feldolgozása.", {"Update Kiszlat set kartonid = Kartonid"}},
    {") Pénztár adatok feldolgozása.", {"Update Pzt set kartonid = Kartonid"}},
    {") Vegyes bizonylatok feldolgozása.", {"Update Vegyest set kartonid = Kartonid"}},
    {") Stornó pénztártételek rendezése.",
     {"delete from karton where id in (select kartonid from pzt where storno=1)",
      "DELETE from Pont   where id in (Select Pontid   from pzt where storno=1)"}},
    {") Számla kiegyenlítések rendezése. (1/2)",
     {"UPDATE pzt SET pontid = 0 WHERE (select count(*) from pont where pont.id = pzt.pontid) "
      "<= 0"}},
    {") Számla kiegyenlítések rendezése. (2/2)",
     {"UPDATE bnk SET pontid = 0 WHERE (select count(*) from pont where pont.id = bnk.pontid) "
      "<= 0"}},
    {") Kerekítés", {}},
    {") Kimenő stornók rendezése (1/3)",
     {"UPDATE kiszlaf SET storno = 1 WHERE HBID <> ID AND STORNO <> 1"}},
    // Invoice ids repeat across condominiums: only the reversal's own condominium counts. A
    // reversal may refer to an earlier year's invoice, so the year does not.
    {") Kimenő stornók rendezése (2/3)",
     {"UPDATE kiszlaf a SET a.stornozva = 1 WHERE ID in (Select b.HBID from KISZLAF b where "
      "b.HBID = a.ID and b.HBID <> b.ID and b.THAZID = a.THAZID) AND a.STORNOZVA <> 1"}},
    {") Kimenő stornók újrakönyvelése (3/3)", {}},
    {") Könyvelések egyenlegének ellenőrzése.", {}},
    {") Számlatükör és naplófőkönyv közös azonosítóinak ellenőrzése.", {}},
    {") Bank és pénztár könyvelések ellenőrzése.", {}},
    {") Bankkivonatok nyitó és záró egyenlegének ellenőrzése.", {}},
};

// The keys that the day-one lists give an account of the chart and a journal-ledger row of one
// meaning (the bank account and the bank row, the owners' receivables and their revenue rows):
// the key, the account's number and the row's number. A key whose account and row still have
// these numbers is shared on purpose.
struct DayOneShared {
    // key is the shared ID, fkv the account's number in the chart, and rovat the row's number in
    // the journal-ledger.
    int key;
    const char* fkv;
    int rovat;
};
const DayOneShared kDayOneShared[] = {
    {101, "384", 1},   {102, "385", 2},   {103, "381", 3},   {104, "389", 4},   {105, "363", 5},
    {106, "368", 6},   {107, "454", 7},   {108, "466", 8},   {109, "467", 9},   {110, "479", 10},
    {111, "413", 11},  {121, "5121", 12}, {122, "5122", 13}, {123, "5123", 14}, {124, "5124", 15},
    {125, "522", 16},  {126, "523", 17},  {127, "524", 18},  {128, "525", 19},  {129, "529", 20},
    {130, "532", 21},  {131, "533", 22},  {132, "511", 23},  {161, "3631", 24}, {162, "3632", 25},
    {163, "3633", 26}, {164, "3634", 27}, {145, "969", 28},  {165, "3635", 29}, {147, "972", 30},
    {151, "869", 31},
};

bool sharedOnPurpose(int key, const QString& fkv, int rovat)
{
    // Only the first entry with the key decides. A listed key whose account or row number has
    // since changed is not shared on purpose, so it gets listed; a key not in the table is never
    // shared on purpose.
    for (const DayOneShared& d : kDayOneShared)
        if (d.key == key)
            return fkv == QLatin1String(d.fkv) && rovat == d.rovat;
    return false;
}

// The user sees the server's text from its first " - " on: a name keeps to one line.
QString oneLine(const QVariant& v)
{
    return v.toString().replace(QStringLiteral(" - "), QStringLiteral(" – ")).trimmed();
}

const Step& stepOf(int step)
{
    // Steps are numbered from 1, so step must be between 1 and kSteps.
    return kStepList[step - 1];
}

} // namespace

Rekarton::Rekarton(Session& session) : m_s(session) {}

QString Rekarton::stepLabel(int step)
{
    // For step 3 the label is "(3. / " followed by kSteps and that step's text, which starts with
    // ")".
    return QStringLiteral("(%1. / %2").arg(step).arg(kSteps) + QString::fromUtf8(stepOf(step).text);
}

QString Rekarton::report(const QList<Failure>& failures)
{
    // The heading line comes first, then one line per failure in the order the failures were
    // recorded.
    QStringList lines{QStringLiteral("Az adatellenőrzés egyes lépései nem sikerültek:")};
    for (const Failure& f : failures) {
        QString label = stepLabel(f.step);
        // The colon takes the place of a label's closing full stop.
        if (label.endsWith(QLatin1Char('.')))
            label.chop(1);
        lines << label + QStringLiteral(": ") + f.text;
    }
    return lines.join(QLatin1Char('\n'));
}

int Rekarton::roundedCharge(double amount)
{
    // The amount is rounded to whole forints first, and that integer is passed to RoundToFive.
    return RoundToFive(static_cast<int>(RoundForint(amount)));
}

QList<Rekarton::Failure> Rekarton::run(bool rounding)
{
    // Failures left from an earlier run on the same object are dropped.
    m_failures.clear();
    // One transaction holds every step. Failed statements are only recorded, and the commit at the
    // end keeps what the other statements did. An exception that escapes leaves the transaction
    // uncommitted.
    Transaction tr(m_s);
    for (int step = 1; step <= kSteps; ++step) {
        // With rounding off, the rounding step is skipped completely: no label is shown and no
        // failure can come from it.
        if (step == kRoundingStep && !rounding)
            continue;
        if (m_stepShown)
            m_stepShown(stepLabel(step));
        runStep(step);
    }
    tr.commit();
    return m_failures;
}

void Rekarton::fail(int step, const QString& text)
{
    m_failures.append({step, text});
}

bool Rekarton::exec(int step, const QString& sql, const QVariantList& binds)
{
    // Returns false once the failure has been recorded. m_afterStatement runs after every
    // statement, failed or not; runShown uses it to process pending events.
    bool ok = true;
    try {
        m_s.exec(sql, binds);
    } catch (const DbError& e) {
        // A lost connection or the end of the program stops the whole run.
        if (m_s.connectionLost() || Termination::requested())
            throw;
        fail(step, e.userText());
        ok = false;
    }
    if (m_afterStatement)
        m_afterStatement();
    return ok;
}

void Rekarton::runStep(int step)
{
    if (step == kRoundingStep) {
        roundCharges();
        return;
    }
    if (step == kRepostStep) {
        repostReversals();
        return;
    }
    if (step == kBalanceStep) {
        listUnbalanced();
        return;
    }
    if (step == kSharedKeysStep) {
        listSharedKeys();
        return;
    }
    if (step == kOrphanPostingsStep) {
        listOrphanPostings();
        return;
    }
    if (step == kBankChainStep) {
        listBrokenBankChains();
        return;
    }
    // Plain steps run every statement they list, each through exec, so each failure is recorded on
    // its own.
    for (const char* sql : stepOf(step).statements)
        exec(step, QString::fromUtf8(sql));
}

void Rekarton::roundCharges()
{
    RowSet rs;
    try {
        // A failing select records one failure and ends the step, and no rule is touched.
        rs =
            m_s.select(QStringLiteral("Select Id,Osszeg From ALB_ELOIR Where TOL >= '2008.03.01'"));
    } catch (const DbError& e) {
        if (m_s.connectionLost() || Termination::requested())
            throw;
        fail(kRoundingStep, e.userText());
        return;
    }
    for (int i = 0; i < rs.size(); ++i) {
        // Column 1 holds Osszeg and column 0 the rule's Id.
        const QVariant osszeg = rs.rows[i][1];
        // A rule without an amount stays without one.
        if (osszeg.isNull())
            continue;
        // The first failure ends the rounding; the rules not reached stay as they are.
        if (!exec(kRoundingStep, QStringLiteral("UPDATE ALB_ELOIR SET Osszeg = ? Where Id = ?"),
                  {roundedCharge(osszeg.toDouble()), rs.rows[i][0]}))
            return;
    }
}

void Rekarton::repostReversals()
{
    // Only invoices that carry a posting document (FKVBIZ > 0) are reposted. Each one runs in its
    // own inner transaction, so a refused invoice is undone alone while the others go ahead.
    RowSet rs;
    try {
        // A closed year's postings stay as they were closed (the database refuses them).
        rs = m_s.select(QStringLiteral(
            "Select THAZID, EV, BIZSZAM, FKVBIZ, SZLATELJ From KISZLAF_VIEW v "
            "Where (STORNO = 1 OR STORNOZVA = 1) and not exists (select 1 from ZARAS z "
            "where z.THAZ_ID = v.THAZID and z.ZEV = v.EV) Order By Bizszam"));
    } catch (const DbError& e) {
        if (m_s.connectionLost() || Termination::requested())
            throw;
        fail(kRepostStep, e.userText());
        return;
    }
    for (int i = 0; i < rs.size(); ++i) {
        const int fkvbiz = rs.value(i, QStringLiteral("FKVBIZ")).toInt();
        if (fkvbiz <= 0)
            continue;
        const int thazId = rs.value(i, QStringLiteral("THAZID")).toInt();
        const int ev = rs.value(i, QStringLiteral("EV")).toInt();
        const int bizszam = rs.value(i, QStringLiteral("BIZSZAM")).toInt();
        // A new posting document keeps the date of the one it replaces; without one the
        // invoice's completion date.
        QVariant datum;
        try {
            // A failing lookup leaves datum null unless the connection is lost or termination was
            // requested; the invoice's SZLATELJ is then used.
            datum = m_s.scalar(QStringLiteral("select DATUM from FKVBIZ where ID = ? and "
                                              "NJ = 'K' and THAZID = ?"),
                               {fkvbiz, thazId});
        } catch (const DbError&) {
            if (m_s.connectionLost() || Termination::requested())
                throw;
        }
        if (datum.isNull())
            datum = rs.value(i, QStringLiteral("SZLATELJ"));
        repostInvoice(thazId, ev, bizszam, fkvbiz, datum);
    }
}

void Rekarton::repostInvoice(int thazId, int ev, int bizszam, qint64 fkvbiz, const QVariant& datum)
{
    try {
        // When either toggle throws, the inner transaction is not committed and both toggles are
        // undone together.
        Transaction invoice(m_s);
        // A posted invoice is un-posted and posted again; one that carries a posting
        // document without being posted is posted and un-posted.
        togglePosting(thazId, ev, bizszam, datum);
        togglePosting(thazId, ev, bizszam, datum);
        invoice.commit();
    } catch (const DbError& e) {
        if (m_s.connectionLost() || Termination::requested())
            throw;
        // Undone by now: the invoice holds its posting document again.
        fail(kRepostStep, PostingCheck::repostRefusal(m_s, fkvbiz, e.userText()));
    }
    if (m_afterStatement)
        m_afterStatement();
}

void Rekarton::togglePosting(int thazId, int ev, int bizszam, const QVariant& datum)
{
    const RowSet st = m_s.select(QStringLiteral("select KONYVELT, FKVBIZ, FKVTIP from KISZLAF "
                                                "where THAZID = ? and EV = ? and BIZSZAM = ?"),
                                 {thazId, ev, bizszam});
    // An invoice that cannot be found makes the call do nothing.
    if (st.isEmpty())
        return;
    const QVariant fkvTip = st.value(0, QStringLiteral("FKVTIP"));
    QVariantMap in{{QStringLiteral("FKVBIZ"), st.value(0, QStringLiteral("FKVBIZ"))},
                   {QStringLiteral("ID"), bizszam},
                   {QStringLiteral("THAZID"), thazId},
                   {QStringLiteral("EV"), ev},
                   {QStringLiteral("FKVTIP"), fkvTip}};
    if (st.value(0, QStringLiteral("KONYVELT")).toInt() != 0) {
        m_s.callProc(QStringLiteral("KISZLAFKV_DEL"), in);
        return;
    }
    // Only posting takes a date; the un-posting procedure gets none.
    in.insert(QStringLiteral("DATUM"), datum);
    // The check is built before KISZLAFKV_UPD and verified after it with the invoice's posting
    // type.
    const PostingCheck check(m_s);
    m_s.callProc(QStringLiteral("KISZLAFKV_UPD"), in);
    check.verifyShares(fkvTip.toInt());
}

void Rekarton::listUnbalanced()
{
    listing(kBalanceStep, [this] { return PostingCheck::unbalancedDocuments(m_s); });
}

void Rekarton::listing(int step, const std::function<QStringList()>& lines)
{
    // Each line the producer returns becomes a failure of the step, so a listing step fails when
    // it finds anything at all. An exception from the producer becomes a single failure holding
    // its text.
    try {
        for (const QString& line : lines())
            fail(step, line);
    } catch (const DbError& e) {
        if (m_s.connectionLost() || Termination::requested())
            throw;
        fail(step, e.userText());
    }
    if (m_afterStatement)
        m_afterStatement();
}

QStringList Rekarton::sharedKeys(Session& s, int limit)
{
    // Keys where a chart account with FA = 0 and a journal-ledger row have the same ID. Each key
    // listed gets a summary line, up to limit of its ledger lines ordered by condominium code,
    // date and id, and a line counting the ledger lines not shown.
    const RowSet keys = s.select(
        QStringLiteral("select s.ID, s.FKV, coalesce(s.RNEV, s.NEV), r.ROVAT, r.NEV from SZREND s "
                       "join ROVAT r on r.ID = s.ID where s.FA = 0 order by s.ID"));
    QStringList out;
    int listed = 0;
    int more = 0;
    for (const QVariantList& k : keys.rows) {
        const int key = k.value(0).toInt();
        if (sharedOnPurpose(key, k.value(1).toString(), k.value(3).toInt()))
            continue;
        // Keys past the limit are only counted, and their ledger lines are not queried. With limit
        // 2 and five keys not shared on purpose, two keys are described, followed by one line
        // counting the other three.
        if (listed == limit) {
            ++more;
            continue;
        }
        ++listed;
        const int lines =
            s.scalar(QStringLiteral("select count(*) from FKVKARTON where FKVID = ?"), {key})
                .toInt();
        out << QStringLiteral("A(z) %1 azonosító a számlatükör %2 – %3 számlája és a "
                              "naplófőkönyv %4. rovata (%5) is; %6")
                   .arg(key)
                   .arg(oneLine(k.value(1)), oneLine(k.value(2)))
                   .arg(k.value(3).toInt())
                   .arg(oneLine(k.value(4)),
                        lines ? QStringLiteral("%1 könyvelési tétel áll rajta:").arg(lines)
                              : QStringLiteral("könyvelési tétel nem áll rajta."));
        const RowSet rs = s.select(
            QStringLiteral("select first %1 k.FKVTIP, k.FKVBIZ, k.TKJEL, k.FT from FKVKARTON k "
                           "left join THAZ h on h.ID = k.THAZID where k.FKVID = ? "
                           "order by h.KOD, k.DATUM, k.ID")
                .arg(limit),
            {key});
        for (const QVariantList& r : rs.rows)
            out << QStringLiteral("A(z) %1 azonosítón: %2 könyvvitel, %3: %4 %5")
                       .arg(key)
                       .arg(
                           r.value(0).toInt() == 1 ? QStringLiteral("kettős")
                                                   : QStringLiteral("egyszeres"),
                           PostingCheck::documentName(s, r.value(1).toLongLong()),
                           r.value(2).toString() == QLatin1String("T") ? QStringLiteral("tartozik")
                                                                       : QStringLiteral("követel"),
                           NumberFormat::format(NumberFormat::Kind::Amount, r.value(3).toDouble()));
        // When the key has more ledger lines than "first limit" returned, the rest are given as a
        // count.
        if (lines > rs.size())
            out << QStringLiteral("... és további %1 tétel a(z) %2 azonosítón.")
                       .arg(lines - rs.size())
                       .arg(key);
    }
    if (more)
        out << QStringLiteral("... és további %1 közös azonosító.").arg(more);
    return out;
}

void Rekarton::listSharedKeys()
{
    listing(kSharedKeysStep, [this] { return sharedKeys(m_s); });
}

namespace
{

// A bank or cash posting document whose head is gone, holds another posting, or stands on
// another day: the document and what its head says.
const char* const kOrphanPostings =
    "select f.ID, f.NJ, s.ID, s.FKVBIZ, s.BANKNAP from FKVBIZ f "
    "left join THAZ h on h.ID = f.THAZID left join BNKSUM s on s.ID = f.BIZID and s.NJ = f.NJ "
    "where f.NJ in ('B', 'P') and (s.ID is null or s.FKVBIZ is distinct from f.ID or "
    "s.BANKNAP is distinct from f.DATUM) order by h.KOD, f.DATUM, f.ID";

QString orphanLine(Session& s, const QVariantList& r)
{
    // The three cases follow the query's conditions in order: the head is gone (its ID is null),
    // the head holds another posting document, otherwise the dates differ.
    const bool bank = r.value(1).toString() == QLatin1String("B");
    const QString head = bank ? QStringLiteral("a kivonat") : QStringLiteral("a pénztári nap");
    QString kind = QStringLiteral("Gazdátlan könyvelés");
    QString why;
    if (r.value(2).isNull()) {
        why = head + QStringLiteral(" már nincs meg");
    } else if (r.value(3).toInt() != r.value(0).toInt()) {
        why = head + QStringLiteral(" nem ezzel a bizonylattal van könyvelve");
    } else {
        kind = QStringLiteral("Eltérő dátumú könyvelés");
        why = head + QStringLiteral(" dátuma ") +
              r.value(4).toDate().toString(QStringLiteral("yyyy.MM.dd"));
    }
    return QStringLiteral("%1: %2: %3")
        .arg(kind, PostingCheck::documentName(s, r.value(0).toLongLong()), why);
}

} // namespace

void Rekarton::listOrphanPostings()
{
    listing(kOrphanPostingsStep, [this] {
        // The query reads every such row, but only the first 50 are described; the rest are given
        // as a count.
        const int limit = 50;
        const RowSet rs = m_s.select(QLatin1String(kOrphanPostings));
        QStringList lines;
        for (int i = 0; i < rs.size() && i < limit; ++i)
            lines << orphanLine(m_s, rs.rows[i]);
        if (rs.size() > limit)
            lines << QStringLiteral("... és további %1 ilyen bizonylat.").arg(rs.size() - limit);
        return lines;
    });
}

namespace
{

// Every bank statement with its account's opening (0 without one) and, for a closed one, its
// items' credits and debits, in the order the balances chain.
const char* const kBankStatements =
    "select s.THAZID, s.BANKID, h.KOD, b.NEV, s.BANKNAP, s.BANKNAPLO, coalesce(s.NYITO, 0), "
    "coalesce(s.TARTOZIK, 0), coalesce(s.KOVETEL, 0), coalesce(s.ZARO, 0), "
    "coalesce((select first 1 n.NYITO from BANKNYITO n where n.BNKID = s.BANKID and "
    "n.THAZID = s.THAZID and n.BANKTIPUS is not null order by n.ID), 0), s.ZART, "
    "(select coalesce(sum(iif(i.TKJEL = 'T', i.FT, 0)), 0) from BNK i where i.BNKID = s.ID), "
    "(select coalesce(sum(iif(i.TKJEL = 'K', i.FT, 0)), 0) from BNK i where i.BNKID = s.ID) "
    "from BNKSUM s left join THAZ h on h.ID = s.THAZID left join SAJAT_BANKOK b on "
    "b.ID = s.BANKID where s.NJ = 'B' order by s.THAZID, s.BANKID, s.BANKNAP, s.BANKNAPLO";

bool differ(double a, double b)
{
    // Amounts closer than 0.005 count as equal, so the remainders of floating-point sums are not
    // reported.
    return std::abs(a - b) >= 0.005;
}

QString amount(double v)
{
    return NumberFormat::format(NumberFormat::Kind::Amount, v);
}

} // namespace

QStringList Rekarton::brokenBankChains(Session& s, int limit)
{
    // Statements come ordered by condominium, bank, day and journal number. The first statement of
    // each condominium and bank pair is checked against the account's opening, and each later one
    // against the closing of the statement before it.
    const RowSet rs = s.select(QLatin1String(kBankStatements));
    QStringList out;
    int more = 0;
    double previous = 0;
    for (int i = 0; i < rs.size(); ++i) {
        const QVariantList& r = rs.rows[i];
        const bool first = i == 0 || rs.rows[i - 1].value(0) != r.value(0) ||
                           rs.rows[i - 1].value(1) != r.value(1);
        const double nyito = r.value(6).toDouble();
        const double zaro = r.value(9).toDouble();
        const double expected = first ? r.value(10).toDouble() : previous;
        // previous takes this statement's stored closing before any check, so the next statement
        // is judged against it even when this one is wrong.
        previous = zaro;
        QStringList why;
        if (differ(nyito, expected))
            why << QStringLiteral("nyitó egyenlege %1, %2 %3")
                       .arg(amount(nyito),
                            first ? QStringLiteral("a bankszámla nyitó egyenlege")
                                  : QStringLiteral("az előző kivonat záró egyenlege"),
                            amount(expected));
        // A closed statement's credits and debits are its items', and its head holds them.
        const bool closed = r.value(11).toInt() == 1;
        // An open statement has only its head's totals, so it gets no check of items against the
        // head. For the closing check, open statements use the head's totals and closed ones use
        // their items' totals.
        const double credits = closed ? r.value(12).toDouble() : r.value(7).toDouble();
        const double debits = closed ? r.value(13).toDouble() : r.value(8).toDouble();
        if (closed &&
            (differ(credits, r.value(7).toDouble()) || differ(debits, r.value(8).toDouble())))
            why << QStringLiteral("tételeinek jóváírása %1, terhelése %2, a kivonat fején %3 "
                                  "és %4")
                       .arg(amount(credits), amount(debits), amount(r.value(7).toDouble()),
                            amount(r.value(8).toDouble()));
        // Example: opening 1000, credits 200 and debits 50 require a closing of 1150; any stored
        // closing off by 0.005 or more is reported.
        if (differ(zaro, nyito + credits - debits))
            why << QStringLiteral("záró egyenlege %1, a nyitó egyenlegből%2 %3 adódik")
                       .arg(amount(zaro),
                            closed ? QStringLiteral(" és a tételekből")
                                   : QStringLiteral(", a jóváírásokból és a terhelésekből"),
                            amount(nyito + credits - debits));
        if (why.isEmpty())
            continue;
        // out holds only statement lines until the loop ends, so limit caps the number of
        // statements described, and the rest are counted.
        if (out.size() == limit) {
            ++more;
            continue;
        }
        out << QStringLiteral("Hibás bankkivonat-egyenleg: %1, %2, %3 (%4. kivonat): %5")
                   .arg(oneLine(r.value(2)), oneLine(r.value(3)),
                        r.value(4).toDate().toString(QStringLiteral("yyyy.MM.dd")),
                        r.value(5).toString(), why.join(QStringLiteral("; ")));
    }
    if (more)
        out << QStringLiteral("... és további %1 ilyen kivonat.").arg(more);
    return out;
}

void Rekarton::listBrokenBankChains()
{
    listing(kBankChainStep, [this] { return brokenBankChains(m_s); });
}

namespace
{

const QString kRekartonDone = QStringLiteral("Az adatellenőrzés minden lépése sikerült.");

} // namespace

void Rekarton::runShown()
{
    QList<::Rekarton::Failure> failures;
    QString stopped;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The busy window lives only within this block, so it is gone before a dialog is shown.
        BusyWindow busy(QStringLiteral("Dolgozom, ez több percig is eltarthat..."), 400);
        try {
            ::Rekarton check(Session::conn());
            check.setStepShown([&busy](const QString& label) { busy.setText(label); });
            check.setAfterStatement(
                [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
            // KerekitesBe equal to 1 turns the rounding step on.
            failures = check.run(KerekitesBe == 1);
        } catch (const DbError& e) {
            logDbError(e, nullptr, "data check");
            // An exception means run() never committed, which is why the message says nothing
            // changed.
            stopped = e.userText();
        }
    }
    QApplication::restoreOverrideCursor();
    // When the program is ending, no dialog is shown.
    if (Termination::requested())
        return;
    QString text;
    if (!stopped.isEmpty())
        text = QStringLiteral("Az adatellenőrzés megszakadt, semmi sem módosult:\n") + stopped;
    else if (!failures.isEmpty())
        text = ::Rekarton::report(failures);
    if (!text.isEmpty())
        Dialogs::error(QApplication::activeWindow(), text);
    else
        Dialogs::info(QApplication::activeWindow(), kRekartonDone);
}
