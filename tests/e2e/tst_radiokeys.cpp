// The radio groups of the program's windows chosen by keys alone, one window of each kind and
// each shape of group: Tab to the group lands on its choice, the arrows move the choice (in a
// column as in a row), Tab leaves, Shift+Tab comes back to the choice, Enter or Tab leaves
// again, and what the window stores (its row) or answers (a list's parameters) is the choice.
#include "core/aktctx.h"
#include "core/controls/radiogroup.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmkerekites.h"
#include "core/session.h"
#include "core/workdate.h"
#include "masterdata/frmszr.h"
#include "register/frmalbetet.h"
#include "register/frmthaznew.h"
#include "reports/frmido3.h"
#include "reports/frmtorzslist.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/clerkkeys.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

namespace
{

// The codes the unit sheet's lists offer.
const char* const kFixture[] = {
    "INSERT INTO ALB_JELLEG (ID, NEV) VALUES (31, 'Lakás')",
    "INSERT INTO KOMF_FOK (ID, NEV) VALUES (41, 'Komfortos')",
    "INSERT INTO TUL_VISZONY (ID, NEV) VALUES (51, 'Magán')",
};

using clerk::focusIn;
using clerk::focusName;
using clerk::key;
using clerk::one;
using clerk::tabBackTo;
using clerk::tabTo;
using clerk::typeKeys;

enum Window { OwnerList, AddressList, Condominium, UnitSheet, Account, Rounding, Period };

QList<QAbstractButton*> buttonsOf(const RadioGroup* g)
{
    QList<QAbstractButton*> all;
    for (int i = 0; i < g->count(); ++i)
        all << g->button(i);
    return all;
}

QAbstractButton* focused()
{
    return qobject_cast<QAbstractButton*>(QApplication::focusWidget());
}

// From where the focus stands: Tab to the group (unless the focus is in it), the arrows to
// `choice`, out by Tab and back by Shift+Tab, and out by `leave`. The arrows alternate Down/Up
// with Right/Left.
void chooseByKeys(const QList<QAbstractButton*>& group, int choice, int leave)
{
    QWidget* box = group.first()->parentWidget();
    QVERIFY2(focusIn(box) || tabTo(box), qPrintable(focusName()));
    QAbstractButton* stop = group.first();
    for (QAbstractButton* b : group)
        if (b->isChecked())
            stop = b;
    QCOMPARE(focused(), stop); // one stop, at the choice made
    int at = int(group.indexOf(stop));
    // A choice already made is left and made again.
    QList<bool> steps; // forward or back
    if (at == choice)
        steps << (at == 0) << (at != 0);
    for (int i = at; i != choice; i += choice > at ? 1 : -1)
        steps << (choice > at);
    for (int i = 0; i < steps.size(); ++i) {
        const bool on = steps[i];
        key(i % 2 ? (on ? Qt::Key_Right : Qt::Key_Left) : (on ? Qt::Key_Down : Qt::Key_Up));
        at += on ? 1 : -1;
        QCOMPARE(focused(), group[at]);
        QVERIFY(group[at]->isChecked());
    }
    QCOMPARE(at, choice);
    key(Qt::Key_Tab);

    QVERIFY2(!focusIn(box), qPrintable(focusName()));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), group[choice]);
    key(leave);
    QVERIFY2(!focusIn(box), qPrintable(focusName()));
    QVERIFY(group[choice]->isChecked());
}

} // namespace

