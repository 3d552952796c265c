// The editing windows of invoices, mixed vouchers and late interest gone through by keys
// alone, the pointer parked away from them: from the list to the dialog, each field in its
// order, "Elfogad" by keys, and each value found in the database where it was typed; Esc
// leaves the late-interest windows from their lists.
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "documents/frmbeszla.h"
#include "documents/frmbeszlafej.h"
#include "documents/frmbeszlatet.h"
#include "documents/frmkeskam.h"
#include "documents/frmkeskamt.h"
#include "documents/frmkiszla.h"
#include "documents/frmkiszlafej.h"
#include "documents/frmkiszlatet.h"
#include "documents/frmvb.h"
#include "documents/frmvbf.h"
#include "documents/frmvbj.h"
#include "documents/frmvbt.h"
#include "documents/keskam.h"
#include "documents/kiszla.h"
#include "documents/vegyes.h"
#include "tests/documents/beszlarows.h"
#include "tests/documents/keskamrows.h"
#include "tests/documents/kiszlarows.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/clerkkeys.h"
#include "tests/support/fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <map>

namespace
{

// What the invoice and voucher rows need beside the incoming invoices' books: the year's
// outgoing and voucher ranges, an own bank account, a payment method, a cost centre, a work
// number and a title of the title vouchers.
const char* const kBooks[] = {
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'K', 'K', 0, 999, 40)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'V', 'V', 0, 999, 60)",
    "insert into BANKOK (ID, NEV, ROVIDNEV) values (1, 'Országos Takarék', 'OTP')",
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
    "values (1, 1, 'OTP', '1111111122222222', 1, 1)",
    "update or insert into FIZMOD (KOD, NEV) values (1, 'Átutalás') matching (KOD)",
    "insert into KTGH (ID, KOD, NEV, THAZ_ID) values (7, 'K7', 'Lépcsőház', 1)",
    "insert into MSZ (ID, THAZID, KOD, NEV) values (8, 1, 'M8', 'Tetőjavítás')",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "values (9, 'FEL', 'Felújítás', 10, 5, 'T', 5211, 100, 'K', 454, 100)",
};

// Sets up the books of one case. The fixture rows go in first, then kBooks, then the context, and
// only then f.start(). The destructor resets the work date to a null QDate and forgets the dialogs
// shown, so the next case does not inherit them.
struct Books {
    Fixture f;
    // fkvTipus goes to both the fixture and the context. The data rows pass 1 for double entry and
    // 0 for single entry.
    explicit Books(int fkvTipus)
    {
        beszlarows::fixture(fkvTipus);
        runFixture(kBooks);
        beszlarows::context(fkvTipus);
        f.start();
    }
    ~Books()
    {
        WorkDate::setToday(QDate());
        Dialogs::clearShown();
    }
};

using clerk::key;
using clerk::one;
using clerk::tabTo;
using clerk::walk;

// Shorthand for the widget that holds the keyboard focus, compared below with the field each key
// should reach.
QWidget* focus()
{
    return QApplication::focusWidget();
}

// Shows a list window, active, with the pointer away from it; the list has the focus.
void openList(QDialog& w, QWidget* list)
{
    // Puts the pointer far outside the window before it is shown, so that only the keys act on its
    // widgets.
    QCursor::setPos(QPoint(4000, 4000));
    showActive(w);
    // Activation and focus arrive through the event loop, so this waits until the list holds the
    // focus rather than checking once.
    QTRY_COMPARE(focus(), list);
}

// --- incoming invoices ---

