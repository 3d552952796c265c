// The radio groups of the program's windows chosen by keys alone, one window of each kind and
// each shape of group, each opened on a row (or a choice the program made) other than the
// first: Tab to the group lands on its choice, the arrows move the choice (in a window whose
// keys move on by Down and Up only Left and Right; elsewhere all four, in a column as in a row),
// Tab leaves, Shift+Tab comes back to the choice, Enter or Tab leaves again, and what the window
// stores (its row) or answers (a list's parameters) is the choice. Where the keys move on by
// Down and Up, walking past the group by them stores the row unchanged.
#include "core/aktctx.h"
#include "core/controls/radiogroup.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmkerekites.h"
#include "core/frmmain.h"
#include "core/session.h"
#include "core/workdate.h"
#include "masterdata/frmalbetetjelleg.h"
#include "masterdata/frmkiegdata.h"
#include "masterdata/frmpartner.h"
#include "masterdata/frmszr.h"
#include "masterdata/frmtipkez.h"
#include "register/frmalbetet.h"
#include "register/frmalbmerok.h"
#include "register/frmthaznew.h"
#include "reports/frmido3.h"
#include "reports/frmtorzslist.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/clerkkeys.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/mainwindowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

namespace
{

// The codes the unit sheet's lists offer, the unit's owner with an open and a closed meter, two
// accounts, two partners and a supplementary type: in each pair the first row chooses the first
// button, the second row another.
const char* const kFixture[] = {
    "INSERT INTO ALB_JELLEG (ID, NEV, LAKASTIP) VALUES (31, 'Lakás', 0)",
    "INSERT INTO ALB_JELLEG (ID, NEV, LAKASTIP) VALUES (32, 'Üzlet', 1)",
    "INSERT INTO KOMF_FOK (ID, NEV) VALUES (41, 'Komfortos')",
    "INSERT INTO TUL_VISZONY (ID, NEV) VALUES (51, 'Magán')",
    "INSERT INTO LAKOK (ID, NEV, IRSZ, VAROS, CIM) VALUES (900, 'Cukor Csaba', '1111', "
    "'Budapest', 'Fő utca 12')",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, TULAJ, MEGJELENITENDO, AKTIV) "
    "VALUES (9001, 1, 10, 900, 'Cukor Csaba', 1, 1, 1)",
    "INSERT INTO ORATIP (ID, NEV, UNIT) VALUES (1, 'Hidegvíz', 'm3')",
    "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, GYSZ, DATUM, ORAALLAS, "
    "ELSZAMOLAS, AKTIV) VALUES (1, 1, 10, 900, 1, 'V-001', '2020.12.31', 10, 0, 1)",
    "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, GYSZ, DATUM, ORAALLAS, "
    "ELSZAMOLAS, AKTIV) VALUES (2, 1, 10, 900, 1, 'V-002', '2020.12.31', 20, 0, 0)",
    "INSERT INTO SZREND (ID, FKV, RNEV, NEV, FA) VALUES (801, '11', 'Telkek', 'Telkek', 0)",
    "INSERT INTO SZREND (ID, FKV, RNEV, NEV, FA) VALUES (802, '36', 'Követelések', "
    "'Egyéb követelések', 1)",
    "INSERT INTO PARTNEREK (ID, KOD, NEV, VAROS, CIM, TIPUS) VALUES (701, '001', 'Alfa Kft.', "
    "'Pécs', 'Fő tér 1.', 0)",
    "INSERT INTO PARTNEREK (ID, KOD, NEV, VAROS, CIM, TIPUS) VALUES (702, '002', 'Béta Bt.', "
    "'Pécs', 'Fő tér 2.', 1)",
    "INSERT INTO KIEGTIPS (TIPS_ID, VALASZ_ID, TIPUSNEV, FIXVALASZ, VALASZTIP) "
    "VALUES (2, 0, 'Emelet', 0, 'N')",
};

using clerk::focusIn;
using clerk::focusName;
using clerk::key;
using clerk::one;
using clerk::tabBackTo;
using clerk::tabTo;
using clerk::typeKeys;

enum Window {
    OwnerList,
    AddressList,
    Condominium,
    UnitSheet,
    NewAccount,
    Account,
    Partner,
    UnitKind,
    SupplementaryType,
    Rounding,
    Period
};

// The arrows that choose in a window: Left and Right alone where its keys move on by Down and
// Up, all four elsewhere (and in a group the window leaves them to).
enum class Arrows { LeftRight, All };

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

QAbstractButton* chosenOf(const QList<QAbstractButton*>& group)
{
    for (QAbstractButton* b : group)
        if (b->isChecked())
            return b;
    return nullptr;
}

