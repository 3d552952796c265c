// A year of a new office on a database made for use, in each kind of books, taking only the
// steps the windows of that kind offer (single-entry books post neither the charges nor the
// invoices) and the titles their lists offer: January's charges, the owners' payments by bank
// and in cash, a bank fee and interest, money moved from the bank to the cash desk, an
// outgoing invoice paid through the bank and another in cash, a supplier's invoice paid in
// part, a voucher, the year-end closing and the next year's opening. The books are checked
// against the figures a bookkeeper writes by hand: in single entry every journal-ledger column
// on the printed check of the columns and in the monthly journal-ledger, in double entry every
// account's turnover; the next year opens with the statement's and the cash desk's balances,
// and reopened and closed again, the year keeps one opening.
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/pztitem.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/beszla.h"
#include "documents/frmkiszla.h"
#include "documents/frmnfkzaras.h"
#include "documents/frmvb.h"
#include "documents/kiszla.h"
#include "documents/vegyes.h"
#include "register/eloirkonyv.h"
#include "register/thazeloir.h"
#include "reports/rptnfkquery.h"
#include "reports/rptnfktcommands.h"
#include "tests/e2e/office.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/listcapture.h"
#include "tests/support/testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

constexpr int kYear = 2026;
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

// The codes of the titles a list query offers, among `codes`.
QStringList offered(const QString& sql, const QStringList& codes)
{
    Dataset ds;
    ds.setSql(sql);
    ds.open();
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r)
        if (codes.contains(ds.value(r, QStringLiteral("KOD")).toString()))
            out << ds.value(r, QStringLiteral("KOD")).toString();
    out.sort();
    return out;
}

// A bank item of the statement: an owner's payment (alb, lako), an invoice's payment
// (partner, szla with its kind mps) or neither.
struct BankLine
{
    const char* title;
    const char* side; // 'T' money in, 'K' money out
    double ft;
    int albId = 0, lakoId = 0;
    int partnerId = 0, szlaId = 0;
    const char* mps = "H";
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
    it.szlaEv = l.szlaId ? kYear : 0;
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
    BnkStatement::closeOrReopen(st.id);
    BnkStatement::post(0, st.id, thazId, fkvTip);
}

