// The cash desk window driven offscreen: what its buttons allow by the state of the day and
// of the working context, deleting the latest voucher (its number comes back) and voiding an
// older one, the refusals of the voucher menus and of the day deletion, closing, posting and
// taking the posting back; another desk closing the day meanwhile.
#include "cashbank/cashbankcommands.h"
#include "cashbank/frmpzt.h"
#include "cashbank/frmpztsum.h"
#include "cashbank/frmpzttet.h"
#include "cashbank/frmpztzar.h"
#include "cashbank/pztitem.h"
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "tests/cashbank/stalelist.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/basedata.h"
#include "tests/support/otherdesk.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

namespace
{

using mdtest::count;
using mdtest::exec;

// Condominium 1 (books from 2000) with cash desk 6 (opening 50 000, ledger account 381), a
// legal title posted against account 953, and the receipt and payment ranges of 2024.
void fixture()
{
    regrows::thaz(1, QStringLiteral("Próba ház"));
    regrows::jogcim(1, QStringLiteral("K1"), QStringLiteral("Közös költség"), 4);
    exec(QStringLiteral("update JOGCIM set PZTTK = 'K', PZTFKV = 953, PZTSZAZ = 100 where ID = 1"));
    exec(QString::fromUtf8("insert into SAJAT_BANKOK (ID, BANKID, NEV, KONYVKAPCS, THAZID) "
                           "values (6, null, 'Házipénztár', 381, 1)"));
    exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
                        "values (900, 1, 'N', '2000.01.01', 6, 0, 50000)"));
    for (const char* pre : {"PB", "PK"})
        exec(QStringLiteral("insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                            "CURRENTID) values (1, 2024, 'P', '%1', 1, 9999, 0)")
                 .arg(QLatin1String(pre)));
    chartAccounts({381, 953});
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
    ~Ctx()
    {
        WorkDate::setToday(QDate());
        AktEvLezart = false;
        TFrmPzt::VoucherPrint = {};
    }
};