// Tab to the group (unless the focus is in it): the focus lands on the choice made, on the
// first button while none is.
void tabToChoice(const QList<QAbstractButton*>& group)
{
    QWidget* box = group.first()->parentWidget();
    QVERIFY2(focusIn(box) || tabTo(box), qPrintable(focusName()));
    QAbstractButton* chosen = chosenOf(group);
    QCOMPARE(focused(), chosen ? chosen : group.first());
}

// From where the focus stands: Tab to the group, the arrows to `choice`, out by Tab and back
// by Shift+Tab, and out by `leave`. With all four arrows, Down/Up alternate with Right/Left.
void chooseByKeys(const QList<QAbstractButton*>& group, int choice, int leave,
                  Arrows arrows = Arrows::All)
{
    QWidget* box = group.first()->parentWidget();
    tabToChoice(group);
    if (QTest::currentTestFailed())
        return;
    QAbstractButton* stop = focused();
    int at = int(group.indexOf(stop));
    // A choice already made is left and made again.
    QList<bool> steps; // forward or back
    if (at == choice)
        steps << (at == 0) << (at != 0);
    for (int i = at; i != choice; i += choice > at ? 1 : -1)
        steps << (choice > at);
    for (int i = 0; i < steps.size(); ++i) {
        const bool on = steps[i];
        const bool across = i % 2 || arrows == Arrows::LeftRight;
        key(across ? (on ? Qt::Key_Right : Qt::Key_Left) : (on ? Qt::Key_Down : Qt::Key_Up));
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

// From the group's choice (the focus on it) Down and Up leave it as they leave any field,
// Shift+Tab and Tab come back, and the choice stays.
void walkPastByDown(const QList<QAbstractButton*>& group)
{
    QWidget* box = group.first()->parentWidget();
    QAbstractButton* chosen = focused();
    QVERIFY(chosen && group.contains(chosen) && chosen->isChecked());
    key(Qt::Key_Down);
    QVERIFY2(!focusIn(box), qPrintable(focusName()));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), chosen);
    key(Qt::Key_Up);
    QVERIFY2(!focusIn(box), qPrintable(focusName()));
    key(Qt::Key_Tab);
    QCOMPARE(focused(), chosen);
    QCOMPARE(chosenOf(group), chosen);
}

// At the group Tab reaches: the arrows to `choice`, or (-1) a walk past it by Down and Up.
void atGroup(const QList<QAbstractButton*>& group, int choice, int leave, Arrows arrows)
{
    if (choice >= 0) {
        chooseByKeys(group, choice, leave, arrows);
        return;
    }
    tabToChoice(group);
    if (!QTest::currentTestFailed())
        walkPastByDown(group);
}