void incomingHead(int fkv)
{
    // Declared before the window, so the window is destroyed first and the books are torn down
    // last.
    Books b(fkv);
    TFrmBeszla w;
    openList(w, w.Gridf);
    // onDialog is given its handler before the key that opens the dialog, and it records in ran
    // that the handler ran; the QVERIFY after the key fails if the dialog never came.
    bool ran = false;
    clerk::onDialog<TFrmBeszlaFEj>(&ran, [](TFrmBeszlaFEj& d) {
        // Each entry names a field, the text typed there and, where given, the key that leaves it;
        // Down leaves Szlakelt forward and Up comes back from Fizhat.
        walk({
            {d.Szamlaszam, "SZ-77"},
            {d.Szlatelj, "20240305"},
            {d.Szlakelt, "20240304", Qt::Key_Down},
            {d.Fizhat, "20240320", Qt::Key_Up},
        });
        // Up went back, and neither Up nor Down stepped a date.
        QCOMPARE(d.Fizhat->value(), QDate(2024, 3, 20));
        // Back on Szlakelt, nothing is typed and Down moves on; its date must still be the
        // 2024-03-04 typed before.
        walk({{d.Szlakelt, "", Qt::Key_Down}});
        QCOMPARE(d.Szlakelt->value(), QDate(2024, 3, 4));
        // An entry with no text only passes through its field, so Fizhat keeps 2024-03-20.
        walk({
            {d.Fizhat},
            {d.PartnerId, "L"},
            {d.Mgj, "Liftjavítás"}, // past the picker button
            {d.OKbtn},
        });
    });
    // Insert in the head list opens the head dialog, where the handler above runs.
    key(Qt::Key_Insert);
    QVERIFY(ran);
    // The digits typed as 20240305 come back as the text 2024.03.05.
    QCOMPARE(one(QStringLiteral("select SZAMLASZAM, SZLATELJ, SZLAKELT, FIZHAT, PARTNERID, MGJ, "
                                "BIZSZAM from BESZLAF")),
             QStringLiteral("SZ-77|2024.03.05|2024.03.04|2024.03.20|4|Liftjavítás|13"));
}

void incomingItem(int fkv)
{
    Books b(fkv);
    // The item list needs a head to belong to, so one is saved for partner 4 before the window
    // opens.
    beszlarows::head(4, QStringLiteral("SZ-1"));
    TFrmBeszla w;
    openList(w, w.Gridf);
    // tabTo reports whether Tab reached the item list, so a broken focus chain fails here rather
    // than at Insert.
    QVERIFY(tabTo(w.Gridt)); // the head list lets Tab go on to the items
    bool ran = false;
    clerk::onDialog<TFrmBeszlatet>(&ran, [](TFrmBeszlatet& d) {
        walk({
            {d.Mgj, "Felvonó"},
            {d.mennyi, "3"},
            {d.Egyseg, "d"},
            {d.ear, "1250"},
        });
        // After the unit price the focus skips to the net amount, which is computed: 3 × 1250 =
        // 3750. QTRY waits for the value to appear.
        QCOMPARE(focus(), d.NettoFt);
        QTRY_COMPARE(d.NettoFt->Value(), 3750.0);
        // Return leaves the computed net field for the VAT key.
        key(Qt::Key_Return);
        QCOMPARE(focus(), d.AfaId);
        // The VAT key chosen from its opened list: the focus stays in the field.
        key(Qt::Key_F2);
        QTRY_VERIFY(d.AfaId->view()->isVisible());
        clerk::typeKeys(QStringLiteral("2"));
        // Return goes to the open list itself, which closes it; the focus must come back to the
        // combo, not move on.
        QTest::keyClick(d.AfaId->view(), Qt::Key_Return);
        QTRY_VERIFY(!d.AfaId->view()->isVisible());
        QTRY_COMPARE(focus(), d.AfaId);
        // keyValue gives the stored key of the chosen entry, here 1, not the text typed to find
        // it.
        QCOMPARE(d.AfaId->keyValue().toInt(), 1);
        key(Qt::Key_Return);
        QCOMPARE(focus(), d.AfaFt);
        // The VAT amount is filled in from the net amount and the chosen key. With the gross
        // amount it adds up to 3750 + 1012 = 4762, as the row checked below shows.
        QTRY_COMPARE(d.AfaFt->Value(), 1012.0);
        key(Qt::Key_Return);
        walk({
            {d.BruttoFt},
            {d.JogcimId, "V"},
            {d.Koltseghely, "L"},
            {d.Munkaszam, "T"},
            {d.OKbtn},
        });
    });
    // With the item list focused, Insert opens the item dialog instead of the head dialog.
    key(Qt::Key_Insert); // Insert in the item list adds an item
    QVERIFY(ran);
    // ME reads "db" though only "d" was typed: the unit field completed it.
    QCOMPARE(one(QStringLiteral("select MGJ, MENNYISEG, ME, EGYSEGAR, NETTOFT, AFAID, AFAFT, "
                                "BRUTTOFT, JOGCIMID, KTGH, MSZ from BESZLAT")),
             QStringLiteral("Felvonó|3|db|1250|3750|1|1012|4762|1|7|8"));
}

