// Business years and number ranges: the standard set of a year, deleting a year, the range
// editor and the ranges window.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmmain.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/bizsz.h"
#include "documents/documentscommands.h"
#include "documents/frmbizsz.h"
#include "documents/frmbizszkrb.h"
#include "reports/reportsource.h"
#include "tests/masterdata/testsql.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using TestSql::count;
using TestSql::exec;

namespace
{

// The server's refusal text when year 2024 has documents. It is compared both on the DbError from
// Bizsz::deleteYear and in the window's error dialog.
const QString kRefusal2024 = QStringLiteral("2024 év nem törölhető, forgalmi adatokat tartalmaz!");

// Condominiums 1 and 2 managed, 3 ended; the years given, nothing else.
void setUpHouses(const QList<int>& years)
{
    // YEARS is emptied so only the given years exist. An empty list leaves it empty, as
    // failedNextYearIsShown needs.
    exec(QStringLiteral("delete from YEARS"));
    for (int id : {1, 2, 3})
        exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, KEZELES_VEGE) values (?, ?, ?, ?)"),
             {id, QStringLiteral("H%1").arg(id), QStringLiteral("Ház %1").arg(id),
              id == 3 ? QDate(2020, 12, 31) : QDate(1899, 12, 30)});
    for (int y : years)
        exec(QStringLiteral("insert into YEARS (EV) values (?)"), {y});
}

// "TIPUS/PRECODE first-last-current" of a condominium's ranges in a year.
QStringList ranges(int thaz, int ev)
{
    QStringList out;
    // One line per range, "TIPUS/PRECODE FIRSTID-LASTID-CURRENTID", sorted by TIPUS then PRECODE,
    // so P/PB comes before P/PK. A condominium without ranges gives an empty list.
    const RowSet rs = Session::conn().select(
        QStringLiteral("select TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID from BIZS "
                       "where THAZID = ? and EV = ? order by TIPUS, PRECODE"),
        {thaz, ev});
    for (const QVariantList& r : rs.rows)
        out << QStringLiteral("%1/%2 %3-%4-%5")
                   .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(),
                        r[4].toString());
    return out;
}

QStringList years()
{
    QStringList out;
    // Years ascending, as text, so comparisons use lists like {"2023", "2025"}.
    for (const QVariantList& r :
         Session::conn().select(QStringLiteral("select EV from YEARS order by EV")).rows)
        out << r[0].toString();
    return out;
}

// The grid's rows as its columns show them.
QStringList gridRows(const Dataset& ds)
{
    QStringList out;
    // For each row, PRECODE and DESC joined by one space, e.g. "K Kimenő számlák".
    for (int r = 0; r < ds.rowCount(); ++r)
        out << ds.value(r, QStringLiteral("PRECODE")).toString() + QLatin1Char(' ') +
                   ds.value(r, QStringLiteral("DESC")).toString();
    return out;
}

// The seven standard ranges of one condominium for one year, in the order ranges() sorts them.
// Index 5 is the S range. Seven ranges times three condominiums give the 21 BIZS rows the tests
// count per year.
const QStringList kStandard = {"B/B 0-1000-0",           "K/K 200000-299999-200000",
                               "N/N 0-1000-0",           "P/PB 10000-19999-10000",
                               "P/PK 20000-29999-20000", "S/S 100000-199999-100000",
                               "V/V 30000-39999-30000"};

// The data module over the condominiums and years, with the working year and condominium.
Tdm& startWindow(Fixture& f, const QList<int>& yearList, int ev, int thaz)
{
    // The start datasets are opened only after the condominiums and years are inserted. The
    // working year and condominium are set last.
    Tdm& tdm = f.start();
    setUpHouses(yearList);
    tdm.openStartDatasets();
    AktEv = ev;
    AktThazId = thaz;
    return tdm;
}

void typeInto(TNumEdit* e, const QString& text)
{
    // Focusing first and settling lets the exit check of the previously focused field run before
    // the typing.
    e->setFocus(Qt::TabFocusReason);
    settle(); // the check of the field left
    // Select-all plus Backspace clears the old number, so the typed text replaces it instead of
    // being appended.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

} // namespace

