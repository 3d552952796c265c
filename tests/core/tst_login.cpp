/*
 * Tests login and rights: password hashing, Login::check against employees in a fresh test
 * database, the login and new-password dialogs driven by a ModalScript, the start-up path with
 * login required, and the rights checks jogOk, adminOk, Jog::held and get_all_jog. Fixture helpers
 * insert condominiums, roles with their rights, employees and per-condominium roles, each in its
 * own committed transaction. A dialog case builds its ModalScript before calling the code that
 * opens the dialog, because the script's first timer fires only once that dialog's event loop
 * runs. init resets the login globals and the shown messages, so each case starts as user 1 with
 * login required.
 */
#include "core/aktctx.h"
#include "core/appdirs.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/jog.h"
#include "core/login.h"
#include "core/passwordhash.h"
#include "core/session.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <functional>

namespace
{

// Employees and roles beside the seeded administrator (role 3 holds right 1):
// role 10 (general) holds 311, role 11 (condominium) holds 44, role 12 (condominium) 26,
// role 13 (general) nothing. Condominiums 5 and 6.
void rightsFixture()
{
    Session& s = Session::conn();
    Transaction tr;
    for (int id : {5, 6})
        s.exec(QStringLiteral("insert into thaz (id, nev) values (?, ?)"),
               {id, QStringLiteral("Ház %1").arg(id)});
    // Each entry is role id, role type and the one right it holds; a right of 0 inserts no right
    // row, so role 13 holds nothing.
    const QList<QList<int>> roles = {{10, 0, 311}, {11, 1, 44}, {12, 1, 26}, {13, 0, 0}};
    for (const auto& r : roles) {
        s.exec(QStringLiteral(
                   "insert into szerep (szerep_id, szerepnev, szereptipus) values (?, ?, ?)"),
               {r[0], QStringLiteral("Szerep %1").arg(r[0]), r[1]});
        if (r[2])
            s.exec(QStringLiteral("insert into szerep_jog (szerep_id, jog_id) values (?, ?)"),
                   {r[0], r[2]});
    }
    tr.commit();
}

// Login and full name get the same value, and aktiv 0 makes an inactive user. Unless a case passes
// its own end date, 1899-12-30 is stored as the end of validity.
void addUser(int id, const QString& login, const QString& storedPassword, int aktiv, int baseRole,
             const QString& ervVege = QStringLiteral("1899-12-30"))
{
    Transaction tr;
    Session::conn().exec(
        QStringLiteral(
            "insert into dolgozo (user_id, loginnev, teljesnev, jelszo, ervkezdet, ervvege, "
            "aktiv, alapszerep_id) values (?, ?, ?, ?, '2005-01-01', ?, ?, ?)"),
        {id, login, login, storedPassword, ervVege, aktiv, baseRole});
    tr.commit();
}

void addCondominiumRole(int user, int thaz, int role)
{
    Transaction tr;
    Session::conn().exec(
        QStringLiteral("insert into dolgozo_thaz (user_id, thaz_id, szerep_id) values (?, ?, ?)"),
        {user, thaz, role});
    tr.commit();
}

// Hashes are slow on purpose: the fixtures make each one once.
QString hashOf(const QString& password)
{
    // Static, so each distinct password is hashed once and reused across every data row and case
    // of the run.
    static QHash<QString, QString> made;
    auto it = made.find(password);
    if (it == made.end())
        it = made.insert(password, PasswordHash::hash(password));
    return *it;
}

// Returns the jelszo column as stored, clear text or hash, so a case can see whether a login
// rewrote it.
QString storedPassword(int user)
{
    return Session::conn()
        .scalar(QStringLiteral("select jelszo from dolgozo where user_id = ?"), {user})
        .toString();
}

// Answers the modal dialogs of a run, one after another, as a user would.
class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget*)>;
    explicit ModalScript(QList<QPair<QByteArray, Step>> steps) : m_steps(std::move(steps))
    {
        // The first tick is queued, not run, so it fires only once an event loop spins, which is
        // inside the modal dialog opened by the code called after this constructor.
        QTimer::singleShot(0, this, [this] { tick(); });
    }
    bool done() const { return m_steps.isEmpty(); }

