// A year of a new office on a database made for use, in each kind of books, taking only the
// steps the windows of that kind offer (single-entry books post neither the charges nor the
// invoices) and the titles their lists offer: January's charges, the owners' payments by bank
// and in cash, an overpayment returned by bank and another in cash, a bank fee and interest,
// money moved from the bank to the cash desk, an outgoing invoice paid through the bank and
// another in cash, a supplier's invoice paid in part and a part of it refunded, cleaning paid
// from the cash desk, a voucher of a bill left unpaid, the year-end closing and the next year's
// opening, where last year's bills are paid. The books are checked against the figures a
// bookkeeper writes by hand: in single entry every journal-ledger column on the printed check
// of the columns and in the monthly journal-ledger, the printed journal-ledgers' captions over
// their amounts, the profit statement and the balance sheet of both years; in double entry
// every account's turnover; the next year opens with the statement's and the cash desk's
// balances, and reopened and closed again, the year keeps one opening.
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/pztitem.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/beszla.h"
#include "documents/frmkiszla.h"
#include "documents/frmmerered.h"
#include "documents/frmnfkzaras.h"
#include "documents/frmvb.h"
#include "documents/kiszla.h"
#include "documents/vegyes.h"
#include "masterdata/frmjogcimkrb.h"
#include "platform/report/pagemodel.h"
#include "register/eloirkonyv.h"
#include "register/thazeloir.h"
#include "reports/rptnfkcommands.h"
#include "reports/rptnfkquery.h"
#include "reports/rptnfktcommands.h"
#include "tests/e2e/office.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/listcapture.h"
#include "tests/support/listcompare.h"
#include "tests/support/testdb.h"

#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

constexpr int kYear = 2026;
constexpr int kNext = kYear + 1;
constexpr int kSingle = 0;
constexpr int kDouble = 1;

QDate day(int m, int d, int y = kYear)
{
    return QDate(y, m, d);
}

using Office::titleId;

// The key of a journal-ledger row by its short name.
int rowId(const char* rovidnev)
{
    return Session::conn()
        .scalar(QStringLiteral("select ID from ROVAT where ROVIDNEV = ?"),
                {QString::fromUtf8(rovidnev)})
        .toInt();
}

// The journal-ledger column of a row.
int columnOf(int rowId)
{
    return Session::conn()
        .scalar(QStringLiteral("select n.OSZLOP from ROVAT r join NFK n on n.ID = r.NFK "
                               "where r.ID = ?"),
                {rowId})
        .toInt();
}

// The codes among `codes` of the titles a list offers.
QStringList offered(Dataset& ds, const QStringList& codes)
{
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r)
        if (codes.contains(ds.value(r, QStringLiteral("KOD")).toString()))
            out << ds.value(r, QStringLiteral("KOD")).toString();
    out.sort();
    return out;
}

QStringList offered(const QString& sql, const QStringList& codes)
{
    Dataset ds;
    ds.setSql(sql);
    ds.open();
    return offered(ds, codes);
}

// The codes among `codes` of the titles the bank and cash item dialogs offer.
QStringList offeredItemTitles(const QStringList& codes)
{
    Dataset titles;
    BnkItem::openTitles(titles);
    return offered(titles, codes);
}

// A bank item of the statement: an owner's payment (alb, lako), an invoice's payment
// (partner, szla of the year szlaEv with its kind mps) or neither.
struct BankLine {
    const char* title;
    const char* side; // 'T' money in, 'K' money out
    double ft;
    int albId = 0, lakoId = 0;
    int partnerId = 0, szlaId = 0;
    const char* mps = "H";
    int szlaEv = kYear;
};

void saveBankLine(const BnkStatement::Head& st, int thazId, int fkvTip, const BankLine& l)
{
    BnkItem::Item it;
    it.bnkId = st.id;
    it.erteknap = st.day;
    it.tetel = BnkItem::nextItemNumber(st.id);
    it.albId = l.albId;
    it.lakoId = l.lakoId;
    it.partnerId = l.partnerId;
    it.szlaEv = l.szlaId ? l.szlaEv : 0;
    it.szlaId = l.szlaId;
    it.mps = QString::fromLatin1(l.albId ? "A" : l.mps);
    it.ft = l.ft;
    it.tkjel = QString::fromLatin1(l.side);
    it.jogcimId = titleId(QString::fromLatin1(l.title));
    BnkItem::save(it, thazId, fkvTip);
}

// A statement of the day with its items, closed and posted as the bank window does.
void postedStatement(int thazId, int fkvTip, int bankId, const QDate& on,
                     const QList<BankLine>& lines)
{
    double in = 0, out = 0;
    for (const BankLine& l : lines)
        (*l.side == 'T' ? in : out) += l.ft;
    BnkStatement::Head st = Office::dayHead(thazId, bankId, on, in, out);
    Office::storeStatement(st, thazId);
    for (const BankLine& l : lines)
        saveBankLine(st, thazId, fkvTip, l);
    const QString date = on.toString(QStringLiteral("yyyy.MM.dd"));
    Office::taken(QStringLiteral("Closing the statement of ") + date,
                  [&] { BnkStatement::closeOrReopen(st.id, false); });
    Office::taken(QStringLiteral("Posting the statement of ") + date,
                  [&] { BnkStatement::post(0, st.id, thazId, fkvTip); });
}

// A cash item: 'T' money in, 'K' money out; without a payer its kind stays empty, as the
// cash dialog leaves it.
PztItem::Item cashItem(const char* title, const char* side, double ft, const QString& nev)
{
    PztItem::Item it;
    it.ft = ft;
    it.tkjel = QString::fromLatin1(side);
    it.jogcimId = titleId(QString::fromLatin1(title));
    it.nev = nev;
    return it;
}

// A cash item of an owner.
PztItem::Item ownerCash(const char* side, double ft, const QString& nev, int albId, int lakoId)
{
    PztItem::Item it = cashItem("KKB", side, ft, nev);
    it.albId = albId;
    it.lakoId = lakoId;
    it.mps = QStringLiteral("A");
    return it;
}

// The printed check of the columns of the year: the lines of the columns that have a
// turnover, and the totals.
QStringList columnCheck(int year)
{
    QStringList out;
    const auto rep = previewedReport([&](QWidget* o) {
        NfktLists::columnCheck(o, QStringLiteral("x"), day(1, 1, year), day(12, 31, year));
    });
    const QStringList lines = rep ? printedLines(*rep) : QStringList{};
    for (const QString& l : lines) {
        // A column's line starts with its two-digit number and two blanks.
        const bool column = l.size() > 4 && l.at(0).isDigit() && l.at(1).isDigit() &&
                            l.mid(2, 2) == QLatin1String("  ");
        if ((column && !l.endsWith(QLatin1String("|0,00|0,00"))) ||
            l.startsWith(QStringLiteral("Összesen:")))
            out << l;
    }
    return out;
}

