// One small condominium kept in double-entry books through a whole year, by the program's own
// procedures and window logic on a new database: the register, the charge rules and the twelve
// monthly charges, a bank statement paying charges and an incoming invoice, a cash day, a mixed
// voucher, posting, late interest computed and charged, and the year-end closing; then the data
// check, which must find nothing to change. Every figure checked is worked out by hand below.
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/pztday.h"
#include "cashbank/pztdesk.h"
#include "cashbank/pztitem.h"
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmmain.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/beszla.h"
#include "documents/documentscommands.h"
#include "documents/frmkeskam.h"
#include "documents/frmkeskamt.h"
#include "documents/frmnfkzaras.h"
#include "documents/frmvb.h"
#include "documents/keskam.h"
#include "documents/nfkzaras.h"
#include "documents/vegyes.h"
#include "register/albeloir.h"
#include "register/albetetdata.h"
#include "register/eloirkonyv.h"
#include "register/lakodata.h"
#include "register/thaz.h"
#include "register/thazeloir.h"
#include "reports/vanegy.h"
#include "tests/e2e/office.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/modal.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace
{

constexpr int kYear = 2023;
constexpr int kFkvTip = 1; // double entry

QDate day(int m, int d)
{
    return QDate(kYear, m, d);
}

// The chart of accounts the year needs (account number -> id).
struct Accounts
{
    int a311 = 0; // owners
    int a381 = 0; // cash
    int a384 = 0; // bank
    int a454 = 0; // suppliers
    int a491 = 0; // opening balance
    int a492 = 0; // closing balance
    int a511 = 0; // costs
    int a911 = 0; // common-cost income
    int a913 = 0; // interest income
};

// The balance of an owner as the payment dialogs show it.
double ownerBalance(int thazId, int albId, int lakoId)
{
    return BnkItem::balances(thazId, albId, lakoId, 0, 0, QString(), day(12, 31)).egyenleg;
}

// The closing balance of the last statement or cash day of a bank account or cash desk.
double closingBalance(int thazId, int bankId)
{
    return Session::conn()
        .scalar(QStringLiteral("select first 1 ZARO from BNKSUM where THAZID = ? and BANKID = ? "
                               "order by BANKNAP desc"),
                {thazId, bankId})
        .toDouble();
}

// Debit minus credit of an account in the year's ledger, the closing voucher left out.
double ledgerBalance(int thazId, int fkvId)
{
    return Session::conn()
        .scalar(QStringLiteral("select coalesce(sum(TFT) - sum(KFT), 0) from FKVKARTON where "
                               "THAZID = ? and FKVID = ? and DATUM between ? and ? and "
                               "coalesce(SZOVEG, '') <> ?"),
                {thazId, fkvId, day(1, 1), day(12, 31), QStringLiteral("%1 záró tétel").arg(kYear)})
        .toDouble();
}

} // namespace

