// The incoming invoice head and item editors on the real database: the number proposal,
// the required fields, the duplicate warning, the storno proposal, the item amounts with VAT
// in whole forints (halves to even), and a refused save keeping what was typed.
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "documents/frmbeszla.h"
#include "documents/frmbeszlafej.h"
#include "documents/frmbeszlatet.h"
#include "documents/szlaedit.h"
#include "masterdata/frmafakulcs.h"
#include "tests/documents/beszlarows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using beszlarows::count;
using beszlarows::exec;

namespace
{

struct Ctx {
    Fixture f;
    explicit Ctx(int fkvTipus = 1)
    {
        beszlarows::fixture(fkvTipus);
        beszlarows::context(fkvTipus);
        f.start();
    }
    ~Ctx() { WorkDate::setToday(QDate()); }
};

// A new head typed into the editor and saved: true when the dialog accepted.
bool typeHead(TFrmBeszla& w, int partner, const QString& szamla)
{
    TFrmBeszlaFEj d(&w);
    d.Fill(true);
    d.Szamlaszam->setText(szamla);
    d.PartnerId->setKeyValue(partner);
    d.OKbtnClick();
    return d.result() == QDialog::Accepted;
}

} // namespace

class TstBeszlaEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void vatAmounts_data()
    {
        QTest::addColumn<double>("netto");
        QTest::addColumn<double>("kulcs");
        QTest::addColumn<double>("afa");
        QTest::addColumn<double>("brutto");
        QTest::newRow("27 % of 1 005") << 1005.0 << 27.0 << 271.0 << 1276.0;
        QTest::newRow("0 %") << 1000.0 << 0.0 << 0.0 << 1000.0;
        QTest::newRow("half down to even") << 50.0 << 5.0 << 2.0 << 52.0;
        QTest::newRow("half up to even") << 70.0 << 5.0 << 4.0 << 74.0;
        QTest::newRow("storno half") << -50.0 << 5.0 << -2.0 << -52.0;
        QTest::newRow("storno half up") << -70.0 << 5.0 << -4.0 << -74.0;
        QTest::newRow("fractional net") << 3751.5 << 27.0 << 1013.0 << 4764.5;
    }
    void vatAmounts()
    {
        QFETCH(double, netto);
        QFETCH(double, kulcs);
        QFETCH(double, afa);
        QFETCH(double, brutto);
        const SzlaEdit::Amounts a = SzlaEdit::fromNet(netto, kulcs);
        QCOMPARE(a.afa, afa);
        QCOMPARE(a.brutto, brutto);
    }

    void numberText()
    {
        QCOMPARE(SzlaEdit::numberText(QLatin1Char('S'), 13, 2024), QStringLiteral("S-000013/2024"));
    }

    // The inputs changed one after the other, each followed by a look at the amounts:
    // "q" quantity, "p" unit price, "n" net, "k" a VAT key of that rate, "v" the VAT typed.
    void amountsFollowTheLastChange_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected"); // net|VAT|gross
        QTest::newRow("net, then the VAT key") << "n1000 k27"
                                               << "1000|270|1270";
        QTest::newRow("VAT key, then the net") << "k27 n1000"
                                               << "1000|270|1270";
        QTest::newRow("quantity and price give the net") << "k27 q3 p1250.5"
                                                         << "3751.5|1013|4764.5";
        QTest::newRow("price before quantity") << "p100 k27 q2"
                                               << "200|54|254";
        QTest::newRow("the net typed over the product") << "q3 p100 k27 n250"
                                                        << "250|68|318";
        QTest::newRow("VAT typed by hand gives the gross") << "n1000 k27 v271"
                                                           << "1000|271|1271";
        QTest::newRow("another key after a typed VAT") << "n1000 k27 v271 k5"
                                                       << "1000|50|1050";
        QTest::newRow("no key: the VAT stays") << "n1000"
                                               << "1000|0|1000";
        QTest::newRow("a zero price keeps the net") << "n500 k27 q2"
                                                    << "500|135|635";
    }
    void amountsFollowTheLastChange()
    {
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        SzlaEdit::ItemAmounts follow;
        SzlaEdit::ItemAmounts::Inputs in;
        follow.reset(in);
        double gross = 0;
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            const double x = step.mid(1).toDouble();
            switch (step.at(0).toLatin1()) {
            case 'q':
                in.mennyiseg = x;
                break;
            case 'p':
                in.egysegar = x;
                break;
            case 'n':
                in.netto = x;
                break;
            case 'k':
                in.afaId = int(x) + 100;
                in.kulcs = x;
                break;
            default:
                in.afa = x;
            }
            SzlaEdit::Amounts a;
            QVERIFY(follow.update(in, &a));
            in.netto = a.netto;
            in.afa = a.afa;
            gross = a.brutto;
            // Nothing changed since: nothing to do.
            QVERIFY(!follow.update(in, &a));
        }
        QCOMPARE(QStringLiteral("%1|%2|%3").arg(in.netto).arg(in.afa).arg(gross), expected);
    }

    // A new head proposes CURRENTID + 1; an empty number and a missing partner are refused
    // and nothing is saved; the saved head takes that number.
    void newHeadChecks()
    {
        Ctx c;
        TFrmBeszla w;
        TFrmBeszlaFEj d(&w);
        d.Fill(true);
        QCOMPARE(d.EditMode, 1);
        QCOMPARE(d.BizSzam->text(), QStringLiteral("S-000013/2024"));
        QCOMPARE(d.Szlatelj->value(), QDate(2024, 3, 10));
        QVERIFY(!d.HbBizszam->isEnabled());
        d.PartnerId->setKeyValue(3);
        d.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Kötelező megadni a számla számát!"));
        QVERIFY(d.result() != QDialog::Accepted);
        d.Szamlaszam->setText(QStringLiteral("V-1"));
        d.PartnerId->setKeyValue(QVariant());
        d.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: A Partner megadása kötelező"));
        QCOMPARE(count(QStringLiteral("select count(*) from BESZLAF")), 0);
        d.PartnerId->setKeyValue(3);
        d.OKbtnClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.CloseCode, 0);
        QCOMPARE(w.heads()->value(QStringLiteral("BIZSZAM")).toInt(), 13);
        QCOMPARE(dm->Bizs->value(QStringLiteral("CURRENTID")).toInt(), 13);
    }

    // The same partner's number twice in the year is refused; another partner's is not.
    void duplicateWarning()
    {
        Ctx c;
        TFrmBeszla w;
        QVERIFY(typeHead(w, 3, QStringLiteral("A-1")));
        QVERIFY(!typeHead(w, 3, QStringLiteral("A-1")));
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral(
                     "warning: Figyelem ennek a partnernek ebben az évben ezt a számláját már "
                     "rögzitette!"));
        QCOMPARE(count(QStringLiteral("select count(*) from BESZLAF")), 1);
        // The comparison is exact.
        QVERIFY(typeHead(w, 3, QStringLiteral("a-1")));
        QVERIFY(typeHead(w, 4, QStringLiteral("A-1")));
        QCOMPARE(count(QStringLiteral("select count(*) from BESZLAF where SZAMLASZAM = 'A-1'")), 2);
    }

    // Storno: only invoices neither storno nor reversed are offered, dated as the program
    // writes dates; choosing one negates its amounts and proposes the remark; the storno invoice is dated with the completion date.
    void stornoProposal()
    {
        Ctx c;
        const qint64 biz = beszlarows::head(3, QStringLiteral("V-77"));
        beszlarows::item(biz, 1, 6000);
        beszlarows::item(biz, 2, 4000);
        TFrmBeszla w;
        TFrmBeszlaFEj d(&w);
        d.EditMode = 9;
        d.Fill(true);
        QCOMPARE(d.EditMode, 9);
        QVERIFY(d.HbBizszam->isEnabled());
        QVERIFY(!d.PartnerId->isEnabled());
        QCOMPARE(d.Hb->rowCount(), 1);
        // The list writes the issue date as the program writes dates.
        QCOMPARE(d.HbBizszam->itemText(0),
                 QStringLiteral("V-77  ( ") + d.Hb->value(0, QStringLiteral("PARTNER")).toString()
                     + QStringLiteral(" ) / 2024.03.10"));
        d.HbBizszam->setKeyValue(d.Hb->value(0, QStringLiteral("ID")));
        d.HbBizszamChoose();
        QCOMPARE(d.NettoFt->Value(), -10000.0);
        QCOMPARE(d.AfaFt->Value(), -2700.0);
        QCOMPARE(d.BruttoFt->Value(), -12700.0);
        QCOMPARE(d.Mgj->text(), QStringLiteral("V-77 számú számla Stornó"));
        QCOMPARE(d.PartnerId->keyValue().toInt(), 3);
        d.Szamlaszam->setText(QStringLiteral("ST-1"));
        d.Szlatelj->setValue(QDate(2024, 3, 20));
        d.OKbtnClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(beszlarows::count(QStringLiteral("select count(*) from BESZLAF where STORNO = 1 "
                                                  "and BIZDATUM = '2024.03.20' and BRUTTOFT = "
                                                  "-12700 and HBBIZSZAM = ?"),
                                   {biz}),
                 1);

        // Both invoices are now out of the storno choice.
        TFrmBeszlaFEj again(&w);
        again.EditMode = 9;
        again.Fill(true);
        QCOMPARE(again.Hb->rowCount(), 0);
        again.Szamlaszam->setText(QStringLiteral("ST-2"));
        again.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: Kötelező megadni a Stórnózandó számlát!"));

        // A storno head opened for change leaves only the dates and the remark open.
        w.heads()->locate(QStringLiteral("STORNO"), 1);
        TFrmBeszlaFEj ch(&w);
        ch.Fill(false);
        QCOMPARE(ch.EditMode, 2);
        QVERIFY(!ch.Szamlaszam->isEnabled() && !ch.PartnerId->isEnabled() &&
                !ch.HbBizszam->isEnabled() && !ch.Bizdatum->isEnabled());
        QVERIFY(ch.Szlatelj->isEnabled() && ch.Szlakelt->isEnabled() && ch.Fizhat->isEnabled() &&
                ch.Mgj->isEnabled());
    }

    // The head's totals show as the lists show amounts, also where the invoice has no VAT.
    void headTotalsShowLikeTheLists_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("reversed");
        QTest::newRow("12 345,67")
            << 12345.67 << QStringLiteral("12 345,67") << QStringLiteral("-12 345,67");
        QTest::newRow("333,33") << 333.33 << QStringLiteral("333,33") << QStringLiteral("-333,33");
    }
    void headTotalsShowLikeTheLists()
    {
        QFETCH(double, amount);
        QFETCH(QString, shown);
        QFETCH(QString, reversed);
        Ctx c;
        const qint64 biz = beszlarows::head(3, QStringLiteral("V-0"));
        Beszla::Item it;
        it.thazId = 1;
        it.ev = 2024;
        it.bizszam = biz;
        it.tetel = 1;
        it.jogcimId = 1;
        it.afaId = 2;
        it.afaJel = QStringLiteral("N");
        it.netto = it.brutto = it.egysegar = amount;
        it.mennyiseg = 1;
        it.me = QStringLiteral("db");
        Beszla::saveItem(it);
        TFrmBeszla w;
        TFrmBeszlaFEj d(&w);
        d.Fill(false);
        QCOMPARE(d.NettoFt->text(), shown);
        QCOMPARE(d.AfaFt->text(), QStringLiteral("0,00"));
        QCOMPARE(d.BruttoFt->text(), shown);
        TFrmBeszlaFEj s(&w);
        s.EditMode = 9;
        s.Fill(true);
        s.HbBizszam->setKeyValue(s.Hb->value(0, QStringLiteral("ID")));
        s.HbBizszamChoose();
        QCOMPARE(s.NettoFt->text(), reversed);
        QCOMPARE(s.AfaFt->text(), QStringLiteral("0,00"));
    }

    // A refused save shows the server's text and keeps the dialogs open with their input.
    void refusedSaveKeepsInput()
    {
        Ctx c;
        const qint64 biz = beszlarows::head(3, QStringLiteral("V-1"));
        TFrmBeszla w;
        beszlarows::refuseWrites("BESZLAF");
        TFrmBeszlaFEj d(&w);
        d.Fill(true);
        d.Szamlaszam->setText(QStringLiteral("V-2"));
        d.PartnerId->setKeyValue(4);
        d.Mgj->setText(QStringLiteral("javítás"));
        d.OKbtnClick();
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("error: ")));
        QVERIFY(Dialogs::lastShown().contains(QStringLiteral("Nem most")));
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(d.EditMode, 1);
        QVERIFY(d.p->isEnabled());
        QCOMPARE(d.Szamlaszam->text(), QStringLiteral("V-2"));
        QCOMPARE(d.PartnerId->keyValue().toInt(), 4);
        QCOMPARE(d.Mgj->text(), QStringLiteral("javítás"));
        QCOMPARE(count(QStringLiteral("select count(*) from BESZLAF")), 1);

        beszlarows::refuseWrites("BESZLAT");
        TFrmBeszlatet t(&w);
        t.Fill(true);
        t.NettoFt->SetValue(1000);
        t.AfaId->setKeyValue(1);
        t.NettoFtExit();
        t.Mgj->setText(QStringLiteral("vízóra"));
        t.OKbtnClick();
        QVERIFY(Dialogs::lastShown().contains(QStringLiteral("Nem most")));
        QVERIFY(t.result() != QDialog::Accepted);
        QCOMPARE(t.EditMode, 1);
        QCOMPARE(t.AfaFt->Value(), 270.0);
        QCOMPARE(t.Mgj->text(), QStringLiteral("vízóra"));
        QCOMPARE(count(QStringLiteral("select count(*) from BESZLAT where BIZSZAM = ?"), {biz}), 0);
    }

    // The item lists VAT keys of every kind; a tax-exempt key made in the picker beside it
    // is listed and chosen when the picker closes on it.
    void vatKeyMadeInThePicker()
    {
        Ctx c;
        beszlarows::head(3, QStringLiteral("V-1"));
        exec(QStringLiteral("alter sequence AFA_ID_GEN restart with 50"));
        TFrmBeszla w;
        TFrmBeszlatet t(&w);
        t.Fill(true);
        QVERIFY(t.AfaId->findText(QStringLiteral("5 % kedv.")) >= 0);
        mdtest::onNextModal([](QWidget* d) {
            auto* k = qobject_cast<TFrmAFAKulcs*>(d);
            if (!k)
                return;
            k->newClick();
            k->Afatipus->setKeyValue(3);
            k->Kulcs->SetValue(0);
            k->Nev->setText(QStringLiteral("Tárgyi adómentes"));
            k->jel->setText(QStringLiteral("AM"));
            k->OKbtnClick();
            k->back->click();
        });
        t.BtnAfaClick();
        const int id = count(QStringLiteral("select ID from AFA where NEV = 'Tárgyi adómentes'"));
        QVERIFY(id > 0);
        QCOMPARE(t.AfaId->keyValue().toInt(), id);
        QCOMPARE(t.AfaId->currentText(), QStringLiteral("Tárgyi adómentes"));
        QCOMPARE(Dialogs::shown(), QStringList());
    }

    // Typed as a user does: the net, then the VAT key chosen from the keyboard gives the VAT
    // and the gross at once; another key, a VAT typed over, and the net passed through
    // unchanged keep following the last change.
    void vatKeyChosenLast()
    {
        Ctx c;
        beszlarows::head(3, QStringLiteral("V-1"));
        TFrmBeszla w;
        TFrmBeszlatet t(&w);
        t.Fill(true);
        t.show();
        QApplication::setActiveWindow(&t);
        QVERIFY(QTest::qWaitForWindowActive(&t));
        const auto type = [](TNumEdit* e, const QString& text) {
            e->setFocus(Qt::TabFocusReason);
            e->selectAll();
            QTest::keyClicks(e, text);
        };
        type(t.NettoFt, QStringLiteral("1000"));
        t.AfaId->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(t.AfaId, QStringLiteral("27"));
        QCOMPARE(t.AfaId->keyValue().toInt(), 1);
        QCOMPARE(t.AfaFt->Value(), 270.0);
        QCOMPARE(t.BruttoFt->Value(), 1270.0);
        QTest::keyClick(t.AfaId, Qt::Key_Down);
        QCOMPARE(t.AfaId->currentText(), QStringLiteral("5 % kedv."));
        QCOMPARE(t.AfaFt->Value(), 50.0);
        QCOMPARE(t.BruttoFt->Value(), 1050.0);
        type(t.AfaFt, QStringLiteral("51"));
        t.NettoFt->setFocus(Qt::BacktabFocusReason);
        QTRY_COMPARE(t.BruttoFt->Value(), 1051.0);
        t.AfaId->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(t.AfaId->hasFocus());
        QCOMPARE(t.AfaFt->Value(), 51.0);
        type(t.NettoFt, QStringLiteral("2000"));
        t.AfaId->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(t.AfaFt->Value(), 100.0);
        QCOMPARE(t.BruttoFt->Value(), 2100.0);
    }

    // Positions, the amount rules of leaving the fields, and a saved item.
    void itemAmounts()
    {
        Ctx c;
        const qint64 biz = beszlarows::head(3, QStringLiteral("V-1"));
        TFrmBeszla w;
        {
            TFrmBeszlatet t(&w);
            t.Fill(true);
            QCOMPARE(t.tetel->text(), QStringLiteral("01"));
            QCOMPARE(t.BizSzam->text(), QString::number(biz));
            // quantity x unit price, unrounded
            t.mennyi->SetValue(3);
            t.ear->SetValue(1250.5);
            t.earExit();
            QCOMPARE(t.NettoFt->Value(), 3751.5);
            // no key yet: the VAT stays
            t.NettoFt->SetValue(1005);
            t.NettoFtExit();
            QCOMPARE(t.AfaFt->Value(), 0.0);
            QVERIFY(!t.AfaIdExit());
            QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Töltse ki az ÁFA kulcsot!"));
            t.AfaId->setKeyValue(1);
            QVERIFY(t.AfaIdExit());
            t.NettoFtExit();
            QCOMPARE(t.AfaFt->Value(), 271.0);
            QCOMPARE(t.BruttoFt->Value(), 1276.0);
            QCOMPARE(t.Kulcs, 27.0);
            QCOMPARE(t.AfaJel, QStringLiteral("A"));
            // a typed VAT is kept
            t.AfaFt->SetValue(270);
            t.AfaFtExit();
            QCOMPARE(t.BruttoFt->Value(), 1275.0);
            t.JogcimId->setKeyValue(1);
            t.Egyseg->setKeyValue(QStringLiteral("db"));
            t.OKbtnClick();
            QCOMPARE(t.result(), int(QDialog::Accepted));
        }
        QCOMPARE(beszlarows::count(QStringLiteral("select count(*) from BESZLAT where TETEL = 1 "
                                                  "and NETTOFT = 1005 and AFAFT = 270 and "
                                                  "BRUTTOFT = 1275 and AFAKULCS = 27 and "
                                                  "AFAJEL = 'A' and ME = 'db' and MENNYISEG = 3 "
                                                  "and EGYSEGAR = 1250.5 and KTGH is null")),
                 1);
        QCOMPARE(w.heads()->value(QStringLiteral("BRUTTOFT")).toDouble(), 1275.0);
        beszlarows::item(biz, 2, 100);
        beszlarows::item(biz, 3, 100);
        w.AfS();
        TFrmBeszlatet t(&w);
        t.Fill(true);
        QCOMPARE(t.tetel->text(), QStringLiteral("04"));
    }

    // An item of a storno invoice lets only its text change; single-entry books refuse a
    // title of the income or expense kind on a changed item.
    void itemLocksAndTitles()
    {
        Ctx c(0);
        const qint64 biz = beszlarows::head(3, QStringLiteral("V-1"));
        beszlarows::item(biz, 1, 1000);
        TFrmBeszla w;
        {
            TFrmBeszlatet t(&w);
            t.Fill(false);
            QCOMPARE(t.EditMode, 2);
            QVERIFY(t.NettoFt->isEnabled());
            t.JogcimId->setKeyValue(2);
            QVERIFY(!t.JogcimIdExit());
            QCOMPARE(
                Dialogs::lastShown(),
                QStringLiteral("error: Egyszeres könyvelésnél nem lehet Bevétel / Kiadás típusú "
                               "jogcímet választani számlához!"));
            t.JogcimId->setKeyValue(1);
            QVERIFY(t.JogcimIdExit());
        }
        exec(QStringLiteral("update BESZLAF set STORNO = 1"));
        w.AfS();
        w.heads()->refresh();
        TFrmBeszlatet t(&w);
        t.Fill(false);
        QVERIFY(t.Mgj->isEnabled());
        for (QWidget* f : std::initializer_list<QWidget*>{t.mennyi, t.ear, t.NettoFt, t.AfaId,
                                                          t.AfaFt, t.BruttoFt, t.JogcimId,
                                                          t.Koltseghely, t.Munkaszam, t.Egyseg})
            QVERIFY(!f->isEnabled());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBeszlaEditors)
#include "tst_beszlaeditors.moc"
