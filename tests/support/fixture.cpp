/*
 * Loads test rows through the program's Session connection. runFixture executes a list of
 * statements inside one Transaction and commits it at the end. addTestUser writes role 10,
 * employee 5 and the rights of that role without opening a transaction of its own.
 */
#include "tests/support/fixture.h"

#include "core/session.h"

void runFixture(const char* const* statements, std::size_t count)
{
    Transaction tr;
    for (std::size_t i = 0; i < count; ++i)
        Session::conn().exec(QString::fromUtf8(statements[i]));
    // The commit is reached only after every statement has executed.
    tr.commit();
}

void addTestUser(const QList<int>& rights)
{
    Session& db = Session::conn();
    db.exec(QStringLiteral("update or insert into SZEREP (SZEREP_ID, SZEREPNEV, SZEREPTIPUS) "
                           "values (10, 'Teszt', 0) matching (SZEREP_ID)"));
    db.exec(QStringLiteral("insert into DOLGOZO (USER_ID, LOGINNEV, TELJESNEV, JELSZO, "
                           "ERVKEZDET, AKTIV, ALAPSZEREP_ID) values (5, 'teszt', 'Teszt Elek', "
                           "'', '2005.01.01', 1, 10)"));
    // Each right is upserted into JOG with MATCHING, so a right that already exists is kept, while
    // its SZEREP_JOG link to role 10 is a plain insert.
    for (int r : rights) {
        db.exec(QStringLiteral("update or insert into JOG (JOG_ID, PARENT_ID, JOGNEV, JOGTIPUS) "
                               "values (?, 0, 'jog', 0) matching (JOG_ID)"),
                {r});
        db.exec(QStringLiteral("insert into SZEREP_JOG (SZEREP_ID, JOG_ID) values (10, ?)"), {r});
    }
}
