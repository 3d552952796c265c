#include "core/aktctx.h"
#include "core/dialogs.h"
#include "core/jog.h"
#include "core/passwordhash.h"
#include "core/rights/dolgozok.h"
#include "core/rights/szerepek.h"
#include "core/session.h"
#include "tests/support/testdb.h"

#include <QTest>

namespace
{

Session& db()
{
    return Session::conn();
}

void addThaz(int id, const QString& utca, const QString& haz)
{
    Transaction tr;
    db().exec(QStringLiteral("insert into thaz (id, nev, utca, haz) values (?, ?, ?, ?)"),
              {id, utca, utca, haz});
    tr.commit();
}

// A role with its rights, written directly.
void addRole(int id, const QString& name, int kind, const QList<int>& rights = {})
{
    Transaction tr;
    db().exec(QStringLiteral(
                  "insert into szerep (szerep_id, szerepnev, szereptipus) values (?, ?, ?)"),
              {id, name, kind});
    for (int j : rights)
        db().exec(QStringLiteral("insert into szerep_jog (szerep_id, jog_id) values (?, ?)"),
                  {id, j});
    tr.commit();
}

QList<int> rightsOf(int role)
{
    QList<int> out = Szerepek::rightsOf(role).values();
    std::sort(out.begin(), out.end());
    return out;
}

// (THAZ_ID, SZEREP_ID) rows of an employee, by condominium.
QList<QPair<int, int>> thazRoles(int user)
{
    const RowSet rs = db().select(QStringLiteral("select thaz_id, szerep_id from dolgozo_thaz "
                                                 "where user_id = ? order by thaz_id"),
                                  {user});
    QList<QPair<int, int>> out;
    for (const QVariantList& r : rs.rows)
        out << qMakePair(r[0].toInt(), r[1].toInt());
    return out;
}

QVariantList employeeRow(int user)
{
    const RowSet rs = db().select(QStringLiteral("select loginnev, teljesnev, jelszo, ervkezdet, "
                                                 "ervvege, aktiv, alapszerep_id from dolgozo "
                                                 "where user_id = ?"),
                                  {user});
    return rs.isEmpty() ? QVariantList() : rs.rows.first();
}

Dolgozok::Dolgozo employee(const QString& login, int baseRole)
{
    Dolgozok::Dolgozo d;
    d.login = login;
    d.teljesNev = QStringLiteral("Kiss Kata");
    d.ervKezdet = QDate(2024, 1, 2);
    d.alapSzerepId = baseRole;
    return d;
}

} // namespace