class TstBizsz : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Report formats and document commands are set up once for all test functions. The menu
        // tests look up the registered openers.
        initTestEnvironment();
        installReportFormats();
        registerDocumentsCommands();
    }
    void init()
    {
        // Every test function starts with no recorded dialogs and today fixed at 2025-06-01.
        // cleanup puts a null date back.
        Dialogs::clearShown();
        WorkDate::setToday(QDate(2025, 6, 1));
    }
    void cleanup() { WorkDate::setToday(QDate()); }

    void standardSetReachesEveryCondominiumOnce()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpHouses({2024});
        // THAZ 0 is present but must get no ranges.
        exec(QStringLiteral("insert into THAZ (ID, KOD, NEV) values (0, 'X0', 'Nincs')"));
        // Condominium 2 already has an S range with its own limits and current number 100042.
        exec(QStringLiteral("insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                            "CURRENTID) values (2, 2024, 'S', 'S', 100000, 150000, 100042)"));
        // Calling it twice must still leave exactly the seven standard ranges, so existing ranges
        // are not duplicated. Condominium 2 keeps its own S range: kept[5] replaces the S entry of
        // the standard list.
        tdm.NewBzStandard(2024);
        tdm.NewBzStandard(2024);
        QCOMPARE(ranges(1, 2024), kStandard);
        QCOMPARE(ranges(3, 2024), kStandard); // management ended: still gets them
        QStringList kept = kStandard;
        kept[5] = QStringLiteral("S/S 100000-150000-100042");
        QCOMPARE(ranges(2, 2024), kept);
        QCOMPARE(ranges(0, 2024), QStringList());
        QVERIFY(Dialogs::shown().isEmpty());
    }

    void yearWithADocumentIsKept_data()
    {
        // Each row inserts one document and says whether deleting 2024 must be refused. Only the
        // ledger line dated 2023 is not refused.
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("refused");
        QTest::newRow("ledger line")
            << "insert into KARTON (ID, BIZDATUM) values (1, '2024.12.31')" << true;
        QTest::newRow("incoming invoice")
            << "insert into BESZLAF (EV, THAZID, BIZSZAM) values (2024, 1, 100001)" << true;
        QTest::newRow("outgoing invoice")
            << "insert into KISZLAF (EV, THAZID, BIZSZAM, BIZDATUM) values (2024, 1, 200001, "
               "null)"
            << true;
        QTest::newRow("voucher") << "insert into VEGYESF (THAZID, ID, EV) values (2, 30001, 2024)"
                                 << true;
        QTest::newRow("bank statement")
            << "insert into BNKSUM (ID, THAZID, EV) values (1, 1, 2024)" << true;
        QTest::newRow("posting")
            << "insert into FKVBIZ (ID, DATUM, THAZID) values (1, '2024.01.01', 1)" << true;
        QTest::newRow("documents of other years only")
            << "insert into KARTON (ID, BIZDATUM) values (1, '2023.12.31')" << false;
    }
    void yearWithADocumentIsKept()
    {
        QFETCH(QString, document);
        QFETCH(bool, refused);
        Fixture f;
        Tdm& tdm = f.start();
        setUpHouses({2023, 2024, 2025});
        // Ranges exist for 2023 and 2024 only; 2025 is a year without ranges.
        for (int y : {2023, 2024})
            tdm.NewBzStandard(y);
        // Each kind alone: the triggers would write ledger lines of their own.
        switchOffTriggers({QStringLiteral("KARTON"), QStringLiteral("BESZLAF"),
                           QStringLiteral("KISZLAF"), QStringLiteral("VEGYESF"),
                           QStringLiteral("BNKSUM"), QStringLiteral("FKVBIZ")});
        exec(document);
        // A refusal must arrive as DbError with the text above and exception name HIBA. The years
        // and all 21 ranges of 2024 stay. Otherwise deleteYear returns the year, its ranges go,
        // and 2023 keeps its standard set.
        if (refused) {
            try {
                Bizsz::deleteYear(2024);
                QFAIL("the year went");
            } catch (const DbError& e) {
                QCOMPARE(e.userText(), kRefusal2024);
                QCOMPARE(e.exceptionName(), QStringLiteral("HIBA"));
            }
            QCOMPARE(years(), (QStringList{"2023", "2024", "2025"}));
            QCOMPARE(count(QStringLiteral("select count(*) from BIZS where EV = 2024")), 21);
        } else {
            QCOMPARE(Bizsz::deleteYear(2024), 2024);
            QCOMPARE(years(), (QStringList{"2023", "2025"}));
            QCOMPARE(count(QStringLiteral("select count(*) from BIZS where EV = 2024")), 0);
            QCOMPARE(ranges(3, 2023), kStandard);
        }
        // In both branches no transaction is left open on the connection.
        QVERIFY(!Session::conn().inTransaction());
    }

    void editor_data()
    {
        QTest::addColumn<int>("ev");
        QTest::addColumn<QString>("precode");
        QTest::addColumn<int>("current");   // of the range before editing; -1: fresh
        QTest::addColumn<QString>("first"); // typed; empty: not typed
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("firstOn");
        QTest::addColumn<bool>("lastOn");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // first-last-current after "Elfogad"
        // The refusal shown for seven-digit numbers on S and K ranges. The V row shows 1000000 is
        // accepted there.
        const QString six = QStringLiteral("Csak hatjegyű számot adhat meg!");
        QTest::newRow("past year: shown only") << 2024 << "S" << -1 << ""
                                               << "" << false << false << ""
                                               << "100000-199999-100000";
        // Worked case: first typed as 150000 and last as 180000. The current number is set to the
        // first, so the stored row is 150000-180000-150000.
        QTest::newRow("fresh range: the current number follows the first")
            << 2025 << "S" << -1 << "150000"
            << "180000" << true << true << ""
            << "150000-180000-150000";
        QTest::newRow("next year is open too") << 2026 << "V" << -1 << ""
                                               << "45000" << true << true << ""
                                               << "30000-45000-30000";
        // The current number 200010 differs from the first, 200000, so the first field is off and
        // only the end can move.
        QTest::newRow("numbers in use: only the end moves") << 2025 << "K" << 200010 << ""
                                                            << "250000" << false << true << ""
                                                            << "200000-250000-200010";
        // End 200005 is below the current 200010: refused with the error, the editor stays open,
        // and the row keeps 200000-299999-200010.
        QTest::newRow("end below the current number")
            << 2025 << "K" << 200010 << ""
            << "200005" << false << true
            << "A számozás vége nem lehet Kisebb az aktuális sorszámnál!"
            << "200000-299999-200010";
        QTest::newRow("seven-digit end of incoming invoices")
            << 2025 << "S" << -1 << ""
            << "1000000" << true << true << six << "100000-199999-100000";
        QTest::newRow("seven-digit start of outgoing invoices")
            << 2025 << "K" << -1 << "1000000"
            << "" << true << true << six << "200000-299999-200000";
        QTest::newRow("vouchers take seven digits") << 2025 << "V" << -1 << ""
                                                    << "1000000" << true << true << ""
                                                    << "30000-1000000-30000";
        // End 9999 is below the first, 10000, so the range is refused.
        QTest::newRow("end before start") << 2025 << "PB" << -1 << ""
                                          << "9999" << true << true << "Rossz tartomány megadás!"
                                          << "10000-19999-10000";
    }
    void editor()
    {
        QFETCH(int, ev);
        QFETCH(QString, precode);
        QFETCH(int, current);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(bool, firstOn);
        QFETCH(bool, lastOn);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        Fixture f;
        Tdm& tdm = f.start();
        setUpHouses({2024, 2025, 2026});
        tdm.openStartDatasets();
        // Only the tested year gets ranges. CURRENTID is then set on every range with that
        // PRECODE, across all three condominiums.
        tdm.NewBzStandard(ev);
        if (current >= 0)
            exec(QStringLiteral("update BIZS set CURRENTID = ? where PRECODE = ?"),
                 {current, precode});
        // Limits the ranges dataset to condominium 1 and the year, then puts it on the tested
        // range, which Fill reads.
        Bizsz::showRanges(tdm.Bizs, 1, ev);
        QVERIFY(tdm.Bizs->locate(QStringLiteral("PRECODE"), precode));

        TFrmBizsz w;
        w.Fill();
        showActive(w);
        QCOMPARE(w.Thid->currentText(), tdm.Tbl->value(0, QStringLiteral("LISTAS")).toString());
        QCOMPARE(w.Ev->currentText(), QString::number(ev));
        QCOMPARE(w.Bizlbl->text(), Tdm::BizsDesc(precode));
        QCOMPARE(w.firstid->isEnabled(), firstOn);
        QCOMPARE(w.lastid->isEnabled(), lastOn);
        QVERIFY(!w.currentid->isEnabled());
        if (!first.isEmpty())
            typeInto(w.firstid, first);
        if (!last.isEmpty())
            typeInto(w.lastid, last);
        // Settling after the click lets any error dialog be recorded before the shown list is
        // read.
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        const QString shown = Dialogs::shown().join(QLatin1Char('|'));
        QCOMPARE(shown, message.isEmpty() ? QString() : QStringLiteral("error: ") + message);
        QCOMPARE(w.isVisible(), !message.isEmpty()); // a refusal keeps the editor open
        // Reads back condominium 1's stored range to compare with the expected first-last-current.
        const RowSet rs = Session::conn().select(
            QStringLiteral("select FIRSTID, LASTID, CURRENTID from BIZS where THAZID = 1 and "
                           "EV = ? and PRECODE = ?"),
            {ev, precode});
        QCOMPARE(
            QStringLiteral("%1-%2-%3")
                .arg(rs.rows[0][0].toString(), rs.rows[0][1].toString(), rs.rows[0][2].toString()),
            stored);
    }

    void windowEnsuresTheYearAndShowsItsRanges()
    {
        Fixture f;
        // Condominium 2 in working year 2025. The dataset's query is kept to check that closing
        // the window restores it.
        Tdm& tdm = startWindow(f, {2025}, 2025, 2);
        const QString defaultSql = tdm.Bizs->sql();
        QVERIFY(CommandTable::hasOpener(QStringLiteral("Bizonylatszmok1")));
        {
            TFrmBizszKrb w;
            showActive(w);
            // Opening the window creates the seven ranges for every condominium in 2025, though
            // none existed before.
            for (int thaz : {1, 2, 3})
                QCOMPARE(ranges(thaz, 2025).size(), 7);
            QCOMPARE(w.Ev->currentText(), QStringLiteral("2025"));
            QCOMPARE(w.Thid->keyValue().toInt(), 2);
            // The grid shows five of condominium 2's seven ranges, without B and N, in four
            // columns. The buttons name the next year, 2026, and the shown year, 2025.
            QCOMPARE(gridRows(*tdm.Bizs),
                     (QStringList{"K Kimenő számlák", "PB Bevételi pénztárbiz.",
                                  "PK Kiadási pénztárbiz.", "S Beérkezett számlák",
                                  "V Vegyes bizonylatok"}));
            QCOMPARE(tdm.Bizs->value(0, QStringLiteral("THAZID")).toInt(), 2);
            QCOMPARE(w.Grid->model()->headerData(0, Qt::Horizontal).toString(),
                     QStringLiteral("Bizonylat típusa"));
            QCOMPARE(w.Grid->model()->headerData(3, Qt::Horizontal).toString(),
                     QStringLiteral("Aktuális érték"));
            QCOMPARE(w.Grid->model()->columnCount(), 4);
            QCOMPARE(w.OKbtn->text(), QStringLiteral("2026. év, és a bizonylatszámok létrehozása"));
            QCOMPARE(w.Ydel->text(), QStringLiteral("2025. év, és a bizonylatszámok törlése"));

            // "Javít" on the cash payments: the grid comes back to the same row.
            QVERIFY(tdm.Bizs->locate(QStringLiteral("PRECODE"), QStringLiteral("PK")));
            // The handler runs when the range editor is shown from the edit click. It sets the end
            // to 25000 and accepts, after which the grid is back on PK with the new end.
            whenShown<TFrmBizsz>([](TFrmBizsz& e) {
                typeInto(e.lastid, QStringLiteral("25000"));
                QTest::mouseClick(e.OKbtn, Qt::LeftButton);
            });
            QTest::mouseClick(w.edit, Qt::LeftButton);
            QCOMPARE(tdm.Bizs->value(QStringLiteral("PRECODE")).toString(), QStringLiteral("PK"));
            QCOMPARE(tdm.Bizs->value(QStringLiteral("LASTID")).toInt(), 25000);
            QVERIFY(Dialogs::shown().isEmpty());
            w.CancelbtnClick();
        }
        // Closed: every range again, with all its fields.
        QCOMPARE(tdm.Bizs->sql(), defaultSql);
        // 21 rows is 7 ranges times 3 condominiums, across all of them again.
        QCOMPARE(tdm.Bizs->rowCount(), 21);
        QVERIFY(tdm.Bizs->isVisible(QStringLiteral("THAZID")));
    }

    void nextYearFromTheMenuReachesTheYearMenu()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpHouses({2024, 2025});
        tdm.openStartDatasets();
        // FormActivate of the main window makes 2025, the later of the two years, the working
        // year.
        auto frm = std::make_unique<TFrmMain>();
        frm->FormActivate();
        QCOMPARE(AktEv, 2025);
        QStringList grid;
        // The handler runs when the ranges window opens from the menu. It records the grid, queues
        // yes, creates the next year with OK and closes the window.
        whenShown<TFrmBizszKrb>([&grid, &tdm](TFrmBizszKrb& w) {
            grid = gridRows(*tdm.Bizs);
            Dialogs::pushAnswer(true);
            QTest::mouseClick(w.OKbtn, Qt::LeftButton);
            QTest::mouseClick(w.Cancelbtn, Qt::LeftButton);
        });
        QAction* item = frm->findChild<QAction*>(QStringLiteral("Bizonylatszmok1"));
        QVERIFY(item && item->isEnabled());
        item->trigger();
        QCOMPARE(grid.size(), 5);
        // Creating 2026 adds its menu item, yet the working year stays 2025. Condominium 2 gets
        // the standard 2026 ranges.
        QVERIFY(frm->findChild<QAction*>(QStringLiteral("N20261")));
        QCOMPARE(AktEv, 2025);
        QCOMPARE(ranges(2, 2026), kStandard);
        frm.reset();
    }

    void emptyChoiceIsRefused()
    {
        Fixture f;
        startWindow(f, {2025}, 2025, 1);
        TFrmBizszKrb w;
        showActive(w);
        Dialogs::clearShown();
        w.Thid->setFocus();
        // Delete empties the condominium combo; moving focus to Ev runs its exit check. The error
        // is shown and focus goes back to Thid.
        QTest::keyClick(w.Thid, Qt::Key_Delete);
        w.Ev->setFocus(); // leaving the emptied combo
        settle();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("error: Válasszon a felkínált értékek közül!")});
        QCOMPARE(QApplication::focusWidget(), w.Thid);
        w.CancelbtnClick();
    }

    void nextYearFollowsTheGreatest()
    {
        Fixture f;
        Tdm& tdm = startWindow(f, {2010, 2011}, 2011, 1);
        TFrmBizszKrb w;
        showActive(w);
        // The next year is the greatest year plus one: 2011 gives 2012, regardless of today being
        // 2025.
        QCOMPARE(w.OKbtn->text(), QStringLiteral("2012. év, és a bizonylatszámok létrehozása"));

        Dialogs::clearShown();
        // With no answer queued the question counts as No, so YEARS is unchanged.
        QTest::mouseClick(w.OKbtn, Qt::LeftButton); // answered No
        QCOMPARE(years(), (QStringList{"2010", "2011"}));

        Dialogs::pushAnswer(true);
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("question: Biztosan létre akarja hozni a(z) 2012. évi "
                                "bizonylatszám tartományokat ?"));
        // Yes adds 2012 with standard ranges for all three condominiums and switches the window,
        // the Years dataset and the ranges to 2012. The captions move to 2013 and 2012.
        QCOMPARE(years(), (QStringList{"2010", "2011", "2012"}));
        for (int thaz : {1, 2, 3})
            QCOMPARE(ranges(thaz, 2012), kStandard);
        QCOMPARE(w.Ev->currentText(), QStringLiteral("2012"));
        QCOMPARE(tdm.Years->value(QStringLiteral("EV")).toInt(), 2012);
        QCOMPARE(tdm.Bizs->value(0, QStringLiteral("EV")).toInt(), 2012);
        QCOMPARE(w.OKbtn->text(), QStringLiteral("2013. év, és a bizonylatszámok létrehozása"));
        QCOMPARE(w.Ydel->text(), QStringLiteral("2012. év, és a bizonylatszámok törlése"));
        w.CancelbtnClick();
    }

    void failedNextYearIsShown()
    {
        Fixture f;
        startWindow(f, {}, 2025, 1);
        TFrmBizszKrb w;
        showActive(w);
        // With no year at all, the create button names no year.
        QCOMPARE(w.OKbtn->text(), QStringLiteral("Új év, és a bizonylatszámok létrehozása"));
        Dialogs::clearShown();
        Dialogs::pushAnswer(true);
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        // No year to follow: the server's refusal is shown.
        QCOMPARE(Dialogs::shown().size(), 2);
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: Az adatbázis hibát jelzett:\nvalidation error for column "
                                "\"YEARS\".\"EV\", value \"*** null ***\""));
        QCOMPARE(years(), QStringList());
        QVERIFY(!Session::conn().inTransaction());
        w.CancelbtnClick();
    }

    void deletingAYearAsksFirst()
    {
        Fixture f;
        Tdm& tdm = startWindow(f, {2024, 2025}, 2025, 1);
        // Without BNKSUM triggers, the statement inserted later is the only document of 2024.
        switchOffTriggers({QStringLiteral("BNKSUM")});
        TFrmBizszKrb w;
        showActive(w);
        // Choosing 2024 and running ThidExit applies the choice, which the delete button caption
        // then names.
        w.Ev->setKeyValue(2024);
        QVERIFY(w.ThidExit());
        QCOMPARE(w.Ydel->text(), QStringLiteral("2024. év, és a bizonylatszámok törlése"));

        Dialogs::clearShown();
        // No deletes nothing: only the question text is shown, and the 21 ranges of 2024 remain.
        QTest::mouseClick(w.Ydel, Qt::LeftButton); // answered No
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("question: ") + Bizsz::deleteQuestion(2024)});
        QVERIFY(Bizsz::deleteQuestion(2024).contains(QStringLiteral("minden társasház")));
        QCOMPARE(years(), (QStringList{"2024", "2025"}));
        QCOMPARE(count(QStringLiteral("select count(*) from BIZS where EV = 2024")), 21);

        // With a document the server refuses; the window returns to the working year.
        exec(QStringLiteral("insert into BNKSUM (ID, THAZID, EV) values (1, 2, 2024)"));
        Dialogs::pushAnswer(true);
        QTest::mouseClick(w.Ydel, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: ") + kRefusal2024);
        QCOMPARE(years(), (QStringList{"2024", "2025"}));
        QCOMPARE(w.Ev->currentText(), QStringLiteral("2025"));

        // With the document gone, 2024 is chosen again. Yes shows only the question, the year and
        // its ranges are deleted, and the window and ranges go back to working year 2025 with 2026
        // as the next year.
        exec(QStringLiteral("delete from BNKSUM"));
        w.Ev->setKeyValue(2024);
        QVERIFY(w.ThidExit());
        Dialogs::clearShown();
        Dialogs::pushAnswer(true);
        QTest::mouseClick(w.Ydel, Qt::LeftButton);
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(years(), QStringList{"2025"});
        QCOMPARE(count(QStringLiteral("select count(*) from BIZS where EV = 2024")), 0);
        QCOMPARE(w.Ev->currentText(), QStringLiteral("2025"));
        QCOMPARE(tdm.Bizs->value(0, QStringLiteral("EV")).toInt(), 2025);
        QCOMPARE(w.OKbtn->text(), QStringLiteral("2026. év, és a bizonylatszámok létrehozása"));
        w.CancelbtnClick();
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBizsz)
#include "tst_bizsz.moc"
