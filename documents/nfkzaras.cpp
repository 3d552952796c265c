/*
 * Implements year-end closing in three layers. Zaras holds the shared queries, the message texts
 * and the writing of vouchers. NfkZaras turns journal-ledger balance rows into the next year's
 * opening items, and FkvZaras turns account totals into a closing and an opening voucher. Both
 * closings give Zaras::close a list of vouchers and a fill callback. close refuses a year not yet
 * begun, then works in one snapshot transaction: it removes what an earlier closing of the year
 * left, calls fill so the balances are read without those vouchers, writes and posts every
 * voucher, and marks the year closed before it commits.
 */
#include "documents/nfkzaras.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/emptydate.h"
#include "core/postingcheck.h"
#include "core/session.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/utils.h"
#include "core/workdate.h"
#include "documents/vegyes.h"

namespace Zaras
{

QList<int> closedYears(int thazId)
{
    QList<int> out;
    const RowSet rs = Session::conn().select(
        QStringLiteral("SELECT ZEV FROM ZARAS where THAZ_ID = ? order by ZEV"), {thazId});
    for (const QVariantList& r : rs.rows)
        out << r.value(0).toInt();
    return out;
}

QString proposedYear(int thazId)
{
    const QList<int> closed = closedYears(thazId);
    // Years come in ascending order, so last() is the greatest: with closed years N-1 and N the
    // offer is N+1.
    if (!closed.isEmpty())
        return QString::number(closed.last() + 1);
    // With no closed year the offer falls back to the year management started; an empty start date
    // gives an empty string, which the caller has to handle.
    const QDate start = ThazManagement::of(thazId).start;
    return !isEmptyDate(start) ? QString::number(start.year()) : QString();
}

void reopen(int thazId, int ev)
{
    Session& s = Session::conn();
    // Only the ZARAS row goes. The vouchers the closing wrote stay in the books until a later
    // close of the same year finds them by their head text and removes them.
    Transaction tr(s);
    s.exec(QStringLiteral("DELETE FROM ZARAS WHERE THAZ_ID = ? AND ZEV = ?"), {thazId, ev});
    tr.commit();
}

void refreshClosedFlag()
{
    bool closed = false;
    // Without the data module or its table, the flag is read straight from the database.
    if (dm && dm->tblZevek) {
        // Closing and reopening the table makes it read its rows again, so a closing or reopening
        // just committed is seen.
        dm->tblZevek->close();
        dm->tblZevek->open();
        // Every row is scanned; the flag becomes true when any row matches both the working
        // condominium and the working year.
        for (int r = 0; r < dm->tblZevek->rowCount(); ++r)
            closed = closed
                     || (dm->tblZevek->value(r, QStringLiteral("THAZ_ID")).toInt() == AktThazId
                         && dm->tblZevek->value(r, QStringLiteral("ZEV")).toInt() == AktEv);
    } else {
        closed = closedYears(AktThazId).contains(AktEv);
    }
    AktEvLezart = closed;
}

void ensureYear(int thazId, int ev)
{
    Session& s = Session::conn();
    try {
        // Counts the condominium's document-number ranges for the year. When there are none, the
        // data module's standard ranges are created, but only when the data module exists.
        const int ranges = s.scalar(QStringLiteral("select count(*) from BIZS "
                                                   "where THAZID = ? and EV = ?"),
                                    {thazId, ev})
                               .toInt();
        if (ranges == 0 && dm)
            dm->NewBzStandard(ev);
        // YEARS is keyed by EV alone and shared by every condominium, so the year's row is
        // inserted only when no condominium has added it yet.
        if (s.scalar(QStringLiteral("select count(*) from YEARS where EV = ?"), {ev}).toInt() == 0) {
            Transaction tr(s);
            s.exec(QStringLiteral("INSERT INTO YEARS (EV) values(?)"), {ev});
            tr.commit();
            // An open Years table of the data module is refreshed so that its lists show the new
            // year.
            if (dm && dm->Years && dm->Years->isOpen())
                dm->Years->refresh();
        }
    } catch (const DbError& e) {
        // The closing still checks and runs; a missing range shows when the voucher is numbered.
        logDbError(e, nullptr, "year row of the closing");
    }
}

QStringList unpostedKinds(int thazId, int ev, bool invoices)
{
    struct Kind
    {
        const char* sql;
        const char* line;
    };
    // The order of the entries matters: n takes the first three kinds (bank, cash, mixed) always,
    // and the two invoice kinds only when invoices is true.
    static const Kind kinds[] = {
        {"select count(*) from BNKSUM where THAZID = ? and KONYVELT = 0 and EV = ? and NJ = 'B'",
         " - Bank könyvelés"},
        {"select count(*) from BNKSUM where THAZID = ? and KONYVELT = 0 and EV = ? and NJ = 'P'",
         " - Pénztár könyvelés"},
        {"select count(*) from VEGYESF where THAZID = ? and KONYVELT = 0 and EV = ?",
         " - Vegyes tételek"},
        {"select count(*) from BESZLAF where STORNO = 0 and STORNOZVA = 0 and THAZID = ? "
         "and KONYVELT = 0 and EV = ?",
         " - Bejövő számlák"},
        {"select count(*) from KISZLAF where STORNO = 0 and STORNOZVA = 0 and THAZID = ? "
         "and KONYVELT = 0 and EV = ?",
         " - Kimenő számlák"},
    };
    QStringList out;
    const int n = invoices ? 5 : 3;
    for (int i = 0; i < n; ++i)
        if (Session::conn().scalar(QString::fromUtf8(kinds[i].sql), {thazId, ev}).toInt() > 0)
            out << QString::fromUtf8(kinds[i].line);
    return out;
}

QString unpostedRefusal(int ev, const QStringList& kinds)
{
    // Each kind goes on its own line ending in \r, after the line that names the year.
    QString text = QStringLiteral("A(z) ") + QString::number(ev)
                   + QStringLiteral(".év nem zárható le! Van le nem könyvelt bizonylat:\r");
    for (const QString& k : kinds)
        text += k + QLatin1Char('\r');
    return text + QStringLiteral("menüpontban.");
}

QString notBegunRefusal(int ev)
{
    const QDate first(ev, 1, 1);
    // A year may be closed from its first day on: when today is 1 January of ev, first <= today
    // holds and the refusal is empty.
    if (first <= WorkDate::today())
        return {};
    return QStringLiteral("A(z) %1.év még nem kezdődött el, nem zárható le!\n"
                          "Egy évet legkorábban az első napjától (%2) lehet lezárni.")
        .arg(ev)
        .arg(first.toString(QStringLiteral("yyyy.MM.dd")));
}

QString reopenQuestion()
{
    return QStringLiteral("Ez az év már le van zárva! Fel akarja nyitni?");
}

QString reopenedText(int ev)
{
    return QStringLiteral("A(z) ") + QString::number(ev) + QStringLiteral(".év felnyitása elkészült");
}

QString closedText(int ev)
{
    return QStringLiteral("A(z) ") + QString::number(ev) + QStringLiteral(".év lezárása elkészült");
}

int insertHead(int thazId, int ev, int fkvTip, const QDate& vbdat, const QString& megj)
{
    // Fields not set here keep the defaults of Vegyes::Head.
    Vegyes::Head h;
    h.thazId = thazId;
    h.ev = ev;
    h.fkvTip = fkvTip;
    h.vbdat = vbdat;
    h.megj = megj;
    return Vegyes::saveHead(h);
}

void insertItem(int thazId, int ev, int fkvTip, int parentId, int tetel, int fkvId,
                const QString& tkjel, double ft, const QString& megj)
{
    Vegyes::Item it;
    it.thazId = thazId;
    it.ev = ev;
    it.fkvTip = fkvTip;
    it.parentId = parentId;
    it.tetel = tetel;
    it.fkvId = fkvId;
    it.tkjel = tkjel;
    it.ft = ft;
    it.megj = megj;
    // Closing items carry no title: jogcimId is 0.
    it.jogcimId = 0;
    Vegyes::saveItem(it);
}

namespace
{

QVariantMap voucherKey(int thazId, int ev, int id, int fkvTip, const QVariant& fkvBiz)
{
    // A voucher that was never posted has a null FKVBIZ; the posting procedures get 0 for it
    // instead.
    return {{QStringLiteral("THAZID"), thazId},
            {QStringLiteral("EV"), ev},
            {QStringLiteral("ID"), id},
            {QStringLiteral("FKVTIP"), fkvTip},
            {QStringLiteral("FKVBIZ"), fkvBiz.isNull() ? QVariant(0) : fkvBiz}};
}

} // namespace

// Toggles the voucher's posting. A posted head (KONYVELT 1) is un-posted by VEGYESFKV_DEL, and any
// other head is posted by VEGYESFKV_UPD. A missing head does nothing. close calls it on heads it
// has just written, so there the call posts.
void post(int thazId, int ev, int id, int fkvTip)
{
    Session& s = Session::conn();
    const RowSet head = s.select(QStringLiteral("select KONYVELT, FKVBIZ from VEGYESF "
                                                "where THAZID = ? and EV = ? and ID = ?"),
                                 {thazId, ev, id});
    if (head.isEmpty())
        return;
    const QVariantMap in =
        voucherKey(thazId, ev, id, fkvTip, head.value(0, QStringLiteral("FKVBIZ")));
    if (head.value(0, QStringLiteral("KONYVELT")).toInt() == 1) {
        s.callProc(QStringLiteral("VEGYESFKV_DEL"), in);
        return;
    }
    // The check is built before VEGYESFKV_UPD and verified after it, so it covers this posting
    // alone; the un-posting branch above is not checked.
    const PostingCheck check(s);
    s.callProc(QStringLiteral("VEGYESFKV_UPD"), in);
    check.verifyDocuments();
}

void removeVouchers(int thazId, int ev, const QString& megj, int fkvTip)
{
    Session& s = Session::conn();
    // Works through the vouchers newest first. A posted voucher is un-posted before VEGYESF_DELETE
    // removes it, so no posting is left without its voucher.
    const RowSet heads = s.select(QStringLiteral("select ID, KONYVELT, FKVBIZ from VEGYESF "
                                                 "where THAZID = ? and EV = ? and MEGJ = ? "
                                                 "order by ID desc"),
                                  {thazId, ev, megj});
    for (int r = 0; r < heads.size(); ++r) {
        const int id = heads.value(r, QStringLiteral("ID")).toInt();
        if (heads.value(r, QStringLiteral("KONYVELT")).toInt() == 1)
            s.callProc(QStringLiteral("VEGYESFKV_DEL"),
                       voucherKey(thazId, ev, id, fkvTip, heads.value(r, QStringLiteral("FKVBIZ"))));
        s.callProc(QStringLiteral("VEGYESF_DELETE"), {{QStringLiteral("THAZID"), thazId},
                                                      {QStringLiteral("EV"), ev},
                                                      {QStringLiteral("ID"), id}});
    }
}

void markClosed(int thazId, int ev)
{
    // close calls this last, inside its transaction, so the year is marked only after every
    // voucher has been written and posted.
    Session::conn().exec(QStringLiteral("INSERT INTO ZARAS (ZEV, THAZ_ID) VALUES (?, ?)"),
                         {ev, thazId});
}

QVector<int> close(int thazId, int ev, int fkvTip, QVector<Voucher> vouchers,
                   const std::function<void(QVector<Voucher>&)>& fill,
                   const std::function<void(int, int)>& progress)
{
    // The refusal comes before the transaction opens, so nothing is written. The user text is the
    // refusal itself, so the windows can show it unchanged.
    const QString notBegun = notBegunRefusal(ev);
    if (!notBegun.isEmpty()) {
        DbError refused(notBegun);
        refused.setUserText(notBegun);
        throw refused;
    }
    Session& s = Session::conn();
    // Snapshot mode: every read in the closing, fill's balance queries among them, sees one
    // consistent state of the database.
    Transaction tr(s, TxMode::Snapshot);
    // Removal comes before fill, so a repeated closing reads the books without the lines of its
    // own earlier vouchers.
    for (const Voucher& v : vouchers)
        removeVouchers(thazId, v.ev, v.head, fkvTip);
    // vouchers is a by-value copy, so fill sets the items on this copy and the caller's vector
    // stays unchanged.
    fill(vouchers);
    // The total of all items is counted first so that progress can report (done, total) from the
    // first item on.
    int total = 0;
    for (const Voucher& v : vouchers)
        total += v.items.size();
    int done = 0;
    QVector<int> heads;
    for (const Voucher& v : vouchers) {
        const int head = insertHead(thazId, v.ev, fkvTip, v.vbdat, v.head);
        for (int n = 0; n < v.items.size(); ++n) {
            // Items are numbered from 1 in vector order, and each item carries the voucher's megj
            // as its text.
            insertItem(thazId, v.ev, fkvTip, head, n + 1, v.items[n].fkvId, v.items[n].side,
                       v.items[n].ft, v.megj);
            if (progress)
                progress(++done, total);
        }
        heads << head;
    }
    // Posting starts only after every voucher has been written. heads[i] belongs to vouchers[i]
    // because both were built in the same order.
    for (int i = 0; i < vouchers.size(); ++i)
        post(thazId, vouchers[i].ev, heads[i], fkvTip);
    markClosed(thazId, ev);
    tr.commit();
    return heads;
}

} // namespace Zaras

