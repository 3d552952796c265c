// Service fees with their chain of periods, and the meter types.
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "masterdata/frmdijervenyes.h"
#include "masterdata/frmdijtipus.h"
#include "masterdata/frmoratip.h"
#include "tests/masterdata/mdtestutil.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace mdtest;

namespace {

// Fee types of the seed rows: 1 Hidegvíz, 3 Melegvíz, 5 Gáz.
void insertFee(int id, int kod, double ar, const char* tol, const char* ig = nullptr)
{
    // The unit is always m3. Both dates are parsed as yyyy.MM.dd. A null ig binds a null QVariant,
    // so IG stays empty and the period is stored as open-ended, which ends() then shows as a
    // trailing dash.
    exec(QStringLiteral("insert into DIJAK (ID, KOD, MEEGYSEG, AR, TOL, IG) "
                        "values (?, ?, 'm3', ?, ?, ?)"),
         {id, kod, ar, QDate::fromString(QString::fromLatin1(tol), QStringLiteral("yyyy.MM.dd")),
          ig ? QVariant(QDate::fromString(QString::fromLatin1(ig), QStringLiteral("yyyy.MM.dd")))
             : QVariant()});
}

// Parses a yyyy.MM.dd text the same way insertFee does. A text in any other layout gives an
// invalid QDate rather than an error.
QDate d(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy.MM.dd"));
}

// Reads one fee type's chain of periods from DIJAK as MM.dd-MM.dd items, joined by single blanks.
// The year is dropped, so two chains compare only by month and day. An open period has a null IG,
// which becomes an invalid date that prints as an empty string: the rows 2024.01.01–06.30 and
// 2024.07.01–open give "01.01-06.30 07.01-".
QString ends(int kod)
{
    // Ordering by TOL makes the chain read in start order whatever the order of the inserts or of
    // the window's writes.
    const RowSet rs = Session::conn().select(
        QStringLiteral("select TOL, IG from DIJAK where KOD = ? order by TOL"), {kod});
    QStringList out;
    for (int r = 0; r < rs.size(); ++r)
        out << rs.value(r, QStringLiteral("TOL")).toDate().toString(QStringLiteral("MM.dd"))
                   + QLatin1Char('-')
                   + rs.value(r, QStringLiteral("IG")).toDate().toString(QStringLiteral("MM.dd"));
    return out.join(QLatin1Char(' '));
}

// The service-fee fixture: units of measure, condominium 1 as the working context, the
// reading triggers (not this window's business) switched off.
struct FeeFixture : Fixture
{
    // Both units are seeded so the unit lookups of the panel have m3 to resolve. The two reading
    // triggers are made inactive before the tests insert readings by hand.
    FeeFixture()
    {
        exec(QStringLiteral("insert into MEEGYS (ID, ME) values (1, 'm3')"));
        exec(QStringLiteral("insert into MEEGYS (ID, ME) values (2, 'GJ')"));
        exec(QStringLiteral("alter trigger ALB_ORAK_ALLAS_BI inactive"));
        exec(QStringLiteral("alter trigger ALB_ORAK_ALLAS_BU inactive"));
        // The rows below are inserted with keys of their own.
        exec(QStringLiteral("alter sequence DIJAK_ID_GEN restart with 100"));
        // Sets the working condominium to 1; the reading cases with THAZID 2 depend on this value.
        AktThazId = 1;
    }
    // Resets the global context to 0 so it does not carry over into the next test.
    ~FeeFixture() { AktThazId = 0; }
};

// Enters a service fee through the window's panel and accepts it.
void enterFee(TFrmDijErvenyes& w, int kod, double ar, const QDate& tol)
{
    // newClick comes first so the panel is in its new-row mode before its fields are filled. A kod
    // of 0 is passed as a null QVariant so the "no fee type" check can be reached. An empty date
    // text reaches Tol as an invalid QDate.
    w.newClick();
    w.kod->setKeyValue(kod ? QVariant(kod) : QVariant());
    w.Meegyseg->setKeyValue(QStringLiteral("m3"));
    w.Ar->SetValue(ar);
    w.Tol->setValue(tol);
    w.OKbtnClick();
}

} // namespace

