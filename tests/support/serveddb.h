#pragma once

#include "core/fbenv.h"
#include "core/session.h"
#include "tests/support/fbserver.h"
#include "tests/support/testdb.h"

#include <QFile>

#include <memory>

// The program's connection on a copy of the template database served by a test's own Firebird
// server (the embedded engine when there is no server), for tests where another desk
// (OtherDesk) works on the same rows.
struct ServedDb {
    TestDb db{TestDb::New, false};

    explicit ServedDb(FirebirdServer* server)
    {
        QFile::setPermissions(db.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                             QFile::WriteOther);
        if (server)
            Session::conn().open(server->dataSource(db.path()), dbUser(), dbPassword());
        else
            db.open();
    }
    ~ServedDb() { Session::conn().close(); }
};

// The test's own server, started; none when no server is installed (the desks then share
// the embedded engine). error: why it did not start.
inline std::unique_ptr<FirebirdServer> startedServer(QString* error)
{
    if (!FirebirdServer::installed()) {
        qWarning("no Firebird server installed: the desks share the embedded engine");
        return nullptr;
    }
    auto server = std::make_unique<FirebirdServer>();
    if (!server->start())
        *error = server->error();
    return server;
}