void incomingPosting(int fkv)
{
    Books b(fkv);
    // The head and one item of 10 000 give the posting something to book.
    const qint64 biz = beszlarows::head(4, QStringLiteral("SZ-1"));
    beszlarows::item(biz, 1, 10000);
    TFrmBeszla w;
    openList(w, w.Gridf);
    // The tool button knyv is reached by Tab alone, then pressed with Space.
    QVERIFY(tabTo(w.knyv));
    // Queued before the press: the "yes" to the confirmation question that posting asks.
    Dialogs::pushAnswer(true);
    bool ran = false;
    // Posting opens the head dialog for the posting date Bizdatum.
    clerk::onDialog<TFrmBeszlaFEj>(&ran, [](TFrmBeszlaFEj& d) {
        walk({
            {d.Bizdatum, "20240331"},
            {d.OKbtn},
        });
    });
    key(Qt::Key_Space);
    QVERIFY(ran);
    // KONYVELT 1 marks the invoice posted, and the posting voucher carries the date typed in the
    // dialog.
    QCOMPARE(one(QStringLiteral("select f.KONYVELT, b.DATUM from BESZLAF f join FKVBIZ b on "
                                "b.ID = f.FKVBIZ")),
             QStringLiteral("1|2024.03.31"));
}

// --- outgoing invoices ---

void outgoingHeadByKeys(int fkv)
{
    // The outgoing head dialog is walked field by field, checked against the KISZLAF row at the
    // end.
    Books b(fkv);
    TFrmKiszla w;
    openList(w, w.Gridf);
    bool ran = false;
    clerk::onDialog<TFrmKiszlaFEj>(&ran, [](TFrmKiszlaFEj& d) {
        walk({
            {d.Szlakelt, "20240302"},
            {d.Szlatelj, "20240301", Qt::Key_Down},
        });
        QCOMPARE(d.Szlatelj->value(), QDate(2024, 3, 1)); // Down moved, the year stays
        walk({
            {d.Fizhat},
            {d.PartnerId, "L"},
            {d.Mgj, "Bérleti díj"}, // past the picker button
            {d.Fm, "Á"},
            {d.nap, "8"},
        });
        key(Qt::Key_Down); // the account list's own key: its first account
        walk({{d.Bnk}, {d.OKbtn}});
    });
    key(Qt::Key_Insert);
    QVERIFY(ran);
    // FIZHAT is not typed: 2024.03.09 matches 2024.03.01 plus the 8 days typed in nap. FM 1 is the
    // payment method of kBooks found by "Á", and BIZSZAM 41 follows the CURRENTID 40 of the 'K'
    // range in kBooks.
    QCOMPARE(one(QStringLiteral("select SZLAKELT, SZLATELJ, FIZHAT, PARTNERID, MGJ, FM, NAP, BNK, "
                                "BIZSZAM from KISZLAF")),
             QStringLiteral("2024.03.02|2024.03.01|2024.03.09|4|Bérleti díj|1|8|1|41"));
}

