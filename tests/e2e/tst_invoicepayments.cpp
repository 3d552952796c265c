// Invoices and their payments in the books of a new office (day-one titles and accounts): two
// outgoing invoices for other revenue, one paid through the bank and one in cash, and an
// incoming repair invoice paid through the bank, next to the owners' charges and a payment of
// theirs. Posted in double-entry books, the revenue and the cost count once, the partner's
// receivable and the supplier's payable end at 0, the owners' receivable equals what the
// owners owe, debit equals credit, and the reposting of the statements gives the same lines.
// Taken back, the postings leave nothing. What stays open at the year's end, an owner's
// charges and an outgoing invoice, opens the next year. (Single-entry books post neither the
// invoices nor the charges: their road is e2e_tst_singleentry.)
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/pztdesk.h"
#include "cashbank/pztitem.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/beszla.h"
#include "documents/frmkiszla.h"
#include "documents/frmnfkzaras.h"
#include "documents/kiszla.h"
#include "maintenance/bankreposting.h"
#include "register/eloirkonyv.h"
#include "register/thazeloir.h"
#include "tests/e2e/office.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

constexpr int kYear = 2024;

QDate day(int m, int d)
{
    return QDate(kYear, m, d);
}

using Office::accountId;
using Office::titleId;

// "debit|credit" of a day-one account in the condominium's books.
QString turnover(int thazId, const char* fkv)
{
    return Office::turnover(thazId, accountId(QString::fromLatin1(fkv)));
}

// The lines of the condominium's bank and cash postings: "kind|account|side|amount".
QStringList paymentLines(int thazId)
{
    return rows(QStringLiteral("select k.NJ, s.FKV, k.TKJEL, k.FT from FKVKARTON k join SZREND "
                               "s on s.ID = k.FKVID where k.THAZID = %1 and k.NJ in ('B', 'P') "
                               "order by 1, 2, 3, 4")
                    .arg(thazId));
}

// A bank item paying an invoice of the partner (mps 'K' outgoing, 'B' incoming).
void bankPays(const BnkStatement::Head& st, int thazId, int fkvTip, int partner, int biz,
              const char* mps, double ft, int title)
{
    BnkItem::Item it;
    it.bnkId = st.id;
    it.erteknap = st.day;
    it.tetel = BnkItem::nextItemNumber(st.id);
    it.partnerId = partner;
    it.szlaEv = kYear;
    it.szlaId = biz;
    it.mps = QString::fromLatin1(mps);
    it.ft = ft;
    it.tkjel = BnkItem::presetSide(*mps == 'B' ? BnkItem::Ref::Incoming : BnkItem::Ref::Outgoing);
    it.jogcimId = title;
    BnkItem::save(it, thazId, fkvTip);
}

int postingRows(int thazId)
{
    return Session::conn()
        .scalar(QStringLiteral("select (select count(*) from FKVKARTON where THAZID = ?) + "
                               "(select count(*) from FKVBIZ where THAZID = ?) from rdb$database"),
                {thazId, thazId})
        .toInt();
}

// The new office of these tests: a condominium in double-entry books from 2024.01.01 with its
// bank account and cash desk, two units of 40 and 60 m2 with an owner each, and a tenant.
struct House
{
    int thaz, bank, desk, u1, u2, anna, bela, tenant;
};

House holdUtca(Tdm& tdm)
{
    Dialogs::clearShown();
    WorkDate::setToday(day(1, 1));
    House h;
    h.thaz = Office::condominium(QStringLiteral("HOLD5"), QStringLiteral("Hold utcai Társasház"),
                                 QStringLiteral("Hold utca"), QStringLiteral("5"), 1, day(1, 1));
    tdm.openStartDatasets();
    h.bank = Office::ownAccount(h.thaz, QStringLiteral("Elszámolási számla"), 0,
                                accountId(QStringLiteral("384")));
    h.desk = Office::ownAccount(h.thaz, QStringLiteral("Házipénztár"), 6,
                                accountId(QStringLiteral("381")));
    h.u1 = Office::unit(h.thaz, QStringLiteral("1"), 40, 4000);
    h.u2 = Office::unit(h.thaz, QStringLiteral("2"), 60, 6000);
    h.anna = Office::owner(h.u1, QStringLiteral("Arany Anna"), day(1, 1), true, 100);
    h.bela = Office::owner(h.u2, QStringLiteral("Bokor Béla"), day(1, 1), true, 100);
    h.tenant = Office::partner(QStringLiteral("BERLO"), QStringLiteral("Bérlő Kft."));
    return h;
}

} // namespace

