// The heads of bank statements and cash days as a clerk fills them with the mouse and keys:
// keys typed after a click on the read-only "Záró pénzkészlet" go nowhere, whichever field
// was typed into before; the mouse crossing an amount on its way to "Mégsem" leaves the
// dialog without a word, also when no account is there to choose.
#include "cashbank/frmbnk.h"
#include "cashbank/frmbnksum.h"
#include "cashbank/frmpzt.h"
#include "cashbank/frmpztsum.h"
#include "core/aktctx.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/basedata.h"
#include "tests/support/clerkinput.h"

#include <QPushButton>

#include <memory>

namespace
{

using mdtest::exec;

// Condominium 1 (books from 2000) with a bank account (1) and a cash desk (6), unless
// `accounts` is false.
struct Ctx
{
    Fixture f;
    explicit Ctx(bool accounts = true)
    {
        regrows::thaz(1, QStringLiteral("Próba ház"));
        if (accounts) {
            exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, "
                                "THAZID) values (1, 1, 'OTP', '111111112222222233333333', 1, 1)"));
            exec(QString::fromUtf8("insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) "
                                   "values (6, null, 'Házipénztár', 1)"));
        }
        AktThazId = 1;
        AktEv = 2024;
        AktEvLezart = false;
        AktFkvTipus = 0;
        WorkDate::setToday(QDate(2024, 2, 1));
        Dialogs::clearShown();
        f.start();
    }
    ~Ctx() { WorkDate::setToday(QDate()); }
};

// The list window of the heads and its head dialog of a new head.
struct Head
{
    std::unique_ptr<QWidget> list;
    std::unique_ptr<CashBankHeadDialog> d;
    explicit Head(bool cash)
    {
        if (cash) {
            auto w = std::make_unique<TFrmPzt>();
            auto h = std::make_unique<TFrmPztSum>(w.get());
            h->PztSum = w->PztSum;
            d = std::move(h);
            list = std::move(w);
        } else {
            auto w = std::make_unique<TFrmBnk>();
            auto h = std::make_unique<TFrmBnkSum>(w.get());
            h->BnkSum = w->BnkSum;
            d = std::move(h);
            list = std::move(w);
        }
        d->Fill(true);
    }
};

} // namespace

class TstClickedFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // A field clicked and typed into, then a click on the read-only closing and keys: the
    // field keeps what was typed, the closing what the window worked out, and "Elfogad"
    // stores that.
    void headKeysAfterAClickOnTheClosing_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("stored"); // BANKNAPLO|TARTOZIK|ZARO
        QTest::newRow("bank statement, the debit") << false << "kovetel"
                                                   << "10000"
                                                   << "9"
                                                   << "1|0|-10000";
        QTest::newRow("bank statement, the credit") << false << "tartozik"
                                                    << "3000"
                                                    << "55"
                                                    << "1|3000|3000";
        QTest::newRow("cash day, the number") << true << "banknaplo"
                                              << "1"
                                              << "5"
                                              << "1|0|0";
        // A number of the clerk's own over the proposal stays at "Elfogad" too.
        QTest::newRow("bank statement, a number of its own") << false << "banknaplo"
                                                             << "5"
                                                             << "9"
                                                             << "5|0|0";
    }
    void headKeysAfterAClickOnTheClosing()
    {
        QFETCH(bool, cash);
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QFETCH(QString, stored);
        Ctx c;
        Head h(cash);
        CashBankHeadDialog& d = *h.d;
        showActive(d);
        TNumEdit* typed = field == QLatin1String("kovetel")    ? d.kovetel
                          : field == QLatin1String("tartozik") ? d.tartozik
                                                               : d.banknaplo;
        // The account left proposes the number as the click lands: what is typed replaces it.
        clerk::click(typed);
        QTest::qWait(1);
        clerk::type(&d, keys);
        clerk::click(d.Zaro);
        clerk::type(&d, after);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &d, Qt::Key_PageUp);
        QCOMPARE(typed->text().remove(QLatin1Char(' ')).section(QLatin1Char(','), 0, 0), keys);
        QCOMPARE(d.Zaro->Value(), d.nyito->Value() + d.tartozik->Value() - d.kovetel->Value());
        clerk::click(d.OKbtn);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(rows(QStringLiteral("select BANKNAPLO, TARTOZIK, ZARO from BNKSUM")),
                 QStringList{stored});
    }

    // "Mégsem" on a new head, the mouse crossing an amount on its way there: no check of the
    // account left runs, also when the list of accounts is empty.
    void cancelLeavesWithoutAWord_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<bool>("accounts");
        QTest::newRow("bank statement, no account") << false << false;
        QTest::newRow("bank statement") << false << true;
        QTest::newRow("cash day, no desk") << true << false;
    }
    void cancelLeavesWithoutAWord()
    {
        QFETCH(bool, cash);
        QFETCH(bool, accounts);
        Ctx c(accounts);
        Head h(cash);
        CashBankHeadDialog& d = *h.d;
        showActive(d);
        d.bankid->setFocus();
        clerk::passOver(cash ? d.banknaplo : d.tartozik);
        clerk::click(d.Cancelbtn);
        QTest::qWait(1);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
        QCOMPARE(rows(QStringLiteral("select ID from BNKSUM")), QStringList());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstClickedFields)
#include "tst_clickedfields.moc"