// The monthly journal-ledger's column totals of the year: "column:amount" for every column
// that has one.
QStringList monthlyTotals(int thazId, int year)
{
    const NfkQuery q = NfkQuery::byMonth(thazId, day(1, 1, year), day(12, 31, year));
    Dataset ds;
    ds.setSql(q.sql, q.params);
    ds.open();
    QStringList out;
    for (int c = 1; c <= 24; ++c) {
        double sum = 0;
        for (int r = 0; r < ds.rowCount(); ++r)
            sum += ds.value(r, QStringLiteral("F%1").arg(c)).toDouble();
        if (sum != 0)
            out << QStringLiteral("%1:%2").arg(c).arg(sum, 0, 'f', 0);
    }
    return out;
}

// The amounts of the last printed journal-ledger line labelled `label`, each as
// "caption|amount" under the caption printed over its place (a column's three places are
// three lines of captions, over three lines of amounts). Blank places are left out, and so
// are the balances of the paired columns, whose caption is only "egyenleg".
QStringList underCaptions(const PreparedReport& rep, const QString& label)
{
    constexpr double kRow = 3.2;
    for (qsizetype n = rep.pages.size() - 1; n >= 0; --n) {
        const PreparedPage& p = rep.pages[n];
        double top = -1, head = -1, left = -1;
        for (const PageItem& it : p.items) {
            if (it.kind != PageItem::Text)
                continue;
            if (it.text == label)
                top = it.rect.y();
            if (head < 0 && it.text == QStringLiteral("Bank bevétel")) {
                head = it.rect.y();
                left = it.rect.x();
            }
        }
        if (top < 0 || head < 0)
            continue;
        // (x, place) -> text, of the captions and of the line's amounts.
        QMap<QPair<int, int>, QString> captions, amounts;
        for (const PageItem& it : p.items) {
            if (it.kind != PageItem::Text || it.rect.x() < left - 0.01)
                continue;
            const int x = qRound(it.rect.x() * 10);
            const auto take = [&](double from, QMap<QPair<int, int>, QString>& into) {
                const int place = qRound((it.rect.y() - from) / kRow);
                if (it.rect.y() > from - 0.01 && place < 3 &&
                    qAbs(it.rect.y() - from - place * kRow) < 0.01)
                    into.insert({x, place}, it.text);
            };
            take(head, captions);
            take(top, amounts);
        }
        QStringList out;
        for (auto a = amounts.cbegin(); a != amounts.cend(); ++a) {
            const QString caption = captions.value(a.key());
            if (!a.value().trimmed().isEmpty() && caption != QLatin1String("egyenleg"))
                out << caption + QLatin1Char('|') + a.value();
        }
        return out;
    }
    return {QStringLiteral("no line ") + label};
}

// The opening voucher of the year: "row short name|side|amount", by item.
QStringList openingItems(int year)
{
    return rows(QStringLiteral("select r.ROVIDNEV, t.TKJEL, t.FT from VEGYEST t join VEGYESF f "
                               "on f.ID = t.PARENTID and f.EV = t.EV and f.THAZID = t.THAZID "
                               "join ROVAT r on r.ID = t.FKVID where f.EV = %1 and "
                               "f.MEGJ = 'Éves nyitó tétel' order by t.TETEL")
                    .arg(year));
}

// The profit statement and the balance sheet of the year as the window "Mérleg és
// eredménykimutatás" previews them: the lines that print an amount other than 0 (the year
// before, the year) and the totals' captions.
QList<QStringList> statements(int year)
{
    AktEv = year;
    TfrmMerEred w;
    w.tol->setValue(day(1, 1, year));
    w.ig->setValue(day(12, 31, year));
    QList<QStringList> out;
    for (const auto& rep : previewedReports(2, [&] { w.BitBtn1->click(); })) {
        QStringList lines;
        for (QString l : printedLines(*rep)) {
            l.replace(QLocale().groupSeparator(), QStringLiteral(" "));
            if ((l.endsWith(QLatin1String(" Ft")) && !l.endsWith(QLatin1String("|0 Ft|0 Ft"))) ||
                l.contains(QStringLiteral("ÖSSZESEN")))
                lines << l;
        }
        out << lines;
    }
    return out;
}

// An amount printed on a statement ("-10 000 Ft").
double forints(QString text)
{
    text.remove(QStringLiteral(" Ft"));
    text.remove(QLatin1Char(' '));
    return text.toDouble();
}

// The balance sheet's assets (sections A and B) and sources (C to F) of the year before and of
// the year, from the printed lines of the sections ("B|Forgóeszközök|before|year").
QString assetsAndSources(const QStringList& balanceSheet)
{
    double assets[2] = {0, 0}, sources[2] = {0, 0};
    for (const QString& l : balanceSheet) {
        const QStringList f = l.split(QLatin1Char('|'));
        if (f.size() != 4 || f[0].size() != 1)
            continue;
        double* side = QStringLiteral("AB").contains(f[0]) ? assets : sources;
        side[0] += forints(f[2]);
        side[1] += forints(f[3]);
    }
    return QStringLiteral("assets %1 / %2, sources %3 / %4")
        .arg(assets[0], 0, 'f', 0)
        .arg(assets[1], 0, 'f', 0)
        .arg(sources[0], 0, 'f', 0)
        .arg(sources[1], 0, 'f', 0);
}

// The road of the year up to its end, in the books of fkvTip: the condominium, its bank
// account and its cash desk, the lift company and its repair invoice.
struct Road {
    int thaz = 0;
    int bank = 0;
    int desk = 0;
    int lift = 0;
    int repair = 0;
};