class TstInvoicePayments : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    void paymentsClearTheirInvoices()
    {
        const int fkvTip = 1;
        Fixture o(TestDb::DayOne);
        const House h = holdUtca(o.start());
        const int thaz = h.thaz, bank = h.bank, desk = h.desk, u1 = h.u1, u2 = h.u2;
        const int anna = h.anna, bela = h.bela, tenant = h.tenant;
        const int lift = Office::partner(QStringLiteral("LIFT"), QStringLiteral("Lift Kft."));
        const int egyb = titleId(QStringLiteral("EGYB"));
        const int karb = titleId(QStringLiteral("KARB"));

        // The owners' January charges, 10 000 and 15 000 of common cost, posted.
        QCOMPARE(Office::commonCost(thaz, titleId(QStringLiteral("KK")), day(1, 1)),
                 QStringList());
        EloirKonyv::buildMonth(thaz, fkvTip, day(1, 1), day(1, 10));
        for (const EloirKonyv::Month& m : EloirKonyv::months(thaz))
            EloirKonyv::post(m, fkvTip);
        const int charged = postingRows(thaz);

        // The invoices: hall rent of 26 250 and 10 000 to the tenant, a repair of 30 000.
        const int rent1 = Office::outgoingInvoice(thaz, fkvTip, tenant, egyb, 26250, day(1, 20));
        const int rent2 = Office::outgoingInvoice(thaz, fkvTip, tenant, egyb, 10000, day(1, 20));
        const qint64 repair = Office::incomingInvoice(thaz, fkvTip, lift, karb, 30000, day(1, 3));

        // The bank: the first rent and an owner's 10 000 in, the repair out.
        BnkStatement::Head st = Office::dayHead(thaz, bank, day(2, 5), 36250, 30000);
        Office::storeStatement(st, thaz);
        bankPays(st, thaz, fkvTip, tenant, rent1, "K", 26250, egyb);
        Office::ownerBankPayment(st, thaz, fkvTip, u1, anna, 10000, titleId(QStringLiteral("KKB")));
        bankPays(st, thaz, fkvTip, lift, int(repair), "B", 30000, karb);
        BnkStatement::closeOrReopen(st.id, false);
        BnkStatement::post(0, st.id, thaz, fkvTip);

        // The cash desk: the second rent in.
        PztItem::Item cash;
        cash.partnerId = tenant;
        cash.szlaEv = kYear;
        cash.szlaId = rent2;
        cash.mps = QStringLiteral("K");
        cash.ft = 10000;
        cash.tkjel = QStringLiteral("T");
        cash.jogcimId = egyb;
        const int pzt = Office::postedCashDay(Office::dayHead(thaz, desk, day(2, 5), 0, 0), thaz,
                                              fkvTip, {cash});
        QCOMPARE(Dialogs::shown(), QStringList());

        // Revenue and cost once; the tenant's receivable (368) and the supplier's payable
        // cleared; the bank and the cash desk hold the money.
        QCOMPARE(turnover(thaz, "969"), QStringLiteral("0|36250"));
        QCOMPARE(turnover(thaz, "522"), QStringLiteral("30000|0"));
        QCOMPARE(turnover(thaz, "368"), QStringLiteral("36250|36250"));
        QCOMPARE(turnover(thaz, "454"), QStringLiteral("30000|30000"));
        QCOMPARE(turnover(thaz, "384"), QStringLiteral("36250|30000"));
        QCOMPARE(turnover(thaz, "381"), QStringLiteral("10000|0"));
        // The owners' receivable is what the owners owe: 25 000 charged, 10 000 paid.
        const auto owes = [&](int alb, int lako) {
            return BnkItem::balances(thaz, alb, lako, 0, 0, QStringLiteral("A"), day(2, 28))
                .egyenleg;
        };
        QCOMPARE(owes(u1, anna) + owes(u2, bela), 15000.0);
        QCOMPARE(turnover(thaz, "3631"), QStringLiteral("25000|10000"));
        QCOMPARE(rows(QStringLiteral("select sum(TFT) - sum(KFT) from FKVKARTON where THAZID = %1")
                          .arg(thaz)),
                 QStringList{QStringLiteral("0")});

        // The reposting of the statements writes the lines the posting wrote.
        const QStringList posted = paymentLines(thaz);
        QStringList refused;
        const BankReposting::Result r =
            BankReposting::repost({}, [&](const QString& text) { refused << text; });
        QCOMPARE(refused, QStringList());
        QCOMPARE(r.reposted, 1);
        QCOMPARE(paymentLines(thaz), posted);

        // Taken back, the bank, cash and invoice postings leave nothing behind.
        const auto fkvbiz = [](const QString& sql, const QVariantList& key) {
            return Session::conn().scalar(sql, key).toInt();
        };
        BnkStatement::unpost(
            fkvbiz(QStringLiteral("select FKVBIZ from BNKSUM where ID = ?"), {st.id}), st.id, thaz,
            fkvTip);
        PztDesk::unpost(fkvbiz(QStringLiteral("select FKVBIZ from BNKSUM where ID = ?"), {pzt}),
                        pzt, thaz, fkvTip);
        for (const int biz : {rent1, rent2})
            KiszlaWin::unpost(fkvbiz(QStringLiteral("select FKVBIZ from KISZLAF where THAZID = ? "
                                                    "and EV = ? and BIZSZAM = ?"),
                                     {thaz, kYear, biz}),
                              biz, thaz, kYear, fkvTip);
        Beszla::unpost(fkvbiz(QStringLiteral("select FKVBIZ from BESZLAF where THAZID = ? and "
                                             "EV = ? and BIZSZAM = ?"),
                              {thaz, kYear, repair}),
                       kYear, repair, thaz, fkvTip);
        QCOMPARE(postingRows(thaz), charged);
        QCOMPARE(Dialogs::shown(), QStringList());
    }

    // The year-end of double-entry books carries what is still owed: the owners' charges of
    // two kinds on their receivables (common cost on 3631, the renovation fund on 3632), one
    // owner having paid her common cost, and the tenant's unpaid rent on the partners'
    // receivable (368), next to the money in the bank.
    void openItemsCarriedIntoTheOpening()
    {
        const int fkvTip = 1;
        Fixture o(TestDb::DayOne);
        const House h = holdUtca(o.start());
        const int thaz = h.thaz;

        // January's charges of common cost and renovation fund, 250 Ft a square metre each:
        // 10 000 and 15 000 of each kind, posted.
        for (const char* kod : {"KK", "FA"})
            QCOMPARE(Office::commonCost(thaz, titleId(QString::fromLatin1(kod)), day(1, 1)),
                     QStringList());
        EloirKonyv::buildMonth(thaz, fkvTip, day(1, 1), day(1, 10));
        for (const EloirKonyv::Month& m : EloirKonyv::months(thaz))
            EloirKonyv::post(m, fkvTip);
        // The hall rent of 26 250, never paid; the first owner pays her common cost.
        Office::outgoingInvoice(thaz, fkvTip, h.tenant, titleId(QStringLiteral("EGYB")), 26250,
                                day(1, 20));
        BnkStatement::Head st = Office::dayHead(thaz, h.bank, day(2, 5), 10000, 0);
        Office::storeStatement(st, thaz);
        Office::ownerBankPayment(st, thaz, fkvTip, h.u1, h.anna, 10000,
                                 titleId(QStringLiteral("KKB")));
        BnkStatement::closeOrReopen(st.id, false);
        BnkStatement::post(0, st.id, thaz, fkvTip);
        QCOMPARE(Dialogs::shown(), QStringList());

        WorkDate::setToday(day(12, 31));
        {
            TfrmFKVZaras w;
            w.ev->setText(QString::number(kYear));
            w.BitBtn1->click();
        }
        QCOMPARE(Dialogs::shown(), QStringList{"info: A(z) 2024.év lezárása elkészült"});
        // The opening of 2025, debit less credit by account: the owners' receivables hold what
        // the owners owe (the second owner 30 000, the first 10 000 of the fund), the partners'
        // receivable the unpaid rent, against the opening balance account.
        const auto owes = [&](int alb, int lako) {
            return BnkItem::balances(thaz, alb, lako, 0, 0, QStringLiteral("A"), day(12, 31))
                .egyenleg;
        };
        QCOMPARE(owes(h.u1, h.anna), 10000.0);
        QCOMPARE(owes(h.u2, h.bela), 30000.0);
        QCOMPARE(rows(QStringLiteral("select s.FKV, sum(k.TFT) - sum(k.KFT) from FKVKARTON k "
                                     "join SZREND s on s.ID = k.FKVID where k.THAZID = %1 and "
                                     "k.DATUM = '%2.01.01' group by s.FKV order by s.FKV")
                          .arg(thaz)
                          .arg(kYear + 1)),
                 (QStringList{"3631|15000", "3632|25000", "368|26250", "384|10000",
                              "491|-76250"}));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstInvoicePayments)
#include "tst_invoicepayments.moc"
