// Supplementary data types and their choices: the numbering of KIEGTIPS_INSERT, the name
// checks of the two dialogs and the buttons of the list window.
#include "core/controls/navbar.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "masterdata/frmkiegdata.h"
#include "masterdata/frmkiegvalasz.h"
#include "masterdata/frmtipkez.h"
#include "masterdata/kiegtips.h"
#include "tests/masterdata/testsql.h"
#include "tests/masterdata/windowtest.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using TestSql::count;
using TestSql::exec;
using TestSql::scalar;

namespace {

// Inserts one KIEGTIPS row with bound values. A type's own row has VALASZ_ID 0, and its choices
// have VALASZ_ID 1, 2 and so on under the same TIPS_ID.
void addRow(int tips, int valasz, const QString& nev, int fix, const QString& vtip)
{
    exec(QStringLiteral("insert into KIEGTIPS (TIPS_ID, VALASZ_ID, TIPUSNEV, FIXVALASZ, "
                        "VALASZTIP) values (?, ?, ?, ?, ?)"),
         {tips, valasz, nev, fix, vtip});
}

// Type 1 "Lift" with the choices "Van" and "Nincs"; type 2 "Emelet", a free number.
void twoTypes()
{
    // The type row and both choice rows all carry FIXVALASZ 1 and VALASZTIP "C". The dialogs and
    // the list read these values from every row of the type.
    addRow(1, 0, QStringLiteral("Lift"), 1, QStringLiteral("C"));
    addRow(1, 1, QStringLiteral("Van"), 1, QStringLiteral("C"));
    addRow(1, 2, QStringLiteral("Nincs"), 1, QStringLiteral("C"));
    // FIXVALASZ 0 marks a type that takes a free answer. Emelet has no choice rows, and its answer
    // kind is "N".
    addRow(2, 0, QStringLiteral("Emelet"), 0, QStringLiteral("N"));
}

} // namespace

