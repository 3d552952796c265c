// The late-interest windows offscreen: computing from the owners' window, charging and
// deleting a period, the lists and the two letters.

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/documentscommands.h"
#include "documents/frmkeskam.h"
#include "documents/frmkeskamt.h"
#include "platform/report/previewcontrol.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportframe.h"
#include "reports/reportsource.h"
#include "tests/documents/keskamrows.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/pdftext.h"

#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using mdtest::count;
using mdtest::exec;

namespace
{

// The test condominium, its second owner's relationship ended, as the current one on
// 2023.08.15.
void setUp()
{
    keskamrows::setUp();
    exec(QStringLiteral("update ALB_LAKO_KAPCS set AKTIV = 0 where ID = 32"));
    AktThazId = 1;
    AktEv = 2023;
    AktFkvTipus = 0;
    WorkDate::setToday(QDate(2023, 8, 15));
}

// Answers the charge dialog with the given end, dates and minimum.
void answerCharge(const QDate& to, const QDate& datum, const QDate& fizhat, int minimum,
                  QDate* proposed = nullptr)
{
    TFrmKamIdo::setExecHook([=](TFrmKamIdo& d) {
        if (proposed)
            *proposed = d.Datefrom->date();
        d.Dateto->setDate(to);
        d.Td->setValue(datum);
        d.Fh->setValue(fizhat);
        d.Kt->setValue(minimum);
        d.Jogcimid->setKeyValue(5);
        d.OKbtnClick();
        return d.result();
    });
}

// Computes, then charges the first half year with the minimum 100 (only the third owner) and
// July to 2023.08.15 without a minimum (all three); the first period is chosen.
void chargeTwoPeriods(TFrmKeskamt& w)
{
    Keskam::compute(1, QDate(2023, 8, 15));
    answerCharge(QDate(2023, 6, 30), QDate(2023, 7, 5), QDate(2023, 7, 20), 100);
    w.SpeedButton1Click();
    answerCharge(QDate(2023, 8, 15), QDate(2023, 8, 20), QDate(2023, 8, 31), 0);
    w.SpeedButton1Click();
    w.Tbl->first();
}

QString previewOf(const std::function<void()>& run)
{
    QString text;
    ReportFrame::setPreviewHook(
        [&](TQRStandardPreview& w) { text = w.QRPreview->report()->dump(); });
    ReportFrame::pushPrintAnswer(false);
    run();
    ReportFrame::setPreviewHook(nullptr);
    return text;
}

} // namespace

class TstKeskamWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
        registerDocumentsCommands();
    }
    void init()
    {
        Dialogs::clearShown();
        ReportFrame::clearEvents();
    }
    void cleanup()
    {
        TFrmKamIdo::setExecHook(nullptr);
        ReportFrame::setExcelExport(nullptr);
        WorkDate::setToday(QDate());
    }

    void menuOpensTheWindows()
    {
        QVERIFY(CommandTable::hasOpener(QStringLiteral("Ksedelmokamatszmts1")));
        QVERIFY(CommandTable::hasOpener(QStringLiteral("Ksedelmikamatterhels1")));
    }

    // The owners with the struck-out ended one, the computation, the lines and the total of
    // the chosen owner, and the "Aktív" filter.
    void computationWindow()
    {
        Fixture f;
        setUp();
        f.start();
        TFrmKeskam w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Késedelmi kamat számolása"));
        QCOMPARE(w.Tbl->rowCount(), 3);
        QCOMPARE(w.Tbl->value(QStringLiteral("NEV")).toString(), QStringLiteral("Alsó Anna"));
        QVERIFY(w.Keskam->isEmpty());
        w.SpeedButton1Click();
        QVERIFY(!w.Pbar->isVisible());
        QCOMPARE(count(QStringLiteral("select count(*) from KESKAM")), 13);
        QCOMPARE(w.Keskam->rowCount(), 4);
        QCOMPARE(w.Osszesen->text(), QStringLiteral("105 Ft"));
        w.Tbl->last();
        QCOMPARE(w.Tbl->value(QStringLiteral("NEV")).toString(), QStringLiteral("Cseh Cecília"));
        QCOMPARE(w.Keskam->rowCount(), 5);
        QCOMPARE(w.Osszesen->text(), QStringLiteral("309 Ft"));
        QCOMPARE(w.Keskam->displayText(1, QStringLiteral("KAMAT")), QStringLiteral("12,00 %"));

        w.NemAktv1Click();
        QCOMPARE(w.Tbl->rowCount(), 1);
        QCOMPARE(w.Tbl->value(QStringLiteral("NEV")).toString(), QStringLiteral("Bíró Béla"));
        QVERIFY(w.NemAktv1->isChecked() && !w.Mindenki1->isChecked());
        QCOMPARE(w.Osszesen->text(), QStringLiteral("131 Ft"));
        w.Aktv1Click();
        QCOMPARE(w.Tbl->rowCount(), 2);
        w.Mindenki1Click();
        QCOMPARE(w.Tbl->rowCount(), 3);
    }

    // Without a rate for the period nothing is computed, and the warning names the table
    // where rates are kept.
    void computationWithoutARateWarns()
    {
        Fixture f;
        setUp();
        mdtest::exec(QStringLiteral("delete from KAMATLAB"));
        f.start();
        TFrmKeskam w;
        w.SpeedButton1Click();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("warning: ") + Keskam::noRateMessage()});
        QVERIFY(Dialogs::lastShown().contains(QStringLiteral("Kódtárak/Késedelmi Kamatlábak")));
        QCOMPARE(count(QStringLiteral("select count(*) from KESKAM")), 0);
    }

    // The three lists: one owner's statement ends with his total, the whole house's with the
    // grand total; a zero interest cell stays empty while the sums print 0.
    void computationLists()
    {
        Fixture f;
        setUp();
        f.start();
        Keskam::compute(1, QDate(2023, 8, 15));
        TFrmKeskam w;
        Dialogs::pushAnswer(false);
        const QString one = previewOf([&] { w.TlstClick(); });
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("question: Excelben kéri a listát?")});
        QVERIFY2(one.contains(QStringLiteral("\"Késedelmi kamat elszámolás\"")), qPrintable(one));
        QVERIFY(one.contains(QStringLiteral("\"Kamat Társasház\"")));
        QVERIFY(one.contains(QStringLiteral("\"1111 Budapest\"")));
        QVERIFY(one.contains(QStringLiteral("\"Alsó Anna összesen: \"")));
        QVERIFY(one.contains(QStringLiteral("\"105\"")));
        QVERIFY(!one.contains(QStringLiteral("Mindösszesen:")));
        QVERIFY(!one.contains(QStringLiteral("Cseh Cecília")));

        Dialogs::pushAnswer(false);
        const QString all = previewOf([&] { w.AlllstClick(); });
        QVERIFY(all.contains(QStringLiteral("\"Cseh Cecília összesen: \"")));
        QVERIFY(all.contains(QStringLiteral("\"Mindösszesen:\"")));
        QVERIFY2(all.contains(QStringLiteral("\"545\"")), qPrintable(all));

        Dialogs::pushAnswer(false);
        const QString sum = previewOf([&] { w.SumlstClick(); });
        QVERIFY(sum.contains(QStringLiteral("\"Összesített késedelmi kamat elszámolás\"")));
        QVERIFY(sum.contains(QStringLiteral("\"309 Ft\"")));
        QVERIFY(sum.contains(QStringLiteral("\"545 Ft\"")));

        // Yes: the spreadsheet gets the rows under the menu item's caption.
        QString title;
        int rowsExported = -1;
        ReportFrame::setExcelExport(
            [&](QWidget*, Dataset& ds, const QString& t, bool header, const QString&) {
                title = t;
                rowsExported = ds.rowCount();
                QVERIFY(header);
            });
        ReportFrame::clearEvents();
        Dialogs::pushAnswer(true);
        w.AlllstClick();
        QCOMPARE(title, QStringLiteral("Kamatelszámolás egész házra"));
        QCOMPARE(rowsExported, 13);
        QVERIFY(ReportFrame::events().isEmpty());
    }

    // Charging: the start follows the last charged period; the charge date and the deadline
    // are required; only owners above the minimum are charged; deleting asks first.
    void chargingWindow()
    {
        Fixture f;
        setUp();
        f.start();
        Keskam::compute(1, QDate(2023, 8, 15));
        TFrmKeskamt w;
        QVERIFY(w.Tbl->isEmpty());
        QVERIFY(!w.del->isEnabled());

        // Without a deadline "Elfogad" refuses and the dialog stays open.
        QDate td;
        bool fhEmpty = false;
        bool fromEnabled = true;
        TFrmKamIdo::setExecHook([&](TFrmKamIdo& d) {
            td = d.Td->value();
            fhEmpty = d.Fh->isEmpty();
            fromEnabled = d.Datefrom->isEnabled();
            d.Jogcimid->setKeyValue(5);
            d.OKbtnClick();
            return d.result();
        });
        w.SpeedButton1Click();
        QCOMPARE(td, QDate(2023, 8, 15));
        QVERIFY(fhEmpty);
        QVERIFY(!fromEnabled);
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("error: Kötelező a fizetési határidő megadása")});
        QCOMPARE(count(QStringLiteral("select count(*) from KESKANAL")), 0);

        // An end after today is refused with its message; the dialog stays open with the
        // input, and the end corrected there is charged.
        Dialogs::clearShown();
        QDate proposed;
        QStringList kept;
        TFrmKamIdo::setExecHook([&](TFrmKamIdo& d) {
            proposed = d.Datefrom->date();
            d.Dateto->setDate(QDate(2023, 8, 16));
            d.Td->setValue(QDate(2023, 7, 5));
            d.Fh->setValue(QDate(2023, 7, 20));
            d.Kt->setValue(100);
            d.Jogcimid->setKeyValue(5);
            d.OKbtnClick();
            const Keskamt::Charge c = d.charge();
            kept << QString::number(d.result()) << sqlDate(c.to) << sqlDate(c.datum)
                 << sqlDate(c.fizhat) << QString::number(c.minimum) << c.jid.toString();
            d.Dateto->setDate(QDate(2023, 6, 30));
            d.OKbtnClick();
            return d.result();
        });
        w.SpeedButton1Click();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("error: Az időszak vége (2023.08.16) későbbi a mai "
                                            "napnál. Késedelmi kamat legfeljebb a mai napig "
                                            "terhelhető.")});
        QCOMPARE(kept, (QStringList{QStringLiteral("0"), QStringLiteral("'2023.08.16'"),
                                    QStringLiteral("'2023.07.05'"), QStringLiteral("'2023.07.20'"),
                                    QStringLiteral("100"), QStringLiteral("5")}));
        QCOMPARE(proposed, QDate(2023, 1, 1));
        QCOMPARE(w.Tbl->rowCount(), 1);
        QCOMPARE(w.Tbl->displayText(0, QStringLiteral("KAMATFT")), QStringLiteral("250 Ft"));
        QCOMPARE(w.Detail->rowCount(), 1);
        QCOMPARE(w.Detail->value(QStringLiteral("LAKO")).toString(),
                 QStringLiteral("Cseh Cecília"));
        QVERIFY(w.del->isEnabled());

        // The next charge starts the day after.
        answerCharge(QDate(2023, 8, 15), QDate(2023, 8, 20), QDate(2023, 8, 31), 0, &proposed);
        w.SpeedButton1Click();
        QCOMPARE(proposed, QDate(2023, 7, 1));
        QCOMPARE(w.Tbl->rowCount(), 2);
        QCOMPARE(w.Tbl->currentRow(), 1);
        QCOMPARE(w.Detail->rowCount(), 3);

        // Some days later, charging with an end in the last period, with an end in the first
        // one, and with an end not after the start: nothing is written, and the dialog stays
        // open saying why.
        WorkDate::setToday(QDate(2023, 8, 20));
        Dialogs::clearShown();
        QStringList results;
        TFrmKamIdo::setExecHook([&](TFrmKamIdo& d) {
            d.Fh->setValue(QDate(2023, 8, 31));
            d.Jogcimid->setKeyValue(5);
            for (const QDate& end : {QDate(2023, 8, 15), QDate(2023, 5, 31), QDate(2023, 8, 16)}) {
                d.Dateto->setDate(end);
                d.OKbtnClick();
                results << QString::number(d.result());
            }
            return d.result();
        });
        w.SpeedButton1Click();
        const QString again = QStringLiteral(
            "error: A(z) %1 időszak késedelmi kamata már terhelve van, újra nem terhelhető. Új "
            "terhelés csak az utolsó terhelt nap (2023.08.15) utáni időszakra adható.");
        QCOMPARE(Dialogs::shown(),
                 (QStringList{again.arg(QStringLiteral("2023.07.01 - 2023.08.15")),
                              again.arg(QStringLiteral("2023.01.01 - 2023.06.30")),
                              QStringLiteral("error: Az időszak vége (2023.08.16) nem későbbi a "
                                             "kezdeténél (2023.08.16): nincs terhelhető "
                                             "időszak.")}));
        QCOMPARE(results,
                 (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
        QCOMPARE(w.Tbl->rowCount(), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from KESKANAL")), 4);

        // Deleting asks first, naming the period; No keeps it.
        Dialogs::pushAnswer(false);
        w.delClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("question: Törli a(z) 2023.07.01 - 2023.08.15 időszak késedelmi "
                                "kamat terheléseit?"));
        QCOMPARE(w.Tbl->rowCount(), 2);
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(w.Tbl->rowCount(), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from KESKAM where KLEVTOL = '2023.07.01'")),
                 0);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where SZLASZAM = 'KESKAM'")), 1);
    }

    // Charged up to today no period is left, nor the next day: the window says so, naming
    // the next start, and opens no dialog (its start would fall on or after its end). Later
    // the dialog proposes the day after the last charge up to today, and it is charged. The
    // periods' grid shows every title whole.
    void nothingLeftToChargeToday()
    {
        Fixture f;
        setUp();
        f.start();
        Keskam::compute(1, QDate(2023, 8, 15));
        TFrmKeskamt w;
        showActive(w);
        answerCharge(QDate(2023, 8, 15), QDate(2023, 8, 15), QDate(2023, 8, 31), 0);
        QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
        QCOMPARE(w.Tbl->rowCount(), 1);

        int opened = 0;
        TFrmKamIdo::setExecHook([&opened](TFrmKamIdo&) {
            ++opened;
            return 0;
        });
        for (const QDate& today : {QDate(2023, 8, 15), QDate(2023, 8, 16)}) {
            WorkDate::setToday(today);
            Dialogs::clearShown();
            QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
            QCOMPARE(Dialogs::shown(),
                     QStringList{QStringLiteral("info: A késedelmi kamat 2023.08.15-ig már "
                                                "terhelve van, ma (%1) nincs terhelhető "
                                                "időszak.\nA következő időszak 2023.08.16 "
                                                "napon kezdődik; a vége a kezdeténél későbbi "
                                                "és legfeljebb a mai nap lehet, így "
                                                "legkorábban 2023.08.17 napon terhelhető.")
                                     .arg(today.toString(QStringLiteral("yyyy.MM.dd")))});
        }
        QCOMPARE(opened, 0);

        WorkDate::setToday(QDate(2023, 9, 30));
        Dialogs::clearShown();
        QDate from, to;
        TFrmKamIdo::setExecHook([&](TFrmKamIdo& d) {
            from = d.Datefrom->date();
            to = d.Dateto->date();
            d.Td->setValue(QDate(2023, 9, 30));
            d.Fh->setValue(QDate(2023, 10, 15));
            d.Kt->setValue(0);
            d.Jogcimid->setKeyValue(5);
            d.OKbtnClick();
            return d.result();
        });
        QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
        QCOMPARE(from, QDate(2023, 8, 16));
        QCOMPARE(to, QDate(2023, 9, 30));
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.Tbl->rowCount(), 2);

        const QHeaderView* h = w.Grid->horizontalHeader();
        QStringList cut;
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            const QString title = w.Grid->model()->headerData(c, Qt::Horizontal).toString();
            const int textWidth = h->fontMetrics().horizontalAdvance(title);
            if (h->sectionSize(c) < textWidth || h->sectionSize(c) < h->sectionSizeHint(c))
                cut << title;
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    // The letter on the last charge names the period, amount, charge date and deadline of the
    // owner's latest charge, whichever period row is chosen above.
    void lastChargeLetter()
    {
        Fixture f;
        setUp();
        f.start();
        TFrmKeskamt w;
        chargeTwoPeriods(w);
        QCOMPARE(w.Detail->value(QStringLiteral("LAKO")).toString(),
                 QStringLiteral("Cseh Cecília"));
        Dialogs::pushAnswer(false);
        const QString text = previewOf([&] { w.Level1Click(); });
        QVERIFY2(text.contains(QStringLiteral("\"Késedelmi kamat-levél\"")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\"Tisztelt\"")));
        QVERIFY(text.contains(QStringLiteral("Cseh Cecília")));
        QVERIFY(text.contains(QStringLiteral("2023.07.01 - 2023.08.15")));
        QVERIFY(text.contains(QStringLiteral("59 Ft")));
        QVERIFY(text.contains(QStringLiteral("2023.08.20 hatállyal megterhelem.")));
        QVERIFY(text.contains(QStringLiteral("befizetési határideje: 2023.08.31")));
        QVERIFY(!text.contains(QStringLiteral("2023.07.20")));
        QVERIFY(text.contains(QStringLiteral("Gondos Géza")));
        QVERIFY(text.contains(QStringLiteral("közös képviselő")));

        // Printed into a PDF file.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("level.pdf"));
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(true, pdf);
        w.Level1Click();
        const QString printed = pdfText(pdf, false);
        QVERIFY2(printed.contains(QStringLiteral("2023.08.20 hatállyal megterhelem.")),
                 qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("Kamat Társasház")));
    }

    // Without any charge the interval commands have no latest charge to propose: they say so
    // and print nothing.
    void intervalWithoutCharges()
    {
        Fixture f;
        setUp();
        f.start();
        TFrmKeskamt w;
        bool asked = false;
        TFrmKamIdo::setExecHook([&](TFrmKamIdo&) {
            asked = true;
            return int(QDialog::Rejected);
        });
        w.LevelIdoszakosClick();
        w.Albintlista();
        QVERIFY(!asked);
        QCOMPARE(Dialogs::shown(),
                 (QStringList{QStringLiteral("error: Nincs még terhelt késedelmi kamat!"),
                              QStringLiteral("error: Nincs még terhelt késedelmi kamat!")}));
        QVERIFY(ReportFrame::events().isEmpty());
    }

    // The letter and the list of an interval: the dialog proposes the start of the management
    // year and the latest charge; the owner's charges in it with their sum.
    void periodLetterAndInterval()
    {
        Fixture f;
        setUp();
        f.start();
        TFrmKeskamt w;
        chargeTwoPeriods(w);
        QDate from;
        QDate to;
        TFrmKamIdo::setExecHook([&](TFrmKamIdo& d) {
            from = d.Datefrom->date();
            to = d.Dateto->date();
            d.OKbtnClick();
            return d.result();
        });
        Dialogs::pushAnswer(false);
        const QString letter = previewOf([&] { w.LevelIdoszakosClick(); });
        QCOMPARE(from, QDate(2023, 1, 1));
        QCOMPARE(to, QDate(2023, 8, 20));
        QVERIFY2(letter.contains(QStringLiteral("2023.01.01 - 2023.08.20")), qPrintable(letter));
        QVERIFY(letter.contains(QStringLiteral("309 Ft")));
        QVERIFY(letter.contains(QStringLiteral("késedelmi kamattal már megterheltem.")));
        QVERIFY(letter.contains(QStringLiteral("\"Összesen: \"")));
        QVERIFY(letter.contains(QStringLiteral("\"250\"")));

        Dialogs::pushAnswer(false);
        const QString list = previewOf([&] { w.Albintlista(); });
        QVERIFY(list.contains(QStringLiteral("\"Késedelmi kamatlista\"")));
        QVERIFY(list.contains(QStringLiteral("\"2023.01.01\"")));
        QVERIFY(list.contains(QStringLiteral("\"2023.08.20\"")));
        QVERIFY(list.contains(QStringLiteral("\"309 Ft\"")));

        // The last charge of every owner.
        Dialogs::pushAnswer(false);
        const QString last = previewOf([&] { w.SumlstClick(); });
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("question: Kívánja Excelben a listát?"));
        QVERIFY(last.contains(QStringLiteral("\"Lakóknak az utolsó beterhelt kamatot adja\"")));
        QVERIFY(last.contains(QStringLiteral("\"59 Ft\"")));
        QVERIFY(!last.contains(QStringLiteral("\"250 Ft\"")));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstKeskamWindows)
#include "tst_keskamwindows.moc"
