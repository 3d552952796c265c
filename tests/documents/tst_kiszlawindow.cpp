// The outgoing invoices window offscreen on the real database: which buttons (and keys) act
// for open, closed, posted, storno and reversed invoices, in a closed year, after the end of
// management and in single-entry books; the guards of a new invoice; deleting heads and
// items; closing; posting; and the printout with its copies, sample and counter.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/documentscommands.h"
#include "documents/frmkiszla.h"
#include "documents/frmkiszlafej.h"
#include "documents/frmkiszlatet.h"
#include "documents/frmszlapld.h"
#include "documents/kiszla.h"
#include "documents/rptkszl.h"
#include "platform/report/previewcontrol.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportframe.h"
#include "tests/masterdata/mdtestutil.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/fixture.h"
#include "tests/support/pdftext.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using mdtest::count;
using mdtest::exec;

namespace
{

// Rows loaded by runFixture after Ctx has inserted the condominium and the number range. VAT keys
// 1 to 4 carry the rates 27, 5, 18 and 0 that newItem's tables repeat. Partner 3 is the only one
// of type 1; newGuards turns it to type 0 to leave no buyer. Title 1 books to accounts 311 and
// 911, which Ctx sets up. The payment method uses update or insert, so the row is written whether
// or not it already exists.
const char* const kRows[] = {
    "insert into BANKOK (ID, NEV, ROVIDNEV) values (1, 'Országos Takarék', 'OTP')",
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
    "values (1, 1, 'OTP', '1111111122222222', 1, 1)",
    "insert into PARTNEREK (ID, KOD, NEV, TIPUS, IRSZAM, VAROS, CIM, ADOSZAM) "
    "values (3, 'V1', 'Bérlő Kft', 1, '7621', 'Pécs', 'Kő utca 2.', '87654321213')",
    "insert into PARTNEREK (ID, KOD, NEV, TIPUS) values (4, 'S1', 'Szállító Bt', 0)",
    "insert into AFA (ID, KULCS, NEV, TIPUS, AFAJEL) values (1, 27, 'ÁFA 27 %', 1, '27')",
    "insert into AFA (ID, KULCS, NEV, TIPUS, AFAJEL) values (2, 5, 'ÁFA 5 %', 1, '5')",
    "insert into AFA (ID, KULCS, NEV, TIPUS, AFAJEL) values (3, 18, 'ÁFA 18 %', 1, '18')",
    "insert into AFA (ID, KULCS, NEV, TIPUS, AFAJEL) values (4, 0, 'Mentes', 1, 'AM')",
    "insert into MEEGYS (ID, ME) values (1, 'db')",
    "insert into KTGNTIP (ID, NEV, TIPUS) values (7, 'Bevételek', 2)",
    "insert into KTGNEM (ID, NEV, TIPUS) values (5, 'Bérleti díj', 7)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "values (1, 'BER', 'Bérleti díj', 5, 5, 'T', 311, 100, 'K', 911, 100)",
    "update or insert into FIZMOD (KOD, NEV) values (1, 'Átutalás') matching (KOD)",
};

// Fresh state for each test: the condominium, the 2024 number range, the master rows, the
// accounts, the global context and a fixed today. The destructor resets what the tests change:
// today, the closed-year flag and the preview hook.
struct Ctx
{
    Fixture f;
    // fkvTipus 1 means double-entry books and 0 single-entry (see singleEntry). currentId is the
    // last number used: with 12 the first head is 13, as the printouts show with "K-000013/2024".
    // newGuards passes 20 as lastId, so a currentId of 20 leaves no number.
    explicit Ctx(int fkvTipus = 1, qint64 currentId = 12, qint64 lastId = 199999)
    {
        // The condominium is inserted here and not among kRows because its book kind is bound as a
        // parameter. Its name and its tax number reach the printout checked in printCopies.
        exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, "
                            "ADOSZAM, FKV_TIPUS, KEZELES_KEZD) values (1, 'T1', "
                            "'Napfény Társasház', '7600', 'Pécs', 'Fő utca', '1.', "
                            "'12345678142', ?, '2020.01.01')"),
             {fkvTipus});
        // The outgoing ('K') range for 2024, bound from currentId and lastId.
        exec(QStringLiteral("insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                            "CURRENTID) values (1, 2024, 'K', 'K', 0, ?, ?)"),
             {lastId, currentId});
        runFixture(kRows);
        // Accounts 311 and 911 named by title 1 become chart accounts for double entry and ledger
        // rows otherwise.
        if (fkvTipus == 1)
            chartAccounts({311, 911});
        else
            ledgerRows({311, 911});
        // Global context read by the window and by Kiszla: condominium 1 and the open year 2024 in
        // the chosen books.
        AktThazId = 1;
        AktEv = 2024;
        AktEvLezart = false;
        AktFkvTipus = fkvTipus;
        // Today is the date newHead gives as issue and completion date; the deadline is 8 days
        // later.
        WorkDate::setToday(QDate(2024, 3, 10));
        Dialogs::clearShown();
        // Report events are cleared so that sampleAndRefusal sees only its own.
        ReportFrame::clearEvents();
        f.start();
    }
    ~Ctx()
    {
        // The closed-year flag and the preview hook are reset here because buttons and
        // sampleAndRefusal set them and later tests run in the same process.
        WorkDate::setToday(QDate());
        AktEvLezart = false;
        ReportFrame::setPreviewHook(nullptr);
    }
};

