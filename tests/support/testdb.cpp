/*
 * Gives each test a private copy of a template database in a temporary folder, which also becomes
 * the program folder, and opens or closes it as the program's session connection;
 * initTestEnvironment prepares the process-wide environment.
 */
#include "tests/support/testdb.h"

#include "core/appdirs.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"

#include <QFile>
#include <QTest>

QString TestDb::templatePath(Template t)
{
    // Any value other than New and Base picks dayone.fdb.
    const char* name = t == New ? "/new.fdb" : t == Base ? "/base.fdb" : "/dayone.fdb";
    return QStringLiteral(ZB_TEMPLATE_DIR) + QLatin1String(name);
}

TestDb::TestDb(Template t, bool openSession)
{
    m_path = m_dir.path() + QStringLiteral("/Haz.FDB");
    const QString src = templatePath(t);
    if (!QFile::copy(src, m_path))
        qFatal("cannot copy template database %s (run the template_db test first)", qPrintable(src));
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    AppDirs::setProgramDir(m_dir.path());
    if (openSession)
        open();
}

// Closes the session before m_dir deletes the folder after this body, and clears the program
// folder so nothing later points into it.
TestDb::~TestDb()
{
    close();
    AppDirs::setProgramDir(QString());
}

void TestDb::open()
{
    Session::conn().open(m_path, dbUser(), dbPassword());
}

void TestDb::close()
{
    Session::conn().close();
}

void initTestEnvironment()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // One lock folder for every test program of the run and what they start: a database
    // file is never opened under two.
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", ZB_TEMPLATE_DIR "/lock");
    setupFirebirdEnvironment();
    Dialogs::setTestMode(true);
}
