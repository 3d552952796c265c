// The journal-ledger rows, the chart of accounts and the cost types: their rules and their
// windows driven offscreen.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "masterdata/frmaplofokonyv.h"
#include "masterdata/frmdijtipus.h"
#include "masterdata/frmktgntip.h"
#include "masterdata/frmnfkvalaszt.h"
#include "masterdata/frmszr.h"
#include "masterdata/masterdatacommands.h"
#include "masterdata/nfkrovat.h"
#include "masterdata/szrend.h"
#include "tests/masterdata/windowtest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Returns the single value of the query as an int. It also reads non-count values such as
// ELLENROVAT, and gives 0 when the value is null.
int count(const QString& sql, const QVariantList& binds = {})
{
    return Session::conn().scalar(sql, binds).toInt();
}

void exec(const QString& sql)
{
    Session::conn().exec(sql);
}

// Rows and accounts share the sequence of their keys: it stands at the highest typed one.
void keysFrom(int id)
{
    // gen_id(..., 0) reads the sequence without moving it. The step max(id - current, 0) raises it
    // to id or leaves it alone. For example, with the sequence at 3 and id 5 the step is 2, so the
    // sequence ends at 5. With the sequence at 7 and id 5 the step is 0, so it stays at 7.
    Session::conn().scalar(QStringLiteral("select gen_id(KONYVSZAMLA_ID_GEN, maxvalue(? - "
                                          "gen_id(KONYVSZAMLA_ID_GEN, 0), 0)) from rdb$database"),
                           {id});
}

void addRovat(int id, int rovat, const QString& nev, int nfk, int ellen = 0)
{
    // The row copies TK from the NFK row with ID nfk, so its side follows its column. If no such
    // NFK row exists, nothing is inserted. ROVIDNEV takes only the first 20 characters of the
    // name.
    Session::conn().exec(QStringLiteral("insert into ROVAT (ID, ROVAT, ROVIDNEV, NEV, NFK, TK, "
                                        "ELLENROVAT, BESOROLAS) select ?, ?, ?, ?, ?, TK, ?, 0 "
                                        "from NFK where ID = ?"),
                         {id, rovat, nev.left(20), nev, nfk, ellen, nfk});
    keysFrom(id);
}

void addAccount(int id, int parent, const QString& fkv, int fa)
{
    // Both names are built from the account number. FA 1 rows are the ones the parent list offers,
    // as the collective-account test below shows.
    Session::conn().exec(QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA, "
                                        "BESOROLAS) values (?, ?, ?, ?, ?, ?, 0)"),
                         {id, parent, fkv, QStringLiteral("Számla ") + fkv,
                          QStringLiteral("Számla neve ") + fkv, fa});
    keysFrom(id);
}

int ellenrovatOf(int id)
{
    return count(QStringLiteral("select ELLENROVAT from ROVAT where ID = ?"), {id});
}

} // namespace

class TstLedgerWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    // --- journal-ledger rows ---

    void counterRowRules_data()
    {
        // Each row gives the chosen row's column, side and ID, followed by the edited row's own ID
        // and side. The edited row's ID is 0 for a row not yet saved.
        QTest::addColumn<int>("chosenOszlop");
        QTest::addColumn<QString>("chosenTk");
        QTest::addColumn<int>("chosenId");
        QTest::addColumn<int>("ownId");
        QTest::addColumn<QString>("ownTk");
        QTest::addColumn<QString>("refusal");
        const QString notThese = QString::fromUtf8(NfkRovat::kNotChoosable);
        const QString itself = QString::fromUtf8(NfkRovat::kItself);
        const QString sameSide = QString::fromUtf8(NfkRovat::kSameSide);
        QTest::newRow("opposite side, column 2") << 2 << "K" << 5 << 4 << "T" << QString();
        QTest::newRow("opposite side, column 24") << 24 << "T" << 5 << 0 << "K" << QString();
        QTest::newRow("one-sided row offered") << 9 << "K" << 5 << 4 << "T" << notThese;
        // Columns 9 and 16 are refused as one-sided, while the neighbouring column 17 is accepted.
        QTest::newRow("column 16 is one-sided") << 16 << "T" << 5 << 4 << "K" << notThese;
        QTest::newRow("column 17 is two-sided") << 17 << "K" << 5 << 4 << "T" << QString();
        // Row 4 choosing itself is also on its own side, yet it gets the self message. The self
        // check therefore comes before the side check.
        QTest::newRow("itself before its side") << 1 << "T" << 4 << 4 << "T" << itself;
        // With both IDs 0, a new row is never taken for itself, and the opposite sides pass.
        QTest::newRow("a new row never meets itself") << 1 << "T" << 0 << 0 << "K" << QString();
        QTest::newRow("same side") << 3 << "T" << 5 << 4 << "T" << sameSide;
        // Here the row chooses itself from one-sided column 12, and the one-sided refusal wins.
        // The order is: one-sided, then self, then same side.
        QTest::newRow("one-sided before itself") << 12 << "T" << 4 << 4 << "T" << notThese;
    }
    void counterRowRules()
    {
        QFETCH(int, chosenOszlop);
        QFETCH(QString, chosenTk);
        QFETCH(int, chosenId);
        QFETCH(int, ownId);
        QFETCH(QString, ownTk);
        QFETCH(QString, refusal);
        QCOMPARE(NfkRovat::counterRowRefusal(chosenOszlop, chosenTk, chosenId, ownId, ownTk),
                 refusal);
    }

    void theNextRowNumber()
    {
        Fixture f;
        QCOMPARE(NfkRovat::nextRowNumber(), 1);
        addRovat(1, 1, QStringLiteral("Egy"), 1);
        addRovat(2, 2, QStringLiteral("Kettő"), 2);
        addRovat(3, 10, QStringLiteral("Tíz"), 9);
        // The next number is the greatest ROVAT plus one: 10 gives 11. It is not the row count
        // plus one, which would give 4.
        QCOMPARE(NfkRovat::nextRowNumber(), 11);
    }

    void savingARowWithACounterRowNamesItBack()
    {
        Fixture f;
        addRovat(1, 10, QStringLiteral("B bank ki"), 2);
        addRovat(2, 20, QStringLiteral("C pénztár be"), 4, 1); // C names B
        NfkRovat::Row a;
        a.rovat = 30;
        a.rovidnev = QStringLiteral("A");
        a.nev = QStringLiteral("A bank be");
        a.nfk = 1;
        a.tk = QStringLiteral("T");
        a.ellenrovat = 1;
        int saved = 0;
        // save returns the new ID and also writes it through the pointer, so the two must agree.
        const int id = NfkRovat::save(a, &saved);
        QCOMPARE(saved, id);
        QCOMPARE(ellenrovatOf(id), 1);
        QCOMPARE(ellenrovatOf(1), id); // B now names A
        // Linking A to B does not clear C's link to B. Only B's own ELLENROVAT is rewritten.
        QCOMPARE(ellenrovatOf(2), 1);  // C still names B
        // B's other fields are untouched by the relinking. TK 'K' is the side copied from column 2
        // when B was inserted.
        QCOMPARE(count(QStringLiteral("select count(*) from ROVAT where ID = 1 and ROVAT = 10 "
                                      "and NFK = 2 and TK = 'K'")),
                 1);
    }

    void aNewRowIsCheckedAndSavedWithItsCounterRow()
    {
        Fixture f;
        addRovat(1, 10, QStringLiteral("Bank ki"), 2);
        addRovat(2, 20, QStringLiteral("Pénztár ki"), 5);
        f.start();
        TFrmaplofokonyv w;
        showActive(w);
        // The Insert key on the grid starts a new row and proposes 21, the greatest ROVAT (20)
        // plus one.
        QTest::keyClick(w.Grid, Qt::Key_Insert);
        QCOMPARE(w.Rovat->text(), QStringLiteral("21"));
        QCOMPARE(QApplication::focusWidget(), w.Rovat);
        w.Rovat->setText(QStringLiteral("10"));
        QTest::keyClick(w.Rovat, Qt::Key_Return);
        settle();
        // Return on the number field checks it at once. The duplicate 10 is refused, and focus
        // stays in the field.
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Ilyen rovatszám már van!"));
        QCOMPARE(QApplication::focusWidget(), w.Rovat);
        w.Rovat->setText(QStringLiteral("30"));
        w.Rovidnev->setText(QStringLiteral("Bank be"));
        w.nev->setText(QStringLiteral("Bankszámla bevétel"));
        Dialogs::clearShown();

        // No column yet: Accept stops at the column check.
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("error: Kézi naplófőkönyv rovat megadása kötelező")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Nfk));
        QCOMPARE(count(QStringLiteral("select count(*) from ROVAT")), 2);

        w.Nfk->setKeyValue(1);
        // The counter-row: row 1 (credit) suits a debit row.
        whenShown<TfrmNfkValaszt>([](TfrmNfkValaszt& p) {
            // The picker's panel shows the edited row's number and name, as they stand in the
            // unsaved fields.
            QCOMPARE(p.Panel1->text(), QStringLiteral("Rovat neve: 30 - Bankszámla bevétel"));
            p.dataset()->locate(QStringLiteral("ID"), 1);
            p.valasztClick();
        });
        w.ervbtnClick();
        QCOMPARE(w.ellenrovat(), 1);
        QCOMPARE(w.ellenrovatNev->text(), QStringLiteral("10 - Bank ki"));
        Dialogs::clearShown();
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown(), QStringList());
        const int id = count(QStringLiteral("select ID from ROVAT where ROVAT = 30"));
        // The sequence was raised to 2 by the rows inserted above, so the new row's ID is above 2.
        QVERIFY(id > 2);
        QCOMPARE(ellenrovatOf(id), 1);
        QCOMPARE(ellenrovatOf(1), id);
        // After saving, the list stands on the new row and the window leaves edit mode.
        QCOMPARE(w.list()->value(QStringLiteral("ID")).toInt(), id);
        QCOMPARE(w.EditMode, 0);
    }

    void counterRowChoicesThatAreRefused_data()
    {
        QTest::addColumn<int>("column");   // of the row being edited
        // The value -1 marks the one-sided case, where the picker is not answered. The window
        // keeps the old counter row 2 then.
        QTest::addColumn<int>("chosen");   // 0: the picker is cancelled
        QTest::addColumn<QString>("message");
        QTest::newRow("one-sided row edited") << 9 << -1 << "info: Egyoldalú rovat! Nincs ellenrovat!";
        // Row 3 lies in column 4, which is on the same side as row 1's column 1.
        QTest::newRow("same side") << 1 << 3 << "info: Csak ellentétes rovatoldal válaszhtató!";
        QTest::newRow("one-sided row chosen") << 1 << 4 << "info: Ezeket a rovatokat nem választhatja!";
        QTest::newRow("itself") << 1 << 1 << "info: A rovat önmaga nem válaszhtató!";
        QTest::newRow("cancelled") << 1 << 0 << "";
    }
    void counterRowChoicesThatAreRefused()
    {
        QFETCH(int, column);
        QFETCH(int, chosen);
        QFETCH(QString, message);
        Fixture f;
        addRovat(1, 10, QStringLiteral("Bank be"), 1, 2);
        addRovat(2, 20, QStringLiteral("Bank ki"), 2, 1);
        addRovat(3, 30, QStringLiteral("Pénztár be"), 4);
        addRovat(4, 40, QStringLiteral("Egyéb bevétel"), 9);
        f.start();
        TFrmaplofokonyv w;
        showActive(w);
        w.list()->locate(QStringLiteral("ID"), 1);
        w.editClick();
        QCOMPARE(w.ellenrovat(), 2);
        QCOMPARE(w.ellenrovatNev->text(), QStringLiteral("20 - Bank ki"));
        w.Nfk->setKeyValue(column);
        whenShown<TfrmNfkValaszt>([chosen](TfrmNfkValaszt& p) {
            if (chosen <= 0) {
                p.megsemClick();
                return;
            }
            p.dataset()->locate(QStringLiteral("ID"), chosen);
            p.valasztClick();
        });
        w.ervbtnClick();
        QCOMPARE(Dialogs::lastShown(), message);
        // Except for the one-sided edited row, every case ends with no counter row, including a
        // refused choice and a cancelled picker.
        QCOMPARE(w.ellenrovat(), chosen < 0 ? 2 : 0);
    }

    void classificationListFollowsTheColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("kept");
        QTest::newRow("two-sided: balance sheet") << 1 << "Mérleg" << 9 << 9;
        // Column 9 draws its classification lines from the profit statement and every other column
        // from the balance sheet. The table chosen below follows the same rule.
        QTest::newRow("one-sided: profit statement") << 9 << "Eredmény kimutatás" << 2 << 2;
        QTest::newRow("a heading line is not taken") << 1 << "Mérleg" << 1 << 0;
    }
    void classificationListFollowsTheColumn()
    {
        QFETCH(int, column);
        QFETCH(QString, caption);
        QFETCH(int, line);
        QFETCH(int, kept);
        Fixture f;
        f.start();
        TFrmaplofokonyv w;
        showActive(w);
        w.newClick();
        w.Nfk->setKeyValue(column);
        QString title;
        whenShown<TfrmNfkValaszt>([&title, line](TfrmNfkValaszt& p) {
            title = p.windowTitle();
            p.dataset()->locate(QStringLiteral("REC_ID"), line);
            p.valasztClick();
        });
        w.besbtnClick();
        QCOMPARE(title, caption);
        QCOMPARE(w.besorolas(), kept);
        // For kept 0 no line matches, so the expected name is empty.
        const QString table = column == 9 ? QStringLiteral("EREDKIM") : QStringLiteral("MERLEG");
        const QString name = Session::conn()
                                 .scalar(QStringLiteral("select MEGNEV from ") + table
                                             + QStringLiteral(" where REC_ID = ?"),
                                         {kept})
                                 .toString();
        QCOMPARE(w.besorolasNev->text(), name);
    }

    void aDeletedCounterRowShowsNoName()
    {
        Fixture f;
        addRovat(1, 10, QStringLiteral("Bank be"), 1, 2);
        addRovat(2, 20, QStringLiteral("Bank ki"), 2, 1);
        f.start();
        TFrmaplofokonyv w;
        showActive(w);
        w.list()->locate(QStringLiteral("ID"), 2);
        Dialogs::pushAnswer(true);
        w.delClick();
        // The queued yes answers the delete question, and no further message follows it.
        QCOMPARE(Dialogs::shown().size(), 1); // the question only
        QVERIFY(w.list()->locate(QStringLiteral("ID"), 1));
        QCOMPARE(ellenrovatOf(1), 2);
        QCOMPARE(w.ellenrovat(), 2);
        // Row 1 still stores ELLENROVAT 2, and the window shows that number. No name is shown,
        // since row 2 is gone.
        QVERIFY(w.ellenrovatNev->text().isEmpty());
    }

    // --- chart of accounts ---

    void accountClassByFirstDigit_data()
    {
        QTest::addColumn<QString>("fkv");
        QTest::addColumn<int>("cls");
        const int none = int(Szrend::AccountClass::None);
        const int balance = int(Szrend::AccountClass::Balance);
        const int profit = int(Szrend::AccountClass::Profit);
        // Accounts starting with 1 to 4 are balance accounts, and those starting with 5 to 9 are
        // profit accounts. Trace: "4999" starts with 4, so balance; "512" starts with 5, so
        // profit.
        QTest::newRow("311") << "311" << balance;
        QTest::newRow("1") << "1" << balance;
        QTest::newRow("4999") << "4999" << balance;
        QTest::newRow("512") << "512" << profit;
        QTest::newRow("9") << "9" << profit;
        QTest::newRow("0 belongs to neither") << "01" << none;
        QTest::newRow("empty") << "" << none;
        QTest::newRow("letter") << "A1" << none;
        // Only the first character decides, so a leading blank gives None even though a digit
        // follows it.
        QTest::newRow("blank first") << " 3" << none;
    }
    void accountClassByFirstDigit()
    {
        QFETCH(QString, fkv);
        QFETCH(int, cls);
        QCOMPARE(int(Szrend::accountClass(fkv)), cls);
    }

    void aNewCollectiveAccountIsOfferedAsParentAtOnce()
    {
        Fixture f;
        addAccount(1, 0, QStringLiteral("3"), 1);
        addAccount(2, 1, QStringLiteral("38"), 0);
        f.start();
        TFrmSzr w;
        showActive(w);
        // Only account 3, with FA 1, is offered as a parent. Account 38, with FA 0, is not.
        QCOMPARE(w.ParentId->count(), 1);
        w.newClick();
        QCOMPARE(QApplication::focusWidget(), w.Fkv);
        QVERIFY(!w.fs->isChecked() && !w.gs->isChecked());
        typeKeys(QStringLiteral("5"), w.Fkv);
        QTest::keyClick(w.Fkv, Qt::Key_Return);
        settle();
        // Return on the account number moves focus onward once the number is taken.
        QVERIFY(QApplication::focusWidget() != w.Fkv);
        w.rnev->setFocus();
        typeKeys(QStringLiteral("Költségek"), w.rnev);
        QTest::keyClick(w.rnev, Qt::Key_Return);
        settle();
        // The short name fills the empty name.
        QCOMPARE(w.Nev->text(), QStringLiteral("Költségek"));

        // Neither kind chosen: refused at Accept.
        Dialogs::clearShown();
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: A számlatípus megadása kötelező")});
        // Without a kind, the save is refused and focus goes to the first kind button.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.fs));
        w.gs->setChecked(true);
        w.OKbtnClick();
        // The second accept adds no message to the one refusal before it.
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from SZREND where FKV = '5' and FA = 1 "
                                      "and PARENTID = 0 and NEV = ?"),
                       {QStringLiteral("Költségek")}),
                 1);
        QCOMPARE(w.list()->value(QStringLiteral("FKV")).toString(), QStringLiteral("5"));
        // The saved account at once joins the parent list as "FKV - NEV", without reopening the
        // window.
        QCOMPARE(w.ParentId->count(), 2);
        QVERIFY(w.ParentId->findText(QStringLiteral("5 - Költségek")) >= 0);
    }

    void anAccountCannotBeMovedBelowItself()
    {
        Fixture f;
        addAccount(1, 0, QStringLiteral("3"), 1);
        addAccount(2, 1, QStringLiteral("38"), 1);
        f.start();
        TFrmSzr w;
        showActive(w);
        QVERIFY(w.list()->locate(QStringLiteral("ID"), 1));
        w.editClick();
        // Account 2 is a child of account 1, so putting 1 under 2 would form a loop.
        w.ParentId->setKeyValue(2);
        w.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: A számla nem lehet saját maga vagy alszámlája gyűjtőszámlája!"));
        QCOMPARE(count(QStringLiteral("select PARENTID from SZREND where ID = 1")), 0);
        QCOMPARE(w.list()->value(QStringLiteral("ID")).toInt(), 1);
        QCOMPARE(w.EditMode, 2);
        // The refused save leaves the database unchanged and keeps edit mode with the chosen
        // parent. The entered values stay for correction.
        QCOMPARE(w.ParentId->keyValue().toInt(), 2);
    }

    void theClassificationListFollowsTheAccountClass_data()
    {
        QTest::addColumn<QString>("fkv");
        QTest::addColumn<QString>("caption");
        QTest::newRow("512") << "512" << "Eredmény kimutatás";
        QTest::newRow("311") << "311" << "Mérleg";
        // The account number "0" falls in no class, so no picker is shown and the title stays
        // empty.
        QTest::newRow("no class") << "0" << "";
    }
    void theClassificationListFollowsTheAccountClass()
    {
        QFETCH(QString, fkv);
        QFETCH(QString, caption);
        Fixture f;
        f.start();
        TFrmSzr w;
        showActive(w);
        w.newClick();
        w.Fkv->setText(fkv);
        w.Nev->setText(QStringLiteral("Valami"));
        QString title;
        QString panel;
        whenShown<TfrmNfkValaszt>([&title, &panel](TfrmNfkValaszt& p) {
            title = p.windowTitle();
            panel = p.Panel1->text();
            p.megsemClick();
        });
        w.besbtnClick();
        settle();
        QCOMPARE(title, caption);
        // The panel joins the unsaved account number and name.
        if (!caption.isEmpty())
            QCOMPARE(panel, QStringLiteral("Számla neve: ") + fkv + QStringLiteral(" - Valami"));
    }

    void afterADeleteTheListStandsOnTheNextNumber()
    {
        Fixture f;
        addAccount(1, 0, QStringLiteral("3"), 1);
        addAccount(2, 1, QStringLiteral("384"), 0);
        addAccount(3, 1, QStringLiteral("3841"), 0);
        addAccount(4, 1, QStringLiteral("39"), 0);
        f.start();
        TFrmSzr w;
        showActive(w);
        // The list is sorted by the name column here, but the row reached after the delete still
        // follows the account numbers.
        w.GridTitleClick(QStringLiteral("NEV")); // another column clicked: the account number still decides
        QVERIFY(w.list()->locate(QStringLiteral("FKV"), QStringLiteral("384")));
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(count(QStringLiteral("select count(*) from SZREND")), 3);
        // With 384 deleted, the list moves to 3841, the next account by number, and the edit field
        // follows it.
        QCOMPARE(w.list()->value(QStringLiteral("FKV")).toString(), QStringLiteral("3841"));
        QCOMPARE(w.Fkv->text(), QStringLiteral("3841"));
    }

    // --- cost types ---

    void aNewCostTypeKeepsTheProposedGroupZero()
    {
        Fixture f;
        exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (1, 'Üzemeltetés', 1)"));
        f.start();
        TFrmKtgNem w;
        showActive(w);
        w.newClick();
        typeKeys(QStringLiteral("Lift"), w.nev);
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        QCOMPARE(Dialogs::shown(), QStringList());
        // The only group has ID 1, yet the proposed group 0 is kept and saved as TIPUS 0.
        QCOMPARE(count(QStringLiteral("select count(*) from KTGNEM where NEV = 'Lift' and TIPUS = 0")), 1);

        // An emptied group is refused.
        w.newClick();
        typeKeys(QStringLiteral("Takarítás"), w.nev);
        w.tipus->setFocus();
        QTest::keyClick(w.tipus, Qt::Key_Backspace);
        // Backspace clears the combo's value entirely, which the next save must refuse.
        QVERIFY(!w.tipus->hasValue());
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: A költségcsoport megadása kötelező")});
        QCOMPARE(w.EditMode, 1);
        // The refusal keeps the window in EditMode 1 and adds no row.
        QCOMPARE(count(QStringLiteral("select count(*) from KTGNEM")), 1);
    }

    void aGroupAddedThroughTheButtonIsOfferedAtOnce()
    {
        Fixture f;
        f.start();
        TFrmKtgNem w;
        showActive(w);
        QVERIFY(w.ktgcsbtn->isVisibleTo(&w));
        w.newClick();
        // No groups exist yet, so the group list of the new cost type starts empty.
        QCOMPARE(w.tipus->count(), 0);
        whenShown<TFrmKtgNtip>([](TFrmKtgNtip& g) {
            g.newClick();
            g.nev->setText(QStringLiteral("Karbantartás"));
            g.tipus->setKeyValue(1);
            g.OKbtnClick();
            // The handler saves a new group in the group window and goes back. The list below is
            // refilled while the cost type is still being entered.
            g.backClick();
        });
        w.ktgcsbtnClick();
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.tipus->count(), 1);
        QCOMPARE(w.tipus->itemText(0), QStringLiteral("Karbantartás"));
        QCOMPARE(w.EditMode, 1);
    }

    void aCostTypeInUseStays()
    {
        Fixture f;
        exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (1, 'Víz', 0)"));
        exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, KTGNEMID) values (1, 1, 'Víz', 1)"));
        f.start();
        TFrmKtgNem w;
        showActive(w);
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("error: Nem törölhető, hivatkozás van rá a Jogcímek között"));
        QCOMPARE(count(QStringLiteral("select count(*) from KTGNEM")), 1);
    }

    // --- the menu ---

    void theMenuOpensTheWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("books");
        QTest::addColumn<QString>("caption");
        // Captions are matched by their start. The "units" caption goes on after its trailing
        // dash.
        QTest::newRow("fee types") << "Djtpusok1" << 0 << "Kódtárak\\Mérőóra Típusok\\Díjtípusok";
        QTest::newRow("units") << "Mennyisgiegysgek1" << 0
                               << "Kódtárak\\Általános Kódtárak\\Mennyiségi Egységek - ";
        QTest::newRow("ledger rows") << "Naplfknyvrovatok1" << 0
                                     << "Kódtárak/Könyvelési Adatok/Naplófőkönyv Rovatok";
        // The chart-of-accounts item is run with books type 1. Every other item is run with 0.
        QTest::newRow("chart of accounts") << "Szmlarend1" << 1 << "Számlatükör";
        QTest::newRow("cost-type groups") << "Kltsgtpusok1" << 0
                                          << "Kódtárak/Jogcímek/Költségnem csoportok";
        QTest::newRow("cost types") << "Kltsgnemek1" << 0 << "Költségnemek";
    }
    void theMenuOpensTheWindows()
    {
        QFETCH(QString, item);
        QFETCH(int, books);
        QFETCH(QString, caption);
        Fixture f;
        f.start();
        // The commands must be registered before CommandTable::run can find them by item name.
        registerMasterdataCommands();
        AktFkvTipus = books;
        QString shownCaption;
        // The handler is keyed on the common TCodeTableForm base, so it catches whichever window
        // the item opens. backClick closes that window again.
        whenShown<TCodeTableForm>([&shownCaption](TCodeTableForm& w) {
            shownCaption = w.windowTitle();
            w.backClick();
        });
        QVERIFY(CommandTable::run(item, nullptr));
        // The books type is reset before the caption check, so a failing check does not carry it
        // into later slots. QVERIFY2 reports the caption that was actually shown.
        AktFkvTipus = 0;
        QVERIFY2(shownCaption.startsWith(caption), qPrintable(shownCaption));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstLedgerWindows)
#include "tst_ledgerwindows.moc"
