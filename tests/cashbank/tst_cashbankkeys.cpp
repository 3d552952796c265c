// The bank, cash desk and openings windows gone through by keys alone, the mouse parked away:
// from the list to the dialog, every field in its order, "Elfogad" by Enter, each value stored
// where it was typed; Tab leads from the head list to the item list and its buttons, Insert
// adds in the list that has the keys, Esc leaves. An owner list opened with F2 shows the row
// Enter takes, and Down moves on from it.
#include "cashbank/frmalbnyito.h"
#include "cashbank/frmbnk.h"
#include "cashbank/frmbnknyito.h"
#include "cashbank/frmbnksum.h"
#include "cashbank/frmbnktet.h"
#include "cashbank/frmnfknyito.h"
#include "cashbank/frmpzt.h"
#include "cashbank/frmpztsum.h"
#include "cashbank/frmpzttet.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/basedata.h"
#include "tests/support/clerkkeys.h"
#include "tests/support/condorows.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace
{

using mdtest::exec;

// Condominium 1, books from 2024.01.01 (single or double entry): two owners, Arany Anna
// (unit 1) and Bokor Béla (unit 2), a bank account, a cash desk, a legal title, a VAT key,
// a cost centre, the cash voucher ranges and a journal-ledger row.
void fixture(int fkv)
{
    Condo(1, QStringLiteral("Próba ház"))
        .kod(QStringLiteral("H1"))
        .fkvTipus(fkv)
        .booksFrom({2024, 1, 1})
        .insert();
    regrows::unit(10, 1, QStringLiteral("1"));
    regrows::unit(11, 1, QStringLiteral("2"));
    regrows::person(100, QStringLiteral("Arany Anna"));
    regrows::person(101, QString::fromUtf8("Bokor Béla"));
    regrows::link(1, 1, 10, 100, QStringLiteral("Arany Anna"), 1, 1, QStringLiteral("Budapest"),
                  QString::fromUtf8("Fő utca 1."));
    regrows::link(2, 1, 11, 101, QString::fromUtf8("Bokor Béla"), 1, 1, QStringLiteral("Budapest"),
                  QString::fromUtf8("Fő utca 1."));
    regrows::jogcim(1, QStringLiteral("K1"), QString::fromUtf8("Közös költség"), 4);
    exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
                        "values (1, 1, 'OTP', '111111112222222233333333', 1, 1)"));
    exec(QString::fromUtf8("insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) "
                           "values (6, null, 'Házipénztár', 1)"));
    exec(QString::fromUtf8("insert into AFA (ID, KULCS, NEV) values (901, 27, 'AAA 27')"));
    exec(QString::fromUtf8(
        "insert into KTGH (ID, KOD, NEV, THAZ_ID) values (7, 'K7', 'Lépcső', 1)"));
    for (const char* pre : {"PB", "PK"})
        exec(QStringLiteral("insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                            "CURRENTID) values (1, 2024, 'P', '%1', 1, 9999, 0)")
                 .arg(QLatin1String(pre)));
    exec(QStringLiteral("insert into NFK (ID, OSZLOP, NEV) values (903, 3, 'Bank')"));
    exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, NFK) values (31, 1, 'Bank', 903)"));
}

struct Ctx {
    Fixture f;
    explicit Ctx(int fkv)
    {
        fixture(fkv);
        AktThazId = 1;
        AktEv = 2024;
        AktEvLezart = false;
        AktFkvTipus = fkv;
        WorkDate::setToday(QDate(2024, 2, 1));
        Dialogs::clearShown();
        f.start();
        // The mouse stays away from every window.
        QCursor::setPos(3000, 3000);
    }
    ~Ctx() { WorkDate::setToday(QDate()); }
};

using clerk::focusName;
using clerk::key;
using clerk::one;
using clerk::tabTo;
using clerk::walk;

