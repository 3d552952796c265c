// A bank or cash item whose reference type names invoices pays the invoice chosen, or is
// refused. In double-entry books with one open invoice: the reference field's list opened and
// closed again by the click on "Elfogad" leaves no invoice, and "Elfogad" is refused with the
// dialog open and its input kept, nothing written; the invoice picked with the mouse in the
// open list is saved with the item, and once the statement or day is closed and posted the
// invoice is cleared.
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/frmbnk.h"
#include "cashbank/frmbnktet.h"
#include "cashbank/frmpzt.h"
#include "cashbank/frmpzttet.h"
#include "cashbank/openings.h"
#include "cashbank/pztday.h"
#include "cashbank/pztdesk.h"
#include "cashbank/pztitem.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "tests/e2e/office.h"
#include "tests/masterdata/mdtestutil.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/clerkinput.h"
#include "tests/support/listpick.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>

#include <memory>

namespace
{

using mdtest::count;

const QDate kDay(2024, 2, 5);

const QString kRefusal = QString::fromUtf8(
    "Válassza ki a számlát, vagy állítsa a hivatkozás típusát „Tulajdonosok, bérlők” értékre!");

// The bank or cash window of the day and the item dialog of a new item on it, the dialog
// freed before its window.
struct Desk
{
    std::unique_ptr<TFrmBnk> bank;
    std::unique_ptr<TFrmPzt> cash;
    std::unique_ptr<CashBankItemDialog> item;
};

// A double-entry condominium with a bank account, a cash desk (opening 50 000), the one
// open invoice (the hall rent to a tenant, or a repair of a supplier) and the statement or
// cash day of kDay.
struct OpenInvoice
{
    static constexpr int kFkvTip = 1;
    Fixture o{TestDb::DayOne};
    int thaz = 0;
    int partner = 0;
    int title = 0;
    double ft = 0;
    int biz = 0;
    BnkStatement::Head st;
    OpenInvoice(bool cash, bool incoming)
    {
        const int fkvTip = kFkvTip;
        Tdm& tdm = o.start();
        Dialogs::clearShown();
        WorkDate::setToday(QDate(2024, 1, 1));
        thaz = Office::condominium(QStringLiteral("HOLD5"), QStringLiteral("Hold utcai Társasház"),
                                   QStringLiteral("Hold utca"), QStringLiteral("5"), fkvTip,
                                   QDate(2024, 1, 1));
        tdm.openStartDatasets();
        const int bank = Office::ownAccount(thaz, QStringLiteral("Elszámolási számla"), 0,
                                            Office::accountId(QStringLiteral("384")));
        const int desk = Office::ownAccount(thaz, QStringLiteral("Házipénztár"), 6,
                                            Office::accountId(QStringLiteral("381")));
        Openings::saveCash(thaz, desk, 0, 50000);
        partner = incoming ? Office::partner(QStringLiteral("LIFT"), QStringLiteral("Lift Kft."))
                           : Office::partner(QStringLiteral("BERLO"), QStringLiteral("Bérlő Kft."));
        title = Office::titleId(incoming ? QStringLiteral("KARB") : QStringLiteral("EGYB"));
        ft = incoming ? 30000 : 26250;
        biz = incoming
                  ? int(Office::incomingInvoice(thaz, fkvTip, partner, title, ft, QDate(2024, 1, 3)))
                  : Office::outgoingInvoice(thaz, fkvTip, partner, title, ft, QDate(2024, 1, 20));
        WorkDate::setToday(kDay);
        st = Office::dayHead(thaz, cash ? desk : bank, kDay, incoming || cash ? 0 : ft,
                             incoming && !cash ? ft : 0);
        if (cash) {
            st.zaro = st.nyito;
            st.id = PztDay::insert(st, thaz);
            PztDay::rechain(desk, 0, thaz);
        } else {
            Office::storeStatement(st, thaz);
        }
    }
};

void openItem(Desk& d, bool cash, bool payment)
{
    if (cash) {
        d.cash = std::make_unique<TFrmPzt>();
        auto t = std::make_unique<TFrmPzttet>(d.cash.get());
        t->PztSum = d.cash->PztSum;
        t->Pztbe = d.cash->Pztbe;
        t->Pztki = d.cash->Pztki;
        t->IsPayment = payment;
        t->NewVoucher = true;
        t->Fill(true);
        d.item = std::move(t);
    } else {
        d.bank = std::make_unique<TFrmBnk>();
        auto t = std::make_unique<TFrmBnktet>(d.bank.get());
        t->BnkSum = d.bank->BnkSum;
        t->Bnk = d.bank->Bnk;
        t->Fill(true);
        d.item = std::move(t);
    }
}

} // namespace