// A new day through the header dialog, the desk and date proposed.
void addDay(TFrmPzt& w, const QDate& day)
{
    TFrmPztSum d(&w);
    d.PztSum = w.PztSum;
    d.Fill(true);
    d.Bankdatum->setValue(day);
    QVERIFY(d.bankidExit());
    QVERIFY(d.BankdatumExit());
    d.OKbtnClick();
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

// An item of the current day stored as the item dialog stores it; pbiz 0: a new voucher.
int addItem(TFrmPzt& w, const char* tk, double ft, int pbiz = 0, int tetel = 1)
{
    PztItem::Item it;
    it.pztId = w.PztSum->value(QStringLiteral("ID")).toInt();
    it.pbiz = pbiz;
    it.tetel = tetel;
    it.tkjel = QString::fromLatin1(tk);
    it.ft = ft;
    it.jogcimId = 1;
    const int id = PztItem::save(it, 1, 1);
    w.PztSum->refresh();
    return id;
}

// A new voucher of the current day through the item window: the title and 5 000 typed, then
// (after `meanwhile`) "Elfogad" clicked. What the window showed after it: visible, edit mode,
// the amount, accepted; then it is cancelled.
QString acceptNewVoucher(TFrmPzt& w, bool payment, const std::function<void()>& meanwhile = {})
{
    QString after;
    whenShown<TFrmPzttet>([&](TFrmPzttet& t) {
        t.jogcim->setKeyValue(1);
        t.Ft->setFocus();
        t.Ft->selectAll();
        typeKeys(QStringLiteral("5000"), t.Ft);
        if (meanwhile)
            meanwhile();
        QTest::mouseClick(t.OKbtn, Qt::LeftButton);
        after = QStringLiteral("%1|%2|%3|%4")
                    .arg(int(t.isVisible()))
                    .arg(t.EditMode)
                    .arg(t.Ft->Value())
                    .arg(int(t.result() == int(QDialog::Accepted)));
        t.CancelbtnClick();
    });
    w.NewVoucherClick(payment);
    return after;
}

QString enabled(const std::initializer_list<QToolButton*>& buttons)
{
    QStringList on;
    for (QToolButton* b : buttons)
        on << (b->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"));
    return on.join(QString());
}

// Day: new, edit, view, delete, close, post; receipts and payments: new, edit, view,
// delete, print.
QString matrix(TFrmPzt& w)
{
    return enabled({w.newBtn, w.edit, w.View, w.del, w.cls, w.knyv}) + QLatin1Char(' ')
        + enabled({w.Be.newBtn, w.Be.edit, w.Be.view, w.Be.del, w.Be.print}) + QLatin1Char(' ')
        + enabled({w.Ki.newBtn, w.Ki.edit, w.Ki.view, w.Ki.del, w.Ki.print});
}

QString receipts(TFrmPzt& w)
{
    QStringList out;
    for (int r = 0; r < w.Pztbe->rowCount(); ++r)
        out << QStringLiteral("%1/%2%3")
                   .arg(w.Pztbe->value(r, QStringLiteral("PBIZ")).toInt())
                   .arg(w.Pztbe->value(r, QStringLiteral("TETEL")).toInt())
                   .arg(w.Pztbe->value(r, QStringLiteral("STORNO")).toInt() == 1
                            ? QStringLiteral(" Rontott")
                            : QString());
    return out.join(',');
}

} // namespace

class TstCashDeskWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void onTheMenu()
    {
        registerCashbankCommands();
        QVERIFY(CommandTable::hasOpener(QStringLiteral("Pnztrknyvelse1")));
        // The voucher printing and the cash report stand behind the print buttons; the
        // window's own tests run without them.
        QVERIFY(bool(TFrmPzt::VoucherPrint));
        QVERIFY(bool(TFrmPzt::CashReport));
        TFrmPzt::VoucherPrint = {};
        TFrmPzt::CashReport = {};
    }

    // The buttons follow the day's state, the lists and the working context; a key presses
    // only an enabled button.
    void enableMatrix()
    {
        Ctx c;
        TFrmPzt w;
        QCOMPARE(matrix(w), QStringLiteral("100000 00000 00000"));
        QVERIFY(w.Back->isEnabled());
        addDay(w, QDate(2024, 2, 1));
        QCOMPARE(matrix(w), QStringLiteral("111111 10000 10000"));
        addItem(w, "T", 100);
        QCOMPARE(matrix(w), QStringLiteral("111111 11110 10000"));
        QStringList printed;
        TFrmPzt::VoucherPrint = [&printed](TFrmPzt& p, bool payment) {
            printed << QStringLiteral("%1 %2").arg(int(payment)).arg(
                           p.Pztbe->value(QStringLiteral("PBIZ")).toInt());
        };
        w.ApplyRules();
        QCOMPARE(matrix(w), QStringLiteral("111111 11111 10000"));
        w.PrintVoucherClick(true);
        w.PrintVoucherClick(false);
        QCOMPARE(printed, QStringList{QStringLiteral("0 1")});

        // Enter edits an open day and does nothing on a closed one.
        w.show();
        settle();
        QString opened;
        whenShown<TFrmPztSum>([&](TFrmPztSum& d) {
            opened = d.windowTitle();
            d.CancelbtnClick();
        });
        QTest::keyClick(w.Gridf, Qt::Key_Return);
        settle();
        QVERIFY(!opened.isEmpty());
        exec(QStringLiteral("update BNKSUM set ZART = 1"));
        w.PztSum->refresh();
        QCOMPARE(matrix(w), QStringLiteral("101011 00101 00000"));
        opened.clear();
        whenShown<TFrmPztSum>([&](TFrmPztSum& d) {
            opened = d.windowTitle();
            d.CancelbtnClick();
        });
        QTest::keyClick(w.Gridf, Qt::Key_Return);
        settle();
        QCOMPARE(opened, QString());
        exec(QStringLiteral("update BNKSUM set KONYVELT = 1"));
        w.PztSum->refresh();
        QCOMPARE(matrix(w), QStringLiteral("101011 00101 00000"));

        // A closed year, or a management that has ended: viewing and printing only.
        exec(QStringLiteral("update BNKSUM set ZART = 0, KONYVELT = 0"));
        w.PztSum->refresh();
        AktEvLezart = true;
        w.ApplyRules();
        QCOMPARE(matrix(w), QStringLiteral("001000 00101 00000"));
        AktEvLezart = false;
        exec(QStringLiteral("update THAZ set KEZELES_VEGE = '2024.01.31' where ID = 1"));
        w.ApplyRules();
        QCOMPARE(matrix(w), QStringLiteral("001000 00101 00000"));
    }

    // The latest voucher disappears and its number comes back; an older one stays "Rontott",
    // out of the totals; a voided voucher is neither deleted again nor given a new item; the
    // payment list keeps its row.
    void deleteAndVoid()
    {
        Ctx c;
        TFrmPzt w;
        addDay(w, QDate(2024, 2, 1));
        addItem(w, "T", 100);
        addItem(w, "T", 200);
        const int payment = addItem(w, "K", 50);
        addItem(w, "K", 70);
        w.Pztki->locate(QStringLiteral("ID"), payment);
        QCOMPARE(receipts(w), QStringLiteral("1/1,2/1"));

        w.Pztbe->first();
        Dialogs::pushAnswer(true);
        w.DeleteVoucherClick(false);
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("question: Biztosan törölni akarja a bizonylatot?"));
        QCOMPARE(receipts(w), QStringLiteral("1/1 Rontott,2/1"));
        QCOMPARE(w.Pztbe->value(QStringLiteral("PBIZ")).toInt(), 1);
        QCOMPARE(w.sumjovairas->text(), QString::fromUtf8("200,00"));
        QCOMPARE(w.PztSum->value(QStringLiteral("TARTOZIK")).toDouble(), 200.0);
        QCOMPARE(w.Pztki->value(QStringLiteral("ID")).toInt(), payment);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'P'")), 3);

        w.DeleteVoucherClick(false);
        QCOMPARE(Dialogs::lastShown(), QString::fromUtf8("info: Stornó bizonylat, nem törölhető!"));
        // A voided item opens for viewing only.
        QString shownAs;
        whenShown<TFrmPzttet>([&](TFrmPzttet& t) {
            shownAs = QStringLiteral("%1|%2|%3").arg(int(t.OKbtn->isVisible())).arg(int(t.p->isEnabled()))
                          .arg(t.Cancelbtn->text());
            t.CancelbtnClick();
        });
        w.EditItemClick(false);
        QCOMPARE(shownAs, QStringLiteral("0|0|Vissza"));
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("info: Stornó bizonylat, nem módosítható!"));
        w.NewItemClick(false);
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("warning: Rontott bizonylathoz nem rögzíthető új tétel."));

        w.Pztbe->last();
        Dialogs::pushAnswer(true);
        w.DeleteVoucherClick(false);
        QCOMPARE(receipts(w), QStringLiteral("1/1 Rontott"));
        QCOMPARE(count(QStringLiteral("select CURRENTID from BIZS where PRECODE = 'PB'")), 1);

        // The number comes back, now with two items.
        addItem(w, "T", 10);
        addItem(w, "T", 20, 2, 2);
        QCOMPARE(receipts(w), QStringLiteral("1/1 Rontott,2/1,2/2"));
        w.Pztbe->last();
        w.DeleteVoucherClick(false);
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("warning: A bizonylathoz több tétel is tartozik.\n"
                                   "Használja a tétel törlése lehetőséget."));
        Dialogs::pushAnswer(false);
        w.DeleteItemClick(false);
        QCOMPARE(receipts(w), QStringLiteral("1/1 Rontott,2/1,2/2"));
        w.Pztbe->setCurrentRow(1);
        Dialogs::pushAnswer(true);
        w.DeleteItemClick(false);
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("question: Biztosan törölni akarja a tételt?"));
        QCOMPARE(receipts(w), QStringLiteral("1/1 Rontott,2/1"));
        QCOMPARE(w.Pztbe->rowCount(), 2);
        QCOMPARE(count(QStringLiteral("select FT from PZT where TKJEL = 'T' and PBIZ = 2")), 20);
        w.Pztbe->last();
        w.DeleteItemClick(false);
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("warning: A bizonylat nem törölhető tételként, válassza a "
                                   "pénztárbizonylat törlése opciót."));
        QCOMPARE(w.Pztki->rowCount(), 2);
        QCOMPARE(w.Pztki->value(QStringLiteral("ID")).toInt(), payment);
    }

    // The window's own voucher lists: in voucher and item order, with the legal title's
    // code and the voided flag.
    void listsComputeTheirFields()
    {
        Ctx c;
        TFrmPzt w;
        addDay(w, QDate(2024, 2, 1));
        addItem(w, "T", 100);
        addItem(w, "T", 200);
        w.Pztbe->first();
        Dialogs::pushAnswer(true);
        w.DeleteVoucherClick(false);
        QCOMPARE(w.Pztbe->rowCount(), 2);
        QCOMPARE(w.Pztbe->value(0, QStringLiteral("PBIZ")).toInt(), 1);
        QCOMPARE(w.Pztbe->value(0, QStringLiteral("RONT")).toBool(), true);
        QCOMPARE(w.Pztbe->value(1, QStringLiteral("RONT")).toBool(), false);
        for (int r : {0, 1})
            QCOMPARE(w.Pztbe->value(r, QStringLiteral("JOGCIM")).toString().trimmed(),
                     QStringLiteral("K1"));
    }

    // A day with items is not deleted, nor a closed one; an empty day goes and the list
    // stands on the next one.
    void dayDeletion()
    {
        Ctx c;
        TFrmPzt w;
        addDay(w, QDate(2024, 2, 1));
        addItem(w, "T", 100);
        addDay(w, QDate(2024, 2, 2));
        addDay(w, QDate(2024, 2, 3));
        w.PztSum->first();
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("info: Tételekkel rendelkező nap nem törölhető!"));
        exec(QStringLiteral("update BNKSUM set ZART = 1 where BANKNAP = '2024.02.03'"));
        w.PztSum->refresh();
        w.PztSum->last();
        w.delClick();
        QCOMPARE(Dialogs::lastShown(), QString::fromUtf8("info: Lezárt bizonylat nem törölhető!"));
        w.PztSum->setCurrentRow(1);
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(w.PztSum->rowCount(), 2);
        QCOMPARE(w.PztSum->value(QStringLiteral("BANKNAP")).toDate(), QDate(2024, 2, 3));
    }

    // Closing refuses stored totals without items behind them; a day closes, is posted, is
    // not reopened while posted, and un-posting leaves it closed.
    void closeAndPost()
    {
        Ctx c;
        TFrmPzt w;
        addDay(w, QDate(2024, 2, 1));
        exec(QStringLiteral("update BNKSUM set TARTOZIK = 500"));
        w.PztSum->refresh();
        QString caption;
        const auto closeDialog = [&] {
            whenShown<TFrmPztZar>([&](TFrmPztZar& z) {
                caption = z.windowTitle() + QLatin1Char('|') + z.OKbtn->text() + QLatin1Char('|')
                    + z.tartozik->text();
                z.OKbtn->click();
            });
        };
        closeDialog();
        w.clsClick();
        QCOMPARE(caption, QString::fromUtf8("Pénztári nap Lezárása|Pénztári nap Lezárása|500,00"));
        QVERIFY2(Dialogs::lastShown().contains(QString::fromUtf8("nem egyezik")),
                 qPrintable(Dialogs::lastShown()));
        QCOMPARE(w.PztSum->value(QStringLiteral("ZART")).toInt(), 0);

        exec(QStringLiteral("update BNKSUM set TARTOZIK = 0"));
        w.PztSum->refresh();
        addItem(w, "T", 1000);
        Dialogs::pushAnswer(true);
        w.knyvClick();
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("error: A művelet nem hajtható végre,\nA pénztári nap nincs "
                                   "lezárva!"));
        closeDialog();
        w.clsClick();
        QCOMPARE(w.PztSum->value(QStringLiteral("ZART")).toInt(), 1);

        Dialogs::pushAnswer(true);
        w.knyvClick();
        QVERIFY(Dialogs::shown().contains(
            QString::fromUtf8("question: Biztosan könyvelni akarja a pénztári napot?")));
        QCOMPARE(w.PztSum->value(QStringLiteral("KONYVELT")).toInt(), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON where NJ = 'P'")), 2);
        caption.clear();
        closeDialog();
        w.clsClick();
        settle();
        QCOMPARE(caption, QString());

        Dialogs::pushAnswer(true);
        w.knyvClick();
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("question: Biztosan kiveszi a könyveltek közül a pénztári "
                                   "napot?"));
        QCOMPARE(w.PztSum->value(QStringLiteral("KONYVELT")).toInt(), 0);
        QCOMPARE(w.PztSum->value(QStringLiteral("ZART")).toInt(), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON")), 0);
        closeDialog();
        w.clsClick();
        QCOMPARE(caption.section(QLatin1Char('|'), 0, 1),
                 QString::fromUtf8("Pénztári felnyitása|Pénztári felnyitása"));
        QCOMPARE(w.PztSum->value(QStringLiteral("ZART")).toInt(), 0);
    }

    // "Lezár / felnyit" on a day whose closing cash would fall below 0 shows the refusal
    // naming it and the day stays open; once it ends at 0 it closes and posts.
    void closingBelowZeroRefused()
    {
        Ctx c;
        TFrmPzt w;
        addDay(w, QDate(2024, 2, 1));
        addItem(w, "K", 50160);
        const auto closeDialog = [&] {
            whenShown<TFrmPztZar>([&](TFrmPztZar& z) {
                QCOMPARE(z.Zaro->text(), QStringLiteral("-160,00"));
                z.OKbtn->click();
            });
        };
        closeDialog();
        w.clsClick();
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("error: A pénztári nap nem zárható le: a záró pénzkészlete "
                                   "-160,00 Ft lenne. A pénztárban nem lehet 0 Ft-nál kevesebb "
                                   "pénz: ellenőrizze a napig rögzített bevételeket és "
                                   "kiadásokat."));
        QCOMPARE(w.PztSum->value(QStringLiteral("ZART")).toInt(), 0);
        QCOMPARE(w.PztSum->value(QStringLiteral("ZARO")).toDouble(), -160.0);

        addItem(w, "T", 160);
        Dialogs::clearShown();
        whenShown<TFrmPztZar>([](TFrmPztZar& z) { z.OKbtn->click(); });
        w.clsClick();
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.PztSum->value(QStringLiteral("ZART")).toInt(), 1);
        QCOMPARE(w.PztSum->value(QStringLiteral("ZARO")).toDouble(), 0.0);
        Dialogs::pushAnswer(true);
        w.knyvClick();
        QCOMPARE(w.PztSum->value(QStringLiteral("KONYVELT")).toInt(), 1);
    }

    // The order of the report: 03.01 (+10 000) and 03.20 (-8 000, closing 2 000) closed
    // through the close dialog, then 03.10 made and 5 000 paid out on it through the item
    // window. "Elfogad" shows the refusal naming 03.20 and its would-be closing cash; the item
    // window keeps its input, nothing is stored and 03.20 stays closed at 2 000.
    void earlierDayKeepsALaterCloseAboveZero()
    {
        Ctx c;
        exec(QStringLiteral("update KARTON set KFT = 0 where ID = 900"));
        TFrmPzt w;
        w.show();
        settle();
        const auto closeDay = [&] {
            whenShown<TFrmPztZar>(
                [](TFrmPztZar& z) { QTest::mouseClick(z.OKbtn, Qt::LeftButton); });
            w.clsClick();
        };
        addDay(w, QDate(2024, 3, 1));
        addItem(w, "T", 10000);
        closeDay();
        addDay(w, QDate(2024, 3, 20));
        const int d20 = w.PztSum->value(QStringLiteral("ID")).toInt();
        addItem(w, "K", 8000);
        closeDay();
        QCOMPARE(Dialogs::shown(), QStringList());
        addDay(w, QDate(2024, 3, 10));
        const int d10 = w.PztSum->value(QStringLiteral("ID")).toInt();
        QCOMPARE(w.PztSum->value(QStringLiteral("BANKNAP")).toDate(), QDate(2024, 3, 10));

        const QString after = acceptNewVoucher(w, true);
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("error: A tétel nem menthető: a(z) 2024.03.20-i lezárt "
                                   "pénztári nap záró pénzkészlete -3 000,00 Ft lenne. A "
                                   "pénztárban nem lehet 0 Ft-nál kevesebb pénz: ellenőrizze a "
                                   "napig rögzített bevételeket és kiadásokat."));
        QCOMPARE(after, QStringLiteral("1|1|5000|0"));
        QCOMPARE(count(QStringLiteral("select count(*) from PZT where PZTID = %1").arg(d10)), 0);
        QCOMPARE(
            count(QStringLiteral("select ZARO from BNKSUM where ID = %1 and ZART = 1").arg(d20)),
            2000);
    }

    // Another desk closes the day while this desk's item window is open on it: "Elfogad" is
    // refused with the text that says so, the window stays open with the input and nothing is
    // stored. "Lezár / felnyit" then, from a list that still shows the day open, leaves it
    // closed, says so and shows the day as it stands.
    void otherDeskClosesTheDay()
    {
        Ctx c;
        TFrmPzt w;
        w.show();
        settle();
        addDay(w, QDate(2024, 3, 10));
        const int d = w.PztSum->value(QStringLiteral("ID")).toInt();
        addItem(w, "T", 1000);
        const QString before =
            QStringLiteral("select NYITO, TARTOZIK, KOVETEL, ZARO, ZART from BNKSUM where ID = %1")
                .arg(d);
        const QStringList dayBefore = rows(before);

        const QString after = acceptNewVoucher(w, false, [d] {
            OtherDesk().exec(QStringLiteral("execute procedure PZTZAR(?)"), {d});
        });
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("error: A pénztári napot időközben lezárták, a tétel nem "
                                   "menthető. Ha módosítani kell, előbb nyissa fel a napot."));
        QCOMPARE(after, QStringLiteral("1|1|5000|0"));
        QCOMPARE(count(QStringLiteral("select count(*) from PZT where PZTID = %1").arg(d)), 1);

        // The list was read before the other desk's closing.
        OtherDesk().exec(QStringLiteral("update BNKSUM set ZART = 0 where ID = ?"), {d});
        w.PztSum->refresh();
        QCOMPARE(w.PztSum->value(QStringLiteral("ZART")).toInt(), 0);
        OtherDesk().exec(QStringLiteral("execute procedure PZTZAR(?)"), {d});
        whenShown<TFrmPztZar>([](TFrmPztZar& z) {
            QCOMPARE(z.OKbtn->text(), QString::fromUtf8("Pénztári nap Lezárása"));
            QTest::mouseClick(z.OKbtn, Qt::LeftButton);
        });
        w.clsClick();
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("error: A pénztári napot időközben lezárták, ezért nem "
                                   "változott semmi. A lista mutatja, hogyan áll most."));
        QCOMPARE(rows(before), QStringList{dayBefore.first().chopped(1) + QLatin1Char('1')});
        QCOMPARE(w.PztSum->value(QStringLiteral("ZART")).toInt(), 1);
        QVERIFY(!w.Be.newBtn->isEnabled());
    }

    // Another desk closes, posts, takes back the posting of and reopens an empty day while
    // this desk's list still shows it as it was: "Javít" opens no dialog, "Elfogad" of an
    // open dialog keeps the dialog with the input, "Töröl" and "Könyvelés" leave the day as
    // it stands; each says how it stands and shows it so.
    void staleListChangesNoDay()
    {
        Ctx c;
        TFrmPzt w;
        w.show();
        settle();
        addDay(w, QDate(2024, 3, 10));
        // Reopened, the day takes a receipt of 700 on the other desk.
        staleListChangesNoHead<TFrmPzt, TFrmPztSum>(
            w, w.PztSum,
            {"A pénztári napot", "execute procedure PZTZAR(?)",
             "execute block (d integer = ?) as begin execute procedure PZTZAR(:d); "
             "execute procedure PZTFKV_UPD(0, :d, 1, 1); end",
             "execute block (d integer = ?) as declare b integer; begin select FKVBIZ from "
             "BNKSUM where ID = :d into :b; execute procedure PZTFKV_DEL(:b, :d, 1, 1); end",
             QDate(2024, 3, 12)},
            w.Be.newBtn, [](int d) {
                OtherDesk().exec(
                    QStringLiteral("execute procedure PZTINSERT(null, 1, ?, 0, 1, null, null, "
                                   "null, null, 700, 'T', null, null, 0, null, 1, null, 0, null, "
                                   "null, null, null, null, 1, 'H', null, null)"),
                    {d});
            });
        QCOMPARE(count(QStringLiteral("select TARTOZIK from BNKSUM")), 700);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstCashDeskWindow)
#include "tst_cashdeskwindow.moc"
