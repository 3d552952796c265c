/*
 * Tests employee and role administration, from the Dolgozok and Szerepek calls that write the
 * dolgozo, dolgozo_thaz, szerep and szerep_jog tables up to the roles window, the users window,
 * the pick list and a main window started three times over one database. The helpers seed rows
 * with SQL in their own committed transactions and read them back, so assertions check the stored
 * data as well as the widgets. init resets the recorded dialogs and the globals JogKellBe,
 * AktUserId and AktThazId before every slot. Dialog answers are queued with Dialogs::pushAnswer,
 * pushCancel or pushText before the call that asks. Modal windows are driven by onModal, which
 * must be armed before the call that opens them.
 */
#include "core/aktctx.h"
#include "core/appdirs.h"
#include "core/commands.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmmain.h"
#include "core/jog.h"
#include "core/login.h"
#include "core/passwordhash.h"
#include "core/rights/dolgozok.h"
#include "core/rights/frmdolgkonyvszerep.h"
#include "core/rights/frmdolgval.h"
#include "core/rights/frmszerepjog.h"
#include "core/rights/frmvalaszt.h"
#include "core/rights/szerepek.h"
#include "core/session.h"
#include "core/workdate.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace
{

// The street is written as both nev and utca. The commit makes the row visible to the calls the
// test makes next.
void addThaz(int id, const QString& utca, const QString& haz)
{
    Transaction tr;
    Session::conn().exec(
        QStringLiteral("insert into thaz (id, nev, utca, haz) values (?, ?, ?, ?)"),
        {id, utca, utca, haz});
    tr.commit();
}

// A role with its rights, written directly.
void addRole(int id, const QString& name, int kind, const QList<int>& rights = {})
{
    // The role and all its rights are written under one transaction and made visible by a single
    // commit.
    Transaction tr;
    Session::conn().exec(
        QStringLiteral("insert into szerep (szerep_id, szerepnev, szereptipus) values (?, ?, ?)"),
        {id, name, kind});
    for (int j : rights)
        Session::conn().exec(
            QStringLiteral("insert into szerep_jog (szerep_id, jog_id) values (?, ?)"), {id, j});
    tr.commit();
}

// Sorted because the expected lists are written in ascending order, whatever order values()
// returns them in.
QList<int> rightsOf(int role)
{
    QList<int> out = Szerepek::rightsOf(role).values();
    std::sort(out.begin(), out.end());
    return out;
}

// (THAZ_ID, SZEREP_ID) rows of an employee, by condominium.
QList<QPair<int, int>> thazRoles(int user)
{
    const RowSet rs =
        Session::conn().select(QStringLiteral("select thaz_id, szerep_id from dolgozo_thaz "
                                              "where user_id = ? order by thaz_id"),
                               {user});
    QList<QPair<int, int>> out;
    for (const QVariantList& r : rs.rows)
        out << qMakePair(r[0].toInt(), r[1].toInt());
    return out;
}

QVariantList employeeRow(int user)
{
    // The columns come back in the order the tests index them: 0 login, 1 full name, 2 password
    // hash, 3 start, 4 end, 5 active, 6 base role.
    const RowSet rs =
        Session::conn().select(QStringLiteral("select loginnev, teljesnev, jelszo, ervkezdet, "
                                              "ervvege, aktiv, alapszerep_id from dolgozo "
                                              "where user_id = ?"),
                               {user});
    // An empty list when no row matches, which is how the tests check that an employee was
    // removed.
    return rs.isEmpty() ? QVariantList() : rs.rows.first();
}

Dolgozok::Dolgozo employee(const QString& login, int baseRole)
{
    // userId stays unset, so Dolgozok::save inserts. The end date stays empty, which the store
    // writes as 1899-12-30.
    Dolgozok::Dolgozo d;
    d.login = login;
    d.teljesNev = QStringLiteral("Kiss Kata");
    d.ervKezdet = QDate(2024, 1, 2);
    d.alapSzerepId = baseRole;
    return d;
}

// Runs fn on the modal dialog of class T as soon as it is shown.
template <class T> void onModal(std::function<void(T*)> fn)
{
    // No parent: the timer deletes itself once it has found the dialog. It polls every 10 ms, so
    // it has to be started before the blocking call that shows the modal, whose event loop then
    // delivers the timeouts.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn]() {
        // The active modal widget may be of another class or not yet shown; in either case the
        // timer simply waits for the next tick.
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        // Stopped before fn runs, because fn may open further modal loops, as the nested onModal
        // calls do, during which this timer would otherwise fire again.
        timer->stop();
        timer->deleteLater();
        fn(d);
    });
    timer->start();
}

void typeInto(QLineEdit* e, const QString& text)
{
    // Cleared first so the typed text replaces the field's content instead of extending it.
    e->clear();
    // Each character goes through the widget's key handling as a user's keystroke would, rather
    // than through setText.
    for (const QChar c : text) // accented letters too
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QStringList shownOf(const char* kind, const QStringList& texts)
{
    // Builds the entries in the form Dialogs::shown records them; for example shownOf("info",
    // {"x"}) gives {"info: x"}.
    QStringList out;
    for (const QString& t : texts)
        out << QString::fromLatin1(kind) + QStringLiteral(": ") + t;
    return out;
}

// The role names the roles window lists.
QStringList roleNames(const TfrmSzerepJog& w)
{
    // Reads the names in the order the window's Szerep dataset holds its rows.
    QStringList out;
    for (int r = 0; r < w.Szerep->rowCount(); ++r)
        out << w.Szerep->value(r, QStringLiteral("SZEREPNEV")).toString();
    return out;
}

} // namespace

