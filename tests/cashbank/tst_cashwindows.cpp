// The cash day and cash voucher dialogs driven offscreen as a new user would use them: a new
// day proposes its number and opening, vouchers are numbered from the ranges, an owner's
// receipt shows the balance, prefills the amount and is a credit in the owner's account.
#include "cashbank/frmpztsum.h"
#include "cashbank/frmpzttet.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "tests/cashbank/invoicerows.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

using mdtest::count;
using mdtest::exec;

// Condominium 1 (books from 2000) with one cash desk (opening 50 000), an owner of unit 10
// who owes 5 000, a legal title and the receipt and payment ranges of 2024.
void fixture()
{
    regrows::thaz(1, QStringLiteral("Próba ház"));
    regrows::unit(10, 1, QStringLiteral("1"));
    regrows::person(100, QStringLiteral("Kiss Anna"));
    regrows::link(1, 1, 10, 100, QStringLiteral("Kiss Anna"), 1, 1, QStringLiteral("Budapest"),
                  QString::fromUtf8("Fő utca 1."));
    regrows::jogcim(1, QStringLiteral("K1"), QStringLiteral("Közös költség"), 4);
    exec(QString::fromUtf8("insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) "
                           "values (6, null, 'Házipénztár', 1)"));
    exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
                        "values (900, 1, 'N', '2000.01.01', 6, 0, 50000)"));
    exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, TFT, KFT) "
                        "values (901, 1, 'L', '2024.01.05', 10, 100, 5000, 0)"));
}

void ranges()
{
    for (const char* pre : {"PB", "PK"})
        exec(QStringLiteral("insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                            "CURRENTID) values (1, 2024, 'P', '%1', 1, 9999, 0)")
                 .arg(QLatin1String(pre)));
}

struct Ctx
{
    Fixture f;
    Dataset pztSum;
    Dataset pztbe;
    Dataset pztki;
    Ctx()
    {
        fixture();
        AktThazId = 1;
        AktEv = 2024;
        AktEvLezart = false;
        AktFkvTipus = 1;
        WorkDate::setToday(QDate(2024, 2, 1));
        Dialogs::clearShown();
        f.start();
        pztSum.setKeyField(QStringLiteral("ID"));
        pztSum.setSql(QStringLiteral("select * from PENZTARSUM where THAZID = ? and EV = ? "
                                     "order by BANKNAP, BANKNAPLO"),
                      {AktThazId, AktEv});
        pztSum.open();
    }
    ~Ctx() { WorkDate::setToday(QDate()); }

    // The items of the current cash day on one side.
    void openItems()
    {
        const int day = pztSum.value(QStringLiteral("ID")).toInt();
        for (auto [ds, tk] : {std::pair{&pztbe, "T"}, std::pair{&pztki, "K"}}) {
            ds->close();
            ds->setKeyField(QStringLiteral("ID"));
            ds->setSql(QStringLiteral("select * from PZT where PZTID = ? and TKJEL = ? "
                                      "order by PBIZ, TETEL"),
                       {day, QLatin1String(tk)});
            ds->open();
        }
    }
};

int addDay(Ctx& c, const QDate& day)
{
    TFrmPztSum d;
    d.PztSum = &c.pztSum;
    d.Fill(true);
    d.Bankdatum->setValue(day);
    if (!d.bankidExit() || !d.BankdatumExit())
        return 0;
    d.OKbtnClick();
    c.openItems();
    return c.pztSum.value(QStringLiteral("ID")).toInt();
}

void dialogFor(TFrmPzttet& t, Ctx& c, bool payment, bool newVoucher)
{
    t.PztSum = &c.pztSum;
    t.Pztbe = &c.pztbe;
    t.Pztki = &c.pztki;
    t.IsPayment = payment;
    t.NewVoucher = newVoucher;
}

} // namespace

class TstCashWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // The only cash desk is preset; the day proposes number 1 and the desk's opening, which
    // win over a typed number; a second day of the desk on that date is refused.
    void newDayProposes()
    {
        Ctx c;
        TFrmPztSum d;
        d.PztSum = &c.pztSum;
        d.Fill(true);
        QCOMPARE(d.bankid->keyValue().toInt(), 6);
        QCOMPARE(d.Bankdatum->value(), QDate(2024, 2, 1));
        QVERIFY(d.bankidExit());
        QCOMPARE(d.banknaplo->wholeValue(), 1);
        QCOMPARE(d.nyito->Value(), 50000.0);
        QCOMPARE(d.Zaro->Value(), 50000.0);
        d.banknaplo->SetValue(9);
        d.OKbtnClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(c.pztSum.rowCount(), 1);
        QCOMPARE(c.pztSum.value(QStringLiteral("BANKNAPLO")).toInt(), 1);
        QCOMPARE(c.pztSum.value(QStringLiteral("NYITO")).toDouble(), 50000.0);

        TFrmPztSum again;
        again.PztSum = &c.pztSum;
        again.Fill(true);
        again.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("error: Van már erre a napra pénztár rögzítve\nHázipénztár"));
        QVERIFY(again.result() != int(QDialog::Accepted));
        QCOMPARE(again.EditMode, 1);
        again.Bankdatum->setValue(QDate(2023, 12, 1));
        QVERIFY(!again.BankdatumExit());
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("error: A dátum csak a választott tárgyébe eshet!"));
    }

    // A receipt of the owner: voucher 1 of the receipt range, the owner's balance, the
    // amount prefilled, the default text; a credit in the owner's account and the day's
    // totals; the next voucher proposes 2.
    void ownerReceipt()
    {
        Ctx c;
        ranges();
        const int day = addDay(c, QDate(2024, 2, 1));
        QVERIFY(day > 0);
        TFrmPzttet t;
        dialogFor(t, c, false, true);
        t.Fill(true);
        QCOMPARE(t.Pbiz->wholeValue(), 1);
        QCOMPARE(t.tetel->wholeValue(), 1);
        QCOMPARE(t.Tk->currentText(), QString::fromUtf8("Bevétel"));
        QCOMPARE(t.nevcap->text(), QString::fromUtf8("Befizető"));
        t.Id->setKeyValue(1);
        t.IdExit();
        t.jogcim->setKeyValue(1);
        QVERIFY(t.jogcimExit());
        QCOMPARE(t.egyenleg->Value(), 5000.0);
        QCOMPARE(t.Ft->Value(), 5000.0);
        QVERIFY2(t.Megj->text().startsWith(QString::fromUtf8("Közös költség - Kiss Anna")),
                 qPrintable(t.Megj->text()));
        t.nev->setText(QStringLiteral("Kiss Anna"));
        t.OKbtnClick();
        QCOMPARE(t.result(), int(QDialog::Accepted));
        QCOMPARE(c.pztbe.rowCount(), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'P' and "
                                      "KFT = 5000 and TFT = 0 and ALBID = 10 and LAKOID = 100")),
                 1);
        QCOMPARE(c.pztSum.value(QStringLiteral("TARTOZIK")).toDouble(), 5000.0);
        QCOMPARE(c.pztSum.value(QStringLiteral("ZARO")).toDouble(), 55000.0);

        // The stored item reopens with its payer and voucher name.
        TFrmPzttet e;
        dialogFor(e, c, false, false);
        e.Fill(false);
        QCOMPARE(e.Id->keyValue().toInt(), 1);
        QCOMPARE(e.nev->text(), QStringLiteral("Kiss Anna"));
        QCOMPARE(e.Pbiz->wholeValue(), 1);

        TFrmPzttet n;
        dialogFor(n, c, false, true);
        n.Fill(true);
        QCOMPARE(n.Pbiz->wholeValue(), 2);
        TFrmPzttet k;
        dialogFor(k, c, true, true);
        k.Fill(true);
        QCOMPARE(k.Pbiz->wholeValue(), 1);
        QCOMPARE(k.nevcap->text(), QString::fromUtf8("Felvevő"));
    }

    // A receipt or payment of an invoice shows the invoice's balance whether the invoice or
    // the legal title is chosen first.
    void invoiceBalanceInEitherOrder_data() { invoicerows::balanceRows(); }
    void invoiceBalanceInEitherOrder()
    {
        QFETCH(int, kind);
        Ctx c;
        ranges();
        invoicerows::openInvoices();
        QVERIFY(addDay(c, QDate(2024, 2, 1)) > 0);
        TFrmPzttet t;
        dialogFor(t, c, kind == 1, true); // an incoming invoice is paid out
        t.Fill(true);
        invoicerows::showsTheBalance(t, 1);
    }

    // Without a range the voucher number reads -1 and the save is refused; the dialog
    // stays open with its input.
    void noRangeNoVoucher()
    {
        Ctx c;
        QVERIFY(addDay(c, QDate(2024, 2, 1)) > 0);
        TFrmPzttet t;
        dialogFor(t, c, false, true);
        t.Fill(true);
        QCOMPARE(t.Pbiz->wholeValue(), -1);
        t.jogcim->setKeyValue(1);
        t.Ft->SetValue(100);
        t.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("error: Kötelező a Pénztárbizonylat megadása"));
        QVERIFY(t.result() != int(QDialog::Accepted));
        QCOMPARE(t.EditMode, 1);
        QCOMPARE(t.Ft->Value(), 100.0);
        QCOMPARE(count(QStringLiteral("select count(*) from PZT")), 0);
    }

    // The VAT fields: gross taken from the amount when ticked, net and VAT from it at the
    // key's rate, the amount itself untouched.
    void vatFields()
    {
        Ctx c;
        ranges();
        exec(QString::fromUtf8("insert into AFA (ID, KULCS, NEV) values (1, 27, 'Általános')"));
        QVERIFY(addDay(c, QDate(2024, 2, 1)) > 0);
        TFrmPzttet t;
        dialogFor(t, c, true, true);
        t.Afa->refresh();
        t.AfaId->reload();
        t.Fill(true);
        t.Ft->SetValue(1270);
        t.Afase->setChecked(true);
        t.AfaseClick();
        QCOMPARE(t.bruttoft->Value(), 1270.0);
        t.AfaId->setKeyValue(1);
        QVERIFY(t.AfaIdExit());
        QCOMPARE(t.nettoft->Value(), 1000.0);
        QCOMPARE(t.afaft->Value(), 270.0);
        QCOMPARE(t.Ft->Value(), 1270.0);
        t.nettoft->SetValue(100);
        t.nettoftExit();
        QCOMPARE(t.bruttoft->Value(), 127.0);
        QCOMPARE(t.Ft->Value(), 1270.0);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstCashWindows)
#include "tst_cashwindows.moc"
