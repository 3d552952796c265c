// The charge building window driven offscreen: its captions, building a month through its
// dialog, adding and removing a person, posting and un-posting, deleting the latest month;
// the notice dialogs' defaults and a two-person charge notice as a page dump.
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "register/frmalbelfth.h"
#include "register/frmalbido.h"
#include "register/frmidomgj.h"
#include "register/repalbelkoz.h"
#include "reports/frmcsekk.h"
#include "reports/reportsource.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/golden.h"
#include "tests/support/modal.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace
{

// Condominium 1 (double entry, managed from 2009.01.01): units 11 and 12, persons 101 and
// 102, one rule each.
const char* const kFixture[] = {
    "INSERT INTO LAKOK (ID, NEV, IRSZ, VAROS, CIM) VALUES (101, 'Kovács Anna', '1111', 'Budapest', "
    "'Fő u. 12. 1/1')",
    "INSERT INTO LAKOK (ID, NEV, IRSZ, VAROS, CIM) VALUES (102, 'Őri Ödön', '2000', 'Szentendre', "
    "'Kő u. 3.')",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, MEGJELENITENDO, AKTIV, NEV, "
    "IRSZ, VAROS, CIM, JOGSTART) VALUES (1, 1, 11, 101, 1, 1, 1, 'Kovács Anna', '1111', "
    "'Budapest', 'Fő u. 12. 1/1', '2008.01.01')",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, MEGJELENITENDO, AKTIV, NEV, "
    "IRSZ, VAROS, CIM, JOGSTART) VALUES (2, 1, 12, 102, 1, 1, 1, 'Őri Ödön', '2000', "
    "'Szentendre', 'Kő u. 3.', '2008.01.01')",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "VALUES (401, '01', 'Közös költség', 1, 'T', 311, 100, 'K', 911, 100)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (402, '02', 'Felújítási alap', 2)",
    "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, TOL, IG) "
    "VALUES (1, 1, 11, 101, 401, 12000, 1, '2009.01.01', '2009.12.31')",
    "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, TOL, IG) "
    "VALUES (2, 1, 12, 102, 401, 9500, 1, '2009.01.01', '2009.12.31')",
    "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, TOL, IG) "
    "VALUES (3, 1, 12, 102, 402, 2500, 2, '2009.02.01', '2009.12.31')",
};

} // namespace

