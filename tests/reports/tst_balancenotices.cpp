// The balance notices: one owner's and every owner's, read back as page texts (opening line,
// totals, the three balance lines, the request), a notice for an owner without lines in the
// period, the two dialogs' print and spreadsheet roads, the owners' account window's notice
// and reminder.
#include "cashbank/frmbefizk.h"
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "register/frmalbido.h"
#include "reports/fizfelsz.h"
#include "reports/frmprmegyenleg.h"
#include "reports/reportframe.h"
#include "reports/rptegyenleg.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using mdtest::exec;

// Condominium 1 (representative Képviselő Kata): Kiss Anna (unit 10) owes 1 000 from 2023,
// is charged 5 000 and pays 2 000 in 2024; Nagy Béla (unit 11) is charged 3 000 and pays
// 3 500; Cinege Cili (unit 12) owes 700 from 2023 and has no line in 2024.
void fixture()
{
    // Condominium 1 comes first because the units, links and ledger lines below all refer to it
    // through their THAZ id.
    regrows::thaz(1, QStringLiteral("Próba ház"));
    // There is no where clause, so every condominium row gets the representative's name and phone.
    // The debt notice test expects both texts on the page.
    exec(QStringLiteral("update THAZ set KOZ_KEP_NEV = 'Képviselő Kata', KOZ_KEP_TEL = '555-1234'"));
    regrows::unit(10, 1, QStringLiteral("1"));
    regrows::unit(11, 1, QStringLiteral("2"));
    regrows::unit(12, 1, QStringLiteral("3"));
    regrows::person(100, QStringLiteral("Kiss Anna"));
    regrows::person(101, QString::fromUtf8("Nagy Béla"));
    regrows::person(102, QStringLiteral("Cinege Cili"));
    // Each link joins a unit to its owner and gives the mailing city and street. The notices print
    // these with postcode 1111, so each address line is expected as "1111 city street".
    regrows::link(1, 1, 10, 100, QStringLiteral("Kiss Anna"), 1, 1, QStringLiteral("Budapest"),
                  QString::fromUtf8("Fő utca 1."));
    regrows::link(2, 1, 11, 101, QString::fromUtf8("Nagy Béla"), 1, 1, QStringLiteral("Budapest"),
                  QString::fromUtf8("Fő utca 2."));
    regrows::link(3, 1, 12, 102, QStringLiteral("Cinege Cili"), 1, 1, QStringLiteral("Szeged"),
                  QString::fromUtf8("Tisza part 3."));
    regrows::jogcim(1, QStringLiteral("K1"), QString::fromUtf8("Közös költség"), 1);
    // Each row gives ID, NJ, BIZDATUM, TFT, KFT, ALBID, LAKOID and BIZSZ, in that order. The title
    // and condominium ids are added by the loop below.
    const char* rows[] = {
        "(1, 'L', '2023.12.05', 1000, 0, 10, 100, 'E1')",
        "(2, 'L', '2024.01.05', 5000, 0, 10, 100, 'E2')",
        "(3, 'B', '2024.01.20', 0, 2000, 10, 100, 'B1')",
        "(4, 'L', '2024.01.05', 3000, 0, 11, 101, 'E3')",
        "(5, 'B', '2024.02.10', 0, 3500, 11, 101, 'B2')",
        "(6, 'L', '2023.05.05', 700, 0, 12, 102, 'E4')",
    };
    // The closing parenthesis of each row is replaced with ", 1, 1)" so the values match the ten
    // listed columns. For example, "(2, …, 'E2')" becomes "(2, …, 'E2', 1, 1)", which puts it
    // under title 1 of condominium 1.
    for (const char* r : rows)
        exec(QStringLiteral("insert into KARTON (ID, NJ, BIZDATUM, TFT, KFT, ALBID, LAKOID, "
                            "BIZSZ, JOGCIMID, THAZID) values %1")
                 .arg(QString::fromUtf8(r).replace(QStringLiteral(")"), QStringLiteral(", 1, 1)"))));
    // Year and month are derived from each line's date. For example, 2024.01.20 gives BIZEV 2024
    // and THO 2024 × 100 + 1 = 202401. This runs after the inserts because it updates every KARTON
    // row.
    exec(QStringLiteral("update KARTON set BIZEV = extract(year from BIZDATUM), "
                        "THO = extract(year from BIZDATUM) * 100 + extract(month from BIZDATUM)"));
}