PztItem::Item cashIn(const char* title, double ft, const QString& nev)
{
    PztItem::Item it;
    it.ft = ft;
    it.tkjel = QStringLiteral("T");
    it.jogcimId = titleId(QString::fromLatin1(title));
    it.nev = nev;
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

// The opening voucher of the year: "row short name|side|amount", by item.
QStringList openingItems(int year)
{
    return rows(QStringLiteral("select r.ROVIDNEV, t.TKJEL, t.FT from VEGYEST t join VEGYESF f "
                               "on f.ID = t.PARENTID and f.EV = t.EV and f.THAZID = t.THAZID "
                               "join ROVAT r on r.ID = t.FKVID where f.EV = %1 and "
                               "f.MEGJ = 'Éves nyitó tétel' order by t.TETEL")
                    .arg(year));
}

// The road of the year up to its end, in the books of fkvTip: the condominium, its bank
// account and its cash desk.
struct Road
{
    int thaz = 0;
    int bank = 0;
    int desk = 0;
};

void travel(Tdm& tdm, int fkvTip, Road* road)
{
    WorkDate::setToday(day(1, 2));
    const int thaz = Office::condominium(
        QStringLiteral("HOLD5"), QStringLiteral("Hold utcai Társasház"),
        QStringLiteral("Hold utca"), QStringLiteral("5"), fkvTip, day(1, 1));
    tdm.openStartDatasets();

    // What the user types: the bank account and the cash desk on their journal-ledger rows
    // (in double entry the accounts 384 and 381 of the same keys), three units with their
    // owners, two partners and the common cost of 250 Ft a square metre.
    const int bank = Office::ownAccount(thaz, QStringLiteral("Elszámolási számla"), 0,
                                        rowId("Bankszámla"));
    const int desk =
        Office::ownAccount(thaz, QStringLiteral("Házipénztár"), 6, rowId("Pénztár"));
    const int u1 = Office::unit(thaz, QStringLiteral("1"), 40, 4000);
    const int u2 = Office::unit(thaz, QStringLiteral("2"), 48, 2800);
    const int u3 = Office::unit(thaz, QStringLiteral("3"), 64, 3200);
    const int anna = Office::owner(u1, QStringLiteral("Arany Anna"), day(1, 1), true, 100);
    const int bela = Office::owner(u2, QStringLiteral("Bokor Béla"), day(1, 1), true, 100);
    const int cecil = Office::owner(u3, QStringLiteral("Cser Cecil"), day(1, 1), true, 100);
    const int tenant = Office::partner(QStringLiteral("BERLO"), QStringLiteral("Bérlő Kft."));
    const int lift = Office::partner(QStringLiteral("LIFT"), QStringLiteral("Lift Kft."));
    QCOMPARE(Office::commonCost(thaz, titleId(QStringLiteral("KK")), day(1, 1)),
             QStringList());

    // The lists offer what this road uses: the invoice items the titles of rent, services
    // invoiced on and a supplier's repair (in single-entry books their narrowed list); the
    // bank and cash items the payment, fee, interest, transfer and invoice titles.
    const QStringList invoiceTitles{"BERL", "JAV", "TOVSZ"};
    if (fkvTip == kSingle) {
        QCOMPARE(offered(Beszla::singleEntryTitlesSql(), invoiceTitles), invoiceTitles);
        for (const QString& t : invoiceTitles)
            QVERIFY(Kiszla::titleAllowedSingleEntry(titleId(t)));
    } else {
        Dataset titles;
        Kiszla::openTitles(&titles);
        QStringList codes;
        for (int r = 0; r < titles.rowCount(); ++r)
            if (invoiceTitles.contains(titles.value(r, QStringLiteral("KOD")).toString()))
                codes << titles.value(r, QStringLiteral("KOD")).toString();
        codes.sort();
        QCOMPARE(codes, invoiceTitles);
    }
    const QStringList itemTitles{"ATV", "BANK", "BERL", "BKAM", "JAV", "KKB", "TOVSZ"};
    {
        Dataset titles;
        BnkItem::openTitles(titles);
        QStringList codes;
        for (int r = 0; r < titles.rowCount(); ++r)
            if (itemTitles.contains(titles.value(r, QStringLiteral("KOD")).toString()))
                codes << titles.value(r, QStringLiteral("KOD")).toString();
        codes.sort();
        QCOMPARE(codes, itemTitles);
    }

    // --- January's charges: 10 000, 12 000 and 16 000, posted where the books post them ---
    EloirKonyv::buildMonth(thaz, fkvTip, day(1, 1), day(1, 10));
    if (fkvTip == kDouble)
        for (const EloirKonyv::Month& m : EloirKonyv::months(thaz))
            EloirKonyv::post(m, fkvTip);
    const auto owes = [&](int alb, int lako) {
        return BnkItem::balances(thaz, alb, lako, 0, 0, QStringLiteral("A"), day(12, 31))
            .egyenleg;
    };
    QCOMPARE(owes(u1, anna) + owes(u2, bela) + owes(u3, cecil), 38000.0);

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

    // --- the bank: two owners pay, the fee and the interest, 5 000 to the cash desk;
    // then the rent in and 20 000 of the repair out ---
    postedStatement(thaz, fkvTip, bank, day(1, 15),
                    {{"KKB", "T", 10000, u1, anna},
                     {"KKB", "T", 12000, u2, bela},
                     {"BANK", "K", 500},
                     {"BKAM", "T", 150},
                     {"ATV", "K", 5000}});
    postedStatement(thaz, fkvTip, bank, day(2, 10),
                    {{"BERL", "T", 26250, 0, 0, tenant, rent, "K"},
                     {"JAV", "K", 20000, 0, 0, lift, int(repair), "B"}});

    // --- the cash desk: the 5 000 from the bank, the third owner's 16 000, the service ---
    {
        PztItem::Item moved = cashIn("ATV", 5000, QStringLiteral("Bankból"));
        PztItem::Item owner = cashIn("KKB", 16000, QStringLiteral("Cser Cecil"));
        owner.albId = u3;
        owner.lakoId = cecil;
        owner.mps = QStringLiteral("A");
        Office::postedCashDay(Office::dayHead(thaz, desk, day(1, 15), 0, 0), thaz, fkvTip,
                              {moved, owner});
        PztItem::Item paid = cashIn("TOVSZ", 10000, QStringLiteral("Bérlő Kft."));
        paid.partnerId = tenant;
        paid.szlaEv = kYear;
        paid.szlaId = service;
        paid.mps = QStringLiteral("K");
        Office::postedCashDay(Office::dayHead(thaz, desk, day(2, 10), 0, 0), thaz, fkvTip,
                              {paid});
    }
    QCOMPARE(Dialogs::shown(), QStringList());
    QCOMPARE(owes(u1, anna) + owes(u2, bela) + owes(u3, cecil), 0.0);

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
        const auto item = [&](int tetel, int row, int oszlop, const char* side, double ft) {
            Vegyes::Item it;
            it.thazId = thaz;
            it.ev = kYear;
            it.fkvTip = fkvTip;
            it.parentId = vb;
            it.tetel = tetel;
            it.fkvId = row;
            // The single-entry item editor takes the side of the row's column; in double
            // entry the user chooses it.
            it.tkjel = fkvTip == kSingle ? Vegyes::sideOfColumn(oszlop)
                                         : QString::fromLatin1(side);
            it.ft = ft;
            it.megj = h.megj;
            Vegyes::saveItem(it);
        };
        // The repairs' row and the suppliers' row (in double entry 522 and 454).
        item(1, rowId("Karbantartás"), 11, "T", 4000);
        item(2, rowId("Szállítók"), 20, "K", 4000);
        VbDesk::post(thaz, kYear, vb, fkvTip, 0, false);
    }

    road->thaz = thaz;
    road->bank = bank;
    road->desk = desk;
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

} // namespace