class TstRights : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Runs before each test slot. With JogKellBe false the windows act without rights checks, and
    // the slots that test refusals set it true themselves. AktUserId 1 is the seeded
    // administrator.
    void init()
    {
        Dialogs::clearShown();
        JogKellBe = false;
        AktUserId = 1;
        AktThazId = 0;
    }

    void employeeAddEditDelete()
    {
        TestDb t;
        addThaz(5, QStringLiteral("Fő utca"), QStringLiteral("1"));
        addThaz(6, QStringLiteral("Kő utca"), QStringLiteral("2"));
        addRole(20, QStringLiteral("Ház második"), Szerepek::kTarsashaz);
        // The seeded condominium role 2 has the lowest id.
        QCOMPARE(Dolgozok::defaultCondominiumRole(), 2);

        Dolgozok::Dolgozo d = employee(QStringLiteral("KisS.Kata"), 3);
        // The last argument is the role given in every condominium, as thazRoles shows below. The
        // new id is above 1, the seeded administrator.
        const int id = Dolgozok::save(d, QStringLiteral("Titok-ő1"), 2);
        QVERIFY(id > 1);
        QVariantList row = employeeRow(id);
        // The login is stored in lower case: "KisS.Kata" becomes "kiss.kata".
        QCOMPARE(row[0].toString(), QStringLiteral("kiss.kata"));
        QCOMPARE(row[1].toString(), QStringLiteral("Kiss Kata"));
        const QString hash = row[2].toString();
        // Only a hash is stored, and it verifies against the typed password, accented letter
        // included.
        QVERIFY(PasswordHash::isHash(hash));
        QVERIFY(PasswordHash::verify(QStringLiteral("Titok-ő1"), hash));
        QCOMPARE(row[3].toDate(), QDate(2024, 1, 2));
        QCOMPARE(row[4].toDate(), QDate(1899, 12, 30)); // no end: the empty date
        // The active flag is stored as 1 for a new employee built by employee().
        QCOMPARE(row[5].toInt(), 1);
        // One dolgozo_thaz row for each condominium, each with the role passed to save.
        QCOMPARE(thazRoles(id), (QList<QPair<int, int>>{{5, 2}, {6, 2}}));

        // Editing without a new password keeps the stored one.
        d.userId = id;
        d.teljesNev = QStringLiteral("Kiss Katalin");
        d.aktiv = false;
        d.ervVege = QDate(2024, 6, 30);
        QCOMPARE(Dolgozok::save(d, QString(), 2), id);
        row = employeeRow(id);
        QCOMPARE(row[1].toString(), QStringLiteral("Kiss Katalin"));
        QCOMPARE(row[2].toString(), hash);
        QCOMPARE(row[4].toDate(), QDate(2024, 6, 30));
        // Clearing aktiv stores 0.
        QCOMPARE(row[5].toInt(), 0);
        // A new one replaces it.
        Dolgozok::save(d, QStringLiteral("Másik-2"), 2);
        QVERIFY(PasswordHash::verify(QStringLiteral("Másik-2"), employeeRow(id)[2].toString()));
        QCOMPARE(thazRoles(id).size(), 2); // editing leaves the condominium roles

        // A condominium added later: only the missing row is added, the others stay.
        Dolgozok::setCondominiumRole(id, 5, 2, 20);
        addThaz(7, QStringLiteral("Új utca"), QStringLiteral("3"));
        // Only condominium 7 gets a row, with role 2; condominium 5 keeps role 20.
        Dolgozok::addMissingCondominiums(id, 2);
        QCOMPARE(thazRoles(id), (QList<QPair<int, int>>{{5, 20}, {6, 2}, {7, 2}}));
        const RowSet roles = Dolgozok::condominiumRoles(id);
        QCOMPARE(roles.size(), 3);
        // The listing also carries a filled NEV column for each condominium.
        QCOMPARE(roles.value(0, QStringLiteral("NEV")).toString().isEmpty(), false);

        // Removing the employee also removes its dolgozo_thaz rows.
        Dolgozok::remove(id);
        QVERIFY(employeeRow(id).isEmpty());
        QVERIFY(thazRoles(id).isEmpty());
    }

    void loginNamesAreUniqueInAnyLetterCase()
    {
        TestDb t;
        const int id = Dolgozok::save(employee(QStringLiteral("admin"), 3), QStringLiteral("x"), 2);
        // The comparison ignores letter case, and "RENDSZERGAZDA" hits the seeded administrator's
        // login.
        QVERIFY(Dolgozok::loginTaken(QStringLiteral("Admin")));
        QVERIFY(Dolgozok::loginTaken(QStringLiteral("RENDSZERGAZDA")));
        // The second argument leaves out that employee, so keeping one's own name is not a clash.
        QVERIFY(!Dolgozok::loginTaken(QStringLiteral("Admin"), id)); // its own name
        QVERIFY(!Dolgozok::loginTaken(QStringLiteral("admin2")));
        Dolgozok::save(employee(QStringLiteral("Kovács"), 3), QStringLiteral("x"), 2);
        // The letter case rule holds for accented letters too: "Kovács" is stored and "KOVÁCS" is
        // taken.
        QVERIFY(Dolgozok::loginTaken(QStringLiteral("KOVÁCS")));
        // Text with quotes is looked up as a plain name and found nowhere.
        QVERIFY(!Dolgozok::loginTaken(QStringLiteral("' or 1=1 or '")));
        // The database itself refuses a second one, whoever writes it.
        QVERIFY_THROWS_EXCEPTION(
            DbError, Dolgozok::save(employee(QStringLiteral("Admin"), 3), QStringLiteral("y"), 2));
        // The raw update of the administrator runs inside a Transaction that is never committed.
        Transaction tr;
        QVERIFY_THROWS_EXCEPTION(
            DbError, Session::conn().exec(QStringLiteral("update dolgozo set loginnev = 'ADMIN' "
                                                         "where user_id = 1")));
    }

    void roleAddRenameDelete()
    {
        TestDb t;
        // Id 0 inserts a new role. The new id is above 3, the highest of the three seeded roles.
        const int id = Szerepek::save(0, QStringLiteral("Könyvelő"), Szerepek::kAltalanos);
        QVERIFY(id > 3);
        // The typed name begins a stored name, in any letter case: taken.
        QVERIFY(Szerepek::nameExists(QStringLiteral("könyv")));
        QVERIFY(Szerepek::nameExists(QStringLiteral("KÖNYVELŐ")));
        QVERIFY(!Szerepek::nameExists(QStringLiteral("Könyvelő2")));
        // A known id renames the role and changes its kind, returning the same id.
        QCOMPARE(Szerepek::save(id, QStringLiteral("Pénztáros"), Szerepek::kTarsashaz), id);
        const RowSet ts = Szerepek::roles(Szerepek::kTarsashaz);
        QStringList names;
        for (int i = 0; i < ts.size(); ++i)
            names << ts.value(i, QStringLiteral("SZEREPNEV")).toString();
        // roles(kind) lists that kind only: the seeded condominium role and the renamed one.
        QCOMPARE(names, (QStringList{QStringLiteral("Ház alapszerep (nincs hozzáférés)"),
                                     QStringLiteral("Pénztáros")}));
        // The list replaces the role's rights as a whole.
        Szerepek::saveRights(id, {3, 31, 311});
        QCOMPARE(rightsOf(id), (QList<int>{3, 31, 311}));
        // A role that still has rights cannot go; without them it can.
        QVERIFY_THROWS_EXCEPTION(DbError, Szerepek::remove(id));
        Szerepek::saveRights(id, {});
        Szerepek::remove(id);
        // Only the seeded condominium role remains.
        QVERIFY(Szerepek::roles(Szerepek::kTarsashaz).size() == 1);
        // Id 3 is a seeded role; 4 is not.
        QVERIFY(Szerepek::builtIn(3));
        QVERIFY(!Szerepek::builtIn(4));
    }

    void failedRightsSaveKeepsTheOldRights()
    {
        TestDb t;
        addRole(20, QStringLiteral("Kódtáros"), Szerepek::kAltalanos, {2, 21, 211});
        // 999 is no right: the insert in the middle of the list fails.
        QVERIFY_THROWS_EXCEPTION(DbError, Szerepek::saveRights(20, {2, 22, 999, 221}));
        // The earlier rights are all still there, so the removal of the old rights and the inserts
        // stand or fall together.
        QCOMPARE(rightsOf(20), (QList<int>{2, 21, 211}));
        // No transaction is left open after the failure, so the next save can start its own.
        QVERIFY(!Session::conn().inTransaction());
        Szerepek::saveRights(20, {2, 22, 221});
        QCOMPARE(rightsOf(20), (QList<int>{2, 22, 221}));
    }

    void rightsTreeOfAKind()
    {
        TestDb t;
        // The general kind has the top-level rights 1, 2, 7 and 8. The condominium kind starts at
        // 3. The children nest as 2, 21, 211 and 3, 31.
        const QVector<Szerepek::JogNode> general = Szerepek::rightsTree(Szerepek::kAltalanos);
        QStringList top;
        for (const auto& n : general)
            top << QString::number(n.id);
        QCOMPARE(top, (QStringList{"1", "2", "7", "8"}));
        const auto& kodtarak = general[1];
        QCOMPARE(kodtarak.nev, QStringLiteral("Kódtárak"));
        QCOMPARE(kodtarak.children.first().id, 21);
        QCOMPARE(kodtarak.children.first().children.first().id, 211);
        const QVector<Szerepek::JogNode> house = Szerepek::rightsTree(Szerepek::kTarsashaz);
        QCOMPARE(house.first().id, 3);
        QCOMPARE(house.first().children.first().id, 31);
    }

    // The rights check follows the role the employee has in the current condominium.
    void condominiumRoleDecidesTheRight()
    {
        TestDb t;
        // Tdm answers the rights check through get_all_jog.
        Tdm tdm;
        addThaz(5, QStringLiteral("Fő utca"), QStringLiteral("1"));
        addThaz(6, QStringLiteral("Kő utca"), QStringLiteral("2"));
        addRole(20, QStringLiteral("Bankos"), Szerepek::kTarsashaz, {4, 44});
        // Base role 1 gives nothing, so right 44 can only come from role 20 in a condominium.
        const int id = Dolgozok::save(employee(QStringLiteral("kata"), 1), QStringLiteral("x"), 2);
        JogKellBe = true;
        AktUserId = id;
        AktThazId = 5;
        // Traced through the checks: with role 2 in condominium 5 the check is false. With role 20
        // it is true. Condominium 6 still has role 2, so false. Back in condominium 5 with the
        // role reset to 2, false again.
        QVERIFY(!tdm.get_all_jog(44));
        Dolgozok::setCondominiumRole(id, 5, 2, 20);
        QVERIFY(tdm.get_all_jog(44));
        AktThazId = 6;
        QVERIFY(!tdm.get_all_jog(44));
        AktThazId = 5;
        Dolgozok::setCondominiumRole(id, 5, 20, 2);
        QVERIFY(!tdm.get_all_jog(44));
        JogKellBe = false;
    }

    void rightsTreeTicksBranchesAndSavesThem()
    {
        TestDb t;
        addRole(20, QStringLiteral("Kódtáros"), Szerepek::kAltalanos);
        TfrmSzerepJog w;
        // Showing the window loads the general roles sorted by name and the rights tree of the
        // current role's kind.
        w.show();
        QCOMPARE(w.state(), TfrmSzerepJog::Idle);
        QCOMPARE(roleNames(w),
                 (QStringList{QStringLiteral("Alapszerep (nincs hozzáférés)"),
                              QStringLiteral("Kódtáros"), QStringLiteral("Rendszerbeállítás")}));
        // Once role 20 is current, its name is in Edit1, and the role has no rights, so nothing is
        // ticked.
        QVERIFY(w.Szerep->locate(QStringLiteral("SZEREP_ID"), 20));
        QCOMPARE(w.Edit1->text(), QStringLiteral("Kódtáros"));
        QVERIFY(w.tickedRights().isEmpty());
        // The four top-level items match the general tree's ids 1, 2, 7 and 8.
        QCOMPARE(w.TreeView1->topLevelItemCount(), 4); // the general rights only

        // Space on "Általános kódtárak": its branch and the right above it.
        w.TreeView1->setFocus();
        w.TreeView1->setCurrentItem(w.itemOf(21));
        QTest::keyClick(w.TreeView1, Qt::Key_Space);
        // 21's five children and its parent 2 are ticked with it. The list comes in tree order.
        QCOMPARE(w.tickedRights(), (QList<int>{2, 21, 211, 212, 213, 214, 215}));
        // While rights are changed, the grid and New, Delete and Edit are locked, so the role
        // cannot change under the ticks. Only the tree, Elfogad and Mégsem stay usable.
        QCOMPARE(w.state(), TfrmSzerepJog::RightsChanged);
        QVERIFY(!w.DBGrid1->isEnabled());
        QVERIFY(w.TreeView1->isEnabled());
        QVERIFY(w.Elfogad->isEnabled() && w.Megsem->isEnabled());
        QVERIFY(!w.Uj->isEnabled() && !w.Torol->isEnabled() && !w.Javit->isEnabled());
        // Unticking a parent unticks its branch; ticking a leaf ticks its ancestors only.
        w.itemOf(2)->setCheckState(0, Qt::Unchecked);
        QVERIFY(w.tickedRights().isEmpty());
        w.itemOf(221)->setCheckState(0, Qt::Checked);
        w.itemOf(74)->setCheckState(0, Qt::Checked);
        // 221 brings 22 and 2, and 74 brings 7; nothing below 2 other than that path is ticked.
        QCOMPARE(w.tickedRights(), (QList<int>{2, 22, 221, 7, 74}));

        // The yes is queued before the click so the save question finds it, and the question's
        // text is recorded.
        Dialogs::pushAnswer(true);
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        QCOMPARE(Dialogs::shown(),
                 shownOf("question", {QStringLiteral("Valóban menti a szerephez a jogokat?")}));
        // Stored numerically sorted by rightsOf, hence 7 before 22, unlike the tree order above.
        QCOMPARE(rightsOf(20), (QList<int>{2, 7, 22, 74, 221}));
        QCOMPARE(w.state(), TfrmSzerepJog::Idle);
        QVERIFY(w.DBGrid1->isEnabled());
    }

    // Rights ticked, then the window closed by its title bar: asked whether to save them;
    // "Igen" saves and closes, "Nem" closes with the role's rights as they were, "Mégsem"
    // keeps the ticks for "Elfogad".
    void closingWithTicksAsks_data()
    {
        QTest::addColumn<QList<bool>>("answers"); // true yes, false no; empty list: "Mégsem"
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<bool>("open");
        // Igen queues two yes answers, the first shown being the closing question.
        QTest::newRow("Igen") << QList<bool>{true, true}
                              << QList<int>{2, 21, 211, 212, 213, 214, 215} << false;
        QTest::newRow("Nem") << QList<bool>{false} << QList<int>{} << false;
        QTest::newRow("Mégsem") << QList<bool>{} << QList<int>{} << true;
    }
    void closingWithTicksAsks()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(QList<int>, stored);
        QFETCH(bool, open);
        TestDb t;
        addRole(20, QStringLiteral("Kódtáros"), Szerepek::kAltalanos);
        TfrmSzerepJog w;
        w.show();
        QVERIFY(w.Szerep->locate(QStringLiteral("SZEREP_ID"), 20));
        // Closing with no ticks asks nothing and hides the window. It is then shown again for the
        // real case.
        w.close(); // nothing ticked: no question
        QCOMPARE(Dialogs::shown(), QStringList());
        w.show();
        w.TreeView1->setFocus();
        w.TreeView1->setCurrentItem(w.itemOf(21));
        QTest::keyClick(w.TreeView1, Qt::Key_Space);
        QCOMPARE(w.state(), TfrmSzerepJog::RightsChanged);
        for (bool a : answers)
            Dialogs::pushAnswer(a);
        // An empty list of answers stands for Mégsem, queued as a cancel.
        if (answers.isEmpty())
            Dialogs::pushCancel();
        w.close();
        // Whichever answer follows, the first dialog shown is the unsaved-changes question.
        QCOMPARE(Dialogs::shown().value(0),
                 QStringLiteral("question: A módosítások nincsenek mentve. Menti őket?"));
        QCOMPARE(rightsOf(20), stored);
        // Only Mégsem keeps the window open, still in RightsChanged with the same seven ticks.
        QCOMPARE(w.isVisible(), open);
        QCOMPARE(w.state() == TfrmSzerepJog::RightsChanged, open);
        if (open)
            QCOMPARE(w.tickedRights(), (QList<int>{2, 21, 211, 212, 213, 214, 215}));
    }

    // Another administrator removed a right meanwhile: the save fails as a whole.
    void failedRightsSaveShowsTheRightsKept()
    {
        TestDb t;
        addRole(20, QStringLiteral("Kódtáros"), Szerepek::kAltalanos, {2, 21, 211});
        TfrmSzerepJog w;
        w.show();
        QVERIFY(w.Szerep->locate(QStringLiteral("SZEREP_ID"), 20));
        QCOMPARE(w.tickedRights(), (QList<int>{2, 21, 211}));
        {
            // Right 215 is deleted behind the window's back, while the tree still shows an item
            // for it.
            Transaction tr;
            Session::conn().exec(QStringLiteral("delete from szerep_jog where jog_id = 215"));
            Session::conn().exec(QStringLiteral("delete from jog where jog_id = 215"));
            tr.commit();
        }
        w.itemOf(212)->setCheckState(0, Qt::Checked);
        w.itemOf(215)->setCheckState(0, Qt::Checked);
        Dialogs::pushAnswer(true);
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        // The failed save reports an error. Both the database and the rebuilt tree keep 2, 21 and
        // 211, and the window returns to Idle.
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Sikertelen adatrögzítés"));
        QCOMPARE(rightsOf(20), (QList<int>{2, 21, 211}));
        QCOMPARE(w.tickedRights(), (QList<int>{2, 21, 211}));
        QCOMPARE(w.state(), TfrmSzerepJog::Idle);
    }

    void rolesWindowAddsRenamesAndDeletes()
    {
        TestDb t;
        TfrmSzerepJog w;
        w.show();
        // Adding opens Edit1 empty for typing and locks the tree until the role exists.
        QTest::mouseClick(w.Uj, Qt::LeftButton);
        QCOMPARE(w.state(), TfrmSzerepJog::Adding);
        QVERIFY(!w.Edit1->isReadOnly());
        QVERIFY(w.Edit1->text().isEmpty());
        QVERIFY(!w.TreeView1->isEnabled());
        // An empty name is refused with an info, and the window stays in Adding for another try.
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        QCOMPARE(Dialogs::shown(),
                 shownOf("info", {QStringLiteral("A szerep neve nem lehet üres")}));
        QCOMPARE(w.state(), TfrmSzerepJog::Adding);

        typeInto(w.Edit1, QStringLiteral("Pénztáros"));
        // Index 1 picks the condominium kind, stored as szereptipus 1.
        w.rg->setCurrentIndex(1); // a condominium role
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        QCOMPARE(w.state(), TfrmSzerepJog::Idle);
        QVERIFY(w.Edit1->isReadOnly());
        const int id = w.currentRoleId();
        QVERIFY(id > 3);
        QCOMPARE(
            Session::conn()
                .scalar(QStringLiteral("select szereptipus from szerep where szerep_id = ?"), {id})
                .toInt(),
            1);
        // After the save the window lists the condominium roles and shows their tree, whose first
        // top-level item is right 3. Each item's right id sits in Qt::UserRole.
        QCOMPARE(w.rg->currentIndex(), 1);
        QCOMPARE(roleNames(w), (QStringList{QStringLiteral("Ház alapszerep (nincs hozzáférés)"),
                                            QStringLiteral("Pénztáros")}));
        QCOMPARE(w.TreeView1->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 3);

        // The beginning of a stored name, in another letter case: not added.
        Dialogs::clearShown();
        QTest::mouseClick(w.Uj, Qt::LeftButton);
        typeInto(w.Edit1, QStringLiteral("PÉNZ"));
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        QCOMPARE(Dialogs::shown(),
                 shownOf("info", {QStringLiteral("Létező szerep! Nem lett rögzitve")}));
        QCOMPARE(Session::conn().scalar(QStringLiteral("select count(*) from szerep")).toInt(), 4);
        QCOMPARE(w.state(), TfrmSzerepJog::Idle);

        QVERIFY(w.Szerep->locate(QStringLiteral("SZEREP_ID"), id));
        QTest::mouseClick(w.Javit, Qt::LeftButton);
        QCOMPARE(w.state(), TfrmSzerepJog::Renaming);
        typeInto(w.Edit1, QStringLiteral("Kasszás"));
        // Return in Edit1 presses Elfogad as the default button.
        QTest::keyClick(w.Edit1, Qt::Key_Return); // the default button
        QCOMPARE(w.state(), TfrmSzerepJog::Idle);
        QCOMPARE(
            Session::conn()
                .scalar(QStringLiteral("select szerepnev from szerep where szerep_id = ?"), {id})
                .toString(),
            QStringLiteral("Kasszás"));
        QCOMPARE(w.currentRoleId(), id);

        // Built-in roles stay; the own one goes after the question.
        Dialogs::clearShown();
        // The built-in role 2 is refused at the Delete click itself, before the window enters
        // Deleting.
        QVERIFY(w.Szerep->locate(QStringLiteral("SZEREP_ID"), 2));
        QTest::mouseClick(w.Torol, Qt::LeftButton);
        QCOMPARE(Dialogs::shown(),
                 shownOf("info", {QStringLiteral("Beépített szerepet nem törölhet")}));
        QCOMPARE(w.state(), TfrmSzerepJog::Idle);
        QVERIFY(w.Szerep->locate(QStringLiteral("SZEREP_ID"), id));
        // The own role goes into Deleting first; the question then comes on Elfogad.
        QTest::mouseClick(w.Torol, Qt::LeftButton);
        QCOMPARE(w.state(), TfrmSzerepJog::Deleting);
        Dialogs::pushAnswer(true);
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("question: Valóban törli a szerepet?"));
        QCOMPARE(roleNames(w), QStringList{QStringLiteral("Ház alapszerep (nincs hozzáférés)")});
        // Mégsem leaves a state without writing.
        QTest::mouseClick(w.Javit, Qt::LeftButton);
        typeInto(w.Edit1, QStringLiteral("Más"));
        QTest::mouseClick(w.Megsem, Qt::LeftButton);
        QCOMPARE(w.state(), TfrmSzerepJog::Idle);
        QCOMPARE(w.Edit1->text(), QStringLiteral("Ház alapszerep (nincs hozzáférés)"));
    }

    // Without the administrator's right every operation of both windows is refused.
    void operationsNeedTheAdministrator_data()
    {
        // Each row names the window, the slot's base name, and the refusal expected. The roles
        // window has a message per operation; the users window has one for all.
        QTest::addColumn<bool>("usersWindow");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("new role") << false << "Uj"
                                  << "Nincs joga szerepet felvenni";
        QTest::newRow("rename role") << false << "Javit"
                                     << "Nincs joga szerepet módosítani";
        QTest::newRow("delete role") << false << "Torol"
                                     << "Nincs joga szerepet törölni";
        QTest::newRow("new employee") << true << "Uj"
                                      << "Nincs joga a művelethez";
        QTest::newRow("edit employee") << true << "Javit"
                                       << "Nincs joga a művelethez";
        QTest::newRow("delete employee") << true << "Torol"
                                         << "Nincs joga a művelethez";
        QTest::newRow("refresh employee") << true << "Frissit"
                                          << "Nincs joga a művelethez";
    }
    void operationsNeedTheAdministrator()
    {
        QFETCH(bool, usersWindow);
        QFETCH(QString, button);
        QFETCH(QString, refusal);
        TestDb t;
        // Role 20 holds rights 8, 81 and 82, the employee's base role, and with these the refusals
        // below are shown.
        addRole(20, QStringLiteral("Jogosultságok"), Szerepek::kAltalanos, {8, 81, 82});
        const int id = Dolgozok::save(employee(QStringLiteral("kata"), 20), QStringLiteral("x"), 2);
        JogKellBe = true;
        AktUserId = id;
        std::unique_ptr<QDialog> w;
        if (usersWindow)
            w = std::make_unique<TfrmDolgVal>();
        else
            w = std::make_unique<TfrmSzerepJog>();
        w->show();
        // The slot is called by name, for example "Uj" becomes "UjClick", so the check inside the
        // slot is tested apart from any button state. The QVERIFY fails if no such slot exists.
        QVERIFY(QMetaObject::invokeMethod(w.get(), qPrintable(button + QStringLiteral("Click"))));
        QCOMPARE(Dialogs::shown(), shownOf("info", {refusal}));
        if (usersWindow)
            QCOMPARE(static_cast<TfrmDolgVal*>(w.get())->state(), TfrmDolgVal::Idle);
        else
            QCOMPARE(static_cast<TfrmSzerepJog*>(w.get())->state(), TfrmSzerepJog::Idle);
        // No role row is added: 4 is the three seeded roles plus role 20.
        QCOMPARE(Session::conn().scalar(QStringLiteral("select count(*) from szerep")).toInt(), 4);
    }

    void rightsSaveNeedsTheAdministrator()
    {
        TestDb t;
        addRole(20, QStringLiteral("Jogosultságok"), Szerepek::kAltalanos, {8, 81});
        const int id = Dolgozok::save(employee(QStringLiteral("kata"), 20), QStringLiteral("x"), 2);
        JogKellBe = true;
        AktUserId = id;
        TfrmSzerepJog w;
        w.show();
        QVERIFY(w.Szerep->locate(QStringLiteral("SZEREP_ID"), 20));
        w.itemOf(82)->setCheckState(0, Qt::Checked);
        // No answer is queued, and only the refusal is shown, so the check comes before any save
        // question.
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        QCOMPARE(Dialogs::shown(),
                 shownOf("info",
                         {QStringLiteral("Nincs joga szerephez kapcsolódó jogokat módosítani")}));
        QCOMPARE(rightsOf(20), (QList<int>{8, 81}));
        // The ticks are rebuilt from the database, so 82 shows unticked again.
        QCOMPARE(w.tickedRights(), (QList<int>{8, 81})); // rebuilt from the database
    }

    void usersWindowAddsEditsAndDeletes()
    {
        TestDb t;
        addThaz(5, QStringLiteral("Fő utca"), QStringLiteral("1"));
        addRole(20, QStringLiteral("Kódtáros"), Szerepek::kAltalanos, {2, 21, 211});
        // The new-employee form fills the login from this environment variable, as the comment
        // further down shows.
        qputenv("USER", "Kiss.Kata");
        TfrmDolgVal w;
        w.show();
        QCOMPARE(w.Dolgozo->rowCount(), 1);
        QCOMPARE(w.Edit1->text(), QStringLiteral("rendszergazda"));
        QCOMPARE(w.LMDEdit3->text(), QStringLiteral("Rendszerbeállítás"));
        // In Idle the password field is empty and disabled.
        QVERIFY(w.Edit3->text().isEmpty() && !w.Edit3->isEnabled());
        QVERIFY(w.Edit1->isReadOnly());

        QTest::mouseClick(w.Uj, Qt::LeftButton);
        QCOMPARE(w.state(), TfrmDolgVal::Adding);
        QCOMPARE(w.Edit1->text(), QStringLiteral("Kiss.Kata")); // the system user
        // A new employee starts active with no end date, and both password fields hide their text.
        QVERIFY(w.CheckBox2->isChecked());
        QVERIFY(w.igEmpty());
        QCOMPARE(w.Edit3->echoMode(), QLineEdit::Password);
        QCOMPARE(w.Edit4->echoMode(), QLineEdit::Password);
        // Three presses bring four infos in this order, and the window stays in Adding after each.
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        typeInto(w.Edit2, QStringLiteral("Kiss Kata"));
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        typeInto(w.Edit3, QStringLiteral("Titok-ő1"));
        typeInto(w.Edit4, QStringLiteral("Titok-ő2"));
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        QCOMPARE(Dialogs::shown(), shownOf("info", {QStringLiteral("A név nem lehet üres"),
                                                    QStringLiteral("Hibás adatbevitel!"),
                                                    QStringLiteral("A jelszó megadása kötelező!"),
                                                    QStringLiteral("A két jelszó nem egyezik!")}));
        QCOMPARE(w.state(), TfrmDolgVal::Adding);
        typeInto(w.Edit4, QStringLiteral("Titok-ő1"));
        // The base role from the pick list, which starts on the present one.
        onModal<TfrmValaszt>([](TfrmValaszt* p) {
            QCOMPARE(p->width(), 300);
            QVERIFY(p->qry->locate(QStringLiteral("SZEREP_ID"), 20));
            QTest::mouseClick(p->Rendben, Qt::LeftButton);
        });
        QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
        QCOMPARE(w.LMDEdit3->text(), QStringLiteral("Kódtáros"));
        QCOMPARE(w.Edit11->text(), QStringLiteral("20"));
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        QCOMPARE(w.state(), TfrmDolgVal::Idle);
        QCOMPARE(w.Dolgozo->rowCount(), 2);
        // The login is stored lower-cased and the password fields are cleared. The new employee
        // gets a row for condominium 5 with the seeded condominium role.
        QCOMPARE(w.Edit1->text(), QStringLiteral("kiss.kata"));
        QVERIFY(w.Edit3->text().isEmpty());
        const int id = w.currentUserId();
        QVariantList row = employeeRow(id);
        const QString hash = row[2].toString();
        QVERIFY(PasswordHash::verify(QStringLiteral("Titok-ő1"), hash));
        QCOMPARE(row[6].toInt(), 20);
        QCOMPARE(w.DolgThaz->rowCount(), 1);
        QCOMPARE(w.DolgThaz->value(QStringLiteral("SZEREPNEV")).toString(),
                 QStringLiteral("Ház alapszerep (nincs hozzáférés)"));
        // The list dataset has no JELSZO field, so the hash is never loaded into the window.
        QVERIFY(!w.Dolgozo->hasField(QStringLiteral("JELSZO")));

        // Editing without a new password keeps it; "Aktív" sets and clears the end.
        Dialogs::clearShown();
        QTest::mouseClick(w.Javit, Qt::LeftButton);
        QCOMPARE(w.state(), TfrmDolgVal::Editing);
        QVERIFY(w.Edit3->text().isEmpty());
        typeInto(w.Edit2, QStringLiteral("Kiss Katalin"));
        // Unticking Aktív sets the end to WorkDate::today(); ticking it again empties it.
        w.CheckBox2->click();
        QCOMPARE(w.ig->date(), WorkDate::today());
        w.CheckBox2->click();
        QVERIFY(w.igEmpty());
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        // No dialog is shown; the hash stays and the current row stays on the edited employee.
        QCOMPARE(Dialogs::shown(), QStringList());
        row = employeeRow(id);
        QCOMPARE(row[1].toString(), QStringLiteral("Kiss Katalin"));
        QCOMPARE(row[2].toString(), hash);
        QCOMPARE(w.currentUserId(), id);

        // Login names taken in another letter case.
        QTest::mouseClick(w.Uj, Qt::LeftButton);
        // "KISS.Kata" clashes with "kiss.kata" across letter case. Mégsem then leaves Adding back
        // on the same employee.
        typeInto(w.Edit1, QStringLiteral("KISS.Kata"));
        typeInto(w.Edit2, QStringLiteral("Másik Kata"));
        typeInto(w.Edit3, QStringLiteral("a"));
        typeInto(w.Edit4, QStringLiteral("a"));
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: Már van ilyen dolgozó"));
        QCOMPARE(w.state(), TfrmDolgVal::Adding);
        QTest::mouseClick(w.Megsem, Qt::LeftButton);
        QCOMPARE(w.currentUserId(), id);
        QTest::mouseClick(w.Javit, Qt::LeftButton);
        // Renaming onto the administrator's login in another case is refused with its own message,
        // and the stored login stays.
        typeInto(w.Edit1, QStringLiteral("Rendszergazda"));
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: Már van ilyen login név"));
        QTest::mouseClick(w.Megsem, Qt::LeftButton);
        QCOMPARE(employeeRow(id)[0].toString(), QStringLiteral("kiss.kata"));

        // The administrator: asked before editing, never deleted.
        QVERIFY(w.Dolgozo->locate(QStringLiteral("USER_ID"), 1));
        // No answer is queued for the question here, and the window stays Idle instead of entering
        // Editing.
        QTest::mouseClick(w.Javit, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("question: Valóban módosítja a rendszergazda adatait?"));
        QCOMPARE(w.state(), TfrmDolgVal::Idle);
        QTest::mouseClick(w.Torol, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: Ezt a felhasználót nem törölheti"));
        QCOMPARE(w.state(), TfrmDolgVal::Idle);

        QVERIFY(w.Dolgozo->locate(QStringLiteral("USER_ID"), id));
        // No answer is queued before this Elfogad, and the row goes, leaving only the
        // administrator.
        QTest::mouseClick(w.Torol, Qt::LeftButton);
        QCOMPARE(w.state(), TfrmDolgVal::Deleting);
        QTest::mouseClick(w.Elfogad, Qt::LeftButton);
        QVERIFY(employeeRow(id).isEmpty());
        QCOMPARE(w.Dolgozo->rowCount(), 1);
    }

    void usersWindowListsAndSearches()
    {
        TestDb t;
        Dolgozok::Dolgozo d = employee(QStringLiteral("zoli"), 1);
        d.teljesNev = QStringLiteral("Antal Zoltán");
        Dolgozok::save(d, QStringLiteral("x"), 2);
        d = employee(QStringLiteral("bea"), 1);
        d.teljesNev = QStringLiteral("Nagy Bea");
        d.aktiv = false;
        Dolgozok::save(d, QStringLiteral("x"), 2);
        TfrmDolgVal w;
        w.show();
        auto names = [&w](const char* field) {
            QStringList out;
            for (int r = 0; r < w.Dolgozo->rowCount(); ++r)
                out << w.Dolgozo->value(r, QString::fromLatin1(field)).toString();
            return out;
        };
        // By default only active employees are listed, ordered by full name; CheckBox1 adds the
        // inactive one.
        QCOMPARE(names("TELJESNEV"), (QStringList{"Antal Zoltán", "Rendszergazda"}));
        w.CheckBox1->click();
        QCOMPARE(names("TELJESNEV"), (QStringList{"Antal Zoltán", "Nagy Bea", "Rendszergazda"}));
        w.ComboBox1->setCurrentIndex(1);
        // ComboBox1 index 1 orders by login.
        QCOMPARE(names("LOGINNEV"), (QStringList{"bea", "rendszergazda", "zoli"}));
        // Each typed letter searches the logins incrementally. "z" lands on zoli, "ze" matches
        // nothing and leaves the row, and after Backspace "zo" still matches zoli.
        QTest::keyClicks(w.LMDEdit1, QStringLiteral("ze"));
        QCOMPARE(w.Edit1->text(), QStringLiteral("zoli")); // "z" found it, "ze" finds nothing
        QTest::keyClick(w.LMDEdit1, Qt::Key_Backspace);
        QTest::keyClicks(w.LMDEdit1, QStringLiteral("o"));
        QCOMPARE(w.Edit1->text(), QStringLiteral("zoli"));
        typeInto(w.LMDEdit1, QStringLiteral("R"));
        // Logins are stored lower case and the search counts case, so "R" finds nothing; "r" finds
        // the administrator.
        QCOMPARE(w.Edit1->text(), QStringLiteral("zoli")); // letter case counts
        typeInto(w.LMDEdit1, QStringLiteral("r"));
        QCOMPARE(w.Edit1->text(), QStringLiteral("rendszergazda"));
        QVERIFY(w.igEmpty());
        QVERIFY(w.Dolgozo->locate(QStringLiteral("LOGINNEV"), QStringLiteral("bea")));
        // The inactive employee shows Aktív unticked.
        QVERIFY(!w.CheckBox2->isChecked());
    }

    void condominiumRolesOfAnEmployee()
    {
        TestDb t;
        addThaz(5, QStringLiteral("Kő utca"), QStringLiteral("2"));
        addThaz(6, QStringLiteral("Fő utca"), QStringLiteral("1"));
        addRole(20, QStringLiteral("Bankos"), Szerepek::kTarsashaz, {4, 44});
        const int id = Dolgozok::save(employee(QStringLiteral("kata"), 1), QStringLiteral("x"), 2);
        TfrmDolgVal w;
        w.show();
        QVERIFY(w.Dolgozo->locate(QStringLiteral("USER_ID"), id));
        // Two rows, one per condominium, ordered by the NEV of street and house, so "Fő utca 1"
        // (id 6) comes before "Kő utca 2" (id 5).
        QCOMPARE(w.DolgThaz->rowCount(), 2);
        QCOMPARE(w.DolgThaz->value(0, QStringLiteral("NEV")).toString(),
                 QStringLiteral("Fő utca 1"));
        QVERIFY(w.DolgThaz->locate(QStringLiteral("NEV"), QStringLiteral("Kő utca 2")));

        // The role dialog opens on the current condominium, which it does not let change, and on
        // its present role. Picking "Bankos" and accepting stores role 20 for condominium 5.
        onModal<TfrmDolgKonyvSzerep>([](TfrmDolgKonyvSzerep* d) {
            QCOMPARE(d->DBLookupComboBox1->currentText(), QStringLiteral("Kő utca 2"));
            QVERIFY(!d->DBLookupComboBox1->isEnabled());
            QCOMPARE(d->DBLookupComboBox2->currentText(),
                     QStringLiteral("Ház alapszerep (nincs hozzáférés)"));
            d->DBLookupComboBox2->setCurrentIndex(
                d->DBLookupComboBox2->findText(QStringLiteral("Bankos")));
            QTest::mouseClick(d->Elfogad, Qt::LeftButton);
        });
        w.DBGrid2DblClick();
        QCOMPARE(thazRoles(id), (QList<QPair<int, int>>{{5, 20}, {6, 2}}));
        QCOMPARE(w.DolgThaz->value(QStringLiteral("NEV")).toString(), QStringLiteral("Kő utca 2"));
        QCOMPARE(w.DolgThaz->value(QStringLiteral("SZEREPNEV")).toString(),
                 QStringLiteral("Bankos"));

        addThaz(7, QStringLiteral("Új utca"), QStringLiteral("3"));
        // Frissit adds the missing condominium 7 with role 2 and keeps the others.
        QTest::mouseClick(w.Frissit, Qt::LeftButton);
        QCOMPARE(thazRoles(id), (QList<QPair<int, int>>{{5, 20}, {6, 2}, {7, 2}}));
        QCOMPARE(w.DolgThaz->rowCount(), 3);

        // The text is queued for the prompt the search asks. "Új" moves to "Új utca 3".
        Dialogs::pushText(QStringLiteral("Új"));
        w.KeresesClick();
        QCOMPARE(w.DolgThaz->value(QStringLiteral("NEV")).toString(), QStringLiteral("Új utca 3"));
        Dialogs::pushText(QStringLiteral("utca 1"));
        // With "utca 1" the filter leaves one row and the caption switches. The second click lifts
        // the filter with no prompt and all three rows return.
        w.SzuresClick();
        QCOMPARE(w.DolgThaz->rowCount(), 1);
        QCOMPARE(w.Szures->text(), QStringLiteral("Szürés ki"));
        w.SzuresClick();
        QCOMPARE(w.DolgThaz->rowCount(), 3);
        QCOMPARE(w.Szures->text(), QStringLiteral("Szűrés be"));
    }

    void pickList()
    {
        TestDb t;
        addRole(20, QStringLiteral("Béla szerepe"), Szerepek::kAltalanos);
        const QString sql =
            QStringLiteral("select SzerepNev,Szerep_ID from szerep where szereptipus=0");
        TfrmValaszt p;
        // Set through its public fields before show: SQL, key field, starting key, width and
        // caption.
        p.SqlText = sql;
        p.KeyField = QStringLiteral("Szerep_ID");
        p.StartKeyId = 3;
        p.FormWidth = 320;
        p.FormCaption = QStringLiteral("Alapszerep");
        p.show();
        QCOMPARE(p.width(), 320);
        QCOMPARE(p.windowTitle(), QStringLiteral("Alapszerep"));
        // Columns named in mixed case in the SQL are read back as SZEREP_ID. The list opens on the
        // row whose key is 3.
        QCOMPARE(p.qry->value(QStringLiteral("SZEREP_ID")).toInt(), 3);
        auto ids = [&p]() {
            QList<int> out;
            for (int r = 0; r < p.qry->rowCount(); ++r)
                out << p.qry->value(r, QStringLiteral("SZEREP_ID")).toInt();
            return out;
        };
        // A title click sorts by the column, the next one the other way; the row stays.
        p.DBGrid1->TitleClick(0);
        QCOMPARE(ids(), (QList<int>{1, 20, 3}));
        p.DBGrid1->TitleClick(0);
        QCOMPARE(ids(), (QList<int>{3, 20, 1}));
        QCOMPARE(p.qry->value(QStringLiteral("SZEREP_ID")).toInt(), 3);
        p.qry->next();
        // After next the row is key 20; Space accepts with that key as text.
        QTest::keyClick(p.DBGrid1, Qt::Key_Space);
        QCOMPARE(p.ResultText, QStringLiteral("20"));
        QCOMPARE(p.result(), int(QDialog::Accepted));

        TfrmValaszt q;
        q.SqlText = sql;
        q.KeyField = QStringLiteral("Szerep_ID");
        // The starting key can also be given as text.
        q.StartKeyText = QStringLiteral("20");
        q.show();
        QCOMPARE(q.qry->value(QStringLiteral("SZEREPNEV")).toString(),
                 QStringLiteral("Béla szerepe"));
        // Escape rejects and leaves ResultText empty.
        QTest::keyClick(q.DBGrid1, Qt::Key_Escape);
        QVERIFY(q.ResultText.isEmpty());
        QCOMPARE(q.result(), int(QDialog::Rejected));

        TfrmValaszt r;
        // A query on a table that does not exist shows an open error; Rendben then still gives an
        // empty result.
        r.SqlText = QStringLiteral("select * from nincs_ilyen");
        r.KeyField = QStringLiteral("ID");
        r.show();
        QCOMPARE(Dialogs::shown(), shownOf("error", {QStringLiteral("Adattár nyitási hiba!")}));
        QTest::mouseClick(r.Rendben, Qt::LeftButton);
        QVERIFY(r.ResultText.isEmpty());
    }

    // The administrator switches login on, sets up a role and a user at the next start; the
    // user logs in at the start after and is refused what the role lacks.
    void administratorSetsUpAUserWhoLogsInWithTheRoleRights()
    {
        TestDb t;
        {
            Transaction tr;
            // The condominium row gives the started program a condominium to work with.
            Session::conn().exec(QStringLiteral(
                "insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, FKV_TIPUS, "
                "KEZELES_VEGE) values (5, 'A1', 'Alma', '1111', 'Budapest', 'Fő utca', '1', 0, "
                "'1899.12.30')"));
            tr.commit();
        }
        // The test's own connection is closed and the ini points the program at the same folder,
        // so each start opens the database itself.
        t.close();
        {
            QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("DATA/DBROOT"), t.dir() + QLatin1Char('/'));
        }
        TFrmMain::registerCoreWindows();
        struct Start {
            Tdm tdm;
            std::unique_ptr<TFrmMain> frm;
            Start()
            {
                // The global dm points at this tdm for the start. The window is built only if the
                // start did not fail.
                dm = &tdm;
                tdm.DataModuleCreate({QStringLiteral("-NOUPDATE")});
                if (!tdm.StartFailed)
                    frm = std::make_unique<TFrmMain>();
            }
            ~Start()
            {
                // The window is dropped while dm still points at tdm; only then is dm cleared.
                frm.reset();
                dm = nullptr;
            }
        };

        {
            Start s;
            QVERIFY(!JogKellBe);
            // The yes switches rights handling on, and the program asks to be restarted.
            Dialogs::pushAnswer(true);
            s.frm->runCommand(QStringLiteral("Jogosultsgkezels1"));
            QCOMPARE(Dialogs::lastShown(),
                     QStringLiteral("info: A jogosultság kezelés változott! Kérem indítsa újra "
                                    "a programot."));
        }

        // The administrator's empty password is replaced first.
        onModal<TfrmUjJelszo>([](TfrmUjJelszo* d) {
            typeInto(d->Edit1, QStringLiteral("Admin-1"));
            typeInto(d->Edit2, QStringLiteral("Admin-1"));
            onModal<Tlogin>([](Tlogin* l) {
                typeInto(l->Edit1, QStringLiteral("rendszergazda"));
                typeInto(l->Edit2, QStringLiteral("Admin-1"));
                QTest::mouseClick(l->OKbtn, Qt::LeftButton);
            });
            QTest::mouseClick(d->OKbtn, Qt::LeftButton);
        });
        int kata = 0;
        {
            Start s;
            QVERIFY(!s.tdm.StartFailed);
            // Rights handling is on now, and the administrator is the logged-in user.
            QVERIFY(JogKellBe);
            QCOMPARE(AktUserId, 1);
            onModal<TfrmSzerepJog>([](TfrmSzerepJog* w) {
                // The role is added with the general kind the form starts on, then ticked at 21,
                // which brings its branch and right 2. It is saved with the queued yes, and Vissza
                // closes the window so runCommand returns.
                QTest::mouseClick(w->Uj, Qt::LeftButton);
                typeInto(w->Edit1, QStringLiteral("Kódtáros"));
                QTest::mouseClick(w->Elfogad, Qt::LeftButton);
                w->itemOf(21)->setCheckState(0, Qt::Checked);
                Dialogs::pushAnswer(true);
                QTest::mouseClick(w->Elfogad, Qt::LeftButton);
                QTest::mouseClick(w->Vissza, Qt::LeftButton);
            });
            s.frm->runCommand(QStringLiteral("Szerepek1"));
            onModal<TfrmDolgVal>([&kata](TfrmDolgVal* w) {
                QTest::mouseClick(w->Uj, Qt::LeftButton);
                typeInto(w->Edit1, QStringLiteral("Kata"));
                typeInto(w->Edit2, QStringLiteral("Kiss Kata"));
                typeInto(w->Edit3, QStringLiteral("Titok-1"));
                typeInto(w->Edit4, QStringLiteral("Titok-1"));
                onModal<TfrmValaszt>([](TfrmValaszt* p) {
                    p->qry->locate(QStringLiteral("SZEREPNEV"), QStringLiteral("Kódtáros"));
                    QTest::mouseClick(p->Rendben, Qt::LeftButton);
                });
                QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
                QTest::mouseClick(w->Elfogad, Qt::LeftButton);
                // Read inside the dialog before Vissza closes it, while the new employee is still
                // current.
                kata = w->currentUserId();
                QTest::mouseClick(w->Vissza, Qt::LeftButton);
            });
            s.frm->runCommand(QStringLiteral("Dolgozk1"));
        }
        QVERIFY(kata > 1);

        onModal<Tlogin>([](Tlogin* l) {
            // "KATA" logs in as the stored "kata", since logins compare in any letter case.
            typeInto(l->Edit1, QStringLiteral("KATA"));
            typeInto(l->Edit2, QStringLiteral("Titok-1"));
            QTest::mouseClick(l->OKbtn, Qt::LeftButton);
        });
        Start s;
        QVERIFY(!s.tdm.StartFailed);
        QCOMPARE(AktUserId, kata);
        Dialogs::clearShown();
        // The role's rights allow the first command and refuse the other two. Each refusal shows
        // the same info.
        QVERIFY(CommandTable::check(*CommandTable::find(QStringLiteral("AlbJelleg")), s.frm.get()));
        QVERIFY(
            !CommandTable::check(*CommandTable::find(QStringLiteral("Djtpusok1")), s.frm.get()));
        QVERIFY(!CommandTable::check(*CommandTable::find(QStringLiteral("Dolgozk1")), s.frm.get()));
        QCOMPARE(Dialogs::shown(), shownOf("info", {QStringLiteral("A menüponthoz nincs joga"),
                                                    QStringLiteral("A menüponthoz nincs joga")}));
        // Switched off so rights checks do not stay on once the slot ends.
        JogKellBe = false;
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstRights)
#include "tst_rights.moc"