namespace NfkZaras
{

// Example: debit row 10 (counter 20) has 1000 and credit row 20 has 300, so b = 700 and the items
// are (10, T, 700) and (r22, K, 700). If the credit row had 1500, b would be -500 and the items
// would be (20, K, 500) and (r21, T, 500).
QVector<Item> pairBalances(const QVector<Row>& debit, const QVector<Row>& credit, int r21,
                           int r22)
{
    const QString T = QStringLiteral("T");
    const QString K = QStringLiteral("K");
    QVector<Item> items;
    // Every balance item is followed by a counter item of the same amount on the other side, so
    // each pair sums to zero and the opening balances.
    auto add = [&](int row, const QString& side, double b) {
        const double ft = std::abs(b);
        items.append({row, side, ft});
        items.append(side == T ? Item{r22, K, ft} : Item{r21, T, ft});
    };
    // Marks the credit rows already netted against a debit row, so that the second loop skips
    // them.
    QVector<bool> paired(credit.size(), false);
    for (const Row& d : debit) {
        int c = -1;
        // Only the first credit row whose id equals the debit row's counter is taken. A debit row
        // without such a row is not netted, and its negative balance stays on its own row.
        for (int i = 0; i < credit.size() && c < 0; ++i)
            if (credit[i].id == d.counter)
                c = i;
        double b = RoundForint(d.balance);
        int negativeRow = d.id; // the row a negative balance goes on, as a credit
        if (c >= 0) {
            paired[c] = true;
            // Each side is rounded to forints on its own before netting.
            b -= RoundForint(credit[c].balance);
            negativeRow = credit[c].id;
        }
        // A balance of zero gives no items.
        if (b > 0)
            add(d.id, T, b);
        else if (b < 0)
            add(negativeRow, K, b);
    }
    // Credit rows no debit row pointed to are added on their own, in the order of the credit
    // vector.
    for (int i = 0; i < credit.size(); ++i) {
        if (paired[i])
            continue;
        const double b = RoundForint(credit[i].balance);
        // A negative credit balance is a debit balance of the row.
        if (b > 0)
            add(credit[i].id, K, b);
        else if (b < 0)
            add(credit[i].id, T, b);
    }
    return items;
}

namespace
{

QVector<Row> balanceRows(int thazId, int ev, const QString& tk, const QString& order)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select r.ID, r.ELLENROVAT, sum(fk.FT) from ROVAT r "
                       "left join FKVKARTON fk on fk.FKVID = r.ID and fk.THAZID = ? "
                       "and fk.DATUM between ? and ? "
                       "where ((r.NFK >= 1 and r.NFK <= 5) or (r.NFK >= 17 and r.NFK <= 20)) "
                       "and r.TK = ? "
                       "group by r.ID, r.ELLENROVAT order by ")
            + order,
        {thazId, QDate(ev, 1, 1), QDate(ev, 12, 31), tk});
    QVector<Row> out;
    for (const QVariantList& r : rs.rows)
        out.append({r.value(0).toInt(), r.value(1).toInt(), r.value(2).toDouble()});
    return out;
}