// F2 opens the lookup, `downs` Down keys move in it; the row shown as chosen is the row
// Enter takes. Returns the text taken.
QString pick(DbLookupCombo* c, int downs)
{
    if (QApplication::focusWidget() != c)
        return QStringLiteral("focus: ") + focusName();
    key(Qt::Key_F2);
    QAbstractItemView* v = c->view();
    if (!v->isVisible())
        return QStringLiteral("the list did not open");
    // The row shown as chosen is the current one, as the list opens and after each Down.
    QModelIndexList chosen;
    for (int i = 0; i <= downs; ++i) {
        if (i > 0)
            key(Qt::Key_Down);
        chosen = v->selectionModel()->selectedRows(c->modelColumn());
        if (chosen.size() != 1 || chosen.first() != v->currentIndex())
            return QStringLiteral("no row shown as chosen after %1 Down").arg(i);
    }
    const QString shown = chosen.first().data().toString();
    key(Qt::Key_Return);
    if (v->isVisible())
        return QStringLiteral("the list stayed open");
    return c->currentText() == shown
               ? shown
               : QStringLiteral("shown %1, taken %2").arg(shown, c->currentText());
}

#define PICK(c, downs, text)                                                                       \
    do {                                                                                           \
        const QString taken = pick(c, downs);                                                      \
        QVERIFY2(taken.contains(text), qPrintable(QStringLiteral(#c ": ") + taken));               \
    } while (false)

// The menu a key opened: Down `downs` times, then Enter.
void onMenu(int downs)
{
    clerk::whenUp<QMenu>([downs](QMenu& m) {
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(&m, Qt::Key_Down);
        QTest::keyClick(&m, Qt::Key_Return);
    });
}

enum Window { BankStatement, CashDay, BankOpening, CashOpening, OwnerOpening, LedgerOpening };

} // namespace

class TstCashbankKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void cleanup() { clerk::forgetWaiting(); }

    void windowByKeys_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("fkv");
        const std::pair<const char*, Window> windows[] = {
            {"bank statement and item", BankStatement},
            {"cash day and vouchers", CashDay},
            {"bank opening", BankOpening},
            {"cash desk opening", CashOpening},
            {"owner opening", OwnerOpening}};
        for (int fkv : {0, 1})
            for (const auto& [name, w] : windows)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    QLatin1String(name),
                    fkv ? QStringLiteral("double entry") : QStringLiteral("single entry"))))
                    << int(w) << fkv;
        QTest::newRow("journal-ledger opening, single entry") << int(LedgerOpening) << 0;
    }

    void windowByKeys()
    {
        QFETCH(int, window);
        QFETCH(int, fkv);
        Ctx c(fkv);
        switch (Window(window)) {
        case BankStatement:
            bankStatement(fkv);
            break;
        case CashDay:
            cashDay(fkv);
            break;
        case BankOpening:
        case CashOpening:
            accountOpening(window == BankOpening);
            break;
        case OwnerOpening:
            ownerOpening();
            break;
        case LedgerOpening:
            ledgerOpening();
            break;
        }
        QCOMPARE(Dialogs::shown(), QStringList());
    }