// The texts of the pages, one string per page.
QStringList pageTexts(const PreparedReport& rep)
{
    // The result has one entry per page, in page order. A page without text items still gives an
    // empty string, so page counts stay exact.
    QStringList out;
    // The dump is split at each "--- page " marker, and mid(1) drops whatever comes before the
    // first marker.
    for (const QString& page : rep.dump().split(QStringLiteral("--- page ")).mid(1)) {
        QStringList texts;
        // Only text items, the lines starting with "T ", are kept. Each is cut from its first
        // double quote, so the texts keep their quotes. This is why the tests look for quoted(s).
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("T ")))
                texts << line.mid(line.indexOf(QLatin1Char('"')));
        out << texts.join(QLatin1Char('\n'));
    }
    return out;
}

// Sets the 2024 calendar year as the period and 8 as the day count used in the request sentence.
void setPeriod(EgyenlegReport& r)
{
    r.TolText = QStringLiteral("2024.01.01");
    r.IgText = QStringLiteral("2024.12.31");
    r.IdoszakText = QStringLiteral("2024.01.01. - 2024.12.31.");
    r.NaponBelul = QStringLiteral("8");
}

// Builds the notice for one unit and person pair and returns its page texts.
QStringList single(int albId, int lakoId)
{
    Trepegyenlegkozolo r;
    r.AlbId = albId;
    r.LakoId = lakoId;
    setPeriod(r);
    return pageTexts(*r.prepare());
}

QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The TestDb member is built before the constructor body runs, so the fixture writes into that
// database. The test then sets condominium 1 and year 2024 as the active context.
struct Db {
    TestDb db;
    Db()
    {
        fixture();
        AktThazId = 1;
        AktEv = 2024;
    }
};

} // namespace