// Each test function starts from a new database holding condominium 1, units 11 and 12, the
// fixture rows and accounts 311 and 911. Condominium 1, the year 2009 and double entry are set as
// the current context, and today is fixed to 2009.05.10.
class TstChargeWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
    }
    void init()
    {
        m_db = std::make_unique<TestDb>();
        Condo(1, "Teszt ház")
            .kod("T1")
            .address("1111", "Budapest", "Fő utca", "12")
            .fkvTipus(1)
            .booksFrom({2009, 1, 1})
            .openEnded()
            .unit(Unit(11).nev("Kovács Anna").hsz("12").lako(101))
            .unit(Unit(12).nev("Őri Ödön").hsz("12").lako(102))
            .insert();
        runFixture(kFixture);
        chartAccounts({311, 911});
        AktThazId = 1;
        AktEv = 2009;
        AktFkvTipus = 1;
        // Fixing today makes periodDialogs' proposed end date 2009.05.10.
        WorkDate::setToday(QDate(2009, 5, 10));
        // Clears the record of messages, so that Dialogs::shown lists only those of the current
        // test function.
        Dialogs::clearShown();
    }
    void cleanup()
    {
        // Resets the fixed date so that it does not carry over past this test function.
        WorkDate::setToday(QDate());
        m_db.reset();
    }

    // A user's road: build January and February, add and remove a person, post and
    // un-post, and delete the latest month.
    void buildPostAndDelete()
    {
        TFrmAlbElfth w;
        w.show();
        // The button offers the month to build, January, since nothing is built. Yearly deletion
        // shows ---- while no year is built, and the buttons that need a month are disabled.
        QCOMPARE(w.newBtn->text(), QStringLiteral("Előírás (2009.01)"));
        QCOMPARE(w.SpeedBEvesTorles->text(), QStringLiteral("Éves Törlés(----)"));
        QVERIFY(w.newBtn->isEnabled());
        QVERIFY(!w.SpeedButton11->isEnabled());
        QVERIFY(!w.SpeedButton1->isEnabled());

        // A posting date before the management start is refused, then January is built.
        onDialog<TFrmEloir>([](TFrmEloir& d) {
            // The build dialog proposes the month, its reference and the month's last day as the
            // payment deadline.
            QCOMPARE(d.Tho->text(), QStringLiteral("2009.01"));
            QCOMPARE(d.szamlaszam->text(), QStringLiteral("E-200901"));
            QCOMPARE(d.fizhat->value(), QDate(2009, 1, 31));
            d.eloirdat->setValue(QDate(2008, 12, 20));
            // A posting date before the management start is refused on leaving the field; this
            // records the info message that is checked after newClick.
            QVERIFY(!d.eloirdatExit());
            d.eloirdat->setValue(QDate(2009, 1, 5));
            d.OKbtnClick();
        });
        w.newClick();
        QCOMPARE(Dialogs::shown(), QStringList{"info: Rossz tárgyidőszak megadás"});
        QCOMPARE(w.newBtn->text(), QStringLiteral("Előírás (2009.02)"));
        QCOMPARE(w.SpeedBEvesTorles->text(), QStringLiteral("Éves Törlés(2009)"));
        // February is built with the dialog's defaults, so its posting date is 2009.02.01.
        onDialog<TFrmEloir>([](TFrmEloir& d) { d.OKbtnClick(); });
        w.newClick();
        // January holds 12000 + 9500 = 21500. February adds person 102's 2500 rule, which starts
        // in February, for 24000.
        QCOMPARE(
            rows(QStringLiteral("select THO, ELOIRDAT, ELOIRFT from ALB_ELOIR_THO order by THO")),
            (QStringList{"200901|2009.01.05|21500", "200902|2009.02.01|24000"}));
        QCOMPARE(w.TblTho->rowCount(), 2);
        QCOMPARE(w.TblTho->value(QStringLiteral("THO")).toString(), QStringLiteral("200902"));

        // The persons list in name order; the second person's lines of February.
        QCOMPARE(w.Tbl->value(0, QStringLiteral("NEV")).toString(), QStringLiteral("Kovács Anna"));
        // In name order, row 1 is Őri Ödön, person 102, whose February lines are under titles 401
        // and 402.
        w.Tbl->setCurrentRow(1);
        QCOMPARE(w.Tbl_Eloir->rowCount(), 2);

        // The cheques of the month, and of the person with the month's total from the database.
        QVERIFY(w.SpeedButton1->isEnabled() && w.SpeedButton2->isEnabled());
        // Each handler checks what the cheque dialog was opened with and closes it with reject, so
        // nothing is printed.
        onDialog<TfrmCsekkParam>([](TfrmCsekkParam& d) {
            QCOMPARE(d.Tho, QStringLiteral("200902"));
            d.reject();
        });
        w.SpeedButton1->click();
        const int alb = w.Tbl->value(QStringLiteral("ALBID")).toInt();
        onDialog<TfrmCsekkEgyedi>([alb](TfrmCsekkEgyedi& d) {
            QCOMPARE(d.Tho, QStringLiteral("200902"));
            QCOMPARE(d.AlbId, alb);
            QVERIFY(d.Osszeg > 0);
            QCOMPARE(d.OSSZEG->text(), QString::number(d.Osszeg));
            d.reject();
        });
        w.SpeedButton2->click();
        // Answers yes to the confirmation, and editClick removes the selected person's February
        // lines: 24000 - 9500 - 2500 = 12000.
        Dialogs::pushAnswer(true);
        w.editClick();
        QCOMPARE(rows(QStringLiteral("select ELOIRFT from ALB_ELOIR_THO where THO = '200902'")),
                 QStringList{"12000"});
        QCOMPARE(w.Tbl_Eloir->rowCount(), 0);
        // Adding the person back restores both lines and the current account's total of 24000.
        w.SpeedButton12Click();
        QCOMPARE(w.Tbl_Eloir->rowCount(), 2);
        QCOMPARE(rows(QStringLiteral("select sum(TFT) from KARTON where THO = '200902'")),
                 QStringList{"24000"});

        // Posting and un-posting, then the refusals of a posted month.
        Dialogs::clearShown();
        Dialogs::pushAnswer(true);
        // Posting February sends title 401's 21500 at 100 % to both 'T' 311 and 'K' 911, 43000 in
        // all. Title 402 has no posting rule, so its 2500 is not posted.
        w.knyvClick();
        QCOMPARE(rows(QStringLiteral("select KONYVELT, (select sum(FT) from FKVKARTON) "
                                     "from ALB_ELOIR_THO where THO = '200902'")),
                 QStringList{"1|43000"}); // debit and credit
        // While the month is posted, deleting it and adding a person are both refused; only the
        // confirmation question and the two refusals are recorded.
        w.SpeedButton11Click();
        w.SpeedButton12Click();
        QCOMPARE(Dialogs::shown(),
                 (QStringList{"question: Biztosan könyvelni akarja az előírásokat?",
                              "info: Könyvelve van, nem törölhető",
                              "info: Könyvelve van a tárgyhavi előírás, nem módosítható!"}));
        Dialogs::pushAnswer(true);
        // Posting the posted month again un-posts it and removes its document.
        w.knyvClick();
        QCOMPARE(rows(QStringLiteral("select KONYVELT, (select count(*) from FKVBIZ) "
                                     "from ALB_ELOIR_THO where THO = '200902'")),
                 QStringList{"0|0"});

        // The latest month goes with its current-account rows.
        Dialogs::pushAnswer(true);
        // With the month open again, the confirmed deletion removes February. January's two
        // current-account rows of 21500 remain, and the button offers February again.
        w.SpeedButton11Click();
        QCOMPARE(rows(QStringLiteral("select THO from ALB_ELOIR_THO")), QStringList{"200901"});
        QCOMPARE(rows(QStringLiteral("select count(*), sum(TFT) from KARTON")),
                 QStringList{"2|21500"});
        QCOMPARE(w.newBtn->text(), QStringLiteral("Előírás (2009.02)"));
    }

    // Single-entry books have no posting; ended management disables every change.
    void singleEntryAndEndedManagement()
    {
        // With single entry, the posting button and the months table's KONYVELT column are hidden.
        AktFkvTipus = 0;
        {
            TFrmAlbElfth w;
            QVERIFY(!w.knyv->isVisibleTo(&w));
            QVERIFY(!w.TblTho->isVisible(QStringLiteral("KONYVELT")));
        }
        // Management ending on 2009.06.30 disables building and SpeedButton10, while back stays
        // enabled.
        Session::conn().exec(QStringLiteral("update THAZ set KEZELES_VEGE = '2009.06.30'"));
        Session::conn().exec(QStringLiteral("delete from ALB_ELOIR"));
        TFrmAlbElfth w;
        QVERIFY(!w.newBtn->isEnabled());
        QVERIFY(!w.SpeedButton10->isEnabled());
        QVERIFY(w.back->isEnabled());
    }

    // The notice dialogs propose the working year up to today, or a past working year whole,
    // never before the management start; OK gives 1 and Cancel 2.
    void periodDialogs()
    {
        {
            // In the current working year, the dialog proposes 2009.01.01 to today, 2009.05.10; OK
            // sets ResultCode to 1.
            TFrmIdomgj d;
            QCOMPARE(d.Datefrom->date(), QDate(2009, 1, 1));
            QCOMPARE(d.Dateto->date(), QDate(2009, 5, 10));
            d.OKbtnClick();
            QCOMPARE(d.ResultCode, 1);
        }
        // For the past year 2008, the period starts at the management start, 2008.03.15, rather
        // than 1 January, and ends on the year's last day; Cancel sets ResultCode to 2.
        Session::conn().exec(QStringLiteral("update THAZ set KEZELES_KEZD = '2008.03.15'"));
        AktEv = 2008;
        TFrmAlbIdo d;
        QCOMPARE(d.Datefrom->date(), QDate(2008, 3, 15));
        QCOMPARE(d.Dateto->date(), QDate(2008, 12, 31));
        QVERIFY(!d.teteles->isChecked());
        QCOMPARE(d.megjelenitesIndex(), 0);
        d.CancelbtnClick();
        QCOMPARE(d.ResultCode, 2);
    }

    // Two persons over January and February: one page each, month headings and sums, the
    // person's total; an empty period still prints a page with 0.
    void noticeOfEverybody()
    {
        // January and February are built with the 15th as the payment deadline, each charging both
        // persons.
        EloirKonyv::buildMonth(1, 1, QDate(2009, 1, 1), QDate(2009, 1, 15));
        EloirKonyv::buildMonth(1, 1, QDate(2009, 2, 1), QDate(2009, 2, 15));
        TRepALBELKOZNewT all;
        all.setPrintDate(QDateTime(QDate(2009, 5, 10), QTime(9, 0)));
        // The notice of every person from January to February, with a free text set after opening,
        // is compared page by page with the stored register dump notice_everybody.
        all.openAll(1, QStringLiteral("200901"), QStringLiteral("200902"));
        all.szv->setText(QStringLiteral("A közös költség februártól emelkedik."));
        const auto rep = all.prepare();
        // Two pages: one for each person.
        QCOMPARE(rep->pages.size(), 2);
        compareGolden(rep->dump(), QStringLiteral("register"), QStringLiteral("notice_everybody"));

        TRepALBELKOZNew one;
        // Person 101 of unit 11 over 2010, when no month is built, still gets one page with a
        // total of 0 Ft.
        one.openPerson(1, QStringLiteral("201001"), QStringLiteral("201002"), 11, 101);
        const auto empty = one.prepare();
        QCOMPARE(empty->pages.size(), 1);
        QVERIFY(empty->dump().contains(QStringLiteral("Összesen:")));
        QVERIFY(empty->dump().contains(QStringLiteral("R \"0 Ft\"")));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstChargeWindows)
#include "tst_chargewindows.moc"
