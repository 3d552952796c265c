// The outgoing invoice head and item editors driven offscreen: the number shown before the
// database gives it, the payment deadline, the buyer check, amounts shown as they are stored,
// a storno chosen from the closed invoices, the posting date, a closed invoice's item, and
// input kept after a refused save.
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/frmkiszlafej.h"
#include "documents/frmkiszlatet.h"
#include "documents/invoicelists.h"
#include "tests/masterdata/mdtestutil.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/clerkinput.h"
#include "tests/support/fixture.h"
#include "tests/support/listpick.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// The outgoing lists the dialogs work on when opened without their window.
Dataset* standaloneHeads()
{
    Dataset *h = nullptr, *i = nullptr;
    InvoiceLists::standalone(true, h, i);
    return h;
}

Dataset* standaloneItems()
{
    Dataset *h = nullptr, *i = nullptr;
    InvoiceLists::standalone(true, h, i);
    return i;
}

using mdtest::count;
using mdtest::exec;

const char* const kRows[] = {
    "insert into THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_KEZD) "
    "values (1, 'T1', 'Teszt ház', 1, '2023.01.01')",
    "insert into PARTNEREK (ID, KOD, NEV, TIPUS) values (3, 'V1', 'Bérlő Kft', 2)",
    "insert into PARTNEREK (ID, KOD, NEV, TIPUS) values (4, 'S1', 'Szállító Bt', 0)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'K', 'K', 0, 199999, 12)",
    "insert into AFA (ID, KULCS, NEV, TIPUS, AFAJEL) values (1, 27, 'ÁFA 27 %', 1, '27')",
    "insert into MEEGYS (ID, ME) values (1, 'db')",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "values (1, 'BER', 'Bérleti díj', 5, 'T', 311, 100, 'K', 911, 100)",
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
    "values (1, 1, 'OTP', '111111112222222233333333', 1, 1)",
    "insert into TERMEK (ID, KOD, NEV1, NEV2, SZJ, ME, AFAID, AR, JOGCIMID) "
    "values (1, 'B1', 'Bérleti díj', 'március', '7020', 'db', 1, 50000, 1)",
};

struct Ctx
{
    Fixture f;
    Ctx()
    {
        runFixture(kRows);
        chartAccounts({311, 911});
        AktThazId = 1;
        AktEv = 2024;
        AktEvLezart = false;
        AktFkvTipus = 1;
        WorkDate::setToday(QDate(2024, 3, 1));
        Dialogs::clearShown();
        f.start();
        standaloneHeads()->setSql(QStringLiteral("Select * from KISZLAF_VIEW where THAZID = 1 and "
                                                 "EV = 2024 order By Bizszam"));
        standaloneHeads()->open();
    }
    ~Ctx() { WorkDate::setToday(QDate()); }
};

// A head saved through the editor for buyer 3; returns its document number.
int saveNewHead(QWidget* owner = nullptr)
{
    TFrmKiszlaFEj d(owner);
    d.Fill(true);
    d.PartnerId->setKeyValue(3);
    d.OKbtnClick();
    return d.NewId;
}

// The texts a lookup combo offers in its list.
QStringList offered(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// An item typed into the editor for the current head.
void newItem(double db, double ar)
{
    TFrmKiszlatet t;
    t.Fill(true);
    t.Sor1->setText(QString::fromUtf8("Bérleti díj"));
    t.Szj->setText(QStringLiteral("7020"));
    t.AfaId->setKeyValue(1);
    QVERIFY(t.AfaIdExit());
    t.JogcimId->setKeyValue(1);
    t.db->SetValue(db);
    t.Ar->SetValue(ar);
    t.OKbtnClick();
    QCOMPARE(t.result(), int(QDialog::Accepted));
}

} // namespace

class TstKiszlaEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // A new head shows the number it will get and totals of 0,00; the deadline follows the
    // completion date and the days; OK without a buyer is refused and keeps the dialog; the
    // saved head carries the number the database made.
    void newHead()
    {
        Ctx c;
        TFrmKiszlaFEj d;
        d.Fill(true);
        QCOMPARE(d.EditMode, 1);
        QCOMPARE(d.BizSzam->text(), QStringLiteral("K-000013/2024"));
        QCOMPARE(d.Szamlaszam->text(), QStringLiteral("000013/2024"));
        QCOMPARE(d.Szlatelj->value(), QDate(2024, 3, 1));
        for (const TNumEdit* e : {d.NettoFt, d.AfaFt, d.BruttoFt})
            QCOMPARE(e->text(), QStringLiteral("0,00"));
        QVERIFY(!d.HbBizszam->isEnabled());
        QCOMPARE(d.Fm->keyValue().toInt(), 1);
        // Only buyers are offered.
        QCOMPARE(d.Partnerek->rowCount(), 1);
        d.nap->SetValue(8);
        d.napExit();
        QCOMPARE(d.Fizhat->value(), QDate(2024, 3, 9));
        d.Mgj->setText(QStringLiteral("Március"));

        d.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(), QString::fromUtf8("error: Partner megadása kötelező!"));
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(rows(QStringLiteral("select count(*) from KISZLAF")), QStringList{"0"});

        d.PartnerId->setKeyValue(3);
        d.Bnk->setKeyValue(1);
        d.OKbtnClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.NewId, 13);
        QCOMPARE(rows(QStringLiteral("select BIZSZAM, SZAMLASZAM, PARTNERID, FIZHAT, NAP, FM, BNK, "
                                     "MGJ, BIZDATUM from KISZLAF")),
                 QStringList{"13|K-000013/2024|3|2024.03.09|8|1|1|Március|2024.03.01"});
        QCOMPARE(standaloneHeads()->value(QStringLiteral("BIZSZAM")).toInt(), 13);
    }

    // A refused save (no range for the year) keeps the dialog open with what was typed.
    void refusedSaveKeepsInput()
    {
        Ctx c;
        exec(QStringLiteral("delete from BIZS"));
        TFrmKiszlaFEj d;
        d.Fill(true);
        QCOMPARE(d.BizSzam->text(), QString());
        d.PartnerId->setKeyValue(3);
        d.Mgj->setText(QStringLiteral("megmarad"));
        d.OKbtnClick();
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("error: ")));
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(d.Mgj->text(), QStringLiteral("megmarad"));
        QCOMPARE(d.PartnerId->keyValue().toInt(), 3);
        QCOMPARE(d.EditMode, 1);
    }

    // The VAT key chosen after the quantity and the unit price are typed: VAT and gross
    // follow at once, and again when the quantity changes after it.
    void vatKeyChosenLast()
    {
        Ctx c;
        QCOMPARE(saveNewHead(), 13);
        TFrmKiszlatet t;
        t.Fill(true);
        t.show();
        QApplication::setActiveWindow(&t);
        QVERIFY(QTest::qWaitForWindowActive(&t));
        t.db->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(t.db, QStringLiteral("3"));
        t.Ar->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(t.Ar, QStringLiteral("1000"));
        t.AfaId->setFocus(Qt::TabFocusReason);
        QTest::keyClick(t.AfaId, Qt::Key_Down);
        QCOMPARE(t.AfaId->keyValue().toInt(), 1);
        QCOMPARE(t.NettoFt->Value(), 3000.0);
        QCOMPARE(t.AfaFt->Value(), 810.0);
        QCOMPARE(t.BruttoFt->Value(), 3810.0);
        t.db->setFocus(Qt::TabFocusReason);
        t.db->selectAll();
        QTest::keyClicks(t.db, QStringLiteral("2"));
        QCOMPARE(t.AfaFt->Value(), 540.0);
        QCOMPARE(t.BruttoFt->Value(), 2540.0);
    }

    // Items: positions 01 and 02, amounts shown as the database stores them, a missing first
    // text line refused with the input kept, a product filling a new item.
    void items()
    {
        Ctx c;
        QCOMPARE(saveNewHead(), 13);
        TFrmKiszlatet t;
        t.Fill(true);
        QCOMPARE(t.tetel->text(), QStringLiteral("01"));
        QCOMPARE(t.BizSzam->text(), QStringLiteral("13"));
        QCOMPARE(t.Szamlaszam->text(), QStringLiteral("K-000013/2024"));
        t.Szj->setText(QStringLiteral("7020"));
        t.AfaId->setKeyValue(1);
        QVERIFY(t.AfaIdExit());
        t.db->SetValue(3);
        t.Ar->SetValue(1234.5);
        QCOMPARE(t.NettoFt->Value(), 3704.0);
        QCOMPARE(t.AfaFt->Value(), 1000.0);
        QCOMPARE(t.BruttoFt->Value(), 4704.0);
        t.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("error: A tétel szöveg első sor megadása kötelező"));
        QVERIFY(t.result() != QDialog::Accepted);
        QCOMPARE(t.db->Value(), 3.0);
        t.Sor1->setText(QString::fromUtf8("Bérleti díj"));
        t.OKbtnClick();
        QCOMPARE(t.result(), int(QDialog::Accepted));
        QCOMPARE(rows(QStringLiteral("select TETEL, NETTOFT, AFAFT, BRUTTOFT, AFAKULCS, AFAJEL, "
                                     "ME from KISZLAT")),
                 QStringList{"1|3704|1000|4704|27|27|<null>"});
        QCOMPARE(standaloneItems()->value(QStringLiteral("ID")).toInt(), t.NewId);

        TFrmKiszlatet t2;
        t2.Fill(true);
        QCOMPARE(t2.tetel->text(), QStringLiteral("02"));
        t2.szt->setKeyValue(1);
        t2.sztExit();
        QCOMPARE(t2.Sor1->text(), QString::fromUtf8("Bérleti díj"));
        QCOMPARE(t2.Sor2->text(), QString::fromUtf8("március"));
        QCOMPARE(t2.Szj->text(), QStringLiteral("7020"));
        QCOMPARE(t2.Me->keyValue().toString(), QStringLiteral("db"));
        QCOMPARE(t2.AfaId->keyValue().toInt(), 1);
        QCOMPARE(t2.JogcimId->keyValue().toInt(), 1);
        t2.db->SetValue(1);
        QCOMPARE(t2.BruttoFt->Value(), 63500.0);
        t2.OKbtnClick();
        QCOMPARE(t2.result(), int(QDialog::Accepted));
        QCOMPARE(rows(QStringLiteral("select NETTOFT, AFAFT, BRUTTOFT from KISZLAF")),
                 QStringList{"53704|14500|68204"});

        // Changing an existing item: the product fills only what is empty.
        standaloneItems()->locate(QStringLiteral("TETEL"), 1);
        TFrmKiszlatet t3;
        t3.Fill(false);
        QCOMPARE(t3.EditMode, 2);
        QCOMPARE(t3.tetel->text(), QStringLiteral("01"));
        QCOMPARE(t3.afaKulcs(), 27.0);
        t3.szt->setKeyValue(1);
        t3.sztExit();
        QCOMPARE(t3.Ar->Value(), 1234.5);
        QCOMPARE(t3.Sor2->text(), QString());
        QCOMPARE(t3.Me->keyValue().toString(), QStringLiteral("db"));
    }

    // Single-entry books refuse a title of the income or expense kind picked for a changed
    // item: "Elfogad" says so and the stored item keeps its title.
    void changedItemRefusesATitleOfSingleEntry()
    {
        Ctx c;
        exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (7, 'Kiadások', 2)"));
        exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (8, 'Bevételek', 1)"));
        exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (5, 'Víz', 7)"));
        exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (6, 'Bérleti díj', 8)"));
        exec(QStringLiteral("update JOGCIM set KTGNEMID = 5 where ID = 1"));
        exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID) values (2, "
                            "'BEV', 'Bevétel', 5, 6)"));
        saveNewHead();
        newItem(1, 1000);
        AktFkvTipus = 0;
        standaloneItems()->locate(QStringLiteral("TETEL"), 1);
        TFrmKiszlatet t;
        t.Fill(false);
        showActive(t);
        Dialogs::clearShown();
        ZB_PICK(t.JogcimId, ListPick::textOf(t.JogcimId, 2), ListPick::Mouse);
        clerk::click(t.OKbtn);
        QCOMPARE(Dialogs::shown(),
                 QStringList{"error: Egyszeres könyvelésnél nem lehet Bevétel / Kiadás / "
                             "Kötelezettség típusú jogcímet választani számlához!"});
        QVERIFY(t.result() != QDialog::Accepted);
        QCOMPARE(rows(QStringLiteral("select JOGCIMID from KISZLAT")), QStringList{"1"});
    }

    // Storno: only closed invoices that are neither storno nor reversed are offered; the
    // choice shows the negated amounts, buyer, payment data and the remark; the storno
    // brings the buyer's account to 0.
    void storno()
    {
        Ctx c;
        QCOMPARE(saveNewHead(), 13);
        newItem(3, 1000);
        newItem(1, 500);
        QCOMPARE(saveNewHead(), 14);
        exec(QStringLiteral("update KISZLAF set BNK = 1, NAP = 8 where BIZSZAM = 13"));
        auto run = [](const QString& proc, const QVariantMap& in) {
            Transaction tr;
            Session::conn().callProc(proc, in);
            tr.commit();
        };
        run(QStringLiteral("KSZL_CLOSE"), {{"THAZID", 1}, {"EV", 2024}, {"ID", 13}});
        standaloneHeads()->refresh();
        standaloneHeads()->locate(QStringLiteral("BIZSZAM"), 13);

        // Posted with the date asked for, then taken back.
        TFrmKiszlaFEj pd;
        pd.EditMode = 15;
        pd.Fill(true);
        pd.Bizdatum->setValue(QDate(2024, 3, 31));
        pd.OKbtnClick();
        const QVariantMap post = {{"EV", 2024},  {"ID", 13},    {"THAZID", 1},
                                  {"FKVTIP", 1}, {"FKVBIZ", 0}, {"DATUM", pd.postingDate()}};
        run(QStringLiteral("KISZLAFKV_UPD"), post);
        QCOMPARE(rows(QStringLiteral("select b.DATUM, count(k.ID), sum(k.FT) from FKVBIZ b join "
                                     "FKVKARTON k on k.FKVBIZ = b.ID group by b.DATUM")),
                 QStringList{"2024.03.31|4|8890"});
        const int fb = count(QStringLiteral("select FKVBIZ from KISZLAF where BIZSZAM = 13"));
        run(QStringLiteral("KISZLAFKV_DEL"),
            {{"EV", 2024}, {"ID", 13}, {"THAZID", 1}, {"FKVTIP", 1}, {"FKVBIZ", fb}});
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVKARTON")), QStringList{"0"});
        QCOMPARE(rows(QStringLiteral("select KONYVELT from KISZLAF where BIZSZAM = 13")),
                 QStringList{"0"});

        TFrmKiszlaFEj d;
        d.EditMode = 9;
        d.Fill(true);
        QCOMPARE(d.EditMode, 9);
        QCOMPARE(d.BizSzam->text(), QStringLiteral("K-000015/2024"));
        QCOMPARE(d.Kiszlahb->rowCount(), 1);
        QVERIFY(d.HbBizszam->isEnabled());
        QVERIFY(!d.PartnerId->isEnabled());
        d.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("error: Kötelező megadni a Stornózandó számlát!"));
        d.HbBizszam->setKeyValue(d.Kiszlahb->value(0, QStringLiteral("HBID")));
        d.HbBizszamChosen();
        QCOMPARE(d.PartnerId->keyValue().toInt(), 3);
        QCOMPARE(d.NettoFt->Value(), -3500.0);
        QCOMPARE(d.AfaFt->Value(), -945.0);
        QCOMPARE(d.BruttoFt->Value(), -4445.0);
        QCOMPARE(d.Bnk->keyValue().toInt(), 1);
        QCOMPARE(d.nap->wholeValue(), 8);
        QCOMPARE(d.Mgj->text(), QString::fromUtf8("K-000013/2024 számú számla Stornó"));
        d.OKbtnClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.NewId, 15);
        QCOMPARE(rows(QStringLiteral("select STORNO, BRUTTOFT, BIZDATUM from KISZLAF where "
                                     "BIZSZAM = 15")),
                 QStringList{"1|-4445|2024.03.01"});
        QCOMPARE(rows(QStringLiteral("select sum(TFT - KFT) from KARTON where PARTNERID = 3")),
                 QStringList{"0"});

        // A reversed invoice opened for change keeps its buyer.
        standaloneHeads()->locate(QStringLiteral("BIZSZAM"), 13);
        TFrmKiszlaFEj e;
        e.Fill(false);
        QCOMPARE(e.EditMode, 2);
        QVERIFY(!e.PartnerId->isEnabled());
        QVERIFY(e.Szlatelj->isEnabled());
        QCOMPARE(e.BizSzam->text(), QStringLiteral("K-000013/2024"));
    }

    // "Helyesbítendő számla" lists the invoices with the issue date as the program writes
    // dates; the storno's pick by mouse in the open list is saved; a head opened for change
    // never offers itself (a base invoice shows none, a storno the invoice it reverses).
    void invoiceToCorrect()
    {
        Ctx c;
        QCOMPARE(saveNewHead(), 13);
        newItem(1, 1000);
        QCOMPARE(saveNewHead(), 14);
        exec(QStringLiteral("update KISZLAF set SZLAKELT = '2024.02.28', LEZART = 1 "
                            "where BIZSZAM = 13"));
        const QString base13 = QStringLiteral("K-000013/2024  ( Bérlő Kft ) / 2024.02.28");

        TFrmKiszlaFEj d;
        d.EditMode = 9;
        d.Fill(true);
        showActive(d);
        QCOMPARE(offered(d.HbBizszam), QStringList{base13});
        QTest::mouseClick(d.HbBizszam, Qt::LeftButton);
        QAbstractItemView* list = d.HbBizszam->view();
        QTRY_VERIFY(list->isVisible());
        // The open list takes no release as quick as a double click after it opened.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(d.HbBizszam->currentText(), base13);
        QCOMPARE(d.BruttoFt->Value(), -1270.0);
        QTest::mouseClick(d.OKbtn, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(rows(QStringLiteral("select f.BIZSZAM, f.STORNO, h.BIZSZAM from KISZLAF f "
                                     "join KISZLAF h on h.ID = f.HBID where f.BIZSZAM = 15")),
                 QStringList{"15|1|13"});

        standaloneHeads()->refresh();
        const auto opened = [](int bizszam, QString* shown) {
            standaloneHeads()->locate(QStringLiteral("BIZSZAM"), bizszam);
            TFrmKiszlaFEj e;
            e.Fill(false);
            *shown = e.HbBizszam->currentText();
            return offered(e.HbBizszam);
        };
        QString shown;
        QStringList others = opened(13, &shown);
        QCOMPARE(shown, QString());
        QVERIFY(!others.join(QLatin1Char('\n')).contains(QStringLiteral("K-000013/2024")));
        QCOMPARE(others.size(), 2);
        others = opened(15, &shown);
        QCOMPARE(shown, base13);
        QVERIFY(!others.join(QLatin1Char('\n')).contains(QStringLiteral("K-000015/2024")));
        QCOMPARE(others.size(), 2);
        QVERIFY(others.contains(QStringLiteral("K-000014/2024  ( Bérlő Kft ) / 2024.03.01")));
        // Saved unchanged, the heads keep what they correct.
        standaloneHeads()->locate(QStringLiteral("BIZSZAM"), 13);
        TFrmKiszlaFEj e;
        e.Fill(false);
        e.OKbtnClick();
        QCOMPARE(e.result(), int(QDialog::Accepted));
        QCOMPARE(rows(QStringLiteral("select BIZSZAM, HBBIZSZAM from KISZLAF order by BIZSZAM")),
                 (QStringList{"13|13", "14|14", "15|13"}));
    }

    // Mode 15 asks for the posting date alone and saves nothing.
    void postingDate()
    {
        Ctx c;
        saveNewHead();
        TFrmKiszlaFEj d;
        d.EditMode = 15;
        d.Fill(true);
        QCOMPARE(d.BizSzam->text(), QStringLiteral("13"));
        QCOMPARE(d.Bizdatum->value(), QDate(2024, 3, 1));
        QVERIFY(d.Bizdatum->isEnabled());
        QVERIFY(!d.Szlatelj->isEnabled() && !d.PartnerId->isEnabled());
        d.Bizdatum->setValue(QDate(2024, 6, 30));
        d.OKbtnClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.postingDate(), QDate(2024, 6, 30));
        QCOMPARE(rows(QStringLiteral("select BIZDATUM from KISZLAF")), QStringList{"2024.03.01"});
    }

    // Enter and Down move on from a text line, Up and Shift+Enter move back.
    void textLinesMoveOnKeys()
    {
        Ctx c;
        saveNewHead();
        TFrmKiszlatet t;
        t.Fill(true);
        t.Sor1->setText(QStringLiteral("Bérleti díj"));
        showActive(t);
        t.Sor1->setFocus();
        QTest::keyClick(t.Sor1, Qt::Key_Return);
        settle();
        QCOMPARE(QApplication::focusWidget(), t.Sor2);
        QTest::keyClick(t.Sor2, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), t.Sor1);
        QTest::keyClick(t.Sor1, Qt::Key_Down);
        QTest::keyClick(t.Sor2, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), t.Sor1);
    }

    // An item of a closed invoice opened for change: the warning, then only the title and the
    // remark stay open.
    void closedInvoiceItem()
    {
        Ctx c;
        saveNewHead();
        newItem(1, 1000);
        exec(QStringLiteral("update KISZLAF set LEZART = 1"));
        TFrmKiszlatet t;
        t.Fill(false);
        t.show();
        QTRY_COMPARE(Dialogs::lastShown(),
                     QString::fromUtf8("warning: A kimenő számla már le van zárva, ezért bizonyos "
                                       "adatok módosítása le van tiltva."));
        for (QWidget* w :
             std::initializer_list<QWidget*>{t.szt, t.Sor1, t.db, t.Ar, t.AfaId, t.Koltseghely})
            QVERIFY(!w->isEnabled());
        QVERIFY(t.JogcimId->isEnabled() && t.Mgj->isEnabled());
        t.Mgj->setText(QStringLiteral("javítva"));
        // Viewed, the item shows no warning.
        Dialogs::clearShown();
        TFrmKiszlatet v;
        v.Fill(false);
        v.p->setEnabled(false);
        v.show();
        QCoreApplication::processEvents();
        QCOMPARE(Dialogs::shown(), QStringList());
        t.OKbtnClick();
        QCOMPARE(t.result(), int(QDialog::Accepted));
        QCOMPARE(rows(QStringLiteral("select MGJ, BRUTTOFT from KISZLAT")),
                 QStringList{"javítva|1270"});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstKiszlaEditors)
#include "tst_kiszlaeditors.moc"
