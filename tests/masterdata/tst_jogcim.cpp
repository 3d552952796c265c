// Legal titles and their posting rules.
#include "core/aktctx.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "masterdata/frmjogcim.h"
#include "masterdata/frmjogcimkrb.h"
#include "masterdata/jogcimrules.h"
#include "tests/masterdata/mdtestutil.h"
#include "tests/support/listpick.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace mdtest;
using namespace JogcimRules;

namespace {

// Joins all shown dialogs with '|'. It is empty when nothing was shown, so comparing it with an
// empty QString proves silence.
QString shownText()
{
    return Dialogs::shown().join(QLatin1Char('|'));
}

// Lists a combo's item texts in order, which shows what a lookup offers at that moment.
QStringList items(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Journal-ledger rows in the bank (1, 2), cash (4, 5) and other columns; cost types of an
// income group (kind 0), an expense group (kind 1) and one without a group; a few accounts.
struct TitleFixture : Fixture
{
    // ROVAT rows are ID, number, name, NFK column and side; NFK 1 and 2 are the bank columns and 4
    // and 5 the cash ones. The cost type groups are 1 (kind 0) and 2 (kind 1). Albérlet is in
    // group 1, Víz in group 2, and Egyéb has no group. SZREND holds chart accounts under parent 0,
    // plus 3841 under 100. fkvTipus 0 is single entry, with ROVAT keys; 1 is double entry, with
    // SZREND keys.
    explicit TitleFixture(int fkvTipus = 0)
    {
        const char* rovat[] = {"1, 101, 'Bank egy', 1, 'T'", "2, 201, 'Bank kettő', 2, 'K'",
                               "3, 401, 'Pénztár egy', 4, 'T'",
                               "4, 501, 'Pénztár kettő', 5, 'K'",
                               "5, 701, 'Közös költség', 7, 'K'", "6, 801, 'Felújítás', 8, 'T'"};
        for (const char* r : rovat)
            exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, NFK, TK) values (%1)")
                     .arg(QString::fromUtf8(r)));
        exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (1, 'Bevételek', 0)"));
        exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (2, 'Kiadások', 1)"));
        exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (1, 'Albérlet', 1)"));
        exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (2, 'Víz', 2)"));
        exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (3, 'Egyéb', null)"));
        const char* szr[] = {"100, 0, '38', 'Pénzeszközök', 1", "101, 100, '3841', 'Bank', 0",
                             "102, 0, '9111', 'Bevétel', 0", "103, 0, '5111', 'Anyag', 0"};
        for (const char* r : szr)
            exec(QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, FA) values (%1)")
                     .arg(QString::fromUtf8(r)));
        // The global bookkeeping kind set here chooses which list the account fields read; the
        // destructor puts it back to 0.
        AktFkvTipus = fkvTipus;
    }
    ~TitleFixture() { AktFkvTipus = 0; }

    // A started data module with the titles listed and the one with the ID current.
    Tdm& startOn(int id = 0)
    {
        // Opens the titles view that the editor works against. With an ID of 0 the view is opened
        // but not moved.
        Tdm& t = start();
        t.Jogcim_view->open();
        if (id)
            t.Jogcim_view->locate(QStringLiteral("ID"), id);
        return t;
    }
};

void insertTitle(int id, const QString& kod, const QString& extraColumns = {},
                 const QString& extraValues = {})
{
    // TIPUS 1 and KTGNEMID 1 are fixed, and the name is "Név " plus the code. Extra columns and
    // values are added after a comma only when given, so their counts must match. Example: (7,
    // "DE", "BNKFKV, FKV1", "101, 102") inserts (ID, KOD, NEV, TIPUS, KTGNEMID, BNKFKV, FKV1)
    // values (7, 'DE', 'Név DE', 1, 1, 101, 102). The code fills both %3 markers.
    exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID%1) "
                        "values (%2, '%3', 'Név %3', 1, 1%4)")
             .arg(extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + extraColumns)
             .arg(id)
             .arg(kod)
             .arg(extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues));
}

RowSet title(const QString& where)
{
    // The where text is appended as it is, so callers quote their own literals.
    return Session::conn().select(QStringLiteral("select * from JOGCIM where ") + where);
}

// Fills the editor's head the way every accepted title needs it.
void head(TFrmJogCimkrb& e, const QString& kod, int tipus = 1, int ktgnem = 1)
{
    // A code, a name derived from it, and a type and cost type that exist in the fixture are the
    // least an accepted title needs.
    e.kod->setText(kod);
    e.nev->setText(QStringLiteral("Jogcím ") + kod);
    e.tipus->setKeyValue(tipus);
    e.Ktgnem->setKeyValue(ktgnem);
}

} // namespace