class TstItemReference : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void cleanup() { WorkDate::setToday(QDate()); }

    void invoiceChosenOrRefused_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<int>("kind"); // "Hivatkozás típusa": 1 incoming, 2 outgoing invoices
        QTest::newRow("bank, outgoing") << false << 2;
        QTest::newRow("bank, incoming") << false << 1;
        QTest::newRow("cash, outgoing") << true << 2;
        QTest::newRow("cash, incoming") << true << 1;
    }
    void invoiceChosenOrRefused()
    {
        QFETCH(bool, cash);
        QFETCH(int, kind);
        const bool incoming = kind == 1;
        const int fkvTip = OpenInvoice::kFkvTip;
        OpenInvoice o(cash, incoming);
        const int thaz = o.thaz;
        const int partner = o.partner;
        const int title = o.title;
        const double ft = o.ft;
        const int biz = o.biz;
        BnkStatement::Head& st = o.st;
        const char* held = incoming ? "454" : "368";
        const QString openList = incoming ? QStringLiteral("BESZLA0") : QStringLiteral("KISZLA0");
        const QString stored =
            QStringLiteral("select SZLAEV, SZLAID, MPS, PARTNERID from %1 where THAZID = %2")
                .arg(cash ? QStringLiteral("PZT") : QStringLiteral("BNK"))
                .arg(thaz);

        Desk d;
        openItem(d, cash, incoming); // an incoming invoice is paid out
        CashBankItemDialog& t = *d.item;
        showActive(t);
        ZB_PICK(t.Hival, t.Hival->itemText(kind), ListPick::Mouse);
        QCOMPARE(t.Id->count(), 1);
        const QString invoice = t.Id->itemText(0);
        ZB_PICK(t.jogcim, ListPick::textOf(t.jogcim, title), ListPick::Mouse);
        t.Ft->setFocus();
        t.Ft->SetValue(ft);

        // The reference field's list opens on a click, showing the invoice; a click on
        // "Elfogad" (through the window, where the open list takes it) closes it, leaving the
        // field empty.
        QTest::mouseClick(t.Id, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return t.Id->view()->isVisible(); }));
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QTest::mouseClick(t.windowHandle(), Qt::LeftButton, {},
                          t.OKbtn->mapTo(&t, t.OKbtn->rect().center()));
        QVERIFY(QTest::qWaitFor([&] { return !t.Id->view()->isVisible(); }));
        QApplication::setActiveWindow(&t);
        QVERIFY(!t.Id->hasValue());
        QCOMPARE(rows(stored), QStringList());

        // "Elfogad" without the invoice: refused, the dialog open with the input, nothing
        // written.
        Dialogs::clearShown();
        QTest::mouseClick(t.OKbtn, Qt::LeftButton);
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: ") + kRefusal});
        QVERIFY(t.isVisible());
        QVERIFY(t.result() != int(QDialog::Accepted));
        QCOMPARE(t.Hival->currentIndex(), kind);
        QCOMPARE(t.jogcim->keyValue().toInt(), title);
        QCOMPARE(t.Ft->Value(), ft);
        QTRY_VERIFY(t.Id->hasFocus());
        QCOMPARE(rows(stored), QStringList());

        // Any other road to the save is refused the same.
        const auto saveWithoutInvoice = [&] {
            const QString mps = incoming ? QStringLiteral("B") : QStringLiteral("K");
            const QString tk = incoming ? QStringLiteral("K") : QStringLiteral("T");
            if (cash) {
                PztItem::Item it;
                it.pztId = st.id;
                it.mps = mps;
                it.ft = ft;
                it.tkjel = tk;
                it.jogcimId = title;
                PztItem::save(it, thaz, fkvTip);
            } else {
                BnkItem::Item it;
                it.bnkId = st.id;
                it.erteknap = kDay;
                it.tetel = 1;
                it.mps = mps;
                it.ft = ft;
                it.tkjel = tk;
                it.jogcimId = title;
                BnkItem::save(it, thaz, fkvTip);
            }
        };
        QCOMPARE(refusedText(saveWithoutInvoice), kRefusal);
        QCOMPARE(rows(stored), QStringList());

        // The invoice picked with the mouse in the open list: saved with the item.
        ZB_PICK(t.Id, invoice, ListPick::Mouse);
        Dialogs::clearShown();
        QTest::mouseClick(t.OKbtn, Qt::LeftButton);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(t.result(), int(QDialog::Accepted));
        QCOMPARE(rows(stored), QStringList{QStringLiteral("2024|%1|%2|%3")
                                               .arg(biz)
                                               .arg(QLatin1String(incoming ? "B" : "K"))
                                               .arg(partner)});

        // Closed and posted, the payment clears the invoice: the account that held it is
        // back at 0 and the invoice is no longer open.
        Office::road([&] {
            if (cash) {
                Office::taken(QStringLiteral("Closing the cash day"),
                              [&] { PztDesk::closeOrReopen(st.id, false); });
                Office::taken(QStringLiteral("Posting the cash day"),
                              [&] { PztDesk::post(0, st.id, thaz, fkvTip); });
            } else {
                Office::taken(QStringLiteral("Closing the statement"),
                              [&] { BnkStatement::closeOrReopen(st.id, false); });
                Office::taken(QStringLiteral("Posting the statement"),
                              [&] { BnkStatement::post(0, st.id, thaz, fkvTip); });
            }
        });
        QCOMPARE(Office::turnover(thaz, Office::accountId(QString::fromLatin1(held))),
                 QStringLiteral("%1|%1").arg(ft));
        QCOMPARE(count(QStringLiteral("select count(*) from %1 where THAZID = %2")
                           .arg(openList)
                           .arg(thaz)),
                 0);
    }

    // The amount proposed from the invoice picked as the clerk clicks "Összeg" is replaced by
    // what she types, wherever her click lands: 2000 typed stores 2 000.
    void proposedAmountIsReplacedByWhatIsTyped_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<QString>("where");
        for (const bool cash : {false, true})
            for (const char* where : {"left", "middle", "right"})
                QTest::addRow("%s, %s", cash ? "cash" : "bank", where)
                    << cash << QString::fromLatin1(where);
    }
    void proposedAmountIsReplacedByWhatIsTyped()
    {
        QFETCH(bool, cash);
        QFETCH(QString, where);
        OpenInvoice o(cash, false);
        Desk d;
        openItem(d, cash, false);
        CashBankItemDialog& t = *d.item;
        showActive(t);
        ZB_PICK(t.Hival, t.Hival->itemText(2), ListPick::Mouse);
        ZB_PICK(t.jogcim, ListPick::textOf(t.jogcim, o.title), ListPick::Mouse);
        ZB_PICK(t.Id, t.Id->itemText(0), ListPick::Mouse);
        QCOMPARE(t.Ft->Value(), 0.0);
        const int y = t.Ft->height() / 2;
        const QPoint at = where == QLatin1String("left")     ? QPoint(4, y)
                          : where == QLatin1String("middle") ? QPoint(t.Ft->width() / 2, y)
                                                             : QPoint(t.Ft->width() - 4, y);
        // Leaving the invoice fills the amount from its balance as the click lands.
        clerk::click(t.Ft, at);
        QTest::qWait(1);
        QCOMPARE(t.Ft->Value(), o.ft);
        clerk::click(t.Ft, at);
        clerk::typeKeys(QStringLiteral("2000"));
        clerk::click(t.OKbtn);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(t.result(), int(QDialog::Accepted));
        QCOMPARE(rows(QStringLiteral("select FT from %1 where THAZID = %2")
                          .arg(cash ? QStringLiteral("PZT") : QStringLiteral("BNK"))
                          .arg(o.thaz)),
                 QStringList{QStringLiteral("2000")});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstItemReference)
#include "tst_itemreference.moc"