// Each test slot builds its own FeeFixture, seeds rows, then calls start() before it builds a
// window, so the window opens on the seeded data.
class TstDijak : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Clears the recorded dialogs before every test, so Dialogs::shown() only holds what that test
    // caused.
    void init() { Dialogs::clearShown(); }

    // The existing chain is Melegvíz 01.01–06.30 and 07.01–open. A start after the latest closes
    // 07.01 on 08.31, the day before 09.01.
    void aNewPeriodClosesTheOneBefore_data()
    {
        QTest::addColumn<QString>("newStart");
        QTest::addColumn<QString>("chain");
        // Existing: Melegvíz 01.01-06.30 and 07.01-open; Gáz 01.01-open.
        QTest::newRow("after the latest")
            << "2024.09.01" << "01.01-06.30 07.01-08.31 09.01-";
        // Example: starting on 2024.03.01 closes 01.01 on 02.29, the day before in a leap year.
        // The new period itself stays open even though 07.01 follows it, and 07.01 stays open too.
        QTest::newRow("before the latest: only the one before it closes")
            << "2024.03.01" << "01.01-02.29 03.01- 07.01-";
        // Nothing starts before 2023.12.01, so no period is closed and the new one is left open.
        // The missing year puts 12.01 first only because ends() sorts by the full date.
        QTest::newRow("before every period") << "2023.12.01" << "12.01- 01.01-06.30 07.01-";
    }
    void aNewPeriodClosesTheOneBefore()
    {
        QFETCH(QString, newStart);
        QFETCH(QString, chain);
        FeeFixture f;
        insertFee(1, 3, 500, "2024.01.01", "2024.06.30");
        insertFee(2, 3, 520, "2024.07.01");
        insertFee(3, 5, 90, "2024.01.01");
        f.start();
        TFrmDijErvenyes w;
        showActive(w);
        enterFee(w, 3, 540, QDate::fromString(newStart, QStringLiteral("yyyy.MM.dd")));
        // An accepted period shows no dialog at all, not even a question.
        QCOMPARE(Dialogs::shown().join(QLatin1Char('|')), QString());
        QCOMPARE(ends(3), chain);
        // The Gáz chain is the control case: a new Melegvíz period leaves the other fee types
        // untouched.
        QCOMPARE(ends(5), QStringLiteral("01.01-"));
        QCOMPARE(w.dsetDijakAR(), 540.0);
        // The new row's end stays blank in the panel.
        QVERIFY(w.Ig->isEmpty());
    }

    // The seed is one Melegvíz period, 01.01–06.30 at 500. Each row adds one reading and says
    // whether the change must be refused.
    void pricesThatReadingsUseStay_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("changePrice"); // else: a new open period from 2024.03.01
        QTest::addColumn<bool>("refused");
        const QString unit = QStringLiteral(
            "insert into ALB_ORAK_ALLAS (ID, THAZID, DIJID, LEOLV_DATE, EGYSEGAR) values ");
        const QString house = QStringLiteral(
            "insert into THAZ_ORAK_ALLAS (ID, THAZID, DIJID, LEOLV_DATE, EGYSEGAR) values ");
        QTest::newRow("unit reading at the old price")
            << unit + "(1, 1, 3, '2024.05.10', 500)" << true << true;
        QTest::newRow("condominium reading at the old price")
            << house + "(1, 1, 3, '2024.05.10', 500)" << true << true;
        // THAZID 2 is not the fixture's condominium 1, so this reading does not block the change.
        QTest::newRow("reading of another condominium")
            << unit + "(1, 2, 3, '2024.05.10', 500)" << true << false;
        // The date 07.10 lies past the period's end of 06.30, so the reading falls outside it.
        QTest::newRow("reading after the period")
            << unit + "(1, 1, 3, '2024.07.10', 500)" << true << false;
        // DIJID 1 instead of 3 leaves the reading outside this fee type.
        QTest::newRow("reading of another fee type")
            << unit + "(1, 1, 1, '2024.05.10', 500)" << true << false;
        // A new period from 03.01 would take over the reading of 05.10, which was priced at 500,
        // so the 610 of the new period is refused. The next row shows that the same reading at 610
        // is let through.
        QTest::newRow("new period over a reading at another price")
            << unit + "(1, 1, 3, '2024.05.10', 500)" << false << true;
        QTest::newRow("new period over a reading at its own price")
            << unit + "(1, 1, 3, '2024.05.10', 610)" << false << false;
    }
    void pricesThatReadingsUseStay()
    {
        QFETCH(QString, reading);
        QFETCH(bool, changePrice);
        QFETCH(bool, refused);
        FeeFixture f;
        insertFee(1, 3, 500, "2024.01.01", "2024.06.30");
        exec(reading);
        f.start();
        TFrmDijErvenyes w;
        showActive(w);
        // While a row is being changed, its fee type and the picker button next to it are locked;
        // only the price panel accepts input.
        if (changePrice) {
            w.editClick();
            QVERIFY(!w.kod->isEnabled());
            QVERIFY(!w.SpBtn1->isEnabled());
            QVERIFY(w.Panel2->isEnabled());
            w.Ar->SetValue(610);
            w.OKbtnClick();
        } else {
            enterFee(w, 3, 610, d("2024.03.01"));
        }
        // A refused write keeps the form in its edit mode for another try.
        QCOMPARE(w.EditMode, refused ? (changePrice ? 2 : 1) : 0);
        if (refused) {
            QCOMPARE(Dialogs::shown(),
                     QStringList{QStringLiteral("error: A szolgáltatási díj nem módosítható!")});
            // After a refusal the table still holds the single seed row, its chain is unchanged,
            // and the panel shows the stored 500 again.
            QCOMPARE(count(QStringLiteral("select count(*) from DIJAK")), 1);
            QCOMPARE(ends(3), QStringLiteral("01.01-06.30"));
            QCOMPARE(w.dsetDijakAR(), 500.0);
        } else {
            QCOMPARE(Dialogs::shown().join(QLatin1Char('|')), QString());
            QCOMPARE(w.dsetDijakAR(), 610.0);
        }
    }

    // Each row is one kind of input and the refusal text it must raise; an empty refusal means the
    // input is accepted.
    void theChecksOfAServiceFee_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<double>("ar");
        QTest::addColumn<QString>("tol");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no fee type") << 0 << 100.0 << "2024.02.01"
                                     << "A díjtípus megadása kötelező!";
        QTest::newRow("zero price") << 3 << 0.0 << "2024.02.01" << "Az egységár megadása kötelező!";
        // Only a zero price is refused: a negative one is written.
        QTest::newRow("negative price") << 3 << -12.5 << "2024.02.01" << "";
        QTest::newRow("a start the fee type has")
            << 3 << 100.0 << "2024.01.01"
            << "Ennél a díjtípusnál ezen a napon már kezdődik egy időszak!";
        // A start date is unique only within one fee type, so 01.01 for fee type 1 passes although
        // Melegvíz already starts then.
        QTest::newRow("the same start for another fee type") << 1 << 100.0 << "2024.01.01" << "";
        // An empty text parses to an invalid QDate, which the panel treats as no start.
        QTest::newRow("no start") << 3 << 100.0 << ""
                                  << "Az érvényesség kezdetének megadása kötelező!";
    }
    void theChecksOfAServiceFee()
    {
        QFETCH(int, kod);
        QFETCH(double, ar);
        QFETCH(QString, tol);
        QFETCH(QString, refusal);
        FeeFixture f;
        insertFee(1, 3, 500, "2024.01.01");
        f.start();
        TFrmDijErvenyes w;
        showActive(w);
        // The Insert key on the grid opens a new row as newClick does: the fee type field becomes
        // editable and Panel2 is disabled.
        QTest::keyClick(w.Grid, Qt::Key_Insert);
        QVERIFY(w.kod->isEnabled());
        QVERIFY(!w.Panel2->isEnabled());
        enterFee(w, kod, ar, QDate::fromString(tol, QStringLiteral("yyyy.MM.dd")));
        if (refusal.isEmpty()) {
            QCOMPARE(Dialogs::shown().join(QLatin1Char('|')), QString());
            // An accepted row joins the seed row, and Panel2 is enabled again.
            QCOMPARE(count(QStringLiteral("select count(*) from DIJAK")), 2);
            QCOMPARE(w.dsetDijakAR(), ar);
            QVERIFY(w.Panel2->isEnabled());
        } else {
            QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: ") + refusal});
            // A refused new row keeps EditMode at 1 and adds no row to the table.
            QCOMPARE(w.EditMode, 1);
            QCOMPARE(count(QStringLiteral("select count(*) from DIJAK")), 1);
        }
    }

    // The seed is ID 1 Melegvíz 500 from 01.01 to 06.30, ID 2 Melegvíz 520 from 07.01, open, and
    // ID 3 Gáz 90 from 03.01. The fee type order A–Z puts Gáz first (3, 1, 2), and descending
    // price gives 520, 500, 90, that is 2, 1, 3.
    void theSortChoices_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("fee type A-Z") << 0 << QList<int>{3, 1, 2};
        QTest::newRow("price descending") << 3 << QList<int>{2, 1, 3};
        // Ascending start gives 01.01, 03.01, 07.01, that is 1, 3, 2.
        QTest::newRow("start ascending") << 6 << QList<int>{1, 3, 2};
        QTest::newRow("end descending") << 9 << QList<int>{1, 2, 3};
    }
    void theSortChoices()
    {
        QFETCH(int, choice);
        QFETCH(QList<int>, ids);
        FeeFixture f;
        insertFee(1, 3, 500, "2024.01.01", "2024.06.30");
        insertFee(2, 3, 520, "2024.07.01");
        insertFee(3, 5, 90, "2024.03.01");
        f.start();
        TFrmDijErvenyes w;
        // The combo offers 10 orders and opens on the first. Entry 7's text, trailing blank
        // included, is checked exactly.
        QCOMPARE(w.RendezesCB->count(), 10);
        QCOMPARE(w.RendezesCB->currentIndex(), 0);
        QCOMPARE(w.RendezesCB->itemText(7),
                 QStringLiteral("Érvényesség kezdete szerint (csökkenő) "));
        // The test sets the index and also calls the handler itself with it, so the query swap
        // does not wait on a signal connection.
        w.RendezesCB->setCurrentIndex(choice);
        w.RendezesCBClick(choice);
        QList<int> got;
        for (int r = 0; r < w.dsetDijak->rowCount(); ++r)
            got << w.dsetDijak->value(r, QStringLiteral("ID")).toInt();
        QCOMPARE(got, ids);
        // The dataset's query must be the sortSql() entry at the same position, so the combo's
        // items and that list have to stay in step.
        QCOMPARE(w.dsetDijak->sql(), TFrmDijErvenyes::sortSql().at(choice));
        // The columns stay in their order whatever the query's order of fields.
        QStringList titles;
        // The column titles are read from the grid's model header, which shows what the user sees
        // whatever the query's field order.
        for (int c = 0; c < w.Grid->model()->columnCount(); ++c)
            titles << w.Grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Díjtípus", "Egységár (Ft)", "Egység",
                                      "Érvényesség (-tól)", "Érvényesség (-ig)"}));
    }

    // Both seed periods are Melegvíz: 01.01–06.30 and 07.01–open.
    void deletingAPeriod_data()
    {
        QTest::addColumn<int>("victim");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("chain");
        QTest::addColumn<QString>("refusal");
        // Removing the latest period reopens the one before it: 06.30 is cleared and the chain
        // reads "01.01-".
        QTest::newRow("the latest: the one before opens again") << 2 << "" << "01.01-" << "";
        // Removing the earlier period leaves the later one as it was.
        QTest::newRow("an earlier one") << 1 << "" << "07.01-" << "";
        // The reading belongs to condominium 9, not the working condominium 1, and it still blocks
        // the delete. Here any reading inside the period counts, unlike in the price-change check.
        QTest::newRow("one that readings fall into")
            << 1 << "insert into THAZ_ORAK_ALLAS (ID, THAZID, DIJID, LEOLV_DATE, EGYSEGAR) "
                    "values (1, 9, 3, '2024.02.01', 500)"
            << "01.01-06.30 07.01-"
            << "A szolgáltatási díj nem törölhető, leolvasások tartoznak az időszakához!";
    }
    void deletingAPeriod()
    {
        QFETCH(int, victim);
        QFETCH(QString, reading);
        QFETCH(QString, chain);
        QFETCH(QString, refusal);
        FeeFixture f;
        insertFee(1, 3, 500, "2024.01.01", "2024.06.30");
        insertFee(2, 3, 520, "2024.07.01");
        if (!reading.isEmpty())
            exec(reading);
        f.start();
        TFrmDijErvenyes w;
        showActive(w);
        QVERIFY(w.dsetDijak->locate(QStringLiteral("ID"), victim));
        // The queued yes answers the delete confirmation, which is the only dialog expected when
        // the delete goes through.
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(ends(3), chain);
        if (refusal.isEmpty())
            QCOMPARE(Dialogs::shown().size(), 1); // the question only
        else
            QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: ") + refusal);
    }

    void asAPickerItGivesTheKeyAndThePrice()
    {
        FeeFixture f;
        insertFee(1, 3, 500, "2024.01.01", "2024.06.30");
        insertFee(2, 3, 520.5, "2024.07.01");
        f.start();
        TFrmDijErvenyes w;
        // Picker mode is set and the row is located before the window is shown. Escape then
        // returns the current row instead of cancelling.
        w.setPickerMode();
        QVERIFY(w.dsetDijak->locate(QStringLiteral("ID"), 2));
        showActive(w);
        QTest::keyClick(w.Grid, Qt::Key_Escape);
        QCOMPARE(w.SelectedId, 2);
        // The picker hands back the price with its fraction, 520.5, along with the key.
        QCOMPARE(w.dsetDijakAR(), 520.5);
        // After a pick the units view stays open; closingFromTheMenuClosesTheUnits shows the same
        // rule for meter types.
        QVERIFY(f.tdm->Me_View->isOpen());
    }

    // The unit price reads as every amount does, in the panel and in the list: decimal
    // comma, blank grouping, a zero price too; a new fee starts at "0,00".
    void thePriceReadsAsAnAmount()
    {
        FeeFixture f;
        insertFee(1, 3, 0, "2024.01.01", "2024.06.30");
        insertFee(2, 3, 1520.5, "2024.07.01");
        f.start();
        TFrmDijErvenyes w;
        showActive(w);
        // The price column is found by its field name, so the check holds if the columns are
        // moved.
        const int arColumn = w.Grid->columnOf(QStringLiteral("AR"));
        // The zero price of ID 1 must show as "0,00", and 1520.5 must show with a blank grouping
        // and a decimal comma. The same text is expected in the panel and in the grid cell.
        for (const auto& [id, text] : {std::pair{1, "0,00"}, std::pair{2, "1 520,50"}}) {
            QVERIFY(w.dsetDijak->locate(QStringLiteral("ID"), id));
            QCOMPARE(w.Ar->text(), QString::fromUtf8(text));
            // The row is taken from the grid's current index, so locate() on the dataset must move
            // the grid's cursor as well.
            const int row = w.Grid->currentIndex().row();
            QCOMPARE(w.Grid->model()->index(row, arColumn).data().toString(),
                     QString::fromUtf8(text));
        }
        // A new row starts its price at zero in the amount format, not as an empty field.
        w.newClick();
        QCOMPARE(w.Ar->text(), QStringLiteral("0,00"));
    }

    void aNewFeeTypeFromThePanel()
    {
        FeeFixture f;
        f.start();
        TFrmDijErvenyes w;
        showActive(w);
        w.newClick();
        w.Ar->SetValue(77);
        // The handler is registered before the click because the fee-type list opens modally and
        // would block the test until it closes.
        onNextModal([](QWidget* m) {
            auto* picker = qobject_cast<TFrmDijtipus*>(m);
            QVERIFY(picker);
            // In picker mode the list's back button carries the text for choosing.
            QCOMPARE(picker->back->text(), QStringLiteral("Választ"));
            picker->list()->locate(QStringLiteral("NEV"), QStringLiteral("Gáz"));
            picker->backClick();
        });
        w.SpBtn1Click();
        // Picking Gáz puts its key 5 and its name into the fee-type field.
        QCOMPARE(w.kod->keyValue().toInt(), 5);
        QCOMPARE(w.kod->currentText(), QStringLiteral("Gáz"));
        QCOMPARE(w.Ar->GetValue(), 77.0); // the rest of the panel stays
        // The panel stays in new-row mode after the pick, so the entry can still be accepted.
        QCOMPARE(w.EditMode, 1);
    }

    // The first part writes a meter type with its name, unit, fee type 1 and maker; the row must
    // exist with exactly those values and get ID 1.
    void aMeterTypeIsWritten()
    {
        FeeFixture f;
        f.start();
        TFrmOratip w;
        showActive(w);
        w.newClick();
        typeKeys(QStringLiteral("Sensus 620"), w.Nev);
        w.Egyseg->setKeyValue(QStringLiteral("m3"));
        w.dijtip->setKeyValue(1);
        typeKeys(QStringLiteral("Sensus"), w.Gyarto);
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown().join(QLatin1Char('|')), QString());
        QCOMPARE(count(QStringLiteral("select count(*) from ORATIP where NEV = 'Sensus 620' and "
                                      "UNIT = 'm3' and DIJTIP = 1 and GYARTO = 'Sensus'")),
                 1);
        QCOMPARE(w.tblID(), QVariant(1));

        // The name is the type's own when it is changed; another type with it is refused.
        w.editClick();
        // Accepting an unchanged row is not taken as a duplicate of its own name.
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown().join(QLatin1Char('|')), QString());
        w.newClick();
        // Typed in lower case, the name still matches "Sensus 620", so the name check ignores
        // case. It fires when Tab leaves the field, before any Accept, and puts the focus back on
        // the name.
        typeKeys(QStringLiteral("sensus 620"), w.Nev);
        QTest::keyClick(w.Nev, Qt::Key_Tab);
        settle();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Ilyen nevű mérőóra típus már van!"));
        QCOMPARE(QApplication::focusWidget(), w.Nev);
    }

    void aMeterTypeWithoutFeeTypeStays()
    {
        FeeFixture f;
        // The seed meter type has fee type 3, which the field shows as Melegvíz.
        exec(QStringLiteral("insert into ORATIP (ID, NEV, UNIT, DIJTIP) values (4, 'Régi', 'm3', 3)"));
        f.start();
        TFrmOratip w;
        showActive(w);
        w.editClick();
        QCOMPARE(w.dijtip->currentText(), QStringLiteral("Melegvíz"));
        w.dijtip->setFocus();
        // Delete in the lookup empties its value, as a user would.
        QTest::keyClick(w.dijtip, Qt::Key_Delete);
        QVERIFY(!w.dijtip->hasValue());
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        // The refusal returns the focus to the fee-type field, and EditMode stays 2 for a change.
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: A díjtípus megadása kötelező")});
        QCOMPARE(QApplication::focusWidget(), w.dijtip);
        QCOMPARE(w.EditMode, 2);
        // count() is used here to read a single value: the stored DIJTIP is still 3.
        QCOMPARE(count(QStringLiteral("select DIJTIP from ORATIP where ID = 4")), 3);
    }

    void aMeterTypeInUseStays()
    {
        FeeFixture f;
        exec(QStringLiteral("insert into ORATIP (ID, NEV, UNIT, DIJTIP) values (4, 'Régi', 'm3', 3)"));
        // The condominium's meter row points at meter type 4, which blocks its deletion.
        exec(QStringLiteral("insert into THAZ_ORAK (ID, THAZ_ID, ORATIP_ID) values (1, 1, 4)"));
        f.start();
        TFrmOratip w;
        showActive(w);
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Nem törölhető, hivatkozás van rá a "
                                                      "társasházak mérőórái között"));
        // After the refused delete, meter type 4 is still the current row.
        QCOMPARE(w.tblID(), QVariant(4));
    }

    // Each case closes the meter-type window with backClick, once as a picker and once opened from
    // the menu.
    void closingFromTheMenuClosesTheUnits_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::newRow("picker") << true;
        QTest::newRow("from the menu") << false;
    }
    void closingFromTheMenuClosesTheUnits()
    {
        QFETCH(bool, picker);
        FeeFixture f;
        exec(QStringLiteral("insert into ORATIP (ID, NEV, UNIT, DIJTIP) values (4, 'Régi', 'm3', 3)"));
        f.start();
        {
            TFrmOratip w;
            if (picker)
                w.setPickerMode();
            showActive(w);
            w.backClick();
            // As a picker the window returns the only row, 4; opened from the menu it returns 0.
            QCOMPARE(w.SelectedId, picker ? 4 : 0);
        }
        // The units view stays open only after a pick; the fee-type view stays open in both cases.
        QCOMPARE(f.tdm->Me_View->isOpen(), picker);
        QVERIFY(f.tdm->Dijtipus_View->isOpen());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstDijak)
#include "tst_dijak.moc"
