// Cost centres of a condominium.
#include "core/aktctx.h"
#include "core/dataset.h"
#include "masterdata/frmktgh.h"
#include "tests/masterdata/mdtestutil.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace mdtest;

namespace {

// Inserts one cost centre under the given condominium, with explicit ID, code and name.
void insertKtgh(int id, int thaz, const QString& kod, const QString& nev)
{
    exec(QStringLiteral("insert into KTGH (ID, THAZ_ID, KOD, NEV) values (?, ?, ?, ?)"),
         {id, thaz, kod, nev});
}

// Cost centres of two condominiums; the working context is condominium 1.
struct KtghFixture : Fixture
{
    // The rows must be in place before start(), so each window opened later sees them. AktThazId 1
    // makes condominium 1 the working context.
    KtghFixture()
    {
        insertKtgh(1, 1, QStringLiteral("K1"), QStringLiteral("Lépcsőház"));
        insertKtgh(2, 1, QStringLiteral("K2"), QStringLiteral("Kert"));
        insertKtgh(3, 2, QStringLiteral("K9"), QStringLiteral("Garázs"));
        AktThazId = 1;
    }
    // Resetting the working condominium keeps it from leaking into later slots.
    ~KtghFixture() { AktThazId = 0; }
};

} // namespace

class TstKtgh : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    void theListIsTheCurrentCondominiums()
    {
        KtghFixture f;
        f.start();
        TFrmKTGH w;
        // The window takes its condominium from AktThazId. Only condominium 1's two rows are
        // listed, K1 first, and the edit fields show the current row.
        QCOMPARE(w.ThazId, 1);
        QCOMPARE(w.Tbl->rowCount(), 2);
        QCOMPARE(w.Tbl->value(QStringLiteral("KOD")).toString(), QStringLiteral("K1"));
        QCOMPARE(w.kod->text(), QStringLiteral("K1"));
        QCOMPARE(w.nev->text(), QStringLiteral("Lépcsőház"));
    }

    void codesAndNamesAreCheckedPerCondominium_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("nev");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("blanks only") << "   " << "Új" << "Azonosító megadása kötelező";
        // "k2" is refused next to K2, so the code check ignores letter case. "KERT" next to Kert
        // shows the same for names.
        QTest::newRow("code taken here")
            << "k2" << "Új" << "Ilyen azonosítójú költséghely már van ennél a társasháznál!";
        QTest::newRow("name taken here")
            << "K3" << "KERT" << "Ilyen nevű költséghely már van ennél a társasháznál!";
        QTest::newRow("empty name") << "K3" << "" << "Megnevezés megadása kötelező";
        // K9 and Garázs exist only under condominium 2, so both pass in condominium 1.
        QTest::newRow("taken in another condominium only") << "K9" << "Garázs" << "";
        // A code with blanks around it is saved as typed. The count below binds " K5 " unchanged.
        QTest::newRow("blanks around are kept") << " K5 " << "Tető" << "";
    }
    void codesAndNamesAreCheckedPerCondominium()
    {
        QFETCH(QString, kod);
        QFETCH(QString, nev);
        QFETCH(QString, refusal);
        KtghFixture f;
        f.start();
        TFrmKTGH w;
        showActive(w);
        w.newClick();
        typeKeys(kod, w.kod);
        typeKeys(nev, w.nev);
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        // An accepted entry leaves no message and adds exactly one matching row in condominium 1.
        // The list grows to 3 rows and stands on the new code.
        if (refusal.isEmpty()) {
            QCOMPARE(Dialogs::shown().join(QLatin1Char('|')), QString());
            QCOMPARE(count(QStringLiteral("select count(*) from KTGH where THAZ_ID = 1 and KOD = ? and NEV = ?"),
                           {kod, nev}),
                     1);
            QCOMPARE(w.kod->text(), kod);
            QCOMPARE(w.Tbl->rowCount(), 3);
        } else {
            QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: ") + refusal});
            // After a refusal, the window stays in EditMode 1 and the table keeps its 3 rows.
            QCOMPARE(w.EditMode, 1);
            QCOMPARE(count(QStringLiteral("select count(*) from KTGH")), 3);
        }
    }

    void anOpenerMayNameAnotherCondominium()
    {
        KtghFixture f;
        f.start();
        TFrmKTGH w;
        // Setting ThazId before showing the window makes the checks and the save use condominium
        // 2. Because of that, K2 is free.
        w.ThazId = 2;
        showActive(w);
        w.newClick();
        typeKeys(QStringLiteral("K2"), w.kod); // taken in condominium 1 only
        typeKeys(QStringLiteral("Pince"), w.nev);
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown().join(QLatin1Char('|')), QString());
        // The helper returns the single selected value, so 2 here is the saved row's THAZ_ID, not
        // a row count.
        QCOMPARE(count(QStringLiteral("select THAZ_ID from KTGH where NEV = 'Pince'")), 2);
        QCOMPARE(w.Tbl->rowCount(), 2); // the list stays the working context's
    }

    void aCostCentreInUseStays_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("refusal");
        // Each row places one reference to cost centre 2 in a table that refers to it. The column
        // names differ between these tables.
        QTest::newRow("a unit") << "insert into ALBETETEK (ID, THAZ_ID, KTGH_ID) values (1, 1, 2)"
                                << "Nem törölhető, hivatkozás van rá az albetétek között";
        QTest::newRow("a current-account row")
            << "insert into KARTON (ID, THAZID, KTGH) values (1, 1, 2)"
            << "Nem törölhető, hivatkozás van rá a folyószámla kartonban";
        QTest::newRow("an own cash desk")
            << "insert into SAJAT_BANKOK (ID, THAZID, KTGH) values (1, 1, 2)"
            << "Nem törölhető, hivatkozás van rá a saját bankok és pénztárak között";
    }
    void aCostCentreInUseStays()
    {
        QFETCH(QString, use);
        QFETCH(QString, refusal);
        KtghFixture f;
        // The reference is inserted before start(), together with the fixture's rows.
        exec(use);
        f.start();
        TFrmKTGH w;
        showActive(w);
        // lastClick moves to the last listed row, cost centre 2, which is the one referenced.
        w.lastClick();
        // A queued yes answers the delete question. The refusal that follows is the last message
        // shown.
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: ") + refusal);
        QCOMPARE(count(QStringLiteral("select count(*) from KTGH where ID = 2")), 1);
        // The refused delete leaves the row in the table and keeps the list on it.
        QCOMPARE(w.TblID(), QVariant(2));
    }

    void asAPicker_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::addColumn<int>("thaz");
        QTest::addColumn<int>("selected");
        QTest::newRow("picker") << true << 1 << 2;
        QTest::newRow("from the menu") << false << 1 << 0;
        // Condominium 5 has no cost centres, so even in picker mode nothing can be selected and
        // SelectedId stays 0.
        QTest::newRow("picker on an empty list") << true << 5 << 0;
    }
    void asAPicker()
    {
        QFETCH(bool, picker);
        QFETCH(int, thaz);
        QFETCH(int, selected);
        KtghFixture f;
        // This overrides the fixture's condominium before start(). The fixture's destructor still
        // resets it to 0.
        AktThazId = thaz;
        f.start();
        TFrmKTGH w;
        if (picker)
            w.setPickerMode();
        showActive(w);
        w.lastClick();
        w.backClick();
        // Only in picker mode does backClick hand over the current row's ID, which is 2 after
        // lastClick. Opened from the menu, SelectedId stays 0.
        QCOMPARE(w.SelectedId, selected);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstKtgh)
#include "tst_ktgh.moc"