class TstRadioKeys : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_f;

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2021, 5, 10));
    }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    void init()
    {
        m_f.emplace();
        Condo::unitHouse().unit(Unit::flat(10, "A4")).insert();
        runFixture(kFixture);
        AktThazId = 1;
        AktEv = 2021;
        AktFkvTipus = 0;
        m_f->start();
        dm->openStartDatasets();
        dm->Tbl->locate(QStringLiteral("ID"), 1);
        Dialogs::clearShown();
        QCursor::setPos(0, 0); // the pointer parked away from the windows
    }
    void cleanup()
    {
        clerk::forgetWaiting();
        m_f.reset();
        AktThazId = 0;
        KerekitesBe = 0;
    }

    void everyChoiceByKeys_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("stored");
        // A column of four in a list's parameters (a period dialog's keys).
        for (int i = 0; i < 4; ++i)
            QTest::addRow("Törzslista, Lapváltás beállítása %d", i)
                << int(OwnerList) << i << QString::number(i);
        // Two columns of five in a list's choice dialog (no keys of its own).
        for (int i = 0; i < 5; ++i)
            QTest::addRow("Értesítési címlista, Szűrési feltétel %d", i)
                << int(AddressList) << i << QString::number(i);
        // A row of two in the condominium sheet (Enter saves there).
        for (int i = 0; i < 2; ++i)
            QTest::addRow("condominium sheet, Társasház/Lakásszövetkezet %d", i)
                << int(Condominium) << i << QString::number(i);
        // A row of three in the unit sheet (the dialog keys).
        for (int i = 0; i < 3; ++i)
            QTest::addRow("unit sheet, befizetés típusa %d", i)
                << int(UnitSheet) << i << QString::number(i);
        // The window's own buttons in a button group, in a code table; none chosen at first.
        QTest::addRow("chart of accounts, Forgalmi számla") << int(Account) << 0 << "0";
        QTest::addRow("chart of accounts, Gyűjtő számla") << int(Account) << 1 << "1";
        // The window's own buttons in a column, in a settings dialog.
        for (int i = 0; i < 2; ++i)
            QTest::addRow("Kerekítés beállítása %d", i) << int(Rounding) << i << QString::number(i);
        // The window's own buttons in a row, in a period dialog.
        for (int i = 0; i < 2; ++i)
            QTest::addRow("Időszak megadása, Rendezettség %d", i)
                << int(Period) << i << QString::number(i);
    }
    void everyChoiceByKeys()
    {
        QFETCH(int, window);
        QFETCH(int, choice);
        QFETCH(QString, stored);
        QString got;
        switch (Window(window)) {
        case OwnerList:
            ownerList(choice, got);
            break;
        case AddressList:
            addressList(choice, got);
            break;
        case Condominium:
            condominium(choice, got);
            break;
        case UnitSheet:
            unitSheet(choice, got);
            break;
        case Account:
            account(choice, got);
            break;
        case Rounding:
            rounding(choice, got);
            break;
        case Period:
            period(choice, got);
            break;
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(got, stored);
    }

private:
    // OK reached by Tab and pressed by Enter: the dialog's answer.
    static void okByKeys(QDialog& d, QAbstractButton* ok)
    {
        QVERIFY(tabTo(ok));
        key(Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    static void ownerList(int choice, QString& got)
    {
        TFrmTorzslist d;
        showActive(d);
        chooseByKeys(buttonsOf(d.ujlap), choice, Qt::Key_Return);
        okByKeys(d, d.OKbtn);
        got = QString::number(d.pageBreak());
    }

    static void addressList(int choice, QString& got)
    {
        TfrmErtcimlist d;
        showActive(d);
        d.OKbtn->setFocus(); // from the end of the road, round to the group
        chooseByKeys(buttonsOf(d.RadioGroup1), choice, Qt::Key_Tab);
        okByKeys(d, d.OKbtn);
        got = QString::number(d.RadioGroup1->itemIndex());
    }

    static void condominium(int choice, QString& got)
    {
        TFrmTHazNew w;
        showActive(w);
        QVERIFY(tabTo(w.THazAdatedit));
        key(Qt::Key_Return);
        QCOMPARE(w.editMode(), 2);
        chooseByKeys(buttonsOf(w.lksz), choice, Qt::Key_Tab);
        key(Qt::Key_Return);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.editMode(), 0);
        got = one(QStringLiteral("select LKSZ from THAZ where ID = 1"));
    }

    static void unitSheet(int choice, QString& got)
    {
        TFrmAlbetet w;
        showActive(w);
        QVERIFY(focusIn(w.GridAlbList));
        key(Qt::Key_Return);
        QCOMPARE(w.PC->currentWidget(), w.ts_THazAlbInfo);
        QVERIFY(tabBackTo(w.sb_AlbInfo_edit));
        key(Qt::Key_Return);
        QCOMPARE(w.EditMode, 2);
        chooseByKeys(buttonsOf(w.AlbInfo_BEFTIP), choice, Qt::Key_Return);
        QVERIFY(tabTo(w.AlbInfoOKbtn));
        key(Qt::Key_Return);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.EditMode, 0);
        got = one(QStringLiteral("select BEFTIP from ALBETETEK where ID = 10"));
    }

    static void account(int choice, QString& got)
    {
        TFrmSzr w;
        showActive(w);
        w.newClick();
        QVERIFY(focusIn(w.Fkv));
        typeKeys(QStringLiteral("5"));
        // The short name first (leaving it empty is refused), then back into the group.
        QVERIFY(tabTo(w.rnev));
        typeKeys(QStringLiteral("Költségek"));
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        chooseByKeys({w.fs, w.gs}, choice, Qt::Key_Return);
        QVERIFY(focusIn(w.rnev));
        QVERIFY(tabTo(w.OKbtn));
        key(Qt::Key_Return);
        QCOMPARE(Dialogs::shown(), QStringList());
        got = one(QStringLiteral("select FA from SZREND where FKV = '5'"));
    }

    static void rounding(int choice, QString& got)
    {
        TfrmKerekites d;
        showActive(d);
        chooseByKeys({d.Kikapcsolva, d.Bekapcsolva}, choice, Qt::Key_Tab);
        QVERIFY(focusIn(d.Mentes));
        key(Qt::Key_Return);
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("info: Változtatás elmentve!")});
        got = globalValue(QStringLiteral("kerekites"));
    }

    static void period(int choice, QString& got)
    {
        TfrmIdo3 d;
        showActive(d);
        chooseByKeys({d.rgNevsor, d.rgAlbetetszam}, choice,
                     Qt::Key_Tab); // Enter moves nowhere here
        okByKeys(d, d.OKbtn);
        got = QString::number(d.rgItemIndex());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstRadioKeys)
#include "tst_radiokeys.moc"