void travel(Tdm& tdm, int fkvTip, Road* road)
{
    WorkDate::setToday(day(1, 2));
    const int thaz =
        Office::condominium(QStringLiteral("HOLD5"), QStringLiteral("Hold utcai Társasház"),
                            QStringLiteral("Hold utca"), QStringLiteral("5"), fkvTip, day(1, 1));
    tdm.openStartDatasets();

    // What the user types: the bank account and the cash desk on their journal-ledger rows
    // (in double entry the accounts 384 and 381 of the same keys), three units with their
    // owners, two partners and the common cost of 250 Ft a square metre.
    const int bank =
        Office::ownAccount(thaz, QStringLiteral("Elszámolási számla"), 0, rowId("Bankszámla"));
    const int desk = Office::ownAccount(thaz, QStringLiteral("Házipénztár"), 6, rowId("Pénztár"));
    const int u1 = Office::unit(thaz, QStringLiteral("1"), 40, 4000);
    const int u2 = Office::unit(thaz, QStringLiteral("2"), 48, 2800);
    const int u3 = Office::unit(thaz, QStringLiteral("3"), 64, 3200);
    const int anna = Office::owner(u1, QStringLiteral("Arany Anna"), day(1, 1), true, 100);
    const int bela = Office::owner(u2, QStringLiteral("Bokor Béla"), day(1, 1), true, 100);
    const int cecil = Office::owner(u3, QStringLiteral("Cser Cecil"), day(1, 1), true, 100);
    const int tenant = Office::partner(QStringLiteral("BERLO"), QStringLiteral("Bérlő Kft."));
    const int lift = Office::partner(QStringLiteral("LIFT"), QStringLiteral("Lift Kft."));
    QCOMPARE(Office::commonCost(thaz, titleId(QStringLiteral("KK")), day(1, 1)), QStringList());

    // The lists offer what this road uses: the invoice items the titles of rent, services
    // invoiced on and a supplier's repair (in single-entry books their narrowed list); the
    // bank and cash items the payment, fee, interest, transfer, cleaning and invoice titles.
    const QStringList invoiceTitles{"BERL", "JAV", "TOVSZ"};
    if (fkvTip == kSingle) {
        QCOMPARE(offered(Beszla::singleEntryTitlesSql(), invoiceTitles), invoiceTitles);
        for (const QString& t : invoiceTitles)
            QVERIFY(Kiszla::titleAllowedSingleEntry(titleId(t)));
    } else {
        Dataset titles;
        Kiszla::openTitles(&titles);
        QCOMPARE(offered(titles, invoiceTitles), invoiceTitles);
    }
    const QStringList itemTitles{"ATV", "BANK", "BERL", "BKAM", "JAV", "KKB", "TAK", "TOVSZ"};
    QCOMPARE(offeredItemTitles(itemTitles), itemTitles);

    // --- January's charges: 10 000, 12 000 and 16 000, posted where the books post them ---
    EloirKonyv::buildMonth(thaz, fkvTip, day(1, 1), day(1, 10));
    if (fkvTip == kDouble)
        for (const EloirKonyv::Month& m : EloirKonyv::months(thaz))
            EloirKonyv::post(m, fkvTip);
    // What each owner owes on her current account.
    const auto owes = [&] {
        QStringList out;
        const QList<QPair<int, int>> owners{{u1, anna}, {u2, bela}, {u3, cecil}};
        for (const auto& [alb, lako] : owners)
            out << QString::number(
                BnkItem::balances(thaz, alb, lako, 0, 0, QStringLiteral("A"), day(12, 31))
                    .egyenleg);
        return out;
    };
    QCOMPARE(owes(), (QStringList{"10000", "12000", "16000"}));

    // --- the invoices, entered and closed (and posted in double entry): rent of the common
    // room 26 250 and a service invoiced on 10 000 to the tenant, the lift's repair of
    // 30 000 ---
    const auto outgoing = [&](const char* title, double amount, const QString& text) {
        Kiszla::Head h;
        h.szlakelt = h.szlatelj = day(1, 20);
        h.fizhat = day(2, 5);
        h.partnerId = tenant;
        h.nap = 15;
        const int biz = Kiszla::saveHead(h, thaz, kYear, fkvTip);
        Kiszla::Item it;
        it.jogcimId = titleId(QString::fromLatin1(title));
        it.afaId = Session::conn()
                       .scalar(QStringLiteral("select ID from AFA where AFAJEL = 'AM'"))
                       .toInt();
        it.afajel = QStringLiteral("AM");
        it.db = 1;
        it.ar = amount;
        it.sor1 = text;
        Kiszla::saveItem(it, thaz, kYear, biz, fkvTip);
        KiszlaWin::closeInvoice(thaz, kYear, biz);
        if (fkvTip == kDouble)
            KiszlaWin::post(0, biz, thaz, kYear, fkvTip, h.szlatelj);
        return biz;
    };
    const int rent = outgoing("BERL", 26250, QStringLiteral("Terembérlet január"));
    const int service = outgoing("TOVSZ", 10000, QStringLiteral("Áramdíj továbbszámlázva"));
    Beszla::Head inv;
    inv.szamlaszam = QStringLiteral("L-26/3");
    inv.szlatelj = inv.szlakelt = day(1, 3);
    inv.fizhat = day(1, 18);
    inv.partnerId = lift;
    inv.netto = inv.brutto = 30000;
    const qint64 repair = Beszla::saveHead(inv, thaz, kYear, fkvTip);
    {
        Beszla::Item it;
        it.thazId = thaz;
        it.ev = kYear;
        it.bizszam = repair;
        it.tetel = Beszla::nextPosition(thaz, kYear, repair);
        it.jogcimId = titleId(QStringLiteral("JAV"));
        it.netto = it.brutto = 30000;
        Beszla::saveItem(it);
    }
    if (fkvTip == kDouble)
        Beszla::post(0, kYear, repair, thaz, fkvTip, inv.szlatelj);

    // --- the bank: Anna pays 12 000 where she owes 10 000, Béla pays, the fee and the
    // interest, 5 000 to the cash desk; then the rent in and 20 000 of the repair out ---
    postedStatement(thaz, fkvTip, bank, day(1, 15),
                    {{"KKB", "T", 12000, u1, anna},
                     {"KKB", "T", 12000, u2, bela},
                     {"BANK", "K", 500},
                     {"BKAM", "T", 150},
                     {"ATV", "K", 5000}});
    postedStatement(thaz, fkvTip, bank, day(2, 10),
                    {{"BERL", "T", 26250, 0, 0, tenant, rent, "K"},
                     {"JAV", "K", 20000, 0, 0, lift, int(repair), "B"}});

    // --- the cash desk: the 5 000 from the bank, Cecil's 17 000 where he owes 16 000, the
    // service ---
    Office::postedCashDay(Office::dayHead(thaz, desk, day(1, 15), 0, 0), thaz, fkvTip,
                          {cashItem("ATV", "T", 5000, QStringLiteral("Bankból")),
                           ownerCash("T", 17000, QStringLiteral("Cser Cecil"), u3, cecil)});
    {
        PztItem::Item paid = cashItem("TOVSZ", "T", 10000, QStringLiteral("Bérlő Kft."));
        paid.partnerId = tenant;
        paid.szlaEv = kYear;
        paid.szlaId = service;
        paid.mps = QStringLiteral("K");
        Office::postedCashDay(Office::dayHead(thaz, desk, day(2, 10), 0, 0), thaz, fkvTip, {paid});
    }
    QCOMPARE(owes(), (QStringList{"-2000", "0", "-1000"}));

    // --- against the titles' usual way: Anna's 2 000 back to her by bank, the lift company
    // refunds 1 000 of the repair, Cecil's 1 000 back to him in cash; the cleaning of
    // 3 000 paid from the cash desk ---
    postedStatement(thaz, fkvTip, bank, day(3, 10),
                    {{"KKB", "K", 2000, u1, anna}, {"JAV", "T", 1000}});
    Office::postedCashDay(Office::dayHead(thaz, desk, day(3, 10), 0, 0), thaz, fkvTip,
                          {ownerCash("K", 1000, QStringLiteral("Cser Cecil"), u3, cecil),
                           cashItem("TAK", "K", 3000, QStringLiteral("Tiszta Kft."))});
    ZB_COMPARE_LINES(Dialogs::shown(), QStringList());
    QCOMPARE(owes(), (QStringList{"0", "0", "0"}));

    // --- a voucher: a plumber's bill of 4 000 not paid by the year's end ---
    {
        WorkDate::setToday(day(12, 31));
        Vegyes::Head h;
        h.thazId = thaz;
        h.ev = kYear;
        h.fkvTip = fkvTip;
        h.vbdat = day(12, 31);
        h.megj = QStringLiteral("Kifizetetlen vízszerelés");
        const int vb = Vegyes::saveHead(h);
        const auto item = [&](int tetel, int row, const char* side, double ft) {
            Vegyes::Item it;
            it.thazId = thaz;
            it.ev = kYear;
            it.fkvTip = fkvTip;
            it.parentId = vb;
            it.tetel = tetel;
            it.fkvId = row;
            // The single-entry item editor takes the side of the row's column; in double
            // entry the user chooses it.
            it.tkjel =
                fkvTip == kSingle ? Vegyes::sideOfColumn(columnOf(row)) : QString::fromLatin1(side);
            it.ft = ft;
            it.megj = h.megj;
            Vegyes::saveItem(it);
        };
        // The repairs' row and the suppliers' row (in double entry 522 and 454).
        item(1, rowId("Karbantartás"), "T", 4000);
        item(2, rowId("Szállítók"), "K", 4000);
        VbDesk::post(thaz, kYear, vb, fkvTip, 0, false);
    }

    road->thaz = thaz;
    road->bank = bank;
    road->desk = desk;
    road->lift = lift;
    road->repair = int(repair);
}