class TstBookYear : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    void singleEntryYear()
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
        // Bank + 10 000 + 12 000 + 150 + 26 250; Bank - 500 + 5 000 + 20 000; cash in 5 000 +
        // 16 000 + 10 000; common cost 38 000; other revenue 150 + 26 250 + 10 000; repairs
        // 20 000 + 4 000; bank fee 500; suppliers 4 000; the transfer out of the bank and into
        // the cash desk 5 000 each.
        const QStringList year = {
            "01  Bankszámla növekedés|Bevétel|48 400,00|0,00",
            "02  Bankszámla csökkenés|Kiadás|0,00|25 500,00",
            "04  Pénztár bevétel|Bevétel|31 000,00|0,00",
            "07  Közös költség bevétel|Bevétel|0,00|38 000,00",
            "09  Egyéb bevételek|Bevétel|0,00|36 400,00",
            "11  Karbantartási költségek|Költség|24 000,00|0,00",
            "15  Bankköltség|Kiadás|500,00|0,00",
            "20  Szállítók|Növekedés|0,00|4 000,00",
            "23  Egyéb kötelezettségek|Csökkenés|0,00|5 000,00",
            "24  Átvezetések|Növekedés|5 000,00|0,00",
            "Összesen:|108 900,00|108 900,00"};
        QCOMPARE(columnCheck(kYear), year);
        QCOMPARE(monthlyTotals(thaz, kYear),
                 (QStringList{"1:48400", "2:25500", "4:31000", "7:38000", "9:36400", "11:24000",
                              "15:500", "20:4000", "23:5000", "24:5000"}));
        // The bank's columns are its statements: 48 400 - 25 500 is the last closing balance.
        const double bankClosing = closingBalance(r.bank);
        QCOMPARE(bankClosing, 22900.0);
        QCOMPARE(closingBalance(r.desk), 31000.0);

        // --- the year-end closing, through its window ---
        const QStringList opening{
            QString::fromUtf8("Bankszámla|T|22900"),
            QString::fromUtf8("Áthozott tartalék|K|22900"),
            QString::fromUtf8("Pénztár|T|31000"),
            QString::fromUtf8("Áthozott tartalék|K|31000"),
            QString::fromUtf8("Szállítók|K|4000"),
            QString::fromUtf8("Áthozott köt. ell.|T|4000")};
        runClosing<TfrmNFKZaras>();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2026.év lezárása elkészült"));
        QCOMPARE(openingItems(kYear + 1), opening);
        QCOMPARE(rows(QStringLiteral("select KONYVELT, TARTOZIK - KOVETEL from VEGYESF where "
                                     "EV = 2027")),
                 QStringList{"1|0"});
        // The next year opens with the statement's and the cash desk's balances.
        const QStringList nextYear = {
            "01  Bankszámla növekedés|Bevétel|22 900,00|0,00",
            "04  Pénztár bevétel|Bevétel|31 000,00|0,00",
            "20  Szállítók|Növekedés|0,00|4 000,00",
            "21  Adott előlegek|Csökkenés|4 000,00|0,00",
            "22  Tartalékok|Növekedés|0,00|53 900,00",
            "Összesen:|57 900,00|57 900,00"};
        QCOMPARE(columnCheck(kYear + 1), nextYear);
        QCOMPARE(rows(QStringLiteral("select sum(FT) from FKVKARTON where THAZID = %1 and "
                                     "FKVID = %2 and EV = 2027")
                          .arg(thaz)
                          .arg(rowId("Bankszámla"))),
                 QStringList{QString::number(bankClosing)});

        // --- reopened and closed again: one opening, the same ---
        {
            TfrmNFKZaras w;
            w.ev->setText(QString::number(kYear));
            Dialogs::pushAnswer(true);
            w.BitBtn1->click();
        }
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2026.év felnyitása elkészült"));
        runClosing<TfrmNFKZaras>();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2026.év lezárása elkészült"));
        QCOMPARE(openingItems(kYear + 1), opening);
        QCOMPARE(rows(QStringLiteral("select count(*), sum(KONYVELT) from VEGYESF where "
                                     "EV = 2027")),
                 QStringList{"1|1"});
        QCOMPARE(columnCheck(kYear + 1), nextYear);
    }

    void doubleEntryYear()
    {
        Fixture o(TestDb::DayOne);
        Tdm& tdm = o.start();
        Dialogs::clearShown();
        Road r;
        travel(tdm, kDouble, &r);
        if (QTest::currentTestFailed())
            return;
        const auto turnover = [&](const char* fkv) {
            return Office::turnover(r.thaz, Office::accountId(QString::fromLatin1(fkv)));
        };
        // --- every account's "debit|credit" as a bookkeeper writes it by hand: the charges and
        // their payments on the common cost's receivable, the invoices on the tenant's
        // receivable and the supplier, the bank and the cash desk as their statements, the
        // transfer through 389 ---
        const QList<QPair<const char*, const char*>> accounts = {
            {"3631", "38000|38000"}, {"911", "0|38000"},     {"384", "48400|25500"},
            {"381", "31000|0"},      {"389", "5000|5000"},   {"532", "500|0"},
            {"972", "0|150"},        {"368", "36250|36250"}, {"969", "0|36250"},
            {"522", "34000|0"},      {"454", "20000|34000"}};
        for (const auto& a : accounts)
            QCOMPARE(QString::fromLatin1(a.first) + QLatin1Char(' ') + turnover(a.first),
                     QString::fromLatin1(a.first) + QLatin1Char(' ') + QString::fromLatin1(a.second));
        QCOMPARE(rows(QStringLiteral("select sum(TFT), sum(KFT) from FKVKARTON where THAZID = %1")
                          .arg(r.thaz)),
                 QStringList{"213150|213150"});
        QCOMPARE(closingBalance(r.bank), 22900.0);
        QCOMPARE(closingBalance(r.desk), 31000.0);

        // --- the year-end: the bank and the cash desk open with their balances, the supplier
        // with what is left to pay; reopened and closed again, the same two vouchers ---
        const auto opening = [&] {
            return rows(QStringLiteral("select s.FKV, sum(k.TFT) - sum(k.KFT) from FKVKARTON k "
                                       "join SZREND s on s.ID = k.FKVID where k.THAZID = %1 and "
                                       "k.NJ = 'V' and k.DATUM = '2027-01-01' group by s.FKV "
                                       "order by s.FKV")
                            .arg(r.thaz));
        };
        const QStringList expected{"381|31000", "384|22900", "454|-14000", "491|-39900"};
        runClosing<TfrmFKVZaras>();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2026.év lezárása elkészült"));
        QCOMPARE(opening(), expected);
        runClosing<TfrmFKVZaras>(true);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2026.év felnyitása elkészült"));
        runClosing<TfrmFKVZaras>();
        QCOMPARE(opening(), expected);
        QCOMPARE(rows(QStringLiteral("select EV, MEGJ, KONYVELT, TARTOZIK - KOVETEL from VEGYESF "
                                     "where THAZID = %1 order by EV, ID")
                          .arg(r.thaz)),
                 (QStringList{QString::fromUtf8("2026|Kifizetetlen vízszerelés|1|0"),
                              QString::fromUtf8("2026|Éves záró tétel|1|0"),
                              QString::fromUtf8("2027|Éves nyitó tétel|1|0")}));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBookYear)
#include "tst_bookyear.moc"