// A head for the buyer, paid by transfer in 8 days to account 1; returns its number.
int newHead(const QString& mgj = QString())
{
    // The head is saved through Kiszla::saveHead without the editor dialog, so nothing modal
    // opens.
    Kiszla::Head h;
    h.szlakelt = h.szlatelj = QDate(2024, 3, 10);
    // Deadline 2024-03-18 equals the completion date 03-10 plus nap = 8.
    h.fizhat = QDate(2024, 3, 18);
    h.partnerId = 3;
    h.fm = 1;
    h.nap = 8;
    h.bnk = 1;
    h.mgj = mgj;
    // The value returned is the document number (BIZSZAM) that the other helpers and locate calls
    // use.
    return Kiszla::saveHead(h, 1, 2024, AktFkvTipus);
}

// An item at a VAT key (1: 27 %, 2: 5 %, 3: 18 %, 4: 0 %); returns its ID.
int newItem(int biz, int tetel, double db, double ar, int afa = 1, const QString& sor1 = {})
{
    // Indexed by the VAT key ID; index 0 is never used. Rate and mark must match the AFA rows in
    // kRows.
    static const double rates[] = {0, 27, 5, 18, 0};
    static const char* const marks[] = {"", "27", "5", "18", "AM"};
    Kiszla::Item it;
    it.tetel = tetel;
    it.jogcimId = 1;
    it.afaId = afa;
    // The rate and the mark are stored in the item itself; printCopies relies on the printout
    // using these and not the later AFA table.
    it.afakulcs = rates[afa];
    it.afajel = QString::fromLatin1(marks[afa]);
    it.me = QStringLiteral("db");
    it.db = db;
    it.ar = ar;
    it.szj = QStringLiteral("7020");
    // Without a text the first line reads "Tétel <n>", e.g. "Tétel 2", which closedInvoiceItem
    // expects to see.
    it.sor1 = sor1.isEmpty() ? QStringLiteral("Tétel %1").arg(tetel) : sor1;
    return Kiszla::saveItem(it, 1, 2024, biz, AktFkvTipus);
}

// A closed invoice of two items (2 x 10 000 and 1 x 5 000 at 27 %): 31 750 in all.
int closedInvoice()
{
    // Net 2 x 10 000 + 5 000 = 25 000, VAT 27 % = 6 750, gross 31 750. Item 1 is 25 400 gross and
    // item 2 is 6 350.
    const int biz = newHead(QStringLiteral("Bérleti díj március"));
    newItem(biz, 1, 2, 10000);
    newItem(biz, 2, 1, 5000);
    // The invoice is closed through the window's static routine, the same path as the Cls button.
    KiszlaWin::closeInvoice(1, 2024, biz);
    return biz;
}

QString headValue(int biz, const char* field)
{
    // The column name is pasted into the SQL text and the number is bound; the value comes back as
    // text, e.g. "1" for LEZART.
    return Session::conn()
        .scalar(QStringLiteral("select %1 from KISZLAF where THAZID = 1 and EV = 2024 and "
                               "BIZSZAM = ?")
                    .arg(QLatin1String(field)),
                {biz})
        .toString();
}

// The names of the enabled buttons that change, show or print data.
QStringList enabled(const TFrmKiszla& w)
{
    // The order of this list fixes the order of names in buttons_data's expected strings.
    const std::pair<const char*, QToolButton*> all[] = {
        {"new", w.newBtn}, {"edit", w.edit}, {"view", w.view}, {"Storno", w.Storno},
        {"del", w.del},    {"Cls", w.Cls},   {"print", w.print}, {"knyv", w.knyv},
        {"Tnew", w.Tnew},  {"Tjav", w.Tjav}, {"tview", w.tview}, {"tdel", w.tdel}};
    QStringList on;
    // isHidden, unlike isVisible, is false for a window never shown, so this works after
    // FormActivate alone. A button explicitly hidden (knyv in single-entry books) is left out.
    for (const auto& [name, b] : all)
        if (b->isEnabled() && !b->isHidden())
            on << QString::fromLatin1(name);
    return on;
}

QStringList itemNumbers(const TFrmKiszla& w)
{
    QStringList r;
    // TETEL of each row of the item list, in the list's order.
    for (int i = 0; i < w.items()->rowCount(); ++i)
        r << w.items()->value(i, QStringLiteral("TETEL")).toString();
    return r;
}

