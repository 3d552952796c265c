// The bank windows driven offscreen as a new user would use them: a new statement proposes
// its number and opening, an owner's payment shows the balance and prefills the amount,
// closing stays disabled at a difference, close, post and take the posting back; another
// desk closing the statement meanwhile.
#include "cashbank/bnkitem.h"
#include "cashbank/frmbnk.h"
#include "cashbank/frmbnksum.h"
#include "cashbank/frmbnktet.h"
#include "cashbank/frmbnkzar.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "tests/cashbank/invoicerows.h"
#include "tests/cashbank/stalelist.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/basedata.h"
#include "tests/support/listpick.h"
#include "tests/support/otherdesk.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace
{

using mdtest::count;
using mdtest::exec;

// Condominium 1 (books from 2000), one bank account with an opening of 100 000, an owner of
// unit 10 who owes 5 000, a legal title of the bank items.
void fixture()
{
    regrows::thaz(1, QStringLiteral("Próba ház"));
    regrows::unit(10, 1, QStringLiteral("1"));
    regrows::person(100, QStringLiteral("Kiss Anna"));
    regrows::link(1, 1, 10, 100, QStringLiteral("Kiss Anna"), 1, 1, QStringLiteral("Budapest"),
                  QString::fromUtf8("Fő utca 1."));
    regrows::jogcim(1, QStringLiteral("K1"), QStringLiteral("Közös költség"), 4);
    exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, "
                        "KONYVKAPCS, THAZID) values (1, 1, 'OTP', "
                        "'111111112222222233333333', 1, 384, 1)"));
    exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
                        "values (900, 1, 'N', '2000.01.01', 1, 0, 100000)"));
    exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, TFT, KFT) "
                        "values (901, 1, 'L', '2024.01.05', 10, 100, 5000, 0)"));
    exec(QStringLiteral("update JOGCIM set BNKTK = 'K', BNKFKV = 953, BNKSZAZ = 100 where ID = 1"));
    chartAccounts({384, 953});
}

struct Ctx
{
    Fixture f;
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
    }
    ~Ctx() { WorkDate::setToday(QDate()); }
};

// A new statement through the head dialog: account preset, the day left, credits typed.
void addStatement(TFrmBnk& w, const QDate& day, double credits)
{
    TFrmBnkSum d(&w);
    d.BnkSum = w.BnkSum;
    d.Fill(true);
    d.Bankdatum->setValue(day);
    QVERIFY(d.bankidExit());
    QVERIFY(d.BankdatumExit());
    d.tartozik->SetValue(credits);
    d.OKbtnClick();
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

// A new item of the statement the window stands on.
void newItem(TFrmBnktet& t, const TFrmBnk& w)
{
    t.BnkSum = w.BnkSum;
    t.Bnk = w.Bnk;
    t.Fill(true);
}

} // namespace

class TstBankWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void emptyYearOffersOnlyNew()
    {
        Ctx c;
        TFrmBnk w;
        QVERIFY(w.newBtn->isEnabled());
        QVERIFY(w.Back->isEnabled());
        for (QToolButton* b : {w.edit, w.View, w.del, w.cls, w.knyv, w.Tnew, w.TEdit, w.tdel,
                               w.tview})
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
        AktEvLezart = true;
        w.AfS();
        QVERIFY(!w.newBtn->isEnabled());
        AktEvLezart = false;
    }

    // The first statement proposes number 1 and the account's opening; the second the next
    // number and the closing before it; a second one on the same day is refused.
    void newStatementProposes()
    {
        Ctx c;
        TFrmBnk w;
        TFrmBnkSum d(&w);
        d.BnkSum = w.BnkSum;
        d.Fill(true);
        QCOMPARE(d.bankid->keyValue().toInt(), 1);
        QCOMPARE(d.Bankdatum->value(), QDate(2024, 2, 1));
        QVERIFY(d.bankidExit());
        QVERIFY(d.BankdatumExit());
        QCOMPARE(d.banknaplo->wholeValue(), 1);
        QCOMPARE(d.nyito->Value(), 100000.0);
        d.tartozik->SetValue(5000);
        QCOMPARE(d.Zaro->Value(), 105000.0);
        d.OKbtnClick();
        QCOMPARE(w.BnkSum->rowCount(), 1);
        QCOMPARE(w.BnkSum->value(QStringLiteral("ZARO")).toDouble(), 105000.0);
        QVERIFY(w.edit->isEnabled() && w.del->isEnabled() && w.Tnew->isEnabled());

        TFrmBnkSum again(&w);
        again.BnkSum = w.BnkSum;
        again.Fill(true);
        QVERIFY(!again.BankdatumExit());
        QVERIFY(Dialogs::lastShown().contains(QString::fromUtf8("Van már erre a napra Bank rögzítve")));
        again.Bankdatum->setValue(QDate(2024, 3, 1));
        QVERIFY(again.BankdatumExit());
        QCOMPARE(again.banknaplo->wholeValue(), 2);
        QCOMPARE(again.nyito->Value(), 105000.0);
        // A day outside the working year is refused.
        again.Bankdatum->setValue(QDate(2025, 1, 2));
        QVERIFY(!again.BankdatumExit());
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("error: A dátum csak a választott tárgyévbe eshet!"));
    }

    // An owner's payment: the balance shows, the amount is prefilled and the note written;
    // the save writes the item and the totals under the list follow.
    void ownerPayment()
    {
        Ctx c;
        TFrmBnk w;
        addStatement(w, QDate(2024, 2, 1), 5000);
        TFrmBnktet t(&w);
        newItem(t, w);
        QCOMPARE(t.tetel->wholeValue(), 1);
        QCOMPARE(t.erteknap->value(), QDate(2024, 2, 1));
        QCOMPARE(t.Hival->currentText(), QString::fromUtf8("Tulajdonosok, bérlők"));
        t.Id->setKeyValue(1);
        t.IdExit();
        QCOMPARE(t.egyenleg->Value(), 5000.0);
        QCOMPARE(t.Ft->Value(), 5000.0);
        QCOMPARE(t.Tk->currentText(), QString::fromUtf8("Jóváírás"));
        t.jogcim->setKeyValue(1);
        QVERIFY(t.jogcimExit());
        QVERIFY2(t.Megj->text().startsWith(QString::fromUtf8("Közös költség - Kiss Anna")),
                 qPrintable(t.Megj->text()));
        t.OKbtnClick();
        QCOMPARE(t.result(), int(QDialog::Accepted));
        QCOMPARE(w.Bnk->rowCount(), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'B' and "
                                      "KFT = 5000 and ALBID = 10 and LAKOID = 100")),
                 1);
        w.ShowItemTotals(w.BnkSum->value(QStringLiteral("ID")).toInt());
        QCOMPARE(w.sumjovairas->text(), QString::fromUtf8("5 000,00"));

        // Without a legal title nothing is saved and the dialog stays.
        TFrmBnktet n(&w);
        newItem(n, w);
        n.Ft->SetValue(10);
        n.Tk->setCurrentIndex(0);
        n.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(), QString::fromUtf8("error: Kötelező a jogcím megadása"));
        QVERIFY(n.result() != int(QDialog::Accepted));
        QCOMPARE(count(QStringLiteral("select count(*) from BNK")), 1);
    }

    // An item paying an invoice shows the invoice's balance whether the invoice or the
    // legal title is chosen first: an outgoing one what the partner owes, an incoming one
    // what the condominium owes.
    void invoiceBalanceInEitherOrder_data() { invoicerows::balanceRows(); }
    void invoiceBalanceInEitherOrder()
    {
        Ctx c;
        invoicerows::openInvoices();
        TFrmBnk w;
        addStatement(w, QDate(2024, 2, 1), 0);
        TFrmBnktet t(&w);
        newItem(t, w);
        invoicerows::showsTheBalance(t, 1);
    }

    // The window's own lists: the statement shows its bank and account and its flags, an
    // item its amount by side.
    void listsComputeTheirFields()
    {
        Ctx c;
        TFrmBnk w;
        addStatement(w, QDate(2024, 2, 1), 5000);
        const int bnkId = w.BnkSum->value(QStringLiteral("ID")).toInt();
        for (const char* tk : {"T", "K"}) {
            BnkItem::Item it;
            it.bnkId = bnkId;
            it.erteknap = QDate(2024, 2, 1);
            it.tetel = w.Bnk->rowCount() + 1;
            it.tkjel = QString::fromLatin1(tk);
            it.ft = it.tkjel == QLatin1String("T") ? 500 : 700;
            it.jogcimId = 1;
            BnkItem::save(it, 1, 1);
            w.AfS();
        }
        QCOMPARE(w.BnkSum->value(QStringLiteral("NEV")).toString(),
                 QStringLiteral("OTP 11111111-22222222-33333333"));
        QCOMPARE(w.BnkSum->value(QStringLiteral("KNYVLT")).toBool(), false);
        QCOMPARE(w.BnkSum->value(QStringLiteral("LEZART")).toBool(), false);
        QCOMPARE(w.Bnk->rowCount(), 2);
        QCOMPARE(w.Bnk->value(0, QStringLiteral("JOVAIRAS")).toDouble(), 500.0);
        QCOMPARE(w.Bnk->value(0, QStringLiteral("TERHELES")).toDouble(), 0.0);
        QCOMPARE(w.Bnk->value(1, QStringLiteral("JOVAIRAS")).toDouble(), 0.0);
        QCOMPARE(w.Bnk->value(1, QStringLiteral("TERHELES")).toDouble(), 700.0);
    }

    // Closing stays disabled at a difference and works at none; a closed statement is
    // posted and the posting taken back.
    void closeAndPost()
    {
        Ctx c;
        TFrmBnk w;
        addStatement(w, QDate(2024, 2, 1), 5000);
        {
            TFrmBnkZar z(w.BnkSum, &w);
            QVERIFY(!z.OKbtn->isEnabled());
            QCOMPARE(z.EltT->text(), QString::fromUtf8("5 000,00"));
        }
        TFrmBnktet t(&w);
        newItem(t, w);
        t.Id->setKeyValue(1);
        t.IdExit();
        t.jogcim->setKeyValue(1);
        t.OKbtnClick();
        {
            TFrmBnkZar z(w.BnkSum, &w);
            QVERIFY(z.OKbtn->isEnabled());
            z.OKbtnClick();
        }
        QCOMPARE(w.BnkSum->value(QStringLiteral("ZART")).toInt(), 1);
        QCOMPARE(w.cls->text(), QStringLiteral("Felnyit"));
        QVERIFY(!w.edit->isEnabled() && !w.del->isEnabled() && !w.Tnew->isEnabled());

        Dialogs::pushAnswer(true);
        w.knyvClick();
        QCOMPARE(w.BnkSum->value(QStringLiteral("KONYVELT")).toInt(), 1);
        QCOMPARE(w.knyv->text(), QString::fromUtf8("Könyv.törlés"));
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON")), 2);
        // A posted statement cannot be reopened.
        w.clsClick();
        QVERIFY(Dialogs::lastShown().contains(QString::fromUtf8("A bankbizonylat könyvelve van!")));
        Dialogs::pushAnswer(true);
        w.knyvClick();
        QCOMPARE(w.BnkSum->value(QStringLiteral("KONYVELT")).toInt(), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON")), 0);
    }

    // Another desk closes the statement while this desk's item dialog is open on it:
    // "Elfogad" is refused with the text that says so, the dialog stays with the input and
    // nothing is stored. Closing from a list that still shows it open leaves it closed, says
    // so and shows the statement as it stands.
    void otherDeskClosesTheStatement()
    {
        Ctx c;
        TFrmBnk w;
        addStatement(w, QDate(2024, 2, 1), 0);
        const int st = w.BnkSum->value(QStringLiteral("ID")).toInt();
        TFrmBnktet t(&w);
        newItem(t, w);
        t.Id->setKeyValue(1);
        t.IdExit();
        t.jogcim->setKeyValue(1);
        OtherDesk().exec(QStringLiteral("execute procedure BNKZAR(?)"), {st});
        t.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("error: A banki kivonatot időközben lezárták, a tétel nem "
                                   "menthető. Ha módosítani kell, előbb nyissa fel a "
                                   "kivonatot."));
        QVERIFY(t.result() != int(QDialog::Accepted));
        QCOMPARE(t.Ft->Value(), 5000.0);
        QCOMPARE(count(QStringLiteral("select count(*) from BNK")), 0);

        // The list was read before the other desk's closing.
        OtherDesk().exec(QStringLiteral("update BNKSUM set ZART = 0 where ID = ?"), {st});
        w.BnkSum->refresh();
        OtherDesk().exec(QStringLiteral("execute procedure BNKZAR(?)"), {st});
        {
            TFrmBnkZar z(w.BnkSum, &w);
            QVERIFY(z.OKbtn->isEnabled());
            z.OKbtnClick();
        }
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("error: A banki kivonatot időközben lezárták, ezért nem "
                                   "változott semmi. A lista mutatja, hogyan áll most."));
        QCOMPARE(rows(QStringLiteral("select ZART, ZARO from BNKSUM where ID = %1").arg(st)),
                 QStringList{QStringLiteral("1|100000")});
        QCOMPARE(w.BnkSum->value(QStringLiteral("ZART")).toInt(), 1);
        QCOMPARE(w.cls->text(), QStringLiteral("Felnyit"));
    }

    // Another desk closes, posts, takes back the posting of and reopens a statement while
    // this desk's list still shows it as it was: "Javít" opens no dialog, "Elfogad" of an open
    // dialog keeps the dialog with the input, "Töröl" and "Könyvel" leave the statement as it
    // stands; each says how it stands and shows it so.
    void staleListChangesNoStatement()
    {
        Ctx c;
        TFrmBnk w;
        w.show();
        settle();
        addStatement(w, QDate(2024, 2, 1), 0);
        staleListChangesNoHead<TFrmBnk, TFrmBnkSum>(
            w, w.BnkSum,
            {"A banki kivonatot", "execute procedure BNKZAR(?)",
             "execute block (st integer = ?) as begin execute procedure BNKZAR(:st); "
             "execute procedure BNKFKV_UPD(0, :st, 1, 1); end",
             "execute block (st integer = ?) as declare b integer; begin select FKVBIZ from "
             "BNKSUM where ID = :st into :b; execute procedure BNKFKV_DEL(:b, :st, 1, 1); end",
             QDate(2024, 2, 5)},
            w.Tnew, {});
        QCOMPARE(w.cls->text(), QStringLiteral("Lezár"));
    }

    // Rows picked in the item's open lists stay and are saved: the kind of payer (which
    // reads the payers' list again), the payer and the title, by mouse and by keys.
    void picksInTheOpenListsStay_data()
    {
        ListPick::bothWays();
    }
    void picksInTheOpenListsStay()
    {
        QFETCH(int, how);
        const auto by = ListPick::How(how);
        Ctx c;
        TFrmBnk w;
        addStatement(w, QDate(2024, 2, 1), 5000);
        TFrmBnktet t(&w);
        newItem(t, w);
        showActive(t);
        ZB_PICK(t.Hival, QString::fromUtf8("Kimenő számlák"), by);
        ZB_PICK(t.Hival, QString::fromUtf8("Tulajdonosok, bérlők"), by);
        ZB_PICK(t.Id, ListPick::textOf(t.Id, 1), by);
        QCOMPARE(t.Id->keyValue().toInt(), 1);
        ZB_PICK(t.jogcim, ListPick::textOf(t.jogcim, 1), by);
        QCOMPARE(t.jogcim->keyValue().toInt(), 1);
        t.Ft->SetValue(5000);
        QTest::mouseClick(t.OKbtn, Qt::LeftButton);
        QCOMPARE(t.result(), int(QDialog::Accepted));
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'B' and "
                                      "JOGCIMID = 1 and ALBID = 10 and LAKOID = 100")),
                 1);
    }

    // An open statement is not posted; deleting a statement stands on the next one.
    void refusalsAndDeletion()
    {
        Ctx c;
        TFrmBnk w;
        addStatement(w, QDate(2024, 2, 1), 0);
        addStatement(w, QDate(2024, 3, 1), 0);
        addStatement(w, QDate(2024, 4, 1), 0);
        w.BnkSum->first();
        Dialogs::pushAnswer(true);
        w.knyvClick();
        QVERIFY(Dialogs::lastShown().contains(QString::fromUtf8("A bankbizonylat nincs lezárva!")));
        w.BnkSum->next();
        const int second = w.BnkSum->value(QStringLiteral("ID")).toInt();
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(w.BnkSum->rowCount(), 2);
        QVERIFY(w.BnkSum->value(QStringLiteral("ID")).toInt() > second);
        QCOMPARE(w.BnkSum->value(QStringLiteral("BANKNAP")).toDate(), QDate(2024, 4, 1));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBankWindows)
#include "tst_bankwindows.moc"