// In the next year, through the bank window: the plumber's 4 000 carried from the year
// before paid under the title that pays off a supplier, and the rest of the lift's repair,
// 10 000, on its invoice.
void payLastYearsBills(int fkvTip, const Road& r)
{
    WorkDate::setToday(day(1, 20, kNext));
    AktEv = kNext;
    Dialogs::clearShown();
    ZB_COMPARE_LINES(offeredItemTitles({"SZALL"}), QStringList{"SZALL"});
    postedStatement(r.thaz, fkvTip, r.bank, day(1, 20, kNext),
                    {{"SZALL", "K", 4000}, {"JAV", "K", 10000, 0, 0, r.lift, r.repair, "B"}});
    ZB_COMPARE_LINES(Dialogs::shown(), QStringList());
}

// The closing balance of the last statement or cash day of the bank account or cash desk.
double closingBalance(int bankId)
{
    return Session::conn()
        .scalar(QStringLiteral("select first 1 ZARO from BNKSUM where BANKID = ? "
                               "order by BANKNAP desc"),
                {bankId})
        .toDouble();
}

// The year's closing through the window of the books' kind; reopen: the year is closed and
// the question answered Yes.
template <class W> void runClosing(bool reopen = false)
{
    W w;
    w.ev->setText(QString::number(kYear));
    if (reopen)
        Dialogs::pushAnswer(true);
    w.BitBtn1->click();
}

// After the year's closing, one more click of the closing window on the next year, on
// 15 December, a year not begun: refused, nothing closed, no opening of the year after.
template <class W> void nextYearRefused(int thazId)
{
    const QDate was = WorkDate::today();
    WorkDate::setToday(day(12, 15));
    Dialogs::clearShown();
    {
        W w;
        w.ev->setText(QString::number(kNext));
        w.BitBtn1->click();
    }
    WorkDate::setToday(was);
    QCOMPARE(Dialogs::shown(),
             QStringList{QStringLiteral("info: A(z) 2027.év még nem kezdődött el, nem zárható "
                                        "le!\nEgy évet legkorábban az első napjától "
                                        "(2027.01.01) lehet lezárni.")});
    QCOMPARE(rows(QStringLiteral("select count(*) from ZARAS where THAZ_ID = %1 and ZEV = %2")
                      .arg(thazId)
                      .arg(kNext)),
             QStringList{"0"});
    QCOMPARE(rows(QStringLiteral("select count(*) from VEGYESF where THAZID = %1 and EV = %2")
                      .arg(thazId)
                      .arg(kNext + 1)),
             QStringList{"0"});
}

} // namespace

class TstBookYear : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    // Each road runs through Office::road: a step the program refuses fails its own function,
    // and the functions after it still run.
    void singleEntryYear() { Office::road([this] { singleEntryYearRoad(); }); }
    void singleEntryTitlesOfHerOwn() { Office::road([this] { titlesOfHerOwnRoad(); }); }
    void doubleEntryYear() { Office::road([this] { doubleEntryYearRoad(); }); }

