// VAT keys: the rate check with its proposals and whole percentages, validity, the caption
// of `back`.
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/workdate.h"
#include "masterdata/frmafakulcs.h"
#include "tests/masterdata/mdtestutil.h"
#include "tests/support/clerkinput.h"
#include "tests/support/clerkkeys.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace mdtest;

namespace {

// Joins everything shown with '|', so a single compare checks both how many messages came and what
// they said; an empty result means nothing was shown.
QString shownText()
{
    return Dialogs::shown().join(QLatin1Char('|'));
}

// Condominium 1 keeps the books of the given kind and is the working context.
struct AfaFixture : Fixture
{
    // WorkDate fixes today at 2025-03-14, so the start date a new key gets is known in advance.
    // AktFkvTipus starts at 0 on purpose: the last test checks that opening the window sets it
    // from THAZ 1's FKV_TIPUS.
    explicit AfaFixture(int fkvTipus = 0)
    {
        exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_VEGE) "
                            "values (1, '001', 'Rózsa', ?, '1899.12.30')"),
             {fkvTipus});
        AktThazId = 1;
        AktFkvTipus = 0;
        WorkDate::setToday(QDate(2025, 3, 14));
    }
    void startAll()
    {
        start();
        tdm->Tbl->open();
    }
    // Resets the working context and today's date, so later tests start from no condominium and
    // the real date.
    ~AfaFixture()
    {
        AktThazId = 0;
        AktFkvTipus = 0;
        WorkDate::setToday({});
    }
};

// Writes a key with fixed validity from 2024.01.01. The sequence is restarted at 50, so keys the
// window creates do not clash with the explicit IDs 1 and 2.
void insertAfa(int id, int kulcs, const QString& nev, int tipus)
{
    exec(QStringLiteral("insert into AFA (ID, KULCS, NEV, TIPUS, TOL, KONYVELES, AFAJEL) "
                        "values (?, ?, ?, ?, '2024.01.01', 1, 'X')"),
         {id, kulcs, nev, tipus});
    exec(QStringLiteral("alter sequence AFA_ID_GEN restart with 50"));
}

} // namespace