void outgoingItem(int fkv)
{
    Books b(fkv);
    // An open outgoing head to which the item is added.
    kiszlarows::head();
    TFrmKiszla w;
    openList(w, w.Gridf);
    QVERIFY(tabTo(w.Gridt));
    bool ran = false;
    clerk::onDialog<TFrmKiszlatet>(&ran, [](TFrmKiszlatet& d) {
        // szt is only passed through; the amounts after Koltseghely are left to the dialog.
        walk({
            {d.szt},
            {d.Sor1, "Terembérlet"},
            {d.Sor2, "március"},
            {d.db, "2"},
            {d.Me, "d"},
            {d.Ar, "15000"},
            {d.Szj, "7020"},
            {d.JogcimId, "B"},
            {d.AfaId, "5"},
            {d.Koltseghely, "L"}, // the amounts are shown, not typed
            {d.Mgj, "Nagyterem"},
            {d.OKbtn},
        });
    });
    key(Qt::Key_Insert); // Insert in the item list adds an item
    QVERIFY(ran);
    // NETTOFT 30000 is 2 × 15000, and BRUTTOFT 31500 is 30000 + 1500. "d" is completed to "db" as
    // on the incoming side.
    QCOMPARE(
        one(QStringLiteral("select SOR1, SOR2, DB, ME, AR, SZJ, JOGCIMID, AFAID, KTGH, MGJ, "
                           "NETTOFT, AFAFT, BRUTTOFT from KISZLAT")),
        QStringLiteral("Terembérlet|március|2|db|15000|7020|2|3|7|Nagyterem|30000|1500|31500"));
}

void outgoingPosting(int fkv)
{
    Books b(fkv);
    // The invoice gets an item and is closed through KiszlaWin::closeInvoice before the window
    // opens, so it is already closed when knyv is pressed.
    const int biz = kiszlarows::head();
    kiszlarows::rentItem(biz);
    KiszlaWin::closeInvoice(1, 2024, biz);
    TFrmKiszla w;
    openList(w, w.Gridf);
    QVERIFY(tabTo(w.knyv));
    Dialogs::pushAnswer(true);
    bool ran = false;
    clerk::onDialog<TFrmKiszlaFEj>(&ran, [](TFrmKiszlaFEj& d) {
        walk({
            {d.Bizdatum, "20240331"},
            {d.OKbtn},
        });
    });
    key(Qt::Key_Space);
    QVERIFY(ran);
    QCOMPARE(one(QStringLiteral("select f.KONYVELT, b.DATUM from KISZLAF f join FKVBIZ b on "
                                "b.ID = f.FKVBIZ")),
             QStringLiteral("1|2024.03.31"));
}

// --- mixed vouchers ---

int voucherHead(bool jc)
{
    // Saves a voucher head of house 1, year 2024, under the AktFkvTipus that Books set. jc picks a
    // title voucher, whose items go through Gridj. Returns what Vegyes::saveHead returns.
    Vegyes::Head h;
    h.thazId = 1;
    h.ev = 2024;
    h.fkvTip = AktFkvTipus;
    h.vbdat = QDate(2024, 3, 5);
    h.megj = QStringLiteral("Átvezetés");
    h.jc = jc;
    return Vegyes::saveHead(h);
}

void voucherHeadByKeys(int fkv)
{
    Books b(fkv);
    TFrmVB w;
    openList(w, w.Gridf);
    bool ran = false;
    clerk::onDialog<TFrmVBF>(&ran, [](TFrmVBF& d) {
        // Down leaves the date for Megj and Up returns to it. The next entry only passes the date
        // again, so its value must be unchanged.
        walk({{d.VbDat, "20240131", Qt::Key_Down}, {d.Megj, "Évközi átvezetés", Qt::Key_Up}});
        // Up came back, and neither Down nor Enter stepped the date.
        walk({{d.VbDat}});
        // 2024-01-31 as typed: neither the arrows nor Enter stepped it.
        QCOMPARE(d.VbDat->value(), QDate(2024, 1, 31));
        // Space typed into JC ticks it, stored as JC 1.
        walk({{d.Megj}, {d.JC, " "}, {d.OKbtn}});
    });
    key(Qt::Key_Insert);
    QVERIFY(ran);
    // ID 61 follows the CURRENTID 60 of the 'V' range in kBooks.
    QCOMPARE(one(QStringLiteral("select ID, VBDAT, MEGJ, JC from VEGYESF")),
             QStringLiteral("61|2024.01.31|Évközi átvezetés|1"));
}