private:
    // Acts only on an active modal widget that is new and whose class matches the next step's
    // class name; otherwise it retries every 10 ms. m_waits is never reset, so the whole script
    // shares 500 retries, at least five seconds, after which it stops and done() stays false for
    // the case to catch.
    void tick()
    {
        if (m_steps.isEmpty())
            return;
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == m_last || !w->inherits(m_steps.first().first.constData())) {
            if (++m_waits < 500)
                QTimer::singleShot(10, this, [this] { tick(); });
            return;
        }
        // Remembering the widget keeps a dialog that stays open after a step from being taken
        // again for the next step, which needs a different modal widget.
        m_last = w;
        // The step is taken off before it runs, so done() is true as soon as the last step has
        // started.
        const Step step = m_steps.takeFirst().second;
        step(w);
        // The next check is queued rather than run inline, so the event loop first processes what
        // the step set off.
        QTimer::singleShot(0, this, [this] { tick(); });
    }

    QList<QPair<QByteArray, Step>> m_steps;
    // A guarded pointer clears itself when the dialog is deleted, so a new dialog at the same
    // address is not taken for the old one.
    QPointer<QWidget> m_last;
    int m_waits = 0;
};

void type(QLineEdit* e, const QString& text)
{
    // Clears first, as the name field may come prefilled from USER.
    e->clear();
    for (const QChar c : text) // key by key, accented letters too
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Fills name and password in the login dialog and presses OK; the cast relies on the step being
// paired with the Tlogin class name.
ModalScript::Step login(const QString& name, const QString& password)
{
    return [name, password](QWidget* w) {
        auto* d = qobject_cast<Tlogin*>(w);
        type(d->Edit1, name);
        type(d->Edit2, password);
        QTest::mouseClick(d->OKbtn, Qt::LeftButton);
    };
}

ModalScript::Step cancel()
{
    // Rejects whatever dialog is active, as its cancel button would.
    return [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); };
}

// Types the new password twice and presses OK.
ModalScript::Step newPassword(const QString& first, const QString& second)
{
    return [first, second](QWidget* w) {
        auto* d = qobject_cast<TfrmUjJelszo*>(w);
        type(d->Edit1, first);
        type(d->Edit2, second);
        QTest::mouseClick(d->OKbtn, Qt::LeftButton);
    };
}

} // namespace