// Qt Test runs initTestCase once, then each slot in turn. It runs balanceLines once for every row
// of balanceLines_data.
class TstBalanceNotices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
    }

    void balanceLines_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("k");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("request");
        // Debits 6 000 and credits 2 000 leave 4 000, a debt, and only a debt gets a request.
        // Credits 3 500 against 3 000 give an overpayment of 500, shown without a sign.
        QTest::newRow("debt") << 6000.0 << 2000.0 << "Tartozás: 4 000 Ft" << true;
        QTest::newRow("overpaid") << 3000.0 << 3500.0 << "Túlfizetés: 500 Ft" << false;
        // Equal fractional sums cancel exactly and read as a zero balance, with no request.
        QTest::newRow("zero") << 1500.25 << 1500.25 << "Egyenleg: 0 Ft" << false;
    }
    void balanceLines()
    {
        QFETCH(double, t);
        QFETCH(double, k);
        QFETCH(QString, line);
        QFETCH(bool, request);
        QCOMPARE(EgyenlegReport::balanceText(t, k), line);
        // The request is compared only as empty or not. The row's flag says whether the balance
        // calls for payment.
        QCOMPARE(!EgyenlegReport::requestText(t, k, QStringLiteral("8")).isEmpty(), request);
    }

    void openingAndEmptyDays()
    {
        // Both zero and a negative opening balance print as "-". Only a positive amount is
        // formatted in forints.
        QCOMPARE(EgyenlegReport::openingText(0), QStringLiteral("-"));
        QCOMPARE(EgyenlegReport::openingText(-200), QStringLiteral("-"));
        QCOMPARE(EgyenlegReport::openingText(1000), QStringLiteral("1 000 Ft"));
        // With no day count the number is left out, and the two spaces around it remain.
        QCOMPARE(EgyenlegReport::requestText(10, 0, {}),
                 QStringLiteral("Kérem tartozását  napon belül az alábbi számlára "
                                "szíveskedjék befizetni!"));
    }

    // One owner in debt: opening 1 000 on the debit side, totals with it, the balance and
    // the request with the account and the representative.
    void singleNoticeInDebt()
    {
        Db d;
        // Kiss Anna's debits are 1 000 from 2023 plus the 5 000 charge, 6 000 in all. She paid 2
        // 000, which leaves 4 000 owed. The notice fits on one page.
        const QStringList pages = single(10, 100);
        QCOMPARE(pages.size(), 1);
        const QString p = pages.first();
        for (const QString& s :
             {QStringLiteral("Társasház:Próba ház"), QStringLiteral("Kiss Anna (1)"),
              QStringLiteral("1111 Budapest Fő utca 1."), QStringLiteral("Időszak előtti egyenleg:"),
              QStringLiteral("1 000 Ft"), QStringLiteral("5 000 Ft"), QStringLiteral("2024.01."),
              QStringLiteral("6 000 Ft"), QStringLiteral("2 000 Ft"),
              QStringLiteral("Tartozás: 4 000 Ft"),
              QStringLiteral("Kérem tartozását 8 napon belül az alábbi számlára szíveskedjék "
                             "befizetni!"),
              QStringLiteral("Üzemeltetési számla:"), QStringLiteral("Képviselő Kata"),
              QStringLiteral("555-1234")})
            QVERIFY2(p.contains(quoted(s)), qPrintable(s + QLatin1Char('\n') + p));
    }

    // Opening exactly 0: "-" on both sides; an overpayment asks for nothing.
    void singleNoticeOverpaid()
    {
        Db d;
        const QString p = single(11, 101).value(0);
        // Nagy Béla has no line before 2024, so his opening of 0 shows "-" once on the debit side
        // and once on the credit side.
        QCOMPARE(p.count(quoted(QStringLiteral("-"))), 2);
        QVERIFY(p.contains(quoted(QStringLiteral("Túlfizetés: 500 Ft"))));
        // 3 000 charged against 3 500 paid is an overpayment, so neither the request nor the
        // account line appears.
        QVERIFY(!p.contains(QStringLiteral("Kérem tartozását")));
        QVERIFY(!p.contains(quoted(QStringLiteral("Üzemeltetési számla:"))));
    }

    // No line in the period: the heading still names the condominium and the owner; the
    // request follows the closing debt.
    void ownerWithoutLinesInThePeriod()
    {
        Db d;
        const QString p = single(12, 102).value(0);
        QVERIFY2(p.contains(quoted(QStringLiteral("Társasház:Próba ház"))), qPrintable(p));
        QVERIFY(p.contains(quoted(QStringLiteral("Cinege Cili (3)"))));
        QVERIFY(p.contains(quoted(QStringLiteral("1111 Szeged Tisza part 3."))));
        // Cinege Cili's only line is from 2023, so the opening balance line is missing. Her 700
        // still stands as a debt, so the request appears.
        QVERIFY(!p.contains(QStringLiteral("Időszak előtti egyenleg:")));
        QVERIFY(p.contains(QStringLiteral("Kérem tartozását 8 napon belül")));
    }

    // Every owner with lines in the period, a page each; the owner without lines has none.
    void everyOwner()
    {
        Db d;
        TrepEgyenlegmind r;
        setPeriod(r);
        const QStringList pages = pageTexts(*r.prepare());
        // Only Kiss Anna and Nagy Béla have lines in 2024, so there are two pages, in that order.
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains(quoted(QStringLiteral("Kiss Anna (1)"))));
        QVERIFY(pages[0].contains(quoted(QStringLiteral("Tartozás: 4 000 Ft"))));
        QVERIFY(pages[1].contains(quoted(QString::fromUtf8("Nagy Béla (2)"))));
        QVERIFY(pages[1].contains(quoted(QStringLiteral("Túlfizetés: 500 Ft"))));
        QVERIFY(!pages.join(QString()).contains(QStringLiteral("Cinege")));
    }

    // The dialogs: the single one prints for the chosen owner, the spreadsheet road gives
    // the lines with their titles; the all-owners dialog's lines go by name.
    void dialogs()
    {
        // The Fixture comes before the data, and start() is called only after the context and the
        // date are set.
        Fixture f;
        fixture();
        AktThazId = 1;
        AktEv = 2024;
        WorkDate::setToday(QDate(2024, 12, 31));
        f.start();
        QString title, subtitle;
        QStringList names, labels;
        // The hook stands in for the spreadsheet export. It records the title, the subtitle, each
        // row's owner name and each field's label. It is cleared at the end of the test.
        ReportFrame::setExcelExport([&](QWidget*, Dataset& ds, const QString& t, bool,
                                        const QString& sub) {
            title = t;
            subtitle = sub;
            names.clear();
            for (int r = 0; r < ds.rowCount(); ++r)
                names << ds.value(r, QStringLiteral("LAKONEV")).toString();
            labels.clear();
            for (const QString& fld : ds.fieldNames())
                labels << ds.displayLabel(fld);
        });
        // The accounts offered for the notice, each number as the bank-account window shows it.
        exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
                            "values (71, 1, 'Üzemeltetési', '117730162468135300000000', 0, 1)"));
        exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
                            "values (72, 1, 'Felújítási', '1177301624681354', 1, 1)"));
        {
            TfrmPrmEgyenleg w;
            QCOMPARE(w.DBLCBSzamlaszam->count(), 2);
            QVERIFY2(w.DBLCBSzamlaszam->itemText(0).endsWith(
                         QStringLiteral("Üzemeltetési: 11773016-24681353-00000000")),
                     qPrintable(w.DBLCBSzamlaszam->itemText(0)));
            QVERIFY2(w.DBLCBSzamlaszam->itemText(1).endsWith(
                         QStringLiteral("Felújítási: 11773016-24681354")),
                     qPrintable(w.DBLCBSzamlaszam->itemText(1)));
            // One entry for each of the three owners, including the one without lines in the
            // period.
            QCOMPARE(w.alb->count(), 3);
            QCOMPARE(w.nap->text(), QStringLiteral("8"));
            QCOMPARE(w.Edit1->date(), QDate(2024, 1, 1));
            // No owner chosen: nothing.
            ReportFrame::clearEvents();
            w.BitBtn1Click();
            QVERIFY(ReportFrame::events().isEmpty());
            w.alb->setCurrentIndex(w.alb->findText(QStringLiteral("Kiss Anna"),
                                                   Qt::MatchStartsWith));
            // The queued yes answer makes the click take the spreadsheet road, as the captured
            // title, subtitle and names show. The two names are Kiss Anna's two 2024 lines.
            Dialogs::pushAnswer(true);
            w.BitBtn1Click();
            QCOMPARE(title, QStringLiteral("Egyenlegközlő - egyedi"));
            QCOMPARE(subtitle, QStringLiteral("2024.01.01-2024.12.31"));
            QCOMPARE(names.size(), 2);
            QCOMPARE(labels.mid(0, 3), (QStringList{QStringLiteral("Név"),
                                                    QStringLiteral("Albetétszám"),
                                                    QStringLiteral("Irányítószám")}));
            QTemporaryDir dir;
            // A no answer followed by a queued print answer with a file path makes the click
            // print. The print event is the second one logged.
            Dialogs::pushAnswer(false);
            ReportFrame::pushPrintAnswer(true, dir.filePath(QStringLiteral("n.pdf")));
            w.Memo1->setPlainText(QStringLiteral("Üdvözlettel"));
            w.BitBtn1Click();
            QCOMPARE(ReportFrame::events().value(1), QStringLiteral("print 1 pages"));
            // The button is enabled again once printing has finished.
            QVERIFY(w.BitBtn1->isEnabled());
        }
        {
            TfrmEgyenlegMind w;
            w.rgAlbszam->setChecked(true);
            Dialogs::pushAnswer(true);
            w.BitBtn1Click();
            QCOMPARE(title, QStringLiteral("Egyenlegközlő - mind"));
            // Each owner appears once per line in the period, two lines each. Cinege Cili has none
            // in 2024 and is absent.
            QCOMPARE(names, (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Anna"),
                                         QString::fromUtf8("Nagy Béla"),
                                         QString::fromUtf8("Nagy Béla")}));
        }
        // Resets the export hook and the working date so later tests do not inherit them.
        ReportFrame::setExcelExport({});
        WorkDate::setToday(QDate());
    }

    // The owners' account window: the printed reminder and the notice of its owner.
    void ownersWindowLetters()
    {
        Fixture f;
        fixture();
        AktThazId = 1;
        AktEv = 2024;
        JogKellBe = false;
        WorkDate::setToday(QDate(2024, 12, 31));
        f.start();
        TFrmbefizk w;
        // Both letters are offered for the owner the window opens with.
        QVERIFY(w.Fizetsifelszlts1->isEnabled());
        QVERIFY(w.Folyszmlaegyenlegkzl1->isEnabled());
        QTemporaryDir dir;
        ReportFrame::clearEvents();
        // The print answer must be queued before the action is triggered, because printing asks
        // for it.
        ReportFrame::pushPrintAnswer(true, dir.filePath(QStringLiteral("r.pdf")));
        w.Fizetsifelszlts1->trigger();
        QCOMPARE(ReportFrame::events().value(1), QStringLiteral("print 1 pages"));
        ReportFrame::clearEvents();
        ReportFrame::pushPrintAnswer(true, dir.filePath(QStringLiteral("n.pdf")));
        // The handler is registered before the trigger below opens the period dialog. It checks
        // that the itemised option starts checked, then accepts the dialog.
        whenShown<TFrmAlbIdo>([](TFrmAlbIdo& dlg) {
            QVERIFY(dlg.teteles->isChecked());
            dlg.OKbtnClick();
        });
        w.Folyszmlaegyenlegkzl1->trigger();
        QCOMPARE(ReportFrame::events().value(1), QStringLiteral("print 1 pages"));
        WorkDate::setToday(QDate());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBalanceNotices)
#include "tst_balancenotices.moc"