class TstAfa : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    // The proposed name is "N% - os " followed by the type's name, and the mark is the rate, or TM
    // for types 2 and 3. With no type the name ends after the space. A typed name is kept and the
    // mark stays empty. 0 to 99 are accepted; 99.5 gets only the range message, not the
    // whole-number one.
    void leavingTheRateChecksItAndProposes_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QVariant>("tipus");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("nev");
        QTest::addColumn<QString>("jel");
        QTest::newRow("27, type 1") << 27.0 << QVariant(1) << "" << ""
                                    << "27% - os Kedvezményes" << "27";
        QTest::newRow("type 2 marks TM") << 0.0 << QVariant(2) << "" << ""
                                         << "0% - os Nulla kulcsos" << "TM";
        QTest::newRow("type 3 marks TM") << 5.0 << QVariant(3) << "" << ""
                                         << "5% - os Adómentes" << "TM";
        QTest::newRow("no type") << 18.0 << QVariant() << "" << "" << "18% - os " << "18";
        // The message shows the rate with a decimal comma and two decimals: 5.5 becomes 5,50.
        QTest::newRow("decimals refused") << 5.5 << QVariant(0) << ""
                                          << "A(z) 5,50 érték nem adható meg: csak egész szám "
                                             "adható meg."
                                          << "" << "";
        QTest::newRow("a typed name stays") << 27.0 << QVariant(0) << "Saját" << "" << "Saját"
                                            << "";
        QTest::newRow("99 passes") << 99.0 << QVariant(0) << "" << "" << "99% - os Normál"
                                   << "99";
        QTest::newRow("99.5 refused") << 99.5 << QVariant(0) << "" << "Az ÁFA mértéke 0-99%-ig "
                                                                     "terjedhet!"
                                      << "" << "";
        QTest::newRow("-1 refused") << -1.0 << QVariant(0) << ""
                                    << "Az ÁFA mértéke 0-99%-ig terjedhet!" << "" << "";
    }
    // A new key starts with focus on the type lookup. The rate is checked when Tab leaves the rate
    // field, and only then are the name and the mark filled in. On refusal, focus goes back to the
    // rate field and the name stays empty.
    void leavingTheRateChecksItAndProposes()
    {
        QFETCH(double, rate);
        QFETCH(QVariant, tipus);
        QFETCH(QString, typedName);
        QFETCH(QString, refusal);
        QFETCH(QString, nev);
        QFETCH(QString, jel);
        AfaFixture f;
        f.startAll();
        TFrmAFAKulcs w;
        showActive(w);
        w.newClick();
        QCOMPARE(QApplication::focusWidget(), w.Afatipus);
        w.Afatipus->setKeyValue(tipus);
        w.Kulcs->setFocus();
        w.Kulcs->SetValue(rate);
        typeKeys(typedName, w.Nev);
        QTest::keyClick(w.Kulcs, Qt::Key_Tab);
        settle();
        if (refusal.isEmpty()) {
            QCOMPARE(shownText(), QString());
            QCOMPARE(w.Nev->text(), nev);
            QCOMPARE(w.jel->text(), jel);
        } else {
            QCOMPARE(shownText(), QStringLiteral("error: ") + refusal);
            QCOMPARE(QApplication::focusWidget(), w.Kulcs);
            QVERIFY(w.Nev->text().isEmpty());
        }
    }

    void aNewKeyIsWrittenWithItsValidity_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QDate>("ig");
        QTest::addColumn<QString>("refusal");
        // With the box unticked, an end date before the start date is accepted, because the end
        // date is not stored at all (IG is read back as null).
        QTest::newRow("no end date") << false << QDate(2020, 1, 1) << "";
        QTest::newRow("ends on its first day") << true << QDate(2025, 3, 14) << "";
        QTest::newRow("ends before it starts") << true << QDate(2025, 3, 13)
                                               << "Rossz dátum megadás!";
    }
    // Return in the end-date field runs the date check; when it refuses, focus stays on that field
    // and nothing is saved.
    void aNewKeyIsWrittenWithItsValidity()
    {
        QFETCH(bool, ticked);
        QFETCH(QDate, ig);
        QFETCH(QString, refusal);
        AfaFixture f;
        f.startAll();
        TFrmAFAKulcs w;
        showActive(w);
        w.newClick();
        QCOMPARE(w.tol->value(), QDate(2025, 3, 14));
        QVERIFY(!w.igCheck->isChecked());
        w.Afatipus->setKeyValue(0);
        w.Kulcs->SetValue(27);
        w.runCheck(w.Kulcs);
        w.igCheck->setChecked(ticked);
        w.ig->setValue(ig);
        if (ticked) {
            w.ig->setFocus();
            QTest::keyClick(w.ig, Qt::Key_Return);
            settle();
        }
        if (!refusal.isEmpty()) {
            QCOMPARE(shownText(), QStringLiteral("error: ") + refusal);
            QCOMPARE(QApplication::focusWidget(), w.ig);
            return;
        }
        QCOMPARE(shownText(), QString());
        w.OKbtnClick();
        QCOMPARE(shownText(), QString());
        const RowSet rs = Session::conn().select(QStringLiteral(
            "select ID, KULCS, NEV, TIPUS, TOL, IG, KONYVELES, AFAJEL from AFA"));
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.value(0, QStringLiteral("KULCS")).toInt(), 27);
        QCOMPARE(rs.value(0, QStringLiteral("NEV")).toString(), QStringLiteral("27% - os Normál"));
        QCOMPARE(rs.value(0, QStringLiteral("AFAJEL")).toString(), QStringLiteral("27"));
        QCOMPARE(rs.value(0, QStringLiteral("TOL")).toDate(), QDate(2025, 3, 14));
        // IG is written only when the box is ticked; otherwise it reads back as a null date.
        QCOMPARE(rs.value(0, QStringLiteral("IG")).toDate(), ticked ? ig : QDate());
        QCOMPARE(rs.value(0, QStringLiteral("KONYVELES")).toInt(), 1);
        QCOMPARE(w.currentKey(), rs.value(0, QStringLiteral("ID")));
        // Once the list has a row, the back button's caption changes to "Választ".
        QCOMPARE(w.back->text(), QStringLiteral("Választ"));
    }

    // The rate column keeps whole percentages: 8,5 typed is refused, in Hungarian, as the rate
    // is left and again at "Elfogad", before anything is written, and stays for the clerk to
    // mend; the whole rate typed then is stored as it stands.
    void aRateTheColumnCannotHoldIsRefused()
    {
        AfaFixture f;
        f.startAll();
        TFrmAFAKulcs w;
        showActive(w);
        clerk::click(w.newBtn);
        QCOMPARE(QApplication::focusWidget(), w.Afatipus);
        w.Afatipus->setKeyValue(0);
        QTest::keyClick(w.Afatipus, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.Kulcs);
        clerk::typeKeys(QStringLiteral("8,5\t"));
        settle();
        const QString refusal =
            QStringLiteral("error: A(z) 8,50 érték nem adható meg: csak egész szám adható meg.");
        QCOMPARE(shownText(), refusal);
        QCOMPARE(QApplication::focusWidget(), w.Kulcs);
        QCOMPARE(w.Kulcs->text(), QStringLiteral("8,50"));
        Dialogs::clearShown();
        clerk::click(w.OKbtn);
        settle();
        QVERIFY(Dialogs::shown().contains(refusal));
        QCOMPARE(w.Kulcs->text(), QStringLiteral("8,50"));
        QCOMPARE(count(QStringLiteral("select count(*) from AFA")), 0);
        // After the refusal at "Elfogad", the window is still editing, so the clerk can correct
        // the rate.
        QVERIFY(w.EditMode != TCodeTableForm::Browse);
        Dialogs::clearShown();
        clerk::click(w.Kulcs);
        // Ctrl+A selects the whole "8,50" text, so the typed 8 replaces it instead of being added
        // to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        clerk::typeKeys(QStringLiteral("8"));
        clerk::click(w.OKbtn);
        settle();
        QCOMPARE(shownText(), QString());
        const RowSet rs = Session::conn().select(QStringLiteral("select KULCS, NEV from AFA"));
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.value(0, QStringLiteral("KULCS")).toInt(), 8);
        QCOMPARE(rs.value(0, QStringLiteral("NEV")).toString(), QStringLiteral("8% - os Normál"));
    }

    // "általános" is refused against the stored "Általános", so the name check ignores case,
    // accented capitals included; the window stays in mode 1 and nothing is written.
    void aTakenNameIsRefused()
    {
        AfaFixture f;
        insertAfa(1, 27, QStringLiteral("Általános"), 0);
        f.startAll();
        TFrmAFAKulcs w;
        showActive(w);
        w.newClick();
        w.Afatipus->setKeyValue(0);
        typeKeys(QStringLiteral("általános"), w.Nev);
        w.OKbtnClick();
        QCOMPARE(shownText(), QStringLiteral("error: Ilyen nevű ÁFA kulcs már van!"));
        QCOMPARE(w.EditMode, 1);
        QCOMPARE(count(QStringLiteral("select count(*) from AFA")), 1);
    }

    void theBackButtonChoosesWhenTheListHasRows_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::newRow("rows") << true;
        QTest::newRow("empty list") << false;
    }
    void theBackButtonChoosesWhenTheListHasRows()
    {
        QFETCH(bool, rows);
        AfaFixture f;
        if (rows) {
            insertAfa(1, 27, QStringLiteral("Általános"), 0);
            insertAfa(2, 5, QStringLiteral("Kedvezményes"), 1);
        }
        f.startAll();
        TFrmAFAKulcs w;
        showActive(w);
        QCOMPARE(w.back->text(), rows ? QStringLiteral("Választ") : QStringLiteral("Vissza"));
        QStringList titles;
        for (int c = 0; c < w.Grid->model()->columnCount(); ++c)
            titles << w.Grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Áfakulcs", "megnevezés", "Érvénesség(tól)",
                                      "Érvényesség(ig)", "ÁFA típusa", "ÁFA jele"}));
        // Escape on the last row closes the window and chooses that row. Rows are ordered by rate,
        // 5 then 27, so the last one is ID 1; an empty list chooses 0. Afa_view and Seged must be
        // closed once the window is gone.
        w.lastClick();
        QTest::keyClick(w.Grid, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.SelectedId, rows ? 1 : 0); // in the order of the rates: 5, 27
        QVERIFY(!f.tdm->Afa_view->isOpen());
        QVERIFY(!f.tdm->Seged->isOpen());
    }

    void escInALookupKeepsEditing()
    {
        AfaFixture f;
        f.startAll();
        TFrmAFAKulcs w;
        showActive(w);
        w.newClick();
        QCOMPARE(QApplication::focusWidget(), w.Afatipus);
        // Escape in the type lookup does not cancel the new key; the same key in the name field
        // does, and the mode drops to 0.
        QTest::keyClick(w.Afatipus, Qt::Key_Escape);
        QCOMPARE(w.EditMode, 1);
        QVERIFY(w.isVisible());
        w.Nev->setFocus();
        typeKeys(QStringLiteral("x"), w.Nev);
        QTest::keyClick(w.Nev, Qt::Key_Escape);
        QCOMPARE(w.EditMode, 0);
    }

    void theBookkeepingLinkFollowsTheBooks_data()
    {
        QTest::addColumn<int>("fkvTipus");
        QTest::newRow("single entry") << 0;
        QTest::newRow("double entry") << 1;
    }
    // Opening the window sets AktFkvTipus from THAZ 1 and picks the bookkeeping list: Szrend_View
    // for FKV_TIPUS 1, Rovat for 0. That list stays open while the window exists, the Konyveles
    // field is hidden, and the list is closed once the window is destroyed at the end of the inner
    // scope.
    void theBookkeepingLinkFollowsTheBooks()
    {
        QFETCH(int, fkvTipus);
        AfaFixture f(fkvTipus);
        f.startAll();
        Dataset* links = fkvTipus ? f.tdm->Szrend_View : f.tdm->Rovat;
        {
            TFrmAFAKulcs w;
            QCOMPARE(AktFkvTipus, fkvTipus);
            QCOMPARE(w.Konyveles->listSource(), links);
            QVERIFY(links->isOpen());
            showActive(w);
            QVERIFY(!w.Konyveles->isVisible());
            w.backClick();
        }
        QVERIFY(!links->isOpen());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstAfa)
#include "tst_afa.moc"