// Most slots build a TitleFixture, seed titles, then either open the list window or fill a
// TFrmJogCimkrb directly with Fill(true) for a new title or Fill(false) for the current one.
class TstJogcim : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    // Single entry. The editor opens modally from the list's Insert key, so its handler is
    // registered first.
    void aNewTitleFromTheListStoresItsDefaults()
    {
        TitleFixture f;
        f.start();
        TFrmJogCim w;
        showActive(w);
        // With no titles yet, the list's code label is empty.
        QVERIFY(w.kodLabel->text().isEmpty());
        onNextModal([](QWidget* m) {
            auto* e = qobject_cast<TFrmJogCimkrb*>(m);
            QVERIFY(e);
            // A new title shows 100 for the bank and cash shares and 0 for the posting rows.
            QCOMPARE(e->bnkszaz->GetValue(), 100.0);
            QCOMPARE(e->PztSzaz->GetValue(), 100.0);
            QCOMPARE(e->szaz3->GetValue(), 0.0);
            // Under single entry the side fields are hidden, as isVisibleTo shows.
            QVERIFY(!e->BnkTk->isVisibleTo(e)); // single entry: no sides
            head(*e, QStringLiteral("KK"), 1, 3);
            e->OKbtnClick();
        });
        QTest::keyClick(w.Grid, Qt::Key_Insert);
        QCOMPARE(shownText(), QString());
        const RowSet rs = title(QStringLiteral("KOD = 'KK'"));
        QCOMPARE(rs.size(), 1);
        // Every row is stored with a null account and side and a share of 0. The 100 shown for
        // bank and cash is not kept when their account stays empty.
        for (int i = 0; i < kRows; ++i) {
            QVERIFY(rs.value(0, fkvColumn(i)).isNull());
            QVERIFY(rs.value(0, tkColumn(i)).isNull());
            QCOMPARE(rs.value(0, szazColumn(i)).toDouble(), 0.0);
        }
        QCOMPARE(rs.value(0, QStringLiteral("KTGNEMID")).toInt(), 3);
        // After the save the list stands on the new title, and its labels show the type's and the
        // cost type's names.
        QCOMPARE(w.list()->value(QStringLiteral("KOD")).toString(), QStringLiteral("KK"));
        QCOMPARE(w.kodLabel->text(), QStringLiteral("KK"));
        QCOMPARE(w.tipusLabel->text(), QStringLiteral("Közös költség előírás"));
        QCOMPARE(w.ktgnemLabel->text(), QStringLiteral("Egyéb"));
    }

    // Double entry. Row by row: the bank row's share is typed as 0, row 2 has no share typed, and
    // row 3 has a side and 25 % but no account.
    void rowsGetTheirPercentagesAndSides()
    {
        TitleFixture f(1);
        f.startOn();
        TFrmJogCimkrb e;
        e.Fill(true);
        QVERIFY(e.BnkTk->isVisibleTo(&e));
        // The account lists offer the chart accounts by number. ID 100, the parent with FA 1, is
        // not among them.
        QCOMPARE(items(e.fkv1), (QStringList{"3841 - Bank", "5111 - Anyag", "9111 - Bevétel"}));
        head(e, QStringLiteral("B1"));
        e.BnkFkv->setKeyValue(101);
        e.BnkTk->setKeyValue(QStringLiteral("T"));
        e.bnkszaz->SetValue(0);
        e.fkv1->setKeyValue(102);
        e.TK1->setKeyValue(QStringLiteral("K"));
        e.szaz1->SetValue(40);
        e.fkv2->setKeyValue(103);
        e.tk2->setKeyValue(QStringLiteral("T"));
        e.tk3->setKeyValue(QStringLiteral("K")); // a side without an account goes
        e.szaz3->SetValue(25);
        // Credit 40 % against debit 100 %: asked, and "No" leaves the editor open unsaved.
        const QString question = QStringLiteral(
            "question: A jogcím könyvelési rovatai nem egyenlegesek: a tartozik oldal 100,00 %, "
            "a követel oldal 40,00 %. Az ilyen jogcímű tételt tartalmazó bizonylat nem "
            "könyvelhető.\nA jogcím később is javítható: Kódtárak/Jogcímek/Jogcímek.\nMenti "
            "így is?");
        Dialogs::pushAnswer(false);
        // With "No", nothing is written and the dialog reports no acceptance.
        e.OKbtnClick();
        // The question's 100 % comes from row 2 alone, on side T, against row 1's 40 % on K; the
        // figures in the question leave the bank row out.
        QCOMPARE(shownText(), question);
        QCOMPARE(title(QStringLiteral("KOD = 'B1'")).size(), 0);
        QCOMPARE(e.result(), 0);
        Dialogs::clearShown();
        Dialogs::pushAnswer(true);
        e.OKbtnClick();
        QCOMPARE(shownText(), question);
        const RowSet rs = title(QStringLiteral("KOD = 'B1'"));
        QCOMPARE(rs.size(), 1);
        const auto v = [&](const char* c) { return rs.value(0, QString::fromLatin1(c)); };
        QCOMPARE(v("BNKFKV").toInt(), 101);
        QCOMPARE(v("BNKTK").toString(), QStringLiteral("T"));
        // The bank row's typed 0 is stored as 100 because it has an account.
        QCOMPARE(v("BNKSZAZ").toDouble(), 100.0);
        QVERIFY(v("PZTFKV").isNull());
        QCOMPARE(v("PZTSZAZ").toDouble(), 0.0);
        QCOMPARE(v("FKV1").toInt(), 102);
        QCOMPARE(v("TK1").toString(), QStringLiteral("K"));
        QCOMPARE(v("SZAZ1").toDouble(), 40.0);
        // Row 2 got no share but has an account, so it is stored with 100.
        QCOMPARE(v("SZAZ2").toDouble(), 100.0);
        // Row 3 had no account, so its side and its 25 % are dropped and stored as null and 0.
        QVERIFY(v("TK3").isNull());
        QCOMPARE(v("SZAZ3").toDouble(), 0.0);
        QCOMPARE(f.tdm->Jogcim_view->value(QStringLiteral("KOD")).toString(),
                 QStringLiteral("B1"));
        // Saving leaves the chart-account view without a filter.
        QVERIFY(!f.tdm->Szrend_View->isFiltered());
    }

    // Field indexes as fkv() takes them: by the row names, index 2 is posting row 1 and 6 is
    // posting row 5.
    void theSameAccountInTwoPostingRows_data()
    {
        QTest::addColumn<int>("rowA");
        QTest::addColumn<int>("rowB");
        QTest::addColumn<bool>("refused");
        // The same account may not appear twice among the posting rows; the check fires when Tab
        // leaves the second field.
        QTest::newRow("rows 2 and 4") << 3 << 5 << true;
        QTest::newRow("rows 1 and 5") << 2 << 6 << true;
        // The bank row may share its account with posting row 1.
        QTest::newRow("the bank row and row 1") << int(kBank) << 2 << false;
    }
    void theSameAccountInTwoPostingRows()
    {
        QFETCH(int, rowA);
        QFETCH(int, rowB);
        QFETCH(bool, refused);
        TitleFixture f(1);
        f.startOn();
        TFrmJogCimkrb e;
        e.Fill(true);
        showActive(e);
        e.fkv(rowA)->setKeyValue(101);
        e.fkv(rowB)->setKeyValue(101);
        e.fkv(rowB)->setFocus();
        QTest::keyClick(e.fkv(rowB), Qt::Key_Tab);
        settle();
        if (refused) {
            QCOMPARE(shownText(),
                     QStringLiteral("error: Van már ilyen könyvelési tétel megadva"));
            // After the refusal, the focus goes back to the field that repeated the account.
            QCOMPARE(QApplication::focusWidget(), e.fkv(rowB));
        } else {
            QCOMPARE(shownText(), QString());
        }
    }

    // Double entry. Row 2 has an account but no side, and leaving the side field sends the focus
    // back to it, with no dialog shown.
    void leavingASideEmptyReturnsToIt()
    {
        TitleFixture f(1);
        f.startOn();
        TFrmJogCimkrb e;
        e.Fill(true);
        showActive(e);
        e.fkv2->setKeyValue(102);
        e.tk2->setFocus();
        QTest::keyClick(e.tk2, Qt::Key_Tab);
        settle();
        QCOMPARE(QApplication::focusWidget(), e.tk2);
        QCOMPARE(shownText(), QString());
    }

    // Type 9 offers only Víz, the kind-1 group. Types 3 and 8 offer only Albérlet, the kind-0
    // group. Type 1 offers all three by name, including Egyéb, which has no group.
    void costTypesFollowTheTitleType_data()
    {
        QTest::addColumn<int>("tipus");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("type 9: expense groups") << 9 << QStringList{"Víz"};
        QTest::newRow("type 3: income groups") << 3 << QStringList{"Albérlet"};
        QTest::newRow("type 8: income groups") << 8 << QStringList{"Albérlet"};
        QTest::newRow("type 1: all") << 1 << QStringList{"Albérlet", "Egyéb", "Víz"};
    }
    void costTypesFollowTheTitleType()
    {
        QFETCH(int, tipus);
        QFETCH(QStringList, offered);
        TitleFixture f;
        f.startOn();
        TFrmJogCimkrb e;
        e.Fill(true);
        // Before any type is left, all three cost types are listed.
        QCOMPARE(items(e.Ktgnem).size(), 3);
        showActive(e);
        // The type is first set to 9 and left, which narrows the list, then set to the case's
        // type. This shows that the list is rebuilt from the narrowed state, and type 1 brings all
        // three back.
        e.tipus->setKeyValue(9);
        e.tipus->setFocus();
        QTest::keyClick(e.tipus, Qt::Key_Tab);
        settle();
        e.tipus->setKeyValue(tipus);
        e.tipus->setFocus();
        QTest::keyClick(e.tipus, Qt::Key_Tab);
        settle();
        QCOMPARE(items(e.Ktgnem), offered);
    }

    void bankAndCashRowsFollowTheCostType_data()
    {
        QTest::addColumn<QVariant>("ktgnem");
        QTest::addColumn<QStringList>("bank");
        QTest::addColumn<QStringList>("cash");
        const QString b1 = QStringLiteral("101 - Bank egy"), b2 = QStringLiteral("201 - Bank kettő");
        const QString c1 = QStringLiteral("401 - Pénztár egy"),
                      c2 = QStringLiteral("501 - Pénztár kettő");
        // The rows that hold no money are offered too: the counter row itself.
        const QString k = QStringLiteral("701 - Közös költség"),
                      f = QStringLiteral("801 - Felújítás");
        // Income (group 1, kind 0) keeps bank 101 and cash 401. Expense (group 2, kind 1) keeps
        // 201 and 501. Without a cost type both pairs are offered, and the rows numbered 701 and
        // 801 are offered in every case.
        QTest::newRow("no cost type") << QVariant() << QStringList{b1, b2, k, f}
                                      << QStringList{c1, c2, k, f};
        QTest::newRow("income group") << QVariant(1) << QStringList{b1, k, f}
                                      << QStringList{c1, k, f};
        QTest::newRow("expense group") << QVariant(2) << QStringList{b2, k, f}
                                       << QStringList{c2, k, f};
        // Egyéb has no group and gets the income rows.
        QTest::newRow("no group counts as income") << QVariant(3) << QStringList{b1, k, f}
                                                   << QStringList{c1, k, f};
    }
    void bankAndCashRowsFollowTheCostType()
    {
        QFETCH(QVariant, ktgnem);
        QFETCH(QStringList, bank);
        QFETCH(QStringList, cash);
        TitleFixture f;
        f.startOn();
        TFrmJogCimkrb e;
        e.Fill(true);
        showActive(e);
        e.Ktgnem->setKeyValue(ktgnem);
        // Each list is read after its field gets the focus, because the bank and cash fields fill
        // their lists on entry.
        e.BnkFkv->setFocus();
        QCOMPARE(items(e.BnkFkv), bank);
        e.PztFkv->setFocus();
        QCOMPARE(items(e.PztFkv), cash);
        e.fkv3->setFocus();
        // A posting row offers all six ROVAT rows whatever the cost type.
        QCOMPARE(items(e.fkv3).size(), 6);
    }

    void aTitleOfTheOtherBookkeepingKind_data()
    {
        QTest::addColumn<bool>("clearFirstRow");
        QTest::newRow("kept as it was") << false;
        QTest::newRow("cleared by the user") << true;
    }
    void aTitleOfTheOtherBookkeepingKind()
    {
        QFETCH(bool, clearFirstRow);
        // Single entry, with a title saved under double entry: 101 is no ROVAT key, while 5 is
        // one.
        TitleFixture f; // single entry
        // Saved under double entry: account 101 is a chart account, 5 a journal-ledger row.
        insertTitle(7, QStringLiteral("DE"),
                    QStringLiteral("BNKFKV, BNKTK, BNKSZAZ, FKV1, TK1, SZAZ1, FKV2, SZAZ2"),
                    QStringLiteral("101, 'K', 100, 101, 'T', 60, 5, 40"));
        f.startOn(7);
        TFrmJogCimkrb e;
        e.Fill(false);
        showActive(e);
        settle();
        // Opening such a title shows exactly one warning, and no further dialog comes at Accept.
        QCOMPARE(Dialogs::shown().size(), 1);
        QVERIFY2(Dialogs::lastShown().startsWith(
                     QStringLiteral("warning: A jogcím könyvelési rovatai között van olyan")),
                 qPrintable(Dialogs::lastShown()));
        // Posting row 1's key 101 finds no ROVAT row, so the field shows blank; row 2's key 5
        // shows as "701 - Közös költség".
        QVERIFY(e.fkv1->currentText().isEmpty());
        QCOMPARE(e.fkv2->currentText(), QStringLiteral("701 - Közös költség"));
        if (clearFirstRow) {
            e.fkv1->setFocus();
            QTest::keyClick(e.fkv1, Qt::Key_Delete);
        }
        e.OKbtnClick();
        QCOMPARE(Dialogs::shown().size(), 1);
        const RowSet rs = title(QStringLiteral("ID = 7"));
        // An account that the field could not show is kept with its side and 60 % unless the user
        // empties the row; emptying stores null, null and 0.
        QCOMPARE(rs.value(0, QStringLiteral("FKV1")).isNull(), clearFirstRow);
        QCOMPARE(rs.value(0, QStringLiteral("TK1")).isNull(), clearFirstRow);
        if (!clearFirstRow) {
            QCOMPARE(rs.value(0, QStringLiteral("FKV1")).toInt(), 101);
            QCOMPARE(rs.value(0, QStringLiteral("TK1")).toString(), QStringLiteral("T"));
        }
        QCOMPARE(rs.value(0, QStringLiteral("SZAZ1")).toDouble(), clearFirstRow ? 0.0 : 60.0);
        QCOMPARE(rs.value(0, QStringLiteral("FKV2")).toInt(), 5);
        // The bank row's 101 and side K are written back as they were stored.
        QCOMPARE(rs.value(0, QStringLiteral("BNKFKV")).toInt(), 101);
        QCOMPARE(rs.value(0, QStringLiteral("BNKTK")).toString(), QStringLiteral("K"));
    }

    void aTitleOfTheCurrentKindShowsNoWarning()
    {
        // Double entry with chart keys: 101 resolves to "3841 - Bank", so no warning is raised.
        TitleFixture f(1);
        insertTitle(7, QStringLiteral("DE"), QStringLiteral("BNKFKV, FKV1"),
                    QStringLiteral("101, 102"));
        f.startOn(7);
        TFrmJogCimkrb e;
        e.Fill(false);
        showActive(e);
        settle();
        QCOMPARE(shownText(), QString());
        QVERIFY(e.otherKindWarning().isEmpty());
        QCOMPARE(e.BnkFkv->currentText(), QStringLiteral("3841 - Bank"));
    }

    // Single entry hides the sides: each row takes the side of the journal-ledger row chosen.
    // A bank or cash row that holds money leaves the amount to the posting rows, whose
    // percentages must make 100: asked, and "No" keeps the editor open unsaved.
    void singleEntryRowsTakeTheirSides()
    {
        TitleFixture f;
        f.startOn();
        {
            TFrmJogCimkrb e;
            e.Fill(true);
            showActive(e);
            head(e, QStringLiteral("P1"));
            // ROVAT 5 has side K and NFK 7, a column that holds no money. Bank and cash both take
            // K, and no share question is asked.
            e.BnkFkv->setKeyValue(5);
            e.PztFkv->setKeyValue(5);
            e.OKbtnClick();
            QCOMPARE(shownText(), QString());
            const RowSet rs = title(QStringLiteral("KOD = 'P1'"));
            QCOMPARE(rs.size(), 1);
            QCOMPARE(rs.value(0, QStringLiteral("BNKTK")).toString(), QStringLiteral("K"));
            QCOMPARE(rs.value(0, QStringLiteral("PZTTK")).toString(), QStringLiteral("K"));
        }
        TFrmJogCimkrb e;
        e.Fill(true);
        showActive(e);
        // Type 9 with cost type 2. Bank row 2 and cash row 4 are money rows, so the posting shares
        // must total 100.
        head(e, QStringLiteral("P2"), 9, 2);
        e.BnkFkv->setKeyValue(2);
        e.PztFkv->setKeyValue(4);
        e.fkv1->setKeyValue(5);
        e.szaz1->SetValue(60);
        e.fkv2->setKeyValue(6);
        e.szaz2->SetValue(30);
        Dialogs::pushAnswer(false);
        e.OKbtnClick();
        QVERIFY2(shownText().startsWith(QStringLiteral("question: A jogcím bank- vagy "
                                                       "pénztárrovata pénzeszköz sora")),
                 qPrintable(shownText()));
        // Example: 60 + 30 = 90, so "No" keeps the editor open and unsaved.
        QVERIFY(shownText().contains(QStringLiteral("összege 90,00 %, nem 100 %")));
        QCOMPARE(title(QStringLiteral("KOD = 'P2'")).size(), 0);
        QVERIFY(e.isVisible());
        Dialogs::clearShown();
        // With 60 + 40 = 100 the question no longer comes, and each row takes its ROVAT side: 2, 4
        // and 5 take K, and 6 takes T.
        e.szaz2->SetValue(40);
        e.OKbtnClick();
        QCOMPARE(shownText(), QString());
        const RowSet rs = title(QStringLiteral("KOD = 'P2'"));
        QCOMPARE(rs.size(), 1);
        const auto v = [&](const char* c) { return rs.value(0, QString::fromLatin1(c)); };
        QCOMPARE(v("BNKTK").toString(), QStringLiteral("K"));
        QCOMPARE(v("PZTTK").toString(), QStringLiteral("K"));
        QCOMPARE(v("TK1").toString(), QStringLiteral("K"));
        QCOMPARE(v("SZAZ1").toDouble(), 60.0);
        QCOMPARE(v("TK2").toString(), QStringLiteral("T"));
        QCOMPARE(v("SZAZ2").toDouble(), 40.0);
    }

    // The stored title is code AB, name "Név AB", checked against each case in turn.
    void acceptChecksTheHead_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("nev");
        QTest::addColumn<QVariant>("tipus");
        QTest::addColumn<QVariant>("ktgnem");
        QTest::addColumn<QString>("refusal");
        // The code "ab" and the name "név ab" are refused although they differ in case, so both
        // checks ignore case.
        QTest::newRow("code taken") << "ab" << "Új" << QVariant(1) << QVariant(1)
                                    << "Ilyen kódú jogcím már van!";
        QTest::newRow("name taken") << "XY" << "név ab" << QVariant(1) << QVariant(1)
                                    << "Ilyen nevű jogcím már van!";
        QTest::newRow("no type") << "XY" << "Új" << QVariant() << QVariant(1)
                                 << "Kötelező a jogcímtípus megadása";
        QTest::newRow("no cost type") << "XY" << "Új" << QVariant(1) << QVariant()
                                      << "Kötelező a Költségnem megadása";
    }
    void acceptChecksTheHead()
    {
        QFETCH(QString, kod);
        QFETCH(QString, nev);
        QFETCH(QVariant, tipus);
        QFETCH(QVariant, ktgnem);
        QFETCH(QString, refusal);
        TitleFixture f;
        insertTitle(1, QStringLiteral("AB"));
        f.startOn(1);
        TFrmJogCimkrb e;
        e.Fill(true);
        showActive(e);
        e.kod->setText(kod);
        e.nev->setText(nev);
        e.tipus->setKeyValue(tipus);
        e.Ktgnem->setKeyValue(ktgnem);
        e.OKbtnClick();
        QCOMPARE(shownText(), QStringLiteral("error: ") + refusal);
        // A refused head keeps the dialog open and leaves the table with the single seed title.
        QVERIFY(e.isVisible());
        QCOMPARE(count(QStringLiteral("select count(*) from JOGCIM")), 1);
    }

    void aFailedWriteReturnsToTheTitleBefore()
    {
        TitleFixture f;
        insertTitle(1, QStringLiteral("AB"));
        insertTitle(2, QStringLiteral("CD"));
        // The trigger refuses every update of JOGCIM with its own exception text.
        exec(QStringLiteral("create exception T_NO 'Nem írható'"));
        exec(QStringLiteral("create trigger T_JOGCIM_BU for JOGCIM before update "
                            "as begin exception T_NO; end"));
        f.startOn(2);
        TFrmJogCimkrb e;
        e.Fill(false);
        showActive(e);
        e.nev->setText(QStringLiteral("Más"));
        e.OKbtnClick();
        // The exception's text is shown after "error: " as the database returned it.
        QCOMPARE(shownText(), QStringLiteral("error: Nem írható"));
        // The view returns to title 2, and the new name is not written.
        QCOMPARE(f.tdm->Jogcim_view->value(QStringLiteral("ID")).toInt(), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from JOGCIM where NEV = 'Más'")), 0);
        // The dialog stays open with what was typed; once the refusal is gone it saves.
        QVERIFY(e.isVisible());
        QCOMPARE(e.nev->text(), QStringLiteral("Más"));
        exec(QStringLiteral("drop trigger T_JOGCIM_BU"));
        // With the trigger dropped, the same input is saved and the dialog closes as accepted.
        e.OKbtnClick();
        QVERIFY(!e.isVisible());
        QCOMPARE(e.result(), int(QDialog::Accepted));
        QCOMPARE(count(QStringLiteral("select count(*) from JOGCIM where NEV = 'Más'")), 1);
    }

    // Every use refers to title 2, and each case names the one refusal expected.
    void deletingATitleRefusesInOrder_data()
    {
        QTest::addColumn<QStringList>("uses");
        QTest::addColumn<QString>("refusal");
        const QString meter =
            QStringLiteral("insert into ALB_ORAK (ID, THAZID, ALB_ID, JOGCIMID) values (1, 1, 1, 2)");
        const QString rule = QStringLiteral(
            "insert into THAZ_ELOIR (ID, THAZ_ID, ELOIR_ID) values (1, 1, 2)");
        const QString unitRule = QStringLiteral(
            "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, ELOIR_ID) values (1, 1, 1, 2)");
        const QString karton =
            QStringLiteral("insert into KARTON (ID, THAZID, JOGCIMID) values (1, 1, 2)");
        // With a meter, a condominium rule and a current-account row all present, the meter is
        // reported; the meter check comes before the others.
        QTest::newRow("a meter before the charge rules")
            << QStringList{rule, karton, meter}
            << "A jogcím nem törölhető, hivatkozás van rá az albetét mérőórák táblában!";
        // A condominium rule is reported before a current-account row.
        QTest::newRow("a condominium's charge rule")
            << QStringList{rule, karton}
            << "A jogcím nem törölhető, hivatkozás van rá az előírások táblában!";
        // A unit's rule raises the same message as a condominium's rule.
        QTest::newRow("a unit's charge rule")
            << QStringList{unitRule}
            << "A jogcím nem törölhető, hivatkozás van rá az előírások táblában!";
        QTest::newRow("a current-account row")
            << QStringList{karton}
            << "A jogcím nem törölhető, hivatkozás van rá a folyószámla kartonban!";
        // An unused title is deleted.
        QTest::newRow("unused") << QStringList{} << "";
    }
    void deletingATitleRefusesInOrder()
    {
        QFETCH(QStringList, uses);
        QFETCH(QString, refusal);
        TitleFixture f;
        insertTitle(1, QStringLiteral("AB"));
        insertTitle(2, QStringLiteral("CD"));
        insertTitle(3, QStringLiteral("EF"));
        for (const QString& u : uses)
            exec(u);
        f.start();
        TFrmJogCim w;
        showActive(w);
        QVERIFY(w.list()->locate(QStringLiteral("ID"), 2));
        Dialogs::pushAnswer(true);
        // The Delete key on the grid starts the delete, and the queued yes answers its
        // confirmation.
        QTest::keyClick(w.Grid, Qt::Key_Delete);
        if (refusal.isEmpty()) {
            QCOMPARE(count(QStringLiteral("select count(*) from JOGCIM where ID = 2")), 0);
            // After a delete, the list moves on to the following title, EF.
            QCOMPARE(w.list()->value(QStringLiteral("KOD")).toString(), QStringLiteral("EF"));
        } else {
            QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: ") + refusal);
            QCOMPARE(count(QStringLiteral("select count(*) from JOGCIM where ID = 2")), 1);
            // After a refusal, the labels still show the title that was to be deleted.
            QCOMPARE(w.kodLabel->text(), QStringLiteral("CD"));
        }
    }

    void asAPicker_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("a title") << false;
        QTest::newRow("an empty list") << true;
    }
    void asAPicker()
    {
        QFETCH(bool, empty);
        TitleFixture f;
        if (!empty) {
            insertTitle(1, QStringLiteral("AB"));
            insertTitle(2, QStringLiteral("CD"));
        }
        f.start();
        TFrmJogCim w;
        w.setPickerMode();
        showActive(w);
        // lastClick moves to the last title, so the picker returns 2. On an empty list it returns
        // 0.
        w.lastClick();
        QTest::keyClick(w.Grid, Qt::Key_Escape);
        QCOMPARE(w.SelectedId, empty ? 0 : 2);
        // Closing the picker closes the titles view.
        QVERIFY(!f.tdm->Jogcim_view->isOpen());
    }

    // A row chosen in the open list of an account field, by mouse or by the arrows and Enter,
    // stays in the field and is saved, in a new title and in a changed one, in both kinds of
    // books. The bank and cash fields re-read their lists when they are entered.
    void aPickInTheOpenListStays_data()
    {
        QTest::addColumn<int>("fkvTipus");
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        // Each entry is one field with the text and key to pick: a ROVAT row under single entry, a
        // chart account under double entry.
        const struct {
            int row;
            const char* single;
            int singleKey;
            const char* dbl;
            int dblKey;
        } rows[] = {{kBank, "801 - Felújítás", 6, "3841 - Bank", 101},
                    {kCash, "801 - Felújítás", 6, "9111 - Bevétel", 102},
                    {kFirstPosting + 1, "701 - Közös költség", 5, "3841 - Bank", 101}};
        // Two kinds, two ways of picking, new or changed, and three fields make 24 cases.
        for (int fkvTipus : {0, 1})
            for (ListPick::How how : {ListPick::Mouse, ListPick::Keys})
                for (bool isNew : {true, false})
                    for (const auto& r : rows)
                        QTest::addRow("%s, %s, %s, %s", fkvTipus ? "double" : "single",
                                      ListPick::name(how), isNew ? "new" : "changed",
                                      qPrintable(fkvColumn(r.row)))
                            << fkvTipus << int(how) << isNew << r.row
                            << QString::fromUtf8(fkvTipus ? r.dbl : r.single)
                            << (fkvTipus ? r.dblKey : r.singleKey);
    }
    void aPickInTheOpenListStays()
    {
        QFETCH(int, fkvTipus);
        QFETCH(int, how);
        QFETCH(bool, isNew);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, key);
        TitleFixture f(fkvTipus);
        // The title being changed has another account in every row.
        const int was = fkvTipus ? 103 : 5;
        insertTitle(7, QStringLiteral("ED"), QStringLiteral("BNKFKV, PZTFKV, FKV2, BNKSZAZ, "
                                                            "PZTSZAZ, SZAZ2"),
                    QStringLiteral("%1, %1, %1, 100, 100, 100").arg(was));
        f.startOn(7);
        TFrmJogCimkrb e;
        e.Fill(isNew);
        showActive(e);
        if (isNew)
            head(e, QStringLiteral("UJ"));
        // The focus is placed on the code field first, so the pick starts from a form with the
        // focus inside.
        e.kod->setFocus(Qt::TabFocusReason);
        ZB_PICK(e.fkv(row), text, ListPick::How(how));
        QCOMPARE(e.fkv(row)->currentText(), text);
        QCOMPARE(e.fkv(row)->keyValue().toInt(), key);
        QTest::mouseClick(e.OKbtn, Qt::LeftButton);
        QCOMPARE(shownText(), QString());
        QCOMPARE(e.result(), int(QDialog::Accepted));
        const RowSet rs = title(QStringLiteral("KOD = '%1'").arg(isNew ? "UJ" : "ED"));
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.value(0, fkvColumn(row)).toInt(), key);
        // The picked row is saved at 100 %, both for a new title and for a changed one.
        QCOMPARE(rs.value(0, szazColumn(row)).toDouble(), 100.0);
    }

    // The type picked in its list rebuilds the cost types when the field is left; moving on
    // with a click into the cost type's field opens that list before the rebuild comes: the
    // cost type picked there stays, and both are saved.
    void theTypeAndTheCostTypePickedInTheirLists_data()
    {
        ListPick::bothWays();
    }
    void theTypeAndTheCostTypePickedInTheirLists()
    {
        QFETCH(int, how);
        TitleFixture f;
        f.startOn();
        TFrmJogCimkrb e;
        e.Fill(true);
        showActive(e);
        e.kod->setText(QStringLiteral("KI"));
        e.nev->setText(QStringLiteral("Kiadás"));
        e.nev->setFocus(Qt::TabFocusReason);
        ZB_PICK(e.tipus, QStringLiteral("Kiadás"), ListPick::How(how));
        ZB_PICK(e.Ktgnem, QStringLiteral("Víz"), ListPick::How(how));
        settle();
        // Type 9, picked in its list, leaves only Víz, the expense group, and the cost type picked
        // before the rebuild stays chosen.
        QCOMPARE(items(e.Ktgnem), QStringList{"Víz"}); // type 9: the expense groups
        QCOMPARE(e.tipus->keyValue().toInt(), 9);
        QCOMPARE(e.Ktgnem->currentText(), QStringLiteral("Víz"));
        Dialogs::pushAnswer(true); // no bank and cash rows
        QTest::mouseClick(e.OKbtn, Qt::LeftButton);
        QCOMPARE(e.result(), int(QDialog::Accepted));
        const RowSet rs = title(QStringLiteral("KOD = 'KI'"));
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.value(0, QStringLiteral("TIPUS")).toInt(), 9);
        // Víz is stored as cost type 2.
        QCOMPARE(rs.value(0, QStringLiteral("KTGNEMID")).toInt(), 2);
    }

    // A title of a type that bank and cash items take, with its bank or cash row empty, would
    // have its items refused at posting: asked at Accept, naming the row; "Nem" keeps the
    // dialog and the input, with the focus on the row. A row that was empty when the edit
    // began, under such a type already, is not asked about again.
    void anEmptyMoneyRowIsAsked_data()
    {
        // The stored text fills TIPUS, BNKFKV and PZTFKV, in that order, of a title saved with
        // both shares at 100.
        QTest::addColumn<int>("fkvTipus");
        QTest::addColumn<QString>("stored"); // the title being changed; empty: a new title
        QTest::addColumn<int>("tipus");
        QTest::addColumn<QVariant>("bank");
        QTest::addColumn<QVariant>("cash");
        QTest::addColumn<QString>("empty"); // the rows named; empty: not asked
        const QVariant none;
        // Type 4 without a bank row is asked about that row alone.
        QTest::newRow("new payment title without a bank row")
            << 0 << "" << 4 << none << QVariant(6) << "bank";
        // Type 9 with both rows empty names both rows, joined with "és".
        QTest::newRow("new cost title without either, double entry")
            << 1 << "" << 9 << none << none << "bank, cash";
        // Type 1 has no question for empty rows.
        QTest::newRow("new charge title without either") << 0 << "" << 1 << none << none << "";
        // The cash row was already empty under type 5 when the edit began, so nothing is asked.
        QTest::newRow("unchanged title without a cash row")
            << 0 << "5, 6, null" << 5 << QVariant(6) << none << "";
        // Clearing a stored cash row under type 5 is asked about.
        QTest::newRow("cash row cleared") << 0 << "5, 6, 6" << 5 << QVariant(6) << none
                                          << "cash";
        // Changing the type from 1 to 4 makes the cash row that was already empty count, so it is
        // asked about.
        QTest::newRow("charge title turned into a payment one")
            << 1 << "1, 101, null" << 4 << QVariant(101) << none << "cash";
    }
    void anEmptyMoneyRowIsAsked()
    {
        QFETCH(int, fkvTipus);
        QFETCH(QString, stored);
        QFETCH(int, tipus);
        QFETCH(QVariant, bank);
        QFETCH(QVariant, cash);
        QFETCH(QString, empty);
        TitleFixture f(fkvTipus);
        const bool isNew = stored.isEmpty();
        if (!isNew)
            exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, KTGNEMID, TIPUS, BNKFKV, "
                                "PZTFKV, BNKSZAZ, PZTSZAZ) values (7, 'ED', 'Név ED', 1, %1, "
                                "100, 100)")
                     .arg(stored));
        f.startOn(7);
        TFrmJogCimkrb e;
        e.Fill(isNew);
        showActive(e);
        if (isNew)
            head(e, QStringLiteral("ED"), tipus);
        e.tipus->setKeyValue(tipus);
        e.BnkFkv->setKeyValue(bank);
        // A stored cash row that must end empty is cleared with the Delete key, as a user would;
        // every other case sets the value directly.
        if (e.PztFkv->hasValue() && cash.isNull()) {
            e.PztFkv->setFocus(Qt::TabFocusReason);
            QTest::keyClick(e.PztFkv, Qt::Key_Delete);
        } else {
            e.PztFkv->setKeyValue(cash);
        }
        QStringList rows, items;
        if (empty.contains(QStringLiteral("bank"))) {
            rows << QStringLiteral("Bank könyvelési rovata");
            items << QStringLiteral("banki");
        }
        if (empty.contains(QStringLiteral("cash"))) {
            rows << QStringLiteral("Pénztár könyvelési rovata");
            items << QStringLiteral("pénztári");
        }
        // The expected question names the rows and the item kinds in bank-then-cash order; an
        // empty text means no question.
        const QString asked =
            empty.isEmpty()
                ? QString()
                : QStringLiteral("question: A jogcím %1 üres, így az ilyen jogcímű %2 tétel nem "
                                 "könyvelhető.\nA jogcím később is javítható: Kódtárak/"
                                 "Jogcímek/Jogcímek.\nMenti így is?")
                      .arg(rows.join(QStringLiteral(" és ")), items.join(QStringLiteral(" és ")));
        // Takes a snapshot of the stored row's fields, or blanks if no row exists, to prove that
        // "No" writes nothing.
        const auto storedNow = [] {
            const RowSet r = title(QStringLiteral("KOD = 'ED'"));
            QStringList out;
            for (const char* c : {"TIPUS", "BNKFKV", "PZTFKV", "PZTSZAZ"})
                out << (r.size() ? r.value(0, QString::fromLatin1(c)).toString() : QString());
            return out.join(QLatin1Char('|'));
        };
        const QString before = storedNow();
        if (!empty.isEmpty()) {
            Dialogs::pushAnswer(false);
            QTest::mouseClick(e.OKbtn, Qt::LeftButton);
            QCOMPARE(shownText(), asked);
            QVERIFY(e.isVisible());
            QCOMPARE(storedNow(), before);
            // The input as it was typed: an empty row keeps the percentage it showed.
            QCOMPARE(e.tipus->keyValue().toInt(), tipus);
            // The emptied cash row still shows its 100.
            QCOMPARE(e.PztSzaz->GetValue(), 100.0);
            // The focus goes to the first row named in the question.
            QCOMPARE(QApplication::focusWidget(),
                     empty.startsWith(QStringLiteral("bank")) ? e.BnkFkv : e.PztFkv);
            Dialogs::clearShown();
            Dialogs::pushAnswer(true);
        }
        QTest::mouseClick(e.OKbtn, Qt::LeftButton);
        QCOMPARE(shownText(), asked);
        QCOMPARE(e.result(), int(QDialog::Accepted));
        const RowSet rs = title(QStringLiteral("KOD = 'ED'"));
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.value(0, QStringLiteral("TIPUS")).toInt(), tipus);
        QCOMPARE(rs.value(0, QStringLiteral("BNKFKV")).isNull(), bank.isNull());
        QCOMPARE(rs.value(0, QStringLiteral("BNKFKV")).toInt(), bank.toInt());
        QCOMPARE(rs.value(0, QStringLiteral("PZTFKV")).isNull(), cash.isNull());
        // An empty cash row is stored with 0, a filled one with 100.
        QCOMPARE(rs.value(0, QStringLiteral("PZTSZAZ")).toDouble(), cash.isNull() ? 0.0 : 100.0);
    }

    // "Nem" to the question about the posting rows' share leaves every percentage as it was
    // typed, the empty cash row's 100 too: nothing was saved.
    void noToTheShareQuestionKeepsThePercentages()
    {
        TitleFixture f;
        f.startOn();
        TFrmJogCimkrb e;
        e.Fill(true);
        showActive(e);
        // Type 9 with bank row 2, a money row, and no cash row brings two questions.
        head(e, QStringLiteral("R"), 9, 2);
        e.BnkFkv->setKeyValue(2);
        e.fkv1->setKeyValue(5);
        e.szaz1->SetValue(60);
        // Answers are taken in the order the questions come: first the empty cash row, then the 60
        // % share.
        Dialogs::pushAnswer(true);  // the empty cash row
        Dialogs::pushAnswer(false); // 60 %
        QTest::mouseClick(e.OKbtn, Qt::LeftButton);
        QCOMPARE(Dialogs::shown().size(), 2);
        QVERIFY(Dialogs::lastShown().contains(QStringLiteral("összege 60,00 %, nem 100 %")));
        QVERIFY(e.isVisible());
        QCOMPARE(title(QStringLiteral("KOD = 'R'")).size(), 0);
        QCOMPARE(e.PztSzaz->text(), QStringLiteral("100,00"));
        QCOMPARE(e.bnkszaz->text(), QStringLiteral("100,00"));
        QCOMPARE(e.szaz1->text(), QStringLiteral("60,00"));
        // The share fields still hold the typed values: bank and cash 100, row 1 60, and row 2 0.
        QCOMPARE(e.szaz2->text(), QStringLiteral("0,00"));
    }

    // No fixture is built here; the rules are called directly.
    void rulesWithoutWindows()
    {
        QCOMPARE(costTypeGroupKind(QVariant()), std::optional<int>());
        // Cost type 5 gives both bank columns, 1 and 2.
        QCOMPARE(bankColumns(QVariant(5), false), (QList<int>{1, 2}));
        // Without a cost type both cash columns, 4 and 5, are offered.
        QCOMPARE(cashColumns(QVariant(), false), (QList<int>{4, 5}));
        Rule zeroKey{QVariant(0), QVariant(QStringLiteral("T")), 0};
        applyDefaults(zeroKey); // a key of 0 is no account, but not an empty one either
        // The share stays 0 and the side stays T; a key of 0 is not treated as an empty account.
        QCOMPARE(zeroKey.szaz, 0.0);
        QCOMPARE(zeroKey.tk.toString(), QStringLiteral("T"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstJogcim)
#include "tst_jogcim.moc"
