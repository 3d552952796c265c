// The cost-planning window offscreen: the working year's plan with the money rows, the
// summary and the balance row, the refresh of the actuals, the row editor (one row or all),
// the deletion after its question, and failures of the server shown before the reload.

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "documents/documentscommands.h"
#include "documents/frmktgterv.h"
#include "documents/frmktgtervalb.h"
#include "documents/frmktgtrv.h"
#include "reports/reportsource.h"
#include "tests/documents/ktgrows.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/clerkinput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using mdtest::count;
using mdtest::exec;

namespace
{

void setUp()
{
    ktgrows::setUp();
    ktgrows::accounts();
    ktgrows::day(1, 1, QDate(2022, 12, 30), 0, 80000);
    ktgrows::day(2, 6, QDate(2022, 11, 30), 0, 2500);
    AktThazId = 1;
    AktEv = 2023;
}

QStringList gridRows(const Dataset& ds)
{
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r)
        out << ds.displayText(r, QStringLiteral("KTGNEV")) + QLatin1Char('|') +
                   ds.displayText(r, QStringLiteral("TENY")) + QLatin1Char('|') +
                   ds.displayText(r, QStringLiteral("IATERV"));
    return out;
}

// A trigger that refuses every `what` (INSERT, UPDATE, DELETE) of plan rows.
void refuse(const QString& what)
{
    exec(QStringLiteral("create trigger KTGNT_TESZT for KTGNT before %1 as begin "
                        "exception HIBA 'A terv zárolva'; end")
             .arg(what));
}

// The server's refusal as an error box shows it.
bool refused(const QString& shown)
{
    return shown.startsWith(QStringLiteral("error: ")) &&
           shown.contains(QStringLiteral("A terv zárolva"));
}

} // namespace

class TstKtgtervWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
        registerDocumentsCommands();
    }
    void init() { Dialogs::clearShown(); }

    void menuOpensTheWindow()
    {
        QVERIFY(CommandTable::hasOpener(QStringLiteral("Kltsgektervezse1")));
    }

    void yearPlanAndRefresh()
    {
        Fixture f;
        setUp();
        f.start();
        TFrmKtgterv w;
        showActive(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Költségtervezés"));
        QCOMPARE(w.year(), 2023);
        QVERIFY(w.c[1]->isChecked() && w.c[2]->isChecked() && w.c[6]->isChecked());
        QVERIFY(!w.c[0]->isChecked() && !w.c[3]->isChecked());
        // Only the money rows before the refresh: 80,000 in the bank, 2,500 in the cash desk.
        QCOMPARE(gridRows(*w.ktgt),
                 (QStringList{QStringLiteral("Pénzkészlet bankban év elején|80 000|0"),
                              QStringLiteral("Pénztkészlet pénztárban év elején|2 500|0")}));
        QCOMPARE(w.ktgt->displayLabel(QStringLiteral("ETENY")), QStringLiteral("2022. tény"));
        QCOMPARE(w.ktgt->displayLabel(QStringLiteral("IATERV")), QStringLiteral("2024. terv"));
        QCOMPARE(w.akt->text(), QStringLiteral("2023.évi tény aktualizálása"));
        // The column boxes read as the columns they print.
        const auto boxes = [&w] {
            QStringList out;
            for (QCheckBox* b : w.c)
                out << b->text();
            return out;
        };
        QCOMPARE(boxes(), (QStringList{"2022. tény", "2023. terv", "2023. tény", "Tényarány",
                                       "Tervarány", "Tervszorzó", "2024. terv"}));
        QCOMPARE(boxes().at(0), w.ktgt->displayLabel(QStringLiteral("ETENY")));
        QVERIFY(w.KtgSum->isEmpty());
        QCOMPARE(w.balanceText(3), QStringLiteral("82 500 Ft"));

        w.aktClick();
        QVERIFY(Dialogs::shown().isEmpty());
        QCOMPARE(w.ktgt->rowCount(), 6);
        QCOMPARE(w.KtgSum->rowCount(), 2);
        // The opening money counts in main group 0's actual and in cell 3 only.
        QCOMPARE(w.KtgSum->displayText(0, QStringLiteral("TENY")), QStringLiteral("232 500 Ft"));
        QCOMPARE(w.KtgSum->displayText(1, QStringLiteral("TENY")), QStringLiteral("30 000 Ft"));
        QCOMPARE(w.balanceText(1), QStringLiteral("0 Ft"));
        QCOMPARE(w.balanceText(3), QStringLiteral("202 500 Ft"));
        QCOMPARE(w.balanceText(4), QString());
        QCOMPARE(w.balanceText(6), QStringLiteral("0 Ft"));
        // Ratios of 0 where the divisor is 0.
        QVERIFY(w.ktgt->locate(QStringLiteral("KTGNEV"), QStringLiteral("Víz")));
        QCOMPARE(w.ktgt->displayText(w.ktgt->currentRow(), QStringLiteral("TENYSZ")),
                 QStringLiteral("0,00 %"));
        QCOMPARE(w.ktgt->displayText(w.ktgt->currentRow(), QStringLiteral("TERVSZ")),
                 QStringLiteral("0,00 %"));
    }

    // The other cost-plan windows open on the working year as this one does, though it
    // has no plan rows yet (only 2022 and 2024 have): no "Válassza ki a tárgyévet", the year
    // among the others in order.
    void otherWindowsTakeTheWorkingYear()
    {
        Fixture f;
        setUp();
        f.start();
        ktgrows::planRow(900, 1, 1, 1, 10, 0, 1000, 0, 100, 0);
        ktgrows::planRow(901, 1, 1, 1, 10, 0, 2000, 0, 100, 0);
        exec(QStringLiteral("update KTGNT set EV = 2022 where ID = 900"));
        exec(QStringLiteral("update KTGNT set EV = 2024 where ID = 901"));
        TFrmKtgtervAlb even;
        TFrmKtgtervAlbTul share;
        TFrmKtgtervAlbm2 area;
        TFrmKtgtervAlblk residents;
        for (TFrmKtgtervAlbBase* w :
             std::initializer_list<TFrmKtgtervAlbBase*>{&even, &share, &area, &residents}) {
            showActive(*w);
            QCOMPARE(w->Targyev->currentText(), QStringLiteral("2023"));
            QCOMPARE(w->year(), 2023);
            QStringList years;
            for (int i = 0; i < w->Targyev->count(); ++i)
                years << w->Targyev->itemText(i);
            QCOMPARE(years, (QStringList{"2022", "2023", "2024"}));
            w->close();
        }
        QCOMPARE(Dialogs::shown(), QStringList());
    }

    void editOneAndAll()
    {
        Fixture f;
        setUp();
        f.start();
        TFrmKtgterv w;
        showActive(w);
        w.aktClick();
        QVERIFY(w.ktgt->locate(QStringLiteral("KTGNEV"), QStringLiteral("Közös költség")));
        const QVariant id = w.ktgt->value(QStringLiteral("ID"));
        // Leaving the multiplier proposes the next year's plan; OK stores this row only.
        whenShown<TFrmKtgTrv>([](TFrmKtgTrv& d) {
            QCOMPARE(d.ktgnev->text(), QStringLiteral("Közös költség"));
            QCOMPARE(d.trvd->value(), -3);
            d.tervszorzo->SetValue(110);
            d.tervszorzoExit();
            QCOMPARE(d.iaterv->Value(), 165000.0);
            d.OKbtnClick();
        });
        w.editClick();
        QCOMPARE(w.ktgt->value(QStringLiteral("ID")), id);
        QCOMPARE(w.ktgt->displayText(w.ktgt->currentRow(), QStringLiteral("IATERV")),
                 QStringLiteral("165 000"));
        QCOMPARE(count(QStringLiteral("select count(*) from KTGNT where IATERV <> 0")), 1);
        QCOMPARE(w.balanceText(6), QStringLiteral("165 000 Ft"));

        // With the tick every row of the year; the plan from the multiplier.
        QVERIFY(w.ktgt->locate(QStringLiteral("KTGNEV"), QStringLiteral("Víz")));
        whenShown<TFrmKtgTrv>([](TFrmKtgTrv& d) {
            d.tervszorzo->SetValue(120);
            d.iaterv->SetValue(36000);
            d.iatervExit(); // 36,000 of 30,000: 120 %
            QCOMPARE(d.tervszorzo->Value(), 120.0);
            d.all->setChecked(true);
            d.OKbtnClick();
        });
        w.editClick();
        QCOMPARE(rows(QStringLiteral("select KTGN, TERVSZORZO, IATERV from KTGNT order by KTGN")),
                 (QStringList{QStringLiteral("10|120|180000"), QStringLiteral("11|120|0"),
                              QStringLiteral("20|120|36000"), QStringLiteral("21|120|0")}));
        QCOMPARE(w.balanceText(6), QStringLiteral("144 000 Ft"));

        // A refusal of the server keeps the editor open with its input.
        refuse(QStringLiteral("UPDATE"));
        bool stayed = false;
        whenShown<TFrmKtgTrv>([&stayed](TFrmKtgTrv& d) {
            d.terv->SetValue(5);
            d.OKbtnClick();
            stayed = d.isVisible() && d.terv->Value() == 5.0;
            d.Cancelbtn->click();
        });
        w.editClick();
        QVERIFY(stayed);
        QVERIFY2(refused(Dialogs::lastShown()), qPrintable(Dialogs::shown().join(QLatin1Char('\n'))));
    }

    // The row editor as the clerk fills it: "Terv szorzó" typed, then a click on the next
    // year's plan, which the multiplier's check fills while the clerk is there (120 % of
    // 150 000): what she types replaces the proposal. A plan its column cannot hold is
    // refused in Hungarian before the engine is asked, typed or worked out.
    void rowEditorAsTheClerkTypes_data()
    {
        QTest::addColumn<QString>("szorzo");
        QTest::addColumn<QString>("plan"); // typed over the proposal, then Tab
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // empty: the row as it was
        const QString tooBig = QStringLiteral(
            "túl nagy szám, legfeljebb 2 147 483 647 adható meg.");
        // The plan typed works the multiplier out again: 130 000 of 150 000.
        QTest::newRow("the plan typed") << "120"
                                        << "130000"
                                        << ""
                                        << "86.67|130000";
        QTest::newRow("a plan typed too big")
            << "120"
            << "3000000000"
            << "error: A(z) 3000000000 érték nem adható meg: " + tooBig << "120|180000";
        QTest::newRow("a plan worked out too big")
            << "2000000"
            << ""
            << "error: A(z) 3 000 000 000 érték nem adható meg: " + tooBig << "";
    }
    void rowEditorAsTheClerkTypes()
    {
        QFETCH(QString, szorzo);
        QFETCH(QString, plan);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        Fixture f;
        setUp();
        f.start();
        TFrmKtgterv w;
        showActive(w);
        w.aktClick();
        QVERIFY(w.ktgt->locate(QStringLiteral("KTGNEV"), QStringLiteral("Közös költség")));
        const int id = w.ktgt->value(QStringLiteral("ID")).toInt();
        const QString row = QStringLiteral("select TERVSZORZO, IATERV from KTGNT where ID = %1").arg(id);
        const QStringList before = rows(row);
        TFrmKtgTrv d;
        QVERIFY(d.load(id));
        showActive(d);
        clerk::click(d.tervszorzo);
        clerk::typeKeys(szorzo);
        clerk::click(d.iaterv);
        QTest::qWait(1);
        if (!plan.isEmpty()) {
            QCOMPARE(d.iaterv->Value(), 180000.0);
            clerk::click(d.iaterv);
            clerk::typeKeys(plan);
            QTest::keyClick(d.iaterv, Qt::Key_Tab);
        }
        clerk::click(d.OKbtn);
        // Said as the field is left and again by "Elfogad".
        QStringList shown = Dialogs::shown();
        shown.removeDuplicates();
        QCOMPARE(shown.join(QLatin1Char('\n')), message);
        QCOMPARE(rows(row), stored.isEmpty() ? before : QStringList{stored});
        QCOMPARE(d.result(), stored.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
    }

    void deleteAfterQuestion()
    {
        Fixture f;
        setUp();
        f.start();
        TFrmKtgterv w;
        showActive(w);
        w.aktClick();
        QVERIFY(w.ktgt->locate(QStringLiteral("KTGNEV"), QStringLiteral("Kamat")));
        Dialogs::pushAnswer(false);
        w.delClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("question: Biztosan törölni akarja a költségnem sort?"));
        QCOMPARE(count(QStringLiteral("select count(*) from KTGNT")), 4);
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(count(QStringLiteral("select count(*) from KTGNT where KTGN = 11")), 0);
        QCOMPARE(w.ktgt->rowCount(), 5);

        // Failures of the server are shown, then the window shows the data as it stands.
        refuse(QStringLiteral("DELETE"));
        QVERIFY(w.ktgt->locate(QStringLiteral("KTGNEV"), QStringLiteral("Víz")));
        Dialogs::clearShown();
        Dialogs::pushAnswer(true);
        w.delClick();
        QVERIFY2(refused(Dialogs::lastShown()), qPrintable(Dialogs::shown().join(QLatin1Char('\n'))));
        QCOMPARE(w.ktgt->rowCount(), 5);
    }

    void refreshFailureShown()
    {
        Fixture f;
        setUp();
        f.start();
        refuse(QStringLiteral("INSERT"));
        TFrmKtgterv w;
        showActive(w);
        w.aktClick();
        QCOMPARE(Dialogs::shown().size(), 1);
        QVERIFY2(refused(Dialogs::lastShown()), qPrintable(Dialogs::shown().join(QLatin1Char('\n'))));
        QCOMPARE(w.ktgt->rowCount(), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from KTGNT")), 0);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstKtgtervWindow)
#include "tst_ktgtervwindow.moc"
