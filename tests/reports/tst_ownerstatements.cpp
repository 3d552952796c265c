// The owners' account statements, itemised and summary: page dumps over ledger lines of two
// owners (opening up to the day before the period, month footers, a new page per owner, a
// summary footer pushed to the next page), and the owners' account window driving them.
#include "cashbank/frmbefizk.h"
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "platform/report/previewcontrol.h"
#include "register/frmalbido.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportframe.h"
#include "reports/rptalbfszl.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/golden.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

namespace {

using mdtest::exec;

const QDateTime kPrinted(QDate(2024, 4, 2), QTime(9, 0));

// Condominium 1: Kiss Anna owns unit 10, Nagy Béla unit 11. Anna: 1 000 charged in 2023,
// 5 000 charged and 2 000 paid in January, 5 000 charged in February (only a debit); Béla:
// 3 000 charged in January, 3 000 paid in March; a partner line without unit.
void fixture()
{
    regrows::thaz(1, QStringLiteral("Próba ház"));
    regrows::unit(10, 1, QStringLiteral("1"));
    regrows::unit(11, 1, QStringLiteral("2"));
    regrows::person(100, QStringLiteral("Kiss Anna"));
    regrows::person(101, QString::fromUtf8("Nagy Béla"));
    regrows::link(1, 1, 10, 100, QStringLiteral("Kiss Anna"), 1, 1, QStringLiteral("Budapest"),
                  QString::fromUtf8("Fő utca 1. fsz. 1"));
    regrows::link(2, 1, 11, 101, QString::fromUtf8("Nagy Béla"), 1, 1, QStringLiteral("Budapest"),
                  QString::fromUtf8("Fő utca 1. fsz. 2"));
    regrows::jogcim(1, QStringLiteral("K1"), QString::fromUtf8("Közös költség"), 1);
    const char* rows[] = {
        "(1, 'L', '2023.12.05', 1, 1000, 0, 10, 100, 'E1')",
        "(2, 'L', '2024.01.05', 1, 5000, 0, 10, 100, 'E2')",
        "(3, 'B', '2024.01.20', 1, 0, 2000, 10, 100, 'B1')",
        "(4, 'L', '2024.02.05', 1, 5000, 0, 10, 100, 'E3')",
        "(5, 'L', '2024.01.05', 1, 3000, 0, 11, 101, 'E4')",
        "(6, 'B', '2024.03.10', 1, 0, 3000, 11, 101, 'B2')",
        "(7, 'B', '2024.02.10', 1, 0, 700, 0, 0, 'B3')",
    };
    for (const char* r : rows)
        exec(QStringLiteral("insert into KARTON (ID, NJ, BIZDATUM, JOGCIMID, TFT, KFT, ALBID, "
                            "LAKOID, BIZSZ, THAZID) values %1")
                 .arg(QString::fromUtf8(r).replace(QStringLiteral(")"), QStringLiteral(", 1)"))));
    exec(QStringLiteral("update KARTON set BIZEV = extract(year from BIZDATUM), "
                        "THO = extract(year from BIZDATUM) * 100 + extract(month from BIZDATUM)"));
}

AlbFszl::Request request(bool teteles)
{
    AlbFszl::Request r;
    r.thazId = 1;
    r.from = QDate(2024, 1, 1);
    r.to = QDate(2024, 3, 31);
    r.teteles = teteles;
    r.nev = QStringLiteral("Próba ház");
    r.varos = QStringLiteral("1111 Budapest");
    r.cim = QString::fromUtf8("Fő utca");
    return r;
}

struct Db {
    TestDb db;
    Db()
    {
        fixture();
        AktThazId = 1;
        AktEv = 2024;
        RepBalMargo = 10;
        RepJobbMargo = 10;
    }
    ~Db()
    {
        RepBalMargo = 0;
        RepJobbMargo = 0;
    }
};

// The fixture's rows for the owners' account window, on 2024.03.31.
Tdm& startWindowDb(Fixture& f)
{
    fixture();
    AktThazId = 1;
    AktEv = 2024;
    JogKellBe = false;
    WorkDate::setToday(QDate(2024, 3, 31));
    return f.start();
}

} // namespace