class TstLogin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        Dialogs::clearShown();
        // Login required, acting as user 1 with no condominium and no login name, so every case
        // starts from the same globals.
        JogKellBe = true;
        AktUserId = 1;
        AktThazId = 0;
        AktLoginNev.clear();
    }
    void cleanupTestCase() { JogKellBe = false; }

    void passwordHashes()
    {
        const QString h = PasswordHash::hash(QStringLiteral("Titok-ő1"));
        // The stored form is pbkdf2$sha256$, the iteration count, then two more $-separated parts;
        // the known value below builds them as base64 salt and base64 hash.
        QVERIFY(h.startsWith(
            QStringLiteral("pbkdf2$sha256$%1$").arg(PasswordHash::kDefaultIterations)));
        QVERIFY(PasswordHash::isHash(h));
        QVERIFY(PasswordHash::verify(QStringLiteral("Titok-ő1"), h));
        QVERIFY(!PasswordHash::verify(QStringLiteral("titok-ő1"), h));
        QVERIFY(h != PasswordHash::hash(QStringLiteral("Titok-ő1"))); // a salt of its own
        // PBKDF2-HMAC-SHA256 of "password" with salt "salt", one round (RFC 7914).
        const QString known =
            QStringLiteral("pbkdf2$sha256$1$") +
            QString::fromLatin1(QByteArray("salt").toBase64()) + QLatin1Char('$') +
            QString::fromLatin1(QByteArray::fromHex("120fb6cffcf8b32c43e7225256c4f837"
                                                    "a86548c92ccc35480805987cb70be17b")
                                    .toBase64());
        // The known value uses one iteration, so verify must read the count from the string rather
        // than assume the default.
        QVERIFY(PasswordHash::verify(QStringLiteral("password"), known));
        QVERIFY(!PasswordHash::verify(QStringLiteral("passwore"), known));
        // Anything else is an old clear-text password.
        QVERIFY(!PasswordHash::isHash(QStringLiteral("pbkdf2$sha256$x$y$z")));
        // A non-numeric iteration count makes the string a clear-text password, which is compared
        // exactly: letter case and length count, and two empty strings match.
        QVERIFY(PasswordHash::verify(QStringLiteral("abc"), QStringLiteral("abc")));
        QVERIFY(!PasswordHash::verify(QStringLiteral("abc"), QStringLiteral("abcd")));
        QVERIFY(PasswordHash::verify(QString(), QString()));
    }

    void loginCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("userId");
        using R = Login::Result;
        // Names match in any letter case, accented letters included, while passwords must match
        // exactly. userId is 0 only for an unknown name; an inactive user still reports its id.
        QTest::newRow("right") << "kovács"
                               << "Titok1" << int(R::Ok) << 20;
        QTest::newRow("name in other letter case") << "KOVÁCS"
                                                   << "Titok1" << int(R::Ok) << 20;
        QTest::newRow("password case counts") << "kovács"
                                              << "titok1" << int(R::WrongPassword) << 20;
        QTest::newRow("unknown name") << "nagy"
                                      << "Titok1" << int(R::UnknownName) << 0;
        QTest::newRow("inactive") << "szabo"
                                  << "Titok2" << int(R::Inactive) << 21;
        // An end of validity in the past does not refuse the login.
        QTest::newRow("validity ended") << "lejart"
                                        << "Titok3" << int(R::Ok) << 22;
    }
    void loginCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, result);
        QFETCH(int, userId);
        TestDb t;
        rightsFixture();
        addUser(20, QStringLiteral("Kovács"), hashOf(QStringLiteral("Titok1")), 1, 10);
        addUser(21, QStringLiteral("szabo"), hashOf(QStringLiteral("Titok2")), 0, 10);
        addUser(22, QStringLiteral("lejart"), hashOf(QStringLiteral("Titok3")), 1, 10,
                QStringLiteral("2010-01-01"));
        // Only the check runs here, no dialog; each data row gets a fresh TestDb with the fixture
        // users made again.
        const Login::Outcome o = Login::check(name, password);
        QCOMPARE(int(o.result), result);
        QCOMPARE(o.userId, userId);
    }

    void clearTextPasswordIsReplacedByItsHash()
    {
        TestDb t;
        rightsFixture();
        addUser(20, QStringLiteral("kovacs"), QStringLiteral("Régi1"), 1, 10);
        // A wrong clear-text password is refused and leaves the stored value as it was; the right
        // one is accepted and rewritten as a hash, which the third check then verifies.
        QCOMPARE(int(Login::check(QStringLiteral("kovacs"), QStringLiteral("régi1")).result),
                 int(Login::Result::WrongPassword));
        QCOMPARE(storedPassword(20), QStringLiteral("Régi1")); // a refusal changes nothing
        QCOMPARE(int(Login::check(QStringLiteral("kovacs"), QStringLiteral("Régi1")).result),
                 int(Login::Result::Ok));
        const QString stored = storedPassword(20);
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::verify(QStringLiteral("Régi1"), stored));
        QCOMPARE(int(Login::check(QStringLiteral("kovacs"), QStringLiteral("Régi1")).result),
                 int(Login::Result::Ok));
    }

    void loginDialog()
    {
        // USER is set before the dialog is built, since its name field is filled at construction.
        qputenv("USER", "kati");
        Tlogin d;
        // The title carries at most 15 characters of the host name.
        QCOMPARE(d.windowTitle(),
                 QStringLiteral("Belépés: ") + QSysInfo::machineHostName().left(15));
        QCOMPARE(d.Edit1->text(), QStringLiteral("kati"));
        QCOMPARE(d.Edit2->echoMode(), QLineEdit::Password);
        QCOMPARE(d.Cancelbtn->text(), QStringLiteral("Mégsem"));
    }

    void loginRun_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("shown");
        // A wrong password and an unknown name give the same message.
        const QString refused = QString::fromUtf8(Login::kRefused);
        QTest::newRow("accepted") << "KOVÁCS"
                                  << "Titok1" << false << true << QStringList{};
        QTest::newRow("wrong password")
            << "kovács"
            << "rossz" << false << false << QStringList{"info: " + refused};
        QTest::newRow("unknown") << "senki"
                                 << "Titok1" << false << false << QStringList{"info: " + refused};
        QTest::newRow("inactive") << "szabo"
                                  << "Titok2" << false << false
                                  << QStringList{QStringLiteral("info: ") +
                                                 QString::fromUtf8(Login::kInactive)};
        // Cancelled rows reject the dialog instead of typing, so name and password are not used.
        QTest::newRow("cancelled") << ""
                                   << "" << true << false << QStringList{};
    }
    void loginRun()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, cancelled);
        QFETCH(bool, accepted);
        QFETCH(QStringList, shown);
        TestDb t;
        rightsFixture();
        // Giving the administrator a password keeps run from asking for one first, so the only
        // dialog is the login.
        Login::setPassword(Login::kAdminUserId, QStringLiteral("Admin1"));
        addUser(20, QStringLiteral("Kovács"), hashOf(QStringLiteral("Titok1")), 1, 10);
        addUser(21, QStringLiteral("szabo"), hashOf(QStringLiteral("Titok2")), 0, 10);
        ModalScript script({{"Tlogin", cancelled ? cancel() : login(name, password)}});
        const bool ok = Login::run();
        QVERIFY(script.done());
        QCOMPARE(ok, accepted);
        QCOMPARE(Dialogs::shown(), shown);
        // A refused or cancelled run keeps user 1; an accepted one stores the login name in the
        // letter case it was typed, not as stored.
        QCOMPARE(AktUserId, accepted ? 20 : 1);
        QCOMPARE(AktLoginNev, accepted ? name : QString());
        // A refusal closes the connection; the start-up closes it after a cancel.
        QCOMPARE(Session::conn().isOpen(), accepted || cancelled);
    }

    void emptyAdministratorPasswordIsAskedFirst()
    {
        TestDb t;
        // A fresh database starts with an empty administrator password, so run opens the
        // new-password dialog before the login dialog.
        QVERIFY(Login::adminPasswordEmpty());
        // The two typings differ first: the dialog stays and tells so; then the same twice.
        ModalScript script(
            {{"TfrmUjJelszo",
              [](QWidget* w) {
                  // Both attempts sit in one step because the dialog stays open after a mismatch,
                  // and the script would not take the same widget for a second step.
                  newPassword(QStringLiteral("Új-jelszó1"), QStringLiteral("Új-jelszó2"))(w);
                  QVERIFY(w->isVisible());
                  newPassword(QStringLiteral("Új-jelszó1"), QStringLiteral("Új-jelszó1"))(w);
              }},
             {"Tlogin", login(QStringLiteral("rendszergazda"), QStringLiteral("Új-jelszó1"))}});
        QVERIFY(Login::run());
        QVERIFY(script.done());
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("info: ") +
                                               QString::fromUtf8(Login::kPasswordsDiffer)});
        // Logging in as the administrator with the new password makes user 1 current, and that
        // password is now stored as a hash.
        QCOMPARE(AktUserId, 1);
        QVERIFY(!Login::adminPasswordEmpty());
        QVERIFY(PasswordHash::verify(QStringLiteral("Új-jelszó1"), storedPassword(1)));
    }

    void emptyAdministratorPasswordCancelled()
    {
        TestDb t;
        // Cancelling the new-password dialog ends run with false before any login dialog, leaves
        // the password empty and shows nothing.
        ModalScript script({{"TfrmUjJelszo", cancel()}});
        QVERIFY(!Login::run());
        QVERIFY(script.done());
        QVERIFY(Login::adminPasswordEmpty());
        QCOMPARE(Dialogs::shown(), QStringList());
    }

    // With jogkell = 1 the start asks for the login before anything else and a wrong one ends it.
    void startWithLoginOnRefusesAWrongLogin()
    {
        TestDb t;
        Login::setPassword(Login::kAdminUserId, QStringLiteral("Admin1"));
        // jogkell is stored in the database and the start reads it from there, which is why
        // JogKellBe is set false beforehand and checked true afterwards.
        setGlobalValue(QStringLiteral("jogkell"), QStringLiteral("1"));
        // The test connection is closed so that the data module opens the database itself, through
        // the ini path written next.
        t.close();
        {
            // The inner block destroys the QSettings, writing the path out before the data module
            // reads the ini file.
            QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("DATA/DBROOT"), t.dir() + QLatin1Char('/'));
        }
        JogKellBe = false;
        // The password differs from Admin1 only in letter case, so the login is refused.
        ModalScript script(
            {{"Tlogin", login(QStringLiteral("rendszergazda"), QStringLiteral("admin1"))}});
        Tdm tdm;
        tdm.DataModuleCreate({QStringLiteral("-NOUPDATE")});
        QVERIFY(script.done());
        QVERIFY(JogKellBe);
        QVERIFY(tdm.StartFailed);
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("info: ") + QString::fromUtf8(Login::kRefused)});
        QVERIFY(!Session::conn().isOpen());
    }

    void rights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("thaz");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("passes");
        // User 20 has base role 10, holding 311 in every condominium, plus role 12 in condominium
        // 6; user 21 has base role 13, holding nothing, plus role 11 in condominium 5. Right 26
        // belongs only to role 12, which user 21 lacks, and user 1 passes even a right no role
        // holds.
        QTest::newRow("base role, any condominium") << 20 << 6 << 311 << true;
        QTest::newRow("base role, other condominium") << 20 << 5 << 311 << true;
        QTest::newRow("condominium role, its condominium") << 21 << 5 << 44 << true;
        QTest::newRow("condominium role, other condominium") << 21 << 6 << 44 << false;
        QTest::newRow("no role holds it") << 21 << 5 << 26 << false;
        QTest::newRow("administrator passes all") << 1 << 6 << 544 << true;
    }
    void rights()
    {
        QFETCH(int, user);
        QFETCH(int, thaz);
        QFETCH(int, right);
        QFETCH(bool, passes);
        TestDb t;
        rightsFixture();
        addUser(20, QStringLiteral("a"), QString(), 1, 10);
        addUser(21, QStringLiteral("b"), QString(), 1, 13);
        addCondominiumRole(20, 6, 12);
        addCondominiumRole(21, 5, 11);
        AktUserId = user;
        AktThazId = thaz;
        // jogOk without a message refuses silently; with one it shows that message, so at most one
        // entry is expected.
        QCOMPARE(jogOk(right), passes);
        QCOMPARE(jogOk(right, QString::fromUtf8(Jog::kMenuRefused)), passes);
        QCOMPARE(Dialogs::shown(), passes ? QStringList()
                                          : QStringList{QStringLiteral("info: ") +
                                                        QString::fromUtf8(Jog::kMenuRefused)});
        QCOMPARE(adminOk(), user == 1);
        Tdm tdm;
        // get_all_jog is true only for a non-administrator who holds the right; the administrator
        // gets false though jogOk passes.
        QCOMPARE(tdm.get_all_jog(right), passes && user != 1);
    }

    void loginOffPassesWithoutTheDatabase()
    {
        // No TestDb is opened: with login off, the rights and administrator checks pass without
        // any query.
        JogKellBe = false;
        AktUserId = 1;
        QVERIFY(!Session::conn().isOpen());
        QVERIFY(jogOk(544));
        QVERIFY(adminOk());
        QCOMPARE(Dialogs::shown(), QStringList());
    }

    void twoRolesInOneCondominiumRefuseWithTheError()
    {
        TestDb t;
        rightsFixture();
        addUser(21, QStringLiteral("b"), QString(), 1, 13);
        addCondominiumRole(21, 5, 11);
        addCondominiumRole(21, 5, 12);
        AktUserId = 21;
        AktThazId = 5;
        // Two roles for one user in one condominium give the rights query two rows where it
        // expects one, so Jog::held throws DbError. jogOk catches it, shows the database error
        // instead of the refusal message, and refuses.
        QVERIFY_THROWS_EXCEPTION(DbError, Jog::held(44));
        QVERIFY(!jogOk(44, QString::fromUtf8(Jog::kMenuRefused)));
        QCOMPARE(Dialogs::shown().size(), 1);
        QVERIFY2(
            Dialogs::lastShown().startsWith(QStringLiteral("error: ")) &&
                Dialogs::lastShown().contains(QStringLiteral("multiple rows in singleton select")),
            qPrintable(Dialogs::lastShown()));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstLogin)
#include "tst_login.moc"
