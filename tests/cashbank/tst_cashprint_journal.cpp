// Bank and cash journals: the re-chaining of an account's statements before the bank
// journal reads them, the journal's balances and the balance carried into an empty period,
// the lists without cost centre and the road of the commands.
#include "cashbank/cashbankcommands.h"
#include "cashbank/naplocommands.h"
#include "cashbank/rptnaplo.h"
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "platform/report/previewcontrol.h"
#include "reports/frmidobnk.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportframe.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/modal.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{

Session& s()
{
    return Session::conn();
}

// Condominium 1 (books from 2023.01.01) with bank accounts 1 (opening 100 000 = credit
// 120 000 - debit 20 000, dated 2023.03.01) and 2 (no opening row), a cash desk 3 with an
// opening row. Statements with stale balances: account 1 has one before its opening day,
// three after it (two on one day, numbered out of id order); account 2 one; cash desk 3 a
// cash day; another condominium's statement of account 1.
const char* const kRows[] = {
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
    "values (1, 1, 'OTP', '111111112222222233333333', 1, 1)",
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
    "values (2, 1, 'K&H', '444444445555555566666666', 1, 1)",
    "insert into SAJAT_BANKOK (ID, NEV, THAZID) values (3, 'Házipénztár', 1)",
    "insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
    "values (900, 1, 'N', '2023.03.01', 1, 20000, 120000)",
    "insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
    "values (901, 1, 'N', '2023.01.01', 3, 0, 500)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (10, 1, 1, 'B', '2023.02.01', 1, 7, 1, 0, 8, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (11, 1, 1, 'B', '2023.03.01', 2, 0, 5000, 1000, 0, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (12, 1, 1, 'B', '2023.04.01', 4, 0, 0, 300, 0, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (13, 1, 1, 'B', '2023.04.01', 3, 0, 2000, NULL, 0, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (14, 1, 2, 'B', '2023.04.01', 1, 9, 0, 0, 9, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (15, 1, 3, 'P', '2023.04.01', 1, 9, 0, 0, 9, 2023)",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, TARTOZIK, KOVETEL, "
    "ZARO, EV) values (16, 2, 1, 'B', '2023.04.01', 1, 9, 0, 0, 9, 2023)",
};

QString balances()
{
    return rows(QStringLiteral("select ID, NYITO, ZARO from BNKSUM order by ID")).join(',');
}

void check2(int account, int thaz = 1)
{
    s().begin();
    s().callProc(QStringLiteral("BNKSUMCHECK2"), {{QStringLiteral("DATUM"), QDate(2023, 1, 1)},
                                                  {QStringLiteral("BNKID"), account},
                                                  {QStringLiteral("THAZID"), thaz}});
    s().commit();
}

// Items of account 1's statements 11 (2023.03.01: credit 5 000, debit 1 000), 13 and 12
// (2023.04.01: credit 2 000; debit 300), a voided-free cash desk day with two vouchers.
const char* const kItems[] = {
    "insert into BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, FT, TKJEL, MEGJ) "
    "values (101, 1, 11, 1, '2023.03.01', 5000, 'T', 'Közös költség')",
    "insert into BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, FT, TKJEL, MEGJ) "
    "values (102, 1, 11, 2, '2023.03.01', 1000, 'K', 'Bankköltség')",
    "insert into BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, FT, TKJEL, MEGJ) "
    "values (103, 1, 13, 1, '2023.04.01', 2000, 'T', 'Befizetés')",
    "insert into BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, FT, TKJEL, MEGJ) "
    "values (104, 1, 12, 1, '2023.04.01', 300, 'K', 'Díj')",
    "insert into PZT (ID, THAZID, PZTID, PBIZ, TETEL, SZLAEV, FT, TKJEL, MEGJ, STORNO) "
    "values (201, 1, 15, 4, 1, 2023, 700, 'T', 'Befizetés', 0)",
    "insert into PZT (ID, THAZID, PZTID, PBIZ, TETEL, SZLAEV, FT, TKJEL, MEGJ, STORNO) "
    "values (202, 1, 15, 4, 2, 2023, 50, 'T', 'Rontott', 1)",
    "insert into PZT (ID, THAZID, PZTID, PBIZ, TETEL, SZLAEV, FT, TKJEL, MEGJ, STORNO) "
    "values (203, 1, 15, 4, 1, 2023, 40, 'K', 'Posta', 0)",
    "insert into PZTNEV (THAZID, PZTID, PBIZ, TKJEL, NEV) values (1, 15, 4, 'T', 'Befizető')",
    "insert into PZTNEV (THAZID, PZTID, PBIZ, TKJEL, NEV) values (1, 15, 4, 'K', 'Átvevő')",
};

