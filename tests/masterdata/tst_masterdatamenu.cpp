// The master-data windows open from their menu entries.
#include "core/aktctx.h"
#include "core/commands.h"
#include "masterdata/frmktgh.h"
#include "masterdata/masterdatacommands.h"
#include "tests/masterdata/mdtestutil.h"

#include <QDialog>

using namespace mdtest;

class TstMasterdataMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every row; the menu entries have to be registered before CommandTable::run
    // is called, or the lookup by entry name in each row has nothing to find.
    void initTestCase()
    {
        initTestEnvironment();
        registerMasterdataCommands();
    }

    // Each row pairs a menu entry name with the class name of the window that entry is expected to
    // open as a modal; the names are matched exactly as they stand.
    void eachWindowOpensFromItsEntry_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("unit characters") << "AlbJelleg" << "TFrmAlbetetJelleg";
        QTest::newRow("ownership types") << "TulViszony" << "TFrmTulajdonviszony";
        QTest::newRow("comfort levels") << "KomfFok" << "TFrmKomfort_fokozat";
        QTest::newRow("meter types") << "OraTip" << "TFrmOratip";
        QTest::newRow("service fees") << "rvnyessg1" << "TFrmDijErvenyes";
        QTest::newRow("VAT keys") << "AFAkulcsok1" << "TFrmAFAKulcs";
        QTest::newRow("cost centres") << "Kltsghelyek1" << "TFrmKTGH";
        QTest::newRow("legal titles") << "Jogcmek1" << "TFrmJogCim";
    }
    void eachWindowOpensFromItsEntry()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        Fixture f;
        // The THAZ row with ID 3 is inserted before f.start(), and AktThazId is set to 3 only
        // afterwards; it is put back to 0 right after the run so the next row starts from the same
        // state.
        exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_VEGE) "
                            "values (3, '003', 'Rózsa', 0, '1899.12.30')"));
        f.start();
        AktThazId = 3;
        Dialogs::clearShown();
        QString opened;
        int thazId = -1;
        // The handler takes the next modal window, records its class name and, for TFrmKTGH only,
        // its ThazId, then rejects it so that CommandTable::run can return instead of staying in
        // the modal loop.
        onNextModal([&](QWidget* m) {
            opened = QString::fromLatin1(m->metaObject()->className());
            if (auto* k = qobject_cast<TFrmKTGH*>(m))
                thazId = k->ThazId;
            qobject_cast<QDialog*>(m)->reject();
        });
        QVERIFY(CommandTable::run(item, nullptr));
        AktThazId = 0;
        QCOMPARE(opened, window);
        // Opening a window must not raise any message dialog, so the joined list of shown dialogs
        // has to be empty.
        QCOMPARE(Dialogs::shown().join(QLatin1Char('|')), QString());
        // Only the cost-centre window is checked to take over the current THAZ id, the 3 set
        // above.
        if (window == QLatin1String("TFrmKTGH"))
            QCOMPARE(thazId, 3);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstMasterdataMenu)
#include "tst_masterdatamenu.moc"