int firstRowOf(int nfk)
{
    // "first 1 … order by ID" picks the lowest id among the rows of the column.
    return Session::conn()
        .scalar(QStringLiteral("select first 1 ID from ROVAT where NFK = ? order by ID"), {nfk})
        .toInt();
}

} // namespace

Balances balances(int thazId, int ev)
{
    Balances b;
    b.debit = balanceRows(thazId, ev, QStringLiteral("T"), QStringLiteral("r.ID"));
    b.credit = balanceRows(thazId, ev, QStringLiteral("K"), QStringLiteral("r.ELLENROVAT, r.ID"));
    b.r21 = firstRowOf(21);
    b.r22 = firstRowOf(22);
    return b;
}

QString missingRows(int thazId, int ev)
{
    const Balances b = balances(thazId, ev);
    // Runs the same computation as the closing and looks for an item that landed on row 0. Counter
    // items of T go on r21 and those of K on r22, so a T item means r21 is missing and a K item
    // means r22 is. Only the first such item is reported.
    for (const Item& it : pairBalances(b.debit, b.credit, b.r21, b.r22)) {
        if (it.fkvId != 0)
            continue;
        const int nfk = it.side == QLatin1String("T") ? 21 : 22;
        const QString nev =
            Session::conn()
                .scalar(QStringLiteral("select NEV from NFK where ID = ?"), {nfk})
                .toString()
                .trimmed();
        return QStringLiteral("Hiányzik a naplófőkönyv %1. oszlopának (%2) rovata, amelyre a "
                              "nyitó tételek ellenoldala kerül!\nFelvehető: Kódtárak / "
                              "Könyvelési Adatok / Naplófőkönyv rovatok.")
            .arg(nfk)
            .arg(nev);
    }
    return {};
}