QList<QAbstractButton*> buttonsOf(const QButtonGroup* g)
{
    return g->buttons();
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
        // A housing cooperative; its unit pays by transfer.
        Condo::unitHouse()
            .set(QStringLiteral("LKSZ"), 1)
            .unit(Unit::flat(10, "A4").set(QStringLiteral("BEFTIP"), 1))
            .insert();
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
        // A column of four in a list's parameters (a period dialog's keys), the third chosen.
        for (int i = 0; i < 4; ++i)
            QTest::addRow("Törzslista, Lapváltás beállítása %d", i)
                << int(OwnerList) << i << QString::number(i);
        // Two columns of five in a list's choice dialog (no keys of its own), the fourth chosen.
        for (int i = 0; i < 5; ++i)
            QTest::addRow("Értesítési címlista, Szűrési feltétel %d", i)
                << int(AddressList) << i << QString::number(i);
        // A row of two in the condominium sheet (Enter saves there), a housing cooperative.
        for (int i = 0; i < 2; ++i)
            QTest::addRow("condominium sheet, Társasház/Lakásszövetkezet %d", i)
                << int(Condominium) << i << QString::number(i);
        // A row of three in the unit sheet (the dialog keys), paying by transfer.
        for (int i = 0; i < 3; ++i)
            QTest::addRow("unit sheet, befizetés típusa %d", i)
                << int(UnitSheet) << i << QString::number(i);
        // The window's own buttons in a button group, in a code table: none chosen in a new
        // row; a collecting account shown after a current one.
        QTest::addRow("chart of accounts, new, Forgalmi számla") << int(NewAccount) << 0 << "0";
        QTest::addRow("chart of accounts, new, Gyűjtő számla") << int(NewAccount) << 1 << "1";
        for (int i = 0; i < 2; ++i)
            QTest::addRow("chart of accounts, Gyűjtő account, %d", i)
                << int(Account) << i << QString::number(i);
        // A code table that leaves every arrow to its group of two columns, "Nem lakás".
        for (int i = 0; i < 2; ++i)
            QTest::addRow("Albetét jellege, Helyiség típusa %d", i)
                << int(UnitKind) << i << QString::number(i);
        // The window's own buttons in a column, in a settings dialog, rounding on.
        for (int i = 0; i < 2; ++i)
            QTest::addRow("Kerekítés beállítása %d", i) << int(Rounding) << i << QString::number(i);
        // The window's own buttons in a row, in a period dialog, "Albetétszám" chosen.
        for (int i = 0; i < 2; ++i)
            QTest::addRow("Időszak megadása, Rendezettség %d", i)
                << int(Period) << i << QString::number(i);
    }
    void everyChoiceByKeys()
    {
        QFETCH(int, window);
        QFETCH(int, choice);
        QFETCH(QString, stored);
        QCOMPARE(inWindow(Window(window), choice), stored);
    }

    // Where the window's keys move on by Down and Up, a clerk walking past the group by them
    // changes nothing: the row (or the answer) is stored as the window showed it.
    void walkingPastByDownKeepsTheChoice_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Törzslista") << int(OwnerList) << "2";
        QTest::newRow("unit sheet, by transfer") << int(UnitSheet) << "1";
        QTest::newRow("chart of accounts, Gyűjtő account") << int(Account) << "1";
        // Two columns of three in a code table, a customer shown after a supplier.
        QTest::newRow("Partner, Vevő") << int(Partner) << "1";
        // A column of three in a dialog whose fields carry its keys.
        QTest::newRow("Kiegészítő adattípus, Szám") << int(SupplementaryType) << "0|N";
    }
    void walkingPastByDownKeepsTheChoice()
    {
        QFETCH(int, window);
        QFETCH(QString, stored);
        QCOMPARE(inWindow(Window(window), -1), stored);
    }

    // The main window's order of the condominium list is one group: one stop, at the order
    // chosen, and the arrows choose the other order.
    void searchOrderByKeys()
    {
        m_f.reset();
        MainWindowFixture f;
        Condo(1, "Zöld").kod("A1").address("1111", "Budapest", "Zöld utca", "1").insert();
        Condo(2, "Alma").kod("B2").address("1111", "Budapest", "Alma utca", "2").insert();
        TFrmMain& frm = f.open();
        showActive(frm);
        const QString byCode = one(QStringLiteral("select LISTAS from THAZ_VIEW where ID = 1"));
        QVERIFY(frm.DBTHaz->itemText(0).startsWith(QStringLiteral("Alma")));
        QVERIFY(tabTo(frm.ns));
        QCOMPARE(focused(), frm.ns);
        const QList<std::pair<int, QRadioButton*>> steps{
            {Qt::Key_Right, frm.ks}, {Qt::Key_Up, frm.ns}, {Qt::Key_Down, frm.ks}};
        for (const auto& [arrow, chosen] : steps) {
            key(arrow);
            QCOMPARE(focused(), chosen);
            QVERIFY(chosen->isChecked());
            QCOMPARE(frm.DBTHaz->itemText(0) == byCode, chosen == frm.ks);
            key(Qt::Key_Tab); // one stop: out of the group
            QVERIFY2(focused() != frm.ns && focused() != frm.ks, qPrintable(focusName()));
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focused(), chosen);
        }
    }

    // "Albetét mérőórák": Tab goes round from the meters to their readings, on to the status
    // filter at its choice and back to the meters; the arrows choose the filter.
    void meterFilterByTab()
    {
        TFrmAlbmerok w;
        showActive(w);
        w.GridMOraList->setFocus();
        QTRY_VERIFY(focusIn(w.GridMOraList));
        QCOMPARE(w.TblMOraList->rowCount(), 1);
        key(Qt::Key_Tab);
        QVERIFY(focusIn(w.GridMOraAllas));
        key(Qt::Key_Tab);
        QCOMPARE(focused(), w.RadioGroupFilter->button(0));
        key(Qt::Key_Right); // "Lezárt"
        QCOMPARE(w.RadioGroupFilter->itemIndex(), 1);
        QCOMPARE(w.TblMOraList->value(QStringLiteral("GYSZ")).toString(), QStringLiteral("V-002"));
        QCOMPARE(w.TblMOraList->rowCount(), 1);
        QVERIFY(focusIn(w.RadioGroupFilter));
        key(Qt::Key_Tab);
        QVERIFY(focusIn(w.GridMOraList));
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), w.RadioGroupFilter->button(1));
    }