void voucherItemByKeys(int fkv)
{
    Books b(fkv);
    voucherHead(false);
    TFrmVB w;
    openList(w, w.Gridf);
    QVERIFY(tabTo(w.Gridt));
    bool ran = false;
    QVariant row;
    // row is captured by reference so the key chosen inside the dialog can be checked in the saved
    // row afterwards; fkv is captured by value.
    clerk::onDialog<TFrmVBT>(&ran, [&row, fkv](TFrmVBT& d) {
        walk({
            {d.Hival}, // the first opening has its first field focused
            {d.Opn},
            {d.JogcimId, "V"},
        });
        // The row list picks its first allowed row by Down. That row depends on the fixture, so
        // its key is recorded rather than fixed in the expected text.
        key(Qt::Key_Down); // the row list's own key: the first row the title allows
        row = d.FkvId->keyValue();
        QVERIFY(row.toInt() > 0);
        walk({{d.FkvId}, {d.Hiv}});
        // TkJel is walked only for double entry, and the TKJEL check after saving is limited to
        // the same case.
        if (fkv == 1)
            walk({{d.TkJel, "K"}});
        walk({
            {d.Ft, "12500"},
            {d.Koltseghely, "L"},
            {d.Munkaszam, "T"},
            {d.Megj, "Vízóra csere"},
            {d.OKbtn},
        });
    });
    key(Qt::Key_Insert); // Insert in the item list adds an item
    QVERIFY(ran);
    QCOMPARE(one(QStringLiteral("select JOGCIMID, FKVID, FT, KTGH, MSZ, MEGJ from VEGYEST")),
             QStringLiteral("1|%1|12500|7|8|Vízóra csere").arg(row.toInt()));
    if (fkv == 1)
        QCOMPARE(one(QStringLiteral("select TKJEL from VEGYEST")), QStringLiteral("K"));
}

void titleVoucherItem(int fkv)
{
    Books b(fkv);
    // A title voucher head, so the title list Gridj is reachable by Tab.
    voucherHead(true);
    TFrmVB w;
    openList(w, w.Gridf);
    QVERIFY(tabTo(w.Gridj));
    bool ran = false;
    clerk::onDialog<TFrmVBJ>(&ran, [](TFrmVBJ& d) {
        walk({
            {d.JogcimId, "F"},
            {d.Ft, "40000"},
            {d.Megj, "Homlokzat"},
            {d.OKbtn},
        });
    });
    key(Qt::Key_Insert); // Insert in the title list adds a title's items
    QVERIFY(ran);
    // Title 9 of kBooks has two account columns, each with 100 in SZAZ. One entry of 40000 comes
    // back as two equal rows, ordered by TETEL.
    QCOMPARE(
        rows(QStringLiteral("select JOGCIMID, FT, MEGJ from VEGYEST order by TETEL")),
        (QStringList{QStringLiteral("9|40000|Homlokzat"), QStringLiteral("9|40000|Homlokzat")}));
}

// --- late interest ---

struct InterestBooks {
    // Unlike Books, these books set the globals directly: house 1, year 2023, entry type 0 and
    // today 2023-08-15. They also forget earlier dialogs before f.start(). The destructor resets
    // only the work date.
    Fixture f;
    InterestBooks()
    {
        keskamrows::setUp();
        AktThazId = 1;
        AktEv = 2023;
        AktFkvTipus = 0;
        WorkDate::setToday(QDate(2023, 8, 15));
        Dialogs::clearShown();
        f.start();
    }
    ~InterestBooks() { WorkDate::setToday(QDate()); }
};

// The int parameter is unused; it is there to fit the Scenario signature.
void interestComputation(int)
{
    InterestBooks b;
    TFrmKeskam w;
    openList(w, w.Grid);
    QVERIFY(tabTo(w.SpeedButton1));
    // Space on SpeedButton1 runs the computation, checked by the count of KESKAM rows it leaves.
    key(Qt::Key_Space);
    QCOMPARE(mdtest::count(QStringLiteral("select count(*) from KESKAM")), 13);
    // The lists' menu opens under its button, where the keys choose in it.
    QVERIFY(tabTo(w.SpeedButton2));
    key(Qt::Key_Space);
    QTRY_VERIFY(w.PmLista->isVisible());
    // The menu's top-left corner is the button's bottom-left corner in global coordinates.
    QCOMPARE(w.PmLista->pos(), w.SpeedButton2->mapToGlobal(QPoint(0, w.SpeedButton2->height())));
    QTest::keyClick(w.PmLista, Qt::Key_Escape);
    QTRY_VERIFY(!w.PmLista->isVisible());
    QVERIFY(tabTo(w.KrtGrid));
    // Esc from the card list closes the whole window, checked by it becoming hidden.
    key(Qt::Key_Escape); // from a list Esc leaves the window
    QTRY_VERIFY(!w.isVisible());
}