QString bankJournal(const QDate& from, const QDate& to, int account = 1)
{
    TRptbnknaplo r;
    Journals::openBankJournal(r, 1, account, from, to);
    return r.prepare()->dump();
}

// The texts of the summary's rows, in page order, from "Forgalom" on.
QStringList summaryTexts(const QString& dump)
{
    QStringList out;
    const QStringList lines = dump.split(QLatin1Char('\n'));
    bool on = false;
    for (const QString& l : lines) {
        if (!l.startsWith(QLatin1String("T ")))
            continue;
        const QString t = l.mid(l.indexOf(QLatin1Char('"')));
        if (t == QLatin1String("\"Forgalom\""))
            on = true;
        if (on && t != QLatin1String("\"\""))
            out << t.mid(1, t.size() - 2);
    }
    return out;
}

} // namespace

class TstCashprintJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
        registerCashbankCommands();
    }
    void init()
    {
        m_db = std::make_unique<TestDb>();
        Condo::testHouse().insert();
        runFixture(kRows);
    }
    void cleanup()
    {
        ReportFrame::setPreviewHook(nullptr);
        ReportFrame::setExcelExport(nullptr);
        m_db.reset();
    }

    // From the opening row's balance and day on, in day and statement-number order; the
    // statement before the opening day, other accounts, cash days and other condominiums
    // keep their balances.
    void rechainFromTheOpeningRow()
    {
        check2(1);
        QCOMPARE(balances(),
                 QStringLiteral("10|7|8,11|100000|104000,12|106000|105700,13|104000|106000,"
                                "14|9|9,15|9|9,16|9|9"));
    }

    // An account without an opening row, and a cash desk (its opening row is no bank
    // account's), are left as they stand.
    void withoutOpeningRowNothingChanges()
    {
        const QString before = balances();
        check2(2);
        check2(3);
        check2(1, 2);
        QCOMPARE(balances(), before);
    }

    // Opening A = 100 000, credits C = 7 000, debits D = 1 300: the summary shows A + C on
    // both sides, the opening of the first statement and the closing of the last.
    void bankJournalBalances()
    {
        switchOffTriggers({QStringLiteral("BNK"), QStringLiteral("PZT")});
        runFixture(kItems);
        check2(1);
        const QString dump = bankJournal(QDate(2023, 3, 1), QDate(2023, 4, 30));
        QCOMPARE(summaryTexts(dump),
                 (QStringList{"Forgalom", "7 000 Ft", "1 300 Ft", "Nyitó pénzkészlet",
                              "100 000 Ft", "Záró pénzkészlet", "105 700 Ft", "Összesen",
                              "107 000 Ft", "107 000 Ft"}));
        QVERIFY(dump.contains(QStringLiteral("\"2023.04.01 Kivonat száma: 3\"")));
        QVERIFY(dump.contains(QStringLiteral("\"nyitó pénzkészlet: 104 000 Ft\"")));
        QVERIFY(dump.contains(QStringLiteral("\"OTP 11111111-22222222-33333333\"")));
        QVERIFY(!dump.contains(QStringLiteral("(Erre az időszakra")));
    }

    // A period without items carries the balance: the last closing before it, else the
    // opening row dated on or before its start, else 0; opening, closing and both totals.
    void emptyPeriod_data()
    {
        QTest::addColumn<int>("account");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("caption");
        QTest::newRow("last closing") << 1 << QDate(2023, 5, 1) << "105 700 Ft"
                                      << "utolsó záró értéket" << "OTP 11111111-22222222-33333333";
        QTest::newRow("opening row") << 1 << QDate(2023, 3, 1) << "100 000 Ft"
                                     << "tartozó nyitó értéket.)" << "OTP 11111111-22222222-33333333";
        QTest::newRow("nothing") << 2 << QDate(2023, 3, 1) << "0 Ft"
                                 << "nyitó értéket sem találtunk" << "";
    }
    void emptyPeriod()
    {
        QFETCH(int, account);
        QFETCH(QDate, from);
        QFETCH(QString, value);
        QFETCH(QString, notice);
        QFETCH(QString, caption);
        execAll({QStringLiteral("delete from BNKSUM where ID = 10"),
                 QStringLiteral("update BNKSUM set BANKID = 9 where BANKID = 2")});
        check2(1);
        const QString dump = bankJournal(from, from.addDays(20), account);
        QCOMPARE(summaryTexts(dump),
                 (QStringList{"Forgalom", "0", "Nyitó pénzkészlet", value, "Záró pénzkészlet",
                              value, "Összesen", value, value}));
        QVERIFY2(dump.contains(notice), qPrintable(dump));
        if (!caption.isEmpty())
            QVERIFY(dump.contains(QLatin1Char('"') + caption + QLatin1Char('"')));
        // Whole forints, halves to the even neighbour.
        execAll({QStringLiteral("update BNKSUM set ZARO = 2.5 where ID = 12")});
        QCOMPARE(Journals::carriedBalance(1, 1, QDate(2023, 5, 1)).value, 2.0);
    }

    // The command: the dialog's account and period, the re-chaining, the print dialog, the
    // printing and then the preview; the page header prints the condominium as it stands.
    void bankJournalCommand()
    {
        switchOffTriggers({QStringLiteral("BNK"), QStringLiteral("PZT")});
        runFixture(kItems);
        execAll({QStringLiteral("update THAZ set NEV = 'Kovács''s ház' where ID = 1")});
        AktThazId = 1;
        AktEv = 2023;
        Dialogs::clearShown();
        ReportFrame::clearEvents();
        QString text;
        ReportFrame::setPreviewHook(
            [&](TQRStandardPreview& w) { text = w.QRPreview->report()->dump(); });
        onDialog<TFrmIdobnk>([](TFrmIdobnk& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Bank és Időszak megadása"));
            QCOMPARE(d.bankid->count(), 2); // the condominium's two bank accounts
            d.setBankKey(1);
            d.Datefrom->setDate(QDate(2023, 3, 1));
            d.Dateto->setDate(QDate(2023, 4, 30));
            d.OKbtn->click();
        });
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(true);
        QWidget owner;
        QVERIFY(CommandTable::run(QStringLiteral("Banknapl1"), &owner));
        QCOMPARE(ReportFrame::events(),
                 (QStringList{"print dialog", "print 1 pages", "preview"}));
        QVERIFY(owner.isEnabled());
        QCOMPARE(balances().section(',', 1, 1), QStringLiteral("11|100000|104000"));
        QVERIFY(text.contains(QStringLiteral("\"Kovács's ház\"")));
        QVERIFY(text.contains(QStringLiteral("\"2023.03.01 - 2023.04.30 időszakról\"")));

        // Cancelled: nothing is printed.
        ReportFrame::clearEvents();
        onDialog<TFrmIdobnk>([](TFrmIdobnk& d) {
            d.setBankKey(1);
            d.Cancelbtn->click();
        });
        QVERIFY(CommandTable::run(QStringLiteral("Banknapl1"), &owner));
        QVERIFY(ReportFrame::events().isEmpty());
    }

    // The cash journal leaves voided items out; the list without cost centre keeps them,
    // one row per item with the voucher number, and lists nothing for a desk with a cost
    // centre; amount and side reach the spreadsheet only.
    void cashLists()
    {
        switchOffTriggers({QStringLiteral("BNK"), QStringLiteral("PZT")});
        runFixture(kItems);
        AktThazId = 1;
        AktEv = 2023;
        QStringList exported;
        ReportFrame::setExcelExport([&](QWidget*, Dataset& ds, const QString& title, bool,
                                        const QString& subtitle) {
            exported << title << subtitle;
            for (int r = 0; r < ds.rowCount(); ++r)
                exported << QStringLiteral("%1 %2 %3 %4")
                                .arg(ds.value(r, QStringLiteral("BANKNAPLO")).toString(),
                                     ds.value(r, QStringLiteral("TETEL")).toString(),
                                     ds.value(r, QStringLiteral("FT")).toString(),
                                     ds.value(r, QStringLiteral("TKJEL")).toString());
        });
        Dialogs::pushAnswer(true);
        Journals::withoutCostCentre(nullptr, QStringLiteral("Költséghely nélküli"), true, 3,
                                    QDate(2023, 1, 1), QDate(2023, 12, 31));
        QCOMPARE(exported, (QStringList{"Költséghely nélküli", "Időszak: 2023.01.01-2023.12.31",
                                         "4 1 700 T", "4 2 50 T", "4 1 40 K"}));

        QString text;
        ReportFrame::setPreviewHook(
            [&](TQRStandardPreview& w) { text = w.QRPreview->report()->dump(); });
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(false);
        Journals::withoutCostCentre(nullptr, QStringLiteral("x"), true, 3, QDate(2023, 1, 1),
                                    QDate(2023, 12, 31));
        QVERIFY(text.contains(QStringLiteral("\"Költséghely nélküli pénztári tételek\"")));
        QVERIFY(text.contains(QStringLiteral("\"Biz.szám\"")));
        QVERIFY(!text.contains(QStringLiteral("\"700")));

        execAll({QStringLiteral("update SAJAT_BANKOK set KTGH = 5 where ID = 3")});
        exported.clear();
        Dialogs::pushAnswer(true);
        Journals::withoutCostCentre(nullptr, QStringLiteral("x"), true, 3, QDate(2023, 1, 1),
                                    QDate(2023, 12, 31));
        QCOMPARE(exported.size(), 2);

        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(false);
        Journals::cashJournal(nullptr, QStringLiteral("Pénztárnapló"), 3, QDate(2023, 1, 1),
                              QDate(2023, 12, 31));
        QVERIFY(text.contains(QStringLiteral("\"000004 bizonylat összesen:\"")));
        QVERIFY(text.contains(QStringLiteral("\"Befizetés\"")));
        QVERIFY(!text.contains(QStringLiteral("\"Rontott\"")));
        QVERIFY(text.contains(QStringLiteral("\"Házipénztár\"")));
    }

    // No year check; OK gives 1, Cancel 2; a past working year proposes its whole year, not
    // before the start of management.
    void periodDialog()
    {
        AktThazId = 1;
        AktEv = 2022;
        execAll({QStringLiteral("update THAZ set KEZELES_KEZD = '2022.03.15' where ID = 1")});
        int result = 0;
        QDate from, to;
        onDialog<TFrmIdobnk>([&](TFrmIdobnk& d) {
            from = d.Datefrom->date();
            to = d.Dateto->date();
            d.Dateto->setDate(QDate(2023, 2, 1)); // another year: accepted
            d.OKbtn->click();
        });
        TFrmIdobnk dlg;
        dlg.exec();
        result = dlg.ResultCode;
        QCOMPARE(from, QDate(2022, 3, 15));
        QCOMPARE(to, QDate(2022, 12, 31));
        QCOMPARE(result, 1);
        onDialog<TFrmIdobnk>([](TFrmIdobnk& d) { d.Cancelbtn->click(); });
        TFrmIdobnk dlg2;
        dlg2.exec();
        QCOMPARE(dlg2.ResultCode, 2);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstCashprintJournal)
#include "tst_cashprint_journal.moc"
