// The wheel over the condominium sheet in the program's main window, whose wheel turns into
// the arrow keys: turned over the dates while the clerk works in another field, it changes
// none of them, and "Elfogad" stores the dates as they were.
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/dialogs.h"
#include "core/frmmain.h"
#include "core/session.h"
#include "core/workdate.h"
#include "register/frmthaznew.h"
#include "register/registercommands.h"
#include "tests/support/basedata.h"
#include "tests/support/clerkinput.h"
#include "tests/support/mainwindowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// Reads both dates of condominium 1 as one text, joined by '|'. With the row inserted in the test,
// it gives "2025-03-15|2025-02-28".
QString stored()
{
    return Session::conn()
        .scalar(QStringLiteral("select KEZELES_KEZD || '|' || KEZELESI_SZERZODES from THAZ "
                               "where ID = 1"))
        .toString();
}

} // namespace

class TstSheetWheel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        // A fixed work date makes the run independent of the real day.
        WorkDate::setToday(QDate(2026, 3, 2));
        registerRegisterCommands();
    }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    void wheelOverTheDatesChangesNothingStored()
    {
        MainWindowFixture f;
        // The row is written before f.open(), so the main window opens with condominium 1 already
        // present.
        Session::conn().exec(QStringLiteral(
            "insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, TUL_HANYAD, "
            "KEZELES_KEZD, KEZELESI_SZERZODES, KEZELES_VEGE, FKV_TIPUS, LKSZ) values (1, 'A1', "
            "'Ház', '1111', 'Budapest', 'Fő utca', '1', 1000, '2025.03.15', '2025.02.28', "
            "'1899.12.30', 0, 0)"));
        TFrmMain& m = f.open();
        AktThazId = 1;
        Dialogs::clearShown();
        // The sheet is a child of the main window, where wheel turns become arrow keys. A sheet
        // shown on its own would not test that path.
        TFrmTHazNew w(&m);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString before = stored();
        QCOMPARE(before, QStringLiteral("2025-03-15|2025-02-28"));
        // Editing is started by calling the click handler directly; the keys and pointer start
        // only with the street field.
        w.THazAdateditClick();
        // The street field holds the focus, so the wheel turns over the date fields that are not
        // being worked in. Two steps forward and one back must leave both dates as they were.
        clerk::click(w.eb_TH_Utca);
        QVERIFY(w.eb_TH_Utca->hasFocus());
        clerk::turnWheel(w.dtp_Kezeles_Kezd, 2);
        clerk::turnWheel(w.Dtp_szerzodes_datuma, -1);
        QCOMPARE(w.dtp_Kezeles_Kezd->value(), QDate(2025, 3, 15));
        QCOMPARE(w.Dtp_szerzodes_datuma->value(), QDate(2025, 2, 28));
        // OK stores the sheet. No message appears, editing ends, and the stored dates match the
        // text read before the edit.
        clerk::click(w.THazAdatOKbtn);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.editMode(), 0);
        QCOMPARE(stored(), before);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstSheetWheel)
#include "tst_sheetwheel.moc"