// Each slot opens its own TestDb or Fixture, so no rows carry over between slots. init() empties
// the record of shown messages, so every comparison of Dialogs::shown starts from nothing.
class TstKieg : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    // Trace of the first row: on an empty table, 0/0 makes type 1 and then type 2. Then 1/-1 gives
    // type 1 the choices 1 and 2, and 2/-1 gives type 2 choice 1, which makes 5 rows. In the third
    // row, the greatest type is 5, so the new type gets 6. Type 5's greatest choice is 3, so its
    // new choice gets 4. The rows are the 3 old ones plus 3 new.
    void typesAndChoicesAreNumbered_data()
    {
        QTest::addColumn<QString>("existing"); // "tips/valasz" rows already there
        QTest::addColumn<QString>("calls");    // "tid/vid=expected" calls in order
        QTest::addColumn<int>("rows");
        QTest::newRow("first types and their choices")
            << "" << "0/0=1 0/0=2 1/-1=1 1/-1=2 2/-1=1" << 5;
        // Writing type 1 again with tid 1 and vid 0 returns 1 and rewrites that row. The table
        // still holds a single row.
        QTest::newRow("a changed type keeps its number") << "" << "0/0=1 1/0=1" << 1;
        QTest::newRow("numbers go on from the greatest")
            << "1/0 5/0 5/3" << "0/0=6 5/-1=4 1/-1=1" << 6;
        // Naming choice 4 of the absent type 7 inserts it as numbered. The second call with 7/4
        // overwrites it, so only the type row and one choice remain.
        QTest::newRow("a named number not there yet is added") << "" << "7/0=7 7/4=4 7/4=4" << 2;
    }
    void typesAndChoicesAreNumbered()
    {
        QFETCH(QString, existing);
        QFETCH(QString, calls);
        QFETCH(int, rows);
        TestDb db;
        // Existing rows get the name "régi " plus their key, with FIXVALASZ 1 and kind "C". This
        // keeps them apart from the names the calls write.
        for (const QString& r : existing.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList k = r.split(QLatin1Char('/'));
            addRow(k[0].toInt(), k[1].toInt(), QStringLiteral("régi ") + r, 1,
                   QStringLiteral("C"));
        }
        int n = 0;
        for (const QString& c : calls.split(QLatin1Char(' '))) {
            // Splitting "5/-1=4" on "/" or "=" gives tid 5, vid -1 and the expected number 4.
            const QStringList k = c.split(QRegularExpression(QStringLiteral("[/=]")));
            const int tid = k[0].toInt();
            const int vid = k[1].toInt();
            // Each call writes a new name, "név 1", "név 2" and so on. Reading it back proves
            // which row the call touched.
            const QString nev = QStringLiteral("név %1").arg(++n);
            QCOMPARE(KiegTips::write(tid, vid, nev, 1, QLatin1Char('C')), k[2].toInt());
            // A new type (tid 0) lands under the returned number, and an existing one stays under
            // tid. A type row (vid 0) is on VALASZ_ID 0. A choice row is on the returned number,
            // so "5/-1=4" is looked up at 5/4.
            const int tips = tid == 0 ? k[2].toInt() : tid;
            const int valasz = vid == 0 ? 0 : k[2].toInt();
            QCOMPARE(scalar(QStringLiteral("select TIPUSNEV from KIEGTIPS where TIPS_ID = ? "
                                           "and VALASZ_ID = ?"),
                            {tips, valasz})
                         .toString(),
                     nev);
        }
        // The total shows that rewrites replaced rows instead of adding them.
        QCOMPARE(count(QStringLiteral("select count(*) from KIEGTIPS")), rows);
    }

    // In every row, editMode 1 is used for new entries and 2 for changed ones. nameCheck returns
    // the refusal text, or an empty string when the name is taken.
    void namesAreChecked_data()
    {
        QTest::addColumn<bool>("choice");
        QTest::addColumn<int>("editMode");
        QTest::addColumn<int>("tipsId");
        QTest::addColumn<int>("valaszId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        const QString type = QStringLiteral("Van már ilyen típus megnevezés megadva!");
        const QString answer = QStringLiteral("Van már ilyen válasz lehetőség megadva!");
        QTest::newRow("new type, a type's name") << false << 1 << 0 << 0 << "Lift" << type;
        // A new type's name is refused even when it equals a choice text such as "Van", not just
        // another type's name.
        QTest::newRow("new type, a choice's text") << false << 1 << 0 << 0 << "Van" << type;
        // "lift" passes next to "Lift", so the comparison keeps letter case.
        QTest::newRow("new type, other letter case") << false << 1 << 0 << 0 << "lift" << "";
        QTest::newRow("new type, blanks only")
            << false << 1 << 0 << 0 << "   " << "Megnevezés megadása kötelező";
        // When type 2 is being changed, a choice text such as "Van" is accepted. Another type's
        // name is still refused.
        QTest::newRow("changed type, a choice's text") << false << 2 << 2 << 0 << "Van" << "";
        QTest::newRow("changed type, another type") << false << 2 << 2 << 0 << "Lift" << type;
        QTest::newRow("changed type, its own name") << false << 2 << 1 << 0 << "Lift" << "";
        QTest::newRow("new choice, taken in the type") << true << 1 << 1 << -1 << "Van" << answer;
        // Choice names are only compared within their own type. "Van" exists under type 1 and is
        // free under type 2.
        QTest::newRow("new choice, other type's text") << true << 1 << 2 << -1 << "Van" << "";
        QTest::newRow("changed choice, its own text") << true << 2 << 1 << 1 << "Van" << "";
        QTest::newRow("changed choice, a sibling's") << true << 2 << 1 << 2 << "Van" << answer;
    }
    void namesAreChecked()
    {
        QFETCH(bool, choice);
        QFETCH(int, editMode);
        QFETCH(int, tipsId);
        QFETCH(int, valaszId);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        TestDb db;
        twoTypes();
        // Both dialogs derive from TKiegNameDialog, so one owner holds either of them. Only the
        // choice dialog has a ValaszId to set.
        std::unique_ptr<TKiegNameDialog> d;
        if (choice) {
            auto* v = new TfrmKiegvalasz;
            v->ValaszId = valaszId;
            d.reset(v);
        } else {
            d.reset(new TfrmTipKez);
        }
        d->EditMode = editMode;
        d->TipsId = tipsId;
        d->Edit1->setText(name);
        QCOMPARE(d->nameCheck(), refusal);
    }

    void aNameTheTestCannotRunOnIsRefused()
    {
        // A character outside the database's code page makes the count fail: the check
        // must not pass then.
        TestDb db;
        twoTypes();
        TfrmTipKez d;
        d.EditMode = 1;
        // The CJK character is the one outside the database's code page.
        d.Edit1->setText(QStringLiteral("Kert \u65e5"));
        const QString refusal = d.nameCheck();
        QVERIFY(!refusal.isEmpty());
        // The refusal must differ from the duplicate message. A failed count must not be reported
        // as a name already in use.
        QVERIFY(refusal != QStringLiteral("Van már ilyen típus megnevezés megadva!"));
        QVERIFY(!d.Edit1Exit());
        // Across nameCheck and Edit1Exit, exactly one message was recorded.
        QCOMPARE(Dialogs::shown().size(), 1);
    }

    void theTypeDialogWritesWhatItShows_data()
    {
        QTest::addColumn<bool>("kell");
        QTest::addColumn<int>("kind"); // rg2: 0 Szöveg, 1 Szám, 2 Dátum
        QTest::addColumn<int>("fix");
        QTest::addColumn<QString>("vtip");
        // With Kell on, the kind buttons are hidden. The row gets FIXVALASZ 1 and kind "C"
        // whatever kind holds.
        QTest::newRow("Kell: text answers") << true << 2 << 1 << "C";
        QTest::newRow("Nem kell, Dátum") << false << 2 << 0 << "D";
        QTest::newRow("Nem kell, Szám") << false << 1 << 0 << "N";
    }
    void theTypeDialogWritesWhatItShows()
    {
        QFETCH(bool, kell);
        QFETCH(int, kind);
        QFETCH(int, fix);
        QFETCH(QString, vtip);
        TestDb db;
        twoTypes();
        TfrmTipKez d;
        d.EditMode = 1;
        // The dialog must be shown and active for the focus and visibility checks. It opens with
        // Edit1 focused, Kell off and the kind buttons visible.
        showActive(d);
        QCOMPARE(QApplication::focusWidget(), d.Edit1);
        QVERIFY(!d.kell() && d.rg2->isVisible());
        // The blanks around the name are stored as typed, as the final comparison shows.
        typeKeys(QStringLiteral(" Lépcsőház "), d.Edit1);
        d.setKell(kell);
        // The kind buttons are visible only while Kell is off.
        QCOMPARE(d.rg2->isVisible(), !kell);
        if (!kell)
            d.rg2Items->button(kind)->click();
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        settle();
        QCOMPARE(Dialogs::shown(), QStringList());
        QVERIFY(!d.isVisible());
        // Types 1 and 2 exist already, so the new type gets number 3.
        QCOMPARE(d.ResultId, 3);
        const RowSet rs = Session::conn().select(QStringLiteral(
            "select TIPUSNEV, FIXVALASZ, trim(VALASZTIP) from KIEGTIPS where TIPS_ID = 3"));
        QCOMPARE(rs.rows.value(0), (QVariantList{QStringLiteral(" Lépcsőház "), fix, vtip}));
    }

    void aRefusedNameKeepsTheDialogOpen()
    {
        TestDb db;
        twoTypes();
        TfrmKiegvalasz d;
        d.EditMode = 1;
        d.TipsId = 1;
        d.ValaszId = -1;
        showActive(d);
        typeKeys(QStringLiteral("Nincs"), d.Edit1);
        // Return reaches BitBtn1 as the default button, the same as a mouse click would.
        QTest::keyClick(d.Edit1, Qt::Key_Return); // the default button
        settle();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("error: Van már ilyen válasz lehetőség megadva!")});
        QVERIFY(d.isVisible());
        // After the refusal, focus returns to the name field, and the four rows from twoTypes stay
        // as they were.
        QCOMPARE(QApplication::focusWidget(), d.Edit1);
        QCOMPARE(count(QStringLiteral("select count(*) from KIEGTIPS")), 4);

        QTest::keyClick(d.Edit1, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        // Escape closes the dialog without saving, and ResultId stays -1. No further message is
        // added to the one refusal.
        QCOMPARE(d.ResultId, -1);
        QCOMPARE(count(QStringLiteral("select count(*) from KIEGTIPS")), 4);
        QCOMPARE(Dialogs::shown().size(), 1);
    }

    void theChoiceButtonsFollowTheType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("newChoice");
        QTest::addColumn<bool>("otherChoiceButtons");
        QTest::addColumn<int>("choices");
        QTest::newRow("free answer") << "Emelet" << false << false << 0;
        // Kert is a fixed type with no choice rows. A first choice may be added, but the buttons
        // that act on an existing choice are off.
        QTest::newRow("fixed, no choices yet") << "Kert" << true << false << 0;
        QTest::newRow("fixed with choices") << "Lift" << true << true << 2;
    }
    void theChoiceButtonsFollowTheType()
    {
        QFETCH(QString, type);
        QFETCH(bool, newChoice);
        QFETCH(bool, otherChoiceButtons);
        QFETCH(int, choices);
        Fixture f;
        twoTypes();
        // Kert has to be inserted before f.start(), because the window reads the table when it
        // opens.
        addRow(3, 0, QStringLiteral("Kert"), 1, QStringLiteral("C"));
        f.start();
        TfrmKiegdata w;
        showActive(w);
        QVERIFY(w.qryKiegtips->locate(QStringLiteral("TIPUSNEV"), type));
        QCOMPARE(w.qryKiegValasz->rowCount(), choices);
        QCOMPARE(w.BitBtn5->isEnabled(), newChoice);
        QCOMPARE(w.BitBtn6->isEnabled(), otherChoiceButtons);
        QCOMPARE(w.BitBtn7->isEnabled(), otherChoiceButtons);
        // The choices' bar starts on the first row: only "next" may lead anywhere.
        QVERIFY(!w.valaszNav->button(NavBar::First)->isEnabled());
        // Next is enabled only when there is a second choice to move to. Lift has 2 choices, while
        // Kert and Emelet have none.
        QCOMPARE(w.valaszNav->button(NavBar::Next)->isEnabled(), choices > 1);
    }

    void theListShowsKindsAndAddsThroughTheDialogs()
    {
        Fixture f;
        twoTypes();
        f.start();
        TfrmKiegdata w;
        showActive(w);
        // Types by name: Emelet, Lift.
        QCOMPARE(w.qryKiegtips->value(QStringLiteral("VTIPUS")).toString(),
                 QStringLiteral("Szám  "));
        QCOMPARE(w.qryKiegtips->value(QStringLiteral("ISFIX")).toBool(), false);

        // whenShown registers a handler that runs when BitBtn1Click opens the type dialog. The
        // handler fills the dialog in and accepts it before control returns to the list.
        whenShown<TfrmTipKez>([](TfrmTipKez& d) {
            d.Edit1->setText(QStringLiteral("Fűtés"));
            d.setKell(true);
            d.BitBtn1Click();
        });
        w.BitBtn1Click();
        QCOMPARE(w.qryKiegtips->value(QStringLiteral("TIPUSNEV")).toString(),
                 QStringLiteral("Fűtés"));
        // The list moves to the new type, number 3. It has Kell on, so BitBtn5 enables adding
        // choices to it.
        QCOMPARE(w.qryKiegtips->value(QStringLiteral("TIPS_ID")).toInt(), 3);
        QVERIFY(w.BitBtn5->isEnabled());

        whenShown<TfrmKiegvalasz>([](TfrmKiegvalasz& d) {
            QCOMPARE(d.TipsId, 3);
            // From the list, the choice dialog gets the current type's number and ValaszId -1,
            // which is how a new choice is asked for.
            QCOMPARE(d.ValaszId, -1);
            d.Edit1->setText(QStringLiteral("Távfűtés"));
            d.BitBtn1Click();
        });
        w.BitBtn5Click();
        // The first choice of a new type is stored under VALASZ_ID 1.
        QCOMPARE(w.qryKiegValasz->rowCount(), 1);
        QCOMPARE(scalar(QStringLiteral("select TIPUSNEV from KIEGTIPS where TIPS_ID = 3 and "
                                       "VALASZ_ID = 1"))
                     .toString(),
                 QStringLiteral("Távfűtés"));

        // Types and choices are never deleted.
        w.BitBtn3->click();
        w.BitBtn7->click();
        // The 4 starting rows plus the new type and its choice make 6, even after the two
        // delete-button clicks.
        QCOMPARE(count(QStringLiteral("select count(*) from KIEGTIPS")), 6);
    }

    void changingATypeShowsItsKind()
    {
        Fixture f;
        twoTypes();
        f.start();
        TfrmKiegdata w;
        showActive(w);
        QVERIFY(w.qryKiegtips->locate(QStringLiteral("TIPUSNEV"), QStringLiteral("Emelet")));
        QString shownName;
        // shownKell starts as true, so a false result proves the handler ran and read Kell from
        // the dialog.
        bool shownKell = true;
        QChar shownKind;
        whenShown<TfrmTipKez>([&](TfrmTipKez& d) {
            shownName = d.Edit1->text();
            shownKell = d.kell();
            shownKind = d.valaszTip();
            // Closing through BitBtn2 leaves the row unchanged, as the final check of TIPUSNEV
            // shows.
            d.BitBtn2Click();
        });
        w.BitBtn2Click();
        QCOMPARE(shownName, QStringLiteral("Emelet"));
        QVERIFY(!shownKell);
        // Emelet was stored with kind "N" and FIXVALASZ 0. The dialog shows these as Kell off and
        // kind 'N'.
        QCOMPARE(shownKind, QLatin1Char('N'));
        QCOMPARE(w.qryKiegtips->value(QStringLiteral("TIPUSNEV")).toString(),
                 QStringLiteral("Emelet"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstKieg)
#include "tst_kieg.moc"