class TstOwnerStatements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
    }

    // Every owner itemised: the opening up to 2023.12.31, January with a debit and a
    // credit, February with a debit only (blank credit, net = debit), a page per owner.
    void itemisedEveryOwner()
    {
        Db d;
        auto rep = AlbFszl::build(request(true));
        rep->setPrintDate(kPrinted);
        QCOMPARE(AlbFszlNyitoDatum, QStringLiteral("2023.12.31"));
        const auto pages = rep->prepare();
        QCOMPARE(pages->pageCount(), 2);
        const QString dump = pages->dump();
        QVERIFY(dump.contains(QStringLiteral("Forgalom 2023.12.31-ig:")));
        QVERIFY(!dump.contains(QStringLiteral("B3"))); // the partner's line
        compareGolden(dump, QStringLiteral("reports"), QStringLiteral("albfszl_itemised"));
    }

    // The summary: opening and period per owner in whole forints; an owner's footer that
    // falls on the next page still carries the whole period.
    void summaryFooterOnNextPage()
    {
        Db d;
        auto rep = AlbFszl::build(request(false));
        rep->setPrintDate(kPrinted);
        // A page that holds the heading and one owner's header only.
        rep->page().setCustom(297, 54, false);
        rep->page().top = rep->page().bottom = 5;
        const auto pages = rep->prepare();
        const QString dump = pages->dump();
        const QString second = dump.section(QStringLiteral("--- page 2"), 1).section(
            QStringLiteral("--- page 3"), 0, 0);
        QVERIFY2(second.contains(QStringLiteral("\"Kiss Anna  Forgalma és egyenlege 2024.03.31 "
                                                "-ig összesen:\"")),
                 qPrintable(dump));
        QVERIFY(second.contains(QStringLiteral("\"11 000 Ft\"")));
        compareGolden(dump, QStringLiteral("reports"), QStringLiteral("albfszl_summary"));
    }

    // The opening sums of an owner: debit, credit and balance up to the cut-off only.
    void openingSums()
    {
        Db d;
        auto rep = AlbFszl::build(request(false));
        rep->prepare();
        // After the run the last owner's opening is loaded: Béla has none.
        QCOMPARE(rep->ownerT, 0.0);
        auto one = request(true);
        one.albId = 10;
        one.lakoId = 100;
        auto r1 = AlbFszl::build(one);
        const QString dump = r1->prepare()->dump();
        // Opening 1 000, January 5 000 / 2 000, February 5 000: totals 11 000 / 2 000 / 9 000.
        QVERIFY2(dump.contains(QStringLiteral("\"11 000,00 Ft\"")), qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("\"9 000,00 Ft\"")));
        QVERIFY(dump.contains(QStringLiteral("2024.02. hónap összesen:")));
    }

    // Printed from the window, for every owner and for one, itemised and summed: the third
    // heading line is the street with the house number, and the month and owner sums group
    // their thousands as the item lines do (Anna's January: 5 000 charged, 2 000 paid).
    void windowHeadingAndSums_data()
    {
        QTest::addColumn<bool>("everyOwner");
        QTest::addColumn<bool>("itemised");
        QTest::addColumn<QStringList>("sums");
        QTest::newRow("every owner itemised")
            << true << true
            << QStringList{"\"5 000,00 Ft\"", "\"2 000,00 Ft\"", "\"3 000,00 Ft\"",
                           "\"11 000,00 Ft\"", "\"9 000,00 Ft\""};
        QTest::newRow("one owner itemised")
            << false << true << QStringList{"\"5 000,00 Ft\"", "\"11 000,00 Ft\""};
        QTest::newRow("every owner summed")
            << true << false << QStringList{"\"11 000 Ft\"", "\"9 000 Ft\"", "\"3 000 Ft\""};
    }
    void windowHeadingAndSums()
    {
        QFETCH(bool, everyOwner);
        QFETCH(bool, itemised);
        QFETCH(QStringList, sums);
        Fixture f;
        startWindowDb(f).openStartDatasets();
        TFrmbefizk w;
        showActive(w);
        QVERIFY(w.Tbl->locate(QStringLiteral("ALBID"), 10)); // Kiss Anna
        QString dump;
        ReportFrame::setPreviewHook(
            [&dump](TQRStandardPreview& p) { dump = p.QRPreview->report()->dump(); });
        whenShown<TFrmAlbIdo>([itemised](TFrmAlbIdo& dlg) {
            dlg.Datefrom->setDate(QDate(2024, 1, 1));
            if (dlg.teteles->isChecked() != itemised) {
                dlg.teteles->setFocus();
                QTest::keyClick(dlg.teteles, Qt::Key_Space);
            }
            QTest::mouseClick(dlg.OKbtn, Qt::LeftButton);
        });
        QTest::mouseClick(everyOwner ? w.SpeedButton1 : w.print, Qt::LeftButton);
        ReportFrame::setPreviewHook({});
        WorkDate::setToday(QDate());
        QVERIFY2(dump.contains(QString::fromUtf8("L \"Próba ház\"\n")), qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("L \"1111 Budapest\"\n")));
        QVERIFY2(dump.contains(QString::fromUtf8("L \"Fő utca 1\"\n")), qPrintable(dump));
        for (const QString& sum : sums)
            QVERIFY2(dump.contains(sum), qPrintable(sum + QLatin1Char('\n') + dump));
        QVERIFY(!dump.contains(QStringLiteral("11000")));
    }

    // The window: "Folyószámla minden albetétre" and the owner's own statement go through
    // the period dialog; Cancel prints nothing.
    void windowStatements()
    {
        Fixture f;
        startWindowDb(f);
        TFrmbefizk w;
        QVERIFY(w.SpeedButton1->isEnabled());
        QVERIFY(w.print->isEnabled());
        ReportFrame::clearEvents();
        whenShown<TFrmAlbIdo>([](TFrmAlbIdo& dlg) { dlg.CancelbtnClick(); });
        w.SpeedButton1Click();
        QVERIFY(ReportFrame::events().isEmpty());

        QStringList seen;
        ReportFrame::setPreviewHook([&seen](TQRStandardPreview&) { seen << QStringLiteral("p"); });
        whenShown<TFrmAlbIdo>([](TFrmAlbIdo& dlg) {
            dlg.Datefrom->setDate(QDate(2024, 1, 1));
            dlg.teteles->setChecked(true);
            dlg.OKbtnClick();
        });
        w.SpeedButton1Click();
        QCOMPARE(ReportFrame::events(),
                 (QStringList{QStringLiteral("print dialog"), QStringLiteral("preview")}));
        ReportFrame::clearEvents();
        whenShown<TFrmAlbIdo>([](TFrmAlbIdo& dlg) {
            QVERIFY(dlg.RGMegjelenites->isHidden());
            dlg.OKbtnClick();
        });
        w.printClick();
        QCOMPARE(ReportFrame::events().value(0), QStringLiteral("print dialog"));
        ReportFrame::setPreviewHook({});
        WorkDate::setToday(QDate());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstOwnerStatements)
#include "tst_ownerstatements.moc"