// Answers the copies dialog of a first printing.
void answerCopies(int n)
{
    // The handler runs on the next modal dialog, so it must be queued before printClick. It sets
    // the copy count on the copies dialog and accepts it. Only a first printing shows this dialog,
    // which is why printCopies queues none for the second printing.
    mdtest::onNextModal([n](QWidget* d) {
        auto* pld = qobject_cast<TfrmSzlaPld*>(d);
        QVERIFY(pld);
        pld->SpinEdit1->setValue(n);
        pld->accept();
    });
}

} // namespace

class TstKiszlaWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // year is open, closed (AktEvLezart) or ended (management end date before today). kind is the
    // state of a single invoice. For example, a closed invoice in an open year can be printed and
    // posted and its item changed, but not edited or deleted; once posted, the item can no longer
    // be changed either.
    void buttons_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("on");
        QTest::newRow("open, empty") << "open" << "none" << "new Storno";
        QTest::newRow("open, open invoice")
            << "open" << "open" << "new edit view Storno del Cls Tnew Tjav tview tdel";
        QTest::newRow("open, closed") << "open" << "closed" << "new view Storno print knyv Tjav tview";
        QTest::newRow("open, closed and posted")
            << "open" << "posted" << "new view Storno print knyv tview";
        QTest::newRow("open, storno") << "open" << "storno"
                                      << "new edit view Storno del Cls Tjav tview";
        QTest::newRow("open, reversed") << "open" << "reversed"
                                        << "new edit view Storno Cls Tjav tview";
        QTest::newRow("closed year, open invoice") << "closed" << "open" << "view tview";
        QTest::newRow("closed year, closed invoice") << "closed" << "closed" << "view print tview";
        QTest::newRow("ended, open invoice") << "ended" << "open" << "edit view Cls tview";
        QTest::newRow("ended, closed invoice") << "ended" << "closed" << "view print tview";
    }
    void buttons()
    {
        QFETCH(QString, year);
        QFETCH(QString, kind);
        QFETCH(QString, on);
        Ctx c;
        // Each kind but none is a one-item invoice of 1 x 1000 at 27 %.
        if (kind != QLatin1String("none")) {
            const int biz = newHead();
            newItem(biz, 1, 1, 1000);
            // A posted invoice is first closed for real, then flagged KONYVELT directly in the
            // table.
            if (kind == QLatin1String("closed") || kind == QLatin1String("posted"))
                KiszlaWin::closeInvoice(1, 2024, biz);
            // Storno and reversed invoices are open invoices with a flag set directly, not made
            // through the storno path.
            const char* column = kind == QLatin1String("posted")     ? "KONYVELT"
                                 : kind == QLatin1String("storno")   ? "STORNO"
                                 : kind == QLatin1String("reversed") ? "STORNOZVA"
                                                                     : nullptr;
            // The update has no where clause; it touches all rows, and only one exists here.
            if (column)
                exec(QStringLiteral("update KISZLAF set %1 = 1").arg(QLatin1String(column)));
        }
        if (year == QLatin1String("closed"))
            AktEvLezart = true;
        // 2024-01-31 lies before today, 2024-03-10, so management has ended.
        if (year == QLatin1String("ended"))
            exec(QStringLiteral("update THAZ set KEZELES_VEGE = '2024.01.31'"));
        TFrmKiszla w;
        // FormActivate is called directly to set the buttons without showing the window.
        w.FormActivate();
        QCOMPARE(enabled(w).join(QLatin1Char(' ')), on);
        QVERIFY(w.back->isEnabled());
        // The posting button's caption turns into the un-posting one for a posted invoice.
        QCOMPARE(w.knyv->text(), kind == QLatin1String("posted") ? QStringLiteral("Könyv.törlés")
                                                                 : QStringLiteral("Könyvel"));

        // Only rows with a restricted year and an invoice check the keys; the open-year rows
        // enable new and would open an editor.
        if (year != QLatin1String("open") && kind != QLatin1String("none")) {
            // Keys press only enabled buttons: Insert and Delete do nothing, Space views.
            w.show();
            w.Gridf->setFocus();
            // With new disabled, Insert must neither open an editor nor show a refusal, which the
            // empty message list confirms.
            QTest::keyClick(w.Gridf, Qt::Key_Insert);
            if (!w.del->isEnabled())
                QTest::keyClick(w.Gridf, Qt::Key_Delete);
            QVERIFY(Dialogs::shown().isEmpty());
            QString seen;
            // The handler records which dialog opened and rejects it, so nothing is saved.
            mdtest::onNextModal([&seen](QWidget* d) {
                seen = QString::fromLatin1(d->metaObject()->className());
                static_cast<QDialog*>(d)->reject();
            });
            QTest::keyClick(w.Gridf, Qt::Key_Space);
            QCOMPARE(seen, QStringLiteral("TFrmKiszlaFEj"));
            // Still one head: no key created or deleted anything.
            QCOMPARE(count(QStringLiteral("select count(*) from KISZLAF")), 1);
        }
    }

    // Single-entry books: no posting button and no posted column.
    void singleEntry()
    {
        // Single-entry books, with the accounts set up as ledger rows.
        Ctx c(0);
        closedInvoice();
        TFrmKiszla w;
        w.FormActivate();
        QVERIFY(w.knyv->isHidden());
        QVERIFY(!w.heads()->isVisible(QStringLiteral("KNYVLT")));
        // The label starts with a space.
        QCOMPARE(w.heads()->displayLabel(QStringLiteral("BIZSZAM")), QStringLiteral(" Biz.szám"));
    }

    // Each row is one way the new button refuses, with the exact message. For "range used up",
    // currentId 20 equals the lastId of 20 that newGuards passes.
    void newGuards_data()
    {
        QTest::addColumn<bool>("range");
        QTest::addColumn<qint64>("currentId");
        QTest::addColumn<bool>("buyer");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no range") << false << qint64(12) << true
                                  << QStringLiteral("error: Állítsa be a 2024 Időszakra érvényes "
                                                    "bizonylatszámokat!");
        QTest::newRow("range used up")
            << true << qint64(20) << true
            << QStringLiteral("error: Növelje meg a kimenő számla 2024 "
                              "Időszakra érvényes bizonylatszám határokat!");
        QTest::newRow("no buyer") << true << qint64(12) << false
                                  << QStringLiteral(
                                         "error: Előbb vegyen fel vevőt! (Kódtárak/Partnerek "
                                         "menüpont)");
    }
    void newGuards()
    {
        QFETCH(bool, range);
        QFETCH(qint64, currentId);
        QFETCH(bool, buyer);
        QFETCH(QString, refusal);
        // lastId is 20 in every row, so currentId alone decides whether a number is left: 12
        // leaves eight, 20 none.
        Ctx c(1, currentId, 20);
        if (!range)
            exec(QStringLiteral("delete from BIZS"));
        if (!buyer)
            exec(QStringLiteral("update PARTNEREK set TIPUS = 0"));
        TFrmKiszla w;
        w.FormActivate();
        w.newClick();
        // Exactly one message each time: the refusal, with no question before it.
        QCOMPARE(Dialogs::shown(), QStringList{refusal});
    }

    // Strict-accountability invoices are refused before the database is asked; any but
    // the last number is refused by the database; the last one goes and the list stands on
    // the next number.
    void deleteHeads()
    {
        Ctx c;
        // a gets 13, b gets 14; only b holds the last number used.
        const int a = newHead();
        const int b = newHead();
        TFrmKiszla w;
        w.FormActivate();
        w.heads()->locate(QStringLiteral("BIZSZAM"), a);
        // Answers yes to the confirmation question asked before deleting.
        Dialogs::pushAnswer(true);
        w.delClick();
        // Two messages: the question, then the error the database gives for a number that is not
        // the last.
        QCOMPARE(Dialogs::shown().size(), 2);
        QVERIFY2(Dialogs::shown().at(1).startsWith(QStringLiteral("error: ")),
                 qPrintable(Dialogs::shown().join('|')));
        QCOMPARE(count(QStringLiteral("select count(*) from KISZLAF")), 2);
        QCOMPARE(w.heads()->value(QStringLiteral("BIZSZAM")).toInt(), a);

        // A storno head is refused at once: a single message and no question, so no answer is
        // queued.
        exec(QStringLiteral("update KISZLAF set STORNO = 1 where BIZSZAM = ?"), {b});
        w.heads()->refresh();
        w.heads()->locate(QStringLiteral("BIZSZAM"), b);
        Dialogs::clearShown();
        // The button stays enabled for a storno, as the buttons "open, storno" row shows; the
        // refusal comes only on the click.
        QVERIFY(w.del->isEnabled());
        w.delClick();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("error: Nem törölhető!\nSzigorú számadású "
                                            "bizonylat!")});

        exec(QStringLiteral("update KISZLAF set STORNO = 0 where BIZSZAM = ?"), {b});
        w.heads()->refresh();
        w.heads()->locate(QStringLiteral("BIZSZAM"), b);
        Dialogs::clearShown();
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(count(QStringLiteral("select count(*) from KISZLAF")), 1);
        QCOMPARE(w.heads()->value(QStringLiteral("BIZSZAM")).toInt(), a);
        // CURRENTID steps back from 14 to 13, so the next head takes 14 again.
        QCOMPARE(count(QStringLiteral("select CURRENTID from BIZS")), a);
    }

    // Deleting the second of three items numbers the rest 1 and 2, in one transaction with
    // the delete, and stands on the new second item.
    void deleteItem()
    {
        Ctx c;
        const int biz = newHead();
        // Nets 100, 200 and 300 at 27 %.
        newItem(biz, 1, 1, 100);
        newItem(biz, 2, 1, 200);
        newItem(biz, 3, 1, 300);
        TFrmKiszla w;
        w.FormActivate();
        w.items()->locate(QStringLiteral("TETEL"), 2);
        Dialogs::pushAnswer(true);
        w.tdelClick();
        QCOMPARE(itemNumbers(w), (QStringList{"1", "2"}));
        QCOMPARE(w.items()->value(QStringLiteral("TETEL")).toInt(), 2);
        // The item now numbered 2 is the former third one, with net 300.
        QCOMPARE(w.items()->value(QStringLiteral("NETTOFT")).toInt(), 300);
        // The head's net follows at once: 100 + 300 = 400.
        QCOMPARE(headValue(biz, "NETTOFT"), QStringLiteral("400"));

        // A renumbering the server refuses takes the delete back too.
        exec(QStringLiteral("CREATE TRIGGER TST_REFUSE FOR KISZLAT ACTIVE BEFORE UPDATE "
                            "POSITION 99 AS BEGIN EXCEPTION HIBA 'Nem most'; END"));
        // Deleting item 1 leaves item 2, which has to be renumbered to 1 and so meets the trigger.
        w.items()->locate(QStringLiteral("TETEL"), 1);
        Dialogs::pushAnswer(true);
        w.tdelClick();
        // Both items are still there: the delete went back with the failed renumbering.
        QCOMPARE(count(QStringLiteral("select count(*) from KISZLAT")), 2);
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("error: ")));
    }

    // Closing asks nothing; the closed invoice offers printing and posting, no longer change,
    // delete or new items.
    void closing()
    {
        Ctx c;
        const int biz = newHead();
        newItem(biz, 1, 1, 1000);
        TFrmKiszla w;
        w.FormActivate();
        // An open invoice cannot be printed.
        QVERIFY(!w.print->isEnabled());
        w.ClsClick();
        QVERIFY(Dialogs::shown().isEmpty());
        QCOMPARE(headValue(biz, "LEZART"), QStringLiteral("1"));
        // After closing, the list still stands on the same head.
        QCOMPARE(w.heads()->value(QStringLiteral("BIZSZAM")).toInt(), biz);
        QVERIFY(w.print->isEnabled());
        QVERIFY(w.knyv->isEnabled());
        for (QToolButton* b : {w.edit, w.del, w.Tnew, w.Cls})
            QVERIFY(!b->isEnabled());
    }

    // "Javít" on an item of a closed invoice: the warning, then the item shown whole at a size
    // that holds its fields, only the title and the remark open; the changed title and
    // remark are saved, the amounts stay.
    void closedInvoiceItem()
    {
        Ctx c;
        // A second title of the same kind, to change the item to.
        exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, TK1, FKV1, "
                            "SZAZ1, TK2, FKV2, SZAZ2) values (2, 'RAK', 'Raktárbérlet', 5, 5, "
                            "'T', 311, 100, 'K', 911, 100)"));
        closedInvoice();
        TFrmKiszla w;
        showActive(w);
        // Item 2: 1 x 5 000 at 27 %.
        w.items()->locate(QStringLiteral("TETEL"), 2);
        QVERIFY(w.Tjav->isEnabled());
        // The warning comes once the dialog is on the screen, not while it is being shown.
        QStringList onScreen;
        // The hook runs when a message is about to be shown. It records, for each item editor
        // among the top-level windows, whether its native window is visible, so "1" means on the
        // screen.
        Dialogs::setShowingHook([&](const QString&) {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (qobject_cast<TFrmKiszlatet*>(t))
                    onScreen << QString::number(t->windowHandle() &&
                                                t->windowHandle()->isVisible());
        });
        QStringList seen;
        mdtest::onNextModal([&](QWidget* d) {
            auto* t = qobject_cast<TFrmKiszlatet*>(d);
            QVERIFY(t);
            // The editor is at least its size hint and taller than 200; on failure the actual size
            // is printed.
            QVERIFY2(t->width() >= t->sizeHint().width() && t->height() >= t->sizeHint().height() &&
                         t->height() > 200,
                     qPrintable(QStringLiteral("%1 x %2").arg(t->width()).arg(t->height())));
            QVERIFY(t->p->isVisible() && t->Sor1->isVisible() && t->OKbtn->isVisible());
            // The texts shown, compared after the dialog has closed.
            seen << t->Sor1->text() << t->Szj->text() << t->db->text() << t->Ar->text()
                 << t->NettoFt->text() << t->AfaFt->text() << t->BruttoFt->text()
                 << t->JogcimId->currentText() << t->AfaId->currentText();
            QStringList open;
            const std::pair<const char*, QWidget*> fields[] = {{"szt", t->szt},
                                                               {"Sor1", t->Sor1},
                                                               {"Sor2", t->Sor2},
                                                               {"db", t->db},
                                                               {"Me", t->Me},
                                                               {"Ar", t->Ar},
                                                               {"Szj", t->Szj},
                                                               {"AfaId", t->AfaId},
                                                               {"JogcimId", t->JogcimId},
                                                               {"Koltseghely", t->Koltseghely},
                                                               {"Mgj", t->Mgj}};
            // Collects the names of the input fields that are enabled.
            for (const auto& [name, f] : fields)
                if (f->isEnabled())
                    open << QString::fromLatin1(name);
            QCOMPARE(open, (QStringList{"JogcimId", "Mgj"}));
            // The title is changed to 2 and the remark set before OK.
            t->JogcimId->setKeyValue(2);
            t->Mgj->setText(QStringLiteral("raktár is"));
            t->OKbtnClick();
        });
        w.TjavClick();
        Dialogs::setShowingHook({});
        // A single entry, "1": the warning came once, with the editor already visible.
        QCOMPARE(onScreen, QStringList{QStringLiteral("1")});
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("warning: A kimenő számla már le van zárva, ezért "
                                            "bizonyos adatok módosítása le van tiltva.")});
        // Quantity and price show decimals ("1,00", "5 000,0000") while the amounts show whole
        // numbers. VAT 5 000 x 27 % = 1 350, gross 6 350.
        QCOMPARE(seen, (QStringList{"Tétel 2", "7020", "1,00", "5 000,0000", "5000", "1350", "6350",
                                    "BER - Bérleti díj", "ÁFA 27 %"}));
        // Item 2's ledger row (KARTON) follows the new title 2. Item 1 keeps title 1 and no
        // remark, and both grosses keep their amounts.
        QCOMPARE(rows(QStringLiteral("select k.TETEL, k.JOGCIMID, k.MGJ, k.BRUTTOFT, r.JOGCIMID "
                                     "from KISZLAT k join KARTON r on r.ID = k.KARTONID "
                                     "order by k.TETEL")),
                 (QStringList{"1|1|<null>|25400|1", "2|2|raktár is|6350|2"}));
    }

    // Posting takes the date from the head editor's posting-date form; un-posting asks and
    // takes the posting back.
    void posting()
    {
        Ctx c;
        const int biz = closedInvoice();
        TFrmKiszla w;
        w.FormActivate();
        // Yes to the posting question, which is asked before the posting-date form.
        Dialogs::pushAnswer(true);
        // The date form is the head editor in mode 15; the handler sets 2024-03-31 and confirms
        // it.
        mdtest::onNextModal([](QWidget* d) {
            auto* fej = qobject_cast<TFrmKiszlaFEj*>(d);
            QVERIFY(fej);
            QCOMPARE(fej->EditMode, 15);
            QVERIFY(fej->Bizdatum->isEnabled());
            fej->Bizdatum->setValue(QDate(2024, 3, 31));
            fej->OKbtnClick();
        });
        w.knyvClick();
        QCOMPARE(headValue(biz, "KONYVELT"), QStringLiteral("1"));
        QCOMPARE(w.knyv->text(), QStringLiteral("Könyv.törlés"));
        // One posting document carrying the date set in the form.
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ where DATUM = '2024.03.31'")),
                 1);
        // Yes to the un-posting question.
        Dialogs::pushAnswer(true);
        w.knyvClick();
        QCOMPARE(headValue(biz, "KONYVELT"), QStringLiteral("0"));
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ")), 0);
        // Just the two questions, in this order; nothing else was shown.
        QCOMPARE(Dialogs::shown(),
                 (QStringList{
                     QStringLiteral("question: Biztosan könyvelni akarja a számlát?"),
                     QStringLiteral("question: Biztosan kiveszi a könyveltek közül a számlát?")}));
    }

    // First printing of 3 copies: sheets 1 (principal) to 3, "Készült 3 példányban", PRN 3;
    // a later printing: sheet 4 as a copy and PRN 4. The items stay as stored.
    void printCopies()
    {
        Ctx c;
        const int biz = closedInvoice();
        // The VAT table's mark changed since the invoice was closed.
        exec(QStringLiteral("update AFA set AFAJEL = 'XX' where ID = 1"));
        TFrmKiszla w;
        w.FormActivate();
        // The PDFs are written into a temporary folder that is removed when the test ends.
        QTemporaryDir dir;
        const QString pdf1 = dir.filePath(QStringLiteral("first.pdf"));
        answerCopies(3);
        // The print dialog is accepted and the output goes to the PDF file pdf1.
        ReportFrame::pushPrintAnswer(true, pdf1);
        w.printClick();
        // The print counter holds the number of sheets printed so far: 3 after the first printing.
        QCOMPARE(headValue(biz, "PRN"), QStringLiteral("3"));
        // The window's list shows the new counter without a refresh in the test.
        QCOMPARE(w.heads()->value(QStringLiteral("PRN")).toInt(), 3);
        const QString text = pdfText(pdf1, false);
        // The texts must appear. The tax numbers are split as 8-1-2 digits ("12345678142" prints
        // as "12345678-1-42"), the account is split into groups of 8 after the bank's short name,
        // and 31 750 is written in words.
        for (const char* s : {"1. példány (eredeti)", "2. példány (másolat)",
                              "3. példány (másolat)", "Készült 3 példányban",
                              "Napfény Társasház", "12345678-1-42", "87654321-2-13",
                              "OTP 11111111-22222222", "Átutalás 8 nap", "K-000013/2024",
                              "Azaz: harmincegyezer-hétszázötven Ft."})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        // The footer appears once per sheet, three times for three copies.
        QCOMPARE(text.count(QStringLiteral("Készült 3 példányban")), 3);
        // The changed mark "XX" never reaches the printout; the stored "27" stays in the items.
        QVERIFY(!text.contains(QStringLiteral("XX")));
        QCOMPARE(rows(QStringLiteral("select distinct AFAJEL from KISZLAT")),
                 QStringList{QStringLiteral("27")});

        // No copies answer is queued: a later printing adds one copy, numbered after the counter.
        const QString pdf2 = dir.filePath(QStringLiteral("again.pdf"));
        ReportFrame::pushPrintAnswer(true, pdf2);
        w.printClick();
        // The counter goes from 3 to 4.
        QCOMPARE(headValue(biz, "PRN"), QStringLiteral("4"));
        const QString again = pdfText(pdf2, false);
        QVERIFY(again.contains(QStringLiteral("4. példány (másolat)")));
        QVERIFY(again.contains(QStringLiteral("Készült 4 példányban")));
        QVERIFY(!again.contains(QStringLiteral("eredeti")));
    }

    // A cancelled print dialog previews a sample and counts nothing; a counter the server
    // refuses prints nothing.
    void sampleAndRefusal()
    {
        Ctx c;
        const int biz = closedInvoice();
        TFrmKiszla w;
        w.FormActivate();
        QString dump;
        // The hook catches the preview and keeps a text dump of its report.
        ReportFrame::setPreviewHook(
            [&](TQRStandardPreview& p) { dump = p.QRPreview->report()->dump(); });
        answerCopies(2);
        // A cancelled print dialog leads to the preview.
        ReportFrame::pushPrintAnswer(false);
        w.printClick();
        // The sample is marked "MINTA!" and "Nem adható ki!".
        QVERIFY(dump.contains(QStringLiteral("\"MINTA!\"")));
        QVERIFY(dump.contains(QStringLiteral("\"Nem adható ki!\"")));
        QCOMPARE(headValue(biz, "PRN"), QStringLiteral("0"));

        // The trigger refuses any update of a head, so raising the counter fails.
        exec(QStringLiteral("CREATE TRIGGER TST_REFUSE FOR KISZLAF ACTIVE BEFORE UPDATE "
                            "POSITION 99 AS BEGIN EXCEPTION HIBA 'Nem most'; END"));
        // Events are cleared so that only this printing's events are compared.
        ReportFrame::clearEvents();
        answerCopies(2);
        ReportFrame::pushPrintAnswer(true);
        w.printClick();
        // Only the print dialog took place; nothing was printed after the refused counter.
        QCOMPARE(ReportFrame::events(), QStringList{QStringLiteral("print dialog")});
        // The server's text reaches the user in the error shown.
        QVERIFY2(Dialogs::lastShown().contains(QStringLiteral("Nem most")),
                 qPrintable(Dialogs::lastShown()));
        QCOMPARE(headValue(biz, "PRN"), QStringLiteral("0"));
    }

    // A storno invoice: its title, the reversed invoice's number and the negative amount in
    // words.
    void stornoPrint()
    {
        Ctx c;
        const int biz = closedInvoice();
        // The head's ID is needed by saveStorno, which takes the reversed invoice by ID and not by
        // its number.
        const int id = headValue(biz, "ID").toInt();
        // The value returned is the storno's document number, which openData takes.
        const int st = Kiszla::saveStorno(id, 1, 2024, QDate(2024, 3, 20), QDate(2024, 3, 20),
                                          QDate(2024, 3, 20), QDate(2024, 3, 20), 1, 0,
                                          QStringLiteral("Stornó"));
        // The report is built directly, without the window or a print dialog.
        TRptKszl r;
        r.openData(1, 2024, st);
        r.setSheets(1, 1, 1);
        // The dump of the prepared report lists its printed texts in quotes.
        const QString dump = r.prepare()->dump();
        // The storno's amount is -31 750, so the words start with "mínusz".
        for (const char* s : {"\"STORNÓ SZÁMLA\"", "\"Helyesbített számla száma: K-000013/2024\"",
                              "\"Azaz: mínusz harmincegyezer-hétszázötven Ft.\"",
                              "\"Átutalás\""})
            QVERIFY2(dump.contains(QString::fromUtf8(s)), s);
    }

    // Up to three VAT rates show and count, in rate order; the totals follow the last line.
    void vatSummary()
    {
        Ctx c;
        const int biz = newHead();
        // Nets 1000 at 27 %, 2000 at 5 %, 3000 at 18 % and 4000 at 0 % ("AM").
        newItem(biz, 1, 1, 1000, 1);
        newItem(biz, 2, 1, 2000, 2);
        newItem(biz, 3, 1, 3000, 3);
        newItem(biz, 4, 1, 4000, 4);
        TRptKszl r;
        r.openData(1, 2024, biz);
        // Ordered by rate: 0 % (AM), 5 % and 18 %. Worked: 5 % of 2 000 = 100, giving 2 100; 18 %
        // of 3 000 = 540, giving 3 540.
        QCOMPARE(r.vatLines(), (QStringList{QStringLiteral("AM|4 000|0|4 000"),
                                            QStringLiteral("5|2 000|100|2 100"),
                                            QStringLiteral("18|3 000|540|3 540")}));
        // The fourth rate (27 %) neither shows nor counts.
        QCOMPARE(r.vatTotals(), QStringLiteral("9 000|640|9 640"));

        const int one = newHead();
        // 3 x 1000 at 27 %: 3 000 net, 810 VAT, 3 810 gross.
        newItem(one, 1, 3, 1000, 1);
        TRptKszl single;
        single.openData(1, 2024, one);
        QCOMPARE(single.vatLines(), QStringList{QStringLiteral("27|3 000|810|3 810")});
        single.setSheets(1, 1, 1);
        const QString dump = single.prepare()->dump();
        // The closing line and the totals stand where the second line would: 8.5 mm under
        // the heading instead of 17.
        auto top = [&dump](const QString& text) {
            // Finds a text line at x = 90.3 ending in the text and returns its y. For "T
            // 90.3,120.5 …" the second space-separated field is "90.3,120.5" and the part after
            // its comma gives 120.5. Returns -1 when no such line exists.
            for (const QString& l : dump.split(QLatin1Char('\n')))
                if (l.startsWith(QLatin1String("T 90.3,")) && l.endsWith(text))
                    return l.section(QLatin1Char(' '), 1, 1).section(QLatin1Char(','), 1).toDouble();
            return -1.0;
        };
        const double heading = top(QStringLiteral("\"ÁFA összesítés\""));
        // On failure the last 3000 characters of the dump are printed.
        QVERIFY2(heading > 0, qPrintable(dump.right(3000)));
        QCOMPARE(top(QStringLiteral("\"Összesen:\"")) - heading, 8.5);
    }

    void amountWords_data()
    {
        QTest::addColumn<double>("gross");
        QTest::addColumn<QString>("line");
        QTest::newRow("whole") << 31750.0
                               << QStringLiteral("Azaz: harmincegyezer-hétszázötven Ft.");
        QTest::newRow("negative") << -635.0 << QStringLiteral("Azaz: mínusz hatszázharmincöt Ft.");
        // Zero has no words, which leaves two spaces between "Azaz:" and "Ft.".
        QTest::newRow("zero") << 0.0 << QStringLiteral("Azaz:  Ft.");
    }
    void amountWords()
    {
        QFETCH(double, gross);
        QFETCH(QString, line);
        // amountLine is static, so no report or data is needed.
        QCOMPARE(TRptKszl::amountLine(gross), line);
    }

    // The menu item opens the window with the condominium in its caption.
    void menu()
    {
        Ctx c;
        exec(QStringLiteral("update THAZ set KEZELES_VEGE = '1899.12.30'"));
        // The condominium table is opened and stands on condominium 1 before the command runs.
        dm->Tbl->open();
        QVERIFY(dm->Tbl->locate(QStringLiteral("ID"), 1));
        // The documents' commands must be registered before CommandTable can run one by name.
        registerDocumentsCommands();
        QString caption;
        // The handler takes the title of the modal window the command opens, then rejects it.
        mdtest::onNextModal([&caption](QWidget* d) {
            caption = d->windowTitle();
            static_cast<QDialog*>(d)->reject();
        });
        QVERIFY(CommandTable::run(QStringLiteral("Kimenszmlkknyvelse1"), nullptr));
        // Only the fixed start of the caption is checked.
        QVERIFY2(caption.startsWith(QStringLiteral("Kimenő számlák - ")), qPrintable(caption));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstKiszlaWindow)
#include "tst_kiszlawindow.moc"
