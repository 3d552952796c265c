// The mixed vouchers window: its button table, the columns by bookkeeping kind, the title
// panel, deleting with repositioning, and posting with the server's refusal.
#include "core/aktctx.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "core/commands.h"
#include "documents/documentscommands.h"
#include "documents/frmvb.h"
#include "documents/frmvbf.h"
#include "documents/frmvbt.h"
#include "documents/nfkzaras.h"
#include "reports/reportframe.h"
#include "reports/reportsource.h"
#include "tests/masterdata/testsql.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/modal.h"
#include "tests/support/pdftext.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <QGroupBox>
#include <QTest>
#include <QToolButton>

using TestSql::count;
using TestSql::exec;
using VbDesk::Buttons;
using VbDesk::State;

// Registers State as a metatype so it can be a column of buttonTable's data.
Q_DECLARE_METATYPE(State)

namespace
{

// Condominium 1 (single entry) with journal-ledger rows 10 and 20 and title 7; condominium 2
// whose management ended; the voucher range of 2024.
void setUpBooks(Tdm& tdm)
{
    // Condominium 1 is the current one; condominium 2's KEZELES_VEGE falls before 2024, so its
    // management has ended by then.
    exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_KEZD, KEZELES_VEGE) "
                        "values (1, 'H1', 'Első ház', 0, '2020.01.01', '1899.12.30')"));
    exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_KEZD, KEZELES_VEGE) "
                        "values (2, 'H2', 'Volt ház', 0, '2020.01.01', '2023.12.31')"));
    exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values "
                        "(10, 5, 'Bank', 'Bank', 1, 'T')"));
    exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values "
                        "(20, 17, 'Szállítók', 'Száll.', 17, 'K')"));
    // The account is stored under ID 10, the same ID as journal-ledger row 10.
    exec(QStringLiteral("insert into SZREND (ID, FKV, RNEV, NEV) values (10, '311', 'Vevők', "
                        "'Vevők')"));
    // "update or insert ... matching" leaves a single YEARS row for 2024 even if the year is
    // already there.
    exec(QStringLiteral("update or insert into YEARS (EV) values (2024) matching (EV)"));
    // Creates the year's voucher ranges; emptyYearAndColumns later expects seven of them in
    // dm->Bizs once the window is closed.
    tdm.NewBzStandard(2024);
    // The start datasets are opened only after every row above is in, so they read the finished
    // books.
    tdm.openStartDatasets();
}

// A voucher of condominium 1 in 2024 with items of the given amounts, alternately on the
// debit and the credit side, through the database's own procedures.
int voucher(const QList<double>& amounts, const QString& megj = QStringLiteral("Próba"))
{
    // The head and all its items are written in one transaction; if an insert throws, commit() is
    // never reached.
    Transaction tr;
    const int id = Zaras::insertHead(1, 2024, 0, QDate(2024, 3, 1), megj);
    // Items are numbered from 1; even indexes go to row 10 on the debit side and odd ones to row
    // 20 on the credit side, e.g. {1000, 400, 500, 1100} gives debit 1000 + 500 = 1500 and credit
    // 400 + 1100 = 1500.
    for (int i = 0; i < amounts.size(); ++i)
        Zaras::insertItem(1, 2024, 0, id, i + 1, i % 2 ? 20 : 10,
                          i % 2 ? QStringLiteral("K") : QStringLiteral("T"), amounts[i],
                          QStringLiteral("Tétel %1").arg(i + 1));
    tr.commit();
    return id;
}

// Returns the horizontal header texts of all columns of the dataset's model, in model order.
QStringList visibleColumns(Dataset* ds)
{
    QStringList out;
    for (int c = 0; c < ds->model()->columnCount(); ++c)
        out << ds->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

} // namespace

class TstVbWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
        // Registers the documents commands, so the menu command run in emptyYearAndColumns is
        // known.
        registerDocumentsCommands();
    }
    void init()
    {
        // Each test starts with no recorded dialogs or print events, in condominium 1's open
        // single-entry year 2024.
        Dialogs::clearShown();
        ReportFrame::clearEvents();
        AktThazId = 1;
        AktEv = 2024;
        AktFkvTipus = 0;
        AktEvLezart = false;
    }

    void buttonTable_data()
    {
        // State's fields are listed in the comment below; a row of -1 means no current row.
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("enabled");
        // locked, posted, title, head row/count, title row/count, item row/count
        QTest::newRow("no voucher") << State{false, false, false, -1, 0, -1, 0, -1, 0}
                                    << "new";
        QTest::newRow("no voucher, locked") << State{true, false, false, -1, 0, -1, 0, -1, 0}
                                            << "";
        QTest::newRow("ordinary, middle, item 2 of 3")
            << State{false, false, false, 1, 3, -1, 0, 1, 3}
            << "first prior next last new edit view del knyv jnew "
               "tfirst tprior tnext tlast tnew tedit tview tdel";
        QTest::newRow("ordinary, no items")
            << State{false, false, false, 0, 1, -1, 0, -1, 0} << "new edit view del knyv jnew tnew";
        QTest::newRow("posted") << State{false, true, false, 0, 2, -1, 0, 0, 2}
                                << "next last new view knyv tnext tlast tview";
        QTest::newRow("locked") << State{true, false, false, 0, 1, -1, 0, 0, 2}
                                << "view tnext tlast tview";
        QTest::newRow("title voucher, first title of two")
            << State{false, false, true, 0, 1, 0, 2, 0, 3}
            << "new edit view del knyv jnext jlast jnew jview jdel tnext tlast tnew tedit tview "
               "tdel";
        QTest::newRow("title voucher, posted")
            << State{false, true, true, 0, 1, 1, 2, 2, 3}
            << "new view knyv jfirst jprior jview tfirst tprior tview";
    }
    // VbDesk::buttons is checked as a pure function of the state; no database or window is
    // involved.
    void buttonTable()
    {
        QFETCH(State, state);
        QFETCH(QString, enabled);
        const Buttons b = VbDesk::buttons(state);
        // The order of this table sets the order of the names in the joined string, so every
        // expected string in buttonTable_data must list names in this order.
        const std::pair<const char*, bool> all[] = {
            {"first", b.first},   {"prior", b.prior},   {"next", b.next},     {"last", b.last},
            {"new", b.newBtn},    {"edit", b.edit},     {"view", b.view},     {"del", b.del},
            {"knyv", b.knyv},     {"jfirst", b.jfirst}, {"jprior", b.jprior}, {"jnext", b.jnext},
            {"jlast", b.jlast},   {"jnew", b.jnew},     {"jview", b.jview},   {"jdel", b.jdel},
            {"tfirst", b.tfirst}, {"tprior", b.tprior}, {"tnext", b.tnext},   {"tlast", b.tlast},
            {"tnew", b.tnew},     {"tedit", b.tedit},   {"tview", b.tview},   {"tdel", b.tdel}};
        QStringList on;
        // The binding's state is the bool of each pair and hides the fetched State inside the
        // loop.
        for (const auto& [name, state] : all)
            if (state)
                on << QString::fromLatin1(name);
        QCOMPARE(on.join(QLatin1Char(' ')), enabled);
    }

    void emptyYearAndColumns()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpBooks(tdm);
        {
            // The window lives only in this block; the range count is checked again once it is
            // destroyed.
            TFrmVB w;
            w.FormActivate();
            // With no voucher in the year, only new, print and back are usable.
            QVERIFY(w.newBtn->isEnabled());
            QVERIFY(w.print->isEnabled());
            QVERIFY(w.Back->isEnabled());
            for (QToolButton* b : {w.edit, w.View, w.del, w.knyv, w.Tnew, w.tview, w.Jnew})
                QVERIFY(!b->isEnabled());
            // Single-entry books show the head columns and item columns on journal-ledger rows.
            QCOMPARE(visibleColumns(w.Vef), (QStringList{"Bizonylatszám", "Biz.dátum", "Szöveg",
                                                         "Tartozik(+)", "Követel(-)",
                                                         "Könyvelt"}));
            QCOMPARE(visibleColumns(w.Vet),
                     (QStringList{"Tétel", "Rovat", "Rovat név", "Jogcím", "Összeg", "Szöveg"}));
            // Only the voucher range while open; every range of the year afterwards.
            QCOMPARE(dm->Bizs->rowCount(), 1);
        }
        // Closing the window leaves every range of the year, seven after NewBzStandard, in
        // dm->Bizs.
        QCOMPARE(dm->Bizs->rowCount(), 7);
        // The menu item opens the window with the condominium in its caption.
        QString caption;
        // The handler runs when a TFrmVB is shown modally; it records the caption and clicks Back,
        // which closes the window so the command can return.
        onDialog<TFrmVB>([&](TFrmVB& v) {
            caption = v.windowTitle();
            v.Back->click();
        });
        QVERIFY(CommandTable::run(QStringLiteral("Vegyesknyvelsittelek1"), nullptr));
        QVERIFY2(caption.startsWith(QStringLiteral("Vegyes Bizonylatok könyvelése - ")),
                 qPrintable(caption));
        // Switching the current books to double entry changes the item columns to accounts and
        // adds the debit/credit column.
        AktFkvTipus = 1;
        TFrmVB w;
        QCOMPARE(visibleColumns(w.Vet), (QStringList{"Tétel", "Fkv.", "Fkv. név", "Jogcím",
                                                     "T/K(+/-)", "Összeg", "Szöveg"}));
    }

    // Deleting item 2 of four leaves the list on the item that followed, now item 2; a posted
    // voucher is then viewed only, and an unbalanced one is refused with the server's text.
    void deletingAndPosting()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpBooks(tdm);
        // Items T1000, K400, T500, K1100: debit 1500, credit 1500.
        const int first = voucher({1000, 400, 500, 1100});
        TFrmVB w;
        w.FormActivate();
        QCOMPARE(w.Vef->rowCount(), 1);
        QCOMPARE(w.Vet->rowCount(), 4);
        // An unposted voucher's posting button reads "Könyvel"; once posted it reads
        // "Könyv.törlés".
        QCOMPARE(w.knyv->text(), QStringLiteral("Könyvel"));
        // Row 1 is item 2, the 400 on the credit side.
        w.Vet->setCurrentRow(1);
        // Queues a yes for the confirmation that the delete asks.
        Dialogs::pushAnswer(true);
        w.tdelClick();
        QCOMPARE(w.Vet->rowCount(), 3);
        // The list stays on the former item 3, now renumbered 2, and the credit total drops to
        // 1100.
        QCOMPARE(w.Vet->value(QStringLiteral("TETEL")).toInt(), 2);
        QCOMPARE(w.Vet->value(QStringLiteral("FT")).toDouble(), 500.0);
        QCOMPARE(w.Vef->value(QStringLiteral("KOVETEL")).toDouble(), 1100.0);

        // 1 500 against 1 100: refused, still unposted.
        Dialogs::clearShown();
        Dialogs::pushAnswer(true);
        // Two dialogs are expected: the confirming question, then the server's error for 1500
        // against 1100.
        w.knyvClick();
        QCOMPARE(Dialogs::shown().size(), 2);
        QVERIFY(Dialogs::shown().at(1).startsWith(QStringLiteral("error: ")));
        QCOMPARE(w.Vef->value(QStringLiteral("KONYVELT")).toInt(), 0);
        // The refused voucher is still editable, so item deletion stays enabled.
        QVERIFY(w.tdel->isEnabled());

        // Item 2 (500 on the debit side) goes and 100 joins it: 1 100 on both sides, posted.
        w.Vet->setCurrentRow(1);
        Dialogs::pushAnswer(true);
        w.tdelClick();
        QCOMPARE(w.Vet->rowCount(), 2);
        {
            Transaction tr;
            // The item is written behind the window's back, so the head list is refreshed before
            // posting.
            Zaras::insertItem(1, 2024, 0, first, 3, 10, QStringLiteral("T"), 100,
                              QStringLiteral("Pót"));
            tr.commit();
        }
        w.Vef->refresh();
        Dialogs::clearShown();
        Dialogs::pushAnswer(true);
        w.knyvClick();
        // The joined list holds only the question, so the balanced voucher was posted with no
        // error.
        QCOMPARE(Dialogs::shown().join(QLatin1Char('|')),
                 QStringLiteral("question: Biztosan könyvelni akarja a Vegyes bizonylatot?"));
        QCOMPARE(w.Vef->value(QStringLiteral("KONYVELT")).toInt(), 1);
        QCOMPARE(w.knyv->text(), QStringLiteral("Könyv.törlés"));
        // A posted voucher can only be viewed or unposted: edit, delete and new item are off.
        QVERIFY(!w.edit->isEnabled());
        QVERIFY(!w.del->isEnabled());
        QVERIFY(!w.Tnew->isEnabled());
        QVERIFY(!w.tdel->isEnabled());
        QVERIFY(w.tview->isEnabled());
        QVERIFY(w.knyv->isEnabled());
        // One ledger line per item: three items, three lines with NJ 'V'.
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON where NJ = 'V'")), 3);

        // Pressing the posting button on a posted voucher unposts it, removing its ledger lines.
        Dialogs::pushAnswer(true);
        w.knyvClick();
        QCOMPARE(w.Vef->value(QStringLiteral("KONYVELT")).toInt(), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON where NJ = 'V'")), 0);
    }

    // After deleting a voucher the list stands on the one that followed it, or on the first.
    void deletingHeads()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpBooks(tdm);
        const int a = voucher({100, 100});
        const int b = voucher({200, 200});
        const int c = voucher({300, 300});
        TFrmVB w;
        w.FormActivate();
        // Stands on b, the middle one of three vouchers.
        w.Vef->locate(QStringLiteral("ID"), b);
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(w.Vef->rowCount(), 2);
        // After deleting b the list moves to c, the voucher that followed it.
        QCOMPARE(w.Vef->value(QStringLiteral("ID")).toInt(), c);
        Dialogs::pushAnswer(true);
        // c was the last voucher, so after deleting it the list falls back to a, the first.
        w.delClick();
        QCOMPARE(w.Vef->value(QStringLiteral("ID")).toInt(), a);
        // The last number came back to the range.
        QCOMPARE(count(QStringLiteral("select CURRENTID from BIZS where THAZID = 1 and EV = 2024 "
                                      "and TIPUS = 'V'")),
                 c - 1);
        // The deleted voucher's items are gone from the database too.
        QCOMPARE(count(QStringLiteral("select count(*) from VEGYEST where PARENTID = ?"), {b}), 0);
    }

    // The editors open on the window's lists, read-only for viewing; "Kontírlap" prints the
    // current voucher into a PDF.
    void editorsAndPostingSheet()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpBooks(tdm);
        voucher({700, 700}, QStringLiteral("Első bizonylat"));
        TFrmVB w;
        w.FormActivate();
        // Row 1 is the second item, whose text voucher() made "Tétel 2".
        w.Vet->setCurrentRow(1);
        QString shown;
        bool okVisible = true;
        onDialog<TFrmVBT>([&](TFrmVBT& e) {
            shown = e.Megj->text();
            // isVisibleTo(&e) tells whether OK would show once the dialog itself is shown, so it
            // works before the dialog is on screen.
            okVisible = e.OKbtn->isVisibleTo(&e);
            e.Cancelbtn->click();
        });
        w.tviewClick();
        QCOMPARE(shown, QStringLiteral("Tétel 2"));
        QVERIFY(!okVisible);
        onDialog<TFrmVBF>([&](TFrmVBF& e) {
            shown = e.Megj->text();
            okVisible = e.OKbtn->isVisibleTo(&e);
            e.Cancelbtn->click();
        });
        w.ViewClick();
        QCOMPARE(shown, QStringLiteral("Első bizonylat"));
        QVERIFY(!okVisible);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("kontir.pdf"));
        ReportFrame::pushPrintAnswer(true, pdf);
        // The current voucher, the first of the year's range, is printed into the file chosen in
        // the queued answer.
        w.printClick();
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Bizonylat Száma: 30001")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Első bizonylat")));
    }

    void lockedAndTitleVouchers()
    {
        Fixture f;
        Tdm& tdm = f.start();
        setUpBooks(tdm);
        voucher({100, 100});
        // A closed year must leave only viewing and printing enabled.
        AktEvLezart = true;
        {
            TFrmVB w;
            w.FormActivate();
            for (QToolButton* b : {w.newBtn, w.edit, w.del, w.knyv, w.Tnew, w.TEdit, w.tdel})
                QVERIFY(!b->isEnabled());
            QVERIFY(w.View->isEnabled());
            QVERIFY(w.tview->isEnabled());
            QVERIFY(w.print->isEnabled());
        }
        AktEvLezart = false;
        // Every voucher becomes a title voucher: the title panel Jp is shown and Panel2 is hidden.
        exec(QStringLiteral("update VEGYESF set JC = 1"));
        TFrmVB w;
        w.FormActivate();
        QVERIFY(!w.Jp->isHidden());
        QVERIFY(w.Panel2->isHidden());
        QVERIFY(w.Jnew->isEnabled());
        QVERIFY(!w.Jedit->isVisible());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstVbWindow)
#include "tst_vbwindow.moc"
