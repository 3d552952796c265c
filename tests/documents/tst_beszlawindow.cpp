// The incoming invoices window offscreen on the real database: which buttons (and keys) act
// in an open, closed or ended year on plain, posted, storno and reversed invoices, the
// guards of a new invoice, deleting heads and items (the renumbering in the delete's
// transaction), posting and taking the posting back, and the menu item.
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "documents/documentscommands.h"
#include "documents/frmatutmegb.h"
#include "documents/frmbeszla.h"
#include "documents/frmbeszlafej.h"
#include "documents/frmbeszlatet.h"
#include "documents/invoicelists.h"
#include "tests/documents/beszlarows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using beszlarows::count;
using beszlarows::exec;

namespace
{

// Each test function builds one of these. The constructor seeds the rows with the given book type
// and range current id (12 by default), then sets the context before starting the fixture. The
// destructor puts the work date back to a null date and clears AktEvLezart, so a dated or
// closed-year case does not carry into the next test function.
struct Ctx {
    Fixture f;
    explicit Ctx(int fkvTipus = 1, qint64 currentId = 12)
    {
        beszlarows::fixture(fkvTipus, currentId);
        beszlarows::context(fkvTipus);
        f.start();
    }
    ~Ctx()
    {
        WorkDate::setToday(QDate());
        AktEvLezart = false;
    }
};

// The names of the enabled buttons that change or show data.
QStringList enabled(const TFrmBeszla& w)
{
    // The array order fixes the order of names in the joined string, so every expected string in
    // buttons_data lists its buttons in this same order. For example, "new Storno knyv" is new,
    // then Storno, then knyv.
    const std::pair<const char*, QToolButton*> all[] = {
        {"new", w.newBtn},  {"edit", w.edit}, {"Storno", w.Storno}, {"View", w.View},
        {"del", w.del},     {"knyv", w.knyv}, {"Tnew", w.Tnew},     {"Tjav", w.Tjav},
        {"tview", w.tview}, {"tdel", w.tdel}};
    QStringList on;
    // Only enabled buttons are collected. With none enabled, the join in buttons() yields an empty
    // string, which is what the "ended, empty" row expects.
    for (const auto& [name, b] : all)
        if (b->isEnabled())
            on << QString::fromLatin1(name);
    return on;
}

// Reads TETEL of every row of the items dataset as text, top to bottom, so renumbering can be
// compared against a plain list such as {"1", "2", "3"}.
QStringList itemNumbers(const TFrmBeszla& w)
{
    QStringList r;
    for (int i = 0; i < w.items()->rowCount(); ++i)
        r << w.items()->value(i, QStringLiteral("TETEL")).toString();
    return r;
}

// Closes the next modal dialog, remembering its class.
void closeNextModal(QString* seen)
{
    // The callback stores the dialog's class name and rejects it, so the modal call returns and
    // the test goes on. If no modal opens, seen keeps its old value and the caller's comparison
    // fails.
    mdtest::onNextModal([seen](QWidget* d) {
        *seen = QString::fromLatin1(d->metaObject()->className());
        static_cast<QDialog*>(d)->reject();
    });
}

} // namespace

class TstBeszlaWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void buttons_data()
    {
        // Each row gives the year state ("open", "closed" or "ended"), the invoice kind ("none",
        // "plain", "posted", "storno" or "reversed") and the space-separated names that enabled()
        // must return.
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("on");
        // Every button of enabled() in its order: the "open, plain" row expects all of them on.
        const QString all = QStringLiteral("new edit Storno View del knyv Tnew Tjav tview tdel");
        QTest::newRow("open, empty") << "open"
                                     << "none"
                                     << "new Storno knyv";
        QTest::newRow("open, plain") << "open"
                                     << "plain" << all;
        QTest::newRow("open, posted") << "open"
                                      << "posted"
                                      << "new Storno View knyv tview";
        QTest::newRow("open, storno") << "open"
                                      << "storno"
                                      << "new edit Storno View del knyv Tjav tview";
        QTest::newRow("open, reversed") << "open"
                                        << "reversed"
                                        << "new edit Storno View knyv Tjav tview";
        QTest::newRow("closed year, plain") << "closed"
                                            << "plain"
                                            << "View tview";
        QTest::newRow("closed year, posted") << "closed"
                                             << "posted"
                                             << "View tview";
        QTest::newRow("ended, plain") << "ended"
                                      << "plain"
                                      << "View tview";
        QTest::newRow("ended, empty") << "ended"
                                      << "none"
                                      << "";
    }
    void buttons()
    {
        QFETCH(QString, year);
        QFETCH(QString, kind);
        QFETCH(QString, on);
        Ctx c;
        // With "none" the list stays empty. Otherwise one head gets one item of 1000, and for
        // posted, storno or reversed a single flag column is set to 1 on every BESZLAF row.
        // "plain" maps to nullptr and leaves the flags as inserted.
        if (kind != QLatin1String("none")) {
            const qint64 biz = beszlarows::head(3, QStringLiteral("V-1"));
            beszlarows::item(biz, 1, 1000);
            const char* column = kind == QLatin1String("posted")     ? "KONYVELT"
                                 : kind == QLatin1String("storno")   ? "STORNO"
                                 : kind == QLatin1String("reversed") ? "STORNOZVA"
                                                                     : nullptr;
            if (column)
                exec(QStringLiteral("update BESZLAF set %1 = 1").arg(QLatin1String(column)));
        }
        // A closed year only sets AktEvLezart; an ended one sets KEZELES_VEGE on every THAZ row.
        if (year == QLatin1String("closed"))
            AktEvLezart = true;
        if (year == QLatin1String("ended"))
            exec(QStringLiteral("update THAZ set KEZELES_VEGE = '2024.01.31'"));
        TFrmBeszla w;
        // FormActivate runs before any state is read, so the comparison sees the states it sets.
        w.FormActivate();
        QCOMPARE(enabled(w).join(QLatin1Char(' ')), on);
        // In every row back stays on and the four navigation buttons stay off, whatever the year
        // or kind.
        QVERIFY(w.back->isEnabled());
        for (QToolButton* b : {w.first, w.prior, w.next, w.last})
            QVERIFY(!b->isEnabled());
        // The knyv caption depends only on whether the invoice is posted, not on the year.
        QCOMPARE(w.knyv->text(), kind == QLatin1String("posted") ? QStringLiteral("Könyv.törlés")
                                                                 : QStringLiteral("Könyvel"));

        // Keys are tried only where rows exist but changes are off. The final count of 1 shows the
        // Delete key removed nothing.
        if (year != QLatin1String("open") && kind != QLatin1String("none")) {
            // The keys press only enabled buttons: Delete asks nothing, Space still views.
            w.show();
            w.Gridf->setFocus();
            QTest::keyClick(w.Gridf, Qt::Key_Delete);
            QTest::keyClick(w.Gridf, Qt::Key_Insert);
            QTest::keyClick(w.Gridt, Qt::Key_Delete);
            QVERIFY(Dialogs::shown().isEmpty());
            QString seen;
            closeNextModal(&seen);
            // Space on the heads grid opens the head viewer as a modal, which closeNextModal
            // rejects and records by class.
            QTest::keyClick(w.Gridf, Qt::Key_Space);
            QCOMPARE(seen, QStringLiteral("TFrmBeszlaFEj"));
            QCOMPARE(count(QStringLiteral("select count(*) from BESZLAF")), 1);
        }
    }

    // Single-entry books have no posting button and no posted column.
    void singleEntry()
    {
        // Book type 0 is passed to the fixture.
        Ctx c(0);
        beszlarows::head(3, QStringLiteral("V-1"));
        TFrmBeszla w;
        w.FormActivate();
        QVERIFY(w.knyv->isHidden());
        QVERIFY(!w.heads()->isVisible(QStringLiteral("KNYVLT")));
        // The first grid field is BIZSZAM in these books.
        QCOMPARE(w.Gridf->fieldAt(0), QStringLiteral("BIZSZAM"));
        w.show();
        w.backClick();
        // The window reads into lists of its own; the dialogs' stand-alone ones stay as they were.
        Dataset *heads = nullptr, *items = nullptr;
        // standalone fills both pointers by reference. The heads list must still carry its plain
        // ordered query after the window closed with backClick.
        InvoiceLists::standalone(false, heads, items);
        QCOMPARE(heads->sql(), QStringLiteral("select * from BESZLAF_VIEW order By Bizszam"));
        QVERIFY(dm->Bizs->isOpen());
    }

    void newGuards_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        // Each row runs one SQL statement that breaks a precondition of a new invoice, then
        // expects newClick to show exactly this error text. "range full" moves CURRENTID from the
        // Ctx default of 12 to 999.
        QTest::newRow("no range") << "delete from BIZS"
                                  << "Állítsa be a 2024 Időszakra érvényes bizonylatszámokat!";
        QTest::newRow("range full")
            << "update BIZS set CURRENTID = 999"
            << "Növelje meg a Beérkezett számla 2024 Időszakra érvényes bizonylatszám határokat!";
        QTest::newRow("no supplier") << "update PARTNEREK set TIPUS = 1"
                                     << "Előbb vegyen fel vevőt! (Kódtárak/Partnerek menüpont)";
    }
    void newGuards()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        Ctx c;
        exec(setup);
        TFrmBeszla w;
        // No answer is queued, since each guard stops with an error dialog before any question.
        w.newClick();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: ") + message);
    }

    // Only the last invoice of the range goes; the list stays on the refused one.
    void deleteHeads()
    {
        Ctx c;
        // Two heads, a then b; the range's current number ends on b's number.
        const qint64 a = beszlarows::head(3, QStringLiteral("V-1"));
        const qint64 b = beszlarows::head(4, QStringLiteral("V-2"));
        TFrmBeszla w;
        w.heads()->first();
        // The queued yes answers the delete question. On the first head the delete is refused with
        // the error and the list stays on a.
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral(
                     "error: A bejövő számla nem törölhető, kiegyenlítés vagy könyvelés tartozik "
                     "hozzá!"));
        QCOMPARE(w.heads()->value(QStringLiteral("BIZSZAM")).toLongLong(), a);
        w.heads()->last();
        Dialogs::pushAnswer(true);
        // The last head can go: one row is left, b is gone from the table, and CURRENTID steps
        // back to a, the number of the remaining head.
        w.delClick();
        QCOMPARE(w.heads()->rowCount(), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from BESZLAF where BIZSZAM = ?"), {b}), 0);
        QCOMPARE(dm->Bizs->value(QStringLiteral("CURRENTID")).toLongLong(), a);
        // No to the question deletes nothing.
        Dialogs::pushAnswer(false);
        w.delClick();
        QCOMPARE(w.heads()->rowCount(), 1);
    }

    // Deleting the second of three items renumbers the rest in the same transaction; a
    // failing renumbering takes the delete back and is shown.
    void deleteItemRenumbers()
    {
        Ctx c;
        const qint64 biz = beszlarows::head(3, QStringLiteral("V-1"));
        beszlarows::item(biz, 1, 100);
        beszlarows::item(biz, 2, 200);
        // Three items numbered 1 to 3, worth 100, 200 and 300. The third one's ID is kept to
        // follow it after renumbering.
        const int third = beszlarows::item(biz, 3, 300);
        TFrmBeszla w;
        QCOMPARE(itemNumbers(w), (QStringList{"1", "2", "3"}));

        // The trigger added here (dropped by name further on) makes every update of BESZLAT fail.
        // The renumbering after the delete fails too, and the delete is taken back: still three
        // rows, numbers 1, 2, 3.
        beszlarows::refuseWrites("BESZLAT", "BEFORE UPDATE");
        w.items()->setCurrentRow(1);
        Dialogs::pushAnswer(true);
        w.tdelClick();
        QVERIFY(Dialogs::lastShown().contains(QStringLiteral("Nem most")));
        QCOMPARE(itemNumbers(w), (QStringList{"1", "2", "3"}));
        QCOMPARE(count(QStringLiteral("select count(*) from BESZLAT")), 3);
        // Without the trigger the same delete goes through.
        exec(QStringLiteral("DROP TRIGGER TST_REFUSE_BESZLAT"));

        // Row index 1 is the item numbered 2. After its delete, the former third item becomes
        // number 2 and stays current. The head's NETTOFT is 100 + 300 = 400.
        w.items()->setCurrentRow(1);
        Dialogs::pushAnswer(true);
        w.tdelClick();
        QCOMPARE(itemNumbers(w), (QStringList{"1", "2"}));
        QCOMPARE(w.items()->value(QStringLiteral("TETEL")).toInt(), 2);
        QCOMPARE(w.items()->value(QStringLiteral("ID")).toInt(), third);
        QCOMPARE(w.heads()->value(QStringLiteral("NETTOFT")).toDouble(), 400.0);
    }

    // Posting asks the date in the head editor; taking it back needs only the question.
    void postAndUnpost()
    {
        Ctx c;
        const qint64 biz = beszlarows::head(3, QStringLiteral("V-1"));
        beszlarows::item(biz, 1, 1000);
        TFrmBeszla w;
        w.FormActivate();
        QVERIFY(!w.knyv->isHidden());

        // A cancelled date posts nothing.
        Dialogs::pushAnswer(true);
        // Each knyvClick here needs one yes plus one modal handler: the question is answered
        // first, then the head editor is rejected.
        mdtest::onNextModal([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
        w.knyvClick();
        QCOMPARE(count(QStringLiteral("select count(*) from BESZLAF where KONYVELT = 1")), 0);

        Dialogs::pushAnswer(true);
        // The head editor opens with EditMode 15: only Bizdatum is editable. The chosen date
        // 2024-03-31 must end up as the DATUM of the FKVBIZ row the posted head points to.
        mdtest::onNextModal([](QWidget* d) {
            auto* e = static_cast<TFrmBeszlaFEj*>(d);
            QCOMPARE(e->EditMode, 15);
            QVERIFY(e->Bizdatum->isEnabled());
            QVERIFY(!e->Szamlaszam->isEnabled());
            e->Bizdatum->setValue(QDate(2024, 3, 31));
            e->OKbtn->click();
        });
        w.knyvClick();
        QCOMPARE(count(QStringLiteral("select count(*) from BESZLAF f join FKVBIZ b on b.ID = "
                                      "f.FKVBIZ where f.KONYVELT = 1 and b.DATUM = "
                                      "'2024.03.31'")),
                 1);
        QCOMPARE(w.knyv->text(), QStringLiteral("Könyv.törlés"));
        // Once posted, edit, del and Tnew are off, as in the "open, posted" row of buttons.
        QVERIFY(!w.edit->isEnabled() && !w.del->isEnabled() && !w.Tnew->isEnabled());

        Dialogs::pushAnswer(true);
        // Taking the posting back shows only the question. KONYVELT returns to 0, the FKVBIZ row
        // is removed, and the caption turns back to "Könyvel".
        w.knyvClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("question: Biztosan kiveszi a könyveltek közül a számlát?"));
        QCOMPARE(count(QStringLiteral("select count(*) from BESZLAF where KONYVELT = 1")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ")), 0);
        QCOMPARE(w.knyv->text(), QStringLiteral("Könyvel"));
    }

    void stornoOfReversed()
    {
        Ctx c;
        beszlarows::head(3, QStringLiteral("V-1"));
        // The only head is marked reversed. StornoClick refuses with an error, with no question
        // queued.
        exec(QStringLiteral("update BESZLAF set STORNOZVA = 1"));
        TFrmBeszla w;
        w.StornoClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: Nem Stornózható!\nStornózott számla!"));
    }

    // A new item in single-entry books offers only the titles an invoice may have, and the
    // title list gets its text back afterwards; the item text starts as the head's remark.
    void newItemTitles()
    {
        Ctx c(0);
        const qint64 biz = beszlarows::head(3, QStringLiteral("V-1"));
        // The head's MGJ is what the new item's Mgj field must show.
        exec(QStringLiteral("update BESZLAF set MGJ = 'vízdíj' where BIZSZAM = ?"), {biz});
        TFrmBeszla w;
        // The title list query is saved so it can be compared after the item dialog is closed.
        const QString before = dm->Jogcim_view->sql();
        QStringList titles;
        QString text;
        // This runs while the item dialog is modal, so it reads the title list as filtered for the
        // dialog: only ID 1 remains.
        mdtest::onNextModal([&](QWidget* d) {
            for (int r = 0; r < dm->Jogcim_view->rowCount(); ++r)
                titles << dm->Jogcim_view->value(r, QStringLiteral("ID")).toString();
            text = static_cast<TFrmBeszlatet*>(d)->Mgj->text();
            static_cast<QDialog*>(d)->reject();
        });
        w.TnewClick();
        QCOMPARE(titles, QStringList{"1"});
        QCOMPARE(text, QStringLiteral("vízdíj"));
        // After the dialog is rejected, the title list's query is the one it had before.
        QCOMPARE(dm->Jogcim_view->sql(), before);
    }

    void transferOrderNeedsInvoice()
    {
        Ctx c;
        TFrmBeszla w;
        // With no invoice rows, SpeedButton1Click only shows the info message.
        w.SpeedButton1Click();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: Először rögzítsen egy számlát"));
    }

    void menuItem()
    {
        // Registering the documents commands is what adds the opener checked by its menu item
        // name.
        registerDocumentsCommands();
        QVERIFY(CommandTable::hasOpener(QStringLiteral("Bejvszmlkknyvelse1")));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBeszlaWindow)
#include "tst_beszlawindow.moc"
