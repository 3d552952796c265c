// Creates a new database file from the object files:
//   zembolite-mkdb --new|--base FILE
// A new database holds no condominium: the program asks for the first one at its start.
#include "core/dberror.h"
#include "core/fbenv.h"
#include "schema/dbbuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

QtMessageHandler previousHandler = nullptr;

// The driver reports every DDL statement as of unknown type; that is noise here.
void quietHandler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    if (msg.startsWith(QLatin1String("numRowsAffected:")))
        return;
    if (previousHandler)
        previousHandler(type, ctx, msg);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    previousHandler = qInstallMessageHandler(quietHandler);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3
        || (args[1] != QLatin1String("--new") && args[1] != QLatin1String("--base"))) {
        err << "usage: zembolite-mkdb --new|--base FILE\n";
        return 2;
    }
    if (QFile::exists(args[2])) {
        err << "file exists: " << args[2] << "\n";
        return 2;
    }
    setupFirebirdEnvironment();
    try {
        DbBuilder::createDatabase(args[2], args[1] == QLatin1String("--base") ? DbBuilder::Kind::Base
                                                                              : DbBuilder::Kind::New);
    } catch (const DbError& e) {
        err << "error: " << e.serverText() << "\n";
        QFile::remove(args[2]);
        return 1;
    }
    return 0;
}