private:
    // Opens the window on its row (or its choice), chooses `choice` by keys at its group (-1:
    // walks past it by Down and Up), stores by keys and gives what was stored.
    static QString inWindow(Window window, int choice)
    {
        QString got;
        switch (window) {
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
        case NewAccount:
        case Account:
            account(window == NewAccount, choice, got);
            break;
        case Partner:
            partner(choice, got);
            break;
        case UnitKind:
            unitKind(choice, got);
            break;
        case SupplementaryType:
            supplementaryType(choice, got);
            break;
        case Rounding:
            rounding(choice, got);
            break;
        case Period:
            period(choice, got);
            break;
        }
        return QTest::currentTestFailed() ? QStringLiteral("(failed)") : got;
    }

    // OK reached by Tab and pressed by Enter: the dialog's answer.
    static void okByKeys(QDialog& d, QAbstractButton* ok)
    {
        QVERIFY(tabTo(ok));
        key(Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // A code table's row: the list moved to it, "Javít" by Enter, the group, "Elfogad" by keys.
    static void codeTableRow(TCodeTableForm& w, int id, const QList<QAbstractButton*>& group,
                             int choice, Arrows arrows)
    {
        showActive(w);
        QVERIFY(w.list()->locate(QStringLiteral("ID"), id));
        w.Grid->setFocus();
        QTRY_VERIFY(focusIn(w.Grid));
        key(Qt::Key_Return);
        QCOMPARE(w.EditMode, int(TCodeTableForm::Changing));
        atGroup(group, choice, Qt::Key_Tab, arrows);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(tabTo(w.OKbtn));
        key(Qt::Key_Return);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.EditMode, int(TCodeTableForm::Browse));
    }

    static void ownerList(int choice, QString& got)
    {
        TFrmTorzslist d;
        d.ujlap->setItemIndex(2);
        showActive(d);
        atGroup(buttonsOf(d.ujlap), choice, Qt::Key_Return, Arrows::LeftRight);
        okByKeys(d, d.OKbtn);
        got = QString::number(d.pageBreak());
    }

    static void addressList(int choice, QString& got)
    {
        TfrmErtcimlist d;
        d.RadioGroup1->setItemIndex(3);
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
        atGroup(buttonsOf(w.AlbInfo_BEFTIP), choice, Qt::Key_Return, Arrows::LeftRight);
        QVERIFY(tabTo(w.AlbInfoOKbtn));
        key(Qt::Key_Return);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.EditMode, 0);
        got = one(QStringLiteral("select BEFTIP from ALBETETEK where ID = 10"));
    }

    static void account(bool isNew, int choice, QString& got)
    {
        TFrmSzr w;
        if (!isNew) {
            codeTableRow(w, 802, {w.fs, w.gs}, choice, Arrows::LeftRight);
            got = one(QStringLiteral("select FA from SZREND where ID = 802"));
            return;
        }
        showActive(w);
        w.newClick();
        QVERIFY(focusIn(w.Fkv));
        typeKeys(QStringLiteral("5"));
        // The short name first (leaving it empty is refused), then back into the group.
        QVERIFY(tabTo(w.rnev));
        typeKeys(QStringLiteral("Költségek"));
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        chooseByKeys({w.fs, w.gs}, choice, Qt::Key_Return, Arrows::LeftRight);
        QVERIFY(focusIn(w.rnev));
        QVERIFY(tabTo(w.OKbtn));
        key(Qt::Key_Return);
        QCOMPARE(Dialogs::shown(), QStringList());
        got = one(QStringLiteral("select FA from SZREND where FKV = '5'"));
    }

    static void partner(int choice, QString& got)
    {
        TFrmPartner w;
        codeTableRow(w, 702, buttonsOf(w.tipusItems), choice, Arrows::LeftRight);
        got = one(QStringLiteral("select TIPUS from PARTNEREK where ID = 702"));
    }

    static void unitKind(int choice, QString& got)
    {
        TFrmAlbetetJelleg w;
        codeTableRow(w, 32, buttonsOf(w.LAKASTIP), choice, Arrows::All);
        got = one(QStringLiteral("select LAKASTIP from ALB_JELLEG where ID = 32"));
    }

    static void supplementaryType(int choice, QString& got)
    {
        TfrmKiegdata w;
        showActive(w);
        bool done = false;
        clerk::onDialog<TfrmTipKez>(&done, [choice](TfrmTipKez& d) {
            QCOMPARE(QApplication::focusWidget(), d.Edit1);
            atGroup(buttonsOf(d.rg2Items), choice, Qt::Key_Tab, Arrows::LeftRight);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(tabTo(d.BitBtn1));
            key(Qt::Key_Return);
        });
        w.BitBtn2Click();
        QVERIFY(done);
        QCOMPARE(Dialogs::shown(), QStringList());
        got = one(QStringLiteral(
            "select FIXVALASZ, trim(VALASZTIP) from KIEGTIPS where TIPS_ID = 2 and VALASZ_ID = 0"));
    }

    static void rounding(int choice, QString& got)
    {
        KerekitesBe = 1;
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
        d.rgAlbetetszam->setChecked(true);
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