class TstWholeYear : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        TFrmMain::registerCoreWindows();
        registerDocumentsCommands();
    }
    void cleanupTestCase()
    {
        TFrmKamIdo::setExecHook(nullptr);
        WorkDate::setToday(QDate());
    }

    void aYearOfOneCondominium()
    {
        Fixture f;
        Tdm& tdm = f.start();
        Dialogs::clearShown();
        WorkDate::setToday(day(1, 1));

        // --- the condominium, its books and its register ---
        const int thaz = Office::condominium(
            QStringLiteral("KERT3"), QStringLiteral("Kert utcai Társasház"),
            QStringLiteral("Kert utca"), QStringLiteral("3"), kFkvTip, day(1, 1));

        Accounts a;
        a.a311 = Office::account(QStringLiteral("311"), QStringLiteral("Tulajdonosok"));
        a.a381 = Office::account(QStringLiteral("381"), QStringLiteral("Pénztár"));
        a.a384 = Office::account(QStringLiteral("384"), QStringLiteral("Elszámolási betét"));
        a.a454 = Office::account(QStringLiteral("454"), QStringLiteral("Szállítók"));
        a.a491 = Office::account(QStringLiteral("491"), QStringLiteral("Nyitómérleg"));
        a.a492 = Office::account(QStringLiteral("492"), QStringLiteral("Zárómérleg"));
        a.a511 = Office::account(QStringLiteral("511"), QStringLiteral("Anyagköltség"));
        a.a911 = Office::account(QStringLiteral("911"), QStringLiteral("Közös költség bevétel"));
        a.a913 = Office::account(QStringLiteral("913"), QStringLiteral("Kamatbevétel"));
        // Charges debit the owners; payments by bank or cash credit them.
        const int kozos = Office::title(QStringLiteral("KK"), QStringLiteral("Közös költség"), 1,
                                        a.a311, a.a911, "K", a.a311, "K", a.a311);
        const int kamat = Office::title(QStringLiteral("KAM"), QStringLiteral("Késedelmi kamat"), 1,
                                        a.a311, a.a913, "K", a.a311, "K", a.a311);
        // Repairs: the invoice debits costs against the supplier, its payment clears the
        // supplier, a purchase in cash is a cost at once.
        const int javitas = Office::title(QStringLiteral("JAV"), QStringLiteral("Javítás"), 6,
                                          a.a511, a.a454, "T", a.a454, "T", a.a511);
        const int bank = Office::ownAccount(thaz, QStringLiteral("Elszámolási számla"), 0, a.a384);
        const int desk = Office::ownAccount(thaz, QStringLiteral("Házipénztár"), 6, a.a381);
        const int partner =
            Office::partner(QStringLiteral("VILL"), QStringLiteral("Villanyszerelő Kft."));
        {
            Transaction r(Session::conn());
            Session::conn().callProc(QStringLiteral("KAMATLAB_INSERT"),
                                     {{QStringLiteral("ID"), 0},
                                      {QStringLiteral("DATUM"), day(1, 1)},
                                      {QStringLiteral("ERTEK"), 10.0}});
            Session::conn().callProc(QStringLiteral("KAMATPERIOD"), {});
            r.commit();
        }
        tdm.openStartDatasets();

        const int u1 = Office::unit(thaz, QStringLiteral("1"), 50, 2500);
        const int u2 = Office::unit(thaz, QStringLiteral("2"), 60, 3000);
        const int u3 = Office::unit(thaz, QStringLiteral("3"), 80, 4500);
        const int anna = Office::owner(u1, QStringLiteral("Alsó Anna"), day(1, 1), true, 100);
        const int bela = Office::owner(u2, QStringLiteral("Bíró Béla"), day(1, 1), true, 100);
        const int cecil = Office::owner(u3, QStringLiteral("Cseh Cecília"), day(1, 1), true, 50);
        const int dezso = Office::owner(u3, QStringLiteral("Cseh Dezső"), day(1, 1), false, 50);
        QCOMPARE(Session::conn()
                     .scalar(QStringLiteral("select count(*) from ALB_LAKO_KAPCS where THAZID = ?"),
                             {thaz})
                     .toInt(),
                 4);

        // --- charge rules: 200 Ft a square metre for every unit all year; the second owner of
        // unit 3 pays 9 000 of his own in June ---
        THazEloir::Input rule;
        rule.eloirId = kozos;
        rule.felosztas = 0; // by area
        rule.egysegar = 200;
        rule.kiknek = 0; // every unit
        rule.tol = day(1, 1);
        rule.ig = day(12, 31);
        QStringList ruleErrors;
        THazEloir::saveAndDistribute(1, 0, thaz, rule, false, [&](const DbError& e) {
            ruleErrors << e.userText();
        });
        QCOMPARE(ruleErrors, QStringList());
        AlbEloir::Rule own;
        own.albId = u3;
        own.lakoId = dezso;
        own.thazId = thaz;
        own.eloirId = kozos;
        own.osszeg = 9000;
        own.priority = AlbEloir::nextPriority(u3);
        own.tol = day(6, 1);
        own.ig = day(6, 30);
        AlbEloir::save(own);
        QCOMPARE(rows(QStringLiteral("select ALB_ID, LAKOID, OSSZEG from ALB_ELOIR where THAZ_ID = %1 "
                                     "order by ALB_ID, OSSZEG").arg(thaz)),
                 (QStringList{QStringLiteral("%1|%2|10000").arg(u1).arg(anna),
                              QStringLiteral("%1|%2|12000").arg(u2).arg(bela),
                              QStringLiteral("%1|%2|9000").arg(u3).arg(dezso),
                              QStringLiteral("%1|%2|16000").arg(u3).arg(cecil)}));

        // --- the twelve monthly charges, each posted, due on the 10th ---
        for (int m = 1; m <= 12; ++m) {
            const QDate eloirdat = day(m, 1);
            QCOMPARE(EloirKonyv::monthToBuild(thaz, day(1, 1)), EloirKonyv::thoOf(eloirdat));
            QCOMPARE(EloirKonyv::checkPostingDate(thaz, day(1, 1), eloirdat), QString());
            EloirKonyv::buildMonth(thaz, kFkvTip, eloirdat, day(m, 10));
        }
        const QList<EloirKonyv::Month> months = EloirKonyv::months(thaz);
        QCOMPARE(months.size(), 12);
        for (const EloirKonyv::Month& m : months) {
            QCOMPARE(EloirKonyv::postGuard(m), QString());
            EloirKonyv::post(m, kFkvTip);
        }

        // --- an incoming invoice of 50 000 for a repair, posted ---
        Beszla::Head inv;
        inv.szamlaszam = QStringLiteral("V-2023/17");
        inv.szlatelj = day(1, 2);
        inv.szlakelt = day(1, 2);
        inv.fizhat = day(1, 17);
        inv.partnerId = partner;
        inv.netto = 50000;
        inv.brutto = 50000;
        inv.mgj = QStringLiteral("Lépcsőházi világítás");
        const qint64 szla = Beszla::saveHead(inv, thaz, kYear, kFkvTip);
        Beszla::Item invItem;
        invItem.thazId = thaz;
        invItem.ev = kYear;
        invItem.bizszam = szla;
        invItem.tetel = Beszla::nextPosition(thaz, kYear, szla);
        invItem.jogcimId = javitas;
        invItem.netto = 50000;
        invItem.brutto = 50000;
        invItem.mgj = QStringLiteral("Javítás");
        Beszla::saveItem(invItem);
        Beszla::post(0, kYear, szla, thaz, kFkvTip, inv.szlatelj);

        // --- the bank statement of 2023.01.05: the first owner pays eleven months, the
        // second twelve and 5 000 more, the invoice is paid ---
        BnkStatement::Head st;
        st.bankId = bank;
        st.day = day(1, 5);
        const BnkStatement::Proposal p = BnkStatement::propose(thaz, kYear, bank, st.day);
        st.naplo = p.naplo;
        st.nyito = p.nyito;
        st.tartozik = 110000 + 149000;
        st.kovetel = 50000;
        st.zaro = st.nyito + st.tartozik - st.kovetel;
        QCOMPARE(BnkStatement::checkDay(st.day, day(1, 1), kYear), QString());
        BnkStatement::Head saved = st;
        saved.id = BnkStatement::insert(st, thaz);
        Office::ownerBankPayment(saved, thaz, kFkvTip, u1, anna, 110000, kozos);
        Office::ownerBankPayment(saved, thaz, kFkvTip, u2, bela, 149000, kozos);
        {
            BnkItem::Item it;
            it.bnkId = saved.id;
            it.erteknap = st.day;
            it.tetel = BnkItem::nextItemNumber(saved.id);
            it.partnerId = partner;
            it.szlaEv = kYear;
            it.szlaId = int(szla);
            it.mps = QStringLiteral("B");
            it.ft = 50000;
            it.tkjel = BnkItem::presetSide(BnkItem::Ref::Incoming);
            it.jogcimId = javitas;
            BnkItem::save(it, thaz, kFkvTip);
        }
        const BnkStatement::Closing cl = BnkStatement::closing(saved.id, st.tartozik, st.kovetel);
        QVERIFY(BnkStatement::canConfirm(false, cl));
        BnkStatement::closeOrReopen(saved.id, false);
        BnkStatement::post(0, saved.id, thaz, kFkvTip);

        // --- the cash day of 2023.01.05: the third owner pays the year, 3 000 of material ---
        BnkStatement::Head cd;
        cd.bankId = desk;
        cd.day = day(1, 5);
        const BnkStatement::Proposal cp = BnkStatement::propose(thaz, kYear, desk, cd.day);
        cd.naplo = cp.naplo;
        cd.nyito = cp.nyito;
        QCOMPARE(PztDay::checkDay(cd.day, day(1, 1), kYear), QString());
        {
            PztItem::Item it;
            it.albId = u3;
            it.lakoId = cecil;
            it.mps = QStringLiteral("A");
            it.ft = 192000;
            it.tkjel = QStringLiteral("T");
            it.jogcimId = kozos;
            PztItem::Item out;
            out.ft = 3000;
            out.tkjel = QStringLiteral("K");
            out.jogcimId = javitas;
            out.nev = QStringLiteral("Barkácsbolt");
            Office::postedCashDay(cd, thaz, kFkvTip, {it, out});
        }

        // --- a mixed voucher: 4 000 of costs owed to the supplier, posted ---
        Vegyes::Head vh;
        vh.thazId = thaz;
        vh.ev = kYear;
        vh.fkvTip = kFkvTip;
        vh.vbdat = day(6, 30);
        vh.megj = QStringLiteral("Elhatárolt javítási költség");
        QCOMPARE(Vegyes::checkHeadText(vh.megj), QString());
        const int vb = Vegyes::saveHead(vh);
        for (const auto& [acc, side] : {std::pair{a.a511, "T"}, std::pair{a.a454, "K"}}) {
            Vegyes::Item it;
            it.thazId = thaz;
            it.ev = kYear;
            it.parentId = vb;
            it.tetel = Vegyes::nextItemNumber(thaz, kYear, vb);
            it.fkvTip = kFkvTip;
            it.fkvId = acc;
            it.tkjel = QString::fromLatin1(side);
            it.ft = 4000;
            it.megj = vh.megj;
            Vegyes::saveItem(it);
        }
        VbDesk::post(thaz, kYear, vb, kFkvTip, 0, false);

        // --- late interest at 10 % computed on the last day and charged above 100 Ft ---
        WorkDate::setToday(day(12, 31));
        QWidget owner;
        onDialog<TFrmKeskam>([](TFrmKeskam& w) {
            w.SpeedButton1Click();
            w.close();
        });
        QVERIFY(CommandTable::run(QStringLiteral("Ksedelmokamatszmts1"), &owner));
        TFrmKamIdo::setExecHook([&](TFrmKamIdo& d) {
            d.Dateto->setDate(day(12, 31));
            d.Td->setValue(day(12, 31));
            d.Fh->setValue(QDate(kYear + 1, 1, 15));
            d.Kt->setValue(100);
            d.Jogcimid->setKeyValue(kamat);
            d.OKbtnClick();
            return d.result();
        });
        onDialog<TFrmKeskamt>([](TFrmKeskamt& w) {
            w.SpeedButton1Click();
            w.close();
        });
        QVERIFY(CommandTable::run(QStringLiteral("Ksedelmikamatterhels1"), &owner));
        TFrmKamIdo::setExecHook(nullptr);
        // The first owner owes December's 10 000 for 21 days: 57.53 Ft, under the minimum;
        // the second owner of unit 3 owes June's 9 000 from 2023.06.10 for 204 days: 503 Ft.
        QCOMPARE(rows(QStringLiteral("select ALBID, LAKOID, sum(KAMATFT) from KESKAM where THAZID = %1 "
                                     "group by ALBID, LAKOID having sum(KAMATFT) <> 0 order by 1, 2")
                          .arg(thaz)),
                 (QStringList{QStringLiteral("%1|%2|58").arg(u1).arg(anna),
                              QStringLiteral("%1|%2|503").arg(u3).arg(dezso)}));
        QCOMPARE(rows(QStringLiteral("select ALBID, LAKOID, TFT, NJ, BIZDATUM from KARTON where "
                                     "THAZID = %1 and SZLASZAM = 'KESKAM'").arg(thaz)),
                 QStringList{QStringLiteral("%1|%2|503|V|2023.12.31").arg(u3).arg(dezso)});

        // --- each owner's balance: charges less payments, plus the interest charged ---
        const struct
        {
            int alb, lako;
            double balance;
        } owners[] = {{u1, anna, 120000 - 110000},
                      {u2, bela, 144000 - 149000},
                      {u3, cecil, 192000 - 192000},
                      {u3, dezso, 9000 + 503}};
        for (const auto& o : owners) {
            QCOMPARE(ownerBalance(thaz, o.alb, o.lako), o.balance);
            QCOMPARE(Session::conn()
                         .scalar(QStringLiteral("select coalesce(sum(TFT) - sum(KFT), 0) from KRT "
                                                "where THAZID = ? and ALBID = ? and LAKOID = ?"),
                                 {thaz, o.alb, o.lako})
                         .toDouble(),
                     o.balance);
        }
        // The lists of the owners with a balance and of the debtors at the year's end.
        const auto listed = [](const RowSet& rs, const QString& amount) {
            QStringList out;
            for (int i = 0; i < rs.size(); ++i)
                out << rs.value(i, QStringLiteral("LAKO")).toString().trimmed() + QLatin1Char('|')
                           + QString::number(rs.value(i, amount).toDouble());
            return out;
        };
        QCOMPARE(listed(OwnerBalances::withBalance(thaz, day(12, 31)), QStringLiteral("EGYENLEG")),
                 (QStringList{"Alsó Anna|10000", "Bíró Béla|-5000", "Cseh Dezső|9503"}));
        QCOMPARE(listed(OwnerBalances::debtors(thaz, day(12, 31)), QStringLiteral("TARTOZAS")),
                 (QStringList{"Alsó Anna|10000", "Cseh Dezső|9503"}));
        // The invoice is settled.
        QCOMPARE(BnkItem::balances(thaz, 0, 0, kYear, int(szla), QStringLiteral("B"), day(12, 31))
                     .egyenleg,
                 0.0);

        // --- bank and cash closing balances equal their ledger accounts ---
        const double bankZaro = closingBalance(thaz, bank);
        const double cashZaro = closingBalance(thaz, desk);
        QCOMPARE(bankZaro, 209000.0);
        QCOMPARE(cashZaro, 189000.0);
        QCOMPARE(ledgerBalance(thaz, a.a384), bankZaro);
        QCOMPARE(ledgerBalance(thaz, a.a381), cashZaro);
        QCOMPARE(ledgerBalance(thaz, a.a311), 14000.0); // the interest is not posted
        QCOMPARE(ledgerBalance(thaz, a.a454), -4000.0);
        QCOMPARE(ledgerBalance(thaz, a.a511), 57000.0);
        QCOMPARE(ledgerBalance(thaz, a.a911), -465000.0);

        // --- the year-end closing: the opening voucher of the next year carries exactly the
        // balances of the year ---
        Dialogs::clearShown();
        onDialog<TfrmFKVZaras>([](TfrmFKVZaras& w) {
            w.ev->setText(QString::number(kYear));
            w.BitBtn1->click();
            w.close();
        });
        QVERIFY(CommandTable::run(QStringLiteral("vzrs1"), &owner));
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("info: A(z) 2023.év lezárása elkészült")});
        const QString opening = QStringLiteral("%1 nyitó tétel").arg(kYear + 1);
        QCOMPARE(rows(QStringLiteral("select t.FKVID, t.TKJEL, t.FT from VEGYEST t join VEGYESF f on "
                                     "f.THAZID = t.THAZID and f.EV = t.EV and f.ID = t.PARENTID "
                                     "where f.THAZID = %1 and f.EV = %2 and f.MEGJ = 'Éves nyitó tétel' "
                                     "order by t.TETEL").arg(thaz).arg(kYear + 1)),
                 (QStringList{QStringLiteral("%1|T|14000").arg(a.a311),
                              QStringLiteral("%1|K|14000").arg(a.a491),
                              QStringLiteral("%1|T|189000").arg(a.a381),
                              QStringLiteral("%1|K|189000").arg(a.a491),
                              QStringLiteral("%1|T|209000").arg(a.a384),
                              QStringLiteral("%1|K|209000").arg(a.a491),
                              QStringLiteral("%1|K|4000").arg(a.a454),
                              QStringLiteral("%1|T|4000").arg(a.a491)}));
        QCOMPARE(
            Session::conn()
                .scalar(QStringLiteral("select count(*) from VEGYEST where THAZID = ? and EV = ? "
                                       "and MEGJ = ?"),
                        {thaz, kYear + 1, opening})
                .toInt(),
            8);
        // Posted on the first day of the next year: each account opens with its balance.
        for (const auto& [acc, balance] : {std::pair{a.a311, 14000.0}, std::pair{a.a381, 189000.0},
                                           std::pair{a.a384, 209000.0}, std::pair{a.a454, -4000.0}})
            QCOMPARE(Session::conn()
                         .scalar(QStringLiteral("select sum(TFT) - sum(KFT) from FKVKARTON where "
                                                "THAZID = ? and FKVID = ? and DATUM = ?"),
                                 {thaz, acc, QDate(kYear + 1, 1, 1)})
                         .toDouble(),
                     balance);
        QVERIFY(AktEvLezart);

        // --- the data check over the finished year, rounding off: it asks, reports nothing
        // and leaves every ledger line and settlement entry as it was ---
        const QString karton = QStringLiteral("select * from KARTON order by ID");
        const QString pont = QStringLiteral("select * from PONT order by ID");
        const QStringList kartonBefore = rows(karton);
        const QStringList pontBefore = rows(pont);
        QVERIFY(kartonBefore.size() > 40);
        QVERIFY(pontBefore.size() > 0);
        KerekitesBe = 0;
        Dialogs::clearShown();
        Dialogs::pushAnswer(true);
        QVERIFY(CommandTable::run(QStringLiteral("Adatellenrzs1"), &owner));
        // Asked, then told it went through: every posting document balances.
        QCOMPARE(Dialogs::shown().size(), 2);
        QVERIFY(Dialogs::shown().first().startsWith(QStringLiteral("question: ")));
        QVERIFY(Dialogs::shown().last().startsWith(QStringLiteral("info: ")));
        QCOMPARE(rows(karton), kartonBefore);
        QCOMPARE(rows(pont), pontBefore);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstWholeYear)
#include "tst_wholeyear.moc"