private:
    // "Napi bank összesítő" from Insert on the statements, then an item from Insert on the
    // items: the payment of the second owner, picked in her list by F2 and Down.
    void bankStatement(int fkv)
    {
        TFrmBnk w;
        showActive(w);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Gridf));
        clerk::onDialog<TFrmBnkSum>([](TFrmBnkSum& d) {
            walk({
                {d.bankid}, // the only account, preset; "..." is not on the road
                {d.Bankdatum, "20240205"},
                {d.banknaplo}, // left as proposed
                {d.tartozik, "12000"},
                {d.kovetel, "2000"},
                {d.OKbtn},
            });
        });
        key(Qt::Key_Insert);
        QCOMPARE(one(QStringLiteral("select BANKID, BANKNAP, BANKNAPLO, TARTOZIK, KOVETEL, ZARO "
                                    "from BNKSUM where NJ = 'B'")),
                 QStringLiteral("1|2024.02.05|1|12000|2000|10000"));

        // From the statements Tab reaches their buttons, then the items and theirs: "Új"
        // pressed by Enter.
        QList<QWidget*> passed;
        QVERIFY2(tabTo(w.Gridt, &passed), qPrintable(focusName()));
        QVERIFY(passed.contains(w.edit));
        QVERIFY(passed.contains(w.Back));
        QVERIFY2(tabTo(w.Tnew), qPrintable(focusName()));
        clerk::onDialog<TFrmBnktet>([](TFrmBnktet& d) {
            walk({
                {d.erteknap, "20240206"},
                {d.Hival},
                {d.Opn},
                {d.ChBTulajdonosEloirasai},
            });
            PICK(d.Id, 1, QString::fromUtf8("Bokor Béla"));
            walk({{d.Id}});
            PICK(d.jogcim, 0, QString::fromUtf8("Közös költség"));
            walk({
                {d.jogcim},
                {d.Befizdat, "20240207"}, // the counter-account is left out of the road
                {d.Tk},
                {d.Ft, "5000"},
            });
            PICK(d.Koltseghely, 0, QString::fromUtf8("Lépcső"));
            walk({
                {d.Koltseghely},
                {d.Munkaszam},
                {d.Megj, "Befizetes"},
                {d.OKbtn},
            });
        });
        key(Qt::Key_Return);
        QCOMPARE(one(QStringLiteral("select ERTEKNAP, BEFIZDAT, ALBID, LAKOID, MPS, FT, TKJEL, "
                                    "JOGCIMID, KTGH, MEGJ, FKVTIP from BNK")),
                 QStringLiteral("2024.02.06|2024.02.07|11|101|A|5000|T|1|7|Befizetes|%1").arg(fkv));

        // Tab goes on to the item buttons; Esc goes back to the statements, and leaves.
        QVERIFY(tabTo(w.TEdit));
        QVERIFY(tabTo(w.Gridt));
        key(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Gridf));
        key(Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // A cash day from Insert on the days; a receipt voucher from Insert on the receipts (its
    // menu: "Új pénztárbizonylat") with VAT; a payment from Insert on the payments.
    void cashDay(int fkv)
    {
        TFrmPzt w;
        showActive(w);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Gridf));
        clerk::onDialog<TFrmPztSum>([](TFrmPztSum& d) {
            walk({
                {d.bankid},
                {d.Bankdatum, "20240205"},
                {d.banknaplo},
                {d.OKbtn},
            });
        });
        key(Qt::Key_Insert);
        QCOMPARE(one(QStringLiteral("select BANKID, BANKNAP, BANKNAPLO from BNKSUM "
                                    "where NJ = 'P'")),
                 QStringLiteral("6|2024.02.05|1"));

        QList<QWidget*> passed;
        QVERIFY2(tabTo(w.Gridbe, &passed), qPrintable(focusName()));
        QVERIFY(passed.contains(w.Back));
        onMenu(1);
        clerk::onDialog<TFrmPzttet>([](TFrmPzttet& d) {
            walk({
                {d.Hival}, // the first field has the keys as the dialog opens
                {d.Opn},
                {d.nev, "Arany"},
                {d.ChBTulajdonosEloirasai},
            });
            PICK(d.Id, 0, QStringLiteral("Arany Anna"));
            walk({{d.Id}});
            PICK(d.jogcim, 0, QString::fromUtf8("Közös költség"));
            walk({
                {d.jogcim},
                {d.Kulsobiz, "K-1"},
                {d.Ft, "3000"}, // the direction is set and disabled
            });
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.Afase));
            key(Qt::Key_Space);
            PICK(d.AfaId, 0, QStringLiteral("AAA 27"));
            walk({
                {d.AfaId},
                {d.nettoft},
                {d.afaft},
                {d.bruttoft},
                {d.Koltseghely},
                {d.Munkaszam},
                {d.Megj, "Befizetes"},
                {d.OKbtn},
            });
        });
        key(Qt::Key_Insert);
        QCOMPARE(one(QStringLiteral("select PBIZ, TETEL, TKJEL, ALBID, LAKOID, FT, KULSOBIZ, "
                                    "JOGCIMID, AFAS, AFAID, BRUTTOFT, MEGJ, FKVTIP from PZT")),
                 QStringLiteral("1|1|T|10|100|3000|K-1|1|1|901|3000|Befizetes|%1").arg(fkv));
        QCOMPARE(one(QStringLiteral("select NEV from PZTNEV where TKJEL = 'T'")),
                 QStringLiteral("Arany"));

        QVERIFY2(tabTo(w.Gridki), qPrintable(focusName()));
        onMenu(1);
        clerk::onDialog<TFrmPzttet>([](TFrmPzttet& d) {
            walk({
                {d.Hival},
                {d.Opn},
                {d.nev, "Posta"},
                {d.ChBTulajdonosEloirasai},
                {d.Id}, // no payer
            });
            PICK(d.jogcim, 0, QString::fromUtf8("Közös költség"));
            walk({
                {d.jogcim},
                {d.Kulsobiz},
                {d.Ft, "700"},
                {d.Afase}, // not ticked: the VAT fields are passed over
                {d.Koltseghely},
                {d.Munkaszam},
                {d.Megj, "Belyeg"},
                {d.OKbtn},
            });
        });
        key(Qt::Key_Insert);
        QCOMPARE(one(QStringLiteral("select PBIZ, TKJEL, ALBID, FT, JOGCIMID, AFAS, MEGJ, FKVTIP "
                                    "from PZT where TKJEL = 'K'")),
                 QStringLiteral("1|K|0|700|1|0|Belyeg|%1").arg(fkv));
        QCOMPARE(one(QStringLiteral("select NEV from PZTNEV where TKJEL = 'K'")),
                 QStringLiteral("Posta"));

        // Delete on the payments opens "Töröl": "Pénztárbizonylat törlése", Yes.
        onMenu(1);
        Dialogs::pushAnswer(true);
        key(Qt::Key_Delete);
        QCOMPARE(one(QStringLiteral("select count(*) from PZT where TKJEL = 'K'")),
                 QStringLiteral("0"));
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("question: Biztosan törölni akarja a bizonylatot?"));
        Dialogs::clearShown();

        // Esc goes back from the payments to the days, and leaves.
        key(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Gridf));
        key(Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // The openings' list: Insert opens the fields with the keys on the account.
    void accountOpening(bool bank)
    {
        std::unique_ptr<TFrmSzamlanyito> w;
        if (bank)
            w = std::make_unique<TFrmBnknyito>();
        else
            w = std::make_unique<TFrmPztnyito>();
        showActive(*w);
        key(Qt::Key_Insert);
        PICK(w->Bankok, 0, bank ? QStringLiteral("OTP") : QString::fromUtf8("Házipénztár"));
        walk({{w->Bankok}});
        if (bank)
            walk({{w->datum}}); // the cash desk's date only shows the start
        walk({{w->tartozik, "120000"}, {w->kovetel, "20000"}, {w->OKbtn}});
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(one(QStringLiteral("select BNKID, KFT, TFT from KARTON where NJ = 'N'")),
                 QStringLiteral("%1|120000|20000").arg(bank ? 1 : 6));
        key(Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    void ownerOpening()
    {
        TFrmAlbnyito w;
        showActive(w);
        key(Qt::Key_Insert);
        PICK(w.Albetet, 1, QString::fromUtf8("Bokor"));
        walk({
            {w.Albetet},
            {w.tart, "4000"},
            {w.Kov},
            {w.Koltseghely},
            {w.Mgj, "Athozat"},
            {w.OKbtn},
        });
        QCOMPARE(one(QStringLiteral("select ALBID, LAKOID, TFT, KFT, MGJ from KARTON "
                                    "where NJ = 'N'")),
                 QStringLiteral("11|101|4000|0|Athozat"));
        key(Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    void ledgerOpening()
    {
        TFrmNfknyito w;
        showActive(w);
        key(Qt::Key_Insert);
        PICK(w.Rovat, 0, QStringLiteral("Bank"));
        walk({
            {w.Rovat},
            {w.Nyito, "2500"},
            {w.OKbtn},
        });
        QCOMPARE(one(QStringLiteral("select FKVID, FT from NFKNYITO where THAZID = 1")),
                 QStringLiteral("31|2500"));
        key(Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstCashbankKeys)
#include "tst_cashbankkeys.moc"