class TstRights : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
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
        const int id = Dolgozok::save(d, QStringLiteral("Titok-ő1"), 2);
        QVERIFY(id > 1);
        QVariantList row = employeeRow(id);
        QCOMPARE(row[0].toString(), QStringLiteral("kiss.kata"));
        QCOMPARE(row[1].toString(), QStringLiteral("Kiss Kata"));
        const QString hash = row[2].toString();
        QVERIFY(PasswordHash::isHash(hash));
        QVERIFY(PasswordHash::verify(QStringLiteral("Titok-ő1"), hash));
        QCOMPARE(row[3].toDate(), QDate(2024, 1, 2));
        QCOMPARE(row[4].toDate(), QDate(1899, 12, 30)); // no end: the empty date
        QCOMPARE(row[5].toInt(), 1);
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
        QCOMPARE(row[5].toInt(), 0);
        // A new one replaces it.
        Dolgozok::save(d, QStringLiteral("Másik-2"), 2);
        QVERIFY(PasswordHash::verify(QStringLiteral("Másik-2"), employeeRow(id)[2].toString()));
        QCOMPARE(thazRoles(id).size(), 2); // editing leaves the condominium roles

        // A condominium added later: only the missing row is added, the others stay.
        Dolgozok::setCondominiumRole(id, 5, 2, 20);
        addThaz(7, QStringLiteral("Új utca"), QStringLiteral("3"));
        Dolgozok::addMissingCondominiums(id, 2);
        QCOMPARE(thazRoles(id), (QList<QPair<int, int>>{{5, 20}, {6, 2}, {7, 2}}));
        const RowSet roles = Dolgozok::condominiumRoles(id);
        QCOMPARE(roles.size(), 3);
        QCOMPARE(roles.value(0, QStringLiteral("NEV")).toString().isEmpty(), false);

        Dolgozok::remove(id);
        QVERIFY(employeeRow(id).isEmpty());
        QVERIFY(thazRoles(id).isEmpty());
    }

    void loginNamesAreUniqueInAnyLetterCase()
    {
        TestDb t;
        const int id = Dolgozok::save(employee(QStringLiteral("admin"), 3), QStringLiteral("x"), 2);
        QVERIFY(Dolgozok::loginTaken(QStringLiteral("Admin")));
        QVERIFY(Dolgozok::loginTaken(QStringLiteral("RENDSZERGAZDA")));
        QVERIFY(!Dolgozok::loginTaken(QStringLiteral("Admin"), id)); // its own name
        QVERIFY(!Dolgozok::loginTaken(QStringLiteral("admin2")));
        Dolgozok::save(employee(QStringLiteral("Kovács"), 3), QStringLiteral("x"), 2);
        QVERIFY(Dolgozok::loginTaken(QStringLiteral("KOVÁCS")));
        QVERIFY(!Dolgozok::loginTaken(QStringLiteral("' or 1=1 or '")));
        // The database itself refuses a second one, whoever writes it.
        QVERIFY_THROWS_EXCEPTION(
            DbError, Dolgozok::save(employee(QStringLiteral("Admin"), 3), QStringLiteral("y"), 2));
        Transaction tr;
        QVERIFY_THROWS_EXCEPTION(
            DbError, db().exec(QStringLiteral("update dolgozo set loginnev = 'ADMIN' "
                                              "where user_id = 1")));
    }

    void roleAddRenameDelete()
    {
        TestDb t;
        const int id = Szerepek::save(0, QStringLiteral("Könyvelő"), Szerepek::kAltalanos);
        QVERIFY(id > 3);
        // The typed name begins a stored name, in any letter case: taken.
        QVERIFY(Szerepek::nameExists(QStringLiteral("könyv")));
        QVERIFY(Szerepek::nameExists(QStringLiteral("KÖNYVELŐ")));
        QVERIFY(!Szerepek::nameExists(QStringLiteral("Könyvelő2")));
        QCOMPARE(Szerepek::save(id, QStringLiteral("Pénztáros"), Szerepek::kTarsashaz), id);
        const RowSet ts = Szerepek::roles(Szerepek::kTarsashaz);
        QStringList names;
        for (int i = 0; i < ts.size(); ++i)
            names << ts.value(i, QStringLiteral("SZEREPNEV")).toString();
        QCOMPARE(names, (QStringList{QStringLiteral("Ház alapszerep (nincs hozzáférés)"),
                                     QStringLiteral("Pénztáros")}));
        Szerepek::saveRights(id, {3, 31, 311});
        QCOMPARE(rightsOf(id), (QList<int>{3, 31, 311}));
        // A role that still has rights cannot go; without them it can.
        QVERIFY_THROWS_EXCEPTION(DbError, Szerepek::remove(id));
        Szerepek::saveRights(id, {});
        Szerepek::remove(id);
        QVERIFY(Szerepek::roles(Szerepek::kTarsashaz).size() == 1);
        QVERIFY(Szerepek::builtIn(3));
        QVERIFY(!Szerepek::builtIn(4));
    }

    void failedRightsSaveKeepsTheOldRights()
    {
        TestDb t;
        addRole(20, QStringLiteral("Kódtáros"), Szerepek::kAltalanos, {2, 21, 211});
        // 999 is no right: the insert in the middle of the list fails.
        QVERIFY_THROWS_EXCEPTION(DbError, Szerepek::saveRights(20, {2, 22, 999, 221}));
        QCOMPARE(rightsOf(20), (QList<int>{2, 21, 211}));
        QVERIFY(!db().inTransaction());
        Szerepek::saveRights(20, {2, 22, 221});
        QCOMPARE(rightsOf(20), (QList<int>{2, 22, 221}));
    }

    void rightsTreeOfAKind()
    {
        TestDb t;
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
        addThaz(5, QStringLiteral("Fő utca"), QStringLiteral("1"));
        addThaz(6, QStringLiteral("Kő utca"), QStringLiteral("2"));
        addRole(20, QStringLiteral("Bankos"), Szerepek::kTarsashaz, {4, 44});
        const int id = Dolgozok::save(employee(QStringLiteral("kata"), 1), QStringLiteral("x"), 2);
        JogKellBe = true;
        AktUserId = id;
        AktThazId = 5;
        QVERIFY(!Jog::held(44));
        Dolgozok::setCondominiumRole(id, 5, 2, 20);
        QVERIFY(Jog::held(44));
        AktThazId = 6;
        QVERIFY(!Jog::held(44));
        AktThazId = 5;
        Dolgozok::setCondominiumRole(id, 5, 20, 2);
        QVERIFY(!Jog::held(44));
        JogKellBe = false;
    }
};

QTEST_MAIN(TstRights)
#include "tst_rights.moc"