int close(int thazId, int ev, int fkvTip, const std::function<void(int, int)>& progress)
{
    const int next = ev + 1;
    // The single-entry closing writes only the next year's opening voucher, dated the first day of
    // that year.
    Zaras::Voucher opening{next, QDate(next, 1, 1), Zaras::kOpeningHead,
                           QString::number(next) + QStringLiteral(" nyitó tétel"), {}};
    const QVector<int> heads = Zaras::close(
        thazId, ev, fkvTip, {opening},
        [&](QVector<Zaras::Voucher>& v) {
            // The balances of year ev are read inside close's transaction, after the earlier
            // opening of year ev+1 has been removed.
            const Balances b = balances(thazId, ev);
            v[0].items = pairBalances(b.debit, b.credit, b.r21, b.r22);
        },
        progress);
    // heads has one entry per voucher given, so index 0 is the opening voucher's number.
    return heads.value(0);
}

} // namespace NfkZaras

namespace FkvZaras
{

QVector<Account> balances(int thazId, int ev)
{
    // Only accounts whose number starts with a character below '5' are read. sum(KFT) goes into
    // kov and sum(TFT) into tart, following the field order of Account.
    const RowSet rs = Session::conn().select(
        QStringLiteral("select k.FKVID, s.FKV, sum(k.KFT), sum(k.TFT) from FKVKARTON k "
                       "join SZREND s on s.ID = k.FKVID "
                       "where k.DATUM between ? and ? and k.THAZID = ? "
                       "and substring(s.FKV from 1 for 1) < '5' "
                       "group by k.FKVID, s.FKV order by s.FKV, k.FKVID"),
        {QDate(ev, 1, 1), QDate(ev, 12, 31), thazId});
    QVector<Account> out;
    for (const QVariantList& r : rs.rows)
        out.append({r.value(0).toInt(), r.value(1).toString(), r.value(2).toDouble(),
                    r.value(3).toDouble()});
    return out;
}

namespace
{

int accountsStarting(const QString& prefix)
{
    // Compares the first three characters of the account number, so 4911 and 491 both count as
    // beginning with 491.
    return Session::conn()
        .scalar(QStringLiteral("select count(*) from SZREND where substring(FKV from 1 for 3) = ?"),
                {prefix})
        .toInt();
}

int accountId(const QString& fkv)
{
    return Session::conn()
        .scalar(QStringLiteral("select first 1 ID from SZREND where FKV = ? order by ID"), {fkv})
        .toInt();
}

} // namespace

QString missingAccounts()
{
    // Where the account is kept: the message alone leaves a new office guessing.
    const QString where = QStringLiteral(
        "\nA számlarendben pontosan egy %1 kezdetű számla kell (%2). Felvehető: Kódtárak / "
        "Könyvelési Adatok / Számlarend.");
    // The count has to be exactly one: no such account and two such accounts are both refused.
    if (accountsStarting(QStringLiteral("491")) != 1)
        return QStringLiteral("Hiányzik a nyitómérleg számla!") +
               where.arg(QStringLiteral("491"), QStringLiteral("Nyitómérleg számla"));
    if (accountsStarting(QStringLiteral("492")) != 1)
        return QStringLiteral("Hiányzik a zárómérleg számla!") +
               where.arg(QStringLiteral("492"), QStringLiteral("Zárómérleg számla"));
    return {};
}

void closingItems(const QVector<Account>& accounts, int a491, int a492, QVector<Item>& closing,
                  QVector<Item>& opening)
{
    const QString T = QStringLiteral("T");
    const QString K = QStringLiteral("K");
    for (const Account& a : accounts) {
        // The 49x accounts are skipped, so the opening and closing balance accounts are never
        // closed against themselves.
        if (a.fkv.startsWith(QLatin1String("49")))
            continue;
        // Example: tart 1000 and kov 400 give a debit balance of 600. The closing credits the
        // account (K 600) and debits a492 (T 600); the opening debits the account (T 600) and
        // credits a491 (K 600).
        const bool debit = a.tart >= a.kov;
        const double amount = debit ? a.tart - a.kov : a.kov - a.tart;
        // Totals that agree but for the floating-point remainder of their sums.
        if (amount < 0.005)
            continue;
        const QString side = debit ? K : T; // the side that closes the account
        const QString other = debit ? T : K;
        closing.append({a.id, side, amount});
        closing.append({a492, other, amount});
        opening.append({a.id, other, amount});
        opening.append({a491, side, amount});
    }
}

QVector<int> close(int thazId, int ev, int fkvTip, const std::function<void(int, int)>& progress)
{
    const int next = ev + 1;
    // Index 0 is the closing on the last day of ev and index 1 the opening on the first day of the
    // next year; fill fills v[0] and v[1] in that order.
    const QVector<Zaras::Voucher> vouchers{
        {ev, QDate(ev, 12, 31), Zaras::kClosingHead,
         QString::number(ev) + QStringLiteral(" záró tétel"), {}},
        {next, QDate(next, 1, 1), Zaras::kOpeningHead,
         QString::number(next) + QStringLiteral(" nyitó tétel"), {}}};
    return Zaras::close(
        thazId, ev, fkvTip, vouchers,
        [&](QVector<Zaras::Voucher>& v) {
            // The 491 and 492 ids are looked up inside the transaction, after missingAccounts has
            // required each of them to be unique.
            closingItems(balances(thazId, ev), accountId(QStringLiteral("491")),
                         accountId(QStringLiteral("492")), v[0].items, v[1].items);
        },
        progress);
}

} // namespace FkvZaras