private:
    void singleEntryYearRoad()
    {
        Fixture o(TestDb::DayOne);
        Tdm& tdm = o.start();
        Dialogs::clearShown();
        Road r;
        travel(tdm, kSingle, &r);
        if (QTest::currentTestFailed())
            return;
        const int thaz = r.thaz;

        // --- the year's journal-ledger as a bookkeeper writes it by hand ---
        // 1 Bank in: 12 000 + 12 000 + 150 + 26 250 + the refunded repair 1 000 = 51 400
        // 2 Bank out: 500 + 5 000 + 20 000 + Anna's 2 000 = 27 500
        // 4 Cash in: 5 000 + 17 000 + 10 000 = 32 000; 5 cash out: Cecil's 1 000 + 3 000
        // 7 Sales revenue: rent 26 250 + the service 10 000 = 36 250
        // 8 Owners' contributions and interest: 12 000 + 12 000 + 17 000 - 2 000 - 1 000
        //   + 150 = 38 150 (a refund is a storno on the revenue's own side)
        // 14 Other costs: fee 500 + repair 20 000 - 1 000 + cleaning 3 000 + the plumber's
        //   4 000 = 26 500
        // 20 Suppliers up 4 000; 21/22 the transfer out of the bank and into the cash desk.
        // Debit 51 400 + 32 000 + 26 500 + 5 000 = 114 900 = credit 27 500 + 4 000 + 36 250
        // + 38 150 + 4 000 + 5 000.
        const QStringList year = {
            "01  Bankszámla bevétel|Bevétel|51 400,00|0,00",
            "02  Bankszámla kiadás|Kiadás|0,00|27 500,00",
            "04  Pénztár bevétel|Bevétel|32 000,00|0,00",
            "05  Pénztár kiadás|Kiadás|0,00|4 000,00",
            "07  Értékesítés árbevétele|Bevétel|0,00|36 250,00",
            "08  Értékesítéshez nem kapcsolódó bevétel|Bevétel|0,00|38 150,00",
            "14  Egyéb költség|Költség|26 500,00|0,00",
            "20  Kötelezettség növekedés|Növekedés|0,00|4 000,00",
            "21  Pénzügyi elszámolások csökkenés|Csökkenés|5 000,00|0,00",
            "22  Pénzügyi elszámolások növekedés|Növekedés|0,00|5 000,00",
            "Összesen:|114 900,00|114 900,00"};
        ZB_COMPARE_LINES(columnCheck(kYear), year);
        ZB_COMPARE_LINES(monthlyTotals(thaz, kYear),
                         (QStringList{"1:51400", "2:27500", "4:32000", "5:4000", "7:36250",
                                      "8:38150", "14:26500", "20:4000", "21:5000", "22:5000"}));
        // The bank's and the cash desk's columns are their statements and cash days:
        // 51 400 - 27 500 and 32 000 - 4 000 are the last closing balances.
        const double bankClosing = closingBalance(r.bank);
        QCOMPARE(bankClosing, 23900.0);
        QCOMPARE(closingBalance(r.desk), 28000.0);

        // --- the printed journal-ledgers: the same amounts under the captions of their
        // meaning, nothing under VAT, wages or subscribed capital; March holds the refunds
        // and the cleaning (bank in 1 000, out 2 000; cash out 1 000 + 3 000; contributions
        // -2 000 - 1 000; costs -1 000 + 3 000), the balances stand as at the year's end ---
        const QStringList printedYear = {
            "Bank bevétel|51 400,00",    "Bank kiadás|27 500,00",     "Bank egyenleg|23 900,00",
            "Pénztár bevétel|32 000,00", "Pénztár kiadás|4 000,00",   "Pzt. egyenleg|28 000,00",
            "Ért. árbevétel|36 250,00",  "Er.nemk.bevétel|38 150,00", "Egyéb ktg.|26 500,00",
            "Köteleztts.növ.|4 000,00",  "Pü.e.elsz csök.|5 000,00",  "Pü.e.elsz.növ.|5 000,00"};
        QStringList printedMarch = {"Bank bevétel|1 000,00",   "Bank kiadás|2 000,00",
                                    "Bank egyenleg|23 900,00", "Pénztár kiadás|4 000,00",
                                    "Pzt. egyenleg|28 000,00", "Er.nemk.bevétel|-3 000,00",
                                    "Egyéb ktg.|2 000,00"};
        const auto byMonth = previewedReport([&](QWidget* w) {
            NfkLists::byMonth(w, QStringLiteral("Naplófőkönyv havonként"), day(1, 1), day(12, 31));
        });
        QVERIFY(byMonth);
        ZB_COMPARE_LINES(underCaptions(*byMonth, QStringLiteral("2026 összesen:")), printedYear);
        ZB_COMPARE_LINES(underCaptions(*byMonth, QStringLiteral("2026.03")), printedMarch);
        const auto byDocument = previewedReport([&](QWidget* w) {
            NfkLists::byDocument(w, QStringLiteral("Naplófőkönyv bizonylatonként"), day(1, 1),
                                 day(12, 31));
        });
        QVERIFY(byDocument);
        ZB_COMPARE_LINES(underCaptions(*byDocument, QStringLiteral("Összesen:")), printedYear);
        // The list by document gives a month's own balance (1 000 - 2 000, 0 - 4 000), the
        // list by month the balance at the month's end.
        printedMarch[2] = QStringLiteral("Bank egyenleg|-1 000,00");
        printedMarch[4] = QStringLiteral("Pzt. egyenleg|-4 000,00");
        ZB_COMPARE_LINES(
            underCaptions(*byDocument, QStringLiteral("2026.03. hó forgalma összesen:")),
            printedMarch);

        // --- the profit statement and the balance sheet of the year ---
        // Revenue (A I 08): 36 250 + 38 150 = 74 400; costs (B III): 26 500; result
        // 74 400 - 26 500 = 47 900. Money (B IV): bank 23 900 + cash 28 000 = 51 900 (the
        // transfer nets out); short-term liabilities (F II): the plumber's 4 000; equity (C):
        // the year's result 47 900; assets 51 900 = sources 47 900 + 4 000.
        const QList<QStringList> first = statements(kYear);
        QCOMPARE(first.size(), 2);
        ZB_COMPARE_LINES(
            first[0], (QStringList{"A|Végleges pénzbevételek|0 Ft|74 400 Ft",
                                   "A|I.|Pénzügyileg rendezett bevételek|0 Ft|74 400 Ft",
                                   "A|I.|08|Egyéb bevételek|0 Ft|74 400 Ft",
                                   "B|Végleges pénzkiadások|0 Ft|26 500 Ft",
                                   "B|III.|Ráfordításként érvényesíthető kiadások|0 Ft|26 500 Ft",
                                   "C|Tárgyévi pénzügyi eredmény|0 Ft|47 900 Ft",
                                   "E|Adózás elötti eredmény|0 Ft|47 900 Ft",
                                   "H|Tárgyévi eredmény|0 Ft|47 900 Ft"}));
        ZB_COMPARE_LINES(
            first[1],
            (QStringList{"B|Forgóeszközök|0 Ft|51 900 Ft", "B|IV.|Pénzeszközök|0 Ft|51 900 Ft",
                         "ESZKÖZÖK ÖSSZESEN", "C|Saját tőke|0 Ft|47 900 Ft",
                         "C|IV.|Tárgyévi eredmény alaptev.|0 Ft|47 900 Ft",
                         "F|Kötelezettségek|0 Ft|4 000 Ft",
                         "F|II.|Rövid lejáratú kötelezettségek|0 Ft|4 000 Ft",
                         "FORRÁSOK ÖSSZESEN"}));
        QCOMPARE(assetsAndSources(first[1]), QStringLiteral("assets 0 / 51900, sources 0 / 51900"));

        // --- the year-end closing, through its window ---
        AktEv = kYear;
        WorkDate::setToday(day(12, 31));
        const QStringList opening{QString::fromUtf8("Bankszámla|T|23900"),
                                  QString::fromUtf8("Áthozott tartalék|K|23900"),
                                  QString::fromUtf8("Pénztár|T|28000"),
                                  QString::fromUtf8("Áthozott tartalék|K|28000"),
                                  QString::fromUtf8("Szállítók|K|4000"),
                                  QString::fromUtf8("Áthozott köt. ell.|T|4000")};
        runClosing<TfrmNFKZaras>();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2026.év lezárása elkészült"));
        nextYearRefused<TfrmNFKZaras>(thaz);
        ZB_COMPARE_LINES(openingItems(kNext), opening);
        QCOMPARE(rows(QStringLiteral("select KONYVELT, TARTOZIK - KOVETEL from VEGYESF where "
                                     "EV = 2027")),
                 QStringList{"1|0"});
        // The next year opens with the statement's and the cash desk's balances against the
        // carried reserve (23 900 + 28 000 = 51 900) and the suppliers' 4 000 against their
        // counter row: debit 23 900 + 28 000 + 4 000 = 55 900 = credit 4 000 + 51 900.
        const QStringList nextYear = {
            "01  Bankszámla bevétel|Bevétel|23 900,00|0,00",
            "04  Pénztár bevétel|Bevétel|28 000,00|0,00",
            "20  Kötelezettség növekedés|Növekedés|0,00|4 000,00",
            "21  Pénzügyi elszámolások csökkenés|Csökkenés|4 000,00|0,00",
            "22  Pénzügyi elszámolások növekedés|Növekedés|0,00|51 900,00",
            "Összesen:|55 900,00|55 900,00"};
        ZB_COMPARE_LINES(columnCheck(kNext), nextYear);
        QCOMPARE(rows(QStringLiteral("select sum(FT) from FKVKARTON where THAZID = %1 and "
                                     "FKVID = %2 and EV = 2027")
                          .arg(thaz)
                          .arg(rowId("Bankszámla"))),
                 QStringList{QString::number(bankClosing)});

        // --- reopened and closed again: one opening, the same ---
        runClosing<TfrmNFKZaras>(true);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2026.év felnyitása elkészült"));
        runClosing<TfrmNFKZaras>();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2026.év lezárása elkészült"));
        ZB_COMPARE_LINES(openingItems(kNext), opening);
        QCOMPARE(rows(QStringLiteral("select count(*), sum(KONYVELT) from VEGYESF where "
                                     "EV = 2027")),
                 QStringList{"1|1"});
        ZB_COMPARE_LINES(columnCheck(kNext), nextYear);

        // --- the next year: last year's bills paid ---
        payLastYearsBills(kSingle, r);
        if (QTest::currentTestFailed())
            return;
        // 2 Bank out: 4 000 + 10 000 = 14 000; 14 the lift's rest, a cost of this year in
        // single entry, 10 000; 19 suppliers down 4 000, so 20 - 19 = 0. Debit 23 900 +
        // 28 000 + 10 000 + 4 000 + 4 000 = 69 900 = credit 14 000 + 4 000 + 51 900.
        ZB_COMPARE_LINES(
            columnCheck(kNext),
            (QStringList{"01  Bankszámla bevétel|Bevétel|23 900,00|0,00",
                         "02  Bankszámla kiadás|Kiadás|0,00|14 000,00",
                         "04  Pénztár bevétel|Bevétel|28 000,00|0,00",
                         "14  Egyéb költség|Költség|10 000,00|0,00",
                         "19  Kötelezettség csökkenés|Csökkenés|4 000,00|0,00",
                         "20  Kötelezettség növekedés|Növekedés|0,00|4 000,00",
                         "21  Pénzügyi elszámolások csökkenés|Csökkenés|4 000,00|0,00",
                         "22  Pénzügyi elszámolások növekedés|Növekedés|0,00|51 900,00",
                         "Összesen:|69 900,00|69 900,00"}));
        ZB_COMPARE_LINES(monthlyTotals(thaz, kNext),
                         (QStringList{"1:23900", "2:14000", "4:28000", "14:10000", "19:4000",
                                      "20:4000", "21:4000", "22:51900"}));
        // 23 900 - 14 000 is the statement's closing balance.
        QCOMPARE(closingBalance(r.bank), 9900.0);

        // --- the profit statement and the balance sheet of the next year beside the year
        // before: no revenue, costs 10 000, a loss of 10 000; money: bank 9 900 + cash 28 000
        // = 37 900; suppliers 4 000 - 4 000 = 0; equity: the carried result 51 900 - 4 000
        // = 47 900 (C II) and the year's -10 000 (C IV), 37 900 = the assets ---
        const QList<QStringList> second = statements(kNext);
        QCOMPARE(second.size(), 2);
        ZB_COMPARE_LINES(
            second[0],
            (QStringList{"A|Végleges pénzbevételek|74 400 Ft|0 Ft",
                         "A|I.|Pénzügyileg rendezett bevételek|74 400 Ft|0 Ft",
                         "A|I.|08|Egyéb bevételek|74 400 Ft|0 Ft",
                         "B|Végleges pénzkiadások|26 500 Ft|10 000 Ft",
                         "B|III.|Ráfordításként érvényesíthető kiadások|26 500 Ft|10 000 Ft",
                         "C|Tárgyévi pénzügyi eredmény|47 900 Ft|-10 000 Ft",
                         "E|Adózás elötti eredmény|47 900 Ft|-10 000 Ft",
                         "H|Tárgyévi eredmény|47 900 Ft|-10 000 Ft"}));
        ZB_COMPARE_LINES(second[1],
                         (QStringList{"B|Forgóeszközök|51 900 Ft|37 900 Ft",
                                      "B|IV.|Pénzeszközök|51 900 Ft|37 900 Ft", "ESZKÖZÖK ÖSSZESEN",
                                      "C|Saját tőke|47 900 Ft|37 900 Ft",
                                      "C|II.|Tôkeváltozás/Eredmény|0 Ft|47 900 Ft",
                                      "C|IV.|Tárgyévi eredmény alaptev.|47 900 Ft|-10 000 Ft",
                                      "F|Kötelezettségek|4 000 Ft|0 Ft",
                                      "F|II.|Rövid lejáratú kötelezettségek|4 000 Ft|0 Ft",
                                      "FORRÁSOK ÖSSZESEN"}));
        QCOMPARE(assetsAndSources(second[1]),
                 QStringLiteral("assets 51900 / 37900, sources 51900 / 37900"));
    }

    // An office of single-entry books makes titles of its own in the title window, as the
    // window offers them: a revenue on the bank's and the cash desk's rows with its counter
    // row among the posting rows, a cost on its own row, and a loan's repayment split over two
    // rows. Each posts by bank and by cash, money in and money out, and the columns read as
    // the bookkeeper's hand figures. A title whose rows leave part of the money out is refused
    // at posting, naming it and what to change; every day-one title opens in the window
    // without a warning, its bank and cash rows shown, and saved unchanged stays as it was.
    void titlesOfHerOwnRoad()
    {
        Fixture o(TestDb::DayOne);
        Tdm& tdm = o.start();
        Dialogs::clearShown();
        WorkDate::setToday(day(3, 1));
        const int thaz =
            Office::condominium(QStringLiteral("NAP7"), QStringLiteral("Nap utcai Társasház"),
                                QStringLiteral("Nap utca"), QStringLiteral("7"), kSingle,
                                day(1, 1));
        tdm.openStartDatasets();
        const int bank =
            Office::ownAccount(thaz, QStringLiteral("Elszámolási számla"), 0, rowId("Bankszámla"));
        const int desk =
            Office::ownAccount(thaz, QStringLiteral("Házipénztár"), 6, rowId("Pénztár"));

        // --- the day-one titles, each opened and accepted unchanged ---
        const QString all = QStringLiteral("select * from JOGCIM order by ID");
        const QStringList before = rows(all);
        const RowSet ids = Session::conn().select(QStringLiteral("select ID, KOD, BNKFKV, "
                                                                 "PZTFKV from JOGCIM"));
        QVERIFY(ids.size() >= 28);
        for (int i = 0; i < ids.size(); ++i) {
            const QString kod = ids.value(i, QStringLiteral("KOD")).toString();
            tdm.Jogcim_view->open();
            QVERIFY(tdm.Jogcim_view->locate(QStringLiteral("ID"), ids.value(i, QStringLiteral("ID"))));
            TFrmJogCimkrb e;
            e.Fill(false);
            showActive(e);
            QVERIFY2(e.otherKindWarning().isEmpty(), qPrintable(kod));
            const bool bankRule = ids.value(i, QStringLiteral("BNKFKV")).toInt() > 0;
            const bool cashRule = ids.value(i, QStringLiteral("PZTFKV")).toInt() > 0;
            QVERIFY2(e.BnkFkv->currentText().isEmpty() != bankRule, qPrintable(kod));
            QVERIFY2(e.PztFkv->currentText().isEmpty() != cashRule, qPrintable(kod));
            e.OKbtnClick();
            QVERIFY2(Dialogs::shown().isEmpty(), qPrintable(kod + QLatin1Char(' ') +
                                                            Dialogs::shown().join(QLatin1Char('|'))));
            QCOMPARE(e.result(), int(QDialog::Accepted));
        }
        ZB_COMPARE_LINES(rows(all), before);

        // --- three titles of her own, as the window offers their rows ---
        struct Share {
            const char* row;
            double szaz;
        };
        const auto make = [&](const char* kod, const char* nev, int tipus, const char* costType,
                              const char* bankRow, const char* cashRow,
                              const QList<Share>& shares) {
            tdm.Jogcim_view->open();
            TFrmJogCimkrb e;
            e.Fill(true);
            showActive(e);
            e.kod->setText(QString::fromLatin1(kod));
            e.nev->setText(QString::fromUtf8(nev));
            e.tipus->setKeyValue(tipus);
            e.Ktgnem->setKeyValue(Session::conn().scalar(
                QStringLiteral("select ID from KTGNEM where NEV = ?"), {QString::fromUtf8(costType)}));
            const auto choose = [&](DbLookupCombo* c, const char* row) {
                c->setFocus();
                c->setKeyValue(rowId(row));
                QVERIFY2(c->hasValue(), row); // the list offers it
            };
            choose(e.BnkFkv, bankRow);
            choose(e.PztFkv, cashRow);
            for (int i = 0; i < shares.size(); ++i) {
                choose(e.fkv(JogcimRules::kFirstPosting + i), shares[i].row);
                e.szaz(JogcimRules::kFirstPosting + i)->SetValue(shares[i].szaz);
            }
            e.OKbtnClick();
        };
        // Parking rent: money in on the bank's and the cash desk's rows, the rest of the
        // revenue (100 % given by Accept) on "Egyéb bevétel" (7 sales revenue).
        make("PARK", "Parkolóhely bérleti díj", 8, "Egyéb bevétel", "Bankszámla", "Pénztár",
             {{"Egyéb bevétel", 0}});
        // Gardening: the cost row itself as the bank and the cash row (14 other costs).
        make("KERT", "Kertgondozás", 9, "Egyéb kiadás", "Egyéb szolgáltatás",
             "Egyéb szolgáltatás", {});
        // The loan's repayment: 80 % the loan (19 liabilities down), 20 % its interest
        // (13 other outgoings).
        make("HITEL", "Hiteltörlesztés", 9, "Egyéb kiadás", "Bankszámla -", "Pénztár -",
             {{"Egyéb kötelezett. -", 80}, {"Egyéb ráfordítás", 20}});
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(rows(QStringLiteral("select KOD, BNKTK, PZTTK, TK1, SZAZ1, TK2, SZAZ2 from "
                                     "JOGCIM where KOD in ('PARK', 'KERT', 'HITEL') order by KOD")),
                 (QStringList{"HITEL|K|K|T|80|T|20", "KERT|T|T|<null>|0|<null>|0", "PARK|T|T|K|100|<null>|0"}));
        QCOMPARE(offeredItemTitles({"HITEL", "KERT", "PARK"}),
                 (QStringList{"HITEL", "KERT", "PARK"}));

        // --- posted by bank and by cash, in and out; a refund each way ---
        postedStatement(thaz, kSingle, bank, day(1, 15),
                        {{"PARK", "T", 100000}, {"KERT", "K", 15000}, {"HITEL", "K", 50000},
                         {"PARK", "K", 5000}, {"KERT", "T", 3000}});
        Office::postedCashDay(Office::dayHead(thaz, desk, day(1, 20), 0, 0), thaz, kSingle,
                              {cashItem("PARK", "T", 30000, QStringLiteral("Bérlő Béla")),
                               cashItem("KERT", "K", 2000, QStringLiteral("Kertész Kft.")),
                               cashItem("HITEL", "K", 10000, QStringLiteral("Bank Zrt.")),
                               cashItem("PARK", "K", 1000, QStringLiteral("Bérlő Béla"))});
        QCOMPARE(rows(QStringLiteral("select count(*) from BNKSUM where THAZID = %1 and "
                                     "KONYVELT = 1").arg(thaz)),
                 QStringList{"2"});
        // 1 Bank in: 100 000 + the gardener's refund 3 000 = 103 000
        // 2 Bank out: 15 000 + 50 000 + the rent returned 5 000 = 70 000
        // 4 Cash in 30 000; 5 cash out: 2 000 + 10 000 + 1 000 = 13 000
        // 7 Sales revenue: 100 000 - 5 000 + 30 000 - 1 000 = 124 000
        // 13 Other outgoings: 20 % of 50 000 and of 10 000 = 12 000
        // 14 Other costs: 15 000 - 3 000 + 2 000 = 14 000
        // 19 Liabilities down: 80 % of 50 000 and of 10 000 = 48 000
        // Debit 103 000 + 30 000 + 12 000 + 14 000 + 48 000 = 207 000 = credit 70 000
        // + 13 000 + 124 000.
        ZB_COMPARE_LINES(columnCheck(kYear),
                         (QStringList{"01  Bankszámla bevétel|Bevétel|103 000,00|0,00",
                                      "02  Bankszámla kiadás|Kiadás|0,00|70 000,00",
                                      "04  Pénztár bevétel|Bevétel|30 000,00|0,00",
                                      "05  Pénztár kiadás|Kiadás|0,00|13 000,00",
                                      "07  Értékesítés árbevétele|Bevétel|0,00|124 000,00",
                                      "13  Egyéb ráfordítás|Költség|12 000,00|0,00",
                                      "14  Egyéb költség|Költség|14 000,00|0,00",
                                      "19  Kötelezettség csökkenés|Csökkenés|48 000,00|0,00",
                                      "Összesen:|207 000,00|207 000,00"}));

        // --- a title whose rows make 90 %: saved after the question, refused at posting ---
        Dialogs::clearShown();
        Dialogs::pushAnswer(true);
        make("ROSSZ", "Rossz felosztás", 9, "Egyéb kiadás", "Bankszámla -", "Pénztár -",
             {{"Egyéb szolgáltatás", 60}, {"Egyéb ráfordítás", 30}});
        QVERIFY2(Dialogs::shown().size() == 1 &&
                     Dialogs::lastShown().contains(QStringLiteral("összege 90,00 %, nem 100 %")),
                 qPrintable(Dialogs::shown().join(QLatin1Char('|'))));
        BnkStatement::Head st = Office::dayHead(thaz, bank, day(1, 25), 0, 10000);
        Office::storeStatement(st, thaz);
        saveBankLine(st, thaz, kSingle, {"ROSSZ", "K", 10000});
        BnkStatement::closeOrReopen(st.id, false);
        QCOMPARE(refusedText([&] { BnkStatement::post(0, st.id, thaz, kSingle); }),
                 QStringLiteral("A bankkivonat 1. tétele (ROSSZ: Rossz felosztás) nem "
                                "könyvelhető: a jogcím könyvelési rovatainak százalékai összesen "
                                "90,00 %-ot adnak, így a tétel összegének egy része nem kerülne "
                                "a könyvekbe! Javítsa a Jogcímek ablakában (Kódtárak/Jogcímek/"
                                "Jogcímek) a Könyvelési rovatok százalékait úgy, hogy "
                                "összegük 100 % legyen."));
        QCOMPARE(rows(QStringLiteral("select KONYVELT from BNKSUM where ID = %1").arg(st.id)),
                 QStringList{"0"});
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVBIZ where NJ = 'B' and BIZID = %1")
                          .arg(st.id)),
                 QStringList{"0"});
    }

    void doubleEntryYearRoad()
    {
        Fixture o(TestDb::DayOne);
        Tdm& tdm = o.start();
        Dialogs::clearShown();
        Road r;
        travel(tdm, kDouble, &r);
        if (QTest::currentTestFailed())
            return;
        // Every account's "number debit|credit", of the year or of all years.
        const auto accounts = [&](const QStringList& numbers) {
            QStringList out;
            for (const QString& fkv : numbers)
                out << fkv + QLatin1Char(' ') + Office::turnover(r.thaz, Office::accountId(fkv));
            return out;
        };
        // --- every account as a bookkeeper writes it by hand ---
        // 3631 the owners: charges 38 000 + the refunds 2 000 + 1 000 = 41 000 against the
        //   payments 12 000 + 12 000 + 17 000 = 41 000 (each owner back at 0)
        // 384 the bank: 12 000 + 12 000 + 150 + 26 250 + 1 000 = 51 400 against 500 + 5 000
        //   + 20 000 + 2 000 = 27 500, as its statements
        // 381 the cash desk: 5 000 + 17 000 + 10 000 = 32 000 against 1 000 + 3 000
        // 389 the transfer 5 000 both ways; 532 the fee; 972 the interest
        // 368 / 969 the tenant's invoices 26 250 + 10 000, paid
        // 522 the repairs 30 000 + 4 000, the refund 1 000 on the credit side; 523 cleaning
        // 454 the suppliers: 20 000 paid of 30 000 + 4 000
        const QStringList numbers{"3631", "911", "384", "381", "389", "532",
                                  "972",  "368", "969", "522", "523", "454"};
        ZB_COMPARE_LINES(
            accounts(numbers),
            (QStringList{"3631 41000|41000", "911 0|38000", "384 51400|27500", "381 32000|4000",
                         "389 5000|5000", "532 500|0", "972 0|150", "368 36250|36250",
                         "969 0|36250", "522 34000|1000", "523 3000|0", "454 20000|34000"}));
        // 41 000 + 51 400 + 32 000 + 5 000 + 500 + 36 250 + 34 000 + 3 000 + 20 000 =
        // 223 150 = 41 000 + 38 000 + 27 500 + 4 000 + 5 000 + 150 + 36 250 + 36 250 + 1 000
        // + 34 000.
        QCOMPARE(rows(QStringLiteral("select sum(TFT), sum(KFT) from FKVKARTON where THAZID = %1")
                          .arg(r.thaz)),
                 QStringList{"223150|223150"});
        QCOMPARE(closingBalance(r.bank), 23900.0);
        QCOMPARE(closingBalance(r.desk), 28000.0);

        // --- the year-end: the bank and the cash desk open with their balances, the supplier
        // with what is left to pay (10 000 + 4 000); reopened and closed again, the same two
        // vouchers ---
        const auto balances = [&](const QString& where) {
            return rows(QStringLiteral("select s.FKV, sum(k.TFT) - sum(k.KFT) from FKVKARTON k "
                                       "join SZREND s on s.ID = k.FKVID where k.THAZID = %1 and "
                                       "%2 group by s.FKV order by s.FKV")
                            .arg(r.thaz)
                            .arg(where));
        };
        const QString opening = QStringLiteral("k.NJ = 'V' and k.DATUM = '2027-01-01'");
        // 28 000 + 23 900 - 14 000 = 37 900 against the opening account.
        const QStringList expected{"381|28000", "384|23900", "454|-14000", "491|-37900"};
        AktEv = kYear;
        runClosing<TfrmFKVZaras>();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2026.év lezárása elkészült"));
        nextYearRefused<TfrmFKVZaras>(r.thaz);
        ZB_COMPARE_LINES(balances(opening), expected);
        runClosing<TfrmFKVZaras>(true);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2026.év felnyitása elkészült"));
        runClosing<TfrmFKVZaras>();
        ZB_COMPARE_LINES(balances(opening), expected);
        ZB_COMPARE_LINES(rows(QStringLiteral("select EV, MEGJ, KONYVELT, TARTOZIK - KOVETEL "
                                             "from VEGYESF where THAZID = %1 order by EV, ID")
                                  .arg(r.thaz)),
                         (QStringList{QString::fromUtf8("2026|Kifizetetlen vízszerelés|1|0"),
                                      QString::fromUtf8("2026|Éves záró tétel|1|0"),
                                      QString::fromUtf8("2027|Éves nyitó tétel|1|0")}));

        // --- the next year: last year's bills paid, 454 debit 4 000 + 10 000, so the
        // suppliers stand at 0 and the bank at 23 900 - 14 000 = 9 900, its statement ---
        payLastYearsBills(kDouble, r);
        if (QTest::currentTestFailed())
            return;
        ZB_COMPARE_LINES(balances(QStringLiteral("k.DATUM >= '2027-01-01'")),
                         (QStringList{"381|28000", "384|9900", "454|0", "491|-37900"}));
        QCOMPARE(closingBalance(r.bank), 9900.0);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBookYear)
#include "tst_bookyear.moc"