void interestCharging(int)
{
    InterestBooks b;
    // Interest is computed for house 1 before the window opens, so there is something to charge.
    Keskam::compute(1, QDate(2023, 8, 15));
    TFrmKeskamt w;
    openList(w, w.Grid);
    QVERIFY(tabTo(w.SpeedButton1));
    bool ran = false;
    clerk::onDialog<TFrmKamIdo>(&ran, [](TFrmKamIdo& d) {
        walk({
            {d.Dateto, "20230630"},
            {d.Td, "20230705"},
            {d.Fh, "20230720"},
            {d.Kt},
            {d.Jogcimid, "KA"},
            {d.OKbtn},
        });
    });
    key(Qt::Key_Space);
    QVERIFY(ran);
    // DATUM and FIZHAT are the dates typed in Td and Fh, and KLEVIG is Dateto. JID 5 is the title
    // found by "KA".
    QCOMPARE(one(QStringLiteral("select DATUM, FIZHAT, KLEVTOL, KLEVIG, JID, KAMATFT from "
                                "KESKANAL")),
             QStringLiteral("2023.07.05|2023.07.20|2023.01.01|2023.06.30|5|250"));
    // The window system gives the window back its activation once the dialog is gone.
    QApplication::setActiveWindow(&w);
    // Waits until some widget of the reactivated window has the focus before Tab is used again.
    QTRY_VERIFY(focus());
    QVERIFY(tabTo(w.Grid));
    key(Qt::Key_Escape);
    QTRY_VERIFY(!w.isVisible());
}

using Scenario = void (*)(int);
// Built once on first use; maps each data row's window name to its scenario, which takes the entry
// type.
const std::map<QString, Scenario>& scenarios()
{
    static const std::map<QString, Scenario> all{
        {QStringLiteral("incoming head"), &incomingHead},
        {QStringLiteral("incoming item"), &incomingItem},
        {QStringLiteral("incoming posting"), &incomingPosting},
        {QStringLiteral("outgoing head"), &outgoingHeadByKeys},
        {QStringLiteral("outgoing item"), &outgoingItem},
        {QStringLiteral("outgoing posting"), &outgoingPosting},
        {QStringLiteral("voucher head"), &voucherHeadByKeys},
        {QStringLiteral("voucher item"), &voucherItemByKeys},
        {QStringLiteral("title voucher item"), &titleVoucherItem},
        {QStringLiteral("interest computation"), &interestComputation},
        {QStringLiteral("interest charging"), &interestCharging},
    };
    return all;
}

} // namespace

class TstDocumentKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Runs after every row, passed or failed, so clerk forgets what it was waiting for before the
    // next row sets up its own dialogs.
    void cleanup() { clerk::forgetWaiting(); }

    void byKeysAlone_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("fkvTipus");
        // Not every window runs in both entry types. A fkvTipus of 1 is named "double entry" and 0
        // "single entry" in the row's name.
        const std::pair<const char*, int> rows[] = {
            {"incoming head", 1},        {"incoming head", 0},     {"incoming item", 1},
            {"incoming item", 0},        {"incoming posting", 1},  {"outgoing head", 1},
            {"outgoing item", 1},        {"outgoing posting", 1},  {"voucher head", 1},
            {"voucher item", 1},         {"voucher item", 0},      {"title voucher item", 1},
            {"interest computation", 0}, {"interest charging", 0},
        };
        for (const auto& [window, fkv] : rows)
            QTest::addRow("%s, %s", window, fkv ? "double entry" : "single entry")
                << QString::fromLatin1(window) << fkv;
    }
    void byKeysAlone()
    {
        QFETCH(QString, window);
        QFETCH(int, fkvTipus);
        // at() throws for a name that has no scenario, rather than running an empty one.
        scenarios().at(window)(fkvTipus);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstDocumentKeys)
#include "tst_documentkeys.moc"
